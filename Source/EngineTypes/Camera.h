#pragma once
// Cameras and views, clocks and the small one-word holders the engine shares with the program.

#include "EngineTypes/MathTypes.h"
#include "EngineTypes/Position.h"
#include "Platform/Animator/Timer.h"
#include "Platform/Utils/ViewPos.h"
#include "Platform/Win/Cursor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CameraPos;

// An engine camera: whom it follows and where it is.
class Camera
{
public:
    virtual ~Camera() = default;

    int GetFollowingPlayer() const { return m_player; }
    void SetFollowingPlayer(int player) { m_player = player; }
    int GetFollowingGame() const { return m_game; }
    void SetFollowingGame(int game) { m_game = game; }
    int GetTeeType() const { return m_teeType; }
    void SetTeeType(int tee) { m_teeType = tee; }
    bool IsViewChanged() const { return m_viewChanged; }
    void SetViewChanged(bool changed) { m_viewChanged = changed; }
    point_4* GetPosition() { return &m_position; }
    vector_4* GetOrientation() { return &m_orientation; }
    bool IsLocked() const { return m_locked; }
    void Lock(bool locked) { m_locked = locked; }
    // A hardware display draws every frame anew.
    bool ForceNextFrame() const;
    // The view position record the camera was made with (the caller keeps it), or null.
    CameraPos* GetCameraPos() const { return m_cameraPos; }
    void SetCameraPos(CameraPos* position) { m_cameraPos = position; }
    // The cursor shown over a camera view while it is resized.
    static HCURSOR GetRenderCursor();

private:
    int m_player = 0;
    int m_game = 0;
    int m_teeType = 0;
    bool m_viewChanged = false;
    alignas(4) point_4 m_position;
    alignas(4) vector_4 m_orientation;
    bool m_locked = false;
    CameraPos* m_cameraPos = nullptr;
};

// A stored camera preset: a view position plus the camera's offset and direction.
class CameraPos : public ViewPos
{
public:
    CameraPos(const char* entryName, int viewNumber) : ViewPos(entryName, viewNumber) {}
    // A camera view's own record: the view number, its rectangle and the camera's orientation
    // value.
    CameraPos(int viewNumber, const RECT& rect, int orientation)
        : ViewPos("Camera", viewNumber), m_orientation(orientation)
    {
        SetRect(rect);
    }
    using ViewPos::operator=;
    int GetOrientation() const { return m_orientation; }
    // Stores the view position and the camera's offset and direction as one record.
    bool Save(bool always = false) override;
    bool Load() override;
    APosition& GetDeltaPos() { return m_deltaPos; }
    APosition& GetDeltaDir() { return m_deltaDir; }

private:
    APosition m_deltaPos;
    APosition m_deltaDir;
    int m_orientation = 0;
};

#pragma pack(push, 1)
// A golfer-camera preset as the camera editor stores it (50 bytes): the view options, the
// camera's tilt and turn, the two object kinds it is placed by and looks at, and its position.
struct ViewSettings
{
    float m_optionA = 0.0f;    // 0
    float m_tilt = 0.0f;       // 4
    float m_turn = 0.0f;       // 8
    uint8_t m_engine1[8] = {}; // 12
    int16_t m_optionB = 0;     // 20
    uint8_t m_engine2[8] = {}; // 22
    int32_t m_speed = 0;       // 30
    int16_t m_attachType = 0;  // 34
    int16_t m_targetType = 0;  // 36
    APosition m_position;      // 38
};
#pragma pack(pop)
static_assert(sizeof(ViewSettings) == 50, "a camera preset is 50 bytes");
static_assert(offsetof(ViewSettings, m_optionB) == 20 && offsetof(ViewSettings, m_speed) == 30 &&
                  offsetof(ViewSettings, m_position) == 38,
              "layout");

#pragma pack(push, 1)
struct ViewValues
{
    float m_fieldOfView = 0.0f;
    float m_nearPlane = 0.0f;
    float m_farPlane = 0.0f;
};
#pragma pack(pop)

// A clock with a started mark and a speed factor.
class ClockC
{
public:
    bool HasStarted() const { return m_started != 0; }
    void Start(uint32_t now) { m_started = now ? now : 1; }
    void Stop() { m_started = 0; }
    float GetSpeed() const { return m_speed; }
    void Speedup(float factor) { m_speed *= factor; }

private:
    uint32_t m_started = 0;
    float m_speed = 1.0f;
};

class CrcC
{
public:
    explicit CrcC(uint32_t value = 0) : m_value(value) {}
    uint32_t GetVal() const { return m_value; }

private:
    uint32_t m_value;
};

class MouseC
{
public:
    bool IsGood() const { return m_good; }
    void SetGood(bool good) { m_good = good; }

private:
    bool m_good = false;
};

// A path of cubic Bezier segments in the ground plane.
class BezierPath
{
public:
    struct Segment
    {
        APosition p0, p1, p2, p3;
    };
    void AddPath(const Segment& segment) { m_segments.push_back(segment); }
    int GetNumPaths() const { return static_cast<int>(m_segments.size()); }
    // The point at t (0 to 1) of a segment; the origin for a segment outside.
    APosition PointAt(int segment, float t) const;
    // ----- A closed outline of pieces (the corridor of a hole on the overhead picture) -----
    // Sets the control points of a piece; the path grows to hold the index (a negative index is
    // ignored).
    void SetControlPoints(const APosition& p0, const APosition& p1, const APosition& p2, const APosition& p3,
                          int index);
    // The point at t (0 to 1) of the whole path, every piece taking an equal share of t; the
    // origin for an empty path.
    APosition PointInPath(float t) const;
    // ----- end of the outline block -----

private:
    std::vector<Segment> m_segments;
};

// A camera move along a path in a fixed time.
class TransitionPath
{
public:
    virtual ~TransitionPath() = default;
    BezierPath& GetPath() { return m_path; }
    ConstantTimer& GetTimer() { return m_timer; }

private:
    BezierPath m_path;
    ConstantTimer m_timer;
};

class ApproachPath : public TransitionPath
{
public:
    float GetDelta() const { return m_delta; }
    void SetDelta(float delta) { m_delta = delta; }

private:
    float m_delta = 0.0f;
    uint8_t m_reserved[12] = {};
};
