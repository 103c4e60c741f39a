/*
 * Runs one golfer's turn as a chain of queued commands: Tick passes the current command to its
 * handler, which acts on the golfer and posts the next step. A normal stroke goes from waiting
 * through turn start, pre-shot, swing, flight and rest to post-shot, then finishes the turn; a
 * required drop branches off at turn start and returns to waiting. Waiting states post themselves
 * again instead of blocking, and numbered stamps of m_clock limit how long some of them last.
 * Packets from other machines act on the same golfer through OnPacket. Activate must select the
 * game and player before the handlers use them.
 */
#include "Game/Round/PlayerControlShell.h"

#include "Game/Round/TurnView.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Refusal.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"
#include "Game/Round/CaddieShell.h"
#include "Engine/GolfKernel.h"
#include "Platform/Utils/Debug.h"

// Shared by the controls, so the flight script is started once per followed flight. OnBallInFlight
// sets it on the first step of a flight and clears it when body and ball have stopped.
bool PlayerControlShell::s_followingFlight = false;

namespace
{
// The caddie's commands.
constexpr int kCaddieHoleStart = 101;
constexpr int kCaddieTurnStart = 102;
// The top shell's command after a replay.
constexpr int kAppRecordBookAfterGame = 120;
// Script events of this kind are switched off while a ball is dropped.
constexpr int kDropEventKind = 2;
// Attributes of positions the controls test and set.
constexpr uint32_t kOnTheTee = 0x8000;
} // namespace

// The caddie exists from construction, so GetCaddie can answer and take commands before Activate
// has attached it to the shell tree.
PlayerControlShell::PlayerControlShell(int gameId, int playerIndex)
    : m_playerIndex(playerIndex), m_gameId(gameId), m_caddie(new CaddieShell(gameId, playerIndex))
{
}

PlayerControlShell::~PlayerControlShell()
{
    // Once attached, the caddie goes with the other children; before that it is the control's own.
    if (!m_caddieAttached)
        delete m_caddie;
    m_caddie = nullptr;
}

void PlayerControlShell::Activate()
{
    CGolfShell::Activate();
    // The first step does nothing: the control is ticked once before its turn can begin.
    PostCommandFirst(0);
    // The selections come before the view test and the script load below, which ask about the
    // selected game and player.
    m_game.Select(m_gameId);
    m_player.Select(m_gameId, m_playerIndex);
    if (m_game.IsViewed())
    {
        m_script.LoadMotionScript(m_gameId, m_playerIndex);
        m_player.ViewPlayer(true);
    }
    // Activate may run more than once; the flag keeps the caddie from being added to the children
    // a second time, and it also hands over the duty to delete it.
    if (!m_caddieAttached && m_caddie)
    {
        m_caddieAttached = true;
        AddShell(m_caddie);
    }
    m_clock.Stamp(0);
    m_clock.Stamp(5);
}

