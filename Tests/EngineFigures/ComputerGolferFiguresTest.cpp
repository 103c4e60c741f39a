// The computer golfers' statistics over seeded rounds on our courses: each level of the one table
// of abilities scores its own average and hits its own greens, calm and in the default wind; the
// strongest plays to a tour professional's figures and level 1 to a 20-handicap golfer's; no hole
// drowns a level's tee shots or plays far above its par; and the planner's picture of its misses
// is the physics'. The seeds here are not the calibration's (the benchmark's): held-out rounds.

#include "Engine/AI/ComputerGolfer.h"
#include "Engine/GolfTestHole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using CourseData::Lie;

namespace
{
// Rounds a level plays in each weather for these tests: enough that a level's average is known
// within about half a stroke.
const int kFigureRounds = 64;
const int kFigureThreads = 4;

class ComputerGolferFiguresTest : public ::testing::Test
{
protected:
    // A golfer's planned pitches of 45 to 75 yards to a green thirty yards deep about the hole, in
    // the default wind (5 m/s) from each of eight directions, each struck exactly as planned and
    // handed to `check`.
    using PitchCheck = std::function<void(const AI::ShotContext&, const AI::ShotPlan&, const Golf::ShotResult&)>;
    static void PlayPlannedPitches(const AI::ComputerGolfer& golfer, GolfTestHole& hole, const PitchCheck& check)
    {
        for (float yards : {45.0f, 55.0f, 65.0f, 75.0f})
            for (int direction = 0; direction < 8; ++direction)
            {
                SCOPED_TRACE(std::to_string(yards) + " yd, wind from direction " + std::to_string(direction));
                hole.m_regions = {{-15.0f, yards - 15.0f, 15.0f, yards + 15.0f, Lie::Green}};
                const float heading = (static_cast<float>(direction) + 0.3f) * 0.7853982f;
                Golf::ShotSetup setup;
                const AI::ShotContext context =
                    ShotInTheWind(hole, yards, 5.0f * std::sin(heading), 5.0f * std::cos(heading), setup);
                AI::ShotPlan plan;
                ASSERT_TRUE(golfer.Plan(context, plan));
                Golf::ShotResult result;
                ASSERT_TRUE(Golf::PlayShot(*s_clubs, plan.swing, golfer.Physique(), setup, hole, result));
                check(context, plan, result);
            }
    }

    // The feet from the hole (setup.cup) a planned shot finishes on average over `shots` swings
    // missed as the golfer misses them (a ball holed counts 0).
    static double AverageFeet(const AI::ComputerGolfer& golfer, const AI::ShotPlan& plan,
                              const Golf::ShotSetup& setup, const GolfTestHole& hole, uint64_t seed, int shots)
    {
        Golf::GolfRandom random(seed);
        double feet = 0.0;
        for (int i = 0; i < shots; ++i)
        {
            SWINGINFO_MSG swing;
            golfer.Miss(plan, swing, random);
            Golf::ShotResult result;
            EXPECT_TRUE(Golf::PlayShot(*s_clubs, swing, golfer.Physique(), setup, hole, result));
            feet += result.holed ? 0.0 : 3.0 * std::hypot(result.rest.x - setup.cup.x, result.rest.z - setup.cup.z);
        }
        return feet / shots;
    }

    // The standard error of a share measured over `count` tries whose true share is `share`.
    static double StandardError(double share, int count)
    {
        return std::sqrt(share * (1.0 - share) / count);
    }

    // A shot from the fairway at the origin to a pin on the ground `yards` straight ahead (along z)
    // in a wind of (windX, windZ) m/s: the context the golfer plans it in, and in `setup` the wind
    // and start the ball flies it with.
    static AI::ShotContext ShotInTheWind(const GolfTestHole& hole, float yards, float windX, float windZ,
                                         Golf::ShotSetup& setup)
    {
        AI::ShotContext context;
        context.terrain = &hole;
        context.ball = {0.0f, 0.0f, 0.0f};
        context.lie = Lie::Fairway;
        context.pin = {0.0f, hole.HeightAt(0.0f, yards), yards};
        context.windX = windX;
        context.windZ = windZ;
        setup = Golf::ShotSetup();
        setup.windX = windX;
        setup.windZ = windZ;
        setup.from = context.ball;
        return context;
    }

