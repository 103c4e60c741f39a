// The skins, skills, side-games and featured-golfer challenge pages of the game setup screen, in a
// real setup screen under the top shell: what they show of the record, what they write into it,
// and when.

#include "EngineTypes/GameSettings.h"
#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/GameSetup/ChallengeTab.h"
#include "Game/Screens/GameSetup/GameSetupShell.h"
#include "Game/Screens/GameSetup/SideGamesTab.h"
#include "Game/Screens/GameSetup/SkinsSkillsTabs.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>
#include <memory>
#include <vector>
#include <string>

namespace
{
class SetupTabsTest : public ScreenTest
{
protected:
    SetupTabsTest()
    {
        Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->LoadDefaultSettings();
        m_settings->GameType(PLAYGOLF_STANDARD);
    }

    // Builds the screen for a type of play and lets its first step apply the row.
    void Build(int typeOfPlay)
    {
        m_settings->TypeOfPlay(typeOfPlay);
        m_setup = new GameSetupShell(m_top);
        m_top->AddShell(m_setup);
        Step();
    }
    void Step() { m_top->RunTick(); }

    template <class Page> Page* PageOf(GameSetupShell::Page slot)
    {
        return dynamic_cast<Page*>(m_setup->GetPage(slot));
    }
    CSkinsAdvancedTab* Skins() { return PageOf<CSkinsAdvancedTab>(GameSetupShell::PageSkinsAdvanced); }
    CSkillsAdvancedTab* Skills() { return PageOf<CSkillsAdvancedTab>(GameSetupShell::PageSkillsAdvanced); }
    CSideGamesTab* SideGames() { return PageOf<CSideGamesTab>(GameSetupShell::PageSideGames); }
    CTolvoGameAdvTab* Challenge() { return PageOf<CTolvoGameAdvTab>(GameSetupShell::PageChallengeAdvanced); }

