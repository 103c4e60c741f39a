// The options as the player hears and sees them: the sound page's volumes in the mixed output of
// the capture driver, and every page drawn headless as a picture in the build's TestOutput folder.

#include "OptionsFixture.h"

#include "Game/Round/AmbientSoundShell.h"

#include "Platform/Animator/Png.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Image/Image.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Win/Clock.h"
#include "Support/PixelCount.h"
#include "Support/ReadableScreen.h"

#include <cmath>
#include <filesystem>

namespace
{
// The loudness (root mean square) of the capture from a frame on.
double Loudness(size_t fromFrame)
{
    const std::vector<int16_t>& capture = SoundLibrary::Captured();
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = fromFrame * 2; i < capture.size(); ++i, ++count)
        sum += double(capture[i]) * double(capture[i]);
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

size_t CapturedFrames()
{
    return SoundLibrary::Captured().size() / 2;
}

TEST_F(OptionsTest, TheSoundPagesVolumesAreHeardInTheMix)
{
    struct CaptureScope
    {
        CaptureScope()
        {
            SoundLibrary::ResetForTest();
            SoundLibrary::StartCapture();
        }
        ~CaptureScope() { SoundLibrary::ResetForTest(); }
    } capturing;
    m_machine->MusicVolume(80);
    m_machine->CrowdVolume(80);
    CSoundCommand sound;
    sound.TurnOn();
    sound.StartMusic(9);
    OpenScreen();
    Switch(OptionShell::PageSound);
    auto* page = PageAt<SoundOptions>(OptionShell::PageSound);

    // Each step: what the sliders do, then half a second of what is heard.
    auto listen = [&]()
    {
        const size_t from = CapturedFrames();
        Run(500);
        return Loudness(from);
    };
    const double loud = listen();
    ASSERT_GT(loud, 200.0) << "the menu music is not heard";
    Slide(page, page->GetSlider(1), 0.2f);
    EXPECT_EQ(m_machine->MusicVolume(), 20);
    const double quiet = listen();
    EXPECT_LT(quiet, loud * 0.5) << "a quieter music setting is not heard quieter while the slider moves";
    EXPECT_GT(quiet, 0.0);
    // Down to the switch-off end and let go: the music stops.
    Slide(page, page->GetSlider(1), 0.04f, true);
    EXPECT_EQ(listen(), 0.0) << "the music switched off still sounds";

    // The crowd at nothing is silent; at full it is heard.
    Slide(page, page->GetSlider(3), 0.0f, true);
    EXPECT_EQ(m_machine->CrowdVolume(), 0);
    sound.Play(SoundLibrary::SoundCrowdApplause);
    EXPECT_EQ(listen(), 0.0) << "the crowd switched off is heard";
    Slide(page, page->GetSlider(3), 1.0f, true);
    sound.Play(SoundLibrary::SoundCrowdApplause);
    EXPECT_GT(listen(), 50.0) << "the crowd at full volume is not heard";

    // Cancel: the music comes back at its old volume.
    m_screen->OnDone();
    Steps(3);
    EXPECT_EQ(m_machine->MusicVolume(), 80);
    EXPECT_EQ(sound.CurrentMusic(), 9);
    EXPECT_GT(listen(), loud * 0.6) << "Cancel did not bring the music back as it was";
}

// Under a round the course is heard, its wind and its birds: the Ambient slider governs them, and
// the music switched off leaves them sounding.
TEST_F(OptionsTest, TheCourseUnderARoundIsTheAmbientSlidersNotTheMusics)
{
    struct CaptureScope
    {
        CaptureScope()
        {
            SoundLibrary::ResetForTest();
            SoundLibrary::StartCapture();
        }
        ~CaptureScope() { SoundLibrary::ResetForTest(); }
    } capturing;
    m_top->LeaveFrontEnd();
    m_machine->MusicVolume(80);
    m_machine->AmbientVolume(100);
    CSoundCommand sound;
    sound.TurnOn();
    sound.StartMusic(SoundOptions::GameMusic);
    // The round's background noise, as its level runs it.
    auto* noise = new AmbientSoundShell(0);
    m_top->AddShell(noise);
    auto listen = [&]()
    {
        const size_t from = CapturedFrames();
        Run(1500);
        return Loudness(from);
    };
    const double course = listen();
    ASSERT_GT(course, 50.0) << "the course is not heard";
    EXPECT_EQ(SoundLibrary::CurrentAmbience(), 1);

    OpenScreen();
    Switch(OptionShell::PageSound);
    auto* page = PageAt<SoundOptions>(OptionShell::PageSound);
    // Music off: the course goes on as loud as it was.
    Slide(page, page->GetSlider(1), 0.04f, true);
    EXPECT_EQ(sound.CurrentMusic(), 0);
    EXPECT_GT(listen(), course * 0.8) << "the music switched off silenced the course";
    // The Ambient slider at nothing: the course is silent; back up, it is heard again.
    Slide(page, page->GetSlider(0), 0.0f, true);
    EXPECT_EQ(m_machine->AmbientVolume(), 0);
    EXPECT_EQ(listen(), 0.0) << "the course at no ambient volume is heard";
    Slide(page, page->GetSlider(0), 1.0f, true);
    EXPECT_GT(listen(), course * 0.8);
    m_screen->PostCommand(OptionShell::OkButton);
    Steps(3);

    // The course goes with its round.
    m_top->RemoveShell(noise);
    EXPECT_EQ(SoundLibrary::CurrentAmbience(), 0);
}

TEST_F(OptionsTest, EachPageIsDrawnWithItsOwnArtAndWords)
{
    for (int id : {2099, 2100, 2101, 2102, 2103, 2104, 2105, 2106, 2107, 2108, 2120, 2121, 2122, 2140, 2141,
                   2142, 2724, 2725})
        EXPECT_TRUE(Bitmaps::HasArt(id)) << id;
    OpenScreen();
    int width = 0;
    int height = 0;
    ScreenshotSize(&width, &height);
    ASSERT_EQ(width, 800);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    const char* files[OptionShell::PageCount] = {"options-video.png", "options-course.png",
                                                 "options-game.png", "options-golfer.png",
                                                 "options-sound.png"};
    for (int page = 0; page < OptionShell::PageCount; ++page)
    {
        Switch(page);
        Steps(2);
        Canvas canvas(width, height);
        RasteriseScene(canvas);
        const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + files[page];
        std::string error;
        EXPECT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
            if (object.bitmapId > 0)
            {
                EXPECT_TRUE(Bitmaps::HasArt(object.bitmapId)) << files[page] << " " << object.bitmapId;
            }
        EXPECT_EQ(ReadableScreen::Lines(ReadableScreen::UnreadableTexts()), "") << files[page];
        EXPECT_EQ(ReadableScreen::Lines(ReadableScreen::OverlappingTexts()), "") << files[page];
        bool defaultsNamed = false;
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
            if (object.buttonId == OptionShell::DefaultsButton)
                defaultsNamed = object.label == "Suggested Settings";
        EXPECT_TRUE(defaultsNamed) << files[page];
        // The cream panel the page stands on, and navy words on it where the labels are.
        EXPECT_GT(TestPixels::CountNear(canvas, RECT{660, 240, 740, 480}, 0xF6F0DE, 24), 5000) << files[page];
        EXPECT_GT(TestPixels::CountNear(canvas, RECT{200, 250, 450, 400}, 0x00244E, 60), 40) << files[page];
    }
}

// From the front end both bar buttons say what they do: OK's picture is its mark, and Cancel's
// plain bar carries the word, readable on it.
TEST_F(OptionsTest, TheFrontEndsCancelBarButtonIsCaptionedAndReadable)
{
    OpenScreen();
    SceneObject cancel;
    ASSERT_TRUE(AnimatorScene::Instance().FindBitmap(2112, &cancel) ||
                AnimatorScene::Instance().FindBitmap(2111, &cancel));
    EXPECT_EQ(cancel.label, "Cancel");
    for (const std::string& line : ReadableScreen::UnreadableTexts())
        EXPECT_EQ(line.find("\"Cancel\""), std::string::npos) << line;
}

// Each page shows its own frame of the tab picture, and the screen answers the current page's help
// where none of its controls does.
TEST_F(OptionsTest, EachPageShowsItsTabFrameAndAnswersItsOwnHelp)
{
    struct PageLook
    {
        int page;
        int frame;
        int help;
    };
    const PageLook looks[] = {
        {OptionShell::PageVideo, 2102, 45},  {OptionShell::PageGame, 2103, 42},
        {OptionShell::PageGolfer, 2104, 45}, {OptionShell::PageSound, 2105, 43},
        {OptionShell::PageCourse, 2101, 44},
    };
    OpenScreen();
    for (const PageLook& look : looks)
    {
        Switch(look.page);
        Steps(2);
        std::vector<int> frames;
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
            if (object.bitmapId >= 2101 && object.bitmapId <= 2105)
                frames.push_back(object.bitmapId);
        EXPECT_EQ(frames, std::vector<int>{look.frame}) << "page " << look.page;
        POINT corner{2, 2};
        EXPECT_EQ(m_screen->GetHelpIdAtPoint(&corner, 0), look.help) << "page " << look.page;
    }
}

// Over a game on a 1024 x 768 display the screen is scaled to the display, with its own OK and
// Cancel and without the front end's background.
class OptionsInGamePictureTest : public StartedProgramTest
{
};

TEST_F(OptionsInGamePictureTest, OverAGameTheScreenIsScaledToTheDisplay)
{
    ASSERT_TRUE(GetDisplay()->SetMode(SCREENMODE_1024X768, 1, 0));
    auto* screen = dynamic_cast<OptionShell*>(GetProgramScreenFactory()->CreateOptionShell(false));
    ASSERT_NE(screen, nullptr);
    m_top->AddShell(screen);
    for (int i = 0; i < 4; ++i)
        m_top->RunTick();
    EXPECT_FLOAT_EQ(screen->GetScale(), 1024.0f / 800.0f);
    int width = 0;
    int height = 0;
    ScreenshotSize(&width, &height);
    ASSERT_EQ(width, 1024);
    Canvas canvas(width, height);
    RasteriseScene(canvas);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    std::string error;
    EXPECT_TRUE(
        WriteScreenshotPng((std::string(PARVELLA_TEST_OUTPUT) + "/options-in-game.png").c_str(), &error))
        << error;
    bool ok = false, cancel = false;
    for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
    {
        ok = ok || (object.buttonId == OptionShell::OkButton && object.label == "OK");
        cancel = cancel || (object.buttonId == OptionShell::CancelButton && object.label == "Cancel");
        // Everything of the screen lies within the display.
        if (object.bitmapId > 0)
        {
            EXPECT_LE(object.bounds.right, 1024) << object.bitmapId;
        }
    }
    EXPECT_TRUE(ok);
    EXPECT_TRUE(cancel);
    // The cream panel fills its scaled place: (200, 182)-(750, 522) at 1.28.
    EXPECT_GT(TestPixels::CountNear(canvas, RECT{850, 320, 950, 600}, 0xF6F0DE, 24), 10000);
}
} // namespace
