// The tournament and round editor and its two pages under a real top shell: the event types and
// their rounds, the course, date and purse as typed, the advanced page's rows, and what forward
// and done leave in the season.

#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/Season/EventRoundShell.h"
#include "Game/Screens/Season/EventTabs.h"
#include "Game/Screens/Season/SeasonScheduleShell.h"
#include "Game/Season/SeasonFixture.h"

namespace
{
class EventEditorTest : public SeasonScreenTest
{
protected:
    // A season with one stored tournament; the editor opened on a new tournament or on a copy.
    void Begin(bool copy, const std::vector<std::string>& tournaments = {"Spring Cup"})
    {
        m_season = MakeSeason("Alpha", tournaments);
        SeasonEditState state;
        state.SelectSeason(m_season);
        state.SetOrigin(SeasonEditState::OriginExistingSeason);
        SeasonCommand season;
        season.Select(m_season);
        if (copy)
        {
            state.SetTournamentEdit(SeasonEditState::EditCopy);
            season.SelectTournament(0);
            state.SetReplacedTournament(0);
            const int working = season.TournamentCopy();
            state.SetTournament(working);
            season.SelectTournament(working);
            state.SetRound(season.TournamentRoundReference(1));
        }
        else
        {
            state.SetTournamentEdit(SeasonEditState::EditNew);
            const int working = season.TournamentAdd();
            state.SetTournament(working);
            state.SetReplacedTournament(-1);
        }
        m_editor = dynamic_cast<CEventRoundShell*>(GetProgramScreenFactory()->CreateEventRoundShell(m_top));
        ASSERT_NE(m_editor, nullptr);
        m_top->AddShell(m_editor);
        Step();
    }
    SettingsTab* Settings() { return m_editor->GetSettingsPage(); }
    AdvancedTab* Advanced() { return m_editor->GetAdvancedPage(); }
    void PickType(int type)
    {
        m_editor->GetEventTypeList()->SetSelection(type, true);
        m_editor->SendCommand(CEventRoundShell::CMD_EVENT_TYPE);
    }
    bool IsOpen() const { return m_top->HasShell(m_editor); }
    void Forward()
    {
        m_editor->OnForward();
        Step(2);
    }
    // The working tournament as the season holds it now.
    SeasonCommand Working()
    {
        SeasonCommand season;
        season.Select(m_season);
        season.SelectTournament(SeasonEditState().GetTournament());
        return season;
    }
    static std::vector<int> RoundsOf(SeasonCommand& season)
    {
        std::vector<int> rounds;
        for (int n = 1; n <= 10 && season.TournamentRoundReference(n) >= 0; ++n)
            rounds.push_back(season.TournamentRoundReference(n));
        return rounds;
    }

