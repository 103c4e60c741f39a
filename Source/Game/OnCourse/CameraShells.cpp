/*
 * Runs two camera views as shells that take a queued command in Tick and pass it to the camera
 * script or the camera. The dynamic view strings its moves together by putting hold and wait
 * commands back at the front of the queue until a time has passed or a transition has ended, so
 * Tick itself never waits. Its mouse handler turns the hidden cursor's distance from the view's
 * centre into angles that add up in the shell's fields. The static view handles the swing and
 * landing commands and leaves other commands and the mouse to its base.
 */
#include "Game/OnCourse/CameraShells.h"

#include "Game/Shells/ShellMessages.h"
#include "Platform/Win/Window.h"

#include <algorithm>

namespace
{
constexpr int kKeyN = 78;
constexpr float kPi = 3.141593f;
constexpr float kMinPitch = -0.4f;
constexpr float kMaxPitch = 0.9f;
constexpr float kMinOrbitX = -1.8f;
constexpr float kMaxOrbitX = 0.9f;

bool ShiftDown()
{
    return GetKeyState(VK_SHIFT) < 0;
}

// The movement bit of a key, 0 for other keys.
uint32_t MoveBitOf(int key)
{
    switch (key)
    {
    case 'W':
        return CAM_MOVE_FORWARD;
    case 'S':
        return CAM_MOVE_BACKWARD;
    case 'A':
        return CAM_MOVE_LEFT;
    case 'D':
        return CAM_MOVE_RIGHT;
    case 'F':
        return CAM_MOVE_UP;
    case 'V':
        return CAM_MOVE_DOWN;
    default:
        return 0;
    }
}

// Delivers the event by a direct call on the application's root shell, not through a command
// queue; without a root shell nothing is sent.
void SendHudMessage(UINT id, DWORD fade)
{
    if (CShell* root = CShell::GetAppShell())
    {
        ShellEvent event = ShellEvent::AppMessage(id, static_cast<intptr_t>(fade));
        root->OnMessage(&event);
    }
}

// ShowCursor changes a display count and returns the new value, and the cursor shows while that is
// 0 or more. Looping until it falls below 0 hides the cursor whatever the count was: from 1 it
// takes two calls, giving 0 and then -1.
void HideCursor()
{
    while (ShowCursor(FALSE) >= 0)
    {
    }
}

void RevealCursor()
{
    while (ShowCursor(TRUE) < 0)
    {
    }
}
} // namespace

// ----- The dynamic view -----

DynamicCameraShell::DynamicCameraShell(const RECT& rect) : CameraShell(rect) {}

void DynamicCameraShell::Activate()
{
    CameraShell::Activate();
    m_camera.Select(0);
    m_script.LoadFromFile("DynamicCamera", nullptr);
}

int DynamicCameraShell::Deactivate()
{
    return CameraShell::Deactivate();
}

void DynamicCameraShell::OnSwingView()
{
    if (m_camera.IsTransition())
    {
        // Each post goes to the front, so the wait added last runs first and the swing view comes
        // up again once the transition is over.
        PostCommandFirst(CAMERA_VIEW_SWING);
        PostCommandFirst(CAMERA_WAIT_TRANSITION);
        return;
    }
    m_script.ViewSwing();
}

void DynamicCameraShell::OnLandingView()
{
    m_script.ViewLanding();
    PostCommandFirst(CAMERA_WAIT_TRANSITION);
}

void DynamicCameraShell::OnFlagView()
{
    m_camera.ViewFlagDynamic();
    // Clock slot 0 times the hold queued below; the tee view stamps the same slot. The default
    // view goes in behind the hold, so the flag stays in view for kHoldTime first.
    m_clock.Stamp(0);
    PostCommandFirst(CAMERA_HOLD);
    PostCommand(CAMERA_DEFAULT_VIEW);
}

