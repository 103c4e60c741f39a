// What a player sees of the skins, skills, side-games and challenge pages: each is drawn in the
// setup screen and written to the build's TestOutput folder (setup-skins.png, setup-skills.png,
// setup-side-games.png, setup-challenge.png). The purse card, its well and the list boxes are our
// drawings, not the placeholder of a missing picture.

#include "EngineTypes/GameSettings.h"
#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Screens/GameSetup/ChallengeTab.h"
#include "Game/Screens/GameSetup/SideGamesTab.h"
#include "Game/Screens/GameSetup/SkinsSkillsTabs.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"

#include <filesystem>
#include <set>
#include <string>

namespace
{
class SetupTabsPictureTest : public ScreenTest
{
protected:
    SetupTabsPictureTest() { Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt"); }

    // Opens the screen for a type of play, shows a page and draws it; openList (when given) is
    // opened first.
    Canvas Draw(int typeOfPlay, bool sideGames, const char* name,
                ComboBoxShell* (*openList)(GameSetupShell*) = nullptr)
    {
        CGameSettings* settings = CSystemCommand().GetGameSettings();
        settings->LoadDefaultSettings();
        settings->GameType(PLAYGOLF_STANDARD);
        settings->TypeOfPlay(typeOfPlay);
        auto* setup = new GameSetupShell(m_top);
        m_top->AddShell(setup);
        m_top->RunTick();
        if (sideGames)
            setup->ShowSideGamesPage();
        else
            setup->ShowAdvancedPage();
        for (int i = 0; i < 3; ++i)
            m_top->RunTick();
        if (openList)
        {
            openList(setup)->SetExpanded(true);
            m_top->RunTick();
        }
        std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
        const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + name;
        std::string error;
        EXPECT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
        Canvas canvas(800, 600);
        RasteriseScene(canvas);
        m_top->RemoveShell(setup);
        return canvas;
    }

    // Distinct colours in a rectangle: a drawing of ours has several, a placeholder few.
    static size_t Colours(const Canvas& canvas, const RECT& r)
    {
        std::set<uint32_t> colours;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                colours.insert(canvas.PixelAt(x, y));
        return colours.size();
    }
    // Pixels of a rectangle near a colour (0xRRGGBB).
    static int Near(const Canvas& canvas, const RECT& r, uint32_t rgb, int tolerance = 40)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                const uint32_t p = canvas.PixelAt(x, y);
                const int dr = int((p >> 16) & 0xFF) - int((rgb >> 16) & 0xFF);
                const int dg = int((p >> 8) & 0xFF) - int((rgb >> 8) & 0xFF);
                const int db = int(p & 0xFF) - int(rgb & 0xFF);
                n += (dr * dr + dg * dg + db * db) <= tolerance * tolerance ? 1 : 0;
            }
        return n;
    }
};

TEST_F(SetupTabsPictureTest, EachPageIsDrawnWithItsTextsAndOurPictures)
{
    // The skins page: the cream card, the navy well with the white purse, the black lines.
    Canvas skins = Draw(TYPEOFPLAY_SKINS, false, "setup-skins.png");
    EXPECT_NE(skins.PixelAt(446, 520), Bitmaps::FrameColour(CSkinsAdvancedTab::PanelPicture));
    EXPECT_GT(Near(skins, RECT{445, 440, 770, 520}, 0xF6F0DE, 12), 2000);
    EXPECT_GT(Near(skins, RECT{600, 372, 700, 390}, 0x00244E, 12), 200);
    EXPECT_GT(Near(skins, RECT{600, 372, 700, 390}, 0xFFFFFF), 10);
    EXPECT_GT(Near(skins, RECT{430, 438, 778, 519}, 0x000000), 100);
    EXPECT_GT(Colours(skins, RECT{595, 286, 705, 313}), 8u);

    // An open list stands over the controls below it: its rows cover the purse well.
    Canvas open =
        Draw(TYPEOFPLAY_SKINS, false, "setup-skins-open-list.png",
             [](GameSetupShell* setup)
             {
                 return dynamic_cast<CSkinsAdvancedTab*>(setup->GetPage(GameSetupShell::PageSkinsAdvanced))
                     ->GetShotClockList();
             });
    EXPECT_LT(Near(open, RECT{605, 374, 680, 388}, 0x00244E, 12), 100);
    EXPECT_GT(Near(open, RECT{600, 290, 687, 415}, 0x003397, 60), 100); // the rows' navy text

    Canvas skills = Draw(TYPEOFPLAY_SKILLS, false, "setup-skills.png");
    EXPECT_GT(Near(skills, RECT{600, 412, 700, 430}, 0xFFFFFF), 10);
    EXPECT_GT(Near(skills, RECT{430, 448, 778, 486}, 0x000000), 50);

    // The side games: thirteen amounts in their fields, the labels to their left.
    Canvas side = Draw(TYPEOFPLAY_STROKE, true, "setup-side-games.png");
    for (const CSideGamesTab::Row& row : CSideGamesTab::s_rows)
    {
        EXPECT_GT(Near(side, RECT{430, row.top, 612, row.top + 14}, 0x000000), 10) << row.id;
        EXPECT_GT(Near(side, RECT{617, row.top, 676, row.top + 14}, 0xFFFFFF, 12), 100) << row.id;
    }

    Canvas challenge = Draw(TYPEOFPLAY_TOLVO, false, "setup-challenge.png");
    EXPECT_GT(Near(challenge, RECT{450, 370, 589, 388}, 0x000000), 20);
    EXPECT_GT(Colours(challenge, RECT{595, 410, 705, 437}), 8u);
}
} // namespace
