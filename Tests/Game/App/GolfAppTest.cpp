#include "Game/App/GolfApp.h"
#include "Game/App/MainFrame.h"
#include "Game/App/AppShell.h"
#include "Engine/Commands.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Platform/Language/Language.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Utils/InstallDir.h"
#include "Platform/Win/Clock.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Registry.h"
#include "Platform/Win/Window.h"
#include "Platform/Utils/Debug.h"
#include "Support/ProgramFixture.h"
#include "Support/StartedProgramFixture.h"

#include <gtest/gtest-spi.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>

namespace
{
// The application object with its idle phase and message pump written into a log.
class TestApp : public CGolfApp
{
public:
    explicit TestApp(ShellCallLog* log) : m_log(log) {}
    bool OnIdle(LONG count) override
    {
        m_log->Add("app.idle " + std::to_string(count));
        return CGolfApp::OnIdle(count);
    }
    bool PreTranslateMessage(MSG* msg) override
    {
        m_log->Add("app.pump " + std::to_string(msg->message));
        if (msg->message == kDestroyRequest)
        {
            // The window goes away while the loop dispatches, as when the system closes it.
            DestroyWindow(msg->hwnd);
            return true;
        }
        return CGolfApp::PreTranslateMessage(msg);
    }
    static constexpr UINT kDestroyRequest = WM_USER + 20;
    ShellCallLog* m_log;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GolfAppTest : public ProgramTest
{
protected:
    // A child of the top shell that moves the manual clock on each step (so that scripted input
    // arrives) and stops a loop that would never end.
    RecordingShell* AddDriver(CGolfApp& app, int capSteps = 20000)
    {
        auto* driver = new RecordingShell("driver", &m_log);
        driver->SetTickAction(
            [this, capSteps](RecordingShell&)
            {
                ProcessClock::Advance(1);
                if (++m_steps == capSteps)
                {
                    ADD_FAILURE() << "the main loop did not end";
                    PostQuitMessage(3);
                }
            });
        app.GetTopShell()->AddShell(driver);
        return driver;
    }
    // Runs the program in its menus for 200 steps of 10 ms (long enough for what the menus show
    // at the start), then quits; the program's exit code.
    int RunTheMenusAWhile(CGolfApp& app)
    {
        RecordingShell* driver = AddDriver(app);
        int steps = 0;
        driver->SetTickAction(
            [&steps](RecordingShell&)
            {
                ProcessClock::Advance(10);
                if (++steps == 200)
                    PostQuitMessage(0);
            });
        return app.Run();
    }
    int m_steps = 0;
};

TEST_F(GolfAppTest, StartUpBootsOpensTheWindowAndHandsOverTheCommandLine)
{
    TestApp app(&m_log);
    app.m_lpCmdLine = "/NOINTRO";
    ASSERT_TRUE(app.InitInstance());

    std::string trace = ReadFile(CGolfApp::kTraceFile);
    size_t starting = trace.find("Starting the top shell...\n");
    size_t started = trace.find("top shell started...\n");
    ASSERT_NE(starting, std::string::npos);
    ASSERT_NE(started, std::string::npos);
    EXPECT_LT(starting, started);

    CMainFrame* frame = app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsWindow(frame->m_hWnd));
    EXPECT_EQ(gHWND, frame->m_hWnd);
    EXPECT_EQ(GetWindowTextString(frame->m_hWnd), "Parvella Zide");
    EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
    EXPECT_TRUE(app.GetKernelObject()->IsBooted());
    EXPECT_EQ(app.GetTopShell()->GetContext(), reinterpret_cast<ShellContext>(app.GetCommand()));
    EXPECT_EQ(app.GetTopShell()->GetMainWindow(), frame);
    EXPECT_EQ(frame->GetTopShell(), app.GetTopShell());
    EXPECT_EQ(app.GetTopShell()->PeekCommand(), APP_MAIN_MENU);
    EXPECT_NE(app.GetTopShell()->GetAnimationShell(), nullptr);
    EXPECT_EQ(WinTest::NamedObjectCount("Parvella"), 1);
    EXPECT_EQ(_access("Save", 0), 0);
    EXPECT_EQ(app.GetCommand()->GetKernel(), app.GetKernelObject());

