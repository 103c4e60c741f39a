// The season service as the season screens use it: removing rounds, tournaments and eligibility,
// names that become files, schedule rows, the cut and the money of a tournament.

#include "SeasonFixture.h"

#include <numeric>

// The schedule removes a tournament's rounds while its first round reference answers one; the
// editor does the same without removing the reference itself. Both loops end, and the other
// tournaments keep their own rounds.
TEST_F(SeasonTest, RemovingATournamentsRoundsComesToAnEnd)
{
    for (bool removeReference : {true, false})
    {
        SCOPED_TRACE(removeReference);
        SeasonCommand s;
        s.RemoveAll();
        MakeSeason(s, "Rounds",
                   {{"First", 2, 0, 0, {}, 3}, {"Second", 4, 0, 1, {}, 3}, {"Third", 1, 0, 0, {}, 3}});
        s.SelectTournament(2);
        const std::string thirdCourse = (s.SelectRound(s.TournamentRoundReference(1)), s.RoundCourseName());
        s.SelectTournament(1);
        int loops = 0;
        for (int r = s.TournamentRoundReference(1); r >= 0 && loops < 20; r = s.TournamentRoundReference(1))
        {
            ++loops;
            s.SelectRound(r);
            EXPECT_NE(s.RoundRemove(), 0);
            if (removeReference)
                s.TournamentRemoveRoundReference(r);
        }
        EXPECT_EQ(loops, 4);
        EXPECT_EQ(s.TournamentNumRounds(), 0);
        // The removed rounds are gone; the others keep their indexes and their courses.
        EXPECT_FALSE(s.SelectRound(2));
        s.SelectTournament(0);
        EXPECT_EQ(s.TournamentNumRounds(), 2);
        EXPECT_EQ(s.TournamentRoundReference(1), 0);
        EXPECT_EQ(s.TournamentRoundReference(2), 1);
        s.SelectTournament(2);
        EXPECT_EQ(s.TournamentRoundReference(1), 6);
        EXPECT_TRUE(s.SelectRound(6));
        EXPECT_EQ(s.RoundCourseName(), thirdCourse);
        // Written, the season holds the three rounds left, the last tournament's now the third.
        Round::SeasonData written;
        std::string error;
        ASSERT_TRUE(Round::SeasonFile::Parse(
            Round::SeasonFile::Write(*m_kernel->SeasonManager()->At(s.GetSeasonId())), written, error))
            << error;
        EXPECT_EQ(written.rounds.size(), 3u);
        EXPECT_EQ(written.tournaments[2].rounds, std::vector<int32_t>{2});
        EXPECT_EQ(written.rounds[2].courseName, thirdCourse);
    }
}

// The schedule clears eligibility with rising indexes until the service answers that none is
// left: every entry goes, none is skipped.
TEST_F(SeasonTest, RemovingEligibilityEntryByEntryLeavesNone)
{
    for (int entries : {1, 2, 5})
    {
        SCOPED_TRACE(entries);
        SeasonCommand s;
        s.RemoveAll();
        MakeSeason(s, "Eligible", {{"Cup", 1, 0, 0, {}, 3}});
        for (int i = 0; i < entries; ++i)
            ASSERT_EQ(s.TournamentAddEligibility(SeasonCommand::ELIGIBILITY_MONEY_LIST, 10 + i, -1, 1), i);
        int calls = 0;
        for (int i = 0; calls < 20; ++i)
        {
            ++calls;
            if (s.TournamentRemoveEligibility(i) == 0)
                break;
        }
        EXPECT_EQ(calls, entries);
        // None is left: a golfer nobody's money list knows may play again.
        EXPECT_EQ(s.TournamentRemoveEligibility(0), 0);
        EXPECT_EQ(s.TournamentEligibility("Nobody"), 1);
    }
    // Entries the service cannot hold are refused.
    SeasonCommand s;
    EXPECT_LT(s.TournamentAddEligibility(5, 10, -1, 1), 0);
    EXPECT_LT(s.TournamentAddEligibility(SeasonCommand::ELIGIBILITY_MONEY_LIST, 0, -1, 1), 0);
    EXPECT_LT(s.TournamentAddEligibility(SeasonCommand::ELIGIBILITY_MONEY_LIST, 10, -1, 8), 0);
}

