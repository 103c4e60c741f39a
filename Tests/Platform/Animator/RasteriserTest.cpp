#include "AnimatorFixture.h"

#include "Platform/Animator/FontManager.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Support/PixelCount.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Render3D.h"
#include "Platform/DXWrap/Texture.h"

#include <filesystem>
#include <sys/stat.h>
#include <zlib.h>
#include <functional>
#include <memory>
#include <fstream>
#include <iterator>
#include <cstring>

namespace
{
using TestPixels::CountNear;

std::shared_ptr<::Picture> Load(int bitmapId)
{
    auto picture = std::make_shared<::Picture>();
    Bitmaps::Load(GetBmpInstance(), bitmapId, *picture);
    return picture;
}

std::string OutputPath(const char* name)
{
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    return std::string(PARVELLA_TEST_OUTPUT) + "/" + name;
}
} // namespace

TEST_F(AnimatorTest, PictureAndTextAreDrawnWhereTheyStand)
{
    ASSERT_TRUE(FontManager::Instance().FontsAvailable()) << FontManager::Instance().LastError();
    // A 40 x 20 picture with a red frame at (100, 50), and a white text over a black screen.
    Picture(500, 100, 50, 9)->AddTo(&animator);
    AnimatedText text(new TextInfo("Parvella", RECT{300, 200, 500, 240}, 20, 37, 0xFFFFFF));
    text.AddTo(&animator);

    Canvas canvas(800, 600);
    RasteriseScene(canvas);
    EXPECT_EQ(0xFF0000u, canvas.PixelAt(100, 50)); // the frame's corner
    EXPECT_EQ(0xFF0000u, canvas.PixelAt(139, 69));
    EXPECT_NE(0xFF0000u, canvas.PixelAt(120, 60)); // the panel inside
    EXPECT_NE(0u, canvas.PixelAt(120, 60));
    EXPECT_EQ(0u, canvas.PixelAt(140, 50)); // just outside
    EXPECT_EQ(0u, canvas.PixelAt(99, 50));

    // The text: white pixels inside its laid-out bounds, none outside its rectangle.
    SceneObject o;
    ASSERT_TRUE(AnimatorScene::Instance().FindText("Parvella", &o));
    EXPECT_GT(CountNear(canvas, o.textBounds, 0xFFFFFF, 40), 40);
    EXPECT_EQ(0, CountNear(canvas, RECT{300, 200, o.textBounds.left - 1, 240}, 0xFFFFFF, 200));
    EXPECT_EQ(0, CountNear(canvas, RECT{0, 100, 800, 199}, 0xFFFFFF, 200));
    // Centred: as much room on the left as on the right.
    EXPECT_NEAR(o.textBounds.left - 300, 500 - o.textBounds.right, 1);

    std::string path = OutputPath("rasteriser-picture-and-text.png");
    std::string error;
    ASSERT_TRUE(WritePng(path, canvas.Width(), canvas.Height(), canvas.Pixels().data(), &error)) << error;
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPng(path, &w, &h, rgba));
    EXPECT_EQ(800, w);
    EXPECT_EQ(600, h);
    EXPECT_EQ(canvas.Pixels(), rgba);
}

TEST_F(AnimatorTest, DrawingFollowsSortOrderHiddenAndFade)
{
    ShowAnimate* below = Picture(600, 0, 0, 3);  // yellowish frame
    ShowAnimate* above = Picture(601, 10, 0, 9); // cyan frame, overlapping
    above->AddTo(&animator);
    below->AddTo(&animator);
    Canvas canvas(100, 50);
    RasteriseScene(canvas);
    EXPECT_EQ(0x00C0C0u, canvas.PixelAt(10, 0)); // the higher sort order wins
    EXPECT_EQ(0xC0C000u, canvas.PixelAt(0, 0));

    above->Hide();
    RasteriseScene(canvas);
    EXPECT_EQ(0xC0C000u, canvas.PixelAt(10, 0)); // the lower one shows through
    above->Show();

    above->Fade(0.5f);
    RasteriseScene(canvas);
    uint32_t mixed = canvas.PixelAt(69, 0); // over black: half the cyan frame
    EXPECT_NEAR(0x60, TestPixels::Channel(mixed, 8), 2);
    EXPECT_EQ(0, TestPixels::Channel(mixed, 16));
    above->Fade(0.0f);
    RasteriseScene(canvas);
    EXPECT_EQ(0u, canvas.PixelAt(69, 0));
}

