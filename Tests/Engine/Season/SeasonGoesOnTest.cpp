// A season goes on whatever its golfers do: a golfer who gives a round up, a golfer the cut puts
// out and a golfer who comes after the first round never leave a tournament that nobody can play
// on, and no round that was played loses its result. Rounds here are played by hand: each golfer
// is given its holes, strokes and statistics the way the round's game leaves them.

#include "SeasonFixture.h"

#include "EngineTypes/Player.h"
#include "EngineTypes/Stats.h"

#include <map>

namespace
{
constexpr int kHoles = 3;

// One golfer's part in a round: holes played (a golfer who gives up stops short) and strokes a
// hole.
struct Part
{
    const char* name;
    int holes = kHoles;
    int strokesAHole = 4;
    bool quits = false;
};

class SeasonGoesOnTest : public SeasonTest
{
protected:
    void SetUp() override
    {
        SeasonTest::SetUp();
        Settings().FirstHoleNumber(1);
        Settings().LastHoleNumber(kHoles);
    }

    // The golfers chosen for the next round that the tournament admits (the who's-playing screen
    // and the level refuse the others before the round starts).
    static std::vector<Part> Admitted(SeasonCommand& s, const std::vector<Part>& wanted)
    {
        std::vector<Part> admitted;
        for (const Part& p : wanted)
            if (s.TournamentEligibility(p.name) != 0)
                admitted.push_back(p);
        return admitted;
    }

    // Plays the round being played by the golfers given, as the season's level does: begin, the
    // round's results, the tournament's end.
    static void PlayRound(SeasonCommand& s, const std::vector<Part>& parts)
    {
        Settings().FlushSelectedPlayers();
        for (const Part& part : parts)
        {
            auto* ref = new PlayerReference();
            ref->CreatePlayer(PLAYERKIND_HUMAN);
            CPlayer* p = ref->GetPlayer();
            p->SetName(part.name);
            p->GetBase()->m_holesPlayed = static_cast<uint16_t>(part.holes);
            for (int h = 1; h <= part.holes; ++h)
                p->SetStrokesEntry(h, part.strokesAHole);
            p->GetRoundStats().Counters().parTotal = 4 * part.holes;
            p->MarkQuitter(part.quits);
            Settings().GetSelectedPlayers().Add(ref);
        }
        s.TournamentSetPlayerScores();
        ASSERT_TRUE(s.TournamentBegin());
        ASSERT_TRUE(s.IsRoundCompleted());
        s.RoundFinish();
        if (s.IsTournamentCompleted())
            s.TournamentFinish();
        Settings().FlushSelectedPlayers();
    }

    // The strokes each golfer has in the tournament, round by round (0: none).
    static std::map<std::string, std::vector<int>> Results(SeasonCommand& s, int tournament)
    {
        std::map<std::string, std::vector<int>> results;
        s.SelectTournament(tournament);
        for (int p = 0; p < s.NumPlayers(); ++p)
        {
            s.SelectPlayer(p);
            std::vector<int> strokes;
            for (int r = 0; r < s.TournamentNumRounds(); ++r)
                strokes.push_back(s.PlayerResultsStrokes(r));
            if (s.PlayerResultsPosition() > 0 || strokes != std::vector<int>(strokes.size(), 0))
                results[s.PlayerName()] = strokes;
        }
        return results;
    }
};
} // namespace

