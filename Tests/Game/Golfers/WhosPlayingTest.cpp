// Who's playing and the golfer selection it is built on: what the lists hold when the screen opens
// and after it goes, which golfers are refused and why, moving, changing and deleting golfers, and
// where forward, back and done lead in local and network games.

#include "Game/Framework/Buttons.h"
#include "Game/App/MainFrame.h"
#include "Game/Framework/TextShells.h"
#include "Game/Golfers/GolfersFixture.h"
#include "Game/Screens/GolferEditor/PlayerEditSlot.h"
#include "Engine/GolferStore.h"
#include "Engine/SeasonCommand.h"
#include "Support/NetworkServiceDouble.h"
#include "Support/RecordingShell.h"
#include "EngineTypes/NetworkPacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace
{
using Shell = CPlayerSelectShell;

// A golfer that counts how often golfers of its kind are destroyed.
template <class Base> class Counted : public Base
{
public:
    ~Counted() override { ++s_deleted; }
    static inline int s_deleted = 0;
};

class WhosPlayingTest : public GolfersTest
{
protected:
    const PlayerSelectTextInfo* RosterRows(WhosPlayingDouble* screen)
    {
        return static_cast<const PlayerSelectTextInfo*>(screen->GetRosterList()->GetListInfo());
    }
    const ListBoxInfo* PlayingRows(WhosPlayingDouble* screen)
    {
        return screen->GetPlayingList()->GetListInfo();
    }

    void ClickRoster(WhosPlayingDouble* screen, int row)
    {
        screen->GetRosterList()->SetSelection(row);
        screen->SendCommand(Shell::CMD_ROSTER_CLICK);
        Steps(1);
    }
};

TEST_F(WhosPlayingTest, OpeningShowsTheFirstPlayingGolferAndKeepsGroupsOffTheListsUntilItCloses)
{
    struct Case
    {
        int gameType;
        std::vector<std::string> availableAfter;
        std::vector<std::string> selectedAfter;
    };
    const Case cases[] = {
        {PLAYGOLF_STANDARD, {"Bob", "Tour"}, {"Ann", "Pros"}},
        // One golfer alone plays practice: the chosen group joins the available golfers.
        {PLAYGOLF_PRACTICE, {"Bob", "Pros", "Tour"}, {"Ann"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gameType);
        m_settings->FlushSelectedPlayers();
        m_settings->FlushAvailablePlayers();
        m_settings->GameType(c.gameType);
        Add(Selected(), Make("Ann"));
        Add(Selected(), MakeGroup("Pros", 2));
        Add(Available(), MakeGroup("Tour", 3));
        Add(Available(), Make("Bob"));

        WhosPlayingDouble* screen = Open();
        EXPECT_EQ(Rows(RosterRows(screen)), (std::vector<std::string>{"Bob"}));
        EXPECT_EQ(Rows(PlayingRows(screen)), (std::vector<std::string>{"Ann"}));
        ASSERT_NE(screen->GetShownGolfer(), nullptr);
        EXPECT_STREQ(screen->GetShownGolfer()->GetPlayer()->GetName(), "Ann");
        EXPECT_EQ(screen->GetPlayingSelection(), 0);
        EXPECT_TRUE(Shell::IsRemoveSideActive());
        EXPECT_FALSE(screen->GetEditButton()->IsDisabled());

        m_top->RemoveShell(screen);
        EXPECT_EQ(Names(Available()), c.availableAfter);
        EXPECT_EQ(Names(Selected()), c.selectedAfter);
    }
}

TEST_F(WhosPlayingTest, GroupsComeBackWhicheverWayTheScreenGoes)
{
    m_doubles.editBegins = true;
    for (int command : {int(BAR_DONE), int(Shell::CMD_RECORD_BOOK), int(Shell::CMD_EDIT_GOLFER), 0})
    {
        SCOPED_TRACE(command);
        m_settings->FlushSelectedPlayers();
        m_settings->FlushAvailablePlayers();
        Add(Selected(), Make("Ann"));
        Add(Selected(), MakeGroup("Pros", 2));
        Add(Available(), MakeGroup("Tour", 3));
        WhosPlayingDouble* screen = Open();
        ASSERT_EQ(Names(Available()), std::vector<std::string>{});
        if (command)
        {
            screen->SendCommand(command);
            Steps(1);
            ASSERT_FALSE(IsOpen(screen));
        }
        else
        {
            // The program ends with the screen open.
            delete m_top;
            m_top = nullptr;
        }
        // (The record book's command has the top shell offer the stored golfers as well.)
        const std::vector<std::string> available = Names(Available());
        EXPECT_EQ(std::count(available.begin(), available.end(), "Tour"), 1);
        EXPECT_EQ(Names(Selected()), (std::vector<std::string>{"Ann", "Pros"}));
    }
}

TEST_F(WhosPlayingTest, RefusalsFollowTheGamesRules)
{
    struct Case
    {
        const char* what;
        int gameType;
        bool handicapRule;
        bool sideBets;
        bool seasonRefuses;
        int golfer; // 0 human, 1 computer, 2 group
        int handicap;
        int winnings;
        unsigned expected;
    };
    const Case cases[] = {
        {"practice: a computer golfer", PLAYGOLF_PRACTICE, false, false, false, 1, 0, 0, 27496},
        {"practice: a group", PLAYGOLF_PRACTICE, false, false, false, 2, 0, 0, 27496},
        {"network game: a group", PLAYGOLF_LAN, false, false, false, 2, 0, 0, 27496},
        {"standard game: a group", PLAYGOLF_STANDARD, true, true, true, 2, -5, 0, 0},
        {"handicap below zero", PLAYGOLF_STANDARD, true, false, false, 0, -1, 0, 29254},
        {"handicap of zero", PLAYGOLF_STANDARD, true, false, false, 0, 0, 0, 0},
        {"handicap below zero, rule off", PLAYGOLF_STANDARD, false, false, false, 0, -1, 0, 0},
        {"practice ignores the handicap", PLAYGOLF_PRACTICE, true, false, false, 0, -1, 0, 0},
        {"winnings more than the bets", PLAYGOLF_STANDARD, false, true, false, 0, 0, 101, 0},
        {"winnings covering the bets", PLAYGOLF_STANDARD, false, true, false, 0, 0, 100, 0},
        {"winnings one short of the bets are enough", PLAYGOLF_STANDARD, false, true, false, 0, 0, 99, 0},
        {"winnings two short of the bets", PLAYGOLF_STANDARD, false, true, false, 0, 0, 98, 29258},
        {"winnings below zero", PLAYGOLF_STANDARD, false, true, false, 0, 0, -5, 29258},
        {"no side bets: no winnings needed", PLAYGOLF_STANDARD, false, false, false, 0, 0, -5, 0},
        {"season game, not eligible", PLAYGOLF_SEASON, false, false, true, 0, 0, 0, 29259},
        {"a loaded season binds no other game", PLAYGOLF_STANDARD, false, false, true, 0, 0, 0, 0},
    };
    m_settings->SideGameFlags().SetFlag(SIDE_USEFRONT9, true);
    m_settings->BetAmount(0, 100);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_settings->GameType(c.gameType);
        m_settings->UseHandicap(c.handicapRule);
        m_settings->SideBets(c.sideBets);
        m_doubles.seasonRefuses = c.seasonRefuses;
        WhosPlayingDouble* screen = Open();
        CPlayer* golfer = c.golfer == 0   ? static_cast<CPlayer*>(Make("Ann"))
                          : c.golfer == 1 ? static_cast<CPlayer*>(Make<AIGolfer>("Bot"))
                                          : MakeGroup("Pros", 2);
        golfer->SetHandicap(c.handicap);
        golfer->GetStats().Counters().winnings = c.winnings;
        EXPECT_EQ(screen->GetRefusalText(golfer), c.expected);
        delete golfer;
        m_top->RemoveShell(screen);
    }
}

TEST_F(WhosPlayingTest, RefusedGolfersAreGreyedInTheRosterAndLeaveTheGame)
{
    m_settings->GameType(PLAYGOLF_PRACTICE);
    Add(Selected(), Make("Ann"));
    Add(Selected(), Make<AIGolfer>("Bot"));
    Add(Available(), Make("Cid"));

    WhosPlayingDouble* screen = Open();
    EXPECT_EQ(Names(Selected()), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(Names(Available()), (std::vector<std::string>{"Bot", "Cid"}));
    EXPECT_TRUE(RosterRows(screen)->IsRowRefused(0));
    EXPECT_FALSE(RosterRows(screen)->IsRowRefused(1));

    // A refused golfer cannot be added: the box says why and nothing moves.
    ClickRoster(screen, 0);
    screen->SendCommand(Shell::CMD_ADD);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].text, RecordingMessages::Text(27496));
    EXPECT_EQ(Names(Selected()), (std::vector<std::string>{"Ann"}));

    // Adding a second local golfer in practice sends the first back to the roster.
    ClickRoster(screen, 1);
    screen->SendCommand(Shell::CMD_ADD);
    EXPECT_EQ(Names(Selected()), (std::vector<std::string>{"Cid"}));
    EXPECT_EQ(Rows(RosterRows(screen)), (std::vector<std::string>{"Ann", "Bot"}));
    EXPECT_EQ(screen->GetPlayingSelection(), 0);
    EXPECT_EQ(screen->GetRosterSelection(), -1);
}

