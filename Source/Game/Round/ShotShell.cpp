/*
 * Runs the panel on which a side picks the ball it plays on from, and a passive panel that
 * displays a choice made elsewhere. CreatePanel builds the picture, headings and list, and
 * FillShotList records which golfer each row stands for. The button commands, forward and done
 * lead to SelectShot, which turns a row into a game index and has SendChoice post it as a packet.
 * The waiting panel reuses this path for a side that chooses by itself, then watches the team
 * until its choice is made and closes on a timer.
 */
#include "Game/Round/ShotShell.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ListBoxShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/FullScreen.h"
#include "Engine/CourseManager.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"

// The first panel constructed while this is null registers itself, and only that panel's
// destructor clears it again.
ShotShell* ShotShell::s_openPanel = nullptr;

namespace
{
RECT FullScreen()
{
    return FullScreenRectOr(1024, 768);
}

const int kTitleText = 24225;
const int kTitleOtherFormatText = 24224;
const int kWaitTitleText = 24227;
const int kWaitTitleOtherFormatText = 24228;
const int kHeadingTexts[3] = {24231, 24232, 24233};
const int kSelectText = 24220;
const int kPreviewText = 24221;

const COLORREF kWhite = 0xFFFFFF;
const COLORREF kBlack = 0;
const COLORREF kRowOn = 160;
const COLORREF kRowOff = 9908992;
const COLORREF kButtonOn = 27090;
const COLORREF kButtonOff = 9908992;
const int kBackgroundSortOrder = 9;
const int kLineSpacing = 18;
// Each stop is the distance from one heading's left edge to the next, before scaling: 194 - 22 =
// 172 and 333 - 194 = 139 in CreatePanel. Move the headings and these must follow.
const int kTabStops[2] = {172, 139};

// Where the preview camera stands behind the chosen ball (inches: up and back).
const float kPreviewUp = 72.0f;
const float kPreviewBack = -180.0f;
const int kBallObject = 5;
} // namespace

ShotShell::ShotShell(CShell* owner, int gameId)
    : CGameScreen(owner, FullScreen()), m_gameId(gameId), m_game(gameId)
{
    RECT full = FullScreen();
    // Only the width sets the scale, for heights and font sizes too: a screen 1280 wide gives
    // 1.25.
    m_scale = static_cast<float>(full.right - full.left) / 1024.0f;
    CGameSettings* settings = m_game.GetSettings();
    // Missing settings count as the other format, so the title choice never has to look at a null
    // pointer.
    m_otherFormat = !settings || settings->TypeOfPlay() != TYPEOFPLAY_TEAM_SHOT_SELECT;
    if (!s_openPanel)
        s_openPanel = this;
}

ShotShell::~ShotShell()
{
    // A panel built while another was registered must not clear the other's entry.
    if (s_openPanel == this)
        s_openPanel = nullptr;
    // These are null already after Deactivate; the deletes matter for a panel destroyed without
    // it. The list is not freed here because it is a child of the screen.
    delete m_background;
    delete m_title;
    for (AnimatedText*& heading : m_headings)
        delete heading;
}

// The origin is added before scaling, so each edge is rounded once: at scale 1.25 a left of 10
// gives (520 + 10) * 1.25 = 662.5, cut to 662.
RECT ShotShell::Place(int left, int top, int right, int bottom) const
{
    // Layout coordinates are relative to the panel's origin and scaled with the screen, cut toward
    // zero as integers are.
    auto s = [this](int v) { return static_cast<int>(v * m_scale); };
    return RECT{s(m_originX + left), s(m_originY + top), s(m_originX + right), s(m_originY + bottom)};
}

// Overwrites m_title without freeing an earlier one, so call it once per activation; Deactivate or
// the destructor deletes the text.
void ShotShell::CreateTitle(int textId)
{
    auto* info =
        new TextInfo(textId, Place(10, 10, 428, 29), static_cast<int>(14 * m_scale), 4, kWhite, kBlack);
    info->SetTextColor(kBlack);
    m_title = new AnimatedText(info);
    AddBackgroundAnimation(m_title);
}

