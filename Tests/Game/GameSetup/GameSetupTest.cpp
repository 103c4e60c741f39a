// The game setup screen and its settings, advanced and practice pages under a real top shell:
// which row the record starts on, what choosing a row writes and enables, the pages, the rules
// flags, and what forward and back save and answer.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/GameSetup/GameSetupShell.h"
#include "Game/Screens/GameSetup/ChallengeTab.h"
#include "Game/Screens/GameSetup/PracticeSettingsTab.h"
#include "Game/Screens/GameSetup/SkinsSkillsTabs.h"
#include "Game/Screens/GameSetup/StandardTabs.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/CourseManager.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/Season.h"
#include "Game/Screens/FrontEnd/PlayerNumbers.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Engine/SeasonCommand.h"
#include "Game/Screens/GameSetup/SeasonSettingsTab.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Window.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{
// A page with a value typed into it that reaches the record only when the screen asks.
class TypedValuePage : public TabShell, public IGameSetupPage
{
public:
    TypedValuePage(CAnimatedDisplayShell* screen, CGameSettings* settings)
        : TabShell(screen, RECT{0, 0, 800, 600}), m_settings(settings)
    {
    }
    void CommitToSettings() override { m_settings->SetTotalSkinPurse(m_typed); }
    CGameSettings* m_settings;
    int m_typed = 0;
};

// The season round of a test.
class FakeSeasonRound : public ISeasonRound
{
public:
    bool IsValidSeason() override { return valid; }
    bool IsCompleted() override { return completed; }
    int NumTournaments() override { return tournaments; }
    bool IsValidRound() override { return validRound; }
    const char* Name() override { return name.c_str(); }
    int RoundRulesMulligans() override { return 2; }
    int RoundRulesGimmieDistance() override { return 12; }
    uint32_t RoundRulesOfPlay() override { return rules; }
    int TournamentCurrentRound() override { return currentRound; }
    int TournamentNumRounds() override { return numRounds; }
    const char* TournamentOpponents() override { return opponents.c_str(); }
    GUID RoundCourseGUID() override { return course; }
    int RoundRulesTypeOfPlay() override { return TYPEOFPLAY_MATCH; }
    int RoundConditionsGreenSpeed() override { return conditions; }
    int RoundConditionsRoughLength() override { return conditions; }
    int RoundConditionsWindFactor() override { return conditions; }
    int RoundConditionsSkyType() override { return conditions; }
    int RoundConditionsFairwayCondition() override { return conditions; }
    float RoundConditionsGreenSpeedFactor() override { return 1.25f; }
    int RoundRulesNumHoles() override { return numHoles; }
    int DecideLeftPlayoffs() override { return 0; }

    bool valid = true;
    bool completed = false;
    int tournaments = 1;
    bool validRound = true;
    std::string name = "Spring Cup";
    uint32_t rules = 0;
    int currentRound = 1;
    int numRounds = 1;
    std::string opponents;
    GUID course{};
    int conditions = 0;
    int numHoles = 3;
};

// The setup screen with the test's season round and, when asked, a typed-value page in the
// side-games slot.
class TestSetupShell : public GameSetupShell
{
public:
    using GameSetupShell::GameSetupShell;
    FakeSeasonRound m_season;
    bool m_typedPage = false;
    // A setup screen that has no season round to play.
    bool m_noSeasonRound = false;
    TypedValuePage* m_page = nullptr;

protected:
    TabShell* CreatePage(Page page, const RECT& rect) override
    {
        if (page == PageSideGames && m_typedPage)
            return m_page = new TypedValuePage(this, GetGameSettings());
        return GameSetupShell::CreatePage(page, rect);
    }
    ISeasonRound* GetSeasonRound() override
    {
        if (m_serviceSeasonRound)
            return GameSetupShell::GetSeasonRound();
        return m_noSeasonRound ? nullptr : &m_season;
    }

public:
    // The season service's own round in place of the test's.
    bool m_serviceSeasonRound = false;
};

PlayerReference* Group(const char* name)
{
    auto* group = new AIGroup();
    group->SetName(name);
    return new PlayerReference(group);
}

PlayerReference* Human(const char* name)
{
    auto* golfer = new HumanPlayer();
    golfer->SetName(name);
    return new PlayerReference(golfer);
}

std::vector<std::string> Names(PlayerReferenceArray& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.push_back(list.GetAt(i)->GetPlayer()->GetName());
    return names;
}

std::string Text(AnimatedText* text)
{
    return text ? std::string(text->GetText().GetString()) : std::string();
}

std::string TextOf(int id)
{
    CString text;
    GetString(id, text);
    return text.GetString();
}

class GameSetupTest : public ScreenTest
{
protected:
    GameSetupTest()
    {
        Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
        m_parent = new RecordingShell("parent", &m_log, RECT{0, 0, 800, 600});
        m_top->AddShell(m_parent);
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->FlushSelectedPlayers();
        m_settings->FlushAvailablePlayers();
        m_settings->GameType(PLAYGOLF_STANDARD);
        m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
        m_settings->MulligansAllowed(0);
        m_settings->GimmieDistance(0);
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(18);
        m_log.Clear();
    }

    // Opens the screen; its first step applies the row the record starts on, and the settings
    // page reads the two commands it posted itself, one a step.
    TestSetupShell* Open(bool typedPage = false)
    {
        m_screen = new TestSetupShell(m_parent);
        m_screen->m_typedPage = typedPage;
        m_parent->AddShell(m_screen);
        Step();
        Step();
        return m_screen;
    }
    void Step() { m_top->RunTick(); }
    void Choose(int row)
    {
        m_screen->GetTypeList()->SetSelection(row);
        m_screen->PostCommand(GameSetupShell::CMD_TYPE_LIST);
        Step();
    }
    void Press(int command)
    {
        m_screen->PostCommand(command);
        Step();
    }
    // A page's own command, as its control would send it.
    void Send(TabShell* page, int command)
    {
        page->PostCommand(command);
        Step();
    }
    bool ScreenOpen() const { return m_parent->HasShell(m_screen); }
    // Steps until the screen has gone and the parent has read its result.
    void Close()
    {
        for (int i = 0; i < 10 && (ScreenOpen() || m_parent->GetQueueLength() > 0); ++i)
            Step();
    }
    int ParentGot(int command) const { return m_log.Count("parent.tick " + std::to_string(command)); }
    bool Disabled(int button) const { return m_screen->GetPageButton(button)->IsDisabled(); }
    // The defaults as the next visit loads them.
    std::unique_ptr<CGameSettings> SavedDefaults()
    {
        auto saved = std::make_unique<CGameSettings>();
        saved->LoadDefaultSettings();
        return saved;
    }

    RecordingShell* m_parent = nullptr;
    TestSetupShell* m_screen = nullptr;
    CGameSettings* m_settings = nullptr;
};

TEST_F(GameSetupTest, TheRecordChoosesTheFirstRowAndItsSettingsPage)
{
    struct Case
    {
        int gameType;
        int typeOfPlay;
        int row;
        GameSetupShell::Page page;
    };
    const Case cases[] = {
        {PLAYGOLF_PRACTICE, TYPEOFPLAY_MATCH, 1, GameSetupShell::PagePractice},
        {PLAYGOLF_SEASON, TYPEOFPLAY_MATCH, 0, GameSetupShell::PageSeason},
        {PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, 2, GameSetupShell::PageStandard},
        {PLAYGOLF_LAN, TYPEOFPLAY_SKINS, 4, GameSetupShell::PageStandard},
        {PLAYGOLF_STANDARD, TYPEOFPLAY_SHOOTOUT, 7, GameSetupShell::PageStandard},
        {PLAYGOLF_STANDARD, TYPEOFPLAY_TOLVO, 6, GameSetupShell::PageStandard},
        {PLAYGOLF_STANDARD, TYPEOFPLAY_6, 16, GameSetupShell::PageStandard},
        {PLAYGOLF_PLAYNOW, 0, -1, GameSetupShell::PageStandard},
        {PLAYGOLF_PLAYNOW, 16, -1, GameSetupShell::PageStandard},
    };
    for (const Case& c : cases)
    {
        m_settings->GameType(c.gameType);
        m_settings->TypeOfPlay(c.typeOfPlay);
        Open();
        SCOPED_TRACE(c.row);
        EXPECT_EQ(m_screen->GetSelectedRow(), c.row);
        EXPECT_EQ(m_screen->GetCurrentPage(), m_screen->GetPage(c.page));
        if (c.row < 0)
        {
            // No row: neither game type nor type of play is written; the buttons are as for a
            // standard row.
            EXPECT_EQ(m_settings->GameType(), c.gameType);
            EXPECT_EQ(m_settings->TypeOfPlay(), c.typeOfPlay);
            EXPECT_FALSE(Disabled(1));
            EXPECT_FALSE(Disabled(2));
        }
        m_parent->RemoveShell(m_screen);
    }
}

