#include "Game/Round/PlayerControls.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "Game/Shells/ShellMessages.h"
#include "Engine/Golf/GolfPhysics.h"
#include "Engine/SituationCommand.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Window.h"

#include <cmath>

namespace
{
// The top shell's commands for a new best shot or putt.
constexpr int kAppSaveBestShot = 162;
constexpr int kAppSaveBestPutt = 163;
constexpr int kToolbarContinue = 28205;
constexpr uint32_t kInTheHole = 0x4000;
// Mouse messages (WM_MOUSEMOVE to WM_MOUSEWHEEL) waiting in the window queue.
constexpr UINT kFirstMouseMessage = 512;
constexpr UINT kLastMouseMessage = 521;
} // namespace

// ----- LocalControlShell -----

LocalControlShell::LocalControlShell(int gameId, int playerIndex) : PlayerControlShell(gameId, playerIndex) {}

void LocalControlShell::OnSwingMessage(int, intptr_t)
{
    CPlayer* golfer = m_player.GetPlayer();
    if (!golfer)
        return;
    const SWINGINFO_MSG swing = golfer->GetSwing();
    HandToSession(MakePacket(PACKET_SWING, PACKETFLAG_GAME, 0, sizeof(swing), &swing), false);
}

void LocalControlShell::SendPlayerInfo()
{
    PlayerInformation information;
    m_player.GetCurrentInformation(information);
    // The remote control compares this with its own command; moves and team turns are not steps
    // of the turn it follows.
    const int command = GetCommand();
    information.m_pendingCommand = (command == PLAYERCMD_MOVE_TO_POSITION ||
                                    command == PLAYERCMD_MOVE_IN_TEE_ZONE || command == PLAYERCMD_TEAM_TURN)
                                       ? 0
                                       : static_cast<uint32_t>(command);
    HandToSession(MakePacket(PACKET_PLAYER_INFO, PACKETFLAG_GAME, PACKETCODE_PLAYER_INFO, sizeof(information),
                             &information));
    m_clock.Stamp(5);
}

void LocalControlShell::QueueSwing(const SWINGINFO_MSG&)
{
    // A golfer of this machine swings by its own control, never from a queued record.
}

void LocalControlShell::OnAdjustPosition()
{
    PlayerControlShell::OnAdjustPosition();
    m_motions.clear();
}

void LocalControlShell::OnAdjustPositionLater()
{
    if (m_player.AdjustPosition())
        SendPlayerInfo();
    PlayerControlShell::OnAdjustPositionLater();
}

void LocalControlShell::OnSendInfo()
{
    PlayerControlShell::OnSendInfo();
    HandToSession(MakePacket(PACKET_INFO_SENT, PACKETFLAG_GAME, 0, 0, nullptr));
    PlayerInformation information;
    m_player.GetCurrentInformation(information);
    HandToSession(
        MakePacket(PACKET_STATE_CHANGE, PACKETFLAG_GAME, PACKETCODE_INFO, sizeof(information), &information));
    m_player.AdjustPosition();
}

void LocalControlShell::OnStartTurn()
{
    PlayerControlShell::OnStartTurn();
    // A turn that waits for this machine's player is in the trace: whoever follows the round
    // (or a script that swings for the player) knows when the swing is asked for.
    if (CPlayer* golfer = m_player.GetPlayer(); golfer && golfer->IsLocalHuman())
        DbgDebugMsg(1, "Turn: %s (human)\n", golfer->GetName());
    // A game broken off from here on resumes at this turn.
    if (CGameSettings* settings = Settings())
        settings->SaveBackUp();
    SendPlayerInfo();
}

void LocalControlShell::OnBallAtRest()
{
    SendPlayerInfo();
    PlayerControlShell::OnBallAtRest();
}

void LocalControlShell::OnCancelDrop()
{
    PlayerControlShell::OnCancelDrop();
    HandToSession(MakePacket(PACKET_DROP, PACKETFLAG_GAME, PACKETCODE_CANCEL_DROP, 0, nullptr));
}

void LocalControlShell::OnDropBall()
{
    PlayerControlShell::OnDropBall();
    CPlayer* golfer = m_player.GetPlayer();
    if (!golfer)
        return;
    const Position body = golfer->GetBodyPosition();
    HandToSession(MakePacket(PACKET_DROP, PACKETFLAG_GAME, PACKETCODE_DROP, sizeof(body), &body));
    WaitForBodyAndBall();
}

