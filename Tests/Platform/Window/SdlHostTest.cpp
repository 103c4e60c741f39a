// The window backend on a virtual X server: the window shows the program's picture and a
// screenshot reads the window's own contents back; desktop input arrives as the program's window
// messages; the pointer, the clipboard, the title and the full-screen state follow the program.

#include "VirtualDisplay.h"

#include "Platform/Gl/CourseRenderer.h"
#include "Platform/Win/Clipboard.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/DesktopWindow.h"
#include "Platform/Win/SdlHost.h"
#include "Platform/Win/Window.h"

#include "Support/ProgramRun.h"
#include "Support/ScratchFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
class RecordingProc : public IWindowProc
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override { return 0; }
};

std::vector<uint8_t> Pattern(int width, int height, uint8_t seed)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x * 3 + seed);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = static_cast<uint8_t>((x ^ y) + seed);
            p[3] = 255;
        }
    return rgba;
}

// A PNG file's pixels as RGBA bytes.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba)
{
    ProgramRun::Picture picture;
    if (!ProgramRun::ReadPng(path, picture))
        return false;
    width = picture.width;
    height = picture.height;
    rgba.resize(picture.pixels.size() * 4);
    std::memcpy(rgba.data(), picture.pixels.data(), rgba.size());
    return true;
}

struct Message
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class SdlHostTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        REQUIRE_VIRTUAL_DISPLAY();
        WinTest::Reset();
        ClipboardTest::Reset();
        m_hwnd = CreateHostWindow(&m_proc, "Parvella Zide", RECT{0, 0, kWidth, kHeight}, WS_VISIBLE);
        ASSERT_NE(m_hwnd, nullptr);
        m_picture = Pattern(kWidth, kHeight, 0);
        m_host.SetPictureSource(
            [this](HostPicture& picture)
            {
                picture.rgba = m_picture.data();
                picture.width = m_pictureWidth;
                picture.height = m_pictureHeight;
                picture.fullScreen = m_fullScreen;
                return true;
            });
        m_host.SetPaced(false);
        SetHostBackend(&m_host);
        std::string error;
        ASSERT_TRUE(m_host.Open("Parvella Zide", kWidth, kHeight, error, Software())) << error;
        SdlHost::Drawing expected = Software() ? SdlHost::Drawing::Software : SdlHost::Drawing::OpenGl;
        ASSERT_EQ(m_host.GetDrawing(), expected) << m_host.DrawingDescription();
        m_host.PresentFrame();
    }
    void TearDown() override
    {
        SetHostBackend(nullptr);
        m_host.Close();
        WinTest::Reset();
        ClipboardTest::Reset();
    }
    bool Software() const { return GetParam(); }

    std::vector<Message> TakeMessages()
    {
        std::vector<Message> messages;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_TIMER)
                messages.push_back(Message{msg.message, msg.wParam, msg.lParam});
        return messages;
    }

    bool Screenshot(const std::string& name, int& width, int& height, std::vector<uint8_t>& rgba)
    {
        const std::string path = ScratchFile(name);
        m_host.QueueScreenshot(path);
        int before = m_host.ScreenshotsWritten();
        m_host.PresentFrame();
        if (m_host.ScreenshotsWritten() != before + 1)
            return false;
        bool read = ReadPng(path, width, height, rgba);
        std::remove(path.c_str());
        return read;
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    RecordingProc m_proc;
    HWND m_hwnd = nullptr;
    SdlHost m_host;
    std::vector<uint8_t> m_picture;
    int m_pictureWidth = kWidth;
    int m_pictureHeight = kHeight;
    bool m_fullScreen = false;
};

TEST_P(SdlHostTest, TheWindowShowsThePictureAndItsScreenshotIsTheWindowSOwnContents)
{
    int width = 0, height = 0;
    SDL_GetWindowSize(m_host.GetWindow(), &width, &height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    std::vector<uint8_t> shot;
    ASSERT_TRUE(Screenshot("window-shot.png", width, height, shot)) << m_host.ScreenshotError();
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_EQ(shot, m_picture) << m_host.DrawingDescription();

    // A new picture is what the next frame shows.
    m_picture = Pattern(kWidth, kHeight, 77);
    ASSERT_TRUE(Screenshot("window-shot-2.png", width, height, shot));
    EXPECT_EQ(shot, m_picture);
}

TEST_P(SdlHostTest, AnUnchangedPictureIsNotDrawnAgain)
{
    unsigned long long drawn = m_host.FramesDrawn();
    m_host.PresentFrame();
    m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), drawn);
    m_picture[0] ^= 0xFF;
    m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), drawn + 1);
    // The window uncovered on the desktop is drawn again from the picture kept.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    m_host.HandleEvent(exposed);
    m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), drawn + 2);
}

