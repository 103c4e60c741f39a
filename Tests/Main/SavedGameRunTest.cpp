// A round broken off by a killed program plays on in a new run of the program from the backup the
// first run wrote at a turn's start: the holes played before the kill keep their strokes (the
// restored run's first hole carries on the scores to par the first run had reached) and the round
// plays to its final scores. Two runs on the steady clock: one watched and killed once it has
// finished a hole and begun a turn of the next, one restoring the backup (copied as a saved game) with nobody
// watching.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cerrno>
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

TEST_F(SavedGameRunTest, ARoundKilledMidwayPlaysOnFromItsBackupInANewRun)
{
    ASSERT_FALSE(m_folder.empty());
    const std::string home = m_folder + "/home";
    std::ofstream(m_folder + "/long.script") << "100000000 quit\n";

    // The first run plays watched until a hole is finished and the backup of a later turn is
    // there, and is then killed as a crash would end it.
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
                "Tolvo Dunmo, Mara Kettle", "--script", "long.script", "/QUICKSTART",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string backup = home + "/Save/GameBackup.bak";
    std::string firstTrace;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(ProgramRun::kSafetyNetSeconds);
    // Ready once the first hole is finished and a backup of a turn after it has been written.
    bool ready = false;
    std::string backupAtHoleEnd;
    while (!ready && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        firstTrace = ProgramRun::ReadFile(home + "/parvella-trace.txt");
        if (firstTrace.find("\nHole 1 ") != std::string::npos)
        {
            const std::string now = ProgramRun::ReadFile(backup);
            if (backupAtHoleEnd.empty())
                backupAtHoleEnd = now;
            else
                ready = !now.empty() && now != backupAtHoleEnd;
        }
        int status = 0;
        if (!ready && ::waitpid(child, &status, WNOHANG) == child)
            FAIL() << "the first run ended by itself:\n"
                   << ProgramRun::ReadFile(m_folder + "/first-output.txt");
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(ready) << firstTrace;
    // What the trace held when the program was killed.
    firstTrace = ProgramRun::ReadFile(home + "/parvella-trace.txt");
    const std::map<int, HoleLine> first = HoleLines(firstTrace);
    ASSERT_FALSE(first.empty()) << firstTrace;

    // The backup is restored as a saved game in a new run, with nobody watching.
    const std::string bytes = ProgramRun::ReadFile(backup);
    ASSERT_GT(bytes.size(), 100u);
    std::ofstream(home + "/Save/BrokenOff.glf", std::ios::binary) << bytes;
    ::unlink((home + "/parvella-trace.txt").c_str());
    std::ofstream(m_folder + "/short.script") << "60000 quit\n";
    const ProgramRun::Result run = ProgramRun::Run(PARVELLA_PROGRAM, m_folder,
                                                   {"--headless", "--fast", "--steady", "--unwatched",
                                                    "--script", "short.script", "home/Save/BrokenOff.glf"},
                                                   ProgramRun::kSafetyNetSeconds);
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(0, run.exitCode) << run.output;
    const std::string secondTrace = ProgramRun::ReadFile(home + "/parvella-trace.txt");
    EXPECT_NE(secondTrace.find("Session: the level is over; final scores"), std::string::npos) << secondTrace;
    const std::map<int, HoleLine> second = HoleLines(secondTrace);
    ASSERT_FALSE(second.empty()) << secondTrace;

    // The restored run begins at the hole the kill broke off (or the next, when it fell between
    // two holes) and plays to the last.
    const int last = first.rbegin()->first;
    const int resumed = second.begin()->first;
    EXPECT_GE(resumed, 2) << firstTrace << "\n----\n" << secondTrace;
    EXPECT_TRUE(resumed == last || resumed == last + 1) << firstTrace << "\n----\n" << secondTrace;
    EXPECT_EQ(18, second.rbegin()->first) << secondTrace;
    // The scores of the holes before it are kept: its score to par carries on from them.
    const HoleLine& hole = second.begin()->second;
    ASSERT_EQ(2u, hole.golfers.size()) << secondTrace;
    for (const auto& golfer : hole.golfers)
    {
        SCOPED_TRACE(golfer.first);
        int before = 0;
        if (resumed > 1)
        {
            ASSERT_TRUE(first.count(resumed - 1)) << firstTrace;
            ASSERT_TRUE(first.at(resumed - 1).golfers.count(golfer.first)) << firstTrace;
            before = first.at(resumed - 1).golfers.at(golfer.first).second;
        }
        EXPECT_EQ(before + golfer.second.first - hole.par, golfer.second.second) << firstTrace << "\n----\n"
                                                                                 << secondTrace;
    }
}
} // namespace