// The season row is there only while there are season rounds to play: the program's own screen
// (no season rounds yet) leaves it out, so no row leads to the season's "start a new season first"
// dead end; a game type of season stored last time opens on the type of play's row instead, and
// every row and forward lead on.
TEST_F(GameSetupTest, WithoutSeasonRoundsTheSeasonRowIsLeftOut)
{
    struct Case
    {
        bool seasons;
        int rows;
        int firstRowText;
    };
    const Case cases[] = {{true, GameSetupShell::RowCount, 30040}, {false, GameSetupShell::RowCount - 1, 30041}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seasons);
        m_settings->GameType(PLAYGOLF_SEASON);
        m_settings->TypeOfPlay(TYPEOFPLAY_MATCH);
        auto* screen = new TestSetupShell(m_parent);
        screen->m_noSeasonRound = !c.seasons;
        m_screen = nullptr;
        m_parent->AddShell(screen);
        Step();
        Step();
        CListBoxShell* list = screen->GetTypeList();
        ASSERT_EQ(list->GetRowCount(), c.rows);
        EXPECT_EQ(std::string(list->GetListInfo()->GetRow(0).GetString()), TextOf(c.firstRowText));
        if (c.seasons)
        {
            EXPECT_EQ(screen->GetSelectedRow(), 0);
            EXPECT_EQ(m_settings->GameType(), PLAYGOLF_SEASON);
            m_parent->RemoveShell(screen);
            continue;
        }
        // Opened on match play, as a standard game.
        EXPECT_EQ(screen->GetSelectedRow(), 3);
        EXPECT_EQ(list->GetSelection(), 2);
        EXPECT_EQ(screen->GetCurrentPage(), screen->GetPage(GameSetupShell::PageStandard));
        EXPECT_EQ(m_settings->GameType(), PLAYGOLF_STANDARD);
        // Each place of the list is the row below the season row.
        for (int index = 0; index < c.rows; ++index)
        {
            list->SetSelection(index);
            screen->PostCommand(GameSetupShell::CMD_TYPE_LIST);
            Step();
            EXPECT_EQ(screen->GetSelectedRow(), index + 1) << index;
            EXPECT_NE(m_settings->GameType(), PLAYGOLF_SEASON) << index;
        }
        list->SetSelection(0);
        screen->PostCommand(GameSetupShell::CMD_TYPE_LIST);
        Step();
        EXPECT_EQ(m_settings->GameType(), PLAYGOLF_PRACTICE);
        // Forward leads on to who's playing, with no season message.
        EngineCalls::Clear();
        m_log.Clear();
        EXPECT_TRUE(screen->OnForward());
        for (int i = 0; i < 10 && (m_parent->HasShell(screen) || m_parent->GetQueueLength() > 0); ++i)
            Step();
        EXPECT_FALSE(m_parent->HasShell(screen));
        EXPECT_EQ(ParentGot(GameSetupShell::APP_WHOS_PLAYING), 1);
        EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 29869"), 0);
    }
}

// The screen is built with the pointer hidden and shows it once its parts are up.
TEST_F(GameSetupTest, ThePointerIsHiddenWhileTheScreenIsBuilt)
{
    while (ShowCursor(TRUE) < 2)
    {
    }
    auto* screen = new TestSetupShell(m_parent);
    EXPECT_LT(GetCursorShowCount(), 0);
    m_parent->AddShell(screen);
    EXPECT_GE(GetCursorShowCount(), 0);
}

TEST_F(GameSetupTest, ChoosingARowWritesItsTypesAndKeepsANetworkGame)
{
    struct Case
    {
        int startType;
        int row;
        int gameType;
        int typeOfPlay;
    };
    const Case cases[] = {
        {PLAYGOLF_STANDARD, 3, PLAYGOLF_STANDARD, TYPEOFPLAY_MATCH},
        {PLAYGOLF_LAN, 5, PLAYGOLF_LAN, TYPEOFPLAY_SKILLS},
        {PLAYGOLF_INTERNET, 13, PLAYGOLF_INTERNET, TYPEOFPLAY_9},
        {PLAYGOLF_LAN, 1, PLAYGOLF_PRACTICE, TYPEOFPLAY_STROKE},
        {PLAYGOLF_INTERNET, 0, PLAYGOLF_SEASON, TYPEOFPLAY_STROKE},
        {PLAYGOLF_PLAYNOW, 8, PLAYGOLF_STANDARD, TYPEOFPLAY_3},
        {PLAYGOLF_LAN2, 14, PLAYGOLF_STANDARD, TYPEOFPLAY_TEAM},
    };
    for (const Case& c : cases)
    {
        m_settings->GameType(c.startType);
        m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
        Open();
        Choose(c.row);
        SCOPED_TRACE(c.row);
        EXPECT_EQ(m_settings->GameType(), c.gameType);
        EXPECT_EQ(m_settings->TypeOfPlay(), c.typeOfPlay);
        if (c.row >= 2)
            EXPECT_EQ(Text(m_screen->GetStandardPage()->GetDescription()), TextOf(29700 + c.row));
        m_parent->RemoveShell(m_screen);
    }
}

