// The launch: what leaves the club face, from the swing record, the lie and the golfer.

#include "Engine/Golf/GolfPhysics.h"

#include <cmath>

namespace Golf
{
namespace
{
const double kPi = 3.14159265358979323846;
const double kRadiansPerDegree = kPi / 180.0;
const double kRadPerSecondPerRpm = 2.0 * kPi / 60.0;

// A full miss (accuracy 1) leans the spin axis this far, which curves a drive about 35 yards, and
// starts the ball a little off line; an off-centre strike also gives less ball speed and more spin.
const double kMissTiltDegrees = 20.0;
const double kMissStartDegrees = 1.5;
const double kMissSpeedLoss = 0.12;
const double kMissSpinGain = 0.3;

// The shot set-up's adjustments at full deflection.
const double kSpinAdjust = 0.3;
const double kLoftAdjustDegrees = 4.0;

double Clamp(double value, double low, double high)
{
    return value < low ? low : (value > high ? high : value);
}

// How a lie changes the strike: grass between the face and the ball takes spin and some speed
// (and the ball, spinning less, flies a little lower and runs: a "flier"); sand takes much more.
// In the rough the grass takes the most spin from the lofted clubs, whose grooves it fills, and
// the most speed from the long clubs, whose flat faces cannot get under a ball sitting down. A
// ball from the rough so carries a little shorter and runs on farther, but goes no farther in all
// than from the fairway; a long club that kept its spin but lost much speed would come in flat
// and run on far, which is why the long clubs keep most of their spin.
struct LieStrike
{
    double speed;
    double spin;
    double launchDegrees;
};

const double kRoughSpeedLongest = 0.92;  // a driver's share of its ball speed from the rough
const double kRoughSpeedShortest = 0.96; // a wedge's
const double kRoughSpinLongest = 0.95;
const double kRoughSpinShortest = 0.50;

LieStrike StrikeFrom(CourseData::Lie lie, double loft)
{
    switch (lie)
    {
    case CourseData::Lie::Rough:
    {
        // 0 for a driver's loft, 1 for a wedge's.
        const double t = Clamp((loft - 10.0) / 40.0, 0.0, 1.0);
        return {kRoughSpeedLongest + (kRoughSpeedShortest - kRoughSpeedLongest) * t,
                kRoughSpinLongest + (kRoughSpinShortest - kRoughSpinLongest) * t, -0.5};
    }
    case CourseData::Lie::Weeds:
        return {0.78, 0.45, 1.0};
    case CourseData::Lie::Bunker:
        return {0.70, 0.6, 2.0};
    default:
        return {1.0, 1.0, 0.0};
    }
}
} // namespace

bool ComputeLaunch(const ClubTable& clubs, const SWINGINFO_MSG& swing, CourseData::Lie lie,
                   const Golfer& golfer, Launch& launch)
{
    if (swing.m_club >= static_cast<uint32_t>(CLUB_COUNT) || !clubs.IsLoaded())
        return false;
    if (lie == CourseData::Lie::Water || lie == CourseData::Lie::OutOfBounds)
        return false;
    if (!std::isfinite(swing.m_power) || !std::isfinite(swing.m_accuracy) ||
        !std::isfinite(swing.m_aimAngle) || !std::isfinite(swing.m_spin) || !std::isfinite(swing.m_loft) ||
        !std::isfinite(golfer.strength))
        return false;

    const ClubSpec& club = clubs.Club(static_cast<int>(swing.m_club));
    const double power = Clamp(swing.m_power, 0.0, 1.0);
    double accuracy = Clamp(swing.m_accuracy, -1.0, 1.0);
    if (golfer.leftHanded)
        accuracy = -accuracy;
    const double strength = Clamp(golfer.strength, 0.1, 1.5);
    const double spinAdjust = Clamp(swing.m_spin, -1.0, 1.0);
    const double loftAdjust = Clamp(swing.m_loft, -1.0, 1.0);

    Launch out;
    out.heading = swing.m_aimAngle;
    if (swing.m_club == CLUB_PUTTER || swing.m_shotType == SHOTTYPE_PUTT)
    {
        // A putt's stroke is not a matter of strength: the power sets the speed, a miss pushes or
        // pulls it off line.
        out.rolling = true;
        out.ballSpeed = club.clubSpeed * club.smash * kMetresPerSecondPerMph * power;
        out.heading += accuracy * 2.0 * kRadiansPerDegree;
        launch = out;
        return true;
    }

    const LieStrike strike = StrikeFrom(lie, club.loft);
    const double clubSpeed = club.clubSpeed * strength * power;
    double ballSpeed = clubSpeed * club.smash * (1.0 - kMissSpeedLoss * std::fabs(accuracy)) * strike.speed;
    // A shorter swing spins the ball less; a slower golfer's full swing spins it about as much (the
    // strike, not the speed, sets most of it).
    double spin = club.spin * power * strike.spin * (1.0 + kSpinAdjust * spinAdjust) *
                  (1.0 + kMissSpinGain * std::fabs(accuracy));
    double launchDegrees = club.launch + strike.launchDegrees + kLoftAdjustDegrees * loftAdjust;
    spin *= 1.0 + 0.1 * loftAdjust;

    switch (swing.m_shotType)
    {
    case SHOTTYPE_KNOCKDOWN:
        launchDegrees *= 0.8;
        spin *= 0.85;
        ballSpeed *= 0.99;
        break;
    case SHOTTYPE_PUNCH:
        launchDegrees *= 0.6;
        spin *= 0.7;
        ballSpeed *= 0.97;
        break;
    case SHOTTYPE_FLOP:
        launchDegrees = launchDegrees * 1.35 + 6.0;
        spin *= 1.1;
        ballSpeed *= 0.8;
        break;
    case SHOTTYPE_CHIP:
        launchDegrees *= 0.75;
        spin *= 0.5;
        break;
    default:
        break;
    }

    out.ballSpeed = ballSpeed * kMetresPerSecondPerMph;
    out.launchAngle = Clamp(launchDegrees, 0.0, 70.0) * kRadiansPerDegree;
    out.backSpin = spin * kRadPerSecondPerRpm;
    out.axisTilt = accuracy * kMissTiltDegrees * kRadiansPerDegree;
    out.heading += accuracy * kMissStartDegrees * kRadiansPerDegree;
    launch = out;
    return true;
}
} // namespace Golf
