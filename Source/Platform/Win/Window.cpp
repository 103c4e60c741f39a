/*
 * Keeps a window system in memory: windows, message queue, timers, keys and cursor live in one
 * State reached through S(). PostMessage fills the queue, PeekMessage or GetMessage takes messages
 * out, and DispatchMessage hands them to the window's IWindowProc. SendMessage and the create,
 * move and destroy calls bypass the queue and call that procedure directly, so a handler may
 * destroy windows in the middle of a call here. A host backend, when there is one, is pumped for
 * input and answers message boxes. There is no locking, so calls must come from one thread at a
 * time.
 */
#include "Platform/Win/Window.h"

#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <vector>

// The address of this object is the window's handle. State owns it through a unique_ptr, so the
// handle stays the same while the vector of windows grows or shrinks.
struct HWND__
{
    // Not owned: nothing here deletes it, so it has to outlive the window, up to and including
    // WM_NCDESTROY.
    IWindowProc* proc = nullptr;
    std::string title;
    RECT rect{0, 0, 0, 0};
    DWORD style = 0;
    bool visible = false;
    bool enabled = true;
    bool minimized = false;
    bool maximized = false;
    // Set once by DestroyWindow and not cleared again. Find still returns such a window, but
    // FindWindowByProc and GetHostMainWindow pass over it.
    bool destroying = false;
};

// Holds just the name, which CloseHandle needs to find the matching count in namedObjects.
struct HandleObject
{
    std::string name;
};

namespace
{
struct Timer
{
    HWND hwnd;
    uintptr_t id;
    UINT interval;
    // The tick count at which the timer next fires. It may wrap past zero, so compare it by signed
    // difference and not with <.
    DWORD due;
};

struct State
{
    std::vector<std::unique_ptr<HWND__>> windows;
    std::deque<MSG> queue;
    std::vector<Timer> timers;
    bool quitPosted = false;
    int quitCode = 0;
    HWND active = nullptr;
    HWND focus = nullptr;
    bool keys[256] = {};
    // Numbered and timed presses of the mouse buttons (virtual keys below 8).
    unsigned presses[8] = {};
    // One ring for each button: press n sits in slot n % kButtonPressesKept, so a new press
    // overwrites the oldest one kept.
    DWORD pressTimes[8][kButtonPressesKept] = {};
    // The time the input being delivered was made, when the host knows it (else it is made now).
    bool eventTimeSet = false;
    DWORD eventTime = 0;
    // The time of the message last taken from the queue.
    DWORD messageTime = 0;
    POINT cursor{0, 0};
    int cursorCount = 0;
    // The screen starts at the front end's resolution.
    int screenWidth = 800;
    int screenHeight = 600;
    bool swapButtons = false;
    bool failAllocations = false;
    std::map<UINT, int> defaultCounts;
    std::map<std::string, int> namedObjects;
    DWORD lastError = 0;
};

// A function-local static is built on first use, so the state is ready even when another file's
// static initializer calls in.
State& S()
{
    static State s_state;
    return s_state;
}

// Checks a handle by comparing addresses without dereferencing it, so null or the handle of a
// destroyed window simply gives nullptr.
HWND__* Find(HWND hwnd)
{
    for (auto& w : S().windows)
        if (w.get() == hwnd)
            return w.get();
    return nullptr;
}

// A null hwnd accepts messages for any window, and a filter of 0, 0 accepts any message. Otherwise
// both ends of the range are included.
bool Matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (hwnd && msg.hwnd != hwnd)
        return false;
    if (filterMin == 0 && filterMax == 0)
        return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

// Stamps the message with the cursor position at the moment it is made, and with the host's event
// time if one is set, so input keeps the time it happened and not the time it was queued.
MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = S().eventTimeSet ? S().eventTime : GetTickCount();
    msg.pt = S().cursor;
    return msg;
}