    static void SetUpTestSuite()
    {
        std::string error;
        s_clubs = new Golf::ClubTable();
        ASSERT_TRUE(s_clubs->Load(PARVELLA_SOURCE_DATA, error)) << error;
        for (const char* name : {"CedarRidge", "LakesideLinks"})
        {
            CourseData::CourseFile course;
            ASSERT_TRUE(CourseData::CourseFile::Load(
                std::string(PARVELLA_SOURCE_DATA) + "/Courses/" + name + ".crs", course, error))
                << error;
            s_courses.push_back(new AI::RoundSimulator(course, *s_clubs));
        }
    }
    static void TearDownTestSuite()
    {
        for (const AI::RoundSimulator* course : s_courses)
            delete course;
        s_courses.clear();
        s_figures.clear();
        delete s_clubs;
        s_clubs = nullptr;
    }

    // A level's figures over the held-out seeds, calm or in the default wind from eight
    // directions, random pins; played once per test program and kept.
    static const AI::RoundFigures& Figures(int level, bool calm)
    {
        std::lock_guard<std::mutex> lock(s_lock);
        const int key = level * 2 + (calm ? 1 : 0);
        auto found = s_figures.find(key);
        if (found != s_figures.end())
            return found->second;
        const AI::ComputerGolfer golfer(*s_clubs, AICalcAbility::ForLevel(level));
        std::vector<const AI::RoundSimulator*> courses(s_courses.begin(), s_courses.end());
        const uint64_t first = 7000 + 1000 * static_cast<uint64_t>(key);
        return s_figures[key] = AI::PlaySeededRounds(golfer, courses, AI::StandardConditions(calm), first,
                                                     kFigureRounds, kFigureThreads);
    }

    static void Print(int level, bool calm, const AI::RoundFigures& f)
    {
        std::printf("level %d %s: %.2f (spread %.2f), greens %.1f%%, fairways %.1f%%, putts %.2f, 3-putts %.2f, "
                    "3-5 ft %.1f%%, 50-75 yd %.1f ft, 100-125 yd %.1f ft, sand saves %.1f%%, bunker shots in or "
                    "past %.1f%%, fat %.2f, thin %.2f, penalties %.2f, up and downs %.1f%%\n",
                    level, calm ? "calm" : "windy", f.Average(), f.Spread(), 100.0 * f.GreenShare(),
                    100.0 * f.FairwayShare(), f.Putts(), f.ThreePutts(), 100.0 * f.ShortPuttShare(),
                    f.NearProximity(), f.MidProximity(), 100.0 * f.SandSaveShare(),
                    100.0 * f.BunkerLeftOrPastShare(), f.Fat(), f.Thin(), f.Penalties(),
                    100.0 * f.UpAndDownShare());
    }

    static Golf::ClubTable* s_clubs;
    static std::vector<AI::RoundSimulator*> s_courses;
    static std::map<int, AI::RoundFigures> s_figures;
    static std::mutex s_lock;
};

Golf::ClubTable* ComputerGolferFiguresTest::s_clubs = nullptr;
std::vector<AI::RoundSimulator*> ComputerGolferFiguresTest::s_courses;
std::map<int, AI::RoundFigures> ComputerGolferFiguresTest::s_figures;
std::mutex ComputerGolferFiguresTest::s_lock;

class LevelFiguresTest : public ComputerGolferFiguresTest, public ::testing::WithParamInterface<int>
{
protected:
    // Each level scores within 2 strokes of its own average and hits its own share of greens
    // within 10 points, in one weather.
    static void ExpectItsOwnAverageAndGreens(int level, bool calm)
    {
        SCOPED_TRACE(calm ? "calm" : "windy");
        const AIAbilityVal values = AICalcAbility::ForLevel(level);
        const AI::RoundFigures& f = Figures(level, calm);
        Print(level, calm, f);
        ASSERT_EQ(f.Rounds(), kFigureRounds);
        EXPECT_NEAR(f.Average(), values.m_averageScore, 2.0);
        EXPECT_NEAR(f.GreenShare(), values.m_greensInRegulation, 0.10);
        // Rounds differ as a real golfer's do, more for a weaker one.
        EXPECT_GE(f.Spread(), 1.5);
        EXPECT_LE(f.Spread(), 9.0);
        ExpectItsLevelsPlaceAmongTheLevels(level, f);
    }