bool PlayerControlShell::Tick()
{
    // Stamped before the handler runs, so TimeSinceTurnStart counts from the start of this tick
    // and includes the time its handler takes.
    m_clock.Stamp(0);
    switch (GetCommand())
    {
    case PLAYERCMD_SWING:
        OnSwing();
        break;
    case PLAYERCMD_AMBIENT_MOTION:
        OnAmbientMotion();
        break;
    case PLAYERCMD_PRESHOT:
        OnPreShot();
        break;
    case PLAYERCMD_POSTSHOT:
        OnPostShot();
        break;
    case PLAYERCMD_START_TURN:
        OnStartTurn();
        break;
    case PLAYERCMD_FINISH_TURN:
        OnFinishTurn();
        break;
    case PLAYERCMD_GIMME:
        OnGimme();
        break;
    case PLAYERCMD_MULLIGAN:
        OnMulligan();
        break;
    case PLAYERCMD_PICKUP_BALL:
        OnPickupBall();
        break;
    case PLAYERCMD_MOVE_BODY_FORWARD:
        OnMoveBodyForward();
        break;
    case PLAYERCMD_MOVE_BODY_BACK:
        OnMoveBodyBack();
        break;
    case PLAYERCMD_FINISH_DROP:
        OnFinishDrop();
        break;
    case PLAYERCMD_WAIT_TURN:
        OnWaitTurn();
        break;
    case PLAYERCMD_BALL_IN_FLIGHT:
        OnBallInFlight();
        break;
    case PLAYERCMD_BEGIN_DROP:
        OnBeginDrop();
        break;
    case PLAYERCMD_REPLAY_SHOT:
        OnReplayShot();
        break;
    case PLAYERCMD_WAIT_IDLE:
        OnWaitIdle();
        break;
    case PLAYERCMD_DROP_BALL:
        OnDropBall();
        break;
    case PLAYERCMD_PICKUP_FOR_DROP:
        OnPickupForDrop();
        break;
    case PLAYERCMD_BALL_AT_REST:
        OnBallAtRest();
        break;
    case PLAYERCMD_TEAM_TURN:
        OnTeamTurn();
        break;
    case PLAYERCMD_ADJUST_POSITION:
        OnAdjustPosition();
        break;
    case PLAYERCMD_ADJUST_POSITION_LATER:
        OnAdjustPositionLater();
        break;
    case PLAYERCMD_ADDRESS_BALL:
        OnAddressBall();
        break;
    case PLAYERCMD_UNADDRESS_BALL:
        OnUnaddressBall();
        break;
    case PLAYERCMD_ALLOW_MOVE_TO_BALL:
        OnAllowMoveToBall();
        break;
    case PLAYERCMD_AIM:
        OnAim();
        break;
    case PLAYERCMD_MOVE_TO_POSITION:
        OnMoveToPosition();
        break;
    case PLAYERCMD_MOVE_IN_TEE_ZONE:
        OnMoveInTeeZone();
        break;
    case PLAYERCMD_SEND_INFO:
        OnSendInfo();
        break;
    case PLAYERCMD_SET_SHOT_ZONE:
        OnSetShotZone();
        break;
    case PLAYERCMD_MISSED_BALL:
        OnMissedBall();
        break;
    case PLAYERCMD_CANCEL_DROP:
        OnCancelDrop();
        break;
    // The seven shot types share one handler, which calls GetCommand again to learn which of them
    // is running.
    case PLAYERCMD_SHOT_TYPE_0:
    case PLAYERCMD_SHOT_TYPE_1:
    case PLAYERCMD_SHOT_TYPE_2:
    case PLAYERCMD_SHOT_TYPE_3:
    case PLAYERCMD_SHOT_TYPE_4:
    case PLAYERCMD_SHOT_TYPE_6:
    case PLAYERCMD_SHOT_TYPE_7:
        OnShotType();
        break;
    case PLAYERCMD_SUGGEST_SWING:
        OnSuggestSwing();
        break;
    case PLAYERCMD_REPLAY_FINISH:
        OnReplayFinish();
        break;
    case PLAYERCMD_LEAVE_REPLAY:
        OnLeaveReplay();
        break;
    case PLAYERCMD_CHECK_TURN_STATE:
        OnCheckTurnState();
        break;
    case PLAYERCMD_COMMAND_161:
        OnCommand161();
        break;
    default:
        // 104, 105, 120, 121, 127, 130, 134, 135, 137 to 141 and 159 have no handler.
        break;
    }
    return CGolfShell::Tick();
}

bool PlayerControlShell::OnMessage(ShellEvent* event)
{
    // Packets that reach the control through the shell tree were received from another machine;
    // the level has already offered them to whoever applies them (see PACKETFLAG_APPLIED_HERE).
    if (event && event->message == 0 &&
        (event->param == PACKET_PLAYER_ACTION || event->param == PACKET_PLAYER_INFO))
        return OnPacket(event);
    return CGolfShell::OnMessage(event);
}

bool PlayerControlShell::OnKey(ShellEvent* event)
{
    return CGolfShell::OnKey(event);
}

// ----- Virtual operations -----

void PlayerControlShell::ApplyFairwayRelief()
{
    Position ball;
    if (!m_player.GetBallPosition(ball))
        return;
    if (ball.m_point.FlatDistance(m_redropOrigin.m_point) < kDropStep && m_redropCount > 2)
    {
        m_player.MoveToFairwayRelief();
        m_redropCount = 0;
    }
}

void PlayerControlShell::SendPlayerInfo() {}

void PlayerControlShell::OnPlayerInfo(const PlayerInformation&) {}

// Records where the golfer should go and queues the move. The handlers read m_target when the
// command runs, so a second call before then replaces the first call's target.
void PlayerControlShell::MoveTo(const Position& position, bool teeZone, bool toBall)
{
    if (teeZone)
    {
        PostCommandFirst(PLAYERCMD_MOVE_IN_TEE_ZONE);
        m_target = position;
    }
    else
    {
        PostCommandFirst(PLAYERCMD_MOVE_TO_POSITION);
        m_player.AllowMoveToPosition(toBall);
        Position ball;
        // With toBall set the ball's own position wins over the one passed in; if the ball has no
        // position to give, the passed one is used after all.
        m_target = toBall && m_player.GetBallPosition(ball) ? ball : position;
    }
    m_player.CalculateIdealPosition(m_target);
}

void PlayerControlShell::QueueSwing(const SWINGINFO_MSG& swing)
{
    // The swing is stored and its command goes to the back of the queue. The pre-shot step also
    // posts itself to the back, so it lets the swing come up.
    m_swings.push_back(swing);
    PostCommand(PLAYERCMD_SWING);
    m_clock.Stamp(8);
}

void PlayerControlShell::QueueDropPosition(const Position& position)
{
    m_dropPositions.push_back(position);
    PostCommand(PLAYERCMD_DROP_BALL);
}

void PlayerControlShell::PostCancelDrop()
{
    PostCommand(PLAYERCMD_CANCEL_DROP);
}

void PlayerControlShell::ClearQueues()
{
    m_motions.clear();
    ClearCommands();
}

void PlayerControlShell::QueuePlayerInfo(const PlayerInformation& information)
{
    m_queuedInfo.push_back(information);
    // A viewed control only stores the information. One that is not viewed also puts the send step
    // at the front, ahead of whatever its turn had queued.
    if (!IsViewed())
        PostCommandFirst(PLAYERCMD_SEND_INFO);
}

