#pragma once
// The overhead picture of a hole: the hole seen from above, painted in software from the course
// data (each point coloured by its lie and shaded by the ground, the trees, the tees and the pin
// in use) into a square texture, upright with the back tee at the bottom. The picture is fitted
// to the hole's line of play with room for the corridor the panels cut around it, so that every
// hole fills the square whatever its length. The engine keeps one picture, of the hole it was
// last asked for; RenderCommand (GetOverheadView, GetTexture, GetXYCoordinate, SetCamera) reads
// it, and the panels that show it cut it to the hole's corridor with QuillRenderTexture.

#include "EngineTypes/Position.h"
#include "Platform/DXWrap/Texture.h"

#include <cstdint>

class CHole;
namespace CourseData
{
struct HoleData;
}

// A corner of a filled outline (20 bytes): map pixels, depth 0 and rhw 1 (a screen-space
// vertex), and its colour as 0xAARRGGBB.
#pragma pack(push, 1)
struct QuillVertex
{
    float x;
    float y;
    float z;
    float rhw;
    uint32_t colour;
};
#pragma pack(pop)
static_assert(sizeof(QuillVertex) == 20, "an outline corner is 20 bytes");

// Fills the closed polygon of the first count vertices (the last joins the first) with the first
// vertex's colour: every pixel whose centre lies inside by the even-odd rule. When the texture
// pointer is null it makes the texture first (the overhead picture's size, 5-6-5 pixels, all
// black) and hands it over; the caller deletes it. False, and nothing drawn, for fewer than three
// vertices, a texture that cannot be locked or one that cannot be made.
bool QuillRenderTexture(CachableTextureC*& texture, const QuillVertex* vertices, int count);

namespace OverheadPicture
{
// The side of the square picture in pixels, and its pixel format (alpha in the top bit).
constexpr int kSide = 256;
constexpr int kFormat = TEXFMT_A1R5G5B5;
// Room kept around the line of play for the corridor (pixels).
constexpr int kBorder = 44;
// The finest scale a short hole is drawn at.
constexpr float kMostPixelsPerYard = 2.0f;

// How a hole is laid on the picture: the hole's x at the left edge and z at the top edge (yards)
// and the pixels per yard.
struct Layout
{
    float left = 0.0f;
    float top = 0.0f;
    float pixelsPerYard = 1.0f;
};
Layout LayoutOf(const CourseData::HoleData& hole);
// The layout of a hole of the loaded course: the picture's when it shows that hole. False
// without such a hole. Whatever converts between the picture and the course goes through it.
bool LayoutOfHole(int hole, Layout& layout);

// The pixel of a course point (inches) at a scale, cut toward zero.
void ToMap(const Layout& layout, const APosition& position, float scale, int& x, int& y);
// The course point (inches, on the ground plane) at the middle of a pixel at scale 1.
APosition ToWorld(const Layout& layout, int x, int y);

// Paints a hole with one of its pins into a texture, made anew at kSide in kFormat: every pixel
// opaque. False for a hole the file does not give.
bool Paint(const CourseData::HoleData& hole, int pin, CachableTextureC& texture);

// The height of the ground of a hole at a course point (inches).
float GroundHeight(const CHole& hole, const APosition& at);

// The preview camera RenderCommand::SetCamera places over a point of the picture.
bool IsPreviewing();
APosition PreviewPoint();
// Notes the course point the overhead preview camera shows (RenderCommand::SetCamera).
void NotePreview(const APosition& at);

// Forgets the engine's picture, its hole, its left edge and the preview (end of a round, tests).
void Reset();
} // namespace OverheadPicture
