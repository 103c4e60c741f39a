/*
 * Builds columns of text buttons, lays them out upwards from a bottom-left point and shows or
 * hides them on an owner display. In the base bar, AddButton and RemoveButton take the buttons off
 * the display, change the lists and attach the buttons again, which hides the bar unless it is
 * pinned. Bar and buttons point at each other: a button being deleted leaves the lists through
 * ForgetButton, and a bar that lets go of a button clears m_bar first. Buttons also record their
 * distance from the display's bottom edge, to be placed again when its height changes.
 */
#include "Game/Framework/ToolBar.h"

#include "Game/Framework/DisplayableShell.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/Image/Image.h"

#include <algorithm>

namespace
{
// The look of a button's label: a centred single line, white, lit in dark blue.
const int kLabelFormat = TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine;
const COLORREF kLabelColour = 0xFFFFFF;
const COLORREF kLabelLitColour = 0x4E2400;
// The design width the bar's sizes are given for.
const float kDesignScreenWidth = 1024.0f;

LONG RectHeight(const RECT* rect)
{
    return rect ? rect->bottom - rect->top : 0;
}
} // namespace

// ToolBarButton

ToolBarButton::ToolBarButton(CAnimatedDisplayShell* screen, const ButtonInfo* info, ControlCell* groupCell,
                             TextInfo* label, float scale)
    : CHighlightBtnShell(screen, info, groupCell, label, scale, true)
{
    if (TextInfo* text = GetLabel())
    {
        text->SetFormat(kLabelFormat);
        text->SetTextColorOn(kLabelLitColour, COLOUR_NONE);
    }
    // The display deletes the button, never the animation list.
    AutoDelete(false);
    RecordPlace();
}

ToolBarButton::~ToolBarButton()
{
    if (m_bar)
        m_bar->ForgetButton(this);
}

int ToolBarButton::ParentHeight() const
{
    // A button not yet on the display has no parent, so the height comes from the screen it was
    // made for; with neither, it is 0.
    CShell* parent = GetParent();
    if (!parent)
        parent = GetScreen();
    return parent ? RectHeight(parent->GetRect()) : 0;
}

void ToolBarButton::RecordPlace()
{
    m_x = m_rect.left;
    // A top of 565 in a display 600 high is stored as 35; once the height is 768, the same
    // distance puts the top at 733.
    m_bottomDistance = ParentHeight() - m_rect.top;
}

void ToolBarButton::Place(int x, int y)
{
    POINT position{x, y};
    Move(&position, nullptr);
}

void ToolBarButton::Move(POINT* position, SIZE* size)
{
    // The base moves first, since the animation's position and the recorded place are both taken
    // from m_rect afterwards.
    CHighlightBtnShell::Move(position, size);
    // The picture and the label go with the button.
    MoveAnim(m_rect.left, m_rect.top);
    RecordPlace();
}

void ToolBarButton::Activate()
{
    CHighlightBtnShell::Activate();
    // The display may have changed size while the button was off it.
    Place(m_x, ParentHeight() - m_bottomDistance);
}

void ToolBarButton::OnParentMoved(POINT* position, SIZE* size)
{
    CHighlightBtnShell::OnParentMoved(position, size);
    // Without a size there is no new height to work from, so the button is not placed again.
    if (size)
        Place(m_x, size->cy - m_bottomDistance);
}

// GolfToolBar

GolfToolBar::GolfToolBar(CAnimatedDisplayShell* owner, CShell* commandTarget)
    : m_owner(owner), m_target(commandTarget)
{
    if (m_owner)
        m_bottom = RectHeight(m_owner->GetRect());
    if (CDisplay* display = GetDisplay())
    {
        RECT screen;
        display->FullScreenRect(&screen);
        // A screen 1280 wide gives 1.25, so the buttons become 162 by 41, the fractions being cut
        // off. Without a display the scale stays 1.
        m_scale = static_cast<float>(screen.right - screen.left) / kDesignScreenWidth;
    }
    m_width = static_cast<int>(DesignWidth * m_scale);
    m_height = static_cast<int>(DesignHeight * m_scale);
}

GolfToolBar::~GolfToolBar()
{
    if (s_current == this)
        s_current = nullptr;
    for (int c = 0; c < ColumnCount; ++c)
    {
        for (int i = 0; i < m_columns[c].GetSize(); ++i)
        {
            ToolBarButton* button = m_columns[c][i];
            // Cleared before the delete below: otherwise the button's destructor would call
            // ForgetButton and remove entries from the list this loop is walking.
            button->m_bar = nullptr;
            // The cells die with the bar; the buttons on the display live on without them.
            button->SetGroupCell(nullptr);
            // A button that never reached the display has no one else to delete it.
            if (!button->GetParent())
                delete button;
        }
        m_columns[c].RemoveAll();
    }
}

