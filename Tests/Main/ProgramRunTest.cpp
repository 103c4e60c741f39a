// The built program, run as a person runs it: its own user folder, a script that takes a
// screenshot and closes the window, the host pacing it by the display's refresh. The run must end
// by itself with exit code 0, leave its trace in the user folder, and write a picture of the
// screen.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using ProgramRun::Picture;
using ProgramRun::ReadFile;
using ProgramRun::ReadPng;
using ProgramResult = ProgramRun::Result;

// The front end's resolution, which the screen starts at.
const int kScreenWidth = 800;
const int kScreenHeight = 600;
// The runs are on the steady clock (each frame is one refresh of the program's clock, however long
// it took), so a script's times fall on the same frames on a quiet or a busy machine, and without
// waiting for the display. A run that has not ended after this much real time never will: it is a
// far safety net, not a measure.
const int kMostSeconds = ProgramRun::kSafetyNetSeconds;

// A script time, in the program's milliseconds.
std::string At(int milliseconds)
{
    return std::to_string(milliseconds);
}

class ProgramRunTest : public ProgramRun::FolderTest
{
protected:
    ProgramRunTest() : FolderTest("parvella-run") {}

    // Runs the program with the folder "home" inside the test's folder as its user folder,
    // from the test's folder, and waits for it to end.
    ProgramResult Run(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> steady{"--steady", "--fast"};
        steady.insert(steady.end(), arguments.begin(), arguments.end());
        return ProgramRun::Run(PARVELLA_PROGRAM, m_folder, steady, kMostSeconds);
    }
};

TEST_F(ProgramRunTest, AScriptedRunTakesAScreenshotClosesAndEndsWithExitCodeZero)
{
    ASSERT_FALSE(m_folder.empty());
    // The screenshot's path is the caller's: relative to the folder the program starts from.
    std::ofstream(m_folder + "/run.script") << "# a short run\n"
                                               "300 screenshot shot.png\n"
                                               "600 close\n";

    ProgramResult run = Run({"--script", "run.script"});

    ASSERT_TRUE(run.ended) << "the program did not end within " << kMostSeconds << " s\n" << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string trace = ReadFile(m_folder + "/home/parvella-trace.txt");
    EXPECT_NE(trace.find("Starting the top shell..."), std::string::npos) << trace;
    EXPECT_NE(trace.find("top shell started..."), std::string::npos) << trace;
    Picture shot;
    ASSERT_TRUE(ReadPng(m_folder + "/shot.png", shot)) << run.output;
    EXPECT_EQ(shot.width, kScreenWidth);
    EXPECT_EQ(shot.height, kScreenHeight);
    // No sound device is needed: where there is none, the program says so in one line of its own,
    // and the sound library's search for a card prints nothing.
    EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
    size_t lines = 0;
    for (size_t at = run.output.find("no sound device"); at != std::string::npos;
         at = run.output.find("no sound device", at + 1))
        ++lines;
    EXPECT_LE(lines, 1u) << run.output;
}

TEST_F(ProgramRunTest, AScriptAnswersTheLoadErrorBoxOfAGameThatIsNotThere)
{
    ASSERT_FALSE(m_folder.empty());
    // The game cannot be loaded: the program says so in a box of its own, which the script's
    // answer closes at once, so the screenshot shows the screen behind it.
    std::ofstream(m_folder + "/run.script") << "0 answer ok\n"
                                            << At(2000) << " screenshot shot.png\n"
                                            << At(2500) << " close\n";

    ProgramResult run = Run({"--script", "run.script", m_folder + "/missing.glf"});

    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Picture shot;
    ASSERT_TRUE(ReadPng(m_folder + "/shot.png", shot)) << run.output;
    ASSERT_EQ(shot.width, kScreenWidth);
    ASSERT_EQ(shot.height, kScreenHeight);
    // The box is gone and the main menu, where the failed load leads, stands behind where it
    // stood: its game setup button is lit, a warm gold (pixels are read as 0xAABBGGRR).
    const uint32_t lit = shot.At(485, 310);
    EXPECT_GT(lit & 0xFF, 0xC0u) << std::hex << lit;
    EXPECT_LT((lit >> 16) & 0xFF, 0xA0u) << std::hex << lit;
}

