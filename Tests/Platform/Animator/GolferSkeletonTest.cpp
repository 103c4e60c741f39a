// The golfer's skeleton through a stroke: the club's head from address to the top, back to the ball
// and on to the finish, the bones keeping their lengths, and the putter's pendulum.

#include "Platform/Animator/GolferSkeleton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace golfer_skeleton_test
{
float Distance(const DXVector3& a, const DXVector3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Fills in a pose for the tests below; handedness, motion and phase keep the defaults of SwingPose
// until a test sets them.
SwingPose At(SwingStage stage, float amount, SwingStroke stroke = SwingStroke::Full, float top = 1.0f)
{
    SwingPose pose;
    pose.stroke = stroke;
    pose.stage = stage;
    pose.amount = amount;
    pose.top = top;
    // The club length goes with the stroke, and the tests later measure the distance from hand to
    // club head against this same field.
    pose.clubLength =
        stroke == SwingStroke::Putt ? GolferSkeleton::ClubLength(20) : GolferSkeleton::ClubLength(0);
    return pose;
}

struct Bone
{
    const char* from;
    const char* to;
    float length;
};
// The lengths are written out here, not asked of the skeleton, so a changed bone must be changed
// in this table too. Lead and trail go with the golfer's handedness, which lets one table serve
// right- and left-handers.
const Bone kBones[] = {
    {"LeadShoulder", "LeadElbow", 12.0f},   {"LeadElbow", "LeadHand", 11.5f},
    {"TrailShoulder", "TrailElbow", 12.0f}, {"TrailElbow", "TrailHand", 11.5f},
    {"LeadHip", "LeadKnee", 17.5f},         {"LeadKnee", "LeadFoot", 17.5f},
    {"TrailHip", "TrailKnee", 17.5f},       {"TrailKnee", "TrailFoot", 17.5f},
};

TEST(GolferSkeletonTest, TheClubHeadGoesFromTheBallToTheTopAndBackToTheBallThenToTheFinish)
{
    GolferSkeleton skeleton;
    skeleton.Pose(At(SwingStage::Address, 0.0f));
    // The skeleton holds one pose at a time, so points needed after the next Pose call are copied
    // out first.
    const DXVector3 ball = skeleton.Ball();
    const DXVector3 address = skeleton.Joint("ClubHead");
    EXPECT_NEAR(address.y, 0.0f, 0.5f) << "the club is grounded";
    // The target lies towards larger x for a right-hander, and y is the height above the ground.
    EXPECT_LT(address.x, ball.x) << "behind the ball, away from the target";
    EXPECT_LT(Distance(address, ball), 3.0f);
    const float headHeight = skeleton.Joint("Head").y;

    // The backswing: the hands rise all the way, and at the top the club is up over the golfer's
    // head, its head gone back from the ball.
    float lastHands = -1.0f;
    // Eleven poses from 0.0 to 1.0. The hands may sink by no more than 0.01 between neighbours,
    // which leaves room for rounding but not for a dip.
    for (int k = 0; k <= 10; ++k)
    {
        skeleton.Pose(At(SwingStage::Backswing, k / 10.0f));
        const float hands = skeleton.Joint("LeadHand").y;
        EXPECT_GE(hands, lastHands - 0.01f) << "backswing " << k;
        lastHands = hands;
    }
    // The loop's last pose, k = 10, is still set here, so this is the club head at the full top.
    // It must be read before the half-way pose below replaces it.
    const DXVector3 top = skeleton.Joint("ClubHead");
    EXPECT_GT(top.y, headHeight) << "the club is up over the head at the top";
    EXPECT_GT(skeleton.Joint("LeadHand").y, skeleton.Joint("LeadShoulder").y) << "hands above the shoulders";
    EXPECT_LT(skeleton.Joint("LeadHand").x, skeleton.Joint("Chest").x - 8.0f)
        << "hands back, away from the target";
    skeleton.Pose(At(SwingStage::Backswing, 0.5f));
    EXPECT_GT(skeleton.Joint("ClubHead").y, 20.0f) << "half way back the club head is well off the ground";

    // The downswing starts where the backswing stopped and reaches the ball at impact.
    skeleton.Pose(At(SwingStage::Downswing, 1.0f));
    EXPECT_LT(Distance(skeleton.Joint("ClubHead"), top), 1.0f);
    // The downswing's amount counts down: 1 is the top and 0 is the impact, so this pose comes
    // later in the stroke than the one before.
    skeleton.Pose(At(SwingStage::Downswing, 0.0f));
    const DXVector3 impact = skeleton.Joint("ClubHead");
    EXPECT_LT(Distance(impact, ball), 4.0f) << "the club meets the ball";
    EXPECT_NEAR(impact.y, 0.0f, 1.5f);
    // Hips and hands lead at impact: the hands are ahead of where they were at address.
    skeleton.Pose(At(SwingStage::Address, 0.0f));
    // Address is posed again only to get the hands' place; the impact pose must then be set once
    // more before comparing.
    const float addressHands = skeleton.Joint("LeadHand").x;
    skeleton.Pose(At(SwingStage::Downswing, 0.0f));
    EXPECT_GT(skeleton.Joint("LeadHand").x, addressHands);

    // The follow-through starts at impact and finishes high on the target side.
    skeleton.Pose(At(SwingStage::FollowThrough, 0.0f));
    // Impact is both the downswing's 0 and the follow-through's 0, so the club head must not jump
    // where the two stages meet.
    EXPECT_LT(Distance(skeleton.Joint("ClubHead"), impact), 1.0f);
    skeleton.Pose(At(SwingStage::FollowThrough, 1.0f));
    EXPECT_GT(skeleton.Joint("LeadHand").y, skeleton.Joint("LeadShoulder").y);
    EXPECT_GT(skeleton.Joint("LeadHand").x, skeleton.Joint("Chest").x)
        << "the hands finish towards the target";
    EXPECT_GT(skeleton.Joint("ClubHead").y, headHeight - 10.0f) << "the club finishes up over the shoulder";
}

TEST(GolferSkeletonTest, BonesAndTheClubKeepTheirLengthsInEveryPose)
{
    GolferSkeleton skeleton;
    for (SwingStroke stroke : {SwingStroke::Full, SwingStroke::Putt})
        for (SwingStage stage :
             {SwingStage::Address, SwingStage::Backswing, SwingStage::Downswing, SwingStage::FollowThrough})
            for (int k = 0; k <= 4; ++k)
            {
                SwingPose pose = At(stage, k / 4.0f, stroke);
                // Odd steps are left-handed, so amounts 0.25 and 0.75 test the mirrored body and
                // 0, 0.5 and 1 the plain one, in both strokes and all four stages.
                pose.leftHanded = k % 2 == 1;
                skeleton.Pose(pose);
                for (const Bone& bone : kBones)
                    EXPECT_NEAR(Distance(skeleton.Joint(bone.from), skeleton.Joint(bone.to)), bone.length,
                                0.05f)
                        << bone.from << " stage " << static_cast<int>(stage) << " " << k;
                EXPECT_NEAR(Distance(skeleton.Joint("LeadHand"), skeleton.Joint("ClubHead")), pose.clubLength,
                            0.05f);
            }
}

// The putter's stroke is a pendulum: the club head stays low, the wrists keep their angle, and the
// stroke is short; the full swing's top is nothing like it.
TEST(GolferSkeletonTest, ThePutterStrokesAPendulum)
{
    // The angle between the forearm and the club, in radians, from their dot product; it is 0 when
    // the club carries straight on from the arm.
    auto wristAngle = [](GolferSkeleton& s)
    {
        const DXVector3 e = s.Joint("LeadElbow"), h = s.Joint("LeadHand"), c = s.Joint("ClubHead");
        const DXVector3 arm{h.x - e.x, h.y - e.y, h.z - e.z}, club{c.x - h.x, c.y - h.y, c.z - h.z};
        const float dot = arm.x * club.x + arm.y * club.y + arm.z * club.z;
        // Rounding can push the cosine a hair beyond 1 or -1, where acos gives NaN, so it is
        // clamped first.
        return std::acos(std::clamp(dot / (Distance(e, h) * Distance(h, c)), -1.0f, 1.0f));
    };
    GolferSkeleton skeleton;
    skeleton.Pose(At(SwingStage::Address, 0.0f, SwingStroke::Putt));
    const DXVector3 ball = skeleton.Ball();
    const float addressWrist = wristAngle(skeleton);
    EXPECT_LT(Distance(skeleton.Joint("ClubHead"), ball), 3.0f);
    for (SwingStage stage : {SwingStage::Backswing, SwingStage::Downswing, SwingStage::FollowThrough})
        for (int k = 0; k <= 4; ++k)
        {
            skeleton.Pose(At(stage, k / 4.0f, SwingStroke::Putt));
            const DXVector3 head = skeleton.Joint("ClubHead");
            EXPECT_LT(head.y, 8.0f) << "stage " << static_cast<int>(stage) << " " << k;
            // The distance is taken without its sign, so the limit holds both behind the ball and
            // past it.
            EXPECT_LT(std::fabs(head.x - ball.x), 20.0f) << "a short stroke";
            // The stroke may change the wrists by at most 0.2 radians, about 11 degrees, from
            // address.
            EXPECT_NEAR(wristAngle(skeleton), addressWrist, 0.2f) << "the wrists stay still";
        }
    skeleton.Pose(At(SwingStage::Downswing, 0.0f, SwingStroke::Putt));
    EXPECT_LT(Distance(skeleton.Joint("ClubHead"), ball), 4.0f) << "the putter meets the ball";

    // The same measures on a full swing must break the putter's limits: over 40 high where a putt
    // stays under 8, and over 0.6 radians of wrist where a putt stays within 0.2. This shows the
    // limits can tell the two strokes apart.
    skeleton.Pose(At(SwingStage::Backswing, 1.0f));
    EXPECT_GT(skeleton.Joint("ClubHead").y, 40.0f);
    EXPECT_GT(std::fabs(wristAngle(skeleton) - addressWrist), 0.6f) << "a full swing cocks the wrists";
}

// The motions besides the stroke keep the bones and the club whole and move the body as they say:
// the weight over one foot, the head turned, a stride, a fist punched up, the arms and the club
// thrown up, feet off the ground.
TEST(GolferSkeletonTest, TheBodysMotionsMoveItAsTheySayAndKeepItWhole)
{
    // The still golfer at address is the yardstick: the weight and head checks compare a moving
    // body with this pelvis and head.
    GolferSkeleton standing;
    standing.Pose(At(SwingStage::Address, 0.0f));
    const DXVector3 pelvis = standing.Joint("Pelvis"), head = standing.Joint("Head");
    const struct
    {
        BodyMotion motion;
        float phase;
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the standing pelvis and
        // head are handed in as arguments.
        bool (*holds)(GolferSkeleton&, const DXVector3& pelvis, const DXVector3& head);
    } cases[] = {
        {BodyMotion::ShiftWeight, 0.25f, "the hips over the lead foot",
         [](GolferSkeleton& s, const DXVector3& p, const DXVector3&) { return s.Joint("Pelvis").x > p.x + 1.5f; }},
        {BodyMotion::ShiftWeight, 0.75f, "the hips over the trail foot",
         [](GolferSkeleton& s, const DXVector3& p, const DXVector3&) { return s.Joint("Pelvis").x < p.x - 1.5f; }},
        {BodyMotion::LookAbout, 0.25f, "the head turned towards the target",
         [](GolferSkeleton& s, const DXVector3&, const DXVector3& h) { return s.Joint("Head").x > h.x + 0.5f; }},
        {BodyMotion::Walk, 0.25f, "the lead foot a stride ahead",
         [](GolferSkeleton& s, const DXVector3&, const DXVector3&)
         { return s.Joint("LeadFoot").z - s.Joint("TrailFoot").z > 15.0f; }},
        {BodyMotion::Walk, 0.75f, "the trail foot a stride ahead",
         [](GolferSkeleton& s, const DXVector3&, const DXVector3&)
         { return s.Joint("TrailFoot").z - s.Joint("LeadFoot").z > 15.0f; }},
        {BodyMotion::FistPump, 0.0f, "the trail fist up by the head",
         [](GolferSkeleton& s, const DXVector3&, const DXVector3&)
         { return s.Joint("TrailHand").y > s.Joint("Head").y - 6.0f; }},
        {BodyMotion::ArmsUp, 0.5f, "both hands and the club over the head",
         [](GolferSkeleton& s, const DXVector3&, const DXVector3&)
         {
             // The head is taken from the moving pose, not the standing one, since the body may
             // rise or sink with the motion.
             const float top = s.Joint("Head").y;
             return s.Joint("LeadHand").y > top && s.Joint("TrailHand").y > top && s.Joint("ClubHead").y > top + 25.0f;
         }},
        {BodyMotion::Leap, 0.37f, "both feet off the ground",
         [](GolferSkeleton& s, const DXVector3&, const DXVector3&)
         { return s.Joint("LeadFoot").y > 8.0f && s.Joint("TrailFoot").y > 8.0f; }},
    };
    for (const auto& c : cases)
        for (bool lefty : {false, true})
        {
            // The stroke stays at address, so whatever differs from the standing golfer comes from
            // the motion and its phase.
            SwingPose pose = At(SwingStage::Address, 0.0f);
            pose.motion = c.motion;
            pose.phase = c.phase;
            GolferSkeleton skeleton;
            skeleton.Pose(pose);
            // Checked before the handedness is set, so always on a right-hander. Mirroring turns x
            // around, and a check such as "pelvis further along x than standing" would fail for a
            // left-hander.
            EXPECT_TRUE(c.holds(skeleton, pelvis, head)) << c.what;
            // The second pose is for the lengths alone, which a mirror image leaves as they are.
            pose.leftHanded = lefty;
            skeleton.Pose(pose);
            for (const Bone& bone : kBones)
                EXPECT_NEAR(Distance(skeleton.Joint(bone.from), skeleton.Joint(bone.to)), bone.length, 0.05f)
                    << bone.from << ", " << c.what;
            EXPECT_NEAR(Distance(skeleton.Joint("LeadHand"), skeleton.Joint("ClubHead")), pose.clubLength, 0.05f)
                << c.what;
        }
}

// A left-hander is the right-hander's mirror image.
TEST(GolferSkeletonTest, ALeftHanderIsTheMirrorImage)
{
    GolferSkeleton right, left;
    // Part way through the backswing the body is turned to one side, so a missing mirror would
    // show.
    SwingPose pose = At(SwingStage::Backswing, 0.7f);
    right.Pose(pose);
    pose.leftHanded = true;
    left.Pose(pose);
    for (const char* name : GolferSkeleton::kJointNames)
    {
        const DXVector3 r = right.Joint(name), l = left.Joint(name);
        // Only x changes sign: a joint at x = 3 must stand at x = -3 with the same y and z. Since
        // lead and trail go with the handedness, the same name is compared on both golfers.
        EXPECT_FLOAT_EQ(l.x, -r.x) << name;
        EXPECT_FLOAT_EQ(l.y, r.y) << name;
        EXPECT_FLOAT_EQ(l.z, r.z) << name;
    }
    // The ball is read by its own call, so it needs a check besides the joints.
    EXPECT_FLOAT_EQ(left.Ball().x, -right.Ball().x);
}
} // namespace golfer_skeleton_test
