#pragma once
// The child list of a CGolfShell: a pointer list of shells whose every change runs under its own
// critical section. Walking the list takes no lock.

#include "Platform/Mfc/Types.h"

class CShell;

class CLockingShellList : public CTypedPtrList<CPtrList, CShell*>
{
public:
    typedef CTypedPtrList<CPtrList, CShell*> Base;

    explicit CLockingShellList(int blockSize = 10) : Base(blockSize) {}

    POSITION AddHead(CShell* shell);
    POSITION AddTail(CShell* shell);
    POSITION InsertBefore(POSITION position, CShell* shell);
    POSITION InsertAfter(POSITION position, CShell* shell);
    void RemoveAt(POSITION position);
    CShell* RemoveHead();
    CShell* RemoveTail();

    // Takes the child at the position out of the list, releases the lock and only then
    // deactivates it, so the child may touch this list while it ends. Answers the child's result.
    int RemoveAndDeactivate(POSITION position);
    // The same, and then deletes the child.
    int RemoveAndDelete(POSITION position);

    bool Contains(CShell* shell) const { return Find(shell) != nullptr; }

    CCriticalSection& GetSection() { return m_section; }

private:
    CCriticalSection m_section;
};
