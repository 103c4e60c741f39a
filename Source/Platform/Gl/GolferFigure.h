#pragma once
// A golfer's figure as triangles: each limb a tapered five-sided tube, each round part a small
// ellipsoid, lit by its normals. The course view's golfers are drawn from it, and so can any other
// pass (a shadow) that needs the same body. A posed figure is a few hundred triangles.

#include "Platform/Gl/CourseRenderer.h"

#include <vector>

namespace Gl
{
// Appends a golfer's triangles as vertices of nine floats (position, normal, colour), the format of
// the renderer's lit objects. The golfer whose turn it is wears a brighter shirt than its limbs
// give only when it has no posed limbs (the plain figure).
void BuildGolferFigure(const CourseGolfer& golfer, std::vector<float>& vertices);

// How many triangles a golfer's figure takes.
int GolferFigureTriangles(const CourseGolfer& golfer);
} // namespace Gl
