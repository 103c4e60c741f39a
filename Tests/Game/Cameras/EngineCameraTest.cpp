// The engine's camera: where each view of the camera scripts puts the viewer the renderer draws
// from, the transitions between views on the process clock, and the player's moves and turns.

#include "CameraFixture.h"

#include <gtest/gtest.h>

namespace
{
class EngineCameraTest : public CameraLevelTest
{
protected:
    void SetUp() override
    {
        CameraLevelTest::SetUp();
        CAnimationCommand().SetDynamic();
        StartHole({0, 0});
        m_script.SelectGame(0);
        m_script.SelectPlayer(0);
        m_camera.Select(0);
        m_camera.SelectGame(0);
        m_camera.SelectPlayer(0);
    }
    void TearDown() override { CAnimationCommand().SetDynamic(); }

    // Lets a transition end.
    void Settle()
    {
        ProcessClock::Advance(5000);
        m_camera.Update();
    }

    ScriptCommand m_script;
    CCameraCommand m_camera;
};

TEST_F(EngineCameraTest, EachViewPutsTheViewerWhereAPlayerExpectsIt)
{
    struct Case
    {
        const char* name;
        void (ScriptCommand::*view)();
        bool ballShown;
        bool pinShown;
        // Where the viewer stands along the line of play from the ball: -1 behind, 1 past it.
        int side;
    };
    const Case cases[] = {
        {"tee", &ScriptCommand::ViewTee, true, true, -1},
        {"swing", &ScriptCommand::ViewSwing, true, true, -1},
        {"ball", &ScriptCommand::ViewBall, true, false, -1},
        {"landing", &ScriptCommand::ViewLanding, true, false, 1},
        {"postshot", &ScriptCommand::ViewPostshot, true, false, -1},
        {"end of hole", &ScriptCommand::ViewEndOfHole, false, true, 1},
    };
    Render3D* renderer = GetGlobalRenderer();
    for (const Case& c : cases)
    {
        (m_script.*c.view)();
        Settle();
        float bx = 0, by = 0, px = 0, py = 0;
        if (c.ballShown)
        {
            EXPECT_TRUE(OnScreen(m_ball, &bx, &by)) << c.name;
        }
        if (c.pinShown)
        {
            EXPECT_TRUE(OnScreen(m_pin, &px, &py)) << c.name;
        }
        const float ahead = Ahead(renderer->GetPosition());
        if (c.side < 0)
            EXPECT_LT(ahead, 0.0f) << c.name;
        else
            EXPECT_GT(ahead, 0.0f) << c.name;
        EXPECT_GT(+renderer->GetPosition().y, m_ball.y) << c.name;
        if (c.ballShown && c.pinShown)
        {
            // The pin lies down the hole: above the ball on screen, the ball below the middle.
            EXPECT_LT(py, by) << c.name;
            EXPECT_GT(by, renderer->Height() / 2.0f) << c.name;
        }
    }
}

// The flag view shows the flag from near it, whichever view the golfer had: from the tee, from
// short of the green looking at the pin (not the view from the ball the golfer already has).
TEST_F(EngineCameraTest, TheFlagViewShowsTheFlagFromNearIt)
{
    m_script.ViewSwing();
    Settle();
    for (bool dynamic : {true, false})
    {
        SCOPED_TRACE(dynamic ? "dynamic" : "software");
        if (dynamic)
            m_camera.ViewFlagDynamic();
        else
            m_camera.ViewFlagSoftware();
        Settle();
        Render3D* renderer = GetGlobalRenderer();
        const DXVector3& eye = renderer->GetPosition();
        const APosition at(eye.x, eye.y, eye.z);
        EXPECT_LT(at.FlatDistance(m_pin), 30.0f * 36.0f);
        EXPECT_GT(at.FlatDistance(m_ball), m_ball.FlatDistance(m_pin) / 2.0f);
        float px = 0, py = 0;
        ASSERT_TRUE(OnScreen(m_pin, &px, &py));
        EXPECT_NEAR(px, renderer->Width() / 2.0f, renderer->Width() / 4.0f);
        m_script.ViewSwing();
        Settle();
    }
}

TEST_F(EngineCameraTest, TheEndOfHoleViewCentresThePinAndTheRendererCanSeeTheWholeHole)
{
    m_script.ViewEndOfHole();
    Settle();
    Render3D* renderer = GetGlobalRenderer();
    float px = 0, py = 0;
    ASSERT_TRUE(OnScreen(m_pin, &px, &py));
    EXPECT_NEAR(px, renderer->Width() / 2.0f, 2.0f);
    EXPECT_NEAR(py, renderer->Height() / 2.0f, 2.0f);
    m_script.ViewTee();
    Settle();
    EXPECT_GT(renderer->GetFarPlane(), m_ball.Distance(m_pin) + 20.0f * 36.0f);
}

// A ball in the cup has no line to the pin of its own: the view after a holed putt looks at the
// cup from the side the putt came from, close over the green, whichever way that is.
TEST_F(EngineCameraTest, AfterAHoledPuttTheViewLooksAtTheCupFromWhereThePuttCame)
{
    constexpr float kYard = 36.0f;
    const struct
    {
        const char* name;
        float x, z; // the way from the cup to where the golfer putted from
    } cases[] = {
        {"from the north", 0.0f, 1.0f}, {"from the east", 1.0f, 0.0f}, {"from the west", -1.0f, 0.0f}};
    for (const auto& c : cases)
    {
        Position cup;
        cup.UpdatePosition(m_pin, POSATTR_GREEN, LIE_GREEN);
        cup.SetAttribute(POSATTR_INTHEHOLE, true);
        m_golfer->UpdateBallPosition(cup, 0);
        m_golfer->UpdateBodyPosition(
            Position(m_pin.x + c.x * 4.0f * kYard, m_pin.y, m_pin.z + c.z * 4.0f * kYard));
        m_script.ViewPostshot();
        Settle();
        const DXVector3 eye = GetGlobalRenderer()->GetPosition();
        EXPECT_TRUE(OnScreen(m_pin)) << c.name;
        const float dx = eye.x - m_pin.x, dz = eye.z - m_pin.z;
        EXPECT_GT(dx * c.x + dz * c.z, 3.0f * kYard) << c.name << ": the view looks from the far side";
        EXPECT_LT(std::sqrt(dx * dx + dz * dz), 15.0f * kYard) << c.name;
    }
}

// A drive that lands 100 yards out two seconds after the strike and rolls on 40 yards over four.
class LandingShortAndRolling : public Round::IShotSource
{
public:
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        const float length = std::max(request.cup.FlatDistance(request.from), 1.0f);
        const APosition ahead((request.cup.x - request.from.x) / length, 0.0f,
                              (request.cup.z - request.from.z) / length);
        auto along = [&](float yards, float up)
        {
            return APosition(request.from.x + ahead.x * yards * 36.0f, request.from.y + up,
                             request.from.z + ahead.z * yards * 36.0f);
        };
        outcome.path = {{along(0.0f, 0.0f), 0.0f},   {along(50.0f, 900.0f), 1.0f},
                        {along(100.0f, 0.0f), 2.0f}, {along(120.0f, 0.0f), 3.0f},
                        {along(135.0f, 0.0f), 4.5f}, {along(140.0f, 0.0f), 6.0f}};
        outcome.rest = outcome.path.back().at;
        outcome.lie = CourseData::Lie::Fairway;
        outcome.yards = 140.0f;
        return true;
    }
};

