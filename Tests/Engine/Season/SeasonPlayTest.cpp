// A season played from start to end by computer golfers through the engine, nobody watching: each
// round is a program run of its own that loads the season, plays the round on the round's course
// with the physics, takes the results and saves the season, the way the season's level does.

#include "SeasonFixture.h"

#include "EngineTypes/Player.h"

#include <numeric>

namespace
{
struct SeasonGolfer
{
    const char* name;
    int level;
};
const SeasonGolfer kSeasonGolfers[] = {{"Strong", 4}, {"Middle", 2}, {"Weak", 0}};
} // namespace

class SeasonPlayTest : public SeasonTest
{
protected:
    // One round of the season, as a new program run; answers the golfers who played it.
    std::vector<std::string> PlayRound(const char* seasonName)
    {
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        m_kernel = std::make_unique<CGolfKernel>();

        SeasonCommand season;
        EXPECT_NE(season.LoadFromFile(seasonName), 0) << season.GetLastError();
        EXPECT_FALSE(season.IsTournamentCompleted());
        EXPECT_TRUE(season.IsValidRound());
        EXPECT_NE(CCourseManager::Instance().CreateCourse(season.RoundCourseGUID(), Settings()), nullptr);
        Settings().FirstHoleNumber(1);
        Settings().LastHoleNumber(season.RoundRulesNumHoles() == 1 ? 9 : 18);
        Settings().WindSpeed(0);
        std::vector<std::string> playing;
        for (const SeasonGolfer& g : kSeasonGolfers)
        {
            // A golfer the cut has put out is not offered for the later rounds.
            if (season.TournamentEligibility(g.name) == 0)
                continue;
            auto* ref = new PlayerReference();
            ref->CreatePlayer(PLAYERKIND_AI);
            auto* ai = dynamic_cast<AIGolfer*>(ref->GetPlayer());
            EXPECT_NE(ai, nullptr);
            ai->SetName(g.name);
            ai->Pairing(0);
            ai->GetAIAbility() = AICalcAbility::ForLevel(g.level);
            Settings().GetSelectedPlayers().Add(ref);
            playing.push_back(g.name);
        }
        season.TournamentSetPlayerScores();
        EXPECT_TRUE(season.TournamentBegin());
        EXPECT_TRUE(season.IsRoundInProgress());
        EXPECT_FALSE(season.IsRoundCompleted());
        CGameCommand game;
        EXPECT_EQ(game.Create(0), 0);
        EXPECT_TRUE(game.StartGame(nullptr));
        for (int holes = 0; holes < 20 && !game.IsEndOfRound(); ++holes)
        {
            game.StartHole();
            game.FinishHole();
        }
        EXPECT_TRUE(season.IsRoundCompleted());
        season.RoundFinish();
        if (season.IsTournamentCompleted())
            season.TournamentFinish();
        EXPECT_NE(season.SaveToFile(), 0) << season.GetLastError();
        return playing;
    }
};

