/*
 * Gives the lobby's three pages one shared full-screen area and runs the list on the news and help
 * page. The list is filled once at construction, put on the screen by Open, hidden by Close and
 * given up in Deactivate.
 */
#include "Game/Screens/Lobby/LobbyTabs.h"

#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Language/Language.h"

namespace
{
const RECT kLobbyPage = {0, 0, 800, 600};
} // namespace

TournTab::TournTab(CAnimatedDisplayShell* screen) : TabShell(screen, kLobbyPage) {}

CasualTab::CasualTab(CAnimatedDisplayShell* screen) : TabShell(screen, kLobbyPage) {}

NewsHelpTab::NewsHelpTab(CAnimatedDisplayShell* screen) : TabShell(screen, kLobbyPage)
{
    auto* info = new ListBoxInfo("", RECT{64, 123, 722, 550}, 14, 0, RGB(0, 0, 0));
    info->SetFont(14, "Arial", false, false);
    info->SetLineOffset(18);
    m_list = new CListBoxShell(screen, info, ListCommand, ListArt, nullptr, 1.0f);
    // The page tells how the lobby is used.
    for (int i = 0; i < LineCount; ++i)
    {
        CString line;
        GetString(FirstLine + i, line);
        // A text that comes back empty adds no row, so the list can hold fewer than LineCount
        // rows.
        if (!line.IsEmpty())
            m_list->AddString(line.GetString());
    }
}

NewsHelpTab::~NewsHelpTab()
{
    // A list that never went on the screen is the page's to delete.
    if (m_list && !m_list->GetParent())
        delete m_list;
}

bool NewsHelpTab::Open()
{
    if (!TabShell::Open())
        return false;
    AddControl(m_list);
    return true;
}

bool NewsHelpTab::Close()
{
    if (!TabShell::Close())
        return false;
    HideControl(m_list);
    return true;
}

int NewsHelpTab::Deactivate()
{
    Close();
    // Only a list that Open has put on this screen is removed here. Clearing the pointer
    // afterwards keeps the destructor from touching it again.
    if (m_list && m_screen && m_list->GetParent() == m_screen)
    {
        m_screen->RemoveControl(m_list, true);
        m_list = nullptr;
    }
    return CGolfShell::Deactivate();
}