// Sends the position and then the size. A rect of 100, 50, 740, 530 gives WM_MOVE with (100, 50)
// and WM_SIZE with (640, 480). The rect is copied first, so both messages describe the same
// placement even if the WM_MOVE handler moves the window again.
void SendMoveAndSize(HWND hwnd)
{
    HWND__* w = Find(hwnd);
    if (!w || !w->proc)
        return;
    RECT r = w->rect;
    w->proc->WindowProc(WM_MOVE, 0, MAKELPARAM(r.left, r.top));
    // The WM_MOVE handler may have destroyed the window, which would leave w dangling.
    if (Find(hwnd))
        w->proc->WindowProc(WM_SIZE,
                            w->minimized ? SIZE_MINIMIZED : (w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED),
                            MAKELPARAM(r.right - r.left, r.bottom - r.top));
}
} // namespace

// Registers the window before sending WM_CREATE, so the handler can already use the handle, for
// instance through FindWindowByProc. A WM_CREATE answer of -1 refuses the window: it is destroyed
// again and the caller gets null.
HWND CreateHostWindow(IWindowProc* proc, const char* title, const RECT& windowRect, DWORD style)
{
    auto window = std::make_unique<HWND__>();
    window->proc = proc;
    window->title = title ? title : "";
    window->rect = windowRect;
    window->style = style;
    HWND hwnd = window.get();
    S().windows.push_back(std::move(window));
    if (proc && proc->WindowProc(WM_CREATE, 0, 0) == -1)
    {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // The handler may have destroyed the window without returning -1. The same check follows the
    // move and size messages, so a dead handle is not returned.
    if (!Find(hwnd))
        return nullptr;
    if (style & WS_VISIBLE)
        Find(hwnd)->visible = true;
    SendMoveAndSize(hwnd);
    return Find(hwnd) ? hwnd : nullptr;
}

// Sends WM_DESTROY, drops the window's timers and queued messages, sends WM_NCDESTROY, and only
// then frees the window. The handle therefore still works inside both handlers. A nested call from
// a handler finds destroying set and returns FALSE, which stops endless recursion.
BOOL DestroyWindow(HWND hwnd)
{
    HWND__* w = Find(hwnd);
    if (!w || w->destroying)
        return FALSE;
    w->destroying = true;
    IWindowProc* proc = w->proc;
    if (proc)
        proc->WindowProc(WM_DESTROY, 0, 0);
    auto& timers = S().timers;
    // Done after WM_DESTROY so that timers started by that handler go too. Walking backwards means
    // an erase does not shift entries still to be visited.
    for (size_t i = timers.size(); i-- > 0;)
        if (timers[i].hwnd == hwnd)
            timers.erase(timers.begin() + static_cast<long>(i));
    // Messages for the window go with it, except the quit message, which ends the loop whoever
    // it was posted to.
    auto& queue = S().queue;
    for (size_t i = queue.size(); i-- > 0;)
        if (queue[i].hwnd == hwnd && queue[i].message != WM_QUIT)
            queue.erase(queue.begin() + static_cast<long>(i));
    if (proc)
        proc->WindowProc(WM_NCDESTROY, 0, 0);
    if (S().active == hwnd)
        S().active = nullptr;
    if (S().focus == hwnd)
        S().focus = nullptr;
    // Erasing the entry deletes the HWND__, so neither w nor hwnd may be dereferenced after this.
    auto& windows = S().windows;
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i].get() == hwnd)
        {
            windows.erase(windows.begin() + static_cast<long>(i));
            break;
        }
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    // A window being destroyed is still a window until its last message has been handled.
    return Find(hwnd) != nullptr;
}

IWindowProc* GetWindowProc(HWND hwnd)
{
    HWND__* w = Find(hwnd);
    return w ? w->proc : nullptr;
}

HWND FindWindowByProc(IWindowProc* proc)
{
    for (auto& w : S().windows)
        if (w->proc == proc && !w->destroying)
            return w.get();
    return nullptr;
}

// Calls the procedure at once and returns its answer. An unknown window gives 0, which the caller
// cannot tell from a handler's own 0.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND__* w = Find(hwnd);
    if (!w || !w->proc)
        return 0;
    return w->proc->WindowProc(message, wParam, lParam);
}