TEST_F(AnimatorTest, ListsDrawTheSelectedRowHighlighted)
{
    ASSERT_TRUE(FontManager::Instance().FontsAvailable()) << FontManager::Instance().LastError();
    auto* info = new ListBoxInfo("One\nTwo\nThree", RECT{0, 0, 200, 60}, 14, 0, 0xFFFFFF);
    info->SetLineOffset(20);
    info->SetTextColorOn(0x0000FF, 0x800000); // red on dark blue
    AnimatedList list(info);
    list.SetSelection(1);
    list.AddTo(&animator);
    Canvas canvas(200, 60);
    RasteriseScene(canvas);
    EXPECT_EQ(0x000080u, canvas.PixelAt(199, 21)); // the selected row's backing
    EXPECT_EQ(0u, canvas.PixelAt(199, 1));
    EXPECT_GT(CountNear(canvas, RECT{0, 20, 100, 40}, 0xFF0000, 60), 10); // its text in red
    EXPECT_GT(CountNear(canvas, RECT{0, 0, 100, 20}, 0xFFFFFF, 60), 10);  // others in white
    EXPECT_EQ(0, CountNear(canvas, RECT{0, 0, 200, 20}, 0xFF0000, 60));
}

TEST_F(AnimatorTest, ScreenshotsHaveTheDisplaysSize)
{
    CDisplay display;
    CDisplay* old = GetDisplay();
    SetDisplay(&display);
    display.SetMode(0, 0, 0); // 640 x 480
    Picture(502, 630, 470, 10)->AddTo(&animator);
    std::string path = OutputPath("rasteriser-screenshot.png");
    std::string error;
    ASSERT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPng(path, &w, &h, rgba));
    EXPECT_EQ(640, w);
    EXPECT_EQ(480, h);
    const uint8_t* corner = &rgba[(static_cast<size_t>(470) * 640 + 630) * 4];
    EXPECT_EQ(0, corner[0]);
    EXPECT_EQ(0, corner[1]);
    EXPECT_EQ(255, corner[2]); // the blue frame of picture 502
    SetDisplay(old);

    EXPECT_FALSE(WriteScreenshotPng("/nonexistent-folder/shot.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/shot.png.part"));
    EXPECT_FALSE(WriteScreenshotPng(nullptr));
}

namespace
{
// The ink a placeholder's number is written in.
uint32_t MarkInk(int bitmapId)
{
    ::Picture picture;
    if (!Bitmaps::Load(GetBmpInstance(), bitmapId, picture) || !picture.mark)
        return 0;
    const ::Picture& mark = *picture.mark;
    for (size_t i = 0; i + 3 < mark.rgba.size(); i += 4)
        if (mark.rgba[i + 3] == 255)
            return (static_cast<uint32_t>(mark.rgba[i]) << 16) | (mark.rgba[i + 1] << 8) | mark.rgba[i + 2];
    return 0;
}
} // namespace

