#include "Game/Round/CaddieShell.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/SystemCommand.h"

bool CaddieShell::s_caddieOn = false;
void* CaddieShell::s_figure = nullptr;

CaddieShell::CaddieShell(int gameId, int playerIndex)
    : m_player(gameId, playerIndex), m_gameId(gameId), m_playerIndex(playerIndex)
{
    s_figure = nullptr;
}

void CaddieShell::Activate()
{
    // The figure would be made here while the caddie switch is on; this program never shows it.
    CGolfShell::Activate();
}

bool CaddieShell::Tick()
{
    if (GetCommand() == CADDIE_TURN_START)
        SayClub();
    // Without a figure the caddie's commands (hole start, turn start) and its idle motions have
    // nothing to move: they are taken from the queue and the step goes on to the children.
    return CGolfShell::Tick();
}

const char* CaddieShell::ClubKind(int club)
{
    const int plain = PlainClub(club);
    if (plain < 0)
        return nullptr;
    return plain == 0 ? "driver" : plain <= 7 ? "wood" : plain <= 16 ? "iron" : plain <= 19 ? "wedge" : "putter";
}

void CaddieShell::SayClub()
{
    // The caddie speaks to a golfer of this machine that the player watches, in a round without
    // the tournament's commentators (who would speak over it).
    CPlayer* golfer = m_player.GetPlayer();
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!golfer || !golfer->IsLocalHuman() || !golfer->IsViewed() || (settings && settings->TournamentAmbience()))
        return;
    if (const char* kind = ClubKind(golfer->ClubInPlace(static_cast<int>(golfer->GetSwing().m_club))))
        CSoundCommand().SpeakLine("caddie", "TurnStart", kind);
}
