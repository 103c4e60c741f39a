// The network session: the login and its bounded wait, the lobby, the send filter by packet
// kind, the progress reports, the game created under the name kept in memory, and the delivery
// of received records (taken out before delivery, one level deep).

#include "Game/NetSession/NetSessionFixture.h"

#include "Engine/EngineCalls.h"
#include "Game/OnCourse/ScoreShell.h"
#include "Game/Round/PlayerControlShell.h"
#include "Game/Screens/Network/LoginReturn.h"
#include "Game/Screens/Network/LoginWaitScreen.h"
#include "Game/Screens/Network/RememberedPasswords.h"
#include "Game/Screens/Network/WaitForGameSetupShell.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"
#include "Support/ManualPeerClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace
{
std::unique_ptr<NetworkPacket> MakeNetPacket(uint32_t kind, uint32_t flags = 0)
{
    const int32_t payload = 7;
    return std::make_unique<NetworkPacket>(kind, flags, sizeof(payload), &payload);
}

// The reason a login came back to the login screen with (-1: none came back); takes it.
int ReturnedReason(LoginReturn* out = nullptr)
{
    LoginReturn back;
    const bool returned = LoginReturnSlot::Take(back);
    if (out && returned)
        *out = back;
    return returned ? back.reasonText : -1;
}

// The flags of the n-th packet the double sent.
uint32_t SentFlags(const NetworkServiceDouble& net, size_t n)
{
    std::unique_ptr<NetworkPacket> packet(
        NetworkPacket::FromTransmitData(net.sent[n].bytes.data(), net.sent[n].bytes.size()));
    return packet ? packet->GetFlags() : 0xFFFFFFFFu;
}
} // namespace

TEST_F(NetSessionTest, TheLoginReachesTheLobbyAndTheSettingsForgetThePassword)
{
    m_settings->Login("ann");
    m_settings->Password("secret");
    StartSession();
    ASSERT_NE(m_session, nullptr);
    EXPECT_EQ(m_session->GetConnectionType(), 2);
    EXPECT_TRUE(SessionHasQueued(NET_CONNECT));
    RunToLoginWait();
    EXPECT_TRUE(m_net->Called("Connect"));
    EXPECT_TRUE(m_net->Called("Login ann secret"));
    // The password is not kept in the settings once the network layer has it.
    EXPECT_STREQ(m_settings->Password(), "");
    EXPECT_STREQ(m_settings->Login(), "");

    // While the login is awaited nothing received is delivered.
    m_net->QueueEvent(NETEVENT_GAMES_CHANGED);
    Step();
    EXPECT_TRUE(SessionHasQueued(NET_WAIT_LOGIN));
    EXPECT_TRUE(m_watcher->seen.empty());

    m_net->authenticated = true;
    Step(); // 404: authenticated
    EXPECT_TRUE(SessionHasQueued(NET_OPEN_LOBBY));
    Step(); // 405: the lobby of the session's kind
    EXPECT_TRUE(m_log.Contains("factory.Lobby 2"));
    ASSERT_NE(m_netFactory.m_lobby, nullptr);
    EXPECT_TRUE(m_session->HasShell(m_netFactory.m_lobby));
    // In the lobby the waiting record is delivered.
    Step();
    EXPECT_EQ(m_watcher->seen, std::vector<int>{NETEVENT_GAMES_CHANGED});
}

// A login that does not get through ends the session at the login screen, which opens again with
// what was typed and a text for each reason the service gives (the server's address in it).
TEST_F(NetSessionTest, ALoginThatDoesNotGetThroughReturnsToTheLoginScreenSayingWhy)
{
    struct Case
    {
        const char* what;
        NetworkService::LoginFailure failure;
        int text;
        bool passwordRefused;
    };
    const Case cases[] = {
        {"wrong name or password", NetworkService::LOGIN_FAILURE_REFUSED,
         NetworkSessionShell::kLoginRefusedText, true},
        {"no server", NetworkService::LOGIN_FAILURE_NO_SERVER, NetworkSessionShell::kLoginNoServerText,
         false},
        {"untrusted certificate", NetworkService::LOGIN_FAILURE_UNTRUSTED,
         NetworkSessionShell::kLoginUntrustedText, false},
        {"ended by the server", NetworkService::LOGIN_FAILURE_ENDED, NetworkSessionShell::kLoginEndedText,
         false},
        {"a name no server takes", NetworkService::LOGIN_FAILURE_BAD_NAME,
         NetworkSessionShell::kLoginBadNameText, false},
        {"a service that cannot tell", NetworkService::LOGIN_FAILURE_NONE,
         NetworkSessionShell::kLoginFailedText, false},
    };
    m_net->serverAddress = "lobby.example:5299";
    StartSession();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LoginReturn typed;
        typed.login = "ann";
        typed.password = "typed.pw";
        LoginReturnSlot::Keep(typed);
        m_net->failedValidation = false;
        m_net->loginFailure = NetworkService::LOGIN_FAILURE_NONE;
        m_net->calls.clear();
        // The session's connection from its start (one session stands for each).
        m_session->ClearCommands();
        m_session->PostCommand(NET_CONNECT);
        RunToLoginWait();
        m_net->failedValidation = true;
        m_net->loginFailure = c.failure;
        Step();
        EXPECT_EQ(m_session->GetLoginWait(), nullptr) << "the wait screen goes";
        EXPECT_TRUE(SessionHasQueued(NET_FAILED));
        Step();
        EXPECT_TRUE(SessionHasQueued(NET_DISCONNECT));
        Step();
        EXPECT_TRUE(m_net->Called("Disconnect"));
        EXPECT_TRUE(TopHasQueued(APP_LOGIN));
        EXPECT_FALSE(TopHasQueued(APP_MAIN_MENU));
        LoginReturn back;
        EXPECT_EQ(ReturnedReason(&back), c.text);
        EXPECT_EQ(back.login, "ann");
        EXPECT_EQ(back.password, "typed.pw");
        EXPECT_EQ(back.serverAddress, "lobby.example:5299");
        EXPECT_EQ(back.passwordRefused, c.passwordRefused);
        EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show"), 0)
            << "the login screen says it, not the session";
        m_top->ClearCommands();
    }
    // The top shell's login command ends the session that is still there and opens the login
    // screen.
    m_top->PostCommand(APP_LOGIN);
    m_top->RunTick();
    EXPECT_EQ(m_top->GetSession(), nullptr);
    EXPECT_TRUE(m_log.Contains("factory.CLoginShell"));
}