    // In each weather a level's fairways, pitches from 50-75 yards, up and downs after a missed
    // green, putts and penalty strokes stay where its golfers' are: the weakest no longer drives
    // straighter than the tour level nor takes most of its strokes on the green, and the weakest
    // and the 82-shooter, aiming as if their shots were straighter than they are, find water and
    // out of bounds more often than a golfer who allowed for its whole spread.
    static void ExpectItsLevelsPlaceAmongTheLevels(int level, const AI::RoundFigures& f)
    {
        struct Bands
        {
            double fairwaysLow, fairwaysHigh, nearLow, nearHigh, upAndDownLow, upAndDownHigh, puttsHigh;
            double penaltiesLow, penaltiesHigh;
        };
        static const Bands kBands[AICalcAbility::kLevels] = {
            {0.33, 0.43, 12.0, 30.0, 0.06, 0.22, 38.0, 0.95, 1.8},
            {0.38, 0.48, 15.0, 32.0, 0.12, 0.28, 36.0, 0.25, 1.3},
            {0.46, 0.60, 8.0, 22.0, 0.25, 0.45, 34.0, 0.3, 0.9},
            {0.55, 0.64, 10.0, 20.0, 0.48, 0.66, 30.5, 0.0, 0.6},
        };
        const Bands& b = kBands[level];
        EXPECT_GE(f.FairwayShare(), b.fairwaysLow);
        EXPECT_LE(f.FairwayShare(), b.fairwaysHigh);
        EXPECT_GE(f.NearProximity(), b.nearLow);
        EXPECT_LE(f.NearProximity(), b.nearHigh);
        EXPECT_GE(f.UpAndDownShare(), b.upAndDownLow);
        EXPECT_LE(f.UpAndDownShare(), b.upAndDownHigh);
        EXPECT_LE(f.Putts(), b.puttsHigh);
        EXPECT_GE(f.Penalties(), b.penaltiesLow);
        EXPECT_LE(f.Penalties(), b.penaltiesHigh);
    }

    // No hole of our courses sends more than 35% of the level's tee shots into water or plays
    // more than 1.5 strokes above the level's average for its par. The 35% is the level's share
    // over many rounds (the statistics benchmark plays 1,000 and prints the worst hole); a hole
    // plays about 64 times here, where one tee shot is a point and a half and a share's standard
    // error is six points. A hole fails when its share here is more than two standard errors over
    // 35%: a sample a hole that drowns 35% gives about one time in forty. At the limit itself
    // the test passed or failed by one tee shot with any change to the ball's flight.
    static void ExpectNoHoleDrownsOrPlaysFarAboveItsPar(const AI::RoundFigures& f)
    {
        const double kMostInWater = 0.35;
        static const char* const kCourse[] = {"Cedar Ridge", "Lakeside Links"};
        ASSERT_EQ(f.Holes().size(), 2u);
        for (size_t course = 0; course < f.Holes().size(); ++course)
        {
            ASSERT_EQ(f.Holes()[course].size(), 18u);
            for (size_t i = 0; i < f.Holes()[course].size(); ++i)
            {
                const AI::RoundFigures::Hole& hole = f.Holes()[course][i];
                SCOPED_TRACE(std::string(kCourse[course]) + " hole " + std::to_string(i + 1));
                ASSERT_GT(hole.plays, 0);
                EXPECT_LE(static_cast<double>(hole.teeShotsInWater) / hole.plays,
                          kMostInWater + 2.0 * StandardError(kMostInWater, hole.plays));
                EXPECT_LE(static_cast<double>(hole.strokes) / hole.plays, f.AverageForPar(hole.par) + 1.5);
            }
        }
    }

    // The strongest level over held-out rounds with random pins, calm and windy together: the
    // figures of the tour (PGA Tour season statistics).
    static void ExpectATourProfessionalsFigures(const AI::RoundFigures& f)
    {
        ASSERT_GE(f.Rounds(), 100);
        EXPECT_GE(f.GreenShare(), 0.62);
        EXPECT_LE(f.GreenShare(), 0.68);
        EXPECT_GE(f.Putts(), 28.5);
        EXPECT_LE(f.Putts(), 30.0);
        EXPECT_GE(f.ThreePutts(), 0.4);
        EXPECT_LE(f.ThreePutts(), 0.8);
        EXPECT_GE(f.ShortPuttShare(), 0.85);
        EXPECT_LE(f.ShortPuttShare(), 0.92);
        EXPECT_GE(f.NearProximity(), 12.0);
        EXPECT_LE(f.NearProximity(), 18.0);
        // The rounds give too few approaches from 100-125 yards for their average proximity to be
        // the level's: its standard error is more than a foot. The sample is held to the published
        // range widened by two of them (the level's proximity over many rounds, inside the range,
        // is the statistics benchmark's to show).
        const double midError = f.MidProximityError();
        EXPECT_GT(midError, 0.0);
        EXPECT_LT(midError, 1.5);
        EXPECT_GE(f.MidProximity(), 17.0 - 2.0 * midError);
        EXPECT_LE(f.MidProximity(), 23.0 + 2.0 * midError);
        // The rounds give about a hundred sand saves to make, where a share's standard error is five
        // points: the sample is held to the published range widened by two of them (the level's
        // share over many rounds, inside the range, is the statistics benchmark's to show).
        ASSERT_GT(f.SandChances(), 0);
        const double sand = f.SandSaveShare();
        const double sandError = StandardError(sand, f.SandChances());
        EXPECT_GE(sand, 0.45 - 2.0 * sandError);
        EXPECT_LE(sand, 0.60 + 2.0 * sandError);
    }