TEST_F(GameSetupTest, EachRowSetsThePageButtonsAndTheStandardPagesControls)
{
    m_settings->GetAvailablePlayers().Add(Group("Coastal Tour"));
    Open();
    CStandardSettingsTab* standard = m_screen->GetStandardPage();
    CStandardAdvancedTab* advanced = m_screen->GetStandardAdvancedPage();
    struct Case
    {
        int row;
        bool advancedOff;
        bool sideGamesOff;
        bool optionListOff;
        bool opponentsOff;
        bool holesLocked;
    };
    const Case cases[] = {
        {0, false, true, true, false, false},   {1, true, true, false, false, false},
        {2, false, false, false, false, false}, {4, false, false, false, true, false},
        {5, false, false, false, true, false},  {7, false, false, false, false, true},
        {3, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        Choose(c.row);
        EXPECT_FALSE(Disabled(0));
        EXPECT_TRUE(m_screen->GetPageButton(0)->IsOn());
        EXPECT_EQ(Disabled(1), c.advancedOff);
        EXPECT_EQ(Disabled(2), c.sideGamesOff);
        EXPECT_FALSE(m_screen->GetPageButton(1)->IsOn());
        if (c.row == 0 || c.row >= 2)
            EXPECT_EQ(advanced->GetOptionList()->GetSavedDisabled() ||
                          advanced->GetOptionList()->IsDisabled(),
                      c.optionListOff);
        if (c.row >= 2)
        {
            EXPECT_EQ(standard->GetList(0)->IsDisabled(), c.opponentsOff);
            EXPECT_EQ(standard->GetList(1)->IsDisabled(), c.holesLocked);
        }
    }
    // The side-games switch no row uses turns the button on and off.
    Choose(1);
    m_screen->SetSideGamesButton(true);
    EXPECT_FALSE(Disabled(2));
    m_screen->SetSideGamesButton(false);
    EXPECT_TRUE(Disabled(2));

    // Locking the holes shows 18 holes without writing them.
    m_settings->FirstHoleNumber(10);
    Choose(7);
    EXPECT_EQ(standard->GetList(1)->GetSelection(), 0);
    EXPECT_EQ(m_settings->FirstHoleNumber(), 10);

    // With opponents chosen the side games are off for the next row chosen, and the greyed
    // opponents list of a skins game keeps its group.
    Choose(2);
    standard->GetList(0)->SetSelection(1);
    Send(standard, CStandardSettingsTab::OpponentsList);
    EXPECT_TRUE(m_settings->Tournament());
    EXPECT_FALSE(Disabled(2)) << "decided when the row was chosen";
    Choose(4);
    EXPECT_TRUE(Disabled(2));
    EXPECT_EQ(standard->GetList(0)->GetSelection(), 1);
    EXPECT_TRUE(m_screen->OnForward());
    EXPECT_EQ(Names(m_settings->GetSelectedPlayers()), std::vector<std::string>{"Coastal Tour"});
}

// Each game row's description tells what the game is in a sentence or two of its own (not the
// row's name again) and fits its place; the game's name elsewhere is the row's own text.
TEST_F(GameSetupTest, EachGameRowDescribesItsGameAndTheGameIsNamedAsItsRow)
{
    Open();
    CStandardSettingsTab* standard = m_screen->GetStandardPage();
    ASSERT_NE(standard, nullptr);
    std::set<std::string> seen;
    for (int row = 2; row < GameSetupShell::RowCount; ++row)
    {
        SCOPED_TRACE(row);
        Choose(row);
        const std::string name = TextOf(GameSetupShell::FirstRowText + row);
        const std::string description = Text(standard->GetDescription());
        EXPECT_EQ(TextOf(m_settings->GetTypeOfPlayString()), name);
        EXPECT_EQ(description.find(name), std::string::npos) << description;
        EXPECT_GE(description.size(), 40u) << description;
        EXPECT_EQ(description.back(), '.') << description;
        EXPECT_TRUE(seen.insert(description).second) << "two games share " << description;
        TextLayout layout;
        standard->GetDescription()->GetTextInfo()->Layout(layout);
        const RECT& place = standard->GetDescription()->GetTextInfo()->GetRect();
        EXPECT_LE(layout.bounds.bottom, place.bottom) << description;
        EXPECT_LE(layout.bounds.right, place.right) << description;
    }
}

TEST_F(GameSetupTest, ThePageButtonsOpenOnePageAtATime)
{
    Open();
    CStandardSettingsTab* standard = m_screen->GetStandardPage();
    CStandardAdvancedTab* advanced = m_screen->GetStandardAdvancedPage();
    Press(GameSetupShell::CMD_ADVANCED_PAGE);
    EXPECT_EQ(m_screen->GetCurrentPage(), advanced);
    EXPECT_TRUE(advanced->IsOpen());
    EXPECT_FALSE(standard->IsOpen());
    Press(GameSetupShell::CMD_SETTINGS_PAGE);
    EXPECT_TRUE(standard->IsOpen());
    EXPECT_FALSE(advanced->IsOpen());
    // Choosing a row always comes back to its settings page.
    Press(GameSetupShell::CMD_ADVANCED_PAGE);
    Choose(1);
    EXPECT_EQ(m_screen->GetCurrentPage(), m_screen->GetPracticePage());
    EXPECT_FALSE(advanced->IsOpen());
}

// A player's clicks reach the list, the page buttons and the open page's controls through the
// pages that cover the canvas.
TEST_F(GameSetupTest, ClicksChooseARowOpenAPageAndTickABox)
{
    m_settings->AllowPickup(false);
    Open();
    auto click = [&](int x, int y)
    {
        Mouse(WM_LBUTTONDOWN, x, y);
        Mouse(WM_LBUTTONUP, x, y);
        Step();
        Step();
    };
    click(250, 226 + 3 * 17 + 8);
    EXPECT_EQ(m_screen->GetSelectedRow(), 3);
    EXPECT_EQ(m_settings->TypeOfPlay(), TYPEOFPLAY_MATCH);
    click(600, 204);
    EXPECT_EQ(m_screen->GetCurrentPage(), m_screen->GetStandardAdvancedPage());
    click(541, 291);
    EXPECT_TRUE(m_settings->RulesFlags().GetFlag(RULES_ALLOWPICKUP));
    // The settings page's controls no longer take clicks while it is closed.
    click(600, 291);
    EXPECT_EQ(m_screen->GetStandardPage()->GetList(0)->GetSelection(), 0);
    click(490, 204);
    EXPECT_EQ(m_screen->GetCurrentPage(), m_screen->GetStandardPage());
}

TEST_F(GameSetupTest, RegulationPlayNeedsNoPickupGimmeOrMulliganAndAScoredTypeOfPlay)
{
    Open();
    struct Case
    {
        int gameType;
        int typeOfPlay;
        bool pickup;
        int gimme;
        int mulligans;
        bool regulation;
    };
    const Case cases[] = {
        {PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false, 0, 0, true},
        {PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, true, 0, 0, false},
        {PLAYGOLF_PRACTICE, TYPEOFPLAY_STROKE, true, 0, 0, true},
        {PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false, 6, 0, false},
        {PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false, 0, 1, false},
        {PLAYGOLF_STANDARD, TYPEOFPLAY_SHOOTOUT, false, 0, 0, false},
        {PLAYGOLF_STANDARD, TYPEOFPLAY_SKILLS, false, 0, 0, false},
        {PLAYGOLF_STANDARD, TYPEOFPLAY_TOLVO, false, 0, 0, false},
        {PLAYGOLF_STANDARD, TYPEOFPLAY_SKINS, false, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        m_settings->GameType(c.gameType);
        m_settings->TypeOfPlay(c.typeOfPlay);
        m_settings->AllowPickup(c.pickup);
        m_settings->GimmieDistance(c.gimme);
        m_settings->MulligansAllowed(c.mulligans);
        m_settings->Regulation(!c.regulation);
        m_screen->UpdateRegulation();
        EXPECT_EQ(m_settings->RulesFlags().GetFlag(RULES_REGULATION), c.regulation)
            << c.typeOfPlay << c.pickup;
    }
}

TEST_F(GameSetupTest, ForwardSavesTheDefaultsThenAnswersTheNextScreen)
{
    struct Case
    {
        int row;
        int gameType;
        int savedTypeOfPlay;
        int typeOfPlayAfter;
        bool savedReadyPlay;
        int result;
    };
    const Case cases[] = {
        // A practice game is saved with the type of play it had, then plays stroke play.
        {1, PLAYGOLF_STANDARD, TYPEOFPLAY_MATCH, TYPEOFPLAY_STROKE, true, GameSetupShell::APP_WHOS_PLAYING},
        // Teams lose ready play, and the defaults record that.
        {14, PLAYGOLF_STANDARD, TYPEOFPLAY_TEAM, TYPEOFPLAY_TEAM, false, GameSetupShell::APP_WHOS_PLAYING},
        {3, PLAYGOLF_LAN, TYPEOFPLAY_MATCH, TYPEOFPLAY_MATCH, true, GameSetupShell::APP_COURSE_SETTINGS},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        m_settings->GameType(c.gameType);
        m_settings->TypeOfPlay(TYPEOFPLAY_MATCH);
        m_settings->ReadyPlay(true);
        Open();
        Choose(c.row);
        m_log.Clear();
        EXPECT_TRUE(m_screen->OnForward());
        EXPECT_EQ(m_settings->TypeOfPlay(), c.typeOfPlayAfter);
        std::unique_ptr<CGameSettings> saved = SavedDefaults();
        EXPECT_EQ(saved->TypeOfPlay(), c.savedTypeOfPlay);
        EXPECT_EQ(saved->ReadyPlay(), c.savedReadyPlay);
        Close();
        EXPECT_FALSE(ScreenOpen());
        EXPECT_EQ(ParentGot(c.result), 1);
    }
}

// Forward plays the side bets exactly when a side game is ticked and the game's side-games page is
// open to it (no computer opponents; not practice); the defaults keep the choice.
TEST_F(GameSetupTest, ForwardPlaysTheSideBetsWhenASideGameIsTickedOnItsOpenPage)
{
    m_settings->GetAvailablePlayers().Add(Group("Coastal Tour"));
    struct Case
    {
        int row;
        bool ticked;
        bool opponents;
        bool sideBets;
    };
    const Case cases[] = {
        {2, true, false, true},   // stroke play, long drive ticked
        {3, true, false, true},   // match play
        {2, false, false, false}, // nothing ticked: no side bets, whatever the record held
        {1, true, false, false},  // practice has no side games
        {2, true, true, false},   // computer opponents close the side games
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.row << (c.ticked ? " ticked" : "") << (c.opponents ? " opponents" : ""));
        m_settings->GameType(PLAYGOLF_STANDARD);
        m_settings->SideBets(!c.sideBets);
        m_settings->SideGameFlags().ClearFlags();
        m_settings->UseLongDrive(c.ticked);
        m_settings->BetAmount(BET_LONGDRIVE, 10);
        Open();
        CStandardSettingsTab* standard = m_screen->GetStandardPage();
        Choose(c.row);
        standard->GetList(0)->SetSelection(c.opponents ? 1 : 0);
        Send(standard, CStandardSettingsTab::OpponentsList);
        Choose(c.row);
        EXPECT_EQ(Disabled(2), c.opponents || c.row == 1);
        EXPECT_TRUE(m_screen->OnForward());
        EXPECT_EQ(m_settings->SideBets(), c.sideBets);
        EXPECT_EQ(SavedDefaults()->SideBets(), c.sideBets);
        Close();
    }
}

// The season page's new and edit buttons close the screen through SaveAndClose with their own
// result: the record is saved as for forward, without the season round.
TEST_F(GameSetupTest, SaveAndCloseSavesAsForwardDoesAndKeepsTheCallersResult)
{
    m_settings->GameType(PLAYGOLF_SEASON);
    m_settings->GetAvailablePlayers().Add(Group("Coastal Tour"));
    Open(true);
    m_screen->m_season.valid = false;
    m_screen->m_page->m_typed = 750;
    m_log.Clear();
    m_screen->SetResult(GameSetupShell::APP_SEASON_SCHEDULE_2);
    m_screen->SaveAndClose();
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 29869"), 0);
    EXPECT_EQ(SavedDefaults()->GetTotalSkinPurse(), 750);
    EXPECT_EQ(Names(m_settings->GetAvailablePlayers()), std::vector<std::string>{"Coastal Tour"});
    Close();
    EXPECT_EQ(ParentGot(GameSetupShell::APP_SEASON_SCHEDULE_2), 1);
}

TEST_F(GameSetupTest, BackRestoresTheOpponentsSavesAndAnswersTheMenu)
{
    for (int gameType : {int(PLAYGOLF_STANDARD), int(PLAYGOLF_INTERNET)})
    {
        m_settings->FlushSelectedPlayers();
        m_settings->FlushAvailablePlayers();
        m_settings->GameType(gameType);
        m_settings->GetSelectedPlayers().Add(Human("Ann"));
        m_settings->GetSelectedPlayers().Add(Group("Coastal Tour"));
        m_settings->GetAvailablePlayers().Add(Group("Mountain Tour"));
        Open();
        CStandardSettingsTab* standard = m_screen->GetStandardPage();
        EXPECT_EQ(Names(m_settings->GetSelectedPlayers()), std::vector<std::string>{"Ann"});
        EXPECT_EQ(m_settings->GetAvailablePlayers().GetSize(), 0);
        standard->GetList(0)->SetSelection(2);
        Send(standard, CStandardSettingsTab::OpponentsList);
        m_log.Clear();
        EXPECT_TRUE(m_screen->OnBack());
        EXPECT_EQ(Names(m_settings->GetSelectedPlayers()), (std::vector<std::string>{"Ann", "Coastal Tour"}));
        EXPECT_EQ(Names(m_settings->GetAvailablePlayers()), std::vector<std::string>{"Mountain Tour"});
        Close();
        EXPECT_EQ(ParentGot(gameType == PLAYGOLF_INTERNET ? GameSetupShell::APP_CREATE_GAME
                                                          : GameSetupShell::APP_MAIN_MENU),
                  1);
    }
}

// Values that stay in a page's controls are written before the defaults are saved, forward and
// back alike, so that the defaults and the record agree.
TEST_F(GameSetupTest, APagesTypedValuesAreInTheRecordBeforeTheDefaultsAreSaved)
{
    for (bool forward : {true, false})
    {
        SCOPED_TRACE(forward);
        m_settings->SetTotalSkinPurse(100);
        m_settings->SaveDefaultSettings();
        Open(true);
        m_screen->m_page->m_typed = 5000;
        EXPECT_TRUE(forward ? m_screen->OnForward() : m_screen->OnBack());
        EXPECT_EQ(SavedDefaults()->GetTotalSkinPurse(), 5000);
        Close();
    }
}

// A season loaded while the season page was shown does not stay loaded after the screen closes
// for another kind of game: the golfer checks that follow would hold its eligibility against them.
TEST_F(GameSetupTest, NoSeasonStaysLoadedWhenTheScreenClosesForAnotherGame)
{
    auto addSeason = []
    {
        SeasonCommand season;
        season.Create();
        season.TournamentAdd();
        season.TournamentName("Spring Cup");
    };
    for (bool forward : {true, false})
    {
        SCOPED_TRACE(forward);
        addSeason();
        ASSERT_TRUE(SeasonCommand().IsValidSeason());
        Open();
        Choose(3);
        EXPECT_TRUE(forward ? m_screen->OnForward() : m_screen->OnBack());
        EXPECT_FALSE(SeasonCommand().IsValidSeason());
        Close();
    }
    // A season game keeps it: the season the season page loads from its file when it opens.
    {
        SeasonCommand season;
        season.RemoveAll();
        season.Select(season.Create());
        season.Name("Spring");
        season.TournamentAdd();
        season.TournamentName("Spring Cup");
        ASSERT_TRUE(season.SaveToFile());
        season.RemoveAll();
    }
    Open();
    Choose(0);
    EXPECT_TRUE(m_screen->OnBack());
    EXPECT_TRUE(SeasonCommand().IsValidSeason());
}

TEST_F(GameSetupTest, ASeasonThatCannotBePlayedKeepsTheScreen)
{
    struct Case
    {
        bool valid;
        bool completed;
        int tournaments;
        bool validRound;
        const char* box; // the message shown, or null
    };
    const Case cases[] = {
        {false, false, 1, true, "CErrorCommand::Show 29869"},
        {true, true, 1, true, "CErrorCommand::Show 29869"},
        {true, false, 0, true, "CErrorCommand::Show 29870"},
        {true, false, 1, false, nullptr},
    };
    m_settings->GameType(PLAYGOLF_SEASON);
    Open();
    for (const Case& c : cases)
    {
        m_screen->m_season.valid = c.valid;
        m_screen->m_season.completed = c.completed;
        m_screen->m_season.tournaments = c.tournaments;
        m_screen->m_season.validRound = c.validRound;
        EngineCalls::Clear();
        m_log.Clear();
        EXPECT_FALSE(m_screen->OnForward());
        EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 29869") +
                      EngineCalls::Count("CErrorCommand::Show 29870"),
                  c.box ? 1 : 0);
        if (c.box)
            EXPECT_EQ(EngineCalls::Count(c.box), 1);
        Step();
        EXPECT_TRUE(ScreenOpen());
    }
}

