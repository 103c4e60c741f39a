#pragma once
// The process clock behind GetTickCount, timeGetTime, StampClock, Sleep and the window timers.
// The program runs on real time; tests switch to a manual clock that only moves when they advance
// it (Sleep advances it too), so nothing in a test ever waits for real.

#include "Platform/Win/WinTypes.h"

DWORD GetTickCount();
DWORD timeGetTime();
void Sleep(DWORD milliseconds);

namespace ProcessClock
{
// Switches between real time (false) and the manual clock (true). Switching resets the manual
// clock to the given start value; like the real clock it starts well away from zero, as a machine
// that has been up for a while does.
void UseManual(bool manual, DWORD start = 10000000);
bool IsManual();
// Moves the manual clock forward; ignored on real time.
void Advance(DWORD milliseconds);
// Sets the manual clock; ignored on real time.
void Set(DWORD now);
} // namespace ProcessClock
