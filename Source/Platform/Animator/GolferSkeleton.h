#pragma once
// The golfer's body: a skeleton of named joints (pelvis, spine, neck, head, shoulders, elbows,
// hands, hips, knees, feet and the club) posed through a swing, and the body parts drawn between
// its joints. The course view and the golfer editor draw the same parts from the same skeleton,
// so the golfer a player dresses is the golfer that plays.
//
// Lengths are in inches. The skeleton's own frame: x towards the target (for a right-handed golfer;
// a left-hander is the mirror image), y up, z from the golfer's feet towards the ball. The feet
// stand either side of the origin.

#include "Platform/Animator/Skeleton.h"
#include "Platform/DXWrap/DXTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

// The two strokes the body knows: the full swing of every club but the putter, and the putting
// stroke (a pendulum of the shoulders, the wrists still).
enum class SwingStroke : uint8_t
{
    Full,
    Putt,
};

// Where a stroke stands. The backswing rises with the meter's marker and the downswing comes back
// with it, so the club is at the top when the power is set and at the ball when the accuracy is.
enum class SwingStage : uint8_t
{
    Address,       // standing over the ball
    Backswing,     // amount: how far back the club has gone (0 address .. 1 a full swing's top)
    Downswing,     // amount: how far back the club still is (the top's amount .. 0 impact)
    FollowThrough, // amount: 0 impact .. 1 the finish
};

// What the body does besides a stroke: the golfer waiting its turn, walking to its ball and
// celebrating a fine shot. Each changes the body's posture and arms over a phase; the club stays in
// the lead hand.
enum class BodyMotion : uint8_t
{
    None,
    ShiftWeight, // phase 0..1: the weight over the lead foot, back and over the trail foot
    LookAbout,   // phase 0..1: the head and shoulders turn towards the target, back and away
    Walk,        // phase: the stride, two steps a cycle (0..1, repeating); the golfer walks along +z
    FistPump,    // phase 0..1: the trail fist punched up and pulled down twice
    ArmsUp,      // phase 0..1: both arms thrown up, held and lowered, the club held high
    Leap,        // phase 0..1: arms up and a jump
};

struct SwingPose
{
    SwingStroke stroke = SwingStroke::Full;
    SwingStage stage = SwingStage::Address;
    float amount = 0.0f;
    // The backswing's top (the power): the downswing's hips lead by how far it has come from it.
    float top = 1.0f;
    // The club's length from the hands to its head (inches).
    float clubLength = 37.0f;
    bool leftHanded = false;
    // A motion of the body over the stroke's stage (the address, for a golfer who is not swinging).
    BodyMotion motion = BodyMotion::None;
    float phase = 0.0f;
};

// What a part of the body is dressed in, for its colour.
enum class BodyCloth : uint8_t
{
    Skin,
    Hair,
    Shirt,
    Sleeve, // the shirt's colour, or skin for short sleeves
    Pants,
    Shoes,
    Cap,
    Belt,
    Glove,
    Shaft,
    ClubHead,
};

// A part drawn between two joints: a tapered limb, or (round) an ellipsoid filling the segment.
struct BodyPart
{
    DXVector3 from;
    DXVector3 to;
    float radiusFrom = 0.0f;
    float radiusTo = 0.0f;
    BodyCloth cloth = BodyCloth::Shirt;
    bool round = false;
};

class GolferSkeleton
{
public:
    // The joints' names, as the skeleton's tree names them.
    static constexpr const char* kJointNames[] = {
        "Pelvis",   "Chest",         "Neck",       "Head",      "LeadShoulder", "LeadElbow",
        "LeadHand", "TrailShoulder", "TrailElbow", "TrailHand", "LeadHip",      "LeadKnee",
        "LeadFoot", "TrailHip",      "TrailKnee",  "TrailFoot", "Grip",         "ClubHead",
    };
    static constexpr int kJointCount = sizeof(kJointNames) / sizeof(kJointNames[0]);

    GolferSkeleton();
    ~GolferSkeleton();
    GolferSkeleton(const GolferSkeleton&) = delete;
    GolferSkeleton& operator=(const GolferSkeleton&) = delete;

    // The aim (radians about the vertical, 0 along +z of the hole, positive towards +x): the
    // direction the golfer lines up on.
    void Aim(float angle) { m_aim = angle; }
    float GetAimAngle() const { return m_aim; }

    // Poses the skeleton: every joint's combined matrix carries its place in the skeleton's frame.
    void Pose(const SwingPose& pose);
    const SwingPose& GetPose() const { return m_pose; }

    // A joint's place in the skeleton's frame after the last pose (the origin for an unknown name).
    DXVector3 Joint(const char* name) const;
    // Where the ball lies for the pose's club and stroke, in the skeleton's frame: the club head
    // rests behind it at address and meets it at impact.
    DXVector3 Ball() const;

    // The body parts of the last pose, back to front as seen from the ball (the editor paints
    // them in this order). A model's build (0.9 to 1.1) makes the body's parts thinner or
    // stouter; the club stays as it is.
    std::vector<BodyPart> Parts(bool shortSleeves, float build = 1.0f) const;

    // The skeleton's tree (the pelvis is the root).
    BoneJointC* Root() const { return m_root.get(); }
    // The swing's key frames: the pelvis's sway at address, the top, impact and the finish.
    const MotionC& Motion() const { return m_motion; }

    // How long the follow-through takes after the strike (milliseconds).
    static constexpr unsigned kFollowThroughTime = 700;
    // A full swing's club length for a club as the interface numbers them (0 the driver, 20 the
    // putter); the putter's stroke is the putting stroke.
    static float ClubLength(int club);

private:
    void SetJoint(const char* name, const DXVector3& at);

    std::unique_ptr<BoneJointC> m_root;
    MotionC m_motion;
    SwingPose m_pose;
    float m_aim = 0.0f;
    // The club's shaft (from the hands to the head) and its face's toe, as last posed.
    DXVector3 m_shaft;
    DXVector3 m_toe;
    // Where the face looks (level, in the skeleton's frame): the cap's peak points there.
    DXVector3 m_face{0.0f, 0.0f, 1.0f};
};
