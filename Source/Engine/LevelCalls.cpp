// The engine operations the level in play asks for: the slope grid, the remote players' message
// lines and finding a loaded script by name.

#include "EngineTypes/Course.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/Position.h"
#include "Engine/Commands.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"

#include <strings.h>

#include <string>

// The grid the player switches is the one the course renderer draws (the animation command's grid
// flag), so a switch is seen at once.
void ColoredGrid::Toggle()
{
    CAnimationCommand animation;
    animation.SetGridVisible(!animation.GetGridVisible());
    EngineCalls::Record(std::string("ColoredGrid::Toggle ") + (animation.GetGridVisible() ? "1" : "0"));
}

bool ColoredGrid::ShownAtTurn(int show, int lie, float yardsToHole)
{
    const bool onGreen = lie == LIE_GREEN;
    switch (show)
    {
    case GRID_GREEN:
        return onGreen;
    case GRID_AROUND_GREEN:
        return onGreen || lie == LIE_FRINGE || (lie != LIE_HOLE && yardsToHole <= kAroundTheGreenYards);
    case GRID_ALWAYS:
        return lie != LIE_HOLE;
    default:
        return false;
    }
}

bool ColoredGrid::IsShown()
{
    return CAnimationCommand().GetGridVisible();
}

void ColoredGrid::SetShown(bool shown)
{
    CAnimationCommand().SetGridVisible(shown);
}

int CScriptManager::IndexOf(const char* name) const
{
    if (!name)
        return -1;
    for (size_t i = 0; i < m_loaded.size(); ++i)
        if (strcasecmp(m_loaded[i].c_str(), name) == 0)
            return static_cast<int>(i);
    return -1;
}

bool ScriptCommand::SelectByName(const char* name)
{
    int index = m_kernel ? m_kernel->ScriptManager()->IndexOf(name) : -1;
    if (index < 0)
        return false;
    m_script = index;
    return true;
}