TEST_F(AnimatorTest, PlaceholderNumbersShowOnlyWhereNothingCoversThem)
{
    ASSERT_TRUE(FontManager::Instance().FontsAvailable()) << FontManager::Instance().LastError();
    // A 100 x 60 panel at (0, 0): its number "700" stands at (62, 42) to (96, 56).
    Bitmaps::LoadTableText("700 100 60 4080C0\n701 12 12 C04040\n702 100 60 40C080\n");
    const uint32_t ink = MarkInk(700);
    ASSERT_NE(0u, ink);
    ::Picture plain;
    ASSERT_TRUE(Bitmaps::Load(GetBmpInstance(), 700, plain));
    ASSERT_TRUE(plain.mark);
    EXPECT_EQ(62, plain.markX);
    EXPECT_EQ(42, plain.markY);
    const uint8_t* p = plain.Pixel(70, 48);
    const uint32_t panel = (static_cast<uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
    const RECT number{62, 42, 96, 56};

    struct Case
    {
        const char* what;
        std::function<void(Canvas&)> over; // drawn after the panel
        bool numberShows;
    };
    const Case cases[] = {
        {"nothing over it", [](Canvas&) {}, true},
        {"a fill beside the number",
         [](Canvas& c) {
             c.FillRect(RECT{0, 0, 40, 30}, 0xFFFFFF, 1.0f);
         },
         true},
        {"a small picture over its middle, gaps on both sides",
         [](Canvas& c) { c.DrawPicture(*Load(701), 72, 40, 1.0f, nullptr, 1.0f); }, false},
        {"a half-faded fill over one corner",
         [](Canvas& c) {
             c.FillRect(RECT{90, 50, 100, 60}, 0xFF, 0.5f);
         },
         false},
        {"a clipped picture whose visible part touches it",
         [](Canvas& c)
         {
             RECT clip{0, 0, 64, 60};
             c.DrawPicture(*Load(702), 60, 30, 1.0f, &clip, 1.0f);
         },
         false},
        {"a text over it",
         [](Canvas& c)
         {
             TextInfo text("88", RECT{60, 40, 100, 60}, 12, 37, 0xFFFFFF);
             c.DrawText(text, 1.0f);
         },
         false},
        {"an invisible fill over it",
         [](Canvas& c) {
             c.FillRect(RECT{60, 40, 100, 60}, 0xFF, 0.0f);
         },
         true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        for (bool stretched : {false, true})
        {
            Canvas canvas(120, 80);
            if (stretched)
                canvas.DrawPictureStretched(plain, RECT{0, 0, 100, 60}, nullptr, 1.0f);
            else
                canvas.DrawPicture(plain, 0, 0, 1.0f, nullptr, 1.0f);
            test.over(canvas);
            // No part of the number anywhere once anything covers any part of it; where
            // nothing stands, the panel's own pixels.
            EXPECT_EQ(test.numberShows ? 1 : 0, canvas.ShownMarkCount());
            int inked = CountNear(canvas, number, ink, 0);
            if (test.numberShows)
                EXPECT_GT(inked, 40);
            else
                EXPECT_EQ(0, inked);
            EXPECT_EQ(panel, canvas.PixelAt(number.right - 1, number.top));
        }
    }
}

TEST_F(AnimatorTest, AMessageBoxLikeStackShowsNoNumberBesideItsButtons)
{
    // Finds the pictures on the screen by their placeholders' frame colours and numbers.
    Bitmaps::PlaceholderScope placeholders;
    // A box panel with two buttons along its bottom right: the buttons stand over the box's
    // number with gaps between and beside them; the scene shows the box's plain panel there.
    Bitmaps::LoadTableText("11147 380 180 D0D8E8\n11146 75 19 204080\n");
    const uint32_t ink = MarkInk(11147);
    ASSERT_NE(0u, ink);
    Picture(11147, 0, 0, 10)->AddTo(&animator);
    Picture(11146, 200, 160, 11)->AddTo(&animator);
    Picture(11146, 290, 160, 11)->AddTo(&animator);
    Canvas canvas(380, 180);
    RasteriseScene(canvas);
    EXPECT_EQ(0, CountNear(canvas, RECT{0, 0, 380, 180}, ink, 0));
    EXPECT_EQ(Bitmaps::FrameColour(11146), canvas.PixelAt(290, 160));

    // With the buttons elsewhere the number is there again.
    AnimatorScene::Instance().Clear();
    m_owned.clear();
    Picture(11147, 0, 0, 10)->AddTo(&animator);
    Picture(11146, 20, 20, 11)->AddTo(&animator);
    RasteriseScene(canvas);
    EXPECT_GT(CountNear(canvas, RECT{300, 150, 380, 180}, ink, 0), 40);
}

TEST_F(AnimatorTest, ASceneDrawnDirectlyIsOnScreenUntilTheFrameLoopStepsAgain)
{
    Picture(600, 0, 0, 3)->AddTo(&animator); // the frame loop's picture: yellowish frame at (0, 0)
    Render3D* renderer = GetGlobalRenderer();
    CachableTextureC texture;
    ASSERT_TRUE(texture.Load(500)); // red frame
    renderer->SetBackgroundColor(0, 0, 255);
    renderer->BeginScene();
    renderer->Clear(nullptr, 0);
    renderer->Blt(&texture, RECT{100, 100, 180, 140}); // drawn at twice its size
    renderer->SetBackgroundColor(0, 255, 0);
    RECT corner{0, 0, 10, 10};
    renderer->Clear(&corner, 0);
    renderer->EndScene();
    renderer->SetBackgroundColor(0, 0, 0);

    Canvas canvas(800, 600);
    RasteriseScene(canvas);
    EXPECT_EQ(0xFF0000u, canvas.PixelAt(100, 100));
    EXPECT_EQ(0xFF0000u, canvas.PixelAt(179, 139));
    EXPECT_NE(0xFF0000u, canvas.PixelAt(140, 120));
    EXPECT_EQ(0x0000FFu, canvas.PixelAt(180, 140)); // cleared to the colour of the time
    EXPECT_EQ(0x00FF00u, canvas.PixelAt(0, 0));
    EXPECT_EQ(0x0000FFu, canvas.PixelAt(10, 10));

    Step(10);
    EXPECT_FALSE(renderer->IsSceneOnScreen());
    RasteriseScene(canvas);
    EXPECT_EQ(0xC0C000u, canvas.PixelAt(0, 0));
    EXPECT_EQ(0u, canvas.PixelAt(100, 100));
}

TEST(PngFiles, DamagedOrForeignFilesAreRefused)
{
    std::string path = OutputPath("not-a-picture.png");
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fputs("plain text, not a picture", f);
        std::fclose(f);
    }
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    EXPECT_FALSE(ReadPng(path, &w, &h, rgba, &error));
    EXPECT_FALSE(error.empty());

    // A real file cut short.
    std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    std::string good = OutputPath("truncated.png");
    ASSERT_TRUE(WritePng(good, 64, 64, pixels.data()));
    std::filesystem::resize_file(good, std::filesystem::file_size(good) / 2);
    EXPECT_FALSE(ReadPng(good, &w, &h, rgba, &error));
    EXPECT_FALSE(ReadPng(OutputPath("missing.png"), &w, &h, rgba));
    EXPECT_FALSE(WritePng(good, 0, 10, pixels.data()));
}

// A small PNG file whose header claims a picture of width x height: what a packed plain area, or
// a damaged header, looks like to a reader before it has read a single row.
std::string ClaimingPng(const char* name, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> pixel(4, 200);
    const std::string path = OutputPath(name);
    EXPECT_TRUE(WritePng(path, 1, 1, pixel.data()));
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The header chunk: its length and name at 8, its data (width, height first) at 16, its
    // check sum of name and data at 29.
    auto put = [&bytes](size_t at, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    put(29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17)));
    file.seekp(0);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(PngFiles, APictureLargerThanTheGameShowsIsRefusedWithItsSizeBeforeItTakesMemory)
{
    const struct
    {
        uint32_t width, height;
    } cases[] = {{8192, 8192}, {kMaxFilePictureSide + 1, 1}, {1, kMaxFilePictureSide + 1}, {100000, 100000}};
    for (const auto& c : cases)
    {
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        SCOPED_TRACE(size);
        const std::string path = ClaimingPng("claims-large.png", c.width, c.height);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        EXPECT_FALSE(ReadPng(path, &w, &h, rgba, &error));
        EXPECT_NE(error.find("a picture of " + size), std::string::npos) << error;
        EXPECT_LT(rgba.capacity(), 1024u * 1024u);

        // The textures' reader: the placeholder, and the reason.
        CachableTextureC texture;
        ASSERT_TRUE(texture.LoadFromFile(path.c_str(), 0));
        EXPECT_LE(texture.GetWidth(), kMaxFilePictureSide);
        EXPECT_NE(texture.LoadError().find("a picture of " + size), std::string::npos) << texture.LoadError();
    }

    // The largest the game shows still reads.
    std::vector<uint8_t> pixels(static_cast<size_t>(kMaxFilePictureSide) * 4, 90);
    const std::string edge = OutputPath("widest.png");
    ASSERT_TRUE(WritePng(edge, kMaxFilePictureSide, 1, pixels.data()));
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPng(edge, &w, &h, rgba));
    EXPECT_EQ(w, kMaxFilePictureSide);
    CachableTextureC texture;
    ASSERT_TRUE(texture.LoadFromFile(edge.c_str(), 0));
    EXPECT_EQ(texture.GetWidth(), kMaxFilePictureSide);
    EXPECT_TRUE(texture.LoadError().empty());
}

