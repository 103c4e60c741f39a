#pragma once
// The ground of one hole of our course files, as the golf simulation asks for it (ITerrain): the
// height is the sum of the hole's mounds and ridges and the green's tilt, the normal comes from
// the height's exact gradient, the lie from the hole's areas, and the obstacles are its trees
// (a trunk cylinder under an ellipsoid canopy) and walls.
//
// A shot asks thousands of questions, so everything that does not change is worked out once
// here: the reach of each ground shape, each area's box, the trees' footings sorted along the
// hole, the green's centre and size, and a coarse grid over the hole that tells for each of its
// cells which shapes and areas can matter there at all.

#include "Platform/CourseData/Terrain.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace CourseData
{
class HoleTerrain : public ITerrain
{
public:
    // How far outside the green its tilt fades out to nothing.
    static constexpr float kGreenApron = 8.0f;

    // Keeps a copy of the hole; the terrain stays valid when the course file goes.
    explicit HoleTerrain(const HoleData& hole);

    float HeightAt(float x, float z) const override;
    Vec3 NormalAt(float x, float z) const override;
    float HeightAndNormalAt(float x, float z, Vec3& normal) const override;
    float HighestGround() const override { return m_highest; }
    Lie LieAt(float x, float z) const override;
    // A path that starts inside a trunk, canopy or wall is not stopped by it (the ball met it on
    // the way in); the hit answered is the first surface the path enters.
    bool FirstObstacleHit(const Vec3& from, const Vec3& to, ObstacleHit& hit) const override;

    // The height and its gradient (rise per yard along x and z) at a point: the sum of every
    // mound's, then every ridge's, in the hole's order, then the green's tilt.
    float HeightAndSlope(float x, float z, float& slopeX, float& slopeZ) const;
    // What one mound or ridge, and the green's tilt, add to the height and gradient at a point.
    static void AddMound(const Mound& mound, float x, float z, float& height, float& slopeX, float& slopeZ);
    static void AddRidge(const Ridge& ridge, float x, float z, float& height, float& slopeX, float& slopeZ);
    void AddGreenTilt(float x, float z, float& height, float& slopeX, float& slopeZ) const;
    // Whether a point lies under a tree's canopy (for pictures of the hole).
    bool UnderCanopy(float x, float z) const;

    const HoleData& Hole() const { return m_hole; }

    struct Box
    {
        float minX, minZ, maxX, maxZ;
        bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
    };

    // A tree as the obstacle test uses it, standing on the ground.
    struct Standing
    {
        float x, z;
        float ground; // the height of the ground at the foot
        float trunkRadius;
        float trunkTop;     // the trunk reaches up to the canopy's middle
        float canopyRadius; // horizontal
        float canopyHalf;   // vertical half height of the canopy
        float canopyMiddle; // height of the canopy's centre
    };

private:
    // A polygon's edges sorted into horizontal bands of its box, so that the even-odd test of a
    // point looks only at the edges that can cross the point's line (the same test, edge for
    // edge, as Shape::Contains, so the answer is the same to the last bit).
    struct PolygonBands
    {
        float minZ = 0.0f;
        float bandsPerYard = 0.0f;
        std::vector<uint32_t> first; // per band, its first entry in edges (one more at the end)
        std::vector<uint16_t> edges; // index i of the edge from corner i - 1 to corner i
    };
    struct AreaEntry
    {
        const Area* area;
        Box box;
        PolygonBands bands;
        bool Contains(float x, float z) const;
    };
    static PolygonBands MakeBands(const Shape& shape);

    // Square cells over the boxes of every mound, ridge and area; a point outside the grid lies
    // outside all of them. Each cell keeps three lists in ascending index order: the ground
    // shapes (mounds, then ridges numbered after the mounds), the areas of m_areas and those of
    // m_bounds that reach into the cell. An entry carrying kWhole is settled for the whole cell:
    // a mound whose flat top covers it, an area that covers it. A shape or area is left out of a
    // cell it cannot touch, so a walk over a cell's list adds the same terms in the same order
    // as a walk over every shape, and gives the same sums to the last bit.
    static constexpr uint32_t kWhole = 0x80000000u;
    struct CellLists
    {
        std::vector<uint32_t> first; // per cell, its first entry in items (one more at the end)
        std::vector<uint32_t> items;
        // A cell's entries, from first to last.
        std::pair<const uint32_t*, const uint32_t*> Of(size_t cell) const
        {
            return {items.data() + first[cell], items.data() + first[cell + 1]};
        }
    };
    struct Grid
    {
        float minX = 0.0f, minZ = 0.0f, maxX = -1.0f, maxZ = -1.0f;
        float cellsPerYard = 0.0f;
        long columns = 0, rows = 0;
        CellLists ground, areas, bounds;
        // Per cell, the lie of every point in it where the lists settle it, else kUnsettled.
        std::vector<int8_t> lies;
    };
    static constexpr int8_t kUnsettled = -1;
    void MakeGrid();
    // The cell holding a point, or -1 outside the grid.
    long CellOf(float x, float z) const;

    HoleData m_hole;
    std::vector<Box> m_moundBoxes;
    std::vector<Box> m_ridgeBoxes;
    std::vector<AreaEntry>
        m_areas; // in the order of the lie rule: water, bunker, green, teebox, fairway, weeds
    std::vector<AreaEntry> m_bounds;
    const Shape* m_green = nullptr;
    Box m_greenBox{};
    float m_greenX = 0.0f;
    float m_greenZ = 0.0f;
    float m_greenRadius = 0.0f;
    bool m_tilted = false;
    std::vector<Standing> m_trees; // sorted by z
    float m_widestTree = 0.0f;
    std::vector<float> m_wallGround; // the lower ground of each wall's two ends
    float m_highest = INFINITY;      // no ground is higher: every rise at its full height
    size_t m_firstDryArea = 0;       // the first of m_areas that is not water, bunker or green
    Grid m_grid;
};
} // namespace CourseData
