// The swing views in a level with a human golfer: the cursor on the golfer addresses the ball, a
// click starts the swing through the golfer's own group and waits for its end, the meter shows for
// the golfers who swing with it, and a golfer whose control is gone stops nothing.

#include "CameraFixture.h"

#include "Game/OnCourse/ClickMeterShell.h"
#include "Game/OnCourse/SwingCameraShells.h"
#include "Engine/TriClickMeter.h"
#include "Support/RecordingShell.h"
#include "Platform/Win/Window.h"

#include <gtest/gtest.h>

namespace
{
// A control that ends in the step that plays its swing when asked to.
class SwingControl : public ControlDouble
{
public:
    using ControlDouble::ControlDouble;
    bool Tick() override
    {
        ++m_ticks;
        if (GetCommand() == PLAYERCMD_SWING)
            ++m_swings;
        return !(m_endOnSwing && GetCommand() == PLAYERCMD_SWING);
    }
    int m_swings = 0;
    bool m_endOnSwing = false;
};

class SwingControls : public IPlayerControlMaker
{
public:
    PlayerControlShell* CreatePlayerControl(int type, int game, int index) override
    {
        auto* control = new SwingControl(game, index, type);
        m_made.push_back(control);
        return control;
    }
    std::vector<SwingControl*> m_made;
};

class SwingViews : public IRoundViewMaker
{
public:
    explicit SwingViews(CAnimatedDisplayShell* screen) : m_screen(screen) {}
    CameraShell* CreateSwingCamera(bool dynamic, const RECT& rect) override
    {
        m_view = m_static ? static_cast<CameraShell*>(new StaticSwingCameraShell(rect))
                          : static_cast<CameraShell*>(new DynamicSwingCameraShell(rect));
        return m_view;
    }
    InterfaceControlShell* CreateInterfaceControl(CameraShell*, GameLevelShell*) override
    {
        m_panel = new PanelDouble(RECT{0, 0, 800, 600}, m_screen);
        return m_panel;
    }
    CAnimatedDisplayShell* m_screen;
    bool m_static = false;
    CameraShell* m_view = nullptr;
    PanelDouble* m_panel = nullptr;
};

class SwingCameraTest : public CameraLevelTest
{
protected:
    void SetUp() override
    {
        CameraLevelTest::SetUp();
        SetPlayerControlMaker(&m_controls);
    }
    void TearDown() override
    {
        SetPlayerControlMaker(nullptr);
        SetRoundViewMaker(nullptr);
        CAnimationCommand().SetDynamic();
    }

    // A group of a human and a computer golfer, played by the level's own group shell.
    void LoadRound(bool staticView = false)
    {
        m_views.m_static = staticView;
        AddGolfers(0, {0, 1});
        m_level->m_types.clear();
        SetRoundViewMaker(&m_views);
        ASSERT_EQ(m_level->LoadLevel(nullptr, false), 0);
        m_view = m_views.m_view;
        ASSERT_NE(m_view, nullptr);
        CGameCommand(0).StartHole();
        m_golfer = CGameCommand(0).GetPlayer(0);
        ASSERT_NE(m_golfer, nullptr);
        m_ball = m_golfer->GetBallPosition().m_point;
        m_view->SelectGamePlayer(0, 0);
        PlayerCommand(0, 0).ViewPlayer(true);
        ScriptCommand script;
        script.SelectGame(0);
        script.SelectPlayer(0);
        script.ViewSwing();
        ProcessClock::Advance(2000);
        m_view->GetCameraCommand().Update();
        m_human = m_controls.m_made.at(0);
        m_human->ClearCommands();
        // The human's turn has begun: it has stepped up to its ball and waits to swing.
        ASSERT_TRUE(PlayerCommand(0, 0).StartTurn());
        m_human->PostCommand(PLAYERCMD_PRESHOT);
        EngineCalls::Clear();
    }
    // The golfer's place on screen, as the level's parent coordinates give it to the view.
    // The golfer stands at address a little to the left of the ball; its middle, waist high.
    POINT OnGolfer()
    {
        const APosition pin = m_golfer->GetHolePin();
        const float dx = pin.x - m_ball.x, dz = pin.z - m_ball.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        const APosition body(m_ball.x - dz / length * 26.0f, m_ball.y + 36.0f,
                             m_ball.z + dx / length * 26.0f);
        float sx = 0, sy = 0;
        EXPECT_TRUE(OnScreen(body, &sx, &sy));
        return POINT{static_cast<LONG>(sx), static_cast<LONG>(sy)};
    }
    bool CursorAt(POINT point)
    {
        ShellEvent event = ShellEvent::Mouse(WM_MOUSEMOVE, 0, point);
        return m_view->OnSetCursor(&event);
    }
    bool Click(POINT point)
    {
        ShellEvent event = ShellEvent::Mouse(WM_LBUTTONDOWN, 0, point);
        return m_view->OnMouse(&event);
    }
    void Step() { m_level->TickShell(m_view); }

