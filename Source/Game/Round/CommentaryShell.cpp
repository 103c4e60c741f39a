#include "Game/Round/CommentaryShell.h"

CommentaryShell::CommentaryShell() = default;
CommentaryShell::~CommentaryShell() = default;

bool CommentaryShell::Tick()
{
    return CGolfShell::Tick();
}

void CommentaryShell::SelectPlayer(int gameId, int player)
{
    m_gameId = gameId;
    m_player = player;
}

void CommentaryShell::BallInFlight(const Position&) {}
void CommentaryShell::BallInFlightOnce(const Position&) {}
void CommentaryShell::Swing() {}
