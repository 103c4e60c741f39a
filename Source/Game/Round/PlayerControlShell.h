#pragma once
// A player control drives one golfer of one group through the turns of a round. Its turn states
// are the commands on its queue; each handler acts on the golfer through the engine and posts the
// next step, mostly to the front of the queue so that a turn goes on before anything queued later.

#include "EngineTypes/Player.h"
#include "EngineTypes/Position.h"
#include "Game/Shells/GolfShell.h"
#include "Engine/Commands.h"
#include "Platform/Utils/StampClock.h"

#include <vector>

class CaddieShell;

// Commands on a control's queue.
enum PlayerControlCommand : int
{
    PLAYERCMD_SWING = 103,
    PLAYERCMD_AMBIENT_MOTION = 106,
    PLAYERCMD_PRESHOT = 107,
    PLAYERCMD_POSTSHOT = 108,
    PLAYERCMD_START_TURN = 109,
    PLAYERCMD_FINISH_TURN = 110,
    PLAYERCMD_GIMME = 111,
    PLAYERCMD_MULLIGAN = 112,
    PLAYERCMD_PICKUP_BALL = 113,
    PLAYERCMD_MOVE_BODY_FORWARD = 114,
    PLAYERCMD_MOVE_BODY_BACK = 115,
    PLAYERCMD_FINISH_DROP = 116,
    PLAYERCMD_WAIT_TURN = 117,
    PLAYERCMD_BALL_IN_FLIGHT = 118,
    PLAYERCMD_BEGIN_DROP = 119,
    PLAYERCMD_REPLAY_SHOT = 122,
    PLAYERCMD_WAIT_IDLE = 123,
    PLAYERCMD_DROP_BALL = 124,
    PLAYERCMD_PICKUP_FOR_DROP = 125,
    PLAYERCMD_BALL_AT_REST = 126,
    PLAYERCMD_TEAM_TURN = 128,
    PLAYERCMD_ADJUST_POSITION = 129,
    PLAYERCMD_ADJUST_POSITION_LATER = 131,
    PLAYERCMD_ADDRESS_BALL = 132,
    PLAYERCMD_UNADDRESS_BALL = 133,
    PLAYERCMD_ALLOW_MOVE_TO_BALL = 136,
    PLAYERCMD_AIM = 142,
    PLAYERCMD_MOVE_TO_POSITION = 143,
    PLAYERCMD_MOVE_IN_TEE_ZONE = 144,
    PLAYERCMD_SEND_INFO = 145,
    PLAYERCMD_SET_SHOT_ZONE = 146,
    PLAYERCMD_MISSED_BALL = 147,
    PLAYERCMD_CANCEL_DROP = 148,
    PLAYERCMD_SHOT_TYPE_0 = 149,
    PLAYERCMD_SHOT_TYPE_1 = 150,
    PLAYERCMD_SHOT_TYPE_2 = 151,
    PLAYERCMD_SHOT_TYPE_3 = 152,
    PLAYERCMD_SHOT_TYPE_4 = 153,
    PLAYERCMD_SHOT_TYPE_6 = 154,
    PLAYERCMD_SHOT_TYPE_7 = 155,
    PLAYERCMD_SUGGEST_SWING = 156,
    PLAYERCMD_REPLAY_FINISH = 157,
    PLAYERCMD_LEAVE_REPLAY = 158,
    PLAYERCMD_CHECK_TURN_STATE = 160,
    PLAYERCMD_COMMAND_161 = 161,
};

class NetworkPacket;
class PacketCore;

// A player-action or player-information packet is applied once on this machine. Packets made here
// reach the controls through the level, which applies each on the addressed control by calling its
// OnPacket; packets received from another machine reach the addressed control through the shell
// tree (OnMessage). Whichever path applies a packet first marks it applied in its header (a bit of
// this machine only: the network session leaves it out of what it sends), and a packet that
// carries the mark is taken as handled without acting again. Copies of a packet share its buffer,
// so the mark holds for every copy.
enum : uint32_t
{
    PACKETFLAG_APPLIED_HERE = 0x10000000,
};

class PlayerControlShell : public CGolfShell
{
public:
    // Control types.
    enum : int
    {
        CONTROL_HUMAN = 0,
        CONTROL_COMPUTER = 1,
        CONTROL_SHOT_TRACE = 2,
        CONTROL_REMOTE = 3,
    };

    // The bounds of the turn's waits (milliseconds) and of the drop's steps (inches).
    static constexpr DWORD kNextToPlayWait = 10000;
    static constexpr DWORD kPostShotWait = 30000;
    static constexpr DWORD kUnaddressWait = 2000;
    static constexpr DWORD kAmbientWait = 2000;
    static constexpr float kDropStep = 180.0f;
    static constexpr float kDropLimit = 14400.0f;

