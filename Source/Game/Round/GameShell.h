#pragma once
// One group of golfers (one pairing) playing its holes: the group's engine game, one player
// control per golfer, and a small command loop (start the hole, play it in steps, finish it, then
// the next hole or the end of the round). The level creates one per group and ticks them.

#include "Game/Interface/GolfShell.h"
#include "Platform/Engine/Commands.h"
#include "Platform/Utils/StampClock.h"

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

// Application messages a game shell sends through the root's message slot.
enum : int
{
    MSG_HOLE_STARTED = 1090,
    MSG_HOLE_FINISHED = 1091,
    MSG_ROUND_FINISHED = 1092,
};

class GameShell : public CGolfShell
{
public:
    explicit GameShell(int group);
    ~GameShell() override;

    int Deactivate() override;
    bool Tick() override;
    void OnParentMoved(POINT* position, SIZE* size) override;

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

    PlayerControlShell* FindPlayerControl(int playerIndex);
    bool IsAttended();
    void ShowMatchResult();

    int GetGroupNumber() const { return m_group; }
    int GetGameId() const { return m_gameId; }
    CGameCommand& GetGame() { return m_game; }
    const std::vector<PlayerControlShell*>& GetControls() const { return m_controls; }
    int GetHolesStarted() const { return m_holesStarted; }
    StampClock& GetClock() { return m_clock; }

protected:
    int m_group;
    int m_gameId = -1;
    StampClock m_clock;
    CGameCommand m_game;
    std::vector<PlayerControlShell*> m_controls;
    int m_humans = 0;
    int m_computers = 0;
    int m_remotes = 0;
    int m_holesStarted = 0;
};
