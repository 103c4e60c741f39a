#include "Platform/Sound/Sound.h"

#include "Platform/Utils/Debug.h"
#include "Platform/Win/Files.h"

#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace SoundLibrary
{
namespace
{
struct Voice
{
    std::string name;
    std::shared_ptr<const Wave> wave;
    Channel channel = ChannelInterface;
    size_t played = 0;
};

struct Music
{
    int track = 0;
    std::shared_ptr<const Wave> wave;
    size_t played = 0;
};

// Everything the mixer reads is guarded by the lock: the audio device's thread mixes while the
// window thread starts and stops sounds.
std::mutex s_lock;
std::vector<Voice> s_voices;
Music s_music;
int s_volume[ChannelCount] = {100, 100, 100, 100, 100, 100, 100};

// Only the window thread touches these.
bool s_shutDown = false;
std::vector<std::string> s_names;
SDL_AudioDeviceID s_device = 0;
bool s_deviceTried = false;
std::map<std::string, std::shared_ptr<const Wave>> s_cache;
std::set<std::string> s_refused;
int s_refusedCount = 0;
std::string s_lastRefusal;

// Interface sounds by number; the numbers the framework plays are 1 (a list or combo box), 2 and
// 3 (a screen's forward and back), 4 (the pointer moving onto a button) and 5 (a press).
struct NumberedFile
{
    int number;
    const char* file;
};
const NumberedFile kSamples[] = {
    {1, "Sounds\\tick.wav"},
    {2, "Sounds\\forward.wav"},
    {3, "Sounds\\back.wav"},
    {4, "Sounds\\hover.wav"},
    {5, "Sounds\\click.wav"},
    {SoundSwing, "Sounds\\swing.wav"},
    {SoundImpact, "Sounds\\impact.wav"},
    {SoundPutt, "Sounds\\putt.wav"},
    {SoundBallInCup, "Sounds\\cup.wav"},
    {SoundCrowdApplause, "Sounds\\applause.wav"},
    {SoundCrowdGroan, "Sounds\\groan.wav"},
    {SoundBirds, "Sounds\\birds.wav"},
};
const char* const kDefaultSample = "Sounds\\click.wav";

// Music tracks: 9 the front end's loop, 1 the course's ambience during a game, 20 the final score.
const NumberedFile kMusic[] = {
    {9, "Sounds\\menu-loop.wav"},
    {1, "Sounds\\course-ambience.wav"},
    {20, "Sounds\\final-score.wav"},
};

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// One sample of the source as a value from -1 to 1.
float ReadSample(const uint8_t* p, int bits, bool isFloat)
{
    if (isFloat)
    {
        float f;
        std::memcpy(&f, p, 4);
        if (!std::isfinite(f))
            return 0.0f;
        return std::max(-1.0f, std::min(1.0f, f));
    }
    switch (bits)
    {
    case 8:
        return (int(p[0]) - 128) / 128.0f;
    case 16:
        return int16_t(Le16(p)) / 32768.0f;
    case 24:
        return int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) / 2147483648.0f;
    default:
        return int32_t(Le32(p)) / 2147483648.0f;
    }
}

void Refuse(const std::string& file, const std::string& reason)
{
    s_lastRefusal = file + ": " + reason;
    if (s_refused.insert(file).second)
    {
        ++s_refusedCount;
        DbgDebugMsg(1, "Sound file %s is silent: %s\n", file.c_str(), reason.c_str());
    }
}

bool IsNumber(const std::string& name)
{
    return !name.empty() && name.size() < 9 &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The program path of a sound: a number names one of ours in the install folder.
std::string ProgramPath(const std::string& name)
{
    if (!IsNumber(name))
        return name;
    const std::string folder = Files::InstallFolder();
    if (folder.empty())
        return std::string();
    return folder + "\\" + SampleFile(std::atoi(name.c_str()));
}

// The sound of a file, read once and kept; null (and the file named in the trace) when it is
// missing or damaged.
std::shared_ptr<const Wave> LoadSound(const std::string& name)
{
    const std::string path = ProgramPath(name);
    if (path.empty())
    {
        Refuse(name, "there is no install folder");
        return nullptr;
    }
    auto found = s_cache.find(path);
    if (found != s_cache.end())
        return found->second;
    std::string bytes, error;
    if (!Files::ReadSmallFile(Files::MapPath(path.c_str()), kMostWaveBytes, bytes, error))
    {
        Refuse(path, error.empty() ? "it cannot be read" : error);
        return nullptr;
    }
    auto wave = std::make_shared<Wave>();
    if (!ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *wave, error))
    {
        Refuse(path, error);
        return nullptr;
    }
    s_cache[path] = wave;
    return wave;
}

void Mix(int16_t* out, size_t frames)
{
    std::vector<int32_t> sum(frames * kOutputChannels, 0);
    std::lock_guard<std::mutex> hold(s_lock);
    auto add = [&](const Wave& wave, size_t& played, int percent, bool loop)
    {
        const size_t total = wave.Frames();
        if (total == 0 || percent <= 0)
            return;
        const int32_t gain = percent * 256 / 100;
        for (size_t i = 0; i < frames; ++i)
        {
            if (played >= total)
            {
                if (!loop)
                    return;
                played = 0;
            }
            for (int c = 0; c < kOutputChannels; ++c)
                sum[i * kOutputChannels + c] += wave.samples[played * kOutputChannels + c] * gain / 256;
            ++played;
        }
    };
    for (Voice& voice : s_voices)
        if (voice.wave)
            add(*voice.wave, voice.played, s_volume[voice.channel], false);
    if (s_music.wave)
        add(*s_music.wave, s_music.played, s_volume[ChannelMusic], true);
    for (size_t i = 0; i < sum.size(); ++i)
        out[i] = int16_t(std::max(-32768, std::min(32767, sum[i])));
}

void AudioCallback(void*, Uint8* stream, int length)
{
    Mix(reinterpret_cast<int16_t*>(stream), size_t(length) / (sizeof(int16_t) * kOutputChannels));
}

// ALSA, which SDL tries where there is no sound server, prints each step of a failed search for a
// sound card on stderr (eight lines on a machine without one). Its printer is silenced before SDL
// loads it, and the program says in one line of its own that it plays without sound.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...)
{
}

void QuietAlsaErrors()
{
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(ErrorHandler);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
    // The library stays loaded for SDL, which opens the same one.
}

void SayThereIsNoSound(const char* why)
{
    DbgDebugMsg(1, "There is no sound: %s (%s)\n", why, SDL_GetError());
    std::fprintf(stderr, "parvella: no sound device could be opened (%s); the game plays without sound\n",
                 SDL_GetError());
}

// Opens the device on the first sound. Only the audio part of SDL is started here: the window
// backend starts its own.
void OpenDevice()
{
    if (s_deviceTried || s_shutDown)
        return;
    s_deviceTried = true;
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        SayThereIsNoSound("the audio could not be started");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = 1024;
    want.callback = AudioCallback;
    SDL_AudioSpec have{};
    s_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s_device == 0)
    {
        SayThereIsNoSound("no audio device could be opened");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(s_device, 0);
}

void CloseDevice()
{
    if (s_device != 0)
    {
        SDL_CloseAudioDevice(s_device);
        s_device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s_deviceTried = false;
}

// The device's thread mixes from the state above: at the end of the process the device is closed
// before that state goes.
struct DeviceCloser
{
    ~DeviceCloser()
    {
        CloseDevice();
        // When nothing else of SDL runs, its own state goes too.
        if (SDL_WasInit(0) == 0)
            SDL_Quit();
    }
} s_deviceCloser;
} // namespace

bool ParseWave(const uint8_t* data, size_t size, Wave& out, std::string& error)
{
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    {
        error = "not a RIFF wave file";
        return false;
    }
    if (size > kMostWaveBytes)
    {
        error = "the file is too large";
        return false;
    }
    bool haveFormat = false;
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0, blockAlign = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t at = 12;
    while (at + 8 <= size && !samples)
    {
        const uint8_t* chunk = data + at;
        const uint32_t length = Le32(chunk + 4);
        if (length > size - at - 8)
        {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (length < 16)
            {
                error = "the format chunk is too short";
                return false;
            }
            format = Le16(body);
            channels = Le16(body + 2);
            rate = Le32(body + 4);
            blockAlign = Le16(body + 12);
            bits = Le16(body + 14);
            if (format == 0xFFFE)
            {
                // The extensible format names the real one in the first two bytes of its subtype.
                if (length < 40)
                {
                    error = "the extensible format chunk is too short";
                    return false;
                }
                format = Le16(body + 24);
            }
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat)
            {
                error = "the samples come before their format";
                return false;
            }
            samples = body;
            sampleBytes = length;
        }
        // Chunks are padded to an even length.
        at += 8 + size_t(length) + (length & 1u);
    }
    if (!haveFormat || !samples)
    {
        error = "the file has no format or no samples";
        return false;
    }
    const bool isFloat = format == 3;
    if (format != 1 && !(isFloat && bits == 32))
    {
        error = "the samples are not PCM";
        return false;
    }
    if (channels < 1 || channels > 2 || (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
        rate < 8000 || rate > 192000 || blockAlign != uint32_t(channels * bits / 8))
    {
        error = "the sample format is not one the mixer plays";
        return false;
    }
    const size_t sourceFrames = sampleBytes / blockAlign;
    if (sourceFrames == 0)
    {
        error = "the file has no samples";
        return false;
    }
    const double step = double(rate) / kOutputRate;
    const size_t frames = size_t(double(sourceFrames - 1) / step) + 1;
    if (frames > kMostWaveFrames)
    {
        error = "the sound is too long";
        return false;
    }
    const size_t bytesPerSample = size_t(bits / 8);
    auto sampleAt = [&](size_t frame, int channel)
    {
        const int c = channels == 1 ? 0 : channel;
        return ReadSample(samples + frame * blockAlign + size_t(c) * bytesPerSample, bits, isFloat);
    };
    Wave wave;
    wave.samples.resize(frames * kOutputChannels);
    for (size_t i = 0; i < frames; ++i)
    {
        const double position = i * step;
        const size_t first = std::min(size_t(position), sourceFrames - 1);
        const size_t second = std::min(first + 1, sourceFrames - 1);
        const float part = float(position - double(first));
        for (int c = 0; c < kOutputChannels; ++c)
        {
            const float value = sampleAt(first, c) * (1.0f - part) + sampleAt(second, c) * part;
            wave.samples[i * kOutputChannels + c] =
                int16_t(std::lround(std::max(-1.0f, std::min(1.0f, value)) * 32767.0f));
        }
    }
    out = std::move(wave);
    return true;
}

bool IsShutDown()
{
    return s_shutDown;
}

std::string SampleFile(int number)
{
    for (const NumberedFile& entry : kSamples)
        if (entry.number == number)
            return entry.file;
    return kDefaultSample;
}

std::string MusicFile(int track)
{
    for (const NumberedFile& entry : kMusic)
        if (entry.number == track)
            return entry.file;
    return std::string();
}

bool StartSample(const std::string& name, Channel channel)
{
    if (s_shutDown)
        return false;
    std::shared_ptr<const Wave> wave = LoadSound(name);
    if (!wave)
        return false;
    OpenDevice();
    std::lock_guard<std::mutex> hold(s_lock);
    if (s_voices.size() >= kVoices)
    {
        s_voices.erase(s_voices.begin());
        s_names.erase(s_names.begin());
    }
    Voice voice;
    voice.name = name;
    voice.wave = std::move(wave);
    voice.channel = channel >= 0 && channel < ChannelCount ? channel : ChannelInterface;
    s_voices.push_back(std::move(voice));
    s_names.push_back(name);
    return true;
}

void StopAllSamples()
{
    std::lock_guard<std::mutex> hold(s_lock);
    s_voices.clear();
    s_names.clear();
}

const std::vector<std::string>& SoundingSamples()
{
    return s_names;
}

bool StartMusic(int track)
{
    if (s_shutDown)
        return false;
    std::shared_ptr<const Wave> wave;
    const std::string file = MusicFile(track);
    if (!file.empty())
    {
        const std::string folder = Files::InstallFolder();
        wave = LoadSound(folder.empty() ? file : folder + "\\" + file);
    }
    if (wave)
        OpenDevice();
    std::lock_guard<std::mutex> hold(s_lock);
    s_music.track = track;
    s_music.wave = std::move(wave);
    s_music.played = 0;
    return s_music.wave != nullptr;
}

void StopMusic()
{
    std::lock_guard<std::mutex> hold(s_lock);
    s_music = Music();
}

int CurrentMusic()
{
    std::lock_guard<std::mutex> hold(s_lock);
    return s_music.track;
}

void SetVolume(Channel channel, int percent)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    std::lock_guard<std::mutex> hold(s_lock);
    s_volume[channel] = std::max(0, std::min(100, percent));
}

