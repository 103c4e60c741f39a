// The golf simulation held to published figures: tour launch conditions against their carries,
// an amateur's drive, wind, curve, the ground's lies, water and out of bounds, trees, putts, the
// club table's file and the replay of a shot.

#include "GolfTestHole.h"
#include "Engine/Golf/GolfPhysics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using CourseData::Lie;
using namespace Golf;

namespace
{
const double kPi = 3.14159265358979323846;
const double kYardsPerMetre = 1.0 / kMetresPerYard;

class GolfPhysicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_clubs.Load(PARVELLA_SOURCE_DATA, error)) << error;
    }

    static SWINGINFO_MSG Swing(int club, float power = 1.0f, float accuracy = 0.0f)
    {
        SWINGINFO_MSG swing;
        std::memset(&swing, 0, sizeof(swing));
        swing.m_club = static_cast<uint32_t>(club);
        swing.m_power = power;
        swing.m_accuracy = accuracy;
        return swing;
    }

    ShotResult Hit(const GolfTestHole& hole, const SWINGINFO_MSG& swing, const Golfer& golfer = Golfer(),
                   ShotSetup setup = ShotSetup())
    {
        ShotResult result;
        EXPECT_TRUE(PlayShot(m_clubs, swing, golfer, setup, hole, result));
        return result;
    }

    // A putt along the line of play at a speed in m/s, on a green of stimp 10 with the cup
    // distance metres away (sideways by offset metres).
    static ShotResult Putt(const GolfTestHole& green, double speed, double distance, double offset = 0.0)
    {
        Launch launch;
        launch.rolling = true;
        launch.ballSpeed = speed;
        ShotSetup setup;
        setup.hasCup = true;
        setup.cup = {static_cast<float>(offset * kYardsPerMetre), 0.0f,
                     static_cast<float>(distance * kYardsPerMetre)};
        ShotResult result;
        SimulateShot(launch, setup, green, result);
        return result;
    }

    ClubTable m_clubs;
};

TEST_F(GolfPhysicsTest, TourLaunchConditionsFlyAsMeasured)
{
    // Launch-monitor averages of tour professionals: carry within 4%, the landing angle within 3
    // degrees and the peak within 15%.
    struct Case
    {
        int club;
        float carry, peak, landing;
    };
    const Case cases[] = {
        {CLUB_DRIVER, 275, 32, 38}, {CLUB_3WOOD, 243, 30, 43},          {CLUB_4IRON, 203, 28, 46},
        {CLUB_7IRON, 172, 32, 50},  {CLUB_PITCHING_WEDGE, 136, 29, 52},
    };
    const GolfTestHole hole = GolfTestHole::TeeThen(Lie::Fairway);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(m_clubs.Club(c.club).name);
        const ShotResult r = Hit(hole, Swing(c.club));
        EXPECT_NEAR(c.carry, r.carryDistance, 0.04f * c.carry);
        EXPECT_NEAR(c.peak, r.peak, 0.15f * c.peak);
        EXPECT_NEAR(c.landing, r.landingAngle, 3.0f);
        EXPECT_NEAR(0.0f, r.carry.x, 0.01f);
    }
}

TEST_F(GolfPhysicsTest, ClubTableCarryAndRollAreWhatTheModelGives)
{
    // The computer golfers choose clubs by the table: every club's full swing lands where the
    // table says and the yardages fall from the driver to the lob wedge.
    const GolfTestHole hole = GolfTestHole::TeeThen(Lie::Fairway);
    float previous = 1000.0f;
    for (int club = CLUB_DRIVER; club < CLUB_PUTTER; ++club)
    {
        const ClubSpec& figures = m_clubs.Club(club);
        SCOPED_TRACE(figures.name);
        const ShotResult r = Hit(hole, Swing(club));
        EXPECT_NEAR(figures.carry, r.carryDistance, 2.0f);
        EXPECT_NEAR(figures.roll, r.totalDistance - r.carryDistance, 3.0f);
        EXPECT_LT(r.carryDistance, previous);
        previous = r.carryDistance;
    }
}

// A golfer's bag may hold the clubs the table lacks (the 1, 2, 4, 6 and 7 woods, the 1 and 2
// irons): each flies as far as its figures say, between its neighbours of the table, and a table
// given one of them in a place plays it there.
TEST_F(GolfPhysicsTest, ClubsTheTableLacksFlyBetweenTheirNeighbours)
{
    struct Case
    {
        int club;    // as the interface names it
        int longer;  // the table's club that flies further
        int shorter; // the table's club that flies less far
    };
    const Case cases[] = {
        {1, CLUB_DRIVER, CLUB_3WOOD}, {2, CLUB_DRIVER, CLUB_3WOOD}, {4, CLUB_3WOOD, CLUB_5WOOD},
        {6, CLUB_5WOOD, CLUB_3IRON},  {7, CLUB_5WOOD, CLUB_3IRON},  {8, CLUB_DRIVER, CLUB_3IRON},
        {9, CLUB_DRIVER, CLUB_3IRON},
    };
    const GolfTestHole hole = GolfTestHole::TeeThen(Lie::Fairway);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.club);
        const ClubSpec figures = InterfaceClubSpec(m_clubs, c.club);
        EXPECT_NE(figures.name, m_clubs.Club(CLUB_PUTTER).name);
        const ClubTable bag = m_clubs.WithClub(c.longer, figures);
        ShotResult r;
        ASSERT_TRUE(PlayShot(bag, Swing(c.longer), Golfer(), ShotSetup(), hole, r));
        EXPECT_NEAR(figures.carry, r.carryDistance, 3.0f);
        EXPECT_LT(r.carryDistance, Hit(hole, Swing(c.longer)).carryDistance - 2.0f);
        EXPECT_GT(r.carryDistance, Hit(hole, Swing(c.shorter)).carryDistance + 2.0f);
    }
    // The 1 iron flies further than the 2 iron, which flies further than the 3 iron.
    EXPECT_GT(InterfaceClubSpec(m_clubs, 8).carry, InterfaceClubSpec(m_clubs, 9).carry);
    EXPECT_GT(InterfaceClubSpec(m_clubs, 9).carry, m_clubs.Club(CLUB_3IRON).carry);
    // The table's own clubs, alternates too, are the table's; a number that is no club the putter's.
    EXPECT_EQ(InterfaceClubSpec(m_clubs, 10).name, m_clubs.Club(CLUB_3IRON).name);
    EXPECT_EQ(InterfaceClubSpec(m_clubs, 23).name, m_clubs.Club(CLUB_3IRON).name);
    EXPECT_EQ(InterfaceClubSpec(m_clubs, 21).name, m_clubs.Club(CLUB_PUTTER).name);
    EXPECT_EQ(InterfaceClubSpec(m_clubs, -1).name, m_clubs.Club(CLUB_PUTTER).name);
}