bool PlayerControlShell::ApplyQueuedInfo()
{
    return false;
}

// ----- Handlers -----

void PlayerControlShell::OnAdjustPosition()
{
    // A hole begins: no step of the last hole's turns is left to pull the golfer out of its first
    // turn here (a team turn still queued when the hole ended would start that turn over, on one
    // machine and not on another; a wait for the report of the last hole's end, which another
    // machine may send after this one has moved on, would end this hole's turn before its swing).
    DropCommand(PLAYERCMD_ADJUST_POSITION_LATER);
    DropCommand(PLAYERCMD_TEAM_TURN);
    DropCommand(PLAYERCMD_SEND_INFO);
    if (m_player.AdjustPosition())
        SendPlayerInfo();
    // After the clean-up above, the hole starts from the waiting state, and the caddie is told
    // about the new hole through its own queue.
    PostCommandFirst(PLAYERCMD_WAIT_TURN);
    if (CaddieShell* caddie = GetCaddie())
        caddie->PostCommand(kCaddieHoleStart);
}

// Enters post-shot and finishes the turn at once instead of waiting out the post-shot time. The
// qualified call runs this class's post-shot step even where a derived control overrides it. The
// post-shot command it queues is removed again by OnFinishTurn.
void PlayerControlShell::OnGimme()
{
    PlayerControlShell::OnPostShot();
    if (!m_player.TakeGimmie())
        OnGimmeRefused();
    PostCommandFirst(PLAYERCMD_FINISH_TURN);
}

// A parking state for a golfer who is done with the hole: each run posts the same command again,
// until OnAdjustPosition removes it at the next hole. Leftover waiting and drop steps are removed
// so that they cannot restart a turn meanwhile.
void PlayerControlShell::OnAdjustPositionLater()
{
    DropCommand(PLAYERCMD_WAIT_TURN);
    DropCommand(PLAYERCMD_PICKUP_FOR_DROP);
    DropCommand(PLAYERCMD_BEGIN_DROP);
    // The search passes false, so it only looks for a swing and leaves it in the queue.
    if (FindCommand(PLAYERCMD_SWING, false) < 0)
        PostCommand(PLAYERCMD_ADJUST_POSITION_LATER);
    else
        PostCommandFirst(PLAYERCMD_ADJUST_POSITION_LATER);
}

void PlayerControlShell::OnSendInfo()
{
    PostCommandFirst(PLAYERCMD_ADJUST_POSITION_LATER);
}

void PlayerControlShell::OnMulligan() {}

// Closes the turn and chooses what follows: a holed ball parks the golfer through OnSendInfo, a
// selected shot goes back to waiting, and otherwise the golfer waits for the team's shot to end.
// The post-shot, ambient and unaddress steps are removed first, since they repeat or linger and
// would run on into the next turn.
void PlayerControlShell::OnFinishTurn()
{
    m_player.FinishTurn();
    m_inPostShot = false;
    DropCommand(PLAYERCMD_POSTSHOT);
    DropCommand(PLAYERCMD_AMBIENT_MOTION);
    DropCommand(PLAYERCMD_UNADDRESS_BALL);
    if (m_player.IsBallInCup())
        OnSendInfo();
    else if (m_player.IsShotSelected())
    {
        PostCommandFirst(PLAYERCMD_WAIT_TURN);
        // Restarts the next-to-play wait, so time spent in post-shot, which runs on the same clock
        // 7, does not count towards it.
        m_clock.Stamp(7);
    }
    else
        PostCommandFirst(PLAYERCMD_TEAM_TURN);
    // The level picks the team's next shot from this notice.
    HandToSession(MakePacket(PACKET_FINISH_TURN, PACKETFLAG_FINISH_TURN, 0, 0, nullptr));
}

// Resets the per-turn state, then either begins the drop sequence or goes straight to pre-shot.
// The drop sequence ends in OnWaitTurn, so a turn with a drop comes back through the waiting state
// before the stroke.
void PlayerControlShell::OnStartTurn()
{
    m_dropSteps = 0;
    m_inPostShot = false;
    m_player.StartTurn();
    m_script.GolferStanceChange();
    m_ballAddressed = true;
    if (m_player.IsDropRequired())
        PostCommandFirst(PLAYERCMD_PICKUP_FOR_DROP);
    else
        OnPreShot();
    if (CaddieShell* caddie = GetCaddie())
        caddie->PostCommand(kCaddieTurnStart);
}

// Repeats from the back of the queue, so player input such as aims, club moves and the swing gets
// its turn between two runs. OnSwing ends the repetition by removing the command.
void PlayerControlShell::OnPreShot()
{
    m_inPostShot = false;
    DropCommand(PLAYERCMD_POSTSHOT);
    m_player.SetPreshot();
    PostCommand(PLAYERCMD_PRESHOT);
}

