// The lobby screen through its seams: the state it opens in, its buttons and what they reach, the
// service's events, joining, leaving, inviting and starting, and the closing of the lobby while a
// box of its own is open.

#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/TabShell.h"
#include "Game/Lobby/LobbyFixture.h"
#include "Game/Screens/LobbyDialogs/CreateRoomShell.h"
#include "Game/Screens/LobbyDialogs/SearchShells.h"
#include "Platform/DXWrap/Display.h"

namespace
{
using Internet = SeamLobby<InternetLobbyShell>;
using Lan = SeamLobby<LANLobbyShell>;

// Fixture of the lobby screen tests. OneRoomTwoGames fills the service double and not the lobby,
// so a test calls it, and makes its own changes, before Open; later changes are usually announced
// by an event or a refresh command. The tests mostly post a command and call Step, which ticks the
// tree and goes on while the lobby's queue holds commands, and then compare the calls the service
// recorded.
class LobbyScreenTest : public LobbyTest
{
protected:
    // A room with two games; the player is in the room.
    void OneRoomTwoGames()
    {
        // Back Nine has a password, so choosing it in the tree asks for one. Bob and Cy each play
        // in one of the games; of the others Di alone is free to be invited, and a later test
        // relies on Di being at index 3.
        m_net->rooms = {{"Clubhouse", 3, ""}, {"Back Nine", 0, "pw"}};
        m_net->currentRoom = "Clubhouse";
        m_net->games = {{"Evening Round", 7, false, 0, {"Bob"}, ""}, {"Early Birds", 8, true, 0, {"Cy"}, ""}};
        m_net->players = {{"Me", 1, "", false},
                          {"Bob", 7, "Evening Round", false},
                          {"Cy", 8, "Early Birds", false},
                          {"Di", 9, "", false}};
    }
};
} // namespace

TEST_F(LobbyScreenTest, TheProgramsFactoryMakesTheLobbyOfTheSessionsKind)
{
    IScreenFactory* factory = GetProgramScreenFactory();
    CShell* internet = factory->CreateLobbyShell(SessionShell::KIND_INTERNET);
    CShell* lan = factory->CreateLobbyShell(SessionShell::KIND_LAN);
    EXPECT_NE(dynamic_cast<InternetLobbyShell*>(internet), nullptr);
    EXPECT_NE(dynamic_cast<LANLobbyShell*>(lan), nullptr);
    EXPECT_EQ(factory->CreateLobbyShell(SessionShell::KIND_LOCAL), nullptr);
    // Neither shell was attached to a tree that would own it, so the test deletes both.
    delete internet;
    delete lan;
}

// Rounds are to be played at 1024 x 768. The login's start of the network game leaves the display
// in the front end's mode, which the lobby (laid out for it like every menu screen) covers whole;
// the round goes to the chosen mode when its level starts.
TEST_F(LobbyScreenTest, AfterTheLoginTheLobbyCoversTheWholeDisplayAndTheRoundGetsTheChosenMode)
{
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    // The mode for the round is chosen first, and the lobby must still come up in the front end's
    // mode: the width of 1024 is expected below only after RestoreSelectedMode.
    render->SetVideoMode(SCREENMODE_1024X768);
    render->SetBitDepth(BITDEPTH_32);
    render->SetSoftware(false);
    for (NetworkService::Kind kind : {NetworkService::KIND_INTERNET, NetworkService::KIND_LAN})
    {
        SCOPED_TRACE(kind);
        // Each pass has a display of its own, installed through SetDisplay in place of the
        // fixture's. It dies with the pass, so the session that ran on it is ended and the
        // fixture's display put back before the closing brace.
        CDisplay display;
        SetDisplay(&display);
        display.SetMode(CDisplay::FrontEndMode, 0, 0);
        CSystemCommand().GetGameSettings()->GameType(kind == NetworkService::KIND_LAN ? PLAYGOLF_LAN
                                                                                      : PLAYGOLF_INTERNET);
        m_top->PostCommand(APP_START_GAME_2);
        Step();
        ASSERT_NE(m_top->GetSession(), nullptr);
        // The lobby opens under the session the start made.
        m_net->m_kind = kind;
        // The two lobbies are different types, so both sides of the choice are cast to their
        // common base.
        CLobbyShell* lobby = kind == NetworkService::KIND_LAN ? static_cast<CLobbyShell*>(new Lan())
                                                              : static_cast<CLobbyShell*>(new Internet());
        // Added to the session the start made, without Open: m_lobby stays null, so Step does its
        // one tick and does not wait for this lobby's queue.
        m_top->GetSession()->AddShell(lobby);
        Step();
        RECT full{};
        display.FullScreenRect(&full);
        const RECT* shown = lobby->GetRect();
        EXPECT_EQ(std::vector<LONG>({shown->left, shown->top, shown->right, shown->bottom}),
                  std::vector<LONG>({full.left, full.top, full.right, full.bottom}));
        EXPECT_FALSE(display.IsFullScreen());
        // What StartLevel does as the round's level starts.
        ASSERT_TRUE(display.RestoreSelectedMode(nullptr));
        EXPECT_EQ(display.GetWidth(), 1024);
        EXPECT_EQ(display.GetBitDepth(), 1);
        m_top->EndSession();
        SetDisplay(&m_display);
    }
}

