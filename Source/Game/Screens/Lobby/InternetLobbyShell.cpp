/*
 * Runs a lobby screen whose radio buttons switch between a tournament, a casual and a news
 * channel. A press arrives as a command in Tick, which hands the channel number to SelectChannel;
 * that takes down what the old channel showed, sets up the new one, tells the network service and
 * refills the tree. RefreshTree reads rooms, games and players afresh from m_network on each call
 * and then settles the join button. CreateTabs has to run before a channel is selected, since it
 * makes the tabs and radio buttons and resets the current channel.
 */
#include "Game/Screens/Lobby/InternetLobbyShell.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/ExpandListBoxShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Game/Screens/Lobby/LobbyChannels.h"
#include "Game/Screens/Lobby/LobbyRecords.h"
#include "Game/Screens/Lobby/LobbyTabs.h"
#include "Game/Screens/Lobby/LobbyTreeBuilder.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Utils/Debug.h"

InternetLobbyShell::InternetLobbyShell() = default;

void InternetLobbyShell::Activate()
{
    CLobbyShell::Activate();
    m_title = LobbyChannels::MakeTitle(this, TitleText);
    // Only the two playing channels are reopened: 0 stays 0 and any other value becomes 1, so a
    // service left on 2 (news) comes back on casual.
    const int channel = m_network.GetChannel() == 0 ? 0 : 1;
    if (m_radioButtons[channel])
        m_radioButtons[channel]->SetButtonState(BUTTON_ON);
    SelectChannel(channel);
}

int InternetLobbyShell::Deactivate()
{
    // The tabs and buttons this class put into the shell go first, while the base class still has
    // the shell open.
    LobbyChannels::DropTabs(this, m_tabs, m_currentTab);
    DeleteCommandButtons();
    return CLobbyShell::Deactivate();
}

bool InternetLobbyShell::Tick()
{
    // A command for the channel already shown is harmless, because SelectChannel returns at once
    // for it.
    switch (GetCommand())
    {
    case ChannelTournament:
        SelectChannel(0);
        break;
    case ChannelCasual:
        SelectChannel(1);
        break;
    case ChannelNews:
        SelectChannel(2);
        break;
    default:
        break;
    }
    return CLobbyShell::Tick();
}

void InternetLobbyShell::CreateTabs()
{
    m_tabs[0] = new TournTab(this);
    m_tabs[1] = new CasualTab(this);
    m_tabs[2] = new NewsHelpTab(this);
    for (TabShell* tab : m_tabs)
        AddShell(tab);
    // No channel is current yet: with -1 the first SelectChannel passes its test for an unchanged
    // channel, whichever of the three it asks for.
    m_currentChannel = -1;
    m_channelPicture = LobbyChannels::MakeChannelPicture(this, FirstChannelPicture, 2);
    LobbyChannels::MakeRadioButtons(this, m_radioButtons, 3, ChannelTournament, &m_radioCell);
}

void InternetLobbyShell::CreateCommandButtons()
{
    MakeCommandButtons();
}

void InternetLobbyShell::SelectChannel(int channel)
{
    if (channel < 0 || channel > 2 || channel == m_currentChannel)
        return;
    ClearForChannelChange();

    // Here m_currentChannel still names the channel being left, so this must come before
    // MakeChannelCurrent. Headings 2853 and 2856 serve both playing channels; 2854 belongs to
    // tournament and 2858 to casual. Leaving news brings back the controls that entering it hid,
    // and after CreateTabs (-1) there is nothing to undo.
    switch (m_currentChannel)
    {
    case 0:
        for (int id : {2853, 2854, 2856})
            ShowHeading(id, false);
        break;
    case 1:
        for (int id : {2853, 2858, 2856})
            ShowHeading(id, false);
        break;
    case 2:
        ShowControls();
        break;
    default:
        break;
    }

    MakeChannelCurrent(channel, FirstChannelPicture, 2);
    if (channel < 2)
    {
        for (int id : {2853, channel == 0 ? 2854 : 2858, 2856})
            ShowHeading(id, true);
        // Must follow the switch above: coming from news, ShowControls has just disabled buttons,
        // and these lines open again what the lobby state allows.
        if (m_lobbyState == LOBBY_STATE_ROOMS)
            EnableButton(LOBBY_BTN_CREATE_ROOM, true);
        // In a room the game can be made, in a game it can be left.
        if (m_lobbyState == LOBBY_STATE_ROOM || m_lobbyState == LOBBY_STATE_GAME)
            EnableButton(LOBBY_BTN_CREATE_GAME, true);
        m_network.SetChannel(channel);
    }
    else
    {
        HideControls();
        m_network.SetChannel(2);
    }
    OpenChannelPage();
    PostCommand(CMD_TREE);
    // The channel's rooms come back at once.
    if (channel < 2)
        RefreshTree();
}

