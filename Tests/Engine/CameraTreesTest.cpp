// The golfer cameras keep out of the trees: on every hole of our courses, from the tees, along the
// line of play and by the greens, no view stands inside a crown or a trunk or sees the ball, the
// golfer or the pin through one.

#include "Engine/CameraClearance.h"
#include "Engine/CourseView.h"
#include "EngineTypes/Player.h"
#include "Platform/Animator/GolferSkeleton.h"
#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/HoleTerrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

namespace camera_trees_test
{
// Checks camera placement at two levels: a single made-up tree with known sizes, then every usable
// hole of two course files. Course data and terrain heights are in yards, while trees, positions
// and cameras use 36 units to the yard, so each value is scaled by this factor on its way across.
// The two course tests count the views they try and the faults they find, and assert only at the
// end, so one run covers all holes instead of stopping at the first bad view.
constexpr float kYard = 36.0f;

// The crown spans heights of 5 to 11 yards (middle 8, half height 3) and reaches 4 yards out. The
// trunk ends at 8 yards, inside the crown, so below 5 yards only the trunk can be hit. The points
// in the first test are chosen around these limits.
Gl::CourseTree OneTree()
{
    Gl::CourseTree tree;
    tree.foot = {0.0f, 0.0f, 0.0f};
    tree.trunkRadius = 0.5f * kYard;
    tree.trunkTop = 8.0f * kYard;
    tree.canopyRadius = 4.0f * kYard;
    tree.canopyHalf = 3.0f * kYard;
    tree.canopyMiddle = 8.0f * kYard;
    return tree;
}

APosition Yards(float x, float y, float z)
{
    return APosition(x * kYard, y * kYard, z * kYard);
}

TEST(CameraTreesTest, ATreesCrownAndTrunkAreInsideAndBlockTheSight)
{
    const std::vector<Gl::CourseTree> trees = {OneTree()};
    using namespace CameraClearance;
    EXPECT_TRUE(InsideTree(Yards(0, 8, 0), trees, 0.0f)) << "the crown's middle";
    EXPECT_TRUE(InsideTree(Yards(3.5f, 8, 0), trees, 0.0f)) << "near the crown's edge";
    // 0.3 yards from the axis is within the trunk's 0.5, and a height of 2 is below the crown, so
    // only the trunk can answer here.
    EXPECT_TRUE(InsideTree(Yards(0.3f, 2, 0), trees, 0.0f)) << "the trunk";
    EXPECT_FALSE(InsideTree(Yards(4.5f, 8, 0), trees, 0.0f)) << "beside the crown";
    EXPECT_FALSE(InsideTree(Yards(1.0f, 2, 0), trees, 0.0f)) << "beside the trunk, under the crown";
    // The point is 0.3 yards outside the 4-yard crown, and the half-yard margin takes it in. The
    // margin is in engine units, hence the factor.
    EXPECT_TRUE(InsideTree(Yards(4.3f, 8, 0), trees, 0.5f * kYard)) << "within the margin";

    EXPECT_TRUE(SightBlocked(Yards(-10, 1, 0), Yards(10, 1, 0), trees)) << "through the trunk";
    // The line drops 0.3 yards for each yard across: two yards before the axis it is 5.6 yards
    // high, above the crown's lower limit of 5.
    EXPECT_TRUE(SightBlocked(Yards(-10, 8, 0), Yards(10, 2, 0), trees)) << "through the crown";
    EXPECT_FALSE(SightBlocked(Yards(-10, 1, 3), Yards(10, 1, 3), trees)) << "past the trunk, under the crown";
    EXPECT_FALSE(SightBlocked(Yards(-10, 20, 0), Yards(10, 20, 0), trees)) << "over the tree";
    // Extended, this line would run into the trunk, but it ends 0.4 yards before the bark. Only
    // what lies between the two points may block.
    EXPECT_FALSE(SightBlocked(Yards(-10, 1, 0), Yards(-0.9f, 0, 0), trees)) << "a ball at the trunk's foot";

    // An eye in the crown, or behind the trunk, is moved to where the ball is seen.
    const APosition ball = Yards(6, 0, 0);
    // The second eye's line to the ball crosses the axis about 0.64 yards up (1.5 * 6 / 14), so
    // the trunk hides the ball although the eye itself is outside the tree.
    for (const APosition& eye : {Yards(0, 8, 0), Yards(-8, 1.5f, 0)})
    {
        const APosition clear = ClearEye(eye, {ball}, trees, nullptr);
        EXPECT_FALSE(InsideTree(clear, trees, 0.0f));
        EXPECT_FALSE(SightBlocked(clear, ball, trees));
    }
    // A clear eye stays where it is.
    const APosition open = Yards(12, 2, 5);
    const APosition kept = ClearEye(open, {ball}, trees, nullptr);
    // Compared exactly, not within a tolerance: an eye that needs no move must come back without
    // even a rounding change.
    EXPECT_EQ(kept.x, open.x);
    EXPECT_EQ(kept.y, open.y);
    EXPECT_EQ(kept.z, open.z);
}

TEST(CameraTreesTest, NoViewOnOurCoursesEndsInATreeOrBehindATrunk)
{
    int views = 0;
    int faults = 0;
    std::ostringstream first;
    for (const char* file : {"CedarRidge.crs", "LakesideLinks.crs"})
    {
        CourseData::CourseFile course;
        std::string error;
        ASSERT_TRUE(CourseData::CourseFile::Load(std::string(PARVELLA_SOURCE_DATA) + "/Courses/" + file,
                                                 course, error))
            << error;
        for (int number = 1; number <= CourseData::CourseFile::kRoundHoles; ++number)
        {
            // Holes without data, tees or pins are skipped silently; the minimum count at the end
            // keeps the test from passing on almost nothing.
            const CourseData::HoleData* data = course.Hole(number);
            if (!data || data->tees.empty() || data->pins.empty())
                continue;
            auto terrain = std::make_shared<CourseData::HoleTerrain>(*data);
            // The trees are copied out, so the list does not depend on how long the returned hole
            // lives.
            const std::vector<Gl::CourseTree> trees = MakeCourseHole(terrain)->trees;
            // Takes and returns engine units, as the camera code expects, and converts to yards
            // only for the terrain lookup.
            auto ground = [terrain](float x, float z)
            { return terrain->HeightAt(x / kYard, z / kYard) * kYard; };
            // Takes yards and returns engine units, so its arguments must not be scaled
            // beforehand.
            auto onGround = [&](float x, float z)
            { return APosition(x * kYard, ground(x * kYard, z * kYard), z * kYard); };
            for (const CourseData::Point2& p : data->pins)
            {
                const APosition pin = onGround(p.x, p.z);
                // The balls: each tee, every 30 yards along the line from the back tee, and short
                // of the green.
                std::vector<APosition> balls;
                for (const CourseData::Tee& tee : data->tees)
                    balls.push_back(onGround(tee.at.x, tee.at.z));
                const CourseData::Point2 from = data->tees.front().at;
                const float length = std::hypot(p.x - from.x, p.z - from.z);
                // The points follow the straight line to this pin and stop before it: a length of
                // 150 yards gives balls at 30, 60, 90 and 120.
                for (float along = 30.0f; along < length; along += 30.0f)
                    balls.push_back(onGround(from.x + (p.x - from.x) * along / length,
                                             from.z + (p.z - from.z) * along / length));
                // Eight yards back from the pin towards the back tee. The division needs that tee
                // and the pin to be apart.
                balls.push_back(
                    onGround(p.x - (p.x - from.x) * 8.0f / length, p.z - (p.z - from.z) * 8.0f / length));
                for (const APosition& ball : balls)
                    for (int view = 0; view < kGolferCameraViews; ++view)
                    {
                        APosition eye, target;
                        ASSERT_TRUE(GolferCameraView(view, ball, pin, trees, ground, eye, target));
                        ++views;
                        // The end-of-hole view and the flag view look at the flag; the others at the ball.
                        const APosition subject = view >= 15 ? pin : ball;
                        // A second point 1.7 yards above the ball or the pin, so a view that shows
                        // the ground spot but has a crown across what stands there still counts as
                        // hidden.
                        const APosition head(subject.x, subject.y + 1.7f * kYard, subject.z);
                        const bool inside = CameraClearance::InsideTree(eye, trees, 0.0f);
                        const bool hidden = CameraClearance::SightBlocked(eye, subject, trees) ||
                                            CameraClearance::SightBlocked(eye, head, trees);
                        const bool under = eye.y < ground(eye.x, eye.z);
                        if (inside || hidden || under)
                        {
                            // Every fault is counted, but only the first five are described, which
                            // keeps the failure message readable.
                            if (faults++ < 5)
                                first << file << " hole " << number << " view " << view << " ball "
                                      << ball.x / kYard << "," << ball.z / kYard
                                      << (inside ? " in a tree" : "") << (hidden ? " sight blocked" : "")
                                      << (under ? " under ground" : "") << "\n";
                        }
                    }
            }
        }
    }
    EXPECT_GT(views, 5000) << "every hole of both courses is looked at";
    EXPECT_EQ(faults, 0) << first.str();
}
// On every green of our courses the golfer's views show all of the golfer putting: its head (the
// top of the figure) and its feet are inside the picture, in front of the viewer, for putts from
// the fringe to the cup's edge, wherever the pin is.
TEST(CameraTreesTest, OnEveryGreenTheGolfersViewsShowTheWholeGolfer)
{
    // Half of 45 degrees. Its tangent, about 0.414, is the half height of the picture at a depth
    // of one.
    constexpr float kHalfView = 0.785398f / 2.0f; // the renderer's field of view, vertically
    constexpr float kWidthPerHeight = 4.0f / 3.0f;
    constexpr float kEdge = 0.97f;               // of the half picture
    const int views[] = {1, 11, 14};             // the swing preset, the swing script, the postshot
    int looked = 0;
    int faults = 0;
    std::ostringstream first;
    SwingPose putt;
    putt.stroke = SwingStroke::Putt;
    putt.clubLength = GolferSkeleton::ClubLength(kPutterClub);
    for (const char* file : {"CedarRidge.crs", "LakesideLinks.crs"})
    {
        CourseData::CourseFile course;
        std::string error;
        ASSERT_TRUE(CourseData::CourseFile::Load(std::string(PARVELLA_SOURCE_DATA) + "/Courses/" + file,
                                                 course, error))
            << error;
        for (int number = 1; number <= CourseData::CourseFile::kRoundHoles; ++number)
        {
            const CourseData::HoleData* data = course.Hole(number);
            if (!data || data->tees.empty() || data->pins.empty())
                continue;
            auto terrain = std::make_shared<CourseData::HoleTerrain>(*data);
            const std::vector<Gl::CourseTree> trees = MakeCourseHole(terrain)->trees;
            auto ground = [terrain](float x, float z)
            { return terrain->HeightAt(x / kYard, z / kYard) * kYard; };
            auto onGround = [&](float x, float z)
            { return APosition(x * kYard, ground(x * kYard, z * kYard), z * kYard); };
            const CourseData::Point2 from = data->tees.front().at;
            for (const CourseData::Point2& p : data->pins)
            {
                const APosition pin = onGround(p.x, p.z);
                const float length = std::hypot(p.x - from.x, p.z - from.z);
                // Yards from the pin, back along the line towards the back tee.
                for (float away : {1.0f, 4.0f, 10.0f})
                {
                    const APosition ball =
                        onGround(p.x - (p.x - from.x) * away / length, p.z - (p.z - from.z) * away / length);
                    // The angle is measured from +z towards +x, hence x as the first argument: a
                    // pin straight along +z gives 0.
                    const float aim = std::atan2(pin.x - ball.x, pin.z - ball.z);
                    Gl::CourseGolfer golfer;
                    PlaceGolferBody(putt, GolferColours::Dress(), {ball.x, ball.y, ball.z}, aim, golfer);
                    // The figure's top (the head with its radius) and its lowest point (the feet).
                    Gl::Vec3f top = golfer.limbs.front().to, low = top;
                    float topRadius = 0.0f;
                    for (const Gl::CourseLimb& limb : golfer.limbs)
                        for (const auto& [at, radius] : {std::make_pair(limb.from, limb.radiusFrom),
                                                          std::make_pair(limb.to, limb.radiusTo)})
                        {
                            // Compares the limbs' outer surfaces, not their centres: an end at 60
                            // with radius 5 beats one at 63 with radius 1.
                            if (at.y + radius > top.y + topRadius)
                            {
                                top = at;
                                topRadius = radius;
                            }
                            if (at.y < low.y)
                                low = at;
                        }
                    // Raised only after the loop, since the comparison above adds the radius
                    // itself and would otherwise count it twice.
                    top.y += topRadius;
                    for (int view : views)
                    {
                        APosition eye, target;
                        ASSERT_TRUE(GolferCameraView(view, ball, pin, trees, ground, eye, target));
                        // Nine views for each pin, three distances by three cameras.
                        ++looked;
                        const float dx = target.x - eye.x, dy = target.y - eye.y, dz = target.z - eye.z;
                        const float dl = std::sqrt(dx * dx + dy * dy + dz * dz);
                        const float fx = dx / dl, fy = dy / dl, fz = dz / dl;
                        // Right: flat, across the look; up: forward x right.
                        const float rl = std::hypot(fx, fz);
                        // Looking along +z gives right as +x. Dividing by the flat length needs a
                        // look that is not straight up or down.
                        const float rx = fz / rl, rz = -fx / rl;
                        // Already of length one, because forward and right are unit vectors at
                        // right angles.
                        const float ux = rz * fy, uy = rx * fz - rz * fx, uz = -rx * fy;
                        // Projects a point into the picture, where 0 is the middle and 1 or -1 an
                        // edge, and records a fault if it falls outside.
                        auto seen = [&](const Gl::Vec3f& at, const char* what)
                        {
                            const float vx = at.x - eye.x, vy = at.y - eye.y, vz = at.z - eye.z;
                            const float depth = vx * fx + vy * fy + vz * fz;
                            // Right has no height part, so vy drops out. The width factor makes 1
                            // the side edge of the 4:3 picture.
                            const float sx = (vx * rx + vz * rz) / (depth * std::tan(kHalfView) * kWidthPerHeight);
                            // At a depth of 100 the half height is about 41.4, so a point 30 above
                            // the middle lands at 0.72.
                            const float sy = (vx * ux + vy * uy + vz * uz) / (depth * std::tan(kHalfView));
                            // The depth test is needed beside the edge tests: a point behind the
                            // eye has a negative depth, yet its quotients can still lie within the
                            // picture. Six units are a sixth of a yard.
                            if (depth > 6.0f && std::fabs(sx) < kEdge && std::fabs(sy) < kEdge)
                                return;
                            if (faults++ < 6)
                                first << file << " hole " << number << " view " << view << " " << away
                                      << " yds from the pin: the " << what << " at " << sx << "," << sy
                                      << " (depth " << depth / kYard << " yds)\n";
                        };
                        seen(top, "head");
                        seen(low, "feet");
                    }
                }
            }
        }
    }
    // At nine views a pin, passing takes at least 34 pins, so a run that skipped most holes fails
    // here.
    EXPECT_GT(looked, 300) << "every green of both courses is looked at";
    EXPECT_EQ(faults, 0) << first.str();
}
} // namespace camera_trees_test