// The landing view keeps the ball in the middle of the picture as it comes down and rolls on, from
// near it; once the ball is at rest, it is the view of the ball at rest from past it.
TEST_F(EngineCameraTest, TheLandingViewFollowsTheBallAsItRollsToRest)
{
    LandingShortAndRolling shots;
    Round::RoundGame* game = m_kernel.GameManager()->GetGame(0);
    game->SetShotSource(&shots);
    ASSERT_TRUE(game->Swing(0));
    ProcessClock::Advance(1000);
    m_script.ViewLanding();
    Render3D* renderer = GetGlobalRenderer();
    DWORD now = 1000;
    for (DWORD at : {2500u, 3500u, 4500u, 5500u})
    {
        ProcessClock::Advance(at - now);
        now = at;
        m_camera.Update();
        APosition ball;
        ASSERT_TRUE(game->BallInFlightAt(0, ball)) << at;
        float x = 0, y = 0;
        EXPECT_TRUE(OnScreen(ball, &x, &y)) << at;
        EXPECT_NEAR(x, renderer->Width() / 2.0f, renderer->Width() / 8.0f) << at;
        EXPECT_NEAR(y, renderer->Height() / 2.0f, renderer->Height() / 8.0f) << at;
        const DXVector3 eye = renderer->GetPosition();
        EXPECT_LT(ball.FlatDistance(APosition(eye.x, eye.y, eye.z)), 30.0f * 36.0f)
            << at << " ms after the strike";
    }
    Settle();
    EXPECT_FALSE(game->IsBallInFlight(0));
    m_ball = m_golfer->GetBallPosition().m_point;
    EXPECT_TRUE(OnScreen(m_ball));
    EXPECT_GT(Ahead(renderer->GetPosition()), 0.0f) << "past the ball at rest";
    game->SetShotSource(m_kernel.GameManager()->GetShotSource());
}

