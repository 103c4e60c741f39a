// The 3D view of the hole, drawn off-screen on Mesa's software driver: a real hole of our default
// course from the tee and from near the green, with the pixels a player looks for where the engine's
// projection says they are; the meshes kept between frames; the aiming arrow pointing where the
// renderer's direction says; and the 2D interface over the hole.

#include "Platform/Animator/Animator.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/HoleTerrain.h"
#include "Platform/DXWrap/Render3D.h"
#include "Engine/CourseView.h"
#include "Platform/Gl/BallTrail.h"
#include "Platform/Gl/CourseRenderer.h"
#include "Platform/Gl/GolferFigure.h"
#include "Platform/Gl/Offscreen.h"
#include "Platform/Gl/PngFile.h"
#include "Platform/Gl/Presenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kYard = 36.0f;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Rgb
{
    int r, g, b;
};

// A scene of a hole and what stands on it, handed to the renderer directly.
class TestScene : public Gl::ICourseScene
{
public:
    std::shared_ptr<const Gl::CourseHole> hole;
    Gl::CourseFrame frame;
    std::shared_ptr<const Gl::CourseHole> Hole() override { return hole; }
    void Frame(Gl::CourseFrame& out) override { out = frame; }
};

class CourseRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        if (!m_context.Create(kWidth, kHeight, error))
            GTEST_SKIP() << "no off-screen OpenGL here: " << error;
        m_renderer = std::make_unique<Gl::CourseRenderer>(m_context.GetApi());
        ASSERT_TRUE(m_renderer->Init(error)) << error;
        ASSERT_TRUE(CourseData::CourseFile::Load(
            std::string(PARVELLA_SOURCE_DATA) + "/Courses/LakesideLinks.crs", m_course, error))
            << error;
        m_view.SetWidth(kWidth);
        m_view.SetHeight(kHeight);
        m_view.SetPlanes(6.0f, 60000.0f, 0.785398f);
    }

    void UseHole(int number)
    {
        m_terrain = std::make_shared<CourseData::HoleTerrain>(*m_course.Hole(number));
        m_scene.hole = MakeCourseHole(m_terrain);
    }
    // Ground height in inches under a point in yards.
    float Ground(float xYards, float zYards) const { return m_terrain->HeightAt(xYards, zYards) * kYard; }
    Gl::Vec3f OnGround(float xYards, float zYards) const
    {
        return {xYards * kYard, Ground(xYards, zYards), zYards * kYard};
    }

    void Look(const Gl::Vec3f& eye, const Gl::Vec3f& at)
    {
        m_view.SetView(DXVector3{at.x - eye.x, at.y - eye.y, at.z - eye.z}, DXVector3{eye.x, eye.y, eye.z});
        std::copy(&m_view.GetViewMatrix().m[0][0], &m_view.GetViewMatrix().m[0][0] + 16,
                  &m_scene.frame.view[0][0]);
        std::copy(&m_view.GetProjectionMatrix().m[0][0], &m_view.GetProjectionMatrix().m[0][0] + 16,
                  &m_scene.frame.projection[0][0]);
        m_scene.frame.viewer = eye;
    }

    void Render()
    {
        m_renderer->Draw(m_scene, 0, 0, kWidth, kHeight);
        const Gl::Api& gl = m_context.GetApi();
        std::vector<uint8_t> upsideDown(static_cast<size_t>(kWidth) * kHeight * 4);
        gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
        gl.ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
        m_pixels.assign(upsideDown.size(), 0);
        const size_t row = static_cast<size_t>(kWidth) * 4;
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(upsideDown.data() + static_cast<size_t>(kHeight - 1 - y) * row, row,
                        m_pixels.data() + static_cast<size_t>(y) * row);
    }

    Rgb At(int x, int y) const
    {
        const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels within a square around a point that pass a test.
    int CountAround(float sx, float sy, int half, const std::function<bool(const Rgb&)>& test) const
    {
        int n = 0;
        for (int y = static_cast<int>(sy) - half; y <= static_cast<int>(sy) + half; ++y)
            for (int x = static_cast<int>(sx) - half; x <= static_cast<int>(sx) + half; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && test(At(x, y)))
                    ++n;
        return n;
    }
    // The average colour of the pixels in a square around a point.
    Rgb Average(float sx, float sy, int half) const
    {
        int r = 0, g = 0, b = 0, n = 0;
        for (int y = static_cast<int>(sy) - half; y <= static_cast<int>(sy) + half; ++y)
            for (int x = static_cast<int>(sx) - half; x <= static_cast<int>(sx) + half; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
                {
                    const Rgb c = At(x, y);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++n;
                }
        return n ? Rgb{r / n, g / n, b / n} : Rgb{0, 0, 0};
    }
    void Project(const Gl::Vec3f& p, float& sx, float& sy) const
    {
        ASSERT_TRUE(m_view.GlobalToScreen(p.x, p.y, p.z, &sx, &sy, false));
        ASSERT_GE(sx, 0.0f);
        ASSERT_LT(sx, kWidth);
        ASSERT_GE(sy, 0.0f);
        ASSERT_LT(sy, kHeight);
    }

    void Save(const std::string& name)
    {
        std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
        std::string error;
        EXPECT_TRUE(Gl::WriteRgbaPng(std::string(PARVELLA_TEST_OUTPUT) + "/" + name, kWidth, kHeight,
                                     m_pixels.data(), error))
            << error;
    }

    Gl::OffscreenContext m_context;
    std::unique_ptr<Gl::CourseRenderer> m_renderer;
    CourseData::CourseFile m_course;
    std::shared_ptr<CourseData::HoleTerrain> m_terrain;
    TestScene m_scene;
    Render3D m_view;
    std::vector<uint8_t> m_pixels;
};

bool IsRed(const Rgb& c)
{
    return c.r > 150 && c.g < 90 && c.b < 90;
}
bool IsWhite(const Rgb& c)
{
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool IsSky(const Rgb& c)
{
    return c.b > 180 && c.b > c.r + 20 && c.g > c.r;
}
// The sky or a cloud in it: pale, and never less blue than red.
bool IsSkyOrCloud(const Rgb& c)
{
    return IsSky(c) || (c.r > 180 && c.g > 180 && c.b > 190 && c.b >= c.r);
}
int Luma(const Rgb& c)
{
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}
bool IsGreen(const Rgb& c)
{
    return c.g > 120 && c.g > c.r + 40 && c.g > c.b + 60;
}
// The canopy: dark, and green above all.
bool IsCanopy(const Rgb& c)
{
    return c.g < 120 && c.g > c.r + 15 && c.g > c.b + 10;
}
bool IsWater(const Rgb& c)
{
    return c.b > 120 && c.b > c.g + 30 && c.g > c.r + 20;
}
bool IsArrow(const Rgb& c)
{
    return c.r > 200 && c.g > 160 && c.b < 80;
}

TEST_F(CourseRenderTest, FromTheFirstTeeTheSkyTheBallAndTheTreesAlongTheFairwayShow)
{
    UseHole(1);
    const CourseData::HoleData& hole = *m_course.Hole(1);
    const Gl::Vec3f tee = OnGround(hole.tees[1].at.x, hole.tees[1].at.z);
    const Gl::Vec3f pin = OnGround(hole.pins[0].x, hole.pins[0].z);
    const float dx = pin.x - tee.x, dz = pin.z - tee.z, len = std::sqrt(dx * dx + dz * dz);
    const Gl::Vec3f eye{tee.x - dx / len * 8.0f * kYard, tee.y + 3.0f * kYard,
                        tee.z - dz / len * 8.0f * kYard};
    Look(eye, Gl::Vec3f{tee.x + dx / len * 150.0f * kYard, tee.y, tee.z + dz / len * 150.0f * kYard});
    m_scene.frame.hasPin = true;
    m_scene.frame.pin = pin;
    m_scene.frame.balls = {tee};
    m_scene.frame.golfers = {{{tee.x - 30.0f, tee.y, tee.z}, std::atan2(dx, dz), true}};
    Render();
    Save("course-tee-view.png");

    // Sky (and its clouds) across the top rows.
    int sky = 0;
    for (int x = 0; x < kWidth; x += 20)
        sky += IsSkyOrCloud(At(x, 5)) ? 1 : 0;
    EXPECT_EQ(sky, kWidth / 20);
    // The ball on the tee.
    float sx = 0, sy = 0;
    ASSERT_NO_FATAL_FAILURE(Project(Gl::Vec3f{tee.x, tee.y + 1.0f, tee.z}, sx, sy));
    EXPECT_GT(CountAround(sx, sy, 3, IsWhite), 3) << "ball at " << sx << ", " << sy;
    // The first trees down the left of the fairway in view: their canopies' middles.
    int trees = 0;
    for (const CourseData::Tree& tree : hole.trees)
    {
        const float half = std::fmin(tree.height * 0.35f, tree.radius * 1.3f);
        const Gl::Vec3f middle{tree.at.x * kYard, Ground(tree.at.x, tree.at.z) + (tree.height - half) * kYard,
                               tree.at.z * kYard};
        if (tree.at.x > 0.0f || tree.at.z < 60.0f || tree.at.z > 120.0f ||
            !m_view.GlobalToScreen(middle.x, middle.y, middle.z, &sx, &sy, false) || sx < 0 || sx >= kWidth)
            continue;
        EXPECT_GT(CountAround(sx, sy, 4, IsCanopy), 60) << "tree at " << sx << ", " << sy;
        ++trees;
    }
    EXPECT_GE(trees, 3);
}

// The short hole over the water: from the tee the flag stands where the projection puts the pin,
// on the green, with the water short of it.
TEST_F(CourseRenderTest, FromTheSixteenthTeeTheFlagStandsOnTheGreenBeyondTheWater)
{
    UseHole(16);
    const CourseData::HoleData& hole = *m_course.Hole(16);
    const Gl::Vec3f tee = OnGround(hole.tees[1].at.x, hole.tees[1].at.z);
    const Gl::Vec3f pin = OnGround(hole.pins[0].x, hole.pins[0].z);
    const Gl::Vec3f eye{tee.x, tee.y + 3.0f * kYard, tee.z - 8.0f * kYard};
    Look(eye, pin);
    m_scene.frame.hasPin = true;
    m_scene.frame.pin = pin;
    m_scene.frame.balls = {tee};
    Render();
    Save("course-tee-view-16.png");

    float sx = 0, sy = 0;
    ASSERT_NO_FATAL_FAILURE(Project(pin, sx, sy));
    EXPECT_GT(CountAround(sx, sy - 40.0f, 40, IsRed), 15) << "pin at " << sx << ", " << sy;
    // The green to either side of the cup, and the water sixty yards out.
    for (float side : {-9.0f, 9.0f})
    {
        ASSERT_NO_FATAL_FAILURE(Project(OnGround(hole.pins[0].x + side, hole.pins[0].z + 8.0f), sx, sy));
        EXPECT_GT(CountAround(sx, sy, 2, IsGreen), 15) << "green at " << sx << ", " << sy;
    }
    ASSERT_NO_FATAL_FAILURE(Project(OnGround(0.0f, 70.0f), sx, sy));
    EXPECT_GT(CountAround(sx, sy, 3, IsWater), 40) << "water at " << sx << ", " << sy;
    ASSERT_NO_FATAL_FAILURE(Project(Gl::Vec3f{tee.x, tee.y + 1.0f, tee.z}, sx, sy));
    EXPECT_GT(CountAround(sx, sy, 3, IsWhite), 3) << "ball at " << sx << ", " << sy;
}

// A ball gone into the sixteenth's pond, watched from the bank 25 yards off as the landing view
// watches it: the splash shows white over the water where the ball went in, its drops up in the
// air at first, its foam and rings on the water after; without it the water there is water.
TEST_F(CourseRenderTest, ABallGoneIntoTheWaterSplashesWhereItWentIn)
{
    UseHole(16);
    const Gl::Vec3f in = OnGround(0.0f, 70.0f);
    const Gl::Vec3f eye{in.x + 6.0f * kYard, in.y + 4.0f * kYard, in.z - 24.0f * kYard};
    Look(eye, in);
    struct Case
    {
        float age; // below 0: no splash
        int above, at; // white pixels at least (or, without a splash, at most 2) about a foot
                       // above the water and on it
    } cases[] = {{-1.0f, 0, 0}, {0.15f, 12, 12}, {0.6f, 0, 12}};
    for (const Case& c : cases)
    {
        m_scene.frame.splashes.clear();
        if (c.age >= 0.0f)
            m_scene.frame.splashes.push_back({in, c.age});
        Render();
        if (c.age == 0.15f)
            Save("course-water-splash.png");
        float sx = 0, sy = 0;
        ASSERT_NO_FATAL_FAILURE(Project(in, sx, sy));
        const int on = CountAround(sx, sy, 12, IsWhite);
        ASSERT_NO_FATAL_FAILURE(Project(Gl::Vec3f{in.x, in.y + 14.0f, in.z}, sx, sy));
        const int up = CountAround(sx, sy, 10, IsWhite);
        SCOPED_TRACE(testing::Message() << "age " << c.age << ": " << up << " above, " << on << " on the water");
        if (c.age < 0.0f)
        {
            EXPECT_GT(CountAround(sx, sy, 12, IsWater), 100);
            EXPECT_LE(on, 2);
            EXPECT_LE(up, 2);
        }
        else
        {
            EXPECT_GE(up, c.above);
            EXPECT_GE(on, c.at);
        }
    }
}

TEST_F(CourseRenderTest, NearTheGreenTheGreenIsGreenAndTheCupIsUnderTheFlag)
{
    UseHole(1);
    const CourseData::HoleData& hole = *m_course.Hole(1);
    const Gl::Vec3f pin = OnGround(hole.pins[0].x, hole.pins[0].z);
    // Thirty yards short of the pin, up the line from the tee.
    const Gl::Vec3f eye{pin.x + 10.0f * kYard, pin.y + 4.0f * kYard, pin.z - 30.0f * kYard};
    Look(eye, pin);
    m_scene.frame.hasPin = true;
    m_scene.frame.pin = pin;
    Render();
    Save("course-green-view.png");

    float sx = 0, sy = 0;
    // The green around the cup (four yards to either side of it).
    for (float side : {-4.0f, 4.0f})
    {
        const Gl::Vec3f p = OnGround(hole.pins[0].x + side, hole.pins[0].z);
        ASSERT_NO_FATAL_FAILURE(Project(p, sx, sy));
        EXPECT_GT(CountAround(sx, sy, 2, IsGreen), 20) << "green at " << sx << ", " << sy;
    }
    // The stick rises from the cup: white just above the projected cup, and the flag higher up.
    ASSERT_NO_FATAL_FAILURE(Project(pin, sx, sy));
    EXPECT_GT(CountAround(sx, sy - 15.0f, 3, IsWhite), 2) << "cup at " << sx << ", " << sy;
    EXPECT_GT(CountAround(sx, sy - 60.0f, 40, IsRed), 20);
    // Nothing red beside or under the cup.
    EXPECT_EQ(CountAround(sx, sy + 30.0f, 25, IsRed), 0);
}

TEST_F(CourseRenderTest, TheHoleIsBuiltOnceAndAgainOnlyForAnotherHole)
{
    UseHole(1);
    const Gl::Vec3f tee = OnGround(0.0f, 18.0f);
    Look(Gl::Vec3f{tee.x, tee.y + 100.0f, tee.z - 300.0f}, Gl::Vec3f{tee.x, tee.y, tee.z + 3000.0f});
    Render();
    Render();
    EXPECT_EQ(m_renderer->MeshBuilds(), 1);
    UseHole(2);
    Render();
    Render();
    EXPECT_EQ(m_renderer->MeshBuilds(), 2);
}

// A hole made ready a part at a time is the hole built at once: however the work is cut, and
// whether its last parts are left to the first draw, every pixel of the views down the fairway and
// at the green (the ground, its lies and the trees' shadows, the trees, the skirt) is the same.
TEST_F(CourseRenderTest, AHoleMadeReadyInPartsDrawsTheSamePictureAsOneBuiltAtOnce)
{
    UseHole(1);
    const CourseData::HoleData& hole = *m_course.Hole(1);
    const Gl::Vec3f tee = OnGround(hole.tees[1].at.x, hole.tees[1].at.z);
    const Gl::Vec3f pin = OnGround(hole.pins[0].x, hole.pins[0].z);
    const float dx = pin.x - tee.x, dz = pin.z - tee.z, len = std::sqrt(dx * dx + dz * dz);
    struct View
    {
        Gl::Vec3f eye, at;
    };
    const View views[] = {
        {{tee.x - dx / len * 8.0f * kYard, tee.y + 3.0f * kYard, tee.z - dz / len * 8.0f * kYard},
         {tee.x + dx / len * 150.0f * kYard, tee.y, tee.z + dz / len * 150.0f * kYard}},
        {{pin.x + 10.0f * kYard, pin.y + 40.0f * kYard, pin.z - 60.0f * kYard}, pin},
    };
    m_scene.frame.sun = {0.5f, 0.8f, 0.3f};
    std::vector<std::vector<uint8_t>> whole;
    for (const View& view : views)
    {
        Look(view.eye, view.at);
        Render();
        whole.push_back(m_pixels);
    }

    struct Cut
    {
        const char* name;
        int partsPerCall;
        int callsBeforeDraw; // -1: until ready
    };
    const Cut cuts[] = {
        {"a part a call", 1, -1}, {"seven parts a call", 7, -1}, {"the rest left to the draw", 5, 40}};
    for (const Cut& cut : cuts)
    {
        std::string error;
        m_renderer = std::make_unique<Gl::CourseRenderer>(m_context.GetApi());
        ASSERT_TRUE(m_renderer->Init(error)) << error;
        Look(views[0].eye, views[0].at);
        int calls = 0;
        bool ready = false;
        while (!ready && (cut.callsBeforeDraw < 0 || calls < cut.callsBeforeDraw))
        {
            int more = cut.partsPerCall - 1;
            ready = m_renderer->PrepareHole(m_scene, [&more] { return more-- > 0; });
            ASSERT_LT(++calls, 100000) << cut.name;
        }
        EXPECT_EQ(ready, cut.callsBeforeDraw < 0) << cut.name;
        for (size_t i = 0; i < std::size(views); ++i)
        {
            Look(views[i].eye, views[i].at);
            Render();
            EXPECT_TRUE(m_pixels == whole[i]) << cut.name << ": view " << i << " differs";
        }
        EXPECT_EQ(m_renderer->MeshBuilds(), 1) << cut.name;
    }
}

// Making a hole ready is cut into small parts, each call doing as many as its budget allows: with
// none, one part a call (a row of the ground, a tree, a row of the lie pictures ...), hundreds for
// a real hole; with ten a call, a tenth as many calls. Until the last part the hole is not in hand.
TEST_F(CourseRenderTest, MakingAHoleReadyDoesAsManyPartsACallAsItsBudgetAllows)
{
    UseHole(1);
    const Gl::Vec3f tee = OnGround(0.0f, 18.0f);
    Look(Gl::Vec3f{tee.x, tee.y + 100.0f, tee.z - 300.0f}, Gl::Vec3f{tee.x, tee.y, tee.z + 3000.0f});
    int calls = 0;
    float share = 0.0f;
    while (!m_renderer->PrepareHole(m_scene, [] { return false; }))
    {
        ++calls;
        ASSERT_TRUE(m_renderer->Preparing());
        EXPECT_EQ(m_renderer->PreparedParts(), calls);
        EXPECT_GT(m_renderer->PreparedShare(), share) << "part " << calls;
        share = m_renderer->PreparedShare();
        ASSERT_LT(calls, 100000);
    }
    const int parts = calls + 1;
    EXPECT_FALSE(m_renderer->Preparing());
    EXPECT_EQ(m_renderer->PreparedParts(), parts);
    EXPECT_EQ(m_renderer->PreparedShare(), 1.0f);
    EXPECT_GT(share, 0.9f) << "the share did not come near the whole before the last part";
    // The lie pictures alone have a row every half yard of the hole's length.
    EXPECT_GT(parts, static_cast<int>(std::fabs(m_scene.hole->maxZ - m_scene.hole->minZ) / 18.0f));
    EXPECT_EQ(m_renderer->MeshBuilds(), 1);
    EXPECT_TRUE(m_renderer->PrepareHole(m_scene, [] { return false; })) << "a hole in hand is ready at once";

    UseHole(2);
    int tens = 0;
    while (!m_renderer->PrepareHole(m_scene, [n = 9]() mutable { return n-- > 0; }))
    {
        ++tens;
        EXPECT_TRUE(m_renderer->Preparing());
        EXPECT_EQ(m_renderer->MeshBuilds(), 1) << "the new hole was in hand before its last part";
        ASSERT_LT(tens, 100000);
    }
    ++tens;
    EXPECT_EQ(tens, (m_renderer->PreparedParts() + 9) / 10);
    EXPECT_EQ(m_renderer->MeshBuilds(), 2);
}

// The lie pictures are the largest thing a hole holds in the driver: the colours keep eight bits a
// channel, while the kinds of ground and the sunlight, soft shares, take four, a half-yard texel
// each over the whole hole.
TEST_F(CourseRenderTest, TheLiePicturesHoldTheKindsOfGroundInHalfTheColoursBits)
{
    EXPECT_EQ(m_renderer->LiePictures().width, 0);
    UseHole(1);
    const Gl::Vec3f tee = OnGround(0.0f, 18.0f);
    Look(Gl::Vec3f{tee.x, tee.y + 100.0f, tee.z - 300.0f}, Gl::Vec3f{tee.x, tee.y, tee.z + 3000.0f});
    Render();
    const Gl::CourseRenderer::LiePictureSize size = m_renderer->LiePictures();
    if (size.colourBits == 0)
        GTEST_SKIP() << "this driver does not tell how it holds a texture";
    const Gl::CourseHole& hole = *m_scene.hole;
    EXPECT_EQ(size.width, static_cast<int>(std::ceil(std::fabs(hole.maxX - hole.minX) / (0.5f * kYard))) + 2);
    EXPECT_EQ(size.height, static_cast<int>(std::ceil(std::fabs(hole.maxZ - hole.minZ) / (0.5f * kYard))) + 2);
    EXPECT_EQ(size.colourBits, 32);
    EXPECT_EQ(size.kindBits, 16);
}

// The player's tree detail: trees beyond the distance are drawn plainly, so a distance of nothing
// changes the trees in view, and a distance beyond every tree changes nothing.
TEST_F(CourseRenderTest, TreesBeyondThePlayersTreeDetailAreDrawnPlainly)
{
    UseHole(1);
    const CourseData::HoleData& hole = *m_course.Hole(1);
    const Gl::Vec3f tee = OnGround(hole.tees[1].at.x, hole.tees[1].at.z);
    const Gl::Vec3f pin = OnGround(hole.pins[0].x, hole.pins[0].z);
    const float dx = pin.x - tee.x, dz = pin.z - tee.z, len = std::sqrt(dx * dx + dz * dz);
    Look(Gl::Vec3f{tee.x - dx / len * 8.0f * kYard, tee.y + 3.0f * kYard, tee.z - dz / len * 8.0f * kYard},
         Gl::Vec3f{tee.x + dx / len * 150.0f * kYard, tee.y, tee.z + dz / len * 150.0f * kYard});
    const struct
    {
        float distance;
        bool changes;
    } cases[] = {{0.0f, true}, {1.0e7f, false}};
    m_scene.frame.treeDetailDistance = -1.0f;
    Render();
    const std::vector<uint8_t> unlimited = m_pixels;
    for (const auto& c : cases)
    {
        m_scene.frame.treeDetailDistance = c.distance;
        Render();
        int differing = 0;
        for (size_t i = 0; i < m_pixels.size(); i += 4)
            if (std::abs(int(m_pixels[i]) - int(unlimited[i])) +
                    std::abs(int(m_pixels[i + 1]) - int(unlimited[i + 1])) +
                    std::abs(int(m_pixels[i + 2]) - int(unlimited[i + 2])) >
                24)
                ++differing;
        if (c.changes)
            EXPECT_GT(differing, 200) << "trees at " << c.distance;
        else
            EXPECT_EQ(differing, 0) << "trees at " << c.distance;
    }
    EXPECT_NE(Gl::CourseFrameKey(m_scene.hole.get(), m_scene.frame, kWidth, kHeight),
              [&]
              {
                  Gl::CourseFrame other = m_scene.frame;
                  other.treeDetailDistance = -1.0f;
                  return Gl::CourseFrameKey(m_scene.hole.get(), other, kWidth, kHeight);
              }())
        << "a window would keep the picture of the other tree detail";
}

// The player's reflections and grass effects: the water seen from the sixteenth tee mirrors the
// paler sky only while reflections are on, and the tee shows its grain and mowing stripes only
// while grass effects are on; each option changes its own ground and nothing else.
TEST_F(CourseRenderTest, TheWaterMirrorsTheSkyAndTheGrassShowsItsStripesOnlyWhileTheirOptionsAreOn)
{
    UseHole(16);
    const CourseData::HoleData& hole = *m_course.Hole(16);
    const Gl::Vec3f tee = OnGround(hole.tees[1].at.x, hole.tees[1].at.z);
    const Gl::Vec3f pin = OnGround(hole.pins[0].x, hole.pins[0].z);
    Look(Gl::Vec3f{tee.x, tee.y + 3.0f * kYard, tee.z - 8.0f * kYard}, pin);
    float waterX = 0, waterY = 0, teeX = 0, teeY = 0;
    ASSERT_NO_FATAL_FAILURE(Project(OnGround(0.0f, 70.0f), waterX, waterY));
    // The tee a few yards ahead of its markers: mown, and striped across.
    ASSERT_NO_FATAL_FAILURE(Project(OnGround(hole.tees[1].at.x, hole.tees[1].at.z + 5.0f), teeX, teeY));
    // The spread of brightness in a square: the grain and the stripes make it.
    const auto spread = [this](float sx, float sy, int half)
    {
        const int mean = Luma(Average(sx, sy, half));
        long sum = 0, n = 0;
        for (int y = static_cast<int>(sy) - half; y <= static_cast<int>(sy) + half; ++y)
            for (int x = static_cast<int>(sx) - half; x <= static_cast<int>(sx) + half; ++x)
            {
                sum += std::abs(Luma(At(x, y)) - mean);
                ++n;
            }
        return static_cast<float>(sum) / static_cast<float>(n);
    };
    const auto differing = [this](const std::vector<uint8_t>& before, float sx, float sy, int half)
    {
        int n = 0;
        for (int y = static_cast<int>(sy) - half; y <= static_cast<int>(sy) + half; ++y)
            for (int x = static_cast<int>(sx) - half; x <= static_cast<int>(sx) + half; ++x)
            {
                const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
                if (std::abs(int(m_pixels[i]) - int(before[i])) + std::abs(int(m_pixels[i + 1]) - int(before[i + 1])) +
                        std::abs(int(m_pixels[i + 2]) - int(before[i + 2])) >
                    6)
                    ++n;
            }
        return n;
    };
    constexpr int kHalf = 6;       // 169 pixels a square of water
    constexpr int kGrassHalf = 20; // 1681 pixels of the tee, over more than one stripe
    m_scene.frame.reflections = true;
    m_scene.frame.grassEffects = true;
    Render();
    Save("course-options-both-on.png");
    const std::vector<uint8_t> allOn = m_pixels;
    const Rgb waterOn = Average(waterX, waterY, kHalf);
    const float teeSpread = spread(teeX, teeY, kGrassHalf);
    EXPECT_GT(CountAround(waterX, waterY, 3, IsWater), 40) << "reflections still let the water look like water";

    // Reflections off: the water darker and deeper blue, the tee as it was.
    m_scene.frame.reflections = false;
    Render();
    Save("course-options-no-reflections.png");
    const Rgb waterOff = Average(waterX, waterY, kHalf);
    EXPECT_GT(Luma(waterOn), Luma(waterOff) + 15) << "the mirrored sky brightens the water";
    EXPECT_GT(differing(allOn, waterX, waterY, kHalf), 150);
    EXPECT_EQ(differing(allOn, teeX, teeY, kGrassHalf), 0);
    EXPECT_GT(CountAround(waterX, waterY, 3, IsWater), 40);

    // Grass effects off (reflections on again): the tee plain, the water as it was.
    m_scene.frame.reflections = true;
    m_scene.frame.grassEffects = false;
    Render();
    Save("course-options-no-grass-effects.png");
    EXPECT_LT(spread(teeX, teeY, kGrassHalf) * 3.0f, teeSpread) << "grain and stripes gone from the tee";
    EXPECT_GT(differing(allOn, teeX, teeY, kGrassHalf), 800);
    EXPECT_EQ(differing(allOn, waterX, waterY, kHalf), 0);
    EXPECT_GT(CountAround(teeX, teeY, 2, IsGreen), 20) << "still green";
    // A window keeps no picture of the other setting.
    Gl::CourseFrame other = m_scene.frame;
    other.grassEffects = true;
    EXPECT_NE(Gl::CourseFrameKey(m_scene.hole.get(), m_scene.frame, kWidth, kHeight),
              Gl::CourseFrameKey(m_scene.hole.get(), other, kWidth, kHeight));
}

// Seen from straight above, the arrow drawn along a heading lies along the angle the renderer's
// LocalizeDirection gives for that heading.
TEST_F(CourseRenderTest, TheAimingArrowPointsWhereLocalizeDirectionSays)
{
    UseHole(1);
    const Gl::Vec3f ball = OnGround(0.0f, 150.0f);
    for (float heading : {0.0f, 0.6f, -1.2f, 2.5f})
    {
        SCOPED_TRACE(heading);
        Look(Gl::Vec3f{ball.x, ball.y + 30.0f * kYard, ball.z}, ball);
        m_scene.frame.arrows = {{ball, heading, 12.0f * kYard}};
        Render();
        double sumX = 0, sumY = 0;
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (IsArrow(At(x, y)))
                {
                    sumX += x;
                    sumY += y;
                    ++n;
                }
        ASSERT_GT(n, 100);
        float bx = 0, by = 0;
        ASSERT_NO_FATAL_FAILURE(Project(ball, bx, by));
        // Screen y grows downwards; the angle is measured with up positive.
        const double seen = std::atan2(-(sumY / n - by), sumX / n - bx);
        const double told = m_view.LocalizeDirection(std::sin(heading), std::cos(heading));
        double difference = std::remainder(seen - told, 2.0 * 3.14159265358979);
        EXPECT_NEAR(difference, 0.0, 0.05) << "seen " << seen << ", told " << told;
    }
}

TEST_F(CourseRenderTest, TheSlopeGridIsDrawnAroundTheBallOnlyWhileOn)
{
    UseHole(1);
    const CourseData::Point2 pin = m_course.Hole(1)->pins[0];
    const Gl::Vec3f ball = OnGround(pin.x, pin.z - 5.0f);
    Look(Gl::Vec3f{ball.x, ball.y + 8.0f * kYard, ball.z - 14.0f * kYard}, ball);
    m_scene.frame.gridCentre = ball;
    auto lines = [this]
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += IsWhite(At(x, y)) ? 1 : 0;
        return n;
    };
    m_scene.frame.grid = false;
    Render();
    const int without = lines();
    m_scene.frame.grid = true;
    Render();
    Save("course-slope-grid.png");
    EXPECT_GT(lines(), without + 2000);
}

// The 2D interface is drawn over the hole: where the course view cleared the picture the hole shows,
// and a panel drawn over it (opaque, and half seen) keeps its colour.
TEST_F(CourseRenderTest, ThePictureOverTheHoleShowsBothThePanelsAndTheHole)
{
    UseHole(1);
    const Gl::Vec3f tee = OnGround(0.0f, 18.0f);
    Look(Gl::Vec3f{tee.x, tee.y + 100.0f, tee.z - 300.0f}, Gl::Vec3f{tee.x, tee.y, tee.z + 6000.0f});

    Canvas canvas(kWidth, kHeight);
    canvas.Clear(0x000000);
    CourseViewAnimate view;
    view.Draw(canvas);
    canvas.FillRect(RECT{20, 480, 300, 580}, MakeColour(246, 240, 222), 1.0f);
    canvas.FillRect(RECT{500, 480, 780, 580}, MakeColour(0, 36, 78), 0.5f);

    Gl::Presenter presenter(m_context.GetApi());
    std::string error;
    ASSERT_TRUE(presenter.Init(error)) << error;
    presenter.SetUnderlay([this](const Gl::Rect& place)
                          { m_renderer->Draw(m_scene, place.x, place.y, place.width, place.height); });
    presenter.Draw(canvas.Pixels().data(), kWidth, kHeight, kWidth, kHeight);
    ASSERT_TRUE(presenter.ReadPixels(kWidth, kHeight, m_pixels));
    Save("course-with-panels.png");

    EXPECT_TRUE(IsSkyOrCloud(At(400, 10)));
    const Rgb panel = At(150, 530);
    EXPECT_EQ(panel.r, 246);
    EXPECT_EQ(panel.g, 240);
    EXPECT_EQ(panel.b, 222);
    // The half-seen navy panel: the hole shows through, tinted navy, not darkened to black.
    const Rgb glass = At(640, 530);
    EXPECT_LT(glass.r, 120);
    EXPECT_GT(glass.g + glass.b, 120) << glass.r << " " << glass.g << " " << glass.b;
    EXPECT_GT(glass.b, glass.r);
}

// The golfer at address on the tee is its posed body, cheap to draw: its club's head rests by the
// ball where the skeleton puts it, in the shirt the golfer wears. A ball in flight leaves a trail
// wide enough to follow in an 800 x 600 window.
TEST_F(CourseRenderTest, TheGolfersBodyAndTheBallsTrailShowFromBehindTheTee)
{
    UseHole(1);
    const CourseData::HoleData& hole = *m_course.Hole(1);
    const Gl::Vec3f tee = OnGround(hole.tees[1].at.x, hole.tees[1].at.z);
    const Gl::Vec3f pin = OnGround(hole.pins[0].x, hole.pins[0].z);
    const float dx = pin.x - tee.x, dz = pin.z - tee.z, len = std::sqrt(dx * dx + dz * dz);
    const float aim = std::atan2(dx, dz);
    const Gl::Vec3f eye{tee.x - dx / len * 5.0f * kYard, tee.y + 2.0f * kYard,
                        tee.z - dz / len * 5.0f * kYard};
    Look(eye, Gl::Vec3f{tee.x + dx / len * 60.0f * kYard, tee.y, tee.z + dz / len * 60.0f * kYard});
    GolferColours::Dress dress;
    dress.shirt = 7;
    Gl::CourseGolfer golfer;
    SwingPose pose;
    pose.clubLength = GolferSkeleton::ClubLength(0);
    PlaceGolferBody(pose, dress, tee, aim, golfer);
    EXPECT_LT(Gl::GolferFigureTriangles(golfer), 600) << "a few hundred triangles";
    EXPECT_GT(Gl::GolferFigureTriangles(golfer), 150);
    m_scene.frame.golfers = {golfer};
    m_scene.frame.balls = {tee};
    // A ball 80 yards out, rising, and the trail behind it.
    std::vector<Gl::Vec3f> trace;
    for (int k = 0; k <= 20; ++k)
    {
        const float t = k / 20.0f, along = 80.0f * kYard * t;
        trace.push_back(
            {tee.x + dx / len * along, tee.y + 30.0f * kYard * t * (1.2f - t), tee.z + dz / len * along});
    }
    m_scene.frame.trace = trace;
    Render();
    Save("course-golfer-and-trail.png");

    // The shirt on the golfer's back, between the ball and the viewer's side.
    GolferSkeleton skeleton;
    skeleton.Pose(pose);
    auto onHole = [&](const DXVector3& p)
    {
        const DXVector3 ball = skeleton.Ball();
        const float s = std::sin(aim), c = std::cos(aim);
        const float x = p.x - ball.x, z = p.z - ball.z;
        return Gl::Vec3f{tee.x + x * s + z * c, tee.y + p.y, tee.z + x * c - z * s};
    };
    const uint32_t shirt = GolferColours::Shirt(7);
    auto isShirt = [shirt](const Rgb& c)
    {
        // Lit from any side: the shirt's hue, darker or brighter.
        const int r = static_cast<int>(shirt >> 16 & 0xFF), g = static_cast<int>(shirt >> 8 & 0xFF),
                  b = static_cast<int>(shirt & 0xFF);
        const int mr = std::max({r, g, b}), mc = std::max({c.r, c.g, c.b});
        return mc > 30 && std::abs(c.r * mr - r * mc) < 60 * mr && std::abs(c.g * mr - g * mc) < 60 * mr &&
               std::abs(c.b * mr - b * mc) < 60 * mr;
    };
    float sx = 0, sy = 0;
    const DXVector3 chest = skeleton.Joint("Chest"), pelvis = skeleton.Joint("Pelvis");
    ASSERT_NO_FATAL_FAILURE(Project(
        onHole(DXVector3{(chest.x + pelvis.x) / 2, (chest.y + pelvis.y) / 2, (chest.z + pelvis.z) / 2}), sx,
        sy));
    EXPECT_GT(CountAround(sx, sy, 3, isShirt), 30) << "shirt at " << sx << ", " << sy;
    // The trail: white across at least two pixels half way along.
    const Gl::Vec3f& middle = trace[10];
    ASSERT_NO_FATAL_FAILURE(Project(middle, sx, sy));
    int widest = 0;
    for (int y = static_cast<int>(sy) - 2; y <= static_cast<int>(sy) + 2; ++y)
    {
        int run = 0;
        for (int x = static_cast<int>(sx) - 6; x <= static_cast<int>(sx) + 6; ++x)
            run += IsWhite(At(x, y)) ? 1 : 0;
        widest = std::max(widest, run);
    }
    EXPECT_GE(widest, 2) << "trail at " << sx << ", " << sy;
}

// ----- The look of the course -----

// A flat open field of rough (fairway down the middle when asked), with the trees given: the sky,
// the horizon and the shadows are seen on it without the hole's own trees and mounds in the way.
class FieldHole : public Gl::CourseHole
{
public:
    explicit FieldHole(bool fairway) : m_fairway(fairway)
    {
        minX = -150.0f * kYard;
        maxX = 150.0f * kYard;
        minZ = -50.0f * kYard;
        maxZ = 450.0f * kYard;
    }
    float HeightAt(float, float) const override { return 0.0f; }
    Gl::Ground GroundAt(float x, float) const override
    {
        return m_fairway && std::fabs(x) < 25.0f * kYard ? Gl::Ground::Fairway : Gl::Ground::Rough;
    }

private:
    bool m_fairway;
};

// From above, the green is plainly green and brighter than the fairway, and a fringe ring of its
// own colour lies between it and the rough: walking out from the cup the colour steps down twice.
TEST_F(CourseRenderTest, TheGreenIsPlainlyGreenRingedByItsFringeAndBrighterThanTheFairway)
{
    UseHole(1);
    const CourseData::HoleData& hole = *m_course.Hole(1);
    const CourseData::Point2 pin = hole.pins[0];
    auto lieAt = [this](float x, float z) { return m_terrain->LieAt(x, z); };
    // A way out of the green that crosses the fringe into rough.
    float dirX = 0, dirZ = 0, greenEnd = 0, fringeEnd = 0;
    for (int k = 0; k < 16 && fringeEnd == 0; ++k)
    {
        const float a = 2.0f * 3.14159265f * static_cast<float>(k) / 16.0f;
        float d = 0;
        while (d < 40.0f && lieAt(pin.x + std::sin(a) * d, pin.z + std::cos(a) * d) == CourseData::Lie::Green)
            d += 0.1f;
        const float g = d;
        while (d < 40.0f &&
               lieAt(pin.x + std::sin(a) * d, pin.z + std::cos(a) * d) == CourseData::Lie::Fringe)
            d += 0.1f;
        if (d - g > 1.5f && lieAt(pin.x + std::sin(a) * (d + 3.0f), pin.z + std::cos(a) * (d + 3.0f)) ==
                                CourseData::Lie::Rough)
        {
            dirX = std::sin(a);
            dirZ = std::cos(a);
            greenEnd = g;
            fringeEnd = d;
        }
    }
    ASSERT_GT(fringeEnd, 0.0f) << "no way from the cup through the fringe into the rough";
    // Looking down on that edge from twenty yards up, from over the green.
    const Gl::Vec3f edge = OnGround(pin.x + dirX * greenEnd, pin.z + dirZ * greenEnd);
    const Gl::Vec3f eye{edge.x - dirX * 10.0f * kYard, edge.y + 20.0f * kYard, edge.z - dirZ * 10.0f * kYard};
    Look(eye, edge);
    m_scene.frame.sun = {0.3f, 1.0f, -0.4f};
    Render();
    Save("course-green-edge.png");
    auto seen = [&](float along)
    {
        float sx = 0, sy = 0;
        Project(OnGround(pin.x + dirX * along, pin.z + dirZ * along), sx, sy);
        return Average(sx, sy, 4);
    };
    // The green at its darker mower's stripes: the darkest of the green about a point five yards in.
    Rgb green{255, 255, 255};
    int greenSamples = 0;
    const float inX = pin.x + dirX * (greenEnd - 5.0f), inZ = pin.z + dirZ * (greenEnd - 5.0f);
    for (float dz = -4.0f; dz <= 4.0f; dz += 1.0f)
        for (float dx = -2.0f; dx <= 2.0f; dx += 2.0f)
        {
            const float x = inX + dx, z = inZ + dz;
            bool allGreen = true;
            for (float e : {-1.5f, 0.0f, 1.5f})
                allGreen = allGreen && lieAt(x + e, z) == CourseData::Lie::Green &&
                           lieAt(x, z + e) == CourseData::Lie::Green;
            if (!allGreen)
                continue;
            float sx = 0, sy = 0;
            const Gl::Vec3f p = OnGround(x, z);
            if (!m_view.GlobalToScreen(p.x, p.y, p.z, &sx, &sy, false) || sx < 3 || sy < 3 ||
                sx >= kWidth - 3 || sy >= kHeight - 3)
                continue;
            const Rgb c = Average(sx, sy, 2);
            if (c.g < green.g)
                green = c;
            ++greenSamples;
        }
    ASSERT_GE(greenSamples, 6);
    const Rgb fringe = seen((greenEnd + fringeEnd) / 2.0f);
    const Rgb rough = seen(fringeEnd + 3.0f);
    SCOPED_TRACE(::testing::Message()
                 << "green " << green.r << "," << green.g << "," << green.b << " fringe " << fringe.r << ","
                 << fringe.g << "," << fringe.b << " rough " << rough.r << "," << rough.g << "," << rough.b);
    EXPECT_TRUE(IsGreen(green));
    EXPECT_GT(green.g, green.r + 60);
    EXPECT_GT(green.g, fringe.g + 12);
    EXPECT_GT(fringe.g, rough.g + 12);

    // The fairway seen the same way is plainly darker than the green.
    const Gl::Vec3f fairway = OnGround(0.0f, 200.0f);
    Look(Gl::Vec3f{fairway.x, fairway.y + 15.0f * kYard, fairway.z - 12.0f * kYard}, fairway);
    Render();
    float sx = 0, sy = 0;
    ASSERT_NO_FATAL_FAILURE(Project(fairway, sx, sy));
    const Rgb mown = Average(sx, sy, 4);
    EXPECT_GT(green.g, mown.g + 15) << "fairway " << mown.r << "," << mown.g << "," << mown.b;
    EXPECT_GT(Luma(green), Luma(mown) + 12);
}

// Six yards from the pin the cup is 4.25 inches across and the stick seven feet tall, in pixels
// as the projection gives them.
TEST_F(CourseRenderTest, TheCupAndTheFlagstickHaveTheirSizeInPixels)
{
    UseHole(1);
    const CourseData::Point2 at = m_course.Hole(1)->pins[0];
    const Gl::Vec3f pin = OnGround(at.x, at.z);
    Look(Gl::Vec3f{pin.x, pin.y + 1.5f * kYard, pin.z - 6.0f * kYard},
         Gl::Vec3f{pin.x, pin.y + 30.0f, pin.z});
    m_scene.frame.sun = {0.0f, 1.0f, 0.0f}; // the stick's shadow stays under it
    m_scene.frame.hasPin = true;
    m_scene.frame.pin = pin;
    Render();
    Save("course-cup.png");

    float sx = 0, sy = 0, tx = 0, ty = 0, lx = 0, ly = 0, rx = 0, ry = 0;
    ASSERT_NO_FATAL_FAILURE(Project(pin, sx, sy));
    ASSERT_NO_FATAL_FAILURE(Project(Gl::Vec3f{pin.x, pin.y + 84.0f, pin.z}, tx, ty));
    ASSERT_NO_FATAL_FAILURE(Project(Gl::Vec3f{pin.x - 2.125f, pin.y, pin.z}, lx, ly));
    ASSERT_NO_FATAL_FAILURE(Project(Gl::Vec3f{pin.x + 2.125f, pin.y, pin.z}, rx, ry));
    // The stick: the white run up the column from the cup.
    const int column = static_cast<int>(sx);
    int top = static_cast<int>(sy) - 3;
    while (top > 0 && IsWhite(At(column, top - 1)))
        --top;
    EXPECT_NEAR(sy - static_cast<float>(top), sy - ty, 4.0f)
        << "stick's top at " << top << ", projected " << ty;
    // The cup: what is not green across the row through its middle.
    int left = static_cast<int>(sx), right = static_cast<int>(sx);
    const int row = static_cast<int>(sy);
    while (left > 0 && !IsGreen(At(left - 1, row)))
        --left;
    while (right < kWidth - 1 && !IsGreen(At(right + 1, row)))
        ++right;
    EXPECT_NEAR(static_cast<float>(right - left + 1), rx - lx, 2.5f)
        << "cup from " << left << " to " << right;
}

// Over an open field the sky deepens from pale at the horizon to blue overhead, and the far ground
// meets it without a hard seam: down each column through the horizon no pixel jumps in colour.
TEST_F(CourseRenderTest, TheSkyDeepensOverheadAndMeetsTheGroundWithoutASeam)
{
    m_scene.hole = std::make_shared<FieldHole>(false);
    const Gl::Vec3f eye{0.0f, 2.0f * kYard, 0.0f};
    Look(eye, Gl::Vec3f{0.0f, eye.y + 40.0f * kYard, 300.0f * kYard});
    Render();
    Save("course-horizon.png");
    float hx = 0, horizon = 0;
    ASSERT_NO_FATAL_FAILURE(Project(Gl::Vec3f{0.0f, eye.y, 50000.0f}, hx, horizon));
    ASSERT_GT(horizon, 200.0f);

    // Blue overhead: the bluest of the top row is far bluer than the sky just over the hills.
    int blueTop = -255, blueLow = -255;
    for (int x = 0; x < kWidth; x += 4)
    {
        blueTop = std::max(blueTop, At(x, 2).b - At(x, 2).r);
        blueLow = std::max(blueLow,
                           At(x, static_cast<int>(horizon) - 60).b - At(x, static_cast<int>(horizon) - 60).r);
    }
    EXPECT_GT(blueTop, blueLow + 25);
    EXPECT_TRUE(IsSky(At(400, static_cast<int>(horizon) - 60)));
    // From just over the horizon down into the ground, every step from a pixel to the next is small.
    int largest = 0, worstX = 0, worstY = 0;
    for (int x = 20; x < kWidth; x += 40)
        for (int y = static_cast<int>(horizon) - 3; y < static_cast<int>(horizon) + 40; ++y)
        {
            const Rgb a = At(x, y), b = At(x, y + 1);
            const int step = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            if (step > largest)
            {
                largest = step;
                worstX = x;
                worstY = y;
            }
        }
    EXPECT_LT(largest, 64) << "at " << worstX << ", " << worstY;
}

// The sun's shadows: of a tree (cast on the ground once per hole), and of a golfer and a ball in
// flight (cast every frame): where each falls, down the sun's light, the ground is darker than the
// same ground in the sun beside it.
TEST_F(CourseRenderTest, ShadowsOfATreeAGolferAndABallDarkenTheGroundWhereTheSunSays)
{
    auto field = std::make_shared<FieldHole>(false);
    Gl::CourseTree tree;
    tree.foot = {25.0f * kYard, 0.0f, 160.0f * kYard};
    tree.trunkRadius = 12.0f;
    tree.canopyRadius = 5.0f * kYard;
    tree.canopyHalf = 4.0f * kYard;
    tree.canopyMiddle = 10.0f * kYard;
    tree.trunkTop = tree.canopyMiddle;
    field->trees = {tree};
    m_scene.hole = field;
    const Gl::Vec3f sun{0.5f, 1.0f, 0.3f};
    m_scene.frame.sun = sun;
    const Gl::Vec3f ball{-8.0f * kYard, 3.0f * kYard, 150.0f * kYard};
    const Gl::Vec3f golfer{0.0f, 0.0f, 146.0f * kYard};
    m_scene.frame.balls = {ball};
    m_scene.frame.golfers = {{golfer, 0.0f, true}};
    Look(Gl::Vec3f{0.0f, 30.0f * kYard, 120.0f * kYard}, Gl::Vec3f{0.0f, 0.0f, 155.0f * kYard});
    Render();
    Save("course-shadows.png");

    // Where the light through a point meets the ground.
    auto down = [&](const Gl::Vec3f& p) {
        return Gl::Vec3f{p.x - sun.x / sun.y * p.y, 0.0f, p.z - sun.z / sun.y * p.y};
    };
    struct Case
    {
        const char* what;
        Gl::Vec3f shadow;
        Gl::Vec3f sunlit; // beside it, across the light
        int half;
    };
    const Gl::Vec3f treeShadow = down(Gl::Vec3f{tree.foot.x, tree.canopyMiddle, tree.foot.z});
    const Gl::Vec3f ballShadow = down(ball);
    const Gl::Vec3f golferShadow = down(Gl::Vec3f{golfer.x, 40.0f, golfer.z});
    const Case cases[] = {
        {"tree", treeShadow, Gl::Vec3f{treeShadow.x, 0.0f, treeShadow.z - 12.0f * kYard}, 4},
        {"ball", ballShadow, Gl::Vec3f{ballShadow.x - 1.0f * kYard, 0.0f, ballShadow.z}, 1},
        {"golfer", golferShadow, Gl::Vec3f{golferShadow.x - 1.5f * kYard, 0.0f, golferShadow.z}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        float sx = 0, sy = 0, lx = 0, ly = 0;
        ASSERT_NO_FATAL_FAILURE(Project(c.shadow, sx, sy));
        ASSERT_NO_FATAL_FAILURE(Project(c.sunlit, lx, ly));
        const int dark = Luma(Average(sx, sy, c.half)), light = Luma(Average(lx, ly, c.half));
        EXPECT_LT(dark * 10, light * 8)
            << "shadow " << dark << " at " << sx << ", " << sy << "; sun " << light;
    }

    // With the golfers' shadows off the tree still casts its shadow; the golfer and the ball none.
    m_scene.frame.movingShadows = false;
    Render();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.what) + " without moving shadows");
        float sx = 0, sy = 0, lx = 0, ly = 0;
        ASSERT_NO_FATAL_FAILURE(Project(c.shadow, sx, sy));
        ASSERT_NO_FATAL_FAILURE(Project(c.sunlit, lx, ly));
        const int dark = Luma(Average(sx, sy, c.half)), light = Luma(Average(lx, ly, c.half));
        if (std::string(c.what) == "tree")
            EXPECT_LT(dark * 10, light * 8);
        else
            EXPECT_GE(dark * 10, light * 9) << "shadow " << dark << "; sun " << light;
    }
}


