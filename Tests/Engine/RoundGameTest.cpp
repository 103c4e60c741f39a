// A group's game through the engine's game and player commands, with shots given by a table: holes
// of the round, order of play, penalties, pick-up, gimmes, results and the backup.

#include "EngineDataFixture.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/PhysicsShots.h"
#include "Engine/Round/RoundGame.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kYard = 36.0f;

// Gives the shots of a table in turn; once the table is empty every shot is holed.
class TableShots : public Round::IShotSource
{
public:
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        ++m_played;
        m_lastFrom = request.from;
        m_lastStrength = request.strength;
        m_lastStimp = request.stimp;
        m_lastGreenFirmness = request.greenFirmness;
        m_lastFairwayFirmness = request.fairwayFirmness;
        if (m_table.empty())
        {
            outcome.holed = true;
            outcome.rest = request.cup;
            return true;
        }
        outcome = m_table.front();
        m_table.pop_front();
        return true;
    }
    void Rest(float zYards, CourseData::Lie lie = CourseData::Lie::Fairway)
    {
        Round::ShotOutcome o;
        o.rest = APosition(0.0f, 0.0f, zYards * kYard);
        o.lie = lie;
        m_table.push_back(o);
    }
    void Water(float entryZYards)
    {
        Round::ShotOutcome o;
        o.inWater = true;
        o.entry = APosition(0.0f, 0.0f, entryZYards * kYard);
        m_table.push_back(o);
    }
    void OutOfBounds()
    {
        Round::ShotOutcome o;
        o.outOfBounds = true;
        m_table.push_back(o);
    }
    std::deque<Round::ShotOutcome> m_table;
    int m_played = 0;
    APosition m_lastFrom;
    float m_lastStrength = 0.0f;
    float m_lastStimp = 0.0f;
    float m_lastGreenFirmness = 0.0f;
    float m_lastFairwayFirmness = 0.0f;
};

// A straight hole with a pond across it from 200 to 250 yards.
class PondTerrain : public CourseData::ITerrain
{
public:
    float HeightAt(float, float) const override { return 0.0f; }
    CourseData::Vec3 NormalAt(float, float) const override { return {0.0f, 1.0f, 0.0f}; }
    CourseData::Lie LieAt(float, float z) const override
    {
        return z >= 200.0f && z <= 250.0f ? CourseData::Lie::Water : CourseData::Lie::Fairway;
    }
    bool FirstObstacleHit(const CourseData::Vec3&, const CourseData::Vec3&,
                          CourseData::ObstacleHit&) const override
    {
        return false;
    }
};

class RoundGameTest : public EngineDataTest
{
protected:
    void SetUp() override
    {
        EngineDataTest::SetUp();
        m_kernel = std::make_unique<CGolfKernel>();
        m_kernel->GameManager()->SetShotSource(&m_shots);
        Settings().FirstHoleNumber(1);
        Settings().LastHoleNumber(18);
    }
    void TearDown() override
    {
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        m_kernel.reset();
        EngineDataTest::TearDown();
    }
    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    CPlayer* AddGolfer(const char* name, int pairing, int handicapTenths = 0)
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_HUMAN);
        ref->GetPlayer()->SetName(name);
        ref->GetPlayer()->Pairing(pairing);
        ref->GetPlayer()->SetHandicap(handicapTenths);
        Settings().GetSelectedPlayers().Add(ref);
        return ref->GetPlayer();
    }
    // Creates and starts group 0 and its first hole.
    CGameCommand Start()
    {
        CGameCommand game;
        EXPECT_EQ(game.Create(0), 0);
        EXPECT_TRUE(game.StartGame(nullptr));
        game.StartHole();
        return game;
    }
    // The next stroke comes to rest on the hole's line, this many yards short of the pin.
    void RestShortOfThePin(const APosition& pin, float yardsShort, CourseData::Lie lie)
    {
        Round::ShotOutcome o;
        o.rest = APosition(pin.x, pin.y, pin.z - yardsShort * kYard);
        o.lie = lie;
        m_shots.m_table.push_back(o);
    }
    bool Swing(int player)
    {
        PlayerCommand p(0, player);
        p.StartTurn();
        const bool ok = p.Swing(nullptr);
        p.FinishTurn();
        return ok;
    }

    TableShots m_shots;
    std::unique_ptr<CGolfKernel> m_kernel;
};
} // namespace

TEST_F(RoundGameTest, GamesAreMadePerGroupAndAnswerFromTheirState)
{
    CPlayer* a = AddGolfer("Ann", 0);
    CPlayer* b = AddGolfer("Bea", 1);
    CPlayer* c = AddGolfer("Cid", 0);
    CGameCommand game;
    EXPECT_EQ(game.Create(0), 0);
    EXPECT_EQ(game.GetNumPlayers(), 2);
    EXPECT_EQ(game.GetPlayer(0), a);
    EXPECT_EQ(game.GetPlayer(1), c);
    EXPECT_EQ(game.GetPlayer(2), nullptr);
    EXPECT_EQ(game.GetPlayerId(c), 1);
    EXPECT_EQ(game.GetPlayerId(b), -1);
    EXPECT_EQ(game.Create(7), -1);
    EXPECT_FALSE(game.StartGame(nullptr));

    game.Select(0);
    ASSERT_TRUE(game.StartGame(nullptr));
    EXPECT_EQ(game.GetHoleNumber(), 0);
    EXPECT_FALSE(game.PlayHole());
    game.StartHole();
    EXPECT_EQ(game.GetHoleNumber(), 1);
    EXPECT_TRUE(game.PlayHole());
    EXPECT_TRUE(game.PlayerHasHonors(0));
    EXPECT_FALSE(game.PlayerHasHonors(1));
    EXPECT_EQ(a->GetCurrentHole(), 1);
    EXPECT_TRUE(a->GetBallPosition().OnTheTee());
}

TEST_F(RoundGameTest, HolesRunFromFirstToLastAndTheRoundEnds)
{
    struct Case
    {
        int first, last;
    } cases[] = {{1, 18}, {1, 9}, {10, 18}, {16, 18}};
    for (const Case& c : cases)
    {
        Settings().FlushSelectedPlayers();
        CPlayer* a = AddGolfer("Ann", 0);
        Settings().FirstHoleNumber(c.first);
        Settings().LastHoleNumber(c.last);
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_TRUE(game.StartGame(nullptr));
        std::vector<int> played;
        for (int guard = 0; guard < 30 && !game.IsEndOfRound(); ++guard)
        {
            game.StartHole();
            played.push_back(game.GetHoleNumber());
            EXPECT_EQ(game.IsLastHole(), game.GetHoleNumber() == c.last);
            game.FinishHole(); // settles the hole: every shot of the table holes
        }
        std::vector<int> expected;
        for (int h = c.first; h <= c.last; ++h)
            expected.push_back(h);
        EXPECT_EQ(played, expected);
        EXPECT_EQ(a->TotalScore(), c.last - c.first + 1);
        // The card and the statistics keep each hole under its own number, whatever hole the
        // round began on: one stroke on each hole played, nothing on the others.
        for (int h = 1; h <= 18; ++h)
        {
            const int strokes = h >= c.first && h <= c.last ? 1 : 0;
            EXPECT_EQ(a->GetStrokesEntry(h), strokes) << c.first << "-" << c.last << ", hole " << h;
            EXPECT_EQ(a->GetHoleStats(h)->NumHoles(), strokes) << c.first << "-" << c.last << ", hole " << h;
            EXPECT_EQ(a->GetHoleStats(h)->NumStrokes(), strokes)
                << c.first << "-" << c.last << ", hole " << h;
        }
        EXPECT_EQ(a->GetStrokesEntry(19), 0);
        EXPECT_EQ(a->RunningHoleNumber(), c.last);
        EXPECT_EQ(a->OutScore(), std::max(std::min(c.last, 9) - c.first + 1, 0));
        EXPECT_EQ(a->InScore(), c.last - std::max(c.first, 10) + 1);
    }
}

// A golfer's running hole number is the number its card keeps the hole in play under: the
// hole's own in a round of its own, on from the rounds before in a later round of a four-round
// event (whose round plays the course's holes 1 to 18), and the round's first hole in practice,
// where the suggested swing is offered. The game starts with the golfers before the first hole.
TEST_F(RoundGameTest, TheRunningHoleNumberIsTheHolesNumberOnTheCard)
{
    const struct
    {
        int first, last;
        bool practice;
        int hole, running;
    } cases[] = {{1, 18, false, 1, 1},
                 {16, 18, false, 16, 16},
                 {10, 18, false, 10, 10},
                 {19, 36, false, 1, 19},
                 {1, 18, true, PRACTICEHOLE_RANGE, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        CPlayer* a = AddGolfer("Ann", 0);
        Settings().FirstHoleNumber(c.first);
        Settings().LastHoleNumber(c.last);
        Settings().GameType(c.practice ? PLAYGOLF_PRACTICE : PLAYGOLF_STANDARD);
        Settings().PracticeHole(PRACTICEHOLE_RANGE);
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_TRUE(game.StartGame(nullptr));
        EXPECT_EQ(a->RunningHoleNumber(), c.running - 1);
        game.StartHole();
        EXPECT_EQ(game.GetHoleNumber(), c.hole);
        EXPECT_EQ(a->RunningHoleNumber(), c.running);
        EXPECT_EQ(a->RunningHoleNumber(), Settings().FirstHoleNumber());
        game.FinishHole();
        EXPECT_GE(a->GetStrokesEntry(c.running), 1);
    }
    Settings().GameType(PLAYGOLF_STANDARD);
}

TEST_F(RoundGameTest, TheFarthestPlaysAndTheLowestScoreHasTheNextHonour)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    AddGolfer("Cid", 0);
    CGameCommand game = Start();
    EXPECT_EQ(game.GetNextToPlay(), 0);
    // Tee shots to 250, 280 and 230 yards: Cid is farthest (170 from the pin at 400).
    m_shots.Rest(250);
    m_shots.Rest(280);
    m_shots.Rest(230);
    EXPECT_TRUE(Swing(0));
    EXPECT_EQ(game.GetNextToPlay(), 1);
    EXPECT_TRUE(game.PlayerHasHonors(1)) << "the next to drive has the honour";
    EXPECT_FALSE(game.PlayerHasHonors(0));
    EXPECT_TRUE(Swing(1));
    EXPECT_TRUE(Swing(2));
    EXPECT_EQ(game.GetNextToPlay(), 2);
    EXPECT_TRUE(game.PlayerHasHonors(2)) << "the farthest has the honour";
    EXPECT_FALSE(game.PlayerHasHonors(0));
    EXPECT_TRUE(PlayerCommand(0, 2).IsNextToPlay());
    EXPECT_FALSE(PlayerCommand(0, 0).IsNextToPlay());
    // Cid to 390 (10 short), then Ann at 150 out is farthest.
    m_shots.Rest(390);
    EXPECT_TRUE(Swing(2));
    EXPECT_EQ(game.GetNextToPlay(), 0);
    // Ann and Bea hole their next (table empty); Cid too: scores 2, 2, 3.
    Swing(0);
    Swing(1);
    Swing(2);
    EXPECT_FALSE(game.PlayHole());
    game.FinishHole();
    game.StartHole();
    // Ann and Bea tied on 2 keep their order; Cid with 3 goes last.
    EXPECT_TRUE(game.PlayerHasHonors(0));
    m_shots.Rest(200);
    m_shots.Rest(200);
    m_shots.Rest(200);
    Swing(0);
    EXPECT_EQ(game.GetNextToPlay(), 1);
    Swing(1);
    EXPECT_EQ(game.GetNextToPlay(), 2);
}

// Nobody else has the honour while a golfer's turn is under way, even when its stroke has holed
// out; and the golfers who wait stand beside their balls, clear of every ball.
TEST_F(RoundGameTest, TheHonourWaitsForTheTurnUnderWayAndWaitingGolfersStandClearOfTheBalls)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    AddGolfer("Cid", 0);
    CGameCommand game = Start();
    Round::RoundGame* round = game.Game();
    ASSERT_NE(round, nullptr);
    auto honours = [&]
    {
        std::vector<bool> has;
        for (int g = 0; g < 3; ++g)
            has.push_back(game.PlayerHasHonors(g));
        return has;
    };
    // On the tee each waits at a place of its own beside it, the tee itself free.
    for (int g = 0; g < 3; ++g)
    {
        const APosition body = round->Player(g)->GetBodyPosition().m_point;
        const float beside = body.FlatDistance(round->Player(g)->GetBallPosition().m_point);
        EXPECT_GT(beside, kYard) << g;
        EXPECT_LT(beside, 10.0f * kYard) << g;
        for (int other = 0; other < g; ++other)
            EXPECT_GT(body.FlatDistance(round->Player(other)->GetBodyPosition().m_point), kYard) << g;
    }
    EXPECT_EQ(honours(), (std::vector<bool>{true, false, false}));
    m_shots.Rest(250);
    m_shots.Rest(300);
    m_shots.Rest(100);
    Swing(0);
    Swing(1);
    Swing(2);
    EXPECT_EQ(honours(), (std::vector<bool>{false, false, true})) << "Cid is farthest";
    // Cid's turn: his stroke holes out (the table is empty), and his turn is still under way.
    PlayerCommand cid(0, 2);
    ASSERT_TRUE(cid.StartTurn());
    EXPECT_TRUE(cid.AtBallPosition()) << "he steps up to his ball";
    ASSERT_TRUE(cid.Swing(nullptr));
    ASSERT_TRUE(round->IsHoled(2));
    EXPECT_EQ(honours(), (std::vector<bool>{false, false, false}));
    cid.FinishTurn();
    EXPECT_EQ(honours(), (std::vector<bool>{true, false, false})) << "Ann is farthest of the two left";

    // A waiting place where another golfer's ball lies is passed over.
    const Position annWaits = round->WaitingPlace(0);
    round->Player(1)->UpdateBallPosition(annWaits, 0);
    const APosition moved = round->WaitingPlace(0).m_point;
    EXPECT_GT(moved.FlatDistance(annWaits.m_point), kYard);
    EXPECT_GT(moved.FlatDistance(round->Player(0)->GetBallPosition().m_point), kYard);
    // And a ball that comes to rest at a waiting golfer's feet sends the golfer clear of it, so
    // that its place is free when its turn comes.
    PlayerCommand ann(0, 0), bea(0, 1);
    round->Player(0)->UpdateBodyPosition(Position(moved.x, moved.y, moved.z));
    EXPECT_FALSE(ann.AdjustPosition()) << "Ann waits where she is";
    round->Player(1)->UpdateBallPosition(round->Player(0)->GetBodyPosition(), 0);
    EXPECT_TRUE(bea.IsPlayerLocation());
    EXPECT_TRUE(ann.AdjustPosition());
    EXPECT_FALSE(bea.IsPlayerLocation());
    EXPECT_GT(
        round->Player(0)->GetBodyPosition().m_point.FlatDistance(round->Player(0)->GetBallPosition().m_point),
        kYard);
}

