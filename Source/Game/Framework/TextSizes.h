#pragma once
// Text sizes shared by the screens and the round's panels.

namespace TextSizes
{
// The front end's smallest text: no label of the round (its menu bar, its heads-up panels) is set
// smaller, at any display mode.
constexpr int Smallest = 10;
} // namespace TextSizes
