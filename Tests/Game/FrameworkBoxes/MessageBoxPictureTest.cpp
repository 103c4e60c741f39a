// Open message boxes as a person sees them: the buttons along the box's bottom edge stand over
// the corner where the box's placeholder picture has its number, and nothing of that number may
// show in the gaps between and beside them.

#include "BoxFixture.h"

#include "Platform/Animator/Rasteriser.h"
#include "Platform/Image/Image.h"

#include <memory>

namespace
{
// The ink a placeholder's number is written in.
uint32_t MarkInk(int bitmapId)
{
    Picture picture;
    if (!Bitmaps::Load(GetBmpInstance(), bitmapId, picture) || !picture.mark)
        return 0;
    const Picture& mark = *picture.mark;
    for (size_t i = 0; i + 3 < mark.rgba.size(); i += 4)
        if (mark.rgba[i + 3] == 255)
            return (static_cast<uint32_t>(mark.rgba[i]) << 16) | (mark.rgba[i + 1] << 8) | mark.rgba[i + 2];
    return 0;
}

int CountColour(const Canvas& canvas, const RECT& r, uint32_t rgb)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += canvas.PixelAt(x, y) == rgb ? 1 : 0;
    return n;
}

class MessageBoxPictureTest : public BoxTest
{
};

TEST_F(MessageBoxPictureTest, NoNumberShowsBesideTheButtonsOfAnOpenBox)
{
    // Finds the pictures on the screen by their placeholders' frame colours and numbers.
    Bitmaps::PlaceholderScope placeholders;
    ASSERT_TRUE(m_ok);
    // The box shows two pictures of its size, its background and its panel over it.
    const uint32_t backgroundInk = MarkInk(CMessageBox::BackgroundPicture);
    const uint32_t panelInk = MarkInk(CMessageBox::BoxPicture);
    ASSERT_NE(backgroundInk, 0u);
    ASSERT_NE(panelInk, 0u);
    struct Case
    {
        UINT type;
        int lastButton;
    };
    for (const Case& c : {Case{MB_OK, IDOK}, Case{MB_YESNO, IDNO}, Case{MB_ABORTRETRYIGNORE, IDIGNORE}})
    {
        SCOPED_TRACE(c.type);
        std::unique_ptr<Canvas> canvas;
        RECT boxRect{0, 0, 0, 0};
        Then(
            [&](CMessageBox* box)
            {
                int width = 0;
                int height = 0;
                ScreenshotSize(&width, &height);
                canvas = std::make_unique<Canvas>(width, height);
                RasteriseScene(*canvas);
                POINT origin = box->GetOrigin();
                boxRect =
                    RECT{origin.x, origin.y, origin.x + CMessageBox::Width, origin.y + CMessageBox::Height};
                return InjectClick(box, c.lastButton);
            });
        CMessageBox box;
        EXPECT_EQ(box.Open("Something happened.", "Parvella", c.type), c.lastButton);
        ASSERT_TRUE(canvas);
        // The box is there (its frame at its corners, its last button over its bottom right),
        // and its number nowhere.
        EXPECT_EQ(canvas->PixelAt(boxRect.left, boxRect.top), Bitmaps::FrameColour(CMessageBox::BoxPicture));
        EXPECT_EQ(canvas->PixelAt(boxRect.right - 1, boxRect.bottom - 1),
                  Bitmaps::FrameColour(CMessageBox::BoxPicture));
        EXPECT_GT(CountColour(*canvas,
                              RECT{boxRect.right - 82, boxRect.bottom - 26, boxRect.right, boxRect.bottom},
                              Bitmaps::FrameColour(CMessageBox::ButtonPicture)),
                  100);
        EXPECT_EQ(CountColour(*canvas, boxRect, panelInk), 0);
        EXPECT_EQ(CountColour(*canvas, boxRect, backgroundInk), 0);
        EXPECT_TRUE(m_actions.empty());
    }
    EXPECT_FALSE(m_capReached);
}
} // namespace
