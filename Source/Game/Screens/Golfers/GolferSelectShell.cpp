/*
 * Moves golfers between the roster of available golfers and the list of those in the game, and
 * shows and changes the details of one of them. Controls post commands that Tick hands to the
 * matching method. The methods share the two golfer lists, a remembered row for each, and m_shown,
 * the golfer whose details are on the panel. Before another golfer is shown by a click,
 * StoreGolferDetails writes the panel back into m_shown; if it refuses, the click is undone from
 * the remembered rows. A reference is moved from list to list and deleted only when its golfer
 * goes for good, and m_shown must be cleared before that.
 */
#include "Game/Screens/Golfers/GolferSelectShell.h"

#include "EngineTypes/Player.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/TextShells.h"
#include "Game/Screens/GolferEditor/PlayerEditSlot.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/Commands.h"
#include "Engine/GolferStore.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Files.h"

#include <cstdio>
#include <string>

namespace
{
const RECT kScreen = {0, 0, 800, 600};
const COLORREF kInk = RGB(0, 51, 151);
const COLORREF kSelected = RGB(160, 0, 0);
const COLORREF kRefused = RGB(128, 128, 128);
const COLORREF kLitLabel = RGB(210, 105, 0);
const COLORREF kBlack = RGB(0, 0, 0);
const POINT kMugShotPlace = {204, 376};

// The control methods in the order of the control-method field.
const int kControlMethods[4] = {512, 256, 1024, 2048};
// The five label rows stand 18 apart. Activate writes the same heights out again for the fields
// beside them, so both places must change together.
const int kDetailTop[5] = {438, 456, 474, 492, 510};

// Accepts null, and may answer null for a reference without a golfer, so callers test the result.
CPlayer* PlayerOf(PlayerReference* golfer)
{
    return golfer ? golfer->GetPlayer() : nullptr;
}

// Compares references by address and not by name. It is used after a sort to find out where a
// golfer has ended up; -1 means it is not in the list.
int IndexOf(const PlayerReferenceArray& golfers, const PlayerReference* golfer)
{
    for (int i = 0; i < golfers.GetSize(); ++i)
        if (golfers.GetAt(i) == golfer)
            return i;
    return -1;
}

// A remembered row that lies past the end of a list becomes its last row.
int ClampRow(int row, int count)
{
    // For an empty list, row 0 becomes -1, which stands for no selection. A row of -1 stays as it
    // is.
    return row >= count ? count - 1 : row;
}

// Auto-delete is off because the screen's destructor deletes these texts.
AnimatedText* MakeText(int textId, const RECT& rect, int size, int format, COLORREF colour)
{
    auto* text = new AnimatedText(new TextInfo(textId, rect, size, format, colour));
    text->AutoDelete(false);
    return text;
}

AnimatedText* MakeText(const char* words, const RECT& rect, int size, int format, COLORREF colour)
{
    auto* text = new AnimatedText(new TextInfo(words, rect, size, format, colour));
    text->AutoDelete(false);
    return text;
}

// The answer is kept as a flag on the golfer, so drawing a row or moving the mouse over it need
// not work out the refusal again.
void MarkRefused(CPlayer* player, bool refused)
{
    player->Flags().SetFlag(CPlayerSelectShell::RefusedMark, refused);
}

bool IsRefused(const CPlayer* player)
{
    return player && player->Flags().GetFlag(CPlayerSelectShell::RefusedMark);
}
} // namespace

CString CPlayerSelectShell::DefaultMugShot()
{
    return CString((GolferStore::MugShotFolder() + "/" + GolferStore::kDefaultMugShot).c_str());
}
// These two belong to the class and not to one screen, so they still hold the last screen's state
// when a new one opens. Activate corrects that.
bool CPlayerSelectShell::s_addSideActive = false;
bool CPlayerSelectShell::s_removeSideActive = false;

void GetPlayerKindText(int kind, CString& text)
{
    text.Empty();
    int local = kind;
    // The test covers the remote kinds as one range from human to new computer golfer. A remote
    // golfer gets the remote text first, and its kind is then reduced to the local one for the
    // switch.
    if (kind >= PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET &&
        kind <= PLAYERKIND_NEW_AI + PLAYERKIND_REMOTE_OFFSET)
    {
        GetString(CPlayerSelectShell::TextKindRemote, text);
        local = kind - PLAYERKIND_REMOTE_OFFSET;
    }
    switch (local)
    {
    case PLAYERKIND_HUMAN:
        CatString(CPlayerSelectShell::TextKindHuman, text);
        break;
    case PLAYERKIND_AI:
        CatString(CPlayerSelectShell::TextKindComputer, text);
        break;
    case PLAYERKIND_NEW_AI:
        CatString(CPlayerSelectShell::TextKindNewComputer, text);
        break;
    // An unknown kind replaces the whole text with a dash.
    default:
        text = "-";
        break;
    }
}

// ----- The roster's rows -----

PlayerSelectTextInfo::PlayerSelectTextInfo(const RECT& rect, int size, COLORREF normal, COLORREF selected,
                                           COLORREF refused, PlayerReferenceArray* roster)
    : ListBoxInfo("", rect, size, TextFormat::Left, normal), m_roster(roster), m_refused(refused)
{
    SetTextColorOn(selected, COLOUR_NONE);
    SetTextColorOff(normal, COLOUR_NONE);
}

// Row n of the list box is taken to be element n of the roster, so the rows must be refilled after
// each change of the array. A row outside the array counts as not refused.
bool PlayerSelectTextInfo::IsRowRefused(int row) const
{
    if (!m_roster || row < 0 || row >= m_roster->GetSize())
        return false;
    return IsRefused(PlayerOf(m_roster->GetAt(row)));
}

PlayerSelectListShell::PlayerSelectListShell(CAnimatedDisplayShell* screen, PlayerSelectTextInfo* info,
                                             int commandId, int trackPicture)
    : CListBoxShell(screen, info, commandId, trackPicture, nullptr, 1.0f)
{
}

