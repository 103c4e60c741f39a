/*
 * Handles the mouse for three on-screen controls and keeps the pictures they draw in step with
 * their shells. The swing meter's panel owns a meter object, which follows the panel's moves and
 * decides what counts as a hit. The aiming control has no fixed place: its hit test takes the
 * rectangle from the arrow on the course, and a drag turns each sideways cursor step into an
 * offset before calling Click. The menu button toggles the tool bar it owns and carries the bar
 * along when it moves.
 */
#include "Game/OnCourse/ClickMeterShell.h"
#include "Game/OnCourse/CameraShell.h"

#include "EngineTypes/Position.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/ToolBar.h"
#include "Platform/Animator/Animate.h"
#include "Engine/Commands.h"
#include "Engine/TerrainSlope.h"
#include "Engine/TriClickMeter.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"

#include <algorithm>

// ----- The click meter's panel -----

ClickMeterShell::ClickMeterShell(CAnimatedDisplayShell* owner, float meterSize, POINT point)
    : IndicatorShell(owner, point, INDICATOR_CLICK_METER), m_meterSize(meterSize)
{
    RECT area{0, 0, 0, 0};
    if (owner)
        area = *owner->GetRect();
    m_meter = new TriClickMeter(area, meterSize, m_position);
    // Automatic deletion is turned off because the destructor deletes the meter.
    m_meter->AutoDelete(false);
    const int side = static_cast<int>(meterSize);
    m_width = m_height = side;
    POINT at = m_position;
    SIZE size{side, side};
    // Move passes the position on to m_meter, so the meter has to exist by now.
    Move(&at, &size);
}

ClickMeterShell::~ClickMeterShell()
{
    delete m_meter;
    m_meter = nullptr;
}

void ClickMeterShell::ResetMeter()
{
    m_meter->ResetMeter();
}

bool ClickMeterShell::Tick()
{
    return CShell::Tick();
}

bool ClickMeterShell::OnSetCursor(ShellEvent* event)
{
    if (!m_dragging)
        return false;
    SetCursor(LoadCursor(nullptr, kPanelCursor));
    return true;
}

bool ClickMeterShell::OnMouse(ShellEvent* event)
{
    POINT point = event->GetPoint();
    if (m_screen)
        m_screen->ToParentPoint(&point);
    switch (event->message)
    {
    case WM_RBUTTONDOWN:
        // Unlike the other panels, a right press anywhere on the meter starts a move.
        BeginMove(point);
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The running meter reads the button itself; the press must not reach anything else.
        if (m_meter->IsRunning())
            return true;
        return CMoveShell::OnMouse(event);
    default:
        return CMoveShell::OnMouse(event);
    }
}

void ClickMeterShell::Move(POINT* position, SIZE* size)
{
    // Without a size from the caller the panel keeps its own square; the meter is moved only when
    // a position is given.
    SIZE own{m_width, m_height};
    IndicatorShell::Move(position, size ? size : &own);
    if (position)
        m_meter->MoveInRect(*position);
}

// The meter itself decides whether it holds the point; a null point is a miss.
bool ClickMeterShell::HitTest(POINT* point)
{
    return point && m_meter->PtInRect(*point);
}

void ClickMeterShell::BeginMove(POINT point)
{
    CMoveShell::BeginMove(point);
    SetCursor(LoadCursor(nullptr, kPanelCursor));
}

void ClickMeterShell::MoveBy(int x, int y)
{
    if (!m_dragging)
        return;
    const RECT rect = *GetRect();
    // The panel shifts by the mouse travel since the last call and stops at 0 on the left and top:
    // from 10 with an anchor of 50, a move to 30 gives 10 + 30 - 50 = -10, so 0.
    POINT to{std::max<LONG>(0, rect.left + x - m_anchorX), std::max<LONG>(0, rect.top + y - m_anchorY)};
    const int side = static_cast<int>(m_meterSize);
    SIZE size{side, side};
    Move(&to, &size);
    // The anchor follows the mouse even when the panel was stopped at an edge, so the next step is
    // counted from here.
    m_anchorX = x;
    m_anchorY = y;
}

void ClickMeterShell::EndMove()
{
    IndicatorShell::EndMove();
    SetCursor(LoadCursor(nullptr, kMeterDropCursor));
}

// ----- The aiming control -----

RotateBtnShell::RotateBtnShell(CAnimatedDisplayShell* screen, ButtonInfo* info)
    : CButtonShell(screen, info, nullptr, nullptr, true, 1.0f)
{
    SetClickSound(0);
    m_arrow = new AimingArrow();
    m_arrow->AutoDelete(false);
    CAnimationCommand().AddAnimation(m_arrow);
}

RotateBtnShell::~RotateBtnShell()
{
    // The animator must let go of the arrow before it is deleted, or it would keep a dangling
    // pointer.
    CAnimationCommand().RemoveAnimation(m_arrow);
    delete m_arrow;
    m_arrow = nullptr;
}

// The result is in radians and comes from the latest offset alone: 60 pixels give 60 / 20 / 30 =
// 0.1 of pi, about 0.314 or 18 degrees.
float RotateBtnShell::GetRotation() const
{
    // A drag to the right turns the aim to the right, as the Right key does.
    return static_cast<float>(m_offset) / m_pixelsPerStep / static_cast<float>(m_steps) * 3.1415927f;
}

void RotateBtnShell::UpdateArrow(const Position& ball, float aimAngle)
{
    m_arrow->MoveAnim(ball);
    m_arrow->SetAimAngle(aimAngle);
}

bool RotateBtnShell::OnSetCursor(ShellEvent* event)
{
    SetCursor(LoadCursor(nullptr, kPanelCursor));
    return true;
}

