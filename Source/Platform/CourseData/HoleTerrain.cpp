#include "Platform/CourseData/HoleTerrain.h"

#include <algorithm>
#include <cmath>

namespace CourseData
{
namespace
{
// The fall-off of every ground shape: 1 at its middle, 0 at its edge, with a level tangent at
// both, so shapes can be added without creases. Also gives the derivative over t.
float Falloff(float t, float& derivative)
{
    if (t >= 1.0f)
    {
        derivative = 0.0f;
        return 0.0f;
    }
    const float u = 1.0f - t * t;
    derivative = -4.0f * t * u;
    return u * u;
}

HoleTerrain::Box ShapeBox(const Shape& shape)
{
    if (shape.kind == Shape::Circle)
        return {shape.points[0].x - shape.radius, shape.points[0].z - shape.radius,
                shape.points[0].x + shape.radius, shape.points[0].z + shape.radius};
    HoleTerrain::Box box{shape.points[0].x, shape.points[0].z, shape.points[0].x, shape.points[0].z};
    for (const Point2& p : shape.points)
    {
        box.minX = std::fmin(box.minX, p.x);
        box.minZ = std::fmin(box.minZ, p.z);
        box.maxX = std::fmax(box.maxX, p.x);
        box.maxZ = std::fmax(box.maxZ, p.z);
    }
    return box;
}

HoleTerrain::Box Grown(HoleTerrain::Box box, float by)
{
    return {box.minX - by, box.minZ - by, box.maxX + by, box.maxZ + by};
}

// The first t in [0, 1] where p + t d enters the unit sphere (in scaled space); false when the
// path misses it or starts inside.
bool EnterUnitSphere(float px, float py, float pz, float dx, float dy, float dz, float& t)
{
    const float c = px * px + py * py + pz * pz - 1.0f;
    if (c <= 0.0f)
        return false;
    const float a = dx * dx + dy * dy + dz * dz;
    const float b = px * dx + py * dy + pz * dz;
    if (a <= 0.0f || b >= 0.0f)
        return false;
    const float disc = b * b - a * c;
    if (disc < 0.0f)
        return false;
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0.0f && t <= 1.0f;
}

// The first t in [0, 1] where the flat path p + t d enters a circle of the given radius around
// the origin; false when it misses or starts inside.
bool EnterCircle(float px, float pz, float dx, float dz, float radius, float& t)
{
    // The flat case of the sphere's, scaled to a unit circle (t does not change with the scale).
    return radius > 0.0f && EnterUnitSphere(px / radius, 0.0f, pz / radius, dx / radius, 0.0f, dz / radius, t);
}

Vec3 Normalised(float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 0.0f)
        return {0.0f, 1.0f, 0.0f};
    return {x / length, y / length, z / length};
}
} // namespace

HoleTerrain::HoleTerrain(const HoleData& hole) : m_hole(hole)
{
    for (const Mound& mound : m_hole.mounds)
        m_moundBoxes.push_back(Grown({mound.at.x, mound.at.z, mound.at.x, mound.at.z}, mound.radius));
    for (const Ridge& ridge : m_hole.ridges)
        m_ridgeBoxes.push_back(
            Grown({std::fmin(ridge.from.x, ridge.to.x), std::fmin(ridge.from.z, ridge.to.z),
                   std::fmax(ridge.from.x, ridge.to.x), std::fmax(ridge.from.z, ridge.to.z)},
                  ridge.halfWidth));

    static const Lie order[] = {Lie::Water, Lie::Bunker, Lie::Green, Lie::TeeBox, Lie::Fairway, Lie::Weeds};
    for (Lie lie : order)
        for (const Area& area : m_hole.areas)
            if (area.lie == lie)
                m_areas.push_back({&area, ShapeBox(area.shape), MakeBands(area.shape)});
    for (const Area& area : m_hole.areas)
        if (area.lie == Lie::OutOfBounds)
            m_bounds.push_back({&area, ShapeBox(area.shape), MakeBands(area.shape)});

    m_green = m_hole.Green();
    if (m_green)
    {
        m_greenBox = ShapeBox(*m_green);
        m_greenX = (m_greenBox.minX + m_greenBox.maxX) * 0.5f;
        m_greenZ = (m_greenBox.minZ + m_greenBox.maxZ) * 0.5f;
        if (m_green->kind == Shape::Circle)
            m_greenRadius = m_green->radius;
        else
            for (const Point2& p : m_green->points)
                m_greenRadius = std::fmax(m_greenRadius, std::hypot(p.x - m_greenX, p.z - m_greenZ));
        m_tilted = m_hole.greenSlopeX != 0.0f || m_hole.greenSlopeZ != 0.0f;
    }

    // The trees stand on the ground the mounds and ridges make (the ground is complete now).
    for (const Tree& tree : m_hole.trees)
    {
        Standing s;
        s.x = tree.at.x;
        s.z = tree.at.z;
        s.ground = HeightAt(tree.at.x, tree.at.z);
        s.canopyRadius = tree.radius;
        s.canopyHalf = std::fmin(tree.height * 0.35f, tree.radius * 1.3f);
        s.canopyMiddle = s.ground + tree.height - s.canopyHalf;
        s.trunkTop = s.canopyMiddle;
        s.trunkRadius = std::fmin(std::fmax(tree.radius * 0.06f, 0.12f), 0.6f);
        m_trees.push_back(s);
        m_widestTree = std::fmax(m_widestTree, tree.radius);
    }
    std::sort(m_trees.begin(), m_trees.end(), [](const Standing& a, const Standing& b) { return a.z < b.z; });
    for (const Wall& wall : m_hole.walls)
        m_wallGround.push_back(std::fmin(HeightAt(wall.from.x, wall.from.z), HeightAt(wall.to.x, wall.to.z)));
}

