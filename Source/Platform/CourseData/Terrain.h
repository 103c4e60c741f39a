#pragma once
// What the golf simulation asks of a hole's ground: its height and slope, what lies where, and the
// trees and other obstacles a ball in the air can strike. The course model answers it for our
// course files; tests answer it with small made-up holes.
//
// Every length is in yards, in the hole's own frame: x to the right of the line of play, z along it
// from the back tee, y up from the hole's datum.

#include "Platform/CourseData/CourseFile.h"

#include <cmath>

namespace CourseData
{
struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Where a straight piece of a ball's path first meets an obstacle.
struct ObstacleHit
{
    Vec3 at;             // the point of contact
    Vec3 normal;         // the obstacle's surface there, pointing back towards the ball
    bool canopy = false; // leaves and branches (the ball slows and drops) rather than a trunk or wall
};

class ITerrain
{
public:
    virtual ~ITerrain() = default;
    // The ground's height at a point of the hole's plane.
    virtual float HeightAt(float x, float z) const = 0;
    // The ground's unit normal there (y up on flat ground).
    virtual Vec3 NormalAt(float x, float z) const = 0;
    // Both at once, the same to the bit as HeightAt and NormalAt (a ground that can find them
    // together saves a lookup).
    virtual float HeightAndNormalAt(float x, float z, Vec3& normal) const
    {
        normal = NormalAt(x, z);
        return HeightAt(x, z);
    }
    // No point of the ground is higher than this (infinity when not known): a ball above it is
    // in the air wherever it is.
    virtual float HighestGround() const { return INFINITY; }
    // What the ground is at a point (out of bounds outside the hole's bounds).
    virtual Lie LieAt(float x, float z) const = 0;
    // The first obstacle met going in a straight line from one point to another; false when the
    // way is clear.
    virtual bool FirstObstacleHit(const Vec3& from, const Vec3& to, ObstacleHit& hit) const = 0;
};

// Level ground of one lie everywhere, with nothing standing on it: where the engine measures clubs,
// and where a round plays when no course is loaded.
class FlatGround : public ITerrain
{
public:
    explicit FlatGround(Lie lie) : m_lie(lie) {}
    float HeightAt(float, float) const override { return 0.0f; }
    Vec3 NormalAt(float, float) const override { return {0.0f, 1.0f, 0.0f}; }
    float HighestGround() const override { return 0.0f; }
    Lie LieAt(float, float) const override { return m_lie; }
    bool FirstObstacleHit(const Vec3&, const Vec3&, ObstacleHit&) const override { return false; }

private:
    Lie m_lie;
};
} // namespace CourseData