// Serves both kinds of panel. The caller runs Init first and adds the title afterwards; the
// buttons belong to ShotShell::Activate alone.
void ShotShell::CreatePanel()
{
    POINT origin{static_cast<LONG>(m_originX * m_scale), static_cast<LONG>(m_originY * m_scale)};
    m_background = new ShowAnimate(new SurfaceFrame(PanelPicture, origin, m_scale, GetBmpInstance()),
                                   kBackgroundSortOrder, 1, 0);
    ShowAnimation(m_background);

    const RECT headingPlaces[3] = {Place(22, 41, 175, 54), Place(194, 41, 325, 54), Place(333, 41, 440, 54)};
    for (int i = 0; i < 3; ++i)
    {
        auto* info =
            new TextInfo(kHeadingTexts[i], headingPlaces[i], static_cast<int>(12 * m_scale), 4, kBlack);
        m_headings[i] = new AnimatedText(info);
        AddBackgroundAnimation(m_headings[i]);
    }

    // The list starts at the first heading's left edge, 22, so that its tab columns fall under the
    // headings.
    auto* listInfo = new ListBoxInfo("", Place(22, 65, 444, 149), static_cast<int>(12 * m_scale), 0, kWhite);
    listInfo->SetLineOffset(static_cast<int>(kLineSpacing * m_scale));
    for (int stop : kTabStops)
        listInfo->AddTabStop(static_cast<int>(stop * m_scale));
    listInfo->SetTextColorOn(kRowOn, COLOUR_NONE);
    listInfo->SetTextColorOff(kRowOff, COLOUR_NONE);
    m_list = new CListBoxShell(this, listInfo, 0, 0, nullptr, m_scale);
    // A double click gets the Select button's command id, so the same case in Tick handles both.
    m_list->SetDoubleClickId(CMD_SELECT);
    // Must come after m_list is set, as FillShotList adds nothing without a list.
    FillShotList();

    // The ball the side would play is offered first.
    CTeam* team = m_game.GetTeamWithHonors();
    if (team)
    {
        // ChooseShot gives a place in the team's array, which becomes a game index and then a row.
        // A failure at either step comes out as -1, and no row is highlighted here.
        int row = RowOfPlayer(PlayerOfTeamMember(team, team->ChooseShot()));
        if (row >= 0)
            m_list->SetSelection(row, true);
    }
    ActivateControl(m_list);
}

// Clears m_rowPlayers but not the list itself, so the two agree only if the list is empty on
// entry, as it is when CreatePanel calls this.
void ShotShell::FillShotList()
{
    m_rowPlayers.clear();
    CTeam* team = m_game.GetTeamWithHonors();
    if (!team || !m_list)
        return;
    const bool metric = InMetric();
    CCourse* course = CCourseManager::Instance().GetCourse();
    CTypedPtrArray<CPtrArray, CPlayer*>& members = team->GetPlayerArray();
    for (int i = 0; i < members.GetSize(); ++i)
    {
        CPlayer* player = members.GetAt(i);
        // An empty slot ends the members, while a golfer who cannot be chosen is merely skipped.
        if (!player)
            break;
        if (!player->GetGolfBall() || player->IsQuitter())
            continue;
        const int index = m_game.GetPlayerId(player);
        if (index < 0)
            continue;
        CHole* hole = course ? course->GetHole(player->GetCurrentHole()) : nullptr;
        // Without a course or a hole the golfer's own record of the pin is used, so the row still
        // gets a distance.
        const APosition pin = hole ? hole->GetPinPosition() : player->GetHolePin();
        const double distance = player->GetBallPosition().m_point.FlatDistance(pin);
        CString length, units, row;
        ConvertDistance(length, distance, metric, false);
        GetLongUnits(units, distance, metric);
        // The two tabs split the row into name, distance with units, and lie, one part per
        // heading.
        row.Format("%s\t%s %s\t%s", player->GetName(), length.GetString(), units.GetString(),
                   player->GetBallPosition().GetLieText());
        // Each added string needs its entry in m_rowPlayers. If members with game indices 4, 5 and
        // 6 are listed and 5 has quit, the table is {4, 6} and row 1 means golfer 6.
        m_list->AddString(row.GetString());
        m_rowPlayers.push_back(index);
    }
}

