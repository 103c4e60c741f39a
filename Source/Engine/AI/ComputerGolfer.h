#pragma once
// The computer golfers of the engine: how they decide a shot and how they miss it.
//
// What it offers:
//  - GolferAbility: the numbers a computer golfer plays by, drawn from its ability values
//    (AIAbilityVal: drive distance and accuracy, greens in regulation, putts per hole, average
//    score); the levels' values are AICalcAbility::ForLevel's. Abilities.md says what each level
//    scores and how, against published statistics of real golfers.
//  - ClubReach: how far this golfer's swing sends the ball with each club at each share of a full
//    swing, from each lie, landing on fairway or green. It is measured once with the golf
//    simulation itself on flat ground, in still air and in head, tail and cross winds, so the
//    planner's idea of a club, calm or windy, is the physics' own.
//  - ComputerGolfer: the shot planner. From the ball, its lie, the pin, the wind and the hole's
//    ground (water, bunkers, out of bounds, trees, sampled along the candidate lines) it chooses a
//    club, an aim and a power, full or partial, laying up when the carry is too risky for its own
//    spread of shots; on the green it reads the distance and the slope and putts to finish a
//    little past the cup. Miss then draws the golfer's errors through the round's one random
//    source: a strong golfer misses little, a weak one much.
//  - RoundSimulator: a round of computer golfers played by the engine alone (stroke play, water
//    and out-of-bounds penalties, a pick-up at a maximum so a hole always ends), with per-hole and
//    round statistics. It is small on purpose: the engine's round state and rules take over the
//    bookkeeping, and can call ComputerGolfer::Plan and Miss for each turn.

#include "EngineTypes/Player.h"
#include "Platform/CourseData/HoleTerrain.h"
#include "Engine/Golf/GolfPhysics.h"

#include <memory>
#include <vector>

namespace AI
{
// ----- Ability -----

struct GolferAbility
{
    Golf::Golfer physique;       // strength (club speed against a tour professional's) and hand
    float driveYards = 270.0f;   // the full drive in all the strength was chosen for
    float directionError = 0.4f; // deviation of the swing record's accuracy on a full swing
    float wedgeLineShare = 0.15f; // the share of it left with the shortest club (each level's own:
                                  // how much straighter its irons and wedges are than its driver)
    float woodLine = 1.3f;       // how much wider the woods' line off the tee is than the longest iron's (a weak
                                 // golfer's long shafts are its wildest clubs by far)
    float powerError = 0.05f;    // deviation of a full swing's power, a share of it
    float touchError = 0.08f;    // deviation of a short swing's power (a chip or a pitch), a share of it
    float partialError = 0.08f;  // the same of a part swing just past a short one; nearer a full swing it
                                 // comes down to the full swing's
    float chipLineError = 0.03f; // deviation of a short swing's start line, radians
    float puttPaceError = 0.06f; // deviation of a putt's speed, a share of it
    float puttLineError = 0.01f; // deviation of a putt's start line, radians
    float readError = 0.15f;     // deviation of the break read, a share of it
    float mishitChance = 0.03f;  // share of swings struck fat or thin (as many of each)
    float sandMishitChance = 0.08f; // the same from a bunker
    float spreadBelief = 1.0f;   // the share of its real spread the golfer believes it has when it
                                 // chooses club and line (a weak golfer aims as if it were better)
    float windAllowance = 1.0f;  // the share of the wind the golfer allows for when it chooses club, power
                                 // and aim (a weak golfer allows too little for it)
};

// How a swing is struck: solidly (with the usual small miss), fat (the club meets the ground first
// and the ball comes up well short; from sand, too much sand and the ball stays in) or thin (the
// leading edge meets the ball's middle: low, with little spin; a short shot or a splash from sand
// comes off hot and runs or flies past).
enum class Strike
{
    Solid,
    Fat,
    Thin
};

// The golfer's own picture of how a swing of a club at a power from a lie comes off: what the
// planner weighs its choices by. Carries are shares of a perfect strike's.
struct MissPicture
{
    float solidCarry = 1.0f; // a solid strike's carry, on average (off-centre hits and short swings)
    float fatChance = 0.0f;
    float fatCarry = 1.0f;
    float thinChance = 0.0f;
    float thinCarry = 1.0f;
    float side = 0.0f;   // deviation of a solid strike's line, yards per yard of carry
    float length = 0.0f; // deviation of a solid strike's carry, a share of it
};

// ----- Reach of the clubs -----

class ClubReach
{
public:
    static constexpr int kPowers = 12;
    static constexpr int kLies = 3; // fairway (and tee), rough (and weeds), bunker

