// Wave files of the sound library. A sound that reads is whole frames of the mixer's format, and
// a refused one leaves its target as it was.

#include "FuzzSupport.h"

#include "Platform/Sound/Sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SoundLibrary::Wave wave;
    wave.samples = {1, 2};
    std::string error;
    if (SoundLibrary::ParseWave(data, size, wave, error))
        Fuzz::Check(!wave.samples.empty() && (wave.channels == 1 || wave.channels == SoundLibrary::kOutputChannels) &&
                        wave.samples.size() % size_t(wave.channels) == 0 &&
                        wave.Frames() <= SoundLibrary::kMostWaveFrames,
                    "a sound is whole frames");
    else
        Fuzz::Check(!error.empty() && wave.samples.size() == 2, "a refused sound is untouched");
    return 0;
}