TEST_F(GolfPhysicsTest, AverageAmateurDriveGoesAbout215YardsFromWeakerInputs)
{
    // Club speed about 93 mph and a less centred strike, through the same model as the tour drive.
    const GolfTestHole hole = GolfTestHole::TeeThen(Lie::Fairway);
    Golfer amateur;
    amateur.strength = 93.0f / 113.0f;
    const ShotResult r = Hit(hole, Swing(CLUB_DRIVER, 1.0f, 0.5f), amateur);
    EXPECT_GT(r.totalDistance, 200.0f);
    EXPECT_LT(r.totalDistance, 230.0f);
    const ShotResult tour = Hit(hole, Swing(CLUB_DRIVER));
    EXPECT_GT(tour.totalDistance - r.totalDistance, 45.0f);
}

TEST_F(GolfPhysicsTest, WindActsThroughTheAirRelativeVelocity)
{
    const GolfTestHole hole = GolfTestHole::TeeThen(Lie::Water);
    const ShotResult still = Hit(hole, Swing(CLUB_7IRON));
    struct Case
    {
        const char* name;
        float windX, windZ;
        float minDz, maxDz; // carry change along the line, yards
        float minX, maxX;   // landing sideways
    };
    const Case cases[] = {
        {"head wind 10 m/s", 0, -10, -50, -15, -0.01f, 0.01f},
        {"tail wind 10 m/s", 0, 10, 5, 25, -0.01f, 0.01f},
        {"wind from the left 5 m/s", 5, 0, -6, 2, 8, 25},
        {"wind from the right 5 m/s", -5, 0, -6, 2, -25, -8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShotSetup setup;
        setup.windX = c.windX;
        setup.windZ = c.windZ;
        const ShotResult r = Hit(hole, Swing(CLUB_7IRON), Golfer(), setup);
        EXPECT_GE(r.carry.z - still.carry.z, c.minDz);
        EXPECT_LE(r.carry.z - still.carry.z, c.maxDz);
        EXPECT_GE(r.carry.x, c.minX);
        EXPECT_LE(r.carry.x, c.maxX);
    }
}

TEST_F(GolfPhysicsTest, LeaningSpinAxisCurvesTheBall)
{
    // A spin axis leaning 20 degrees curves a drive about 35 yards; the sign says which way.
    const GolfTestHole hole = GolfTestHole::TeeThen(Lie::Water);
    Launch launch;
    ASSERT_TRUE(ComputeLaunch(m_clubs, Swing(CLUB_DRIVER), Lie::TeeBox, Golfer(), launch));
    for (double tilt : {20.0, -20.0})
    {
        launch.axisTilt = tilt * kPi / 180.0;
        ShotResult r;
        SimulateShot(launch, ShotSetup(), hole, r);
        EXPECT_NEAR(tilt > 0 ? 35.0 : -35.0, r.carry.x, 10.0) << tilt;
    }

    // The swing record's miss: a slice curves right, a hook left, and a left-handed golfer's
    // hook right.
    const GolfTestHole fairway = GolfTestHole::TeeThen(Lie::Fairway);
    Golfer lefty;
    lefty.leftHanded = true;
    EXPECT_GT(Hit(fairway, Swing(CLUB_DRIVER, 1.0f, 0.5f)).rest.x, 10.0f);
    EXPECT_LT(Hit(fairway, Swing(CLUB_DRIVER, 1.0f, -0.5f)).rest.x, -10.0f);
    EXPECT_GT(Hit(fairway, Swing(CLUB_DRIVER, 1.0f, -0.5f), lefty).rest.x, 10.0f);
}

TEST_F(GolfPhysicsTest, GroundDecidesHowFarTheBallRuns)
{
    struct Case
    {
        Lie lie;
        int club;
        float minRoll, maxRoll;
    };
    const Case cases[] = {
        {Lie::Fairway, CLUB_DRIVER, 15, 30},      // a shallow landing on a firm fairway runs
        {Lie::Rough, CLUB_DRIVER, 3, 14},         // rough holds it sooner
        {Lie::Bunker, CLUB_DRIVER, -1, 1.5f},     // sand nearly stops it
        {Lie::Green, CLUB_7IRON, -4, 6},          // a steep iron stops within a few yards
        {Lie::Green, CLUB_PITCHING_WEDGE, -8, 2}, // a high-spin wedge stops or spins back
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(CourseData::LieName(c.lie)) + " " + m_clubs.Club(c.club).name);
        const ShotResult r = Hit(GolfTestHole::TeeThen(c.lie), Swing(c.club));
        const float roll = r.rest.z - r.carry.z;
        EXPECT_GE(roll, c.minRoll);
        EXPECT_LE(roll, c.maxRoll);
        EXPECT_EQ(c.lie, r.restLie);
        EXPECT_FALSE(r.inWater || r.outOfBounds || r.holed);
    }
}

