#include "Platform/Utils/StampClock.h"

#include "Platform/Win/Clock.h"

StampClock::StampClock()
{
    DWORD now = GetTickCount();
    for (DWORD& stamp : m_stamps)
    {
        stamp = now;
    }
}

void StampClock::Stamp(int channel)
{
    if (channel >= 0 && channel < kChannels)
    {
        m_stamps[channel] = GetTickCount();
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