    // Level 1 (an average of 94) is a 20-handicap golfer: its greens, putts, three-putts and sand,
    // and misses that include fat and thin strikes.
    static void ExpectATwentyHandicapGolfersFigures(const AI::RoundFigures& f)
    {
        ASSERT_GE(f.Rounds(), 100);
        EXPECT_GE(f.GreenShare(), 0.15);
        EXPECT_LE(f.GreenShare(), 0.25);
        EXPECT_GE(f.Putts(), 33.0);
        EXPECT_LE(f.Putts(), 35.0);
        EXPECT_GE(f.ThreePutts(), 2.0);
        EXPECT_LE(f.ThreePutts(), 3.5);
        EXPECT_GE(f.SandSaveShare(), 0.08);
        EXPECT_LE(f.SandSaveShare(), 0.20);
        EXPECT_GE(f.BunkerLeftOrPastShare(), 0.20);
        EXPECT_LE(f.BunkerLeftOrPastShare(), 0.34);
        EXPECT_GT(f.Fat(), 0.5);
        EXPECT_GT(f.Thin(), 0.5);
        // The strongest level mishits far less.
        const AI::RoundFigures& strong = Figures(3, true);
        EXPECT_LT(strong.Fat() + strong.Thin(), 0.5 * (f.Fat() + f.Thin()));
    }
};
} // namespace

