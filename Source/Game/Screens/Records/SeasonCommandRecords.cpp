#include "Engine/SeasonCommand.h"
#include "Game/Screens/Records/SeasonRecords.h"

namespace
{
// The season page's answers from the engine's season service. The seasons the engine holds in
// memory may include the one being played, so the page never loads over, removes or forgets them:
// it reads every season (one file or all merged) in a statistics view of its own, made for the
// purpose and forgotten again, leaving the others as they were.
class SeasonCommandRecords : public ISeasonRecords
{
public:
    ~SeasonCommandRecords() override { DropOwn(); }

    std::string InstallDir() override { return m_command.InstallDir(); }
    bool LoadFromFile(const char* name) override
    {
        Fresh();
        if (m_command.MergeFromFile(name))
            return true;
        DropOwn();
        return false;
    }
    void Remove(bool) override { DropOwn(); }
    void Create(int) override { Fresh(); }
    void ViewAsStats() override
    {
        if (m_own >= 0)
            m_command.ViewAsStats();
    }
    bool MergeFromFile(const char* name) override { return m_own >= 0 && m_command.MergeFromFile(name) != 0; }
    void RemoveAll() override { DropOwn(); }

    int NumPlayers() override { return m_own >= 0 ? m_command.NumPlayers() : 0; }
    void SelectPlayer(int index) override { m_command.SelectPlayer(index); }
    std::string PlayerName() override { return m_own >= 0 ? m_command.PlayerName() : ""; }
    float PlayerStats(int type) override { return m_own >= 0 ? m_command.PlayerStats(type) : 0.0f; }
    int PlayerStatsRanking(int type) override { return m_own >= 0 ? m_command.PlayerStatsRanking(type) : 0; }
    int PlayerStatsEvents() override { return m_own >= 0 ? m_command.PlayerStatsEvents() : 0; }
    int PlayerStatsMoneyEarnings() override { return m_own >= 0 ? m_command.PlayerStatsMoneyEarnings() : 0; }

    int NumTournaments() override { return m_own >= 0 ? m_command.NumTournaments() : 0; }
    void SelectTournament(int index) override { m_command.SelectTournament(index); }
    std::string TournamentName() override { return m_own >= 0 ? m_command.TournamentName() : ""; }
    int PlayerResultsPosition() override { return m_own >= 0 ? m_command.PlayerResultsPosition() : 0; }
    int PlayerResultsTie() override { return m_own >= 0 ? m_command.PlayerResultsTie() : 0; }
    int PlayerResultsStrokes(int round) override
    {
        return m_own >= 0 ? m_command.PlayerResultsStrokes(round) : 0;
    }
    int PlayerResultsScore() override { return m_own >= 0 ? m_command.PlayerResultsScore() : 0; }
    int PlayerResultsMoney() override { return m_own >= 0 ? m_command.PlayerResultsMoney() : 0; }

private:
    void Fresh()
    {
        DropOwn();
        m_own = m_command.Create();
        if (m_own >= 0)
            m_command.ViewAsStats();
    }
    void DropOwn()
    {
        if (m_own < 0)
            return;
        if (m_command.Select(m_own))
            m_command.Remove(false);
        m_own = -1;
    }

    SeasonCommand m_command;
    int m_own = -1;
};
} // namespace

std::unique_ptr<ISeasonRecords> CreateSeasonCommandRecords()
{
    return std::make_unique<SeasonCommandRecords>();
}