// Give-ups, a cut that leaves only the computer field, and a golfer who joins late: in every
// sequence each tournament comes to its end, the season plays through, the golfers still in play
// every round, and each round a golfer finished keeps its strokes.
TEST_F(SeasonGoesOnTest, NoSequenceOfGiveUpsCutsAndLateJoinersStopsTheSeason)
{
    struct Case
    {
        const char* name;
        int cutGolfers;                               // before the third round of the four-round event
        std::vector<std::vector<Part>> roundsOfEvent; // the golfers wanted for each round of it
        // The second tournament's strokes per golfer when it is over.
        std::map<std::string, std::vector<int>> expected;
    };
    const Case cases[] = {
        // The player alone gives up at the first tee of the first round: the tournament has nobody
        // left and is over; the season goes on to its last event.
        {"alone, gives up at the first tee", 0, {{{"Ann", 0, 4, true}}}, {}},
        // The same with a field: the field plays the tournament to its end without her.
        {"gives up at the first tee, the field plays on",
         0,
         {{{"Ann", 0, 4, true}, {"Cy", kHoles, 4}, {"Dee", kHoles, 5}},
          {{"Ann"}, {"Cy"}, {"Dee", kHoles, 5}},
          {{"Ann"}, {"Cy"}, {"Dee", kHoles, 5}},
          {{"Ann"}, {"Cy"}, {"Dee", kHoles, 5}}},
         {{"Cy", {12, 12, 12, 12}}, {"Dee", {15, 15, 15, 15}}}},
        // Half way through the second round: the round she left counts for nothing.
        {"gives up in the second round",
         0,
         {{{"Ann", kHoles, 3}, {"Cy"}}, {{"Ann", 1, 3, true}, {"Cy"}}, {{"Ann"}, {"Cy"}}, {{"Ann"}, {"Cy"}}},
         {{"Ann", {9, 0, 0, 0}}, {"Cy", {12, 12, 12, 12}}}},
        // The cut leaves only the computer golfers: they play the rounds after it.
        {"the cut leaves only the field",
         2,
         {{{"Ann", kHoles, 6}, {"Cy", kHoles, 4}, {"Dee", kHoles, 5}},
          {{"Ann", kHoles, 6}, {"Cy", kHoles, 4}, {"Dee", kHoles, 5}},
          {{"Ann"}, {"Cy"}, {"Dee", kHoles, 5}},
          {{"Ann"}, {"Cy"}, {"Dee", kHoles, 5}}},
         {{"Ann", {18, 18, 0, 0}}, {"Cy", {12, 12, 12, 12}}, {"Dee", {15, 15, 15, 15}}}},
        // The player alone through a cut: a cut always keeps its leader.
        {"alone through a cut", 1, {{{"Ann"}}, {{"Ann"}}, {{"Ann"}}, {{"Ann"}}}, {{"Ann", {12, 12, 12, 12}}}},
        // A golfer who comes for the second round is refused before it: the others play on.
        {"a late joiner is refused before the round",
         0,
         {{{"Cy"}}, {{"Zed"}, {"Cy"}}, {{"Zed"}, {"Cy"}}, {{"Zed"}, {"Cy"}}},
         {{"Cy", {12, 12, 12, 12}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SeasonCommand s;
        s.RemoveAll();
        MakeSeason(s, "Going On",
                   {{"Opener", 1, 1000, 0, {}, 1},
                    {"Invitational", 4, 4000000, 1, {0, c.cutGolfers, 0}, 1},
                    {"Closer", 1, 1000, 0, {}, 1}});
        s = SeasonCommand(s.GetSeasonId());
        ASSERT_EQ(s.GetTournamentId(), 0);
        PlayRound(s, {{"Ann"}});
        ASSERT_EQ(s.GetTournamentId(), 1);
        for (size_t r = 0; r < c.roundsOfEvent.size() && s.GetTournamentId() == 1; ++r)
        {
            SCOPED_TRACE(r);
            std::vector<Part> playing = Admitted(s, c.roundsOfEvent[r]);
            ASSERT_FALSE(playing.empty()) << "nobody may play the tournament on";
            PlayRound(s, playing);
        }
        EXPECT_EQ(s.GetTournamentId(), 2) << "the invitational is over";
        EXPECT_EQ(Results(s, 1), c.expected);
        // The season's last event admits the player again and ends the season.
        s = SeasonCommand(s.GetSeasonId());
        ASSERT_EQ(s.GetTournamentId(), 2);
        ASSERT_NE(s.TournamentEligibility("Ann"), 0);
        PlayRound(s, {{"Ann"}});
        EXPECT_TRUE(s.IsCompleted());
    }
}

// A golfer who plays a round of a tournament he was not in from its start (a game set up before
// the tournament began) keeps that round's strokes, but stands out of the running: after the
// golfers who played every round, paid nothing, and refused for the rounds after.
TEST_F(SeasonGoesOnTest, AGolferWhoJoinsLateKeepsHisRoundButIsOutOfTheRunning)
{
    SeasonCommand s;
    s.RemoveAll();
    MakeSeason(s, "Late", {{"Cup", 3, 300000, 0, {}, 1}});
    s = SeasonCommand(s.GetSeasonId());
    PlayRound(s, {{"Ann", kHoles, 5}});
    PlayRound(s, {{"Ann", kHoles, 5}, {"Zed", kHoles, 3}});
    EXPECT_EQ(s.TournamentEligibility("Zed"), 0);
    PlayRound(s, {{"Ann", kHoles, 5}});
    ASSERT_TRUE(s.IsCompleted());
    s.SelectTournament(0);
    ASSERT_GE(s.SelectPlayer("Zed"), 0);
    EXPECT_EQ(s.PlayerResultsStrokes(1), 9);
    EXPECT_EQ(s.PlayerResultsPosition(), 2);
    EXPECT_EQ(s.PlayerResultsMoney(), 0);
    ASSERT_GE(s.SelectPlayer("Ann"), 0);
    EXPECT_EQ(s.PlayerResultsPosition(), 1);
    EXPECT_EQ(s.PlayerResultsMoney(), 300000);
}

// A season file written while a tournament was left with nobody in it (as the give-up at the
// first tee used to leave one) loads with that tournament over, so its season goes on.
TEST_F(SeasonGoesOnTest, ASeasonStuckOnATournamentWithNobodyLeftGoesOnWhenLoaded)
{
    {
        SeasonCommand s;
        s.RemoveAll();
        MakeSeason(s, "Stuck", {{"Cup", 4, 1000, 0, {}, 1}, {"Next", 1, 1000, 0, {}, 1}});
        Round::SeasonTournament& cup = m_kernel->SeasonManager()->At(s.GetSeasonId())->tournaments[0];
        cup.currentRound = 3;
        Round::GolferEntry out;
        out.name = "Ann";
        out.missedCut = true;
        out.rounds.resize(4);
        out.rounds[1].strokes = 70;
        cup.golfers.push_back(out);
        ASSERT_NE(s.SaveToFile(), 0) << s.GetLastError();
        s.RemoveAll();
    }
    SeasonCommand s;
    ASSERT_NE(s.LoadFromFile("Stuck"), 0);
    EXPECT_EQ(s.GetTournamentId(), 1);
    EXPECT_NE(s.TournamentEligibility("Ann"), 0);
    s.SelectTournament(0);
    EXPECT_TRUE(s.IsTournamentCompleted());
    ASSERT_GE(s.SelectPlayer("Ann"), 0);
    EXPECT_EQ(s.PlayerResultsStrokes(1), 70);
}

// A round's statistics reach the season from the counters they belong to, each from its own.
TEST_F(SeasonGoesOnTest, ARoundsStatisticsReachTheSeasonEachFromItsOwnCounter)
{
    SeasonCommand s;
    s.RemoveAll();
    MakeSeason(s, "Figures", {{"Cup", 1, 1000, 0, {}, 1}});
    s = SeasonCommand(s.GetSeasonId());
    Settings().FlushSelectedPlayers();
    auto* ref = new PlayerReference();
    ref->CreatePlayer(PLAYERKIND_HUMAN);
    CPlayer* p = ref->GetPlayer();
    p->SetName("Ann");
    p->GetBase()->m_holesPlayed = kHoles;
    p->SetStrokesEntry(1, 3);
    p->SetStrokesEntry(2, 4);
    p->SetStrokesEntry(3, 6);
    StatsCounters& c = p->GetRoundStats().Counters();
    c.parTotal = 12;
    c.putts = 5;
    c.drives = 3;
    c.fairwayDrives = 2;
    c.regulationGreens = 1;
    c.birdies = 1;
    c.eagles = 1;
    c.driveDistance = 840;
    Settings().GetSelectedPlayers().Add(ref);
    ASSERT_TRUE(s.TournamentBegin());
    s.RoundFinish();
    Settings().FlushSelectedPlayers();
    ASSERT_GE(s.SelectPlayer("Ann"), 0);
    s.SelectTournament(0);
    EXPECT_EQ(s.PlayerResultsStrokes(0), 13);
    EXPECT_EQ(s.PlayerResultsScore(), 1);
    EXPECT_FLOAT_EQ(s.PlayerStats(SeasonCommand::STAT_SCORING_AVERAGE), 18.0f * 13 / kHoles);
    EXPECT_FLOAT_EQ(s.PlayerStats(SeasonCommand::STAT_PUTTS_PER_HOLE), 5.0f / kHoles);
    EXPECT_FLOAT_EQ(s.PlayerStats(SeasonCommand::STAT_DRIVING_DISTANCE), 280.0f);
    EXPECT_NEAR(s.PlayerStats(SeasonCommand::STAT_DRIVING_ACCURACY), 200.0f / 3, 0.01);
    EXPECT_NEAR(s.PlayerStats(SeasonCommand::STAT_GREENS_IN_REG), 100.0f / 3, 0.01);
    EXPECT_FLOAT_EQ(s.PlayerStats(SeasonCommand::STAT_BIRDIES), 2.0f);
    EXPECT_FLOAT_EQ(s.PlayerStats(SeasonCommand::STAT_ROUNDS), 1.0f);
    // No event of hers had a cut: no share of cuts made at all.
    EXPECT_LT(s.PlayerStats(SeasonCommand::STAT_CUTS_MADE), 0.0f);
}

// The winner of a tournament among the game's golfers has one more tournament won in his career,
// written back to his profile: nobody before the last round is over, and the runner-up never.
TEST_F(SeasonGoesOnTest, TheWinnerOfATournamentCountsItInHisCareer)
{
    SeasonCommand s;
    s.RemoveAll();
    MakeSeason(s, "Wins", {{"Cup", 2, 300000, 0, {}, 1}});
    s = SeasonCommand(s.GetSeasonId());
    const Part parts[] = {{"Ann", kHoles, 3}, {"Cy", kHoles, 4}};
    CPlayer* golfers[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_HUMAN);
        CPlayer* p = ref->GetPlayer();
        p->SetName(parts[i].name);
        p->GetBase()->m_holesPlayed = static_cast<uint16_t>(parts[i].holes);
        for (int h = 1; h <= parts[i].holes; ++h)
            p->SetStrokesEntry(h, parts[i].strokesAHole);
        p->GetRoundStats().Counters().parTotal = 4 * parts[i].holes;
        ASSERT_TRUE(ref->SaveFile());
        Settings().GetSelectedPlayers().Add(ref);
        golfers[i] = p;
    }
    const int wonAfterRound[2][2] = {{0, 0}, {1, 0}};
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        s.TournamentSetPlayerScores();
        ASSERT_TRUE(s.TournamentBegin());
        s.RoundFinish();
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(golfers[i]->GetStats().TournamentsWon(), wonAfterRound[round][i]) << parts[i].name;
    }
    ASSERT_TRUE(s.IsTournamentCompleted());
    CString file;
    ASSERT_TRUE(golfers[0]->MakeFileName(file));
    PlayerReference stored;
    ASSERT_TRUE(stored.LoadFile(file));
    EXPECT_EQ(stored->GetStats().TournamentsWon(), 1);
}

// A tournament whose money-list rule keeps out every golfer the player chose, with no field of
// its own to play it, is passed over: over with nobody in it, kept so in the file, and the season
// goes on with its next event. A tournament under way, or one without a rule, is never passed over.
TEST_F(SeasonGoesOnTest, ATournamentItsRuleKeepsTheChosenGolfersOutOfIsPassedOver)
{
    struct Case
    {
        const char* name;
        std::vector<Part> wanted; // for each round of the invitational
        std::map<std::string, std::vector<int>> expected;
    };
    const Case cases[] = {
        {"only the player's golfer, kept out", {{"Ann"}}, {}},
        {"the golfer the rule admits plays it", {{"Ann"}, {"Cy"}}, {{"Cy", {12, 12}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SeasonCommand s;
        s.RemoveAll();
        MakeSeason(s, "Kept Out",
                   {{"Opener", 1, 1000, 0, {}, 1},
                    {"Invitational", 2, 9000, 0, {}, 1},
                    {"Closer", 1, 1000, 0, {}, 1}});
        s.SelectTournament(1);
        // Only the winner of the season's invitationals so far.
        ASSERT_GE(s.TournamentAddEligibility(SeasonCommand::ELIGIBILITY_MONEY_LIST, 1, -1, 7), 0);
        s = SeasonCommand(s.GetSeasonId());
        PlayRound(s, {{"Ann", kHoles, 5}, {"Cy", kHoles, 4}});
        ASSERT_EQ(s.GetTournamentId(), 1);
        EXPECT_EQ(s.TournamentEligibility("Ann"), 0);
        {
            SeasonCommand later(s.GetSeasonId());
            later.SelectTournament(2);
            EXPECT_EQ(later.TournamentPassOver(), 0) << "only the tournament being played";
        }
        for (int r = 0; r < 2 && s.GetTournamentId() == 1; ++r)
        {
            const std::vector<Part> playing = Admitted(s, c.wanted);
            if (playing.empty())
            {
                ASSERT_EQ(s.TournamentPassOver(), 1);
            }
            else
            {
                if (r > 0)
                {
                    EXPECT_EQ(s.TournamentPassOver(), 0) << "a tournament under way is played on";
                }
                PlayRound(s, playing);
            }
        }
        ASSERT_EQ(s.GetTournamentId(), 2);
        EXPECT_EQ(Results(s, 1), c.expected);
        ASSERT_NE(s.SaveToFile(), 0) << s.GetLastError();
        s.RemoveAll();
        ASSERT_NE(s.LoadFromFile("Kept Out"), 0);
        ASSERT_EQ(s.GetTournamentId(), 2);
        EXPECT_EQ(s.TournamentPassOver(), 0) << "a tournament that admits everyone";
        PlayRound(s, {{"Ann"}});
        EXPECT_TRUE(s.IsCompleted());
    }
}
