#include "Game/Round/PlayerControls.h"

LocalControlShell::LocalControlShell(int gameId, int playerIndex) : PlayerControlShell(gameId, playerIndex) {}

void LocalControlShell::OnSwingMessage(int, intptr_t) {}

HumanPlayerControl::HumanPlayerControl(int gameId, int playerIndex) : LocalControlShell(gameId, playerIndex) {}

ComputerPlayerControl::ComputerPlayerControl(int gameId, int playerIndex) : LocalControlShell(gameId, playerIndex) {}

ShotTracePlayerControl::ShotTracePlayerControl(int gameId, int playerIndex)
    : ComputerPlayerControl(gameId, playerIndex)
{
}
