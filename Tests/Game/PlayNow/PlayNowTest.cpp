// The Play Now ladder and its result screen under a recording parent that stands in for the top
// shell: the scenario a golfer sees, browsing as a master, the game setup forward writes, the
// opponents and conditions a scenario draws, and the result with its way back to the menu.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/PlayNowSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/Stats.h"
#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Game/Framework/Buttons.h"
#include "Game/Screens/FrontEnd/PlayNowFinishShell.h"
#include "Game/Screens/FrontEnd/PlayNowShell.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/CourseManager.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace
{
CGameSettings* Settings()
{
    return CSystemCommand().GetGameSettings();
}

CPlayNowGameSettings* Scenario()
{
    return CGolfKernel::GetKernel()->GameManager()->PlayNowSettings();
}

std::string TextOf(const AnimatedText* text)
{
    return text ? text->GetText().Str() : std::string("<none>");
}

std::string Words(int id)
{
    const std::string* text = Language::FindText(id);
    return text ? *text : std::string();
}

// The screen's random choices, scripted: each draw takes the next value and the sizes asked for
// are kept. Without a script left a draw answers 0.
std::deque<int> s_script;
std::vector<int> s_asked;
int ScriptedRandom(int n)
{
    s_asked.push_back(n);
    if (s_script.empty())
        return 0;
    const int value = s_script.front();
    s_script.pop_front();
    return value;
}

std::vector<std::string> Names(PlayerReferenceArray& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.push_back(list.GetAt(i)->GetPlayer()->GetName());
    return names;
}

class PlayNowTest : public ScreenTest
{
protected:
    PlayNowTest()
    {
        m_parent = new RecordingShell("parent", &m_log, RECT{0, 0, 800, 600});
        m_top->AddShell(m_parent);
        m_log.Clear();
        Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
        s_script.clear();
        s_asked.clear();
        CPlayNowShell::SetRandomSource(ScriptedRandom);

        ResetGolfers();
    }
    ~PlayNowTest() override
    {
        CPlayNowShell::SetRandomSource(nullptr);
        Language::Reset();
    }

    // Ann alone selected; Bo, Cy, Di and the featured golfer on the tour, Ed off it; two groups
    // offered, one of them the tour group.
    void ResetGolfers()
    {
        CGameSettings* settings = Settings();
        settings->FlushSelectedPlayers();
        settings->FlushAvailablePlayers();
        settings->FlushTourChallengePlayers();
        m_golfer = new HumanPlayer();
        m_golfer->SetName("Ann");
        m_golfer->SetAbilityLevel(2);
        settings->GetSelectedPlayers().Add(new PlayerReference(m_golfer));
        for (const char* name : {"Bo", "Cy", "tolvo dunmo", "Di"})
            AddTourGolfer(name, true);
        AddTourGolfer("Ed", false);
        for (const char* name : {"Other Tour", "Zel Tour"})
        {
            auto* group = new AIGroup();
            group->SetName(name);
            settings->GetAvailablePlayers().Add(new PlayerReference(group));
        }
    }
    void AddTourGolfer(const char* name, bool tour)
    {
        auto* golfer = new AIGolfer();
        golfer->SetName(name);
        golfer->SetTourChallengePlayer(tour);
        Settings()->GetTourChallengePlayers().Add(new PlayerReference(golfer));
    }
    void MakeMaster()
    {
        StatsCounters& counters = m_golfer->GetStats().Counters();
        counters.rounds = 20;
        counters.strokes = 70;
        counters.parTotal = 72;
    }
    template <class Screen> Screen* Open(Screen* screen)
    {
        m_parent->AddShell(screen);
        m_screen = screen;
        Step();
        return screen;
    }
    CPlayNowShell* OpenLadder() { return Open(new CPlayNowShell(m_parent)); }
    void Step(DWORD milliseconds = 0)
    {
        ProcessClock::Advance(milliseconds);
        m_top->RunTick();
    }
    bool ScreenOpen() const { return m_top->HasShell(m_parent) && m_parent->HasShell(m_screen); }
    void StepUntilClosed()
    {
        for (int i = 0; i < 10 && (ScreenOpen() || m_parent->GetQueueLength() > 0); ++i)
            Step();
    }
    int ParentGot(int command) const { return m_log.Count("parent.tick " + std::to_string(command)); }
    // Replaces texts of the table with words of a test (the file is read at once).
    void UseTexts(const std::string& lines)
    {
        const std::string path = m_userFolder.Path() + "/Strings.txt";
        std::string all;
        Files::ReadWholeFile(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt", all);
        std::ofstream(path) << all << "\n" << lines << "\n";
        ASSERT_TRUE(Language::LoadTexts(path));
    }

    RecordingShell* m_parent = nullptr;
    CShell* m_screen = nullptr;
    HumanPlayer* m_golfer = nullptr;
};

// A golfer without Play Now history sees the first scenario, and forward raises the golfer to
// level 1 and sets the whole game up from the scenario before the pairing screen.
TEST_F(PlayNowTest, AGolferWithoutHistorySeesTheFirstScenarioAndForwardSetsTheGameUp)
{
    auto* ladder = OpenLadder();
    ASSERT_TRUE(Scenario()->LoadDefaultScenario(1));
    EXPECT_EQ(ladder->GetLevel(), 1);
    EXPECT_EQ(TextOf(ladder->GetNameText()), Scenario()->ScenarioName());
    EXPECT_EQ(TextOf(ladder->GetLevelText()), "1 of 15");
    EXPECT_EQ(TextOf(ladder->GetValue(CPlayNowShell::SidePointsRow)),
              std::to_string(Scenario()->SidePointsPossible()));
    CourseInfoC* course = CCourseManager::Instance().GetCourseInfo(Scenario()->PossibleCourse1());
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(TextOf(ladder->GetValue(CPlayNowShell::CourseRow)), course->GetName().Str());
    EXPECT_EQ(TextOf(ladder->GetValue(CPlayNowShell::GolferRow)), "Ann");
    EXPECT_EQ(TextOf(ladder->GetValue(CPlayNowShell::AbilityRow)), Words(29278));
    EXPECT_EQ(TextOf(ladder->GetValue(CPlayNowShell::DescriptionRow)), Scenario()->ScenarioDescription());
    for (int row = 0; row < CPlayNowShell::Labels; ++row)
        EXPECT_EQ(TextOf(ladder->GetLabel(row)), Words(29782 + row));
    EXPECT_EQ(ladder->GetPreviousButton(), nullptr);
    EXPECT_EQ(ladder->GetMasterText(), nullptr);

    CGameSettings* settings = Settings();
    settings->FourRounds(true);
    settings->InSuddenDeath(true);
    settings->SuddenDeath(false);
    settings->TournamentAmbience(false);
    ladder->PostCommand(BAR_FORWARD);
    StepUntilClosed();
    EXPECT_FALSE(ScreenOpen());
    EXPECT_EQ(ParentGot(107), 1);
    EXPECT_EQ(m_golfer->GetStats().CurrentPlayNowLevel(), 1);
    EXPECT_EQ(*settings->CourseGuid(), Scenario()->PossibleCourse1());
    EXPECT_EQ(settings->TypeOfPlay(), Scenario()->TypeOfPlay());
    EXPECT_EQ(m_golfer->GetTee(), Scenario()->TeePositionType());
    EXPECT_EQ(settings->FirstHoleNumber(), Scenario()->StartHoleNum());
    EXPECT_EQ(settings->LastHoleNumber(), Scenario()->EndHoleNum());
    const FlagHandler& rules = settings->RulesFlags();
    EXPECT_FALSE(rules.GetFlag(RULES_FOURROUNDS));
    EXPECT_FALSE(rules.GetFlag(RULES_INSUDDENDEATH));
    EXPECT_TRUE(rules.GetFlag(RULES_SUDDENDEATH));
    EXPECT_TRUE(rules.GetFlag(RULES_TOURNAMENTAMBIENCE));
}

// A golfer part way up the ladder sees the scenario reached, without the master's arrows; back
// returns to the golfer choice of Play Now.
TEST_F(PlayNowTest, AGolferOnTheLadderSeesTheScenarioReachedAndBackReturnsToTheGolferChoice)
{
    m_golfer->GetStats().SetCurrentPlayNowLevel(7);
    auto* ladder = OpenLadder();
    EXPECT_EQ(ladder->GetLevel(), 7);
    EXPECT_EQ(TextOf(ladder->GetLevelText()), "7 of 15");
    EXPECT_EQ(ladder->GetNextButton(), nullptr);
    ladder->PostCommand(BAR_BACK);
    StepUntilClosed();
    EXPECT_EQ(ParentGot(171), 1);
    EXPECT_EQ(m_golfer->GetStats().CurrentPlayNowLevel(), 7);
}

// A master starts at the first scenario and browses round the ladder both ways; a master plays
// from tee 4 whatever the scenario says.
TEST_F(PlayNowTest, AMasterBrowsesRoundTheLadderAndPlaysFromTheMastersTee)
{
    MakeMaster();
    m_golfer->GetStats().SetCurrentPlayNowLevel(9);
    auto* ladder = OpenLadder();
    EXPECT_EQ(ladder->GetLevel(), 1);
    ASSERT_NE(ladder->GetPreviousButton(), nullptr);
    ASSERT_NE(ladder->GetNextButton(), nullptr);
    EXPECT_EQ(TextOf(ladder->GetMasterText()), Words(29788));
    const std::pair<int, int> presses[] = {{CPlayNowShell::PreviousButton, 15},
                                           {CPlayNowShell::NextButton, 1},
                                           {CPlayNowShell::NextButton, 2},
                                           {CPlayNowShell::PreviousButton, 1}};
    for (const auto& press : presses)
    {
        ladder->PostCommand(press.first);
        Step();
        EXPECT_EQ(ladder->GetLevel(), press.second);
        EXPECT_EQ(TextOf(ladder->GetLevelText()), std::to_string(press.second) + " of 15");
        ASSERT_TRUE(Scenario()->LoadDefaultScenario(press.second));
        EXPECT_EQ(TextOf(ladder->GetNameText()), Scenario()->ScenarioName());
    }
    ladder->PostCommand(BAR_FORWARD);
    StepUntilClosed();
    EXPECT_EQ(ParentGot(107), 1);
    EXPECT_EQ(m_golfer->GetTee(), CPlayNowShell::MasterTee);
    EXPECT_EQ(m_golfer->GetStats().CurrentPlayNowLevel(), 9);
}

// Each of the four conditions draws from the difficulty, then a coin where two values are possible.
// A difficulty below 1 plays as 1 (nothing is drawn from an empty range), and the strongest wind
// is 5, the strongest any screen offers.
TEST_F(PlayNowTest, TheConditionsFollowTheDrawsOfTheDifficulty)
{
    struct Case
    {
        int difficulty;
        std::vector<int> draws;
        int green, fairway, rough, wind;
    };
    // 9 marks a condition left as it was.
    const Case cases[] = {
        {1, {0, 0, 0, 0}, 3, 3, 1, 1},          {0, {0, 0, 0, 0}, 3, 3, 1, 1},
        {-4, {0, 0, 0, 0}, 3, 3, 1, 1},         {5, {1, 0, 1, 1, 1, 0, 1}, 2, 4, 1, 2},
        {5, {1, 1, 2, 0, 1, 1, 2}, 4, 2, 2, 3}, {5, {2, 1, 3, 0, 2, 2}, 5, 1, 2, 3},
        {5, {3, 0, 4, 1, 3, 3}, 1, 5, 3, 4},    {5, {4, 1, 4, 0, 4, 4, 0}, 5, 1, 3, 5},
        {5, {4, 1, 4, 0, 4, 4, 1}, 5, 1, 3, 5}, {7, {6, 0, 5, 1, 5, 6}, 1, 5, 9, 9},
    };
    auto* ladder = OpenLadder();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.difficulty);
        Scenario()->m_conditionDifficulty = c.difficulty;
        CGameSettings* settings = Settings();
        settings->GreenCond(9);
        settings->FairwayCond(9);
        settings->RoughLength(9);
        settings->WindSpeed(9);
        s_script.assign(c.draws.begin(), c.draws.end());
        s_asked.clear();
        ladder->PickConditions();
        EXPECT_TRUE(s_script.empty()) << "every scripted draw is used";
        for (int n : s_asked)
            EXPECT_GE(n, 1);
        EXPECT_EQ(settings->GreenCond(), c.green);
        EXPECT_EQ(settings->FairwayCond(), c.fairway);
        EXPECT_EQ(settings->RoughLength(), c.rough);
        EXPECT_EQ(settings->WindSpeed(), c.wind);
    }
}

