#pragma once
// The engine's season service: the season being played (the engine's season manager), loaded by
// name, one tournament at a time, round by round.

#include "Engine/Commands.h"

class SeasonCommand : public CGolfCommand
{
public:
    explicit SeasonCommand(int season = 0) : m_season(season) {}

    void RemoveAll();
    bool LoadFromFile(const char* name);
    bool SaveToFile();
    bool IsValidSeason();
    // Whether a golfer may play the current tournament (0: not eligible). The seasons of this
    // engine set no eligibility rules, so every named golfer of a valid season may play.
    int TournamentEligibility(const char* name);
    bool IsTournamentCompleted();
    bool IsRoundInProgress();
    bool IsRoundCompleted();
    int GetTournamentId();
    int TournamentCurrentRound();
    // Gives the selected golfers their scores of the tournament so far, for pairing the leaders
    // together. Nonzero when the golfers carry such scores: a later round of a tournament or a
    // season event, whose golfers keep their totals of the rounds before.
    int TournamentSetPlayerScores();
    bool TournamentBegin();
    void RoundFinish();
    void TournamentFinish();
    // Why the last load or save failed.
    const char* GetLastError();

private:
    int m_season;
};
