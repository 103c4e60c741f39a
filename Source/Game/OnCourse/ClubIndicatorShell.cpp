/*
 * Shows the golfer's club in a small panel and, on a click, slides out a bag of up to fourteen
 * clubs to choose from. UpdateForPlayer fills m_bagList, whose index is the slot that drawing, hit
 * testing and closing share. OpenBag starts the pictures, runs the slide to its end and takes the
 * capture; a choice by mouse or key goes to ChooseClub, which closes the bag and sends a packet
 * only if the club changed. The shell is itself an animation, so the slide is stepped through
 * NextFrame, while Move lays out either the bag or the small panel.
 */
#include "Game/OnCourse/ClubIndicatorShell.h"

#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/Commands.h"
#include "Engine/SituationCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Clock.h"

#include <algorithm>

namespace
{
const COLORREF kWhite = 0xFFFFFF;
const int kSortOrder = 9;
const int kTopClubSortOrder = 10;
const int kNameFormat = 37;
// Mouse messages the panel answers itself.
const UINT kMouseMove = 512;
const UINT kLeftDown = 513;
const UINT kLeftDouble = 515;
// The events of the golfers' scripts that are held back while the bag is out.
const int kGolferEvents = 12;
// How long a synchronous slide may pump before it ends where it was going (the animator may be
// paused, or without an engine nothing steps the bag at all).
const DWORD kSlidePumpStep = 10;
// Carry distances are yards of the caddie's; the long distance takes inches, and the caddie's
// figure is cut by a tenth for the tool tip.
const double kCarryShare = 0.9;
const double kInchesPerYard = 36.0;

ShowAnimate* MakePicture(int bitmapId, float scale, int sortOrder)
{
    return new ShowAnimate(new SurfaceFrame(bitmapId, POINT{0, 0}, scale, GetBmpInstance()), sortOrder, 1, 0);
}
} // namespace

// The index is the slot number. OpenBag and ClubAtPoint split the slots as 0 to 4, 5 to 9 and 10
// to 13, and ClubAtPoint also counts on x falling from slot to slot within a row, so a change of
// order here changes what a click hits.
const POINT ClubIndicatorShell::kSlotPoints[BagSlotCount] = {
    {210, 165}, {171, 156}, {137, 155}, {99, 151}, {65, 144}, // front row
    {201, 101}, {168, 96},  {125, 85},  {83, 74},  {41, 65},  // middle row
    {205, 50},  {161, 31},  {112, 15},  {60, 0},              // back row
};

// Width in pixels of the area that answers for a club, chosen by id. ClubAtPoint takes 20 or 25
// off it, so an id from 8 to 19 has 47 - 25 = 22 in the front row.
int ClubIndicatorShell::HotWidth(int club)
{
    if (club == 0 || club == 1)
        return 79;
    if (club >= 8 && club <= 19)
        return 47;
    if (club == PutterClub)
        return 77;
    return 64;
}

ClubIndicatorShell::ClubIndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint)
    : IndicatorShell(owner, defaultPoint, INDICATOR_CLUB),
      ShowAnimate(new SurfaceFrame(BagPicture, POINT{0, 0}, 1.0f, GetBmpInstance()), kSortOrder, 1, 0)
{
    std::copy(std::begin(kSlotPoints), std::end(kSlotPoints), std::begin(m_slotPoints));
    ChangeInterval(SlideInterval);

    const int sx10 = ScaleX(10);
    m_textOffset = POINT{ScaleX(42), sx10};
    m_iconOffset = POINT{ScaleX(9), ScaleX(7)};

    const RECT nameBox{0, 0, ScaleX(39), static_cast<int>(14 * m_yScale)};
    m_nameSize = TextSize(10);
    auto* info = new TextInfo("", nameBox, m_nameSize, kNameFormat, kWhite);
    info->SetFont(m_nameSize, "Arial", true, false);
    m_nameText = new AnimatedText(info);
    m_nameText->SetSortOrder(kSortOrder);

    m_icon = MakePicture(IconShortPicture, m_xScale, kSortOrder);
    m_smallBackground = MakePicture(SmallBackgroundPicture, m_xScale, kSortOrder);
    // The bag and its clubs are drawn at scale 1, because the slot points and the offsets in
    // PlaceBag are plain pixels; only the small panel is scaled.
    for (int i = 0; i < 3; ++i)
        m_bagPieces[i] = MakePicture(BagPiecePictures + i, 1.0f, kSortOrder);
    for (int id = 0; id < ClubPictureCount; ++id)
    {
        // Picture ids go in pairs, plain then lit: club 3 has ClubPictures + 6 and ClubPictures +
        // 7.
        const int picture = ClubPictures + 2 * id;
        // One frame, showing the club's picture or, while the mouse is over it, its lit picture
        // (ShowLit): a lit picture is read only for the club lit, not kept for all of them.
        ShowAnimate* club = MakePicture(picture, 1.0f, id == PutterClub ? kTopClubSortOrder : kSortOrder);
        club->Pause(true);
        m_clubPictures[id] = club;
    }
}

