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
} // namespace swing_pose_test
