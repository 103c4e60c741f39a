// The turn of a golfer at this machine's controls, step by step on a real engine game: the chains
// of commands, their waits and bounds, the drop machine, the packets handed to the session and
// those applied from the level and the shell tree.

#include "ControlsFixture.h"

#include "Game/App/MainFrame.h"
#include "Game/Round/CaddieShell.h"
#include "Engine/Interfaces.h"
#include "Platform/CourseData/CourseFile.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kYard = 36.0f;

// Open ground whose lie the test sets: fairway everywhere, except water where the golfer stands
// nearer the pin than a limit (so that a step back must go at least that far), or water at every
// point while the test floods it (a drop that rolls into the water).
class DropTerrain : public CourseData::ITerrain
{
public:
    float HeightAt(float, float) const override { return 0.0f; }
    CourseData::Vec3 NormalAt(float, float) const override { return {0.0f, 1.0f, 0.0f}; }
    CourseData::Lie LieAt(float, float z) const override
    {
        if (m_flooded || z * kYard > m_dryBelowZ)
            return CourseData::Lie::Water;
        return CourseData::Lie::Fairway;
    }
    bool FirstObstacleHit(const CourseData::Vec3&, const CourseData::Vec3&,
                          CourseData::ObstacleHit&) const override
    {
        return false;
    }
    bool m_flooded = false;
    float m_dryBelowZ = 1.0e9f;
};

class PlayerControlTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (HasFatalFailure())
            return;
        m_ann = AddHuman("Ann");
        m_bea = AddHuman("Bea");
        StartGame();
        // Bea waits away from the tee, so that Ann's place at the ball is free.
        m_bea->UpdateBodyPosition(Position(30.0f * kYard, 0.0f, 0.0f));
        m_control = AddControl<HumanPlayerControl>(0, true);
    }
    void SetSwing(int club, float power)
    {
        SWINGINFO_MSG& swing = m_ann->GetSwing();
        std::memset(&swing, 0, sizeof(swing));
        swing.m_club = static_cast<uint32_t>(club);
        swing.m_power = power;
    }
    // Puts Ann's ball on the fairway at a distance (yards) from the tee, her body beside it.
    void PlaceBall(float zYards)
    {
        Position at;
        at.UpdatePosition(APosition(0.0f, 0.0f, zYards * kYard), POSATTR_FAIRWAY, LIE_FAIRWAY);
        m_ann->UpdateBallPosition(at, 0);
        m_ann->UpdateBodyPosition(at);
    }
    void UseTerrain()
    {
        Round::HoleSetup hole = m_game->Hole();
        hole.terrain = m_terrain;
        m_game->SetHole(hole);
    }

    CPlayer* m_ann = nullptr;
    CPlayer* m_bea = nullptr;
    HumanPlayerControl* m_control = nullptr;
    std::shared_ptr<DropTerrain> m_terrain = std::make_shared<DropTerrain>();
};

TEST_F(PlayerControlTest, HonourAndTurnRunFromTheWaitToTheFinishedTurn)
{
    m_control->PostCommand(PLAYERCMD_WAIT_TURN);
    EXPECT_EQ(Trace(m_control, 4), (std::vector<int>{117, 109, 107, 107}));
    EXPECT_TRUE(m_ann->Preshot());
    EXPECT_EQ(Session().Count(PACKET_PLAYER_INFO, PACKETCODE_PLAYER_INFO), 1);
    EXPECT_EQ(_access("Save\\GameBackup.bak", 0), 0) << "the backup is written at the start of the turn";

    Advance(20000); // the golfer takes its time over the swing
    SetSwing(0, 1.0f);
    m_control->PostCommandFirst(PLAYERCMD_SWING);
    EXPECT_EQ(Trace(m_control, 2), (std::vector<int>{103, 118}));
    LandBall(0);
    EXPECT_EQ(Trace(m_control, 3), (std::vector<int>{118, 126, 108}));
    EXPECT_EQ(m_ann->GetStrokesThisHole(), 1);
    EXPECT_GT(m_ann->GetDistanceHit(), 150.0f);
    EXPECT_EQ(Session().Count(PACKET_SWING), 1);
    EXPECT_EQ(Session().m_packets[1].GetDataSize(), sizeof(SWINGINFO_MSG));
    EXPECT_EQ(Session().CountMessages(MSG_SHOT_TAKEN), 1);
    EXPECT_EQ(Session().Count(PACKET_PLAYER_INFO, PACKETCODE_PLAYER_INFO), 2) << "sent again at rest";
    EXPECT_FALSE(m_control->IsBallAddressed());

    // Nobody presses Continue: the post-shot state finishes the turn after 30 seconds.
    Advance(30000);
    Step(m_control);
    EXPECT_EQ(m_control->GetCommand(), 108);
    EXPECT_EQ(m_control->FindCommand(PLAYERCMD_FINISH_TURN, false), -1) << "30 seconds from the ball at rest";
    Advance(1);
    EXPECT_TRUE(StepUntil(m_control, 110, 3));
    EXPECT_TRUE(m_game->IsTurnFinished(0));
    ASSERT_EQ(Session().Count(PACKET_FINISH_TURN), 1);
    const NetworkPacket& finish = Session().m_packets.back();
    EXPECT_EQ(finish.GetFlags(), PACKETFLAG_FINISH_TURN);
    EXPECT_EQ(finish.GetGameID(), 0u);
    EXPECT_EQ(finish.GetPlayerID(), 0u);
    // No team: the team turn sends it back to waiting, where Bea is now next.
    EXPECT_EQ(Trace(m_control, 2), (std::vector<int>{128, 117}));
    EXPECT_EQ(m_control->GetQueueLength(), 1);
}

