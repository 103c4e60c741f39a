/*
 * Draws rectangles, pictures and text into an RGBA buffer in memory, and puts a scene together
 * from them for screenshots and for panels. A canvas made with KeyOnly takes the same calls but
 * keeps no pixels: it hashes their arguments and tracks the area they touch. SplitScene uses such
 * canvases to divide a list of objects into an opaque ground and separate panels, and
 * RasterisePanel then draws one of these from the same list. Numbers shown on pictures (marks)
 * remember the pixels beneath them, so drawing code must call Uncover on its area before it
 * changes a pixel there.
 */
#include "Platform/Animator/Rasteriser.h"

#include "Platform/Animator/Animate.h"
#include "Platform/Animator/FontManager.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Render3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The zeroed buffer would be see-through; the Clear makes this canvas start as opaque black.
Canvas::Canvas(int width, int height)
    : m_width(std::clamp(width, 1, 8192)), m_height(std::clamp(height, 1, 8192)), m_areaWidth(m_width),
      m_areaHeight(m_height), m_rgba(static_cast<size_t>(m_width) * m_height * 4, 0)
{
    Clear(0);
}

// A canvas for one part of the screen. Coordinates stay those of the whole screen, but the buffer
// holds the area alone and starts fully transparent. On a canvas 800 wide, an area from 100 to 300
// gives m_left 100 and m_areaWidth 200. The right edge is clamped from m_left upwards, so an
// inverted area gives a width of 0, not a negative one.
Canvas::Canvas(int width, int height, const RECT& area)
    : m_width(std::clamp(width, 1, 8192)), m_height(std::clamp(height, 1, 8192))
{
    m_left = std::clamp<int>(area.left, 0, m_width);
    m_top = std::clamp<int>(area.top, 0, m_height);
    m_areaWidth = std::clamp<int>(area.right, m_left, m_width) - m_left;
    m_areaHeight = std::clamp<int>(area.bottom, m_top, m_height) - m_top;
    m_rgba.assign(static_cast<size_t>(m_areaWidth) * m_areaHeight * 4, 0);
}

// Takes no pixel memory. The size goes into the key first, so the same drawings on a screen of
// another size give another key.
Canvas::Canvas(int width, int height, KeyOnly)
    : m_width(std::clamp(width, 1, 8192)), m_height(std::clamp(height, 1, 8192)), m_areaWidth(m_width),
      m_areaHeight(m_height), m_keyOnly(true)
{
    AddToKey(m_width);
    AddToKey(m_height);
}

void Canvas::AddDrawn(const RECT& rect, const RECT* clip)
{
    const RECT r = Drawable(rect, clip);
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // An empty box is replaced, not merged: its corner at 0, 0 would otherwise stretch the result
    // to the top left of the screen.
    if (m_drawn.right <= m_drawn.left || m_drawn.bottom <= m_drawn.top)
    {
        m_drawn = r;
        return;
    }
    m_drawn.left = std::min(m_drawn.left, r.left);
    m_drawn.top = std::min(m_drawn.top, r.top);
    m_drawn.right = std::max(m_drawn.right, r.right);
    m_drawn.bottom = std::max(m_drawn.bottom, r.bottom);
}

void Canvas::AddClipToKey(const RECT* clip)
{
    // Whether there is a clip is hashed first, so a missing clip and a given one do not feed the
    // same data.
    AddToKey(clip != nullptr);
    if (clip)
        AddToKey(*clip);
}

void Canvas::AddPictureToKey(const Picture& picture)
{
    // A picture handed out is not written again (a texture's new pixels are a new picture), so
    // where it lives names it; its size and a few of its pixels tell a new picture that happens
    // to take a freed one's place from the old one.
    AddToKey(&picture);
    AddToKey(picture.rgba.data());
    AddToKey(picture.width);
    AddToKey(picture.height);
    AddToKey(picture.mark.get());
    // The pixels are read only when the buffer really holds width * height of them.
    if (picture.IsEmpty() || picture.rgba.size() < static_cast<size_t>(picture.width) * picture.height * 4)
        return;
    // Eight points, one in each eighth of the width and each eighth of the height. For a picture
    // of 16 x 16 they are (1, 1), (3, 15), (5, 13), (7, 11) and so on to (15, 3), so a change
    // confined to a few pixels between them is not noticed here.
    for (int i = 0; i < 8; ++i)
    {
        const uint8_t* p = picture.Pixel(picture.width * (2 * i + 1) / 16, picture.height * (7 * i % 8 * 2 + 1) / 16);
        uint32_t pixel;
        std::memcpy(&pixel, p, 4);
        AddToKey(pixel);
    }
}

