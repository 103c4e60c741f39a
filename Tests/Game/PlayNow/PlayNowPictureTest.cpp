// The Play Now ladder and its result as a player sees them, drawn with the program's own pictures
// and written to the build's TestOutput folder: the scenario card with its texts, the arrows of a
// master, the wide forward button; the result panel over the finished game.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/PlayNowSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/Stats.h"
#include "Game/Framework/GameScreen.h"
#include "Game/Screens/FrontEnd/PlayNowFinishShell.h"
#include "Game/Screens/FrontEnd/PlayNowShell.h"
#include "Platform/Animator/Rasteriser.h"
#include "Engine/GolfKernel.h"
#include "Engine/SystemCommand.h"
#include "Platform/Win/Clock.h"
#include "Support/PixelCount.h"
#include "Support/StartedProgramFixture.h"

#include <filesystem>
#include <string>

namespace
{
const uint32_t kNavy = 0x0A3A78;
const uint32_t kGold = 0xF0B850;
const uint32_t kCream = 0xF6F0DE;
const uint32_t kBlack = 0x000000;

int Near(const Canvas& canvas, const RECT& r, uint32_t rgb, int tolerance = 40)
{
    return TestPixels::CountNear(canvas, r, rgb, tolerance);
}
int Area(const RECT& r)
{
    return (r.right - r.left) * (r.bottom - r.top);
}

class PlayNowPictureTest : public StartedProgramTest
{
protected:
    void Shoot(const char* name, Canvas& canvas)
    {
        for (int i = 0; i < 3; ++i)
        {
            ProcessClock::Advance(20);
            m_top->RunTick();
        }
        RasteriseScene(canvas);
        std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
        const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + name;
        std::string error;
        ASSERT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
    }
};

TEST_F(PlayNowPictureTest, TheLadderShowsTheScenarioCardOfAMaster)
{
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    settings->FlushSelectedPlayers();
    auto* golfer = new HumanPlayer();
    golfer->SetName("Annika Holm");
    golfer->SetAbilityLevel(2);
    StatsCounters& counters = golfer->GetStats().Counters();
    counters.rounds = 25;
    counters.strokes = 70;
    counters.parTotal = 72;
    settings->GetSelectedPlayers().Add(new PlayerReference(golfer));

    m_top->AddShell(new CPlayNowShell(m_top));
    Canvas canvas(800, 600);
    Shoot("play-now.png", canvas);

    // The card is cream and its texts black; the name band is gold.
    const RECT card{270, 210, 400, 330};
    EXPECT_GT(Near(canvas, card, kCream, 30) * 2, Area(card));
    EXPECT_GT(Near(canvas, RECT{264, 176, 551, 197}, kBlack, 60), 40);
    EXPECT_GT(Near(canvas, RECT{410, 320, 622, 449}, kBlack, 60), 40);
    EXPECT_GT(Near(canvas, RECT{262, 174, 620, 200}, kGold, 50) * 3, Area(RECT{262, 174, 620, 200}));
    // The master's arrows and the wide forward button are navy.
    EXPECT_GT(Near(canvas, RECT{318, 462, 353, 497}, kNavy) * 3, Area(RECT{318, 462, 353, 497}));
    EXPECT_GT(Near(canvas, RECT{532, 462, 567, 497}, kNavy) * 3, Area(RECT{532, 462, 567, 497}));
}

TEST_F(PlayNowPictureTest, TheResultPanelStandsOverTheFinishedGame)
{
    CPlayNowGameSettings* scenario = CGolfKernel::GetKernel()->GameManager()->PlayNowSettings();
    ASSERT_TRUE(scenario->LoadDefaultScenario(5));
    scenario->BeatScenario(true);

    // A screen of the game stands for the finished round under the panel.
    auto* under = new CGameScreen(m_top, RECT{0, 0, 800, 600});
    under->Init(false, CGameScreen::GameBackground);
    m_top->AddShell(under);
    auto* result = new PlayNowFinishShell(m_top);
    m_top->AddShell(result);
    Canvas canvas(800, 600);
    Shoot("play-now-result.png", canvas);

    // The panel at (249, 160) scaled to 0.78125: cream with black texts and a navy button.
    const RECT panel{260, 260, 520, 360};
    EXPECT_GT(Near(canvas, panel, kCream, 30) * 2, Area(panel));
    EXPECT_GT(Near(canvas, RECT{255, 219, 528, 250}, kBlack, 60), 40);
    EXPECT_GT(Near(canvas, RECT{255, 277, 528, 361}, kBlack, 60), 40);
    EXPECT_GT(Near(canvas, RECT{430, 405, 526, 425}, kNavy) * 3, Area(RECT{430, 405, 526, 425}));
}
} // namespace