    SwingControls m_controls;
    SwingViews m_views{nullptr};
    CameraShell* m_view = nullptr;
    SwingControl* m_human = nullptr;
};

TEST_F(SwingCameraTest, AClickOnTheGolferStartsTheSwingAndTheViewWaitsForItsEnd)
{
    m_views.m_screen = m_screen;
    LoadRound();
    const POINT golfer = OnGolfer();
    ASSERT_TRUE(CursorAt(golfer));
    EXPECT_TRUE(m_view->GetCameraFlags().GetFlag(CAM_SWING_READY));
    EXPECT_EQ(GetCursorId(), SwingViewParts::kAddressCursor);
    EXPECT_GE(m_human->FindCommand(PLAYERCMD_ADDRESS_BALL, false), 0);
    // The address is posted once however often the cursor is asked.
    CursorAt(golfer);
    m_human->FindCommand(PLAYERCMD_ADDRESS_BALL, true);
    EXPECT_LT(m_human->FindCommand(PLAYERCMD_ADDRESS_BALL, false), 0);

    EXPECT_TRUE(Click(golfer));
    EXPECT_EQ(m_views.m_panel->m_sent, std::vector<int>({HUD_HIDE_SLOPE_GRID}));
    EXPECT_EQ(m_view->PeekCommand(), CAMERA_SWING_START);
    const int ticks = m_human->m_ticks;
    Step();
    // The swing went to the front of the golfer's queue and was played in the same step.
    EXPECT_EQ(m_human->m_swings, 1);
    EXPECT_EQ(m_human->m_ticks, ticks + 1);
    EXPECT_TRUE(m_view->IsSwingHudHidden());
    EXPECT_EQ(m_view->PeekCommand(), CAMERA_SWING_WAIT);

    // The wait goes on until the ball is at rest or the golfer is back before the shot.
    m_human->ClearCommands();
    m_human->PostCommand(PLAYERCMD_BALL_IN_FLIGHT);
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_TRUE(m_view->IsSwingHudHidden());
    EXPECT_GE(m_view->FindCommand(CAMERA_SWING_WAIT, false), 0);
    m_human->ClearCommands();
    m_human->PostCommand(PLAYERCMD_BALL_AT_REST);
    Step();
    EXPECT_FALSE(m_view->IsSwingHudHidden());
    EXPECT_LT(m_view->FindCommand(CAMERA_SWING_WAIT, false), 0);
    EXPECT_GE(GetCursorShowCount(), 0);
}

TEST_F(SwingCameraTest, OnlyAHumanWaitingToSwingWithTheCursorOnItGetsTheAddressCursor)
{
    m_views.m_screen = m_screen;
    LoadRound(true);
    const POINT golfer = OnGolfer();
    struct Case
    {
        const char* name;
        int player;
        bool preshot;
        POINT point;
        bool ready;
    };
    const Case cases[] = {
        {"human on the golfer", 0, true, golfer, true},
        {"human in the sky", 0, true, POINT{5, 5}, false},
        {"human not before the shot", 0, false, golfer, false},
        {"computer golfer", 1, true, golfer, false},
        {"no control", 7, true, golfer, false},
    };
    for (const Case& c : cases)
    {
        m_view->SelectGamePlayer(0, c.player);
        for (SwingControl* control : m_controls.m_made)
        {
            control->ClearCommands();
            if (c.preshot)
                control->PostCommand(PLAYERCMD_PRESHOT);
        }
        // (A false answer may still be taken by a child of the view, the meter's panel.)
        const bool answered = CursorAt(c.point);
        if (c.ready)
            EXPECT_TRUE(answered) << c.name;
        EXPECT_EQ(m_view->GetCameraFlags().GetFlag(CAM_SWING_READY), c.ready) << c.name;
        // A click starts a swing only while the golfer is ready.
        Click(c.point);
        EXPECT_EQ(m_view->FindCommand(CAMERA_SWING_START, false) >= 0, c.ready) << c.name;
        m_view->ClearCommands();
    }
}

// The turn begins for the player when the view has come round to the golfer: until then a click on
// the golfer (one meant for the last stroke, or made while the view swings to the next golfer or
// the next tee) starts nothing, and the first click after it does.
TEST_F(SwingCameraTest, AClickBeforeTheViewHasComeRoundToTheGolferStartsNoSwing)
{
    m_views.m_screen = m_screen;
    LoadRound();
    const POINT golfer = OnGolfer();
    ASSERT_FALSE(m_view->GetCameraCommand().IsTransition());

    // The swing view of the turn is still to come.
    m_view->PostCommand(CAMERA_VIEW_SWING);
    CursorAt(golfer);
    EXPECT_FALSE(m_view->GetCameraFlags().GetFlag(CAM_SWING_READY));
    Click(golfer);
    EXPECT_LT(m_view->FindCommand(CAMERA_SWING_START, false), 0);
    m_view->ClearCommands();

    // The camera is on its way to the golfer.
    ScriptCommand script;
    script.SelectGame(0);
    script.SelectPlayer(1);
    script.ViewSwing();
    m_view->GetCameraCommand().Update();
    ASSERT_TRUE(m_view->GetCameraCommand().IsTransition());
    CursorAt(golfer);
    EXPECT_FALSE(m_view->GetCameraFlags().GetFlag(CAM_SWING_READY));
    Click(golfer);
    EXPECT_LT(m_view->FindCommand(CAMERA_SWING_START, false), 0);

    // Come round: the golfer is ready.
    script.SelectPlayer(0);
    script.ViewSwing();
    ProcessClock::Advance(5000);
    m_view->GetCameraCommand().Update();
    ASSERT_FALSE(m_view->GetCameraCommand().IsTransition());
    const POINT now = OnGolfer();
    CursorAt(now);
    EXPECT_TRUE(m_view->GetCameraFlags().GetFlag(CAM_SWING_READY));
    Click(now);
    EXPECT_GE(m_view->FindCommand(CAMERA_SWING_START, false), 0);
}

// The dynamic view's golfer area stretches from the golfer to 100 pixels past the middle of the
// screen, so the cursor need not find a golfer standing off to one side.
TEST_F(SwingCameraTest, TheDynamicViewsGolferAreaReachesAHundredPixelsPastTheMiddle)
{
    m_views.m_screen = m_screen;
    LoadRound();
    const POINT golfer = OnGolfer();
    RECT full{};
    m_display.FullScreenRect(&full);
    const int middle = (full.right - full.left) / 2;
    // Where, along the golfer's waist, the cursor readies the swing.
    int first = -1, last = -1;
    for (int x = 0; x < full.right; ++x)
    {
        m_view->GetCameraFlags().SetFlag(CAM_SWING_READY, false);
        CursorAt(POINT{x, golfer.y});
        if (!m_view->GetCameraFlags().GetFlag(CAM_SWING_READY))
            continue;
        if (first < 0)
            first = x;
        EXPECT_EQ(last, first < x ? x - 1 : -1) << "the area has a gap before " << x;
        last = x;
    }
    ASSERT_GE(first, 0);
    EXPECT_LE(first, golfer.x);
    EXPECT_GE(last, golfer.x);
    if (golfer.x < middle)
        EXPECT_EQ(last, middle + 99);
    else
        EXPECT_EQ(first, middle - 100);
}

TEST_F(SwingCameraTest, TheMeterShowsForItsControlMethodsAndTheSpaceBarClicksIt)
{
    m_views.m_screen = m_screen;
    LoadRound();
    auto* view = static_cast<DynamicSwingCameraShell*>(m_view);
    ASSERT_NE(view->GetClickMeter(), nullptr);
    TriClickMeter* meter = view->GetClickMeter()->GetMeter();
    struct Case
    {
        int method;
        bool shown;
    };
    const Case cases[] = {{1024, true}, {2048, true}, {512, false}, {256, false}, {0, false}};
    for (const Case& c : cases)
    {
        m_golfer->SetControlMethod(c.method);
        EXPECT_EQ(m_golfer->GetControlMethod(), c.method);
        Step();
        EXPECT_EQ(view->GetCameraFlags().GetFlag(CAM_METER_SHOWN), c.shown) << c.method;
        EXPECT_EQ(m_golfer->ClickMeter(), c.shown ? meter : nullptr) << c.method;
    }
    // A method the profile's byte cannot keep leaves the stored one.
    m_golfer->SetControlMethod(1024);
    m_golfer->SetControlMethod(300);
    EXPECT_EQ(m_golfer->GetControlMethod(), 1024);

    Step();
    ASSERT_TRUE(meter->Start(GetTickCount()));
    ProcessClock::Advance(600);
    ShellEvent space = ShellEvent::Key(WM_KEYDOWN, 0, VK_SPACE);
    EXPECT_TRUE(view->OnKey(&space));
    EXPECT_EQ(meter->GetState(), TriClickMeter::STATE_ACCURACY);
    // While the meter runs a press of the left button is the meter's, not a new swing.
    EXPECT_TRUE(Click(OnGolfer()));
    EXPECT_LT(view->FindCommand(CAMERA_SWING_START, false), 0);
}

// A screen opened over the round (the scorecard, the caddie book, a dialog: each holds the keys
// while it is open) is not drawn under the dial: the dial goes while it is open, and comes back as
// it was, a running swing still running, when it closes. A panel of the round itself keeps it.
TEST_F(SwingCameraTest, TheDialGoesWhileAScreenOverTheRoundIsOpen)
{
    m_views.m_screen = m_screen;
    LoadRound();
    auto* view = static_cast<DynamicSwingCameraShell*>(m_view);
    TriClickMeter* meter = view->GetClickMeter()->GetMeter();
    m_golfer->SetControlMethod(1024);
    Step();
    ASSERT_TRUE(view->GetCameraFlags().GetFlag(CAM_METER_SHOWN));
    ASSERT_TRUE(meter->IsShown());
    ASSERT_TRUE(meter->Start(GetTickCount()));

    struct Case
    {
        CShell* holder;
        bool dialShown;
    };
    RecordingShell over("scorecard", &m_log);
    const Case cases[] = {{&over, false}, {view->GetClickMeter(), true}};
    for (const Case& c : cases)
    {
        CShell::PushCapture(c.holder);
        Step();
        EXPECT_EQ(meter->IsShown(), c.dialShown) << (c.holder == &over ? "a screen" : "the dial's panel");
        CShell::RemoveCapture(c.holder);
        Step();
        EXPECT_TRUE(meter->IsShown());
        EXPECT_TRUE(meter->IsRunning()) << "the swing under the screen goes on";
    }
}

// Every stroke rolls into the cup over two seconds.
class HoledPutts : public Round::IShotSource
{
public:
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        outcome.path = {{request.from, 0.0f}, {request.cup, 2.0f}};
        outcome.rest = request.cup;
        outcome.lie = CourseData::Lie::Green;
        outcome.holed = true;
        return true;
    }
};

