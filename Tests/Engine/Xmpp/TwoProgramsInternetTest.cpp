// Two copies of the built program meet on the private lobby server, each with a user folder of its
// own, as two players do: one makes its account from the login screen on the way in, the other
// logs in to the account it has; one makes a room, the other finds it in the rooms tree and joins
// it, and a chat line typed by one shows on the other's screen; the first creates a game of three
// holes, invites the other, who accepts, starts it, and they play the three holes, each program
// swinging for its own golfer, to the same scores on both sides. Their scripts wait for each other
// through their trace files (bounded waits), so the run takes the time the lobby takes and no more.
// A third account, whose name would give Bob's short id were ids made from names, sits in the room
// before Bob comes: the programs see, invite and play with Bob all the same. Another, Mallory, sits
// under Bob's own name as her nick in the room before he comes and in the game's room before he
// accepts the invitation: Bob comes into both under a nick of his own, is told who holds his name,
// and plays the round. The room's name, the game's name and Bob's line have accented letters. A fourth, Eve,
// driven by the test itself, joins the room and then the open game before the start without an invitation and
// chooses a golfer of her own, Eve Crook, whom Ann pairs into the round. Once the round runs she reports
// 30,000 strokes for her golfer on its first hole, mid-hole and at the hole's end, without having swung once,
// sends the host a player list of another golfer and then an empty list, and leaves: the two programs refuse
// all of it, take Eve's golfer out of the round as that of a machine that left, and play on to the same
// cards, on which no 30,000 stands.

#include "Engine/Network/PlayerListRecord.h"
#include "Engine/Network/XmppService.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "HostileMachine.h"
#include "NameHashIds.h"
#include "Support/PrivateProsody.h"
#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// The binary's private server is started by its environment (registered once, beside the
// service's own tests).

// The program of this build.
std::string TwoProgramsProgramPath()
{
    return PARVELLA_PROGRAM;
}

// The main menu's network button, then the login: name, Tab, password.
std::string TwoProgramsLogin(const std::string& name, const std::string& password)
{
    std::string script =
        "1000 mouse move 489 358\n1050 mouse down left 489 358\n1100 mouse up left 489 358\n";
    int at = 2000;
    for (char c : name)
        script += std::to_string(at++) + " char " + c + "\n";
    script += "2100 key press TAB\n";
    at = 2200;
    for (char c : password)
        script += std::to_string(at++) + " char " + c + "\n";
    return script;
}

std::string TwoProgramsClick(int at, int x, int y)
{
    const std::string where = std::to_string(x) + " " + std::to_string(y) + "\n";
    return std::to_string(at) + " mouse move " + where + std::to_string(at + 50) + " mouse down left " +
           where + std::to_string(at + 100) + " mouse up left " + where;
}

// The round as each script plays it: it ends with the level; until then, at each turn of its own
// golfer, the views are given their time to come round to the golfer, then the three-click meter is
// swung at a steady power (the caddie's club for the distance) and stopped at the zero mark. Pick-ups
// at double par keep each hole short.
std::string TwoProgramsRound(int at, const std::string& golfer)
{
    constexpr int kRise = 1200;
    const int held = kRise * 7 / 10;
    std::string script = std::to_string(at) + " endon Session: the level is over\n";
    for (int turn = 0; turn < 34; ++turn)
    {
        script += std::to_string(at + 10) + " wait 60 Turn: " + golfer + " (human)\n";
        at += 8000;
        const std::string where = " 320 420\n";
        script += std::to_string(at) + " mouse move" + where;
        for (int click : {0, held, 2 * held})
            script += std::to_string(at + 50 + click) + " mouse down left" + where +
                      std::to_string(at + 100 + click) + " mouse up left" + where;
        at += 2 * held + 600;
    }
    return script + std::to_string(at + 10) + " wait 60 Session: the level is over\n" +
           std::to_string(at + 1000) + " quit\n";
}

