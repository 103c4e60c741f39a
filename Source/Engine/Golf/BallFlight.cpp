// The ball from the strike to rest: flight with drag and lift, bounces with friction and spin,
// and the roll over the ground into or past the cup. Metres, seconds and fixed steps inside;
// yards in the hole's frame at the edges.

#include "Engine/Golf/GolfPhysics.h"
#include "Engine/Golf/BallModel.h"
#include "Engine/Golf/SameMath.h"

#include <cmath>

namespace Golf
{
using CourseData::Lie;

namespace
{
const double kPi = 3.14159265358979323846;

// The flight's fixed step; obstacles are looked for and the path sampled every few steps (the
// path hardly bends over 20 ms, so the straight piece stands for it). A fourth-order step of 10 ms
// lands and rests a 215-yard fairway wood within a few millimetres of where steps of 5 ms do, at
// half the cost; every shot a computer golfer weighs is flown, so the cost is the planner's.
const double kFlightStep = 0.01;
const int kStepsPerSample = 2;
const double kMaxFlightSeconds = 30.0;
const int kMaxBounces = 40;
const int kMaxObstacleHits = 6;
// Below this speed off the ground (m/s) a bounce would rise under about 3 cm: the ball rolls.
const double kRollThreshold = 0.8;
const double kSpinKeptOnTurf = 0.4;

// The roll's step: a ball rolling at putting speeds moves a few centimetres in it, and the cup is
// looked for along the whole piece, not at its ends.
const double kRollStep = 0.01;
const int kRollStepsPerSample = 2;
const double kMaxRollSeconds = 60.0;
const double kStopSpeed = 0.005;

// The cup: 108 mm across. A ball over it drops when it stays over the hole long enough to fall
// about its own radius and a little more.
const double kCupRadius = 0.054;
const double kDropTime = 0.0722; // sqrt(2 * 0.0256 m / g)

struct Surface
{
    double restitution; // scale of the turf's bounce curve
    double friction;    // sliding friction at impact
    double crater;      // degrees the ball's dent tilts the surface at a 18.6 m/s, 44.4 degree landing
    double rollFactor;  // rolling deceleration against the green's
};

Surface SurfaceOf(Lie lie)
{
    switch (lie)
    {
    case Lie::Green:
        return {0.9, 0.45, 18.0, 1.0};
    case Lie::Fringe:
        return {0.9, 0.45, 17.0, 2.2};
    case Lie::Rough:
        return {0.6, 0.6, 20.0, 8.0};
    case Lie::Weeds:
        return {0.5, 0.7, 26.0, 11.0};
    case Lie::Bunker:
        return {0.05, 0.9, 45.0, 30.0};
    default: // fairway, tee and any ground not named
        return {0.8, 0.5, 12.0, 3.5};
    }
}

// The ground of a lie under the conditions: firm ground bounces the ball on and dents less, soft
// ground holds it; a firm fairway lets it run.
Surface SurfaceOf(Lie lie, double greenFirmness, double fairwayFirmness)
{
    Surface surface = SurfaceOf(lie);
    double firmness = 1.0;
    bool runs = false;
    switch (lie)
    {
    case Lie::Green:
    case Lie::Fringe:
        firmness = greenFirmness;
        break;
    case Lie::Fairway:
    case Lie::TeeBox:
        firmness = fairwayFirmness;
        runs = true;
        break;
    default:
        return surface;
    }
    surface.restitution *= firmness;
    surface.crater /= firmness;
    if (runs)
        surface.rollFactor /= firmness;
    return surface;
}

double Firmness(float value)
{
    return !(value >= 0.5f) ? 0.5 : (value > 1.5f ? 1.5 : static_cast<double>(value));
}

bool EndsShot(Lie lie)
{
    return lie == Lie::Water || lie == Lie::OutOfBounds;
}

CourseData::Vec3 ToYards(const V3& p)
{
    return {static_cast<float>(p.x / kMetresPerYard), static_cast<float>(p.y / kMetresPerYard),
            static_cast<float>(p.z / kMetresPerYard)};
}

V3 ToMetres(const CourseData::Vec3& p)
{
    return {p.x * kMetresPerYard, p.y * kMetresPerYard, p.z * kMetresPerYard};
}

// The turf's coefficient of restitution against the normal speed of impact (a fit to measured
// bounces on greens; firmer ground scales it up).
double Restitution(double scale, double normalSpeed)
{
    const double v = normalSpeed;
    const double e = v < 20.0 ? 0.510 - 0.0375 * v + 0.000903 * v * v : 0.12;
    const double scaled = scale * e;
    return scaled < 0.0 ? 0.0 : (scaled > 0.9 ? 0.9 : scaled);
}

// Everything the shot's phases share.
class Shot
{
public:
    Shot(const ShotSetup& setup, const CourseData::ITerrain& terrain, ShotResult& result)
        : m_setup(setup), m_terrain(terrain), m_result(result)
    {
        m_wind = {setup.windX, 0.0, setup.windZ};
        m_greenDecel = GreenDeceleration(setup.stimp);
        m_greenFirmness = Firmness(setup.greenFirmness);
        m_fairwayFirmness = Firmness(setup.fairwayFirmness);
        m_cup = ToMetres(setup.cup);
    }
    // The same shot, at the same moment, on another ground (whose result so far is a copy of this
    // one's).
    Shot(const Shot& other, const CourseData::ITerrain& terrain, ShotResult& result)
        : m_setup(other.m_setup), m_terrain(terrain), m_result(result), m_wind(other.m_wind),
          m_start(other.m_start), m_cup(other.m_cup), m_lastDry(other.m_lastDry),
          m_greenDecel(other.m_greenDecel), m_greenFirmness(other.m_greenFirmness),
          m_fairwayFirmness(other.m_fairwayFirmness), m_landed(other.m_landed),
          m_obstacleHits(other.m_obstacleHits)
    {
    }