// Over the hole the picture comes as layers: drawn through OpenGL, each laid over its place
// (its colours premultiplied), the frame drawn again only when a key moves and a layer taken by
// the driver only when its key is new. Drawn in software, the window is not offered layers.
TEST_P(SdlHostTest, LayersAreDrawnOnlyWhenTheirKeysMoveAndEachIsTakenOnce)
{
    const int w = 40, h = 30;
    std::vector<uint8_t> red(static_cast<size_t>(w) * h * 4), blue(red.size());
    for (size_t i = 0; i < red.size(); i += 4)
    {
        red[i] = 255;
        red[i + 3] = 255;
        blue[i + 2] = 128; // blue, half seen
        blue[i + 3] = 128;
    }
    std::vector<Gl::Layer> layers = {{red.data(), 10, 20, w, h, 1}, {blue.data(), 30, 30, w, h, 2}};
    bool welcomed = false;
    m_host.SetPictureSource(
        [&](HostPicture& picture)
        {
            welcomed = picture.layersWelcome;
            picture.width = kWidth;
            picture.height = kHeight;
            if (!picture.layersWelcome)
                picture.rgba = m_picture.data();
            else
                picture.layers = &layers;
            return true;
        });
    m_host.PresentFrame();
    if (Software())
    {
        EXPECT_FALSE(welcomed);
        return;
    }
    ASSERT_TRUE(welcomed);
    const unsigned long long uploads = m_host.PictureUploads();
    const unsigned long long drawn = m_host.FramesDrawn();
    int width = 0, height = 0;
    std::vector<uint8_t> shot;
    ASSERT_TRUE(Screenshot("layers.png", width, height, shot)) << m_host.ScreenshotError();
    auto at = [&](int x, int y) { return &shot[(static_cast<size_t>(y) * width + x) * 4]; };
    EXPECT_EQ(at(15, 25)[0], 255); // red alone
    EXPECT_EQ(at(15, 25)[2], 0);
    EXPECT_NEAR(at(45, 45)[0], 127, 2); // half blue over red
    EXPECT_NEAR(at(45, 45)[2], 128, 2);
    EXPECT_EQ(at(60, 55)[0], 0); // half blue over the black ground
    EXPECT_NEAR(at(60, 55)[2], 128, 2);
    EXPECT_EQ(at(5, 5)[0] + at(5, 5)[1] + at(5, 5)[2], 0);
    // The screenshot drew the frame again but took nothing new; a frame of the same keys is not drawn.
    EXPECT_EQ(m_host.PictureUploads(), uploads);
    const unsigned long long afterShot = m_host.FramesDrawn();
    EXPECT_EQ(afterShot, drawn + 1);
    m_host.PresentFrame();
    m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), afterShot);
    EXPECT_EQ(m_host.PictureUploads(), uploads);
    // One layer changes: the frame is drawn and that layer alone taken.
    layers[1].key = 3;
    m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), afterShot + 1);
    EXPECT_EQ(m_host.PictureUploads(), uploads + 1);
}

TEST_P(SdlHostTest, AStillScreenIsAskedForItsPictureOnlyNowAndThenUntilThePlayerActs)
{
    int asked = 0;
    m_host.SetPictureSource(
        [this, &asked](HostPicture& picture)
        {
            ++asked;
            picture.rgba = m_picture.data();
            picture.width = kWidth;
            picture.height = kHeight;
            return true;
        });
    // Half a second of the same picture, then the screen rests: one frame in four asks.
    for (int i = 0; i < 40; ++i)
        m_host.PresentFrame();
    asked = 0;
    for (int i = 0; i < 40; ++i)
        m_host.PresentFrame();
    EXPECT_EQ(asked, 10);
    // A change still shows within a few frames, and the screen is awake again.
    unsigned long long drawn = m_host.FramesDrawn();
    m_picture[0] ^= 0xFF;
    for (int i = 0; i < 4; ++i)
        m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), drawn + 1);
    asked = 0;
    for (int i = 0; i < 8; ++i)
        m_host.PresentFrame();
    EXPECT_EQ(asked, 8);
    // The player's input wakes a resting screen at once.
    for (int i = 0; i < 40; ++i)
        m_host.PresentFrame();
    SDL_Event moved{};
    moved.type = SDL_MOUSEMOTION;
    moved.motion.x = 10;
    moved.motion.y = 10;
    asked = 0;
    m_host.HandleEvent(moved);
    m_host.PresentFrame();
    EXPECT_EQ(asked, 1);
}

