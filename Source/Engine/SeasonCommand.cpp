/*
 * Creates, loads, edits, merges, saves and plays the tournament seasons that the kernel's season
 * manager holds in memory. A command carries indexes of a season, tournament, round and golfer
 * rather than pointers, and its methods look these up afresh through ReachOf, so an index that no
 * longer fits gives a neutral answer. Tournaments refer to rounds by their index in the season's
 * own list, and that numbering has to survive removal, copying and merging. In play,
 * TournamentBegin opens the current round, RoundFinish stores the scores and moves on,
 * TournamentPlayoffFinish settles a tie, and TournamentFinish turns the command to the next
 * tournament. File failures leave their reason in the kernel's error text.
 */
#include "Engine/SeasonCommand.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/RoundRecords.h"
#include "Engine/Round/Season.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

using Round::GolferEntry;
using Round::GolferRound;
using Round::SeasonData;
using Round::SeasonRound;
using Round::SeasonTournament;

namespace
{
// Event types of the tournament editor: rounds and the default purse. The service needs the
// rounds of an event type only to know its cut; the tournament's own round references rule.
std::string Truncated(const char* text, size_t max)
{
    // Null counts as empty text. The cut is made at max bytes, and a golfer's name has to go
    // through the same cut before it is compared with one stored in a tournament.
    std::string s = text ? text : "";
    if (s.size() > max)
        s.resize(max);
    return s;
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

bool SameName(const std::string& a, const std::string& b)
{
    // The equal lengths make strncasecmp cover both names whole: "Open" matches "OPEN" but not
    // "Open 2". Seasons, golfers and money list entries are all matched this way, so two names
    // that differ in case alone are one name here.
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// A season name becomes a file name: besides what no file name may hold anywhere, the characters
// another system's file names cannot carry are refused as well, so that a season travels.
bool IsSeasonName(const char* name)
{
    if (!Files::IsSafeName(name, SeasonCommand::kMaxSeasonName))
        return false;
    if (std::strpbrk(name, "<>:\"|?*") != nullptr)
        return false;
    const size_t length = std::strlen(name);
    // These tests read name[length - 1], so they need a name of at least one character. "Spring 2"
    // passes, while "Spring." and " Spring" are refused.
    return name[0] != ' ' && name[length - 1] != ' ' && name[length - 1] != '.';
}

std::string SeasonFolder()
{
    return Files::AbsolutePath(Files::MapPath("Seasons"));
}

// The seasons that come with the game, copied into a new season folder.
void InstallShippedSeasons(const std::string& folder)
{
    // With no install folder the path stays empty and nothing is opened; joining the parts
    // regardless would give "/Seasons" at the root of the file system.
    const std::string shipped =
        Files::InstallFolder().empty() ? std::string() : Files::InstallFolder() + "/Seasons";
    DIR* dir = shipped.empty() ? nullptr : opendir(shipped.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir))
    {
        const std::string file = entry->d_name;
        // The name test doubles as the filter: the entries "." and "..", and files without the
        // season extension, give an empty name and are passed over.
        if (SeasonCommand::SeasonNameOfFile(file.c_str()).empty())
            continue;
        std::string bytes, error;
        // Each file is copied by itself, so one that cannot be read is left out and the copying
        // goes on with the next.
        if (Files::ReadSmallFile(shipped + "/" + file, Round::SeasonFile::kMaxFileBytes, bytes, error))
            Files::WriteFileAtomic(folder + "/" + file, bytes.data(), bytes.size());
    }
    closedir(dir);
}
} // namespace

// Building a command from a season index selects the tournament the season has come to and that
// tournament's current round. Loading, passing over and finishing a tournament assign a fresh
// command to *this to get this selection again. When PlayIndex lies past the last tournament, or
// there is no such season, the tournament and round keep their initial values.
SeasonCommand::SeasonCommand(int season) : m_season(season)
{
    Round::SeasonManager* manager = m_kernel ? m_kernel->SeasonManager() : nullptr;
    SeasonData* data = manager ? manager->At(season) : nullptr;
    if (data)
    {
        const int play = data->PlayIndex();
        if (play < static_cast<int>(data->tournaments.size()))
        {
            m_tournament = play;
            const SeasonTournament& t = data->tournaments[play];
            // currentRound counts from 1 while the list counts from 0: with references {5, 6} and
            // currentRound 2 the selected round is 6. A tournament with too few references selects
            // -1, which ReachOf turns into no round.
            m_round =
                t.currentRound - 1 < static_cast<int>(t.rounds.size()) ? t.rounds[t.currentRound - 1] : -1;
        }
    }
}

// ----- Reaching the selection -----

namespace
{
// What the selected indexes lead to, null where they lead nowhere. The pointers are borrowed from
// the manager's vectors, so a method that adds or erases seasons, tournaments or rounds must not
// go on using the pointer into the vector it changed.
struct Reach
{
    Round::SeasonManager* manager = nullptr;
    SeasonData* season = nullptr;
    SeasonTournament* tournament = nullptr;
    SeasonRound* round = nullptr;
};

// Each step needs the one before it: a season pointer implies a manager and a kernel, and a
// tournament or round pointer implies a season. Methods rely on this when they test the deepest
// pointer alone and then use the others. The round is looked up in the season's list, not in the
// tournament's, so a round can be selected without a tournament. A removed round counts as absent.
Reach ReachOf(CGolfKernel* kernel, int season, int tournament, int round)
{
    Reach r;
    r.manager = kernel ? kernel->SeasonManager() : nullptr;
    r.season = r.manager ? r.manager->At(season) : nullptr;
    if (r.season && tournament >= 0 && tournament < static_cast<int>(r.season->tournaments.size()))
        r.tournament = &r.season->tournaments[tournament];
    if (r.season && round >= 0 && round < static_cast<int>(r.season->rounds.size()) &&
        !r.season->rounds[round].removed)
        r.round = &r.season->rounds[round];
    return r;
}
} // namespace

// Declares the local variable reach from the selection as it is at that moment. A method that
// changes the selection has to do so before this line, as Select does, or reach would still
// describe the old one.
#define SEASON_REACH Reach reach = ReachOf(m_kernel, m_season, m_tournament, m_round)

// The index is kept even when it leads nowhere, and the answer tells whether it does. The
// tournament, round and golfer indexes stay as they were and are read against the new season from
// now on.
int SeasonCommand::Select(int season)
{
    m_season = season;
    SEASON_REACH;
    return reach.season ? 1 : 0;
}

int SeasonCommand::SelectTournament(int tournament)
{
    m_tournament = tournament;
    SEASON_REACH;
    return reach.tournament ? 1 : 0;
}

int SeasonCommand::SelectRound(int round)
{
    m_round = round;
    SEASON_REACH;
    return reach.round ? 1 : 0;
}

// An index out of range is kept too; PlayerName tests it again and answers an empty name, from
// which the golfer's figures come out as 0.
int SeasonCommand::SelectPlayer(int player)
{
    m_player = player;
    return player >= 0 && player < NumPlayers() ? 1 : 0;
}

// Answers the golfer's index, or -1 when the name is not found, unlike the selection by number,
// which answers 1 or 0. Index 0 is therefore a golfer found. The old selection is dropped before
// the search, so a failed one leaves nobody selected.
int SeasonCommand::SelectPlayer(const char* name)
{
    SEASON_REACH;
    m_player = -1;
    if (!reach.season || !name)
        return -1;
    const std::vector<std::string> golfers = reach.season->Golfers();
    for (size_t i = 0; i < golfers.size(); ++i)
        if (SameName(golfers[i], name))
            m_player = static_cast<int>(i);
    return m_player;
}

// ----- Seasons -----

std::string SeasonCommand::SeasonNameOfFile(const char* fileName)
{
    if (!fileName)
        return std::string();
    // The extension is found in any case, so "Tour.GSF" gives "Tour". A name without it gives an
    // empty string, which is how callers know that a file is no season.
    const char* at = strcasestr(fileName, ".gsf");
    return at ? std::string(fileName, at) : std::string();
}

// The shipped seasons are copied only when the folder did not exist and has just been made. A
// shipped season deleted later therefore does not come back while the folder stands. The text
// returned belongs to this command and is replaced by the next call.
const char* SeasonCommand::InstallDir()
{
    m_dir = SeasonFolder();
    struct stat info;
    if (stat(m_dir.c_str(), &info) != 0)
    {
        if (Files::CreateFolders(m_dir))
            InstallShippedSeasons(m_dir);
    }
    return m_dir.c_str();
}

int SeasonCommand::Create()
{
    SEASON_REACH;
    if (!reach.manager)
        return -1;
    // Adding to the vector may move every season in memory, so the new one is reached by its index
    // from here on. The other selections are cleared, since they belonged to the season selected
    // before.
    reach.manager->Seasons().emplace_back();
    m_season = static_cast<int>(reach.manager->Seasons().size()) - 1;
    m_tournament = m_round = m_player = -1;
    return m_season;
}

namespace
{
// Reads a season file; a failure says why in error, and damaged whether the file is there but
// does not read.
bool ReadSeasonFile(SeasonCommand& command, const char* name, SeasonData& out, std::string& error,
                    bool& damaged)
{
    // Cleared first, so that a damaged file met by an earlier load does not colour the report on
    // this one.
    damaged = false;
    if (!name || !IsSeasonName(name))
    {
        error = "not a season name";
        return false;
    }
    const std::string path =
        Files::MapPath((std::string(command.InstallDir()) + "/" + name + ".gsf").c_str());
    std::string bytes;
    if (!Files::ReadSmallFile(path, Round::SeasonFile::kMaxFileBytes, bytes, error))
    {
        struct stat info;
        // The read failed, but why matters to the caller: a file that is there counts as damaged,
        // a name with no file behind it does not.
        damaged = stat(path.c_str(), &info) == 0;
        return false;
    }
    // A file that was read but does not parse is damaged as well, and its path is put before the
    // parser's reason so that the message says which file is meant.
    if (!Round::SeasonFile::Parse(bytes, out, error))
    {
        error = path + ": " + error;
        damaged = true;
        return false;
    }
    return true;
}
} // namespace

// Reads a season into memory and selects the tournament it has come to. The file is parsed into a
// season of its own first, so a failure leaves the seasons in memory as they were and only the
// error text and the damaged flag change. The manager test also covers m_kernel, which is used
// right after it.
int SeasonCommand::LoadFromFile(const char* name)
{
    EngineCalls::Record("SeasonCommand::LoadFromFile");
    SEASON_REACH;
    if (!reach.manager)
        return 0;
    SeasonData loaded;
    if (!ReadSeasonFile(*this, name, loaded, m_kernel->SeasonError(), m_kernel->SeasonFileDamaged()))
        return 0;
    // The file's name is the season's name.
    if (!SameName(loaded.name, name))
        loaded.name = name;
    // A season of the same name is replaced in its place, so its index stays good for others who
    // hold it; a new name goes to the end. With "Tour" and "Cup" in memory, loading "cup" replaces
    // index 1, and loading "Open" makes index 2.
    std::vector<SeasonData>& seasons = reach.manager->Seasons();
    int index = -1;
    for (size_t i = 0; i < seasons.size(); ++i)
        if (SameName(seasons[i].name, loaded.name))
            index = static_cast<int>(i);
    if (index < 0)
    {
        seasons.push_back(std::move(loaded));
        index = static_cast<int>(seasons.size()) - 1;
    }
    else
        seasons[index] = std::move(loaded);
    // A season written while a tournament could be left with nobody in it (everyone out by a
    // give-up or the cut) would wait on that tournament for ever: it is over.
    for (SeasonTournament& t : seasons[index].tournaments)
        if (!t.inProgress)
            SeasonData::CompleteIfNobodyLeft(t);
    *this = SeasonCommand(index);
    return 1;
}

// Writes the selected season to the file its name stands for. The name and the sizes are tested
// before the folder or file is touched, and each refusal says why in the kernel's error text.
int SeasonCommand::SaveToFile()
{
    EngineCalls::Record("SeasonCommand::SaveToFile");
    SEASON_REACH;
    if (!reach.season)
        return 0;
    std::string& error = m_kernel->SeasonError();
    if (!IsSeasonName(reach.season->name.c_str()))
    {
        error = "the season has no name a file can have";
        return 0;
    }
    // Removed rounds still hold a slot in memory so that the other indexes stay good, but they are
    // not counted against what a file may hold: 10 slots with 3 removed count as 7.
    size_t rounds = 0;
    for (const SeasonRound& r : reach.season->rounds)
        rounds += r.removed ? 0 : 1;
    if (rounds > static_cast<size_t>(SeasonData::kMaxRounds) ||
        reach.season->tournaments.size() > static_cast<size_t>(SeasonData::kMaxTournaments))
    {
        error = "the season has more tournaments or rounds than a season file holds";
        return 0;
    }
    const std::string folder = InstallDir();
    if (!Files::CreateFolders(folder))
    {
        error = "cannot make " + folder;
        return 0;
    }
    const std::string bytes = Round::SeasonFile::Write(*reach.season);
    const std::string path = Files::MapPath((folder + "/" + reach.season->name + ".gsf").c_str());
    if (!Files::WriteFileAtomic(path, bytes.data(), bytes.size()))
    {
        error = "cannot write " + path;
        return 0;
    }
    return 1;
}

// Deletes the file and leaves the season in memory. The answer is 0 when the file could not be
// deleted, which includes a file that was never saved.
int SeasonCommand::RemoveFileOnly()
{
    SEASON_REACH;
    if (!reach.season || !IsSeasonName(reach.season->name.c_str()))
        return 0;
    const std::string path =
        Files::MapPath((std::string(InstallDir()) + "/" + reach.season->name + ".gsf").c_str());
    return unlink(path.c_str()) == 0 ? 1 : 0;
}

int SeasonCommand::Remove(bool withFile)
{
    SEASON_REACH;
    if (!reach.season)
        return 0;
    // The file goes first because its path is made from the season's name, which is gone once the
    // season is erased. The season leaves memory even when the file cannot be deleted; the result
    // reports on the file alone.
    int result = 1;
    if (withFile)
        result = RemoveFileOnly();
    // The seasons behind move down by one and m_season is not changed: after removing index 1 of
    // three, it selects what was index 2. After removing the last, it selects nothing.
    reach.manager->Seasons().erase(reach.manager->Seasons().begin() + m_season);
    m_tournament = m_round = m_player = -1;
    return result;
}

void SeasonCommand::RemoveAll()
{
    SEASON_REACH;
    if (reach.manager)
        reach.manager->Clear();
    m_season = 0;
    m_tournament = m_round = m_player = -1;
}

// The text is the season's own string, not a copy, so it is good only until the season is renamed,
// replaced or moved by a change to the list of seasons.
const char* SeasonCommand::Name()
{
    SEASON_REACH;
    return reach.season ? reach.season->name.c_str() : "";
}

int SeasonCommand::Name(const char* name)
{
    SEASON_REACH;
    if (!reach.season || !name)
        return 0;
    // An empty name skips the file name test and takes the season's name away. A change of name
    // happens in memory only: a file saved under the old name stays where it is until it is
    // removed.
    if (*name && !IsSeasonName(name))
    {
        m_kernel->SeasonError() = "a season name must be a plain file name";
        return 0;
    }
    reach.season->name = name;
    return 1;
}

bool SeasonCommand::IsValidSeason()
{
    SEASON_REACH;
    return reach.season != nullptr;
}

bool SeasonCommand::IsCompleted()
{
    SEASON_REACH;
    // A season without tournaments is not completed, as it has had nothing to play.
    return reach.season && !reach.season->tournaments.empty() && reach.season->IsCompleted();
}

int SeasonCommand::ViewAsStats()
{
    SEASON_REACH;
    if (!reach.season)
        return 0;
    // MergeFromFile reads this flag to raise its limits, so a season that is to gather many files
    // has to be marked before they are merged.
    reach.season->statsView = true;
    return 1;
}

// Appends another season's rounds and tournaments to the selected one. The file is read whole and
// both limits are tested before anything is added, so a refused merge changes nothing in the
// season.
int SeasonCommand::MergeFromFile(const char* name)
{
    SEASON_REACH;
    if (!reach.season)
        return 0;
    SeasonData merged;
    if (!ReadSeasonFile(*this, name, merged, m_kernel->SeasonError(), m_kernel->SeasonFileDamaged()))
        return 0;
    SeasonData& season = *reach.season;
    // A statistics view lives in memory only and may gather more than one file holds.
    const size_t scale = season.statsView ? 64 : 1;
    if (season.rounds.size() + merged.rounds.size() > scale * SeasonData::kMaxRounds ||
        season.tournaments.size() + merged.tournaments.size() > scale * SeasonData::kMaxTournaments)
    {
        m_kernel->SeasonError() = "too many tournaments to merge";
        return 0;
    }
    // The merged rounds land behind the present ones, so their references move by the number of
    // slots already there, removed ones included. With 4 rounds present, a merged tournament that
    // plays {0, 1} plays {4, 5} afterwards. The offset has to be taken before the rounds are
    // inserted.
    const int32_t offset = static_cast<int32_t>(season.rounds.size());
    season.rounds.insert(season.rounds.end(), merged.rounds.begin(), merged.rounds.end());
    for (SeasonTournament& t : merged.tournaments)
    {
        for (int32_t& r : t.rounds)
            r += offset;
        season.tournaments.push_back(std::move(t));
    }
    return 1;
}

// ----- Tournaments -----

int SeasonCommand::NumTournaments()
{
    SEASON_REACH;
    return reach.season ? static_cast<int>(reach.season->tournaments.size()) : 0;
}

int SeasonCommand::TournamentAdd()
{
    SEASON_REACH;
    if (!reach.season || reach.season->tournaments.size() >= static_cast<size_t>(SeasonData::kMaxTournaments))
        return -1;
    reach.season->tournaments.emplace_back();
    m_tournament = static_cast<int>(reach.season->tournaments.size()) - 1;
    return m_tournament;
}

int SeasonCommand::TournamentCopy()
{
    SEASON_REACH;
    // Both limits are tested before the first change, since the copy needs one more tournament and
    // a new round slot for each of its references. Slots of removed rounds are not used again and
    // count here.
    if (!reach.tournament ||
        reach.season->tournaments.size() >= static_cast<size_t>(SeasonData::kMaxTournaments) ||
        reach.season->rounds.size() + reach.tournament->rounds.size() >
            static_cast<size_t>(SeasonData::kMaxRounds))
        return -1;
    // The copy is made by value before the list grows: inserting a tournament can move the others
    // and leave reach.tournament pointing elsewhere.
    SeasonTournament copy = *reach.tournament;
    // The copy is a tournament not yet played, with rounds of its own.
    copy.golfers.clear();
    copy.inProgress = copy.completed = false;
    copy.currentRound = 1;
    // Each reference gets a duplicate of its round, so a change to the copy's rounds does not
    // reach the original. In a season of 6 rounds, a tournament that plays {2, 3} gets a copy that
    // plays {6, 7}.
    for (int32_t& r : copy.rounds)
    {
        reach.season->rounds.push_back(reach.season->rounds[r]);
        r = static_cast<int32_t>(reach.season->rounds.size()) - 1;
    }
    // The copy goes right behind its original and becomes the selection, which moves the later
    // tournaments up by one. The round selection is dropped, as it may have been the original's.
    reach.season->tournaments.insert(reach.season->tournaments.begin() + m_tournament + 1, std::move(copy));
    ++m_tournament;
    m_round = -1;
    return m_tournament;
}

int SeasonCommand::TournamentReplace()
{
    SEASON_REACH;
    return reach.tournament ? m_tournament : -1;
}

// The references are copied out before the tournament is erased, as reach.tournament no longer
// means it afterwards. With the tournament gone from the list, a reference still found there
// belongs to another one: if {4, 5} were played and another tournament also plays 5, only round 4
// is removed.
int SeasonCommand::TournamentRemove()
{
    SEASON_REACH;
    if (!reach.tournament)
        return 0;
    // Its rounds go with it, unless another tournament plays them too.
    std::vector<int32_t> rounds = reach.tournament->rounds;
    reach.season->tournaments.erase(reach.season->tournaments.begin() + m_tournament);
    // A tournament may play the same round twice; sorting and thinning the list makes each round
    // come up once.
    std::sort(rounds.begin(), rounds.end());
    rounds.erase(std::unique(rounds.begin(), rounds.end()), rounds.end());
    for (auto it = rounds.rbegin(); it != rounds.rend(); ++it)
    {
        bool shared = false;
        for (const SeasonTournament& t : reach.season->tournaments)
            shared = shared || std::find(t.rounds.begin(), t.rounds.end(), *it) != t.rounds.end();
        if (!shared)
        {
            // RoundRemove works on a command's selected round, so a second command is set to each
            // round in turn. Removal leaves the other rounds' indexes alone, and the rest of the
            // list stays good during the loop.
            SeasonCommand other(*this);
            other.m_round = *it;
            other.RoundRemove();
        }
    }
    m_tournament = m_round = -1;
    return 1;
}

// Makes a reading and a writing method for one text field. Text that is too long is cut rather
// than refused, so the answer 0 means only that no tournament is selected. The text read belongs
// to the tournament and is good until that field or the list of tournaments changes.
#define TOURNAMENT_TEXT(Field, member, max)                                                                  \
    const char* SeasonCommand::Field()                                                                       \
    {                                                                                                        \
        SEASON_REACH;                                                                                        \
        return reach.tournament ? reach.tournament->member.c_str() : "";                                     \
    }                                                                                                        \
    int SeasonCommand::Field(const char* text)                                                               \
    {                                                                                                        \
        SEASON_REACH;                                                                                        \
        if (!reach.tournament)                                                                               \
            return 0;                                                                                        \
        reach.tournament->member = Truncated(text, max);                                                     \
        return 1;                                                                                            \
    }

// The number fields that follow the texts are brought into range in the same forgiving way: month
// 13 is stored as 12. The year is held in two digits, so 2003 would be stored as 99 and callers
// have to pass 3.
TOURNAMENT_TEXT(TournamentName, name, SeasonData::kMaxText)
TOURNAMENT_TEXT(TournamentOpponents, opponents, SeasonData::kMaxText)

#define TOURNAMENT_INT(Field, member, low, high)                                                             \
    int SeasonCommand::Field()                                                                               \
    {                                                                                                        \
        SEASON_REACH;                                                                                        \
        return reach.tournament ? reach.tournament->member : 0;                                              \
    }                                                                                                        \
    int SeasonCommand::Field(int value)                                                                      \
    {                                                                                                        \
        SEASON_REACH;                                                                                        \
        if (!reach.tournament)                                                                               \
            return 0;                                                                                        \
        reach.tournament->member = Clamp(value, low, high);                                                  \
        return 1;                                                                                            \
    }

TOURNAMENT_INT(TournamentEventType, eventType, 0, kNumEventTypes - 1)
TOURNAMENT_INT(TournamentPrizesPurse, purse, 0, SeasonData::kMaxPurse)
TOURNAMENT_INT(TournamentDateMonth, month, 1, 12)
TOURNAMENT_INT(TournamentDateDay, day, 1, 31)
TOURNAMENT_INT(TournamentDateYear, year, 0, 99)

const char* SeasonCommand::TournamentDescription()
{
    SEASON_REACH;
    // No tournament gives null here, where the other text methods give an empty string.
    if (!reach.tournament)
        return nullptr;
    const SeasonTournament& t = *reach.tournament;
    std::string course;
    // The course is that of the first round. The index is tested before use, and a tournament
    // without rounds gets an empty course part.
    if (!t.rounds.empty() && t.rounds[0] >= 0 && t.rounds[0] < static_cast<int>(reach.season->rounds.size()))
        course = reach.season->rounds[t.rounds[0]].courseName;
    char date[16];
    std::snprintf(date, sizeof(date), "%02d/%02d/%02d", t.month, t.day, t.year);
    // Date, name and course are joined by tabs, as in 04/07/03, tab, Spring Open, tab, the course.
    // m_text is shared with PlayerName, so the next call of either on this command replaces the
    // text returned.
    m_text = std::string(date) + "\t" + t.name + "\t" + course;
    return m_text.c_str();
}

bool SeasonCommand::IsTournamentInProgress()
{
    SEASON_REACH;
    if (!reach.tournament)
        return false;
    // Under way from its first round's start until it is completed.
    const SeasonTournament& t = *reach.tournament;
    // The flag inProgress alone would not do: RoundFinish clears it between rounds, when a later
    // current round or the listed golfers show that the tournament has begun.
    return !t.completed && (t.inProgress || t.currentRound > 1 || !t.golfers.empty());
}

bool SeasonCommand::IsTournamentCompleted()
{
    SEASON_REACH;
    // Without a tournament there is none left to play.
    return !reach.tournament || reach.tournament->completed;
}

int SeasonCommand::TournamentCurrentRound()
{
    SEASON_REACH;
    return reach.tournament ? reach.tournament->currentRound : 0;
}

int SeasonCommand::TournamentNumRounds()
{
    SEASON_REACH;
    return reach.tournament ? static_cast<int>(reach.tournament->rounds.size()) : 0;
}

// ----- Round references -----

int SeasonCommand::TournamentRoundReference(int n)
{
    SEASON_REACH;
    if (!reach.tournament)
        return -1;
    // n counts from 1, and anything lower means the first round. With references {7, 9}, 0 and 1
    // give 7, 2 gives 9 and 3 gives -1.
    if (n < 1)
        n = 1;
    return n <= static_cast<int>(reach.tournament->rounds.size()) ? reach.tournament->rounds[n - 1] : -1;
}

int SeasonCommand::TournamentAddRoundReference(int round)
{
    SEASON_REACH;
    if (!reach.tournament || round < 0 || round >= static_cast<int>(reach.season->rounds.size()) ||
        reach.season->rounds[round].removed ||
        reach.tournament->rounds.size() >= static_cast<size_t>(kMaxRoundsPerTournament))
        return 0;
    reach.tournament->rounds.push_back(round);
    // A golfer's rounds lie side by side with the tournament's references, place for place, so a
    // new reference needs a new, unplayed entry for each golfer.
    for (GolferEntry& g : reach.tournament->golfers)
        g.rounds.resize(reach.tournament->rounds.size());
    return 1;
}

namespace
{
// Takes a tournament's reference at a place out, with the golfers' strokes of that round, and
// keeps its current round among the rounds that are left.
void DropReference(SeasonTournament& t, size_t place)
{
    // The same place has to leave both lists, or the strokes of later rounds would be counted
    // under the wrong reference. A golfer's list may be shorter than the tournament's, hence the
    // test before his entry is erased.
    t.rounds.erase(t.rounds.begin() + static_cast<long>(place));
    for (GolferEntry& g : t.golfers)
        if (place < g.rounds.size())
            g.rounds.erase(g.rounds.begin() + static_cast<long>(place));
    // Dropping one of three rounds while the third is current brings it to 2. With no rounds left
    // it stays at 1, so that currentRound - 1 does not fall below 0.
    t.currentRound = Clamp(t.currentRound, 1, std::max<int>(1, static_cast<int>(t.rounds.size())));
}
} // namespace

// Takes out the first reference to the round and leaves the round itself in the season.
// RoundRemove is the one that empties the round and drops every reference to it.
int SeasonCommand::TournamentRemoveRoundReference(int round)
{
    SEASON_REACH;
    if (!reach.tournament)
        return 0;
    std::vector<int32_t>& refs = reach.tournament->rounds;
    for (size_t i = 0; i < refs.size(); ++i)
        if (refs[i] == round)
        {
            DropReference(*reach.tournament, i);
            return 1;
        }
    return 0;
}

// ----- Eligibility -----

int SeasonCommand::TournamentAddEligibility(int kind, int count, int flag, int eventType)
{
    SEASON_REACH;
    // The money list is the one kind accepted, and values out of range are refused here rather
    // than clamped. The answer is the new entry's index, so 0 is a success and -1 the refusal.
    if (!reach.tournament || kind != ELIGIBILITY_MONEY_LIST || count < 1 || count > SeasonData::kMaxGolfers ||
        flag < -1 || flag > 255 || eventType < 0 || eventType >= kNumEventTypes ||
        reach.tournament->eligibility.size() >= static_cast<size_t>(SeasonData::kMaxEligibility))
        return -1;
    reach.tournament->eligibility.push_back({kind, count, flag, eventType});
    return static_cast<int>(reach.tournament->eligibility.size()) - 1;
}

int SeasonCommand::TournamentRemoveAllEligibilities()
{
    SEASON_REACH;
    if (!reach.tournament)
        return 0;
    reach.tournament->eligibility.clear();
    return 1;
}

int SeasonCommand::TournamentRemoveEligibility(int index)
{
    SEASON_REACH;
    if (!reach.tournament || index < 0)
        return 0;
    std::vector<Round::SeasonEligibility>& list = reach.tournament->eligibility;
    if (list.empty())
        return 0;
    // Callers remove entries with rising indexes until none is left; as each removal moves the
    // rest up, an index past the end takes the last entry rather than leaving it behind.
    const size_t at = std::min(static_cast<size_t>(index), list.size() - 1);
    // Removing indexes 0, 1 and 2 in turn from A, B, C takes A, then C, and then B, as index 2
    // falls back to the one entry left. The answer is the number of entries remaining.
    list.erase(list.begin() + static_cast<long>(at));
    return static_cast<int>(list.size());
}

namespace
{
// The golfers' money in the season's completed tournaments of an event type, best first.
std::vector<std::pair<std::string, int64_t>> MoneyList(const SeasonData& season, int eventType)
{
    std::vector<std::pair<std::string, int64_t>> list;
    for (const SeasonTournament& t : season.tournaments)
    {
        // Only completed tournaments count, so the list does not change while one of this type is
        // still being played.
        if (!t.completed || t.eventType != eventType)
            continue;
        for (const Round::Standing& s : season.Standings(t))
        {
            const std::string& name = t.golfers[s.golfer].name;
            // A golfer's winnings are added up by name, under the spelling met first. The sums are
            // 64 bits wide, so many purses together do not overflow.
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const auto& e) { return SameName(e.first, name); });
            if (it == list.end())
                list.emplace_back(name, s.money);
            else
                it->second += s.money;
        }
    }
    // Golfers with equal money keep the order in which they were met, which decides who falls
    // inside a limit. Golfers who have won nothing are in the list too, so its users have to test
    // the amount.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return list;
}
} // namespace

