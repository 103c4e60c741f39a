#include "Engine/SeasonCommand.h"

#include "EngineTypes/GameSettings.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/Season.h"
#include "Engine/SystemCommand.h"

int SeasonCommand::TournamentSetPlayerScores()
{
    EngineCalls::Record("SeasonCommand::TournamentSetPlayerScores");
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    // A season being played gives each golfer its total of the tournament's rounds so far.
    Round::Season* season = m_kernel ? m_kernel->SeasonManager() : nullptr;
    if (season && season->IsValid() && settings)
        return season->SetPlayerScores(*settings) ? 1 : 0;
    // The golfers' running totals are the tournament scores: the selected golfers carry them
    // from one round of the event to the next, so only a later round has any to pair by.
    const bool event = settings->IsSeasonGame() || settings->Tournament();
    return event && settings->Holes72() > 1 ? 1 : 0;
}

// ----- The season -----

namespace
{
Round::Season* SeasonOf(CGolfKernel* kernel)
{
    return kernel ? kernel->SeasonManager() : nullptr;
}
} // namespace

void SeasonCommand::RemoveAll()
{
    if (Round::Season* season = SeasonOf(m_kernel))
        season->Clear();
}

bool SeasonCommand::LoadFromFile(const char* name)
{
    Round::Season* season = SeasonOf(m_kernel);
    return season && season->LoadFromFile(name, m_kernel->SeasonError());
}

bool SeasonCommand::SaveToFile()
{
    Round::Season* season = SeasonOf(m_kernel);
    return season && season->SaveToFile(m_kernel->SeasonError());
}

bool SeasonCommand::IsValidSeason()
{
    Round::Season* season = SeasonOf(m_kernel);
    return season && season->IsValid();
}

int SeasonCommand::TournamentEligibility(const char* name)
{
    return IsValidSeason() && name && name[0] ? 1 : 0;
}

bool SeasonCommand::IsTournamentCompleted()
{
    Round::Season* season = SeasonOf(m_kernel);
    return season && season->IsValid() && season->IsTournamentCompleted();
}

bool SeasonCommand::IsRoundInProgress()
{
    Round::Season* season = SeasonOf(m_kernel);
    return season && season->IsRoundInProgress();
}

bool SeasonCommand::IsRoundCompleted()
{
    Round::Season* season = SeasonOf(m_kernel);
    return season && season->IsRoundCompleted();
}

int SeasonCommand::GetTournamentId()
{
    Round::Season* season = SeasonOf(m_kernel);
    const Round::SeasonTournament* t = season ? season->Current() : nullptr;
    return t ? t->id : -1;
}

int SeasonCommand::TournamentCurrentRound()
{
    Round::Season* season = SeasonOf(m_kernel);
    const Round::SeasonTournament* t = season ? season->Current() : nullptr;
    return t ? t->currentRound : 0;
}

bool SeasonCommand::TournamentBegin()
{
    Round::Season* season = SeasonOf(m_kernel);
    return season && season->TournamentBegin();
}

void SeasonCommand::RoundFinish()
{
    Round::Season* season = SeasonOf(m_kernel);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (season && settings)
        season->RoundFinish(*settings);
}

void SeasonCommand::TournamentFinish()
{
    if (Round::Season* season = SeasonOf(m_kernel))
        season->TournamentFinish();
}

const char* SeasonCommand::GetLastError()
{
    return m_kernel ? m_kernel->SeasonError().c_str() : "";
}
