// A season played through the engine's season service the way the season's level plays it, with
// saves and reloads between the rounds, edits of the schedule, and damage to the saved file. The
// input chooses the golfers of each round and how they play it (holes, strokes, giving up), when
// the season is saved and loaded again, and which bytes of the file are damaged.
//
// What must hold: a saved season loads back; a damaged file is refused with the damage named and
// is left as it is, and the season in memory stays what it was; nothing the service works out from
// a season (standings, statistics, rankings) faults or leaves its range.

#include "FuzzSupport.h"

#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/Season.h"
#include "Engine/SeasonCommand.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"

#include <memory>

namespace
{
constexpr const char* kSeason = "Fuzz Tour";
constexpr int kHoles = 3;
const char* const kGolfers[] = {"Ann", "Bo", "Cy", "Dee", "Eve"};

CGameSettings& Settings()
{
    return *CSystemCommand().GetGameSettings();
}

std::string SeasonPath()
{
    return Files::MapPath((std::string(SeasonCommand().InstallDir()) + "/" + kSeason + ".gsf").c_str());
}

// A season of two tournaments: one round, then three with a cut of the first two before the third.
void MakeSeason()
{
    SeasonCommand s;
    s.RemoveAll();
    s.Create();
    s.Name(kSeason);
    const int rounds[] = {1, 3};
    for (int t = 0; t < 2; ++t)
    {
        s.TournamentAdd();
        s.TournamentName(t == 0 ? "Opener" : "Finale");
        s.TournamentPrizesPurse(1000000 * (t + 1));
        for (int n = 1; n <= rounds[t]; ++n)
        {
            s.TournamentAddRoundReference(s.RoundAdd());
            if (n == 3)
                s.RoundCutNumPlayers(2);
        }
    }
}

// One round of the tournament being played; each golfer takes a byte: which golfer, how many
// holes, strokes a hole, and whether it gives up.
void PlayRound(SeasonCommand& s, const uint8_t* bytes, size_t size, bool onlyAdmitted)
{
    Settings().FlushSelectedPlayers();
    for (size_t i = 0; i < size && i < 4; ++i)
    {
        const char* name = kGolfers[bytes[i] % 5];
        if (onlyAdmitted && s.TournamentEligibility(name) == 0)
            continue;
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_HUMAN);
        CPlayer* p = ref->GetPlayer();
        p->SetName(name);
        const int holes = bytes[i] >> 3 & 3;
        p->GetBase()->m_holesPlayed = static_cast<uint16_t>(holes);
        for (int h = 1; h <= holes; ++h)
            p->SetStrokesEntry(h, 1 + (bytes[i] >> 5));
        p->GetRoundStats().Counters().parTotal = 4 * holes;
        p->MarkQuitter(bytes[i] & 4 && holes < kHoles);
        Settings().GetSelectedPlayers().Add(ref);
    }
    s.TournamentSetPlayerScores();
    if (s.TournamentBegin())
    {
        s.RoundFinish();
        if (s.IsTournamentCompleted())
            s.TournamentFinish();
    }
    Settings().FlushSelectedPlayers();
}

void CheckFigures(SeasonCommand& s)
{
    const int players = s.NumPlayers();
    for (int t = 0; t < s.NumTournaments(); ++t)
    {
        s.SelectTournament(t);
        s.TournamentDescription();
        for (int p = 0; p < players; ++p)
        {
            s.SelectPlayer(p);
            const int position = s.PlayerResultsPosition();
            Fuzz::Check(position >= 0 && position <= players, "a position within the field");
            Fuzz::Check(s.PlayerResultsMoney() >= 0, "no golfer wins less than nothing");
            for (int r = 0; r < s.TournamentNumRounds(); ++r)
                s.PlayerResultsStrokes(r);
        }
    }
    for (int p = 0; p < players; ++p)
    {
        s.SelectPlayer(p);
        for (int stat = SeasonCommand::STAT_FIRST; stat <= SeasonCommand::STAT_LAST; ++stat)
        {
            s.PlayerStats(stat);
            const int rank = s.PlayerStatsRanking(stat);
            Fuzz::Check(rank >= 1 && rank <= players, "a ranking within the golfers");
        }
    }
}

// The season in memory, as its file would hold it.
std::string InMemory(CGolfKernel& kernel)
{
    const Round::SeasonData* season = kernel.SeasonManager()->At(0);
    return season ? Round::SeasonFile::Write(*season) : std::string();
}

