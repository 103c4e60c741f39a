#pragma once
// The engine's network session as the round flow uses it. Without a network session this machine
// is alone: it is its own host, and nothing is sent.

#include "Engine/Commands.h"

class NetworkCommand : public DCommand
{
public:
    enum : int
    {
        // The client id of a machine outside any network session.
        NoSession = -1,
    };

    // The client id of a machine (-1: this one).
    int GetClientId(int machine);
    int GetHostId();
    // Sends the selected golfers, and the game settings, to a machine (-1: every machine).
    // False when nothing could be sent.
    bool SendPlayerList(int machine);
    bool SendGameSettings(int machine);
};