TEST(PngFiles, APipeIsRefusedWithoutWaitingForAWriter)
{
    const std::string path = OutputPath("pipe.png");
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    EXPECT_FALSE(ReadPng(path, &w, &h, rgba, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    std::filesystem::remove(path);
}

TEST(PngFiles, APictureIsWrittenWholeThroughAFreshTemporaryFile)
{
    namespace fs = std::filesystem;
    const fs::path folder = OutputPath("png-atomic");
    fs::remove_all(folder);
    ASSERT_TRUE(fs::create_directories(folder));
    const std::string target = (folder / "shot.png").string();
    const std::string victim = (folder / "victim.txt").string();
    {
        std::ofstream(victim) << "precious";
    }
    // A link where a temporary file of a fixed name would go must not be written through.
    fs::create_symlink(victim, target + ".part");

    const uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
    std::string error;
    ASSERT_TRUE(WritePng(target, 2, 2, pixels, &error)) << error;
    ASSERT_TRUE(WritePng(target, 2, 2, pixels, &error)) << error; // over the first one

    std::ifstream in(victim);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("precious", content);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPng(target, &w, &h, rgba));
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + sizeof(pixels)), rgba);
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        entries += entry.path().filename().string().find(".tmp-") == std::string::npos ? 1 : 100;
    EXPECT_EQ(3, entries) << "a temporary file was left behind";
    fs::remove_all(folder);
}

