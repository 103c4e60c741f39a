// The computer golfers: their choices on small made-up holes, their misses by ability, and whole
// rounds on our par-72 courses played by the engine alone.

#include "Engine/AI/ComputerGolfer.h"
#include "Engine/GolfTestHole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <vector>

using CourseData::Lie;

namespace
{
struct Totals
{
    int rounds = 0;
    double strokes = 0.0;
    double strokesSquared = 0.0;
    double fairways = 0.0;
    double fairwayChances = 0.0;
    double greens = 0.0;
    double putts = 0.0;
    int worstHole = 0;

    void Add(const AI::RoundStats& round)
    {
        ++rounds;
        strokes += round.strokes;
        strokesSquared += static_cast<double>(round.strokes) * round.strokes;
        fairways += round.fairways;
        fairwayChances += round.fairwayChances;
        greens += round.greens;
        putts += round.putts;
        for (const AI::HoleStats& hole : round.holes)
            worstHole = std::max(worstHole, hole.strokes);
    }
    double Average() const { return strokes / rounds; }
    double Spread() const { return std::sqrt(strokesSquared / rounds - Average() * Average()); }
    double FairwayShare() const { return fairways / fairwayChances; }
    double GreenShare() const { return greens / (18.0 * rounds); }
    double Putts() const { return putts / rounds; }
};

class ComputerGolferTest : public ::testing::Test
{
protected:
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
            ASSERT_EQ(course.Par(), 72);
            s_courses.push_back(new AI::RoundSimulator(course, *s_clubs));
        }
        s_strong = new AI::ComputerGolfer(*s_clubs, AICalcAbility::ForLevel(3));
        s_weak = new AI::ComputerGolfer(*s_clubs, AICalcAbility::ForLevel(0));
    }
    static void TearDownTestSuite()
    {
        for (AI::RoundSimulator* course : s_courses)
            delete course;
        s_courses.clear();
        delete s_strong;
        delete s_weak;
        delete s_clubs;
    }

    // Rounds with the seeds first to first + count - 1, alternating the two courses; played on a
    // few threads, each round with its own random source, so the totals do not depend on them.
    static Totals PlayRounds(const AI::ComputerGolfer& golfer, uint64_t first, int count)
    {
        return PlayRounds(golfer, first, count,
                          std::vector<const AI::RoundSimulator*>(s_courses.begin(), s_courses.end()));
    }
    // The same on the given courses, in turn.
    static Totals PlayRounds(const AI::ComputerGolfer& golfer, uint64_t first, int count,
                             const std::vector<const AI::RoundSimulator*>& courses)
    {
        std::vector<std::future<AI::RoundStats>> rounds;
        for (int i = 0; i < count; ++i)
        {
            rounds.push_back(std::async(
                std::launch::deferred,
                [&golfer, &courses, first, i]()
                {
                    Golf::GolfRandom random(first + static_cast<uint64_t>(i));
                    return courses[static_cast<size_t>(i) % courses.size()]->PlayRound(golfer, random);
                }));
        }
        // Four at a time keep the machine's other work going.
        const int threads = 4;
        std::vector<std::future<void>> workers;
        for (int t = 0; t < threads; ++t)
        {
            workers.push_back(std::async(std::launch::async,
                                         [&rounds, t, count]()
                                         {
                                             for (int i = t; i < count; i += threads)
                                                 rounds[static_cast<size_t>(i)].wait();
                                         }));
        }
        for (std::future<void>& worker : workers)
            worker.wait();
        Totals totals;
        for (std::future<AI::RoundStats>& round : rounds)
            totals.Add(round.get());
        return totals;
    }

    static AI::ShotContext Context(const GolfTestHole& hole, CourseData::Vec3 ball, Lie lie,
                                   CourseData::Vec3 pin)
    {
        AI::ShotContext context;
        context.terrain = &hole;
        context.ball = ball;
        context.lie = lie;
        context.pin = pin;
        return context;
    }

    static Golf::ClubTable* s_clubs;
    static std::vector<AI::RoundSimulator*> s_courses;
    static AI::ComputerGolfer* s_strong;
    static AI::ComputerGolfer* s_weak;
};

