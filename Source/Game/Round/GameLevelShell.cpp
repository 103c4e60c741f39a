#include "Game/Round/GameLevelShell.h"

#include "Game/Interface/SessionShell.h"
#include "Game/Round/GameShell.h"

GameLevelShell::GameLevelShell(SessionShell* session) : m_session(session) {}

GameLevelShell::~GameLevelShell() = default;

int GameLevelShell::Deactivate()
{
    return CGolfShell::Deactivate();
}

bool GameLevelShell::Tick()
{
    return true;
}

bool GameLevelShell::OnMessage(ShellEvent* event)
{
    return CGolfShell::OnMessage(event);
}

bool GameLevelShell::OnKey(ShellEvent* event)
{
    return CGolfShell::OnKey(event);
}

bool GameLevelShell::OnMouse(ShellEvent* event)
{
    return CGolfShell::OnMouse(event);
}

void GameLevelShell::OnParentMoved(POINT* position, SIZE* size)
{
    POINT origin{0, 0};
    Move(&origin, size);
    CShell::OnParentMoved(position, size);
}

bool GameLevelShell::TickShell(CShell* child)
{
    return CGolfShell::TickShell(child);
}

int GameLevelShell::LoadLevel(LoadStatus*, bool)
{
    return 103;
}

int GameLevelShell::FinishUnwatchedGroups()
{
    return 0;
}

bool GameLevelShell::OnControlPacket(PacketCore*) { return false; }
bool GameLevelShell::OnSwingPacket(PacketCore*) { return false; }
bool GameLevelShell::UpdateCameras() { return false; }
void GameLevelShell::UpdateInterface() {}
bool GameLevelShell::LoadScripts() { return true; }
void GameLevelShell::UpdateTurnToolBar(PlayerControlShell*) {}
void GameLevelShell::ShowPreShotToolBar() {}
void GameLevelShell::ShowPostShotToolBar() {}
void GameLevelShell::ShowDropToolBar(bool, bool) {}
void GameLevelShell::ResetToolBar() {}
void GameLevelShell::ShowLayoutChoice() {}
void GameLevelShell::ShowLayoutA() {}
void GameLevelShell::ShowLayoutB() {}
void GameLevelShell::ShowLayoutChoice2() {}
void GameLevelShell::ShowLayoutC() {}
void GameLevelShell::ShowLayoutD() {}
void GameLevelShell::ShowBallOptionsToolBar() {}
void GameLevelShell::ShowViewToolBar() {}
void GameLevelShell::ShowGameMenuToolBar() {}
void GameLevelShell::ShowReplayToolBar() {}

int GameLevelShell::GetWatchedGroup()
{
    return -1;
}

GameShell* GameLevelShell::GetGroupShell(int gameId)
{
    for (GameShell* group : m_groups)
        if (group->GetGameId() == gameId)
            return group;
    return nullptr;
}

GameShell* GameLevelShell::CreateGroupShell(int group)
{
    return new GameShell(group);
}

bool GameLevelShell::AdvanceGroups() { return false; }
bool GameLevelShell::OnToolbarPacket(PacketCore*) { return false; }
bool GameLevelShell::OnSituationPacket(PacketCore*) { return false; }
bool GameLevelShell::OnShotSelectionPacket(PacketCore*) { return false; }
bool GameLevelShell::OnSetHolePacket(PacketCore*) { return false; }
bool GameLevelShell::OnWatchPlayerPacket(PacketCore*) { return false; }
bool GameLevelShell::OnWindPacket(PacketCore*) { return false; }
int GameLevelShell::CommandToEvent(int) { return 0; }
void GameLevelShell::QuitRound() {}
