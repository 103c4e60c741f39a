/*
 * Tests figures against fixed ranges and changes none of them; the two record checks can also give
 * a reason, written only when the answer is false and the caller passed a string.
 */
#include "EngineTypes/RecordChecks.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"

namespace RecordChecks
{
bool RoundFitsHoles(int round, int firstHole, int lastHole)
{
    // A single round's holes are those of one round (a record that names none plays the course's).
    if (round == 0)
        return firstHole <= kLastSingleRoundHole && lastHole <= kLastSingleRoundHole;
    if (round < 1 || round > kMostRounds)
        return false;
    // Both ends must match, not just lie within the round: round 2 takes holes 19 to 36, and round
    // 2 on holes 19 to 27 is refused.
    return firstHole == (round - 1) * kHolesPerRound + 1 && lastHole == round * kHolesPerRound;
}

bool SettingsFit(const CBaseGameSettings& base, std::string* why)
{
    const int round = base.m_round;
    const int first = base.m_firstHole;
    const int last = base.m_lastHole;
    if (RoundFitsHoles(round, first, last))
        return true;
    if (why)
    {
        // A round above the limit is reported without its holes; a negative round takes the other
        // branch and is reported with them.
        if (round > kMostRounds)
            *why = "round " + std::to_string(round) + " of an event of " + std::to_string(kMostRounds);
        else
            *why = "round " + std::to_string(round) + " on holes " + std::to_string(first) + " to " +
                   std::to_string(last);
    }
    return false;
}

bool GolferFits(const PlayerTraits& traits, std::string* why)
{
    const int handicap = traits.m_handicap;
    const int level = traits.m_abilityLevel;
    if (handicap < kLowestHandicap || handicap > kHighestHandicap)
    {
        if (why)
            *why = "a handicap of " + std::to_string(handicap) + " tenths";
        return false;
    }
    if (level > kHighestAbilityLevel)
    {
        if (why)
            *why = "ability level " + std::to_string(level);
        return false;
    }
    return true;
}
} // namespace RecordChecks
