/*
 * Sums a player's strokes over either nine of the round in play, located from the running hole
 * number, and rounds the handicap from tenths to a whole number.
 */
#include "EngineTypes/Player.h"

namespace
{
const int kHolesPerRound = 18;
const int kHolesPerNine = 9;
} // namespace

// The first running hole of the round in play (1, 19, 37 or 55).
static int FirstHoleOfRound(int runningHole)
{
    // Subtracting 1 first keeps hole 18 in the first round (17 / 18 = 0); zero or less also falls
    // there.
    const int round = runningHole > 0 ? (runningHole - 1) / kHolesPerRound : 0;
    return round * kHolesPerRound + 1;
}

int CPlayer::OutScore() const
{
    const int first = FirstHoleOfRound(RunningHoleNumber());
    int strokes = 0;
    for (int hole = first; hole < first + kHolesPerNine; ++hole)
        strokes += GetStrokesEntry(hole);
    return strokes;
}

int CPlayer::InScore() const
{
    // At running hole 20 the round starts at 19, so this sums 28 to 36.
    const int first = FirstHoleOfRound(RunningHoleNumber()) + kHolesPerNine;
    int strokes = 0;
    for (int hole = first; hole < first + kHolesPerNine; ++hole)
        strokes += GetStrokesEntry(hole);
    return strokes;
}

int CPlayer::GetAdjustedStrokes(int hole, bool) const
{
    return GetStrokesEntry(hole);
}

int CPlayer::GetLocalHandicap() const
{
    const int tenths = GetHandicap();
    // Halves round away from zero: 125 gives 13, -125 gives -13. Negatives are negated first
    // because integer division truncates toward zero.
    return tenths >= 0 ? (tenths + 5) / 10 : -((-tenths + 5) / 10);
}