TEST_F(LobbyScreenTest, TheLobbyOpensInTheStateTheServiceGives)
{
    struct Case
    {
        const char* room;
        const char* game;
        int state;
    };
    // The game "Mine" is in the service's list in each of the three cases, so the state follows
    // from currentRoom and currentGame and not from what is listed.
    for (const Case& c :
         {Case{"", "", CLobbyShell::LOBBY_STATE_ROOMS}, Case{"Clubhouse", "", CLobbyShell::LOBBY_STATE_ROOM},
          Case{"Clubhouse", "Mine", CLobbyShell::LOBBY_STATE_GAME}})
    {
        m_net->currentRoom = c.room;
        m_net->currentGame = c.game;
        m_net->games = {{"Mine", 1, false, 0, {"Me"}, ""}};
        // Id 1 is the player's own, which makes him the host; -1 matches no player. An empty name
        // means no game.
        m_net->hostId = *c.game ? 1 : -1;
        CLobbyShell* lobby = Open<Internet>();
        EXPECT_EQ(lobby->GetLobbyState(), c.state) << c.room << "/" << c.game;
        EXPECT_EQ(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_START_GAME), *c.game != 0)
            << "only the host in his game can start it";
        m_session->RemoveShell(lobby);
    }
}

TEST_F(LobbyScreenTest, EachButtonReachesItsDialogOrStep)
{
    OneRoomTwoGames();
    auto* lobby = Open<Internet>();
    ASSERT_EQ(lobby->GetCurrentChannel(), 1);
    ASSERT_TRUE(ChoosePlayer("Di"));

    Click(lobby->GetButton(CLobbyShell::LOBBY_BTN_SEARCH));
    lobby->PostCommand(CLobbyShell::LOBBY_BTN_BUDDIES);
    Step();
    Click(lobby->GetButton(CLobbyShell::LOBBY_BTN_ADD_CONTACT));
    EXPECT_EQ(m_opened, (std::vector<std::string>{"search", "buddies", "contact Di"}));

    // The create-room dialog learns the channel: the tournament channel makes tournament rooms.
    m_net->currentRoom.clear();
    // Emptying the service's room does not tell the lobby, so its state is set by hand to match.
    lobby->SetLobbyState(CLobbyShell::LOBBY_STATE_ROOMS);
    // The lobby opened on channel 1, so going to 0 and then to 1 is a real change both times; a
    // command for the channel already shown changes nothing.
    for (int channel : {0, 1})
    {
        m_opened.clear();
        lobby->PostCommand(channel == 0 ? InternetLobbyShell::ChannelTournament
                                        : InternetLobbyShell::ChannelCasual);
        Step();
        ASSERT_TRUE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_CREATE_ROOM));
        Click(lobby->GetButton(CLobbyShell::LOBBY_BTN_CREATE_ROOM));
        EXPECT_EQ(m_opened, (std::vector<std::string>{channel == 0 ? "createroom 1" : "createroom 0"}));
    }
}

TEST_F(LobbyScreenTest, TheSearchContactsAndCreateRoomButtonsOpenTheirDialogsOverTheLobby)
{
    // The plain InternetLobbyShell, not SeamLobby, whose overrides would log the openings instead
    // of making dialogs.
    auto* lobby = Open<InternetLobbyShell>();
    // The argument is a null pointer that carries a type and nothing else: Kind is taken from it,
    // and the lobby's child shells that cast to Kind are counted.
    const auto dialogsOf = [lobby](auto* kind) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        int count = 0;
        for (int i = 0; i < lobby->GetShellCount(); ++i)
            count += dynamic_cast<Kind*>(lobby->GetShellAt(i)) ? 1 : 0;
        return count;
    };
    // Each dialog is modal over the lobby: it is closed before the next button is pressed.
    const auto closeDialogs = [lobby] {
        // Works from the last child down and stops at the first that is no dialog, so the lobby's
        // own controls stay.
        while (lobby->GetShellCount() > 0 && dynamic_cast<CDialogScreen*>(lobby->GetShellAt(lobby->GetShellCount() - 1)))
            lobby->RemoveShell(lobby->GetShellAt(lobby->GetShellCount() - 1));
    };
    Click(lobby->GetButton(CLobbyShell::LOBBY_BTN_SEARCH));
    EXPECT_EQ(dialogsOf(static_cast<CSearchShell*>(nullptr)), 1);
    closeDialogs();
    lobby->PostCommand(CLobbyShell::LOBBY_BTN_BUDDIES);
    Step();
    EXPECT_EQ(dialogsOf(static_cast<BuddiesShell*>(nullptr)), 1);
    closeDialogs();
    lobby->PostCommand(CLobbyShell::LOBBY_BTN_CREATE_ROOM);
    Step();
    EXPECT_EQ(dialogsOf(static_cast<CCreateRoomShell*>(nullptr)), 1);
    EXPECT_TRUE(m_messages.m_boxes.empty()) << "no dialog says it is missing";
}

