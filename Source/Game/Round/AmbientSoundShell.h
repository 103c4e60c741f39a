#pragma once
// The background noise of the course: one noise step about every second for the watched game.

#include "Game/Shells/GolfShell.h"

class AmbientSoundShell : public CGolfShell
{
public:
    // The noise steps run 0 to kLastStep and start again.
    static constexpr int kLastStep = 151;

    explicit AmbientSoundShell(int gameId);
    void Activate() override;
    bool Tick() override;
    int Deactivate() override;

    int GetGameId() const { return m_gameId; }
    int GetNoiseStep() const { return m_noiseStep; }

private:
    int m_noiseStep = 0;
    DWORD m_lastStep = 0;
    int m_gameId;
};