TEST_F(GolfPhysicsTest, LieAtTheStrikeChangesTheLaunch)
{
    // Grass between face and ball takes spin (a flier); sand takes much of the distance.
    Launch fairway, rough, bunker;
    ASSERT_TRUE(ComputeLaunch(m_clubs, Swing(CLUB_7IRON), Lie::Fairway, Golfer(), fairway));
    ASSERT_TRUE(ComputeLaunch(m_clubs, Swing(CLUB_7IRON), Lie::Rough, Golfer(), rough));
    ASSERT_TRUE(ComputeLaunch(m_clubs, Swing(CLUB_7IRON), Lie::Bunker, Golfer(), bunker));
    EXPECT_LT(rough.backSpin, 0.7 * fairway.backSpin);
    EXPECT_LE(rough.launchAngle, fairway.launchAngle);

    GolfTestHole hole = GolfTestHole::TeeThen(Lie::Fairway);
    ShotResult fromFairway, fromRough, fromBunker;
    SimulateShot(fairway, ShotSetup(), hole, fromFairway);
    SimulateShot(rough, ShotSetup(), hole, fromRough);
    SimulateShot(bunker, ShotSetup(), hole, fromBunker);
    EXPECT_GT(fromRough.totalDistance - fromRough.carryDistance,
              fromFairway.totalDistance - fromFairway.carryDistance + 3.0f);
    EXPECT_LT(fromBunker.totalDistance, 0.8f * fromFairway.totalDistance);
}

// From the rough the grass wraps round a long club and takes its speed: the driver to the 5-wood go
// shorter in all than from the fairway, flier included. A ball landing in the rough rolls much less
// than on the fairway.
TEST_F(GolfPhysicsTest, FromTheRoughTheLongClubsGoShorterAndTheRoughHoldsALandingBall)
{
    GolfTestHole fromFairway = GolfTestHole::TeeThen(Lie::Fairway);
    fromFairway.m_regions[0].lie = Lie::Fairway;
    GolfTestHole fromRough = GolfTestHole::TeeThen(Lie::Fairway);
    fromRough.m_regions[0].lie = Lie::Rough;
    for (int club : {CLUB_DRIVER, CLUB_3WOOD, CLUB_5WOOD})
    {
        SCOPED_TRACE(m_clubs.Club(club).name);
        const float fairway = Hit(fromFairway, Swing(club)).totalDistance;
        const float rough = Hit(fromRough, Swing(club)).totalDistance;
        EXPECT_LE(rough, 0.97f * fairway);
        EXPECT_GT(rough, 0.8f * fairway); // shorter, not lost
    }

    // Every club that runs on after landing on the fairway (two yards or more) runs at most 40% of
    // that in the rough.
    const GolfTestHole ontoFairway = GolfTestHole::TeeThen(Lie::Fairway);
    const GolfTestHole ontoRough = GolfTestHole::TeeThen(Lie::Rough);
    int running = 0;
    for (int club = CLUB_DRIVER; club < CLUB_PUTTER; ++club)
    {
        SCOPED_TRACE(m_clubs.Club(club).name);
        const ShotResult fairway = Hit(ontoFairway, Swing(club));
        const float fairwayRoll = fairway.totalDistance - fairway.carryDistance;
        if (fairwayRoll < 2.0f)
            continue;
        ++running;
        const ShotResult rough = Hit(ontoRough, Swing(club));
        EXPECT_EQ(Lie::Rough, rough.restLie);
        EXPECT_LE(rough.totalDistance - rough.carryDistance, 0.4f * fairwayRoll);
    }
    EXPECT_GE(running, 5);
}

// A ball struck from the rough against the same club from the fairway, for a tour swing and a slow
// one: it carries a little shorter and runs on farther (on the fairway and on a green), and goes no
// farther in all; the grass costs a few yards in all, not a tenth of the shot or a green's length of
// run.
TEST_F(GolfPhysicsTest, FromTheRoughTheBallCarriesLessAndRunsOnButGoesNoFarther)
{
    GolfTestHole fairwayToFairway = GolfTestHole::TeeThen(Lie::Fairway);
    fairwayToFairway.m_regions[0].lie = Lie::Fairway;
    GolfTestHole roughToFairway = fairwayToFairway;
    roughToFairway.m_regions[0].lie = Lie::Rough;
    GolfTestHole fairwayToGreen = GolfTestHole::TeeThen(Lie::Green);
    fairwayToGreen.m_regions[0].lie = Lie::Fairway;
    GolfTestHole roughToGreen = fairwayToGreen;
    roughToGreen.m_regions[0].lie = Lie::Rough;
    for (float strength : {1.0f, 0.8f})
    {
        Golfer golfer;
        golfer.strength = strength;
        for (int club : {CLUB_5IRON, CLUB_7IRON, CLUB_9IRON})
        {
            SCOPED_TRACE(m_clubs.Club(club).name + " at strength " + std::to_string(strength));
            const ShotResult fairway = Hit(fairwayToFairway, Swing(club), golfer);
            const ShotResult rough = Hit(roughToFairway, Swing(club), golfer);
            const ShotResult fairwayGreen = Hit(fairwayToGreen, Swing(club), golfer);
            const ShotResult roughGreen = Hit(roughToGreen, Swing(club), golfer);
            const float fairwayGreenRun = fairwayGreen.totalDistance - fairwayGreen.carryDistance;
            const float roughGreenRun = roughGreen.totalDistance - roughGreen.carryDistance;
            EXPECT_LT(rough.carryDistance, fairway.carryDistance);
            EXPECT_GE(rough.carryDistance, 0.85f * fairway.carryDistance);
            EXPECT_GT(rough.totalDistance - rough.carryDistance, fairway.totalDistance - fairway.carryDistance);
            EXPECT_LE(rough.totalDistance, fairway.totalDistance);
            EXPECT_GE(rough.totalDistance, 0.95f * fairway.totalDistance);
            EXPECT_GT(roughGreenRun, fairwayGreenRun);
            EXPECT_LE(roughGreenRun - fairwayGreenRun, 0.25f * fairway.carryDistance);
        }
    }
}