Golf::ClubTable* ComputerGolferTest::s_clubs = nullptr;
std::vector<AI::RoundSimulator*> ComputerGolferTest::s_courses;
AI::ComputerGolfer* ComputerGolferTest::s_strong = nullptr;
AI::ComputerGolfer* ComputerGolferTest::s_weak = nullptr;
} // namespace

TEST_F(ComputerGolferTest, StrongGolferScoresNearParAndWeakOneAboutNinetyOrMore)
{
    ASSERT_TRUE(s_strong->IsReady());
    ASSERT_TRUE(s_weak->IsReady());
    const Totals strong = PlayRounds(*s_strong, 1000, 100);
    const Totals weak = PlayRounds(*s_weak, 5000, 100);
    RecordProperty("strong", std::to_string(strong.Average()));
    std::printf("strong: %.2f (spread %.2f), fairways %.1f%%, greens %.1f%%, putts %.2f\n", strong.Average(),
                strong.Spread(), 100.0 * strong.FairwayShare(), 100.0 * strong.GreenShare(), strong.Putts());
    std::printf("weak: %.2f (spread %.2f), fairways %.1f%%, greens %.1f%%, putts %.2f\n", weak.Average(),
                weak.Spread(), 100.0 * weak.FairwayShare(), 100.0 * weak.GreenShare(), weak.Putts());

    EXPECT_GE(strong.Average(), 70.0);
    EXPECT_LE(strong.Average(), 75.0);
    EXPECT_GE(strong.Spread(), 1.5); // rounds differ as a real golfer's do
    EXPECT_LE(strong.Spread(), 5.0);
    EXPECT_GE(strong.FairwayShare(), 0.5);
    EXPECT_LE(strong.FairwayShare(), 0.72);
    EXPECT_GE(strong.GreenShare(), 0.5);
    EXPECT_LE(strong.GreenShare(), 0.78);
    EXPECT_GE(strong.Putts(), 27.0);
    EXPECT_LE(strong.Putts(), 31.5);

    EXPECT_GE(weak.Average(), 90.0);
    EXPECT_LE(weak.Average(), 110.0);
    EXPECT_LT(weak.GreenShare(), strong.GreenShare());
    EXPECT_GT(weak.Putts(), strong.Putts());
    EXPECT_LE(weak.worstHole, 10); // picked up at the maximum
}

TEST_F(ComputerGolferTest, InTheDefaultWindAStrongGolferStillScoresNearParAndAWeakOneAboutNinetyOrMore)
{
    // The settings' default wind strength is 5 m/s, from a direction the round's seed draws: here
    // eight directions around the compass on both courses. A planner that takes its calm yardages
    // into the wind comes up short, and one that aims straight at the pin is blown off the greens.
    std::string error;
    std::vector<std::unique_ptr<AI::RoundSimulator>> windy;
    for (const char* name : {"CedarRidge", "LakesideLinks"})
    {
        CourseData::CourseFile course;
        ASSERT_TRUE(CourseData::CourseFile::Load(
            std::string(PARVELLA_SOURCE_DATA) + "/Courses/" + name + ".crs", course, error))
            << error;
        for (int direction = 0; direction < 8; ++direction)
        {
            const double heading = (direction + 0.3) * 0.7853981633974483;
            windy.push_back(std::make_unique<AI::RoundSimulator>(course, *s_clubs));
            windy.back()->SetWind(static_cast<float>(5.0 * std::sin(heading)),
                                  static_cast<float>(5.0 * std::cos(heading)));
        }
    }
    std::vector<const AI::RoundSimulator*> courses;
    for (const auto& course : windy)
        courses.push_back(course.get());
    const Totals strong = PlayRounds(*s_strong, 2000, 112, courses);
    const Totals weak = PlayRounds(*s_weak, 6000, 112, courses);
    std::printf("wind 5 m/s, strong: %.2f (spread %.2f), fairways %.1f%%, greens %.1f%%, putts %.2f\n",
                strong.Average(), strong.Spread(), 100.0 * strong.FairwayShare(), 100.0 * strong.GreenShare(),
                strong.Putts());
    std::printf("wind 5 m/s, weak: %.2f (spread %.2f), fairways %.1f%%, greens %.1f%%, putts %.2f\n",
                weak.Average(), weak.Spread(), 100.0 * weak.FairwayShare(), 100.0 * weak.GreenShare(),
                weak.Putts());
    EXPECT_GE(strong.Average(), 70.0);
    EXPECT_LE(strong.Average(), 75.5);
    EXPECT_GT(strong.GreenShare(), 0.55);
    EXPECT_GE(weak.Average(), 90.0);
    EXPECT_LE(weak.Average(), 112.0);
}