    // Measures every club at every power step from each lie; false when the club table is not
    // loaded.
    bool Measure(const Golf::ClubTable& clubs, const Golf::Golfer& golfer);
    // Yards of carry, and of carry and run on a fairway or a green, for a club at a power from a
    // lie (interpolated between the steps).
    float Carry(CourseData::Lie lie, int club, float power) const;
    float Total(CourseData::Lie lie, int club, float power, bool onGreen) const;
    // Yards of carry of a thin strike (low, with little spin) of a club at a power from a lie.
    float ThinCarry(CourseData::Lie lie, int club, float power) const;
    // The power (0 to 1) that sends the ball the given yards in all; 1 when even a full swing
    // falls short.
    float PowerFor(CourseData::Lie lie, int club, float yards, bool onGreen) const;
    // The power that carries the ball the given yards.
    float PowerForCarry(CourseData::Lie lie, int club, float yards) const;
    // Yards above the start at the top of a full swing's flight.
    float Peak(int club) const { return club >= 0 && club < Golf::CLUB_COUNT ? m_peak[club] : 0.0f; }
    // How many times clubs have been measured in this process.
    static int Measurements();
    // Yards in all of a full drive off a tee on a flat fairway in still air.
    static float FullDrive(const Golf::ClubTable& clubs, const Golf::Golfer& golfer);

    // The reach in a wind of along m/s behind the ball (negative: against it) and across m/s from
    // left to right: carries and runs scaled as the clubs were measured to go in such winds, and
    // the turn the cross wind gives each shot.
    ClubReach InWind(float along, float across) const;
    // Radians the wind turns the ball's line to the right, from the start to where it lands; 0 in
    // a reach measured in still air.
    float Drift(int club, float power) const;

    static constexpr int kWinds = 7;
    static const float kWindSteps[kWinds];

    static const float kPowerSteps[kPowers];

private:
    static int LieIndex(CourseData::Lie lie);
    static float Invert(const float (&values)[kPowers], float yards);
    float m_carry[kLies][Golf::CLUB_COUNT][kPowers] = {};
    float m_fairway[kLies][Golf::CLUB_COUNT][kPowers] = {};
    float m_green[kLies][Golf::CLUB_COUNT][kPowers] = {};
    float m_thinCarry[kLies][Golf::CLUB_COUNT][kPowers] = {};
    float m_peak[Golf::CLUB_COUNT] = {};
    // Carry and run in wind along the line against still air's, by club, power step and wind (at
    // every step: how much of a partial swing's run the wind takes or gives changes with the
    // height and spin of the flight, and no straight line between a few powers follows it); the
    // turn per m/s of cross wind; and the cross wind this reach was made for.
    float m_windCarry[Golf::CLUB_COUNT][kPowers][kWinds] = {};
    float m_windFairway[Golf::CLUB_COUNT][kPowers][kWinds] = {};
    float m_windGreen[Golf::CLUB_COUNT][kPowers][kWinds] = {};
    float m_turn[Golf::CLUB_COUNT][kPowers] = {};
    float m_across = 0.0f;
};

// ----- The planner -----

// Where the ball is and what the hole around it is like.
struct ShotContext
{
    const CourseData::ITerrain* terrain = nullptr;
    CourseData::Vec3 ball;
    CourseData::Lie lie = CourseData::Lie::Fairway;
    CourseData::Vec3 pin;
    float windX = 0.0f; // m/s in the hole's frame
    float windZ = 0.0f;
    float stimp = 10.0f;
    float greenFirmness = 1.0f; // see Golf::ShotSetup
    float fairwayFirmness = 1.0f;
};

struct ShotPlan
{
    SWINGINFO_MSG swing{};        // the intended swing, before the golfer's miss
    CourseData::Vec3 target;      // where the ball should come to rest
    float expectedStrokes = 0.0f; // strokes to hole out the planner expects, this one included
    bool putt = false;
    bool full = false;       // a full swing (a partial one otherwise)
    bool layUp = false;      // short of the green when a full swing could reach it
    float breakAngle = 0.0f; // radians a putt is aimed up the slope, as read
    CourseData::Lie from = CourseData::Lie::Fairway; // the lie it is played from
};

class ComputerGolfer
{
public:
    // Measures the golfer's clubs: a few hundred flights, so make a golfer once and keep it.
    ComputerGolfer(const Golf::ClubTable& clubs, const AIAbilityVal& values, bool leftHanded = false);

