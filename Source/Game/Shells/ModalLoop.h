#pragma once
// What the modal boxes need to run their own loop inside a step of the program: the record of the
// shells that are on the call stack right now, and one step of the top shell's children that
// leaves those shells alone.
//
// A box runs its loop from inside whatever asked for it: a screen's step, a level that is loading,
// a button's command, the engine. The shells on the way there are still running further up the
// stack. Stepping one of them again from the box would run it re-entrantly (its current command
// would change under it), and a step that ends it would delete it while its caller still runs.

#include "Platform/Win/WinTypes.h"

class CShell;

// Marks a shell as on the call stack for the lifetime of the mark. Marks nest: a shell stays
// marked until its last mark goes.
class CRunningShell
{
public:
    explicit CRunningShell(const CShell* shell);
    ~CRunningShell();
    CRunningShell(const CRunningShell&) = delete;
    CRunningShell& operator=(const CRunningShell&) = delete;

    static bool IsRunning(const CShell* shell);
    // How many marks are set (all shells together).
    static int GetCount();

private:
    const CShell* m_shell;
};

// Keeps a shell alive while code of it (or code that will go on using it) waits in a call that
// runs the tree: a modal box, a delivery of network records, its own step. A shell removed from
// the tree meanwhile is detached and deactivated at once, but its deletion waits until the last
// guard on it goes, so the waiting code never runs on freed memory. The guard tells whether the
// shell was closed meanwhile: the code that waited must then leave it alone and return.
class CShellKeepAlive
{
public:
    explicit CShellKeepAlive(CShell* shell);
    ~CShellKeepAlive();
    CShellKeepAlive(const CShellKeepAlive&) = delete;
    CShellKeepAlive& operator=(const CShellKeepAlive&) = delete;

    // Whether the shell was removed from the tree while guarded (it is deleted when the last
    // guard goes).
    bool WasClosed() const;

    static bool IsKept(const CShell* shell);
    // The places that delete a shell ask first: true when the shell is guarded, in which case the
    // deletion is left to its last guard.
    static bool DeferDelete(CShell* shell);

private:
    CShell* m_shell;
};

namespace ModalLoop
{
// The shortest time between two steps of the tree while a box is open.
constexpr DWORD kStepInterval = 50;

// Whether the next waiting window message is the quit message. A modal loop leaves it where it is
// (the program's main loop must see it) and ends.
bool IsQuitWaiting();

// Whether the next waiting window message closes the program's main window. A modal box ends
// unanswered and leaves it where it is, so that the close goes on as it does without a box.
bool IsCloseWaiting();

// Dispatches one waiting window message through the application's pump. Answers false when nothing
// waits or only the quit message does (it stays in the queue).
bool DispatchOne();

// Dispatches the messages that wait now. A handler that keeps posting new messages cannot keep the
// caller here for ever: at most a bounded number are dispatched per call. Answers false when the
// quit message is waiting.
bool DispatchWaiting();

// One step of the top shell's children, as the top shell's own step runs it (from the last child
// to the first) but without its command dispatcher, and leaving out every shell on the call stack.
// The box running the loop is stepped although its loop is on the stack, and is never removed: a
// box that ends in its step is ended by its loop. Any other child that ends in its step is removed
// and its result posted into the top shell's queue.
void StepTopShellChildren(CShell* box);
} // namespace ModalLoop
