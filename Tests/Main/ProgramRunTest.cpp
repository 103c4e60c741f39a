// The built program, run as a person runs it: its own user folder, a script that takes a
// screenshot and closes the window, the host pacing it by the display's refresh. The run must end
// by itself with exit code 0, leave its trace in the user folder, and write a picture of the
// screen.

#include <gtest/gtest.h>

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// The front end's resolution, which the screen starts at.
const int kScreenWidth = 800;
const int kScreenHeight = 600;
// A run that has not ended by then never will.
const int kMostSeconds = 60;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ProgramResult
{
    bool ended = false;
    int exitCode = -1;
    std::string output;
};

class ProgramRunTest : public ::testing::Test
{
protected:
    ProgramRunTest()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/parvella-run-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()))
            m_folder = buffer.data();
    }
    ~ProgramRunTest() override
    {
        if (!m_folder.empty() && !HasFailure())
            std::system(("rm -rf '" + m_folder + "'").c_str());
        else if (!m_folder.empty())
            std::fprintf(stderr, "the run's folder is kept: %s\n", m_folder.c_str());
    }

    // Runs the program with the folder "home" inside the test's folder as its user folder,
    // from the test's folder, and waits for it to end.
    ProgramResult Run(const std::vector<std::string>& arguments)
    {
        ProgramResult result;
        const std::string home = m_folder + "/home";
        const std::string output = m_folder + "/output.txt";
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "PARVELLA_HOME=", 14) != 0)
                environment.push_back(*e);
        environment.push_back("PARVELLA_HOME=" + home);
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        std::vector<std::string> args{PARVELLA_PROGRAM};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);

        pid_t child = ::fork();
        if (child < 0)
            return result;
        if (child == 0)
        {
            int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0)
            {
                ::dup2(out, 1);
                ::dup2(out, 2);
            }
            int in = ::open("/dev/null", O_RDONLY);
            if (in >= 0)
                ::dup2(in, 0);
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
            if (done < 0 && errno != EINTR)
                return result;
            if (std::chrono::steady_clock::now() > deadline)
            {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                result.output = ReadFile(output);
                return result;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        result.ended = true;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.output = ReadFile(output);
        return result;
    }

    std::string m_folder;
};

// A picture read from a PNG file, one RGBA word a pixel.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads a PNG file; false when it is not a whole, readable PNG.
bool ReadPng(const std::string& path, Picture& picture)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    bool read = png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}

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
}

TEST_F(ProgramRunTest, AScriptAnswersTheLoadErrorBoxOfAGameThatIsNotThere)
{
    ASSERT_FALSE(m_folder.empty());
    // The game cannot be loaded: the program says so in a box of its own, which the script's
    // answer closes at once, so the screenshot shows the screen behind it.
    std::ofstream(m_folder + "/run.script") << "0 answer ok\n"
                                               "500 screenshot shot.png\n"
                                               "1000 close\n";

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

    ProgramResult run = Run({"--script", "scripts", "--fast"});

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
    std::ofstream(m_folder + "/run.script") << "12000 quit\n";

    ProgramResult run =
        Run({"--headless", "--unwatched", "--golfers", "Tolvo Dunmo, Mara Kettle", "--script", "run.script",
             "/QUICKSTART"});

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