// The settings' conditions as the ball feels them: the greens' speed and firmness, the fairways'
// firmness; a firm green or fairway lets the ball run on, a soft one holds it.
TEST_F(GolfPhysicsTest, TheConditionsSetTheGreensSpeedAndTheGroundsFirmness)
{
    struct ConditionsCase
    {
        int green, fairway;
        float speedFactor;
        float stimp, greenFirmness, fairwayFirmness;
    };
    const ConditionsCase conditions[] = {
        {3, 3, 0.0f, 10.0f, 1.0f, 1.0f},   // medium
        {1, 5, 0.0f, 8.0f, 0.8f, 1.2f},    // soft greens, baked fairways
        {5, 1, 0.15f, 13.8f, 1.2f, 0.8f},  // hard, quick greens, soggy fairways
        {2, 4, -0.08f, 8.28f, 0.9f, 1.1f}, // receptive, slower; fast fairways
        {0, 6, 0.0f, 10.0f, 1.0f, 1.0f},   // not set, out of range: medium
        {3, 3, 1.0f, 10.0f, 1.0f, 1.0f},   // the settings record's default factor
        {3, 3, 1.2f, 12.0f, 1.0f, 1.0f},   // a multiple of the speed
        {4, 2, 3.0f, 11.0f, 1.1f, 0.9f},   // a speed factor beyond reason counts as none
        {4, 2, -0.7f, 11.0f, 1.1f, 0.9f},  {4, 2, std::numeric_limits<float>::quiet_NaN(), 11.0f, 1.1f, 0.9f},
    };
    for (const ConditionsCase& c : conditions)
    {
        SCOPED_TRACE(::testing::Message() << c.green << " " << c.fairway << " " << c.speedFactor);
        const Conditions got = ConditionsFor(c.green, c.fairway, c.speedFactor);
        EXPECT_NEAR(c.stimp, got.stimp, 1e-4f);
        EXPECT_FLOAT_EQ(c.greenFirmness, got.greenFirmness);
        EXPECT_FLOAT_EQ(c.fairwayFirmness, got.fairwayFirmness);
    }

    // A drive runs farther on a baked fairway than on a medium one, and less far on a soggy one; a
    // 6-iron runs farther after landing on a hard green than on a soft one.
    auto rollOn = [&](Lie lie, int club, float greenFirmness, float fairwayFirmness)
    {
        ShotSetup setup;
        setup.greenFirmness = greenFirmness;
        setup.fairwayFirmness = fairwayFirmness;
        const ShotResult r = Hit(GolfTestHole::TeeThen(lie), Swing(club), Golfer(), setup);
        return r.totalDistance - r.carryDistance;
    };
    const float soggy = rollOn(Lie::Fairway, CLUB_DRIVER, 1.0f, 0.8f);
    const float medium = rollOn(Lie::Fairway, CLUB_DRIVER, 1.0f, 1.0f);
    const float baked = rollOn(Lie::Fairway, CLUB_DRIVER, 1.0f, 1.2f);
    EXPECT_GT(baked, medium + 3.0f);
    EXPECT_LT(soggy, medium - 3.0f);
    EXPECT_GT(rollOn(Lie::Green, CLUB_6IRON, 1.2f, 1.0f), rollOn(Lie::Green, CLUB_6IRON, 0.8f, 1.0f) + 1.0f);
    // The greens' firmness is not the fairways': a drive onto the fairway does not feel it.
    EXPECT_EQ(medium, rollOn(Lie::Fairway, CLUB_DRIVER, 0.8f, 1.0f));
}

TEST_F(GolfPhysicsTest, ShotSetUpShapesTheFlight)
{
    // Against a normal full 8-iron onto a green: how each set-up changes the landing angle, the
    // carry and the run after landing.
    const GolfTestHole hole = GolfTestHole::TeeThen(Lie::Green);
    const ShotResult normal = Hit(hole, Swing(CLUB_8IRON));
    const float normalRoll = normal.rest.z - normal.carry.z;
    struct Case
    {
        const char* name;
        uint32_t shotType;
        float spin, loft;
        int landing, carry, roll; // -1 less, 0 about the same, 1 more
    };
    const Case cases[] = {
        {"knock-down", SHOTTYPE_KNOCKDOWN, 0, 0, -1, 0, 1}, {"punch", SHOTTYPE_PUNCH, 0, 0, -1, -1, 1},
        {"flop", SHOTTYPE_FLOP, 0, 0, 1, -1, -1},           {"chip", SHOTTYPE_CHIP, 0, 0, -1, 0, 1},
        {"more spin", SHOTTYPE_NORMAL, 1, 0, 0, 0, -1},     {"less spin", SHOTTYPE_NORMAL, -1, 0, -1, 0, 1},
        {"more loft", SHOTTYPE_NORMAL, 0, 1, 1, -1, -1},    {"less loft", SHOTTYPE_NORMAL, 0, -1, -1, 0, 1},
    };
    auto sign = [](float difference, float margin)
    { return difference > margin ? 1 : (difference < -margin ? -1 : 0); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SWINGINFO_MSG swing = Swing(CLUB_8IRON);
        swing.m_shotType = c.shotType;
        swing.m_spin = c.spin;
        swing.m_loft = c.loft;
        const ShotResult r = Hit(hole, swing);
        EXPECT_EQ(c.landing, sign(r.landingAngle - normal.landingAngle, 1.0f)) << r.landingAngle;
        if (c.carry != 0)
        {
            EXPECT_EQ(c.carry, sign(r.carryDistance - normal.carryDistance, 2.0f)) << r.carryDistance;
        }
        EXPECT_EQ(c.roll, sign(r.rest.z - r.carry.z - normalRoll, 0.5f)) << r.rest.z - r.carry.z;
    }
}