// While the server's answer is awaited the player sees the server named on a screen of its own, and
// can stop waiting: the session then ends at the login screen, with nothing to say. A login that
// goes through takes the screen away.
TEST_F(NetSessionTest, TheLoginIsAwaitedOnAScreenThatCanBeLeft)
{
    m_net->serverAddress = "lobby.example:5299";
    StartSession();
    for (const bool leave : {true, false})
    {
        SCOPED_TRACE(leave ? "left" : "answered");
        LoginReturnSlot::Keep(LoginReturn{});
        m_net->authenticated = false;
        m_net->calls.clear();
        m_session->ClearCommands();
        m_session->PostCommand(NET_CONNECT);
        RunToLoginWait();
        auto* wait = dynamic_cast<LoginWaitScreen*>(m_session->GetLoginWait());
        ASSERT_NE(wait, nullptr);
        EXPECT_TRUE(m_session->HasShell(wait));
        EXPECT_NE(wait->GetLine().find("lobby.example:5299"), std::string::npos) << wait->GetLine();
        ProcessClock::Advance(5000);
        Step();
        EXPECT_TRUE(SessionHasQueued(NET_WAIT_LOGIN));
        if (leave)
        {
            ShellEvent escape{};
            escape.message = WM_KEYDOWN;
            escape.x = VK_ESCAPE;
            EXPECT_TRUE(wait->OnKey(&escape));
            for (int i = 0; i < 8 && !TopHasQueued(APP_LOGIN); ++i)
                Step();
            EXPECT_TRUE(TopHasQueued(APP_LOGIN));
            EXPECT_FALSE(TopHasQueued(APP_MAIN_MENU));
            EXPECT_TRUE(m_net->Called("Disconnect"));
            EXPECT_EQ(m_session->GetLoginWait(), nullptr);
            EXPECT_EQ(ReturnedReason(), 0) << "back at the login screen with nothing to say";
        }
        else
        {
            m_net->authenticated = true;
            Step();
            EXPECT_EQ(m_session->GetLoginWait(), nullptr);
            EXPECT_TRUE(SessionHasQueued(NET_OPEN_LOBBY));
            EXPECT_EQ(ReturnedReason(), -1) << "a login that went through is forgotten";
        }
        m_top->ClearCommands();
    }
}

// The password typed with the remember box ticked is remembered when the server accepts the
// login, not before: a refused one leaves the password remembered earlier as it was.
TEST_F(NetSessionTest, ThePasswordIsRememberedOnlyOnceTheServerAcceptsTheLogin)
{
    StartSession();
    for (const bool accepted : {false, true})
    {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        ASSERT_TRUE(RememberedPasswords::Save("ann", "right"));
        LoginReturn typed;
        typed.login = "ann";
        typed.password = "new.pw";
        typed.remember = true;
        LoginReturnSlot::Keep(typed);
        m_net->authenticated = false;
        m_net->failedValidation = false;
        m_session->ClearCommands();
        m_session->PostCommand(NET_CONNECT);
        RunToLoginWait();
        m_net->authenticated = accepted;
        m_net->failedValidation = !accepted;
        m_net->loginFailure = NetworkService::LOGIN_FAILURE_REFUSED;
        Step();
        std::string remembered;
        EXPECT_TRUE(RememberedPasswords::Load("ann", remembered));
        EXPECT_EQ(remembered, accepted ? "new.pw" : "right");
        LoginReturnSlot::Forget();
        m_top->ClearCommands();
    }
}

TEST_F(NetSessionTest, ARefusedLoginCallStillWaitsFromTheLastStampOfItsClock)
{
    StartSession();
    Step(); // 401
    // The login call is refused: the clock is not stamped again, so the wait runs from the
    // stamp before (the session's start here).
    m_net->loginSent = false;
    m_settings->Password("pw");
    ProcessClock::Advance(15000);
    Step(); // 403
    EXPECT_STREQ(m_settings->Password(), "") << "a refused login leaves no password in the settings";
    ProcessClock::Advance(4999);
    Step();
    EXPECT_TRUE(SessionHasQueued(NET_WAIT_LOGIN));
    EXPECT_EQ(ReturnedReason(), -1);
    ProcessClock::Advance(1);
    Step();
    EXPECT_TRUE(SessionHasQueued(NET_FAILED));
    EXPECT_EQ(ReturnedReason(), NetworkSessionShell::kLoginTimeoutText);
}

TEST_F(NetSessionTest, AnAcceptedLoginWaitsTwentySecondsFromTheCall)
{
    StartSession();
    ProcessClock::Advance(15000);
    RunToLoginWait();
    ProcessClock::Advance(19999);
    Step();
    EXPECT_TRUE(SessionHasQueued(NET_WAIT_LOGIN));
    ProcessClock::Advance(1);
    Step();
    EXPECT_TRUE(SessionHasQueued(NET_FAILED));
    EXPECT_EQ(ReturnedReason(), NetworkSessionShell::kLoginTimeoutText);
}

