#pragma once
// The host backend under the window system: it delivers input into the message queue, waits when
// the program asks for a message and none is there, and answers the system's message boxes.
// The headless backend (tests, CI, screenshots) takes injected input, or a script of timed input
// events read from a file; the window backend (SdlHost.h) sits behind the same interface and takes
// the same scripts.

#include "Platform/Win/WinTypes.h"

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Gl
{
class ICourseScene;
}

class IHostBackend
{
public:
    virtual ~IHostBackend() = default;
    // Delivers every input event that is due by now. Called whenever the queue is looked at.
    virtual void Pump() = 0;
    // Called when the program waits for a message and none is there.
    virtual void WaitForInput() = 0;
    // Answers a message box of the system with a button id (IDOK, IDYES, ...).
    virtual int AnswerMessageBox(const char* text, const char* caption, UINT type) = 0;
    // Ends a step of the program: the frame is shown, and the call returns at the display's next
    // refresh, so the program steps as often as the display shows a frame and no more.
    virtual void PresentFrame() {}
    // A round's view of a course is about to be shown (its level has loaded, the loading screen is
    // still up): a host that draws the hole does now what its first frame would otherwise do (the
    // hole's meshes and pictures, the first use of each way it draws), so that frame is no longer
    // than any other. The work takes a second or more on a busy machine: the host does it in
    // parts, calls `between` after each with the share done so far (0 to 1), and shows the
    // program's picture again, so the loading screen keeps moving.
    virtual void PrepareCourseDrawing(Gl::ICourseScene* scene, const std::function<void(float)>& between) {}
    // The program shows a message box of its own: the host may answer it (with a button id, taken
    // from the same answers as the system's boxes, in order). False when the host has no answer
    // and the box waits for input.
    virtual bool TakeAnswer(int& answer) { return false; }
    // Whether a script drives the program's input (its answers and keys written for the boxes and
    // screens the script expects).
    virtual bool IsScripted() const { return false; }
    // Whether the program has a window a player can see and answer a box in.
    virtual bool HasWindow() const { return false; }
};

void SetHostBackend(IHostBackend* backend);
IHostBackend* GetHostBackend();

// One timed input event of a script.
struct HostEvent
{
    enum Kind
    {
        MouseMove,
        MouseDown,
        MouseUp,
        MouseDoubleClick,
        KeyDown,
        KeyUp,
        Char,
        Close,
        Answer,
        Screenshot,
        Quit,
        WaitForTrace,
        EndOnTrace,
    };
    DWORD time = 0; // milliseconds after the script started
    Kind kind = MouseMove;
    int button = 0;   // 0 left, 1 right, 2 middle
    int x = 0;        // screen x, key code, character or answer
    int y = 0;        // screen y
    std::string path; // screenshot file; the text a wait looks for
};

// Parses a script: one event a line, "<ms> <event> <arguments>"; '#' starts a comment. The time
// is milliseconds after the start, from 0 to kMostScriptTime.
//   mouse move X Y | mouse down left|right|middle X Y | mouse up ... | mouse dblclick ...
//   key down KEY | key up KEY | key press KEY (down, then up 1 ms later) | char C
//   answer BUTTON (the next message box's answer, the system's or the program's own: a number or
//   ok/cancel/abort/retry/ignore/yes/no; answers are not timed but taken in the order written)
//   screenshot FILE | close (as the window's close button) | quit (the quit message)
//   wait SECONDS TEXT (holds the script until a line of the trace file holds TEXT: the events
//   after it are timed from the moment the text came; after SECONDS of real time, from 1 to
//   3600, the run ends with a message instead)
// KEY is a number or a name (RETURN, ESCAPE, SPACE, TAB, LEFT, UP, RIGHT, DOWN, F1..F24, a letter or
// digit). Answers false with the line number and reason in error when a line is malformed.
constexpr DWORD kMostScriptTime = 0x7FFFFFFE;
bool ParseHostScript(const std::string& text, std::vector<HostEvent>& events, std::string& error);

class HeadlessHost : public IHostBackend
{
public:
    HeadlessHost();
    // The display's refresh rate that a presented frame waits for.
    static constexpr int kRefreshRate = 60;

