#include "Engine/TerrainSlope.h"

#include "Platform/DXWrap/Render3D.h"

#include <algorithm>
#include <cmath>

namespace
{
std::vector<TerrainSlopeAnimate*>& Arrows()
{
    static std::vector<TerrainSlopeAnimate*> arrows;
    return arrows;
}
constexpr float kInchesPerYard = 36.0f;
} // namespace

TerrainSlopeAnimate::TerrainSlopeAnimate()
{
    Arrows().push_back(this);
}

TerrainSlopeAnimate::~TerrainSlopeAnimate()
{
    auto& arrows = Arrows();
    arrows.erase(std::remove(arrows.begin(), arrows.end(), this), arrows.end());
}

const std::vector<TerrainSlopeAnimate*>& TerrainSlopeAnimate::All()
{
    return Arrows();
}

RECT AimingArrow::GetBoundingRect() const
{
    RECT rect{0, 0, 0, 0};
    Render3D* renderer = GetGlobalRenderer();
    if (!renderer)
        return rect;
    const APosition& ball = GetBall();
    const float length = kLengthYards * kInchesPerYard;
    const float tipX = ball.x + std::sin(GetAimAngle()) * length;
    const float tipZ = ball.z + std::cos(GetAimAngle()) * length;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!renderer->GlobalToScreen(ball.x, ball.y, ball.z, &x0, &y0, false) ||
        !renderer->GlobalToScreen(tipX, ball.y, tipZ, &x1, &y1, false))
        return rect;
    // The arrow is drawn some pixels wide: the rectangle takes that in.
    const int margin = 12;
    rect.left = static_cast<int>(std::floor(std::min(x0, x1))) - margin;
    rect.top = static_cast<int>(std::floor(std::min(y0, y1))) - margin;
    rect.right = static_cast<int>(std::ceil(std::max(x0, x1))) + margin;
    rect.bottom = static_cast<int>(std::ceil(std::max(y0, y1))) + margin;
    return rect;
}
