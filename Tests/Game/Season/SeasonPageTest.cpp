// The season page of the game setup screen, and the top shell's commands that open the season
// screens: the season files listed, the lines on the selected season, new, edit and delete.

#include "EngineTypes/GameSettings.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/Season.h"
#include "Engine/SystemCommand.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/GameSetup/GameSetupShell.h"
#include "Game/Screens/GameSetup/SeasonSettingsTab.h"
#include "Game/Screens/Season/EventRoundShell.h"
#include "Game/Screens/Season/SeasonScheduleShell.h"
#include "Game/Season/SeasonFixture.h"
#include "Platform/Animator/Widgets.h"

#include <algorithm>
#include <fstream>

namespace
{
// Drives the season page of game setup through its commands and checks the list, lines, buttons,
// season files and edit state that result. Most tests store seasons with MakeSeason, empty the
// engine's memory with RemoveAll so that the page has to read the files, then call Open and Pick
// before sending a command. Open must come first, since the other helpers use the page it finds.
// The last test works on the base fixture instead and posts commands straight to the top shell.
class SeasonPageTest : public SeasonScreenTest
{
protected:
    SeasonPageTest()
    {
        // The parent records into m_log, where the test of new and edit later looks for the result
        // code the setup screen closes with.
        m_parent = new RecordingShell("parent", &m_log, RECT{0, 0, 800, 600});
        m_top->AddShell(m_parent);
        CSystemCommand().GetGameSettings()->GameType(PLAYGOLF_SEASON);
    }
    CSeasonSettingsTab* Open()
    {
        m_setup = new GameSetupShell(m_parent);
        m_parent->AddShell(m_setup);
        Step(2);
        m_page = dynamic_cast<CSeasonSettingsTab*>(m_setup->GetPage(GameSetupShell::PageSeason));
        EXPECT_NE(m_page, nullptr);
        // The page may already be open after the ticks, and it is not opened twice. The null check
        // is needed because EXPECT_NE reports a failure but lets the function go on.
        if (m_page && !m_page->IsOpen())
            m_page->Open();
        return m_page;
    }
    void Pick(const std::string& name)
    {
        CListBoxShell* list = m_page->GetSeasonList();
        for (int row = 0; row < list->GetRowCount(); ++row)
            if (name == list->GetListInfo()->GetRow(row).GetString())
            {
                list->SetSelection(row, true);
                m_page->SendCommand(CSeasonSettingsTab::CMD_LIST);
                return;
            }
        // Reached only when no row matched, as a match returns from the loop. The failure does not
        // stop the test, so later checks then run on whatever was selected before.
        ADD_FAILURE() << name << " is not listed";
    }
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        CListBoxShell* list = m_page->GetSeasonList();
        for (int row = 0; row < list->GetRowCount(); ++row)
            names.push_back(list->GetListInfo()->GetRow(row).GetString());
        // Directory order is unspecified, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Line(int line) const { return m_page->GetLine(line)->GetText().GetString(); }
    bool ButtonDisabled(int index) const { return m_page->GetButton(index)->IsDisabled(); }
    void Close()
    {
        // Ticks until the setup screen has left the parent and the parent's queue is empty. The
        // limit of 10 ticks makes a screen that never closes fail the checks that follow instead
        // of hanging the run.
        for (int i = 0; i < 10 && (m_parent->HasShell(m_setup) || m_parent->GetQueueLength() > 0); ++i)
            Step();
    }