int ShotShell::RowOfPlayer(int playerIndex) const
{
    // A negative index matches nothing, so the -1 from PlayerOfTeamMember can be passed straight
    // in.
    for (size_t row = 0; row < m_rowPlayers.size(); ++row)
        if (playerIndex >= 0 && m_rowPlayers[row] == playerIndex)
            return static_cast<int>(row);
    return -1;
}

int ShotShell::PlayerOfTeamMember(CTeam* team, int member)
{
    if (!team || member < 0 || member >= team->GetSize())
        return -1;
    CPlayer* player = team->GetPlayerArray().GetAt(member);
    return player ? m_game.GetPlayerId(player) : -1;
}

void ShotShell::SendChoice(int playerIndex)
{
    // Nothing in the class resets this flag and SelectShot tests it first, so a panel makes its
    // choice at most once.
    m_choiceSent = true;
    const int32_t payload = playerIndex;
    auto* packet = new NetworkPacket(PACKET_PLAYER_ACTION, 0, sizeof(payload), &payload);
    packet->SetSubType(PACKETCODE_SHOT_CHOICE);
    packet->SetGameID(static_cast<uint32_t>(m_gameId));
    packet->SetPlayerID(static_cast<uint32_t>(playerIndex));
    // The packet pointer travels as an integer argument. Once it is handed over this code no
    // longer deletes it; only the branch without a top shell does.
    if (ITopShell* top = ITopShell::Of(GetAppShell()))
        top->NotifySession(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet), true);
    else
        delete packet;
}

void ShotShell::SelectShot(int row)
{
    // The list skips golfers without a ball and those who quit, so a row is only ever read
    // through the table of the golfers it shows. A row that shows nobody (none highlighted, or
    // out of the list) is no choice: the side must not play on from a ball nobody picked.
    if (m_choiceSent || row < 0 || row >= static_cast<int>(m_rowPlayers.size()))
        return;
    SendChoice(m_rowPlayers[row]);
    // Calls the dialog's version directly, because this class's own OnForward would come back into
    // SelectShot. The waiting panel stays open here.
    if (m_closeOnChoice)
        CDialogScreen::OnForward();
}

void ShotShell::PreviewShot(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rowPlayers.size()))
        return;
    m_camera.Select(0);
    m_camera.SelectGame(m_gameId);
    m_camera.SelectPlayer(m_rowPlayers[row]);
    // The camera is attached to and aimed at the same object, so the offset alone sets the view:
    // 72 inches is 6 feet up, -180 is 15 feet back. Game and player must be selected beforehand.
    m_camera.Attach(kBallObject, 0.0f, APosition(0.0f, kPreviewUp, kPreviewBack), 0, 0);
    m_camera.Target(kBallObject, 0.0f, 0, 0);
}

void ShotShell::Activate()
{
    Init(true, 0);
    CreatePanel();
    CreateTitle(m_otherFormat ? kTitleOtherFormatText : kTitleText);

    const struct
    {
        int command;
        int text;
        RECT place;
    } buttons[2] = {{CMD_SELECT, kSelectText, Place(327, 155, 448, 176)},
                    {CMD_PREVIEW, kPreviewText, Place(194, 155, 315, 176)}};
    for (const auto& b : buttons)
    {
        // The position goes separately as a POINT, so this rectangle starts at zero and also
        // serves the label. At scale 1 Select runs from 847 to 968 across, a width of 121.
        RECT size{0, 0, b.place.right - b.place.left, b.place.bottom - b.place.top};
        ButtonInfo info(GetBmpInstance(), b.command, POINT{b.place.left, b.place.top}, size, ButtonLitPicture,
                        ButtonPicture, 0, BUTTON_OFF);
        auto* label = new TextInfo(b.text, size, static_cast<int>(12 * m_scale), 5, kButtonOff);
        label->SetTextColorOn(kButtonOn, COLOUR_NONE);
        label->SetTextColorOff(kButtonOff, COLOUR_NONE);
        ActivateControl(new CPushButtonShell(this, &info, nullptr, label, false, m_scale));
    }
    PlayAnimations();
}

