#pragma once
// Windows, the thread's message queue, window timers, input state and message boxes, kept by this
// process on top of a host backend (see Host.h). There is one window thread: everything here runs
// on it.

#include "Platform/Win/WinTypes.h"

#include <string>

// Whoever owns a window receives its messages through this interface.
class IWindowProc
{
public:
    virtual ~IWindowProc() = default;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Creation. The window procedure receives WM_CREATE (lParam = 0) before this returns; an answer
// of -1 destroys the window again and the call answers null.
HWND CreateHostWindow(IWindowProc* proc, const char* title, const RECT& windowRect, DWORD style);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
IWindowProc* GetWindowProc(HWND hwnd);
// The window a procedure belongs to; known from WM_CREATE on.
HWND FindWindowByProc(IWindowProc* proc);

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

enum : UINT
{
    PM_NOREMOVE = 0,
    PM_REMOVE = 1,
};
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits (through the host) until a message is there; answers FALSE for the quit message.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
LRESULT DispatchMessage(const MSG* msg);
BOOL TranslateMessage(const MSG* msg);

// Geometry. Windows are popups without a frame: the client area is the window rectangle.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);

BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL SetWindowText(HWND hwnd, const char* text);
std::string GetWindowTextString(HWND hwnd);
// The first top-level window still alive, which the host feeds input to.
HWND GetHostMainWindow();

// Window timers: WM_TIMER (wParam = id) is produced by the queue when a timer is due and nothing
// else waits, as many times as the timer elapses, at most once per look.
uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapse);
BOOL KillTimer(HWND hwnd, uintptr_t id);

// Input state kept by the host as it delivers input.
short GetAsyncKeyState(int virtualKey);
short GetKeyState(int virtualKey);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
int ShowCursor(BOOL show);
// The display count ShowCursor keeps (the cursor shows while it is 0 or more); the window backend
// reads it to hide or show the desktop's pointer.
int GetCursorShowCount();
int GetSystemMetrics(int index);
// Presses of a mouse button (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) as the host delivered them, the
// way a game reads its pointing device directly rather than through the window's messages: every
// press is numbered (the count so far) and stamped with the time it was made (the process clock). The last
// kButtonPressesKept presses keep their time; an older one answers FALSE.
constexpr unsigned kButtonPressesKept = 16;
unsigned GetButtonPressCount(int virtualKey);
BOOL GetButtonPressTime(int virtualKey, unsigned number, DWORD* time);
// The time of the message last taken from the queue: for input, the time the input was made
// (which may be earlier than the step that handles it, when the host delivers late).
DWORD GetMessageTime();
// The display changed resolution: the screen's size as the metrics report it.
void SetScreenMetrics(int width, int height);

// A message box of the system: the host answers it (a scripted answer, else the default button).
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Memory as the program probes it.
enum : UINT
{
    GMEM_FIXED = 0,
};
void* GlobalAlloc(UINT flags, size_t bytes);
void* GlobalFree(void* memory);

// Named objects.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
enum : DWORD
{
    PAGE_READONLY = 0x02,
    ERROR_SUCCESS_CODE = 0,
    ERROR_ALREADY_EXISTS = 183,
};
HANDLE CreateFileMapping(HANDLE file, void* security, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                         const char* name);
BOOL CloseHandle(HANDLE handle);
DWORD GetLastError();

namespace WinTest
{
// Test seams: reset every window, message, timer and input state; make the memory probe fail;
// count how often the default window procedure ran for a message.
void Reset();
void SetAllocationFailure(bool fail);
int DefaultProcCount(UINT message);
void ClearDefaultProcCounts();
int NamedObjectCount(const char* name);
int PendingMessageCount();
void SetScreenSize(int width, int height);
void SetKeyDown(int virtualKey, bool down);
void SetSwapButtons(bool swap);
} // namespace WinTest