TEST_F(ComputerGolferTest, AGolferMadeStrongerPlaysBetter)
{
    AIAbilityVal values = AICalcAbility::ForLevel(1);
    const AI::ComputerGolfer before(*s_clubs, values);
    values.m_driveDistance += 20.0f * 36.0f;
    values.m_driveAccuracy += 0.15f;
    values.m_greensInRegulation += 0.3f;
    values.m_puttsPerHole -= 0.4f;
    values.m_averageScore -= 12.0f;
    const AI::ComputerGolfer after(*s_clubs, values);
    EXPECT_GT(after.Physique().strength, before.Physique().strength);
    const Totals weaker = PlayRounds(before, 300, 40);
    const Totals stronger = PlayRounds(after, 300, 40);
    EXPECT_LT(stronger.Average() + 3.0, weaker.Average());
}

TEST_F(ComputerGolferTest, TheSameSeedPlaysTheSameRound)
{
    std::vector<AI::ShotLog> first, second;
    AI::RoundSimulator& again = *s_courses[1];
    Golf::GolfRandom random(77);
    again.SetLog(&first);
    const AI::RoundStats a = again.PlayRound(*s_weak, random);
    random.Seed(77);
    again.SetLog(&second);
    const AI::RoundStats b = again.PlayRound(*s_weak, random);
    ASSERT_EQ(first.size(), second.size());
    ASSERT_GT(first.size(), 60u);
    EXPECT_EQ(a.strokes, b.strokes);
    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(first[i].club, second[i].club);
        EXPECT_EQ(first[i].power, second[i].power);
        EXPECT_EQ(first[i].yardsAfter, second[i].yardsAfter);
    }
    // Another seed plays another round.
    std::vector<AI::ShotLog> third;
    random.Seed(78);
    again.SetLog(&third);
    again.PlayRound(*s_weak, random);
    bool differs = third.size() != first.size();
    for (size_t i = 0; !differs && i < first.size(); ++i)
        differs = first[i].yardsAfter != third[i].yardsAfter;
    EXPECT_TRUE(differs);
    again.SetLog(nullptr);
}

// Water across the hole from 170 to 215 yards, the green beyond it.
TEST_F(ComputerGolferTest, LaysUpShortOfWaterWhenTheCarryIsBeyondItAndGoesOverWhenEasy)
{
    GolfTestHole hole;
    hole.m_lie = Lie::Rough;
    hole.m_regions = {{-60.0f, 170.0f, 60.0f, 215.0f, Lie::Water},
                      {-12.0f, 225.0f, 12.0f, 250.0f, Lie::Green},
                      {-20.0f, -10.0f, 20.0f, 170.0f, Lie::Fairway}};
    const CourseData::Vec3 pin{0.0f, 0.0f, 237.0f};

    // From 237 yards the weak golfer cannot carry 215 yards of a 237-yard shot safely.
    AI::ShotPlan plan;
    ASSERT_TRUE(s_weak->Plan(Context(hole, {0.0f, 0.0f, 0.0f}, Lie::Fairway, pin), plan));
    EXPECT_LT(plan.target.z, 170.0f);
    EXPECT_TRUE(plan.swing.m_club > Golf::CLUB_DRIVER);

    // From 100 yards short of the pin (the water 22 to 67 yards ahead) it goes for the green.
    ASSERT_TRUE(s_weak->Plan(Context(hole, {0.0f, 0.0f, 137.0f}, Lie::Fairway, pin), plan));
    EXPECT_GT(plan.target.z, 215.0f);
    EXPECT_NEAR(plan.target.z, pin.z, 10.0f);
    EXPECT_FALSE(plan.layUp);
}

