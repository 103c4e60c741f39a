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

namespace
{
// "Resumed on hole 17 group 0: Player One stroke 1, card 16:4 (+1)": where a restored game took
// up its round, and the card it brought.
struct Resumed
{
    int hole = 0;
    int stroke = 0;
    std::string card;
    std::string toPar;
};

std::vector<Resumed> ResumedLines(const std::string& trace)
{
    std::vector<Resumed> found;
    const std::regex line(
        R"(^Resumed on hole (\d+) group 0: Player One stroke (\d+), card (.*) \((E|[+-]\d+)\)$)");
    for (const std::string& text : ProgramRun::TraceLines(trace, "Resumed "))
    {
        std::smatch m;
        Resumed resumed;
        if (std::regex_match(text, m, line))
            resumed = {std::stoi(m[1]), std::stoi(m[2]), m[3], m[4]};
        found.push_back(resumed);
    }
    return found;
}

// A stroke of the player's own golfer at its turn: a press on the golfer starts the meter, Space
// sets the power (after power ms) and stops it at the zero mark (straight).
std::string Swing(int& at, int power)
{
    std::ostringstream s;
    s << at << " wait 120 Turn: Player One (human)\n"
      << at + 8000 << " mouse move 360 420\n"
      << at + 8050 << " mouse down left 360 420\n"
      << at + 8100 << " mouse up left 360 420\n"
      << at + 8100 + power << " key press SPACE\n"
      << at + 9150 + power << " key press SPACE\n";
    at += 9650 + power;
    return s.str();
}
} // namespace

// The program's own first start (no option, a fresh user folder) plays the demonstration round,
// holes 16 to 18, with the player's own golfer. That golfer plays hole 16, the game is saved with
// Ctrl+S at hole 17's tee, and the saved game, opened from the command line and from the record
// book's saved games, takes up the round at hole 17 with hole 16 on the card.
TEST_F(SavedGameRunTest, ADemonstrationRoundSavedAfterItsFirstHoleRestoresThereWithItsCard)
{
    ASSERT_FALSE(m_folder.empty());
    const std::string home = m_folder + "/home";
    std::ostringstream play;
    int at = 1000;
    // The tee shot to the green's edge, a chip, a putt past and the putt that drops.
    for (int power : {1100, 600, 500, 200})
        play << Swing(at, power);
    play << at << " wait 120 Turn: Player One (human)\n"
         << at + 2000 << " key down CONTROL\n"
         << at + 2050 << " key press S\n"
         << at + 2100 << " key up CONTROL\n";
    int key = at + 3000;
    for (char c : std::string("Demo"))
        play << (key += 50) << " char " << c << "\n";
    play << at + 3500 << " key press RETURN\n" << at + 5000 << " quit\n";
    std::ofstream(m_folder + "/demo.script") << play.str();
    const ProgramRun::Result first = ProgramRun::Run(
        PARVELLA_PROGRAM, m_folder, {"--headless", "--fast", "--steady", "--script", "demo.script"},
        ProgramRun::kSafetyNetSeconds);
    ASSERT_TRUE(first.ended) << first.output;
    ASSERT_EQ(0, first.exitCode) << first.output;
    const std::string played = ProgramRun::ReadFile(home + "/parvella-trace.txt");
    // The demonstration round of the player's golfer, hole 16 on its card and hole 17 not yet.
    ASSERT_NE(played.find("Group 0 (game 0): Player One (human)\n"), std::string::npos) << played;
    const std::map<int, HoleLine> holes = HoleLines(played);
    ASSERT_EQ(1u, holes.size()) << played;
    ASSERT_EQ(16, holes.begin()->first) << played;
    const std::pair<int, int> hole16 = holes.begin()->second.golfers.at("Player One");
    const std::string card = "16:" + std::to_string(hole16.first);
    const int toPar = hole16.second;
    ASSERT_GT(ProgramRun::ReadFile(home + "/Save/Demo.glf").size(), 100u) << played;

    struct Restore
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string script;
    };
    const Restore restores[] = {
        {"command line", {"home/Save/Demo.glf"}, "0 wait 120 Turn: \n500 quit\n"},
        // The record book, its saved games page, the one saved game chosen and opened by a double
        // click.
        {"record book",
         {"/NOINTRO"},
         "1000 mouse move 484 406\n1050 mouse down left 484 406\n1100 mouse up left 484 406\n"
         "2000 mouse move 185 221\n2050 mouse down left 185 221\n2100 mouse up left 185 221\n"
         "3000 mouse move 250 310\n3050 mouse down left 250 310\n3100 mouse up left 250 310\n"
         "4000 mouse dblclick left 250 310\n4500 wait 120 Turn: \n5000 quit\n"}};
    for (const Restore& restore : restores)
    {
        SCOPED_TRACE(restore.name);
        ::unlink((home + "/parvella-trace.txt").c_str());
        std::ofstream(m_folder + "/restore.script") << restore.script;
        std::vector<std::string> arguments{"--headless", "--fast", "--steady", "--script", "restore.script"};
        arguments.insert(arguments.end(), restore.arguments.begin(), restore.arguments.end());
        const ProgramRun::Result run =
            ProgramRun::Run(PARVELLA_PROGRAM, m_folder, arguments, ProgramRun::kSafetyNetSeconds);
        ASSERT_TRUE(run.ended) << run.output;
        EXPECT_EQ(0, run.exitCode) << run.output;
        const std::string trace = ProgramRun::ReadFile(home + "/parvella-trace.txt");
        const std::vector<Resumed> resumed = ResumedLines(trace);
        ASSERT_EQ(1u, resumed.size()) << trace;
        EXPECT_EQ(17, resumed[0].hole) << trace;
        EXPECT_EQ(1, resumed[0].stroke) << trace;
        EXPECT_EQ(card, resumed[0].card) << trace;
        EXPECT_EQ(toPar == 0 ? "E" : (toPar > 0 ? "+" : "") + std::to_string(toPar), resumed[0].toPar)
            << trace;
        // Hole 16 is not played again.
        EXPECT_TRUE(HoleLines(trace).empty()) << trace;
    }
}
