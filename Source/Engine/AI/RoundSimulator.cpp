// A round of computer golfers played by the engine alone: stroke play from the back tee to the
// cup, water and out-of-bounds penalties, and a pick-up at the maximum so every hole ends.

#include "Engine/AI/ComputerGolfer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace AI
{
namespace
{
using CourseData::Lie;
using CourseData::Vec3;

// Distance over the ground: height is left out, so a raised green does not lengthen a shot.
// Offsets of 3 and 4 in x and z give 5 whatever the two y values are.
float GroundDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// DropPoint's test for a playable spot. Any lie but water and out of bounds passes, so a drop may
// end up in a bunker or in the rough.
bool Dry(const CourseData::ITerrain& terrain, float x, float z)
{
    const Lie lie = terrain.LieAt(x, z);
    return lie != Lie::Water && lie != Lie::OutOfBounds;
}
} // namespace

// Builds one terrain for each playable hole, in order. Hole n must sit at index n - 1, since Play
// looks it up that way, so loading stops at the first hole that is missing or has no tee or pin
// instead of skipping it. Later holes are then left out even if they are complete, and Play can
// rely on at least one tee and one pin.
RoundSimulator::RoundSimulator(const CourseData::CourseFile& course, const Golf::ClubTable& clubs)
    : m_clubs(clubs)
{
    for (int number = 1; number <= CourseData::CourseFile::kRoundHoles; ++number)
    {
        const CourseData::HoleData* hole = course.Hole(number);
        if (hole == nullptr || hole->tees.empty() || hole->pins.empty())
            break;
        m_terrains.push_back(std::make_unique<CourseData::HoleTerrain>(*hole));
    }
}

// Finds where to drop after a ball in water. The search starts at the entry point itself and moves
// directly away from the pin, so the drop never gets nearer to the hole. With the pin at (0, 0)
// and the entry at (30, 40) the direction is (0.6, 0.8), and ten steps back is (36, 48). Returns
// false, with drop untouched, when no dry spot turns up within 400 yards.
bool RoundSimulator::DropPoint(const CourseData::ITerrain& terrain, const Vec3& entry, const Vec3& pin,
                               Vec3& drop)
{
    // Back on the line from the hole through the entry point, a yard at a time, as far as it takes.
    const float entryYards = GroundDistance(entry, pin);
    // Direction used when the entry point is practically on the pin, where dividing by the
    // distance would give no usable line.
    float ux = 0.0f, uz = -1.0f;
    if (entryYards > 0.01f)
    {
        ux = (entry.x - pin.x) / entryYards;
        uz = (entry.z - pin.z) / entryYards;
    }
    for (float back = 0.0f; back <= 400.0f; back += 1.0f)
    {
        const float x = entry.x + ux * back, z = entry.z + uz * back;
        if (Dry(terrain, x, z))
        {
            drop = {x, terrain.HeightAt(x, z), z};
            return true;
        }
    }
    return false;
}

// Plays a hole with the simulator's own wind and pin settings, packed into conditions so that both
// ways of playing share the code in Play.
HoleStats RoundSimulator::PlayHole(const ComputerGolfer& golfer, int number, Golf::GolfRandom& random) const
{
    RoundConditions conditions;
    conditions.windX = m_windX;
    conditions.windZ = m_windZ;
    conditions.pin = m_pin;
    return Play(golfer, number, random, conditions);
}

// Plays one hole stroke by stroke: the golfer plans from the context, Miss turns the plan into a
// swing, PlayShot flies it, and the result moves the ball for the next plan. A hole number out of
// range or a golfer that is not ready returns stats with only the hole number filled in.
HoleStats RoundSimulator::Play(const ComputerGolfer& golfer, int number, Golf::GolfRandom& random,
                               const RoundConditions& conditions) const
{
    HoleStats stats;
    stats.hole = number;
    if (number < 1 || number > HoleCount() || !golfer.IsReady())
        return stats;
    const CourseData::HoleTerrain& terrain = *m_terrains[number - 1];
    const CourseData::HoleData& hole = terrain.Hole();
    stats.par = hole.par;
    stats.fairwayChance = hole.par >= 4;
    const int pins = static_cast<int>(hole.pins.size());
    // A random pin takes one draw from the generator before the first stroke, so the same seed
    // gives different swings with a fixed pin than with a random one. A pin index out of range
    // falls back to the first pin, as the tee index below does.
    int pin = conditions.pin;
    if (pin == RoundConditions::kRandomPin)
        pin = random.Below(pins);
    const CourseData::Point2 tee =
        hole.tees[m_tee >= 0 && m_tee < static_cast<int>(hole.tees.size()) ? m_tee : 0].at;
    const CourseData::Point2 pinAt = hole.pins[pin >= 0 && pin < pins ? pin : 0];

    // What the golfer sees when planning. Wind, stimp and pin must match those in the setup below,
    // or the golfer would plan for other conditions than the ball meets. Only the ball and its lie
    // change during the hole.
    ShotContext context;
    context.terrain = &terrain;
    context.pin = {pinAt.x, terrain.HeightAt(pinAt.x, pinAt.z), pinAt.z};
    context.windX = conditions.windX;
    context.windZ = conditions.windZ;
    context.stimp = m_stimp;
    context.ball = {tee.x, terrain.HeightAt(tee.x, tee.z), tee.z};
    context.lie = Lie::TeeBox;

    Golf::ShotSetup setup;
    setup.hasCup = true;
    setup.cup = context.pin;
    setup.stimp = m_stimp;
    setup.windX = conditions.windX;
    setup.windZ = conditions.windZ;
    Golf::ShotResult result;
    bool holed = false;
    bool teeShot = true;
    int sandShotAt = -1; // the strokes before the first greenside bunker shot
    // Penalty strokes count toward the limit too. A stroke is only begun below the maximum, so a
    // holed ball never scores above it, while a penalty on the last stroke can pass it and is cut
    // back after the loop.
    while (!holed && stats.strokes < m_maxStrokes)
    {
        ShotPlan plan;
        // A plan or a shot that fails ends the hole early, and it is then scored as a pick-up at
        // the maximum.
        if (!golfer.Plan(context, plan))
            break;
        SWINGINFO_MSG swing;
        Strike strike = Strike::Solid;
        golfer.Miss(plan, swing, random, &strike);
        setup.from = context.ball;
        const bool onGreen = context.lie == Lie::Green;
        if (!Golf::PlayShot(m_clubs, swing, golfer.Physique(), setup, terrain, result))
            break;
        // Either the flag or the resting lie is enough to count as wet, and out of bounds is
        // judged the same way. These two values decide both the statistics and the penalty.
        const bool inWater = result.inWater || result.restLie == Lie::Water;
        const bool outOfBounds = result.outOfBounds || result.restLie == Lie::OutOfBounds;
        // Measured before the context moves to the new position. All the statistics down to the
        // stroke count need the old ball and lie, so the ball may only be moved after them.
        const float yardsBefore = GroundDistance(context.ball, context.pin);
        const float yardsAfter = result.holed ? 0.0f : GroundDistance(result.rest, context.pin);
        if (m_log != nullptr)
        {
            ShotLog log;
            log.hole = number;
            // Strokes already taken, penalties included, so the tee shot is logged as 0 and the
            // number jumps by two after a penalty.
            log.stroke = stats.strokes;
            log.from = context.lie;
            log.yardsBefore = yardsBefore;
            log.club = static_cast<int>(swing.m_club);
            log.power = swing.m_power;
            log.putt = plan.putt;
            log.layUp = plan.layUp;
            log.targetYards = GroundDistance(plan.target, context.pin);
            log.accuracy = swing.m_accuracy;
            log.strike = strike;
            log.to = result.restLie;
            log.yardsAfter = yardsAfter;
            log.holed = result.holed;
            log.inWater = inWater;
            log.outOfBounds = outOfBounds;
            m_log->push_back(log);
        }
        // The statistics of the shot, by where it was played from.
        stats.fat += strike == Strike::Fat ? 1 : 0;
        stats.thin += strike == Strike::Thin ? 1 : 0;
        // Distances are in yards, so this range is putts of 3 to 5 feet.
        if (onGreen && yardsBefore >= 1.0f && yardsBefore <= 5.0f / 3.0f)
        {
            ++stats.shortPutts;
            stats.shortPuttsHoled += result.holed ? 1 : 0;
        }
        const bool approachLie =
            context.lie == Lie::Fairway || context.lie == Lie::Rough || context.lie == Lie::TeeBox;
        // Shots that found water or went out of bounds are left out, as their resting place says
        // nothing about how close the approach came.
        if (approachLie && !inWater && !outOfBounds)
        {
            // The two bands do not meet: an approach from 80 yards belongs to neither. A holed
            // shot adds zero feet.
            if (yardsBefore >= 50.0f && yardsBefore <= 75.0f)
            {
                ++stats.nearApproaches;
                stats.nearApproachFeet += 3.0f * yardsAfter;
            }
            else if (yardsBefore >= 100.0f && yardsBefore <= 125.0f)
            {
                ++stats.midApproaches;
                stats.midApproachFeet += 3.0f * yardsAfter;
                // Squared feet, hence 9 for 3 times 3: finishing 10 yards away adds 30 feet above
                // and 900 here. RoundFigures::MidProximityError needs this sum.
                stats.midApproachFeetSquared += 9.0f * yardsAfter * yardsAfter;
            }
        }
        if (context.lie == Lie::Bunker && yardsBefore <= 30.0f)
        {
            ++stats.greensideBunkerShots;
            // Only the first bunker shot sets the mark, so a second attempt from the sand uses up
            // strokes of the same save.
            if (sandShotAt < 0)
            {
                sandShotAt = stats.strokes;
                stats.sandChance = true;
            }
            // Still in the sand, or over the green: off the putting surface beyond the hole.
            const float overX = result.rest.x - context.pin.x, overZ = result.rest.z - context.pin.z;
            const float lineX = context.pin.x - context.ball.x, lineZ = context.pin.z - context.ball.z;
            const bool offGreen = result.restLie != Lie::Green && result.restLie != Lie::Fringe;
            // The dot product of ball-to-pin and pin-to-rest is positive when the ball lies beyond
            // the hole. From (0, 0) to a pin at (0, 20), resting at z = 25 gives 5 * 20 = 100,
            // which is past; resting at z = 12 gives -160, which is short. A ball on the fringe
            // counts as neither.
            const bool past = !result.holed && offGreen && overX * lineX + overZ * lineZ > 0.0f;
            if (!result.holed && (result.restLie == Lie::Bunker || past || inWater || outOfBounds))
                ++stats.bunkerShotsLeftOrPast;
        }
        ++stats.strokes;
        if (onGreen)
            ++stats.putts;
        if (result.holed)
        {
            holed = true;
        }
        else if (outOfBounds)
        {
            // Stroke and distance: the next stroke is played from where this one was.
            ++stats.penalties;
            ++stats.strokes;
        }
        else if (inWater)
        {
            // The penalty comes on top of the stroke already counted. If no dry drop is found, the
            // context stays as it was and the next stroke is played from the same spot.
            ++stats.penalties;
            ++stats.strokes;
            Vec3 drop;
            if (DropPoint(terrain, result.entry, context.pin, drop))
            {
                context.ball = drop;
                context.lie = terrain.LieAt(drop.x, drop.z);
            }
        }
        else
        {
            context.ball = result.rest;
            context.lie = result.restLie;
        }
        // Covers the first stroke of the hole only; a second ball from the tee after going out of
        // bounds changes neither figure.
        if (teeShot)
        {
            stats.teeShotInWater = inWater;
            if (stats.fairwayChance)
                stats.fairwayHit = !inWater && !outOfBounds && result.restLie == Lie::Fairway;
        }
        teeShot = false;
        // On a par 4 the ball must be on the green after 2 strokes, or in the hole after 3. The
        // second case matters for a shot holed from off the green, since the lie in the context is
        // not updated when the ball drops.
        if ((holed && stats.strokes <= hole.par - 1) ||
            (context.lie == Lie::Green && stats.strokes <= hole.par - 2))
            stats.greenInRegulation = true;
    }
    // Reached by the stroke limit, a failed plan or a failed shot alike, and all of them score
    // exactly the maximum.
    stats.pickedUp = !holed;
    if (stats.pickedUp)
        stats.strokes = m_maxStrokes;
    // Up and down from the first greenside bunker: the splash and one more stroke at most.
    stats.sandSave = stats.sandChance && holed && stats.strokes - sandShotAt <= 2;
    return stats;
}

// Adds a hole to the running totals of a round. Yes-or-no results become counts, so that
// RoundFigures can later divide them by the matching number of chances.
void RoundSimulator::AddHole(RoundStats& round, const HoleStats& hole) const
{
    round.holes.push_back(hole);
    round.strokes += hole.strokes;
    round.par += hole.par;
    round.putts += hole.putts;
    round.penalties += hole.penalties;
    round.fairwayChances += hole.fairwayChance ? 1 : 0;
    round.fairways += hole.fairwayHit ? 1 : 0;
    round.greens += hole.greenInRegulation ? 1 : 0;
    round.shots += hole.strokes - hole.penalties;
    round.threePutts += hole.putts >= 3 ? 1 : 0;
    round.shortPutts += hole.shortPutts;
    round.shortPuttsHoled += hole.shortPuttsHoled;
    round.nearApproaches += hole.nearApproaches;
    round.nearApproachFeet += hole.nearApproachFeet;
    round.midApproaches += hole.midApproaches;
    round.midApproachFeet += hole.midApproachFeet;
    round.midApproachFeetSquared += hole.midApproachFeetSquared;
    round.sandChances += hole.sandChance ? 1 : 0;
    round.sandSaves += hole.sandSave ? 1 : 0;
    round.greensideBunkerShots += hole.greensideBunkerShots;
    round.bunkerShotsLeftOrPast += hole.bunkerShotsLeftOrPast;
    round.fat += hole.fat;
    round.thin += hole.thin;
}

// One generator runs through all the holes in order, so each hole's draws depend on those before
// it, and changing how many draws a shot takes changes the rest of the round.
RoundStats RoundSimulator::PlayRound(const ComputerGolfer& golfer, Golf::GolfRandom& random) const
{
    RoundStats round;
    for (int hole = 1; hole <= HoleCount(); ++hole)
        AddHole(round, PlayHole(golfer, hole, random));
    return round;
}

RoundStats RoundSimulator::PlayRound(const ComputerGolfer& golfer, Golf::GolfRandom& random,
                                     const RoundConditions& conditions) const
{
    RoundStats round;
    for (int hole = 1; hole <= HoleCount(); ++hole)
        AddHole(round, Play(golfer, hole, random, conditions));
    return round;
}

// Everyone finishes a hole before the next begins, and all draw from the same generator, so a
// golfer's score also depends on who else plays and in what order. A null golfer takes no draws
// and keeps an empty entry, so results line up with the golfers by index.
std::vector<RoundStats> RoundSimulator::PlayGroupRound(const std::vector<const ComputerGolfer*>& golfers,
                                                       Golf::GolfRandom& random) const
{
    std::vector<RoundStats> rounds(golfers.size());
    for (int hole = 1; hole <= HoleCount(); ++hole)
        for (size_t i = 0; i < golfers.size(); ++i)
            if (golfers[i] != nullptr)
                AddHole(rounds[i], PlayHole(*golfers[i], hole, random));
    return rounds;
}

// Adds a round to the sums. Only totals are kept, never averages, which is what lets two sets of
// figures be merged by plain addition. The course index picks the table of per-hole figures, which
// grows as needed; a negative index is counted as course 0.
void RoundFigures::Add(const RoundStats& round, int course)
{
    ++m_rounds;
    m_strokes += round.strokes;
    m_strokesSquared += static_cast<double>(round.strokes) * round.strokes;
    m_fairways += round.fairways;
    m_fairwayChances += round.fairwayChances;
    m_greens += round.greens;
    m_holesPlayed += static_cast<double>(round.holes.size());
    m_putts += round.putts;
    m_threePutts += round.threePutts;
    m_shortPutts += round.shortPutts;
    m_shortPuttsHoled += round.shortPuttsHoled;
    m_near += round.nearApproaches;
    m_nearFeet += round.nearApproachFeet;
    m_mid += round.midApproaches;
    m_midFeet += round.midApproachFeet;
    m_midFeetSquared += round.midApproachFeetSquared;
    m_sandChances += round.sandChances;
    m_sandSaves += round.sandSaves;
    m_bunkerShots += round.greensideBunkerShots;
    m_bunkerLeftOrPast += round.bunkerShotsLeftOrPast;
    m_fat += round.fat;
    m_thin += round.thin;
    m_penalties += round.penalties;
    if (course < 0)
        course = 0;
    if (static_cast<size_t>(course) >= m_holes.size())
        m_holes.resize(static_cast<size_t>(course) + 1);
    std::vector<Hole>& holes = m_holes[static_cast<size_t>(course)];
    for (const HoleStats& hole : round.holes)
    {
        // Every missed green is a chance to scramble, and par or better takes it. A pick-up never
        // does, even if the maximum were as low as par.
        if (!hole.greenInRegulation)
        {
            m_scrambleChances += 1.0;
            m_scrambles += !hole.pickedUp && hole.strokes <= hole.par ? 1.0 : 0.0;
        }
        if (hole.par >= 3 && hole.par <= 5)
        {
            m_parStrokes[hole.par] += hole.strokes;
            m_parHoles[hole.par] += 1.0;
        }
        // Holes without a valid number still count in the totals above, but have no slot in the
        // table, where hole n is stored at n - 1.
        if (hole.hole < 1)
            continue;
        if (holes.size() < static_cast<size_t>(hole.hole))
            holes.resize(static_cast<size_t>(hole.hole));
        Hole& figures = holes[static_cast<size_t>(hole.hole) - 1];
        figures.par = hole.par;
        ++figures.plays;
        figures.strokes += hole.strokes;
        figures.teeShotsInWater += hole.teeShotInWater ? 1 : 0;
        figures.greens += hole.greenInRegulation ? 1 : 0;
    }
}

// Merges another set into this one, course by course and hole by hole. Both sets must use the same
// course numbering, because tables are matched by index alone.
void RoundFigures::Add(const RoundFigures& other)
{
    m_rounds += other.m_rounds;
    m_strokes += other.m_strokes;
    m_strokesSquared += other.m_strokesSquared;
    m_fairways += other.m_fairways;
    m_fairwayChances += other.m_fairwayChances;
    m_greens += other.m_greens;
    m_holesPlayed += other.m_holesPlayed;
    m_putts += other.m_putts;
    m_threePutts += other.m_threePutts;
    m_shortPutts += other.m_shortPutts;
    m_shortPuttsHoled += other.m_shortPuttsHoled;
    m_near += other.m_near;
    m_nearFeet += other.m_nearFeet;
    m_mid += other.m_mid;
    m_midFeet += other.m_midFeet;
    m_midFeetSquared += other.m_midFeetSquared;
    m_sandChances += other.m_sandChances;
    m_sandSaves += other.m_sandSaves;
    m_bunkerShots += other.m_bunkerShots;
    m_bunkerLeftOrPast += other.m_bunkerLeftOrPast;
    m_fat += other.m_fat;
    m_thin += other.m_thin;
    m_penalties += other.m_penalties;
    m_scrambleChances += other.m_scrambleChances;
    m_scrambles += other.m_scrambles;
    for (int par = 0; par < 6; ++par)
    {
        m_parStrokes[par] += other.m_parStrokes[par];
        m_parHoles[par] += other.m_parHoles[par];
    }
    if (m_holes.size() < other.m_holes.size())
        m_holes.resize(other.m_holes.size());
    for (size_t course = 0; course < other.m_holes.size(); ++course)
    {
        std::vector<Hole>& holes = m_holes[course];
        if (holes.size() < other.m_holes[course].size())
            holes.resize(other.m_holes[course].size());
        for (size_t i = 0; i < other.m_holes[course].size(); ++i)
        {
            const Hole& theirs = other.m_holes[course][i];
            // A slot made by resizing but never played has par 0, and must not wipe out a par
            // already known here.
            holes[i].par = theirs.par != 0 ? theirs.par : holes[i].par;
            holes[i].plays += theirs.plays;
            holes[i].strokes += theirs.strokes;
            holes[i].teeShotsInWater += theirs.teeShotsInWater;
            holes[i].greens += theirs.greens;
        }
    }
}

namespace
{
// Gives 0 when nothing was counted, so a golfer who never saw a bunker shows a share of 0 and not
// a division by zero. The double parameters also keep counts from being divided as integers.
double Share(double part, double whole)
{
    return whole > 0.0 ? part / whole : 0.0;
}
} // namespace

double RoundFigures::Average() const
{
    return Share(m_strokes, m_rounds);
}
// Standard deviation of the round scores, from the mean of the squares less the square of the
// mean. Rounds of 70 and 74 give 5188 - 5184 = 4, so a spread of 2. Rounding can push the
// difference slightly below zero when scores are equal, hence the floor before the root.
double RoundFigures::Spread() const
{
    const double mean = Average();
    return std::sqrt(std::max(0.0, Share(m_strokesSquared, m_rounds) - mean * mean));
}
double RoundFigures::FairwayShare() const
{
    return Share(m_fairways, m_fairwayChances);
}
double RoundFigures::GreenShare() const
{
    return Share(m_greens, m_holesPlayed);
}
double RoundFigures::Putts() const
{
    return Share(m_putts, m_rounds);
}
double RoundFigures::ThreePutts() const
{
    return Share(m_threePutts, m_rounds);
}
double RoundFigures::ShortPuttShare() const
{
    return Share(m_shortPuttsHoled, m_shortPutts);
}
double RoundFigures::NearProximity() const
{
    return Share(m_nearFeet, m_near);
}
double RoundFigures::MidProximity() const
{
    return Share(m_midFeet, m_mid);
}
// Standard error of MidProximity, telling how far chance alone may move that mean. Approaches
// finishing 20 and 40 feet away have mean 30 and variance 1000 - 900 = 100; the factor n / (n - 1)
// makes it 200, and the root of 200 / 2 is 10 feet. It needs two approaches, as n - 1 would
// otherwise be zero.
double RoundFigures::MidProximityError() const
{
    if (m_mid < 2.0)
        return 0.0;
    const double mean = m_midFeet / m_mid;
    const double variance = std::max(m_midFeetSquared / m_mid - mean * mean, 0.0) * m_mid / (m_mid - 1.0);
    return std::sqrt(variance / m_mid);
}
double RoundFigures::SandSaveShare() const
{
    return Share(m_sandSaves, m_sandChances);
}
double RoundFigures::BunkerLeftOrPastShare() const
{
    return Share(m_bunkerLeftOrPast, m_bunkerShots);
}
double RoundFigures::Fat() const
{
    return Share(m_fat, m_rounds);
}
double RoundFigures::Thin() const
{
    return Share(m_thin, m_rounds);
}
double RoundFigures::Penalties() const
{
    return Share(m_penalties, m_rounds);
}
double RoundFigures::UpAndDownShare() const
{
    return Share(m_scrambles, m_scrambleChances);
}
// Add fills only pars 3 to 5, so other values give 0, whether they fall inside the table or
// outside it.
double RoundFigures::AverageForPar(int par) const
{
    return par >= 0 && par < 6 ? Share(m_parStrokes[par], m_parHoles[par]) : 0.0;
}

// Plays count rounds spread over threads and sums them. Round i has its own generator seeded with
// first + i, its own result slot, and a course and condition chosen from i alone, so the thread
// count does not affect which round is played where. The course pointers must not be null.
RoundFigures PlaySeededRounds(const ComputerGolfer& golfer, const std::vector<const RoundSimulator*>& courses,
                              const std::vector<RoundConditions>& conditions, uint64_t first, int count,
                              int threads)
{
    if (courses.empty() || count <= 0)
        return RoundFigures();
    // With no conditions given, a single default RoundConditions is used, which also keeps the
    // modulo below from dividing by zero.
    const std::vector<RoundConditions> played = conditions.empty() ? std::vector<RoundConditions>(1) : conditions;
    std::vector<RoundStats> rounds(static_cast<size_t>(count));
    // No more threads than rounds, and at least one, because threads is also the step of the loop
    // below and a step of zero would never end.
    threads = std::max(1, std::min(threads, count));
    auto play = [&](int from)
    {
        // Each worker takes every threads-th round: with 10 rounds and 4 threads, worker 1 plays
        // 1, 5 and 9. No two workers write the same slot, and the vector is sized beforehand so it
        // never moves.
        for (int i = from; i < count; i += threads)
        {
            Golf::GolfRandom random(first + static_cast<uint64_t>(i));
            const size_t course = static_cast<size_t>(i) % courses.size();
            // The condition advances only after a full pass over the courses, so all pairs come
            // up. With 2 courses and 3 conditions, round 5 is course 1 under condition 5 / 2 % 3 =
            // 2, and six rounds cover every pair once.
            const size_t condition = (static_cast<size_t>(i) / courses.size()) % played.size();
            rounds[static_cast<size_t>(i)] = courses[course]->PlayRound(golfer, random, played[condition]);
        }
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(play, t);
    // The calling thread does the share of worker 0, so only threads - 1 are started. All must be
    // joined before the results are read.
    play(0);
    for (std::thread& worker : workers)
        worker.join();
    RoundFigures figures;
    // Summed in round order after the joins, so floating-point rounding is the same for any number
    // of threads.
    for (int i = 0; i < count; ++i)
        figures.Add(rounds[static_cast<size_t>(i)], static_cast<int>(static_cast<size_t>(i) % courses.size()));
    return figures;
}

// The set of conditions for PlaySeededRounds: one entry with the default wind when calm, otherwise
// eight winds of equal strength from around the compass. Pins are random in both cases.
std::vector<RoundConditions> StandardConditions(bool calm)
{
    std::vector<RoundConditions> conditions;
    if (calm)
    {
        RoundConditions still;
        still.pin = RoundConditions::kRandomPin;
        conditions.push_back(still);
        return conditions;
    }
    for (int direction = 0; direction < 8; ++direction)
    {
        // Steps of an eighth of a turn, shifted by 0.3 of a step so that no wind blows exactly
        // along an axis. Direction 0 is 13.5 degrees, giving about 1.17 in x and 4.86 in z, a
        // strength of 5.
        const double heading = (direction + 0.3) * 0.7853981633974483;
        RoundConditions windy;
        windy.windX = static_cast<float>(5.0 * std::sin(heading));
        windy.windZ = static_cast<float>(5.0 * std::cos(heading));
        windy.pin = RoundConditions::kRandomPin;
        conditions.push_back(windy);
    }
    return conditions;
}
} // namespace AI