// A program whose clock runs ahead of the wall (a steady run) still gives the server twenty real
// seconds to answer the login.
TEST_F(NetSessionTest, TheLoginWaitCountsRealTimeAsWellAsTheProgramsClock)
{
    ManualPeerClock::Install(1000);
    StartSession();
    RunToLoginWait();
    ProcessClock::Advance(60000);
    ManualPeerClock::Now() += 19999;
    Step();
    EXPECT_TRUE(SessionHasQueued(NET_WAIT_LOGIN));
    ManualPeerClock::Now() += 1;
    Step();
    EXPECT_TRUE(SessionHasQueued(NET_FAILED));
    EXPECT_EQ(ReturnedReason(), NetworkSessionShell::kLoginTimeoutText);
}

TEST_F(NetSessionTest, WithoutALobbyTheSessionSaysSoAndLeaves)
{
    m_netFactory.m_lobbyAvailable = false;
    // A LAN connection: the session keeps a connection of its own kind.
    m_net->m_kind = NetworkService::KIND_LAN;
    StartSession(PLAYGOLF_LAN);
    ASSERT_EQ(m_session, m_netFactory.m_lan);
    EXPECT_EQ(m_session->GetConnectionType(), 1);
    EXPECT_TRUE(SessionHasQueued(NET_CONNECT));
    m_session->ClearCommands();
    m_session->PostCommand(NET_OPEN_LOBBY);
    Step();
    EXPECT_TRUE(m_log.Contains("factory.Lobby 1"));
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show"), 1);
    EXPECT_TRUE(SessionHasQueued(NET_DISCONNECT));
    EXPECT_EQ(m_session->GetShellCount(), 0);
}

TEST_F(NetSessionTest, PacketsLeaveByTheirKind)
{
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 2;
    struct Case
    {
        uint32_t kind;
        uint32_t flags;
        bool host;
        bool sent;
        uint32_t sentFlags;
    };
    const Case cases[] = {
        // Wind is the host's: built on a client it is applied there and never sent.
        {PACKET_WIND, 0, false, false, 0},
        {PACKET_WIND, 0, true, true, 0},
        // Built by the local controls, or of this machine alone.
        {PACKET_ADJUSTED, 0x41, true, false, 0},
        {PACKET_INFO_SENT, 0x41, true, false, 0},
        {PACKET_40, 0, true, false, 0},
        {PACKET_SITUATION, 0, true, false, 0},
        // The turn end leaves as built.
        {PACKET_FINISH_TURN, 0x20, false, true, 0x20},
        // Game packets get 0x41 on top of their own flags.
        {PACKET_PLAYER_ACTION, 0x2, false, true, 0x43},
        {PACKET_SWING, 0x41, false, true, 0x41},
        // This machine's applied mark never leaves it.
        {PACKET_PLAYER_INFO, 0x41 | PACKETFLAG_APPLIED_HERE, false, true, 0x41},
    };
    for (const Case& c : cases)
    {
        m_net->hostId = c.host ? 2 : 1;
        m_net->sent.clear();
        m_netFactory.m_internet->applied.clear();
        NetworkPacket* packet = MakeNetPacket(c.kind, c.flags).release();
        m_top->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.host ? " on the host" : " on a client"));
        ASSERT_EQ(m_net->sent.size(), c.sent ? 1u : 0u);
        if (c.sent)
        {
            EXPECT_EQ(SentFlags(*m_net.service, 0), c.sentFlags);
            EXPECT_EQ(m_net->sent[0].target, -1);
        }
        // Sent or not, it is applied here.
        EXPECT_EQ(m_netFactory.m_internet->applied.size(),
                  SessionShell::HandlerOfKind(c.kind, nullptr) != SessionShell::HANDLER_NONE ? 1u : 0u);
    }
}

TEST_F(NetSessionTest, TheGameProgressIsReportedOnlyForThisMachinesGroup)
{
    StartSession();
    m_session->ClearCommands();
    m_net->localGameId = 3;
    m_net->games.push_back({"Sunday", 1, true, 4, {}, ""});
    m_net->currentGame = "Sunday";
    m_top->SendSessionMessage(MSG_HOLE_FINISHED, 2);
    EXPECT_TRUE(m_net->calls.empty()) << "another group's hole sends nothing";
    m_top->SendSessionMessage(MSG_HOLE_FINISHED, 3);
    EXPECT_EQ(m_net->calls, std::vector<std::string>{"SetGameHoleNumber 5"}) << "sent at once, not posted";

    const std::pair<int, int> posted[] = {{MSG_SETTINGS_APPLIED, NET_SEND_GAME_JOIN},
                                          {MSG_HOLE_STARTED, NET_SEND_GAME_VALIDATE},
                                          {MSG_ROUND_FINISHED, NET_SEND_GAME_FINAL}};
    for (const auto& p : posted)
    {
        m_session->ClearCommands();
        m_top->SendSessionMessage(p.first, 0);
        EXPECT_TRUE(SessionHasQueued(p.second)) << p.first;
    }
}

TEST_F(NetSessionTest, TheHostCreatesTheGameUnderTheNameKeptInMemory)
{
    StartSession();
    m_session->ClearCommands();
    ASSERT_TRUE(m_settings->NetworkGameName("Sunday Four"));
    ShellEvent accepted = ShellEvent::AppMessage(MSG_COURSE_ACCEPTED, 0);
    m_top->OnMessage(&accepted);
    EXPECT_TRUE(m_net->Called("CreateGame Sunday Four "));
    EXPECT_TRUE(SessionHasQueued(NET_OPEN_LOBBY));
    // The name stays: the host invites under it when the lobby opens again.
    EXPECT_STREQ(m_settings->NetworkGameName(), "Sunday Four");

    // A refused creation says so (from the step) and opens the lobby again all the same.
    m_net->createResult = false;
    m_session->ClearCommands();
    m_top->OnMessage(&accepted);
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 2807"), 0);
    EXPECT_TRUE(SessionHasQueued(NET_OPEN_LOBBY));
    m_session->ClearCommands();
    Step();
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 2807"), 1);
}

