#pragma once
// Text sizes shared by the screens and the round's panels.

namespace TextSizes
{
// The front end's smallest text: no label of the round (its menu bar, its heads-up panels) is set
// smaller, at any display mode.
constexpr int Smallest = 10;

// A text size of a layout drawn at a scale, never below the smallest text.
constexpr int Scaled(float designSize, float scale)
{
    const int size = static_cast<int>(designSize * scale);
    return size < Smallest ? Smallest : size;
}
} // namespace TextSizes