    int m_season = -1;
    CEventRoundShell* m_editor = nullptr;
};

// Each event type: the rounds forward writes, their type of play, the purse shown, which
// advanced lists can be used, their default rows, and where the cut goes.
TEST_F(EventEditorTest, EachEventTypeWritesItsRoundsPurseAndCut)
{
    struct Case
    {
        int type;
        int rounds;
        int typeOfPlay;
        const char* purse;
        bool cutList;
        bool eligibilityList;
        int cut, eligibility, conditions;
    };
    const Case cases[] = {
        {0, 6, 1, "$0", false, false, 0, 0, 2},         {1, 4, 1, "$4,000,000", true, true, 1, 2, 1},
        {2, 4, 1, "$6,000,000", true, true, 2, 2, 0},   {3, 1, 7, "$2,000,000", false, true, 0, 2, 1},
        {4, 1, 2, "$2,000,000", false, true, 0, 2, 1},  {5, 4, 3, "$2,000,000", true, true, 1, 2, 1},
        {6, 1, 13, "$2,000,000", false, true, 0, 2, 1}, {7, 1, 1, "$2,000,000", false, true, 0, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        SeasonCommand().RemoveAll();
        Begin(false);
        PickType(c.type);
        EXPECT_EQ(std::string(Settings()->GetPurseField()->GetText().GetString()), c.purse);
        // The player sees the lists on the advanced page.
        m_editor->SendCommand(CEventRoundShell::CMD_ADVANCED_PAGE);
        EXPECT_TRUE(Advanced()->IsOpen());
        EXPECT_EQ(Advanced()->GetList(AdvancedTab::CutList)->IsDisabled(), !c.cutList);
        EXPECT_EQ(Advanced()->GetList(AdvancedTab::EligibilityList)->IsDisabled(), !c.eligibilityList);
        EXPECT_EQ(Advanced()->GetCutRow(), c.cut);
        EXPECT_EQ(Advanced()->GetEligibilityRow(), c.eligibility);
        EXPECT_EQ(Advanced()->GetConditionsRow(), c.conditions);
        Forward();
        ASSERT_FALSE(IsOpen());
        EXPECT_EQ(m_log.Count("factory.CSeasonScheduleShell 3"), 1);

        SeasonCommand season = Working();
        EXPECT_EQ(season.TournamentEventType(), c.type);
        EXPECT_EQ(season.TournamentPrizesPurse(), SettingsTab::ReadPurse(c.purse));
        const std::vector<int> rounds = RoundsOf(season);
        ASSERT_EQ(static_cast<int>(rounds.size()), c.rounds);
        for (size_t n = 0; n < rounds.size(); ++n)
        {
            season.SelectRound(rounds[n]);
            EXPECT_EQ(season.RoundRulesTypeOfPlay(), c.typeOfPlay);
            EXPECT_EQ(season.RoundRulesOfPlay(), 0x20CEu);
            EXPECT_EQ(std::string(season.RoundCourseName()), CourseName(0));
            EXPECT_TRUE(IsEqualGUID(season.RoundCourseGUID(), CourseGuid(0)));
            EXPECT_EQ(season.RoundUICutSelection(), c.cut);
            const bool cutHere = c.rounds == 4 && n == 2 && c.cut != 0;
            EXPECT_EQ(season.RoundCutNumPlayers(), cutHere ? 70 : 0) << "round " << n + 1;
            EXPECT_EQ(season.RoundCutNumStrokes(), cutHere && c.cut == 2 ? 10 : 0) << "round " << n + 1;
        }
        m_log.Clear();
    }
}

// Forward without an installed course of the chosen name writes nothing and stays.
TEST_F(EventEditorTest, ForwardWithoutAnInstalledCourseStays)
{
    Begin(false);
    PickType(1);
    ASSERT_GT(Settings()->GetCourseList()->GetRowCount(), 0);
    // The chosen row names a course that is no longer installed.
    Settings()->GetCourseList()->GetListInfo()->SetText("Gone Links");
    Settings()->GetCourseList()->SetSelection(0, true);
    Forward();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Boxes(CEventRoundShell::MsgNoCourse), 1);
    SeasonCommand season = Working();
    EXPECT_TRUE(RoundsOf(season).empty()) << "no round without a course";
    // No row chosen at all: the same.
    Settings()->GetCourseList()->SetSelection(-1, true);
    Forward();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Boxes(CEventRoundShell::MsgNoCourse), 2);
}

// Done on a copy leaves the season as it was; forward puts the edited copy in the place of the
// tournament it copied.
TEST_F(EventEditorTest, DoneLeavesTheSeasonAndForwardReplacesTheCopiedTournament)
{
    Begin(true, {"Spring Cup", "Summer Cup"});
    EXPECT_EQ(TournamentNames(m_season),
              (std::vector<std::string>{"Spring Cup", "Spring Cup", "Summer Cup"}));
    m_editor->OnDone();
    Step(2);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(TournamentNames(m_season), (std::vector<std::string>{"Spring Cup", "Summer Cup"}));
    EXPECT_EQ(SeasonEditState().GetTournamentEdit(), SeasonEditState::EditNone);

    SeasonCommand().RemoveAll();
    Begin(true, {"Spring Cup", "Summer Cup"});
    // The copy shows the stored values.
    EXPECT_EQ(std::string(Settings()->GetNameField()->GetText().GetString()), "Spring Cup");
    EXPECT_EQ(std::string(Settings()->GetDateField()->GetText().GetString()), "04/01/07");
    Settings()->GetNameField()->SetText("Spring Open");
    Forward();
    EXPECT_EQ(TournamentNames(m_season), (std::vector<std::string>{"Spring Open", "Summer Cup"}));
    SeasonCommand season = Working();
    EXPECT_STREQ(season.TournamentName(), "Spring Open");
    EXPECT_EQ(RoundsOf(season).size(), 6u) << "a new event type 0 has six rounds";
}