int SeasonCommand::TournamentEligibility(const char* name)
{
    SEASON_REACH;
    if (!reach.tournament || !name || !*name)
        return 0;
    const SeasonTournament& t = *reach.tournament;
    const int golfer = SeasonData::FindGolfer(t, name);
    // This has to come before the test that admits every golfer already listed: a golfer who
    // missed the cut or withdrew stays in the tournament's list but may not play on.
    if (golfer >= 0 && t.golfers[golfer].missedCut)
        return 0;
    // Once under way, a tournament is played on by the golfers who started it: a golfer who comes
    // later is refused here, before his round, as the rounds he missed cannot be made up.
    if (golfer >= 0)
        return 1;
    if (Round::SeasonData::IsStarted(t))
        return 0;
    if (t.eligibility.empty())
        return 1;
    // The entries are alternatives, and satisfying one is enough. With a count of 2 and a list of
    // A 500, B 300, C 0, golfers A and B get in; a count of 3 would still keep C out, as he has
    // won nothing.
    for (const Round::SeasonEligibility& e : t.eligibility)
    {
        const auto list = MoneyList(*reach.season, e.eventType);
        // Before any tournament of that type has paid, its money list admits everyone.
        if (list.empty())
            return 1;
        for (size_t i = 0; i < list.size() && i < static_cast<size_t>(e.count); ++i)
            if (SameName(list[i].first, name) && list[i].second > 0)
                return 1;
    }
    return 0;
}

