#pragma once
// The background noise of the course: one noise step about every second for the watched game.

#include "Game/Interface/GolfShell.h"

class AmbientSoundShell : public CGolfShell
{
public:
    explicit AmbientSoundShell(int gameId);
    bool Tick() override;

    int GetGameId() const { return m_gameId; }
    int GetNoiseStep() const { return m_noiseStep; }

private:
    int m_gameId;
    int m_noiseStep = 0;
    DWORD m_lastStep = 0;
};
