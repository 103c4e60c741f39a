/*
 * Runs the lobby's player search: a one-line dialog sends the name, and a results screen lists the
 * answers as they arrive. Answers come as shell messages; OnMessage hands the record to the
 * virtual OnSearchResult, which adds a row to m_rows and refills the list from it. BuddiesShell
 * uses the same screen for the stored contacts, sending one search per contact and keeping only
 * answers that belong to one. Rows in m_rows and in the list share the same order, so a selected
 * index can be turned back into a contact.
 */
#include "Game/Screens/LobbyDialogs/SearchShells.h"

#include "EngineTypes/NetworkPacket.h"
#include "Engine/Commands.h"
#include "Engine/NetworkCommand.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/LobbyDialogs/LobbyDialogParts.h"
#include "Game/Shells/GolfShell.h"
#include "Game/Shells/ShellMessages.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/DXTypes.h"
#include "Platform/Language/Language.h"

#include <algorithm>

namespace
{
const RECT kSearchScreen{0, 0, 800, 600};
const char* const kSearchNotAvailable = "Not available in this version.";

// A text of the program's table.
std::string SearchDialogText(int id)
{
    CString text;
    GetString(id, text);
    return text.GetString();
}

// Whether a shell message is the lobby service's search result (its id as the message's id, or
// as an application message's).
bool IsSearchResultMessage(const ShellEvent* event)
{
    return (event->message == 0 && event->param == MSG_SEARCH_RESULT) || event->message == MSG_SEARCH_RESULT;
}
} // namespace

// ----- CSearchShell -----

CSearchShell::CSearchShell(CShell* owner) : LobbyLineDialog(owner, kSearchScreen) {}

CSearchShell::~CSearchShell() = default;

void CSearchShell::Activate()
{
    MakeCard(NameLabel, NameField, false);
}

bool CSearchShell::Tick()
{
    switch (GetCommand())
    {
    case CMD_OK:
        SearchUser();
        break;
    case CMD_CANCEL:
        OnDone();
        break;
    default:
        break;
    }
    return CDialogScreen::Tick();
}

// Sends the request, opens the results screen and then ends this dialog. The answer is not awaited
// here; it reaches the results screen as a message. Without a field the name sent is empty.
void CSearchShell::SearchUser()
{
    const CString name = m_field ? m_field->GetText() : CString();
    NetworkCommand().SearchUser(name.GetString());
    OpenResults();
    OnForward();
}

void CSearchShell::OpenResults()
{
    // The results screen is added to the lobby and not to this dialog, which is about to end. With
    // an owner that is not a CGolfShell no screen opens.
    if (auto* lobby = dynamic_cast<CGolfShell*>(m_owner))
        lobby->AddShell(new SearchResultsShell(lobby));
}

// ----- SearchResultsShell -----

SearchResultsShell::SearchResultsShell(CShell* owner) : CDialogScreen(owner, kSearchScreen) {}

SearchResultsShell::~SearchResultsShell()
{
    // MakePicture and MakeLabel turn automatic deletion off, so these two are deleted here.
    delete m_picture;
    delete m_heading;
}

void SearchResultsShell::Activate()
{
    InitScreen(Background, true);
    CreateCommonParts(FirstResultsHeading);
    AddButton(CMD_NOT_AVAILABLE, RECT{430, 366, 554, 389}, WideButtonArt, WideButtonLitArt);
    AddButton(CMD_CLOSE, RECT{564, 366, 642, 389}, ButtonArt, ButtonLitArt);
    PlayAnimations();
}

