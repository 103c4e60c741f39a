#include "Game/Shells/GolfShell.h"

#include "Game/Shells/ModalLoop.h"

namespace
{
unsigned long long s_nextAttachSerial = 0;
}

CGolfShell::CGolfShell() {}

CGolfShell::CGolfShell(const RECT& rect) : CShell(rect) {}

CGolfShell::CGolfShell(ShellContext context)
{
    m_context = context;
}

CGolfShell::CGolfShell(ShellContext context, const RECT& rect) : CShell(rect)
{
    m_context = context;
}

CGolfShell::~CGolfShell()
{
    RemoveAllShells();
}

CGolfShell::ChildSnapshot::ChildSnapshot(const CLockingShellList& children)
{
    size_t count = static_cast<size_t>(children.GetCount());
    if (count > kHeld)
    {
        m_spilled.resize(count);
        m_entries = m_spilled.data();
    }
    for (POSITION pos = children.GetHeadPosition(); pos && m_count < count;)
    {
        CShell* child = children.GetNext(pos);
        m_entries[m_count++] = ChildEntry{child, child->m_attachSerial};
    }
}

bool CGolfShell::IsStillChild(const ChildEntry& entry) const
{
    // Only a shell found in the list is looked at, so a removed child is never touched.
    return HasShell(entry.shell) && entry.shell->m_attachSerial == entry.serial;
}

CShell* CGolfShell::GetShellAt(int index) const
{
    POSITION pos = m_children.FindIndex(index);
    return pos ? m_children.GetAt(pos) : nullptr;
}

void CGolfShell::Activate()
{
    CShell::Activate();
    ChildSnapshot children(m_children);
    for (size_t i = children.Size(); i-- > 0;)
    {
        const ChildEntry& entry = children[i];
        if (IsStillChild(entry))
            entry.shell->Activate();
    }
    m_focus = nullptr;
    if (m_parent)
        m_parent->BringToFront(this, &m_parent->m_children);
}

int CGolfShell::Deactivate()
{
    RemoveAllShells();
    return CShell::Deactivate();
}

bool CGolfShell::SendCommand(int id)
{
    return CShell::SendCommand(id);
}

bool CGolfShell::Tick()
{
    // Highest layer first. A child that ends during its own step is removed by TickShell; one
    // that removes or adds siblings only changes who is stepped next: every child still attached
    // when its turn comes is stepped once, and children attached during the walk wait for the
    // next step.
    ChildSnapshot children(m_children);
    for (size_t i = children.Size(); i-- > 0;)
    {
        const ChildEntry& entry = children[i];
        if (IsStillChild(entry))
            TickShell(entry.shell);
    }
    return CShell::Tick();
}

bool CGolfShell::TickShell(CShell* child)
{
    // A shell whose step is still running further up the stack (a modal box was opened from inside
    // it) is neither stepped again nor removed until that step has returned.
    if (CRunningShell::IsRunning(child))
        return true;
    // A child closed during its own step (by a modal box's loop, or a delivery it caused) is
    // deleted when its step has returned, and not ended a second time.
    CShellKeepAlive keep(child);
    bool alive;
    {
        CRunningShell running(child);
        child->PopCommand();
        alive = child->Tick();
    }
    if (keep.WasClosed())
        return false;
    if (!alive)
        EndChild(child);
    return alive;
}

void CGolfShell::EndChild(CShell* child)
{
    if (!KeepsEndedChild(child))
        PostCommand(RemoveShell(child));
}

bool CGolfShell::OnSetCursor(ShellEvent* event)
{
    ShellEvent local = *event;
    POINT point = local.GetPoint();
    ToLocalPoint(&point);
    local.SetPoint(point);
    ChildSnapshot children(m_children);
    for (size_t i = 0; i < children.Size(); ++i)
    {
        const ChildEntry& entry = children[i];
        CShell* child = entry.shell;
        if (!IsStillChild(entry) || !child->HitTest(&point))
            continue;
        ShellEvent offered = local;
        if (child->OnSetCursor(&offered))
            return true;
    }
    return false;
}