TEST_F(PlayerControlTest, TheFlightFollowsTheBallUntilItLandsAndTheGolferWalksOnlyThen)
{
    m_control->PostCommand(PLAYERCMD_WAIT_TURN);
    ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_PRESHOT, 3));
    const APosition tee = m_ann->GetBodyPosition().m_point;
    SetSwing(0, 1.0f);
    m_control->PostCommandFirst(PLAYERCMD_SWING);
    Step(m_control);
    ASSERT_EQ(m_ann->GetStrokesThisHole(), 1) << "the stroke is settled when it is played";
    const DWORD flight = FlightTime(0);
    ASSERT_GT(flight, 3000u) << "a drive is in the air for seconds";
    PlayerCommand ann(0, 0);
    for (DWORD t = 0; t + 250 < flight; t += 250)
    {
        Step(m_control);
        ASSERT_EQ(m_control->GetCommand(), PLAYERCMD_BALL_IN_FLIGHT) << t << " ms after the strike";
        EXPECT_TRUE(ann.IsBallInFlight()) << t;
        EXPECT_LT(m_ann->GetBodyPosition().m_point.FlatDistance(tee), 1.0f) << t;
        Advance(250);
    }
    LandBall(0);
    EXPECT_FALSE(ann.IsBallInFlight());
    EXPECT_EQ(Trace(m_control, 3), (std::vector<int>{118, 126, 108}));
    // The turn is over (Continue); on the way back to waiting the golfer walks to the ball and,
    // with Bea still to drive, waits beside it, leaving its place free.
    m_control->PostCommandFirst(PLAYERCMD_FINISH_TURN);
    ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_WAIT_TURN, 3));
    const float beside = m_ann->GetBodyPosition().m_point.FlatDistance(m_ann->GetBallPosition().m_point);
    EXPECT_GT(beside, kYard);
    EXPECT_LT(beside, 10.0f * kYard);
    EXPECT_GT(m_ann->GetBodyPosition().m_point.FlatDistance(tee), 100.0f * kYard);
}

// What the engine tells the commentary while the golfers play.
class CommentRecorder : public CommentCallBackC
{
public:
    void BallInFlight(const Position& at) override { m_flights.push_back(Seen(at)); }
    void BallInFlightOnce(const Position& at) override { m_onces.push_back(Seen(at)); }
    void Swing() override { ++m_swings; }
    struct Sight
    {
        DWORD at;
        float height;
    };
    Sight Seen(const Position& at) const { return {GetTickCount(), at.m_point.y}; }
    std::vector<Sight> m_flights;
    std::vector<Sight> m_onces;
    int m_swings = 0;
};

