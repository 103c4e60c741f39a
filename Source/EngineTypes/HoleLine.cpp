#include "EngineTypes/Course.h"

#include <algorithm>
#include <cmath>

namespace
{
using CourseData::Area;
using CourseData::Lie;
using CourseData::Point2;
using CourseData::Shape;

// How many points of the line lie on the fairway between the tees and the green.
const int kFairwayPoints = 4;

struct Extent
{
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    bool empty = true;
    void Take(float x, float z)
    {
        minX = empty ? x : std::fmin(minX, x);
        maxX = empty ? x : std::fmax(maxX, x);
        minZ = empty ? z : std::fmin(minZ, z);
        maxZ = empty ? z : std::fmax(maxZ, z);
        empty = false;
    }
    void Take(const Shape& shape)
    {
        if (shape.points.empty())
            return;
        if (shape.kind == Shape::Circle)
        {
            Take(shape.points[0].x - shape.radius, shape.points[0].z - shape.radius);
            Take(shape.points[0].x + shape.radius, shape.points[0].z + shape.radius);
        }
        else
            for (const Point2& p : shape.points)
                Take(p.x, p.z);
    }
};

APosition Inches(float x, float z)
{
    return APosition(x * CHole::kInchesPerYard, 0.0f, z * CHole::kInchesPerYard);
}
} // namespace

std::vector<APosition> CHole::BuildHoleLine(const CourseData::HoleData& data)
{
    std::vector<APosition> line;
    // Where the hole ends: the middle of the green, or its first pin without a green.
    Point2 end;
    bool hasEnd = false;
    if (const Shape* green = data.Green())
    {
        Extent box;
        box.Take(*green);
        if (!box.empty)
        {
            end = Point2{(box.minX + box.maxX) / 2.0f, (box.minZ + box.maxZ) / 2.0f};
            hasEnd = true;
        }
    }
    if (!hasEnd && !data.pins.empty())
    {
        end = data.pins.front();
        hasEnd = true;
    }

    if (!data.tees.empty())
    {
        line.push_back(Inches(data.tees.front().at.x, data.tees.front().at.z));
        line.push_back(Inches(data.tees.back().at.x, data.tees.back().at.z));
    }

    // The fairway's middle at a few distances between the front tee and the green: the mean of
    // the fairway points across the hole at each distance, so that a dogleg bends the line.
    Extent fairway;
    for (const Area& area : data.areas)
        if (area.lie == Lie::Fairway)
            fairway.Take(area.shape);
    if (!fairway.empty && !data.tees.empty() && hasEnd)
    {
        const float from = std::fmax(fairway.minZ, data.tees.back().at.z);
        const float to = std::fmin(fairway.maxZ, end.z);
        for (int i = 1; i <= kFairwayPoints && to > from; ++i)
        {
            const float z = from + (to - from) * static_cast<float>(i) / (kFairwayPoints + 1);
            float sum = 0.0f;
            int count = 0;
            for (float x = std::floor(fairway.minX); x <= fairway.maxX; x += 1.0f)
            {
                const Point2 p{x, z};
                for (const Area& area : data.areas)
                    if (area.lie == Lie::Fairway && area.shape.Contains(p))
                    {
                        sum += x;
                        ++count;
                        break;
                    }
            }
            if (count > 0)
                line.push_back(Inches(sum / static_cast<float>(count), z));
        }
    }
    if (hasEnd)
        line.push_back(Inches(end.x, end.z));
    return line;
}

APosition CHole::HoleLine(int index) const
{
    if (index < 0 || index >= TotalHoleLinePoints())
        return APosition();
    return m_holeLine[static_cast<size_t>(index)];
}
