// The course statistics file: what a round adds, how the record is written and read back, and
// every way a file can be refused without the statistics taking anything from it.

#include "EngineTypes/CourseStats.h"
#include "EngineTypes/Stats.h"
#include "EngineTypes/TBFile.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>

namespace
{
CourseStatsData Sample()
{
    CourseStatsData d{};
    d.rounds = 3;
    d.holes = 54;
    d.strokes = 231;
    d.parTotal = 216;
    d.drives = 42;
    d.fairwayDrives = 30;
    d.putts = 95;
    d.regulationGreens = 25;
    d.holesInOne = 1;
    d.eagles = 1;
    d.birdies = 6;
    d.pars = 25;
    d.bogeys = 15;
    d.others = 6;
    d.bestRound = 74;
    d.totalYards = 6712;
    d.totalPar = 72;
    return d;
}

// A file's bytes with its check sum made right again after a change.
std::string Resealed(std::string bytes)
{
    const size_t body = bytes.size() - 4;
    const uint32_t crc = TBFile::Crc32(bytes.data(), body);
    for (int i = 0; i < 4; ++i)
        bytes[body + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    return bytes;
}

void PutWord(std::string& bytes, size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

TEST(CourseStatsFile, AWrittenRecordReadsBackToTheSameBytes)
{
    const CourseStatsData sample = Sample();
    const std::string bytes = CourseStats::Format(sample);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(CourseStats::FileSize));
    EXPECT_EQ(bytes.substr(0, 4), "PZST");
    CourseStatsData read{};
    std::string error;
    ASSERT_TRUE(CourseStats::Parse(bytes.data(), bytes.size(), read, error)) << error;
    EXPECT_EQ(std::memcmp(&read, &sample, sizeof(read)), 0);
    EXPECT_EQ(CourseStats::Format(read), bytes);
}

// Each malformed file is refused with a reason, and the record it was read into keeps what it had.
TEST(CourseStatsFile, EveryMalformedFileIsRefusedAndTakesNothing)
{
    const std::string good = CourseStats::Format(Sample());
    const size_t record = CourseStats::HeaderSize;
    struct Case
    {
        const char* what;
        std::function<std::string()> bytes;
    };
    const Case cases[] = {
        {"empty", [] { return std::string(); }},
        {"one byte short", [&] { return good.substr(0, good.size() - 1); }},
        {"one byte over", [&] { return good + "x"; }},
        {"wrong magic",
         [&]
         {
             std::string b = good;
             b[0] = 'Q';
             return Resealed(b);
         }},
        {"later version",
         [&]
         {
             std::string b = good;
             b[4] = 2;
             return Resealed(b);
         }},
        {"wrong record size",
         [&]
         {
             std::string b = good;
             b[6] = 64;
             return Resealed(b);
         }},
        {"a changed byte",
         [&]
         {
             std::string b = good;
             b[record + 9] ^= 0x10;
             return b;
         }},
        {"a negative count",
         [&]
         {
             std::string b = good;
             PutWord(b, record + 8, -1);
             return Resealed(b);
         }},
        {"more fairways than drives",
         [&]
         {
             std::string b = good;
             PutWord(b, record + 20, 43);
             return Resealed(b);
         }},
        {"more greens than holes",
         [&]
         {
             std::string b = good;
             PutWord(b, record + 28, 55);
             return Resealed(b);
         }},
        {"more scores than holes",
         [&]
         {
             std::string b = good;
             PutWord(b, record + 44, 40);
             return Resealed(b);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string bytes = c.bytes();
        CourseStatsData read = Sample();
        read.bestRound = 99;
        std::string error;
        EXPECT_FALSE(CourseStats::Parse(bytes.data(), bytes.size(), read, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(read.bestRound, 99);
    }
}

class CourseStatsFileTest : public TempUserFolderTest
{
};

// Saving makes the folder, leaves no temporary file, and loads back; a damaged file loads as a
// cleared record with the reason, and the file is left as it was.
TEST_F(CourseStatsFileTest, SavedStatisticsLoadAndADamagedFileShowsACleanRecord)
{
    CourseStatsData data = Sample();
    CourseStats stats(&data);
    const char* path = "Courses\\{11111111-2222-3333-4444-555555555555}.sta";
    ASSERT_TRUE(stats.Save(path)) << stats.LastError();
    int entries = 0;
    if (DIR* dir = opendir(m_userFolder.File("Courses").c_str()))
    {
        while (dirent* e = readdir(dir))
            entries += e->d_name[0] != '.';
        closedir(dir);
    }
    EXPECT_EQ(entries, 1) << "a temporary file was left";

    CourseStatsData loaded{};
    CourseStats reader(&loaded);
    ASSERT_TRUE(reader.Load(path)) << reader.LastError();
    EXPECT_EQ(reader.TotalNumRounds(), 3);
    EXPECT_EQ(reader.BestRound(), 74);
    EXPECT_FLOAT_EQ(reader.TotalAverageScore(), 77.0f);
    EXPECT_FLOAT_EQ(reader.TotalDriveAccuracy(), 30.0f / 42.0f);

    const std::string native = m_userFolder.File("Courses/{11111111-2222-3333-4444-555555555555}.sta");
    {
        std::fstream file(native, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(20);
        file.put('\x7f');
    }
    EXPECT_FALSE(reader.Load(path));
    EXPECT_NE(reader.LastError().find("damaged"), std::string::npos) << reader.LastError();
    EXPECT_EQ(reader.TotalNumRounds(), 0);
    EXPECT_EQ(reader.BestRound(), 0);
    std::ifstream still(native, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(still)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept.size(), static_cast<size_t>(CourseStats::FileSize));
    EXPECT_FALSE(reader.Load("Courses\\missing.sta"));
}

// A golfer's round adds one round; the best round is the fewest strokes, and the course's length
// and par are the last round's.
TEST(CourseStatsFile, RoundsAddUpAndTheBestRoundIsTheFewestStrokes)
{
    CourseStatsData data{};
    CourseStats stats(&data);
    const struct
    {
        int par;
        int strokes;
        bool green;
        bool fairway;
    } holes[] = {{4, 4, true, true}, {3, 2, true, false}, {5, 8, false, false}};
    // Six times the three holes: a whole round of eighteen.
    auto play = [&](int extra)
    {
        HoleStats round;
        for (int lap = 0; lap < 6; ++lap)
            for (const auto& h : holes)
            {
                StrokeInfo tee;
                tee.par = h.par;
                tee.onFairway = h.fairway;
                round.AfterStrokeStats(tee);
                HoleResult result;
                result.par = h.par;
                result.strokes = h.strokes + extra;
                result.greenInRegulation = h.green;
                round.InHoleStats(result);
            }
        return round;
    };
    stats.AddRound(play(1), 1200, 72);
    stats.AddRound(play(0), 1250, 72);
    EXPECT_EQ(stats.TotalNumRounds(), 2);
    EXPECT_EQ(stats.BestRound(), 84);
    EXPECT_EQ(stats.TotalYards(), 1250);
    EXPECT_EQ(stats.TotalPar(), 72);
    EXPECT_FLOAT_EQ(stats.TotalAverageScore(), 93.0f);
    // Two drives a round (the par 3's tee shot is no drive), one on the fairway.
    EXPECT_FLOAT_EQ(stats.TotalDriveAccuracy(), 0.5f);
    EXPECT_FLOAT_EQ(stats.TotalGreensInReg(), 4.0f / 6.0f);
    EXPECT_FLOAT_EQ(stats.TotalBirdies(), 3.0f);
    std::string error;
    CourseStatsData read{};
    const std::string bytes = CourseStats::Format(data);
    EXPECT_TRUE(CourseStats::Parse(bytes.data(), bytes.size(), read, error)) << error;

    // A round record without a hole adds nothing.
    stats.AddRound(HoleStats(), 999, 99);
    EXPECT_EQ(stats.TotalNumRounds(), 2);
}

// A golfer's round of the given scores, one a hole, on holes of par 4.
HoleStats RoundOf(std::initializer_list<int> scores)
{
    HoleStats round;
    for (int strokes : scores)
    {
        HoleResult result;
        result.par = 4;
        result.strokes = strokes;
        round.InHoleStats(result);
    }
    return round;
}

HoleStats RoundOf(int holes, int strokesEach)
{
    HoleStats round;
    for (int i = 0; i < holes; ++i)
    {
        HoleResult result;
        result.par = 4;
        result.strokes = strokesEach;
        round.InHoleStats(result);
    }
    return round;
}

// Demonstration rounds of three holes and a nine add their holes but are no rounds played and no
// best round; the average score and the counts per round are those of eighteen holes.
TEST(CourseStatsFile, ShortRoundsAddTheirHolesButOnlyWholeRoundsAreRoundsPlayed)
{
    CourseStatsData data{};
    CourseStats stats(&data);
    for (int start = 0; start < 4; ++start)
        stats.AddRound(RoundOf({4, 3, 4}), 6700, 72);
    EXPECT_EQ(stats.TotalNumRounds(), 0);
    EXPECT_EQ(stats.BestRound(), 0);
    EXPECT_EQ(data.holes, 12);
    EXPECT_FLOAT_EQ(stats.TotalAverageScore(), 66.0f);
    // A record of short rounds only is a whole, good file.
    std::string bytes = CourseStats::Format(data);
    CourseStatsData read{};
    std::string error;
    EXPECT_TRUE(CourseStats::Parse(bytes.data(), bytes.size(), read, error)) << error;

    stats.AddRound(RoundOf(9, 4), 6700, 72);
    stats.AddRound(RoundOf(18, 4), 6700, 72);
    EXPECT_EQ(stats.TotalNumRounds(), 1);
    EXPECT_EQ(stats.BestRound(), 72);
    EXPECT_EQ(data.holes, 39);
    EXPECT_EQ(data.strokes, 44 + 36 + 72);
    EXPECT_FLOAT_EQ(stats.TotalAverageScore(), 18.0f * 152 / 39);
    EXPECT_FLOAT_EQ(stats.TotalPars(), 18.0f * 35 / 39);

    // Which lengths of round are rounds played.
    const struct
    {
        int holes;
        bool counts;
    } lengths[] = {{1, false}, {3, false}, {9, false}, {17, false}, {18, true}, {19, false}};
    for (const auto& length : lengths)
    {
        SCOPED_TRACE(length.holes);
        CourseStatsData one{};
        CourseStats course(&one);
        course.AddRound(RoundOf(length.holes, 1), 6700, 72);
        EXPECT_EQ(course.TotalNumRounds(), length.counts ? 1 : 0);
        EXPECT_EQ(course.BestRound(), length.counts ? length.holes : 0);
    }
}

// A record written when short rounds still counted may hold a best round no whole round can have
// (fewer strokes than holes); the next whole round takes its place, and then only a better one.
TEST(CourseStatsFile, AShortRoundsBestRoundGivesWayToTheNextWholeRound)
{
    CourseStatsData data{};
    data.rounds = 4;
    data.holes = 12;
    data.strokes = 48;
    data.bestRound = 11;
    CourseStats stats(&data);
    stats.AddRound(RoundOf(18, 5), 6700, 72);
    EXPECT_EQ(stats.BestRound(), 90);
    stats.AddRound(RoundOf(18, 6), 6700, 72);
    EXPECT_EQ(stats.BestRound(), 90);
    stats.AddRound(RoundOf(18, 4), 6700, 72);
    EXPECT_EQ(stats.BestRound(), 72);
    EXPECT_EQ(stats.TotalNumRounds(), 7);
}
} // namespace
