// The level keeping the view in step with the watched golfer: camera views of a flight, the shot
// clock, the automatic continue, the ball-options bar, the panel following the turn, and the steps
// that need a golfer when there is none.

#include "LevelFixture.h"

#include "Engine/CourseView.h"
#include "Engine/FloatingMessages.h"
#include "Engine/ShotSounds.h"
#include "Engine/TriClickMeter.h"
#include "Platform/Animator/Animator.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Support/PixelCount.h"

#include <gtest/gtest.h>

namespace
{
TEST_F(LevelTest, TheShotClockStartsOnlyForLimitsOfOneToSixtySecondsOutsidePractice)
{
    struct Case
    {
        int seconds;
        int gameType;
        bool started;
    };
    const Case cases[] = {{0, PLAYGOLF_STANDARD, false},  {61, PLAYGOLF_STANDARD, false},
                          {-5, PLAYGOLF_STANDARD, false}, {1, PLAYGOLF_STANDARD, true},
                          {60, PLAYGOLF_STANDARD, true},  {30, PLAYGOLF_PRACTICE, false}};
    ASSERT_EQ(Load({{0}}), 0);
    for (const Case& c : cases)
    {
        Panel()->m_shotClocks.clear();
        m_settings->ShotClockTime(c.seconds);
        m_settings->GameType(c.gameType);
        m_level->ShowPreShotToolBar();
        EXPECT_EQ(Panel()->m_shotClocks.size(), c.started ? 1u : 0u) << c.seconds << " " << c.gameType;
    }
}

// Every menu of the round opens from the bar: the ball's options, the views and the game's menu,
// then the caddie book, the scorecard and quitting.
TEST_F(LevelTest, ThePreShotBarOffersTheMenusCaddieBookScorecardAndQuit)
{
    ASSERT_EQ(Load({{0}}), 0);
    m_level->ShowPreShotToolBar();
    EXPECT_EQ(Panel()->Column(0), std::vector<int>({TOOLBAR_BALL_OPTIONS, TOOLBAR_VIEW_MENU, TOOLBAR_GAME_MENU,
                                                    TOOLBAR_CADDIE_BOOK, TOOLBAR_SCORECARD, TOOLBAR_QUIT}));
    EXPECT_NE(Panel()->m_bar.GetBarState(), GolfToolBar::STATE_CLEARED);
    m_level->ResetToolBar();
    EXPECT_TRUE(Panel()->Column(0).empty());
    EXPECT_EQ(Panel()->m_bar.GetBarState(), GolfToolBar::STATE_CLEARED);
}

TEST_F(LevelTest, TheBallAtRestOfAComputerGolferArmsNoAutomaticContinue)
{
    ASSERT_EQ(Load({{1}}), 0);
    Group(0)->Control(0)->SetCurrent(PLAYERCMD_BALL_AT_REST);
    m_level->UpdateInterface();
    EXPECT_EQ(m_level->GetAutoContinueDelay(), 0u);
    EXPECT_EQ(Panel()->m_sent, std::vector<int>({HUD_BALL_AT_REST}));
    Group(0)->Control(0)->SetCurrent(0);
    ProcessClock::Advance(1000);
    m_level->UpdateInterface();
    EXPECT_EQ(m_session->Count(PACKET_TOOLBAR, TOOLBAR_CONTINUE), 0);
}

// The player's own press stands for the automatic continue; the continues another machine sends
// for its golfer after each stroke (it may be strokes ahead) leave it armed.
TEST_F(LevelTest, OnlyThePlayersOwnPressDisarmsTheAutomaticContinue)
{
    ASSERT_EQ(Load({{0, 3}}), 0);
    ControlDouble* golfer = Group(0)->Control(0);
    golfer->SetCurrent(PLAYERCMD_BALL_AT_REST);
    m_level->UpdateInterface();
    golfer->SetCurrent(0);
    ASSERT_GT(m_level->GetAutoContinueDelay(), 0u);
    for (int id : {TOOLBAR_CONTINUE, TOOLBAR_SCORECARD})
        SendToolbar(id, 0, 1);
    EXPECT_GT(m_level->GetAutoContinueDelay(), 0u);
    const int before = m_session->Count(PACKET_TOOLBAR, TOOLBAR_CONTINUE);
    ProcessClock::Advance(m_level->GetAutoContinueDelay() + 1);
    m_level->UpdateInterface();
    EXPECT_EQ(m_session->Count(PACKET_TOOLBAR, TOOLBAR_CONTINUE), before + 1)
        << "the own golfer's turn went on by itself";

    golfer->SetCurrent(PLAYERCMD_BALL_AT_REST);
    m_level->UpdateInterface();
    golfer->SetCurrent(0);
    SendToolbar(TOOLBAR_SCORECARD);
    EXPECT_EQ(m_level->GetAutoContinueDelay(), 0u);
}

TEST_F(LevelTest, AHumansTurnContinuesByItselfShortlyAfterTheBallHasRested)
{
    ASSERT_EQ(Load({{0}}), 0);
    ControlDouble* golfer = Group(0)->Control(0);
    golfer->SetCurrent(PLAYERCMD_BALL_AT_REST);
    m_level->UpdateInterface();
    EXPECT_EQ(m_level->GetAutoContinueDelay(), 300u);
    golfer->SetCurrent(0);

    ProcessClock::Advance(300);
    m_level->UpdateInterface();
    EXPECT_EQ(m_session->Count(PACKET_TOOLBAR, TOOLBAR_CONTINUE), 0);

    ProcessClock::Advance(1);
    m_level->UpdateInterface();
    EXPECT_EQ(m_session->Count(PACKET_TOOLBAR, TOOLBAR_CONTINUE), 1);
    EXPECT_EQ(m_level->GetAutoContinueDelay(), 0u);
    EXPECT_EQ(golfer->Queue(), std::vector<int>({PLAYERCMD_FINISH_TURN}));
    ProcessClock::Advance(1000);
    m_level->UpdateInterface();
    EXPECT_EQ(m_session->Count(PACKET_TOOLBAR, TOOLBAR_CONTINUE), 1);
}

TEST_F(LevelTest, AContinuePressedWithinTheDelayPreventsTheAutomaticOne)
{
    ASSERT_EQ(Load({{0}}), 0);
    ControlDouble* golfer = Group(0)->Control(0);
    golfer->SetCurrent(PLAYERCMD_BALL_AT_REST);
    m_level->UpdateInterface();
    golfer->SetCurrent(0);
    ProcessClock::Advance(100);
    SendToolbar(TOOLBAR_CONTINUE);
    ProcessClock::Advance(1000);
    m_level->UpdateInterface();
    EXPECT_EQ(m_session->Count(PACKET_TOOLBAR, TOOLBAR_CONTINUE), 1);
    EXPECT_EQ(golfer->Queue(), std::vector<int>({PLAYERCMD_FINISH_TURN}));
}

TEST_F(LevelTest, AFlightShowsTheBallViewOnceAndTheLandingViewOnceAfterIt)
{
    ASSERT_EQ(Load({{0}}), 0);
    ControlDouble* golfer = Group(0)->Control(0);
    CameraDouble* camera = Camera();
    golfer->SetCurrent(PLAYERCMD_START_TURN);
    m_level->UpdateCameras();
    EXPECT_EQ(camera->Count(CAMERA_VIEW_SWING), 1);

    golfer->SetCurrent(PLAYERCMD_BALL_IN_FLIGHT);
    camera->m_posted.clear();
    struct Step
    {
        DWORD advance;
        int expectedBall;
        int expectedLanding;
    };
    const Step steps[] = {{0, 0, 0}, {500, 0, 0}, {1, 1, 0},    {2999, 1, 0},
                          {1, 1, 0}, {1, 1, 1},   {10000, 1, 1}};
    for (const Step& s : steps)
    {
        ProcessClock::Advance(s.advance);
        m_level->UpdateCameras();
        EXPECT_EQ(camera->Count(CAMERA_VIEW_BALL), s.expectedBall) << s.advance;
        EXPECT_EQ(camera->Count(CAMERA_VIEW_LANDING), s.expectedLanding) << s.advance;
    }

    // The next turn's flight shows both again.
    golfer->SetCurrent(PLAYERCMD_START_TURN);
    m_level->UpdateCameras();
    golfer->SetCurrent(PLAYERCMD_BALL_IN_FLIGHT);
    m_level->UpdateCameras();
    ProcessClock::Advance(501);
    m_level->UpdateCameras();
    EXPECT_EQ(camera->Count(CAMERA_VIEW_BALL), 2);
}

// A ball gone into the water or out of bounds is watched where it went: its rest asks for the
// landing view (of the flight's end) instead of the view beside the ball where it is played next,
// and a human's turn waits longer before it goes on by itself.
TEST_F(LevelTest, APenaltyStrokeIsWatchedWhereItEndedBeforeTheTurnGoesOn)
{
    ASSERT_EQ(Load({{0}}), 0);
    ControlDouble* control = Group(0)->Control(0);
    CameraDouble* camera = Camera();
    CPlayer* golfer = CGameCommand(0).GetPlayer(0);
    ASSERT_NE(golfer, nullptr);
    struct Case
    {
        const char* what;
        bool water, out;
        int view, otherView;
        DWORD delay;
    };
    const Case cases[] = {
        {"to the fairway", false, false, CAMERA_VIEW_POSTSHOT, CAMERA_VIEW_LANDING, 300},
        {"into the water", true, false, CAMERA_VIEW_LANDING, CAMERA_VIEW_POSTSHOT, 3000},
        {"out of bounds", false, true, CAMERA_VIEW_LANDING, CAMERA_VIEW_POSTSHOT, 3000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Round::ShotOutcome outcome;
        outcome.inWater = c.water;
        outcome.outOfBounds = c.out;
        ShotSounds::Struck(*golfer, 8, Round::ShotRequest(), outcome, {});
        control->SetCurrent(PLAYERCMD_START_TURN);
        m_level->UpdateCameras();
        while (camera->PopCommand() != 0)
        {
        }
        camera->m_posted.clear();
        control->SetCurrent(PLAYERCMD_BALL_AT_REST);
        m_level->UpdateCameras();
        m_level->UpdateInterface();
        EXPECT_EQ(camera->Count(c.view), 1);
        EXPECT_EQ(camera->Count(c.otherView), 0);
        EXPECT_EQ(m_level->GetAutoContinueDelay(), c.delay);
        control->SetCurrent(0);
    }
    // The golfer's last stroke is an ordinary one again for whoever comes after.
    ShotSounds::Struck(*golfer, 8, Round::ShotRequest(), Round::ShotOutcome(), {});
}

// A golfer on the click meter is in its flight step while it still clicks: the flight's time runs
// from the strike.
TEST_F(LevelTest, TheBallViewCountsTheFlightFromTheStrikeNotFromTheMetersStart)
{
    ASSERT_EQ(Load({{0}}), 0);
    ControlDouble* control = Group(0)->Control(0);
    CameraDouble* camera = Camera();
    CPlayer* golfer = CGameCommand(0).GetPlayer(0);
    ASSERT_NE(golfer, nullptr);
    control->SetCurrent(PLAYERCMD_START_TURN);
    m_level->UpdateCameras();
    // The meter rises (its full power is 1200 ms away) and the golfer waits for the next click.
    TriClickMeter meter(RECT{0, 0, 800, 600}, 185.0f, POINT{600, 400});
    golfer->ClickMeter(&meter);
    meter.Start(GetTickCount());
    golfer->SetMeterSwingPending(true);
    control->SetCurrent(PLAYERCMD_BALL_IN_FLIGHT);
    for (int i = 0; i < 11; ++i)
    {
        ProcessClock::Advance(100);
        m_level->UpdateCameras();
    }
    EXPECT_EQ(camera->Count(CAMERA_VIEW_BALL), 0) << "the ball is still on the tee";
    golfer->SetMeterSwingPending(false); // the clicks are done: the ball is struck
    golfer->ClickMeter(nullptr);
    m_level->UpdateCameras();
    ProcessClock::Advance(500);
    m_level->UpdateCameras();
    EXPECT_EQ(camera->Count(CAMERA_VIEW_BALL), 0);
    ProcessClock::Advance(1);
    m_level->UpdateCameras();
    EXPECT_EQ(camera->Count(CAMERA_VIEW_BALL), 1);
}

TEST_F(LevelTest, TheWatchedGroupsHoleStateChoosesTheTeeAndEndOfHoleViews)
{
    ASSERT_EQ(Load({{0}}), 0);
    Group(0)->SetCurrent(GAME_START_HOLE);
    m_level->UpdateCameras();
    Group(0)->SetCurrent(GAME_FINISH_HOLE);
    m_level->UpdateCameras();
    Group(0)->SetCurrent(GAME_PLAY_HOLE);
    Group(0)->Control(0)->SetCurrent(PLAYERCMD_BALL_AT_REST);
    m_level->UpdateCameras();
    EXPECT_EQ(Camera()->m_posted,
              std::vector<int>({CAMERA_VIEW_TEE, CAMERA_VIEW_END_OF_HOLE, CAMERA_VIEW_POSTSHOT}));
}

TEST_F(LevelTest, TheGimmeIsOfferedFromBeyond200OrWithinTheGimmeDistance)
{
    struct Case
    {
        int gimme;
        float distance;
        bool offered;
    };
    const Case cases[] = {{201, 5000.0f, true}, {255, 100000.0f, true}, {200, 5000.0f, false},
                          {200, 200.0f, true},  {50, 49.5f, true},      {50, 50.5f, false},
                          {0, 0.0f, true}};
    ASSERT_EQ(Load({{0}}), 0);
    CPlayer* player = CGameCommand(0).GetPlayer(0);
    ASSERT_NE(player, nullptr);
    for (const Case& c : cases)
    {
        APosition pin{};
        player->SetHolePin(pin);
        Position ball = player->GetBallPosition();
        ball.m_point = APosition{};
        ball.m_point.x = c.distance;
        player->UpdateBallPosition(ball, 0);
        ASSERT_FLOAT_EQ(player->GetDistanceFromHole(false), c.distance);
        m_settings->GimmieDistance(c.gimme);
        Panel()->m_bar.RemoveButton(1, -1);
        m_level->ShowBallOptionsToolBar();
        EXPECT_EQ(Panel()->m_bar.FindButton(TOOLBAR_GIMME) != nullptr, c.offered)
            << c.gimme << " " << c.distance;
    }
}

// The ball's options offer the mulligan only for a stroke the game's mulligans can take back.
class MulliganOfferTest : public LevelTest
{
protected:
    bool Offered()
    {
        Panel()->m_bar.RemoveButton(1, -1);
        m_level->ShowBallOptionsToolBar();
        return Panel()->m_bar.FindButton(TOOLBAR_MULLIGAN) != nullptr;
    }
    Round::RoundGame* Game() { return CGolfKernel::GetKernel()->GameManager()->GetGame(0); }
    // Loads one local human whose strokes all stop 100 yards down the fairway.
    void LoadGolfer(int mulligans)
    {
        m_settings->MulligansAllowed(mulligans);
        ASSERT_EQ(Load({{0}}), 0);
        ASSERT_NE(Game(), nullptr);
        Game()->SetShotSource(&m_shots);
        Game()->StartHole();
    }
    struct Shots : Round::IShotSource
    {
        bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
        {
            outcome.rest = request.from;
            outcome.rest.z += 3600.0f;
            return true;
        }
    } m_shots;
};

TEST_F(MulliganOfferTest, OneMulliganIsOfferedAfterAStrokeAndNotAfterItIsSpent)
{
    LoadGolfer(1);
    ASSERT_TRUE(Game()->StartTurn(0));
    EXPECT_FALSE(Offered()) << "no stroke to take back";
    ASSERT_TRUE(Game()->Swing(0));
    EXPECT_TRUE(Offered());
    ASSERT_TRUE(PlayerCommand(0, 0).TakeMulligan());
    ASSERT_TRUE(Game()->StartTurn(0));
    ASSERT_TRUE(Game()->Swing(0));
    EXPECT_FALSE(Offered()) << "the one mulligan is spent";
}

TEST_F(MulliganOfferTest, AGameWithoutMulligansNeverOffersOne)
{
    LoadGolfer(0);
    ASSERT_TRUE(Game()->StartTurn(0));
    ASSERT_TRUE(Game()->Swing(0));
    EXPECT_FALSE(Offered());
    EXPECT_FALSE(PlayerCommand(0, 0).TakeMulligan());
}

TEST_F(LevelTest, ThePanelFollowsTheTurnFromOneLocalHumanToAnother)
{
    ASSERT_EQ(Load({{0, 0, 1}}), 0);
    ASSERT_EQ(Panel()->m_player, 0);
    ASSERT_TRUE(PlayerCommand(0, 1).StartTurn());
    m_level->UpdateInterface();
    EXPECT_EQ(Panel()->m_player, 1);
    EXPECT_EQ(Camera()->m_player, 1);

    PlayerCommand(0, 1).FinishTurn();
    ASSERT_TRUE(PlayerCommand(0, 2).StartTurn());
    m_level->UpdateInterface();
    EXPECT_EQ(Panel()->m_player, 1);
    EXPECT_EQ(Camera()->m_player, 1);
}

TEST_F(LevelTest, ARemoteGolferToPlayDoesNotTakeThePanel)
{
    ASSERT_EQ(Load({{0, 3}}), 0);
    ASSERT_TRUE(PlayerCommand(0, 1).StartTurn());
    m_level->UpdateInterface();
    EXPECT_EQ(Panel()->m_player, 0);
}

// A golfer of this machine who lifted the ball for a drop is offered the drop bar, whose Enter
// drops the ball; a move hides the bar and the next step lays it out again. Golfers of the
// computer or of another machine drop by themselves: no bar.
TEST_F(LevelTest, AHumanHoldingTheBallForADropIsOfferedTheDropBar)
{
    ASSERT_EQ(Load({{1, 3, 0}}), 0);
    GolfToolBar& bar = Panel()->m_bar;
    for (int player : {0, 1, 2})
    {
        Panel()->m_player = player;
        m_level->ShowPreShotToolBar();
        Group(0)->Control(player)->SetCurrent(PLAYERCMD_PICKUP_BALL);
        m_level->UpdateInterface();
        ASSERT_EQ(Panel()->m_player, player);
        EXPECT_EQ(bar.GetBarState() == GolfToolBar::STATE_DROP, player == 2) << player;
        Group(0)->Control(player)->SetCurrent(0);
    }
    std::vector<int> buttons = Panel()->Column(0);
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons.front(), TOOLBAR_DROP_BALL);
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), TOOLBAR_CANCEL), 0);
    EXPECT_TRUE(bar.IsShowing());

    // A move hides the bar until the golfer, having moved, holds the ball again.
    ControlDouble* golfer = Group(0)->Control(2);
    golfer->SetCurrent(PLAYERCMD_PICKUP_BALL);
    const int panelTicks = Panel()->m_ticks;
    m_level->UpdateInterface();
    EXPECT_EQ(Panel()->m_ticks, panelTicks + 1) << "the panel goes on while the ball is held";
    SendToolbar(TOOLBAR_MOVE_FORWARD, 0, 2);
    EXPECT_FALSE(bar.IsShowing());
    m_level->UpdateInterface();
    EXPECT_FALSE(bar.IsShowing()) << "the move is still to come";
    ASSERT_EQ(golfer->Queue(), std::vector<int>({PLAYERCMD_MOVE_BODY_FORWARD}));
    golfer->ClearCommands();
    m_level->UpdateInterface();
    EXPECT_TRUE(bar.IsShowing()) << "the bar comes back while the ball is held";

    // Enter drops the ball; the bar does not come back while the drop is on its way.
    ShellEvent enter = ShellEvent::Key(WM_KEYDOWN, 0, VK_RETURN);
    EXPECT_TRUE(m_level->OnKey(&enter));
    EXPECT_EQ(golfer->Queue(), std::vector<int>({PLAYERCMD_DROP_BALL}));
    m_level->UpdateInterface();
    EXPECT_FALSE(bar.IsShowing());
    EXPECT_FALSE(bar.FindButton(TOOLBAR_DROP_BALL));
    EXPECT_FALSE(m_level->OnKey(&enter)) << "no second drop";
}

