// The headless host: script times and files, the pacing of presented frames, and the answers it
// hands to message boxes.

#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

struct TimeCase
{
    const char* line;
    bool accepted;
    DWORD time;
};

// Times run from 0 to 2^31 - 2 ms (the key press's release comes 1 ms later and must still be
// ahead of the start on a 32-bit clock); anything else is refused, never wrapped.
const TimeCase kTimes[] = {
    {"0 close", true, 0},
    {"100000 close", true, 100000},
    {"100001 close", true, 100001},
    {"600000 quit", true, 600000},
    {"2147483646 close", true, 2147483646u},
    {"2147483647 close", false, 0},
    {"4294967296 close", false, 0},
    {"99999999999999999999999 close", false, 0},
    {"-1 close", false, 0},
    {"+5 close", false, 0},
    {"1e3 close", false, 0},
    {"12ms close", false, 0},
};

TEST(HostScriptTimes, LongRunsAreAcceptedAndTimesOutsideTheClockRefused)
{
    for (const TimeCase& c : kTimes)
    {
        std::vector<HostEvent> events;
        std::string error;
        bool parsed = ParseHostScript(c.line, events, error);
        EXPECT_EQ(parsed, c.accepted) << c.line << ": " << error;
        if (parsed && c.accepted)
        {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].time, c.time) << c.line;
        }
        if (!c.accepted)
        {
            EXPECT_NE(error.find("time"), std::string::npos) << error;
        }
    }
}

TEST(HostScriptTimes, ALongWaitIsDeliveredOnTimeOnTheClock)
{
    ProcessClock::UseManual(true);
    WinTest::Reset();
    HeadlessHost host;
    std::vector<HostEvent> events;
    std::string error;
    ASSERT_TRUE(ParseHostScript("250000 char a\n", events, error)) << error;
    host.SetScript(events);
    host.Pump();
    EXPECT_FALSE(host.ScriptFinished());
    ProcessClock::Advance(249999);
    host.Pump();
    EXPECT_FALSE(host.ScriptFinished());
    ProcessClock::Advance(1);
    host.Pump();
    EXPECT_TRUE(host.ScriptFinished());
    WinTest::Reset();
    ProcessClock::UseManual(false);
}

TEST(HostScriptTimes, OnASteadyClockEachFrameIsOneRefreshWhateverItTook)
{
    ProcessClock::UseManual(true);
    WinTest::Reset();
    HeadlessHost host;
    // Stepped fast: the frames do not wait for real refreshes here.
    host.SetPaced(false);
    std::vector<HostEvent> events;
    std::string error;
    ASSERT_TRUE(ParseHostScript("500 char a\n", events, error)) << error;
    host.SetScript(events);
    const DWORD start = GetTickCount();
    // Without the steady clock a frame leaves the manual clock where it is.
    host.PresentFrame();
    EXPECT_EQ(GetTickCount(), start);
    host.SetSteadyClock(true);
    // Half a second is thirty refreshes: the event comes with the thirtieth frame, not before.
    for (int frame = 1; frame <= 30; ++frame)
    {
        host.Pump();
        EXPECT_FALSE(host.ScriptFinished()) << "frame " << frame;
        host.PresentFrame();
    }
    host.Pump();
    EXPECT_TRUE(host.ScriptFinished());
    // Sixty frames are one second to the millisecond: the odd thirds are spread, not lost.
    for (int frame = 30; frame < 60; ++frame)
        host.PresentFrame();
    EXPECT_EQ(GetTickCount() - start, 1000u);
    WinTest::Reset();
    ProcessClock::UseManual(false);
}

class ScriptFileTest : public ::testing::Test
{
protected:
    ScriptFileTest()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/parvella-host-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()))
            m_folder = buffer.data();
    }
    ~ScriptFileTest() override
    {
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    std::string m_folder;
};

