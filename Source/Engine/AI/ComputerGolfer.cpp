// The computer golfer: its abilities, its choice of shot and its misses.

#include "Engine/AI/ComputerGolfer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace AI
{
namespace
{
using CourseData::Lie;
using CourseData::Vec3;

const float kPi = 3.14159265f;
const float kRadiansPerDegree = kPi / 180.0f;
const float kYardsPerMetre = 1.0f / 0.9144f;
// Below this share of a full swing a shot is played by touch rather than by a grooved swing.
const float kTouchPower = 0.6f;
// What the planner expects a shot into a tree to cost.
const float kBlockedCost = 0.8f;

float Clamp(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}

float Distance2D(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

struct TablePoint
{
    float yards;
    float strokes;
};

// How much wider than the longest iron a wood played off the ground goes, at most; and off the tee,
// for any golfer.
const float kGroundWoodLine = 1.3f;
constexpr float kMostWoodLine = 8.0f;

// What a good golfer needs to hole out from the fairway, and on the green, by distance (the shape
// of the strokes tour players take from each distance).
const TablePoint kFromFairway[] = {{0, 2.0f},    {5, 2.1f},    {10, 2.2f},   {20, 2.4f},   {40, 2.6f},
                                   {60, 2.7f},   {100, 2.8f},  {150, 2.98f}, {200, 3.19f}, {250, 3.45f},
                                   {300, 3.71f}, {350, 3.86f}, {400, 3.99f}, {450, 4.2f},  {500, 4.5f},
                                   {600, 4.9f},  {800, 5.7f}};
const TablePoint kOnGreen[] = {{0, 1.0f},      {0.7f, 1.01f},  {1.0f, 1.04f}, {1.7f, 1.23f},  {2.7f, 1.5f},
                               {3.3f, 1.61f},  {5.0f, 1.78f},  {6.7f, 1.87f}, {10.0f, 1.98f}, {13.3f, 2.06f},
                               {16.7f, 2.14f}, {20.0f, 2.21f}, {30.0f, 2.4f}, {60.0f, 2.9f}};

template <size_t N> float Lookup(const TablePoint (&table)[N], float yards)
{
    if (yards <= table[0].yards)
        return table[0].strokes;
    for (size_t i = 1; i < N; ++i)
    {
        if (yards <= table[i].yards)
        {
            const float t = (yards - table[i - 1].yards) / (table[i].yards - table[i - 1].yards);
            return table[i - 1].strokes + t * (table[i].strokes - table[i - 1].strokes);
        }
    }
    return table[N - 1].strokes;
}

float Finite(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// How each level of AICalcAbility::ForLevel plays: the misses that make a golfer of its values
// score its average and hit its share of greens on our courses (measured over seeded rounds, see
// Abilities.md). Weakest first.
struct LevelPlay
{
    float directionError, wedgeLineShare, woodLine, powerError, touchError, chipLineError;
    float puttPaceError, puttLineError, readError;
    float mishitChance, sandMishitChance;
    float spreadBelief;
    float windAllowance;
    float partialError;
};
constexpr LevelPlay kLevelPlay[AICalcAbility::kLevels] = {
    {0.53f, 0.10f, 2.15f, 0.034f, 0.400f, 0.180f, 0.070f, 0.0300f, 0.25f, 0.21f, 0.50f, 0.40f, 0.45f, 0.400f},
    {0.118f, 0.25f, 8.0f, 0.012f, 0.500f, 0.160f, 0.090f, 0.0300f, 0.28f, 0.20f, 0.42f, 1.0f, 0.78f, 0.500f},
    {0.24f, 0.195f, 2.4f, 0.028f, 0.160f, 0.048f, 0.100f, 0.0200f, 0.15f, 0.09f, 0.20f, 0.6f, 0.73f, 0.160f},
    {0.16f, 0.40f, 2.58f, 0.035f, 0.070f, 0.020f, 0.063f, 0.0215f, 0.08f, 0.02f, 0.06f, 1.0f, 1.0f, 0.150f},
};

// A level's woods go no wider than any golfer's may: a wider value in the table would be held to the
// limit and never played.
constexpr bool WoodsWithinTheLimit()
{
    for (const LevelPlay& play : kLevelPlay)
        if (play.woodLine < 1.0f || play.woodLine > kMostWoodLine)
            return false;
    return true;
}
static_assert(WoodsWithinTheLimit(), "a level's woodLine lies outside what AbilityFrom lets a golfer play");

GolferAbility AbilityFrom(const AIAbilityVal& values, bool leftHanded)
{
    GolferAbility ability;
    ability.physique.leftHanded = leftHanded;
    ability.driveYards = Clamp(Finite(values.m_driveDistance, 8280.0f) / 36.0f, 150.0f, 330.0f);
    // The average score places the golfer between the levels (a little beyond the ends); the
    // other values then make it straighter, steadier or a better putter than its level where they
    // are better than the level's own.
    const float average = Clamp(Finite(values.m_averageScore, 90.0f), 66.5f, 144.0f);
    AIAbilityVal low = AICalcAbility::ForLevel(0), high = AICalcAbility::ForLevel(1);
    LevelPlay lowPlay = kLevelPlay[0], highPlay = kLevelPlay[1];
    float t = 0.0f;
    for (int level = 0; level + 1 < AICalcAbility::kLevels; ++level)
    {
        low = AICalcAbility::ForLevel(level);
        high = AICalcAbility::ForLevel(level + 1);
        lowPlay = kLevelPlay[level];
        highPlay = kLevelPlay[level + 1];
        t = (low.m_averageScore - average) / (low.m_averageScore - high.m_averageScore);
        if (t <= 1.0f)
            break;
    }
    t = Clamp(t, -1.5f, 1.5f);
    auto mix = [t](float a, float b) { return std::max(a + t * (b - a), 0.1f * std::min(a, b)); };
    auto mixValue = [t](float a, float b) { return a + t * (b - a); };
    const float accuracy = Clamp(Finite(values.m_driveAccuracy, 0.5f), 0.0f, 1.0f) -
                           mixValue(low.m_driveAccuracy, high.m_driveAccuracy);
    const float greens = Clamp(Finite(values.m_greensInRegulation, 0.3f), 0.0f, 1.0f) -
                         mixValue(low.m_greensInRegulation, high.m_greensInRegulation);
    const float putts = Clamp(Finite(values.m_puttsPerHole, 2.2f), 1.0f, 3.0f) -
                        mixValue(low.m_puttsPerHole, high.m_puttsPerHole);
    const float sand = Clamp(Finite(values.m_sandSaves, 0.2f), 0.0f, 1.0f) -
                       mixValue(low.m_sandSaves, high.m_sandSaves);
    const float straighter = std::exp(-2.5f * accuracy);
    const float steadier = std::exp(-2.0f * greens);
    const float putter = std::exp(1.2f * putts);
    ability.directionError = mix(lowPlay.directionError, highPlay.directionError) * straighter;
    ability.wedgeLineShare = Clamp(mixValue(lowPlay.wedgeLineShare, highPlay.wedgeLineShare), 0.05f, 1.0f);
    ability.woodLine = Clamp(mixValue(lowPlay.woodLine, highPlay.woodLine), 1.0f, kMostWoodLine);
    ability.powerError = mix(lowPlay.powerError, highPlay.powerError) * steadier;
    ability.touchError = mix(lowPlay.touchError, highPlay.touchError);
    ability.partialError = mix(lowPlay.partialError, highPlay.partialError);
    ability.chipLineError = mix(lowPlay.chipLineError, highPlay.chipLineError);
    ability.puttPaceError = mix(lowPlay.puttPaceError, highPlay.puttPaceError) * putter;
    ability.puttLineError = mix(lowPlay.puttLineError, highPlay.puttLineError) * putter;
    ability.readError = mix(lowPlay.readError, highPlay.readError) * putter;
    ability.mishitChance = Clamp(mix(lowPlay.mishitChance, highPlay.mishitChance) * steadier, 0.0f, 0.5f);
    ability.sandMishitChance =
        Clamp(mix(lowPlay.sandMishitChance, highPlay.sandMishitChance) * std::exp(-2.0f * sand), 0.0f, 0.6f);
    ability.spreadBelief = Clamp(mixValue(lowPlay.spreadBelief, highPlay.spreadBelief), 0.1f, 1.0f);
    ability.windAllowance = Clamp(mixValue(lowPlay.windAllowance, highPlay.windAllowance), 0.0f, 1.0f);
    return ability;
}

// The strength whose full drive goes the given yards in all.
float StrengthFor(const Golf::ClubTable& clubs, float yards, bool leftHanded)
{
    float low = 0.4f, high = 1.4f;
    Golf::Golfer golfer;
    golfer.leftHanded = leftHanded;
    for (int i = 0; i < 14; ++i)
    {
        golfer.strength = 0.5f * (low + high);
        if (ClubReach::FullDrive(clubs, golfer) < yards)
            low = golfer.strength;
        else
            high = golfer.strength;
    }
    return 0.5f * (low + high);
}

Vec3 Along(const Vec3& from, float heading, float yards)
{
    return {from.x + yards * std::sin(heading), from.y, from.z + yards * std::cos(heading)};
}

} // namespace

namespace
{
// Measuring a golfer's clubs takes a few hundred flights, and its result follows from the club table
// and the golfer's ability alone: golfers of the same ability with the same clubs share one
// measurement for the life of the process (a new game of the same golfers measures nothing again).
struct Measured
{
    float strength = 0.0f;
    ClubReach reach;
    bool ready = false;
};

std::string MeasureKey(const Golf::ClubTable& clubs, const AIAbilityVal& values, bool leftHanded)
{
    std::string key(reinterpret_cast<const char*>(&values), sizeof(values));
    key += leftHanded ? 'L' : 'R';
    for (int club = 0; club < Golf::CLUB_COUNT; ++club)
    {
        const Golf::ClubSpec& bagClub = clubs.Club(club);
        const float figures[] = {bagClub.loft, bagClub.clubSpeed, bagClub.smash, bagClub.launch,
                                 bagClub.spin, bagClub.carry,     bagClub.roll};
        key += bagClub.name;
        key += '\0';
        key.append(reinterpret_cast<const char*>(figures), sizeof(figures));
    }
    return key;
}

std::mutex g_measuredLock;
std::map<std::string, std::shared_ptr<const Measured>> g_measured;
const size_t kMostMeasured = 256;
} // namespace

ComputerGolfer::ComputerGolfer(const Golf::ClubTable& clubs, const AIAbilityVal& values, bool leftHanded)
    : m_clubs(clubs), m_ability(AbilityFrom(values, leftHanded))
{
    if (!clubs.IsLoaded())
        return;
    const std::string key = MeasureKey(clubs, values, leftHanded);
    std::shared_ptr<const Measured> known;
    {
        std::lock_guard<std::mutex> lock(g_measuredLock);
        auto found = g_measured.find(key);
        if (found != g_measured.end())
            known = found->second;
    }
    if (!known)
    {
        auto measured = std::make_shared<Measured>();
        Golf::Golfer physique = m_ability.physique;
        physique.strength = StrengthFor(clubs, m_ability.driveYards, leftHanded);
        measured->strength = physique.strength;
        measured->ready = measured->reach.Measure(clubs, physique);
        std::lock_guard<std::mutex> lock(g_measuredLock);
        if (g_measured.size() >= kMostMeasured)
            g_measured.clear();
        g_measured[key] = measured;
        known = measured;
    }
    m_ability.physique.strength = known->strength;
    m_reach = known->reach;
    m_ready = known->ready;
}

float ComputerGolfer::ExpectedStrokes(Lie lie, float yards)
{
    const float fairway = Lookup(kFromFairway, yards);
    switch (lie)
    {
    case Lie::Green:
        return Lookup(kOnGreen, yards);
    case Lie::Fringe:
        return std::min(fairway, Lookup(kOnGreen, yards) + 0.1f);
    case Lie::Rough:
    case Lie::None:
        return fairway + (yards < 50.0f ? 0.12f : 0.22f);
    case Lie::Weeds:
        return fairway + 0.7f;
    case Lie::Bunker:
        return fairway + (yards < 40.0f ? 0.25f : 0.45f);
    case Lie::Water:
        return fairway + 1.3f;
    case Lie::OutOfBounds:
        return fairway + 2.0f;
    default:
        return fairway;
    }
}

bool ComputerGolfer::Plan(const ShotContext& context, ShotPlan& plan) const
{
    if (!m_ready || context.terrain == nullptr)
        return false;
    if (context.lie == Lie::Water || context.lie == Lie::OutOfBounds)
        return false;
    const float numbers[] = {context.ball.x, context.ball.y, context.ball.z, context.pin.x, context.pin.y,
                             context.pin.z,  context.windX,  context.windZ,  context.stimp};
    for (float number : numbers)
        if (!std::isfinite(number))
            return false;
    plan = ShotPlan();
    const float yards = Distance2D(context.ball, context.pin);
    const bool planned = context.lie == Lie::Green || (context.lie == Lie::Fringe && yards < 15.0f)
                             ? PlanPutt(context, plan)
                             : PlanStroke(context, plan);
    plan.from = context.lie;
    return planned;
}

// A putt: the distance and the slope read along the line, the pace to finish a little past the
// cup, the aim up the break; then a practice stroke in the mind's eye corrects the read once.
bool ComputerGolfer::PlanPutt(const ShotContext& context, ShotPlan& plan) const
{
    const Vec3& ball = context.ball;
    const Vec3& pin = context.pin;
    const float yards = std::max(Distance2D(ball, pin), 0.01f);
    const float ux = (pin.x - ball.x) / yards, uz = (pin.z - ball.z) / yards;
    float along = 0.0f, side = 0.0f;
    const int samples = 6;
    for (int i = 0; i < samples; ++i)
    {
        const float t = (i + 0.5f) / samples;
        const Vec3 n = context.terrain->NormalAt(ball.x + ux * yards * t, ball.z + uz * yards * t);
        const float ny = n.y > 0.2f ? n.y : 0.2f;
        const float slopeX = -n.x / ny, slopeZ = -n.z / ny;
        along += slopeX * ux + slopeZ * uz;
        side += slopeX * uz - slopeZ * ux;
    }
    along /= samples;
    side /= samples;

    const double g = 9.81;
    const double distance = yards * 0.9144;
    const double past = 0.4;
    const double decel = std::max(0.12, Golf::GreenDeceleration(context.stimp) + g * along);
    // The stretches of the line off the green (from the fringe, say) hold the ball more: the pace
    // makes up for what they take.
    const double onGreen =
        Golf::RollingDeceleration(Lie::Green, context.stimp, context.greenFirmness, context.fairwayFirmness);
    double held = 0.0;
    const int pieces = 12;
    for (int i = 0; i < pieces; ++i)
    {
        const float t = (i + 0.5f) / pieces;
        const Lie lie = context.terrain->LieAt(ball.x + ux * yards * t, ball.z + uz * yards * t);
        if (lie != Lie::Green)
            held += Golf::RollingDeceleration(lie, context.stimp, context.greenFirmness, context.fairwayFirmness) -
                    onGreen;
    }
    held *= distance / pieces;
    const double speed = std::sqrt(2.0 * decel * (distance + past) + 2.0 * std::max(held, 0.0));
    const double under = std::max(0.0, speed * speed - 2.0 * decel * distance);
    const double time = (speed - std::sqrt(under)) / decel;
    const double lean = Clamp(static_cast<float>(0.5 * g * side * time / speed), -0.9f, 0.9f);
    const float breakAngle = static_cast<float>(std::asin(lean));

    const Golf::ClubSpec& putter = m_clubs.Club(Golf::CLUB_PUTTER);
    const double fullSpeed = putter.clubSpeed * putter.smash * Golf::kMetresPerSecondPerMph;
    plan.putt = true;
    plan.breakAngle = breakAngle;
    plan.target = Along(ball, std::atan2(ux, uz), yards + static_cast<float>(past) * kYardsPerMetre);
    plan.expectedStrokes = ExpectedStrokes(Lie::Green, yards);
    SWINGINFO_MSG& swing = plan.swing;
    std::memset(&swing, 0, sizeof(swing));
    swing.m_club = Golf::CLUB_PUTTER;
    swing.m_shotType = SHOTTYPE_PUTT;
    swing.m_power = Clamp(static_cast<float>(speed / fullSpeed), 0.01f, 1.0f);
    swing.m_aimAngle = std::atan2(ux, uz) + breakAngle;
    swing.m_fromX = ball.x;
    swing.m_fromY = ball.y;
    swing.m_fromZ = ball.z;
    for (int i = 0; i < 2; ++i)
        RehearsePutt(context, plan);
    return true;
}

// A putt played in the mind: the line is corrected by how far from the cup the ball passes, the
// pace by how far past it the ball stops.
void ComputerGolfer::RehearsePutt(const ShotContext& context, ShotPlan& plan) const
{
    Golf::ShotSetup setup;
    setup.from = context.ball;
    setup.stimp = context.stimp;
    setup.greenFirmness = context.greenFirmness;
    Golf::Launch launch;
    Golf::ShotResult result;
    if (!Golf::ComputeLaunch(m_clubs, plan.swing, context.lie, m_ability.physique, launch) ||
        !Golf::SimulateShot(launch, setup, *context.terrain, result) || result.path.empty())
        return;
    const Vec3& ball = context.ball;
    const Vec3& cup = context.pin;
    Vec3 nearest = result.rest;
    float nearestYards = Distance2D(nearest, cup);
    for (const Golf::PathPoint& point : result.path)
    {
        const float yards = Distance2D(point.at, cup);
        if (yards < nearestYards)
        {
            nearestYards = yards;
            nearest = point.at;
        }
    }
    const float toCup = Distance2D(ball, cup);
    const float toNearest = Distance2D(ball, nearest);
    if (toCup < 0.05f || toNearest < 0.05f)
        return;
    float turn =
        std::atan2(cup.x - ball.x, cup.z - ball.z) - std::atan2(nearest.x - ball.x, nearest.z - ball.z);
    while (turn > kPi)
        turn -= 2.0f * kPi;
    while (turn < -kPi)
        turn += 2.0f * kPi;
    plan.swing.m_aimAngle += Clamp(turn, -0.3f, 0.3f);
    plan.breakAngle += Clamp(turn, -0.3f, 0.3f);
    // The roll beyond the nearest point: the ball should stop the planned distance past the cup.
    const float wanted = toNearest + Distance2D(cup, plan.target);
    const float got = toNearest + Distance2D(nearest, result.rest);
    if (got > 0.05f)
        plan.swing.m_power = Clamp(plan.swing.m_power * std::sqrt(wanted / got), 0.01f, 1.0f);
}

// The strokes a ball resting at a point costs from there: out of bounds plays again from here
// with a penalty, water is dropped where the round's rules drop it, with a penalty.
float ComputerGolfer::RestCost(const ShotContext& context, const Vec3& at, float here) const
{
    const Lie lie = context.terrain->LieAt(at.x, at.z);
    if (lie == Lie::OutOfBounds)
        return 1.0f + here;
    if (lie == Lie::Water)
    {
        Vec3 drop;
        if (!RoundSimulator::DropPoint(*context.terrain, at, context.pin, drop))
            return 1.0f + here;
        return 1.0f + ExpectedStrokes(context.terrain->LieAt(drop.x, drop.z), Distance2D(drop, context.pin));
    }
    return ExpectedStrokes(lie, Distance2D(at, context.pin));
}

float ComputerGolfer::CostAt(const ShotContext& context, const Vec3& at) const
{
    if (context.terrain == nullptr)
        return 0.0f;
    return RestCost(context, at, ExpectedStrokes(context.lie, Distance2D(context.ball, context.pin)));
}

// The cost of a shot as the planner sees it: this stroke and the strokes expected from where the
// ball may come to rest, over the spread of the golfer's own shots around the intended line, its
// fat and thin strikes included.
float ComputerGolfer::Score(const ShotContext& context, const ClubReach& reach, int club, float power,
                            float heading, Vec3& rest) const
{
    const MissPicture picture = Picture(context.lie, club, power);
    const float perfect = reach.Carry(context.lie, club, power);
    const float flat = perfect * picture.solidCarry;
    const float carry = PlaysLike(context, heading, flat);
    const Vec3 landing = Along(context.ball, heading, carry);
    const CourseData::ITerrain& terrain = *context.terrain;
    const bool ontoGreen = terrain.LieAt(landing.x, landing.z) == Lie::Green;
    // A high, spinning pitch (into the wind above all) checks up or spins back: it comes to rest
    // short of where it landed, and the plan must allow for it.
    const float run = std::max(reach.Total(context.lie, club, power, ontoGreen) - perfect, -0.5f * perfect);
    const float total = carry + run * picture.solidCarry;
    rest = Along(context.ball, heading, total);
    // The golfer plans with the spread it believes its shots have: a weak golfer aims as if it were
    // better than it is, nearer trouble than its real spread allows, and takes on carries it makes
    // only sometimes. (Its fat and thin strikes it knows: believing in fewer, the weakest would
    // drown a third of its tee shots on a carry over water.)
    const float belief = m_ability.spreadBelief;
    const float lateral = std::max(1.0f, belief * picture.side * carry);
    const float length = std::max(1.0f, (belief * picture.length + 0.03f) * total);
    const float here = ExpectedStrokes(context.lie, Distance2D(context.ball, context.pin));

    const float sx = std::cos(heading), sz = -std::sin(heading); // to the right of the heading
    const float fx = std::sin(heading), fz = std::cos(heading);
    // A ball that lands at landing (offset side and along) and comes to rest at rest (offset the
    // same): water or out of bounds where it lands ends it there.
    auto cost = [&](const Vec3& land, const Vec3& stop)
    {
        const Lie landed = terrain.LieAt(land.x, land.z);
        if (landed == Lie::OutOfBounds || landed == Lie::Water)
            return RestCost(context, land, here);
        return RestCost(context, stop, here);
    };
    // Points of the spread with the deviation of the misses they stand for.
    static const float kSide[5] = {-1.8f, -0.8f, 0.0f, 0.8f, 1.8f};
    static const float kSideWeight[5] = {0.1f, 0.2f, 0.4f, 0.2f, 0.1f};
    static const float kLong[3] = {-1.4f, 0.0f, 1.4f};
    static const float kLongWeight[3] = {0.25f, 0.5f, 0.25f};
    const float scale = total > 0.0f ? carry / total : 1.0f;
    float solid = 0.0f;
    for (int i = 0; i < 5; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            const float side = kSide[i] * lateral, along = kLong[j] * length;
            const Vec3 land = {landing.x + (sx * side + fx * along) * scale, 0.0f,
                               landing.z + (sz * side + fz * along) * scale};
            const Vec3 stop = {rest.x + sx * side + fx * along, 0.0f, rest.z + sz * side + fz * along};
            solid += kSideWeight[i] * kLongWeight[j] * cost(land, stop);
        }
    }
    // A mishit comes off on about the intended line, short (fat) or long or short (thin).
    auto mishit = [&](float share)
    {
        const float mishitCarry = PlaysLike(context, heading, perfect * share);
        const Vec3 land = Along(context.ball, heading, mishitCarry);
        const Vec3 stop = Along(context.ball, heading, mishitCarry + run * share);
        return cost(land, stop);
    };
    const float solidChance = 1.0f - picture.fatChance - picture.thinChance;
    float expected = solidChance * solid;
    if (picture.fatChance > 0.0f)
        expected += picture.fatChance * mishit(picture.fatCarry);
    if (picture.thinChance > 0.0f)
        expected += picture.thinChance * mishit(picture.thinCarry);
    float result = 1.0f + expected;
    if (Blocked(context, reach, club, power, heading, carry))
        result += kBlockedCost;
    return result;
}

// The carry over the ground of a shot that would carry the given yards on flat ground: a ball
// coming down about at 45 degrees lands about a yard shorter for each yard the ground rises.
float ComputerGolfer::PlaysLike(const ShotContext& context, float heading, float carry) const
{
    const Vec3 landing = Along(context.ball, heading, carry);
    const float rise = context.terrain->HeightAt(landing.x, landing.z) - context.ball.y;
    return std::max(carry - rise, 0.5f * carry);
}

// The cost of a shot that goes exactly where it is aimed, solidly struck.
float ComputerGolfer::Glance(const ShotContext& context, const ClubReach& reach, int club, float power,
                             float heading) const
{
    const CourseData::ITerrain& terrain = *context.terrain;
    const float share = Picture(context.lie, club, power).solidCarry;
    const float perfect = reach.Carry(context.lie, club, power);
    const float carry = PlaysLike(context, heading, perfect * share);
    const Vec3 landing = Along(context.ball, heading, carry);
    const Lie landed = terrain.LieAt(landing.x, landing.z);
    const float here = ExpectedStrokes(context.lie, Distance2D(context.ball, context.pin));
    if (landed == Lie::OutOfBounds || landed == Lie::Water)
        return 1.0f + RestCost(context, landing, here);
    const float run =
        std::max(reach.Total(context.lie, club, power, landed == Lie::Green) - perfect, -0.5f * perfect);
    const Vec3 rest = Along(context.ball, heading, carry + run * share);
    return 1.0f + RestCost(context, rest, here) +
           (Blocked(context, reach, club, power, heading, carry) ? kBlockedCost : 0.0f);
}

// Whether a tree or wall stands in the way of the flight, followed as an arch from the ball to the
// landing point.
bool ComputerGolfer::Blocked(const ShotContext& context, const ClubReach& reach, int club, float power,
                             float heading, float carry) const
{
    const CourseData::ITerrain& terrain = *context.terrain;
    const Vec3 end = Along(context.ball, heading, carry);
    const float endHeight = terrain.HeightAt(end.x, end.z);
    const float peak = reach.Peak(club) * power * power + 1.0f;
    // The ball climbs about along its launch angle, then falls as an arch to the landing point.
    const float climb = std::tan((m_clubs.Club(club).launch - 1.0f) * kRadiansPerDegree);
    static const float kPieces[] = {0.03f, 0.07f, 0.12f, 0.2f, 0.3f, 0.45f, 0.6f, 0.8f, 1.0f};
    Vec3 previous = context.ball;
    previous.y += 0.1f;
    for (float t : kPieces)
    {
        Vec3 point = Along(context.ball, heading, carry * t);
        const float arch = (endHeight - context.ball.y) * t + 4.0f * peak * t * (1.0f - t);
        point.y = context.ball.y + 0.1f + std::min(arch, climb * carry * t);
        CourseData::ObstacleHit hit;
        if (terrain.FirstObstacleHit(previous, point, hit))
            return true;
        previous = point;
    }
    return false;
}

// The longest club a golfer takes from a lie.
int ComputerGolfer::FirstClub(Lie lie)
{
    switch (lie)
    {
    case Lie::TeeBox:
        return Golf::CLUB_DRIVER;
    case Lie::Rough:
    case Lie::None:
        return Golf::CLUB_5WOOD;
    case Lie::Weeds:
        return Golf::CLUB_6IRON;
    case Lie::Bunker:
        return Golf::CLUB_5IRON;
    default:
        return Golf::CLUB_3WOOD;
    }
}

bool ComputerGolfer::PlanStroke(const ShotContext& context, ShotPlan& plan) const
{
    const Vec3& ball = context.ball;
    const float yards = Distance2D(ball, context.pin);
    const float toPin = std::atan2(context.pin.x - ball.x, context.pin.z - ball.z);
    // The clubs as they go in today's wind along the line to the pin and across it, as far as the
    // golfer allows for the wind (a weak golfer allows too little: it misjudges how much a wind
    // against takes off its shots and a wind behind adds, and how far a cross wind turns them).
    const float allowed = m_ability.windAllowance;
    const float along = allowed * (context.windX * std::sin(toPin) + context.windZ * std::cos(toPin));
    const float across = allowed * (context.windX * std::cos(toPin) - context.windZ * std::sin(toPin));
    const ClubReach reach = m_reach.InWind(along, across);
    const int firstClub = FirstClub(context.lie);
    const float playsLike = std::max(yards + context.pin.y - ball.y, 0.5f * yards);
    static const float kWide[] = {0, 3, -3, 6, -6, 10, -10, 15, -15, 21, -21, 28, -28, 36, -36};
    static const float kNarrow[] = {0, 2, -2, 4, -4, 7, -7, 11, -11};
    std::vector<Candidate> candidates;
    candidates.reserve(256);
    for (int club = firstClub; club < Golf::CLUB_PUTTER; ++club)
    {
        const float full = reach.Total(context.lie, club, 1.0f, false);
        // Full swings that stop short of the hole (or run not far past it).
        if (full < yards + 30.0f)
        {
            const bool wide = full < yards * 0.85f;
            const float* offsets = wide ? kWide : kNarrow;
            const int count = wide ? 15 : 9;
            for (int i = 0; i < count; ++i)
                candidates.push_back({club, 1.0f, toPin + offsets[i] * kRadiansPerDegree, 0.0f});
        }
        // Swings sized to the hole: a club that reaches with a comfortable swing, and the wedges
        // for the short game; from farther out also a little short of the pin or past it (the
        // middle of the green when the far side of the pin is trouble, or the near side).
        const float fullReach = reach.Total(context.lie, club, 1.0f, true);
        static const float kShortOrLong[] = {0.0f, -8.0f, -16.0f, 8.0f};
        const int sizes = yards > 80.0f ? 4 : 1;
        for (int k = 0; k < sizes; ++k)
        {
            const float wanted = playsLike + kShortOrLong[k];
            if (fullReach < wanted || wanted < 1.0f)
                continue;
            float power = reach.PowerFor(context.lie, club, wanted, true);
            power = reach.PowerFor(context.lie, club, wanted / Picture(context.lie, club, power).solidCarry, true);
            const bool wedge = club >= Golf::CLUB_PITCHING_WEDGE;
            if (power < 0.99f && ((power >= 0.7f) || (wedge && power >= 0.05f)))
                for (int i = 0; i < 9; ++i)
                    candidates.push_back({club, power, toPin + kNarrow[i] * kRadiansPerDegree, 0.0f});
        }
    }
    // Out of trouble: short, low swings of the middle and short irons, sideways if need be.
    if (context.lie == Lie::Rough || context.lie == Lie::Weeds || context.lie == Lie::None ||
        context.lie == Lie::Bunker)
        for (int club : {Golf::CLUB_6IRON, Golf::CLUB_9IRON})
            for (float power : {0.35f, 0.5f})
                for (int i = 0; i < 15; ++i)
                    candidates.push_back({club, power, toPin + kWide[i] * 2.0f * kRadiansPerDegree, 0.0f});
    if (candidates.empty())
    {
        const float power = reach.PowerFor(context.lie, Golf::CLUB_LOB_WEDGE, yards, true);
        candidates.push_back({Golf::CLUB_LOB_WEDGE, std::max(power, 0.03f), toPin, 0.0f});
    }

    // A first look at where each shot would stop, then the whole spread of the most promising.
    for (Candidate& c : candidates)
        c.cost = Glance(context, reach, c.club, c.power, c.heading);
    const size_t keep = std::min<size_t>(candidates.size(), 14);
    std::partial_sort(candidates.begin(), candidates.begin() + keep, candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    for (size_t i = 0; i < keep; ++i)
    {
        Vec3 rest;
        candidates[i].cost =
            Score(context, reach, candidates[i].club, candidates[i].power, candidates[i].heading, rest);
    }
    std::sort(candidates.begin(), candidates.begin() + keep,
              [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });

    // The best few are played in the mind, on the real ground and in the wind; a shot that even
    // struck perfectly ends in water, out of bounds or far from where it was meant to (a tree, a
    // slope) is passed over for the next, unless where it ends is as good as where it was meant
    // to end or better (a slope that runs the ball on to the hole).
    // Each rehearsal tries another club: a club that falls short or runs through once does so
    // on every line.
    int tried[4];
    int tries = 0;
    for (size_t i = 0; i < keep && tries < 4; ++i)
    {
        bool again = false;
        for (int t = 0; t < tries; ++t)
            again = again || tried[t] == candidates[i].club;
        if (again)
            continue;
        tried[tries++] = candidates[i].club;
        ShotPlan trial;
        MakeStroke(context, reach, candidates[i], trial);
        float miss = 0.0f;
        Vec3 rest;
        const bool trouble = Rehearse(context, reach, trial, miss, rest);
        const float length = Distance2D(context.ball, trial.target);
        const bool approach = Distance2D(trial.target, context.pin) < 40.0f;
        const float allowed = approach ? std::max(5.0f, 0.04f * length) : std::max(12.0f, 0.12f * length);
        const bool sound =
            !trouble && (miss <= allowed || CostAt(context, rest) <= CostAt(context, trial.target));
        if (tries == 1 || sound)
            plan = trial;
        if (sound)
            break;
        if (tries == 1)
            plan.expectedStrokes += 1.0f;
    }
    return true;
}

void ComputerGolfer::MakeStroke(const ShotContext& context, const ClubReach& reach, const Candidate& best,
                                ShotPlan& plan) const
{
    const Vec3& ball = context.ball;
    const float yards = Distance2D(ball, context.pin);
    Vec3 bestRest;
    plan = ShotPlan();
    plan.expectedStrokes = Score(context, reach, best.club, best.power, best.heading, bestRest);
    plan.putt = false;
    plan.full = best.power >= 0.99f;
    // The rest the planner expects allows for a solid strike's usual loss of distance; a perfect strike,
    // as the rehearsal plays it, goes that much further.
    const float expected = Distance2D(ball, bestRest);
    plan.target = Along(ball, best.heading, expected / Picture(context.lie, best.club, best.power).solidCarry);
    plan.target.y = bestRest.y;
    plan.layUp = Distance2D(bestRest, context.pin) > 30.0f &&
                 reach.Total(context.lie, FirstClub(context.lie), 1.0f, true) >= yards;
    SWINGINFO_MSG& swing = plan.swing;
    std::memset(&swing, 0, sizeof(swing));
    swing.m_club = static_cast<uint32_t>(best.club);
    swing.m_shotType = SHOTTYPE_NORMAL;
    swing.m_power = best.power;
    // Aimed off the line by as much as the cross wind will turn the ball back onto it.
    swing.m_aimAngle = best.heading - reach.Drift(best.club, best.power);
    swing.m_fromX = ball.x;
    swing.m_fromY = ball.y;
    swing.m_fromZ = ball.z;
}

// Plays the planned swing in the mind (the simulation without a miss, in the wind and on the real
// ground) and corrects the aim, and for a shot at the green the power, by what it shows; a
// correction is kept only when playing it again shows it better.
bool ComputerGolfer::Rehearse(const ShotContext& context, const ClubReach& reach, ShotPlan& plan,
                              float& miss, Vec3& rest) const
{
    Outcome outcome;
    if (!Imagine(context, plan.swing, plan.target, outcome))
    {
        miss = 0.0f;
        rest = plan.target;
        return false;
    }
    miss = outcome.miss;
    rest = outcome.rest;
    if (outcome.trouble)
        return true;
    const bool approach = Distance2D(plan.target, context.pin) < 40.0f;
    // The line the planner chose (the aim is off it by the cross wind's turn).
    const float line = plan.swing.m_aimAngle + reach.Drift(static_cast<int>(plan.swing.m_club), plan.swing.m_power);
    for (int round = 0; round < (approach ? 2 : 1); ++round)
    {
        const Vec3& ball = context.ball;
        const float wanted = Distance2D(ball, plan.target);
        const float got = Distance2D(ball, outcome.rest);
        if (wanted < 0.05f || got < 0.05f || outcome.miss < 1.0f)
            break;
        SWINGINFO_MSG swing = plan.swing;
        float turn = std::atan2(plan.target.x - ball.x, plan.target.z - ball.z) -
                     std::atan2(outcome.rest.x - ball.x, outcome.rest.z - ball.z);
        while (turn > kPi)
            turn -= 2.0f * kPi;
        while (turn < -kPi)
            turn += 2.0f * kPi;
        swing.m_aimAngle += Clamp(turn, -0.3f, 0.3f);
        if (approach)
        {
            const int club = static_cast<int>(swing.m_club);
            const float carry = reach.Carry(context.lie, club, swing.m_power);
            swing.m_power =
                Clamp(reach.PowerForCarry(context.lie, club,
                                          carry + Clamp(wanted - got, -0.1f * carry, 0.1f * carry)),
                      0.02f, 1.0f);
        }
        if (!approach)
        {
            // A full swing's line only: nothing to compare it with but the plan.
            plan.swing = swing;
            break;
        }
        Outcome again;
        if (!Imagine(context, swing, plan.target, again) || again.trouble || again.miss >= outcome.miss)
            break;
        // A softer or harder swing must not bring the spread of the golfer's shots into trouble
        // (a carry shortened to the water's edge, say). Both lengths are weighed on the planned
        // line: the corrected aim only brings the ball back onto it (the picture has no idea of
        // the ball carried on sideways by a cross wind after it lands, nor of a slope turning
        // it), and weighed on the aim itself it would count that correction as a shot pulled
        // off line and refuse it.
        // The picture's length may be wrong where the rehearsal's is right (in the wind, on a green
        // sloping up or down the line): the hole is moved along the line by as far as the picture
        // missed the rehearsal's rest, so that each power is weighed by where it really sends the
        // ball relative to the hole, while the carry over the real ground stays its own.
        const int club = static_cast<int>(swing.m_club);
        Vec3 pictured;
        Score(context, reach, club, plan.swing.m_power, line, pictured);
        const float fx = std::sin(line), fz = std::cos(line);
        const float reached = (outcome.rest.x - ball.x) * fx + (outcome.rest.z - ball.z) * fz;
        const float error = reached - Distance2D(ball, pictured);
        ShotContext weighed = context;
        weighed.pin.x -= error * fx;
        weighed.pin.z -= error * fz;
        Vec3 pictureRest;
        if (Score(weighed, reach, club, swing.m_power, line, pictureRest) >
            Score(weighed, reach, club, plan.swing.m_power, line, pictureRest) + 0.1f)
            break;
        plan.swing = swing;
        outcome = again;
        miss = outcome.miss;
        rest = outcome.rest;
    }
    return false;
}

bool ComputerGolfer::Imagine(const ShotContext& context, const SWINGINFO_MSG& swing, const Vec3& target,
                             Outcome& outcome) const
{
    Golf::ShotSetup setup;
    setup.from = context.ball;
    setup.stimp = context.stimp;
    setup.greenFirmness = context.greenFirmness;
    setup.fairwayFirmness = context.fairwayFirmness;
    setup.windX = m_ability.windAllowance * context.windX;
    setup.windZ = m_ability.windAllowance * context.windZ;
    Golf::Launch launch;
    Golf::ShotResult result;
    if (!Golf::ComputeLaunch(m_clubs, swing, context.lie, m_ability.physique, launch) ||
        !Golf::SimulateShot(launch, setup, *context.terrain, result))
        return false;
    outcome.rest = result.rest;
    outcome.miss = Distance2D(result.rest, target);
    outcome.trouble = result.inWater || result.outOfBounds || result.restLie == Lie::Water ||
                      result.restLie == Lie::OutOfBounds;
    return true;
}

float ComputerGolfer::DirectionError(Lie lie, int club, float power) const
{
    // The long clubs are the hardest to hit straight, the woods' long shafts hardest of all; a
    // wood off the tee is swung hardest, and how much wider it goes than the longest iron is the
    // level's own. Off the ground a wood goes no wider than kGroundWoodLine times the long iron.
    const float clubShare = 1.0f - (1.0f - m_ability.wedgeLineShare) *
                                       Clamp(static_cast<float>(club) / Golf::CLUB_LOB_WEDGE, 0.0f, 1.0f);
    const float woodLine = lie == Lie::TeeBox ? m_ability.woodLine : std::min(m_ability.woodLine, kGroundWoodLine);
    const float wood = club <= Golf::CLUB_5WOOD ? woodLine : 1.0f;
    return m_ability.directionError * clubShare * wood * (power < kTouchPower ? 0.6f : 1.0f);
}

namespace
{
// What a mishit does to the swing's power, as an even spread between the two numbers: a full swing
// struck fat loses a third of its speed, thin a little (and flies low with little spin); a short
// shot struck fat is chunked, thin it comes off hot; from sand a fat splash stays in, a thin one
// (no sand between the face and the ball) flies on past.
struct MishitPower
{
    float fatLow, fatHigh, thinLow, thinHigh;
};

// A ball on a tee is the easiest to strike, one in sand the hardest.
float MishitChance(const GolferAbility& ability, Lie lie)
{
    if (lie == Lie::Bunker)
        return ability.sandMishitChance;
    return lie == Lie::TeeBox ? 0.25f * ability.mishitChance : ability.mishitChance;
}

// The deviation of a swing's power, a share of it: a full swing's is grooved, a short one's a
// matter of touch, and a swing between them takes something of both. From sand it is how much
// sand comes between the face and the ball, the harder the worse the golfer is from sand.
const float kGroovedPower = 0.9f;
float LengthError(const GolferAbility& ability, Lie lie, float power)
{
    if (lie == Lie::Bunker && power < kTouchPower)
        return 0.1f + 0.5f * ability.sandMishitChance;
    if (power >= kGroovedPower)
        return ability.powerError;
    if (power < kTouchPower)
        return ability.touchError;
    const float t = (power - kTouchPower) / (kGroovedPower - kTouchPower);
    return ability.partialError + t * (ability.powerError - ability.partialError);
}

MishitPower MishitPowerOf(Lie lie, float power)
{
    if (lie == Lie::Bunker)
        return {0.3f, 0.55f, 1.35f, 1.7f};
    if (power < kTouchPower)
        return {0.45f, 0.7f, 1.2f, 1.5f};
    return {0.6f, 0.8f, 0.9f, 1.0f};
}

} // namespace

MissPicture ComputerGolfer::Picture(Lie lie, int club, float power) const
{
    MissPicture picture;
    const bool touch = power < kTouchPower;
    const float direction = DirectionError(lie, club, power);
    // An off-centre strike costs ball speed (12% at the worst) and the carry a little more than
    // that; a full swing can fall short of full power but not go past it.
    const float strike = 0.12f * 0.8f * direction;
    const float shortfall = power >= 0.99f ? 0.4f * m_ability.powerError : 0.0f;
    picture.solidCarry = 1.0f - Clamp(1.4f * (strike + shortfall), 0.0f, 0.3f);
    const float chance = MishitChance(m_ability, lie);
    picture.fatChance = 0.5f * chance;
    picture.thinChance = 0.5f * chance;
    const float perfect = m_reach.Carry(lie, club, power);
    // Below a full swing the carry grows faster than the power, so a spread of powers carries
    // further on average than the power it is spread around, and its carries spread wider than
    // its powers (three points of the spread: the middle one and one root-three deviations
    // either side of it).
    const float length = LengthError(m_ability, lie, power);
    picture.length = length;
    if (power < 0.99f && perfect > 0.5f)
    {
        const float kOuterPoint = 1.7320508f; // deviations from the middle
        const float reach = kOuterPoint * length * power;
        const float shorter = m_reach.Carry(lie, club, Clamp(power - reach, 0.0f, 1.0f));
        const float longer = m_reach.Carry(lie, club, Clamp(power + reach, 0.0f, 1.0f));
        picture.solidCarry *= (shorter + 4.0f * perfect + longer) / (6.0f * perfect);
        picture.length = (longer - shorter) / (2.0f * kOuterPoint * perfect);
    }
    const MishitPower mishit = MishitPowerOf(lie, power);
    auto share = [&](float low, float high, bool thin)
    {
        if (perfect < 0.5f)
            return 1.0f;
        // The average over the spread of powers, at its quarter points.
        float sum = 0.0f;
        for (float t : {0.125f, 0.375f, 0.625f, 0.875f})
        {
            const float at = std::min(power * (low + t * (high - low)), 1.0f);
            sum += thin ? m_reach.ThinCarry(lie, club, at) : m_reach.Carry(lie, club, at);
        }
        return 0.25f * sum / perfect;
    };
    picture.fatCarry = share(mishit.fatLow, mishit.fatHigh, false);
    picture.thinCarry = share(mishit.thinLow, mishit.thinHigh, true);
    // A miss of the swing record's accuracy curves the ball (about 0.14 yards a yard for a full
    // miss) and starts it off line (1.5 degrees); a short swing also starts off its line. The
    // record holds no miss beyond a full one, and a ball curving away carries less far, so a
    // wild golfer's spread grows less than its deviation.
    picture.side = 0.17f * direction / (1.0f + 0.7f * direction * direction) +
                   (touch ? m_ability.chipLineError : 0.0f);
    return picture;
}

float ComputerGolfer::ExpectedCarry(Lie lie, int club, float power) const
{
    const MissPicture picture = Picture(lie, club, power);
    const float share = (1.0f - picture.fatChance - picture.thinChance) * picture.solidCarry +
                        picture.fatChance * picture.fatCarry + picture.thinChance * picture.thinCarry;
    return m_reach.Carry(lie, club, power) * share;
}

ComputerGolfer::MissDraws ComputerGolfer::DrawMiss(bool putt, Golf::GolfRandom& random)
{
    MissDraws draws;
    for (double& normal : draws.normal)
        normal = random.Normal();
    if (!putt)
        for (double& uniform : draws.uniform)
            uniform = random.Uniform();
    return draws;
}

void ComputerGolfer::Miss(const ShotPlan& plan, SWINGINFO_MSG& swing, Golf::GolfRandom& random,
                          Strike* strike) const
{
    swing = plan.swing;
    if (strike != nullptr)
        *strike = Strike::Solid;
    const MissDraws draws = DrawMiss(plan.putt, random);
    if (plan.putt)
    {
        const float pace = m_ability.puttPaceError * static_cast<float>(draws.normal[0]);
        const float line = m_ability.puttLineError * static_cast<float>(draws.normal[1]);
        const float misread = plan.breakAngle * m_ability.readError * static_cast<float>(draws.normal[2]);
        swing.m_power = Clamp(swing.m_power * (1.0f + pace), 0.0f, 1.0f);
        swing.m_aimAngle += line + misread;
        return;
    }
    // The long clubs are the hardest to hit straight; a short swing is a matter of touch.
    const bool touch = swing.m_power < kTouchPower;
    const float power = LengthError(m_ability, plan.from, swing.m_power) * static_cast<float>(draws.normal[0]);
    const float accuracy =
        DirectionError(plan.from, static_cast<int>(swing.m_club), swing.m_power) * static_cast<float>(draws.normal[1]);
    const float chipLine = m_ability.chipLineError * static_cast<float>(draws.normal[2]);
    const float kind = static_cast<float>(draws.uniform[0]);
    const float size = static_cast<float>(draws.uniform[1]);
    const Lie lie = plan.from;
    const MishitPower mishit = MishitPowerOf(lie, swing.m_power);
    const float chance = MishitChance(m_ability, lie);
    float planned = swing.m_power;
    if (kind < 0.5f * chance)
    {
        planned *= mishit.fatLow + size * (mishit.fatHigh - mishit.fatLow);
        if (strike != nullptr)
            *strike = Strike::Fat;
    }
    else if (kind < chance)
    {
        planned *= mishit.thinLow + size * (mishit.thinHigh - mishit.thinLow);
        swing.m_loft = -1.0f;
        swing.m_spin = -1.0f;
        if (strike != nullptr)
            *strike = Strike::Thin;
    }
    swing.m_power = Clamp(planned * (1.0f + power), 0.0f, 1.0f);
    swing.m_accuracy = Clamp(accuracy, -1.0f, 1.0f);
    if (touch)
        swing.m_aimAngle += chipLine;
}
} // namespace AI
