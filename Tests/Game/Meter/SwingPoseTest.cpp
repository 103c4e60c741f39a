// The golfer swings in step with the three-click meter: the backswing rises with the marker to the
// top the second click sets, the downswing comes back with it to the ball at the third click, and
// the follow-through runs on from the strike. The putter strokes a putt.

#include "Engine/CourseView.h"
#include "Engine/TriClickMeter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace swing_pose_test
{
constexpr DWORD kStart = 800000;
constexpr DWORD kRise = TriClickMeter::kRiseTime;

float Distance(const DXVector3& a, const DXVector3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

DXVector3 JointAt(const SwingPose& pose, const char* joint)
{
    GolferSkeleton skeleton;
    skeleton.Pose(pose);
    return skeleton.Joint(joint);
}

DXVector3 ClubHeadAt(const SwingPose& pose)
{
    return JointAt(pose, "ClubHead");
}

TEST(SwingPoseTest, TheSwingFollowsTheMetersMarkerAndTheStrike)
{
    struct Case
    {
        float power; // where the second click sets the top
        int club;
    };
    for (const Case c : {Case{1.0f, 0}, Case{0.6f, 10}, Case{0.35f, 14}})
    {
        SCOPED_TRACE(c.power);
        TriClickMeter meter(RECT{0, 0, 800, 600}, 185.0f, POINT{10, 10});
        const DWORD second = kStart + static_cast<DWORD>(c.power * kRise);
        const DWORD third = second + static_cast<DWORD>(c.power * kRise);
        ASSERT_TRUE(meter.Start(kStart));
        GolferSkeleton addressed;
        addressed.Pose(GolferSwingPose(&meter, false, 0, kStart, c.club, false));
        const DXVector3 ball = addressed.Ball();

        // The hands rise with the marker and are highest when the power is set.
        float highest = -1.0f;
        DWORD highestAt = 0;
        auto track = [&](DWORD now)
        {
            const SwingPose pose = GolferSwingPose(&meter, false, 0, now, c.club, false);
            EXPECT_EQ(pose.stroke, SwingStroke::Full);
            const float y = JointAt(pose, "LeadHand").y;
            if (y > highest)
                highest = y, highestAt = now;
            return pose;
        };
        for (DWORD now = kStart; now < second; now += 10)
        {
            const SwingPose pose = track(now);
            EXPECT_EQ(pose.stage, SwingStage::Backswing);
            EXPECT_NEAR(pose.amount, static_cast<float>(now - kStart) / kRise, 0.01f);
        }
        ASSERT_TRUE(meter.Click(second));
        for (DWORD now = second; now < third; now += 10)
            EXPECT_EQ(track(now).stage, SwingStage::Downswing);
        EXPECT_LE(std::abs(static_cast<int>(highestAt - second)), 10) << "the top is where the power was set";
        // As the marker reaches the zero mark, the club reaches the ball.
        const SwingPose down = GolferSwingPose(&meter, false, 0, third, c.club, false);
        EXPECT_LT(Distance(ClubHeadAt(down), ball), 4.0f);
        ASSERT_TRUE(meter.Click(third));
        EXPECT_TRUE(meter.IsComplete());

        // Struck: the follow-through runs on from the strike and holds the finish.
        const DWORD struck = third + 5;
        const SwingPose at = GolferSwingPose(&meter, true, struck, struck, c.club, false);
        EXPECT_EQ(at.stage, SwingStage::FollowThrough);
        EXPECT_LT(Distance(ClubHeadAt(at), ball), 4.0f);
        const SwingPose half = GolferSwingPose(
            &meter, true, struck, struck + GolferSkeleton::kFollowThroughTime / 2, c.club, false);
        EXPECT_NEAR(half.amount, 0.5f, 0.01f);
        const SwingPose finish = GolferSwingPose(&meter, true, struck, struck + 10000, c.club, false);
        EXPECT_FLOAT_EQ(finish.amount, 1.0f);
        // The process clock wraps: a strike "after" now is the start of the follow-through.
        EXPECT_FLOAT_EQ(GolferSwingPose(nullptr, true, struck, struck - 100, c.club, false).amount, 0.0f);
    }
}

TEST(SwingPoseTest, ThePutterStrokesAPuttAndEveryOtherClubSwings)
{
    TriClickMeter meter(RECT{0, 0, 800, 600}, 185.0f, POINT{10, 10});
    ASSERT_TRUE(meter.Start(kStart));
    for (int club : {0, 3, 8, 14, 17, 19, 20, 22 + 11})
    {
        const SwingPose pose = GolferSwingPose(&meter, false, 0, kStart + kRise / 2, club, club == 8);
        EXPECT_EQ(pose.stroke, club == kPutterClub ? SwingStroke::Putt : SwingStroke::Full) << club;
        EXPECT_EQ(pose.leftHanded, club == 8);
        EXPECT_FLOAT_EQ(pose.clubLength, GolferSkeleton::ClubLength(club)) << club;
    }
    EXPECT_GT(GolferSkeleton::ClubLength(0), GolferSkeleton::ClubLength(14));
    EXPECT_GT(GolferSkeleton::ClubLength(14), GolferSkeleton::ClubLength(20));
    // Without a meter (a computer golfer, or before the swing) the golfer addresses the ball.
    EXPECT_EQ(GolferSwingPose(nullptr, false, 0, kStart, 14, false).stage, SwingStage::Address);
}

// A computer golfer swings as a person does at the time it plans: the club goes back to the top,
// pauses and comes down to the ball just when the stroke is played; a putt goes back less far.
TEST(SwingPoseTest, APlannedSwingGoesBackToTheTopAndReachesTheBallWhenItIsDue)
{
    constexpr DWORD kDue = kStart + 5000;
    constexpr DWORD kDown = kPlannedDownswing;
    constexpr DWORD kTop = kPlannedDownswing + kPlannedTopPause;
    constexpr DWORD kBack = kTop + kPlannedBackswing;
    const SwingPose address = GolferSwingPose(nullptr, false, 0, kStart, 14, false);
    struct Case
    {
        DWORD before; // ms before the strike is due
        SwingStage stage;
        float amount; // of a full swing's top
    };
    const Case cases[] = {
        {4000, SwingStage::Address, 0.0f},      {kBack, SwingStage::Address, 0.0f},
        {kBack - kPlannedBackswing / 2, SwingStage::Backswing, 0.5f},
        {kTop + 1, SwingStage::Backswing, 1.0f}, {kTop - 50, SwingStage::Downswing, 1.0f},
        {kDown / 2, SwingStage::Downswing, 0.5f}, {0, SwingStage::Downswing, 0.0f},
    };
    for (const Case& c : cases)
    {
        const SwingPose pose = PlannedSwingPose(kDue, kDue - c.before, 14, false);
        EXPECT_EQ(pose.stage, c.stage) << c.before;
        EXPECT_NEAR(pose.amount, c.amount, 0.01f) << c.before;
    }
    // Late (the stroke is played a frame after it was due): held at the ball.
    EXPECT_FLOAT_EQ(PlannedSwingPose(kDue, kDue + 40, 14, false).amount, 0.0f);
    // At the top the club head is far from where it addressed the ball, and back there at the due
    // time; the putter's stroke goes back a shorter way.
    const SwingPose top = PlannedSwingPose(kDue, kDue - kTop, 14, false);
    EXPECT_GT(Distance(ClubHeadAt(top), ClubHeadAt(address)), 40.0f);
    EXPECT_LT(Distance(ClubHeadAt(PlannedSwingPose(kDue, kDue, 14, false)), ClubHeadAt(address)), 6.0f);
    const SwingPose putt = PlannedSwingPose(kDue, kDue - kTop, kPutterClub, false);
    EXPECT_EQ(putt.stroke, SwingStroke::Putt);
    EXPECT_LT(putt.amount, top.amount);
}
} // namespace swing_pose_test
