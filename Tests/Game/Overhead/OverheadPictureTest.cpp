// The engine's side of the overhead view: texture pixels through their formats, the filled band
// outline, the hole line, the layout of a hole on the picture, and the cut of the picture to the
// corridor (the row rule, and reads that stay inside both textures whatever their sizes and formats).

#include "EngineTypes/Course.h"
#include "Game/OnCourse/OverheadViewShell.h"
#include "Platform/CourseData/CourseFile.h"
#include "Engine/OverheadPicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
struct FormatCase
{
    int format;
    uint32_t argb;
    uint32_t expected; // what reading it back gives
};

TEST(OverheadTextureTest, PixelsAreReadBackThroughTheirFormat)
{
    const FormatCase cases[] = {
        {TEXFMT_A8R8G8B8, 0x12345678u, 0x12345678u},
        {TEXFMT_A1R5G5B5, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {TEXFMT_A1R5G5B5, 0x7FFF0000u, 0x00FF0000u}, // alpha below half is off
        {TEXFMT_A1R5G5B5, 0xFF000000u, 0xFF000000u},
        {TEXFMT_R5G6B5, 0x00FFFFFFu, 0xFFFFFFFFu}, // no alpha: always opaque
        {TEXFMT_R5G6B5, 0xFF000000u, 0xFF000000u},
    };
    for (const FormatCase& c : cases)
    {
        CachableTextureC texture;
        ASSERT_TRUE(texture.Create(3, 2, c.format));
        TextureLock lock;
        ASSERT_TRUE(texture.Lock(lock));
        EXPECT_FALSE(texture.Lock(lock)) << "locked twice";
        const uint32_t raw = TextureArgbToPixel(c.format, c.argb);
        const int bytes = TextureFormatBytes(c.format);
        for (int i = 0; i < bytes; ++i)
            lock.bits[lock.pitch + 2 * bytes + i] = static_cast<uint8_t>(raw >> (8 * i));
        texture.Unlock();
        uint32_t read = 0;
        ASSERT_TRUE(texture.ReadPixel(2, 1, &read));
        EXPECT_EQ(read, c.expected) << "format " << c.format;
        // The drawn picture follows the pixels.
        const uint8_t* shown = texture.GetPicture()->Pixel(2, 1);
        EXPECT_EQ(shown[3], c.expected >> 24);
        EXPECT_EQ(shown[0], (c.expected >> 16) & 0xFF);
        EXPECT_FALSE(texture.ReadPixel(3, 1, &read));
        EXPECT_FALSE(texture.ReadPixel(0, -1, &read));
    }
    CachableTextureC unknown;
    EXPECT_FALSE(unknown.Create(4, 4, 99));
    EXPECT_FALSE(unknown.Create(0, 4, TEXFMT_R5G6B5));
}

TEST(OverheadTextureTest, TheOutlineIsFilledInsideOnlyAndTheTextureMadeWhenThereIsNone)
{
    // A square from (10, 20) to (30, 40) with a notch cut into its right side.
    const QuillVertex outline[] = {
        {10, 20, 0, 1, 0xFFFF0000u}, {30, 20, 0, 1, 0xFFFF0000u}, {30, 28, 0, 1, 0xFFFF0000u},
        {20, 30, 0, 1, 0xFFFF0000u}, {30, 32, 0, 1, 0xFFFF0000u}, {30, 40, 0, 1, 0xFFFF0000u},
        {10, 40, 0, 1, 0xFFFF0000u},
    };
    CachableTextureC* band = nullptr;
    ASSERT_TRUE(QuillRenderTexture(band, outline, 7));
    ASSERT_NE(band, nullptr);
    std::unique_ptr<CachableTextureC> owned(band);
    EXPECT_EQ(band->GetWidth(), OverheadPicture::kSide);
    EXPECT_EQ(band->GetFormat(), TEXFMT_R5G6B5);
    auto red = [&](int x, int y)
    {
        uint32_t argb = 0;
        band->ReadPixel(x, y, &argb);
        return (argb & 0x00FFFFFF) == 0x00FF0000;
    };
    EXPECT_TRUE(red(10, 20));
    EXPECT_TRUE(red(29, 39));
    EXPECT_TRUE(red(25, 22));
    EXPECT_FALSE(red(25, 30)) << "inside the notch";
    EXPECT_FALSE(red(30, 25));
    EXPECT_FALSE(red(9, 25));
    EXPECT_FALSE(red(15, 40));
    EXPECT_FALSE(QuillRenderTexture(band, outline, 2));
}

CourseData::HoleData StraightHole()
{
    CourseData::HoleData hole;
    hole.number = 1;
    hole.par = 4;
    hole.tees = {{"back", {0, 0}}, {"front", {0, 30}}};
    hole.pins = {{2, 400}};
    CourseData::Area fairway;
    fairway.lie = CourseData::Lie::Fairway;
    fairway.shape.kind = CourseData::Shape::Rect;
    fairway.shape.points = {{-20, 80}, {20, 360}};
    CourseData::Area green;
    green.lie = CourseData::Lie::Green;
    green.shape.kind = CourseData::Shape::Circle;
    green.shape.points = {{0, 400}};
    green.shape.radius = 15;
    hole.areas = {fairway, green};
    return hole;
}

TEST(OverheadHoleLineTest, TheLineRunsFromTheTeesThroughTheFairwayToTheGreen)
{
    const CHole hole(StraightHole(), 1);
    ASSERT_EQ(hole.TotalHoleLinePoints(), 7); // two tees, four fairway points, the green
    EXPECT_FLOAT_EQ(hole.HoleLine(0).z, 0.0f);
    EXPECT_FLOAT_EQ(hole.HoleLine(1).z, 30 * 36.0f);
    EXPECT_FLOAT_EQ(hole.HoleLine(6).z, 400 * 36.0f);
    for (int i = 2; i < 6; ++i)
    {
        EXPECT_GT(hole.HoleLine(i).z, hole.HoleLine(i - 1).z);
        EXPECT_NEAR(hole.HoleLine(i).x, 0.0f, 36.0f);
    }
    EXPECT_FLOAT_EQ(hole.HoleLine(7).z, 0.0f) << "outside the line";

    CourseData::HoleData greenOnly;
    greenOnly.number = 2;
    greenOnly.pins = {{0, 100}};
    EXPECT_EQ(CHole(greenOnly, 2).TotalHoleLinePoints(), 1);
    EXPECT_EQ(CHole(CourseData::HoleData{}, 3).TotalHoleLinePoints(), 0);
}

TEST(OverheadLayoutTest, TheHoleFillsThePictureUprightWithRoomForTheCorridor)
{
    const CourseData::HoleData data = StraightHole();
    const OverheadPicture::Layout layout = OverheadPicture::LayoutOf(data);
    int teeX = 0, teeY = 0, greenX = 0, greenY = 0;
    OverheadPicture::ToMap(layout, APosition(0, 0, 0), 1.0f, teeX, teeY);
    OverheadPicture::ToMap(layout, APosition(0, 0, 400 * 36.0f), 1.0f, greenX, greenY);
    // (Cut toward zero, a pixel may come out one less.)
    EXPECT_NEAR(teeY, OverheadPicture::kSide - OverheadPicture::kBorder, 1);
    EXPECT_NEAR(greenY, OverheadPicture::kBorder, 1);
    EXPECT_NEAR(teeX, OverheadPicture::kSide / 2, 1);
    // Back from a pixel to the course and onto the same pixel; at a scale the pixel grows.
    const APosition back = OverheadPicture::ToWorld(layout, 77, 140);
    int x = 0, y = 0;
    OverheadPicture::ToMap(layout, back, 1.0f, x, y);
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 140);
    OverheadPicture::ToMap(layout, back, 1.5f, x, y);
    EXPECT_EQ(x, static_cast<int>(77.5f * 1.5f));
}