namespace
{
// Where each golfer's strokes of a hole come to rest, stroke by stroke, whoever plays in between:
// yards from the tee along the line to the pin at 400, on the fairway or the green; 0 in the cup.
struct Stroke
{
    float yards;
    bool green;
};
using HolePlan = std::vector<std::vector<Stroke>>;

const HolePlan kFourGolfersHole = {
    // Ann: short of the green twice, then a putt left a yard short, then in.
    {{250, false}, {380, false}, {395, true}, {399, true}, {0, true}},
    // Bea and Dan: on in two, in with one putt; Cid: on in three.
    {{280, false}, {396, true}, {0, true}},
    {{230, false}, {330, false}, {390, true}, {0, true}},
    {{260, false}, {398, true}, {0, true}},
};
} // namespace

// Plays a hole through the player commands in whatever order the game gives, each golfer's strokes
// as the plan says, and answers the order of the strokes (golfer indexes).
static std::vector<int> PlayPlannedHole(CGameCommand& game, TableShots& shots, const HolePlan& plan,
                                        int stopAfter = 1000)
{
    std::vector<int> order;
    std::vector<size_t> next(plan.size(), 0);
    while (game.PlayHole() && static_cast<int>(order.size()) < stopAfter)
    {
        const int player = game.GetNextToPlay();
        if (player < 0 || next[size_t(player)] >= plan[size_t(player)].size())
        {
            ADD_FAILURE() << "no stroke planned for golfer " << player;
            break;
        }
        const Stroke& stroke = plan[size_t(player)][next[size_t(player)]++];
        Round::ShotOutcome o;
        o.holed = stroke.yards == 0.0f;
        o.rest = APosition(0.0f, 0.0f, (o.holed ? 400.0f : stroke.yards) * kYard);
        o.lie = stroke.green ? CourseData::Lie::Green : CourseData::Lie::Fairway;
        shots.m_table.clear();
        shots.m_table.push_back(o);
        PlayerCommand p(game.GetGameId(), player);
        EXPECT_TRUE(p.StartTurn());
        EXPECT_TRUE(p.Swing(nullptr));
        p.FinishTurn();
        order.push_back(player);
    }
    return order;
}

// Ready play: the tee shots in the honour's order, then the golfer who has just played plays on to
// the green, the balls short of the green before any putt, and on the green the farthest putts
// first and putts out. The same strokes without it play farthest first. Both give the same card.
TEST_F(RoundGameTest, ReadyPlayOrdersAFourGolferHoleAndFarthestFirstWithoutIt)
{
    for (const char* name : {"Ann", "Bea", "Cid", "Dan"})
        AddGolfer(name, 0);
    const struct
    {
        int typeOfPlay;
        bool ready;
        std::vector<int> order;
    } cases[] = {
        {TYPEOFPLAY_STROKE, true, {0, 1, 2, 3, /**/ 2, 2, 0, 0, 3, 1, /**/ 2, 0, 0, 1, 3}},
        {TYPEOFPLAY_STROKE, false, {0, 1, 2, 3, /**/ 2, 0, 3, 1, 2, 0, /**/ 2, 0, 1, 3, 0}},
        {TYPEOFPLAY_SKINS, true, {0, 1, 2, 3, /**/ 2, 2, 0, 0, 3, 1, /**/ 2, 0, 0, 1, 3}},
        {TYPEOFPLAY_3, true, {0, 1, 2, 3, /**/ 2, 2, 0, 0, 3, 1, /**/ 2, 0, 0, 1, 3}},
        // Skills and Best Ball offer no ready play: they keep the farthest-first order.
        {TYPEOFPLAY_SKILLS, true, {0, 1, 2, 3, /**/ 2, 0, 3, 1, 2, 0, /**/ 2, 0, 1, 3, 0}},
        {TYPEOFPLAY_TEAM, true, {0, 1, 2, 3, /**/ 2, 0, 3, 1, 2, 0, /**/ 2, 0, 1, 3, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type of play " << c.typeOfPlay << (c.ready ? ", ready" : ""));
        Settings().TypeOfPlay(static_cast<uint8_t>(c.typeOfPlay));
        Settings().ReadyPlay(c.ready);
        CGameCommand game = Start();
        EXPECT_EQ(PlayPlannedHole(game, m_shots, kFourGolfersHole), c.order);
        game.FinishHole();
        for (int g = 0; g < 4 && c.typeOfPlay == TYPEOFPLAY_STROKE; ++g)
            EXPECT_EQ(game.GetPlayer(g)->GetStrokesEntry(1), int(kFourGolfersHole[size_t(g)].size())) << g;
        m_kernel->GameManager()->RemoveAllGames();
    }
}

// Match play with ready play: the winner of a hole has the honour on the next tee, and the golfer who
// has just played plays on to the green.
TEST_F(RoundGameTest, ReadyPlayInAMatchKeepsTheHonourOfTheHolesWinner)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    Settings().TypeOfPlay(TYPEOFPLAY_MATCH);
    Settings().ReadyPlay(true);
    CGameCommand game = Start();
    const HolePlan first = {{{300, false}, {0, true}}, {{200, false}, {350, false}, {398, true}, {0, true}}};
    EXPECT_EQ(PlayPlannedHole(game, m_shots, first), (std::vector<int>{0, 1, 1, 1, 0, 1}));
    game.FinishHole();
    game.StartHole();
    // Bea lost the hole: Ann drives first; Bea, farther, plays on until she is on the green.
    const HolePlan second = {{{260, false}, {396, true}, {0, true}}, {{240, false}, {300, false}, {390, true}, {0, true}}};
    EXPECT_EQ(PlayPlannedHole(game, m_shots, second), (std::vector<int>{0, 1, 1, 1, 0, 1, 0}));
}

// The golfer who plays on is part of the game's state: a game saved after the stroke resumes with
// the same golfer to play, not the farthest.
TEST_F(RoundGameTest, ReadyPlayGoesOnFromASavedGameWithTheGolferWhoPlaysOn)
{
    for (const char* name : {"Ann", "Bea", "Cid", "Dan"})
        AddGolfer(name, 0);
    Settings().ReadyPlay(true);
    CGameCommand game = Start();
    // The tee shots and Cid's second (330, still short): Cid plays on, though Ann lies farther.
    ASSERT_EQ(PlayPlannedHole(game, m_shots, kFourGolfersHole, 5), (std::vector<int>{0, 1, 2, 3, 2}));
    ASSERT_EQ(game.GetNextToPlay(), 2);
    std::string state;
    ASSERT_TRUE(game.Game()->SaveState(state));
    std::vector<BasePlayer> bases;
    for (int g = 0; g < 4; ++g)
        bases.push_back(*game.GetPlayer(g)->GetBase());
    m_kernel->GameManager()->RemoveAllGames();
    CGameCommand resumed;
    ASSERT_EQ(resumed.Create(0), 0);
    ASSERT_TRUE(resumed.StartGame(nullptr));
    for (int g = 0; g < 4; ++g)
        resumed.GetPlayer(g)->CopyGameBase(bases[size_t(g)]);
    ASSERT_TRUE(resumed.Game()->Resume(state));
    resumed.ResumeHole();
    EXPECT_EQ(resumed.GetNextToPlay(), 2);
    EXPECT_EQ(resumed.Game()->LastToPlay(), 2);
}

// Every machine of a network game comes to the same order from the same swings: three machines,
// each playing its own computer golfers and flying the others' swing records, agree on who plays
// next at every stroke, and the ready order is the one they play.
TEST_F(RoundGameTest, ThreeMachinesComeToTheSameReadyOrderFromTheSameSwings)
{
    ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()),
              nullptr);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(2);
    Settings().WindSpeed(1);
    Settings().ReadyPlay(true);
    // Golfers 0 and 1 are the first machine's, 2 the second's and 3 the third's.
    const int owner[4] = {0, 0, 1, 2};
    const char* names[4] = {"Ann", "Bea", "Cid", "Dan"};
    std::vector<std::unique_ptr<PlayerReference>> refs;
    std::vector<std::vector<CPlayer*>> players(3);
    std::vector<std::unique_ptr<Round::RoundGame>> games;
    Round::PhysicsShots physics;
    for (int m = 0; m < 3; ++m)
    {
        for (int g = 0; g < 4; ++g)
        {
            refs.push_back(std::make_unique<PlayerReference>());
            const int kind = owner[g] == m ? PLAYERKIND_AI : PlayerReference::GetRemoteEquivalent(PLAYERKIND_AI);
            ASSERT_TRUE(refs.back()->CreatePlayer(kind));
            auto* ai = static_cast<AIGolfer*>(refs.back()->GetPlayer());
            ai->SetName(names[g]);
            ai->SetAbilityLevel(g % 4);
            ai->GetAIAbility() = AICalcAbility::ForLevel(g % 4);
            ai->SetViewed(true);
            players[size_t(m)].push_back(ai);
        }
        games.push_back(std::make_unique<Round::RoundGame>(0, Settings(), players[size_t(m)],
                                                           CCourseManager::Instance().GetCourse()));
        games.back()->SetShotSource(&physics);
        ASSERT_TRUE(games.back()->Start());
    }
    // Strokes the farthest-first order would have given another golfer.
    int readyOrderDiffers = 0, strokes = 0;
    for (int hole = 1; hole <= 2; ++hole)
    {
        for (auto& game : games)
        {
            game->SetHoleNumber(hole - 1);
            game->StartHole();
        }
        for (int k = 0; k < 60 && games[0]->PlayHole(); ++k)
        {
            const int next = games[0]->NextToPlay();
            ASSERT_GE(next, 0);
            Settings().ReadyPlay(false);
            readyOrderDiffers += games[0]->NextToPlay() != next ? 1 : 0;
            Settings().ReadyPlay(true);
            for (int m = 1; m < 3; ++m)
                ASSERT_EQ(games[size_t(m)]->NextToPlay(), next) << "machine " << m << ", hole " << hole;
            // The owner finds and plays the swing; the others fly the record it sends.
            Round::RoundGame& own = *games[size_t(owner[next])];
            ASSERT_TRUE(own.FindSwing(next));
            const SWINGINFO_MSG sent = players[size_t(owner[next])][size_t(next)]->GetSwing();
            ASSERT_TRUE(own.Swing(next));
            for (int m = 0; m < 3; ++m)
                if (m != owner[next])
                {
                    players[size_t(m)][size_t(next)]->SetSwing(sent);
                    ASSERT_TRUE(games[size_t(m)]->Swing(next));
                }
            for (int m = 1; m < 3; ++m)
                ASSERT_EQ(players[size_t(m)][size_t(next)]->GetBallPosition().m_point.z,
                          players[0][size_t(next)]->GetBallPosition().m_point.z);
            ++strokes;
        }
        ASSERT_FALSE(games[0]->PlayHole()) << "hole " << hole << " was not played out";
        for (auto& game : games)
            game->FinishHole();
    }
    EXPECT_GE(strokes, 16);
    EXPECT_GE(readyOrderDiffers, 1) << "the machines played the ready order";
    for (auto& machine : players)
        for (CPlayer* p : machine)
            p->SetViewed(false);
}

TEST_F(RoundGameTest, PenaltiesCountInTheScoreAndTheStatistics)
{
    CPlayer* a = AddGolfer("Ann", 0);
    CGameCommand game = Start();
    Round::RoundGame* round = game.Game();
    Round::HoleSetup hole = round->Hole();
    hole.terrain = std::make_shared<PondTerrain>();
    round->SetHole(hole);

    // Into the pond at 220: a stroke and a drop on dry ground behind it, no nearer the hole.
    m_shots.Water(220);
    ASSERT_TRUE(Swing(0));
    EXPECT_EQ(a->GetStrokesThisHole(), 2);
    EXPECT_EQ(round->PenaltiesThisHole(0), 1);
    EXPECT_LT(a->GetBallPosition().GetZ(), 200.0f * kYard);
    EXPECT_GE(a->GetBallPosition().GetZ(), 198.0f * kYard);
    EXPECT_FALSE(PlayerCommand(0, 0).IsBallUnplayable());

    // Out of bounds: stroke and distance, played again from where the stroke was made.
    const float from = a->GetBallPosition().GetZ();
    m_shots.OutOfBounds();
    ASSERT_TRUE(Swing(0));
    EXPECT_EQ(a->GetStrokesThisHole(), 4);
    EXPECT_EQ(round->PenaltiesThisHole(0), 2);
    EXPECT_FLOAT_EQ(a->GetBallPosition().GetZ(), from);

    Swing(0); // holed: 5
    game.FinishHole();
    EXPECT_EQ(a->GetStrokesEntry(1), 5);
    EXPECT_EQ(a->GetRoundStats().NumStrokes(), 5);
    EXPECT_EQ(a->GetHoleStats(1)->NumStrokes(), 5);
    EXPECT_EQ(a->GetRoundStats().NumberBogeys(), 1);
}

TEST_F(RoundGameTest, PickUpAtTheMostThatCounts)
{
    struct Case
    {
        bool allowPickup;
        int expected;
    } cases[] = {{true, 8}, {false, Round::kMaxStrokesPerHole}};
    for (const Case& c : cases)
    {
        Settings().FlushSelectedPlayers();
        CPlayer* a = AddGolfer("Ann", 0);
        Settings().AllowPickup(c.allowPickup);
        CGameCommand game = Start();
        for (int i = 0; i < 20; ++i)
            m_shots.Rest(100);
        int swings = 0;
        while (game.PlayHole() && swings < 30)
            swings += Swing(0) ? 1 : 0;
        EXPECT_EQ(swings, c.expected);
        EXPECT_FALSE(Swing(0));
        game.FinishHole();
        EXPECT_EQ(a->GetStrokesEntry(1), c.expected);
        m_shots.m_table.clear();
    }
}

TEST_F(RoundGameTest, GimmesAsTheSettingsSay)
{
    struct Case
    {
        int gimme;
        float inchesShort;
        bool onGreen;
        bool conceded;
    } cases[] = {
        {24, 20.0f, true, true}, {24, 30.0f, true, false}, {24, 10.0f, false, false}, {0, 5.0f, true, false}};
    for (const Case& c : cases)
    {
        Settings().FlushSelectedPlayers();
        CPlayer* a = AddGolfer("Ann", 0);
        Settings().GimmieDistance(c.gimme);
        CGameCommand game = Start();
        Round::ShotOutcome o;
        o.rest = APosition(0.0f, 0.0f, 400.0f * kYard - c.inchesShort);
        o.lie = c.onGreen ? CourseData::Lie::Green : CourseData::Lie::Fringe;
        m_shots.m_table.push_back(o);
        Swing(0);
        PlayerCommand p(0, 0);
        EXPECT_EQ(p.TakeGimmie(), c.conceded) << c.gimme << " " << c.inchesShort;
        EXPECT_EQ(p.IsBallInCup(), c.conceded);
        EXPECT_EQ(a->GetStrokesThisHole(), c.conceded ? 2 : 1);
        EXPECT_EQ(a->GetGimmiesUsed(), c.conceded ? 1 : 0);
    }
}

