/*
 * Checks that TBFile gives back typed values as they were written, and that a refused read or a
 * failed write leaves the target variable or the old file unchanged. The same kind of read runs
 * over named files in a temporary user folder and over bytes in memory. A failure stays with the
 * object and shows in its later reads and in the result of Close.
 */
#include "EngineTypes/TBFile.h"

#include "Platform/Win/Files.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

class TBFileTest : public TempUserFolderTest
{
};

TEST_F(TBFileTest, TypedValuesRoundTripThroughAFile)
{
    {
        TBFile out("Save\\values.bin", "wb");
        ASSERT_TRUE(out.IsOpen());
        EXPECT_TRUE(out.Write(int8_t(-2)));
        EXPECT_TRUE(out.Write(uint16_t(0xABCD)));
        EXPECT_TRUE(out.Write(int32_t(-123456)));
        EXPECT_TRUE(out.Write(1.5f));
        EXPECT_TRUE(out.WriteString("hello"));
        // Made after the writes but before Close, so opening and writing must succeed without
        // relying on this call.
        Files::CreateFolders(Files::MapPath("Save"));
        ASSERT_TRUE(out.Close());
    }
    TBFile in("Save\\values.bin", "rb");
    ASSERT_TRUE(in.IsOpen());
    int8_t a;
    uint16_t b;
    int32_t c;
    float d;
    std::string e;
    // Reads follow the order and types of the writes. The assert stops the test at a failed read,
    // before unset variables are compared.
    ASSERT_TRUE(in.Read(a) && in.Read(b) && in.Read(c) && in.Read(d) && in.ReadString(e, 16));
    EXPECT_EQ(-2, a);
    EXPECT_EQ(0xABCD, b);
    EXPECT_EQ(-123456, c);
    EXPECT_EQ(1.5f, d);
    EXPECT_EQ("hello", e);
    EXPECT_TRUE(in.AtEnd());
    in.Rewind();
    EXPECT_TRUE(in.Read(a));
    EXPECT_EQ(-2, a);
}

TEST_F(TBFileTest, ReadingPastTheEndFailsAndLeavesTheTarget)
{
    const uint8_t bytes[3] = {1, 2, 3};
    TBFile in;
    in.OpenMemory(bytes, sizeof(bytes));
    // Four bytes are wanted and three are there, so 77 must survive.
    uint32_t value = 77;
    EXPECT_FALSE(in.ReadUint32(value));
    EXPECT_EQ(77u, value);
    EXPECT_TRUE(in.Failed());
    // Once failed, every later read fails too, so a caller cannot read on from a wrong place.
    uint8_t one = 9;
    EXPECT_FALSE(in.ReadUint8(one));
    EXPECT_EQ(9, one);
}

TEST_F(TBFileTest, StringLongerThanAllowedOrThanTheDataIsRefused)
{
    TBFile out;
    out.OpenBuffer();
    out.WriteString("abcdefgh");
    TBFile in;
    in.OpenMemory(out.Data().data(), out.Size());
    std::string s = "kept";
    // Eight characters were written against a limit of 4.
    EXPECT_FALSE(in.ReadString(s, 4));
    EXPECT_EQ("kept", s);

    const uint8_t lying[] = {200, 0, 'a', 'b'};
    TBFile short_;
    short_.OpenMemory(lying, sizeof(lying));
    EXPECT_FALSE(short_.ReadString(s, 1000));
    EXPECT_EQ("kept", s);
}

TEST_F(TBFileTest, MissingFileDoesNotOpenAndFailedWriteKeepsTheOldFile)
{
    TBFile missing;
    EXPECT_FALSE(missing.Open("Players\\nobody.plr", "rb"));
    // Puts an old file in place, so the failed Close below has something to preserve.
    Files::WriteFileAtomic(m_userFolder.File("keep.bin"), "good", 4);
    {
        TBFile out("keep.bin", "wb");
        out.WriteString("partial");
        uint8_t x;
        out.ReadUint8(x); // a read on a write file fails the file
        EXPECT_FALSE(out.Close());
    }
    std::string content;
    ASSERT_TRUE(Files::ReadWholeFile(m_userFolder.File("keep.bin"), content));
    EXPECT_EQ("good", content);
}

TEST(TBFileCrc, KnownValue)
{
    // The well-known check value of the standard CRC-32 for these nine digits.
    EXPECT_EQ(0xCBF43926u, TBFile::Crc32("123456789", 9));
}