// Ann is new: the new-account button logs her in, creating her account. She makes the room
// "fairway", waits there for Bob's line, creates the game "duel" (its name; in the game setup three
// random holes, a gimme of 3 ft and pick-ups; the course), invites Bob from the players list, starts
// the game once he is in it, and plays with the golfer she has once Bob's golfer has come.
std::string AnnScript()
{
    return TwoProgramsLogin("ann", "first.pw") + TwoProgramsClick(2300, 350, 445) +
           "2500 wait 20 Network session: logged in\n"
           // Create Room, its name, OK.
           + TwoProgramsClick(3000, 407, 333) + TwoProgramsClick(3600, 460, 156) +
           "3800 char f\n3801 char \xE4\n3802 char i\n3803 char r\n3804 char w\n3805 char a\n3806 char y\n" +
           TwoProgramsClick(3900, 574, 521) +
           // (A script's wait text has single blanks: the sender is enough.)
           "4100 wait 30 Lobby chat: bob:\n"
           "4500 screenshot ann-chat.png\n"
           // Create Game: the name, then forward to the game setup.
           + TwoProgramsClick(4600, 407, 305) + TwoProgramsClick(5600, 435, 238) +
           "5800 char d\n5801 char u\n5802 char \xE9\n5803 char l\n" + TwoProgramsClick(6000, 755, 582) +
           // Holes: three random holes; Gimme: 3 ft; Advanced: pick-ups allowed.
           TwoProgramsClick(6500, 603, 324) + TwoProgramsClick(6700, 597, 382) +
           TwoProgramsClick(6900, 650, 393) + TwoProgramsClick(7100, 562, 476) +
           TwoProgramsClick(7300, 600, 205) + TwoProgramsClick(7500, 541, 291) +
           "7700 screenshot ann-setup.png\n"
           // Forward to the course, forward to the lobby with the game.
           + TwoProgramsClick(8000, 755, 582) + TwoProgramsClick(9000, 755, 582) +
           "9200 wait 20 (du\xE9l: ann)\n"
           // Mallory sits in the game's room under Bob's name before he is invited.
           "9300 wait 20 (du\xE9l: ann mallory)\n"
           // Bob in the players list (second row), Invite; Start Game once he is in the game.
           + TwoProgramsClick(9700, 96, 146) + TwoProgramsClick(9900, 407, 135) +
           "10100 wait 30 (du\xE9l: ann bob)\n"
           // Eve has come into the open game by herself.
           "10200 wait 30 (du\xE9l: ann bob eve)\n" +
           TwoProgramsClick(10500, 711, 513) +
           "10700 wait 20 Network session: the golfers are chosen\n"
           // Play once Bob's golfer and Eve's are in her list.
           "10800 wait 30 Network session: Player Two plays for machine\n"
           "10810 wait 30 Network session: Eve Crook plays for machine\n" +
           TwoProgramsClick(11200, 730, 582) +
           "11400 wait 30 Session: level loaded\n"
           "12500 screenshot ann-tee.png\n" +
           TwoProgramsRound(12600, "Player One");
}

// Bob has an account: forward logs him in. Once the other account has told him that it is in the
// room, he waits for the room in the tree, selects it, joins it and says hello; he accepts Ann's
// invitation, and once the game starts chooses Player Two in place of Player One and plays.
std::string BobScript()
{
    return TwoProgramsLogin("bob", "second.pw") + TwoProgramsClick(2300, 755, 582) +
           "2500 wait 20 Network session: logged in\n"
           // The rooms line comes once, the other account's line once a second until Bob is in
           // the room: the first is awaited first, so that neither can come before its wait.
           "2550 wait 30 Lobby: rooms: f\xE4irway\n"
           "2600 wait 30 Lobby chat: twin-dp3y5dw:\n"
           // Mallory has taken his name in the room.
           "2650 wait 30 Lobby chat: mallory:\n" +
           TwoProgramsClick(2700, 500, 130) + TwoProgramsClick(3000, 407, 275) +
           "3200 wait 10 Lobby: joined room f\xE4irway\n" + TwoProgramsClick(3300, 480, 559) +
           "3500 char h\n3501 char \xE9\n3502 char l\n3503 char l\n3504 char o\n"
           "3600 key press RETURN\n"
           "3700 answer yes\n"
           "3800 wait 40 Lobby: joined game du\xE9l\n"
           "3900 wait 30 Network session: the golfers are chosen\n"
           // Player One out, Player Two in, forward.
           + TwoProgramsClick(5400, 260, 218) + TwoProgramsClick(5700, 478, 226) +
           TwoProgramsClick(6000, 600, 218) + TwoProgramsClick(6300, 476, 257) +
           TwoProgramsClick(6900, 755, 582) +
           "7100 wait 30 Session: level loaded\n"
           "8200 screenshot bob-tee.png\n" +
           TwoProgramsRound(8300, "Player Two");
}