TEST_P(SdlHostTest, ASourceThatKnowsItsChangesComposesOnlyThemAndNowAndThenAnyway)
{
    // A source like the program's: it knows when its scene changed, and composes only then or
    // when the window asks for the whole picture anyway.
    int composed = 0;
    bool changed = true;
    m_host.SetPictureSource(
        [this, &composed, &changed](HostPicture& picture)
        {
            if (!changed && !picture.composeAnyway)
            {
                picture.unchanged = true;
                return true;
            }
            changed = false;
            ++composed;
            picture.rgba = m_picture.data();
            picture.width = kWidth;
            picture.height = kHeight;
            return true;
        });
    m_host.PresentFrame();
    composed = 0;
    unsigned long long drawn = m_host.FramesDrawn();
    for (int i = 0; i < 2 * SdlHost::kComposeAnywayEvery; ++i)
        m_host.PresentFrame();
    EXPECT_EQ(composed, 2) << "only the window's own checks compose a still scene";
    EXPECT_EQ(m_host.FramesDrawn(), drawn) << "and an unchanged picture is not drawn again";
    // A change is composed and shown in the very next frame, even on a resting screen.
    m_picture[0] ^= 0xFF;
    changed = true;
    composed = 0;
    m_host.PresentFrame();
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(m_host.FramesDrawn(), drawn + 1);
    // A change the source missed is still shown by the next check.
    m_picture[4] ^= 0xFF;
    for (int i = 0; i < SdlHost::kComposeAnywayEvery; ++i)
        m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), drawn + 2);
}

namespace
{
// A hole that nothing moves on unless the test moves it.
class StillScene : public Gl::ICourseScene
{
public:
    std::shared_ptr<const Gl::CourseHole> Hole() override { return nullptr; }
    void Frame(Gl::CourseFrame& frame) override
    {
        frame.view[0][0] = frame.view[1][1] = frame.view[2][2] = frame.view[3][3] = 1.0f;
        frame.projection[0][0] = frame.projection[1][1] = frame.projection[2][2] = frame.projection[3][3] = 1.0f;
        frame.viewer = {0, 100, -50};
        frame.balls.push_back(ball);
    }
    Gl::Vec3f ball{0, 0, 0};
};
StillScene* s_stillScene = nullptr;
} // namespace

TEST_P(SdlHostTest, AHoleOnWhichNothingMovesIsNotDrawnAgainUntilSomethingDoes)
{
    if (Software())
        GTEST_SKIP() << "the hole is drawn only through OpenGL";
    StillScene scene;
    s_stillScene = &scene;
    Gl::SetActiveSceneQuery([]() -> Gl::ICourseScene* { return s_stillScene; });
    for (int i = 0; i < 3; ++i)
        m_host.PresentFrame();
    const unsigned long long drawn = m_host.FramesDrawn();
    for (int i = 0; i < 10; ++i)
        m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), drawn) << "a still hole under a still picture is drawn again";
    // The ball moves: the hole is drawn again in that frame, and once only.
    scene.ball.y = 30.0f;
    m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), drawn + 1);
    m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), drawn + 1);
    Gl::SetActiveSceneQuery(nullptr);
    s_stillScene = nullptr;
}

