#pragma once
// A shell that owns children. Children are kept sorted by layer (lower layer first): input goes
// to them from the first to the last, stepping runs from the last to the first. One child may
// hold the focus.

#include "Game/Shells/LockingShellList.h"
#include "Game/Shells/Shell.h"

#include <vector>

class CGolfShell : public CShell
{
public:
    CGolfShell();
    explicit CGolfShell(const RECT& rect);
    explicit CGolfShell(ShellContext context);
    CGolfShell(ShellContext context, const RECT& rect);
    ~CGolfShell() override;

    // Overrides of the shell slots.
    void Activate() override;
    int Deactivate() override;
    bool SendCommand(int id) override;
    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMessage(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    void OnDeactivate() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;
    bool GetToolTipText(POINT* point, CString& text) override;
    bool IsShellAtPoint(POINT* point, CShell* wanted) override;

    // Operations of its own, in slot order.
    virtual void AddShell(CShell* child);
    virtual int RemoveShell(CShell* child);
    virtual void AttachShell(CShell* child);
    virtual void RemoveAllShells();
    virtual bool InsertsAfterEqualLayers();
    virtual POSITION BringToFront(CShell* child, CLockingShellList* list);
    virtual POSITION SetFocusShell(CShell* child);
    virtual bool FocusNext();
    virtual bool FocusPrevious();

    bool TickShell(CShell* child);
    // A child has ended in its own step: it is removed and its result posted into this shell's
    // queue, unless KeepsEndedChild takes it up again.
    void EndChild(CShell* child);
    int DetachShell(CShell* child);
    POSITION InsertByLayer(CShell* child, POSITION start, bool afterEquals);
    void KeepOnlyShell(CShell* kept);
    void NoOp() {}

    int GetShellCount() const { return m_children.GetCount(); }
    CShell* GetShellAt(int index) const;
    CShell* GetFocusShell() const { return m_focus; }
    CLockingShellList& GetShellList() { return m_children; }
    bool HasShell(CShell* child) const { return child && m_children.Contains(child); }

protected:
    // Whether a child that has just ended in its step stays (taken up again by this shell) instead
    // of being removed. The child has not been deactivated yet.
    virtual bool KeepsEndedChild(CShell* child) { return false; }

    CLockingShellList m_children;
    CShell* m_focus = nullptr;

private:
    struct ChildEntry
    {
        CShell* shell;
        unsigned long long serial;
    };
    // The children as they were when a walk began, first to last. Walks that call into children
    // use it, so a child that adds or removes siblings while it is called cannot pull the list from
    // under them; each entry is checked again before its turn. The tree is walked on every step,
    // so the usual number of children is held inside the snapshot itself and a walk allocates
    // nothing; only a longer list spills to the heap.
    class ChildSnapshot
    {
    public:
        explicit ChildSnapshot(const CLockingShellList& children);
        ChildSnapshot(const ChildSnapshot&) = delete;
        ChildSnapshot& operator=(const ChildSnapshot&) = delete;

        size_t Size() const { return m_count; }
        const ChildEntry& operator[](size_t index) const { return m_entries[index]; }

    private:
        static constexpr size_t kHeld = 16;
        ChildEntry m_held[kHeld];
        std::vector<ChildEntry> m_spilled;
        ChildEntry* m_entries = m_held;
        size_t m_count = 0;
    };
    bool IsStillChild(const ChildEntry& entry) const;
    static POSITION InsertByLayerInto(CLockingShellList* list, CShell* child, POSITION start,
                                      bool afterEquals);
};