TEST_F(LobbyScreenTest, TreeRowsKeepWhatTheyStandForWhateverTheNames)
{
    // Names with separators and with the look of a row marker, in an order the tree sorts anew.
    m_net->rooms = {{"zeta/lounge", 2, ""}, {"<[R_O_O_M]>", 1, ""}, {"Alpha", 0, ""}};
    m_net->currentRoom = "zeta/lounge";
    m_net->games = {{"b/c", 5, false, 0, {"<[P_L_A_Y_E_R]>"}, ""},
                    {"<[P_L_A_Y_E_R]>", 6, false, 0, {}, ""},
                    {"Able", 7, false, 0, {"Bob"}, ""}};
    auto* lobby = Open<Internet>();
    lobby->GetTree()->GetRoot();
    // Rooms come first and games after them, both sorted by name, with '<' ahead of the letters.
    // The order differs from the one the service gave, so a row that kept its old number would now
    // stand for something else.
    EXPECT_EQ(TreeRows(), (std::vector<std::string>{"<[R_O_O_M]>", "Alpha", "zeta/lounge", "<[P_L_A_Y_E_R]>",
                                                    "Able", "b/c"}));

    // The game row named like a player marker is a game, and joins that game.
    ASSERT_TRUE(SelectTreeRow("<[P_L_A_Y_E_R]>"));
    EXPECT_EQ(lobby->SelectedRowKind(), CLobbyShell::ROW_GAME);
    ASSERT_TRUE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_JOIN_GAME));
    lobby->PostCommand(CLobbyShell::LOBBY_BTN_JOIN_GAME);
    Step();
    // The double writes the name and then the password; the blank at the end is followed by an
    // empty password.
    EXPECT_EQ(NetCalls("JoinGame"), (std::vector<std::string>{"JoinGame <[P_L_A_Y_E_R]> "}));
    EXPECT_EQ(lobby->GetCurrentGameName(), "<[P_L_A_Y_E_R]>");

    // A room named like the room marker, with a slash in another's name, joins by its own name.
    ASSERT_TRUE(SelectTreeRow("<[R_O_O_M]>"));
    // No join command is posted here: choosing a room's row is enough to join it, whereas a game's
    // row waits for the join button.
    EXPECT_EQ(NetCalls("JoinRoom"), (std::vector<std::string>{"JoinRoom <[R_O_O_M]> "}));
}

TEST_F(LobbyScreenTest, TheTreeIsRebuiltFromTheServiceAndKeepsItsOpenRowsAndSelection)
{
    OneRoomTwoGames();
    auto* lobby = Open<Internet>();
    // Evening Round is the second game by name, after Early Birds. When Early Birds goes it moves
    // up a row, so the selection is right afterwards only if it is found again by its key.
    ASSERT_TRUE(SelectTreeRow("Evening Round"));
    // A game goes and another comes: the tree shows what the service has, nothing left behind.
    m_net->games = {{"Evening Round", 7, false, 0, {"Bob", "Di"}, ""}, {"Night Owls", 9, false, 0, {}, ""}};
    Event(MSG_GAMES_CHANGED);
    Step();
    EXPECT_EQ(TreeRows(),
              (std::vector<std::string>{"Back Nine", "Clubhouse", "Evening Round", "Night Owls"}));
    EXPECT_EQ(lobby->SelectedRowKey(), "Evening Round");
    // Everything gone: no selection, the list at its top.
    m_net->rooms.clear();
    m_net->games.clear();
    // Only the rooms are announced as changed although the games are gone too: the rebuild has to
    // read both lists.
    Event(MSG_ROOMS_CHANGED);
    Step();
    EXPECT_TRUE(TreeRows().empty());
    EXPECT_EQ(lobby->GetTree()->GetSelection(), -1);
    EXPECT_EQ(lobby->GetTree()->GetTopLine(), 0);
}

TEST_F(LobbyScreenTest, EmptyListsKeepNoSelectionAndTheirTopLine)
{
    OneRoomTwoGames();
    auto* lobby = Open<Internet>();
    ASSERT_TRUE(ChoosePlayer("Di"));
    m_net->players.clear();
    Event(MSG_PLAYERS_CHANGED);
    Step();
    EXPECT_EQ(lobby->GetPlayerList()->GetRowCount(), 0);
    EXPECT_EQ(lobby->GetPlayerList()->GetSelection(), -1);
    EXPECT_EQ(lobby->GetPlayerList()->GetTopLine(), 0);
}