bool DynamicCameraShell::Tick()
{
    switch (GetCommand())
    {
    case CAMERA_VIEW_TEE:
        m_script.ViewTee();
        m_clock.Stamp(0);
        PostCommandFirst(CAMERA_HOLD);
        break;
    case CAMERA_VIEW_SWING:
        OnSwingView();
        break;
    case CAMERA_VIEW_BALL:
        m_script.ViewBall();
        break;
    case CAMERA_VIEW_LANDING:
        OnLandingView();
        break;
    case CAMERA_VIEW_POSTSHOT:
        m_script.ViewPostshot();
        PostCommandFirst(CAMERA_WAIT_TRANSITION);
        break;
    case CAMERA_VIEW_END_OF_HOLE:
        m_script.ViewEndOfHole();
        PostCommandFirst(CAMERA_WAIT_TRANSITION);
        break;
    case CAMERA_HOLD:
        if (m_clock.Since(0) < kHoldTime)
            PostCommandFirst(CAMERA_HOLD);
        break;
    case CAMERA_WAIT_TRANSITION:
        if (m_camera.IsTransition())
            PostCommandFirst(CAMERA_WAIT_TRANSITION);
        break;
    case CAMERA_VIEW_OTHER_PLAYER:
        m_script.ViewOtherPlayer();
        PostCommandFirst(CAMERA_WAIT_TRANSITION);
        break;
    case CAMERA_DEFAULT_VIEW:
        if (m_camera.IsTransition())
        {
            PostCommandFirst(CAMERA_DEFAULT_VIEW);
            PostCommandFirst(CAMERA_WAIT_TRANSITION);
        }
        else
            m_camera.DefaultView(1);
        break;
    // Commands left to the base return without reaching the m_camera.Update() below.
    default:
        CameraShell::Tick();
        return true;
    }
    m_camera.Update();
    return true;
}

bool DynamicCameraShell::OnKey(ShellEvent* event)
{
    if (!event)
        return false;
    const int key = static_cast<int>(event->x);
    if (event->message == WM_KEYDOWN && key >= '0' && key <= '9')
    {
        m_camera.DefaultView(key - '0');
        return true;
    }
    const uint32_t bit = MoveBitOf(key);
    if (bit && (event->message == WM_KEYDOWN || event->message == WM_KEYUP))
    {
        // Key down sets the bit and key up clears it, so several directions can be held at once.
        m_cameraFlags.SetFlag(bit, event->message == WM_KEYDOWN);
        return true;
    }
    if (m_cameraFlags.GetFlag(CAM_MOVE_MASK))
        PostCommandFirst(CAMERA_MOVE_STEP);
    if (event->message == WM_KEYDOWN && key == kKeyN && ShiftDown())
    {
        m_script.Unload("DynamicCamera");
        m_script.LoadFromFile("DynamicCamera", nullptr);
    }
    return CameraShell::OnKey(event);
}

POINT DynamicCameraShell::Centre() const
{
    return POINT{static_cast<LONG>((m_rect.right - m_rect.left) * 0.5),
                 static_cast<LONG>((m_rect.bottom - m_rect.top) * 0.5)};
}

void DynamicCameraShell::PutCursorAt(POINT local)
{
    // The cursor is placed in screen coordinates: the view's point goes up through the tree to the
    // window's client area and from there to the screen.
    LocalToGlobalPoint(&local);
    ClientToScreen(GetHostMainWindow(), &local);
    SetCursorPos(local.x, local.y);
}

