#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/HoleTerrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using CourseData::CourseFile;
using CourseData::HoleData;
using CourseData::HoleTerrain;
using CourseData::Lie;
using CourseData::ObstacleHit;
using CourseData::Vec3;

namespace
{
const std::string kDataFolder = PARVELLA_SOURCE_DATA;
const char* kHeader = "course Test Links\nguid 00000000-0000-4000-8000-000000000001\n";

// Seventeen flat holes and a first hole with the given extra lines.
std::string Course(const std::string& firstHoleLines, const std::string& after = "")
{
    std::string text = kHeader;
    for (int i = 1; i <= 18; ++i)
    {
        text += "hole " + std::to_string(i) +
                " par 4\n  tee back 0 0\n  pin 0 400\n  teebox rect -5 -5 5 35\n"
                "  fairway rect -20 60 20 380\n  green circle 0 400 15\n  bounds rect -80 -20 80 450\n";
        if (i == 1)
            text += firstHoleLines;
        text += "end\n";
    }
    return text + after;
}

CourseFile ParseOrFail(const std::string& text)
{
    CourseFile course;
    std::string error;
    EXPECT_TRUE(CourseFile::Parse(text, course, error)) << error;
    return course;
}

CourseFile LoadOrFail(const char* name)
{
    CourseFile course;
    std::string error;
    EXPECT_TRUE(CourseFile::Load(kDataFolder + "/Courses/" + name, course, error)) << error;
    return course;
}

float Length(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The ground's height and gradient the plain way: every mound, then every ridge, in the hole's
// order, each tried on its box, then the green's tilt (the sums the terrain must reproduce bit for
// bit, whatever it does to skip shapes that cannot reach a point).
float WalkedHeight(const HoleTerrain& terrain, float x, float z, float& slopeX, float& slopeZ)
{
    const HoleData& hole = terrain.Hole();
    float height = 0.0f;
    slopeX = 0.0f;
    slopeZ = 0.0f;
    for (const CourseData::Mound& mound : hole.mounds)
        if (x >= mound.at.x - mound.radius && x <= mound.at.x + mound.radius && z >= mound.at.z - mound.radius &&
            z <= mound.at.z + mound.radius)
            HoleTerrain::AddMound(mound, x, z, height, slopeX, slopeZ);
    for (const CourseData::Ridge& ridge : hole.ridges)
        if (x >= std::fmin(ridge.from.x, ridge.to.x) - ridge.halfWidth &&
            x <= std::fmax(ridge.from.x, ridge.to.x) + ridge.halfWidth &&
            z >= std::fmin(ridge.from.z, ridge.to.z) - ridge.halfWidth &&
            z <= std::fmax(ridge.from.z, ridge.to.z) + ridge.halfWidth)
            HoleTerrain::AddRidge(ridge, x, z, height, slopeX, slopeZ);
    terrain.AddGreenTilt(x, z, height, slopeX, slopeZ);
    return height;
}

// Points where a quick answer is most easily wrong: scattered over the hole and beyond it, and
// just inside, on and just outside every mound's rim and flat top, every ridge's edge and every
// corner and edge of every area.
std::vector<CourseData::Point2> TellingPoints(const HoleData& hole)
{
    std::vector<CourseData::Point2> points;
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 2000; ++i)
        points.push_back({next() * 400.0f - 200.0f, next() * 800.0f - 60.0f});
    const auto around = [&](float x, float z) {
        for (const CourseData::Point2& d : {CourseData::Point2{0.0f, 0.0f}, CourseData::Point2{-0.01f, 0.01f},
                                            CourseData::Point2{0.01f, -0.01f}})
            points.push_back({x + d.x, z + d.z});
    };
    const auto ring = [&](float x, float z, float radius) {
        for (int k = 0; k < 12; ++k)
        {
            const float angle = static_cast<float>(k) * 0.5236f;
            around(x + radius * std::cos(angle), z + radius * std::sin(angle));
        }
    };
    for (const CourseData::Mound& mound : hole.mounds)
    {
        ring(mound.at.x, mound.at.z, mound.radius);
        ring(mound.at.x, mound.at.z, mound.top);
    }
    for (const CourseData::Ridge& ridge : hole.ridges)
        for (float side : {-1.0f, 1.0f})
        {
            ring(ridge.from.x, ridge.from.z, ridge.halfWidth);
            ring(ridge.to.x, ridge.to.z, ridge.halfWidth);
            around((ridge.from.x + ridge.to.x) * 0.5f, (ridge.from.z + ridge.to.z) * 0.5f + side * ridge.halfWidth);
        }
    for (const CourseData::Area& area : hole.areas)
    {
        const std::vector<CourseData::Point2>& corners = area.shape.points;
        if (area.shape.kind == CourseData::Shape::Circle)
            ring(corners[0].x, corners[0].z, area.shape.radius);
        for (size_t i = 0; i < corners.size(); ++i)
        {
            const CourseData::Point2& a = corners[i];
            const CourseData::Point2& b = corners[(i + 1) % corners.size()];
            around(a.x, a.z);
            around((a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f);
            around(a.x, b.z);
        }
    }
    return points;
}
} // namespace

TEST(HoleTerrain, HeightsOfMoundsRidgesAndFlatGround)
{
    // A plateau 4 yards high (flat out to 10, gone at 30), a valley 2 deep across the fairway.
    const CourseFile course = ParseOrFail(Course("  mound 0 100 30 4 10\n  ridge -50 250 50 250 20 -2\n"));
    const HoleTerrain terrain(course.holes[0]);
    const HoleTerrain flat(course.holes[1]);
    // Halfway down a side (t = 0.5) a shape keeps (1 - 0.25)^2 = 0.5625 of its height.
    struct Case
    {
        float x, z, height;
    } cases[] = {
        {0, 100, 4.0f},     {8, 100, 4.0f},   // on the plateau
        {0, 120, 2.25f},                      // halfway down its side
        {0, 130, 0.0f},     {0, 140, 0.0f},   // at and beyond the mound's edge
        {0, 250, -2.0f},    {30, 250, -2.0f}, // along the valley's floor
        {0, 260, -1.125f},                    // halfway up its side
        {60, 250, -1.125f},                   // past the line's end the distance is to the end
        {0, 270, 0.0f},     {-300, 600, 0.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.height, terrain.HeightAt(c.x, c.z), 1e-4f) << c.x << "," << c.z;
        EXPECT_EQ(0.0f, flat.HeightAt(c.x, c.z));
        const Vec3 up = flat.NormalAt(c.x, c.z);
        EXPECT_EQ(1.0f, up.y);
    }
}

TEST(HoleTerrain, NormalsFollowTheHeightsGradient)
{
    const CourseFile course =
        ParseOrFail(Course("  mound 10 120 35 5 6\n  ridge -40 200 60 260 25 -3\n  mound 0 400 8 0.4\n"
                           "  greenslope 2 -1.5\n"));
    const HoleTerrain terrain(course.holes[0]);
    const float h = 0.01f;
    int sloped = 0;
    for (float z = 60; z <= 430; z += 7.3f)
        for (float x = -60; x <= 60; x += 6.1f)
        {
            const float sx = (terrain.HeightAt(x + h, z) - terrain.HeightAt(x - h, z)) / (2 * h);
            const float sz = (terrain.HeightAt(x, z + h) - terrain.HeightAt(x, z - h)) / (2 * h);
            const Vec3 n = terrain.NormalAt(x, z);
            ASSERT_NEAR(1.0f, Length(n), 1e-4f);
            // A normal (-sx, 1, -sz) scaled to unit length.
            EXPECT_NEAR(-sx, n.x / n.y, 2e-3f) << x << "," << z;
            EXPECT_NEAR(-sz, n.z / n.y, 2e-3f) << x << "," << z;
            sloped += std::fabs(sx) + std::fabs(sz) > 0.01f ? 1 : 0;
        }
    EXPECT_GT(sloped, 100) << "the made-up hole should be mostly sloped";
}

TEST(HoleTerrain, TheGreensTiltRunsPuttsDownhillAndFadesOutAroundIt)
{
    // The green rises 2% to the right and 1% forward: a ball on it runs to the left and back.
    const CourseFile course = ParseOrFail(Course("  greenslope 2 1\n"));
    const HoleTerrain terrain(course.holes[0]);
    EXPECT_NEAR(0.0f, terrain.HeightAt(0, 400), 1e-5f);
    EXPECT_NEAR(0.2f, terrain.HeightAt(10, 400), 1e-4f);
    EXPECT_NEAR(-0.1f, terrain.HeightAt(0, 390), 1e-4f);
    const Vec3 n = terrain.NormalAt(-5, 405);
    // The downhill way is where the normal leans: left (-x) and back (-z), twice as much left.
    EXPECT_LT(n.x, 0.0f);
    EXPECT_LT(n.z, 0.0f);
    EXPECT_NEAR(2.0f, n.x / n.z, 1e-3f);
    // Beyond the apron the ground is the hole's own again.
    EXPECT_EQ(0.0f, terrain.HeightAt(0, 400 - 15 - HoleTerrain::kGreenApron - 0.1f));
    EXPECT_EQ(1.0f, terrain.NormalAt(30, 400).y);
}

TEST(HoleTerrain, ObstacleHitsOnTrunksCanopiesAndWalls)
{
    // A tree at (0, 200), canopy radius 5 with its top 20 up: canopy half height min(7, 6.5) = 6.5,
    // middle at 13.5, trunk up to 13.5. A wall 2 high across x = 30..50 at z = 300.
    const CourseFile course = ParseOrFail(Course("  tree 0 200 5 20\n  wall 30 300 50 300 2\n"));
    const HoleTerrain terrain(course.holes[0]);
    struct Case
    {
        const char* what;
        Vec3 from, to;
        bool hits;
        bool canopy;
        Vec3 at;
    } cases[] = {
        {"through the canopy's middle", {0, 13.5f, 150}, {0, 13.5f, 250}, true, true, {0, 13.5f, 195}},
        {"down onto the canopy's top", {0, 40, 200}, {0, 10, 200}, true, true, {0, 20, 200}},
        {"low into the trunk", {-10, 2, 200}, {10, 2, 200}, true, false, {-0.3f, 2, 200}},
        {"over the tree", {0, 21, 150}, {0, 21, 250}, false, false, {}},
        {"beside the tree", {6, 10, 150}, {6, 10, 250}, false, false, {}},
        {"short of the tree", {0, 10, 150}, {0, 10, 190}, false, false, {}},
        {"from inside the canopy", {0, 13.5f, 200}, {0, 13.5f, 250}, false, false, {}},
        {"into the wall", {40, 1, 280}, {40, 1, 320}, true, false, {40, 1, 300}},
        {"into the wall's far face", {40, 1, 320}, {40, 1, 280}, true, false, {40, 1, 300}},
        {"over the wall", {40, 3, 280}, {40, 3, 320}, false, false, {}},
        {"past the wall's end", {55, 1, 280}, {55, 1, 320}, false, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ObstacleHit hit;
        ASSERT_EQ(c.hits, terrain.FirstObstacleHit(c.from, c.to, hit));
        if (!c.hits)
            continue;
        EXPECT_EQ(c.canopy, hit.canopy);
        EXPECT_NEAR(c.at.x, hit.at.x, 0.02f);
        EXPECT_NEAR(c.at.y, hit.at.y, 0.02f);
        EXPECT_NEAR(c.at.z, hit.at.z, 0.02f);
        // The surface faces the ball that struck it.
        EXPECT_NEAR(1.0f, Length(hit.normal), 1e-4f);
        const float back = (c.from.x - hit.at.x) * hit.normal.x + (c.from.y - hit.at.y) * hit.normal.y +
                           (c.from.z - hit.at.z) * hit.normal.z;
        EXPECT_GT(back, 0.0f);
    }
}

TEST(HoleTerrain, TheNearestOfSeveralObstaclesIsHitAndTreesStandOnTheGround)
{
    // Two trees in line on a plateau 3 high: the path meets the nearer one first, whichever way it
    // runs; a path at the height the tree would have on flat ground passes under the raised canopy.
    const CourseFile course =
        ParseOrFail(Course("  mound 0 200 80 3 60\n  tree 0 180 4 15\n  tree 0 220 4 15\n"));
    const HoleTerrain terrain(course.holes[0]);
    ObstacleHit hit;
    ASSERT_TRUE(terrain.FirstObstacleHit({0, 12, 100}, {0, 12, 300}, hit));
    EXPECT_NEAR(176.0f, hit.at.z, 0.05f);
    ASSERT_TRUE(terrain.FirstObstacleHit({0, 12, 300}, {0, 12, 100}, hit));
    EXPECT_NEAR(224.0f, hit.at.z, 0.05f);
    // The trunk reaches from the raised ground (3) to the canopy's middle (3 + 15 - 5.2).
    ASSERT_TRUE(terrain.FirstObstacleHit({-5, 3.5f, 180}, {5, 3.5f, 180}, hit));
    EXPECT_FALSE(hit.canopy);
    EXPECT_FALSE(terrain.FirstObstacleHit({-5, 2.5f, 180}, {5, 2.5f, 180}, hit))
        << "below the ground at its foot";
}

TEST(HoleTerrain, LiesMatchTheHoleRuleEverywhere)
{
    // The terrain's quick lie (boxes first) must answer exactly as the hole's own rule, on a
    // made-up hole and on every hole of our courses. On the made-up hole a fairway runs all round
    // the green, so the fringe lies on fairway that covers whole cells of the grid.
    std::vector<CourseFile> courses = {
        ParseOrFail(Course("  bunker circle 25 400 5\n  water rect 30 100 60 300\n  weeds poly -60 100 -45 300 -60 300\n"
                           "  fairway rect -40 370 40 432\n")),
        LoadOrFail("LakesideLinks.crs"), LoadOrFail("CedarRidge.crs")};
    for (const CourseFile& course : courses)
        for (int number = 1; number <= CourseFile::kHoles; ++number)
        {
            const HoleData* hole = course.Hole(number);
            if (!hole)
                continue;
            const HoleTerrain terrain(*hole);
            std::set<Lie> seen;
            for (float z = -40; z <= 700; z += 3.7f)
                for (float x = -160; x <= 160; x += 3.3f)
                {
                    const Lie lie = terrain.LieAt(x, z);
                    ASSERT_EQ(hole->LieAt({x, z}), lie)
                        << course.name << " " << number << " at " << x << "," << z;
                    seen.insert(lie);
                }
            // Densely over the green and its fringe, where a cell's lie depends on the fringe.
            if (const CourseData::Shape* green = hole->Green())
            {
                float minX = green->points[0].x, maxX = minX, minZ = green->points[0].z, maxZ = minZ;
                for (const CourseData::Point2& p : green->points)
                {
                    minX = std::fmin(minX, p.x), maxX = std::fmax(maxX, p.x);
                    minZ = std::fmin(minZ, p.z), maxZ = std::fmax(maxZ, p.z);
                }
                const float reach = green->kind == CourseData::Shape::Circle ? green->radius + 3.0f : 3.0f;
                for (float z = minZ - reach; z <= maxZ + reach; z += 0.5f)
                    for (float x = minX - reach; x <= maxX + reach; x += 0.5f)
                        ASSERT_EQ(hole->LieAt({x, z}), terrain.LieAt(x, z))
                            << course.name << " " << number << " by the green at " << x << "," << z;
            }
            // On the lines through the corners, where an edge begins or ends.
            for (const CourseData::Area& area : hole->areas)
                for (const CourseData::Point2& corner : area.shape.points)
                    for (float dx : {-0.5f, 0.0f, 0.5f})
                        ASSERT_EQ(hole->LieAt({corner.x + dx, corner.z}), terrain.LieAt(corner.x + dx, corner.z))
                            << course.name << " " << number << " at a corner " << corner.x + dx << "," << corner.z;
            EXPECT_TRUE(seen.count(Lie::Fringe) && seen.count(Lie::Green) && seen.count(Lie::OutOfBounds))
                << course.name << " " << number;
        }
}

TEST(HoleTerrain, QuickLookupsMatchAWalkOverEveryShapeAndArea)
{
    // Heights and slopes to the bit and lies exactly, on a made-up hole with every kind of shape
    // and area and on every hole of our courses.
    std::vector<CourseFile> courses = {
        ParseOrFail(Course("  bunker circle 25 400 5\n  water rect 30 100 60 300\n  weeds poly -60 100 -45 300 -60 300\n"
                           "  mound 10 120 35 5 6\n  mound 0 400 8 0.4\n  ridge -40 200 60 260 25 -3\n"
                           "  ridge 20 40 20 90 6 1.5\n  greenslope 2 -1.5\n")),
        LoadOrFail("LakesideLinks.crs"), LoadOrFail("CedarRidge.crs")};
    for (const CourseFile& course : courses)
        for (const HoleData& hole : course.holes)
        {
            const HoleTerrain terrain(hole);
            for (const CourseData::Point2& p : TellingPoints(hole))
            {
                float slopeX, slopeZ, walkedX, walkedZ;
                const float height = terrain.HeightAndSlope(p.x, p.z, slopeX, slopeZ);
                const float walked = WalkedHeight(terrain, p.x, p.z, walkedX, walkedZ);
                ASSERT_TRUE(Bits(height) == Bits(walked) && Bits(slopeX) == Bits(walkedX) &&
                            Bits(slopeZ) == Bits(walkedZ))
                    << course.name << " " << hole.number << " at " << p.x << "," << p.z << ": " << height << " "
                    << slopeX << " " << slopeZ << " against " << walked << " " << walkedX << " " << walkedZ;
                ASSERT_EQ(hole.LieAt(p), terrain.LieAt(p.x, p.z))
                    << course.name << " " << hole.number << " at " << p.x << "," << p.z;
                // Height and normal together as they come apart, and never above the highest ground.
                Vec3 normal;
                const float together = terrain.HeightAndNormalAt(p.x, p.z, normal);
                const Vec3 apart = terrain.NormalAt(p.x, p.z);
                ASSERT_TRUE(Bits(together) == Bits(height) && Bits(normal.x) == Bits(apart.x) &&
                            Bits(normal.y) == Bits(apart.y) && Bits(normal.z) == Bits(apart.z))
                    << course.name << " " << hole.number << " at " << p.x << "," << p.z;
                ASSERT_LE(height, terrain.HighestGround())
                    << course.name << " " << hole.number << " at " << p.x << "," << p.z;
            }
        }
}

TEST(HoleTerrain, TheHighestGroundIsReachedWhereRisesMeet)
{
    // Where rises overlap their heights add up, and the green's tilt lifts one side of it: the
    // highest ground must cover all of that, yet not lie far above the real top (a ball's flight
    // looks for the ground only below it).
    for (const char* lines : {"  mound 0 200 30 4 10\n  ridge -50 200 50 200 20 2\n  mound 0 300 10 -3\n",
                              "  ridge -50 300 50 300 20 1.5\n  ridge 0 250 0 350 10 2.5\n",
                              "  greenslope 3 4\n  mound 0 250 20 -1\n", ""})
    {
        const CourseFile course = ParseOrFail(Course(lines));
        const HoleTerrain terrain(course.holes[0]);
        float peak = -100.0f;
        for (float z = 150; z <= 450; z += 0.5f)
            for (float x = -60; x <= 60; x += 0.5f)
                peak = std::fmax(peak, terrain.HeightAt(x, z));
        EXPECT_LE(peak, terrain.HighestGround()) << lines;
        EXPECT_LT(terrain.HighestGround(), peak * 1.5f + 0.05f) << lines;
    }
    EXPECT_EQ(0.0f, CourseData::FlatGround(Lie::Fairway).HighestGround());
}

TEST(HoleTerrain, MalformedGroundAndObstacleLinesAreRefused)
{
    struct Case
    {
        const char* what;
        const char* line;
    } cases[] = {
        {"mound without a height", "  mound 0 100 30\n"},
        {"mound with a top as wide as it", "  mound 0 100 30 4 30\n"},
        {"mound of no radius", "  mound 0 100 0 4\n"},
        {"mound too high", "  mound 0 100 30 400\n"},
        {"ridge without a height", "  ridge 0 0 10 10 5\n"},
        {"ridge of no width", "  ridge 0 0 10 10 0 2\n"},
        {"green slope of one number", "  greenslope 2\n"},
        {"green slope too steep", "  greenslope 0 25\n"},
        {"green slope twice", "  greenslope 1 1\n  greenslope 1 1\n"},
        {"tree without a height", "  tree 0 100 5\n"},
        {"tree of no canopy", "  tree 0 100 0 10\n"},
        {"tree taller than 80", "  tree 0 100 5 90\n"},
        {"row of trees too dense", "  trees 0 0 0 1000 0.5 5 10\n"},
        {"row of trees beyond the limit", "  trees 0 0 0 4000 5 5 10\n"},
        {"tree with a word", "  tree 0 100 five 10\n"},
        {"wall of one point", "  wall 5 5 5 5 2\n"},
        {"wall without a height", "  wall 0 0 10 10\n"},
        {"wall with a huge coordinate", "  wall 0 0 1e9 10 2\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CourseFile course;
        course.name = "untouched";
        std::string error;
        EXPECT_FALSE(CourseFile::Parse(Course(c.line), course, error));
        // The message names a line of the first hole, where the fault is.
        EXPECT_EQ(0u, error.find("line ")) << error;
        const int line = std::atoi(error.c_str() + 5);
        EXPECT_GE(line, 10) << error;
        EXPECT_LE(line, 11) << error;
        EXPECT_EQ("untouched", course.name);
    }
    // The same lines well formed are read.
    const CourseFile good =
        ParseOrFail(Course("  mound 0 100 30 4 10\n  ridge 0 0 10 10 5 -2\n  greenslope 2 -1\n"
                           "  tree 50 100 5 20\n  trees 60 100 60 200 10 5 15\n"
                           "  wall 0 430 10 430 2\n"));
    EXPECT_EQ(12u, good.holes[0].trees.size());
    EXPECT_EQ(1u, good.holes[0].walls.size());
    EXPECT_NEAR(0.02f, good.holes[0].greenSlopeX, 1e-6f);
}

TEST(HoleTerrain, ARowOfTreesIsScatteredTheSameWayEveryTime)
{
    const std::string text = Course("  trees -40 100 -40 300 20 5 18\n");
    const CourseFile a = ParseOrFail(text);
    const CourseFile b = ParseOrFail(text);
    ASSERT_EQ(11u, a.holes[0].trees.size());
    bool moved = false;
    for (size_t i = 0; i < a.holes[0].trees.size(); ++i)
    {
        const CourseData::Tree& tree = a.holes[0].trees[i];
        EXPECT_EQ(tree.at.x, b.holes[0].trees[i].at.x);
        EXPECT_EQ(tree.at.z, b.holes[0].trees[i].at.z);
        EXPECT_NEAR(-40.0f, tree.at.x, 2.5f);
        EXPECT_NEAR(100.0f + 20.0f * static_cast<float>(i), tree.at.z, 2.5f);
        EXPECT_GE(tree.radius, 4.0f);
        EXPECT_LE(tree.height, 18.0f * 1.15f + 1e-3f);
        moved = moved || tree.at.x != -40.0f;
    }
    EXPECT_TRUE(moved) << "a row is not a ruled line";
}

TEST(HoleTerrain, PracticeHolesAreOptionalAndOutsideTheRound)
{
    const CourseFile old = ParseOrFail(Course(""));
    EXPECT_EQ(nullptr, old.Hole(19));
    EXPECT_EQ(72, old.Par());
    const CourseFile withRange =
        ParseOrFail(Course("", "hole 19 par 3\n  tee back 0 0\n  pin 0 250\n  green circle 0 250 18\nend\n"
                               "hole 21 par 2\n  tee back 0 0\n  pin 0 8\n  green circle 0 5 20\nend\n"));
    ASSERT_NE(nullptr, withRange.Hole(19));
    EXPECT_TRUE(withRange.Hole(19)->IsPractice());
    EXPECT_EQ(nullptr, withRange.Hole(20));
    ASSERT_NE(nullptr, withRange.Hole(21));
    EXPECT_EQ(nullptr, withRange.Hole(22));
    EXPECT_EQ(72, withRange.Par());
    EXPECT_EQ(18 * 400, withRange.Yards());
    // Par 2 is for the practice grounds only, and no hole comes after them.
    CourseFile course;
    std::string error;
    EXPECT_FALSE(CourseFile::Parse(
        Course("", "hole 19 par 1\n  tee back 0 0\n  pin 0 5\n  green circle 0 5 9\nend\n"), course, error));
    EXPECT_FALSE(CourseFile::Parse(
        Course("", "hole 22 par 3\n  tee back 0 0\n  pin 0 5\n  green circle 0 5 9\nend\n"), course, error));
    std::string text = Course("");
    text.replace(text.find("hole 2 par 4"), 12, "hole 2 par 2");
    EXPECT_FALSE(CourseFile::Parse(text, course, error));
}

TEST(OurCourses, ParYardageAndStrokeIndexes)
{
    for (const char* name : {"LakesideLinks.crs", "CedarRidge.crs"})
    {
        SCOPED_TRACE(name);
        const CourseFile course = LoadOrFail(name);
        EXPECT_EQ(72, course.Par());
        EXPECT_GE(course.Yards(), 6400);
        EXPECT_LE(course.Yards(), 7200);
        std::set<int> indexes;
        int pars[7] = {};
        for (int number = 1; number <= 18; ++number)
        {
            const HoleData& hole = *course.Hole(number);
            const int yards = hole.Yards(0, 0);
            const int low = hole.par == 3 ? 90 : hole.par == 4 ? 251 : 471;
            const int high = hole.par == 3 ? 250 : hole.par == 4 ? 470 : 690;
            EXPECT_GE(yards, low) << number;
            EXPECT_LE(yards, high) << number;
            EXPECT_GT(hole.Yards(0, 0), hole.Yards(static_cast<int>(hole.tees.size()) - 1, 0)) << number;
            indexes.insert(hole.handicap);
            ++pars[hole.par];
        }
        EXPECT_EQ(18u, indexes.size());
        EXPECT_EQ(1, *indexes.begin());
        EXPECT_EQ(18, *indexes.rbegin());
        EXPECT_EQ(4, pars[3]);
        EXPECT_EQ(4, pars[5]);
        for (int number : {CourseFile::kDrivingRange, CourseFile::kChippingGreen, CourseFile::kPuttingGreen})
        {
            ASSERT_NE(nullptr, course.Hole(number)) << number;
            EXPECT_TRUE(course.Hole(number)->IsPractice());
        }
        EXPECT_GE(course.Hole(CourseFile::kDrivingRange)->Yards(0, 0), 200);
        EXPECT_LE(course.Hole(CourseFile::kChippingGreen)->Yards(0, 0), 60);
        EXPECT_EQ(Lie::Green, course.Hole(CourseFile::kPuttingGreen)->LieAt(course.Hole(21)->tees[0].at));
    }
}

TEST(OurCourses, HolesAreShapedNotTemplated)
{
    // What a golfer remembers of a course: holes that bend both ways, carries over water, an
    // island green, greens raised above the fairway and greens that tilt; and trees that stand
    // in the rough, not on the fairways and greens.
    for (const char* name : {"LakesideLinks.crs", "CedarRidge.crs"})
    {
        SCOPED_TRACE(name);
        const CourseFile course = LoadOrFail(name);
        int left = 0, right = 0, carries = 0, raised = 0, trees = 0;
        for (int number = 1; number <= 18; ++number)
        {
            const HoleData& hole = *course.Hole(number);
            const HoleTerrain terrain(hole);
            const CourseData::Point2 pin = hole.pins[0];
            // Doglegs: the green lies well off the first line of play.
            left += pin.x < -35 ? 1 : 0;
            right += pin.x > 35 ? 1 : 0;
            // A carry: water on the straight line from the back tee to the pin.
            for (float t = 0.1f; t < 0.95f; t += 0.01f)
                if (terrain.LieAt(pin.x * t, pin.z * t) == Lie::Water)
                {
                    ++carries;
                    break;
                }
            raised +=
                terrain.HeightAt(pin.x, pin.z) - terrain.HeightAt(pin.x * 0.7f, pin.z * 0.7f) > 2.0f ? 1 : 0;
            // The greens tilt, gently enough to putt on at every pin.
            EXPECT_TRUE(hole.greenSlopeX != 0.0f || hole.greenSlopeZ != 0.0f) << number;
            for (const CourseData::Point2& p : hole.pins)
                EXPECT_GT(terrain.NormalAt(p.x, p.z).y, std::cos(std::atan(0.05f))) << number;
            for (const CourseData::Tree& tree : hole.trees)
            {
                const Lie lie = hole.LieAt(tree.at);
                EXPECT_TRUE(lie == Lie::Rough || lie == Lie::Weeds || lie == Lie::OutOfBounds)
                    << number << " tree at " << tree.at.x << "," << tree.at.z << " on "
                    << CourseData::LieName(lie);
            }
            trees += static_cast<int>(hole.trees.size());
        }
        EXPECT_GE(left, 3);
        EXPECT_GE(right, 3);
        EXPECT_GE(carries, 3);
        EXPECT_GE(raised, 3);
        EXPECT_GT(trees, 18 * 20);
    }
    // Lakeside's sixteenth is an island: water all round the green's collar.
    const CourseFile lakeside = LoadOrFail("LakesideLinks.crs");
    const HoleData& sixteen = *lakeside.Hole(16);
    const HoleTerrain terrain(sixteen);
    const CourseData::Point2 pin = sixteen.pins[0];
    for (int i = 0; i < 16; ++i)
    {
        const float a = static_cast<float>(i) * 0.3927f;
        EXPECT_EQ(Lie::Water, terrain.LieAt(pin.x + 32.0f * std::cos(a), pin.z + 8.0f + 32.0f * std::sin(a)))
            << i;
    }
}
