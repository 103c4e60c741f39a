#pragma once
// The splash of a ball gone into the water: a crown of drops thrown up and out from where it went
// in, with a few higher in the middle, that fall back into the water; a patch of foam; and rings
// spreading over the water after them. Drawn bigger further from the viewer, as the ball is, so
// that it reads in a small window from where the landing view watches.

#include "Platform/Gl/CourseRenderer.h"

#include <vector>

namespace Gl
{
// How long a splash lasts, from the moment the ball goes in until the water has settled.
constexpr float kWaterSplashSeconds = 1.6f;

// Appends the splash's triangles as vertices of nine floats (position, no normal: unlit, colour).
// Nothing at an age outside 0 .. 1.
void BuildWaterSplash(const CourseSplash& splash, const Vec3f& viewer, std::vector<float>& vertices);

// The splash's size at a distance from the viewer (inches): 1 up to about 20 yards, growing with
// the distance beyond.
float WaterSplashScale(float distance);
} // namespace Gl