    RecordingShell* m_parent = nullptr;
    GameSetupShell* m_setup = nullptr;
    CSeasonSettingsTab* m_page = nullptr;
};

// Which files of the season folder are seasons, and under which names.
TEST_F(SeasonPageTest, TheSeasonFilesAreListedByTheirNames)
{
    const std::string folder = m_userFolder.File("SeasonFiles");
    // A directory with the right ending must not be listed as a season.
    std::filesystem::create_directories(folder + "/dir.gsf");
    // Every file holds just "x", so listing goes by name and not by content. "a.gsf.gsf" loses
    // both endings and gives "a", "B.GSF" shows that case is ignored, and "gsf" without a dot does
    // not count. "Season Statistics" is left out because its name is passed as the second
    // argument.
    for (const char* file : {"a.gsf.gsf", "Spring.gsf", "Season Statistics.gsf", "notes.txt", "B.GSF", "gsf"})
        std::ofstream(folder + "/" + file) << "x";
    std::vector<std::string> names = CSeasonSettingsTab::SeasonNames(folder, "Season Statistics");
    // The sort is by character code, which puts "B" and "Spring" before "a".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"B", "Spring", "a"}));
    EXPECT_TRUE(CSeasonSettingsTab::SeasonNames(folder + "/missing", "").empty());
}

// The lines on the selected season; an empty season or one that cannot be read shows none.
TEST_F(SeasonPageTest, TheLinesDescribeTheSelectedSeason)
{
    // Not saved yet, so that the event type and purse set below are part of the file when it is
    // written.
    const int alpha = MakeSeason("Alpha", {"Spring Cup"}, false);
    {
        SeasonCommand season;
        season.Select(alpha);
        season.SelectTournament(0);
        season.TournamentEventType(2);
        season.TournamentPrizesPurse(6000000);
        season.SaveToFile();
    }
    MakeSeason("Empty", {});
    // A readable season stored under this name still has to stay out of the page's list.
    MakeSeason("Season Statistics", {"Hidden"});
    std::ofstream(SeasonFile("Broken")) << "not a season";
    SeasonCommand().RemoveAll();
    Open();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Broken", "Empty"}));

    Pick("Alpha");
    EXPECT_EQ(Line(CSeasonSettingsTab::LineTournament), "Next event: Spring Cup");
    EXPECT_EQ(Line(CSeasonSettingsTab::LineEventType), "Event type: Major Championship");
    EXPECT_EQ(Line(CSeasonSettingsTab::LinePurse), "Purse: $6,000,000");
    EXPECT_EQ(Line(CSeasonSettingsTab::LineCourse), "Course: " + CourseName(0));
    // RemoveAll emptied the memory, so the first season loaded gets index 0; an untouched edit
    // state would answer -1.
    EXPECT_EQ(SeasonEditState().GetSeason(), 0) << "the loaded season is the one the edit state holds";
    // Alpha was picked first, so its lines would still be showing if the page did not clear them.
    for (const char* other : {"Empty", "Broken"})
    {
        SCOPED_TRACE(other);
        Pick(other);
        for (int line = 0; line < CSeasonSettingsTab::LineCount; ++line)
            EXPECT_EQ(Line(line), "") << line;
    }
    // "Broken" is still selected here: edit and delete stay enabled even for a file that cannot be
    // read.
    EXPECT_FALSE(ButtonDisabled(1));
    EXPECT_FALSE(ButtonDisabled(2));
}

// A season whose every tournament has been played says so, with a round of 0 and a dash in the
// other lines.
TEST_F(SeasonPageTest, ACompletedSeasonSaysSo)
{
    const int index = MakeSeason("Done Tour", {"Last Cup"}, false);
    // The flag is set directly on the engine's season in memory, and the save below carries it
    // into the file that the page reads.
    CGolfKernel::GetKernel()->SeasonManager()->At(index)->tournaments[0].completed = true;
    {
        SeasonCommand season;
        season.Select(index);
        ASSERT_TRUE(season.IsCompleted());
        ASSERT_TRUE(season.SaveToFile());
    }
    SeasonCommand().RemoveAll();
    Open();
    Pick("Done Tour");
    EXPECT_EQ(Line(CSeasonSettingsTab::LineTournament), "Next event: Season complete");
    EXPECT_EQ(Line(CSeasonSettingsTab::LineRound), "Round: 0");
    // Adding 0 turns each enumerator into an int. Only the last three characters are compared, so
    // any label may stand before the dash.
    for (int line : {0 + CSeasonSettingsTab::LineEventType, 0 + CSeasonSettingsTab::LineEligibility,
                     0 + CSeasonSettingsTab::LinePurse, 0 + CSeasonSettingsTab::LineCourse})
        EXPECT_EQ(Line(line).substr(Line(line).size() - 3), ": -") << line;
}

// Deleting asks; the last season deleted leaves an empty list and no edit or delete.
TEST_F(SeasonPageTest, DeletingTheLastSeasonLeavesNothingToEdit)
{
    MakeSeason("Alpha", {"Spring Cup"});
    SeasonCommand().RemoveAll();
    Open();
    Pick("Alpha");
    // The answer is queued before the command because the question is asked while SendCommand
    // runs. IDNO must leave both the file and its row.
    m_host.QueueAnswer(IDNO);
    m_page->SendCommand(CSeasonSettingsTab::CMD_DELETE);
    EXPECT_TRUE(FileThere("Alpha"));
    EXPECT_EQ(Listed().size(), 1u);
    m_host.QueueAnswer(IDYES);
    m_page->SendCommand(CSeasonSettingsTab::CMD_DELETE);
    EXPECT_FALSE(FileThere("Alpha"));
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(ButtonDisabled(1));
    EXPECT_TRUE(ButtonDisabled(2));
    EXPECT_FALSE(ButtonDisabled(0)) << "a new season can always be started";
    EXPECT_EQ(Line(CSeasonSettingsTab::LineTournament), "");
}

// A season file that no longer reads is listed and can still be deleted, after the question; the
// other seasons stay.
TEST_F(SeasonPageTest, ASeasonFileThatDoesNotReadCanBeDeleted)
{
    MakeSeason("Alpha", {"Spring Cup"});
    MakeSeason("Broken", {"Summer Cup"});
    SeasonCommand().RemoveAll();
    {
        // The stored season is replaced as a whole, and the block closes the stream so that the
        // new bytes are on disk before the page opens.
        std::ofstream damaged(SeasonFile("Broken"), std::ios::binary | std::ios::trunc);
        damaged << "PZSEASON damaged";
    }
    Open();
    Pick("Broken");
    EXPECT_EQ(Line(CSeasonSettingsTab::LineTournament), "");
    m_host.QueueAnswer(IDNO);
    m_page->SendCommand(CSeasonSettingsTab::CMD_DELETE);
    EXPECT_TRUE(FileThere("Broken"));
    m_host.QueueAnswer(IDYES);
    m_page->SendCommand(CSeasonSettingsTab::CMD_DELETE);
    EXPECT_FALSE(FileThere("Broken"));
    EXPECT_TRUE(FileThere("Alpha"));
    EXPECT_EQ(Listed(), std::vector<std::string>{"Alpha"});
}

// New and edit close the setup screen for the schedule, with the edit state set up.
TEST_F(SeasonPageTest, NewAndEditOpenTheSchedule)
{
    const struct
    {
        int command;
        int result;
        // The result is the code the parent receives when setup closes: 140 with origin 0 for new,
        // 141 with origin 3 for edit.
        int origin;
    } cases[] = {{CSeasonSettingsTab::CMD_NEW, 140, 0}, {CSeasonSettingsTab::CMD_EDIT, 141, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        // Drops the season that the previous pass left in memory. The second RemoveAll drops the
        // one just made and leaves only its file.
        SeasonCommand().RemoveAll();
        MakeSeason("Alpha", {"Spring Cup"});
        SeasonCommand().RemoveAll();
        // Cleared on each pass so that the count of 1 below covers this pass alone.
        m_log.Clear();
        Open();
        Pick("Alpha");
        m_page->SendCommand(c.command);
        Close();
        EXPECT_EQ(m_log.Count("parent.tick " + std::to_string(c.result)), 1);
        SeasonEditState state;
        EXPECT_EQ(state.GetOrigin(), c.origin);
        SeasonCommand season(state.GetSeason());
        EXPECT_TRUE(season.IsValidSeason());
        // New gives a valid season without a name, even though Alpha was selected in the list.
        EXPECT_EQ(std::string(season.Name()), c.command == CSeasonSettingsTab::CMD_NEW ? "" : "Alpha");
    }
}

// An empty season folder: nothing listed, and nothing to edit or delete.
TEST_F(SeasonPageTest, WithoutSeasonFilesOnlyNewCanBeUsed)
{
    Open();
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(ButtonDisabled(1));
    EXPECT_TRUE(ButtonDisabled(2));
    EXPECT_FALSE(ButtonDisabled(0));
}

// The top shell's season commands open the program's season screens, with the origin each gives.
TEST_F(SeasonScreenTest, TheTopShellsSeasonCommandsOpenTheSeasonScreens)
{
    m_top->SetScreenFactory(GetProgramScreenFactory());
    const int index = MakeSeason("Alpha", {"Spring Cup"});
    const struct
    {
        int command;
        bool schedule;
        // Commands 140 and 143 must change the origin to 2; the others must end with 3. Only 145
        // opens the event screen instead of the schedule.
        int origin;
    } cases[] = {{140, true, 2}, {141, true, 3}, {143, true, 2}, {144, true, 3}, {145, false, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        SeasonEditState state;
        state.SelectSeason(index);
        // Set after SelectSeason, which would wipe it. Starting from 3 shows that the commands
        // expecting 2 really write the origin.
        state.SetOrigin(3);
        // The event screen edits a tournament, so one is added and marked as new before the
        // command is posted.
        if (!c.schedule)
        {
            SeasonCommand season;
            season.Select(index);
            state.SetTournamentEdit(SeasonEditState::EditNew);
            state.SetTournament(season.TournamentAdd());
        }
        EXPECT_TRUE(GetProgramScreenFactory()->HasScreenFor(c.command));
        m_top->PostCommand(c.command);
        Step(2);
        CShell* opened = nullptr;
        for (int i = 0; i < m_top->GetShellCount(); ++i)
        {
            CShell* child = m_top->GetShellAt(i);
            if (c.schedule ? dynamic_cast<CSeasonScheduleShell*>(child) != nullptr
                           : dynamic_cast<CEventRoundShell*>(child) != nullptr)
                opened = child;
        }
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(state.GetOrigin(), c.origin);
        // Removed so that the search in the next pass cannot find this screen again.
        m_top->RemoveShell(opened);
    }
}
} // namespace