// A typed date is stored whole or not at all; the field shows what is stored.
TEST_F(EventEditorTest, ADateIsStoredWholeOrNotAtAll)
{
    struct Case
    {
        const char* typed;
        bool stored;
        int month, day, year;
        const char* shown;
    };
    const Case cases[] = {
        {"2/31/02", true, 2, 29, 2, "02/29/02"},    {"13/5/2003", true, 12, 5, 3, "12/05/03"},
        {"11-30_99", true, 11, 30, 99, "11/30/99"}, {"6 7 8", true, 6, 7, 8, "06/07/08"},
        {"0/5/02", false, 4, 1, 7, "04/01/07"},     {"12", false, 4, 1, 7, "04/01/07"},
        {"12/5", false, 4, 1, 7, "04/01/07"},       {"12/0/5", false, 4, 1, 7, "04/01/07"},
        {"ab/cd/ef", false, 4, 1, 7, "04/01/07"},   {"", false, 4, 1, 7, "04/01/07"},
    };
    Begin(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        SeasonCommand season = Working();
        season.TournamentDateMonth(4);
        season.TournamentDateDay(1);
        season.TournamentDateYear(7);
        Settings()->GetDateField()->SetText(c.typed);
        EXPECT_EQ(Settings()->StoreDate(), c.stored);
        season = Working();
        EXPECT_EQ(season.TournamentDateMonth(), c.month);
        EXPECT_EQ(season.TournamentDateDay(), c.day);
        EXPECT_EQ(season.TournamentDateYear(), c.year);
        EXPECT_EQ(std::string(Settings()->GetDateField()->GetText().GetString()), c.shown);
    }
}

// A typed purse: its digits, at most ten million, shown in the money form.
TEST_F(EventEditorTest, APurseIsReadFromItsDigits)
{
    const struct
    {
        const char* typed;
        int stored;
        const char* shown;
    } cases[] = {
        {"1,500,000", 1500000, "$1,500,000"},
        {"$999", 999, "$999"},
        {"12345678", 10000000, "$10,000,000"},
        {"no digits", 0, "$0"},
        {"", 0, "$0"},
        {"99999999999999999999", 10000000, "$10,000,000"},
        {"1000", 1000, "$1,000"},
        {"1000000", 1000000, "$1,000,000"},
    };
    Begin(false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SettingsTab::ReadPurse(c.typed), c.stored);
        Settings()->GetPurseField()->SetText(c.typed);
        EXPECT_TRUE(Settings()->StorePurse());
        EXPECT_EQ(Working().TournamentPrizesPurse(), c.stored);
        EXPECT_EQ(std::string(Settings()->GetPurseField()->GetText().GetString()), c.shown);
    }
}

// The weather rows choose a preset by round, some by chance between two.
TEST(EventWeatherTest, TheWeatherRowsChooseAPresetByRound)
{
    SeedRandom(3);
    const struct
    {
        int row;
        int round;
        std::vector<int> allowed;
    } cases[] = {
        {0, 1, {0}},    {3, 4, {3}}, {5, 1, {0}},    {5, 2, {0}},    {5, 3, {0, 1}}, {5, 4, {1}},
        {6, 1, {0}},    {6, 2, {1}}, {6, 3, {1, 2}}, {6, 4, {2}},    {6, 6, {2}},    {7, 2, {2}},
        {7, 3, {2, 4}}, {7, 5, {4}}, {8, 1, {3}},    {8, 3, {3, 4}}, {8, 4, {4}},    {9, 1, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases)
        for (int draw = 0; draw < 20; ++draw)
        {
            const int preset = CEventRoundShell::WeatherPreset(c.row, c.round);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), preset), c.allowed.end())
                << "row " << c.row << " round " << c.round << " gave " << preset;
        }
}