void InternetLobbyShell::ShowControls()
{
    CLobbyShell::ShowControls();
    for (int i = 0; i < ButtonCount; ++i)
        ShowButton(LOBBY_BTN_INVITE + i);
    // The buttons appear disabled; SelectChannel, RefreshTree and the lobby state open them again
    // as they become usable.
    for (int id = LOBBY_BTN_INVITE; id < LOBBY_BTN_INVITE + ChannelButtons; ++id)
        EnableButton(id, false);
    EnableButton(LOBBY_BTN_START_GAME, false);
    // The "0" over the count column never changes, so it would read as a wrong count: it stays
    // off screen, and each row shows its own count.
    for (int id : {2851, 2852, 2857})
        ShowHeading(id, true);
}

void InternetLobbyShell::HideControls()
{
    CLobbyShell::HideControls();
    for (int i = 0; i < ButtonCount; ++i)
        HideButton(LOBBY_BTN_INVITE + i);
    // Id 0 is the heading that ShowControls leaves out; it is hidden here along with the three
    // that ShowControls puts up.
    for (int id : {2851, 2852, 2857, 0})
        ShowHeading(id, false);
}

void InternetLobbyShell::ResetChatTargets()
{
    m_chatTargetName.clear();
    // Back to the two general targets, room and game, which carry no player name; names picked
    // earlier are dropped with the old rows.
    SetChatTargetRows({ChatTarget{CHAT_TO_ROOM, std::string()}, ChatTarget{CHAT_TO_GAME, std::string()}});
    UpdateChatRecipients();
}

void InternetLobbyShell::SetChatTarget(const CString& name)
{
    CLobbyShell::SetChatTarget(name);
}

void InternetLobbyShell::RefreshTree()
{
    if (!m_tree || m_currentChannel == 2)
        return;
    LobbyTreeBuilder builder(m_tree);
    std::string currentRoom;
    m_network.GetCurrentRoomName(currentRoom);
    char roomName[RoomNameSize];
    char gameName[GameNameSize];
    char playerName[PlayerNameSize];
    const int rooms = m_network.GetNumberOfRooms();
    std::string roomList;
    for (int i = 0; i < rooms; ++i)
    {
        if (!m_network.GetRoomName(roomName, i))
            continue;
        // The trace text grows along with the tree. With rooms Alpha and Beta, the player in Beta,
        // and one game Cup with Ann and Bob, it reads "Alpha, Beta (Cup: Ann Bob)".
        roomList += (roomList.empty() ? "" : ", ") + LobbyRecords::OneLine(roomName);
        CExpandListBoxShell::Node* room = builder.Add(nullptr, ROW_ROOM, roomName);
        // The games are asked for without naming a room, so they are listed only under the
        // player's current room; other rooms stay bare rows, as does every room while the player
        // is in none.
        if (!room || currentRoom.empty() || currentRoom != roomName)
            continue;
        const int games = m_network.GetNumberOfGames();
        for (int j = 0; j < games; ++j)
        {
            if (!m_network.GetGameName(gameName, j))
                continue;
            // The last argument is true as long as the game has not started.
            CExpandListBoxShell::Node* game =
                builder.Add(room, ROW_GAME, gameName, !m_network.IsGameInProgress(gameName));
            if (!game)
                continue;
            roomList += std::string(j == 0 ? " (" : "; ") + LobbyRecords::OneLine(gameName) + ":";
            const int players = m_network.GetNumberOfPlayersInGame(gameName);
            for (int k = 0; k < players; ++k)
                if (m_network.GetPlayerNameInGame(playerName, gameName, k))
                {
                    builder.Add(game, ROW_PLAYER, playerName);
                    roomList += " " + LobbyRecords::OneLine(playerName);
                }
        }
        if (games > 0)
            roomList += ")";
        // The player's own room shows its games.
        LobbyTreeBuilder::Open(room);
    }
    builder.Finish();
    if (roomList != m_tracedRooms)
    {
        m_tracedRooms = roomList;
        DbgDebugMsg(1, "Lobby: rooms: %s\n", roomList.c_str());
    }
    // Done after the rebuild, so the button follows the selection as the tree now has it; a
    // selected room or player row keeps it disabled.
    const bool can = CanJoinSelectedGame();
    EnableButton(LOBBY_BTN_JOIN_GAME, can && SelectedRowKind() == ROW_GAME);
}

void InternetLobbyShell::ShowGameState()
{
    CLobbyShell::ShowGameState();
    CPushButtonShell* invite = GetButton(LOBBY_BTN_INVITE);
    // The button is added only when it is not already on screen, which avoids adding it twice, and
    // not in the news channel, where HideControls took it away.
    if (invite && !IsButtonOnScreen(LOBBY_BTN_INVITE) && m_currentChannel != 2)
        AddFocusControl(invite);
}
