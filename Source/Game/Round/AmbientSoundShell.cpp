#include "Game/Round/AmbientSoundShell.h"

AmbientSoundShell::AmbientSoundShell(int gameId) : m_gameId(gameId) {}

bool AmbientSoundShell::Tick()
{
    return CGolfShell::Tick();
}
