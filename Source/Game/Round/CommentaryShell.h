#pragma once
// The television commentary of tournament levels: the announcer and the analyst speak on the
// events the level posts, and on the ball in flight when the engine calls back.

#include "Game/Interface/GolfShell.h"
#include "Platform/Engine/Commands.h"
#include "Platform/Engine/Interfaces.h"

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
};

class CommentaryShell : public CGolfShell, public CommentCallBackC
{
public:
    CommentaryShell();
    ~CommentaryShell() override;

    bool Tick() override;
    void SelectPlayer(int gameId, int player);

    void BallInFlight(const Position& position) override;
    void BallInFlightOnce(const Position& position) override;
    void Swing() override;

protected:
    ScriptCommand m_announcer;
    ScriptCommand m_analyst;
    int m_step = 0;
    int m_player = 0;
    int m_gameId = 0;
    bool m_openingDone = false;
    bool m_inFlightDone = false;
    bool m_inFlightOnceDone = false;
};
