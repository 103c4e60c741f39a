#include "Engine/CourseView.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/GolferBody.h"
#include "EngineTypes/Player.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/CourseData/HoleTerrain.h"
#include "Platform/DXWrap/Render3D.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferMotions.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/TerrainSlope.h"
#include "Engine/TriClickMeter.h"
#include "Platform/Gl/GolferFigure.h"
#include "Platform/Gl/Offscreen.h"
#include "Platform/Gl/PngFile.h"
#include "Platform/Gl/WaterSplash.h"
#include "Platform/Gl/Presenter.h"
#include "Platform/Win/Clock.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float kInches = 36.0f;
// Seconds the trace of a shot stays after its ball came to rest.
constexpr float kTraceLingers = 4.0f;

std::vector<CourseViewAnimate*>& Views()
{
    static std::vector<CourseViewAnimate*> views;
    return views;
}

Gl::ICourseScene* ShownScene()
{
    return CourseViewAnimate::IsCourseViewOn() ? &EngineCourseScene::Instance() : nullptr;
}

Gl::Ground GroundOf(CourseData::Lie lie)
{
    switch (lie)
    {
    case CourseData::Lie::TeeBox:
        return Gl::Ground::Tee;
    case CourseData::Lie::Fairway:
        return Gl::Ground::Fairway;
    case CourseData::Lie::Weeds:
        return Gl::Ground::Weeds;
    case CourseData::Lie::Fringe:
        return Gl::Ground::Fringe;
    case CourseData::Lie::Green:
        return Gl::Ground::Green;
    case CourseData::Lie::Bunker:
        return Gl::Ground::Bunker;
    case CourseData::Lie::Water:
        return Gl::Ground::Water;
    case CourseData::Lie::OutOfBounds:
        return Gl::Ground::OutOfBounds;
    default:
        return Gl::Ground::Rough;
    }
}

// A hole of our course files as the renderer sees it: the course data's yards turned to inches.
class TerrainHole : public Gl::CourseHole
{
public:
    explicit TerrainHole(std::shared_ptr<const CourseData::ITerrain> terrain) : m_terrain(std::move(terrain))
    {
        const auto* hole = dynamic_cast<const CourseData::HoleTerrain*>(m_terrain.get());
        // Without a hole's plan, the ground around the line of a plain 400-yard hole is drawn.
        float minX = -60.0f, minZ = -30.0f, maxX = 60.0f, maxZ = 440.0f;
        if (hole)
        {
            const CourseData::HoleData& data = hole->Hole();
            bool any = false;
            auto take = [&](float x, float z)
            {
                if (!any)
                {
                    minX = maxX = x;
                    minZ = maxZ = z;
                    any = true;
                }
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minZ = std::min(minZ, z);
                maxZ = std::max(maxZ, z);
            };
            for (const CourseData::Tee& tee : data.tees)
                take(tee.at.x, tee.at.z);
            for (const CourseData::Point2& pin : data.pins)
                take(pin.x, pin.z);
            for (const CourseData::Area& area : data.areas)
            {
                const CourseData::Shape& shape = area.shape;
                if (shape.kind == CourseData::Shape::Circle && !shape.points.empty())
                {
                    take(shape.points[0].x - shape.radius, shape.points[0].z - shape.radius);
                    take(shape.points[0].x + shape.radius, shape.points[0].z + shape.radius);
                }
                else
                    for (const CourseData::Point2& p : shape.points)
                        take(p.x, p.z);
            }
            for (const CourseData::Tree& tree : data.trees)
                take(tree.at.x, tree.at.z);
            // Some ground beyond the last thing on the hole, and never a larger plan than the
            // renderer's lie picture can hold at its detail.
            const float margin = 40.0f;
            minX = std::max(minX - margin, -1000.0f);
            minZ = std::max(minZ - margin, -1000.0f);
            maxX = std::min(maxX + margin, 1000.0f);
            maxZ = std::min(maxZ + margin, 1000.0f);
            for (const CourseData::Tree& tree : data.trees)
            {
                const float ground = m_terrain->HeightAt(tree.at.x, tree.at.z);
                Gl::CourseTree t;
                t.foot = {tree.at.x * kInches, ground * kInches, tree.at.z * kInches};
                const float half = std::fmin(tree.height * 0.35f, tree.radius * 1.3f);
                t.canopyHalf = half * kInches;
                t.canopyMiddle = (tree.height - half) * kInches;
                t.trunkTop = t.canopyMiddle;
                t.trunkRadius = std::fmin(std::fmax(tree.radius * 0.06f, 0.12f), 0.6f) * kInches;
                t.canopyRadius = tree.radius * kInches;
                trees.push_back(t);
            }
            if (!data.IsPractice())
            {
                LayCartPath(data, minX, maxX);
                SetTeeMarkers(data);
                PlaceGallery(data, *hole);
            }
            for (const CourseData::Wall& wall : data.walls)
            {
                Gl::CourseWall w;
                w.from = {wall.from.x * kInches, m_terrain->HeightAt(wall.from.x, wall.from.z) * kInches,
                          wall.from.z * kInches};
                w.to = {wall.to.x * kInches, m_terrain->HeightAt(wall.to.x, wall.to.z) * kInches,
                        wall.to.z * kInches};
                w.height = wall.height * kInches;
                walls.push_back(w);
            }
        }
        this->minX = minX * kInches;
        this->minZ = minZ * kInches;
        this->maxX = maxX * kInches;
        this->maxZ = maxZ * kInches;
    }