TEST_F(NetSessionTest, TheGameNameSlotTakesOnlyABoundedPrintableName)
{
    struct Case
    {
        const char* name;
        bool taken;
    };
    const std::string longest(CGameSettings::kNetworkGameNameMax, 'a');
    const std::string tooLong(CGameSettings::kNetworkGameNameMax + 1, 'b');
    const Case cases[] = {{longest.c_str(), true}, {tooLong.c_str(), false}, {"", false},
                          {nullptr, false},        {"tab\there", false},     {"line\nbreak", false}};
    for (const Case& c : cases)
    {
        CGameSettings settings;
        ASSERT_TRUE(settings.NetworkGameName("kept"));
        EXPECT_EQ(settings.NetworkGameName(c.name), c.taken) << (c.name ? c.name : "(null)");
        EXPECT_STREQ(settings.NetworkGameName(), c.taken ? c.name : "kept");
    }
}

TEST_F(NetSessionTest, TheHostPassesTheStartOnAndAClientApplysTheHostsSettings)
{
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 1;
    m_net->hostId = 1;
    ShellEvent start = ShellEvent::AppMessage(MSG_NETWORK_GAME_START, 0);
    m_top->OnMessage(&start);
    EXPECT_EQ(m_net->SentKinds(), std::vector<uint32_t>{MSG_NETWORK_GAME_START});

    // On a client the start is not sent again, and the host's settings become the game's.
    m_net->sent.clear();
    m_net->hostId = 4;
    m_net->members = {4};
    m_top->OnMessage(&start);
    EXPECT_TRUE(m_net->sent.empty());
    CBaseGameSettings base = *m_settings->GetBase();
    base.m_firstHole = 3;
    base.m_lastHole = 9;
    // The host's conditions as well: every machine plays under the same sky.
    m_settings->SkyType(2);
    base.m_skyType = 6;
    ASSERT_TRUE(m_net->ReceiveFrom(4, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(base), &base)));
    Step();
    EXPECT_EQ(m_settings->GetBase()->m_firstHole, 3);
    EXPECT_EQ(m_settings->GetBase()->m_lastHole, 9);
    EXPECT_EQ(m_settings->SkyType(), 6);
}

// The host sends its settings with the start and again once it has paired every machine's golfers;
// a client's waiting screen after the golfer selection waits for the second: the first, noted
// before the start, would send the client on at once to a round of its own golfers.
TEST_F(NetSessionTest, TheSettingsSentWithTheStartAreNotTakenByTheClientsWaitAfterTheGolferSelection)
{
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 1;
    m_net->hostId = 4;
    m_net->members = {4};
    m_net->currentGame = "Dunes";
    const CBaseGameSettings base = *m_settings->GetBase();
    ASSERT_TRUE(m_net->ReceiveFrom(4, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(base), &base)));
    Step();
    ShellEvent start = ShellEvent::AppMessage(MSG_NETWORK_GAME_START, 0);
    m_top->OnMessage(&start);
    EXPECT_FALSE(m_net->TakeGameSettingsArrival("Dunes"));

    // The settings of the host's pairing, after the start, are there for the waiting screen.
    ASSERT_TRUE(m_net->ReceiveFrom(4, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(base), &base)));
    Step();
    EXPECT_TRUE(m_net->TakeGameSettingsArrival("Dunes"));
}

TEST_F(NetSessionTest, RecordsLeaveTheQueueBeforeTheyAreDelivered)
{
    StartSession();
    m_session->ClearCommands();
    bool stillQueued = true;
    m_watcher->onMessage = [&](ShellEvent& event)
    {
        if (event.param == NETEVENT_GAMES_CHANGED)
            stillQueued = m_net->HasRecord();
    };
    m_net->QueueEvent(NETEVENT_GAMES_CHANGED);
    Step();
    EXPECT_EQ(m_watcher->seen, std::vector<int>{NETEVENT_GAMES_CHANGED});
    EXPECT_FALSE(stillQueued);
}

TEST_F(NetSessionTest, AModalLoopInsideADeliveryDoesNotDeliverAgain)
{
    StartSession();
    m_session->ClearCommands();
    // The first record's handler runs a loop that steps the session again, as a box does.
    int depth = 0;
    int deepest = 0;
    std::vector<int> order;
    m_watcher->onMessage = [&](ShellEvent& event)
    {
        ++depth;
        deepest = std::max(deepest, depth);
        order.push_back(static_cast<int>(event.param));
        if (event.param == NETEVENT_GAMES_CHANGED)
            m_session->PumpMessages();
        --depth;
    };
    m_net->QueueEvent(NETEVENT_GAMES_CHANGED);
    m_net->QueueEvent(NETEVENT_ROOMS_CHANGED);
    Step();
    EXPECT_EQ(deepest, 1) << "a delivery inside a delivery";
    EXPECT_EQ(order, (std::vector<int>{NETEVENT_GAMES_CHANGED, NETEVENT_ROOMS_CHANGED}));
    EXPECT_FALSE(m_session->IsPumping());
}

