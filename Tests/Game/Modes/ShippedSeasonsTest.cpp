// The seasons that come with the game, played through to their end by the season's level with
// nobody watching: the player's golfer in a group of its own and the tournament's field of computer
// golfers in another, round after round, each a level of its own that loads the season, plays the
// round and saves the season. Once the player gives a round up at the first tee; the tournament
// plays on without him. Rounds are three holes of table shots, so that a whole season is quick.

#include "ModesFixture.h"

#include "Engine/GolferStore.h"
#include "Engine/SeasonCommand.h"

#include <map>

namespace
{
class SeasonLevelUnderTest : public LevelUnderTest<SeasonLevelShell>
{
public:
    using LevelUnderTest::LevelUnderTest;

protected:
    int LoadTournamentLevel(LoadStatus*, bool) override { return 0; }
};

constexpr const char* kPlayer = "Player One";
constexpr int kHoles = 3;

class ShippedSeasonsTest : public ModesTest
{
protected:
    // The golfers of a computer golfer group of the game's golfers.
    static std::vector<GolferStore::GolferEntry> GroupOf(const std::string& group)
    {
        std::vector<GolferStore::GolferEntry> all, members;
        std::string error;
        EXPECT_TRUE(GolferStore::LoadGolferData(all, error)) << error;
        for (const GolferStore::GolferEntry& g : all)
            if (!group.empty() && g.group == group)
                members.push_back(g);
        return members;
    }

    static void PlayOut(int game)
    {
        CGameCommand group(game);
        for (int hole = 0; hole < kHoles + 2 && !group.IsEndOfRound(); ++hole)
        {
            if (hole > 0)
                group.StartHole();
            group.FinishHole();
        }
        EXPECT_TRUE(group.IsEndOfRound());
    }
};
} // namespace

TEST_F(ShippedSeasonsTest, EachShippedSeasonIsPlayedToItsEndAgainstItsField)
{
    for (const char* name : {"Spring Swing", "Parvella Tour"})
    {
        SCOPED_TRACE(name);
        m_settings->GameType(PLAYGOLF_SEASON);
        m_settings->TourName(name);
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(kHoles);
        int roundsPlayed = 0, expectedRounds = 0;
        bool gaveUp = false;
        std::map<int, std::vector<std::string>> fields; // each tournament's computer golfers
        for (int run = 0; run < 40; ++run)
        {
            SeasonCommand season;
            season.RemoveAll();
            ASSERT_NE(season.LoadFromFile(name), 0) << season.GetLastError();
            if (run == 0)
                for (int t = 0; t < season.NumTournaments(); ++t)
                    expectedRounds += (season.SelectTournament(t), season.TournamentNumRounds());
            if (season.IsCompleted())
                break;
            season = SeasonCommand(season.GetSeasonId());
            const int tournament = season.GetTournamentId();
            const int round = season.TournamentCurrentRound();
            SCOPED_TRACE(std::string(season.TournamentName()) + " round " + std::to_string(round));

            // The who's-playing screen offers the golfers the tournament admits; the field is the
            // tournament's opponents, each golfer of the group the tournament still admits.
            m_settings->FlushSelectedPlayers();
            const bool playerIn = season.TournamentEligibility(kPlayer) != 0;
            if (playerIn)
                AddGolfer(kPlayer, 0);
            int field = 0;
            for (const GolferStore::GolferEntry& g : GroupOf(season.TournamentOpponents()))
            {
                if (season.TournamentEligibility(g.name.c_str()) == 0)
                    continue;
                auto* ref = new PlayerReference(GolferStore::MakeGolfer(g));
                ref->GetPlayer()->Pairing(1);
                m_settings->GetSelectedPlayers().Add(ref);
                if (round == 1)
                    fields[tournament].push_back(g.name);
                ++field;
            }
            ASSERT_GE(field, 2) << "the tournament has no field";
            season.RemoveAll();

            // The player gives up the first round of the season's second tournament at its first
            // tee; every other round is played out.
            const bool quit = std::string(name) == "Parvella Tour" && tournament == 1 && round == 1;
            {
                SeasonLevelUnderTest level(&m_session);
                ASSERT_EQ(level.LoadLevel(nullptr, false), 0)
                    << (m_messages.m_boxes.empty() ? std::string() : m_messages.m_boxes.back().text);
                if (playerIn)
                    StartGame(0);
                StartGame(1);
                // Every golfer of the round is in the games the leader board lists.
                int golfers = 0;
                for (int g = 0; g < CGameCommand().GetNumTotalGames(); ++g)
                    golfers += CGameCommand(g).GetNumPlayers();
                EXPECT_EQ(golfers, field + (playerIn ? 1 : 0));
                PlayOut(1);
                if (playerIn && !quit)
                    PlayOut(0);
                if (!quit)
                    level.FinishUnwatchedGroups();
                level.Deactivate();
                gaveUp = gaveUp || quit;
            }
            EXPECT_TRUE(m_messages.m_boxes.empty()) << m_messages.m_boxes.front().text;
            m_kernel.GameManager()->RemoveAllGames();
            ++roundsPlayed;
        }
        EXPECT_EQ(roundsPlayed, expectedRounds);
        EXPECT_EQ(gaveUp, std::string(name) == "Parvella Tour");

        // Every tournament is over, its field in its standings with a result in every round.
        SeasonCommand season;
        season.RemoveAll();
        ASSERT_NE(season.LoadFromFile(name), 0);
        EXPECT_TRUE(season.IsCompleted());
        for (int t = 0; t < season.NumTournaments(); ++t)
        {
            season.SelectTournament(t);
            SCOPED_TRACE(season.TournamentName());
            ASSERT_GE(fields[t].size(), 2u);
            for (const std::string& golfer : fields[t])
            {
                ASSERT_GE(season.SelectPlayer(golfer.c_str()), 0) << golfer;
                EXPECT_GT(season.PlayerResultsPosition(), 0) << golfer;
                for (int r = 0; r < season.TournamentNumRounds(); ++r)
                    EXPECT_GT(season.PlayerResultsStrokes(r), 0) << golfer << " round " << r;
            }
            // The player's golfer, in every tournament but the one he gave up.
            ASSERT_GE(season.SelectPlayer(kPlayer), 0);
            EXPECT_EQ(season.PlayerResultsPosition() > 0, !(gaveUp && t == 1));
        }
        season.RemoveAll();
    }
}
