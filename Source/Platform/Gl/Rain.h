#pragma once
// The rain of a wet day: streaks falling through the air about the viewer, slanting with the wind,
// drawn see-through over everything else (hidden behind what stands nearer).

#include "Platform/Gl/CourseRenderer.h"

#include <vector>

namespace Gl
{
// How many drops fall about the viewer in the heaviest rain.
constexpr int kMostRaindrops = 4000;
// Appends the drops of a frame as line pieces, two vertices of nine floats each (position, no
// normal: unlit, colour), for the frame's sky, wind and seconds; nothing when it does not rain.
void BuildRain(const CourseFrame& frame, std::vector<float>& lines);
} // namespace Gl