void PlayerSelectListShell::Draw(Canvas& canvas) const
{
    const auto* list = static_cast<const PlayerSelectTextInfo*>(GetListInfo());
    const RECT& r = list->GetRect();
    const float alpha = list->GetFade();
    const int format = TextFormat::VCenter | TextFormat::SingleLine;
    // A disabled list is drawn entirely in the colour of refused golfers, with no separate colour
    // for the selected row.
    const COLORREF normal = list->IsDisabled() ? kRefused : list->GetTextColor();
    const COLORREF lit = list->IsDisabled() ? normal : list->GetTextColorOn();
    const int line = GetLineOffSet();
    TextLayout layout;
    for (int row = list->GetTopLine(), i = 0; row < GetLastLine(); ++row, ++i)
    {
        // Rows are placed by their distance from the top line. With a line height of 16 and a list
        // top of 209, the third visible row runs from 241 to 257.
        RECT rowRect{r.left, r.top + i * line, r.right, r.top + (i + 1) * line};
        const bool selected = list->IsSelected(row);
        if (selected)
            canvas.FillRect(rowRect, lit, alpha * 0.15f, &r);
        // Refusal wins over selection: a selected golfer who is refused keeps the tinted bar but
        // gets the refused colour.
        COLORREF colour = selected ? lit : normal;
        if (list->IsRowRefused(row))
            colour = list->GetRefusedColour();
        list->LayoutLine(list->GetRow(row).Str(), rowRect, format, layout);
        // Clipped to the list and not to the row, so a last row that fits only in part does not
        // run out of the box.
        layout.clip = r;
        canvas.DrawLayout(*list, layout, colour, alpha);
    }
}

bool PlayerSelectListShell::OnMouse(ShellEvent* event)
{
    // Picks the help text for the row under the mouse: the reason for a refused golfer, the list's
    // own text for the others. The event goes on to the list box in either case.
    if (m_reason && !m_disabled && event->message == WM_MOUSEMOVE)
    {
        POINT point = event->GetPoint();
        const auto* list = static_cast<const PlayerSelectTextInfo*>(GetListInfo());
        const RECT& r = list->GetRect();
        unsigned reason = 0;
        // The test for a line height above 0 protects the division below.
        if (HitTest(&point) && point.y >= r.top && point.y < r.bottom && GetLineOffSet() > 0)
        {
            const int row = list->GetTopLine() + (point.y - r.top) / GetLineOffSet();
            if (list->IsRowRefused(row))
                reason = m_reason(row);
        }
        const int help = reason != 0 ? static_cast<int>(reason) : m_listHelpTextId;
        // Nothing is touched while the text stays the same, so moving within one kind of row does
        // not start the help again.
        if (help != m_helpTextId)
        {
            // Moving onto another kind of row shows the other text at once.
            SetHelpTextId(help);
            m_helpShown = false;
        }
    }
    return CListBoxShell::OnMouse(event);
}

void PlayerSelectListShell::SetRefusalReason(std::function<unsigned(int row)> reason)
{
    // Remembers the present help text as the one for ordinary rows, so SetHelpTextId must be
    // called before this method, as Activate does.
    m_listHelpTextId = m_helpTextId;
    m_reason = std::move(reason);
}

// ----- The screen -----

CPlayerSelectShell::CPlayerSelectShell(CShell* owner, int titlePictureId, int titleTextId)
    : CFwdBkScreen(owner, titlePictureId, titleTextId, kScreen),
      m_settings(CSystemCommand().GetGameSettings())
{
}

CPlayerSelectShell::~CPlayerSelectShell()
{
    // These were made with auto-delete off and are not freed by Deactivate. The lists, buttons and
    // fields are missing here because they go with the screen's children. On a screen that was not
    // activated the pointers should be null, which delete accepts.
    Animate* owned[] = {m_nameText,        m_panelHeading,    m_addLabel,        m_removeLabel,
                        m_title,           m_panelPicture,    m_detailLabels[0], m_detailLabels[1],
                        m_detailLabels[2], m_detailLabels[3], m_detailLabels[4], m_handicapText,
                        m_mugShot};
    for (Animate* animation : owned)
        delete animation;
}

