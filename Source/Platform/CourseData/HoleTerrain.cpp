#include "Platform/CourseData/HoleTerrain.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// How far from each cell a shape or area must keep to be settled for the whole cell: far more
// than the rounding of a point's cell or of the shape tests can move anything (those errors are a
// few parts in ten million of the coordinates; the margin grows with them).
float CellMargin(const HoleTerrain::Box& extent)
{
    const float magnitude = std::fmax(std::fmax(std::fabs(extent.minX), std::fabs(extent.maxX)),
                                      std::fmax(std::fabs(extent.minZ), std::fabs(extent.maxZ)));
    return 0.5f + magnitude * 1e-4f;
}

bool Meets(const HoleTerrain::Box& a, const HoleTerrain::Box& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minZ <= b.maxZ && b.minZ <= a.maxZ;
}

// The nearest and the farthest distance from a point to a box.
double Nearest(const HoleTerrain::Box& box, double x, double z)
{
    const double dx = std::fmax(std::fmax(box.minX - x, x - box.maxX), 0.0);
    const double dz = std::fmax(std::fmax(box.minZ - z, z - box.maxZ), 0.0);
    return std::sqrt(dx * dx + dz * dz);
}

double Farthest(const HoleTerrain::Box& box, double x, double z)
{
    const double dx = std::fmax(std::fabs(x - box.minX), std::fabs(x - box.maxX));
    const double dz = std::fmax(std::fabs(z - box.minZ), std::fabs(z - box.maxZ));
    return std::sqrt(dx * dx + dz * dz);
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
    while (m_firstDryArea < m_areas.size() && (m_areas[m_firstDryArea].area->lie == Lie::Water ||
                                                m_areas[m_firstDryArea].area->lie == Lie::Bunker ||
                                                m_areas[m_firstDryArea].area->lie == Lie::Green))
        ++m_firstDryArea;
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
    MakeGrid(); // after the green: a cell's settled lie depends on where its fringe can be

    // Every rise at its full height, and the green's tilt at its steepest across the green and
    // its apron, with room to spare for rounding.
    double highest = 0.0;
    for (const Mound& mound : m_hole.mounds)
        highest += std::fmax(mound.height, 0.0f);
    for (const Ridge& ridge : m_hole.ridges)
        highest += std::fmax(ridge.height, 0.0f);
    if (m_tilted)
        highest += std::hypot(static_cast<double>(m_hole.greenSlopeX), m_hole.greenSlopeZ) *
                   (static_cast<double>(m_greenRadius) + kGreenApron);
    highest = highest * 1.001 + 0.01;
    if (std::isfinite(highest) && highest < 1e30)
        m_highest = static_cast<float>(highest);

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

void HoleTerrain::MakeGrid()
{
    Box extent{0.0f, 0.0f, 0.0f, 0.0f};
    bool any = false;
    const auto take = [&](const Box& box) {
        extent = any ? Box{std::fmin(extent.minX, box.minX), std::fmin(extent.minZ, box.minZ),
                           std::fmax(extent.maxX, box.maxX), std::fmax(extent.maxZ, box.maxZ)}
                     : box;
        any = true;
    };
    for (const Box& box : m_moundBoxes)
        take(box);
    for (const Box& box : m_ridgeBoxes)
        take(box);
    for (const AreaEntry& entry : m_areas)
        take(entry.box);
    for (const AreaEntry& entry : m_bounds)
        take(entry.box);
    if (!any)
        return; // nothing to look up: every point is outside the (empty) grid

    Grid& grid = m_grid;
    grid.minX = extent.minX;
    grid.minZ = extent.minZ;
    grid.maxX = extent.maxX;
    grid.maxZ = extent.maxZ;
    // About two thousand cells of at least two yards; a hole with coordinates beyond reason gets
    // a single cell (every point then walks every shape, as it would without the grid).
    const double width = static_cast<double>(extent.maxX) - extent.minX;
    const double depth = static_cast<double>(extent.maxZ) - extent.minZ;
    double size = std::fmax(2.0, std::sqrt(std::fmax(width, 1.0) * std::fmax(depth, 1.0) / 2048.0));
    grid.columns = 1;
    grid.rows = 1;
    if (std::isfinite(width) && std::isfinite(depth) && std::isfinite(size) && width / size < 1e5 &&
        depth / size < 1e5)
    {
        grid.columns = static_cast<long>(width / size) + 1;
        grid.rows = static_cast<long>(depth / size) + 1;
        grid.cellsPerYard = static_cast<float>(1.0 / size);
    }
    else
    {
        size = 0.0; // one cell: nothing is settled for it as a whole
    }
    const float margin = CellMargin(extent);
    const long cells = grid.columns * grid.rows;
    // The cell grown by the margin; a point of the cell is inside it whatever the rounding.
    const auto cellBox = [&](long column, long row) {
        if (size <= 0.0)
            return Box{-INFINITY, -INFINITY, INFINITY, INFINITY};
        return Box{static_cast<float>(grid.minX + column * size - margin),
                   static_cast<float>(grid.minZ + row * size - margin),
                   static_cast<float>(grid.minX + (column + 1) * size + margin),
                   static_cast<float>(grid.minZ + (row + 1) * size + margin)};
    };
    const auto cellCentre = [&](long column, long row) {
        return Point2{static_cast<float>(grid.minX + (column + 0.5) * size),
                      static_cast<float>(grid.minZ + (row + 0.5) * size)};
    };
    // The cells whose grown box can meet a box (a cell more on each side than need be; Meets
    // decides).
    struct Range
    {
        long firstColumn, lastColumn, firstRow, lastRow;
    };
    const auto rangeOf = [&](const Box& box) {
        if (size <= 0.0)
            return Range{0, 0, 0, 0};
        const auto step = [&](float at, float from, long count, long more) {
            return std::clamp(static_cast<long>(std::floor((at - from) / size)) + more, 0L, count - 1);
        };
        return Range{step(box.minX - margin, grid.minX, grid.columns, -1),
                     step(box.maxX + margin, grid.minX, grid.columns, 1),
                     step(box.minZ - margin, grid.minZ, grid.rows, -1),
                     step(box.maxZ + margin, grid.minZ, grid.rows, 1)};
    };

    // Each shape or area in turn adds itself to the cells it matters in; as they come in index
    // order, and the packing keeps the order within a cell, every cell's list is in index order.
    std::vector<std::pair<uint32_t, uint32_t>> added; // cell, item
    const auto pack = [&](CellLists& packed) {
        packed.first.assign(static_cast<size_t>(cells) + 1, 0);
        for (const auto& [cell, item] : added)
            ++packed.first[cell + 1];
        for (size_t c = 0; c < static_cast<size_t>(cells); ++c)
            packed.first[c + 1] += packed.first[c];
        packed.items.resize(added.size());
        std::vector<uint32_t> next(packed.first.begin(), packed.first.end() - 1);
        for (const auto& [cell, item] : added)
            packed.items[next[cell]++] = item;
        added.clear();
    };

    // The ground shapes: a mound is left out of a cell it cannot reach and settled on its flat
    // top for a cell inside the top; a ridge is kept wherever its box is.
    const size_t mounds = m_hole.mounds.size();
    for (size_t i = 0; i < mounds + m_ridgeBoxes.size(); ++i)
    {
        const Box& box = i < mounds ? m_moundBoxes[i] : m_ridgeBoxes[i - mounds];
        const Range range = rangeOf(box);
        for (long row = range.firstRow; row <= range.lastRow; ++row)
            for (long column = range.firstColumn; column <= range.lastColumn; ++column)
            {
                const Box cell = cellBox(column, row);
                if (!Meets(cell, box))
                    continue;
                bool onTop = false;
                if (i < mounds)
                {
                    const Mound& mound = m_hole.mounds[i];
                    if (Nearest(cell, mound.at.x, mound.at.z) > mound.radius)
                        continue;
                    onTop = size > 0.0 && Farthest(cell, mound.at.x, mound.at.z) < mound.top &&
                            mound.top < mound.radius;
                }
                added.emplace_back(static_cast<uint32_t>(row * grid.columns + column),
                                   static_cast<uint32_t>(i) | (onTop ? kWhole : 0u));
            }
    }
    pack(grid.ground);

    // The areas: one is left out of a cell its edge does not cross when the cell lies outside it,
    // and settled for the cell when the cell lies inside it. Two neighbouring cells of a row that
    // no edge crosses lie on the same side of every edge, so one test of a centre serves a run.
    std::vector<char> crossed(static_cast<size_t>(cells));
    const auto sortAreas = [&](const std::vector<AreaEntry>& entries, CellLists& packed) {
        for (size_t k = 0; k < entries.size(); ++k)
        {
            const AreaEntry& entry = entries[k];
            const Shape& shape = entry.area->shape;
            const Range range = rangeOf(entry.box);
            for (long row = range.firstRow; row <= range.lastRow; ++row)
                std::fill(crossed.begin() + row * grid.columns + range.firstColumn,
                          crossed.begin() + row * grid.columns + range.lastColumn + 1, 0);
            const auto markCrossed = [&](const Box& edge) {
                const Range near = rangeOf(edge);
                for (long row = near.firstRow; row <= near.lastRow; ++row)
                    for (long column = near.firstColumn; column <= near.lastColumn; ++column)
                        if (size <= 0.0 || Meets(cellBox(column, row), edge))
                            crossed[static_cast<size_t>(row * grid.columns + column)] = 1;
            };
            const size_t n = shape.points.size();
            if (shape.kind == Shape::Polygon && n >= 3)
                for (size_t i = 0, j = n - 1; i < n; j = i++)
                    markCrossed({std::fmin(shape.points[i].x, shape.points[j].x),
                                 std::fmin(shape.points[i].z, shape.points[j].z),
                                 std::fmax(shape.points[i].x, shape.points[j].x),
                                 std::fmax(shape.points[i].z, shape.points[j].z)});
            else if (shape.kind == Shape::Rect)
            {
                const Box& b = entry.box;
                markCrossed({b.minX, b.minZ, b.maxX, b.minZ});
                markCrossed({b.minX, b.maxZ, b.maxX, b.maxZ});
                markCrossed({b.minX, b.minZ, b.minX, b.maxZ});
                markCrossed({b.maxX, b.minZ, b.maxX, b.maxZ});
            }
            for (long row = range.firstRow; row <= range.lastRow; ++row)
            {
                int side = -1; // the run's answer: -1 not known yet, 0 outside, 1 inside
                for (long column = range.firstColumn; column <= range.lastColumn; ++column)
                {
                    const size_t index = static_cast<size_t>(row * grid.columns + column);
                    const Box cell = cellBox(column, row);
                    if (!Meets(cell, entry.box))
                    {
                        side = -1;
                        continue;
                    }
                    bool whole = false;
                    if (size <= 0.0)
                        whole = false;
                    else if (shape.kind == Shape::Circle)
                    {
                        const Point2& c = shape.points[0];
                        if (Nearest(cell, c.x, c.z) > shape.radius)
                            continue;
                        whole = Farthest(cell, c.x, c.z) < shape.radius;
                    }
                    else if (crossed[index])
                        side = -1;
                    else
                    {
                        if (side < 0)
                        {
                            const Point2 centre = cellCentre(column, row);
                            side = entry.Contains(centre.x, centre.z) ? 1 : 0;
                        }
                        if (side == 0)
                            continue;
                        whole = true;
                    }
                    added.emplace_back(static_cast<uint32_t>(index), static_cast<uint32_t>(k) | (whole ? kWhole : 0u));
                }
            }
        }
        pack(packed);
    };
    sortAreas(m_areas, grid.areas);
    sortAreas(m_bounds, grid.bounds);
    if (size <= 0.0)
        return;

    // The lie LieAt gives every point of a cell, where the cell's lists settle it without looking
    // at the point: the bounds cover the cell (or none reaches it), and the first area LieAt would
    // reach covers it, with no fringe to check in the cell on the way.
    const Box fringe = m_green ? Grown(m_greenBox, HoleData::kFringeWidth) : Box{};
    const float reach = static_cast<float>(std::sqrt(0.5) * size) + 2.0f * margin;
    grid.lies.assign(static_cast<size_t>(cells), kUnsettled);
    for (long row = 0; row < grid.rows; ++row)
        for (long column = 0; column < grid.columns; ++column)
        {
            const size_t cell = static_cast<size_t>(row * grid.columns + column);
            if (!m_bounds.empty())
            {
                const auto [begin, end] = grid.bounds.Of(cell);
                if (begin == end)
                {
                    grid.lies[cell] = static_cast<int8_t>(Lie::OutOfBounds);
                    continue;
                }
                if (std::none_of(begin, end, [](uint32_t item) { return (item & kWhole) != 0; }))
                    continue;
            }
            // No point of the cell is on the fringe when the cell's centre is farther from the
            // green than the fringe's width, half the cell's diagonal and a margin.
            const bool fringeNear =
                m_green && Meets(cellBox(column, row), fringe) &&
                m_green->DistanceOutside(cellCentre(column, row)) <= HoleData::kFringeWidth + reach;
            // LieAt's first step: the first area of the cell, after the fringe where the area is
            // not water, bunker or green; or, with no area, the fringe and then the rough.
            const auto [first, end] = grid.areas.Of(cell);
            int8_t settled = kUnsettled;
            if (first == end)
                settled = fringeNear ? kUnsettled : static_cast<int8_t>(Lie::Rough);
            else if ((*first & kWhole) && !(fringeNear && (*first & ~kWhole) >= m_firstDryArea))
                settled = static_cast<int8_t>(m_areas[*first & ~kWhole].area->lie);
            grid.lies[cell] = settled;
        }
}

long HoleTerrain::CellOf(float x, float z) const
{
    if (!(x >= m_grid.minX && x <= m_grid.maxX && z >= m_grid.minZ && z <= m_grid.maxZ))
        return -1;
    const float column = (x - m_grid.minX) * m_grid.cellsPerYard;
    const float row = (z - m_grid.minZ) * m_grid.cellsPerYard;
    const long c = column < static_cast<float>(m_grid.columns) ? static_cast<long>(column) : m_grid.columns - 1;
    const long r = row < static_cast<float>(m_grid.rows) ? static_cast<long>(row) : m_grid.rows - 1;
    return r * m_grid.columns + c;
}

void HoleTerrain::AddMound(const Mound& mound, float x, float z, float& height, float& slopeX, float& slopeZ)
{
    const float dx = x - mound.at.x;
    const float dz = z - mound.at.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d >= mound.radius)
        return;
    if (d <= mound.top)
    {
        height += mound.height;
        return;
    }
    const float span = mound.radius - mound.top;
    float derivative;
    height += mound.height * Falloff((d - mound.top) / span, derivative);
    const float along = mound.height * derivative / (span * d);
    slopeX += along * dx;
    slopeZ += along * dz;
}

