// The golfer the editor shows is the body the course draws: the same skeleton, posed the same way,
// with the same parts in the same clothes.

#include "Engine/CourseView.h"
#include "EngineTypes/GolferBody.h"
#include "Game/Screens/GolferEditor/GolferFigure.h"
#include "Platform/Gl/PngFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace editor_body_test
{
float Distance(const DXVector3& a, const DXVector3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

float Distance(const Gl::Vec3f& a, const Gl::Vec3f& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

GolferLook Look()
{
    GolferLook look;
    look.model = "golfer_m1";
    look.shirt = 5;
    look.pants = 1;
    look.cap = 2;
    look.shoes = 2;
    return look;
}

GolferColours::Dress DressOf(const GolferLook& look)
{
    GolferColours::Dress dress;
    dress.shirt = look.shirt;
    dress.pants = look.pants;
    dress.cap = look.cap;
    dress.shoes = look.shoes;
    dress.model = look.model;
    return dress;
}

// The course's golfer is the skeleton's parts, each the same size and in the same colour, only
// placed on the hole.
TEST(EditorBodyTest, TheCourseDrawsTheSkeletonsPartsInTheEditorsColours)
{
    const GolferLook look = Look();
    GolferSkeleton skeleton;
    skeleton.Pose(GolferFigureFrame::EditorPose());
    const std::vector<BodyPart> parts = skeleton.Parts(false, GolferColours::Build(look.model));
    Gl::CourseGolfer golfer;
    PlaceGolferBody(GolferFigureFrame::EditorPose(), DressOf(look), Gl::Vec3f{1000.0f, 50.0f, 2000.0f}, 0.7f,
                    golfer);
    ASSERT_EQ(golfer.limbs.size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Gl::CourseLimb& limb = golfer.limbs[i];
        EXPECT_NEAR(Distance(limb.from, limb.to), Distance(parts[i].from, parts[i].to), 0.01f);
        EXPECT_FLOAT_EQ(limb.radiusFrom, parts[i].radiusFrom);
        EXPECT_FLOAT_EQ(limb.radiusTo, parts[i].radiusTo);
        EXPECT_EQ(limb.colour, GolferColours::Cloth(parts[i].cloth, DressOf(look)));
        EXPECT_EQ(limb.round, parts[i].round);
    }
    // At address the club's head meets the ball the golfer was placed at.
    PlaceGolferBody(SwingPose(), DressOf(look), Gl::Vec3f{1000.0f, 50.0f, 2000.0f}, 0.7f, golfer);
    const Gl::CourseLimb* head = nullptr;
    for (const Gl::CourseLimb& limb : golfer.limbs)
        if (limb.colour == GolferColours::Cloth(BodyCloth::ClubHead, DressOf(look)))
            head = &limb;
    ASSERT_NE(head, nullptr);
    EXPECT_LT(Distance(head->from, Gl::Vec3f{1000.0f, 50.0f, 2000.0f}), 3.0f);
}

// The editor paints the same parts: where a part of the posed skeleton lies in the picture, the
// picture shows that part's colour, and where the skeleton has nothing (between the legs, beside
// the head) the picture is clear.
TEST(EditorBodyTest, TheEditorPaintsTheSkeletonsParts)
{
    const GolferLook look = Look();
    const std::shared_ptr<Picture> picture = GolferFigureFrame::DrawFigure(look);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    std::string error;
    Gl::WriteRgbaPng(std::string(PARVELLA_TEST_OUTPUT) + "/editor-golfer.png", picture->width,
                     picture->height, picture->rgba.data(), error);

    GolferSkeleton skeleton;
    skeleton.Pose(GolferFigureFrame::EditorPose());
    const GolferColours::Dress dress = DressOf(look);
    auto pixel = [&](const DXVector3& at)
    {
        const int x = static_cast<int>(std::lround(GolferFigureFrame::EditorX(at)));
        const int y = static_cast<int>(std::lround(GolferFigureFrame::EditorY(at)));
        const uint8_t* p = picture->Pixel(x, y);
        return std::pair<uint32_t, int>(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]), p[3]);
    };
    auto mid = [](const DXVector3& a, const DXVector3& b, float t) {
        return DXVector3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    };
    struct Spot
    {
        const char* name;
        DXVector3 at;
        BodyCloth cloth;
    };
    const Spot spots[] = {
        {"lead thigh", mid(skeleton.Joint("LeadHip"), skeleton.Joint("LeadKnee"), 0.6f), BodyCloth::Pants},
        {"trail shin", mid(skeleton.Joint("TrailKnee"), skeleton.Joint("TrailFoot"), 0.5f), BodyCloth::Pants},
        {"chest", mid(skeleton.Joint("Pelvis"), skeleton.Joint("Chest"), 0.75f), BodyCloth::Shirt},
        {"lead foot", mid(skeleton.Joint("LeadFoot"), skeleton.Joint("LeadFoot"), 0.0f), BodyCloth::Shoes},
        {"cap", mid(skeleton.Joint("Head"), skeleton.Joint("Head"), 0.0f), BodyCloth::Cap},
    };
    for (const Spot& spot : spots)
    {
        DXVector3 at = spot.at;
        if (spot.cloth == BodyCloth::Shoes)
            at.y = 0.8f;
        if (spot.cloth == BodyCloth::Cap)
            at.y += 4.5f;
        const auto [rgb, alpha] = pixel(at);
        EXPECT_EQ(alpha, 255) << spot.name;
        EXPECT_EQ(rgb, GolferColours::Cloth(spot.cloth, dress)) << spot.name;
    }
    // Clear between the knees and beside the head.
    const DXVector3 knees = mid(skeleton.Joint("LeadKnee"), skeleton.Joint("TrailKnee"), 0.5f);
    EXPECT_EQ(pixel(DXVector3{knees.x, knees.y - 4.0f, knees.z}).second, 0);
    const DXVector3 head = skeleton.Joint("Head");
    EXPECT_EQ(pixel(DXVector3{head.x + 12.0f, head.y, head.z}).second, 0);
    EXPECT_EQ(pixel(DXVector3{head.x - 12.0f, head.y, head.z}).second, 0);
}
} // namespace editor_body_test