// Builds the controls in their disabled state, with the panel hidden. The lists are not filled
// here; RefreshLists does that.
void CPlayerSelectShell::Activate()
{
    m_shown = nullptr;
    Init(Background);

    m_panelPicture = new ShowAnimate(new SurfaceFrame(PanelPicture, POINT{177, 131}, 1.0f, GetBmpInstance()),
                                     LayerSortOrder);
    m_panelPicture->AutoDelete(false);
    AddBackgroundAnimation(m_panelPicture);

    // The roster pointer is copied into the row information here, so it must be set before
    // Activate. Setting it later would not reach the list that draws the refused rows.
    auto* rosterInfo =
        new PlayerSelectTextInfo(RECT{212, 209, 389, 348}, 14, kInk, kSelected, kRefused, m_roster);
    m_rosterList = new PlayerSelectListShell(this, rosterInfo, CMD_ROSTER_CLICK, ListTrack);
    m_rosterList->SetDoubleClickId(CMD_ADD);
    m_rosterList->SetHelpTextId(20240);
    m_rosterList->SetRefusalReason([this](int row) { return GetRosterRowRefusal(row); });
    AddFocusControl(m_rosterList);

    // The picture beside a row shows whether the golfer is human or computer controlled, and
    // clicking it switches between the two; OnPlayingClick handles that.
    auto* playingInfo = new ListBoxInfo("", RECT{546, 209, 723, 348}, 14, TextFormat::Left, kInk);
    playingInfo->SetTextColorOn(kSelected, COLOUR_NONE);
    playingInfo->SetTextColorOff(kInk, COLOUR_NONE);
    m_playingList =
        new CGraphicListBoxShell(this, playingInfo, CMD_PLAYING_CLICK, FlagOnPicture, FlagOffPicture, 17, 19,
                                 CGraphicListBoxShell::PicturesRight, ListTrack, nullptr, 1.0f);
    m_playingList->SetDoubleClickId(CMD_REMOVE);
    m_playingList->SetFlagToggling(true);
    m_playingList->SetHelpTextId(20241);
    AddFocusControl(m_playingList);

    m_title = MakeText(TextTitle, RECT{219, 138, 400, 166}, 20, 0x25, kBlack);
    ShowAnimation(m_title);

    auto pushButton = [this](int id, const RECT& place, int normal, int lit, int caption, int help)
    {
        // The place is given in screen coordinates and turned into a size: {447, 308, 508, 355} is
        // 61 wide and 47 high. A caption of 0 makes a button with a picture and no label.
        const RECT size{0, 0, place.right - place.left, place.bottom - place.top};
        ButtonInfo info(GetBmpInstance(), id, POINT{place.left, place.top}, size, normal, lit, 0, BUTTON_OFF);
        TextInfo* label = nullptr;
        if (caption)
        {
            label = new TextInfo(caption, size, 12, 0x25, kInk);
            label->SetTextColorOn(kLitLabel, COLOUR_NONE);
            label->SetTextColorOff(kInk, COLOUR_NONE);
        }
        auto* button = new CPushButtonShell(this, &info, nullptr, label, caption != 0, 1.0f);
        button->SetHelpTextId(help);
        AddFocusControl(button);
        return button;
    };

    m_addLabel = MakeText(TextAddLabel, RECT{441, 197, 512, 211}, 10, 0x25, kBlack);
    ShowAnimation(m_addLabel);
    m_addButton = pushButton(CMD_ADD, RECT{451, 214, 505, 238}, AddPicture, AddLitPicture, 0, 20251);
    m_removeButton =
        pushButton(CMD_REMOVE, RECT{449, 245, 503, 269}, RemovePicture, RemoveLitPicture, 0, 20242);
    m_removeLabel = MakeText(TextRemoveLabel, RECT{436, 269, 516, 283}, 10, 0x25, kBlack);
    ShowAnimation(m_removeLabel);
    m_newButton = pushButton(CMD_NEW_GOLFER, RECT{447, 308, 508, 355}, NewGolferPicture, NewGolferLitPicture,
                             CMD_NEW_GOLFER, 20243);
    m_editButton = pushButton(CMD_EDIT_GOLFER, RECT{606, 403, 747, 430}, WidePicture, WideLitPicture,
                              CMD_EDIT_GOLFER, 20244);
    m_deleteButton = pushButton(CMD_DELETE_GOLFER, RECT{606, 437, 747, 464}, WidePicture, WideLitPicture,
                                CMD_DELETE_GOLFER, 20245);
    m_recordBookButton = pushButton(CMD_RECORD_BOOK, RECT{606, 471, 747, 498}, WidePicture, WideLitPicture,
                                    CMD_RECORD_BOOK, 20246);

    // The text ids of the labels follow on from the kind command. The fifth one belongs to the
    // handicap, which is shown as plain text and has no field to change it.
    for (int i = 0; i < 5; ++i)
        m_detailLabels[i] =
            MakeText(CMD_KIND + i, RECT{363, kDetailTop[i], 474, kDetailTop[i] + 14}, 10, 0x24, kBlack);
    m_nameText = MakeText("", RECT{353, 410, 600, 429}, 12, 0x24, kBlack);
    m_panelHeading = MakeText(TextPanelHeading, RECT{363, 378, 600, 392}, 12, 0x24, kBlack);
    ShowAnimation(m_panelHeading);

    auto field = [this](int command, int top, int firstText, int count, int help)
    {
        // The choices of a field have consecutive text ids, and the first is set here. For the
        // kind, 29269 with a count of 2 gives 29269 and 29270.
        auto* info = new TextInfo(firstText, RECT{476, top, 600, top + 14}, 10, 0x24, kInk);
        auto* cycle = new CycleTextShell(this, info, command);
        for (int i = 1; i < count; ++i)
            cycle->AddText(firstText + i);
        cycle->SetHelpTextId(help);
        AddFocusControl(cycle);
        return cycle;
    };
    // The position within a field is used directly as the kind, tee or ability level, and as the
    // index into kControlMethods, so the texts must stay in that order.
    m_kindField = field(CMD_KIND, 438, 29269, 2, 20247);
    m_teeField = field(CMD_TEE, 456, 29271, 5, 20248);
    m_abilityField = field(CMD_ABILITY, 474, 29276, 4, 20249);
    m_controlField = field(CMD_CONTROL, 492, 29280, 4, 20250);
    m_handicapText = MakeText("0", RECT{476, 510, 600, 524}, 10, 0x24, kInk);

    // Both sides start inactive, whatever another screen left them at.
    s_addSideActive = true;
    s_removeSideActive = true;
    // The two methods return early when the state does not change. With the flags just set to
    // true, these calls really reach the new buttons and labels and disable them.
    ActivateAddSide(false);
    ActivateRemoveSide(false);

    // Creates the mug shot animation if the default picture can be loaded, before the panel is
    // hidden or shown for the first time.
    ShowMugShot(DefaultMugShot());
    HideDetailsPanel();
    MarkRefusedGolfers();
}

// ClearDetails must run while the buttons and fields still exist, since it disables and hides
// them. It also drops m_shown, so a later StoreGolferDetails returns before it touches a field.
int CPlayerSelectShell::Deactivate()
{
    SetInputBlocked(false);
    ClearDetails();
    // The controls go with the screen's children; nothing may reach them afterwards.
    const int result = CFwdBkScreen::Deactivate();
    // Many methods test these pointers before using them, so null is what tells them that the
    // controls are gone.
    m_rosterList = nullptr;
    m_playingList = nullptr;
    m_addButton = m_removeButton = m_newButton = nullptr;
    m_editButton = m_deleteButton = m_recordBookButton = nullptr;
    m_kindField = m_teeField = m_abilityField = m_controlField = nullptr;
    return result;
}

