#pragma once
// A picture laid over a part of the screen: one panel of the interface over the hole. Its key
// names its pixels (the same key, the same pixels), so a presenter that still holds a picture of
// the key draws that instead of taking the pixels again.

#include <cstdint>

namespace Gl
{
struct Layer
{
    // Top row first, width * height pixels, each colour premultiplied by the pixel's opacity.
    const uint8_t* rgba = nullptr;
    int x = 0;                     // its place on the screen, from the top left
    int y = 0;
    int width = 0;
    int height = 0;
    uint64_t key = 0;
};
} // namespace Gl
