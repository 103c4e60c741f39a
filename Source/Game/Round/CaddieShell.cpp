#include "Game/Round/CaddieShell.h"

CaddieShell::CaddieShell(int gameId, int playerIndex) : m_gameId(gameId), m_playerIndex(playerIndex) {}

void CaddieShell::Activate()
{
    CGolfShell::Activate();
}

bool CaddieShell::Tick()
{
    return CGolfShell::Tick();
}