TEST_F(LobbyScreenTest, PlayersAreReadByTheirOwnListsCountAndSortedWithTheirMarks)
{
    // While a game is under way the room counts fewer players than the lobby lists.
    m_net->currentRoom = "Clubhouse";
    // The room says 1 while the service lists three players; a lobby that went by the room's
    // number would show one row.
    m_net->rooms = {{"Clubhouse", 1, ""}};
    m_net->currentGame = "Mine";
    m_net->games = {{"Mine", 1, true, 2, {"Me"}, ""}};
    m_net->players = {{"zed", 4, "", false}, {"Me", 1, "Mine", false}, {"adam", 3, "", true}};
    auto* lobby = Open<Internet>();
    LobbyPlayerListTextInfo* info = lobby->GetPlayerListInfo();
    ASSERT_EQ(info->GetRowCount(), 3);
    // Case does not count in the order: by character codes "Me" would come before "adam".
    EXPECT_EQ(info->GetRow(0).Str(), "adam");
    EXPECT_EQ(info->GetRow(1).Str(), "Me");
    EXPECT_EQ(info->GetRow(2).Str(), "zed");
    EXPECT_TRUE(info->GetPlayerData(0).moderator);
    EXPECT_TRUE(info->GetPlayerData(1).inGame);
    EXPECT_EQ(lobby->GetPlayerList()->GetRowFlag(1), 0) << "a player in a game has his flag cleared";
    EXPECT_EQ(lobby->GetPlayerList()->GetRowFlag(2), 1);
}

TEST_F(LobbyScreenTest, AFailedJoinSaysSoAndTheLobbyStays)
{
    OneRoomTwoGames();
    // The service refuses games and rooms alike, so both halves of the test rest on this.
    m_net->joinResult = false;
    auto* lobby = Open<Internet>();
    ASSERT_TRUE(SelectTreeRow("Evening Round"));
    lobby->PostCommand(CLobbyShell::LOBBY_BTN_JOIN_GAME);
    Step();
    EXPECT_TRUE(BoxShown(Text(CLobbyShell::TextJoinFailed)));
    // The room is not given up for a join that may fail: after the refusal the player is still in
    // Clubhouse, with no game.
    EXPECT_TRUE(NetCalls("LeaveRoom").empty());
    ASSERT_TRUE(LobbyOpen()) << "a full game keeps the player in the lobby";
    EXPECT_EQ(lobby->GetLobbyState(), CLobbyShell::LOBBY_STATE_ROOM);
    EXPECT_TRUE(lobby->GetCurrentGameName().empty());

    m_messages.m_boxes.clear();
    ASSERT_TRUE(SelectTreeRow("Back Nine"));
    // The password is the one SeamLobby answers with by default. The service refuses the join, so
    // the lobby stays in the state of the old room.
    EXPECT_EQ(NetCalls("JoinRoom"), (std::vector<std::string>{"JoinRoom Back Nine secret"}));
    EXPECT_TRUE(BoxShown(Text(CLobbyShell::TextRoomJoinFailed)));
    EXPECT_EQ(lobby->GetLobbyState(), CLobbyShell::LOBBY_STATE_ROOM);
}

TEST_F(LobbyScreenTest, InvitationsAreAnsweredWithoutLosingTheGameThePlayerIsIn)
{
    struct Case
    {
        const char* name;
        const char* currentGame;
        int answer;
        bool joins;
        const char* invitedTo;
        bool handled;
        std::vector<std::string> calls;
        std::string gameAfter;
        // An accepted invitation puts the lobby in the game, as a join from the tree does.
        int stateAfter;
    };
    const int inRoom = CLobbyShell::LOBBY_STATE_ROOM;
    const int inGame = CLobbyShell::LOBBY_STATE_GAME;
    // A refusal and a failed join both end in a decline, the second after the attempt. A player
    // who is in a game declines another without joining, though the script says yes. An invitation
    // to the game he is in is left unhandled, with neither a join nor a decline, and his game
    // stays.
    const Case cases[] = {
        {"accepted", "", IDYES, true, "Evening Round", true, {"JoinGame Evening Round "}, "Evening Round", inGame},
        {"refused", "", IDNO, true, "Evening Round", true, {"InviteDecline Evening Round"}, "", inRoom},
        {"join fails",
         "",
         IDYES,
         false,
         "Evening Round",
         true,
         {"JoinGame Evening Round ", "InviteDecline Evening Round"},
         "",
         inRoom},
        {"busy in a game",
         "Mine",
         IDYES,
         true,
         "Evening Round",
         true,
         {"InviteDecline Evening Round"},
         "Mine",
         inGame},
        {"to his own game", "Mine", IDYES, true, "Mine", false, {}, "Mine", inGame},
    };
    for (const Case& c : cases)
    {
        // Sets the lists anew for each case, which also drops the "Mine" pushed in the case
        // before.
        OneRoomTwoGames();
        m_net->games.push_back({"Mine", 1, false, 0, {"Me"}, ""});
        m_net->currentGame = c.currentGame;
        m_net->hostId = *c.currentGame ? 1 : -1;
        m_net->joinResult = c.joins;
        auto* lobby = Open<Internet>();
        m_messages.m_answers = {c.answer};
        EXPECT_EQ(Event(MSG_INVITATION, TextRecord(0, c.invitedTo)), c.handled) << c.name;
        // Joins are listed ahead of declines whatever their order in time; the comparison shows
        // which calls were made, not their sequence.
        std::vector<std::string> calls = NetCalls("JoinGame");
        for (const std::string& call : NetCalls("InviteDecline"))
            calls.push_back(call);
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(lobby->GetCurrentGameName(), c.gameAfter) << c.name;
        EXPECT_EQ(lobby->GetLobbyState(), c.stateAfter) << c.name;
        m_session->RemoveShell(lobby);
    }
}