    app.ExitInstance();
    EXPECT_TRUE(SoundLibrary::IsShutDown());
    EXPECT_EQ(app.GetTopShell(), nullptr);
    EXPECT_EQ(CGolfKernel::GetKernel(), nullptr);
    EXPECT_EQ(GetHostMainWindow(), nullptr);
}

TEST_F(GolfAppTest, TheCommandLineIsHandedToTheTopShellAsGiven)
{
    const std::pair<const char*, int> cases[] = {
        {"", APP_INTRO_MOVIE},
        {"/QUICKSTART", APP_START_GAME},
        {"Save\\game.glf", APP_LOAD_GAME},
        {"-speedtest", APP_SPEED_TEST},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        TestApp app(&m_log);
        app.m_lpCmdLine = c.first;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.GetTopShell()->PeekCommand(), c.second);
        // The line is handled once the window is up: entering the menus puts the shown frame
        // into its modal state.
        EXPECT_EQ(app.GetMainFrame()->InModalState(), c.second == APP_INTRO_MOVIE);
        app.ExitInstance();
    }
}

// A child of the top shell that writes into the log, when the exit deactivates it, what is
// still there.
class ExitWatcher : public RecordingShell
{
public:
    ExitWatcher(ShellCallLog* log, CGolfApp* app) : RecordingShell("watcher", log), m_log(log), m_app(app) {}
    int Deactivate() override
    {
        CMainFrame* frame = m_app->GetMainFrame();
        auto word = [](bool b) { return std::string(b ? "1" : "0"); };
        m_log->Add("watcher.seen kernel " + word(CGolfKernel::GetKernel() || m_app->GetKernelObject()) +
                   " command " + word(m_app->GetCommand() != nullptr) + " frame-top " +
                   word(frame && frame->GetTopShell() != nullptr) + " window " +
                   word(frame && IsWindow(frame->m_hWnd)) + " sound " + word(!SoundLibrary::IsShutDown()) +
                   " messages " + word(m_app->GetMessageShell() != nullptr));
        return RecordingShell::Deactivate();
    }

private:
    ShellCallLog* m_log;
    CGolfApp* m_app;
};

TEST_F(GolfAppTest, ExitFreesTheShellsWhileTheEngineIsThereThenTheEngineThenTheWindow)
{
    TestApp app(&m_log);
    ASSERT_TRUE(app.InitInstance());
    app.GetTopShell()->AddShell(new ExitWatcher(&m_log, &app));
    HWND hwnd = app.GetMainFrame()->m_hWnd;
    m_log.Clear();
    app.ExitInstance();

    // When the shells go (a screen reaching an engine service as it goes), the kernel and the
    // command object are still there; the frame still holds the top shell (it is told to forget it
    // afterwards) and the window, the message shell and the sound library are still there.
    EXPECT_EQ(m_log.Calls("seen"),
              std::vector<std::string>{"watcher.seen kernel 1 command 1 frame-top 1 window 1 "
                                       "sound 1 messages 1"});
    EXPECT_EQ(m_log.Count("watcher.deactivate"), 1); // the window's destruction does not deactivate again
    EXPECT_TRUE(m_log.Contains("watcher.deleted"));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    EXPECT_EQ(app.GetMessageShell(), nullptr);
    EXPECT_TRUE(SoundLibrary::IsShutDown());
}

// A shell that runs an action of the test's when the exit deactivates it.
class DeactivateAction : public RecordingShell
{
public:
    DeactivateAction(ShellCallLog* log, std::function<void()> action)
        : RecordingShell("leaving", log), m_action(std::move(action))
    {
    }
    int Deactivate() override
    {
        if (m_action)
            m_action();
        m_action = nullptr;
        return RecordingShell::Deactivate();
    }

private:
    std::function<void()> m_action;
};

