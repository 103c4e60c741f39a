// The engine's sound service: the sound command reaches the kernel's sound manager, which plays
// through the sound library with the volumes and the on/off switch of the machine settings.

#include "EngineTypes/MachineSettings.h"
#include "Engine/Commands.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/SpokenLines.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Win/Files.h"

namespace
{
// The machine settings of the kernel, or null when there is none.
CMachineSettings* Machine()
{
    // The kernel is looked up afresh on each call and no pointer is kept, so the helpers below
    // follow whichever kernel exists at that moment.
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    return kernel ? kernel->MachineSettings() : nullptr;
}

// Whether the player lets the game make sounds at all.
bool SoundEnabled()
{
    CMachineSettings* machine = Machine();
    // Without settings the sound counts as on; only a settings record that says no silences it.
    return !machine || machine->SoundIsEnabled();
}

// Hands the settings' volumes to the library, so a change in the options is heard at once.
void ApplyVolumes()
{
    CMachineSettings* machine = Machine();
    // With no settings nothing is handed over, and the library keeps the volumes it had.
    if (!machine)
        return;
    SoundLibrary::SetVolume(SoundLibrary::ChannelInterface, machine->UsrInitVolume());
    SoundLibrary::SetVolume(SoundLibrary::ChannelGolfer, machine->GolferVolume());
    SoundLibrary::SetVolume(SoundLibrary::ChannelCaddie, machine->CaddieVolume());
    SoundLibrary::SetVolume(SoundLibrary::ChannelCrowd, machine->CrowdVolume());
    SoundLibrary::SetVolume(SoundLibrary::ChannelAmbient, machine->AmbientVolume());
    SoundLibrary::SetVolume(SoundLibrary::ChannelAnnouncer, machine->TVAnnounceVolume());
    SoundLibrary::SetVolume(SoundLibrary::ChannelMusic, machine->MusicVolume());
}

// The volume channel of a numbered sound: the interface's below the game's own numbers.
SoundLibrary::Channel ChannelOf(int sound)
{
    switch (sound)
    {
    case SoundLibrary::SoundSwing:
    case SoundLibrary::SoundImpact:
    case SoundLibrary::SoundPutt:
    case SoundLibrary::SoundBallInCup:
    case SoundLibrary::SoundSwingWood:
    case SoundLibrary::SoundSwingWedge:
    case SoundLibrary::SoundImpactWood:
    case SoundLibrary::SoundImpactWedge:
    case SoundLibrary::SoundLandFairway:
    case SoundLibrary::SoundLandRough:
    case SoundLibrary::SoundLandGreen:
    case SoundLibrary::SoundLandSand:
    case SoundLibrary::SoundLandWater:
    case SoundLibrary::SoundLandTrees:
        return SoundLibrary::ChannelGolfer;
    case SoundLibrary::SoundCrowdApplause:
    case SoundLibrary::SoundCrowdGroan:
    case SoundLibrary::SoundCrowdCheer:
        return SoundLibrary::ChannelCrowd;
    case SoundLibrary::SoundBirds:
        return SoundLibrary::ChannelAmbient;
    // A number not listed above follows the interface volume, so a new sound of the game needs its
    // own case to follow another one.
    default:
        return SoundLibrary::ChannelInterface;
    }
}
} // namespace

bool CSoundCommand::Play(int sound)
{
    // The test of m_kernel comes first, so a command without a kernel answers false, the same
    // answer as for a sound that does not start.
    return m_kernel && m_kernel->SoundManager()->Play(sound);
}

bool CSoundCommand::Play(const char* path, bool stream)
{
    return m_kernel && m_kernel->SoundManager()->Play(path, stream);
}

int CSoundCommand::SpeakLine(const char* speaker, const char* event, const char* kase)
{
    // The pointers are tested here because Say takes std::string, which must not be built from
    // null. The 0 matches Say's own answer when nothing is heard.
    if (!m_kernel || !speaker || !event || !kase)
        return 0;
    return SpokenLines::Say(speaker, event, kase);
}

void CSoundCommand::FlushAllSounds()
{
    if (m_kernel)
        m_kernel->SoundManager()->FlushAllSounds();
}

void CSoundCommand::StartMusic(int music)
{
    if (m_kernel)
        m_kernel->SoundManager()->StartMusic(music);
}

void CSoundCommand::StopMusic()
{
    if (m_kernel)
        m_kernel->SoundManager()->StopMusic();
}

void CSoundCommand::TurnOn()
{
    if (m_kernel)
        m_kernel->SoundManager()->TurnOn();
}

void CSoundCommand::ApplyVolumes()
{
    if (m_kernel)
        m_kernel->SoundManager()->ApplyVolumes();
}

int CSoundCommand::CurrentMusic() const
{
    // Without a kernel the answer is 0, the value that StopMusic leaves in m_music for no music.
    return m_kernel ? m_kernel->SoundManager()->CurrentMusic() : 0;
}

bool CSoundManager::Play(int sound)
{
    // The request is recorded before any test, so the record also shows sounds that were asked for
    // but not heard.
    EngineCalls::Record("CSoundCommand::Play " + std::to_string(sound));
    if (sound == 0)
        return false;
    // The library takes a sample by name, so sound 12 goes in as "12"; wave files pass their path
    // through the same parameter.
    return PlaySample(std::to_string(sound), ChannelOf(sound));
}