TEST_F(WhosPlayingTest, TheSideBetRefusalNamesTheAmountToCover)
{
    m_settings->SideBets(true);
    m_settings->SideGameFlags().SetFlag(SIDE_USEFRONT9, true);
    m_settings->BetAmount(0, 250);
    Add(Available(), Make("Ann"))->GetStats().Counters().winnings = 248;
    WhosPlayingDouble* screen = Open();
    ClickRoster(screen, 0);
    screen->SendCommand(Shell::CMD_ADD);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].text,
              RecordingMessages::Text(29258) + "\n" + RecordingMessages::Text(27900) + ": 250");
    EXPECT_EQ(Selected().GetSize(), 0);

    // Texts are words, never formats: whatever they hold is shown as it stands.
    {
        std::ofstream table(m_userFolder.File("Strings.txt"));
        table << "29258\tWon %s of %d\n27900\tNeed %n%%\n";
    }
    ASSERT_TRUE(Language::LoadTexts(m_userFolder.File("Strings.txt")));
    screen->SendCommand(Shell::CMD_ADD);
    Language::Reset();
    ASSERT_EQ(m_boxes.m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes.m_boxes[1].text, "Won %s of %d\nNeed %n%%: 250");
}

// A greyed golfer says why it is greyed: with the mouse over its row the help line shows the
// reason; over a golfer who may play, the list's own help.
TEST_F(WhosPlayingTest, TheHelpLineSaysWhyTheGolferUnderTheMouseIsGreyed)
{
    CShell::SetAppShell(m_top);
    m_settings->SideBets(true);
    m_settings->SideGameFlags().SetFlag(SIDE_USEFRONT9, true);
    m_settings->BetAmount(0, 250);
    Add(Available(), Make("Ann"))->GetStats().Counters().winnings = 0;
    Add(Available(), Make("Bob"))->GetStats().Counters().winnings = 500;
    WhosPlayingDouble* screen = Open();
    ASSERT_EQ(Rows(RosterRows(screen)), (std::vector<std::string>{"Ann", "Bob"}));
    ASSERT_TRUE(RosterRows(screen)->IsRowRefused(0));
    ASSERT_FALSE(RosterRows(screen)->IsRowRefused(1));
    const RECT& rows = RosterRows(screen)->GetRect();
    const int line = screen->GetRosterList()->GetLineOffSet();
    auto helpOver = [&](int row)
    {
        ShellEvent move =
            ShellEvent::Mouse(WM_MOUSEMOVE, 0, POINT{rows.left + 5, rows.top + row * line + line / 2});
        CMainFrame::DeliverMouse(m_top, &move);
        return std::string(screen->GetHelpLine()->GetText().GetString());
    };
    const std::string why = RecordingMessages::Text(29258);
    const std::string listHelp = RecordingMessages::Text(20240);
    ASSERT_NE(why, listHelp);
    EXPECT_EQ(helpOver(0), why);
    EXPECT_EQ(helpOver(1), listHelp);
    EXPECT_EQ(helpOver(0), why) << "back onto the greyed row";
    CShell::SetAppShell(nullptr);
}