    // Takes a script; times are measured from the moment it is set.
    void SetScript(std::vector<HostEvent> events);
    // Reads a script file: a regular file of at most kMostScriptBytes. False, with the reason in
    // error, when it cannot be read or a line is malformed; the script in use is then unchanged.
    bool LoadScriptFile(const std::string& path, std::string& error);
    static constexpr size_t kMostScriptBytes = 16 * 1024 * 1024;
    // Whether a presented frame waits for the next refresh (on by default). Off, the program
    // steps as fast as it can. On the manual clock of the tests a frame never waits.
    void SetPaced(bool paced) { m_paced = paced; }
    bool IsPaced() const { return m_paced; }
    // On a steady clock (the process clock made manual) each presented frame moves the clock on
    // by one refresh, whatever time it took: a script's run is then the same on any machine, busy
    // or idle, slow or fast.
    void SetSteadyClock(bool steady) { m_steady = steady; }
    bool IsSteadyClock() const { return m_steady; }
    // Whether a presented frame waits for the display's next refresh: paced, on real time or
    // on the steady clock (never on the tests' manual clock alone).
    bool WaitsForRefresh() const;
    // How many frames have been presented.
    unsigned long long FramesPresented() const { return m_framesPresented; }
    // Who writes the picture of the screen when the script asks for a screenshot.
    void SetScreenshotHandler(std::function<bool(const std::string& path)> handler);
    // Answers queued for the next message boxes, in order.
    void QueueAnswer(int answer);
    bool ScriptFinished() const { return m_next >= m_events.size(); }
    // Where a scripted wait looks for its text: the trace file's path (the program's trace file
    // when empty) and the real clock of its bound (std::chrono::steady_clock when empty).
    void SetTraceFile(std::string path) { m_traceFile = std::move(path); }
    void SetRealClock(std::function<std::chrono::steady_clock::time_point()> clock)
    {
        m_realClock = std::move(clock);
    }
    // Whether the script holds on a wait whose text has not come yet.
    bool IsWaiting() const { return m_waiting; }
    // Whether a wait ran out of time (the run was then ended).
    bool WaitFailed() const { return m_waitFailed; }
    const std::vector<std::string>& MessageBoxesShown() const { return m_boxesShown; }

    void Pump() override;
    void WaitForInput() override;
    int AnswerMessageBox(const char* text, const char* caption, UINT type) override;
    void PresentFrame() override;
    bool TakeAnswer(int& answer) override;
    bool IsScripted() const override { return m_scripted; }

    // The first refresh of a display beating kRefreshRate times a second (from the clock's zero)
    // that comes strictly after now.
    static std::chrono::steady_clock::time_point NextRefresh(std::chrono::steady_clock::time_point now);

protected:
    // Waits for the refresh; a test double records it instead.
    virtual void WaitForRefresh(std::chrono::steady_clock::time_point refresh);
    // How long until the script's next event is due, at most `most` milliseconds (0 when one is due).
    DWORD MillisecondsToNextEvent(DWORD most) const;
    // On a steady clock: moves it on by one refresh (kRefreshRate a second, the odd milliseconds
    // spread over the frames). Nothing otherwise.
    void StepSteadyClock();

private:
    void Deliver(const HostEvent& event);
    // A wait at the head of the script: true once its text is in the trace (the script's start is
    // moved on by the time it held), false while it holds.
    bool WaitDone(const HostEvent& event, DWORD now);
    // Whether a new whole line of the trace holds the text (the lines looked at are not looked at
    // again). With an end text set, a line holding it ends the run first: true is then not given.
    bool TraceHolds(const std::string& text);
    std::chrono::steady_clock::time_point RealNow() const;

    bool m_paced = true;
    bool m_steady = false;
    unsigned long long m_framesPresented = 0;
    unsigned long long m_steadyFrames = 0;

    std::vector<HostEvent> m_events;
    bool m_scripted = false;
    size_t m_next = 0;
    DWORD m_start = 0;
    std::deque<int> m_answers;
    std::vector<std::string> m_boxesShown;
    std::function<bool(const std::string&)> m_screenshot;

    std::string m_traceFile;
    std::function<std::chrono::steady_clock::time_point()> m_realClock;
    bool m_waiting = false;
    bool m_waitFailed = false;
    // "endon": the text whose line in the trace ends the run (a round's end, however many turns a
    // script was ready to play).
    std::string m_endText;
    bool m_ended = false;
    std::chrono::steady_clock::time_point m_waitSince;
    DWORD m_waitSinceProgram = 0;
    std::chrono::steady_clock::time_point m_lastLook;
    // When the trace was last looked at for the end text outside a wait.
    std::chrono::steady_clock::time_point m_lastEndLook;
    // How far the trace has been read, and the unfinished line at its end.
    unsigned long long m_traceRead = 0;
    std::string m_traceTail;
};

// Input delivery, used by the headless backend and by tests: each updates the input state (cursor,
// key and button state) and posts the window message to the host's main window, as the system would.
namespace HostInput
{
void MouseMove(int screenX, int screenY);
void MouseButton(UINT message, int screenX, int screenY);
void Key(UINT message, int virtualKey);
void Char(int character);
void Close();
// A turn of the wheel (WHEEL_DELTA a notch) with the pointer at a screen point.
void Wheel(int delta, int screenX, int screenY);
// The program's window gained or lost the desktop's focus.
void Activate(bool active);
// Input delivered while one lives was made at the given time of the process clock, not when it
// is delivered: its messages and its button presses carry that time (a host that delivers late,
// after a long frame, still hands each click over at the moment it was made).
class EventTime
{
public:
    explicit EventTime(DWORD time);
    ~EventTime();
    EventTime(const EventTime&) = delete;
    EventTime& operator=(const EventTime&) = delete;
};
} // namespace HostInput

// A key given by number or by name (RETURN, ESCAPE, F1..F24, a letter or digit, ...).
bool ParseKeyName(const std::string& word, int& key);

// The default answer of a message box type: its first button.
int DefaultMessageBoxAnswer(UINT type);
