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
