// Course files (Data/Courses/*.crs). A course that parses is asked what the round asks of it:
// par, hole distances and the lie at points of each hole.

#include "FuzzSupport.h"

#include <cmath>

#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/HoleTerrain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace CourseData;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CourseFile course;
    std::string error;
    if (!CourseFile::Parse(text, course, error))
    {
        Fuzz::Check(!error.empty(), "a refused course says why");
        return 0;
    }
    course.Par();
    FormatGuid(course.guid);
    for (int number = 0; number <= CourseFile::kHoles + 1; ++number)
    {
        const HoleData* hole = course.Hole(number);
        if (!hole)
            continue;
        hole->Green();
        for (int tee = -1; tee <= static_cast<int>(hole->tees.size()); ++tee)
            for (int pin = -1; pin <= static_cast<int>(hole->pins.size()); ++pin)
                hole->Yards(tee, pin);
        for (const Point2& pin : hole->pins)
            hole->LieAt(pin);
        for (const Tee& tee : hole->tees)
            hole->LieAt(tee.at);
        for (const Area& area : hole->areas)
            if (!area.shape.points.empty())
                area.shape.DistanceOutside(Point2{area.shape.points[0].x + 1.0f, area.shape.points[0].z});
        // The ground the simulation asks about: heights, slopes and lies across the hole, and
        // paths through its trees and walls.
        const HoleTerrain terrain(*hole);
        for (float z = -50.0f; z <= 650.0f; z += 37.0f)
            for (float x = -120.0f; x <= 120.0f; x += 29.0f)
            {
                const Vec3 n = terrain.NormalAt(x, z);
                Fuzz::Check(std::isfinite(terrain.HeightAt(x, z)) && n.y > 0.0f,
                            "the ground is finite and faces up");
                terrain.LieAt(x, z);
                ObstacleHit hit;
                terrain.FirstObstacleHit({x, 5.0f, z}, {x + 13.0f, 2.0f, z + 41.0f}, hit);
            }
        for (const Tree& tree : hole->trees)
        {
            ObstacleHit hit;
            terrain.FirstObstacleHit({tree.at.x - 50.0f, 1.0f, tree.at.z},
                                     {tree.at.x + 50.0f, 1.0f, tree.at.z}, hit);
        }
    }
    return 0;
}
