#include "Game/OnCourse/SwingCameraShells.h"

#include "EngineTypes/Player.h"
#include "Game/Shells/ShellHost.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/OnCourse/ClickMeterShell.h"
#include "Game/OnCourse/IndicatorShell.h"
#include "Game/OnCourse/InterfaceControlShell.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/PlayerControlShell.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/FullScreen.h"
#include "Platform/Image/Image.h"
#include "Engine/TriClickMeter.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"

namespace
{
// The meter is laid out for a 1024-pixel-wide screen.
constexpr float kMeterSide = 185.0f;
constexpr DWORD kDynamicFade = 600;
constexpr DWORD kStaticFade = 1;
// How far the dynamic view's golfer area reaches toward the screen's middle (the static view's
// does not reach toward it at all).
constexpr int kDynamicReach = 100;
constexpr int kNoReach = -1;

void SendHudMessage(UINT id, DWORD fade)
{
    if (CShell* root = CShell::GetAppShell())
    {
        ShellEvent event = ShellEvent::AppMessage(id, static_cast<intptr_t>(fade));
        root->OnMessage(&event);
    }
}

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

RECT FullScreen()
{
    return FullScreenRectOr(1024, 768);
}
} // namespace

SwingViewParts::SwingViewParts(CameraShell* view, DWORD fade, int reach, bool dynamic)
    : m_view(view), m_fade(fade), m_reach(reach), m_dynamic(dynamic)
{
}

void SwingViewParts::CreateMeter()
{
    const RECT full = FullScreen();
    const int screenWidth = full.right - full.left;
    const int screenHeight = full.bottom - full.top;
    const float size = screenWidth / 1024.0f * kMeterSide;
    const RECT* rect = m_view->GetRect();
    const POINT point{(rect->right - rect->left) - static_cast<int>(size) - 10,
                      (rect->bottom - rect->top) - static_cast<int>(size) - 50};
    m_meter = new ClickMeterShell(m_view, size, point);

    // A meter placed on a screen of another size goes back to its default place.
    RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
    int storedWidth = 0;
    int storedHeight = 0;
    if (!entry.GetInt(kScreenWidthValue, storedWidth))
        storedWidth = 0;
    if (!entry.GetInt(kScreenHeightValue, storedHeight))
        storedHeight = 0;
    if (storedWidth != screenWidth || storedHeight != screenHeight)
    {
        POINT at = point;
        m_meter->Move(&at);
    }
    m_view->AttachShell(m_meter);
}

TriClickMeter* SwingViewParts::GetTriClickMeter() const
{
    return m_meter ? m_meter->GetMeter() : nullptr;
}

PlayerControlShell* SwingViewParts::Control() const
{
    return m_view->ViewedControl();
}

bool SwingViewParts::HardwareDisplay() const
{
    CDisplay* display = GetDisplay();
    return display && display->IsHardware();
}

void SwingViewParts::ShowMeter(bool show)
{
    FlagHandler& flags = m_view->m_cameraFlags;
    TriClickMeter* meter = GetTriClickMeter();
    if (!meter)
        return;
    if (show && !flags.GetFlag(CAM_METER_SHOWN))
    {
        m_meter->ResetMeter();
        m_view->StartAnimation(meter, 0);
        flags.SetFlag(CAM_METER_SHOWN, true);
    }
    else if (!show && flags.GetFlag(CAM_METER_SHOWN))
    {
        m_view->StopAnimation(meter);
        flags.SetFlag(CAM_METER_SHOWN, false);
    }
}

bool SwingViewParts::IsCoveredByScreen() const
{
    CShell* capture = CShell::GetCaptureShell();
    if (!capture)
        return false;
    // The view's own level and what it holds (its panels and bars) are the round, not over it.
    const CShell* level = m_view->Level();
    for (const CShell* shell = capture; shell; shell = shell->GetParent())
        if (shell == level || shell == m_view)
            return false;
    return true;
}