bool CSoundManager::PlayLater(int sound, int delayMs)
{
    EngineCalls::Record("CSoundCommand::Play " + std::to_string(sound) + " in " + std::to_string(delayMs) + " ms");
    if (sound == 0)
        return false;
    // The switches are tested and the volumes handed over now, at the request; this code does not
    // look at them again when the delay has run out.
    return PlaySample(std::to_string(sound), ChannelOf(sound), delayMs);
}

bool CSoundManager::Speak(const std::string& path)
{
    EngineCalls::Record("CSoundCommand::Speak " + path);
    // Mode 0 asks only whether the file exists. The false answer makes SpokenLines::Say report 0
    // milliseconds.
    if (path.empty() || _access(path.c_str(), 0) != 0)
        return false;
    return PlaySample(path, SoundLibrary::ChannelAnnouncer);
}

bool CSoundManager::Play(const char* path, bool stream)
{
    // A null path becomes an empty one, since std::string must not be built from null; the test
    // below then turns it away.
    std::string p = path ? path : "";
    EngineCalls::Record("CSoundCommand::Play " + p);
    // A sound file that is missing is silent, never an error.
    if (p.empty() || _access(p.c_str(), 0) != 0)
        return false;
    // Wave files by path are the caddie's and the course's spoken notes.
    return PlaySample(p, SoundLibrary::ChannelCaddie);
}

// Both Play methods, PlayLater and Speak end here, so the switches, the volumes and the count of
// played sounds are handled in one place.
bool CSoundManager::PlaySample(const std::string& name, int channel, int delayMs)
{
    // Three switches must agree: the manager's own m_on, m_soundSwitch, and the player's setting.
    // Music and ambience test only the first and the last.
    if (!m_on || m_soundSwitch == 0 || !SoundEnabled())
        return false;
    // The volumes go to the library before the sample starts, so that it begins at the current
    // setting.
    ApplyVolumes();
    if (!SoundLibrary::StartSample(name, SoundLibrary::Channel(channel), delayMs))
        return false;
    // Only a sample the library accepted is counted and remembered; a refused one leaves both
    // fields as they were.
    ++m_playCount;
    m_lastPlayed = name;
    return true;
}

void CSoundManager::FlushAllSounds()
{
    EngineCalls::Record("CSoundCommand::FlushAllSounds");
    // Only samples are stopped here. m_music stays as it is, so a later TurnOn still knows which
    // music is wanted.
    SoundLibrary::StopAllSamples();
    ++m_flushCount;
}

void CSoundManager::StartMusic(int music)
{
    // The wanted music is kept even when the sound is off, because TurnOn reads it to start the
    // music later.
    m_music = music;
    EngineCalls::Record("CSoundCommand::StartMusic " + std::to_string(music));
    if (m_on && SoundEnabled())
    {
        ApplyVolumes();
        SoundLibrary::StartMusic(music);
    }
    else
        SoundLibrary::StopMusic();
}

void CSoundManager::StopMusic()
{
    // Clearing the number keeps a later TurnOn from bringing the music back.
    m_music = 0;
    EngineCalls::Record("CSoundCommand::StopMusic");
    SoundLibrary::StopMusic();
}

void CSoundManager::StartAmbience(int track)
{
    EngineCalls::Record("CSoundCommand::StartAmbience " + std::to_string(track));
    // Unlike music, the track is not kept in a field here: after TurnOff, ambience needs a new
    // call of this method, as TurnOn does not start it.
    if (m_on && SoundEnabled())
    {
        ApplyVolumes();
        SoundLibrary::StartAmbience(track);
    }
    else
        SoundLibrary::StopAmbience();
}

void CSoundManager::StopAmbience()
{
    EngineCalls::Record("CSoundCommand::StopAmbience");
    SoundLibrary::StopAmbience();
}

int CSoundManager::CurrentAmbience() const
{
    return SoundLibrary::CurrentAmbience();
}

void CSoundManager::TurnOn()
{
    // m_on is set even if the settings forbid sound, so sounds asked for after the settings change
    // can play without another TurnOn.
    m_on = true;
    EngineCalls::Record("CSoundCommand::TurnOn");
    if (!SoundEnabled())
    {
        // The settings keep the sound off: nothing plays until they let it.
        SoundLibrary::StopAllSamples();
        SoundLibrary::StopMusic();
        SoundLibrary::StopAmbience();
        return;
    }
    ApplyVolumes();
    // Music that is already the wanted one is not started again, so calling TurnOn twice does not
    // restart it. After StartMusic(3) and TurnOff, m_music is still 3 and the music is started
    // here.
    if (m_music != 0 && SoundLibrary::CurrentMusic() != m_music)
        SoundLibrary::StartMusic(m_music);
}

// The leading :: picks the free function at the top; without it the method would call itself
// without end.
void CSoundManager::ApplyVolumes()
{
    ::ApplyVolumes();
}

void CSoundManager::TurnOff()
{
    // m_music is left alone on purpose of TurnOn, which uses it to resume.
    m_on = false;
    EngineCalls::Record("CSoundCommand::TurnOff");
    SoundLibrary::StopAllSamples();
    SoundLibrary::StopMusic();
    SoundLibrary::StopAmbience();
}