// A null hwnd is accepted and queues a message that belongs to no window; DispatchMessage ignores
// it, so the loop itself must look for it. A handle that is no longer a window is refused.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd && !Find(hwnd))
        return FALSE;
    S().queue.push_back(MakeMsg(hwnd, message, wParam, lParam));
    return TRUE;
}

// Sets a flag instead of queueing, so PeekMessage reports the quit only after finding no match in
// the queue. A second call before then replaces the exit code.
void PostQuitMessage(int exitCode)
{
    S().quitPosted = true;
    S().quitCode = exitCode;
}

// Counts each message that reaches it, including those it has no special answer for, so that
// WinTest::DefaultProcCount can tell what a procedure passed on.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    S().defaultCounts[message]++;
    switch (message)
    {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_ERASEBKGND:
        return 1;
    default:
        return 0;
    }
}

// Looks in a fixed order: queued messages, then a posted quit, then due timers. A busy queue
// therefore holds back both WM_QUIT and WM_TIMER. Without PM_REMOVE nothing is consumed and the
// next call finds the same message again.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    // The host runs before the search, so input it posts is seen by this same call.
    if (IHostBackend* host = GetHostBackend())
        host->Pump();
    auto& queue = S().queue;
    for (size_t i = 0; i < queue.size(); ++i)
    {
        if (!Matches(queue[i], hwnd, filterMin, filterMax))
            continue;
        if (msg)
            *msg = queue[i];
        if (removeFlags & PM_REMOVE)
        {
            S().messageTime = queue[i].time;
            queue.erase(queue.begin() + static_cast<long>(i));
        }
        return TRUE;
    }
    // The quit flag is reported only to a call with no window and no filter; a filtered call
    // leaves it set for the main loop.
    bool wantsQuit = filterMin == 0 && filterMax == 0;
    if (S().quitPosted && wantsQuit && !hwnd)
    {
        if (msg)
            *msg = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(S().quitCode), 0);
        if (removeFlags & PM_REMOVE)
        {
            S().quitPosted = false;
            S().messageTime = GetTickCount();
        }
        return TRUE;
    }
    bool wantsTimer = wantsQuit || (WM_TIMER >= filterMin && WM_TIMER <= filterMax);
    // The clock is read only when a timer could be due: the main loop looks at the queue after
    // every step.
    if (wantsTimer && !S().timers.empty())
    {
        DWORD now = GetTickCount();
        for (Timer& t : S().timers)
        {
            if (hwnd && t.hwnd != hwnd)
                continue;
            // The signed difference survives the wrap of the tick count: with due 0xFFFFFFF0 and
            // now 0x10 it is 32, so the timer counts as due, where a plain < would make it wait.
            if (static_cast<int32_t>(now - t.due) < 0)
                continue;
            if (msg)
                *msg = MakeMsg(t.hwnd, WM_TIMER, t.id, 0);
            if (removeFlags & PM_REMOVE)
            {
                // Counted from now and not from the old due time, so missed ticks merge. A 100 ms
                // timer due at 1000 but seen at 1350 fires once and is next due at 1450.
                t.due = now + t.interval;
                S().messageTime = now;
            }
            return TRUE;
        }
    }
    return FALSE;
}