// A name typed for a season becomes a file name only when it is a plain one; anything else is
// refused, the season keeps its name and nothing is written outside the season folder.
TEST_F(SeasonTest, SeasonNamesThatAreNotPlainFileNamesAreRefused)
{
    SeasonCommand s;
    MakeSeason(s, "Plain", {{"Cup", 1, 0, 0, {}, 3}});
    const char* refused[] = {"../Escaped", "a/b",   "a\\b",   "..",   ".",
                             "tab\tname",  "cr\r",  "nl\n",   "a:b",  "what?",
                             "star*",      " lead", "trail ", "dot.", "abcdefghijklmnopqrstuvwxyz0123456789"};
    for (const char* name : refused)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(s.Name(name), 0);
        EXPECT_STREQ(s.Name(), "Plain");
        EXPECT_EQ(s.LoadFromFile(name), 0);
    }
    EXPECT_NE(s.Name("Summer Tour 2 (Pro)"), 0);
    EXPECT_NE(s.SaveToFile(), 0);
    EXPECT_EQ(ReadSeasonFile("Summer Tour 2 (Pro)").empty(), false);
    // An empty name can be set (a new season starts so) but gives no file.
    EXPECT_NE(s.Name(""), 0);
    EXPECT_EQ(s.SaveToFile(), 0);
    struct stat info;
    EXPECT_NE(stat((std::string(SeasonCommand().InstallDir()) + "/.gsf").c_str(), &info), 0);
}

// Season files are found and named whatever the case of their ".gsf"; golfers are found whatever
// the case of their names.
TEST_F(SeasonTest, NamesAndFileNamesCompareRegardlessOfCase)
{
    const struct
    {
        const char* file;
        const char* season;
    } names[] = {{"a.gsf", "a"},    {"a.gsf.gsf", "a"}, {"Tour.GSF", "Tour"}, {"Mixed.Gsf", "Mixed"},
                 {"notes.txt", ""}, {".gsf", ""},       {"gsf", ""}};
    for (const auto& n : names)
        EXPECT_EQ(SeasonCommand::SeasonNameOfFile(n.file), n.season) << n.file;

    SeasonCommand s;
    MakeSeason(s, "Upper", {{"Cup", 1, 0, 0, {}, 3}});
    ASSERT_NE(s.SaveToFile(), 0);
    const std::string bytes = ReadSeasonFile("Upper");
    ASSERT_EQ(std::rename(SeasonPath("Upper").c_str(), (std::string(s.InstallDir()) + "/UPPER.GSF").c_str()),
              0);
    s.RemoveAll();
    ASSERT_NE(s.LoadFromFile("Upper"), 0) << s.GetLastError();
    EXPECT_STREQ(s.Name(), "Upper");

    // A golfer's results are the same golfer whatever the case the round gave its name.
    Round::SeasonData* season = m_kernel->SeasonManager()->At(s.GetSeasonId());
    ASSERT_NE(season, nullptr);
    season->tournaments[0].golfers.push_back({"Ann", false, {Round::GolferRound{70, 72, 18}}});
    EXPECT_EQ(s.SelectPlayer("aNN"), 0);
    EXPECT_STREQ(s.PlayerName(), "Ann");
    EXPECT_EQ(s.NumPlayers(), 1);
}

