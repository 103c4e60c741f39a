#include "Platform/Utils/Angles.h"

#include <cmath>

float ShortestAngle(float angle)
{
    if (!std::isfinite(angle))
        return 0.0f;
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kTurn = 2.0 * kPi;
    // The remainder keeps a sign of its own; one step brings it into (-pi, pi].
    double wrapped = std::fmod(static_cast<double>(angle), kTurn);
    if (wrapped > kPi)
        wrapped -= kTurn;
    else if (wrapped <= -kPi)
        wrapped += kTurn;
    return static_cast<float>(wrapped);
}
