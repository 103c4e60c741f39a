#pragma once
// The caddie beside a golfer: one per player control. The figure itself is switched off in this
// program, so the shell keeps its commands and shows nothing.

#include "Game/Interface/GolfShell.h"
#include "Platform/Utils/StampClock.h"

class CaddieShell : public CGolfShell
{
public:
    CaddieShell(int gameId, int playerIndex);
    void Activate() override;
    bool Tick() override;

protected:
    int m_gameId;
    int m_playerIndex;
    StampClock m_clock;
};