// Closes a tournament unplayed so that the season can go on. It has to be the one the season has
// come to, not yet started, and restricted by eligibility. The command is then built anew, which
// selects the tournament that follows.
int SeasonCommand::TournamentPassOver()
{
    SEASON_REACH;
    if (!reach.tournament || m_tournament != reach.season->PlayIndex())
        return 0;
    SeasonTournament& t = *reach.tournament;
    if (t.completed || t.inProgress || Round::SeasonData::IsStarted(t) || t.eligibility.empty())
        return 0;
    t.completed = true;
    *this = SeasonCommand(m_season);
    return 1;
}

// ----- Rounds -----

int SeasonCommand::RoundAdd()
{
    // The round joins the season's list and becomes the selection, but no tournament plays it
    // until TournamentAddRoundReference is called with its index. Removed slots count towards the
    // limit, as new rounds go to the end.
    SEASON_REACH;
    if (!reach.season || reach.season->rounds.size() >= static_cast<size_t>(SeasonData::kMaxRounds))
        return -1;
    reach.season->rounds.emplace_back();
    m_round = static_cast<int>(reach.season->rounds.size()) - 1;
    return m_round;
}

// Empties the selected round and takes it out of the tournaments that play it. Each reference list
// is walked from its end, because DropReference erases the entry just visited and a forward walk
// would step over the one that moves into its place.
int SeasonCommand::RoundRemove()
{
    SEASON_REACH;
    if (!reach.round)
        return 0;
    const int32_t removed = m_round;
    *reach.round = SeasonRound();
    // The slot is marked rather than erased, since tournaments know rounds by index: erasing round
    // 2 would make a reference to 5 mean the round that had been 6. The mark is set after the
    // reset, which would otherwise wipe it.
    reach.round->removed = true;
    // Every reference to the round goes with it, so that a caller removing a tournament's rounds
    // while its first reference answers one comes to an end. The other rounds keep their indexes.
    for (SeasonTournament& t : reach.season->tournaments)
        for (size_t i = t.rounds.size(); i-- > 0;)
            if (t.rounds[i] == removed)
                DropReference(t, i);
    m_round = -1;
    return 1;
}

