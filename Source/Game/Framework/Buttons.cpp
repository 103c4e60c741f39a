/*
 * Implements buttons that are a control shell and an animated picture at once, and keeps the
 * position and state of the two sides in step. CButtonShell holds the common rules: OnMouse turns
 * presses into state changes and notifications, while SetButtonState adapts the state to the
 * disabled flag, updates the group and takes the focus. Buttons of a group share a ControlCell
 * naming the one that is on, so switching one on switches the previous one off. The derived
 * classes vary when a button lights up and when it reports a click, place an icon beside a label,
 * or slide the button into position.
 */
#include "Game/Framework/Buttons.h"

#include "Game/Framework/DisplayableShell.h"
#include "Platform/Image/Image.h"

#include <algorithm>

namespace
{
// The text-drawing format of a check box's label: a vertically centred single line.
const int kCheckLabelFormat = TextFormat::VCenter | TextFormat::SingleLine;

ButtonInfo IconButtonInfo(int id, const RECT& rect, int firstPicture, int secondPicture, int state)
{
    // The position goes into the point and the rectangle is made relative to it. For example, a
    // rect of 10, 20, 110, 50 gives the point 10, 20 and the rectangle 0, 0, 100, 30.
    return ButtonInfo(GetBmpInstance(), id, POINT{rect.left, rect.top},
                      RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top}, firstPicture, secondPicture,
                      0, state);
}

// Lets a temporary layout be handed to a base constructor, which copies it.
const ButtonInfo* Pass(const ButtonInfo& info)
{
    // The pointer is good only until the end of the full expression that created the temporary, so
    // it must not be stored.
    return &info;
}

// The picture at the left, centred vertically, and the label after it; the whole rectangle takes
// the click.
void PlaceIconAndLabel(CButtonShell* button, TextInfo* label, int iconWidth, int iconTop)
{
    const RECT* rect = button->GetRect();
    int x = rect->left;
    int y = rect->top;
    button->MoveAnim(x, y);
    // The label starts 2 pixels after the icon: with x at 10 and an icon 16 wide, it starts at 28.
    if (label)
        label->MoveTo(x + iconWidth + 2, y);
    // An icon taller than the button has a negative iconTop. A height of 10 and an icon of 16 give
    // -3, which is raised to 0 so that the picture does not start above the button.
    int pictureTop = y + std::max(iconTop, 0);
    // Follows MoveAnim so that the centred position is the last one set, and covers each frame so
    // that the picture does not jump when the frame changes.
    for (int i = 0; i < button->GetFrameCount(); ++i)
        button->GetFrame(i)->Move(x, pictureTop);
    button->TouchAnim();
}
} // namespace

// CButtonShell

CButtonShell::CButtonShell(CAnimatedDisplayShell* screen, const ButtonInfo* info, ControlCell* groupCell,
                           TextInfo* label, bool flag, float scale)
    : CAnimatedControlShell(screen), AnimatedButton(info, label, flag, scale)
{
    const ButtonInfo& layout = GetInfo();
    POINT position = layout.GetPoint();
    SIZE size{layout.GetWidth(), layout.GetHeight()};
    CShell::Move(&position, &size);
    m_groupCell = groupCell;
    // A button that starts on enters itself in the cell directly. SetButtonState is not used, so
    // nothing else is switched off and the focus does not move; at most one button of a group
    // should start on.
    if (m_groupCell && layout.GetInitialState() == BUTTON_ON)
        *m_groupCell = this;
    if (TextInfo* text = GetLabel())
    {
        // The layout's rectangle is relative to its point, while the label needs the parent's
        // coordinates. The point 10, 20 and the rectangle 0, 0, 100, 30 become 10, 20, 110, 50.
        RECT labelRect = layout.GetRect();
        labelRect.left += position.x;
        labelRect.right += position.x;
        labelRect.top += position.y;
        labelRect.bottom += position.y;
        text->SetRect(labelRect);
    }
    m_clickSound = DefaultClickSound;
}

CButtonShell::~CButtonShell()
{
    // The cell outlives the button: it must not go on naming it.
    if (m_groupCell && *m_groupCell == this)
        *m_groupCell = nullptr;
}