ClubIndicatorShell::~ClubIndicatorShell()
{
    // The bag may still hold the capture when the shell is destroyed.
    RemoveCapture(this);
    delete m_nameText;
    delete m_icon;
    delete m_smallBackground;
    for (ShowAnimate* piece : m_bagPieces)
        delete piece;
    for (ShowAnimate* club : m_clubPictures)
        delete club;
}

ShowAnimate* ClubIndicatorShell::GetClubPicture(int club) const
{
    // Club ids come from the golfer's record and from packets; only 0..20 have a picture.
    if (club < 0 || club >= ClubPictureCount)
        return nullptr;
    return m_clubPictures[club];
}

// This and StopPicture both skip a null picture, so the result of GetClubPicture can be passed in
// unchecked.
void ClubIndicatorShell::StartPicture(Animate* picture)
{
    if (m_ownerDisplay && picture)
        m_ownerDisplay->StartAnimation(picture, 0);
}

void ClubIndicatorShell::StopPicture(Animate* picture)
{
    if (m_ownerDisplay && picture)
        m_ownerDisplay->StopAnimation(picture);
}

bool ClubIndicatorShell::Tick()
{
    return CShell::Tick();
}

void ClubIndicatorShell::AddToDisplay()
{
    if (m_ownerDisplay)
        m_ownerDisplay->GetAnimations().AddAnimation(GetWidget());
}

void ClubIndicatorShell::ShowWidget(int how)
{
    StartPicture(GetWidget());
}

void ClubIndicatorShell::HideWidget(int how)
{
    StopPicture(GetWidget());
}

// The three fades touch the small panel's pieces only, not the bag or its clubs.
void ClubIndicatorShell::FadeIn(int milliseconds)
{
    m_smallBackground->FadeIn(milliseconds);
    m_icon->FadeIn(milliseconds);
    m_nameText->FadeIn(milliseconds);
}

void ClubIndicatorShell::FadeOut(int milliseconds)
{
    m_smallBackground->FadeOut(milliseconds);
    m_icon->FadeOut(milliseconds);
    m_nameText->FadeOut(milliseconds);
}

void ClubIndicatorShell::Fade(float value)
{
    m_smallBackground->Fade(value);
    m_icon->Fade(value);
    m_nameText->Fade(value);
}

void ClubIndicatorShell::UpdateForPlayer(CPlayer* player, int gameId, int playerIndex)
{
    // An open bag is closed before anything changes: choosing the current club sends no packet,
    // and CloseBag still needs the old m_bagList to stop the pictures that were started from it.
    if (IsBagOut())
        ChooseClub(m_currentClub);
    ShowClub(player);
    m_player = player;

    m_currentClub = player ? player->GetLastClub() : 0;
    // The shell works with the reduced id, which the pictures use; m_alternateRange remembers to
    // add the offset back when a club is sent.
    m_alternateRange = m_currentClub >= AlternateFirst && m_currentClub <= AlternateLast;
    if (m_alternateRange)
        m_currentClub -= AlternateOffset;

    // The bag has fourteen places; clubs past them are not listed (and could not be drawn).
    m_clubCount = 0;
    for (int id = ClubPictureCount - 1; id >= 0 && m_clubCount < BagSlotCount; --id)
        if (player && CarriesClub(player, id))
            m_bagList[m_clubCount++] = id;

    m_gameId = gameId;
    m_playerIndex = playerIndex;
    if (player && !m_smallShown)
        ShowSmallPanel();
}

void ClubIndicatorShell::ShowSmallPanel()
{
    // Drawn objects, not background pieces: on a display without hardware drawing a background
    // piece takes the course view's place in the drawing order, and one started before the view
    // would be wiped out by it. Background first, so the icon and the name stand on it.
    StartPicture(m_smallBackground);
    StartPicture(m_icon);
    StartPicture(m_nameText);
    m_smallShown = true;
    if (!IsBagOut())
        Move(&m_position);
}

