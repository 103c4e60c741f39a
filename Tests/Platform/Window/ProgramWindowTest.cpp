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
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace
{
const int kMostSeconds = ProgramRun::kSafetyNetSeconds;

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
    int Run(const std::string& home, std::vector<std::string> options, std::string& output,
            const std::string& script = "run.script", const std::string& game = "missing.glf")
    {
        // On the steady clock the script's times fall on the same frames however busy the machine
        // is; stepped fast, a script's ten seconds take no ten seconds of the test's time.
        options.push_back("--steady");
        if (std::find(options.begin(), options.end(), "--fast") == options.end())
            options.push_back("--fast");
        options.push_back("--script");
        options.push_back(script);
        options.push_back(game[0] == '/' ? game : m_folder + "/" + game);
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

// A round runs in a full-screen mode of 1024 x 768. The virtual X server's screen is 1280 x 1024,
// but without a window manager nobody gives the window the screen: it stays 800 x 600, and the
// round's whole picture fits it (the swing dial at the bottom right included), as the headless
// host draws it, scaled.
TEST_F(ProgramWindowTest, ARoundInAFullScreenModeFitsTheWindowItIsIn)
{
    std::ofstream(m_folder + "/round.script") << "1500 screenshot round.png\n"
                                                 "1600 quit\n";
    std::string output;
    ASSERT_EQ(Run("home-round-window", {"--fast"}, output, "round.script", "/QUICKSTART"), 0) << output;
    Picture window;
    ASSERT_TRUE(ProgramRun::ReadPng(m_folder + "/round.png", window)) << output;
    std::rename((m_folder + "/round.png").c_str(), (m_folder + "/round-window.png").c_str());
    ASSERT_EQ(Run("home-round-headless", {"--fast", "--headless"}, output, "round.script", "/QUICKSTART"), 0)
        << output;
    Picture headless;
    ASSERT_TRUE(ProgramRun::ReadPng(m_folder + "/round.png", headless)) << output;
    ASSERT_EQ(headless.width, 1024);
    ASSERT_EQ(headless.height, 768);
    ASSERT_EQ(window.width, 800);
    ASSERT_EQ(window.height, 600);

    // The interface over the hole, block by block: 25 x 25 window pixels against the 32 x 32 of
    // the picture they show have the same mean colour (the scaling smooths a little). The name
    // panel at the top left (below the top row of blocks, which holds some of the hole above the
    // panel: the two runs need not view the hole alike), the bar along the bottom and the swing
    // dial at the bottom right.
    auto mean = [](const Picture& p, int left, int top, int side, int channel)
    {
        long sum = 0;
        for (int y = top; y < top + side; ++y)
            for (int x = left; x < left + side; ++x)
                sum += (p.At(x, y) >> (8 * channel)) & 0xFF;
        return static_cast<int>(sum / (side * side));
    };
    const ProgramRun::Box panels[] = {{0, 32, 352, 96}, {0, 736, 1024, 768}, {864, 576, 992, 672}};
    int blocks = 0, alike = 0;
    std::string unlike;
    for (const ProgramRun::Box& panel : panels)
        for (int y = panel.top; y < panel.bottom; y += 32)
            for (int x = panel.left; x < panel.right; x += 32)
            {
                ++blocks;
                bool same = true;
                for (int channel = 0; channel < 3; ++channel)
                    same = same && std::abs(mean(window, x * 25 / 32, y * 25 / 32, 25, channel) -
                                            mean(headless, x, y, 32, channel)) <= 16;
                if (same)
                    ++alike;
                else
                    unlike += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
    EXPECT_EQ(alike, blocks) << "blocks unlike the picture at" << unlike;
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
// In a window a signal does not become a press of the close button, which asks during a round
// whether to quit: the program ends without asking, from the menus and from a round alike.
TEST_F(ProgramWindowTest, ASignalEndsTheProgramInItsWindowWithoutAsking)
{
    struct Case
    {
        const char* place;
        const char* argument;
        const char* there;
        int signal;
    } cases[] = {
        {"menu", "/NOINTRO", "top shell started", SIGTERM},
        {"round", "/QUICKSTART", "Turn: ", SIGTERM},
        {"round", "/QUICKSTART", "Turn: ", SIGINT},
    };
    for (const Case& c : cases)
    {
        const std::string home = std::string("home-signal-") + c.place + "-" + std::to_string(c.signal);
        SCOPED_TRACE(home);
        ProgramRun::Options how;
        how.home = home;
        how.checkLeaks = false;
        ProgramRun::Started started =
            ProgramRun::Start(PARVELLA_PROGRAM, m_folder, {"--steady", c.argument}, how);
        ASSERT_GT(started.process, 0);
        const bool there = ProgramRun::WaitForLine(started, m_folder + "/" + home + "/parvella-trace.txt",
                                                   c.there, kMostSeconds);
        ::kill(started.process, c.signal);
        // A far bound: a program that asks waits for an answer for ever.
        ProgramRun::Result run = ProgramRun::Wait(started, 60);
        ASSERT_TRUE(there) << run.output;
        ASSERT_TRUE(run.ended) << "the signal was not heeded\n" << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("ended by signal"), std::string::npos) << run.output;
    }
}
} // namespace
