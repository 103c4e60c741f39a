#include "Game/Round/CaddieShell.h"

bool CaddieShell::s_caddieOn = false;
void* CaddieShell::s_figure = nullptr;

CaddieShell::CaddieShell(int gameId, int playerIndex)
    : m_player(gameId, playerIndex), m_gameId(gameId), m_playerIndex(playerIndex)
{
    s_figure = nullptr;
}

void CaddieShell::Activate()
{
    // The figure would be made here while the caddie switch is on; this program never shows it.
    CGolfShell::Activate();
}

bool CaddieShell::Tick()
{
    // Without a figure the caddie's commands (hole start, turn start) and its idle motions have
    // nothing to move: they are taken from the queue and the step goes on to the children.
    return CGolfShell::Tick();
}
