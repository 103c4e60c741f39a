// The season schedule under a real top shell: its rows and their tournaments, adding, editing and
// deleting tournaments, and what forward and done do with the season's name and file.

#include "Game/App/ScreenFactory.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/Season/SeasonScheduleShell.h"
#include "Game/Season/SeasonFixture.h"

#include <fstream>

namespace
{
// A season service that gives no schedule line for one tournament.
class ScheduleWithoutALine : public CSeasonScheduleShell
{
public:
    ScheduleWithoutALine(CShell* owner, int silent) : CSeasonScheduleShell(owner), m_silent(silent) {}

protected:
    const char* DescriptionOf(int tournament) override
    {
        return tournament == m_silent ? nullptr : CSeasonScheduleShell::DescriptionOf(tournament);
    }

private:
    int m_silent;
};

class SeasonScheduleTest : public SeasonScreenTest
{
protected:
    // Opens the schedule on a season as the top shell does (through the program's factory).
    CSeasonScheduleShell* Open(int seasonIndex, int origin, bool fresh = true)
    {
        SeasonEditState state;
        if (fresh)
            state.SelectSeason(seasonIndex);
        m_screen = dynamic_cast<CSeasonScheduleShell*>(
            GetProgramScreenFactory()->CreateSeasonScheduleShell(m_top, origin));
        EXPECT_NE(m_screen, nullptr);
        m_top->AddShell(m_screen);
        Step();
        return m_screen;
    }
    bool IsOpen() const { return m_top->HasShell(m_screen); }
    void SelectRowOf(const std::string& tournament)
    {
        CListBoxShell* list = m_screen->GetList();
        for (int row = 0; row < list->GetRowCount(); ++row)
            if (std::string(list->GetListInfo()->GetRow(row).GetString()).find(tournament) !=
                std::string::npos)
            {
                list->SetSelection(row, true);
                m_screen->SendCommand(CSeasonScheduleShell::CMD_LIST);
                return;
            }
        ADD_FAILURE() << "no row shows " << tournament;
    }
    void Forward()
    {
        m_screen->OnForward();
        Step(2);
    }