bool SeasonCommand::IsValidRound()
{
    SEASON_REACH;
    return reach.round != nullptr;
}

const char* SeasonCommand::RoundCourseName()
{
    SEASON_REACH;
    return reach.round ? reach.round->courseName.c_str() : "";
}

int SeasonCommand::RoundCourseName(const char* name)
{
    SEASON_REACH;
    if (!reach.round)
        return 0;
    reach.round->courseName = Truncated(name, SeasonData::kMaxText);
    return 1;
}

GUID SeasonCommand::RoundCourseGUID()
{
    SEASON_REACH;
    return reach.round ? reach.round->courseGuid : GUID{};
}

int SeasonCommand::RoundCourseGUID(const GUID& guid)
{
    SEASON_REACH;
    if (!reach.round)
        return 0;
    reach.round->courseGuid = guid;
    return 1;
}

// Makes a reading and a writing method for one number of the selected round. Reading gives 0 both
// for a stored 0 and for no round, and IsValidRound tells them apart. Writing clamps:
// RoundRulesNumHoles takes 1 to 4, so 18 would be stored as 4.
#define ROUND_INT(Field, member, low, high)                                                                  \
    int SeasonCommand::Field()                                                                               \
    {                                                                                                        \
        SEASON_REACH;                                                                                        \
        return reach.round ? reach.round->member : 0;                                                        \
    }                                                                                                        \
    int SeasonCommand::Field(int value)                                                                      \
    {                                                                                                        \
        SEASON_REACH;                                                                                        \
        if (!reach.round)                                                                                    \
            return 0;                                                                                        \
        reach.round->member = Clamp(value, low, high);                                                       \
        return 1;                                                                                            \
    }