void SearchResultsShell::CreateCommonParts(int firstHeading)
{
    m_picture = LobbyDialogParts::MakePicture(this, Picture, POINT{125, 150});
    const std::string heading = SearchDialogText(firstHeading) + "\t" + SearchDialogText(2882) + "\t" +
                                SearchDialogText(2883) + "\t" + SearchDialogText(2884);
    m_heading = LobbyDialogParts::MakeLabel(this, 0, heading.c_str(), RECT{153, 162, 640, 180}, 14, 32);
    // Three stops divide the four headings. The list below has the same stops and the same left
    // edge, 153, so a change to one must be made to the other to keep the columns aligned.
    for (int i = 0; i < 3; ++i)
        m_heading->GetTextInfo()->AddTabStop(100);

    // These repeat the ink and selected colours that are private to LobbyDialogParts.cpp, so the
    // two places have to be changed together.
    const COLORREF ink = RGB(0, 51, 151);
    auto* info = new ListBoxInfo("", RECT{153, 188, 640, 351}, 12, 0, ink);
    info->SetTextColorOff(ink, COLOUR_NONE);
    info->SetTextColorOn(RGB(160, 0, 0), COLOUR_NONE);
    for (int i = 0; i < 3; ++i)
        info->AddTabStop(100);
    m_list = new CListBoxShell(this, info, CMD_LIST, ScrollArt, nullptr, 1.0f);
    m_list->SetSortOrder(LobbyDialogParts::PartsSortOrder);
    ActivateControl(m_list);
    AddFocusControl(m_list);
}

CPushButtonShell* SearchResultsShell::AddButton(int label, const RECT& rect, int normalArt, int litArt)
{
    // The label's text number is also the button's command, which is how GetButton finds it and
    // Tick recognises it.
    CPushButtonShell* button =
        LobbyDialogParts::MakeButton(this, label, label, rect, 12, 37, normalArt, litArt);
    AddFocusControl(button);
    m_buttons.push_back(button);
    return button;
}

CPushButtonShell* SearchResultsShell::GetButton(int command) const
{
    for (CPushButtonShell* button : m_buttons)
        if (button->GetId() == command)
            return button;
    return nullptr;
}

bool SearchResultsShell::Tick()
{
    switch (GetCommand())
    {
    case CMD_NOT_AVAILABLE:
        ShowNotAvailable();
        break;
    case CMD_CLOSE:
        OnForward();
        break;
    default:
        break;
    }
    return CDialogScreen::Tick();
}

bool SearchResultsShell::OnMessage(ShellEvent* event)
{
    if (IsSearchResultMessage(event))
    {
        const auto* record = event->GetData<PacketCore>();
        // This is a virtual call, so in a BuddiesShell the record goes through its contact filter
        // first.
        if (record)
            OnSearchResult(record->GetData(), record->GetDataSize());
        // The message counts as handled even when its record is missing or was refused.
        return true;
    }
    return CDialogScreen::OnMessage(event);
}

bool SearchResultsShell::OnSearchResult(const uint8_t* record, size_t size)
{
    LobbyDialogParts::SearchResult result;
    if (!LobbyDialogParts::ReadSearchResult(record, size, &result))
        return false;
    m_rows.push_back(LobbyDialogParts::SearchResultRow(result));
    RefillList();
    return true;
}

void SearchResultsShell::RefillList()
{
    if (!m_list)
        return;
    // Empties the list first, since the loop adds every row again and would otherwise double those
    // already shown.
    m_list->SetText("");
    for (const std::string& row : m_rows)
        m_list->AddString(row.c_str());
}

void SearchResultsShell::ShowNotAvailable()
{
    CErrorCommand().Show(kSearchNotAvailable, "", 0);
}

bool SearchResultsShell::OnKey(ShellEvent* event)
{
    // The base class's answer is dropped and the key reported as taken, so it does not pass on to
    // the lobby underneath.
    CDialogScreen::OnKey(event);
    return true;
}

bool SearchResultsShell::OnMouse(ShellEvent* event)
{
    CDialogScreen::OnMouse(event);
    return true;
}

UINT SearchResultsShell::GetLayer()
{
    return LobbyDialogParts::DialogLayer;
}

// ----- BuddiesShell -----

BuddiesShell::BuddiesShell(CShell* owner) : SearchResultsShell(owner) {}

