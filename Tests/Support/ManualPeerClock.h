#pragma once
// The real time of other machines, as PeerClock reads it, moved by hand in a test: Install sets it
// to a start and makes PeerClock read it; a test moves it by writing Now().

#include "Platform/Win/Clock.h"

struct ManualPeerClock
{
    static DWORD& Now()
    {
        static DWORD now = 0;
        return now;
    }
    static DWORD Read() { return Now(); }
    static void Install(DWORD start)
    {
        Now() = start;
        PeerClock::Use(&Read);
    }
};
