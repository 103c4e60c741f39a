// The program's pictures are drawn ones: every picture number the program shows has a drawing of
// the size its layout assumes, the lit buttons stand out from the ones at rest, text stays
// readable on what it stands on, and a front-end screen looks finished (its screenshot is
// written to the build's TestOutput folder as art-front-end.png, to be looked at).

#include "Game/Framework/ExpandListBoxShell.h"
#include "Game/Framework/FwdBkScreen.h"
#include "Game/Framework/GameScreen.h"
#include "Game/Framework/IntroScaleScreen.h"
#include "Game/Framework/LoadStatusShell.h"
#include "Game/Framework/MessageBox.h"
#include "Game/Framework/ScrollBarShell.h"
#include "Game/Framework/ToolBar.h"
#include "Game/Framework/ToolTipShell.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Animator/Animator.h"
#include "Platform/Animator/Widgets.h"
#include "Support/ReadableScreen.h"
#include "Support/StartedProgramFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Rgb
{
    double r, g, b;
};

Rgb Mean(const Picture& p, int x0, int y0, int x1, int y1)
{
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* px = p.Pixel(x, y);
            if (px[3] < 200)
                continue;
            sum.r += px[0];
            sum.g += px[1];
            sum.b += px[2];
            ++n;
        }
    if (n)
        sum = Rgb{sum.r / n, sum.g / n, sum.b / n};
    return sum;
}