void PlayerControlShell::OnPostShot()
{
    // The post-shot clock runs from the first post-shot step of the shot; the engine's own
    // post-shot mark is set already when the ball came to rest, so the control keeps its own.
    if (!m_inPostShot)
    {
        m_inPostShot = true;
        m_player.SetPostshot();
        m_redropCount = 0;
        m_clock.Stamp(7);
    }
    // The wait must exceed 30000 ms: at exactly 30000 the golfer still waits, at 30001 the turn is
    // finished. Removing the command before posting it keeps a single finish in the queue however
    // often this step repeats.
    if (m_clock.Since(7) > kPostShotWait)
    {
        DropCommand(PLAYERCMD_FINISH_TURN);
        PostCommand(PLAYERCMD_FINISH_TURN);
    }
    // Posted after the finish command, so a finish queued above comes up first and OnFinishTurn
    // then removes this repeat.
    PostCommand(PLAYERCMD_POSTSHOT);
}

void PlayerControlShell::OnSwing()
{
    // The golfer no longer stands at address once the swing starts, so the next address plays its
    // script again. The waiting, pre-shot and ambient steps go too, because each of them could
    // otherwise interrupt the flight.
    m_ballAddressed = false;
    DropCommand(PLAYERCMD_WAIT_TURN);
    DropCommand(PLAYERCMD_PRESHOT);
    DropCommand(PLAYERCMD_AMBIENT_MOTION);
    if (CShell* root = GetAppShell())
    {
        // The level stops the shot clock.
        ShellEvent event = ShellEvent::AppMessage(MSG_SHOT_TAKEN, intptr_t(0));
        root->OnMessage(&event);
    }
    PostCommandFirst(PLAYERCMD_BALL_IN_FLIGHT);
}

void PlayerControlShell::OnMissedBall()
{
    m_player.MissedBall();
    PostCommandFirst(PLAYERCMD_PRESHOT);
}

void PlayerControlShell::OnBallInFlight()
{
    // A control that is not viewed has no flight to show and goes straight to post-shot. It
    // returns before touching the shared flag, so it cannot disturb a flight that another control
    // is following.
    if (!IsViewed())
    {
        PostCommandFirst(PLAYERCMD_POSTSHOT);
        return;
    }
    if (!s_followingFlight)
    {
        Position ball;
        m_player.GetBallPosition(ball);
        m_script.BallInFlight(ball);
        s_followingFlight = true;
    }
    // Polls once per run instead of blocking, so the shells keep ticking while the body or the
    // ball moves.
    if (m_player.IsBodyMoving() || m_player.IsBallInFlight())
    {
        PostCommandFirst(PLAYERCMD_BALL_IN_FLIGHT);
        return;
    }
    // The flag is cleared before the turn moves on, otherwise the next stroke would find it set
    // and skip its flight script.
    s_followingFlight = false;
    m_player.WaitForBall();
    m_player.EndTurn();
    DropCommand(PLAYERCMD_BALL_IN_FLIGHT);
    PostCommandFirst(PLAYERCMD_BALL_AT_REST);
    m_clock.Stamp(9);
}

void PlayerControlShell::OnBallAtRest()
{
    // Where each stroke ended, on every machine of a game alike (a remote golfer's as its machine
    // reported it): whoever follows the round can tell the machines saw the same shots.
    if (CPlayer* golfer = m_player.GetPlayer())
    {
        const APosition& ball = golfer->GetBallPosition().m_point;
        // Positions are in inches, hence the division by 36: an x of 5400 is printed as 150.0
        // yards.
        DbgDebugMsg(1, "Ball at rest: %s, stroke %d, at %.1f %.1f yards\n", golfer->GetName(),
                    golfer->GetStrokesThisHole(), ball.x / 36.0f, ball.z / 36.0f);
    }
    m_script.BallAtRest();
    // Address steps left from before the stroke are removed, then post-shot is entered by a direct
    // call, without another trip through the queue.
    DropCommand(PLAYERCMD_UNADDRESS_BALL);
    DropCommand(PLAYERCMD_ADDRESS_BALL);
    OnPostShot();
}

void PlayerControlShell::OnBeginDrop()
{
    // If the ball was addressed less than two seconds ago, this call only queues itself again.
    // That repeat is removed below, so it does not run in the middle of the drop.
    OnUnaddressBall();
    m_player.BeginDrop();
    DropCommand(PLAYERCMD_PRESHOT);
    DropCommand(PLAYERCMD_UNADDRESS_BALL);
    PostCommandFirst(PLAYERCMD_PICKUP_BALL);
}

// Both steps that could carry the drop on are removed before the engine is told, so nothing places
// the ball after the cancel.
void PlayerControlShell::OnCancelDrop()
{
    DropCommand(PLAYERCMD_PICKUP_BALL);
    DropCommand(PLAYERCMD_FINISH_DROP);
    m_player.CancelDrop();
    PostCommandFirst(PLAYERCMD_WAIT_TURN);
}

void PlayerControlShell::OnPickupForDrop()
{
    if (IsViewed())
    {
        // The origin is read before the ball is lifted, and only for the first drop. On a redrop
        // the count is 1, so the original spot is kept and the second drop is measured from the
        // same place.
        if (m_redropCount == 0)
            m_player.GetBallPosition(m_redropOrigin);
        m_player.PickupBall();
    }
    PostCommandFirst(PLAYERCMD_MOVE_BODY_BACK);
}