// A picture of one format filled with an opaque grey, and a band texture of another with the
// non-black columns given per row.
std::unique_ptr<CachableTextureC> Picture(int width, int height, int format)
{
    auto texture = std::make_unique<CachableTextureC>();
    EXPECT_TRUE(texture->Create(width, height, format));
    TextureLock lock;
    EXPECT_TRUE(texture->Lock(lock));
    const int bytes = TextureFormatBytes(format);
    const uint32_t grey = TextureArgbToPixel(format, 0xFF808080u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int i = 0; i < bytes; ++i)
                lock.bits[y * lock.pitch + x * bytes + i] = static_cast<uint8_t>(grey >> (8 * i));
    texture->Unlock();
    return texture;
}

std::unique_ptr<CachableTextureC> Band(int width, int height, int format, int row, const std::string& columns)
{
    auto texture = std::make_unique<CachableTextureC>();
    EXPECT_TRUE(texture->Create(width, height, format));
    TextureLock lock;
    EXPECT_TRUE(texture->Lock(lock));
    const int bytes = TextureFormatBytes(format);
    const uint32_t red = TextureArgbToPixel(format, 0xFFFF0000u);
    for (size_t x = 0; x < columns.size() && static_cast<int>(x) < width; ++x)
        if (columns[x] == '#')
            for (int i = 0; i < bytes; ++i)
                lock.bits[row * lock.pitch + static_cast<int>(x) * bytes + i] =
                    static_cast<uint8_t>(red >> (8 * i));
    texture->Unlock();
    return texture;
}

