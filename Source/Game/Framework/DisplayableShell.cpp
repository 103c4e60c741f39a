/*
 * Gives a shell a background picture and, one level up, a list of drawn objects, child controls
 * and mouse resizing. Activation first brings the rectangle within its limits, then activates the
 * base, and builds the animated background last. Resizing runs over several events: the cursor
 * event stores the edges under the pointer in m_dragState, a button press turns them into a drag,
 * and each mouse move goes through Move and ClampRect until the button is released. The background
 * frame is shared by the base class and the animated background that draws it, so the animated
 * background must be deleted first.
 */
#include "Game/Framework/DisplayableShell.h"

#include "Game/Framework/ControlShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Render3D.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
{
// How near an edge the pointer must be to grab it, and how near a corner to grab both edges.
const int kEdgeZone = 5;
const int kCornerZone = 15;

LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool IsHardwareDisplay()
{
    // Without a display nothing is drawn in software either; treat it as the usual hardware case.
    CDisplay* display = GetDisplay();
    return !display || display->IsHardware();
}
} // namespace

// The display's list of drawn objects

void DisplayAnimationList::AddAnimation(Animate* object)
{
    if (!object)
        return;
    // The object joins the animator before the pause is applied, so one added to a paused list is
    // held at once and waits for Play.
    m_animator.AddAnimation(object);
    if (m_paused)
        object->Pause(true);
}

void DisplayAnimationList::RemoveAnimation(Animate* object)
{
    if (object)
        m_animator.RemoveAnimation(object);
}

void DisplayAnimationList::SortAnimation(Animate* object)
{
    if (object)
        m_animator.SortAnimation(object);
}

// The flag is read before it is cleared because the answer describes the state before the call. A
// stopped list also answers true, since Stop sets the same flag.
bool DisplayAnimationList::Play()
{
    bool wasPaused = m_paused;
    m_paused = false;
    for (Animate* object : m_animator.GetAnimations())
        object->Pause(false);
    return wasPaused;
}

bool DisplayAnimationList::Pause()
{
    m_paused = true;
    for (Animate* object : m_animator.GetAnimations())
        object->Pause(true);
    return true;
}

bool DisplayAnimationList::Stop()
{
    // The loop walks a copy, so the walk stays valid even if ending an object changes the
    // animator's own list.
    std::vector<Animate*> objects = m_animator.GetAnimations();
    for (Animate* object : objects)
        object->ForceDone(true);
    // A stopped list counts as paused: an object added from here on is paused until Play is
    // called.
    m_paused = true;
    return !objects.empty();
}

// CDisplayableShell

CDisplayableShell::CDisplayableShell(const RECT& rect, int flags)
    : CGolfShell(rect), m_backgroundFrame(new BackgroundFrame())
{
    m_backgroundFrame->SetFlags(flags);
}

CDisplayableShell::~CDisplayableShell()
{
    DeleteBackgroundFrame();
}

void CDisplayableShell::DeleteBackgroundFrame()
{
    // A derived display may release the frame before this destructor runs: the pointer is
    // cleared on the first release so the frame is freed exactly once.
    delete m_backgroundFrame;
    m_backgroundFrame = nullptr;
}

int CDisplayableShell::GetBackgroundFlags() const
{
    return m_backgroundFrame ? m_backgroundFrame->GetFlags() : 0;
}

void CDisplayableShell::Activate()
{
    // OnSize is called before the base activation, so a derived display learns its size before it
    // becomes active. The rectangle must be final by now, which is why
    // CAnimatedDisplayShell::Activate clamps it beforehand.
    OnSize(Width(m_rect), Height(m_rect));
    CGolfShell::Activate();
}

int CDisplayableShell::Deactivate()
{
    return CGolfShell::Deactivate();
}

void CDisplayableShell::Redraw() {}

void CDisplayableShell::SetBackground(int bitmapId, int flags, HINSTANCE instance)
{
    if (!m_backgroundFrame)
        return;
    if (!instance)
        instance = GetBmpInstance();
    // Both calls run, whether or not the first reports a change, and one Redraw covers both. The
    // picture number is cut to 16 bits, so it must lie in 0 to 65535; 70000 would arrive as 4464.
    bool changed = m_backgroundFrame->SetInstance(instance, flags);
    if (m_backgroundFrame->Swap(static_cast<uint16_t>(bitmapId)))
        changed = true;
    if (changed)
        Redraw();
}

