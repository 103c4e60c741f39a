// A LAN game between two copies of the built program on this machine, as two players play it: one
// hosts (Tools/Scripts/LanHost.txt), the other finds the game in its lobby and joins it
// (Tools/Scripts/LanJoin.txt). Both run headless at once, each with a user folder of its own, and
// their LAN hellos stay on the loopback on a port the test holds for the run. The scripts wait for
// each other through their trace files, so the run takes the time the two programs need and no
// more.

#include "Support/ProgramRun.h"
#include "Support/ReservedLanPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const int kMostSeconds = ProgramRun::kSafetyNetSeconds;

// A script of Tools/Scripts cut at the last line holding `from` (that line and the rest go), and
// the caller's lines after it: each is "<milliseconds after the cut> <event> <arguments>".
std::string LanScriptCutAt(const std::string& path, const std::string& from,
                           const std::vector<std::string>& ending)
{
    std::string text = ProgramRun::ReadFile(path);
    const size_t cut = text.rfind(from);
    if (cut == std::string::npos)
        return std::string();
    const size_t lineStart = text.rfind('\n', cut) + 1;
    const long time = std::atol(text.c_str() + lineStart);
    text.erase(lineStart);
    for (const std::string& line : ending)
        text += std::to_string(time + std::atol(line.c_str())) + line.substr(line.find(' ')) + "\n";
    return text;
}

// Starts the program from folder with folder/<home> as its user folder, its output in
// <home>-output.txt beside it, and does not wait for it: the caller ends it.
pid_t StartLanProgram(const std::string& folder, const std::string& home,
                      const std::vector<std::string>& arguments)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("PARVELLA_HOME=", 0) != 0)
            environment.push_back(*e);
    environment.push_back("PARVELLA_HOME=" + folder + "/" + home);
    std::vector<std::string> args{PARVELLA_PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const std::string output = folder + "/" + home + "-output.txt";
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
    {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0)
        {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0)
            ::dup2(in, 0);
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return child;
}

class LanPlayRunTest : public ProgramRun::FolderTest
{
protected:
    LanPlayRunTest() : FolderTest("parvella-lanplay") {}
    ~LanPlayRunTest() override
    {
        for (const char* name : {"PARVELLA_LAN_BROADCAST", "PARVELLA_LAN_PORT", "PARVELLA_LAN_DROP_SECONDS"})
            ::unsetenv(name);
    }
    std::string Trace(const char* home)
    {
        return ProgramRun::ReadFile(m_folder + "/" + home + "/parvella-trace.txt");
    }
    // Plays the hosting and the joining program side by side, each in its own user folder
    // ("host", "join"), until both have ended.
    void RunBoth(const std::vector<std::string>& hostArguments, const std::vector<std::string>& joinArguments,
                 ProgramRun::Result& host, ProgramRun::Result& join)
    {
        ProgramRun::Options hostOptions;
        hostOptions.home = "host";
        ProgramRun::Options joinOptions;
        joinOptions.home = "join";
        std::thread hostRun([&]
                            { host = ProgramRun::Run(PARVELLA_PROGRAM, m_folder, hostArguments, kMostSeconds,
                                                     hostOptions); });
        join = ProgramRun::Run(PARVELLA_PROGRAM, m_folder, joinArguments, kMostSeconds, joinOptions);
        hostRun.join();
    }
};