// The settings changed last (still waiting to settle) are written before the shells go, so a
// failure or a crash on the way out cannot lose them.
TEST_F(GolfAppTest, TheWayOutWritesTheSettingsBeforeTheShellsGo)
{
    TestApp app(&m_log);
    ASSERT_TRUE(app.InitInstance());
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    bool storedWhenShellsWent = false;
    app.GetTopShell()->AddShell(new DeactivateAction(
        &m_log,
        [&] { storedWhenShellsWent = ReadFile(store).find("=Panel 4 =09000000") != std::string::npos; }));
    RecordingShell* driver = AddDriver(app);
    driver->SetTickAction(
        [&](RecordingShell&)
        {
            CreateRegEntry(HKEY_CURRENT_USER, RegEntry::ProductPath("Interface").c_str()).SetInt("Panel", 9);
            PostQuitMessage(0);
        });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(storedWhenShellsWent) << ReadFile(store);
}

// A failure on the way out (a season that cannot be saved as its round ends with the program)
// comes after the main loop, when nobody can answer a box: it is said on standard error and in
// the trace instead, and the next start shows it in the menus, in the program's own box.
TEST_F(GolfAppTest, AFailureOnTheWayOutIsNoBoxAndTheNextStartShowsIt)
{
    ASSERT_TRUE(Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt"));
    const std::string kept = Files::UserFolder() + "/" + kKeptProblemsFile;
    int answer = -1;
    {
        TestApp app(&m_log);
        ASSERT_TRUE(app.InitInstance());
        app.GetTopShell()->AddShell(
            new DeactivateAction(&m_log, [&] { answer = CErrorCommand().Show(24401, 24000, MB_OK); }));
        // An answer for a box, which a box shown now would take.
        m_host.QueueAnswer(IDOK);
        testing::internal::CaptureStderr();
        app.ExitInstance();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("The season could not be saved."), std::string::npos) << said;
    }
    int left = 0;
    EXPECT_TRUE(m_host.TakeAnswer(left)) << "a box was shown after the main loop";
    EXPECT_NE(answer, -1);
    EXPECT_NE(ReadFile(CGolfApp::kTraceFile).find("The season could not be saved."), std::string::npos);
    EXPECT_NE(ReadFile(kept).find("The season could not be saved."), std::string::npos);

    // The next start: the menus show it once, and it is not kept any longer. (The quit message
    // the first one's window posted as it went is not this one's.)
    while (PeekMessage(nullptr, nullptr, 0, 0, PM_REMOVE))
    {
    }
    TestApp app(&m_log);
    app.m_lpCmdLine = "/NOINTRO";
    ASSERT_TRUE(app.InitInstance());
    m_host.QueueAnswer(IDOK);
    EXPECT_EQ(RunTheMenusAWhile(app), 0);
    EXPECT_FALSE(m_host.TakeAnswer(left)) << "no box took the answer";
    const std::string trace = ReadFile(CGolfApp::kTraceFile);
    const size_t shown = trace.find("Shown: ");
    ASSERT_NE(shown, std::string::npos) << trace;
    EXPECT_NE(trace.find("The season could not be saved.", shown), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Shown: ", shown + 1), std::string::npos) << trace;
    EXPECT_NE(::access(kept.c_str(), F_OK), 0);
}

// A host that stands for a program with a window a player can answer boxes in.
class WindowedHost : public HeadlessHost
{
public:
    bool HasWindow() const override { return true; }
};

// On a full disk the losses of a round that ends with the program (its backup, its course
// statistics) cannot be kept for the next run either: with a window they are shown before the
// program ends, one box each, instead of going to standard error alone; without one nobody could
// answer a box, and standard error is where the player reads them.
class UnkeptProblemsTest : public GolfAppTest
{
protected:
    static constexpr const char* kBackup =
        "the game's backup Save/GameBackup.bak cannot be written: No space left on device";
    static constexpr const char* kStatistics =
        "The round could not be added to the course statistics (Courses/x.sta: No space left on device).";
    // Runs the program on the host to an end that meets both losses; answers what it said on
    // standard error. Three answers wait for boxes; those left are the host's.
    std::string EndWithLossesThatCannotBeKept(HeadlessHost& host)
    {
        SetHostBackend(&host);
        ForgetReportedProblems();
        const std::string kept = Files::UserFolder() + "/" + kKeptProblemsFile;
        // Nothing can be written where the problems are kept: a folder stands in the file's place.
        EXPECT_EQ(::mkdir(kept.c_str(), 0700), 0);
        TestApp app(&m_log);
        app.m_lpCmdLine = "/NOINTRO";
        EXPECT_TRUE(app.InitInstance());
        RecordingShell* driver = AddDriver(app);
        int steps = 0;
        driver->SetTickAction(
            [&](RecordingShell&)
            {
                ProcessClock::Advance(10);
                // The round's losses come as the program is told to end, in the step it ends.
                if (++steps == 100)
                {
                    ReportProblemToPlayer(kBackup);
                    ReportProblemToPlayer(kStatistics);
                    PostQuitMessage(0);
                }
            });
        for (int i = 0; i < 3; ++i)
            host.QueueAnswer(IDOK);
        testing::internal::CaptureStderr();
        EXPECT_EQ(app.Run(), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(kKeptProblemsFile + std::string(" cannot be written")), std::string::npos)
            << said;
        ::rmdir(kept.c_str());
        ForgetReportedProblems();
        SetHostBackend(&m_host);
        return said;
    }
};

TEST_F(UnkeptProblemsTest, WithAWindowWhatCannotBeKeptIsShownBeforeTheProgramEnds)
{
    WindowedHost windowed;
    EndWithLossesThatCannotBeKept(windowed);
    int left = 0;
    EXPECT_TRUE(windowed.TakeAnswer(left)) << "more than two boxes were shown";
    EXPECT_FALSE(windowed.TakeAnswer(left)) << "fewer than two boxes were shown";
    const std::string trace = ReadFile(CGolfApp::kTraceFile);
    EXPECT_NE(trace.find("Shown: The game's backup Save/GameBackup.bak cannot be written"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find("Shown: The round could not be added to the course statistics"), std::string::npos)
        << trace;
}

TEST_F(UnkeptProblemsTest, WithoutAWindowWhatCannotBeKeptGoesToStandardErrorAndNoBoxWaits)
{
    const std::string said = EndWithLossesThatCannotBeKept(m_host);
    int left = 0;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_host.TakeAnswer(left)) << "a box was shown with no window to answer it in";
    const std::string trace = ReadFile(CGolfApp::kTraceFile);
    EXPECT_EQ(trace.find("Shown: "), std::string::npos) << trace;
    EXPECT_NE(said.find(std::string("no window to show it in): ") + kStatistics), std::string::npos) << said;
}

// A run a script drives does not show what an earlier run kept for the player: the box would take
// the answer (or the Enter) the script wrote for a later box. It is left for the next run without
// a script, which shows it.
TEST_F(GolfAppTest, AScriptedRunLeavesAKeptProblemForTheNextRunWithoutAScript)
{
    const std::string kept = Files::UserFolder() + "/" + kKeptProblemsFile;
    {
        std::ofstream(kept) << "The season could not be saved.\n";
    }
    HostEvent answer;
    answer.kind = HostEvent::Answer;
    answer.x = IDYES;
    m_host.SetScript({answer});
    TestApp app(&m_log);
    app.m_lpCmdLine = "/NOINTRO";
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(RunTheMenusAWhile(app), 0);
    int left = 0;
    EXPECT_TRUE(m_host.TakeAnswer(left) && left == IDYES) << "a box took the script's answer";
    EXPECT_EQ(ReadFile(CGolfApp::kTraceFile).find("Shown: "), std::string::npos);
    EXPECT_EQ(ReadFile(kept), "The season could not be saved.\n");
}

// A failure that costs the player something (here the game's backup not written during a round)
// is shown once, in the program's own box, when the player is back in the menus; a problem the
// program only works around stays in the trace.
TEST_F(GolfAppTest, AProblemThatCostsThePlayerSomethingIsShownOnceInTheMenus)
{
    ForgetReportedProblems();
    TestApp app(&m_log);
    app.m_lpCmdLine = "/NOINTRO";
    ASSERT_TRUE(app.InitInstance());
    RecordingShell* driver = AddDriver(app);
    int steps = 0;
    driver->SetTickAction(
        [&](RecordingShell&)
        {
            ProcessClock::Advance(10);
            ++steps;
            if (steps == 5)
            {
                ReportProblemToPlayer(
                    "the game's backup Save/GameBackup.bak cannot be written: No space left on device");
                ReportProblemToPlayer(
                    "the game's backup Save/GameBackup.bak cannot be written: No space left on device");
                ReportProblemOnce("the course file Courses/Old.crs cannot be played: it is damaged");
            }
            if (steps == 300)
                PostQuitMessage(0);
        });
    m_host.QueueAnswer(IDOK);
    m_host.QueueAnswer(IDOK);
    EXPECT_EQ(app.Run(), 0);
    int left = 0;
    EXPECT_TRUE(m_host.TakeAnswer(left)) << "more than one box was shown";
    EXPECT_FALSE(m_host.TakeAnswer(left)) << "no box was shown";
    const std::string trace = ReadFile(CGolfApp::kTraceFile);
    EXPECT_NE(trace.find("Shown: The game's backup Save/GameBackup.bak cannot be written"), std::string::npos)
        << trace;
    EXPECT_EQ(trace.find("Shown: The course file"), std::string::npos) << trace;
    ForgetReportedProblems();
}

// A damaged settings file is set aside when the settings are next written, and the player is
// told once, in the menus, where the copy is kept.
TEST_F(GolfAppTest, ADamagedSettingsFileIsShownOnceInTheMenusWithTheNameOfTheCopyKept)
{
    ForgetReportedProblems();
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    std::ofstream(store) << "not a settings file\n";
    Registry::Reload();
    TestApp app(&m_log);
    app.m_lpCmdLine = "/NOINTRO";
    ASSERT_TRUE(app.InitInstance());
    m_host.QueueAnswer(IDOK);
    m_host.QueueAnswer(IDOK);
    EXPECT_EQ(RunTheMenusAWhile(app), 0);
    int left = 0;
    EXPECT_TRUE(m_host.TakeAnswer(left)) << "more than one box was shown";
    EXPECT_FALSE(m_host.TakeAnswer(left)) << "no box was shown";
    EXPECT_EQ(ReadFile(store + ".damaged"), "not a settings file\n");
    const std::string trace = ReadFile(CGolfApp::kTraceFile);
    const size_t shown = trace.find("Shown: The settings file " + store + " was damaged: it is kept as " +
                                    store + ".damaged,");
    EXPECT_NE(shown, std::string::npos) << trace;
    EXPECT_EQ(trace.find("Shown: The settings file", shown + 1), std::string::npos) << trace;
    ForgetReportedProblems();
}

// What waits to be shown is on disk as soon as it comes: a run killed before its menus showed
// that the settings file was set aside still has the next run show it, once, after which the file
// that carried it goes.
TEST_F(GolfAppTest, ALossNotYetShownOutlivesAKillAndIsShownByTheNextStart)
{
    ForgetReportedProblems();
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    const std::string kept = Files::UserFolder() + "/" + kKeptProblemsFile;
    std::ofstream(store) << "not a settings file\n";
    Registry::Reload();
    {
        // The start as the program makes it: what an earlier run kept is taken back, and a settings
        // file found damaged is reported to the player. The first write sets the damaged file
        // aside; the program is killed before any step.
        LoadKeptProblems();
        Registry::SetDamageReporter(&ReportProblemToPlayer);
        CreateRegEntry(HKEY_CURRENT_USER, RegEntry::ProductPath("Interface").c_str()).SetInt("Panel", 9);
        EXPECT_NE(ReadFile(kept).find("The settings file " + store + " was damaged"), std::string::npos)
            << "the loss waits only in the memory of a program about to be killed";
    }
    // The next start, a new process as far as the problems go.
    ForgetReportedProblems();
    TestApp next(&m_log);
    next.m_lpCmdLine = "/NOINTRO";
    ASSERT_TRUE(next.InitInstance());
    m_host.QueueAnswer(IDOK);
    m_host.QueueAnswer(IDOK);
    EXPECT_EQ(RunTheMenusAWhile(next), 0);
    int left = 0;
    EXPECT_TRUE(m_host.TakeAnswer(left)) << "more than one box was shown";
    EXPECT_FALSE(m_host.TakeAnswer(left)) << "no box was shown";
    const std::string trace = ReadFile(CGolfApp::kTraceFile);
    EXPECT_NE(trace.find("Shown: The settings file " + store + " was damaged"), std::string::npos) << trace;
    EXPECT_EQ(ReadFile(kept), "") << "what was shown is kept for the next start again";
    ForgetReportedProblems();
}

TEST_F(GolfAppTest, ASecondCopyStartsNormally)
{
    HANDLE other = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 32, "Parvella");
    TestApp app(&m_log);
    EXPECT_TRUE(app.InitInstance());
    EXPECT_EQ(WinTest::NamedObjectCount("Parvella"), 2);
    app.ExitInstance();
    CloseHandle(other);
}

