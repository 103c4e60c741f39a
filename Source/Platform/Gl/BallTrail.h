#pragma once
// The trail a ball in flight leaves: a white ribbon along its path, turned to face the viewer and
// a few pixels wide at any distance, so that the eye can follow the ball in a small window.

#include "Platform/Gl/CourseRenderer.h"

#include <vector>

namespace Gl
{
// Appends the trail's triangles as vertices of nine floats (position, no normal: unlit, colour).
void BuildBallTrail(const std::vector<Vec3f>& trace, const Vec3f& viewer, std::vector<float>& vertices);
// The trail's half width at a distance from the viewer (inches): about a pixel and a half at
// 800 x 600, never thinner than half an inch.
float BallTrailHalfWidth(float distance);
} // namespace Gl