TEST_F(WhosPlayingTest, AnotherMachinesGolferIsNeverWrittenOverAStoredGolferOfTheSameName)
{
    m_settings->GameType(PLAYGOLF_LAN);
    PlayerReference ann(Make("Ann"));
    ann->SetTee(1);
    std::string error;
    ASSERT_TRUE(GolferStore::SaveNewProfile(ann, error)) << error;
    Add(Selected(), Make<RemoteHumanPlayer>("Ann"));
    WhosPlayingDouble* screen = Open();
    ASSERT_NE(screen->GetShownGolfer(), nullptr);
    screen->GetTeeField()->SetCurrent(4);
    EXPECT_TRUE(screen->StoreGolferDetails());
    std::unique_ptr<PlayerReference> stored(GolferStore::LoadProfile("Ann"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetPlayer()->GetTee(), 1);
    EXPECT_TRUE(stored->GetPlayer()->IsLocalHuman());
}

TEST_F(WhosPlayingTest, WithNoGolferShownAClickInTheRosterShowsThatGolfer)
{
    Add(Available(), Make("Ann"));
    Add(Available(), Make("Bob"));
    WhosPlayingDouble* screen = Open();
    ASSERT_EQ(screen->GetShownGolfer(), nullptr);
    ClickRoster(screen, 1);
    ASSERT_NE(screen->GetShownGolfer(), nullptr);
    EXPECT_STREQ(screen->GetShownGolfer()->GetPlayer()->GetName(), "Bob");
    EXPECT_TRUE(Shell::IsAddSideActive());

    // Added to the game it becomes the playing selection; taken out again it is the roster's.
    screen->SendCommand(Shell::CMD_ADD);
    EXPECT_EQ(Names(Selected()), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(screen->GetPlayingSelection(), 0);
    screen->SendCommand(Shell::CMD_REMOVE);
    EXPECT_EQ(Selected().GetSize(), 0);
    EXPECT_EQ(screen->GetRosterSelection(), 1);
    EXPECT_TRUE(m_boxes.m_boxes.empty());
}

TEST_F(WhosPlayingTest, ChangingTheKindMakesOneNewGolferAndDeletesTheOldOnce)
{
    Counted<HumanPlayer>::s_deleted = 0;
    auto* ann = new Counted<HumanPlayer>();
    ann->SetName("Ann");
    ann->SetHandicap(123);
    ann->GetStats().Counters().winnings = 40;
    Add(Selected(), ann);
    WhosPlayingDouble* screen = Open();
    PlayerReference* shown = screen->GetShownGolfer();
    ASSERT_NE(shown, nullptr);

    screen->GetKindField()->Next(); // human -> computer
    screen->GetTeeField()->SetCurrent(3);
    ASSERT_TRUE(screen->StoreGolferDetails());
    EXPECT_EQ(Counted<HumanPlayer>::s_deleted, 1);
    CPlayer* now = shown->GetPlayer();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->IsAIGolfer());
    EXPECT_STREQ(now->GetName(), "Ann");
    EXPECT_EQ(now->GetHandicap(), 123);
    EXPECT_EQ(now->GetStats().Winnings(), 40);
    EXPECT_EQ(now->GetTee(), 3);
    EXPECT_TRUE(GolferStore::ProfileExists("Ann"));

    // Storing again with the same kind keeps the golfer.
    ASSERT_TRUE(screen->StoreGolferDetails());
    EXPECT_EQ(shown->GetPlayer(), now);
    m_top->RemoveShell(screen);
    m_settings->FlushSelectedPlayers();
    EXPECT_EQ(Counted<HumanPlayer>::s_deleted, 1);
}

// A computer golfer's own ability values (set in the golfer editor) stay while its level stays;
// a level chosen here brings that level's values, which its next round plays by.
TEST_F(WhosPlayingTest, AComputerGolfersAbilitiesFollowALevelChosenHere)
{
    AIGolfer* bot = Make<AIGolfer>("Bot");
    bot->SetAbilityLevel(1);
    AIAbilityVal own = AICalcAbility::ForLevel(1);
    own.m_driveDistance = 299.0f * 36.0f;
    bot->GetAIAbility() = own;
    Add(Selected(), bot);
    WhosPlayingDouble* screen = Open();
    CPlayer* shown = screen->GetShownGolfer()->GetPlayer();
    ASSERT_EQ(shown, bot);

    ASSERT_TRUE(screen->StoreGolferDetails());
    EXPECT_EQ(std::memcmp(&bot->GetAIAbility(), &own, sizeof(own)), 0)
        << "the same level keeps its own values";

    screen->GetAbilityField()->SetCurrent(3);
    ASSERT_TRUE(screen->StoreGolferDetails());
    EXPECT_EQ(bot->GetAbilityLevel(), 3);
    const AIAbilityVal levelValues = AICalcAbility::ForLevel(3);
    EXPECT_EQ(std::memcmp(&bot->GetAIAbility(), &levelValues, sizeof(levelValues)), 0);
}

// A tour golfer's level lies beyond the levels the field offers, so showing the golfer leaves the
// field where the golfer shown before left it. Storing the details (every forward, back or other
// golfer does) keeps the tour golfer's level and its own values wherever that was; a level the
// player picks on the field still brings that level's values.
TEST_F(WhosPlayingTest, ATourGolfersLevelAndValuesOutlastTheDetailsItCannotShow)
{
    AIAbilityVal own = AICalcAbility::ForLevel(3);
    own.m_driveDistance = 290.0f * 36.0f;
    for (const int before : {0, 2, 3})
    {
        SCOPED_TRACE(before);
        m_settings->FlushSelectedPlayers();
        CPlayer* ann = Add(Selected(), Make("Ann"));
        ann->SetAbilityLevel(before);
        AIGolfer* tour = Make<AIGolfer>("Tour");
        tour->SetAbilityLevel(4);
        tour->GetAIAbility() = own;
        Add(Selected(), tour);
        WhosPlayingDouble* screen = Open();
        ASSERT_EQ(screen->GetShownGolfer()->GetPlayer(), ann);
        ASSERT_EQ(screen->GetAbilityField()->GetCurrent(), before);

        const std::vector<std::string> rows = Rows(PlayingRows(screen));
        const auto row = std::find(rows.begin(), rows.end(), "Tour");
        ASSERT_NE(row, rows.end());
        screen->GetPlayingList()->SetSelection(static_cast<int>(row - rows.begin()));
        screen->SendCommand(Shell::CMD_PLAYING_CLICK);
        Steps(1);
        ASSERT_EQ(screen->GetShownGolfer()->GetPlayer(), tour);
        ASSERT_TRUE(screen->StoreGolferDetails());
        EXPECT_EQ(tour->GetAbilityLevel(), 4);
        EXPECT_EQ(std::memcmp(&tour->GetAIAbility(), &own, sizeof(own)), 0)
            << "the tour golfer lost its values";

        // The player picks a level: the golfer takes it and plays by its values.
        const int picked = before == 0 ? 1 : 0;
        screen->GetAbilityField()->SetCurrent(picked);
        ASSERT_TRUE(screen->StoreGolferDetails());
        EXPECT_EQ(tour->GetAbilityLevel(), picked);
        const AIAbilityVal levelValues = AICalcAbility::ForLevel(picked);
        EXPECT_EQ(std::memcmp(&tour->GetAIAbility(), &levelValues, sizeof(levelValues)), 0);
        m_top->RemoveShell(screen);
    }
}

// The control-method field names the shown golfer's method, and storing writes the method the
// field names.
TEST_F(WhosPlayingTest, TheControlMethodFieldShowsAndStoresTheMethodItNames)
{
    struct Method
    {
        int code;
        const char* name;
    };
    const Method methods[] = {
        {256, "Easy mouse swing"}, {512, "Mouse swing"}, {1024, "Three-click meter"}, {2048, "Easy meter"}};
    CPlayer* ann = Add(Selected(), Make("Ann"));
    for (const Method& shown : methods)
    {
        SCOPED_TRACE(shown.name);
        ann->SetControlMethod(shown.code);
        WhosPlayingDouble* screen = Open();
        ASSERT_EQ(screen->GetShownGolfer()->GetPlayer(), ann);
        CycleTextShell* field = screen->GetControlField();
        EXPECT_STREQ(field->GetText().GetString(), shown.name);

        // Each place of the field stores the method it names.
        screen->GetAbilityField()->SetCurrent(0);
        for (int i = 0; i < field->GetCount(); ++i)
        {
            field->SetCurrent(i);
            const std::string name = field->GetText().GetString();
            const auto* named = std::find_if(std::begin(methods), std::end(methods),
                                             [&](const Method& m) { return name == m.name; });
            ASSERT_NE(named, std::end(methods)) << name;
            ASSERT_TRUE(screen->StoreGolferDetails());
            EXPECT_EQ(ann->GetControlMethod(), named->code) << name;
        }
        m_top->RemoveShell(screen);
    }
}

TEST_F(WhosPlayingTest, TheEasySwingAboveTheFirstLevelIsRefusedAndNothingIsWritten)
{
    Add(Selected(), Make("Ann"));
    WhosPlayingDouble* screen = Open();
    screen->GetControlField()->SetCurrent(3);
    screen->GetAbilityField()->SetCurrent(2);
    EXPECT_FALSE(screen->StoreGolferDetails());
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].text, RecordingMessages::Text(29225));
    EXPECT_FALSE(GolferStore::ProfileExists("Ann"));
    // Nor does the edit button leave.
    screen->SendCommand(Shell::CMD_EDIT_GOLFER);
    EXPECT_TRUE(m_doubles.calls.empty());
}

