// A LAN game of the two programs of Tools/Scripts/LanHost.txt and LanJoin.txt, with a third machine
// in it that is not a program but this test: it joins the host's game before the start like any
// player and chooses a golfer of its own, Mallory Crook, whom the host pairs into the round. Once
// both rounds run it sends one swing for its golfer and reports the hole's end with no stroke and
// the swing's ball at rest fifty yards from the tee, wherever the swing put it, then reports,
// mid-hole and at the hole's end, 30,000 strokes, sends the host a player list of
// another golfer and then an empty list, to everybody, and leaves. The honest programs refuse the
// reports and the lists, play the swing, take the stranger's golfer out of the round as that of a
// machine that left, and play on to the end of the round with the same cards, on which no 30,000
// stands. Beside the stranger the joining program plays honestly with a mulligan, which the host's
// game allows: its golfer's drive is taken back and played again, and both programs take its
// reports and count the hole without the stroke taken back, and its last putt is conceded. The
// host is held from that last turn until the joining program has finished the round and left: it
// plays that turn out, conceded putt and all, from what came before the program left.

#include "Engine/Network/LanService.h"
#include "HostileMachine.h"
#include "Engine/Network/PlayerListRecord.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Support/LanLoopback.h"
#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// A script's text with one line's text replaced; empty when that text is not in it.
std::string HostileReplaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (text.empty() || at == std::string::npos)
        return std::string();
    return text.replace(at, from.size(), to);
}

// A script of Tools/Scripts with one line's text replaced.
std::string HostileScriptWith(const std::string& name, const std::string& from, const std::string& to)
{
    std::string text = ProgramRun::ReadFile(std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/" + name);
    const size_t at = text.find(from);
    if (at == std::string::npos)
        return std::string();
    return text.replace(at, from.size(), to);
}

// A script's text with every event from a time on put later by a number of milliseconds (the
// events of a script are played in the order of their times, wherever they stand).
std::string HostileDelayedFrom(const std::string& text, long from, long by)
{
    std::string delayed;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        char* rest = nullptr;
        const long time = std::strtol(line.c_str(), &rest, 10);
        if (rest != line.c_str() && time >= from)
            delayed += std::to_string(time + by) + rest;
        else
            delayed += line;
        start = end;
    }
    return delayed;
}

class HostileLanMemberRunTest : public ProgramRun::FolderTest
{
protected:
    HostileLanMemberRunTest() : FolderTest("parvella-hostilelan") {}
    ~HostileLanMemberRunTest() override
    {
        for (const char* name : {"PARVELLA_LAN_BROADCAST", "PARVELLA_LAN_PORT", "PARVELLA_LAN_DROP_SECONDS"})
            ::unsetenv(name);
    }
    std::string Trace(const char* home)
    {
        return ProgramRun::ReadFile(m_folder + "/" + home + "/parvella-trace.txt");
    }
};
} // namespace

