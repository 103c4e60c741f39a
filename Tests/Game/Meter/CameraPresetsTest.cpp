// The camera editor's stored values: preset names, the record's fields, and what a read refuses
// (values of another size, fields out of range or not numbers).

#include "Game/OnCourse/CameraEditor.h"
#include "Platform/Utils/RegEntry.h"
#include "Support/TempUserFolder.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using namespace CameraPresets;

// Checks the camera preset store through the registry: tests write a value through the preset
// functions or as raw bytes, read it back and compare the result code, fields and stored size. Raw
// writes go around the preset writer, so a test can plant values of a wrong size or with bad
// content. Two outcomes are kept apart: a wrong size or a NaN position refuses the whole value,
// while an out-of-range number is accepted and clamped when read.
class CameraPresetsTest : public TempUserFolderTest
{
protected:
    static void WriteRaw(const char* name, const std::vector<uint8_t>& bytes)
    {
        CreateRegEntry entry(HKEY_CURRENT_USER, RegistryPath().c_str());
        // A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(entry.SetValue(name, bytes.data(), static_cast<int>(bytes.size()), REG_BINARY));
    }
    static int StoredSize(const char* name)
    {
        RegEntry entry(HKEY_CURRENT_USER, RegistryPath().c_str());
        return entry.GetValueSize(name);
    }
};

TEST_F(CameraPresetsTest, PresetsAreValuesOneToNineThenZero)
{
    EXPECT_EQ(RegistryPath(), RegEntry::ProductPath("Interface") + "\\Camera");
    // The index is zero-based and the name is a keyboard digit, so index 0 is "1" and index 9 is
    // "0". Indexes outside 0 to 9 clamp to the nearest end: -4 gives "1", 42 gives "0".
    const std::vector<std::pair<int, const char*>> names = {
        {0, "1"}, {8, "9"}, {9, "0"}, {-4, "1"}, {42, "0"}};
    for (const auto& [index, name] : names)
        EXPECT_EQ(ValueName(index), name) << index;
}

TEST_F(CameraPresetsTest, AWrittenPresetReadsBackWithItsFields)
{
    Record record;
    record.SetOptionAIndex(3);
    record.SetOptionBIndex(2);
    record.SetSpeedPosition(0.5f);
    record.SetFloat(OFFSET_TURN, 1.25f);
    record.bytes[12] = 0xAB; // engine data the editor passes through
    ASSERT_TRUE(WritePreset(4, record));
    EXPECT_EQ(StoredSize("5"), kRecordSize);

    Record read;
    ASSERT_EQ(ReadPreset(4, read), READ_OK);
    EXPECT_EQ(read.OptionAIndex(), 3);
    EXPECT_EQ(read.OptionBIndex(), 2);
    // The position is a fraction of 300, so 0.5 is stored as 150.
    EXPECT_EQ(read.GetInt32(OFFSET_SPEED), 150);
    EXPECT_FLOAT_EQ(read.SpeedPosition(), 0.5f);
    EXPECT_EQ(read.GetFloat(OFFSET_TURN), 1.25f);
    EXPECT_EQ(read.bytes[12], 0xAB);
    // Index 5 is value "6", which this test has not written.
    EXPECT_EQ(ReadPreset(5, read), READ_MISSING);
}

TEST_F(CameraPresetsTest, PresetsOfAnotherSizeOrWithoutNumbersAreRefusedAndLeftAlone)
{
    Record good;
    good.SetOptionAIndex(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Record unsound;
    unsound.SetFloat(OFFSET_POSITION + 4, nan);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The empty value exists with zero bytes, so it must count as damaged, not missing. The last
    // case has the right size and fails on its content alone.
    const std::vector<Case> cases = {
        {"short", std::vector<uint8_t>(20, 0x11)},
        {"long", std::vector<uint8_t>(kRecordSize + 1, 0x11)},
        {"empty", {}},
        {"a position that is no number", std::vector<uint8_t>(unsound.bytes, unsound.bytes + kRecordSize)},
    };
    for (const Case& c : cases)
    {
        WriteRaw("3", c.bytes);
        Record read = good;
        EXPECT_EQ(ReadPreset(2, read), READ_DAMAGED) << c.what;
        EXPECT_EQ(read.OptionAIndex(), 1) << c.what << ": the caller's record is untouched";
        EXPECT_EQ(StoredSize("3"), static_cast<int>(c.bytes.size())) << c.what << ": nothing overwritten";
    }
}

TEST_F(CameraPresetsTest, FieldsOutsideTheirRangesAreBroughtIntoThem)
{
    struct Case
    {
        float optionA;
        int16_t optionB;
        int32_t speed;
        int wantA, wantB;
        float wantSpeed;
    };
    // Option A is stored in tenths and read as an index from 0 to 5: 0.3 gives 3, 7.0 is held at
    // 5. Infinity gives 0, not the upper end.
    const Case cases[] = {
        {0.3f, 2, 150, 3, 2, 0.5f},
        {0.5f, 3, 300, 5, 3, 1.0f},
        {7.0f, 999, 100000, 5, 3, 1.0f},
        {-2.0f, -5, -300, 0, 0, 0.0f},
        {std::numeric_limits<float>::infinity(), 0, 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        Record record;
        record.SetFloat(OFFSET_OPTION_A, c.optionA);
        record.SetInt16(OFFSET_OPTION_B, c.optionB);
        record.SetInt32(OFFSET_SPEED, c.speed);
        EXPECT_EQ(record.OptionAIndex(), c.wantA) << c.optionA;
        EXPECT_EQ(record.OptionBIndex(), c.wantB) << c.optionB;
        EXPECT_FLOAT_EQ(record.SpeedPosition(), c.wantSpeed) << c.speed;
    }
}

TEST_F(CameraPresetsTest, TheBallCameraModeIsTwoBytesAndAlwaysOneOfTheTenModes)
{
    int mode = -1;
    EXPECT_EQ(ReadBallCam(mode), READ_MISSING);
    struct Case
    {
        std::vector<uint8_t> bytes;
        ReadResult result;
        int mode;
    };
    // The low byte comes first and the number is signed. The four-byte 5 would be a valid mode,
    // but its size refuses it.
    const Case cases[] = {
        {{7, 0}, READ_OK, 7},
        {{0x34, 0x12}, READ_OK, 9}, // 4660: the last mode
        {{0xFF, 0xFF}, READ_OK, 0}, // -1: the first
        {{5}, READ_DAMAGED, -1},    // one byte
        {{5, 0, 0, 0}, READ_DAMAGED, -1},
    };
    for (const Case& c : cases)
    {
        WriteRaw(kBallCamValue, c.bytes);
        // Reset to a value outside the modes, so a refused read that changed it would show.
        mode = -1;
        EXPECT_EQ(ReadBallCam(mode), c.result) << c.bytes.size();
        EXPECT_EQ(mode, c.mode) << c.bytes.size();
    }
    ASSERT_TRUE(WriteBallCam(12));
    EXPECT_EQ(StoredSize(kBallCamValue), 2);
    EXPECT_EQ(ReadBallCam(mode), READ_OK);
    EXPECT_EQ(mode, 9);
}
} // namespace
