// The floating message lines over the course (a chat line from another machine, a side bet's
// result): drawn by the engine over the course view once a level lays them out, readable over the
// sky, a few at most, each gone after a while on the process clock, never over the menus.

#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/CourseView.h"
#include "Engine/EngineDataFixture.h"
#include "Engine/FloatingMessages.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/Camera.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Platform/Animator/Animator.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Gl/Offscreen.h"
#include "Platform/Win/Clock.h"
#include "Support/PixelCount.h"
#include "Support/ReadableScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
const uint32_t kLinesSky = 0x96C8F0;
const int kLinesWidth = 800;
const int kLinesHeight = 600;

class FloatingMessagesTest : public testing::Test
{
protected:
    FloatingMessagesTest()
    {
        ProcessClock::UseManual(true);
        AnimatorScene::Instance().Clear();
        RemoteMessage::Flush();
        m_view.SetSortOrder(1);
        m_animator.AddAnimation(&m_view);
    }
    ~FloatingMessagesTest() override
    {
        RemoteMessage::Flush();
        m_animator.RemoveAnimation(&m_view);
        ProcessClock::UseManual(false);
    }
    // The lines drawn over a sky, as the hole would show under them.
    Canvas OverTheSky()
    {
        Canvas canvas(kLinesWidth, kLinesHeight);
        canvas.Clear(kLinesSky);
        if (FloatingMessagesAnimate* drawing = FloatingMessagesAnimate::Current())
            if (drawing->InUse())
                drawing->Draw(canvas);
        return canvas;
    }
    std::vector<std::string> ShownRows()
    {
        SceneObject shown;
        FloatingMessagesAnimate* drawing = FloatingMessagesAnimate::Current();
        if (!drawing || !AnimatorScene::Instance().Find(drawing, &shown) || !shown.visible)
            return {};
        return shown.rows;
    }

    Animator m_animator;
    CourseViewAnimate m_view;
};

TEST_F(FloatingMessagesTest, ALineIsDrawnReadablyOverTheCourseOnceTheLevelLaysItOut)
{
    RemoteMessage line("Bea: nice shot!");
    EXPECT_FALSE(AnimatorScene::Instance().FindText("Bea: nice shot!")) << "not laid out yet";

    RemoteMessage::UpdateMessages(kLinesWidth, false);
    SceneObject shown;
    ASSERT_TRUE(AnimatorScene::Instance().FindText("Bea: nice shot!", &shown));
    EXPECT_EQ(shown.kind, "FloatingMessagesAnimate");
    // Over the course view, under the panels and the boxes.
    EXPECT_GT(shown.sortOrder, 1);
    EXPECT_LT(shown.sortOrder, 9);
    // At the top of the view, clear of the name panel at the top left and of the view's middle.
    EXPECT_GE(shown.bounds.left, kLinesWidth * 380 / 1024);
    EXPECT_LE(shown.bounds.right, kLinesWidth);
    EXPECT_GE(shown.bounds.top, 0);
    EXPECT_LT(shown.bounds.bottom, kLinesHeight / 8);

    const Canvas canvas = OverTheSky();
    const RECT& band = shown.bounds;
    // White letters on a dark band that reads over the sky: the band's edge (no letters there)
    // and every pixel around the letters read at 4.5:1 or better.
    EXPECT_GT(TestPixels::CountNear(canvas, band, 0xFFFFFF, 40), 30) << "the letters are drawn";
    const RECT edge{band.left, band.top, band.left + 3, band.bottom};
    EXPECT_EQ(ReadableScreen::ReadableShare(canvas, edge, 0xFFFFFF, 4.5), 1.0);
    EXPECT_EQ(canvas.PixelAt(kLinesWidth / 2, kLinesHeight / 2), kLinesSky)
        << "the rest of the view is untouched";
    EXPECT_EQ(canvas.PixelAt(band.left - 2, (band.top + band.bottom) / 2), kLinesSky);
}

