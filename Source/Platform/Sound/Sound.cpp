#include "Platform/Sound/Sound.h"

#include "Platform/Utils/Debug.h"
#include "Platform/Win/Clock.h"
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
    // Output frames still to pass before the sound starts (a sound started ahead of its moment).
    size_t delay = 0;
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
// The place's own sound (the course's wind), looping on the ambient channel under any music.
Music s_ambience;
int s_volume[ChannelCount] = {100, 100, 100, 100, 100, 100, 100};

// Only the window thread touches these.
bool s_shutDown = false;
std::vector<std::string> s_names;
SDL_AudioDeviceID s_device = 0;
bool s_deviceTried = false;
std::map<std::string, std::shared_ptr<const Wave>> s_cache;
std::set<std::string> s_refused;
// The capture driver: the mixer runs by the process clock into memory instead of a device.
bool s_capturing = false;
DWORD s_captureStart = 0;
std::vector<int16_t> s_captured;
std::string s_captureFile;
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
    {SoundSwingWood, "Sounds\\swing-wood.wav"},
    {SoundSwingWedge, "Sounds\\swing-wedge.wav"},
    {SoundImpactWood, "Sounds\\impact-wood.wav"},
    {SoundImpactWedge, "Sounds\\impact-wedge.wav"},
    {SoundLandFairway, "Sounds\\land-fairway.wav"},
    {SoundLandRough, "Sounds\\land-rough.wav"},
    {SoundLandGreen, "Sounds\\land-green.wav"},
    {SoundLandSand, "Sounds\\land-sand.wav"},
    {SoundLandWater, "Sounds\\land-water.wav"},
    {SoundLandTrees, "Sounds\\land-trees.wav"},
    {SoundCrowdCheer, "Sounds\\cheer.wav"},
};
const char* const kDefaultSample = "Sounds\\click.wav";

// Music tracks: 9 the front end's loop, 20 the final score; a game (1) has no music of its own.
const NumberedFile kMusic[] = {
    {9, "Sounds\\menu-loop.wav"},
    {20, "Sounds\\final-score.wav"},
};
// Ambience tracks: 1 the course's wind, under a round; 2 the rain on the course, under a wet round.
const NumberedFile kAmbience[] = {
    {1, "Sounds\\course-ambience.wav"},
    {2, "Sounds\\rain-ambience.wav"},
};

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
    auto add = [&](const Wave& wave, size_t& played, int percent, bool loop, size_t first)
    {
        const size_t total = wave.Frames();
        if (total == 0 || percent <= 0)
            return;
        const int32_t gain = percent * 256 / 100;
        for (size_t i = first; i < frames; ++i)
        {
            if (played >= total)
            {
                if (!loop)
                    return;
                played = 0;
            }
            for (int c = 0; c < kOutputChannels; ++c)
                sum[i * kOutputChannels + c] += wave.Sample(played, c) * gain / 256;
            ++played;
        }
    };
    for (Voice& voice : s_voices)
    {
        if (!voice.wave)
            continue;
        const size_t wait = std::min(voice.delay, frames);
        voice.delay -= wait;
        add(*voice.wave, voice.played, s_volume[voice.channel], false, wait);
    }
    if (s_music.wave)
        add(*s_music.wave, s_music.played, s_volume[ChannelMusic], true, 0);
    if (s_ambience.wave)
        add(*s_ambience.wave, s_ambience.played, s_volume[ChannelAmbient], true, 0);
    for (size_t i = 0; i < sum.size(); ++i)
        out[i] = int16_t(std::max(-32768, std::min(32767, sum[i])));
}

void AudioCallback(void*, Uint8* stream, int length)
{
    Mix(reinterpret_cast<int16_t*>(stream), size_t(length) / (sizeof(int16_t) * kOutputChannels));
}

// The capture driver's step: mixes the output frames the process clock has passed since the last
// step, as a device would have played them. Every change to what sounds steps it first, so a
// change is heard from its moment on. A capture keeps at most kMostWaveFrames.
void CatchUpCapture()
{
    if (!s_capturing)
        return;
    const uint64_t due = std::min<uint64_t>(
        uint64_t(DWORD(GetTickCount() - s_captureStart)) * kOutputRate / 1000, kMostWaveFrames);
    const size_t have = s_captured.size() / kOutputChannels;
    if (due <= have)
        return;
    s_captured.resize(size_t(due) * kOutputChannels);
    Mix(s_captured.data() + have * kOutputChannels, size_t(due) - have);
}

