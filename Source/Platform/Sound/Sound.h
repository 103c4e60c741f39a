#pragma once
// The sound library's process-wide calls. There is no audio output yet: the library keeps the
// voices that would be sounding (samples and the music track) so that what plays can be seen.

#include <string>
#include <vector>

// Ends the sound library: every sound stops and its devices are released.
void AIL_shutdown();

namespace SoundLibrary
{
// The number of samples that can sound at once; a new sample takes the oldest one's voice.
constexpr size_t kVoices = 16;

bool IsShutDown();
// Starts a sample (an interface sound by number, or a wave file by path); false when the library
// has been shut down and nothing sounds.
bool StartSample(const std::string& name);
// Stops every sample; the music goes on.
void StopAllSamples();
// The samples sounding now, the oldest first.
const std::vector<std::string>& SoundingSamples();
// Starts a music track in place of the one playing; false after shut-down.
bool StartMusic(int track);
void StopMusic();
// The music track playing, or 0.
int CurrentMusic();
void ResetForTest();
} // namespace SoundLibrary
