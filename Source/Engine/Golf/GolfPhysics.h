#pragma once
// The golf of the engine: a shot from the swing to the ball at rest.
//
// What it offers:
//  - GolfRandom: the one seedable random source for everything random in a round (the computer
//    golfers' misses, and anything else that must replay the same under the same seed).
//  - ClubTable: the fourteen clubs of a bag as data of ours (Data/Clubs/Clubs.txt): loft, a tour
//    professional's club speed, smash factor, launch and spin, and the carry and roll to expect.
//  - ComputeLaunch: the ball's launch (speed, angles, spin) from a swing record, the lie and the
//    golfer's strength. It is a pure function; nothing random happens in it.
//  - SimulateShot: the ball's flight through the air (gravity, drag, lift, wind, spin decay), its
//    bounces, its roll over the ground and into or past the cup, against a hole's ITerrain.
//
// Lengths in and out are in yards in the hole's frame (x right of the line of play, z along it, y
// up); the simulation itself works in metres and seconds with a fixed step, so the same shot from
// the same point gives the same result on every machine and at every frame rate.

#include "EngineTypes/Player.h"
#include "Platform/CourseData/Terrain.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Golf
{
// ----- Random source -----

// A small deterministic generator (xoshiro256**, seeded through splitmix64). Its draws are
// computed here with plain arithmetic, so a seed gives the same numbers with every compiler and
// library (the standard distributions do not promise that).
class GolfRandom
{
public:
    explicit GolfRandom(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    // Uniform in [0, 1).
    double Uniform();
    double Uniform(double low, double high) { return low + (high - low) * Uniform(); }
    // 0 to n - 1; 0 when n <= 0.
    int Below(int n);
    // Close to a normal distribution (sum of twelve uniforms): mean 0, deviation 1, never beyond 6.
    double Normal();
    double Normal(double mean, double deviation) { return mean + deviation * Normal(); }

    // The whole state, so a round can be saved and replayed from the middle.
    void GetState(uint64_t state[4]) const;
    void SetState(const uint64_t state[4]);

private:
    uint64_t m_s[4] = {};
};

// ----- Clubs -----

enum ClubIndex
{
    CLUB_DRIVER = 0,
    CLUB_3WOOD = 1,
    CLUB_5WOOD = 2,
    CLUB_3IRON = 3,
    CLUB_4IRON = 4,
    CLUB_5IRON = 5,
    CLUB_6IRON = 6,
    CLUB_7IRON = 7,
    CLUB_8IRON = 8,
    CLUB_9IRON = 9,
    CLUB_PITCHING_WEDGE = 10,
    CLUB_SAND_WEDGE = 11,
    CLUB_LOB_WEDGE = 12,
    CLUB_PUTTER = 13,
    CLUB_COUNT = 14,
};

struct ClubSpec
{
    std::string name;
    float loft = 0.0f; // degrees
    float clubSpeed =
        0.0f;            // mph, a tour professional's full swing (a putter's: the longest putt's ball speed)
    float smash = 0.0f;  // ball speed over club speed
    float launch = 0.0f; // degrees above the horizontal
    float spin = 0.0f;   // rpm of back spin
    float carry = 0.0f;  // yards a tour professional's full swing carries
    float roll = 0.0f;   // yards it then runs on a firm fairway
};

class ClubTable
{
public:
    // Reads the table from text; refuses damaged text (a missing or unknown field, a number out of
    // its range, not exactly fourteen clubs) with an error and leaves the table as it was.
    bool Parse(const std::string& text, std::string& error);
    // Reads Clubs/Clubs.txt of a data folder.
    bool Load(const std::string& dataFolder, std::string& error);
    bool IsLoaded() const { return m_loaded; }
    // A club by index; the putter's entry for an index outside the bag.
    const ClubSpec& Club(int index) const;
    // The table with one entry replaced: the clubs of a golfer's bag that holds a club the table
    // lacks (see InterfaceClubSpec). An index outside the bag changes nothing.
    ClubTable WithClub(int index, const ClubSpec& figures) const;

private:
    ClubSpec m_clubs[CLUB_COUNT];
    bool m_loaded = false;
};

// The figures of a club as the interface names it (0-20, alternates 22-45; see BagSlotOfClub):
// the table's own for the fourteen clubs of the standard bag; the 1, 2, 4, 6 and 7 woods between
// their neighbours of the table, the 1 and 2 irons beyond the 3 and 4 irons, a step of the irons
// each. The putter's for a number that is no club.
ClubSpec InterfaceClubSpec(const ClubTable& table, int club);

// The club table of the install folder (Files::InstallFolder), read the first time it is asked for
// and kept: every round and every computer golfer plays with the same table, and a damaged or
// missing table is answered with the same error from then on instead of being read again each
// frame. Another install folder reads its own table. Null, with the error, when the table cannot
// be used.
const ClubTable* InstalledClubs(std::string* error = nullptr);

// ----- Launch -----

// What the swing record's fields mean to the simulation:
//  m_club      0 to 13, driver first, putter last
//  m_power     0 to 1, the share of a full swing (clamped)
//  m_accuracy  -1 to 1, the miss: below 0 a hook (curves left for a right-handed golfer), above 0 a
//              slice (curves right); the size also costs ball speed, as an off-centre hit does
//  m_aimAngle  radians of the heading in the hole's frame: 0 along the line of play, positive turns
//              to the right
//  m_shotType  ShotTypeE: normal, knock-down (a little lower, less spin), punch (low, less spin,
//              runs), flop (high, soft), putt, chip (low, runs)
//  m_spin      -1 to 1, less or more back spin
//  m_loft      -1 to 1, a lower or higher launch
struct Golfer
{
    float strength = 1.0f;   // club speed against a tour professional's (about 0.82 for an average amateur)
    bool leftHanded = false; // a left-handed golfer's hook curves right
};

struct Launch
{
    double ballSpeed = 0.0;   // m/s
    double launchAngle = 0.0; // radians above the horizontal
    double heading = 0.0;     // radians, 0 along the line of play, positive to the right
    double backSpin = 0.0;    // rad/s
    double axisTilt = 0.0;    // radians the spin axis leans; positive curves the ball right
    bool rolling = false;     // a putt: the ball starts along the ground
};

// False (and the launch untouched) for a club outside the bag, a lie no ball is played from
// (water, out of bounds) or a record with numbers that are not finite.
bool ComputeLaunch(const ClubTable& clubs, const SWINGINFO_MSG& swing, CourseData::Lie lie,
                   const Golfer& golfer, Launch& launch);

// ----- The shot -----

struct ShotSetup
{
    CourseData::Vec3 from; // yards; a ball below the ground is put on it
    bool hasCup = false;   // the green's cup, to hole out in
    CourseData::Vec3 cup;  // yards (x, z used)
    float stimp = 10.0f;   // feet the stimpmeter's ball rolls on the green
    // How firm the greens and the fairways are: 1 for medium ground. Softer ground (down to 0.8)
    // takes the ball in deeper and bounces it less; firmer ground (up to 1.2) throws it on and, on
    // a fairway, lets it run farther. Values outside 0.5 to 1.5 are held to it.
    float greenFirmness = 1.0f;
    float fairwayFirmness = 1.0f;
    float windX = 0.0f; // m/s in the hole's frame
    float windZ = 0.0f;
};

struct PathPoint
{
    CourseData::Vec3 at; // yards
    float time = 0.0f;   // seconds since the strike
};

struct ShotResult
{
    std::vector<PathPoint> path; // sampled about every 20 ms, first and last point included
    CourseData::Vec3 carry;      // where the ball first came down (or met water, out of bounds)
    CourseData::Vec3 rest;       // where it stopped (the cup's centre when holed)
    CourseData::Lie restLie = CourseData::Lie::None;
    CourseData::Vec3 entry;     // where it last crossed into water or out of bounds
    float flightTime = 0.0f;    // seconds to the first landing
    float totalTime = 0.0f;     // seconds to rest
    float peak = 0.0f;          // yards above the starting point at the top of the flight
    float landingAngle = 0.0f;  // degrees below the horizontal at the first landing
    float carryDistance = 0.0f; // yards over the ground from the start to the first landing
    float totalDistance = 0.0f; // yards over the ground from the start to rest
    bool holed = false;
    bool lippedOut = false; // went over the cup's edge too fast and was turned away
    bool ranOver = false;   // went over the cup too fast
    bool inWater = false;
    bool outOfBounds = false;
    bool hitObstacle = false;
    int bounces = 0;
};

// Flies, bounces and rolls the ball to rest. Always ends (every phase has a bound). False, with an
// empty result, for a launch or set-up with numbers that are not finite (a damaged swing record's
// starting point, say).
bool SimulateShot(const Launch& launch, const ShotSetup& setup, const CourseData::ITerrain& terrain,
                  ShotResult& result);

// The same launch over flat, open ground (CourseData::FlatGround) of each of count lies: results[i]
// is what SimulateShot gives on the flat ground of lies[i]. The flight to the first landing, the
// same on every lie, is flown once. False, with empty results, as SimulateShot.
bool SimulateShotOnFlatLies(const Launch& launch, const ShotSetup& setup, const CourseData::Lie* lies, int count,
                            ShotResult* results);

// The launch and the shot together; false when the launch or the shot is refused.
bool PlayShot(const ClubTable& clubs, const SWINGINFO_MSG& swing, const Golfer& golfer,
              const ShotSetup& setup, const CourseData::ITerrain& terrain, ShotResult& result);

// The rolling deceleration (m/s^2) of a green of a stimp reading (feet).
double GreenDeceleration(double stimp);

// The rolling deceleration (m/s^2) of a ball rolling on a lie (the fringe, the fairway and the rough
// hold it more than the green), with the green's stimp reading (feet) and the ground's firmness as
// in ShotSetup.
double RollingDeceleration(CourseData::Lie lie, double stimp, float greenFirmness, float fairwayFirmness);

// The course's conditions as a shot feels them.
struct Conditions
{
    float stimp = 10.0f;
    float greenFirmness = 1.0f;
    float fairwayFirmness = 1.0f;
};

// The conditions of a game's settings: the greens 1 to 5 (soft, receptive, medium, firm, hard) run
// at a stimp of 8 to 12 and are as firm; the fairways 1 to 5 (soggy, lush, medium, fast, baked)
// from soft to firm; the green speed factor is a share added to the greens' speed (0.15 is 15%
// quicker, -0.08 8% slower), or from 0.5 to 1.5 the speed's multiple (the settings record's
// default 1 is the greens' own speed). A value outside its range counts as medium (a factor
// outside both ranges as the greens' own speed).
Conditions ConditionsFor(int greenCond, int fairwayCond, float greenSpeedScale);

// Unit conversions the callers need.
constexpr double kMetresPerYard = 0.9144;
constexpr double kMetresPerSecondPerMph = 0.44704;
} // namespace Golf
