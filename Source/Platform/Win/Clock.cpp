/*
 * Serves the program's ticks from either the steady clock or a manual counter, chosen by s_manual.
 * PeerClock stands apart from that switch: it reads real time unless a replacement function is
 * set, even while the manual clock is on.
 */
#include "Platform/Win/Clock.h"

#include <chrono>
#include <thread>

namespace
{
bool s_manual = false;
DWORD s_manualNow = 10000000;

DWORD RealNow()
{
    // Milliseconds since the machine started, wrapping at 32 bits like the system's tick count.
    auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}
} // namespace

DWORD GetTickCount()
{
    return s_manual ? s_manualNow : RealNow();
}

DWORD timeGetTime()
{
    return GetTickCount();
}

void Sleep(DWORD milliseconds)
{
    // On the manual clock the call returns at once, with the counter moved on by the full time.
    if (s_manual)
        s_manualNow += milliseconds;
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace ProcessClock
{
void UseManual(bool manual, DWORD start)
{
    s_manual = manual;
    // The counter restarts on every call, even when the manual clock was already on.
    s_manualNow = start;
}

bool IsManual()
{
    return s_manual;
}

void Advance(DWORD milliseconds)
{
    if (s_manual)
        s_manualNow += milliseconds;
}

void Set(DWORD now)
{
    if (s_manual)
        s_manualNow = now;
}
} // namespace ProcessClock

namespace PeerClock
{
namespace
{
DWORD (*s_peerClock)() = nullptr;
} // namespace

DWORD Now()
{
    return s_peerClock ? s_peerClock() : RealNow();
}

void Use(DWORD (*clock)())
{
    s_peerClock = clock;
}
} // namespace PeerClock
