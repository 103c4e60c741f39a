#pragma once
// Golfer statistics: career statistics kept in the golfer's profile, the statistics of the round
// in play and of each of its holes. The counters are one flat record so that a profile can
// store them whole; the getters work out the averages and rates.

#include <cstddef>
#include <cstdint>
#include <limits>

class CPlayer;

// The counters come from stored profiles and from the round engine, so any of them may already sit
// at the limit of its word: sums are worked out wide and kept within the word instead of
// overflowing.
inline int32_t SaturateToInt32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

inline int32_t SaturatingAdd(int32_t counter, int64_t amount)
{
    return SaturateToInt32(static_cast<int64_t>(counter) + amount);
}

// The per-round figures of the records (rounds played, best round, averages of a round) are of
// rounds over a course's eighteen holes; a nine, the demonstration round or a golfer who joined
// late plays fewer and adds only its holes. A round of a longer event is still eighteen holes of
// the course, whatever the game's hole numbers.
constexpr int kHolesOfWholeRound = 18;
inline bool IsWholeRound(int64_t holesPlayed)
{
    return holesPlayed == kHolesOfWholeRound;
}
// A best round below one stroke a hole can only have come from a shorter round (records written
// before short rounds were told apart hold such figures); a whole round takes its place.
inline bool IsBetterRound(int64_t strokes, int32_t best)
{
    return strokes > 0 && (best < kHolesOfWholeRound || strokes < best);
}

#pragma pack(push, 1)
struct StatsCounters
{
    int32_t holes;
    int32_t strokes;
    int32_t drives;
    int32_t fairwayDrives;
    int32_t putts;
    int32_t regulationGreens;
    int32_t rounds;
    int32_t holesInOne;
    int32_t birdies;
    int32_t pars;
    int32_t eagles;
    int32_t doubleEagles;
    int32_t bogeys;
    int32_t doubleBogeys;
    int32_t others;        // worse than a double bogey
    int32_t parTotal;      // the pars of the holes played, added up
    int32_t driveDistance; // yards of the drives counted, added up
    int32_t sandSaves;
    int32_t sandChances;
    int32_t scrambles;
    int32_t scrambleChances;
    int32_t chipIns;
    int32_t par3Holes;
    int32_t par3Strokes;
    int32_t par4Holes;
    int32_t par4Strokes;
    int32_t par5Holes;
    int32_t par5Strokes;
    int32_t bestRound;    // 0 until a round has been finished
    int32_t roundStrokes; // strokes of the round in progress
    int32_t winnings;
    int32_t skinsWinnings;
    int32_t skillsWinnings;
    int32_t numSkinsGamesPlayed;
    int32_t numSkinsEventsWon;
    int32_t numTotalSkinsWon;
    int32_t matchWins;
    int32_t matchLosses;
    int32_t matchHalves;
    int32_t skillsGamesPlayed;
    int32_t skillsEventsWon;
    int32_t tolvoWins;
    int32_t tolvoLosses;
    int32_t totalSidePoints;
    int32_t currentPlayNowLevel;
    uint8_t sandForReg; // set while a sand save is possible on the hole in play
    uint8_t inBunker;   // the last stroke was played from a bunker
    uint8_t reserved[2];
};
#pragma pack(pop)
static_assert(sizeof(StatsCounters) == 45 * 4 + 4, "statistics counters are stored whole");

// Career figures that are no sum of a round's counters: a golfer's file keeps them after the
// counters (files of the first version have none and start them from nothing).
#pragma pack(push, 1)
struct CareerTotals
{
    int32_t longestDrive;   // yards of the longest drive that finished on the fairway
    int32_t tournamentsWon; // season tournaments finished in first place
};
#pragma pack(pop)
static_assert(sizeof(CareerTotals) == 2 * 4, "career counters are stored whole");

// What the round engine reports after one stroke.
struct StrokeInfo
{
    int strokeNumber = 1; // the stroke's number on the hole, 1 for the tee shot
    int par = 4;
    bool isPutt = false;
    bool fromBunker = false;
    bool onFairway = false; // where the stroke finished
    bool onGreen = false;
    bool holed = false;
    int yards = 0; // length of the stroke
};

// What the round engine reports when a golfer finishes a hole.
struct HoleResult
{
    int par = 4;
    int strokes = 0;
    int putts = 0;
    bool greenInRegulation = false;
    bool chipIn = false; // holed from off the green
    bool lastHoleOfRound = false;
    int roundHoles = 0; // holes the golfer has finished in this round, this one included
};

// Statistics shared by the career, round and hole records. The 24 getters keep their order.
class CommonStats
{
public:
    explicit CommonStats(CPlayer* owner = nullptr) : m_owner(owner) { Clear(); }
    virtual ~CommonStats() = default;