TEST_P(SdlHostTest, TheWindowSFramebufferHoldsNoDepthOrStencilOfItsOwn)
{
    // The 3D view has its own depth and is copied in: a depth or stencil beside the window's
    // picture would only be memory the driver holds for nothing.
    if (Software())
        GTEST_SKIP() << "only an OpenGL window has a framebuffer";
    m_host.PresentFrame(); // the window's context is current after a frame
    using BindFramebuffer = void (*)(unsigned target, unsigned framebuffer);
    using AttachmentParameter = void (*)(unsigned target, unsigned attachment, unsigned name, int* value);
    auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto query = reinterpret_cast<AttachmentParameter>(SDL_GL_GetProcAddress("glGetFramebufferAttachmentParameteriv"));
    ASSERT_TRUE(bind && query);
    bind(GL_FRAMEBUFFER, 0);
    for (unsigned attachment : {GL_BACK_LEFT, GL_DEPTH, GL_STENCIL})
    {
        int type = -1;
        query(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        EXPECT_EQ(type, attachment == GL_BACK_LEFT ? GL_FRAMEBUFFER_DEFAULT : GL_NONE) << "attachment " << attachment;
    }
}

namespace
{
// A flat field of fairway with a tree on it, seen from behind the tee.
class FieldHole : public Gl::CourseHole
{
public:
    FieldHole()
    {
        minX = -1800.0f;
        maxX = 1800.0f;
        minZ = -1800.0f;
        maxZ = 14400.0f;
        Gl::CourseTree tree;
        tree.foot = {300.0f, 0.0f, 3600.0f};
        tree.trunkRadius = 12.0f;
        tree.trunkTop = 300.0f;
        tree.canopyRadius = 200.0f;
        tree.canopyHalf = 150.0f;
        tree.canopyMiddle = 300.0f;
        trees.push_back(tree);
    }
    float HeightAt(float, float) const override { return 0.0f; }
    Gl::Ground GroundAt(float, float) const override { return Gl::Ground::Fairway; }
};

class FieldScene : public StillScene
{
public:
    std::shared_ptr<const Gl::CourseHole> Hole() override { return hole; }
    std::shared_ptr<const Gl::CourseHole> hole = std::make_shared<FieldHole>();
};
} // namespace

namespace
{
// A field of one lie seen from above and behind its tee, where the whole window shows its ground.
class SandOrGrass : public FieldHole
{
public:
    explicit SandOrGrass(Gl::Ground ground) : m_ground(ground) {}
    Gl::Ground GroundAt(float, float) const override { return m_ground; }

private:
    Gl::Ground m_ground;
};

class ViewedFieldScene : public FieldScene
{
public:
    void Frame(Gl::CourseFrame& frame) override
    {
        // From seven hundred inches up, looking down the field at a slant (the engine's matrices:
        // row vectors, a left-handed view, a projection to depths 0 .. 1).
        const Gl::Vec3f eye{0.0f, 700.0f, 0.0f};
        const float len = std::sqrt(600.0f * 600.0f + 1200.0f * 1200.0f);
        const Gl::Vec3f z{0.0f, -600.0f / len, 1200.0f / len}, x{1.0f, 0.0f, 0.0f};
        const Gl::Vec3f y{z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x};
        auto dot = [](const Gl::Vec3f& a, const Gl::Vec3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
        const float view[4][4] = {{x.x, y.x, z.x, 0.0f},
                                  {x.y, y.y, z.y, 0.0f},
                                  {x.z, y.z, z.z, 0.0f},
                                  {-dot(x, eye), -dot(y, eye), -dot(z, eye), 1.0f}};
        const float nearPlane = 6.0f, farPlane = 60000.0f, ys = 1.0f / std::tan(0.785398f / 2.0f);
        const float q = farPlane / (farPlane - nearPlane);
        const float projection[4][4] = {{ys * 240.0f / 320.0f, 0.0f, 0.0f, 0.0f},
                                        {0.0f, ys, 0.0f, 0.0f},
                                        {0.0f, 0.0f, q, 1.0f},
                                        {0.0f, 0.0f, -nearPlane * q, 0.0f}};
        std::copy(&view[0][0], &view[0][0] + 16, &frame.view[0][0]);
        std::copy(&projection[0][0], &projection[0][0] + 16, &frame.projection[0][0]);
        frame.viewer = eye;
    }
};
} // namespace

// The hole's drawing is made while the loading screen is up, a part at a time with the window
// showing the program's picture between the parts (the loading screen keeps moving) and the
// caller told the share done: the first frame that shows the hole builds nothing. A later hole
// is made ready over the frames that follow its coming, a budget of work a frame, each frame
// showing the view drawn last until the new one is ready, and the frame after draws it.
TEST_P(SdlHostTest, AHoleIsMadeReadyAPartAtATimeWhileTheWindowKeepsShowingFrames)
{
    if (Software())
        GTEST_SKIP() << "the hole is drawn only through OpenGL";
    // Fifty parts of the work a frame (the program's budget is in real time).
    m_host.SetPreparationBudget([n = 49]() mutable { return n-- > 0; });
    // A picture that changes every time it is asked for, as the loading screen's bar does.
    int asked = 0;
    m_host.SetPictureSource(
        [&](HostPicture& picture)
        {
            ++asked;
            m_picture.assign(m_picture.size(), 0); // clear: the hole shows through
            m_picture[static_cast<size_t>(asked % kWidth) * 4 + 3] = 255;
            picture.rgba = m_picture.data();
            picture.width = kWidth;
            picture.height = kHeight;
            return true;
        });
    ViewedFieldScene scene;
    scene.hole = std::make_shared<SandOrGrass>(Gl::Ground::Fairway);
    std::vector<float> shares;
    const unsigned long long before = m_host.FramesDrawn();
    m_host.PrepareCourseDrawing(&scene, [&](float done) { shares.push_back(done); });
    EXPECT_EQ(m_host.CourseHoleBuilds(), 1) << "the hole was not built before its first frame";
    ASSERT_GE(shares.size(), 10u) << "the work was not done in parts";
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_LT(shares.front(), 0.2f);
    EXPECT_EQ(shares.back(), 1.0f);
    // A frame shown after each part but the last (and none after the drawing's first uses).
    EXPECT_GE(m_host.FramesDrawn() - before, shares.size() - 3) << "the waiting screen stood still";

    // From here on a still, clear picture over the hole.
    m_picture.assign(m_picture.size(), 0);
    m_host.SetPictureSource(
        [this](HostPicture& picture)
        {
            picture.rgba = m_picture.data();
            picture.width = kWidth;
            picture.height = kHeight;
            return true;
        });
    s_stillScene = &scene;
    Gl::SetActiveSceneQuery([]() -> Gl::ICourseScene* { return s_stillScene; });
    m_host.PresentFrame();
    EXPECT_EQ(m_host.CourseHoleBuilds(), 1) << "the first frame built the hole again";
    int width = 0, height = 0;
    std::vector<uint8_t> grass, kept, sand;
    ASSERT_TRUE(Screenshot("grass.png", width, height, grass));

    // The next hole: the frames go on, each showing the grass while the sand is made ready.
    scene.hole = std::make_shared<SandOrGrass>(Gl::Ground::Bunker);
    unsigned long long drawn = m_host.FramesDrawn();
    m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), drawn + 1);
    EXPECT_EQ(m_host.CourseHoleBuilds(), 1);
    ASSERT_TRUE(Screenshot("kept.png", width, height, kept));
    EXPECT_TRUE(kept == grass) << "the view drawn last was not kept while the next hole was made ready";
    int frames = 2;
    while (m_host.CourseHoleBuilds() < 2)
    {
        drawn = m_host.FramesDrawn();
        m_host.PresentFrame();
        ASSERT_EQ(m_host.FramesDrawn(), drawn + 1) << "a frame of the preparation drew nothing";
        ASSERT_LT(++frames, 10000);
    }
    EXPECT_GE(frames, 10) << "the next hole was made ready in too few frames for its budget";
    // The frame that finished the work showed the view drawn last; the next draws the new hole,
    // and a still hole is then left alone.
    drawn = m_host.FramesDrawn();
    m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), drawn + 1) << "the new hole was not drawn once ready";
    m_host.PresentFrame();
    EXPECT_EQ(m_host.FramesDrawn(), drawn + 1) << "the still new hole was drawn again";
    ASSERT_TRUE(Screenshot("sand.png", width, height, sand));
    EXPECT_FALSE(sand == grass) << "the new hole is not shown once ready";
    m_host.SetPreparationBudget(nullptr);
    Gl::SetActiveSceneQuery(nullptr);
    s_stillScene = nullptr;
}

