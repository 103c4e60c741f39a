// The pairing screen: which games it pairs, how the groups fill, which group this machine
// watches, how every golfer is made ready for the round, and how it hands over to the level.

#include "Engine/GolferStore.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Pairing/PairingFixture.h"
#include "Game/Framework/DialogScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace
{
class PairingShellTest : public PairingTest
{
protected:
    void AddAnnAndComputers(int computers)
    {
        AddHuman("Ann");
        for (int i = 1; i <= computers; ++i)
            AddComputer(("Bot" + std::to_string(i)).c_str());
    }

    // Steps the top shell until the pairing is gone (a few steps at most).
    void StepUntilGone(CShell* pairing)
    {
        for (int i = 0; i < 5 && IsChild(pairing); ++i)
            m_top->RunTick();
    }
};

TEST_F(PairingShellTest, ANewGameIsDrawnAtRandomAndTheGroupsFillInTurn)
{
    m_settings->TypeOfPlay(TYPEOFPLAY_SKINS); // groups of two to four
    AddAnnAndComputers(4);
    PairingDouble* pairing = OpenPairing();

    // Five golfers in groups of two to four: three, then two.
    EXPECT_EQ(pairing->GetGroupSize(), 3);
    EXPECT_EQ(pairing->GetLocalHumans(), 1);
    EXPECT_EQ(Pairings(), (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(m_settings->WatchGroup(), Find("Ann")->Pairing());
    EXPECT_EQ(pairing->GetResult(), APP_START_LEVEL);
    EXPECT_EQ(pairing->PeekCommand(), -1); // it closes at its next step

    // The draw: the same seed draws the same order, other seeds others.
    const std::vector<std::string> first = Names();
    std::set<std::vector<std::string>> orders{first};
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u})
    {
        m_settings->FlushSelectedPlayers();
        AddAnnAndComputers(4);
        SeedRandom(seed);
        OpenPairing();
        orders.insert(Names());
    }
    EXPECT_GT(orders.size(), 2u);
    m_settings->FlushSelectedPlayers();
    AddAnnAndComputers(4);
    SeedRandom(20261214);
    OpenPairing();
    EXPECT_EQ(Names(), first);
}

TEST_F(PairingShellTest, TheGroupOfTheLastLocalGolferIsWatchedAndNoneMeansTheFirst)
{
    AddHuman("Ann");
    AddComputer("Bot1");
    AddComputer("Bot2");
    AddHuman("Bob");
    for (int i = 3; i <= 8; ++i)
        AddComputer(("Bot" + std::to_string(i)).c_str());
    for (uint32_t seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        m_settings->NewGame(true);
        OpenPairing();
        int last = -1;
        for (int i = 0; i < Selected().GetSize(); ++i)
            if (Selected().GetAt(i)->GetPlayer()->IsLocalHuman())
                last = Selected().GetAt(i)->GetPlayer()->Pairing();
        EXPECT_EQ(m_settings->WatchGroup(), last);
    }

    m_settings->FlushSelectedPlayers();
    for (int i = 1; i <= 6; ++i)
        AddComputer(("Bot" + std::to_string(i)).c_str());
    m_settings->WatchGroup(5);
    OpenPairing();
    EXPECT_EQ(m_settings->WatchGroup(), 0);
    // Stroke play takes groups of one to four: four, and the two left over.
    EXPECT_EQ(Pairings(), (std::vector<int>{0, 0, 0, 0, 1, 1}));
}

// A season round played with the player's computer golfer: the tournament's field (a computer
// golfer group) is opened into its members and drawn with it, one golfer a group in a tournament's
// stroke play. The group watched (and carded) is the player's golfer's, wherever the draw puts it,
// never simply the first of the field; with several golfers of his own, the first of them.
TEST_F(PairingShellTest, WithoutAHumanGolferThePlayersOwnGolferIsWatchedNotTheField)
{
    m_settings->GameType(PLAYGOLF_SEASON);
    m_settings->Tournament(true);
    for (int own : {1, 2})
    {
        std::set<int> groupsSeen;
        for (uint32_t seed = 1; seed <= 6; ++seed)
        {
            SCOPED_TRACE(testing::Message() << own << " own golfers, seed " << seed);
            m_settings->FlushSelectedPlayers();
            AddGroup("Tour", 5);
            AddComputer("Walt");
            if (own == 2)
                AddComputer("Vera");
            SeedRandom(seed);
            m_settings->NewGame(true);
            OpenPairing();
            ASSERT_EQ(Selected().GetSize(), 5 + own);
            int first = -1; // the first of the player's golfers in the paired order
            for (int i = 0; i < Selected().GetSize() && first < 0; ++i)
            {
                const std::string name = Selected().GetAt(i)->GetPlayer()->GetName();
                if (name == "Walt" || name == "Vera")
                    first = Selected().GetAt(i)->GetPlayer()->Pairing();
            }
            EXPECT_EQ(m_settings->WatchGroup(), first);
            groupsSeen.insert(first);
        }
        // The draws put the player's golfer in other groups than the first.
        EXPECT_GT(groupsSeen.size(), 2u);
    }
}

// Only the watched group is played at this machine: its golfers are drawn into that group
// whenever the group size leaves room for them all, whatever the draw, and the rest of the field
// still fills the groups in turn.
TEST_F(PairingShellTest, ThisMachinesGolfersAreDrawnIntoTheWatchedGroupWhenTheyFit)
{
    struct Case
    {
        const char* what;
        int type;
        int humans;
        int computers;
        int groupSize;
    } cases[] = {
        {"two of eight, stroke play in fours", TYPEOFPLAY_STROKE, 2, 6, 4},
        {"three of seven, stroke play", TYPEOFPLAY_STROKE, 3, 4, 4},
        {"two of five, skins in threes", TYPEOFPLAY_SKINS, 2, 3, 3},
        // Groups of three and two: the first group takes them when the last one is too small.
        {"three of five, skins in threes", TYPEOFPLAY_SKINS, 3, 2, 3},
        {"four of eight, in fours", TYPEOFPLAY_STROKE, 4, 4, 4},
    };
    for (const Case& c : cases)
    {
        m_settings->TypeOfPlay(c.type);
        for (uint32_t seed = 1; seed <= 40; ++seed)
        {
            SCOPED_TRACE(std::string(c.what) + ", draw " + std::to_string(seed));
            m_settings->FlushSelectedPlayers();
            for (int i = 0; i < c.humans; ++i)
                AddHuman(("Human" + std::to_string(i)).c_str());
            for (int i = 0; i < c.computers; ++i)
                AddComputer(("Bot" + std::to_string(i)).c_str());
            SeedRandom(seed);
            m_settings->NewGame(true);
            PairingDouble* pairing = OpenPairing();
            ASSERT_EQ(pairing->GetGroupSize(), c.groupSize);
            std::set<int> groups;
            std::set<std::string> names;
            for (int i = 0; i < Selected().GetSize(); ++i)
            {
                CPlayer* player = Selected().GetAt(i)->GetPlayer();
                names.insert(player->GetName());
                EXPECT_EQ(player->Pairing(), i / c.groupSize);
                if (player->IsLocalHuman())
                    groups.insert(player->Pairing());
            }
            EXPECT_EQ(names.size(), static_cast<size_t>(c.humans + c.computers)) << "every golfer once";
            ASSERT_EQ(groups.size(), 1u);
            EXPECT_EQ(*groups.begin(), m_settings->WatchGroup());
        }
    }
}

// The featured-golfer challenge is played against the featured golfer: whatever the draw, he
// plays in the watched group, that of this machine's golfer, or the first without one.
TEST_F(PairingShellTest, TheFeaturedGolferPlaysInTheWatchedGroup)
{
    for (bool human : {true, false})
        for (uint32_t seed = 1; seed <= 6; ++seed)
        {
            SCOPED_TRACE(std::string(human ? "with" : "without") + " a golfer of this machine, seed " +
                         std::to_string(seed));
            m_settings->FlushSelectedPlayers();
            m_settings->TypeOfPlay(TYPEOFPLAY_TOLVO); // head to head: groups of two
            m_settings->NewGame(true);
            if (human)
                AddHuman("Ann");
            for (int i = 1; i <= (human ? 2 : 3); ++i)
                AddComputer(("Bot" + std::to_string(i)).c_str());
            PlayerReference* featured = GolferStore::LoadComputerGolfer("Tolvo Dunmo");
            ASSERT_NE(featured, nullptr);
            ASSERT_TRUE(GolferStore::IsFeaturedGolfer(featured->GetPlayer()));
            Selected().Add(featured);
            SeedRandom(seed);
            OpenPairing();
            EXPECT_EQ(featured->GetPlayer()->Pairing(), m_settings->WatchGroup());
            if (human)
                EXPECT_EQ(Find("Ann")->Pairing(), m_settings->WatchGroup());
        }
}

TEST_F(PairingShellTest, GamesPairedElsewhereKeepTheirPairings)
{
    struct KeepCase
    {
        const char* what;
        bool newGame;
        int gameType;
        bool host;
        bool paired;
        int sent;
    };
    const KeepCase cases[] = {
        {"a resumed local game", false, PLAYGOLF_STANDARD, false, false, 0},
        {"a network client", true, PLAYGOLF_LAN, false, false, 0},
        {"a resumed network game's client", false, PLAYGOLF_INTERNET, false, false, 0},
        {"a network host", true, PLAYGOLF_LAN, true, true, 1},
        {"a new local game", true, PLAYGOLF_STANDARD, false, true, 0},
    };
    for (const KeepCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_settings->FlushSelectedPlayers();
        AddAnnAndComputers(3);
        AddGroup("Tour", 2);
        const int stored[] = {2, 0, 1, 1, 0};
        for (int i = 0; i < Selected().GetSize(); ++i)
            Selected().GetAt(i)->GetPlayer()->Pairing(stored[i]);
        m_settings->NewGame(c.newGame);
        m_settings->GameType(c.gameType);
        m_settings->WatchGroup(3);

        PairingDouble* pairing = OpenPairing(c.host);
        EXPECT_EQ(pairing->m_sent, c.sent);
        EXPECT_EQ(pairing->GetResult(), APP_START_LEVEL);
        EXPECT_EQ(pairing->PeekCommand(), -1);
        if (c.paired)
        {
            EXPECT_EQ(Selected().GetSize(), 6); // the group plays as its members
            EXPECT_EQ(Pairings(), (std::vector<int>{0, 0, 0, 0, 1, 1}));
            EXPECT_EQ(m_settings->WatchGroup(), Find("Ann")->Pairing());
        }
        else
        {
            EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bot1", "Bot2", "Bot3", "Tour"}));
            EXPECT_EQ(Pairings(), (std::vector<int>{2, 0, 1, 1, 0}));
            EXPECT_EQ(m_settings->WatchGroup(), 3);
        }
    }
}

TEST_F(PairingShellTest, TheFieldIsTrimmedAndItsGroupsOpenedBeforeItIsPaired)
{
    m_settings->TypeOfPlay(TYPEOFPLAY_SHOOTOUT);
    AddHuman("Ann");
    AIGroup* tour = AddGroup("Tour", 12);
    tour->GetMembers().GetAt(0)->SetNotEligible(true);
    OpenPairing();
    // Ann and nine of the eleven eligible members: ten, the most a shoot-out takes.
    ASSERT_EQ(Selected().GetSize(), 10);
    EXPECT_EQ(Find("Tour1"), nullptr);
    EXPECT_EQ(Find("Tour12"), nullptr);
    EXPECT_NE(Find("Tour2"), nullptr);
    EXPECT_EQ(Pairings(), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2}));
}