TEST_F(NetSessionTest, BoxesOfADeliveryAreShownFromTheStepAfterIt)
{
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 2;
    m_net->hostId = 4;
    m_net->members = {4};
    // A client whose golfers the host's list lacks: the message comes after the delivery.
    bool shownDuringDelivery = false;
    const int16_t none = 0;
    ASSERT_TRUE(m_net->ReceiveFrom(4, NetworkPacket(PACKET_PLAYER_LIST, 0, sizeof(none), &none)));
    m_watcher->onMessage = [&](ShellEvent& event)
    {
        if (event.param == PACKET_TOOLBAR)
            shownDuringDelivery = EngineCalls::Count("CErrorCommand::Show 27510") > 0;
    };
    ASSERT_TRUE(m_net->ReceiveFrom(4, *MakeNetPacket(PACKET_TOOLBAR)));
    Step();
    EXPECT_FALSE(shownDuringDelivery);
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 27510"), 1);
}

TEST_F(NetSessionTest, LeavingFromTheGolferSelectionReturnsToTheLobby)
{
    StartSession();
    m_session->ClearCommands();
    m_net->currentGame = "Sunday";
    m_top->NotifySession(MSG_LEAVE_NETWORK_GAME, 0);
    EXPECT_TRUE(m_net->Called("LeaveGame"));
    EXPECT_TRUE(SessionHasQueued(NET_OPEN_LOBBY));
    // The LAN finder's Back ends the session at the main menu.
    m_session->ClearCommands();
    m_top->NotifySession(MSG_LAN_SEARCH_CANCELLED, 0);
    EXPECT_TRUE(SessionHasQueued(NET_DISCONNECT));
}

TEST_F(NetSessionTest, TheTopShellStartsTheNetworkSessionAndOpensItsLobbyOn176)
{
    m_settings->GameType(PLAYGOLF_INTERNET);
    m_top->PostCommand(APP_START_GAME_2);
    m_top->RunTick();
    ASSERT_NE(m_netFactory.m_internet, nullptr);
    m_session = m_netFactory.m_session;
    EXPECT_EQ(m_top->GetSession(), m_session);
    // Made, activated and stepped in the same step: it is connecting.
    EXPECT_TRUE(m_net->Called("Connect"));
    m_session->ClearCommands();
    m_top->ClearCommands();
    m_top->PostCommand(APP_SESSION_405);
    m_top->RunTick();
    EXPECT_TRUE(m_log.Contains("factory.Lobby 2"));
    ASSERT_NE(m_netFactory.m_lobby, nullptr);
    EXPECT_TRUE(m_session->HasShell(m_netFactory.m_lobby));
}

TEST_F(NetSessionTest, GolfersOfAMachineThatLeftTheGameAreSuspended)
{
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 1;
    m_net->hostId = 1;
    m_net->members = {2};
    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    auto addGolfer = [&](int kind, const char* name, int owner)
    {
        auto* reference = new PlayerReference();
        reference->CreatePlayer(kind);
        reference->GetPlayer()->SetName(name);
        reference->GetPlayer()->SetRemoteID(owner);
        selected.Add(reference);
        return reference->GetPlayer();
    };
    CPlayer* ann = addGolfer(PLAYERKIND_HUMAN, "Ann", 1);
    CPlayer* bea = addGolfer(PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET, "Bea", 2);
    CPlayer* cal = addGolfer(PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET, "Cal", 3);
    CPlayer* rob = addGolfer(PLAYERKIND_AI + PLAYERKIND_REMOTE_OFFSET, "Rob", 3);
    m_session->SuspendGoneMembers();
    EXPECT_FALSE(ann->GoneFromGame());
    EXPECT_FALSE(bea->GoneFromGame());
    EXPECT_TRUE(cal->GoneFromGame()) << "machine 3 is no longer in the game";
    EXPECT_TRUE(rob->GoneFromGame());
    EXPECT_EQ(EngineCalls::Count("CSystemCommand::SuspendRemotePlayer 3"), 1);
}

TEST_F(NetSessionTest, ChatFromAnotherMachineFloatsOverTheCourseWhenNoLobbyShowsIt)
{
    StartSession();
    m_session->ClearCommands();
    RemoteMessage::ClearMessages();
    // A line with a line break and a tab in it, as sent: it stays one line.
    m_net->QueueTextEvent(MSG_CHAT_LINE, 0, "Bea: nice\nshot\t!");
    Step();
    ASSERT_EQ(RemoteMessage::Messages().size(), 1u);
    EXPECT_EQ(RemoteMessage::Messages()[0], "Bea: nice shot !");

    // While the lobby is open, its chat shows the line instead.
    m_session->PostCommand(NET_OPEN_LOBBY);
    Step();
    ASSERT_NE(m_session->GetLobby(), nullptr);
    m_net->QueueTextEvent(MSG_CHAT_LINE, 0, "Cal: hello");
    Step();
    EXPECT_EQ(RemoteMessage::Messages().size(), 1u);
    RemoteMessage::ClearMessages();
}

TEST_F(NetSessionTest, ALanLoginSendsNoPassword)
{
    m_net->m_kind = NetworkService::KIND_LAN;
    m_settings->Login("bea");
    m_settings->Password("internet-secret");
    StartSession(PLAYGOLF_LAN);
    RunToLoginWait();
    EXPECT_TRUE(m_net->Called("Login bea ")) << "the LAN is given the name only";
    EXPECT_STREQ(m_settings->Password(), "");
}

// The login screen's new-account choice reaches the server as a login creating the account, once:
// the next login of the settings is an ordinary one, and a LAN session has no accounts to make.
TEST_F(NetSessionTest, ANewAccountIsCreatedOnTheWayInOnlyWhenAskedFor)
{
    m_settings->Login("cal");
    m_settings->Password("fresh");
    m_settings->CreatingAccount(true);
    StartSession();
    RunToLoginWait();
    EXPECT_TRUE(m_net->Called("LoginCreatingAccount cal fresh"));
    EXPECT_FALSE(m_net->Called("Login cal fresh"));
    EXPECT_FALSE(m_settings->CreatingAccount()) << "an account is asked for once";
    EXPECT_STREQ(m_settings->Password(), "");
}

