// Computer golfers' ability profiles: the presets and their random variation, the bounds between
// birdies and the average score, the level, and that a golfer made stronger plays better rounds.

#include "Game/Screens/GolferEditor/AIAbilityProfile.h"
#include "Platform/CourseData/CourseFile.h"
#include "Engine/AI/ComputerGolfer.h"
#include "Engine/Golf/GolfPhysics.h"
#include "Platform/Utils/Random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
TEST(AIAbilityProfileTest, ALevelTwoGolferIsThePresetVariedWithinItsRanges)
{
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        SeedRandom(seed);
        AIAbilityProfile profile;
        profile.Values().m_option = 1;
        profile.Randomize(2);
        const AIAbilityVal& v = profile.Values();
        SCOPED_TRACE(seed);
        EXPECT_GE(+v.m_driveDistance, 8641.0f);
        EXPECT_LE(+v.m_driveDistance, 9360.0f);
        EXPECT_NEAR(+v.m_driveAccuracy, 0.65f, 0.0501f);
        EXPECT_NEAR(+v.m_puttsPerHole, 2.0f, 0.2001f);
        EXPECT_NEAR(+v.m_birdies, 1.0f, 0.5001f);
        EXPECT_NEAR(+v.m_averageScore, 82.0f, 4.0001f);
        EXPECT_NEAR(+v.m_greensInRegulation, 0.4f, 0.1001f);
        EXPECT_NEAR(+v.m_sandSaves, 0.2f, 0.1001f);
        EXPECT_NEAR(+v.m_scrambling, 0.1f, 0.1001f);
        EXPECT_EQ(+v.m_option, 0);
        uint8_t zeros[46] = {};
        EXPECT_EQ(std::memcmp(v.m_engine, zeros, sizeof(zeros)), 0);
        // An average above 85 reads as level 1: the level shown follows the values, not the preset.
        EXPECT_EQ(profile.GetLevel(), v.m_averageScore > 85.0f ? 1 : 2);
    }
}

TEST(AIAbilityProfileTest, TheWeakestGolfersSharesAndBirdiesNeverGoBelowNothing)
{
    // Sand saves and scrambling of levels 0 and 1 are 0.01 before the variation of +-0.1, and their
    // birdies 0 before +-0.5.
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        SeedRandom(seed);
        AIAbilityProfile profile;
        profile.Randomize(static_cast<int>(seed % 2));
        EXPECT_GE(+profile.Values().m_sandSaves, 0.0f) << seed;
        EXPECT_GE(+profile.Values().m_scrambling, 0.0f) << seed;
        EXPECT_GE(+profile.Values().m_birdies, 0.0f) << seed;
        EXPECT_TRUE(profile.CheckBounds()) << seed;
    }
}

TEST(AIAbilityProfileTest, TheSameSeedGivesTheSameGolferAndOtherLevelsGiveNothing)
{
    SeedRandom(77);
    AIAbilityProfile first;
    first.Randomize(AIAbilityProfile::kRandomLevel);
    SeedRandom(77);
    AIAbilityProfile second;
    second.Randomize(AIAbilityProfile::kRandomLevel);
    EXPECT_FALSE(first.Differs(second.Values()));
    second.Values().m_scrambling += 0.01f;
    EXPECT_TRUE(first.Differs(second.Values()));

    AIAbilityProfile none;
    none.Randomize(7);
    AIAbilityVal zero{};
    EXPECT_FALSE(none.Differs(zero));
    EXPECT_FALSE(none.CheckBounds());
}