TEST_P(SdlHostTest, DesktopInputArrivesAsTheProgramSWindowMessages)
{
    TakeMessages();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    m_host.HandleEvent(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 2;
    e.button.x = 101;
    e.button.y = 52;
    m_host.HandleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    m_host.HandleEvent(e);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    m_host.HandleEvent(e);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_v;
    e.key.keysym.scancode = SDL_SCANCODE_V;
    e.key.keysym.mod = KMOD_LCTRL;
    m_host.HandleEvent(e);
    e.type = SDL_KEYUP;
    m_host.HandleEvent(e);
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "\xC3\xA9");
    SDL_SetModState(KMOD_NONE);
    m_host.HandleEvent(e);
    // The same text typed while Ctrl is down was made by the key press already.
    SDL_SetModState(KMOD_LCTRL);
    m_host.HandleEvent(e);
    SDL_SetModState(KMOD_NONE);
    // The close button, through SDL's own queue and the pump.
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(m_host.GetWindow());
    ASSERT_EQ(SDL_PushEvent(&e), 1);

    std::vector<Message> got = TakeMessages();
    std::vector<UINT> order;
    for (const Message& m : got)
        if (m.message != WM_ACTIVATEAPP && m.message != WM_MOUSEMOVE)
            order.push_back(m.message);
    const std::vector<UINT> expected = {WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_MOUSEWHEEL, WM_KEYDOWN,
                                        WM_CHAR,          WM_KEYUP,     WM_CHAR,       WM_CLOSE};
    EXPECT_EQ(order, expected);
    bool sawMove = false;
    for (const Message& m : got)
    {
        if (m.message == WM_MOUSEMOVE && GET_X_LPARAM(m.lParam) == 100 && GET_Y_LPARAM(m.lParam) == 50)
            sawMove = true;
        if (m.message == WM_LBUTTONDBLCLK)
        {
            EXPECT_EQ(GET_X_LPARAM(m.lParam), 101);
            EXPECT_EQ(GET_Y_LPARAM(m.lParam), 52);
        }
        if (m.message == WM_MOUSEWHEEL)
        {
            EXPECT_EQ(static_cast<short>(HIWORD(m.wParam)), -120);
        }
        if (m.message == WM_KEYDOWN)
        {
            EXPECT_EQ(m.wParam, static_cast<WPARAM>('V'));
        }
    }
    EXPECT_TRUE(sawMove);
    std::vector<int> characters;
    for (const Message& m : got)
        if (m.message == WM_CHAR)
            characters.push_back(static_cast<int>(m.wParam));
    EXPECT_EQ(characters, (std::vector<int>{22, 0xE9}));
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 101);
    EXPECT_EQ(cursor.y, 52);
}

