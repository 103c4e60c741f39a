/*
 * Keeps the list of arrows that exist and works out where an aiming arrow lies on screen.
 * Constructor and destructor enter and remove each arrow, so the list owns nothing. The rectangle
 * and the hit test both start from ScreenEnds and use the same margin.
 */
#include "Engine/TerrainSlope.h"

#include "Platform/DXWrap/Render3D.h"

#include <algorithm>
#include <cmath>

namespace
{
std::vector<TerrainSlopeAnimate*>& Arrows()
{
    // A static inside the function is built at first use, so even an arrow made during program
    // start finds the list ready.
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

namespace
{
// The arrow is drawn some pixels wide: its rectangle and its hit test take that in.
constexpr int kArrowMargin = 12;
} // namespace

bool AimingArrow::ScreenEnds(float* x0, float* y0, float* x1, float* y1) const
{
    Render3D* renderer = GetGlobalRenderer();
    if (!renderer)
        return false;
    const APosition& ball = GetBall();
    const float length = kLengthYards * kInchesPerYard;
    // The length is 12 * 36 = 432 inches. Angle 0 puts the tip 432 further along z, a quarter turn
    // to the right 432 further along x.
    const float tipX = ball.x + std::sin(GetAimAngle()) * length;
    const float tipZ = ball.z + std::cos(GetAimAngle()) * length;
    return renderer->GlobalToScreen(ball.x, ball.y, ball.z, x0, y0, false) &&
           renderer->GlobalToScreen(tipX, ball.y, tipZ, x1, y1, false);
}

RECT AimingArrow::GetBoundingRect() const
{
    RECT rect{0, 0, 0, 0};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!ScreenEnds(&x0, &y0, &x1, &y1))
        return rect;
    // Rounding goes outward before the margin is added: ends at x 100.4 and 180.2 give left 88 and
    // right 193.
    rect.left = static_cast<int>(std::floor(std::min(x0, x1))) - kArrowMargin;
    rect.top = static_cast<int>(std::floor(std::min(y0, y1))) - kArrowMargin;
    rect.right = static_cast<int>(std::ceil(std::max(x0, x1))) + kArrowMargin;
    rect.bottom = static_cast<int>(std::ceil(std::max(y0, y1))) + kArrowMargin;
    return rect;
}

bool AimingArrow::Covers(long x, long y) const
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!ScreenEnds(&x0, &y0, &x1, &y1))
        return false;
    // The distance from the point to the segment from the ball to the tip.
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    const float dx = x1 - x0, dy = y1 - y0;
    const float lengthSquared = dx * dx + dy * dy;
    float t = 0.0f;
    // Clamping keeps the nearest point between ball and tip. If both fall on one spot, t stays 0,
    // which avoids dividing by zero and measures from the ball.
    if (lengthSquared > 0.0f)
        t = std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSquared, 0.0f, 1.0f);
    const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    // Squares are compared, which saves the root: 12 pixels away is 144 and still counts.
    return ex * ex + ey * ey <= static_cast<float>(kArrowMargin * kArrowMargin);
}
