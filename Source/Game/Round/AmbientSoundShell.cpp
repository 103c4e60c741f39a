#include "Game/Round/AmbientSoundShell.h"

#include "Engine/SituationCommand.h"
#include "Platform/Win/Clock.h"

AmbientSoundShell::AmbientSoundShell(int gameId) : m_gameId(gameId) {}

void AmbientSoundShell::Activate()
{
    // Nothing to prepare: the first tick has no command, and the next step comes a second later.
}

bool AmbientSoundShell::Tick()
{
    if (GetCommand() != 0)
    {
        SituationCommand situation(0);
        situation.SelectGame(m_gameId);
        situation.BackgroundNoise(m_noiseStep);
        m_noiseStep = m_noiseStep > kLastStep - 1 ? 0 : m_noiseStep + 1;
        m_lastStep = GetTickCount();
    }
    // The level ticks this shell once per level tick; a step is asked for once a second has passed.
    PostCommand(GetTickCount() - m_lastStep > 1000 ? 1 : 0);
    return CGolfShell::Tick();
}

int AmbientSoundShell::Deactivate()
{
    // The course is heard while its level lives; the ambience goes with it.
    SituationCommand().EndBackgroundNoise();
    return CGolfShell::Deactivate();
}
