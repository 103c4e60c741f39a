// Hardware detection: the capability record made from the graphics device's answers, the display
// mode chosen from it, the video memory probe and the defaults it leads to, and when the timed
// test has to run.

#include "Game/Hardware/HardwareFixture.h"

#include <vector>

namespace
{
class HardwareDetectionTest : public HardwareTestBase
{
};

struct DeviceCase
{
    const char* name;
    uint64_t memory;
    uint32_t maxTexture;
    bool hardware;
    uint32_t availableModes;
    // Expected.
    int mode;
    bool software;
    uint32_t detectedMemory;
    uint32_t animatedGallery; // NumberAnimatedGallery after SetDefaultsForMemory
    bool compressTerrain;
    bool softwareAfterDefaults;
};

const DeviceCase kDevices[] = {
    // A full modern card: the pure-device bit, the highest mode, all 512 probe textures.
    {"Big Card", 8192 * kMiB, 16384, true, 0x7F, 5, false, 134281216u, 10, false, false},
    // Mode 5 and 4 not offered: the walk down stops at the first available one.
    {"Big Card, small monitor", 8192 * kMiB, 16384, true, 0x0F, 3, false, 134281216u, 10, false, false},
    // Textures up to 2048: transform and lighting on the card but no pure device.
    {"Old Card", 64 * kMiB, 2048, true, 0x7F, 3, false, 256u * 262268u, 6, true, false},
    {"Old Card, only the window", 64 * kMiB, 2048, true, 0x03, 1, false, 256u * 262268u, 6, true, false},
    // A driver that does not tell its memory: the probe's first texture fails for another
    // reason than full memory, and 32 MiB is assumed.
    {"Quiet Card", 0, 8192, true, 0x7F, 5, false, 32u << 20, 4, true, false},
    {"Tiny Card", 12 * kMiB, 4096, true, 0x7F, 5, false, 48u * 262268u, 0, true, false},
    // Less than 8 MiB: software mode.
    {"Ancient Card", 6 * kMiB, 4096, true, 0x7F, 5, false, 24u * 262268u, 10, false, true},
    // A software rasteriser: no hardware bits, mode 1 and software rendering.
    {"llvmpipe", 0, 8192, false, 0x7F, 1, true, 32u << 20, 4, true, false},
};
} // namespace

TEST_F(HardwareDetectionTest, TheDeviceAnswersDecideModeMemoryAndDefaults)
{
    for (const DeviceCase& c : kDevices)
    {
        SCOPED_TRACE(c.name);
        FakeGraphicsDevice device(c.name, c.memory, c.maxTexture, c.hardware);
        m_display.SetGraphicsDevice(&device);
        m_display.SetAvailableModes(c.availableModes);
        EXPECT_EQ(m_display.IsHardware(), c.hardware);

        RenderSettingsShell shell(false);
        Render()->SetVideoMode(6);
        Render()->SetBitDepth(1);
        shell.ChooseDisplayMode();
        EXPECT_EQ(static_cast<int>(Render()->VideoMode()), c.mode);
        EXPECT_EQ(Render()->SoftwareMode(), c.software);
        EXPECT_EQ(Render()->BitDepth(), BITDEPTH_16);

        EXPECT_EQ(shell.DetectVideoMemory(), c.detectedMemory);
        EXPECT_EQ(m_display.GetVideoMemoryInUse(), 0u) << "every probe texture is released";

        shell.SetDefaultsForMemory();
        EXPECT_EQ(Render()->NumberAnimatedGallery(), c.animatedGallery);
        EXPECT_EQ(Render()->CompressTerrain(), c.compressTerrain);
        EXPECT_EQ(Render()->SoftwareMode(), c.softwareAfterDefaults);
        EXPECT_EQ(Render()->SkirtDistance(), c.hardware ? 10800u : 3600u);
        EXPECT_EQ(Render()->GrassEffects(), c.hardware);
        m_display.SetGraphicsDevice(&m_device);
    }
}

TEST_F(HardwareDetectionTest, MemoryRowsOfTheDefaults)
{
    struct Row
    {
        uint64_t memory;
        uint32_t gallery;
        bool compressTerrain;
        bool compressGallery;
        bool animatedGallery;
    };
    // Probe textures count 262,268 bytes against 262,144 bytes of device memory each, so the
    // detected figure is a little above the device's.
    const Row rows[] = {
        {128 * kMiB, 10, false, false, true}, {100 * kMiB, 10, false, false, true},
        {80 * kMiB, 8, false, false, true},   {60 * kMiB, 6, true, false, true},
        {40 * kMiB, 4, true, true, false},    {20 * kMiB, 2, true, true, false},
        {9 * kMiB, 0, true, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.memory / kMiB);
        FakeGraphicsDevice device("Card", row.memory, 4096, true);
        m_display.SetGraphicsDevice(&device);
        RenderSettingsShell shell(false);
        shell.SetDefaultsForMemory();
        EXPECT_EQ(Render()->NumberAnimatedGallery(), row.gallery);
        EXPECT_EQ(Render()->CompressTerrain(), row.compressTerrain);
        EXPECT_EQ(Render()->CompressGallery(), row.compressGallery);
        EXPECT_EQ(Render()->AnimatedGallery(), row.animatedGallery);
        EXPECT_FALSE(Render()->SoftwareMode());
        m_display.SetGraphicsDevice(&m_device);
    }
}