TEST_F(LobbyScreenTest, TheHostWhoReopensTheLobbyCanInvite)
{
    OneRoomTwoGames();
    m_net->games.push_back({"Mine", 1, false, 0, {"Me"}, ""});
    m_net->currentGame = "Mine";
    // Host by id, 1 being the player's own. The lobby has to learn this and the game's name from
    // the service as it opens, since no event follows.
    m_net->hostId = 1;
    auto* lobby = Open<Internet>();
    EXPECT_EQ(lobby->GetCurrentGameName(), "Mine");
    ASSERT_TRUE(ChoosePlayer("Di"));
    ASSERT_TRUE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_INVITE));
    lobby->PostCommand(CLobbyShell::LOBBY_BTN_INVITE);
    Step();
    EXPECT_EQ(NetCalls("InvitePlayer"), (std::vector<std::string>{"InvitePlayer Di"}));
    // A player already in a game cannot be invited.
    ASSERT_TRUE(ChoosePlayer("Bob"));
    EXPECT_FALSE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_INVITE));
}

TEST_F(LobbyScreenTest, CreatingARoomFromAGameKeepsTheGameUntilARoomIsMade)
{
    OneRoomTwoGames();
    m_net->games.push_back({"Mine", 1, false, 0, {"Me"}, ""});
    m_net->currentGame = "Mine";
    m_net->hostId = 1;
    auto* lobby = Open<Internet>();
    lobby->PostCommand(CLobbyShell::LOBBY_BTN_CREATE_ROOM);
    Step();
    // The seam logs the request and makes no room, which is what a cancelled dialog leaves behind.
    // The 0 says that the casual channel asks for no tournament room.
    EXPECT_EQ(m_opened, (std::vector<std::string>{"createroom 0"}));
    EXPECT_TRUE(NetCalls("LeaveGame").empty()) << "a cancelled dialog leaves the player in his game";
    EXPECT_EQ(lobby->GetLobbyState(), CLobbyShell::LOBBY_STATE_GAME);
}

TEST_F(LobbyScreenTest, TheLeaveGameButtonStaysUsableAcrossChannelChanges)
{
    OneRoomTwoGames();
    m_net->games.push_back({"Mine", 1, false, 0, {"Me"}, ""});
    m_net->currentGame = "Mine";
    m_net->hostId = 1;
    auto* internet = Open<Internet>();
    // The way goes over the news page, which hides lobby controls, and ends on the casual channel;
    // on return the button has to match the game state again.
    for (int command : {InternetLobbyShell::ChannelTournament, InternetLobbyShell::ChannelNews,
                        InternetLobbyShell::ChannelCasual})
    {
        internet->PostCommand(command);
        Step();
    }
    EXPECT_TRUE(internet->IsButtonEnabled(CLobbyShell::LOBBY_BTN_CREATE_GAME));
    EXPECT_EQ(internet->GetButton(CLobbyShell::LOBBY_BTN_CREATE_GAME)->GetLabel()->GetText().Str(),
              Text(CLobbyShell::TextLeaveGame));
    // The create-game button is the leave button while the player is in a game: the same command
    // leaves instead of creating.
    internet->PostCommand(CLobbyShell::LOBBY_BTN_CREATE_GAME);
    Step();
    EXPECT_EQ(NetCalls("LeaveGame"), (std::vector<std::string>{"LeaveGame"}));
    EXPECT_EQ(internet->GetLobbyState(), CLobbyShell::LOBBY_STATE_ROOM);
    m_session->RemoveShell(internet);

    m_net->currentGame = "Mine";
    m_net->hostId = 1;
    auto* lan = Open<Lan>();
    for (int command : {LANLobbyShell::ChannelNews, LANLobbyShell::ChannelGames})
    {
        lan->PostCommand(command);
        Step();
    }
    EXPECT_TRUE(lan->IsButtonEnabled(CLobbyShell::LOBBY_BTN_CREATE_GAME));
    EXPECT_TRUE(lan->IsButtonEnabled(CLobbyShell::LOBBY_BTN_START_GAME));
}