// The room's and the game's names as the scripts type them (the program's own one-byte letters).
constexpr const char* kTwoProgramsRoom = "f\xE4irway";
constexpr const char* kTwoProgramsGame = "du\xE9l";

// The account whose name gives Bob's id (the 31-bit FNV-1a of the name without case). It sorts
// after "bob", so Bob stays the second row of Ann's players list.
constexpr const char* kTwoProgramsTwin = "twin-dp3y5dw";

struct TwoProgramsTwinRun
{
    std::atomic<bool> stop{false};
    std::atomic<bool> sawBobCome{false};
    std::string problem; // the thread's, read once it has ended
};

// The other account: it logs in, goes into Ann's room as soon as the room is listed, and tells Bob
// so by a line to him (once a second, until Bob has come into the room: his lobby may open after
// the first); then it stays until the test ends.
void TwoProgramsRunTwin(const XmppSettings& settings, TwoProgramsTwinRun& run)
{
    XmppService lobby(settings);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(ProgramRun::kSafetyNetSeconds);
    auto going = [&] { return !run.stop && std::chrono::steady_clock::now() < bound; };
    if (!lobby.Connect() || !lobby.LoginCreatingAccount(kTwoProgramsTwin, "third.pw"))
    {
        run.problem = "the other account's login could not start";
        return;
    }
    while (going() && !lobby.IsAuthenticated() && !lobby.IsFailedValidation())
        lobby.RunFor(20);
    if (!lobby.IsAuthenticated())
    {
        run.problem = "the other account could not log in";
        return;
    }
    bool inRoom = false;
    auto lastAsked = std::chrono::steady_clock::now();
    auto lastLine = lastAsked - std::chrono::seconds(1);
    while (going())
    {
        lobby.RunFor(20);
        const auto now = std::chrono::steady_clock::now();
        if (!inRoom)
        {
            for (int channel = 0; channel < 2 && !inRoom; ++channel)
            {
                lobby.SetChannel(channel);
                for (int i = 0; i < lobby.GetNumberOfRooms() && !inRoom; ++i)
                    if (lobby.GetRoomName(i) == kTwoProgramsRoom)
                        inRoom = lobby.JoinRoom(kTwoProgramsRoom, "");
            }
            if (!inRoom && now - lastAsked >= std::chrono::milliseconds(300))
            {
                lastAsked = now;
                lobby.UpdateGameList();
            }
            continue;
        }
        if (lobby.RoomClientIdOf("bob") > 0)
            run.sawBobCome = true;
        else if (!run.sawBobCome && now - lastLine >= std::chrono::seconds(1))
        {
            lastLine = now;
            lobby.SendRawStanza("<message type='chat' to='bob@" + settings.domain +
                                "'><body>I was here first</body></message>");
        }
    }
    lobby.Disconnect();
}

// Eve's reports of her golfer on a hole (as a machine's local control sends them), mid-hole and of
// the hole's end, addressed to its place in the group Ann's trace lines up ("Group 0 (game N): ...").
// False while that line is not there.
bool TwoProgramsEveReports(XmppService& eve, const std::string& annTrace, int hole)
{
    int gameId = 0;
    const int index = HostileMachine::PlaceOf(annTrace, "Eve Crook", &gameId);
    return index >= 0 && HostileMachine::SendReports(eve, gameId, index, hole);
}

// Both of Eve's reports of 30,000 strokes were refused on a machine.
bool TwoProgramsRefusedEve(const std::string& trace)
{
    return trace.find("reported 30000 strokes for golfer") != std::string::npos &&
           trace.find("with counts beyond a hole's") != std::string::npos;
}

bool TwoProgramsWriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}
} // namespace

