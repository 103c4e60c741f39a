/*
 * Drives the Win32-style window, queue, timer, input and host layer from one process, with no real
 * desktop. Windows are made on a Recorder, which notes the messages sent or dispatched to it,
 * while the tests move the clock by hand and inject input or scripted events. Clock, message queue
 * and host backend are shared by the whole process, so the fixture sets them up before a test body
 * and puts them back after it. The script parser's own tests work on strings alone and do without
 * the fixture.
 */
#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Keeps message numbers in order of arrival and drops their parameters, so a test can compare a
// whole sequence at once.
class Recorder : public IWindowProc
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back(message);
        if (message == WM_CREATE)
            return answerCreate;
        return 0;
    }
    std::vector<UINT> messages;
    // The result given for WM_CREATE: 0 lets the creation go on, -1 makes it fail.
    LRESULT answerCreate = 0;
};

class WindowTest : public ::testing::Test
{
protected:
    WindowTest()
    {
        // From here time stands still until a test advances it or a host waits, so the tests can
        // name exact milliseconds.
        ProcessClock::UseManual(true);
        WinTest::Reset();
    }
    ~WindowTest() override
    {
        // A test may have installed a host that lived in its own body and is gone by now, so the
        // pointer is dropped before anything else here runs.
        SetHostBackend(nullptr);
        WinTest::Reset();
        ProcessClock::UseManual(false);
    }
    // As a member it outlives the destructor's body, so windows a test leaves open still have a
    // living procedure while the state is reset.
    Recorder m_proc;
};

