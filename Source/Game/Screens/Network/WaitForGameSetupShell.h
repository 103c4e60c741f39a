#pragma once
// What a client machine of a network game shows after choosing its golfers while the host sets the
// game up; it goes on to the pairing when the host's game settings are there.

#include "Game/Screens/Network/NetworkWaitScreen.h"

class WaitForGameSetupShell : public NetworkWaitScreen
{
public:
    enum : int
    {
        Text = 27450,
        // The box shown when the host has not sent the settings within the bound.
        TextGaveUp = 41250,
        Result = 107,
    };

    explicit WaitForGameSetupShell(DWORD bound = HostSettingsWait::kDefaultBound)
        : NetworkWaitScreen(Text, Result, TextGaveUp, bound)
    {
    }
};

// What a client machine shows between the rounds of a four-round event: the host draws the next
// round's pins and sends its settings, and the client's next level starts on them.
class WaitForNextRoundShell : public NetworkWaitScreen
{
public:
    enum : int
    {
        // Start the level (the top shell's command).
        Result = 131,
    };

    explicit WaitForNextRoundShell(DWORD bound = HostSettingsWait::kDefaultBound)
        : NetworkWaitScreen(WaitForGameSetupShell::Text, Result, WaitForGameSetupShell::TextGaveUp, bound)
    {
    }
};
