/*
 * Supplies an in-memory season service and a fixture that drives the record book through ticks and
 * mouse input. Loading and merging copy from a map of named seasons into one current season, and
 * the selected player and tournament indices then decide what the getters answer. OpenBook passes
 * the service through TestRecordBook, which builds the season page on it. Time and messages move
 * on in Step, so Click ends with steps of its own before a test reads a list with Rows.
 */
#pragma once
// The record book opened on the started program, with clicks through the host, the rows of its
// lists read back, and a season of the test's own for the season page.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/SystemCommand.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/Records/RecordBookShell.h"
#include "Game/Screens/Records/SeasonRecords.h"
#include "Game/Screens/Records/SeasonTab.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"
#include "Support/StartedProgramFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A season as the test sets it out: golfers with figures, rankings and results.
struct FakeResult
{
    int position = 0;
    int tie = 0;
    // Indexed directly by the round passed to PlayerResultsStrokes, so a round must lie in 0 to 5.
    int strokes[6] = {};
    int score = 0;
    int money = 0;
};
struct FakeGolfer
{
    std::string name;
    std::map<int, float> stats;
    std::map<int, int> rankings;
    int events = 0;
    int money = 0;
    // The index matches FakeSeasonData::tournaments; a shorter list reads as zeros for the
    // tournaments beyond its end.
    std::vector<FakeResult> results; // one per tournament
};
struct FakeSeasonData
{
    std::vector<std::string> tournaments;
    std::vector<FakeGolfer> golfers;
};

class FakeSeasonRecords : public ISeasonRecords
{
public:
    // The seasons the folder holds, by name; a name missing here does not load.
    std::map<std::string, FakeSeasonData> m_files;
    std::string m_folder = "Seasons";
    // Optional log of the loading, merging and clearing calls in order; not owned, so the vector
    // must outlive this object.
    std::vector<std::string>* m_calls = nullptr;

    std::string InstallDir() override { return m_folder; }
    // Works on a copy, so later merges leave m_files as the test set it. An unknown name is still
    // logged and keeps the current season. The selected indices are not reset.
    bool LoadFromFile(const char* name) override
    {
        Call(std::string("LoadFromFile ") + name);
        auto it = m_files.find(name);
        if (it == m_files.end())
            return false;
        m_current = it->second;
        return true;
    }
    void Remove(bool) override
    {
        Call("Remove");
        m_current = FakeSeasonData();
    }
    void Create(int) override
    {
        Call("Create");
        m_current = FakeSeasonData();
    }
    void ViewAsStats() override { Call("ViewAsStats"); }
    // Appends the tournaments of the named season and joins golfers by exact name, adding up
    // events and money. A golfer already present keeps the stats and rankings held before the
    // merge.
    bool MergeFromFile(const char* name) override
    {
        Call(std::string("MergeFromFile ") + name);
        auto it = m_files.find(name);
        if (it == m_files.end())
            return false;
        const size_t before = m_current.tournaments.size();
        for (const std::string& t : it->second.tournaments)
            m_current.tournaments.push_back(t);
        for (const FakeGolfer& g : it->second.golfers)
        {
            FakeGolfer* into = nullptr;
            for (FakeGolfer& have : m_current.golfers)
                if (have.name == g.name)
                    into = &have;
            if (!into)
            {
                // Events and money start at 0 because the sums below add them; copying 4 events
                // here would end as 8.
                m_current.golfers.push_back(FakeGolfer{g.name, g.stats, g.rankings, 0, 0, {}});
                into = &m_current.golfers.back();
            }
            // Pads with blank results so the new ones line up with their tournaments: with 2
            // tournaments before, a newcomer's first result lands at index 2, behind two blanks.
            into->results.resize(before);
            into->results.insert(into->results.end(), g.results.begin(), g.results.end());
            into->events += g.events;
            into->money += g.money;
        }
        return true;
    }
    void RemoveAll() override
    {
        Call("RemoveAll");
        m_current = FakeSeasonData();
    }

