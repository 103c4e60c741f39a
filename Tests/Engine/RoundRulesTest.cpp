// The round's rules and results as plain functions: order of play, the holes of a round, pick-up
// and gimmes, and stroke, match, skins and Stableford results from known cards.

#include "EngineTypes/GameSettings.h"
#include "Engine/Round/Rules.h"
#include "Engine/Round/Scoring.h"

#include <gtest/gtest.h>

using namespace Round;

TEST(RoundRules, TeeHonoursGoToTheLowestScoreAndTiesKeepTheOrder)
{
    struct Case
    {
        std::vector<int> previous;
        std::vector<int> scores; // by golfer
        std::vector<int> expected;
    } cases[] = {
        {{0, 1, 2, 3}, {5, 4, 6, 3}, {3, 1, 0, 2}},
        {{0, 1, 2, 3}, {4, 4, 4, 4}, {0, 1, 2, 3}},
        {{2, 0, 3, 1}, {4, 5, 4, 3}, {3, 2, 0, 1}}, // 2 and 0 tie and keep their order
        {{1, 0}, {5, 5}, {1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TeeOrder(c.previous, c.scores), c.expected);
}

TEST(RoundRules, TeeShotsInTeeOrderThenFarthestFromTheHole)
{
    struct Case
    {
        std::vector<int> teeOrder;
        std::vector<PlayState> states;
        int expected;
    } cases[] = {
        // Nobody has teed off: the honour.
        {{2, 0, 1}, {{false, false, 400}, {false, false, 400}, {false, false, 400}}, 2},
        // The honour has played: the next on the tee, even though others are farther.
        {{2, 0, 1}, {{false, false, 400}, {false, false, 400}, {false, true, 150}}, 0},
        // All off the tee: the farthest.
        {{0, 1, 2}, {{false, true, 120}, {false, true, 180}, {false, true, 90}}, 1},
        // The farthest has holed out: the next farthest.
        {{0, 1, 2}, {{false, true, 120}, {true, true, 180}, {false, true, 90}}, 0},
        // Equal distances: the earlier in the tee order.
        {{2, 1, 0}, {{false, true, 50}, {false, true, 50}, {false, true, 10}}, 1},
        // Everybody done.
        {{0, 1}, {{true, true, 0}, {true, true, 0}}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextToPlay(c.teeOrder, c.states), c.expected);
}

TEST(RoundRules, ReadyPlayTeesInTheTeeOrderThenTheLastToPlayPlaysOnToTheGreenAndPutsOut)
{
    // A state: done, teed off, distance, on the green, last stroke from the tee, from the green.
    auto at = [](float distance, bool onGreen = false, bool fromTee = false, bool fromGreen = false)
    {
        PlayState s;
        s.teedOff = true;
        s.distance = distance;
        s.onGreen = onGreen;
        s.lastFromTee = fromTee;
        s.lastFromGreen = fromGreen;
        return s;
    };
    PlayState onTee;
    PlayState holed = at(0.0f);
    holed.done = true;
    struct Case
    {
        const char* what;
        std::vector<int> teeOrder;
        std::vector<PlayState> states;
        int last;
        int ready;    // the ready order
        int farthest; // the farthest-first order from the same state
    } cases[] = {
        {"the honour tees off first", {2, 0, 1}, {onTee, onTee, onTee}, -1, 2, 2},
        {"the tee shots go on in the tee order", {2, 0, 1}, {onTee, onTee, at(150, false, true)}, 2, 0, 0},
        {"after the tee shots the farthest starts, not the last to drive",
         {0, 1, 2}, {at(120, false, true), at(180, false, true), at(90, false, true)}, 2, 1, 1},
        {"the last to play plays on while short of the green, though others are farther",
         {0, 1, 2}, {at(120, false, true), at(60), at(90, false, true)}, 1, 1, 0},
        {"on the green with others short of it: the farthest of those short plays",
         {0, 1, 2}, {at(120, false, true), at(10, true), at(90, false, true)}, 1, 0, 0},
        {"balls short of the green play before a farther putt",
         {0, 1, 2}, {at(30, true), at(20), at(40, true)}, -1, 1, 2},
        {"all on the green: the farthest putts, not the last to reach it",
         {0, 1, 2}, {at(12, true), at(30, true), at(20, true, false, false)}, 2, 1, 1},
        {"a putt missed on the green is putted out before a farther one",
         {0, 1, 2}, {at(2, true, false, true), at(30, true), at(20, true)}, 0, 0, 1},
        {"a putt that ran off the green plays on from where it lies",
         {0, 1, 2}, {at(45, false, false, true), at(30, true), at(20, true)}, 0, 0, 0},
        {"the last to play has holed out: the farthest", {0, 1, 2}, {holed, at(30, true), at(60, true)}, 0, 2, 2},
        {"equal distances: the earlier in the tee order", {2, 1, 0}, {at(50), at(50), at(10)}, -1, 1, 1},
        {"everybody done", {0, 1}, {holed, holed}, 1, -1, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ReadyNextToPlay(c.teeOrder, c.states, c.last), c.ready) << c.what;
        EXPECT_EQ(NextToPlay(c.teeOrder, c.states), c.farthest) << c.what;
    }
}

TEST(RoundRules, HolesOfTheRoundFromTheSettings)
{
    struct Case
    {
        int type, first, last, practice;
        int expectFirst, expectLast;
    } cases[] = {
        {PLAYGOLF_STANDARD, 1, 18, 0, 1, 18},   {PLAYGOLF_STANDARD, 1, 9, 0, 1, 9},
        {PLAYGOLF_STANDARD, 10, 18, 0, 10, 18}, {PLAYGOLF_STANDARD, 16, 18, 0, 16, 18},
        {PLAYGOLF_STANDARD, 0, 0, 0, 1, 1},     {PLAYGOLF_STANDARD, 12, 5, 0, 1, 18},
        {PLAYGOLF_PRACTICE, 1, 18, 20, 20, 20}, {PLAYGOLF_PRACTICE, 1, 18, 1, 1, 18},
    };
    for (const Case& c : cases)
    {
        CGameSettings settings;
        settings.GameType(c.type);
        settings.FirstHoleNumber(c.first);
        settings.LastHoleNumber(c.last);
        settings.PracticeHole(c.practice);
        const RoundHoles holes = RoundHoles::FromSettings(settings);
        EXPECT_EQ(holes.first, c.expectFirst) << c.first << "-" << c.last;
        EXPECT_EQ(holes.last, c.expectLast) << c.first << "-" << c.last;
    }
}

// The later rounds of a four-round event are numbered on (19-36, 37-54, 55-72) and play the
// course's holes 1 to 18 again; hole numbers beyond 18 mean nothing outside such an event.
TEST(RoundRules, AnEventsLaterRoundsPlayTheCoursesHoles)
{
    const struct
    {
        bool fourRounds;
        int first, last;
        int expectFirst, expectLast;
    } cases[] = {
        {true, 1, 18, 1, 18},   {true, 19, 36, 1, 18},  {true, 37, 54, 1, 18},
        {true, 55, 72, 1, 18},  {true, 40, 42, 4, 6},   {true, 30, 40, 1, 18}, // across two rounds
        {false, 19, 36, 1, 18}, {false, 55, 72, 1, 18},
    };
    for (const auto& c : cases)
    {
        CGameSettings settings;
        settings.GameType(PLAYGOLF_STANDARD);
        settings.FourRounds(c.fourRounds);
        settings.FirstHoleNumber(c.first);
        settings.LastHoleNumber(c.last);
        EXPECT_EQ(settings.FirstHoleNumber(), c.first) << "hole numbers run to 72";
        EXPECT_EQ(settings.LastHoleNumber(), c.last);
        const RoundHoles holes = RoundHoles::FromSettings(settings);
        EXPECT_EQ(holes.first, c.expectFirst) << c.fourRounds << " " << c.first << "-" << c.last;
        EXPECT_EQ(holes.last, c.expectLast) << c.fourRounds << " " << c.first << "-" << c.last;
    }
}

TEST(RoundRules, PickUpAtDoubleParWhenAllowedAndNeverBeyondTheBound)
{
    EXPECT_FALSE(MustPickUp(7, 4, true));
    EXPECT_TRUE(MustPickUp(8, 4, true));
    EXPECT_TRUE(MustPickUp(6, 3, true));
    EXPECT_FALSE(MustPickUp(8, 4, false));
    EXPECT_TRUE(MustPickUp(kMaxStrokesPerHole, 4, false));
}

TEST(RoundRules, GimmeOnlyOnTheGreenWithinTheDistance)
{
    EXPECT_TRUE(IsGimme(24.0f, true, 24));
    EXPECT_TRUE(IsGimme(24.4f, true, 24));
    EXPECT_FALSE(IsGimme(24.6f, true, 24));
    EXPECT_FALSE(IsGimme(10.0f, false, 24));
    EXPECT_FALSE(IsGimme(1.0f, true, 0));
}

namespace
{
// A card from the strokes of holes 1 to n, all par 4 unless given, stroke index = hole number.
Card MakeCard(const std::vector<int>& strokes, int handicap = 0, const std::vector<int>& pars = {})
{
    Card card;
    card.playingHandicap = handicap;
    for (size_t i = 0; i < strokes.size(); ++i)
    {
        card.holes[i].strokes = strokes[i];
        card.holes[i].par = i < pars.size() ? pars[i] : 4;
        card.holes[i].strokeIndex = static_cast<int>(i) + 1;
    }
    return card;
}
} // namespace

TEST(RoundScoring, HandicapStrokesByStrokeIndex)
{
    struct Case
    {
        int handicap, index, expected;
    } cases[] = {{0, 1, 0}, {5, 5, 1}, {5, 6, 0}, {18, 18, 1}, {20, 2, 2}, {20, 3, 1}, {36, 18, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(HandicapStrokes(c.handicap, c.index), c.expected) << c.handicap << " " << c.index;
    EXPECT_EQ(PlayingHandicap(124), 12);
    EXPECT_EQ(PlayingHandicap(125), 13);
}

TEST(RoundScoring, StablefordPointsWithHandicapStrokes)
{
    // Par 4 holes, stroke index 1 to 4; handicap 2 gives a stroke on holes 1 and 2.
    const Card card = MakeCard({5, 6, 4, 8}, 2);
    // Hole 1: net 4 = 2; hole 2: net 5 = 1; hole 3: par = 2; hole 4: net 8 = 0.
    EXPECT_EQ(card.StablefordTotal(), 5);
    EXPECT_EQ(StablefordPoints(2, 4, 0), 4);
    EXPECT_EQ(StablefordPoints(0, 4, 1), 0);
}

TEST(RoundScoring, MatchEndsThreeAndTwo)
{
    // Side A wins holes 1, 3, 5, 9 and 16; side B wins 7 and 11; the rest are halved. After 15 A is
    // two up with three to play; winning 16 makes it three up with two to play.
    std::vector<int> a(18, 4), b(18, 4);
    for (int h : {1, 3, 5, 9, 16})
        b[h - 1] = 5;
    for (int h : {7, 11})
        a[h - 1] = 5;
    const MatchStanding standing = ScoreMatch(MakeCard(a), MakeCard(b), 1, 18, false);
    EXPECT_TRUE(standing.finished);
    EXPECT_EQ(standing.winner, 0);
    EXPECT_EQ(standing.holesPlayed, 16);
    EXPECT_EQ(standing.Result(), "3&2");
}

TEST(RoundScoring, MatchStandingsTable)
{
    struct Case
    {
        std::vector<int> a, b;
        int first, last;
        bool finished, dormie;
        std::string result;
    } cases[] = {
        // 16 of 18 played, A two up: dormie.
        {std::vector<int>{3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, std::vector<int>(16, 4), 1, 18,
         false, true, ""},
        // Holes 16 to 18: two up with one to play ends it.
        {{3, 3, 3}, {4, 4, 4}, 16, 18, true, false, "2&1"},
        {{3, 4, 4}, {4, 4, 4}, 16, 18, true, false, "1 up"},
        {{4, 4, 4}, {4, 4, 4}, 16, 18, true, false, "halved"},
        {{3}, {4}, 16, 18, false, false, ""},
    };
    for (const Case& c : cases)
    {
        std::vector<int> a(18, 0), b(18, 0);
        for (size_t i = 0; i < c.a.size(); ++i)
        {
            a[c.first - 1 + i] = c.a[i];
            b[c.first - 1 + i] = c.b[i];
        }
        const MatchStanding s = ScoreMatch(MakeCard(a), MakeCard(b), c.first, c.last, false);
        EXPECT_EQ(s.finished, c.finished) << c.result;
        EXPECT_EQ(s.dormie, c.dormie) << c.result;
        EXPECT_EQ(s.Result(), c.result);
    }
}

TEST(RoundScoring, MatchWithHandicapStrokesTurnsAHole)
{
    // B receives a stroke on hole 1 (index 1): its 5 is a net 4 and halves A's 4.
    const MatchStanding s = ScoreMatch(MakeCard({4}), MakeCard({5}, 1), 1, 1, true);
    EXPECT_EQ(s.Result(), "halved");
    EXPECT_EQ(ScoreMatch(MakeCard({4}), MakeCard({5}, 1), 1, 1, false).Result(), "1 up");
}

TEST(RoundScoring, SkinsCarryOverAndAreWon)
{
    // Three golfers, holes 1 to 4 worth 10 each: hole 1 tied (carry), hole 2 tied (carry), hole 3
    // won by golfer 2 (30), hole 4 won by golfer 0 (10).
    const std::vector<Card> cards = {MakeCard({4, 5, 4, 3}), MakeCard({4, 5, 5, 4}), MakeCard({5, 5, 3, 4})};
    const SkinsResult r = ScoreSkins(cards, std::vector<int>(18, 10), 1, 4, false);
    EXPECT_EQ(r.winnings, (std::vector<int>{10, 0, 30}));
    EXPECT_EQ(r.skinsWon, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(r.holeWinner[0], -1);
    EXPECT_EQ(r.holeWinner[2], 2);
    EXPECT_EQ(r.carry, 0);
    EXPECT_FALSE(r.lastHoleCarried);

    // A tie on the last hole leaves its value over.
    const std::vector<Card> tied = {MakeCard({3, 4}), MakeCard({4, 4})};
    const SkinsResult t = ScoreSkins(tied, std::vector<int>(18, 10), 1, 2, false);
    EXPECT_EQ(t.winnings, (std::vector<int>{10, 0}));
    EXPECT_EQ(t.carry, 10);
    EXPECT_TRUE(t.lastHoleCarried);
}

TEST(RoundScoring, StrokePlayOrderNetAndGross)
{
    const std::vector<Card> cards = {MakeCard({5, 5}), MakeCard({4, 4}), MakeCard({5, 5}, 2)};
    EXPECT_EQ(StrokePlayOrder(cards, false), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(StrokePlayOrder(cards, true), (std::vector<int>{1, 2, 0}));
}

TEST(RoundScoring, PointFormatsFromKnownCards)
{
    // Par 4 holes. Golfer 0: birdie, par, bogey, eagle; golfer 1: par, par, double, par; golfer 2:
    // par, birdie, bogey, par (handicap 2: a stroke on holes 1 and 2).
    const std::vector<Card> cards = {MakeCard({3, 4, 5, 2}), MakeCard({4, 4, 6, 4}),
                                     MakeCard({4, 3, 5, 4}, 2)};
    // Stableford: 3+2+1+4; 2+2+0+2; gross 2+3+1+2, net 3+4+1+2.
    EXPECT_EQ(StablefordTotal(cards[0], false), 10);
    EXPECT_EQ(StablefordTotal(cards[1], false), 6);
    EXPECT_EQ(StablefordTotal(cards[2], false), 8);
    EXPECT_EQ(StablefordTotal(cards[2], true), 10);
    // Par Challenge: under par wins a hole, over par loses one.
    EXPECT_EQ(ParChallengeTotal(cards[0], false), 1);
    EXPECT_EQ(ParChallengeTotal(cards[1], false), -1);
    EXPECT_EQ(ParChallengeTotal(cards[2], false), 0);
    EXPECT_EQ(ParChallengeTotal(cards[2], true), 1);
    // Low Ball: hole 1 to golfer 0, hole 2 to golfer 2, hole 3 tied, hole 4 to golfer 0; a hole not
    // finished by everybody counts for nobody.
    EXPECT_EQ(LowBallPoints(cards, 1, 4, false), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(LowBallPoints({MakeCard({3, 3}), MakeCard({4})}, 1, 2, false), (std::vector<int>{1, 0}));
}

TEST(RoundScoring, NassauThreeMatchesByTheLowestTotal)
{
    // 18 holes: A wins the front nine by one, the back nine is tied, A takes the whole round.
    std::vector<int> a(18, 4), b(18, 4);
    a[0] = 3;
    a[12] = 3;
    b[14] = 3;
    const NassauResult whole = ScoreNassau({MakeCard(a), MakeCard(b)}, 1, 18, false);
    EXPECT_EQ(whole.marks[0], (std::array<int, 3>{NASSAU_WON, NASSAU_HALVED, NASSAU_WON}));
    EXPECT_EQ(whole.marks[1], (std::array<int, 3>{NASSAU_LOST, NASSAU_HALVED, NASSAU_LOST}));
    EXPECT_GT(whole.Code(0), whole.Code(1));
    // A round on the front nine plays its front match only; it is open until every hole is played.
    const NassauResult front = ScoreNassau({MakeCard({4, 5, 4}), MakeCard({4, 4, 4})}, 1, 3, false);
    EXPECT_EQ(front.marks[1], (std::array<int, 3>{NASSAU_WON, NASSAU_OPEN, NASSAU_OPEN}));
    const NassauResult open = ScoreNassau({MakeCard({4, 5}), MakeCard({4, 4})}, 1, 3, false);
    EXPECT_EQ(open.marks[1], (std::array<int, 3>{NASSAU_OPEN, NASSAU_OPEN, NASSAU_OPEN}));
}

TEST(RoundScoring, MatchCodesRankTheWinnerAboveTheLoser)
{
    // Three holes: two up with one to play; one up after all three; halved.
    const MatchStanding decided = ScoreMatch(MakeCard({3, 3, 3}), MakeCard({4, 4, 4}), 1, 3, false);
    EXPECT_EQ(MatchCode(decided, 0), 201);
    EXPECT_EQ(MatchCode(decided, 1), -201);
    EXPECT_EQ(MatchCode(ScoreMatch(MakeCard({3, 4, 4}), MakeCard({4, 4, 4}), 1, 3, false), 1), -100);
    EXPECT_EQ(MatchCode(ScoreMatch(MakeCard({4}), MakeCard({4}), 1, 1, false), 0), 0);
}
