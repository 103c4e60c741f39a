// The built program in a window on the virtual X server, as a person runs it: a game that cannot be
// loaded puts the program's box on screen (its frame picture, caption, text and OK button), the
// script's screenshot is read back from the window's own drawing, the script's Return closes the
// box, and the closing button ends the run. The window's picture is the one the headless host
// draws of the same moment.

#include "VirtualDisplay.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
const int kMostSeconds = 60;

struct Shot
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint32_t At(int x, int y) const
    {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

bool ReadPng(const std::string& path, Shot& shot)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    shot.width = static_cast<int>(image.width);
    shot.height = static_cast<int>(image.height);
    shot.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    bool ok = png_image_finish_read(&image, nullptr, shot.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProgramWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_VIRTUAL_DISPLAY();
        std::string pattern = ::testing::TempDir() + "parvella-window-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
        m_folder = buffer.data();
        // The script's clock starts before the program does: on a busy machine the box may take
        // seconds to come up, so the script leaves it time.
        std::ofstream(m_folder + "/run.script") << "8000 screenshot box.png\n"
                                                   "8500 key press RETURN\n"
                                                   "9500 screenshot after.png\n"
                                                   "10000 close\n";
    }
    void TearDown() override
    {
        if (!m_folder.empty() && !HasFailure())
            std::system(("rm -rf '" + m_folder + "'").c_str());
        else if (!m_folder.empty())
            std::fprintf(stderr, "the run's folder is kept: %s\n", m_folder.c_str());
    }

    // Runs the program from the test's folder with a user folder of its own; answers the exit
    // code (-1 when it did not end in time) and its output.
    int Run(const std::string& home, const std::vector<std::string>& options, std::string& output)
    {
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e)
        {
            if (std::strncmp(*e, "PARVELLA_HOME=", 14) == 0)
                continue;
            // Under the sanitizers the program's leaks are checked by its headless runs; in a
            // window the software driver's compiled code allocates what the leak checker cannot
            // trace to any library, so it is not asked there.
            if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0)
                environment.push_back(std::string(*e) + ":detect_leaks=0");
            else
                environment.push_back(*e);
        }
        environment.push_back("PARVELLA_HOME=" + m_folder + "/" + home);
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        std::vector<std::string> args{PARVELLA_PROGRAM};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("--script");
        args.push_back("run.script");
        args.push_back(m_folder + "/missing.glf");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        const std::string outputPath = m_folder + "/" + home + "-output.txt";
        pid_t child = ::fork();
        if (child < 0)
            return -1;
        if (child == 0)
        {
            int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0)
            {
                ::dup2(out, 1);
                ::dup2(out, 2);
            }
            if (::chdir(m_folder.c_str()) != 0)
                ::_exit(126);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kMostSeconds);
        int status = 0;
        for (;;)
        {
            pid_t done = ::waitpid(child, &status, WNOHANG);
            if (done == child)
                break;
            if ((done < 0 && errno != EINTR) || std::chrono::steady_clock::now() > deadline)
            {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                output = ReadFile(outputPath);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        output = ReadFile(outputPath);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // The box's picture: its frame colour in the middle, its caption's dark text at the top left,
    // black screen around it.
    void ExpectTheBox(const Shot& shot)
    {
        ASSERT_EQ(shot.width, 800);
        ASSERT_EQ(shot.height, 600);
        uint32_t face = shot.At(400, 320);
        EXPECT_NE(face, 0u);
        EXPECT_EQ(shot.At(20, 20), 0u);
        EXPECT_EQ(shot.At(780, 580), 0u);
        int caption = 0;
        for (int y = 215; y < 235; ++y)
            for (int x = 218; x < 330; ++x)
                if (shot.At(x, y) != face && (shot.At(x, y) & 0xFF) < 0x40)
                    ++caption;
        EXPECT_GT(caption, 100) << "the caption's text is missing";
    }

    std::string m_folder;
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
        Shot box, after;
        ASSERT_TRUE(ReadPng(m_folder + "/box.png", box)) << output;
        ASSERT_NO_FATAL_FAILURE(ExpectTheBox(box));
        // Return pressed the box's button: the box is gone, and the main menu that the failed
        // load leads to stands where it stood.
        ASSERT_TRUE(ReadPng(m_folder + "/after.png", after)) << output;
        int same = 0;
        int all = 0;
        for (int y = 215; y < 385; y += 5)
            for (int x = 215; x < 585; x += 5)
            {
                ++all;
                same += after.At(x, y) == box.At(x, y) ? 1 : 0;
            }
        EXPECT_LT(same * 4, all);
        EXPECT_NE(after.At(20, 20), 0u);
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
    Shot window;
    ASSERT_TRUE(ReadPng(m_folder + "/box.png", window)) << output;
    ASSERT_EQ(Run("home-headless", {"--headless"}, output), 0) << output;
    Shot headless;
    ASSERT_TRUE(ReadPng(m_folder + "/box.png", headless)) << output;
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
    Shot box;
    ASSERT_TRUE(ReadPng(m_folder + "/box.png", box)) << output;
    ExpectTheBox(box);
}
} // namespace