// While the view stands, what stands still (sky, ground, trees) is drawn once, from the view's
// second frame, and kept: the frames drawn over it show what a frame drawn whole shows, golfer,
// ball, trace and shadows included; a view that moves is drawn whole again and kept once it stands.
TEST_F(CourseRenderTest, AViewThatStandsKeepsWhatStandsStillAndShowsWhatAWholeFrameShows)
{
    UseHole(1);
    const CourseData::HoleData& hole = *m_course.Hole(1);
    const Gl::Vec3f tee = OnGround(hole.tees[1].at.x, hole.tees[1].at.z);
    const Gl::Vec3f eye{tee.x - 2.0f * kYard, tee.y + 2.0f * kYard, tee.z - 6.0f * kYard};
    Look(eye, Gl::Vec3f{tee.x, tee.y, tee.z + 100.0f * kYard});
    m_scene.frame.balls = {Gl::Vec3f{tee.x, tee.y + 3.0f * kYard, tee.z + 20.0f * kYard}};
    m_scene.frame.trace = {tee, m_scene.frame.balls[0]};
    m_scene.frame.golfers = {{{tee.x - 30.0f, tee.y, tee.z}, 0.0f, true}};
    Render();
    EXPECT_EQ(m_renderer->StillDraws(), 0) << "the view's first frame is drawn whole";

    // The golfer turns and the ball flies on: the still part is drawn once and kept.
    for (int frame = 1; frame <= 3; ++frame)
    {
        SCOPED_TRACE(frame);
        m_scene.frame.golfers[0].heading = 0.3f * static_cast<float>(frame);
        m_scene.frame.balls[0].z += kYard;
        m_scene.frame.trace.push_back(m_scene.frame.balls[0]);
        Render();
        EXPECT_EQ(m_renderer->StillDraws(), 1);
    }
    // The last frame drawn whole, by a renderer that has seen no frame of this view.
    const std::vector<uint8_t> kept = m_pixels;
    auto keptRenderer = std::move(m_renderer);
    std::string error;
    m_renderer = std::make_unique<Gl::CourseRenderer>(m_context.GetApi());
    ASSERT_TRUE(m_renderer->Init(error)) << error;
    Render();
    m_renderer = std::move(keptRenderer);
    int different = 0;
    for (size_t i = 0; i < kept.size(); i += 4)
        different += kept[i] != m_pixels[i] || kept[i + 1] != m_pixels[i + 1] || kept[i + 2] != m_pixels[i + 2];
    // Only where two surfaces meet at one depth may the order of drawing pick the other.
    EXPECT_LE(different, kWidth * kHeight / 2000);

    // The view moves: drawn whole, then kept anew once it stands.
    Look(Gl::Vec3f{eye.x + kYard, eye.y, eye.z}, Gl::Vec3f{tee.x, tee.y, tee.z + 100.0f * kYard});
    Render();
    EXPECT_EQ(m_renderer->StillDraws(), 1);
    Render();
    EXPECT_EQ(m_renderer->StillDraws(), 2);
    Render();
    EXPECT_EQ(m_renderer->StillDraws(), 2);
}
} // namespace