bool CPlayerSelectShell::Tick()
{
    switch (GetCommand())
    {
    case CMD_ADD:
        AddToGame();
        break;
    case CMD_REMOVE:
        RemoveFromGame();
        break;
    case CMD_SHOW_SELECTION:
        ShowSelection();
        break;
    case CMD_ROSTER_CLICK:
        OnRosterClick();
        break;
    case CMD_PLAYING_CLICK:
        OnPlayingClick();
        break;
    case CMD_KIND:
        StoreGolferDetails();
        // The picture in the playing list has to follow the kind field. For a golfer from the
        // roster no playing row is selected and there is nothing to flip.
        if (m_playingList && m_playingList->GetSelection() >= 0)
            m_playingList->ToggleRowFlag(m_playingList->GetSelection());
        break;
    case CMD_NEW_GOLFER:
        // Null asks for a new golfer, whatever golfer is shown at the moment.
        OnEditButton(nullptr);
        break;
    case CMD_EDIT_GOLFER:
        if (m_shown)
            OnEditButton(m_shown);
        break;
    case CMD_DELETE_GOLFER:
        DeleteGolfer();
        break;
    case CMD_RECORD_BOOK:
        // The screen is left only if the details could be stored. The result is set first and the
        // base class is called by name, so an override of OnForward in a derived screen is not
        // run.
        if (StoreGolferDetails())
        {
            SetResult(APP_RECORD_BOOK_SEASON);
            CFwdBkScreen::OnForward();
        }
        break;
    default:
        break;
    }
    return CFwdBkScreen::Tick();
}

bool CPlayerSelectShell::OnSetCursor(ShellEvent* event)
{
    // While input is blocked, the three event methods report the event as handled, so it goes no
    // further.
    return m_inputBlocked ? true : CFwdBkScreen::OnSetCursor(event);
}

bool CPlayerSelectShell::OnMouse(ShellEvent* event)
{
    return m_inputBlocked ? true : CFwdBkScreen::OnMouse(event);
}

bool CPlayerSelectShell::OnKey(ShellEvent* event)
{
    if (m_inputBlocked)
        return true;
    // Acts on the release of the key, so holding it down does not repeat the question.
    if (event->message == WM_KEYUP && event->x == DeleteKey)
    {
        DeleteGolfer();
        return true;
    }
    return CFwdBkScreen::OnKey(event);
}

void CPlayerSelectShell::SetInputBlocked(bool blocked)
{
    if (blocked == m_inputBlocked)
        return;
    m_inputBlocked = blocked;
    // A null cursor hides the pointer. The early return above keeps the cursor from being loaded
    // and set again when nothing changes.
    SetCursor(blocked ? nullptr : LoadCursor(nullptr, 11007));
}

void CPlayerSelectShell::LeaveTo(int command)
{
    SetResult(command);
    CFwdBkScreen::OnBack();
}

bool CPlayerSelectShell::BeginGolferEdit(PlayerReference* golfer, int returnScreen)
{
    // This object is only a handle and may go when the method ends. The edit itself stays in the
    // records of slot 0, where the golfer editor finds it.
    PlayerEditSlot slot;
    slot.Begin(golfer, 0);
    slot.ReturnScreen(returnScreen);
    return true;
}

void CPlayerSelectShell::OnEditButton(PlayerReference* golfer)
{
    // Pending changes are stored before the editor takes over the golfer. If they are refused, no
    // edit begins and the screen stays.
    if (!StoreGolferDetails())
        return;
    if (BeginGolferEdit(golfer, GetReturnScreen()))
        LeaveTo(APP_PLAYER_SETTINGS);
}

// ----- Lists -----

void CPlayerSelectShell::MarkRefusedGolfers()
{
    // Works out the refusals afresh for both lists. Golfers in the game who are now refused go
    // back to the roster, at its end, so the lists need sorting and filling afterwards.
    if (!m_roster || !m_playing)
        return;
    // Marks a golfer (a group through its members) and answers whether it is refused.
    auto mark = [this](CPlayer* player)
    {
        if (!player)
            return false;
        bool refused;
        if (player->IsAIGroup())
        {
            CTypedPtrArray<CPtrArray, AIGolfer*>& members = static_cast<AIGroup*>(player)->GetMembers();
            // A group is refused only if all its members are: with two of three refused it may
            // still play. A group without members stays at true and counts as refused.
            refused = true;
            for (int m = members.GetSize() - 1; m >= 0; --m)
            {
                AIGolfer* member = members.GetAt(m);
                const bool memberRefused = member && GetRefusalText(member) != 0;
                if (member)
                    MarkRefused(member, memberRefused);
                // Each member is judged and marked even when the group's answer is already clear,
                // because the mark is kept on the member too.
                refused = refused && memberRefused;
            }
        }
        else
            refused = GetRefusalText(player) != 0;
        MarkRefused(player, refused);
        return refused;
    };
    // The roster is marked before the playing list, so golfers moved over by the second loop are
    // not judged twice.
    for (int i = m_roster->GetSize() - 1; i >= 0; --i)
        mark(PlayerOf(m_roster->GetAt(i)));
    // Runs backwards because removing a row shifts the rows after it, which have been visited
    // already.
    for (int i = m_playing->GetSize() - 1; i >= 0; --i)
    {
        PlayerReference* golfer = m_playing->GetAt(i);
        if (mark(PlayerOf(golfer)))
        {
            m_roster->Add(golfer);
            m_playing->RemoveAt(i);
        }
    }
}

