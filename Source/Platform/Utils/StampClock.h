#pragma once
// A set of stop watches on the process clock: each channel remembers the tick of its last stamp
// and tells how many milliseconds have passed since.

#include "Platform/Win/WinTypes.h"

class StampClock
{
public:
    static const int kChannels = 16;

    // Every channel starts stamped at the moment of construction.
    StampClock();

    // Notes the current tick on a channel; a channel outside 0..kChannels-1 is ignored.
    void Stamp(int channel = 0);
    // Milliseconds since the channel's last stamp (0 for a channel outside the range). The tick
    // count wraps after 49 days; the difference stays right across the wrap.
    DWORD Since(int channel = 0) const;
    // The same as Since: the milliseconds since the channel's last stamp.
    DWORD LastStamp(int channel = 0) const { return Since(channel); }
    // The tick of the channel's last stamp.
    DWORD GetStamp(int channel = 0) const;
    // Whether a bound has passed since the channel's last stamp both on the program's clock and on
    // real time (PeerClock): the bound of a wait on another machine, which a program running
    // faster than the wall must not cut short.
    bool PeerWaitOver(int channel, DWORD bound) const;

private:
    DWORD m_stamps[kChannels];
    DWORD m_peerStamps[kChannels];
};