TEST_F(WindowTest, CreationSendsCreateMoveAndSizeAndACreateFailureDestroys)
{
    HWND hwnd = CreateHostWindow(&m_proc, "t", RECT{10, 20, 110, 220}, WS_POPUP | WS_VISIBLE);
    ASSERT_NE(hwnd, nullptr);
    // No message has been fetched yet: these three are sent straight to the procedure while the
    // window is being made.
    EXPECT_EQ(m_proc.messages, (std::vector<UINT>{WM_CREATE, WM_MOVE, WM_SIZE}));
    EXPECT_TRUE(IsWindowVisible(hwnd));

    Recorder refusing;
    refusing.answerCreate = -1;
    // The -1 turns the result into a null handle. Neither WM_MOVE nor WM_SIZE is sent, but the
    // destroy pair still comes, so a procedure can release there what it took in WM_CREATE.
    EXPECT_EQ(CreateHostWindow(&refusing, "x", RECT{0, 0, 1, 1}, 0), nullptr);
    EXPECT_EQ(refusing.messages, (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowTest, PeekWithoutRemovingAndByRange)
{
    HWND hwnd = CreateHostWindow(&m_proc, "t", RECT{0, 0, 10, 10}, 0);
    PostMessage(hwnd, WM_USER + 1, 5, 6);
    PostMessage(hwnd, WM_KEYDOWN, 'A', 0);
    PostMessage(hwnd, WM_MOUSEMOVE, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    // PM_NOREMOVE gave a copy of the oldest message and left all three waiting.
    EXPECT_EQ(WinTest::PendingMessageCount(), 3);
    // The range reaches past two older messages to the mouse move, the last one posted.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_MOUSEMOVE));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    // The only key message was taken just above. WM_USER + 1 still waits but lies outside the
    // range, so it does not count.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 5u);
    // Posting and fetching never call the procedure; it runs here, which is why the recorder's
    // last entry is checked only afterwards.
    DispatchMessage(&msg);
    EXPECT_EQ(m_proc.messages.back(), static_cast<UINT>(WM_USER + 1));
}

// As on the desktop, a mouse move or press is preceded by the question of the cursor; keys are not.
TEST_F(WindowTest, MouseMessagesAskTheWindowForItsCursorFirst)
{
    HWND hwnd = CreateHostWindow(&m_proc, "t", RECT{0, 0, 10, 10}, 0);
    // Drops the create, move and size messages, so the list below holds only what the dispatches
    // cause.
    m_proc.messages.clear();
    for (UINT message : {UINT(WM_MOUSEMOVE), UINT(WM_LBUTTONDOWN), UINT(WM_KEYDOWN)})
    {
        MSG msg{};
        // The messages are built by hand and never queued, so the cursor question must come from
        // DispatchMessage itself: three dispatches make five calls.
        msg.hwnd = hwnd;
        msg.message = message;
        DispatchMessage(&msg);
    }
    EXPECT_EQ(m_proc.messages,
              (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_KEYDOWN}));
}

TEST_F(WindowTest, TheQuitMessageEndsGetMessageAndSurvivesTheWindow)
{
    HWND hwnd = CreateHostWindow(&m_proc, "t", RECT{0, 0, 10, 10}, 0);
    PostMessage(hwnd, WM_QUIT, 0, 0);
    PostMessage(hwnd, WM_USER, 0, 0);
    // Destroying the window discards its waiting WM_USER but not the quit message: one GetMessage
    // returns false, and after it nothing is pending.
    DestroyWindow(hwnd);
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(WinTest::PendingMessageCount(), 0);

    // Needs no window. The exit code 4 travels in wParam of the quit message.
    PostQuitMessage(4);
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(WindowTest, TimersFireWhenDueAndNotBefore)
{
    HWND hwnd = CreateHostWindow(&m_proc, "t", RECT{0, 0, 10, 10}, 0);
    SetTimer(hwnd, 1, 100);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // One millisecond short of the 100 asked for, so nothing is due yet.
    ProcessClock::Advance(99);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    ProcessClock::Advance(1);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, 1u);
    // A tick is handed out once; the timer must run another full period before the next.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // A posted message wins over a due timer.
    ProcessClock::Advance(300);
    // The clock stands at 400, well past the timer's next tick, and still the posted message is
    // fetched first.
    PostMessage(hwnd, WM_USER, 0, 0);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_TRUE(KillTimer(hwnd, 1));
    // Killing the timer also takes away the tick that was overdue but not yet fetched.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, InjectedInputUpdatesTheStateAndReachesTheWindowInClientCoordinates)
{
    ASSERT_NE(CreateHostWindow(&m_proc, "t", RECT{-6, -44, 1030, 774}, 0), nullptr);
    HostInput::MouseButton(WM_LBUTTONDOWN, 100, 50);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 100);
    // Cursor place and button state change at the injection itself, before any message is read
    // from the queue.
    EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_LBUTTONDOWN));
    // Client coordinates are the screen's less the window's corner at (-6, -44): 100 + 6 = 106 and
    // 50 + 44 = 94.
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 106);
    EXPECT_EQ(GET_Y_LPARAM(msg.lParam), 94);
    EXPECT_EQ(msg.wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));

    HostInput::Key(WM_KEYDOWN, 'Q');
    HostInput::Key(WM_KEYDOWN, 'Q');
    HostInput::Key(WM_KEYUP, 'Q');
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // Bit 30 of lParam, 0x4000 in its high word, tells whether the key was already down. It is
    // clear for the first press and set for the second, which had no release between.
    EXPECT_EQ(HIWORD(static_cast<uintptr_t>(msg.lParam)) & 0x4000, 0);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(HIWORD(static_cast<uintptr_t>(msg.lParam)) & 0x4000, 0x4000); // repeat
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // Bit 31, 0x8000 in the high word, marks a key going up.
    EXPECT_EQ(HIWORD(static_cast<uintptr_t>(msg.lParam)) & 0x8000, 0x8000); // release
    EXPECT_FALSE(GetAsyncKeyState('Q') & 0x8000);
}

TEST_F(WindowTest, CursorCountMemoryProbeAndNamedObjects)
{
    // The call returns the count after the change: from 0 down to -1, then back to 0.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    void* memory = GlobalAlloc(GMEM_FIXED, 1000);
    EXPECT_NE(memory, nullptr);
    GlobalFree(memory);
    WinTest::SetAllocationFailure(true);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 1000), nullptr);

    HANDLE a = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 32, "Marker");
    // The last error has to be read straight after each call, as a later call may replace it. Both
    // calls give a handle; only the error tells a new object from one that existed.
    EXPECT_EQ(GetLastError(), 0u);
    HANDLE b = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 32, "Marker");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Each open handle counts, so the name is gone only when both are closed.
    EXPECT_EQ(WinTest::NamedObjectCount("Marker"), 2);
    CloseHandle(a);
    CloseHandle(b);
    EXPECT_EQ(WinTest::NamedObjectCount("Marker"), 0);
}