TEST_F(LanPlayRunTest, TheJoiningProgramFindsTheHostsGameAndBothPlayTheRoundToTheSameScores)
{
    ASSERT_FALSE(m_folder.empty());
    const ReservedLanPort reserved;
    const int port = reserved.Port();
    ASSERT_GT(port, 0);
    // Both programs take these from the environment they are started with.
    ::setenv("PARVELLA_LAN_BROADCAST", "127.255.255.255", 1);
    ::setenv("PARVELLA_LAN_PORT", std::to_string(port).c_str(), 1);
    const std::string scripts = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/";

    ProgramRun::Result host;
    ProgramRun::Result join;
    RunBoth({"--headless", "--fast", "--steady", "--script", scripts + "LanHost.txt", "/NOINTRO"},
            {"--headless", "--fast", "--steady", "--script", scripts + "LanJoin.txt", "/NOINTRO"}, host, join);

    ASSERT_TRUE(host.ended) << host.output;
    ASSERT_TRUE(join.ended) << join.output;
    // A wait of either script that ran out ends its program with code 3 and says which.
    EXPECT_EQ(host.exitCode, 0) << host.output;
    EXPECT_EQ(join.exitCode, 0) << join.output;

    const std::string hostTrace = Trace("host");
    const std::string joinTrace = Trace("join");
    // The joining program saw the game in its lobby and was let in; the host saw it join.
    EXPECT_NE(joinTrace.find("Lobby: game Fairway with 1 players"), std::string::npos) << joinTrace;
    EXPECT_NE(joinTrace.find("Lobby: in the game Fairway"), std::string::npos) << joinTrace;
    EXPECT_NE(hostTrace.find("Lobby: game Fairway with 2 players"), std::string::npos) << hostTrace;
    // The host's start reached both, and each machine's golfers reached the other.
    EXPECT_NE(hostTrace.find("Network session: the game starts"), std::string::npos) << hostTrace;
    EXPECT_NE(joinTrace.find("Network session: the game starts"), std::string::npos) << joinTrace;
    EXPECT_NE(hostTrace.find("Network session: a player list of 1 golfers from a client"), std::string::npos)
        << hostTrace;
    EXPECT_NE(joinTrace.find("Network session: a player list of 3 golfers from the host"), std::string::npos)
        << joinTrace;
    // The host's round has its own golfer, its computer golfer and the other machine's golfer.
    EXPECT_NE(
        hostTrace.find("Group 0 (game 0): Walt Crimmins (computer), Player Two (remote), Player One (human)"),
        std::string::npos)
        << hostTrace;
    EXPECT_NE(hostTrace.find("Session: level loaded with result 0"), std::string::npos) << hostTrace;
    // The joining program's round is the same group, its own golfer played here.
    EXPECT_NE(
        joinTrace.find("Group 0 (game 0): Walt Crimmins (remote), Player Two (human), Player One (remote)"),
        std::string::npos)
        << joinTrace;
    EXPECT_NE(joinTrace.find("Session: level loaded with result 0"), std::string::npos) << joinTrace;

    // Both played the hole to the end, and both cards read the same.
    const std::vector<std::string> hostHoles = ProgramRun::HoleLines(hostTrace);
    const std::vector<std::string> joinHoles = ProgramRun::HoleLines(joinTrace);
    ASSERT_EQ(hostHoles.size(), 1u) << hostTrace;
    EXPECT_EQ(joinHoles, hostHoles) << joinTrace;
    EXPECT_NE(hostHoles[0].find("Walt Crimmins"), std::string::npos) << hostHoles[0];
    EXPECT_NE(hostHoles[0].find("Player Two"), std::string::npos) << hostHoles[0];
    EXPECT_NE(hostHoles[0].find("Player One"), std::string::npos) << hostHoles[0];
    // Stroke by stroke, each ball came to rest at the same place on both machines.
    const std::vector<std::string> hostBalls = ProgramRun::RestingBalls(hostTrace);
    EXPECT_GE(hostBalls.size(), 6u) << hostTrace;
    EXPECT_EQ(ProgramRun::RestingBalls(joinTrace), hostBalls);
    EXPECT_NE(hostTrace.find("Session: the level is over; final scores"), std::string::npos) << hostTrace;
    EXPECT_NE(joinTrace.find("Session: the level is over; final scores"), std::string::npos) << joinTrace;
    // Nobody was suspended on the way (a program that ends its run afterwards leaves the game).
    EXPECT_GT(hostTrace.find("suspended"), hostTrace.find("Session: the level is over")) << hostTrace;
    EXPECT_GT(joinTrace.find("suspended"), joinTrace.find("Session: the level is over")) << joinTrace;
    // No turn of the other machine's golfer began without that machine's report (each would have
    // waited out its bound first).
    EXPECT_EQ(hostTrace.find("starts its turn without its machine's report"), std::string::npos) << hostTrace;
    EXPECT_EQ(joinTrace.find("starts its turn without its machine's report"), std::string::npos) << joinTrace;
}