TEST_F(AnimatorTest, TheSceneKeyMovesWithEveryChangeThatShowsAndOnlyThen)
{
    ASSERT_TRUE(FontManager::Instance().FontsAvailable()) << FontManager::Instance().LastError();
    ShowAnimate* red = Picture(500, 100, 50, 9);
    red->AddTo(&animator);
    ShowAnimate* hidden = Picture(501, 300, 300, 9);
    hidden->AddTo(&animator);
    hidden->Hide();
    auto* info = new TextInfo("Parvella", RECT{300, 200, 500, 240}, 20, 37, 0xFFFFFF);
    AnimatedText text(info);
    text.AddTo(&animator);

    auto composed = []
    {
        Canvas canvas(800, 600);
        RasteriseScene(canvas);
        return canvas.Pixels();
    };
    const uint64_t before = SceneKey(800, 600);
    const std::vector<uint8_t> pixelsBefore = composed();
    EXPECT_EQ(before, SceneKey(800, 600)) << "the same scene has the same key";
    EXPECT_NE(before, SceneKey(1024, 768)) << "another size is another picture";

    // Each change that shows moves the key; undone, the key is the old one again.
    struct Change
    {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
    };
    const Change changes[] = {
        {"a picture moved", [&] { red->MoveAnim(101, 50); }, [&] { red->MoveAnim(100, 50); }},
        {"a picture half faded", [&] { red->Fade(0.5f); }, [&] { red->Fade(1.0f); }},
        {"a picture hidden", [&] { red->Hide(); }, [&] { red->Show(); }},
        {"a picture swapped", [&] { red->SwapAnim(501); }, [&] { red->SwapAnim(500); }},
        {"a hidden picture shown", [&] { hidden->Show(); }, [&] { hidden->Hide(); }},
        {"a text changed", [&] { info->SetText("Parvellb"); }, [&] { info->SetText("Parvella"); }},
        {"a text moved", [&] { text.MoveAnim(302, 200); }, [&] { text.MoveAnim(300, 200); }},
        {"a text faded", [&] { text.Fade(0.25f); }, [&] { text.Fade(1.0f); }},
    };
    for (const Change& change : changes)
    {
        const uint64_t unchanged = SceneKey(800, 600);
        change.make();
        EXPECT_NE(unchanged, SceneKey(800, 600)) << change.what;
        EXPECT_NE(pixelsBefore, composed()) << change.what << " shows on the screen";
        change.undo();
        EXPECT_EQ(pixelsBefore, composed()) << change.what << ", undone";
        // A picture swapped back is loaded again, a new picture: its key may move (which costs
        // only a compose); every other change undone gives the old key back.
        if (std::string(change.what) != "a picture swapped")
        {
            EXPECT_EQ(unchanged, SceneKey(800, 600)) << change.what << ", undone";
        }
    }

    // What does not show leaves the key alone: a hidden picture moved.
    const uint64_t shown = SceneKey(800, 600);
    hidden->MoveAnim(10, 10);
    EXPECT_EQ(shown, SceneKey(800, 600));
    EXPECT_EQ(pixelsBefore, composed());

    // A texture's new pixels are a new picture, and a new key.
    CachableTextureC texture;
    ASSERT_TRUE(texture.Create(16, 16, TEXFMT_A8R8G8B8));
    TextureLock lock;
    ASSERT_TRUE(texture.Lock(lock));
    texture.Unlock();
    ShowAnimate painted(new PassedSurfaceFrame(&texture, POINT{0, 0}, 1.0f, nullptr), 20, 1, 0);
    painted.AutoDelete(false);
    painted.AddTo(&animator);
    const uint64_t withTexture = SceneKey(800, 600);
    ASSERT_TRUE(texture.Lock(lock));
    std::memset(lock.bits, 0xFF, static_cast<size_t>(lock.pitch) * 16);
    texture.Unlock();
    static_cast<PassedSurfaceFrame*>(painted.CurrentFrame())->SetSurface(&texture);
    EXPECT_NE(withTexture, SceneKey(800, 600));
    painted.RemoveFrom(&animator);
}

