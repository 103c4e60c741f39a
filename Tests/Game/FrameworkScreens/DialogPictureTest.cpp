// A whole dialog screen as a person sees it: the help line, the bar buttons, a list, an edit field
// and an open message box over it, rasterised, checked where its parts stand, and written as a
// picture to the build's TestOutput folder.

#include "Game/App/GolfApp.h"
#include "Game/App/MainFrame.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/DialogScreen.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Framework/MessageBox.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Support/PixelCount.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"
#include "Support/StartedProgramFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Canvas pixels are 0xRRGGBB; layouts take 0x00BBGGRR.
uint32_t Rgb(COLORREF colour)
{
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

int CountNear(const Canvas& canvas, const RECT& r, uint32_t rgb, int tolerance = 40)
{
    return TestPixels::CountNear(canvas, r, rgb, tolerance);
}

RECT Inset(const RECT& r, int by)
{
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

const COLORREF kWhite = MakeColour(255, 255, 255);
const COLORREF kListBack = MakeColour(24, 40, 64);
const COLORREF kListSelected = MakeColour(0, 96, 160);
const COLORREF kFieldBack = MakeColour(72, 72, 72);
const RECT kListRect{60, 130, 360, 330};
const int kListLine = 26;
const RECT kFieldRect{420, 130, 740, 158};
const int kHelpText = 28205;
const char* const kQuestion = "Keep the changes to this golfer?";

class DialogPictureTest : public ProbedProgramTest
{
protected:
    DialogPictureTest() : ProbedProgramTest(kStepCap) {}

    // Runs in every step of the box's loop: once the box is open, takes the picture and then
    // answers the box with a click on its "No" button.
    void OnProbeStep() override
    {
        CMessageBox* box = CMessageBox::GetOpenBox();
        if (!box || m_answered)
            return;
        if (!m_canvas)
        {
            int width = 0;
            int height = 0;
            ScreenshotSize(&width, &height);
            m_canvas = std::make_unique<Canvas>(width, height);
            RasteriseScene(*m_canvas);
            m_boxOrigin = box->GetOrigin();
            m_boxPicture = AnimatorScene::Instance().Find(box->GetBoxPicture());
            if (CPushButtonShell* no = box->GetButton(IDNO))
            {
                m_noButton = *no->GetRect();
                box->LocalToGlobalRect(&m_noButton);
            }
            std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
            m_path = std::string(PARVELLA_TEST_OUTPUT) + "/dialog-screen.png";
            m_written = WriteScreenshotPng(m_path.c_str(), &m_writeError);
            return;
        }
        POINT centre{(m_noButton.left + m_noButton.right) / 2, (m_noButton.top + m_noButton.bottom) / 2};
        HostInput::MouseButton(WM_LBUTTONDOWN, centre.x, centre.y);
        HostInput::MouseButton(WM_LBUTTONUP, centre.x, centre.y);
        m_answered = true;
    }

    static constexpr int kStepCap = 200;

    bool m_answered = false;
    std::unique_ptr<Canvas> m_canvas;
    POINT m_boxOrigin{0, 0};
    bool m_boxPicture = false;
    RECT m_noButton{0, 0, 0, 0};
    std::string m_path;
    bool m_written = false;
    std::string m_writeError;
};

TEST_F(DialogPictureTest, ADialogScreenWithItsPartsAndAnOpenBoxIsDrawnWhereThePartsStand)
{
    // Finds the pictures on the screen by their placeholders' frame colours and numbers.
    Bitmaps::PlaceholderScope placeholders;
    ASSERT_TRUE(m_ok);

    // The screen, with its two bar buttons: forward lit, back not.
    auto* screen = new CDialogScreen(m_top, RECT{0, 0, 800, 600});
    screen->InitScreen(1002, true);
    m_top->AddShell(screen);
    CHighlightBtnShell* back = screen->CreateBarButton(2, 1046, 3);
    CHighlightBtnShell* forward = screen->CreateBarButton(1, 1044, 2);
    ASSERT_TRUE(back && forward);
    forward->SetButtonState(BUTTON_ON);

    // A list of courses with the second one selected.
    auto* listInfo = new ListBoxInfo("", kListRect, 16, TextFormat::Left, kWhite, kListBack);
    listInfo->SetTextColorOn(kWhite, kListSelected);
    listInfo->SetLineOffset(kListLine);
    auto* list = new CListBoxShell(screen, listInfo, 700, 2130, nullptr, 1.0f);
    for (const char* row : {"Cedar Ridge", "Lakeside Links", "Pine Hollow", "Harbour Dunes"})
        list->AddString(row);
    list->SetSelection(1);
    screen->AddFocusControl(list);

    // A name field, being edited.
    auto* fieldInfo = new TextInfo("Player One", kFieldRect, 18, TextFormat::VCenter | TextFormat::SingleLine,
                                   kWhite, kFieldBack);
    auto* field = new CEditTextShell(screen, fieldInfo, 701);
    screen->ActivateControl(field);

    // A help text, as a control under the mouse would send it.
    ShellEvent help = ShellEvent::AppMessage(MSG_HELP_TEXT_SHOW, kHelpText);
    m_top->OnMessage(&help);

    // The box runs its own loop; the probe takes the picture inside it and answers "No".
    auto* box = new CMessageBox();
    std::shared_ptr<const bool> alive = box->GetAliveFlag();
    int answer = box->Open(kQuestion, "Golfer", MB_YESNO);
    if (*alive)
        delete box;
    EXPECT_EQ(answer, IDNO);
    EXPECT_FALSE(m_capReached);
    EXPECT_EQ(CShell::GetCaptureShell(), screen); // the screen has the keyboard again
    ASSERT_TRUE(m_canvas);
    ASSERT_TRUE(m_boxPicture);
    const Canvas& canvas = *m_canvas;
    ASSERT_EQ(canvas.Width(), 800);
    ASSERT_EQ(canvas.Height(), 600);

    // The help line: white text in the middle of the bottom line, nothing at its ends.
    EXPECT_GT(CountNear(canvas, RECT{320, 580, 480, 600}, 0xFFFFFF), 15);
    EXPECT_EQ(CountNear(canvas, RECT{120, 580, 280, 600}, 0xFFFFFF, 10), 0);

    // The bar buttons: their pictures' frames at their corners, the screen's background beside.
    const uint32_t buttonFrame = Bitmaps::FrameColour(1044);
    EXPECT_EQ(canvas.PixelAt(19, 564), buttonFrame);
    EXPECT_EQ(canvas.PixelAt(96, 599), buttonFrame);
    EXPECT_EQ(canvas.PixelAt(719, 564), buttonFrame);
    EXPECT_EQ(canvas.PixelAt(791, 599), buttonFrame);
    EXPECT_NE(canvas.PixelAt(17, 562), buttonFrame);
    EXPECT_NE(canvas.PixelAt(717, 562), buttonFrame);

    // The list: its backing, the selected row in its own colour, white row texts.
    RECT row0{kListRect.left, kListRect.top, kListRect.right, kListRect.top + kListLine};
    RECT row1{kListRect.left, kListRect.top + kListLine, kListRect.right, kListRect.top + 2 * kListLine};
    // (The box covers the list's lower right corner.)
    RECT below{kListRect.left, kListRect.top + 4 * kListLine, std::min<LONG>(kListRect.right, m_boxOrigin.x),
               kListRect.bottom};
    EXPECT_EQ(canvas.PixelAt(kListRect.right - 2, kListRect.top + 2), Rgb(kListBack));
    EXPECT_EQ(canvas.PixelAt(kListRect.right - 2, row1.top + 2), Rgb(kListSelected));
    EXPECT_GT(CountNear(canvas, row0, 0xFFFFFF), 20);
    EXPECT_GT(CountNear(canvas, row1, 0xFFFFFF), 20);
    EXPECT_EQ(CountNear(canvas, below, 0xFFFFFF, 10), 0);
    EXPECT_EQ(CountNear(canvas, Inset(below, 2), Rgb(kListBack), 0),
              (below.right - below.left - 4) * (below.bottom - below.top - 4));

    // The edit field: its backing and its text.
    EXPECT_EQ(canvas.PixelAt(kFieldRect.right - 2, kFieldRect.bottom - 2), Rgb(kFieldBack));
    EXPECT_GT(CountNear(canvas, kFieldRect, 0xFFFFFF), 30);

    // The box in the middle: its picture's frame, the black question in it, and its two buttons
    // with their white captions.
    const uint32_t boxFrame = Bitmaps::FrameColour(CMessageBox::BoxPicture);
    EXPECT_EQ(canvas.PixelAt(m_boxOrigin.x, m_boxOrigin.y), boxFrame);
    EXPECT_EQ(canvas.PixelAt(m_boxOrigin.x + CMessageBox::Width - 1, m_boxOrigin.y + CMessageBox::Height - 1),
              boxFrame);
    RECT body{m_boxOrigin.x + 7, m_boxOrigin.y + 28, m_boxOrigin.x + 372, m_boxOrigin.y + 148};
    EXPECT_GT(CountNear(canvas, body, 0x000000), 40);
    ASSERT_GT(m_noButton.right, m_noButton.left);
    EXPECT_EQ(canvas.PixelAt(m_noButton.left, m_noButton.top),
              Bitmaps::FrameColour(CMessageBox::ButtonPicture));
    EXPECT_GT(CountNear(canvas, m_noButton, 0xFFFFFF), 10);

    // The picture a person can look at.
    ASSERT_TRUE(m_written) << m_writeError;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ReadPng(m_path, &width, &height, rgba));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    const uint8_t* pixel = &rgba[(static_cast<size_t>(564) * 800 + 19) * 4];
    EXPECT_EQ((static_cast<uint32_t>(pixel[0]) << 16) | (pixel[1] << 8) | pixel[2], buttonFrame);
}
} // namespace
