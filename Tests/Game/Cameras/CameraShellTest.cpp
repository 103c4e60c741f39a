// The camera views: the command state machine with its holds and transition waits, the movement
// and speed keys, mouse look, and the hit tests on the golfer and the ball.

#include "CameraFixture.h"

#include "Game/OnCourse/CameraShells.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Win/Window.h"

#include <gtest/gtest.h>

namespace
{
constexpr float kPi = 3.141593f;

class CameraShellTest : public CameraLevelTest
{
protected:
    void SetUp() override
    {
        CameraLevelTest::SetUp();
        CAnimationCommand().SetDynamic();
        CameraShell::SetMoveSpeed(2.0f);
        StartHole({0, 1});
    }
    void TearDown() override
    {
        WinTest::SetKeyDown(VK_SHIFT, false);
        CAnimationCommand().SetDynamic();
        CameraShell::SetMoveSpeed(2.0f);
    }

    // A view of the level's first golfer, a child of the level (as the level keeps its cameras).
    template <class View> View* MakeView(const RECT& rect = RECT{0, 0, 800, 600})
    {
        auto* view = new View(rect);
        view->SelectGamePlayer(0, 0);
        m_level->AddShell(view);
        m_script.SelectGame(0);
        m_script.SelectPlayer(0);
        EngineCalls::Clear();
        return view;
    }
    // One step of the view, as the level gives it.
    void Step(CameraShell* view, int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            m_level->TickShell(view);
    }
    bool Key(CameraShell* view, UINT message, int key)
    {
        ShellEvent event = ShellEvent::Key(message, 0, key);
        return view->OnKey(&event);
    }
    bool Mouse(CameraShell* view, UINT message, POINT point)
    {
        ShellEvent event = ShellEvent::Mouse(message, 0, point);
        return view->OnMouse(&event);
    }
    DXVector3 Viewer() const { return GetGlobalRenderer()->GetPosition(); }

