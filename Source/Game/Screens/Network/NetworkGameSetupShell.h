#pragma once
// The game setup screen of a network game: only the host may change anything, and the host's
// forward sends the settings to every other machine. On a client the keys do nothing and clicks
// reach only the bottom bar's buttons.

#include "Engine/NetworkCommand.h"
#include "Game/Screens/GameSetup/GameSetupShell.h"

class NetworkGameSetupShell : public GameSetupShell
{
public:
    enum : int
    {
        // The strip at the bottom of the screen, where the bar buttons are, stays live on a client.
        BarStrip = 30,
    };

    explicit NetworkGameSetupShell(CShell* owner);

    bool OnForward() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    bool OnMessage(ShellEvent* event) override;

    bool IsHost() { return m_network.GetClientId(-1) == m_network.GetHostId(); }

private:
    NetworkCommand m_network;
};