void LocalControlShell::OnWaitTurn()
{
    if (m_player.AdjustPosition())
        SendPlayerInfo();
    PlayerControlShell::OnWaitTurn();
}

void LocalControlShell::OnTeamTurn()
{
    CPlayer* golfer = m_player.GetPlayer();
    CTeam* team = golfer ? golfer->GetTeam() : nullptr;
    if (team && !team->IsShotBeingPlayed() && m_player.AdjustPosition())
        SendPlayerInfo();
    PlayerControlShell::OnTeamTurn();
}

// ----- HumanPlayerControl -----

HumanPlayerControl::HumanPlayerControl(int gameId, int playerIndex) : LocalControlShell(gameId, playerIndex)
{
}

void HumanPlayerControl::OnAdjustPosition()
{
    LocalControlShell::OnAdjustPosition();
    HandToSession(MakePacket(PACKET_ADJUSTED, PACKETFLAG_GAME, 0, 0, nullptr));
}

void HumanPlayerControl::OnMulligan()
{
    m_mulliganTaken = m_player.TakeMulligan();
    if (m_mulliganTaken)
        PostCommandFirst(PLAYERCMD_START_TURN);
    DropCommand(PLAYERCMD_MULLIGAN);
}

void HumanPlayerControl::PlaySwing(bool suggested)
{
    CPlayer* golfer = m_player.GetPlayer();
    if (golfer)
        golfer->GetBody()->EnableAimControl(false);
    const bool accepted = suggested ? m_player.SuggestSwing(this) : m_player.Swing(this);
    if (accepted)
        PlayerControlShell::OnSwing();
    else
        PostCommandFirst(PLAYERCMD_MISSED_BALL);
    if (suggested && IsViewed())
        WaitForBodyAndBall();
    // Clicks made while the swing was played must not start anything.
    MSG message;
    while (PeekMessage(&message, nullptr, kFirstMouseMessage, kLastMouseMessage, PM_REMOVE))
    {
    }
}

void HumanPlayerControl::OnSwing()
{
    PlaySwing(false);
}

void HumanPlayerControl::OnSuggestSwing()
{
    CGameSettings* settings = Settings();
    CPlayer* golfer = m_player.GetPlayer();
    if (!settings || !golfer || !settings->IsPracticeGame() || settings->IsRemoteGame() ||
        golfer->RunningHoleNumber() != settings->FirstHoleNumber())
        return;
    PlaySwing(true);
}

void HumanPlayerControl::OnBallAtRest()
{
    LocalControlShell::OnBallAtRest();
    CGameSettings* settings = Settings();
    CPlayer* golfer = m_player.GetPlayer();
    if (!settings || !golfer)
        return;
    CShell* top = GetAppShell();
    // The golfer record names the putter 20, as the interface does.
    if (PlainClub(golfer->GetLastClub()) == kPutterClub)
    {
        const float length = golfer->GetDistanceHit();
        if (golfer->GetBallPosition().IsThis(kInTheHole) && length > settings->GetBestPuttVal())
        {
            settings->SetBestPuttVal(length);
            if (top)
                top->PostCommand(kAppSaveBestPutt);
        }
    }
    else
    {
        // Length over what is left to the hole: a shot that finishes in or beside the cup still
        // divides by a small amount.
        const float value = golfer->GetDistanceHit() / (golfer->GetDistanceFromHole(false) + 0.001f);
        if (value > settings->GetBestShotVal())
        {
            settings->SetBestShotVal(value);
            if (top)
                top->PostCommand(kAppSaveBestShot);
        }
    }
    settings->SaveBackUp();
}

void HumanPlayerControl::OnAddressBall()
{
    if (!m_ballAddressed)
        CModelManager::Get()->FlushGolferAnimations();
    LocalControlShell::OnAddressBall();
}

void HumanPlayerControl::OnUnaddressBall()
{
    if (CPlayer* golfer = m_player.GetPlayer())
        golfer->GetBody()->EnableAimControl(false);
    LocalControlShell::OnUnaddressBall();
}