TEST_F(LevelTest, WithoutAnActiveControlTheStepsThatNeedItAreSkipped)
{
    ASSERT_EQ(Load({{0}}), 0);
    // The panel shows a game nobody plays here, then a golfer without a controller.
    for (int game : {7, 0})
    {
        Panel()->m_game = game;
        Panel()->m_player = game == 0 ? 5 : 0;
        int panelTicks = Panel()->m_ticks;
        int cameraTicks = Camera()->m_ticks;
        m_level->UpdateInterface();
        EXPECT_TRUE(m_level->UpdateCameras());
        EXPECT_EQ(Panel()->m_ticks, panelTicks + 1);
        EXPECT_EQ(Camera()->m_ticks, cameraTicks + 1);
        m_level->ShowPreShotToolBar();
        m_level->ShowBallOptionsToolBar();
        m_level->ShowGameMenuToolBar();
        m_level->ShowDropToolBar(true, false);
        // A watched game that no group plays closes the level.
        EXPECT_EQ(m_level->Tick(), game == 0);
    }
}

TEST_F(LevelTest, ThePracticeHolesGameMenuReadsTheStrokesOfTheHoleInPlay)
{
    m_settings->GameType(PLAYGOLF_PRACTICE);
    m_settings->PracticeHole(PRACTICEHOLE_RANGE);
    ASSERT_EQ(Load({{0}}), 0);
    Group(0)->SetHole(PRACTICEHOLE_RANGE);
    m_level->ShowGameMenuToolBar();
    EXPECT_EQ(Panel()->Column(1), std::vector<int>({TOOLBAR_SAVE_GAME, TOOLBAR_QUIT}));
    m_level->UpdateInterface();
    EXPECT_TRUE(m_level->UpdateCameras());
}