// A click the program reads late (after a long frame) counts when it was made: the display
// server's own time of the press, which comes just before SDL's event, stamps its message and the
// press the swing meter reads.
TEST_P(SdlHostTest, APressReadLateCarriesTheTimeTheServerSaysItWasMade)
{
    TakeMessages();
    auto realNow = []()
    {
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    };
    // The server's clock starts elsewhere than ours: a first event read at once shows where.
    const uint32_t serverStart = 123456;
    const uint32_t realStart = realNow();
    auto serverEvent = [&](int type, uint32_t madeReal)
    {
        SDL_SysWMmsg message{};
        SDL_VERSION(&message.version);
        message.subsystem = SDL_SYSWM_X11;
        message.msg.x11.event.type = type;
        message.msg.x11.event.xbutton.time = serverStart + (madeReal - realStart);
        SDL_Event e{};
        e.type = SDL_SYSWMEVENT;
        e.syswm.msg = &message;
        m_host.HandleEvent(e);
    };
    auto press = [&](Uint32 type)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.clicks = 1;
        e.button.x = 10;
        e.button.y = 10;
        m_host.HandleEvent(e);
    };
    serverEvent(ButtonPress, realStart);
    press(SDL_MOUSEBUTTONDOWN);
    serverEvent(ButtonRelease, realNow());
    press(SDL_MOUSEBUTTONUP);
    // Made 150 ms before it is read.
    const DWORD before = GetTickCount();
    serverEvent(ButtonPress, realNow() - 150);
    press(SDL_MOUSEBUTTONDOWN);
    const DWORD after = GetTickCount();
    DWORD pressed = 0;
    ASSERT_TRUE(GetButtonPressTime(VK_LBUTTON, GetButtonPressCount(VK_LBUTTON), &pressed));
    EXPECT_GE(pressed, before - 150 - 2);
    EXPECT_LE(pressed, after - 150 + 2);
    // The late press is the second left press in the queue.
    MSG msg{};
    std::vector<DWORD> pressTimes;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_LBUTTONDOWN)
            pressTimes.push_back(GetMessageTime());
    ASSERT_EQ(pressTimes.size(), 2u);
    EXPECT_EQ(pressTimes[1], pressed);
    // An event without the server's word is read as made now.
    const DWORD plain = GetTickCount();
    press(SDL_MOUSEBUTTONUP);
    press(SDL_MOUSEBUTTONDOWN);
    ASSERT_TRUE(GetButtonPressTime(VK_LBUTTON, GetButtonPressCount(VK_LBUTTON), &pressed));
    EXPECT_GE(pressed, plain);
}

TEST(DesktopEventClock, TheSoonestReadEventSetsTheOffsetAndALaterOneCountsItsWait)
{
    DesktopWindow::EventClock clock;
    // Server time 5000 read at real 9000 (process 70000): taken as read at once.
    EXPECT_EQ(clock.ProcessTime(5000, 9000, 70000), 70000u);
    // Made 100 ms after the first, read 250 ms after it: it waited 150 ms.
    EXPECT_EQ(clock.ProcessTime(5100, 9250, 70250), 70100u);
    // One read sooner than any before moves the offset: it counts as read at once.
    EXPECT_EQ(clock.ProcessTime(5300, 9290, 70290), 70290u);
    // A wait is at most a second: an event the server made long ago counts a second back.
    EXPECT_EQ(clock.ProcessTime(5400, 19000, 80000), 80000u - DesktopWindow::EventClock::kMostAge);
    // The clocks wrap at 32 bits.
    DesktopWindow::EventClock wrapping;
    EXPECT_EQ(wrapping.ProcessTime(0xFFFFFFF0u, 20, 1000), 1000u);
    EXPECT_EQ(wrapping.ProcessTime(0x10u, 80, 1060), 1060u - 28u);
}

TEST(DesktopPlace, AGrownWindowMovesBackOntoTheDesktopFrameAndAll)
{
    struct Case
    {
        const char* what;
        int areaX, areaY, areaWidth, areaHeight;
        int width, height;
        int top, left, bottom, right;
        int x, y;
        int placedX, placedY;
    };
    const Case cases[] = {
        {"fits: stays", 0, 0, 1280, 1024, 1024, 768, 0, 0, 0, 0, 100, 100, 100, 100},
        {"1024 x 768 grown from a centred 800 x 600 on a 1024 x 768 desktop", 0, 0, 1024, 768, 1024, 768, 0,
         0, 0, 0, 112, 84, 0, 0},
        {"past the right and bottom edges by its frame", 0, 0, 1280, 1024, 1024, 768, 30, 5, 5, 5, 300, 300,
         251, 251},
        {"a panel above: the usable area starts lower", 0, 32, 1280, 992, 1024, 768, 30, 5, 5, 5, 250, 260,
         250, 251},
        {"larger than the desktop: the caption stays on it", 0, 0, 800, 600, 1024, 768, 30, 5, 5, 5, 50, 50,
         5, 30},
        {"a second screen to the right", 1280, 0, 1024, 768, 1024, 768, 0, 0, 0, 0, 1500, 100, 1280, 0},
        {"off the left and top edges", 0, 0, 1280, 1024, 640, 480, 30, 5, 5, 5, -200, -10, 5, 30},
    };
    for (const Case& c : cases)
    {
        int x = c.x, y = c.y;
        const bool moved = DesktopWindow::KeepOnDesktop(c.areaX, c.areaY, c.areaWidth, c.areaHeight, c.width,
                                                        c.height, c.top, c.left, c.bottom, c.right, x, y);
        EXPECT_EQ(x, c.placedX) << c.what;
        EXPECT_EQ(y, c.placedY) << c.what;
        EXPECT_EQ(moved, c.x != c.placedX || c.y != c.placedY) << c.what;
    }
}