    int NumPlayers() override { return static_cast<int>(m_current.golfers.size()); }
    void SelectPlayer(int index) override { m_player = index; }
    std::string PlayerName() override { return Golfer() ? Golfer()->name : ""; }
    float PlayerStats(int type) override
    {
        // The count check comes first because operator[] on a map would insert an entry for a
        // missing type.
        return Golfer() && Golfer()->stats.count(type) ? Golfer()->stats[type] : 0.0f;
    }
    int PlayerStatsRanking(int type) override
    {
        return Golfer() && Golfer()->rankings.count(type) ? Golfer()->rankings[type] : 0;
    }
    int PlayerStatsEvents() override { return Golfer() ? Golfer()->events : 0; }
    int PlayerStatsMoneyEarnings() override { return Golfer() ? Golfer()->money : 0; }
    int NumTournaments() override { return static_cast<int>(m_current.tournaments.size()); }
    void SelectTournament(int index) override { m_tournament = index; }
    std::string TournamentName() override
    {
        return m_tournament >= 0 && m_tournament < NumTournaments() ? m_current.tournaments[m_tournament]
                                                                    : "";
    }
    int PlayerResultsPosition() override { return Result() ? Result()->position : 0; }
    int PlayerResultsTie() override { return Result() ? Result()->tie : 0; }
    int PlayerResultsStrokes(int round) override { return Result() ? Result()->strokes[round] : 0; }
    int PlayerResultsScore() override { return Result() ? Result()->score : 0; }
    int PlayerResultsMoney() override { return Result() ? Result()->money : 0; }

private:
    void Call(const std::string& what)
    {
        if (m_calls)
            m_calls->push_back(what);
    }
    // Null while the index is out of range, which makes the getters answer 0 or an empty name. The
    // pointer goes into m_current, so a load, merge or clear may invalidate it.
    FakeGolfer* Golfer()
    {
        return m_player >= 0 && m_player < NumPlayers() ? &m_current.golfers[m_player] : nullptr;
    }
    FakeResult* Result()
    {
        FakeGolfer* g = Golfer();
        return g && m_tournament >= 0 && m_tournament < static_cast<int>(g->results.size())
                   ? &g->results[m_tournament]
                   : nullptr;
    }

    FakeSeasonData m_current;
    // Both selections start at -1, so nothing is read until a player, and for results also a
    // tournament, is selected.
    int m_player = -1;
    int m_tournament = -1;
};

// The record book with the test's season on its season page (null: the engine's season service).
class TestRecordBook : public CRecordBookShell
{
public:
    TestRecordBook(CShell* owner, int mode, FakeSeasonRecords* season)
        : CRecordBookShell(owner, mode), m_season(season)
    {
    }

protected:
    TabShell* CreatePage(Page page, const RECT& rect, bool inFrontEnd) override
    {
        if (page == PageSeason && m_season)
            return new SeasonTab(this, rect, std::unique_ptr<ISeasonRecords>(m_season));
        return CRecordBookShell::CreatePage(page, rect, inFrontEnd);
    }

private:
    FakeSeasonRecords* m_season;
};

class RecordBookTest : public StartedProgramTest
{
protected:
    CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

    // Opens the book (season: handed to the season page, which owns it from then on).
    CRecordBookShell* OpenBook(int mode, FakeSeasonRecords* season = nullptr)
    {
        auto* book = new TestRecordBook(m_top, mode, season);
        m_top->AddShell(book);
        Steps(2);
        return book;
    }
    void Step()
    {
        // The clock moves and waiting messages are pumped before the tick, so the tick sees the
        // new time and the input already handled.
        ProcessClock::Advance(20);
        PumpAll();
        m_top->RunTick();
    }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            Step();
    }
    void Click(POINT point)
    {
        // The pointer moves to the spot before the press, and the release falls on the same point
        // so that both belong to one click.
        HostInput::MouseMove(point.x, point.y);
        HostInput::MouseButton(WM_LBUTTONDOWN, point.x, point.y);
        HostInput::MouseButton(WM_LBUTTONUP, point.x, point.y);
        Steps(3);
    }
    // Clicks the tab of a page.
    void ClickTab(int index) { Click(POINT{185 + 100 * index, 221}); }

    static std::vector<std::string> Rows(CListBoxShell* list)
    {
        std::vector<std::string> rows;
        // The cast is unchecked: the list's text info must be a ListBoxInfo.
        auto* info = static_cast<ListBoxInfo*>(list->GetTextInfo());
        for (int i = 0; i < info->GetRowCount(); ++i)
            rows.push_back(info->GetRow(i).GetString());
        return rows;
    }

    // A golfer of the game with career counters of the test's choosing; the settings own it.
    CPlayer* AddGolfer(const char* name, const StatsCounters& counters, bool remote = false,
                       const char* alias = nullptr)
    {
        // The two branches have different pointer types; casting one to CPlayer gives the
        // conditional a common type.
        CPlayer* golfer = remote ? static_cast<CPlayer*>(new RemoteHumanPlayer()) : new HumanPlayer();
        golfer->SetName(name);
        if (alias)
            golfer->SetAlias(alias);
        golfer->GetStats().Counters() = counters;
        Settings()->GetSelectedPlayers().Add(new PlayerReference(golfer));
        return golfer;
    }
};
