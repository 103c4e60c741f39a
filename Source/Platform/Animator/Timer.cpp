/*
 * Counts running milliseconds as an unsigned tick difference, shifting the start forward by each
 * pause's length.
 */
#include "Platform/Animator/Timer.h"

#include "Platform/Win/Clock.h"

Timer::Timer(DWORD interval) : m_start(GetTickCount()), m_interval(interval) {}

void Timer::ReStart()
{
    m_start = GetTickCount();
    m_paused = false;
}

void Timer::Pause(bool paused)
{
    // A second Pause(true) would otherwise move m_pausedAt and count paused time as run.
    if (paused == m_paused)
        return;
    DWORD now = GetTickCount();
    if (paused)
        m_pausedAt = now;
    else
        m_start += now - m_pausedAt; // the paused time does not count
    m_paused = paused;
}

DWORD Timer::Elapsed() const
{
    DWORD now = m_paused ? m_pausedAt : GetTickCount();
    return now - m_start;
}