// The ranges are the file's: a value the service takes is one a season file can hold.
ROUND_INT(RoundRulesTypeOfPlay, typeOfPlay, 0, 255)
ROUND_INT(RoundRulesNumHoles, numHoles, 1, 4)
ROUND_INT(RoundRulesMulligans, mulligans, 0, 255)
ROUND_INT(RoundRulesGimmieDistance, gimmieDistance, 0, 255)
ROUND_INT(RoundConditionsGreenSpeed, greenSpeed, 0, 16)
ROUND_INT(RoundConditionsRoughLength, roughLength, 0, 16)
ROUND_INT(RoundConditionsWindFactor, windFactor, 0, 16)
ROUND_INT(RoundConditionsSkyType, skyType, 0, 16)
ROUND_INT(RoundConditionsFairwayCondition, fairwayCondition, 0, 16)
ROUND_INT(RoundUIConditionsSelection, uiConditions, 0, 255)
ROUND_INT(RoundUIWeatherSelection, uiWeather, 0, 255)
ROUND_INT(RoundUICutSelection, uiCut, 0, 255)
ROUND_INT(RoundUIEligibilitySelection, uiEligibility, 0, 255)
ROUND_INT(RoundCutPercentage, cutPercentage, 0, 100)
ROUND_INT(RoundCutNumPlayers, cutNumPlayers, 0, SeasonData::kMaxGolfers)
ROUND_INT(RoundCutNumStrokes, cutNumStrokes, 0, 1000)

uint32_t SeasonCommand::RoundRulesOfPlay()
{
    SEASON_REACH;
    return reach.round ? reach.round->rulesOfPlay : 0;
}

int SeasonCommand::RoundRulesOfPlay(uint32_t rules)
{
    SEASON_REACH;
    if (!reach.round)
        return 0;
    // Stored as given, all 32 bits, without the clamp the other rules go through.
    reach.round->rulesOfPlay = rules;
    return 1;
}

float SeasonCommand::RoundConditionsGreenSpeedFactor()
{
    SEASON_REACH;
    return reach.round ? reach.round->greenSpeedFactor : 0.0f;
}

int SeasonCommand::RoundConditionsGreenSpeedFactor(float factor)
{
    SEASON_REACH;
    if (!reach.round)
        return 0;
    // A value that is not a number is the only one unequal to itself. It has to be caught here
    // because std::clamp would let it through; it becomes 0, while 1.7 becomes 1.
    reach.round->greenSpeedFactor = factor == factor ? std::clamp(factor, -1.0f, 1.0f) : 0.0f;
    return 1;
}

// ----- Golfers -----