// The meter stays while the holing putt rolls to the cup, and goes once the ball has dropped.
TEST_F(SwingCameraTest, TheMeterGoesOnceTheGolferHasHoledOut)
{
    m_views.m_screen = m_screen;
    LoadRound();
    HoledPutts putts;
    Round::RoundGame* game = m_kernel.GameManager()->GetGame(0);
    game->SetShotSource(&putts);
    m_golfer->SetControlMethod(1024);
    Step();
    ASSERT_TRUE(m_view->GetCameraFlags().GetFlag(CAM_METER_SHOWN));
    ASSERT_TRUE(game->Swing(0));
    ProcessClock::Advance(1000);
    Step();
    EXPECT_TRUE(m_view->GetCameraFlags().GetFlag(CAM_METER_SHOWN)) << "the putt still rolls";
    ProcessClock::Advance(1500);
    Step();
    EXPECT_FALSE(m_view->GetCameraFlags().GetFlag(CAM_METER_SHOWN));
    EXPECT_EQ(m_golfer->ClickMeter(), nullptr);
    game->SetShotSource(m_kernel.GameManager()->GetShotSource());
}

TEST_F(SwingCameraTest, ASwingOfAGolferWithoutAControlSendsNothingAndEndsItsWait)
{
    m_views.m_screen = m_screen;
    LoadRound();
    m_view->SelectGamePlayer(0, 7);
    m_view->PostCommand(CAMERA_SWING_START);
    Step();
    EXPECT_EQ(m_human->m_swings, 0);
    Step();
    EXPECT_FALSE(m_view->IsSwingHudHidden());
    EXPECT_EQ(m_view->GetQueueLength(), 0);
    EXPECT_GE(GetCursorShowCount(), 0);
}

TEST_F(SwingCameraTest, TheSwingIsSteppedByTheGolfersOwnGroupWhichLetsAnEndedControlGo)
{
    m_views.m_screen = m_screen;
    LoadRound();
    GameShell* group = m_level->GetGroupShell(0);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->FindPlayerControl(0), m_human);
    m_human->m_endOnSwing = true;
    m_view->PostCommand(CAMERA_SWING_START);
    Step();
    // The group no longer lists the control that ended, and the view's wait ends without it.
    EXPECT_EQ(group->FindPlayerControl(0), nullptr);
    EXPECT_EQ(group->GetControls().size(), 1u);
    Step();
    EXPECT_FALSE(m_view->IsSwingHudHidden());
}
} // namespace