void HumanPlayerControl::OnMoveToPosition()
{
    LocalControlShell::OnMoveToPosition();
    SendPlayerInfo();
}

void HumanPlayerControl::OnAim()
{
    if (CPlayer* golfer = m_player.GetPlayer())
        golfer->GetBody()->EnableAimControl(true);
    LocalControlShell::OnAim();
}

// ----- ComputerPlayerControl -----

ComputerPlayerControl::ComputerPlayerControl(int gameId, int playerIndex)
    : LocalControlShell(gameId, playerIndex)
{
}

AIGolfer* ComputerPlayerControl::Computer()
{
    return dynamic_cast<AIGolfer*>(m_player.GetPlayer());
}

bool ComputerPlayerControl::BallInCup()
{
    Position ball;
    return m_player.GetBallPosition(ball) && ball.IsThis(kInTheHole);
}

void ComputerPlayerControl::ApplyFairwayRelief()
{
    AIGolfer* golfer = Computer();
    if (!golfer || !golfer->MustDropNextSwing())
    {
        LocalControlShell::ApplyFairwayRelief();
        return;
    }
    golfer->MustDropNextSwing(false);
    Position at = golfer->GetBallPosition();
    if (CHole* hole = m_game.GetHole())
        at = hole->MovePositionToFairway(at);
    at.SetElevation(0);
    golfer->UpdateBallPosition(at, 0);
    golfer->UpdatePosition(at, 0);
    golfer->UpdateBodyPosition(at);
    golfer->UpdateWaitPosition(at);
    m_redropCount = 0;
}

void ComputerPlayerControl::MoveTo(const Position&, bool, bool)
{
    // A computer golfer walks where the engine puts it.
}

void ComputerPlayerControl::OnSendInfo()
{
    if (!IsViewed())
    {
        // Nobody watches: the engine settles the shot without display, and the turn is over.
        bool found = false;
        for (int tries = 0; tries < 3 && !found; ++tries)
            found = m_player.GetPlayer() && m_player.GetPlayer()->FindSwing();
        // The engine plays no shot for a golfer that must give the hole up: it gives it up here,
        // as a watched golfer does before its swing, or its group would wait for it for ever.
        // Once only: a golfer whose ball is out of play or whose hole-out is asked for is done.
        CPlayer* golfer = m_player.GetPlayer();
        if (!found && golfer && golfer->GetGolfBall() && golfer->HoleOutRequest() == 0)
            GiveUpHoleWhenDue();
        ClearCommands();
        if (CPlayer* golfer = m_player.GetPlayer())
        {
            golfer->SetFinishedTurn(true);
            golfer->SetPostshot();
            if (CTeam* team = golfer->GetTeam())
                team->SetTurnOver(true);
        }
    }
    LocalControlShell::OnSendInfo();
}

void ComputerPlayerControl::OnStartTurn()
{
    AIGolfer* golfer = Computer();
    if (golfer && golfer->MustDropNextSwing())
        OnBeginDrop();
    else if (IsViewed())
        LocalControlShell::OnStartTurn();
    else
        OnSendInfo();
}

void ComputerPlayerControl::OnPreShot()
{
    if (!IsViewed())
    {
        OnSendInfo();
        return;
    }
    LocalControlShell::OnPreShot();
    CPlayer* golfer = m_player.GetPlayer();
    if (!golfer)
        return;
    if (golfer->FindSwing())
    {
        DropCommand(PLAYERCMD_PRESHOT);
        PostCommand(PLAYERCMD_SWING);
        m_clock.Stamp(8);
        m_clock.Stamp(10);
        // The figure swings as a person does, reaching the ball when the swing is played.
        m_player.PlanSwing(GetTickCount() + kSwingWait);
        return;
    }
    if (GiveUpHoleWhenDue())
    {
        // The hole is given up: no further pre-shot step may give it up a second time, and the
        // turn is over, or the hole would wait for its end for ever.
        DropCommand(PLAYERCMD_PRESHOT);
        m_player.FinishTurn();
        OnSendInfo();
    }
}