void HoleTerrain::AddRidge(const Ridge& ridge, float x, float z, float& height, float& slopeX, float& slopeZ)
{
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
        return;
    // (1 - d^2/w^2)^2 with its gradient -4 (1 - d^2/w^2) (dx, dz) / w^2.
    const float u = 1.0f - d2 / w2;
    height += ridge.height * u * u;
    const float along = -4.0f * ridge.height * u / w2;
    slopeX += along * dx;
    slopeZ += along * dz;
}

void HoleTerrain::AddGreenTilt(float x, float z, float& height, float& slopeX, float& slopeZ) const
{
    if (!m_tilted)
        return;
    const float dx = x - m_greenX;
    const float dz = z - m_greenZ;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d >= m_greenRadius + kGreenApron)
        return;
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

float HoleTerrain::HeightAndSlope(float x, float z, float& slopeX, float& slopeZ) const
{
    float height = 0.0f;
    slopeX = 0.0f;
    slopeZ = 0.0f;
    const long cell = CellOf(x, z);
    if (cell >= 0)
    {
        const size_t mounds = m_hole.mounds.size();
        for (auto [item, end] = m_grid.ground.Of(static_cast<size_t>(cell)); item != end; ++item)
        {
            const size_t i = *item & ~kWhole;
            if (*item & kWhole)
                height += m_hole.mounds[i].height; // on the mound's flat top all over the cell
            else if (i < mounds)
            {
                if (m_moundBoxes[i].Contains(x, z))
                    AddMound(m_hole.mounds[i], x, z, height, slopeX, slopeZ);
            }
            else if (m_ridgeBoxes[i - mounds].Contains(x, z))
                AddRidge(m_hole.ridges[i - mounds], x, z, height, slopeX, slopeZ);
        }
    }
    AddGreenTilt(x, z, height, slopeX, slopeZ);
    return height;
}

