/*
 * Puts each change to a shell list under the list's own critical section. The plain changes only
 * lock and forward to the base list. The two that also end a shell unlink it first and call into
 * it with the lock released, so a shell's closing code does not run while this call holds the
 * section.
 */
#include "Game/Shells/LockingShellList.h"

#include "Game/Shells/ModalLoop.h"

#include "Game/Shells/Shell.h"

POSITION CLockingShellList::AddHead(CShell* shell)
{
    CSingleLock lock(&m_section, true);
    return Base::AddHead(shell);
}

POSITION CLockingShellList::AddTail(CShell* shell)
{
    CSingleLock lock(&m_section, true);
    return Base::AddTail(shell);
}

POSITION CLockingShellList::InsertBefore(POSITION position, CShell* shell)
{
    CSingleLock lock(&m_section, true);
    return Base::InsertBefore(position, shell);
}

POSITION CLockingShellList::InsertAfter(POSITION position, CShell* shell)
{
    CSingleLock lock(&m_section, true);
    return Base::InsertAfter(position, shell);
}

void CLockingShellList::RemoveAt(POSITION position)
{
    CSingleLock lock(&m_section, true);
    Base::RemoveAt(position);
}

CShell* CLockingShellList::RemoveHead()
{
    CSingleLock lock(&m_section, true);
    return Base::RemoveHead();
}

CShell* CLockingShellList::RemoveTail()
{
    CSingleLock lock(&m_section, true);
    return Base::RemoveTail();
}

int CLockingShellList::RemoveAndDeactivate(POSITION position)
{
    CSingleLock lock(&m_section, true);
    CShell* shell = GetAt(position);
    // RemoveAt takes the same section a second time, which a critical section allows its owning
    // thread; the outer lock still holds it until Unlock.
    RemoveAt(position);
    lock.Unlock();
    return shell ? shell->Deactivate() : 0;
}

int CLockingShellList::RemoveAndDelete(POSITION position)
{
    CSingleLock lock(&m_section, true);
    CShell* shell = GetAt(position);
    RemoveAt(position);
    lock.Unlock();
    if (!shell)
        return 0;
    // Deactivate comes before the delete because its result must be read while the shell exists.
    int result = shell->Deactivate();
    // A shell whose code is still waiting in a call (a modal box) goes when that call returns.
    if (!CShellKeepAlive::DeferDelete(shell))
        delete shell;
    return result;
}
