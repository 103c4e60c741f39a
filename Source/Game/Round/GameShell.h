#pragma once
// One group of golfers (one pairing) playing its holes: the group's engine game, one player
// control per golfer, and a small command loop (start the hole, play it in steps, finish it, then
// the next hole or the end of the round). The level creates one per group and ticks them.

#include "Game/Shells/GolfShell.h"
#include "Engine/Commands.h"
#include "Platform/Utils/StampClock.h"

#include <cstdint>
#include <functional>
#include <vector>

class LoadStatus;
class PlayerControlShell;

// Commands on a game shell's queue; the current one is the group's public state.
enum GameShellCommand : int
{
    GAME_CANCELLED = -1,
    GAME_SUSPENDED = 0,
    GAME_START_HOLE = 101,
    GAME_PLAY_HOLE = 102,
    GAME_FINISH_HOLE = 103,
    GAME_END_OF_ROUND = 104,
    GAME_RESUME_HOLE = 105,
    GAME_RESET_TURNS = 106,
    GAME_WAIT_VIEW = 107,
};

// A game shell tells the root of its holes with the application messages MSG_HOLE_STARTED,
// MSG_HOLE_FINISHED and MSG_ROUND_FINISHED (AppShell.h, with the other application messages).

// Makes the controls of a group's golfers. The program installs none: a group then gets the
// controls of this machine for its humans and computer golfers, and a remote golfer the remote
// control in a network game (none outside one). Tests install their own.
class IPlayerControlMaker
{
public:
    virtual ~IPlayerControlMaker() = default;
    // A control of a type (PlayerControlShell::CONTROL_HUMAN, CONTROL_COMPUTER or CONTROL_REMOTE)
    // for one golfer of a game, or null when none can be made.
    virtual PlayerControlShell* CreatePlayerControl(int controlType, int gameId, int playerIndex) = 0;
};

void SetPlayerControlMaker(IPlayerControlMaker* maker);
IPlayerControlMaker* GetPlayerControlMaker();

class GameShell : public CGolfShell
{
public:
    explicit GameShell(int group);
    ~GameShell() override;

    int Deactivate() override;
    bool Tick() override;
    void OnParentMoved(POINT* position, SIZE* size) override;
    // While the group's step runs (and any box it opened is open), the queue and the current
    // command belong to that step: nobody else may pop or send a command.
    bool SendCommand(int id) override;
    int PopCommand() override;

    // 0 when the group's engine game started, 102 when it could not.
    virtual int StartGame(LoadStatus* load, bool resume);
    virtual bool TickShell(CShell* child);
    virtual void StartHole();
    virtual void PlayHole();
    virtual void FinishHole();
    virtual void EndOfRound();
    virtual void ResumeHole();
    virtual void WaitForView();
    virtual void ResetTurns();
    // The control of a golfer who plays on another machine; null outside a network game.
    virtual PlayerControlShell* CreateRemoteControl(int gameId, int playerIndex);

    PlayerControlShell* FindPlayerControl(int playerIndex);
    bool IsAttended();
    void ShowMatchResult();

    int GetGroupNumber() const { return m_group; }
    int GetGameId() const { return m_gameId; }
    CGameCommand& GetGame() { return m_game; }
    const std::vector<PlayerControlShell*>& GetControls() const { return m_controls; }
    int GetHolesStarted() const { return m_holesStarted; }
    StampClock& GetClock() { return m_clock; }
    // Whether the group's own step is running further up the stack.
    bool IsStepRunning() const { return m_stepRunning; }

protected:
    // Runs one step of the group (the body) unless a step of the group is already running further
    // up the stack; then the call is refused and nothing changes. Always answers true.
    bool RunStep(const std::function<void()>& body);
    // The step of the current command.
    void StepCommand();
    // The control of a golfer: the installed maker's, else this machine's own.
    virtual PlayerControlShell* CreatePlayerControl(int controlType, int gameId, int playerIndex);
    // Removes every queued copy of a command.
    void RemoveQueued(int id);
    // The step after a finished hole: cancelled, suspended, end of round or the next hole.
    void PostNextStep();
    void SendAppMessage(int id, intptr_t data);
    // Writes the group's golfers and who plays each to the trace.
    void TraceLineUp();
    // One line in the program's trace with the hole's scores of every golfer of the group.
    void TraceHoleScores();
    // One line in the trace with the hole a saved game takes up and each golfer's card.
    void TraceResumed();
    // The group is the one the player watches, and a golfer of this machine plays in it.
    bool IsWatchedByLocalHuman();
    void TickControlsOfType(int controlType);
    void StepComputers();

    int m_group;
    int m_gameId = -1;
    StampClock m_clock;
    CGameCommand m_game;
    std::vector<PlayerControlShell*> m_controls;
    int m_humans = 0;
    int m_computers = 0;
    int m_remotes = 0;
    int m_holesStarted = 0;
    // The engine game was started by StartGame (only then does deactivation end it).
    bool m_gameStarted = false;
    bool m_stepRunning = false;
};
