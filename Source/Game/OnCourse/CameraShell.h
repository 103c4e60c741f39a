#pragma once
// The camera shells: the views of the course a level shows its golfers through. A camera shell is
// a display with an engine camera of its own, bound to one game (group) and one golfer; it turns
// the level's camera commands into camera views, lets the player steer the camera with the mouse
// and keys, and tells the level whether a point of the screen lies on the golfer or its ball.

#include "EngineTypes/Camera.h"
#include "Game/Framework/DisplayableShell.h"
#include "Engine/Commands.h"
#include "Platform/Utils/FlagHandler.h"
#include "Platform/Utils/StampClock.h"

#include <memory>

class GameLevelShell;
class PlayerControlShell;

// Commands of a camera shell's queue.
enum CameraShellCommand : int
{
    CAMERA_MOVE_STEP = 103,
    CAMERA_FLAG_VIEW = 108,
    CAMERA_DEFAULT_VIEW = 109,
    CAMERA_VIEW_TEE = 200,
    CAMERA_VIEW_SWING = 201,
    CAMERA_VIEW_BALL = 202,
    CAMERA_VIEW_LANDING = 203,
    CAMERA_VIEW_POSTSHOT = 204,
    CAMERA_VIEW_END_OF_HOLE = 205,
    CAMERA_HOLD = 206,
    CAMERA_WAIT_TRANSITION = 207,
    CAMERA_VIEW_OTHER_PLAYER = 208,
    CAMERA_SWING_START = 300,
    CAMERA_SWING_WAIT = 301,
};

// The camera flag bits.
enum CameraFlag : uint32_t
{
    CAM_BALL_CURSOR = 0x2,
    CAM_SWING_READY = 0x8,
    CAM_CURSOR_MASK = 0xE,
    CAM_MOUSE_LOOK = 0x800,
    CAM_MOVE_FORWARD = 0x1000,
    CAM_MOVE_BACKWARD = 0x2000,
    CAM_MOVE_LEFT = 0x4000,
    CAM_MOVE_RIGHT = 0x8000,
    CAM_MOVE_UP = 0x10000,
    CAM_MOVE_DOWN = 0x20000,
    CAM_MOVE_MASK = 0x3f000,
    CAM_METER_SHOWN = 0x40000,
};

class CourseViewAnimate;

// Whether a point of the screen (the global renderer's view) lies on a golfer at address beside its
// ball, facing along the aim: on the picture of the box about its body.
bool GolferCoversOnScreen(const APosition& ball, float aimAngle, float x, float y);

class CameraShell : public CAnimatedDisplayShell
{
public:
    // How long the view holds after a tee or flag view (milliseconds).
    static constexpr DWORD kHoldTime = 3000;
    static constexpr float kMinMoveSpeed = 0.1f;
    static constexpr float kMaxMoveSpeed = 12.0f;
    // Distance of one movement step per unit of speed.
    static constexpr float kMoveStep = 12.0f;

    // The view's rectangle is the record's; the record stays with the engine camera (the shell
    // keeps it alive while it lives).
    explicit CameraShell(CameraPos* position);
    // A view of its own record (view number 0) over a rectangle.
    explicit CameraShell(const RECT& rect);
    ~CameraShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMessage(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    void OnParentMoved(POINT* position, SIZE* size) override;
    UINT GetLayer() override;
    void CreateBackground() override;

    // Operations of its own, in slot order.
    virtual void AttachAnimations();
    virtual void HidePlayers(bool hide);
    virtual void OnFlagView() {}
    virtual void OnSwingView() {}
    virtual void OnLandingView() {}

    // Follows a golfer of a game: the views below are taken of that golfer.
    virtual void SelectGamePlayer(int game, int player);
    // Whether a point (parent coordinates) lies on the viewed golfer.
    virtual bool HitTestGolfer(POINT* point);
    // Whether a point lies within 20 pixels of the viewed golfer's ball on screen.
    virtual bool HitTestBall(POINT* point);
    // Whether the viewed golfer is a human waiting to swing.
    virtual bool CanInteract();
    CameraPos* GetCameraPos();

    int GetGameId() const { return m_gameId; }
    int GetPlayerIndex() const { return m_playerIndex; }
    FlagHandler& GetCameraFlags() { return m_cameraFlags; }
    bool IsSwingHudHidden() const { return m_swingHudHidden; }
    CCameraCommand& GetCameraCommand() { return m_camera; }
    StampClock& GetClock() { return m_clock; }

    // The movement speed every camera shell shares.
    static float GetMoveSpeed() { return s_moveSpeed; }
    static void SetMoveSpeed(float speed) { s_moveSpeed = speed; }

protected:
    // The swing views' shared part works on the view's state as the view itself does.
    friend class SwingViewParts;

    // The level this view belongs to (its parent), or null.
    GameLevelShell* Level() const;
    // The viewed golfer's control, or null.
    PlayerControlShell* ViewedControl() const;
    // The golfer rectangle on screen with the area stretched toward the screen's middle by reach
    // (no stretch for a negative reach); the point is in local coordinates.
    bool HitTestGolferArea(const POINT& local, int reach);
    // One movement step of the held movement keys.
    void MoveStep();

    int m_gameId = 0;
    int m_playerIndex = 0;
    FlagHandler m_cameraFlags{1};
    CCameraCommand m_camera;
    CGameCommand m_game;
    PlayerCommand m_player;
    ScriptCommand m_script;
    StampClock m_clock;
    bool m_swingHudHidden = false;

    static float s_moveSpeed;

private:
    // Leaves the view's part of the picture clear, so the hole drawn in 3D shows under the panels.
    std::unique_ptr<CourseViewAnimate> m_courseView;
    std::unique_ptr<CameraPos> m_ownPosition;
    CameraPos* m_position = nullptr;
};