TEST_F(GolfAppTest, LowMemoryAsksWhetherToGoOn)
{
    WinTest::SetAllocationFailure(true);
    {
        TestApp app(&m_log);
        m_host.QueueAnswer(IDNO);
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.GetKernelObject(), nullptr);
        ASSERT_EQ(m_host.MessageBoxesShown().size(), 1u);
        app.ExitInstance();
    }
    {
        TestApp app(&m_log);
        m_host.QueueAnswer(IDYES);
        EXPECT_TRUE(app.InitInstance());
        EXPECT_EQ(m_host.MessageBoxesShown().size(), 2u);
        app.ExitInstance();
    }
}

TEST_F(GolfAppTest, MissingTitleTextStopsWithoutAMessage)
{
    std::ofstream table(m_userFolder.File("Strings.txt"));
    table << "24000\tParvella Zide\n";
    table.close();
    ASSERT_TRUE(Language::LoadTexts(m_userFolder.File("Strings.txt")));
    TestApp app(&m_log);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(m_host.MessageBoxesShown().empty());
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    app.ExitInstance();
}

TEST_F(GolfAppTest, MissingInstallFolderShowsTheMessageAndStops)
{
    ASSERT_TRUE(Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt"));
    Files::SetInstallFolder("");
    SetInstallDirCandidates({m_userFolder.File("nowhere")});
    TestApp app(&m_log);
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(m_host.MessageBoxesShown().size(), 1u);
    CString expected, caption;
    GetString(24137, expected);
    CatString(24000, expected);
    GetString(24000, caption);
    EXPECT_EQ(m_host.MessageBoxesShown()[0], std::string(caption.GetString()) + ": " + expected.GetString());
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    app.ExitInstance();
}

TEST_F(GolfAppTest, ADamagedClubTableIsNamedOnceAndTheGameDoesNotStart)
{
    // An install whose texts are whole and whose club table is damaged.
    const std::string install = m_userFolder.File("install");
    for (const char* folder : {"", "/Text", "/Clubs"})
        ASSERT_EQ(::mkdir((install + folder).c_str(), 0700), 0);
    std::ofstream(install + "/Text/Strings.txt")
        << ReadFile(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
    std::ofstream(install + "/Clubs/Clubs.txt") << "club Driver loft 10.5\n";
    Files::SetInstallFolder("");
    SetInstallDirCandidates({install});
    TestApp app(&m_log);
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(m_host.MessageBoxesShown().size(), 1u);
    EXPECT_NE(m_host.MessageBoxesShown()[0].find(install + "/Clubs/Clubs.txt"), std::string::npos)
        << m_host.MessageBoxesShown()[0];
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    EXPECT_FALSE(app.GetKernelObject() && app.GetKernelObject()->IsBooted());
    app.ExitInstance();
    EXPECT_EQ(m_host.MessageBoxesShown().size(), 1u);
}

TEST_F(GolfAppTest, BootFailureStopsWithoutAMessage)
{
    CGolfKernel::FailNextBoot(true);
    TestApp app(&m_log);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(m_host.MessageBoxesShown().empty());
    EXPECT_EQ(GetHostMainWindow(), nullptr);
    EXPECT_EQ(ReadFile(CGolfApp::kTraceFile).find("Starting the top shell"), std::string::npos);
    app.ExitInstance();
}

TEST_F(GolfAppTest, TheLoopStepsUntilAMessageWaitsThenIdlesAgainFromZero)
{
    TestApp app(&m_log);
    ASSERT_TRUE(app.InitInstance());
    RecordingShell* driver = AddDriver(app);
    int ticks = 0;
    HWND hwnd = app.GetMainFrame()->m_hWnd;
    driver->SetTickAction(
        [&](RecordingShell&)
        {
            ++ticks;
            if (ticks == 3)
                PostMessage(hwnd, WM_USER + 7, 0, 0);
            if (ticks == 5)
                app.GetTopShell()->PostCommand(-1);
        });
    m_log.Clear();
    EXPECT_EQ(app.Run(), 0);

    std::vector<std::string> sequence;
    for (const std::string& e : m_log.Entries())
        if (e.rfind("app.", 0) == 0 || e == "driver.tick 0")
            sequence.push_back(e);
    std::vector<std::string> expected = {"app.idle 0",    "app.idle 1",    "driver.tick 0", "driver.tick 0",
                                         "driver.tick 0", "app.pump 1031", "app.idle 0",    "app.idle 1",
                                         "driver.tick 0", "driver.tick 0"};
    EXPECT_EQ(sequence, expected);
}

TEST_F(GolfAppTest, AClosingTopShellEndsTheLoopWithoutDispatchingWaitingMessages)
{
    TestApp app(&m_log);
    ASSERT_TRUE(app.InitInstance());
    RecordingShell* driver = AddDriver(app);
    HWND hwnd = app.GetMainFrame()->m_hWnd;
    driver->SetTickAction(
        [&](RecordingShell&)
        {
            PostMessage(hwnd, WM_USER + 7, 0, 0);
            app.GetTopShell()->PostCommand(-1);
        });
    m_log.Clear();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(m_log.Calls("pump").empty());
}

TEST_F(GolfAppTest, TheQuitMessageEndsTheLoopAndExitDeletesTheTree)
{
    TestApp app(&m_log);
    ASSERT_TRUE(app.InitInstance());
    RecordingShell* driver = AddDriver(app);
    driver->SetTickAction([&](RecordingShell&) { PostQuitMessage(0); });
    m_log.Clear();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(m_log.Contains("driver.deactivate"));
    EXPECT_TRUE(m_log.Contains("driver.deleted"));
    EXPECT_TRUE(SoundLibrary::IsShutDown());
}

TEST_F(GolfAppTest, SettingsAreWrittenWhenTheySettleNotWithEveryChangeAndTheEndWritesTheRest)
{
    TestApp app(&m_log);
    ASSERT_TRUE(app.InitInstance());
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    auto stored = [&store](const char* hex) { return ReadFile(store).find(hex) != std::string::npos; };
    RecordingShell* driver = AddDriver(app);
    int step = 0;
    bool writtenWhileMoving = false, writtenOnceSettled = false;
    driver->SetTickAction(
        [&](RecordingShell&)
        {
            ++step;
            if (step <= 30)
            {
                // A panel dragged for thirty frames of 30 ms.
                ProcessClock::Advance(30);
                int place = 1000 + step;
                CreateRegEntry(HKEY_CURRENT_USER, RegEntry::ProductPath("Interface").c_str())
                    .SetInt("Panel", place);
                writtenWhileMoving = writtenWhileMoving || stored("=Panel 4 ");
            }
            else if (step == 31)
                ProcessClock::Advance(Registry::kSettleMilliseconds);
            else if (step == 32)
            {
                writtenOnceSettled = stored("=Panel 4 =06040000"); // 1030
                CreateRegEntry(HKEY_CURRENT_USER, RegEntry::ProductPath("Interface").c_str())
                    .SetInt("Panel", 7);
                PostQuitMessage(0);
            }
        });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(writtenWhileMoving);
    EXPECT_TRUE(writtenOnceSettled) << ReadFile(store);
    EXPECT_TRUE(stored("=Panel 4 =07000000")) << "the last change is written at the end";
    EXPECT_FALSE(Registry::WritesDeferred());
}

TEST_F(GolfAppTest, AScriptedCloseEndsTheProgramWithExitCodeZero)
{
    TestApp app(&m_log);
    ASSERT_TRUE(app.InitInstance());
    DWORD start = GetTickCount();
    m_host.SetScript({HostEvent{500, HostEvent::Close, 0, 0, 0, ""}});
    // The closing screen stays its 20 seconds, alone (the screens open at the close are gone), and
    // the driver moves the clock on by 1 ms a step: room for that many steps and more.
    AddDriver(app, 30000);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_GE(GetTickCount() - start, 20500u);
    EXPECT_EQ(GetHostMainWindow(), nullptr);
}

TEST_F(GolfAppTest, ClosingShowsTheClosingScreenWhenThereIsOne)
{
    TestApp app(&m_log);
    ASSERT_TRUE(app.InitInstance());
    app.GetTopShell()->SetScreenFactory(&m_factory);
    m_host.SetScript({HostEvent{100, HostEvent::Close, 0, 0, 0, ""}});
    AddDriver(app);
    RecordingShell* exitScreen = nullptr;
    auto* watcher = new RecordingShell("watcher", &m_log);
    watcher->SetTickAction(
        [&](RecordingShell&)
        {
            auto it = m_factory.m_made.find("CZideExitShell");
            if (it != m_factory.m_made.end() && !exitScreen)
            {
                exitScreen = static_cast<RecordingShell*>(it->second);
                exitScreen->CloseInTick(-1);
            }
        });
    app.GetTopShell()->AddShell(watcher);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_NE(exitScreen, nullptr);
    EXPECT_TRUE(m_log.Contains("factory.CZideExitShell"));
}

TEST_F(GolfAppTest, DestroyingTheWindowDeactivatesTheTopShellAndQuits)
{
    TestApp app(&m_log);
    ASSERT_TRUE(app.InitInstance());
    RecordingShell* driver = AddDriver(app);
    HWND hwnd = app.GetMainFrame()->m_hWnd;
    driver->SetTickAction([&](RecordingShell&) { PostMessage(hwnd, TestApp::kDestroyRequest, 0, 0); });
    m_log.Clear();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(m_log.Contains("driver.deactivate"));
    EXPECT_EQ(m_log.Count("driver.deactivate"), 1);
}

TEST_F(GolfAppTest, ServicesForOtherShells)
{
    TestApp app(&m_log);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(CGolfApp::IsMessagePending());
    PostMessage(app.GetMainFrame()->m_hWnd, WM_MOUSEMOVE, 0, 0);
    EXPECT_TRUE(CGolfApp::IsMessagePending());
    EXPECT_FALSE(CGolfApp::FlushInputMessages()); // a move alone does not count
    EXPECT_FALSE(CGolfApp::IsMessagePending());
    PostMessage(app.GetMainFrame()->m_hWnd, WM_KEYUP, 'A', 0);
    PostMessage(app.GetMainFrame()->m_hWnd, WM_LBUTTONDOWN, 0, 0);
    PostMessage(app.GetMainFrame()->m_hWnd, WM_USER + 9, 0, 0);
    EXPECT_TRUE(CGolfApp::FlushInputMessages());
    EXPECT_EQ(WinTest::PendingMessageCount(), 1);

    MSG assertion{};
    EXPECT_FALSE(app.ProcessMessageFilter(3023, &assertion));
    app.ExitInstance();
}
} // namespace

namespace
{
// The started-program fixture over a program that stops before it has a top shell (its install
// folder is missing).
class UnstartedProgram : public StartedProgramTest
{
public:
    UnstartedProgram()
        : StartedProgramTest(
              []
              {
                  Files::SetInstallFolder("");
                  SetInstallDirCandidates({"/nonexistent/parvella"});
              })
    {
    }
    void TestBody() override {}
    static void StartAndSetUp()
    {
        UnstartedProgram fixture;
        fixture.SetUp();
    }
};

TEST(StartedProgramFixture, AProgramThatDidNotStartFailsTheTestInsteadOfCrashingIt)
{
    EXPECT_FATAL_FAILURE(UnstartedProgram::StartAndSetUp(), "the program did not start");
}
} // namespace