bool ClubIndicatorShell::MayOpenBag() const
{
    return m_player && m_player->IsLocalHuman();
}

bool ClubIndicatorShell::CarriesClub(CPlayer* player, int club) const
{
    return player->CarriesClub(club);
}

// Gives 0 for a club without a short name, which FitName skips.
int ClubIndicatorShell::ShortNameText(int club)
{
    if (club == 0)
        return DriverShortText;
    if (club == 1)
        return OneWoodShortText;
    if ((club >= 2 && club <= PutterClub) || (club >= AlternateFirst && club <= AlternateLast))
        return ShortNameTexts + club;
    return 0;
}

void ClubIndicatorShell::ShowClub(CPlayer* player)
{
    if (!player)
        return;
    // This is the golfer's own id, without the reduction UpdateForPlayer applies to m_currentClub,
    // so a club of the alternate range gets its own name text.
    const int club = player->GetLastClub();
    m_shownClub = club;
    int icon = IconShortPicture;
    int text = ClubNameTexts + club;
    if (club == PutterClub)
    {
        icon = IconPutterPicture;
        text = PutterText;
    }
    else if (club == 0 || club == 1)
        icon = IconWoodPicture;
    else if (club >= 2 && club <= 7)
        icon = IconLongPicture;
    m_icon->SwapAnim(icon);
    m_nameText->SetText(text);
    m_nameTextId = text;
    m_shortTextId = ShortNameText(club);
    FitName();
}

void ClubIndicatorShell::FitName()
{
    // The name keeps the panel's text size (never below the front end's smallest). A long name
    // takes the room up to the panel's right edge, then two lines of it, centred in the panel's
    // height; a name that fits none of them is given by the club's short name ("PW", "5H").
    TextInfo* info = m_nameText->GetTextInfo();
    // The panel's corner is worked back from where the text stands now, so m_textOffset has to be
    // the offset the text was placed with. That is why its y is set to the top of the room finally
    // used.
    const POINT panel{info->GetRect().left - m_textOffset.x, info->GetRect().top - m_textOffset.y};
    const int panelHeight = ScaleX(40);
    const int left = panel.x + m_textOffset.x;
    const int boxWidth = ScaleX(39);
    const int boxHeight = static_cast<int>(14 * m_yScale);
    // At scale 1 this is 95 - 42 - 5 = 48, against the usual box of 39. The margin on the right
    // never drops below 3.
    const int wideWidth = ScaleX(95) - m_textOffset.x - std::max(3, ScaleX(5));
    info->SetFont(m_nameSize, "Arial", true, false);
    const int twoLines = 2 * info->GetLineHeight();
    struct Room
    {
        int width, top, height, format;
    };
    const Room rooms[] = {
        {boxWidth, ScaleX(10), boxHeight, kNameFormat},
        {wideWidth, ScaleX(10), boxHeight, kNameFormat},
        {wideWidth, (panelHeight - twoLines) / 2, twoLines, TextFormat::Center | TextFormat::WordBreak},
    };
    // Testing a room also applies it: the format and rectangle stay set on the text, so the first
    // room that fits needs no further layout step. An empty layout counts as fitting.
    auto fits = [&](const Room& room)
    {
        const int top = panel.y + room.top;
        info->SetFormat(room.format);
        info->SetRect(RECT{left, top, left + room.width, top + room.height});
        TextLayout layout;
        info->Layout(layout);
        if (layout.lines.empty())
            return true;
        // A single line may be taller than its box as long as it stays inside the panel; wrapped
        // text must also end within its two lines.
        const bool single = (room.format & TextFormat::SingleLine) != 0;
        return layout.bounds.left >= left && layout.bounds.right <= left + room.width &&
               layout.bounds.top >= panel.y && layout.bounds.bottom <= panel.y + panelHeight &&
               (single || layout.bounds.bottom <= top + room.height);
    };
    const int texts[] = {m_nameTextId, m_shortTextId};
    for (int text : texts)
    {
        if (text == 0)
            continue;
        m_nameText->SetText(text);
        for (const Room& room : rooms)
            if (fits(room))
            {
                m_textOffset.y = room.top;
                return;
            }
    }
    // Nothing fits (a name without a short one): the name on one line up to the panel's edge.
    m_nameText->SetText(m_nameTextId);
    // Called for the rectangle and format it sets; the answer does not matter here.
    fits(rooms[1]);
    m_textOffset.y = rooms[1].top;
}