void BuddiesShell::Activate()
{
    InitScreen(Background, true);
    CreateCommonParts(ContactsHeading);
    AddButton(CMD_ADD_NOT_AVAILABLE, RECT{296, 366, 420, 389}, WideButtonArt, WideButtonLitArt);
    AddButton(CMD_REMOVE, RECT{430, 366, 554, 389}, WideButtonArt, WideButtonLitArt);
    AddButton(CMD_CLOSE, RECT{564, 366, 642, 389}, ButtonArt, ButtonLitArt);
    PlayAnimations();
    // Comes last because it refills the list, which CreateCommonParts has to have made.
    LoadContacts();
}

bool BuddiesShell::Tick()
{
    switch (GetCommand())
    {
    case CMD_ADD_NOT_AVAILABLE:
        ShowNotAvailable();
        break;
    case CMD_REMOVE:
        RemoveContact();
        break;
    default:
        break;
    }
    // Close is not handled above; the base class's Tick does it.
    return SearchResultsShell::Tick();
}

void BuddiesShell::LoadContacts()
{
    // The screen starts empty and fills as answers come in, so a contact whose search brings no
    // answer has no row. The names are reloaded before the searches go out, because OnSearchResult
    // matches answers against m_contactNames.
    m_rows.clear();
    RefillList();
    m_contactNames = LobbyDialogParts::LoadContacts();
    NetworkCommand network;
    for (const std::string& name : m_contactNames)
        network.SearchUser(name.c_str());
}

bool BuddiesShell::OnSearchResult(const uint8_t* record, size_t size)
{
    LobbyDialogParts::SearchResult result;
    if (!LobbyDialogParts::ReadSearchResult(record, size, &result))
        return false;
    const std::string contact = ContactOfRow(LobbyDialogParts::SearchResultRow(result), m_contactNames);
    if (contact.empty())
        return false;
    // One row per contact, and the first answer stays. Repeated answers, such as those to searches
    // sent before a reload, are dropped here.
    for (const std::string& row : GetRows())
        if (ContactOfRow(row, m_contactNames) == contact)
            return false;
    return SearchResultsShell::OnSearchResult(record, size);
}

// Finds the contact a row stands for, or gives an empty text when there is none or the choice is
// unclear. An exact match wins, even if a longer contact starts the same way. Otherwise a name of
// 15 characters or more is tried as a beginning: "ABCDEFGHIJKLMNO" stands for the contact
// "ABCDEFGHIJKLMNOPQR", but if "ABCDEFGHIJKLMNOXYZ" is stored too, neither is chosen.
std::string BuddiesShell::ContactOfRow(const std::string& row, const std::vector<std::string>& contacts)
{
    // The name is the first column; a row without a tab is taken whole.
    const std::string name = row.substr(0, row.find('\t'));
    if (name.empty())
        return std::string();
    if (std::find(contacts.begin(), contacts.end(), name) != contacts.end())
        return name;
    // The service's record holds at most a slot's worth of a name: a full slot may be the start
    // of a longer contact's name, and stands for it when no other contact starts the same way.
    if (name.size() < LobbyDialogParts::kSearchNameSize - 1)
        return std::string();
    std::string match;
    for (const std::string& contact : contacts)
    {
        if (contact.compare(0, name.size(), name) != 0)
            continue;
        // A second contact with this beginning makes the row ambiguous, and guessing could remove
        // the wrong one.
        if (!match.empty())
            return std::string();
        match = contact;
    }
    return match;
}

bool BuddiesShell::RemoveContact()
{
    const int selected = m_list ? m_list->GetSelection() : -1;
    // Without a selection the index is -1, and nothing is removed or reloaded.
    if (selected < 0 || selected >= static_cast<int>(m_rows.size()))
        return false;
    // The row may show a shortened name, so the full contact name is looked up before the store is
    // changed.
    const std::string contact = ContactOfRow(m_rows[static_cast<size_t>(selected)], m_contactNames);
    const bool removed = !contact.empty() && LobbyDialogParts::RemoveContact(contact);
    // Reloads whether or not the removal worked, so the screen shows what is really stored; this
    // searches for every remaining contact again.
    LoadContacts();
    return removed;
}
