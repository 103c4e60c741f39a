/*
 * Paints a hole from above into an RGBA picture. Draw first finds the area to show and fits the
 * scale to the size limit, then samples the terrain for height, lie and slope at each pixel, and
 * finally lays walls, trees, tees and pins over the ground. Later layers overwrite earlier ones,
 * so the drawing order decides what stays visible. Everything placed by hole position goes through
 * PixelAt, and every pixel is written by Put, which clips at the edges.
 */
#include "Platform/CourseData/HolePlan.h"

#include "Platform/CourseData/HoleTerrain.h"

#include <algorithm>
#include <cmath>

namespace CourseData
{
namespace
{
// Yards added on every side, so 24 pixels at two pixels per yard.
const float kMargin = 12.0f;

uint8_t Clamp(float v)
{
    // Limiting before the cast keeps the value in a byte's range: 226 * 1.3 = 293.8 becomes 255.
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 255.0f)));
}

void Put(HolePlan& plan, int column, int row, const uint8_t rgb[3], float shade = 1.0f)
{
    if (column < 0 || row < 0 || column >= plan.width || row >= plan.height)
        return;
    uint8_t* p = &plan.rgba[(static_cast<size_t>(row) * plan.width + column) * 4];
    p[0] = Clamp(rgb[0] * shade);
    p[1] = Clamp(rgb[1] * shade);
    p[2] = Clamp(rgb[2] * shade);
    p[3] = 255;
}

void Disc(HolePlan& plan, float x, float z, float radiusPixels, const uint8_t rgb[3], bool shaded)
{
    int cx, cz;
    // The result is ignored on purpose: PixelAt sets the pixel even outside the picture, and a
    // disc centred there may still reach in.
    plan.PixelAt(x, z, cx, cz);
    const int r = static_cast<int>(std::ceil(radiusPixels));
    for (int dz = -r; dz <= r; ++dz)
        for (int dx = -r; dx <= r; ++dx)
        {
            const float d2 = static_cast<float>(dx * dx + dz * dz);
            if (d2 > radiusPixels * radiusPixels)
                continue;
            // A canopy is lit from the upper left and darker at its rim.
            float shade = 1.0f;
            // Rows grow downward, so a negative dx + dz is the upper left and brightens. For
            // radius 10, the rim pixel (-7, -7) gets 1 + 0.318 - 0.3 = 1.018 and the opposite one
            // 0.382.
            if (shaded)
                shade = 1.0f - 0.25f * (static_cast<float>(dx + dz) / (radiusPixels + 1.0f)) -
                        (d2 > (radiusPixels - 1.2f) * (radiusPixels - 1.2f) ? 0.3f : 0.0f);
            Put(plan, cx + dx, cz + dz, rgb, shade);
        }
}
} // namespace

const uint8_t HolePlan::kTeeColour[3] = {255, 255, 255};
const uint8_t HolePlan::kPinColour[3] = {220, 30, 30};
const uint8_t HolePlan::kCanopyColour[3] = {34, 92, 40};

void HolePlan::LieColour(Lie lie, uint8_t rgb[3])
{
    static const struct
    {
        Lie lie;
        uint8_t rgb[3];
    } table[] = {
        {Lie::TeeBox, {110, 176, 76}},  {Lie::Fairway, {86, 150, 60}}, {Lie::Rough, {58, 112, 42}},
        {Lie::Weeds, {112, 116, 52}},   {Lie::Fringe, {104, 170, 70}}, {Lie::Green, {120, 190, 80}},
        {Lie::Bunker, {226, 208, 150}}, {Lie::Water, {60, 120, 190}},  {Lie::OutOfBounds, {150, 152, 138}},
    };
    for (const auto& entry : table)
        if (entry.lie == lie)
        {
            std::copy(entry.rgb, entry.rgb + 3, rgb);
            return;
        }
    rgb[0] = rgb[1] = rgb[2] = 0;
}

bool HolePlan::PixelAt(float x, float z, int& column, int& row) const
{
    // Floor, not a plain cast, which would turn -0.5 into column 0 and accept a point just left of
    // the picture. Rows count down from the top while z grows upward.
    column = static_cast<int>(std::floor((x - left) * pixelsPerYard));
    row = static_cast<int>(std::floor((top - z) * pixelsPerYard));
    return column >= 0 && row >= 0 && column < width && row < height;
}

