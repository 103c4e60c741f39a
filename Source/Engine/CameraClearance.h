#pragma once
// Keeping the cameras out of the trees: whether a viewpoint is inside a tree's crown or trunk or
// sees its subject (the ball, the golfer's head, the pin) through one, and the viewpoint nearest
// the one asked for that is clear. Lengths are engine units (inches), in the hole's frame.

#include "EngineTypes/Position.h"
#include "Platform/Gl/CourseRenderer.h"

#include <functional>
#include <string>
#include <vector>

namespace CameraClearance
{
// The ground's height under a point (engine units); the cameras keep above it.
using GroundHeight = std::function<float(float x, float z)>;

// Whether a point is inside a tree's crown or trunk, or within a margin of it.
bool InsideTree(const APosition& point, const std::vector<Gl::CourseTree>& trees, float margin);
// Whether a crown or a trunk stands between an eye and a subject. The last yard before the
// subject is not looked at (a ball at a trunk's foot is still seen), nor a tree the subject
// itself is inside.
bool SightBlocked(const APosition& eye, const APosition& subject, const std::vector<Gl::CourseTree>& trees);
// An eye from which every subject is seen, out of the trees and above the ground: the eye asked
// for when it is clear, else the nearest clear one pulled in towards the first subject and
// raised; the eye asked for when none is.
APosition ClearEye(const APosition& eye, const std::vector<APosition>& subjects,
                   const std::vector<Gl::CourseTree>& trees, const GroundHeight& ground);
} // namespace CameraClearance

// Where the golfer cameras put the viewer for a golfer whose ball lies at a point, playing to a pin
// on a hole with trees: views 0 to 9 are the presets, then the camera scripts' views (10 tee,
// 11 swing, 12 ball, 13 landing, 14 postshot, 15 end of hole) and 16 the flag view. False for
// another number.
bool GolferCameraView(int view, const APosition& ball, const APosition& pin,
                      const std::vector<Gl::CourseTree>& trees, const CameraClearance::GroundHeight& ground,
                      APosition& eye, APosition& target);
constexpr int kGolferCameraViews = 17;
