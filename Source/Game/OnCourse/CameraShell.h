#pragma once
// The camera shells: the views of the course a level shows its golfers through.

#include "Game/Interface/GolfShell.h"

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
