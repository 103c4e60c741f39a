// A human golfer's swing on the click meter, on a real engine game: the swing starts the meter and
// the golfer's body counts as moving until its clicks are done; then the engine plays the shot
// with the meter's power (distance) and accuracy (left or right).

#include "Game/Controls/ControlsFixture.h"

#include "Engine/EngineCalls.h"
#include "Engine/Round/Shot.h"
#include "Engine/TriClickMeter.h"
#include "Platform/Win/Host.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr float kYard = 36.0f;
constexpr DWORD kRise = TriClickMeter::kRiseTime;
constexpr DWORD kMiss = TriClickMeter::kMissTime;

class MeterSwingTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (HasFatalFailure())
            return;
        m_ann = AddHuman("Ann");
        StartGame();
        m_control = AddControl<HumanPlayerControl>(0, true);
        m_meter = std::make_unique<TriClickMeter>(RECT{0, 0, 800, 600}, 185.0f, POINT{600, 400});
    }
    void TearDown() override
    {
        if (m_ann)
            m_ann->ClickMeter(nullptr);
        ControlsTest::TearDown();
    }
    void SetSwing(int club)
    {
        SWINGINFO_MSG& swing = m_ann->GetSwing();
        std::memset(&swing, 0, sizeof(swing));
        swing.m_club = static_cast<uint32_t>(club);
        swing.m_power = 0.9f; // what the meter must replace
    }
    static void Press()
    {
        HostInput::MouseButton(WM_LBUTTONDOWN, 400, 300);
        HostInput::MouseButton(WM_LBUTTONUP, 400, 300);
    }
    CPlayer* m_ann = nullptr;
    HumanPlayerControl* m_control = nullptr;
    std::unique_ptr<TriClickMeter> m_meter;
};

TEST_F(MeterSwingTest, TheBodyMovesUntilTheMeterIsDoneAndThenTheShotIsPlayed)
{
    m_control->PostCommand(PLAYERCMD_START_TURN);
    Step(m_control);
    SetSwing(0);
    m_ann->ClickMeter(m_meter.get());
    m_control->PostCommandFirst(PLAYERCMD_SWING);
    Step(m_control);
    PlayerCommand player(0, 0);
    EXPECT_TRUE(m_ann->IsMeterSwingPending());
    for (int i = 0; i < 5; ++i)
    {
        Advance(100);
        Step(m_control);
        EXPECT_EQ(m_control->GetCommand(), PLAYERCMD_BALL_IN_FLIGHT) << "waiting on the meter";
    }
    EXPECT_TRUE(player.IsBodyMoving());
    EXPECT_EQ(Session().Count(PACKET_SWING), 0) << "nothing to tell the others yet";
    Press(); // the power click at 500 ms
    Advance(500);
    Press(); // the accuracy click on the zero mark
    EXPECT_FALSE(player.IsBodyMoving());
    EXPECT_FALSE(m_ann->IsMeterSwingPending());
    EXPECT_EQ(m_ann->GetStrokesThisHole(), 1);
    EXPECT_NEAR(m_ann->GetSwing().m_power, 500.0f / kRise, 1e-5f);
    EXPECT_EQ(m_ann->GetSwing().m_accuracy, 0.0f);
    EXPECT_EQ(Session().Count(PACKET_SWING), 1) << "the played swing goes to the others";
    LandBall(0);
    EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_BALL_AT_REST, 5));
}

TEST_F(MeterSwingTest, PowerGivesTheDistanceAndAccuracyTheSide)
{
    // The same tee shot, played through the engine's player command with the clicks at chosen
    // times (0: no such click), without wind.
    struct Case
    {
        DWORD second, third;
        APosition rest;
    };
    Case full{kRise, 2 * kRise, {}};
    Case half{kRise / 2, kRise, {}};
    Case hook{kRise, 2 * kRise - kMiss / 2, {}};
    Case slice{kRise, 0, {}}; // no third click: the worst miss
    m_game->SetWind(0.0f, 0.0f);
    const Position tee = m_ann->GetBallPosition();
    PlayerCommand player(0, 0);
    for (Case* c : {&full, &half, &hook, &slice})
    {
        m_ann->UpdateBallPosition(tee, 0);
        m_ann->SetStrokesThisHole(0);
        SetSwing(0);
        m_ann->ClickMeter(m_meter.get());
        ASSERT_TRUE(player.Swing(nullptr));
        Advance(c->second);
        Press();
        if (c->third)
        {
            Advance(c->third - c->second);
            Press();
        }
        else
            Advance(kRise + kMiss + 1);
        EXPECT_FALSE(player.IsBodyMoving());
        ASSERT_EQ(m_ann->GetStrokesThisHole(), 1);
        c->rest = m_ann->GetBallPosition().m_point;
    }
    auto forward = [&](const Case& c) { return (c.rest.z - tee.m_point.z) / kYard; };
    auto side = [&](const Case& c) { return (c.rest.x - tee.m_point.x) / kYard; };
    EXPECT_GT(forward(full), 100.0f);
    EXPECT_LT(forward(half), forward(full) * 0.8f) << "half power goes clearly shorter";
    EXPECT_GT(forward(half), 10.0f);
    EXPECT_NEAR(side(full), 0.0f, 1.0f) << "straight";
    EXPECT_LT(side(hook), side(full) - 3.0f) << "an early third click hooks to the left";
    EXPECT_GT(side(slice), side(full) + 3.0f) << "a late one slices to the right";
}

