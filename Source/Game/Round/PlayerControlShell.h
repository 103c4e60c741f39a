#pragma once
// A player control drives one golfer of one group through the turns of a round. Its turn states
// are the commands on its queue; each handler acts on the golfer through the engine and posts the
// next step, mostly to the front of the queue so that a turn goes on before anything queued later.

#include "EngineTypes/Player.h"
#include "EngineTypes/Position.h"
#include "Game/Interface/GolfShell.h"
#include "Platform/Engine/Commands.h"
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

    PlayerControlShell(int gameId, int playerIndex);
    ~PlayerControlShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnMessage(ShellEvent* event) override;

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
    virtual bool ApplyQueuedInfo();
    // A player-action or player-information packet addressed to this control; false otherwise.
    virtual bool OnPacket(ShellEvent* event);

    void QueueMotion(unsigned int motion, int repeat);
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
    CaddieShell* GetCaddie() const { return m_caddie; }
    StampClock& GetClock() { return m_clock; }

protected:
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
    CaddieShell* m_caddie = nullptr;
    StampClock m_clock;
};