// A capture asked for by the environment is written as a wave file when the sound library ends.
void WriteCaptureFile()
{
    if (s_captureFile.empty())
        return;
    CatchUpCapture();
    auto le32 = [](uint32_t v) {
        return std::string{char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255), char((v >> 24) & 255)};
    };
    auto le16 = [](uint16_t v) { return std::string{char(v & 255), char((v >> 8) & 255)}; };
    const uint32_t bytes = uint32_t(s_captured.size() * sizeof(int16_t));
    std::string header = "RIFF" + le32(36 + bytes) + "WAVEfmt " + le32(16) + le16(1) + le16(kOutputChannels) +
                         le32(kOutputRate) + le32(kOutputRate * kOutputChannels * 2) +
                         le16(kOutputChannels * 2) + le16(16) + "data" + le32(bytes);
    if (FILE* file = std::fopen(s_captureFile.c_str(), "wb"))
    {
        std::fwrite(header.data(), 1, header.size(), file);
        std::fwrite(s_captured.data(), sizeof(int16_t), s_captured.size(), file);
        std::fclose(file);
    }
    s_captureFile.clear();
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
    if (s_deviceTried || s_shutDown || s_capturing)
        return;
    s_deviceTried = true;
    // PARVELLA_SOUND_CAPTURE names a file the program's sound goes to instead of a device.
    const char* captureFile = std::getenv("PARVELLA_SOUND_CAPTURE");
    if (captureFile && *captureFile)
    {
        StartCapture();
        s_captureFile = captureFile;
        return;
    }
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
    if (!data || size < 12)
    {
        error = "not a RIFF wave file";
        return false;
    }
    if (size > kMostWaveBytes)
    {
        error = "the file is too large";
        return false;
    }
    // SDL sets aside the room a chunk says it has before it reads it: a chunk that says it is larger
    // than the file is refused first, so that a few damaged bytes never ask for gigabytes.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    {
        error = "not a RIFF wave file";
        return false;
    }
    for (size_t at = 12; at + 8 <= size;)
    {
        const uint32_t chunk = uint32_t(data[at + 4]) | uint32_t(data[at + 5]) << 8 | uint32_t(data[at + 6]) << 16 |
                               uint32_t(data[at + 7]) << 24;
        if (chunk > size - at - 8)
        {
            error = "the file is cut short";
            return false;
        }
        at += 8 + size_t(chunk) + (chunk & 1);
    }
    // SDL's reader, strict about a file cut short or whose sizes disagree with it.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "force");
    SDL_RWops* memory = SDL_RWFromConstMem(data, int(size));
    if (!memory)
    {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec source{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(memory, 1, &source, &samples, &length))
    {
        error = std::string("the file cannot be read: ") + SDL_GetError();
        return false;
    }
    std::unique_ptr<Uint8, void (*)(Uint8*)> held(samples, SDL_FreeWAV);
    const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(source.format) / 8) * source.channels;
    const size_t sourceFrames = frameBytes ? length / frameBytes : 0;
    if (sourceFrames == 0)
    {
        error = "the file has no samples";
        return false;
    }
    if (source.freq < 8000 || source.freq > 192000)
    {
        error = "the sample rate is not one the mixer plays";
        return false;
    }
    if (double(sourceFrames) * kOutputRate / source.freq > double(kMostWaveFrames))
    {
        error = "the sound is too long";
        return false;
    }
    // SDL converts the samples to the mixer's format, channels and rate.
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, source.format, source.channels, source.freq, AUDIO_S16SYS, kOutputChannels,
                          kOutputRate) < 0)
    {
        error = std::string("the samples cannot be converted: ") + SDL_GetError();
        return false;
    }
    const size_t sourceBytes = sourceFrames * frameBytes;
    std::vector<Uint8> work(sourceBytes * size_t(std::max(1, convert.len_mult)));
    std::memcpy(work.data(), samples, sourceBytes);
    convert.buf = work.data();
    convert.len = int(sourceBytes);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0)
    {
        error = std::string("the samples cannot be converted: ") + SDL_GetError();
        return false;
    }
    const size_t convertedBytes = convert.needed ? size_t(convert.len_cvt) : sourceBytes;
    Wave wave;
    wave.samples.resize(convertedBytes / sizeof(int16_t));
    if (wave.Frames() == 0)
    {
        error = "the samples cannot be converted";
        return false;
    }
    std::memcpy(wave.samples.data(), work.data(), wave.samples.size() * sizeof(int16_t));
    if (wave.Frames() > kMostWaveFrames)
    {
        error = "the sound is too long";
        return false;
    }
    wave.samples.resize(wave.Frames() * kOutputChannels);
    // A mono file's frames carry the same sample on both channels: one is kept.
    static_assert(kOutputChannels == 2, "a frame's channels are compared as a pair");
    bool same = source.channels == 1;
    for (size_t i = 0; same && i < wave.samples.size(); i += kOutputChannels)
        same = wave.samples[i] == wave.samples[i + 1];
    if (same)
    {
        for (size_t frame = 0; frame < wave.samples.size() / kOutputChannels; ++frame)
            wave.samples[frame] = wave.samples[frame * kOutputChannels];
        wave.samples.resize(wave.samples.size() / kOutputChannels);
        wave.samples.shrink_to_fit();
        wave.channels = 1;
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

std::string AmbienceFile(int track)
{
    for (const NumberedFile& entry : kAmbience)
        if (entry.number == track)
            return entry.file;
    return std::string();
}

bool StartSample(const std::string& name, Channel channel, int delayMs)
{
    if (s_shutDown)
        return false;
    std::shared_ptr<const Wave> wave = LoadSound(name);
    if (!wave)
        return false;
    OpenDevice();
    CatchUpCapture();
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
    voice.delay = size_t(std::max(0, std::min(delayMs, 60000))) * kOutputRate / 1000;
    s_voices.push_back(std::move(voice));
    s_names.push_back(name);
    return true;
}

int SampleMilliseconds(const std::string& name)
{
    std::shared_ptr<const Wave> wave = LoadSound(name);
    return wave ? int(wave->Frames() * 1000 / kOutputRate) : 0;
}

void StopAllSamples()
{
    CatchUpCapture();
    std::lock_guard<std::mutex> hold(s_lock);
    s_voices.clear();
    s_names.clear();
}

const std::vector<std::string>& SoundingSamples()
{
    return s_names;
}

namespace
{
// Starts a looping track (music or ambience) of a file in place of the loop's last one.
bool StartLoop(Music& loop, int track, const std::string& file)
{
    if (s_shutDown)
        return false;
    std::shared_ptr<const Wave> wave;
    if (!file.empty())
    {
        const std::string folder = Files::InstallFolder();
        wave = LoadSound(folder.empty() ? file : folder + "\\" + file);
    }
    if (wave)
        OpenDevice();
    CatchUpCapture();
    std::lock_guard<std::mutex> hold(s_lock);
    loop.track = track;
    loop.wave = std::move(wave);
    loop.played = 0;
    return loop.wave != nullptr;
}

void StopLoop(Music& loop)
{
    CatchUpCapture();
    std::lock_guard<std::mutex> hold(s_lock);
    loop = Music();
}

int LoopTrack(const Music& loop)
{
    std::lock_guard<std::mutex> hold(s_lock);
    return loop.track;
}
} // namespace

bool StartMusic(int track)
{
    return StartLoop(s_music, track, MusicFile(track));
}

void StopMusic()
{
    StopLoop(s_music);
}

int CurrentMusic()
{
    return LoopTrack(s_music);
}

bool StartAmbience(int track)
{
    return StartLoop(s_ambience, track, AmbienceFile(track));
}

void StopAmbience()
{
    StopLoop(s_ambience);
}

int CurrentAmbience()
{
    return LoopTrack(s_ambience);
}

void SetVolume(Channel channel, int percent)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    CatchUpCapture();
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

void StartCapture()
{
    CloseDevice();
    s_capturing = true;
    s_captureStart = GetTickCount();
    s_captured.clear();
}

bool IsCapturing()
{
    return s_capturing;
}

const std::vector<int16_t>& Captured()
{
    CatchUpCapture();
    return s_captured;
}

void CaptureToFileAtEnd(const std::string& path)
{
    StartCapture();
    s_captureFile = path;
}

void StopCapture()
{
    WriteCaptureFile();
    s_capturing = false;
    s_captured.clear();
    s_captured.shrink_to_fit();
}

void ResetForTest()
{
    StopCapture();
    CloseDevice();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    s_shutDown = false;
    StopAllSamples();
    StopMusic();
    StopAmbience();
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
    SoundLibrary::WriteCaptureFile();
    SoundLibrary::s_shutDown = true;
    SoundLibrary::StopAllSamples();
    SoundLibrary::StopMusic();
    SoundLibrary::StopAmbience();
    SoundLibrary::CloseDevice();
}
