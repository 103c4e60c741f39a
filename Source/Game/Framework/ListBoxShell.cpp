/*
 * Joins a list of text rows to a scroll bar and to mouse, key and focus input, and adds a variant
 * with a column of on/off pictures beside the rows. The bar's commands reach Tick, which scrolls
 * the list; on other steps the list writes its own position back to the bar. Lists that share a
 * group cell give up their selection when another of them gains the focus. In the variant, flags
 * belong to rows but pictures to places on show, so UpdatePictures has to match them again after a
 * scroll or a toggle.
 */
#include "Game/Framework/ListBoxShell.h"

#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/ScrollBarShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Image/Image.h"

// List box

CListBoxShell::CListBoxShell(CAnimatedDisplayShell* screen, ListBoxInfo* info, int commandId,
                             int trackPicture, ControlCell* groupCell, float scale)
    : CAnimatedControlShell(screen), AnimatedList(info), m_commandId(commandId), m_groupCell(groupCell)
{
    m_layer = ListLayer;
    const RECT rect = GetListInfo()->GetRect();
    m_scrollBar = new CScrollBarShell(screen, this, rect, CScrollBarShell::StyleVerticalRight, trackPicture,
                                      nullptr, 0, scale);
    POINT position{rect.left, rect.top};
    SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    // Needs the bar to exist already, because Move lays it out along with the list.
    Move(&position, &size);
    m_mouseOver = false;
    m_doubleClickId = 0;
    m_clickSound = ListClickSound;
}

CListBoxShell::~CListBoxShell()
{
    // The bar is a child of the screen while it is shown. The screen removes its children from
    // the highest layer down, so the list (above the bar) always goes first and takes its bar
    // with it; detaching goes through the tree itself because the screen may be on its way out.
    if (CGolfShell* parent = m_scrollBar->GetParent())
        parent->DetachShell(m_scrollBar);
    delete m_scrollBar;
    // A group cell that still names this list would send the next list of the group to a
    // deleted one.
    if (m_groupCell && *m_groupCell == this)
        *m_groupCell = nullptr;
}

// The answer points to a member that the next call overwrites. It is read afresh from the list
// info, so it follows later changes of that rectangle.
RECT* CListBoxShell::GetRect()
{
    m_infoRect = GetListInfo()->GetRect();
    return &m_infoRect;
}

