// The order of play in a watched round, played in the program itself: four computer golfers
// quick-started with the on-course view on the manual clock, every turn run by the round's own
// level, group and control shells on the real engine. The test keeps its own account of who should
// play: on the tee the golfer with the honour (the lowest score on the hole before; golfers with
// the same score keep their order), then the golfer farthest from the hole. With ready play the
// golfer who struck the last stroke plays on instead, through the green until it is on it and on
// the green (once every ball is on) until it has holed out; else the farthest ball short of the
// green before any putt. Each turn must be started by that golfer, as soon as the turn before it
// has ended, from a ball nobody stands at.

#include "Support/StartedProgramFixture.h"

#include "EngineTypes/Player.h"
#include "Game/App/ScreenFactory.h"
#include "Game/OnCourse/RoundViewMaker.h"
#include "Game/Round/RoundView.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferStore.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The tests of this folder are compiled as one unit: this file's names keep to a namespace of their own.
namespace OrderOfPlay
{
constexpr float kYard = 36.0f;
// The front nine: its later tees are played in the order the scores give, and on its greens balls
// come to rest where golfers wait.
constexpr int kHoles = 9;
// A turn that starts later than this after the one before it has ended has waited for nothing.
constexpr DWORD kMostGap = 1000;

// One turn as the test saw it start.
struct Turn
{
    int hole = 0;
    int golfer = -1;
    int expected = -1; // the golfer the order of play gives
    int strokes = 0;   // the golfer's strokes on the hole before the turn
    int standing = -1; // a golfer standing at the ball when the turn started, or -1
    int playing = -1;  // a golfer whose turn was still under way, or -1
    DWORD gap = 0;     // ms since the turn before it on the hole ended
    bool firstOnHole = false;
};

class OrderOfPlayTest : public StartedProgramTest, public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_top->SetScreenFactory(GetProgramScreenFactory());
        InstallRoundViewMaker();
        SeedRandom(20261216);
        std::string error;
        ASSERT_TRUE(
            GolferStore::ChooseGolfers({"Mara Kettle", "Oskar Brandt", "Ines Corval", "Dex Halloran"}, error))
            << error;
    }
    void TearDown() override { SetRoundViewMaker(nullptr); }

    Round::RoundGame* Game()
    {
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        return kernel ? kernel->GameManager()->GetGame(0) : nullptr;
    }

    // The golfer who should play now by the test's own account of the order of play (ready: as
    // the test's parameter says).
    int Expected(Round::RoundGame& game) const { return Expected(game, GetParam()); }
    int Expected(Round::RoundGame& game, bool ready) const
    {
        for (int g : m_teeOrder)
            if (!game.IsDone(g) && game.Player(g)->GetStrokesThisHole() == 0)
                return g;
        auto onGreen = [&](int g) { return game.Player(g)->GetBallPosition().OnGreen(); };
        bool allOn = true;
        for (int g : m_teeOrder)
            allOn = allOn && (game.IsDone(g) || onGreen(g));
        if (ready && m_last >= 0 && !game.IsDone(m_last))
        {
            if (!onGreen(m_last) && !m_lastFromTee)
                return m_last;
            if (onGreen(m_last) && m_lastFromGreen && allOn)
                return m_last;
        }
        int farthest = -1;
        float most = -1.0f;
        for (int g : m_teeOrder)
        {
            if (game.IsDone(g) || (ready && !allOn && onGreen(g)))
                continue;
            const float d = game.Player(g)->GetBallPosition().m_point.FlatDistance(game.Hole().pin);
            if (d > most)
            {
                most = d;
                farthest = g;
            }
        }
        return farthest;
    }

    // A new hole: the tee order of the first is the group's; each later one puts the lowest score
    // of the hole before first, ties in the order they teed off in.
    void NewHole(Round::RoundGame& game, int hole)
    {
        if (m_teeOrder.empty())
            for (int g = 0; g < game.NumPlayers(); ++g)
                m_teeOrder.push_back(g);
        else
        {
            const int before = m_hole;
            std::stable_sort(m_teeOrder.begin(), m_teeOrder.end(),
                             [&](int a, int b) {
                                 return game.GetCard(a).holes[before - 1].strokes <
                                        game.GetCard(b).holes[before - 1].strokes;
                             });
        }
        m_hole = hole;
        m_teeOrders.push_back(m_teeOrder);
        m_lastEnd = 0;
        m_last = -1;
    }

    void BeforeTick() override
    {
        Round::RoundGame* game = Game();
        if (!game || game->HoleNumber() < 1 || game->HoleNumber() > kHoles)
            return;
        if (game->HoleNumber() != m_hole)
            NewHole(*game, game->HoleNumber());
        m_inTurn.resize(game->NumPlayers(), false);
        for (int g = 0; g < game->NumPlayers(); ++g)
            m_penalties[{m_hole, g}] = game->Player(g)->GetBase()->m_penaltiesThisHole;
        const DWORD now = GetTickCount();
        for (int g = 0; g < game->NumPlayers(); ++g)
        {
            const bool inTurn = game->InUnfinishedTurn(g);
            if (inTurn && !m_inTurn[g])
            {
                Turn turn;
                turn.hole = m_hole;
                turn.golfer = g;
                turn.expected = Expected(*game);
                m_readyDiffers += Expected(*game, true) != Expected(*game, false) ? 1 : 0;
                turn.strokes = game->Player(g)->GetStrokesThisHole();
                const APosition& ball = game->Player(g)->GetBallPosition().m_point;
                for (int other = 0; other < game->NumPlayers(); ++other)
                {
                    if (other != g &&
                        game->Player(other)->GetBodyPosition().m_point.FlatDistance(ball) < kYard)
                        turn.standing = other;
                    if (other != g && game->InUnfinishedTurn(other))
                        turn.playing = other;
                }
                turn.firstOnHole = m_lastEnd == 0;
                turn.gap = turn.firstOnHole ? 0 : now - m_lastEnd;
                m_turns.push_back(turn);
            }
            else if (!inTurn && m_inTurn[g])
            {
                m_lastEnd = now;
                m_holedFromAfar += game->IsHoled(g) && m_turnStartYards[g] > 20.0f;
                // A turn that struck a stroke (not one that gave a putt up): the golfer played last.
                const Round::RoundGame::Flight& flight = game->LastFlight(g);
                if (!flight.path.empty() && flight.struckAt != m_turnStartStruck[g])
                {
                    m_last = g;
                    m_lastFromTee = m_turnFromTee[g];
                    m_lastFromGreen = m_turnFromGreen[g];
                }
            }
            if (inTurn && !m_inTurn[g])
            {
                const Position& ball = game->Player(g)->GetBallPosition();
                m_turnStartYards[g] = ball.m_point.FlatDistance(game->Hole().pin) / kYard;
                m_turnStartStruck[g] = game->LastFlight(g).path.empty() ? 0 : game->LastFlight(g).struckAt;
                m_turnFromTee[g] = ball.OnTheTee();
                m_turnFromGreen[g] = ball.OnGreen();
            }
            m_inTurn[g] = inTurn;
        }
    }

    std::vector<int> m_teeOrder;
    std::vector<std::vector<int>> m_teeOrders;
    int m_hole = 0;
    DWORD m_lastEnd = 0;
    std::vector<bool> m_inTurn;
    std::vector<Turn> m_turns;
    std::map<int, float> m_turnStartYards; // of each golfer's turn under way, from the hole
    int m_holedFromAfar = 0;               // turns that holed out from 20 yards or more
    // Of each golfer's turn under way: its last stroke's strike time before it, and whether its
    // ball lay on the tee or on the green.
    std::map<int, DWORD> m_turnStartStruck;
    std::map<int, bool> m_turnFromTee, m_turnFromGreen;
    // The golfer who struck the hole's last stroke, and where that stroke was played from.
    int m_last = -1;
    bool m_lastFromTee = false;
    bool m_lastFromGreen = false;
    // Turns the ready order gives to another golfer than the farthest-first order.
    int m_readyDiffers = 0;
    // The penalty strokes of each golfer on each hole (hole, golfer): strokes without a turn.
    std::map<std::pair<int, int>, int> m_penalties;
};

