#include "Platform/Image/Image.h"
#include "Platform/Win/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{
class BitmapTable : public ::testing::Test
{
protected:
    void TearDown() override { Bitmaps::ResetTable(); }
};

uint32_t Rgb(const Picture& p, int x, int y)
{
    const uint8_t* px = p.Pixel(x, y);
    return (static_cast<uint32_t>(px[0]) << 16) | (static_cast<uint32_t>(px[1]) << 8) | px[2];
}
} // namespace

TEST_F(BitmapTable, SizesComeFromTheTableWithADefaultForUnlistedNumbers)
{
    EXPECT_EQ(0, Bitmaps::LoadTableText("# comment\n\n11144 380 180 3060A0\n1030-1033 12 12\n"));
    HINSTANCE instance = GetBmpInstance();
    ASSERT_NE(nullptr, instance);

    int w = 0;
    int h = 0;
    ASSERT_TRUE(Bitmaps::GetSize(instance, 11144, &w, &h));
    EXPECT_EQ(380, w);
    EXPECT_EQ(180, h);
    ASSERT_TRUE(Bitmaps::GetSize(instance, 1032, &w, &h));
    EXPECT_EQ(12, w);
    EXPECT_EQ(12, h);
    ASSERT_TRUE(Bitmaps::GetSize(instance, 4242, &w, &h));
    EXPECT_EQ(Bitmaps::DefaultWidth, w);
    EXPECT_EQ(Bitmaps::DefaultHeight, h);
    EXPECT_TRUE(Bitmaps::IsListed(1033));
    EXPECT_FALSE(Bitmaps::IsListed(1034));
    EXPECT_EQ(0x3060A0u, Bitmaps::FrameColour(11144));
}

TEST_F(BitmapTable, NumbersThatNameNoPictureAreRefused)
{
    Bitmaps::LoadTableText("");
    Picture p;
    for (int id : {0, -1, 65536, 100000})
    {
        EXPECT_FALSE(Bitmaps::GetSize(GetBmpInstance(), id, nullptr, nullptr)) << id;
        EXPECT_FALSE(Bitmaps::Load(GetBmpInstance(), id, p)) << id;
        EXPECT_TRUE(p.IsEmpty()) << id;
    }
    EXPECT_FALSE(Bitmaps::Load(nullptr, 1000, p));
    EXPECT_TRUE(Bitmaps::Load(GetBmpInstance(), 65535, p));
}

TEST_F(BitmapTable, MalformedLinesAreSkippedAndTheRestKept)
{
    const char* bad[] = {
        "abc 10 10",          // not a number
        "500 10",             // no height
        "500 10 10 FF00FF 9", // too many words
        "501 0 10",           // empty width
        "502 10 5000",        // too high
        "510-505 4 4",        // range backwards
        "503 10 10 GG0000",   // not a colour
        "70000 10 10",        // not a picture number
        "-5 10 10",           // negative
    };
    std::string text = "600 20 30\n";
    for (const char* line : bad)
        text += std::string(line) + "\n";
    text += "601-603 7 8 # trailing comment\r\n";
    EXPECT_EQ(static_cast<int>(sizeof(bad) / sizeof(bad[0])), Bitmaps::LoadTableText(text));
    EXPECT_EQ(4, Bitmaps::TableSize());
    int w = 0;
    int h = 0;
    Bitmaps::GetSize(GetBmpInstance(), 602, &w, &h);
    EXPECT_EQ(7, w);
    EXPECT_EQ(8, h);
    for (int id : {500, 501, 502, 503, 505})
        EXPECT_FALSE(Bitmaps::IsListed(id)) << id;
}

TEST_F(BitmapTable, ShippedTableIsReadFromTheInstallFolder)
{
    std::string old = Files::InstallFolder();
    Files::SetInstallFolder(PARVELLA_SOURCE_DATA);
    Bitmaps::ResetTable();
    std::string text;
    ASSERT_TRUE(Files::ReadWholeFile(std::string(PARVELLA_SOURCE_DATA) + "/Bitmaps/Bitmaps.txt", text));
    int w = 0;
    int h = 0;
    EXPECT_TRUE(Bitmaps::GetSize(GetBmpInstance(), 11144, &w, &h));
    EXPECT_EQ(380, w);
    EXPECT_EQ(180, h);
    EXPECT_GT(Bitmaps::TableSize(), 20);
    Files::SetInstallFolder(old);
    // The shipped table itself has no malformed line.
    EXPECT_EQ(0, Bitmaps::LoadTableText(text));
}

// The table is the install folder's: a look after the folder changed reads the new folder's
// table, so the pictures never keep the sizes of a folder looked at first for the rest of the run.
TEST_F(BitmapTable, TheTableFollowsTheInstallFolder)
{
    const std::string old = Files::InstallFolder();
    Files::SetInstallFolder(PARVELLA_SOURCE_DATA);
    Bitmaps::ResetTable();
    int w = 0;
    int h = 0;
    ASSERT_TRUE(Bitmaps::GetSize(GetBmpInstance(), 11144, &w, &h));
    EXPECT_EQ(380, w) << "the shipped table";
    const std::string other = ::testing::TempDir() + "parvella-bitmap-table";
    std::filesystem::create_directories(other + "/Bitmaps");
    std::ofstream(other + "/Bitmaps/Bitmaps.txt") << "11144 12 34\n";
    Files::SetInstallFolder(other);
    ASSERT_TRUE(Bitmaps::GetSize(GetBmpInstance(), 11144, &w, &h));
    EXPECT_EQ(12, w) << "another folder's own table";
    Files::SetInstallFolder(PARVELLA_SOURCE_DATA);
    ASSERT_TRUE(Bitmaps::GetSize(GetBmpInstance(), 11144, &w, &h));
    EXPECT_EQ(380, w) << "the shipped table again";
    Files::SetInstallFolder(old);
    std::filesystem::remove_all(other);
}

