#pragma once
// The animation library's timer: a start on the process clock, an interval and a paused flag.

#include "Platform/Win/WinTypes.h"

class Timer
{
public:
    explicit Timer(DWORD interval = 0);
    virtual ~Timer() = default;

    // Starts again from now and runs.
    void ReStart();
    void Pause(bool paused);
    bool IsPaused() const { return m_paused; }
    DWORD GetInterval() const { return m_interval; }
    void SetInterval(DWORD interval) { m_interval = interval; }
    // Milliseconds run since the start, not counting paused time.
    DWORD Elapsed() const;
    // Whether a whole interval has run (always, for an interval of 0).
    bool Expired() const { return Elapsed() >= m_interval; }

private:
    DWORD m_start;
    DWORD m_interval;
    bool m_paused = false;
    DWORD m_pausedAt = 0;
};

// A timer whose interval never changes after construction.
class ConstantTimer : public Timer
{
public:
    explicit ConstantTimer(DWORD interval = 0) : Timer(interval) {}
};
