/*
 * Tests the wave parser on files built in memory, then the sound service on real files. The parser
 * tests start from a sound header and change fields to see what is converted and what is refused.
 * The service tests send commands through CSoundCommand, with the volumes and the enabled switch
 * set in the kernel's machine settings, and read the outcome from SoundLibrary. That library and
 * the install folder are shared by the whole process, so the fixture resets them around each test.
 */
#include "EngineTypes/MachineSettings.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/SystemCommand.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Utils/InstallDir.h"
#include "Platform/Win/Files.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

namespace
{
// A wave file in memory: a header, a format chunk and the samples, with fields a test may spoil.
struct WaveBytes
{
    // The WAVE format tag: 1 is PCM, 3 is floating point.
    int format = 1;
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    int blockAlign = -1; // -1: right for the format
    std::string samples;
    bool formatFirst = true;
    // Added to the stated size of the data chunk only; the samples themselves stay as they are, so
    // header and content disagree.
    int dataSizeExtra = 0;

    std::string Bytes() const
    {
        // RIFF numbers are stored low byte first. Shifting gives that order on any machine: 22050
        // is 0x5622 and becomes the bytes 22 56 in hex.
        auto le16 = [](int v) { return std::string{char(v & 255), char((v >> 8) & 255)}; };
        auto le32 = [](uint32_t v) {
            return std::string{char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255),
                               char((v >> 24) & 255)};
        };
        // Mono 16-bit sound gives 1 * 16 / 8 = 2 bytes a frame. Any override from 0 up is written
        // as it is, even if it contradicts the other fields.
        const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
        // The stated chunk size of 16 is the sum of the fields after it: 2 + 2 + 4 + 4 + 2 + 2.
        std::string fmt = "fmt " + le32(16) + le16(format) + le16(channels) + le32(rate) +
                          le32(uint32_t(rate * align)) + le16(align) + le16(bits);
        // The sum is cut to 32 bits, so a negative extra wraps: 8 bytes of samples with -100 are
        // stated as 4294967204.
        std::string data = "data" + le32(uint32_t(samples.size() + dataSizeExtra)) + samples;
        std::string body = "WAVE" + (formatFirst ? fmt + data : data + fmt);
        // The RIFF size counts "WAVE" and both chunks but not the 8 bytes of tag and size in front
        // of them.
        return "RIFF" + le32(uint32_t(body.size())) + body;
    }
};

std::string Samples16(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
    {
        // Masking keeps the two's complement bytes of negative values: -16384 is 0xC000 and is
        // written as 00 C0.
        out += char(v & 255);
        out += char((v >> 8) & 255);
    }
    return out;
}

bool Parse(const std::string& bytes, SoundLibrary::Wave& wave, std::string& error)
{
    return SoundLibrary::ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wave, error);
}