// A number listed twice takes the later line's size and colour without a word: the shipped table
// lists each number once, so that its lines' numbers add up to the table's.
TEST_F(BitmapTable, ShippedTableListsEachNumberOnce)
{
    std::string text;
    ASSERT_TRUE(Files::ReadWholeFile(std::string(PARVELLA_SOURCE_DATA) + "/Bitmaps/Bitmaps.txt", text));
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();)
    {
        const size_t end = std::min(text.find('\n', start), text.size() - 1);
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    ASSERT_GT(lines.size(), 20u);
    int listed = 0;
    for (const std::string& line : lines)
    {
        Bitmaps::LoadTableText(line);
        listed += Bitmaps::TableSize();
    }
    Bitmaps::LoadTableText(text);
    EXPECT_EQ(listed, Bitmaps::TableSize());
    if (listed == Bitmaps::TableSize())
        return;
    // Names the lines that repeat a number of the lines above them.
    std::string above;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        Bitmaps::LoadTableText(above);
        const int before = Bitmaps::TableSize();
        Bitmaps::LoadTableText(lines[i]);
        const int own = Bitmaps::TableSize();
        above += lines[i];
        Bitmaps::LoadTableText(above);
        EXPECT_EQ(before + own, Bitmaps::TableSize())
            << "line " << i + 1 << " lists a number again: " << lines[i];
    }
}

TEST_F(BitmapTable, MissingTableFileLeavesDefaultsOnly)
{
    EXPECT_FALSE(Bitmaps::LoadTable("/nonexistent/folder/Bitmaps.txt"));
    EXPECT_EQ(0, Bitmaps::TableSize());
    EXPECT_FALSE(Bitmaps::LoadTable("/dev/zero")) << "an endless device is not a table";
    EXPECT_EQ(0, Bitmaps::TableSize());
    int w = 0;
    EXPECT_TRUE(Bitmaps::GetSize(GetBmpInstance(), 11144, &w, nullptr));
    EXPECT_EQ(Bitmaps::DefaultWidth, w);
}

TEST_F(BitmapTable, PlaceholderShowsAFrameAPanelAndTheNumber)
{
    // Finds the pictures on the screen by their placeholders' frame colours and numbers.
    Bitmaps::PlaceholderScope placeholders;
    Bitmaps::LoadTableText("4321 120 40 102030\n1030 12 12 C00000\n");
    Picture p;
    ASSERT_TRUE(Bitmaps::Load(GetBmpInstance(), 4321, p));
    ASSERT_EQ(120, p.width);
    ASSERT_EQ(40, p.height);
    EXPECT_EQ(0x102030u, Rgb(p, 0, 0));
    EXPECT_EQ(0x102030u, Rgb(p, 119, 39));
    EXPECT_EQ(255, p.Pixel(60, 20)[3]);
    uint32_t panel = Rgb(p, 4, 4);
    EXPECT_NE(0x102030u, panel);
    // The panel's pixels are one colour inside the frame; the digits are its mark, drawn over
    // it in a third colour, in the bottom-right corner inside the frame.
    std::set<uint32_t> inside;
    for (int y = 2; y < 38; ++y)
        for (int x = 2; x < 118; ++x)
            inside.insert(Rgb(p, x, y));
    EXPECT_EQ(1u, inside.size());
    ASSERT_TRUE(p.mark);
    const Picture& mark = *p.mark;
    EXPECT_EQ(2 * (4 * 6 - 1), mark.width); // four 5 x 7 digits a column apart, doubled
    EXPECT_EQ(2 * 7, mark.height);
    EXPECT_GE(p.markX, 2);
    EXPECT_GE(p.markY, 2);
    EXPECT_EQ(120 - 4, p.markX + mark.width);
    EXPECT_EQ(40 - 4, p.markY + mark.height);
    std::set<uint32_t> ink;
    int inked = 0;
    for (int y = 0; y < mark.height; ++y)
        for (int x = 0; x < mark.width; ++x)
        {
            if (mark.Pixel(x, y)[3] == 0)
                continue;
            EXPECT_EQ(255, mark.Pixel(x, y)[3]);
            ink.insert(Rgb(mark, x, y));
            ++inked;
        }
    ASSERT_EQ(1u, ink.size());
    EXPECT_NE(panel, *ink.begin());
    EXPECT_NE(0x102030u, *ink.begin());
    EXPECT_GT(inked, 4 * 8); // "4321": every digit has at least eight dots

    // Too small for digits: frame and panel only.
    Picture small;
    ASSERT_TRUE(Bitmaps::Load(GetBmpInstance(), 1030, small));
    std::set<uint32_t> colours;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            colours.insert(Rgb(small, x, y));
    EXPECT_EQ(2u, colours.size());
    EXPECT_EQ(0xC00000u, Rgb(small, 0, 0));
    EXPECT_FALSE(small.mark);
}

TEST_F(BitmapTable, NeighbouringNumbersGetDifferentColours)
{
    Bitmaps::LoadTableText("");
    EXPECT_NE(Bitmaps::FrameColour(1030), Bitmaps::FrameColour(1031));
    EXPECT_EQ(Bitmaps::FrameColour(1030), Bitmaps::FrameColour(1030));
}
