#pragma once
// The figures of a game's settings and of a golfer that come from outside the running program (a
// saved game, the settings store, a golfer's profile, another machine's settings and player list):
// each has one range, whichever reader takes it, so that a record one reader keeps is never one
// another refuses. A record that does not fit is refused whole, as a damaged one is.

#include <string>

struct CBaseGameSettings;
struct PlayerTraits;

namespace RecordChecks
{
// The rounds of an event (a single round is round 0) and the holes of each.
constexpr int kMostRounds = 4;
constexpr int kHolesPerRound = 18;
// The holes a single round may name: the course's 18 and the three practice areas.
constexpr int kLastSingleRoundHole = 21;
// A golfer's handicap, in tenths of a stroke: from +10.0 to 54.0.
constexpr int kLowestHandicap = -100;
constexpr int kHighestHandicap = 540;
// A golfer's ability level: 0 (the weakest) to 4 (a tour golfer).
constexpr int kHighestAbilityLevel = 4;

// Whether a round number fits the hole numbers: a single round (0) on holes of one round, round
// 1 to 4 of an event on that round's holes as the card numbers them (1-18, 19-36, 37-54, 55-72).
bool RoundFitsHoles(int round, int firstHole, int lastHole);
// Whether the flat game settings hold figures the program can play; why not, when asked.
bool SettingsFit(const CBaseGameSettings& base, std::string* why = nullptr);
// Whether a golfer's handicap and ability level lie within their ranges; why not, when asked.
bool GolferFits(const PlayerTraits& traits, std::string* why = nullptr);
} // namespace RecordChecks