    float HeightAt(float x, float z) const override
    {
        return m_terrain->HeightAt(x / kInches, z / kInches) * kInches;
    }
    Gl::Ground GroundAt(float x, float z) const override
    {
        const CourseData::Lie lie = m_terrain->LieAt(x / kInches, z / kInches);
        if ((lie == CourseData::Lie::Rough || lie == CourseData::Lie::Weeds) &&
            OnCartPath(x / kInches, z / kInches))
            return Gl::Ground::Path;
        return GroundOf(lie);
    }

    // Where the cart path runs: its middle's x (yards) at each step of z from the first.
    float PathStart() const { return m_pathStart; }
    const std::vector<float>& PathLine() const { return m_path; }

private:
    static constexpr float kPathStep = 4.0f;      // yards between the path's points
    static constexpr float kPathHalfWidth = 1.2f; // yards: a path eight feet wide
    static constexpr float kPathOffset = 7.0f;    // yards into the rough from the mown ground's edge

    static bool Mown(CourseData::Lie lie)
    {
        return lie == CourseData::Lie::Fairway || lie == CourseData::Lie::Green ||
               lie == CourseData::Lie::Fringe || lie == CourseData::Lie::TeeBox ||
               lie == CourseData::Lie::Bunker || lie == CourseData::Lie::Water;
    }

    // The cart path runs from beside the tees to beside the green down one side of the hole (the
    // right, or the left where more of it finds rough there, as round the outside of a dogleg), a
    // few yards into the rough from the edge of the mown ground (and of sand and water), smoothed
    // into easy bends and stepped round the trunks of the trees. It is drawn only: the ball plays
    // the rough it runs through.
    void LayCartPath(const CourseData::HoleData& data, float minX, float maxX)
    {
        if (data.tees.empty() || data.pins.empty())
            return;
        float firstZ = data.tees.front().at.z, lastZ = data.pins.front().z;
        for (const CourseData::Tee& tee : data.tees)
            firstZ = std::min(firstZ, tee.at.z);
        for (const CourseData::Point2& pin : data.pins)
            lastZ = std::max(lastZ, pin.z);
        firstZ -= 6.0f;
        lastZ += 12.0f;
        const int count = static_cast<int>((lastZ - firstZ) / kPathStep) + 1;
        if (count < 2)
            return;
        m_pathStart = firstZ;
        int bestRough = -1;
        std::vector<float> best;
        float bestSide = 1.0f;
        for (float side : {1.0f, -1.0f})
        {
            std::vector<float> line = PathOnSide(side, count, minX, maxX);
            int rough = 0;
            for (size_t k = 0; k < line.size(); ++k)
            {
                const CourseData::Lie lie =
                    m_terrain->LieAt(line[k], firstZ + kPathStep * static_cast<float>(k));
                rough += lie == CourseData::Lie::Rough || lie == CourseData::Lie::Weeds ? 1 : 0;
            }
            if (rough > bestRough)
            {
                bestRough = rough;
                best = std::move(line);
                bestSide = side;
            }
        }
        m_path = std::move(best);
        if (m_path.size() < 2)
        {
            m_path.clear();
            return;
        }
        // Round the trunks: a tree standing on the path pushes the path's points either side of it
        // out past the trunk, away from the fairway; the steps that makes are eased into bends
        // outward (away from the trunks that made them), and the trunks looked at once more.
        const float side = bestSide;
        auto roundTrunks = [&]()
        {
            for (int pass = 0; pass < 6; ++pass)
            {
                bool moved = false;
                for (const CourseData::Tree& tree : data.trees)
                {
                    const float middle = PathMiddle(tree.at.z);
                    const float clear = kPathHalfWidth + 0.8f;
                    if (std::isnan(middle) || std::fabs(tree.at.x - middle) >= clear)
                        continue;
                    const float at = (tree.at.z - m_pathStart) / kPathStep;
                    const size_t k = std::min(static_cast<size_t>(at), m_path.size() - 2);
                    const float push = tree.at.x + side * (clear + 0.5f) - middle;
                    m_path[k] += push;
                    m_path[k + 1] += push;
                    moved = true;
                }
                if (!moved)
                    break;
            }
        };
        roundTrunks();
        const std::vector<float> stepped = m_path;
        for (size_t k = 1; k + 1 < m_path.size(); ++k)
            m_path[k] = side * std::max(side * stepped[k],
                                        side * (stepped[k - 1] + 2.0f * stepped[k] + stepped[k + 1]) / 4.0f);
        roundTrunks();
    }

    // The path's middle along the rows on one side of the hole (side 1 the right, -1 the left);
    // empty when the hole has no mown ground.
    std::vector<float> PathOnSide(float side, int count, float minX, float maxX) const
    {
        // The outer edge of the mown ground along each row; rows with none take their neighbours'.
        const float none = side > 0.0f ? minX - 1.0f : maxX + 1.0f;
        std::vector<float> edge(static_cast<size_t>(count), none);
        for (int k = 0; k < count; ++k)
        {
            const float z = m_pathStart + kPathStep * static_cast<float>(k);
            for (float x = side > 0.0f ? maxX : minX; x > minX - 0.5f && x < maxX + 0.5f; x -= side)
                if (Mown(m_terrain->LieAt(x, z)))
                {
                    edge[static_cast<size_t>(k)] = x;
                    break;
                }
        }
        float last = none;
        for (float& e : edge)
            last = e = e == none ? last : e;
        for (int k = count - 1; k >= 0; --k)
            if (edge[static_cast<size_t>(k)] != none)
                last = edge[static_cast<size_t>(k)];
            else
                edge[static_cast<size_t>(k)] = last;
        if (edge.front() == none)
            return {};
        // Clear of the widest mown ground nearby, then smoothed (never back toward the fairway).
        std::vector<float> line(edge.size());
        for (size_t k = 0; k < edge.size(); ++k)
        {
            float widest = side * edge[k];
            for (size_t j = k >= 3 ? k - 3 : 0; j < std::min(edge.size(), k + 4); ++j)
                widest = std::max(widest, side * edge[j]);
            line[k] = side * (widest + kPathOffset);
        }
        for (int pass = 0; pass < 3; ++pass)
        {
            const std::vector<float> was = line;
            for (size_t k = 1; k + 1 < line.size(); ++k)
                line[k] =
                    side * std::max(side * was[k], side * (was[k - 1] + 2.0f * was[k] + was[k + 1]) / 4.0f);
        }
        for (float& x : line)
            x = std::clamp(x, minX + 2.0f, maxX - 2.0f);
        return line;
    }

