#pragma once
// A computer golfer's abilities as the golfer editor works on them: the preset values of each
// ability level, the random variation a new golfer gets, the bounds kept between birdies and the
// average score, and the level that follows from the average score. The values are the engine's
// record (AIAbilityVal), copied and compared only as a whole.

#include "EngineTypes/Player.h"

#include <cstdint>

class AIAbilityProfile
{
public:
    // Level 4 asks for one of the four levels at random.
    static constexpr int kRandomLevel = 4;

    // Copies the values in; answers whether they lie within the engine's bounds.
    bool SetValues(const AIAbilityVal& values);
    void GetValues(AIAbilityVal* values) const;
    bool Differs(const AIAbilityVal& values) const;

    // New values for a level (0 weakest to 3 strongest, 4 one of them at random): the level's
    // preset varied at random. Any other level leaves every value at zero.
    void Randomize(int level);
    // Varies every value a little at random; answers whether they stay within bounds.
    bool Jitter();
    bool CheckBounds() const;

    // The corrections of typed values: birdies kept to 0..5.5 and the average score raised to
    // 72 - birdies; or the average score kept to 66.5..144 and birdies raised to 72 - average.
    static void ClampShortRange(float* birdies, float* averageScore);
    static void ClampLongRange(float* averageScore, float* birdies);

    // The ability level the average score stands for.
    int GetLevel() const;

    void SetOption(uint8_t option) { m_values.m_option = option; }
    uint8_t GetOption() const { return m_values.m_option; }

    const AIAbilityVal& Values() const { return m_values; }
    AIAbilityVal& Values() { return m_values; }

private:
    AIAbilityVal m_values{};
};