    bool IsReady() const { return m_ready; }
    const GolferAbility& Ability() const { return m_ability; }
    const ClubReach& Reach() const { return m_reach; }
    const Golf::Golfer& Physique() const { return m_ability.physique; }

    // Chooses the shot; false when the ball cannot be played (no terrain, a lie no ball is played
    // from) or the golfer is not ready.
    bool Plan(const ShotContext& context, ShotPlan& plan) const;
    // The golfer's miss of the planned swing, drawn from the random source; the kind of strike
    // drawn goes to strike when one is given.
    void Miss(const ShotPlan& plan, SWINGINFO_MSG& swing, Golf::GolfRandom& random,
              Strike* strike = nullptr) const;
    // The random numbers of one miss, drawn in the order Miss draws them: three normal draws, then
    // two uniform ones unless it is a putt. Whatever a miss takes from the source is drawn here, so
    // a machine that plays another machine's swing can draw as much without the golfer.
    struct MissDraws
    {
        double normal[3] = {};
        double uniform[2] = {};
    };
    static MissDraws DrawMiss(bool putt, Golf::GolfRandom& random);
    // How this golfer expects a swing to come off, and the carry (yards, flat ground, still air)
    // it expects on average over all its strikes.
    MissPicture Picture(CourseData::Lie lie, int club, float power) const;
    float ExpectedCarry(CourseData::Lie lie, int club, float power) const;

    // The strokes a golfer expects to need from a lie at a distance (yards) to the hole.
    static float ExpectedStrokes(CourseData::Lie lie, float yards);
    // The strokes it expects to need from a ball at rest at a point of the context's hole: out of
    // bounds with its penalty from the ball's place, water with its penalty from where the ball
    // is dropped (RoundSimulator::DropPoint).
    float CostAt(const ShotContext& context, const CourseData::Vec3& at) const;

private:
    bool PlanPutt(const ShotContext& context, ShotPlan& plan) const;
    bool PlanStroke(const ShotContext& context, ShotPlan& plan) const;
    float Score(const ShotContext& context, const ClubReach& reach, int club, float power, float heading,
                CourseData::Vec3& rest) const;
    float PlaysLike(const ShotContext& context, float heading, float carry) const;
    float Glance(const ShotContext& context, const ClubReach& reach, int club, float power,
                 float heading) const;
    bool Blocked(const ShotContext& context, const ClubReach& reach, int club, float power, float heading,
                 float carry) const;
    struct Candidate
    {
        int club;
        float power;
        float heading;
        float cost;
    };
    static int FirstClub(CourseData::Lie lie);
    void MakeStroke(const ShotContext& context, const ClubReach& reach, const Candidate& candidate,
                    ShotPlan& plan) const;
    // Corrects the plan by a rehearsal; true when the rehearsed ball ends in water or out of
    // bounds, with rest where it stopped and miss the yards from there to the planned resting point.
    bool Rehearse(const ShotContext& context, const ClubReach& reach, ShotPlan& plan, float& miss,
                  CourseData::Vec3& rest) const;
    struct Outcome
    {
        CourseData::Vec3 rest;
        float miss = 0.0f;
        bool trouble = false;
    };
    // The swing played without a miss, in the wind as far as the golfer allows for it: where it
    // stops, and how far from the target.
    bool Imagine(const ShotContext& context, const SWINGINFO_MSG& swing, const CourseData::Vec3& target,
                 Outcome& outcome) const;
    void RehearsePutt(const ShotContext& context, ShotPlan& plan) const;
    // The deviation of the swing record's accuracy for a club played from a lie at a power.
    float DirectionError(CourseData::Lie lie, int club, float power) const;
    // The strokes a ball resting at a point costs from there (water and out of bounds with
    // their penalty, from where the ball would be played next).
    float RestCost(const ShotContext& context, const CourseData::Vec3& at, float here) const;