HolePlan HolePlan::Draw(const HoleData& hole, float pixelsPerYard)
{
    const HoleTerrain terrain(hole);
    // The picture covers the in-bounds area, or every area and tee when the hole has no bounds.
    bool anyBounds = false;
    for (const Area& area : hole.areas)
        anyBounds = anyBounds || area.lie == Lie::OutOfBounds;
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    bool first = true;
    auto take = [&](float x, float z)
    {
        // The first point replaces the initial zeros; otherwise a hole far from the origin would
        // stretch the picture back to it.
        minX = first ? x : std::fmin(minX, x);
        maxX = first ? x : std::fmax(maxX, x);
        minZ = first ? z : std::fmin(minZ, z);
        maxZ = first ? z : std::fmax(maxZ, z);
        first = false;
    };
    for (const Tee& tee : hole.tees)
        take(tee.at.x, tee.at.z);
    for (const Area& area : hole.areas)
    {
        // Areas marked OutOfBounds outline the ground that is in bounds, so when there are any
        // they alone set the extent, together with the tees.
        if (anyBounds && area.lie != Lie::OutOfBounds)
            continue;
        if (area.shape.kind == Shape::Circle)
        {
            take(area.shape.points[0].x - area.shape.radius, area.shape.points[0].z - area.shape.radius);
            take(area.shape.points[0].x + area.shape.radius, area.shape.points[0].z + area.shape.radius);
        }
        else
            for (const Point2& p : area.shape.points)
                take(p.x, p.z);
    }
    minX -= kMargin;
    maxX += kMargin;
    minZ -= kMargin;
    maxZ += kMargin;
    const float span = std::fmax(maxX - minX, maxZ - minZ);
    HolePlan plan;
    // The margins keep the span at 24 yards or more, so the division holds even for an empty hole.
    // A span of 1000 yards asked for at 2 pixels per yard is drawn at 1.6.
    plan.pixelsPerYard = std::fmin(pixelsPerYard, static_cast<float>(kMaxSide) / span);
    plan.left = minX;
    plan.top = maxZ;
    plan.width = std::max(1, static_cast<int>(std::ceil((maxX - minX) * plan.pixelsPerYard)));
    plan.height = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) * plan.pixelsPerYard)));
    plan.rgba.assign(static_cast<size_t>(plan.width) * plan.height * 4, 0);

    // The ground: heights first (a contour where a whole yard is crossed), then lie and light.
    const float step = 1.0f / plan.pixelsPerYard;
    // A separate pass, because the contour test below needs the heights to the right and beneath
    // before those pixels are painted.
    std::vector<float> heights(static_cast<size_t>(plan.width) * plan.height);
    for (int row = 0; row < plan.height; ++row)
        for (int column = 0; column < plan.width; ++column)
            heights[static_cast<size_t>(row) * plan.width + column] =
                terrain.HeightAt(plan.left + (column + 0.5f) * step, plan.top - (row + 0.5f) * step);
    const float lx = -0.45f, ly = 0.75f, lz = 0.48f; // light from the upper left, high
    for (int row = 0; row < plan.height; ++row)
        for (int column = 0; column < plan.width; ++column)
        {
            const float x = plan.left + (column + 0.5f) * step;
            const float z = plan.top - (row + 0.5f) * step;
            const Lie lie = terrain.LieAt(x, z);
            uint8_t rgb[3];
            LieColour(lie, rgb);
            const Vec3 n = terrain.NormalAt(x, z);
            // Level ground has the normal (0, 1, 0), so the sum cancels to a shade of 1. A normal
            // of (-0.1, 0.995, 0) leans to the light and gives about 1.12.
            float shade = 1.0f + 3.0f * (n.x * lx + n.y * ly + n.z * lz - ly);
            const float h = heights[static_cast<size_t>(row) * plan.width + column];
            // Height changes the shade by at most 15 percent, reached at ten yards up or down.
            shade *= 1.0f + 0.015f * std::fmax(std::fmin(h, 10.0f), -10.0f);
            const bool wet = lie == Lie::Water;
            if (!wet && column + 1 < plan.width && row + 1 < plan.height)
            {
                const float right = heights[static_cast<size_t>(row) * plan.width + column + 1];
                const float below = heights[static_cast<size_t>(row + 1) * plan.width + column];
                // Heights 1.9 and 2.1 have different floors, so the pixel is darkened as part of a
                // contour.
                if (std::floor(h) != std::floor(right) || std::floor(h) != std::floor(below))
                    shade *= 0.86f;
            }
            // Equal sums of column and row form diagonals, which hatch the ground out of bounds.
            if (lie == Lie::OutOfBounds && (column + row) % 8 == 0)
                shade *= 0.85f;
            Put(plan, column, row, rgb, wet ? 1.0f : std::fmin(std::fmax(shade, 0.55f), 1.3f));
        }

    // Walls, trees (the taller over the shorter), then the tees and pins on top.
    const uint8_t wallColour[3] = {120, 110, 100};
    for (const Wall& wall : hole.walls)
    {
        const float length = std::hypot(wall.to.x - wall.from.x, wall.to.z - wall.from.z);
        // Two steps per pixel of length leave no gaps between discs, and the minimum of one keeps
        // a wall of zero length from dividing by zero.
        const int steps = std::max(1, static_cast<int>(length * plan.pixelsPerYard * 2));
        for (int i = 0; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / steps;
            Disc(plan, wall.from.x + (wall.to.x - wall.from.x) * t,
                 wall.from.z + (wall.to.z - wall.from.z) * t, 1.0f, wallColour, false);
        }
    }
    std::vector<const Tree*> trees;
    for (const Tree& tree : hole.trees)
        trees.push_back(&tree);
    // Sorting pointers leaves the hole's own tree order untouched.
    std::sort(trees.begin(), trees.end(), [](const Tree* a, const Tree* b) { return a->height < b->height; });
    for (const Tree* tree : trees)
        Disc(plan, tree->at.x, tree->at.z, tree->radius * plan.pixelsPerYard, kCanopyColour, true);
    const uint8_t ink[3] = {20, 20, 20};
    for (const Tee& tee : hole.tees)
    {
        // Mark sizes are in pixels, so they don't shrink with the scale; the smaller disc on top
        // leaves a dark ring that shows against any ground.
        Disc(plan, tee.at.x, tee.at.z, 3.2f, ink, false);
        Disc(plan, tee.at.x, tee.at.z, 2.2f, kTeeColour, false);
    }
    for (const Point2& pin : hole.pins)
    {
        Disc(plan, pin.x, pin.z, 3.2f, ink, false);
        Disc(plan, pin.x, pin.z, 2.2f, kPinColour, false);
    }
    return plan;
}
} // namespace CourseData