TEST_F(RoundGameTest, MatchAndSkinsResultsComeFromThePlayedCards)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    Settings().FirstHoleNumber(16);
    Settings().LastHoleNumber(18);
    Settings().TypeOfPlay(TYPEOFPLAY_MATCH);
    for (int h = 16; h <= 18; ++h)
        Settings().SkinValue(h, 100);
    CGameCommand game = Start();
    // Hole 16: Ann 1, Bea 2. Hole 17: both 1 (a carry).
    m_shots.m_table.clear();
    Swing(0);
    m_shots.Rest(300);
    Swing(1);
    Swing(1);
    game.FinishHole();
    EXPECT_FALSE(game.IsMatchFinished());
    game.StartHole();
    game.FinishHole(); // 17 halved: one up with one to play
    EXPECT_FALSE(game.IsMatchFinished());
    EXPECT_TRUE(game.Game()->Match().dormie);
    EXPECT_FALSE(game.IsLastHoleSkinsCarry());
    game.StartHole();
    game.FinishHole(); // 18 halved
    EXPECT_TRUE(game.IsMatchFinished());
    EXPECT_STREQ(game.GetMatchWinnerName(), "Ann");
    EXPECT_EQ(game.GetMatchWinnerScore(), 1);
    EXPECT_TRUE(game.IsLastHoleSkinsCarry());
    EXPECT_TRUE(game.IsEndOfRound());
    const Round::SkinsResult skins = game.Game()->Skins();
    EXPECT_EQ(skins.winnings[0], 100);
    EXPECT_EQ(skins.carry, 200);
    // The match is in the golfers' records; its standing is their totals.
    EXPECT_EQ(game.GetPlayer(0)->GetStats().MatchWins(), 1);
    EXPECT_EQ(game.GetPlayer(1)->GetStats().MatchLosses(), 1);
    EXPECT_EQ(game.GetPlayer(0)->TotalScore(), 100);
    EXPECT_EQ(game.GetPlayer(1)->TotalScore(), -100);
}

// A skins game is played for money: each hole won outright takes its value and all that carried
// over to it into the winner's total and winnings, and the round's skins go into the records.
TEST_F(RoundGameTest, SkinsWonWithCarryOversAreTheGolfersMoneyAndRecords)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    Settings().FirstHoleNumber(16);
    Settings().LastHoleNumber(18);
    Settings().TypeOfPlay(TYPEOFPLAY_SKINS);
    for (int h = 16; h <= 18; ++h)
        Settings().SkinValue(h, 100);
    CGameCommand game = Start();
    // Hole 16: Ann 1, Bea 2. Hole 17: both 1 (carried). Hole 18: Ann 2, Bea 1.
    m_shots.m_table.clear();
    Swing(0);
    m_shots.Rest(300);
    Swing(1);
    Swing(1);
    game.FinishHole();
    EXPECT_EQ(game.GetPlayer(0)->GetWinnings(), 100);
    EXPECT_EQ(game.GetPlayer(0)->TotalScore(), 100);
    EXPECT_EQ(game.GetPlayer(1)->TotalScore(), 0);
    game.StartHole();
    game.FinishHole();
    game.StartHole();
    m_shots.Rest(300);
    Swing(0);
    Swing(1);
    game.FinishHole();
    ASSERT_TRUE(game.IsEndOfRound());
    const int money[] = {100, 200};
    const int won[] = {0, 1};
    for (int i = 0; i < 2; ++i)
    {
        CPlayer* golfer = game.GetPlayer(i);
        SCOPED_TRACE(golfer->GetName());
        EXPECT_EQ(golfer->GetWinnings(), money[i]);
        EXPECT_EQ(golfer->TotalScore(), money[i]);
        const PlayerStats& career = golfer->GetStats();
        EXPECT_EQ(career.NumSkinsGamesPlayed(), 1);
        EXPECT_EQ(career.NumTotalSkinsWon(), 1);
        EXPECT_EQ(career.SkinsWinnings(), money[i]);
        EXPECT_EQ(career.NumSkinsEventsWon(), won[i]);
    }
}

// The career keeps the longest drive that finished on the fairway (one in the rough, however long,
// does not count) and counts a hole holed from off the green as a chip-in (one holed with a putt
// does not count).
TEST_F(RoundGameTest, TheCareerKeepsTheLongestFairwayDriveAndCountsChipIns)
{
    CPlayer* a = AddGolfer("Ann", 0);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(3);
    CGameCommand game = Start();
    auto shot = [&](float yards, CourseData::Lie lie)
    {
        Round::ShotOutcome o;
        o.rest = APosition(0.0f, 0.0f, yards * kYard);
        o.lie = lie;
        o.yards = yards;
        m_shots.m_table.push_back(o);
    };
    struct Hole
    {
        float drive;
        CourseData::Lie lie;
        bool putted; // the ball is on the green before it is holed
    };
    const Hole holes[] = {{262.0f, CourseData::Lie::Fairway, false},
                          {301.0f, CourseData::Lie::Rough, true},
                          {248.0f, CourseData::Lie::Fairway, true}};
    for (const Hole& h : holes)
    {
        ASSERT_GE(game.Game()->Hole().par, 4);
        shot(h.drive, h.lie);
        if (h.putted)
            shot(h.drive + 100.0f, CourseData::Lie::Green);
        for (int stroke = 0; stroke < (h.putted ? 3 : 2); ++stroke)
            ASSERT_TRUE(Swing(0));
        ASSERT_TRUE(a->GetBallPosition().InTheHole());
        game.FinishHole();
        if (!game.IsEndOfRound())
            game.StartHole();
    }
    ASSERT_TRUE(game.IsEndOfRound());
    EXPECT_EQ(a->GetStats().NumDrives(), 3);
    EXPECT_EQ(a->GetStats().LongestDrive(), 262);
    EXPECT_EQ(a->GetStats().NumChipIns(), 1);
}

TEST_F(RoundGameTest, BackupWrittenAtTheStartOfATurnAndRemovedWhenTheRoundEnds)
{
    AddGolfer("Ann", 0);
    Settings().FirstHoleNumber(18);
    Settings().LastHoleNumber(18);
    CGameCommand game = Start();
    EXPECT_NE(_access("Save\\GameBackup.bak", 0), 0);
    PlayerCommand p(0, 0);
    ASSERT_TRUE(p.StartTurn());
    EXPECT_EQ(_access("Save\\GameBackup.bak", 0), 0);
    p.Swing(nullptr);
    p.FinishTurn();
    game.FinishHole();
    ASSERT_TRUE(game.IsEndOfRound());
    game.EndGame();
    EXPECT_NE(_access("Save\\GameBackup.bak", 0), 0);
}

TEST_F(RoundGameTest, ASwingIsPlayedByTheGolfPhysics)
{
    m_kernel->GameManager()->SetShotSource(nullptr);
    CPlayer* a = AddGolfer("Ann", 0);
    CGameCommand game = Start();
    SWINGINFO_MSG swing{};
    swing.m_club = 0;
    swing.m_power = 1.0f;
    a->SetSwing(swing);
    PlayerCommand p(0, 0);
    ASSERT_TRUE(p.StartTurn());
    ASSERT_TRUE(p.Swing(nullptr));
    EXPECT_EQ(a->GetStrokesThisHole(), 1);
    // A full drive on open ground goes a long way down the hole, and the same swing again from the
    // tee lands at the same place.
    const float z = a->GetBallPosition().GetZ() / kYard;
    EXPECT_GT(z, 200.0f);
    EXPECT_LT(z, 360.0f);
    CGameCommand again = Start();
    a->SetSwing(swing);
    ASSERT_TRUE(PlayerCommand(0, 0).Swing(nullptr));
    EXPECT_FLOAT_EQ(a->GetBallPosition().GetZ() / kYard, z);
}

TEST_F(RoundGameTest, AMulliganTakesTheStrokeBackWithinTheAllowance)
{
    CPlayer* a = AddGolfer("Ann", 0);
    Settings().MulligansAllowed(1);
    CGameCommand game = Start();
    const float tee = a->GetBallPosition().GetZ();
    m_shots.OutOfBounds();
    Swing(0);
    ASSERT_EQ(a->GetStrokesThisHole(), 2);
    PlayerCommand p(0, 0);
    EXPECT_TRUE(p.TakeMulligan());
    EXPECT_EQ(a->GetStrokesThisHole(), 0);
    EXPECT_EQ(game.Game()->PenaltiesThisHole(0), 0);
    EXPECT_FLOAT_EQ(a->GetBallPosition().GetZ(), tee);
    EXPECT_TRUE(a->GetBallPosition().OnTheTee());
    m_shots.Rest(250);
    Swing(0);
    EXPECT_FALSE(p.TakeMulligan()); // the one allowed is used
    EXPECT_EQ(a->GetStrokesThisHole(), 1);
}

TEST_F(RoundGameTest, ADropStepsBackNeverNearerTheHoleAndNeverIntoWater)
{
    CPlayer* a = AddGolfer("Ann", 0);
    CGameCommand game = Start();
    Round::HoleSetup hole = game.Game()->Hole();
    hole.terrain = std::make_shared<PondTerrain>();
    game.Game()->SetHole(hole);
    m_shots.Rest(270);
    Swing(0);
    PlayerCommand p(0, 0);
    p.BeginDrop();
    EXPECT_TRUE(p.AllowsBackDrop(180.0f));         // 5 yards back: dry
    EXPECT_FALSE(p.AllowsBackDrop(20.0f * kYard)); // 20 yards back: in the pond
    EXPECT_TRUE(p.MoveBodyBackward(360.0f));
    EXPECT_TRUE(p.MoveBodyForward(180.0f));
    EXPECT_FALSE(p.MoveBodyForward(360.0f)); // would be nearer the hole than the ball was
    p.DropBall();
    p.FinishDrop();
    EXPECT_NEAR(a->GetBallPosition().GetZ(), 270.0f * kYard - 180.0f, 0.01f);
    EXPECT_EQ(a->GetStrokesThisHole(), 1);

    p.BeginDrop();
    p.MoveBodyBackward(360.0f);
    p.CancelDrop();
    EXPECT_NEAR(a->GetBallPosition().GetZ(), 270.0f * kYard - 180.0f, 0.01f);
    EXPECT_FALSE(game.Game()->IsBallLifted(0));
}

TEST_F(RoundGameTest, AComputerGolferGivesUpTheHoleOutsideItsTurn)
{
    struct Case
    {
        float inchesShort;
        int expectedScore;
    } cases[] = {{20.0f, 2}, {200.0f, 8}};
    for (const Case& c : cases)
    {
        Settings().FlushSelectedPlayers();
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_AI);
        ref->GetPlayer()->Pairing(0);
        Settings().GetSelectedPlayers().Add(ref);
        Settings().GimmieDistance(24);
        Settings().AllowPickup(true);
        CGameCommand game = Start();
        CPlayer* ai = game.GetPlayer(0);
        Round::ShotOutcome o;
        o.rest = APosition(0.0f, 0.0f, 400.0f * kYard - c.inchesShort);
        o.lie = CourseData::Lie::Green;
        m_shots.m_table.push_back(o);
        Swing(0);
        EXPECT_NE(ai->GetGolfBall(), nullptr);
        EXPECT_NEAR(ai->GetDistanceFromHole(false), c.inchesShort, 0.5f);
        static_cast<AIGolfer*>(ai)->ForceHoleOut(false);
        EXPECT_FALSE(game.PlayHole());
        EXPECT_EQ(ai->GetGolfBall(), nullptr);
        game.FinishHole();
        EXPECT_EQ(ai->GetStrokesEntry(1), c.expectedScore) << c.inchesShort;
    }
}

TEST_F(RoundGameTest, TheWindComesFromTheSettingsUnderTheGamesSeed)
{
    AddGolfer("Ann", 0);
    struct Case
    {
        int strength;
        float speed;
    } cases[] = {{0, 0.0f}, {2, 5.0f}, {4, 11.0f}, {9, 11.0f}};
    for (const Case& c : cases)
    {
        Settings().WindSpeed(c.strength);
        CGameCommand game = Start();
        float x = 0.0f, z = 0.0f;
        game.GetWind(x, z);
        EXPECT_NEAR(std::sqrt(x * x + z * z), c.speed, 0.01f) << c.strength;
        EXPECT_EQ(game.UpdateWind(), c.speed > 0.0f);
        EXPECT_FALSE(game.UpdateWind());
        // The same game made again elsewhere blows the same way.
        Round::RoundGame copy(0, Settings(), {game.GetPlayer(0)}, nullptr);
        ASSERT_TRUE(copy.Start());
        float x2 = 0.0f, z2 = 0.0f;
        copy.GetWind(x2, z2);
        EXPECT_FLOAT_EQ(x, x2);
        EXPECT_FLOAT_EQ(z, z2);
        // Another wind given while the hole is played (another machine's) leaves the hole's own.
        game.SetWind(1.0f, 2.0f, 3.0f);
        EXPECT_FALSE(game.UpdateWind());
        game.GetWind(x2, z2);
        EXPECT_EQ(x2, x);
        EXPECT_EQ(z2, z);
    }
}

// The round's wind blows over the course from one side, varying a little from hole to hole; as the
// holes of a course point every way, a round plays into the wind, across it and down it.
TEST_F(RoundGameTest, TheWindBlowsOverTheCourseSoTheHolesPlayIntoAcrossAndDownIt)
{
    ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()),
              nullptr);
    AddGolfer("Ann", 0);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(18);
    Settings().WindSpeed(3);
    for (int seed = 1; seed <= 8; ++seed)
    {
        SCOPED_TRACE(seed);
        GUID id{};
        id.Data1 = static_cast<uint32_t>(seed);
        Settings().GameGUID(&id);
        Round::RoundGame round(0, Settings(), {Settings().GetSelectedPlayers().GetAt(0)->GetPlayer()},
                               CCourseManager::Instance().GetCourse());
        ASSERT_TRUE(round.Start());
        int into = 0, across = 0, down = 0;
        float least = 1.0e9f, most = -1.0e9f, weakest = 1.0e9f, strongest = 0.0f;
        float first = 0.0f;
        for (int hole = 1; hole <= 18; ++hole)
        {
            round.SetHoleNumber(hole - 1);
            round.StartHole();
            ASSERT_EQ(round.HoleNumber(), hole);
            float x = 0.0f, z = 0.0f;
            round.GetWind(x, z);
            // z along the line of play: a wind blowing from the green to the tee is into the golfer.
            if (std::fabs(x) > std::fabs(z))
                ++across;
            else if (z < 0.0f)
                ++into;
            else
                ++down;
            // Back in the course's frame, the wind keeps one direction and strength for the round.
            const float speed = std::sqrt(x * x + z * z);
            float from = std::atan2(x, z) * 57.29578f + round.Hole().heading;
            if (hole == 1)
                first = from;
            from = std::remainder(from - first, 360.0f);
            least = std::min(least, from);
            most = std::max(most, from);
            weakest = std::min(weakest, speed);
            strongest = std::max(strongest, speed);
        }
        EXPECT_GT(into, 0);
        EXPECT_GT(across, 0);
        EXPECT_GT(down, 0);
        EXPECT_LE(most - least, 30.5f);
        EXPECT_GE(weakest, 8.0f * 0.9f - 0.01f);
        EXPECT_LE(strongest, 8.0f * 1.1f + 0.01f);
    }
}