namespace
{
// A golfer's totals over a season, gathered afresh for each question and kept nowhere, so they
// cannot fall behind the stored rounds.
struct GolferSeason
{
    int events = 0;
    int rounds = 0;
    int64_t strokes = 0, holes = 0, putts = 0, drives = 0, fairways = 0, greens = 0, birdies = 0, yards = 0;
    int64_t money = 0;
    int wins = 0, topTen = 0, cutsMade = 0, cutEvents = 0;
};

GolferSeason SeasonOf(const SeasonData& season, const std::string& name)
{
    GolferSeason g;
    for (const SeasonTournament& t : season.tournaments)
    {
        const int index = SeasonData::FindGolfer(t, name);
        if (index < 0)
            continue;
        const GolferEntry& entry = t.golfers[index];
        bool played = false;
        // Strokes above 0 mark a round as played; RoundFinish stores at least 1 for a finished
        // round. Rounds not reached or given up add nothing to the averages.
        for (const GolferRound& r : entry.rounds)
            if (r.strokes > 0)
            {
                played = true;
                ++g.rounds;
                g.strokes += r.strokes;
                g.holes += r.holes;
                g.putts += r.putts;
                g.drives += r.drives;
                g.fairways += r.fairways;
                g.greens += r.greens;
                g.birdies += r.birdies;
                g.yards += r.driveYards;
            }
        // Being listed is not enough: without one finished round the tournament counts neither as
        // an event nor towards cuts and money.
        if (!played)
            continue;
        ++g.events;
        bool hasCut = false;
        // One round with a cut makes the whole tournament an event with a cut. It is counted once
        // the tournament is completed, as before that the golfer may still miss it.
        for (int32_t ref : t.rounds)
            hasCut = hasCut || (ref >= 0 && ref < static_cast<int>(season.rounds.size()) &&
                                season.rounds[ref].HasCut());
        if (hasCut && t.completed)
        {
            ++g.cutEvents;
            if (!entry.missedCut)
                ++g.cutsMade;
        }
        // Positions and money are taken from completed tournaments only. A golfer tied at position
        // 1 gets a win here like any other at that position.
        if (t.completed)
            for (const Round::Standing& s : season.Standings(t))
                if (s.golfer == index)
                {
                    g.money += s.money;
                    if (!entry.missedCut && s.position == 1)
                        ++g.wins;
                    if (!entry.missedCut && s.position <= 10)
                        ++g.topTen;
                }
    }
    return g;
}

float StatOf(const GolferSeason& g, int type)
{
    // Without a divisor the figure is 0 rather than a division by zero. Golfers who have no figure
    // are told apart in PlayerStatsRanking, not here.
    auto ratio = [](int64_t a, int64_t b)
    { return b > 0 ? static_cast<float>(static_cast<double>(a) / b) : 0.0f; };
    switch (type)
    {
    case SeasonCommand::STAT_SCORING_AVERAGE:
        // Strokes are brought to 18 holes, so rounds of different lengths compare: 40 strokes over
        // 9 holes give 18 * 40 / 9 = 80.
        return ratio(18 * g.strokes, g.holes);
    case SeasonCommand::STAT_PUTTS_PER_HOLE:
        return ratio(g.putts, g.holes);
    case SeasonCommand::STAT_DRIVING_DISTANCE:
        return ratio(g.yards, g.drives);
    case SeasonCommand::STAT_DRIVING_ACCURACY:
        return 100.0f * ratio(g.fairways, g.drives);
    case SeasonCommand::STAT_GREENS_IN_REG:
        return 100.0f * ratio(g.greens, g.holes);
    case SeasonCommand::STAT_BIRDIES:
        return static_cast<float>(g.birdies);
    case SeasonCommand::STAT_MONEY:
        return static_cast<float>(g.money);
    case SeasonCommand::STAT_ROUNDS:
        return static_cast<float>(g.rounds);
    case SeasonCommand::STAT_WINS:
        return static_cast<float>(g.wins);
    case SeasonCommand::STAT_CUTS_MADE:
        // No event with a cut: no figure at all, which a share of none would pass for.
        return g.cutEvents > 0 ? 100.0f * ratio(g.cutsMade, g.cutEvents) : -1.0f;
    case SeasonCommand::STAT_TOP_TEN:
        return static_cast<float>(g.topTen);
    default:
        return 0.0f;
    }
}

bool LowerIsBetter(int type)
{
    return type == SeasonCommand::STAT_SCORING_AVERAGE || type == SeasonCommand::STAT_PUTTS_PER_HOLE;
}
} // namespace

int SeasonCommand::NumPlayers()
{
    SEASON_REACH;
    return reach.season ? static_cast<int>(reach.season->Golfers().size()) : 0;
}

const char* SeasonCommand::PlayerName()
{
    SEASON_REACH;
    if (!reach.season)
        return "";
    const std::vector<std::string> golfers = reach.season->Golfers();
    if (m_player < 0 || m_player >= static_cast<int>(golfers.size()))
        return "";
    // The name is copied because the list of golfers is a local that ends with this method. The
    // callers below take a copy in turn, as m_text changes with the next call.
    m_text = golfers[m_player];
    return m_text.c_str();
}

float SeasonCommand::PlayerStats(int statType)
{
    SEASON_REACH;
    const std::string name = PlayerName();
    if (!reach.season || name.empty())
        return 0.0f;
    return StatOf(SeasonOf(*reach.season, name), statType);
}

int SeasonCommand::PlayerStatsRanking(int statType)
{
    SEASON_REACH;
    const std::string name = PlayerName();
    if (!reach.season || name.empty() || statType < STAT_FIRST || statType > STAT_LAST)
        return 0;
    // A golfer without a value (no holes, no drives) stands after every golfer with one.
    auto key = [&](const GolferSeason& g)
    {
        // Pairs compare their first part first and false comes before true, so a golfer without a
        // figure ranks behind everyone with one, whatever the number beside it.
        const bool none =
            g.rounds == 0 ||
            ((statType == STAT_DRIVING_DISTANCE || statType == STAT_DRIVING_ACCURACY) && g.drives == 0) ||
            (statType == STAT_CUTS_MADE && g.cutEvents == 0);
        // Figures where more is better are negated, so that a smaller key is the better one for
        // each statistic.
        return std::make_pair(none, LowerIsBetter(statType) ? StatOf(g, statType) : -StatOf(g, statType));
    };
    const auto mine = key(SeasonOf(*reach.season, name));
    // The rank is one more than the number of golfers strictly better, so equals share it: wins of
    // 3, 3 and 1 give ranks 1, 1 and 3.
    int rank = 1;
    for (const std::string& other : reach.season->Golfers())
        if (key(SeasonOf(*reach.season, other)) < mine)
            ++rank;
    return rank;
}

int SeasonCommand::PlayerStatsEvents()
{
    SEASON_REACH;
    const std::string name = PlayerName();
    return reach.season && !name.empty() ? SeasonOf(*reach.season, name).events : 0;
}

int SeasonCommand::PlayerStatsMoneyEarnings()
{
    SEASON_REACH;
    const std::string name = PlayerName();
    if (!reach.season || name.empty())
        return 0;
    // The sum is 64 bits wide and the answer an int, so a larger fortune is held at the highest
    // int instead of turning negative.
    return static_cast<int>(std::min<int64_t>(SeasonOf(*reach.season, name).money, INT32_MAX));
}

namespace
{
// The pointer leads into the caller's list, which has to outlive it; a golfer without a standing
// gives null.
const Round::Standing* StandingOf(const std::vector<Round::Standing>& list, int golfer)
{
    for (const Round::Standing& s : list)
        if (s.golfer == golfer)
            return &s;
    return nullptr;
}
} // namespace

// Makes a method that answers one figure of the selected golfer's standing in the selected
// tournament. The standings are kept in a local because s points into them. No tournament, no
// golfer and no standing all answer 0, which for the score also means level par.
#define PLAYER_RESULT(Field, expression)                                                                     \
    int SeasonCommand::Field()                                                                               \
    {                                                                                                        \
        SEASON_REACH;                                                                                        \
        const std::string name = PlayerName();                                                               \
        if (!reach.tournament || name.empty())                                                               \
            return 0;                                                                                        \
        const int golfer = SeasonData::FindGolfer(*reach.tournament, name);                                  \
        const std::vector<Round::Standing> list = reach.season->Standings(*reach.tournament);                \
        const Round::Standing* s = StandingOf(list, golfer);                                                 \
        return s ? (expression) : 0;                                                                         \
    }