// A script of Tools/Scripts up to the last line holding `upTo` (that line and the rest go), with
// each `from` in it made `to` (count times, or nothing is made), and the caller's lines after it,
// timed as in LanScriptCutAt.
std::string LanScriptEdited(const std::string& path, const std::string& upTo, const std::string& from,
                            const std::string& to, int count, const std::vector<std::string>& ending)
{
    std::string text = LanScriptCutAt(path, upTo, ending);
    int made = 0;
    for (size_t at = text.find(from); !from.empty() && at != std::string::npos; at = text.find(from, at))
    {
        text.replace(at, from.size(), to);
        at += to.size();
        ++made;
    }
    return made == count ? text : std::string();
}

// What one machine's trace says of a four-round event: the hole lines, each golfer's strokes over
// them, and each round's card as it was shown.
struct EventTrace
{
    std::vector<std::string> holes;
    std::map<std::string, int> strokes;
    std::vector<std::vector<std::string>> cards; // per round: its "Final card: NAME | TOTAL" lines
    std::vector<std::string> pins;
};

EventTrace ReadEvent(const std::string& trace)
{
    EventTrace event;
    event.holes = ProgramRun::HoleLines(trace);
    const std::regex golfer(R"(([^,:]+?) (\d+) \((E|[+-]\d+)\))");
    for (const std::string& line : event.holes)
    {
        const std::string rest = line.substr(line.find(':') + 1);
        for (std::sregex_iterator g(rest.begin(), rest.end(), golfer), end; g != end; ++g)
        {
            std::string name = (*g)[1];
            name.erase(0, name.find_first_not_of(' '));
            event.strokes[name] += std::stoi((*g)[2]);
        }
    }
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.rfind("Final card of round ", 0) == 0)
            event.cards.emplace_back();
        else if (line.rfind("Final card: ", 0) == 0 && !event.cards.empty())
            event.cards.back().push_back(line);
    }
    event.pins = ProgramRun::TraceLines(trace, "Session: pins ");
    return event;
}

