#pragma once
// A golfer's figure as triangles: each limb a tapered tube, each round part a small ellipsoid, lit by
// its normals, as finely as the player's golfer detail asks (a tube of three sides at low detail, of
// eight at high). The course view's golfers are drawn from it, and so can any other pass (a shadow)
// that needs the same body. A posed figure is a few hundred triangles.

#include "Platform/Gl/CourseRenderer.h"

#include <vector>

namespace Gl
{
// The golfer detail levels: low, medium, high.
constexpr int kLowGolferDetail = 0;
constexpr int kHighGolferDetail = 2;

// Appends a golfer's triangles at a detail level as vertices of nine floats (position, normal,
// colour), the format of the renderer's lit objects. The golfer whose turn it is wears a brighter
// shirt than its limbs give only when it has no posed limbs (the plain figure).
void BuildGolferFigure(const CourseGolfer& golfer, std::vector<float>& vertices, int detail = kHighGolferDetail);

// How many triangles a golfer's figure takes at a detail level.
int GolferFigureTriangles(const CourseGolfer& golfer, int detail = kHighGolferDetail);
} // namespace Gl
