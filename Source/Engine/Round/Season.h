#pragma once
// Seasons of tournaments: what a season holds, how its standings, cuts, money and statistics are
// worked out from the golfers' strokes, and its file (".gsf"), a binary format of ours:
//
//   "PZSEASON", u16 version (1), u16 flags (1: a statistics view), u32 length of the body,
//   the body, u32 FNV-1a of everything before it.
//   body: name (u8 length + bytes), u16 rounds, each round's record, u16 tournaments, each
//   tournament's record (names, event type, purse, date, state, round references, eligibility,
//   golfers with their rounds). Integers are little-endian; texts carry no NUL.
//
// Every count and length is checked against the bytes that are left and every value against its
// range, and nothing that is read is changed, so a file that loads writes back byte for byte.
// A damaged file is refused with a reason and changes nothing.

#include "Platform/Win/Guid.h"

#include <cstdint>
#include <string>
#include <vector>

class CGameSettings;

namespace Round
{
struct SeasonRound
{
    std::string courseName;
    GUID courseGuid{};
    int32_t typeOfPlay = 1;
    int32_t numHoles = 3;
    uint32_t rulesOfPlay = 0x20CE;
    int32_t mulligans = 0;
    int32_t gimmieDistance = 0;
    int32_t greenSpeed = 0;
    int32_t roughLength = 0;
    int32_t windFactor = 0;
    int32_t skyType = 0;
    int32_t fairwayCondition = 0;
    float greenSpeedFactor = 0.0f;
    int32_t uiConditions = 0;
    int32_t uiWeather = 0;
    int32_t uiCut = 0;
    int32_t uiEligibility = 0;
    int32_t cutPercentage = 0;
    int32_t cutNumPlayers = 0;
    int32_t cutNumStrokes = 0;
    // A removed round keeps its place until the season is written, so that the indexes of the
    // other rounds stay what callers were told; it is not written.
    bool removed = false;
    bool HasCut() const { return cutPercentage > 0 || cutNumPlayers > 0 || cutNumStrokes > 0; }
};

struct SeasonEligibility
{
    int32_t kind = 0;
    int32_t count = 0;
    int32_t flag = -1;
    int32_t eventType = 0;
};

// One golfer's round: strokes 0 while not played.
struct GolferRound
{
    int32_t strokes = 0;
    int32_t par = 0;
    int32_t holes = 0;
    int32_t putts = 0;
    int32_t drives = 0;
    int32_t fairways = 0;
    int32_t greens = 0;
    int32_t birdies = 0; // birdies and better
    int32_t driveYards = 0;
};

struct GolferEntry
{
    std::string name;
    bool missedCut = false;
    std::vector<GolferRound> rounds; // one per round reference of the tournament
    // A tournament whose last round ended tied for first is decided by a play-off among the
    // golfers tied: 1 the winner, a higher place for each golfer put out of it (put out earlier,
    // higher); 0 for a golfer never put out of one (still in, or in none).
    int32_t playoffPlace = 0;
};

struct SeasonTournament
{
    std::string name;
    std::string opponents;
    int32_t eventType = 0;
    int32_t purse = 0;
    int32_t month = 1;
    int32_t day = 1;
    int32_t year = 0;
    bool inProgress = false; // a round has begun and not finished
    bool completed = false;
    int32_t currentRound = 1;    // from 1
    std::vector<int32_t> rounds; // indexes of the season's rounds
    std::vector<SeasonEligibility> eligibility;
    std::vector<GolferEntry> golfers;
};

// A golfer's standing in a tournament.
struct Standing
{
    int golfer = -1;  // index in the tournament's golfers
    int position = 0; // from 1
    bool tie = false;
    int strokes = 0;
    int par = 0;
    int roundsPlayed = 0;
    int money = 0;
};

struct SeasonData
{
    static constexpr int kMaxRounds = 1024;
    static constexpr int kMaxTournaments = 128;
    static constexpr int kMaxRoundsPerTournament = 6;
    static constexpr int kMaxEligibility = 16;
    static constexpr int kMaxGolfers = 512;
    static constexpr size_t kMaxName = 35;
    static constexpr size_t kMaxText = 63;
    static constexpr int32_t kMaxPlayoffPlace = 127;
    static constexpr int32_t kMaxPurse = 10000000;

    std::string name;
    bool statsView = false;
    std::vector<SeasonRound> rounds;
    std::vector<SeasonTournament> tournaments;

    // The tournament being played: the first not completed (the count when all are).
    int PlayIndex() const;
    bool IsCompleted() const { return PlayIndex() >= static_cast<int>(tournaments.size()); }
    // The golfer's index in a tournament (names compared regardless of case), or -1.
    static int FindGolfer(const SeasonTournament& t, const std::string& name);
    // Golfers in order of first appearance in the season's tournaments.
    std::vector<std::string> Golfers() const;
    // Standings of a tournament over the rounds played: those still in first by strokes (equal
    // strokes by a play-off's places), then those out by the cut; money once the tournament is
    // completed.
    std::vector<Standing> Standings(const SeasonTournament& t) const;
    // Makes the cut of a tournament's round (its place among the tournament's round references)
    // over the rounds before it, marking the golfers who miss it; no change without a cut.
    void MakeCut(SeasonTournament& t, int roundNumber);
    // The money of each place from 1 to finishers (the purse split by position).
    static std::vector<int64_t> PlaceMoney(int64_t purse, int finishers);
    // A tournament is under way from the end of its first round: it admits no golfer after that.
    static bool IsStarted(const SeasonTournament& t) { return t.currentRound > 1 || !t.golfers.empty(); }
    // Completes a tournament under way that has no golfer left in it (all withdrawn or out by the
    // cut): nobody could play its later rounds. Answers whether it did.
    static bool CompleteIfNobodyLeft(SeasonTournament& t);
    // A completed tournament whose first place is shared by golfers a play-off has not yet
    // separated.
    bool IsPlayoffPending(const SeasonTournament& t) const;
    // Decides a pending play-off that will never be played to its end (the program ended at the
    // card that starts it, or during it): the golfers still tied for first are parted by their
    // rounds counted back from the last (fewer strokes ahead), and those level over every round
    // by a draw (draw(n) answers 0 to n - 1). The winner takes place 1 and the others still in
    // share place 2; those already put out keep their places. Answers whether it decided one.
    bool DecidePlayoff(SeasonTournament& t, int (*draw)(int)) const;
    // The strokes and par of a golfer's rounds played.
    static void Totals(const GolferEntry& g, int& strokes, int& par, int& played);
};

// The file form of a season.
namespace SeasonFile
{
constexpr size_t kMaxFileBytes = 4u * 1024u * 1024u;
constexpr uint16_t kVersion = 1;
std::string Write(const SeasonData& season);
// False, with a reason and out untouched, for anything but a whole, well-formed season.
bool Parse(const std::string& bytes, SeasonData& out, std::string& error);
// The checksum the file ends with, over the bytes before it.
uint32_t Checksum(const std::string& bytes, size_t length);
} // namespace SeasonFile

// The seasons the engine holds in memory.
class SeasonManager
{
public:
    std::vector<SeasonData>& Seasons() { return m_seasons; }
    SeasonData* At(int index)
    {
        return index >= 0 && index < static_cast<int>(m_seasons.size()) ? &m_seasons[index] : nullptr;
    }
    void Clear() { m_seasons.clear(); }

private:
    std::vector<SeasonData> m_seasons;
};
} // namespace Round