void PlayerControlShell::OnPickupBall()
{
    // The ball stays in the golfer's hand until it is dropped or the drop is cancelled.
    if (IsViewed())
        m_player.PickupBall();
    // Holding the ball is a repeating state. OnDropBall and OnCancelDrop end it by removing this
    // command.
    PostCommand(PLAYERCMD_PICKUP_BALL);
}

// Waits until the dropped ball has settled, then either asks for one redrop or places the ball. An
// unplayable first drop sets the count to 1 and goes through pick-up, step back and drop again;
// when it returns here the count is no longer 0, so the ball is placed whatever its lie.
void PlayerControlShell::OnFinishDrop()
{
    if (IsViewed() && (m_player.IsBodyMoving() || m_player.IsBallInFlight()))
    {
        PostCommandFirst(PLAYERCMD_FINISH_DROP);
        return;
    }
    m_player.FinishDrop();
    WaitForBodyAndBall();
    if (m_player.IsBallUnplayable() && m_redropCount == 0)
    {
        // One more drop from where the ball was lifted; after that it is placed.
        m_player.Redrop(m_redropOrigin);
        m_redropCount = 1;
        PostCommandFirst(PLAYERCMD_PICKUP_FOR_DROP);
        return;
    }
    m_player.PlaceDrop();
    m_redropCount = 0;
    CPlayer* golfer = m_player.GetPlayer();
    if (golfer && golfer->GetTeam())
        golfer->GetTeam()->OnBallDropped(golfer->GetBallPosition());
    CGolfKernel* kernel = m_script.GetKernel();
    // Undoes OnDropBall's switching off of these events in the loaded scripts. With three scripts
    // the index runs 2, 1, 0; with no kernel it starts at -1 and the loop is skipped. The redrop
    // path returns earlier, so the events stay off until the ball is finally placed.
    for (int i = kernel ? kernel->ScriptManager()->Count() - 1 : -1; i >= 0; --i)
    {
        ScriptCommand script;
        script.Select(i);
        script.EnableEvents(kDropEventKind);
    }
    // Events of the control's own script come back on as well, loaded or not.
    m_script.EnableEvents(kDropEventKind);
    if (golfer)
        golfer->SetFinishedTurn(true);
    m_player.SetShotZone();
    PostCommandFirst(PLAYERCMD_WAIT_TURN);
}

void PlayerControlShell::OnDropBall()
{
    // The holding state has to end first, otherwise its next run would pick the dropped ball up
    // again.
    DropCommand(PLAYERCMD_PICKUP_BALL);
    m_script.DisableAll(kDropEventKind);
    m_player.DropBall();
    PostCommandFirst(PLAYERCMD_FINISH_DROP);
}

// Tries 180, 360, 540 inches and so on until the engine accepts a move. The limit is tested after
// each try, so 14400 is still followed by a last try at 14580, the 81st. Either way the golfer
// goes back to holding the ball; this step does not drop it.
void PlayerControlShell::OnMoveBodyForward()
{
    for (float d = kDropStep;; d += kDropStep)
    {
        if (m_player.MoveBodyForward(d, true, true))
        {
            --m_dropSteps;
            break;
        }
        if (d > kDropLimit)
            break;
    }
    PostCommandFirst(PLAYERCMD_PICKUP_BALL);
}

// Searches the same distances as the forward move, but an accepted step back goes straight on to
// the drop. m_dropSteps keeps the net number of steps: two back and one forward leave it at 1.
void PlayerControlShell::OnMoveBodyBack()
{
    for (float d = kDropStep;; d += kDropStep)
    {
        if (m_player.MoveBodyBackward(d, true, true))
        {
            ++m_dropSteps;
            PostCommandFirst(PLAYERCMD_DROP_BALL);
            return;
        }
        if (d > kDropLimit)
            break;
    }
    // No distance allows a drop: the ball stays in the golfer's hand.
    PostCommandFirst(PLAYERCMD_PICKUP_BALL);
}

void PlayerControlShell::OnWaitTurn()
{
    // Removes further copies before this one is posted again, so the queue holds no more than one
    // wait.
    DropCommand(PLAYERCMD_WAIT_TURN);
    Position ball;
    m_player.GetBallPosition(ball);
    // Tested before the honour, because a golfer who has holed out must not start another turn on
    // this hole.
    if (m_player.IsBallInCup())
    {
        PostCommandFirst(PLAYERCMD_ADJUST_POSITION_LATER);
        return;
    }
    if (IsViewed() && m_game.PlayerHasHonors(m_playerIndex) && !m_player.IsPlayerLocation())
    {
        PostCommandFirst(PLAYERCMD_START_TURN);
        m_clock.Stamp(6);
        return;
    }
    // Next to play, with no one else's turn under way: a golfer who holed out is still in the
    // middle of that turn.
    const bool next = m_game.PlayerHasHonors(m_playerIndex);
    // Clock 7 is restarted on every run in which someone else is next, so the ten seconds count
    // from when the golfer becomes next to play. After a minute of waiting for others, the full
    // ten seconds still have to pass.
    if (!next)
        m_clock.Stamp(7);
    // A golfer next to play who finds the ball's place taken (someone stands at it) still starts
    // once it has waited long enough. Clock 6 marks the start of the turn however it came, as the
    // honour's start does: a start that waits for another machine's report counts from it.
    if ((IsViewed() && next && m_clock.Since(7) > kNextToPlayWait) || m_player.IsGone())
    {
        PostCommandFirst(PLAYERCMD_START_TURN);
        m_clock.Stamp(6);
    }
    else
        PostCommandFirst(PLAYERCMD_WAIT_TURN);
}

