#include "AnimatorFixture.h"

#include "Platform/Animator/FontManager.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
int Red(uint32_t rgb)
{
    return static_cast<int>((rgb >> 16) & 0xFF);
}
int Green(uint32_t rgb)
{
    return static_cast<int>((rgb >> 8) & 0xFF);
}
int Blue(uint32_t rgb)
{
    return static_cast<int>(rgb & 0xFF);
}

// Counts the pixels of a rectangle that are near a colour.
int CountNear(const Canvas& canvas, const RECT& r, uint32_t rgb, int tolerance)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
        {
            uint32_t p = canvas.PixelAt(x, y);
            if (std::abs(Red(p) - Red(rgb)) <= tolerance && std::abs(Green(p) - Green(rgb)) <= tolerance &&
                std::abs(Blue(p) - Blue(rgb)) <= tolerance)
                ++n;
        }
    return n;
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
    EXPECT_NEAR(0x60, Green(mixed), 2);
    EXPECT_EQ(0, Red(mixed));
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