    // The x of the path's middle at a z (yards); not a number off the path's ends.
    float PathMiddle(float z) const
    {
        if (m_path.size() < 2)
            return std::nanf("");
        const float at = (z - m_pathStart) / kPathStep;
        if (at < 0.0f || at > static_cast<float>(m_path.size() - 1))
            return std::nanf("");
        const size_t k = std::min(static_cast<size_t>(at), m_path.size() - 2);
        const float t = at - static_cast<float>(k);
        return m_path[k] + (m_path[k + 1] - m_path[k]) * t;
    }

    bool OnCartPath(float x, float z) const
    {
        const float middle = PathMiddle(z);
        return !std::isnan(middle) && std::fabs(x - middle) <= kPathHalfWidth;
    }

    // Two markers beside each teeing spot, three yards either side across the line of play, in the
    // colours the scorecard names the tees by (the back tee black, then blue, white, gold and red).
    void SetTeeMarkers(const CourseData::HoleData& data)
    {
        static const uint32_t kTeeColours[] = {0x262626, 0x2A5BC4, 0xF2F2F2, 0xE0B22E, 0xC8282A};
        for (size_t t = 0; t < data.tees.size() && t < 5; ++t)
            for (float side : {-3.0f, 3.0f})
            {
                const float x = data.tees[t].at.x + side, z = data.tees[t].at.z + 0.5f;
                Gl::CourseMarker marker;
                marker.at = {x * kInches, m_terrain->HeightAt(x, z) * kInches, z * kInches};
                marker.colour = kTeeColours[t];
                markers.push_back(marker);
            }
    }

    // The gallery of a tournament's round: two loose rows either side of the back tee and along the
    // first of the fairway, and two round the back and the sides of the green, leaving its front
    // open to the approach; never on the green or its fringe, in sand or water, out of bounds, on
    // the cart path or under a tree. Each faces the play, in clothes of its own.
    void PlaceGallery(const CourseData::HoleData& data, const CourseData::HoleTerrain& hole)
    {
        if (data.tees.empty() || data.pins.empty())
            return;
        static const uint32_t kShirts[] = {0xC8282A, 0x2A5BC4, 0xF2F2F2, 0xE0B22E, 0x3C8C46, 0x7A4FA0,
                                           0xE07A2E, 0x6FA8DC, 0xF4C7D0, 0x404040};
        static const uint32_t kTrousers[] = {0x2B2F3A, 0xC8B48A, 0x4A4A4A, 0x1F3354, 0xE8E4D8};
        static const uint32_t kSkins[] = {0xF1C9A5, 0xDBAD8C, 0xC68B64, 0x8D5A3B, 0x5C3A24};
        uint32_t n = 0;
        auto hash = [](uint32_t a, uint32_t b)
        {
            uint32_t h = a * 2654435761u ^ (b + 0x9E3779B9u) * 2246822519u;
            h = (h ^ (h >> 15)) * 2246822519u;
            return h ^ (h >> 13);
        };
        auto clear = [&](float x, float z)
        {
            const CourseData::Lie lie = m_terrain->LieAt(x, z);
            if (lie == CourseData::Lie::Water || lie == CourseData::Lie::Bunker || lie == CourseData::Lie::Green ||
                lie == CourseData::Lie::Fringe || lie == CourseData::Lie::OutOfBounds ||
                lie == CourseData::Lie::TeeBox || OnCartPath(x, z) || hole.UnderCanopy(x, z))
                return false;
            for (const CourseData::Wall& wall : data.walls)
            {
                const float wx = wall.to.x - wall.from.x, wz = wall.to.z - wall.from.z;
                const float length2 = std::max(wx * wx + wz * wz, 1e-6f);
                const float t = std::clamp(((x - wall.from.x) * wx + (z - wall.from.z) * wz) / length2, 0.0f, 1.0f);
                const float dx = x - wall.from.x - wx * t, dz = z - wall.from.z - wz * t;
                if (dx * dx + dz * dz < 1.5f * 1.5f)
                    return false;
            }
            return true;
        };
        auto stand = [&](float x, float z, float lookX, float lookZ)
        {
            if (spectators.size() >= kMostSpectators || !clear(x, z))
                return;
            const uint32_t h = hash(static_cast<uint32_t>(std::lround(x * 10.0f)), static_cast<uint32_t>(std::lround(z * 10.0f)));
            Gl::CourseSpectator s;
            s.at = {x * kInches, m_terrain->HeightAt(x, z) * kInches, z * kInches};
            s.heading = std::atan2(lookX - x, lookZ - z);
            s.height = 63.0f + static_cast<float>(h % 11u);
            s.shirt = kShirts[(h >> 4) % (sizeof(kShirts) / sizeof(kShirts[0]))];
            s.trousers = kTrousers[(h >> 9) % (sizeof(kTrousers) / sizeof(kTrousers[0]))];
            s.skin = kSkins[(h >> 14) % (sizeof(kSkins) / sizeof(kSkins[0]))];
            spectators.push_back(s);
        };
        auto jitter = [&](uint32_t salt) { return (static_cast<float>(hash(n, salt) % 1000u) / 1000.0f - 0.5f) * 0.8f; };
        // Either side of the back tee and along the first of the fairway beyond it, looking at the tee.
        const CourseData::Point2 back = data.tees.front().at;
        const float along = std::atan2(data.pins.front().x - back.x, data.pins.front().z - back.z);
        const float fx = std::sin(along), fz = std::cos(along);
        for (float side : {-1.0f, 1.0f})
            for (float out = 13.0f; out <= 15.0f; out += 1.6f)
                for (float ahead = -3.0f; ahead <= 30.0f; ahead += 1.7f, ++n)
                {
                    const float x = back.x + fz * side * out + fx * ahead + jitter(5u);
                    const float z = back.z - fx * side * out + fz * ahead + jitter(6u);
                    if (hash(n, 9u) % 3u != 0u)
                        stand(x, z, back.x + fx * 10.0f, back.z + fz * 10.0f);
                }
        // Round the green: its middle and reach from its area, the pin's when it has none.
        float cx = data.pins.front().x, cz = data.pins.front().z, reach = 12.0f;
        for (const CourseData::Area& area : data.areas)
        {
            if (area.lie != CourseData::Lie::Green || area.shape.points.empty())
                continue;
            const std::vector<CourseData::Point2>& points = area.shape.points;
            cx = cz = 0.0f;
            for (const CourseData::Point2& p : points)
            {
                cx += p.x;
                cz += p.z;
            }
            cx /= static_cast<float>(points.size());
            cz /= static_cast<float>(points.size());
            reach = area.shape.kind == CourseData::Shape::Circle ? area.shape.radius : 0.0f;
            for (const CourseData::Point2& p : points)
                reach = std::max(reach, std::hypot(p.x - cx, p.z - cz));
            break;
        }
        const float approach = std::atan2(cx - back.x, cz - back.z);
        for (int row = 0; row < 2; ++row)
        {
            const float radius = reach + CourseData::HoleData::kFringeWidth + 6.0f + 1.6f * static_cast<float>(row);
            const float step = 1.5f / radius;
            // From one side of the open front (towards the tee) round the back to the other.
            constexpr float kOpenFront = 0.95f; // radians either side of the line from the tee
            for (float a = kOpenFront - 3.14159265f; a <= 3.14159265f - kOpenFront; a += step, ++n)
            {
                if (hash(n, 7u) % 4u == 0u)
                    continue; // a gap in the row
                const float angle = approach + a + static_cast<float>(row) * step * 0.5f;
                const float r = radius + jitter(3u);
                stand(cx + std::sin(angle) * r, cz + std::cos(angle) * r, cx, cz);
            }
        }
    }