float HoleTerrain::HeightAndSlope(float x, float z, float& slopeX, float& slopeZ) const
{
    float height = 0.0f;
    slopeX = 0.0f;
    slopeZ = 0.0f;
    for (size_t i = 0; i < m_hole.mounds.size(); ++i)
    {
        if (!m_moundBoxes[i].Contains(x, z))
            continue;
        const Mound& mound = m_hole.mounds[i];
        const float dx = x - mound.at.x;
        const float dz = z - mound.at.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d >= mound.radius)
            continue;
        if (d <= mound.top)
        {
            height += mound.height;
            continue;
        }
        const float span = mound.radius - mound.top;
        float derivative;
        height += mound.height * Falloff((d - mound.top) / span, derivative);
        const float along = mound.height * derivative / (span * d);
        slopeX += along * dx;
        slopeZ += along * dz;
    }
    for (size_t i = 0; i < m_hole.ridges.size(); ++i)
    {
        if (!m_ridgeBoxes[i].Contains(x, z))
            continue;
        const Ridge& ridge = m_hole.ridges[i];
        const float ax = ridge.to.x - ridge.from.x;
        const float az = ridge.to.z - ridge.from.z;
        const float length2 = ax * ax + az * az;
        float t = length2 > 0.0f ? ((x - ridge.from.x) * ax + (z - ridge.from.z) * az) / length2 : 0.0f;
        t = std::fmin(std::fmax(t, 0.0f), 1.0f);
        const float dx = x - (ridge.from.x + t * ax);
        const float dz = z - (ridge.from.z + t * az);
        const float d2 = dx * dx + dz * dz;
        const float w2 = ridge.halfWidth * ridge.halfWidth;
        if (d2 >= w2)
            continue;
        // (1 - d^2/w^2)^2 with its gradient -4 (1 - d^2/w^2) (dx, dz) / w^2.
        const float u = 1.0f - d2 / w2;
        height += ridge.height * u * u;
        const float along = -4.0f * ridge.height * u / w2;
        slopeX += along * dx;
        slopeZ += along * dz;
    }
    if (m_tilted)
    {
        const float dx = x - m_greenX;
        const float dz = z - m_greenZ;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d < m_greenRadius + kGreenApron)
        {
            const float plane = m_hole.greenSlopeX * dx + m_hole.greenSlopeZ * dz;
            float weight = 1.0f;
            float derivative = 0.0f;
            if (d > m_greenRadius)
                weight = Falloff((d - m_greenRadius) / kGreenApron, derivative);
            height += plane * weight;
            slopeX += m_hole.greenSlopeX * weight;
            slopeZ += m_hole.greenSlopeZ * weight;
            if (derivative != 0.0f)
            {
                const float along = plane * derivative / (kGreenApron * d);
                slopeX += along * dx;
                slopeZ += along * dz;
            }
        }
    }
    return height;
}

float HoleTerrain::HeightAt(float x, float z) const
{
    float sx, sz;
    return HeightAndSlope(x, z, sx, sz);
}

Vec3 HoleTerrain::NormalAt(float x, float z) const
{
    float sx, sz;
    HeightAndSlope(x, z, sx, sz);
    return Normalised(-sx, 1.0f, -sz);
}