// A deleted season is gone from the service: its file, and every answer about it.
TEST_F(SeasonTest, ADeletedSeasonLeavesNothingBehind)
{
    SeasonCommand s;
    MakeSeason(s, "Doomed", {{"Last Cup", 2, 4000000, 0, {}, 3}});
    ASSERT_NE(s.SaveToFile(), 0);
    s.RemoveAll();
    ASSERT_NE(s.LoadFromFile("Doomed"), 0);
    EXPECT_NE(s.Remove(true), 0);
    EXPECT_FALSE(s.IsValidSeason());
    EXPECT_EQ(s.NumTournaments(), 0);
    EXPECT_STREQ(s.TournamentName(), "");
    EXPECT_EQ(s.TournamentPrizesPurse(), 0);
    EXPECT_STREQ(s.RoundCourseName(), "");
    EXPECT_STREQ(s.Name(), "");
    EXPECT_EQ(SeasonCommand().NumTournaments(), 0);
    EXPECT_EQ(s.LoadFromFile("Doomed"), 0);
    EXPECT_TRUE(ReadSeasonFile("Doomed").empty());
    // Removing it from memory only keeps the file.
    MakeSeason(s, "Kept", {{"Cup", 1, 0, 0, {}, 3}});
    ASSERT_NE(s.SaveToFile(), 0);
    EXPECT_NE(s.Remove(false), 0);
    EXPECT_FALSE(s.IsValidSeason());
    EXPECT_NE(s.LoadFromFile("Kept"), 0);
}

// Every tournament has its schedule row, a tournament without a name or rounds too, so that the
// rows stand at their tournaments' indexes.
TEST_F(SeasonTest, EveryTournamentHasAScheduleRow)
{
    SeasonCommand s;
    MakeSeason(s, "Rows", {{"Opening", 1, 0, 0, {}, 3}, {"", 0, 0, 0, {}, 3}, {"Closing", 1, 0, 1, {}, 3}});
    std::vector<std::string> rows;
    for (int t = 0; t < s.NumTournaments(); ++t)
    {
        s.SelectTournament(t);
        const char* row = s.TournamentDescription();
        ASSERT_NE(row, nullptr) << t;
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].substr(0, 17), "04/01/26\tOpening\t");
    EXPECT_EQ(rows[1], "04/02/26\t\t");
    EXPECT_EQ(rows[2].find("Closing"), 9u);
    s.SelectTournament(3);
    EXPECT_EQ(s.TournamentDescription(), nullptr);
}

// Editing a copy of a tournament and throwing it away leaves the season as it was; keeping it puts
// it in the place of the copied tournament.
TEST_F(SeasonTest, ACopyThrownAwayLeavesTheSeasonAsItWas)
{
    SeasonCommand s;
    const int season =
        MakeSeason(s, "Copies", {{"One", 2, 100, 0, {}, 3}, {"Two", 4, 200, 1, {0, 70, 10}, 3}});
    const std::string before = Round::SeasonFile::Write(*m_kernel->SeasonManager()->At(season));
    s.SelectTournament(0);
    const int copy = s.TournamentCopy();
    EXPECT_EQ(copy, 1);
    EXPECT_STREQ(s.TournamentName(), "One");
    EXPECT_EQ(s.TournamentNumRounds(), 2);
    EXPECT_NE(s.TournamentRoundReference(1), 0) << "the copy has rounds of its own";
    s.TournamentName("One Edited");
    EXPECT_NE(s.TournamentRemove(), 0);
    EXPECT_EQ(Round::SeasonFile::Write(*m_kernel->SeasonManager()->At(season)), before);

    // Kept: the editor removes the copied tournament, and the copy takes its place.
    s.SelectTournament(0);
    s.SelectTournament(s.TournamentCopy());
    s.TournamentName("One Edited");
    int working = s.TournamentReplace();
    s.SelectTournament(0);
    s.TournamentRemove();
    if (0 < working)
        --working;
    s.SelectTournament(working);
    EXPECT_STREQ(s.TournamentName(), "One Edited");
    EXPECT_EQ(s.NumTournaments(), 2);
    s.SelectTournament(1);
    EXPECT_STREQ(s.TournamentName(), "Two");
    s.SelectRound(s.TournamentRoundReference(3));
    EXPECT_EQ(s.RoundCutNumStrokes(), 10);
}

