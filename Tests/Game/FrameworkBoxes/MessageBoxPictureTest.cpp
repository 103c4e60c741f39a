// Open message boxes as a person sees them: the buttons along the box's bottom edge stand over
// the corner where the box's placeholder picture has its number, and nothing of that number may
// show in the gaps between and beside them.

#include "BoxFixture.h"

#include "Platform/Animator/Rasteriser.h"
#include "Platform/Image/Image.h"
#include "Support/PixelCount.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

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

// The relative luminance of a colour and the contrast of two colours, as readability is measured.
double Luminance(uint32_t rgb)
{
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    const int shifts[3] = {16, 8, 0};
    for (int i = 0; i < 3; ++i)
    {
        double c = TestPixels::Channel(rgb, shifts[i]) / 255.0;
        c = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        sum += weights[i] * c;
    }
    return sum;
}

double Contrast(uint32_t a, uint32_t b)
{
    double la = Luminance(a);
    double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of a rectangle shows: a button's face.
uint32_t MostCommon(const Canvas& canvas, const RECT& r)
{
    std::map<uint32_t, int> counts;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            ++counts[canvas.PixelAt(x, y)];
    uint32_t best = 0;
    int bestCount = -1;
    for (const auto& entry : counts)
        if (entry.second > bestCount)
        {
            best = entry.first;
            bestCount = entry.second;
        }
    return best;
}

// The pixels of a rectangle that stand out from a colour by at least a contrast.
int CountContrasting(const Canvas& canvas, const RECT& r, uint32_t face, double contrast)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += Contrast(canvas.PixelAt(x, y), face) >= contrast ? 1 : 0;
    return n;
}

class MessageBoxPictureTest : public BoxTest
{
};

TEST_F(MessageBoxPictureTest, EveryButtonLabelReadsOnItsButton)
{
    ASSERT_TRUE(m_ok);
    for (UINT type : std::vector<UINT>{MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_YESNO, MB_RETRYCANCEL, 6})
    {
        SCOPED_TRACE(type);
        const CMessageBox::ButtonSet buttons = CMessageBox::ButtonsOfType(type);
        std::unique_ptr<Canvas> canvas;
        std::vector<std::pair<int, RECT>> places;
        Then(
            [&](CMessageBox* box)
            {
                int width = 0;
                int height = 0;
                ScreenshotSize(&width, &height);
                canvas = std::make_unique<Canvas>(width, height);
                RasteriseScene(*canvas);
                for (const auto& entry : buttons.buttons)
                    if (CPushButtonShell* button = box->GetButton(entry.id))
                    {
                        RECT rect = *button->GetRect();
                        box->LocalToGlobalRect(&rect);
                        places.emplace_back(entry.id, rect);
                    }
                return InjectClick(box, buttons.EscapeAnswer() ? buttons.EscapeAnswer() : buttons.DefaultAnswer());
            });
        CMessageBox* box = new CMessageBox;
        std::shared_ptr<const bool> alive = box->GetAliveFlag();
        box->Open("Delete this golfer for good?", "Parvella", type);
        if (*alive)
            delete box;
        ASSERT_TRUE(canvas);
        ASSERT_EQ(static_cast<int>(places.size()), buttons.Count());
        for (const auto& place : places)
        {
            SCOPED_TRACE(place.first);
            // Inside the button's outline: its face, and its label's letters on it. A label is
            // readable when a good part of its letters stands out from the face at 4.5 : 1.
            const RECT& r = place.second;
            const RECT inside{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
            const uint32_t face = MostCommon(*canvas, inside);
            EXPECT_GE(CountContrasting(*canvas, inside, face, 4.5), 25)
                << "face " << std::hex << face;
        }
    }
    EXPECT_TRUE(m_actions.empty());
    EXPECT_FALSE(m_capReached);
}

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