// A season whose file is damaged is not "no season to play": the player is told that its file is
// damaged, and which file.
TEST_F(GameSetupTest, ASeasonWhoseFileIsDamagedIsNamedWhenItIsPlayed)
{
    const std::string folder = SeasonCommand().InstallDir();
    const std::string file = folder + "/Broken Tour.gsf";
    std::ofstream(file, std::ios::binary) << "not a season";
    m_settings->GameType(PLAYGOLF_SEASON);
    Open();
    m_screen->m_season.valid = false;
    auto* page = dynamic_cast<CSeasonSettingsTab*>(m_screen->GetPage(GameSetupShell::PageSeason));
    ASSERT_NE(page, nullptr);
    page->FillSeasonList();
    CListBoxShell* list = page->GetSeasonList();
    ASSERT_NE(list, nullptr);
    int row = -1;
    for (int r = 0; r < list->GetRowCount() && row < 0; ++r)
    {
        list->SetSelection(r);
        CString text;
        if (list->GetSelectedText(text) && std::string(text.GetString()) == "Broken Tour")
            row = r;
    }
    ASSERT_GE(row, 0) << "the damaged season is not listed";
    page->ShowSeasonInfo();
    EngineCalls::Clear();
    EXPECT_FALSE(m_screen->OnForward());
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 29869"), 0);
    EXPECT_NE(page->ChosenSeasonDamage().find(file), std::string::npos) << page->ChosenSeasonDamage();
    bool named = false;
    for (const std::string& box : m_host.MessageBoxesShown())
        named = named || (box.find("damaged") != std::string::npos && box.find(file) != std::string::npos);
    EXPECT_TRUE(named);
    std::remove(file.c_str());
}