// The opponents of each kind of scenario: tour golfers drawn at random (never the featured golfer
// and never a golfer off the tour), the tour group, the featured golfer, a partner; too few tour
// golfers add nobody and the tour keeps its golfers.
TEST_F(PlayNowTest, TheScenarioChoosesItsOpponents)
{
    struct Case
    {
        const char* name;
        int opponents;
        int teamPlayers;
        bool featuredMissing;
        std::vector<int> draws;
        std::vector<std::string> selected;
        int tourLeft;
        int availableLeft;
    };
    const Case cases[] = {
        {"one tour golfer", 1, 0, false, {2}, {"Ann", "Di"}, 4, 2},
        {"two tour golfers", 2, 0, false, {0, 0}, {"Ann", "Bo", "Cy"}, 3, 2},
        {"three need three", 3, 0, false, {2, 0, 0}, {"Ann", "Bo", "Cy", "Di"}, 2, 2},
        {"the tour group", 4, 0, false, {}, {"Ann", "Zel Tour"}, 5, 1},
        {"the featured golfer", 5, 0, false, {}, {"Ann", "tolvo dunmo"}, 4, 2},
        {"the featured golfer missing", 5, 0, true, {}, {"Ann"}, 4, 2},
        {"a partner too", 4, 1, false, {1}, {"Ann", "Cy", "Zel Tour"}, 4, 1},
        {"none", 0, 0, false, {}, {"Ann"}, 5, 2},
    };
    auto* ladder = OpenLadder();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetGolfers();
        if (c.featuredMissing)
        {
            PlayerReferenceArray& tour = Settings()->GetTourChallengePlayers();
            for (int i = 0; i < tour.GetSize(); ++i)
                if (std::string(tour.GetAt(i)->GetPlayer()->GetName()) == "tolvo dunmo")
                {
                    delete tour.GetAt(i);
                    tour.RemoveAt(i);
                    break;
                }
        }
        Scenario()->m_opponentType = c.opponents;
        Scenario()->m_numTeamPlayers = c.teamPlayers;
        s_script.assign(c.draws.begin(), c.draws.end());
        ladder->PickOpponents();
        EXPECT_EQ(Names(Settings()->GetSelectedPlayers()), c.selected);
        EXPECT_EQ(Settings()->GetTourChallengePlayers().GetSize(), c.tourLeft);
        EXPECT_EQ(Settings()->GetAvailablePlayers().GetSize(), c.availableLeft);
    }
}