void ClubIndicatorShell::ChooseClub(int club)
{
    SetClosed(true);
    CloseBag();
    // Picking the club already in hand only closes the bag.
    if (club == m_currentClub)
        return;
    m_currentClub = club;
    // m_currentClub keeps the reduced id while the packet carries the alternate one; the putter is
    // sent unchanged.
    if (m_alternateRange && club >= 8 && club <= 45 && club != PutterClub)
        club += AlternateOffset;
    SendClubPacket(club);
    if (m_owner)
        m_owner->PostCommand(HUD_UPDATE_CLUB);
}

void ClubIndicatorShell::SendClubPacket(int club)
{
    const int32_t payload = club;
    auto* packet = new NetworkPacket(ClubChangePacketKind, 0, sizeof(payload), &payload);
    packet->SetSubType(ClubChangeSubCode);
    packet->SetGameID(static_cast<uint32_t>(m_gameId));
    packet->SetPlayerID(static_cast<uint32_t>(m_playerIndex));
    ITopShell* top = ITopShell::Of(GetAppShell());
    if (!top)
    {
        // The packet travels as a pointer inside the top shell's message, so with no top shell to
        // take it, it has to be freed here.
        delete packet;
        return;
    }
    top->SendSessionMessage(MessageNetworkPacket, reinterpret_cast<intptr_t>(packet));
}

bool ClubIndicatorShell::OpenBag()
{
    if (!IndicatorShell::Open())
        return false;
    ScriptCommand script;
    script.Select(0);
    script.DisableEvents(kGolferEvents);
    if (CModelManager* models = CModelManager::Get())
        models->FlushGolferAnimations();

    auto showClubs = [this](int first, int last)
    {
        for (int slot = first; slot <= std::min(m_clubCount - 1, last); ++slot)
            if (ShowAnimate* club = GetClubPicture(m_bagList[slot]))
            {
                ShowLit(m_bagList[slot], false);
                StartPicture(club);
            }
    };
    // Back to front, so the front clubs stand before the ones behind them.
    StartPicture(m_bagPieces[2]);
    showClubs(10, 13);
    StartPicture(m_bagPieces[1]);
    showClubs(5, 9);
    StartPicture(m_bagPieces[0]);
    showClubs(0, 4);
    StartPicture(GetWidget());

    // The listed clubs have just been set to their plain pictures, so there is no lit one for
    // LightClub to put out.
    m_litClubId = -1;
    LightClub(m_currentClub);

    script.EnableEvents(0);
    script.ClubSelection();

    const int height =
        m_ownerDisplay ? m_ownerDisplay->GetRect()->bottom - m_ownerDisplay->GetRect()->top : m_screenHeight;
    // The bag starts just below the display's bottom edge and rises by BagHeight; CloseBag runs
    // the same way back.
    Slide(height, height - BagHeight);
    PushCapture(this);
    return true;
}

// The order matters here. The slide runs while the bag still counts as out, since Move would
// otherwise lay out the small panel; then the base is closed, and only after that does the last
// Move bring the panel back. With the bag in, it answers false and does nothing, so ChooseClub can
// call it at any time.
bool ClubIndicatorShell::CloseBag()
{
    if (!IsBagOut())
        return false;
    ScriptCommand script;
    script.Select(0);
    script.EnableEvents(0);
    script.ClubChosen();
    const int height =
        m_ownerDisplay ? m_ownerDisplay->GetRect()->bottom - m_ownerDisplay->GetRect()->top : m_screenHeight;
    Slide(height - BagHeight, height);
    IndicatorShell::Close();
    RemoveCapture(this);

    StopPicture(GetWidget());
    for (ShowAnimate* piece : m_bagPieces)
        StopPicture(piece);
    for (int slot = 0; slot < m_clubCount; ++slot)
        StopPicture(GetClubPicture(m_bagList[slot]));
    ShowLit(m_litClubId, false);
    m_litClubId = -1;
    // The golfers' events held back by OpenBag are let through again only once the bag has gone.
    script.EnableEvents(kGolferEvents);

    // The slide has overwritten m_position, but Move leaves m_smallBox alone while the bag is out,
    // so the box still has the panel's place.
    POINT back{m_smallBox.left, m_smallBox.top};
    Move(&back);
    CAnimationCommand().Play();
    return true;
}

