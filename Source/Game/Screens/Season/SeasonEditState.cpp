/*
 * Keeps one record in memory and lets every SeasonEditState object read and write it, so a value
 * set through one object is seen at once through all others. SelectSeason starts an edit by
 * clearing the record, so the other values have to be set after it.
 */
#include "Game/Screens/Season/SeasonEditState.h"

namespace
{
// An index of -1 means that nothing is selected. These starting values are also what SelectSeason
// and ResetForTests restore.
struct Record
{
    int origin = SeasonEditState::OriginNone;
    int tournamentEdit = SeasonEditState::EditNone;
    int season = -1;
    int tournament = -1;
    int replacedTournament = -1;
    int round = -1;
    bool modified = false;
    bool pendingNameSet = false;
    std::string pendingName;
    int reserved1 = 0;
    int reserved2 = 0;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
Record& TheRecord()
{
    static Record s_record;
    return s_record;
}
} // namespace

int SeasonEditState::GetOrigin() const
{
    return TheRecord().origin;
}
void SeasonEditState::SetOrigin(int origin)
{
    TheRecord().origin = origin;
}
int SeasonEditState::GetTournamentEdit() const
{
    return TheRecord().tournamentEdit;
}
void SeasonEditState::SetTournamentEdit(int kind)
{
    TheRecord().tournamentEdit = kind;
}

void SeasonEditState::ClearOrigin()
{
    TheRecord().origin = OriginNone;
    TheRecord().tournamentEdit = EditNone;
}

int SeasonEditState::GetSeason() const
{
    return TheRecord().season;
}

void SeasonEditState::SelectSeason(int index)
{
    Record& record = TheRecord();
    // Clearing comes before the index is set; the other way round the new season would be lost.
    record = Record();
    record.season = index;
}

int SeasonEditState::GetTournament() const
{
    return TheRecord().tournament;
}
void SeasonEditState::SetTournament(int index)
{
    TheRecord().tournament = index;
}
int SeasonEditState::GetReplacedTournament() const
{
    return TheRecord().replacedTournament;
}
void SeasonEditState::SetReplacedTournament(int index)
{
    TheRecord().replacedTournament = index;
}
int SeasonEditState::GetRound() const
{
    return TheRecord().round;
}
void SeasonEditState::SetRound(int index)
{
    TheRecord().round = index;
}
bool SeasonEditState::IsModified() const
{
    return TheRecord().modified;
}
void SeasonEditState::SetModified(bool modified)
{
    TheRecord().modified = modified;
}
bool SeasonEditState::HasPendingName() const
{
    return TheRecord().pendingNameSet;
}
// The reference is to the live record, so its text changes with the next SetPendingName or
// SelectSeason; copy it to keep it.
const std::string& SeasonEditState::GetPendingName() const
{
    return TheRecord().pendingName;
}

// Null counts as an empty name, and even an empty name sets the flag, so HasPendingName tells
// "typed but empty" from "not typed".
void SeasonEditState::SetPendingName(const char* name)
{
    std::string text = name ? name : "";
    if (text.size() > MaxPendingName)
        text.resize(MaxPendingName);
    TheRecord().pendingName = text;
    TheRecord().pendingNameSet = true;
}

int SeasonEditState::GetReserved1() const
{
    return TheRecord().reserved1;
}
void SeasonEditState::SetReserved1(int value)
{
    TheRecord().reserved1 = value;
}
int SeasonEditState::GetReserved2() const
{
    return TheRecord().reserved2;
}
void SeasonEditState::SetReserved2(int value)
{
    TheRecord().reserved2 = value;
}

void SeasonEditState::ResetForTests()
{
    TheRecord() = Record();
}