TEST_F(WhosPlayingTest, NewAndEditGolferOpenTheEditorThatComesBackHere)
{
    Add(Selected(), Make("Ann"));
    WhosPlayingDouble* screen = Open();
    screen->SendCommand(Shell::CMD_EDIT_GOLFER);
    EXPECT_EQ(m_doubles.calls, (std::vector<std::string>{"edit Ann 106"}));
    EXPECT_EQ(screen->GetResult(), Shell::APP_PLAYER_SETTINGS);
    EXPECT_EQ(screen->PeekCommand(), -1);

    m_doubles.calls.clear();
    m_top->RemoveShell(screen);
    screen = Open();
    screen->SendCommand(Shell::CMD_NEW_GOLFER);
    EXPECT_EQ(m_doubles.calls, (std::vector<std::string>{"edit (new) 106"}));
    EXPECT_EQ(screen->GetResult(), Shell::APP_PLAYER_SETTINGS);
}

TEST_F(WhosPlayingTest, DeletingRemovesAStoredGolferButOnlyTakesAnotherMachinesGolferOutOfTheGame)
{
    m_settings->GameType(PLAYGOLF_LAN);
    m_doubles.host = true;
    PlayerReference ann(Make("Ann"));
    std::string error;
    ASSERT_TRUE(GolferStore::SaveNewProfile(ann, error)) << error;
    Add(Available(), Make("Ann"));
    Add(Selected(), Make<RemoteHumanPlayer>("Ann"));
    WhosPlayingDouble* screen = Open();
    ASSERT_EQ(screen->GetPlayingSelection(), 0);

    // Declined: nothing happens.
    m_boxes.m_answers = {IDNO};
    screen->SendCommand(Shell::CMD_DELETE_GOLFER);
    EXPECT_EQ(Selected().GetSize(), 1);

    // The other machine's Ann leaves the game; this machine's Ann keeps her file.
    m_boxes.m_answers = {IDYES};
    screen->SendCommand(Shell::CMD_DELETE_GOLFER);
    EXPECT_EQ(Selected().GetSize(), 0);
    EXPECT_TRUE(GolferStore::ProfileExists("Ann"));
    EXPECT_EQ(screen->GetShownGolfer(), nullptr);

    // Deleting this machine's Ann from the roster removes her file.
    ClickRoster(screen, 0);
    m_boxes.m_answers = {IDYES};
    screen->SendCommand(Shell::CMD_DELETE_GOLFER);
    EXPECT_EQ(Available().GetSize(), 0);
    EXPECT_FALSE(GolferStore::ProfileExists("Ann"));
    EXPECT_EQ(m_boxes.m_boxes.back().type, static_cast<UINT>(Shell::QuestionBoxType));
}