ToolBarButton* GolfToolBar::CreateButton(int id, int column, int normalPicture, int litPicture)
{
    // At a screen width of 640 the scale is 0.625 and 13 becomes 8, which is raised to the
    // smallest size, 10.
    int textSize = std::max<int>(SmallestTextSize, static_cast<int>(DesignTextSize * m_scale));
    RECT rect{0, 0, m_width, m_height};
    TextInfo* label = new TextInfo(id, rect, textSize, TextFormat::SingleLine, kLabelColour);
    label->SetFont(textSize, "Arial", false, true);
    ButtonInfo info(GetBmpInstance(), id, POINT{0, 0}, rect, normalPicture, litPicture, 0, BUTTON_OFF);
    // The buttons of a column are all given that column's cell, which ties them into one group.
    ToolBarButton* button = new ToolBarButton(m_owner, &info, &m_cells[column], label, m_scale);
    button->SetOwner(m_target);
    button->ScaleAnim(m_scale);
    button->m_bar = this;
    return button;
}

void GolfToolBar::InsertButton(ToolBarButton* button, int column, int position)
{
    int count = m_columns[column].GetSize();
    int index = (position < 0 || position > count) ? count : position;
    m_columns[column].InsertAt(index, button);
    // Buttons below the new one keep their place, because their distance from the end of the list
    // is unchanged; the new one and those above it need laying out.
    LayoutColumn(column, index);
}

bool GolfToolBar::AddButton(int id, int column, int position)
{
    if (!IsValidColumn(column) || FindButton(id))
        return false;
    // The checks come first, so a refused call leaves the display as it is.
    DetachButtons();
    InsertButton(CreateButton(id, column, NormalPicture, LitPicture), column, position);
    AttachButtons();
    return true;
}

void GolfToolBar::LayoutColumn(int column, int lastIndex)
{
    if (!IsValidColumn(column))
        return;
    int count = m_columns[column].GetSize();
    // At scale 1 with the left at 0, column 1 starts at 135. The gap itself is not scaled.
    int x = m_left + column * (m_width + ColumnGap);
    // With a bottom of 768, three buttons 33 high get the tops 667, 700 and 733. An index past the
    // end is cut to the last button, and -1 places nothing.
    for (int i = std::min(count - 1, lastIndex); i >= 0; --i)
        m_columns[column][i]->Place(x, m_bottom - BottomMargin - (count - i) * m_height);
}

void GolfToolBar::SetOrigin(int left, int bottom)
{
    m_left = left;
    m_bottom = bottom;
    for (int c = 0; c < ColumnCount; ++c)
        LayoutColumn(c, m_columns[c].GetSize() - 1);
}

void GolfToolBar::DestroyButton(ToolBarButton* button)
{
    // The caller has already taken the button off its list; with m_bar cleared, the destructor
    // does not go back to the bar.
    button->m_bar = nullptr;
    button->HideWidget(0);
    if (CGolfShell* parent = button->GetParent())
        parent->RemoveShell(button);
    else
        delete button;
}

void GolfToolBar::RemoveButton(int column, int id)
{
    if (!IsValidColumn(column))
        return;
    DetachButtons();
    // Clearing starts at this column unless the id is found and other buttons remain in it; then
    // it starts one column further right. Removing the last button of column 0 therefore also
    // resets the bar state.
    int clearFrom = column;
    if (id >= 0)
    {
        CTypedPtrArray<CPtrArray, ToolBarButton*>& list = m_columns[column];
        for (int i = list.GetSize() - 1; i >= 0; --i)
        {
            ToolBarButton* button = list[i];
            if (button->GetId() != id)
                continue;
            list.RemoveAt(i);
            DestroyButton(button);
            // The buttons above close the gap; what opened from this column goes.
            if (list.GetSize() > 0)
            {
                // The buttons now at index i and after were below the removed one and stay put;
                // those above drop by one button height.
                LayoutColumn(column, i - 1);
                clearFrom = column + 1;
            }
            break;
        }
    }
    for (int c = clearFrom; c < ColumnCount; ++c)
    {
        m_shown[c] = false;
        CTypedPtrArray<CPtrArray, ToolBarButton*>& list = m_columns[c];
        while (list.GetSize() > 0)
        {
            ToolBarButton* button = list[list.GetSize() - 1];
            list.RemoveAt(list.GetSize() - 1);
            DestroyButton(button);
        }
        m_cells[c] = nullptr;
        if (c == 0)
            m_state = STATE_NONE;
    }
    AttachButtons();
}