double Luminance(const Rgb& c)
{
    auto lin = [](double v)
    {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double Contrast(const Rgb& a, const Rgb& b)
{
    double la = Luminance(a);
    double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb FromColour(uint32_t rgb)
{
    return Rgb{double((rgb >> 16) & 0xFF), double((rgb >> 8) & 0xFF), double(rgb & 0xFF)};
}

// Every picture the screens, panels and controls built so far show, named where the code names
// them. A number read from data at run time is not here: it gets the placeholder when it names
// no drawing.
std::vector<int> PicturesTheProgramShows()
{
    std::vector<int> ids = {CGameScreen::FrontEndBackground,
                            CGameScreen::GameBackground,
                            CFwdBkScreen::SoftwareBackground,
                            CIntroScaleScreen::IntroBackground,
                            12150,
                            1006,
                            1007, // title picture and legal notice
                            CFwdBkScreen::ForwardArt,
                            CFwdBkScreen::ForwardArt + 1,
                            CFwdBkScreen::BackArt,
                            CFwdBkScreen::BackArt + 1,
                            CMessageBox::BoxPicture,
                            CMessageBox::ButtonPicture,
                            CMessageBox::ButtonPressedPicture,
                            CMessageBox::BackgroundPicture,
                            LoadStatusShell::BackgroundPicture,
                            LoadStatusShell::BarPicture,
                            LoadStatusShell::OpenPicture,
                            ToolTipShell::BoxPicture,
                            CScrollBarShell::HorizontalThumbPicture,
                            CScrollBarShell::HorizontalThumbLitPicture,
                            2130,
                            SCROLL_LINE_UP,
                            SCROLL_LINE_UP + 1,
                            SCROLL_LINE_DOWN,
                            SCROLL_LINE_DOWN + 1,
                            SCROLL_THUMB_MOVED,
                            SCROLL_THUMB_RELEASED,
                            CExpandListBoxShell::ExpandedPicture,
                            CExpandListBoxShell::CollapsedPicture,
                            CExpandListBoxShell::Mark1Picture,
                            CExpandListBoxShell::Mark2Picture,
                            1022,
                            1023,
                            1028,
                            1029,
                            2109,
                            2110,
                            2111,
                            2112,
                            12000,
                            12001,
                            12002,
                            12240}; // the menu button and the swing meter's face
    for (int id = 1010; id <= 1021; ++id)
        if (id != 1018)
            ids.push_back(id); // the standard background's layers
    for (int id = 12024; id <= 12027; ++id)
        ids.push_back(id); // tool-bar and shot-setup bar buttons
    for (int id = 12031; id <= 12041; ++id)
        ids.push_back(id); // the top shell's other backgrounds
    for (int id = 12975; id <= 12990; ++id)
        ids.push_back(id); // wind arrows in 16 directions
    for (int id = 12992; id <= 12998; ++id)
        ids.push_back(id);
    return ids;
}

class ArtTest : public StartedProgramTest
{
};

TEST_F(ArtTest, EveryPictureTheProgramShowsHasADrawingOfItsTableSize)
{
    ASSERT_TRUE(m_ok);
    for (int id : PicturesTheProgramShows())
    {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Bitmaps::IsListed(id)) << "Bitmaps.txt gives no size";
        int w = 0, h = 0, artW = 0, artH = 0;
        ASSERT_TRUE(Bitmaps::GetSize(GetBmpInstance(), id, &w, &h));
        ASSERT_TRUE(Bitmaps::ArtSize(id, &artW, &artH)) << "no drawing in Data/Art/Art.txt";
        EXPECT_EQ(w, artW);
        EXPECT_EQ(h, artH);
        Picture picture;
        ASSERT_TRUE(Bitmaps::Load(GetBmpInstance(), id, picture));
        EXPECT_EQ(picture.width, w);
        EXPECT_EQ(picture.height, h);
        EXPECT_FALSE(picture.mark) << "a drawn picture carries no placeholder number";
        // Something is drawn: not one flat colour, not empty.
        std::set<uint32_t> colours;
        for (size_t i = 0; i < picture.rgba.size(); i += 4)
            colours.insert((uint32_t(picture.rgba[i]) << 24) | (picture.rgba[i + 1] << 16) |
                           (picture.rgba[i + 2] << 8) | picture.rgba[i + 3]);
        EXPECT_GE(colours.size(), 2u);
    }
}

// Every picture number the sources can show is found by reading them, so that a picture added to
// a screen without a drawing fails here rather than showing a placeholder: the constants named as
// pictures (ending in Picture, Background, Art, Track or Backdrop), and the numbers written as
// whole arguments of the calls that take pictures (a frame, a button's layout, a choice box, a
// slider, a bar button, a swapped or background picture).
std::vector<int> PictureNumbersInSource(const std::string& body)
{
    std::vector<int> ids;
    static const std::regex named(R"(\b\w*(Picture|Background|Art|Track|Backdrop)\s*=\s*(\d{4,5})\b)");
    for (std::sregex_iterator it(body.begin(), body.end(), named), end; it != end; ++it)
        ids.push_back(std::stoi((*it)[2].str()));
    static const char* const calls[] = {"SurfaceFrame(",    "ComboBoxShell(", "CScrollBarShell(",
                                        "ButtonInfo(",      "ButtonInfo ",    "CreateBarButton(",
                                        "SwapAnim(",        "SetBackground(", "ShowAnimate("};
    static const std::regex braces(R"(\{[^{}]*\})");
    static const std::regex argument(R"([(,]\s*(\d{4,5})\s*(?=[,)]))");
    for (const char* call : calls)
        for (size_t at = body.find(call); at != std::string::npos; at = body.find(call, at + 1))
        {
            // The call's arguments up to the end of its statement, without the braced
            // rectangles and points (whose coordinates are no pictures).
            const size_t open = at + std::strlen(call) - 1;
            std::string arguments = body.substr(open, body.find(';', open) - open);
            for (std::string shorter; (shorter = std::regex_replace(arguments, braces, "")) != arguments;)
                arguments = shorter;
            for (std::sregex_iterator it(arguments.begin(), arguments.end(), argument), end; it != end; ++it)
                ids.push_back(std::stoi((*it)[1].str()));
        }
    return ids;
}

TEST(ArtSources, PictureNumbersAreFoundWhereverTheSourcesWriteThem)
{
    const std::string body = R"(
        enum : int { PanelPicture = 12200, TrackArt = 1039, ShownAt = 30000 };
        auto* box = new ComboBoxShell(editor, info, command, 12218, 12217,
                                      12219, nullptr, s);
        m_slider = new CScrollBarShell(screen, this, PanelRect(RECT{139, 206, 1253, 225}), 1, 12216,
                                       nullptr, 0, s);
        ButtonInfo info(nullptr, id, POINT{1400, 480}, RECT{0, 0, 1024, 768}, 12221, 12220, 0, 1);
        m_frame = new SurfaceFrame(12000, POINT{0, 0}, 1.0f, nullptr);
        Move(1024, 768);
    )";
    std::vector<int> ids = PictureNumbersInSource(body);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1039, 12000, 12200, 12216, 12217, 12218, 12219, 12220, 12221}));
}

TEST_F(ArtTest, EveryPictureNumberInTheSourcesHasADrawing)
{
    ASSERT_TRUE(m_ok);
    const std::filesystem::path source = std::filesystem::path(PARVELLA_SOURCE_DATA).parent_path() / "Source";
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source))
    {
        if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (int id : PictureNumbersInSource(text.str()))
        {
            EXPECT_TRUE(Bitmaps::HasArt(id)) << entry.path().filename().string() << ": picture " << id;
            ++found;
        }
    }
    EXPECT_GE(found, 200); // the screens' pictures are there to be found
}

