#pragma once
// The statistics of one installed course over every round finished on it, kept in the user folder
// as "Courses\<course id>.sta" (CourseInfoC::GetGUIDFile). The file is a format of our own:
//
//   offset  size  contents
//        0     4  "PZST"
//        4     2  format version, little-endian (1)
//        6     2  size of the record that follows (68)
//        8    68  CourseStatsData: seventeen little-endian 32-bit counters, none below 0
//       76     4  CRC-32 of bytes 0 to 75
//
// A file is taken only whole: any other size, magic, version or record size, a wrong CRC, a
// negative counter or counters that contradict each other (more fairway drives than drives, more
// greens in regulation than holes) are refused and the statistics shown are a cleared record.
// Writing replaces the file atomically, so a crash leaves the old statistics or the new ones.

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct CourseStatsData
{
    int32_t rounds; // rounds over the course's eighteen holes
    int32_t holes;  // every hole played, short rounds' too
    int32_t strokes;
    int32_t parTotal; // the pars of the holes played, added up
    int32_t drives;
    int32_t fairwayDrives;
    int32_t putts;
    int32_t regulationGreens;
    int32_t holesInOne;
    int32_t eagles; // eagles and better, holes in one apart
    int32_t birdies;
    int32_t pars;
    int32_t bogeys;
    int32_t others;     // double bogeys and worse
    int32_t bestRound;  // fewest strokes of a whole round; 0 before the first
    int32_t totalYards; // the course's length from the tees last played
    int32_t totalPar;   // the course's par
};
#pragma pack(pop)
static_assert(sizeof(CourseStatsData) == 68, "the course statistics record is stored whole");
static_assert(offsetof(CourseStatsData, bestRound) == 56, "the course statistics record is stored whole");

class CommonStats;

class CourseStats
{
public:
    enum : int
    {
        FormatVersion = 1,
        HeaderSize = 8,
        FileSize = HeaderSize + static_cast<int>(sizeof(CourseStatsData)) + 4,
    };

    // The statistics object works over a record its owner keeps (the record book's course page
    // keeps one for its whole life).
    explicit CourseStats(CourseStatsData* data);

    // Reads a statistics file (a path of the program); false, with the record cleared and the
    // reason in LastError, when it cannot be read or is not a whole file of this format.
    bool Load(const char* path);
    // Writes the record to a file atomically, making its folder when missing.
    bool Save(const char* path) const;
    void Clear();

    // A finished round of one golfer on this course: the counters of the golfer's round record,
    // the course's length in yards and its par. Its holes always count; it is a round played (and
    // may be the best round) only when it went over the course's eighteen holes.
    void AddRound(const CommonStats& round, int courseYards, int coursePar);

    // The bytes of a file holding the record, and the reverse: false (record untouched, reason in
    // error) for anything but a whole, consistent file.
    static std::string Format(const CourseStatsData& data);
    static bool Parse(const void* bytes, size_t size, CourseStatsData& out, std::string& error);

    // What the course page shows. Rates are fractions (0 to 1); the average score and the counts
    // per round are those of eighteen holes, from every hole played, so that a short round weighs
    // as the holes it had.
    int TotalYards() const { return m_data->totalYards; }
    int TotalPar() const { return m_data->totalPar; }
    int TotalNumHolesInOne() const { return m_data->holesInOne; }
    int TotalNumRounds() const { return m_data->rounds; }
    int BestRound() const { return m_data->bestRound; }
    float TotalDriveAccuracy() const { return Ratio(m_data->fairwayDrives, m_data->drives); }
    float TotalGreensInReg() const { return Ratio(m_data->regulationGreens, m_data->holes); }
    float TotalPuttsPerHole() const { return Ratio(m_data->putts, m_data->holes); }
    float TotalAverageScore() const { return PerRound(m_data->strokes); }
    float TotalBirdies() const { return PerRound(m_data->birdies); }
    float TotalPars() const { return PerRound(m_data->pars); }
    float TotalBogeys() const { return PerRound(m_data->bogeys); }
    float TotalOther() const { return PerRound(m_data->others); }

    const CourseStatsData& Data() const { return *m_data; }
    const std::string& LastError() const { return m_lastError; }

private:
    // A count over every hole played, as it comes to over eighteen holes.
    float PerRound(int32_t count) const;
    static float Ratio(int64_t part, int64_t whole)
    {
        return whole > 0 ? static_cast<float>(static_cast<double>(part) / static_cast<double>(whole)) : 0.0f;
    }

    CourseStatsData* m_data;
    mutable std::string m_lastError;
};