int ShotShell::Deactivate()
{
    // Pointers are nulled as they are freed, so the destructor's deletes do nothing afterwards.
    for (AnimatedText*& heading : m_headings)
    {
        delete heading;
        heading = nullptr;
    }
    delete m_title;
    m_title = nullptr;
    delete m_background;
    m_background = nullptr;
    // The list and the buttons are children and go with the screen.
    m_list = nullptr;
    return CGameScreen::Deactivate();
}

bool ShotShell::Tick()
{
    // Without a list the row is -1, which both SelectShot and PreviewShot ignore.
    const int selected = m_list ? m_list->GetSelection() : -1;
    switch (GetCommand())
    {
    case CMD_SELECT:
        SelectShot(selected);
        break;
    case CMD_PREVIEW:
        PreviewShot(selected);
        break;
    default:
        break;
    }
    return CGameScreen::Tick();
}

int ShotShell::GetHelpIdAtPoint(POINT* point, int)
{
    // The caller's default id is ignored; the panel's own topic takes its place.
    return CGameScreen::GetHelpIdAtPoint(point, HelpTopic);
}

bool ShotShell::OnForward()
{
    SelectShot(m_list ? m_list->GetSelection() : -1);
    // Reports the key as handled even if no row was highlighted; the panel then simply stays open.
    return true;
}

bool ShotShell::OnDone()
{
    // The side cannot play on without a ball: leaving the panel plays the highlighted one (at first
    // the side's nearest), and only a panel with no ball to offer closes without a choice.
    int row = m_list ? m_list->GetSelection() : -1;
    if (row < 0)
        if (CTeam* team = m_game.GetTeamWithHonors())
            row = RowOfPlayer(PlayerOfTeamMember(team, team->ChooseShot()));
    SelectShot(row);
    // True as well when the choice went out earlier. The base class gets to close the panel only
    // if nothing could be sent.
    if (m_choiceSent)
        return true;
    return CGameScreen::OnDone();
}

ShotWaitShell::ShotWaitShell(CShell* owner, int gameId) : ShotShell(owner, gameId)
{
    // Sending a choice must not close this panel, since the result still has to be shown.
    m_closeOnChoice = false;
}

void ShotWaitShell::Activate()
{
    Init(true, DefaultBackground);
    CreatePanel();
    CreateTitle(m_otherFormat ? kWaitTitleOtherFormatText : kWaitTitleText);
    PlayAnimations();
}

bool ShotWaitShell::Tick()
{
    // Runs until the choice is known. The flag then keeps the clock from being stamped again on
    // each pass, which would put off closing for ever.
    if (!m_showingChoice)
    {
        CTeam* team = m_game.GetTeamWithHonors();
        // A side nobody here plays for chooses by itself; this machine sends its choice once.
        if (team && !m_choiceSent && team->ChoosesItself())
            SelectShot(RowOfPlayer(PlayerOfTeamMember(team, team->ChooseShot())));
        // Tested apart from the sending above, so the row is highlighted only once the team itself
        // reports a choice, whichever machine made it.
        if (team && team->IsChoiceMade())
        {
            // The choice stays on screen for a moment, timed on the clock so the loop runs on.
            if (m_list)
                m_list->SetSelection(RowOfPlayer(PlayerOfTeamMember(team, team->PeekShotSelection())), true);
            m_showingChoice = true;
            m_clock.Stamp(0);
        }
    }
    // Returning false ends the panel: at 1499 ms it still shows, at 1500 it closes.
    if (m_showingChoice && m_clock.Since(0) >= static_cast<DWORD>(ChoiceShownMs))
        return false;
    // Goes past ShotShell::Tick, so the select and preview commands are not acted on here.
    return CDialogScreen::Tick();
}