TEST_F(LevelTest, TheLayoutsPutTheirButtonsInTheirColumns)
{
    ASSERT_EQ(Load({{0}}), 0);
    m_level->ShowLayoutChoice();
    EXPECT_EQ(Panel()->Column(1), std::vector<int>({28227, 28228}));
    m_level->ShowLayoutB();
    EXPECT_EQ(Panel()->Column(2), std::vector<int>({28233, 28231, 28234}));
    EXPECT_EQ(Panel()->Column(1), std::vector<int>({28227, 28228, 28232}));
    Panel()->m_bar.RemoveButton(1, -1);
    m_level->ShowLayoutD();
    EXPECT_EQ(Panel()->Column(2), std::vector<int>({28233, 28232, 28231, 28234}));
    EXPECT_TRUE(Panel()->m_bar.IsShowing());
}

TEST_F(LevelTest, WatchingAnotherGolferMovesThePanel)
{
    ASSERT_EQ(Load({{0}, {1, 1}}), 0);
    Send(PACKET_WATCH_PLAYER, PACKETCODE_WATCH_PLAYER, 1, 1, nullptr, 0);
    // The session routes kind 9 to the level; here the level is asked directly.
    NetworkPacket packet(PACKET_WATCH_PLAYER, 0, 0, nullptr);
    packet.SetSubType(PACKETCODE_WATCH_PLAYER);
    packet.SetGameID(1);
    packet.SetPlayerID(1);
    EXPECT_TRUE(m_level->OnWatchPlayerPacket(&packet));
    EXPECT_EQ(Panel()->m_game, 1);
    EXPECT_EQ(Panel()->m_player, 1);
    EXPECT_EQ(Panel()->m_focus, 1);
    EXPECT_EQ(m_level->GetWatchedGroup(), 1);
}
} // namespace