// Starts at most one queued motion per run, and only when the body is still, so motions follow
// each other without cutting one short. The script's own idle motion needs an idle body and more
// than two seconds on clock 3, which OnAddressBall restarts.
void PlayerControlShell::OnAmbientMotion()
{
    if (!IsViewed())
        return;
    if (!m_player.IsBodyMoving() && !m_motions.empty())
    {
        m_player.DoMotion(m_motions.front());
        m_motions.erase(m_motions.begin());
    }
    CPlayer* golfer = m_player.GetPlayer();
    BodyC* body = golfer ? golfer->GetBody() : nullptr;
    if (body && m_clock.Since(3) > kAmbientWait && body->IsIdle())
        m_script.GolferAmbientMotion(m_ballAddressed);
}

// Safe to repeat: each call restarts the clocks, but the address script plays only on the change
// from not addressed to addressed. OnAim calls it too, so continued aiming keeps postponing the
// moment the golfer steps away.
void PlayerControlShell::OnAddressBall()
{
    DropCommand(PLAYERCMD_UNADDRESS_BALL);
    m_clock.Stamp(2);
    m_clock.Stamp(3);
    if (!m_ballAddressed)
    {
        m_script.GolferAddressBall();
        m_clock.Stamp(3);
        m_ballAddressed = true;
    }
}

void PlayerControlShell::OnUnaddressBall()
{
    if (!m_ballAddressed)
        return;
    // The golfer stays at address for two seconds after the last address or aim. Until then the
    // command goes to the back of the queue and tries again.
    if (m_clock.Since(2) < kUnaddressWait)
    {
        PostCommand(PLAYERCMD_UNADDRESS_BALL);
        return;
    }
    DropCommand(PLAYERCMD_ADDRESS_BALL);
    m_script.GolferUnaddressBall();
    m_ballAddressed = false;
}

// Holds a golfer whose turn is over while the team's shot is still being played. Without a golfer
// or a team there is nothing to wait for, and the control returns to the waiting state.
void PlayerControlShell::OnTeamTurn()
{
    CPlayer* golfer = m_player.GetPlayer();
    CTeam* team = golfer ? golfer->GetTeam() : nullptr;
    if (golfer && golfer->FinishedTurn() && team && team->IsShotBeingPlayed())
        PostCommand(PLAYERCMD_TEAM_TURN);
    else
        PostCommandFirst(PLAYERCMD_WAIT_TURN);
}

void PlayerControlShell::OnReplayShot()
{
    m_player.ReplayShot();
    DropCommand(PLAYERCMD_POSTSHOT);
    // Leaving post-shot here makes OnPostShot enter it afresh after the replay, with its clock
    // restarted, so the replay's length does not use up the thirty seconds.
    m_inPostShot = false;
    PostCommandFirst(PLAYERCMD_WAIT_IDLE);
}

void PlayerControlShell::OnWaitIdle()
{
    // A replay ends when the replayed ball has landed, which need not be this golfer's.
    if (BodyIdle() && !BallMoving() && !m_player.IsReplayInFlight())
    {
        WaitForBodyAndBall();
        DropCommand(PLAYERCMD_UNADDRESS_BALL);
        DropCommand(PLAYERCMD_ADDRESS_BALL);
        PostCommandFirst(PLAYERCMD_REPLAY_FINISH);
    }
    else
        PostCommandFirst(PLAYERCMD_WAIT_IDLE);
}

void PlayerControlShell::OnReplayFinish()
{
    m_player.ReplayFinish();
    PostCommandFirst(PLAYERCMD_POSTSHOT);
}

void PlayerControlShell::OnMoveToPosition()
{
    m_player.MoveToPosition(m_target);
}

// Moves the ball along with the golfer, which a plain move does not do. The tee attribute is set
// before the ball is moved, so the position handed over already carries it.
void PlayerControlShell::OnMoveInTeeZone()
{
    if (m_player.MoveInTeeZone(m_target.GetX(), m_target.GetZ()))
        m_target.SetAttribute(kOnTheTee, true);
    m_player.MoveBallPosition(m_target);
    PlayerControlShell::OnMoveToPosition();
}