// The first local human stays in the game and the rest go to the roster. That golfer is taken out
// first so that the loop over the others does not move it as well.
void CPlayerSelectShell::KeepOneLocalGolfer()
{
    PlayerReference* local = nullptr;
    for (int i = 0; i < m_playing->GetSize(); ++i)
    {
        CPlayer* player = PlayerOf(m_playing->GetAt(i));
        if (player && player->IsLocalHuman())
        {
            local = m_playing->GetAt(i);
            m_playing->RemoveAt(i);
            break;
        }
    }
    for (int i = 0; i < m_playing->GetSize(); ++i)
        m_roster->Add(m_playing->GetAt(i));
    // The references are already in the roster, so the list is emptied without deleting them.
    m_playing->RemoveAll();
    if (local)
    {
        m_playing->Add(local);
        m_playingSelection = 0;
        m_rosterSelection = -1;
    }
    else
        m_playingSelection = -1;
}

// Brings the lists, the selection and the panel into step with the golfers. Removing, sorting and
// clamping come before the details are shown, so the remembered rows are read against the final
// order.
void CPlayerSelectShell::RefreshLists()
{
    if (!m_roster || !m_playing)
        return;
    if (!m_settings->IsRemoteGame())
    {
        // Golfers of other machines have no place in a local game. The list owns its references,
        // so they are destroyed as they leave it.
        for (int i = m_playing->GetSize() - 1; i >= 0; --i)
        {
            PlayerReference* golfer = m_playing->GetAt(i);
            CPlayer* player = PlayerOf(golfer);
            if (player && player->IsRemote())
            {
                m_playing->RemoveAt(i);
                // Cleared before the reference is deleted, or the next StoreGolferDetails would
                // write to a golfer that no longer exists.
                if (golfer == m_shown)
                    m_shown = nullptr;
                delete golfer;
            }
        }
    }
    // With nothing remembered, the first golfer in the game is selected, so the panel has
    // something to show.
    if (m_playingSelection < 0 && m_rosterSelection < 0 && m_playing->GetSize() > 0)
        m_playingSelection = 0;
    if (m_singleGolferMode)
        KeepOneLocalGolfer();
    PlayerReference::SortByAlias(*m_playing);
    PlayerReference::SortByName(*m_roster);

    m_playingSelection = ClampRow(m_playingSelection, m_playing->GetSize());
    m_rosterSelection = ClampRow(m_rosterSelection, m_roster->GetSize());
    // Here a remembered row in the game goes before one in the roster. Activating a side switches
    // the opposite one off.
    if (m_playingSelection >= 0)
    {
        ShowGolferDetails(m_playing->GetAt(m_playingSelection));
        ActivateRemoveSide(true);
    }
    else if (m_rosterSelection >= 0)
    {
        ShowGolferDetails(m_roster->GetAt(m_rosterSelection));
        ActivateAddSide(true);
    }
    FillPlayingList();
    FillRosterList();
    ResumeAnimations();
}

void CPlayerSelectShell::FillRosterList()
{
    if (!m_rosterList || !m_roster)
        return;
    m_rosterSelection = ClampRow(m_rosterSelection, m_roster->GetSize());
    m_rosterList->SetText("");
    for (int i = 0; i < m_roster->GetSize(); ++i)
    {
        CPlayer* player = PlayerOf(m_roster->GetAt(i));
        // A reference without a golfer still gets an empty row, because the row numbers must match
        // the array.
        m_rosterList->AddString(player ? player->GetName() : "");
    }
    m_rosterList->SetSelection(m_rosterSelection);
    m_rosterList->SyncScrollBar();
}

void CPlayerSelectShell::FillPlayingList()
{
    if (!m_playingList || !m_playing)
        return;
    m_playingSelection = ClampRow(m_playingSelection, m_playing->GetSize());
    m_playingList->ClearRows("");
    for (int i = 0; i < m_playing->GetSize(); ++i)
    {
        PlayerReference* golfer = m_playing->GetAt(i);
        CPlayer* player = PlayerOf(golfer);
        m_playingList->AddRow(player ? player->GetName() : "");
        if (golfer == m_shown)
            m_playingList->SetSelection(i);
        const int kind = player ? player->GetPlayerType() : 0;
        // Remote golfers have the same kinds moved up by a fixed offset, so both forms are tested.
        // A cleared flag means computer and a set one human; for other kinds the flag is left as
        // AddRow made it.
        if (kind == PLAYERKIND_AI || kind == PLAYERKIND_AI + PLAYERKIND_REMOTE_OFFSET)
            m_playingList->ClearRowFlag(i);
        else if (kind == PLAYERKIND_HUMAN || kind == PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET)
            m_playingList->SetRowFlag(i);
    }
    m_playingList->SetSelection(m_playingSelection);
    // The pictures are brought up to date after the flags, since they show them.
    m_playingList->UpdatePictures();
    m_playingList->SyncScrollBar();
}

// Puts the list boxes back to the rows the screen remembers, which undoes a click that was not
// accepted.
void CPlayerSelectShell::SelectRememberedRows()
{
    if (m_rosterList)
        m_rosterList->SetSelection(m_rosterSelection);
    if (m_playingList)
        m_playingList->SetSelection(m_playingSelection);
}

// The remembered rows may be out of date, so each is checked against its list before use. If
// neither is valid the panel stays as it is.
void CPlayerSelectShell::ShowSelection()
{
    SelectRememberedRows();
    if (m_rosterSelection >= 0 && m_rosterSelection < m_roster->GetSize())
    {
        ShowGolferDetails(m_roster->GetAt(m_rosterSelection));
        ActivateAddSide(true);
    }
    else if (m_playingSelection >= 0 && m_playingSelection < m_playing->GetSize())
    {
        ShowGolferDetails(m_playing->GetAt(m_playingSelection));
        ActivateRemoveSide(true);
    }
}

void CPlayerSelectShell::OnRosterClick()
{
    // The list box has already moved its selection when the command arrives, so a refusal must set
    // it back to the remembered row.
    if (!StoreGolferDetails())
    {
        SelectRememberedRows();
        return;
    }
    m_rosterSelection = m_rosterList ? m_rosterList->GetSelection() : -1;
    m_playingSelection = -1;
    // The details are not shown here but when the posted command comes back through Tick.
    PostCommand(CMD_SHOW_SELECTION);
}

