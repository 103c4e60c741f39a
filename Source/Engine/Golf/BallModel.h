#pragma once
// Inside the golf simulation: the ball, the air and one step of the flight. Not for callers
// outside the Golf folder; GolfPhysics.h is what they use.

#include <cmath>

namespace Golf
{
struct V3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline V3 operator+(const V3& a, const V3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(const V3& a, const V3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(const V3& a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
inline double Dot(const V3& a, const V3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 Cross(const V3& a, const V3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const V3& a)
{
    return std::sqrt(Dot(a, a));
}

// The ball of the rules of golf (heaviest and smallest allowed) in air at sea level.
constexpr double kBallMass = 0.04593;    // kg
constexpr double kBallRadius = 0.021335; // m
constexpr double kAirDensity = 1.225;    // kg/m^3
constexpr double kGravity = 9.81;        // m/s^2
constexpr double kSpinDecayTime = 32.0;  // s: the spin falls about 3% a second

// Drag and lift coefficients against the spin parameter S = r w / v: drag rises with spin and
// levels off, lift rises quickly and levels off (the shape of the wind-tunnel measurements of golf
// balls). At S = 0.08 (a drive) Cd is 0.21 and Cl 0.13; at S = 0.46 (a wedge) 0.31 and 0.33.
// Below about 35 m/s (the lower Reynolds numbers of the descent) the drag rises further, up to
// 0.57 more at rest: the slowing ball comes down steeper, and the tour's landing angles follow
// (38 degrees for a drive to 52 for a wedge). The numbers are fitted so that tour launch
// conditions carry as far, peak as high and land as steep as measured.
constexpr double kDragBase = 0.173;
constexpr double kDragPerSpin = 0.48;
constexpr double kDragPerSpinSquared = -0.41;
constexpr double kLiftMax = 0.51;
constexpr double kLiftHalfSpin = 0.24;
constexpr double kDragSlowSpeed = 35.5; // m/s
constexpr double kDragAtRest = 0.57;

// The acceleration of a ball moving at v through air moving at wind, spinning at rate (rad/s)
// about the unit axis.
inline V3 Acceleration(const V3& v, const V3& axis, double rate, const V3& wind)
{
    constexpr double k = 0.5 * kAirDensity * 3.14159265358979323846 * kBallRadius * kBallRadius / kBallMass;
    const V3 air = v - wind;
    const double speed = Length(air);
    V3 a{0.0, -kGravity, 0.0};
    if (speed < 1e-6)
        return a;
    const double s = kBallRadius * rate / speed;
    double cd = kDragBase + kDragPerSpin * s + kDragPerSpinSquared * s * s;
    if (speed < kDragSlowSpeed)
        cd += kDragAtRest * (kDragSlowSpeed - speed) / kDragSlowSpeed;
    const double cl = kLiftMax * s / (s + kLiftHalfSpin);
    return a - air * (k * cd * speed) + Cross(axis, air) * (k * cl * speed);
}

// One fourth-order Runge-Kutta step of position and velocity; the spin is held over the step
// (it changes by a hundredth of a percent in one).
inline void StepRK4(V3& p, V3& v, const V3& spin, const V3& wind, double dt)
{
    const double rate = Length(spin);
    const V3 axis = rate > 1e-9 ? spin * (1.0 / rate) : V3{};
    const V3 a1 = Acceleration(v, axis, rate, wind);
    const V3 v2 = v + a1 * (0.5 * dt);
    const V3 a2 = Acceleration(v2, axis, rate, wind);
    const V3 v3 = v + a2 * (0.5 * dt);
    const V3 a3 = Acceleration(v3, axis, rate, wind);
    const V3 v4 = v + a3 * dt;
    const V3 a4 = Acceleration(v4, axis, rate, wind);
    p = p + (v + (v2 + v3) * 2.0 + v4) * (dt / 6.0);
    v = v + (a1 + (a2 + a3) * 2.0 + a4) * (dt / 6.0);
}
} // namespace Golf
