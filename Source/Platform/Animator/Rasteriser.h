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

class Animate;
class Render3D;
class TextInfo;
struct TextLayout;

class Canvas
{
public:
    Canvas(int width, int height);
    // A canvas that holds only a part of a screen of the size, cleared to transparent: drawings
    // keep the screen's coordinates and whatever falls outside the part is left out, so a panel
    // drawn into it has the pixels it has on a whole canvas (over a transparent ground).
    Canvas(int width, int height, const RECT& area);
    // A canvas that draws nothing: every drawing only adds what it would draw (the pictures, the
    // places, the texts and their looks) to a key. Two frames with the same key show the same
    // pixels, so the window composes a picture only when the key moves.
    struct KeyOnly
    {
    };
    Canvas(int width, int height, KeyOnly);
    bool IsKeyOnly() const { return m_keyOnly; }
    uint64_t Key() const { return m_key.Value(); }
    // What a key-only canvas was asked to draw: the union of the drawings' areas on the screen
    // (empty when nothing would show); whether a drawing cleared a place to transparent (for the
    // hole to show through); and whether the whole screen was left transparent by the last such
    // clearing, the drawn area then being only what was drawn after it.
    RECT DrawnArea() const { return m_drawn; }
    bool Clears() const { return m_clears; }
    bool ClearedWholeScreen() const { return m_clearedWhole; }

    // The screen's size.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The part of the screen the pixels hold (the whole screen unless a part was given).
    RECT Area() const { return RECT{m_left, m_top, m_left + m_areaWidth, m_top + m_areaHeight}; }
    // The pixels of the area, its top row first.
    const std::vector<uint8_t>& Pixels() const { return m_rgba; }
    // The colour of a pixel of the screen as 0xRRGGBB (0 outside the area).
    uint32_t PixelAt(int x, int y) const;

    void Clear(uint32_t rgb);
    // Makes a rectangle fully transparent (the 3D view of the hole shows there when presented).
    void ClearRect(const RECT& rect);
    // The opacity of a pixel (0 outside the area).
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
    // Adds a drawing's area (on the screen, inside the clip) to the area drawn on.
    void AddDrawn(const RECT& rect, const RECT* clip);
    // The bytes of a pixel of the screen, inside the area.
    uint8_t* At(int x, int y) { return &m_rgba[(static_cast<size_t>(y - m_top) * m_areaWidth + (x - m_left)) * 4]; }
    void AddPictureToKey(const Picture& picture);
    void AddClipToKey(const RECT* clip);

    int m_width;
    int m_height;
    int m_left = 0;
    int m_top = 0;
    int m_areaWidth = 0;
    int m_areaHeight = 0;
    bool m_keyOnly = false;
    Fnv1a m_key;
    RECT m_drawn{0, 0, 0, 0};
    bool m_clears = false;
    bool m_clearedWhole = false;
    std::vector<uint8_t> m_rgba;
    std::vector<ShownMark> m_marks;
};

// Draws what the screen shows into the canvas (cleared to black first): the renderer's last
// direct scene while it is on screen, else every visible object of the live scene.
void RasteriseScene(Canvas& canvas);
// The key of what RasteriseScene would draw at a size (see Canvas::KeyOnly), found without
// drawing a pixel.
uint64_t SceneKey(int width, int height);
// A part of what the screen shows over the hole, kept and drawn on its own (see ScenePanels.h):
// the ground (the screen cleared to black, then every drawing up to the last that clears a place
// for the hole: the whole screen), or a panel (a run of drawings after it that lie together, over
// a transparent ground: the part of the screen they draw on).
struct ScenePanel
{
    RECT area{0, 0, 0, 0};
    // What it draws there: two panels with the same key show the same pixels.
    uint64_t key = 0;
    bool ground = false;
    // The drawn objects of the live scene it holds (see DrawnObjects), in drawing order.
    int first = 0;
    int count = 0;
};
// The objects RasteriseScene draws, in drawing order.
std::vector<Animate*> DrawnObjects();
// Splits what RasteriseScene would draw at a size into the ground and panels, found without
// drawing a pixel; the ground is left out when nothing of it shows (a place for the hole over
// the whole screen). Drawn over the hole one after the other, they show what the one picture
// would. False, with no panels, when nothing clears a place for the hole, or while the renderer's
// direct scene is on screen: the screen is then one picture.
bool SplitScene(const std::vector<Animate*>& objects, int width, int height, std::vector<ScenePanel>& panels);
// Draws a panel of the objects SplitScene found, into a canvas of the screen's size that holds the
// panel's area (for the ground: the whole screen, as RasteriseScene does).
void RasterisePanel(const ScenePanel& panel, const std::vector<Animate*>& objects, Canvas& canvas);
// Draws a renderer's last direct scene: cleared, then its drawings in order.
void RasteriseDirectScene(Canvas& canvas, const Render3D& renderer);
// The size screenshots are taken at: the display's mode, 800 x 600 without a display.
void ScreenshotSize(int* width, int* height);
// Rasterises the scene at the display's size and writes it to a PNG file. False, with a reason
// in *error when given, when the file cannot be written. Texts are missing from the picture
// when the fonts are (FontManager::LastError says so).
bool WriteScreenshotPng(const char* path, std::string* error = nullptr);