void SwingViewParts::BeforeTick()
{
    PlayerControlShell* control = Control();
    CPlayer* player = control ? PlayerCommand(m_view->m_gameId, m_view->m_playerIndex).GetPlayer() : nullptr;
    const int method = player ? player->GetControlMethod() : 0;
    // A golfer who has holed out has no swing left on the hole: the meter goes once the ball has
    // dropped (not while the putt still rolls to the cup).
    PlayerCommand golfer(m_view->m_gameId, m_view->m_playerIndex);
    const bool holedOut = player && golfer.IsBallInCup() && !golfer.IsBallInFlight();
    const bool show =
        player && (method == kMeterMethodA || method == kMeterMethodB) && player->IsLocalHuman() && !holedOut;
    ShowMeter(show);
    if (player)
        player->ClickMeter(show ? GetTriClickMeter() : nullptr);
    // A screen opened over the round (the scorecard, the leader board, the caddie book, the
    // options, a save dialog) holds the keys while it is open. The dial is drawn in the view and
    // would stand over that screen: it goes while the screen is open and comes back as it was.
    if (TriClickMeter* meter = GetTriClickMeter())
    {
        const bool covered = show && IsCoveredByScreen();
        if (covered && meter->IsShown())
            meter->Hide();
        else if (!covered && !meter->IsShown())
            meter->Show();
    }

    switch (m_view->GetCommand())
    {
    case CAMERA_SWING_START:
        StartSwing();
        break;
    case CAMERA_SWING_WAIT:
        WaitSwing();
        break;
    default:
        break;
    }
}

void SwingViewParts::StartSwing()
{
    m_view->m_cameraFlags.SetFlag(CAM_CURSOR_MASK, false);
    HideCursor();
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    if (m_meter)
        m_meter->ResetMeter();
    if (TriClickMeter* meter = GetTriClickMeter())
        meter->NoteFirstClick(m_swingClick);
    m_view->m_swingHudHidden = true;
    if (HardwareDisplay())
        SendHudMessage(MSG_HUD_HIDE_FOR_SWING, m_fade);
    // The control may be gone (the golfer left the game): there is no swing to send then, and the
    // wait below ends at once.
    PlayerControlShell* control = Control();
    GameShell* group = control ? m_view->Level()->GetGroupShell(m_view->m_gameId) : nullptr;
    if (control && group)
    {
        control->PostCommandFirst(PLAYERCMD_SWING);
        // The control is stepped by its own group, which keeps its list of controls right when
        // the step ends the control.
        group->TickShell(control);
    }
    if (!m_dynamic)
    {
        SetCursorPos(cursor.x, cursor.y);
        RevealCursor();
    }
    m_view->PostCommandFirst(CAMERA_SWING_WAIT);
    ShellHost::FlushInputMessages();
}

void SwingViewParts::WaitSwing()
{
    PlayerControlShell* control = Control();
    if (control)
    {
        const int front = control->PeekCommand();
        if (front != PLAYERCMD_BALL_AT_REST && front != PLAYERCMD_PRESHOT)
        {
            m_view->PostCommand(CAMERA_SWING_WAIT);
            return;
        }
    }
    // The swing is over (or its golfer's control is gone, so nothing is left to wait for).
    if (m_meter)
        m_meter->ResetMeter();
    m_view->m_swingHudHidden = false;
    if (HardwareDisplay())
        SendHudMessage(MSG_HUD_SHOW, m_fade);
    if (m_dynamic)
        RevealCursor();
}

bool SwingViewParts::InSwingArea(POINT point)
{
    POINT local = point;
    m_view->ToLocalPoint(&local);
    if (m_meter && m_view->m_cameraFlags.GetFlag(CAM_METER_SHOWN))
    {
        POINT meterPoint = local;
        if (m_meter->HitTest(&meterPoint))
            return true;
    }
    return m_view->HitTestGolferArea(local, m_reach);
}

bool SwingViewParts::ViewSettled()
{
    return m_view->GetCommand() != CAMERA_VIEW_SWING && m_view->FindCommand(CAMERA_VIEW_SWING, false) < 0 &&
           !m_view->GetCameraCommand().IsTransition();
}

bool SwingViewParts::SetCursor(ShellEvent* event)
{
    PlayerControlShell* control = Control();
    if (!event || !control)
        return false;
    POINT point = event->GetPoint();
    CPlayer* player = PlayerCommand(m_view->m_gameId, m_view->m_playerIndex).GetPlayer();
    if (player && m_view->HitTestBall(&point) && player->Flags().GetFlag(kBallFlags))
    {
        m_view->m_cameraFlags.SetFlag(CAM_BALL_CURSOR, true);
        ::SetCursor(LoadCursor(GetBmpInstance(), kBallCursor));
        return true;
    }
    if (m_view->CanInteract() && PlayerCommand(m_view->m_gameId, m_view->m_playerIndex).AtBallPosition() &&
        ViewSettled() && InSwingArea(point))
    {
        ::SetCursor(LoadCursor(GetBmpInstance(), kAddressCursor));
        if (control->FindCommand(PLAYERCMD_ADDRESS_BALL, false) < 0)
            control->PostCommand(PLAYERCMD_ADDRESS_BALL);
        m_view->m_cameraFlags.SetFlag(CAM_SWING_READY, true);
        return true;
    }
    if (control->FindCommand(PLAYERCMD_UNADDRESS_BALL, false) < 0)
        control->PostCommand(PLAYERCMD_UNADDRESS_BALL);
    return false;
}