namespace
{
// The views show the computer golfer whose turn it is: its swing view, its flight and its ball at
// rest, each view asked for once however long the state lasts; the turn counts as shown only once
// no view is still to come or under way, and only then does the panel (in a group of computer
// golfers) name the golfer; the next turn brings the views back.
TEST_F(LevelTest, AComputerGolfersTurnIsShownFromItsStartToItsBallAtRest)
{
    ASSERT_EQ(Load({{1, 1}}), 0);
    CameraDouble* camera = Camera();
    ControlDouble* second = Group(0)->Control(1);
    ASSERT_TRUE(PlayerCommand(0, 1).StartTurn());
    second->SetCurrent(PLAYERCMD_START_TURN);
    m_level->UpdateInterface();
    m_level->UpdateCameras();
    m_level->UpdateCameras();
    EXPECT_EQ(Panel()->m_player, 0) << "the panel waits for the views";
    EXPECT_EQ(camera->m_player, 1);
    EXPECT_EQ(camera->Count(CAMERA_VIEW_SWING), 1);
    EXPECT_FALSE(m_level->IsTurnShown(0, 1)) << "the swing view is still to come";
    m_level->TickShell(camera); // the camera has come round to the golfer
    EXPECT_TRUE(m_level->IsTurnShown(0, 1));
    EXPECT_FALSE(m_level->IsTurnShown(0, 0)) << "the views are not on the other golfer";
    // Nobody of this machine plays in the group: the panel names the golfer once it is shown.
    EXPECT_EQ(Panel()->m_player, 0);
    m_level->UpdateCameras();
    EXPECT_EQ(Panel()->m_player, 1);

    second->SetCurrent(PLAYERCMD_BALL_IN_FLIGHT);
    m_level->UpdateCameras();
    ProcessClock::Advance(501);
    m_level->UpdateInterface();
    m_level->UpdateCameras();
    EXPECT_EQ(camera->Count(CAMERA_VIEW_BALL), 1);
    EXPECT_EQ(camera->m_player, 1);
    EXPECT_FALSE(m_level->IsTurnShown(0, 1));

    second->SetCurrent(PLAYERCMD_BALL_AT_REST);
    for (int i = 0; i < 3; ++i)
        m_level->UpdateCameras();
    EXPECT_EQ(camera->Count(CAMERA_VIEW_POSTSHOT), 1);

    PlayerCommand(0, 1).FinishTurn();
    ASSERT_TRUE(PlayerCommand(0, 0).StartTurn());
    second->SetCurrent(PLAYERCMD_WAIT_TURN);
    Group(0)->Control(0)->SetCurrent(PLAYERCMD_START_TURN);
    m_level->UpdateInterface();
    m_level->UpdateCameras();
    EXPECT_EQ(camera->m_player, 0);
    EXPECT_EQ(camera->Count(CAMERA_VIEW_SWING), 2);
}
} // namespace

