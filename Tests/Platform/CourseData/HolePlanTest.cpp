#include "Platform/Animator/Png.h"
#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/HolePlan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using CourseData::CourseFile;
using CourseData::HolePlan;
using CourseData::Lie;

namespace
{
bool Is(const uint8_t* pixel, const uint8_t rgb[3])
{
    return pixel[0] == rgb[0] && pixel[1] == rgb[1] && pixel[2] == rgb[2] && pixel[3] == 255;
}

// Whether a pixel has the hue of a lie's colour (the shading scales all three channels alike).
bool LooksLike(const uint8_t* pixel, Lie lie)
{
    uint8_t rgb[3];
    HolePlan::LieColour(lie, rgb);
    const float k = static_cast<float>(pixel[1]) / rgb[1];
    return std::abs(pixel[0] - rgb[0] * k) <= 3.0f && std::abs(pixel[2] - rgb[2] * k) <= 3.0f;
}
} // namespace

// Draws every hole of both courses to TestOutput/holes/<course>-<n>.png for the eye to judge,
// and checks that the picture says what the hole says at its tees, pins and greens.
TEST(HolePlan, EveryHoleOfOurCoursesIsDrawn)
{
    const std::string folder = std::string(PARVELLA_TEST_OUTPUT) + "/holes";
    std::filesystem::create_directories(folder);
    for (const char* name : {"LakesideLinks", "CedarRidge"})
    {
        CourseFile course;
        std::string error;
        ASSERT_TRUE(
            CourseFile::Load(std::string(PARVELLA_SOURCE_DATA) + "/Courses/" + name + ".crs", course, error))
            << error;
        for (int number = 1; number <= CourseFile::kHoles; ++number)
        {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(number));
            const CourseData::HoleData* hole = course.Hole(number);
            ASSERT_NE(nullptr, hole);
            const HolePlan plan = HolePlan::Draw(*hole);
            ASSERT_GT(plan.width, 100);
            ASSERT_GT(plan.height, 100);
            EXPECT_LE(std::max(plan.width, plan.height), HolePlan::kMaxSide);
            int column, row;
            ASSERT_TRUE(plan.PixelAt(hole->tees[0].at.x, hole->tees[0].at.z, column, row));
            EXPECT_TRUE(Is(plan.Pixel(column, row), HolePlan::kTeeColour));
            ASSERT_TRUE(plan.PixelAt(hole->pins[0].x, hole->pins[0].z, column, row));
            EXPECT_TRUE(Is(plan.Pixel(column, row), HolePlan::kPinColour));
            // The middle of the green, between the front and the back pin, shows green.
            const CourseData::Point2 middle = {(hole->pins[0].x + hole->pins[2].x) * 0.5f,
                                               (hole->pins[0].z + hole->pins[2].z) * 0.5f};
            ASSERT_EQ(Lie::Green, hole->LieAt(middle));
            ASSERT_TRUE(plan.PixelAt(middle.x, middle.z, column, row));
            EXPECT_TRUE(LooksLike(plan.Pixel(column, row), Lie::Green));
            // Bottom corners lie out of bounds, grey.
            EXPECT_TRUE(LooksLike(plan.Pixel(0, plan.height - 1), Lie::OutOfBounds));
            ASSERT_TRUE(WritePng(folder + "/" + name + "-" + std::to_string(number) + ".png", plan.width,
                                 plan.height, plan.rgba.data(), &error))
                << error;
        }
    }
}
