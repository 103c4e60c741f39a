// The interface over the hole laid on by the graphics device as its panels, off-screen on Mesa's
// software driver as the window draws it: the frame shows what the one picture composed by the
// rasteriser shows over the same hole; a frame in which nothing changed takes no pixels to the
// driver, and one in which a panel changed takes that panel alone; a change a panel's key cannot
// see is still shown once the window asks for every panel afresh.

#include "Platform/Animator/Animator.h"
#include "Platform/Animator/FontManager.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Animator/ScenePanels.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/HoleTerrain.h"
#include "Platform/DXWrap/Render3D.h"
#include "Engine/CourseView.h"
#include "Platform/Gl/CourseRenderer.h"
#include "Platform/Gl/Offscreen.h"
#include "Platform/Gl/Presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace HudLayers
{
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr float kYardInches = 36.0f;

class HoleScene : public Gl::ICourseScene
{
public:
    std::shared_ptr<const Gl::CourseHole> hole;
    Gl::CourseFrame frame;
    std::shared_ptr<const Gl::CourseHole> Hole() override { return hole; }
    void Frame(Gl::CourseFrame& out) override { out = frame; }
};

// A rectangle of colour at an opacity.
class Patch : public Animate
{
public:
    Patch(const RECT& rect, COLORREF colour, float alpha, int sortOrder)
        : Animate(nullptr, sortOrder), m_rect(rect), m_colour(colour), m_alpha(alpha)
    {
    }
    bool NextFrame(float) override { return false; }
    void Draw(Canvas& canvas) const override { canvas.FillRect(m_rect, m_colour, m_alpha); }
    void SetColour(COLORREF colour) { m_colour = colour; }

private:
    RECT m_rect;
    COLORREF m_colour;
    float m_alpha;
};

// A picture at a place, scale and opacity.
class PicturePatch : public Animate
{
public:
    PicturePatch(std::shared_ptr<::Picture> picture, int x, int y, float scale, float alpha, int sortOrder)
        : Animate(nullptr, sortOrder), m_picture(std::move(picture)), m_x(x), m_y(y), m_scale(scale), m_alpha(alpha)
    {
    }
    bool NextFrame(float) override { return false; }
    void Draw(Canvas& canvas) const override { canvas.DrawPicture(*m_picture, m_x, m_y, m_scale, nullptr, m_alpha); }

private:
    std::shared_ptr<::Picture> m_picture;
    int m_x, m_y;
    float m_scale, m_alpha;
};

// A panel's picture: a cream card with a navy rule whose opacity falls from left to right, so that
// its edges are half seen over the hole.
std::shared_ptr<::Picture> Card(int width, int height)
{
    auto picture = std::make_shared<::Picture>();
    picture->Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = picture->Pixel(x, y);
            const bool rule = y < 3 || y >= height - 3;
            p[0] = rule ? 0 : 246;
            p[1] = rule ? 36 : 240;
            p[2] = rule ? 78 : 222;
            p[3] = static_cast<uint8_t>(255 - 200 * x / width);
        }
    return picture;
}

class HudLayersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        if (!m_context.Create(kScreenWidth, kScreenHeight, error))
            GTEST_SKIP() << "no off-screen OpenGL here: " << error;
        m_presenter = std::make_unique<Gl::Presenter>(m_context.GetApi());
        ASSERT_TRUE(m_presenter->Init(error)) << error;
    }
    void TearDown() override { AnimatorScene::Instance().Clear(); }

    // The hole drawn under the panels (else they lie over black).
    void UseHole()
    {
        std::string error;
        m_renderer = std::make_unique<Gl::CourseRenderer>(m_context.GetApi());
        ASSERT_TRUE(m_renderer->Init(error)) << error;
        CourseData::CourseFile course;
        ASSERT_TRUE(CourseData::CourseFile::Load(std::string(PARVELLA_SOURCE_DATA) + "/Courses/LakesideLinks.crs",
                                                 course, error))
            << error;
        auto terrain = std::make_shared<CourseData::HoleTerrain>(*course.Hole(1));
        m_scene.hole = MakeCourseHole(terrain);
        // From behind the tee down the first hole: sky, trees and ground under the panels.
        const Gl::Vec3f tee{0.0f, terrain->HeightAt(0.0f, 18.0f) * kYardInches, 18.0f * kYardInches};
        Render3D view;
        view.SetWidth(kScreenWidth);
        view.SetHeight(kScreenHeight);
        view.SetPlanes(6.0f, 60000.0f, 0.785398f);
        view.SetView(DXVector3{0.0f, -3.0f * kYardInches, 150.0f * kYardInches},
                     DXVector3{tee.x, tee.y + 3.0f * kYardInches, tee.z - 8.0f * kYardInches});
        std::copy(&view.GetViewMatrix().m[0][0], &view.GetViewMatrix().m[0][0] + 16, &m_scene.frame.view[0][0]);
        std::copy(&view.GetProjectionMatrix().m[0][0], &view.GetProjectionMatrix().m[0][0] + 16,
                  &m_scene.frame.projection[0][0]);
        m_scene.frame.viewer = {tee.x, tee.y + 3.0f * kYardInches, tee.z - 8.0f * kYardInches};
        m_scene.frame.balls = {tee};
        Gl::CourseRenderer* renderer = m_renderer.get();
        HoleScene* scene = &m_scene;
        m_presenter->SetUnderlay([renderer, scene](const Gl::Rect& place)
                                 { renderer->Draw(*scene, place.x, place.y, place.width, place.height); });
    }

    // The frame as the window shows it, read back (every pixel whole, as the screen shows it).
    std::vector<uint8_t> ReadFrame()
    {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(m_presenter->ReadPixels(kScreenWidth, kScreenHeight, rgba));
        for (size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
        return rgba;
    }
    std::vector<uint8_t> OnePicture()
    {
        Canvas canvas(kScreenWidth, kScreenHeight);
        RasteriseScene(canvas);
        m_presenter->Draw(canvas.Pixels().data(), kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight);
        return ReadFrame();
    }
    std::vector<uint8_t> Layers(bool redrawAll = false)
    {
        EXPECT_TRUE(m_panels.Compose(kScreenWidth, kScreenHeight, redrawAll));
        m_presenter->DrawLayers(m_panels.Layers(), kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight);
        return ReadFrame();
    }
    // The largest difference of a colour channel between two frames, and where.
    static int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int* atX, int* atY)
    {
        int largest = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        {
            if (i % 4 == 3)
                continue;
            const int d = std::abs(a[i] - b[i]);
            if (d > largest)
            {
                largest = d;
                *atX = static_cast<int>(i / 4 % kScreenWidth);
                *atY = static_cast<int>(i / 4 / kScreenWidth);
            }
        }
        return a.size() == b.size() ? largest : 256;
    }

    Gl::OffscreenContext m_context;
    std::unique_ptr<Gl::Presenter> m_presenter;
    std::unique_ptr<Gl::CourseRenderer> m_renderer;
    HoleScene m_scene;
    ScenePanelPictures m_panels;
    Animator m_animator;
};