    // The ball in the air (or at a landing), everything the flight carries from one step to the next.
    struct InFlight
    {
        V3 p, v, spin;
        V3 lastCheck;
        double t = 0.0;
        double tEnd = 0.0;
        double peak = 0.0;
        int step = 0;
    };
    enum class Phase
    {
        Flying,  // still in the air
        Landing, // at its first landing, not yet bounced (only when asked to stop there)
        Rolling, // on the ground at rolling speed
        Ended,   // at rest, in water or out of bounds
    };

    void Run(const Launch& launch);
    // Flies from the strike to the first landing and stops there; anything else (a rolling launch,
    // a ball that never lands) is played to its end. Landing when it stopped at the landing.
    Phase RunToFirstLanding(const Launch& launch, InFlight& flight);
    // Plays a shot stopped at its first landing on from there to its end.
    void RunFromLanding(InFlight flight);

private:
    double Ground(double x, double z) const
    {
        return m_terrain.HeightAt(x / kMetresPerYard, z / kMetresPerYard) * kMetresPerYard;
    }
    Lie LieAt(double x, double z) const { return m_terrain.LieAt(x / kMetresPerYard, z / kMetresPerYard); }
    static V3 Unit(const CourseData::Vec3& n)
    {
        V3 v{n.x, n.y, n.z};
        const double length = Length(v);
        return length > 1e-9 ? v * (1.0 / length) : V3{0.0, 1.0, 0.0};
    }
    V3 Normal(double x, double z) const { return Unit(m_terrain.NormalAt(x / kMetresPerYard, z / kMetresPerYard)); }
    // The ground's height and normal at once.
    double GroundAndNormal(double x, double z, V3& normal) const
    {
        CourseData::Vec3 n;
        const float height = m_terrain.HeightAndNormalAt(x / kMetresPerYard, z / kMetresPerYard, n);
        normal = Unit(n);
        return height * kMetresPerYard;
    }
    void Sample(const V3& p, double t) { m_result.path.push_back({ToYards(p), static_cast<float>(t)}); }
    // Starts the flight of a launch that leaves the ground; false for a launch that rolls from the
    // start (rolled to its end here).
    bool Start(const Launch& launch, InFlight& flight);
    // Flies on until the ball rolls or the shot ends in the air's phase (water, out of bounds), or,
    // when asked, until its first landing, where the landing is left for Land.
    Phase Fly(InFlight& flight, bool stopAtFirstLanding);
    // The bounce at a landing: Flying when the ball bounces on.
    Phase Land(InFlight& flight);
    // From the ground at rolling speed to rest.
    void RollOut(InFlight& flight);
    // A landing at p; false when the ball rests or the shot ended, true when it bounces on.
    bool Bounce(V3& p, V3& v, V3& spin, double t, bool& rolls);
    void Roll(V3 p, V3 v, double t);
    // Ends the shot in water or out of bounds; the entry is found between the last dry point and p.
    void EndIn(Lie lie, V3 dry, V3 p, double t);
    void Rest(const V3& p, double t, Lie lie);