// A viewed stroke is remarked on as it is struck; a viewed drive also while it flies, and once
// more when it has passed the top of its flight. A golfer nobody watches is not remarked on, nor
// is a putt's ball running along the ground.
TEST_F(PlayerControlTest, TheCommentaryHearsAViewedStrokeStruckAndInTheAir)
{
    CommentRecorder heard;
    SetCommentCallBack(&heard);
    struct Unregister
    {
        ~Unregister() { SetCommentCallBack(nullptr); }
    } unregister;
    struct Case
    {
        bool viewed;
        int club;
        float power;
        int swings; // remarks on the stroke as it is struck
        bool inAir; // remarks on the ball in the air
    };
    const int putter = m_ann->PlaceOfClub(20);
    ASSERT_GE(putter, 0);
    const Case cases[] = {
        {false, 0, 1.0f, 0, false}, {true, putter, 0.3f, 1, false}, {true, 0, 1.0f, 1, true}};
    for (const Case& c : cases)
    {
        heard = CommentRecorder();
        PlaceBall(0.0f);
        m_ann->SetViewed(c.viewed);
        SetSwing(c.club, c.power);
        m_control->ClearCommands();
        m_control->PostCommand(PLAYERCMD_SWING);
        Step(m_control);
        ASSERT_GT(FlightTime(0), 0u);
        const DWORD struck = m_game->LastFlight(0).struckAt;
        PlayerCommand ann(0, 0);
        while (ann.IsBallInFlight())
            Advance(100);
        EXPECT_EQ(heard.m_swings, c.swings) << c.club;
        if (!c.inAir)
        {
            EXPECT_TRUE(heard.m_flights.empty()) << c.club;
            EXPECT_TRUE(heard.m_onces.empty()) << c.club;
            continue;
        }
        ASSERT_GT(heard.m_flights.size(), 10u);
        EXPECT_EQ(heard.m_flights.front().at, struck);
        ASSERT_EQ(heard.m_onces.size(), 1u);
        // The once-only remark comes as the ball starts down: the sight before it was higher up
        // than the one before that, the sights after it are lower.
        const auto once =
            std::find_if(heard.m_flights.begin(), heard.m_flights.end(),
                         [&](const CommentRecorder::Sight& s) { return s.at == heard.m_onces[0].at; });
        ASSERT_NE(once, heard.m_flights.end());
        ASSERT_GE(once - heard.m_flights.begin(), 2);
        EXPECT_GT((once - 1)->height, (once - 2)->height);
        EXPECT_LT((once + 1)->height, once->height);
    }
}

// The honour goes by the order of play: the golfer still to drive, then the golfer farthest from
// the hole. That golfer starts its turn at its first step and steps up to its ball; the other
// waits, with no time passing and however long it has waited.
TEST_F(PlayerControlTest, TheGolferTheOrderOfPlayGivesStartsAtOnceAndTheOtherWaits)
{
    HumanPlayerControl* bea = AddControl<HumanPlayerControl>(1, true);
    HumanPlayerControl* controls[] = {m_control, bea};
    CPlayer* golfers[] = {m_ann, m_bea};
    struct Case
    {
        const char* what;
        float annYards, beaYards; // from the tee; 0 is still on the tee, not yet played
        int first;
    } cases[] = {
        {"Ann has driven, Bea is still to drive", 200.0f, 0.0f, 1},
        {"Ann is farther from the hole", 200.0f, 300.0f, 0},
        {"Bea is farther from the hole", 320.0f, 300.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const float yards[] = {c.annYards, c.beaYards};
        for (int g = 0; g < 2; ++g)
        {
            if (yards[g] > 0.0f)
            {
                Position at;
                at.UpdatePosition(APosition(0.0f, 0.0f, yards[g] * kYard), POSATTR_FAIRWAY, LIE_FAIRWAY);
                golfers[g]->UpdateBallPosition(at, 0);
                if (golfers[g]->GetStrokesThisHole() == 0)
                    golfers[g]->AddStroke();
            }
            // Each waits well away from both balls.
            golfers[g]->UpdateBodyPosition(Position((30.0f + 30.0f * g) * kYard, 0.0f, 0.0f));
            controls[g]->ClearCommands();
            controls[g]->PostCommand(PLAYERCMD_WAIT_TURN);
        }
        m_game->ClearNextToPlay();
        for (int g = 0; g < 2; ++g)
        {
            EXPECT_EQ(m_game->HasHonours(g), g == c.first) << "golfer " << g;
            const std::vector<int> expected =
                g == c.first ? std::vector<int>{117, 109} : std::vector<int>{117, 117};
            EXPECT_EQ(Trace(controls[g], 2), expected) << "golfer " << g;
        }
        EXPECT_TRUE(PlayerCommand(0, c.first).AtBallPosition()) << "the golfer steps up to its ball";
        const int other = 1 - c.first;
        Advance(10001);
        EXPECT_EQ(Trace(controls[other], 2), (std::vector<int>{117, 117})) << "the other golfer waits";
        m_game->FinishTurn(c.first);
    }
}

TEST_F(PlayerControlTest, ANextGolferWithoutThePlaceFreeStartsAfterTenSeconds)
{
    m_bea->UpdateBodyPosition(m_ann->GetBallPosition()); // Bea stands at Ann's ball
    m_control->PostCommand(PLAYERCMD_WAIT_TURN);
    Advance(10000);
    EXPECT_EQ(Trace(m_control, 3), (std::vector<int>{117, 117, 117}));
    Advance(1);
    EXPECT_EQ(Trace(m_control, 2), (std::vector<int>{117, 109}));
}

TEST_F(PlayerControlTest, UnaddressingWithinTwoSecondsOfAddressingWaits)
{
    m_control->PostCommand(PLAYERCMD_START_TURN); // the turn starts with the ball addressed
    Step(m_control);
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_ADDRESS_BALL);
    Step(m_control);
    m_control->PostCommand(PLAYERCMD_UNADDRESS_BALL);
    Advance(1999);
    Step(m_control);
    EXPECT_TRUE(m_control->IsBallAddressed());
    EXPECT_EQ(m_control->FindCommand(PLAYERCMD_UNADDRESS_BALL, false), 0) << "it waits";
    Advance(1);
    Step(m_control);
    EXPECT_FALSE(m_control->IsBallAddressed());
    EXPECT_EQ(m_control->GetQueueLength(), 0);
}