TEST_F(WhosPlayingTest, AnotherMachinesGolfersLeaveALocalGameAndAreDestroyed)
{
    Counted<RemoteHumanPlayer>::s_deleted = 0;
    Add(Selected(), Make("Ann"));
    auto* visitor = new Counted<RemoteHumanPlayer>();
    visitor->SetName("Zed");
    Add(Selected(), visitor);
    WhosPlayingDouble* screen = Open();
    EXPECT_EQ(Names(Selected()), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(Counted<RemoteHumanPlayer>::s_deleted, 1);
    EXPECT_EQ(Rows(PlayingRows(screen)), (std::vector<std::string>{"Ann"}));
}

TEST_F(WhosPlayingTest, MugShotNamesCannotLeaveTheMugShotFolder)
{
    struct Case
    {
        const char* name;
        std::string path;
    };
    // The pictures that come with the game, in the install folder.
    const std::string fallback = Shell::DefaultMugShot().GetString();
    EXPECT_EQ(fallback, GolferStore::MugShotFolder() + "/" + GolferStore::kDefaultMugShot);
    const Case cases[] = {
        {"ann.dds", GolferStore::MugShotFolder() + "/ann.dds"},
        {"..\\..\\secret", fallback},
        {"../x.dds", fallback},
        {"a/b.dds", fallback},
        {"", fallback},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Shell::MugShotPath(c.name).GetString()), c.path) << c.name;
}

TEST_F(WhosPlayingTest, KindTextsNameTheKindAndAnotherMachinesGolfers)
{
    struct Case
    {
        int kind;
        std::string text;
    };
    const std::string remote = RecordingMessages::Text(29241);
    const Case cases[] = {
        {10, RecordingMessages::Text(29243)},
        {11, RecordingMessages::Text(29242)},
        {12, RecordingMessages::Text(29244)},
        {20, remote + RecordingMessages::Text(29243)},
        {21, remote + RecordingMessages::Text(29242)},
        {22, remote + RecordingMessages::Text(29244)},
        {13, "-"},
        {0, "-"},
    };
    for (const Case& c : cases)
    {
        CString text;
        GetPlayerKindText(c.kind, text);
        EXPECT_EQ(std::string(text.GetString()), c.text) << c.kind;
        EXPECT_FALSE(c.text.empty());
    }
}