TEST_F(MeterSwingTest, AGolferWithoutALiveMeterSwingsAtOnce)
{
    // The view that gave the meter went away: the golfer still holds its address.
    m_ann->ClickMeter(m_meter.get());
    m_meter.reset();
    m_control->PostCommand(PLAYERCMD_START_TURN);
    Step(m_control);
    SetSwing(0);
    m_control->PostCommandFirst(PLAYERCMD_SWING);
    Step(m_control);
    EXPECT_EQ(m_ann->GetStrokesThisHole(), 1);
    EXPECT_EQ(m_ann->GetSwing().m_power, 0.9f) << "the record as it stood";
    EXPECT_FALSE(m_ann->IsMeterSwingPending());
}

TEST_F(MeterSwingTest, ASwingTheEngineWouldRefuseIsRefusedBeforeTheMeterStarts)
{
    m_ann->ClickMeter(m_meter.get());
    m_game->PickUp(0); // nothing left to play
    EXPECT_FALSE(PlayerCommand(0, 0).Swing(nullptr));
    EXPECT_FALSE(m_meter->IsRunning());
    EXPECT_FALSE(m_ann->IsMeterSwingPending());
}
} // namespace

namespace
{
// The shot set-up the golfer's body took reaches the stroke: its kind is the swing record's shot
// type, the ball's place its loft and spin; with the same club and the same clicks a punch flies
// lower than a normal shot and runs farther after it lands, and a flop goes up as high but comes
// down far shorter.
TEST_F(MeterSwingTest, TheShotSetUpOfTheBodyShapesTheStroke)
{
    struct SetupCase
    {
        const char* name;
        int type;
        float ballPosition;
        uint32_t shotType;
        int loft; // the record's loft and spin: -1 below 0, 0, 1 above 0
        int spin;
        float peak = 0.0f;
        float forward = 0.0f;
        float run = 0.0f; // yards over the ground from the first landing to rest
    };
    SetupCase cases[] = {
        {"normal", SHOTTYPE_NORMAL, 0.0f, SHOTTYPE_NORMAL, 0, 0},
        {"punch", SHOTTYPE_PUNCH, -0.368628f, SHOTTYPE_PUNCH, 0, 0},
        {"flop", SHOTTYPE_FLOP, 0.35f, SHOTTYPE_FLOP, 1, -1},
        {"normal, ball back", SHOTTYPE_NORMAL, -0.25f, SHOTTYPE_NORMAL, -1, 1},
    };
    auto sign = [](float value) { return value > 1e-6f ? 1 : (value < -1e-6f ? -1 : 0); };
    m_game->SetWind(0.0f, 0.0f);
    const Position tee = m_ann->GetBallPosition();
    PlayerCommand player(0, 0);
    for (SetupCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GolfShotC shot;
        shot.SetType(c.type);
        shot.Adjust(SHOTSETUP_BALLPOSITION, c.ballPosition, false);
        m_ann->GetBody()->GetSkeleton()->SetShot(shot, 17);
        m_ann->UpdateBallPosition(tee, 0);
        m_ann->SetStrokesThisHole(0);
        SetSwing(7); // the 7-iron's place
        m_ann->ClickMeter(m_meter.get());
        ASSERT_TRUE(player.Swing(nullptr));
        Advance(kRise);
        Press();
        Advance(kRise);
        Press();
        EXPECT_FALSE(player.IsBodyMoving()); // the meter is done: the stroke is played
        ASSERT_EQ(m_ann->GetStrokesThisHole(), 1);
        const SWINGINFO_MSG& swing = m_ann->GetSwing();
        EXPECT_EQ(swing.m_shotType, c.shotType);
        EXPECT_EQ(sign(swing.m_loft), c.loft);
        EXPECT_EQ(sign(swing.m_spin), c.spin);
        for (const Round::FlightPoint& point : m_game->LastFlight(0).path)
            c.peak = std::max(c.peak, (point.at.y - tee.m_point.y) / kYard);
        c.forward = (m_ann->GetBallPosition().m_point.z - tee.m_point.z) / kYard;
        // The first landing: the first point after the top of the flight that is on the ground.
        const std::vector<Round::FlightPoint>& path = m_game->LastFlight(0).path;
        const CourseData::ITerrain* ground = m_game->Hole().terrain.get();
        if (!ground)
            ground = &Round::OpenGround(); // no course loaded: the round's open fairway
        ASSERT_FALSE(path.empty());
        size_t top = 0;
        for (size_t i = 0; i < path.size(); ++i)
            if (path[i].at.y > path[top].at.y)
                top = i;
        size_t landing = path.size() - 1;
        for (size_t i = top; i < path.size(); ++i)
        {
            const APosition& at = path[i].at;
            if (at.y / kYard - ground->HeightAt(at.x / kYard, at.z / kYard) < 0.1f)
            {
                landing = i;
                break;
            }
        }
        c.run = path[landing].at.FlatDistance(path.back().at) / kYard;
    }
    EXPECT_GT(cases[0].peak, 15.0f);
    EXPECT_LT(cases[1].peak, cases[0].peak - 5.0f) << "the punch flies lower";
    EXPECT_GT(cases[1].run, cases[0].run + 5.0f) << "and runs farther";
    EXPECT_GT(cases[2].peak, cases[0].peak - 2.0f) << "the flop as high";
    EXPECT_LT(cases[2].forward, cases[0].forward - 20.0f) << "and far shorter";
    EXPECT_GT(cases[0].forward, 120.0f);
    EXPECT_LT(cases[3].peak, cases[0].peak - 1.0f) << "the ball back a little lower";
}
} // namespace