PLAYER_RESULT(PlayerResultsPosition, s->position)
PLAYER_RESULT(PlayerResultsTie, s->tie ? 1 : 0)
PLAYER_RESULT(PlayerResultsScore, s->strokes - s->par)
PLAYER_RESULT(PlayerResultsMoney, s->money)

int SeasonCommand::PlayerResultsStrokes(int round)
{
    SEASON_REACH;
    const std::string name = PlayerName();
    if (!reach.tournament || name.empty())
        return 0;
    const int golfer = SeasonData::FindGolfer(*reach.tournament, name);
    // The round counts from 0 here, while TournamentRoundReference counts from 1: the strokes of
    // the first round are asked for with 0.
    if (golfer < 0 || round < 0 || round >= static_cast<int>(reach.tournament->golfers[golfer].rounds.size()))
        return 0;
    return reach.tournament->golfers[golfer].rounds[round].strokes;
}

// ----- Playing the season -----

namespace
{
// The one filter for walking the game's golfers: an empty entry, an entry without a player and a
// group of computer golfers all give null, which callers skip.
CPlayer* SelectedGolfer(PlayerReferenceArray& golfers, int i)
{
    CPlayer* p = golfers.GetAt(i) ? golfers.GetAt(i)->GetPlayer() : nullptr;
    return p && !p->IsAIGroup() ? p : nullptr;
}

// The winner of a tournament just completed, when he is one of the game's golfers, has one more
// tournament won in his career statistics (written back to his profile).
void CreditWinner(const SeasonData& season, const SeasonTournament& t, PlayerReferenceArray& golfers)
{
    for (const Round::Standing& s : season.Standings(t))
    {
        // Everyone at position 1 is credited, so a winning side's golfers each get the win. Each
        // call adds wins again, so it must be made once for a tournament, when its winner is
        // settled.
        if (s.position != 1 || s.golfer < 0 || s.golfer >= static_cast<int>(t.golfers.size()) ||
            t.golfers[s.golfer].missedCut)
            continue;
        for (int i = 0; i < golfers.GetSize(); ++i)
        {
            CPlayer* p = SelectedGolfer(golfers, i);
            // The player's name is cut as RoundFinish cut it when it was stored; a longer name
            // would otherwise not match its own entry.
            if (p && SameName(Truncated(p->GetName(), SeasonData::kMaxText), t.golfers[s.golfer].name))
            {
                p->GetStats().SaveTournamentWon();
                // The win has to be in the statistics before the profile is written, or the file
                // would lack it.
                RoundRecords::RecordCareer(p);
                break;
            }
        }
    }
}

// Whether a round that ends tied for the lead goes on to a play-off under these settings.
bool PlayoffFollowsTie(const CGameSettings& settings)
{
    return settings.SuddenDeath() && !settings.IsPracticeGame() && settings.TypeOfPlay() != TYPEOFPLAY_SKINS;
}

int RoundHoles(const CGameSettings& settings)
{
    // Both ends count: holes 10 to 18 make 9. A last hole before the first gives no usable number,
    // and a full 18 is taken.
    const int holes = settings.LastHoleNumber() - settings.FirstHoleNumber() + 1;
    return holes > 0 ? holes : 18;
}
} // namespace

bool SeasonCommand::IsRoundInProgress()
{
    SEASON_REACH;
    return reach.tournament && reach.tournament->inProgress;
}

bool SeasonCommand::IsRoundCompleted()
{
    SEASON_REACH;
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!reach.tournament || !reach.tournament->inProgress || !settings)
        return false;
    PlayerReferenceArray& golfers = settings->GetSelectedPlayers();
    const int holes = RoundHoles(*settings);
    bool any = false;
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        CPlayer* p = SelectedGolfer(golfers, i);
        if (!p)
            continue;
        const int index = SeasonData::FindGolfer(*reach.tournament, p->GetName());
        // Golfers out of the tournament are passed over, or a round they do not play would wait
        // for them for ever.
        if (index >= 0 && reach.tournament->golfers[index].missedCut)
            continue;
        any = true;
        if (p->GetBase()->m_holesPlayed < holes && !p->IsQuitter())
            return false;
    }
    // Without a single golfer still in the running the round is not called completed, although
    // nobody is left to wait for.
    return any;
}

int SeasonCommand::TournamentSetPlayerScores()
{
    EngineCalls::Record("SeasonCommand::TournamentSetPlayerScores");
    SEASON_REACH;
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!settings)
        return 0;
    if (!reach.tournament)
    {
        // Outside a season the golfers' running totals are the tournament scores: the selected
        // golfers carry them from one round of the event to the next, so only a later round has
        // any to pair by.
        const bool event = settings->IsSeasonGame() || settings->Tournament();
        return event && settings->Holes72() > 1 ? 1 : 0;
    }
    const SeasonTournament& t = *reach.tournament;
    bool any = false;
    PlayerReferenceArray& golfers = settings->GetSelectedPlayers();
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        CPlayer* p = SelectedGolfer(golfers, i);
        if (!p)
            continue;
        // Starting from 0 also clears the totals of a golfer who is not in this tournament, so
        // that nothing carried over from an earlier game is used for pairing.
        int total = 0;
        int toPar = 0;
        const int index = SeasonData::FindGolfer(t, p->GetName());
        if (index >= 0)
            for (int r = 0; r < t.currentRound - 1 && r < static_cast<int>(t.golfers[index].rounds.size());
                 ++r)
            {
                // Only rounds before the current one are added: in the third round, 70 and 68 on a
                // par of 72 give a total of 138 and -6 to par.
                total += t.golfers[index].rounds[r].strokes;
                toPar += t.golfers[index].rounds[r].strokes - t.golfers[index].rounds[r].par;
            }
        p->GetBase()->m_totalScore = static_cast<uint32_t>(total);
        // A score under par goes through the unsigned cast as its two's complement: -6 becomes
        // 4294967290, which reads as -6 again when taken as a signed 32-bit number.
        p->GetBase()->m_toPar = static_cast<uint32_t>(toPar);
        any = any || total > 0;
    }
    return any ? 1 : 0;
}

bool SeasonCommand::TournamentBegin()
{
    EngineCalls::Record("SeasonCommand::TournamentBegin");
    SEASON_REACH;
    // Only the tournament being played can start its round.
    if (!reach.tournament || reach.tournament->completed || m_tournament != reach.season->PlayIndex() ||
        reach.tournament->rounds.empty())
        return false;
    // RoundFinish and IsRoundCompleted do nothing useful without this flag, so this call has to
    // come before the round's results are asked for or stored.
    reach.tournament->inProgress = true;
    m_round = reach.tournament->rounds[reach.tournament->currentRound - 1];
    return true;
}