// In a network game only a computer golfer's own machine plans its swings and draws its misses;
// the other machines take the swing it sends. Every machine still feels the same wind on every hole.
TEST_F(RoundGameTest, EveryMachineFeelsTheSameWindOnEachHoleWhicheverPlannedTheComputersSwings)
{
    ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()),
              nullptr);
    CPlayer* walt = AddGolfer("Walt", 0);
    walt->SetAbilityLevel(1);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(4);
    Settings().WindSpeed(3);
    Round::RoundGame owner(0, Settings(), {walt}, CCourseManager::Instance().GetCourse());
    Round::RoundGame other(0, Settings(), {walt}, CCourseManager::Instance().GetCourse());
    Round::PhysicsShots physics;
    owner.SetShotSource(&physics);
    ASSERT_TRUE(owner.Start());
    ASSERT_TRUE(other.Start());
    for (int hole = 1; hole <= 4; ++hole)
    {
        SCOPED_TRACE(hole);
        other.SetHoleNumber(hole - 1);
        other.StartHole();
        owner.SetHoleNumber(hole - 1);
        owner.StartHole();
        float x = 0.0f, z = 0.0f, x2 = 1.0f, z2 = 1.0f;
        owner.GetWind(x, z);
        other.GetWind(x2, z2);
        EXPECT_EQ(x, x2);
        EXPECT_EQ(z, z2);
        EXPECT_GT(std::sqrt(x * x + z * z), 0.0f);
        // The owner's machine plays the computer golfer's tee shot and second.
        ASSERT_TRUE(owner.PlayChosenSwing(0));
        ASSERT_TRUE(owner.PlayChosenSwing(0));
    }
}

// A golfer's swing is flown on its own machine and on every other, each at its own pace: by the
// time another machine plays it, the host may have started its next hole and sent that hole's wind,
// and the game's random source may have drawn for other golfers. The stroke must rest at the same
// place all the same, or the machines part.
TEST_F(RoundGameTest, AStrokeRestsAtTheSamePlaceWhateverReachedTheMachineBeforeItsSwing)
{
    m_kernel->GameManager()->SetShotSource(nullptr);
    ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()),
              nullptr);
    CPlayer* ann = AddGolfer("Ann", 0);
    Settings().WindSpeed(4);
    // The wind the host sends once it has started the second hole.
    float nextX = 0.0f, nextZ = 0.0f, firstX = 0.0f, firstZ = 0.0f;
    {
        CGameCommand ahead = Start();
        ahead.GetWind(firstX, firstZ);
        ahead.StartHole();
        ahead.GetWind(nextX, nextZ);
        ASSERT_TRUE(nextX != firstX || nextZ != firstZ);
    }
    SWINGINFO_MSG swing{};
    swing.m_club = 0;
    swing.m_power = 1.0f;
    const struct
    {
        const char* name;
        bool nextHolesWind;
        int draws;
    } cases[] = {{"nothing came before it", false, 0},
                 {"the next hole's wind came before it", true, 0},
                 {"the game's random source drew for others", false, 5}};
    APosition first;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGameCommand game = Start();
        if (c.nextHolesWind)
            game.SetWind(nextX, nextZ, 0.0f);
        for (int d = 0; d < c.draws; ++d)
            m_kernel->GameManager()->GetGame(0)->Random().Next();
        ann->SetSwing(swing);
        PlayerCommand p(0, 0);
        ASSERT_TRUE(p.StartTurn());
        ASSERT_TRUE(p.Swing(nullptr));
        const APosition rest = ann->GetBallPosition().m_point;
        if (&c == &cases[0])
            first = rest;
        EXPECT_EQ(rest.x, first.x);
        EXPECT_EQ(rest.z, first.z);
        // The hole in play keeps its own wind.
        float x = 0.0f, z = 0.0f;
        game.GetWind(x, z);
        EXPECT_EQ(x, firstX);
        EXPECT_EQ(z, firstZ);
    }
}

// The other machines know a computer golfer only by the record the player list carries (not its
// abilities), and fly the swing records its machine sends. Each stroke must come to rest where it
// did on the golfer's own machine, or a ball wet on one machine is dry on the other.
TEST_F(RoundGameTest, AComputerGolfersSwingRestsWhereItDidOnItsOwnMachine)
{
    ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()),
              nullptr);
    PlayerReference own, copy;
    ASSERT_TRUE(own.CreatePlayer(PLAYERKIND_AI));
    auto* walt = static_cast<AIGolfer*>(own.GetPlayer());
    walt->SetName("Walt");
    walt->SetAbilityLevel(2);
    walt->GetAIAbility() = AICalcAbility::ForLevel(2);
    // A bag of his own: no 3-wood, so from the second place on his clubs are not the standard bag's.
    walt->SuggestClubs();
    ASSERT_TRUE(walt->SetClubCarried(3, false));
    ASSERT_TRUE(copy.CreatePlayer(PlayerReference::GetRemoteEquivalent(PLAYERKIND_AI)));
    CPlayer* other = copy.GetPlayer();
    other->CopyGameBase(*walt->GetBase());
    walt->SetViewed(true);
    other->SetViewed(true);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(3);
    Settings().WindSpeed(2);
    Round::RoundGame owner(0, Settings(), {walt}, CCourseManager::Instance().GetCourse());
    Round::RoundGame remote(0, Settings(), {other}, CCourseManager::Instance().GetCourse());
    Round::PhysicsShots physics;
    owner.SetShotSource(&physics);
    remote.SetShotSource(&physics);
    ASSERT_TRUE(owner.Start());
    ASSERT_TRUE(remote.Start());
    int strokes = 0;
    for (int hole = 1; hole <= 3; ++hole)
    {
        owner.SetHoleNumber(hole - 1);
        owner.StartHole();
        remote.SetHoleNumber(hole - 1);
        remote.StartHole();
        for (int stroke = 1; stroke <= 3 && !owner.IsDone(0); ++stroke, ++strokes)
        {
            SCOPED_TRACE("hole " + std::to_string(hole) + ", stroke " + std::to_string(stroke));
            // Watched, as in a network game: the swing is found, then played and sent.
            ASSERT_TRUE(owner.FindSwing(0));
            const SWINGINFO_MSG sent = walt->GetSwing();
            ASSERT_TRUE(owner.Swing(0));
            other->SetSwing(sent);
            ASSERT_TRUE(remote.Swing(0));
            const APosition& here = walt->GetBallPosition().m_point;
            const APosition& there = other->GetBallPosition().m_point;
            EXPECT_NEAR(here.x, there.x, 0.5f);
            EXPECT_NEAR(here.z, there.z, 0.5f);
            EXPECT_EQ(walt->GetStrokesThisHole(), other->GetStrokesThisHole());
        }
    }
    EXPECT_GE(strokes, 6);
    walt->SetViewed(false);
    other->SetViewed(false);
}

// Two like computer golfers, each played by its own machine, must not fly the same shots: every
// machine's random source has to stand where a local game's would at each swing, so the shots of a
// network game are the shots the same seed plays on one machine. The hole is played out, so putts
// and full swings both pass between the machines.
TEST_F(RoundGameTest, LikeComputerGolfersOnTwoMachinesPlayTheShotsOfALocalGame)
{
    ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()),
              nullptr);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(1);
    Settings().WindSpeed(1);
    std::vector<std::unique_ptr<PlayerReference>> refs;
    // A top computer golfer, of this machine or (remote) of another.
    auto golfer = [&](const char* name, bool remote) -> CPlayer*
    {
        refs.push_back(std::make_unique<PlayerReference>());
        const int kind = remote ? PlayerReference::GetRemoteEquivalent(PLAYERKIND_AI) : PLAYERKIND_AI;
        EXPECT_TRUE(refs.back()->CreatePlayer(kind));
        auto* ai = static_cast<AIGolfer*>(refs.back()->GetPlayer());
        ai->SetName(name);
        ai->SetAbilityLevel(3);
        ai->GetAIAbility() = AICalcAbility::ForLevel(3);
        ai->SetViewed(true);
        return ai;
    };
    // The same two golfers in a local game, on the machine of the first and on that of the second.
    const bool remoteOn[3][2] = {{false, false}, {false, true}, {true, false}};
    std::vector<std::vector<CPlayer*>> players(3);
    std::vector<std::unique_ptr<Round::RoundGame>> games;
    Round::PhysicsShots physics;
    for (int g = 0; g < 3; ++g)
    {
        players[g] = {golfer("Ann", remoteOn[g][0]), golfer("Bea", remoteOn[g][1])};
        games.push_back(std::make_unique<Round::RoundGame>(0, Settings(), players[g],
                                                           CCourseManager::Instance().GetCourse()));
        games[g]->SetShotSource(&physics);
        ASSERT_TRUE(games[g]->Start());
        games[g]->SetHoleNumber(0);
        games[g]->StartHole();
    }
    Round::RoundGame& local = *games[0];
    int putts = 0, swings = 0;
    for (int stroke = 1; stroke <= 8 && !(local.IsDone(0) && local.IsDone(1)); ++stroke)
    {
        SWINGINFO_MSG played[2] = {};
        for (int p = 0; p < 2; ++p)
        {
            if (local.IsDone(p))
                continue;
            SCOPED_TRACE("stroke " + std::to_string(stroke) + " of golfer " + std::to_string(p));
            ASSERT_TRUE(local.FindSwing(p));
            const SWINGINFO_MSG expected = players[0][p]->GetSwing();
            ASSERT_TRUE(local.Swing(p));
            // Its own machine finds and plays the swing, then the other machine plays the record.
            const int owner = p + 1, other = 2 - p;
            ASSERT_TRUE(games[owner]->FindSwing(p));
            const SWINGINFO_MSG sent = players[owner][p]->GetSwing();
            ASSERT_TRUE(games[owner]->Swing(p));
            players[other][p]->SetSwing(sent);
            ASSERT_TRUE(games[other]->Swing(p));
            // The record is packed: its fields are compared as copies, never bound where they lie.
            EXPECT_EQ(float(sent.m_power), float(expected.m_power));
            EXPECT_EQ(float(sent.m_aimAngle), float(expected.m_aimAngle));
            EXPECT_EQ(float(sent.m_accuracy), float(expected.m_accuracy));
            const APosition& here = players[0][p]->GetBallPosition().m_point;
            for (int g = 1; g < 3; ++g)
            {
                EXPECT_EQ(players[g][p]->GetBallPosition().m_point.x, here.x);
                EXPECT_EQ(players[g][p]->GetBallPosition().m_point.z, here.z);
                EXPECT_EQ(players[g][p]->GetStrokesThisHole(), players[0][p]->GetStrokesThisHole());
            }
            played[p] = sent;
            (sent.m_club == Golf::CLUB_PUTTER ? putts : swings) += 1;
        }
        if (stroke == 1)
        {
            // From the same tee, with the same plan: only the misses tell the two apart.
            EXPECT_EQ(static_cast<int>(played[0].m_club), static_cast<int>(played[1].m_club));
            EXPECT_NE(float(played[0].m_accuracy), float(played[1].m_accuracy));
            for (int g = 0; g < 3; ++g)
                EXPECT_NE(players[g][0]->GetBallPosition().m_point.x,
                          players[g][1]->GetBallPosition().m_point.x);
        }
    }
    EXPECT_TRUE(local.IsDone(0) && local.IsDone(1));
    EXPECT_GE(putts, 2);
    EXPECT_GE(swings, 2);
    for (auto& players : players)
        for (CPlayer* p : players)
            p->SetViewed(false);
}

TEST_F(RoundGameTest, SideBetsAreSettledFromTheCards)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    AddGolfer("Cid", 0);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(9);
    Settings().BetAmount(BET_FRONT9, 5);
    Settings().BetAmount(BET_BIRDIES, 2);
    Settings().UseFront9(true);
    Settings().UseBirdies(true);
    CGameCommand game = Start();
    // Hole 1: Ann holes in one (a birdie on a par 4 is 3: an ace is an albatross, not a birdie);
    // Bea takes 3 (a birdie); Cid 4. The rest all one stroke each.
    m_shots.m_table.clear();
    Swing(0);
    m_shots.Rest(300);
    m_shots.Rest(390);
    Swing(1);
    Swing(1);
    Swing(1);
    m_shots.Rest(300);
    m_shots.Rest(390);
    m_shots.Rest(399);
    Swing(2);
    Swing(2);
    Swing(2);
    Swing(2);
    game.FinishHole();
    EXPECT_EQ(game.PlayerWinBetAmount(0, BET_FRONT9), 0); // not settled before the ninth
    for (int h = 2; h <= 9; ++h)
    {
        game.StartHole();
        game.FinishHole();
    }
    EXPECT_EQ(game.PlayerWinBetAmount(0, BET_FRONT9), 10);
    EXPECT_EQ(game.PlayerWinBetAmount(1, BET_FRONT9), -5);
    EXPECT_EQ(game.PlayerWinBetAmount(1, BET_BIRDIES), 4);
    EXPECT_EQ(game.PlayerWinBetAmount(2, BET_BIRDIES), -2);
    EXPECT_EQ(game.PlayerWinBetAmount(0, BET_BACK9), 0); // not part of this round
    // A side game whose box is not ticked pays nothing, whatever amount its field holds.
    Settings().UseBirdies(false);
    EXPECT_EQ(game.PlayerWinBetAmount(1, BET_BIRDIES), 0);
    EXPECT_EQ(game.PlayerWinBetAmount(2, BET_BIRDIES), 0);
    EXPECT_EQ(game.PlayerWinBetAmount(0, BET_FRONT9), 10);
}

TEST_F(RoundGameTest, TeamShotSelectionAfterTheHonouredSideHasPlayed)
{
    CPlayer* a = AddGolfer("Ann", 0);
    CPlayer* b = AddGolfer("Bea", 0);
    Settings().TypeOfPlay(TYPEOFPLAY_TEAM_SHOT_SELECT);
    CGameCommand game = Start();
    // The game makes its sides when it starts; this one is given in their place.
    CTeam::ResetTeamNumbers();
    CTeam side;
    side.SetTeamNumber(CTeam::NextTeamNumber());
    EXPECT_EQ(side.GetTeamNumber(), 1);
    side.GetPlayerArray().Add(a);
    side.GetPlayerArray().Add(b);
    for (CPlayer* p : {a, b})
    {
        p->GetBase()->m_teamNumber = side.GetTeamNumber();
        p->SetTeam(&side);
    }
    EXPECT_EQ(game.GetTeamWithHonors(), &side);
    m_shots.Rest(250);
    m_shots.Rest(280);
    Swing(0);
    EXPECT_FALSE(game.IsShotSelection(0)); // Bea has still to play
    EXPECT_TRUE(side.IsShotBeingPlayed());
    Swing(1);
    EXPECT_FALSE(side.IsShotBeingPlayed());
    EXPECT_TRUE(game.IsShotSelection(0));
    EXPECT_FALSE(game.IsWaitShotSelection(0));
    EXPECT_FALSE(side.ChoosesItself());
    EXPECT_EQ(side.ChooseShot(), 1); // Bea's ball lies nearer
    EXPECT_FALSE(side.IsChoiceMade());
    PlayerCommand(0, 0).SelectShot(1);
    EXPECT_TRUE(PlayerCommand(0, 0).IsShotSelected());
    EXPECT_EQ(side.PeekShotSelection(), 1);
    EXPECT_FLOAT_EQ(a->GetBallPosition().GetZ(), 280.0f * kYard);
    EXPECT_FALSE(game.IsShotSelection(0));
    Swing(0);
    EXPECT_FALSE(side.IsChoiceMade());
    a->SetTeam(nullptr);
    b->SetTeam(nullptr);
}

