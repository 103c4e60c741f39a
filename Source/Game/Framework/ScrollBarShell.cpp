/*
 * Converts between a position from 0 to 1 and the place of the thumb, and turns mouse input into
 * commands for the owner. Layout derives place and size from a rectangle and hands them to Move,
 * which works out the track length that ValueAt and SetThumb share. OnMouse either drags the thumb
 * or handles a press elsewhere on the bar in a loop that lasts until the button is up. A negative
 * m_position marks a hidden bar, whose thumb rectangle is empty.
 */
#include "Game/Framework/ScrollBarShell.h"

#include <algorithm>

#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"

#include <algorithm>

namespace
{
// The cast drops the fraction: 12 at scale 0.8 is 9.6 and becomes 9.
int Scaled(int value, float scale)
{
    return static_cast<int>(static_cast<float>(value) * scale);
}

bool PointInRect(const RECT& rect, const POINT& point)
{
    // Right and bottom edges lie outside, so the all-zero rectangle of a hidden thumb contains no
    // point.
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

AnimatedButton* MakePart(int id, const POINT& point, int width, int height, int firstPicture,
                         int secondPicture, float scale)
{
    ButtonInfo info(GetBmpInstance(), id, point, RECT{0, 0, width, height}, firstPicture, secondPicture, 0,
                    1);
    AnimatedButton* part = new AnimatedButton(&info, nullptr, false, scale);
    // The bar's destructor deletes its parts, so they must not delete themselves.
    part->AutoDelete(false);
    return part;
}

// How long a held button waits before it repeats, and how often it repeats then.
const int kHoldChecks = 10;
// Ten checks of 50 ms give a pause of about half a second, and a release ends it at the next
// check.
const DWORD kHoldCheckInterval = 50;
const DWORD kRepeatInterval = 100;
} // namespace

CScrollBarShell::CScrollBarShell(CAnimatedDisplayShell* screen, CShell* owner, const RECT& rect, int style,
                                 int trackPicture, CScrollBarShell** group, int groupCount, float scale)
    : CAnimatedControlShell(screen), m_arrowWidth(Scaled(12, scale)), m_arrowHeight(Scaled(12, scale)),
      m_thumbSize(Scaled(12, scale)), m_barWidth(Scaled(12, scale)), m_horizontalHeight(Scaled(20, scale)),
      m_horizontalThumbWidth(Scaled(8, scale)), m_horizontalThumbLift(Scaled(10, scale)),
      m_groupCount(groupCount), m_style(style), m_group(group), m_gap(Scaled(20, scale))
{
    m_layer = ScrollBarLayer;
    m_vertical = style == StyleVerticalLeft || style == StyleVerticalRight;
    // Must come before the parts are made, since they are created at the positions worked out
    // here. Move finds no up arrow yet and therefore touches no part.
    Layout(rect);

    HINSTANCE instance = GetBmpInstance();
    if (m_vertical)
    {
        m_track = new ShowAnimate(new SurfaceFrame(trackPicture, m_trackPosition, scale, instance), 9, 1);
        m_upArrow = MakePart(SCROLL_LINE_UP, m_upArrowPosition, m_arrowWidth, m_arrowHeight,
                             SCROLL_LINE_UP + 1, SCROLL_LINE_UP, scale);
        m_downArrow = MakePart(SCROLL_LINE_DOWN, m_downArrowPosition, m_arrowWidth, m_arrowHeight,
                               SCROLL_LINE_DOWN + 1, SCROLL_LINE_DOWN, scale);
        m_thumb = MakePart(SCROLL_THUMB_MOVED, POINT{m_thumbRect.left, m_thumbRect.top}, m_thumbSize,
                           m_thumbSize, SCROLL_THUMB_RELEASED, SCROLL_THUMB_MOVED, scale);
    }
    else
    {
        m_track = new ShowAnimate(new SurfaceFrame(trackPicture, POINT{rect.left, rect.top}, scale, instance),
                                  9, 1);
        m_thumb = MakePart(SCROLL_THUMB_MOVED, POINT{rect.left, rect.top - m_horizontalThumbLift},
                           m_horizontalThumbWidth, m_horizontalHeight, HorizontalThumbPicture,
                           HorizontalThumbLitPicture, scale);
    }
    m_track->AutoDelete(false);

    m_owner = owner;
    // The bar starts hidden; the first SetPosition with a value of 0 or more asks the screen to
    // show it.
    m_position = -1.0f;
    m_dragging = false;
    m_clickSound = ScrollBarClickSound;
}

CScrollBarShell::~CScrollBarShell()
{
    // A slider never gets arrows, so their pointers are still null here, which delete accepts.
    delete m_track;
    delete m_thumb;
    delete m_upArrow;
    delete m_downArrow;
}

void CScrollBarShell::Layout(const RECT& rect)
{
    m_vertical = m_style == StyleVerticalLeft || m_style == StyleVerticalRight;
    // Only the long side comes from the rectangle; the thickness is the bar's own scaled size.
    SIZE size = m_vertical ? SIZE{m_barWidth, rect.bottom - rect.top}
                           : SIZE{rect.right - rect.left, m_horizontalHeight};
    POINT position;
    position.y = m_style == StyleHorizontalBottom ? rect.bottom - m_barWidth : rect.top;
    position.x = m_style == StyleVerticalRight ? rect.right + m_gap : rect.left;
    Move(&position, &size);
}

void CScrollBarShell::Move(POINT* position, SIZE* size)
{
    // A null position or size keeps the current one.
    POINT p = position ? *position : POINT{m_rect.left, m_rect.top};
    SIZE s = size ? *size : SIZE{m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
    m_upArrowPosition = POINT{p.x, p.y + 5};
    if (m_vertical)
    {
        m_downArrowPosition = POINT{p.x, p.y + s.cy - m_arrowHeight - 4};
        m_trackPosition = POINT{p.x - 3, p.y};
        // At scale 1 a bar 200 high gets 200 - 24 - 12 - 9 = 155 pixels of thumb travel. The
        // thumb's top then runs from 17, just under the up arrow, to 172, where its bottom meets
        // the down arrow at 184.
        m_trackLength = s.cy - 2 * m_arrowHeight - m_thumbSize - 9;
    }
    else
        // A slider's thumb runs from the track's start to its end, never past it.
        m_trackLength = s.cx - m_horizontalThumbWidth;
    CAnimatedControlShell::Move(&p, &s);
    if (m_upArrow)
    {
        m_track->MoveAnim(m_trackPosition.x, m_trackPosition.y);
        m_upArrow->MoveAnim(m_upArrowPosition.x, m_upArrowPosition.y);
        m_downArrow->MoveAnim(m_downArrowPosition.x, m_downArrowPosition.y);
        // The position is a fraction, so after a change of length the thumb's pixels have to be
        // worked out again. A hidden bar stays hidden, because -1 goes through unchanged.
        SetThumb(m_position);
    }
}

float CScrollBarShell::ValueAt(const POINT& point) const
{
    // A vertical bar's track starts below its up arrow; a slider has no arrows.
    const int start = m_vertical ? m_arrowHeight : 0;
    // The 5 is the same top margin that Move and SetThumb use; the three must agree or the thumb
    // jumps when it is grabbed. The point stands for the thumb's top or left edge, not its middle.
    int d = m_vertical ? point.y - (m_rect.top + 5) : point.x - m_rect.left;
    // Without room for travel there is nothing to divide by, so the answer is simply one end or
    // the other.
    if (m_trackLength <= 0)
        return d - start > 0 ? 1.0f : 0.0f;
    return static_cast<float>(d - start) / static_cast<float>(m_trackLength);
}

float CScrollBarShell::ClampedValueAt(const POINT& point) const
{
    float value = ValueAt(point);
    if (value < 0.0f)
        return 0.0f;
    if (value > 1.0f)
        return 1.0f;
    return value;
}

// Places the thumb without telling the owner or showing or hiding the bar, so drags and steps can
// use it directly.
void CScrollBarShell::SetThumb(float position)
{
    if (position < 0.0f)
    {
        // Every negative value is stored as -1, and the empty rectangle keeps the thumb from being
        // hit.
        m_position = -1.0f;
        m_thumbRect = RECT{0, 0, 0, 0};
        return;
    }
    // Adding 0.5 rounds to the nearest pixel: 155 * 0.5 = 77.5 becomes 78. On a vertical bar the
    // travel begins below the up arrow.
    int offset = static_cast<int>(static_cast<float>(m_trackLength) * position + 0.5f) +
                 (m_vertical ? m_arrowHeight : 0);
    if (m_vertical)
    {
        int left = m_rect.right - m_arrowWidth;
        int top = m_rect.top + offset + 5;
        m_thumbRect = RECT{left, top, left + m_thumbSize, top + m_thumbSize};
    }
    else
    {
        int left = m_rect.left + offset;
        int top = m_rect.top - 4;
        m_thumbRect = RECT{left, top, left + m_horizontalThumbWidth, top + 18};
    }
    if (m_thumb)
        m_thumb->MoveAnim(m_thumbRect.left, m_thumbRect.top);
    m_position = position;
}

void CScrollBarShell::SetPosition(float position)
{
    // An owner that sets the same position again causes no redraw work and no second show or hide.
    if (position == m_position)
        return;
    if (position < 0.0f)
    {
        if (m_screen)
            m_screen->HideControl(this);
    }
    else if (m_position < 0.0f)
    {
        if (m_screen)
            m_screen->ShowControl(this, true);
    }
    // Comes last because the tests above need the old m_position to tell whether the bar was
    // hidden.
    SetThumb(position);
}

void CScrollBarShell::SetSortOrder(int order)
{
    for (Animate* part : {static_cast<Animate*>(m_track), static_cast<Animate*>(m_upArrow),
                          static_cast<Animate*>(m_downArrow), static_cast<Animate*>(m_thumb)})
        if (part)
            part->SetSortOrder(order);
}

void CScrollBarShell::SetScreen(CAnimatedDisplayShell* screen)
{
    // Only the pointer changes; the parts reach the new screen through AddToDisplay.
    m_screen = screen;
}

void CScrollBarShell::SetPartsState(int state)
{
    m_thumb->SetButtonState(state);
    if (m_vertical && m_upArrow)
    {
        m_upArrow->SetButtonState(state);
        m_downArrow->SetButtonState(state);
    }
}

void CScrollBarShell::SetGroupState(int state)
{
    // The group array is used in place and not copied, so it has to stay valid as long as the bar
    // uses it. Empty places in it are allowed.
    if (!m_group)
        return;
    for (int i = 0; i < m_groupCount; ++i)
        if (m_group[i] && m_group[i] != this)
            m_group[i]->SetPartsState(state);
}

void CScrollBarShell::AddToDisplay()
{
    if (!m_screen)
        return;
    for (Animate* part : {static_cast<Animate*>(m_track), static_cast<Animate*>(m_upArrow),
                          static_cast<Animate*>(m_downArrow), static_cast<Animate*>(m_thumb)})
        if (part)
            m_screen->AddBackgroundAnimation(part);
}

void CScrollBarShell::ShowParts()
{
    OnWidgetShown();
    for (Animate* part : {static_cast<Animate*>(m_track), static_cast<Animate*>(m_upArrow),
                          static_cast<Animate*>(m_downArrow), static_cast<Animate*>(m_thumb)})
    {
        if (!part)
            continue;
        if (m_screen)
            m_screen->StartAnimation(part, 0);
        part->Show();
    }
}

void CScrollBarShell::HideParts()
{
    OnWidgetHidden();
    for (Animate* part : {static_cast<Animate*>(m_track), static_cast<Animate*>(m_upArrow),
                          static_cast<Animate*>(m_downArrow), static_cast<Animate*>(m_thumb)})
        if (part)
            part->Hide();
}

int CScrollBarShell::Deactivate()
{
    // The parts are separate objects on the screen, so they are hidden here explicitly.
    HideParts();
    return CAnimatedControlShell::Deactivate();
}

int CScrollBarShell::CommandAt(const POINT& point) const
{
    // The unclamped value makes the arrows work at both ends: a point on the up arrow gives 0 or
    // less, one on the down arrow more than 1. With clamping, the down arrow at position 1 would
    // count as a step up.
    bool towardsStart = ValueAt(point) <= m_position;
    if (m_vertical)
        return towardsStart ? SCROLL_LINE_UP : SCROLL_LINE_DOWN;
    return towardsStart ? SCROLL_PAGE_UP : SCROLL_PAGE_DOWN;
}

bool CScrollBarShell::IsButtonHeld()
{
    // The system's button state follows the hardware, not the message queue: let the host
    // deliver the input that has come in meanwhile before asking.
    if (IHostBackend* host = GetHostBackend())
        host->Pump();
    // The 0x8000 bit means the button is down now. Either button counts, since the system reports
    // physical buttons and a left-handed setup swaps them.
    return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 || (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
}

bool CScrollBarShell::OnMouse(ShellEvent* event)
{
    if (m_disabled)
        return false;
    POINT pt = event->GetPoint();
    // A held thumb follows the pointer wherever it goes, off the bar too: dragged past an end it
    // stops at that end, and the release ends the drag wherever it happens.
    if (m_dragging && event->message == WM_LBUTTONUP)
    {
        // Cleared before the command goes out, so an owner that asks IsDragging while handling it
        // already gets false.
        m_dragging = false;
        m_thumb->SetButtonState(1);
        if (m_owner)
            m_owner->SendCommand(SCROLL_THUMB_RELEASED);
        return true;
    }
    // A drag skips the hit test, which is what lets the pointer leave the bar.
    if (m_position < 0.0f || (!m_dragging && !HitTest(&pt)))
        return CAnimatedControlShell::OnMouse(event);

    if (event->message == WM_MOUSEMOVE)
    {
        if (m_dragging)
        {
            if (event->param & MK_LBUTTON)
            {
                // Taking off the grab offset gives the thumb's edge: a thumb held 4 pixels below
                // its top stays 4 pixels above the pointer instead of jumping to it.
                POINT edge = pt;
                if (m_vertical)
                    edge.y -= m_dragOffset;
                else
                    edge.x -= m_dragOffset;
                SetThumb(ClampedValueAt(edge));
                if (m_owner)
                    m_owner->SendCommand(SCROLL_THUMB_MOVED);
            }
            else
            {
                // A move without the left button means the release never arrived here, so the drag
                // ends now with the same command a release sends.
                m_dragging = false;
                m_thumb->SetButtonState(1);
                if (m_owner)
                    m_owner->SendCommand(SCROLL_THUMB_RELEASED);
            }
            return true;
        }
        m_thumb->SetButtonState(PointInRect(m_thumbRect, pt) ? 0 : 1);
        if (m_vertical)
        {
            // The same comparison as in CommandAt, so the lit arrow shows which way a press at
            // this point would go.
            bool up = ValueAt(pt) <= m_position;
            m_upArrow->SetButtonState(up ? 0 : 1);
            m_downArrow->SetButtonState(up ? 1 : 0);
        }
        else
            SetGroupState(1);
        return CAnimatedControlShell::OnMouse(event);
    }

    // The second press of a fast pair arrives as a double click and has to count as a press, or
    // quick clicking would lose every other step.
    if (event->message != WM_LBUTTONDOWN && event->message != WM_LBUTTONDBLCLK)
        return CAnimatedControlShell::OnMouse(event);

    if (PointInRect(m_thumbRect, pt))
    {
        m_dragging = true;
        m_thumb->SetButtonState(0);
        if (m_vertical)
        {
            m_upArrow->SetButtonState(1);
            m_downArrow->SetButtonState(1);
        }
        else
            SetGroupState(1);
        // Remembers where along the thumb it was grabbed, for the moves that follow.
        m_dragOffset = m_vertical ? pt.y - m_thumbRect.top : pt.x - m_thumbRect.left;
        return true;
    }

    // A press on an arrow or the track: one step at once, then, while the button stays down,
    // a pause and a step every repeat interval. The owner moves the thumb on every step, so the
    // direction is worked out again each time: holding on the track settles the thumb around
    // the pressed point.
    // A list's owner scrolls its lines and sets the bar; a slider's value is the bar's own, so a
    // slider moves its thumb itself, as a drag would, and its owner reads the value.
    Notify(CommandAt(pt));
    bool moved = !m_vertical && StepTowards(pt);
    for (int i = 0; i < kHoldChecks && IsButtonHeld(); ++i)
        Sleep(kHoldCheckInterval);
    while (IsButtonHeld())
    {
        if (m_owner)
            m_owner->SendCommand(CommandAt(pt));
        // Once the thumb has arrived StepTowards answers false, but the loop goes on until the
        // button is up. The flag keeps any earlier move.
        if (!m_vertical && StepTowards(pt))
            moved = true;
        Sleep(kRepeatInterval);
    }
    // Ends a series of steps as a drag ends, with one release command, and only if the thumb
    // moved.
    if (moved && m_owner)
        m_owner->SendCommand(SCROLL_THUMB_RELEASED);
    return true;
}

bool CScrollBarShell::StepTowards(const POINT& point)
{
    // The owner can hide the bar in answer to a command sent during the hold, so this is checked
    // on every step.
    if (m_position < 0.0f)
        return false;
    POINT middle = point;
    // Positions refer to the thumb's left edge, so half its width is taken off to centre it on the
    // pressed point.
    middle.x -= m_horizontalThumbWidth / 2;
    const float target = ClampedValueAt(middle);
    // The last step is shortened to land on the target: from 0.2 towards 0.55 the thumb goes to
    // 0.3, 0.4, 0.5 and 0.55, and the next call finds a step of 0.
    const float step = std::clamp(target - m_position, -kSliderPage, kSliderPage);
    if (step == 0.0f)
        return false;
    // The thumb moves first, so the owner reads the new value when the command reaches it.
    SetThumb(m_position + step);
    if (m_owner)
        m_owner->SendCommand(SCROLL_THUMB_MOVED);
    return true;
}