    ScriptCommand m_script;
};

TEST_F(CameraShellTest, TheDynamicViewTurnsEachCameraCommandIntoItsScriptView)
{
    struct Case
    {
        int command;
        const char* call;
        bool dynamic;
    };
    const Case cases[] = {
        {CAMERA_VIEW_TEE, "ScriptCommand::ViewTee", true},
        {CAMERA_VIEW_SWING, "ScriptCommand::ViewSwing", true},
        {CAMERA_VIEW_BALL, "ScriptCommand::ViewBall", true},
        {CAMERA_VIEW_LANDING, "ScriptCommand::ViewLanding", true},
        {CAMERA_VIEW_POSTSHOT, "ScriptCommand::ViewPostshot", true},
        {CAMERA_VIEW_END_OF_HOLE, "ScriptCommand::ViewEndOfHole", true},
        {CAMERA_VIEW_OTHER_PLAYER, "ScriptCommand::ViewOtherPlayer", true},
        {CAMERA_VIEW_SWING, "ScriptCommand::ViewSwing", false},
        {CAMERA_VIEW_LANDING, "ScriptCommand::ViewLanding", false},
        {CAMERA_VIEW_TEE, "ScriptCommand::ViewTee", false},
        {CAMERA_VIEW_BALL, "ScriptCommand::ViewBall", false},
        {CAMERA_VIEW_END_OF_HOLE, "ScriptCommand::ViewEndOfHole", false},
    };
    for (const Case& c : cases)
    {
        CameraShell* view = c.dynamic ? static_cast<CameraShell*>(MakeView<DynamicCameraShell>())
                                      : static_cast<CameraShell*>(MakeView<StaticCameraShell>());
        view->PostCommand(c.command);
        Step(view);
        // The static view follows only the swing and landing views.
        const bool taken = c.dynamic || c.command == CAMERA_VIEW_SWING || c.command == CAMERA_VIEW_LANDING;
        EXPECT_EQ(EngineCalls::Count(c.call), taken ? 1 : 0) << c.call << " " << c.dynamic;
        m_level->RemoveShell(view);
    }
}

TEST_F(CameraShellTest, ASwingViewWaitsBehindTheTeeViewsHoldAndThenBehindARunningTransition)
{
    auto* view = MakeView<DynamicCameraShell>();
    view->PostCommand(CAMERA_VIEW_TEE);
    view->PostCommand(CAMERA_VIEW_SWING);
    Step(view);
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::ViewTee"), 1);
    for (int i = 0; i < 5; ++i)
    {
        ProcessClock::Advance(500);
        Step(view);
    }
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::ViewSwing"), 0);
    ProcessClock::Advance(600);
    Step(view, 2);
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::ViewSwing"), 1);

    // A postshot view starts a transition: a swing view posted behind it waits for its end.
    view->PostCommand(CAMERA_VIEW_POSTSHOT);
    view->PostCommand(CAMERA_VIEW_SWING);
    Step(view, 4);
    EXPECT_TRUE(view->GetCameraCommand().IsTransition());
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::ViewSwing"), 1);
    ProcessClock::Advance(1600);
    Step(view, 2);
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::ViewSwing"), 2);
    // The shell never closes itself.
    EXPECT_TRUE(m_level->HasShell(view));
}

TEST_F(CameraShellTest, AFlagViewHoldsThenGivesWayToTheDefaultViewOrAtOnceToTheSwingView)
{
    auto* dynamicView = MakeView<DynamicCameraShell>();
    m_script.ViewSwing();
    ProcessClock::Advance(2000);
    const DXVector3 swing = Viewer();
    dynamicView->PostCommand(CAMERA_FLAG_VIEW);
    Step(dynamicView);
    EXPECT_EQ(EngineCalls::Count("CCameraCommand::ViewFlagDynamic"), 1);
    ProcessClock::Advance(2900);
    Step(dynamicView, 3);
    EXPECT_GT(std::fabs(Viewer().y - swing.y) + std::fabs(Viewer().z - swing.z), 1.0f);
    ProcessClock::Advance(200);
    Step(dynamicView, 3);
    ProcessClock::Advance(2000);
    Step(dynamicView, 3);
    // The default view 1 is the view behind the golfer.
    EXPECT_NEAR(Viewer().x, swing.x, 0.5f);
    EXPECT_NEAR(Viewer().y, swing.y, 0.5f);
    EXPECT_NEAR(Viewer().z, swing.z, 0.5f);
    m_level->RemoveShell(dynamicView);

    auto* staticView = MakeView<StaticCameraShell>();
    staticView->PostCommand(CAMERA_FLAG_VIEW);
    Step(staticView);
    EXPECT_EQ(EngineCalls::Count("CCameraCommand::ViewFlagSoftware"), 1);
    EXPECT_EQ(staticView->PeekCommand(), CAMERA_VIEW_SWING);
    Step(staticView);
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::ViewSwing"), 1);
}

TEST_F(CameraShellTest, HeldMovementKeysMoveTheCameraOneStepPerTickOneMovePerAxis)
{
    auto* view = MakeView<DynamicCameraShell>();
    m_script.ViewSwing();
    ProcessClock::Advance(2000);
    struct Case
    {
        std::vector<std::pair<UINT, int>> keys;
        float ahead;
        float up;
    };
    const float step = 12.0f * 2.0f;
    const Case cases[] = {
        {{{WM_KEYDOWN, 'W'}}, step, 0.0f},
        {{{WM_KEYDOWN, 'W'}, {WM_KEYDOWN, 'S'}}, step, 0.0f},
        {{{WM_KEYDOWN, 'S'}, {WM_KEYDOWN, 'W'}, {WM_KEYUP, 'W'}}, -step, 0.0f},
        {{{WM_KEYDOWN, 'F'}, {WM_KEYDOWN, 'V'}}, 0.0f, step},
        {{{WM_KEYDOWN, 'V'}}, 0.0f, -step},
        {{{WM_KEYDOWN, 'A'}, {WM_KEYDOWN, 'D'}}, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        for (const auto& key : c.keys)
            EXPECT_TRUE(Key(view, key.first, key.second));
        // The character message of the key starts the steps.
        EXPECT_FALSE(view->FindCommand(CAMERA_MOVE_STEP, false) >= 0);
        Key(view, WM_CHAR, 'x');
        EXPECT_EQ(view->PeekCommand(), CAMERA_MOVE_STEP);
        const DXVector3 before = Viewer();
        Step(view);
        const DXVector3 after = Viewer();
        EXPECT_NEAR(Ahead(after) - Ahead(before), c.ahead, 0.5f);
        EXPECT_NEAR(after.y - before.y, c.up, 0.5f);
        // One step per tick while held, and only one queued.
        EXPECT_EQ(view->GetQueueLength(), 1);
        for (int key : {'W', 'S', 'A', 'D', 'F', 'V'})
            Key(view, WM_KEYUP, key);
        Step(view);
        EXPECT_EQ(view->GetQueueLength(), 0);
        EXPECT_FALSE(view->GetCameraFlags().GetFlag(CAM_MOVE_MASK));
    }
}

TEST_F(CameraShellTest, TheSpeedKeysKeepTheSpeedBetweenATenthAndTwelve)
{
    auto* view = MakeView<DynamicCameraShell>();
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(Key(view, WM_KEYDOWN, 187));
    EXPECT_FLOAT_EQ(CameraShell::GetMoveSpeed(), 12.0f);
    for (int i = 0; i < 20; ++i)
        Key(view, WM_KEYDOWN, 189);
    EXPECT_FLOAT_EQ(CameraShell::GetMoveSpeed(), 0.1f);
    WinTest::SetKeyDown(VK_SHIFT, true);
    Key(view, WM_KEYDOWN, 189);
    EXPECT_FLOAT_EQ(CameraShell::GetMoveSpeed(), 0.1f);
    Key(view, WM_KEYDOWN, 187);
    EXPECT_NEAR(CameraShell::GetMoveSpeed(), 0.2f, 1e-5f);
    WinTest::SetKeyDown(VK_SHIFT, false);
    // A digit picks a preset view and is consumed; another key is not.
    EXPECT_TRUE(Key(view, WM_KEYDOWN, '3'));
    EXPECT_FALSE(Key(view, WM_KEYDOWN, 'Q'));
}

TEST_F(CameraShellTest, ShiftNReloadsTheCameraScript)
{
    auto* staticView = MakeView<StaticCameraShell>();
    WinTest::SetKeyDown(VK_SHIFT, true);
    for (UINT message : {WM_KEYDOWN, WM_CHAR, WM_KEYUP})
        Key(staticView, message, 'N');
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::LoadFromFile StaticCamera"), 3);
    auto* dynamicView = MakeView<DynamicCameraShell>();
    for (UINT message : {WM_KEYDOWN, WM_CHAR, WM_KEYUP})
        Key(dynamicView, message, 'N');
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::LoadFromFile DynamicCamera"), 1);
    WinTest::SetKeyDown(VK_SHIFT, false);
    Key(dynamicView, WM_KEYDOWN, 'N');
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::LoadFromFile DynamicCamera"), 1);
}

TEST_F(CameraShellTest, MouseLookKeepsTheCursorOnTheViewsCentreInScreenCoordinates)
{
    // A view that does not start at the screen's corner: its own points and the screen's differ.
    auto* view = MakeView<DynamicCameraShell>(RECT{100, 50, 500, 350});
    m_script.ViewSwing();
    const POINT centre{100 + 200, 50 + 150};

    Mouse(view, WM_RBUTTONDOWN, POINT{120, 70});
    EXPECT_TRUE(view->GetCameraFlags().GetFlag(CAM_MOUSE_LOOK));
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    POINT want = centre;
    view->GetParent()->LocalToGlobalPoint(&want);
    ClientToScreen(GetHostMainWindow(), &want);
    EXPECT_EQ(cursor.x, want.x);
    EXPECT_EQ(cursor.y, want.y);

    // A move that lands on the centre turns nothing.
    Mouse(view, WM_MOUSEMOVE, centre);
    EXPECT_FLOAT_EQ(view->GetOrbitX(), 0.0f);
    EXPECT_FLOAT_EQ(view->GetOrbitY(), 0.0f);
    // Ten pixels to the right orbits by the look factors.
    Mouse(view, WM_MOUSEMOVE, POINT{centre.x + 10, centre.y});
    EXPECT_NEAR(view->GetOrbitY(), -10 * 3.0f * 0.035f * kPi / 180.0f, 1e-6f);
    EXPECT_FLOAT_EQ(view->GetOrbitX(), 0.0f);

    // With Shift the camera looks instead, and the pitch stops at 0.9.
    WinTest::SetKeyDown(VK_SHIFT, true);
    view->SetLookPitch(0.9f);
    Mouse(view, WM_MOUSEMOVE, POINT{centre.x, centre.y + 40});
    EXPECT_FLOAT_EQ(view->GetLookPitch(), 0.9f);
    WinTest::SetKeyDown(VK_SHIFT, false);

    // Releasing the button puts the cursor back where it was pressed.
    Mouse(view, WM_RBUTTONUP, POINT{centre.x, centre.y});
    EXPECT_FALSE(view->GetCameraFlags().GetFlag(CAM_MOUSE_LOOK));
    GetCursorPos(&cursor);
    POINT pressed{120, 70};
    view->GetParent()->LocalToGlobalPoint(&pressed);
    ClientToScreen(GetHostMainWindow(), &pressed);
    EXPECT_EQ(cursor.x, pressed.x);
    EXPECT_EQ(cursor.y, pressed.y);
    EXPECT_GE(GetCursorShowCount(), 0);
}

TEST_F(CameraShellTest, TheGolferAndBallHitTestsFollowWhatTheCameraShows)
{
    auto* view = MakeView<DynamicCameraShell>();
    m_script.ViewSwing();
    ProcessClock::Advance(2000);
    view->GetCameraCommand().Update();
    PlayerCommand(0, 0).ViewPlayer(true);

    float bx = 0, by = 0;
    ASSERT_TRUE(OnScreen(m_ball, &bx, &by));
    struct Case
    {
        float dx, dy;
        bool onBall;
    };
    const Case cases[] = {{0, 0, true}, {19, -19, true}, {-19, 19, true}, {21, 0, false}, {0, -21, false}};
    for (const Case& c : cases)
    {
        POINT point{static_cast<LONG>(std::lround(bx + c.dx)), static_cast<LONG>(std::lround(by + c.dy))};
        EXPECT_EQ(view->HitTestBall(&point), c.onBall) << c.dx << " " << c.dy;
    }

    // The golfer stands at the ball: just above the ball is on the golfer, the sky's corner not.
    POINT body{static_cast<LONG>(bx), static_cast<LONG>(by - 30)};
    EXPECT_TRUE(view->HitTestGolfer(&body));
    POINT corner{5, 5};
    EXPECT_FALSE(view->HitTestGolfer(&corner));
    // The area always reaches the middle of the screen.
    POINT middle{GetGlobalRenderer()->Width() / 2 + 5, static_cast<LONG>(by - 30)};
    EXPECT_TRUE(view->HitTestGolfer(&middle));

    // A golfer nobody views is not hit; a golfer without a ball has no ball to hit.
    PlayerCommand(0, 0).ViewPlayer(false);
    while (m_golfer->IsViewed())
        m_golfer->AddViewer(-1);
    EXPECT_FALSE(view->HitTestGolfer(&body));
    m_golfer->SetBallInPlay(false);
    POINT ball{static_cast<LONG>(bx), static_cast<LONG>(by)};
    EXPECT_FALSE(view->HitTestBall(&ball));
}

TEST_F(CameraShellTest, OnlyAHumanWaitingToSwingCanBeInteractedWith)
{
    // The level's golfers: 0 a human, 1 a computer golfer (controls of the test's own).
    auto* view = MakeView<DynamicCameraShell>();
    struct Case
    {
        int player;
        std::vector<int> queue;
        bool interacts;
    };
    const Case cases[] = {
        {0, {PLAYERCMD_PRESHOT}, true},
        {0, {PLAYERCMD_SWING, PLAYERCMD_PRESHOT}, true},
        {0, {}, false},
        {0, {PLAYERCMD_PRESHOT, PLAYERCMD_WAIT_IDLE}, false},
        {1, {PLAYERCMD_PRESHOT}, false},
        {5, {PLAYERCMD_PRESHOT}, false},
    };
    for (const Case& c : cases)
    {
        view->SelectGamePlayer(0, c.player);
        if (ControlDouble* control = Group(0)->Control(std::min(c.player, 1)))
        {
            control->ClearCommands();
            for (int id : c.queue)
                control->PostCommand(id);
        }
        EXPECT_EQ(view->CanInteract(), c.interacts) << c.player;
    }
}
} // namespace

namespace
{
// The course view clears its rectangle as it is drawn, so the hole must lie under the panels:
// a panel's piece drawn at the interface's sort orders (9 and up), started before the view or
// after it, comes after the view in the drawing order.
TEST_F(CameraShellTest, TheHoleLiesUnderEveryPanelOfTheInterface)
{
    ShowAnimate before(new SurfaceFrame(12000, POINT{45, 529}, 1.0f, nullptr), 9);
    ShowAnimate after(new SurfaceFrame(12000, POINT{45, 529}, 1.0f, nullptr), 9);
    auto* view = MakeView<DynamicCameraShell>();
    view->StartAnimation(&before, 0);
    view->Activate();
    view->StartAnimation(&after, 0);

    // Every camera's view (the level keeps more than this one) comes before both pieces.
    std::vector<std::string> order;
    for (const SceneObject& seen : AnimatorScene::Instance().AllObjects())
        if (seen.object == &before)
            order.push_back("before");
        else if (seen.object == &after)
            order.push_back("after");
        else if (seen.kind == "CourseViewAnimate" && (order.empty() || order.back() != "view"))
            order.push_back("view");
    EXPECT_EQ(order, (std::vector<std::string>{"view", "before", "after"}));
    view->StopAnimation(&before);
    view->StopAnimation(&after);
    m_level->RemoveShell(view);
}
} // namespace

namespace
{
class MouseLookTest : public CameraShellTest
{
protected:
    // The view stays level: the picture's right is horizontal, its up points up, and the viewer
    // stays above the ball it looks at.
    void ExpectUpright(const char* what)
    {
        const DXMatrix& view = GetGlobalRenderer()->GetViewMatrix();
        // The view's columns are its right, up and forward in the world (row vectors).
        EXPECT_NEAR(view.m[1][0], 0.0f, 1e-4f) << what << ": the picture's right is horizontal";
        EXPECT_GT(view.m[1][1], 0.1f) << what << ": the picture's up points up";
        EXPECT_GT(Viewer().y, m_ball.y + 0.5f * 36.0f) << what << ": the viewer stays above the ground";
    }
};

TEST_F(MouseLookTest, MouseLookStaysUprightAndEndsUpright)
{
    auto* view = MakeView<DynamicCameraShell>(RECT{0, 0, 800, 600});
    m_script.ViewSwing();
    ProcessClock::Advance(2000);
    view->GetCameraCommand().Update();
    const POINT centre{400, 300};
    const POINT moves[] = {{0, -3000},   {0, 3000},      {0, 3000},  {3000, 0},   {-3000, 0},
                           {2500, 2500}, {-2500, -2500}, {0, -6000}, {1200, 4000}};
    for (bool look : {false, true})
    {
        SCOPED_TRACE(look ? "looking (Shift)" : "orbiting");
        WinTest::SetKeyDown(VK_SHIFT, look);
        Mouse(view, WM_RBUTTONDOWN, centre);
        for (const POINT& move : moves)
            for (int step = 0; step < 10; ++step)
            {
                Mouse(view, WM_MOUSEMOVE, POINT{centre.x + move.x / 10, centre.y + move.y / 10});
                view->GetCameraCommand().Update();
                ExpectUpright("while dragging");
            }
        Mouse(view, WM_RBUTTONUP, centre);
        view->GetCameraCommand().Update();
        ExpectUpright("after letting go");
        WinTest::SetKeyDown(VK_SHIFT, false);
    }
}
} // namespace