TEST_F(PlayerControlTest, AHoledBallWaitsForTheNextHoleAndTheNewHoleWaitsForTheTurn)
{
    Settings().GimmieDistance(200);
    Position near;
    near.UpdatePosition(APosition(0.0f, 0.0f, 400.0f * kYard - 60.0f), POSATTR_GREEN, LIE_GREEN);
    m_ann->UpdateBallPosition(near, 0);
    m_control->PostCommand(PLAYERCMD_GIMME);
    EXPECT_EQ(Trace(m_control, 4), (std::vector<int>{111, 110, 131, 131}));
    EXPECT_TRUE(m_game->IsHoled(0));
    EXPECT_EQ(Session().Count(PACKET_INFO_SENT), 1);
    EXPECT_EQ(Session().Count(PACKET_STATE_CHANGE, PACKETCODE_INFO), 1);
    EXPECT_EQ(Session().Count(PACKET_FINISH_TURN), 1);

    m_control->PostCommandFirst(PLAYERCMD_ADJUST_POSITION);
    Step(m_control);
    EXPECT_EQ(m_control->GetCommand(), 129);
    EXPECT_EQ(m_control->FindCommand(PLAYERCMD_ADJUST_POSITION_LATER, false), -1);
    EXPECT_EQ(m_control->GetCaddie()->GetCommand(), CaddieShell::CADDIE_HOLE_START);
    EXPECT_EQ(Session().Count(PACKET_ADJUSTED), 1);
    // The holed golfer goes back to waiting for the hole to end.
    EXPECT_EQ(Trace(m_control, 2), (std::vector<int>{117, 131}));
}

TEST_F(PlayerControlTest, ARequiredDropStepsBackDropsAndWaitsForTheTurn)
{
    PlaceBall(200.0f);
    m_ann->SetMustDrop(true);
    m_control->PostCommand(PLAYERCMD_START_TURN);
    EXPECT_EQ(Trace(m_control, 5), (std::vector<int>{109, 125, 115, 124, 116}));
    EXPECT_EQ(m_control->GetDropSteps(), 1);
    EXPECT_FLOAT_EQ(m_ann->GetBallPosition().GetZ(), 200.0f * kYard - 180.0f) << "five yards back";
    EXPECT_FALSE(m_ann->MustDrop());
    EXPECT_TRUE(m_ann->FinishedTurn());
    EXPECT_EQ(m_control->GetCommand(), 116);
    EXPECT_EQ(m_control->PeekCommand(), 117);
    ASSERT_EQ(Session().Count(PACKET_DROP, PACKETCODE_DROP), 1);
    Position sent;
    ASSERT_TRUE(Session().m_packets.back().ReadPayload(sent));
    EXPECT_FLOAT_EQ(sent.GetZ(), m_ann->GetBodyPosition().GetZ());
}