// A level's figures over held-out seeded rounds, calm and in the wind: one case a level (each
// level's rounds are played once per process, whichever case asks for them first).
TEST_P(LevelFiguresTest, PlaysToItsOwnAndItsGolfersFigures)
{
    const int level = GetParam();
    ExpectItsOwnAverageAndGreens(level, true);
    ExpectItsOwnAverageAndGreens(level, false);
    // A weaker level misses more fairways and strikes more shots fat or thin than the next
    // stronger one, in each weather; the two weak levels' pitches from 50-75 yards also finish
    // clearly farther away than the next stronger level's (the weakest once pitched as near as the
    // 20-handicap level, which mishit more often than it did).
    if (level + 1 < AICalcAbility::kLevels)
    {
        for (bool calm : {true, false})
        {
            SCOPED_TRACE(calm ? "calm" : "windy");
            const AI::RoundFigures& weaker = Figures(level, calm);
            const AI::RoundFigures& stronger = Figures(level + 1, calm);
            EXPECT_LT(weaker.FairwayShare(), stronger.FairwayShare());
            EXPECT_GT(weaker.Fat() + weaker.Thin(), stronger.Fat() + stronger.Thin());
            if (level <= 1)
            {
                EXPECT_GT(weaker.NearProximity(), stronger.NearProximity() + 2.0);
            }
        }
    }
    AI::RoundFigures both = Figures(level, true);
    both.Add(Figures(level, false));
    ExpectNoHoleDrownsOrPlaysFarAboveItsPar(both);
    if (level == 3)
    {
        ExpectATourProfessionalsFigures(both);
        // The default wind costs the tour level what it costs a tour player: half a stroke to two.
        const double windsCost = Figures(level, false).Average() - Figures(level, true).Average();
        EXPECT_GE(windsCost, 0.5);
        EXPECT_LE(windsCost, 2.0);
    }
    if (level == 1)
        ExpectATwentyHandicapGolfersFigures(both);
    // The two weak levels lose more to the default wind than the tour level: they allow too little
    // for it (a wind against lets their long irons hold greens they cannot hold in still air, and
    // used to make up for all the rest).
    if (level <= 1)
    {
        EXPECT_GT(Figures(level, false).Average() - Figures(level, true).Average(),
                  Figures(3, false).Average() - Figures(3, true).Average());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFiguresTest, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// The planner weighs its choices by its picture of its own misses; swings missed as the golfer
// misses them and flown by the physics on flat ground in still air come down where the picture
// says: the average carry (mishits' lost carry included), the spread of the line and, below a full
// swing, the spread of the carry (which grows faster than the power).
TEST_F(ComputerGolferFiguresTest, ThePlannersPictureOfItsMissesIsWhatThePhysicsFlies)
{
    struct Case
    {
        int level;
        Lie lie;
        int club;
        float power;
    };
    const Case cases[] = {
        {0, Lie::TeeBox, Golf::CLUB_DRIVER, 1.0f},        {1, Lie::Fairway, Golf::CLUB_5IRON, 1.0f},
        {1, Lie::Fairway, Golf::CLUB_PITCHING_WEDGE, 0.4f}, {1, Lie::Bunker, Golf::CLUB_SAND_WEDGE, 0.45f},
        {3, Lie::Fairway, Golf::CLUB_7IRON, 1.0f},        {3, Lie::Rough, Golf::CLUB_9IRON, 1.0f},
        {3, Lie::Fairway, Golf::CLUB_PITCHING_WEDGE, 0.75f}, {3, Lie::Fairway, Golf::CLUB_LOB_WEDGE, 0.3f},
    };
    const CourseData::FlatGround ground(Lie::Fairway);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", club " + std::to_string(c.club) + ", power " +
                     std::to_string(c.power));
        const AI::ComputerGolfer golfer(*s_clubs, AICalcAbility::ForLevel(c.level));
        AI::ShotPlan plan;
        plan.from = c.lie;
        plan.swing.m_club = static_cast<uint32_t>(c.club);
        plan.swing.m_power = c.power;
        Golf::GolfRandom random(4242 + static_cast<uint64_t>(c.club));
        const int swings = 1500;
        double carry = 0.0, side = 0.0, sideSquared = 0.0, solidCarry = 0.0, solidCarrySquared = 0.0;
        int mishits = 0;
        for (int i = 0; i < swings; ++i)
        {
            SWINGINFO_MSG swing;
            AI::Strike strike = AI::Strike::Solid;
            golfer.Miss(plan, swing, random, &strike);
            mishits += strike != AI::Strike::Solid ? 1 : 0;
            Golf::Launch launch;
            Golf::ShotResult result;
            ASSERT_TRUE(Golf::ComputeLaunch(*s_clubs, swing, c.lie, golfer.Physique(), launch));
            ASSERT_TRUE(Golf::SimulateShot(launch, Golf::ShotSetup(), ground, result));
            carry += result.carryDistance;
            if (strike == AI::Strike::Solid)
            {
                side += result.carry.x;
                sideSquared += static_cast<double>(result.carry.x) * result.carry.x;
                solidCarry += result.carryDistance;
                solidCarrySquared += static_cast<double>(result.carryDistance) * result.carryDistance;
            }
        }
        const int solid = swings - mishits;
        const double meanCarry = carry / swings;
        const double sideSpread = std::sqrt(sideSquared / solid - (side / solid) * (side / solid));
        const float expected = golfer.ExpectedCarry(c.lie, c.club, c.power);
        const AI::MissPicture picture = golfer.Picture(c.lie, c.club, c.power);
        EXPECT_NEAR(meanCarry, expected, 0.03 * expected + 0.5);
        const double pictured = picture.side * golfer.Reach().Carry(c.lie, c.club, c.power) * picture.solidCarry;
        EXPECT_NEAR(sideSpread, pictured, 0.3 * pictured + 0.5);
        EXPECT_NEAR(static_cast<double>(mishits) / swings, picture.fatChance + picture.thinChance, 0.03);
        if (c.power < 0.99f)
        {
            const double meanSolid = solidCarry / solid;
            const double carrySpread = std::sqrt(solidCarrySquared / solid - meanSolid * meanSolid);
            const double picturedLength = picture.length * golfer.Reach().Carry(c.lie, c.club, c.power);
            EXPECT_NEAR(carrySpread, picturedLength, 0.25 * picturedLength + 0.3);
        }
    }
}