TEST_F(LobbyScreenTest, ChannelsSwitchTheServiceAndThePages)
{
    auto* lobby = Open<Internet>();
    EXPECT_EQ(m_net->GetChannel(), 1);
    lobby->PostCommand(InternetLobbyShell::ChannelNews);
    Step();
    EXPECT_EQ(m_net->GetChannel(), 2);
    EXPECT_EQ(lobby->GetCurrentTab(), lobby->GetTab(2));
    EXPECT_TRUE(lobby->GetRadioButton(2)->IsOn());
    EXPECT_FALSE(lobby->GetRadioButton(1)->IsOn());
    EXPECT_TRUE(lobby->GetTab(2)->IsOpen());
    EXPECT_FALSE(lobby->GetTree()->IsShown());
    EXPECT_FALSE(lobby->GetButton(CLobbyShell::LOBBY_BTN_SEARCH)->IsShown());
    lobby->PostCommand(InternetLobbyShell::ChannelTournament);
    Step();
    EXPECT_EQ(m_net->GetChannel(), 0);
    EXPECT_FALSE(lobby->GetTab(2)->IsOpen());
    EXPECT_TRUE(lobby->GetTree()->IsShown());
    EXPECT_TRUE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_SEARCH));
    EXPECT_FALSE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_JOIN_GAME));

    // Choosing the channel on show changes nothing.
    m_net->players.push_back({"Di", 9, "", false});
    lobby->PostCommand(CLobbyShell::LOBBY_CMD_REFRESH_PLAYERS);
    Step();
    ASSERT_TRUE(ChoosePlayer("Di"));
    // A channel number of no use shows whether the lobby set the service's channel again.
    m_net->SetChannel(7);
    lobby->PostCommand(InternetLobbyShell::ChannelTournament);
    Step();
    // Three targets: the room, the game and Di.
    EXPECT_EQ(lobby->GetChatTargets().size(), 3u) << "the chosen player is still a recipient";
    EXPECT_EQ(m_net->GetChannel(), 7);
    m_session->RemoveShell(lobby);

    // A lobby opened again while the service is on the news channel opens on the casual one.
    m_net->SetChannel(2);
    lobby = Open<Internet>();
    EXPECT_EQ(lobby->GetCurrentChannel(), 1);
    EXPECT_EQ(m_net->GetChannel(), 1);
    EXPECT_TRUE(lobby->GetRadioButton(1)->IsOn());
    m_session->RemoveShell(lobby);

    // The LAN lobby shows four buttons only.
    auto* lan = Open<Lan>();
    int shown = 0;
    // Relies on the button ids from INVITE to START_GAME being consecutive, with a button for each
    // number between.
    for (int id = CLobbyShell::LOBBY_BTN_INVITE; id <= CLobbyShell::LOBBY_BTN_START_GAME; ++id)
        shown += lan->GetButton(id)->IsShown() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    lan->PostCommand(LANLobbyShell::ChannelNews);
    Step();
    EXPECT_EQ(m_net->GetChannel(), 2);
    lan->PostCommand(LANLobbyShell::ChannelGames);
    Step();
    EXPECT_EQ(m_net->GetChannel(), 1);
}

TEST_F(LobbyScreenTest, LeavingCreatingAndStartingEndTheLobbyWithTheirResults)
{
    struct Case
    {
        const char* name;
        const char* game;
        int button;
        int result;
        std::vector<std::string> calls;
    };
    // Leaving from a game gives up the game before the room. Creating and starting close the lobby
    // without leaving anything; they differ in the result, and only the start sends the game's
    // settings.
    const Case cases[] = {
        {"leave from a game",
         "Mine",
         CLobbyShell::LOBBY_BTN_LEAVE,
         CLobbyShell::NET_DISCONNECT,
         {"LeaveGame", "LeaveRoom"}},
        {"leave from a room", "", CLobbyShell::LOBBY_BTN_LEAVE, CLobbyShell::NET_DISCONNECT, {"LeaveRoom"}},
        {"create a game", "", CLobbyShell::LOBBY_BTN_CREATE_GAME, CLobbyShell::NET_CREATE_GAME, {}},
        {"start as the host", "Mine", CLobbyShell::LOBBY_BTN_START_GAME, 0, {}},
    };
    for (const Case& c : cases)
    {
        OneRoomTwoGames();
        m_net->games.push_back({"Mine", 1, false, 0, {"Me"}, ""});
        m_net->currentGame = c.game;
        m_net->hostId = *c.game ? 1 : -1;
        auto* lobby = Open<Internet>();
        // Cleared after Open, so that the logs hold what the command caused and not the opening.
        EngineCalls::Clear();
        m_log.Clear();
        lobby->PostCommand(c.button);
        Step();
        EXPECT_FALSE(LobbyOpen()) << c.name;
        // The session hears the result in its next step.
        m_top->RunTick();
        EXPECT_TRUE(m_log.Contains("session.tick " + std::to_string(c.result))) << c.name;
        // The prefix matches LeaveGame and LeaveRoom and keeps them in the order of the calls.
        std::vector<std::string> calls = NetCalls("Leave");
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(EngineCalls::Count("NetworkCommand::SendGameSettings -1"),
                  c.button == CLobbyShell::LOBBY_BTN_START_GAME ? 1 : 0)
            << c.name;
    }
}

TEST_F(LobbyScreenTest, ServerErrorsAndNoticesAreShown)
{
    auto* lobby = Open<Internet>();
    lobby->PostCommand(CLobbyShell::LOBBY_CMD_WAIT);
    EXPECT_TRUE(Event(MSG_SERVER_ERROR, TextRecord(0, "Room is full")));
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, "Room is full");
    EXPECT_EQ(m_messages.m_boxes[0].caption, Text(CLobbyShell::CaptionServerError));
    Step(3);
    // FindCommand gives a negative number for a command that is not queued.
    EXPECT_LT(lobby->FindCommand(CLobbyShell::LOBBY_CMD_WAIT, false), 0) << "the error ends the wait";
    EXPECT_TRUE(Event(MSG_LOBBY_NOTICE_2917));
    EXPECT_TRUE(BoxShown(Text(CLobbyShell::TextNotice)));
}