    CSeasonScheduleShell* m_screen = nullptr;
};

// A tournament for which the service gives no line still has its row, and every row opens the
// tournament it shows.
TEST_F(SeasonScheduleTest, EveryRowOpensTheTournamentItShows)
{
    const int index = MakeSeason("Alpha", {"First Cup", "Second Cup", "Third Cup"});
    SeasonEditState state;
    state.SelectSeason(index);
    state.SetOrigin(SeasonEditState::OriginExistingSeason);
    m_screen = new ScheduleWithoutALine(m_top, 1);
    m_top->AddShell(m_screen);
    Step();

    EXPECT_EQ(m_screen->GetList()->GetRowCount(), 3);
    const struct
    {
        const char* shown;
        int tournament;
    } cases[] = {{"First Cup", 0}, {"Second Cup", 1}, {"Third Cup", 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        SelectRowOf(c.shown);
        EXPECT_EQ(m_screen->SelectedTournament(), c.tournament);
    }
    // Editing the last row works on a copy of the third tournament.
    SelectRowOf("Third Cup");
    m_screen->SendCommand(CSeasonScheduleShell::CMD_EDIT);
    Step(2);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(state.GetReplacedTournament(), 2);
    EXPECT_EQ(state.GetTournamentEdit(), SeasonEditState::EditCopy);
    SeasonCommand season;
    season.Select(index);
    season.SelectTournament(state.GetTournament());
    EXPECT_STREQ(season.TournamentName(), "Third Cup");
}

// Forward with each kind of typed name: what is asked, what files there are afterwards, and
// whether the screen stays.
TEST_F(SeasonScheduleTest, ForwardWritesUnderTheTypedNameOrRefusesIt)
{
    struct Case
    {
        const char* typed;
        // Makes the folder ready: another season's file, or a file of the new name that cannot be
        // written.
        const char* otherFile;
        bool unwritable;
        int box;
        bool stays;
        bool alphaFileAfter;
        const char* newFileAfter;
    };
    const Case cases[] = {
        {"Beta", nullptr, false, 0, false, false, "Beta"},
        {"Alpha", nullptr, false, 0, false, true, nullptr},
        {"Gamma", "Gamma", false, CSeasonScheduleShell::MsgNameTaken, true, true, "Gamma"},
        {"", nullptr, false, CSeasonScheduleShell::MsgEmptyName, true, true, nullptr},
        // The new file cannot be written: the old one is kept and the screen stays.
        {"Delta", nullptr, true, CSeasonScheduleShell::MsgNotSaved, true, true, nullptr},
        // Names that would lead out of the season folder or cannot name a file.
        {"../Escaped", nullptr, false, CSeasonScheduleShell::MsgBadName, true, true, nullptr},
        {"sub/Inner", nullptr, false, CSeasonScheduleShell::MsgBadName, true, true, nullptr},
        {"back\\slash", nullptr, false, CSeasonScheduleShell::MsgBadName, true, true, nullptr},
        {"bell\x07", nullptr, false, CSeasonScheduleShell::MsgBadName, true, true, nullptr},
        {"..", nullptr, false, CSeasonScheduleShell::MsgBadName, true, true, nullptr},
        {"A name far longer than twenty-eight", nullptr, false, CSeasonScheduleShell::MsgBadName, true, true,
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        SeasonCommand().RemoveAll();
        std::error_code error;
        std::filesystem::remove_all(SeasonCommand().InstallDir(), error);
        const int index = MakeSeason("Alpha", {"Spring Cup"});
        if (c.otherFile)
            MakeSeason(c.otherFile, {});
        const std::string folder = SeasonCommand().InstallDir();
        if (c.unwritable)
            std::filesystem::create_symlink("/nonexistent-folder/of/a/season.gsf",
                                            folder + "/" + c.typed + ".gsf");
        EngineCalls::Clear();
        Open(index, SeasonEditState::OriginExistingSeason);
        m_screen->GetNameField()->SetText(c.typed);
        Forward();

        EXPECT_EQ(IsOpen(), c.stays);
        for (int box : {0 + CSeasonScheduleShell::MsgNameTaken, 0 + CSeasonScheduleShell::MsgEmptyName,
                        0 + CSeasonScheduleShell::MsgNotSaved, 0 + CSeasonScheduleShell::MsgBadName})
            EXPECT_EQ(Boxes(box), box == c.box ? 1 : 0) << box;
        EXPECT_EQ(FileThere("Alpha"), c.alphaFileAfter);
        if (c.newFileAfter)
            EXPECT_TRUE(FileThere(c.newFileAfter));
        // Nothing is ever written outside the season folder.
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::path(folder).parent_path() / "Escaped.gsf", error));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / "sub", error));
        if (c.stays)
        {
            // The season keeps its name while the screen stays.
            SeasonCommand season;
            season.Select(index);
            EXPECT_STREQ(season.Name(), "Alpha");
            if (IsOpen())
                m_top->RemoveShell(m_screen);
        }
        else
        {
            EXPECT_EQ(m_screen == nullptr ? 0 : SeasonEditState().GetOrigin(), 0);
        }
        m_screen = nullptr;
    }
}