// "72 holes (4 rounds)" between two machines: the host sets the event up in its lobby and plays
// the computer golfer Tolvo Dunmo, the joining machine brings the computer golfer Mara Kettle (the
// scripts only wait and click, so the run is the programs' own play). After each round's card the
// host draws new pins and sends its settings, the joining program waits for them after its card's
// Done, and both play the next round. Both machines must play the same 72 holes to the same cards,
// round by round, on the same pins, which change from round to round.
TEST_F(LanPlayRunTest, BothMachinesPlayAFourRoundEventHoleForHoleToTheSameCards)
{
    ASSERT_FALSE(m_folder.empty());
    const ReservedLanPort reserved;
    const int port = reserved.Port();
    ASSERT_GT(port, 0);
    ::setenv("PARVELLA_LAN_BROADCAST", "127.255.255.255", 1);
    ::setenv("PARVELLA_LAN_PORT", std::to_string(port).c_str(), 1);
    const std::string scripts = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/";
    // Each round's card waits for its Done (at the round's 1024 x 768); the fourth's asks whether
    // to play again, answered No. The waits are on the steady clock: a round takes what it takes.
    const auto rounds = [](int from)
    {
        std::vector<std::string> lines;
        for (int round = 1; round <= 4; ++round)
        {
            const int at = from + round * 1000;
            lines.push_back(std::to_string(at) + " wait 3600 Final card of round " + std::to_string(round) +
                            " of 4");
            if (round == 4)
                lines.push_back(std::to_string(at + 100) + " answer no");
            lines.push_back(std::to_string(at + 200) + " mouse move 913 622");
            lines.push_back(std::to_string(at + 250) + " mouse down left 913 622");
            lines.push_back(std::to_string(at + 300) + " mouse up left 913 622");
        }
        lines.push_back(std::to_string(from + 8000) + " quit");
        return lines;
    };
    // The host's game is made as in LanHost.txt, with "72 holes (4 rounds)" chosen on the holes
    // list in place of one random hole; its golfer is the one of --golfers, and it plays once the
    // other machine's golfer has come.
    std::vector<std::string> hostEnding = {
        "0 wait 300 Network session: the game starts",
        "10 wait 300 Network session: a player list of 1 golfers from a client", "500 mouse move 730 582",
        "550 mouse down left 730 582", "600 mouse up left 730 582"};
    for (const std::string& line : rounds(600))
        hostEnding.push_back(line);
    const std::string hostScript = LanScriptEdited(
        scripts + "LanHost.txt", "Network session: the game starts", "597 367", "597 397", 3, hostEnding);
    ASSERT_FALSE(hostScript.empty()) << "LanHost.txt no longer picks the holes as it did";
    // The joining machine's golfer is the one of --golfers: it goes on with it as it stands.
    std::vector<std::string> joinEnding = {"0 wait 300 Network session: the game starts",
                                           "1500 mouse move 755 582", "1550 mouse down left 755 582",
                                           "1600 mouse up left 755 582"};
    for (const std::string& line : rounds(1600))
        joinEnding.push_back(line);
    const std::string joinScript =
        LanScriptCutAt(scripts + "LanJoin.txt", "Network session: the game starts", joinEnding);
    ASSERT_FALSE(joinScript.empty());
    std::ofstream(m_folder + "/host-script.txt") << hostScript;
    std::ofstream(m_folder + "/join-script.txt") << joinScript;

    ProgramRun::Result host;
    ProgramRun::Result join;
    RunBoth({"--headless", "--fast", "--steady", "--golfers", "Tolvo Dunmo", "--script", "host-script.txt",
             "/NOINTRO"},
            {"--headless", "--fast", "--steady", "--golfers", "Mara Kettle", "--script", "join-script.txt",
             "/NOINTRO"},
            host, join);
    ASSERT_TRUE(host.ended) << host.output;
    ASSERT_TRUE(join.ended) << join.output;
    EXPECT_EQ(host.exitCode, 0) << host.output;
    EXPECT_EQ(join.exitCode, 0) << join.output;

    const std::string hostTrace = Trace("host");
    const std::string joinTrace = Trace("join");
    EXPECT_NE(hostTrace.find("Group 0 (game 0): Tolvo Dunmo (computer), Mara Kettle (remote)"),
              std::string::npos)
        << hostTrace;
    EXPECT_NE(joinTrace.find("Group 0 (game 0): Tolvo Dunmo (remote), Mara Kettle (computer)"),
              std::string::npos)
        << joinTrace;
    const EventTrace hosted = ReadEvent(hostTrace);
    const EventTrace joined = ReadEvent(joinTrace);
    // Every hole of the four rounds, the same on both machines.
    ASSERT_EQ(hosted.holes.size(), 72u) << hostTrace;
    EXPECT_EQ(joined.holes, hosted.holes) << joinTrace;
    // Four cards on each machine, the same, each with the event's totals so far; the last adds up
    // every hole line.
    ASSERT_EQ(hosted.cards.size(), 4u) << hostTrace;
    EXPECT_EQ(joined.cards, hosted.cards) << joinTrace;
    ASSERT_EQ(hosted.strokes.size(), 2u) << hostTrace;
    // The host's golfer plays as the tour golfer it is, the golfer selection of the network game
    // leaving its level and values alone: a tour golfer averages par, a beginner a hundred a round.
    ASSERT_EQ(hosted.strokes.count("Tolvo Dunmo"), 1u) << hostTrace;
    EXPECT_LE(hosted.strokes.at("Tolvo Dunmo"), 4 * 80) << hostTrace;
    // Two tour golfers, each played by its own machine, play shots of their own: somewhere in 72
    // holes their scores part (golfers who flew the same shots would tie every hole).
    const std::regex score(R"(([^,:]+?) (\d+) \((E|[+-]\d+)\))");
    int parted = 0;
    for (const std::string& line : hosted.holes)
    {
        const std::string rest = line.substr(line.find(':') + 1);
        std::vector<int> strokes;
        for (std::sregex_iterator g(rest.begin(), rest.end(), score), end; g != end; ++g)
            strokes.push_back(std::stoi((*g)[2]));
        if (strokes.size() == 2 && strokes[0] != strokes[1])
            ++parted;
    }
    EXPECT_GT(parted, 0) << hostTrace;
    for (const auto& [name, strokes] : hosted.strokes)
        EXPECT_NE(std::find(hosted.cards.back().begin(), hosted.cards.back().end(),
                            "Final card: " + name + " | " + std::to_string(strokes)),
                  hosted.cards.back().end())
            << name << " played " << strokes << " strokes\n"
            << hostTrace;
    // Each round on new pins, the same on both machines.
    ASSERT_EQ(hosted.pins.size(), 4u) << hostTrace;
    EXPECT_EQ(joined.pins, hosted.pins) << joinTrace;
    for (size_t round = 1; round < hosted.pins.size(); ++round)
        EXPECT_NE(hosted.pins[round], hosted.pins[round - 1]) << "round " << round + 1;
    // Neither machine waited out a bound for the other, or refused a place or a count it sent (a
    // report of the last round's hole that comes after this machine began the next round is stale,
    // and is refused as such on a slow machine).
    for (const std::string* trace : {&hostTrace, &joinTrace})
        for (const char* text :
             {"without its machine's report", "did not answer", "Remote control: refused", "came too late"})
            EXPECT_EQ(trace->find(text), std::string::npos) << text << "\n" << *trace;
}

