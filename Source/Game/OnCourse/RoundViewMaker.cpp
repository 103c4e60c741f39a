#include "Game/OnCourse/RoundViewMaker.h"

#include "Game/Round/GameLevelShell.h"

CameraShell* RoundViewMaker::CreateSwingCamera(bool dynamic, const RECT& rect)
{
    return nullptr;
}

InterfaceControlShell* RoundViewMaker::CreateInterfaceControl(CameraShell* camera, GameLevelShell* level)
{
    return new InterfaceControlShell(level);
}

void InstallRoundViewMaker()
{
    static RoundViewMaker s_maker;
    SetRoundViewMaker(&s_maker);
}