// Add and edit leave for the tournament editor with the edit set up; delete asks first.
TEST_F(SeasonScheduleTest, AddEditAndDeleteSetUpTheEditOrAsk)
{
    const int index = MakeSeason("Alpha", {"Spring Cup", "Summer Cup"});
    Open(index, SeasonEditState::OriginExistingSeason);
    SeasonEditState state;
    EXPECT_EQ(std::string(m_screen->GetNameField()->GetText().GetString()), "Alpha");
    EXPECT_FALSE(m_screen->GetEditButton()->IsShown()) << "no row is selected yet";

    // Delete, declined: the season counts as changed all the same.
    SelectRowOf("Summer Cup");
    EXPECT_TRUE(m_screen->GetEditButton()->IsShown());
    m_host.QueueAnswer(IDNO);
    m_screen->SendCommand(CSeasonScheduleShell::CMD_DELETE);
    EXPECT_EQ(Boxes(CSeasonScheduleShell::MsgDelete), 1);
    EXPECT_TRUE(state.IsModified());
    EXPECT_EQ(TournamentNames(index), (std::vector<std::string>{"Spring Cup", "Summer Cup"}));
    // Accepted: the tournament goes, with its round.
    SelectRowOf("Summer Cup");
    m_host.QueueAnswer(IDYES);
    m_screen->SendCommand(CSeasonScheduleShell::CMD_DELETE);
    EXPECT_EQ(TournamentNames(index), (std::vector<std::string>{"Spring Cup"}));
    EXPECT_EQ(m_screen->GetList()->GetRowCount(), 1);
    EXPECT_FALSE(m_screen->GetEditButton()->IsShown());

    // Add: a new tournament with the default name; the typed season name waits for the return.
    m_screen->GetNameField()->SetText("Renamed");
    m_screen->SendCommand(CSeasonScheduleShell::CMD_ADD);
    Step(2);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(state.GetTournamentEdit(), SeasonEditState::EditNew);
    EXPECT_EQ(state.GetTournament(), 1);
    EXPECT_EQ(state.GetReplacedTournament(), -1);
    EXPECT_EQ(state.GetPendingName(), "Renamed");
    EXPECT_EQ(TournamentNames(index), (std::vector<std::string>{"Spring Cup", "tournament"}));
    EXPECT_EQ(m_log.Count("factory.CEventRoundShell"), 1);

    // Back from the editor the typed name is shown again.
    Open(index, SeasonEditState::OriginExistingSeason, false);
    EXPECT_EQ(std::string(m_screen->GetNameField()->GetText().GetString()), "Renamed");
}

// Done on a changed season asks; no keeps the screen, yes drops the season from memory and leaves
// its file as it was.
TEST_F(SeasonScheduleTest, DoneAsksBeforeThrowingChangesAway)
{
    const int index = MakeSeason("Alpha", {"Spring Cup"});
    Open(index, SeasonEditState::OriginExistingSeason);
    SeasonEditState state;
    state.SetModified(true);
    m_host.QueueAnswer(IDNO);
    m_screen->OnDone();
    Step(2);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Boxes(CSeasonScheduleShell::MsgDiscard), 1);
    m_host.QueueAnswer(IDYES);
    m_screen->OnDone();
    Step(2);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(FileThere("Alpha"));
    EXPECT_FALSE(SeasonCommand(index).IsValidSeason());
    EXPECT_EQ(state.GetOrigin(), 0);
}

// A tournament under way is greyed, and neither edit nor delete touches it.
TEST_F(SeasonScheduleTest, ATournamentUnderWayIsGreyedAndKeptAsItIs)
{
    const int index = MakeSeason("Alpha", {"Spring Cup", "Summer Cup"});
    {
        SeasonCommand season;
        season.Select(index);
        season.SelectTournament(0);
        ASSERT_TRUE(season.TournamentBegin());
    }
    Open(index, SeasonEditState::OriginExistingSeason);
    ListBoxInfo* rows = m_screen->GetList()->GetListInfo();
    EXPECT_TRUE(rows->IsRowOff(0));
    EXPECT_FALSE(rows->IsRowOff(1));
    SelectRowOf("Spring Cup");
    EXPECT_FALSE(m_screen->GetEditButton()->IsShown());
    EXPECT_FALSE(m_screen->GetDeleteButton()->IsShown());
    // A double click (the edit command) and the delete command do nothing.
    m_screen->SendCommand(CSeasonScheduleShell::CMD_EDIT);
    m_screen->SendCommand(CSeasonScheduleShell::CMD_DELETE);
    Step(2);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Boxes(CSeasonScheduleShell::MsgDelete), 0);
    EXPECT_EQ(TournamentNames(index), (std::vector<std::string>{"Spring Cup", "Summer Cup"}));
    SelectRowOf("Summer Cup");
    EXPECT_TRUE(m_screen->GetEditButton()->IsShown());
}

// A new season's schedule starts with the keyboard in the empty name field.
TEST_F(SeasonScheduleTest, ANewSeasonStartsInTheNameField)
{
    SeasonCommand season;
    const int index = season.Create();
    Open(index, SeasonEditState::OriginNewSeason);
    EXPECT_TRUE(m_screen->GetNameField()->IsEditing());
    EXPECT_EQ(m_screen->GetNameField()->GetText().GetLength(), 0);
    EXPECT_EQ(m_screen->GetList()->GetRowCount(), 0);
}
} // namespace