// m_slideStep doubles as the running flag: NextFrame sets it to 0 at the end, which stops the
// loop. The unsigned subtraction of tick counts stays right when the counter wraps.
void ClubIndicatorShell::Slide(int startY, int endY)
{
    m_slideStart = startY;
    m_slideStep = endY - startY;
    Restart(-1);
    ForceDone(false);
    const DWORD started = GetTickCount();
    CAnimationCommand animations;
    while (m_slideStep != 0)
    {
        animations.UpdateAnimations();
        if (m_slideStep == 0)
            break;
        // The slide is synchronous: once its time is up it ends where it was going even when no
        // animator stepped the bag (paused, or no engine running).
        if (GetTickCount() - started >= static_cast<DWORD>(SlideInterval))
            NextFrame(1.0f);
        else
            Sleep(kSlidePumpStep);
    }
}

// The progress is a fraction of the slide. With a start of 768 and a step of -400, 0.5 gives a y
// of 568; at 1 the step is folded into the start, giving 368, and then cleared, so later calls
// answer false.
bool ClubIndicatorShell::NextFrame(float progress)
{
    if (m_slideStep == 0)
        return false;
    POINT to{BagX, 0};
    if (progress >= 1.0f)
    {
        m_slideStart += m_slideStep;
        m_slideStep = 0;
        to.y = m_slideStart;
    }
    else
    {
        // The frames between the ends only draw the bag on its way: the stored position of the
        // panel is written once the slide ends, not once a frame.
        to.y =
            static_cast<int>(progress * static_cast<float>(m_slideStep) + static_cast<float>(m_slideStart));
        m_position = to;
        PlaceBag();
        SIZE bag = m_bagSize;
        CShell::Move(&to, &bag);
        return true;
    }
    Move(&to);
    return true;
}

// Club pictures stand 38 pixels below their slot points: slot 0 at (210, 165) is drawn at x + 210,
// y + 203.
void ClubIndicatorShell::PlaceBag()
{
    const int x = m_position.x;
    const int y = m_position.y;
    MoveAnim(x, y + 200);
    m_bagPieces[0]->MoveAnim(x + 49, y + 231);
    m_bagPieces[1]->MoveAnim(x + 60, y + 187);
    m_bagPieces[2]->MoveAnim(x + 51, y + 141);
    for (int slot = 0; slot < m_clubCount; ++slot)
        if (ShowAnimate* club = GetClubPicture(m_bagList[slot]))
            club->MoveAnim(x + m_slotPoints[slot].x, y + m_slotPoints[slot].y + 38);
}

// A null position lays the pieces out again at the stored one. The caller's size is ignored, since
// the bag and the small panel each have their own.
void ClubIndicatorShell::Move(POINT* position, SIZE* size)
{
    if (position)
        m_position = *position;
    const int x = m_position.x;
    const int y = m_position.y;
    if (IsBagOut())
    {
        PlaceBag();
        SIZE bag = m_bagSize;
        IndicatorShell::Move(&m_position, &bag);
        return;
    }
    m_smallBackground->MoveAnim(x, y);
    m_icon->MoveAnim(x + m_iconOffset.x, y + m_iconOffset.y);
    m_nameText->MoveAnim(x + m_textOffset.x, y + m_textOffset.y);
    SIZE small{ScaleX(95), ScaleX(40)};
    m_smallBox = RECT{x, y, x + small.cx, y + small.cy};
    IndicatorShell::Move(&m_position, &small);
}

int ClubIndicatorShell::ClubAtPoint(POINT local) const
{
    const RECT& box = m_bagHitBox;
    if (local.x < box.left || local.x >= box.right || local.y < box.top || local.y >= box.bottom)
        return -1;
    // An empty bag has no club anywhere (its list holds no valid entry to answer).
    if (m_clubCount <= 0)
        return -1;
    const int n = m_clubCount - 1;
    // Only the right and top edges are tested, so each row has to be tried from its left end. With
    // 47-wide clubs in slots 2 to 4, the point (150, 190) misses slot 4 (edge 87) and slot 3 (edge
    // 121) and hits slot 2, because 150 < 159 and 185 < 190.
    auto hit = [&](int slot, int widthCut, int heightCut)
    {
        const POINT& at = m_slotPoints[slot];
        return local.x < at.x + HotWidth(m_bagList[slot]) - widthCut && at.y + heightCut < local.y;
    };
    for (int i = std::min(4, n); i >= 0; --i)
        if (hit(i, 25, 30))
            return m_bagList[i];
    // Inside the hit box, whatever lies right of 210 and below 180 and was not taken above belongs
    // to slot 0, even past its own width.
    if (m_slotPoints[0].x < local.x && m_slotPoints[0].y + 15 < local.y)
        return m_bagList[0];
    for (int i = std::min(9, n); i >= 5; --i)
        if (hit(i, 25, 25))
            return m_bagList[i];
    for (int i = std::min(13, n); i >= 10; --i)
        if (hit(i, 20, 25))
            return m_bagList[i];
    return -1;
}