TEST_F(PlayerControlTest, AChosenDropHoldsTheBallUntilDroppedOrCancelled)
{
    PlaceBall(200.0f);
    m_control->PostCommand(PLAYERCMD_BEGIN_DROP);
    EXPECT_EQ(Trace(m_control, 3), (std::vector<int>{119, 113, 113}));
    m_control->PostCommandFirst(PLAYERCMD_MOVE_BODY_BACK);
    Step(m_control);
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_MOVE_BODY_FORWARD);
    EXPECT_EQ(Trace(m_control, 2), (std::vector<int>{114, 113}));
    EXPECT_EQ(m_control->GetDropSteps(), 0);
    m_control->PostCommandFirst(PLAYERCMD_CANCEL_DROP);
    EXPECT_EQ(Trace(m_control, 2), (std::vector<int>{148, 117}));
    EXPECT_FLOAT_EQ(m_ann->GetBallPosition().GetZ(), 200.0f * kYard) << "the ball is back";
    EXPECT_EQ(m_control->FindCommand(PLAYERCMD_PICKUP_BALL, false), -1);
    EXPECT_EQ(Session().Count(PACKET_DROP, PACKETCODE_CANCEL_DROP), 1);
}

TEST_F(PlayerControlTest, StepsBackGoNoFartherThanTheLastTryOf14580)
{
    struct Case
    {
        float dryFrom; // inches behind the ball where dry ground begins
        bool dropped;
    } cases[] = {{180.0f, true}, {14580.0f, true}, {14581.0f, false}};
    UseTerrain();
    for (const Case& c : cases)
    {
        PlaceBall(300.0f);
        m_game->CancelDrop(0);
        m_terrain->m_dryBelowZ = 300.0f * kYard - c.dryFrom + 0.5f;
        m_control->ClearCommands();
        m_control->PostCommand(PLAYERCMD_PICKUP_FOR_DROP);
        Step(m_control);
        EXPECT_EQ(m_control->FindBackDrop(), c.dropped) << c.dryFrom;
        Step(m_control);
        EXPECT_EQ(m_control->GetCommand(), PLAYERCMD_MOVE_BODY_BACK);
        EXPECT_EQ(m_control->PeekCommand(), c.dropped ? PLAYERCMD_DROP_BALL : PLAYERCMD_PICKUP_BALL)
            << c.dryFrom;
    }
}

TEST_F(PlayerControlTest, ADropUnplayableTwiceIsRedroppedOnceThenPlaced)
{
    UseTerrain();
    PlaceBall(200.0f);
    m_control->PostCommand(PLAYERCMD_PICKUP_FOR_DROP);
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(Trace(m_control, 2), (std::vector<int>{125, 115}));
        m_terrain->m_flooded = true; // the dropped ball rolls into the water
        EXPECT_EQ(Trace(m_control, 2), (std::vector<int>{124, 116}));
        m_terrain->m_flooded = false;
        EXPECT_EQ(m_control->GetRedropCount(), round == 0 ? 1 : 0);
    }
    EXPECT_FLOAT_EQ(m_control->GetRedropOrigin().GetZ(), 200.0f * kYard);
    EXPECT_EQ(m_control->PeekCommand(), PLAYERCMD_WAIT_TURN);
    EXPECT_FALSE(m_game->IsBallLifted(0));
    EXPECT_TRUE(m_ann->FinishedTurn());
}

TEST_F(PlayerControlTest, AReplayWaitsForTheBodyAndBallThenReturnsToPostShot)
{
    m_control->PostCommand(PLAYERCMD_REPLAY_SHOT);
    EXPECT_EQ(Trace(m_control, 4), (std::vector<int>{122, 123, 157, 108}));
}