std::string ReadFile()
{
    std::string bytes;
    Files::ReadWholeFile(SeasonPath(), bytes);
    return bytes;
}

void WriteFile(const std::string& bytes)
{
    Fuzz::Check(Files::WriteFileAtomic(SeasonPath(), bytes.data(), bytes.size()), "the season file is written");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::UserFolder();
    static std::unique_ptr<CGolfKernel> kernel = std::make_unique<CGolfKernel>();
    // The engine's record of calls (kept for tests) would otherwise grow input after input.
    EngineCalls::Clear();
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(kHoles);

    MakeSeason();
    Fuzz::Check(SeasonCommand().SaveToFile() != 0, "a new season saves");
    std::string saved = ReadFile();

    size_t at = 0;
    int steps = 0;
    while (at < size && steps++ < 32)
    {
        const uint8_t op = data[at++];
        const size_t length = std::min<size_t>(op >> 4, size - at);
        const uint8_t* bytes = data + at;
        at += length;
        SeasonCommand s;
        switch (op % 8)
        {
        case 0:
            PlayRound(s, bytes, length, !(op & 8));
            break;
        case 1:
        {
            Fuzz::Check(s.SaveToFile() != 0, "the season saves");
            saved = ReadFile();
            SeasonCommand check;
            check.RemoveAll();
            Fuzz::Check(check.LoadFromFile(kSeason) != 0, "a saved season loads back");
            break;
        }
        case 2:
        case 3:
        {
            // Damage: bytes overwritten at a place, or the file cut short there.
            std::string file = ReadFile();
            if (file.empty())
                break;
            const size_t place = length >= 2 ? (bytes[0] | bytes[1] << 8) % file.size() : 0;
            if (op % 8 == 2)
            {
                for (size_t i = 2; i < length && place + i - 2 < file.size(); ++i)
                    file[place + i - 2] = static_cast<char>(bytes[i]);
            }
            else
                file.resize(place);
            if (op & 8 && file.size() >= 4)
            {
                // The checksum made good again, so that the damage reaches the reader of the body.
                const uint32_t sum = Round::SeasonFile::Checksum(file, file.size() - 4);
                for (int i = 0; i < 4; ++i)
                    file[file.size() - 4 + i] = static_cast<char>(sum >> (8 * i));
            }
            WriteFile(file);
            break;
        }
        case 4:
        {
            const std::string file = ReadFile();
            const std::string before = InMemory(*kernel);
            SeasonCommand load;
            if (load.LoadFromFile(kSeason) == 0)
            {
                Fuzz::Check(load.LastLoadFoundDamagedFile(), "a refused season file is named as damaged");
                Fuzz::Check(ReadFile() == file, "a refused season file is left as it is");
                Fuzz::Check(InMemory(*kernel) == before,
                            "a refused load changes nothing in memory");
                // The player's good season comes back, so that play goes on.
                WriteFile(saved);
                Fuzz::Check(load.LoadFromFile(kSeason) != 0, "the good season loads again");
            }
            break;
        }
        case 5:
            // Edits of the schedule.
            switch (op >> 4 & 7)
            {
            case 0:
                s.SelectTournament(s.NumTournaments() - 1);
                s.TournamentAddRoundReference(s.RoundAdd());
                break;
            case 1:
                s.SelectTournament(length ? bytes[0] % 3 : 0);
                s.TournamentAddEligibility(1 + (length > 1 ? bytes[1] % 6 : 0), 1 + (length > 2 ? bytes[2] % 4 : 0),
                                           -1, length > 3 ? bytes[3] % 8 : 0);
                break;
            case 2:
                s.SelectRound(length ? bytes[0] % 5 : 0);
                s.RoundRemove();
                break;
            case 3:
                s.SelectTournament(length ? bytes[0] % 3 : 0);
                s.TournamentRemove();
                break;
            case 4:
                s.SelectRound(length ? bytes[0] % 5 : 0);
                s.RoundCutPercentage(length > 1 ? bytes[1] % 101 : 50);
                s.RoundCutNumStrokes(length > 2 ? bytes[2] % 20 : 0);
                break;
            default:
                s.TournamentAdd();
                s.TournamentAddRoundReference(s.RoundAdd());
                break;
            }
            break;
        case 6:
            CheckFigures(s);
            break;
        case 7:
            s.ViewAsStats();
            break;
        }
    }
    SeasonCommand s;
    CheckFigures(s);
    s.RemoveAll();
    return 0;
}
