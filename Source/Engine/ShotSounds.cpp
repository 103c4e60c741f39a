/*
 * Turns a settled stroke into timed sound cues and keeps a one-word result for each golfer. Struck
 * stores the result first, then, for a watched golfer, hands each cue from CuesOf to the sound
 * manager with its delay in milliseconds. CuesOf picks the strike sounds by club, walks the flight
 * path for a tree and the first landing, and ends with the cup and the crowd. The results live in
 * one map shared by Struck, TakenBack, LastResult and Forget, so a golfer's entry lasts until
 * Forget erases it.
 */
#include "Engine/ShotSounds.h"

#include "EngineTypes/Player.h"
#include "Engine/GolfKernel.h"
#include "Platform/Sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ShotSounds
{
namespace
{
// Path positions and the cup distance are in inches, while the terrain queries and the height
// limits below are in yards.
constexpr float kInchesPerYard = 36.0f;
// A ball this close to the ground (yards) touches it; one this high above it has left it.
constexpr float kOnGround = 0.15f;
constexpr float kInTheAir = 0.5f;

enum class Kind
{
    Wood,
    Iron,
    Wedge,
    Putter
};

// The ranges are tested in ascending order, so the negative case must come before the wood test,
// which would otherwise take it. For example, 7 is a wood, 8 and 16 are irons, and 17 is a wedge.
// A negative club is judged by the lie: a putter on the green, an iron elsewhere.
Kind KindOf(int club, CourseData::Lie lie)
{
    const int plain = PlainClub(club);
    if (plain == 20)
        return Kind::Putter;
    if (plain < 0)
        return lie == CourseData::Lie::Green ? Kind::Putter : Kind::Iron;
    if (plain <= 7)
        return Kind::Wood;
    if (plain <= 16)
        return Kind::Iron;
    return Kind::Wedge;
}

// Returns 0 where no landing is to be heard, which CuesOf tests before adding a cue. Fringe has no
// case here and takes the fairway sound, although ResultOf counts it as green.
int LandingSound(CourseData::Lie lie)
{
    switch (lie)
    {
    case CourseData::Lie::Green:
        return SoundLibrary::SoundLandGreen;
    case CourseData::Lie::Rough:
    case CourseData::Lie::Weeds:
        return SoundLibrary::SoundLandRough;
    case CourseData::Lie::Bunker:
        return SoundLibrary::SoundLandSand;
    case CourseData::Lie::Water:
        return SoundLibrary::SoundLandWater;
    case CourseData::Lie::OutOfBounds:
    case CourseData::Lie::None:
        return 0;
    default:
        return SoundLibrary::SoundLandFairway;
    }
}

int Ms(float seconds)
{
    // Rounds to the nearest millisecond, so 1.2346 s gives 1235; zero or negative times give 0.
    return seconds > 0.0f ? int(std::lround(seconds * 1000.0f)) : 0;
}

// Keyed by the golfer's address, which is compared but not dereferenced here.
std::map<const CPlayer*, std::string>& Results()
{
    static std::map<const CPlayer*, std::string> s_results;
    return s_results;
}

// The hole, water and out of bounds outrank the lie, so the order of these tests matters.
std::string ResultOf(const Round::ShotOutcome& outcome)
{
    if (outcome.holed)
        return "holed";
    if (outcome.inWater)
        return "water";
    if (outcome.outOfBounds)
        return "out";
    switch (outcome.lie)
    {
    case CourseData::Lie::Green:
    case CourseData::Lie::Fringe:
        return "green";
    case CourseData::Lie::Rough:
    case CourseData::Lie::Weeds:
        return "rough";
    case CourseData::Lie::Bunker:
        return "sand";
    default:
        return "fairway";
    }
}

CourseData::Vec3 Yards(const APosition& at)
{
    return {at.x / kInchesPerYard, at.y / kInchesPerYard, at.z / kInchesPerYard};
}
} // namespace

std::vector<Cue> CuesOf(int club, const Round::ShotRequest& request, const Round::ShotOutcome& outcome,
                        const std::vector<Round::FlightPoint>& path)
{
    std::vector<Cue> cues;
    switch (KindOf(club, request.lie))
    {
    case Kind::Putter:
        cues.push_back({SoundLibrary::SoundPutt, 0});
        break;
    case Kind::Wood:
        cues.push_back({SoundLibrary::SoundSwingWood, 0});
        cues.push_back({SoundLibrary::SoundImpactWood, 0});
        break;
    case Kind::Wedge:
        cues.push_back({SoundLibrary::SoundSwingWedge, 0});
        cues.push_back({SoundLibrary::SoundImpactWedge, 0});
        break;
    case Kind::Iron:
        cues.push_back({SoundLibrary::SoundSwing, 0});
        cues.push_back({SoundLibrary::SoundImpact, 0});
        break;
    }
    const CourseData::ITerrain& ground = request.terrain ? *request.terrain : Round::OpenGround();
    // Along the path: a tree struck in the air, then the first landing once the ball has flown.
    bool flown = false;
    bool treeHeard = false;
    // Each step looks at the segment between two neighbouring points, so a path with fewer than
    // two points adds no tree or landing cue.
    for (size_t k = 1; k < path.size(); ++k)
    {
        const CourseData::Vec3 from = Yards(path[k - 1].at);
        const CourseData::Vec3 to = Yards(path[k].at);
        const float above = to.y - ground.HeightAt(to.x, to.z);
        CourseData::ObstacleHit hit;
        if (!treeHeard && ground.FirstObstacleHit(from, to, hit))
        {
            treeHeard = true;
            cues.push_back({SoundLibrary::SoundLandTrees, Ms(path[k].time)});
        }
        // The two limits keep a ball that is just leaving the ground from counting as landed.
        // Heights of 0.1, 0.6, 0.3 and 0.1 yards land only at the last; a putt that stays at or
        // below 0.5 has no landing cue.
        if (above > kInTheAir)
            flown = true;
        else if (flown && above < kOnGround)
        {
            if (const int sound = LandingSound(ground.LieAt(to.x, to.z)))
                cues.push_back({sound, Ms(path[k].time)});
            // The first landing ends the walk even when its lie is silent, so later bounces and
            // trees add nothing.
            break;
        }
    }
    const int restMs = path.empty() ? 0 : Ms(path.back().time);
    // A ball that ends in the water splashes where its path ends, the moment it goes in, also when
    // it first came down on dry ground and ran or bounced in.
    if (outcome.inWater && std::none_of(cues.begin(), cues.end(), [](const Cue& cue)
                                        { return cue.sound == SoundLibrary::SoundLandWater; }))
        cues.push_back({SoundLibrary::SoundLandWater, restMs});
    if (outcome.holed)
        cues.push_back({SoundLibrary::SoundBallInCup, restMs});
    // After a holed ball the crowd waits 300 ms, letting the cup sound start first.
    if (const int crowd = CrowdReaction(request, outcome))
        cues.push_back({crowd, restMs + (outcome.holed ? 300 : 0)});
    return cues;
}

int CrowdReaction(const Round::ShotRequest& request, const Round::ShotOutcome& outcome)
{
    // A ball holed from off the green brings a cheer, a putt applause; a ball near the pin from off
    // the green applause, one in the water or out of bounds a groan.
    if (outcome.holed)
        return request.lie == CourseData::Lie::Green ? SoundLibrary::SoundCrowdApplause
                                                     : SoundLibrary::SoundCrowdCheer;
    if (outcome.inWater || outcome.outOfBounds)
        return SoundLibrary::SoundCrowdGroan;
    // The limit is 4 yards, or 144 inches, and a ball exactly that far away gets no applause.
    if (request.lie != CourseData::Lie::Green && outcome.lie == CourseData::Lie::Green &&
        outcome.rest.FlatDistance(request.cup) < 4.0f * kInchesPerYard)
        return SoundLibrary::SoundCrowdApplause;
    return 0;
}

std::string LastResult(const CPlayer& golfer)
{
    // Uses find because indexing the map would add an empty entry for an unknown golfer.
    auto found = Results().find(&golfer);
    return found == Results().end() ? std::string() : found->second;
}

void Forget(const CPlayer* golfer)
{
    Results().erase(golfer);
}

void TakenBack(const CPlayer& golfer)
{
    Results()[&golfer] = "mulligan";
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    // The crowd murmurs as the ball is brought back.
    if (kernel && golfer.IsViewed())
        kernel->SoundManager()->PlayLater(SoundLibrary::SoundCrowdGroan, 0);
}

void Struck(const CPlayer& golfer, int club, const Round::ShotRequest& request, const Round::ShotOutcome& outcome,
            const std::vector<Round::FlightPoint>& path)
{
    // Stored before the early returns, so an unwatched golfer's result is also kept.
    Results()[&golfer] = ResultOf(outcome);
    if (!golfer.IsViewed())
        return;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (!kernel)
        return;
    for (const Cue& cue : CuesOf(club, request, outcome, path))
        kernel->SoundManager()->PlayLater(cue.sound, cue.atMs);
}
} // namespace ShotSounds