TEST_F(GolfPhysicsTest, WaterAndOutOfBoundsEndTheShotWhereTheBallCrossed)
{
    struct Case
    {
        const char* name;
        GolfTestHole::Region region;
        float accuracy;
        bool water;
        float entryX, entryZ; // where the ball crossed into the region (NAN: any)
    };
    const float any = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        // The drive comes down in the lake: the entry is where it flew over the edge.
        {"carried into water", {-50, 250, 50, 400, Lie::Water}, 0.0f, true, 0, 250},
        // It lands short and runs in.
        {"rolled into water", {-50, 275, 50, 400, Lie::Water}, 0.0f, true, 0, 275},
        {"sliced out of bounds", {20, 100, 200, 400, Lie::OutOfBounds}, 1.0f, false, 20, any},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GolfTestHole hole = GolfTestHole::TeeThen(Lie::Fairway);
        hole.m_regions.push_back(c.region);
        const ShotResult r = Hit(hole, Swing(CLUB_DRIVER, 1.0f, c.accuracy));
        EXPECT_EQ(c.water, r.inWater);
        EXPECT_EQ(!c.water, r.outOfBounds);
        EXPECT_EQ(c.water ? Lie::Water : Lie::OutOfBounds, r.restLie);
        EXPECT_NEAR(c.entryX, r.entry.x, 0.5f);
        if (!std::isnan(c.entryZ))
        {
            EXPECT_NEAR(c.entryZ, r.entry.z, 0.5f);
        }
    }
}

TEST_F(GolfPhysicsTest, TreesStopOrTurnTheBall)
{
    GolfTestHole hole = GolfTestHole::TeeThen(Lie::Fairway);
    const ShotResult open = Hit(hole, Swing(CLUB_DRIVER));
    EXPECT_FALSE(open.hitObstacle);
    hole.m_trees.push_back({{0.0f, 20.0f, 120.0f}, 8.0f});
    const ShotResult blocked = Hit(hole, Swing(CLUB_DRIVER));
    EXPECT_TRUE(blocked.hitObstacle);
    EXPECT_LT(blocked.rest.z, 150.0f);
    EXPECT_GT(blocked.rest.z, 100.0f);

    // A trunk square in the way (centred on the open flight's path) sends the ball back the way
    // it came.
    float height = 0.0f;
    for (const PathPoint& point : open.path)
        if (point.at.z < 120.0f)
            height = point.at.y;
    GolfTestHole trunk = GolfTestHole::TeeThen(Lie::Fairway);
    trunk.m_trees.push_back({{0.0f, height, 121.0f}, 1.0f, false});
    const ShotResult back = Hit(trunk, Swing(CLUB_DRIVER));
    EXPECT_TRUE(back.hitObstacle);
    EXPECT_LT(back.rest.z, 110.0f);
}

TEST_F(GolfPhysicsTest, StimpmeterBallRollsItsReading)
{
    // Released at 1.83 m/s the ball rolls the green's stimp reading in feet.
    for (float stimp : {8.0f, 10.0f, 13.0f})
    {
        GolfTestHole green;
        green.m_lie = Lie::Green;
        Launch launch;
        launch.rolling = true;
        launch.ballSpeed = 1.83;
        ShotSetup setup;
        setup.stimp = stimp;
        ShotResult r;
        SimulateShot(launch, setup, green, r);
        EXPECT_NEAR(stimp * 0.3048 * kYardsPerMetre, r.rest.z, 0.02 * stimp * 0.3048 * kYardsPerMetre)
            << stimp;
    }
}