TEST(AIAbilityProfileTest, BirdiesAndAverageScoreAlwaysReachSeventyTwoTogether)
{
    // A strong golfer's jitter may take the average below 72 - birdies: it is raised.
    for (uint32_t seed = 1; seed <= 300; ++seed)
    {
        SeedRandom(seed);
        AIAbilityProfile profile;
        profile.Randomize(3);
        const AIAbilityVal& v = profile.Values();
        EXPECT_GE(+v.m_averageScore + v.m_birdies, 72.0f - 1e-4f) << seed;
        EXPECT_GE(+v.m_averageScore, 68.0f) << seed;
    }
    struct Case
    {
        float birdies, average;
        float shortBirdies, shortAverage; // after ClampShortRange
        float longAverage, longBirdies;   // after ClampLongRange
    };
    const Case cases[] = {
        {3.4f, 68.1f, 3.4f, 68.6f, 68.1f, 3.9f},
        {7.0f, 60.0f, 5.5f, 66.5f, 66.5f, 7.0f},
        {-1.0f, 150.0f, 0.0f, 150.0f, 144.0f, -1.0f},
        {1.0f, 80.0f, 1.0f, 80.0f, 80.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        float birdies = c.birdies, average = c.average;
        AIAbilityProfile::ClampShortRange(&birdies, &average);
        EXPECT_NEAR(birdies, c.shortBirdies, 1e-4);
        EXPECT_NEAR(average, c.shortAverage, 1e-4);
        birdies = c.birdies;
        average = c.average;
        AIAbilityProfile::ClampLongRange(&average, &birdies);
        EXPECT_NEAR(average, c.longAverage, 1e-4);
        EXPECT_NEAR(birdies, c.longBirdies, 1e-4);
    }
}

TEST(AIAbilityProfileTest, TheLevelFollowsTheAverageScore)
{
    const std::pair<float, int> cases[] = {{120.0f, 0}, {95.5f, 0}, {95.0f, 1}, {85.5f, 1},
                                           {85.0f, 2},  {75.0f, 2}, {74.9f, 3}, {66.5f, 3}};
    for (auto [average, level] : cases)
    {
        AIAbilityProfile profile;
        profile.Values().m_averageScore = average;
        EXPECT_EQ(profile.GetLevel(), level) << average;
    }
}

// A golfer whose values the player raised plays better rounds than the golfer it was: the engine's
// computer golfer takes the profile's values.
TEST(AIAbilityProfileTest, AGolferMadeStrongerPlaysMeasurablyBetterRounds)
{
    std::string error;
    Golf::ClubTable clubs;
    ASSERT_TRUE(clubs.Load(PARVELLA_SOURCE_DATA, error)) << error;
    CourseData::CourseFile course;
    ASSERT_TRUE(CourseData::CourseFile::Load(std::string(PARVELLA_SOURCE_DATA) + "/Courses/CedarRidge.crs",
                                             course, error))
        << error;
    AI::RoundSimulator simulator(course, clubs);

    SeedRandom(2026);
    AIAbilityProfile weak;
    weak.Randomize(1);
    AIAbilityProfile strong;
    ASSERT_TRUE(strong.SetValues(weak.Values()));
    // What a player does on the computer ability tab: longer and straighter drives, fewer putts,
    // more greens, a better average.
    AIAbilityVal& v = strong.Values();
    v.m_driveDistance = 265.0f * 36.0f;
    v.m_driveAccuracy = 0.75f;
    v.m_puttsPerHole = 1.8f;
    v.m_greensInRegulation = 0.65f;
    v.m_sandSaves = 0.5f;
    v.m_scrambling = 0.55f;
    float birdies = 3.0f, average = 73.0f;
    AIAbilityProfile::ClampShortRange(&birdies, &average);
    v.m_birdies = birdies;
    v.m_averageScore = average;
    ASSERT_TRUE(strong.CheckBounds());
    EXPECT_EQ(strong.GetLevel(), 3);

    AI::ComputerGolfer before(clubs, weak.Values());
    AI::ComputerGolfer after(clubs, strong.Values());
    const int rounds = 12;
    double beforeStrokes = 0, afterStrokes = 0;
    for (int i = 0; i < rounds; ++i)
    {
        // The same random source for both golfers, round by round.
        Golf::GolfRandom first(1000 + i);
        Golf::GolfRandom second(1000 + i);
        beforeStrokes += simulator.PlayRound(before, first).strokes;
        afterStrokes += simulator.PlayRound(after, second).strokes;
    }
    EXPECT_LT(afterStrokes / rounds, beforeStrokes / rounds - 4.0)
        << "before " << beforeStrokes / rounds << ", after " << afterStrokes / rounds;
}
} // namespace
