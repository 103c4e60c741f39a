#include "Platform/Gl/WaterSplash.h"

#include <algorithm>
#include <cmath>

namespace Gl
{
namespace
{
constexpr float kSplashPi = 3.14159265f;
constexpr float kGravity = 386.0f; // inches per second squared
constexpr int kCrownDrops = 30;
constexpr int kJetDrops = 8;
constexpr int kRingPieces = 40;

// A number in 0 .. 1 that looks random but is the same for the same drop every frame.
float Scatter(int i, float step)
{
    const float v = static_cast<float>(i) * step;
    return v - std::floor(v);
}
} // namespace

float WaterSplashScale(float distance)
{
    return std::max(1.0f, distance * 0.0014f);
}

void BuildWaterSplash(const CourseSplash& splash, const Vec3f& viewer, std::vector<float>& vertices)
{
    if (!(splash.age >= 0.0f && splash.age <= 1.0f))
        return;
    const Vec3f& at = splash.at;
    const float dx = viewer.x - at.x, dy = viewer.y - at.y, dz = viewer.z - at.z;
    const float scale = WaterSplashScale(std::sqrt(dx * dx + dy * dy + dz * dz));
    const float t = splash.age * kWaterSplashSeconds;

    auto emit = [&vertices](const Vec3f& p, float r, float g, float b)
    { vertices.insert(vertices.end(), {p.x, p.y, p.z, 0.0f, 0.0f, 0.0f, r, g, b}); };
    // Two triangles of one colour: a-b-c and a-c-d.
    auto quad = [&emit](const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& d, float r, float g, float bl)
    {
        for (const Vec3f* p : {&a, &b, &c, &a, &c, &d})
            emit(*p, r, g, bl);
    };
    // Across the line of sight, level: the drops face the viewer.
    float rx = -dz, rz = dx;
    const float across = std::sqrt(rx * rx + rz * rz);
    if (across > 1e-6f)
    {
        rx /= across;
        rz /= across;
    }
    else
    {
        rx = 1.0f;
        rz = 0.0f;
    }
    auto drop = [&](const Vec3f& p, float half)
    {
        // A diamond standing up, facing the viewer.
        const Vec3f top{p.x, p.y + half * 1.3f, p.z}, bottom{p.x, p.y - half * 1.3f, p.z};
        const Vec3f left{p.x - rx * half, p.y, p.z - rz * half}, right{p.x + rx * half, p.y, p.z + rz * half};
        quad(top, left, bottom, right, 0.93f, 0.97f, 1.0f);
    };

    // The crown: drops thrown out all round and up, each on its own arc, falling back in.
    const float dropHalf = 2.4f * scale * (1.0f - 0.4f * splash.age);
    for (int i = 0; i < kCrownDrops + kJetDrops; ++i)
    {
        const bool jet = i >= kCrownDrops;
        const float angle = 2.0f * kSplashPi * (static_cast<float>(i) + 0.6f * Scatter(i, 0.618f)) /
                            static_cast<float>(jet ? kJetDrops : kCrownDrops);
        const float out = (jet ? 8.0f : 45.0f) * (0.7f + 0.6f * Scatter(i, 0.414f)); // inches a second
        const float up = (jet ? 260.0f : 170.0f) * (0.75f + 0.5f * Scatter(i, 0.732f));
        const float rise = up * t - 0.5f * kGravity * t * t;
        if (rise < 0.0f)
            continue;
        const float reach = out * t;
        drop(Vec3f{at.x + std::sin(angle) * reach * scale, at.y + rise * scale, at.z + std::cos(angle) * reach * scale},
             dropHalf);
    }

    // Flat on the water, a little above it.
    const float lift = 1.0f * scale;
    auto ring = [&](float inner, float outer, float r, float g, float b)
    {
        if (outer <= inner)
            return;
        for (int k = 0; k < kRingPieces; ++k)
        {
            const float a0 = 2.0f * kSplashPi * static_cast<float>(k) / kRingPieces;
            const float a1 = 2.0f * kSplashPi * static_cast<float>(k + 1) / kRingPieces;
            auto on = [&](float angle, float radius)
            { return Vec3f{at.x + std::sin(angle) * radius, at.y + lift, at.z + std::cos(angle) * radius}; };
            const Vec3f i0 = on(a0, inner), i1 = on(a1, inner), o0 = on(a0, outer), o1 = on(a1, outer);
            quad(i0, o0, o1, i1, r, g, b);
        }
    };
    // The foam where the ball went in, going as the drops come down.
    if (splash.age < 0.55f)
        ring(0.0f, (14.0f - 22.0f * splash.age) * scale, 0.96f, 0.98f, 1.0f);
    // Two rings spreading out from it, thinning as they go.
    for (float start : {0.0f, 0.3f})
    {
        const float grown = (splash.age - start) / (1.0f - start);
        if (grown <= 0.0f)
            continue;
        const float radius = (10.0f + 80.0f * grown) * scale;
        const float width = 4.0f * (1.0f - grown) * scale;
        ring(radius - width, radius, 0.82f, 0.90f, 0.97f);
    }
}
} // namespace Gl