TEST_F(NetSessionTest, ALanLoginNeverCreatesAnAccount)
{
    m_net->m_kind = NetworkService::KIND_LAN;
    m_settings->Login("bea");
    m_settings->CreatingAccount(true);
    StartSession(PLAYGOLF_LAN);
    RunToLoginWait();
    EXPECT_TRUE(m_net->Called("Login bea "));
    EXPECT_FALSE(m_settings->CreatingAccount());
}

// The answer to a login arrives through the connection, so the connection runs on every step of
// the wait (else a real server's answer is never read and every login runs out of time).
TEST_F(NetSessionTest, TheLoginWaitRunsTheConnection)
{
    m_settings->Login("ann");
    m_settings->Password("secret");
    StartSession();
    RunToLoginWait();
    const int before = m_net->polls;
    Step();
    Step();
    EXPECT_TRUE(SessionHasQueued(NET_WAIT_LOGIN));
    EXPECT_GE(m_net->polls, before + 2);
}

namespace
{
std::string PinsOf(const CGameSettings& settings)
{
    std::string pins;
    for (int hole = 1; hole <= 18; ++hole)
        pins += static_cast<char>('0' + settings.PinPlacement(hole));
    return pins;
}
} // namespace

// Between the rounds of a four-round event the host sends the next round's pins and game id, drawn
// from the event's own as its card closed (so that any machine draws the same); a client lets its
// last round go and waits for them, and its next level starts on the host's pins and id.
TEST_F(NetSessionTest, BetweenTheRoundsOfAnEventAClientPlaysTheHostsPinsAndGameId)
{
    _mkdir("Save");
    StartSession();
    m_session->ClearCommands();
    ASSERT_TRUE(m_settings->IsRemoteGame());
    const CBaseGameSettings before = *m_settings->GetBase();
    m_settings->Holes72(1);
    const CBaseGameSettings firstRound = *m_settings->GetBase();
    const std::string firstPins = PinsOf(*m_settings);
    // The card's Done sets the next round.
    ASSERT_TRUE(m_settings->NextEventRound());

    // The host (machine 1).
    m_net->ownId = 1;
    m_net->hostId = 1;
    m_net->members = {2};
    m_top->PostCommand(APP_NEW_PIN_PLACEMENTS);
    m_top->RunTick();
    EXPECT_FALSE(m_log.Contains("factory.WaitForNextRoundShell"));
    const CBaseGameSettings hostsRound = *m_settings->GetBase();
    const std::string hostsPins = PinsOf(*m_settings);
    EXPECT_FALSE(IsEqualGUID(hostsRound.m_gameGuid, firstRound.m_gameGuid)) << "a game id of its own";
    ASSERT_EQ(m_net->SentKinds(), (std::vector<uint32_t>{PACKET_GAME_SETTINGS}));
    std::unique_ptr<NetworkPacket> wire(
        NetworkPacket::FromTransmitData(m_net->sent[0].bytes.data(), m_net->sent[0].bytes.size()));
    ASSERT_TRUE(wire);
    ASSERT_EQ(wire->GetDataSize(), sizeof(CBaseGameSettings));
    EXPECT_EQ(std::memcmp(wire->GetData(), &hostsRound, sizeof(hostsRound)), 0) << "the settings sent";
    EXPECT_EQ(m_netFactory.m_internet->levelLoads, (std::vector<std::string>{hostsPins}))
        << "the host's next level runs on its new pins";
    {
        // Drawn from the first round's settings anywhere, the round is the host's.
        CGameSettings drawn;
        drawn.CopyBase(firstRound);
        ASSERT_TRUE(drawn.NextEventRound());
        EXPECT_EQ(PinsOf(drawn), hostsPins);
        EXPECT_TRUE(IsEqualGUID(*drawn.GameGUID(), hostsRound.m_gameGuid));
    }

    // A client (machine 2) whose first round has just ended, faster than the host.
    m_settings->CopyBase(firstRound);
    m_net->ownId = 2;
    m_net->hostId = 1;
    m_net->members = {1};
    m_session->ClearCommands();
    m_session->PostCommand(SESSION_LEVEL_DONE);
    Step();
    m_top->ClearCommands();
    m_top->PostCommand(APP_NEW_PIN_PLACEMENTS);
    m_top->RunTick();
    EXPECT_TRUE(m_log.Contains("factory.WaitForNextRoundShell"));
    EXPECT_EQ(m_session->GetLevel(), nullptr) << "the last round is let go";
    EXPECT_EQ(m_netFactory.m_internet->levelLoads.size(), 1u) << "no level before the host's settings";
    EXPECT_FALSE(SessionHasQueued(SESSION_START_LEVEL)) << "no level before the host's settings";
    EXPECT_EQ(PinsOf(*m_settings), firstPins);

    // The host's settings come: the next level plays on its pins and its game id.
    ASSERT_TRUE(m_net->ReceivePacket(1, m_net->sent[0].bytes.data(), m_net->sent[0].bytes.size()));
    Step();
    EXPECT_EQ(PinsOf(*m_settings), hostsPins);
    m_top->PostCommand(WaitForNextRoundShell::Result);
    m_top->RunTick();
    EXPECT_TRUE(IsEqualGUID(*m_settings->GameGUID(), hostsRound.m_gameGuid));
    EXPECT_EQ(m_netFactory.m_internet->levelLoads, (std::vector<std::string>{hostsPins, hostsPins}))
        << "both machines' next levels run on the host's pins";
    m_settings->CopyBase(before);
}

