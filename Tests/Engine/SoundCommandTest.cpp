/*
 * Checks that a sound or music request made through CSoundCommand reaches the kernel's
 * CSoundManager and then SoundLibrary. The commands are temporaries given no kernel, so the
 * fixture keeps one alive for them, and the last test runs without it. Results are read at each
 * level: the command's return value, the manager's counts and chosen music, and what the library
 * reports as sounding. The library and the call log are static state, which is why the fixture
 * resets them around each test.
 */
#include "Engine/Commands.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Utils/InstallDir.h"
#include "Platform/Win/Files.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace
{
class SoundCommandTest : public TempUserFolderTest
{
protected:
    SoundCommandTest()
    {
        // The members are built before this body runs, so the kernel already exists when the
        // library is reset.
        SoundLibrary::ResetForTest();
        EngineCalls::Clear();
        // The numbered sounds are our own files in the install folder.
        SetInstallDirCandidates({PARVELLA_SOURCE_DATA});
        SetInstallDir();
    }
    ~SoundCommandTest() override { SoundLibrary::ResetForTest(); }

    std::vector<std::string> Sounding() const { return SoundLibrary::SoundingSamples(); }

    CGolfKernel m_kernel;
    // Must stay declared after m_kernel: members are initialised in declaration order, and this
    // initialiser calls into the kernel.
    CSoundManager* m_sound = m_kernel.SoundManager();
};
} // namespace

TEST_F(SoundCommandTest, SoundsAndMusicGoThroughTheKernelsSoundManager)
{
    // A spoken note: any wave file (here one of the interface's).
    const std::string wave = m_userFolder.File("hole16.wav");
    std::string bytes;
    ASSERT_TRUE(Files::ReadWholeFile(std::string(PARVELLA_SOURCE_DATA) + "/Sounds/click.wav", bytes));
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before Play opens it.
    std::ofstream(wave, std::ios::binary) << bytes;

    EXPECT_TRUE(CSoundCommand().Play(5));
    EXPECT_TRUE(CSoundCommand().Play(wave.c_str(), true));
    EXPECT_EQ(m_sound->PlayCount(), 2);
    EXPECT_EQ(m_sound->LastPlayed(), wave);
    // A numbered sound is listed by its number as text, a file by its path, in the order they were
    // started.
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"5", wave}));
    EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 5"), 1);

    CSoundCommand().StartMusic(9);
    EXPECT_EQ(m_sound->CurrentMusic(), 9);
    EXPECT_EQ(SoundLibrary::CurrentMusic(), 9);

    // Flushing stops every sound but not the music.
    CSoundCommand().FlushAllSounds();
    EXPECT_EQ(m_sound->FlushCount(), 1);
    EXPECT_TRUE(Sounding().empty());
    EXPECT_EQ(SoundLibrary::CurrentMusic(), 9);

    CSoundCommand().StopMusic();
    EXPECT_EQ(m_sound->CurrentMusic(), 0);
    EXPECT_EQ(SoundLibrary::CurrentMusic(), 0);
}

TEST_F(SoundCommandTest, NothingSoundsThatCannot)
{
    // Each case spoils one condition in setUp, then play must return false; why labels a failure.
    struct Case
    {
        const char* why;
        std::function<void()> setUp;
        std::function<bool()> play;
    } cases[] = {
        {"sound 0 is silence", [] {}, [] { return CSoundCommand().Play(0); }},
        {"a missing file is silent", [] {},
         [this] { return CSoundCommand().Play(m_userFolder.File("none.wav").c_str(), true); }},
        {"no path", [] {}, [] { return CSoundCommand().Play(nullptr, false); }},
        {"the switch is clear", [this] { m_sound->m_soundSwitch = 0; },
         [] { return CSoundCommand().Play(5); }},
        {"the sound is off", [this] { m_sound->TurnOff(); }, [] { return CSoundCommand().Play(5); }},
        {"the library has been shut down", [] { AIL_shutdown(); }, [] { return CSoundCommand().Play(5); }},
    };
    for (const Case& c : cases)
    {
        // Undo what the previous case changed before applying this one. The play count runs on
        // across cases, so it is compared with its value just before setUp.
        SoundLibrary::ResetForTest();
        m_sound->m_soundSwitch = 1;
        m_sound->TurnOn();
        const int before = m_sound->PlayCount();
        c.setUp();
        EXPECT_FALSE(c.play()) << c.why;
        EXPECT_EQ(m_sound->PlayCount(), before) << c.why;
        EXPECT_TRUE(Sounding().empty()) << c.why;
    }
}

TEST_F(SoundCommandTest, TurningTheSoundOffAndOnKeepsTheChosenMusic)
{
    CSoundCommand().StartMusic(1);
    CSoundCommand().Play(4);
    m_sound->TurnOff();
    EXPECT_FALSE(m_sound->IsOn());
    EXPECT_TRUE(Sounding().empty());
    EXPECT_EQ(SoundLibrary::CurrentMusic(), 0);

    // Music chosen while the sound is off waits for it to come on.
    CSoundCommand().StartMusic(9);
    EXPECT_EQ(SoundLibrary::CurrentMusic(), 0);
    CSoundCommand().TurnOn();
    EXPECT_TRUE(m_sound->IsOn());
    EXPECT_EQ(SoundLibrary::CurrentMusic(), 9);
    EXPECT_EQ(m_sound->CurrentMusic(), 9);
}

TEST_F(SoundCommandTest, TheLibraryHoldsAFixedNumberOfVoices)
{
    // Sounds 1 to kVoices fill the voices; the three extra plays displace 1, 2 and 3, leaving 4 to
    // kVoices + 3. The play count still includes the displaced sounds.
    for (int i = 1; i <= static_cast<int>(SoundLibrary::kVoices) + 3; ++i)
        EXPECT_TRUE(CSoundCommand().Play(i));
    ASSERT_EQ(Sounding().size(), SoundLibrary::kVoices);
    EXPECT_EQ(Sounding().front(), "4") << "the oldest voices are taken first";
    EXPECT_EQ(Sounding().back(), std::to_string(SoundLibrary::kVoices + 3));
    EXPECT_EQ(m_sound->PlayCount(), static_cast<int>(SoundLibrary::kVoices) + 3);
}

// A plain TEST, because the fixture would create a kernel.
TEST(SoundCommandWithoutKernel, PlaysNothing)
{
    SoundLibrary::ResetForTest();
    ASSERT_EQ(CGolfKernel::GetKernel(), nullptr);
    EXPECT_FALSE(CSoundCommand().Play(5));
    EXPECT_TRUE(SoundLibrary::SoundingSamples().empty());
}