TEST_F(ProgramRunTest, AScriptThatIsAFolderIsRefusedWithAMessage)
{
    ASSERT_FALSE(m_folder.empty());
    ASSERT_EQ(::mkdir((m_folder + "/scripts").c_str(), 0700), 0);

    ProgramResult run = Run({"--script", "scripts"});

    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("is a folder"), std::string::npos) << run.output;
}
} // namespace

namespace
{
// A round of computer golfers, started as the README says: the golfers chosen by name, then a
// quick start without the on-course view. Nobody watches, so the round plays to its end by
// itself; the trace holds a line for each hole of the group and the final scores are asked for.
TEST_F(ProgramRunTest, AQuickStartedRoundOfComputerGolfersPlaysToTheLastHole)
{
    ASSERT_FALSE(m_folder.empty());
    std::ofstream(m_folder + "/run.script") << At(12000) << " quit\n";

    ProgramResult run = Run({"--headless", "--unwatched", "--golfers", "Tolvo Dunmo, Mara Kettle", "--script",
                             "run.script", "/QUICKSTART"});

    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string trace = ReadFile(m_folder + "/home/parvella-trace.txt");
    EXPECT_NE(trace.find("Group 0 (game 0): "), std::string::npos) << trace;
    for (int hole = 1; hole <= 18; ++hole)
    {
        const std::string line = "Hole " + std::to_string(hole) + " (par ";
        const size_t at = trace.find(line);
        ASSERT_NE(at, std::string::npos) << "no line for hole " << hole << "\n" << trace;
        const std::string text = trace.substr(at, trace.find('\n', at) - at);
        EXPECT_NE(text.find("Tolvo Dunmo "), std::string::npos) << text;
        EXPECT_NE(text.find("Mara Kettle "), std::string::npos) << text;
    }
    EXPECT_NE(trace.find("Session: the level is over; final scores"), std::string::npos) << trace;
}

TEST_F(ProgramRunTest, AGolferNobodyKnowsIsRefusedBeforeTheProgramStarts)
{
    ASSERT_FALSE(m_folder.empty());

    ProgramResult run = Run({"--headless", "--golfers", "Nobody Atall", "/QUICKSTART"});

    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("no golfer is called \"Nobody Atall\""), std::string::npos) << run.output;
}
} // namespace

namespace
{
// A data folder the program cannot use, named by PARVELLA_DATA for one run.
class MissingDataRun : public ProgramRunTest
{
protected:
    ~MissingDataRun() override { ::unsetenv("PARVELLA_DATA"); }
};

TEST_F(MissingDataRun, AMissingTextTableIsNamedWithItsPlaceOnStandardError)
{
    ASSERT_FALSE(m_folder.empty());
    ASSERT_EQ(::mkdir((m_folder + "/empty").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((m_folder + "/folder").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((m_folder + "/folder/Text").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((m_folder + "/folder/Text/Strings.txt").c_str(), 0700), 0);
    const struct
    {
        const char* data;
        const char* why;
    } cases[] = {
        {"/nowhere", "No such file or directory"},
        {"/empty", "No such file or directory"},
        {"/folder", "not a regular file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.data);
        const std::string data = m_folder + c.data;
        ::setenv("PARVELLA_DATA", data.c_str(), 1);
        ProgramResult run = Run({"--headless", "/NOINTRO"});
        ASSERT_TRUE(run.ended) << run.output;
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find("PARVELLA_DATA (" + data + ")"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(data + "/Text/Strings.txt: " + c.why), std::string::npos) << run.output;
    }

    // A table that is there but cannot be read whole (a sparse file far beyond any text table).
    ASSERT_EQ(::mkdir((m_folder + "/large").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((m_folder + "/large/Text").c_str(), 0700), 0);
    ASSERT_EQ(::truncate((m_folder + "/large/Text/Strings.txt").c_str(), 0), -1);
    {
        std::FILE* table = std::fopen((m_folder + "/large/Text/Strings.txt").c_str(), "w");
        ASSERT_NE(table, nullptr);
        std::fclose(table);
    }
    ASSERT_EQ(::truncate((m_folder + "/large/Text/Strings.txt").c_str(), 64L * 1024 * 1024), 0);
    ::setenv("PARVELLA_DATA", (m_folder + "/large").c_str(), 1);
    ProgramResult run = Run({"--headless", "/NOINTRO"});
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("texts cannot be read: " + m_folder + "/large/Text/Strings.txt: larger than"),
              std::string::npos)
        << run.output;
}
} // namespace