// Blocks until a message matches and returns FALSE for WM_QUIT, which ends the usual loop. msg
// must not be null, because it is read after the peek.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    for (;;)
    {
        if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE))
            return msg->message != WM_QUIT;
        // With a host the wait is left to it; otherwise a short sleep keeps the loop from spinning
        // at full speed while still noticing timers.
        if (IHostBackend* host = GetHostBackend())
            host->WaitForInput();
        else
            Sleep(1);
    }
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg || !msg->hwnd)
        return 0;
    // As on the desktop, the window under the mouse is asked for its cursor before each mouse
    // move or press reaches it: the program's shells answer the cursor question there (the swing
    // view's address cursor, for one).
    if (msg->message >= WM_MOUSEMOVE && msg->message <= WM_MBUTTONDBLCLK)
        SendMessage(msg->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg->hwnd),
                    MAKELPARAM(HTCLIENT, msg->message));
    // SendMessage looks the handle up afresh, so if the cursor handler destroyed the window this
    // returns 0.
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg)
{
    // Character messages are delivered by the host itself, so there is nothing to translate.
    return FALSE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    HWND__* w = Find(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = w->rect;
    return TRUE;
}

// Windows here have no frame, so the client area is the whole window moved to the origin: a rect
// of 100, 50, 740, 530 gives 0, 0, 640, 480.
BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    HWND__* w = Find(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

// Stores the new rect before sending the messages, so a handler that asks for the window's rect
// gets the new one.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    HWND__* w = Find(hwnd);
    if (!w)
        return FALSE;
    w->rect = RECT{x, y, x + width, y + height};
    SendMoveAndSize(hwnd);
    return TRUE;
}

// The client origin is the window's top left corner: with left at 100, client x 5 becomes screen x
// 105. ScreenToClient is the exact reverse.
BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    HWND__* w = Find(hwnd);
    if (!w || !point)
        return FALSE;
    point->x += w->rect.left;
    point->y += w->rect.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    HWND__* w = Find(hwnd);
    if (!w || !point)
        return FALSE;
    point->x -= w->rect.left;
    point->y -= w->rect.top;
    return TRUE;
}

// Returns whether the window was visible before, not whether the call worked. WM_SIZE is sent only
// when the minimized state changes, and it goes last because its handler may destroy the window.
BOOL ShowWindow(HWND hwnd, int command)
{
    HWND__* w = Find(hwnd);
    if (!w)
        return FALSE;
    bool wasVisible = w->visible;
    w->visible = command != SW_HIDE;
    bool wasMinimized = w->minimized;
    w->minimized = command == SW_SHOWMINIMIZED;
    w->maximized = command == SW_SHOWMAXIMIZED;
    if (w->minimized != wasMinimized && w->proc)
    {
        RECT r = w->rect;
        w->proc->WindowProc(WM_SIZE, w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                            MAKELPARAM(r.right - r.left, r.bottom - r.top));
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    HWND__* w = Find(hwnd);
    return w && w->visible;
}

BOOL IsIconic(HWND hwnd)
{
    HWND__* w = Find(hwnd);
    return w && w->minimized;
}

BOOL IsZoomed(HWND hwnd)
{
    HWND__* w = Find(hwnd);
    return w && w->maximized;
}

// An unknown or null handle leaves the active window as it was, unlike SetFocus, where null clears
// the focus.
HWND SetActiveWindow(HWND hwnd)
{
    HWND previous = S().active;
    if (Find(hwnd))
        S().active = hwnd;
    return previous;
}

HWND GetActiveWindow()
{
    return S().active;
}

HWND SetFocus(HWND hwnd)
{
    HWND previous = S().focus;
    if (!hwnd || Find(hwnd))
        S().focus = hwnd;
    return previous;
}

HWND GetFocus()
{
    return S().focus;
}

// Returns TRUE if the window was disabled before the call, so a caller can put the old state back.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    HWND__* w = Find(hwnd);
    if (!w)
        return FALSE;
    bool wasDisabled = !w->enabled;
    w->enabled = enable != FALSE;
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    HWND__* w = Find(hwnd);
    return w && w->enabled;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    return Find(hwnd) ? TRUE : FALSE;
}

BOOL SetWindowText(HWND hwnd, const char* text)
{
    HWND__* w = Find(hwnd);
    if (!w)
        return FALSE;
    w->title = text ? text : "";
    return TRUE;
}

std::string GetWindowTextString(HWND hwnd)
{
    HWND__* w = Find(hwnd);
    return w ? w->title : std::string();
}

// Windows are appended as they are created, so this is the oldest one that is not being destroyed.
HWND GetHostMainWindow()
{
    for (auto& w : S().windows)
        if (!w->destroying)
            return w.get();
    return nullptr;
}

// The window and id together name a timer. Setting the same pair again restarts it with the new
// interval instead of adding a second one.
uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapse)
{
    if (!Find(hwnd))
        return 0;
    DWORD due = GetTickCount() + elapse;
    for (Timer& t : S().timers)
        if (t.hwnd == hwnd && t.id == id)
        {
            t.interval = elapse;
            t.due = due;
            return id;
        }
    S().timers.push_back(Timer{hwnd, id, elapse, due});
    return id;
}