TEST_F(PlayNowTest, TooFewTourGolfersAddNobodyAndTheTourKeepsItsGolfers)
{
    auto* ladder = OpenLadder();
    const std::vector<std::string> tourBefore = Names(Settings()->GetTourChallengePlayers());
    EXPECT_FALSE(ladder->AddTourGolfers(4));
    EXPECT_EQ(Names(Settings()->GetSelectedPlayers()), std::vector<std::string>{"Ann"});
    std::vector<std::string> tourAfter = Names(Settings()->GetTourChallengePlayers());
    std::sort(tourAfter.begin(), tourAfter.end());
    std::vector<std::string> sortedBefore = tourBefore;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    EXPECT_EQ(tourAfter, sortedBefore);
}

// The course rule of a scenario: the fixed course, one of two, or any installed course counted
// from the head of the list; a rule the screen does not know leaves the course as it was.
TEST_F(PlayNowTest, TheScenarioPicksItsCourseByItsRule)
{
    auto* ladder = OpenLadder();
    CCourseManager& courses = CCourseManager::Instance();
    ASSERT_GE(courses.GetCount(), 2);
    const GUID one{0x11111111, 0x1, 0x1, {1, 1, 1, 1, 1, 1, 1, 1}};
    const GUID two{0x22222222, 0x2, 0x2, {2, 2, 2, 2, 2, 2, 2, 2}};
    const GUID before{0x33333333, 0x3, 0x3, {3, 3, 3, 3, 3, 3, 3, 3}};
    struct Case
    {
        int rule;
        int draw;
        GUID expected;
        int drawsAsked; // the size of the range drawn from, 0 for no draw
    };
    const Case cases[] = {
        {PLAYNOW_FIXEDCOURSE, 1, one, 0},
        {PLAYNOW_ONEOFTWOCOURSES, 0, one, 2},
        {PLAYNOW_ONEOFTWOCOURSES, 1, two, 2},
        {PLAYNOW_ANYCOURSE, 0, courses.GetCourseInfo(0)->GetGuid(), courses.GetCount()},
        {PLAYNOW_ANYCOURSE, 1, courses.GetCourseInfo(1)->GetGuid(), courses.GetCount()},
        {7, 0, before, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rule) + " " + std::to_string(c.draw));
        Scenario()->m_courseSelectionType = c.rule;
        Scenario()->m_possibleCourse1 = one;
        Scenario()->m_possibleCourse2 = two;
        Settings()->CourseGuid(&before);
        s_script.assign({c.draw});
        s_asked.clear();
        ladder->PickCourse();
        EXPECT_EQ(*Settings()->CourseGuid(), c.expected);
        EXPECT_EQ(s_asked, c.drawsAsked ? std::vector<int>{c.drawsAsked} : std::vector<int>{});
    }
}

