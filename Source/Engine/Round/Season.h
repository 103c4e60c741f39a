#pragma once
// A season of tournaments, as the season's level plays it: the tournaments in order, each of one
// or more rounds, the golfers' scores of every round played, and where the season stands. Seasons
// are text files of ours, "Seasons\<name>.sea" in the user folder; a damaged file is refused with
// an error and leaves the season in memory as it was.

#include <map>
#include <string>
#include <vector>

class CGameSettings;

namespace Round
{
struct SeasonTournament
{
    int id = 0;
    std::string name;
    int rounds = 1;
    int currentRound = 1; // 1 to rounds
    bool roundInProgress = false;
    bool completed = false;
    // Strokes of each round by golfer name (index 0 is round 1; 0 while not played).
    std::map<std::string, std::vector<int>> scores;
};

class Season
{
public:
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    static constexpr int kMaxTournaments = 64;
    static constexpr int kMaxRounds = 4;

    void Clear();
    bool IsValid() const { return !m_tournaments.empty(); }
    const std::string& Name() const { return m_name; }

    // Parses a season's text; false (and nothing changed) for a damaged one.
    bool Parse(const std::string& text, std::string& error);
    std::string Write() const;
    bool LoadFromFile(const char* name, std::string& error);
    bool SaveToFile(std::string& error) const;

    void AddTournament(int id, const std::string& name, int rounds);
    // The tournament being played (null when the season is over or empty).
    SeasonTournament* Current();
    const SeasonTournament* Current() const;
    int CurrentIndex() const { return m_current; }
    bool IsSeasonCompleted() const { return m_current >= static_cast<int>(m_tournaments.size()); }
    bool IsTournamentCompleted() const;
    bool IsRoundInProgress() const;
    // The round has a score for every golfer who started it.
    bool IsRoundCompleted() const;

    // A round starts; false when the tournament is over.
    bool TournamentBegin();
    // Gives each golfer of the settings the total of the rounds played so far; answers whether any
    // golfer had a score to take.
    bool SetPlayerScores(CGameSettings& settings) const;
    // Takes the round's scores from the settings' golfers (their game totals) and moves to the
    // next round, or marks the tournament completed after its last.
    void RoundFinish(CGameSettings& settings);
    // Moves on to the next tournament once the current one is completed.
    void TournamentFinish();

private:
    std::string m_name;
    std::vector<SeasonTournament> m_tournaments;
    int m_current = 0;
    // What SetPlayerScores gave each golfer, so that RoundFinish keeps only this round's strokes.
    mutable std::map<std::string, int> m_carried;
};
} // namespace Round