TEST_F(HudLayersTest, ThePanelsLaidOverTheHoleShowWhatTheOnePictureShows)
{
    ASSERT_NO_FATAL_FAILURE(UseHole());
    // The course view under everything, and over it: a name panel (a half-seen card with a text),
    // a bar along the bottom with a half-seen highlight, a dial whose marker overlaps a panel of
    // another run, a text straight over the hole, and a card scaled and faded.
    CourseViewAnimate view;
    view.AddTo(&m_animator);
    Patch bar(RECT{0, 568, 800, 600}, MakeColour(0, 36, 78), 0.85f, 20);
    Patch highlight(RECT{110, 572, 210, 596}, MakeColour(210, 105, 0), 0.5f, 21);
    PicturePatch name(Card(280, 90), 8, 8, 1.0f, 1.0f, 22);
    AnimatedText title(new TextInfo("Player One", RECT{90, 20, 280, 44}, 16, 37, MakeColour(0, 36, 78)));
    title.SetSortOrder(23);
    Patch dial(RECT{650, 420, 790, 560}, MakeColour(0, 36, 78), 0.7f, 24);
    Patch marker(RECT{640, 480, 700, 500}, MakeColour(160, 0, 0), 0.6f, 25);
    AnimatedText overHole(new TextInfo("397 yds", RECT{300, 300, 500, 330}, 18, 37, MakeColour(255, 255, 255)));
    overHole.SetSortOrder(26);
    PicturePatch faded(Card(100, 40), 420, 60, 1.5f, 0.4f, 27);
    for (Animate* object : std::vector<Animate*>{&bar, &highlight, &name, &title, &dial, &marker, &overHole, &faded})
        object->AddTo(&m_animator);

    const std::vector<uint8_t> one = OnePicture();
    const std::vector<uint8_t> layered = Layers();
    // More than one panel, none of them the whole screen (the course view leaves no ground).
    ASSERT_GT(m_panels.Layers().size(), 2u);
    for (const Gl::Layer& layer : m_panels.Layers())
        EXPECT_LT(layer.width * layer.height, kScreenWidth * kScreenHeight / 2);
    int x = 0, y = 0;
    EXPECT_LE(LargestDifference(one, layered, &x, &y), 2) << "at " << x << ", " << y;
    if (FontManager::Instance().FontsAvailable())
    {
        // The text over the hole shows white in both.
        int white = 0;
        for (int py = 300; py < 330; ++py)
            for (int px = 300; px < 500; ++px)
            {
                const uint8_t* p = &layered[(static_cast<size_t>(py) * kScreenWidth + px) * 4];
                white += p[0] > 240 && p[1] > 240 && p[2] > 240 ? 1 : 0;
            }
        EXPECT_GT(white, 20);
    }

    // A course view over a part of the screen leaves a ground around it: the same again.
    view.SetRect(RECT{0, 0, 800, 560});
    const std::vector<uint8_t> partOne = OnePicture();
    const std::vector<uint8_t> partLayered = Layers();
    EXPECT_LE(LargestDifference(partOne, partLayered, &x, &y), 2) << "at " << x << ", " << y;
}

TEST_F(HudLayersTest, AFrameInWhichNothingChangedTakesNoPixelsAndAChangedPanelOnlyItsOwn)
{
    CourseViewAnimate view;
    view.AddTo(&m_animator);
    Patch bar(RECT{0, 568, 800, 600}, MakeColour(0, 36, 78), 0.85f, 20);
    PicturePatch name(Card(280, 90), 8, 8, 1.0f, 1.0f, 21);
    Patch meter(RECT{650, 420, 790, 560}, MakeColour(0, 36, 78), 0.7f, 22);
    bar.AddTo(&m_animator);
    name.AddTo(&m_animator);
    meter.AddTo(&m_animator);

    Layers();
    ASSERT_EQ(m_panels.Layers().size(), 3u);
    EXPECT_EQ(m_panels.PanelsDrawn(), 3);
    const unsigned long long first = m_presenter->Uploads();
    EXPECT_EQ(first, 3u);

    // Nothing changed: nothing drawn, nothing taken.
    const std::vector<uint8_t> before = Layers();
    EXPECT_EQ(m_panels.PanelsDrawn(), 0);
    EXPECT_EQ(m_presenter->Uploads(), first);

    // The meter changes: its panel alone is drawn and taken, and only its part of the frame moves.
    meter.SetColour(MakeColour(160, 0, 0));
    const std::vector<uint8_t> after = Layers();
    EXPECT_EQ(m_panels.PanelsDrawn(), 1);
    EXPECT_EQ(m_presenter->Uploads(), first + 1);
    EXPECT_EQ(m_presenter->KeptLayers(), 3u);
    int changedOutside = 0, changedInside = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
        {
            const size_t i = (static_cast<size_t>(y) * kScreenWidth + x) * 4;
            const bool changed = before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2];
            const bool inside = x >= 650 && x < 790 && y >= 420 && y < 560;
            (inside ? changedInside : changedOutside) += changed ? 1 : 0;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(changedInside, 140 * 140);

    // A panel that goes lets its texture go.
    meter.RemoveFrom(&m_animator);
    Layers();
    EXPECT_EQ(m_presenter->KeptLayers(), 2u);
    EXPECT_EQ(m_presenter->Uploads(), first + 1);
}