void CDisplayableShell::OnSize(int width, int height) {}

// CAnimatedDisplayShell

CAnimatedDisplayShell::CAnimatedDisplayShell(const RECT& rect, int flags) : CDisplayableShell(rect, flags) {}

CAnimatedDisplayShell::~CAnimatedDisplayShell()
{
    // The controls are widgets of this display and call on it while they go: let them go while
    // the display is still whole.
    RemoveAllShells();
    // With false, an existing animated background is deleted here and the frame is left to the
    // base destructor. If there is none, the frame is freed now, and the base destructor then
    // finds a null pointer.
    ReleaseBackground(false);
}

void CAnimatedDisplayShell::Activate()
{
    // The full rectangle is kept aside while m_rect shrinks to an empty one at the same corner.
    // Because left and top still match, ClampRect corrects a bad size at the right and bottom: a
    // display at left 20 and 100 wide becomes 20 to 170 under the default minimum of 150.
    RECT former = m_rect;
    m_rect.right = m_rect.left;
    m_rect.bottom = m_rect.top;
    ClampRect(&former);
    POINT position{former.left, former.top};
    SIZE size{Width(former), Height(former)};
    CGolfShell::Move(&position, &size);
    CDisplayableShell::Activate();
    // Built after the base activation. A picture set earlier went into the frame alone, and the
    // animated background now takes over that frame.
    CreateBackground();
}

// A null position or size keeps the current value, so Move(nullptr, nullptr) merely applies the
// limits again. The wanted rectangle is a copy because ClampRect compares it with the old m_rect
// to tell which edge moved.
void CAnimatedDisplayShell::Move(POINT* position, SIZE* size)
{
    RECT wanted = m_rect;
    if (position)
    {
        wanted.left = position->x;
        wanted.top = position->y;
    }
    LONG width = size ? size->cx : Width(m_rect);
    LONG height = size ? size->cy : Height(m_rect);
    wanted.right = wanted.left + width;
    wanted.bottom = wanted.top + height;
    ClampRect(&wanted);
    POINT newPosition{wanted.left, wanted.top};
    SIZE newSize{Width(wanted), Height(wanted)};
    CGolfShell::Move(&newPosition, &newSize);
}

void CAnimatedDisplayShell::ClampRect(RECT* rect)
{
    if (!rect)
        return;
    // Without a top shell there is no real maximum. A quarter of INT_MAX leaves room to add the
    // limit to a coordinate without overflow.
    LONG maxWidth = INT_MAX / 4;
    LONG maxHeight = INT_MAX / 4;
    if (CShell* top = GetAppShell())
    {
        const RECT* topRect = top->GetRect();
        maxWidth = Width(*topRect) + m_extraWidth;
        maxHeight = Height(*topRect) + m_extraHeight;
    }

    // A size out of range keeps the edge that did not move and brings the other one in.
    auto clampSpan = [](LONG& low, LONG& high, LONG currentLow, LONG currentHigh, LONG limit)
    {
        // An unchanged low edge means the high edge was moved, so the high edge gives way;
        // otherwise the low edge is measured back from the current high edge. With a span of 100
        // to 400 and a minimum of 150, dragging the left edge to 300 leaves 100 pixels, so left
        // becomes 400 - 150 = 250.
        if (low == currentLow)
            high = low + limit;
        else
            low = currentHigh - limit;
    };
    if (Width(*rect) < m_minimumWidth)
        clampSpan(rect->left, rect->right, m_rect.left, m_rect.right, m_minimumWidth);
    else if (Width(*rect) > maxWidth)
        clampSpan(rect->left, rect->right, m_rect.left, m_rect.right, maxWidth);
    if (Height(*rect) < m_minimumHeight)
        clampSpan(rect->top, rect->bottom, m_rect.top, m_rect.bottom, m_minimumHeight);
    else if (Height(*rect) > maxHeight)
        clampSpan(rect->top, rect->bottom, m_rect.top, m_rect.bottom, maxHeight);

    // At least 50 pixels stay on screen at the left, and the top never goes above the screen.
    LONG dx = std::max<LONG>(0, KeepVisible - rect->right);
    // Both edges of an axis get the same shift, so the size settled above is kept. A right edge at
    // 20 gives dx = 30 and ends at 50; a top of -12 gives dy = 12 and ends at 0.
    LONG dy = std::max<LONG>(0, -rect->top);
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;

    // The top-left corner stays far enough inside the parent for 50 pixels to show.
    if (CShell* parent = GetParent())
    {
        const RECT* parentRect = parent->GetRect();
        // The rectangle is relative to the parent, so only the parent's size counts. In a parent
        // 600 high, a top of 580 gives roomY = -30 and moves up to 550. This step comes last and
        // therefore outranks the shifts above.
        LONG roomY = Height(*parentRect) - rect->top - KeepVisible;
        LONG roomX = Width(*parentRect) - rect->left - KeepVisible;
        if (roomY <= 0)
        {
            rect->top += roomY;
            rect->bottom += roomY;
        }
        if (roomX <= 0)
        {
            rect->left += roomX;
            rect->right += roomX;
        }
    }
}

