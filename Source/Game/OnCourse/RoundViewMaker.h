#pragma once
// The program's round-view maker: a level of the running program watches its golfers through the
// swing camera and shows the interface control panel.

#include "Game/Round/RoundView.h"

class RoundViewMaker : public IRoundViewMaker
{
public:
    CameraShell* CreateSwingCamera(bool dynamic, const RECT& rect) override;
    InterfaceControlShell* CreateInterfaceControl(CameraShell* camera, GameLevelShell* level) override;
};

// Installs the program's maker for every level from now on (until a null maker is installed).
void InstallRoundViewMaker();