// The row as the merge leaves it: '.' transparent, 'o' visible, 'e' the dark edge pixel.
std::string Row(const CachableTextureC& picture, int row)
{
    std::string out;
    for (int x = 0; x < picture.GetWidth(); ++x)
    {
        uint32_t argb = 0;
        picture.ReadPixel(x, row, &argb);
        if ((argb >> 24) == 0)
            out += '.';
        else if ((argb & 0x00FFFFFF) == TexturePixelToArgb(TEXFMT_A1R5G5B5, 0x9084) - 0xFF000000u)
            out += 'e';
        else
            out += 'o';
    }
    return out;
}

TEST(OverheadMergeTest, EachRowKeepsThePictureBetweenItsFirstAndLastBandPixels)
{
    struct Case
    {
        const char* band;
        const char* kept;
    };
    const Case cases[] = {
        // Band pixels at 10 to 20: 11 to 19 visible, 19 dark, gaps inside the span stay visible.
        {"..........###....####.....", "...........ooooooooe......"},
        {"..........#.........#.....", "...........ooooooooe......"},
        {"..........................", ".........................."},
        {"#.........................", ".........................."}, // only column 0
        {"##........................", "e........................."},
        {".....#####################", "......ooooooooooooooooooe."}, // to the last column
    };
    for (const int pictureFormat : {TEXFMT_A1R5G5B5, TEXFMT_A8R8G8B8})
        for (const Case& c : cases)
        {
            auto picture = Picture(26, 3, pictureFormat);
            auto band = Band(26, 3, TEXFMT_R5G6B5, 1, c.band);
            OverheadViewShell::MergeBandIntoPicture(picture.get(), band.get());
            EXPECT_EQ(Row(*picture, 1), c.kept) << c.band << " format " << pictureFormat;
            EXPECT_EQ(Row(*picture, 0), std::string(26, '.'));
        }
}

TEST(OverheadMergeTest, TexturesOfOtherSizesAndFormatsAreReadOnlyWherePixelsAre)
{
    // A band narrower and shorter than the picture, in the picture's own 32-bit format: no read
    // falls outside it, and the picture beyond the band counts as outside the corridor.
    auto picture = Picture(26, 4, TEXFMT_A1R5G5B5);
    auto band = Band(12, 2, TEXFMT_A8R8G8B8, 1, "..#######...");
    OverheadViewShell::MergeBandIntoPicture(picture.get(), band.get());
    EXPECT_EQ(Row(*picture, 1), "...ooooe..................");
    EXPECT_EQ(Row(*picture, 3), std::string(26, '.'));

    // A band wider and taller than the picture: the picture's size bounds the writes.
    auto small = Picture(6, 2, TEXFMT_A8R8G8B8);
    auto wide = Band(40, 8, TEXFMT_R5G6B5, 1, ".####################");
    OverheadViewShell::MergeBandIntoPicture(small.get(), wide.get());
    EXPECT_EQ(Row(*small, 1), "..ooe.");

    // A locked band is not merged and leaves the picture unlocked and as it was.
    auto kept = Picture(6, 2, TEXFMT_A1R5G5B5);
    auto locked = Band(6, 2, TEXFMT_R5G6B5, 1, ".##...");
    TextureLock hold;
    ASSERT_TRUE(locked->Lock(hold));
    OverheadViewShell::MergeBandIntoPicture(kept.get(), locked.get());
    EXPECT_FALSE(kept->IsLocked());
    EXPECT_EQ(Row(*kept, 1), "oooooo");
}
} // namespace