TEST(WaveReaderTest, PcmAndFloatSoundsAreConvertedToTheMixersFormat)
{
    WaveBytes mono16;
    // At the output rate no resampling takes place, so the samples can be compared almost exactly.
    mono16.rate = SoundLibrary::kOutputRate;
    mono16.samples = Samples16({0, 16384, -16384, 32767});
    SoundLibrary::Wave wave;
    std::string error;
    ASSERT_TRUE(Parse(mono16.Bytes(), wave, error)) << error;
    ASSERT_EQ(wave.Frames(), 4u);
    EXPECT_NEAR(wave.Sample(1, 0), 16384, 1); // left and right both carry the mono sample
    EXPECT_NEAR(wave.Sample(1, 1), 16384, 1);
    EXPECT_NEAR(wave.Sample(2, 0), -16384, 1);
    EXPECT_NEAR(wave.Sample(3, 0), 32767, 1);
    // Kept once, not once a channel.
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.samples.size(), 4u);

    // Half the rate: twice the frames, a slow ramp staying the same ramp (away from its ends, where
    // the resampler's filter reaches past the sound).
    WaveBytes half = mono16;
    half.rate = SoundLibrary::kOutputRate / 2;
    half.samples.clear();
    for (int i = 0; i < 64; ++i)
        half.samples += Samples16({i * 400});
    ASSERT_TRUE(Parse(half.Bytes(), wave, error)) << error;
    ASSERT_EQ(wave.Frames(), 128u);
    // Output frame f lies at input frame f / 2, whose value is f / 2 * 400 = f * 200. Frame 64
    // should therefore be near 12800, and the tolerance of 600 is three output steps.
    for (size_t frame : {32u, 64u, 65u, 96u})
        EXPECT_NEAR(wave.Sample(frame, 0), frame * 200.0, 600.0) << frame;
    EXPECT_EQ(wave.samples.size(), 128u) << "a mono file resampled is still kept once";

    WaveBytes stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    stereo8.rate = SoundLibrary::kOutputRate;
    // 8-bit wave samples are unsigned with silence at 128, so the left sample must become 0 and
    // the right one nearly full scale.
    stereo8.samples = std::string{char(128), char(255)};
    ASSERT_TRUE(Parse(stereo8.Bytes(), wave, error)) << error;
    EXPECT_EQ(wave.Sample(0, 0), 0);
    EXPECT_GT(wave.Sample(0, 1), 32000);
    EXPECT_EQ(wave.channels, 2);

    WaveBytes floats;
    floats.format = 3;
    floats.bits = 32;
    floats.rate = SoundLibrary::kOutputRate;
    const float values[] = {0.5f, -2.0f};
    floats.samples.assign(reinterpret_cast<const char*>(values), sizeof values);
    ASSERT_TRUE(Parse(floats.Bytes(), wave, error)) << error;
    EXPECT_NEAR(wave.Sample(0, 0), 16383, 1);
    // The sound is mono, so asking for channel 1 gives the same sample as channel 0. The value
    // -2.0 lies below the range of -1 to 1.
    EXPECT_NEAR(wave.Sample(1, 1), -32767, 1) << "out-of-range samples are clamped";
}

