#pragma once
// What the level needs of the on-course view: the swing camera shell it watches the golfers
// through and the interface control panel (heads-up display and menu panel with its tool bar).
// The view is made by the program's round-view maker; without one (a headless round, or before the
// on-course interface exists) a level plays its groups with no camera and no panel.

#include "Game/Interface/GolfShell.h"

class GolfToolBar;
class GameLevelShell;

// Commands of a camera shell's queue.
enum CameraShellCommand : int
{
    CAMERA_FLAG_VIEW = 108,
    CAMERA_VIEW_TEE = 200,
    CAMERA_VIEW_SWING = 201,
    CAMERA_VIEW_BALL = 202,
    CAMERA_VIEW_LANDING = 203,
    CAMERA_VIEW_POSTSHOT = 204,
    CAMERA_VIEW_END_OF_HOLE = 205,
    CAMERA_VIEW_OTHER_PLAYER = 208,
};

// Commands of the interface control panel's queue (122 has no step of the panel's: the level posts it
// for the player-action sub-code 230 and the panel drops it).
enum InterfaceCommand : int
{
    HUD_REFRESH_PLAYER = 101,
    HUD_REFRESH_NAME = 102,
    HUD_TURN_START = 103,
    HUD_BALL_AT_REST = 104,
    HUD_COMMAND_122 = 122,
    HUD_HIDE_SLOPE_GRID = 128,
    HUD_SHOW_SLOPE_GRID = 129,
};

class CameraShell : public CGolfShell
{
public:
    explicit CameraShell(const RECT& rect) : CGolfShell(rect) {}
    // Follows a golfer of a game: the views below are taken of that golfer.
    virtual void SelectGamePlayer(int game, int player) = 0;
    virtual bool CanInteract() = 0;
    virtual bool HitTestGolfer(POINT* point) = 0;
    virtual bool HitTestBall(POINT* point) = 0;
};

class InterfaceControlShell : public CGolfShell
{
public:
    explicit InterfaceControlShell(const RECT& rect) : CGolfShell(rect) {}
    virtual int GetGameID() = 0;
    virtual int GetActivePlayer() = 0;
    virtual void SelectGame(int game) = 0;
    virtual void SetActivePlayer(int player) = 0;
    // The golfer the panels show (the watched golfer of another machine's group, for one).
    virtual void SetFocusPlayer(int player) = 0;
    // Starts the shot clock for the golfer; the level passes only limits of 1 to 60 seconds.
    virtual void SetShotClock(int seconds, int player) = 0;
    virtual void StopShotClock() = 0;
    // The menu panel's tool bar; null while the panel has none.
    virtual GolfToolBar* GetToolBar() = 0;
};

// Makes the view of a level. Installed once by the program (SetRoundViewMaker); tests install
// their own.
class IRoundViewMaker
{
public:
    virtual ~IRoundViewMaker() = default;
    // A dynamic swing camera (hardware display with dynamic cameras on) or the static one.
    virtual CameraShell* CreateSwingCamera(bool dynamic, const RECT& rect) = 0;
    virtual InterfaceControlShell* CreateInterfaceControl(CameraShell* camera, GameLevelShell* level) = 0;
};

void SetRoundViewMaker(IRoundViewMaker* maker);
IRoundViewMaker* GetRoundViewMaker();