TEST_F(ArtTest, ALitButtonIsWarmerAndBrighterThanTheSameButtonAtRest)
{
    ASSERT_TRUE(m_ok);
    struct Pair
    {
        int normal;
        int lit;
    };
    for (Pair pair :
         {Pair{GolfToolBar::NormalPicture, GolfToolBar::LitPicture}, Pair{2110, 2109}, Pair{1045, 1044},
          Pair{1047, 1046},
          Pair{CScrollBarShell::HorizontalThumbPicture, CScrollBarShell::HorizontalThumbLitPicture},
          Pair{SCROLL_THUMB_RELEASED, SCROLL_THUMB_MOVED}, Pair{1023, 1022},
          Pair{CMessageBox::ButtonPicture, CMessageBox::ButtonPressedPicture}})
    {
        SCOPED_TRACE(pair.normal);
        Picture normal, lit;
        ASSERT_TRUE(Bitmaps::Load(GetBmpInstance(), pair.normal, normal));
        ASSERT_TRUE(Bitmaps::Load(GetBmpInstance(), pair.lit, lit));
        Rgb n = Mean(normal, 0, 0, normal.width, normal.height);
        Rgb l = Mean(lit, 0, 0, lit.width, lit.height);
        // Warmer: more red against blue. Brighter too, except where the picture at rest is
        // already cream (the empty check box): that one turns to gold.
        EXPECT_GT(l.r - l.b, n.r - n.b + 60);
        if (pair.normal != 1023)
        {
            EXPECT_GT(Luminance(l), Luminance(n) * 1.5);
        }
    }
}

TEST_F(ArtTest, LabelsStayReadableOnThePicturesTheyStandOn)
{
    ASSERT_TRUE(m_ok);
    struct Case
    {
        int picture;
        uint32_t text; // the colour the screens give the text
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {GolfToolBar::NormalPicture, 0xFFFFFF, 10, 8, 120, 25}, // tool-bar labels, white at rest
        {GolfToolBar::LitPicture, 0x00244E, 10, 8, 120, 25},    // and deep navy when lit
        {2112, 0xFFFFFF, 10, 8, 86, 24},                        // bottom-bar labels, white
        {2111, 0xFFFFFF, 10, 8, 86, 24},                        // also when lit
        {ToolTipShell::BoxPicture, 0xFFFFFF, 8, 8, 192, 32},    // tool tips, white
        {CMessageBox::BoxPicture, 0x003397, 20, 40, 360, 160},  // message text in ink
        {CMessageBox::ButtonPicture, 0xFFFFFF, 8, 4, 67, 15},        // message box buttons, white
        {CMessageBox::ButtonPressedPicture, 0xFFFFFF, 8, 4, 67, 15}, // also while pressed
        {1020, 0xFFFFFF, 292, 99, 799, 112},  // the standard background's title
        {1006, 0xFFFFFF, 700, 580, 800, 600}, // the title screen's corner text
        {12000, 0xFFFFFF, 8, 6, 86, 34},      // heads-up panels: the club panel's name, white
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture);
        Picture picture;
        ASSERT_TRUE(Bitmaps::Load(GetBmpInstance(), c.picture, picture));
        // Every pixel the label may stand on, not only the average, keeps 4.5 : 1.
        double worst = 100.0;
        for (int y = c.y0; y < c.y1; y += 2)
            for (int x = c.x0; x < c.x1; x += 2)
            {
                const uint8_t* px = picture.Pixel(x, y);
                worst = std::min(
                    worst, Contrast(FromColour(c.text), Rgb{double(px[0]), double(px[1]), double(px[2])}));
            }
        EXPECT_GE(worst, 4.5);
    }
}