void CButtonShell::Show()
{
    OnWidgetShown();
    if (m_screen)
        m_screen->StartAnimation(this, 0);
    Animate::Show();
}

void CButtonShell::Hide()
{
    OnWidgetHidden();
    Animate::Hide();
}

// Callers may pass a plain or a disabled state; it is first converted to the variant that fits
// m_disabled. On a disabled button BUTTON_ON becomes BUTTON_ON_DISABLED, so the method returns
// before it touches the group or the focus.
void CButtonShell::SetButtonState(int state)
{
    if (m_disabled)
    {
        if (state == BUTTON_OFF)
            state = BUTTON_OFF_DISABLED;
        else if (state == BUTTON_ON)
            state = BUTTON_ON_DISABLED;
    }
    else
    {
        if (state == BUTTON_OFF_DISABLED)
            state = BUTTON_OFF;
        else if (state == BUTTON_ON_DISABLED)
            state = BUTTON_ON;
    }
    AnimatedButton::SetButtonState(state);
    if (state != BUTTON_ON)
        return;
    if (m_groupCell)
    {
        // The previous button is switched off before the cell is overwritten. That nested call
        // ends early, because an off state never reaches the group code.
        CShell* previous = *m_groupCell;
        if (previous && previous != this)
        {
            // The cell holds plain shells. One that is not a button is simply replaced in the
            // cell.
            if (CButtonShell* other = dynamic_cast<CButtonShell*>(previous))
                other->SetButtonState(BUTTON_OFF);
        }
        *m_groupCell = this;
    }
    if (m_screen)
        m_screen->SetFocusShell(this);
}

void CButtonShell::SetDisabledLook(bool disabled)
{
    // While the button is hidden the wish is only remembered in m_savedDisabled; m_disabled and
    // the label stay as they are.
    if (!IsShown())
    {
        m_savedDisabled = disabled;
        return;
    }
    m_disabled = disabled;
    if (TextInfo* label = GetLabel())
        label->Disable(disabled);
    TouchAnim();
}

void CButtonShell::DisableButton(int state)
{
    // The flag has to change before the state, because SetButtonState reads it to choose between
    // the plain and the disabled variant.
    SetDisabledLook(true);
    SetButtonState(state);
}

void CButtonShell::EnableButton(int state)
{
    SetDisabledLook(false);
    SetButtonState(state);
}

void CButtonShell::Disable()
{
    DisableButton(GetButtonState());
}

void CButtonShell::Enable()
{
    // The current state may still be a disabled one. On a shown button EnableButton clears the
    // flag first, so BUTTON_ON_DISABLED turns back into BUTTON_ON, and the button takes its group
    // cell and the focus again.
    EnableButton(GetButtonState());
}

void CButtonShell::Click()
{
    Notify(GetId());
}

void CButtonShell::SetGroupCell(ControlCell* cell)
{
    m_groupCell = cell;
    ApplyGroupCell();
}

void CButtonShell::ApplyGroupCell()
{
    // Only writes the cell. Unlike SetButtonState, it does not switch off a button that was named
    // there before.
    if (m_groupCell && GetButtonState() == BUTTON_ON)
        *m_groupCell = this;
}

void CButtonShell::SetLabelText(const char* text)
{
    if (TextInfo* label = GetLabel())
        label->SetText(text);
    Touch(true);
}

bool CButtonShell::OnMouse(ShellEvent* event)
{
    if (m_disabled)
        return false;
    // An id of 0 means there is no separate double-click action, and the event then counts as
    // another press below. Windows sends an ordinary button-down first, so that press has already
    // been handled when this one arrives.
    if (event->message == WM_LBUTTONDBLCLK && m_doubleClickId != 0)
    {
        Notify(m_doubleClickId);
        return true;
    }
    if (event->message == WM_LBUTTONDOWN || event->message == WM_LBUTTONDBLCLK)
    {
        int state = GetButtonState();
        // Only a toggle outside a group can be switched off by clicking it. In a group, a press on
        // the button that is on leaves it on, so the group keeps its choice.
        bool freeToggle = m_toggle && !m_groupCell;
        if (state == BUTTON_OFF || freeToggle)
        {
            // A free toggle goes from off to on to off with successive presses and reports each of
            // them. The state changes before Click, so the receiver of the notification finds the
            // new one.
            SetButtonState((m_toggle && state == BUTTON_ON) ? BUTTON_OFF : BUTTON_ON);
            Click();
        }
        else if (!m_ignoreClicks)
        {
            Click();
        }
        return true;
    }
    return CAnimatedControlShell::OnMouse(event);
}

