#pragma once
// The check of the number of golfers chosen for a game, used by the golfer selection before it
// goes on and by the pairing before it makes the groups.

#include "EngineTypes/GameSettings.h"

// Counts the chosen golfers against the live game's type of play. Golfers that must play (humans
// and computer golfers outside any group) count as players; members of computer golfer groups and
// computer golfers that belong to a group count as computer golfers, unless they are marked not
// eligible. Positive: the golfers may play; 0: their number does not suit the game; negative:
// golfers must be added (-1 to -10) or removed (below -10, -(answer + 10) of them).
// With dropSurplus, the computer golfers marked not eligible are deleted, and when the answer is
// positive, computer golfers beyond it are deleted from the end; players are never dropped.
int CheckPlayerNumbers(PlayerReferenceArray& golfers, bool dropSurplus);

// Explains an answer of CheckPlayerNumbers that does not let the golfers play, in a box titled
// with the type of play. Answers false (and shows nothing) for a positive answer.
bool ShowPlayerNumbersProblem(int answer);
