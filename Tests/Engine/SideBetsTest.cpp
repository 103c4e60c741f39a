// Side bets: each kind settled from hand-made hole results (a table of cases, ties among them), and
// a round played with scripted shots that records on the card what the bets need.

#include "EngineDataFixture.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/Round/Scoring.h"

#include <array>
#include <deque>
#include <functional>
#include <ostream>

namespace
{
using Round::Card;
using Round::CardHole;
using Lie = CourseData::Lie;
constexpr float kYard = 36.0f;

// Three golfers; a hole is played by all of them with the strokes given (its other facts stay clear).
using Cards = std::vector<Card>;
void Play(Cards& cards, int hole, int par, std::array<int, 3> strokes)
{
    for (size_t g = 0; g < cards.size(); ++g)
    {
        cards[g].holes[hole - 1].par = par;
        cards[g].holes[hole - 1].strokes = strokes[g];
    }
}
CardHole& At(Cards& cards, int golfer, int hole)
{
    return cards[golfer].holes[hole - 1];
}

struct BetCase
{
    const char* name;
    int betType;
    int firstHole;
    int lastHole;
    std::function<void(Cards&)> holes;
    std::array<int, 3> expected; // at 5 a win: a winner collects 10, each other golfer pays 5
};

const BetCase kCases[] = {
    {"low ball: one per hole, a tie and an unfinished hole win nothing",
     BET_LOWBALL,
     1,
     18,
     [](Cards& c)
     {
         Play(c, 1, 4, {3, 4, 4}); // Ann
         Play(c, 2, 4, {4, 4, 5}); // tie
         Play(c, 3, 4, {5, 4, 6}); // Bea
         Play(c, 4, 4, {3, 4, 0}); // Cid has not finished it
     },
     {5, 5, -10}},
    {"greenies: the nearest tee shot on a par 3's green, for par or better",
     BET_GREENIES,
     1,
     18,
     [](Cards& c)
     {
         Play(c, 1, 3, {3, 3, 3});
         At(c, 0, 1).teeOnGreen = true;
         At(c, 0, 1).teeToPin = 200.0f;
         At(c, 1, 1).teeOnGreen = true;
         At(c, 1, 1).teeToPin = 100.0f; // Bea wins hole 1; Cid nearer but off the green
         At(c, 2, 1).teeToPin = 0.0f;
         Play(c, 2, 3, {3, 4, 3});
         At(c, 0, 2).teeOnGreen = true;
         At(c, 0, 2).teeToPin = 300.0f;
         At(c, 1, 2).teeOnGreen = true;
         At(c, 1, 2).teeToPin = 50.0f; // nearest, but a bogey: nobody wins hole 2
         Play(c, 3, 4, {3, 4, 4});
         At(c, 0, 3).teeOnGreen = true; // a par 4 has no greenie
         At(c, 0, 3).teeToPin = 10.0f;
     },
     {-5, 10, -5}},
    {"greenies: level tee shots win nothing",
     BET_GREENIES,
     1,
     18,
     [](Cards& c)
     {
         Play(c, 1, 3, {3, 2, 3});
         for (int g = 0; g < 2; ++g)
         {
             At(c, g, 1).teeOnGreen = true;
             At(c, g, 1).teeToPin = 120.0f;
         }
     },
     {0, 0, 0}},
    {"sandies: par or better after a bunker shot; two on one hole pay each other",
     BET_SANDIES,
     1,
     18,
     [](Cards& c)
     {
         Play(c, 1, 4, {4, 5, 3});
         At(c, 0, 1).fromBunker = true; // Ann's par counts
         At(c, 1, 1).fromBunker = true; // Bea's bogey does not; Cid was never in sand
         Play(c, 2, 4, {4, 4, 4});
         At(c, 0, 2).fromBunker = true;
         At(c, 1, 2).fromBunker = true;
     },
     {15, 0, -15}},
    {"low putt: the fewest putts over the round",
     BET_LOWPUTT,
     1,
     2,
     [](Cards& c)
     {
         Play(c, 1, 4, {4, 4, 4});
         Play(c, 2, 4, {4, 4, 4});
         At(c, 0, 1).putts = 1;
         At(c, 0, 2).putts = 2;
         At(c, 1, 1).putts = 2;
         At(c, 1, 2).putts = 2;
         At(c, 2, 1).putts = 2;
         At(c, 2, 2).putts = 2;
     },
     {10, -5, -5}},
    {"low putt: a tie wins nothing",
     BET_LOWPUTT,
     1,
     2,
     [](Cards& c)
     {
         Play(c, 1, 4, {4, 4, 4});
         Play(c, 2, 4, {4, 4, 4});
         At(c, 0, 1).putts = 1;
         At(c, 1, 2).putts = 1;
         At(c, 2, 1).putts = 2;
     },
     {0, 0, 0}},
    {"low putt: nothing before the round's last hole is finished",
     BET_LOWPUTT,
     1,
     3,
     [](Cards& c)
     {
         Play(c, 1, 4, {4, 4, 4});
         Play(c, 2, 4, {4, 4, 4});
         At(c, 1, 1).putts = 2;
         At(c, 2, 1).putts = 2;
         Play(c, 3, 4, {4, 4, 0});
     },
     {0, 0, 0}},
    {"up and downs: green missed in regulation, one putt, par or better",
     BET_UPANDDOWNS,
     1,
     18,
     [](Cards& c)
     {
         Play(c, 1, 4, {4, 3, 4});
         At(c, 0, 1).putts = 1; // Ann: three to the green, one putt
         At(c, 1, 1).putts = 1; // Bea: on in two, a birdie putt is no up and down
         At(c, 2, 1).putts = 0; // Cid chipped in: no putt
         Play(c, 2, 4, {5, 4, 4});
         At(c, 0, 2).putts = 1; // a bogey does not count
         At(c, 1, 2).putts = 2;
         At(c, 2, 2).putts = 2;
     },
     {10, -5, -5}},
    {"splashies: par or better after the water",
     BET_SPLASHIES,
     1,
     18,
     [](Cards& c)
     {
         Play(c, 1, 4, {4, 5, 4});
         At(c, 0, 1).inWater = true;
         At(c, 1, 1).inWater = true; // a bogey
     },
     {10, -5, -5}},
    {"long drive: the longest on the fairway of a par 4 or 5",
     BET_LONGDRIVE,
     1,
     18,
     [](Cards& c)
     {
         Play(c, 1, 4, {4, 4, 4});
         const float yards[] = {280.0f, 300.0f, 320.0f}; // Bea's is the longest on the fairway
         for (int g = 0; g < 3; ++g)
         {
             At(c, g, 1).driveInFairway = g != 2; // Cid's is in the rough
             At(c, g, 1).driveYards = yards[g];
         }
         Play(c, 2, 3, {3, 3, 3});
         At(c, 2, 2).driveInFairway = true; // a par 3 has no long drive
         At(c, 2, 2).driveYards = 250.0f;
         Play(c, 3, 5, {5, 5, 5});
         for (int g = 0; g < 2; ++g)
         {
             At(c, g, 3).driveInFairway = true; // level: nobody wins hole 3
             At(c, g, 3).driveYards = 290.0f;
         }
         At(c, 2, 3).driveInFairway = true;
         At(c, 2, 3).driveYards = 200.0f;
     },
     {-5, 10, -5}},
    {"chip-ins: each one collects, whatever the score",
     BET_CHIPINS,
     1,
     18,
     [](Cards& c)
     {
         Play(c, 1, 4, {5, 4, 4});
         At(c, 0, 1).chipIn = true;
     },
     {10, -5, -5}},
    {"bets cover only the round's holes",
     BET_CHIPINS,
     10,
     18,
     [](Cards& c)
     {
         Play(c, 1, 4, {5, 4, 4});
         At(c, 0, 1).chipIn = true;
     },
     {0, 0, 0}},
};

void PrintTo(const BetCase& c, std::ostream* os)
{
    *os << c.name;
}

class SideBetsTable : public ::testing::TestWithParam<BetCase>
{
};

TEST_P(SideBetsTable, SettledFromTheHoleResults)
{
    const BetCase& c = GetParam();
    Cards cards(3);
    c.holes(cards);
    int sum = 0;
    for (int g = 0; g < 3; ++g)
    {
        const int won = Round::BetWinnings(cards, g, c.betType, 5, c.firstHole, c.lastHole);
        EXPECT_EQ(won, c.expected[g]) << c.name << ", golfer " << g;
        sum += won;
    }
    EXPECT_EQ(sum, 0) << c.name << ": what is won is what the others pay";
    // No amount set: the bet is off.
    EXPECT_EQ(Round::BetWinnings(cards, 0, c.betType, 0, c.firstHole, c.lastHole), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SideBetsTable, ::testing::ValuesIn(kCases));

// Gives the shots of a table in turn; once the table is empty every shot is holed.
class ScriptedShots : public Round::IShotSource
{
public:
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        if (m_table.empty())
        {
            outcome = Round::ShotOutcome();
            outcome.holed = true;
            outcome.rest = request.cup;
            return true;
        }
        outcome = m_table.front();
        m_table.pop_front();
        if (outcome.holed)
            outcome.rest = request.cup;
        return true;
    }
    void Rest(float zYards, Lie lie, float yards = 0.0f)
    {
        Round::ShotOutcome o;
        o.rest = APosition(0.0f, 0.0f, zYards * kYard);
        o.lie = lie;
        o.yards = yards;
        m_table.push_back(o);
    }
    void Holed()
    {
        Round::ShotOutcome o;
        o.holed = true;
        m_table.push_back(o);
    }
    void Water(float entryZYards)
    {
        Round::ShotOutcome o;
        o.inWater = true;
        o.entry = APosition(0.0f, 0.0f, entryZYards * kYard);
        m_table.push_back(o);
    }
    std::deque<Round::ShotOutcome> m_table;
};

class SideBetsRound : public EngineDataTest
{
protected:
    void SetUp() override
    {
        EngineDataTest::SetUp();
        m_kernel = std::make_unique<CGolfKernel>();
        m_kernel->GameManager()->SetShotSource(&m_shots);
        Settings().FirstHoleNumber(1);
        Settings().LastHoleNumber(1);
        for (int bet = 0; bet < BET_TYPES_COUNT; ++bet)
            Settings().BetAmount(bet, 5);
        // Every side game ticked.
        Settings().SideGameFlags().SetFlags(0x1FFF);
        AddGolfer("Ann");
        AddGolfer("Bea");
    }
    void TearDown() override
    {
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        m_kernel.reset();
        EngineDataTest::TearDown();
    }
    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    void AddGolfer(const char* name)
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_HUMAN);
        ref->GetPlayer()->SetName(name);
        ref->GetPlayer()->Pairing(0);
        Settings().GetSelectedPlayers().Add(ref);
    }
    CGameCommand Start()
    {
        CGameCommand game;
        EXPECT_EQ(game.Create(0), 0);
        EXPECT_TRUE(game.StartGame(nullptr));
        game.StartHole();
        return game;
    }
    bool Swing(int player)
    {
        PlayerCommand p(0, player);
        p.StartTurn();
        const bool ok = p.Swing(nullptr);
        p.FinishTurn();
        return ok;
    }

    ScriptedShots m_shots;
    std::unique_ptr<CGolfKernel> m_kernel;
};
} // namespace