TEST_F(FloatingMessagesTest, AFewAreShownAtOnceTheOthersWaitTheirTurnAndEachGoesAfterAWhile)
{
    // Six lines a second apart (a chat line, then a hole's bets): four are shown, two wait.
    const char* texts[] = {"one", "two", "three", "four", "five", "six"};
    for (const char* text : texts)
    {
        RemoteMessage line(text);
        ProcessClock::Advance(1000);
    }
    EXPECT_EQ(RemoteMessage::Messages(), std::vector<std::string>(std::begin(texts), std::end(texts)));
    RemoteMessage::UpdateMessages(kLinesWidth, false);
    EXPECT_EQ(ShownRows(), std::vector<std::string>({"one", "two", "three", "four"}));
    // The oldest first, each below the one before.
    const std::vector<FloatingMessages::ShownLine> lines = FloatingMessages::ShownLines(kLinesWidth);
    ASSERT_EQ(lines.size(), 4u);
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_GE(lines[i].band.top, lines[i - 1].band.bottom);

    // "one" came 6 s ago: 4 s on its time is up and "five" takes its place, whether or not a
    // level lays the lines out again; a second later "six" takes the place of "two".
    ProcessClock::Advance(FloatingMessages::kLineLife - 6000);
    EXPECT_EQ(ShownRows(), std::vector<std::string>({"two", "three", "four", "five"}));
    ProcessClock::Advance(1000);
    RemoteMessage::UpdateMessages(kLinesWidth, false);
    EXPECT_EQ(ShownRows(), std::vector<std::string>({"three", "four", "five", "six"}));
    EXPECT_EQ(RemoteMessage::Messages(), std::vector<std::string>({"three", "four", "five", "six"}));

    // A waiting line has its whole time from when it was shown: "five", shown 4 s after it came,
    // fades out 9.5 s after that, while "six", shown a second later, is still whole.
    ProcessClock::Advance(FloatingMessages::kLineLife - FloatingMessages::kFadeTime / 2 - 1000);
    const std::vector<FloatingMessages::ShownLine> fading = FloatingMessages::ShownLines(kLinesWidth);
    ASSERT_EQ(fading.size(), 2u);
    EXPECT_EQ(fading[0].text, "five");
    EXPECT_GT(fading[0].alpha, 0.0f);
    EXPECT_LT(fading[0].alpha, 1.0f);
    EXPECT_EQ(fading[1].alpha, 1.0f);
    ProcessClock::Advance(FloatingMessages::kFadeTime / 2);
    EXPECT_EQ(ShownRows(), std::vector<std::string>({"six"}));

    ProcessClock::Advance(FloatingMessages::kLineLife);
    EXPECT_TRUE(ShownRows().empty());
    RemoteMessage::UpdateMessages(kLinesWidth, false);
    EXPECT_TRUE(RemoteMessage::Messages().empty());
    EXPECT_FALSE(FloatingMessagesAnimate::Current()->InUse()) << "nothing left to draw";
}

TEST_F(FloatingMessagesTest, TheWaitingLinesAreBoundedAndTheShownOnesStay)
{
    // Whatever another machine sends, the queue never passes its bound; the lines on the screen
    // stay and the newest line is kept.
    const size_t sent = FloatingMessages::kMostQueued + 10;
    for (size_t i = 0; i < sent; ++i)
        RemoteMessage line(("line " + std::to_string(i)).c_str());
    const std::vector<std::string>& kept = RemoteMessage::Messages();
    ASSERT_EQ(kept.size(), FloatingMessages::kMostQueued);
    for (size_t i = 0; i < FloatingMessages::kMostLines; ++i)
        EXPECT_EQ(kept[i], "line " + std::to_string(i));
    EXPECT_EQ(kept.back(), "line " + std::to_string(sent - 1));
}

TEST_F(FloatingMessagesTest, NoLineFloatsOverTheMenusAndTheEndOfASessionLetsThemGo)
{
    RemoteMessage line("Cal won $10 on Greenies.");
    RemoteMessage::UpdateMessages(kLinesWidth, false);
    ASSERT_EQ(ShownRows(), std::vector<std::string>({"Cal won $10 on Greenies."}));
    // Without the course view (a menu, the loading box) nothing is drawn.
    m_view.Hide();
    EXPECT_TRUE(ShownRows().empty());
    const Canvas canvas = OverTheSky();
    EXPECT_EQ(TestPixels::CountNear(canvas, RECT{0, 0, kLinesWidth, kLinesHeight}, kLinesSky, 0),
              kLinesWidth * kLinesHeight);
    m_view.Show();
    EXPECT_EQ(ShownRows().size(), 1u);

    RemoteMessage::Flush();
    EXPECT_TRUE(RemoteMessage::Messages().empty());
    EXPECT_FALSE(FloatingMessagesAnimate::Current()->InUse());
}

