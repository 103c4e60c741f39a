// A LAN game of three copies of the built program on this machine: the host (Tools/Scripts/
// LanHost.txt) with two golfers, and two joining machines (Tools/Scripts/LanJoin.txt) with one each,
// Bert playing Player Two and Cleo keeping Player One. One joining machine leaves at its golfer's
// first turn: by quitting the round (Ctrl+Q, Yes) or by being killed, before its swing, right
// after it while the ball flies, or once the ball is at rest. The other two play on to the end of
// the round and end with the same cards: each took the leaver's golfer out at the same point of
// the turn order, after it had played what the leaver sent. A game of four machines (the host
// with its player's golfer alone, and Dora joining with Player Two as well) loses two of them at
// different points of their turns, and the two left play on alike.

#include "Support/ProgramRun.h"
#include "Support/ReservedLanPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string Replaced(std::string text, const std::string& from, const std::string& to, bool all = false)
{
    size_t at = text.find(from);
    if (text.empty() || at == std::string::npos)
        return std::string();
    do
    {
        text.replace(at, from.size(), to);
        at = text.find(from, at + to.size());
    } while (all && at != std::string::npos);
    return text;
}

// The script without its lines timed from `from` to `to` (milliseconds, both included).
std::string WithoutLines(const std::string& text, long from, long to)
{
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);)
    {
        const long time = std::atol(line.c_str());
        if (!line.empty() && line[0] != '#' && time >= from && time <= to)
            continue;
        kept += line + "\n";
    }
    return kept;
}

// The script cut after the first line holding `after` and the number of lines after it given by
// keep, then the caller's lines, each "<milliseconds after the last line kept> <event> ...".
std::string CutAfter(const std::string& text, const std::string& after, int keep,
                     const std::vector<std::string>& ending)
{
    size_t at = text.find(after);
    if (at == std::string::npos)
        return std::string();
    size_t lineStart = text.rfind('\n', at) + 1;
    for (int i = 0; i <= keep; ++i)
    {
        const size_t end = text.find('\n', lineStart);
        if (end == std::string::npos)
            return std::string();
        lineStart = end + 1;
    }
    std::string cut = text.substr(0, lineStart);
    const size_t lastStart = cut.rfind('\n', cut.size() - 2) + 1;
    const long time = std::atol(cut.c_str() + lastStart);
    for (const std::string& line : ending)
        cut += std::to_string(time + std::atol(line.c_str())) + line.substr(line.find(' ')) + "\n";
    return cut;
}

