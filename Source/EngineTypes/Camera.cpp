/*
 * Tells whether a camera must draw its next frame, keeps camera presets in the registry as one
 * packed record, and works out points on cubic Bezier paths. Saving and loading share that
 * record's layout. PointInPath picks a piece and hands the remainder to PointAt, which blends its
 * four control points.
 */
#include "EngineTypes/Camera.h"

#include "Platform/DXWrap/Display.h"

#include <cstring>

bool Camera::ForceNextFrame() const
{
    CDisplay* display = GetDisplay();
    return display && display->IsHardware();
}

namespace
{
#pragma pack(push, 1)
// The bytes are stored as they lie, so moving or resizing a field changes how presets already
// saved are read.
struct CameraPosRecord
{
    RECT rect;
    uint8_t maximized;
    APosition deltaPos;
    APosition deltaDir;
};
#pragma pack(pop)
} // namespace

bool CameraPos::Save(bool always)
{
    if (!always && !AllowSave())
        return false;
    CameraPosRecord record;
    GetRect(record.rect);
    record.maximized = WasMaximized() ? 1 : 0;
    record.deltaPos = m_deltaPos;
    record.deltaDir = m_deltaDir;
    return SaveToRegistry(&record, sizeof(record));
}

bool CameraPos::Load()
{
    CameraPosRecord record;
    // No member is set here until the read succeeds.
    if (!LoadFromRegistry(&record, sizeof(record)))
        return false;
    SetRect(record.rect);
    SetMaximized(record.maximized != 0);
    m_deltaPos = record.deltaPos;
    m_deltaDir = record.deltaDir;
    return true;
}

APosition BezierPath::PointAt(int segment, float t) const
{
    if (segment < 0 || segment >= GetNumPaths())
        return APosition();
    const Segment& s = m_segments[static_cast<size_t>(segment)];
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float u = 1.0f - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return APosition(a * s.p0.x + b * s.p1.x + c * s.p2.x + d * s.p3.x,
                     a * s.p0.y + b * s.p1.y + c * s.p2.y + d * s.p3.y,
                     a * s.p0.z + b * s.p1.z + c * s.p2.z + d * s.p3.z);
}

void BezierPath::SetControlPoints(const APosition& p0, const APosition& p1, const APosition& p2,
                                  const APosition& p3, int index)
{
    if (index < 0)
        return;
    // Setting piece 3 of an empty path makes four pieces; 0 to 2 hold default points and still
    // take their share of t.
    if (static_cast<size_t>(index) >= m_segments.size())
        m_segments.resize(static_cast<size_t>(index) + 1);
    m_segments[static_cast<size_t>(index)] = Segment{p0, p1, p2, p3};
}

APosition BezierPath::PointInPath(float t) const
{
    const int count = GetNumPaths();
    if (count == 0)
        return APosition();
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float along = t * static_cast<float>(count);
    int piece = static_cast<int>(along);
    // At t = 1 along equals the count, one past the last piece. With 4 pieces, t = 0.625 gives
    // piece 2 at 0.5.
    if (piece >= count)
        piece = count - 1;
    return PointAt(piece, along - static_cast<float>(piece));
}