TEST(HostScript, ParsesEveryEventInTimeOrder)
{
    std::vector<HostEvent> events;
    std::string error;
    ASSERT_TRUE(ParseHostScript("# a session\n"
                                "900 close\n"
                                "10 mouse move 5 6\n"
                                "20 mouse down right 7 8   # right click\n"
                                "30 key press RETURN\n"
                                "40 char x\n"
                                "50 answer no\n"
                                "60 screenshot out.png\n"
                                "70 key down F11\n"
                                "80 char SPACE\n",
                                events, error))
        << error;
    // Nine lines make ten events, because "key press" becomes a key down at 30 and a key up at 31.
    // The close at 900, written first, is sorted to the end.
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0].kind, HostEvent::MouseMove);
    EXPECT_EQ(events[1].kind, HostEvent::MouseDown);
    EXPECT_EQ(events[1].button, 1);
    // One field serves several kinds: x holds a coordinate, a key code, a character or a box's
    // answer.
    EXPECT_EQ(events[2].x, VK_RETURN);
    EXPECT_EQ(events[3].kind, HostEvent::KeyUp);
    EXPECT_EQ(events[3].time, 31u);
    EXPECT_EQ(events[4].x, 'x');
    EXPECT_EQ(events[5].x, IDNO);
    EXPECT_EQ(events[6].path, "out.png");
    EXPECT_EQ(events[7].x, VK_F11);
    EXPECT_EQ(events[8].kind, HostEvent::Char);
    EXPECT_EQ(events[8].x, ' ');
    EXPECT_EQ(events.back().kind, HostEvent::Close);
}

TEST(HostScript, RefusesMalformedLinesWithTheirNumber)
{
    // Bad times, missing words, unknown words and words too many each have a line here.
    const char* bad[] = {
        "x close",
        "10",
        "10 mouse",
        "10 mouse move 1",
        "10 mouse down up 1 2",
        "10 key down",
        "10 key down NOKEY",
        "10 char ab",
        "10 char SPACES",
        "10 answer maybe",
        "10 dance",
        "10 close now",
        "-5 close",
        "10 screenshot",
    };
    for (const char* line : bad)
    {
        // One event is put in beforehand, so a size of 1 at the end shows that a failed parse
        // neither cleared the list nor added the good first line.
        std::vector<HostEvent> events{HostEvent{}};
        std::string error;
        // The good line in front makes the bad one the second, so the number in the error must
        // really be counted.
        EXPECT_FALSE(ParseHostScript(std::string("0 close\n") + line, events, error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
        EXPECT_EQ(events.size(), 1u); // left as it was
    }
}

TEST_F(WindowTest, TheHeadlessHostDeliversScriptedEventsOnTimeAndAnswersBoxes)
{
    HWND hwnd = CreateHostWindow(&m_proc, "t", RECT{0, 0, 100, 100}, 0);
    HeadlessHost host;
    SetHostBackend(&host);
    std::vector<HostEvent> events;
    std::string error;
    ASSERT_TRUE(ParseHostScript("100 char a\n200 close\n0 answer no\n", events, error));
    std::string shots;
    host.SetScreenshotHandler(
        [&](const std::string& path)
        {
            shots += path;
            return true;
        });
    host.SetScript(events);
    MSG msg;
    // The answer at time 0 is already due, but it is kept for a message box and puts nothing in
    // the queue.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ProcessClock::Advance(100);
    // Nothing runs between the advance and this call, so looking into the queue is what lets the
    // host deliver its due events.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
    // Waiting lets time pass up to the next event.
    host.WaitForInput();
    host.WaitForInput();
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    // The test moved the clock only to 100; the close at 200 is reached because waiting moved it
    // on.
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_TRUE(host.ScriptFinished());

    EXPECT_EQ(MessageBox(hwnd, "text", "caption", MB_YESNO), IDNO);
    // The one scripted answer was used up by the first box. Without one, a box gives Yes or OK
    // according to its buttons.
    EXPECT_EQ(MessageBox(hwnd, "text", "caption", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBox(hwnd, "text", "caption", MB_OKCANCEL), IDOK);
    EXPECT_EQ(host.MessageBoxesShown().front(), "caption: text");
}
} // namespace