// Hole 1 is a straight par 4 of 400 yards (no course is loaded).
TEST_F(SideBetsRound, TheCardKeepsWhatEachStrokeDidAndTheBetsAreSettledFromIt)
{
    CGameCommand game = Start();
    // Ann: 290 yards down the fairway, into a bunker, holed from the sand: a birdie 3.
    m_shots.Rest(290, Lie::Fairway, 290.0f);
    m_shots.Rest(395, Lie::Bunker, 105.0f);
    m_shots.Holed();
    for (int s = 0; s < 3; ++s)
        ASSERT_TRUE(Swing(0));
    // Bea: a drive into the water (one penalty, the drop in the rough), onto the green, one putt:
    // a par 4 after the water and after missing the green.
    m_shots.Water(250);
    m_shots.Rest(398, Lie::Green, 148.0f);
    m_shots.Holed();
    for (int s = 0; s < 3; ++s)
        ASSERT_TRUE(Swing(1));
    game.FinishHole();
    ASSERT_TRUE(game.IsEndOfRound());

    const CardHole& ann = game.Game()->GetCard(0).holes[0];
    const CardHole& bea = game.Game()->GetCard(1).holes[0];
    EXPECT_EQ(ann.strokes, 3);
    EXPECT_EQ(ann.putts, 0);
    EXPECT_TRUE(ann.fromBunker);
    EXPECT_TRUE(ann.chipIn);
    EXPECT_FALSE(ann.inWater);
    EXPECT_TRUE(ann.driveInFairway);
    EXPECT_FLOAT_EQ(ann.driveYards, 290.0f);
    EXPECT_EQ(bea.strokes, 4);
    EXPECT_EQ(bea.putts, 1);
    EXPECT_TRUE(bea.inWater);
    EXPECT_FALSE(bea.fromBunker);
    EXPECT_FALSE(bea.chipIn);
    EXPECT_FALSE(bea.driveInFairway);

    // Two golfers at 5: a win collects 5 from the other.
    const struct
    {
        int bet;
        int ann;
    } kExpected[] = {
        {BET_LOWBALL, 5},    {BET_SANDIES, 5},     {BET_CHIPINS, 5}, {BET_LONGDRIVE, 5}, {BET_LOWPUTT, 5},
        {BET_SPLASHIES, -5}, {BET_UPANDDOWNS, -5}, {BET_BIRDIES, 5}, {BET_GREENIES, 0}, // a par 4
    };
    for (const auto& e : kExpected)
    {
        EXPECT_EQ(game.PlayerWinBetAmount(0, e.bet), e.ann) << "bet " << e.bet;
        EXPECT_EQ(game.PlayerWinBetAmount(1, e.bet), -e.ann) << "bet " << e.bet;
    }
}