// ----- Ways out -----

TEST_F(WhosPlayingTest, ForwardBackAndDoneLeadWhereTheGameGoes)
{
    struct Case
    {
        const char* what;
        int gameType;
        int command;
        int result;
    };
    const Case cases[] = {
        {"forward, standard", PLAYGOLF_STANDARD, BAR_FORWARD, 155},
        {"forward, Play Now", PLAYGOLF_PLAYNOW, BAR_FORWARD, 172},
        {"back, standard", PLAYGOLF_STANDARD, BAR_BACK, 156},
        {"back, Play Now", PLAYGOLF_PLAYNOW, BAR_BACK, 102},
        {"done, standard", PLAYGOLF_STANDARD, BAR_DONE, 102},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_settings->FlushSelectedPlayers();
        m_settings->GameType(c.gameType);
        Add(Selected(), Make("Ann"));
        WhosPlayingDouble* screen = Open();
        screen->SendCommand(c.command);
        EXPECT_EQ(screen->GetResult(), c.result);
        EXPECT_EQ(screen->PeekCommand(), -1);
        EXPECT_TRUE(m_boxes.m_boxes.empty());
        Steps(1);
        EXPECT_FALSE(IsOpen(screen));
    }
}

// The featured-golfer challenge is played against the featured golfer: who's playing offers that
// golfer for it (the golfers were read before the game was chosen), and the challenge goes on with
// the featured golfer and the player's own.
TEST_F(WhosPlayingTest, TheFeaturedGolferCanBeChosenForTheFeaturedGolferChallenge)
{
    m_settings->FlushSelectedPlayers();
    m_settings->GameType(PLAYGOLF_STANDARD);
    m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
    m_settings->LoadAvailablePlayers();
    m_settings->TypeOfPlay(TYPEOFPLAY_TOLVO);
    Add(Selected(), Make("Ann"));
    WhosPlayingDouble* screen = Open();
    const std::vector<std::string> roster = Rows(RosterRows(screen));
    const auto featured = std::find(roster.begin(), roster.end(), "Tolvo Dunmo");
    ASSERT_NE(featured, roster.end()) << "the featured golfer is not offered";
    ClickRoster(screen, static_cast<int>(featured - roster.begin()));
    screen->SendCommand(Shell::CMD_ADD);
    Steps(1);
    EXPECT_EQ(Rows(PlayingRows(screen)), (std::vector<std::string>{"Ann", "Tolvo Dunmo"}));
    screen->SendCommand(BAR_FORWARD);
    EXPECT_TRUE(m_boxes.m_boxes.empty());
    EXPECT_EQ(screen->GetResult(), 155);
    Steps(1);
    EXPECT_FALSE(IsOpen(screen));

    // Another game: the featured golfer is a tour golfer again, not on offer.
    m_settings->FlushSelectedPlayers();
    m_settings->TypeOfPlay(TYPEOFPLAY_MATCH);
    m_settings->LoadAvailablePlayers();
    screen = Open();
    const std::vector<std::string> matchRoster = Rows(RosterRows(screen));
    EXPECT_EQ(std::find(matchRoster.begin(), matchRoster.end(), "Tolvo Dunmo"), matchRoster.end());
    m_top->RemoveShell(screen);
}

TEST_F(WhosPlayingTest, ForwardWithTheWrongNumberOfGolfersExplainsAndStays)
{
    m_settings->GameType(PLAYGOLF_PRACTICE);
    WhosPlayingDouble* screen = Open();
    screen->SendCommand(BAR_FORWARD);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].text, RecordingMessages::Text(29257));
    Steps(1);
    EXPECT_TRUE(IsOpen(screen));
}

