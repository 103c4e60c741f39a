#pragma once
// Sine, cosine, arc tangent and exponential computed with additions, multiplications, divisions
// and square roots only. Those are exact to the last bit by the floating-point standard, while the
// C library's functions may differ in their last bit between libraries and processors; a shot
// must land on the same spot on every machine.

#include <cmath>

namespace Golf
{
namespace SameMath
{
constexpr double kPi = 3.14159265358979323846;

// Brings an angle to [-pi, pi] (fmod is exact).
inline double Wrap(double x)
{
    x = std::fmod(x, 2.0 * kPi);
    if (x > kPi)
        x -= 2.0 * kPi;
    else if (x < -kPi)
        x += 2.0 * kPi;
    return x;
}

inline double Sin(double x)
{
    x = Wrap(x);
    // Taylor series to x^27, below a part in 10^16 over [-pi, pi].
    const double x2 = x * x;
    double term = x, sum = x;
    for (int n = 1; n <= 13; ++n)
    {
        term *= -x2 / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

inline double Cos(double x)
{
    x = Wrap(x);
    const double x2 = x * x;
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 14; ++n)
    {
        term *= -x2 / ((2.0 * n - 1.0) * (2.0 * n));
        sum += term;
    }
    return sum;
}

// e^x for |x| up to about 1 (the spin's decay over a step).
inline double Exp(double x)
{
    double term = 1.0, sum = 1.0;
    for (int n = 1; n <= 24; ++n)
    {
        term *= x / n;
        sum += term;
    }
    return sum;
}

inline double Atan2(double y, double x)
{
    if (x == 0.0 && y == 0.0)
        return 0.0;
    const double ay = std::fabs(y), ax = std::fabs(x);
    // atan of t in [0, 1], halved twice so the series converges quickly.
    const bool swap = ay > ax;
    double t = swap ? ax / ay : ay / ax;
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double t2 = t * t;
    double power = t, sum = t;
    for (int n = 1; n <= 14; ++n)
    {
        power *= -t2;
        sum += power / (2.0 * n + 1.0);
    }
    double angle = 4.0 * sum;
    if (swap)
        angle = kPi / 2.0 - angle;
    if (x < 0.0)
        angle = kPi - angle;
    return y < 0.0 ? -angle : angle;
}
} // namespace SameMath
} // namespace Golf