bool ComputerPlayerControl::GiveUpHoleWhenDue()
{
    CPlayer* golfer = m_player.GetPlayer();
    CGameSettings* settings = Settings();
    if (!golfer || !settings || settings->IsRemoteGame())
        return false;
    const float distance = golfer->GetDistanceFromHole(false);
    const bool gimme = distance != 0.0f && std::lround(distance) <= settings->GimmieDistance();
    if (!gimme && !golfer->ShouldPickup())
        return false;
    if (AIGolfer* computer = Computer())
        computer->ForceHoleOut(false);
    golfer->UseGimmie();
    return true;
}

void ComputerPlayerControl::OnPostShot()
{
    LocalControlShell::OnPostShot();
    if (!m_continueStamped)
    {
        m_clock.Stamp(4);
        m_continueStamped = true;
    }
    if (m_clock.Since(4) > kContinueWait || AIValues::AcceleratePlay())
    {
        m_continueStamped = false;
        // The level turns the continue into the end of the turn.
        const int32_t id = kToolbarContinue;
        HandToSession(MakePacket(PACKET_TOOLBAR, PACKETFLAG_GAME, 0, sizeof(id), &id));
    }
}

bool ComputerPlayerControl::AddressAndSwing(bool shotTrace)
{
    if (BallInCup())
        return true;
    OnAddressBall();
    if (CPlayer* golfer = m_player.GetPlayer())
        golfer->GetBody()->WaitForIdle();
    return shotTrace ? m_player.ShotTraceSwing(this) : m_player.Swing(this);
}

void ComputerPlayerControl::OnSwing()
{
    DropCommand(PLAYERCMD_AMBIENT_MOTION);
    if (IsViewed() && !IsTurnShown() && m_clock.Since(10) <= kShownWait)
    {
        // The golfer stands at address until it is shown; its swing is timed from then.
        m_clock.Stamp(8);
        m_player.PlanSwing(GetTickCount() + kSwingWait);
        PostCommand(PLAYERCMD_SWING);
        return;
    }
    if (m_clock.Since(8) < kSwingWait)
    {
        PostCommand(PLAYERCMD_SWING);
        return;
    }
    if (!IsViewed())
    {
        OnSendInfo();
        return;
    }
    if (!AddressAndSwing(false))
    {
        PostCommandFirst(PLAYERCMD_PRESHOT);
        return;
    }
    LocalControlShell::OnSwing();
}

void ComputerPlayerControl::OnBallInFlight()
{
    if (!IsViewed())
    {
        OnSendInfo();
        return;
    }
    if (BodyIdle() && !BallMoving())
    {
        OnUnaddressBall();
        LocalControlShell::OnBallInFlight();
    }
    else
        PostCommandFirst(PLAYERCMD_BALL_IN_FLIGHT);
}

void ComputerPlayerControl::OnPickupBall()
{
    ApplyFairwayRelief();
    PostCommandFirst(PLAYERCMD_DROP_BALL);
}

void ComputerPlayerControl::OnAddressBall()
{
    if (!AIValues::AcceleratePlay())
    {
        LocalControlShell::OnAddressBall();
        return;
    }
    if (m_ballAddressed)
        return;
    CModelManager::Get()->FlushGolferAnimations();
    DropCommand(PLAYERCMD_UNADDRESS_BALL);
    m_clock.Stamp(2);
    m_clock.Stamp(3);
    m_ballAddressed = true;
}

void ComputerPlayerControl::OnUnaddressBall()
{
    if (!AIValues::AcceleratePlay())
    {
        LocalControlShell::OnUnaddressBall();
        return;
    }
    if (!m_ballAddressed)
        return;
    CModelManager::Get()->FlushGolferAnimations();
    DropCommand(PLAYERCMD_ADDRESS_BALL);
    m_ballAddressed = false;
}

// ----- ShotTracePlayerControl -----

ShotTracePlayerControl::ShotTracePlayerControl(int gameId, int playerIndex)
    : ComputerPlayerControl(gameId, playerIndex)
{
}

void ShotTracePlayerControl::OnSwing()
{
    DropCommand(PLAYERCMD_AMBIENT_MOTION);
    if (!IsViewed())
    {
        OnSendInfo();
        return;
    }
    if (!AddressAndSwing(true))
    {
        PostCommandFirst(PLAYERCMD_PRESHOT);
        return;
    }
    PlayerControlShell::OnSwing();
}
