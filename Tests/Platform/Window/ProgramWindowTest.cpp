// The built program in a window on the virtual X server, as a person runs it: a game that cannot be
// loaded puts the program's box on screen (its frame picture, caption, text and OK button), the
// script's screenshot is read back from the window's own drawing, the script's Return closes the
// box, and the closing button ends the run. The window's picture is the one the headless host
// draws of the same moment.

#include "VirtualDisplay.h"

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace
{
const int kMostSeconds = 60;

using ProgramRun::Picture;

// A pixel's colour without its alpha.
uint32_t Rgb(const Picture& shot, int x, int y)
{
    return shot.At(x, y) & 0xFFFFFF;
}

class ProgramWindowTest : public ProgramRun::FolderTest
{
protected:
    ProgramWindowTest() : FolderTest("parvella-window") {}
    void SetUp() override
    {
        REQUIRE_VIRTUAL_DISPLAY();
        ASSERT_FALSE(m_folder.empty());
        std::ofstream(m_folder + "/run.script") << "8000 screenshot box.png\n"
                                                   "8500 key press RETURN\n"
                                                   "9500 screenshot after.png\n"
                                                   "10000 close\n";
    }

    // Runs the program from the test's folder with a user folder of its own, on a game that is not
    // there; answers the exit code (-1 when it did not end in time) and its output.
    int Run(const std::string& home, std::vector<std::string> options, std::string& output)
    {
        // On the steady clock the script's times fall on the same frames however busy the machine is.
        options.push_back("--steady");
        options.push_back("--script");
        options.push_back("run.script");
        options.push_back(m_folder + "/missing.glf");
        ProgramRun::Options how;
        how.home = home;
        how.checkLeaks = false;
        ProgramRun::Result run = ProgramRun::Run(PARVELLA_PROGRAM, m_folder, options, kMostSeconds, how);
        output = run.output;
        return run.ended ? run.exitCode : -1;
    }

    // The box's picture: its frame colour in the middle, its caption's dark text at the top left,
    // black screen around it.
    void ExpectTheBox(const Picture& shot)
    {
        ASSERT_EQ(shot.width, 800);
        ASSERT_EQ(shot.height, 600);
        uint32_t face = Rgb(shot, 400, 320);
        EXPECT_NE(face, 0u);
        EXPECT_EQ(Rgb(shot, 20, 20), 0u);
        EXPECT_EQ(Rgb(shot, 780, 580), 0u);
        int caption = 0;
        for (int y = 215; y < 235; ++y)
            for (int x = 218; x < 330; ++x)
                if (Rgb(shot, x, y) != face && ProgramRun::Blue(shot.At(x, y)) < 0x40)
                    ++caption;
        EXPECT_GT(caption, 100) << "the caption's text is missing";
    }
};

TEST_F(ProgramWindowTest, TheProgramDrawsItsScreenInAWindowAndTakesTheScriptSInput)
{
    for (const char* drawing : {"OpenGL", "software"})
    {
        SCOPED_TRACE(drawing);
        std::vector<std::string> options;
        if (std::string(drawing) == "software")
            options.push_back("--software");
        std::string output;
        int code = Run(std::string("home-") + drawing, options, output);
        ASSERT_EQ(code, 0) << output;
        EXPECT_EQ(output.find("running without a window"), std::string::npos) << output;
        if (std::string(drawing) == "software")
        {
            EXPECT_NE(output.find("software drawing"), std::string::npos) << output;
        }
        Picture box, after;
        ASSERT_TRUE(ProgramRun::ReadPng(m_folder + "/box.png", box)) << output;
        ASSERT_NO_FATAL_FAILURE(ExpectTheBox(box));
        // Return pressed the box's button: the box is gone, and the main menu that the failed
        // load leads to stands where it stood.
        ASSERT_TRUE(ProgramRun::ReadPng(m_folder + "/after.png", after)) << output;
        int same = 0;
        int all = 0;
        for (int y = 215; y < 385; y += 5)
            for (int x = 215; x < 585; x += 5)
            {
                ++all;
                same += after.At(x, y) == box.At(x, y) ? 1 : 0;
            }
        EXPECT_LT(same * 4, all);
        EXPECT_NE(Rgb(after, 20, 20), 0u);
        if (HasFailure())
            return;
        std::remove((m_folder + "/box.png").c_str());
        std::remove((m_folder + "/after.png").c_str());
    }
}

TEST_F(ProgramWindowTest, TheWindowShowsWhatTheHeadlessHostDrawsOfTheSameMoment)
{
    std::string output;
    ASSERT_EQ(Run("home-window", {}, output), 0) << output;
    Picture window;
    ASSERT_TRUE(ProgramRun::ReadPng(m_folder + "/box.png", window)) << output;
    ASSERT_EQ(Run("home-headless", {"--headless"}, output), 0) << output;
    Picture headless;
    ASSERT_TRUE(ProgramRun::ReadPng(m_folder + "/box.png", headless)) << output;
    ASSERT_EQ(window.width, headless.width);
    ASSERT_EQ(window.height, headless.height);
    size_t same = 0, all = static_cast<size_t>(window.width) * window.height;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x)
            if (window.At(x, y) == headless.At(x, y))
                ++same;
    // Shown at its own size the picture passes through the window pixel for pixel.
    EXPECT_EQ(same, all);
}

TEST_F(ProgramWindowTest, WithoutADisplayTheProgramSaysSoAndRunsHeadless)
{
    const char* display = std::getenv("DISPLAY");
    std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    std::string output;
    int code = Run("home-no-display", {}, output);
    ::setenv("DISPLAY", saved.c_str(), 1);
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("running without a window"), std::string::npos) << output;
    Picture box;
    ASSERT_TRUE(ProgramRun::ReadPng(m_folder + "/box.png", box)) << output;
    ExpectTheBox(box);
}

TEST_F(ProgramWindowTest, LosingTheDisplayEndsTheProgramWithItsOwnMessage)
{
    pid_t server = -1;
    std::string display, reason;
    if (!VirtualDisplay::StartPrivate(server, display, reason))
        GTEST_SKIP() << "no X server of the test's own: " << reason;
    const char* previous = std::getenv("DISPLAY");
    const std::string saved = previous ? previous : "";
    ::setenv("DISPLAY", display.c_str(), 1);

    // The program runs in its window until the test ends the X server under it, once the
    // program's trace says its screens are up.
    ProgramRun::Result run;
    std::thread program([&] {
        ProgramRun::Options how;
        how.home = "home-lost";
        how.checkLeaks = false;
        run = ProgramRun::Run(PARVELLA_PROGRAM, m_folder, {"/NOINTRO"}, kMostSeconds, how);
    });
    const std::string trace = m_folder + "/home-lost/parvella-trace.txt";
    bool up = false;
    for (int look = 0; look < kMostSeconds * 20 && !up; ++look)
    {
        up = ProgramRun::ReadFile(trace).find("top shell started") != std::string::npos;
        if (!up)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(server, SIGKILL);
    ::waitpid(server, nullptr, 0);
    program.join();
    ::setenv("DISPLAY", saved.c_str(), 1);

    ASSERT_TRUE(up) << run.output;
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("parvella: the connection to the display was lost"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("XIO"), std::string::npos) << run.output;
}
} // namespace
