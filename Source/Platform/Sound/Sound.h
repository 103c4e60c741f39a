#pragma once
// The sound library's process-wide calls. Sounds are wave files of our own (Data/Sounds) mixed
// into one SDL audio device: a fixed number of voices for samples and one music track that loops.
// The library keeps the names of the voices in use as well, so that what plays can be seen where
// there is no audio device (tests, a machine without sound): without a device everything is
// silent but goes on as if it sounded.
//
// A sound file that is missing or damaged is never an error: the sound is silent, and the file is
// named once in the debug trace.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Ends the sound library: every sound stops and its devices are released.
void AIL_shutdown();

namespace SoundLibrary
{
// The number of samples that can sound at once; a new sample takes the oldest one's voice.
constexpr size_t kVoices = 16;

// The mixer's output: every sound is converted to this when it is read.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;

// Volume channels: each sound belongs to one, and each has a volume of 0 to 100 percent.
enum Channel : int
{
    ChannelInterface,
    ChannelGolfer,
    ChannelCaddie,
    ChannelCrowd,
    ChannelAmbient,
    ChannelAnnouncer,
    ChannelMusic,
    ChannelCount,
};

// A sound read from a wave file and converted to the mixer's output: 16-bit samples at
// kOutputRate, interleaved stereo, or one channel when every frame is the same on both (a mono
// file), which the mixer then plays on each: half the memory for the same sound.
struct Wave
{
    std::vector<int16_t> samples;
    int channels = kOutputChannels; // 1 or kOutputChannels
    size_t Frames() const { return samples.size() / size_t(channels); }
    // The sample of an output channel in a frame.
    int16_t Sample(size_t frame, int channel) const
    {
        return samples[frame * size_t(channels) + (channels == 1 ? 0 : size_t(channel))];
    }
};

// The largest wave file read, and the longest sound kept (ten minutes at the output rate).
constexpr size_t kMostWaveBytes = 64u * 1024u * 1024u;
constexpr size_t kMostWaveFrames = size_t(kOutputRate) * 600u;

// Reads a RIFF wave file from memory through SDL's wave reader (PCM, float and the compressed
// formats SDL knows, 8000 to 192000 Hz) and converts it with SDL to the output format. False, with
// the reason in error and out untouched, for anything else or for a file that is cut short or
// inconsistent.
bool ParseWave(const uint8_t* data, size_t size, Wave& out, std::string& error);

bool IsShutDown();
// Starts a sample (an interface or game sound by number, or a wave file by path) on a channel,
// at once or delayMs milliseconds from now (at most a minute; a sound of a moment already known,
// such as a ball's landing). It is given its voice at once. False when the library has been shut
// down, or when the sound's file is missing or damaged: then nothing sounds.
bool StartSample(const std::string& name, Channel channel = ChannelInterface, int delayMs = 0);
// How long a sound plays (milliseconds), reading its file when it was not read yet; 0 for a file
// that is missing or damaged.
int SampleMilliseconds(const std::string& name);
// Stops every sample; the music goes on.
void StopAllSamples();
// The samples given a voice, the oldest first. A voice keeps its sound's name until its voice is
// taken by a newer sample or the samples are stopped.
const std::vector<std::string>& SoundingSamples();
// Starts a music track in place of the one playing; it loops until stopped. False after
// shut-down, and for a track without a file, whose music is silent.
bool StartMusic(int track);
void StopMusic();
// The music track playing, or 0.
int CurrentMusic();
// The ambience of a place (the course's wind), a loop of its own on the ambient channel, heard
// under the music or without it: the ambient volume governs it, not the music's. False after
// shut-down, and for a track without a file.
bool StartAmbience(int track);
void StopAmbience();
// The ambience track playing, or 0.
int CurrentAmbience();

// Volumes in percent (clamped to 0..100).
void SetVolume(Channel channel, int percent);
int GetVolume(Channel channel);

// The files of the numbered sounds and of the music tracks, relative to the install folder.
// A number without a sound of its own has the interface click; a track without music has none
// (an empty name).
std::string SampleFile(int number);
std::string MusicFile(int track);
std::string AmbienceFile(int track);
// The sound numbers of the game's own sounds.
enum GameSound : int
{
    SoundSwing = 100,
    SoundImpact = 101,
    SoundPutt = 102,
    SoundBallInCup = 103,
    SoundCrowdApplause = 104,
    SoundCrowdGroan = 105,
    SoundBirds = 106,
    // The swing and the strike by club (SoundSwing and SoundImpact are an iron's, SoundPutt the
    // putter's tap).
    SoundSwingWood = 110,
    SoundSwingWedge = 111,
    SoundImpactWood = 112,
    SoundImpactWedge = 113,
    // The ball landing, by what it lands on, and striking a tree.
    SoundLandFairway = 120,
    SoundLandRough = 121,
    SoundLandGreen = 122,
    SoundLandSand = 123,
    SoundLandWater = 124,
    SoundLandTrees = 125,
    // The crowd's cheer for a ball holed from off the green or a fine result.
    SoundCrowdCheer = 130,
};

// Whether the audio device is open (it is opened on the first sound).
bool IsDeviceOpen();
// How many files were refused as missing or damaged (each counted once until the next reset),
// and the last one's reason.
int RefusedFiles();
const std::string& LastRefusal();
// What the mixer has of a voice's sound: how many output frames it has and how far it played.
// False for a voice that is not in use.
bool VoiceFrames(size_t voice, size_t* frames, size_t* played);
// Mixes output frames as the device would (tests call it with the device closed).
void MixForTest(int16_t* out, size_t frames);

// The capture driver: from StartCapture on, no device is opened and the mixer runs by the process
// clock into memory instead, as a device would have played it (tests on the manual clock hear the
// output at the moments it was made). Captured gives every output frame since the start, up to the
// clock's now (at most kMostWaveFrames). CaptureToFileAtEnd captures as well and writes the capture
// as a wave file (44100 Hz 16-bit stereo) when the library ends (the program's
// PARVELLA_SOUND_CAPTURE).
void StartCapture();
bool IsCapturing();
const std::vector<int16_t>& Captured();
void CaptureToFileAtEnd(const std::string& path);
void StopCapture();

// Closes the device and forgets everything; tests run the audio through SDL's dummy driver
// (SDL_AUDIODRIVER=dummy is set unless the environment chooses another).
void ResetForTest();
} // namespace SoundLibrary