TEST_F(HardwareDetectionTest, TheCapabilityRecordStandsForTheDevice)
{
    const DeviceCaps first = m_display.GetCaps();
    EXPECT_EQ(first.DeviceType, 1u);
    EXPECT_EQ(first.MaxTextureWidth, 16384u);

    // Another card, or the same card with other memory, is another device.
    FakeGraphicsDevice renamed("Test Card 9001", m_device.m_info.videoMemoryBytes, 16384, true);
    m_display.SetGraphicsDevice(&renamed);
    EXPECT_NE(std::memcmp(&first, &m_display.GetCaps(), sizeof(first)), 0);
    FakeGraphicsDevice bigger("Test Card 9000", 2 * m_device.m_info.videoMemoryBytes, 16384, true);
    m_display.SetGraphicsDevice(&bigger);
    EXPECT_NE(std::memcmp(&first, &m_display.GetCaps(), sizeof(first)), 0);

    // The same answers give the same record, byte for byte.
    FakeGraphicsDevice same("Test Card 9000", m_device.m_info.videoMemoryBytes, 16384, true);
    m_display.SetGraphicsDevice(&same);
    EXPECT_EQ(std::memcmp(&first, &m_display.GetCaps(), sizeof(first)), 0);

    // A device that cannot answer leaves the built-in answers.
    FakeGraphicsDevice silent("x", 0, 0, false);
    silent.m_answers = false;
    m_display.SetGraphicsDevice(&silent);
    EXPECT_TRUE(m_display.IsHardware());
    EXPECT_EQ(m_display.GetCaps().MaxTextureWidth, 2048u);
    m_display.SetGraphicsDevice(&m_device);
}

namespace
{
struct RecordCase
{
    const char* name;
    int size;       // bytes stored; 0 stores nothing
    int ramDelta;   // stored RAM minus this machine's
    int speedDelta; // stored speed minus this machine's
    int capsByte;   // a byte of the stored capability record to change, -1 none
    bool cardName;  // a card name in the stored record
    bool needsTest;
};

const RecordCase kRecords[] = {
    {"the same machine", 284, 0, 0, -1, false, false},
    {"a card name never matters", 284, 0, 0, -1, true, false},
    {"memory off by 1 still matches", 284, 1, 0, -1, false, false},
    {"memory off by -1 still matches", 284, -1, 0, -1, false, false},
    {"memory off by 2", 284, 2, 0, -1, false, true},
    {"speed off by 10 still matches", 284, 0, 10, -1, false, false},
    {"speed off by -10 still matches", 284, 0, -10, -1, false, false},
    {"speed off by 11", 284, 0, 11, -1, false, true},
    {"a changed capability byte", 284, 0, 0, 0, false, true},
    {"a changed last capability byte", 284, 0, 0, 211, false, true},
    {"no record (first start)", 0, 0, 0, -1, false, true},
    {"a record of 283 bytes", 283, 0, 0, -1, false, true},
    {"a record of 285 bytes", 285, 0, 0, -1, false, true},
};
} // namespace

TEST_F(HardwareDetectionTest, WhenTheTimedTestRuns)
{
    for (const RecordCase& c : kRecords)
    {
        SCOPED_TRACE(c.name);
        RegEntry(HKEY_LOCAL_MACHINE, RegEntry::ProductPath("Interface").c_str()).DeleteValue("Hardware Info");
        HardwareInfoRecord record = CurrentRecord();
        record.availableRAM += c.ramDelta;
        record.cpuSpeed += c.speedDelta;
        if (c.capsByte >= 0)
            reinterpret_cast<unsigned char*>(&record.caps)[c.capsByte] ^= 0x5A;
        if (c.cardName)
            std::strcpy(record.cardName, "Some Card");
        std::vector<unsigned char> bytes(sizeof(record) + 1, 0);
        std::memcpy(bytes.data(), &record, sizeof(record));
        if (c.size > 0)
            StoreRecord(bytes.data(), c.size);
        const std::string before = StoredRecord();

        RenderSettingsShell shell(false);
        EXPECT_EQ(shell.NeedsHardwareTest(), c.needsTest);
        EXPECT_EQ(shell.HasLogLine("SKIPPING TEST"), !c.needsTest);
        // Asking never writes: the record is stored only after a finished test.
        EXPECT_EQ(StoredRecord(), before);
    }
}

TEST_F(HardwareDetectionTest, ASoftwareDisplayOrSoftwareSettingsSkipTheTestWithoutTouchingTheRecord)
{
    const unsigned char junk[10] = {1, 2, 3};
    StoreRecord(junk, sizeof(junk));
    {
        FakeGraphicsDevice software("llvmpipe", 0, 8192, false);
        m_display.SetGraphicsDevice(&software);
        RenderSettingsShell shell(false);
        EXPECT_FALSE(shell.NeedsHardwareTest());
        EXPECT_TRUE(shell.HasLogLine("Software Mode - Skipping Hardware Test."));
        shell.RunHardwareTest();
        m_display.SetGraphicsDevice(&m_device);
    }
    {
        Render()->SetSoftware(true);
        RenderSettingsShell shell(false);
        EXPECT_FALSE(shell.NeedsHardwareTest());
        shell.RunHardwareTest();
        EXPECT_TRUE(Render()->SoftwareMode());
    }
    EXPECT_EQ(StoredRecord(), std::string(reinterpret_cast<const char*>(junk), sizeof(junk)));
}
