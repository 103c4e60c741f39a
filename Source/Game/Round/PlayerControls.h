#pragma once
// The controls of golfers simulated on this machine: a human at the mouse and keyboard, or a
// computer golfer. Both tell the session what their golfer does, so that a network game's other
// machines can follow.

#include "Game/Round/PlayerControlShell.h"
#include "Platform/Engine/Interfaces.h"

class LocalControlShell : public PlayerControlShell, public SwingMessageCallBackC
{
public:
    LocalControlShell(int gameId, int playerIndex);

    void OnSwingMessage(int message, intptr_t data) override;
};

class HumanPlayerControl : public LocalControlShell
{
public:
    HumanPlayerControl(int gameId, int playerIndex);
    int GetControlType() override { return CONTROL_HUMAN; }
};

class ComputerPlayerControl : public LocalControlShell
{
public:
    ComputerPlayerControl(int gameId, int playerIndex);
    int GetControlType() override { return CONTROL_COMPUTER; }
};

// A computer control that plays a recorded tour swing. Nothing in the program creates one.
class ShotTracePlayerControl : public ComputerPlayerControl
{
public:
    ShotTracePlayerControl(int gameId, int playerIndex);
    int GetControlType() override { return CONTROL_SHOT_TRACE; }
};