// A larger display mode in a window grows the window; grown where it stands it would reach past
// the desktop's edge, and it moves back onto it.
TEST_P(SdlHostTest, AWindowGrownToALargerModeStaysOnTheDesktop)
{
    SDL_Rect area{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(m_host.GetWindow()), &area), 0)
        << SDL_GetError();
    SDL_SetWindowPosition(m_host.GetWindow(), area.x + area.w - kWidth - 10, area.y + area.h - kHeight - 10);
    m_host.PresentFrame();
    const int width = std::min(1024, area.w), height = std::min(768, area.h);
    m_picture = Pattern(width, height, 3);
    m_pictureWidth = width;
    m_pictureHeight = height;
    m_host.PresentFrame();
    SDL_PumpEvents();
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(m_host.GetWindow(), &x, &y);
    SDL_GetWindowSize(m_host.GetWindow(), &w, &h);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_GE(x, area.x);
    EXPECT_GE(y, area.y);
    EXPECT_LE(x + w, area.x + area.w);
    EXPECT_LE(y + h, area.y + area.h);
}

TEST_P(SdlHostTest, TheTitleAndThePointerFollowTheProgram)
{
    SetWindowText(m_hwnd, "Parvella Zide - Hole 16");
    ShowCursor(FALSE);
    m_host.PresentFrame();
    EXPECT_STREQ(SDL_GetWindowTitle(m_host.GetWindow()), "Parvella Zide - Hole 16");
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    ShowCursor(TRUE);
    m_host.PresentFrame();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    // The program's cursors: the hand, and a picture of its own registered for a number.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    m_host.PresentFrame();
    SDL_Cursor* arrow = SDL_GetCursor();
    SetCursor(LoadCursor(nullptr, IDC_HAND_RESOURCE));
    m_host.PresentFrame();
    SDL_Cursor* hand = SDL_GetCursor();
    EXPECT_NE(hand, arrow);
    CursorPicture picture;
    picture.width = picture.height = 8;
    picture.hotX = picture.hotY = 1;
    picture.rgba.assign(8 * 8 * 4, 200);
    ASSERT_TRUE(RegisterCursorPicture(4321, picture));
    SetCursor(LoadCursor(nullptr, 4321));
    m_host.PresentFrame();
    EXPECT_NE(SDL_GetCursor(), hand);
    EXPECT_NE(SDL_GetCursor(), arrow);
    SetCursor(LoadCursor(nullptr, IDC_HAND_RESOURCE));
    m_host.PresentFrame();
    EXPECT_EQ(SDL_GetCursor(), hand);
}

TEST_P(SdlHostTest, TheClipboardIsTheDesktopS)
{
    ASSERT_TRUE(OpenClipboard(m_hwnd));
    EmptyClipboard();
    const char text[] = "Caf\xE9 18";
    void* block = GlobalAlloc(GMEM_FIXED, sizeof(text));
    std::memcpy(block, text, sizeof(text));
    ASSERT_NE(SetClipboardData(CF_TEXT, block), nullptr);
    CloseClipboard();
    char* desktop = SDL_GetClipboardText();
    ASSERT_NE(desktop, nullptr);
    EXPECT_STREQ(desktop, "Caf\xC3\xA9 18");
    SDL_free(desktop);

    // Another program puts text there: the program reads it, in its own single bytes.
    ASSERT_EQ(SDL_SetClipboardText("Gr\xC3\xBCn \xE2\x9B\xB3"), 0);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(m_hwnd));
    const char* pasted = static_cast<const char*>(GetClipboardData(CF_TEXT));
    ASSERT_NE(pasted, nullptr);
    EXPECT_STREQ(pasted, "Gr\xFCn ?");
    CloseClipboard();
}

// A picture of four flat quarters: red, green, blue and white, left to right, top to bottom.
std::vector<uint8_t> Quarters(int width, int height)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int quarter = (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
            const uint32_t colour = quarter == 0   ? 0xFF0000u
                                    : quarter == 1 ? 0x00FF00u
                                    : quarter == 2 ? 0x0000FFu
                                                   : 0xFFFFFFu;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(colour >> 16);
            p[1] = static_cast<uint8_t>(colour >> 8);
            p[2] = static_cast<uint8_t>(colour);
            p[3] = 255;
        }
    return rgba;
}

