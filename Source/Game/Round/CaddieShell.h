#pragma once
// The caddie beside a golfer: one per player control. The figure itself is switched off in this
// program, so the shell shows nothing; it is heard, handing over the club at each turn of a golfer
// of this machine.

#include "Game/Shells/GolfShell.h"
#include "Engine/Commands.h"
#include "Platform/Utils/StampClock.h"

class CaddieShell : public CGolfShell
{
public:
    // Commands its player control posts.
    enum : int
    {
        CADDIE_HOLE_START = 101,
        CADDIE_TURN_START = 102,
    };

    CaddieShell(int gameId, int playerIndex);
    void Activate() override;
    bool Tick() override;

    // Whether the program shows caddie figures: nothing in the program switches them on.
    static bool IsCaddieOn() { return s_caddieOn; }
    // The figure shown, or null (always, while the switch is off).
    static void* GetFigure() { return s_figure; }
    // What the caddie calls a club (as the interface names it): "driver", "wood", "iron", "wedge"
    // or "putter"; null for no club.
    static const char* ClubKind(int club);

protected:
    // The caddie's line for the club it handed over.
    void SayClub();

    PlayerCommand m_player;
    ScriptCommand m_script;
    int m_gameId;
    int m_playerIndex;
    StampClock m_clock;

    static bool s_caddieOn;
    static void* s_figure;
};