// A ball in water costs its penalty and the strokes from where it is dropped, back on the line
// from the hole: a ball in the far end of a lake before the green is no nearer for it.
TEST_F(ComputerGolferFiguresTest, AWaterCarrysCostCountsFromTheDrop)
{
    GolfTestHole hole;
    hole.m_lie = Lie::Rough;
    hole.m_regions = {{-60.0f, 80.0f, 60.0f, 190.0f, Lie::Water},
                      {-12.0f, 195.0f, 12.0f, 225.0f, Lie::Green},
                      {-20.0f, -10.0f, 20.0f, 80.0f, Lie::Fairway}};
    const AI::ComputerGolfer golfer(*s_clubs, AICalcAbility::ForLevel(2));
    AI::ShotContext context;
    context.terrain = &hole;
    context.ball = {0.0f, 0.0f, 0.0f};
    context.lie = Lie::Fairway;
    context.pin = {0.0f, 0.0f, 210.0f};
    // Dropped at the lake's near bank, 131 yards from the hole, on the fairway.
    const float fromDrop = 1.0f + AI::ComputerGolfer::ExpectedStrokes(Lie::Fairway, 131.0f);
    for (float z : {90.0f, 140.0f, 185.0f})
    {
        SCOPED_TRACE(z);
        EXPECT_NEAR(golfer.CostAt(context, {0.0f, 0.0f, z}), fromDrop, 0.05f);
    }
    // Out of bounds plays again from the ball's place.
    hole.m_regions.insert(hole.m_regions.begin(), {30.0f, 0.0f, 60.0f, 300.0f, Lie::OutOfBounds});
    EXPECT_NEAR(golfer.CostAt(context, {40.0f, 0.0f, 150.0f}),
                1.0f + AI::ComputerGolfer::ExpectedStrokes(Lie::Fairway, 210.0f), 0.05f);
}

// The planner sizes a partial swing in wind by its picture of the clubs in that wind: at every
// share of a full swing it is what the physics flies (carry and what the ball does on the green),
// in a head and in a tail wind.
TEST_F(ComputerGolferFiguresTest, TheReachInWindIsWhatThePhysicsFliesAtEveryPower)
{
    const AI::ComputerGolfer golfer(*s_clubs, AICalcAbility::ForLevel(3));
    GolfTestHole green;
    green.m_lie = Lie::Green;
    for (float along : {-5.0f, 5.0f})
    {
        const AI::ClubReach reach = golfer.Reach().InWind(along, 0.0f);
        for (int club : {Golf::CLUB_7IRON, Golf::CLUB_PITCHING_WEDGE, Golf::CLUB_LOB_WEDGE})
        {
            for (float power : {0.25f, 0.45f, 0.65f, 0.75f, 0.85f, 0.95f})
            {
                SCOPED_TRACE("wind " + std::to_string(along) + " club " + std::to_string(club) + " power " +
                             std::to_string(power));
                SWINGINFO_MSG swing;
                std::memset(&swing, 0, sizeof(swing));
                swing.m_club = static_cast<uint32_t>(club);
                swing.m_power = power;
                Golf::ShotSetup setup;
                setup.windZ = along;
                Golf::ShotResult result;
                ASSERT_TRUE(Golf::PlayShot(*s_clubs, swing, golfer.Physique(), setup, green, result));
                EXPECT_NEAR(reach.Carry(Lie::Fairway, club, power), result.carryDistance,
                            1.0 + 0.04 * result.carryDistance);
                EXPECT_NEAR(reach.Total(Lie::Fairway, club, power, true), result.totalDistance,
                            1.0 + 0.04 * result.totalDistance);
            }
        }
    }
}

