// What a player sees of who's playing, made by the program's own screen factory: the panel with
// both lists, a refused golfer greyed in the roster, the shown golfer's details, and in a network
// game the host's start button. The pictures are written to the build's TestOutput folder.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Screens/Golfers/WhosPlayingShell.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Engine/SystemCommand.h"
#include "Support/PixelCount.h"
#include "Support/StartedProgramFixture.h"

#include <filesystem>
#include <memory>
#include <string>

namespace
{
class GolfersPictureTest : public StartedProgramTest
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->FlushSelectedPlayers();
        m_settings->FlushAvailablePlayers();
        m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
        m_settings->UseHandicap(true);
        Add(m_settings->GetSelectedPlayers(), new HumanPlayer(), "Ann Hollis", 84);
        Add(m_settings->GetSelectedPlayers(), new AIGolfer(), "Rex Marlow", 20);
        Add(m_settings->GetAvailablePlayers(), new HumanPlayer(), "Bea Lindqvist", 152);
        Add(m_settings->GetAvailablePlayers(), new HumanPlayer(), "Cal Ortega", -12); // refused
        Add(m_settings->GetAvailablePlayers(), new AIGolfer(), "Dot Pemberton", 60);
    }

    void Add(PlayerReferenceArray& list, CPlayer* golfer, const char* name, int handicap)
    {
        golfer->SetName(name);
        golfer->SetHandicap(handicap);
        list.Add(new PlayerReference(golfer));
    }

    std::unique_ptr<Canvas> Shoot(const char* name)
    {
        int width = 0;
        int height = 0;
        ScreenshotSize(&width, &height);
        auto canvas = std::make_unique<Canvas>(width, height);
        RasteriseScene(*canvas);
        std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
        const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + name;
        std::string error;
        EXPECT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
        return canvas;
    }

    static int Near(const Canvas& canvas, const RECT& r, uint32_t rgb, int tolerance = 40)
    {
        return TestPixels::CountNear(canvas, r, rgb, tolerance);
    }

    CGameSettings* m_settings = nullptr;
};

TEST_F(GolfersPictureTest, WhosPlayingShowsBothListsTheRefusedGolferGreyedAndTheDetails)
{
    ASSERT_TRUE(m_ok);
    m_settings->GameType(PLAYGOLF_STANDARD);
    CShell* screen = GetProgramScreenFactory()->CreateWhosPlayingShell(m_top);
    ASSERT_NE(dynamic_cast<CWhosPlayingShell*>(screen), nullptr);
    m_top->AddShell(screen);
    std::unique_ptr<Canvas> canvas = Shoot("whos-playing.png");

    // The panel's cream card stands between the lists and below them.
    EXPECT_GT(Near(*canvas, RECT{420, 300, 440, 320}, 0xF4EEDC, 20), 300);
    // The roster's rows (sorted by name): Bea in ink, Cal greyed (handicap below zero), Dot in ink.
    const RECT bea{214, 209, 389, 225};
    const RECT cal{214, 225, 389, 241};
    EXPECT_GT(Near(*canvas, bea, 0x003397), 20);
    EXPECT_EQ(Near(*canvas, cal, 0x003397, 30), 0);
    EXPECT_GT(Near(*canvas, cal, 0x808080, 30), 20);
    // The playing list: Ann's row, selected and shown in the details.
    EXPECT_GT(Near(*canvas, RECT{565, 209, 723, 227}, 0xA00000), 20);
    EXPECT_GT(Near(*canvas, RECT{353, 410, 600, 429}, 0x000000, 60), 20);
}

TEST_F(GolfersPictureTest, TheNetworkHostSeesItsStartButton)
{
    ASSERT_TRUE(m_ok);
    m_settings->GameType(PLAYGOLF_LAN);
    CShell* screen = GetProgramScreenFactory()->CreateNetworkGolferSetupScreen();
    ASSERT_NE(dynamic_cast<NetworkGolferSetupScreen*>(screen), nullptr);
    m_top->AddShell(screen);
    std::unique_ptr<Canvas> canvas = Shoot("network-golfer-setup.png");
    // Alone on the network, this machine is the host: the wide start button (kind 3), lit.
    EXPECT_GT(Near(*canvas, RECT{680, 566, 782, 598}, 0xF0B850, 50), 800);
    m_settings->GameType(PLAYGOLF_STANDARD);
}
} // namespace
