#pragma once
// A hole seen from above, as a picture: each point coloured by its lie (fairway, rough, green,
// sand, water, out of bounds), shaded by the ground's slope with a faint contour every yard of
// height, trees drawn as their canopies, walls as lines, and the tees and pins marked. The
// picture is upright with the back tee at the bottom, as a yardage book shows a hole.

#include "Platform/CourseData/CourseFile.h"

#include <cstdint>
#include <vector>

namespace CourseData
{
struct HolePlan
{
    // The largest picture drawn; a bigger hole is drawn at a smaller scale.
    static constexpr int kMaxSide = 1600;

    int width = 0;
    int height = 0;
    float pixelsPerYard = 0.0f;
    float left = 0.0f; // the hole's x at the picture's left edge
    float top = 0.0f;  // the hole's z at the picture's top edge
    std::vector<uint8_t> rgba;

    // The pixel that shows a point of the hole; false outside the picture.
    bool PixelAt(float x, float z, int& column, int& row) const;
    const uint8_t* Pixel(int column, int row) const
    {
        return &rgba[(static_cast<size_t>(row) * width + column) * 4];
    }

    // The colours the plan uses, for those who read it.
    static void LieColour(Lie lie, uint8_t rgb[3]);
    static const uint8_t kTeeColour[3];
    static const uint8_t kPinColour[3];
    static const uint8_t kCanopyColour[3];

    // Draws a hole at the given scale (smaller when the picture would be too big).
    static HolePlan Draw(const HoleData& hole, float pixelsPerYard = 2.0f);
};
} // namespace CourseData