TEST_F(LobbyScreenTest, TheLobbyThatClosesWhileItsInvitationBoxIsOpenIsNotTouchedAfterwards)
{
    OneRoomTwoGames();
    auto* lobby = Open<Internet>();
    ASSERT_TRUE(lobby);
    // While the box is open, the game starts: the lobby closes and its parent lets it go.
    m_messages.m_whileOpen = [this]()
    {
        // Runs inside the box's Show, before it answers. Two steps let the lobby close and the
        // session drop it; Step asks LobbyOpen before it looks at the queue, so it does not reach
        // into a lobby that is gone.
        Event(MSG_NETWORK_GAME_START);
        Step(2);
    };
    // The answer is yes, so the join is held back by the closing alone.
    m_messages.m_answers = {IDYES};
    Event(MSG_INVITATION, TextRecord(0, "Evening Round"));
    EXPECT_FALSE(LobbyOpen());
    EXPECT_TRUE(NetCalls("JoinGame").empty()) << "a closed lobby joins nothing";
}

TEST_F(LobbyScreenTest, OutsideTheFrontEndTheLobbyChangesNothing)
{
    OneRoomTwoGames();
    m_net->games.push_back({"Mine", 1, false, 0, {"Me"}, ""});
    m_net->currentGame = "Mine";
    m_net->hostId = 1;
    auto* lobby = Open<Internet>();
    // Game and player are chosen while the front end is still there, so the commands below have
    // something to act on and their silence comes from the missing front end.
    ASSERT_TRUE(SelectTreeRow("Evening Round"));
    ASSERT_TRUE(ChoosePlayer("Di"));
    // A round is being loaded: joins, leaves, invitations and the start wait for the front end.
    m_top->LeaveFrontEnd();
    m_net->calls.clear();
    EngineCalls::Clear();
    for (int button :
         {CLobbyShell::LOBBY_BTN_JOIN_GAME, CLobbyShell::LOBBY_BTN_CREATE_GAME, CLobbyShell::LOBBY_BTN_INVITE,
          CLobbyShell::LOBBY_BTN_CREATE_ROOM, CLobbyShell::LOBBY_BTN_START_GAME})
    {
        // lobby is a plain pointer: had a command of an earlier pass closed it, the next
        // PostCommand would use a shell that is gone. The ASSERT ends the test before that.
        ASSERT_TRUE(LobbyOpen()) << button;
        lobby->PostCommand(button);
        Step();
    }
    EXPECT_TRUE(m_net->calls.empty());
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(EngineCalls::Count("NetworkCommand::SendGameSettings -1"), 0);
    ASSERT_TRUE(LobbyOpen());
    EXPECT_FALSE(lobby->CanJoinSelectedGame());
    EXPECT_EQ(lobby->GetLobbyState(), CLobbyShell::LOBBY_STATE_GAME);
    // Leaving closes the lobby at once, without touching the service.
    lobby->PostCommand(CLobbyShell::LOBBY_BTN_LEAVE);
    // In the front end the same command calls LeaveGame and LeaveRoom; here the lobby goes without
    // either.
    Step();
    EXPECT_FALSE(LobbyOpen());
    EXPECT_TRUE(m_net->calls.empty());
}

TEST_F(LobbyScreenTest, TheLobbyThatClosesWhileTheRoomPasswordIsAskedJoinsNoRoom)
{
    OneRoomTwoGames();
    m_net->currentRoom.clear();
    auto* lobby = Open<Internet>();
    std::vector<std::string>* opened = &m_opened;
    // AskRoomPassword runs this before it returns, and then reports a password as given, so a join
    // would follow if the lobby did not notice it had been closed.
    lobby->m_whilePasswordOpen = [this]()
    {
        Event(MSG_NETWORK_GAME_START);
        Step(2);
    };
    ASSERT_TRUE(SelectTreeRow("Back Nine"));
    EXPECT_EQ(*opened, (std::vector<std::string>{"password Back Nine"}));
    EXPECT_FALSE(LobbyOpen());
    EXPECT_TRUE(NetCalls("JoinRoom").empty()) << "a closed lobby joins nothing";
}

TEST_F(LobbyScreenTest, AJoinedGameEventPutsTheLobbyInThatGame)
{
    OneRoomTwoGames();
    auto* lobby = Open<Internet>();
    // Stays queued and blocks joining; the event below has to remove it, or the lobby would go on
    // waiting in its new game.
    lobby->PostCommand(CLobbyShell::LOBBY_CMD_WAIT);
    ASSERT_TRUE(SelectTreeRow("Evening Round"));
    EXPECT_FALSE(lobby->CanJoinSelectedGame()) << "nothing is joined while the lobby waits";
    // The service put the player into a game (an accepted invitation).
    m_net->currentGame = "Evening Round";
    // Bob's id, so the player is a guest in the game: he can leave it but not start it.
    m_net->hostId = 7;
    EXPECT_TRUE(Event(MSG_JOINED_GAME));
    Step();
    EXPECT_LT(lobby->FindCommand(CLobbyShell::LOBBY_CMD_WAIT, false), 0);
    EXPECT_EQ(lobby->GetLobbyState(), CLobbyShell::LOBBY_STATE_GAME);
    EXPECT_EQ(lobby->GetCurrentGameName(), "Evening Round");
    EXPECT_FALSE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_START_GAME)) << "only the host starts";
    EXPECT_TRUE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_CREATE_GAME)) << "the game can be left";
}