namespace
{
// A golfer of another machine is shown as a computer golfer is: the views go to it from its turn's
// start, the panel staying with the local human.
TEST_F(LevelTest, AGolferOfAnotherMachineIsShownFromItsTurnsStart)
{
    ASSERT_EQ(Load({{0, 3}}), 0);
    CameraDouble* camera = Camera();
    ASSERT_TRUE(PlayerCommand(0, 1).StartTurn());
    Group(0)->Control(1)->SetCurrent(PLAYERCMD_START_TURN);
    m_level->UpdateInterface();
    m_level->UpdateCameras();
    m_level->UpdateCameras();
    EXPECT_EQ(Panel()->m_player, 0);
    EXPECT_EQ(camera->m_player, 1);
    EXPECT_EQ(camera->Count(CAMERA_VIEW_SWING), 1);
    EXPECT_FALSE(m_level->IsTurnShown(0, 1)) << "the swing view is still to come";
    m_level->TickShell(camera);
    EXPECT_TRUE(m_level->IsTurnShown(0, 1));
}
} // namespace

namespace
{
// The level lays the floating lines out on each of its steps: a chat line of another machine and
// a side bet's result, queued as the session and the recreational level queue them, are drawn over
// the course across the level's width, and go after a while.
TEST_F(LevelTest, TheLevelsStepDrawsTheFloatingLinesOverTheCourse)
{
    RemoteMessage::Flush();
    Animator animator;
    CourseViewAnimate view;
    view.SetSortOrder(1);
    animator.AddAnimation(&view);
    ASSERT_EQ(Load({{0}}), 0);
    RemoteMessage chat("Bea: nice shot!");
    RemoteMessage bet("Ann won $10 on Long Drive.");
    EXPECT_FALSE(AnimatorScene::Instance().FindText("Bea: nice shot!"));
    EXPECT_TRUE(m_level->Tick());
    SceneObject shown;
    ASSERT_TRUE(AnimatorScene::Instance().FindText("Bea: nice shot!", &shown));
    EXPECT_EQ(shown.rows, std::vector<std::string>({"Bea: nice shot!", "Ann won $10 on Long Drive."}));
    EXPECT_EQ(RemoteMessage::GetLayoutWidth(), 800);
    EXPECT_LE(shown.bounds.right, 800);
    // Drawn: the band's navy under white letters, over the see-through course.
    int width = 0, height = 0;
    ScreenshotSize(&width, &height);
    Canvas canvas(width, height);
    RasteriseScene(canvas);
    EXPECT_EQ(canvas.AlphaAt(400, 300), 0) << "the course shows through below the lines";
    EXPECT_GT(TestPixels::CountNear(canvas, shown.bounds, 0xFFFFFF, 40), 30);
    EXPECT_GT(TestPixels::CountNear(canvas, shown.bounds, 0x00244E, 8), 100);

    // Ten seconds on the level's step lets them go.
    ProcessClock::Advance(FloatingMessages::kLineLife);
    EXPECT_TRUE(m_level->Tick());
    EXPECT_TRUE(RemoteMessage::Messages().empty());
    EXPECT_FALSE(AnimatorScene::Instance().FindText("Bea: nice shot!"));
    animator.RemoveAnimation(&view);
}
} // namespace
