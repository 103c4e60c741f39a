// The main menu as a player sees it, drawn with the program's own pictures and written to the
// build's TestOutput folder: the buttons stand where they are pressed, game setup is lit, and the
// game's name and the picture beside the buttons are there.

#include "Game/Screens/FrontEnd/MainMenuShell.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Win/Clock.h"
#include "Support/PixelCount.h"
#include "Support/StartedProgramFixture.h"

#include <filesystem>
#include <string>

namespace
{
using MainMenuPictureTest = StartedProgramTest;

const uint32_t kNavy = 0x0A3A78;
const uint32_t kGold = 0xF0B850;
const uint32_t kCream = 0xF6F0DE;

int Near(const Canvas& canvas, const RECT& r, uint32_t rgb)
{
    return TestPixels::CountNear(canvas, r, rgb, 40);
}
int Area(const RECT& r)
{
    return (r.right - r.left) * (r.bottom - r.top);
}

TEST_F(MainMenuPictureTest, TheMenuShowsItsButtonsNameAndPicture)
{
    auto* menu = new CMainMenuShell(m_top);
    m_top->AddShell(menu);
    for (int i = 0; i < 5; ++i)
    {
        ProcessClock::Advance(20);
        m_top->RunTick();
    }
    int width = 0;
    int height = 0;
    ScreenshotSize(&width, &height);
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    Canvas canvas(width, height);
    RasteriseScene(canvas);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/main-menu.png";
    std::string error;
    ASSERT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;

    // Unlit buttons are navy, the lit one (game setup) gold; a third of each at least.
    struct Button
    {
        RECT rect;
        bool lit;
    };
    const Button buttons[] = {{{430, 243, 606, 281}, false}, {{406, 291, 564, 329}, true},
                              {{389, 339, 590, 377}, false}, {{379, 387, 590, 425}, false},
                              {{376, 435, 506, 473}, false}, {{380, 483, 652, 521}, false}};
    for (const Button& b : buttons)
    {
        SCOPED_TRACE(b.rect.top);
        EXPECT_GT(Near(canvas, b.rect, b.lit ? kGold : kNavy) * 3, Area(b.rect));
    }
    // The game's name on its cream plaque over the buttons, and the framed picture at the left.
    EXPECT_GT(Near(canvas, RECT{495, 138, 775, 218}, kCream) * 3, Area(RECT{495, 138, 775, 218}));
    EXPECT_GT(Near(canvas, RECT{26, 154, 40, 526}, kCream) * 2, Area(RECT{26, 154, 40, 526}));
}
} // namespace