TEST(CanvasKeyTest, AKeyOnlyCanvasDrawsNoPixel)
{
    Canvas canvas(64, 32, Canvas::KeyOnly{});
    EXPECT_TRUE(canvas.IsKeyOnly());
    const uint64_t empty = canvas.Key();
    canvas.FillRect(RECT{0, 0, 10, 10}, 0x00FF00, 1.0f);
    EXPECT_TRUE(canvas.Pixels().empty());
    EXPECT_EQ(0u, canvas.PixelAt(5, 5));
    EXPECT_NE(empty, canvas.Key());
    // A drawing that draws nothing (no colour) adds nothing.
    const uint64_t filled = canvas.Key();
    canvas.FillRect(RECT{0, 0, 10, 10}, COLOUR_NONE, 1.0f);
    EXPECT_EQ(filled, canvas.Key());
}

// A canvas that holds a part of the screen has there the very pixels a whole canvas (cleared to
// transparent) has, whatever crosses the part's edges; and a key-only canvas's drawn area holds
// every pixel a drawing touches.
TEST(CanvasPartTest, APartHasThePixelsOfTheWholeScreenThereAndTheDrawnAreaCoversThem)
{
    auto picture = std::make_shared<::Picture>();
    ASSERT_TRUE(picture->Create(50, 30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x)
        {
            uint8_t* p = picture->Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 5);
            p[1] = static_cast<uint8_t>(y * 8);
            p[2] = 200;
            p[3] = static_cast<uint8_t>(255 - x * 3);
        }
    const RECT clip{40, 0, 400, 400};
    auto text = std::make_unique<TextInfo>("Fairway 397", RECT{30, 90, 190, 130}, 20, 37, 0xFFFFFF);
    struct Drawing
    {
        const char* what;
        std::function<void(Canvas&)> draw;
    } drawings[] = {
        {"a picture from left of the part, scaled", [&](Canvas& c) { c.DrawPicture(*picture, 20, 30, 1.5f, nullptr, 1.0f); }},
        {"a picture clipped inside the part", [&](Canvas& c) { c.DrawPicture(*picture, 10, 60, 2.0f, &clip, 0.8f); }},
        {"a stretched picture over the part's corner", [&](Canvas& c) { c.DrawPictureStretched(*picture, RECT{140, 100, 240, 160}, nullptr, 0.7f); }},
        {"a half-seen fill over the part's edge", [&](Canvas& c) { c.FillRect(RECT{0, 50, 100, 70}, 0x4E2400, 0.5f); }},
        {"a text across the part's edge", [&](Canvas& c) { c.DrawText(*text, 1.0f); }},
    };
    const RECT part{50, 40, 170, 120};
    Canvas whole(300, 200);
    whole.ClearRect(RECT{0, 0, 300, 200});
    Canvas inPart(300, 200, part);
    Canvas key(300, 200, Canvas::KeyOnly{});
    for (const Drawing& d : drawings)
    {
        d.draw(whole);
        d.draw(inPart);
        d.draw(key);
    }
    const RECT held = inPart.Area();
    ASSERT_EQ(held.left, part.left);
    ASSERT_EQ(held.bottom, part.bottom);
    ASSERT_EQ(inPart.Pixels().size(), static_cast<size_t>(120 * 80 * 4));
    const RECT drawn = key.DrawnArea();
    int different = 0, outsideDrawn = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
        {
            const bool inside = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
            if (inside && (whole.PixelAt(x, y) != inPart.PixelAt(x, y) || whole.AlphaAt(x, y) != inPart.AlphaAt(x, y)))
                ++different;
            if (!inside && inPart.AlphaAt(x, y) != 0)
                ++different;
            const bool inDrawn = x >= drawn.left && x < drawn.right && y >= drawn.top && y < drawn.bottom;
            if (whole.AlphaAt(x, y) != 0 && !inDrawn)
                ++outsideDrawn;
        }
    EXPECT_EQ(different, 0);
    EXPECT_EQ(outsideDrawn, 0);
    // The drawn area is no larger than what was drawn: the pictures' and the fill's corners.
    EXPECT_EQ(drawn.left, 0);
    EXPECT_EQ(drawn.top, 30);
    EXPECT_EQ(drawn.right, 240);
    EXPECT_EQ(drawn.bottom, 160);
}