namespace
{
// A hole has its cart path down one side (a straight hole, a dogleg, a hole lined with trees), a
// band of some eight feet through the rough from the tees to past the green, never on mown ground,
// sand or water and never on a tree's trunk; the tees have their markers either side of each teeing spot in
// the tee's colour. From behind the back tee the middle tee's blue markers show, and from beside the path its
// pale concrete.
TEST_F(CourseRenderTest, CartPathsRunDownTheRoughAndTheTeesHaveTheirMarkers)
{
    for (int number : {1, 2, 12})
    {
        UseHole(number);
        const CourseData::HoleData& hole = *m_course.Hole(number);
        int rows = 0, withPath = 0;
        for (float z = hole.tees.front().at.z; z <= hole.pins.front().z; z += 5.0f, ++rows)
        {
            int across = 0;
            for (float x = m_scene.hole->minX / kYard; x <= m_scene.hole->maxX / kYard; x += 0.5f)
            {
                if (m_scene.hole->GroundAt(x * kYard, z * kYard) != Gl::Ground::Path)
                    continue;
                ++across;
                const CourseData::Lie lie = m_terrain->LieAt(x, z);
                EXPECT_TRUE(lie == CourseData::Lie::Rough || lie == CourseData::Lie::Weeds)
                    << "hole " << number << " at " << x << ", " << z;
                for (const CourseData::Tree& tree : hole.trees)
                    EXPECT_GT(std::hypot(tree.at.x - x, tree.at.z - z), 0.5f)
                        << "hole " << number << ": a trunk on the path at " << x << ", " << z;
            }
            EXPECT_LE(across, 6) << "hole " << number << " at " << z
                                 << ": the path is three yards wide at most";
            withPath += across > 0 ? 1 : 0;
        }
        EXPECT_GE(withPath * 10, rows * 8) << "hole " << number << ": the path runs most of the hole";
        ASSERT_EQ(m_scene.hole->markers.size(), 2 * hole.tees.size()) << "hole " << number;
    }

    UseHole(1);
    const CourseData::HoleData& hole = *m_course.Hole(1);
    const Gl::Vec3f back = OnGround(hole.tees[0].at.x, hole.tees[0].at.z);
    Look(Gl::Vec3f{back.x, back.y + 3.0f * kYard, back.z - 8.0f * kYard},
         Gl::Vec3f{back.x, back.y, back.z + 40.0f * kYard});
    Render();
    Save("course-tee-markers.png");
    int blueMarkers = 0;
    for (const Gl::CourseMarker& marker : m_scene.hole->markers)
    {
        if (marker.colour != 0x2A5BC4)
            continue;
        float sx = 0, sy = 0;
        ASSERT_NO_FATAL_FAILURE(Project(Gl::Vec3f{marker.at.x, marker.at.y + 3.0f, marker.at.z}, sx, sy));
        EXPECT_GT(CountAround(sx, sy, 2, [](const Rgb& c) { return c.b > c.r + 40 && c.b > c.g + 10; }), 4)
            << "a blue marker at " << sx << ", " << sy;
        ++blueMarkers;
    }
    EXPECT_EQ(blueMarkers, 2);

    // The path beside the fairway 150 yards out, seen from a few yards off it.
    float pathX = 0.0f;
    for (float x = 120.0f; x > -120.0f && pathX == 0.0f; x -= 0.25f)
        if (m_scene.hole->GroundAt(x * kYard, 150.0f * kYard) == Gl::Ground::Path)
            pathX = x - 1.0f;
    ASSERT_NE(pathX, 0.0f);
    const Gl::Vec3f onPath = OnGround(pathX, 150.0f);
    Look(Gl::Vec3f{onPath.x - 4.0f * kYard, onPath.y + 4.0f * kYard, onPath.z - 10.0f * kYard}, onPath);
    Render();
    float sx = 0, sy = 0;
    ASSERT_NO_FATAL_FAILURE(Project(onPath, sx, sy));
    const Rgb concrete = Average(sx, sy, 2);
    EXPECT_GT(concrete.r, 110);
    EXPECT_LT(std::abs(concrete.g - concrete.r), 30) << "grey, not green";
}
} // namespace