TEST_F(SeasonPlayTest, ASeasonOfTwoTournamentsIsPlayedToTheEnd)
{
    constexpr int kPurse1 = 1000000, kPurse2 = 3000000;
    {
        SeasonCommand s;
        // Nine-hole rounds: one on the first course, then three on the second with a cut of the
        // first two (ties kept) before the third.
        MakeSeason(s, "Short Tour",
                   {{"Opener", 1, kPurse1, 0, {}, 1}, {"Finale", 3, kPurse2, 1, {0, 2, 0}, 1}});
        ASSERT_NE(s.SaveToFile(), 0) << s.GetLastError();
    }
    int rounds = 0;
    std::vector<std::vector<std::string>> fields;
    while (rounds < 6)
    {
        SeasonCommand check;
        check.RemoveAll();
        ASSERT_NE(check.LoadFromFile("Short Tour"), 0);
        if (check.IsCompleted())
            break;
        fields.push_back(PlayRound("Short Tour"));
        ++rounds;
    }
    ASSERT_EQ(rounds, 4);
    EXPECT_EQ(fields[0].size(), 3u);
    EXPECT_EQ(fields[1].size(), 3u);
    EXPECT_EQ(fields[2].size(), 3u);
    EXPECT_LT(fields[3].size(), 3u) << "the cut put a golfer out before the last round";

    // Read back as a later program run finds it.
    m_kernel = std::make_unique<CGolfKernel>();
    SeasonCommand s;
    ASSERT_NE(s.LoadFromFile("Short Tour"), 0);
    EXPECT_TRUE(s.IsCompleted());
    ASSERT_EQ(s.NumPlayers(), 3);
    int64_t paid[2] = {};
    for (int t = 0; t < 2; ++t)
    {
        SCOPED_TRACE(t);
        s.SelectTournament(t);
        EXPECT_TRUE(s.IsTournamentCompleted());
        const int numRounds = s.TournamentNumRounds();
        struct Row
        {
            int position, strokes, money, played;
        };
        std::vector<Row> rows;
        for (int p = 0; p < 3; ++p)
        {
            s.SelectPlayer(p);
            Row row{s.PlayerResultsPosition(), 0, s.PlayerResultsMoney(), 0};
            for (int r = 0; r < numRounds; ++r)
                if (s.PlayerResultsStrokes(r) > 0)
                    row.strokes += s.PlayerResultsStrokes(r), ++row.played;
            ASSERT_GT(row.position, 0) << s.PlayerName();
            // Nine holes of our courses take more than 25 strokes and fewer than 90.
            EXPECT_GT(row.strokes, 25 * row.played);
            EXPECT_LT(row.strokes, 90 * row.played);
            rows.push_back(row);
            paid[t] += row.money;
        }
        // Positions follow the strokes among those who played every round; a better place is paid
        // more, equal places the same; the golfer out by the cut stands last and is paid nothing.
        for (const Row& a : rows)
            for (const Row& b : rows)
            {
                if (a.played == numRounds && b.played == numRounds)
                {
                    EXPECT_EQ(a.position < b.position, a.strokes < b.strokes);
                    EXPECT_EQ(a.position == b.position, a.money == b.money);
                    if (a.position < b.position)
                        EXPECT_GT(a.money, b.money);
                }
                if (a.played == numRounds && b.played < numRounds)
                {
                    EXPECT_LT(a.position, b.position);
                    EXPECT_EQ(b.money, 0);
                }
            }
    }
    EXPECT_LE(paid[0], kPurse1);
    EXPECT_GE(paid[0], kPurse1 - 3);
    EXPECT_LE(paid[1], kPurse2);
    EXPECT_GE(paid[1], kPurse2 - 3);

    // The season's statistics and rankings: every golfer played both events; the money list and
    // the scoring average rank in the order of their values.
    std::vector<std::pair<int, int>> moneyRanks;     // money, ranking
    std::vector<std::pair<float, int>> averageRanks; // average, ranking
    int totalRounds = 0;
    for (int p = 0; p < 3; ++p)
    {
        s.SelectPlayer(p);
        SCOPED_TRACE(s.PlayerName());
        EXPECT_EQ(s.PlayerStatsEvents(), 2);
        EXPECT_EQ(static_cast<int>(s.PlayerStats(SeasonCommand::STAT_MONEY)), s.PlayerStatsMoneyEarnings());
        int strokes = 0, played = 0, money = 0;
        for (int t = 0; t < 2; ++t)
        {
            s.SelectTournament(t);
            money += s.PlayerResultsMoney();
            for (int r = 0; r < s.TournamentNumRounds(); ++r)
                if (s.PlayerResultsStrokes(r) > 0)
                    strokes += s.PlayerResultsStrokes(r), ++played;
        }
        EXPECT_EQ(s.PlayerStatsMoneyEarnings(), money);
        EXPECT_EQ(static_cast<int>(s.PlayerStats(SeasonCommand::STAT_ROUNDS)), played);
        EXPECT_NEAR(s.PlayerStats(SeasonCommand::STAT_SCORING_AVERAGE), 18.0 * strokes / (9.0 * played),
                    0.01);
        EXPECT_GT(s.PlayerStats(SeasonCommand::STAT_PUTTS_PER_HOLE), 0.5f);
        totalRounds += played;
        moneyRanks.emplace_back(s.PlayerStatsMoneyEarnings(),
                                s.PlayerStatsRanking(SeasonCommand::STAT_MONEY));
        averageRanks.emplace_back(s.PlayerStats(SeasonCommand::STAT_SCORING_AVERAGE),
                                  s.PlayerStatsRanking(SeasonCommand::STAT_SCORING_AVERAGE));
    }
    EXPECT_EQ(totalRounds, 3 + 3 + 3 + static_cast<int>(fields[3].size()));
    for (const auto& a : moneyRanks)
        for (const auto& b : moneyRanks)
            EXPECT_EQ(a.first > b.first, a.second < b.second);
    for (const auto& a : averageRanks)
        for (const auto& b : averageRanks)
            EXPECT_EQ(a.first < b.first, a.second < b.second);
}
