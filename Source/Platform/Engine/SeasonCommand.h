#pragma once
// The engine's season service as the round flow uses it.

#include "Platform/Engine/Commands.h"

class SeasonCommand : public CGolfCommand
{
public:
    explicit SeasonCommand(int season = 0) : m_season(season) {}

    // Gives the selected golfers their scores of the tournament so far, for pairing the leaders
    // together. Nonzero when the golfers carry such scores: a later round of a tournament or a
    // season event, whose golfers keep their totals of the rounds before.
    int TournamentSetPlayerScores();

private:
    int m_season;
};