// The first tee under each of the course page's skies: each a picture of its own, and each keeps
// what it promises. Against a fair day a sunny one is clearer and no darker, a cloudy one has more
// cloud and less sun, an overcast or wet one a duller light, a foggy one hides the far hole in its
// fog; rain falls (the picture changes from one moment to the next) only under the wet skies.
TEST_F(CourseRenderTest, EachSkyDrawsTheFirstTeeAsItPromises)
{
    UseHole(1);
    const CourseData::HoleData& hole = *m_course.Hole(1);
    const Gl::Vec3f tee = OnGround(hole.tees[1].at.x, hole.tees[1].at.z);
    const Gl::Vec3f pin = OnGround(hole.pins[0].x, hole.pins[0].z);
    const float dx = pin.x - tee.x, dz = pin.z - tee.z, len = std::sqrt(dx * dx + dz * dz);
    const Gl::Vec3f eye{tee.x - dx / len * 8.0f * kYard, tee.y + 3.0f * kYard, tee.z - dz / len * 8.0f * kYard};
    Look(eye, Gl::Vec3f{tee.x + dx / len * 150.0f * kYard, tee.y, tee.z + dz / len * 150.0f * kYard});
    m_scene.frame.hasPin = true;
    m_scene.frame.pin = pin;
    m_scene.frame.balls = {tee};
    m_scene.frame.golfers = {{{tee.x - 30.0f, tee.y, tee.z}, std::atan2(dx, dz), true}};
    m_scene.frame.windX = 3.0f;

    // Where to look: the fairway forty yards out (lit ground near by), the ground some three
    // hundred yards out (far ground) and the sky just over it.
    auto along = [&](float yards) { return OnGround((tee.x + dx / len * yards * kYard) / kYard,
                                                    (tee.z + dz / len * yards * kYard) / kYard); };
    float nearX = 0, nearY = 0, farX = 0, farY = 0;
    ASSERT_NO_FATAL_FAILURE(Project(along(40.0f), nearX, nearY));
    ASSERT_NO_FATAL_FAILURE(Project(along(300.0f), farX, farY));
    struct Measured
    {
        int skyLuma = 0;
        int grey = 0;        // of the top rows' pixels, how many are grey (cloud) rather than blue
        int nearLuma = 0;    // the fairway near by
        int farContrast = 0; // the far ground against the sky over it
        int moved = 0;       // pixels that changed a moment later
        uint64_t picture = 0;
    };
    auto measure = [&](Gl::Sky sky)
    {
        m_scene.frame.sky = sky;
        m_scene.frame.seconds = 10.0f;
        Render();
        Save("course-sky-" + std::to_string(static_cast<int>(sky)) + ".png");
        Measured m;
        int sum = 0, n = 0;
        for (int y = 0; y < 60; y += 3)
            for (int x = 0; x < kWidth; x += 5)
            {
                const Rgb c = At(x, y);
                sum += Luma(c);
                ++n;
                m.grey += c.b - std::min(c.r, c.g) < 30 ? 1 : 0;
            }
        m.skyLuma = sum / n;
        m.nearLuma = Luma(Average(nearX, nearY, 6));
        const Rgb far = Average(farX, farY + 3.0f, 2), over = Average(farX, farY - 25.0f, 2);
        m.farContrast = std::abs(far.r - over.r) + std::abs(far.g - over.g) + std::abs(far.b - over.b);
        m.picture = std::hash<std::string>()(std::string(m_pixels.begin(), m_pixels.end()));
        const std::vector<uint8_t> before = m_pixels;
        m_scene.frame.seconds = 10.5f;
        Render();
        for (size_t i = 0; i < m_pixels.size(); i += 4)
            m.moved += std::abs(m_pixels[i] - before[i]) + std::abs(m_pixels[i + 1] - before[i + 1]) > 12 ? 1 : 0;
        return m;
    };
    std::map<Gl::Sky, Measured> skies;
    for (int s = 1; s <= 7; ++s)
        skies[static_cast<Gl::Sky>(s)] = measure(static_cast<Gl::Sky>(s));
    const Measured& fair = skies[Gl::Sky::Fair];
    for (const auto& [sky, m] : skies)
    {
        SCOPED_TRACE("sky " + std::to_string(static_cast<int>(sky)) + ": sky luma " + std::to_string(m.skyLuma) +
                     ", grey " + std::to_string(m.grey) + ", near " + std::to_string(m.nearLuma) + ", far contrast " +
                     std::to_string(m.farContrast) + ", moved " + std::to_string(m.moved));
        for (const auto& [other, o] : skies)
            if (other != sky)
                EXPECT_NE(m.picture, o.picture) << "the same picture as sky " << static_cast<int>(other);
        const bool wet = sky == Gl::Sky::Rainy || sky == Gl::Sky::Stormy;
        if (wet)
            EXPECT_GT(m.moved, 300) << "no rain seen falling";
        else
            EXPECT_EQ(m.moved, 0) << "something moved under a dry sky";
        // The light on the fairway: a grey or wet day's is duller than a fair day's.
        if (sky == Gl::Sky::Overcast || sky == Gl::Sky::Rainy || sky == Gl::Sky::Stormy || sky == Gl::Sky::Cloudy)
            EXPECT_LT(m.nearLuma * 100, fair.nearLuma * 92);
        if (sky == Gl::Sky::Sunny)
        {
            EXPECT_GE(m.nearLuma, fair.nearLuma);
            EXPECT_LT(m.grey, fair.grey);
        }
        if (sky == Gl::Sky::Cloudy)
            EXPECT_GT(m.grey, fair.grey);
        if (sky == Gl::Sky::Overcast || sky == Gl::Sky::Stormy || sky == Gl::Sky::Rainy || sky == Gl::Sky::Foggy)
            EXPECT_GT(m.grey, 20 * (kWidth / 5) * 9 / 10);
        // The fog swallows the far ground: it stands out from the sky over it far less than on a
        // fair day.
        if (sky == Gl::Sky::Foggy)
            EXPECT_LT(m.farContrast * 3, fair.farContrast);
    }
    EXPECT_LT(skies[Gl::Sky::Stormy].skyLuma, skies[Gl::Sky::Rainy].skyLuma);
    EXPECT_LT(skies[Gl::Sky::Rainy].skyLuma, skies[Gl::Sky::Overcast].skyLuma);
    EXPECT_LT(skies[Gl::Sky::Stormy].nearLuma, skies[Gl::Sky::Overcast].nearLuma);
}