// A course that is not installed brings up the engine's reinstall question and the screen stays.
TEST_F(PlayNowTest, ACourseThatIsNotInstalledAsksForItAgainAndTheScreenStays)
{
    auto* ladder = OpenLadder();
    Scenario()->m_courseSelectionType = PLAYNOW_FIXEDCOURSE;
    Scenario()->m_possibleCourse1 = GUID{0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
    EngineCalls::Clear();
    EXPECT_FALSE(ladder->OnForward());
    Step();
    Step();
    EXPECT_TRUE(ScreenOpen());
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::ReInstall "), 1);
    EXPECT_EQ(ParentGot(107), 0);
    EXPECT_EQ(m_golfer->GetStats().CurrentPlayNowLevel(), 0);
}

// The level line and the result text are texts of the table: only their number places are
// filled, and whatever else a damaged text holds is shown as written.
TEST_F(PlayNowTest, TextsOfTheTableFillOnlyTheirNumberPlaces)
{
    UseTexts("29787\t%n%d %s of %s %s %x\n24272\t%s points %n%d%s%p");
    m_golfer->GetStats().SetCurrentPlayNowLevel(3);
    auto* ladder = OpenLadder();
    EXPECT_EQ(TextOf(ladder->GetLevelText()), "%n%d 3 of 15  %x");

    Scenario()->BeatScenario(true);
    Scenario()->m_sidePointsPossible = 25;
    auto* result = Open(new PlayNowFinishShell(m_parent));
    EXPECT_EQ(TextOf(result->GetText()), "25 points %n%d%p");
}

// The result panel is laid out for 1024 pixels and scaled to the display's width.
TEST_F(PlayNowTest, TheResultPanelIsScaledToTheDisplayWidth)
{
    struct Case
    {
        int mode;
        float scale;
        POINT origin;
        RECT button;
        int textSize;
    };
    const Case cases[] = {
        {CDisplay::FrontEndMode, 0.78125f, {249, 160}, {426, 402, 530, 428}, 12},
        {2, 1.0f, {319, 205}, {546, 516, 679, 549}, 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(m_display.SetMode(c.mode, 0, 0));
        auto* result = Open(new PlayNowFinishShell(m_parent));
        EXPECT_FLOAT_EQ(result->GetScale(), c.scale);
        EXPECT_EQ(result->GetOrigin().x, c.origin.x);
        EXPECT_EQ(result->GetOrigin().y, c.origin.y);
        SceneObject picture;
        ASSERT_TRUE(AnimatorScene::Instance().Find(result->GetPicture(), &picture));
        EXPECT_EQ(picture.x, c.origin.x);
        EXPECT_EQ(picture.y, c.origin.y);
        EXPECT_FLOAT_EQ(picture.scale, c.scale);
        SceneObject button;
        ASSERT_TRUE(AnimatorScene::Instance().FindButton(PlayNowFinishShell::ContinueButton, &button));
        EXPECT_EQ(button.bounds.left, c.button.left);
        EXPECT_EQ(button.bounds.top, c.button.top);
        EXPECT_EQ(button.bounds.right, c.button.right);
        EXPECT_EQ(button.bounds.bottom, c.button.bottom);
        SceneObject heading;
        ASSERT_TRUE(AnimatorScene::Instance().Find(result->GetHeading(), &heading));
        EXPECT_EQ(heading.textSize, c.textSize);
        m_parent->RemoveShell(result);
    }
}

// The result tells whether the scenario was beaten; a beaten one names the side points, 0 too.
TEST_F(PlayNowTest, TheResultTellsWhetherTheScenarioWasBeaten)
{
    struct Case
    {
        bool beaten;
        int points;
        int heading;
        std::string text;
    };
    const std::string beaten = Words(24272);
    const std::string won30 =
        beaten.substr(0, beaten.find("%s")) + "30" + beaten.substr(beaten.find("%s") + 2);
    const std::string won0 = beaten.substr(0, beaten.find("%s")) + "0" + beaten.substr(beaten.find("%s") + 2);
    const Case cases[] = {{true, 30, 24270, won30}, {true, 0, 24270, won0}, {false, 30, 24271, Words(24273)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.points);
        ASSERT_TRUE(Scenario()->LoadDefaultScenario(4));
        Scenario()->BeatScenario(c.beaten);
        Scenario()->m_sidePointsPossible = c.points;
        auto* result = Open(new PlayNowFinishShell(m_parent));
        EXPECT_EQ(TextOf(result->GetNameText()), Scenario()->ScenarioName());
        EXPECT_EQ(TextOf(result->GetHeading()), Words(c.heading));
        EXPECT_EQ(TextOf(result->GetText()), c.text);
        m_parent->RemoveShell(result);
    }
}

// Its button tells a running session that the player leaves and returns 103 to the top shell,
// which leaves the game for the main menu; without a session the way out is the same.
TEST_F(PlayNowTest, TheResultButtonLeavesTheGameForTheMainMenu)
{
    for (bool withSession : {true, false})
    {
        SCOPED_TRACE(withSession);
        m_log.Clear();
        if (withSession)
        {
            Settings()->GameType(PLAYGOLF_PLAYNOW);
            m_top->PostCommand(APP_START_GAME);
            m_top->RunTick();
            ASSERT_NE(m_top->GetSession(), nullptr);
        }
        // Starting or ending a game clears the screens of the top shell: the parent comes again.
        if (!m_top->HasShell(m_parent))
        {
            m_parent = new RecordingShell("parent", &m_log, RECT{0, 0, 800, 600});
            m_top->AddShell(m_parent);
        }
        auto* result = Open(new PlayNowFinishShell(m_parent));
        result->PostCommand(PlayNowFinishShell::ContinueButton);
        StepUntilClosed();
        EXPECT_FALSE(ScreenOpen());
        EXPECT_EQ(ParentGot(103), 1);
        EXPECT_EQ(m_log.Count("session.NotifyQuit"), withSession ? 1 : 0);
        m_top->EndSession();
    }
}
} // namespace
