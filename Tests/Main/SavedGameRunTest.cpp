// A game saved mid-hole plays on in a new run of the program to the same final scores as the
// round that was never broken off. One run plays a watched round to its end; while it plays, the
// backup it writes at a turn's start on the second hole is copied as a saved game (the file a kill
// at that moment would leave: it is replaced whole, never written in place). A second run restores
// that copy and plays on, watched as well. Both on the steady clock, with one computer golfer: the
// holes from the one broken off to the last must come out stroke for stroke as in the first run.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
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
struct HoleLine
{
    int par = 0;
    std::map<std::string, std::pair<int, int>> golfers; // strokes, score to par so far
};

// "Hole 3 (par 4) group 0: Mara Kettle 4 (E), Tolvo Dunmo 5 (+1)"
std::map<int, HoleLine> HoleLines(const std::string& trace)
{
    std::map<int, HoleLine> holes;
    const std::regex line(R"(^Hole (\d+) \(par (\d+)\) group 0: (.*)$)");
    const std::regex golfer(R"(([^,]+?) (\d+) \((E|[+-]\d+)\))");
    std::istringstream in(trace);
    std::string text;
    while (std::getline(in, text))
    {
        std::smatch m;
        if (!std::regex_match(text, m, line))
            continue;
        HoleLine& hole = holes[std::stoi(m[1])];
        hole.par = std::stoi(m[2]);
        const std::string rest = m[3];
        for (std::sregex_iterator g(rest.begin(), rest.end(), golfer), end; g != end; ++g)
        {
            const std::string toPar = (*g)[3];
            std::string name = (*g)[1];
            name.erase(0, name.find_first_not_of(' '));
            hole.golfers[name] = {std::stoi((*g)[2]), toPar == "E" ? 0 : std::stoi(toPar)};
        }
    }
    return holes;
}

class SavedGameRunTest : public ProgramRun::FolderTest
{
protected:
    SavedGameRunTest() : FolderTest("parvella-saved") {}
};

TEST_F(SavedGameRunTest, AGameSavedMidHolePlaysOnInANewRunToTheScoresOfTheRoundNeverBrokenOff)
{
    ASSERT_FALSE(m_folder.empty());
    const std::string home = m_folder + "/home";
    // A watched round of one golfer is over after about 16 minutes on the steady clock.
    std::ofstream(m_folder + "/round.script") << "1500000 quit\n";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::setenv("PARVELLA_HOME", home.c_str(), 1);
        const int out = ::open((m_folder + "/first-output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0)
        {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        if (::chdir(m_folder.c_str()) != 0)
            ::_exit(126);
        ::execl(PARVELLA_PROGRAM, PARVELLA_PROGRAM, "--headless", "--fast", "--steady", "--golfers",
                "Tolvo Dunmo", "--script", "round.script", "/QUICKSTART", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Once the first hole is finished, the fourth backup seen after it is kept: a turn's start
    // after one stroke or more on the second hole (a later turn, should the round run ahead of
    // these looks; any turn's start must play on to the same scores).
    const std::string backup = home + "/Save/GameBackup.bak";
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(ProgramRun::kSafetyNetSeconds);
    std::vector<std::string> seen;
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ended = ::waitpid(child, &status, WNOHANG) == child;
        if (seen.size() >= 4 ||
            ProgramRun::ReadFile(home + "/parvella-trace.txt").find("\nHole 1 ") == std::string::npos)
            continue;
        const std::string now = ProgramRun::ReadFile(backup);
        if (!now.empty() && (seen.empty() || seen.back() != now))
            seen.push_back(now);
    }
    if (!ended)
    {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << ProgramRun::ReadFile(m_folder + "/first-output.txt");
    const std::string firstTrace = ProgramRun::ReadFile(home + "/parvella-trace.txt");
    ASSERT_NE(firstTrace.find("Session: the level is over; final scores"), std::string::npos) << firstTrace;
    const std::map<int, HoleLine> first = HoleLines(firstTrace);
    ASSERT_EQ(18, first.empty() ? 0 : first.rbegin()->first) << firstTrace;
    ASSERT_EQ(4u, seen.size()) << "the round ran ahead of every look at its backup";

    // The copy, restored in a new run, watched as the first.
    ASSERT_GT(seen.back().size(), 100u);
    std::ofstream(home + "/Save/BrokenOff.glf", std::ios::binary) << seen.back();
    ::unlink((home + "/parvella-trace.txt").c_str());
    const ProgramRun::Result run = ProgramRun::Run(
        PARVELLA_PROGRAM, m_folder,
        {"--headless", "--fast", "--steady", "--script", "round.script", "home/Save/BrokenOff.glf"},
        ProgramRun::kSafetyNetSeconds);
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(0, run.exitCode) << run.output;
    const std::string secondTrace = ProgramRun::ReadFile(home + "/parvella-trace.txt");
    EXPECT_NE(secondTrace.find("Session: the level is over; final scores"), std::string::npos) << secondTrace;
    const std::map<int, HoleLine> second = HoleLines(secondTrace);
    ASSERT_FALSE(second.empty()) << secondTrace;

    // From the hole broken off to the last, every hole's strokes and score to par so far are the
    // uninterrupted round's: the final scores with them.
    EXPECT_GE(second.begin()->first, 2) << secondTrace;
    EXPECT_EQ(18, second.rbegin()->first) << secondTrace;
    for (const auto& hole : second)
    {
        SCOPED_TRACE("hole " + std::to_string(hole.first));
        ASSERT_TRUE(first.count(hole.first));
        EXPECT_EQ(first.at(hole.first).golfers, hole.second.golfers);
    }
    if (HasFailure())
        std::fprintf(stderr, "the round never broken off:\n%s\n---- restored:\n%s\n", firstTrace.c_str(),
                     secondTrace.c_str());
}
} // namespace