TEST_F(HostileLanMemberRunTest, ListsAMemberSendsMidRoundChangeNothingAndBothProgramsPlayToTheSameCards)
{
    ASSERT_FALSE(m_folder.empty());
    ::setenv("PARVELLA_LAN_BROADCAST", "127.255.255.255", 1);
    const ReservedLanPort reserved;
    ASSERT_GT(reserved.Port(), 0);
    ::setenv("PARVELLA_LAN_PORT", std::to_string(reserved.Port()).c_str(), 1);
    // A machine busy with other work may serve its connections late (a level loading on a loaded
    // machine keeps the host away from them for seconds): no machine of this run, the stranger
    // included, takes that for having left. Every departure here is a closed connection.
    ::setenv("PARVELLA_LAN_DROP_SECONDS", "600", 1);
    // The host starts the game once the joining program and the stranger are both in it, and the
    // round once the golfers of both have come (in whichever order they come).
    std::string hostScript = HostileScriptWith("LanHost.txt", "Lobby: game Fairway with 2 players",
                                               "Lobby: game Fairway with 3 players");
    hostScript =
        HostileReplaced(hostScript, "wait 300 Network session: a player list of 1 golfers from a client\n",
                        "wait 300 Network session: Player Two plays for machine\n"
                        "15355 wait 300 Network session: Mallory Crook plays for machine\n");
    // The host's player allows a mulligan and concedes putts of a yard in the game's setup: after
    // choosing the holes it opens the mulligans list and chooses "1", then the gimme list and
    // chooses its last row (36 inches).
    const std::string holesChosen = "9830 mouse up left 597 367\n";
    hostScript = HostileReplaced(hostScript, holesChosen,
                                 holesChosen + "9930 mouse move 604 357\n"
                                               "9980 mouse down left 604 357\n"
                                               "10030 mouse up left 604 357\n"
                                               "10130 mouse move 600 370\n"
                                               "10180 mouse down left 600 370\n"
                                               "10230 mouse up left 600 370\n"
                                               "10280 mouse move 604 390\n"
                                               "10290 mouse down left 604 390\n"
                                               "10300 mouse up left 604 390\n"
                                               "10310 mouse move 600 477\n"
                                               "10320 mouse down left 600 477\n"
                                               "10325 mouse up left 600 477\n");
    ASSERT_FALSE(hostScript.empty());
    std::ofstream(m_folder + "/host-script.txt") << hostScript;
    // The joining program waits for the host's list of all four golfers. At its golfer's second
    // turn its player takes the drive back (the round's menu, the ball's options, Ctrl+M) and
    // swings it again as before: the golfer plays the hole as it would have without the drive
    // taken back, with one turn more, and everything after the retaken drive comes that much later.
    // Its fifth stroke, a putt a little firmer than the script's, stops short of the hole within
    // the gimme distance, and at its sixth turn its player takes the gimme (the ball's options,
    // Ctrl+G) instead of putting.
    const std::string firstDrive = "16180 mouse move 320 420\n"
                                   "16230 mouse down left 320 420\n"
                                   "16280 mouse up left 320 420\n"
                                   "17380 mouse down left 320 420\n"
                                   "17430 mouse up left 320 420\n"
                                   "18480 mouse down left 320 420\n"
                                   "18530 mouse up left 320 420\n";
    const long later = 14560;
    std::string joinScript =
        HostileScriptWith("LanJoin.txt", "a player list of 3 golfers from the host",
                          "a player list of 4 golfers from the host");
    joinScript = HostileReplaced(joinScript, "58070 mouse down left 320 420\n58120 mouse up left 320 420\n",
                                 "58100 mouse down left 320 420\n58150 mouse up left 320 420\n");
    joinScript = HostileReplaced(joinScript,
                                 "67730 mouse move 320 420\n"
                                 "67780 mouse down left 320 420\n"
                                 "67830 mouse up left 320 420\n"
                                 "67980 mouse down left 320 420\n"
                                 "68030 mouse up left 320 420\n"
                                 "69080 mouse down left 320 420\n"
                                 "69130 mouse up left 320 420\n",
                                 "61720 key press F9\n"
                                 "62220 mouse move 70 545\n"
                                 "62270 mouse down left 70 545\n"
                                 "62320 mouse up left 70 545\n"
                                 "62820 key down CONTROL\n"
                                 "62870 key press G\n"
                                 "62920 key up CONTROL\n");
    joinScript = HostileReplaced(HostileDelayedFrom(joinScript, 19030, later), firstDrive,
                                 firstDrive + "19030 wait 300 Turn: Player Two (human)\n"
                                              "21030 key press F9\n"
                                              "21530 mouse move 70 545\n"
                                              "21580 mouse down left 70 545\n"
                                              "21630 mouse up left 70 545\n"
                                              "22130 key down CONTROL\n"
                                              "22180 key press M\n"
                                              "22230 key up CONTROL\n"
                                              "22730 wait 300 Turn: Player Two (human)\n" +
                                              HostileDelayedFrom(firstDrive, 0, later));
    ASSERT_FALSE(joinScript.empty());
    std::ofstream(m_folder + "/join-script.txt") << joinScript;

    ProgramRun::Options hostOptions;
    hostOptions.home = "host";
    ProgramRun::Options joinOptions;
    joinOptions.home = "join";
    const ProgramRun::Started hostStarted = ProgramRun::Start(
        PARVELLA_PROGRAM, m_folder,
        {"--headless", "--fast", "--steady", "--script", "host-script.txt", "/NOINTRO"}, hostOptions);
    const ProgramRun::Started joinStarted = ProgramRun::Start(
        PARVELLA_PROGRAM, m_folder,
        {"--headless", "--fast", "--steady", "--script", "join-script.txt", "/NOINTRO"}, joinOptions);
    ProgramRun::Result host;
    ProgramRun::Result join;
    std::atomic<int> running{2};
    std::thread hostWait(
        [&]
        {
            host = ProgramRun::Wait(hostStarted, ProgramRun::kSafetyNetSeconds);
            --running;
        });
    std::atomic<bool> joinEnded{false};
    std::thread joinWait(
        [&]
        {
            join = ProgramRun::Wait(joinStarted, ProgramRun::kSafetyNetSeconds);
            joinEnded = true;
            --running;
        });

    // The stranger: logged in on the LAN, in the game before it starts with a golfer of its own,
    // heard from all along until it leaves.
    const std::string refused = "reported 30000 strokes for golfer";
    const std::string dropped = "with counts beyond a hole's";
    // Its golfer's one swing made a stroke: a report of none is refused as well.
    const std::string fewer = "reported 0 strokes for golfer";
    const auto BothRefused = [&](const std::string& trace)
    {
        return trace.find(refused) != std::string::npos && trace.find(dropped) != std::string::npos &&
               trace.find(fewer) != std::string::npos;
    };
    // The host's refusals of lists after the level loaded.
    const auto ListsRefused = [](const std::string& trace)
    {
        int count = 0;
        const size_t loaded = trace.find("Session: level loaded with result 0");
        for (size_t at = loaded == std::string::npos ? loaded : trace.find("a record of kind 3 from machine", loaded);
             at != std::string::npos; at = trace.find("a record of kind 3 from machine", at + 1))
            ++count;
        return count;
    };
    LanService stranger(LanService::SettingsFromEnvironment());
    bool joined = false;
    bool chose = false;
    bool reported = false;
    bool sent = false;
    bool left = false;
    int firstHole = 0;
    int mulligansAllowed = -1;
    int gimmeDistance = -1;
    bool hostHeld = false;
    bool hostReleased = false;
    if (stranger.Connect() && stranger.Login("Mallory", ""))
    {
        while (running > 0)
        {
            if (!left)
            {
                stranger.Poll();
                NetworkRecord record;
                while (stranger.TakeRecord(record))
                {
                    // The host's settings name the round's first hole.
                    CBaseGameSettings settings;
                    if (record.id == PACKET_GAME_SETTINGS && record.data &&
                        record.data->GetDataSize() == sizeof(settings))
                    {
                        std::memcpy(static_cast<void*>(&settings), record.data->GetData(), sizeof(settings));
                        firstHole = settings.m_firstHole;
                        mulligansAllowed = settings.m_mulligansAllowed;
                        gimmeDistance = settings.m_gimmieDistance;
                    }
                }
            }
            if (!joined && !stranger.IsJoinPending())
            {
                stranger.UpdateGameList();
                for (int i = 0; i < stranger.GetNumberOfGames(); ++i)
                    if (stranger.GetGameName(i) == "Fairway" && !stranger.IsGameInProgress("Fairway"))
                        stranger.JoinGame("Fairway", "");
                joined =
                    stranger.IsGameMember(stranger.HostId()) && stranger.HostId() != stranger.OwnClientId();
            }
            const std::string hostTrace = Trace("host");
            // Its golfer follows the joining program's, as a slower machine's does.
            if (joined && !chose &&
                hostTrace.find("Network session: Player Two plays for machine") != std::string::npos)
                chose = HostileMachine::SendList(stranger, {HostileMachine::Golfer(stranger, "Mallory", "Mallory Crook")});
            int gameId = 0;
            int index = -1;
            if (chose && !reported &&
                hostTrace.find("Session: level loaded with result 0") != std::string::npos &&
                Trace("join").find("Session: level loaded with result 0") != std::string::npos &&
                (index = HostileMachine::PlaceOf(hostTrace, "Mallory Crook", &gameId)) >= 0)
                reported = HostileMachine::SendSwingAndFewerStrokes(stranger, gameId, index, firstHole) &&
                           HostileMachine::SendBallAtRestElsewhere(stranger, gameId, index, firstHole, 0.0f,
                                                                   50.0f) &&
                           HostileMachine::SendReports(stranger, gameId, index, firstHole);
            if (reported && !sent && Trace("join").find("Turn: Player Two (human)") != std::string::npos)
                sent = HostileMachine::SendList(stranger, {HostileMachine::Golfer(stranger, "Mallory", "Mallory Twin")}) &&
                       HostileMachine::SendList(stranger, {});
            // It leaves only once both programs refused its reports and the host had both its
            // lists: a machine that leaves earlier may take what it sent last with it. (Its report
            // of the ball at rest went before them; the programs refuse it once they have played
            // the swing, which they play out after it has left.)
            if (sent && !left && BothRefused(hostTrace) && BothRefused(Trace("join")) &&
                ListsRefused(hostTrace) >= 2)
            {
                stranger.Disconnect();
                left = true;
            }
            // The host falls behind at the end: it is held from the joining program's last turn
            // (its gimme, after its golfer's fifth stroke; that program has had all it needs of
            // the host by then) until that program has finished the round and left. The host
            // then plays that turn out from what came before the program left, and counts the
            // conceded putt as the program did.
            if (!hostHeld)
            {
                const std::string joinTrace = Trace("join");
                const size_t fifth = joinTrace.find("Ball at rest: Player Two, stroke 5,");
                if (fifth != std::string::npos &&
                    joinTrace.find("Turn: Player Two (human)", fifth) != std::string::npos)
                    hostHeld = ::kill(hostStarted.process, SIGSTOP) == 0;
            }
            if (hostHeld && !hostReleased && joinEnded)
                hostReleased = ::kill(hostStarted.process, SIGCONT) == 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!left)
            stranger.Disconnect();
    }
    if (hostHeld && !hostReleased)
        ::kill(hostStarted.process, SIGCONT);
    hostWait.join();
    joinWait.join();
    EXPECT_TRUE(joined);
    EXPECT_TRUE(chose);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(sent);
    EXPECT_TRUE(left);
    // The game the host set up allows the joining program's mulligan, and concedes putts of a
    // yard.
    EXPECT_EQ(mulligansAllowed, 1);
    EXPECT_EQ(gimmeDistance, 36);

    ASSERT_TRUE(host.ended) << host.output;
    ASSERT_TRUE(join.ended) << join.output;
    EXPECT_EQ(host.exitCode, 0) << host.output;
    EXPECT_EQ(join.exitCode, 0) << join.output << Trace("join");
    const std::string hostTrace = Trace("host");
    const std::string joinTrace = Trace("join");
    // The stranger's golfer was paired into the round like the joining program's.
    const size_t loaded = hostTrace.find("Session: level loaded with result 0");
    ASSERT_NE(loaded, std::string::npos) << hostTrace;
    EXPECT_LT(hostTrace.find("Network session: Mallory Crook plays for machine"), loaded) << hostTrace;
    // Both refused the reports of 30,000 strokes.
    EXPECT_TRUE(BothRefused(hostTrace.substr(loaded))) << hostTrace;
    EXPECT_TRUE(BothRefused(joinTrace)) << joinTrace;
    // The host had both lists, and took neither into the round: it sent nothing on.
    const size_t first = hostTrace.find("a record of kind 3 from machine", loaded);
    ASSERT_NE(first, std::string::npos) << hostTrace;
    EXPECT_NE(hostTrace.find("a record of kind 3 from machine", first + 1), std::string::npos) << hostTrace;
    EXPECT_EQ(hostTrace.find("golfers came from", loaded), std::string::npos) << hostTrace;
    EXPECT_EQ(joinTrace.find("golfers came from the host", joinTrace.find("Session: level loaded")),
              std::string::npos)
        << joinTrace;
    // Both played the hole to the end with the same four golfers and the same card, on which the
    // stranger's golfer has no 30,000 strokes and its twin is not.
    const std::vector<std::string> hostHoles = ProgramRun::HoleLines(hostTrace);
    ASSERT_EQ(hostHoles.size(), 1u) << hostTrace;
    EXPECT_EQ(ProgramRun::HoleLines(joinTrace), hostHoles) << joinTrace;
    EXPECT_NE(hostHoles[0].find("Player Two"), std::string::npos) << hostHoles[0];
    EXPECT_NE(hostHoles[0].find("Mallory Crook"), std::string::npos) << hostHoles[0];
    EXPECT_EQ(hostHoles[0].find("Mallory Twin"), std::string::npos) << hostHoles[0];
    EXPECT_EQ(hostHoles[0].find("30000"), std::string::npos) << hostHoles[0];
    EXPECT_EQ(ProgramRun::RestingBalls(joinTrace), ProgramRun::RestingBalls(hostTrace));
    // The stranger's golfer's drive rests where the swing put it, not where its machine said.
    const int malloryPlace = HostileMachine::PlaceOf(hostTrace, "Mallory Crook");
    const std::string moved = "reported golfer " + std::to_string(malloryPlace) + "'s ball at 0.0 50.0 yards";
    EXPECT_NE(hostTrace.find(moved), std::string::npos) << hostTrace;
    EXPECT_NE(joinTrace.find(moved), std::string::npos) << joinTrace;
    const std::vector<std::string> balls = ProgramRun::RestingBalls(hostTrace);
    const auto mallory = std::find_if(
        balls.begin(), balls.end(),
        [](const std::string& line) { return line.rfind("Ball at rest: Mallory Crook, stroke 1,", 0) == 0; });
    ASSERT_NE(mallory, balls.end()) << hostTrace;
    EXPECT_EQ(mallory->find("at 0.0 50.0 yards"), std::string::npos) << *mallory;
    EXPECT_NE(hostTrace.find("Session: the level is over; final scores"), std::string::npos) << hostTrace;
    EXPECT_NE(joinTrace.find("Session: the level is over; final scores"), std::string::npos) << joinTrace;

    // The joining program's honest mulligan and conceded putt: both programs took its drive back
    // (the retaken drive is stroke 1 again), neither refused a report of its golfer, and both cards
    // count the hole's strokes without the one taken back and with the putt conceded.
    const int playerTwo = HostileMachine::PlaceOf(hostTrace, "Player Two");
    ASSERT_GE(playerTwo, 0) << hostTrace;
    for (const std::string* trace : {&hostTrace, &joinTrace})
    {
        std::vector<std::string> strokes;
        for (const std::string& line : ProgramRun::RestingBalls(*trace))
            if (line.rfind("Ball at rest: Player Two, stroke", 0) == 0)
                strokes.push_back(line);
        ASSERT_GE(strokes.size(), 2u) << *trace;
        EXPECT_EQ(strokes[0].rfind("Ball at rest: Player Two, stroke 1,", 0), 0u) << strokes[0];
        EXPECT_EQ(strokes[1].rfind("Ball at rest: Player Two, stroke 1,", 0), 0u) << strokes[1];
        // The last putt was conceded: the hole's strokes are those played, the drive taken back
        // not among them, and the conceded putt.
        const std::string lastPlayed =
            "Ball at rest: Player Two, stroke " + std::to_string(strokes.size() - 1) + ",";
        EXPECT_EQ(strokes.back().rfind(lastPlayed, 0), 0u) << strokes.back();
        const std::string card = "Player Two " + std::to_string(strokes.size()) + " (";
        EXPECT_NE(ProgramRun::HoleLines(*trace)[0].find(card), std::string::npos) << card << "\n" << *trace;
        for (const std::string& line : ProgramRun::TraceLines(*trace, "Remote control: "))
            if (line.find("refused") != std::string::npos)
            {
                EXPECT_EQ(line.find("golfer " + std::to_string(playerTwo) + " "), std::string::npos) << line;
                EXPECT_EQ(line.find("golfer " + std::to_string(playerTwo) + "'s"), std::string::npos) << line;
            }
    }
}
