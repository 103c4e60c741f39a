#include "Platform/Sound/Sound.h"

namespace
{
bool s_shutDown = false;
}

void AIL_shutdown()
{
    s_shutDown = true;
}

namespace SoundLibrary
{
bool IsShutDown()
{
    return s_shutDown;
}

void ResetForTest()
{
    s_shutDown = false;
}
} // namespace SoundLibrary
