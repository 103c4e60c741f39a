#pragma once
// The rasteriser: the live scene drawn into a 32-bit RGBA framebuffer of the display's size, in
// drawing order, with the placeholder pictures, the texts (FreeType) and the fades. Screenshots
// are written from it as PNG files.

#include "Platform/DXWrap/DXTypes.h"
#include "Platform/Image/Image.h"

#include <cstdint>
#include <string>
#include <vector>

class TextInfo;
struct TextLayout;

class Canvas
{
public:
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& Pixels() const { return m_rgba; }
    // The colour of a pixel as 0xRRGGBB (0 outside the canvas).
    uint32_t PixelAt(int x, int y) const;

    void Clear(uint32_t rgb);
    // Fills a rectangle with a colour at an opacity (0..1), inside the clip when given.
    void FillRect(const RECT& rect, COLORREF colour, float alpha, const RECT* clip = nullptr);
    // Draws a picture with its top-left corner at (x, y), scaled, faded and, for disabled
    // looks, greyed.
    void DrawPicture(const Picture& picture, int x, int y, float scale, const RECT* clip, float alpha,
                     bool grey = false);
    // Draws a picture stretched over a rectangle.
    void DrawPictureStretched(const Picture& picture, const RECT& dest, const RECT* clip, float alpha);
    // Draws a text layout (its background when it has one, then the text) at an opacity.
    void DrawText(const TextInfo& info, float alpha);
    // Draws laid-out lines in a colour.
    void DrawLayout(const TextInfo& info, const TextLayout& layout, COLORREF colour, float alpha);

private:
    void Blend(int x, int y, int r, int g, int b, float alpha);
    bool InClip(int x, int y, const RECT* clip) const;

    int m_width;
    int m_height;
    std::vector<uint8_t> m_rgba;
};

// Draws every visible object of the scene into the canvas (cleared to black first).
void RasteriseScene(Canvas& canvas);
// The size screenshots are taken at: the display's mode, 800 x 600 without a display.
void ScreenshotSize(int* width, int* height);
// Rasterises the scene at the display's size and writes it to a PNG file. False, with a reason
// in *error when given, when the file cannot be written. Texts are missing from the picture
// when the fonts are (FontManager::LastError says so).
bool WriteScreenshotPng(const char* path, std::string* error = nullptr);