bool CGolfShell::OnMessage(ShellEvent* event)
{
    ChildSnapshot children(m_children);
    for (size_t i = 0; i < children.Size(); ++i)
    {
        const ChildEntry& entry = children[i];
        if (!IsStillChild(entry))
            continue;
        // A message may open a box whose loop closes the shell that handles it: the shell stays
        // until its handler has returned.
        CShellKeepAlive keep(entry.shell);
        if (entry.shell->OnMessage(event))
            return true;
    }
    return false;
}

bool CGolfShell::OnKey(ShellEvent* event)
{
    ChildSnapshot children(m_children);
    for (size_t i = 0; i < children.Size(); ++i)
    {
        const ChildEntry& entry = children[i];
        if (!IsStillChild(entry))
            continue;
        // A key may open a box whose loop closes the shell that handles it.
        CShellKeepAlive keep(entry.shell);
        if (entry.shell->OnKey(event))
            return true;
    }
    return false;
}

bool CGolfShell::OnMouse(ShellEvent* event)
{
    ShellEvent local = *event;
    POINT point = local.GetPoint();
    ToLocalPoint(&point);
    local.SetPoint(point);
    bool isMove = local.message == WM_MOUSEMOVE;
    bool isPress = local.message == WM_LBUTTONDOWN || local.message == WM_LBUTTONDBLCLK;
    ChildSnapshot children(m_children);
    for (size_t i = 0; i < children.Size(); ++i)
    {
        const ChildEntry& entry = children[i];
        CShell* child = entry.shell;
        if (!IsStillChild(entry))
            continue;
        if (!isMove && !child->HitTest(&point))
            continue;
        // A press focuses the child it lands on, even when the child then declines it.
        if (isPress)
            SetFocusShell(child);
        ShellEvent offered = local;
        // A click may open a box whose loop closes the shell that handles it.
        CShellKeepAlive keep(child);
        if (child->OnMouse(&offered))
            return true;
    }
    return CShell::OnMouse(event);
}

void CGolfShell::Move(POINT* position, SIZE* size)
{
    CShell::Move(position, size);
    // Children always learn the whole new placement, also when only one half of it changed.
    POINT newPosition{m_rect.left, m_rect.top};
    SIZE newSize{m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
    POINT* childPosition = position ? position : &newPosition;
    SIZE* childSize = size ? size : &newSize;
    ChildSnapshot children(m_children);
    for (size_t i = children.Size(); i-- > 0;)
    {
        const ChildEntry& entry = children[i];
        if (IsStillChild(entry))
            entry.shell->OnParentMoved(childPosition, childSize);
    }
}

void CGolfShell::OnDeactivate()
{
    ChildSnapshot children(m_children);
    for (size_t i = children.Size(); i-- > 0;)
    {
        const ChildEntry& entry = children[i];
        if (IsStillChild(entry))
            entry.shell->OnDeactivate();
    }
}

int CGolfShell::GetHelpIdAtPoint(POINT* point, int defaultId)
{
    POINT local = *point;
    ToLocalPoint(&local);
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CShell* child = m_children.GetNext(pos);
        if (child->HitTest(&local))
            return child->GetHelpIdAtPoint(&local, defaultId);
    }
    return defaultId;
}

bool CGolfShell::GetToolTipText(POINT* point, CString& text)
{
    POINT local = *point;
    ToLocalPoint(&local);
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CShell* child = m_children.GetNext(pos);
        if (child->HitTest(&local))
            return child->GetToolTipText(&local, text);
    }
    return false;
}

bool CGolfShell::IsShellAtPoint(POINT* point, CShell* wanted)
{
    if (HitTest(point) && this == wanted)
        return true;
    POINT local = *point;
    ToLocalPoint(&local);
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CShell* child = m_children.GetNext(pos);
        if (child->HitTest(&local))
            return child->IsShellAtPoint(&local, wanted);
    }
    return false;
}

void CGolfShell::AddShell(CShell* child)
{
    if (!child)
        return;
    AttachShell(child);
    child->Activate();
}

int CGolfShell::RemoveShell(CShell* child)
{
    int result = DetachShell(child);
    // A shell whose code is still waiting in a call (a modal box) goes when that call returns.
    if (!CShellKeepAlive::DeferDelete(child))
        delete child;
    return result;
}

