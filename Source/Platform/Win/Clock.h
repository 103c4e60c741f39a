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

// Real time, for the waits on other machines and on servers. The program's own clock may step a
// refresh a frame however long the frame took (a steady run) or run faster than the wall: another
// machine answers in real time all the same, so a bound on its answer counts the wall's time as
// well. Tests put a clock of their own in (nullptr gives the real one back).
namespace PeerClock
{
DWORD Now();
void Use(DWORD (*clock)());
} // namespace PeerClock
