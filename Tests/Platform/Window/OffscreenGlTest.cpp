// Drawing through OpenGL without a window: an EGL context on Mesa's software driver draws a
// known picture through the presenter, and the pixels read back are that picture, in place, the
// right way up, with black bars where the target's shape differs.

#include "Platform/Gl/Offscreen.h"
#include "Platform/Gl/PngFile.h"
#include "Platform/Gl/Presenter.h"

#include "Support/ScratchFile.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A picture with a different colour in every pixel's place pattern: quadrants of red, green, blue
// and white, and a one-pixel diagonal of yellow, so a flip, a shift or a scale shows.
std::vector<uint8_t> KnownPicture(int width, int height)
{
    // Four bytes to a pixel, rows from the top down with no padding. The cast comes first so that
    // the product is worked out in size_t and not in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Integer halves: with an odd size the middle column or row belongs to the right or
            // bottom part.
            bool right = x >= width / 2, bottom = y >= height / 2;
            uint32_t colour = !right && !bottom  ? 0xFF0000
                              : right && !bottom ? 0x00FF00
                              : !right           ? 0x0000FF
                                                 : 0xFFFFFF;
            // Comes after the quadrants and overrides them, so a sample taken where x equals y is
            // yellow, whichever quadrant it lies in.
            if (x == y)
                colour = 0xFFFF00;
            p[0] = static_cast<uint8_t>(colour >> 16);
            p[1] = static_cast<uint8_t>(colour >> 8);
            p[2] = static_cast<uint8_t>(colour);
            // Fully opaque; a test that wants holes in the picture lowers the alpha afterwards.
            p[3] = 255;
        }
    return rgba;
}

