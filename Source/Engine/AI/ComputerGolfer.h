#pragma once
// The computer golfers of the engine: how they decide a shot and how they miss it.
//
// What it offers:
//  - GolferAbility: the numbers a computer golfer plays by, drawn from its ability values
//    (AIAbilityVal: drive distance and accuracy, greens in regulation, putts per hole, average
//    score); AbilityPreset gives the values of the four ability levels.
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
    float powerError = 0.05f;    // deviation of a full swing's power, a share of it
    float touchError = 0.08f;    // deviation of a short swing's power, a share of it
    float chipLineError = 0.03f; // deviation of a short swing's start line, radians
    float puttPaceError = 0.06f; // deviation of a putt's speed, a share of it
    float puttLineError = 0.01f; // deviation of a putt's start line, radians
    float readError = 0.15f;     // deviation of the break read, a share of it
};

// The preset ability values of the levels 0 (weakest) to 3 (strongest); the nearest level for
// any other number.
AIAbilityVal AbilityPreset(int level);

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
    // The power (0 to 1) that sends the ball the given yards in all; 1 when even a full swing
    // falls short.
    float PowerFor(CourseData::Lie lie, int club, float yards, bool onGreen) const;
    // The power that carries the ball the given yards.
    float PowerForCarry(CourseData::Lie lie, int club, float yards) const;
    // Yards above the start at the top of a full swing's flight.
    float Peak(int club) const { return club >= 0 && club < Golf::CLUB_COUNT ? m_peak[club] : 0.0f; }
    // Yards in all of a full drive off a tee on a flat fairway in still air.
    static float FullDrive(const Golf::ClubTable& clubs, const Golf::Golfer& golfer);

    // The reach in a wind of along m/s behind the ball (negative: against it) and across m/s from
    // left to right: carries and runs scaled as the clubs were measured to go in such winds, and
    // the turn the cross wind gives each shot.
    ClubReach InWind(float along, float across) const;
    // Radians the wind turns the ball's line to the right, from the start to where it lands; 0 in
    // a reach measured in still air.
    float Drift(int club, float power) const;

    static constexpr int kWindPowers = 3;
    static constexpr int kWinds = 7;
    static const float kWindPowerSteps[kWindPowers];
    static const float kWindSteps[kWinds];

    static const float kPowerSteps[kPowers];

private:
    static int LieIndex(CourseData::Lie lie);
    static float Invert(const float (&values)[kPowers], float yards);
    float m_carry[kLies][Golf::CLUB_COUNT][kPowers] = {};
    float m_fairway[kLies][Golf::CLUB_COUNT][kPowers] = {};
    float m_green[kLies][Golf::CLUB_COUNT][kPowers] = {};
    float m_peak[Golf::CLUB_COUNT] = {};
    // Carry and run in wind along the line against still air's, by club, power and wind; the turn
    // per m/s of cross wind; and the cross wind this reach was made for.
    float m_windCarry[Golf::CLUB_COUNT][kWindPowers][kWinds] = {};
    float m_windFairway[Golf::CLUB_COUNT][kWindPowers][kWinds] = {};
    float m_windGreen[Golf::CLUB_COUNT][kWindPowers][kWinds] = {};
    float m_turn[Golf::CLUB_COUNT][kWindPowers] = {};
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
    // The golfer's miss of the planned swing, drawn from the random source.
    void Miss(const ShotPlan& plan, SWINGINFO_MSG& swing, Golf::GolfRandom& random) const;

    // The strokes a golfer expects to need from a lie at a distance (yards) to the hole.
    static float ExpectedStrokes(CourseData::Lie lie, float yards);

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
    // bounds, with miss the yards it stopped from the planned resting point.
    bool Rehearse(const ShotContext& context, const ClubReach& reach, ShotPlan& plan, float& miss) const;
    struct Outcome
    {
        CourseData::Vec3 rest;
        float miss = 0.0f;
        bool trouble = false;
    };
    // The swing played without a miss: where it stops, and how far from the target.
    bool Imagine(const ShotContext& context, const SWINGINFO_MSG& swing, const CourseData::Vec3& target,
                 Outcome& outcome) const;
    void RehearsePutt(const ShotContext& context, ShotPlan& plan) const;
    float DirectionError(int club, float power) const;
    float ExpectedLoss(int club, float power) const;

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
    CourseData::Lie to = CourseData::Lie::None;
    float yardsAfter = 0.0f;
    bool holed = false;
    bool inWater = false;
    bool outOfBounds = false;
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
    // A group's round: each hole played by every golfer in turn.
    std::vector<RoundStats> PlayGroupRound(const std::vector<const ComputerGolfer*>& golfers,
                                           Golf::GolfRandom& random) const;

    // Where a ball that went into water at the entry point is dropped: the nearest dry point in
    // bounds no nearer the hole, or back on the line from the hole through the entry point.
    static bool DropPoint(const CourseData::ITerrain& terrain, const CourseData::Vec3& entry,
                          const CourseData::Vec3& pin, CourseData::Vec3& drop);

private:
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
} // namespace AI
