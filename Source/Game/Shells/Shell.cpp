/*
 * Supplies the default behaviour of a shell and holds the state all shells share: the root, the
 * capture stack and the timer list. Commands wait in a queue, PopCommand makes the next one
 * current, and Tick then tells whether the shell lives on, a close in either place meaning no.
 * Deactivate, a posted close and the destructor drop captures and timers through Unregister, so
 * the registries keep no pointer to an ended shell. The registries take no lock of their own.
 */
#include "Game/Shells/Shell.h"

#include "Game/Shells/ModalLoop.h"

#include "Game/Shells/GolfShell.h"

#include <vector>

namespace
{
typedef CTypedPtrList<CPtrList, CShell*> ShellStack;
typedef CTypedPtrList<CPtrList, CShellTimer*> TimerList;

// The registries are created on first use and never destroyed, so a shell that ends during
// process exit still finds them.
ShellStack& CaptureStack()
{
    static ShellStack* stack = new ShellStack();
    return *stack;
}

TimerList& Timers()
{
    static TimerList* timers = new TimerList();
    return *timers;
}

// Timers removed while a timer pass runs are parked here and freed when the pass is over, so the
// pass never touches a freed record and a new record cannot take a removed one's place in it.
std::vector<CShellTimer*>& RetiredTimers()
{
    static std::vector<CShellTimer*>* retired = new std::vector<CShellTimer*>();
    return *retired;
}

CShell* s_appShell = nullptr;
// Counts passes instead of flagging one, because an OnTimer callback may itself lead to another
// pass.
int s_timerPassDepth = 0;
CShell::SetModalStateHook s_setModalState = nullptr;
CShell::IsInFrontEndHook s_isInFrontEnd = nullptr;

const int kCloseCommand = -1;

void FreeTimer(CShellTimer* timer)
{
    // The cleared shell is what tells a running pass, which may still hold this record in its
    // copy, to skip it.
    timer->m_shell = nullptr;
    if (s_timerPassDepth > 0)
        RetiredTimers().push_back(timer);
    else
        delete timer;
}

void RemoveTimer(CShellTimer* timer)
{
    TimerList& timers = Timers();
    // A timer no longer in the list has already been handed to FreeTimer, so returning here keeps
    // it from being freed twice.
    POSITION pos = timers.Find(timer);
    if (!pos)
        return;
    timers.RemoveAt(pos);
    FreeTimer(timer);
}

bool IsOnCaptureStack(CShell* shell)
{
    return CaptureStack().Find(shell) != nullptr;
}

bool HasTimers(CShell* shell)
{
    TimerList& timers = Timers();
    for (POSITION pos = timers.GetHeadPosition(); pos;)
    {
        if (timers.GetNext(pos)->m_shell == shell)
            return true;
    }
    return false;
}
} // namespace

CShell::CShell() : m_rect{0, 0, 0, 0} {}

CShell::CShell(const RECT& rect) : m_rect(rect) {}

// Unregister is called only when there is something to drop, since RemoveCapture on an empty stack
// can switch the modal state off even if this shell held no capture.
CShell::~CShell()
{
    // A shell deleted without being deactivated must not leave a capture entry or a timer that
    // points at freed memory.
    if (IsOnCaptureStack(this) || HasTimers(this))
        Unregister(this);
    if (s_appShell == this)
        s_appShell = nullptr;
}

void CShell::Activate() {}

int CShell::Deactivate()
{
    // OnDeactivate runs while the parent, captures and timers are still in place, and the result
    // is read last, so an override can still set it here.
    OnDeactivate();
    Unregister(this);
    m_command = kCloseCommand;
    m_parent = nullptr;
    return GetResult();
}

int CShell::GetResult()
{
    return m_result;
}

void CShell::SetResult(int result)
{
    m_result = result;
}

bool CShell::SendCommand(int id)
{
    // The mark covers the whole Tick: if the command opens a modal box, StepTopShellChildren
    // passes over this shell instead of stepping it again. The id skips the queue and replaces the
    // current command.
    CRunningShell running(this);
    m_command = id;
    return Tick();
}

bool CShell::Tick()
{
    // Both places are tested because a close put in with PostCommandFirst sits only in the queue
    // until it is popped.
    return m_command != kCloseCommand && PeekCommand() != kCloseCommand;
}

bool CShell::OnSetCursor(ShellEvent* event)
{
    return false;
}

bool CShell::OnMessage(ShellEvent* event)
{
    return false;
}

bool CShell::OnKey(ShellEvent* event)
{
    return false;
}

bool CShell::OnMouse(ShellEvent* event)
{
    return false;
}

void CShell::SetContext(ShellContext context)
{
    m_context = context;
}

bool CShell::OnTimer(int id)
{
    return false;
}

bool CShell::CanFocus()
{
    return true;
}