TEST_F(SideBetsRound, AGreenieOnAParThreeAndAMulliganTakesBackWhatItsStrokeRecorded)
{
    Settings().MulligansAllowed(1);
    CGameCommand game = Start();
    Round::HoleSetup par3 = game.Game()->Hole();
    par3.par = 3;
    par3.pin = APosition(0.0f, 0.0f, 180.0f * kYard);
    game.Game()->SetHole(par3);
    // Ann: on the green 5 yards from the pin, two putts.
    m_shots.Rest(175, Lie::Green, 175.0f);
    m_shots.Rest(179.9f, Lie::Green);
    m_shots.Holed();
    for (int s = 0; s < 3; ++s)
        ASSERT_TRUE(Swing(0));
    // Bea: into the water, takes the stroke back; then 2 yards from the pin and two putts.
    m_shots.Water(100);
    ASSERT_TRUE(Swing(1));
    ASSERT_TRUE(game.Game()->TakeMulligan(1));
    m_shots.Rest(178, Lie::Green, 178.0f);
    m_shots.Rest(179.9f, Lie::Green);
    m_shots.Holed();
    for (int s = 0; s < 3; ++s)
        ASSERT_TRUE(Swing(1));
    game.FinishHole();

    const CardHole& ann = game.Game()->GetCard(0).holes[0];
    const CardHole& bea = game.Game()->GetCard(1).holes[0];
    EXPECT_EQ(bea.strokes, 3);
    EXPECT_FALSE(bea.inWater); // the ball in the water was taken back
    EXPECT_TRUE(ann.teeOnGreen);
    EXPECT_TRUE(bea.teeOnGreen);
    EXPECT_NEAR(ann.teeToPin, 5.0f * kYard, 0.01f);
    EXPECT_NEAR(bea.teeToPin, 2.0f * kYard, 0.01f);
    EXPECT_EQ(game.PlayerWinBetAmount(1, BET_GREENIES), 5);
    EXPECT_EQ(game.PlayerWinBetAmount(0, BET_GREENIES), -5);
    EXPECT_EQ(game.PlayerWinBetAmount(1, BET_SPLASHIES), 0);
    EXPECT_EQ(game.PlayerWinBetAmount(0, BET_LOWBALL), 0);   // both made 3
    EXPECT_EQ(game.PlayerWinBetAmount(0, BET_LONGDRIVE), 0); // a par 3
}