// One program is killed in the middle of the round (as a machine that is switched off): the other
// hears nothing more from it, suspends its golfer within the drop bound and plays on.
TEST_F(LanPlayRunTest, WhenTheJoinedProgramIsKilledMidRoundTheHostSuspendsItsGolferAndPlaysOn)
{
    ASSERT_FALSE(m_folder.empty());
    const ReservedLanPort reserved;
    const int port = reserved.Port();
    ASSERT_GT(port, 0);
    ::setenv("PARVELLA_LAN_BROADCAST", "127.255.255.255", 1);
    ::setenv("PARVELLA_LAN_PORT", std::to_string(port).c_str(), 1);
    ::setenv("PARVELLA_LAN_DROP_SECONDS", "2", 1);
    const std::string scripts = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/";
    // The joining program stays in its round until it is killed at its golfer's first turn.
    const std::string joinScript =
        LanScriptCutAt(scripts + "LanJoin.txt", " quit", {"0 wait 120 a text that never comes"});
    ASSERT_FALSE(joinScript.empty());
    // The host's round goes on without the other machine's golfer: its script swings at each of its
    // own golfer's turns to the end of the round.
    const std::string hostScript = ProgramRun::ReadFile(scripts + "LanHost.txt");
    ASSERT_FALSE(hostScript.empty());
    std::ofstream(m_folder + "/host-script.txt") << hostScript;
    std::ofstream(m_folder + "/join-script.txt") << joinScript;

    ProgramRun::Options hostOptions;
    hostOptions.home = "host";
    ProgramRun::Result host;
    std::thread hostRun(
        [&]
        {
            host = ProgramRun::Run(
                PARVELLA_PROGRAM, m_folder,
                {"--headless", "--fast", "--steady", "--script", "host-script.txt", "/NOINTRO"}, kMostSeconds,
                hostOptions);
        });
    const pid_t join = StartLanProgram(
        m_folder, "join", {"--headless", "--fast", "--steady", "--script", "join-script.txt", "/NOINTRO"});
    // The joining program is killed once its round is open and its golfer's turn has come.
    bool inRound = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (join > 0 && !inRound && std::chrono::steady_clock::now() < giveUp)
    {
        inRound = Trace("join").find("Turn: Player Two (human)") != std::string::npos;
        if (!inRound)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (join > 0)
    {
        ::kill(join, SIGKILL);
        int status = 0;
        ::waitpid(join, &status, 0);
    }
    hostRun.join();
    ASSERT_GT(join, 0);
    EXPECT_TRUE(inRound) << Trace("join");

    ASSERT_TRUE(host.ended) << host.output;
    EXPECT_EQ(host.exitCode, 0) << host.output;
    const std::string hostTrace = Trace("host");
    const size_t loaded = hostTrace.find("Session: level loaded with result 0");
    const size_t suspended = hostTrace.find("is suspended: its machine has left the game");
    ASSERT_NE(loaded, std::string::npos) << hostTrace;
    ASSERT_NE(suspended, std::string::npos) << hostTrace;
    EXPECT_LT(loaded, suspended) << hostTrace;
    // The host plays on: its own golfer's turn comes after the other machine's golfer was suspended,
    // and the round ends with the two golfers left in it.
    EXPECT_NE(hostTrace.find("Turn: Player One (human)", suspended), std::string::npos) << hostTrace;
    const std::vector<std::string> holes = ProgramRun::HoleLines(hostTrace);
    ASSERT_EQ(holes.size(), 1u) << hostTrace;
    EXPECT_NE(holes[0].find("Walt Crimmins"), std::string::npos) << holes[0];
    EXPECT_NE(holes[0].find("Player One"), std::string::npos) << holes[0];
    EXPECT_NE(hostTrace.find("Session: the level is over; final scores", suspended), std::string::npos)
        << hostTrace;
}
} // namespace