TEST_F(RoundGameTest, ScriptsAnimationsAndTheFlagKeepWhatTheyAreTold)
{
    ScriptCommand script;
    script.Select(1);
    script.SelectSituation(4);
    script.SelectResponse(7);
    script.UserSituationOccurs();
    EXPECT_EQ(script.GetLastResponse(), 7);
    ScriptCommand other;
    other.Select(0);
    EXPECT_EQ(other.GetLastResponse(), 0);
    script.DisableAll(2);
    EXPECT_FALSE(script.EventsEnabled(2));
    EXPECT_TRUE(other.EventsEnabled(2));
    script.EnableEvents(2);
    EXPECT_TRUE(script.EventsEnabled(2));

    CAnimationCommand animations;
    Animate* item = reinterpret_cast<Animate*>(&animations); // an address only; never used
    animations.AddAnimation(item);
    animations.AddAnimation(item);
    EXPECT_TRUE(animations.HasAnimation(item));
    animations.RemoveAnimation(item);
    EXPECT_FALSE(animations.HasAnimation(item));

    WavingFlag2::PullPin();
    EXPECT_TRUE(WavingFlag2::IsPinPulled());
    WavingFlag2::PutInPin();
    EXPECT_FALSE(WavingFlag2::IsPinPulled());
}

TEST_F(RoundGameTest, TheDemonstrationRoundPlaysOutOnOurCourseWithThePhysics)
{
    m_kernel->GameManager()->SetShotSource(nullptr);
    ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()),
              nullptr);
    for (const char* name : {"Ann", "Bea", "Cid", "Dan"})
        AddGolfer(name, 0);
    Settings().FirstHoleNumber(16);
    Settings().LastHoleNumber(18);
    Settings().AllowPickup(true);
    CGameCommand game;
    ASSERT_EQ(game.Create(0), 0);
    ASSERT_TRUE(game.StartGame(nullptr));
    int holes = 0;
    int pickupTotal = 0;
    while (!game.IsEndOfRound() && holes < 10)
    {
        game.StartHole();
        ASSERT_NE(game.GetHole(), nullptr);
        pickupTotal += Round::PickupScore(game.GetHole()->GetPar(), true);
        EXPECT_EQ(game.GetHole()->GetHoleNumber(), game.GetHoleNumber());
        game.FinishHole();
        ++holes;
    }
    EXPECT_EQ(holes, 3);
    for (int i = 0; i < 4; ++i)
    {
        CPlayer* p = game.GetPlayer(i);
        int total = 0;
        for (int h = 16; h <= 18; ++h)
        {
            EXPECT_GE(p->GetStrokesEntry(h), 1);
            EXPECT_EQ(p->GetStrokesEntry(h - 15), 0) << "the card of holes 16 to 18 has no hole " << h - 15;
            total += p->GetStrokesEntry(h);
        }
        EXPECT_EQ(p->TotalScore(), total);
        // The balls were holed, not all picked up at the most that counts.
        EXPECT_LT(total, pickupTotal);
        EXPECT_EQ(p->GetRoundStats().NumHoles(), 3);
    }
}

TEST_F(RoundGameTest, AChosenSwingIsPlayedWithTheStrengthItWasPlannedBy)
{
    // The computer player plans with the strength that sends its drive the ability's distance; the
    // golfer's own swing keeps the golfer's strength.
    CPlayer* ann = AddGolfer("Ann", 0);
    ann->SetAbilityLevel(1);
    CGameCommand game = Start();
    Golf::ClubTable clubs;
    std::string error;
    ASSERT_TRUE(clubs.Load(Files::InstallFolder(), error)) << error;
    const AI::ComputerGolfer planner(clubs, AICalcAbility::ForLevel(1), ann->IsLefty());
    ASSERT_TRUE(planner.IsReady());
    ASSERT_NE(planner.Physique().strength, ann->GetAbilityFactor());

    m_shots.Rest(300);
    PlayerCommand player(0, 0);
    player.StartTurn();
    ASSERT_TRUE(player.SuggestSwing(nullptr));
    EXPECT_EQ(m_shots.m_lastStrength, planner.Physique().strength);
    player.FinishTurn();

    m_shots.Rest(200);
    ASSERT_TRUE(Swing(0));
    EXPECT_EQ(m_shots.m_lastStrength, ann->GetAbilityFactor());
}

// A computer golfer's clubs are measured once for the process: golfers of the same abilities and
// hand share the measurement, in one game and in the next; another hand is measured on its own.
TEST_F(RoundGameTest, AComputerGolfersClubsAreMeasuredOncePerGolfer)
{
    // Abilities no other test (nor an earlier repeat of this one) plays, so that the first golfer
    // of them is measured here.
    static int s_runs = 0;
    AIAbilityVal values = AICalcAbility::ForLevel(2);
    values.m_driveDistance += 37.0f + static_cast<float>(++s_runs);
    auto addComputer = [&](const char* name, bool lefty)
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_AI);
        auto* ai = dynamic_cast<AIGolfer*>(ref->GetPlayer());
        EXPECT_NE(ai, nullptr);
        ai->SetName(name);
        ai->Pairing(0);
        ai->GetAIAbility() = values;
        ai->GetPlayerTraits()->m_lefty = lefty ? 1 : 0;
        Settings().GetSelectedPlayers().Add(ref);
    };
    auto suggest = [&](int player)
    {
        m_shots.Rest(250);
        PlayerCommand command(0, player);
        command.StartTurn();
        EXPECT_TRUE(command.SuggestSwing(nullptr));
        command.FinishTurn();
    };
    addComputer("Ann", false);
    addComputer("Bea", false);
    addComputer("Cat", true);
    const int before = AI::ClubReach::Measurements();
    {
        CGameCommand game = Start();
        suggest(0);
        suggest(1);
        suggest(0);
    }
    EXPECT_EQ(AI::ClubReach::Measurements(), before + 1);
    m_kernel->GameManager()->RemoveAllGames();
    {
        CGameCommand game = Start();
        suggest(1);
        EXPECT_EQ(AI::ClubReach::Measurements(), before + 1);
        suggest(2);
    }
    EXPECT_EQ(AI::ClubReach::Measurements(), before + 2);
}

// The greens' speed and firmness and the fairways' firmness of the settings reach every shot, the
// golfer's own and the computer player's alike.
TEST_F(RoundGameTest, TheSettingsConditionsReachEveryShot)
{
    AddGolfer("Ann", 0);
    Settings().GreenCond(5);
    Settings().FairwayCond(1);
    Settings().GreenSpeedScale(0.15f);
    CGameCommand game = Start();
    const Golf::Conditions expected = Golf::ConditionsFor(5, 1, 0.15f);
    EXPECT_NEAR(expected.stimp, 13.8f, 1e-4f);

    m_shots.Rest(250);
    ASSERT_TRUE(Swing(0));
    EXPECT_EQ(m_shots.m_lastStimp, expected.stimp);
    EXPECT_EQ(m_shots.m_lastGreenFirmness, expected.greenFirmness);
    EXPECT_EQ(m_shots.m_lastFairwayFirmness, expected.fairwayFirmness);

    Settings().GreenCond(1);
    Settings().FairwayCond(5);
    Settings().GreenSpeedScale(0.0f);
    m_shots.Rest(300);
    PlayerCommand player(0, 0);
    player.StartTurn();
    ASSERT_TRUE(player.SuggestSwing(nullptr));
    player.FinishTurn();
    EXPECT_EQ(m_shots.m_lastStimp, 8.0f);
    EXPECT_EQ(m_shots.m_lastGreenFirmness, 0.8f);
    EXPECT_EQ(m_shots.m_lastFairwayFirmness, 1.2f);
}

TEST_F(RoundGameTest, ComputerGolfersPlayAWholeRoundByTheirAbility)
{
    // Nobody swings: every stroke of the round is chosen and missed by the computer players, on
    // our course with the physics. The strong golfer plays near par, the weak one far above it.
    m_kernel->GameManager()->SetShotSource(nullptr);
    ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()),
              nullptr);
    CPlayer* golfers[2] = {};
    const int levels[2] = {4, 0};
    for (int i = 0; i < 2; ++i)
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_AI);
        auto* ai = dynamic_cast<AIGolfer*>(ref->GetPlayer());
        ASSERT_NE(ai, nullptr);
        ai->SetName(i == 0 ? "Strong" : "Weak");
        ai->Pairing(0);
        ai->GetAIAbility() = AICalcAbility::ForLevel(levels[i]);
        Settings().GetSelectedPlayers().Add(ref);
        golfers[i] = ai;
    }
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(18);
    Settings().WindSpeed(0); // calm: the computer players' wind play is not yet up to their ability
    CGameCommand game;
    ASSERT_EQ(game.Create(0), 0);
    ASSERT_TRUE(game.StartGame(nullptr));
    int holes = 0;
    while (!game.IsEndOfRound() && holes < 20)
    {
        game.StartHole();
        game.FinishHole();
        ++holes;
    }
    EXPECT_EQ(holes, 18);
    const int strong = golfers[0]->TotalScore();
    const int weak = golfers[1]->TotalScore();
    EXPECT_GE(strong, 62);
    EXPECT_LE(strong, 82);
    EXPECT_GT(weak, strong + 5);
}

TEST_F(RoundGameTest, AShootoutPutsOutTheHighestScoreAndAChipOffSettlesATie)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    AddGolfer("Cid", 0);
    Settings().TypeOfPlay(TYPEOFPLAY_SHOOTOUT);
    CGameCommand game = Start();
    // Ann holes in one; Bea and Cid take two.
    m_shots.m_table.clear();
    Swing(0);
    m_shots.Rest(300);
    Swing(1);
    Swing(1);
    m_shots.Rest(300);
    Swing(2);
    Swing(2);
    EXPECT_FALSE(game.PlayHole());
    EXPECT_TRUE(game.IsChipOffRequired());
    game.SetupChipOff();
    EXPECT_FALSE(game.IsChipOffRequired());
    EXPECT_TRUE(game.PlayHole());
    EXPECT_FALSE(PlayerCommand(0, 0).IsNextToPlay()); // Ann is not in the chip-off
    // Bea chips to 2 yards, Cid to 5: Cid goes out; the chips do not count.
    Round::ShotOutcome near, far;
    near.rest = APosition(0.0f, 0.0f, 398.0f * kYard);
    far.rest = APosition(0.0f, 0.0f, 395.0f * kYard);
    m_shots.m_table = {near, far};
    const int first = game.GetNextToPlay();
    Swing(first);
    Swing(3 - first);
    EXPECT_FALSE(game.PlayHole());
    EXPECT_FALSE(game.IsChipOffRequired());
    game.FinishHole();
    EXPECT_STREQ(game.GetEliminatedPlayerName(), first == 1 ? "Cid" : "Bea");
    EXPECT_EQ(game.GetPlayer(1)->GetStrokesEntry(1), 2);
    EXPECT_FALSE(game.IsEndOfRound());
    EXPECT_STREQ(game.GetShootoutWinner(), "");
    // Hole 2 settled without turns: Ann and the other tie on 1 and the tie is broken.
    game.StartHole();
    game.FinishHole();
    EXPECT_TRUE(game.IsEndOfRound());
    EXPECT_NE(std::string(game.GetShootoutWinner()), "");
    EXPECT_NE(std::string(game.GetShootoutWinner()), std::string(game.GetEliminatedPlayerName()));
}

TEST_F(RoundGameTest, SkillsContestsAreWonByTheBestShotOfTheHole)
{
    AddGolfer("Ann", 0);
    CPlayer* b = AddGolfer("Bea", 0);
    Settings().TypeOfPlay(TYPEOFPLAY_SKILLS);
    Settings().FirstHoleNumber(16);
    Settings().LastHoleNumber(18);
    Settings().SetTotalSkillsPurse(300);
    CGameCommand game = Start();
    EXPECT_EQ(game.GetSkillType(), 0);
    game.SetOneSkillType(1); // every hole a long drive
    EXPECT_EQ(game.GetSkillType(), 1);
    Round::ShotOutcome drive;
    drive.rest = APosition(0.0f, 0.0f, 250.0f * kYard);
    drive.yards = 250.0f;
    m_shots.m_table.push_back(drive);
    drive.rest = APosition(0.0f, 0.0f, 280.0f * kYard);
    drive.yards = 280.0f;
    m_shots.m_table.push_back(drive);
    Swing(0);
    Swing(1);
    game.FinishHole();
    EXPECT_STREQ(game.GetSkillWinnerName(), "Bea");
    EXPECT_TRUE(game.IsSkillWinnerHuman());
    EXPECT_EQ(b->GetWinnings(), 100);
    // Both hole in one with no distance: nobody wins the drive.
    game.StartHole();
    game.FinishHole();
    EXPECT_STREQ(game.GetSkillWinnerName(), "");
    // The totals are the contests won, not the strokes: Bea one, Ann none.
    EXPECT_EQ(b->TotalScore(), 1);
    EXPECT_EQ(game.GetPlayer(0)->TotalScore(), 0);
}

TEST_F(RoundGameTest, GivingUpNeverStartsAHoleBeyondTheLast)
{
    AddGolfer("Ann", 0);
    Settings().FirstHoleNumber(16);
    Settings().LastHoleNumber(18);
    CGameCommand game = Start();
    game.FinishHole();
    // The season's give-up path: the game is set to its last hole and that hole started.
    game.SetHoleNumber(18);
    game.StartHole();
    EXPECT_EQ(game.GetHoleNumber(), 18);
    game.FinishHole();
    EXPECT_TRUE(game.IsEndOfRound());
    game.StartHole();
    EXPECT_EQ(game.GetHoleNumber(), 18);
    game.SetHoleNumber(25);
    game.FinishHole();
    game.StartHole();
    EXPECT_EQ(game.GetHoleNumber(), 18);
}

// The level's one way of going to hole h: set the hole number to h - 1, then start a hole. It holds
// before the first hole, in the middle of a hole and after a finished one alike.
TEST_F(RoundGameTest, SettingHoleHMinusOneThenStartingAHoleStartsHoleH)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(18);
    struct Case
    {
        const char* when;
        int hole;
    };
    const Case cases[] = {{"before the first hole", 5},
                          {"in the middle of a hole", 9},
                          {"after a finished hole", 14},
                          {"back to an earlier hole", 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.when);
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_TRUE(game.StartGame(nullptr));
        if (std::string(c.when) != "before the first hole")
        {
            game.StartHole();
            ASSERT_TRUE(Swing(0)); // Ann has struck; Bea has not
            if (std::string(c.when) != "in the middle of a hole")
                game.FinishHole();
        }
        game.SetHoleNumber(c.hole - 1);
        game.StartHole();
        EXPECT_EQ(game.GetHoleNumber(), c.hole);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(game.GetPlayer(i)->CurrentHoleNumber(), c.hole);
            EXPECT_EQ(game.GetPlayerHoleStrokes(i, c.hole), 0);
        }
    }
    // A practice game goes to the practice hole it is set to now: 19 after 20.
    Settings().GameType(PLAYGOLF_PRACTICE);
    Settings().PracticeHole(PRACTICEHOLE_CHIPPING);
    CGameCommand practice;
    ASSERT_EQ(practice.Create(0), 0);
    ASSERT_TRUE(practice.StartGame(nullptr));
    practice.StartHole();
    EXPECT_EQ(practice.GetHoleNumber(), PRACTICEHOLE_CHIPPING);
    Settings().PracticeHole(PRACTICEHOLE_RANGE);
    practice.SetHoleNumber(PRACTICEHOLE_RANGE - 1);
    practice.StartHole();
    EXPECT_EQ(practice.GetHoleNumber(), PRACTICEHOLE_RANGE);
}