void CShell::Move(POINT* position, SIZE* size)
{
    // Callers move a shell without a size to keep its size, or without a position to resize it
    // in place.
    LONG width = m_rect.right - m_rect.left;
    LONG height = m_rect.bottom - m_rect.top;
    if (position)
    {
        m_rect.left = position->x;
        m_rect.top = position->y;
    }
    if (size)
    {
        width = size->cx;
        height = size->cy;
    }
    // The far corner follows from the size read before the move: {10, 10, 110, 60} moved to (20,
    // 30) without a size becomes {20, 30, 120, 80}.
    m_rect.right = m_rect.left + width;
    m_rect.bottom = m_rect.top + height;
}

void CShell::OnParentMoved(POINT* position, SIZE* size) {}

void CShell::OnFocus(bool gained) {}

int CShell::GetCommand()
{
    return m_command;
}

// An empty queue resets the current command to 0, so a popped close lasts only until the next pop;
// Tick has to be asked in between.
int CShell::PopCommand()
{
    if (m_queue.IsEmpty())
    {
        m_command = 0;
    }
    else
    {
        m_command = static_cast<int>(m_queue[0]);
        m_queue.RemoveAt(0);
    }
    return m_command;
}

// Answers the index the id had before any removal, or -1; the current command is not searched.
int CShell::FindCommand(int id, bool remove)
{
    for (int i = 0; i < m_queue.GetSize(); ++i)
    {
        if (static_cast<int>(m_queue[i]) == id)
        {
            if (remove)
                m_queue.RemoveAt(i);
            return i;
        }
    }
    return -1;
}

int CShell::PeekCommand()
{
    return m_queue.IsEmpty() ? 0 : static_cast<int>(m_queue[0]);
}

// Searches from the newest end: in a queue of 5, 7, 5, looking for 5 answers 2, where FindCommand
// answers 0.
int CShell::FindLastCommand(int id, bool remove)
{
    for (int i = m_queue.GetSize() - 1; i >= 0; --i)
    {
        if (static_cast<int>(m_queue[i]) == id)
        {
            if (remove)
                m_queue.RemoveAt(i);
            return i;
        }
    }
    return -1;
}

void CShell::PostCommand(int id)
{
    if (id != kCloseCommand)
    {
        m_queue.Add(static_cast<UINT>(id));
        return;
    }
    // Closing takes effect at once: the shell gives up its capture and timers before it is
    // stepped again, and the alive test fails from now on.
    Unregister(this);
    // The queue entry is needed as well as the current command, because the next PopCommand
    // overwrites the latter. At the front, it is popped ahead of commands already waiting.
    m_queue.InsertAt(0, static_cast<UINT>(kCloseCommand));
    m_command = kCloseCommand;
}

void CShell::PostCommandFirst(int id)
{
    m_queue.InsertAt(0, static_cast<UINT>(id));
}

void CShell::ClearCommands()
{
    m_queue.RemoveAll();
}

RECT* CShell::GetRect()
{
    return &m_rect;
}

void CShell::OnDeactivate() {}

UINT CShell::GetLayer()
{
    // This is the largest UINT, so a shell that keeps the default sorts behind lower layers.
    return static_cast<UINT>(-1);
}

int CShell::GetHelpIdAtPoint(POINT* point, int defaultId)
{
    return defaultId;
}

bool CShell::GetToolTipText(POINT* point, CString& text)
{
    return false;
}

bool CShell::IsShellAtPoint(POINT* point, CShell* wanted)
{
    return HitTest(point) && this == wanted;
}

RECT* CShell::ToLocalRect(RECT* rect)
{
    rect->left -= m_rect.left;
    rect->right -= m_rect.left;
    rect->top -= m_rect.top;
    rect->bottom -= m_rect.top;
    return rect;
}

POINT* CShell::ToLocalPoint(POINT* point)
{
    point->x -= m_rect.left;
    point->y -= m_rect.top;
    return point;
}

RECT* CShell::ToParentRect(RECT* rect)
{
    rect->left += m_rect.left;
    rect->right += m_rect.left;
    rect->top += m_rect.top;
    rect->bottom += m_rect.top;
    return rect;
}

POINT* CShell::ToParentPoint(POINT* point)
{
    point->x += m_rect.left;
    point->y += m_rect.top;
    return point;
}

bool CShell::HitTest(POINT* point)
{
    if (!point)
        return false;
    // The point is in the parent's coordinates, like the rectangle. Right and bottom are outside,
    // so two shells sharing an edge never both claim a point on it.
    return point->x >= m_rect.left && point->x < m_rect.right && point->y >= m_rect.top &&
           point->y < m_rect.bottom;
}

RECT* CShell::GlobalToLocalRect(RECT* rect)
{
    for (CShell* shell = this; shell; shell = shell->m_parent)
        shell->ToLocalRect(rect);
    return rect;
}

