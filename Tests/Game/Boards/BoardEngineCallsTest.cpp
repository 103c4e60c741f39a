// What the boards ask of the engine: how many games the groups made, a golfer's strokes of the
// round in play by nines, the handicap in whole strokes, and the course rating.

#include "EngineTypes/Course.h"

#include "BoardsFixture.h"

#include <vector>

namespace
{
using BoardEngineCallsTest = BoardsTest;

TEST_F(BoardEngineCallsTest, TheGameCountReachesOnePastTheHighestGroupWithAGame)
{
    const struct
    {
        std::vector<int> groups; // one golfer in each
        int games;
    } cases[] = {{{}, 0}, {{0}, 1}, {{0, 1}, 2}, {{0, 2}, 3}, {{3}, 4}};
    for (const auto& c : cases)
    {
        for (int group : c.groups)
            AddGolfer("G" + std::to_string(group), group, {4});
        MakeGames(4);
        EXPECT_EQ(CGameCommand().GetNumTotalGames(), c.games) << testing::PrintToString(c.groups);
        TearDown();
    }
}

TEST(BoardPlayerScores, TheRoundInPlayIsSplitIntoItsNines)
{
    const struct
    {
        int running; // the running hole number
        int out, in; // strokes of holes 1-9 and 10-18 of the round in play
    } cases[] = {
        {1, 4, 0}, // only hole 1 has strokes so far
        {5, 20, 0},   {12, 36, 12},
        {18, 36, 36}, {19, 5, 0}, // the second round has begun: the first round's strokes are not in it
        {36, 45, 45}, {72, 54, 54},
    };
    for (const auto& c : cases)
    {
        HumanPlayer golfer;
        // Four strokes a hole in the first round, five in the second, six in the others, on every
        // hole up to the running one.
        for (int hole = 1; hole <= c.running; ++hole)
            golfer.SetStrokesEntry(hole, hole <= 18 ? 4 : (hole <= 36 ? 5 : 6));
        golfer.SetRunningHoleNumber(c.running);
        EXPECT_EQ(golfer.OutScore(), c.out) << c.running;
        EXPECT_EQ(golfer.InScore(), c.in) << c.running;
        EXPECT_EQ(golfer.GetAdjustedStrokes(c.running, true),
                  c.running <= 18 ? 4 : (c.running <= 36 ? 5 : 6));
    }
}

TEST(BoardPlayerScores, TheHandicapIsRoundedToWholeStrokes)
{
    const struct
    {
        int tenths;
        int strokes;
    } cases[] = {{0, 0}, {124, 12}, {125, 13}, {360, 36}, {-24, -2}, {-25, -3}};
    for (const auto& c : cases)
    {
        HumanPlayer golfer;
        golfer.SetHandicap(c.tenths);
        EXPECT_EQ(golfer.GetLocalHandicap(), c.strokes) << c.tenths;
    }
}

TEST_F(BoardEngineCallsTest, TheCourseIsRatedAtItsPar)
{
    ASSERT_TRUE(LoadCourse());
    CCourse* course = CCourseManager::Instance().GetCourse();
    EXPECT_GE(course->GetPar(), 54);
    EXPECT_FLOAT_EQ(course->GetEffectiveCoursePar(), static_cast<float>(course->GetPar()));
    EXPECT_FLOAT_EQ(course->GetCourseScoreVelocity(), static_cast<float>(course->GetPar()));
}
} // namespace
