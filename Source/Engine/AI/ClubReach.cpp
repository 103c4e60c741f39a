// The reach of a golfer's clubs, measured with the golf simulation on flat ground in still air,
// and how much of it head, tail and cross winds take, give or turn.

#include "Engine/AI/ComputerGolfer.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace AI
{
namespace
{
using CourseData::FlatGround;

// Entry order has to agree with LieIndex, which maps a lie to its row. Row 0 must stay the
// fairway, because Measure takes the peaks and the calm baseline of the wind ratios from it.
const CourseData::Lie kMeasuredLies[ClubReach::kLies] = {CourseData::Lie::Fairway, CourseData::Lie::Rough,
                                                         CourseData::Lie::Bunker};

// Reads a distance table linearly between power steps. Below the first step it falls in proportion
// to zero, so power 0.025 gives half of values[0], and zero or negative power gives 0. Above the
// last step the last value holds.
float Interpolate(const float (&values)[ClubReach::kPowers], float power)
{
    const float* steps = ClubReach::kPowerSteps;
    if (power <= steps[0])
        return values[0] * (power > 0.0f ? power / steps[0] : 0.0f);
    for (int i = 1; i < ClubReach::kPowers; ++i)
    {
        if (power <= steps[i])
        {
            const float t = (power - steps[i - 1]) / (steps[i] - steps[i - 1]);
            return values[i - 1] + t * (values[i] - values[i - 1]);
        }
    }
    return values[ClubReach::kPowers - 1];
}
} // namespace

// Must rise strictly, since AtWind divides by the gap between neighbours, and the middle entry
// must be zero, since Measure treats index kWinds / 2 as still air. Positive values blow along +Z,
// the direction the measured shots fly.
const float ClubReach::kWindSteps[kWinds] = {-12.0f, -8.0f, -4.0f, 0.0f, 4.0f, 8.0f, 12.0f};

// Must rise strictly and end at full power: Invert answers 1.0 for anything the last entry cannot
// reach, and Measure takes the peak height at that step.
const float ClubReach::kPowerSteps[kPowers] = {0.05f, 0.1f, 0.15f, 0.2f, 0.3f, 0.4f,
                                               0.5f,  0.6f, 0.7f,  0.8f, 0.9f, 1.0f};

int ClubReach::LieIndex(CourseData::Lie lie)
{
    switch (lie)
    {
    case CourseData::Lie::Rough:
    case CourseData::Lie::Weeds:
        return 1;
    case CourseData::Lie::Bunker:
        return 2;
    // The tee, fringe and green have no row of their own and read the fairway's.
    default:
        return 0;
    }
}

namespace
{
// The launch of a straight swing of a club at a share of full power from a lie, as the
// measurements fly it.
bool MeasuringLaunch(const Golf::ClubTable& clubs, int club, float power, CourseData::Lie lie,
                     const Golf::Golfer& golfer, Golf::Launch& launch, bool thin = false)
{
    SWINGINFO_MSG swing;
    // Zeroing leaves aim and accuracy neutral, so the ball starts along +Z without a miss. The
    // turn measured in a cross wind depends on that.
    std::memset(&swing, 0, sizeof(swing));
    swing.m_club = static_cast<uint32_t>(club);
    swing.m_power = power;
    if (thin)
    {
        // A thin strike as the computer golfer's miss plays it: lowest launch, least spin.
        swing.m_loft = -1.0f;
        swing.m_spin = -1.0f;
    }
    return Golf::ComputeLaunch(clubs, swing, lie, golfer, launch);
}
} // namespace

namespace
{
// Atomic because ComputerGolfer's constructor measures outside its lock, so several threads may
// count at once.
std::atomic<int> g_measurements{0};
}

int ClubReach::Measurements()
{
    return g_measurements.load();
}

// Fills every table by simulation, the calm ones first because the wind ratios divide by them. A
// failed launch or flight returns false with the tables only partly filled, so the result must be
// checked before they are read. The putter is left out.
bool ClubReach::Measure(const Golf::ClubTable& clubs, const Golf::Golfer& golfer)
{
    if (!clubs.IsLoaded())
        return false;
    ++g_measurements;
    const FlatGround fairway(CourseData::Lie::Fairway);
    // Each swing is flown once and played on from its landing on a fairway and on a green.
    const CourseData::Lie landings[2] = {CourseData::Lie::Fairway, CourseData::Lie::Green};
    Golf::ShotResult landed[2];
    // These names refer to the array itself, so they show the latest flight after each call that
    // refills it; values must be copied out before the next one.
    const Golf::ShotResult& onFairway = landed[0];
    const Golf::ShotResult& onGreen = landed[1];
    Golf::ShotSetup setup;
    Golf::ShotResult result;
    for (int lie = 0; lie < kLies; ++lie)
    {
        for (int club = 0; club < Golf::CLUB_PUTTER; ++club)
        {
            for (int step = 0; step < kPowers; ++step)
            {
                Golf::Launch launch;
                if (!MeasuringLaunch(clubs, club, kPowerSteps[step], kMeasuredLies[lie], golfer, launch))
                    return false;
                if (!Golf::SimulateShotOnFlatLies(launch, setup, landings, 2, landed))
                    return false;
                m_carry[lie][club][step] = onFairway.carryDistance;
                m_fairway[lie][club][step] = onFairway.totalDistance;
                // One peak per club is kept, from the full fairway swing; ComputerGolfer::Blocked
                // scales it by the square of the power.
                if (lie == 0 && step == kPowers - 1)
                    m_peak[club] = onFairway.peak;
                m_green[lie][club][step] = onGreen.totalDistance;
                if (!MeasuringLaunch(clubs, club, kPowerSteps[step], kMeasuredLies[lie], golfer, launch, true) ||
                    !Golf::SimulateShot(launch, setup, fairway, result))
                    return false;
                m_thinCarry[lie][club][step] = result.carryDistance;
            }
        }
    }
    // The same swings in wind along the line, and across it: the planner scales the still air's
    // reach by what these show rather than trusting the calm yardages on a windy day.
    for (int club = 0; club < Golf::CLUB_PUTTER; ++club)
    {
        for (int step = 0; step < kPowers; ++step)
        {
            Golf::Launch launch;
            if (!MeasuringLaunch(clubs, club, kPowerSteps[step], CourseData::Lie::Fairway, golfer, launch))
                return false;
            // Still air's flight is the fairway's, measured above.
            const int calm = kWinds / 2;
            // The calm slot is filled from the first pass and skipped in the loop below, which
            // saves one flight per step and makes its ratio 1.
            float carry[kWinds], fairwayTotal[kWinds], greenTotal[kWinds];
            carry[calm] = m_carry[0][club][step];
            fairwayTotal[calm] = m_fairway[0][club][step];
            greenTotal[calm] = m_green[0][club][step];
            for (int w = 0; w < kWinds; ++w)
            {
                if (w == calm)
                    continue;
                Golf::ShotSetup windy;
                windy.windZ = kWindSteps[w];
                if (!Golf::SimulateShotOnFlatLies(launch, windy, landings, 2, landed))
                    return false;
                carry[w] = onFairway.carryDistance;
                fairwayTotal[w] = onFairway.totalDistance;
                greenTotal[w] = onGreen.totalDistance;
            }
            for (int w = 0; w < kWinds; ++w)
            {
                // Stored as ratios so that InWind can apply them to rough and bunker rows too: 135
                // yards against a calm 150 gives 0.9. A calm distance of half a yard or less would
                // make the ratio meaningless, so it counts as unchanged.
                m_windCarry[club][step][w] = carry[calm] > 0.5f ? carry[w] / carry[calm] : 1.0f;
                m_windFairway[club][step][w] =
                    fairwayTotal[calm] > 0.5f ? fairwayTotal[w] / fairwayTotal[calm] : 1.0f;
                m_windGreen[club][step][w] =
                    greenTotal[calm] > 0.5f ? greenTotal[w] / greenTotal[calm] : 1.0f;
            }
            Golf::ShotSetup across;
            across.windX = 4.0f;
            if (!Golf::SimulateShot(launch, across, fairway, result))
                return false;
            // Angle to the landing point per unit of cross wind. Landing 6 yards aside at 150 is
            // about 0.04 radians, stored as 0.01 after dividing by 4.
            m_turn[club][step] =
                result.carry.z > 0.5f ? std::atan2(result.carry.x, result.carry.z) / across.windX : 0.0f;
        }
    }
    return true;
}

namespace
{
// A table over the wind steps read at a wind, held at its ends.
float AtWind(const float (&values)[ClubReach::kWinds], float wind)
{
    const float* steps = ClubReach::kWindSteps;
    if (wind <= steps[0])
        return values[0];
    for (int i = 1; i < ClubReach::kWinds; ++i)
    {
        if (wind <= steps[i])
        {
            // A wind of -6 lies halfway between -8 and -4, so t is 0.5 and the two ratios are
            // averaged.
            const float t = (wind - steps[i - 1]) / (steps[i] - steps[i - 1]);
            return values[i - 1] + t * (values[i] - values[i - 1]);
        }
    }
    return values[ClubReach::kWinds - 1];
}

// A value measured at the power steps read at a power (held below the first step).
template <typename Read> float AtPower(float power, Read read)
{
    const float* steps = ClubReach::kPowerSteps;
    // Unlike a distance, a turning angle need not shrink to zero with the power, so the first
    // reading is held.
    if (power <= steps[0])
        return read(0);
    for (int i = 1; i < ClubReach::kPowers; ++i)
    {
        if (power <= steps[i])
        {
            const float t = (power - steps[i - 1]) / (steps[i] - steps[i - 1]);
            return read(i - 1) + t * (read(i) - read(i - 1));
        }
    }
    return read(ClubReach::kPowers - 1);
}
} // namespace

// Returns a scaled copy and leaves this object as it was. Call it on the still-air reach: the copy
// keeps its wind ratios, so a second call on it would scale the distances twice.
ClubReach ClubReach::InWind(float along, float across) const
{
    ClubReach windy = *this;
    windy.m_across = std::isfinite(across) ? across : 0.0f;
    // A NaN would fail each comparison in AtWind and come out as the strongest positive wind.
    if (!std::isfinite(along))
        along = 0.0f;
    for (int club = 0; club < Golf::CLUB_PUTTER; ++club)
    {
        for (int step = 0; step < kPowers; ++step)
        {
            const float carry = AtWind(m_windCarry[club][step], along);
            const float fairway = AtWind(m_windFairway[club][step], along);
            const float green = AtWind(m_windGreen[club][step], along);
            for (int lie = 0; lie < kLies; ++lie)
            {
                // The ratios were flown from the fairway only and serve all three lies.
                windy.m_carry[lie][club][step] *= carry;
                windy.m_fairway[lie][club][step] *= fairway;
                windy.m_green[lie][club][step] *= green;
            }
        }
    }
    return windy;
}

// Radians, positive towards +X, growing in proportion to the cross wind: a stored turn of 0.01 in
// a wind of 8 gives 0.08. MakeStroke subtracts it from the heading so the wind brings the ball
// back.
float ClubReach::Drift(int club, float power) const
{
    if (club < 0 || club >= Golf::CLUB_PUTTER || m_across == 0.0f)
        return 0.0f;
    return m_across * AtPower(power, [&](int i) { return m_turn[club][i]; });
}

float ClubReach::Carry(CourseData::Lie lie, int club, float power) const
{
    if (club < 0 || club >= Golf::CLUB_PUTTER)
        return 0.0f;
    return Interpolate(m_carry[LieIndex(lie)][club], power);
}

float ClubReach::ThinCarry(CourseData::Lie lie, int club, float power) const
{
    if (club < 0 || club >= Golf::CLUB_PUTTER)
        return 0.0f;
    return Interpolate(m_thinCarry[LieIndex(lie)][club], power);
}

// The lie is where the ball is struck from; onGreen chooses the surface it lands and runs on.
float ClubReach::Total(CourseData::Lie lie, int club, float power, bool onGreen) const
{
    if (club < 0 || club >= Golf::CLUB_PUTTER)
        return 0.0f;
    return Interpolate(onGreen ? m_green[LieIndex(lie)][club] : m_fairway[LieIndex(lie)][club], power);
}

float ClubReach::PowerFor(CourseData::Lie lie, int club, float yards, bool onGreen) const
{
    // An unknown club or the putter gets full power here, whereas the distance readers give 0.
    if (club < 0 || club >= Golf::CLUB_PUTTER)
        return 1.0f;
    return Invert(onGreen ? m_green[LieIndex(lie)][club] : m_fairway[LieIndex(lie)][club], yards);
}

float ClubReach::PowerForCarry(CourseData::Lie lie, int club, float yards) const
{
    if (club < 0 || club >= Golf::CLUB_PUTTER)
        return 1.0f;
    return Invert(m_carry[LieIndex(lie)][club], yards);
}

// The inverse of Interpolate, for values that rise with power. With 100 yards at 0.5 and 120 at
// 0.6, asking for 110 gives 0.55.
float ClubReach::Invert(const float (&values)[kPowers], float yards)
{
    if (yards <= 0.0f)
        return 0.0f;
    // Full power also answers distances out of reach, so a caller must compare with the full
    // distance first, as PlanStroke does.
    if (yards >= values[kPowers - 1])
        return 1.0f;
    if (yards <= values[0])
        return values[0] > 0.0f ? kPowerSteps[0] * yards / values[0] : kPowerSteps[0];
    for (int i = 1; i < kPowers; ++i)
    {
        if (yards <= values[i])
        {
            const float span = values[i] - values[i - 1];
            // Two nearly equal neighbours would divide by almost nothing, so the lower step's
            // power is taken.
            const float t = span > 1e-4f ? (yards - values[i - 1]) / span : 0.0f;
            return kPowerSteps[i - 1] + t * (kPowerSteps[i] - kPowerSteps[i - 1]);
        }
    }
    return 1.0f;
}
} // namespace AI

namespace AI
{
// Needs no measured tables, so StrengthFor can call it repeatedly to find a golfer's strength
// before Measure runs. A failure returns 0, which that search reads as a drive too short.
float ClubReach::FullDrive(const Golf::ClubTable& clubs, const Golf::Golfer& golfer)
{
    SWINGINFO_MSG swing;
    std::memset(&swing, 0, sizeof(swing));
    swing.m_club = Golf::CLUB_DRIVER;
    swing.m_power = 1.0f;
    Golf::Launch launch;
    // Launched from the tee itself, a lie the tables do not measure.
    if (!Golf::ComputeLaunch(clubs, swing, CourseData::Lie::TeeBox, golfer, launch))
        return 0.0f;
    const FlatGround fairway(CourseData::Lie::Fairway);
    Golf::ShotResult result;
    if (!Golf::SimulateShot(launch, Golf::ShotSetup(), fairway, result))
        return 0.0f;
    return result.totalDistance;
}
} // namespace AI