void CPlayerSelectShell::OnPlayingClick()
{
    if (!m_playingList)
        return;
    // Tells whether the click hit the picture, which has then already flipped. It is read before
    // the details are stored, because a refusal has to flip the picture back.
    const bool toggled = m_playingList->TakeFlagToggled();
    if (!StoreGolferDetails())
    {
        // The click's flip of the picture is taken back with the selection.
        if (toggled)
            m_playingList->ToggleRowFlag(m_playingList->GetSelection());
        SelectRememberedRows();
        return;
    }
    const int clicked = m_playingList->GetSelection();
    // There are three cases: a click on the row already chosen changes at most the kind, a plain
    // click on another row only selects it, and a click on another row's picture selects it and
    // changes its kind.
    const bool sameRow = clicked == m_playingSelection;
    m_playingSelection = clicked;
    if (sameRow)
    {
        if (toggled && m_kindField)
            m_kindField->Next();
        return;
    }
    m_rosterSelection = -1;
    if (!toggled)
    {
        PostCommand(CMD_SHOW_SELECTION);
        return;
    }
    // The golfer must be shown now and not by a posted command. The kind field has to hold this
    // golfer's kind before Next steps it, and the store that follows writes to m_shown.
    SelectRememberedRows();
    ShowSelection();
    if (m_kindField)
        m_kindField->Next();
    StoreGolferDetails();
}

unsigned CPlayerSelectShell::GetRosterRowRefusal(int row)
{
    if (!m_roster || row < 0 || row >= m_roster->GetSize())
        return 0;
    CPlayer* player = PlayerOf(m_roster->GetAt(row));
    // The mark decides whether there is a reason to give, and the text is looked up only then. 0
    // means no refusal.
    return IsRefused(player) ? GetRefusalText(player) : 0;
}

void CPlayerSelectShell::AddToGame()
{
    if (!m_roster || !m_playing || m_rosterSelection < 0 || m_rosterSelection >= m_roster->GetSize())
        return;
    PlayerReference* golfer = m_roster->GetAt(m_rosterSelection);
    CPlayer* player = PlayerOf(golfer);
    // The refusal is worked out again instead of trusting the mark, because the golfer or the
    // game's settings may have changed since the roster was marked.
    const unsigned refusal = player ? GetRefusalText(player) : 0;
    if (refusal != 0)
    {
        if (refusal == TextSideBetRefusal)
        {
            // The texts stand as they are; only the amount is a number of ours.
            CString reason;
            CString amountLabel;
            GetString(TextSideBetRefusal, reason);
            GetString(TextRequiredAmount, amountLabel);
            // The message has the reason on one line and the amount on the next, such as the label
            // followed by ": 500".
            const std::string text = std::string(reason.GetString()) + "\n" + amountLabel.GetString() + ": " +
                                     std::to_string(m_settings->BetAmountRequired());
            CErrorCommand().Show(text.c_str(), TextCaption, MB_OK);
        }
        else
            CErrorCommand().Show(static_cast<int>(refusal), TextCaption, MB_OK);
        return;
    }

    // The row number is used before other golfers are put back and the roster is sorted, which
    // would make it point at someone else.
    m_roster->RemoveAt(m_rosterSelection);
    FillRosterList();
    if (m_singleGolferMode && m_playing->GetSize() > 0)
    {
        for (int i = m_playing->GetSize() - 1; i >= 0; --i)
        {
            PlayerReference* other = m_playing->GetAt(i);
            CPlayer* otherPlayer = PlayerOf(other);
            // Golfers of other machines keep their place; only local ones are replaced when a
            // single golfer may play.
            if (otherPlayer && otherPlayer->IsRemote())
                continue;
            m_playing->RemoveAt(i);
            m_roster->Add(other);
        }
        PlayerReference::SortByName(*m_roster);
    }
    m_rosterSelection = -1;
    ActivateRemoveSide(true);
    m_playing->Add(golfer);
    FillPlayingList();
    PlayerReference::SortByAlias(*m_playing);
    // Sorting may have moved the golfer, so its row is looked up by reference, and the list is
    // then filled again in the new order with that row selected.
    m_playingSelection = IndexOf(*m_playing, golfer);
    FillPlayingList();
    FillRosterList();
}

void CPlayerSelectShell::RemoveFromGame()
{
    if (!m_roster || !m_playing || m_playingSelection < 0 || m_playingSelection >= m_playing->GetSize())
        return;
    PlayerReference* golfer = m_playing->GetAt(m_playingSelection);
    CPlayer* player = PlayerOf(golfer);
    const bool remote = player && player->IsRemote();
    // The question comes before any change, so declining it leaves both lists as they were.
    if (remote && CErrorCommand().Show(TextRemoveRemoteQuestion, TextCaption, MB_YESNO) != IDYES)
        return;

    m_playing->RemoveAt(m_playingSelection);
    m_playingSelection = -1;
    FillPlayingList();
    // A local golfer moves back to the roster and stays selected there. A remote one has no place
    // in the roster, so its reference is deleted and the panel cleared.
    if (!remote)
    {
        ActivateAddSide(true);
        m_roster->Add(golfer);
        FillRosterList();
        PlayerReference::SortByName(*m_roster);
        m_rosterSelection = IndexOf(*m_roster, golfer);
        FillRosterList();
    }
    else
    {
        if (golfer == m_shown)
            m_shown = nullptr;
        delete golfer;
        ClearDetails();
    }
    FillPlayingList();
}

