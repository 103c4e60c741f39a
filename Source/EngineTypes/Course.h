#pragma once
// The loaded course and its holes as the engine keeps them, the renderer's course switches, and
// the two-dimensional object records.

#include "EngineTypes/Position.h"
#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/CourseRecords.h"
#include "Platform/Mfc/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGameSettings;
class CCourseManager;
class CourseInfoC;

// Tee types of a hole, back to front.
enum TeeType
{
    TEE_BACK = 0,
    TEE_MIDDLE = 1,
    TEE_FRONT = 2,
};

// The attribute bits of a lie, as positions carry them.
uint32_t LieAttributes(CourseData::Lie lie);
LieType LieKind(CourseData::Lie lie);

// One hole of the loaded course. Positions are in inches (yards x 36), x and z in the hole's
// plane with y 0 on the ground.
class CHole
{
public:
    static constexpr float kInchesPerYard = 36.0f;
    static constexpr float kCupRadius = 2.125f; // inches

    CHole(const CourseData::HoleData& data, int loadNumber);

    int GetHoleNumber() const { return m_data.number; }
    int GetLoadNumber() const { return m_loadNumber; }
    int GetPar() const { return m_data.par; }
    int GetHandicap() const { return m_data.handicap; }
    // The pin in use (0 to the hole's pin count - 1).
    int PinNumber() const { return m_pin; }
    void SetPinNumber(int pin);
    int PinCount() const { return static_cast<int>(m_data.pins.size()); }
    bool PinInHole() const { return m_pinInHole; }
    void SetPinInHole(bool in) { m_pinInHole = in; }

    APosition GetPinPosition() const;
    // The tee of a type; the nearest one the hole has when it has fewer.
    APosition GetTeePosition(int teeType) const;
    int TeeCount() const { return static_cast<int>(m_data.tees.size()); }
    int GetYards(int teeType) const;

    CourseData::Lie LieAt(const APosition& at) const;
    // A position at a point with its surface worked out: the lie, its attribute bits, valid.
    Position PositionAt(const APosition& at) const;

    const CourseData::HoleData& Data() const { return m_data; }

    // ----- The hole line: the line of play from the back tee and the front tee through the middle
    // of the fairway to the middle of the green (EngineTypes/HoleLine.cpp) -----
    int TotalHoleLinePoints() const { return static_cast<int>(m_holeLine.size()); }
    // A point of the hole line in inches on the ground plane; the origin outside.
    APosition HoleLine(int index) const;
    static std::vector<APosition> BuildHoleLine(const CourseData::HoleData& data);
    // ----- end of the hole line block -----

    // ----- Player controls -----
    // Fairway relief: the nearest point of fairway to a position, no nearer the pin, with its
    // surface worked out; the position itself when no fairway lies within 100 yards.
    Position MovePositionToFairway(const Position& position) const;

private:
    CourseData::HoleData m_data;
    int m_loadNumber;
    int m_pin = 0;
    bool m_pinInHole = true;
    std::vector<APosition> m_holeLine;
};

// The loaded course.
class CCourse
{
public:
    CCourse(const CourseData::CourseFile& file, CGameSettings& settings, CCourseManager* manager);

    CGameSettings& GetSettings() { return m_settings; }
    operator CCourseManager*() const { return m_manager; }
    float GetWindX() const { return m_windX; }
    float GetWindZ() const { return m_windZ; }
    void SetWind(float x, float z)
    {
        m_windX = x;
        m_windZ = z;
    }
    void* GetStatsData() { return &m_stats; }
    bool IsStatShared() const { return m_statShared; }
    void SetStatShared(bool shared) { m_statShared = shared; }

    const char* GetName() const { return m_name.c_str(); }
    const GUID& GetGuid() const { return m_guid; }
    int GetPar() const;
    // The course rating: the par of the round's holes as a scratch golfer is expected to score
    // it, and the score a scratch golfer is expected to shoot (the rating line of the scorecard).
    float GetEffectiveCoursePar() const;
    float GetCourseScoreVelocity() const;
    // Holes 1 to 18; null outside.
    CHole* GetHole(int number);
    // Sets every hole's pin from the game settings' placements.
    void ApplyPinPlacements();

private:
    CGameSettings& m_settings;
    CCourseManager* m_manager;
    std::string m_name;
    GUID m_guid;
    std::vector<std::unique_ptr<CHole>> m_holes;
    float m_windX = 0.0f;
    float m_windZ = 0.0f;
    struct CourseStatsBlock
    {
        int32_t rounds;
        int32_t bestRound;
    } m_stats{};
    bool m_statShared = false;
};