// Over the hole the one picture's texture is let go (a screen's worth of pixels), and a screen
// without the hole afterwards is drawn whole again.
TEST_F(HudLayersTest, TheOnePictureSTextureGoesWhileThePanelsAreDrawn)
{
    CourseViewAnimate view;
    view.AddTo(&m_animator);
    Patch bar(RECT{0, 568, 800, 600}, MakeColour(0, 36, 78), 0.85f, 20);
    bar.AddTo(&m_animator);

    const std::vector<uint8_t> whole = OnePicture();
    EXPECT_TRUE(m_presenter->KeepsWholePicture());
    const std::vector<uint8_t> layered = Layers();
    EXPECT_FALSE(m_presenter->KeepsWholePicture());
    EXPECT_EQ(OnePicture(), whole);
    EXPECT_TRUE(m_presenter->KeepsWholePicture());
    EXPECT_EQ(Layers(), layered);
    EXPECT_FALSE(m_presenter->KeepsWholePicture());
}

TEST_F(HudLayersTest, AChangeAPanelSKeyCannotSeeShowsWhenEveryPanelIsDrawnAfresh)
{
    CourseViewAnimate view;
    view.AddTo(&m_animator);
    auto card = Card(280, 90);
    PicturePatch name(card, 8, 8, 1.0f, 1.0f, 21);
    Patch bar(RECT{0, 568, 800, 600}, MakeColour(0, 36, 78), 0.85f, 20);
    name.AddTo(&m_animator);
    bar.AddTo(&m_animator);
    Layers();
    const unsigned long long uploads = m_presenter->Uploads();

    // A pixel of the picture changes in place, where the key does not look: the picture stays as
    // it was until every panel is drawn afresh; then the card's panel alone is taken again.
    uint8_t* p = card->Pixel(1, 40);
    p[0] = 255;
    p[1] = 0;
    p[2] = 255;
    p[3] = 255;
    std::vector<uint8_t> frame = Layers();
    EXPECT_EQ(m_presenter->Uploads(), uploads);
    const uint8_t* shown = &frame[(static_cast<size_t>(48) * kScreenWidth + 9) * 4];
    EXPECT_FALSE(shown[0] == 255 && shown[1] == 0 && shown[2] == 255);
    frame = Layers(true);
    EXPECT_EQ(m_panels.PanelsDrawn(), 2);
    EXPECT_EQ(m_presenter->Uploads(), uploads + 1);
    shown = &frame[(static_cast<size_t>(48) * kScreenWidth + 9) * 4];
    EXPECT_EQ(shown[0], 255);
    EXPECT_EQ(shown[1], 0);
    EXPECT_EQ(shown[2], 255);
    // And it stays taken: the next frame takes nothing.
    Layers();
    EXPECT_EQ(m_presenter->Uploads(), uploads + 1);
}

TEST(HudLayersSplit, AScreenWithoutAPlaceForTheHoleIsOnePicture)
{
    Animator animator;
    Patch panel(RECT{10, 10, 200, 100}, MakeColour(246, 240, 222), 1.0f, 10);
    panel.AddTo(&animator);
    std::vector<ScenePanel> panels;
    EXPECT_FALSE(SplitScene(DrawnObjects(), kScreenWidth, kScreenHeight, panels));
    EXPECT_TRUE(panels.empty());
    ScenePanelPictures pictures;
    EXPECT_FALSE(pictures.Compose(kScreenWidth, kScreenHeight));
    EXPECT_TRUE(pictures.Layers().empty());

    // With a course view the panel is laid over it on its own, the ground left out.
    CourseViewAnimate view;
    view.SetSortOrder(0);
    view.AddTo(&animator);
    ASSERT_TRUE(SplitScene(DrawnObjects(), kScreenWidth, kScreenHeight, panels));
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_FALSE(panels[0].ground);
    EXPECT_EQ(panels[0].area.left, 10);
    EXPECT_EQ(panels[0].area.top, 10);
    EXPECT_EQ(panels[0].area.right, 200);
    EXPECT_EQ(panels[0].area.bottom, 100);
    AnimatorScene::Instance().Clear();
}
} // namespace HudLayers