    static constexpr size_t kMostSpectators = 160;

    std::shared_ptr<const CourseData::ITerrain> m_terrain;
    float m_pathStart = 0.0f;
    std::vector<float> m_path;
};

// How long the gallery cheers a fine stroke (seconds), and the most trees or spectators that move.
constexpr float kCheerSeconds = 4.0f;
constexpr uint32_t kMostMoving = 1000;

// What moves with time (the rain, the trees, the gallery) is drawn at steps of this many
// milliseconds, over a period the seconds of a float keep to a step's precision.
constexpr DWORD kAnimationStepMs = 33;
constexpr DWORD kAnimationPeriodMs = 3600u * 1000u - (3600u * 1000u) % kAnimationStepMs;

Gl::Vec3f ToVec(const APosition& p)
{
    return Gl::Vec3f{p.x, p.y, p.z};
}
} // namespace

bool RoundHasGallery(const CGameSettings& settings)
{
    // A season's tournament round, and any other round played as a tournament or with its
    // atmosphere (never practice or the Play Now ladder).
    const char* tour = settings.TourName();
    if (settings.GameType() == PLAYGOLF_SEASON && tour && tour[0] != '\0')
        return true;
    if (settings.IsPracticeGame() || settings.GameType() == PLAYGOLF_PLAYNOW)
        return false;
    return settings.Tournament() || settings.TournamentAmbience();
}

float BallScaleOf(int ballSize)
{
    // Smallest, small, medium (the usual ball), large, largest.
    static const float kScales[] = {0.6f, 0.8f, 1.0f, 1.35f, 1.75f};
    return kScales[std::clamp(ballSize, 0, 4)];
}

Gl::Sky SkyOfSettings(int skyType)
{
    return skyType >= static_cast<int>(Gl::Sky::Sunny) && skyType <= static_cast<int>(Gl::Sky::Rainy)
               ? static_cast<Gl::Sky>(skyType)
               : Gl::Sky::Fair;
}

std::shared_ptr<const Gl::CourseHole> MakeCourseHole(std::shared_ptr<const CourseData::ITerrain> terrain)
{
    if (!terrain)
        return nullptr;
    return std::make_shared<TerrainHole>(std::move(terrain));
}

// ----- The course view in the 2D picture -----

CourseViewAnimate::CourseViewAnimate()
{
    Gl::SetActiveSceneQuery(ShownScene);
    Views().push_back(this);
}

CourseViewAnimate::CourseViewAnimate(const RECT& rect) : CourseViewAnimate()
{
    SetRect(rect);
}

