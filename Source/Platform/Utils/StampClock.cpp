/*
 * Keeps two ticks per channel, one from the program's clock and one from PeerClock, and always
 * sets them together so that PeerWaitOver can measure the same wait on both.
 */
#include "Platform/Utils/StampClock.h"

#include "Platform/Win/Clock.h"

StampClock::StampClock()
{
    const DWORD now = GetTickCount();
    const DWORD peerNow = PeerClock::Now();
    for (int channel = 0; channel < kChannels; ++channel)
    {
        m_stamps[channel] = now;
        m_peerStamps[channel] = peerNow;
    }
}

void StampClock::Stamp(int channel)
{
    if (channel >= 0 && channel < kChannels)
    {
        m_stamps[channel] = GetTickCount();
        m_peerStamps[channel] = PeerClock::Now();
    }
}

DWORD StampClock::Since(int channel) const
{
    if (channel < 0 || channel >= kChannels)
    {
        return 0;
    }
    return GetTickCount() - m_stamps[channel];
}

DWORD StampClock::GetStamp(int channel) const
{
    if (channel < 0 || channel >= kChannels)
    {
        return 0;
    }
    return m_stamps[channel];
}

// With a bound of 5000, 6000 ms on the program's clock but 2000 ms on the peer clock is not over
// yet. A channel outside the range is never over.
bool StampClock::PeerWaitOver(int channel, DWORD bound) const
{
    if (channel < 0 || channel >= kChannels)
    {
        return false;
    }
    return GetTickCount() - m_stamps[channel] >= bound && PeerClock::Now() - m_peerStamps[channel] >= bound;
}
