#include "Platform/Animator/GolferSkeleton.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace
{
struct V
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    V() = default;
    V(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    V operator+(const V& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V operator-(const V& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V operator*(float s) const { return {x * s, y * s, z * s}; }
};

float Dot(const V& a, const V& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

V Cross(const V& a, const V& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const V& a)
{
    return std::sqrt(Dot(a, a));
}

V Unit(const V& a)
{
    const float length = Length(a);
    return length > 1e-6f ? a * (1.0f / length) : V{0.0f, 1.0f, 0.0f};
}

// Turns a vector about a unit axis by an angle (right-hand rule).
V Turn(const V& w, const V& axis, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return w * c + Cross(axis, w) * s + axis * (Dot(axis, w) * (1.0f - c));
}

float Smooth(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A two-bone limb reaching from a root towards a target: where its middle joint bends to (towards
// the pole), and where its end gets to (the target, or as near as the limb reaches).
void Reach(const V& root, const V& target, float upper, float lower, const V& pole, V& middle, V& end)
{
    V toward = target - root;
    float distance = Length(toward);
    const V dir = Unit(toward);
    distance = std::clamp(distance, std::fabs(upper - lower) + 0.01f, (upper + lower) * 0.999f);
    end = root + dir * distance;
    const float along = (upper * upper - lower * lower + distance * distance) / (2.0f * distance);
    const float out = std::sqrt(std::max(upper * upper - along * along, 0.0f));
    const V side = Unit(pole - dir * Dot(pole, dir));
    middle = root + dir * along + side * out;
}

// The body's measures (inches) for each stroke.
struct Build
{
    float stance;    // half the distance between the feet
    float tilt;      // the spine's lean towards the ball at address (radians)
    V pelvis;        // the pelvis's middle at address
    V hands;         // the lead hand at address, from the middle of the shoulders
    float ballAlong; // the ball's place along the target line
};

const Build kFullBuild{8.0f, 0.56f, {0.0f, 35.0f, -3.0f}, {1.5f, -22.0f, 4.0f}, 0.5f};
const Build kPuttBuild{5.0f, 0.74f, {0.0f, 36.0f, -3.0f}, {0.5f, -21.0f, 1.0f}, 0.5f};

constexpr float kTorso = 19.0f;
// How far the ball lies ahead of the club head's middle at address.
constexpr float kBallAhead = 2.2f;
constexpr float kShoulder = 7.5f;
constexpr float kHip = 4.5f;
constexpr float kUpperArm = 12.0f;
constexpr float kForearm = 11.5f;
constexpr float kThigh = 17.5f;
constexpr float kShin = 17.5f;
constexpr float kAnkle = 3.7f;

// A full swing's top: the hands' arc and the wrists' cock (radians), which together take the club
// round to about level, pointing at the target.
constexpr float kTopArc = 2.3f;
constexpr float kTopCock = 2.0f;

// The body's angles at a point of the stroke.
struct Angles
{
    float arc = 0.0f;       // the hands about the middle of the shoulders, in the swing's plane
    float cock = 0.0f;      // the club about the hands, beyond the arc (back, then up again after impact)
    float shoulders = 0.0f; // turned away from the target
    float hips = 0.0f;
    float sway = 0.0f; // the pelvis towards the target
    float tilt = 0.0f; // the spine's lean towards the ball
};

Angles AnglesOf(const SwingPose& pose, const Build& build)
{
    Angles a;
    a.tilt = build.tilt;
    const float top = std::clamp(pose.top, 0.05f, 1.0f);
    const float amount = std::clamp(pose.amount, 0.0f, 1.0f);
    if (pose.stroke == SwingStroke::Putt)
    {
        // A pendulum: the shoulders rock the arms and the club as one, the wrists still.
        switch (pose.stage)
        {
        case SwingStage::Address:
            break;
        case SwingStage::Backswing:
        case SwingStage::Downswing:
            a.arc = -0.34f * amount;
            break;
        case SwingStage::FollowThrough:
            a.arc = 0.4f * Smooth(amount);
            break;
        }
        return a;
    }
    const float cockAt = kTopCock * Smooth(top / 0.6f);
    switch (pose.stage)
    {
    case SwingStage::Address:
        break;
    case SwingStage::Backswing:
        a.arc = -kTopArc * amount;
        a.cock = kTopCock * Smooth(amount / 0.6f);
        a.shoulders = 1.5f * amount;
        a.hips = 0.75f * amount;
        a.sway = -1.5f * amount;
        break;
    case SwingStage::Downswing:
    {
        // Coming down the hips lead and the wrists hold their angle until late.
        const float back = std::min(amount, top);
        const float come = (top - back) / top;
        a.arc = -kTopArc * back;
        a.cock = cockAt * (1.0f - come * come * come);
        a.shoulders = 1.5f * back - 0.25f * come;
        a.hips = 0.75f * back - 0.55f * come;
        a.sway = -1.5f * back + 2.5f * come;
        break;
    }
    case SwingStage::FollowThrough:
    {
        const float f = Smooth(amount);
        a.arc = 2.6f * f;
        a.cock = 1.3f * Smooth((amount - 0.15f) / 0.6f);
        a.shoulders = -0.25f - 1.6f * f;
        a.hips = -0.55f - 0.75f * f;
        a.sway = 2.5f + 1.5f * f;
        a.tilt = build.tilt * (1.0f - 0.75f * f);
        break;
    }
    }
    return a;
}

// Turns a point of the hips about the vertical through the pelvis, away from the target for a
// positive angle (the lead side comes towards the ball).
V TurnAbout(const V& p, const V& centre, float angle)
{
    const V d = p - centre;
    const float c = std::cos(angle), s = std::sin(angle);
    return centre + V{d.x * c - d.z * s, d.y, d.x * s + d.z * c};
}

V ToV(const DXVector3& v)
{
    return {v.x, v.y, v.z};
}

constexpr float kTwoPi = 6.28318531f;

// How far a motion that rises, holds and falls has risen at a phase (0..1): up over its first fifth,
// down over its last.
float RiseAndFall(float phase)
{
    return Smooth(phase / 0.2f) * Smooth((1.0f - phase) / 0.2f);
}

bool Upright(BodyMotion motion)
{
    return motion == BodyMotion::Walk || motion == BodyMotion::FistPump || motion == BodyMotion::ArmsUp ||
           motion == BodyMotion::Leap;
}

// A unit vector at right angles to a shaft, for the club face's toe.
V Across(const V& shaft)
{
    const V side = Cross(shaft, V{0.0f, 1.0f, 0.0f});
    return Length(side) > 0.1f ? Unit(side) : Unit(Cross(shaft, V{0.0f, 0.0f, 1.0f}));
}

DXVector3 ToDX(const V& v)
{
    return {v.x, v.y, v.z};
}

const char* const kChain[][2] = {
    // child, parent
    {"Chest", "Pelvis"},
    {"Neck", "Chest"},
    {"Head", "Neck"},
    {"LeadShoulder", "Chest"},
    {"LeadElbow", "LeadShoulder"},
    {"LeadHand", "LeadElbow"},
    {"TrailShoulder", "Chest"},
    {"TrailElbow", "TrailShoulder"},
    {"TrailHand", "TrailElbow"},
    {"Grip", "LeadHand"},
    {"ClubHead", "Grip"},
    {"LeadHip", "Pelvis"},
    {"LeadKnee", "LeadHip"},
    {"LeadFoot", "LeadKnee"},
    {"TrailHip", "Pelvis"},
    {"TrailKnee", "TrailHip"},
    {"TrailFoot", "TrailKnee"},
};
} // namespace

GolferSkeleton::GolferSkeleton() : m_root(std::make_unique<BoneJointC>("Pelvis"))
{
    for (const auto& link : kChain)
        m_root->FindFrame(link[1])->AddJoint(new BoneJointC(link[0]));
    // The swing's key frames: the pelvis's sway at address, the top, impact and the finish.
    static const float kSway[4] = {0.0f, -1.5f, 1.0f, 3.5f};
    for (int i = 0; i < 4; ++i)
    {
        auto* frame = new AnimFrameS;
        frame->rootX = kSway[i];
        frame->rootY = kFullBuild.pelvis.y;
        frame->rootZ = kFullBuild.pelvis.z;
        frame->time = static_cast<float>(i);
        m_motion.AddAnimationFrame(frame);
    }
    Pose(SwingPose());
    // The address pose is the skeleton's rest.
    for (const char* name : kJointNames)
        if (BoneJointC* joint = m_root->FindFrame(name))
            joint->Rest() = joint->Combined();
}

GolferSkeleton::~GolferSkeleton() = default;

float GolferSkeleton::ClubLength(int club)
{
    // From the lead hand to the club's head.
    if (club == 20)
        return 31.0f;
    if (club == 0)
        return 41.0f;
    if (club >= 1 && club <= 7)
        return 39.5f - 0.5f * static_cast<float>(club - 1);
    if (club >= 8 && club <= 16)
        return 36.5f - 0.5f * static_cast<float>(club - 8);
    if (club >= 17 && club <= 19)
        return 32.0f;
    return 34.0f;
}

void GolferSkeleton::SetJoint(const char* name, const DXVector3& at)
{
    if (BoneJointC* joint = m_root->FindFrame(name))
    {
        DXMatrix& m = joint->Combined();
        m = DXMatrix::Identity();
        m.m[3][0] = at.x;
        m.m[3][1] = at.y;
        m.m[3][2] = at.z;
    }
}

DXVector3 GolferSkeleton::Joint(const char* name) const
{
    if (BoneJointC* joint = m_root->FindFrame(name))
    {
        const DXMatrix& m = joint->Combined();
        return {m.m[3][0], m.m[3][1], m.m[3][2]};
    }
    return {};
}

DXVector3 GolferSkeleton::Ball() const
{
    // The club head's place at address.
    const Build& build = m_pose.stroke == SwingStroke::Putt ? kPuttBuild : kFullBuild;
    const V spine{0.0f, std::cos(build.tilt), std::sin(build.tilt)};
    const V hands = build.pelvis + spine * kTorso + build.hands;
    const float length = std::max(m_pose.clubLength, 20.0f);
    const float across = std::sqrt(std::max(length * length - hands.y * hands.y -
                                                (build.ballAlong - hands.x) * (build.ballAlong - hands.x),
                                            1.0f));
    // The club head rests just behind the ball, on the side away from the target.
    const float x = build.ballAlong + kBallAhead;
    return {m_pose.leftHanded ? -x : x, 0.0f, hands.z + across};
}

void GolferSkeleton::Pose(const SwingPose& pose)
{
    m_pose = pose;
    const Build& build = pose.stroke == SwingStroke::Putt ? kPuttBuild : kFullBuild;
    Angles a = AnglesOf(pose, build);
    // The motions of a golfer who is not swinging: a sway of the hips, a look about, or standing
    // up straight to walk or celebrate (the arms and legs are taken on below).
    const float phase = pose.phase;
    const BodyMotion motion = pose.motion;
    float look = 0.0f; // the head turned towards the target (radians)
    if (motion == BodyMotion::ShiftWeight)
    {
        a.sway += 2.2f * std::sin(kTwoPi * phase);
        a.hips -= 0.12f * std::sin(kTwoPi * phase);
    }
    else if (motion == BodyMotion::LookAbout)
    {
        look = 1.1f * std::sin(kTwoPi * phase);
        a.shoulders -= 0.3f * std::sin(kTwoPi * phase);
    }
    const bool upright = Upright(motion);
    if (upright)
    {
        a = Angles();
        a.tilt = motion == BodyMotion::Walk ? 0.12f : 0.06f;
    }
    SwingPose rightHanded = pose;
    rightHanded.leftHanded = false;
    m_pose = rightHanded;
    const V ball = ToV(Ball()) - V{kBallAhead, 0.0f, 0.0f};
    m_pose = pose;

    // The address: the hands, the club's line to the ball and the plane the swing turns in.
    const V spine0{0.0f, std::cos(build.tilt), std::sin(build.tilt)};
    const V chest0 = build.pelvis + spine0 * kTorso;
    const V hands0 = chest0 + build.hands;
    const V shaft0 = Unit(ball - hands0);
    const V target{1.0f, 0.0f, 0.0f};
    const V down = Unit((hands0 - chest0) - target * Dot(hands0 - chest0, target));
    // Turning about this axis by a negative angle takes the hands away from the target.
    const V plane = Unit(Cross(down, target));
    const V toe0 = Unit(V{0.0f, 0.0f, 1.0f} - shaft0 * shaft0.z);

    // Standing up straight: the pelvis over the feet; a walk bobs at each step and a leap lifts
    // the whole body off the ground.
    const float stride = std::sin(kTwoPi * phase);
    float lift = 0.0f;
    if (motion == BodyMotion::Leap)
        lift = 9.0f * std::sin(3.14159265f * std::clamp((phase - 0.2f) / 0.35f, 0.0f, 1.0f));
    V pelvis = build.pelvis + V{a.sway, 0.0f, 0.0f};
    if (upright)
        pelvis = V{0.0f, (motion == BodyMotion::Walk ? 36.2f - 0.7f * std::fabs(stride) : 36.6f) + lift, -0.5f};

    // The hips turn about the vertical and sway; the spine keeps its lean and the shoulders turn
    // about it.
    const V spine{0.0f, std::cos(a.tilt), std::sin(a.tilt)};
    const V chest = pelvis + spine * kTorso;
    const V neck = chest + spine * 3.0f;
    const V up{0.0f, 1.0f, 0.0f};
    const V face = Turn(V{0.0f, 0.0f, 1.0f}, up, look);
    const V head = neck + V{0.0f, 4.6f, 0.0f} + spine * 1.2f + face * 0.8f;
    // A putt rocks the shoulders, the arms and the club as one about the middle of the shoulders.
    const bool putt = pose.stroke == SwingStroke::Putt;
    const V leadShoulder = chest + (putt ? Turn(target * kShoulder, plane, a.arc)
                                         : Turn(target * kShoulder, spine, -a.shoulders));
    const V trailShoulder = chest + (putt ? Turn(target * -kShoulder, plane, a.arc)
                                          : Turn(target * -kShoulder, spine, -a.shoulders));

    // The lead hand runs round the middle of the shoulders in the swing's plane; the arm holds
    // it as far as it reaches.
    V lead = chest + Turn(hands0 - chest0, plane, a.arc);
    const float clubAngle = a.arc + (pose.stage == SwingStage::FollowThrough ? a.cock : -a.cock);
    const V shaft = Turn(shaft0, plane, clubAngle);
    const V toe = Turn(toe0, plane, clubAngle);
    const V pole = putt ? Turn(V{0.0f, -1.0f, -0.3f}, plane, a.arc) : V{0.0f, -1.0f, -0.3f};
    V leadElbow, leadHand;
    Reach(leadShoulder, lead, kUpperArm, kForearm, pole, leadElbow, leadHand);
    const V trailGrip = leadHand + shaft * 3.5f;
    V trailElbow, trailHand;
    Reach(trailShoulder, trailGrip, kUpperArm, kForearm, pole, trailElbow, trailHand);
    V clubShaft = shaft;
    V clubToe = toe;
    if (upright)
    {
        // The arms hang, swing, punch or reach up from the shoulders; the lead hand holds the club.
        const V hang{0.0f, -22.0f, 1.5f};
        V leadAt = leadShoulder + hang, trailAt = trailShoulder + hang;
        V held = Unit(V{0.0f, -1.0f, 0.15f});
        if (motion == BodyMotion::Walk)
        {
            // Each arm swings against its leg; the club is carried pointing ahead and down.
            leadAt = leadShoulder + V{0.5f, -21.5f, 1.0f - 6.0f * stride};
            trailAt = trailShoulder + V{-0.5f, -21.5f, 1.0f + 6.0f * stride};
            held = Unit(V{0.1f, -0.55f, 1.0f});
        }
        else if (motion == BodyMotion::FistPump)
        {
            const float pull = 0.5f - 0.5f * std::cos(2.0f * kTwoPi * phase);
            const V raised = trailShoulder + V{1.0f, 9.0f, 5.0f};
            const V pulled = trailShoulder + V{2.0f, -11.0f, 9.0f};
            trailAt = raised + (pulled - raised) * pull;
        }
        else
        {
            const float raise = RiseAndFall(phase);
            leadAt = leadAt + (leadShoulder + V{3.0f, 21.0f, 2.5f} - leadAt) * raise;
            trailAt = trailAt + (trailShoulder + V{-3.0f, 21.0f, 2.5f} - trailAt) * raise;
            held = Unit(held + (Unit(V{0.25f, 1.0f, 0.2f}) - held) * raise);
        }
        const V back{0.0f, -0.2f, -1.0f};
        Reach(leadShoulder, leadAt, kUpperArm, kForearm, back, leadElbow, leadHand);
        Reach(trailShoulder, trailAt, kUpperArm, kForearm, back, trailElbow, trailHand);
        clubShaft = held;
        clubToe = Across(held);
    }
    const V grip = leadHand - clubShaft * 2.0f;
    const V clubHead = leadHand + clubShaft * std::max(pose.clubLength, 20.0f);

    // The legs from the turned hips down to the feet, the knees forward. A walk takes a step with
    // each foot in turn, lifting the one that swings through.
    const V leadHip = TurnAbout(pelvis + target * kHip, pelvis, a.hips);
    const V trailHip = TurnAbout(pelvis - target * kHip, pelvis, a.hips);
    V leadAnkle{build.stance, kAnkle, 0.0f};
    V trailAnkle{-build.stance, kAnkle, 0.0f};
    if (upright)
    {
        leadAnkle = V{5.0f, kAnkle + lift, 0.0f};
        trailAnkle = V{-5.0f, kAnkle + lift, 0.0f};
    }
    if (motion == BodyMotion::Walk)
    {
        const float swing = std::cos(kTwoPi * phase);
        leadAnkle = V{4.0f, kAnkle + 2.5f * std::max(swing, 0.0f), 9.0f * stride};
        trailAnkle = V{-4.0f, kAnkle + 2.5f * std::max(-swing, 0.0f), -9.0f * stride};
    }
    const V knees{0.0f, 0.0f, 1.0f};
    V leadKnee, leadFoot, trailKnee, trailFoot;
    Reach(leadHip, leadAnkle, kThigh, kShin, knees, leadKnee, leadFoot);
    Reach(trailHip, trailAnkle, kThigh, kShin, knees, trailKnee, trailFoot);

    const std::pair<const char*, V> joints[] = {
        {"Pelvis", pelvis},
        {"Chest", chest},
        {"Neck", neck},
        {"Head", head},
        {"LeadShoulder", leadShoulder},
        {"LeadElbow", leadElbow},
        {"LeadHand", leadHand},
        {"TrailShoulder", trailShoulder},
        {"TrailElbow", trailElbow},
        {"TrailHand", trailHand},
        {"LeadHip", leadHip},
        {"LeadKnee", leadKnee},
        {"LeadFoot", leadAnkle},
        {"TrailHip", trailHip},
        {"TrailKnee", trailKnee},
        {"TrailFoot", trailAnkle},
        {"Grip", grip},
        {"ClubHead", clubHead},
    };
    (void)leadFoot;
    (void)trailFoot;
    for (const auto& [name, at] : joints)
        SetJoint(name, ToDX(pose.leftHanded ? V{-at.x, at.y, at.z} : at));
    // The club face's toe, kept beside the head for the parts.
    m_toe = ToDX(pose.leftHanded ? V{-clubToe.x, clubToe.y, clubToe.z} : clubToe);
    m_shaft = ToDX(pose.leftHanded ? V{-clubShaft.x, clubShaft.y, clubShaft.z} : clubShaft);
    m_face = ToDX(pose.leftHanded ? V{-face.x, face.y, face.z} : face);
}

std::vector<BodyPart> GolferSkeleton::Parts(bool shortSleeves, float build) const
{
    auto at = [this](const char* name) { return ToV(Joint(name)); };
    std::vector<BodyPart> parts;
    build = std::clamp(build, 0.5f, 2.0f);
    auto limb =
        [&parts, build](const V& from, const V& to, float r0, float r1, BodyCloth cloth, bool round = false)
    {
        const bool club = cloth == BodyCloth::Shaft || cloth == BodyCloth::ClubHead ||
                          (cloth == BodyCloth::Belt && r0 < 1.0f);
        const float scale = club ? 1.0f : build;
        parts.push_back({ToDX(from), ToDX(to), r0 * scale, r1 * scale, cloth, round});
    };

    const V up{0.0f, 1.0f, 0.0f};
    const V pelvis = at("Pelvis"), chest = at("Chest"), neck = at("Neck"), head = at("Head");
    const V spine = Unit(chest - pelvis);
    for (const char* side : {"Lead", "Trail"})
    {
        const std::string s(side);
        const V hip = at((s + "Hip").c_str()), knee = at((s + "Knee").c_str()),
                ankle = at((s + "Foot").c_str());
        // The shoe from heel to toe, showing below the trousers.
        limb(ankle + V{0.0f, -1.6f, -2.5f}, ankle + V{0.0f, -1.6f, 6.5f}, 2.1f, 2.4f, BodyCloth::Shoes);
        limb(knee, ankle + V{0.0f, 1.0f, 0.0f}, 2.7f, 1.9f, BodyCloth::Pants);
        limb(hip, knee, 3.8f, 2.9f, BodyCloth::Pants);
        const V shoulder = at((s + "Shoulder").c_str()), elbow = at((s + "Elbow").c_str()),
                hand = at((s + "Hand").c_str());
        limb(shoulder, elbow, 2.4f, 2.0f, BodyCloth::Shirt);
        limb(elbow, hand, 1.9f, 1.5f, shortSleeves ? BodyCloth::Skin : BodyCloth::Sleeve);
        // A glove on the lead hand, as golfers wear one.
        limb(hand, hand + ToV(m_shaft) * 2.8f, 1.8f, 1.8f, s == "Lead" ? BodyCloth::Glove : BodyCloth::Skin,
             true);
    }
    limb(at("LeadHip"), at("TrailHip"), 4.4f, 4.4f, BodyCloth::Pants);
    limb(pelvis + spine * 0.5f, pelvis + spine * 2.0f, 6.4f, 6.4f, BodyCloth::Belt);
    limb(pelvis + spine * 2.0f, chest - spine * 1.0f, 6.3f, 7.4f, BodyCloth::Shirt);
    limb(at("LeadShoulder"), at("TrailShoulder"), 3.4f, 3.4f, BodyCloth::Shirt);
    limb(chest, neck + spine * 0.8f, 2.2f, 2.1f, BodyCloth::Skin);
    // The head, the hair behind it and the cap over them, its peak where the face looks.
    const V face = ToV(m_face);
    limb(head - up * 5.0f, head + up * 5.0f, 4.2f, 4.2f, BodyCloth::Skin, true);
    limb(head - up * 4.0f + up * 0.8f - face, head + up * 4.4f + up * 0.8f - face, 4.3f, 4.3f, BodyCloth::Hair,
         true);
    limb(head + up * 0.9f, head + up * 5.8f, 4.7f, 4.7f, BodyCloth::Cap, true);
    limb(head + up * 2.2f + face * 2.5f, head + up * 1.9f + face * 7.0f, 1.2f, 1.0f, BodyCloth::Cap);
    // The club: the grip, the shaft and the head.
    const V grip = at("Grip"), clubHead = at("ClubHead");
    const V shaft = ToV(m_shaft), toe = ToV(m_toe);
    limb(grip, grip + shaft * 10.0f, 0.75f, 0.6f, BodyCloth::Belt);
    limb(grip + shaft * 10.0f, clubHead, 0.45f, 0.3f, BodyCloth::Shaft);
    if (m_pose.stroke == SwingStroke::Putt)
        limb(clubHead - toe * 1.5f, clubHead + toe * 3.0f, 0.9f, 0.9f, BodyCloth::ClubHead);
    else if (m_pose.clubLength >= 38.0f)
        limb(clubHead - toe * 0.5f, clubHead + toe * 4.0f, 2.0f, 2.0f, BodyCloth::ClubHead, true);
    else
        limb(clubHead - toe * 0.5f, clubHead + toe * 3.2f, 1.1f, 1.4f, BodyCloth::ClubHead);

    // Back to front as seen from the ball.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const BodyPart& p, const BodyPart& q)
                     { return p.from.z + p.to.z < q.from.z + q.to.z; });
    return parts;
}