TEST_F(PairingShellTest, ATournamentsStrokePlayKeepsTheLocalGolfersTogether)
{
    m_settings->Tournament(true);
    AddHuman("Ann");
    AddHuman("Bob");
    AddHuman("Cat");
    for (int i = 1; i <= 5; ++i)
        AddComputer(("Bot" + std::to_string(i)).c_str());
    PairingDouble* pairing = OpenPairing();
    EXPECT_EQ(pairing->GetGroupSize(), 3);
    EXPECT_EQ(Pairings(), (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2}));
}

TEST_F(PairingShellTest, TeamsWithScoresAreDrawnWholeAndPairedByTheirTotals)
{
    m_settings->TypeOfPlay(TYPEOFPLAY_TEAM);
    // Four teams of two, with their totals so far; the leaders (fewest strokes) play first.
    const struct
    {
        const char* name;
        int team;
        int total;
    } golfers[] = {{"A1", 1, 80}, {"A2", 1, 81}, {"B1", 2, 70}, {"B2", 2, 72},
                   {"C1", 3, 90}, {"C2", 3, 91}, {"D1", 4, 75}, {"D2", 4, 74}};
    AddHuman(golfers[0].name);
    for (int i = 1; i < 8; ++i)
        AddComputer(golfers[i].name);
    for (int i = 0; i < 8; ++i)
    {
        CPlayer* player = Find(golfers[i].name);
        player->m_teamNumber = golfers[i].team;
        player->AddToTotalScore(golfers[i].total);
    }
    PairingDouble* pairing = OpenPairing(false, true);
    EXPECT_TRUE(pairing->ScoresSet());
    EXPECT_EQ(pairing->GetGroupSize(), 4);
    std::vector<int> teams;
    for (int i = 0; i < Selected().GetSize(); ++i)
    {
        const int team = Selected().GetAt(i)->GetPlayer()->m_teamNumber; // out of the packed record
        teams.push_back(team);
    }
    EXPECT_EQ(teams, (std::vector<int>{2, 2, 4, 4, 1, 1, 3, 3}));
    EXPECT_EQ(Pairings(), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
}

TEST_F(PairingShellTest, EveryGolferIsMadeReadyForANewRound)
{
    struct ReadyCase
    {
        const char* what;
        int gameType;
        int typeOfPlay;
        bool sideBets;
        int round;
        int mulligans;
        int winnings;
    };
    const ReadyCase cases[] = {
        {"stroke play", PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false, 0, 2, -1},
        {"skins", PLAYGOLF_STANDARD, TYPEOFPLAY_SKINS, false, 0, 2, 0},
        {"side bets", PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, true, 0, 2, 0},
        {"practice", PLAYGOLF_PRACTICE, TYPEOFPLAY_STROKE, false, 0, 255, -1},
        {"the first round of four", PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false, 1, 2, -1},
    };
    for (const ReadyCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_settings->FlushSelectedPlayers();
        m_settings->GameType(c.gameType);
        m_settings->TypeOfPlay(c.typeOfPlay);
        m_settings->SideBets(c.sideBets);
        m_settings->Holes72(c.round);
        m_settings->MulligansAllowed(2);
        m_settings->FirstHoleNumber(16);
        CPlayer* ann = AddHuman("Ann");
        AIGolfer* bot = AddComputer("Bot");
        for (CPlayer* player : {static_cast<CPlayer*>(ann), static_cast<CPlayer*>(bot)})
        {
            player->GetPlayerTraits()->m_redress = 1;
            player->SetMulligansLeft(9);
            player->UseMulligan();
            player->SetWinnings(500);
            player->SetRunningHoleNumber(40);
        }
        bot->SetAbilityLevel(3);
        bot->GetAIAbility().m_driveDistance = std::nanf("");
        bot->MustDropNextSwing(true);

        OpenPairing();
        for (CPlayer* player : {static_cast<CPlayer*>(ann), static_cast<CPlayer*>(bot)})
        {
            EXPECT_FALSE(player->GetRedress());
            EXPECT_EQ(player->RunningHoleNumber(), 15);
            EXPECT_EQ(player->GetMulligansLeft(), c.mulligans);
            EXPECT_EQ(player->GetMulligansUsed(), 0);
            EXPECT_EQ(player->GetWinnings(), c.winnings);
        }
        // The packed record's fields are copied out before they are compared.
        const float drive = bot->GetAIAbility().m_driveDistance;
        const float levelDrive = AICalcAbility::ForLevel(3).m_driveDistance;
        EXPECT_EQ(drive, levelDrive);
        EXPECT_FALSE(bot->MustDropNextSwing());
    }
}

// A computer golfer plays a new round by the values set for it in the golfer editor (kept in its
// profile), pulled within their bounds; values that are not numbers give way to its level's.
TEST_F(PairingShellTest, AComputerGolferStartsTheRoundWithItsOwnAbilities)
{
    AIAbilityVal own = AICalcAbility::ForLevel(1);
    own.m_driveDistance = 301.0f * 36.0f;
    own.m_puttsPerHole = 1.55f;
    own.m_option = 1;
    // The editor's random variation can take a weak golfer's rates a little below zero.
    AIAbilityVal outside = own;
    outside.m_sandSaves = -0.04f;
    outside.m_birdies = -0.3f;
    outside.m_averageScore = 69.0f;
    outside.m_driveDistance = 1.0f;
    AIAbilityVal pulledIn = own;
    pulledIn.m_sandSaves = 0.0f;
    pulledIn.m_birdies = 0.0f;
    pulledIn.m_averageScore = 72.0f;
    pulledIn.m_driveDistance = 150.0f * 36.0f;
    AIAbilityVal damaged = own;
    damaged.m_puttsPerHole = std::nanf("");
    const struct
    {
        const char* what;
        AIAbilityVal values;
        AIAbilityVal expected;
    } cases[] = {
        {"its own values", own, own},
        {"values outside the bounds", outside, pulledIn},
        {"values that are not numbers", damaged, AICalcAbility::ForLevel(1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_settings->FlushSelectedPlayers();
        AddHuman("Ann");
        AIGolfer* bot = AddComputer("Bot");
        bot->SetAbilityLevel(1);
        bot->GetAIAbility() = c.values;
        OpenPairing();
        EXPECT_EQ(std::memcmp(&bot->GetAIAbility(), &c.expected, sizeof(AIAbilityVal)), 0);
    }
}

TEST_F(PairingShellTest, ALaterRoundOfAFourRoundEventGoesOnFromTheLastRound)
{
    m_settings->Holes72(2);
    m_settings->MulligansAllowed(2);
    CPlayer* ann = AddHuman("Ann");
    ann->SetMulligansLeft(1);
    ann->SetRunningHoleNumber(18);
    ann->SetWinnings(300);
    AIGolfer* bot = AddComputer("Bot");
    bot->GetAIAbility().m_driveDistance = 1.0f;
    OpenPairing();
    EXPECT_EQ(ann->GetMulligansLeft(), 1);
    EXPECT_EQ(ann->RunningHoleNumber(), 18);
    EXPECT_EQ(ann->GetWinnings(), 300);
    const float drive = bot->GetAIAbility().m_driveDistance;
    EXPECT_EQ(drive, 1.0f);
}

// A later round of an event is paired by the golfers' scores so far, the leaders first; golfers
// level on their scores are drawn from the game's own seed and the round, so the same event pairs
// them alike whatever the program's random numbers (an event saved and restored between rounds
// pairs as the one never saved).
TEST_F(PairingShellTest, ALaterRoundIsPairedByTheScoresSoFar)
{
    m_settings->Holes72(2);
    m_settings->RulesFlags().SetFlag(RULES_TOURNAMENT, true); // stroke play: each golfer's own group
    m_settings->GenerateGameGUID();
    const struct
    {
        const char* name;
        int total;
    } field[] = {{"Ann", 150}, {"Bot1", 140}, {"Bot2", 160}, {"Bot3", 145}};
    AddHuman(field[0].name);
    for (int i = 1; i < 4; ++i)
        AddComputer(field[i].name);
    for (const auto& g : field)
        Find(g.name)->AddToTotalScore(g.total);
    PairingDouble* pairing = OpenPairing(false, true);
    EXPECT_TRUE(pairing->ScoresSet());
    EXPECT_EQ(pairing->GetGroupSize(), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bot1", "Bot3", "Ann", "Bot2"}));
    EXPECT_EQ(Pairings(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(m_settings->WatchGroup(), 2);

    // Level on their scores: the draw of round 2 is the game's, whatever the program's seed.
    std::vector<std::vector<std::string>> orders;
    for (int round : {2, 2, 3})
        for (unsigned seed : {1u, 99u})
        {
            m_settings->Holes72(round);
            for (const auto& g : field)
                Find(g.name)->AddToTotalScore(150 - Find(g.name)->TotalScore());
            PlayerReference::SortByName(Selected()); // the field as the last round left it
            SeedRandom(seed);
            OpenPairing(false, true);
            orders.push_back(Names());
        }
    EXPECT_EQ(orders[0], orders[1]);
    EXPECT_EQ(orders[0], orders[2]);
    EXPECT_EQ(orders[0], orders[3]);
    EXPECT_EQ(orders[4], orders[5]);
}

// The card of round 1 to 3 asks for new pins: the top shell draws them and opens the pairing of the
// next round, which starts its level; the next round keeps the game's file (Ctrl+S saves on it).
TEST_F(PairingShellTest, TheNextRoundOfAnEventPassesThePairing)
{
    class PairingFactory : public RecordingScreenFactory
    {
    public:
        using RecordingScreenFactory::RecordingScreenFactory;
        CShell* CreatePairingShell(CAppShell* top) override
        {
            m_pairing = new CPairingShell(top);
            return m_pairing;
        }
        CShell* m_pairing = nullptr;
    } factory(&m_log);
    m_top->SetScreenFactory(&factory);
    AddAnnAndComputers(3);
    m_settings->SaveFile("Save/event.glf");
    m_settings->Holes72(3);
    m_top->PostCommand(APP_NEW_PIN_PLACEMENTS);
    m_top->RunTick();
    ASSERT_NE(factory.m_pairing, nullptr);
    StepUntilGone(factory.m_pairing);
    for (int i = 0; i < 3; ++i)
        m_top->RunTick();
    EXPECT_TRUE(m_log.Contains("session.tick 201"));
    EXPECT_EQ(std::string(m_settings->SaveFile()), "Save/event.glf");
    m_top->SetScreenFactory(&m_factory);
}

TEST_F(PairingShellTest, TheTopShellOpensItOnItsCommandAndStartsTheLevelWhenItCloses)
{
    // The program's own factory makes the pairing screen.
    CShell* made = GetProgramScreenFactory()->CreatePairingShell(m_top);
    EXPECT_NE(dynamic_cast<CPairingShell*>(made), nullptr);
    delete made;

    class PairingFactory : public RecordingScreenFactory
    {
    public:
        using RecordingScreenFactory::RecordingScreenFactory;
        CShell* CreatePairingShell(CAppShell* top) override
        {
            m_pairing = new CPairingShell(top);
            return m_pairing;
        }
        CShell* m_pairing = nullptr;
    } factory(&m_log);
    m_top->SetScreenFactory(&factory);

    AddAnnAndComputers(3);
    m_top->PostCommand(APP_PAIRING);
    m_top->RunTick();
    ASSERT_NE(factory.m_pairing, nullptr);
    EXPECT_EQ(Pairings(), (std::vector<int>{0, 0, 0, 0}));
    StepUntilGone(factory.m_pairing);
    EXPECT_FALSE(IsChild(factory.m_pairing));
    for (int i = 0; i < 3; ++i)
        m_top->RunTick();
    // 131 reached the top shell: it made the session and told it to start the level.
    EXPECT_TRUE(m_log.Contains("factory.LocalSessionShell"));
    EXPECT_TRUE(m_log.Contains("session.tick 201"));
    m_top->SetScreenFactory(&m_factory);
}

TEST_F(PairingShellTest, DoneAsksFirstAndLeavesForTheMainMenuOnlyWhenConfirmed)
{
    auto* pairing = new PairingDouble(m_top);
    m_top->AttachShell(pairing); // attached without its work, as if it stayed up
    POINT middle{400, 300};
    EXPECT_EQ(pairing->GetHelpIdAtPoint(&middle, 0), CPairingShell::HelpTopic);

    m_messages.m_answers = {IDNO};
    pairing->PostCommand(BAR_DONE);
    m_top->RunTick();
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].type, static_cast<UINT>(MB_YESNO));
    EXPECT_TRUE(IsChild(pairing));
    EXPECT_EQ(pairing->GetResult(), APP_START_LEVEL);

    m_messages.m_answers = {IDYES};
    pairing->PostCommand(BAR_DONE);
    StepUntilGone(pairing);
    EXPECT_FALSE(IsChild(pairing));
    m_top->RunTick();
    EXPECT_TRUE(m_log.Contains("factory.CMainMenuShell"));
    EXPECT_FALSE(m_log.Contains("factory.LocalSessionShell"));
}

TEST_F(PairingShellTest, ForwardOnTheBarGoesOnToTheLevel)
{
    AddAnnAndComputers(1);
    int sent = 0;
    auto* pairing = new PairingDouble(m_top);
    pairing->m_host = true;
    pairing->m_sentCount = &sent;
    m_settings->GameType(PLAYGOLF_LAN);
    m_top->AttachShell(pairing);
    pairing->PostCommand(BAR_FORWARD);
    StepUntilGone(pairing);
    EXPECT_FALSE(IsChild(pairing));
    EXPECT_EQ(sent, 1);
    m_top->RunTick();
    EXPECT_TRUE(m_log.Contains("factory.LANSessionShell"));
}
} // namespace