// A null position or size keeps the present one. The drawn list, the bar and the control's own
// rectangle are moved together here; moving just one of them would separate the picture from its
// clicks.
void CListBoxShell::Move(POINT* position, SIZE* size)
{
    POINT p = position ? *position : POINT{m_rect.left, m_rect.top};
    SIZE s = size ? *size : SIZE{m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
    MoveAnim(p.x, p.y);
    m_scrollBar->Layout(RECT{p.x, p.y, p.x + s.cx, p.y + s.cy});
    CAnimatedControlShell::Move(&p, &s);
}

void CListBoxShell::SyncScrollBar()
{
    // Hide sets the bar to -1, and a hidden list must not overwrite that with a real position.
    if (IsShown())
        m_scrollBar->SetPosition(BarPosition());
}

bool CListBoxShell::Tick()
{
    switch (GetCommand())
    {
    case SCROLL_LINE_UP:
        ScrollUp();
        break;
    case SCROLL_LINE_DOWN:
        ScrollDown();
        break;
    case SCROLL_THUMB_MOVED:
        // While the thumb is moving the list follows the bar and writes nothing back, which would
        // shift the thumb under the mouse.
        SetScrollPos(m_scrollBar->GetPosition());
        OnScrolled();
        break;
    case SCROLL_THUMB_RELEASED:
        // The bar snaps to where the list really stands.
        SetScrollPos(m_scrollBar->GetPosition());
        OnScrolled();
        SyncScrollBar();
        break;
    default:
        // Any other command, or none, ends up here. The list leads the bar again only when no drag
        // is going on and FlagDrawn is set.
        if (!m_scrollBar->IsDragging() && (GetListInfo()->GetFlags() & ListBoxInfo::FlagDrawn))
        {
            OnQuietStep();
            SyncScrollBar();
        }
        break;
    }
    return CShell::Tick();
}

void CListBoxShell::ScrollUp()
{
    Scroll(-1);
    SyncScrollBar();
}

void CListBoxShell::ScrollDown()
{
    Scroll(1);
    SyncScrollBar();
}

bool CListBoxShell::Select(POINT* point, UINT keyFlags)
{
    // Only the height of the point picks the row. The owner is notified only if the list accepted
    // the selection.
    if (!point || !AnimatedList::Select(point->y, keyFlags))
        return false;
    Notify(m_commandId);
    return true;
}

bool CListBoxShell::SetMouseOver(bool over)
{
    m_mouseOver = over;
    // The state doubles as the answer to a mouse move: the event counts as handled only over the
    // list.
    return m_mouseOver;
}

bool CListBoxShell::OfferToHelpAndBar(ShellEvent* event)
{
    if (CAnimatedControlShell::OnMouse(event))
        return true;
    // The bar works on a copy, so nothing it changes in the event reaches the list's own handling.
    ShellEvent forBar = *event;
    return m_scrollBar->OnMouse(&forBar);
}

bool CListBoxShell::HandleListMouse(ShellEvent* event)
{
    POINT pt = event->GetPoint();
    switch (event->message)
    {
    case WM_MOUSEMOVE:
        return SetMouseOver(HitTest(&pt));
    case WM_LBUTTONDOWN:
        // The press counts as handled even when Select picks no row.
        Select(&pt, event->param);
        return true;
    case WM_LBUTTONDBLCLK:
        // Without a double-click command, the second click selects like a single one.
        if (m_doubleClickId)
            Notify(m_doubleClickId);
        else
            Select(&pt, event->param);
        return true;
    default:
        return false;
    }
}

bool CListBoxShell::OnMouse(ShellEvent* event)
{
    if (m_disabled)
        return false;
    if (OfferToHelpAndBar(event))
        return true;
    return HandleListMouse(event);
}

bool CListBoxShell::OnKey(ShellEvent* event)
{
    if (m_disabled)
        return false;
    // Keys act only on the list under the mouse, as noted by the last mouse move that reached
    // HandleListMouse.
    if (m_mouseOver)
    {
        if (event->message == WM_KEYDOWN && event->x == VK_UP)
        {
            ScrollUp();
            return true;
        }
        if (event->message == WM_KEYDOWN && event->x == VK_DOWN)
        {
            ScrollDown();
            return true;
        }
        if (event->message == WM_CHAR && event->x == 3)
        {
            // Ctrl+C copies the row as it stands, tabs and all; the key goes on to the others.
            CString text;
            // Calls the base version by name, because this class's own GetSelectedText takes the
            // tabs out.
            AnimatedList::GetSelectedText(text, 0);
            SetClipboardText(text);
        }
    }
    return CShell::OnKey(event);
}

void CListBoxShell::OnFocus(bool gained)
{
    if (m_disabled || !gained || !m_groupCell)
        return;
    // The cell may hold another kind of control; the cast then gives null and that control is left
    // as it is. Either way this list takes over the cell.
    if (*m_groupCell && *m_groupCell != this)
        if (CListBoxShell* other = dynamic_cast<CListBoxShell*>(*m_groupCell))
            other->SetSelection(-1, true);
    *m_groupCell = this;
}

CString CListBoxShell::GetSelectedText(CString& text, int which)
{
    // The caller's text is changed as well as returned, and both come without tabs.
    AnimatedList::GetSelectedText(text, which);
    text.Replace("\t", "");
    return text;
}

void CListBoxShell::Disable()
{
    // For a hidden list only m_savedDisabled changes; m_disabled and the bar stay as they are.
    // Enable mirrors this.
    if (IsShown())
    {
        m_scrollBar->Disable();
        m_disabled = true;
    }
    else
        m_savedDisabled = true;
}

void CListBoxShell::Enable()
{
    if (IsShown())
    {
        m_scrollBar->Enable();
        m_disabled = false;
    }
    else
        m_savedDisabled = false;
}

void CListBoxShell::Show()
{
    OnWidgetShown();
    if (m_screen)
        m_screen->StartAnimation(this, 0);
    Animate::Show();
}

void CListBoxShell::Hide()
{
    OnWidgetHidden();
    Animate::Hide();
    // Set directly, because SyncScrollBar does nothing for a hidden list.
    m_scrollBar->SetPosition(-1.0f);
}

int CListBoxShell::Deactivate()
{
    if (m_screen)
        m_screen->StopAnimation(this);
    m_scrollBar->SetPosition(-1.0f);
    return CAnimatedControlShell::Deactivate();
}

void CListBoxShell::SetSortOrder(int order)
{
    Animate::SetSortOrder(order);
    // The bar takes the same order, so list and bar stay together among the other animations.
    m_scrollBar->SetSortOrder(order);
}

// Graphic list box

CGraphicListBoxShell::CGraphicListBoxShell(CAnimatedDisplayShell* screen, ListBoxInfo* info, int commandId,
                                           int flagOnPicture, int flagOffPicture, int columnWidth,
                                           int rowHeight, int side, int trackPicture, ControlCell* groupCell,
                                           float scale)
    : CListBoxShell(screen, info, commandId, trackPicture, groupCell, scale), m_side(side),
      m_flagOnPicture(flagOnPicture), m_flagOffPicture(flagOffPicture), m_toggleCommandId(commandId),
      m_pictureScale(static_cast<int>(scale))
{
    ListBoxInfo* list = GetListInfo();
    // A copy of the full rectangle, taken before the text is moved in; the row count and the
    // picture column below are worked out from it.
    const RECT rect = list->GetRect();
    if (side == PicturesLeft)
    {
        // The text starts after the pictures.
        RECT textRect = rect;
        textRect.left += columnWidth;
        list->SetRect(textRect);
    }
    // Only whole rows count: a height of 100 with rows of 18 gives 5. A row height of 0 gives no
    // picture places at all.
    m_visibleRows = rowHeight > 0 ? (rect.bottom - rect.top) / rowHeight : 0;
    if (m_visibleRows < 0)
        m_visibleRows = 0;
    list->SetLineOffset(rowHeight);
    m_offPictures.assign(static_cast<size_t>(m_visibleRows), nullptr);
    m_onPictures.assign(static_cast<size_t>(m_visibleRows), nullptr);
    // The states run opposite to the flags: -1 nothing shown, 0 the on picture, 1 the off picture.
    m_slotStates.assign(static_cast<size_t>(m_visibleRows), -1);
    // Places for flags start as 1, so a row is on unless its flag is cleared.
    m_flags.assign(FlagCapacityStep, 1);
    m_columnOrigin =
        side == PicturesLeft ? POINT{rect.left, rect.top + 2} : POINT{rect.right - columnWidth, rect.top + 2};
    m_nextPicture = m_columnOrigin;
}

CGraphicListBoxShell::~CGraphicListBoxShell()
{
    DeletePictures();
}

void CGraphicListBoxShell::DeletePictures()
{
    for (int i = 0; i < m_visibleRows; ++i)
    {
        delete m_onPictures[static_cast<size_t>(i)];
        delete m_offPictures[static_cast<size_t>(i)];
        m_onPictures[static_cast<size_t>(i)] = nullptr;
        m_offPictures[static_cast<size_t>(i)] = nullptr;
        // Forgetting the state makes UpdatePictures show the next pictures made for this place.
        m_slotStates[static_cast<size_t>(i)] = -1;
    }
}

void CGraphicListBoxShell::AddRow(const char* text)
{
    if (m_rowsAdded >= static_cast<int>(m_flags.size()))
        m_flags.resize(m_flags.size() + FlagCapacityStep, 1);
    // Pictures are made per place, not per row: with 5 places and 8 rows, only the first 5 calls
    // make a pair, and scrolling reuses them. They are not shown yet; UpdatePictures does that.
    if (m_rowsAdded < m_visibleRows)
    {
        HINSTANCE instance = GetBmpInstance();
        auto make = [&](int picture)
        {
            ShowAnimate* animation = new ShowAnimate(
                new SurfaceFrame(picture, m_nextPicture, static_cast<float>(m_pictureScale), instance), 9, 1);
            // The list keeps these pointers and deletes the pictures itself in DeletePictures.
            animation->AutoDelete(false);
            return animation;
        };
        size_t slot = static_cast<size_t>(m_rowsAdded);
        m_onPictures[slot] = make(m_flagOnPicture);
        m_offPictures[slot] = make(m_flagOffPicture);
        m_nextPicture.y += GetLineOffSet();
    }
    ++m_rowsAdded;
    AnimatedList::AddString(text);
}

void CGraphicListBoxShell::ClearRows(const char* text)
{
    // A text that is not empty leaves the rows untouched; null and empty both clear them.
    if (text && *text)
        return;
    m_rowsAdded = 0;
    DeletePictures();
    // Back to the first place, or the pictures of the next rows would start below the old ones.
    m_nextPicture = m_columnOrigin;
    SetText("");
}

bool CGraphicListBoxShell::SetRowFlag(int row)
{
    if (row < 0 || row >= m_rowsAdded)
        return false;
    // Only the flag changes here; the picture follows at the next UpdatePictures, for example on a
    // quiet step.
    m_flags[static_cast<size_t>(row)] = 1;
    return true;
}

bool CGraphicListBoxShell::ClearRowFlag(int row)
{
    if (row < 0 || row >= m_rowsAdded)
        return false;
    m_flags[static_cast<size_t>(row)] = 0;
    return true;
}

void CGraphicListBoxShell::ToggleRowFlag(int row)
{
    if (row < 0 || row >= m_rowsAdded)
        return;
    m_flags[static_cast<size_t>(row)] = m_flags[static_cast<size_t>(row)] ? 0 : 1;
}

int CGraphicListBoxShell::GetRowFlag(int row) const
{
    if (row < 0 || row >= m_rowsAdded)
        return -1;
    // Any value other than 0 reads as 1, and -1 is kept for rows that do not exist.
    return m_flags[static_cast<size_t>(row)] ? 1 : 0;
}

bool CGraphicListBoxShell::TakeFlagToggled()
{
    // Reading clears the note, so several toggles between two calls are reported as one.
    bool toggled = m_toggled;
    m_toggled = false;
    return toggled;
}

int CGraphicListBoxShell::GetSlotState(int slot) const
{
    if (slot < 0 || slot >= m_visibleRows)
        return -1;
    return m_slotStates[static_cast<size_t>(slot)];
}

ShowAnimate* CGraphicListBoxShell::GetOnPicture(int slot) const
{
    return slot >= 0 && slot < m_visibleRows ? m_onPictures[static_cast<size_t>(slot)] : nullptr;
}

ShowAnimate* CGraphicListBoxShell::GetOffPicture(int slot) const
{
    return slot >= 0 && slot < m_visibleRows ? m_offPictures[static_cast<size_t>(slot)] : nullptr;
}

void CGraphicListBoxShell::ShowSlot(int slot, bool on)
{
    size_t i = static_cast<size_t>(slot);
    ShowAnimate* hide = on ? m_offPictures[i] : m_onPictures[i];
    ShowAnimate* show = on ? m_onPictures[i] : m_offPictures[i];
    // The opposite picture is hidden first, so the two never stay up together in one place.
    if (hide)
        hide->Hide();
    if (show)
    {
        if (m_screen)
            m_screen->StartAnimation(show, 0);
        show->Show();
    }
    m_slotStates[i] = on ? 0 : 1;
}

void CGraphicListBoxShell::HideSlot(int slot)
{
    size_t i = static_cast<size_t>(slot);
    // The state tells which picture of the pair is up, so only that one is hidden. Resetting it to
    // -1 lets UpdatePictures show the place again later.
    if (m_slotStates[i] == 0 && m_onPictures[i])
        m_onPictures[i]->Hide();
    else if (m_slotStates[i] == 1 && m_offPictures[i])
        m_offPictures[i]->Hide();
    m_slotStates[i] = -1;
}

void CGraphicListBoxShell::UpdatePictures()
{
    // A hidden list keeps its pictures hidden; they follow again once it is shown.
    if (!IsShown())
        return;
    int top = GetTopLine();
    int last = GetLastLine();
    // The last line is exclusive. With the top at row 3, row 5 uses place 2.
    for (int row = top; row < last; ++row)
    {
        int slot = row - top;
        // Places are filled from the top, so the first one without a picture ends the work.
        if (slot >= m_visibleRows || !m_onPictures[static_cast<size_t>(slot)])
            break;
        bool on = GetRowFlag(row) == 1;
        int state = m_slotStates[static_cast<size_t>(slot)];
        // Only places whose state differs are touched, which keeps the call cheap enough for every
        // quiet step.
        if (on && state != 0)
            ShowSlot(slot, true);
        else if (!on && state != 1)
            ShowSlot(slot, false);
    }
}

void CGraphicListBoxShell::OnScrolled()
{
    UpdatePictures();
}

void CGraphicListBoxShell::OnQuietStep()
{
    UpdatePictures();
}

void CGraphicListBoxShell::ScrollUp()
{
    CListBoxShell::ScrollUp();
    // The pictures follow at once instead of waiting for the next quiet step.
    UpdatePictures();
}

void CGraphicListBoxShell::ScrollDown()
{
    CListBoxShell::ScrollDown();
    UpdatePictures();
}

bool CGraphicListBoxShell::IsToggleClick(const ShellEvent* event) const
{
    // Only the x position is tested: with a right edge of 400 and a column 30 wide, presses from x
    // 370 on count. Pictures on the left never toggle.
    return event->message == WM_LBUTTONDOWN && m_side == PicturesRight && event->x >= m_columnOrigin.x &&
           m_toggling;
}

bool CGraphicListBoxShell::OnMouse(ShellEvent* event)
{
    if (m_disabled)
        return false;
    if (OfferToHelpAndBar(event))
        return true;
    bool toggleClick = IsToggleClick(event);
    if (toggleClick)
        m_toggled = true;
    // A double click on the picture column is not a double click on the row.
    bool answer = false;
    if (!(event->message == WM_LBUTTONDBLCLK && m_side == PicturesRight && event->x >= m_columnOrigin.x))
        answer = HandleListMouse(event);
    if (!toggleClick)
        return answer;
    // HandleListMouse has to run first, since its selection says which row was clicked. Without a
    // selection the row is out of range and ToggleRowFlag does nothing.
    ToggleRowFlag(GetSelection(0));
    // Redraws before the owner is notified, so flag and picture already agree by then.
    UpdatePictures();
    Notify(m_toggleCommandId);
    return true;
}

void CGraphicListBoxShell::Show()
{
    // The base class goes first, because UpdatePictures returns at once while the list is hidden.
    CListBoxShell::Show();
    UpdatePictures();
}

void CGraphicListBoxShell::Hide()
{
    CListBoxShell::Hide();
    // Only places that were given pictures need hiding: 3 rows in 5 places give 3.
    int slots = m_rowsAdded < m_visibleRows ? m_rowsAdded : m_visibleRows;
    for (int i = 0; i < slots; ++i)
        HideSlot(i);
}
