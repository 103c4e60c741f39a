#pragma once
// What a golfer's body keeps of its motions besides the strokes: the motions its player's options
// gave it when it was put on the course, the walk it is drawn on between two places, and the motion
// it plays while it waits its turn. Only the drawing of the golfer reads them: no stroke, order of
// play or score depends on them, so a network game plays the same whichever options each machine
// has.

#include "EngineTypes/Position.h"
#include "Platform/Win/WinTypes.h"

#include <cstdint>

// The motions of a golfer waiting its turn, played one after another.
enum class WaitingMotion : uint8_t
{
    None,
    Stand, // standing still a while
    ShiftWeight,
    LookAbout,
    PracticeSwing,
};

// The motions a golfer plays, as the options' golfer page chooses them.
struct GolferMotionSet
{
    bool idle = false;      // moves while it waits its turn
    bool walk = false;      // walks to its ball instead of being put there
    bool celebrate = false; // celebrates a fine shot
};

struct GolferMotionState
{
    GolferMotionSet set;
    // Where the golfer is drawn: on its way from one place to another from a time over a time, or
    // standing at the last once the walk is over. A new hole puts it at its place at once.
    bool placed = false;
    int hole = 0;
    APosition from;
    APosition to;
    DWORD walkStart = 0;
    DWORD walkLength = 0;
    // The waiting motion under way, since when and for how long, and how many it has played.
    WaitingMotion waiting = WaitingMotion::None;
    DWORD waitingStart = 0;
    DWORD waitingLength = 0;
    uint32_t waitingCount = 0;
};