// Stores the round just played and moves the tournament to its next round, or to its end. It needs
// TournamentBegin first and the game's golfers still holding this round's strokes and counters.
void SeasonCommand::RoundFinish()
{
    EngineCalls::Record("SeasonCommand::RoundFinish");
    SEASON_REACH;
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!reach.tournament || !reach.tournament->inProgress || !settings)
        return;
    SeasonTournament& t = *reach.tournament;
    // The round's place in the lists, counted from 0. It is taken before currentRound moves on and
    // is the same for every golfer.
    const size_t place = static_cast<size_t>(t.currentRound - 1);
    const int holes = RoundHoles(*settings);
    PlayerReferenceArray& golfers = settings->GetSelectedPlayers();
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        CPlayer* p = SelectedGolfer(golfers, i);
        if (!p)
            continue;
        const std::string name = Truncated(p->GetName(), SeasonData::kMaxText);
        if (name.empty())
            continue;
        int index = SeasonData::FindGolfer(t, name);
        if (index < 0)
        {
            if (t.golfers.size() >= static_cast<size_t>(SeasonData::kMaxGolfers))
                continue;
            GolferEntry entry;
            entry.name = name;
            // A golfer who joins after the first round has missed the rounds before: his round
            // is kept, but he plays out of the running. (The level refuses such a golfer before
            // the round; this holds for a game that was set up before the tournament began.)
            entry.missedCut = place > 0;
            t.golfers.push_back(entry);
            index = static_cast<int>(t.golfers.size()) - 1;
        }
        GolferEntry& g = t.golfers[index];
        // Makes sure the entry for this round exists before it is written below, also for a golfer
        // who has just been added with no rounds.
        g.rounds.resize(t.rounds.size());
        // The round's own strokes: its game keeps each hole's (a game starts from none, whatever
        // total the golfer carried into it).
        int strokes = 0;
        for (int e = 1; e <= 72; ++e)
            strokes += p->GetStrokesEntry(e);
        // A golfer who gave the round up has withdrawn: he keeps his place in the tournament's
        // list, out of it like a golfer who missed the cut, and the round he left unfinished
        // counts for nothing. The others play the tournament on without him.
        if (p->IsQuitter() || p->GetBase()->m_holesPlayed < holes || strokes <= 0)
        {
            g.missedCut = true;
            continue;
        }
        const StatsCounters& c = p->GetRoundStats().Counters();
        GolferRound& r = g.rounds[place];
        // The lower limit of 1 keeps the rule that strokes above 0 mean a played round. The other
        // figures are held to what a round can contain before they reach the season's totals.
        r.strokes = Clamp(strokes, 1, 1000);
        r.holes = Clamp(p->GetBase()->m_holesPlayed, 0, 18);
        r.par = Clamp(c.parTotal, 0, 200);
        r.putts = Clamp(c.putts, 0, 1000);
        r.drives = Clamp(c.drives, 0, 18);
        // Bounded by the drives stored just above, so driving accuracy cannot pass 100 per cent:
        // with 14 drives at most 14 fairways are kept.
        r.fairways = Clamp(c.fairwayDrives, 0, r.drives);
        r.greens = Clamp(c.regulationGreens, 0, 18);
        r.birdies = Clamp(c.birdies + c.eagles + c.doubleEagles + c.holesInOne, 0, 18);
        r.driveYards = Clamp(c.driveDistance, 0, 18 * 1000);
    }
    // Once this is cleared, a second call returns at the top, so the same game cannot be entered
    // as the next round as well.
    t.inProgress = false;
    if (t.currentRound >= static_cast<int>(t.rounds.size()))
        t.completed = true;
    else
    {
        ++t.currentRound;
        // After the step forward, currentRound - 1 is the number of the round just played:
        // finishing round 2 of 4 makes round 3 current and passes 2. The last round takes the
        // other branch and makes no cut.
        reach.season->MakeCut(t, t.currentRound - 1);
    }
    // With nobody left to play its later rounds the tournament is over, and the season goes on.
    SeasonData::CompleteIfNobodyLeft(t);
    // A tie for first that goes to a play-off has no winner yet: the play-off credits him.
    if (t.completed && !(reach.season->IsPlayoffPending(t) && PlayoffFollowsTie(*settings)))
        CreditWinner(*reach.season, t, golfers);
}

bool SeasonCommand::IsPlayoffPending()
{
    SEASON_REACH;
    return reach.tournament && reach.season->IsPlayoffPending(*reach.tournament);
}

// Gives the golfers of a pending play-off their places from the state of its game. It may be
// called while several sides are still in: those put out get their places then, and the winner
// follows in a later call.
void SeasonCommand::TournamentPlayoffFinish()
{
    EngineCalls::Record("SeasonCommand::TournamentPlayoffFinish");
    SEASON_REACH;
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!reach.tournament || !settings || !reach.season->IsPlayoffPending(*reach.tournament))
        return;
    SeasonTournament& t = *reach.tournament;
    // The golfers of the play-off: how far behind those still in each one put out stands (0 for
    // those still in), and the sides still in.
    struct Entry
    {
        int golfer;
        int behind;
    };
    std::vector<Entry> entries;
    std::vector<const void*> sidesIn;
    PlayerReferenceArray& golfers = settings->GetSelectedPlayers();
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        CPlayer* p = SelectedGolfer(golfers, i);
        if (!p)
            continue;
        // Golfers outside the tie, and those placed by an earlier call, are left out, so a place
        // once given is not worked out again.
        const int index = SeasonData::FindGolfer(t, Truncated(p->GetName(), SeasonData::kMaxText));
        if (index < 0 || t.golfers[index].missedCut || t.golfers[index].playoffPlace != 0)
            continue;
        CGameCommand game(p->Pairing());
        const int behind = game.IsOutOfPlayoff(p) ? game.GetPlayoffHolesBehind(p) : 0;
        entries.push_back({index, behind});
        // The side is used purely as an identity to tell sides apart: the team where there is one,
        // otherwise the golfer himself.
        const void* side = p->GetTeam() ? static_cast<const void*>(p->GetTeam()) : static_cast<const void*>(p);
        if (behind == 0 && std::find(sidesIn.begin(), sidesIn.end(), side) == sidesIn.end())
            sidesIn.push_back(side);
    }
    if (entries.empty() || sidesIn.empty())
        return;
    int in = 0;
    for (const Entry& e : entries)
        in += e.behind == 0 ? 1 : 0;
    // Places follow those still in; put out on the same hole, the same place.
    for (const Entry& e : entries)
    {
        if (e.behind == 0)
            continue;
        // The count starts with the golfers still in, not their sides. With one still in, two out
        // at 1 hole behind and one at 2 behind, the two share place 2 and the last gets 1 + 2 + 1
        // = 4.
        int ahead = in;
        for (const Entry& other : entries)
            if (other.behind > 0 && other.behind < e.behind)
                ++ahead;
        t.golfers[e.golfer].playoffPlace = std::min(ahead + 1, SeasonData::kMaxPlayoffPlace);
    }
    // With more than one side in, there is no winner to name or credit yet.
    if (sidesIn.size() > 1)
        return;
    // All golfers of the one side left share first place, and only then can CreditWinner find them
    // at the top of the standings.
    for (const Entry& e : entries)
        if (e.behind == 0)
            t.golfers[e.golfer].playoffPlace = 1;
    CreditWinner(*reach.season, t, golfers);
}

int SeasonCommand::DecideLeftPlayoffs()
{
    EngineCalls::Record("SeasonCommand::DecideLeftPlayoffs");
    SEASON_REACH;
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!reach.season || !settings)
        return 0;
    int decided = 0;
    // Goes through the whole season, not just the selected tournament. The answer is the number
    // decided, and a win reaches a career only when the winner is among the golfers now selected.
    for (SeasonTournament& t : reach.season->tournaments)
        if (reach.season->DecidePlayoff(t, random))
        {
            for (const GolferEntry& g : t.golfers)
                if (g.playoffPlace == 1)
                    DbgDebugMsg(
                        1, "Season %s: the play-off of %s, never played to its end, is decided: %s wins\n",
                        reach.season->name.c_str(), t.name.c_str(), g.name.c_str());
            CreditWinner(*reach.season, t, settings->GetSelectedPlayers());
            ++decided;
        }
    return decided;
}

void SeasonCommand::TournamentFinish()
{
    EngineCalls::Record("SeasonCommand::TournamentFinish");
    SEASON_REACH;
    // Between the rounds of a tournament this does nothing, so the selection stays on it until its
    // last round is finished.
    if (!reach.tournament || !reach.tournament->completed)
        return;
    // The command moves on to the tournament now being played.
    *this = SeasonCommand(m_season);
}

const char* SeasonCommand::GetLastError()
{
    // The text belongs to the kernel and is shared by its commands. A successful save does not
    // clear it, so it is worth reading only right after a method has answered failure.
    return m_kernel ? m_kernel->SeasonError().c_str() : "";
}

bool SeasonCommand::LastLoadFoundDamagedFile()
{
    // After a failed load or merge this tells a file that is there but does not read from one that
    // does not exist. The next load or merge that gets as far as its file name resets it.
    return m_kernel && m_kernel->SeasonFileDamaged();
}