// A disabled button still says what it is: its label reads on its greyed picture, the white
// labels of the dark buttons (the lobby's Join and Start Game) and the ink labels of the light ones
// alike.
TEST_F(ArtTest, ADisabledButtonsLabelReadsOnItsGreyedPicture)
{
    ASSERT_TRUE(m_ok);
    struct Case
    {
        int normal, lit;
        COLORREF label;
    };
    const Case cases[] = {{2725, 2724, RGB(255, 255, 255)}, {2107, 2106, RGB(0, 51, 151)}};
    Animator animator;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.normal);
        ASSERT_TRUE(Bitmaps::HasArt(c.normal));
        ButtonInfo info(GetBmpInstance(), 29004, POINT{200, 300}, RECT{0, 0, 70, 27}, c.normal, c.lit, 0, 1);
        auto* label = new TextInfo("Start Game", RECT{200, 300, 270, 327}, 12, 37, c.label);
        AnimatedButton button(&info, label, true, 1.0f);
        button.AddTo(&animator);
        EXPECT_EQ(ReadableScreen::Lines(ReadableScreen::UnreadableTexts()), "") << "enabled";
        // Disabled as the button shells disable it: the picture greyed, the label disabled.
        button.SetButtonState(2);
        label->Disable(true);
        EXPECT_EQ(ReadableScreen::Lines(ReadableScreen::UnreadableTexts()), "") << "disabled";
        button.RemoveFrom(&animator);
    }
}

TEST_F(ArtTest, CursorsHaveDrawingsWithHotSpotsInside)
{
    ASSERT_TRUE(m_ok);
    for (int id : {int(IDC_HAND_RESOURCE), int(IDC_ARROW), int(IDC_SIZENWSE), int(IDC_SIZENESW),
                   int(IDC_SIZEWE), int(IDC_SIZENS)})
    {
        SCOPED_TRACE(id);
        Picture cursor;
        int hotX = -1, hotY = -1;
        ASSERT_TRUE(Bitmaps::LoadCursorPicture(id, cursor, &hotX, &hotY));
        ASSERT_FALSE(cursor.IsEmpty());
        ASSERT_TRUE(hotX >= 0 && hotX < cursor.width && hotY >= 0 && hotY < cursor.height);
        // The hot spot is on the drawn shape or right at its edge.
        int near = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                int x = hotX + dx, y = hotY + dy;
                if (x >= 0 && y >= 0 && x < cursor.width && y < cursor.height)
                    near += cursor.Pixel(x, y)[3] > 128 ? 1 : 0;
            }
        EXPECT_GT(near, 0);
    }
    Picture none;
    EXPECT_FALSE(Bitmaps::LoadCursorPicture(4242, none, nullptr, nullptr));
}

TEST_F(ArtTest, ANumberWithoutADrawingStillGetsItsNumberedPlaceholder)
{
    ASSERT_TRUE(m_ok);
    // A number that no drawing draws (and the size table does not list) still loads, as its
    // numbered placeholder at the default size.
    const int undrawn = 64999;
    ASSERT_FALSE(Bitmaps::HasArt(undrawn));
    Picture picture;
    ASSERT_TRUE(Bitmaps::Load(GetBmpInstance(), undrawn, picture));
    EXPECT_TRUE(picture.mark);
    // And a test that asks for placeholders gets them for drawn numbers too, until it stops.
    Bitmaps::UsePlaceholders(true);
    Picture placeholder;
    ASSERT_TRUE(Bitmaps::Load(GetBmpInstance(), CGameScreen::FrontEndBackground, placeholder));
    Bitmaps::UsePlaceholders(false);
    EXPECT_TRUE(placeholder.mark);
    Picture drawn;
    ASSERT_TRUE(Bitmaps::Load(GetBmpInstance(), CGameScreen::FrontEndBackground, drawn));
    EXPECT_FALSE(drawn.mark);
}

TEST_F(ArtTest, AFrontEndScreenShowsItsDrawnCourse)
{
    ASSERT_TRUE(m_ok);
    auto* screen = new CGameScreen(m_top, RECT{0, 0, 800, 600});
    screen->Init(false, CGameScreen::FrontEndBackground);
    m_top->AddShell(screen);
    int width = 0, height = 0;
    ScreenshotSize(&width, &height);
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    Canvas canvas(width, height);
    RasteriseScene(canvas);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/art-front-end.png";
    std::string error;
    ASSERT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
    // Sky at the top, grass at the bottom: the course, not a flat panel.
    const uint32_t sky = canvas.PixelAt(400, 10);
    const uint32_t grass = canvas.PixelAt(200, 560);
    EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF);            // blue over red
    EXPECT_GT((grass >> 8) & 0xFF, (grass >> 16) & 0xFF); // green over red
    std::set<uint32_t> colours;
    for (int y = 0; y < height; y += 5)
        for (int x = 0; x < width; x += 5)
            colours.insert(canvas.PixelAt(x, y));
    EXPECT_GT(colours.size(), 200u);
}
} // namespace