// The cut before a round: the first golfers by number (ties at the line stay), by percentage of
// the field, or within strokes of the lead; any of them keeps a golfer in.
TEST_F(SeasonTest, TheCutKeepsTheGolfersItsRulesAdmit)
{
    const struct
    {
        int percentage, players, strokes;
        std::vector<int> totals;
        std::vector<bool> out;
    } cases[] = {
        {0, 0, 0, {70, 71, 80}, {false, false, false}},
        {0, 2, 0, {70, 71, 72, 73}, {false, false, true, true}},
        {0, 2, 0, {70, 72, 72, 73}, {false, false, false, true}},
        {50, 0, 0, {70, 71, 72, 73, 74}, {false, false, false, true, true}},
        {0, 0, 3, {70, 73, 74}, {false, false, true}},
        {0, 1, 3, {70, 72, 75}, {false, false, true}},
        {0, 70, 10, {70, 90}, {false, false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.totals));
        Round::SeasonData season;
        season.rounds.resize(3);
        season.rounds[2].cutPercentage = c.percentage;
        season.rounds[2].cutNumPlayers = c.players;
        season.rounds[2].cutNumStrokes = c.strokes;
        Round::SeasonTournament t;
        t.rounds = {0, 1, 2};
        for (size_t i = 0; i < c.totals.size(); ++i)
        {
            // Two rounds played; the total is what the cut reads.
            Round::GolferEntry g{"G" + std::to_string(i), false, std::vector<Round::GolferRound>(3)};
            g.rounds[0].strokes = c.totals[i] / 2;
            g.rounds[1].strokes = c.totals[i] - c.totals[i] / 2;
            t.golfers.push_back(g);
        }
        season.MakeCut(t, 2);
        std::vector<bool> out;
        for (const Round::GolferEntry& g : t.golfers)
            out.push_back(g.missedCut);
        EXPECT_EQ(out, c.out);
    }
}

// A completed tournament pays its purse by position: more for a better place, tied golfers share
// the money of the places they take, golfers out by the cut get nothing, and no more than the
// purse is paid.
TEST_F(SeasonTest, ThePurseIsSplitByPositionAndTiesShare)
{
    Round::SeasonData season;
    season.rounds.resize(1);
    Round::SeasonTournament t;
    t.rounds = {0};
    t.purse = 1000000;
    t.completed = true;
    const int strokes[] = {68, 70, 70, 72, 75};
    for (int i = 0; i < 5; ++i)
        t.golfers.push_back(
            {std::string(1, static_cast<char>('A' + i)), i == 4, {Round::GolferRound{strokes[i], 72, 18}}});
    const std::vector<Round::Standing> list = season.Standings(t);
    ASSERT_EQ(list.size(), 5u);
    std::vector<int> positions, money;
    for (const Round::Standing& s : list)
        positions.push_back(s.position), money.push_back(s.money);
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 2, 4, 5}));
    EXPECT_TRUE(list[1].tie && list[2].tie && !list[0].tie);
    const std::vector<int64_t> place = Round::SeasonData::PlaceMoney(t.purse, 4);
    EXPECT_EQ(money[0], place[0]);
    EXPECT_EQ(money[1], (place[1] + place[2]) / 2);
    EXPECT_EQ(money[2], money[1]);
    EXPECT_EQ(money[3], place[3]);
    EXPECT_EQ(money[4], 0);
    EXPECT_GT(money[0], money[1]);
    EXPECT_GT(money[1], money[3]);
    const int64_t paid = std::accumulate(money.begin(), money.end(), int64_t{0});
    EXPECT_LE(paid, t.purse);
    EXPECT_GE(paid, t.purse - 4);
    // Until the tournament is completed nobody is paid.
    t.completed = false;
    for (const Round::Standing& s : season.Standings(t))
        EXPECT_EQ(s.money, 0);
}

namespace
{
int g_drawAnswer = 0;
int g_drawAskedOf = 0;
int Draw(int n)
{
    g_drawAskedOf = n;
    return g_drawAnswer;
}
} // namespace

