#pragma once
// The base of every screen, control, indicator, session, game and player turn: a rectangle in the
// parent's coordinates, a queue of command ids, a current command, a result code and a context
// value shared by the whole tree. Also home of the three process-wide registries: the root shell,
// the keyboard-capture stack and the shell timers.

#include "Platform/Mfc/Types.h"

#include <cstddef>
#include <cstdint>

class CGolfShell;

// The context every shell inherits from its parent. The root's is the application's CGolfCommand,
// so it must be able to hold a pointer.
typedef intptr_t ShellContext;

// The record handed to the input and message slots of a shell.
//   mouse event:   {window message 512..521, button and modifier flags, x, y}
//   key event:     {256 key down, 257 key up, 258 character; key flags; key code or character, -}
//   shell message: {0, message id, 0, data}
// The last field carries a pointer for shell messages, so it is pointer-sized; for mouse events it
// holds the point's y, which is why it has two names.
struct ShellEvent
{
    UINT message;
    UINT param;
    LONG x;
    union
    {
        intptr_t y;
        intptr_t data;
    };

    POINT GetPoint() const { return POINT{x, static_cast<LONG>(y)}; }
    void SetPoint(const POINT& point)
    {
        x = point.x;
        y = point.y;
    }
    template <class T> T* GetData() const { return reinterpret_cast<T*>(data); }

    static ShellEvent Mouse(UINT message, UINT flags, POINT point)
    {
        ShellEvent event{};
        event.message = message;
        event.param = flags;
        event.SetPoint(point);
        return event;
    }
    static ShellEvent Key(UINT message, UINT flags, int keyCode)
    {
        ShellEvent event{};
        event.message = message;
        event.param = flags;
        event.x = keyCode;
        return event;
    }
    static ShellEvent AppMessage(UINT id, intptr_t messageData)
    {
        ShellEvent event{};
        event.param = id;
        event.data = messageData;
        return event;
    }
    template <class T> static ShellEvent AppMessage(UINT id, T* messageData)
    {
        return AppMessage(id, reinterpret_cast<intptr_t>(messageData));
    }
};

static_assert(offsetof(ShellEvent, message) == 0, "ShellEvent layout");
static_assert(offsetof(ShellEvent, param) == 4, "ShellEvent layout");
static_assert(offsetof(ShellEvent, x) == 8, "ShellEvent layout");
static_assert(offsetof(ShellEvent, y) == offsetof(ShellEvent, data), "ShellEvent layout");
static_assert(sizeof(ShellEvent::data) == sizeof(void*), "ShellEvent data must hold a pointer");
static_assert(offsetof(ShellEvent, data) == (sizeof(void*) == 8 ? 16 : 12), "ShellEvent layout");
static_assert(sizeof(ShellEvent) == (sizeof(void*) == 8 ? 24 : 16), "ShellEvent size");

class CShell;

// One shell timer: the shell's OnTimer(id) runs when more than the interval has gone by since the
// last firing; a false answer ends the timer.
class CShellTimer
{
public:
    CShellTimer(CShell* shell, int id, UINT interval) : m_shell(shell), m_id(id), m_interval(interval) {}

    CShell* m_shell;
    int m_id;
    UINT m_interval;
    UINT m_lastFiring = 0;
};

class CShell
{
public:
    CShell();
    explicit CShell(const RECT& rect);
    CShell(const CShell&) = delete;
    CShell& operator=(const CShell&) = delete;

    // Virtual operations, in the order every subclass relies on.
    virtual ~CShell();
    virtual void Activate();
    virtual int Deactivate();
    virtual int GetResult();
    virtual void SetResult(int result);
    virtual bool SendCommand(int id);
    virtual bool Tick();
    virtual bool OnSetCursor(ShellEvent* event);
    virtual bool OnMessage(ShellEvent* event);
    virtual bool OnKey(ShellEvent* event);
    virtual bool OnMouse(ShellEvent* event);
    virtual void SetContext(ShellContext context);
    virtual bool OnTimer(int id);
    virtual bool CanFocus();
    virtual void Move(POINT* position, SIZE* size = nullptr);
    virtual void OnParentMoved(POINT* position, SIZE* size);
    virtual void OnFocus(bool gained);
    virtual int GetCommand();
    virtual int PopCommand();
    virtual int FindCommand(int id, bool remove);
    virtual int PeekCommand();
    virtual int FindLastCommand(int id, bool remove);
    virtual void PostCommand(int id);
    virtual void PostCommandFirst(int id);
    virtual void ClearCommands();
    virtual RECT* GetRect();
    virtual void OnDeactivate();
    virtual UINT GetLayer();
    virtual int GetHelpIdAtPoint(POINT* point, int defaultId);
    virtual bool GetToolTipText(POINT* point, CString& text);
    virtual bool IsShellAtPoint(POINT* point, CShell* wanted);
    virtual RECT* ToLocalRect(RECT* rect);
    virtual POINT* ToLocalPoint(POINT* point);
    virtual RECT* ToParentRect(RECT* rect);
    virtual POINT* ToParentPoint(POINT* point);
    virtual bool HitTest(POINT* point);

    // Conversions between this shell's coordinates and window-client coordinates, through every
    // ancestor up to the root.
    RECT* GlobalToLocalRect(RECT* rect);
    POINT* GlobalToLocalPoint(POINT* point);
    RECT* LocalToGlobalRect(RECT* rect);
    POINT* LocalToGlobalPoint(POINT* point);

    ShellContext GetContext() const { return m_context; }
    CGolfShell* GetParent() const { return m_parent; }
    int GetQueueLength() const { return m_queue.GetSize(); }

    // The root of the tree (the top shell).
    static CShell* GetAppShell();
    static void SetAppShell(CShell* shell);

    // The keyboard-capture stack: while it holds a shell, key and mouse input goes to its newest
    // entry and the main frame runs in modal state.
    static CShell* GetCaptureShell();
    static void PushCapture(CShell* shell);
    static bool RemoveCapture(CShell* shell);
    static void Unregister(CShell* shell);

    // Shell timers, served by the main frame's 100 ms timer.
    static void AddTimer(CShell* shell, int id, UINT interval);
    static void RemoveTimers(CShell* shell);
    static void ProcessTimers(UINT now);
    static int GetTimerCount();

    static bool IsShellUnderPoint(POINT* point, CShell* shell);

    // The top shell registers how the capture stack reaches it: entering and leaving modal state,
    // and whether the front end is running. Either hook may be null (no top shell yet).
    typedef void (*SetModalStateHook)(bool modal);
    typedef bool (*IsInFrontEndHook)();
    static void SetTopShellHooks(SetModalStateHook setModalState, IsInFrontEndHook isInFrontEnd);

protected:
    ShellContext m_context = 0;
    CGolfShell* m_parent = nullptr;
    RECT m_rect;
    CUIntArray m_queue;
    int m_command = 0;
    int m_result = 0;

private:
    // Which attachment this is: the tree numbers every attachment so that a walk over its
    // children can tell a child from a newer one that happens to sit at the same address.
    unsigned long long m_attachSerial = 0;

    // The tree sets the parent and the serial when it attaches a child.
    friend class CGolfShell;
};
