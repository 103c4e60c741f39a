#pragma once
// Counting the pixels of a rendered picture: how a test tells what a player would see.

#include "Platform/Animator/Rasteriser.h"

#include <cstdint>
#include <cstdlib>

namespace TestPixels
{
// One channel (shift 16 red, 8 green, 0 blue) of a 0xRRGGBB colour.
inline int Channel(uint32_t rgb, int shift)
{
    return static_cast<int>((rgb >> shift) & 0xFF);
}

// The pixels of a rectangle within a tolerance of a colour (0xRRGGBB), in every channel.
inline int CountNear(const Canvas& canvas, const RECT& r, uint32_t rgb, int tolerance)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
        {
            uint32_t p = canvas.PixelAt(x, y);
            if (std::abs(Channel(p, 16) - Channel(rgb, 16)) <= tolerance &&
                std::abs(Channel(p, 8) - Channel(rgb, 8)) <= tolerance &&
                std::abs(Channel(p, 0) - Channel(rgb, 0)) <= tolerance)
                ++n;
        }
    return n;
}
} // namespace TestPixels
