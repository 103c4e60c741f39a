/*
 * Turns a flight path into a ribbon of triangles facing the viewer, two for each piece between
 * neighbouring points. Width is measured at each end point, so neighbouring pieces are equally
 * wide where they meet.
 */
#include "Platform/Gl/BallTrail.h"

#include <algorithm>
#include <cmath>

namespace Gl
{
float BallTrailHalfWidth(float distance)
{
    // The half inch minimum holds up to about 278 inches; at 1000 inches the half width is 1.8.
    return std::max(0.5f, distance * 0.0018f);
}

void BuildBallTrail(const std::vector<Vec3f>& trace, const Vec3f& viewer, std::vector<float>& vertices)
{
    auto emit = [&vertices](const Vec3f& p) {
        vertices.insert(vertices.end(), {p.x, p.y, p.z, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f});
    };
    // Starts at the second point, so a trace of fewer than two adds nothing.
    for (size_t k = 1; k < trace.size(); ++k)
    {
        const Vec3f& a = trace[k - 1];
        const Vec3f& b = trace[k];
        const Vec3f along{b.x - a.x, b.y - a.y, b.z - a.z};
        const Vec3f mid{(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.z + b.z) / 2.0f};
        const Vec3f toViewer{viewer.x - mid.x, viewer.y - mid.y, viewer.z - mid.z};
        // Across the piece and across the line of sight: the ribbon faces the viewer.
        Vec3f side{along.y * toViewer.z - along.z * toViewer.y, along.z * toViewer.x - along.x * toViewer.z,
                   along.x * toViewer.y - along.y * toViewer.x};
        const float length = std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z);
        // A piece without length, or pointing straight at the viewer, has no sideways direction
        // and would divide by zero below.
        if (length <= 1e-6f)
            continue;
        auto width = [&](const Vec3f& p)
        {
            const float dx = p.x - viewer.x, dy = p.y - viewer.y, dz = p.z - viewer.z;
            // Dividing by the length here spares normalising side itself.
            return BallTrailHalfWidth(std::sqrt(dx * dx + dy * dy + dz * dz)) / length;
        };
        const float wa = width(a), wb = width(b);
        const Vec3f a0{a.x - side.x * wa, a.y - side.y * wa, a.z - side.z * wa};
        const Vec3f a1{a.x + side.x * wa, a.y + side.y * wa, a.z + side.z * wa};
        const Vec3f b0{b.x - side.x * wb, b.y - side.y * wb, b.z - side.z * wb};
        const Vec3f b1{b.x + side.x * wb, b.y + side.y * wb, b.z + side.z * wb};
        emit(a0);
        emit(b0);
        emit(b1);
        emit(a0);
        emit(b1);
        emit(a1);
    }
}
} // namespace Gl
