// How many golfers the live game's type of play takes. The answer lets the pairing split the
// golfers into groups that the type of play allows, so a match never leaves a golfer alone.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/SystemCommand.h"

namespace
{
// The most golfers a game holds: a shoot-out is one field on one hole; every other game holds as
// many as a saved game carries.
const int kShootOutGolfers = 10;
const int kGameGolfers = 64;
// A negative answer counts golfers to add up to this many; below it, golfers to remove.
const int kAddLimit = 10;

int AtLeastOne(int value)
{
    return value < 1 ? 1 : value;
}

// True when this many golfers fall into groups of an allowed size with no group below the
// minimum: the same test the pairing makes when it picks its group size.
bool Splits(int golfers, int teamSize, int minGroup, int maxGroup)
{
    if (golfers < minGroup)
        return false;
    for (int size = minGroup; size <= maxGroup; ++size)
    {
        if (size % teamSize != 0)
            continue;
        const int rest = golfers % size;
        if (rest == 0 || rest >= minGroup)
            return true;
    }
    return false;
}
} // namespace

int CTeam::PlayerNumbersValid(int players, int computers)
{
    const CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (players < 0)
        players = 0;
    if (computers < 0)
        computers = 0;
    const int total = players + computers;
    if (total == 0)
        return 0;

    const int teamSize = AtLeastOne(settings->TypeOfPlayTeamSize());
    const int minGroup = AtLeastOne(settings->TypeOfPlayMinGroupSize());
    int maxGroup = AtLeastOne(settings->TypeOfPlayMaxGroupSize());
    if (maxGroup < minGroup)
        maxGroup = minGroup;
    const int most = settings->TypeOfPlay() == TYPEOFPLAY_SHOOTOUT ? kShootOutGolfers : kGameGolfers;

    // Golfers who must play and are too many for the game have to be taken off by the player.
    if (players > most)
        return -(kAddLimit + (players - most));

    // As many golfers as fit, in whole teams, leaving out computer golfers from the end first.
    int fit = total < most ? total : most;
    fit -= fit % teamSize;
    for (int count = fit; count >= players && count > 0; count -= teamSize)
        if (Splits(count, teamSize, minGroup, maxGroup))
            return count;

    // Too few: the smallest number of golfers to add that makes the field playable.
    for (int added = 1; added <= kAddLimit && total + added <= most; ++added)
    {
        const int count = total + added;
        if (count % teamSize == 0 && Splits(count, teamSize, minGroup, maxGroup))
            return -added;
    }
    // Nothing to add helps (the players fill the game in a way no group size splits): take off
    // the players that are left over from whole teams.
    const int over = players % teamSize;
    return over > 0 ? -(kAddLimit + over) : 0;
}