    PlayerControlShell(int gameId, int playerIndex);
    ~PlayerControlShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnMessage(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;

    virtual int GetControlType() = 0;
    virtual void ApplyFairwayRelief();
    virtual void SendPlayerInfo();
    virtual void OnPlayerInfo(const PlayerInformation& information);
    virtual void MoveTo(const Position& position, bool teeZone, bool toBall);
    virtual void QueueSwing(const SWINGINFO_MSG& swing);
    virtual void QueueDropPosition(const Position& position);
    virtual void PostCancelDrop();
    virtual void ClearQueues();
    virtual void QueuePlayerInfo(const PlayerInformation& information);
    // A continue from the golfer's own machine, sent there at the end of a stroke: a control that
    // plays a golfer of another machine keeps it for the stroke it belongs to (true); the others
    // take it as a finish of the turn in their queue (false).
    virtual bool TakeOwnersContinue() { return false; }

    // Command handlers, one per command of the queue.
    virtual void OnAdjustPosition();
    virtual void OnGimme();
    virtual void OnAdjustPositionLater();
    virtual void OnSendInfo();
    virtual void OnMulligan();
    virtual void OnFinishTurn();
    virtual void OnStartTurn();
    virtual void OnPreShot();
    virtual void OnPostShot();
    virtual void OnSwing();
    virtual void OnMissedBall();
    virtual void OnBallInFlight();
    virtual void OnBallAtRest();
    virtual void OnBeginDrop();
    virtual void OnCancelDrop();
    virtual void OnPickupForDrop();
    virtual void OnPickupBall();
    virtual void OnFinishDrop();
    virtual void OnDropBall();
    virtual void OnMoveBodyForward();
    virtual void OnMoveBodyBack();
    virtual void OnWaitTurn();
    virtual void OnAmbientMotion();
    virtual void OnAddressBall();
    virtual void OnUnaddressBall();
    virtual void OnTeamTurn();
    virtual void OnReplayShot();
    virtual void OnWaitIdle();
    virtual void OnReplayFinish();
    virtual void OnMoveToPosition();
    virtual void OnMoveInTeeZone();
    virtual void OnAim();
    virtual void OnSetShotZone();
    virtual void OnShotType();
    virtual void OnSuggestSwing();
    virtual void OnAllowMoveToBall();
    virtual void OnCheckTurnState();
    virtual void OnLeaveReplay();
    virtual void OnCommand161();

    virtual bool ApplyQueuedInfo();
    // A player-action or player-information packet addressed to this control (the event's data is
    // the NetworkPacket): applied by its sub-code and answered true; false for a packet addressed
    // to another control, an unknown sub-code or a payload of the wrong size (nothing is done).
    // A packet already applied on this machine answers true and does nothing.
    virtual bool OnPacket(ShellEvent* event);

    void QueueMotion(unsigned int motion, int repeat);
    // Queues an aim packet's aim: the golfer's new aim (the sub-code only says which way it went),
    // set as it stands when the command runs.
    void AddAim(float angle);
    bool IsViewed();
    bool IsBodyVisible();
    bool IsBusy();
    bool FindBackDrop();
    // Milliseconds since the control's last tick began.
    DWORD TimeSinceTurnStart() const;

    int GetGameId() const { return m_gameId; }
    int GetPlayerIndex() const { return m_playerIndex; }
    bool IsBallAddressed() const { return m_ballAddressed; }
    bool MulliganTaken() const { return m_mulliganTaken; }
    int GetDropSteps() const { return m_dropSteps; }
    int GetRedropCount() const { return m_redropCount; }
    const Position& GetRedropOrigin() const { return m_redropOrigin; }
    const Position& GetTarget() const { return m_target; }
    size_t GetQueuedMotionCount() const { return m_motions.size(); }
    size_t GetQueuedAimCount() const { return m_aims.size(); }
    CaddieShell* GetCaddie() const;
    StampClock& GetClock() { return m_clock; }
    // Received information waiting for the next shot zone (146).
    void AddReceivedInfo(const PlayerInformation& information) { m_receivedInfo.push_back(information); }

    static bool IsPacketApplied(const PacketCore& packet);
    static void MarkPacketApplied(PacketCore& packet);
    // Whether a ball flight is being followed (one flag for every control of the program).
    static bool IsFollowingFlight() { return s_followingFlight; }

protected:
    // A gimme (or pick-up) the game did not grant the golfer here: nothing of it is played.
    virtual void OnGimmeRefused() {}
    // Removes every queued copy of a command.
    void DropCommand(int id);
    // Hands a packet to the session as message 1032: notify (ITopShell::NotifySession) or send
    // (ITopShell::SendSessionMessage). The session owns it from here; without a top shell it is
    // deleted unsent.
    static void HandToSession(NetworkPacket* packet, bool notify = true);
    // A packet of this control's golfer: the header's game id and player index are the control's.
    NetworkPacket* MakePacket(uint32_t kind, uint32_t flags, uint32_t subType, uint32_t size,
                              const void* payload) const;
    // Whether the shell that shows the round (an ITurnView above the control) has its views on
    // this golfer's turn; true under none.
    bool IsTurnShown();
    // Waits for the golfer's body and ball to come to rest.
    void WaitForBodyAndBall();
    bool BodyIdle();
    bool BallMoving();
    CGameSettings* Settings();

    CGameCommand m_game;
    PlayerCommand m_player;
    ScriptCommand m_script;
    int m_playerIndex;
    int m_gameId;
    bool m_ballAddressed = false;
    bool m_mulliganTaken = false;
    int m_redropCount = 0;
    int m_dropSteps = 0;
    std::vector<unsigned int> m_motions;
    std::vector<SWINGINFO_MSG> m_swings;
    std::vector<PlayerInformation> m_receivedInfo;
    std::vector<PlayerInformation> m_queuedInfo;
    std::vector<Position> m_dropPositions;
    Position m_target{};
    Position m_redropOrigin{};
    std::vector<float> m_aims;
    bool m_postShotPending = false;
    // The post-shot state has been entered (its clock runs from then) and not yet left.
    bool m_inPostShot = false;
    CaddieShell* m_caddie = nullptr;
    // Once attached the caddie belongs to the control's children.
    bool m_caddieAttached = false;
    StampClock m_clock;

    static bool s_followingFlight;
};