void CGolfShell::AttachShell(CShell* child)
{
    if (!child)
        return;
    // Attaching a child twice would leave two entries and delete it twice later.
    if (!HasShell(child))
    {
        child->m_attachSerial = ++s_nextAttachSerial;
        InsertByLayer(child, m_children.GetHeadPosition(), InsertsAfterEqualLayers());
    }
    child->m_parent = this;
    child->SetContext(m_context);
}

int CGolfShell::DetachShell(CShell* child)
{
    if (!child)
        return 0;
    if (child == m_focus)
        m_focus = nullptr;
    for (POSITION pos = m_children.GetTailPosition(); pos;)
    {
        POSITION node = pos;
        if (m_children.GetPrev(pos) == child)
            return m_children.RemoveAndDeactivate(node);
    }
    return 0;
}

void CGolfShell::RemoveAllShells()
{
    m_focus = nullptr;
    while (!m_children.IsEmpty())
        m_children.RemoveAndDelete(m_children.GetTailPosition());
}

void CGolfShell::KeepOnlyShell(CShell* kept)
{
    POSITION keptPos = kept ? m_children.Find(kept) : nullptr;
    if (keptPos)
        m_children.RemoveAt(keptPos);
    if (m_focus != kept || !keptPos)
        m_focus = nullptr;
    while (!m_children.IsEmpty())
        m_children.RemoveAndDelete(m_children.GetTailPosition());
    if (keptPos)
        m_children.AddTail(kept);
}

bool CGolfShell::InsertsAfterEqualLayers()
{
    return false;
}

POSITION CGolfShell::InsertByLayer(CShell* child, POSITION start, bool afterEquals)
{
    return InsertByLayerInto(&m_children, child, start, afterEquals);
}

POSITION CGolfShell::InsertByLayerInto(CLockingShellList* list, CShell* child, POSITION start,
                                       bool afterEquals)
{
    UINT key = child->GetLayer();
    for (POSITION pos = start; pos;)
    {
        POSITION node = pos;
        UINT layer = list->GetNext(pos)->GetLayer();
        if (afterEquals ? layer > key : layer >= key)
            return list->InsertBefore(node, child);
    }
    return list->AddTail(child);
}

POSITION CGolfShell::BringToFront(CShell* child, CLockingShellList* list)
{
    if (!child || !list || list->IsEmpty())
        return nullptr;
    UINT key = child->GetLayer();
    POSITION front = list->GetHeadPosition();
    for (POSITION pos = front; pos;)
    {
        POSITION node = pos;
        CShell* shell = list->GetNext(pos);
        if (shell->GetLayer() < key)
        {
            front = pos;
            continue;
        }
        if (shell != child)
            continue;
        if (node == front)
            return node;

        POSITION follower = pos;
        list->RemoveAt(node);
        POSITION placed = list->InsertBefore(front, child);

        if (InsertsAfterEqualLayers())
        {
            // Everything that stood behind the child is put back behind the front of the band,
            // which turns the band into a rotation that keeps the creation order as a cycle.
            std::vector<CShell*> behind;
            while (follower)
            {
                POSITION taken = follower;
                behind.push_back(list->GetNext(follower));
                list->RemoveAt(taken);
            }
            POSITION start = front;
            for (CShell* moved : behind)
            {
                start = InsertByLayerInto(list, moved, start, false);
                list->GetNext(start);
            }
        }
        return placed;
    }
    return nullptr;
}

POSITION CGolfShell::SetFocusShell(CShell* child)
{
    if (child && !child->CanFocus())
        return nullptr;
    if (child == m_focus)
        return nullptr;
    if (!child)
    {
        if (m_focus)
            m_focus->OnFocus(false);
        m_focus = nullptr;
        return nullptr;
    }
    POSITION pos = BringToFront(child, &m_children);
    if (pos)
    {
        if (m_focus)
            m_focus->OnFocus(false);
        m_focus = child;
        child->OnFocus(true);
    }
    return pos;
}

bool CGolfShell::FocusNext()
{
    if (m_children.GetCount() < 2)
        return false;
    return SetFocusShell(GetShellAt(1)) != nullptr;
}

bool CGolfShell::FocusPrevious()
{
    if (m_children.GetCount() < 2)
        return false;
    return SetFocusShell(m_children.GetTail()) != nullptr;
}
