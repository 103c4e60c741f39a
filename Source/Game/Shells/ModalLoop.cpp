#include "Game/Shells/ModalLoop.h"

#include "Game/Shells/GolfShell.h"
#include "Platform/Mfc/WinApp.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<const CShell*>& Marks()
{
    static std::vector<const CShell*>* marks = new std::vector<const CShell*>();
    return *marks;
}

// Enough for every message a burst of input and timers leaves; a handler that posts a message for
// each one it handles ends the burst here instead of never.
const int kMostMessagesPerCall = 256;
} // namespace

CRunningShell::CRunningShell(const CShell* shell) : m_shell(shell)
{
    Marks().push_back(shell);
}

CRunningShell::~CRunningShell()
{
    std::vector<const CShell*>& marks = Marks();
    auto it = std::find(marks.rbegin(), marks.rend(), m_shell);
    if (it != marks.rend())
        marks.erase(std::next(it).base());
}

bool CRunningShell::IsRunning(const CShell* shell)
{
    const std::vector<const CShell*>& marks = Marks();
    return shell && std::find(marks.begin(), marks.end(), shell) != marks.end();
}

int CRunningShell::GetCount()
{
    return static_cast<int>(Marks().size());
}

namespace
{
struct KeptShell
{
    CShell* shell;
    int guards;
    bool closed;
};

std::vector<KeptShell>& KeptShells()
{
    static std::vector<KeptShell>* kept = new std::vector<KeptShell>();
    return *kept;
}

KeptShell* FindKept(const CShell* shell)
{
    for (KeptShell& entry : KeptShells())
        if (entry.shell == shell)
            return &entry;
    return nullptr;
}
} // namespace

CShellKeepAlive::CShellKeepAlive(CShell* shell) : m_shell(shell)
{
    if (!shell)
        return;
    if (KeptShell* entry = FindKept(shell))
        ++entry->guards;
    else
        KeptShells().push_back(KeptShell{shell, 1, false});
}

CShellKeepAlive::~CShellKeepAlive()
{
    if (!m_shell)
        return;
    std::vector<KeptShell>& kept = KeptShells();
    for (auto it = kept.begin(); it != kept.end(); ++it)
    {
        if (it->shell != m_shell)
            continue;
        if (--it->guards > 0)
            return;
        const bool closed = it->closed;
        kept.erase(it);
        // The deletion that was asked for while the shell was guarded happens now.
        if (closed)
            delete m_shell;
        return;
    }
}

bool CShellKeepAlive::WasClosed() const
{
    const KeptShell* entry = m_shell ? FindKept(m_shell) : nullptr;
    return entry && entry->closed;
}

bool CShellKeepAlive::IsKept(const CShell* shell)
{
    return shell && FindKept(shell) != nullptr;
}

bool CShellKeepAlive::DeferDelete(CShell* shell)
{
    KeptShell* entry = shell ? FindKept(shell) : nullptr;
    if (!entry)
        return false;
    entry->closed = true;
    return true;
}

namespace ModalLoop
{
bool IsQuitWaiting()
{
    MSG msg;
    return PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message == WM_QUIT;
}

bool IsCloseWaiting()
{
    MSG msg;
    return PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message == WM_CLOSE && msg.hwnd &&
           msg.hwnd == GetHostMainWindow();
}

bool DispatchOne()
{
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) || msg.message == WM_QUIT)
        return false;
    // The quit message can come between the look above and the take below (a scripted quit or a
    // signal is posted while the queue is looked at): it belongs to the main loop, so a modal loop
    // that takes it puts it back, and the program still ends.
    if (CWinApp* app = AfxGetApp())
    {
        if (app->PumpMessage())
            return true;
        PostQuitMessage(static_cast<int>(app->CurrentMessage().wParam));
        return false;
    }
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
        {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

bool DispatchWaiting()
{
    for (int i = 0; i < kMostMessagesPerCall; ++i)
    {
        if (!DispatchOne())
            break;
    }
    return !IsQuitWaiting();
}

void StepTopShellChildren(CShell* box)
{
    CGolfShell* root = dynamic_cast<CGolfShell*>(CShell::GetAppShell());
    if (!root)
        return;
    // The children as they are now; each is looked up again before its turn, so one that an
    // earlier step removed is never touched.
    std::vector<CShell*> children;
    CLockingShellList& list = root->GetShellList();
    for (POSITION pos = list.GetHeadPosition(); pos;)
        children.push_back(list.GetNext(pos));

    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CShell* child = *it;
        if (!root->HasShell(child))
            continue;
        if (child == box)
        {
            // The box's own step takes its answer; ending it is its loop's business.
            CShellKeepAlive keep(child);
            CRunningShell running(child);
            child->PopCommand();
            child->Tick();
            continue;
        }
        if (CRunningShell::IsRunning(child))
            continue;
        CShellKeepAlive keep(child);
        bool alive;
        {
            CRunningShell running(child);
            child->PopCommand();
            alive = child->Tick();
        }
        // A child that ended is removed as the tree's own step would do it, unless something up
        // the stack has taken it up again in the meantime, or it was closed during its step (it
        // goes with the guard).
        if (!alive && !keep.WasClosed() && root->HasShell(child) && !CRunningShell::IsRunning(child))
            root->EndChild(child);
    }
}
} // namespace ModalLoop
