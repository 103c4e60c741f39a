// A human golfer's swing on the click meter, on a real engine game: the swing starts the meter and
// the golfer's body counts as moving until its clicks are done; then the engine plays the shot
// with the meter's power (distance) and accuracy (left or right).

#include "Game/Controls/ControlsFixture.h"

#include "Engine/EngineCalls.h"
#include "Engine/TriClickMeter.h"
#include "Platform/Win/Host.h"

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
