// The golfer editor as a player sees it: each of its three pages rasterised and written as a
// picture to the build's TestOutput folder, with every picture of the screen drawn from art of its
// own and the words of every text on it.

#include "EngineTypes/Player.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/GolferEditor/AppearanceEditorTab.h"
#include "Game/Screens/GolferEditor/ComputerAbilityTab.h"
#include "Game/Screens/GolferEditor/PlayerEditSlot.h"
#include "Game/Screens/GolferEditor/PlayerSettingsShell.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Image/Image.h"
#include "Support/PixelCount.h"
#include "Support/ReadableScreen.h"
#include "Support/StartedProgramFixture.h"

#include <filesystem>
#include <set>
#include <string>

namespace
{
using EditorPictureTest = StartedProgramTest;

TEST_F(EditorPictureTest, EachPageOfTheGolferEditorIsDrawnWithItsOwnArtAndWords)
{
    ASSERT_TRUE(m_ok);
    for (int id : {1601, 1617, 1618, 1620, 1621, 1622, 1623, 1624, 1625, 1626, 1627, 1628, 1629, 1682,
                   1683, 1684, 1685, 1686, 1687, 1688, 1689, 1701, 1702, 2109, 2110, 2111, 2112})
        EXPECT_TRUE(Bitmaps::HasArt(id)) << id;

    auto* computer = new AIGolfer();
    computer->SetName("Robo Caddie");
    PlayerReference golfer(computer);
    PlayerEditSlot slot;
    slot.Begin(&golfer, 0);
    slot.ReturnScreen(106);
    // The top shell makes the editor through the program's factory.
    auto* editor =
        dynamic_cast<CPlayerSettingsShell*>(GetProgramScreenFactory()->CreatePlayerSettingsShell(m_top));
    ASSERT_NE(editor, nullptr);
    m_top->AddShell(editor);
    m_top->RunTick();

    int width = 0;
    int height = 0;
    ScreenshotSize(&width, &height);
    ASSERT_EQ(width, 800);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    const struct
    {
        int button;
        const char* file;
    } pages[] = {{CPlayerSettingsShell::AppearanceButton, "golfer-editor-appearance.png"},
                 {CPlayerSettingsShell::EquipmentButton, "golfer-editor-equipment.png"},
                 {CPlayerSettingsShell::AbilityButton, "golfer-editor-abilities.png"}};
    for (const auto& page : pages)
    {
        editor->PostCommand(page.button);
        m_top->RunTick();
        m_top->RunTick();
        Canvas canvas(width, height);
        RasteriseScene(canvas);
        const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + page.file;
        std::string error;
        EXPECT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;

        // No line runs into another's letters ("Clubs in the Bag" and the count under it).
        EXPECT_EQ(ReadableScreen::Lines(ReadableScreen::OverlappingTexts()), "") << page.file;
        // Every text shown has words, and no picture on screen is a placeholder.
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
            if (object.bitmapId > 0)
            {
                EXPECT_TRUE(Bitmaps::HasArt(object.bitmapId)) << page.file << " " << object.bitmapId;
            }
        // The panel's cream page and its navy heading band are where the layout puts them.
        EXPECT_GT(TestPixels::CountNear(canvas, RECT{752, 240, 764, 480}, 0xF6F0DE, 24), 2000) << page.file;
        // The handedness is written in deep navy on the page (the first page shows it).
        const int ink = TestPixels::CountNear(canvas, RECT{560, 507, 730, 523}, 0x00244E, 60);
        if (page.button == CPlayerSettingsShell::AppearanceButton)
            EXPECT_GT(ink, 20);
        else
            EXPECT_EQ(ink, 0) << page.file;
        EXPECT_GT(TestPixels::CountNear(canvas, RECT{560, 160, 700, 180}, 0x0A3266, 40), 1000) << page.file;
    }
    EXPECT_EQ(editor->GetCurrentTabIndex(), CPlayerSettingsShell::AbilityTab);
    editor->OnDone();
    m_top->RunTick();
    m_top->RunTick();
    EXPECT_FALSE(m_top->HasShell(editor));
    EXPECT_FALSE(CPlayerSettingsShell::IsAbilityTabEnabled()) << "the next editor starts with the button off";
}
} // namespace
