#include "Platform/Animator/Rasteriser.h"

#include "Platform/Animator/Animate.h"
#include "Platform/Animator/FontManager.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/DXWrap/Display.h"

#include <algorithm>
#include <cmath>

Canvas::Canvas(int width, int height)
    : m_width(std::clamp(width, 1, 8192)), m_height(std::clamp(height, 1, 8192)),
      m_rgba(static_cast<size_t>(m_width) * m_height * 4, 0)
{
    Clear(0);
}

uint32_t Canvas::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const uint8_t* p = &m_rgba[(static_cast<size_t>(y) * m_width + x) * 4];
    return (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
}

void Canvas::Clear(uint32_t rgb)
{
    for (size_t i = 0; i < m_rgba.size(); i += 4)
    {
        m_rgba[i] = static_cast<uint8_t>(rgb >> 16);
        m_rgba[i + 1] = static_cast<uint8_t>(rgb >> 8);
        m_rgba[i + 2] = static_cast<uint8_t>(rgb);
        m_rgba[i + 3] = 255;
    }
}

bool Canvas::InClip(int x, int y, const RECT* clip) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    return !clip || (x >= clip->left && x < clip->right && y >= clip->top && y < clip->bottom);
}

void Canvas::Blend(int x, int y, int r, int g, int b, float alpha)
{
    uint8_t* p = &m_rgba[(static_cast<size_t>(y) * m_width + x) * 4];
    if (alpha >= 1.0f)
    {
        p[0] = static_cast<uint8_t>(r);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(b);
        return;
    }
    auto mix = [alpha](int src, int dst)
    { return static_cast<uint8_t>(std::lround(src * alpha + dst * (1.0f - alpha))); };
    p[0] = mix(r, p[0]);
    p[1] = mix(g, p[1]);
    p[2] = mix(b, p[2]);
}

void Canvas::FillRect(const RECT& rect, COLORREF colour, float alpha, const RECT* clip)
{
    if (colour == COLOUR_NONE || alpha <= 0.0f)
        return;
    int r = ColourRed(colour);
    int g = ColourGreen(colour);
    int b = ColourBlue(colour);
    for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, m_height); ++y)
        for (int x = std::max<int>(rect.left, 0); x < std::min<int>(rect.right, m_width); ++x)
            if (InClip(x, y, clip))
                Blend(x, y, r, g, b, alpha);
}

void Canvas::DrawPicture(const Picture& picture, int x, int y, float scale, const RECT* clip, float alpha,
                         bool grey)
{
    if (picture.IsEmpty() || alpha <= 0.0f || scale <= 0.0f)
        return;
    int w = static_cast<int>(picture.width * scale);
    int h = static_cast<int>(picture.height * scale);
    if (w <= 0 || h <= 0)
        return;
    for (int dy = 0; dy < h; ++dy)
    {
        int ty = y + dy;
        if (ty < 0 || ty >= m_height)
            continue;
        int sy = std::min(picture.height - 1, static_cast<int>(dy / scale));
        for (int dx = 0; dx < w; ++dx)
        {
            int tx = x + dx;
            if (!InClip(tx, ty, clip))
                continue;
            int sx = std::min(picture.width - 1, static_cast<int>(dx / scale));
            const uint8_t* s = picture.Pixel(sx, sy);
            float a = alpha * s[3] / 255.0f;
            if (a <= 0.0f)
                continue;
            if (grey)
            {
                // A disabled look: the picture's brightness, lightened and half seen.
                int l = (s[0] * 30 + s[1] * 59 + s[2] * 11) / 100;
                l = (l + 192) / 2;
                Blend(tx, ty, l, l, l, a);
            }
            else
                Blend(tx, ty, s[0], s[1], s[2], a);
        }
    }
}

void Canvas::DrawPictureStretched(const Picture& picture, const RECT& dest, const RECT* clip, float alpha)
{
    int w = dest.right - dest.left;
    int h = dest.bottom - dest.top;
    if (picture.IsEmpty() || w <= 0 || h <= 0 || alpha <= 0.0f)
        return;
    for (int dy = 0; dy < h; ++dy)
    {
        int ty = dest.top + dy;
        int sy = static_cast<int>(static_cast<long long>(dy) * picture.height / h);
        for (int dx = 0; dx < w; ++dx)
        {
            int tx = dest.left + dx;
            if (!InClip(tx, ty, clip))
                continue;
            int sx = static_cast<int>(static_cast<long long>(dx) * picture.width / w);
            const uint8_t* s = picture.Pixel(sx, sy);
            Blend(tx, ty, s[0], s[1], s[2], alpha * s[3] / 255.0f);
        }
    }
}

void Canvas::DrawLayout(const TextInfo& info, const TextLayout& layout, COLORREF colour, float alpha)
{
    if (colour == COLOUR_NONE || alpha <= 0.0f)
        return;
    const Font& font =
        FontManager::Instance().GetFont(info.GetFace(), info.GetSize(), info.IsBold(), info.IsItalic());
    if (!font.IsReal())
        return;
    const RECT* clip = layout.clipped ? &layout.clip : nullptr;
    int r = ColourRed(colour);
    int g = ColourGreen(colour);
    int b = ColourBlue(colour);
    for (const TextRun& run : layout.lines)
    {
        int baseline = run.y + layout.ascent;
        for (const auto& part : run.parts)
        {
            int pen = part.first;
            for (char ch : part.second)
            {
                unsigned char c = static_cast<unsigned char>(ch);
                const GlyphImage* glyph = nullptr;
                if (font.Glyph(c, &glyph))
                {
                    int gx = pen + glyph->left;
                    int gy = baseline - glyph->top;
                    for (int y = 0; y < glyph->height; ++y)
                        for (int x = 0; x < glyph->width; ++x)
                        {
                            uint8_t cover = glyph->coverage[static_cast<size_t>(y) * glyph->width + x];
                            if (cover && InClip(gx + x, gy + y, clip))
                                Blend(gx + x, gy + y, r, g, b, alpha * cover / 255.0f);
                        }
                }
                pen += font.Advance(c);
            }
        }
    }
}

void Canvas::DrawText(const TextInfo& info, float alpha)
{
    float a = alpha * info.GetFade();
    if (a <= 0.0f)
        return;
    COLORREF back = info.CurrentBackColour();
    if (back != COLOUR_NONE)
        FillRect(info.GetRect(), back, a);
    TextLayout layout;
    info.Layout(layout);
    DrawLayout(info, layout, info.CurrentTextColour(), a);
}

void RasteriseScene(Canvas& canvas)
{
    canvas.Clear(0);
    for (Animate* object : AnimatorScene::Instance().Objects())
        if (object->IsShown() && object->GetFade() > 0.001f)
            object->Draw(canvas);
}

void ScreenshotSize(int* width, int* height)
{
    CDisplay* display = GetDisplay();
    *width = display ? display->GetWidth() : 800;
    *height = display ? display->GetHeight() : 600;
}

bool WriteScreenshotPng(const char* path, std::string* error)
{
    if (!path || !*path)
    {
        if (error)
            *error = "no file name";
        return false;
    }
    int width = 0;
    int height = 0;
    ScreenshotSize(&width, &height);
    Canvas canvas(width, height);
    RasteriseScene(canvas);
    FontManager::Instance().LastError(); // reports missing fonts once, on the error output
    return WritePng(path, canvas.Width(), canvas.Height(), canvas.Pixels().data(), error);
}
