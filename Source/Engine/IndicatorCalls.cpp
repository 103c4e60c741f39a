// What the round's heads-up panels ask the engine that nothing else does.

#include "Engine/Commands.h"
#include "Engine/Round/RoundGame.h"

#include <cmath>

namespace
{
// The game keeps its wind in metres per second; the panels show miles per hour.
constexpr float kMilesPerHourPerMetrePerSecond = 2.2369363f;
} // namespace

void CGameCommand::GetWindSpeed(float& speed)
{
    float x = 0.0f;
    float z = 0.0f;
    GetWind(x, z);
    speed = std::sqrt(x * x + z * z) * kMilesPerHourPerMetrePerSecond;
}