bool SwingViewParts::Mouse(ShellEvent* event)
{
    if (!event)
        return false;
    TriClickMeter* meter = GetTriClickMeter();
    if ((event->message == WM_LBUTTONDOWN || event->message == WM_LBUTTONDBLCLK) && meter &&
        meter->IsRunning())
    {
        // The meter takes every press of the left button from the host itself, at the time it
        // was made; the view only keeps the press from doing anything else while the meter runs.
        return true;
    }
    if ((event->message == WM_LBUTTONDOWN || event->message == WM_LBUTTONDBLCLK) &&
        m_view->m_cameraFlags.GetFlag(CAM_SWING_READY))
    {
        if (GameLevelShell* level = m_view->Level())
            if (InterfaceControlShell* panel = level->GetInterfaceControl())
                panel->SendCommand(HUD_HIDE_SLOPE_GRID);
        // The swing starts at a later step; its first click counts when it was made.
        m_swingClick = TriClickMeter::InputTime(GetMessageTime(), GetTickCount());
        m_view->PostCommand(CAMERA_SWING_START);
        return true;
    }
    return false;
}

bool SwingViewParts::Key(ShellEvent* event)
{
    TriClickMeter* meter = GetTriClickMeter();
    if (event && event->message == WM_KEYDOWN && event->x == VK_SPACE && meter && meter->IsRunning())
    {
        // The key counts when it was pressed, not when this step handles it.
        const DWORD now = GetTickCount();
        if (!meter->Click(TriClickMeter::InputTime(GetMessageTime(), now)))
            meter->Click(now);
        return true;
    }
    return false;
}

// ----- The dynamic swing view -----

DynamicSwingCameraShell::DynamicSwingCameraShell(const RECT& rect)
    : DynamicCameraShell(rect), m_parts(this, kDynamicFade, kDynamicReach, true)
{
    m_parts.CreateMeter();
    CAnimationCommand().SetDynamic();
}

int DynamicSwingCameraShell::Deactivate()
{
    // The view lets its children go as it deactivates, the meter among them.
    const int result = DynamicCameraShell::Deactivate();
    m_parts.ForgetMeter();
    return result;
}

bool DynamicSwingCameraShell::Tick()
{
    m_parts.BeforeTick();
    return DynamicCameraShell::Tick();
}

bool DynamicSwingCameraShell::OnSetCursor(ShellEvent* event)
{
    if (DynamicCameraShell::OnSetCursor(event))
        return true;
    return m_parts.SetCursor(event);
}

bool DynamicSwingCameraShell::OnMouse(ShellEvent* event)
{
    if (m_parts.Mouse(event))
        return true;
    return DynamicCameraShell::OnMouse(event);
}

bool DynamicSwingCameraShell::OnKey(ShellEvent* event)
{
    if (m_parts.Key(event))
        return true;
    return DynamicCameraShell::OnKey(event);
}

// ----- The static swing view -----

StaticSwingCameraShell::StaticSwingCameraShell(const RECT& rect)
    : StaticCameraShell(rect), m_parts(this, kStaticFade, kNoReach, false)
{
    m_parts.CreateMeter();
}

int StaticSwingCameraShell::Deactivate()
{
    const int result = StaticCameraShell::Deactivate();
    m_parts.ForgetMeter();
    return result;
}

bool StaticSwingCameraShell::Tick()
{
    m_parts.BeforeTick();
    return StaticCameraShell::Tick();
}

bool StaticSwingCameraShell::OnSetCursor(ShellEvent* event)
{
    if (StaticCameraShell::OnSetCursor(event))
        return true;
    return m_parts.SetCursor(event);
}

bool StaticSwingCameraShell::OnMouse(ShellEvent* event)
{
    if (m_parts.Mouse(event))
        return true;
    return StaticCameraShell::OnMouse(event);
}

bool StaticSwingCameraShell::OnKey(ShellEvent* event)
{
    if (m_parts.Key(event))
        return true;
    return StaticCameraShell::OnKey(event);
}