TEST_F(GameSetupTest, ASeasonRoundSetsTheGameUp)
{
    // Two computer golfer groups stored as profiles; the round plays against the second.
    for (const char* name : {"Alpha Tour", "Zulu Tour"})
    {
        std::unique_ptr<PlayerReference> group(Group(name));
        ASSERT_TRUE(group->SaveFile());
    }
    m_settings->GameType(PLAYGOLF_SEASON);
    m_settings->SideBets(true);
    m_settings->FourRounds(true);
    m_settings->SuddenDeath(true);
    CCourseManager& courses = CCourseManager::Instance();
    if (courses.GetCount() == 0)
        courses.FindAllCourses();
    ASSERT_GT(courses.GetCount(), 0);
    const GUID installed = courses.GetCourseInfo(courses.GetCount() - 1)->GetGuid();
    for (int currentRound : {1, 2})
    {
        SCOPED_TRACE(currentRound);
        Open();
        FakeSeasonRound& round = m_screen->m_season;
        round.opponents = "Zulu Tour";
        round.course = installed;
        round.currentRound = currentRound;
        round.numRounds = 2;
        round.rules = RULES_SUDDENDEATH | RULES_READYPLAY;
        EXPECT_TRUE(m_screen->OnForward());
        EXPECT_STREQ(m_settings->TourName(), "Spring Cup");
        EXPECT_EQ(m_settings->MulligansAllowed(), 2);
        EXPECT_EQ(m_settings->GimmieDistance(), 12);
        EXPECT_EQ(m_settings->TypeOfPlay(), TYPEOFPLAY_MATCH);
        EXPECT_TRUE(m_settings->ReadyPlay());
        EXPECT_TRUE(m_settings->TournamentAmbience());
        EXPECT_FALSE(m_settings->FourRounds());
        EXPECT_FALSE(m_settings->SideBets());
        // Sudden death only in the last round of the tournament.
        EXPECT_EQ(m_settings->RulesFlags().GetFlag(RULES_SUDDENDEATH), currentRound == 2);
        // The search goes past a group of another name.
        EXPECT_EQ(Names(m_settings->GetSelectedPlayers()), std::vector<std::string>{"Zulu Tour"});
        EXPECT_TRUE(IsEqualGUID(*m_settings->CourseGuid(), installed));
        EXPECT_GE(m_settings->GreenCond(), 1);
        EXPECT_LE(m_settings->GreenCond(), 5);
        EXPECT_GE(m_settings->RoughLength(), 1);
        EXPECT_LE(m_settings->RoughLength(), 3);
        EXPECT_GE(m_settings->WindSpeed(), 1);
        EXPECT_LE(m_settings->WindSpeed(), 4);
        EXPECT_GE(m_settings->SkyType(), 1);
        EXPECT_LE(m_settings->SkyType(), 7);
        EXPECT_GE(m_settings->FairwayCond(), 1);
        EXPECT_LE(m_settings->FairwayCond(), 5);
        EXPECT_FLOAT_EQ(m_settings->GreenSpeedScale(), 1.25f);
        Close();
        EXPECT_EQ(ParentGot(GameSetupShell::APP_WHOS_PLAYING), currentRound);
    }
}

// The opponents group's members that the season's tournament no longer admits (out by the cut)
// are marked, and the pairing's count of the field leaves them out.
TEST_F(GameSetupTest, OpponentsOutOfTheSeasonTournamentAreLeftOutOfTheField)
{
    {
        auto* group = new AIGroup();
        group->SetName("Zulu Tour");
        for (const char* name : {"Zed In", "Zed Out"})
        {
            auto* member = new AIGolfer();
            member->SetName(name);
            group->AddMember(member);
        }
        std::unique_ptr<PlayerReference> ref(new PlayerReference(group));
        ASSERT_TRUE(ref->SaveFile());
    }
    // The screen opens first: its season page loads the season of its list when it opens.
    m_settings->GameType(PLAYGOLF_SEASON);
    Open();
    SeasonCommand season;
    season.RemoveAll();
    season.Create();
    season.Name("Zulu Season");
    season.TournamentAdd();
    for (int n = 0; n < 2; ++n)
        season.TournamentAddRoundReference(season.RoundAdd());
    // The first round played: the cut before the second put one member out.
    Round::SeasonTournament& t = CGolfKernel::GetKernel()->SeasonManager()->At(0)->tournaments[0];
    t.currentRound = 2;
    t.golfers.push_back({"Zed In", false, std::vector<Round::GolferRound>(2, Round::GolferRound{70, 72, 18})});
    t.golfers.push_back({"Zed Out", true, std::vector<Round::GolferRound>(2, Round::GolferRound{90, 72, 18})});

    CCourseManager& courses = CCourseManager::Instance();
    if (courses.GetCount() == 0)
        courses.FindAllCourses();
    ASSERT_GT(courses.GetCount(), 0);
    m_screen->m_season.opponents = "Zulu Tour";
    m_screen->m_season.course = courses.GetCourseInfo(0)->GetGuid();
    ASSERT_TRUE(m_screen->OnForward());
    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    ASSERT_EQ(Names(selected), std::vector<std::string>{"Zulu Tour"});
    auto* group = dynamic_cast<AIGroup*>(selected.GetAt(0)->GetPlayer());
    ASSERT_NE(group, nullptr);
    std::map<std::string, bool> out;
    for (int m = 0; m < group->GetMembers().GetSize(); ++m)
        out[group->GetMembers().GetAt(m)->GetName()] = group->GetMembers().GetAt(m)->NotEligible();
    EXPECT_EQ(out, (std::map<std::string, bool>{{"Zed In", false}, {"Zed Out", true}}));
    CheckPlayerNumbers(selected, true);
    ASSERT_EQ(group->GetMembers().GetSize(), 1);
    EXPECT_STREQ(group->GetMembers().GetAt(0)->GetName(), "Zed In");
    Close();
    season.RemoveAll();
}