// A full-screen mode asks the desktop for the whole screen; whatever size the window then really
// has, the whole picture fits it, between bars where the proportions differ, and the pointer is
// read through the same fit. On the virtual X server no window manager carries the request out:
// the window keeps its 320 x 240 there, though SDL takes it for the screen's 1280 x 1024.
TEST_P(SdlHostTest, AFullScreenPictureFitsTheWindowAsItReallyIs)
{
    // 400 x 240 in 320 x 240: shown at 320 x 192, with 24 rows of bar above and below.
    m_pictureWidth = 400;
    m_picture = Quarters(m_pictureWidth, m_pictureHeight);
    m_fullScreen = true;
    m_host.PresentFrame();
    EXPECT_TRUE(SDL_GetWindowFlags(m_host.GetWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(m_host.GetWindowPixelWidth(), kWidth);
    EXPECT_EQ(m_host.GetWindowPixelHeight(), kHeight);

    std::vector<uint8_t> shot;
    int width = 0, height = 0;
    ASSERT_TRUE(Screenshot("full-screen.png", width, height, shot)) << m_host.ScreenshotError();
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    auto rgb = [&](int x, int y)
    {
        const uint8_t* p = &shot[(static_cast<size_t>(y) * width + x) * 4];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    };
    struct Seen
    {
        int x, y;
        uint32_t rgb;
    };
    // The bars, then each quarter near the picture's corners and middle.
    const Seen seen[] = {{160, 10, 0u},         {160, 230, 0u},        {3, 27, 0xFF0000u},
                         {316, 27, 0x00FF00u},  {3, 212, 0x0000FFu},   {316, 212, 0xFFFFFFu},
                         {150, 110, 0xFF0000u}, {170, 110, 0x00FF00u}, {150, 130, 0x0000FFu},
                         {170, 130, 0xFFFFFFu}};
    for (const Seen& s : seen)
        EXPECT_EQ(rgb(s.x, s.y), s.rgb) << s.x << "," << s.y << " " << m_host.DrawingDescription();

    // The pointer on the picture is at the matching screen point; on a bar, at the edge.
    POINT p = m_host.WindowToScreen(160, 24 + 96);
    EXPECT_EQ(p.x, 200);
    EXPECT_EQ(p.y, 120);
    p = m_host.WindowToScreen(5, 3);
    EXPECT_EQ(p.x, 6);
    EXPECT_EQ(p.y, 0);
    POINT back = m_host.ScreenToWindow(200, 120);
    EXPECT_EQ(m_host.WindowToScreen(back.x, back.y).x, 200);
    EXPECT_EQ(m_host.WindowToScreen(back.x, back.y).y, 120);

    // Back in a window, the window takes the picture's size and shows it pixel for pixel.
    m_fullScreen = false;
    m_host.PresentFrame();
    EXPECT_FALSE(SDL_GetWindowFlags(m_host.GetWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    ASSERT_TRUE(Screenshot("windowed.png", width, height, shot)) << m_host.ScreenshotError();
    EXPECT_EQ(width, m_pictureWidth);
    EXPECT_EQ(height, m_pictureHeight);
    EXPECT_EQ(shot, m_picture);
}

INSTANTIATE_TEST_SUITE_P(Drawing, SdlHostTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Software" : "OpenGl"; });

TEST(SdlHostOpenTest, WithoutADisplayTheWindowIsNotOpenedAndTheReasonIsGiven)
{
    const char* display = std::getenv("DISPLAY");
    std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    SdlHost host;
    std::string error;
    EXPECT_FALSE(host.Open("Parvella Zide", 800, 600, error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_FALSE(host.IsOpen());
    if (display)
        ::setenv("DISPLAY", saved.c_str(), 1);
    // A display that is not there is refused the same way, never a crash.
    ::setenv("DISPLAY", ":4095", 1);
    EXPECT_FALSE(host.Open("Parvella Zide", 800, 600, error));
    EXPECT_FALSE(error.empty());
    if (display)
        ::setenv("DISPLAY", saved.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}
} // namespace

namespace
{
TEST(SdlHostOpenTest, WhenNoOpenGlContextCanBeMadeTheWindowDrawsInSoftwareAndSaysWhy)
{
    REQUIRE_VIRTUAL_DISPLAY();
    WinTest::Reset();
    // A version no driver offers: neither context can be made.
    SdlHost::SetOpenGlVersion(9, 9);
    SdlHost host;
    std::string error;
    bool opened = host.Open("Parvella Zide", 64, 48, error);
    SdlHost::SetOpenGlVersion(3, 3);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(host.GetDrawing(), SdlHost::Drawing::Software);
    EXPECT_NE(host.DrawingDescription().find("software drawing"), std::string::npos)
        << host.DrawingDescription();
    EXPECT_NE(host.DrawingDescription().find("OpenGL"), std::string::npos) << host.DrawingDescription();
    // It still shows the picture.
    std::vector<uint8_t> picture = Pattern(64, 48, 9);
    host.SetPictureSource(
        [&](HostPicture& p)
        {
            p.rgba = picture.data();
            p.width = 64;
            p.height = 48;
            return true;
        });
    host.SetPaced(false);
    const std::string path = ScratchFile("software-fallback.png");
    host.QueueScreenshot(path);
    host.PresentFrame();
    int width = 0, height = 0;
    std::vector<uint8_t> shot;
    ASSERT_TRUE(ReadPng(path, width, height, shot)) << host.ScreenshotError();
    EXPECT_EQ(shot, picture);
    std::remove(path.c_str());
    host.Close();
    WinTest::Reset();
}
} // namespace