std::string Describe(const Turn& turn)
{
    std::ostringstream text;
    text << "hole " << turn.hole << ", golfer " << turn.golfer << " after " << turn.strokes << " strokes";
    return text.str();
}

TEST_P(OrderOfPlayTest, EachTurnOfAWatchedFourBallGoesToTheGolferTheOrderOfPlayGivesWithoutWaiting)
{
    m_top->HandleCommandLine("/QUICKSTART");
    // Putts inside three yards are given up: turns that end without a stroke.
    CSystemCommand().GetGameSettings()->GimmieDistance(108);
    CSystemCommand().GetGameSettings()->ReadyPlay(GetParam());
    ASSERT_TRUE(RunUntil([&] { return Game() && Game()->NumPlayers() == 4; }, 20000)) << "no four-ball";
    ASSERT_TRUE(
        RunUntil([&] { return Game()->HoleNumber() > kHoles || Game()->IsEndOfRound(); }, 60 * 60 * 1000))
        << "the first " << kHoles << " holes were not played";

    ASSERT_EQ(static_cast<int>(m_teeOrders.size()), kHoles);
    // The seed gives an honour that moves: some tee is played in another order than the one before.
    int changes = 0;
    for (size_t i = 1; i < m_teeOrders.size(); ++i)
        changes += m_teeOrders[i] != m_teeOrders[i - 1];
    EXPECT_GT(changes, 0) << "the test does not see the honour change";
    int gimmes = 0;
    for (int g = 0; g < 4; ++g)
        gimmes += Game()->Player(g)->GetGimmiesUsed();
    EXPECT_GT(gimmes, 0) << "no putt was given up";
    // A golfer who holes out from afar celebrates it before the turn is over, long enough for the
    // next golfer to have started had it not waited for that turn's end (the farthest-first
    // round's seed gives one).
    if (!GetParam())
        EXPECT_GT(m_holedFromAfar, 0) << "the test does not see a golfer hole out from off the green";
    else
        EXPECT_GT(m_readyDiffers, 0) << "the ready order never differs from the farthest-first order";
    int strokes = 0;
    for (int hole = 1; hole <= kHoles; ++hole)
        for (int g = 0; g < 4; ++g)
            strokes += Game()->GetCard(g).holes[hole - 1].strokes;
    int penalties = 0;
    for (const auto& counted : m_penalties)
        penalties += counted.second;
    // Every stroke was a turn of its own (penalty strokes, gimmes and picked-up holes count strokes
    // without one).
    EXPECT_GE(static_cast<int>(m_turns.size()), strokes - penalties - 4 * kHoles);
    for (const Turn& turn : m_turns)
    {
        SCOPED_TRACE(Describe(turn));
        EXPECT_EQ(turn.golfer, turn.expected) << "not the golfer the order of play gives";
        EXPECT_EQ(turn.playing, -1) << "the turn started while another was under way";
        EXPECT_EQ(turn.standing, -1) << "a waiting golfer stands at the ball";
        if (!turn.firstOnHole)
            EXPECT_LE(turn.gap, kMostGap) << "the turn waited for nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(, OrderOfPlayTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "ReadyPlay" : "FarthestFirst"; });
} // namespace OrderOfPlay
