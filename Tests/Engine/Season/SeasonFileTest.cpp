// Season files: every form a season takes comes back byte for byte through save and load; the
// seasons that come with the game load and are played on installed courses; a damaged file is
// refused with a reason, changes nothing in memory and is never written over.

#include "SeasonFixture.h"

#include "Engine/GolferStore.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace
{
// A season with every part filled in: rounds with conditions and a cut, tournaments with
// eligibility, golfers with rounds played, a golfer out by the cut, one tournament under way.
Round::SeasonData PlayedSeason()
{
    Round::SeasonData s;
    s.name = "Autumn Tour";
    Round::SeasonRound r;
    r.courseName = "Cedar Ridge";
    r.courseGuid = {0x2D9E7B14, 0x5C3A, 0x4F80, {0x9E, 0x21, 0x7A, 0x6B, 0x5C, 0x4D, 0x3E, 0x02}};
    r.greenSpeedFactor = -0.08f;
    r.windFactor = 3;
    r.uiWeather = 9;
    s.rounds.assign(3, r);
    s.rounds[2].cutNumPlayers = 2;
    s.rounds[2].cutNumStrokes = 10;
    Round::SeasonTournament t;
    t.name = "Harvest Open";
    t.opponents = "Club Pros";
    t.eventType = 1;
    t.purse = 4000000;
    t.month = 10;
    t.day = 31;
    t.year = 26;
    t.rounds = {0, 1, 2};
    t.eligibility.push_back({6, 30, -1, 1});
    t.completed = true;
    t.currentRound = 3;
    for (const char* name : {"Ann", "Bea", "Cid"})
    {
        Round::GolferEntry g;
        g.name = name;
        g.rounds.resize(3);
        for (int i = 0; i < 3; ++i)
            g.rounds[i] = {70 + i + static_cast<int>(g.name[0] - 'A'), 72, 18, 30, 14, 9, 11, 3, 3900};
        t.golfers.push_back(g);
    }
    t.golfers[2].missedCut = true;
    t.golfers[2].rounds[2] = {};
    s.tournaments.push_back(t);
    t.name = "Second";
    t.completed = false;
    t.inProgress = true;
    t.currentRound = 2;
    t.rounds = {1, 1};
    for (Round::GolferEntry& g : t.golfers)
        g.rounds.resize(2), g.missedCut = false;
    s.tournaments.push_back(t);
    return s;
}

// The ".gsf" files of a folder.
std::vector<std::string> SeasonFiles(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (dirent* e = readdir(dir))
            if (!SeasonCommand::SeasonNameOfFile(e->d_name).empty())
                names.push_back(e->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// Each form of a season: written, read and written again gives the same bytes, and reads back the
// same values; names keep every byte, a trailing carriage return included.
TEST_F(SeasonTest, EverySeasonComesBackByteForByte)
{
    struct Case
    {
        const char* what;
        std::function<void(Round::SeasonData&)> make;
    };
    const Case cases[] = {
        {"empty", [](Round::SeasonData&) {}},
        {"played", [](Round::SeasonData& s) { s = PlayedSeason(); }},
        {"a statistics view", [](Round::SeasonData& s) { s = PlayedSeason(), s.statsView = true; }},
        {"names ending in a carriage return",
         [](Round::SeasonData& s)
         {
             s = PlayedSeason();
             s.tournaments[0].name = "Cup\r";
             s.tournaments[0].golfers[0].name = "Ann\r";
             s.rounds[0].courseName = "Links\r\n";
         }},
        {"longest texts",
         [](Round::SeasonData& s)
         {
             s = PlayedSeason();
             s.name = std::string(Round::SeasonData::kMaxName, 'n');
             s.tournaments[0].name = std::string(Round::SeasonData::kMaxText, '\xE9');
             s.tournaments[0].opponents = std::string(Round::SeasonData::kMaxText, '\t');
         }},
        {"a tournament without rounds or name",
         [](Round::SeasonData& s)
         {
             s.tournaments.emplace_back();
             s.tournaments.back().eligibility.push_back({6, 1, -1, 7});
         }},
        {"tournaments with nothing but their dates", [](Round::SeasonData& s) { s.tournaments.resize(2); }},
        {"a tie for first decided by a play-off",
         [](Round::SeasonData& s)
         {
             s = PlayedSeason();
             s.tournaments[0].golfers[0].rounds = s.tournaments[0].golfers[1].rounds;
             s.tournaments[0].golfers[0].playoffPlace = Round::SeasonData::kMaxPlayoffPlace;
             s.tournaments[0].golfers[1].playoffPlace = 1;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Round::SeasonData season;
        c.make(season);
        const std::string bytes = Round::SeasonFile::Write(season);
        Round::SeasonData read;
        std::string error;
        ASSERT_TRUE(Round::SeasonFile::Parse(bytes, read, error)) << error;
        EXPECT_EQ(Round::SeasonFile::Write(read), bytes);
        EXPECT_EQ(read.name, season.name);
        ASSERT_EQ(read.tournaments.size(), season.tournaments.size());
        for (size_t t = 0; t < season.tournaments.size(); ++t)
        {
            EXPECT_EQ(read.tournaments[t].name, season.tournaments[t].name);
            ASSERT_EQ(read.tournaments[t].golfers.size(), season.tournaments[t].golfers.size());
            for (size_t g = 0; g < season.tournaments[t].golfers.size(); ++g)
            {
                EXPECT_EQ(read.tournaments[t].golfers[g].name, season.tournaments[t].golfers[g].name);
                EXPECT_EQ(read.tournaments[t].golfers[g].missedCut,
                          season.tournaments[t].golfers[g].missedCut);
                EXPECT_EQ(read.tournaments[t].golfers[g].playoffPlace,
                          season.tournaments[t].golfers[g].playoffPlace);
            }
        }
        ASSERT_EQ(read.rounds.size(), season.rounds.size());
        for (size_t r = 0; r < season.rounds.size(); ++r)
        {
            EXPECT_EQ(read.rounds[r].courseName, season.rounds[r].courseName);
            EXPECT_EQ(read.rounds[r].greenSpeedFactor, season.rounds[r].greenSpeedFactor);
            EXPECT_TRUE(IsEqualGUID(read.rounds[r].courseGuid, season.rounds[r].courseGuid));
        }
    }
}

// Through the service: a season saved, loaded and saved again writes the same file, and a
// tournament name typed with a trailing carriage return keeps it.
TEST_F(SeasonTest, ASavedSeasonLoadsAndSavesTheSameFile)
{
    SeasonCommand s;
    MakeSeason(s, "Round Trip", {{"Cup\r", 2, 1000000, 0, {}, 3}, {"Shield", 4, 4000000, 1, {0, 70, 0}, 3}});
    s.SelectTournament(1);
    ASSERT_EQ(s.TournamentAddEligibility(SeasonCommand::ELIGIBILITY_MONEY_LIST, 20, -1, 1), 0);
    ASSERT_NE(s.SaveToFile(), 0) << s.GetLastError();
    const std::string first = ReadSeasonFile("Round Trip");
    ASSERT_FALSE(first.empty());
    s.RemoveAll();
    ASSERT_NE(s.LoadFromFile("Round Trip"), 0) << s.GetLastError();
    s.SelectTournament(0);
    EXPECT_STREQ(s.TournamentName(), "Cup\r");
    ASSERT_NE(s.SaveToFile(), 0);
    EXPECT_EQ(ReadSeasonFile("Round Trip"), first);
}

// The seasons that come with the game are put in a new season folder; each loads, writes back the
// same bytes, and plays its rounds on installed courses against a field of the game's computer
// golfers (a group of them); the short one has two tournaments.
TEST_F(SeasonTest, TheShippedSeasonsArePlayedOnInstalledCourses)
{
    std::vector<GolferStore::GolferEntry> golfers;
    std::string golferError;
    ASSERT_TRUE(GolferStore::LoadGolferData(golfers, golferError)) << golferError;
    auto fieldOf = [&](const std::string& group)
    {
        int members = 0;
        for (const GolferStore::GolferEntry& g : golfers)
            members += !group.empty() && g.group == group ? 1 : 0;
        return members;
    };
    const std::string folder = SeasonCommand().InstallDir();
    const std::vector<std::string> shipped = SeasonFiles(std::string(PARVELLA_SOURCE_DATA) + "/Seasons");
    ASSERT_EQ(shipped, (std::vector<std::string>{"Parvella Tour.gsf", "Spring Swing.gsf"}));
    EXPECT_EQ(SeasonFiles(folder), shipped);
    for (const std::string& file : shipped)
    {
        SCOPED_TRACE(file);
        const std::string name = SeasonCommand::SeasonNameOfFile(file.c_str());
        SeasonCommand s;
        ASSERT_NE(s.LoadFromFile(name.c_str()), 0) << s.GetLastError();
        EXPECT_STREQ(s.Name(), name.c_str());
        EXPECT_FALSE(s.IsCompleted());
        EXPECT_EQ(s.GetTournamentId(), 0);
        EXPECT_EQ(s.TournamentCurrentRound(), 1);
        EXPECT_EQ(s.NumTournaments(), name == "Spring Swing" ? 2 : 6);
        for (int t = 0; t < s.NumTournaments(); ++t)
        {
            s.SelectTournament(t);
            EXPECT_GT(s.TournamentPrizesPurse(), 0);
            EXPECT_NE(s.TournamentDescription(), nullptr);
            EXPECT_GE(fieldOf(s.TournamentOpponents()), 2) << s.TournamentName() << " has no field";
            for (int n = 1; s.TournamentRoundReference(n) >= 0; ++n)
            {
                s.SelectRound(s.TournamentRoundReference(n));
                EXPECT_NE(CCourseManager::Instance().GetCourseInfo(s.RoundCourseGUID()), nullptr)
                    << s.TournamentName() << " round " << n << " on " << s.RoundCourseName();
            }
        }
        std::string bytes;
        ASSERT_TRUE(Files::ReadWholeFile(SeasonPath(name.c_str()), bytes));
        Round::SeasonData read;
        std::string error;
        ASSERT_TRUE(Round::SeasonFile::Parse(bytes, read, error)) << error;
        EXPECT_EQ(Round::SeasonFile::Write(read), bytes);
    }
}

// A damaged file is refused with a reason; the season in memory stays as it was and the file on
// disk is left as it is.
// Play-off places are read only where the strokes leave golfers tied for first: places on golfers
// tied further down, or a winner beside a golfer of the play-off still without a place (who would
// stand before the winner), contradict the strokes and refuse the file.
TEST_F(SeasonTest, PlayoffPlacesThatContradictTheStrokesAreRefused)
{
    Round::SeasonData season;
    season.rounds.emplace_back();
    Round::SeasonTournament t;
    t.name = "Cup";
    t.rounds = {0};
    t.completed = true;
    // Ann and Bea tied for first on 70, Cid and Dee tied for third on 72.
    const std::pair<const char*, int> golfers[] = {{"Ann", 70}, {"Bea", 70}, {"Cid", 72}, {"Dee", 72}};
    for (const auto& [name, strokes] : golfers)
        t.golfers.push_back({name, false, {Round::GolferRound{strokes, 72, 18, 30, 14, 9, 11, 3, 3900}}});
    season.tournaments.push_back(t);
    const struct
    {
        const char* what;
        int places[4];
        bool reads;
    } cases[] = {
        {"no play-off", {0, 0, 0, 0}, true},
        {"decided", {2, 1, 0, 0}, true},
        {"one put out, one still in", {0, 2, 0, 0}, true},
        {"a winner beside a golfer still in", {0, 1, 0, 0}, false},
        {"places on golfers tied for third", {0, 0, 1, 2}, false},
        {"a winner among golfers tied for third", {2, 1, 0, 1}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Round::SeasonData written = season;
        for (int g = 0; g < 4; ++g)
            written.tournaments[0].golfers[size_t(g)].playoffPlace = c.places[g];
        Round::SeasonData read;
        std::string error;
        EXPECT_EQ(c.reads, Round::SeasonFile::Parse(Round::SeasonFile::Write(written), read, error)) << error;
        EXPECT_EQ(c.reads, error.empty());
    }
}

TEST_F(SeasonTest, DamagedSeasonFilesAreRefusedAndNeverWrittenOver)
{
    Round::SeasonData small;
    small.name = "S";
    small.rounds.emplace_back();
    small.rounds[0].courseName = "C";
    small.tournaments.emplace_back();
    small.tournaments[0].name = "T";
    small.tournaments[0].rounds = {0};
    small.tournaments[0].golfers.push_back(
        {"Ann", false, {Round::GolferRound{70, 72, 18, 30, 14, 9, 11, 3, 3900}}});
    const std::string good = Round::SeasonFile::Write(small);
    // Places in the small season: the header is 16 bytes, then the name (2), the round count.
    constexpr size_t kRoundCount = 18, kTournamentCount = 20 + 2 + 16 + 4 * 18;
    constexpr size_t kTournament = kTournamentCount + 2;
    constexpr size_t kState = kTournament + 2 + 1 + 20, kCurrent = kState + 1, kRefs = kCurrent + 1;
    constexpr size_t kFirstRef = kRefs + 1, kEligibility = kFirstRef + 2, kGolfers = kEligibility + 1;
    constexpr size_t kGolferName = kGolfers + 2, kGolferFlags = kGolferName + 4;
    constexpr size_t kFactor = 20 + 2 + 16 + 4 * 10;
    ASSERT_EQ(good.size(), kGolferFlags + 1 + 36 + 4);

    auto patch = [&](size_t at, std::initializer_list<uint8_t> values)
    {
        std::string bytes = good;
        size_t i = at;
        for (uint8_t v : values)
            bytes[i++] = static_cast<char>(v);
        return Resealed(bytes);
    };
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another kind of file", Resealed("PZSEASOX" + good.substr(8))},
        {"a later version", patch(8, {2, 0})},
        {"unknown flags", patch(10, {2, 0})},
        {"cut short by a byte", good.substr(0, good.size() - 1)},
        {"cut short and resealed", Resealed(good.substr(0, good.size() - 5) + good.substr(good.size() - 4))},
        {"a byte run on", good + "x"},
        {"bytes after the last tournament",
         [&]
         {
             std::string b = good.substr(0, good.size() - 4) + "x" + good.substr(good.size() - 4);
             b[12] = static_cast<char>(good.size() - 20 + 1);
             return Resealed(b);
         }()},
        {"a flipped bit",
         [&]
         {
             std::string b = good;
             b[kTournament + 1] ^= 0x20;
             return b;
         }()},
        {"a body length that lies", patch(12, {0xFF, 0xFF, 0, 0})},
        {"more rounds than the file holds", patch(kRoundCount, {0xFF, 0xFF})},
        {"more tournaments than the file holds", patch(kTournamentCount, {0x7F, 0})},
        {"a name running past the end", patch(16, {0xFF})},
        {"a season name too long", patch(16, {36})},
        {"a round reference to no round", patch(kFirstRef, {1, 0})},
        {"a current round past the rounds", patch(kCurrent, {2})},
        {"in progress and completed at once", patch(kState, {3})},
        {"more golfers than the file holds", patch(kGolfers, {2, 0})},
        {"a golfer without a name", patch(kGolferName, {0})},
        {"unknown golfer flags", patch(kGolferFlags, {4})},
        {"a play-off place on a golfer out by the cut",
         [&]
         {
             std::string b = good;
             b[kState] = 2;
             b[kGolferFlags] = 1 | 2;
             return Resealed(b);
         }()},
        {"a green speed factor that is not a number", patch(kFactor, {0, 0, 0xC0, 0x7F})},
        {"a negative purse", patch(kTournament + 2 + 1 + 4, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"more eligibility entries than the file holds", patch(kEligibility, {9})},
    };

    SeasonCommand s;
    MakeSeason(s, "Kept", {{"Kept Cup", 1, 100, 0, {}, 3}});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.bytes, good);
        Round::SeasonData read;
        std::string error;
        EXPECT_FALSE(Round::SeasonFile::Parse(c.bytes, read, error));
        EXPECT_FALSE(error.empty());
        WriteSeasonFile("Broken", c.bytes);
        EXPECT_EQ(s.LoadFromFile("Broken"), 0);
        EXPECT_STRNE(s.GetLastError(), "");
        EXPECT_EQ(s.NumTournaments(), 1);
        EXPECT_STREQ(s.TournamentName(), "Kept Cup");
        EXPECT_EQ(ReadSeasonFile("Broken"), c.bytes);
    }
    // The good file itself loads: the cases above fail by their damage alone.
    WriteSeasonFile("Broken", good);
    EXPECT_NE(s.LoadFromFile("Broken"), 0) << s.GetLastError();
    // Whatever the seasons in memory, no failed load leaves a file written.
    EXPECT_EQ(SeasonFiles(SeasonCommand().InstallDir()).size(), 3u);
}