// A loaded replay is watched from the control of whoever is next to play: its end waits for the
// replayed ball (another golfer's) to land, and the bar offers to leave only then.
TEST_F(PlayerControlTest, AReplayWatchedFromAnotherGolfersControlWaitsForTheReplayedBall)
{
    SetSwing(0, 1.0f);
    ASSERT_TRUE(m_game->StartTurn(0));
    ASSERT_TRUE(m_game->Swing(0, m_ann->GetSwing()));
    LandBall(0);
    std::string replay;
    ASSERT_TRUE(m_game->SaveState(replay, true));
    ASSERT_TRUE(m_game->RestoreState(replay));
    ASSERT_EQ(0, m_game->ReplayPlayer());
    const float flight = m_game->LastFlight(0).path.back().time;
    ASSERT_GT(flight, 1.0f);

    auto* bea = AddControl<HumanPlayerControl>(1, true);
    bea->PostCommand(PLAYERCMD_REPLAY_SHOT);
    EXPECT_EQ(Trace(bea, 3), (std::vector<int>{122, 123, 123}));
    EXPECT_TRUE(m_game->IsBallInFlight(0));
    Advance(static_cast<DWORD>(flight * 500.0f));
    EXPECT_EQ(Trace(bea, 1), (std::vector<int>{123})) << "halfway, the ball still flies";
    Advance(static_cast<DWORD>(flight * 500.0f) + 100);
    EXPECT_TRUE(StepUntil(bea, 157, 3));
}

TEST_F(PlayerControlTest, CommandsWithoutHandlersDoNothing)
{
    const Position ball = m_ann->GetBallPosition();
    const uint32_t flags = m_ann->GetBaseFlags();
    for (int id : {104, 105, 120, 121, 127, 130, 134, 135, 137, 141, 159})
    {
        m_control->PostCommand(id);
        Step(m_control);
        EXPECT_EQ(m_control->GetQueueLength(), 0) << id;
    }
    EXPECT_EQ(std::memcmp(&ball, &m_ann->GetBallPosition(), sizeof(Position)), 0);
    EXPECT_EQ(m_ann->GetBaseFlags(), flags);
    EXPECT_TRUE(Session().m_packets.empty());
    EXPECT_EQ(m_top->GetQueueLength(), 0);
}

// ----- Packets -----

class PlayerPacketTest : public PlayerControlTest
{
protected:
    NetworkPacket Make(uint32_t subType, uint32_t size, const void* payload, int player = 0, int game = 0)
    {
        NetworkPacket packet(PACKET_PLAYER_ACTION, PACKETFLAG_GAME, size, payload);
        packet.SetSubType(subType);
        packet.SetGameID(static_cast<uint32_t>(game));
        packet.SetPlayerID(static_cast<uint32_t>(player));
        return packet;
    }
    // Offers a received packet through the shell tree, as the level passes it down.
    bool Receive(NetworkPacket& packet)
    {
        ShellEvent event = ShellEvent::AppMessage(PACKET_PLAYER_ACTION, &packet);
        return m_level->OnMessage(&event);
    }
};