void CPlayerSelectShell::DeleteGolfer()
{
    if (!m_roster || !m_playing)
        return;
    const bool inRoster = m_rosterSelection >= 0 && m_rosterSelection < m_roster->GetSize();
    // If both rows were valid, the roster's golfer would be the one deleted.
    const bool inGame = !inRoster && m_playingSelection >= 0 && m_playingSelection < m_playing->GetSize();
    if (!inRoster && !inGame)
        return;
    if (CErrorCommand().Show(TextDeleteQuestion, CMD_DELETE_GOLFER, QuestionBoxType) != IDYES)
        return;

    PlayerReferenceArray& list = inRoster ? *m_roster : *m_playing;
    const int row = inRoster ? m_rosterSelection : m_playingSelection;
    PlayerReference* golfer = list.GetAt(row);
    // The reference leaves the list and m_shown before it is deleted, so neither is left pointing
    // at freed memory.
    list.RemoveAt(row);
    if (golfer == m_shown)
        m_shown = nullptr;
    CPlayer* player = PlayerOf(golfer);
    if (player && player->IsRemote())
    {
        // A golfer of another machine has no files here; a stored golfer of the same name does,
        // and stays. The golfer only leaves the game.
        delete golfer;
    }
    else
        DeleteGolferFiles(golfer);

    if (inRoster)
    {
        m_rosterSelection = -1;
        FillRosterList();
    }
    else
    {
        m_playingSelection = -1;
        FillPlayingList();
    }
    ClearDetails();
}

// Takes over the reference and deletes it in the end, also when there is no golfer or no file to
// remove. Callers must have taken it off its list and must not use it afterwards.
void CPlayerSelectShell::DeleteGolferFiles(PlayerReference* golfer)
{
    CPlayer* player = PlayerOf(golfer);
    if (player && player->GetName()[0])
    {
        CString fileName;
        // A name that cannot be a file name has no file: nothing outside the golfers' folder is
        // ever removed.
        if (player->MakeFileName(fileName))
        {
            // A group has its own way of removing files, while a single golfer's profile is
            // removed by name. Both need the golfer, so the reference is deleted after them.
            if (player->IsAIGroup())
                PlayerReference::DeleteGroupFiles(fileName);
            else
                GolferStore::DeleteProfile(player->GetName());
        }
    }
    delete golfer;
}

// ----- Sides and the details panel -----

void CPlayerSelectShell::ActivateAddSide(bool on)
{
    // Switching one side on switches the other off, and only that direction calls across, so the
    // two methods cannot call each other without end. Both sides may be off together.
    if (on == s_addSideActive)
        return;
    if (on)
        ActivateRemoveSide(false);
    s_addSideActive = on;
    if (m_addButton)
    {
        if (on)
            m_addButton->EnableButton(BUTTON_OFF);
        else
            m_addButton->DisableButton(BUTTON_OFF);
    }
    if (m_addLabel)
        m_addLabel->Disable(!on);
}

void CPlayerSelectShell::ActivateRemoveSide(bool on)
{
    if (on == s_removeSideActive)
        return;
    if (on)
        ActivateAddSide(false);
    s_removeSideActive = on;
    if (m_removeButton)
    {
        if (on)
            m_removeButton->EnableButton(BUTTON_OFF);
        else
            m_removeButton->DisableButton(BUTTON_OFF);
    }
    if (m_removeLabel)
        m_removeLabel->Disable(!on);
}

// Changes on the panel that were not stored are lost here. With m_shown null, StoreGolferDetails
// has nothing to write and answers true.
void CPlayerSelectShell::ClearDetails()
{
    ActivateAddSide(false);
    ActivateRemoveSide(false);
    HideDetailsPanel();
    m_shown = nullptr;
}

void CPlayerSelectShell::ShowDetailsPanel()
{
    // The edit button doubles as the sign that the panel is hidden: if it is enabled, the panel is
    // already showing and nothing needs to be done.
    if (!m_detailsAllowed || !m_editButton || !m_editButton->IsDisabled())
        return;
    for (CPushButtonShell* button : {m_editButton, m_deleteButton, m_recordBookButton})
        button->EnableButton(BUTTON_OFF);
    for (AnimatedText* label : m_detailLabels)
        ShowAnimation(label);
    ShowAnimation(m_nameText);
    ShowAnimation(m_mugShot);
    ShowAnimation(m_handicapText);
    for (CycleTextShell* field : {m_kindField, m_teeField, m_abilityField, m_controlField})
        ActivateControl(field);
    m_panelHeading->Disable(false);
}

void CPlayerSelectShell::HideDetailsPanel()
{
    // Pointers to buttons and fields are tested, and buttons that are already disabled are left
    // alone, so hiding a hidden panel is possible.
    for (CPushButtonShell* button : {m_editButton, m_deleteButton, m_recordBookButton})
        if (button && !button->IsDisabled())
            button->DisableButton(BUTTON_OFF);
    for (AnimatedText* label : m_detailLabels)
        StopAnimation(label);
    StopAnimation(m_nameText);
    StopAnimation(m_mugShot);
    StopAnimation(m_handicapText);
    for (CycleTextShell* field : {m_kindField, m_teeField, m_abilityField, m_controlField})
        if (field)
            HideControl(field);
    if (m_panelHeading)
        m_panelHeading->Disable(true);
}

void CPlayerSelectShell::ShowGolferDetails(PlayerReference* golfer)
{
    // A reference without a golfer changes nothing, so the golfer shown before stays on the panel
    // and in m_shown.
    CPlayer* player = PlayerOf(golfer);
    if (!player)
        return;
    m_shown = golfer;
    PauseAnimations();
    m_nameText->SetText(player->GetName());
    m_kindField->SetCurrent(player->IsLocalHuman() ? KindHuman : KindComputer);
    m_teeField->SetCurrent(player->GetTee());
    m_abilityField->SetCurrent(player->GetAbilityLevel(true));
    // Remembered so that StoreGolferDetails can tell whether the player moved the field, which
    // matters for golfers whose level lies beyond its choices.
    m_shownAbilityPosition = m_abilityField->GetCurrent();
    // Turns the stored method into a field position: 512 gives 0 and 256 gives 1. A method that is
    // not in the table leaves the field where it was.
    for (int i = 0; i < 4; ++i)
        if (player->GetControlMethod() == kControlMethods[i])
            m_controlField->SetCurrent(i);
    CString handicap;
    PrintHandicap(handicap, player->GetHandicap(), false);
    m_handicapText->SetText(handicap);
    ShowMugShot(MugShotPath(player->GetMugShot()));
    ShowDetailsPanel();
    ResumeAnimations();
}