// Takes one aim per command, matching AddAim, which stores one aim and posts one command. The aim
// is used up even when there is no golfer to turn, and an empty list still puts the golfer at
// address.
void PlayerControlShell::OnAim()
{
    if (!m_aims.empty())
    {
        if (CPlayer* golfer = m_player.GetPlayer())
            golfer->AimAngle(m_aims.front(), 0);
        m_aims.erase(m_aims.begin());
    }
    OnAddressBall();
}

void PlayerControlShell::OnSetShotZone()
{
    // Records are applied in the order they arrived, so the latest one decides the final state.
    // The list is then cleared, so none is applied twice.
    for (const PlayerInformation& information : m_receivedInfo)
    {
        m_player.SetInformation(information, 95);
        m_player.SetShotZone();
    }
    m_receivedInfo.clear();
    // A golfer still in post-shot with the turn unfinished goes on to the ball-at-rest step;
    // otherwise the control waits for its next turn.
    if ((m_game.PlayerHasHonors(m_playerIndex) || m_player.IsBallInCup()) && m_player.IsPostshot() &&
        !m_player.IsTurnFinished())
        PostCommandFirst(PLAYERCMD_BALL_AT_REST);
    else
        PostCommandFirst(PLAYERCMD_WAIT_TURN);
}

void PlayerControlShell::OnShotType()
{
    // The types skip 5, so the command's offset cannot serve as the type itself: command 154 gives
    // index 5, which the table turns into type 6.
    static const int kTypes[] = {0, 1, 2, 3, 4, 6, 7};
    const int index = GetCommand() - PLAYERCMD_SHOT_TYPE_0;
    if (index >= 0 && index < static_cast<int>(sizeof(kTypes) / sizeof(kTypes[0])))
        m_player.SetShotType(kTypes[index]);
}

void PlayerControlShell::OnSuggestSwing() {}

void PlayerControlShell::OnAllowMoveToBall()
{
    m_player.AllowMoveToBall();
}

void PlayerControlShell::OnCheckTurnState()
{
    // The post-shot state is noted before SetPreshot below replaces it. The note survives the
    // repeats made while the golfer is gone and is cleared once it has led back to post-shot.
    if (!m_postShotPending)
        m_postShotPending = m_player.IsPostshot() && !m_player.IsTurnFinished();
    if (m_game.PlayerHasHonors(m_playerIndex))
        m_player.SetPreshot();
    if (m_player.IsGone())
        PostCommandFirst(PLAYERCMD_CHECK_TURN_STATE);
    else if (!m_postShotPending)
        PostCommandFirst(PLAYERCMD_WAIT_TURN);
    else
    {
        PostCommandFirst(PLAYERCMD_POSTSHOT);
        m_postShotPending = false;
    }
}

void PlayerControlShell::OnLeaveReplay()
{
    if (CShell* top = GetAppShell())
        top->PostCommand(kAppRecordBookAfterGame);
}

void PlayerControlShell::OnCommand161() {}

// ----- Packets -----

bool PlayerControlShell::IsPacketApplied(const PacketCore& packet)
{
    return (packet.GetFlags() & PACKETFLAG_APPLIED_HERE) != 0;
}

void PlayerControlShell::MarkPacketApplied(PacketCore& packet)
{
    packet.AddFlag(PACKETFLAG_APPLIED_HERE);
}

bool PlayerControlShell::OnPacket(ShellEvent* event)
{
    NetworkPacket* packet = event ? event->GetData<NetworkPacket>() : nullptr;
    // A packet for another golfer is answered false and left unmarked, so the control it is
    // addressed to can still apply it.
    if (!packet || packet->GetGameID() != static_cast<uint32_t>(m_gameId) ||
        packet->GetPlayerID() != static_cast<uint32_t>(m_playerIndex))
        return false;
    if (IsPacketApplied(*packet))
        return true;
    bool applied = true;
    switch (packet->GetSubType())
    {
    case PACKETCODE_AIM_RIGHT:
    case PACKETCODE_AIM_LEFT:
    {
        float angle = 0.0f;
        applied = packet->ReadFloatPayload(angle);
        if (applied)
            AddAim(angle);
        break;
    }
    // These sub-codes need no action here but still count as handled: they fall through to the
    // marking below and are answered true.
    case PACKETCODE_230:
    case PACKETCODE_SHOT_CHOICE:
        break;
    case PACKETCODE_ROTATE_TO_FLAG:
        m_player.RotateToFlag();
        break;
    case PACKETCODE_AMBIENT_MOTION:
    {
        int32_t motion = 0;
        applied = packet->ReadInt32Payload(motion);
        if (applied)
            QueueMotion(static_cast<unsigned int>(motion), 0);
        break;
    }
    case PACKETCODE_MOVE_BODY:
    case PACKETCODE_MOVE_BALL:
    case PACKETCODE_DROP:
    {
        Position position;
        applied = packet->ReadPayload(position);
        if (!applied)
            break;
        // A drop shares the body move's payload and differs by the DropBall call that follows, so
        // the body is in place before the ball falls.
        if (packet->GetSubType() == PACKETCODE_MOVE_BALL)
            m_player.MoveBall(position);
        else
            m_player.MoveBody(position, true);
        if (packet->GetSubType() == PACKETCODE_DROP)
            m_player.DropBall();
        break;
    }
    case PACKETCODE_PLAYER_INFO:
    {
        PlayerInformation information;
        applied = packet->ReadPayload(information);
        if (applied)
            OnPlayerInfo(information);
        break;
    }
    case PACKETCODE_CHANGE_CLUB:
    {
        int32_t club = 0;
        applied = packet->ReadInt32Payload(club);
        if (applied)
        {
            m_player.ChangeClub(club);
            m_script.GolferStanceChange();
        }
        break;
    }
    default:
        return false;
    }
    if (!applied)
    {
        // A payload that is not the record of its sub-code is refused whole.
        TraceRefusal("Player control", static_cast<int>(packet->GetType()), packet->GetSender(),
                     "sub-code %u of %u bytes is not that sub-code's record", packet->GetSubType(),
                     packet->GetDataSize());
        return false;
    }
    // Marked only after the payload was read and acted on, so a refused or unknown packet never
    // carries the mark.
    MarkPacketApplied(*packet);
    return true;
}