    // What the player does: types into a field and ends the editing, picks a row of a list.
    static void Type(CEditTextShell* field, const char* text)
    {
        field->SetEditing(true);
        field->SetText(text);
        field->SetEditing(false);
    }
    // The same through the mouse and the keyboard: a click on the field selects its text, the
    // characters replace it, Enter ends the editing.
    void TypeKeys(CEditTextShell* field, const char* text)
    {
        const RECT r = *field->GetRect();
        Mouse(WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        for (const char* c = text; *c; ++c)
            Key(WM_CHAR, *c);
        Key(WM_KEYDOWN, VK_RETURN);
    }
    static void Pick(TabShell* page, ComboBoxShell* list, int row)
    {
        list->SetSelection(row, false);
        page->SendCommand(list->GetCommandId());
    }
    static void Click(TabShell* page, CheckBoxShell* box)
    {
        RulePageParts::SetTicked(box, !RulePageParts::IsTicked(box));
        page->SendCommand(box->GetId());
    }
    static std::string Shown(AnimatedText* text) { return text->GetText().GetString(); }
    static std::string Money(int amount)
    {
        CString text;
        PrintMoney(text, amount);
        return text.GetString();
    }

    // What the defaults saved by the screen hold.
    static std::unique_ptr<CGameSettings> SavedDefaults()
    {
        auto saved = std::make_unique<CGameSettings>();
        saved->LoadDefaultSettings();
        return saved;
    }

    void CloseWith(int command)
    {
        m_setup->SendCommand(command);
        for (int i = 0; i < 5 && m_top->HasShell(m_setup); ++i)
            Step();
        ASSERT_FALSE(m_top->HasShell(m_setup));
        m_setup = nullptr;
        // The top shell acts on the screen's result (the main menu loads the saved defaults).
        for (int i = 0; i < 3; ++i)
            Step();
    }

    CGameSettings* m_settings = nullptr;
    GameSetupShell* m_setup = nullptr;
};

// Text helpers

TEST(SetupPageTextTest, OnlyTheExpectedPlaceholderIsFilled)
{
    struct Case
    {
        const char* format;
        char conversion;
        bool filled;
        const char* expected;
    };
    const Case cases[] = {
        {"%d seconds", 'd', true, "30 seconds"},
        {"Hole 18: %s", 's', true, "Hole 18: 30"},
        {"100%% of %s", 's', true, "100% of 30"},
        {"no number", 'd', true, "no number"},
        // Anything else the text asks for is never read from the arguments.
        {"%s seconds", 'd', false, "30"},
        {"%d and %d", 'd', false, "30"},
        {"%n%d", 'd', false, "30"},
        {"%08x", 'd', false, "30"},
        {"ends in %", 's', false, "30"},
    };
    for (const Case& c : cases)
    {
        std::string out;
        EXPECT_EQ(RulePageParts::FillOne(c.format, c.conversion, "30", out), c.filled) << c.format;
        EXPECT_EQ(out, c.expected) << c.format;
    }
}

TEST(SetupPageTextTest, ATypedAmountIsItsLeadingDigitsAndNeverPassesThe32BitLimit)
{
    struct Case
    {
        const char* text;
        int amount;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"1000", 1000},
        {"  42x", 42},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999", INT_MAX}, // the fourteen digits the purse field takes
        {"4294967296", INT_MAX},     // 2^32: 0 once cut to 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(RulePageParts::ReadAmount(c.text), c.amount) << c.text;
}

// Every text the four pages show has words, and those that take a value take the one given.
TEST(SetupPageTextTest, EveryTextThePagesShowHasWords)
{
    Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
    std::vector<int> ids = {29649, 29650, 29651, 29652, 29653, 29654, 29660, 29661, 30003, 30064, 30065,
                            30066, 30067, 20017, 20018, 20019, 20036, 20037, 20052, 20053, 20054};
    for (int id = 30076; id <= 30079; ++id)
        ids.push_back(id);
    for (const CSideGamesTab::Row& row : CSideGamesTab::s_rows)
        for (int id : {row.id, row.boxHelp, row.fieldHelp})
            ids.push_back(id);
    for (int id : ids)
    {
        const std::string* text = Language::FindText(id);
        EXPECT_TRUE(text && !text->empty()) << id;
    }
    struct Valued
    {
        int id;
        char conversion;
    };
    for (Valued v : {Valued{30068, 'd'}, Valued{30069, 's'}, Valued{30070, 's'}, Valued{30071, 's'},
                     Valued{30072, 's'}, Valued{30073, 's'}, Valued{30074, 's'}, Valued{30075, 's'}})
    {
        const std::string* text = Language::FindText(v.id);
        ASSERT_TRUE(text) << v.id;
        std::string out;
        EXPECT_TRUE(RulePageParts::FillOne(*text, v.conversion, "7", out)) << v.id;
        EXPECT_NE(out.find('7'), std::string::npos) << v.id;
        EXPECT_NE(out, "7") << v.id;
    }
}

TEST(SkinsSplitTest, APurseIsSplitOverTheHolesByTheChosenRow)
{
    struct Case
    {
        int purse;
        int row;
        int first;  // holes 1 to 6
        int middle; // holes 7 to 12
        int late;   // holes 13 to 17
        int last;   // hole 18
    };
    const Case cases[] = {
        {1000, SkinsSplit::RowRising, 25, 50, 70, 200},
        {1000, SkinsSplit::RowEven, 55, 55, 55, 55},
        {1000, SkinsSplit::RowThirds, 27, 55, 83, 83},
        {0, SkinsSplit::RowRising, 0, 0, 0, 0},
        {INT_MAX, SkinsSplit::RowRising, 53687091, 107374182, 150323855, 429496729},
        {INT_MAX, SkinsSplit::RowEven, 119304647, 119304647, 119304647, 119304647},
    };
    for (const Case& c : cases)
    {
        SkinsSplit split;
        ASSERT_TRUE(SkinsSplit::Compute(c.purse, c.row, split));
        for (int hole = 1; hole <= 18; ++hole)
        {
            const int expected =
                hole <= 6 ? c.first : (hole <= 12 ? c.middle : (hole <= 17 ? c.late : c.last));
            EXPECT_EQ(split.holes[hole - 1], expected) << c.purse << " row " << c.row << " hole " << hole;
        }
    }
    SkinsSplit split;
    split.holes[0] = 7;
    EXPECT_FALSE(SkinsSplit::Compute(1000, SkinsSplit::RowCount, split));
    EXPECT_EQ(split.holes[0], 7);
}

// The skins page

TEST_F(SetupTabsTest, TheSkinsPageShowsTheStoredPurseSplitOnItsFirstRow)
{
    m_settings->SetTotalSkinPurse(1000);
    Build(TYPEOFPLAY_SKINS);
    m_setup->ShowAdvancedPage();
    CSkinsAdvancedTab* page = Skins();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(m_setup->GetCurrentPage(), page);
    EXPECT_EQ(std::string(page->GetPurseField()->GetText().GetString()), "1000");
    EXPECT_EQ(page->GetSplitList()->GetSelection(), 0);
    EXPECT_EQ(Shown(page->GetAmountLine(0)), "Holes 1 to 6: " + Money(25) + " a skin");
    EXPECT_EQ(Shown(page->GetAmountLine(3)), "Hole 18: " + Money(200));

    Pick(page, page->GetSplitList(), SkinsSplit::RowEven);
    EXPECT_EQ(Shown(page->GetAmountLine(0)), "Each prize: " + Money(55));
    EXPECT_EQ(Shown(page->GetAmountLine(1)), "");
    Type(page->GetPurseField(), "");
    EXPECT_EQ(Shown(page->GetAmountLine(0)), "Each prize: " + Money(0));
    EXPECT_EQ(page->GetHoleValue(18), 0);
}

// A visit that changes neither purse nor split leaves the hole values the record holds (a split
// chosen on an earlier visit, here the defaults' 100, 200 and 300); changing either writes them.
TEST_F(SetupTabsTest, TheSkinValuesAreWrittenOnlyWhenThePurseOrTheSplitChanged)
{
    struct Case
    {
        const char* purse; // typed, or null for none
        int split;         // picked, or -1 for none
        int expectedPurse;
        int hole1, hole7, hole13, hole18;
    };
    const Case cases[] = {
        {nullptr, -1, 3600, 100, 200, 300, 300},
        {"3600", -1, 3600, 100, 200, 300, 300},
        {"1000", -1, 1000, 25, 50, 70, 200},
        {nullptr, SkinsSplit::RowEven, 3600, 200, 200, 200, 200},
        {"99999999999999", SkinsSplit::RowEven, INT_MAX, INT_MAX / 18, INT_MAX / 18, INT_MAX / 18,
         INT_MAX / 18},
    };
    for (const Case& c : cases)
    {
        // The record as the page finds it (here, the defaults' split of 3600).
        m_settings->SetTotalSkinPurse(3600);
        for (int hole = 1; hole <= 18; ++hole)
            m_settings->SkinValue(hole, hole <= 6 ? 100 : (hole <= 12 ? 200 : 300));
        Build(TYPEOFPLAY_SKINS);
        m_setup->ShowAdvancedPage();
        CSkinsAdvancedTab* page = Skins();
        ASSERT_NE(page, nullptr);
        if (c.purse)
            Type(page->GetPurseField(), c.purse);
        if (c.split >= 0)
            Pick(page, page->GetSplitList(), c.split);
        CloseWith(BAR_BACK);
        const std::string label = std::string(c.purse ? c.purse : "-") + " split " + std::to_string(c.split);
        EXPECT_EQ(m_settings->GetTotalSkinPurse(), c.expectedPurse) << label;
        EXPECT_EQ(m_settings->SkinValue(1), c.hole1) << label;
        EXPECT_EQ(m_settings->SkinValue(7), c.hole7) << label;
        EXPECT_EQ(m_settings->SkinValue(13), c.hole13) << label;
        EXPECT_EQ(m_settings->SkinValue(18), c.hole18) << label;
    }
}

// The amounts typed on the pages are in the record before forward saves it as the defaults, so
// the next visit starts from them.
TEST_F(SetupTabsTest, ForwardSavesThePursesAndSideBetsTypedOnThePages)
{
    Build(TYPEOFPLAY_SKINS);
    m_setup->ShowAdvancedPage();
    TypeKeys(Skins()->GetPurseField(), "1000");
    Type(Skills()->GetPurseField(), "1005");
    m_setup->ShowSideGamesPage();
    CSideGamesTab* side = SideGames();
    ASSERT_NE(side, nullptr);
    Type(side->GetField(0), "25");
    Click(side, side->GetBox(0));
    CloseWith(BAR_FORWARD);

    const std::unique_ptr<CGameSettings> saved = SavedDefaults();
    EXPECT_EQ(saved->GetTotalSkinPurse(), 1000);
    EXPECT_EQ(saved->SkinValue(18), 200);
    EXPECT_EQ(saved->GetTotalSkillsPurse(), 1005);
    EXPECT_EQ(saved->BetAmount(4), 25);
    EXPECT_TRUE(saved->SideGameFlags().GetFlag(SIDE_USELOWBALL));
}

TEST_F(SetupTabsTest, TheSkinsPageRulesBoxesFollowTheRecordAndWriteIt)
{
    m_settings->RulesFlagWord(RULES_ALLOWPICKUP | RULES_USEHANDICAP);
    m_settings->ShotClockTime(25);
    Build(TYPEOFPLAY_SKINS);
    m_setup->ShowAdvancedPage();
    CSkinsAdvancedTab* page = Skins();
    EXPECT_TRUE(RulePageParts::IsTicked(page->GetBox(CSkinsAdvancedTab::BoxPickup)));
    EXPECT_TRUE(RulePageParts::IsTicked(page->GetBox(CSkinsAdvancedTab::BoxHandicap)));
    EXPECT_FALSE(RulePageParts::IsTicked(page->GetBox(CSkinsAdvancedTab::BoxReadyPlay)));
    EXPECT_EQ(page->GetShotClockList()->GetSelection(), 2);

    Click(page, page->GetBox(CSkinsAdvancedTab::BoxReadyPlay));
    Click(page, page->GetBox(CSkinsAdvancedTab::BoxHandicap));
    Pick(page, page->GetShotClockList(), 6);
    Click(page, page->GetBox(CSkinsAdvancedTab::BoxPickup));
    EXPECT_TRUE(m_settings->RulesFlags().GetFlag(RULES_READYPLAY));
    EXPECT_FALSE(m_settings->RulesFlags().GetFlag(RULES_USEHANDICAP));
    EXPECT_FALSE(m_settings->RulesFlags().GetFlag(RULES_ALLOWPICKUP));
    EXPECT_EQ(m_settings->ShotClockTime(), 60);
    // Without pickup, gimme or mulligans a skins game is played by the rules.
    EXPECT_TRUE(m_settings->RulesFlags().GetFlag(RULES_REGULATION));

    const uint32_t flags = m_settings->RulesFlagWord();
    Click(page, page->GetBox(CSkinsAdvancedTab::BoxOption));
    Pick(page, page->GetOptionList(), 3);
    EXPECT_EQ(m_settings->RulesFlagWord(), flags);
    EXPECT_EQ(m_settings->ShotClockTime(), 60);
}

// A purse field takes no more digits than a purse can hold, and once an edit ends it shows the
// purse the game keeps: what the player reads is what is played for.
TEST_F(SetupTabsTest, APurseFieldShowsThePurseTheGameKeeps)
{
    for (int type : {TYPEOFPLAY_SKINS, TYPEOFPLAY_SKILLS})
    {
        SCOPED_TRACE(type);
        Build(type);
        m_setup->ShowAdvancedPage();
        CEditTextShell* field = type == TYPEOFPLAY_SKINS ? Skins()->GetPurseField() : Skills()->GetPurseField();
        ASSERT_NE(field, nullptr);
        auto shown = [&] { return std::string(field->GetText().GetString()); };
        // Typed key by key: the digits past the ninth are refused.
        TypeKeys(field, "12345678901234");
        m_top->RunTick();
        EXPECT_EQ(shown(), "123456789");
        // Leading zeros go; a sum too large for a purse shows as the purse it becomes.
        Type(field, "000250");
        m_top->RunTick();
        EXPECT_EQ(shown(), "250");
        Type(field, "99999999999999");
        m_top->RunTick();
        EXPECT_EQ(shown(), "2147483647");
        Type(field, "4200");
        m_top->RunTick();
        EXPECT_EQ(shown(), "4200");
        CloseWith(BAR_BACK);
        EXPECT_EQ(type == TYPEOFPLAY_SKINS ? m_settings->GetTotalSkinPurse() : m_settings->GetTotalSkillsPurse(),
                  4200);
    }
}

// The skills page

TEST_F(SetupTabsTest, TheSkillsPageShowsATenthOfThePurseAndStoresItsPurseOnly)
{
    m_settings->SetTotalSkillsPurse(1005);
    m_settings->ShotClockTime(30);
    Build(TYPEOFPLAY_SKILLS);
    m_setup->ShowAdvancedPage();
    CSkillsAdvancedTab* page = Skills();
    ASSERT_EQ(m_setup->GetCurrentPage(), page);
    EXPECT_EQ(Shown(page->GetValueLine(0)), "Each prize: " + Money(100));
    EXPECT_EQ(Shown(page->GetValueLine(1)), "Playoff prize: " + Money(100));
    EXPECT_EQ(page->GetShotClockList()->GetSelection(), 0);

    Pick(page, page->GetShotClockList(), 4);
    EXPECT_EQ(m_settings->ShotClockTime(), 30);
    Type(page->GetPurseField(), "99999999999999");
    EXPECT_EQ(Shown(page->GetValueLine(0)), "Each prize: " + Money(INT_MAX / 10));
    CloseWith(BAR_BACK);
    EXPECT_EQ(m_settings->GetTotalSkillsPurse(), INT_MAX);
}

// The side-games page

TEST_F(SetupTabsTest, TheSideGamesPageWritesItsAmountsAndFlagsWhenTheScreenCloses)
{
    m_settings->SideGameFlagWord(SIDE_USEFRONT9 | SIDE_USEACE);
    for (int bet = 0; bet < 13; ++bet)
        m_settings->BetAmount(bet, 10 + bet);
    Build(TYPEOFPLAY_STROKE);
    CSideGamesTab* page = SideGames();
    ASSERT_NE(page, nullptr);
    // Each row shows its own bet, whether or not the page was opened.
    for (int k = 0; k < CSideGamesTab::RowCount; ++k)
    {
        const CSideGamesTab::Row& row = CSideGamesTab::s_rows[k];
        EXPECT_EQ(std::string(page->GetField(k)->GetText().GetString()), std::to_string(10 + row.betIndex));
        EXPECT_EQ(RulePageParts::IsTicked(page->GetBox(k)),
                  row.flag == SIDE_USEFRONT9 || row.flag == SIDE_USEACE);
    }
    m_setup->ShowSideGamesPage();
    ASSERT_EQ(m_setup->GetCurrentPage(), page);
    // Nothing is written while the page is shown.
    Type(page->GetField(1), "999"); // low putts
    Type(page->GetField(2), "");    // ace, unticked below: keeps its amount
    Click(page, page->GetBox(2));
    Click(page, page->GetBox(12)); // full round
    EXPECT_EQ(m_settings->BetAmount(8), 18);
    EXPECT_EQ(m_settings->SideGameFlagWord(), uint32_t(SIDE_USEFRONT9 | SIDE_USEACE));

    CloseWith(BAR_BACK);
    EXPECT_EQ(m_settings->BetAmount(8), 999);
    EXPECT_EQ(m_settings->BetAmount(3), 0);
    EXPECT_EQ(m_settings->BetAmount(0), 10);
    EXPECT_EQ(m_settings->SideGameFlagWord(), uint32_t(SIDE_USEFRONT9 | SIDE_USEFULLROUND));
}

// A tick stays a tick whichever page forward is pressed from: leaving the side-games page hides
// (and greys) its boxes, and the game is still played with the ticked bets.
TEST_F(SetupTabsTest, TickedSideBetsArePlayedWhicheverPageForwardIsPressedFrom)
{
    for (const bool leaveThePage : {false, true})
    {
        SCOPED_TRACE(leaveThePage ? "forward from the settings page" : "forward from the side-games page");
        m_settings->SideGameFlagWord(0);
        m_settings->SideBets(false);
        Build(TYPEOFPLAY_STROKE);
        m_setup->ShowSideGamesPage();
        CSideGamesTab* page = SideGames();
        ASSERT_NE(page, nullptr);
        Type(page->GetField(0), "5");  // low ball
        Type(page->GetField(12), "5"); // full round
        Click(page, page->GetBox(0));
        Click(page, page->GetBox(12));
        if (leaveThePage)
            m_setup->ShowSettingsPage();
        CloseWith(BAR_FORWARD);

        const uint32_t ticked = SIDE_USELOWBALL | SIDE_USEFULLROUND;
        EXPECT_EQ(m_settings->SideGameFlagWord(), ticked);
        EXPECT_TRUE(m_settings->SideBets());
        EXPECT_EQ(m_settings->BetAmountRequired(), 10);
        const std::unique_ptr<CGameSettings> saved = SavedDefaults();
        EXPECT_EQ(saved->SideGameFlagWord(), ticked);
        EXPECT_TRUE(saved->SideBets());
    }
}

// Each field stands beside the bet its label names: what it shows is that bet's amount, and what
// is typed into it becomes that bet's amount.
TEST_F(SetupTabsTest, EachAmountFieldHoldsTheBetItsLabelNames)
{
    const std::pair<const char*, int> named[] = {
        {"Low ball", BET_LOWBALL},     {"Low putts", BET_LOWPUTT},   {"Ace", BET_ACE},
        {"Greenies", BET_GREENIES},    {"Birdies", BET_BIRDIES},     {"Up and downs", BET_UPANDDOWNS},
        {"Sandies", BET_SANDIES},      {"Splashies", BET_SPLASHIES}, {"Long drive", BET_LONGDRIVE},
        {"Chip-ins", BET_CHIPINS},     {"Front nine", BET_FRONT9},   {"Back nine", BET_BACK9},
        {"Full round", BET_FULLROUND},
    };
    for (int bet = 0; bet < BET_TYPES_COUNT; ++bet)
        m_settings->BetAmount(bet, 100 + bet);
    Build(TYPEOFPLAY_STROKE);
    m_setup->ShowSideGamesPage();
    CSideGamesTab* page = SideGames();
    ASSERT_NE(page, nullptr);

    std::vector<std::pair<std::string, int>> rows; // each row's label and the bet it names
    for (int k = 0; k < CSideGamesTab::RowCount; ++k)
    {
        const std::string label = Shown(page->GetLabel(k));
        const auto* pair =
            std::find_if(std::begin(named), std::end(named), [&](const auto& n) { return label == n.first; });
        ASSERT_NE(pair, std::end(named)) << label;
        SCOPED_TRACE(label);
        EXPECT_EQ(std::string(page->GetField(k)->GetText().GetString()), std::to_string(100 + pair->second));
        Type(page->GetField(k), std::to_string(k + 1).c_str());
        rows.emplace_back(label, pair->second);
    }
    CloseWith(BAR_BACK);
    for (int k = 0; k < CSideGamesTab::RowCount; ++k)
        EXPECT_EQ(m_settings->BetAmount(rows[k].second), k + 1) << rows[k].first;
}

TEST_F(SetupTabsTest, AnAmountFieldTakesThreeDigitsOnly)
{
    Build(TYPEOFPLAY_STROKE);
    m_setup->ShowSideGamesPage();
    CEditTextShell* field = SideGames()->GetField(0);
    TypeKeys(field, "1x2-34");
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(std::string(field->GetText().GetString()), "123");
}

// The featured-golfer challenge page

TEST_F(SetupTabsTest, TheChallengePageShowsAndWritesTheRulesOfTheRecord)
{
    struct Case
    {
        uint32_t flags;
        int shotClock;
        bool pickup, readyPlay, handicap;
        int row;
    };
    const Case cases[] = {
        {RULES_ALLOWPICKUP | RULES_USEHANDICAP | RULES_READYPLAY, 25, true, true, true, 2},
        {0, 61, false, false, false, 0},
        {0, -10, false, false, false, 0},
        {0, 60, false, false, false, 6},
    };
    for (const Case& c : cases)
    {
        m_settings->ShotClockTime(c.shotClock);
        Build(TYPEOFPLAY_TOLVO);
        // The boxes show the record as it is when the page opens.
        m_settings->RulesFlagWord(c.flags);
        m_setup->ShowAdvancedPage();
        CTolvoGameAdvTab* page = Challenge();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(m_setup->GetCurrentPage(), page);
        EXPECT_EQ(RulePageParts::IsTicked(page->GetPickupBox()), c.pickup) << c.flags;
        EXPECT_EQ(RulePageParts::IsTicked(page->GetReadyPlayBox()), c.readyPlay) << c.flags;
        EXPECT_EQ(RulePageParts::IsTicked(page->GetHandicapBox()), c.handicap) << c.flags;
        EXPECT_EQ(page->GetShotClockList()->GetSelection(), c.row) << c.shotClock;
        CloseWith(BAR_BACK);
    }

    m_settings->RulesFlagWord(0);
    Build(TYPEOFPLAY_TOLVO);
    m_setup->ShowAdvancedPage();
    CTolvoGameAdvTab* page = Challenge();
    Click(page, page->GetReadyPlayBox());
    Click(page, page->GetHandicapBox());
    Pick(page, page->GetShotClockList(), 3);
    const uint32_t flags = m_settings->RulesFlagWord();
    Pick(page, page->GetOptionList(), 2);
    EXPECT_EQ(m_settings->RulesFlagWord(), flags);
    EXPECT_TRUE(m_settings->RulesFlags().GetFlag(RULES_READYPLAY));
    EXPECT_TRUE(m_settings->RulesFlags().GetFlag(RULES_USEHANDICAP));
    EXPECT_EQ(m_settings->ShotClockTime(), 30);
    // The challenge is never a game by the rules, whatever the boxes say.
    Click(page, page->GetPickupBox());
    EXPECT_TRUE(m_settings->RulesFlags().GetFlag(RULES_ALLOWPICKUP));
    Click(page, page->GetPickupBox());
    EXPECT_FALSE(m_settings->RulesFlags().GetFlag(RULES_REGULATION));
}

TEST_F(SetupTabsTest, InAPracticeGameThePickupAndHandicapBoxesStartUnticked)
{
    m_settings->RulesFlagWord(RULES_ALLOWPICKUP | RULES_USEHANDICAP);
    m_settings->GameType(PLAYGOLF_PRACTICE);
    Build(TYPEOFPLAY_TOLVO);
    CTolvoGameAdvTab* page = Challenge();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(RulePageParts::IsTicked(page->GetPickupBox()));
    EXPECT_FALSE(RulePageParts::IsTicked(page->GetHandicapBox()));
}
} // namespace