// A season tournament whose rule admits none of the player's golfers never stops the season:
// forward names the rule and, on the player's word, the tournament's field plays it without
// them, or, with no field, the tournament is passed over and the game's set-up takes the next.
TEST_F(WhosPlayingTest, ASeasonTournamentNoneOfThePlayersGolfersMayPlayGoesOnWithoutThem)
{
    struct Case
    {
        const char* what;
        bool field;
        int answer;
        int result;          // 0: the screen stays
        int tournamentAfter; // the season's tournament being played afterwards
        unsigned lastLine;
    };
    const Case cases[] = {
        {"no field: passed over", false, IDYES, 156, 1, 29292},
        {"no field, the player says no", false, IDNO, 0, 0, 29292},
        {"the field plays it", true, IDYES, 155, 0, 29291},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SeasonCommand season;
        season.RemoveAll();
        ASSERT_EQ(season.Create(), 0);
        season.Name("Kept Out");
        for (const char* name : {"Money Cup", "Closer"})
        {
            season.TournamentAdd();
            season.TournamentName(name);
            season.TournamentAddRoundReference(season.RoundAdd());
        }
        season.SelectTournament(0);
        season.SelectRound(season.TournamentRoundReference(1));
        ASSERT_GE(season.TournamentAddEligibility(SeasonCommand::ELIGIBILITY_MONEY_LIST, 10, -1, 1), 0);
        season.RoundUIEligibilitySelection(5);

        m_settings->FlushSelectedPlayers();
        m_settings->FlushAvailablePlayers();
        m_settings->GameType(PLAYGOLF_SEASON);
        m_doubles.seasonRefuses = true;
        Add(Available(), Make("Ann"));
        if (c.field)
            Add(Selected(), MakeGroup("Pros", 2));
        m_boxes.m_boxes.clear();
        m_boxes.m_answers = {c.answer};
        WhosPlayingDouble* screen = Open();
        screen->SendCommand(BAR_FORWARD);
        ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
        const std::string& text = m_boxes.m_boxes[0].text;
        for (unsigned line : {29290u, 30135u, c.lastLine})
            EXPECT_NE(text.find(RecordingMessages::Text(line)), std::string::npos) << text;
        if (c.result != 0)
        {
            EXPECT_EQ(screen->GetResult(), c.result);
        }
        Steps(1);
        EXPECT_EQ(IsOpen(screen), c.result == 0);
        if (c.result == 0)
            m_top->RemoveShell(screen);
        EXPECT_EQ(SeasonCommand(0).GetTournamentId(), c.tournamentAfter);
        if (c.tournamentAfter == 1)
        {
            // Kept in the season's file.
            SeasonCommand loaded;
            loaded.RemoveAll();
            ASSERT_NE(loaded.LoadFromFile("Kept Out"), 0);
            EXPECT_EQ(loaded.GetTournamentId(), 1);
        }
    }
}

TEST_F(WhosPlayingTest, LeavingANetworkGameAsksAndHandsTheTopShellTheLeaveCommand)
{
    for (int command : {BAR_BACK, BAR_DONE})
    {
        SCOPED_TRACE(command);
        m_settings->GameType(PLAYGOLF_LAN);
        m_boxes.m_boxes.clear();
        WhosPlayingDouble* screen = Open();
        m_boxes.m_answers = {IDNO};
        screen->SendCommand(command);
        Steps(1);
        EXPECT_TRUE(IsOpen(screen));
        ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes.m_boxes[0].text, RecordingMessages::Text(27403));

        m_boxes.m_answers = {IDYES};
        screen->SendCommand(command);
        EXPECT_EQ(screen->GetResult(), CWhosPlayingShell::APP_LEAVE_REMOTE_GAME);
        EXPECT_EQ(screen->PeekCommand(), -1);
        m_top->RemoveShell(screen);
    }
}

TEST_F(WhosPlayingTest, ANetworkClientSendsItsGolfersOnlyOnceTheirNumberSuitsTheGame)
{
    m_settings->GameType(PLAYGOLF_LAN);
    m_settings->TypeOfPlay(TYPEOFPLAY_MATCH);
    Add(Selected(), Make("Ann"));
    NetworkSetupDouble* screen = OpenNetwork();
    screen->SendCommand(BAR_FORWARD);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u); // match play wants two golfers
    EXPECT_TRUE(m_doubles.calls.empty());
    EXPECT_NE(screen->PeekCommand(), -1);

    Add(Selected(), Make("Bob"));
    screen->SendCommand(BAR_FORWARD);
    EXPECT_EQ(m_doubles.calls, (std::vector<std::string>{"send"}));
    EXPECT_EQ(screen->GetResult(), CWhosPlayingShell::APP_WAIT_GAME_SETUP);
    EXPECT_EQ(screen->PeekCommand(), -1);
}

// The host sends its settings when it starts the game, before it has the clients' golfers; a
// client that sends its golfers waits for the settings the host sends after pairing them, not
// for those of the start (else it plays a round without the host's golfers).
TEST_F(WhosPlayingTest, ANetworkClientThatSendsItsGolfersWaitsForTheHostsNextSettings)
{
    auto net = NetworkServiceDouble::Install(NetworkService::KIND_INTERNET);
    net->hostId = 5;
    net->ownId = 7;
    net->members = {5};
    net->currentGame = "duel";
    CBaseGameSettings base{};
    ASSERT_TRUE(net->ReceiveFrom(5, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof base, &base)));
    m_settings->GameType(PLAYGOLF_INTERNET);
    Add(Selected(), Make("Ann"));
    NetworkSetupDouble* screen = OpenNetwork();
    screen->SendCommand(BAR_FORWARD);
    ASSERT_EQ(m_doubles.calls, (std::vector<std::string>{"send"}));
    EXPECT_EQ(screen->GetResult(), CWhosPlayingShell::APP_WAIT_GAME_SETUP);
    EXPECT_FALSE(net->TakeGameSettingsArrival("duel"));
    // The host's settings after the golfers count.
    ASSERT_TRUE(net->ReceiveFrom(5, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof base, &base)));
    EXPECT_TRUE(net->TakeGameSettingsArrival("duel"));
}

TEST_F(WhosPlayingTest, ANetworkHostWithOnlyItsOwnGolfersIsAskedBeforeStarting)
{
    m_settings->GameType(PLAYGOLF_LAN);
    m_doubles.host = true;
    Add(Selected(), Make("Ann"));
    NetworkSetupDouble* screen = OpenNetwork();
    m_boxes.m_answers = {IDNO};
    screen->SendCommand(BAR_FORWARD);
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].text, RecordingMessages::Text(27494));
    EXPECT_NE(screen->PeekCommand(), -1);

    m_boxes.m_answers = {IDYES};
    screen->SendCommand(BAR_FORWARD);
    EXPECT_EQ(screen->GetResult(), CWhosPlayingShell::APP_PAIRING);
    EXPECT_TRUE(m_doubles.calls.empty()); // the host sends nothing to itself
}
} // namespace