TEST_F(RoundGameTest, APracticeHoleKeepsNoHoleStatisticsOrCard)
{
    CPlayer* a = AddGolfer("Ann", 0);
    Settings().GameType(PLAYGOLF_PRACTICE);
    Settings().PracticeHole(PRACTICEHOLE_CHIPPING);
    CGameCommand game = Start();
    EXPECT_EQ(game.GetHoleNumber(), 20);
    EXPECT_EQ(game.GetHole(), nullptr); // the course's holes are 1 to 18
    m_shots.Rest(380);
    Swing(0);
    Swing(0);
    game.FinishHole();
    EXPECT_TRUE(game.IsEndOfRound());
    EXPECT_EQ(a->GetHoleStats(20), nullptr);
    EXPECT_EQ(a->GetRoundStats().NumHoles(), 0);
    EXPECT_EQ(game.Game()->GetCard(0).Gross(), 0);
    EXPECT_EQ(a->GetStrokesEntry(1), 2);
}

// The caddie's aim: at the pin when the club's carry reaches it, else at the point of the hole's
// line of play, nearer the pin than the ball, whose distance from the ball is nearest the carry.
TEST_F(RoundGameTest, TheCaddieAimsAtThePinInReachElseAlongTheLineOfPlay)
{
    ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()),
              nullptr);
    CPlayer* ann = AddGolfer("Ann", 0);
    CGameCommand game = Start();
    CHole* hole = game.GetHole();
    ASSERT_NE(hole, nullptr);
    const int points = hole->TotalHoleLinePoints();
    ASSERT_GE(points, 5);
    Round::RoundGame* round = game.Game();
    ASSERT_NE(round, nullptr);

    APosition ball;
    auto placeBall = [&](const APosition& at)
    {
        Position position;
        position.UpdatePosition(at, POSATTR_FAIRWAY, position.GetLie());
        ann->UpdateBallPosition(position, 0);
        ball = ann->GetBallPosition().m_point;
    };
    auto pinAt = [&](const APosition& pin)
    {
        Round::HoleSetup setup = round->Hole();
        setup.pin = pin;
        round->SetHole(setup);
    };
    auto heading = [&](const APosition& to) { return std::atan2(to.x - ball.x, to.z - ball.z); };
    auto yards = [&](const APosition& to)
    { return static_cast<int>(std::lround(ball.FlatDistance(to) / kYard)); };

    // The pin at the line's end and the ball 40 yards to the side of its start, so that each point
    // of the line lies at a heading of its own.
    const APosition start = hole->HoleLine(0);
    const APosition end = hole->HoleLine(points - 1);
    pinAt(end);
    placeBall(APosition(start.x + 40.0f * kYard, start.y, start.z));

    struct AimCase
    {
        std::string what;
        int carryYards;
        APosition target;
    };
    std::vector<AimCase> cases = {
        {"no club", 0, end},
        {"a carry past the pin", yards(end) + 30, end},
        {"a carry to the pin", static_cast<int>(std::ceil(ball.FlatDistance(end) / kYard)), end},
    };
    // The fairway's points of the line (the first two are the tees).
    for (int i = 2; i < points - 1; ++i)
        cases.push_back({"line point " + std::to_string(i), yards(hole->HoleLine(i)), hole->HoleLine(i)});
    for (const AimCase& c : cases)
    {
        if (c.target.x != end.x || c.target.z != end.z)
            ASSERT_GT(std::fabs(heading(c.target) - heading(end)), 0.005f)
                << c.what << ": not told from the pin";
        EXPECT_NEAR(round->AimFor(0, c.carryYards), heading(c.target), 1e-4f) << c.what;
    }

    // Points behind the ball are never aimed at, even at the carry's distance: with the pin far
    // beyond the line and the ball halfway along it, a carry back to the tee still aims forward.
    pinAt(APosition(end.x + (end.x - start.x), end.y, end.z + (end.z - start.z)));
    placeBall(hole->HoleLine(points / 2));
    const int backToTee = yards(start);
    ASSERT_GT(backToTee, 20);
    const float aim = round->AimFor(0, backToTee);
    EXPECT_GT(std::cos(aim - heading(round->Hole().pin)), 0.0f) << "aimed backwards";
}

// The golfer's bag decides the club of each place: a golfer who carries the 1 wood in the 3 wood's
// place takes it in hand as the interface names it and drives further with it than a golfer with
// the standard bag swinging that place; a club the golfer does not carry is refused.
TEST_F(RoundGameTest, TheRoundPlaysTheClubsOfTheGolfersBag)
{
    m_kernel->GameManager()->SetShotSource(nullptr);
    CPlayer* ann = AddGolfer("Ann", 0);
    CGameCommand game = Start();
    auto driveWith = [&](int club)
    {
        Start();
        PlayerCommand p(0, 0);
        EXPECT_TRUE(p.StartTurn());
        SWINGINFO_MSG swing = ann->GetSwing();
        swing.m_power = 1.0f;
        swing.m_accuracy = 0.0f;
        ann->SetSwing(swing);
        p.ChangeClub(club);
        const int place = static_cast<int>(ann->GetSwing().m_club);
        EXPECT_TRUE(p.Swing(nullptr));
        EXPECT_EQ(ann->GetLastClub(), club);
        return std::make_pair(place, ann->GetBallPosition().GetZ() / kYard);
    };
    const auto threeWood = driveWith(3);
    ASSERT_EQ(threeWood.first, 1);

    ASSERT_TRUE(ann->SetClubCarried(3, false));
    ASSERT_TRUE(ann->SetClubCarried(1, true));
    const auto oneWood = driveWith(1);
    EXPECT_EQ(oneWood.first, 1);
    EXPECT_GT(oneWood.second, threeWood.second + 5.0f);

    // The 3 wood is no longer in the bag: asking for it leaves the 1 wood in hand.
    Start();
    PlayerCommand p(0, 0);
    ASSERT_TRUE(p.StartTurn());
    p.ChangeClub(1);
    p.ChangeClub(3);
    EXPECT_EQ(ann->GetLastClub(), 1);
    EXPECT_EQ(ann->GetSwing().m_club, 1u);
}

// A computer golfer plans and plays its shots with the standard bag's clubs: the club it is said
// to have played is the one the physics played, whatever its own bag holds in that place.
TEST_F(RoundGameTest, AComputerGolferPlaysTheStandardBagsClubOfAPlace)
{
    m_kernel->GameManager()->SetShotSource(nullptr);
    auto* ref = new PlayerReference();
    ASSERT_TRUE(ref->CreatePlayer(PLAYERKIND_AI));
    CPlayer* bot = ref->GetPlayer();
    bot->SetName("Bot");
    bot->Pairing(0);
    Settings().GetSelectedPlayers().Add(ref);
    ASSERT_TRUE(bot->SetClubCarried(3, false));
    ASSERT_TRUE(bot->SetClubCarried(1, true));
    ASSERT_EQ(bot->ClubInPlace(1), 1);
    CGameCommand game = Start();
    ASSERT_NE(game.Game(), nullptr);
    SWINGINFO_MSG swing = bot->GetSwing();
    swing.m_club = 1;
    swing.m_power = 1.0f;
    ASSERT_TRUE(game.Game()->Swing(0, swing));
    EXPECT_EQ(bot->GetLastClub(), 3);
}

namespace
{
// The sides of a game as the golfers' names, side by side: "AB|C".
std::string SidesOf(CGameCommand& game)
{
    std::string sides;
    CTeam* last = nullptr;
    for (int i = 0; i < game.GetNumPlayers(); ++i)
    {
        CPlayer* p = game.GetPlayer(i);
        CTeam* side = p->GetTeam();
        if (!side)
            return "none";
        if (i > 0 && side != last)
            sides += "|";
        // A golfer's side lists it, and the side's number is the golfer's.
        bool listed = false;
        for (int m = 0; m < side->GetSize(); ++m)
            listed = listed || side->GetPlayerArray().GetAt(m) == p;
        if (!listed || p->GetBase()->m_teamNumber != side->GetTeamNumber())
            return "inconsistent";
        sides += std::string(p->GetName(), 1);
        last = side;
    }
    return sides;
}
} // namespace

TEST_F(RoundGameTest, TheSidesOfATeamGameAreMadeWhenItStartsByTheTeamSize)
{
    const struct
    {
        int typeOfPlay;
        int golfers;
        const char* sides;
    } cases[] = {
        {TYPEOFPLAY_TEAM, 4, "AB|CD"},
        {TYPEOFPLAY_TEAM_SHOT_SELECT, 4, "AB|CD"},
        {TYPEOFPLAY_6, 6, "AB|CD|EF"},
        // Golfers that do not fill the last side play as a side of their own.
        {TYPEOFPLAY_TEAM_SHOT_SELECT, 3, "AB|C"},
        {TYPEOFPLAY_TEAM, 1, "A"},
        // After a team game the same golfers play stroke play on their own.
        {TYPEOFPLAY_STROKE, 4, "none"},
    };
    const char* names[] = {"Ann", "Bea", "Cid", "Dan", "Eve", "Fay"};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "type of play " << c.typeOfPlay << ", " << c.golfers << " golfers");
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        for (int i = 0; i < c.golfers; ++i)
            AddGolfer(names[i], 0);
        // The golfers of the last game played for sides that are no more.
        Settings().TypeOfPlay(TYPEOFPLAY_TEAM);
        CGameCommand before = Start();
        ASSERT_NE(before.GetPlayer(0)->GetTeam(), nullptr);
        Settings().TypeOfPlay(static_cast<uint8_t>(c.typeOfPlay));
        CGameCommand game = Start();
        EXPECT_EQ(SidesOf(game), c.sides);
        for (int i = 0; i < game.GetNumPlayers() && std::string(c.sides) == "none"; ++i)
            EXPECT_EQ(int{game.GetPlayer(i)->GetBase()->m_teamNumber}, 0); // a copy: the field is packed
    }
}

TEST_F(RoundGameTest, BestBallCountsTheSidesBestScoreForEachOfItsGolfers)
{
    Settings().TypeOfPlay(TYPEOFPLAY_TEAM);
    const int strokes[] = {3, 5, 4, 6};
    for (const char* name : {"Ann", "Bea", "Cid", "Dan"})
        AddGolfer(name, 0);
    CGameCommand game = Start();
    for (int player = 0; player < 4; ++player)
    {
        m_shots.m_table.clear();
        for (int s = 1; s < strokes[player]; ++s)
            m_shots.Rest(40.0f * s);
        for (int s = 0; s < strokes[player]; ++s)
            ASSERT_TRUE(Swing(player));
        ASSERT_TRUE(game.GetPlayer(player)->GetBallPosition().InTheHole());
    }
    game.FinishHole();
    const int counted[] = {3, 3, 4, 4};
    for (int player = 0; player < 4; ++player)
    {
        SCOPED_TRACE(player);
        CPlayer* p = game.GetPlayer(player);
        EXPECT_EQ(p->GetStrokesEntry(1), counted[player]);
        EXPECT_EQ(p->TotalScore(), counted[player]);
        EXPECT_EQ(game.GetPlayerHoleStrokes(player, 1), counted[player]);
    }
}

// Team Scramble: a side of this machine's golfers against a side of computer golfers nobody
// watches. Each side's golfers play its shot in turn, nobody plays while a side chooses, the
// computer side plays on from its nearer ball at once, the human side from the ball it chose, and
// the side's ball in the cup holes out the whole side.
TEST_F(RoundGameTest, ASideOfTwoPlaysEachShotThenPlaysOnFromTheChosenBall)
{
    Settings().TypeOfPlay(TYPEOFPLAY_6);
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    for (const char* name : {"Cid", "Dan"})
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_AI);
        ref->GetPlayer()->SetName(name);
        ref->GetPlayer()->Pairing(0);
        Settings().GetSelectedPlayers().Add(ref);
    }
    CGameCommand game = Start();
    CTeam* humans = game.GetPlayer(0)->GetTeam();
    CTeam* computers = game.GetPlayer(2)->GetTeam();
    ASSERT_NE(humans, nullptr);
    ASSERT_NE(computers, nullptr);
    ASSERT_NE(humans, computers);

    EXPECT_EQ(game.GetNextToPlay(), 0);
    m_shots.Rest(250);
    ASSERT_TRUE(Swing(0));
    EXPECT_EQ(game.GetNextToPlay(), 1);
    EXPECT_FALSE(game.IsShotSelection(0));
    m_shots.Rest(280);
    ASSERT_TRUE(Swing(1));
    // The side has played its shot: it chooses here, and nobody plays meanwhile.
    EXPECT_EQ(game.GetNextToPlay(), -1);
    EXPECT_TRUE(game.IsShotSelection(2));
    EXPECT_FALSE(game.IsWaitShotSelection(2));
    EXPECT_EQ(game.GetTeamWithHonors(), humans);
    // Ann's ball, the farther one, is chosen.
    PlayerCommand(0, 0).SelectShot(0);
    EXPECT_FALSE(game.IsShotSelection(0));
    EXPECT_FLOAT_EQ(game.GetPlayer(1)->GetBallPosition().GetZ(), 250.0f * kYard);
    EXPECT_EQ(game.GetPlayer(1)->GetStrokesThisHole(), 1);

    EXPECT_EQ(game.GetNextToPlay(), 2);
    m_shots.Rest(200);
    ASSERT_TRUE(Swing(2));
    EXPECT_EQ(game.GetNextToPlay(), 3);
    m_shots.Rest(260);
    ASSERT_TRUE(Swing(3));
    // The computer side chose its nearer ball by itself.
    EXPECT_FALSE(game.IsWaitShotSelection(0));
    EXPECT_FLOAT_EQ(game.GetPlayer(2)->GetBallPosition().GetZ(), 260.0f * kYard);
    EXPECT_EQ(computers->PeekShotSelection(), 1);

    // The farthest ball is the human side's: both its golfers play before the computers again.
    EXPECT_EQ(game.GetNextToPlay(), 0);
    m_shots.Rest(390);
    ASSERT_TRUE(Swing(0));
    EXPECT_EQ(game.GetNextToPlay(), 1);
    ASSERT_TRUE(Swing(1)); // holed
    EXPECT_TRUE(PlayerCommand(0, 0).IsBallInCup());
    EXPECT_EQ(game.GetPlayer(0)->GetStrokesThisHole(), 2);
    EXPECT_EQ(game.GetNextToPlay(), 2);
    ASSERT_TRUE(Swing(2)); // holed
    EXPECT_TRUE(PlayerCommand(0, 3).IsBallInCup());
    EXPECT_FALSE(game.PlayHole());
    game.FinishHole();
    const int counted[] = {2, 2, 2, 2};
    for (int player = 0; player < 4; ++player)
        EXPECT_EQ(game.GetPlayer(player)->GetStrokesEntry(1), counted[player]) << player;
}

