#include "Game/Screens/GolferEditor/AIAbilityProfile.h"

#include "Platform/Utils/Random.h"

#include <cstring>

bool AIAbilityProfile::SetValues(const AIAbilityVal& values)
{
    std::memcpy(&m_values, &values, sizeof(AIAbilityVal));
    return CheckBounds();
}

void AIAbilityProfile::GetValues(AIAbilityVal* values) const
{
    if (values)
        std::memcpy(values, &m_values, sizeof(AIAbilityVal));
}

bool AIAbilityProfile::Differs(const AIAbilityVal& values) const
{
    return std::memcmp(&m_values, &values, sizeof(AIAbilityVal)) != 0;
}

void AIAbilityProfile::Randomize(int level)
{
    std::memset(&m_values, 0, sizeof(AIAbilityVal));
    if (level == kRandomLevel)
        level = random(4);
    if (level >= 0 && level < AICalcAbility::kLevels)
    {
        // The engine's one table of the levels, the same the game's own golfers play by.
        const AIAbilityVal preset = AICalcAbility::ForLevel(level);
        m_values.m_driveDistance = preset.m_driveDistance;
        m_values.m_driveAccuracy = preset.m_driveAccuracy;
        m_values.m_puttsPerHole = preset.m_puttsPerHole;
        m_values.m_birdies = preset.m_birdies;
        m_values.m_averageScore = preset.m_averageScore;
        m_values.m_greensInRegulation = preset.m_greensInRegulation;
        m_values.m_sandSaves = preset.m_sandSaves;
        m_values.m_scrambling = preset.m_scrambling;
        Jitter();
    }
    m_values.m_option = 0;
}

bool AIAbilityProfile::Jitter()
{
    // The draws are taken in this order, so that a seeded generator gives the same golfer.
    m_values.m_driveDistance += static_cast<float>(360 - random(720));
    m_values.m_driveAccuracy += 0.05f - 0.1f * rn();
    m_values.m_puttsPerHole += 0.2f - 0.4f * rn();
    m_values.m_birdies += 0.5f - 1.0f * rn();
    m_values.m_averageScore += 4.0f - 8.0f * rn();
    m_values.m_greensInRegulation += 0.1f - 0.2f * rn();
    m_values.m_sandSaves += 0.1f - 0.2f * rn();
    m_values.m_scrambling += 0.1f - 0.2f * rn();
    // The weaker presets' small shares (0.01) and their birdies (0) would go below nothing: a share
    // stays 0 to 1, and birdies are not fewer than none.
    if (m_values.m_birdies < 0.0f)
        m_values.m_birdies = 0.0f;
    auto share = [](float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); };
    m_values.m_driveAccuracy = share(m_values.m_driveAccuracy);
    m_values.m_greensInRegulation = share(m_values.m_greensInRegulation);
    m_values.m_sandSaves = share(m_values.m_sandSaves);
    m_values.m_scrambling = share(m_values.m_scrambling);
    // The record is packed: its fields are worked on through copies, never through references.
    float average = m_values.m_averageScore;
    AICalcAbility::BoundIsOff(average, 68.0f, 120.0f);
    if (average - 72.0f + m_values.m_birdies < 0.0f)
        average = 72.0f - m_values.m_birdies;
    m_values.m_averageScore = average;
    return CheckBounds();
}

bool AIAbilityProfile::CheckBounds() const
{
    return AICalcAbility::CheckBounds(m_values);
}

void AIAbilityProfile::ClampShortRange(float* birdies, float* averageScore)
{
    if (!birdies || !averageScore)
        return;
    AICalcAbility::BoundIsOff(*birdies, 0.0f, 5.5f);
    if (*averageScore < 72.0f - *birdies)
        *averageScore = 72.0f - *birdies;
}

void AIAbilityProfile::ClampLongRange(float* averageScore, float* birdies)
{
    if (!birdies || !averageScore)
        return;
    AICalcAbility::BoundIsOff(*averageScore, 66.5f, 144.0f);
    if (*birdies < 72.0f - *averageScore)
        *birdies = 72.0f - *averageScore;
}

int AIAbilityProfile::GetLevel() const
{
    const float average = m_values.m_averageScore;
    if (average > 95.0f)
        return 0;
    if (average > 85.0f)
        return 1;
    if (average >= 75.0f)
        return 2;
    return 3;
}