void CAnimatedDisplayShell::Redraw()
{
    if (m_animatedBackground)
        m_animatedBackground->ForceRedraw();
}

void CAnimatedDisplayShell::SetBackground(int bitmapId, int flags, HINSTANCE instance)
{
    if (!m_animatedBackground)
    {
        // Not drawn yet (or released): the frame alone takes the picture.
        CDisplayableShell::SetBackground(bitmapId, flags, instance);
        return;
    }
    // Once the animated background exists, changes of picture go through it and no longer through
    // the base class, which would change the frame directly.
    m_animatedBackground->SwapAnim(static_cast<uint16_t>(bitmapId), instance ? instance : GetBmpInstance(),
                                   flags);
}

void CAnimatedDisplayShell::OnSize(int width, int height) {}

void CAnimatedDisplayShell::CreateBackground()
{
    // A second call does nothing, and after a full release there is no frame left to draw, so no
    // background is built.
    if (m_animatedBackground || !m_backgroundFrame)
        return;
    m_animatedBackground = new AnimatedBackground(m_backgroundFrame);
    m_animatedBackground->SetAnimator(GetAnimator());
}

void CAnimatedDisplayShell::ReleaseBackground(bool all)
{
    // False spares the frame only while an animated background exists. A second call with false
    // finds none, falls through and frees the frame as well.
    if (m_animatedBackground && !all)
    {
        delete m_animatedBackground;
        m_animatedBackground = nullptr;
        return;
    }
    // The animated background draws the frame: it goes first so that nothing is left pointing
    // at a freed frame.
    delete m_animatedBackground;
    m_animatedBackground = nullptr;
    DeleteBackgroundFrame();
}

bool CAnimatedDisplayShell::IsDragging()
{
    // Edge bits alone mean that the pointer rests on an edge; only DragActive means that a resize
    // is under way.
    return (m_dragState & DragActive) != 0;
}

void CAnimatedDisplayShell::BeginDrag()
{
    // The edge bits already stored are kept, since they tell OnMouse which sides follow the
    // pointer. The capture taken here is given back in EndDrag, so the two calls belong together.
    m_dragState |= DragActive;
    PushCapture(this);
}

void CAnimatedDisplayShell::EndDrag()
{
    // Clearing the state drops the edge bits too, so the next drag needs a new cursor event to
    // find its edges. The list is then set playing, whatever had paused it.
    m_dragState = 0;
    Move(nullptr, nullptr);
    ResumeAnimations();
    RemoveCapture(this);
}