// A tour golfer's chips from beside the green, missed as it misses them, finish as near as a tour
// player's (about 5-9 ft from 10-30 yards off the green, fairway or fringe and rough), in calm air:
// a chip's feel for the length is its own, finer than a part swing's.
TEST_F(ComputerGolferFiguresTest, ATourChipFinishesNearTheHole)
{
    const AI::ComputerGolfer golfer(*s_clubs, AICalcAbility::ForLevel(3));
    const int kShots = 200;
    struct Case
    {
        Lie lie;
        float yards;    // to the hole
        float offGreen; // yards of the lie before the green's edge
        double mostFeet;
    };
    const Case cases[] = {
        {Lie::Fairway, 12.0f, 5.0f, 7.0}, {Lie::Fairway, 20.0f, 8.0f, 8.0}, {Lie::Fairway, 28.0f, 12.0f, 10.0},
        {Lie::Rough, 15.0f, 5.0f, 9.0},   {Lie::Rough, 25.0f, 8.0f, 11.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.yards) + " yd, " + std::to_string(c.offGreen) + " off the green, lie " +
                     std::to_string(static_cast<int>(c.lie)));
        GolfTestHole hole;
        hole.m_lie = Lie::Rough;
        hole.m_regions = {{-15.0f, c.offGreen, 15.0f, c.yards + 12.0f, Lie::Green},
                          {-15.0f, -5.0f, 15.0f, c.offGreen, c.lie}};
        Golf::ShotSetup setup;
        AI::ShotContext context = ShotInTheWind(hole, c.yards, 0.0f, 0.0f, setup);
        context.lie = c.lie;
        AI::ShotPlan plan;
        ASSERT_TRUE(golfer.Plan(context, plan));
        setup.hasCup = true;
        setup.cup = context.pin;
        const double feet = AverageFeet(golfer, plan, setup, hole, 5200 + static_cast<uint64_t>(c.yards), kShots);
        std::printf("chip of %.0f yd from lie %d: club %u at %.2f, %.1f ft from the hole on average\n", c.yards,
                    static_cast<int>(c.lie), plan.swing.m_club, plan.swing.m_power, feet);
        EXPECT_LE(feet, c.mostFeet);
    }
}

// A tour golfer's part swings from 55-60 yards in calm air (a lob wedge at four fifths of full
// power), missed as it misses them, finish as near as a tour player's from 50-75 yards (15-16 ft)
// and no nearer: a part swing's length is less sure than a chip's.
TEST_F(ComputerGolferFiguresTest, ATourPartSwingFinishesAsNearAsATourPlayersAndNoNearer)
{
    const AI::ComputerGolfer golfer(*s_clubs, AICalcAbility::ForLevel(3));
    GolfTestHole hole;
    hole.m_lie = Lie::Fairway;
    for (float yards : {55.0f, 60.0f})
    {
        SCOPED_TRACE(std::to_string(yards) + " yd");
        hole.m_regions = {{-30.0f, yards - 25.0f, 30.0f, yards + 25.0f, Lie::Green}};
        Golf::ShotSetup setup;
        const AI::ShotContext context = ShotInTheWind(hole, yards, 0.0f, 0.0f, setup);
        AI::ShotPlan plan;
        ASSERT_TRUE(golfer.Plan(context, plan));
        EXPECT_GE(plan.swing.m_power, 0.6f);
        EXPECT_LT(plan.swing.m_power, 0.9f);
        setup.hasCup = true;
        setup.cup = context.pin;
        const double feet = AverageFeet(golfer, plan, setup, hole, 77, 400);
        EXPECT_GE(feet, 12.0);
        EXPECT_LE(feet, 18.0);
    }
}

// A tour golfer's pitches at a green into the default wind, missed as it misses them, finish as
// near as a tour player's (15-16 ft from 50-75 yards): the planner allows for the wind taking
// more or less of the run at each power, and for the ball checking up or spinning back.
TEST_F(ComputerGolferFiguresTest, ATourPitchIntoTheWindFinishesNearTheHole)
{
    const AI::ComputerGolfer golfer(*s_clubs, AICalcAbility::ForLevel(3));
    GolfTestHole hole;
    hole.m_lie = Lie::Fairway;
    const int kShots = 200;
    for (float yards : {50.0f, 60.0f, 70.0f})
    {
        hole.m_regions = {{-30.0f, yards - 25.0f, 30.0f, yards + 25.0f, Lie::Green}};
        {
            const float along = -5.0f;
            SCOPED_TRACE(std::to_string(yards) + " yd");
            Golf::ShotSetup setup;
            const AI::ShotContext context = ShotInTheWind(hole, yards, 0.0f, along, setup);
            AI::ShotPlan plan;
            ASSERT_TRUE(golfer.Plan(context, plan));
            setup.hasCup = true;
            setup.cup = context.pin;
            EXPECT_LE(AverageFeet(golfer, plan, setup, hole, 4100 + static_cast<uint64_t>(yards), kShots), 15.0);
        }
    }
}

