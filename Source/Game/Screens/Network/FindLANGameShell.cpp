/*
 * Draws the network game finder and turns its clicks, keys and typed name into joining or creating
 * a game. Activate builds the controls and fills the list; Tick refreshes it and handles the join
 * and create commands. m_rowGames runs parallel to the list's rows, so a selected row is turned
 * back into a game name through it rather than through the displayed text. Joining and creating
 * both end in Announce followed by the base class's OnForward, while going back or finishing runs
 * through Leave.
 */
#include "Game/Screens/Network/FindLANGameShell.h"

#include "Engine/Commands.h"
#include "Engine/Network/NetworkService.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/Lobby/LobbyRecords.h"
#include "Game/Shells/Shell.h"
#include "Game/Shells/TopShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Window.h"

#include <cstring>

namespace
{
const RECT kFinderCanvas = {0, 0, 800, 600};
const RECT kFinderNameRect = {375, 401, 568, 426};
const COLORREF kFinderWhite = RGB(255, 255, 255);
const COLORREF kFinderBlack = RGB(0, 0, 0);
// 0x973300, 0x0000A0 and 0x0069D2 as the platform writes colours (0x00BBGGRR).
const COLORREF kFinderInk = RGB(0x00, 0x33, 0x97);
const COLORREF kFinderSelected = RGB(0xA0, 0x00, 0x00);
// However many games the network layer says it has, one refresh lists at most this many.
const int kFinderMaxRows = 1000;

AnimatedText* FinderMakeText(int id, const RECT& rect, int size, int format, COLORREF colour)
{
    auto* info = new TextInfo(id, rect, size, format, colour);
    info->SetFont(size, "Arial", false, false);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    return text;
}

// A name from a fixed field: up to its first zero byte, never past the field.
std::string FinderFieldText(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

// What a row shows of a name: control characters (a line break would make two rows) as spaces.
std::string FinderRowText(const std::string& name)
{
    std::string row = name;
    // The cast matters where char is signed: byte 0xE9 would read as -23, fall below 32 and turn
    // into a space, while as unsigned it is 233 and stays.
    for (char& c : row)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = ' ';
    return row;
}

// Strips spaces only; tabs stay. For "  My game " first is 2 and last is 8, so substr(2, 7) gives
// "My game". Text of nothing but spaces comes back empty, which the callers treat as no name
// typed.
std::string FinderTrim(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}
} // namespace

const char* const CFindLANGameShell::kPreviousGameValue = "PreviousLANGame";

CFindLANGameShell::CFindLANGameShell(CShell* owner)
    : CFwdBkScreen(owner, TitlePicture, TitleText, kFinderCanvas)
{
}

// The panel and the texts were made with AutoDelete(false), so this screen owns them and frees
// them here. If Activate never ran they are still null, which delete accepts.
CFindLANGameShell::~CFindLANGameShell()
{
    RemoveAllShells();
    delete m_panel;
    delete m_listHeading;
    delete m_createHeading;
    delete m_nameLabel;
    delete m_panelHeading;
}

CHighlightBtnShell* CFindLANGameShell::CreateForwardButton(int)
{
    return CFwdBkScreen::CreateForwardButton(ForwardPicture);
}

void CFindLANGameShell::Activate()
{
    Init(Background);

    m_panel = new ShowAnimate(new SurfaceFrame(PanelPicture, POINT{258, 171}, 1.0f, GetBmpInstance()),
                              LayerSortOrder, 1);
    m_panel->AutoDelete(false);
    AddBackgroundAnimation(m_panel);
    m_panelHeading = FinderMakeText(PanelHeadingText, RECT{294, 174, 586, 206}, 25, 0x24, kFinderBlack);
    AddBackgroundAnimation(m_panelHeading);
    m_listHeading = FinderMakeText(ListHeadingText, RECT{282, 213, 555, 231}, 14, 0x24, kFinderWhite);
    AddBackgroundAnimation(m_listHeading);
    m_createHeading = FinderMakeText(CreateHeadingText, RECT{282, 367, 556, 392}, 16, 0x24, kFinderBlack);
    AddBackgroundAnimation(m_createHeading);
    m_nameLabel = FinderMakeText(NameLabelText, RECT{273, 401, 373, 426}, 16, 0x26, kFinderBlack);
    AddBackgroundAnimation(m_nameLabel);

    auto* fieldInfo = new TextInfo("", kFinderNameRect, 16, 0x24, kFinderBlack);
    fieldInfo->SetFont(16, "Arial", false, false);
    fieldInfo->SetTextColorOff(kFinderBlack, COLOUR_NONE);
    fieldInfo->SetTextColorOn(kFinderInk, COLOUR_NONE);
    fieldInfo->SetMaxLength(MaxNameLength);
    m_nameField = new CEditTextShell(this, fieldInfo, CMD_NAME);
    m_nameField->SetOwner(this);
    AddFocusControl(m_nameField);
    // Only the first 17 of the 18 bytes are read, so a stored value with no zero byte at its end
    // still gives a bounded name.
    char previous[PreviousGameSize] = {};
    if (GetInterfaceValue(kPreviousGameValue, previous, PreviousGameSize))
    {
        std::string name = FinderRowText(FinderFieldText(previous, MaxNameLength));
        m_nameField->SetText(name.c_str());
    }

    auto* listInfo = new ListBoxInfo("", RECT{278, 239, 555, 351}, 14, 0, kFinderWhite);
    listInfo->SetFont(14, "Arial", false, false);
    listInfo->SetTextColorOff(kFinderInk, COLOUR_NONE);
    listInfo->SetTextColorOn(kFinderSelected, COLOUR_NONE);
    m_gameList = new CListBoxShell(this, listInfo, 0, ListTrack, nullptr, 1.0f);
    m_gameList->SetDoubleClickId(CMD_JOIN);
    m_gameList->SetOwner(this);
    AddFocusControl(m_gameList);
    m_gameList->AddString(TextNoGames);

    RefreshGameList();
    // The first row is chosen even when it is the one saying there are no games; m_hasGames is
    // what keeps that row from being joined.
    if (m_gameList->GetRowCount() > 0)
        m_gameList->SetSelection(0);

    // A dark blue button inside the card's right edge, its label in white.
    ButtonInfo info(GetBmpInstance(), CMD_CREATE, POINT{478, 438}, RECT{0, 0, 84, 28}, ButtonPicture,
                    ButtonLitPicture, 0, BUTTON_OFF);
    auto* label = new TextInfo(CMD_CREATE, RECT{0, 0, 84, 28}, 14, 0x05, kFinderWhite);
    label->SetFont(14, "Arial", false, false);
    label->SetTextColorOff(kFinderWhite, COLOUR_NONE);
    label->SetTextColorOn(kFinderWhite, COLOUR_NONE);
    m_createButton = new CPushButtonShell(this, &info, nullptr, label, true, 1.0f);
    m_createButton->SetOwner(this);
    AddFocusControl(m_createButton);

    m_refreshClock.Stamp(0);
    PlayAnimations();
}

std::vector<std::string> CFindLANGameShell::GetRows() const
{
    std::vector<std::string> rows;
    if (!m_gameList)
        return rows;
    const ListBoxInfo* info = m_gameList->GetListInfo();
    for (int row = 0; row < info->GetRowCount(); ++row)
        rows.push_back(info->GetRow(row).GetString());
    return rows;
}

// Turns an out-of-range selection into -1. Row 0 can still be the "no games" row, so code that
// needs a game also checks m_hasGames or the size of m_rowGames.
int CFindLANGameShell::GetSelectedRow() const
{
    if (!m_gameList)
        return -1;
    const int row = m_gameList->GetSelection();
    return row >= 0 && row < m_gameList->GetRowCount() ? row : -1;
}

// Rebuilds the list and m_rowGames together from the network layer. The selection is carried over
// by game name instead of row number, since games may come and go between refreshes; a game that
// has vanished is not selected again.
void CFindLANGameShell::RefreshGameList()
{
    m_network.UpdateGameList();
    if (!m_gameList)
        return;
    // The game selected now (never the row that says there is none).
    std::string remembered;
    // Must be read before the list and m_rowGames are emptied below.
    const int selected = GetSelectedRow();
    if (m_hasGames && selected >= 0 && selected < static_cast<int>(m_rowGames.size()))
        remembered = m_rowGames[selected];

    m_gameList->SetText("");
    m_rowGames.clear();
    for (int index = 0; index < m_network.GetNumberOfGames() && index < kFinderMaxRows; ++index)
    {
        char buffer[NetworkService::kGameNameSize] = {};
        if (!m_network.GetGameName(buffer, index))
            continue;
        const std::string name = FinderFieldText(buffer, sizeof buffer);
        if (name.empty())
            continue;
        // Pushed only for games that also get a row, which keeps the two in step. With games A, an
        // unreadable one and B, B has index 2 in the network layer but row 1 here, which is size 2
        // minus 1.
        m_rowGames.push_back(name);
        // Each place of a game with its host's name and address, the later ones marked.
        NetworkService::GamePlace place;
        const bool placed = m_network.GetGamePlace(name.c_str(), place);
        m_gameList->AddString(
            FinderRowText(LobbyRecords::GamePlaceRow(name, placed ? &place : nullptr)).c_str());
        if (!remembered.empty() && name == remembered)
            m_gameList->SetSelection(static_cast<int>(m_rowGames.size()) - 1);
    }
    // A game whose name cannot be read is left out: the list says "none" when none is left.
    m_hasGames = !m_rowGames.empty();
    if (!m_hasGames)
        m_gameList->AddString(TextNoGames);
}

std::string CFindLANGameShell::TrimmedName()
{
    if (!m_nameField)
        return std::string();
    const std::string name = FinderTrim(m_nameField->GetText().GetString());
    m_nameField->SetText(name.c_str());
    return name;
}

bool CFindLANGameShell::Tick()
{
    if (m_refreshClock.Since(0) > static_cast<DWORD>(RefreshInterval))
    {
        RefreshGameList();
        // Stamped after the refresh, so the time the refresh takes does not count towards the next
        // interval.
        m_refreshClock.Stamp(0);
    }
    switch (GetCommand())
    {
    case CMD_JOIN:
        OnForward();
        break;
    case CMD_CREATE:
    {
        const std::string name = TrimmedName();
        if (!name.empty())
            CreateGame(name);
        else
            CErrorCommand().Show(TextNoName, CaptionNoName, 0);
        break;
    }
    default:
        break;
    }
    return CFwdBkScreen::Tick();
}

// Enter creates a game under the typed name only while no list row is selected; with a row
// selected it just ends editing and trims the field. Either way the key is taken here and not
// passed to the base class.
bool CFindLANGameShell::OnKey(ShellEvent* event)
{
    if (event && event->message == WM_KEYDOWN && event->x == VK_RETURN)
    {
        if (m_nameField && m_nameField->IsEditing())
            m_nameField->SetEditing(false);
        const std::string name = TrimmedName();
        if (!name.empty() && GetSelectedRow() < 0)
            CreateGame(name);
        return true;
    }
    return CFwdBkScreen::OnKey(event);
}

// A press inside the name field clears the list selection, which is what lets Enter in OnKey
// create a game. The right and bottom edges count as outside: x runs from 375 to 567 and y from
// 401 to 425. The event still goes on to the base class.
bool CFindLANGameShell::OnMouse(ShellEvent* event)
{
    if (event && (event->message == WM_LBUTTONDOWN || event->message == WM_LBUTTONDBLCLK) && m_gameList)
    {
        POINT point = event->GetPoint();
        ToLocalPoint(&point);
        if (point.x >= kFinderNameRect.left && point.x < kFinderNameRect.right &&
            point.y >= kFinderNameRect.top && point.y < kFinderNameRect.bottom)
            m_gameList->SetSelection(-1);
    }
    return CFwdBkScreen::OnMouse(event);
}

int CFindLANGameShell::GetHelpIdAtPoint(POINT* point, int)
{
    return CFwdBkScreen::GetHelpIdAtPoint(point, HelpTopic);
}

void CFindLANGameShell::Announce(const std::string& name)
{
    char stored[PreviousGameSize] = {};
    // At most 17 bytes are copied into the zeroed 18, so a zero byte always ends the stored name;
    // a 20-character name keeps its first 17.
    std::memcpy(stored, name.data(), std::min(name.size(), static_cast<size_t>(MaxNameLength)));
    SetInterfaceValue(kPreviousGameValue, stored, PreviousGameSize);
    if (CShell* root = CShell::GetAppShell())
    {
        ShellEvent event = ShellEvent::AppMessage(MSG_NETWORK_GAME_START, intptr_t(0));
        root->OnMessage(&event);
    }
}

bool CFindLANGameShell::CreateGame(const std::string& name)
{
    if (name.empty() || !NetworkCommand().CreateGame(name.c_str(), "", 0))
    {
        CErrorCommand().Show(TextCreateFailed, CaptionFailed, 0);
        return false;
    }
    Announce(name);
    // Called by its class name because this class's own OnForward would try to join the selected
    // row.
    return CFwdBkScreen::OnForward();
}

bool CFindLANGameShell::OnForward()
{
    if (!m_hasGames)
    {
        CErrorCommand().Show(TextNoName, CaptionNoName, 0);
        return false;
    }
    // With no row selected the name stays empty, and the test below reports a failed join without
    // asking the network layer. The name is the one the network layer gave, since the displayed
    // text may have characters replaced.
    const int row = GetSelectedRow();
    const std::string name =
        row >= 0 && row < static_cast<int>(m_rowGames.size()) ? m_rowGames[row] : std::string();
    if (name.empty() || !m_network.JoinGame(name.c_str(), ""))
    {
        CErrorCommand().Show(TextJoinFailed, CaptionFailed, 0);
        return false;
    }
    Announce(name);
    return CFwdBkScreen::OnForward();
}

void CFindLANGameShell::Leave()
{
    if (ITopShell* top = ITopShell::Of(CShell::GetAppShell()))
        top->NotifySession(MSG_LAN_SEARCH_CANCELLED);
    SetResult(0);
    PostCommand(-1);
}

bool CFindLANGameShell::OnBack()
{
    Leave();
    return true;
}

bool CFindLANGameShell::OnDone()
{
    Leave();
    return true;
}
