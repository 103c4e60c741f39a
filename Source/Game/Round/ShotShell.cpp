#include "Game/Round/ShotShell.h"


namespace
{
RECT FullScreen()
{
    RECT rect{0, 0, 1024, 768};
    return rect;
}
}

ShotShell::ShotShell(CShell* owner, int gameId) : CGameScreen(owner, FullScreen()), m_gameId(gameId), m_game(gameId) {}

ShotShell::~ShotShell() = default;

ShotWaitShell::ShotWaitShell(CShell* owner, int gameId) : ShotShell(owner, gameId) {}
