// A LAN game of three copies of the built program on this machine: the host (Tools/Scripts/
// LanHost.txt) with two golfers, and two joining machines (Tools/Scripts/LanJoin.txt) with one each,
// Bert playing Player Two and Cleo keeping Player One. One joining machine leaves at its golfer's
// first turn: by quitting the round (Ctrl+Q, Yes) or by being killed, before its swing, right
// after it while the ball flies, or once the ball is at rest. The other two play on to the end of
// the round and end with the same cards: each took the leaver's golfer out at the same point of
// the turn order, after it had played what the leaver sent.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// A UDP port nobody on this machine listens on now.
int FreeLanPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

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

enum class Leaving
{
    QuitBeforeSwing,
    QuitBallInFlight,
    QuitBallAtRest,
    KilledBeforeSwing,
    KilledBallInFlight,
    KilledBallAtRest,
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
    std::string Trace(const std::string& home) { return ProgramRun::ReadFile(m_folder + "/" + home + "/parvella-trace.txt"); }

    // Plays the round with the leaving machine's script changed as `leaving` says; checks that
    // the two other programs end the round with the same cards.
    void PlayWithALeaver(const std::string& leaverHome, Leaving leaving);
};

void LanLeaverRunTest::PlayWithALeaver(const std::string& leaverHome, Leaving leaving)
{
    ASSERT_FALSE(m_folder.empty());
    const int port = FreeLanPort();
    ASSERT_GT(port, 0);
    ::setenv("PARVELLA_LAN_BROADCAST", "127.255.255.255", 1);
    ::setenv("PARVELLA_LAN_PORT", std::to_string(port).c_str(), 1);
    // A killed machine is heard closing its connection at once; a loaded machine that is only slow
    // must not be taken for one that left.
    ::setenv("PARVELLA_LAN_DROP_SECONDS", "600", 1);
    const std::string scripts = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/";

    // The host starts once both joining machines are in its game, and the round once the golfers
    // of both have come (in whichever order).
    std::string host = Replaced(ProgramRun::ReadFile(scripts + "LanHost.txt"), "Lobby: game Fairway with 2 players",
                                "Lobby: game Fairway with 3 players");
    host = Replaced(host, "wait 300 Network session: a player list of 1 golfers from a client\n",
                    "wait 300 Network session: a player list of 1 golfers from a client\n"
                    "15355 wait 300 Network session: a player list of 1 golfers from a client\n");
    ASSERT_FALSE(host.empty());
    // Bert chooses Player Two, Cleo keeps Player One; each waits for the host's list of all four.
    const std::string joinText = Replaced(ProgramRun::ReadFile(scripts + "LanJoin.txt"),
                                          "a player list of 3 golfers from the host",
                                          "a player list of 4 golfers from the host");
    ASSERT_FALSE(joinText.empty());
    std::string bert = joinText;
    std::string cleo = WithoutLines(joinText, 6350, 7350);
    cleo = Replaced(cleo, "2900 char B\n2930 char e\n2960 char r\n2990 char t\n",
                    "2900 char C\n2930 char l\n2960 char e\n2990 char o\n");
    cleo = Replaced(cleo, "Turn: Player Two (human)", "Turn: Player One (human)", true);
    ASSERT_FALSE(cleo.empty());

    std::string& leaverScript = leaverHome == "bert" ? bert : cleo;
    const std::string golfer = leaverHome == "bert" ? "Player Two" : "Player One";
    const std::string turn = "wait 300 Turn: " + golfer + " (human)";
    const std::vector<std::string> quit{"0 answer yes", "100 key down CONTROL", "150 key press Q",
                                        "200 key up CONTROL", "300 wait 120 a text that never comes"};
    const std::vector<std::string> stay{"0 wait 120 a text that never comes"};
    std::vector<std::string> atRest{"0 wait 300 Ball at rest: " + golfer + ", stroke 1"};
    std::string killAt;
    switch (leaving)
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
        killAt = "Turn: " + golfer + " (human)";
        break;
    case Leaving::KilledBallInFlight:
        // Killed as soon as its swing has gone to the host, the ball still in the air.
        leaverScript = CutAfter(leaverScript, turn, 7, stay);
        killAt = "Network session: the swing of golfer";
        break;
    case Leaving::KilledBallAtRest:
        leaverScript = CutAfter(leaverScript, turn, 7, stay);
        killAt = "Ball at rest: " + golfer + ", stroke 1";
        break;
    }
    ASSERT_FALSE(leaverScript.empty());
    std::ofstream(m_folder + "/host-script.txt") << host;
    std::ofstream(m_folder + "/bert-script.txt") << bert;
    std::ofstream(m_folder + "/cleo-script.txt") << cleo;

    std::vector<ProgramRun::Started> started;
    for (const std::string home : {"host", "bert", "cleo"})
    {
        ProgramRun::Options options;
        options.home = home;
        started.push_back(ProgramRun::Start(
            PARVELLA_PROGRAM, m_folder,
            {"--headless", "--fast", "--steady", "--script", home + "-script.txt", "/NOINTRO"}, options));
    }
    const size_t leaver = leaverHome == "bert" ? 1 : 2;
    if (!killAt.empty())
    {
        EXPECT_TRUE(ProgramRun::WaitForLine(started[leaver], m_folder + "/" + leaverHome + "/parvella-trace.txt",
                                            killAt, ProgramRun::kSafetyNetSeconds))
            << Trace(leaverHome);
        ::kill(started[leaver].process, SIGKILL);
    }
    std::vector<ProgramRun::Result> results(3);
    std::vector<std::thread> waits;
    for (size_t i = 0; i < started.size(); ++i)
        waits.emplace_back([&, i] { results[i] = ProgramRun::Wait(started[i], ProgramRun::kSafetyNetSeconds); });
    for (std::thread& wait : waits)
        wait.join();

    const std::string stayer = leaverHome == "bert" ? "cleo" : "bert";
    const ProgramRun::Result& hostRun = results[0];
    const ProgramRun::Result& stayerRun = results[leaver == 1 ? 2 : 1];
    ASSERT_TRUE(hostRun.ended) << hostRun.output;
    ASSERT_TRUE(stayerRun.ended) << stayerRun.output;
    EXPECT_EQ(hostRun.exitCode, 0) << hostRun.output;
    EXPECT_EQ(stayerRun.exitCode, 0) << stayerRun.output;
    const std::string hostTrace = Trace("host");
    const std::string stayerTrace = Trace(stayer);
    // All four golfers were in the round.
    EXPECT_NE(hostTrace.find("Session: level loaded with result 0"), std::string::npos) << hostTrace;
    EXPECT_NE(Trace(leaverHome).find("Turn: " + golfer + " (human)"), std::string::npos) << Trace(leaverHome);
    // The two left play the hole to its end with the same card and each ball at the same place.
    const std::vector<std::string> hostHoles = ProgramRun::HoleLines(hostTrace);
    ASSERT_EQ(hostHoles.size(), 1u) << hostTrace;
    EXPECT_EQ(ProgramRun::HoleLines(stayerTrace), hostHoles) << stayerTrace;
    EXPECT_EQ(ProgramRun::RestingBalls(stayerTrace), ProgramRun::RestingBalls(hostTrace)) << stayerTrace;
    EXPECT_NE(hostTrace.find("Session: the level is over; final scores"), std::string::npos) << hostTrace;
    EXPECT_NE(stayerTrace.find("Session: the level is over; final scores"), std::string::npos) << stayerTrace;
    // Neither waited out the bound for the report of a machine still in the game: both kept to the
    // same turn order.
    EXPECT_EQ(hostTrace.find("starts its turn without its machine's report"), std::string::npos) << hostTrace;
    EXPECT_EQ(stayerTrace.find("starts its turn without its machine's report"), std::string::npos) << stayerTrace;
    // Both heard the machine leave and took its golfer out of the round.
    EXPECT_NE(hostTrace.find("is suspended: its machine has left the game"), std::string::npos) << hostTrace;
    EXPECT_NE(stayerTrace.find("is suspended: its machine has left the game"), std::string::npos) << stayerTrace;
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
