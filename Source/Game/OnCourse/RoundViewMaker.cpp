/*
 * Chooses between the dynamic and static swing camera by a flag; callers get each shell newly
 * allocated, through the installed maker.
 */
#include "Game/OnCourse/RoundViewMaker.h"

#include "Game/OnCourse/SwingCameraShells.h"
#include "Game/Round/GameLevelShell.h"

CameraShell* RoundViewMaker::CreateSwingCamera(bool dynamic, const RECT& rect)
{
    if (dynamic)
        return new DynamicSwingCameraShell(rect);
    return new StaticSwingCameraShell(rect);
}

InterfaceControlShell* RoundViewMaker::CreateInterfaceControl(CameraShell* camera, GameLevelShell* level)
{
    return new InterfaceControlShell(level);
}

void InstallRoundViewMaker()
{
    // Static so that the registered pointer outlives this call; calling again registers the same
    // object.
    static RoundViewMaker s_maker;
    SetRoundViewMaker(&s_maker);
}
