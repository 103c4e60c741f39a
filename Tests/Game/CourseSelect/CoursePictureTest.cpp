// The course selection as a player sees it, rasterised and written to the build's TestOutput
// folder (course-select.png, and course-select-custom.png with the custom rows open); a few
// places are checked where the eye would look first. Also the picture files the screen reads.

#include "EngineTypes/GameSettings.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/MessageBox.h"
#include "Game/Screens/FrontEnd/CourseSettingsShell.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/CourseData/CourseFile.h"
#include "Platform/DXWrap/Texture.h"
#include "Engine/CourseManager.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Support/PixelCount.h"
#include "Support/StartedProgramFixture.h"

#include "Platform/Win/Host.h"

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>

namespace
{
uint32_t Rgb(COLORREF colour)
{
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

using CoursePictureTest = StartedProgramTest;

TEST_F(CoursePictureTest, TheCourseScreenShowsItsCoursesPictureConditionsAndButtons)
{
    ASSERT_TRUE(m_ok);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    settings->GameType(PLAYGOLF_STANDARD);
    GUID lakeside{};
    ASSERT_TRUE(CourseData::ParseGuid("6F1C2A30-9B4E-4C1D-8A77-1E2F3A4B5C01", lakeside));
    settings->CourseGuid(&lakeside);
    // Conditions the first preset makes: it is the chosen one.
    settings->GreenCond(4);
    settings->FairwayCond(4);
    settings->RoughLength(3);
    settings->WindSpeed(2);
    settings->SkyType(2);
    auto* screen = new CourseSettingsShell(m_top);
    m_top->AddShell(screen);
    for (int i = 0; i < 3; ++i)
    {
        Pass(100);
        m_top->RunTick();
    }
    ASSERT_NE(screen->GetCoursePicture(), nullptr);

    int width = 0;
    int height = 0;
    ScreenshotSize(&width, &height);
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    Canvas canvas(width, height);
    RasteriseScene(canvas);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    std::string error;
    ASSERT_TRUE(
        WriteScreenshotPng((std::string(PARVELLA_TEST_OUTPUT) + "/course-select.png").c_str(), &error))
        << error;

    // The course's own picture fills its frame, pixel for pixel.
    const Picture* picture = screen->GetCourseTexture().GetPicture();
    ASSERT_NE(picture, nullptr);
    int same = 0;
    int samples = 0;
    for (int y = 10; y < CourseSettingsShell::PictureHeight; y += 37)
        for (int x = 10; x < CourseSettingsShell::PictureWidth; x += 41)
        {
            const uint8_t* p = picture->Pixel(x, y);
            const uint32_t expected = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            const int sx = CourseSettingsShell::PictureX + x;
            const int sy = CourseSettingsShell::PictureY + y;
            same += TestPixels::CountNear(canvas, RECT{sx, sy, sx + 1, sy + 1}, expected, 6);
            ++samples;
        }
    EXPECT_EQ(same, samples);

    // The list: the course names in ink, the chosen one in the selected colour.
    const RECT list{206, 220, 376, 352};
    EXPECT_GT(TestPixels::CountNear(canvas, list, Rgb(RGB(0, 51, 151)), 40), 30);
    EXPECT_GT(TestPixels::CountNear(canvas, list, Rgb(RGB(160, 0, 0)), 40), 30);
    // The headings in white on their navy bands.
    EXPECT_GT(TestPixels::CountNear(canvas, RECT{218, 139, 754, 163}, 0xFFFFFF, 30), 80);
    EXPECT_GT(TestPixels::CountNear(canvas, RECT{274, 390, 682, 405}, 0xFFFFFF, 30), 40);
    // The chosen preset's label is lit, the others in ink.
    EXPECT_GT(TestPixels::CountNear(canvas, RECT{278, 424, 420, 446}, Rgb(RGB(160, 0, 0)), 40), 20);
    EXPECT_GT(TestPixels::CountNear(canvas, RECT{284, 461, 420, 488}, Rgb(RGB(0, 51, 151)), 40), 20);
    // No placeholder anywhere: every picture of the screen is drawn.
    for (int id : {1519, 1520, 1521, 1522, 1523, 1066, 1067, 1512, 1513, 1514, 1515, 1516, 1517, 1518})
        EXPECT_TRUE(Bitmaps::HasArt(id)) << id;

    // With the custom rows open: labels and values beside the moved custom button (the values of
    // the record's defaults).
    settings->GreenCond(3);
    settings->FairwayCond(3);
    settings->RoughLength(2);
    settings->WindSpeed(2);
    settings->SkyType(1);
    screen->SendCommand(CourseSettingsShell::PresetCustom);
    Pass(100);
    m_top->RunTick();
    Canvas custom(width, height);
    RasteriseScene(custom);
    ASSERT_TRUE(
        WriteScreenshotPng((std::string(PARVELLA_TEST_OUTPUT) + "/course-select-custom.png").c_str(), &error))
        << error;
    // The values are ink in pale wells inside the panel's rim (no solid blue blocks), their labels
    // deep navy on the cream.
    EXPECT_GT(TestPixels::CountNear(custom, RECT{660, 446, 772, 535}, 0xFFFDF6, 3), 6000);
    const int ink = TestPixels::CountNear(custom, RECT{660, 446, 772, 535}, Rgb(RGB(0, 51, 151)), 60);
    EXPECT_GT(ink, 100);
    EXPECT_LT(ink, 1500);
    EXPECT_GT(TestPixels::CountNear(custom, RECT{598, 446, 658, 535}, Rgb(RGB(0, 36, 78)), 60), 60);
    EXPECT_EQ(TestPixels::CountNear(custom, RECT{773, 440, 800, 545}, Rgb(RGB(0, 51, 151)), 20), 0);
}

// The course's description as the player reads it: the box over the screen, written as
// course-description.png, answered with its button.
class CourseDescriptionPictureTest : public ProbedProgramTest
{
protected:
    CourseDescriptionPictureTest() : ProbedProgramTest(200) {}

    void OnProbeStep() override
    {
        CMessageBox* box = CMessageBox::GetOpenBox();
        if (!box || m_answered)
            return;
        m_canvas = std::make_unique<Canvas>(800, 600);
        RasteriseScene(*m_canvas);
        std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
        m_written =
            WriteScreenshotPng((std::string(PARVELLA_TEST_OUTPUT) + "/course-description.png").c_str());
        if (CPushButtonShell* ok = box->GetButton(IDOK))
        {
            RECT r = *ok->GetRect();
            box->LocalToGlobalRect(&r);
            HostInput::MouseButton(WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
            HostInput::MouseButton(WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        }
        m_answered = true;
    }

    bool m_answered = false;
    bool m_written = false;
    std::unique_ptr<Canvas> m_canvas;
};

TEST_F(CourseDescriptionPictureTest, TheDescriptionOpensInABoxOverTheScreen)
{
    ASSERT_TRUE(m_ok);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    settings->GameType(PLAYGOLF_STANDARD);
    GUID cedar{};
    ASSERT_TRUE(CourseData::ParseGuid("2D9E7B14-5C3A-4F80-9E21-7A6B5C4D3E02", cedar));
    settings->CourseGuid(&cedar);
    auto* screen = new CourseSettingsShell(m_top);
    m_top->AddShell(screen);
    m_top->RunTick();
    ASSERT_TRUE(screen->HasShell(screen->GetTextButton()));
    screen->SendCommand(CourseSettingsShell::TextButtonCommand);
    EXPECT_TRUE(m_answered);
    EXPECT_TRUE(m_written);
    EXPECT_FALSE(m_capReached);
    EXPECT_EQ(CMessageBox::GetOpenBox(), nullptr);
    EXPECT_TRUE(m_top->HasShell(screen)) << "the screen stays after the box";
}

// The client's wait for the host's course: its card and words over the front end's course.
TEST_F(CoursePictureTest, TheWaitForTheHostsCourseShowsItsCardAndWords)
{
    ASSERT_TRUE(m_ok);
    auto* wait = new WaitForCourseSetupShell();
    m_top->AddShell(wait);
    m_top->RunTick();
    Canvas canvas(800, 600);
    RasteriseScene(canvas);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    std::string error;
    ASSERT_TRUE(WriteScreenshotPng((std::string(PARVELLA_TEST_OUTPUT) + "/course-wait.png").c_str(), &error))
        << error;
    for (int id : {1, int(WaitForCourseSetupShell::Picture)})
        EXPECT_TRUE(Bitmaps::HasArt(id)) << id;
    // Black words on the card's cream.
    EXPECT_GT(TestPixels::CountNear(canvas, RECT{220, 236, 420, 286}, 0x000000, 60), 60);
    EXPECT_GT(TestPixels::CountNear(canvas, RECT{200, 240, 440, 300}, 0xF6F0DE, 10), 2000);
}

// A course picture file: a PNG shows as it is drawn; a file that is no readable PNG shows the
// stand-in picture instead of failing; a missing file changes nothing.
TEST_F(CoursePictureTest, PictureFilesReadAsTheyAreOrAsTheStandIn)
{
    ASSERT_TRUE(m_ok);
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    ASSERT_TRUE(WritePng("picture.png", 2, 2, pixels));
    const std::string damaged = std::string("\x89PNG\r\n\x1a\n", 8) + "not really";
    std::ofstream("damaged.png", std::ios::binary) << damaged;
    std::ofstream("picture.bmp", std::ios::binary) << "BM";
    const struct
    {
        const char* file;
        bool loads;
        int width;
        uint8_t firstRed;
    } cases[] = {
        {"picture.png", true, 2, 255},
        {"damaged.png", true, Bitmaps::DefaultWidth, 0x80},
        {"picture.bmp", true, Bitmaps::DefaultWidth, 0x80},
        {"missing.png", false, 2, 255},
    };
    CachableTextureC texture;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(texture.LoadFromFile("picture.png", 0));
        EXPECT_EQ(texture.LoadFromFile(c.file, 0), c.loads);
        ASSERT_NE(texture.GetPicture(), nullptr);
        EXPECT_EQ(texture.GetWidth(), c.width);
        EXPECT_EQ(texture.GetPicture()->Pixel(0, 0)[0], c.firstRed);
    }
    EXPECT_EQ(texture.GetPicture()->Pixel(1, 1)[3], 128) << "the picture's own transparency is kept";
}
} // namespace
