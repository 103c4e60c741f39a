#pragma once
// The program's pictures as drawn from Data/Art: each is the zlib-compressed straight RGBA of a
// picture at its table size. The build makes the table (Tools/ArtRender renders the SVG drawings).

#include <cstddef>

namespace ArtData
{
struct Drawing
{
    int id;
    int width;
    int height;
    const unsigned char* packed;
    size_t packedSize;
};

struct CursorDrawing
{
    int id;
    int width;
    int height;
    int hotX;
    int hotY;
    const unsigned char* packed;
    size_t packedSize;
};

extern const Drawing g_pictures[];
extern const size_t g_pictureCount;
extern const CursorDrawing g_cursors[];
extern const size_t g_cursorCount;
} // namespace ArtData