POINT* CShell::GlobalToLocalPoint(POINT* point)
{
    // Each step takes off one ancestor's offset, in place. With this shell at (10, 20) in a root
    // at (100, 50), the point (115, 75) becomes (105, 55) and then (5, 5).
    for (CShell* shell = this; shell; shell = shell->m_parent)
        shell->ToLocalPoint(point);
    return point;
}

RECT* CShell::LocalToGlobalRect(RECT* rect)
{
    for (CShell* shell = this; shell; shell = shell->m_parent)
        shell->ToParentRect(rect);
    return rect;
}

POINT* CShell::LocalToGlobalPoint(POINT* point)
{
    for (CShell* shell = this; shell; shell = shell->m_parent)
        shell->ToParentPoint(point);
    return point;
}

CShell* CShell::GetAppShell()
{
    return s_appShell;
}

void CShell::SetAppShell(CShell* shell)
{
    s_appShell = shell;
}

CShell* CShell::GetCaptureShell()
{
    ShellStack& stack = CaptureStack();
    return stack.IsEmpty() ? nullptr : stack.GetHead();
}

// A shell pushed twice has two entries, and RemoveCapture takes out both at once.
void CShell::PushCapture(CShell* shell)
{
    if (s_setModalState)
        s_setModalState(true);
    CaptureStack().AddHead(shell);
}

bool CShell::RemoveCapture(CShell* shell)
{
    ShellStack& stack = CaptureStack();
    bool found = false;
    for (POSITION pos = stack.GetHeadPosition(); pos;)
    {
        // The position is kept because GetNext moves on before the entry can be removed.
        POSITION current = pos;
        if (stack.GetNext(pos) == shell)
        {
            stack.RemoveAt(current);
            found = true;
        }
    }
    // In the front end the top shell keeps its own modal state; elsewhere the last capture
    // leaving ends it.
    bool inFrontEnd = s_isInFrontEnd && s_isInFrontEnd();
    if (!inFrontEnd && stack.IsEmpty() && s_setModalState)
        s_setModalState(false);
    return found;
}

void CShell::Unregister(CShell* shell)
{
    RemoveCapture(shell);
    RemoveTimers(shell);
}

void CShell::AddTimer(CShell* shell, int id, UINT interval)
{
    if (!shell)
        return;
    // Nothing looks for an existing timer, so adding the same id twice makes two. The last firing
    // starts at 0, so a new timer fires on the first pass whose clock value exceeds the interval.
    Timers().AddTail(new CShellTimer(shell, id, interval));
}

void CShell::RemoveTimers(CShell* shell)
{
    TimerList& timers = Timers();
    for (POSITION pos = timers.GetHeadPosition(); pos;)
    {
        POSITION current = pos;
        CShellTimer* timer = timers.GetNext(pos);
        if (timer->m_shell == shell)
        {
            timers.RemoveAt(current);
            FreeTimer(timer);
        }
    }
}

void CShell::ProcessTimers(UINT now)
{
    // Serve the timers as they stood when the pass began: a callback may add timers (they wait
    // for the next pass) or remove any timer, its own included.
    TimerList& timers = Timers();
    std::vector<CShellTimer*> pass;
    pass.reserve(static_cast<size_t>(timers.GetCount()));
    for (POSITION pos = timers.GetHeadPosition(); pos;)
        pass.push_back(timers.GetNext(pos));

    ++s_timerPassDepth;
    for (CShellTimer* timer : pass)
    {
        if (!timer->m_shell)
            continue;
        // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32.
        // The interval must be exceeded: 100 after a firing at 1000 fires at 1101, not at 1100.
        if (static_cast<UINT>(now - timer->m_lastFiring) <= timer->m_interval)
            continue;
        // Set before the callback, so a pass nested inside it does not fire this timer again at
        // once.
        timer->m_lastFiring = now;
        // The shell is tested again because the callback may have removed this very timer; the
        // record is still readable, being only parked.
        if (!timer->m_shell->OnTimer(timer->m_id) && timer->m_shell)
            RemoveTimer(timer);
    }
    // Only the outermost pass frees the parked records, since an outer pass may still have them in
    // its copy.
    if (--s_timerPassDepth == 0)
    {
        std::vector<CShellTimer*>& retired = RetiredTimers();
        for (CShellTimer* timer : retired)
            delete timer;
        retired.clear();
    }
}

int CShell::GetTimerCount()
{
    return Timers().GetCount();
}

bool CShell::IsShellUnderPoint(POINT* point, CShell* shell)
{
    return s_appShell && s_appShell->IsShellAtPoint(point, shell);
}

void CShell::SetTopShellHooks(SetModalStateHook setModalState, IsInFrontEndHook isInFrontEnd)
{
    s_setModalState = setModalState;
    s_isInFrontEnd = isInFrontEnd;
}