BOOL KillTimer(HWND hwnd, uintptr_t id)
{
    auto& timers = S().timers;
    for (size_t i = 0; i < timers.size(); ++i)
        if (timers[i].hwnd == hwnd && timers[i].id == id)
        {
            timers.erase(timers.begin() + static_cast<long>(i));
            return TRUE;
        }
    return FALSE;
}

// A key that is down sets the top bit, so the result is negative as a short. The low bits stay
// zero and carry no toggle or pressed-since information.
short GetAsyncKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    return S().keys[virtualKey] ? static_cast<short>(0x8000) : 0;
}

short GetKeyState(int virtualKey)
{
    return GetAsyncKeyState(virtualKey);
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    *point = S().cursor;
    return TRUE;
}

// Changes only the stored position, which later messages carry in pt; no WM_MOUSEMOVE is queued.
BOOL SetCursorPos(int x, int y)
{
    S().cursor = POINT{x, y};
    return TRUE;
}

// A counter and not a switch: two hides need two shows to get back to the same count.
int ShowCursor(BOOL show)
{
    S().cursorCount += show ? 1 : -1;
    return S().cursorCount;
}

int GetCursorShowCount()
{
    return S().cursorCount;
}

int GetSystemMetrics(int index)
{
    switch (index)
    {
    case SM_CXSCREEN:
        return S().screenWidth;
    case SM_CYSCREEN:
        return S().screenHeight;
    case SM_CYCAPTION:
        return 19;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CYMENU:
    case SM_CYMENUSIZE:
        return 19;
    case SM_SWAPBUTTON:
        return S().swapButtons ? 1 : 0;
    default:
        return 0;
    }
}

// Ignores a size with a zero or negative side and keeps the last good one.
void SetScreenMetrics(int width, int height)
{
    if (width > 0 && height > 0)
    {
        S().screenWidth = width;
        S().screenHeight = height;
    }
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (IHostBackend* host = GetHostBackend())
        return host->AnswerMessageBox(text, caption, type);
    return DefaultMessageBoxAnswer(type);
}

// SetAllocationFailure makes this return null, so a test can drive the caller's out-of-memory
// path. The memory comes from malloc and must go back through GlobalFree.
void* GlobalAlloc(UINT flags, size_t bytes)
{
    if (S().failAllocations)
        return nullptr;
    return std::malloc(bytes);
}

void* GlobalFree(void* memory)
{
    std::free(memory);
    return nullptr;
}

// Tracks only the name. The first open sets the last error to 0; a second open of the same name
// sets ERROR_ALREADY_EXISTS but still returns a new handle, and the count becomes 2. Each handle
// must be closed for the name to become free again.
HANDLE CreateFileMapping(HANDLE file, void* security, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                         const char* name)
{
    auto* handle = new HandleObject{name ? name : ""};
    // The map creates a missing count as 0. It must be read before the increment, or the first
    // open would look like a repeat.
    int& count = S().namedObjects[handle->name];
    S().lastError = count > 0 ? static_cast<DWORD>(ERROR_ALREADY_EXISTS) : 0u;
    ++count;
    return handle;
}

BOOL CloseHandle(HANDLE handle)
{
    // INVALID_HANDLE_VALUE does not point to an object, so it has to be turned away before the
    // name is read.
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return FALSE;
    auto it = S().namedObjects.find(handle->name);
    if (it != S().namedObjects.end() && --it->second <= 0)
        S().namedObjects.erase(it);
    delete handle;
    return TRUE;
}

DWORD GetLastError()
{
    return S().lastError;
}

