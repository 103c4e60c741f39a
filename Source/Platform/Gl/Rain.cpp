#include "Platform/Gl/Rain.h"

#include <cmath>
#include <cstdint>

namespace Gl
{
namespace
{
// Rain falls at about nine metres a second; a streak is the way a drop falls in a twentieth of a
// second, as the eye sees it.
constexpr float kFallInchesPerSecond = 354.0f;
constexpr float kStreakSeconds = 0.05f;
// The drops fill a square forty yards across about the viewer, from well above the eye to the
// ground below it.
constexpr float kHalfWidth = 20.0f * 36.0f;
constexpr float kAbove = 360.0f;
constexpr float kFall = 720.0f;

float Unit(uint32_t n, uint32_t salt)
{
    uint32_t h = n * 2654435761u ^ salt * 2246822519u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFFFu) / 16777215.0f;
}
} // namespace

void BuildRain(const CourseFrame& frame, std::vector<float>& lines)
{
    const float rain = LookOfSky(frame.sky).rain;
    if (rain <= 0.0f)
        return;
    const int count = static_cast<int>(static_cast<float>(kMostRaindrops) * std::fmin(rain, 1.0f));
    // The wind carries each drop sideways as it falls: the streak slants by the wind against the
    // fall.
    const float slantX = frame.windX * 39.37f / kFallInchesPerSecond;
    const float slantZ = frame.windZ * 39.37f / kFallInchesPerSecond;
    const float streak = kFallInchesPerSecond * kStreakSeconds;
    const float r = 0.72f, g = 0.75f, b = 0.80f;
    lines.reserve(lines.size() + static_cast<size_t>(count) * 18);
    for (int i = 0; i < count; ++i)
    {
        const uint32_t n = static_cast<uint32_t>(i);
        const float x = frame.viewer.x + (Unit(n, 1u) * 2.0f - 1.0f) * kHalfWidth;
        const float z = frame.viewer.z + (Unit(n, 2u) * 2.0f - 1.0f) * kHalfWidth;
        // Each drop falls through the height again and again, starting at its own moment.
        const float fallen = std::fmod(frame.seconds * kFallInchesPerSecond * (0.9f + 0.2f * Unit(n, 3u)) +
                                           Unit(n, 4u) * kFall,
                                       kFall);
        const float y = frame.viewer.y + kAbove - fallen;
        const float top[3] = {x - slantX * streak, y + streak, z - slantZ * streak};
        lines.insert(lines.end(), {top[0], top[1], top[2], 0.0f, 0.0f, 0.0f, r, g, b, x, y, z, 0.0f, 0.0f,
                                   0.0f, r, g, b});
    }
}
} // namespace Gl