// Kills the program as soon as its trace holds the text: looked at every millisecond, so that a
// program run with --fast is caught close to the line (its ball flies for some tens of
// milliseconds). False when the program ended first or the bound passed.
bool KillOnLine(const ProgramRun::Started& started, const std::string& path, const std::string& text)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(ProgramRun::kSafetyNetSeconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (ProgramRun::ReadFile(path).find(text) != std::string::npos)
            return ::kill(started.process, SIGKILL) == 0;
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(started.process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == started.process)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(started.process, SIGKILL);
    return false;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

enum class Leaving
{
    QuitBeforeSwing,
    QuitBallInFlight,
    QuitBallAtRest,
    KilledBeforeSwing,
    KilledBallInFlight,
    KilledBallAtRest,
};

// A machine that leaves at its golfer's first turn, and how.
struct Departure
{
    std::string home;
    Leaving leaving;
};

class LanLeaverRunTest : public ProgramRun::FolderTest
{
protected:
    LanLeaverRunTest() : FolderTest("parvella-lanleave") {}
    ~LanLeaverRunTest() override
    {
        for (const char* name : {"PARVELLA_LAN_BROADCAST", "PARVELLA_LAN_PORT", "PARVELLA_LAN_DROP_SECONDS"})
            ::unsetenv(name);
    }
    std::string Trace(const std::string& home)
    {
        return ProgramRun::ReadFile(m_folder + "/" + home + "/parvella-trace.txt");
    }

    // Plays the round of the host and the joining machines named (of bert, cleo and dora, in
    // that order), the scripts of those in `departures` changed as each one's leaving says;
    // checks that the programs that stay end the round with the same cards. The host plays with
    // its computer golfer as well when withComputerGolfer is set.
    void PlayWithLeavers(const std::vector<std::string>& joiners, const std::vector<Departure>& departures,
                         bool withComputerGolfer);
    void PlayWithALeaver(const std::string& leaverHome, Leaving leaving)
    {
        PlayWithLeavers({"bert", "cleo"}, {{leaverHome, leaving}}, true);
    }
};

// The golfer a joining machine plays: Bert and Dora choose Player Two, Cleo keeps Player One.
std::string GolferOf(const std::string& home)
{
    return home == "cleo" ? "Player One" : "Player Two";
}

void LanLeaverRunTest::PlayWithLeavers(const std::vector<std::string>& joiners,
                                       const std::vector<Departure>& departures, bool withComputerGolfer)
{
    ASSERT_FALSE(m_folder.empty());
    const ReservedLanPort reserved;
    const int port = reserved.Port();
    ASSERT_GT(port, 0);
    ::setenv("PARVELLA_LAN_BROADCAST", "127.255.255.255", 1);
    ::setenv("PARVELLA_LAN_PORT", std::to_string(port).c_str(), 1);
    // A killed machine is heard closing its connection at once; a loaded machine that is only slow
    // must not be taken for one that left.
    ::setenv("PARVELLA_LAN_DROP_SECONDS", "600", 1);
    const std::string scripts = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/";
    const size_t golferCount = (withComputerGolfer ? 2 : 1) + joiners.size();
    const std::string golfers = std::to_string(golferCount);

    // The host starts once every joining machine is in its game, and the round once the golfers
    // of all have come (in whichever order).
    std::string host =
        Replaced(ProgramRun::ReadFile(scripts + "LanHost.txt"), "Lobby: game Fairway with 2 players",
                 "Lobby: game Fairway with " + std::to_string(1 + joiners.size()) + " players");
    const std::string listWait = "wait 300 Network session: a player list of 1 golfers from a client\n";
    std::string moreListWaits = listWait;
    for (size_t i = 1; i < joiners.size(); ++i)
        moreListWaits += "15355 " + listWait;
    host = Replaced(host, listWait, moreListWaits);
    // Without the clicks that add the computer golfer.
    if (!withComputerGolfer)
        host = WithoutLines(host, 14750, 15150);
    ASSERT_FALSE(host.empty());
    // Each joining machine waits for the host's list of every golfer.
    const std::string joinText =
        Replaced(ProgramRun::ReadFile(scripts + "LanJoin.txt"), "a player list of 3 golfers from the host",
                 "a player list of " + golfers + " golfers from the host");
    ASSERT_FALSE(joinText.empty());
    std::vector<std::string> joinScripts;
    for (const std::string& home : joiners)
    {
        std::string script = joinText;
        if (GolferOf(home) == "Player One")
        {
            script = WithoutLines(script, 6350, 7350);
            script = Replaced(script, "Turn: Player Two (human)", "Turn: Player One (human)", true);
        }
        const std::string name = std::string(1, static_cast<char>(std::toupper(home[0]))) + home.substr(1);
        std::string typed;
        for (size_t i = 0; i < name.size(); ++i)
            typed += std::to_string(2900 + 30 * i) + " char " + name[i] + "\n";
        script = Replaced(script, "2900 char B\n2930 char e\n2960 char r\n2990 char t\n", typed);
        ASSERT_FALSE(script.empty()) << home;
        joinScripts.push_back(script);
    }

    // Each leaver's script ends at its golfer's first turn as its leaving says; a killed one
    // waits there to be killed on the line named.
    std::vector<std::string> killAt(joiners.size());
    std::vector<bool> leaves(joiners.size(), false);
    for (const Departure& departure : departures)
    {
        const size_t at = std::find(joiners.begin(), joiners.end(), departure.home) - joiners.begin();
        ASSERT_LT(at, joiners.size()) << departure.home;
        leaves[at] = true;
        std::string& leaverScript = joinScripts[at];
        const std::string golfer = GolferOf(departure.home);
        const std::string turn = "wait 300 Turn: " + golfer + " (human)";
        const std::vector<std::string> quit{"0 answer yes", "100 key down CONTROL", "150 key press Q",
                                            "200 key up CONTROL", "300 wait 120 a text that never comes"};
        const std::vector<std::string> stay{"0 wait 120 a text that never comes"};
        std::vector<std::string> atRest{"0 wait 300 Ball at rest: " + golfer + ", stroke 1"};
        switch (departure.leaving)
        {
        case Leaving::QuitBeforeSwing:
            leaverScript = CutAfter(leaverScript, turn, 0, quit);
            break;
        case Leaving::QuitBallInFlight:
            // The third click sends the swing; the program quits a tenth of a second later.
            leaverScript = CutAfter(leaverScript, turn, 7, quit);
            break;
        case Leaving::QuitBallAtRest:
            atRest.insert(atRest.end(), quit.begin(), quit.end());
            leaverScript = CutAfter(leaverScript, turn, 7, atRest);
            break;
        case Leaving::KilledBeforeSwing:
            leaverScript = CutAfter(leaverScript, turn, 0, stay);
            killAt[at] = "Turn: " + golfer + " (human)";
            break;
        case Leaving::KilledBallInFlight:
            // Killed as soon as its swing has gone to the host, the ball still in the air.
            leaverScript = CutAfter(leaverScript, turn, 7, stay);
            killAt[at] = "Network session: the swing of golfer";
            break;
        case Leaving::KilledBallAtRest:
            leaverScript = CutAfter(leaverScript, turn, 7, stay);
            killAt[at] = "Ball at rest: " + golfer + ", stroke 1";
            break;
        }
        ASSERT_FALSE(leaverScript.empty()) << departure.home;
    }
    std::ofstream(m_folder + "/host-script.txt") << host;
    for (size_t i = 0; i < joiners.size(); ++i)
        std::ofstream(m_folder + "/" + joiners[i] + "-script.txt") << joinScripts[i];

    std::vector<std::string> homes{"host"};
    homes.insert(homes.end(), joiners.begin(), joiners.end());
    std::vector<ProgramRun::Started> started;
    for (const std::string& home : homes)
    {
        ProgramRun::Options options;
        options.home = home;
        started.push_back(ProgramRun::Start(
            PARVELLA_PROGRAM, m_folder,
            {"--headless", "--fast", "--steady", "--script", home + "-script.txt", "/NOINTRO"}, options));
    }
    for (size_t i = 0; i < joiners.size(); ++i)
    {
        if (killAt[i].empty())
            continue;
        EXPECT_TRUE(
            KillOnLine(started[i + 1], m_folder + "/" + joiners[i] + "/parvella-trace.txt", killAt[i]))
            << Trace(joiners[i]);
    }
    std::vector<ProgramRun::Result> results(started.size());
    std::vector<std::thread> waits;
    for (size_t i = 0; i < started.size(); ++i)
        waits.emplace_back([&, i]
                           { results[i] = ProgramRun::Wait(started[i], ProgramRun::kSafetyNetSeconds); });
    for (std::thread& wait : waits)
        wait.join();

    const std::string hostTrace = Trace("host");
    // All golfers were in the round, and each leaver's golfer came to its turn.
    EXPECT_NE(hostTrace.find("Session: level loaded with result 0"), std::string::npos) << hostTrace;
    for (const Departure& departure : departures)
        EXPECT_NE(Trace(departure.home).find("Turn: " + GolferOf(departure.home) + " (human)"),
                  std::string::npos)
            << Trace(departure.home);
    const std::vector<std::string> hostHoles = ProgramRun::HoleLines(hostTrace);
    ASSERT_EQ(hostHoles.size(), 1u) << hostTrace;
    for (size_t i = 0; i < homes.size(); ++i)
    {
        if (i > 0 && leaves[i - 1])
            continue;
        const ProgramRun::Result& run = results[i];
        ASSERT_TRUE(run.ended) << homes[i] << "\n" << run.output;
        EXPECT_EQ(run.exitCode, 0) << homes[i] << "\n" << run.output;
        const std::string trace = Trace(homes[i]);
        // Those left play the hole to its end with the same card and each ball at the same place.
        EXPECT_EQ(ProgramRun::HoleLines(trace), hostHoles) << homes[i] << "\n" << trace;
        EXPECT_EQ(ProgramRun::RestingBalls(trace), ProgramRun::RestingBalls(hostTrace)) << homes[i] << "\n"
                                                                                        << trace;
        EXPECT_NE(trace.find("Session: the level is over; final scores"), std::string::npos)
            << homes[i] << "\n"
            << trace;
        // None waited out the bound for the report of a machine still in the game: all kept to
        // the same turn order.
        EXPECT_EQ(trace.find("starts its turn without its machine's report"), std::string::npos)
            << homes[i] << "\n"
            << trace;
        // Each heard every leaver go and took its golfer out of the round.
        EXPECT_EQ(Count(trace, "is suspended: its machine has left the game"), departures.size())
            << homes[i] << "\n"
            << trace;
        // The final card is the same on every machine left: every golfer who finished first, then
        // each leaver's golfer, marked as out of the round, whatever it scored.
        const std::vector<std::string> card = ProgramRun::TraceLines(trace, "Final card: ");
        EXPECT_EQ(card, ProgramRun::TraceLines(hostTrace, "Final card: ")) << homes[i] << "\n" << trace;
        ASSERT_EQ(card.size(), golferCount) << homes[i] << "\n" << trace;
        for (size_t row = 0; row < card.size(); ++row)
        {
            const bool out =
                card[row].size() > 6 && card[row].compare(card[row].size() - 6, 6, " (out)") == 0;
            EXPECT_EQ(out, row >= card.size() - departures.size()) << card[row] << "\n" << trace;
        }
    }
}
} // namespace