TEST_F(PlayerPacketTest, SubCodesActOnTheAddressedGolfer)
{
    m_ann->AimAngle(0.0f);
    const float angle = 0.25f;
    NetworkPacket right = Make(PACKETCODE_AIM_RIGHT, 4, &angle);
    NetworkPacket left = Make(PACKETCODE_AIM_LEFT, 4, &angle);
    NetworkPacket rightAgain = Make(PACKETCODE_AIM_RIGHT, 4, &angle);
    EXPECT_TRUE(Receive(right));
    EXPECT_TRUE(Receive(left));
    EXPECT_TRUE(Receive(rightAgain));
    EXPECT_EQ(Trace(m_control, 3), (std::vector<int>{142, 142, 142}));
    EXPECT_FLOAT_EQ(m_ann->AimAngle(), 0.25f) << "right, left and right again";

    for (uint32_t code : {230u, 7228u})
    {
        NetworkPacket nothing = Make(code, 0, nullptr);
        EXPECT_TRUE(Receive(nothing)) << code;
    }
    NetworkPacket flag = Make(PACKETCODE_ROTATE_TO_FLAG, 0, nullptr);
    m_ann->AimAngle(1.0f);
    EXPECT_TRUE(Receive(flag));
    EXPECT_NEAR(m_ann->AimAngle(), 0.0f, 1e-4f) << "the pin is straight ahead";

    const int32_t motion = 7;
    NetworkPacket ambient = Make(PACKETCODE_AMBIENT_MOTION, 4, &motion);
    EXPECT_TRUE(Receive(ambient));
    EXPECT_EQ(m_control->GetQueuedMotionCount(), 1u);
    EXPECT_EQ(m_control->PeekCommand(), PLAYERCMD_AMBIENT_MOTION);

    Position body(12.0f, 0.0f, 34.0f);
    NetworkPacket moveBody = Make(PACKETCODE_MOVE_BODY, sizeof(body), &body);
    EXPECT_TRUE(Receive(moveBody));
    EXPECT_FLOAT_EQ(m_ann->GetBodyPosition().GetZ(), 34.0f);
    Position ball;
    ball.UpdatePosition(APosition(1.0f, 0.0f, 56.0f), POSATTR_FAIRWAY, LIE_FAIRWAY);
    NetworkPacket moveBall = Make(PACKETCODE_MOVE_BALL, sizeof(ball), &ball);
    EXPECT_TRUE(Receive(moveBall));
    EXPECT_FLOAT_EQ(m_ann->GetBallPosition().GetZ(), 56.0f);

    m_game->LiftBall(0);
    Position drop(0.0f, 0.0f, 99.0f);
    NetworkPacket dropped = Make(PACKETCODE_DROP, sizeof(drop), &drop);
    EXPECT_TRUE(Receive(dropped));
    EXPECT_FLOAT_EQ(m_ann->GetBallPosition().GetZ(), 99.0f) << "moved there and dropped";

    PlayerInformation information{};
    NetworkPacket info = Make(PACKETCODE_PLAYER_INFO, sizeof(information), &information);
    EXPECT_TRUE(Receive(info));

    // The club comes as the interface names it (12, the 5 iron); the swing takes its bag place.
    const int32_t club = 12;
    NetworkPacket changeClub = Make(PACKETCODE_CHANGE_CLUB, 4, &club);
    EXPECT_TRUE(Receive(changeClub));
    EXPECT_EQ(m_ann->GetSwing().m_club, 5u);
    EXPECT_EQ(m_ann->GetLastClub(), 12);
    const int32_t noPlace = 2; // the 2 wood: the bag has no place for it
    NetworkPacket unknown = Make(PACKETCODE_CHANGE_CLUB, 4, &noPlace);
    Receive(unknown);
    EXPECT_EQ(m_ann->GetSwing().m_club, 5u);
}

TEST_F(PlayerPacketTest, PacketsForOthersUnknownCodesAndBadPayloadsAreRefused)
{
    const int32_t club = 5;
    m_ann->GetSwing().m_club = 1;
    NetworkPacket bea = Make(PACKETCODE_CHANGE_CLUB, 4, &club, 1);
    NetworkPacket otherGame = Make(PACKETCODE_CHANGE_CLUB, 4, &club, 0, 3);
    NetworkPacket unknown = Make(331, 4, &club);
    NetworkPacket shortClub = Make(PACKETCODE_CHANGE_CLUB, 2, &club);
    const uint8_t longPosition[30] = {};
    NetworkPacket longBody = Make(PACKETCODE_MOVE_BODY, sizeof(longPosition), longPosition);
    const Position body = m_ann->GetBodyPosition();
    for (NetworkPacket* packet : {&bea, &otherGame, &unknown, &shortClub, &longBody})
        EXPECT_FALSE(Receive(*packet)) << packet->GetSubType();
    EXPECT_EQ(m_ann->GetSwing().m_club, 1u);
    EXPECT_EQ(std::memcmp(&body, &m_ann->GetBodyPosition(), sizeof(Position)), 0);
}

// The level applies packets made here by calling the addressed control; received ones reach it
// through the tree. A packet that comes both ways acts once.
TEST_F(PlayerPacketTest, APacketAppliedByTheLevelIsNotAppliedAgainThroughTheTree)
{
    const float angle = 0.5f;
    NetworkPacket aim = Make(PACKETCODE_AIM_RIGHT, 4, &angle);
    ShellEvent event = ShellEvent::AppMessage(PACKET_PLAYER_ACTION, &aim);
    EXPECT_TRUE(m_control->OnPacket(&event));
    NetworkPacket copy = aim; // the copy offered to the tree shares the packet
    EXPECT_TRUE(Receive(copy));
    EXPECT_TRUE(Receive(aim));
    EXPECT_EQ(m_control->GetQueuedAimCount(), 1u);

    const int32_t motion = 3;
    NetworkPacket ambient = Make(PACKETCODE_AMBIENT_MOTION, 4, &motion);
    EXPECT_TRUE(Receive(ambient));
    EXPECT_TRUE(m_control->OnPacket(&event));
    ShellEvent ambientEvent = ShellEvent::AppMessage(PACKET_PLAYER_ACTION, &ambient);
    EXPECT_TRUE(m_control->OnPacket(&ambientEvent));
    EXPECT_EQ(m_control->GetQueuedMotionCount(), 1u);
}