// A tournament tied for first whose play-off the program never came back to (it ended at the card
// that starts it) is decided when the season's next round is set up, and the season is kept so:
// the next tournament's field, chosen by the money list, follows the play-off's winner (parted
// here by his last round), not the order the tied golfers joined in.
TEST_F(GameSetupTest, ASeasonPlayoffLeftUnplayedIsDecidedBeforeTheNextFieldIsChosen)
{
    {
        auto* group = new AIGroup();
        group->SetName("Zulu Tour");
        for (const char* name : {"Zed Sun", "Zed Dex"})
        {
            auto* member = new AIGolfer();
            member->SetName(name);
            group->AddMember(member);
        }
        std::unique_ptr<PlayerReference> ref(new PlayerReference(group));
        ASSERT_TRUE(ref->SaveFile());
    }
    CCourseManager& courses = CCourseManager::Instance();
    if (courses.GetCount() == 0)
        courses.FindAllCourses();
    ASSERT_GT(courses.GetCount(), 0);
    m_settings->GameType(PLAYGOLF_SEASON);
    Open();
    SeasonCommand season;
    season.RemoveAll();
    season.Create();
    season.Name("Zulu Season");
    season.TournamentAdd();
    season.TournamentEventType(1);
    season.TournamentPrizesPurse(1000000);
    for (int n = 0; n < 2; ++n)
        season.TournamentAddRoundReference(season.RoundAdd());
    season.TournamentAdd();
    season.TournamentOpponents("Zulu Tour");
    season.TournamentAddRoundReference(season.RoundAdd());
    season.RoundCourseGUID(courses.GetCourseInfo(0)->GetGuid());
    ASSERT_GE(season.TournamentAddEligibility(SeasonCommand::ELIGIBILITY_MONEY_LIST, 1, -1, 1), 0);
    // The first tournament played: Sun and Dex tied on 141, Dex ahead on the last round.
    Round::SeasonTournament& t = CGolfKernel::GetKernel()->SeasonManager()->At(0)->tournaments[0];
    t.completed = true;
    t.currentRound = 2;
    t.golfers.push_back({"Zed Sun", false, {Round::GolferRound{70, 72, 18}, Round::GolferRound{71, 72, 18}}});
    t.golfers.push_back({"Zed Dex", false, {Round::GolferRound{71, 72, 18}, Round::GolferRound{70, 72, 18}}});
    season.SelectTournament(0);
    ASSERT_TRUE(season.IsPlayoffPending());

    m_screen->m_serviceSeasonRound = true;
    ASSERT_TRUE(m_screen->OnForward());
    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    ASSERT_EQ(Names(selected), std::vector<std::string>{"Zulu Tour"});
    auto* group = dynamic_cast<AIGroup*>(selected.GetAt(0)->GetPlayer());
    ASSERT_NE(group, nullptr);
    std::map<std::string, bool> out;
    for (int m = 0; m < group->GetMembers().GetSize(); ++m)
        out[group->GetMembers().GetAt(m)->GetName()] = group->GetMembers().GetAt(m)->NotEligible();
    EXPECT_EQ(out, (std::map<std::string, bool>{{"Zed Dex", false}, {"Zed Sun", true}}));
    Close();

    SeasonCommand saved;
    saved.RemoveAll();
    ASSERT_NE(saved.LoadFromFile("Zulu Season"), 0);
    saved.SelectTournament(0);
    EXPECT_FALSE(saved.IsPlayoffPending());
    ASSERT_GE(saved.SelectPlayer("Zed Dex"), 0);
    EXPECT_EQ(saved.PlayerResultsPosition(), 1);
    ASSERT_GE(saved.SelectPlayer("Zed Sun"), 0);
    EXPECT_EQ(saved.PlayerResultsPosition(), 2);
    saved.RemoveAll();
}

