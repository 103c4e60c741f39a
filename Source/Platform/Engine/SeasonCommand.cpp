#include "Platform/Engine/SeasonCommand.h"

#include "EngineTypes/GameSettings.h"
#include "Platform/Engine/EngineCalls.h"
#include "Platform/Engine/SystemCommand.h"

int SeasonCommand::TournamentSetPlayerScores()
{
    EngineCalls::Record("SeasonCommand::TournamentSetPlayerScores");
    const CGameSettings* settings = CSystemCommand().GetGameSettings();
    // The golfers' running totals are the tournament scores: the selected golfers carry them
    // from one round of the event to the next, so only a later round has any to pair by.
    const bool event = settings->IsSeasonGame() || settings->Tournament();
    return event && settings->Holes72() > 1 ? 1 : 0;
}