TEST(TwoProgramsInternetTest, TwoPlayersMeetChatAndStartAGameTogether)
{
    PrivateProsody* server = PrivateProsody::Shared();
    ASSERT_NE(server, nullptr) << PrivateProsody::SharedError();
    const std::string program = TwoProgramsProgramPath();
    ASSERT_TRUE(std::filesystem::exists(program)) << "the program is not built: " << program;

    // Bob's account is there before the programs start (Ann's is not); Eve is logged in.
    {
        XmppService bob(server->Settings());
        ASSERT_TRUE(bob.Connect());
        ASSERT_TRUE(bob.LoginCreatingAccount("bob", "second.pw"));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!bob.IsAuthenticated() && !bob.IsFailedValidation() && std::chrono::steady_clock::now() < end)
            bob.RunFor(5);
        ASSERT_TRUE(bob.IsAuthenticated()) << server->LogTail();
        bob.Disconnect();
    }
    XmppService eve(server->Settings());
    ASSERT_TRUE(eve.Connect());
    ASSERT_TRUE(eve.LoginCreatingAccount("eve", "third.pw"));
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!eve.IsAuthenticated() && !eve.IsFailedValidation() && std::chrono::steady_clock::now() < end)
            eve.RunFor(5);
        ASSERT_TRUE(eve.IsAuthenticated()) << server->LogTail();
    }

    XmppService mallory(server->Settings());
    ASSERT_TRUE(mallory.Connect());
    ASSERT_TRUE(mallory.LoginCreatingAccount("mallory", "fourth.pw"));
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!mallory.IsAuthenticated() && !mallory.IsFailedValidation() &&
               std::chrono::steady_clock::now() < end)
            mallory.RunFor(5);
        ASSERT_TRUE(mallory.IsAuthenticated()) << server->LogTail();
    }

    const XmppSettings settings = server->Settings();
    ASSERT_EQ(NameHashIds::IdOfName(kTwoProgramsTwin), NameHashIds::IdOfName("bob"));
    ::setenv("PARVELLA_LOBBY_DOMAIN", settings.domain.c_str(), 1);
    ::setenv("PARVELLA_LOBBY_SERVER", settings.server.c_str(), 1);
    ::setenv("PARVELLA_LOBBY_PORT", std::to_string(settings.port).c_str(), 1);
    ::setenv("PARVELLA_LOBBY_MUC", settings.mucDomain.c_str(), 1);
    ::setenv("PARVELLA_LOBBY_CAFILE", settings.caFile.c_str(), 1);

    const std::string annFolder = ProgramRun::MakeFolder("parvella-ann");
    const std::string bobFolder = ProgramRun::MakeFolder("parvella-bob");
    ASSERT_FALSE(annFolder.empty());
    ASSERT_FALSE(bobFolder.empty());
    ASSERT_TRUE(TwoProgramsWriteFile(annFolder + "/ann.txt", AnnScript()));
    ASSERT_TRUE(TwoProgramsWriteFile(bobFolder + "/bob.txt", BobScript()));

    // Each program steps its own clock a refresh a frame without waiting for the display; the waits
    // on the other machine and on the server count real time as well.
    ProgramRun::Result ann;
    ProgramRun::Result bob;
    TwoProgramsTwinRun twin;
    std::thread twinRun([&] { TwoProgramsRunTwin(settings, twin); });
    std::atomic<int> running{2};
    std::thread annRun(
        [&]
        {
            ann = ProgramRun::Run(program, annFolder,
                                  {"--headless", "--fast", "--steady", "--script", "ann.txt", "/NOINTRO"},
                                  ProgramRun::kSafetyNetSeconds);
            --running;
        });
    std::thread bobRun(
        [&]
        {
            bob = ProgramRun::Run(program, bobFolder,
                                  {"--headless", "--fast", "--steady", "--script", "bob.txt", "/NOINTRO"},
                                  ProgramRun::kSafetyNetSeconds);
            --running;
        });
    // Eve follows the programs through their traces: into the room once Bob is in it, into the game
    // once Bob is in that, her golfer once Bob's has come, her reports and lists once both rounds
    // run, and out once both programs refused her reports.
    const std::string annTracePath = annFolder + "/home/parvella-trace.txt";
    const std::string bobTracePath = bobFolder + "/home/parvella-trace.txt";
    bool eveInRoom = false;
    bool eveInGame = false;
    bool eveChose = false;
    bool eveReported = false;
    bool eveSent = false;
    bool eveLeft = false;
    bool malloryInRoom = false;
    bool malloryInGame = false;
    bool malloryLeftGame = false;
    auto malloryLine = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    int firstHole = 0;
    const int eveId = eve.OwnClientId();
    while (running > 0)
    {
        if (eveLeft)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        eve.RunFor(5);
        NetworkRecord record;
        while (eve.TakeRecord(record))
        {
            // The host's settings name the round's first hole.
            CBaseGameSettings settings;
            if (record.id == PACKET_GAME_SETTINGS && record.data &&
                record.data->GetDataSize() == sizeof(settings))
            {
                std::memcpy(static_cast<void*>(&settings), record.data->GetData(), sizeof(settings));
                firstHole = settings.m_firstHole;
            }
        }
        const std::string annTrace = ProgramRun::ReadFile(annTracePath);
        const std::string bobTraceNow = ProgramRun::ReadFile(bobTracePath);
        // Mallory: under Bob's name in the room once it is listed, then (once Ann's game is made)
        // in the game's room until Bob has come into it.
        if (!malloryInRoom &&
            bobTraceNow.find(std::string("Lobby: rooms: ") + kTwoProgramsRoom) != std::string::npos)
        {
            for (int channel = 0; channel < 2 && !malloryInRoom; ++channel)
            {
                mallory.SetChannel(channel);
                mallory.UpdateGameList();
                for (int i = 0; i < mallory.GetNumberOfRooms() && !malloryInRoom; ++i)
                    if (mallory.GetRoomName(i) == kTwoProgramsRoom)
                    {
                        mallory.SendRawStanza(
                            "<presence to='" + mallory.RoomAddress(channel, kTwoProgramsRoom) +
                            "/bob'><x xmlns='" + std::string(XmppWire::kMucNs) + "'/></presence>");
                        malloryInRoom = true;
                    }
            }
        }
        // The server takes her stanzas in order: Bob reads her line once she sits there. It comes
        // once a second until he is in the room (his wait may begin after the first).
        if (malloryInRoom &&
            bobTraceNow.find(std::string("Lobby: joined room ") + kTwoProgramsRoom) == std::string::npos &&
            std::chrono::steady_clock::now() - malloryLine >= std::chrono::seconds(1))
        {
            malloryLine = std::chrono::steady_clock::now();
            mallory.SendRawStanza("<message type='chat' to='bob@" + settings.domain +
                                  "'><body>I sit under your name</body></message>");
        }
        if (malloryInRoom && !malloryInGame &&
            annTrace.find(std::string("(") + kTwoProgramsGame + ": ann)") != std::string::npos)
        {
            mallory.SendRawStanza("<presence to='" + mallory.GameAddress(kTwoProgramsRoom, kTwoProgramsGame) +
                                  "/bob'><x xmlns='" + std::string(XmppWire::kMucNs) + "'/></presence>");
            malloryInGame = true;
        }
        if (malloryInGame && !malloryLeftGame &&
            bobTraceNow.find(std::string("Lobby: joined game ") + kTwoProgramsGame) != std::string::npos)
        {
            mallory.SendRawStanza("<presence type='unavailable' to='" +
                                  mallory.GameAddress(kTwoProgramsRoom, kTwoProgramsGame) + "/bob'/>");
            malloryLeftGame = true;
        }
        mallory.RunFor(1);
        if (!eveInRoom &&
            bobTraceNow.find(std::string("Lobby: joined room ") + kTwoProgramsRoom) != std::string::npos)
            eveInRoom = eve.JoinRoom(kTwoProgramsRoom, "");
        else if (eveInRoom && !eveInGame &&
                 annTrace.find(std::string("(") + kTwoProgramsGame + ": ann bob)") != std::string::npos)
            eveInGame = eve.JoinGame(kTwoProgramsGame, "");
        else if (eveInGame && !eveChose && annTrace.find("Player Two plays for machine") != std::string::npos)
            eveChose = HostileMachine::SendList(eve, {HostileMachine::Golfer(eve, "eve", "Eve Crook")});
        else if (eveChose && !eveReported &&
                 annTrace.find("Session: level loaded with result 0") != std::string::npos &&
                 ProgramRun::ReadFile(bobTracePath).find("Session: level loaded with result 0") !=
                     std::string::npos)
            eveReported = TwoProgramsEveReports(eve, annTrace, firstHole);
        else if (eveReported && !eveSent &&
                 ProgramRun::ReadFile(bobTracePath).find("Turn: Player Two (human)") != std::string::npos)
            eveSent = HostileMachine::SendList(eve, {HostileMachine::Golfer(eve, "eve", "Eve Twin")}) &&
                      HostileMachine::SendList(eve, {});
        else if (eveSent && TwoProgramsRefusedEve(annTrace) &&
                 TwoProgramsRefusedEve(ProgramRun::ReadFile(bobTracePath)))
        {
            eve.Disconnect();
            eveLeft = true;
        }
    }
    annRun.join();
    bobRun.join();
    twin.stop = true;
    twinRun.join();
    if (!eveLeft)
        eve.Disconnect();
    EXPECT_TRUE(eveInGame);
    EXPECT_TRUE(eveChose);
    EXPECT_TRUE(eveReported);
    EXPECT_TRUE(eveSent);
    EXPECT_TRUE(eveLeft);

    const std::string annTrace = ProgramRun::ReadFile(annFolder + "/home/parvella-trace.txt");
    const std::string bobTrace = ProgramRun::ReadFile(bobFolder + "/home/parvella-trace.txt");
    ASSERT_TRUE(ann.ended && bob.ended);
    EXPECT_EQ(ann.exitCode, 0) << ann.output << annTrace << server->LogTail();
    EXPECT_EQ(bob.exitCode, 0) << bob.output << bobTrace << server->LogTail();
    // The other account was in the room when Bob came.
    EXPECT_EQ(twin.problem, "");
    EXPECT_TRUE(twin.sawBobCome);
    EXPECT_NE(bobTrace.find(std::string("Lobby chat: ") + kTwoProgramsTwin + ":  I was here first"),
              std::string::npos)
        << bobTrace;
    // Both logged in: Ann through the account she made on the way.
    EXPECT_NE(annTrace.find("Network session: logged in"), std::string::npos) << annTrace;
    EXPECT_NE(bobTrace.find("Network session: logged in"), std::string::npos) << bobTrace;
    EXPECT_NE(annTrace.find("Network session: logging in, creating the account"), std::string::npos)
        << annTrace;
    EXPECT_EQ(bobTrace.find("creating the account"), std::string::npos) << bobTrace;
    // Bob found Ann's room in the tree and joined it; the line he typed reached Ann.
    EXPECT_NE(bobTrace.find(std::string("Lobby: joined room ") + kTwoProgramsRoom), std::string::npos)
        << bobTrace;
    EXPECT_NE(annTrace.find("Lobby chat: bob:  h\xE9llo"), std::string::npos) << annTrace;
    // Ann's game, with Bob in it through her invitation; she started it, both chose golfers and
    // both are on the course.
    EXPECT_NE(bobTrace.find(std::string("Lobby: joined game ") + kTwoProgramsGame), std::string::npos)
        << bobTrace;
    // Mallory held his name in both rooms: he came into each under a nick of his own and was told.
    EXPECT_TRUE(malloryLeftGame);
    EXPECT_NE(bobTrace.find("Lobby chat: The name bob is taken in this room by mallory."), std::string::npos)
        << bobTrace;
    EXPECT_NE(annTrace.find(std::string("(") + kTwoProgramsGame + ": ann mallory)"), std::string::npos)
        << annTrace;
    EXPECT_NE(annTrace.find("Network session: the game starts (this machine hosts it)"), std::string::npos)
        << annTrace;
    EXPECT_NE(bobTrace.find("Network session: the game starts"), std::string::npos) << bobTrace;
    EXPECT_NE(annTrace.find("Session: level loaded with result 0"), std::string::npos) << annTrace;
    EXPECT_NE(bobTrace.find("Session: level loaded with result 0"), std::string::npos) << bobTrace;
    // Both rounds have both golfers: on each machine the other's golfer is played from afar.
    EXPECT_NE(annTrace.find("(remote)"), std::string::npos) << annTrace;
    EXPECT_NE(bobTrace.find("(remote)"), std::string::npos) << bobTrace;
    ProgramRun::Picture shot;
    EXPECT_TRUE(ProgramRun::ReadPng(annFolder + "/ann-tee.png", shot));
    EXPECT_TRUE(ProgramRun::ReadPng(bobFolder + "/bob-tee.png", shot));
    // Eve's golfer was paired into the round, and both refused her reports of 30,000 strokes.
    EXPECT_LT(annTrace.find("Network session: Eve Crook plays for machine"),
              annTrace.find("Session: level loaded"))
        << annTrace;
    EXPECT_TRUE(TwoProgramsRefusedEve(annTrace)) << annTrace;
    EXPECT_TRUE(TwoProgramsRefusedEve(bobTrace)) << bobTrace;
    // Eve's lists reached the host in the round and changed nothing: no golfer came into the round,
    // no list was sent on, and none reached Bob from anybody but the host.
    const size_t annLoaded = annTrace.find("Session: level loaded with result 0");
    const size_t refused = annTrace.find("a record of kind 3 from machine", annLoaded);
    ASSERT_NE(refused, std::string::npos) << annTrace;
    EXPECT_NE(annTrace.find("a record of kind 3 from machine", refused + 1), std::string::npos) << annTrace;
    EXPECT_EQ(annTrace.find("golfers came from", annLoaded), std::string::npos) << annTrace;
    EXPECT_EQ(bobTrace.find("golfers came from the host", bobTrace.find("Session: level loaded")),
              std::string::npos)
        << bobTrace;
    // They played the three holes, each swinging for its own golfer, and both cards read the same.
    const std::vector<std::string> annHoles = ProgramRun::HoleLines(annTrace);
    const std::vector<std::string> bobHoles = ProgramRun::HoleLines(bobTrace);
    ASSERT_EQ(annHoles.size(), 3u) << annTrace;
    EXPECT_EQ(bobHoles, annHoles) << bobTrace;
    for (const std::string& hole : annHoles)
    {
        EXPECT_NE(hole.find("Player One"), std::string::npos) << hole;
        EXPECT_NE(hole.find("Player Two"), std::string::npos) << hole;
        EXPECT_NE(hole.find("Eve Crook"), std::string::npos) << hole;
        EXPECT_EQ(hole.find("Eve Twin"), std::string::npos) << hole;
        EXPECT_EQ(hole.find("30000"), std::string::npos) << hole;
    }
    // Stroke by stroke, each ball came to rest at the same place on both machines.
    const std::vector<std::string> annBalls = ProgramRun::RestingBalls(annTrace);
    EXPECT_GE(annBalls.size(), 6u) << annTrace;
    EXPECT_EQ(ProgramRun::RestingBalls(bobTrace), annBalls);
    EXPECT_NE(annTrace.find("Session: the level is over; final scores"), std::string::npos) << annTrace;
    EXPECT_NE(bobTrace.find("Session: the level is over; final scores"), std::string::npos) << bobTrace;
    // Nobody but Eve's golfer was suspended on the way (a program that ends its run afterwards leaves
    // the game), and no turn of the other program's golfer began without that machine's report
    // (each would have waited out its bound first).
    for (const std::string* trace : {&annTrace, &bobTrace})
    {
        const std::string eveGolfer =
            "golfer " + std::to_string(HostileMachine::PlaceOf(*trace, "Eve Crook")) + " ";
        const std::string eveMachine = "machine " + std::to_string(eveId) + " ";
        const size_t over = trace->find("Session: the level is over");
        for (const char* mark : {"suspended", "starts its turn without its machine's report"})
            for (size_t at = trace->find(mark); at < over; at = trace->find(mark, at + 1))
            {
                const size_t start = trace->rfind('\n', at) + 1;
                const std::string line = trace->substr(start, trace->find('\n', at) - start);
                EXPECT_TRUE(line.find(eveGolfer) != std::string::npos ||
                            line.find(eveMachine) != std::string::npos)
                    << line;
            }
    }

    if (!HasFailure())
    {
        std::filesystem::remove_all(annFolder);
        std::filesystem::remove_all(bobFolder);
    }
}
