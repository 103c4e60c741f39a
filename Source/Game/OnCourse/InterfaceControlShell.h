#pragma once
// The interface control panel: the heads-up display of a level and its menu panel.

#include "Game/Interface/GolfShell.h"

class GolfToolBar;
class GameLevelShell;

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