// Returns 0xRRGGBB: the bytes 255, 128, 0 give 0xFF8000. A place outside the area reads as 0, the
// same as black; AlphaAt tells drawn black from a clear pixel.
uint32_t Canvas::PixelAt(int x, int y) const
{
    if (m_keyOnly || x < m_left || y < m_top || x >= m_left + m_areaWidth || y >= m_top + m_areaHeight)
        return 0;
    const uint8_t* p = &m_rgba[(static_cast<size_t>(y - m_top) * m_areaWidth + (x - m_left)) * 4];
    return (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
}

void Canvas::Clear(uint32_t rgb)
{
    if (m_keyOnly)
    {
        // Every drawing call starts its part of the key with a letter of its own, so two kinds of
        // call with equal arguments stay apart.
        AddToKey('C');
        AddToKey(rgb);
        // The whole screen opaque: no place cleared before shows the hole any more.
        m_clearedWhole = false;
        AddDrawn(RECT{0, 0, m_width, m_height}, nullptr);
        return;
    }
    // Every pixel is overwritten, so the saved pixels under the marks must be forgotten: restoring
    // them later would bring back the old picture.
    m_marks.clear();
    for (size_t i = 0; i < m_rgba.size(); i += 4)
    {
        m_rgba[i] = static_cast<uint8_t>(rgb >> 16);
        m_rgba[i + 1] = static_cast<uint8_t>(rgb >> 8);
        m_rgba[i + 2] = static_cast<uint8_t>(rgb);
        m_rgba[i + 3] = 255;
    }
}

// Sets colour and alpha to zero, so the 3D view shows through the rectangle. Clear, by contrast,
// leaves opaque pixels.
void Canvas::ClearRect(const RECT& rect)
{
    if (m_keyOnly)
    {
        AddToKey('c');
        AddToKey(rect);
        const RECT area = Drawable(rect, nullptr);
        if (area.right <= area.left || area.bottom <= area.top)
            return;
        // Set only when some of the rectangle is on the screen. SplitScene reads it to find the
        // last object that cuts a hole.
        m_clears = true;
        if (area.left == 0 && area.top == 0 && area.right == m_width && area.bottom == m_height)
        {
            // Nothing drawn before shows any more: only what is drawn after it does.
            m_clearedWhole = true;
            m_drawn = RECT{0, 0, 0, 0};
        }
        else
            AddDrawn(rect, nullptr);
        return;
    }
    RECT area = Drawable(rect, nullptr);
    // A mark lying partly outside the rectangle is removed whole, so no cut-off number stays at
    // the edge.
    Uncover(area);
    for (int y = area.top; y < area.bottom; ++y)
        std::fill_n(At(area.left, y), static_cast<size_t>(std::max<LONG>(0, area.right - area.left)) * 4,
                    uint8_t{0});
}

uint8_t Canvas::AlphaAt(int x, int y) const
{
    if (m_keyOnly || x < m_left || y < m_top || x >= m_left + m_areaWidth || y >= m_top + m_areaHeight)
        return 0;
    return m_rgba[(static_cast<size_t>(y - m_top) * m_areaWidth + (x - m_left)) * 4 + 3];
}

// The left and top edges belong to the clip, the right and bottom ones do not.
bool Canvas::InClip(int x, int y, const RECT* clip) const
{
    if (x < m_left || y < m_top || x >= m_left + m_areaWidth || y >= m_top + m_areaHeight)
        return false;
    return !clip || (x >= clip->left && x < clip->right && y >= clip->top && y < clip->bottom);
}

RECT Canvas::Drawable(const RECT& rect, const RECT* clip) const
{
    RECT r{std::max<LONG>(rect.left, m_left), std::max<LONG>(rect.top, m_top),
           std::min<LONG>(rect.right, m_left + m_areaWidth), std::min<LONG>(rect.bottom, m_top + m_areaHeight)};
    if (clip)
    {
        r.left = std::max(r.left, clip->left);
        r.top = std::max(r.top, clip->top);
        r.right = std::min(r.right, clip->right);
        r.bottom = std::min(r.bottom, clip->bottom);
    }
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

// Takes away every mark that overlaps the area by putting back the pixels saved beneath it. Marks
// do not overlap one another, because DrawSampled uncovers a picture's area before a mark is laid
// in it, so the order of restoring does not matter.
void Canvas::Uncover(const RECT& area)
{
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    for (size_t i = 0; i < m_marks.size();)
    {
        const ShownMark& mark = m_marks[i];
        const RECT& r = mark.rect;
        if (r.left >= area.right || area.left >= r.right || r.top >= area.bottom || area.top >= r.bottom)
        {
            ++i;
            continue;
        }
        // Nothing has touched the mark's pixels since it was drawn (that would have come
        // here first), so what it was drawn over is still exactly what lies under it.
        size_t rowBytes = static_cast<size_t>(r.right - r.left) * 4;
        for (int y = r.top; y < r.bottom; ++y)
            std::copy_n(&mark.under[static_cast<size_t>(y - r.top) * rowBytes], rowBytes, At(r.left, y));
        // The next mark moves into this index, so i is not advanced.
        m_marks.erase(m_marks.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The place must lie inside the canvas's area and alpha must be above zero; the callers see to
// both. With alpha 0 over a fully clear pixel, total would be 0 and the division below would have
// no result.
void Canvas::Blend(int x, int y, int r, int g, int b, float alpha)
{
    uint8_t* p = At(x, y);
    if (alpha >= 1.0f)
    {
        p[0] = static_cast<uint8_t>(r);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(b);
        p[3] = 255;
        return;
    }
    if (p[3] < 255)
    {
        // Over a pixel the 3D view shows through: the colour laid over what is already there in
        // proportion to each one's opacity, so a half-seen panel stays half seen over the hole.
        const float under = p[3] / 255.0f * (1.0f - alpha);
        // Example: a channel of 240 at alpha 0.5 over a channel of 0 whose opacity is 51 (0.2).
        // under is 0.1 and total 0.6, so the channel becomes 240 * 0.5 / 0.6 = 200 and the opacity
        // 153.
        const float total = alpha + under;
        auto over = [alpha, under, total](int src, int dst)
        { return static_cast<uint8_t>(std::lround((src * alpha + dst * under) / total)); };
        p[0] = over(r, p[0]);
        p[1] = over(g, p[1]);
        p[2] = over(b, p[2]);
        p[3] = static_cast<uint8_t>(std::lround(total * 255.0f));
        return;
    }
    // The pixel below is opaque and stays so; its alpha byte needs no change.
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
    if (m_keyOnly)
    {
        AddToKey('F');
        AddToKey(rect);
        AddToKey(colour);
        AddToKey(alpha);
        AddClipToKey(clip);
        AddDrawn(rect, clip);
        return;
    }
    int r = ColourRed(colour);
    int g = ColourGreen(colour);
    int b = ColourBlue(colour);
    RECT area = Drawable(rect, clip);
    // Must come before the blending: pixels restored afterwards would cut a hole in the new
    // rectangle.
    Uncover(area);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            Blend(x, y, r, g, b, alpha);
}

// cols and rows give the source column and row for each destination pixel, counted from left and
// top. area must lie within the span of these tables, as it is used to index them. The picture's
// own alpha is multiplied by the one passed in, and clear source pixels are skipped.
void Canvas::BlendSampled(const Picture& picture, int left, int top, const std::vector<int>& cols,
                          const std::vector<int>& rows, const RECT& area, float alpha, bool grey)
{
    for (int ty = area.top; ty < area.bottom; ++ty)
    {
        int sy = rows[static_cast<size_t>(ty - top)];
        for (int tx = area.left; tx < area.right; ++tx)
        {
            const uint8_t* s = picture.Pixel(cols[static_cast<size_t>(tx - left)], sy);
            float a = alpha * s[3] / 255.0f;
            if (a <= 0.0f)
                continue;
            if (grey)
            {
                // A disabled look: the picture's brightness, lightened to a light grey on which
                // a disabled label (dark grey) still reads, whatever the picture's colour.
                int l = (s[0] * 30 + s[1] * 59 + s[2] * 11) / 100;
                // Three parts of 224 to one of the picture: black becomes 168 and white 231, so
                // the result stays within that narrow light range.
                l = (l + 3 * 224) / 4;
                Blend(tx, ty, l, l, l, a);
            }
            else
                Blend(tx, ty, s[0], s[1], s[2], a);
        }
    }
}

// The shared end of both picture calls: old marks are taken off the area, the picture is blended,
// and its own mark is laid on last so that it can save the finished picture beneath it.
void Canvas::DrawSampled(const Picture& picture, int left, int top, const std::vector<int>& cols,
                         const std::vector<int>& rows, const RECT* clip, float alpha, bool grey,
                         bool withMark)
{
    RECT area = Drawable(
        RECT{left, top, left + static_cast<LONG>(cols.size()), top + static_cast<LONG>(rows.size())}, clip);
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    Uncover(area);
    BlendSampled(picture, left, top, cols, rows, area, alpha, grey);
    if (withMark)
        DrawMark(picture, left, top, cols, rows, clip, alpha, grey);
}

void Canvas::DrawMark(const Picture& picture, int left, int top, const std::vector<int>& cols,
                      const std::vector<int>& rows, const RECT* clip, float alpha, bool grey)
{
    const Picture* mark = picture.mark.get();
    if (!mark || mark->IsEmpty())
        return;
    // The destination columns and rows whose source falls on the mark, sampled the way the
    // picture itself was.
    auto span = [](const std::vector<int>& sources, int first, int count, int* begin, int* end)
    {
        *begin = -1;
        *end = -1;
        // The sources never decrease along the table, so the matches form one unbroken run from
        // *begin up to, but not including, *end.
        for (size_t i = 0; i < sources.size(); ++i)
            if (sources[i] >= first && sources[i] < first + count)
            {
                if (*begin < 0)
                    *begin = static_cast<int>(i);
                *end = static_cast<int>(i) + 1;
            }
        return *begin >= 0;
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // Example: at scale 0.5 the columns read sources 0, 2, 4 and so on. A mark at markX 10, 6
    // wide, is met by sources 10, 12 and 14, so x0 is 5 and x1 is 8. A small mark that falls
    // between the sampled columns or rows is not drawn.
    if (!span(cols, picture.markX, mark->width, &x0, &x1) ||
        !span(rows, picture.markY, mark->height, &y0, &y1))
        return;
    // The same sources counted from the mark's own corner: 10, 12 and 14 above become 0, 2 and 4.
    // The mark thus shrinks and grows in step with its picture.
    std::vector<int> markCols;
    std::vector<int> markRows;
    for (int i = x0; i < x1; ++i)
        markCols.push_back(cols[static_cast<size_t>(i)] - picture.markX);
    for (int i = y0; i < y1; ++i)
        markRows.push_back(rows[static_cast<size_t>(i)] - picture.markY);
    int markLeft = left + x0;
    int markTop = top + y0;
    RECT area = Drawable(RECT{markLeft, markTop, left + x1, top + y1}, clip);
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    // The pixels are saved after clipping and before the blending, so the saved block has exactly
    // the size of the rectangle Uncover will put back.
    ShownMark shown;
    shown.rect = area;
    size_t rowBytes = static_cast<size_t>(area.right - area.left) * 4;
    shown.under.resize(rowBytes * static_cast<size_t>(area.bottom - area.top));
    for (int y = area.top; y < area.bottom; ++y)
        std::copy_n(At(area.left, y), rowBytes, &shown.under[static_cast<size_t>(y - area.top) * rowBytes]);
    // Drawn through BlendSampled and not DrawSampled: an Uncover is not needed again, and a mark
    // carried by the mark picture itself is not followed.
    BlendSampled(*mark, markLeft, markTop, markCols, markRows, area, alpha, grey);
    m_marks.push_back(std::move(shown));
}

// x and y are the top left corner, and scale applies to both sides. The scaled size is cut to
// whole pixels, so a picture scaled below one pixel draws nothing.
void Canvas::DrawPicture(const Picture& picture, int x, int y, float scale, const RECT* clip, float alpha,
                         bool grey)
{
    if (picture.IsEmpty() || alpha <= 0.0f || scale <= 0.0f)
        return;
    // The arguments are hashed as they came, before any sampling, so finding the key costs little
    // however large the picture is.
    if (m_keyOnly)
    {
        AddToKey('P');
        AddPictureToKey(picture);
        AddToKey(x);
        AddToKey(y);
        AddToKey(scale);
        AddClipToKey(clip);
        AddToKey(alpha);
        AddToKey(grey);
        const int w = static_cast<int>(picture.width * scale);
        const int h = static_cast<int>(picture.height * scale);
        if (w > 0 && h > 0)
            AddDrawn(RECT{x, y, x + w, y + h}, clip);
        return;
    }
    int w = static_cast<int>(picture.width * scale);
    int h = static_cast<int>(picture.height * scale);
    if (w <= 0 || h <= 0)
        return;
    // Only what falls on the canvas's area is sampled.
    int firstX = std::max(0, m_left - x);
    int firstY = std::max(0, m_top - y);
    // firstX to lastX are columns of the scaled picture, not of the screen. With the area starting
    // at 100 and the picture at x 90, firstX is 10 and sampling begins at screen column 100.
    int lastX = std::min(w, m_left + m_areaWidth - x);
    int lastY = std::min(h, m_top + m_areaHeight - y);
    if (lastX <= firstX || lastY <= firstY)
        return;
    std::vector<int> cols;
    std::vector<int> rows;
    // Takes the nearest source pixel without smoothing. At scale 2 the columns read 0, 0, 1, 1 and
    // so on. The limit at width - 1 guards against a rounded division reaching one column too far.
    for (int dx = firstX; dx < lastX; ++dx)
        cols.push_back(std::min(picture.width - 1, static_cast<int>(dx / scale)));
    for (int dy = firstY; dy < lastY; ++dy)
        rows.push_back(std::min(picture.height - 1, static_cast<int>(dy / scale)));
    DrawSampled(picture, x + firstX, y + firstY, cols, rows, clip, alpha, grey, true);
}

// Fits the picture to dest, with the two sides scaled independently. An empty or inverted dest
// draws nothing and adds nothing to the key.
void Canvas::DrawPictureStretched(const Picture& picture, const RECT& dest, const RECT* clip, float alpha)
{
    int w = dest.right - dest.left;
    int h = dest.bottom - dest.top;
    if (picture.IsEmpty() || w <= 0 || h <= 0 || alpha <= 0.0f)
        return;
    if (m_keyOnly)
    {
        AddToKey('S');
        AddPictureToKey(picture);
        AddToKey(dest);
        AddClipToKey(clip);
        AddToKey(alpha);
        AddDrawn(dest, clip);
        return;
    }
    int firstX = std::max(0, m_left - static_cast<int>(dest.left));
    int firstY = std::max(0, m_top - static_cast<int>(dest.top));
    int lastX = std::min(w, m_left + m_areaWidth - static_cast<int>(dest.left));
    int lastY = std::min(h, m_top + m_areaHeight - static_cast<int>(dest.top));
    if (lastX <= firstX || lastY <= firstY)
        return;
    std::vector<int> cols;
    std::vector<int> rows;
    // dx is below w, so the result stays below the picture's width without a limit. The product is
    // taken in 64 bits so that large sides cannot overflow it.
    for (int dx = firstX; dx < lastX; ++dx)
        cols.push_back(static_cast<int>(static_cast<long long>(dx) * picture.width / w));
    for (int dy = firstY; dy < lastY; ++dy)
        rows.push_back(static_cast<int>(static_cast<long long>(dy) * picture.height / h));
    // A number squeezed out of its proportions (a bar drawn part of its length) reads as noise:
    // it is shown only when the picture keeps its shape.
    double widthScale = static_cast<double>(w) / picture.width;
    double heightScale = static_cast<double>(h) / picture.height;
    // The two scales may differ by a tenth of the larger. A picture of 100 x 50 drawn at 200 x 100
    // keeps its mark; a bar of 100 x 20 drawn at 40 x 20 has scales of 0.4 and 1.0 and loses it.
    bool keepsShape = std::fabs(widthScale - heightScale) <= 0.1 * std::max(widthScale, heightScale);
    DrawSampled(picture, dest.left + firstX, dest.top + firstY, cols, rows, clip, alpha, false, keepsShape);
}

// Walks the glyphs twice: first to find the area they cover, then to blend them. The key-only
// canvas needs just the first walk.
void Canvas::DrawLayout(const TextInfo& info, const TextLayout& layout, COLORREF colour, float alpha)
{
    if (colour == COLOUR_NONE || alpha <= 0.0f)
        return;
    const Font& font =
        FontManager::Instance().GetFont(info.GetFace(), info.GetSize(), info.IsBold(), info.IsItalic());
    if (!font.IsReal())
        return;
    const RECT* clip = layout.clipped ? &layout.clip : nullptr;
    // Calls draw(glyph, x, y) for every glyph the layout places, at its top-left corner.
    auto forEachGlyph = [&](auto&& draw)
    {
        for (const TextRun& run : layout.lines)
        {
            int baseline = run.y + layout.ascent;
            for (const auto& part : run.parts)
            {
                int pen = part.first;
                for (char ch : part.second)
                {
                    // A char may be signed; without the cast, codes above 127 would turn negative.
                    unsigned char c = static_cast<unsigned char>(ch);
                    const GlyphImage* glyph = nullptr;
                    if (font.Glyph(c, &glyph))
                        draw(*glyph, pen + glyph->left, baseline - glyph->top);
                    // The pen moves on even when the font has no glyph for the character, so the
                    // text after it keeps its place.
                    pen += font.Advance(c);
                }
            }
        }
    };
    // The area the glyphs will touch, taken from numbers shown there before any is drawn.
    RECT inked{m_width, m_height, 0, 0};
    forEachGlyph(
        [&](const GlyphImage& glyph, int gx, int gy)
        {
            if (glyph.width <= 0 || glyph.height <= 0)
                return;
            inked.left = std::min<LONG>(inked.left, gx);
            inked.top = std::min<LONG>(inked.top, gy);
            inked.right = std::max<LONG>(inked.right, gx + glyph.width);
            inked.bottom = std::max<LONG>(inked.bottom, gy + glyph.height);
        });
    if (m_keyOnly)
    {
        AddToKey('T');
        // The font is named by its address, which stands for face, size and style together.
        AddToKey(&font);
        AddToKey(colour);
        AddToKey(alpha);
        AddClipToKey(clip);
        AddToKey(layout.ascent);
        for (const TextRun& run : layout.lines)
        {
            AddToKey(run.y);
            for (const auto& part : run.parts)
            {
                AddToKey(part.first);
                // The length keeps the boundaries between parts in the key: "ab" then "c" differs
                // from "a" then "bc" even at equal positions.
                AddToKey(part.second.size());
                for (char ch : part.second)
                    AddToKey(ch);
            }
        }
        AddDrawn(inked, clip);
        return;
    }
    int r = ColourRed(colour);
    int g = ColourGreen(colour);
    int b = ColourBlue(colour);
    // Done once for the whole text. Its glyphs can overlap, and uncovering between them could not
    // be allowed to undo ones already drawn.
    Uncover(Drawable(inked, clip));
    forEachGlyph(
        [&](const GlyphImage& glyph, int gx, int gy)
        {
            for (int y = 0; y < glyph.height; ++y)
                for (int x = 0; x < glyph.width; ++x)
                {
                    uint8_t cover = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
                    // Glyphs may hang over the clip or the canvas's edge, so each pixel is tested
                    // before it is written.
                    if (cover && InClip(gx + x, gy + y, clip))
                        Blend(gx + x, gy + y, r, g, b, alpha * cover / 255.0f);
                }
        });
}

// The text's own fade is multiplied by the alpha passed in, and the result applies to both the
// background and the letters. The background goes first, over the whole rectangle, so the letters
// lie on top.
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

// Replays the renderer's list of drawings in its order. An entry with neither text nor picture is
// a plain coloured rectangle.
void RasteriseDirectScene(Canvas& canvas, const Render3D& renderer)
{
    canvas.Clear(0);
    for (const Render3D::Drawing& drawing : renderer.GetLastScene())
    {
        if (drawing.text)
            canvas.DrawText(*drawing.text, 1.0f);
        else if (drawing.picture)
            canvas.DrawPictureStretched(*drawing.picture, drawing.rect, nullptr, 1.0f);
        else
            canvas.FillRect(drawing.rect, drawing.colour, 1.0f);
    }
}

// Has two sources: the renderer's last scene while that is the one on screen, otherwise the
// animator's objects in their stored order, later ones covering earlier ones.
void RasteriseScene(Canvas& canvas)
{
    const Render3D* renderer = GetGlobalRenderer();
    if (renderer->IsSceneOnScreen())
    {
        RasteriseDirectScene(canvas, *renderer);
        return;
    }
    canvas.Clear(0);
    for (Animate* object : AnimatorScene::Instance().Objects())
        if (object->IsShown() && object->GetFade() > 0.001f)
            object->Draw(canvas);
}

// Uses the same test and order as the loop in RasteriseScene, so splitting this list leaves out
// nothing that a full drawing would show. The pointers still belong to the scene and must not
// outlive its objects.
std::vector<Animate*> DrawnObjects()
{
    std::vector<Animate*> drawn;
    for (Animate* object : AnimatorScene::Instance().Objects())
        if (object->IsShown() && object->GetFade() > 0.001f)
            drawn.push_back(object);
    return drawn;
}

namespace
{
// An empty or inverted rectangle counts as 0. The product is widened first so that it cannot
// overflow a LONG.
long long AreaOf(const RECT& r)
{
    return r.right > r.left && r.bottom > r.top
               ? static_cast<long long>(r.right - r.left) * (r.bottom - r.top)
               : 0;
}

// The smallest rectangle around both. Neither may be empty, or its corner would still stretch the
// result; SplitScene leaves out drawings without an area before it calls this.
RECT Union(const RECT& a, const RECT& b)
{
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// More panels than this cost more in drawing calls than they save in drawing: the drawings after
// the last of them join it.
constexpr size_t kMostPanels = 48;
} // namespace

// Returns false, with no panels, when the renderer's own scene is on screen or when no object
// clears a rectangle; the scene then has no split. Otherwise the panels come in drawing order,
// with the ground first if there is one. first and count index the objects passed in, so
// RasterisePanel needs the same unchanged list.
bool SplitScene(const std::vector<Animate*>& objects, int width, int height, std::vector<ScenePanel>& panels)
{
    panels.clear();
    if (GetGlobalRenderer()->IsSceneOnScreen())
        return false;
    struct Drawn
    {
        uint64_t key;
        RECT area;
        bool clears;
        bool clearedWhole;
    };
    std::vector<Drawn> drawn;
    drawn.reserve(objects.size());
    int lastClear = -1;
    for (const Animate* object : objects)
    {
        // A fresh canvas per object keeps its key and area free of its neighbours' drawing, so a
        // change in one object alters only the key of the panel holding it.
        Canvas canvas(width, height, Canvas::KeyOnly{});
        object->Draw(canvas);
        drawn.push_back({canvas.Key(), canvas.DrawnArea(), canvas.Clears(), canvas.ClearedWholeScreen()});
        // The last object that clears ends the ground. A clearing removes what was drawn before
        // it, which works only if both are drawn on the same canvas.
        if (canvas.Clears())
            lastClear = static_cast<int>(drawn.size()) - 1;
    }
    if (lastClear < 0)
        return false;
    // The same limits as the Canvas constructors, so the ground's area matches the canvas size
    // used for the keys.
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);

    // The ground: nothing of it shows when its last drawing left the whole screen clear for the
    // hole and drew nothing after.
    const Drawn& clearing = drawn[static_cast<size_t>(lastClear)];
    if (!(clearing.clearedWhole && AreaOf(clearing.area) == 0))
    {
        Fnv1a key;
        // The letters G here and P below keep a ground and a panel from sharing a key when the
        // rest of their data agrees.
        key.Add('G');
        key.Add(width);
        key.Add(height);
        for (int i = 0; i <= lastClear; ++i)
            key.Add(drawn[static_cast<size_t>(i)].key);
        ScenePanel ground;
        ground.area = RECT{0, 0, width, height};
        ground.key = key.Value();
        ground.ground = true;
        ground.first = 0;
        ground.count = lastClear + 1;
        panels.push_back(ground);
    }

    // The panels: a drawing joins the panel before it when the two lie together (the panel's
    // area grows by little more than the drawing's own), else it starts one of its own.
    std::vector<Fnv1a> keys;
    for (int i = lastClear + 1; i < static_cast<int>(drawn.size()); ++i)
    {
        const Drawn& d = drawn[static_cast<size_t>(i)];
        const long long area = AreaOf(d.area);
        // An empty area is handled before the joining test, since Union would give a wrong box for
        // it. Its key is not added either, because it changes no pixel.
        if (area == 0)
        {
            // Draws nothing: it rides along with the panel before it, if any.
            if (!panels.empty() && !panels.back().ground)
                panels.back().count = i - panels.back().first + 1;
            continue;
        }
        bool joins = false;
        if (!panels.empty() && !panels.back().ground)
        {
            const RECT& before = panels.back().area;
            const long long together = AreaOf(Union(before, d.area));
            // Joins when the common box is at most 5/4 of the two areas added up. Two drawings of
            // 100 x 100 with a gap of 20 make 22000 against 20000 and join; with a gap of 60 they
            // make 26000, above the limit of 25000, and stay apart. The ground counts towards
            // kMostPanels.
            joins = together * 4 <= (AreaOf(before) + area) * 5 || panels.size() >= kMostPanels;
        }
        if (joins)
        {
            ScenePanel& panel = panels.back();
            panel.area = Union(panel.area, d.area);
            // Counted from the panel's first object, so objects in between that draw nothing are
            // included and the range stays unbroken.
            panel.count = i - panel.first + 1;
        }
        else
        {
            ScenePanel panel;
            panel.area = d.area;
            panel.first = i;
            panel.count = 1;
            panels.push_back(panel);
            keys.emplace_back();
        }
        // keys has one entry per panel other than the ground, in the same order, so its last entry
        // belongs to the last panel, whether just made or joined.
        keys.back().Add(d.key);
    }
    // The keys are finished only now because a panel's area can grow until the last object has
    // been placed. The ground has its key already and takes no entry, so k moves on only for the
    // others.
    size_t k = 0;
    for (ScenePanel& panel : panels)
    {
        if (panel.ground)
            continue;
        Fnv1a& key = keys[k++];
        key.Add('P');
        key.Add(width);
        key.Add(height);
        key.Add(panel.area);
        panel.key = key.Value();
    }
    return true;
}

// The ground is cleared to opaque black first. Other panels are not cleared, so on a canvas made
// for their area the untouched pixels stay transparent and show what lies below. Indexes outside
// the list are passed over.
void RasterisePanel(const ScenePanel& panel, const std::vector<Animate*>& objects, Canvas& canvas)
{
    if (panel.ground)
        canvas.Clear(0);
    for (int i = panel.first; i < panel.first + panel.count; ++i)
        if (i >= 0 && i < static_cast<int>(objects.size()))
            objects[static_cast<size_t>(i)]->Draw(canvas);
}

// Runs the whole scene through a key-only canvas. Comparing the result with an earlier one tells
// whether the scene has to be drawn again, without making any pixels.
uint64_t SceneKey(int width, int height)
{
    Canvas canvas(width, height, Canvas::KeyOnly{});
    RasteriseScene(canvas);
    return canvas.Key();
}

// Without a display the size falls back to 800 x 600, so a screenshot can still be made.
void ScreenshotSize(int* width, int* height)
{
    CDisplay* display = GetDisplay();
    *width = display ? display->GetWidth() : 800;
    *height = display ? display->GetHeight() : 600;
}

// Draws the scene afresh into its own canvas instead of reading the screen back, so areas cleared
// for the 3D view are written as transparent pixels. A null or empty path is refused before any
// drawing is done.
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