// Team Alternate Shot: a side's golfers take turns at one ball, each stroke played from where the
// partner's left it, and the side's strokes are its ball's.
TEST_F(RoundGameTest, AlternateShotSidesTakeTurnsAtOneBall)
{
    Settings().TypeOfPlay(TYPEOFPLAY_5);
    for (const char* name : {"Ann", "Bea", "Cid", "Dan"})
        AddGolfer(name, 0);
    CGameCommand game = Start();
    ASSERT_NE(game.GetPlayer(0)->GetTeam(), nullptr);
    ASSERT_EQ(game.GetPlayer(0)->GetTeam(), game.GetPlayer(1)->GetTeam());
    const struct
    {
        int next;     // the golfer to play
        float restAt; // where its stroke rests (yards from the tee), 0 in the cup
    } strokes[] = {{0, 250}, {2, 200}, {3, 380}, {1, 0}, {2, 0}};
    for (const auto& stroke : strokes)
    {
        SCOPED_TRACE(stroke.next);
        ASSERT_EQ(game.GetNextToPlay(), stroke.next);
        m_shots.m_table.clear();
        if (stroke.restAt > 0)
            m_shots.Rest(stroke.restAt);
        const int strokesBefore = game.GetPlayer(stroke.next)->GetStrokesThisHole();
        ASSERT_TRUE(Swing(stroke.next));
        // The partner's ball is the side's: where this stroke left it, with its strokes.
        const int partner = stroke.next ^ 1;
        EXPECT_EQ(game.GetPlayer(partner)->GetStrokesThisHole(), strokesBefore + 1);
        if (stroke.restAt > 0)
            EXPECT_FLOAT_EQ(game.GetPlayer(partner)->GetBallPosition().GetZ(), stroke.restAt * kYard);
        else
            EXPECT_TRUE(PlayerCommand(0, partner).IsBallInCup());
    }
    EXPECT_FALSE(game.PlayHole());
    game.FinishHole();
    const int counted[] = {2, 2, 3, 3};
    for (int player = 0; player < 4; ++player)
        EXPECT_EQ(game.GetPlayer(player)->GetStrokesEntry(1), counted[player]) << player;
}

// Bingo Bango Bongo: a point for the first ball on the green, one for the ball nearest the pin
// once every ball is on, one for the first in the hole; each golfer's total is its points.
TEST_F(RoundGameTest, BingoBangoBongoPointsGoToTheFirstOnTheNearestOnceAllAreOnAndTheFirstIn)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    AddGolfer("Cid", 0);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(1);
    Settings().TypeOfPlay(TYPEOFPLAY_11);
    CGameCommand game = Start();
    const APosition pin = game.Game()->Hole().pin;
    m_shots.m_table.clear();
    auto rest = [&](float yardsShort, CourseData::Lie lie) { RestShortOfThePin(pin, yardsShort, lie); };
    rest(5, CourseData::Lie::Green); // Ann: the first on the green
    Swing(0);
    rest(100, CourseData::Lie::Fairway);
    Swing(1);
    rest(1, CourseData::Lie::Green); // Cid: a yard away
    Swing(2);
    rest(4, CourseData::Lie::Green); // Bea: every ball is on, Cid's the nearest
    Swing(1);
    Swing(2); // Cid: the first in the hole
    game.FinishHole();
    ASSERT_TRUE(game.IsEndOfRound());
    const int points[] = {1, 0, 2};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game.GetPlayer(i)->TotalScore(), points[i]) << game.GetPlayer(i)->GetName();
    CString text;
    Settings().GetScoreText(text, game.GetPlayer(2)->TotalScore(), true);
    EXPECT_STREQ(text, "2 pts");
}

namespace
{
// Bingo Bango Bongo: a mulligan takes back the bingo its stroke won, and a game saved in the
// middle of the hole and restored in a new game keeps who holds the hole's points.
TEST_F(RoundGameTest, BingoBangoBongoPointsSurviveAMulliganAndASaveInTheMiddleOfTheHole)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    AddGolfer("Cid", 0);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(1);
    Settings().TypeOfPlay(TYPEOFPLAY_11);
    Settings().MulligansAllowed(1);
    CGameCommand game = Start();
    const APosition pin = game.Game()->Hole().pin;
    m_shots.m_table.clear();
    auto rest = [&](float yardsShort, CourseData::Lie lie) { RestShortOfThePin(pin, yardsShort, lie); };
    rest(5, CourseData::Lie::Green); // Ann on first, then taken back
    ASSERT_TRUE(Swing(0));
    ASSERT_TRUE(PlayerCommand(0, 0).TakeMulligan());
    rest(100, CourseData::Lie::Fairway);
    ASSERT_TRUE(Swing(0));
    rest(4, CourseData::Lie::Green); // Bea: the first on the green
    ASSERT_TRUE(Swing(1));

    std::string state;
    ASSERT_TRUE(game.Game()->SaveState(state));
    m_kernel->GameManager()->RemoveAllGames();
    CGameCommand restored;
    ASSERT_EQ(restored.Create(0), 0);
    ASSERT_TRUE(restored.Game()->Resume(state));

    rest(1, CourseData::Lie::Green); // Cid: a yard away
    ASSERT_TRUE(Swing(2));
    rest(6, CourseData::Lie::Green); // Ann: every ball is on, Cid's the nearest
    ASSERT_TRUE(Swing(0));
    for (int i : {0, 1, 2}) // Ann the first in the hole
        ASSERT_TRUE(Swing(i));
    restored.FinishHole();
    ASSERT_TRUE(restored.IsEndOfRound());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(restored.GetPlayer(i)->TotalScore(), 1) << restored.GetPlayer(i)->GetName();
}
} // namespace

namespace
{
// A play-off's sudden death that runs to the level's last hole is no round: the golfers' careers
// count its holes, but neither a round nor a best round of it; the same holes played as a round
// are one.
TEST_F(RoundGameTest, APlayoffThatRunsToTheLastHoleIsNoRoundInTheCareer)
{
    for (const bool playoff : {false, true})
    {
        SCOPED_TRACE(playoff);
        CPlayer* golfers[] = {AddGolfer("Ann", 0), AddGolfer("Bea", 0)};
        Settings().FirstHoleNumber(1);
        Settings().LastHoleNumber(18);
        Settings().InSuddenDeath(playoff);
        CGameCommand game = Start();
        for (int hole = 1; hole < 18; ++hole)
        {
            game.FinishHole(); // every stroke is holed: a halved hole
            ASSERT_FALSE(game.IsEndOfRound());
            game.StartHole();
        }
        game.FinishHole();
        ASSERT_TRUE(game.IsEndOfRound());
        for (CPlayer* p : golfers)
        {
            EXPECT_EQ(p->GetStats().NumHoles(), 18);
            EXPECT_EQ(p->GetStats().NumRounds(), playoff ? 0 : 1);
            EXPECT_EQ(p->GetStats().BestRound(), playoff ? 0 : 18);
        }
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
    }
    Settings().InSuddenDeath(false);
}
} // namespace

namespace
{
// A play-off of more than two golfers (or sides) is played hole by hole: each hole puts out
// whoever scored worse than its best, a golfer put out plays none of the holes after, and the
// play-off is over once one is left; while more are left it runs on to the level's last hole,
// whatever a hole won by a golfer already put out would say. The sides of a team format go out
// together on their best ball.
TEST_F(RoundGameTest, EachPlayoffHolePutsOutWhoeverScoredWorseThanItsBest)
{
    const struct
    {
        const char* what;
        int typeOfPlay;
        int first, last;
        // Each hole's strokes by golfer (those of golfers already out are not played).
        std::vector<std::vector<int>> holes;
        // The golfers still in after each hole, by initial.
        std::vector<std::string> left;
        // At the end, how far behind those still in each golfer stands (the earlier out, the further).
        std::vector<int> behind;
    } cases[] = {
        {"three: one beaten on 17 would win 18 outright",
         TYPEOFPLAY_STROKE,
         16,
         18,
         {{4, 4, 4}, {4, 5, 4}, {4, 3, 4}},
         {"ABC", "AC", "AC"},
         {0, 2, 0}},
        {"three: one beaten on 16 and on 17 is out after 16",
         TYPEOFPLAY_STROKE,
         16,
         18,
         {{4, 5, 4}, {4, 5, 3}},
         {"AC", "C"},
         {1, 2, 0}},
        {"three: the first hole leaves one", TYPEOFPLAY_STROKE, 1, 18, {{3, 4, 5}}, {"A"}, {0, 1, 1}},
        {"four: two out, then two tied, then one",
         TYPEOFPLAY_STROKE,
         16,
         18,
         {{3, 4, 4, 3}, {4, 4, 4, 4}, {3, 4, 4, 4}},
         {"AD", "AD", "A"},
         {0, 3, 3, 1}},
        {"four, all out but one on the last",
         TYPEOFPLAY_STROKE,
         17,
         18,
         {{4, 4, 4, 4}, {5, 5, 4, 6}},
         {"ABCD", "C"},
         {1, 1, 0, 1}},
        {"three sides of best ball: one side out, then one left",
         TYPEOFPLAY_TEAM,
         16,
         18,
         {{4, 5, 4, 4, 5, 5}, {3, 4, 4, 4}},
         {"ABCD", "AB"},
         {0, 0, 1, 1, 2, 2}},
        {"two sides of best ball tied on a hole play on",
         TYPEOFPLAY_TEAM,
         17,
         18,
         {{5, 4, 4, 6}, {4, 4, 3, 6}},
         {"ABCD", "CD"},
         {1, 1, 0, 0}},
    };
    const char* names[] = {"Ann", "Bea", "Cid", "Dan", "Eve", "Fay"};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        const int golfers = static_cast<int>(c.holes[0].size());
        for (int i = 0; i < golfers; ++i)
            AddGolfer(names[i], 0);
        Settings().TypeOfPlay(static_cast<uint8_t>(c.typeOfPlay));
        Settings().FirstHoleNumber(c.first);
        Settings().LastHoleNumber(c.last);
        Settings().InSuddenDeath(true);
        CGameCommand game = Start();
        game.Game()->SetSwingChooser([](CPlayer&, const Round::HoleSetup&, SWINGINFO_MSG&) { return true; });
        std::string out;
        for (size_t h = 0; h < c.holes.size(); ++h)
        {
            const int hole = c.first + static_cast<int>(h);
            ASSERT_EQ(game.GetHoleNumber(), hole);
            ASSERT_FALSE(game.IsEndOfRound());
            // The hole is played out golfer by golfer, each to its strokes.
            m_shots.m_table.clear();
            const APosition pin = game.Game()->Hole().pin;
            for (int i = 0; i < golfers; ++i)
            {
                const bool in = !game.IsOutOfPlayoff(game.GetPlayer(i));
                EXPECT_EQ(game.GetPlayer(i)->GetGolfBall() != nullptr, in) << names[i] << " on " << hole;
                if (!in)
                    continue;
                for (int s = 1; s < c.holes[h][static_cast<size_t>(i)]; ++s)
                    RestShortOfThePin(pin, 150, CourseData::Lie::Fairway);
                Round::ShotOutcome holed;
                holed.holed = true;
                holed.rest = pin;
                m_shots.m_table.push_back(holed);
            }
            game.FinishHole();
            EXPECT_TRUE(m_shots.m_table.empty()) << "hole " << hole << " was not played as given";
            std::string left;
            for (int i = 0; i < golfers; ++i)
            {
                // A golfer out before the hole played none of it.
                if (out.find(names[i][0]) != std::string::npos)
                    EXPECT_EQ(game.GetPlayerHoleStrokes(i, hole), 0) << names[i] << " on " << hole;
                else if (!game.IsOutOfPlayoff(game.GetPlayer(i)))
                    left += names[i][0];
                else
                    out += names[i][0];
            }
            EXPECT_EQ(left, c.left[h]) << "after hole " << hole;
            const bool over = left.size() <= 1 || (c.typeOfPlay == TYPEOFPLAY_TEAM && left.size() <= 2 &&
                                                   game.GetPlayer(left[0] - 'A')->GetTeam() ==
                                                       game.GetPlayer(left.back() - 'A')->GetTeam());
            EXPECT_EQ(game.IsEndOfRound(), over || hole == c.last) << "after hole " << hole;
            if (game.IsEndOfRound())
                break;
            game.StartHole();
        }
        EXPECT_TRUE(game.IsEndOfRound());
        for (int i = 0; i < golfers; ++i)
            EXPECT_EQ(game.GetPlayoffHolesBehind(game.GetPlayer(i)), c.behind[static_cast<size_t>(i)])
                << names[i];
    }
    Settings().InSuddenDeath(false);
    Settings().TypeOfPlay(TYPEOFPLAY_STROKE);
}

// A play-off decides who wins what it follows and changes nothing of that: the golfers' cards and
// totals (a round's, or a four-round event's, in the format's own terms) stay as they stood, and
// the play-off's strokes are kept apart under the holes it played. A Nassau's play-off decides
// none of its three matches; the golfers it puts out are told apart by the game alone.
TEST_F(RoundGameTest, APlayoffKeepsTheCardAndTotalItDecidesAndItsStrokesApart)
{
    const struct
    {
        const char* what;
        TYPEOFPLAY type;
        int round;                           // of a four-round event, or 0 for a round of its own
        int total;                           // every golfer's, level at the top
        std::vector<std::vector<int>> holes; // each play-off hole's strokes by golfer still in
        std::string out;                     // the golfers put out, by initial
    } cases[] = {
        {"an event's stroke play, decided on the first hole", TYPEOFPLAY_STROKE, 4, 283, {{4, 5}}, "B"},
        {"a round's stroke play, three golfers over two holes",
         TYPEOFPLAY_STROKE,
         0,
         70,
         {{4, 4, 5}, {4, 3}},
         "AC"},
        {"a Nassau round, a halved hole decides nothing",
         TYPEOFPLAY_9,
         0,
         1000 + 1 * 1 + 2 * 4 + 1 * 16,
         {{4, 4}},
         ""},
        {"an event's Nassau tally", TYPEOFPLAY_9, 4, 40404, {{5, 4}}, "A"},
        {"an event's Stableford points", TYPEOFPLAY_3, 4, 144, {{3, 4, 4}}, "BC"},
    };
    const char* names[] = {"Ann", "Bea", "Cid"};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        const int golfers = static_cast<int>(c.holes[0].size());
        const int first = c.round > 0 ? (c.round - 1) * 18 + 1 : 1;
        for (int i = 0; i < golfers; ++i)
        {
            CPlayer* p = AddGolfer(names[i], 0);
            // The card the round (or event) left: strokes on every hole played, and the total.
            for (int h = 1; h <= first + 17; ++h)
                p->SetStrokesEntry(h, 3 + (h + i) % 3);
            p->AddToTotalScore(c.total);
            p->GetBase()->m_toPar = 7;
            p->SetRoundResult(c.round > 0 ? c.round : 1, 71);
            p->SetRunningHoleNumber(first + 17);
        }
        Settings().TypeOfPlay(c.type);
        Settings().FourRounds(c.round > 0);
        Settings().Holes72(c.round);
        Settings().FirstHoleNumber(first);
        Settings().LastHoleNumber(first + 17);
        Settings().InSuddenDeath(true);
        CGameCommand game = Start();
        game.Game()->SetSwingChooser([](CPlayer&, const Round::HoleSetup&, SWINGINFO_MSG&) { return true; });
        // Each golfer's play-off strokes by the course's hole, as played.
        std::vector<std::vector<int>> played(static_cast<size_t>(golfers), std::vector<int>(19, 0));
        for (size_t h = 0; h < c.holes.size(); ++h)
        {
            if (h > 0)
                game.StartHole();
            m_shots.m_table.clear();
            const APosition pin = game.Game()->Hole().pin;
            size_t k = 0;
            for (int i = 0; i < golfers; ++i)
            {
                if (game.IsOutOfPlayoff(game.GetPlayer(i)))
                    continue;
                played[static_cast<size_t>(i)][h + 1] = c.holes[h][k];
                for (int s = 1; s < c.holes[h][k]; ++s)
                    RestShortOfThePin(pin, 150, CourseData::Lie::Fairway);
                Round::ShotOutcome holed;
                holed.holed = true;
                holed.rest = pin;
                m_shots.m_table.push_back(holed);
                ++k;
            }
            game.FinishHole();
            ASSERT_TRUE(m_shots.m_table.empty()) << "hole " << h + 1 << " was not played as given";
        }
        std::string out;
        for (int i = 0; i < golfers; ++i)
        {
            CPlayer* p = game.GetPlayer(i);
            SCOPED_TRACE(p->GetName());
            if (game.IsOutOfPlayoff(p))
                out += names[i][0];
            EXPECT_EQ(p->TotalScore(), c.total);
            EXPECT_EQ(p->ScoreToPar(), 7);
            EXPECT_EQ(p->GetRoundResult(c.round > 0 ? c.round : 1), 71);
            for (int h = 1; h <= first + 17; ++h)
                EXPECT_EQ(p->GetStrokesEntry(h), 3 + (h + i) % 3) << "hole " << h;
            // The play-off's strokes under the course's holes it played.
            for (int h = 1; h <= 18; ++h)
                EXPECT_EQ(p->GetPlayoffStrokes(h), played[static_cast<size_t>(i)][static_cast<size_t>(h)])
                    << "play-off hole " << h;
        }
        EXPECT_EQ(out, c.out);
    }
    Settings().InSuddenDeath(false);
    Settings().FourRounds(false);
    Settings().Holes72(0);
    Settings().TypeOfPlay(TYPEOFPLAY_STROKE);
}