TEST_F(FloatingMessagesTest, ALongLineIsCutToItsPlaceAndNeverInsideACharacter)
{
    // Queued lines are cut to a line's length, before a character of several bytes.
    std::string accents;
    for (int i = 0; i < 150; ++i)
        accents += "\xC3\xA9"; // é
    RemoteMessage queued(accents.c_str());
    const std::string kept = RemoteMessage::Messages().back();
    EXPECT_LE(kept.size(), FloatingMessages::kLongestLine);
    EXPECT_EQ(kept.size() % 2, 0u);

    const std::string wide(150, 'W');
    RemoteMessage line(wide.c_str());
    RemoteMessage::UpdateMessages(kLinesWidth, false);
    const std::vector<FloatingMessages::ShownLine> lines = FloatingMessages::ShownLines(kLinesWidth);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[1].text.size(), wide.size());
    EXPECT_EQ(lines[1].text.substr(lines[1].text.size() - 3), "...");
    EXPECT_GE(lines[1].band.left, kLinesWidth * 380 / 1024);
    EXPECT_LE(lines[1].band.right, kLinesWidth);
}

// The picture a player sees: the lines over the first tee of a round, the 3D view under them. The
// screenshot is kept in the test output to look at.
class FloatingMessagesOverTheHoleTest : public EngineDataTest
{
protected:
    void SetUp() override
    {
        EngineDataTest::SetUp();
        ProcessClock::UseManual(true);
        AnimatorScene::Instance().Clear();
        RemoteMessage::Flush();
        m_kernel = std::make_unique<CGolfKernel>();
        CGameSettings& settings = *CSystemCommand().GetGameSettings();
        settings.FirstHoleNumber(1);
        settings.LastHoleNumber(18);
        for (const char* name : {"Ann", "Bea"})
        {
            auto* ref = new PlayerReference();
            ref->CreatePlayer(PLAYERKIND_HUMAN);
            ref->GetPlayer()->SetName(name);
            ref->GetPlayer()->Pairing(0);
            settings.GetSelectedPlayers().Add(ref);
        }
    }
    void TearDown() override
    {
        RemoteMessage::Flush();
        CCameraCommand().DestroyAll();
        m_kernel->GameManager()->RemoveAllGames();
        CSystemCommand().GetGameSettings()->FlushSelectedPlayers();
        m_kernel.reset();
        ProcessClock::UseManual(false);
        EngineDataTest::TearDown();
    }
    std::unique_ptr<CGolfKernel> m_kernel;
};

TEST_F(FloatingMessagesOverTheHoleTest, AChatLineAndASideBetReadOverTheFirstTee)
{
    std::string error;
    {
        Gl::OffscreenContext probe;
        if (!probe.Create(8, 8, error))
            GTEST_SKIP() << "no off-screen OpenGL here: " << error;
    }
    CGameSettings& settings = *CSystemCommand().GetGameSettings();
    ASSERT_NE(CCourseManager::Instance().UseCourse(settings), nullptr)
        << CCourseManager::Instance().LastError();
    CGameCommand game;
    ASSERT_EQ(game.Create(0), 0);
    ASSERT_TRUE(game.StartGame(nullptr));
    game.StartHole();
    CCameraCommand camera;
    ASSERT_TRUE(camera.Create(nullptr, nullptr));
    PlaceCameraOnNewHole(0);
    EngineCourseScene::Instance().SelectGame(0);
    Animator animator;
    CourseViewAnimate view;
    // Under everything, as the camera shell has it.
    view.SetSortOrder(1);
    animator.AddAnimation(&view);

    // A chat line of another machine, then a side bet's result, in one picture.
    RemoteMessage chat("Bea: Nice drive, Ann! Lunch after the round?");
    RemoteMessage bet("Ann won $10 on Long Drive.");
    RemoteMessage::UpdateMessages(kLinesWidth, false);
    const std::vector<FloatingMessages::ShownLine> lines = FloatingMessages::ShownLines(kLinesWidth);
    ASSERT_EQ(lines.size(), 2u);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/floating-lines-over-the-tee.png";
    ASSERT_TRUE(WriteScreenPicture(path.c_str(), &error)) << error;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPng(path, &width, &height, rgba));
    ASSERT_EQ(width, kLinesWidth);
    for (const FloatingMessages::ShownLine& line : lines)
    {
        SCOPED_TRACE(line.text);
        // The band's edge reads under white letters over whatever the hole shows there.
        const RECT& band = line.band;
        int unreadable = 0;
        int letters = 0;
        for (int y = band.top; y < band.bottom; ++y)
        {
            for (int x = band.left; x < band.right; ++x)
            {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                const uint32_t rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
                if (x < band.left + 3 && ReadableScreen::Contrast(0xFFFFFF, rgb) < 4.5)
                    ++unreadable;
                letters += p[0] > 230 && p[1] > 230 && p[2] > 230 ? 1 : 0;
            }
        }
        EXPECT_EQ(unreadable, 0);
        EXPECT_GT(letters, 30);
    }
    animator.RemoveAnimation(&view);
}
} // namespace
