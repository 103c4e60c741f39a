/*
 * Plays one golf stroke: positions in inches are turned into yards, run through the golf physics
 * and scaled back to inches. Play needs an installed club table and may swap one club in a local
 * copy of it. Only the error text is kept between calls.
 */
#include "Engine/Round/PhysicsShots.h"

namespace Round
{
namespace
{
// Inches per yard: a ball 180 inches along an axis is at 5 for the physics.
constexpr float kInches = 36.0f;
} // namespace

const CourseData::ITerrain& OpenGround()
{
    // Built once and kept, so callers may hold its address after the call.
    static const CourseData::FlatGround s_open(CourseData::Lie::Fairway);
    return s_open;
}

bool PhysicsShots::Play(const ShotRequest& request, ShotOutcome& outcome)
{
    const Golf::ClubTable* installed = Golf::InstalledClubs(&m_error);
    if (!installed)
        return false;
    const CourseData::ITerrain& terrain = request.terrain ? *request.terrain : OpenGround();
    Golf::Golfer golfer;
    golfer.strength = request.strength;
    golfer.leftHanded = request.leftHanded;
    Golf::ShotSetup setup;
    setup.from = {request.from.x / kInches, request.from.y / kInches, request.from.z / kInches};
    setup.hasCup = true;
    setup.cup = {request.cup.x / kInches, request.cup.y / kInches, request.cup.z / kInches};
    setup.stimp = request.stimp;
    setup.greenFirmness = request.greenFirmness;
    setup.fairwayFirmness = request.fairwayFirmness;
    setup.windX = request.windX;
    setup.windZ = request.windZ;
    // A bag that holds another club in the swing's place than the standard bag plays that club.
    const Golf::ClubTable* clubs = installed;
    // Declared outside the if because clubs may point to it until PlayShot returns.
    Golf::ClubTable bag;
    const int place = static_cast<int>(request.swing.m_club);
    if (request.club >= 0 && BagSlotOfClub(request.club) != place)
    {
        bag = installed->WithClub(place, Golf::InterfaceClubSpec(*installed, request.club));
        clubs = &bag;
    }
    Golf::ShotResult result;
    // The outcome is written only after this succeeds, so a failed shot leaves it untouched.
    if (!Golf::PlayShot(*clubs, request.swing, golfer, setup, terrain, result))
        return false;
    outcome.rest = APosition(result.rest.x * kInches, result.rest.y * kInches, result.rest.z * kInches);
    outcome.lie = result.restLie;
    outcome.holed = result.holed;
    outcome.inWater = result.inWater;
    outcome.outOfBounds = result.outOfBounds;
    outcome.entry = APosition(result.entry.x * kInches, result.entry.y * kInches, result.entry.z * kInches);
    // Already in yards, so unlike the positions it is not scaled.
    outcome.yards = result.totalDistance;
    outcome.path.clear();
    outcome.path.reserve(result.path.size());
    for (const Golf::PathPoint& point : result.path)
        outcome.path.push_back(
            {APosition(point.at.x * kInches, point.at.y * kInches, point.at.z * kInches), point.time});
    return true;
}
} // namespace Round