    const ShotSetup& m_setup;
    const CourseData::ITerrain& m_terrain;
    ShotResult& m_result;
    V3 m_wind;
    V3 m_start;
    V3 m_cup;
    V3 m_lastDry;
    double m_greenDecel = 0.55;
    double m_greenFirmness = 1.0;
    double m_fairwayFirmness = 1.0;
    bool m_landed = false;
    int m_obstacleHits = 0;
};

bool Shot::Start(const Launch& launch, InFlight& flight)
{
    V3 p = ToMetres(m_setup.from);
    const double ground = Ground(p.x, p.z);
    if (p.y < ground)
        p.y = ground;
    m_start = p;
    m_lastDry = p;
    Sample(p, 0.0);

    const double sh = SameMath::Sin(launch.heading), ch = SameMath::Cos(launch.heading);
    const V3 forward{sh, 0.0, ch};
    const V3 right{ch, 0.0, -sh};
    const V3 up{0.0, 1.0, 0.0};

    if (launch.rolling)
    {
        m_landed = true;
        m_result.carry = ToYards(p);
        Roll(p, forward * launch.ballSpeed, 0.0);
        return false;
    }

    const double cl = SameMath::Cos(launch.launchAngle), sl = SameMath::Sin(launch.launchAngle);
    flight.p = p;
    flight.v = (forward * cl + up * sl) * launch.ballSpeed;
    // Back spin turns about the axis to the left of the heading; a leaning axis turns the lift sideways.
    flight.spin =
        (right * -SameMath::Cos(launch.axisTilt) + up * SameMath::Sin(launch.axisTilt)) * launch.backSpin;
    flight.t = 0.0;
    flight.tEnd = kMaxFlightSeconds;
    flight.lastCheck = p;
    flight.peak = p.y;
    flight.step = 0;
    return true;
}

void Shot::Run(const Launch& launch)
{
    InFlight flight;
    if (Start(launch, flight) && Fly(flight, false) == Phase::Rolling)
        RollOut(flight);
}

Shot::Phase Shot::RunToFirstLanding(const Launch& launch, InFlight& flight)
{
    // Stopping at the first landing, the flight ends only there or at its time bound: no bounce
    // comes before it that could leave the ball rolling.
    return Start(launch, flight) ? Fly(flight, true) : Phase::Ended;
}

void Shot::RunFromLanding(InFlight flight)
{
    Phase phase = Land(flight);
    if (phase == Phase::Flying)
        phase = Fly(flight, false);
    if (phase == Phase::Rolling)
        RollOut(flight);
}

void Shot::RollOut(InFlight& flight)
{
    // On the ground at rolling speed: the contact with the turf turns the spin left into rolling
    // (the grass takes part of it first), which can draw a ball with much back spin backwards.
    const V3 n = Normal(flight.p.x, flight.p.z);
    V3 v = flight.v - n * Dot(flight.v, n);
    const V3 contact = v + Cross(flight.spin * kSpinKeptOnTurf, n * -kBallRadius);
    v = v - contact * (2.0 / 7.0);
    Roll(flight.p, v, flight.t);
}

Shot::Phase Shot::Fly(InFlight& flight, bool stopAtFirstLanding)
{
    const double decay = SameMath::Exp(-kFlightStep / kSpinDecayTime);
    const double highest = static_cast<double>(m_terrain.HighestGround()) * kMetresPerYard;
    V3& p = flight.p;
    V3& v = flight.v;
    V3& spin = flight.spin;
    double& t = flight.t;
    while (t < flight.tEnd)
    {
        const V3 p0 = p, v0 = v;
        const double t0 = t;
        StepRK4(p, v, spin, m_wind, kFlightStep);
        spin = spin * decay;
        t += kFlightStep;
        ++flight.step;
        if (!m_landed && p.y > flight.peak)
            flight.peak = p.y;

        if (flight.step % kStepsPerSample == 0)
        {
            CourseData::ObstacleHit hit;
            if (m_obstacleHits < kMaxObstacleHits &&
                m_terrain.FirstObstacleHit(ToYards(flight.lastCheck), ToYards(p), hit))
            {
                ++m_obstacleHits;
                m_result.hitObstacle = true;
                V3 n{hit.normal.x, hit.normal.y, hit.normal.z};
                const double length = Length(n);
                n = length > 1e-9 ? n * (1.0 / length) : V3{0.0, 0.0, -1.0};
                p = ToMetres(hit.at) + n * 0.05;
                if (hit.canopy)
                {
                    // Leaves and twigs take most of the speed and spin; the ball drops out.
                    v = {v.x * 0.15, (v.y < 0.0 ? v.y : 0.0) * 0.3, v.z * 0.15};
                    spin = spin * 0.2;
                }
                else
                {
                    const double vn = Dot(v, n);
                    if (vn < 0.0)
                        v = v - n * (1.5 * vn);
                    v = v * 0.8;
                    spin = spin * 0.5;
                }
            }
            flight.lastCheck = p;
            Sample(p, t);
        }

        // Only a falling ball can meet the ground, and not while it is above the highest of it.
        double ground = 0.0;
        if (v.y < 0.0 && p.y <= highest && p.y <= (ground = Ground(p.x, p.z)))
        {
            // Where between the two steps the ball met the ground.
            const double above0 = p0.y - Ground(p0.x, p0.z);
            const double above1 = p.y - ground;
            double f = above0 > above1 ? above0 / (above0 - above1) : 1.0;
            f = f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f);
            p = p0 + (p - p0) * f;
            p.y = Ground(p.x, p.z);
            v = v0 + (v - v0) * f;
            t = t0 + kFlightStep * f;
            if (!m_landed)
            {
                m_result.peak = static_cast<float>((flight.peak - m_start.y) / kMetresPerYard);
                if (stopAtFirstLanding)
                    return Phase::Landing;
            }
            const Phase phase = Land(flight);
            if (phase != Phase::Flying)
                return phase;
        }
    }
    // A ball that somehow never came down within the bound rests where it is.
    Rest(p, t, LieAt(p.x, p.z));
    return Phase::Ended;
}

Shot::Phase Shot::Land(InFlight& flight)
{
    bool rolls = false;
    if (!Bounce(flight.p, flight.v, flight.spin, flight.t, rolls))
        return rolls ? Phase::Rolling : Phase::Ended;
    flight.lastCheck = flight.p;
    if (m_result.bounces >= kMaxBounces)
        return Phase::Rolling;
    return Phase::Flying;
}

bool Shot::Bounce(V3& p, V3& v, V3& spin, double t, bool& rolls)
{
    rolls = false;
    const Lie lie = LieAt(p.x, p.z);
    if (!m_landed)
    {
        m_landed = true;
        m_result.carry = ToYards(p);
        m_result.flightTime = static_cast<float>(t);
        const double horizontal = std::sqrt(v.x * v.x + v.z * v.z);
        m_result.landingAngle = static_cast<float>(SameMath::Atan2(-v.y, horizontal) * 180.0 / kPi);
        m_result.carryDistance = static_cast<float>(
            std::sqrt((p.x - m_start.x) * (p.x - m_start.x) + (p.z - m_start.z) * (p.z - m_start.z)) /
            kMetresPerYard);
    }
    if (EndsShot(lie))
    {
        EndIn(lie, m_lastDry, p, t);
        return false;
    }
    m_lastDry = p;
    ++m_result.bounces;

    const Surface surface = SurfaceOf(lie, m_greenFirmness, m_fairwayFirmness);
    const V3 n = Normal(p.x, p.z);
    const double speed = Length(v);
    double vn = Dot(v, n);
    V3 vt = v - n * vn;
    const double tangential = Length(vt);

    // The ball dents the turf and meets the front of its dent: the surface it bounces from leans
    // back towards it, more for fast, steep landings and soft ground.
    V3 face = n;
    if (tangential > 1e-6 && vn < 0.0)
    {
        const double impactDegrees = SameMath::Atan2(-vn, tangential) * 180.0 / kPi;
        double crater = surface.crater * (speed / 18.6) * (impactDegrees / 44.4);
        crater = crater > 45.0 ? 45.0 : crater;
        const double c = crater * kPi / 180.0;
        face = n * SameMath::Cos(c) - vt * (SameMath::Sin(c) / tangential);
    }
    vn = Dot(v, face);
    if (vn > 0.0)
        vn = 0.0;
    vt = v - face * vn;
    const double e = Restitution(surface.restitution, -vn);

    // Friction at the contact point takes the ball towards rolling, as far as sliding friction
    // allows during the impact.
    const V3 contact = vt + Cross(spin, face * -kBallRadius);
    V3 dv = contact * (-2.0 / 7.0);
    const double limit = surface.friction * (1.0 + e) * -vn;
    const double dvLength = Length(dv);
    if (dvLength > limit && dvLength > 0.0)
        dv = dv * (limit / dvLength);
    spin = spin - Cross(face, dv) * (2.5 / kBallRadius);
    v = vt + dv + face * (-e * vn);

    const double rise = Dot(v, n);
    if (rise < kRollThreshold)
    {
        rolls = true;
        p.y = Ground(p.x, p.z);
        return false;
    }
    p = p + n * 0.001;
    return true;
}

void Shot::Roll(V3 p, V3 v, double t)
{
    // The roll keeps to the ground; only its horizontal motion is followed.
    v.y = 0.0;
    Lie lie = LieAt(p.x, p.z);
    if (EndsShot(lie))
    {
        EndIn(lie, m_lastDry, p, t);
        return;
    }
    bool overCup = false;
    const double tEnd = t + kMaxRollSeconds;
    int step = 0;
    V3 n = Normal(p.x, p.z); // the ground's normal where the ball is
    while (t < tEnd)
    {
        const double decel = m_greenDecel * SurfaceOf(lie, m_greenFirmness, m_fairwayFirmness).rollFactor;
        // A rolling ball feels five sevenths of gravity's pull along the slope (the rest turns it).
        const V3 slope{(5.0 / 7.0) * kGravity * n.y * n.x, 0.0, (5.0 / 7.0) * kGravity * n.y * n.z};
        const double pull = Length(slope);
        const double speed = Length(v);
        if (speed < kStopSpeed && pull <= decel)
            break;
        V3 a = slope;
        if (speed > 1e-9)
            a = a - v * (decel / speed);
        V3 v1 = v + a * kRollStep;
        if (speed > 1e-9 && Dot(v1, v) < 0.0 && pull <= decel)
            v1 = {0.0, 0.0, 0.0}; // friction stops it within the step rather than turning it round
        V3 p1 = p + (v + v1) * (0.5 * kRollStep);
        V3 n1;
        p1.y = GroundAndNormal(p1.x, p1.z, n1);
        t += kRollStep;
        ++step;

        if (m_setup.hasCup)
        {
            // Whether this piece of the roll reaches over the cup, and how far off its centre the
            // ball's line crosses it.
            const double dx = p1.x - p.x, dz = p1.z - p.z;
            const double length2 = dx * dx + dz * dz;
            const double along =
                length2 > 1e-12 ? ((m_cup.x - p.x) * dx + (m_cup.z - p.z) * dz) / length2 : 0.0;
            const double s = along < 0.0 ? 0.0 : (along > 1.0 ? 1.0 : along);
            const double nx = p.x + dx * s - m_cup.x, nz = p.z + dz * s - m_cup.z;
            const double nearest = std::sqrt(nx * nx + nz * nz);
            const double cx = p.x + dx * along - m_cup.x, cz = p.z + dz * along - m_cup.z;
            const double miss = std::sqrt(cx * cx + cz * cz);
            if (nearest < kCupRadius && !overCup)
            {
                overCup = true;
                const V3 vAt = v + (v1 - v) * s;
                const double over = Length(vAt);
                const double chord = 2.0 * std::sqrt(kCupRadius * kCupRadius - miss * miss);
                if (over <= chord / kDropTime)
                {
                    m_result.holed = true;
                    V3 in = m_cup;
                    in.y = Ground(in.x, in.z);
                    Sample(in, t);
                    Rest(in, t, lie);
                    return;
                }
                if (miss < 0.5 * kCupRadius)
                {
                    // Into the back of the cup and out again, slower.
                    m_result.ranOver = true;
                    v1 = v1 * 0.75;
                }
                else
                {
                    // The edge turns the ball away from the cup.
                    m_result.lippedOut = true;
                    const double side = (cx * v1.z - cz * v1.x) < 0.0 ? 1.0 : -1.0;
                    const double turn = side * (1.0 - miss / kCupRadius) * 1.2;
                    const double c = SameMath::Cos(turn), sn = SameMath::Sin(turn);
                    v1 = V3{v1.x * c + v1.z * sn, 0.0, -v1.x * sn + v1.z * c} * 0.7;
                }
            }
            else if (nearest > kCupRadius + 0.01)
            {
                overCup = false;
            }
        }

        const Lie next = LieAt(p1.x, p1.z);
        if (EndsShot(next))
        {
            EndIn(next, p, p1, t);
            return;
        }
        lie = next;
        p = p1;
        v = v1;
        n = n1;
        if (step % kRollStepsPerSample == 0)
            Sample(p, t);
    }
    Rest(p, t, lie);
}

void Shot::EndIn(Lie lie, V3 dry, V3 p, double t)
{
    // Halve the way between the last dry point and the wet one to find where the ball crossed.
    V3 a = dry, b = p;
    if (!EndsShot(LieAt(a.x, a.z)))
    {
        for (int i = 0; i < 20; ++i)
        {
            const V3 mid = (a + b) * 0.5;
            if (EndsShot(LieAt(mid.x, mid.z)))
                b = mid;
            else
                a = mid;
        }
    }
    b.y = Ground(b.x, b.z);
    m_result.entry = ToYards(b);
    if (lie == Lie::Water)
        m_result.inWater = true;
    else
        m_result.outOfBounds = true;
    Sample(p, t);
    Rest(p, t, lie);
}

void Shot::Rest(const V3& p, double t, Lie lie)
{
    m_result.rest = ToYards(p);
    m_result.restLie = lie;
    m_result.totalTime = static_cast<float>(t);
    if (!m_landed)
    {
        m_landed = true;
        m_result.carry = m_result.rest;
        m_result.flightTime = static_cast<float>(t);
    }
    m_result.totalDistance = static_cast<float>(
        std::sqrt((p.x - m_start.x) * (p.x - m_start.x) + (p.z - m_start.z) * (p.z - m_start.z)) /
        kMetresPerYard);
    if (m_result.path.empty() || m_result.path.back().time != static_cast<float>(t))
        Sample(p, t);
}
bool IsFinite(const ShotSetup& setup)
{
    const float numbers[] = {setup.from.x, setup.from.y, setup.from.z,        setup.cup.x,
                             setup.cup.z,  setup.stimp,  setup.greenFirmness, setup.fairwayFirmness,
                             setup.windX,  setup.windZ};
    for (float number : numbers)
        if (!std::isfinite(number))
            return false;
    return true;
}

bool IsFinite(const Launch& launch, const ShotSetup& setup)
{
    const double numbers[] = {launch.ballSpeed, launch.launchAngle, launch.heading, launch.backSpin,
                              launch.axisTilt};
    for (double number : numbers)
        if (!std::isfinite(number))
            return false;
    return IsFinite(setup);
}
} // namespace