TEST_F(LobbyScreenTest, TheHostTakesAnotherPlayerOutOfHisGameButNeverHimself)
{
    OneRoomTwoGames();
    m_net->games.push_back({"Mine", 1, false, 0, {"Me", "Di"}, ""});
    // The game is written into the players' entries as well as into the game's own list, so that
    // the two agree. Index 3 is Di and 0 the player himself, as OneRoomTwoGames lists them.
    m_net->players[3].game = "Mine";
    m_net->players[0].game = "Mine";
    m_net->currentGame = "Mine";
    m_net->hostId = 1;
    auto* lobby = Open<Internet>();
    ASSERT_TRUE(ChoosePlayer("Me"));
    // He is the host and in the game, so it is his being himself that disables the button.
    EXPECT_FALSE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_2862));
    EXPECT_FALSE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_ADD_CONTACT)) << "nobody is his own contact";
    ASSERT_TRUE(ChoosePlayer("Bob"));
    EXPECT_FALSE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_2862)) << "Bob is in another game";
    ASSERT_TRUE(ChoosePlayer("Di"));
    ASSERT_TRUE(lobby->IsButtonEnabled(CLobbyShell::LOBBY_BTN_2862));
    lobby->PostCommand(CLobbyShell::LOBBY_BTN_2862);
    Step();
    EXPECT_EQ(NetCalls("RemovePlayerFromGame"), (std::vector<std::string>{"RemovePlayerFromGame 9"}));
}

// The LAN lobby lists the games in the order the service heard of them, not by name, each with
// its host's name and address; a later place of a game announced from two is marked, and joining a
// row joins the place it shows.
TEST_F(LobbyScreenTest, TheLanListShowsEachPlaceOfAGameFirstHeardFirstWithItsHostAndAddress)
{
    // The service tells the two places of Links apart by the address in the name; the tree shows
    // the parts from places instead. The entry's last field is true for the second place and gives
    // the "again" in its row.
    m_net->games.push_back({"Links @127.0.0.1:40001", 2, false, 0, {"Hostess"}, ""});
    m_net->games.push_back({"Links @127.0.0.1:39999", 2, false, 0, {"Hostess"}, ""});
    m_net->games.push_back({"Dunes", 3, true, 4, {"Bob"}, ""});
    m_net->places = {{"Links @127.0.0.1:40001", {"Links", "Hostess", "127.0.0.1:40001", false}},
                     {"Links @127.0.0.1:39999", {"Links", "Hostess", "127.0.0.1:39999", true}},
                     {"Dunes", {"Dunes", "Bob", "192.168.1.9:40100", false}}};
    Open<Lan>();
    // By name Dunes would be first; here it is last, as it was pushed last.
    EXPECT_EQ(TreeRows(), (std::vector<std::string>{"Links: Hostess 127.0.0.1:40001",
                                                    "Links again: Hostess 127.0.0.1:39999",
                                                    "Dunes: Bob 192.168.1.9:40100"}));
    ASSERT_TRUE(SelectTreeRow("Links: Hostess 127.0.0.1:40001"));
    // The key is the service's full name and not the text shown, so the join reaches this place
    // and not the other one of the same name.
    EXPECT_EQ(m_lobby->SelectedRowKey(), "Links @127.0.0.1:40001");
    m_lobby->PostCommand(CLobbyShell::LOBBY_BTN_JOIN_GAME);
    Step();
    EXPECT_EQ(NetCalls("JoinGame"), (std::vector<std::string>{"JoinGame Links @127.0.0.1:40001 "}));
}

TEST_F(LobbyScreenTest, AClickOnARoomOfTheTreeJoinsIt)
{
    OneRoomTwoGames();
    m_net->currentRoom.clear();
    auto* lobby = Open<Internet>();
    // The click below goes to a fixed point of the 800 x 600 screen and hits whatever row is
    // first, so the row is checked beforehand. Moving the tree in the layout means changing 520,
    // 131.
    ASSERT_EQ(TreeRows().front(), "Back Nine");
    // The first row of the tree, as the player clicks it.
    Mouse(WM_MOUSEMOVE, 520, 131);
    Mouse(WM_LBUTTONDOWN, 520, 131, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 520, 131);
    Step();
    EXPECT_EQ(lobby->SelectedRowKey(), "Back Nine");
    EXPECT_EQ(m_opened, (std::vector<std::string>{"password Back Nine"}));
    EXPECT_EQ(NetCalls("JoinRoom"), (std::vector<std::string>{"JoinRoom Back Nine secret"}));
    EXPECT_EQ(lobby->GetLobbyState(), CLobbyShell::LOBBY_STATE_ROOM);
}