TEST_F(ComputerGolferTest, ChoosesTheClubWhoseCarryFitsTheDistance)
{
    const int clubs[] = {Golf::CLUB_4IRON, Golf::CLUB_6IRON, Golf::CLUB_8IRON, Golf::CLUB_PITCHING_WEDGE};
    for (int club : clubs)
    {
        const float yards = s_strong->Reach().Total(Lie::Fairway, club, 1.0f, true);
        SCOPED_TRACE(std::to_string(club) + " at " + std::to_string(yards));
        GolfTestHole hole;
        hole.m_regions = {{-15.0f, yards - 15.0f, 15.0f, yards + 15.0f, Lie::Green}};
        AI::ShotPlan plan;
        ASSERT_TRUE(
            s_strong->Plan(Context(hole, {0.0f, 0.0f, 0.0f}, Lie::Fairway, {0.0f, 0.0f, yards}), plan));
        EXPECT_NEAR(static_cast<int>(plan.swing.m_club), club, 1);
        EXPECT_GT(plan.swing.m_power, 0.85f);
        // A perfect strike is planned a little past the pin: the golfer's misses cost distance.
        EXPECT_GE(plan.target.z, yards - 1.0f);
        EXPECT_LE(plan.target.z, yards + 0.06f * yards);
        EXPECT_FALSE(plan.putt);
    }
    // A short pitch is a partial wedge (the slow ball's greater drag asks about two thirds of a
    // full swing of the lob wedge for 40 yards), planned to stop at the pin.
    GolfTestHole hole;
    hole.m_regions = {{-15.0f, 25.0f, 15.0f, 60.0f, Lie::Green}};
    AI::ShotPlan plan;
    ASSERT_TRUE(s_strong->Plan(Context(hole, {0.0f, 0.0f, 0.0f}, Lie::Fairway, {0.0f, 0.0f, 40.0f}), plan));
    EXPECT_GE(static_cast<int>(plan.swing.m_club), Golf::CLUB_PITCHING_WEDGE);
    EXPECT_LT(plan.swing.m_power, 0.7f);
    EXPECT_NEAR(plan.target.z, 40.0f, 3.0f);
}

// Up a hill the ball stops shorter than the planner's flat-ground picture of it: a club whose perfect
// strike, rehearsed on the real ground, finishes at the hole though short of its planned spot is a
// good shot, kept at the strokes planned, and not passed over for a club that finishes farther away.
TEST_F(ComputerGolferTest, KeepsAShotWhoseRehearsalFinishesNearerTheHoleThanPlanned)
{
    struct Case
    {
        Lie lie;
        float yards;
    };
    const Case cases[] = {{Lie::Rough, 130.0f}, {Lie::Fairway, 130.0f}, {Lie::Rough, 160.0f}, {Lie::Rough, 190.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.lie == Lie::Rough ? "rough" : "fairway") + " at " + std::to_string(c.yards));
        GolfTestHole hole;
        hole.m_lie = Lie::Rough;
        hole.m_slopeZ = 0.08f;
        hole.m_regions = {{-5.0f, -5.0f, 5.0f, 5.0f, c.lie},
                          {-15.0f, c.yards - 15.0f, 15.0f, c.yards + 15.0f, Lie::Green}};
        const CourseData::Vec3 pin{0.0f, hole.HeightAt(0.0f, c.yards), c.yards};
        AI::ShotPlan plan;
        ASSERT_TRUE(s_strong->Plan(Context(hole, {0.0f, 0.0f, 0.0f}, c.lie, pin), plan));
        EXPECT_LT(plan.expectedStrokes, AI::ComputerGolfer::ExpectedStrokes(c.lie, c.yards) + 0.5f);

        Golf::ShotSetup setup;
        Golf::ShotResult perfect;
        ASSERT_TRUE(Golf::PlayShot(*s_clubs, plan.swing, s_strong->Physique(), setup, hole, perfect));
        EXPECT_LT(std::hypot(perfect.rest.x - pin.x, perfect.rest.z - pin.z), 5.0f);
    }
}