// An edge must be within 5 pixels before the wider corner zone counts. In a display from (0, 0) to
// (200, 100), the point (3, 12) gives left and top, while (10, 12) gives nothing. The tests are
// one-sided, so a point beyond an edge also counts as near it; OnSetCursor does a hit test first.
unsigned CAnimatedDisplayShell::EdgesAt(const POINT& point) const
{
    const RECT& r = m_rect;
    bool nearLeft = point.x <= r.left + kEdgeZone;
    bool nearTop = point.y <= r.top + kEdgeZone;
    bool nearRight = point.x >= r.right - kEdgeZone;
    bool nearBottom = point.y >= r.bottom - kEdgeZone;
    auto topOrBottom = [&]() -> unsigned
    {
        if (point.y <= r.top + kCornerZone)
            return DragTop;
        if (point.y >= r.bottom - kCornerZone)
            return DragBottom;
        return 0;
    };
    auto leftOrRight = [&]() -> unsigned
    {
        if (point.x <= r.left + kCornerZone)
            return DragLeft;
        if (point.x >= r.right - kCornerZone)
            return DragRight;
        return 0;
    };
    if (nearLeft)
        return DragLeft | topOrBottom();
    if (nearTop)
        return DragTop | leftOrRight();
    if (nearRight)
        return DragRight | topOrBottom();
    if (nearBottom)
        return DragBottom | leftOrRight();
    return 0;
}

bool CAnimatedDisplayShell::OnSetCursor(ShellEvent* event)
{
    POINT point = event->GetPoint();
    if (!(GetBackgroundFlags() & BackgroundFrame::FlagResizable) || !HitTest(&point))
        return CGolfShell::OnSetCursor(event);
    // The edges are frozen during a drag, so a pointer that strays near another edge does not
    // change which sides move.
    if (!IsDragging())
        m_dragState = EdgesAt(point);

    unsigned edges = m_dragState & (DragLeft | DragTop | DragRight | DragBottom);
    bool left = edges & DragLeft;
    bool top = edges & DragTop;
    bool right = edges & DragRight;
    bool bottom = edges & DragBottom;
    int cursor = 0;
    // Opposite corners share a diagonal arrow, so both bits of a corner are tested before the
    // single edges.
    if ((left && top) || (right && bottom))
        cursor = IDC_SIZENWSE;
    else if ((left && bottom) || (top && right))
        cursor = IDC_SIZENESW;
    else if (left || right)
        cursor = IDC_SIZEWE;
    else if (top || bottom)
        cursor = IDC_SIZENS;
    if (!cursor)
        return CGolfShell::OnSetCursor(event);
    SetCursor(LoadCursor(nullptr, cursor));
    return true;
}

bool CAnimatedDisplayShell::OnMouse(ShellEvent* event)
{
    switch (event->message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The press does not look for edges itself. It relies on the bits left by OnSetCursor, and
        // with none set the press is an ordinary click for the base class.
        if (m_dragState == 0)
            return CGolfShell::OnMouse(event);
        m_dragAnchor = event->GetPoint();
        if (!IsDragging())
            BeginDrag();
        return true;

    case WM_MOUSEMOVE:
    {
        if (!IsDragging())
            return CGolfShell::OnMouse(event);
        // The button is already up although no release was handled during this drag, so the drag
        // ends here instead of following a free pointer.
        if (!(event->param & MK_LBUTTON))
        {
            EndDrag();
            return true;
        }
        POINT point = event->GetPoint();
        LONG dx = point.x - m_dragAnchor.x;
        LONG dy = point.y - m_dragAnchor.y;
        RECT wanted = m_rect;
        if (m_dragState & DragLeft)
            wanted.left += dx;
        if (m_dragState & DragRight)
            wanted.right += dx;
        if (m_dragState & DragTop)
            wanted.top += dy;
        if (m_dragState & DragBottom)
            wanted.bottom += dy;
        POINT position{wanted.left, wanted.top};
        SIZE size{Width(wanted), Height(wanted)};
        Move(&position, &size);
        // The anchor advances with each move, so dx and dy are steps since the last event and are
        // added to the current rectangle, not to the one at the start of the drag.
        m_dragAnchor = point;
        if (!SameRect(m_rect, wanted))
        {
            // The display could not follow: move the pointer by what was corrected so that it
            // stays on the edge it drags.
            LONG cx = (m_rect.left - wanted.left) + (m_rect.right - wanted.right);
            // Each term is the distance between the edge reached and the edge wanted. If left was
            // wanted at 300 but stopped at 250 and right stayed put, cx is -50 and the anchor goes
            // back by 50.
            LONG cy = (m_rect.top - wanted.top) + (m_rect.bottom - wanted.bottom);
            m_dragAnchor.x += cx;
            m_dragAnchor.y += cy;
            POINT screen = m_dragAnchor;
            // The anchor is in the parent's coordinates like m_rect, while SetCursorPos takes
            // screen coordinates, hence the two conversions.
            ToLocalPoint(&screen);
            LocalToGlobalPoint(&screen);
            SetCursorPos(screen.x, screen.y);
        }
        return true;
    }

    case WM_LBUTTONUP:
        if (m_dragState == 0)
            return CGolfShell::OnMouse(event);
        EndDrag();
        return true;

    default:
        return CGolfShell::OnMouse(event);
    }
}