// ----- The human golfer -----

TEST_F(PlayerControlTest, ClicksMadeDuringASwingAreDiscarded)
{
    m_control->PostCommand(PLAYERCMD_START_TURN);
    Step(m_control);
    SetSwing(0, 1.0f);
    HWND window = m_top->GetMainWindow()->GetSafeHwnd();
    PostMessage(window, 513, 0, 0); // a click
    PostMessage(window, 514, 0, 0);
    PostMessage(window, 256, 13, 0); // a key stays
    m_control->PostCommandFirst(PLAYERCMD_SWING);
    Step(m_control);
    EXPECT_EQ(m_ann->GetStrokesThisHole(), 1);
    MSG message;
    EXPECT_FALSE(PeekMessage(&message, nullptr, 512, 521, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessage(&message, nullptr, 256, 256, PM_REMOVE));
}

TEST_F(PlayerControlTest, ARefusedSwingIsAMissAndThePreShotAgain)
{
    m_game->PickUp(0); // nothing left to play
    m_control->PostCommand(PLAYERCMD_SWING);
    EXPECT_EQ(Trace(m_control, 3), (std::vector<int>{103, 147, 107}));
    EXPECT_EQ(Session().Count(PACKET_SWING), 0);
}

TEST_F(PlayerControlTest, BestPuttAndBestShotAreKeptWhenBeaten)
{
    struct Case
    {
        int club;
        bool holed;
        float hit;
        float best;
        int posted; // 0: nothing
        float stored;
    } cases[] = {
        {20, true, 20.0f, 20.0f, 0, 20.0f},   // a putt of exactly the best length
        {20, true, 20.5f, 20.0f, 163, 20.5f}, // a longer one
        {20, false, 30.0f, 20.0f, 0, 20.0f},  // not holed
        // A shot that ends in the cup: 0 from the hole divides by 0.001.
        {5, true, 150.0f, 1000.0f, 162, 150.0f / 0.001f},
    };
    for (const Case& c : cases)
    {
        m_top->ClearCommands();
        Settings().SetBestPuttVal(c.club == 20 ? c.best : 0.0f);
        Settings().SetBestShotVal(c.club == 20 ? 0.0f : c.best);
        m_ann->SetLastClub(c.club);
        m_ann->SetDistanceHit(c.hit);
        Position at;
        at.UpdatePosition(m_game->Hole().pin, POSATTR_GREEN | (c.holed ? POSATTR_INTHEHOLE : 0), LIE_GREEN);
        if (!c.holed)
            at.m_point.z -= 100.0f;
        m_ann->UpdateBallPosition(at, 0);
        m_control->ClearCommands();
        m_control->PostCommand(PLAYERCMD_BALL_AT_REST);
        Step(m_control);
        EXPECT_EQ(m_top->FindCommand(162, false) >= 0, c.posted == 162) << c.hit;
        EXPECT_EQ(m_top->FindCommand(163, false) >= 0, c.posted == 163) << c.hit;
        EXPECT_FLOAT_EQ(c.club == 20 ? Settings().GetBestPuttVal() : Settings().GetBestShotVal(), c.stored)
            << c.hit;
    }
    m_top->ClearCommands();
}

TEST_F(PlayerControlTest, AMulliganTakesTheStrokeBackAndStartsTheTurnAgain)
{
    Settings().MulligansAllowed(1);
    m_control->PostCommand(PLAYERCMD_START_TURN);
    Step(m_control);
    SetSwing(0, 1.0f);
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_SWING);
    Step(m_control);
    ASSERT_EQ(m_ann->GetStrokesThisHole(), 1);
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_MULLIGAN);
    m_control->PostCommand(PLAYERCMD_MULLIGAN);
    EXPECT_EQ(Trace(m_control, 2), (std::vector<int>{112, 109}));
    EXPECT_TRUE(m_control->MulliganTaken());
    EXPECT_EQ(m_ann->GetStrokesThisHole(), 0);
    EXPECT_TRUE(m_ann->GetBallPosition().OnTheTee());
}
} // namespace
