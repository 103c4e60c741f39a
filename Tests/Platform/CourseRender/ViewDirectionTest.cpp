// The renderer's angle of a ground direction on screen, for views that look level, down at an
// angle, straight down and back down the hole.

#include "Platform/DXWrap/Render3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265f;

struct DirectionCase
{
    const char* name;
    DXVector3 look;
    float x, z;     // the ground direction
    float expected; // radians: right 0, up the screen pi / 2
};

TEST(ViewDirection, GroundDirectionsTakeTheirAngleOnScreenWithinAHalfTurn)
{
    const DirectionCase cases[] = {
        {"level, ahead", {0, 0, 1}, 0, 1, kPi / 2},
        {"level, right", {0, 0, 1}, 1, 0, 0},
        {"level, behind", {0, 0, 1}, 0, -1, -kPi / 2},
        {"back down the hole, ahead", {0, 0, -1}, 0, -1, kPi / 2},
        {"back down the hole, right", {0, 0, -1}, -1, 0, 0},
        {"back down the hole, behind", {0, 0, -1}, 0, 1, -kPi / 2},
        {"pitched down along +x, ahead", {1, -1, 0}, 1, 0, kPi / 2},
        {"pitched down along +x, right", {1, -1, 0}, 0, -1, 0},
        {"straight down, up the screen", {0, -1, 0}, 0, 1, kPi / 2},
        {"straight down, right", {0, -1, 0}, 1, 0, 0},
        {"straight down, half right", {0, -1, 0}, 1, 1, kPi / 4},
    };
    for (const DirectionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Render3D view;
        view.SetView(c.look, DXVector3{100, 500, 100});
        const float angle = view.LocalizeDirection(c.x, c.z);
        EXPECT_NEAR(c.expected, angle, 1e-4f);
        EXPECT_LE(std::fabs(angle), kPi + 1e-4f);
    }
}

// From straight above, the angle is the one between the projections of a point and of a point a
// step along the direction.
TEST(ViewDirection, FromAboveTheAngleIsTheProjectedOne)
{
    Render3D view;
    view.SetWidth(800);
    view.SetHeight(600);
    view.SetView(DXVector3{0, -1, 0}, DXVector3{0, 1000, 0});
    for (float heading : {0.0f, 0.7f, 2.0f, -1.1f, -2.9f})
    {
        SCOPED_TRACE(heading);
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(view.GlobalToScreen(0, 0, 0, &x0, &y0, false));
        ASSERT_TRUE(view.GlobalToScreen(std::sin(heading) * 50, 0, std::cos(heading) * 50, &x1, &y1, false));
        const float seen = std::atan2(-(y1 - y0), x1 - x0);
        EXPECT_NEAR(seen, view.LocalizeDirection(std::sin(heading), std::cos(heading)), 1e-3f);
    }
}
} // namespace
