#pragma once
// The television commentary of tournament levels: the announcer and the analyst speak on the
// events the level posts, and on the ball in flight when the engine calls back.

#include "Game/Shells/GolfShell.h"
#include "Engine/Commands.h"
#include "Engine/Interfaces.h"

// Events the level posts into the commentary's queue.
enum CommentaryCommand : int
{
    COMMENT_BEGIN_ROUND = 101,
    COMMENT_BEGIN_HOLE = 102,
    COMMENT_BEGIN_SHOT = 103,
    COMMENT_END_ROUND = 104,
    COMMENT_END_HOLE = 105,
    COMMENT_END_SHOT = 106,
    COMMENT_SWING = 108,
    COMMENT_CLUB = 109,
    COMMENT_SHOT_SETUP = 110,
    COMMENT_AIM = 111,

    // The same events by what happens in the round.
    COMMENT_ROUND_START = COMMENT_BEGIN_ROUND,
    COMMENT_HOLE_START = COMMENT_BEGIN_HOLE,
    COMMENT_TURN_START = COMMENT_BEGIN_SHOT,
    COMMENT_LEVEL_DONE = COMMENT_END_ROUND,
    COMMENT_HOLE_END = COMMENT_END_HOLE,
    COMMENT_BALL_AT_REST = COMMENT_END_SHOT,
    COMMENT_CLUB_CHANGE = COMMENT_CLUB,
};

class CommentaryShell : public CGolfShell, public CommentCallBackC
{
public:
    // A commentator who speaks for more ticks than this is told to stop.
    static constexpr int kMostBusyTicks = 1000;

    CommentaryShell();
    ~CommentaryShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    void SelectPlayer(int gameId, int player);

    // While a commentator speaks: counts the tick (cutting both off after kMostBusyTicks), puts the
    // current event back at the front of the queue and answers true. For the shell's own tick.
    bool IsBusy();
    // Whether a commentator speaks, with no other effect (the engine's callbacks ask this).
    bool IsSpeaking();

    void BallInFlight(const Position& position) override;
    void BallInFlightOnce(const Position& position) override;
    void Swing() override;

    int GetStep() const { return m_step; }
    int GetPlayer() const { return m_player; }
    int GetGameId() const { return m_gameId; }
    bool IsOpeningDone() const { return m_openingDone; }
    ScriptCommand& GetAnnouncer() { return m_announcer; }
    ScriptCommand& GetAnalyst() { return m_analyst; }
    static int GetBusyCount() { return s_busyCount; }
    static void ResetBusyCount() { s_busyCount = 0; }

protected:
    void LoadScripts();
    void RunStep(int command);
    // The event goes on in the next tick, or is over after its last step.
    void Advance(int command, int steps);
    ScriptCommand& RandomSpeaker();
    void StepRoundStart();
    void StepHoleStart();
    void StepTurnStart();
    void StepHoleEnd();
    void StepBallAtRest();

    ScriptCommand m_announcer;
    ScriptCommand m_analyst;
    int m_step = 0;
    int m_player = 0;
    int m_gameId = 0;
    bool m_openingDone = false;
    bool m_inFlightDone = false;
    bool m_inFlightOnceDone = false;

    static inline int s_busyCount = 0;
};