// Switches of the course renderer.
class CourseRender
{
public:
    // A face whose normal points away from the eye: the dot product is below 0.
    static bool IsBackface(float dot) { return dot < 0.0f; }
    bool DrawSkyDome() const { return m_skyDome; }
    void DrawSkyDome(bool on) { m_skyDome = on; }
    bool DrawLensFlare() const { return m_lensFlare; }
    void DrawLensFlare(bool on) { m_lensFlare = on; }
    bool DrawReflections() const { return m_reflections; }
    void DrawReflections(bool on) { m_reflections = on; }
    void SetPatchClip(float distance) { m_patchClip = distance; }
    float GetPatchClip() const { return m_patchClip; }
    // ----- The course render of the graphics hardware test -----
    // Draws the loaded course from a position along a direction.
    void Draw(const APosition& direction, const APosition& position, int flags) { ++m_draws; }
    int GetDrawCount() const { return m_draws; }
    // ----- end of the course render block -----

private:
    int m_draws = 0;
    bool m_skyDome = true;
    bool m_lensFlare = true;
    bool m_reflections = false;
    float m_patchClip = 0.0f;
};

// ----- The course render the graphics hardware test draws: made on first use, deleted after the
// test (the engine's own; Engine/HardwareCalls.cpp). -----
CourseRender* GetCourseRender();
void DeleteCourseRender();
bool HasCourseRender();
// ----- end of the course render block -----

// The grid drawn over a green.
class ColoredGrid
{
public:
    void SetGridSpacing(float x, float z)
    {
        m_spacingX = x;
        m_spacingZ = z;
    }
    float SpacingX() const { return m_spacingX; }
    float SpacingZ() const { return m_spacingZ; }

    // Level: the slope grid over the green, switched on and off by the player.
    static void Toggle();
    static bool IsShown();
    static void SetShown(bool shown);
    // Whether the grid shows by itself at the start of a turn, for the player's aiming grid setting
    // (GridShowE; any other value counts as never) and a ball of a lie that many yards from the hole.
    static bool ShownAtTurn(int show, int lie, float yardsToHole);
    // How near the hole "around the green" reaches beyond the green and its fringe (yards).
    static constexpr float kAroundTheGreenYards = 30.0f;

private:
    float m_spacingX = 0.0f;
    float m_spacingZ = 0.0f;
};

// A two-dimensional object of a course (trees and the gallery drawn as pictures).
class C2DObjectInfo
{
public:
    virtual ~C2DObjectInfo() = default;

    void SetGUID(const GUID& guid) { m_guid = guid; }
    const GUID& GetGUID() const { return m_guid; }
    void SetID(int id) { m_id = id; }
    int GetID() const { return m_id; }
    void SetBaseX(int v) { m_baseX = v; }
    void SetBaseY(int v) { m_baseY = v; }
    void SetWidth(int v) { m_width = v; }
    void SetHeight(int v) { m_height = v; }
    void SetTopBaseX(int v) { m_topBaseX = v; }
    void SetTopBaseY(int v) { m_topBaseY = v; }
    void SetTopWidth(int v) { m_topWidth = v; }
    void SetTopHeight(int v) { m_topHeight = v; }
    void SetTopValid(bool v) { m_topValid = v; }
    void SetGallery(bool v) { m_gallery = v; }
    void DoTop(bool v) { m_doTop = v; }
    bool IsTopValid() const { return m_topValid; }
    bool IsGallery() const { return m_gallery; }
    int GetBaseX() const { return m_baseX; }
    int GetBaseY() const { return m_baseY; }
    // The top's size when the top is both wanted and valid, else the base's.
    int Width() const { return m_doTop && m_topValid ? m_topWidth : m_width; }
    int Height() const { return m_doTop && m_topValid ? m_topHeight : m_height; }
    // The base height alone.
    int GetHeight() const { return m_height; }

private:
    GUID m_guid{};
    int m_id = 0;
    int m_baseX = 0, m_baseY = 0, m_width = 0, m_height = 0;
    int m_topBaseX = 0, m_topBaseY = 0, m_topWidth = 0, m_topHeight = 0;
    bool m_topValid = false;
    bool m_doTop = false;
    bool m_gallery = false;
};

class C2DObjectInfoArray
{
public:
    virtual ~C2DObjectInfoArray() = default;
    void DoTop(bool on) { m_doTop = on; }
    bool IsTop() const { return m_doTop; }
    int GetSize() const { return m_items.GetSize(); }
    int Add(const C2DObjectInfo& item) { return m_items.Add(item); }
    // Hands the array's do-top choice to the element before answering it.
    C2DObjectInfo& operator[](int index)
    {
        C2DObjectInfo& item = m_items[index];
        item.DoTop(m_doTop);
        return item;
    }

private:
    bool m_doTop = false;
    CArray<C2DObjectInfo> m_items;
};

// Points and rectangles with their bounding block.
class PointInCube
{
public:
    struct Block
    {
        float minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
    };
    void AddPoint(const APosition& point);
    void AddRect(const RECT& rect) { m_rects.push_back(rect); }
    const Block& Bounding() const { return m_bounding; }
    int PointCount() const { return static_cast<int>(m_points.size()); }

private:
    std::vector<APosition> m_points;
    std::vector<RECT> m_rects;
    Block m_bounding;
};