TEST_F(LanLeaverRunTest, AJoinerQuittingWhileItsBallFliesLeavesTheOtherTwoPlayingToTheSameCards)
{
    PlayWithALeaver("bert", Leaving::QuitBallInFlight);
}

TEST_F(LanLeaverRunTest, TheOtherJoinerQuittingWhileItsBallFliesLeavesTheOtherTwoPlayingToTheSameCards)
{
    PlayWithALeaver("cleo", Leaving::QuitBallInFlight);
}

TEST_F(LanLeaverRunTest, AJoinerQuittingBeforeItsSwingLeavesTheOtherTwoPlayingToTheSameCards)
{
    PlayWithALeaver("bert", Leaving::QuitBeforeSwing);
}

TEST_F(LanLeaverRunTest, AJoinerQuittingOnceItsBallRestsLeavesTheOtherTwoPlayingToTheSameCards)
{
    PlayWithALeaver("cleo", Leaving::QuitBallAtRest);
}

TEST_F(LanLeaverRunTest, AJoinerKilledBeforeItsSwingLeavesTheOtherTwoPlayingToTheSameCards)
{
    PlayWithALeaver("cleo", Leaving::KilledBeforeSwing);
}

TEST_F(LanLeaverRunTest, AJoinerKilledWhileItsBallFliesLeavesTheOtherTwoPlayingToTheSameCards)
{
    PlayWithALeaver("bert", Leaving::KilledBallInFlight);
}

TEST_F(LanLeaverRunTest, TheOtherJoinerKilledWhileItsBallFliesLeavesTheOtherTwoPlayingToTheSameCards)
{
    PlayWithALeaver("cleo", Leaving::KilledBallInFlight);
}

TEST_F(LanLeaverRunTest, AJoinerKilledOnceItsBallRestsLeavesTheOtherTwoPlayingToTheSameCards)
{
    PlayWithALeaver("bert", Leaving::KilledBallAtRest);
}

TEST_F(LanLeaverRunTest,
       FourMachinesOfWhichOneQuitsWhileItsBallFliesAndOneIsKilledBeforeItsSwingPlayOnToTheSameCards)
{
    PlayWithLeavers({"bert", "cleo", "dora"},
                    {{"bert", Leaving::QuitBallInFlight}, {"cleo", Leaving::KilledBeforeSwing}}, false);
}

TEST_F(LanLeaverRunTest,
       FourMachinesOfWhichOneIsKilledWhileItsBallFliesAndOneQuitsOnceItsBallRestsPlayOnToTheSameCards)
{
    PlayWithLeavers({"bert", "cleo", "dora"},
                    {{"cleo", Leaving::KilledBallInFlight}, {"dora", Leaving::QuitBallAtRest}}, false);
}