HoleTerrain::PolygonBands HoleTerrain::MakeBands(const Shape& shape)
{
    PolygonBands bands;
    const size_t n = shape.points.size();
    if (shape.kind != Shape::Polygon || n < 3)
        return bands;
    float minZ = shape.points[0].z, maxZ = shape.points[0].z;
    for (const Point2& p : shape.points)
    {
        minZ = std::fmin(minZ, p.z);
        maxZ = std::fmax(maxZ, p.z);
    }
    // About one band for every two corners: most bands then hold two or three edges.
    const size_t count = std::max<size_t>(1, n / 2);
    const float height = maxZ - minZ;
    if (!(height > 0.0f))
        return bands;
    bands.minZ = minZ;
    bands.bandsPerYard = static_cast<float>(count) / height;
    std::vector<std::vector<uint16_t>> lists(count);
    const auto bandOf = [&](float z) {
        const float at = (z - minZ) * bands.bandsPerYard;
        return at <= 0.0f ? 0 : std::min(static_cast<long>(count) - 1, static_cast<long>(at));
    };
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const float low = std::fmin(shape.points[i].z, shape.points[j].z);
        const float high = std::fmax(shape.points[i].z, shape.points[j].z);
        // One band of margin on each side, so no rounding of a point's band can miss an edge.
        const long from = std::max(0L, bandOf(low) - 1);
        const long to = std::min(static_cast<long>(count) - 1, bandOf(high) + 1);
        for (long b = from; b <= to; ++b)
            lists[static_cast<size_t>(b)].push_back(static_cast<uint16_t>(i));
    }
    bands.first.push_back(0);
    for (const auto& list : lists)
    {
        bands.edges.insert(bands.edges.end(), list.begin(), list.end());
        bands.first.push_back(static_cast<uint32_t>(bands.edges.size()));
    }
    return bands;
}

bool HoleTerrain::AreaEntry::Contains(float x, float z) const
{
    const Shape& shape = area->shape;
    if (bands.first.empty())
        return shape.Contains(Point2{x, z});
    // Above or below every corner: no edge crosses the point's line.
    const float at = (z - bands.minZ) * bands.bandsPerYard;
    const long count = static_cast<long>(bands.first.size()) - 1;
    if (!(at >= -1.0f) || !(at < static_cast<float>(count + 1)))
        return false;
    const long band = at <= 0.0f ? 0 : std::min(count - 1, static_cast<long>(at));
    const size_t n = shape.points.size();
    bool inside = false;
    for (uint32_t k = bands.first[static_cast<size_t>(band)]; k < bands.first[static_cast<size_t>(band) + 1]; ++k)
    {
        const size_t i = bands.edges[k];
        const Point2& a = shape.points[i];
        const Point2& b = shape.points[i == 0 ? n - 1 : i - 1];
        if ((a.z > z) != (b.z > z))
        {
            const float cross = a.x + (z - a.z) * (b.x - a.x) / (b.z - a.z);
            if (x < cross)
                inside = !inside;
        }
    }
    return inside;
}

Lie HoleTerrain::LieAt(float x, float z) const
{
    const Point2 p{x, z};
    if (!m_bounds.empty())
    {
        bool inBounds = false;
        for (const AreaEntry& entry : m_bounds)
            if (entry.box.Contains(x, z) && entry.Contains(x, z))
            {
                inBounds = true;
                break;
            }
        if (!inBounds)
            return Lie::OutOfBounds;
    }
    // The same rule as HoleData::LieAt, with each area's box ruling out most points at once.
    bool fringeChecked = false;
    for (const AreaEntry& entry : m_areas)
    {
        if (!fringeChecked && entry.area->lie != Lie::Water && entry.area->lie != Lie::Bunker &&
            entry.area->lie != Lie::Green)
        {
            fringeChecked = true;
            if (m_green && Grown(m_greenBox, HoleData::kFringeWidth).Contains(x, z) &&
                m_green->DistanceOutside(p) <= HoleData::kFringeWidth)
                return Lie::Fringe;
        }
        if (entry.box.Contains(x, z) && entry.Contains(x, z))
            return entry.area->lie;
    }
    if (!fringeChecked && m_green && Grown(m_greenBox, HoleData::kFringeWidth).Contains(x, z) &&
        m_green->DistanceOutside(p) <= HoleData::kFringeWidth)
        return Lie::Fringe;
    return Lie::Rough;
}