// What moves with time on a standing view: the trees nearest the viewer sway and the gallery's
// nearest spectators move, drawn each frame over the kept still view; a frame drawn so shows what
// a frame drawn whole at the same moment shows (no tree or spectator is left behind in the kept
// view), and with none of them moving the picture stands from one moment to the next.
TEST_F(CourseRenderTest, SwayingTreesAndTheGalleryMoveOverTheKeptViewAsAWholeFrameShowsThem)
{
    UseHole(1);
    const CourseData::HoleData& hole = *m_course.Hole(1);
    const Gl::Vec3f tee = OnGround(hole.tees[1].at.x, hole.tees[1].at.z);
    Look(Gl::Vec3f{tee.x, tee.y + 2.0f * kYard, tee.z - 8.0f * kYard}, Gl::Vec3f{tee.x, tee.y, tee.z + 60.0f * kYard});
    ASSERT_FALSE(m_scene.hole->spectators.empty());
    m_scene.frame.windX = 6.0f;
    m_scene.frame.gallery = true;
    struct Case
    {
        const char* what;
        int trees;
        int spectators;
        float cheer;
        bool moves;
    } cases[] = {
        {"nothing moves", 0, 0, 0.0f, false},
        {"trees sway", 6, 0, 0.0f, true},
        {"the gallery cheers", 0, 40, 1.0f, true},
    };
    int standing = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_scene.frame.swayingTrees = c.trees;
        m_scene.frame.livelySpectators = c.spectators;
        m_scene.frame.cheer = c.cheer;
        m_scene.frame.seconds = 20.0f;
        Render();
        Render(); // the still part drawn and kept
        const int stillDraws = m_renderer->StillDraws();
        m_scene.frame.seconds = 21.5f;
        Render(); // over the kept view
        EXPECT_EQ(m_renderer->StillDraws(), stillDraws) << "the still view is kept while things move";
        EXPECT_EQ(m_renderer->SwayingTrees(), c.trees);
        EXPECT_EQ(m_renderer->MovingSpectators(), c.spectators);
        // Each tree and spectator is drawn once, moving or kept.
        if (standing == 0)
            standing = m_renderer->StandingTriangles();
        EXPECT_EQ(m_renderer->StandingTriangles(), standing);
        const std::vector<uint8_t> kept = m_pixels;
        // The same moment drawn whole by a renderer that has seen no frame of this view.
        auto keptRenderer = std::move(m_renderer);
        std::string error;
        m_renderer = std::make_unique<Gl::CourseRenderer>(m_context.GetApi());
        ASSERT_TRUE(m_renderer->Init(error)) << error;
        Render();
        const std::vector<uint8_t> whole = m_pixels;
        m_scene.frame.seconds = 20.0f;
        Render();
        m_renderer = std::move(keptRenderer);
        int different = 0, moved = 0;
        for (size_t i = 0; i < kept.size(); i += 4)
        {
            different += kept[i] != whole[i] || kept[i + 1] != whole[i + 1] || kept[i + 2] != whole[i + 2];
            moved += std::abs(whole[i] - m_pixels[i]) + std::abs(whole[i + 1] - m_pixels[i + 1]) > 20 ? 1 : 0;
        }
        EXPECT_LE(different, kWidth * kHeight / 2000) << "the kept view and the whole frame differ";
        if (c.moves)
            EXPECT_GT(moved, 100) << "nothing moved from one moment to the next";
        else
            EXPECT_EQ(moved, 0);
    }
}