    const Golf::ClubTable& m_clubs;
    GolferAbility m_ability;
    ClubReach m_reach;
    bool m_ready = false;
};

// ----- A round played by the engine alone -----

struct HoleStats
{
    int hole = 0;
    int par = 0;
    int strokes = 0; // penalties included
    int putts = 0;
    int penalties = 0;
    bool fairwayChance = false; // a par 4 or 5
    bool fairwayHit = false;
    bool greenInRegulation = false;
    bool pickedUp = false;
    bool teeShotInWater = false;
    int shortPutts = 0; // putts from 3 to 5 feet
    int shortPuttsHoled = 0;
    int nearApproaches = 0; // shots from 50 to 75 yards off the green (not from sand)
    float nearApproachFeet = 0.0f; // feet from the hole they ended, in all
    int midApproaches = 0;         // the same from 100 to 125 yards
    float midApproachFeet = 0.0f;
    float midApproachFeetSquared = 0.0f; // for the spread of their proximity
    bool sandChance = false; // in a greenside bunker (within 30 yards of the hole)
    bool sandSave = false;   // and holed out in two strokes from there
    int greensideBunkerShots = 0;
    int bunkerShotsLeftOrPast = 0; // left in the sand, or flown over the green
    int fat = 0;
    int thin = 0;
};

struct RoundStats
{
    std::vector<HoleStats> holes;
    int strokes = 0;
    int par = 0;
    int putts = 0;
    int penalties = 0;
    int fairways = 0;
    int fairwayChances = 0;
    int greens = 0;
    int shots = 0; // swings made, for the benchmark
    int threePutts = 0;
    int shortPutts = 0;
    int shortPuttsHoled = 0;
    int nearApproaches = 0;
    float nearApproachFeet = 0.0f;
    int midApproaches = 0;
    float midApproachFeet = 0.0f;
    float midApproachFeetSquared = 0.0f;
    int sandChances = 0;
    int sandSaves = 0;
    int greensideBunkerShots = 0;
    int bunkerShotsLeftOrPast = 0;
    int fat = 0;
    int thin = 0;
};

// What a round is played in: the wind, and the pin of every hole (an index into each hole's pins,
// or kRandomPin for one drawn for each hole from the round's random source).
struct RoundConditions
{
    static constexpr int kRandomPin = -1;
    float windX = 0.0f; // m/s in the hole's frame
    float windZ = 0.0f;
    int pin = 0;
};

// One stroke of a simulated round, for logs and tests.
struct ShotLog
{
    int hole = 0;
    int stroke = 0; // strokes of the hole before this one, penalties included
    CourseData::Lie from = CourseData::Lie::None;
    float yardsBefore = 0.0f; // to the hole
    int club = 0;
    float power = 0.0f;
    bool putt = false;
    bool layUp = false;
    float targetYards = 0.0f; // from the planned resting point to the hole
    float accuracy = 0.0f;    // the miss drawn
    Strike strike = Strike::Solid;
    CourseData::Lie to = CourseData::Lie::None;
    float yardsAfter = 0.0f;
    bool holed = false;
    bool inWater = false;
    bool outOfBounds = false;
};

// The statistics of many rounds, as golf's published statistics count them.
class RoundFigures
{
public:
    struct Hole
    {
        int par = 0;
        int plays = 0;
        int strokes = 0;
        int teeShotsInWater = 0;
        int greens = 0; // in regulation
    };

    // A round played on the course numbered course (its holes are kept apart from other courses').
    void Add(const RoundStats& round, int course = 0);
    void Add(const RoundFigures& other);

