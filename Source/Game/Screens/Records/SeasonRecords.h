#pragma once
// What the record book's season page reads of the engine's season service: the season files of
// the season folder, one season loaded or all of them merged, and each golfer's figures, rankings
// and tournament results. The program's own answers come from SeasonCommand
// (CreateSeasonCommandRecords); tests give the page a season of their own.

#include <memory>
#include <string>

class ISeasonRecords
{
public:
    virtual ~ISeasonRecords() = default;

    // The folder of the season files (a path of the program, without a final separator).
    virtual std::string InstallDir() = 0;
    // Loads a season by name (no folder, no ".gsf"); false when it does not load.
    virtual bool LoadFromFile(const char* name) = 0;
    // Starts an empty season that season files are merged into for the all-seasons view.
    virtual void Remove(bool withFile) = 0;
    virtual void Create(int index) = 0;
    virtual void ViewAsStats() = 0;
    virtual bool MergeFromFile(const char* name) = 0;
    virtual void RemoveAll() = 0;

    virtual int NumPlayers() = 0;
    virtual void SelectPlayer(int index) = 0;
    virtual std::string PlayerName() = 0;
    // The selected golfer's figure of a statistic kind, and its place among the season's golfers.
    virtual float PlayerStats(int type) = 0;
    virtual int PlayerStatsRanking(int type) = 0;
    virtual int PlayerStatsEvents() = 0;
    virtual int PlayerStatsMoneyEarnings() = 0;

    virtual int NumTournaments() = 0;
    virtual void SelectTournament(int index) = 0;
    virtual std::string TournamentName() = 0;
    // The selected golfer's result in the selected tournament: 0 for no result.
    virtual int PlayerResultsPosition() = 0;
    virtual int PlayerResultsTie() = 0;
    virtual int PlayerResultsStrokes(int round) = 0;
    virtual int PlayerResultsScore() = 0;
    virtual int PlayerResultsMoney() = 0;
};

// The season service's answers for the page.
std::unique_ptr<ISeasonRecords> CreateSeasonCommandRecords();
