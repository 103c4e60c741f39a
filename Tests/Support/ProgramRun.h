#pragma once
// Runs the built program as a person runs it: from a folder of the test's own, with a user folder
// inside it, its output caught in a file, and a limit on how long it may take. Also reads what a
// run leaves behind: text files and PNG screenshots.

#include <gtest/gtest.h>
#include <png.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ProgramRun
{
struct Result
{
    bool ended = false;
    int exitCode = -1;
    std::string output;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a trace file that begin with the prefix, in order.
inline std::vector<std::string> TraceLines(const std::string& trace, const std::string& prefix)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while ((at = trace.find(prefix, at)) != std::string::npos)
    {
        const size_t end = trace.find('\n', at);
        if (at == 0 || trace[at - 1] == '\n')
            lines.push_back(trace.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? trace.size() : end;
    }
    return lines;
}

// The lines that give a hole's scores ("Hole N (par P) group G: NAME STROKES ..."), and those that
// say where each stroke ended ("Ball at rest: NAME, stroke N, at X Z yards").
inline std::vector<std::string> HoleLines(const std::string& trace)
{
    return TraceLines(trace, "Hole ");
}
// The resting balls come golfer by golfer, each golfer's strokes in their order: two machines
// play their own golfers at once, so how one golfer's strokes fall between another's depends on when
// the other machine's swings arrived, while each golfer's own strokes and where they ended do not.
inline std::vector<std::string> RestingBalls(const std::string& trace)
{
    std::vector<std::string> lines = TraceLines(trace, "Ball at rest: ");
    const auto golferOf = [](const std::string& line) { return line.substr(0, line.find(", stroke")); };
    std::stable_sort(lines.begin(), lines.end(),
        [&](const std::string& a, const std::string& b) { return golferOf(a) < golferOf(b); });
    return lines;
}

// A new empty folder under $TMPDIR (else /tmp); empty when none could be made.
inline std::string MakeFolder(const char* prefix)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return ::mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

struct Options
{
    // The user folder, inside the run's folder; the output is caught in <home>-output.txt beside it.
    std::string home = "home";
    // Under the sanitizers the program's leaks are checked by its headless runs; in a window the
    // software driver's compiled code allocates what the leak checker cannot trace to any library,
    // so a window run does not ask for it.
    bool checkLeaks = true;
};

// The real time after which a program run is given up. Program runs end by their own script on
// the steady clock, so this is only a far safety net for a program that hangs; it stays well
// inside the test runner's own limit, so the test can say what happened.
constexpr int kSafetyNetSeconds = 400;

// A program started and not yet waited for.
struct Started
{
    pid_t process = -1;
    std::string output;
};

// Starts the program from folder with folder/<home> as its user folder, its output caught in
// <home>-output.txt beside it.
inline Started Start(const std::string& program, const std::string& folder,
                     const std::vector<std::string>& arguments, const Options& options = Options())
{
    Started started;
    const std::string output = folder + "/" + options.home + "-output.txt";
    started.output = output;
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
    {
        if (std::strncmp(*e, "PARVELLA_HOME=", 14) == 0)
            continue;
        if (!options.checkLeaks && std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0)
            environment.push_back(std::string(*e) + ":detect_leaks=0");
        else
            environment.push_back(*e);
    }
    environment.push_back("PARVELLA_HOME=" + folder + "/" + options.home);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);

    pid_t child = ::fork();
    if (child < 0)
        return started;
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
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    started.process = child;
    return started;
}

// Waits for a started program to end; a run still going after mostSeconds is killed, reported as
// not ended, and said so on stderr.
inline Result Wait(const Started& started, int mostSeconds)
{
    Result result;
    const pid_t child = started.process;
    const std::string& output = started.output;
    if (child < 0)
        return result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(mostSeconds);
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
            std::fprintf(stderr,
                         "the program was still running after %d s of real time, the safety net for a "
                         "run that hangs: it was killed (its output is in %s)\n",
                         mostSeconds, output.c_str());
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

// Runs the program from folder with folder/<home> as its user folder and waits for it to end; a
// run still going after mostSeconds is killed, reported as not ended, and said so on stderr.
inline Result Run(const std::string& program, const std::string& folder,
                  const std::vector<std::string>& arguments, int mostSeconds,
                  const Options& options = Options())
{
    return Wait(Start(program, folder, arguments, options), mostSeconds);
}

// Waits until a line of the file holds the text, or the program has ended, or mostSeconds of real
// time have passed (a far bound for a program that never gets there). True when the text came.
inline bool WaitForLine(const Started& started, const std::string& path, const std::string& text,
                        int mostSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(mostSeconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (ReadFile(path).find(text) != std::string::npos)
            return true;
        // Ended already (looked at without reaping it): the text will not come any more.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(started.process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == started.process)
            return ReadFile(path).find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A picture read from a PNG file, one RGBA word a pixel (red in the lowest byte).
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline int Red(uint32_t pixel)
{
    return static_cast<int>(pixel & 0xFF);
}
inline int Green(uint32_t pixel)
{
    return static_cast<int>((pixel >> 8) & 0xFF);
}
inline int Blue(uint32_t pixel)
{
    return static_cast<int>((pixel >> 16) & 0xFF);
}

// Reads a PNG file; false when it is not a whole, readable PNG.
inline bool ReadPng(const std::string& path, Picture& picture)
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
    const bool read = png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}
struct Box
{
    int left;
    int top;
    int right;
    int bottom;
};

// The share of a box's pixels that differ clearly (by more than a shade) between two pictures.
inline double ChangedShare(const Picture& a, const Picture& b, const Box& box)
{
    int changed = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
        {
            const uint32_t p = a.At(x, y);
            const uint32_t q = b.At(x, y);
            if (std::abs(Red(p) - Red(q)) > 40 || std::abs(Green(p) - Green(q)) > 40 ||
                std::abs(Blue(p) - Blue(q)) > 40)
                ++changed;
        }
    return static_cast<double>(changed) / ((box.right - box.left) * (box.bottom - box.top));
}

// Removes a folder and everything in it; a name with quotes or spaces is just a name here.
inline void RemoveFolder(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// A test with a folder of its own to run the program from. It goes when the test ends; a failed
// test's folder is kept for a look only when PARVELLA_KEEP_FAILED is set, so failed runs on a CI
// machine do not pile up in the temporary folder.
class FolderTest : public ::testing::Test
{
protected:
    explicit FolderTest(const char* prefix) : m_folder(MakeFolder(prefix)) {}
    ~FolderTest() override
    {
        if (m_folder.empty())
            return;
        const char* keep = std::getenv("PARVELLA_KEEP_FAILED");
        if (HasFailure() && keep && *keep && std::string(keep) != "0")
            std::fprintf(stderr, "the run's folder is kept: %s\n", m_folder.c_str());
        else
        {
            if (HasFailure())
                std::fprintf(stderr, "the run's folder %s is removed (PARVELLA_KEEP_FAILED=1 keeps it)\n",
                             m_folder.c_str());
            RemoveFolder(m_folder);
        }
    }

    std::string m_folder;
};
} // namespace ProgramRun
