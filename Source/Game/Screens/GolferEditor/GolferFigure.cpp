#include "Game/Screens/GolferEditor/GolferFigure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <vector>

bool GolferLook::operator==(const GolferLook& other) const
{
    return model == other.model && shirt == other.shirt && pants == other.pants && cap == other.cap &&
           shoes == other.shoes && arm == other.arm && leftHanded == other.leftHanded;
}

namespace
{
uint32_t Shade(uint32_t rgb, float factor)
{
    auto channel = [factor](uint32_t v)
    { return static_cast<uint32_t>(std::clamp(static_cast<float>(v) * factor, 0.0f, 255.0f)); };
    return channel(rgb >> 16 & 0xFF) << 16 | channel(rgb >> 8 & 0xFF) << 8 | channel(rgb & 0xFF);
}

// Draws shapes into a picture with soft edges (each pixel is sampled 4 x 4 times).
class FigurePainter
{
public:
    FigurePainter(Picture& picture, float build) : m_picture(picture), m_build(build) {}

    // Every x is taken about the figure's middle line by the model's build.
    float X(float x) const
    {
        return GolferFigureFrame::Width / 2.0f + (x - GolferFigureFrame::Width / 2.0f) * m_build;
    }

    void Ellipse(float cx, float cy, float rx, float ry, uint32_t rgb, float alpha = 1.0f,
                 float cutBelow = 1e9f)
    {
        cx = X(cx);
        rx *= m_build;
        Fill(cx - rx, cy - ry, cx + rx, std::min(cy + ry, cutBelow), rgb, alpha,
             [=](float x, float y)
             {
                 const float dx = (x - cx) / rx, dy = (y - cy) / ry;
                 return dx * dx + dy * dy <= 1.0f && y <= cutBelow;
             });
    }

    void Polygon(std::vector<std::pair<float, float>> points, uint32_t rgb)
    {
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (auto& p : points)
        {
            p.first = X(p.first);
            left = std::min(left, p.first), right = std::max(right, p.first);
            top = std::min(top, p.second), bottom = std::max(bottom, p.second);
        }
        Fill(left, top, right, bottom, rgb, 1.0f,
             [&points](float x, float y)
             {
                 bool inside = false;
                 for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
                 {
                     const auto& a = points[i];
                     const auto& b = points[j];
                     if ((a.second > y) != (b.second > y) &&
                         x < (b.first - a.first) * (y - a.second) / (b.second - a.second) + a.first)
                         inside = !inside;
                 }
                 return inside;
             });
    }

    void Rect(float left, float top, float right, float bottom, uint32_t rgb)
    {
        Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, rgb);
    }

    // A limb or a shaft: a segment with round ends.
    void Capsule(float x0, float y0, float x1, float y1, float radius, uint32_t rgb)
    {
        x0 = X(x0), x1 = X(x1);
        const float dx = x1 - x0, dy = y1 - y0;
        const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
        Fill(std::min(x0, x1) - radius, std::min(y0, y1) - radius, std::max(x0, x1) + radius,
             std::max(y0, y1) + radius, rgb, 1.0f,
             [=](float x, float y)
             {
                 const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f);
                 const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
                 return ex * ex + ey * ey <= radius * radius;
             });
    }

    // A dark line around the figure, so that it stands out from a page of any colour.
    void Outline(uint32_t rgb)
    {
        const int w = m_picture.width, h = m_picture.height;
        std::vector<uint8_t> solid(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                solid[static_cast<size_t>(y * w + x)] = m_picture.Pixel(x, y)[3] >= 128;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                if (solid[static_cast<size_t>(y * w + x)])
                    continue;
                const bool edge = (x > 0 && solid[static_cast<size_t>(y * w + x - 1)]) ||
                                  (x + 1 < w && solid[static_cast<size_t>(y * w + x + 1)]) ||
                                  (y > 0 && solid[static_cast<size_t>((y - 1) * w + x)]) ||
                                  (y + 1 < h && solid[static_cast<size_t>((y + 1) * w + x)]);
                if (edge)
                    Blend(x, y, rgb, 0.85f);
            }
    }

private:
    void Fill(float left, float top, float right, float bottom, uint32_t rgb, float alpha,
              const std::function<bool(float, float)>& inside)
    {
        const int x0 = std::max(0, static_cast<int>(std::floor(left)));
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int x1 = std::min(m_picture.width - 1, static_cast<int>(std::ceil(right)));
        const int y1 = std::min(m_picture.height - 1, static_cast<int>(std::ceil(bottom)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside(static_cast<float>(x) + (sx + 0.5f) / 4.0f,
                                       static_cast<float>(y) + (sy + 0.5f) / 4.0f);
                if (hits)
                    Blend(x, y, rgb, alpha * static_cast<float>(hits) / 16.0f);
            }
    }

    // Paints over what is there (straight alpha).
    void Blend(int x, int y, uint32_t rgb, float alpha)
    {
        uint8_t* p = m_picture.Pixel(x, y);
        const float below = p[3] / 255.0f;
        const float out = alpha + below * (1.0f - alpha);
        if (out <= 0.0f)
            return;
        const float src[3] = {static_cast<float>(rgb >> 16 & 0xFF), static_cast<float>(rgb >> 8 & 0xFF),
                              static_cast<float>(rgb & 0xFF)};
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<uint8_t>(std::lround((src[i] * alpha + p[i] * below * (1.0f - alpha)) / out));
        p[3] = static_cast<uint8_t>(std::lround(out * 255.0f));
    }

    Picture& m_picture;
    float m_build;
};
} // namespace