// A play-off that will never be played is decided on the tied golfers' rounds counted back from
// the last, and by a draw among those level on every round: the winner takes first place alone,
// the others still in share second, and a golfer already put out keeps his place. A tournament
// without a tie for first is left as it is.
TEST_F(SeasonTest, APlayoffNeverPlayedIsDecidedByCountBackThenADraw)
{
    const struct
    {
        const char* what;
        std::vector<std::vector<int>> rounds; // strokes of each golfer's rounds, A first
        std::vector<int> playoffPlaces;       // places a play-off gave before it was left
        int draw;                             // the draw's answer
        int drawnAmong;                       // golfers the draw chose among (0: no draw)
        std::vector<int> positions;           // A, B, C, ... after the decision (empty: none)
    } cases[] = {
        {"the last round parts them", {{70, 72}, {72, 70}, {71, 71}, {75, 75}}, {}, 0, 0, {2, 1, 2, 4}},
        {"level on every round: the draw's first", {{70, 70}, {70, 70}, {72, 70}}, {}, 0, 2, {1, 2, 3}},
        {"level on every round: the draw's second", {{70, 70}, {70, 70}, {72, 70}}, {}, 1, 2, {2, 1, 3}},
        {"one already put out stays behind", {{70, 70}, {71, 69}, {70, 70}}, {0, 0, 3}, 0, 0, {2, 1, 3}},
        {"no tie for first", {{69, 70}, {70, 70}}, {}, 0, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Round::SeasonData season;
        season.rounds.resize(2);
        Round::SeasonTournament t;
        t.rounds = {0, 1};
        t.currentRound = 2;
        t.purse = 1000000;
        t.completed = true;
        for (size_t i = 0; i < c.rounds.size(); ++i)
        {
            Round::GolferEntry g;
            g.name = std::string(1, static_cast<char>('A' + i));
            for (int strokes : c.rounds[i])
                g.rounds.push_back(Round::GolferRound{strokes, 72, 18});
            g.playoffPlace = i < c.playoffPlaces.size() ? c.playoffPlaces[i] : 0;
            t.golfers.push_back(g);
        }
        const std::vector<Round::Standing> before = season.Standings(t);
        g_drawAnswer = c.draw;
        g_drawAskedOf = 0;
        EXPECT_EQ(season.DecidePlayoff(t, Draw), !c.positions.empty());
        EXPECT_EQ(g_drawAskedOf, c.drawnAmong);
        const std::vector<Round::Standing> after = season.Standings(t);
        if (c.positions.empty())
        {
            for (size_t i = 0; i < after.size(); ++i)
                EXPECT_EQ(after[i].position, before[i].position);
            continue;
        }
        std::vector<int> positions(t.golfers.size());
        for (const Round::Standing& s : after)
            positions[static_cast<size_t>(s.golfer)] = s.position;
        EXPECT_EQ(positions, c.positions);
        EXPECT_FALSE(season.IsPlayoffPending(t));
        EXPECT_FALSE(after[0].tie);
        EXPECT_EQ(after[0].money, Round::SeasonData::PlaceMoney(t.purse, static_cast<int>(after.size()))[0]);
        // Decided once: a second call finds nothing pending.
        EXPECT_FALSE(season.DecidePlayoff(t, Draw));
    }
}

// Who may play: an eligibility entry admits the first golfers of the season's money list in events
// of its type (everyone while no such event has paid); a tournament under way is played on by the
// golfers who started it, less those out by the cut.
TEST_F(SeasonTest, EligibilityFollowsTheMoneyListAndTheCut)
{
    SeasonCommand s;
    MakeSeason(
        s, "Eligible",
        {{"Paying", 4, 1000000, 0, {}, 3}, {"Invitational", 1, 0, 0, {}, 3}, {"Open", 2, 0, 1, {}, 3}});
    s.SelectTournament(1);
    ASSERT_EQ(s.TournamentAddEligibility(SeasonCommand::ELIGIBILITY_MONEY_LIST, 2, -1, 1), 0);
    EXPECT_EQ(s.TournamentEligibility("Ann"), 1) << "no event of the type has paid yet";

    Round::SeasonData* season = m_kernel->SeasonManager()->At(s.GetSeasonId());
    Round::SeasonTournament& paying = season->tournaments[0];
    const int strokes[] = {280, 284, 290};
    const char* names[] = {"Ann", "Bob", "Cid"};
    for (int i = 0; i < 3; ++i)
        paying.golfers.push_back(
            {names[i], false,
             std::vector<Round::GolferRound>(4, Round::GolferRound{strokes[i] / 4, 72, 18})});
    paying.completed = true;
    const struct
    {
        const char* name;
        int eligible;
    } cases[] = {{"Ann", 1}, {"BOB", 1}, {"Cid", 0}, {"Dee", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(s.TournamentEligibility(c.name), c.eligible) << c.name;

    // Under way: the golfers of its first round play on, unless the cut put them out.
    s.SelectTournament(2);
    Round::SeasonTournament& open = season->tournaments[2];
    open.currentRound = 2;
    open.golfers.push_back(
        {"Ann", false, std::vector<Round::GolferRound>(2, Round::GolferRound{70, 72, 18})});
    open.golfers.push_back({"Bob", true, std::vector<Round::GolferRound>(2, Round::GolferRound{80, 72, 18})});
    EXPECT_EQ(s.TournamentEligibility("ann"), 1);
    EXPECT_EQ(s.TournamentEligibility("Bob"), 0);
    EXPECT_EQ(s.TournamentEligibility("Dee"), 0);
    EXPECT_TRUE(s.IsTournamentInProgress());
}

// The record book's all-seasons view: a statistics view that every season file is merged into
// gathers their tournaments and golfers, each golfer's money added up; a file that does not load
// adds nothing.
TEST_F(SeasonTest, SeasonsMergedIntoAStatisticsViewAddUp)
{
    const char* seasons[] = {"First Year", "Second Year"};
    for (int y = 0; y < 2; ++y)
    {
        SeasonCommand s;
        MakeSeason(s, seasons[y], {{"Cup", 1, 1000000 * (y + 1), 0, {}, 3}});
        Round::SeasonTournament& t = m_kernel->SeasonManager()->At(s.GetSeasonId())->tournaments[0];
        t.golfers.push_back({"Ann", false, {Round::GolferRound{70, 72, 18}}});
        t.golfers.push_back({y == 0 ? "Bob" : "Cid", false, {Round::GolferRound{75, 72, 18}}});
        t.completed = true;
        ASSERT_NE(s.SaveToFile(), 0);
    }
    WriteSeasonFile("Damaged", "PZSEASON");
    SeasonCommand view;
    view.RemoveAll();
    view.Create();
    EXPECT_NE(view.ViewAsStats(), 0);
    EXPECT_NE(view.MergeFromFile("First Year"), 0);
    EXPECT_NE(view.MergeFromFile("Second Year"), 0);
    EXPECT_EQ(view.MergeFromFile("Damaged"), 0);
    EXPECT_EQ(view.NumTournaments(), 2);
    ASSERT_EQ(view.NumPlayers(), 3);
    int annMoney = 0;
    for (int y = 0; y < 2; ++y)
    {
        view.SelectTournament(y);
        view.SelectPlayer("Ann");
        EXPECT_EQ(view.PlayerResultsPosition(), 1);
        annMoney += view.PlayerResultsMoney();
    }
    view.SelectPlayer("Ann");
    EXPECT_EQ(view.PlayerStatsEvents(), 2);
    EXPECT_EQ(view.PlayerStatsMoneyEarnings(), annMoney);
    EXPECT_EQ(view.PlayerStatsRanking(SeasonCommand::STAT_MONEY), 1);
    EXPECT_EQ(static_cast<int>(view.PlayerStats(SeasonCommand::STAT_WINS)), 2);
    view.SelectPlayer("Bob");
    EXPECT_EQ(view.PlayerStatsEvents(), 1);
    EXPECT_EQ(view.PlayerStatsRanking(SeasonCommand::STAT_SCORING_AVERAGE), 2);
}