// The host may be done with a round of the event before this machine: its settings for the next
// round, come while the round is still played here, wait for the round's end; settings of the
// round in play change nothing.
TEST_F(NetSessionTest, TheHostsNextRoundThatComesWhileTheRoundIsPlayedHereWaitsForItsEnd)
{
    _mkdir("Save");
    StartSession();
    const CBaseGameSettings before = *m_settings->GetBase();
    PlayClientsFirstRound();
    ASSERT_NE(m_session->GetLevel(), nullptr);
    const std::string playedPins = PinsOf(*m_settings);

    CBaseGameSettings sameRound = *m_settings->GetBase();
    sameRound.m_pinPlacements ^= 0x1;
    const CBaseGameSettings nextRound = NextRoundOf(*m_settings);
    CGameSettings drawnNext;
    drawnNext.CopyBase(nextRound);
    ASSERT_NE(PinsOf(*m_settings), PinsOf(drawnNext)) << "the next round's pins are its own";
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(sameRound), &sameRound)));
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(nextRound), &nextRound)));
    Step();
    EXPECT_EQ(PinsOf(*m_settings), playedPins);
    EXPECT_EQ(m_settings->Holes72(), 1);
    EXPECT_EQ(m_session->HeldRecordCount(), 1u) << "only the next round's";

    // The round ends here and its card shows it; the card's Done moves on to round 2.
    m_session->ClearCommands();
    m_session->PostCommand(SESSION_LEVEL_DONE);
    Step();
    EXPECT_EQ(PinsOf(*m_settings), playedPins) << "the card still shows the round";
    m_top->ClearCommands();
    ASSERT_TRUE(m_settings->NextEventRound());
    m_top->PostCommand(APP_NEW_PIN_PLACEMENTS);
    m_top->RunTick();
    EXPECT_EQ(m_session->HeldRecordCount(), 0u);
    EXPECT_EQ(std::memcmp(m_settings->GetBase(), &nextRound, sizeof(nextRound)), 0) << "the host's round 2";
    m_settings->CopyBase(before);
}

// The host may begin the next round of the event, and play in it, while this machine still shows
// the last round or waits for the next: what the machines send after the host's settings for that
// round belongs to it and is played in its level here, in the order it came; what came before the
// settings is still the last round's.
TEST_F(NetSessionTest, WhatTheHostPlaysOfTheNextRoundBeforeItsLevelRunsHereIsPlayedInIt)
{
    _mkdir("Save");
    StartSession();
    const CBaseGameSettings before = *m_settings->GetBase();
    PlayClientsFirstRound();
    ASSERT_NE(m_session->GetLevel(), nullptr);
    ASSERT_EQ(m_session->LevelsBegun(), 1);

    // Each swing delivered, with the number of the level that ran here then (0: none).
    std::vector<std::pair<int, int>> swings;
    m_watcher->onMessage = [&](ShellEvent& event)
    {
        const auto* record = event.GetData<NetworkPacket>();
        if (event.param == PACKET_SWING && record && record->GetDataSize() > 0)
            swings.emplace_back(record->GetData()[0], m_session->GetLevel() && !m_session->IsLevelOver()
                                                          ? m_session->LevelsBegun()
                                                          : 0);
    };
    // A swing marked by its first byte.
    const auto swing = [](uint8_t mark)
    {
        const uint8_t bytes[8] = {mark};
        return NetworkPacket(PACKET_SWING, 0, sizeof(bytes), bytes);
    };
    const CBaseGameSettings nextRound = NextRoundOf(*m_settings);

    // The last swing of round 1, then the host's settings for round 2 and its first swing there,
    // while round 1 is still played here.
    ASSERT_TRUE(m_net->ReceiveFrom(1, swing(1)));
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(nextRound), &nextRound)));
    ASSERT_TRUE(m_net->ReceiveFrom(1, swing(2)));
    Step();
    EXPECT_EQ(swings, (std::vector<std::pair<int, int>>{{1, 1}})) << "the last round's swing is its own";

    // Round 1 ends here; its card shows while the host's next swing and its wind come.
    m_session->ClearCommands();
    m_session->PostCommand(SESSION_LEVEL_DONE);
    Step();
    ASSERT_TRUE(m_net->ReceiveFrom(1, swing(3)));
    const uint8_t wind[16] = {};
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_WIND, 0, sizeof(wind), wind)));
    Step();

    // The card's Done: the host's settings are taken and round 2 is awaited; another swing comes
    // before its level is loaded.
    m_top->ClearCommands();
    ASSERT_TRUE(m_settings->NextEventRound());
    m_top->PostCommand(APP_NEW_PIN_PLACEMENTS);
    m_top->RunTick();
    EXPECT_EQ(std::memcmp(m_settings->GetBase(), &nextRound, sizeof(nextRound)), 0) << "the host's round 2";
    ASSERT_TRUE(m_net->ReceiveFrom(1, swing(4)));
    Step();
    EXPECT_EQ(swings.size(), 1u) << "nothing of round 2 is given before its level runs";
    m_netFactory.m_internet->applied.clear();

    m_top->PostCommand(WaitForNextRoundShell::Result);
    m_top->RunTick();
    ASSERT_NE(m_session->GetLevel(), nullptr);
    ASSERT_EQ(m_session->LevelsBegun(), 2);
    Step();
    EXPECT_EQ(swings, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(m_netFactory.m_internet->applied, (std::vector<uint32_t>{PACKET_WIND}));
    EXPECT_EQ(m_session->HeldRecordCount(), 0u);
    // Round 2 runs: what comes now goes to it at once.
    ASSERT_TRUE(m_net->ReceiveFrom(1, swing(5)));
    Step();
    EXPECT_EQ(swings.back(), std::make_pair(5, 2));
    m_settings->CopyBase(before);
}

