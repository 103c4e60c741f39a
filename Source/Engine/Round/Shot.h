#pragma once
// The seam between the round and the ball: the round asks for one shot from a position with a
// swing and gets back where the ball came to rest. The golf physics answers it in play; tests give
// their own answers.

#include "EngineTypes/Player.h"
#include "EngineTypes/Position.h"
#include "Platform/CourseData/Terrain.h"

#include <vector>

namespace Round
{
// Positions are the engine's: inches in the hole's frame (x right of the line of play, z along it).

// A swing the computer planned is played with the strength it was planned by. That strength travels
// in the swing record's engine bytes, so that the machines that only receive the record fly the swing
// as the golfer's own machine did.
void PutSwingStrength(SWINGINFO_MSG& swing, float strength);
// The record carries no strength: the golfer's own plays it.
void ForgetSwingStrength(SWINGINFO_MSG& swing);
// The strength a swing record carries; false when it carries none, or a value that is no strength.
bool SwingStrength(const SWINGINFO_MSG& swing, float& strength);

struct ShotRequest
{
    SWINGINFO_MSG swing{};
    // The club in the swing's place of the golfer's bag, as the interface names it (0-20); -1 for
    // the club the standard bag has in that place.
    int club = -1;
    APosition from;
    CourseData::Lie lie = CourseData::Lie::TeeBox;
    APosition cup;
    const CourseData::ITerrain* terrain = nullptr; // null when no course is loaded
    float strength = 1.0f;                         // the golfer's club speed against a tour professional's
    bool leftHanded = false;
    float windX = 0.0f; // m/s in the hole's frame
    float windZ = 0.0f;
    float stimp = 10.0f;
    float greenFirmness = 1.0f; // 1 for medium ground (see Golf::ShotSetup)
    float fairwayFirmness = 1.0f;
};

// A point of the ball's path: where it was (inches) and when (seconds since the strike).
struct FlightPoint
{
    APosition at;
    float time = 0.0f;
};

struct ShotOutcome
{
    // The ball's path from the strike to rest, for the view of the hole (empty when the shot
    // source does not tell it).
    std::vector<FlightPoint> path;
    APosition rest;
    CourseData::Lie lie = CourseData::Lie::Fairway;
    bool holed = false;
    bool inWater = false;
    bool outOfBounds = false;
    APosition entry; // where the ball went into the water or out of bounds
    float yards = 0.0f;
};

// Flat fairway with no edges, where a round plays when no course is loaded.
const CourseData::ITerrain& OpenGround();

class IShotSource
{
public:
    virtual ~IShotSource() = default;
    // False when the swing cannot be played (a club outside the bag, a record that is not finite):
    // the stroke is not counted.
    virtual bool Play(const ShotRequest& request, ShotOutcome& outcome) = 0;
};
} // namespace Round