TEST_F(EngineCameraTest, TheOtherPlayerViewShowsTheGolferNextToPlay)
{
    CGameCommand game(0);
    const int next = game.GetNextToPlay();
    ASSERT_GE(next, 0);
    CPlayer* other = game.GetPlayer(next);
    m_script.SelectPlayer(next == 0 ? 1 : 0);
    m_script.ViewOtherPlayer();
    Settle();
    EXPECT_EQ(m_camera.GetCamera()->GetFollowingPlayer(), next);
    EXPECT_TRUE(OnScreen(other->GetBallPosition().m_point));
}

TEST_F(EngineCameraTest, ANewViewTravelsThereOverATransitionOnTheProgramClock)
{
    m_script.ViewEndOfHole();
    Settle();
    const DXVector3 green = GetGlobalRenderer()->GetPosition();
    m_script.ViewSwing();
    EXPECT_TRUE(m_camera.IsTransition());
    ProcessClock::Advance(700);
    m_camera.Update();
    EXPECT_TRUE(m_camera.IsTransition());
    const DXVector3 halfway = GetGlobalRenderer()->GetPosition();
    ProcessClock::Advance(800);
    m_camera.Update();
    EXPECT_FALSE(m_camera.IsTransition());
    const DXVector3 swing = GetGlobalRenderer()->GetPosition();
    // Halfway the viewer stands between the green and the tee, past neither.
    EXPECT_LT(Ahead(halfway), Ahead(green));
    EXPECT_GT(Ahead(halfway), Ahead(swing));

    // A static display cuts to a view at once.
    CAnimationCommand().SetStatic();
    m_script.ViewEndOfHole();
    EXPECT_FALSE(m_camera.IsTransition());
    EXPECT_NEAR(Ahead(GetGlobalRenderer()->GetPosition()), Ahead(green), 1.0f);
}