double GreenDeceleration(double stimp)
{
    // The stimpmeter releases the ball at 1.83 m/s; it rolls stimp feet.
    if (!std::isfinite(stimp) || stimp < 4.0)
        stimp = 4.0;
    if (stimp > 16.0)
        stimp = 16.0;
    return 1.83 * 1.83 / (2.0 * stimp * 0.3048);
}

double RollingDeceleration(Lie lie, double stimp, float greenFirmness, float fairwayFirmness)
{
    return GreenDeceleration(stimp) * SurfaceOf(lie, Firmness(greenFirmness), Firmness(fairwayFirmness)).rollFactor;
}

Conditions ConditionsFor(int greenCond, int fairwayCond, float greenSpeedScale)
{
    static const float kStimp[] = {8.0f, 9.0f, 10.0f, 11.0f, 12.0f};
    static const float kFirmness[] = {0.8f, 0.9f, 1.0f, 1.1f, 1.2f};
    const int green = greenCond >= 1 && greenCond <= 5 ? greenCond - 1 : 2;
    const int fairway = fairwayCond >= 1 && fairwayCond <= 5 ? fairwayCond - 1 : 2;
    // The record's own default is 1 (the greens' own speed); a round's conditions give a share.
    float factor = 1.0f;
    if (greenSpeedScale > -0.5f && greenSpeedScale < 0.5f)
        factor = 1.0f + greenSpeedScale;
    else if (greenSpeedScale >= 0.5f && greenSpeedScale <= 1.5f)
        factor = greenSpeedScale;
    Conditions conditions;
    conditions.stimp = kStimp[green] * factor;
    conditions.greenFirmness = kFirmness[green];
    conditions.fairwayFirmness = kFirmness[fairway];
    return conditions;
}