// Packs a pixel as 0xRRGGBB, the form KnownPicture starts from, and leaves the alpha out.
uint32_t RgbAt(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

class OffscreenGlTest : public ::testing::Test
{
protected:
    // Each test picks its own target size, so this is a call and not part of the constructor. A
    // failed ASSERT returns only from this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well. The context must exist first, since the presenter is built on its API.
    void Make(int width, int height)
    {
        std::string error;
        ASSERT_TRUE(m_context.Create(width, height, error)) << error;
        m_presenter = std::make_unique<Gl::Presenter>(m_context.GetApi());
        ASSERT_TRUE(m_presenter->Init(error)) << error;
    }

    // Declared before the presenter and so destroyed after it: whatever the presenter does as it
    // goes, the context is still there.
    Gl::OffscreenContext m_context;
    std::unique_ptr<Gl::Presenter> m_presenter;
};

TEST_F(OffscreenGlTest, APictureDrawnAtItsOwnSizeReadsBackPixelForPixel)
{
    const int width = 64, height = 48;
    ASSERT_NO_FATAL_FAILURE(Make(width, height));
    std::vector<uint8_t> picture = KnownPicture(width, height);
    // The picture's size comes first, then the target's; here they are equal, so nothing is
    // scaled.
    m_presenter->Draw(picture.data(), width, height, width, height);
    std::vector<uint8_t> read;
    ASSERT_TRUE(m_presenter->ReadPixels(width, height, read));
    ASSERT_EQ(read.size(), picture.size());
    EXPECT_EQ(read, picture) << "drawn on " << m_context.Description();
    // The corners tell which way a wrong picture is turned: yellow top left with red beside it,
    // green top right, blue bottom left. Upside down, the top left would be blue.
    EXPECT_EQ(RgbAt(read, width, 0, 0), 0xFFFF00u);
    EXPECT_EQ(RgbAt(read, width, 1, 0), 0xFF0000u);
    EXPECT_EQ(RgbAt(read, width, width - 1, 0), 0x00FF00u);
    EXPECT_EQ(RgbAt(read, width, 0, height - 1), 0x0000FFu);
}

TEST_F(OffscreenGlTest, APictureOfAnotherShapeKeepsItsProportionsBetweenBlackBars)
{
    // A 4:3 picture in a 16:9-ish target: bars left and right, the picture doubled in the middle.
    const int width = 32, height = 24, targetWidth = 100, targetHeight = 48;
    ASSERT_NO_FATAL_FAILURE(Make(targetWidth, targetHeight));
    std::vector<uint8_t> picture = KnownPicture(width, height);
    m_presenter->Draw(picture.data(), width, height, targetWidth, targetHeight);
    std::vector<uint8_t> read;
    ASSERT_TRUE(m_presenter->ReadPixels(targetWidth, targetHeight, read));
    Gl::Rect place = Gl::FitPicture(width, height, targetWidth, targetHeight);
    // The scale is the smaller of 100 / 32 = 3.125 and 48 / 24 = 2. The width is then 64, and the
    // 36 columns left over make bars of 18.
    ASSERT_EQ(place.width, 64);
    ASSERT_EQ(place.x, 18);
    for (int y = 0; y < targetHeight; ++y)
    {
        // Checks the outermost columns and the two touching the picture, 17 and 82, where a shift
        // or a smeared edge would show first.
        EXPECT_EQ(RgbAt(read, targetWidth, 0, y), 0u);
        EXPECT_EQ(RgbAt(read, targetWidth, place.x - 1, y), 0u);
        EXPECT_EQ(RgbAt(read, targetWidth, place.x + place.width, y), 0u);
        EXPECT_EQ(RgbAt(read, targetWidth, targetWidth - 1, y), 0u);
    }
    // Well inside each quadrant the colour is the picture's.
    EXPECT_EQ(RgbAt(read, targetWidth, place.x + 40, 8), 0x00FF00u);
    // Dividing by the scale of 2 gives the picture's own pixel: (8, 40) is (4, 20), in the lower
    // left quadrant and off the yellow diagonal.
    EXPECT_EQ(RgbAt(read, targetWidth, place.x + 8, 40), 0x0000FFu);
    EXPECT_EQ(RgbAt(read, targetWidth, place.x + 50, 40), 0xFFFFFFu);
}

TEST_F(OffscreenGlTest, TheUnderlayIsDrawnInThePictureSPlaceAndShowsThroughTransparentPixels)
{
    const int size = 16;
    ASSERT_NO_FATAL_FAILURE(Make(size, size));
    std::vector<uint8_t> picture = KnownPicture(size, size);
    // The picture's left half is a hole onto the 3D view.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size / 2; ++x)
            picture[(static_cast<size_t>(y) * size + x) * 4 + 3] = 0;
    const Gl::Api& gl = m_context.GetApi();
    Gl::Rect seen;
    m_presenter->SetUnderlay(
        [&](const Gl::Rect& place)
        {
            // Copied out so that the place can be checked after Draw. The callback holds seen and
            // gl by reference, so the presenter must not draw again once this test body has ended.
            seen = place;
            gl.ClearColor(0.0f, 0.5f, 1.0f, 1.0f);
            gl.Clear(GL_COLOR_BUFFER_BIT);
        });
    m_presenter->Draw(picture.data(), size, size, size, size);
    std::vector<uint8_t> read;
    ASSERT_TRUE(m_presenter->ReadPixels(size, size, read));
    EXPECT_EQ(seen.width, size);
    EXPECT_EQ(seen.height, size);
    // This point is in the transparent half, where the picture's own colour bytes are still red. A
    // red part of 0 therefore shows that the underlay came through.
    uint32_t sky = RgbAt(read, size, 2, 5);
    EXPECT_EQ(sky >> 16, 0u);
    // Half of 255 is 127.5, which may be stored as 127 or 128, hence the tolerance of one.
    EXPECT_NEAR(static_cast<int>((sky >> 8) & 0xFF), 128, 1);
    EXPECT_EQ(sky & 0xFF, 0xFFu);
    // The right half kept its alpha of 255, so there the picture covers the underlay.
    EXPECT_EQ(RgbAt(read, size, 12, 3), 0x00FF00u);
}

// Contexts share EGL's display: one that goes must leave the others drawing.
TEST_F(OffscreenGlTest, AnotherContextThatGoesLeavesThisOneDrawing)
{
    const int size = 8;
    ASSERT_NO_FATAL_FAILURE(Make(size, size));
    {
        // Lives only to the end of this block, so it is already destroyed when the first context
        // draws again.
        Gl::OffscreenContext other;
        std::string error;
        ASSERT_TRUE(other.Create(4, 4, error)) << error;
    }
    // Making another context may have changed which one is current on this thread, and GL calls go
    // to the current one, so this has to come before Draw.
    ASSERT_TRUE(m_context.MakeCurrent());
    std::vector<uint8_t> picture = KnownPicture(size, size);
    m_presenter->Draw(picture.data(), size, size, size, size);
    std::vector<uint8_t> read;
    ASSERT_TRUE(m_presenter->ReadPixels(size, size, read));
    EXPECT_EQ(read, picture);
}

TEST_F(OffscreenGlTest, AReadBackPictureIsWrittenAsAPngThatReadsBackTheSame)
{
    const int width = 20, height = 10;
    ASSERT_NO_FATAL_FAILURE(Make(width, height));
    std::vector<uint8_t> picture = KnownPicture(width, height);
    m_presenter->Draw(picture.data(), width, height, width, height);
    std::vector<uint8_t> read;
    ASSERT_TRUE(m_presenter->ReadPixels(width, height, read));
    const std::string path = ScratchFile("offscreen-gl.png");
    std::string error;
    ASSERT_TRUE(Gl::WriteRgbaPng(path, width, height, read.data(), error)) << error;
    png_image image;
    // libpng's simplified reader wants the structure zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Set after the header is read and before the buffer is sized, because PNG_IMAGE_SIZE depends
    // on the format: 20 * 10 * 4 = 800 bytes here.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, the same layout as the picture's.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, picture);
    std::remove(path.c_str());
}

TEST(PngFileTest, AFailedWriteLeavesTheGoodPictureInPlace)
{
    const std::string path = ScratchFile("kept.png");
    // One white, opaque pixel: the smallest picture that can be written.
    std::vector<uint8_t> one(4, 255);
    std::string error;
    ASSERT_TRUE(Gl::WriteRgbaPng(path, 1, 1, one.data(), error)) << error;
    // No picture, and a folder that is not there: refused with a reason, nothing touched.
    EXPECT_FALSE(Gl::WriteRgbaPng(path, 0, 0, nullptr, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Gl::WriteRgbaPng("/nonexistent-folder/x.png", 1, 1, one.data(), error));
    // The reason must name the path, so that a user can see which file could not be written.
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
    // Being able to open the file shows that the refused writes did not remove the earlier
    // picture.
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::remove(path.c_str());
}

TEST(OffscreenContextTest, ASizeOutOfRangeIsRefusedWithAReason)
{
    Gl::OffscreenContext context;
    std::string error;
    // A side of zero and a side too large are both refused with the same context object, which
    // must still count as not made afterwards.
    EXPECT_FALSE(context.Create(0, 10, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(context.Create(20000, 10, error));
    EXPECT_FALSE(context.IsMade());
}

TEST(FitPictureTest, ThePictureFillsTheLimitingSideCentred)
{
    struct FitCase
    {
        int pw, ph, aw, ah;
        Gl::Rect expected;
    };
    // 800x600 in 1920x1080 scales by the smaller of 2.4 and 1.8, giving 1440x1080 with (1920 -
    // 1440) / 2 = 240 on the left. One spare column, as in 641, halves to 0 and stays on the
    // right. A side of zero gives an empty place. In the last case the width would come to 0.001
    // and is kept at 1, so that x is 999 / 2 = 499.
    const FitCase cases[] = {
        {800, 600, 800, 600, {0, 0, 800, 600}},     {800, 600, 1920, 1080, {240, 0, 1440, 1080}},
        {800, 600, 1280, 1024, {0, 32, 1280, 960}}, {800, 600, 400, 300, {0, 0, 400, 300}},
        {640, 480, 641, 480, {0, 0, 640, 480}},     {800, 600, 0, 600, {0, 0, 0, 0}},
        {0, 600, 800, 600, {0, 0, 0, 0}},           {1, 1000, 1000, 1, {499, 0, 1, 1}},
    };
    for (const FitCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pw << "x" << c.ph << " in " << c.aw << "x" << c.ah);
        Gl::Rect r = Gl::FitPicture(c.pw, c.ph, c.aw, c.ah);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}
} // namespace