TEST_F(ComputerGolferTest, TakesMoreClubIntoTheWindLessWithItAndAimsIntoACrossWind)
{
    // A full 7-iron to a green in calm air; in wind the plan changes club and line, and the planned
    // swing struck perfectly still stops near the pin.
    const float yards = s_strong->Reach().Total(Lie::Fairway, Golf::CLUB_7IRON, 1.0f, true);
    GolfTestHole hole;
    hole.m_regions = {{-20.0f, yards - 20.0f, 20.0f, yards + 20.0f, Lie::Green}};
    const CourseData::Vec3 pin{0.0f, 0.0f, yards};
    AI::ShotContext calm = Context(hole, {0.0f, 0.0f, 0.0f}, Lie::Fairway, pin);
    AI::ShotPlan still;
    ASSERT_TRUE(s_strong->Plan(calm, still));
    const int calmClub = static_cast<int>(still.swing.m_club);
    struct Case
    {
        const char* name;
        float windX, windZ;
        int minClubs, maxClubs; // clubs longer than in calm air (a smaller index)
        float minAim, maxAim;   // radians, positive to the right
    };
    const Case cases[] = {
        {"head wind 6 m/s", 0.0f, -6.0f, 1, 3, -0.02f, 0.02f},
        {"tail wind 6 m/s", 0.0f, 6.0f, -3, 0, -0.02f, 0.02f},
        {"wind from the left 6 m/s", 6.0f, 0.0f, -1, 1, -0.2f, -0.02f},
        {"wind from the right 6 m/s", -6.0f, 0.0f, -1, 1, 0.02f, 0.2f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AI::ShotContext context = calm;
        context.windX = c.windX;
        context.windZ = c.windZ;
        AI::ShotPlan plan;
        ASSERT_TRUE(s_strong->Plan(context, plan));
        const int longer = calmClub - static_cast<int>(plan.swing.m_club);
        EXPECT_GE(longer, c.minClubs);
        EXPECT_LE(longer, c.maxClubs);
        EXPECT_GE(plan.swing.m_aimAngle, c.minAim);
        EXPECT_LE(plan.swing.m_aimAngle, c.maxAim);
        Golf::ShotSetup setup;
        setup.windX = c.windX;
        setup.windZ = c.windZ;
        Golf::ShotResult result;
        ASSERT_TRUE(Golf::PlayShot(*s_clubs, plan.swing, s_strong->Physique(), setup, hole, result));
        EXPECT_LT(std::hypot(result.rest.x - pin.x, result.rest.z - pin.z), 8.0f);
    }
}

TEST_F(ComputerGolferTest, PuttsAimUpTheBreakAndFinishALittlePast)
{
    // Putts on the green, and from the fringe (the first yards of the line on the slower fringe):
    // a putt from the fringe planned as if all of it rolled on the green came up short.
    struct Case
    {
        float slopeX;
        int side;      // the sign of the aim off the straight line
        float fringe;  // yards of fringe from the ball towards the hole
        float yards;   // to the hole
    };
    const Case cases[] = {{0.0f, 0, 0.0f, 8.0f},  {0.025f, 1, 0.0f, 8.0f}, {-0.025f, -1, 0.0f, 8.0f},
                          {0.0f, 0, 2.0f, 8.0f},  {0.0f, 0, 5.0f, 8.0f},   {0.0f, 0, 4.0f, 14.0f},
                          {0.025f, 1, 3.0f, 10.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("slope " + std::to_string(c.slopeX) + ", fringe " + std::to_string(c.fringe) + " yd, " +
                     std::to_string(c.yards) + " yd");
        GolfTestHole hole;
        hole.m_lie = Lie::Green;
        hole.m_slopeX = c.slopeX;
        if (c.fringe > 0.0f)
            hole.m_regions.push_back({-20.0f, -20.0f, 20.0f, c.fringe, Lie::Fringe});
        const CourseData::Vec3 pin{0.0f, 0.0f, c.yards};
        AI::ShotPlan plan;
        ASSERT_TRUE(s_strong->Plan(
            Context(hole, {0.0f, 0.0f, 0.0f}, c.fringe > 0.0f ? Lie::Fringe : Lie::Green, pin), plan));
        ASSERT_TRUE(plan.putt);
        EXPECT_EQ(plan.swing.m_club, static_cast<uint32_t>(Golf::CLUB_PUTTER));
        if (c.side == 0)
            EXPECT_NEAR(plan.swing.m_aimAngle, 0.0f, 1e-3f);
        else
            EXPECT_GT(plan.swing.m_aimAngle * c.side, 0.02f);

        // The putt as planned drops; without the cup it would stop a little past: 0.25 to 0.55 m
        // on the green, from the fringe (whose roll the golfer judges less exactly) 0.1 to 0.55 m.
        Golf::ShotSetup setup;
        setup.hasCup = true;
        setup.cup = pin;
        Golf::ShotResult result;
        ASSERT_TRUE(Golf::PlayShot(*s_clubs, plan.swing, s_strong->Physique(), setup, hole, result));
        EXPECT_TRUE(result.holed);
        setup.hasCup = false;
        ASSERT_TRUE(Golf::PlayShot(*s_clubs, plan.swing, s_strong->Physique(), setup, hole, result));
        const float past = (result.rest.z - pin.z) * 0.9144f;
        EXPECT_GE(past, c.fringe > 0.0f ? 0.1f : 0.25f);
        EXPECT_LE(past, 0.55f);
    }
}

TEST_F(ComputerGolferTest, AWeakGolferMissesMoreThanAStrongOne)
{
    GolfTestHole hole;
    AI::ShotPlan strongPlan, weakPlan;
    const CourseData::Vec3 pin{0.0f, 0.0f, 150.0f};
    ASSERT_TRUE(s_strong->Plan(Context(hole, {0.0f, 0.0f, 0.0f}, Lie::Fairway, pin), strongPlan));
    ASSERT_TRUE(s_weak->Plan(Context(hole, {0.0f, 0.0f, 0.0f}, Lie::Fairway, pin), weakPlan));
    auto spread =
        [](const AI::ComputerGolfer& golfer, const AI::ShotPlan& plan, double& accuracy, double& power)
    {
        Golf::GolfRandom random(9);
        accuracy = power = 0.0;
        const int draws = 400;
        for (int i = 0; i < draws; ++i)
        {
            SWINGINFO_MSG swing;
            golfer.Miss(plan, swing, random);
            EXPECT_EQ(swing.m_club, plan.swing.m_club);
            EXPECT_GE(swing.m_accuracy, -1.0f);
            EXPECT_LE(swing.m_accuracy, 1.0f);
            accuracy += swing.m_accuracy * swing.m_accuracy;
            power += (swing.m_power - plan.swing.m_power) * (swing.m_power - plan.swing.m_power);
        }
        accuracy = std::sqrt(accuracy / draws);
        power = std::sqrt(power / draws);
    };
    double strongAccuracy, strongPower, weakAccuracy, weakPower;
    spread(*s_strong, strongPlan, strongAccuracy, strongPower);
    spread(*s_weak, weakPlan, weakAccuracy, weakPower);
    EXPECT_GT(strongAccuracy, 0.02);
    EXPECT_GT(weakAccuracy, 1.5 * strongAccuracy);
    EXPECT_GT(weakPower, 1.5 * strongPower);
}

TEST_F(ComputerGolferTest, AWaterDropIsDryAndNoNearerTheHole)
{
    GolfTestHole hole;
    hole.m_regions = {{-30.0f, 100.0f, 30.0f, 140.0f, Lie::Water}};
    const CourseData::Vec3 pin{0.0f, 0.0f, 300.0f};
    struct Case
    {
        CourseData::Vec3 entry;
    };
    const Case cases[] = {{{0.0f, 0.0f, 100.5f}}, {{0.0f, 0.0f, 139.0f}}, {{29.0f, 0.0f, 120.0f}}};
    for (const Case& c : cases)
    {
        CourseData::Vec3 drop;
        ASSERT_TRUE(AI::RoundSimulator::DropPoint(hole, c.entry, pin, drop));
        EXPECT_NE(hole.LieAt(drop.x, drop.z), Lie::Water);
        const float entryYards = std::hypot(c.entry.x - pin.x, c.entry.z - pin.z);
        EXPECT_GE(std::hypot(drop.x - pin.x, drop.z - pin.z) + 0.02f, entryYards);
        EXPECT_LT(std::hypot(drop.x - c.entry.x, drop.z - c.entry.z), 45.0f);
    }
}

TEST_F(ComputerGolferTest, RefusesToPlanWithoutGroundOrFromWater)
{
    GolfTestHole hole;
    AI::ShotPlan plan;
    AI::ShotContext context = Context(hole, {0.0f, 0.0f, 0.0f}, Lie::Water, {0.0f, 0.0f, 100.0f});
    EXPECT_FALSE(s_strong->Plan(context, plan));
    context.lie = Lie::Fairway;
    context.ball.x = std::nanf("");
    EXPECT_FALSE(s_strong->Plan(context, plan));
    context.ball.x = 0.0f;
    context.windZ = INFINITY;
    EXPECT_FALSE(s_strong->Plan(context, plan));
    context.windZ = 0.0f;
    EXPECT_TRUE(s_strong->Plan(context, plan));
    context.terrain = nullptr;
    EXPECT_FALSE(s_strong->Plan(context, plan));
    const Golf::ClubTable empty;
    const AI::ComputerGolfer unready(empty, AICalcAbility::ForLevel(3));
    EXPECT_FALSE(unready.IsReady());
    context.terrain = &hole;
    EXPECT_FALSE(unready.Plan(context, plan));
}

// The 100-125 yard approaches' average proximity and its standard error, over rounds added one by
// one and figures added together: approaches ending 10, 20 and 30 ft away, then 40 ft, average 25 ft
// with a sample deviation of 12.91 ft, so a standard error of 6.45 ft.
TEST(RoundFiguresTest, TheMidApproachesProximityAndItsStandardError)
{
    auto round = [](std::initializer_list<float> feet)
    {
        AI::RoundStats stats;
        for (float f : feet)
        {
            ++stats.midApproaches;
            stats.midApproachFeet += f;
            stats.midApproachFeetSquared += f * f;
        }
        return stats;
    };
    AI::RoundFigures some, more;
    EXPECT_EQ(some.MidProximityError(), 0.0);
    some.Add(round({10.0f, 20.0f}));
    some.Add(round({30.0f}));
    more.Add(round({40.0f}));
    some.Add(more);
    EXPECT_NEAR(some.MidProximity(), 25.0, 1e-9);
    EXPECT_NEAR(some.MidProximityError(), std::sqrt(500.0 / 3.0) / 2.0, 1e-6);
}