    virtual int NumHoles() const { return m_counters.holes; }
    virtual int NumStrokes() const { return m_counters.strokes; }
    virtual int NumDrives() const { return m_counters.drives; }
    virtual int NumFairwayDrives() const { return m_counters.fairwayDrives; }
    virtual int NumPutts() const { return m_counters.putts; }
    virtual int NumRegulationGreens() const { return m_counters.regulationGreens; }
    virtual int NumRounds() const { return m_counters.rounds; }
    virtual int NumHolesInOne() const { return m_counters.holesInOne; }
    virtual int NumBirdies() const { return m_counters.birdies; }
    virtual int NumPars() const { return m_counters.pars; }
    virtual int NumEagles() const { return m_counters.eagles; }
    virtual int NumDoubleEagles() const { return m_counters.doubleEagles; }
    virtual int NumberBogeys() const { return m_counters.bogeys; }
    virtual int NumberDoubleBogeys() const { return m_counters.doubleBogeys; }
    // Holes finished under par.
    virtual int ParBreakers() const
    {
        return SaturateToInt32(static_cast<int64_t>(m_counters.birdies) + m_counters.eagles +
                               m_counters.doubleEagles + m_counters.holesInOne);
    }
    // Shares of the holes played, in percent.
    virtual float Eagles() const
    {
        return Percent(static_cast<int64_t>(m_counters.eagles) + m_counters.doubleEagles, m_counters.holes);
    }
    virtual float Birdies() const { return Percent(m_counters.birdies, m_counters.holes); }
    virtual float Pars() const { return Percent(m_counters.pars, m_counters.holes); }
    virtual float Bogeys() const { return Percent(m_counters.bogeys, m_counters.holes); }
    virtual float Other() const
    {
        return Percent(static_cast<int64_t>(m_counters.doubleBogeys) + m_counters.others, m_counters.holes);
    }
    virtual float DriveAccuracy() const { return Percent(m_counters.fairwayDrives, m_counters.drives); }
    virtual float GreensInReg() const { return Percent(m_counters.regulationGreens, m_counters.holes); }
    virtual float PuttsPerHole() const { return Ratio(m_counters.putts, m_counters.holes); }
    // Strokes per 18 holes.
    virtual float AverageScore() const { return Ratio(int64_t{18} * m_counters.strokes, m_counters.holes); }

    virtual void Clear();
    CPlayer* GetOwner() const { return m_owner; }
    void SetOwner(CPlayer* owner) { m_owner = owner; }
    StatsCounters& Counters() { return m_counters; }
    const StatsCounters& Counters() const { return m_counters; }

    // Parts are taken wide so that a sum or a product of counters can be given whole.
    static float Percent(int64_t part, int64_t whole)
    {
        return whole > 0 ? static_cast<float>(100.0 * static_cast<double>(part) / static_cast<double>(whole))
                         : 0.0f;
    }
    static float Ratio(int64_t part, int64_t whole)
    {
        return whole > 0 ? static_cast<float>(static_cast<double>(part) / static_cast<double>(whole)) : 0.0f;
    }

protected:
    CPlayer* m_owner;
    StatsCounters m_counters;
};

class PlayerStats : public CommonStats
{
public:
    explicit PlayerStats(CPlayer* owner = nullptr) : CommonStats(owner) {}

    void Clear() override;
    CareerTotals& Career() { return m_career; }
    const CareerTotals& Career() const { return m_career; }

    float Birdies() const override { return Ratio(int64_t{18} * m_counters.birdies, m_counters.holes); }
    float DriveAccuracy() const override { return CommonStats::DriveAccuracy(); }
    float GreensInReg() const override { return CommonStats::GreensInReg(); }
    float PuttsPerHole() const override { return CommonStats::PuttsPerHole(); }
    float AverageScore() const override;