bool DynamicCameraShell::OnMouse(ShellEvent* event)
{
    if (CameraShell::OnMouse(event))
        return true;
    if (!event)
        return false;
    switch (event->message)
    {
    case WM_RBUTTONDOWN:
    {
        m_cameraFlags.SetFlag(CAM_MOUSE_LOOK, true);
        // Saved before the cursor is moved to the centre, because the release puts it back here.
        // PutCursorAt expects local coordinates, hence the conversion.
        m_savedCursor = event->GetPoint();
        ToLocalPoint(&m_savedCursor);
        HideCursor();
        if (!m_swingHudHidden)
            SendHudMessage(MSG_HUD_HIDE, kHudFade);
        PutCursorAt(Centre());
        return true;
    }
    case WM_RBUTTONUP:
        m_cameraFlags.SetFlag(CAM_MOUSE_LOOK, false);
        PutCursorAt(m_savedCursor);
        if (!m_swingHudHidden)
            SendHudMessage(MSG_HUD_SHOW, kHudFade);
        // The cursor is shown only after it is back in its old place, so its jump from the centre
        // is not seen.
        RevealCursor();
        return false;
    case WM_MOUSEMOVE:
    {
        if (!m_cameraFlags.GetFlag(CAM_MOUSE_LOOK))
            return false;
        POINT point = event->GetPoint();
        ToLocalPoint(&point);
        const POINT centre = Centre();
        const int dx = point.x - centre.x;
        const int dy = point.y - centre.y;
        // Shift or a held movement key selects pitch and pan; otherwise the same motion drives the
        // two rotations. Ten pixels sideways give 10 * 3.0 * 0.035 = 1.05 degrees, about 0.018
        // radians, and ten pixels down give 5.4 degrees. The vertical angles are clamped, while
        // the horizontal ones run on without a limit.
        if (ShiftDown() || m_cameraFlags.GetFlag(CAM_MOVE_MASK))
        {
            m_lookPan -= dx * kLookSpeed * kLookHorizontal * kPi / 180.0f;
            m_lookPitch += dy * kLookSpeed * kLookVertical * kPi / 180.0f;
            m_lookPitch = std::clamp(m_lookPitch, kMinPitch, kMaxPitch);
            m_camera.Pitch(m_lookPitch, 0, 0);
            m_camera.Pan(m_lookPan, 0, 0);
        }
        else
        {
            m_orbitY -= dx * kLookSpeed * kLookHorizontal * kPi / 180.0f;
            m_orbitX += dy * kLookSpeed * kLookVertical * kPi / 180.0f;
            m_orbitX = std::clamp(m_orbitX, kMinOrbitX, kMaxOrbitX);
            m_camera.RotateY(m_orbitY, 0, 0);
            m_camera.RotateX(m_orbitX, 0, 0);
        }
        // SetCursorPos can itself bring another WM_MOUSEMOVE. At the centre both differences are
        // 0, so this test keeps the recentring from feeding itself.
        if (dx != 0 || dy != 0)
            PutCursorAt(centre);
        return false;
    }
    default:
        return false;
    }
}

// ----- The static view -----

StaticCameraShell::StaticCameraShell(const RECT& rect) : CameraShell(rect)
{
    CAnimationCommand().SetStatic();
}

void StaticCameraShell::Activate()
{
    CameraShell::Activate();
    m_camera.Select(0);
    m_script.LoadFromFile("StaticCamera", nullptr);
}

void StaticCameraShell::OnSwingView()
{
    m_script.ViewSwing();
}

void StaticCameraShell::OnLandingView()
{
    m_script.ViewLanding();
}

void StaticCameraShell::OnFlagView()
{
    m_camera.ViewFlagSoftware();
    // Queues the swing view to follow, so the static camera goes back to it without a further
    // request.
    PostCommand(CAMERA_VIEW_SWING);
}

bool StaticCameraShell::Tick()
{
    switch (GetCommand())
    {
    case CAMERA_VIEW_SWING:
        OnSwingView();
        m_camera.Update();
        break;
    case CAMERA_VIEW_LANDING:
        OnLandingView();
        m_camera.Update();
        break;
    default:
        CameraShell::Tick();
        break;
    }
    return true;
}

bool StaticCameraShell::OnKey(ShellEvent* event)
{
    // With Shift held and Caps Lock off, WM_CHAR for this key also carries 78, the capital letter,
    // so one comparison serves key and character messages.
    if (event && event->x == kKeyN && ShiftDown() &&
        (event->message == WM_KEYDOWN || event->message == WM_KEYUP || event->message == WM_CHAR))
    {
        m_script.Unload("StaticCamera");
        m_script.LoadFromFile("StaticCamera", nullptr);
    }
    return CameraShell::OnKey(event);
}

bool StaticCameraShell::OnMouse(ShellEvent* event)
{
    return CameraShell::OnMouse(event);
}
