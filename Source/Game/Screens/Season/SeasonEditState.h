#pragma once
// What the season screens hand each other: the season that is open, the tournament and round the
// tournament editor works on, the kind of tournament edit under way, from where the season
// schedule was opened, whether the season has changed, and a season name typed on the schedule
// before the player moved on to the tournament editor.
//
// The record exists once for the program. A SeasonEditState object holds nothing itself, so any
// screen may own one or build one on the stack; every object reads and writes the same fields.

#include <string>

class SeasonEditState
{
public:
    enum : int
    {
        // Origins: the schedule was opened for a new season or for an existing one.
        OriginNone = 0,
        OriginNewSeason = 2,
        OriginExistingSeason = 3,
        // Tournament edits.
        EditNone = 0,
        EditCopy = 3,
        EditNew = 4,
        // The longest pending name kept.
        MaxPendingName = 35,
    };

    SeasonEditState() = default;
    ~SeasonEditState() = default;

    int GetOrigin() const;
    void SetOrigin(int origin);
    int GetTournamentEdit() const;
    void SetTournamentEdit(int kind);
    // Origin and tournament edit back to none.
    void ClearOrigin();

    int GetSeason() const;
    // Starts the edit of a season: every other field goes back to its starting value.
    void SelectSeason(int index);

    int GetTournament() const;
    void SetTournament(int index);
    int GetReplacedTournament() const;
    void SetReplacedTournament(int index);
    int GetRound() const;
    void SetRound(int index);

    bool IsModified() const;
    void SetModified(bool modified);

    bool HasPendingName() const;
    const std::string& GetPendingName() const;
    // Keeps the first MaxPendingName characters of the text.
    void SetPendingName(const char* name);

    // Two values that nothing reads yet; SelectSeason clears them.
    int GetReserved1() const;
    void SetReserved1(int value);
    int GetReserved2() const;
    void SetReserved2(int value);

    // Back to the state of a program that has just started (tests start from it).
    static void ResetForTests();
};