// The opponents are the computer golfer groups of the game, selected ones first; the chosen group
// is stored with the tournament and chosen again when it is edited.
TEST_F(EventEditorTest, TheOpponentsAreTheGamesGolferGroups)
{
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    settings->FlushSelectedPlayers();
    settings->FlushAvailablePlayers();
    auto add = [](PlayerReferenceArray& list, CPlayer* golfer, const char* name)
    {
        golfer->SetName(name);
        list.Add(new PlayerReference(golfer));
    };
    add(settings->GetAvailablePlayers(), new AIGroup(), "Alpha Tour");
    add(settings->GetAvailablePlayers(), new HumanPlayer(), "Pat");
    add(settings->GetSelectedPlayers(), new AIGroup(), "Zulu Tour");
    Begin(false);
    ComboBoxShell* list = Settings()->GetOpponentsList();
    std::vector<std::string> rows;
    for (int row = 0; row < list->GetRowCount(); ++row)
        rows.push_back(list->GetListInfo()->GetRow(row).GetString());
    EXPECT_EQ(rows, (std::vector<std::string>{"No opponents", "Zulu Tour", "Alpha Tour"}));
    EXPECT_EQ(list->GetSelection(), 0);
    list->SetSelection(2, true);
    Forward();
    ASSERT_FALSE(IsOpen());
    EXPECT_STREQ(Working().TournamentOpponents(), "Alpha Tour");

    // Edited again, the stored group is chosen; no opponents stores none.
    SeasonEditState state;
    SeasonCommand season;
    season.Select(m_season);
    season.SelectTournament(state.GetTournament());
    state.SetTournamentEdit(SeasonEditState::EditCopy);
    state.SetReplacedTournament(state.GetTournament());
    state.SetTournament(season.TournamentCopy());
    m_editor = new CEventRoundShell(m_top);
    m_top->AddShell(m_editor);
    Step();
    EXPECT_EQ(Settings()->GetOpponentsRow(), 2);
    Settings()->GetOpponentsList()->SetSelection(0, true);
    Forward();
    EXPECT_STREQ(Working().TournamentOpponents(), "");
    settings->FlushSelectedPlayers();
    settings->FlushAvailablePlayers();
}

// Editing a stored tournament shows the rows it was saved with, not the event type's defaults.
TEST_F(EventEditorTest, ACopyShowsTheRowsItWasSavedWith)
{
    Begin(false);
    PickType(2);
    Advanced()->GetList(AdvancedTab::CutList)->SetSelection(1, true);
    Advanced()->GetList(AdvancedTab::ConditionsList)->SetSelection(3, true);
    Advanced()->GetList(AdvancedTab::EligibilityList)->SetSelection(13, true);
    Settings()->GetWeatherList()->SetSelection(8, true);
    Forward();
    ASSERT_FALSE(IsOpen());
    const int saved = SeasonEditState().GetTournament();

    SeasonEditState state;
    SeasonCommand season;
    season.Select(m_season);
    season.SelectTournament(saved);
    state.SetTournamentEdit(SeasonEditState::EditCopy);
    state.SetReplacedTournament(saved);
    state.SetTournament(season.TournamentCopy());
    m_editor = new CEventRoundShell(m_top);
    m_top->AddShell(m_editor);
    Step();
    EXPECT_EQ(m_editor->GetEventTypeList()->GetSelection(), 2);
    EXPECT_EQ(Advanced()->GetCutRow(), 1);
    EXPECT_EQ(Advanced()->GetConditionsRow(), 3);
    EXPECT_EQ(Advanced()->GetEligibilityRow(), 13);
    EXPECT_EQ(Settings()->GetWeatherRow(), 8);
    EXPECT_EQ(std::string(Settings()->GetCourseName()), CourseName(0));
}
// Both screens of the season editor show the OK button lit and the done button with its word on
// the bar, and answer their own help where no control does.
TEST_F(EventEditorTest, BothEditorScreensCarryTheBarButtonsAndTheirOwnHelp)
{
    Begin(false);
    CString doneWord;
    GetString(CSeasonEditorScreen::DoneButtonText, doneWord);
    struct Screen
    {
        CShell* shell;
        int help;
    };
    for (const Screen& screen :
         {Screen{m_editor, 83}, Screen{GetProgramScreenFactory()->CreateSeasonScheduleShell(
                                           m_top, SeasonEditState::OriginExistingSeason),
                                       81}})
    {
        SCOPED_TRACE(screen.help);
        if (screen.shell != m_editor)
        {
            m_top->RemoveShell(m_editor);
            m_top->AddShell(screen.shell);
            Step();
        }
        SceneObject ok;
        EXPECT_TRUE(AnimatorScene::Instance().FindBitmap(2109, &ok) ||
                    AnimatorScene::Instance().FindBitmap(2110, &ok));
        EXPECT_EQ(ok.buttonState, BUTTON_ON);
        SceneObject done;
        EXPECT_TRUE(AnimatorScene::Instance().FindBitmap(2111, &done) ||
                    AnimatorScene::Instance().FindBitmap(2112, &done));
        EXPECT_EQ(done.label, doneWord.GetString());
        POINT corner{1, 1};
        EXPECT_EQ(screen.shell->GetHelpIdAtPoint(&corner, 0), screen.help);
    }
}
} // namespace
