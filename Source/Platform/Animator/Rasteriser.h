#pragma once
// The rasteriser: the live scene drawn into a 32-bit RGBA framebuffer of the display's size, in
// drawing order, with the placeholder pictures, the texts (FreeType) and the fades. While a scene
// drawn directly through the renderer is on screen (the load box), that scene is what the
// framebuffer shows. Screenshots are written from it as PNG files.

#include "Platform/DXWrap/DXTypes.h"
#include "Platform/Image/Image.h"
#include "Platform/Utils/Fnv.h"

#include <cstdint>
#include <string>
#include <vector>

class Render3D;
class TextInfo;
struct TextLayout;

class Canvas
{
public:
    Canvas(int width, int height);
    // A canvas that draws nothing: every drawing only adds what it would draw (the pictures, the
    // places, the texts and their looks) to a key. Two frames with the same key show the same
    // pixels, so the window composes a picture only when the key moves.
    struct KeyOnly
    {
    };
    Canvas(int width, int height, KeyOnly);
    bool IsKeyOnly() const { return m_keyOnly; }
    uint64_t Key() const { return m_key.Value(); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& Pixels() const { return m_rgba; }
    // The colour of a pixel as 0xRRGGBB (0 outside the canvas).
    uint32_t PixelAt(int x, int y) const;

    void Clear(uint32_t rgb);
    // Makes a rectangle fully transparent (the 3D view of the hole shows there when presented).
    void ClearRect(const RECT& rect);
    // The opacity of a pixel (0 outside the canvas).
    uint8_t AlphaAt(int x, int y) const;
    // Fills a rectangle with a colour at an opacity (0..1), inside the clip when given.
    void FillRect(const RECT& rect, COLORREF colour, float alpha, const RECT* clip = nullptr);
    // Draws a picture with its top-left corner at (x, y), scaled, faded and, for disabled
    // looks, greyed. A placeholder's number (its mark) is drawn over it and taken away again,
    // whole, as soon as anything is drawn over any part of it.
    void DrawPicture(const Picture& picture, int x, int y, float scale, const RECT* clip, float alpha,
                     bool grey = false);
    // Draws a picture stretched over a rectangle, its mark the same way when the picture keeps
    // its proportions (within a tenth).
    void DrawPictureStretched(const Picture& picture, const RECT& dest, const RECT* clip, float alpha);
    // Draws a text layout (its background when it has one, then the text) at an opacity.
    void DrawText(const TextInfo& info, float alpha);
    // Draws laid-out lines in a colour.
    void DrawLayout(const TextInfo& info, const TextLayout& layout, COLORREF colour, float alpha);

    // How many placeholder numbers are shown now.
    int ShownMarkCount() const { return static_cast<int>(m_marks.size()); }

private:
    // A placeholder number on the canvas and the pixels it was drawn over.
    struct ShownMark
    {
        RECT rect;
        std::vector<uint8_t> under;
    };

    void Blend(int x, int y, int r, int g, int b, float alpha);
    bool InClip(int x, int y, const RECT* clip) const;
    // The part of a rectangle that drawing may touch: inside the canvas and the clip.
    RECT Drawable(const RECT& rect, const RECT* clip) const;
    // Every drawing calls this first with the area it draws into: numbers shown there go away
    // whole, so that no part of one shows beside what now stands over its picture.
    void Uncover(const RECT& area);
    // Draws a picture whose destination column dx samples source column cols[dx] and
    // destination row dy source row rows[dy], from (left, top); then its mark when asked.
    void DrawSampled(const Picture& picture, int left, int top, const std::vector<int>& cols,
                     const std::vector<int>& rows, const RECT* clip, float alpha, bool grey, bool withMark);
    void BlendSampled(const Picture& picture, int left, int top, const std::vector<int>& cols,
                      const std::vector<int>& rows, const RECT& area, float alpha, bool grey);
    void DrawMark(const Picture& picture, int left, int top, const std::vector<int>& cols,
                  const std::vector<int>& rows, const RECT* clip, float alpha, bool grey);

    // Adds a value's bytes to the key.
    template <typename T> void AddToKey(const T& value) { m_key.Add(value); }
    void AddPictureToKey(const Picture& picture);
    void AddClipToKey(const RECT* clip);

    int m_width;
    int m_height;
    bool m_keyOnly = false;
    Fnv1a m_key;
    std::vector<uint8_t> m_rgba;
    std::vector<ShownMark> m_marks;
};

// Draws what the screen shows into the canvas (cleared to black first): the renderer's last
// direct scene while it is on screen, else every visible object of the live scene.
void RasteriseScene(Canvas& canvas);
// The key of what RasteriseScene would draw at a size (see Canvas::KeyOnly), found without
// drawing a pixel.
uint64_t SceneKey(int width, int height);
// Draws a renderer's last direct scene: cleared, then its drawings in order.
void RasteriseDirectScene(Canvas& canvas, const Render3D& renderer);
// The size screenshots are taken at: the display's mode, 800 x 600 without a display.
void ScreenshotSize(int* width, int* height);
// Rasterises the scene at the display's size and writes it to a PNG file. False, with a reason
// in *error when given, when the file cannot be written. Texts are missing from the picture
// when the fonts are (FontManager::LastError says so).
bool WriteScreenshotPng(const char* path, std::string* error = nullptr);