TEST_F(GolfPhysicsTest, PuttsDropMissOrStopShort)
{
    GolfTestHole green;
    green.m_lie = Lie::Green;
    const double a = GreenDeceleration(10.0);
    const double distance = 4.0;
    // The speed that reaches the cup at v (m/s).
    auto speedFor = [&](double v) { return std::sqrt(v * v + 2.0 * a * distance); };
    struct Case
    {
        const char* name;
        double speedAtCup;
        double offset; // metres off the cup's centre line
        bool holed, lipped, ranOver;
    };
    const Case cases[] = {
        {"dying into the middle", 0.3, 0.0, true, false, false},
        {"firm into the middle", 1.3, 0.0, true, false, false},
        {"too firm for the middle", 1.8, 0.0, false, false, true},
        {"gentle at the edge", 0.3, 0.045, true, false, false},
        {"firm at the edge", 1.0, 0.045, false, true, false},
        {"over the rim", 0.3, 0.056, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ShotResult r = Putt(green, speedFor(c.speedAtCup), distance, c.offset);
        EXPECT_EQ(c.holed, r.holed);
        EXPECT_EQ(c.lipped, r.lippedOut);
        EXPECT_EQ(c.ranOver, r.ranOver);
        if (c.holed)
        {
            EXPECT_NEAR(distance * kYardsPerMetre, r.rest.z, 0.001);
        }
        else
        {
            EXPECT_GT(r.rest.z, distance * kYardsPerMetre);
        }
    }

    const ShotResult weak = Putt(green, speedFor(0.0) * 0.9, distance);
    EXPECT_FALSE(weak.holed || weak.lippedOut || weak.ranOver);
    EXPECT_LT(weak.rest.z, distance * kYardsPerMetre);
    EXPECT_GT(weak.rest.z, 0.7 * distance * kYardsPerMetre);
}

TEST_F(GolfPhysicsTest, PuttsBreakDownTheSlope)
{
    // A green falling 2% to the right: a putt along the line bends right; up the line of a 2%
    // slope it comes back towards the golfer sooner.
    GolfTestHole green;
    green.m_lie = Lie::Green;
    green.m_slopeX = -0.02f;
    const ShotResult breaking = Putt(green, 2.0, 100.0);
    EXPECT_GT(breaking.rest.x, 0.3f);

    GolfTestHole uphill;
    uphill.m_lie = Lie::Green;
    uphill.m_slopeZ = 0.02f;
    GolfTestHole flat;
    flat.m_lie = Lie::Green;
    EXPECT_LT(Putt(uphill, 2.0, 100.0).rest.z, 0.85f * Putt(flat, 2.0, 100.0).rest.z);

    // Too steep to hold the ball: it keeps rolling down rather than stopping on the slope.
    GolfTestHole steep;
    steep.m_lie = Lie::Green;
    steep.m_slopeX = -0.2f;
    const ShotResult runaway = Putt(steep, 0.5, 100.0);
    EXPECT_GT(runaway.rest.x, 20.0f);
}

TEST_F(GolfPhysicsTest, PutterPowerSetsTheLength)
{
    GolfTestHole green;
    green.m_lie = Lie::Green;
    const ShotResult half = Hit(green, Swing(CLUB_PUTTER, 0.25f));
    const ShotResult full = Hit(green, Swing(CLUB_PUTTER, 0.5f));
    EXPECT_EQ(0.0f, half.flightTime);
    EXPECT_NEAR(4.0f * half.rest.z, full.rest.z, 0.05f * full.rest.z);
    EXPECT_NEAR(0.0f, full.rest.y, 1e-6f);
}

TEST_F(GolfPhysicsTest, SameSwingFromSamePointGivesTheSameShot)
{
    GolfTestHole hole = GolfTestHole::TeeThen(Lie::Fairway);
    hole.m_slopeX = 0.01f;
    hole.m_trees.push_back({{-30.0f, 10.0f, 200.0f}, 6.0f});
    SWINGINFO_MSG swing = Swing(CLUB_3WOOD, 0.93f, -0.37f);
    swing.m_aimAngle = -0.05f;
    swing.m_spin = 0.2f;
    ShotSetup setup;
    setup.windX = 3.1f;
    setup.windZ = -2.2f;
    const ShotResult a = Hit(hole, swing, Golfer(), setup);
    const ShotResult b = Hit(hole, swing, Golfer(), setup);
    ASSERT_EQ(a.path.size(), b.path.size());
    ASSERT_GT(a.path.size(), 100u);
    EXPECT_EQ(0, std::memcmp(a.path.data(), b.path.data(), a.path.size() * sizeof(PathPoint)));
    EXPECT_EQ(0, std::memcmp(&a.rest, &b.rest, sizeof(a.rest)));
    EXPECT_EQ(a.totalTime, b.totalTime);

    // And on every machine and with every compiler: the spot this shot came to rest on when the
    // model was last tuned, to the last bit. (A deliberate change of the model changes it.)
    EXPECT_EQ(-0x1.0bd086p+4f, a.rest.x);
    EXPECT_EQ(-0x1.56cd78p-3f, a.rest.y);
    EXPECT_EQ(0x1.ae46a6p+7f, a.rest.z);
    EXPECT_EQ(0x1.241762p+3f, a.totalTime);
}

TEST_F(GolfPhysicsTest, OneFlightPlayedOnSeveralFlatLiesIsEachLiesOwnShot)
{
    // The club measurements fly a swing once and play it on from its landing on several lies: each
    // must be, to the bit, the shot played on that lie alone.
    struct Case
    {
        int club;
        float power, spin;
        float windX, windZ;
        bool cup;
    };
    const Case cases[] = {
        {CLUB_DRIVER, 1.0f, 0.0f, 0.0f, 0.0f, false},     {CLUB_4IRON, 0.8f, -1.0f, 0.0f, 8.0f, false},
        {CLUB_7IRON, 0.6f, 0.3f, 4.0f, -12.0f, false},     {CLUB_SAND_WEDGE, 0.15f, 1.0f, 0.0f, 0.0f, true},
        {CLUB_PITCHING_WEDGE, 0.5f, 0.0f, -3.0f, 2.0f, true}, {CLUB_PUTTER, 0.3f, 0.0f, 0.0f, 0.0f, true},
    };
    const Lie lies[] = {Lie::Fairway, Lie::Green, Lie::Rough, Lie::Bunker, Lie::Fringe, Lie::Water};
    const int count = static_cast<int>(sizeof(lies) / sizeof(lies[0]));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "club " << c.club << " at " << c.power);
        SWINGINFO_MSG swing = Swing(c.club, c.power);
        swing.m_spin = c.spin;
        Launch launch;
        ASSERT_TRUE(ComputeLaunch(m_clubs, swing, Lie::Fairway, Golfer(), launch));
        ShotSetup setup;
        setup.windX = c.windX;
        setup.windZ = c.windZ;
        ShotResult together[count];
        ASSERT_TRUE(SimulateShotOnFlatLies(launch, setup, lies, count, together));
        if (c.cup)
        {
            // The cup where the shot comes to rest on the green, so that it drops there.
            setup.hasCup = true;
            setup.cup = together[1].rest;
            ASSERT_TRUE(SimulateShotOnFlatLies(launch, setup, lies, count, together));
            EXPECT_TRUE(together[1].holed);
        }
        for (int i = 0; i < count; ++i)
        {
            SCOPED_TRACE(testing::Message() << "lie " << static_cast<int>(lies[i]));
            ShotResult alone;
            ASSERT_TRUE(SimulateShot(launch, setup, CourseData::FlatGround(lies[i]), alone));
            const ShotResult& a = together[i];
            ASSERT_EQ(alone.path.size(), a.path.size());
            EXPECT_EQ(0, std::memcmp(alone.path.data(), a.path.data(), a.path.size() * sizeof(PathPoint)));
            EXPECT_EQ(0, std::memcmp(&alone.carry, &a.carry, sizeof(a.carry)));
            EXPECT_EQ(0, std::memcmp(&alone.rest, &a.rest, sizeof(a.rest)));
            EXPECT_EQ(0, std::memcmp(&alone.entry, &a.entry, sizeof(a.entry)));
            EXPECT_EQ(alone.restLie, a.restLie);
            EXPECT_EQ(alone.flightTime, a.flightTime);
            EXPECT_EQ(alone.totalTime, a.totalTime);
            EXPECT_EQ(alone.peak, a.peak);
            EXPECT_EQ(alone.landingAngle, a.landingAngle);
            EXPECT_EQ(alone.carryDistance, a.carryDistance);
            EXPECT_EQ(alone.totalDistance, a.totalDistance);
            EXPECT_EQ(alone.bounces, a.bounces);
            EXPECT_EQ(alone.holed, a.holed);
            EXPECT_EQ(alone.lippedOut, a.lippedOut);
            EXPECT_EQ(alone.ranOver, a.ranOver);
            EXPECT_EQ(alone.inWater, a.inWater);
            EXPECT_EQ(alone.outOfBounds, a.outOfBounds);
        }
        // The lies do play differently after the landing (a result copied from another lie's
        // would pass the comparisons above only where the lies play alike).
        EXPECT_TRUE(together[5].inWater);
        if (c.club != CLUB_PUTTER)
        {
            EXPECT_NE(together[0].rest.z, together[1].rest.z);
            EXPECT_NE(together[1].rest.z, together[3].rest.z);
        }
    }

    // A damaged launch is refused, leaving every result empty.
    Launch bad;
    bad.ballSpeed = std::numeric_limits<double>::quiet_NaN();
    ShotResult results[2];
    results[1].bounces = 4;
    EXPECT_FALSE(SimulateShotOnFlatLies(bad, ShotSetup(), lies, 2, results));
    EXPECT_EQ(0, results[1].bounces);
    EXPECT_TRUE(results[0].path.empty());
}