void GolfToolBar::DetachButtons()
{
    if (!m_owner)
        return;
    // The buttons stay in m_columns, so AttachButtons can put the same ones back.
    for (int c = 0; c < ColumnCount; ++c)
        for (int i = 0; i < m_columns[c].GetSize(); ++i)
            m_owner->RemoveControl(m_columns[c][i], false);
}

void GolfToolBar::AttachButtons()
{
    if (m_owner)
    {
        for (int c = 0; c < ColumnCount; ++c)
            for (int i = 0; i < m_columns[c].GetSize(); ++i)
                m_owner->ActivateControl(m_columns[c][i]);
    }
    HideButtons();
}

void GolfToolBar::HideButtons()
{
    // The shown flags are left alone too, so IsShowing keeps its answer for a pinned bar.
    if (s_pinned)
        return;
    for (int c = 0; c < ColumnCount; ++c)
    {
        m_shown[c] = false;
        for (int i = 0; i < m_columns[c].GetSize(); ++i)
        {
            ToolBarButton* button = m_columns[c][i];
            button->Disable();
            button->HideWidget(0);
        }
    }
}

void GolfToolBar::ShowButtons()
{
    for (int c = 0; c < ColumnCount; ++c)
    {
        // A column already marked shown is passed over, and an empty one is left unmarked.
        if (m_shown[c] || m_columns[c].GetSize() == 0)
            continue;
        m_shown[c] = true;
        for (int i = 0; i < m_columns[c].GetSize(); ++i)
        {
            ToolBarButton* button = m_columns[c][i];
            button->ShowWidget(0);
            button->Enable();
        }
    }
}

bool GolfToolBar::IsShowing() const
{
    for (int c = 0; c < ColumnCount; ++c)
        if (m_shown[c])
            return true;
    return false;
}

bool GolfToolBar::IsColumnShown(int column) const
{
    return IsValidColumn(column) && m_shown[column];
}

bool GolfToolBar::ContainsPoint(POINT* point) const
{
    if (!point || !IsShowing())
        return false;
    for (int c = 0; c < ColumnCount; ++c)
        for (int i = 0; i < m_columns[c].GetSize(); ++i)
        {
            ToolBarButton* button = m_columns[c][i];
            if (button->IsShown() && button->HitTest(point))
                return true;
        }
    return false;
}

ToolBarButton* GolfToolBar::FindButton(int id) const
{
    for (int c = 0; c < ColumnCount; ++c)
        for (int i = m_columns[c].GetSize() - 1; i >= 0; --i)
            if (m_columns[c][i]->GetId() == id)
                return m_columns[c][i];
    return nullptr;
}

int GolfToolBar::GetButtonCount(int column) const
{
    return IsValidColumn(column) ? m_columns[column].GetSize() : 0;
}

ToolBarButton* GolfToolBar::GetButton(int column, int index) const
{
    if (!IsValidColumn(column) || index < 0 || index >= m_columns[column].GetSize())
        return nullptr;
    return m_columns[column][index];
}

int GolfToolBar::SetBarState(int state)
{
    if (state != STATE_QUERY)
        m_state = state;
    return m_state;
}

CShell* GolfToolBar::SetCommandTarget(CShell* target)
{
    CShell* previous = m_target;
    m_target = target;
    // Buttons made earlier are redirected here; later ones get the new target in CreateButton.
    for (int c = 0; c < ColumnCount; ++c)
        for (int i = 0; i < m_columns[c].GetSize(); ++i)
            m_columns[c][i]->SetOwner(target);
    return previous;
}

void GolfToolBar::ForgetButton(ToolBarButton* button)
{
    for (int c = 0; c < ColumnCount; ++c)
    {
        // Walked from the end, so that a removal does not shift entries still to be checked.
        for (int i = m_columns[c].GetSize() - 1; i >= 0; --i)
            if (m_columns[c][i] == button)
                m_columns[c].RemoveAt(i);
        // The cell would otherwise keep pointing at a deleted button.
        if (m_cells[c] == button)
            m_cells[c] = nullptr;
    }
}

// ShotSetupButtonBar

ShotSetupButtonBar::ShotSetupButtonBar(CAnimatedDisplayShell* owner, CShell* commandTarget)
    : GolfToolBar(owner, commandTarget)
{
}

bool ShotSetupButtonBar::AddButton(int id, int column, int position)
{
    if (!IsValidColumn(column) || FindButton(id))
        return false;
    // The picture names here mean this class's own values, not the base bar's. The display is not
    // touched, so the button reaches it with the next AttachButtons.
    InsertButton(CreateButton(id, column, NormalPicture, LitPicture), column, position);
    return true;
}