// CRadioButtonShell

CRadioButtonShell::CRadioButtonShell(CAnimatedDisplayShell* screen, const ButtonInfo* info,
                                     ControlCell* groupCell, TextInfo* label, float scale)
    : CButtonShell(screen, info, groupCell, label, true, scale)
{
    // A press on the button that is already on is consumed but not reported again.
    m_ignoreClicks = true;
}

// CheckBoxShell

CheckBoxShell::CheckBoxShell(CAnimatedDisplayShell* screen, int id, const RECT& rect, int state,
                             ControlCell* groupCell, TextInfo* label, int firstPicture, int secondPicture,
                             float scale)
    : CRadioButtonShell(screen, Pass(IconButtonInfo(id, rect, firstPicture, secondPicture, state)), groupCell,
                        label, scale),
      m_labelInfo(label), m_iconWidth(IconSize), m_iconTop((rect.bottom - rect.top - IconSize) / 2)
{
    // Without a group cell the box now switches on and off by itself; with one it behaves like a
    // radio button.
    m_toggle = true;
    if (m_labelInfo)
        m_labelInfo->SetFormat(kCheckLabelFormat);
    PlaceIconAndLabel(this, m_labelInfo, m_iconWidth, m_iconTop);
}

void CheckBoxShell::Move(POINT* position, SIZE* size)
{
    // The base call comes first because PlaceIconAndLabel reads the button's rectangle, which must
    // already hold the new position.
    CAnimatedControlShell::Move(position, size);
    PlaceIconAndLabel(this, m_labelInfo, m_iconWidth, m_iconTop);
}

// LeftIconBtnShell

LeftIconBtnShell::LeftIconBtnShell(CAnimatedDisplayShell* screen, int id, const RECT& rect, int picture,
                                   int iconWidth, int iconHeight, int state, TextInfo* label,
                                   ControlCell* groupCell, float scale)
    : CRadioButtonShell(screen, Pass(IconButtonInfo(id, rect, picture, picture, state)), groupCell, label,
                        scale),
      m_labelInfo(label), m_iconWidth(iconWidth), m_iconTop((rect.bottom - rect.top - iconHeight) / 2)
{
    m_toggle = true;
    if (m_labelInfo)
        m_labelInfo->SetFormat(kCheckLabelFormat);
    // The base constructor gave the label the whole rectangle; this moves it beside the icon. With
    // a height of 30 and an icon height of 20, the picture sits 5 pixels down.
    PlaceIconAndLabel(this, m_labelInfo, m_iconWidth, m_iconTop);
}

void LeftIconBtnShell::Move(POINT* position, SIZE* size)
{
    CAnimatedControlShell::Move(position, size);
    PlaceIconAndLabel(this, m_labelInfo, m_iconWidth, m_iconTop);
}

// CHighlightBtnShell

CHighlightBtnShell::CHighlightBtnShell(CAnimatedDisplayShell* screen, const ButtonInfo* info,
                                       ControlCell* groupCell, TextInfo* label, float scale, bool lightLabel)
    : CButtonShell(screen, info, groupCell, label, lightLabel, scale)
{
    m_ignoreClicks = true;
}

