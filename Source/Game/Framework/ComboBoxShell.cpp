#include "Game/Framework/ComboBoxShell.h"

#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/ScrollBarShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Image/Image.h"

namespace
{
// The open list leaves room for its scroll bar at the right.
ComboBoxInfo* NarrowExpandedRect(ComboBoxInfo* info)
{
    if (info)
    {
        RECT expanded = info->GetExpandedRect();
        expanded.right -= 10;
        info->SetExpandedRect(expanded);
    }
    return info;
}
} // namespace

ComboBoxShell::ComboBoxShell(CAnimatedDisplayShell* screen, ComboBoxInfo* info, int commandId,
                             int dropFirstPicture, int dropSecondPicture, int backdropPicture,
                             ControlCell* groupCell, float scale)
    : CListBoxShell(screen, NarrowExpandedRect(info), commandId, 0, groupCell, scale), m_comboInfo(info)
{
    // A missing layout leaves the list with a plain one of its own; the box then stays an empty
    // list that never opens.
    const RECT rect = GetListInfo()->GetRect();
    POINT corner{rect.left, rect.top};
    HINSTANCE instance = GetBmpInstance();

    ButtonInfo buttonInfo(instance, COMBO_DROP_BUTTON, corner,
                          RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top}, dropFirstPicture,
                          dropSecondPicture, 0, 1);
    m_dropButton = new AnimatedButton(&buttonInfo, nullptr, false, scale);
    m_dropButton->AutoDelete(false);

    m_backdrop = new ShowAnimate(new SurfaceFrame(backdropPicture, corner, scale, instance), 9, 1);
    m_backdrop->AutoDelete(false);

    // The open list's bar stands right at its edge.
    m_scrollBar->SetGap(0);
}

ComboBoxShell::~ComboBoxShell()
{
    RemoveCapture(this);
    delete m_dropButton;
    delete m_backdrop;
}

bool ComboBoxShell::IsExpanded() const
{
    return m_comboInfo && m_comboInfo->Expanded();
}

void ComboBoxShell::SetExpanded(bool open)
{
    if (!m_comboInfo)
        return;
    if (open)
    {
        PlayClickSound();
        if (m_screen)
        {
            m_screen->StartAnimation(m_backdrop, 0);
            m_backdrop->Show();
        }
        else
            m_backdrop->Show();
        // Opening an open box again must not leave a second entry on the capture stack.
        if (!m_comboInfo->Expanded())
        {
            PushCapture(this);
            // The open list is drawn over every other control of its screen (the boxes below it,
            // which it covers, among them): one order up, its own parts in their order (backdrop,
            // rows, bar). The box's picture stays below, covered by the backdrop, so that the open
            // list reads cleanly over it.
            m_closedOrder = GetSortOrder();
            m_closedBackdropOrder = m_backdrop->GetSortOrder();
            m_backdrop->SetSortOrder(m_closedOrder + 1);
            CListBoxShell::SetSortOrder(m_closedOrder + 1);
        }
        if (m_screen)
        {
            m_screen->SortAnimation(m_backdrop);
            m_screen->SortAnimation(this);
        }
    }
    else
    {
        m_backdrop->Hide();
        RemoveCapture(this);
        if (m_comboInfo->Expanded())
        {
            // Back in their order, the box's picture before the chosen row drawn on it (of two
            // parts at one order the one put back last is drawn over the other).
            m_backdrop->SetSortOrder(m_closedBackdropOrder);
            m_dropButton->SetSortOrder(m_closedOrder);
            CListBoxShell::SetSortOrder(m_closedOrder);
        }
    }
    m_comboInfo->Expand(open);
    SyncScrollBar();
    const RECT& rect = m_comboInfo->GetRect();
    POINT position{rect.left, rect.top};
    SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    Move(&position, &size);
}

bool ComboBoxShell::Select(POINT* point, UINT keyFlags)
{
    bool open = IsExpanded();
    bool changed = false;
    if (open && point && HitTest(point))
        changed = CListBoxShell::Select(point, keyFlags);
    SetExpanded(!open);
    return changed;
}

bool ComboBoxShell::SetMouseOver(bool over)
{
    if (!m_disabled)
    {
        int state = over ? 0 : 1;
        if (m_dropButton->GetButtonState() != state)
            m_dropButton->SetButtonState(state);
    }
    return CListBoxShell::SetMouseOver(over);
}

bool ComboBoxShell::Tick()
{
    int command = GetCommand();
    if (!m_disabled && (command == COMBO_TEXT_CLICK || command == COMBO_DROP_BUTTON))
        SetExpanded(true);
    return CListBoxShell::Tick();
}

bool ComboBoxShell::OnKey(ShellEvent* event)
{
    if (event && event->message == WM_KEYDOWN && event->x == VK_ESCAPE && IsExpanded())
    {
        SetExpanded(false);
        return true;
    }
    return CListBoxShell::OnKey(event);
}

void ComboBoxShell::OnFocus(bool gained)
{
    if (!gained && !m_disabled && IsExpanded())
        SetExpanded(false);
    CListBoxShell::OnFocus(gained);
}

void ComboBoxShell::Disable()
{
    // A disabled box takes no input, so it must not stay open holding the capture.
    if (IsExpanded())
        SetExpanded(false);
    if (IsShown())
        AnimatedText::Disable(true);
    CListBoxShell::Disable();
}

void ComboBoxShell::Enable()
{
    if (IsShown())
        AnimatedText::Disable(false);
    CListBoxShell::Enable();
}

void ComboBoxShell::SetSortOrder(int order)
{
    // An open box is raised over the others: the order given is the one it closes to, and the
    // box's picture stays at it, under the backdrop. The rows come last, drawn over the rest.
    int raised = order;
    if (IsExpanded())
    {
        m_closedOrder = order;
        m_closedBackdropOrder = order;
        raised = order + 1;
    }
    m_dropButton->SetSortOrder(order);
    m_backdrop->SetSortOrder(raised);
    CListBoxShell::SetSortOrder(raised);
}

void ComboBoxShell::Show()
{
    OnWidgetShown();
    if (m_screen)
        m_screen->StartAnimation(m_dropButton, 0);
    m_dropButton->Show();
    CListBoxShell::Show();
}

void ComboBoxShell::Hide()
{
    // A hidden box cannot be clicked shut: it closes as it goes.
    if (IsExpanded())
        SetExpanded(false);
    OnWidgetHidden();
    m_dropButton->Hide();
    m_backdrop->Hide();
    CListBoxShell::Hide();
}
