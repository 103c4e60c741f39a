// A round of computer golfers played by the engine alone: stroke play from the back tee to the
// cup, water and out-of-bounds penalties, and a pick-up at the maximum so every hole ends.

#include "Engine/AI/ComputerGolfer.h"

#include <cmath>

namespace AI
{
namespace
{
using CourseData::Lie;
using CourseData::Vec3;

float Distance2D(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool Dry(const CourseData::ITerrain& terrain, float x, float z)
{
    const Lie lie = terrain.LieAt(x, z);
    return lie != Lie::Water && lie != Lie::OutOfBounds;
}
} // namespace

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

bool RoundSimulator::DropPoint(const CourseData::ITerrain& terrain, const Vec3& entry, const Vec3& pin,
                               Vec3& drop)
{
    const float entryYards = Distance2D(entry, pin);
    // The nearest dry point around the entry that is no nearer the hole.
    for (float radius = 1.0f; radius <= 40.0f; radius += 1.0f)
    {
        const int steps = 24;
        for (int i = 0; i < steps; ++i)
        {
            const float angle = 6.2831853f * i / steps;
            const float x = entry.x + radius * std::cos(angle), z = entry.z + radius * std::sin(angle);
            if (Distance2D({x, 0.0f, z}, pin) + 0.01f < entryYards || !Dry(terrain, x, z))
                continue;
            drop = {x, terrain.HeightAt(x, z), z};
            return true;
        }
    }
    // Back on the line from the hole through the entry point, as far as it takes.
    const float length = entryYards > 0.01f ? entryYards : 1.0f;
    const float ux = (entry.x - pin.x) / length, uz = (entry.z - pin.z) / length;
    for (float back = 1.0f; back <= 400.0f; back += 1.0f)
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

HoleStats RoundSimulator::PlayHole(const ComputerGolfer& golfer, int number, Golf::GolfRandom& random) const
{
    HoleStats stats;
    stats.hole = number;
    if (number < 1 || number > HoleCount() || !golfer.IsReady())
        return stats;
    const CourseData::HoleTerrain& terrain = *m_terrains[number - 1];
    const CourseData::HoleData& hole = terrain.Hole();
    stats.par = hole.par;
    stats.fairwayChance = hole.par >= 4;
    const CourseData::Point2 tee =
        hole.tees[m_tee >= 0 && m_tee < static_cast<int>(hole.tees.size()) ? m_tee : 0].at;
    const CourseData::Point2 pinAt =
        hole.pins[m_pin >= 0 && m_pin < static_cast<int>(hole.pins.size()) ? m_pin : 0];

    ShotContext context;
    context.terrain = &terrain;
    context.pin = {pinAt.x, terrain.HeightAt(pinAt.x, pinAt.z), pinAt.z};
    context.windX = m_windX;
    context.windZ = m_windZ;
    context.stimp = m_stimp;
    context.ball = {tee.x, terrain.HeightAt(tee.x, tee.z), tee.z};
    context.lie = Lie::TeeBox;

    Golf::ShotSetup setup;
    setup.hasCup = true;
    setup.cup = context.pin;
    setup.stimp = m_stimp;
    setup.windX = m_windX;
    setup.windZ = m_windZ;
    Golf::ShotResult result;
    bool holed = false;
    bool teeShot = true;
    while (!holed && stats.strokes < m_maxStrokes)
    {
        ShotPlan plan;
        if (!golfer.Plan(context, plan))
            break;
        SWINGINFO_MSG swing;
        golfer.Miss(plan, swing, random);
        setup.from = context.ball;
        const bool onGreen = context.lie == Lie::Green;
        if (!Golf::PlayShot(m_clubs, swing, golfer.Physique(), setup, terrain, result))
            break;
        if (m_log != nullptr)
        {
            ShotLog log;
            log.hole = number;
            log.stroke = stats.strokes;
            log.from = context.lie;
            log.yardsBefore = Distance2D(context.ball, context.pin);
            log.club = static_cast<int>(swing.m_club);
            log.power = swing.m_power;
            log.putt = plan.putt;
            log.layUp = plan.layUp;
            log.targetYards = Distance2D(plan.target, context.pin);
            log.accuracy = swing.m_accuracy;
            log.to = result.restLie;
            log.yardsAfter = Distance2D(result.rest, context.pin);
            log.holed = result.holed;
            log.inWater = result.inWater || result.restLie == Lie::Water;
            log.outOfBounds = result.outOfBounds || result.restLie == Lie::OutOfBounds;
            m_log->push_back(log);
        }
        ++stats.strokes;
        if (onGreen)
            ++stats.putts;
        if (result.holed)
        {
            holed = true;
        }
        else if (result.outOfBounds || result.restLie == Lie::OutOfBounds)
        {
            // Stroke and distance: the next stroke is played from where this one was.
            ++stats.penalties;
            ++stats.strokes;
        }
        else if (result.inWater || result.restLie == Lie::Water)
        {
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
        if (teeShot && stats.fairwayChance)
            stats.fairwayHit = !result.inWater && !result.outOfBounds && result.restLie == Lie::Fairway;
        teeShot = false;
        if ((holed && stats.strokes <= hole.par - 1) ||
            (context.lie == Lie::Green && stats.strokes <= hole.par - 2))
            stats.greenInRegulation = true;
    }
    stats.pickedUp = !holed;
    if (stats.pickedUp)
        stats.strokes = m_maxStrokes;
    return stats;
}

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
}

RoundStats RoundSimulator::PlayRound(const ComputerGolfer& golfer, Golf::GolfRandom& random) const
{
    RoundStats round;
    for (int hole = 1; hole <= HoleCount(); ++hole)
        AddHole(round, PlayHole(golfer, hole, random));
    return round;
}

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
} // namespace AI
