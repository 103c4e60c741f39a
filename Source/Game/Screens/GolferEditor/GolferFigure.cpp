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

SwingPose GolferFigureFrame::EditorPose()
{
    // Taking the club away from the ball: the club head swings out to the golfer's trail side, so
    // that a left-hander shows the other way round.
    SwingPose pose;
    pose.clubLength = GolferSkeleton::ClubLength(14); // a seven iron
    pose.stage = SwingStage::Backswing;
    pose.amount = 0.06f;
    return pose;
}

float GolferFigureFrame::EditorX(const DXVector3& p)
{
    // Seen from the ball the golfer's left (towards the target) is on the right of the picture.
    return Width / 2.0f + p.x * kEditorScale;
}

float GolferFigureFrame::EditorY(const DXVector3& p)
{
    return Height - kEditorGround - p.y * kEditorScale;
}

std::shared_ptr<Picture> GolferFigureFrame::DrawFigure(const GolferLook& look)
{
    auto picture = std::make_shared<Picture>();
    picture->Create(Width, Height);
    std::fill(picture->rgba.begin(), picture->rgba.end(), 0);

    FigurePainter paint(*picture, 1.0f);
    GolferColours::Dress dress;
    dress.shirt = look.shirt;
    dress.pants = look.pants;
    dress.cap = look.cap;
    dress.shoes = look.shoes;
    dress.model = look.model;
    // The body the course draws, at address with an iron, seen from the ball: its parts are painted
    // back to front in the colours of the golfer's clothes.
    GolferSkeleton skeleton;
    skeleton.Pose(EditorPose());
    const std::vector<BodyPart> parts = skeleton.Parts(look.arm == 0, GolferColours::Build(look.model));
    for (const BodyPart& part : parts)
    {
        const uint32_t colour = GolferColours::Cloth(part.cloth, dress);
        const float x0 = EditorX(part.from), y0 = EditorY(part.from), x1 = EditorX(part.to),
                    y1 = EditorY(part.to);
        const float radius = (part.radiusFrom + part.radiusTo) / 2.0f * kEditorScale;
        if (part.round)
        {
            // An ellipsoid along its segment: seen from the front, an ellipse about its middle.
            const float half = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)) / 2.0f;
            paint.Ellipse((x0 + x1) / 2.0f, (y0 + y1) / 2.0f, radius, std::max(half, radius * 0.6f), colour);
        }
        else
            paint.Capsule(x0, y0, x1, y1, radius, colour);
    }
    // The face under the cap's peak.
    const DXVector3 head = skeleton.Joint("Head");
    const float hx = EditorX(head), hy = EditorY(head);
    paint.Ellipse(hx - 4.5f, hy + 1.0f, 1.5f, 1.5f, 0x2A2A2A);
    paint.Ellipse(hx + 4.5f, hy + 1.0f, 1.5f, 1.5f, 0x2A2A2A);
    paint.Ellipse(hx, hy + 9.0f, 3.5f, 1.1f, 0x8A4A3A);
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