bool HoleTerrain::UnderCanopy(float x, float z) const
{
    const auto first = std::lower_bound(m_trees.begin(), m_trees.end(), z - m_widestTree,
                                        [](const Standing& s, float value) { return s.z < value; });
    for (auto it = first; it != m_trees.end() && it->z <= z + m_widestTree; ++it)
    {
        const float dx = x - it->x;
        const float dz = z - it->z;
        if (dx * dx + dz * dz <= it->canopyRadius * it->canopyRadius)
            return true;
    }
    return false;
}

bool HoleTerrain::FirstObstacleHit(const Vec3& from, const Vec3& to, ObstacleHit& hit) const
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float dz = to.z - from.z;
    float best = 2.0f;
    ObstacleHit found;

    // Only trees whose footing is within reach of the path's stretch along z can be met.
    const float lowZ = std::fmin(from.z, to.z) - m_widestTree;
    const float highZ = std::fmax(from.z, to.z) + m_widestTree;
    const float lowX = std::fmin(from.x, to.x);
    const float highX = std::fmax(from.x, to.x);
    const float topY = std::fmax(from.y, to.y);
    const auto first = std::lower_bound(m_trees.begin(), m_trees.end(), lowZ,
                                        [](const Standing& s, float value) { return s.z < value; });
    for (auto it = first; it != m_trees.end() && it->z <= highZ; ++it)
    {
        const Standing& tree = *it;
        if (tree.x + tree.canopyRadius < lowX || tree.x - tree.canopyRadius > highX ||
            std::fmin(from.y, to.y) > tree.canopyMiddle + tree.canopyHalf || topY < tree.ground)
            continue;
        // The canopy: scale the ellipsoid to a unit sphere.
        float t;
        const float sx = 1.0f / tree.canopyRadius;
        const float sy = 1.0f / tree.canopyHalf;
        if (EnterUnitSphere((from.x - tree.x) * sx, (from.y - tree.canopyMiddle) * sy, (from.z - tree.z) * sx,
                            dx * sx, dy * sy, dz * sx, t) &&
            t < best)
        {
            best = t;
            found.at = {from.x + dx * t, from.y + dy * t, from.z + dz * t};
            // The gradient of the ellipsoid's equation is its outward normal.
            found.normal =
                Normalised((found.at.x - tree.x) * sx * sx, (found.at.y - tree.canopyMiddle) * sy * sy,
                           (found.at.z - tree.z) * sx * sx);
            found.canopy = true;
        }
        // The trunk: a vertical cylinder from the ground to the canopy's middle.
        if (EnterCircle(from.x - tree.x, from.z - tree.z, dx, dz, tree.trunkRadius, t) && t < best)
        {
            const float y = from.y + dy * t;
            if (y >= tree.ground && y <= tree.trunkTop)
            {
                best = t;
                found.at = {from.x + dx * t, y, from.z + dz * t};
                found.normal = Normalised(found.at.x - tree.x, 0.0f, found.at.z - tree.z);
                found.canopy = false;
            }
        }
    }

    for (size_t i = 0; i < m_hole.walls.size(); ++i)
    {
        const Wall& wall = m_hole.walls[i];
        const float wx = wall.to.x - wall.from.x;
        const float wz = wall.to.z - wall.from.z;
        const float denominator = dx * wz - dz * wx;
        if (denominator == 0.0f)
            continue; // the path runs along the wall
        const float ox = wall.from.x - from.x;
        const float oz = wall.from.z - from.z;
        const float t = (ox * wz - oz * wx) / denominator;
        const float s = (ox * dz - oz * dx) / denominator;
        if (t < 0.0f || t > 1.0f || s < 0.0f || s > 1.0f || t >= best)
            continue;
        const float y = from.y + dy * t;
        const float ground = m_wallGround[i];
        if (y < ground || y > ground + wall.height)
            continue;
        // A path starting on the wall's face is leaving it.
        const float side = -oz * wx + ox * wz; // which side the path starts on
        if (side == 0.0f)
            continue;
        best = t;
        found.at = {from.x + dx * t, y, from.z + dz * t};
        Vec3 normal = Normalised(-wz, 0.0f, wx);
        if ((from.x - found.at.x) * normal.x + (from.z - found.at.z) * normal.z < 0.0f)
            normal = {-normal.x, 0.0f, -normal.z};
        found.normal = normal;
        found.canopy = false;
    }

    if (best > 1.0f)
        return false;
    hit = found;
    return true;
}
} // namespace CourseData