TEST(WaveReaderTest, DamagedAndUnplayableFilesAreRefusedWithAReason)
{
    // The cases capture this by reference and build their bytes when the loop calls them, so it
    // must outlive the loop. Each one that edits fields works on its own copy, which keeps the
    // damage from reaching the next case.
    WaveBytes good;
    good.samples = Samples16({1, 2, 3, 4});
    struct Case
    {
        const char* why;
        std::function<std::string()> bytes;
    } cases[] = {
        {"empty", [] { return std::string(); }},
        {"not RIFF", [&] { return "RIFX" + good.Bytes().substr(4); }},
        {"cut in the header", [&] { return good.Bytes().substr(0, 10); }},
        {"cut in the samples", [&] { return good.Bytes().substr(0, good.Bytes().size() - 3); }},
        {"data size beyond the file",
         [&]
         {
             WaveBytes w = good;
             w.dataSizeExtra = 1000;
             return w.Bytes();
         }},
        {"data size wrapping",
         [&]
         {
             WaveBytes w = good;
             // Stated as a huge unsigned size after wrapping; a bounds check that adds it to an
             // offset in 32 bits could wrap back and let it pass.
             w.dataSizeExtra = -100;
             return w.Bytes();
         }},
        {"samples before the format",
         [&]
         {
             WaveBytes w = good;
             w.formatFirst = false;
             return w.Bytes();
         }},
        {"compressed",
         [&]
         {
             WaveBytes w = good;
             w.format = 2;
             return w.Bytes();
         }},
        {"three channels",
         [&]
         {
             WaveBytes w = good;
             w.channels = 3;
             return w.Bytes();
         }},
        {"no channels",
         [&]
         {
             WaveBytes w = good;
             // The computed block size becomes 0 as well, so a parser that divides by it before
             // checking would fail here.
             w.channels = 0;
             return w.Bytes();
         }},
        {"12 bits",
         [&]
         {
             WaveBytes w = good;
             // The block size comes out as 12 / 8 = 1 by integer division.
             w.bits = 12;
             return w.Bytes();
         }},
        {"rate zero",
         [&]
         {
             WaveBytes w = good;
             w.rate = 0;
             return w.Bytes();
         }},
        {"rate too high",
         [&]
         {
             WaveBytes w = good;
             w.rate = 1000000;
             return w.Bytes();
         }},
        {"wrong block size",
         [&]
         {
             WaveBytes w = good;
             // Mono 16-bit frames take 2 bytes, so 7 contradicts the other fields.
             w.blockAlign = 7;
             return w.Bytes();
         }},
        {"no samples",
         [&]
         {
             WaveBytes w = good;
             w.samples.clear();
             return w.Bytes();
         }},
    };
    for (const Case& c : cases)
    {
        SoundLibrary::Wave wave;
        // A recognisable old content, to show that a refused file leaves the caller's wave alone.
        wave.samples = {7, 7};
        std::string error;
        EXPECT_FALSE(Parse(c.bytes(), wave, error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        EXPECT_EQ(wave.samples, (std::vector<int16_t>{7, 7})) << c.why << ": the target is untouched";
    }
}

// The sound service over the sound library with our own files, on SDL's dummy audio driver.
class SoundServiceTest : public TempUserFolderTest
{
protected:
    SoundServiceTest()
    {
        SoundLibrary::ResetForTest();
        // Must be read before SetInstallDir replaces the folder, since the destructor puts this
        // value back.
        m_installed = Files::InstallFolder();
        SetInstallDirCandidates({PARVELLA_SOURCE_DATA});
        SetInstallDir();
        CSystemCommand::ResetLiveSettings();
    }
    ~SoundServiceTest() override
    {
        // The kernel is a member, so it is still alive while this body runs and is destroyed only
        // afterwards.
        SoundLibrary::ResetForTest();
        CSystemCommand::ResetLiveSettings();
        Files::SetInstallFolder(m_installed);
    }

    // Pulls 4096 frames straight from the mixer, without waiting for the audio device. The buffer
    // has one value for each channel of a frame. One non-zero value is enough, so false means that
    // the whole stretch was silent.
    bool MusicIsHeard()
    {
        std::vector<int16_t> out(4096 * SoundLibrary::kOutputChannels);
        SoundLibrary::MixForTest(out.data(), 4096);
        for (int16_t v : out)
            if (v != 0)
                return true;
        return false;
    }

    std::string m_installed;
    CGolfKernel m_kernel;
};

TEST_F(SoundServiceTest, EverySoundAndMusicOfTheGameIsOneOfOurOwnFiles)
{
    std::vector<std::string> files;
    for (int n : {1, 2, 3, 4, 5, 100, 101, 102, 103, 104, 105, 106})
        files.push_back(SoundLibrary::SampleFile(n));
    for (int track : {9, 20})
        files.push_back(SoundLibrary::MusicFile(track));
    files.push_back(SoundLibrary::AmbienceFile(1));
    for (const std::string& file : files)
    {
        std::string bytes;
        // An unreadable file ends the test here, while one that merely fails to parse is reported
        // and the loop goes on.
        ASSERT_TRUE(
            Files::ReadWholeFile(Files::MapPath((Files::InstallFolder() + "\\" + file).c_str()), bytes))
            << file;
        SoundLibrary::Wave wave;
        std::string error;
        EXPECT_TRUE(Parse(bytes, wave, error)) << file << ": " << error;
    }
    EXPECT_TRUE(SoundLibrary::MusicFile(7).empty());
    EXPECT_TRUE(SoundLibrary::MusicFile(1).empty()) << "a game has no music: its course has its ambience";
    EXPECT_EQ(SoundLibrary::SampleFile(999), SoundLibrary::SampleFile(5)) << "other numbers click";
}

TEST_F(SoundServiceTest, SoundsPlayThroughTheDeviceAtTheSettingsVolumes)
{
    CMachineSettings* machine = m_kernel.MachineSettings();
    machine->MusicVolume(35);
    machine->UsrInitVolume(60);
    EXPECT_TRUE(CSoundCommand().Play(5));
    EXPECT_TRUE(SoundLibrary::IsDeviceOpen()) << "the dummy driver opens";
    size_t frames = 0;
    ASSERT_TRUE(SoundLibrary::VoiceFrames(0, &frames, nullptr));
    EXPECT_GT(frames, 1000u);
    EXPECT_EQ(SoundLibrary::GetVolume(SoundLibrary::ChannelInterface), 60);
    CSoundCommand().StartMusic(9);
    EXPECT_EQ(SoundLibrary::GetVolume(SoundLibrary::ChannelMusic), 35);
    EXPECT_TRUE(MusicIsHeard());
    machine->MusicVolume(0);
    // Applies the changed setting to the music already started; the mixer is listened to only
    // after this call.
    CSoundCommand().TurnOn();
    EXPECT_FALSE(MusicIsHeard()) << "music at no volume";

    AIL_shutdown();
    EXPECT_FALSE(SoundLibrary::IsDeviceOpen());
    // After a shutdown, Play reports failure instead of opening the device again.
    EXPECT_FALSE(CSoundCommand().Play(5));
}

TEST_F(SoundServiceTest, WithTheSoundDisabledInTheSettingsNothingPlays)
{
    m_kernel.MachineSettings()->SoundIsEnabled(false);
    EXPECT_FALSE(CSoundCommand().Play(5));
    CSoundCommand().StartMusic(9);
    // Two states are compared: the library holds the track that is really playing, with 0 for
    // none, and the sound manager holds the track that was chosen. TurnOn later starts the chosen
    // one, without another StartMusic.
    EXPECT_EQ(SoundLibrary::CurrentMusic(), 0);
    EXPECT_EQ(m_kernel.SoundManager()->CurrentMusic(), 9) << "the choice is kept for later";
    m_kernel.MachineSettings()->SoundIsEnabled(true);
    CSoundCommand().TurnOn();
    EXPECT_EQ(SoundLibrary::CurrentMusic(), 9);
    EXPECT_TRUE(CSoundCommand().Play(5));
}

TEST_F(SoundServiceTest, MissingAndDamagedSoundFilesAreSilentLoggedOnceAndNeverStopTheGame)
{
    const std::string damaged = m_userFolder.File("damaged.wav");
    std::ofstream(damaged) << "RIFF....WAVEfmt nonsense";
    const std::string cut = m_userFolder.File("cut.wav");
    WaveBytes w;
    w.samples = Samples16({1, 2, 3, 4});
    // The first 36 bytes are the RIFF header and the format chunk. Cutting at 40 keeps the "data"
    // tag but loses its size.
    std::ofstream(cut, std::ios::binary) << w.Bytes().substr(0, 40);
    // The second round asks for the same files again, which must not raise the count of refusals.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_FALSE(CSoundCommand().Play(damaged.c_str(), false));
        EXPECT_FALSE(CSoundCommand().Play(cut.c_str(), true));
        EXPECT_FALSE(CSoundCommand().Play(m_userFolder.File("none.wav").c_str(), true));
    }
    // Three files were asked for, but none.wav does not count: a path that does not exist is
    // silent without a refusal.
    EXPECT_EQ(SoundLibrary::RefusedFiles(), 2) << "each damaged file is named once";
    EXPECT_NE(SoundLibrary::LastRefusal().find("cut.wav"), std::string::npos);
    EXPECT_TRUE(SoundLibrary::SoundingSamples().empty());

    // Without our files (an install folder that lacks them), numbered sounds and music are silent.
    Files::SetInstallFolder(m_userFolder.Path());
    EXPECT_FALSE(CSoundCommand().Play(5));
    CSoundCommand().StartMusic(9);
    EXPECT_FALSE(MusicIsHeard());
    // The two from before, plus one for sound 5 and one for music 9.
    EXPECT_EQ(SoundLibrary::RefusedFiles(), 4);
    // A good sound still plays afterwards.
    Files::SetInstallFolder(m_installed.empty() ? std::string(PARVELLA_SOURCE_DATA) : m_installed);
    SetInstallDir();
    // Sound 4 was not asked for earlier in this test, so no refusal of it can be remembered.
    EXPECT_TRUE(CSoundCommand().Play(4));
}
} // namespace