// Answers false only when the choices are refused, and callers must then stay with this golfer.
// With no golfer shown it answers true, so callers can go on.
bool CPlayerSelectShell::StoreGolferDetails()
{
    CPlayer* player = PlayerOf(m_shown);
    if (!player)
        return true;
    // The fourth control method goes only with the first ability level. Control position 3 with
    // ability position 1 is refused, for instance, before anything is written.
    if (m_controlField->GetCurrent() == 3 && m_abilityField->GetCurrent() != 0)
    {
        CErrorCommand().Show(TextDetailsRefused, m_settings->GetTypeOfPlayString(), MB_OK);
        return false;
    }
    // A golfer of another machine is stored there; writing it here would replace the profile of
    // a golfer of this machine that has the same name.
    if (player->IsRemote())
        return true;
    if (player->IsLocalHuman() && m_kindField->GetCurrent() == KindComputer)
        SetGolferKind(true);
    else if (player->IsAIGolfer() && m_kindField->GetCurrent() == KindHuman)
        SetGolferKind(false);
    // Read again because SetGolferKind may have replaced the golfer, and the old pointer is no
    // longer valid then.
    player = PlayerOf(m_shown);
    player->SetTee(m_teeField->GetCurrent());
    // A computer golfer plays a round by its own ability values: a new level brings that level's.
    // The field offers the levels a player may choose; a golfer of a level beyond them (a tour
    // golfer) keeps its level and its values unless the player moves the field, which otherwise
    // still stands where the golfer shown before left it.
    int level = m_abilityField->GetCurrent();
    // The field has four levels, 0 to 3. A golfer of level 4 whose field was not moved keeps 4
    // here, while moving the field to 2 gives 2.
    if (player->GetAbilityLevel(true) >= m_abilityField->GetCount() && level == m_shownAbilityPosition)
        level = player->GetAbilityLevel(true);
    // Compared with the golfer's old level, so this must stand before SetAbilityLevel. With an
    // unchanged level, ability values that were set by hand are kept.
    if (player->IsAIGolfer() && level != player->GetAbilityLevel(true))
        static_cast<AIGolfer*>(player)->GetAIAbility() = AICalcAbility::ForLevel(level);
    player->SetAbilityLevel(level);
    // The mask keeps the index within the four entries of the table.
    player->SetControlMethod(kControlMethods[m_controlField->GetCurrent() & 3]);
    m_shown->SavePlayer();
    return true;
}

// A human and a computer golfer are different classes, so a change of kind needs a new object that
// takes over the old one's data. If none can be made, the old golfer stays.
void CPlayerSelectShell::SetGolferKind(bool computer)
{
    CPlayer* old = PlayerOf(m_shown);
    if (!old || old->IsAIGolfer() == computer)
        return;
    CPlayer* fresh = CreatePlayerOfKind(computer ? PLAYERKIND_AI : PLAYERKIND_HUMAN);
    if (!fresh)
        return;
    // Copying the profile would also copy the old kind, so the new object's own kind is saved
    // first and put back afterwards.
    const uint8_t kind = fresh->m_profile.m_kind;
    fresh->m_profile = old->m_profile;
    fresh->m_profile.m_kind = kind;
    // The counters and the career figures lie outside the profile and have to be copied
    // separately. The refusal mark is carried over as well, so the row keeps its colour.
    fresh->GetStats().Counters() = old->GetStats().Counters();
    fresh->GetStats().Career() = old->GetStats().Career();
    fresh->Flags().SetFlag(RefusedMark, old->Flags().GetFlag(RefusedMark));
    // The reference owns its golfer: it deletes the old one as it takes the new one, so each
    // golfer has one owner and is deleted once.
    m_shown->SetPlayer(fresh);
}

CString CPlayerSelectShell::MugShotPath(const char* fileName)
{
    // A missing name, or one that cannot be a plain file name, gives the default picture, so the
    // stored text cannot lead to another folder.
    if (!fileName || !Files::IsSafeName(fileName, sizeof(PlayerTraits::m_mugShot) - 1))
        return DefaultMugShot();
    // A picture of the old kind's name is found under its new one.
    const std::string found = GolferStore::MugShotPath(fileName);
    // If the store finds nothing, the path in the mug shot folder is answered although the file
    // may not exist; ShowMugShot then falls back to the default picture.
    return CString(found.empty() ? (GolferStore::MugShotFolder() + "/" + fileName).c_str() : found.c_str());
}

// Tries the given file first and the default picture second. If neither exists or the loading
// fails, the method returns without touching the frame or the animation.
void CPlayerSelectShell::ShowMugShot(const char* path)
{
    const char* file = nullptr;
    if (path && _access(path, 0) == 0)
        file = path;
    const CString fallback = DefaultMugShot();
    if (!file && _access(fallback, 0) == 0)
        file = fallback;
    if (!file || !m_mugShotTexture.LoadFromFile(file, 0))
        return;
    // The frame and the animation are made once, at the first picture that loads, and used again
    // for later golfers. Both work on the one texture member, which must live as long as they do.
    if (!m_mugShotFrame)
        m_mugShotFrame = new PassedSurfaceFrame(&m_mugShotTexture, kMugShotPlace, 1.0f);
    else
        m_mugShotFrame->SetSurface(&m_mugShotTexture);
    if (!m_mugShot)
    {
        m_mugShot = new ShowAnimate(m_mugShotFrame, MugShotSortOrder);
        m_mugShot->AutoDelete(false);
    }
    // The surface is the same object as before with new contents, so the animation has to be told
    // that its picture changed.
    m_mugShot->TouchAnim();
}
