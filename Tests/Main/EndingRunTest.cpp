// The built program told to end by a signal, as a terminal (Ctrl+C, a closed terminal), kill, a
// logout or a service manager tells it: in the menus and in a round, it ends at once without
// asking, as a close would after the player said Yes. The settings are written, the game's backup
// is left for the next start, and a second signal ends it at once.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Far bounds, not measures: a program that ignores the signal never ends, and one that heeds it
// ends within a moment on any machine.
const int kMostSecondsToStart = 120;
const int kMostSecondsToEnd = 60;

struct Place
{
    const char* name;
    std::vector<std::string> arguments;
    // The trace line that says the program stands there.
    const char* there;
    // A round's game leaves its backup for the next start.
    bool backup;
};

const Place kMenu{"the main menu", {"/NOINTRO"}, "top shell started...", false};
// A golfer of the player's own waits at the first tee for a swing that never comes.
const Place kRound{"a round", {"/QUICKSTART"}, "Turn: ", true};

bool IsFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

class EndingRunTest : public ProgramRun::FolderTest
{
protected:
    EndingRunTest() : FolderTest("parvella-ending") {}

    // Starts the program headless at the place and waits until it stands there.
    ProgramRun::Started StartAt(const Place& place, const std::string& home)
    {
        // No script: nothing but the signal ends the run, so its frames may step fast.
        std::vector<std::string> arguments{"--headless", "--steady", "--fast"};
        arguments.insert(arguments.end(), place.arguments.begin(), place.arguments.end());
        ProgramRun::Options options;
        options.home = home;
        ProgramRun::Started started = ProgramRun::Start(PARVELLA_PROGRAM, m_folder, arguments, options);
        EXPECT_GT(started.process, 0);
        EXPECT_TRUE(ProgramRun::WaitForLine(started, m_folder + "/" + home + "/parvella-trace.txt",
                                            place.there, kMostSecondsToStart))
            << place.name << " was never reached\n"
            << ProgramRun::ReadFile(started.output);
        return started;
    }
};

TEST_F(EndingRunTest, EachSignalThatAsksTheProgramToEndEndsItWithoutAskingAndKeepsTheGame)
{
    ASSERT_FALSE(m_folder.empty());
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (const Place* place : {&kMenu, &kRound})
        for (int signal : signals)
        {
            const std::string home = "home-" + std::to_string(signal) + (place->backup ? "-round" : "-menu");
            SCOPED_TRACE(std::string(place->name) + ", signal " + std::to_string(signal));
            ProgramRun::Started started = StartAt(*place, home);
            if (started.process <= 0)
                continue;
            ASSERT_EQ(::kill(started.process, signal), 0);
            ProgramRun::Result run = ProgramRun::Wait(started, kMostSecondsToEnd);
            ASSERT_TRUE(run.ended) << "the signal was not heeded\n" << run.output;
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_NE(run.output.find("ended by signal " + std::to_string(signal)), std::string::npos)
                << run.output;
            const std::string folder = m_folder + "/" + home;
            const std::string trace = ProgramRun::ReadFile(folder + "/parvella-trace.txt");
            EXPECT_NE(trace.find("Ended by signal"), std::string::npos) << trace;
            // Nobody was asked, and the settings were written.
            EXPECT_EQ(run.output.find("really want to quit"), std::string::npos) << run.output;
            EXPECT_TRUE(IsFile(folder + "/registry-user.txt")) << run.output;
            if (place->backup)
                EXPECT_TRUE(IsFile(folder + "/Save/GameBackup.bak")) << "the game's backup was not left\n"
                                                                     << run.output;
        }
}

// A second signal ends the program at once, by that signal. Both come while the program is
// stopped, so the second reaches it before anything of the first's ending has run.
TEST_F(EndingRunTest, ASecondSignalEndsTheProgramAtOnce)
{
    ASSERT_FALSE(m_folder.empty());
    ProgramRun::Started started = StartAt(kMenu, "home");
    ASSERT_GT(started.process, 0);
    ASSERT_EQ(::kill(started.process, SIGSTOP), 0);
    // Stopped for sure before the two signals are sent.
    siginfo_t stopped{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(started.process), &stopped, WSTOPPED | WNOWAIT), 0);
    ASSERT_EQ(stopped.si_code, CLD_STOPPED);
    ASSERT_EQ(::kill(started.process, SIGINT), 0);
    ASSERT_EQ(::kill(started.process, SIGTERM), 0);
    ASSERT_EQ(::kill(started.process, SIGCONT), 0);
    ProgramRun::Result run = ProgramRun::Wait(started, kMostSecondsToEnd);
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_TRUE(run.exitCode == 128 + SIGINT || run.exitCode == 128 + SIGTERM) << run.exitCode << "\n"
                                                                               << run.output;
}
// A click at a point of the screen, at a script time.
std::string Click(int at, int x, int y)
{
    const std::string point = std::to_string(x) + " " + std::to_string(y);
    return std::to_string(at) + " mouse move " + point + "\n" + std::to_string(at + 50) +
           " mouse down left " + point + "\n" + std::to_string(at + 100) + " mouse up left " + point + "\n";
}

