#pragma once
// The controls of golfers simulated on this machine: a human at the mouse and keyboard, or a
// computer golfer. Both tell the session what their golfer does, so that a network game's other
// machines can follow.

#include "Game/Round/PlayerControlShell.h"
#include "Engine/Interfaces.h"

class LocalControlShell : public PlayerControlShell, public SwingMessageCallBackC
{
public:
    LocalControlShell(int gameId, int playerIndex);

    // The engine calls it while it plays a swing started with this control as the callback: the
    // golfer's swing record goes to the other machines.
    void OnSwingMessage(int message, intptr_t data) override;

    void SendPlayerInfo() override;
    void QueueSwing(const SWINGINFO_MSG& swing) override;
    void OnAdjustPosition() override;
    void OnAdjustPositionLater() override;
    void OnSendInfo() override;
    void OnStartTurn() override;
    void OnBallAtRest() override;
    void OnCancelDrop() override;
    void OnDropBall() override;
    void OnWaitTurn() override;
    void OnTeamTurn() override;
};

class HumanPlayerControl : public LocalControlShell
{
public:
    HumanPlayerControl(int gameId, int playerIndex);
    int GetControlType() override { return CONTROL_HUMAN; }

    void OnAdjustPosition() override;
    void OnMulligan() override;
    void OnSwing() override;
    void OnBallAtRest() override;
    void OnAddressBall() override;
    void OnUnaddressBall() override;
    void OnMoveToPosition() override;
    void OnAim() override;
    void OnSuggestSwing() override;

private:
    // Plays the golfer's swing record (suggested: the engine's swing), then drops the clicks made
    // meanwhile.
    void PlaySwing(bool suggested);
};

class ComputerPlayerControl : public LocalControlShell
{
public:
    // A computer golfer swings this long after its swing was found, and continues this long after
    // the shot.
    static constexpr DWORD kSwingWait = 3500;
    static constexpr DWORD kContinueWait = 300;
    // The swing's wait starts once the views have come round to the golfer (the last shot seen to
    // its end, the golfer shown at address), or at the most this long after the swing was found
    // (clock channel 10).
    static constexpr DWORD kShownWait = 15000;

    ComputerPlayerControl(int gameId, int playerIndex);
    int GetControlType() override { return CONTROL_COMPUTER; }

    void ApplyFairwayRelief() override;
    void MoveTo(const Position& position, bool teeZone, bool toBall) override;
    void OnSendInfo() override;
    void OnStartTurn() override;
    void OnPreShot() override;
    void OnPostShot() override;
    void OnSwing() override;
    void OnBallInFlight() override;
    void OnPickupBall() override;
    void OnAddressBall() override;
    void OnUnaddressBall() override;

protected:
    AIGolfer* Computer();
    bool BallInCup();
    // Gives the hole up when the ball lies within the gimme distance or the golfer should pick up
    // (never in a remote game): the engine takes it up as a conceded putt or a pick-up. True when
    // given up.
    bool GiveUpHoleWhenDue();
    // Addresses the ball, waits for the body and swings: false when the engine refuses the swing.
    bool AddressAndSwing(bool shotTrace);

    // Clock channel 4 holds the auto-continue's start while this is set.
    bool m_continueStamped = false;
};

// A computer control that plays a recorded tour swing. Nothing in the program creates one.
class ShotTracePlayerControl : public ComputerPlayerControl
{
public:
    ShotTracePlayerControl(int gameId, int playerIndex);
    int GetControlType() override { return CONTROL_SHOT_TRACE; }
    void OnSwing() override;
};
