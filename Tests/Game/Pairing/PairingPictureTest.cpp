// What a player sees while the golfers are paired: the pairing does its work in the step that
// opens it and draws nothing of its own, so the screen stays as it was (no empty dialog, no bar
// buttons, no help line flashing up between the choice of golfers and the level). The picture is
// written to the build's TestOutput folder.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/PairingShell.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/GameScreen.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Support/PixelCount.h"
#include "Support/StartedProgramFixture.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
using PairingPictureTest = StartedProgramTest;

TEST_F(PairingPictureTest, ThePairingLeavesTheScreenAsItWasWhileItWorks)
{
    ASSERT_TRUE(m_ok);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    settings->FlushSelectedPlayers();
    settings->NewGame(true);
    settings->TypeOfPlay(TYPEOFPLAY_STROKE);
    auto* ann = new HumanPlayer();
    ann->SetName("Ann");
    settings->GetSelectedPlayers().Add(new PlayerReference(ann));
    for (const char* name : {"Bot1", "Bot2", "Bot3"})
    {
        auto* bot = new AIGolfer();
        bot->SetName(name);
        settings->GetSelectedPlayers().Add(new PlayerReference(bot));
    }

    // Whatever was on screen stays while the golfers are paired: a front-end screen's picture
    // stands for it here.
    auto* under = new CGameScreen(m_top, RECT{0, 0, 800, 600});
    under->Init(false, CGameScreen::FrontEndBackground);
    m_top->AddShell(under);
    int width = 0;
    int height = 0;
    ScreenshotSize(&width, &height);
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    Canvas before(width, height);
    RasteriseScene(before);

    CShell* pairing = GetProgramScreenFactory()->CreatePairingShell(m_top);
    ASSERT_NE(dynamic_cast<CPairingShell*>(pairing), nullptr);
    m_top->AddShell(pairing);
    ASSERT_TRUE(m_top->HasShell(pairing)); // it is up, its work done, closing at its next step
    EXPECT_EQ(ann->Pairing(), 0);
    Canvas during(width, height);
    RasteriseScene(during);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/pairing.png";
    std::string error;
    ASSERT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;

    // The screen before is a picture, not an empty frame.
    std::set<uint32_t> colours;
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 7)
            colours.insert(before.PixelAt(x, y));
    EXPECT_GT(colours.size(), 1u);

    // While the pairing is up, every pixel is as it was.
    int changed = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (before.PixelAt(x, y) != during.PixelAt(x, y))
                ++changed;
    EXPECT_EQ(changed, 0);
    // Neither bar button nor help text: the pairing offers the player nothing to press.
    const uint32_t buttonFrame = Bitmaps::FrameColour(1044);
    EXPECT_NE(during.PixelAt(719, 564), buttonFrame);
    EXPECT_NE(during.PixelAt(19, 564), Bitmaps::FrameColour(1046));

    // The picture on disk is the one the player saw.
    int readWidth = 0;
    int readHeight = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPng(path, &readWidth, &readHeight, rgba));
    ASSERT_EQ(readWidth, 800);
    ASSERT_EQ(readHeight, 600);
    int differ = 0;
    for (int y = 0; y < height; y += 5)
        for (int x = 0; x < width; x += 5)
        {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * 800 + x) * 4];
            const uint32_t rgb = (static_cast<uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
            if (rgb != during.PixelAt(x, y))
                ++differ;
        }
    EXPECT_EQ(differ, 0);

    // Its next step closes it.
    for (int i = 0; i < 3 && m_top->HasShell(pairing); ++i)
        m_top->RunTick();
    EXPECT_FALSE(m_top->HasShell(pairing));
}
} // namespace