// The program ends with a screen open (the record book on its seasons page, which lets go of the
// season service as it goes; its games page; the options; the game setup; and over a round, whose
// level and session go too: the scorecard, the caddie book, the camera editor, the round's menu,
// the options and the save dialog): the screens go before the engine, whichever way the program is
// ended, and it ends cleanly.
TEST_F(EndingRunTest, TheProgramEndsCleanlyWithEachScreenOpenWhicheverWayItIsEnded)
{
    ASSERT_FALSE(m_folder.empty());
    struct Screen
    {
        const char* name;
        std::string clicks;
        const char* start = "/NOINTRO";
        // A round takes long to load in the sanitizer build: each of its screens is ended one way,
        // and each way ends two of them.
        const char* onlyEnd = nullptr;
    };
    // A round's screens are opened once its golfer stands at the first tee; the times after the
    // wait count from there.
    const std::string atTee = "0 wait 120 Turn: \n";
    const std::string control = "1000 key down CONTROL\n1100 key press ";
    const std::string controlUp = "\n1200 key up CONTROL\n";
    const Screen screens[] = {
        {"seasons", Click(1000, 484, 406) + Click(2000, 585, 221)},
        {"games", Click(1000, 484, 406) + Click(2000, 685, 221)},
        {"options", Click(1000, 441, 454)},
        {"setup", Click(1000, 485, 310)},
        {"round-scorecard", atTee + "1000 key press F2\n", "/QUICKSTART", "quit"},
        {"round-caddie-book", atTee + control + "K" + controlUp, "/QUICKSTART", "close"},
        {"round-camera-editor", atTee + "1000 key press F4\n", "/QUICKSTART", "signal"},
        {"round-menu", atTee + "1000 key press F9\n", "/QUICKSTART", "close"},
        {"round-options", atTee + control + "O" + controlUp, "/QUICKSTART", "signal"},
        {"round-save", atTee + control + "S" + controlUp, "/QUICKSTART", "quit"},
    };
    struct End
    {
        const char* name;
        // The script's end. A signal's run has none: only the signal ends it (a run that ignores
        // the signal is caught by the far safety net of the wait), however fast its frames step.
        const char* line;
    } ends[] = {{"quit", "3000 quit\n"},
                // In a round the close asks first, as the close button does; the player says Yes.
                {"close", "2950 answer yes\n3000 close\n"},
                {"signal", ""}};
    for (const Screen& screen : screens)
        for (const End& end : ends)
        {
            if (screen.onlyEnd && std::string(screen.onlyEnd) != end.name)
                continue;
            const std::string name = std::string(screen.name) + "-" + end.name;
            SCOPED_TRACE(name);
            const std::string script = m_folder + "/" + name + ".script";
            const std::string shot = m_folder + "/" + name + ".png";
            std::ofstream(script) << screen.clicks << "2900 screenshot " << name << ".png\n" << end.line;
            ProgramRun::Options options;
            options.home = "home-" + name;
            ProgramRun::Started started = ProgramRun::Start(
                PARVELLA_PROGRAM, m_folder,
                {"--headless", "--steady", "--fast", "--script", script, screen.start}, options);
            ASSERT_GT(started.process, 0);
            if (std::string(end.name) == "signal")
            {
                EXPECT_TRUE(ProgramRun::WaitForLine(started, shot, "PNG", kMostSecondsToStart));
                ::kill(started.process, SIGTERM);
            }
            ProgramRun::Result run = ProgramRun::Wait(started, ProgramRun::kSafetyNetSeconds);
            ASSERT_TRUE(run.ended) << run.output;
            EXPECT_EQ(run.exitCode, 0) << run.output;
            // The signal ended it, not anything of the script's.
            if (std::string(end.name) == "signal")
                EXPECT_NE(run.output.find("ended by signal " + std::to_string(SIGTERM)), std::string::npos)
                    << run.output;
            ProgramRun::Picture picture;
            EXPECT_TRUE(ProgramRun::ReadPng(shot, picture)) << "the screen was not reached\n" << run.output;
        }
}

// Whatever stands in place of the files and folders the program reads in its user folder (a pipe
// nobody writes to, a link to a device, a link to nothing), the program neither waits on it nor
// fails: it runs through the menus, the record book's pages and the options, and ends as usual,
// leaving each in place (but for a settings store, which its settings replace).
TEST_F(EndingRunTest, NothingInTheUserFolderThatIsNotARegularFileHoldsTheProgram)
{
    ASSERT_FALSE(m_folder.empty());
    const std::string script = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/RecordsAndOptions.txt";
    const char* places[] = {
        "LoginKey", "registry-user.txt", "registry-machine.txt", "Seasons", "Courses", "Notes", "Save",
        "Players"};
    struct Kind
    {
        const char* name;
        std::function<int(const std::string&)> make;
        mode_t type;
    } kinds[] = {
        {"pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600); }, S_IFIFO},
        {"device", [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()); }, S_IFLNK},
        {"dangling", [](const std::string& path) { return ::symlink("gone/away", path.c_str()); }, S_IFLNK},
    };
    for (const Kind& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        const std::string home = std::string("home-") + kind.name;
        const std::string folder = m_folder + "/" + home;
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        for (const char* place : places)
            ASSERT_EQ(kind.make(folder + "/" + place), 0) << place;
        ProgramRun::Options options;
        options.home = home;
        ProgramRun::Result run = ProgramRun::Run(
            PARVELLA_PROGRAM, m_folder, {"--headless", "--steady", "--fast", "--script", script, "/NOINTRO"},
            ProgramRun::kSafetyNetSeconds, options);
        ASSERT_TRUE(run.ended) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        for (const char* place : places)
        {
            struct stat info;
            ASSERT_EQ(::lstat((folder + "/" + place).c_str(), &info), 0) << place << " is gone";
            // A settings store that cannot be read is no store: the settings are written in its
            // place. Everything else stays as it was.
            if (std::string(place).rfind("registry-", 0) == 0 && S_ISREG(info.st_mode))
                continue;
            EXPECT_EQ(info.st_mode & S_IFMT, kind.type) << place << " was replaced";
        }
    }
}
} // namespace