std::shared_ptr<Picture> GolferFigureFrame::DrawFigure(const GolferLook& look)
{
    auto picture = std::make_shared<Picture>();
    picture->Create(Width, Height);
    std::fill(picture->rgba.begin(), picture->rgba.end(), 0);

    FigurePainter paint(*picture, GolferColours::Build(look.model));
    const uint32_t skin = GolferColours::Skin(look.model);
    const uint32_t hair = GolferColours::Hair(look.model);
    const uint32_t shirt = GolferColours::Shirt(look.shirt);
    const uint32_t pants = GolferColours::Pants(look.pants);
    const uint32_t cap = GolferColours::Cap(look.cap);
    const uint32_t shoes = GolferColours::Shoes(look.shoes);
    const uint32_t sleeve = look.arm == 0 ? skin : shirt;

    // The club rests by the golfer's side, its head on the ground (mirrored for a left-hander
    // below).
    paint.Capsule(62, 138, 104, 226, 1.6f, 0x9A9A9A);
    paint.Ellipse(106, 227, 8, 4, 0x3A3A3A);
    // Shoes, then the trousers down to them.
    paint.Ellipse(48, 228, 13, 6, shoes);
    paint.Ellipse(77, 228, 13, 6, shoes);
    paint.Rect(40, 219, 58, 228, shoes);
    paint.Rect(67, 219, 85, 228, shoes);
    paint.Polygon({{38, 126}, {86, 126}, {86, 150}, {64, 152}, {60, 152}, {38, 150}}, pants);
    paint.Polygon({{38, 140}, {61, 148}, {58, 222}, {41, 222}}, Shade(pants, 0.92f));
    paint.Polygon({{63, 148}, {86, 140}, {84, 222}, {66, 222}}, pants);
    // The shirt: the body with round shoulders, the upper arms and the sleeves to the hands.
    paint.Ellipse(37, 67, 11, 11, Shade(shirt, 0.92f));
    paint.Ellipse(87, 67, 11, 11, shirt);
    paint.Polygon({{35, 60}, {89, 60}, {86, 126}, {38, 126}}, shirt);
    paint.Capsule(35, 68, 32, 104, 8.5f, Shade(shirt, 0.9f));
    paint.Capsule(89, 68, 92, 104, 8.5f, Shade(shirt, 0.96f));
    paint.Capsule(32, 104, 56, 134, 6.5f, Shade(sleeve, 0.9f));
    paint.Capsule(92, 104, 68, 134, 6.5f, Shade(sleeve, 0.96f));
    // A belt between shirt and trousers, so that the two read apart in any colours.
    paint.Rect(38, 121, 86, 127, 0x2B2B2B);
    paint.Rect(59, 121, 65, 127, 0xC9A640);
    // The hands on the grip.
    paint.Capsule(62, 128, 66, 146, 2.6f, 0x222222);
    paint.Ellipse(62, 136, 9, 7, skin);
    // Neck, open collar, hair behind the head, head, ears and face.
    paint.Rect(56, 44, 68, 60, Shade(skin, 0.9f));
    paint.Polygon({{55, 59}, {69, 59}, {62, 69}}, Shade(skin, 0.9f));
    paint.Ellipse(62, 30, 16, 17, hair);
    paint.Ellipse(47, 35, 3, 5, skin);
    paint.Ellipse(77, 35, 3, 5, skin);
    paint.Ellipse(62, 33, 14, 17, skin);
    paint.Ellipse(56.5f, 34, 1.7f, 1.7f, 0x2A2A2A);
    paint.Ellipse(67.5f, 34, 1.7f, 1.7f, 0x2A2A2A);
    paint.Ellipse(62, 43, 4, 1.2f, 0x8A4A3A);
    // The cap: its crown over the hair and its brim over the eyes.
    paint.Ellipse(62, 23, 16, 12, cap, 1.0f, 25);
    paint.Ellipse(62, 25, 19, 3.5f, Shade(cap, 0.82f));
    paint.Outline(0x1E2A44);

    if (look.leftHanded)
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width / 2; ++x)
                std::swap_ranges(picture->Pixel(x, y), picture->Pixel(x, y) + 4,
                                 picture->Pixel(Width - 1 - x, y));
    return picture;
}

GolferFigureFrame::GolferFigureFrame(const POINT& topLeft)
{
    Move(topLeft.x, topLeft.y);
    // Drawn for the first look at once, so the frame always has its size.
    SetImageData(DrawFigure(m_look));
    ++m_drawings;
}

void GolferFigureFrame::SetLook(const GolferLook& look)
{
    if (look == m_look)
        return;
    m_look = look;
    SetImageData(DrawFigure(m_look));
    ++m_drawings;
}

GolferFigure::GolferFigure(const POINT& topLeft) : ShowAnimate(new GolferFigureFrame(topLeft), 12) {}

void GolferFigure::SetLook(const GolferLook& look)
{
    Figure()->SetLook(look);
    TouchAnim();
}