float HoleTerrain::HeightAt(float x, float z) const
{
    float sx, sz;
    return HeightAndSlope(x, z, sx, sz);
}

Vec3 HoleTerrain::NormalAt(float x, float z) const
{
    Vec3 normal;
    HeightAndNormalAt(x, z, normal);
    return normal;
}

float HoleTerrain::HeightAndNormalAt(float x, float z, Vec3& normal) const
{
    float sx, sz;
    const float height = HeightAndSlope(x, z, sx, sz);
    normal = Normalised(-sx, 1.0f, -sz);
    return height;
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
    const long cell = CellOf(x, z);
    if (cell >= 0 && !m_grid.lies.empty() && m_grid.lies[static_cast<size_t>(cell)] != kUnsettled)
        return static_cast<Lie>(m_grid.lies[static_cast<size_t>(cell)]);
    const auto inCell = [&](const CellLists& lists) {
        return cell < 0 ? std::make_pair(lists.items.data(), lists.items.data()) : lists.Of(static_cast<size_t>(cell));
    };
    if (!m_bounds.empty())
    {
        bool inBounds = false;
        for (auto [item, end] = inCell(m_grid.bounds); item != end; ++item)
        {
            const AreaEntry& entry = m_bounds[*item & ~kWhole];
            if ((*item & kWhole) || (entry.box.Contains(x, z) && entry.Contains(x, z)))
            {
                inBounds = true;
                break;
            }
        }
        if (!inBounds)
            return Lie::OutOfBounds;
    }
    // The same rule as HoleData::LieAt, over the areas that reach into the point's cell (in the
    // rule's order; the fringe comes before the first area that is not water, bunker or green).
    const auto onFringe = [&] {
        return m_green && Grown(m_greenBox, HoleData::kFringeWidth).Contains(x, z) &&
               m_green->DistanceOutside(p) <= HoleData::kFringeWidth;
    };
    bool fringeChecked = false;
    for (auto [item, end] = inCell(m_grid.areas); item != end; ++item)
    {
        const size_t k = *item & ~kWhole;
        if (!fringeChecked && k >= m_firstDryArea)
        {
            fringeChecked = true;
            if (onFringe())
                return Lie::Fringe;
        }
        const AreaEntry& entry = m_areas[k];
        if ((*item & kWhole) || (entry.box.Contains(x, z) && entry.Contains(x, z)))
            return entry.area->lie;
    }
    if (!fringeChecked && onFringe())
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
