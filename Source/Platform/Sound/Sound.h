#pragma once
// The sound library's process-wide calls.

// Ends the sound library: every sound stops and its devices are released.
void AIL_shutdown();

namespace SoundLibrary
{
bool IsShutDown();
void ResetForTest();
} // namespace SoundLibrary
