/*
 * Keeps a client's keys and most clicks away from the base setup screen, and sends the settings
 * out once the host's forward is accepted.
 */
#include "Game/Screens/Network/NetworkGameSetupShell.h"

#include "Game/Shells/Shell.h"
#include "Platform/Win/Window.h"

NetworkGameSetupShell::NetworkGameSetupShell(CShell* owner) : GameSetupShell(owner) {}

bool NetworkGameSetupShell::OnForward()
{
    const bool accepted = GameSetupShell::OnForward();
    // The base runs first, so a refused forward sends nothing.
    if (accepted && IsHost())
        m_network.SendGameSettings(NetworkCommand::TargetEverybody);
    return accepted;
}

bool NetworkGameSetupShell::OnKey(ShellEvent* event)
{
    if (!IsHost())
        return false;
    return GameSetupShell::OnKey(event);
}

bool NetworkGameSetupShell::OnMouse(ShellEvent* event)
{
    if (!IsHost() && event)
    {
        // Point and rectangle must both be local before they are compared. With a local bottom of
        // 600 the limit is 570: y 569 stops here, y 570 goes on to the base.
        POINT point = event->GetPoint();
        ToLocalPoint(&point);
        RECT area = *GetRect();
        ToLocalRect(&area);
        area.bottom -= BarStrip;
        if (point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom)
            return false;
    }
    return GameSetupShell::OnMouse(event);
}

bool NetworkGameSetupShell::OnMessage(ShellEvent* event)
{
    // Calls CDialogScreen directly, passing over GameSetupShell.
    return CDialogScreen::OnMessage(event);
}