    virtual void AfterStrokeStats(const StrokeInfo& stroke);
    virtual void InHoleStats(const HoleResult& hole);
    virtual void SaveWinnings(int amount)
    {
        m_counters.winnings = SaturatingAdd(m_counters.winnings, amount);
    }
    virtual void SaveSkinsWinnings(int amount)
    {
        m_counters.skinsWinnings = SaturatingAdd(m_counters.skinsWinnings, amount);
    }
    virtual void SaveSkillsWinnings(int amount)
    {
        m_counters.skillsWinnings = SaturatingAdd(m_counters.skillsWinnings, amount);
    }
    virtual void SaveNumSkinsGamesPlayed(int count)
    {
        m_counters.numSkinsGamesPlayed = SaturatingAdd(m_counters.numSkinsGamesPlayed, count);
    }
    virtual void SaveNumSkinsEventsWon(int count)
    {
        m_counters.numSkinsEventsWon = SaturatingAdd(m_counters.numSkinsEventsWon, count);
    }
    virtual void SaveNumTotalSkinsWon(int count)
    {
        m_counters.numTotalSkinsWon = SaturatingAdd(m_counters.numTotalSkinsWon, count);
    }
    virtual void SaveMatchWins(int count)
    {
        m_counters.matchWins = SaturatingAdd(m_counters.matchWins, count);
    }
    virtual void SaveMatchLosses(int count)
    {
        m_counters.matchLosses = SaturatingAdd(m_counters.matchLosses, count);
    }
    virtual void SaveMatchHalves(int count)
    {
        m_counters.matchHalves = SaturatingAdd(m_counters.matchHalves, count);
    }
    virtual void SaveSkillsGamesPlayed(int count)
    {
        m_counters.skillsGamesPlayed = SaturatingAdd(m_counters.skillsGamesPlayed, count);
    }
    virtual void SaveSkillsEventsWon(int count)
    {
        m_counters.skillsEventsWon = SaturatingAdd(m_counters.skillsEventsWon, count);
    }
    virtual void SaveTolvoWins(int count)
    {
        m_counters.tolvoWins = SaturatingAdd(m_counters.tolvoWins, count);
    }
    virtual void SaveTolvoLosses(int count)
    {
        m_counters.tolvoLosses = SaturatingAdd(m_counters.tolvoLosses, count);
    }
    virtual void SaveTournamentWon() { m_career.tournamentsWon = SaturatingAdd(m_career.tournamentsWon, 1); }
    virtual void SetTotalSidePoints(int points) { m_counters.totalSidePoints = points; }
    virtual void SetCurrentPlayNowLevel(int level) { m_counters.currentPlayNowLevel = level; }

    CPlayer* GetPlayer() const { return m_owner; }
    bool SandForReg() const { return m_counters.sandForReg != 0; }
    int Winnings() const { return m_counters.winnings; }
    int SkinsWinnings() const { return m_counters.skinsWinnings; }
    int SkillsWinnings() const { return m_counters.skillsWinnings; }
    int NumSkinsGamesPlayed() const { return m_counters.numSkinsGamesPlayed; }
    int NumSkinsEventsWon() const { return m_counters.numSkinsEventsWon; }
    int NumTotalSkinsWon() const { return m_counters.numTotalSkinsWon; }
    int MatchWins() const { return m_counters.matchWins; }
    int MatchLosses() const { return m_counters.matchLosses; }
    int MatchHalves() const { return m_counters.matchHalves; }
    int SkillsGamesPlayed() const { return m_counters.skillsGamesPlayed; }
    int SkillsEventsWon() const { return m_counters.skillsEventsWon; }
    int TolvoWins() const { return m_counters.tolvoWins; }
    int TolvoLosses() const { return m_counters.tolvoLosses; }
    int TotalSidePoints() const { return m_counters.totalSidePoints; }
    int CurrentPlayNowLevel() const { return m_counters.currentPlayNowLevel; }
    int NumChipIns() const { return m_counters.chipIns; }
    int LongestDrive() const { return m_career.longestDrive; }
    int TournamentsWon() const { return m_career.tournamentsWon; }
    int BestRound() const { return m_counters.bestRound; }
    float SandSaves() const { return Percent(m_counters.sandSaves, m_counters.sandChances); }
    float Scramble() const { return Percent(m_counters.scrambles, m_counters.scrambleChances); }
    float Par3() const { return Ratio(m_counters.par3Strokes, m_counters.par3Holes); }
    float Par4() const { return Ratio(m_counters.par4Strokes, m_counters.par4Holes); }
    float Par5() const { return Ratio(m_counters.par5Strokes, m_counters.par5Holes); }
    float AverageDistance() const { return Ratio(m_counters.driveDistance, m_counters.drives); }
    // A handicap from the scores so far: the average over par of 18 holes, times 0.96, in tenths.
    int CalHandicap() const;
    // A golfer who has finished at least 20 rounds averaging par or better.
    bool IsMasterPlayer() const;

protected:
    CareerTotals m_career{};
};

// The statistics of one hole (or of the round, for the first record); a mulligan takes its
// stroke back. In these records the round's stroke counter holds the strokes counted on the hole
// in play, so that the hole-out can put the score in their place.
class HoleStats : public PlayerStats
{
public:
    explicit HoleStats(CPlayer* owner = nullptr) : PlayerStats(owner) {}
    void AfterStrokeStats(const StrokeInfo& stroke) override;
    void InHoleStats(const HoleResult& hole) override;
    void Mulligan();
};