// A point on no club stands for the current one, so a click beside the clubs closes the bag
// without a change.
int ClubIndicatorShell::ClubAtPointOrCurrent(POINT local) const
{
    const int club = ClubAtPoint(local);
    if (club != -1)
        return club;
    if (m_currentClub >= AlternateFirst && m_currentClub <= AlternateLast)
        return m_currentClub - AlternateOffset;
    return m_currentClub;
}

void ClubIndicatorShell::LightClub(int club)
{
    ShowAnimate* picture = GetClubPicture(club);
    if (m_litClubId != -1 && GetLitPicture() != picture)
        ShowLit(m_litClubId, false);
    if (picture)
        ShowLit(club, true);
    // A club without a picture leaves nothing lit, which -1 marks.
    m_litClubId = picture ? club : -1;
}

void ClubIndicatorShell::ShowLit(int club, bool lit)
{
    if (ShowAnimate* picture = GetClubPicture(club))
        if (AnimFrame* frame = picture->GetFrame(0))
            frame->LoadFrame(ClubPictures + 2 * club + (lit ? 1 : 0));
}

POINT ClubIndicatorShell::ToLocal(POINT point) const
{
    return POINT{point.x - m_position.x, point.y - m_position.y};
}

bool ClubIndicatorShell::OnMouse(ShellEvent* event)
{
    const POINT local = ToLocal(event->GetPoint());
    switch (event->message)
    {
    case kMouseMove:
        if (!IsBagOut())
            break;
        {
            const int club = ClubAtPointOrCurrent(local);
            ShowAnimate* picture = GetClubPicture(club);
            // Sound and relighting come only with a change of picture, not with each mouse move.
            if (picture != GetLitPicture())
            {
                CSoundCommand().Play(HoverSound);
                LightClub(club);
            }
        }
        return true;
    case kLeftDown:
    case kLeftDouble:
        if (IsBagOut())
            ChooseClub(ClubAtPointOrCurrent(local));
        else if (MayOpenBag())
        {
            SetClosed(false);
            OpenBag();
        }
        return true;
    default:
        break;
    }
    return IndicatorShell::OnMouse(event);
}

bool ClubIndicatorShell::OnKey(ShellEvent* event)
{
    if (event->message != WM_KEYDOWN)
        return false;
    const int key = event->x;
    if (key >= '0' && key <= '9')
    {
        if (!IsBagOut())
            return false;
        int club;
        // After W the digit is the id itself, capped at 7, and the prefix is used up. Otherwise 0
        // means the putter, and the character code less 41 gives the id: '1' (49) is 8 and '9'
        // (57) is 16.
        if (m_woodPrefix)
        {
            club = std::min(key - '0', 7);
            m_woodPrefix = false;
        }
        else
            club = key == '0' ? PutterClub : key - 41;
        ChooseClub(club);
        return true;
    }
    switch (key)
    {
    case 'W':
        m_woodPrefix = true;
        break;
    case 'I':
        m_woodPrefix = false;
        break;
    case 'L':
        ChooseClub(19);
        break;
    case 'P':
        ChooseClub(17);
        break;
    case 'U':
        ChooseClub(PutterClub);
        break;
    // Kept out of the default case, which closes the bag with the club unchanged.
    case 'S':
        break;
    default:
        ChooseClub(m_currentClub);
        break;
    }
    return false;
}

void ClubIndicatorShell::CarryText(int club, CString& text) const
{
    Caddy caddie;
    caddie.SetPlayer(m_player);
    // A caddie's figure of 200 yards becomes 200 * 0.9 * 36 = 6480 inches, which is 180 yards.
    PrintLongDistance(text,
                      caddie.GCD(m_player ? m_player->PlaceOfClub(club) : -1) * kCarryShare * kInchesPerYard);
}

bool ClubIndicatorShell::GetToolTipText(POINT* point, CString& text)
{
    if (!m_player)
        return false;
    int club = m_currentClub;
    if (IsBagOut())
    {
        // Unlike a click, the tip does not fall back on the current club: a gap between the clubs
        // or a null point gives no tip.
        club = point ? ClubAtPoint(ToLocal(*point)) : -1;
        if (club == -1)
            return false;
    }
    if (club == PutterClub)
        return GetString(PutterText, text);
    CarryText(club, text);
    return true;
}
