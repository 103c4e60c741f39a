/*
 * Runs a lobby screen without rooms, with one channel for games and one for news. Tick turns radio
 * button commands into SelectChannel calls, which show or hide the controls, set the service's
 * channel and refill the tree. The tree has games at its top level and their players beneath, read
 * anew from m_network on each RefreshTree. The button and heading lists at the top drive both
 * ShowControls and HideControls.
 */
#include "Game/Screens/Lobby/LANLobbyShell.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/ExpandListBoxShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/Lobby/LobbyChannels.h"
#include "Game/Screens/Lobby/LobbyRecords.h"
#include "Game/Screens/Lobby/LobbyTabs.h"
#include "Game/Screens/Lobby/LobbyTreeBuilder.h"
#include "Platform/Animator/Widgets.h"

namespace
{
// Showing and hiding both walk this list, so a button added here is handled in both directions.
const int kLanLobbyButtons[] = {CLobbyShell::LOBBY_BTN_JOIN_GAME, CLobbyShell::LOBBY_BTN_CREATE_GAME,
                                CLobbyShell::LOBBY_BTN_LEAVE, CLobbyShell::LOBBY_BTN_START_GAME};
// "Players", "Rooms and games" and the chat's "To".
const int kLanLobbyHeadings[] = {2852, 2856, 2857};
} // namespace

LANLobbyShell::LANLobbyShell() = default;

void LANLobbyShell::Activate()
{
    CLobbyShell::Activate();
    m_title = LobbyChannels::MakeTitle(this, TitleText);
    if (m_radioButtons[0])
        m_radioButtons[0]->SetButtonState(BUTTON_ON);
    SelectChannel(0);
}

int LANLobbyShell::Deactivate()
{
    // Tabs and command buttons are dropped before the base class closes the shell they were added
    // to.
    LobbyChannels::DropTabs(this, m_tabs, m_currentTab);
    DeleteCommandButtons();
    return CLobbyShell::Deactivate();
}

bool LANLobbyShell::Tick()
{
    switch (GetCommand())
    {
    case ChannelGames:
        SelectChannel(0);
        break;
    case ChannelNews:
        SelectChannel(1);
        break;
    default:
        break;
    }
    return CLobbyShell::Tick();
}

void LANLobbyShell::CreateTabs()
{
    m_tabs[0] = new CasualTab(this);
    m_tabs[1] = new NewsHelpTab(this);
    AddShell(m_tabs[0]);
    AddShell(m_tabs[1]);
    m_currentChannel = 0;
    m_currentTab = m_tabs[0];
    m_channelPicture = LobbyChannels::MakeChannelPicture(this, FirstChannelPicture, 1);
    m_currentTab->Open();
    // The button ids count up from ChannelGames, and Tick translates them back into channel
    // numbers.
    LobbyChannels::MakeRadioButtons(this, m_radioButtons, 2, ChannelGames, &m_radioCell);
}

void LANLobbyShell::CreateCommandButtons()
{
    MakeCommandButtons();
}

void LANLobbyShell::SelectChannel(int channel)
{
    // Two channels exist here, 0 and 1; any other number, or the one already shown, changes
    // nothing.
    if (channel < 0 || channel > 1 || channel == m_currentChannel)
        return;
    ClearForChannelChange();
    MakeChannelCurrent(channel, FirstChannelPicture, 1);
    if (channel == 0)
    {
        // Has to come before the EnableButton calls below, because ShowControls disables the start
        // button and would undo them.
        ShowControls();
        // Without rooms a game is made from the lobby itself, and left from it: the button is
        // open in every state.
        EnableButton(LOBBY_BTN_CREATE_GAME, true);
        // Only the host may start a game, so a player who joined someone else's sees the button
        // disabled.
        if (m_lobbyState == LOBBY_STATE_GAME)
            EnableButton(LOBBY_BTN_START_GAME, m_network.GetClientId(-1) == m_network.GetHostId());
        // The service numbers channels differently from this screen: games are 0 here but 1 there,
        // and news is 1 here but 2 there.
        m_network.SetChannel(1);
    }
    else
    {
        HideControls();
        m_network.SetChannel(2);
    }
    OpenChannelPage();
    if (channel == 0)
        RefreshTree();
}

void LANLobbyShell::ShowControls()
{
    CLobbyShell::ShowControls();
    for (int id : kLanLobbyButtons)
        ShowButton(id);
    // Joining waits for RefreshTree to find a joinable game selected, and starting waits for
    // SelectChannel to find this machine hosting a game.
    EnableButton(LOBBY_BTN_JOIN_GAME, false);
    EnableButton(LOBBY_BTN_START_GAME, false);
    // The boxes' headings: the players, the games, and whom a chat line goes to.
    for (int id : kLanLobbyHeadings)
        ShowHeading(id, true);
}

void LANLobbyShell::HideControls()
{
    CLobbyShell::HideControls();
    for (int id : kLanLobbyButtons)
        HideButton(id);
    for (int id : kLanLobbyHeadings)
        ShowHeading(id, false);
}

void LANLobbyShell::RefreshTree()
{
    // The news channel has no tree to fill, and the tree itself may not exist.
    if (!m_tree || m_currentChannel != 0)
        return;
    LobbyTreeBuilder builder(m_tree);
    char gameName[GameNameSize];
    char playerName[PlayerNameSize];
    const int games = m_network.GetNumberOfGames();
    for (int i = 0; i < games; ++i)
    {
        if (!m_network.GetGameName(gameName, i))
            continue;
        // The games in the order the service heard of them, each with its place: the host's name
        // and address tell two places announcing one game apart, and the later is marked.
        NetworkService::GamePlace place;
        // When the service knows no place for the game, the row is built from a null pointer, so
        // the unfilled place is not read.
        const bool placed = m_network.GetGamePlace(gameName, place);
        CExpandListBoxShell::Node* game = builder.AddInOrder(
            nullptr, ROW_GAME, gameName, LobbyRecords::GamePlaceRow(gameName, placed ? &place : nullptr),
            !m_network.IsGameInProgress(gameName));
        // Without a row for the game its players have no parent to hang under, so they are skipped
        // with it.
        if (!game)
            continue;
        const int players = m_network.GetNumberOfPlayersInGame(gameName);
        for (int k = 0; k < players; ++k)
            if (m_network.GetPlayerNameInGame(playerName, gameName, k))
                builder.Add(game, ROW_PLAYER, playerName);
    }
    builder.Finish();
    // Judged once the rows are rebuilt: the selection must be a game row, not a player, and the
    // game must be open to joining.
    const bool can = CanJoinSelectedGame();
    EnableButton(LOBBY_BTN_JOIN_GAME, can && SelectedRowKind() == ROW_GAME);
}
