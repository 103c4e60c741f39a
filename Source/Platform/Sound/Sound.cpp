#include "Platform/Sound/Sound.h"

namespace
{
bool s_shutDown = false;
std::vector<std::string> s_samples;
int s_music = 0;
} // namespace

void AIL_shutdown()
{
    s_shutDown = true;
    s_samples.clear();
    s_music = 0;
}

namespace SoundLibrary
{
bool IsShutDown()
{
    return s_shutDown;
}

bool StartSample(const std::string& name)
{
    if (s_shutDown)
        return false;
    if (s_samples.size() >= kVoices)
        s_samples.erase(s_samples.begin());
    s_samples.push_back(name);
    return true;
}

void StopAllSamples()
{
    s_samples.clear();
}

const std::vector<std::string>& SoundingSamples()
{
    return s_samples;
}

bool StartMusic(int track)
{
    if (s_shutDown)
        return false;
    s_music = track;
    return true;
}

void StopMusic()
{
    s_music = 0;
}

int CurrentMusic()
{
    return s_music;
}

void ResetForTest()
{
    s_shutDown = false;
    s_samples.clear();
    s_music = 0;
}
} // namespace SoundLibrary