TEST_F(SideBetsRound, APracticeHoleCarriesNoBets)
{
    Settings().GameType(PLAYGOLF_PRACTICE);
    Settings().PracticeHole(PRACTICEHOLE_CHIPPING);
    CGameCommand game = Start();
    ASSERT_EQ(game.GetHoleNumber(), 20);
    // Ann chips in for a 2, Bea takes 3 with one putt: on a card hole Ann would win nearly all.
    m_shots.Rest(380, Lie::Fairway, 380.0f);
    m_shots.Holed();
    Swing(0);
    Swing(0);
    m_shots.Rest(380, Lie::Fairway, 380.0f);
    m_shots.Rest(399, Lie::Green);
    m_shots.Holed();
    Swing(1);
    Swing(1);
    Swing(1);
    game.FinishHole();
    for (int bet = 0; bet < BET_TYPES_COUNT; ++bet)
        for (int g = 0; g < 2; ++g)
            EXPECT_EQ(game.PlayerWinBetAmount(g, bet), 0) << "bet " << bet;
}

// A side-bet round's money follows the bets hole by hole on the golfer (the name panel and the
// score card show it), and the round's result goes into the golfer's record once, at its end.
TEST_F(SideBetsRound, TheGolfersWinningsFollowTheBetsAndTheRoundGoesIntoTheRecordOnce)
{
    Settings().SideBets(true);
    Settings().LastHoleNumber(2);
    CGameCommand game = Start();
    CPlayer* ann = game.GetPlayer(0);
    CPlayer* bea = game.GetPlayer(1);
    // As the pairing leaves them in a side-bet round; Ann has money of her own from before.
    ann->SetWinnings(0);
    bea->SetWinnings(0);
    ann->GetStats().SaveWinnings(100);
    auto betTotal = [&](int g)
    {
        int total = 0;
        for (int bet = 0; bet < BET_TYPES_COUNT; ++bet)
            total += game.PlayerWinBetAmount(g, bet);
        return total;
    };

    // Hole 1: Ann drives 290 yards down the fairway and chips in, an eagle 2; Bea a par 4.
    m_shots.Rest(290, Lie::Fairway, 290.0f);
    m_shots.Holed();
    for (int s = 0; s < 2; ++s)
        ASSERT_TRUE(Swing(0));
    m_shots.Rest(250, Lie::Fairway, 250.0f);
    m_shots.Rest(398, Lie::Green, 148.0f);
    m_shots.Rest(399.9f, Lie::Green);
    m_shots.Holed();
    for (int s = 0; s < 4; ++s)
        ASSERT_TRUE(Swing(1));
    game.FinishHole();
    ASSERT_FALSE(game.IsEndOfRound());
    // Low ball, chip-ins and long drive: 5 each from Bea (an eagle is no birdie, and the low putt
    // waits for the round's last hole).
    const int afterOne = betTotal(0);
    EXPECT_EQ(afterOne, 15);
    EXPECT_EQ(ann->GetWinnings(), afterOne);
    EXPECT_EQ(bea->GetWinnings(), betTotal(1));
    EXPECT_EQ(bea->GetWinnings(), -afterOne);
    // Nothing goes into the records before the round is over.
    EXPECT_EQ(ann->GetStats().Winnings(), 100);
    EXPECT_EQ(bea->GetStats().Winnings(), 0);

    // Hole 2: Bea drives the longer one in the fairway and holes from the sand (a birdie 3);
    // Ann three-putts for a 5.
    game.StartHole();
    m_shots.Rest(200, Lie::Fairway, 200.0f);
    m_shots.Rest(390, Lie::Green, 190.0f);
    m_shots.Rest(399.5f, Lie::Green);
    m_shots.Rest(399.9f, Lie::Green);
    m_shots.Holed();
    for (int s = 0; s < 5; ++s)
        ASSERT_TRUE(Swing(0));
    m_shots.Rest(300, Lie::Fairway, 300.0f);
    m_shots.Rest(395, Lie::Bunker, 95.0f);
    m_shots.Holed();
    for (int s = 0; s < 3; ++s)
        ASSERT_TRUE(Swing(1));
    game.FinishHole();
    ASSERT_TRUE(game.IsEndOfRound());
    // Low ball, chip-ins and long drive now stand level; Bea takes the round's low putt (2 to 3),
    // the birdie and the sandy.
    const int afterTwo = betTotal(0);
    EXPECT_EQ(afterTwo, -15);
    EXPECT_EQ(ann->GetWinnings(), afterTwo);
    EXPECT_EQ(bea->GetWinnings(), -afterTwo);
    // The round's bets once into each record: Ann's money grows or shrinks by what she won.
    EXPECT_EQ(ann->GetStats().Winnings(), 100 + afterTwo);
    EXPECT_EQ(bea->GetStats().Winnings(), -afterTwo);
    // Finishing the hole again settles nothing twice.
    game.FinishHole();
    EXPECT_EQ(ann->GetStats().Winnings(), 100 + afterTwo);
}

