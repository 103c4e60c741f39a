// The course view in the program's 2D picture: the picture is see-through exactly where the view
// lies and panels drawn over it keep their colour; the course view is on while its animation is in
// an animator and shown; a screenshot then shows the 3D view under the picture; and a ball flying
// its path is found part way along it with the trace behind it.

#include "Platform/Animator/Animator.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Engine/CourseView.h"
#include "Engine/Round/Shot.h"
#include "Platform/Gl/Offscreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
TEST(CourseViewPicture, PanelsOverTheSeeThroughViewKeepTheirColourAndBecomeSolid)
{
    Canvas canvas(40, 30);
    canvas.Clear(0x000000);
    CourseViewAnimate view(RECT{0, 0, 30, 30});
    view.Draw(canvas);
    EXPECT_EQ(canvas.AlphaAt(5, 5), 0);
    EXPECT_EQ(canvas.AlphaAt(35, 5), 255) << "outside the view the picture stays solid";

    canvas.FillRect(RECT{0, 0, 10, 10}, MakeColour(246, 240, 222), 1.0f);
    canvas.FillRect(RECT{10, 0, 20, 10}, MakeColour(0, 36, 78), 0.5f);
    canvas.FillRect(RECT{10, 10, 20, 20}, MakeColour(0, 36, 78), 0.5f);
    canvas.FillRect(RECT{10, 10, 20, 20}, MakeColour(0, 36, 78), 0.5f);
    struct Case
    {
        int x, y;
        uint32_t rgb;
        int alpha;
    } cases[] = {
        {5, 5, 0xF6F0DE, 255},   // an opaque panel
        {15, 5, 0x00244E, 128},  // half seen: its own colour, half covering the hole
        {15, 15, 0x00244E, 191}, // two half-seen layers cover three quarters
        {25, 25, 0x000000, 0},   // the hole alone
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(canvas.PixelAt(c.x, c.y), c.rgb);
        EXPECT_NEAR(canvas.AlphaAt(c.x, c.y), c.alpha, 1);
    }
}

TEST(CourseViewPicture, TheViewIsOnWhileItsAnimationIsInAnAnimatorAndShown)
{
    EXPECT_FALSE(CourseViewAnimate::IsCourseViewOn());
    {
        Animator animator;
        CourseViewAnimate view;
        EXPECT_FALSE(CourseViewAnimate::IsCourseViewOn());
        animator.AddAnimation(&view);
        EXPECT_TRUE(CourseViewAnimate::IsCourseViewOn());
        EXPECT_NE(Gl::ActiveScene(), nullptr);
        view.Hide();
        EXPECT_FALSE(CourseViewAnimate::IsCourseViewOn());
        view.Show();
        animator.RemoveAnimation(&view);
        EXPECT_FALSE(CourseViewAnimate::IsCourseViewOn());
        animator.AddAnimation(&view);
    }
    EXPECT_FALSE(CourseViewAnimate::IsCourseViewOn());
    EXPECT_EQ(Gl::ActiveScene(), nullptr);
}

// With no game in play the view shows the sky over a plain ground; the panel stays over it.
TEST(CourseViewPicture, AScreenshotShowsTheViewUnderThePanelsWhileItIsOn)
{
    std::string error;
    {
        Gl::OffscreenContext probe;
        if (!probe.Create(8, 8, error))
            GTEST_SKIP() << "no off-screen OpenGL here: " << error;
    }
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    const std::string on = std::string(PARVELLA_TEST_OUTPUT) + "/course-view-screenshot.png";
    const std::string off = std::string(PARVELLA_TEST_OUTPUT) + "/course-view-off-screenshot.png";
    Animator animator;
    CourseViewAnimate view;
    animator.AddAnimation(&view);
    ASSERT_TRUE(WriteScreenPicture(on.c_str(), &error)) << error;
    animator.RemoveAnimation(&view);
    ASSERT_TRUE(WriteScreenPicture(off.c_str(), &error)) << error;

    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPng(on, &width, &height, rgba));
    ASSERT_EQ(width, 800);
    const uint8_t* top = &rgba[(10 * 800 + 400) * 4];
    // The sky's blue, or a white cloud in it.
    EXPECT_GT(top[2], 180) << "sky at the top";
    EXPECT_TRUE(top[2] > top[0] + 20 || (top[0] > 180 && top[1] > 180 && top[2] >= top[0]));
    EXPECT_EQ(top[3], 255);
    ASSERT_TRUE(ReadPng(off, &width, &height, rgba));
    top = &rgba[(10 * 800 + 400) * 4];
    EXPECT_EQ(top[0] + top[1] + top[2], 0) << "without the view the picture is the 2D one alone";
}

TEST(CourseViewFlight, TheBallIsFoundAlongItsPathWithTheTraceBehindIt)
{
    const std::vector<Round::FlightPoint> path = {
        {APosition(0, 0, 0), 0.0f}, {APosition(0, 100, 1000), 1.0f}, {APosition(0, 0, 2000), 2.0f}};
    struct Case
    {
        float seconds;
        bool flying;
        float z;
        size_t trace;
    } cases[] = {
        {0.0f, true, 0.0f, 2},     {0.5f, true, 500.0f, 2},   {1.25f, true, 1250.0f, 3},
        {2.0f, false, 2000.0f, 3}, {9.0f, false, 2000.0f, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        Gl::Vec3f ball;
        std::vector<Gl::Vec3f> trace;
        EXPECT_EQ(BallInFlight(path, c.seconds, ball, trace), c.flying);
        EXPECT_FLOAT_EQ(ball.z, c.z);
        ASSERT_EQ(trace.size(), c.trace);
        EXPECT_FLOAT_EQ(trace.back().z, c.z);
    }
    Gl::Vec3f ball;
    std::vector<Gl::Vec3f> trace{{1, 2, 3}};
    EXPECT_FALSE(BallInFlight({}, 0.5f, ball, trace));
    EXPECT_TRUE(trace.empty());
}
} // namespace