CourseViewAnimate::~CourseViewAnimate()
{
    auto& views = Views();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

void CourseViewAnimate::SetRect(const RECT& rect)
{
    m_rect = rect;
    m_wholeScreen = false;
    TouchAnim();
}

RECT CourseViewAnimate::GetRect() const
{
    if (!m_wholeScreen)
        return m_rect;
    int width = 0, height = 0;
    ScreenshotSize(&width, &height);
    return RECT{0, 0, width, height};
}

void CourseViewAnimate::Draw(Canvas& canvas) const
{
    canvas.ClearRect(GetRect());
}

bool CourseViewAnimate::IsCourseViewOn()
{
    for (const CourseViewAnimate* view : Views())
        if (view->InUse() && view->IsShown())
            return true;
    return false;
}

// ----- The engine's scene -----

EngineCourseScene& EngineCourseScene::Instance()
{
    static EngineCourseScene scene;
    return scene;
}

Round::RoundGame* EngineCourseScene::Game() const
{
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (!kernel)
        return nullptr;
    CGameManager* games = kernel->GameManager();
    int id = m_gameId >= 0 ? m_gameId : kernel->AnimationManager()->SelectedGame();
    if (Round::RoundGame* game = id >= 0 ? games->GetGame(id) : nullptr)
        return game;
    // The first group's game when nothing is selected.
    for (int group = 0; group < 8; ++group)
        if (Round::RoundGame* game = games->GetGame(group))
            return game;
    return nullptr;
}

std::shared_ptr<const Gl::CourseHole> EngineCourseScene::Hole()
{
    Round::RoundGame* game = Game();
    if (!game)
    {
        m_terrain = nullptr;
        m_hole.reset();
        return nullptr;
    }
    const auto& terrain = game->Hole().terrain;
    const void* key = terrain ? static_cast<const void*>(terrain.get()) : static_cast<const void*>(game);
    if (!m_hole || key != m_terrain)
    {
        m_hole = MakeCourseHole(
            terrain ? terrain
                    : std::shared_ptr<const CourseData::ITerrain>(&Round::OpenGround(), [](const void*) {}));
        m_terrain = key;
    }
    return m_hole;
}

bool BallInFlight(const std::vector<Round::FlightPoint>& path, float seconds, Gl::Vec3f& ball,
                  std::vector<Gl::Vec3f>& trace)
{
    trace.clear();
    if (path.empty())
        return false;
    for (size_t k = 0; k < path.size(); ++k)
    {
        const Round::FlightPoint& point = path[k];
        if (point.time > seconds && k > 0)
        {
            // Between two samples: the ball is part way along the piece between them.
            const Round::FlightPoint& before = path[k - 1];
            const float span = point.time - before.time;
            const float t = span > 0.0f ? std::clamp((seconds - before.time) / span, 0.0f, 1.0f) : 1.0f;
            ball = {before.at.x + (point.at.x - before.at.x) * t,
                    before.at.y + (point.at.y - before.at.y) * t,
                    before.at.z + (point.at.z - before.at.z) * t};
            trace.push_back(ball);
            return true;
        }
        trace.push_back(ToVec(point.at));
        if (point.time > seconds)
        {
            // Not struck yet: the ball waits at the first point.
            ball = trace.back();
            return true;
        }
    }
    ball = trace.back();
    return false;
}

SwingPose GolferSwingPose(const TriClickMeter* meter, bool struck, DWORD struckAt, DWORD now, int club,
                          bool leftHanded)
{
    SwingPose pose;
    pose.stroke = club == kPutterClub ? SwingStroke::Putt : SwingStroke::Full;
    pose.clubLength = GolferSkeleton::ClubLength(club);
    pose.leftHanded = leftHanded;
    if (struck)
    {
        pose.stage = SwingStage::FollowThrough;
        const DWORD since = static_cast<int32_t>(now - struckAt) > 0 ? now - struckAt : 0;
        pose.amount = std::min(1.0f, static_cast<float>(since) /
                                         static_cast<float>(GolferSkeleton::kFollowThroughTime));
        return pose;
    }
    if (!meter)
        return pose;
    switch (meter->GetState())
    {
    case TriClickMeter::STATE_POWER:
        pose.stage = SwingStage::Backswing;
        pose.amount = std::clamp(meter->MarkerAt(now), 0.0f, 1.0f);
        break;
    case TriClickMeter::STATE_ACCURACY:
    case TriClickMeter::STATE_COMPLETE:
        // Down from the top the power set, reaching the ball as the marker reaches the zero mark.
        pose.stage = SwingStage::Downswing;
        pose.top = std::max(meter->GetPower(), 0.05f);
        pose.amount = meter->GetState() == TriClickMeter::STATE_COMPLETE
                          ? 0.0f
                          : std::clamp(meter->MarkerAt(now), 0.0f, pose.top);
        break;
    default:
        break;
    }
    return pose;
}

SwingPose PlannedSwingPose(DWORD dueAt, DWORD now, int club, bool leftHanded)
{
    SwingPose pose = GolferSwingPose(nullptr, false, 0, now, club, leftHanded);
    pose.top = pose.stroke == SwingStroke::Putt ? 0.4f : 1.0f;
    // Milliseconds still to go to the strike (0 from then on).
    const int32_t left = static_cast<int32_t>(dueAt - now);
    const int32_t down = static_cast<int32_t>(kPlannedDownswing);
    const int32_t top = down + static_cast<int32_t>(kPlannedTopPause);
    const int32_t back = top + static_cast<int32_t>(kPlannedBackswing);
    if (left >= back)
        return pose;
    if (left > top)
    {
        pose.stage = SwingStage::Backswing;
        pose.amount = pose.top * static_cast<float>(back - left) / static_cast<float>(kPlannedBackswing);
        return pose;
    }
    pose.stage = SwingStage::Downswing;
    pose.amount = left >= down ? pose.top : pose.top * static_cast<float>(std::max(left, 0)) / static_cast<float>(down);
    return pose;
}

void PlaceGolferBody(const SwingPose& pose, const GolferColours::Dress& dress, const Gl::Vec3f& ball,
                     float aim, Gl::CourseGolfer& golfer)
{
    GolferSkeleton skeleton;
    skeleton.Aim(aim);
    skeleton.Pose(pose);
    const DXVector3 origin = skeleton.Ball();
    // The skeleton's x (towards the target) along the aim and its z (towards the ball) across it;
    // a left-hander's mirrored skeleton stands on the other side of the ball.
    const float s = std::sin(aim), c = std::cos(aim);
    const float side = pose.leftHanded ? -1.0f : 1.0f;
    auto place = [&](const DXVector3& p)
    {
        const float x = (p.x - origin.x) * side, y = p.y - origin.y, z = (p.z - origin.z) * side;
        return Gl::Vec3f{ball.x + x * s + z * c, ball.y + y, ball.z + x * c - z * s};
    };
    golfer.limbs.clear();
    for (const BodyPart& part : skeleton.Parts(false, GolferColours::Build(dress.model)))
        golfer.limbs.push_back({place(part.from), place(part.to), part.radiusFrom, part.radiusTo,
                                GolferColours::Cloth(part.cloth, dress), part.round});
    const DXVector3 feet{0.0f, 0.0f, 0.0f};
    golfer.at = place(feet);
    golfer.heading = aim;
}

void PlaceGolferFeet(const SwingPose& pose, const GolferColours::Dress& dress, const Gl::Vec3f& at, float aim,
                     Gl::CourseGolfer& golfer)
{
    // A copy: the place may be the golfer's own, which placing it overwrites.
    const Gl::Vec3f feet = at;
    PlaceGolferBody(pose, dress, feet, aim, golfer);
    const Gl::Vec3f shift{feet.x - golfer.at.x, feet.y - golfer.at.y, feet.z - golfer.at.z};
    auto move = [&shift](Gl::Vec3f& p)
    {
        p.x += shift.x;
        p.y += shift.y;
        p.z += shift.z;
    };
    for (Gl::CourseLimb& limb : golfer.limbs)
    {
        move(limb.from);
        move(limb.to);
    }
    move(golfer.at);
}

void CopyGlobalViewer(Gl::CourseFrame& frame)
{
    const Render3D* renderer = GetGlobalRenderer();
    std::copy(&renderer->GetViewMatrix().m[0][0], &renderer->GetViewMatrix().m[0][0] + 16, &frame.view[0][0]);
    std::copy(&renderer->GetProjectionMatrix().m[0][0], &renderer->GetProjectionMatrix().m[0][0] + 16,
              &frame.projection[0][0]);
    const DXVector3& viewer = renderer->GetPosition();
    frame.viewer = {viewer.x, viewer.y, viewer.z};
    const DXVector3 sun = renderer->GetSunPosition();
    if (sun.x != 0.0f || sun.y != 0.0f || sun.z != 0.0f)
        frame.sun = {sun.x, sun.y, sun.z};
}

void EngineCourseScene::Frame(Gl::CourseFrame& frame)
{
    PlaceCameraOnNewHole(m_gameId);
    CopyGlobalViewer(frame);
    frame.golfers.clear();
    frame.balls.clear();
    frame.trace.clear();
    frame.splashes.clear();
    frame.arrows.clear();
    frame.hasPin = false;
    Round::RoundGame* game = Game();
    const CourseData::ITerrain* terrain = game && game->Hole().terrain ? game->Hole().terrain.get() : nullptr;
    auto ground = [terrain](float x, float z)
    { return terrain ? terrain->HeightAt(x / kInches, z / kInches) * kInches : 0.0f; };
    // The round's weather comes with its settings (the same on every machine of a network game), and
    // the wind with its hole. What moves with time moves a thirtieth of a second at a time: a still
    // view is drawn again no more often than that for the rain or a tree swaying.
    const DWORD ticks = GetTickCount() % kAnimationPeriodMs;
    frame.seconds = static_cast<float>(ticks / kAnimationStepMs) * (static_cast<float>(kAnimationStepMs) / 1000.0f);
    frame.sky = Gl::Sky::Fair;
    frame.windX = frame.windZ = 0.0f;
    frame.gallery = false;
    frame.livelySpectators = 0;
    frame.cheer = 0.0f;
    const CRenderSettings* render = CSystemCommand().GetRenderSettings();
    if (game)
    {
        frame.sky = SkyOfSettings(game->Settings().SkyType());
        game->GetWind(frame.windX, frame.windZ);
        // A tournament's round has its gallery round the greens and the tees; the animated gallery
        // lets the spectators nearest the viewer move and cheer.
        if (render && render->Gallery() && RoundHasGallery(game->Settings()))
        {
            frame.gallery = true;
            frame.livelySpectators =
                render->AnimatedGallery() ? static_cast<int>(std::min<uint32_t>(render->NumberAnimatedGallery(), kMostMoving))
                                          : 0;
        }
    }
    // As many trees sway as the course page's animated trees say.
    frame.swayingTrees = render && render->AnimatedTrees()
                             ? static_cast<int>(std::min<uint32_t>(render->NumberAnimatedTrees(), kMostMoving))
                             : 0;
    if (game)
    {
        const APosition& pin = game->Hole().pin;
        frame.hasPin = true;
        frame.pin = {pin.x, ground(pin.x, pin.z), pin.z};
        const int next = game->NextToPlay();
        // The last stroke struck in the game: its ball flies along its path, drawing its trace,
        // which stays a few seconds after the ball comes to rest, but not once the views have
        // turned to the address of the golfer who plays next.
        int flying = -1;
        DWORD latest = 0;
        for (int i = 0; i < game->NumPlayers(); ++i)
        {
            const Round::RoundGame::Flight& flight = game->LastFlight(i);
            if (!flight.path.empty() && (flying < 0 || static_cast<int32_t>(flight.struckAt - latest) > 0))
            {
                flying = i;
                latest = flight.struckAt;
            }
        }
        bool inFlight = false;
        // The ball of a stroke into the water or out of bounds is watched where it went until the
        // views turn to the golfer who plays next: not drawn where the engine has put it to be
        // played on from (the drop, or back where it was struck).
        bool watchedWhereItWent = false;
        if (flying >= 0)
        {
            const Round::RoundGame::Flight& flight = game->LastFlight(flying);
            const float seconds = static_cast<float>(GetTickCount() - flight.struckAt) / 1000.0f;
            Gl::Vec3f ball;
            std::vector<Gl::Vec3f> trace;
            inFlight = BallInFlight(flight.path, seconds, ball, trace);
            if (inFlight)
                frame.balls.push_back(ball);
            const float end = flight.path.back().time;
            const bool watched = seconds < end + kTraceLingers && !flight.trailEnded;
            // The gallery cheers a fine stroke as its ball comes to rest, dying down over a few
            // seconds.
            if (flight.cheered && seconds >= end && seconds < end + kCheerSeconds)
            {
                const float after = (seconds - end) / kCheerSeconds;
                frame.cheer = 1.0f - after * after;
            }
            if (inFlight || watched)
                frame.trace = std::move(trace);
            if (!inFlight && watched && (flight.inWater || flight.outOfBounds))
            {
                watchedWhereItWent = true;
                const APosition& went = flight.path.back().at;
                const Gl::Vec3f there{went.x, ground(went.x, went.z), went.z};
                // Out of bounds the ball lies where it went out; in the water it has gone, in a
                // splash.
                if (flight.outOfBounds)
                    frame.balls.push_back(there);
                else if (seconds - end < Gl::kWaterSplashSeconds)
                    frame.splashes.push_back({there, std::max(0.0f, seconds - end) / Gl::kWaterSplashSeconds});
            }
        }
        const DWORD now = GetTickCount();
        for (int i = 0; i < game->NumPlayers(); ++i)
        {
            CPlayer* player = game->Player(i);
            // A golfer who has finished the hole leaves the view, but not before the end of the turn
            // in which it holed out (it stands in its follow-through while the putt drops), nor
            // while it celebrates a fine shot.
            float celebrated = 0.0f;
            const BodyMotion celebration =
                player ? GolferMotions::Celebration(*game, i, now, celebrated) : BodyMotion::None;
            if (!player || (game->IsDone(i) && !game->InUnfinishedTurn(i) && celebration == BodyMotion::None))
                continue;
            const Position& ball = player->GetBallPosition();
            const Position& body = player->GetBodyPosition();
            Gl::CourseGolfer golfer;
            golfer.playing = i == next;
            // Dressed as the golfer editor dressed the golfer.
            GolferColours::Dress dress;
            dress.model = player->GetModelName();
            if (const tagGolferBody* clothes = GolferBodyRecord(player))
            {
                dress.shirt = clothes->m_shirtTexture;
                dress.pants = clothes->m_pantsTexture;
                dress.cap = clothes->m_capTexture;
                dress.shoes = clothes->m_shoesTexture;
                golfer.shirt = GolferColours::Shirt(dress.shirt);
                golfer.trousers = GolferColours::Pants(dress.pants);
                golfer.cap = GolferColours::Cap(dress.cap);
                golfer.skin = GolferColours::Skin(dress.model);
            }
            // The golfer stands to the ball it plays, lined up on its aim; one that has just
            // struck stands where it swung from until it walks on.
            const Round::RoundGame::Flight& flight = game->LastFlight(i);
            const bool struck = !flight.path.empty() &&
                                (celebration != BodyMotion::None ||
                                 (body.GetPoint().FlatDistance(flight.path.front().at) < 1.0f &&
                                  ball.GetPoint().FlatDistance(flight.path.front().at) >= 1.0f));
            const bool addressing = body.GetPoint().FlatDistance(ball.GetPoint()) < 1.0f;
            const APosition& stance = struck ? flight.path.front().at : body.GetPoint();
            const float toPinX = pin.x - stance.x;
            const float toPinZ = pin.z - stance.z;
            const float aim = (addressing || struck) ? player->AimAngle() : std::atan2(toPinX, toPinZ);
            const bool metered = addressing && TriClickMeter::IsLive(player->ClickMeter());
            const int club = PlainClub(player->GetLastClub());
            SwingPose pose =
                addressing && !struck && !metered && flight.swingPlanned
                    ? PlannedSwingPose(flight.swingDueAt, now, club, player->IsLefty())
                    : GolferSwingPose(metered ? player->ClickMeter() : nullptr, struck, flight.struckAt, now,
                                      club, player->IsLefty());
            if (celebration != BodyMotion::None)
            {
                // The ball is in: the golfer stands up where it played from and celebrates.
                pose = GolferSwingPose(nullptr, false, 0, now, club, player->IsLefty());
                pose.motion = celebration;
                pose.phase = celebrated;
            }
            const bool waiting = !addressing && !struck;
            // Waiting away from its ball the golfer stands at its place, the club grounded in front
            // of its feet; otherwise it stands to the ball it plays.
            if (waiting)
                PlaceGolferFeet(pose, dress, {stance.x, ground(stance.x, stance.z), stance.z}, aim, golfer);
            else
                PlaceGolferBody(pose, dress, {stance.x, ground(stance.x, stance.z), stance.z}, aim, golfer);
            // The golfer's motions: it walks to a new place from where it was drawn, and plays its
            // waiting motions while it waits. Once its stroke is under way it stands where it swings.
            const bool still = struck || metered || pose.stage != SwingStage::Address;
            const GolferMotions::Shown shown =
                GolferMotions::Show(*player->GetBody(), APosition(golfer.at.x, golfer.at.y, golfer.at.z),
                                    game->HoleNumber(), still, waiting, i, now);
            if (shown.walking)
            {
                SwingPose walk = GolferSwingPose(nullptr, false, 0, now, club, player->IsLefty());
                walk.motion = shown.motion;
                walk.phase = shown.phase;
                const float side = player->IsLefty() ? -1.0f : 1.0f;
                const float halfTurn = 1.57079633f;
                PlaceGolferFeet(walk, dress, {shown.feet.x, ground(shown.feet.x, shown.feet.z), shown.feet.z},
                                shown.heading - side * halfTurn, golfer);
            }
            else if (waiting && (shown.motion != BodyMotion::None || shown.practising))
            {
                pose.motion = shown.motion;
                pose.phase = shown.phase;
                if (shown.practising)
                {
                    pose.stage = shown.stage;
                    pose.amount = shown.amount;
                    pose.top = shown.top;
                }
                PlaceGolferFeet(pose, dress, golfer.at, aim, golfer);
            }
            frame.golfers.push_back(std::move(golfer));
            if (!ball.BallDisappears() && !((inFlight || watchedWhereItWent) && i == flying))
                frame.balls.push_back({ball.GetX(), ground(ball.GetX(), ball.GetZ()), ball.GetZ()});
        }
    }
    for (const TerrainSlopeAnimate* arrow : TerrainSlopeAnimate::All())
    {
        if (!arrow->IsVisible())
            continue;
        const APosition& at = arrow->GetBall();
        frame.arrows.push_back(
            {{at.x, ground(at.x, at.z), at.z}, arrow->GetAimAngle(), AimingArrow::kLengthYards * kInches});
    }
    frame.grid = CAnimationCommand().GetGridVisible();
    // The player's tree detail (the options' course page): trees beyond it are drawn plainly.
    // The water's reflections too (the same page).
    if (const CRenderSettings* render = CSystemCommand().GetRenderSettings())
    {
        frame.treeDetailDistance = static_cast<float>(render->TreeLODTransition1());
        frame.reflections = render->ShowReflections();
        // The golfers as finely as the golfer page's detail (which OK copies into the render
        // settings, and the hardware test may lower).
        frame.golferDetail = std::clamp(render->GolferDetail(), Gl::kLowGolferDetail, Gl::kHighGolferDetail);
    }
    // The golfers' shadows (the options' course and golfer pages): off at no shadow distance, or
    // with the golfer shadows chosen off. The grass's grain and mowing stripes: the course page's
    // grass effects box.
    if (const CMachineSettings* machine = CSystemCommand().GetMachineSettings())
    {
        frame.movingShadows = machine->ShadowDistance() != 0 && machine->GolferShadow();
        frame.grassEffects = machine->GrassEffects();
        // The ball as large as the game page's ball size says.
        frame.ballScale = BallScaleOf(machine->BallSize());
    }
    if (!frame.balls.empty())
        frame.gridCentre = frame.balls.front();
    if (game)
    {
        const int next = game->NextToPlay();
        if (CPlayer* player = next >= 0 ? game->Player(next) : nullptr)
        {
            const Position& ball = player->GetBallPosition();
            frame.gridCentre = {ball.GetX(), ground(ball.GetX(), ball.GetZ()), ball.GetZ()};
        }
    }
}

// ----- Screenshots -----

bool WriteScreenPicture(const char* path, std::string* error)
{
    Gl::ICourseScene* scene = ShownScene();
    if (!scene || !path || !*path)
        return WriteScreenshotPng(path, error);
    int width = 0, height = 0;
    ScreenshotSize(&width, &height);
    // One off-screen context for the process, made again when the screen's size changes. Its
    // drawing objects go while it is current, before it goes.
    struct OffscreenView
    {
        Gl::OffscreenContext context;
        std::unique_ptr<Gl::Presenter> presenter;
        std::unique_ptr<Gl::CourseRenderer> renderer;
        ~OffscreenView()
        {
            if (context.MakeCurrent())
            {
                renderer.reset();
                presenter.reset();
            }
        }
    };
    static std::unique_ptr<OffscreenView> offscreen;
    static bool unavailable = false;
    if (!unavailable &&
        (!offscreen || offscreen->context.Width() != width || offscreen->context.Height() != height))
    {
        offscreen.reset();
        auto made = std::make_unique<OffscreenView>();
        std::string reason;
        bool ok = made->context.Create(width, height, reason);
        if (ok)
        {
            made->presenter = std::make_unique<Gl::Presenter>(made->context.GetApi());
            made->renderer = std::make_unique<Gl::CourseRenderer>(made->context.GetApi());
            ok = made->presenter->Init(reason) && made->renderer->Init(reason);
        }
        if (ok)
            offscreen = std::move(made);
        else
            // No OpenGL without a window on this machine: screenshots keep to the 2D picture.
            unavailable = true;
    }
    if (unavailable || !offscreen->context.MakeCurrent())
        return WriteScreenshotPng(path, error);
    Gl::Presenter* presenter = offscreen->presenter.get();
    Gl::CourseRenderer* renderer = offscreen->renderer.get();
    Canvas canvas(width, height);
    RasteriseScene(canvas);
    presenter->SetUnderlay([scene, renderer](const Gl::Rect& place)
                           { renderer->Draw(*scene, place.x, place.y, place.width, place.height); });
    presenter->Draw(canvas.Pixels().data(), width, height, width, height);
    std::vector<uint8_t> rgba;
    if (!presenter->ReadPixels(width, height, rgba))
    {
        if (error)
            *error = "the picture could not be read back";
        return false;
    }
    // The screen shows every pixel whole, whatever blending left in the target's alpha.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    std::string writeError;
    if (!Gl::WriteRgbaPng(path, width, height, rgba.data(), writeError))
    {
        if (error)
            *error = writeError;
        return false;
    }
    return true;
}