// Without side bets the bets' cards are kept but no money moves: the golfer has no winnings (-1,
// as the pairing leaves it) and the record keeps what it had.
TEST_F(SideBetsRound, WithoutSideBetsNoMoneyMoves)
{
    Settings().SideBets(false);
    CGameCommand game = Start();
    game.GetPlayer(0)->SetWinnings(-1);
    game.GetPlayer(1)->SetWinnings(-1);
    m_shots.Rest(290, Lie::Fairway, 290.0f);
    m_shots.Holed();
    for (int s = 0; s < 2; ++s)
        ASSERT_TRUE(Swing(0));
    m_shots.Rest(250, Lie::Fairway, 250.0f);
    for (int s = 0; s < 2; ++s)
        ASSERT_TRUE(Swing(1));
    game.FinishHole();
    ASSERT_TRUE(game.IsEndOfRound());
    for (int g = 0; g < 2; ++g)
    {
        EXPECT_EQ(game.GetPlayer(g)->GetWinnings(), -1);
        EXPECT_EQ(game.GetPlayer(g)->GetStats().Winnings(), 0);
    }
}

// A round's bets are settled and booked when its last hole is played; a play-off that follows a
// tie decides the winner only, and the golfers keep the money they were booked.
TEST_F(SideBetsRound, APlayoffKeepsTheRoundsBetsAndPlaysNoneOfItsOwn)
{
    Settings().SideBets(true);
    CGameCommand game = Start();
    CPlayer* ann = game.GetPlayer(0);
    CPlayer* bea = game.GetPlayer(1);
    ann->SetWinnings(0);
    bea->SetWinnings(0);
    // Both make a par 4 with two putts; Ann's drive is the longer one in the fairway.
    m_shots.Rest(300, Lie::Fairway, 300.0f);
    m_shots.Rest(395, Lie::Green, 95.0f);
    m_shots.Rest(399.9f, Lie::Green);
    m_shots.Holed();
    for (int s = 0; s < 4; ++s)
        ASSERT_TRUE(Swing(0));
    m_shots.Rest(250, Lie::Fairway, 250.0f);
    m_shots.Rest(395, Lie::Green, 145.0f);
    m_shots.Rest(399.9f, Lie::Green);
    m_shots.Holed();
    for (int s = 0; s < 4; ++s)
        ASSERT_TRUE(Swing(1));
    game.FinishHole();
    ASSERT_TRUE(game.IsEndOfRound());
    ASSERT_EQ(ann->TotalScore(), bea->TotalScore());
    const int booked = ann->GetWinnings();
    ASSERT_EQ(booked, 5) << "the long drive";
    ASSERT_EQ(ann->GetStats().Winnings(), booked);
    ASSERT_EQ(bea->GetStats().Winnings(), -booked);

    // The play-off hole: Bea drives longer and wins it with a birdie from the sand.
    Settings().InSuddenDeath(true);
    m_kernel->GameManager()->RemoveAllGames();
    CGameCommand playoff = Start();
    ASSERT_EQ(playoff.GetPlayer(0), ann);
    m_shots.Rest(280, Lie::Fairway, 280.0f);
    m_shots.Rest(395, Lie::Green, 115.0f);
    m_shots.Rest(399.9f, Lie::Green);
    m_shots.Holed();
    for (int s = 0; s < 4; ++s)
        ASSERT_TRUE(Swing(0));
    m_shots.Rest(300, Lie::Fairway, 300.0f);
    m_shots.Rest(395, Lie::Bunker, 95.0f);
    m_shots.Holed();
    for (int s = 0; s < 3; ++s)
        ASSERT_TRUE(Swing(1));
    playoff.FinishHole();

    for (int bet = 0; bet < BET_TYPES_COUNT; ++bet)
        EXPECT_EQ(playoff.PlayerWinBetAmount(1, bet), 0) << "bet " << bet;
    // The card's money is what went into the careers.
    EXPECT_EQ(ann->GetWinnings(), booked);
    EXPECT_EQ(bea->GetWinnings(), -booked);
    EXPECT_EQ(ann->GetStats().Winnings(), booked);
    EXPECT_EQ(bea->GetStats().Winnings(), -booked);
    Settings().InSuddenDeath(false);
}