bool CHighlightBtnShell::OnMouse(ShellEvent* event)
{
    if (m_disabled)
        return false;
    switch (event->message)
    {
    case WM_MOUSEMOVE:
    {
        POINT point = event->GetPoint();
        bool over = HitTest(&point);
        // Lighting up goes through OnFocus, so the pointer and a focus change share one sound and
        // one state change. When the pointer leaves, only a button without a group goes dark; in a
        // group it stays lit until another one takes over.
        if (over && GetButtonState() != BUTTON_ON)
            OnFocus(true);
        else if (!over && !m_groupCell)
            SetButtonState(BUTTON_OFF);
        return CAnimatedControlShell::OnMouse(event);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A press reports at once and leaves the state alone. The second press of a double-click
        // reports too.
        Click();
        return true;
    default:
        return CAnimatedControlShell::OnMouse(event);
    }
}

void CHighlightBtnShell::OnFocus(bool gained)
{
    // Losing the focus does not switch the button off. The state test also stops repeats:
    // SetButtonState takes the focus once the button is on, so a focus call arriving then does
    // nothing.
    if (!gained || m_disabled || GetButtonState() != BUTTON_OFF)
        return;
    PlaySound(HighlightSound);
    SetButtonState(BUTTON_ON);
}

// CSlideHighlightBtnShell

CSlideHighlightBtnShell::CSlideHighlightBtnShell(CAnimatedDisplayShell* screen, const POINT& target,
                                                 const ButtonInfo* info, int slideTime,
                                                 ControlCell* groupCell, float scale)
    : CHighlightBtnShell(screen, info, groupCell, nullptr, scale), m_home(GetInfo().GetPoint()),
      m_target(target), m_restartValue(GetInfo().GetThirdPicture())
{
    // One run of the animation is the slide.
    ChangeInterval(static_cast<DWORD>(std::max(slideTime, 0)));
    Restart(1);
}

bool CSlideHighlightBtnShell::NextFrame(float progress)
{
    // During the slide, progress measures the distance covered; afterwards the base class uses it
    // for its own frames.
    if (!m_sliding)
        return AnimatedButton::NextFrame(progress);
    // The last step may overshoot. Limiting progress to 1 makes the button land exactly on the
    // target.
    if (progress >= 1.0f)
    {
        m_sliding = false;
        Restart(m_restartValue);
        progress = 1.0f;
    }
    // From a home x of 100 to a target x of 300, a progress of 0.25 gives 150. Fractions of a
    // pixel are cut off.
    int x = m_home.x + static_cast<int>(progress * static_cast<float>(m_target.x - m_home.x));
    int y = m_home.y + static_cast<int>(progress * static_cast<float>(m_target.y - m_home.y));
    POINT position{x, y};
    // The shell's position and the picture's are stored separately, so both have to move for the
    // click area to follow the picture.
    CShell::Move(&position, nullptr);
    MoveAnim(x, y);
    return true;
}

// CPushButtonShell

CPushButtonShell::CPushButtonShell(CAnimatedDisplayShell* screen, const ButtonInfo* info,
                                   ControlCell* groupCell, TextInfo* label, bool flag, float scale)
    : CButtonShell(screen, info, groupCell, label, flag, scale)
{
}

bool CPushButtonShell::OnMouse(ShellEvent* event)
{
    if (m_disabled)
        return false;
    switch (event->message)
    {
    case WM_MOUSEMOVE:
    {
        POINT point = event->GetPoint();
        bool over = HitTest(&point);
        TextInfo* label = GetLabel();
        // The label lights up while the pointer is over the button. Acting only on a change avoids
        // a redraw for each mouse move.
        if (label && label->IsOn() != over)
        {
            label->TurnOn(over);
            TouchAnim();
        }
        // Dragging off a pressed button cancels the press: the state is already off when the mouse
        // button comes up, so no click is reported.
        if (!over && GetButtonState() == BUTTON_ON)
            SetButtonState(BUTTON_OFF);
        return CAnimatedControlShell::OnMouse(event);
    }
    case WM_LBUTTONDOWN:
        if (GetButtonState() != BUTTON_ON)
            SetButtonState(BUTTON_ON);
        return true;
    case WM_LBUTTONUP:
        // Reports only if the press is still in force, and releases the button before the
        // notification goes out.
        if (GetButtonState() != BUTTON_OFF)
        {
            SetButtonState(BUTTON_OFF);
            Click();
        }
        return true;
    default:
        return CAnimatedControlShell::OnMouse(event);
    }
}
