#pragma once
// What the level needs of the on-course view: the swing camera shell it watches the golfers
// through and the interface control panel (heads-up display and menu panel with its tool bar).
// The view is made by the program's round-view maker; without one (a headless round, or before the
// on-course interface exists) a level plays its groups with no camera and no panel.

#include "Game/Shells/GolfShell.h"
#include "Game/OnCourse/CameraShell.h"
#include "Game/OnCourse/InterfaceControlShell.h"

class GolfToolBar;
class GameLevelShell;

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