    int Rounds() const { return m_rounds; }
    double Average() const;           // strokes a round
    double Spread() const;            // their deviation
    double FairwayShare() const;      // of the tee shots of par 4s and 5s
    double GreenShare() const;        // greens in regulation
    double Putts() const;             // a round
    double ThreePutts() const;        // holes of three putts or more, a round
    double ShortPuttShare() const;    // putts from 3 to 5 feet holed
    double NearProximity() const;     // feet from the hole after shots from 50 to 75 yards
    double MidProximity() const;      // the same from 100 to 125 yards
    double MidProximityError() const; // the standard error of that average
    double SandSaveShare() const;     // up and down from greenside bunkers
    int SandChances() const { return static_cast<int>(m_sandChances); } // holes that gave one
    double BunkerLeftOrPastShare() const; // greenside bunker shots left in or flown past
    double Fat() const;               // strikes a round
    double Thin() const;
    double Penalties() const;
    // Of the holes whose green was missed in regulation, the share played in par or better.
    double UpAndDownShare() const;
    // The average of the holes of a par, and the holes one by one (course, hole number 1 to 18).
    double AverageForPar(int par) const;
    const std::vector<std::vector<Hole>>& Holes() const { return m_holes; }

private:
    int m_rounds = 0;
    double m_strokes = 0.0, m_strokesSquared = 0.0;
    double m_fairways = 0.0, m_fairwayChances = 0.0, m_greens = 0.0, m_holesPlayed = 0.0;
    double m_putts = 0.0, m_threePutts = 0.0, m_shortPutts = 0.0, m_shortPuttsHoled = 0.0;
    double m_near = 0.0, m_nearFeet = 0.0, m_mid = 0.0, m_midFeet = 0.0, m_midFeetSquared = 0.0;
    double m_sandChances = 0.0, m_sandSaves = 0.0, m_bunkerShots = 0.0, m_bunkerLeftOrPast = 0.0;
    double m_fat = 0.0, m_thin = 0.0, m_penalties = 0.0;
    double m_scrambleChances = 0.0, m_scrambles = 0.0;
    double m_parStrokes[6] = {}, m_parHoles[6] = {};
    std::vector<std::vector<Hole>> m_holes;
};

class RoundSimulator
{
public:
    // Builds the terrain of every hole of the round; the course file may go afterwards.
    RoundSimulator(const CourseData::CourseFile& course, const Golf::ClubTable& clubs);

    void SetWind(float x, float z)
    {
        m_windX = x;
        m_windZ = z;
    }
    void SetStimp(float stimp) { m_stimp = stimp; }
    void SetMaxStrokes(int strokes) { m_maxStrokes = strokes < 1 ? 1 : strokes; }
    void SetPin(int pin) { m_pin = pin; }
    void SetTee(int tee) { m_tee = tee; }
    // Every stroke played is appended to the log while one is set.
    void SetLog(std::vector<ShotLog>* log) { m_log = log; }

    int HoleCount() const { return static_cast<int>(m_terrains.size()); }
    // Plays one hole (1 to 18) from the tee to holed or picked up.
    HoleStats PlayHole(const ComputerGolfer& golfer, int hole, Golf::GolfRandom& random) const;
    RoundStats PlayRound(const ComputerGolfer& golfer, Golf::GolfRandom& random) const;
    // A round in the given wind and pins (the simulator's own wind and pin are left alone).
    RoundStats PlayRound(const ComputerGolfer& golfer, Golf::GolfRandom& random,
                         const RoundConditions& conditions) const;
    // A group's round: each hole played by every golfer in turn.
    std::vector<RoundStats> PlayGroupRound(const std::vector<const ComputerGolfer*>& golfers,
                                           Golf::GolfRandom& random) const;

    // Where a ball that went into water at the entry point is dropped, as the round's rules drop
    // it: the nearest dry point in bounds back on the line from the hole through the entry point.
    static bool DropPoint(const CourseData::ITerrain& terrain, const CourseData::Vec3& entry,
                          const CourseData::Vec3& pin, CourseData::Vec3& drop);

private:
    HoleStats Play(const ComputerGolfer& golfer, int hole, Golf::GolfRandom& random,
                   const RoundConditions& conditions) const;
    void AddHole(RoundStats& round, const HoleStats& hole) const;

    const Golf::ClubTable& m_clubs;
    std::vector<std::unique_ptr<CourseData::HoleTerrain>> m_terrains;
    float m_windX = 0.0f;
    float m_windZ = 0.0f;
    float m_stimp = 10.0f;
    int m_maxStrokes = 10;
    int m_pin = 0;
    int m_tee = 0;
    std::vector<ShotLog>* m_log = nullptr;
};
// Rounds of a golfer with the seeds first to first + count - 1: round i on courses[i % courses]
// in conditions[(i / courses) % conditions], each with a random source of its own seed, played on
// up to threads threads (the figures do not depend on how many).
RoundFigures PlaySeededRounds(const ComputerGolfer& golfer, const std::vector<const RoundSimulator*>& courses,
                              const std::vector<RoundConditions>& conditions, uint64_t first, int count,
                              int threads);
// The default wind (5 m/s) from eight directions around the compass, a random pin on each hole;
// calm with a random pin when calm is true.
std::vector<RoundConditions> StandardConditions(bool calm);
} // namespace AI