int GetVolume(Channel channel)
{
    if (channel < 0 || channel >= ChannelCount)
        return 0;
    std::lock_guard<std::mutex> hold(s_lock);
    return s_volume[channel];
}

bool IsDeviceOpen()
{
    return s_device != 0;
}

int RefusedFiles()
{
    return s_refusedCount;
}

const std::string& LastRefusal()
{
    return s_lastRefusal;
}

bool VoiceFrames(size_t voice, size_t* frames, size_t* played)
{
    std::lock_guard<std::mutex> hold(s_lock);
    if (voice >= s_voices.size())
        return false;
    if (frames)
        *frames = s_voices[voice].wave->Frames();
    if (played)
        *played = s_voices[voice].played;
    return true;
}

void MixForTest(int16_t* out, size_t frames)
{
    Mix(out, frames);
}

void ResetForTest()
{
    CloseDevice();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    s_shutDown = false;
    StopAllSamples();
    StopMusic();
    for (int c = 0; c < ChannelCount; ++c)
        SetVolume(Channel(c), 100);
    s_cache.clear();
    s_refused.clear();
    s_refusedCount = 0;
    s_lastRefusal.clear();
}
} // namespace SoundLibrary

void AIL_shutdown()
{
    SoundLibrary::s_shutDown = true;
    SoundLibrary::StopAllSamples();
    SoundLibrary::StopMusic();
    SoundLibrary::CloseDevice();
}