// A host that floods the next round before this machine's level runs cannot make the session keep
// it all, in number or in bytes; going back to the lobby lets what was kept go.
TEST_F(NetSessionTest, TheNextRoundsPacketsKeptForItsLevelAreBoundedAndGoWithTheLobby)
{
    StartSession();
    const CBaseGameSettings before = *m_settings->GetBase();
    PlayClientsFirstRound();
    m_session->ClearCommands();
    m_session->PostCommand(SESSION_LEVEL_DONE);
    Step();
    const CBaseGameSettings nextRound = NextRoundOf(*m_settings);
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(nextRound), &nextRound)));
    Step();
    ASSERT_EQ(m_session->HeldRecordCount(), 1u);

    const uint8_t small[8] = {};
    for (size_t sent = 0; sent < NetworkSessionShell::kMaxHeldPackets + 10;)
    {
        for (size_t i = 0; i < 1000; ++i, ++sent)
            ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_SWING, 0, sizeof(small), small)));
        Step();
    }
    EXPECT_EQ(m_session->HeldRecordCount(), 1u + NetworkSessionShell::kMaxHeldPackets);
    m_session->PostCommand(NET_OPEN_LOBBY);
    Step();
    EXPECT_EQ(m_session->HeldRecordCount(), 1u) << "the host's settings stay; the packets go";

    // Large packets reach the bound of bytes first.
    m_session->RemoveAllShells();
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(nextRound), &nextRound)));
    Step();
    const size_t settingsKept = m_session->HeldRecordCount();
    const std::vector<uint8_t> large(NetworkPacket::kMaxPayload);
    const NetworkPacket big(PACKET_SWING, 0, static_cast<uint32_t>(large.size()), large.data());
    for (int i = 0; i < 80; ++i)
        ASSERT_TRUE(m_net->ReceiveFrom(1, big));
    Step();
    EXPECT_EQ(m_session->HeldRecordCount() - settingsKept,
              NetworkSessionShell::kMaxHeldPacketBytes / big.GetTransmitSize());
    m_settings->CopyBase(before);
}

// Between the rounds of an event the host begins the next round at its card's Done. A client whose
// player still reads the last round's card is shown how long he has to go on; one who does not go
// on within the bound is told, and the machine leaves the game (every machine then takes its
// golfers out of the rest of the event) and its card closes as leaving a network game does. A
// player who goes on within the bound plays the next round.
namespace
{
class NextRoundJoinTest : public NetSessionTest
{
protected:
    void ReadTheCard(bool goesOn)
    {
        _mkdir("Save");
        StartSession();
        const CBaseGameSettings before = *m_settings->GetBase();
        PlayClientsFirstRound();
        m_session->ClearCommands();
        m_session->PostCommand(SESSION_LEVEL_DONE);
        Step();
        auto* card = new CScoreShell(nullptr, nullptr);
        card->SetEndOfRound();
        m_top->AddShell(card);
        EXPECT_FALSE(m_session->IsNextRoundAwaitingPlayer()) << "the host has not begun round 2";
        ProcessClock::Advance(NetworkSessionShell::kNextRoundJoinBound);
        Step();
        EXPECT_FALSE(m_net->Called("LeaveGame"));

        const CBaseGameSettings nextRound = NextRoundOf(*m_settings);
        ASSERT_TRUE(
            m_net->ReceiveFrom(1, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(nextRound), &nextRound)));
        Step();
        EXPECT_TRUE(m_session->IsNextRoundAwaitingPlayer());
        EXPECT_STREQ(card->GetNotice(), "Round 2 has begun. Press Done within 60 seconds to play it.");
        ProcessClock::Advance(NetworkSessionShell::kNextRoundJoinBound - 1000);
        Step();
        EXPECT_STREQ(card->GetNotice(), "Round 2 has begun. Press Done within 1 seconds to play it.");
        EXPECT_FALSE(m_net->Called("LeaveGame"));

        const int boxes = EngineCalls::Count("CErrorCommand::Show");
        if (goesOn)
        {
            // The card's Done: the host's round 2 is taken and awaited; the bound is over.
            m_top->RemoveShell(card);
            m_top->ClearCommands();
            m_settings->Holes72(2);
            m_top->PostCommand(APP_NEW_PIN_PLACEMENTS);
            m_top->RunTick();
            EXPECT_FALSE(m_session->IsNextRoundAwaitingPlayer());
            ProcessClock::Advance(NetworkSessionShell::kNextRoundJoinBound);
            Step();
            EXPECT_FALSE(m_net->Called("LeaveGame"));
            EXPECT_EQ(m_settings->Holes72(), 2);
        }
        else
        {
            ProcessClock::Advance(1000);
            Step();
            EXPECT_EQ(std::count(m_net->calls.begin(), m_net->calls.end(), "LeaveGame"), 1);
            EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show"), boxes + 1) << "the player is told";
            EXPECT_FALSE(m_session->IsNextRoundAwaitingPlayer());
            EXPECT_EQ(m_session->HeldRecordCount(), 0u) << "nothing of round 2 is kept";
            EXPECT_EQ(card->GetResult(), APP_LEAVE_REMOTE_GAME);
            EXPECT_EQ(card->GetCommand(), -1) << "the card closes";
            m_top->RemoveShell(card);
        }
        m_settings->CopyBase(before);
    }
};
} // namespace

TEST_F(NextRoundJoinTest, APlayerWhoStaysOnTheCardPastTheBoundOnceTheHostBeganTheNextRoundIsToldAndLeaves)
{
    ReadTheCard(false);
}

TEST_F(NextRoundJoinTest, APlayerWhoGoesOnFromTheCardWithinTheBoundPlaysTheNextRound)
{
    ReadTheCard(true);
}