// Drawn objects

void CAnimatedDisplayShell::StartAnimation(Animate* animation, int loops)
{
    if (!animation)
        return;
    // Zero loops is passed on as -1, the endless run. The done mark of an earlier stop is cleared
    // next, and the object joins the list last, so a paused list holds it after its restart.
    animation->Restart(loops != 0 ? loops : -1);
    animation->ForceDone(false);
    m_animations.AddAnimation(animation);
}

void CAnimatedDisplayShell::StopAnimation(Animate* animation)
{
    if (!animation)
        return;
    animation->ForceDone(true);
    m_animations.RemoveAnimation(animation);
}

void CAnimatedDisplayShell::AddBackgroundAnimation(Animate* animation)
{
    if (!animation)
        return;
    animation->ForceDone(false);
    if (!IsHardwareDisplay())
    {
        // Both settings are made before the object is handed to the animator.
        animation->SetStatic(true);
        animation->SetSortOrder(1);
    }
    m_animations.AddAnimation(animation);
}

void CAnimatedDisplayShell::RemoveAnimation(Animate* animation)
{
    m_animations.RemoveAnimation(animation);
}

void CAnimatedDisplayShell::SortAnimation(Animate* animation)
{
    m_animations.SortAnimation(animation);
}

bool CAnimatedDisplayShell::PlayAnimations()
{
    return m_animations.Play();
}

bool CAnimatedDisplayShell::ResumeAnimations()
{
    // Play answers whether the list had been paused; that is dropped here, and the caller gets
    // true in either case.
    m_animations.Play();
    return true;
}

bool CAnimatedDisplayShell::PauseAnimations()
{
    m_animations.Pause();
    return true;
}

bool CAnimatedDisplayShell::StopAnimations()
{
    return m_animations.Stop();
}

// Controls

void CAnimatedDisplayShell::ShowControl(CAnimatedControlShell* control, bool show)
{
    if (!control)
        return;
    // The control is attached on first use, so callers need not add it beforehand, even when they
    // want it hidden.
    if (!HasShell(control))
        AddShell(control);
    if (show)
        UnhideControl(control);
    else
        HideControl(control);
}

void CAnimatedDisplayShell::UnhideControl(CAnimatedControlShell* control)
{
    // A control already on show is left alone, so its saved state is not applied over its current
    // one.
    if (!control || control->IsShown())
        return;
    control->ShowWidget(0);
    // Gives back the state that HideControl saved: a control that was disabled when hidden returns
    // disabled, any other returns enabled.
    if (control->GetSavedDisabled())
        control->Disable();
    else
        control->Enable();
}

void CAnimatedDisplayShell::HideControl(CAnimatedControlShell* control)
{
    // Hiding twice must do nothing. A second pass would save the disabled state set by the first,
    // and an enabled control would come back disabled.
    if (!control || !control->IsShown())
        return;
    // The state must be saved before Disable overwrites it.
    control->SetSavedDisabled(control->IsDisabled());
    control->Disable();
    control->HideWidget(0);
}

void CAnimatedDisplayShell::RemoveControl(CAnimatedControlShell* control, bool destroy)
{
    if (!control || !HasShell(control))
        return;
    // The widget is hidden while the control is still attached. With destroy false the control
    // lives on, and the caller has to look after it.
    control->HideWidget(1);
    if (destroy)
        RemoveShell(control);
    else
        DetachShell(control);
}

void CAnimatedDisplayShell::AddControlToDisplay(CAnimatedControlShell* control)
{
    if (!control)
        return;
    // Attaches without the HasShell test that ShowControl makes, and does so before the control
    // adds itself to the display.
    AddShell(control);
    control->AddToDisplay();
}

Render3D* CAnimatedDisplayShell::GetRenderer()
{
    return GetGlobalRenderer();
}