// ----- Helpers -----

void PlayerControlShell::QueueMotion(unsigned int motion, int repeat)
{
    // The repeat is in addition to the first play: 0 queues the motion once, 2 queues it three
    // times.
    for (int i = 0; i <= repeat; ++i)
        m_motions.push_back(motion);
    PostCommandFirst(PLAYERCMD_AMBIENT_MOTION);
}

void PlayerControlShell::AddAim(float angle)
{
    m_aims.push_back(angle);
    PostCommand(PLAYERCMD_AIM);
}

bool PlayerControlShell::IsViewed()
{
    return m_player.IsViewed();
}

bool PlayerControlShell::IsBodyVisible()
{
    // The stand-in's golfer bodies are shown whenever the golfer is.
    return IsViewed() && m_player.GetPlayer() != nullptr;
}

bool PlayerControlShell::IsBusy()
{
    return IsViewed() && (FindCommand(PLAYERCMD_AMBIENT_MOTION, false) >= 0 || m_player.IsBodyMoving());
}

bool PlayerControlShell::FindBackDrop()
{
    // Tries the distances OnMoveBodyBack would, up to 14580 inches, but only asks the engine and
    // does not move the golfer.
    for (float d = kDropStep;; d += kDropStep)
    {
        if (m_player.AllowsBackDrop(d))
            return true;
        if (d > kDropLimit)
            return false;
    }
}

CaddieShell* PlayerControlShell::GetCaddie() const
{
    // A caddie removed with the other children (the control was deactivated) is gone.
    return m_caddieAttached && !HasShell(m_caddie) ? nullptr : m_caddie;
}

DWORD PlayerControlShell::TimeSinceTurnStart() const
{
    return m_clock.Since(0);
}

void PlayerControlShell::DropCommand(int id)
{
    // Passing true makes the search remove the copy it finds, so the loop ends when no copy is
    // left.
    while (FindCommand(id, true) >= 0)
    {
    }
}

void PlayerControlShell::HandToSession(NetworkPacket* packet, bool notify)
{
    ITopShell* top = ITopShell::Of(GetAppShell());
    if (!top)
    {
        delete packet;
        return;
    }
    if (notify)
        top->NotifySession(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
    else
        top->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
}

NetworkPacket* PlayerControlShell::MakePacket(uint32_t kind, uint32_t flags, uint32_t subType, uint32_t size,
                                              const void* payload) const
{
    auto* packet = new NetworkPacket(kind, flags, size, payload);
    packet->SetSubType(subType);
    packet->SetGameID(static_cast<uint32_t>(m_gameId));
    packet->SetPlayerID(static_cast<uint32_t>(m_playerIndex));
    return packet;
}

bool PlayerControlShell::BodyIdle()
{
    CPlayer* golfer = m_player.GetPlayer();
    // No golfer counts as idle, so OnWaitIdle does not wait for a body that is not there.
    return !golfer || golfer->GetBody()->IsIdle();
}

bool PlayerControlShell::BallMoving()
{
    CPlayer* golfer = m_player.GetPlayer();
    CGolfBall* ball = golfer ? golfer->GetGolfBall() : nullptr;
    // The ball object rests as soon as the stroke is settled; the ball the player sees flies on
    // until it lands, and the engine answers for that one.
    return (ball && ball->IsMoving()) || m_player.IsBallInFlight();
}

bool PlayerControlShell::IsTurnShown()
{
    // The nearest shell above that offers the turn view gives the answer; shells further up are
    // not asked.
    for (CGolfShell* shell = GetParent(); shell; shell = shell->GetParent())
        if (auto* view = dynamic_cast<ITurnView*>(shell))
            return view->IsTurnShown(m_gameId, m_playerIndex);
    return true;
}

void PlayerControlShell::WaitForBodyAndBall()
{
    CPlayer* golfer = m_player.GetPlayer();
    if (!golfer)
        return;
    golfer->GetBody()->WaitForIdle();
    if (CGolfBall* ball = golfer->GetGolfBall())
        ball->WaitForBall();
}

CGameSettings* PlayerControlShell::Settings()
{
    return m_game.GetSettings();
}