// No game is set up without its course: a season round whose course is not installed shows why,
// keeps the screen, and leaves the settings and the golfers as they were.
TEST_F(GameSetupTest, ASeasonRoundWhoseCourseIsNotInstalledKeepsTheScreen)
{
    m_settings->GameType(PLAYGOLF_SEASON);
    m_settings->TourName("Before");
    Open();
    const std::vector<std::string> golfers = Names(m_settings->GetSelectedPlayers());
    FakeSeasonRound& round = m_screen->m_season;
    round.course = GUID{0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
    EngineCalls::Clear();
    m_log.Clear();
    EXPECT_FALSE(m_screen->OnForward());
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 40000"), 1);
    EXPECT_STREQ(m_settings->TourName(), "Before");
    EXPECT_EQ(Names(m_settings->GetSelectedPlayers()), golfers);
    Step();
    EXPECT_TRUE(ScreenOpen());
    EXPECT_EQ(ParentGot(GameSetupShell::APP_WHOS_PLAYING), 0);
}

TEST_F(GameSetupTest, TheSettingsPageStartsFromTheRecordAndCorrectsOddValues)
{
    struct Case
    {
        int first;
        int last;
        bool fourRounds;
        int mulligans;
        int gimme;
        int holesRow;
        int mulligansRow;
        int gimmeRow;
        int mulligansAfter;
        int gimmeAfter;
    };
    const Case cases[] = {
        {1, 9, false, 0, 0, 1, 0, 0, 0, 0},       {10, 18, false, 4, 18, 2, 3, 3, 4, 18},
        {1, 18, true, 18, 30, 5, 5, 5, 18, 30},   {1, 18, false, 3, 10, 0, 6, 6, 255, 36},
        {5, 5, false, 255, 36, 3, 6, 6, 255, 36}, {4, 6, false, 9, 6, 4, 4, 1, 9, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.first * 100 + c.last);
        m_settings->FirstHoleNumber(c.first);
        m_settings->LastHoleNumber(c.last);
        m_settings->FourRounds(c.fourRounds);
        m_settings->MulligansAllowed(c.mulligans);
        m_settings->GimmieDistance(c.gimme);
        Open();
        CStandardSettingsTab* standard = m_screen->GetStandardPage();
        EXPECT_EQ(standard->GetList(1)->GetSelection(), c.holesRow);
        EXPECT_EQ(standard->GetList(2)->GetSelection(), c.mulligansRow);
        EXPECT_EQ(standard->GetList(3)->GetSelection(), c.gimmeRow);
        EXPECT_EQ(m_settings->MulligansAllowed(), c.mulligansAfter);
        EXPECT_EQ(m_settings->GimmieDistance(), c.gimmeAfter);
        // The first step wrote the holes of the row: a random hole is one hole of the course.
        if (c.holesRow == 3)
        {
            EXPECT_EQ(m_settings->FirstHoleNumber(), m_settings->LastHoleNumber());
            EXPECT_GE(m_settings->FirstHoleNumber(), 1);
            EXPECT_LE(m_settings->FirstHoleNumber(), 18);
        }
        m_parent->RemoveShell(m_screen);
    }
}

TEST_F(GameSetupTest, TheSettingsPagesListsWriteTheRecord)
{
    m_settings->FourRounds(true);
    m_settings->InSuddenDeath(true);
    Open();
    CStandardSettingsTab* standard = m_screen->GetStandardPage();
    struct HolesCase
    {
        int row;
        int first;
        int last;
        bool fourRounds;
    };
    const HolesCase holes[] = {{0, 1, 18, false}, {1, 1, 9, false}, {2, 10, 18, false}, {5, 1, 18, true}};
    for (const HolesCase& c : holes)
    {
        m_settings->InSuddenDeath(true);
        m_settings->Holes72(3); // left by an event played before
        standard->ApplyHoles(c.row);
        // An event starts with its first round; any other choice is a round of its own.
        EXPECT_EQ(m_settings->Holes72(), c.fourRounds ? 1 : 0) << c.row;
        EXPECT_EQ(m_settings->FirstHoleNumber(), c.first) << c.row;
        EXPECT_EQ(m_settings->LastHoleNumber(), c.last) << c.row;
        EXPECT_EQ(m_settings->RulesFlags().GetFlag(RULES_FOURROUNDS), c.fourRounds) << c.row;
        EXPECT_FALSE(m_settings->RulesFlags().GetFlag(RULES_INSUDDENDEATH)) << c.row;
    }
    // Three random holes always lie within the course.
    std::set<int> starts;
    for (int i = 0; i < 2000; ++i)
    {
        standard->ApplyHoles(4);
        EXPECT_EQ(m_settings->LastHoleNumber(), m_settings->FirstHoleNumber() + 2);
        starts.insert(m_settings->FirstHoleNumber());
    }
    EXPECT_EQ(*starts.begin(), 1);
    EXPECT_EQ(*starts.rbegin(), 16);
    standard->ApplyHoles(6);
    EXPECT_EQ(m_settings->LastHoleNumber(), m_settings->FirstHoleNumber() + 2)
        << "an unknown row changes nothing";

    struct ListCase
    {
        int list;
        int row;
        int mulligans;
        int gimme;
    };
    const ListCase lists[] = {{2, 4, 9, 0}, {2, 6, 255, 0}, {3, 2, 255, 12}, {3, 6, 255, 36}, {2, 0, 0, 36}};
    for (const ListCase& c : lists)
    {
        standard->GetList(c.list)->SetSelection(c.row);
        Send(standard, c.list == 2 ? CStandardSettingsTab::MulligansList : CStandardSettingsTab::GimmeList);
        EXPECT_EQ(m_settings->MulligansAllowed(), c.mulligans);
        EXPECT_EQ(m_settings->GimmieDistance(), c.gimme);
        EXPECT_FALSE(m_settings->RulesFlags().GetFlag(RULES_REGULATION));
    }
    standard->GetList(3)->SetSelection(0);
    Send(standard, CStandardSettingsTab::GimmeList);
    EXPECT_TRUE(m_settings->RulesFlags().GetFlag(RULES_REGULATION)) << "no gimme and no mulligans";

    standard->GetAtmosphereBox()->SetButtonState(BUTTON_ON);
    Send(standard, CStandardSettingsTab::AtmosphereBox);
    EXPECT_TRUE(m_settings->TournamentAmbience());
}

TEST_F(GameSetupTest, TheOpponentsListHoldsTheComputerGroupsUntilForward)
{
    m_settings->GetSelectedPlayers().Add(Human("Ann"));
    m_settings->GetSelectedPlayers().Add(Group("Coastal Tour"));
    m_settings->GetSelectedPlayers().Add(Group("Desert Tour"));
    m_settings->GetAvailablePlayers().Add(Group("Mountain Tour"));
    m_settings->GetAvailablePlayers().Add(Human("Ben"));
    Open();
    CStandardSettingsTab* standard = m_screen->GetStandardPage();
    // The first selected group is row 1 and chosen; a second selected group stays selected.
    EXPECT_EQ(standard->GetList(0)->GetRowCount(), 3);
    EXPECT_EQ(standard->GetList(0)->GetSelection(), 1);
    EXPECT_EQ(Names(m_settings->GetSelectedPlayers()), (std::vector<std::string>{"Ann", "Desert Tour"}));
    EXPECT_EQ(Names(m_settings->GetAvailablePlayers()), std::vector<std::string>{"Ben"});
    EXPECT_TRUE(m_settings->Tournament());
    EXPECT_TRUE(Disabled(2)) << "side games need no opponents";

    standard->GetList(0)->SetSelection(2);
    Send(standard, CStandardSettingsTab::OpponentsList);
    standard->CommitOpponents();
    EXPECT_EQ(Names(m_settings->GetSelectedPlayers()),
              (std::vector<std::string>{"Ann", "Desert Tour", "Mountain Tour"}));
    EXPECT_EQ(Names(m_settings->GetAvailablePlayers()), (std::vector<std::string>{"Ben", "Coastal Tour"}));
    EXPECT_EQ(standard->GetGroupCount(), 0);
}

// When the screen goes without forward or back (its parent closes it), the groups the page took
// out of the golfer lists go back into them.
TEST_F(GameSetupTest, TheGroupsGoBackWhenTheScreenGoesWithoutForwardOrBack)
{
    m_settings->GetSelectedPlayers().Add(Group("Coastal Tour"));
    m_settings->GetAvailablePlayers().Add(Group("Mountain Tour"));
    Open();
    EXPECT_EQ(m_settings->GetSelectedPlayers().GetSize() + m_settings->GetAvailablePlayers().GetSize(), 0);
    m_parent->RemoveShell(m_screen);
    EXPECT_EQ(Names(m_settings->GetSelectedPlayers()), std::vector<std::string>{"Coastal Tour"});
    EXPECT_EQ(Names(m_settings->GetAvailablePlayers()), std::vector<std::string>{"Mountain Tour"});
}

// A screen opened on a practice game shows the atmosphere, pick-up and handicap boxes unticked
// (they do not count in practice); once another game is chosen they show the record's flags,
// and leaving keeps the flags the player never touched.
TEST_F(GameSetupTest, TheRuleBoxesFollowTheGameOutOfPractice)
{
    m_settings->GameType(PLAYGOLF_PRACTICE);
    m_settings->TournamentAmbience(true);
    m_settings->AllowPickup(true);
    m_settings->UseHandicap(true);
    Open();
    CStandardSettingsTab* standard = m_screen->GetStandardPage();
    ASSERT_NE(standard, nullptr);
    EXPECT_FALSE(standard->GetAtmosphereBox()->IsOn()) << "a practice game";
    struct Case
    {
        int row;
        const char* game;
    };
    for (const Case& c : {Case{2, "stroke"}, Case{4, "skins"}, Case{6, "featured golfer"}, Case{8, "stableford"}})
    {
        SCOPED_TRACE(c.game);
        Choose(1);
        Choose(c.row);
        ASSERT_FALSE(m_settings->IsPracticeGame());
        EXPECT_TRUE(standard->GetAtmosphereBox()->IsOn());
        Press(GameSetupShell::CMD_ADVANCED_PAGE);
        TabShell* page = m_screen->GetCurrentPage();
        CheckBoxShell* pickup = nullptr;
        CheckBoxShell* handicap = nullptr;
        if (auto* skins = dynamic_cast<CSkinsAdvancedTab*>(page))
        {
            pickup = skins->GetBox(CSkinsAdvancedTab::BoxPickup);
            handicap = skins->GetBox(CSkinsAdvancedTab::BoxHandicap);
        }
        else if (auto* featured = dynamic_cast<CTolvoGameAdvTab*>(page))
        {
            pickup = featured->GetPickupBox();
            handicap = featured->GetHandicapBox();
        }
        else if (auto* advanced = dynamic_cast<CStandardAdvancedTab*>(page))
        {
            pickup = advanced->GetBox(CStandardAdvancedTab::PickupBox);
            handicap = advanced->GetBox(CStandardAdvancedTab::HandicapBox);
        }
        ASSERT_NE(pickup, nullptr);
        EXPECT_TRUE(pickup->IsOn());
        EXPECT_TRUE(handicap->IsOn());
        Press(GameSetupShell::CMD_SETTINGS_PAGE);
    }
    EXPECT_TRUE(m_screen->OnForward());
    Close();
    EXPECT_TRUE(m_settings->TournamentAmbience());
    EXPECT_TRUE(m_settings->AllowPickup());
    EXPECT_TRUE(m_settings->UseHandicap());
}

TEST_F(GameSetupTest, TheAdvancedPageShowsTheRecordsFlagsAndWritesItsBoxes)
{
    struct Case
    {
        int gameType;
        int shotClock;
        int row;
        bool pickupTicked;
    };
    const Case cases[] = {
        {PLAYGOLF_STANDARD, 25, 2, true}, {PLAYGOLF_STANDARD, 60, 6, true}, {PLAYGOLF_STANDARD, 61, 0, true},
        {PLAYGOLF_STANDARD, -5, 0, true}, {PLAYGOLF_PRACTICE, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shotClock);
        m_settings->GameType(c.gameType);
        m_settings->ShotClockTime(c.shotClock);
        m_settings->AllowPickup(true);
        m_settings->UseHandicap(true);
        Open();
        CStandardAdvancedTab* advanced = m_screen->GetStandardAdvancedPage();
        EXPECT_EQ(advanced->GetShotClockList()->GetSelection(), c.row);
        EXPECT_EQ(advanced->GetBox(CStandardAdvancedTab::PickupBox)->IsOn(), c.pickupTicked);
        EXPECT_EQ(advanced->GetBox(CStandardAdvancedTab::HandicapBox)->IsOn(), c.pickupTicked);
        m_parent->RemoveShell(m_screen);
    }

    m_settings->GameType(PLAYGOLF_STANDARD);
    m_settings->ShotClockTime(0);
    m_settings->AllowPickup(false);
    m_settings->ReadyPlay(false);
    m_settings->UseHandicap(false);
    Open();
    CStandardAdvancedTab* advanced = m_screen->GetStandardAdvancedPage();
    Press(GameSetupShell::CMD_ADVANCED_PAGE);
    for (int id : {int(CStandardAdvancedTab::PickupBox), int(CStandardAdvancedTab::ReadyPlayBox),
                   int(CStandardAdvancedTab::HandicapBox), int(CStandardAdvancedTab::SpareBox)})
    {
        advanced->GetBox(id)->SetButtonState(BUTTON_ON);
        Send(advanced, id);
    }
    advanced->GetShotClockList()->SetSelection(4);
    Send(advanced, CStandardAdvancedTab::ShotClockList);
    EXPECT_TRUE(m_settings->RulesFlags().GetFlag(RULES_ALLOWPICKUP));
    EXPECT_FALSE(m_settings->RulesFlags().GetFlag(RULES_REGULATION));
    EXPECT_TRUE(m_settings->ReadyPlay());
    EXPECT_TRUE(m_settings->UseHandicap());
    EXPECT_EQ(m_settings->ShotClockTime(), 40);
    // The spare box stores nothing and is unticked whenever the page opens; the others show the
    // record again.
    m_settings->ReadyPlay(false);
    Press(GameSetupShell::CMD_SETTINGS_PAGE);
    Press(GameSetupShell::CMD_ADVANCED_PAGE);
    EXPECT_FALSE(advanced->GetBox(CStandardAdvancedTab::SpareBox)->IsOn());
    EXPECT_FALSE(advanced->GetBox(CStandardAdvancedTab::ReadyPlayBox)->IsOn());
    EXPECT_TRUE(advanced->GetBox(CStandardAdvancedTab::PickupBox)->IsOn());
}

TEST_F(GameSetupTest, ThePracticePageTicksTheRecordsChoiceAndWritesTheTickedOne)
{
    struct Case
    {
        int practiceHole;
        int ticked; // -1: none
    };
    const Case cases[] = {{19, 0}, {20, 1}, {21, 2}, {1, 3}, {7, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.practiceHole);
        m_settings->GameType(PLAYGOLF_PRACTICE);
        m_settings->PracticeHole(c.practiceHole);
        Open();
        CPracticeSettingsTab* practice = m_screen->GetPracticePage();
        for (int i = 0; i < CPracticeSettingsTab::ChoiceCount; ++i)
            EXPECT_EQ(practice->GetChoice(i)->IsOn(), i == c.ticked) << i;
        EXPECT_EQ(Text(practice->GetDescription()),
                  c.ticked < 0 ? std::string() : TextOf(CPracticeSettingsTab::DescriptionText(c.ticked)));
        EXPECT_EQ(m_settings->PracticeHole(), c.practiceHole);
        m_parent->RemoveShell(m_screen);
    }
    m_settings->PracticeHole(19);
    Open();
    CPracticeSettingsTab* practice = m_screen->GetPracticePage();
    practice->GetChoice(3)->SetButtonState(BUTTON_ON);
    Send(practice, CPracticeSettingsTab::FirstChoice + 3);
    EXPECT_EQ(m_settings->PracticeHole(), 1);
    EXPECT_FALSE(practice->GetChoice(0)->IsOn()) << "the boxes are one group";
    EXPECT_EQ(Text(practice->GetDescription()), TextOf(29637));
}

// Every text the screen and its three pages show, and the season messages, have words.
TEST(GameSetupText, EveryTextShownHasWords)
{
    Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
    std::vector<int> ids = {29600, 30057, 29601, 29610, 29611, 29612, 30060, 29639,
                            30061, 30062, 30063, 30064, 30068, 29868, 29869, 29870,
                            20009, 20010, 20011, 20012, 20038, 20052, 20053, 20054};
    const std::pair<int, int> ranges[] = {{30040, 30056}, {29702, 29716}, {29640, 29643}, {29178, 29183},
                                          {29649, 29654}, {30076, 30079}, {29630, 29637}, {20013, 20019}};
    for (const auto& range : ranges)
        for (int id = range.first; id <= range.second; ++id)
            ids.push_back(id);
    for (int id : ids)
        EXPECT_FALSE(TextOf(id).empty()) << id;
}

// A text used as a format fills in its one number and nothing else.
TEST(GameSetupText, ATextFillsInOnlyItsOneNumber)
{
    struct Case
    {
        const char* format;
        const char* out;
        bool used;
    };
    const Case cases[] = {
        {"%d seconds", "30 seconds", true}, {"%i s", "30 s", true},        {"%d%% of %s", "30", false},
        {"%s seconds", "30", false},        {"%d and %d", "30", false},    {"%n", "30", false},
        {"no number", "30", false},         {"100%% %d", "100% 30", true}, {"%", "30", false},
    };
    for (const Case& c : cases)
    {
        CString out;
        EXPECT_EQ(FormatTextNumber(out, c.format, 30), c.used) << c.format;
        EXPECT_STREQ(out.GetString(), c.out) << c.format;
    }
}

// The screen as a player sees it, written to the build's TestOutput folder: the game types, the
// settings page of a stroke game, its advanced page and the practice page.
TEST_F(GameSetupTest, TheScreenIsDrawnWithItsTextsAndPictures)
{
    m_settings->GetAvailablePlayers().Add(Group("Coastal Tour"));
    CShell* made = GetProgramScreenFactory()->CreateGameSetupShell(m_top);
    auto* screen = dynamic_cast<GameSetupShell*>(made);
    ASSERT_NE(screen, nullptr);
    m_parent->AddShell(screen);
    for (int i = 0; i < 3; ++i)
        Step();
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    struct Shot
    {
        const char* name;
        int row;
        int command;
    };
    const Shot shots[] = {{"game-setup.png", 2, GameSetupShell::CMD_SETTINGS_PAGE},
                          {"game-setup-advanced.png", 3, GameSetupShell::CMD_ADVANCED_PAGE},
                          {"game-setup-practice.png", 1, GameSetupShell::CMD_SETTINGS_PAGE}};
    for (const Shot& shot : shots)
    {
        screen->GetTypeList()->SetSelection(screen->ListIndexOfRow(shot.row));
        screen->PostCommand(GameSetupShell::CMD_TYPE_LIST);
        Step();
        screen->PostCommand(shot.command);
        Step();
        Step();
        const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + shot.name;
        std::string error;
        ASSERT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
        int width = 0;
        int height = 0;
        ScreenshotSize(&width, &height);
        Canvas canvas(width, height);
        RasteriseScene(canvas);
        // No picture of the screen is a placeholder.
        for (int id : {1018, 1481, 1482, 1484, 1485, 1491, 1497, 1499})
            EXPECT_TRUE(Bitmaps::HasArt(id)) << id;
        // The list's rows are written: some pixels of the row colour in the list.
        int rowPixels = 0;
        for (int y = 226; y < 529; ++y)
            for (int x = 189; x < 379; ++x)
                if (canvas.PixelAt(x, y) == 0x003397u || canvas.PixelAt(x, y) == 0xA00000u)
                    ++rowPixels;
        EXPECT_GT(rowPixels, 100) << shot.name;
    }
    // The opponents list open over the page, its group listed under "None".
    screen->GetTypeList()->SetSelection(screen->ListIndexOfRow(2));
    screen->PostCommand(GameSetupShell::CMD_TYPE_LIST);
    Step();
    ComboBoxShell* opponents = screen->GetStandardPage()->GetList(0);
    opponents->SetExpanded(true);
    Step();
    EXPECT_TRUE(opponents->IsExpanded());
    EXPECT_EQ(opponents->GetRowCount(), 2);
    const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/game-setup-opponents.png";
    std::string error;
    EXPECT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
}
} // namespace