bool SimulateShot(const Launch& launch, const ShotSetup& setup, const CourseData::ITerrain& terrain,
                  ShotResult& result)
{
    result = ShotResult();
    if (!IsFinite(launch, setup))
        return false;
    result.path.reserve(512);
    Shot shot(setup, terrain, result);
    shot.Run(launch);
    return true;
}

bool SimulateShotOnFlatLies(const Launch& launch, const ShotSetup& setup, const CourseData::Lie* lies, int count,
                            ShotResult* results)
{
    if (count <= 0)
        return true;
    for (int i = 0; i < count; ++i)
        results[i] = ShotResult();
    if (!IsFinite(launch, setup))
        return false;
    // Flat ground of any lie has the same height everywhere and nothing standing on it, so the
    // flight is the same on every lie until the ball first comes down.
    const CourseData::FlatGround first(lies[0]);
    results[0].path.reserve(512);
    Shot shot(setup, first, results[0]);
    Shot::InFlight flight;
    if (shot.RunToFirstLanding(launch, flight) != Shot::Phase::Landing)
    {
        // Rolled from the start or never came down: each lie plays its own.
        for (int i = 1; i < count; ++i)
            SimulateShot(launch, setup, CourseData::FlatGround(lies[i]), results[i]);
        return true;
    }
    for (int i = 1; i < count; ++i)
    {
        results[i] = results[0];
        results[i].path.reserve(512);
        const CourseData::FlatGround ground(lies[i]);
        Shot(shot, ground, results[i]).RunFromLanding(flight);
    }
    shot.RunFromLanding(flight);
    return true;
}

bool PlayShot(const ClubTable& clubs, const SWINGINFO_MSG& swing, const Golfer& golfer,
              const ShotSetup& setup, const CourseData::ITerrain& terrain, ShotResult& result)
{
    // The ground is asked only about real points.
    result = ShotResult();
    if (!IsFinite(setup))
        return false;
    Launch launch;
    const CourseData::Lie lie = terrain.LieAt(setup.from.x, setup.from.z);
    if (!ComputeLaunch(clubs, swing, lie, golfer, launch))
        return false;
    return SimulateShot(launch, setup, terrain, result);
}
} // namespace Golf
