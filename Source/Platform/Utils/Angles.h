#pragma once
// Angles in radians.

// The same direction as an angle from -pi to pi (pi itself for the direction straight behind).
float ShortestAngle(float angle);