TEST_F(EngineCameraTest, MovesAndTurnsActOnTheViewerFromWhereItLooks)
{
    m_script.ViewSwing();
    Settle();
    Render3D* renderer = GetGlobalRenderer();
    const DXVector3 start = renderer->GetPosition();
    struct Case
    {
        void (CCameraCommand::*move)(float, int);
        float ahead, up;
    };
    const Case cases[] = {
        {&CCameraCommand::MoveForward, 100.0f, 0.0f}, {&CCameraCommand::MoveBackward, -100.0f, 0.0f},
        {&CCameraCommand::MoveUp, 0.0f, 100.0f},      {&CCameraCommand::MoveDown, 0.0f, -100.0f},
        {&CCameraCommand::MoveLeft, 0.0f, 0.0f},      {&CCameraCommand::MoveRight, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        const DXVector3 before = renderer->GetPosition();
        (m_camera.*c.move)(100.0f, 0);
        const DXVector3 after = renderer->GetPosition();
        EXPECT_NEAR(Ahead(after) - Ahead(before), c.ahead, 0.5f);
        EXPECT_NEAR(after.y - before.y, c.up, 0.5f);
        const float moved = std::sqrt((after.x - before.x) * (after.x - before.x) +
                                      (after.y - before.y) * (after.y - before.y) +
                                      (after.z - before.z) * (after.z - before.z));
        EXPECT_NEAR(moved, 100.0f, 0.5f);
    }
    // Left then right came back to where the moves began.
    EXPECT_NEAR(renderer->GetPosition().x, start.x, 0.5f);
    EXPECT_NEAR(renderer->GetPosition().z, start.z, 0.5f);

    // Pitching up raises the look; panning turns it to the left of the line.
    const float levelLook = renderer->GetDirection().y;
    m_camera.Pitch(0.5f);
    EXPECT_GT(+renderer->GetDirection().y, levelLook + 0.1f);
    m_camera.Pitch(0.0f);
    m_camera.Pan(0.5f);
    const DXVector3 d = renderer->GetDirection();
    const APosition right(m_forward.z, 0.0f, -m_forward.x);
    EXPECT_LT(d.x * right.x + d.z * right.z, 0.0f);
    // Orbiting keeps the distance to the looked-at point and raises the camera.
    m_camera.Pan(0.0f);
    APosition eye, target;
    ASSERT_TRUE(m_camera.GetViewer(eye, target));
    const float distance = eye.Distance(target);
    m_camera.RotateX(0.5f);
    APosition raised, same;
    ASSERT_TRUE(m_camera.GetViewer(raised, same));
    EXPECT_NEAR(raised.Distance(same), distance, 1.0f);
    EXPECT_GT(raised.y, eye.y + 10.0f);
}

TEST_F(EngineCameraTest, PresetsAndTheirRecordsPutTheCameraAtTheSamePlace)
{
    for (int preset = 0; preset <= 9; ++preset)
    {
        m_camera.DefaultView(preset);
        Settle();
        APosition byView, target;
        ASSERT_TRUE(m_camera.GetViewer(byView, target));
        EXPECT_TRUE(OnScreen(m_ball)) << preset;

        ViewSettings record;
        m_camera.GetDefaultViewSettings(preset, record);
        m_camera.MoveToView(record);
        Settle();
        APosition byRecord;
        ASSERT_TRUE(m_camera.GetViewer(byRecord, target));
        EXPECT_NEAR(byRecord.Distance(byView), 0.0f, 1.0f) << preset;
        EXPECT_TRUE(OnScreen(m_ball)) << preset;

        int attach = -1, aimed = -1;
        APosition read;
        float pan = 1, pitch = 1;
        m_camera.GetLastCameraData(attach, aimed, read, pan, pitch);
        EXPECT_NEAR(read.Distance(byRecord), 0.0f, 1.0f);
        EXPECT_FLOAT_EQ(pan, record.m_turn);
        EXPECT_FLOAT_EQ(pitch, record.m_tilt);
    }
}

TEST_F(EngineCameraTest, TheOverheadPreviewLooksFromAMapPointAndGivesTheViewBack)
{
    RenderCommand render;
    // Map points are those of the overhead picture, which the overhead view paints first.
    ASSERT_TRUE(render.GetOverheadView(CGameCommand(0).GetHoleNumber()));
    int tx = -1, ty = -1, px = -1, py = -1;
    render.GetXYCoordinate(m_ball, 1.0f, tx, ty);
    render.GetXYCoordinate(m_pin, 1.0f, px, py);
    for (int v : {tx, ty, px, py})
    {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 256);
    }
    // Twice the scale, twice the pixels.
    int sx = 0, sy = 0;
    render.GetXYCoordinate(m_pin, 2.0f, sx, sy);
    EXPECT_NEAR(sx, 2 * px, 2);
    EXPECT_NEAR(sy, 2 * py, 2);

    m_script.ViewSwing();
    Settle();
    const DXVector3 game = GetGlobalRenderer()->GetPosition();
    const APosition ground = render.SetCamera(px, py, CGameCommand(0).GetHoleNumber());
    EXPECT_TRUE(RenderCommand::IsPreviewCamera());
    // The map point stands for the pin's patch of ground, a pixel of the map across.
    EXPECT_LT(ground.FlatDistance(m_pin), 3.0f * 36.0f);
    EXPECT_TRUE(OnScreen(ground));
    // Game views wait while the preview shows, and come back with the reset.
    const float previewHeight = GetGlobalRenderer()->GetPosition().y;
    EXPECT_GT(previewHeight - ground.y, 10.0f * 36.0f);
    m_script.ViewEndOfHole();
    Settle();
    EXPECT_FLOAT_EQ(GetGlobalRenderer()->GetPosition().y, previewHeight);
    render.ResetCamera();
    EXPECT_FALSE(RenderCommand::IsPreviewCamera());
    EXPECT_TRUE(OnScreen(m_pin));
    EXPECT_NE(+GetGlobalRenderer()->GetPosition().z, +game.z);
}
} // namespace
