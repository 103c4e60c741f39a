#include "Game/Round/GameShell.h"

#include "Game/Round/PlayerControlShell.h"

GameShell::GameShell(int group) : m_group(group) {}

GameShell::~GameShell() = default;

int GameShell::Deactivate()
{
    m_game.EndGame();
    return CGolfShell::Deactivate();
}

bool GameShell::Tick()
{
    return true;
}

void GameShell::OnParentMoved(POINT* position, SIZE* size)
{
    POINT origin{0, 0};
    Move(&origin, size);
    CShell::OnParentMoved(position, size);
}

int GameShell::StartGame(LoadStatus*, bool)
{
    return 102;
}

bool GameShell::TickShell(CShell* child)
{
    return CGolfShell::TickShell(child);
}

void GameShell::StartHole() {}
void GameShell::PlayHole() {}
void GameShell::FinishHole() {}
void GameShell::EndOfRound() {}
void GameShell::ResumeHole() {}
void GameShell::WaitForView() {}
void GameShell::ResetTurns() {}

PlayerControlShell* GameShell::FindPlayerControl(int playerIndex)
{
    for (PlayerControlShell* control : m_controls)
        if (control->GetPlayerIndex() == playerIndex)
            return control;
    return nullptr;
}

bool GameShell::IsAttended()
{
    return false;
}

void GameShell::ShowMatchResult() {}
