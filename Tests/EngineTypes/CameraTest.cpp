/*
 * Checks saved camera presets, the clock, path and camera types, and the play-now record through
 * their public calls. The preset test derives from TempUserFolderTest because it saves and loads;
 * the other two work on local objects alone. Steps within a test build on earlier ones, so their
 * order matters.
 */
#include "EngineTypes/Camera.h"

#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

class CameraPosTest : public TempUserFolderTest
{
};

TEST_F(CameraPosTest, PresetKeepsItsOffsetAndDirection)
{
    CameraPos preset("Camera", 3);
    preset.SetRect(RECT{1, 2, 3, 4});
    preset.GetDeltaPos().Set(10, 20, 30);
    preset.GetDeltaDir().Set(0, 1, 0);
    // With saving disallowed a plain Save() returns false, while Save(true) overrides the flag.
    preset.SetAllowSave(false);
    EXPECT_FALSE(preset.Save());
    ASSERT_TRUE(preset.Save(true));

    // The number is part of a preset's identity: 3 finds the saved values, 4 under the same name
    // finds nothing.
    CameraPos loaded("Camera", 3);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(20.0f, loaded.GetDeltaPos().y);
    EXPECT_EQ(1.0f, loaded.GetDeltaDir().y);
    EXPECT_EQ(3, loaded.GetRect().right);
    CameraPos other("Camera", 4);
    EXPECT_FALSE(other.Load());
}

TEST(CameraRecords, ClockPathAndCamera)
{
    ClockC clock;
    EXPECT_FALSE(clock.HasStarted());
    EXPECT_EQ(1.0f, clock.GetSpeed());
    clock.Speedup(2.0f);
    // Speedup multiplies the current speed instead of replacing it: 1 * 2 * 1.5 = 3.
    clock.Speedup(1.5f);
    EXPECT_EQ(3.0f, clock.GetSpeed());
    clock.Start(0);
    EXPECT_TRUE(clock.HasStarted());

    BezierPath path;
    EXPECT_EQ(0, path.GetNumPaths());
    path.AddPath({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    EXPECT_EQ(1, path.GetNumPaths());
    // Halfway along the cubic the weights are 1/8, 3/8, 3/8, 1/8, so z = 0 + 3.75 + 7.5 + 3.75 =
    // 15.
    EXPECT_FLOAT_EQ(15.0f, path.PointAt(0, 0.5f).z);
    // Index 1 is one past the only path and gives zero.
    EXPECT_EQ(0.0f, path.PointAt(1, 0.5f).z);

    ApproachPath approach;
    EXPECT_EQ(0.0f, approach.GetDelta());
    EXPECT_EQ(0u, approach.GetTimer().GetInterval());

    Camera camera;
    camera.SetFollowingPlayer(2);
    camera.SetTeeType(1);
    EXPECT_EQ(2, camera.GetFollowingPlayer());
    EXPECT_EQ(1.0f, camera.GetPosition()->w);
}

#include "EngineTypes/PlayNowSettings.h"

TEST(PlayNowRecord, ScenariosFillTheRecordAndOutOfRangeChangesNothing)
{
    CPlayNowGameSettings record;
    EXPECT_EQ(1, record.Level());
    EXPECT_EQ(16, record.StartHoleNum());
    EXPECT_EQ(18, record.EndHoleNum());
    // Set beforehand so the later false shows that loading a scenario clears it.
    record.BeatScenario(true);
    ASSERT_TRUE(record.LoadDefaultScenario(15));
    EXPECT_FALSE(record.BeatScenario());
    EXPECT_EQ(PLAYNOW_FEATUREDGOLFER, record.OpponentType());
    EXPECT_STRNE("", record.ScenarioName());
    // Just outside either end of 1 to 15; the level stays 15 from the last successful load.
    EXPECT_FALSE(record.LoadDefaultScenario(16));
    EXPECT_FALSE(record.LoadDefaultScenario(0));
    EXPECT_EQ(15, record.Level());
    for (int n = 1; n <= CPlayNowGameSettings::kScenarios; ++n)
    {
        ASSERT_TRUE(record.LoadDefaultScenario(n));
        EXPECT_GE(record.StartHoleNum(), 1);
        EXPECT_LE(record.EndHoleNum(), 18);
        EXPECT_LE(record.StartHoleNum(), record.EndHoleNum());
        EXPECT_GE(record.ConditionDifficulty(), 1);
    }
    // The short game plays the par 3s only; a scenario chosen after it plays every hole again.
    ASSERT_TRUE(record.LoadDefaultScenario(2));
    EXPECT_EQ(record.SkipAllExceptType(), 1);
    ASSERT_TRUE(record.LoadDefaultScenario(3));
    EXPECT_EQ(record.SkipAllExceptType(), 0);
}
