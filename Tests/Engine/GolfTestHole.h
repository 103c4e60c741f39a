#pragma once
// A made-up hole for the golf simulation's tests: a plane (flat or tilted), rectangles of lies on
// it, and round obstacles (tree canopies, or hard trunks).

#include "Platform/CourseData/Terrain.h"

#include <cmath>
#include <vector>

class GolfTestHole : public CourseData::ITerrain
{
public:
    struct Region
    {
        float x0, z0, x1, z1;
        CourseData::Lie lie;
    };
    struct Canopy
    {
        CourseData::Vec3 centre;
        float radius;
        bool leaves = true; // false: a hard trunk the ball bounces off
    };

    CourseData::Lie m_lie = CourseData::Lie::Fairway; // wherever no region says otherwise
    std::vector<Region> m_regions;                    // the first that holds a point wins
    float m_slopeX = 0.0f;                            // height gained per yard to the right
    float m_slopeZ = 0.0f;                            // height gained per yard along the line
    std::vector<Canopy> m_trees;

    // A tee box behind the line z = 3, then the given lie everywhere.
    static GolfTestHole TeeThen(CourseData::Lie lie)
    {
        GolfTestHole hole;
        hole.m_lie = lie;
        hole.m_regions.push_back({-50.0f, -50.0f, 50.0f, 3.0f, CourseData::Lie::TeeBox});
        return hole;
    }

    float HeightAt(float x, float z) const override { return m_slopeX * x + m_slopeZ * z; }
    CourseData::Vec3 NormalAt(float, float) const override
    {
        const float length = std::sqrt(m_slopeX * m_slopeX + 1.0f + m_slopeZ * m_slopeZ);
        return {-m_slopeX / length, 1.0f / length, -m_slopeZ / length};
    }
    CourseData::Lie LieAt(float x, float z) const override
    {
        for (const Region& r : m_regions)
            if (x >= r.x0 && x < r.x1 && z >= r.z0 && z < r.z1)
                return r.lie;
        return m_lie;
    }
    bool FirstObstacleHit(const CourseData::Vec3& from, const CourseData::Vec3& to,
                          CourseData::ObstacleHit& hit) const override
    {
        bool found = false;
        float best = 2.0f;
        const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
        for (const Canopy& tree : m_trees)
        {
            const float fx = from.x - tree.centre.x, fy = from.y - tree.centre.y, fz = from.z - tree.centre.z;
            const float a = dx * dx + dy * dy + dz * dz;
            const float b = 2.0f * (fx * dx + fy * dy + fz * dz);
            const float c = fx * fx + fy * fy + fz * fz - tree.radius * tree.radius;
            float t = 0.0f;
            if (c > 0.0f)
            {
                const float disc = b * b - 4.0f * a * c;
                if (a <= 0.0f || disc < 0.0f)
                    continue;
                t = (-b - std::sqrt(disc)) / (2.0f * a);
                if (t < 0.0f || t > 1.0f)
                    continue;
            }
            if (t < best)
            {
                best = t;
                found = true;
                hit.at = {from.x + dx * t, from.y + dy * t, from.z + dz * t};
                const float nx = hit.at.x - tree.centre.x, ny = hit.at.y - tree.centre.y,
                            nz = hit.at.z - tree.centre.z;
                const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
                hit.normal = length > 0.0f ? CourseData::Vec3{nx / length, ny / length, nz / length}
                                           : CourseData::Vec3{0.0f, 0.0f, -1.0f};
                hit.canopy = tree.leaves;
            }
        }
        return found;
    }
};