// Outside a play-off a golfer beaten on a hole plays on, and nobody is out of a play-off.
TEST_F(RoundGameTest, NobodyIsPutOutOfARoundThatIsNoPlayoff)
{
    CPlayer* golfers[] = {AddGolfer("Ann", 0), AddGolfer("Bea", 0), AddGolfer("Cid", 0)};
    Settings().FirstHoleNumber(16);
    Settings().LastHoleNumber(18);
    CGameCommand game = Start();
    const APosition pin = game.Game()->Hole().pin;
    RestShortOfThePin(pin, 150, CourseData::Lie::Fairway); // Ann takes two, the others one
    game.FinishHole();
    EXPECT_FALSE(game.IsEndOfRound());
    for (CPlayer* p : golfers)
        EXPECT_FALSE(game.IsOutOfPlayoff(p)) << p->GetName();
    game.StartHole();
    EXPECT_NE(golfers[0]->GetGolfBall(), nullptr);
}
} // namespace

namespace
{
// The strokes a golfer takes on a hole of a round (3 to 5), scattered so that golfers, holes and
// rounds differ: the two golfers' matches of the four rounds end 2 down, 1 up, 3&2 and 5&3 the
// other way, and the event's match over the 72 holes 8&7.
int StrokesOf(int golfer, int hole, int round)
{
    const uint32_t mixed = static_cast<uint32_t>(golfer * 977 + hole * 131 + round * 7919 +
                                                 (golfer + 1) * hole * hole * 17 + round * hole * 29) *
                           2654435761u;
    return 3 + static_cast<int>((mixed >> 16) % 3);
}

// A match over holes played in order, as a player counts it: holes up, and once the leader is more
// up than holes are left the margin and the holes left ("5&4" is 504 for the winner).
int MatchByHand(const std::vector<int>& a, const std::vector<int>& b)
{
    int margin = 0;
    const int holes = static_cast<int>(a.size());
    for (int h = 0; h < holes; ++h)
    {
        margin += a[h] < b[h] ? 1 : (b[h] < a[h] ? -1 : 0);
        const int left = holes - h - 1;
        if (std::abs(margin) > left)
            return margin > 0 ? margin * 100 + left : margin * 100 - left;
    }
    return margin * 100;
}

// A Nassau round's three marks (front, back, whole) as a tally of matches won, halved and lost.
int TallyOfMarks(int code)
{
    int tally = 0;
    for (int m = 0, marks = code % 100; m < 3; ++m, marks /= 4)
        tally += marks % 4 == 1 ? 10000 : (marks % 4 == 3 ? 100 : (marks % 4 == 2 ? 1 : 0));
    return tally;
}
} // namespace

// A four-round event: each round is a game of its own on the course's holes 1 to 18, its holes
// numbered on from the rounds before (as the card's Done leaves the settings). Every round's
// strokes stay on the card under their running hole and each round's own result in the golfer's
// record, the careers count four rounds, and the event's result follows from the rounds: strokes,
// points and money add up what each round alone would have scored; a Nassau tallies the matches
// of its rounds; a match is one match over the 72 holes; side bets add up each round's money.
TEST_F(RoundGameTest, AFourRoundEventKeepsEveryRoundsCardAndJudgesTheEventByItsRounds)
{
    const struct
    {
        TYPEOFPLAY type;
        int golfers;
        bool sideBets;
    } cases[] = {
        {TYPEOFPLAY_STROKE, 3, false}, {TYPEOFPLAY_MATCH, 2, false}, {TYPEOFPLAY_TEAM, 4, false},
        {TYPEOFPLAY_SKINS, 2, false},  {TYPEOFPLAY_3, 3, false},     {TYPEOFPLAY_10, 3, false},
        {TYPEOFPLAY_9, 3, false},      {TYPEOFPLAY_STROKE, 2, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.sideBets ? " with side bets" : ""));
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        Settings().TypeOfPlay(c.type);
        Settings().SideBets(c.sideBets);
        Settings().SideGameFlags().SetFlags(c.sideBets ? 0x1FFF : 0);
        for (int bet = 0; bet < BET_TYPES_COUNT; ++bet)
            Settings().BetAmount(bet, 5);
        for (int h = 1; h <= 18; ++h)
            Settings().SkinValue(h, 100);
        std::vector<CPlayer*> golfers;
        for (int i = 0; i < c.golfers; ++i)
            golfers.push_back(AddGolfer(std::string(1, static_cast<char>('A' + i)).c_str(), 0));

        // The course's pars (each round plays its holes again).
        std::vector<int> pars(19, 0);
        // Plays round r (1-4) of the event, or alone as a round of its own when r's holes are 1-18.
        auto play = [&](int round, bool event)
        {
            m_kernel->GameManager()->RemoveAllGames();
            Settings().FourRounds(event);
            Settings().Holes72(event ? round : 0);
            const int first = event ? (round - 1) * 18 + 1 : 1;
            Settings().FirstHoleNumber(first);
            Settings().LastHoleNumber(first + 17);
            // As the pairing leaves the golfers of a new game (a later round goes on from there).
            if (!event || round == 1)
                for (CPlayer* p : golfers)
                    p->SetWinnings(c.sideBets ? 0 : -1);
            CGameCommand game;
            ASSERT_EQ(game.Create(0), 0);
            ASSERT_TRUE(game.StartGame(nullptr));
            for (int guard = 0; guard < 30 && !game.IsEndOfRound(); ++guard)
            {
                game.StartHole();
                const int hole = game.GetHoleNumber();
                for (int i = 0; i < c.golfers; ++i)
                {
                    m_shots.m_table.clear();
                    for (int s = 1; s < StrokesOf(i, hole, round); ++s)
                        m_shots.Rest(30.0f * s);
                    for (int s = 0; s < StrokesOf(i, hole, round) && !game.Game()->IsDone(i); ++s)
                        ASSERT_TRUE(Swing(i));
                }
                game.FinishHole();
            }
            ASSERT_TRUE(game.IsEndOfRound());
            for (CPlayer* p : golfers)
                EXPECT_EQ(p->RunningHoleNumber(), first + 17);
            for (int h = 1; h <= 18; ++h)
                pars[static_cast<size_t>(h)] = game.Game()->GetCard(0).holes[static_cast<size_t>(h - 1)].par;
            game.EndGame(true);
        };
        // The score to par of the card's running holes from first to last.
        auto toPar = [&](const CPlayer* p, int first, int last)
        {
            int score = 0;
            for (int h = first; h <= last; ++h)
                score += p->GetStrokesEntry(h) - pars[static_cast<size_t>((h - 1) % 18 + 1)];
            return score;
        };

        // Each round alone, for what the event must follow from.
        std::vector<std::vector<int>> alone(golfers.size(), std::vector<int>(5, 0));
        std::vector<std::vector<int>> money(golfers.size(), std::vector<int>(5, 0));
        std::vector<std::vector<int>> cards(golfers.size(), std::vector<int>(73, 0));
        for (int round = 1; round <= 4; ++round)
        {
            play(round, false);
            for (size_t i = 0; i < golfers.size(); ++i)
            {
                // A round of its own counts its score to par afresh.
                EXPECT_EQ(golfers[i]->ScoreToPar(), toPar(golfers[i], 1, 18)) << "round " << round;
                alone[i][round] = golfers[i]->TotalScore();
                money[i][round] = golfers[i]->GetWinnings();
                for (int h = 1; h <= 18; ++h)
                    cards[i][(round - 1) * 18 + h] = golfers[i]->GetStrokesEntry(h);
            }
        }
        std::vector<int> roundsBefore, winningsBefore, matchesBefore;
        for (CPlayer* p : golfers)
        {
            roundsBefore.push_back(p->GetStats().NumRounds());
            winningsBefore.push_back(p->GetStats().Winnings());
            matchesBefore.push_back(p->GetStats().MatchWins() + p->GetStats().MatchLosses() +
                                    p->GetStats().MatchHalves());
        }

        for (int round = 1; round <= 4; ++round)
            play(round, true);
        // The rounds went different ways (or the format would show no fault of adding them).
        bool differ = false;
        for (int round = 2; round <= 4; ++round)
            differ = differ || alone[0][round] != alone[0][1] || money[0][round] != money[0][1];
        EXPECT_TRUE(differ);
        for (size_t i = 0; i < golfers.size(); ++i)
        {
            SCOPED_TRACE(golfers[i]->GetName());
            int sum = 0, event = 0, eventMoney = 0;
            for (int h = 1; h <= 72; ++h)
            {
                EXPECT_EQ(golfers[i]->GetStrokesEntry(h), cards[i][h]) << "hole " << h;
                sum += golfers[i]->GetStrokesEntry(h);
            }
            EXPECT_GT(cards[i][72], 0);
            for (int round = 1; round <= 4; ++round)
            {
                EXPECT_EQ(golfers[i]->GetRoundResult(round), alone[i][round]) << "round " << round;
                event += c.type == TYPEOFPLAY_9 ? TallyOfMarks(alone[i][round]) : alone[i][round];
                if (c.sideBets)
                    EXPECT_EQ(golfers[i]->GetRoundMoney(round), money[i][round]) << "round " << round;
                eventMoney += money[i][round];
            }
            if (c.type == TYPEOFPLAY_MATCH)
            {
                const std::vector<int> a(cards[0].begin() + 1, cards[0].end());
                const std::vector<int> b(cards[1].begin() + 1, cards[1].end());
                event = i == 0 ? MatchByHand(a, b) : -MatchByHand(a, b);
            }
            if (c.type == TYPEOFPLAY_STROKE)
                EXPECT_EQ(event, sum);
            // The score to par goes on over the event's 72 holes.
            EXPECT_EQ(golfers[i]->ScoreToPar(), toPar(golfers[i], 1, 72));
            EXPECT_EQ(golfers[i]->TotalScore(), event);
            EXPECT_EQ(golfers[i]->GetStats().NumRounds() - roundsBefore[i], 4);
            if (c.sideBets)
            {
                EXPECT_EQ(golfers[i]->GetWinnings(), eventMoney);
                EXPECT_EQ(golfers[i]->GetStats().Winnings() - winningsBefore[i], eventMoney);
            }
            // A match is one match over the event: it goes into the records once.
            const int matches = golfers[i]->GetStats().MatchWins() + golfers[i]->GetStats().MatchLosses() +
                                golfers[i]->GetStats().MatchHalves();
            EXPECT_EQ(matches - matchesBefore[i], c.type == TYPEOFPLAY_MATCH ? 1 : 0);
        }
    }
    Settings().FourRounds(false);
    Settings().Holes72(0);
    Settings().SideBets(false);
    Settings().SideGameFlags().SetFlags(0);
    Settings().TypeOfPlay(TYPEOFPLAY_STROKE);
}

// A golfer whose machine leaves during a hole is taken out of the round: its card keeps the strokes
// it played on that hole, and the holes after it get none. In stroke play its total is what it
// played; a format that scores its own totals (skins' money) counts nothing of the unfinished hole.
TEST_F(RoundGameTest, AGolferTakenOutDuringAHoleKeepsTheStrokesItPlayedThereAndNoneAfter)
{
    for (const TYPEOFPLAY play : {TYPEOFPLAY_STROKE, TYPEOFPLAY_SKINS})
    {
        SCOPED_TRACE(play == TYPEOFPLAY_STROKE ? "stroke play" : "skins");
        Settings().FlushSelectedPlayers();
        m_kernel->GameManager()->RemoveAllGames();
        Settings().TypeOfPlay(play);
        CPlayer* ann = AddGolfer("Ann", 0);
        CPlayer* bob = AddGolfer("Bob", 0);
        CPlayer* cal = AddGolfer("Cal", 0);
        CGameCommand game = Start();
        // Each stroke holes out: Bob's first on hole 1, then his machine leaves.
        ASSERT_TRUE(Swing(1));
        ASSERT_EQ(bob->GetStrokesThisHole(), 1);
        game.Game()->SetGone(1);
        game.FinishHole();
        EXPECT_EQ(bob->GetStrokesEntry(1), 1);
        EXPECT_EQ(ann->GetStrokesEntry(1), 1);
        game.StartHole();
        // Cal's machine leaves on hole 2 before his swing; the last report it sent, of hole 1's four
        // strokes, is what his state says as he is taken out.
        PlayerInformation lastReport{};
        lastReport.m_runningHole = 1;
        lastReport.m_strokes = 4;
        lastReport.m_state = 4;
        cal->SetCurrentInformation(lastReport, 0x10 | 0x20);
        game.Game()->SetGone(2);
        game.FinishHole();
        EXPECT_EQ(bob->GetStrokesEntry(2), 0);
        EXPECT_EQ(cal->GetStrokesEntry(2), 0) << "carded on a hole it never played";
        EXPECT_EQ(cal->GetStrokesEntry(1), 1);
        EXPECT_EQ(game.GetPlacesBehind(bob), CGameCommand::kOutOfRound);
        EXPECT_EQ(game.GetPlacesBehind(ann), 0);
        if (play == TYPEOFPLAY_STROKE)
        {
            EXPECT_EQ(bob->TotalScore(), 1);
            EXPECT_EQ(ann->TotalScore(), 2);
        }
        else
            EXPECT_EQ(bob->TotalScore(), 0) << "no money for a hole it did not finish";
        m_kernel->GameManager()->RemoveAllGames();
    }
    Settings().TypeOfPlay(TYPEOFPLAY_STROKE);
}