TEST_F(GolfPhysicsTest, LaunchRefusesWhatCannotBePlayed)
{
    Launch launch;
    launch.ballSpeed = 12.5;
    SWINGINFO_MSG swing = Swing(CLUB_COUNT);
    EXPECT_FALSE(ComputeLaunch(m_clubs, swing, Lie::Fairway, Golfer(), launch));
    swing = Swing(CLUB_DRIVER, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(ComputeLaunch(m_clubs, swing, Lie::Fairway, Golfer(), launch));
    swing = Swing(CLUB_DRIVER, 1.0f, std::numeric_limits<float>::infinity());
    EXPECT_FALSE(ComputeLaunch(m_clubs, swing, Lie::Fairway, Golfer(), launch));
    EXPECT_FALSE(ComputeLaunch(m_clubs, Swing(CLUB_DRIVER), Lie::Water, Golfer(), launch));
    EXPECT_FALSE(ComputeLaunch(m_clubs, Swing(CLUB_DRIVER), Lie::OutOfBounds, Golfer(), launch));
    EXPECT_FALSE(ComputeLaunch(ClubTable(), Swing(CLUB_DRIVER), Lie::Fairway, Golfer(), launch));
    EXPECT_EQ(12.5, launch.ballSpeed);

    // A damaged starting point or wind is refused rather than flown.
    const GolfTestHole hole = GolfTestHole::TeeThen(Lie::Fairway);
    ShotResult result;
    result.bounces = 3;
    for (int field = 0; field < 5; ++field)
    {
        ShotSetup setup;
        float* numbers[] = {&setup.from.x, &setup.windZ, &setup.stimp, &setup.greenFirmness,
                            &setup.fairwayFirmness};
        *numbers[field] = std::numeric_limits<float>::quiet_NaN();
        EXPECT_FALSE(PlayShot(m_clubs, Swing(CLUB_DRIVER), Golfer(), setup, hole, result)) << field;
        EXPECT_TRUE(result.path.empty());
        EXPECT_EQ(0, result.bounces);
    }

    // A power beyond a full swing is a full swing.
    Launch full, over;
    ASSERT_TRUE(ComputeLaunch(m_clubs, Swing(CLUB_DRIVER, 1.0f), Lie::Fairway, Golfer(), full));
    ASSERT_TRUE(ComputeLaunch(m_clubs, Swing(CLUB_DRIVER, 7.0f), Lie::Fairway, Golfer(), over));
    EXPECT_EQ(full.ballSpeed, over.ballSpeed);
}

const char* const kGoodTable =
    "# a bag\n"
    "club driver loft 10.5 speed 113 smash 1.48 launch 10.9 spin 2700 carry 268 roll 17\n"
    "club 3-wood loft 15 speed 107 smash 1.48 launch 9.2 spin 3650 carry 247 roll 14\n"
    "club 5-wood loft 18 speed 103 smash 1.47 launch 9.4 spin 4350 carry 231 roll 10\n"
    "club 3-iron loft 21 speed 98 smash 1.45 launch 10.3 spin 4630 carry 214 roll 10\n"
    "club 4-iron loft 24 speed 96 smash 1.43 launch 10.4 spin 4850 carry 204 roll 10\n"
    "club 5-iron loft 27 speed 94 smash 1.41 launch 12.1 spin 5360 carry 195 roll 6\n"
    "club 6-iron loft 30 speed 92 smash 1.38 launch 14.1 spin 6230 carry 182 roll 3\n"
    "club 7-iron loft 34 speed 90 smash 1.33 launch 16.3 spin 7100 carry 167 roll 1\n"
    "club 8-iron loft 38 speed 87 smash 1.32 launch 18.1 spin 8000 carry 157 roll 0\n"
    "club 9-iron loft 42 speed 85 smash 1.28 launch 20.4 spin 8650 carry 147 roll 0\n"
    "club pw loft 46 speed 83 smash 1.23 launch 24 spin 9300 carry 135 roll 0\n"
    "club sw loft 56 speed 76 smash 1.15 launch 29 spin 10000 carry 112 roll 0\n"
    "club lw loft 60 speed 71 smash 1.08 launch 33 spin 10200 carry 95 roll 0\n"
    "club putter loft 3 speed 15.7 smash 1.0 launch 0 spin 0 carry 0 roll 0\n";

TEST(ClubTableTest, DamagedTablesAreRefusedAndTheTableKept)
{
    ClubTable table;
    std::string error;
    ASSERT_TRUE(table.Parse(kGoodTable, error)) << error;
    EXPECT_EQ("driver", table.Club(CLUB_DRIVER).name);
    EXPECT_EQ(113.0f, table.Club(CLUB_DRIVER).clubSpeed);
    EXPECT_EQ("putter", table.Club(CLUB_PUTTER).name);
    EXPECT_EQ("putter", table.Club(-1).name);
    EXPECT_EQ("putter", table.Club(CLUB_COUNT).name);

    struct Case
    {
        const char* name;
        const char* from; // a piece of the good table
        const char* to;   // and what it becomes
        const char* error;
    };
    const Case cases[] = {
        {"a club missing", "club putter loft 3 speed 15.7 smash 1.0 launch 0 spin 0 carry 0 roll 0\n", "",
         "13 clubs"},
        {"a club too many", "# a bag\n",
         "club extra loft 3 speed 15.7 smash 1.0 launch 0 spin 0 carry 0 roll 0\n", "more than 14"},
        {"a field missing", " spin 2700 carry", " carry", "no \"spin\""},
        {"a field twice", "speed 113", "speed 113 speed 114", "twice"},
        {"an unknown field", "loft 10.5", "lift 10.5", "unknown field"},
        {"not a number", "speed 113", "speed fast", "needs a number"},
        {"a number with a tail", "speed 113", "speed 113mph", "needs a number"},
        {"a number cut off", "roll 17\n", "roll\n", "needs a number"},
        {"out of range", "smash 1.48", "smash 4.8", "must be from"},
        {"negative", "spin 2700", "spin -2700", "must be from"},
        {"not finite", "carry 268", "carry nan", "needs a number"},
        {"not a club line", "# a bag\n", "bag of clubs\n", "expected \"club\""},
        {"a bad name", "club driver", "club dr/ver", "character"},
        {"a long name", "club driver", "club driverdriverdriverdriverdriver", "at most"},
        {"no name", "club driver loft 10.5 speed 113 smash 1.48 launch 10.9 spin 2700 carry 268 roll 17",
         "club", "needs a name"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string text = kGoodTable;
        const size_t at = text.find(c.from);
        ASSERT_NE(std::string::npos, at);
        text.replace(at, std::strlen(c.from), c.to);
        std::string why;
        EXPECT_FALSE(table.Parse(text, why));
        EXPECT_NE(std::string::npos, why.find(c.error)) << why;
        EXPECT_EQ("driver", table.Club(CLUB_DRIVER).name);
        EXPECT_EQ(113.0f, table.Club(CLUB_DRIVER).clubSpeed);
    }

    ClubTable missing;
    EXPECT_FALSE(missing.Load("/nonexistent-folder", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(missing.IsLoaded());
}

TEST(GolfRandomTest, SeedGivesTheSameNumbersAndDrawsHaveTheirShape)
{
    GolfRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i)
    {
        const uint64_t x = a.Next();
        EXPECT_EQ(x, b.Next());
        differs = differs || x != c.Next();
    }
    EXPECT_TRUE(differs);

    // The first numbers of a fixed seed never change, whatever the machine.
    GolfRandom fixed(1);
    EXPECT_EQ(UINT64_C(0xb3f2af6d0fc710c5), fixed.Next());

    GolfRandom r(7);
    double sum = 0.0, squares = 0.0, uniformMin = 1.0, uniformMax = 0.0;
    int below[5] = {};
    const int n = 20000;
    for (int i = 0; i < n; ++i)
    {
        const double g = r.Normal();
        sum += g;
        squares += g * g;
        const double u = r.Uniform();
        uniformMin = std::min(uniformMin, u);
        uniformMax = std::max(uniformMax, u);
        const int k = r.Below(5);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 5);
        ++below[k];
    }
    EXPECT_NEAR(0.0, sum / n, 0.03);
    EXPECT_NEAR(1.0, std::sqrt(squares / n), 0.03);
    EXPECT_GE(uniformMin, 0.0);
    EXPECT_LT(uniformMax, 1.0);
    for (int count : below)
        EXPECT_NEAR(n / 5, count, n / 25);
    EXPECT_EQ(0, r.Below(0));

    // A saved state goes on exactly where it left off; an all-zero state is not a dead end.
    uint64_t state[4];
    r.GetState(state);
    const uint64_t next = r.Next();
    GolfRandom restored;
    restored.SetState(state);
    EXPECT_EQ(next, restored.Next());
    const uint64_t zero[4] = {};
    restored.SetState(zero);
    EXPECT_NE(restored.Next(), restored.Next());
}
} // namespace

TEST_F(GolfPhysicsTest, WindOnAMidIronMatchesTheRulesOfThumb)
{
    // A 10 mph head wind costs an iron about a tenth of its carry, a tail wind gives back less than
    // that, and a cross wind moves a mid-iron a yard or two per mph; a 22 mph head wind costs about
    // a quarter.
    const GolfTestHole hole = GolfTestHole::TeeThen(Lie::Water);
    const ShotResult still = Hit(hole, Swing(CLUB_7IRON));
    const float tenMph = static_cast<float>(10.0 * kMetresPerSecondPerMph);
    auto carryIn = [&](float windX, float windZ)
    {
        ShotSetup setup;
        setup.windX = windX;
        setup.windZ = windZ;
        return Hit(hole, Swing(CLUB_7IRON), Golfer(), setup).carry;
    };
    const float head = (still.carry.z - carryIn(0.0f, -tenMph).z) / still.carry.z;
    const float tail = (carryIn(0.0f, tenMph).z - still.carry.z) / still.carry.z;
    const float strongHead = (still.carry.z - carryIn(0.0f, -2.237f * tenMph).z) / still.carry.z;
    const float across = carryIn(tenMph, 0.0f).x;
    EXPECT_GT(head, 0.07f);
    EXPECT_LT(head, 0.13f);
    EXPECT_GT(tail, 0.03f);
    EXPECT_LT(tail, 0.85f * head);
    EXPECT_GT(strongHead, 0.18f);
    EXPECT_LT(strongHead, 0.30f);
    EXPECT_GT(across, 7.0f);
    EXPECT_LT(across, 20.0f);
}