// Besides answering, this refreshes m_rect from the arrow on each call, even for a miss, and makes
// the arrow visible on a hit.
bool RotateBtnShell::HitTest(POINT* point)
{
    // The button is wherever the arrow is drawn on the course (window coordinates, brought into
    // the parent's like every child's rectangle).
    RECT rect = m_arrow->GetBoundingRect();
    if (GetParent())
        GetParent()->GlobalToLocalRect(&rect);
    m_rect = rect;
    if (!point || point->x < rect.left || point->x >= rect.right || point->y < rect.top ||
        point->y >= rect.bottom)
        return false;
    // Inside the rectangle, only the arrow itself answers: the golfer standing beside the ball
    // stays clickable for the swing.
    POINT window = *point;
    if (GetParent())
        GetParent()->LocalToGlobalPoint(&window);
    if (!m_arrow->Covers(window.x, window.y))
        return false;
    // The golfer at address stands in front of the arrow on the ground: where its body hides the
    // arrow, a press is on the golfer (the swing's), not on the arrow.
    if (GolferCoversOnScreen(m_arrow->GetBall(), m_arrow->GetAimAngle(), static_cast<float>(window.x),
                             static_cast<float>(window.y)))
        return false;
    m_arrow->SetVisible(true);
    return true;
}

bool RotateBtnShell::OnMouse(ShellEvent* event)
{
    if (IsDisabled())
        return false;
    switch (event->message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        m_dragging = 1;
        while (ShowCursor(FALSE) >= 0)
        {
        }
        POINT anchor = event->GetPoint();
        if (m_screen)
            m_screen->LocalToGlobalPoint(&anchor);
        m_anchor = anchor;
        return true;
    }
    case WM_MOUSEMOVE:
        if (!m_dragging)
            break;
        if (event->param & MK_LBUTTON)
        {
            // The cursor is held at the anchor: each move turns by how far it got away this time.
            POINT cursor{0, 0};
            GetCursorPos(&cursor);
            // With the initial 30 steps of 20 pixels, a single move counts for at most 600 pixels,
            // half a turn, either way.
            const int limit = static_cast<int>(static_cast<float>(m_steps) * m_pixelsPerStep);
            m_offset = std::clamp<int>(cursor.x - m_anchor.x, -limit, limit);
            SetCursorPos(m_anchor.x, m_anchor.y);
            Click();
            CAnimationCommand().UpdateAnimations();
        }
        else
        {
            // The drag ends at the first mouse move that arrives without the left button. The flag
            // is cleared before Click, so whatever Click sets off already finds IsDragging()
            // false.
            m_dragging = 0;
            SetCursorPos(m_anchor.x, m_anchor.y);
            Click();
            while (ShowCursor(TRUE) < 0)
            {
            }
        }
        break;
    default:
        break;
    }
    return CButtonShell::OnMouse(event);
}

// ----- The menu button -----

MenuIndicatorShell::MenuIndicatorShell(CAnimatedDisplayShell* owner, POINT point)
    : IndicatorShell(owner, point, INDICATOR_MENU)
{
    m_background =
        new ShowAnimate(new SurfaceFrame(BackgroundPicture, m_position, m_xScale, GetBmpInstance()),
                        Animate::DefaultSortOrder);
    m_background->AutoDelete(false);
    if (owner)
        owner->AddBackgroundAnimation(m_background);
    m_toolBar = new GolfToolBar(owner, owner);
    GolfToolBar::SetCurrent(m_toolBar);
    m_width = static_cast<int>(DesignWidth * m_xScale);
    m_height = static_cast<int>(DesignHeight * m_yScale);
    POINT at = m_position;
    // Comes after the background and the tool bar are made, because Move uses both.
    Move(&at);
    SetOwner(owner);
}

MenuIndicatorShell::~MenuIndicatorShell()
{
    delete m_toolBar;
    m_toolBar = nullptr;
    // The owner's display gives up the picture before it is deleted.
    if (m_ownerDisplay)
        m_ownerDisplay->RemoveAnimation(m_background);
    delete m_background;
    m_background = nullptr;
}

bool MenuIndicatorShell::IsPointOnBar(POINT point) const
{
    return m_toolBar->IsShowing() && m_toolBar->ContainsPoint(&point);
}

void MenuIndicatorShell::HideBar()
{
    if (m_toolBar->IsShowing())
        m_toolBar->HideButtons();
}

void MenuIndicatorShell::FadeIn(int milliseconds)
{
    m_background->FadeIn(milliseconds);
}

void MenuIndicatorShell::FadeOut(int milliseconds)
{
    m_background->FadeOut(milliseconds);
}

void MenuIndicatorShell::Fade(float value)
{
    m_background->Fade(value);
}

bool MenuIndicatorShell::OnMouse(ShellEvent* event)
{
    // A quick second click arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, so both have to
    // toggle the bar.
    if (event->message == WM_LBUTTONDOWN || event->message == WM_LBUTTONDBLCLK)
    {
        if (m_toolBar->IsShowing())
            m_toolBar->HideButtons();
        else
            m_toolBar->ShowButtons();
        return true;
    }
    return IndicatorShell::OnMouse(event);
}

// The caller's size is ignored: the button stays at its scaled design size. Background and tool
// bar are given the same point, so they keep together.
void MenuIndicatorShell::Move(POINT* position, SIZE* size)
{
    if (position)
    {
        m_position = *position;
        m_background->MoveAnim(position->x, position->y);
        m_toolBar->SetOrigin(position->x, position->y);
    }
    SIZE own{m_width, m_height};
    IndicatorShell::Move(position, &own);
}