namespace HostInputState
{
// Counts a button press only when the button goes from up to down, so repeated down reports add
// nothing. The old state must therefore be tested before keys is updated.
void SetKey(int virtualKey, bool down)
{
    if (virtualKey < 0 || virtualKey >= 256)
        return;
    State& s = S();
    if (down && !s.keys[virtualKey] && virtualKey < 8)
    {
        // Numbers start at 1, so 0 can mean no press. If kButtonPressesKept were 4, press 5 would
        // go into slot 1 and replace press 1.
        const unsigned number = ++s.presses[virtualKey];
        s.pressTimes[virtualKey][number % kButtonPressesKept] = s.eventTimeSet ? s.eventTime : GetTickCount();
    }
    s.keys[virtualKey] = down;
}

// The time stays in force until the next call, so pass known as false once the input is delivered;
// otherwise later messages and presses get the old time.
void SetEventTime(bool known, DWORD time)
{
    S().eventTimeSet = known;
    S().eventTime = time;
}
} // namespace HostInputState

// Changes only when PeekMessage removes a message; looking without PM_REMOVE leaves it alone.
DWORD GetMessageTime()
{
    return S().messageTime;
}

unsigned GetButtonPressCount(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < 8 ? S().presses[virtualKey] : 0;
}

BOOL GetButtonPressTime(int virtualKey, unsigned number, DWORD* time)
{
    if (virtualKey < 0 || virtualKey >= 8 || !time)
        return FALSE;
    const unsigned count = S().presses[virtualKey];
    // Accepts only presses still in the ring. With 6 presses and 4 kept, 3 to 6 are valid, while 2
    // is refused because 6 - 2 is not below 4 and its slot now holds press 6.
    if (number == 0 || number > count || count - number >= kButtonPressesKept)
        return FALSE;
    *time = S().pressTimes[virtualKey][number % kButtonPressesKept];
    return TRUE;
}

namespace WinTest
{
// Destroys the windows first, newest to oldest, because their handlers still run and may post
// messages or set timers; the rest is cleared afterwards.
void Reset()
{
    while (!S().windows.empty())
    {
        HWND hwnd = S().windows.back().get();
        // DestroyWindow refuses a window already being destroyed, so it is removed directly;
        // otherwise this loop would not end.
        if (S().windows.back()->destroying)
            S().windows.pop_back();
        else
            DestroyWindow(hwnd);
    }
    State& s = S();
    s.queue.clear();
    s.timers.clear();
    s.quitPosted = false;
    s.quitCode = 0;
    s.active = s.focus = nullptr;
    for (bool& k : s.keys)
        k = false;
    // The presses made before: a meter started by a later test must not take them for its clicks.
    for (unsigned& count : s.presses)
        count = 0;
    for (auto& times : s.pressTimes)
        for (DWORD& time : times)
            time = 0;
    s.cursor = POINT{0, 0};
    s.cursorCount = 0;
    s.eventTimeSet = false;
    s.messageTime = 0;
    s.screenWidth = 800;
    s.screenHeight = 600;
    s.swapButtons = false;
    s.failAllocations = false;
    s.defaultCounts.clear();
}

void SetAllocationFailure(bool fail)
{
    S().failAllocations = fail;
}

int DefaultProcCount(UINT message)
{
    // Uses find and not [], so asking about a message does not add an entry for it.
    auto it = S().defaultCounts.find(message);
    return it == S().defaultCounts.end() ? 0 : it->second;
}

void ClearDefaultProcCounts()
{
    S().defaultCounts.clear();
}

int NamedObjectCount(const char* name)
{
    auto it = S().namedObjects.find(name ? name : "");
    return it == S().namedObjects.end() ? 0 : it->second;
}

// Counts queued messages only: a posted quit and due timers are not in the queue and do not show
// here.
int PendingMessageCount()
{
    return static_cast<int>(S().queue.size());
}

// Stores the size unchecked, so a test can also set values that SetScreenMetrics would ignore.
void SetScreenSize(int width, int height)
{
    S().screenWidth = width;
    S().screenHeight = height;
}

// Goes through the host's own path, so a simulated button press is numbered and timed like a real
// one.
void SetKeyDown(int virtualKey, bool down)
{
    HostInputState::SetKey(virtualKey, down);
}

void SetSwapButtons(bool swap)
{
    S().swapButtons = swap;
}
} // namespace WinTest