TEST_F(ScriptFileTest, OnlyARegularFileIsReadAsAScript)
{
    ASSERT_FALSE(m_folder.empty());
    const std::string folder = m_folder + "/scripts";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string pipe = m_folder + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string file = m_folder + "/run.txt";
    std::ofstream(file) << "10 char a\n20 close\n";

    HeadlessHost host;
    std::string error;
    // A folder would read as an empty script and the run would do nothing; a pipe would keep the
    // start waiting for a writer.
    EXPECT_FALSE(host.LoadScriptFile(folder, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_TRUE(host.ScriptFinished());
    EXPECT_FALSE(host.LoadScriptFile(pipe, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(host.LoadScriptFile(m_folder + "/missing.txt", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;

    EXPECT_TRUE(host.LoadScriptFile(file, error)) << error;
    EXPECT_FALSE(host.ScriptFinished());
}

// A host that records the refresh it would wait for instead of waiting.
class RecordingHost : public HeadlessHost
{
public:
    std::vector<Clock::time_point> m_waits;

protected:
    void WaitForRefresh(Clock::time_point refresh) override { m_waits.push_back(refresh); }
};

const long long kSecond = 1000000000;

TEST(HostPacing, TheNextRefreshIsTheFirstSixtiethOfASecondAfterNow)
{
    struct Case
    {
        long long now;
        long long refresh;
    };
    // Refresh k comes at k / 60 s, rounded up to the nanosecond.
    const Case cases[] = {
        {0, 16666667},
        {1, 16666667},
        {16666666, 16666667},
        {16666667, 33333334},
        {33333333, 33333334},
        {kSecond - 1, kSecond},
        {kSecond, kSecond + 16666667},
        {3600 * kSecond + 5, 3600 * kSecond + 16666667},
    };
    for (const Case& c : cases)
    {
        Clock::time_point now{nanoseconds(c.now)};
        EXPECT_EQ(HeadlessHost::NextRefresh(now).time_since_epoch().count(),
                  std::chrono::duration_cast<Clock::duration>(nanoseconds(c.refresh)).count())
            << c.now;
    }
}

TEST(HostPacing, APresentedFrameWaitsForTheNextRefreshUnlessFastOrOnTheTestClock)
{
    ProcessClock::UseManual(false);
    RecordingHost host;
    EXPECT_TRUE(host.IsPaced());
    Clock::time_point before = Clock::now();
    host.PresentFrame();
    Clock::time_point after = Clock::now();
    ASSERT_EQ(host.m_waits.size(), 1u);
    EXPECT_GT(host.m_waits[0], before);
    EXPECT_LE(host.m_waits[0], after + nanoseconds(kSecond / 60 + 1));

    // Stepping fast presents without waiting.
    host.SetPaced(false);
    host.PresentFrame();
    EXPECT_EQ(host.m_waits.size(), 1u);

    // The tests' clock only moves when a test moves it: nothing waits for real time there.
    host.SetPaced(true);
    ProcessClock::UseManual(true);
    host.PresentFrame();
    EXPECT_EQ(host.m_waits.size(), 1u);
    EXPECT_EQ(host.FramesPresented(), 3u);

    // A steady run (the clock made manual, moved a refresh a frame) is paced to the display as
    // well: a script's minute takes a minute, not the moment the frames take to step.
    host.SetSteadyClock(true);
    before = Clock::now();
    host.PresentFrame();
    after = Clock::now();
    ASSERT_EQ(host.m_waits.size(), 2u);
    EXPECT_GT(host.m_waits[1], before);
    EXPECT_LE(host.m_waits[1], after + nanoseconds(kSecond / 60 + 1));
    // With --fast as well it steps at once.
    host.SetPaced(false);
    host.PresentFrame();
    EXPECT_EQ(host.m_waits.size(), 2u);
    ProcessClock::UseManual(false);
}

TEST(HostAnswers, TheSystemsBoxesAndTheProgramsOwnShareTheAnswersInScriptOrder)
{
    HeadlessHost host;
    std::vector<HostEvent> events;
    std::string error;
    ASSERT_TRUE(ParseHostScript("5000 answer no\n10 answer cancel\n20 answer yes\n", events, error)) << error;
    host.SetScript(events);
    int answer = 0;
    // Answers are not timed: they are taken in the order the script has them by time.
    EXPECT_EQ(host.AnswerMessageBox("text", "caption", MB_OKCANCEL), IDCANCEL);
    ASSERT_TRUE(host.TakeAnswer(answer));
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(host.AnswerMessageBox("text", "caption", MB_YESNO), IDNO);
    EXPECT_FALSE(host.TakeAnswer(answer));
    // With no answer left the system's box takes its first button; the program's box waits.
    EXPECT_EQ(host.AnswerMessageBox("text", "caption", MB_YESNO), IDYES);
    host.QueueAnswer(IDRETRY);
    ASSERT_TRUE(host.TakeAnswer(answer));
    EXPECT_EQ(answer, IDRETRY);
}

// A scripted wait holds the script until its text is in the trace file, then times the events
// after it from that moment; a wait whose text never comes ends the run at its bound of real time.
class HostWaitTest : public ScriptFileTest
{
protected:
    HostWaitTest()
    {
        ProcessClock::UseManual(true);
        WinTest::Reset();
        m_trace = m_folder + "/trace.txt";
        m_host.SetTraceFile(m_trace);
        m_host.SetRealClock([this] { return m_real; });
    }
    ~HostWaitTest() override
    {
        WinTest::Reset();
        ProcessClock::UseManual(false);
    }
    void Trace(const std::string& text) { std::ofstream(m_trace, std::ios::app) << text; }
    // One look at the queue after some time has passed, on the program's clock and the real one.
    void Step(DWORD milliseconds)
    {
        ProcessClock::Advance(milliseconds);
        m_real += std::chrono::milliseconds(milliseconds);
        m_host.Pump();
    }
    void Load(const char* script)
    {
        std::vector<HostEvent> events;
        std::string error;
        ASSERT_TRUE(ParseHostScript(script, events, error)) << error;
        m_host.SetScript(events);
    }

    HeadlessHost m_host;
    std::string m_trace;
    Clock::time_point m_real{};
};

TEST(HostScriptWait, AWaitNeedsABoundOfSecondsAndAText)
{
    struct Case
    {
        const char* line;
        bool accepted;
        int seconds;
        const char* text;
    } cases[] = {
        {"100 wait 20 Session: the level is over", true, 20, "Session: the level is over"},
        {"0 wait 1 joined", true, 1, "joined"},
        {"0 wait 3600   Hole 1  (par 3)", true, 3600, "Hole 1 (par 3)"},
        {"0 wait 20", false, 0, ""},
        {"0 wait 0 joined", false, 0, ""},
        {"0 wait 3601 joined", false, 0, ""},
        {"0 wait -5 joined", false, 0, ""},
        {"0 wait joined", false, 0, ""},
    };
    for (const Case& c : cases)
    {
        std::vector<HostEvent> events;
        std::string error;
        const bool parsed = ParseHostScript(c.line, events, error);
        EXPECT_EQ(parsed, c.accepted) << c.line << ": " << error;
        if (!parsed)
        {
            EXPECT_NE(error.find("wait"), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, HostEvent::WaitForTrace);
        EXPECT_EQ(events[0].x, c.seconds) << c.line;
        EXPECT_EQ(events[0].path, c.text) << c.line;
    }
}

TEST_F(HostWaitTest, TheEventsAfterAWaitAreTimedFromTheLineThatEndedIt)
{
    ASSERT_FALSE(m_folder.empty());
    Trace("Session: started\n");
    Load("100 wait 30 Hole 1 (par\n150 char a\n");
    Step(100);
    EXPECT_TRUE(m_host.IsWaiting());
    // Long after the later event's time the script still holds: the text has not come.
    Step(5000);
    EXPECT_TRUE(m_host.IsWaiting());
    EXPECT_FALSE(m_host.ScriptFinished());
    // Half a line is not a line yet.
    Trace("Hole 1 (par 3) group 1:");
    Step(25);
    EXPECT_TRUE(m_host.IsWaiting());
    Trace(" Ada 4\n");
    Step(25);
    EXPECT_FALSE(m_host.IsWaiting());
    // The char was written 50 ms after the wait: it comes 50 ms after the line, not at once.
    EXPECT_FALSE(m_host.ScriptFinished());
    Step(49);
    EXPECT_FALSE(m_host.ScriptFinished());
    Step(1);
    EXPECT_TRUE(m_host.ScriptFinished());
    EXPECT_FALSE(m_host.WaitFailed());
}

TEST_F(HostWaitTest, ALineFoundByOneWaitDoesNotEndTheNext)
{
    ASSERT_FALSE(m_folder.empty());
    Trace("Session: a golfer joined\n");
    Load("0 wait 30 joined\n10 wait 30 joined\n20 char a\n");
    Step(30);
    EXPECT_FALSE(m_host.IsWaiting());
    Step(1000);
    EXPECT_TRUE(m_host.IsWaiting());
    Trace("Session: another golfer joined\n");
    Step(30);
    Step(30);
    EXPECT_TRUE(m_host.ScriptFinished());
}

// The end text also ends a run whose script holds no wait: an unwatched round's last line ends it,
// not the script's far safety net.
TEST_F(HostWaitTest, TheEndTextEndsARunThatWaitsForNothing)
{
    ASSERT_FALSE(m_folder.empty());
    Trace("Session: started\n");
    Load("100 endon Session: the level is over\n61000 quit\n");
    Step(100);
    Step(30);
    EXPECT_FALSE(m_host.ScriptFinished());
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    Trace("Hole 18 (par 4) group 0: Ada 4\nSession: the level is over; final scores\n");
    Step(30);
    EXPECT_TRUE(m_host.ScriptFinished());
    EXPECT_FALSE(m_host.WaitFailed());
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

// The look for the end text between waits leaves every other line for the next wait: a turn that
// starts while the script is still busy with the last one is found when the script waits for it.
TEST_F(HostWaitTest, ALookForTheEndTextLeavesTheLinesForTheNextWait)
{
    ASSERT_FALSE(m_folder.empty());
    Load("0 endon Session: the level is over\n500 wait 60 Turn: Ada\n510 char a\n");
    Step(10);
    Trace("Turn: Ada (human)\n");
    for (int i = 0; i < 10; ++i)
        Step(30);
    EXPECT_FALSE(m_host.ScriptFinished());
    Step(200);
    Step(30);
    EXPECT_FALSE(m_host.IsWaiting()) << "the turn written before the wait began is found";
    EXPECT_FALSE(m_host.WaitFailed());
    EXPECT_TRUE(m_host.ScriptFinished());
}

// A script ready for more turns than the round has ends when the line it named for the end comes,
// also while it waits for another line, with the run's ordinary end (not a failed wait).
TEST_F(HostWaitTest, TheEndTextEndsTheRunWhileAWaitHolds)
{
    ASSERT_FALSE(m_folder.empty());
    Load("0 endon Session: the level is over\n10 wait 60 Turn: Ada\n20 char a\n30 wait 60 Turn: Ada\n"
         "40 char b\n");
    Step(10);
    Trace("Turn: Ada (human)\n");
    Step(30);
    Step(20);
    EXPECT_TRUE(m_host.IsWaiting()) << "the second turn is awaited";
    EXPECT_FALSE(m_host.ScriptFinished());
    Trace("Hole 1 (par 3) group 0: Ada 3\nSession: the level is over; final scores\nTurn: Ada (human)\n");
    Step(30);
    EXPECT_TRUE(m_host.ScriptFinished());
    EXPECT_FALSE(m_host.WaitFailed());
    MSG msg;
    bool quit = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        quit = quit || msg.message == static_cast<UINT>(WM_QUIT);
    EXPECT_TRUE(quit);

    std::vector<HostEvent> events;
    std::string error;
    EXPECT_FALSE(ParseHostScript("0 endon", events, error));
    ASSERT_TRUE(ParseHostScript("0 endon Session:  the level", events, error)) << error;
    EXPECT_EQ(events[0].kind, HostEvent::EndOnTrace);
    EXPECT_EQ(events[0].path, "Session: the level");
}

TEST_F(HostWaitTest, AWaitInVainEndsTheRunAtItsBound)
{
    ASSERT_FALSE(m_folder.empty());
    Load("0 wait 2 never written\n10 char a\n");
    Step(0);
    Step(1000);
    EXPECT_TRUE(m_host.IsWaiting());
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    Step(1000);
    EXPECT_TRUE(m_host.WaitFailed());
    EXPECT_TRUE(m_host.ScriptFinished());
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

// A wait in vain ends the run only once its bound has passed on the wall's clock and on the
// program's own: a steady program drawn slowly waits out its script's seconds (its peer, drawn as
// slowly, needs them), and one that steps ahead of the wall still waits them in real time.
TEST_F(HostWaitTest, AWaitInVainEndsOnlyOnceItsBoundPassedOnBothClocks)
{
    ASSERT_FALSE(m_folder.empty());
    struct Case
    {
        const char* what;
        DWORD programPerStep; // milliseconds of the program's clock in each step
        int realPerStep;      // milliseconds of real time in each step
        int lastStep;         // the step at which the 2-second wait gives up
    };
    const Case cases[] = {
        {"both clocks alike", 100, 100, 20},
        {"a steady program drawn at a sixth of the wall's pace", 50, 300, 40},
        {"a fast steady program ahead of the wall", 400, 100, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeadlessHost host;
        host.SetTraceFile(m_trace);
        host.SetRealClock([this] { return m_real; });
        std::vector<HostEvent> events;
        std::string error;
        ASSERT_TRUE(ParseHostScript("0 wait 2 never written\n10 char a\n", events, error)) << error;
        host.SetScript(events);
        host.Pump();
        for (int step = 1; step <= c.lastStep; ++step)
        {
            ProcessClock::Advance(c.programPerStep);
            m_real += std::chrono::milliseconds(c.realPerStep);
            host.Pump();
            ASSERT_EQ(host.WaitFailed(), step == c.lastStep) << "step " << step;
        }
        EXPECT_TRUE(host.WaitFailed());
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
        }
    }
}
} // namespace