// A tour golfer's pitch at a sloping green, in the default wind from any side, struck as planned
// finishes where it was planned to: the rehearsal's correction of the line (a cross wind carries
// the ball on sideways after it lands, the slope turns it) and of the length is kept unless the
// new length itself would bring the golfer's spread into trouble.
TEST_F(ComputerGolferFiguresTest, ATourPitchStruckAsPlannedFinishesWhereItWasPlannedInAnyWind)
{
    const AI::ComputerGolfer golfer(*s_clubs, AICalcAbility::ForLevel(3));
    GolfTestHole hole;
    hole.m_lie = Lie::Fairway;
    hole.m_slopeX = 0.03f;
    PlayPlannedPitches(golfer, hole,
                       [](const AI::ShotContext& context, const AI::ShotPlan& plan, const Golf::ShotResult& result)
                       {
                           // A swing sized to the hole is aimed at it; a full wedge, which
                           // cannot be sized, may be planned to stop a few yards short.
                           EXPECT_LT(std::hypot(plan.target.x - context.pin.x, plan.target.z - context.pin.z),
                                     plan.swing.m_power < 0.99f ? 3.0f : 4.0f);
                           EXPECT_LE(std::hypot(result.rest.x - plan.target.x, result.rest.z - plan.target.z), 1.5f);
                       });
}

// A tour golfer's pitch at a green that slopes up towards it (straight up or up and across), in the
// default wind from any side, struck as planned finishes by the hole: the planner's picture of the
// run knows no slope, and the rehearsal's corrected length is weighed by where it really sends the
// ball rather than by that picture (which would take the correction for a shot sent past the hole).
TEST_F(ComputerGolferFiguresTest, ATourPitchUpASlopeStruckAsPlannedFinishesByTheHole)
{
    const AI::ComputerGolfer golfer(*s_clubs, AICalcAbility::ForLevel(3));
    struct Slope
    {
        float across, up;
    };
    for (const Slope& slope : {Slope{0.0f, 0.03f}, Slope{0.03f, 0.03f}})
    {
        SCOPED_TRACE("slope " + std::to_string(slope.across) + " across, " + std::to_string(slope.up) + " up");
        GolfTestHole hole;
        hole.m_lie = Lie::Fairway;
        hole.m_slopeX = slope.across;
        hole.m_slopeZ = slope.up;
        double yardsAway = 0.0;
        int shots = 0;
        PlayPlannedPitches(golfer, hole,
                           [&](const AI::ShotContext& context, const AI::ShotPlan&, const Golf::ShotResult& result)
                           {
                               yardsAway += std::hypot(result.rest.x - context.pin.x, result.rest.z - context.pin.z);
                               ++shots;
                           });
        ASSERT_EQ(shots, 32);
        EXPECT_LE(yardsAway / shots, 1.0);
    }
}

// Approaches of 80 to 140 yards at a deep green straight into the default wind and straight down
// it, struck exactly as planned: the tour golfer allows for the whole wind and finishes by the hole
// either way; a weaker golfer allows for less of it, so its ball goes farther on down the wind
// than into it.
TEST_F(ComputerGolferFiguresTest, AWeakerGolferAllowsLessForTheWind)
{
    // Yards farther on down the wind than into it, over the approaches, by level.
    double farther[AICalcAbility::kLevels] = {};
    for (int level = 0; level < AICalcAbility::kLevels; ++level)
    {
        const AI::ComputerGolfer golfer(*s_clubs, AICalcAbility::ForLevel(level));
        for (float yards : {80.0f, 100.0f, 120.0f, 140.0f})
        {
            GolfTestHole hole;
            hole.m_lie = Lie::Fairway;
            hole.m_regions = {{-40.0f, yards - 40.0f, 40.0f, yards + 40.0f, Lie::Green}};
            for (float along : {-5.0f, 5.0f})
            {
                SCOPED_TRACE("level " + std::to_string(level) + ", " + std::to_string(yards) + " yd, wind " +
                             std::to_string(along));
                Golf::ShotSetup setup;
                const AI::ShotContext context = ShotInTheWind(hole, yards, 0.0f, along, setup);
                AI::ShotPlan plan;
                ASSERT_TRUE(golfer.Plan(context, plan));
                Golf::ShotResult result;
                ASSERT_TRUE(Golf::PlayShot(*s_clubs, plan.swing, golfer.Physique(), setup, hole, result));
                const double past = result.rest.z - context.pin.z;
                if (level == AICalcAbility::kLevels - 1)
                    EXPECT_LE(std::fabs(past), 5.0);
                farther[level] += along > 0.0f ? past : -past;
            }
        }
    }
    // A yard a shot or more beyond the tour golfer over the eight shots.
    for (int level = 0; level + 1 < AICalcAbility::kLevels; ++level)
        EXPECT_GT(farther[level], farther[AICalcAbility::kLevels - 1] + 8.0) << "level " << level;
}