namespace
{
TEST_F(WhosPlayingTest, TheNetworkScreenTellsTheSessionAndRefillsItsListWhenAPlayerListArrives)
{
    m_settings->GameType(PLAYGOLF_LAN);
    m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
    Add(Selected(), Make("Ann"));
    auto* probe = new RecordingShell("probe", &m_log);
    m_top->AttachShell(probe);
    NetworkSetupDouble* screen = OpenNetwork();

    // Another machine's golfers arrive: the engine adds them, and the list shows them.
    Add(Selected(), Make<RemoteHumanPlayer>("Zed"));
    ShellEvent arrived{0, NetworkGolferSetupScreen::PACKET_PLAYER_LIST, 0, {0}};
    m_top->OnMessage(&arrived);
    EXPECT_EQ(Rows(screen->GetPlayingList()->GetListInfo()), (std::vector<std::string>{"Ann", "Zed"}));

    // A client's forward sends its golfers and tells every shell the settings are applied.
    m_log.Clear();
    screen->SendCommand(BAR_FORWARD);
    EXPECT_EQ(m_doubles.calls, (std::vector<std::string>{"send"}));
    EXPECT_TRUE(m_log.Contains("probe.message 1089")) << ::testing::PrintToString(m_log.Entries());
}

TEST_F(WhosPlayingTest, TakingAnotherMachinesGolferOutAsksFirst)
{
    m_settings->GameType(PLAYGOLF_LAN);
    m_doubles.host = true;
    Counted<RemoteHumanPlayer>::s_deleted = 0;
    auto* zed = new Counted<RemoteHumanPlayer>();
    zed->SetName("Zed");
    Add(Selected(), zed);
    WhosPlayingDouble* screen = Open();
    ASSERT_EQ(screen->GetPlayingSelection(), 0);

    m_boxes.m_answers = {IDNO};
    screen->SendCommand(Shell::CMD_REMOVE);
    EXPECT_EQ(Selected().GetSize(), 1);
    EXPECT_EQ(m_boxes.m_boxes.back().text, RecordingMessages::Text(27495));

    m_boxes.m_answers = {IDYES};
    screen->SendCommand(Shell::CMD_REMOVE);
    EXPECT_EQ(Selected().GetSize(), 0);
    EXPECT_EQ(Available().GetSize(), 0); // not this machine's golfer: it does not join the roster
    EXPECT_EQ(Counted<RemoteHumanPlayer>::s_deleted, 1);
    EXPECT_EQ(screen->GetShownGolfer(), nullptr);
}

TEST_F(WhosPlayingTest, ClickingAPlayingGolfersPictureSwitchesItsKind)
{
    Add(Selected(), Make("Ann"));
    Add(Selected(), Make("Bob"));
    WhosPlayingDouble* screen = Open();
    CGraphicListBoxShell* list = screen->GetPlayingList();
    ASSERT_EQ(list->GetRowFlag(1), 1);

    // Bob's picture (at the right end of his row) is clicked: he is selected, shown and stored as
    // a computer golfer, as the picture now shows.
    const int y = 209 + list->GetListInfo()->GetLineOffset() + 5;
    ShellEvent press{WM_LBUTTONDOWN, 0, 718, {y}};
    list->OnMouse(&press);
    Steps(2);
    ASSERT_NE(screen->GetShownGolfer(), nullptr);
    EXPECT_STREQ(screen->GetShownGolfer()->GetPlayer()->GetName(), "Bob");
    EXPECT_TRUE(screen->GetShownGolfer()->GetPlayer()->IsAIGolfer());
    EXPECT_EQ(screen->GetKindField()->GetCurrent(), Shell::KindComputer);
    EXPECT_EQ(list->GetRowFlag(1), 0);
}
} // namespace

namespace
{
TEST_F(WhosPlayingTest, TheEditorsFirstSlotTakesTheGolferAndComesBackToWhosPlaying)
{
    m_doubles.realEdit = true;
    Add(Selected(), Make("Ann"));
    WhosPlayingDouble* screen = Open();
    PlayerReference* ann = screen->GetShownGolfer();
    screen->SendCommand(Shell::CMD_EDIT_GOLFER);
    PlayerEditSlot slot(0);
    EXPECT_TRUE(slot.IsActive());
    EXPECT_FALSE(slot.IsNew());
    EXPECT_EQ(slot.GetPlayerReference(), ann);
    EXPECT_EQ(slot.ReturnScreen(), CWhosPlayingShell::APP_WHOS_PLAYING);
    EXPECT_EQ(screen->GetResult(), Shell::APP_PLAYER_SETTINGS);
    slot.Cancel();
    Steps(1);

    screen = Open();
    screen->SendCommand(Shell::CMD_NEW_GOLFER);
    EXPECT_TRUE(slot.IsActive());
    EXPECT_TRUE(slot.IsNew());
    EXPECT_NE(slot.GetPlayerReference(), nullptr);
    EXPECT_EQ(slot.Cancel(), CWhosPlayingShell::APP_WHOS_PLAYING);
}
} // namespace
