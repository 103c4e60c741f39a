// The season screens as a player sees them: the season page of game setup, the season schedule
// and the two pages of the tournament editor rasterised and written as pictures to the build's
// TestOutput folder, every picture on them drawn from art of its own and their words in place.

#include "EngineTypes/GameSettings.h"
#include "Engine/CourseManager.h"
#include "Engine/SeasonCommand.h"
#include "Engine/SystemCommand.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/GameSetup/GameSetupShell.h"
#include "Game/Screens/GameSetup/SeasonSettingsTab.h"
#include "Game/Screens/Season/EventRoundShell.h"
#include "Game/Screens/Season/SeasonEditState.h"
#include "Game/Screens/Season/SeasonScheduleShell.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/Image/Image.h"
#include "Support/PixelCount.h"
#include "Support/StartedProgramFixture.h"

#include <filesystem>
#include <string>

namespace
{
class SeasonPictureTest : public StartedProgramTest
{
protected:
    // Draws the screen as it stands, writes it, and checks that every picture on it is real art.
    Canvas Shoot(const char* file)
    {
        m_top->RunTick();
        m_top->RunTick();
        int width = 0;
        int height = 0;
        ScreenshotSize(&width, &height);
        Canvas canvas(width, height);
        RasteriseScene(canvas);
        std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
        const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + file;
        std::string error;
        EXPECT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
            if (object.bitmapId > 0)
                EXPECT_TRUE(Bitmaps::HasArt(object.bitmapId)) << file << " " << object.bitmapId;
        return canvas;
    }
    // Whether some visible text of the scene says this.
    static bool Shows(const std::string& words)
    {
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
        {
            if (object.text.find(words) != std::string::npos)
                return true;
            for (const std::string& row : object.rows)
                if (row.find(words) != std::string::npos)
                    return true;
        }
        return false;
    }
};

TEST_F(SeasonPictureTest, TheSeasonScreensAreDrawnWithTheirOwnArtAndWords)
{
    ASSERT_TRUE(m_ok);
    ASSERT_GT(CCourseManager::Instance().GetCount(), 0);
    const std::string course = CCourseManager::Instance().GetCourseInfo(0)->GetName().GetString();
    SeasonEditState::ResetForTests();

    // A season of two tournaments, stored.
    SeasonCommand season;
    season.RemoveAll();
    const int index = season.Create();
    season.Select(index);
    season.Name("Summer Tour");
    for (const char* name : {"Harbour Open", "Lakeside Classic"})
    {
        season.Select(index);
        const int t = season.TournamentAdd();
        season.SelectTournament(t);
        season.TournamentName(name);
        season.TournamentDateMonth(6);
        season.TournamentDateDay(10 + t);
        season.TournamentDateYear(7);
        season.TournamentEventType(1);
        season.TournamentPrizesPurse(4000000);
        const int round = season.RoundAdd();
        season.SelectTournament(t);
        season.TournamentAddRoundReference(round);
        season.SelectRound(round);
        season.RoundCourseName(course.c_str());
        season.RoundCourseGUID(CCourseManager::Instance().GetCourseInfo(0)->GetGuid());
    }
    season.Select(index);
    ASSERT_TRUE(season.SaveToFile());

    // The season page of game setup.
    season.RemoveAll();
    CSystemCommand().GetGameSettings()->GameType(PLAYGOLF_SEASON);
    auto* setup = dynamic_cast<GameSetupShell*>(GetProgramScreenFactory()->CreateGameSetupShell(m_top));
    ASSERT_NE(setup, nullptr);
    m_top->AddShell(setup);
    m_top->RunTick();
    auto* page = dynamic_cast<CSeasonSettingsTab*>(setup->GetPage(GameSetupShell::PageSeason));
    ASSERT_NE(page, nullptr);
    if (setup->GetCurrentPage() != page)
    {
        setup->GetCurrentPage()->Close();
        page->Open();
    }
    // The game's own seasons are listed too; the player picks the new one.
    CListBoxShell* seasons = page->GetSeasonList();
    for (int row = 0; row < seasons->GetRowCount(); ++row)
        if (std::string(seasons->GetListInfo()->GetRow(row).GetString()) == "Summer Tour")
            seasons->SetSelection(row, true);
    page->SendCommand(CSeasonSettingsTab::CMD_LIST);
    EXPECT_EQ(setup->GetSelectedRow(), 0) << "a season game opens on the season row";
    {
        Canvas canvas = Shoot("season-setup-page.png");
        EXPECT_TRUE(Shows("Summer Tour"));
        EXPECT_TRUE(Shows("Next event: Harbour Open"));
        // The pale well of the season list with the selected name in red on it.
        EXPECT_GT(TestPixels::CountNear(canvas, RECT{450, 250, 740, 365}, 0xFFFDF6, 12), 20000);
        EXPECT_GT(TestPixels::CountNear(canvas, RECT{458, 256, 731, 359}, 0xA00000, 60), 40);
        // The season's lines stand in the box below the list, clear of its border on every side.
        SceneObject box;
        ASSERT_TRUE(AnimatorScene::Instance().FindBitmap(CSeasonSettingsTab::InfoPicture, &box));
        for (int line = 0; line < CSeasonSettingsTab::LineCount; ++line)
        {
            const RECT r = page->GetLine(line)->GetTextInfo()->GetRect();
            EXPECT_GE(r.top - box.bounds.top, 3) << line;
            EXPECT_GE(r.left - box.bounds.left, 3) << line;
            EXPECT_GE(box.bounds.bottom - r.bottom, 3) << line;
            EXPECT_GE(box.bounds.right - r.right, 3) << line;
        }
    }
    m_top->RemoveShell(setup);

    // The schedule.
    SeasonEditState state;
    SeasonCommand loaded;
    ASSERT_TRUE(loaded.LoadFromFile("Summer Tour"));
    state.SelectSeason(loaded.GetSeasonId());
    auto* schedule =
        dynamic_cast<CSeasonScheduleShell*>(GetProgramScreenFactory()->CreateSeasonScheduleShell(m_top, 3));
    ASSERT_NE(schedule, nullptr);
    m_top->AddShell(schedule);
    m_top->RunTick();
    schedule->GetList()->SetSelection(1, true);
    schedule->SendCommand(CSeasonScheduleShell::CMD_LIST);
    {
        Canvas canvas = Shoot("season-schedule.png");
        EXPECT_TRUE(Shows("Lakeside Classic"));
        EXPECT_TRUE(Shows("Season schedule"));
        // The cream card and the edit button shown for the selected tournament.
        EXPECT_GT(TestPixels::CountNear(canvas, RECT{190, 270, 700, 480}, 0xFFFDF6, 12), 40000);
        EXPECT_GT(TestPixels::CountNear(canvas, RECT{375, 496, 515, 522}, 0xFFE9A8, 20), 1500);
    }
    schedule->SendCommand(CSeasonScheduleShell::CMD_EDIT);
    m_top->RunTick();
    m_top->RunTick();
    EXPECT_FALSE(m_top->HasShell(schedule));

    // The tournament editor on a copy of the second tournament, both pages.
    auto* editor = dynamic_cast<CEventRoundShell*>(GetProgramScreenFactory()->CreateEventRoundShell(m_top));
    ASSERT_NE(editor, nullptr);
    m_top->AddShell(editor);
    m_top->RunTick();
    {
        Canvas canvas = Shoot("season-event-settings.png");
        EXPECT_TRUE(Shows("Lakeside Classic"));
        EXPECT_TRUE(Shows("$4,000,000"));
        EXPECT_TRUE(Shows("06/11/07"));
        EXPECT_TRUE(Shows(course));
        EXPECT_GT(TestPixels::CountNear(canvas, RECT{200, 220, 380, 520}, 0xFFFDF6, 12), 30000);
        // The name field stands in its pale well.
        EXPECT_GT(TestPixels::CountNear(canvas, RECT{620, 238, 745, 256}, 0xFFFDF6, 3), 1500);
    }
    editor->SendCommand(CEventRoundShell::CMD_ADVANCED_PAGE);
    {
        Canvas canvas = Shoot("season-event-advanced.png");
        EXPECT_LT(TestPixels::CountNear(canvas, RECT{620, 238, 745, 256}, 0xFFFDF6, 3), 200)
            << "the settings page's wells go with it";
        EXPECT_TRUE(Shows("Top 70 and ties"));
        EXPECT_FALSE(Shows("$4,000,000")) << "the settings page's fields are hidden";
    }
    editor->OnDone();
    m_top->RunTick();
    m_top->RunTick();
    EXPECT_FALSE(m_top->HasShell(editor));
    SeasonEditState::ResetForTests();
}
} // namespace
