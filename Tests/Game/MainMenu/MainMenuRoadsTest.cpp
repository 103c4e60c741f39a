// The roads out of the main menu as a player takes them, in the program itself: its top shell, its
// own screen factory and the headless host. Every button and key leads to a screen that shows and
// can be left, or, where this build has no screen for it, to a message over the screen that asked;
// closing the window leaves the closing screen alone on the screen.

#include "Game/App/AppShell.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/MessageBox.h"
#include "Game/Screens/FrontEnd/ClosingShells.h"
#include "Game/Screens/FrontEnd/MainMenuShell.h"
#include "Game/Screens/GameSetup/GameSetupShell.h"
#include "Game/Screens/Golfers/WhosPlayingShell.h"
#include "Game/Screens/Records/RecordBookShell.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"
#include "Support/PixelCount.h"
#include "Support/StartedProgramFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
const RECT kWholeScreen{0, 0, 800, 600};
const POINT kBackButton{58, 582};
// The record book has one button, at the right of the bar, which leads back.
const POINT kRecordBookDone{730, 582};
const char* const kNotAvailable = "Not available in this version.";

class MainMenuRoadsTest : public ProbedProgramTest
{
protected:
    MainMenuRoadsTest() : ProbedProgramTest(20000) {}

    void SetUp() override
    {
        ProbedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_top->SetScreenFactory(GetProgramScreenFactory());
    }

    // Each box that opens is seen once: its text, the screen under it and whether the screen shows
    // are taken, and its OK button is pressed.
    void OnProbeStep() override
    {
        CMessageBox* box = CMessageBox::GetOpenBox();
        if (!box)
        {
            m_answered = nullptr;
            return;
        }
        if (box == m_answered || box->GetResult() != 0)
            return;
        m_answered = box;
        Seen seen;
        seen.text = box->GetBodyText() ? box->GetBodyText()->GetText().GetString() : "";
        seen.under = TopScreen();
        seen.lit = LitPixels();
        m_boxes.push_back(seen);
        // Answered as a player answers it: a click on its button, whose word must read.
        if (CPushButtonShell* ok = box->GetButton(IDOK))
        {
            RECT rect = *ok->GetRect();
            box->LocalToGlobalRect(&rect);
            std::unique_ptr<Canvas> canvas = Picture();
            m_boxes.back().buttonDark = CountDark(*canvas, rect);
            m_boxes.back().buttonWhite = TestPixels::CountNear(*canvas, rect, 0xFFFFFF, 16);
            m_boxes.back().buttonArea = (rect.right - rect.left) * (rect.bottom - rect.top);
            const int x = (rect.left + rect.right) / 2;
            const int y = (rect.top + rect.bottom) / 2;
            HostInput::MouseButton(WM_LBUTTONDOWN, x, y);
            HostInput::MouseButton(WM_LBUTTONUP, x, y);
        }
    }

    struct Seen
    {
        std::string text;
        CShell* under = nullptr;
        int lit = 0;
        // The box's button: its dark pixels, its white ones (its word) and its size.
        int buttonDark = 0;
        int buttonWhite = 0;
        int buttonArea = 0;
    };

    static int CountDark(const Canvas& canvas, const RECT& r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                const uint32_t p = canvas.PixelAt(x, y);
                const int sum = TestPixels::Channel(p, 16) + TestPixels::Channel(p, 8) + TestPixels::Channel(p, 0);
                n += sum < 3 * 110 ? 1 : 0;
            }
        return n;
    }

    // One step of the main loop, with the input that waits handled first.
    void Step()
    {
        ProcessClock::Advance(20);
        PumpAll();
        m_top->RunTick();
    }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            Step();
    }
    void Click(POINT point)
    {
        HostInput::MouseMove(point.x, point.y);
        HostInput::MouseButton(WM_LBUTTONDOWN, point.x, point.y);
        HostInput::MouseButton(WM_LBUTTONUP, point.x, point.y);
    }
    void PressKey(int key)
    {
        HostInput::Key(WM_KEYDOWN, key);
        HostInput::Key(WM_KEYUP, key);
    }

    // The screens among the top shell's children (its helper shells and the probe left out).
    std::vector<CShell*> Screens() const
    {
        std::vector<CShell*> screens;
        for (int i = 0; i < m_top->GetShellCount(); ++i)
            if (CShell* child = m_top->GetShellAt(i); dynamic_cast<CDialogScreen*>(child))
                screens.push_back(child);
        return screens;
    }
    CShell* TopScreen() const
    {
        std::vector<CShell*> screens = Screens();
        return screens.size() == 1 ? screens.front() : nullptr;
    }
    template <class Screen> Screen* Open() const { return dynamic_cast<Screen*>(TopScreen()); }
    // Steps until the one screen on show is of the class (at most a number of steps).
    template <class Screen> Screen* StepUntilOpen(int most = 60)
    {
        for (int i = 0; i < most && !Open<Screen>(); ++i)
            Step();
        return Open<Screen>();
    }
    CMainMenuShell* OpenMainMenu()
    {
        if (CMainMenuShell* menu = Open<CMainMenuShell>())
            return menu;
        m_top->PostCommand(APP_MAIN_MENU);
        return StepUntilOpen<CMainMenuShell>();
    }

    static std::unique_ptr<Canvas> Picture()
    {
        int width = 0;
        int height = 0;
        ScreenshotSize(&width, &height);
        auto canvas = std::make_unique<Canvas>(width, height);
        RasteriseScene(*canvas);
        return canvas;
    }
    // The pixels of the screen that are not (nearly) black.
    static int LitPixels()
    {
        std::unique_ptr<Canvas> canvas = Picture();
        const int area = (kWholeScreen.right - kWholeScreen.left) * (kWholeScreen.bottom - kWholeScreen.top);
        return area - TestPixels::CountNear(*canvas, kWholeScreen, 0x000000, 24);
    }
    static constexpr int kHalfTheScreen = 800 * 600 / 2;

    CMessageBox* m_answered = nullptr;
    std::vector<Seen> m_boxes;
};

// Every button of the main menu (and the M key) leads to a screen that shows and can be left again
// for the menu, or, where this build has no screen for it, to the message that it is not available
// over the menu, which stays and goes on taking input.
TEST_F(MainMenuRoadsTest, EveryMenuButtonShowsAScreenThatCanBeLeft)
{
    enum Road
    {
        Screen,
        NotAvailable,
    };
    struct Case
    {
        const char* name;
        POINT click; // {0, 0}: the M key instead
        Road road;
        const char* screen;
        POINT leave = kBackButton; // the button that leaves the screen for the menu
    };
    const Case cases[] = {
        {"Play Now", {518, 262}, Screen, "CWhosPlayingShell"},
        {"New Game", {485, 310}, Screen, "GameSetupShell"},
        {"Network Play", {489, 358}, Screen, "CLoginShell"},
        {"Record Book", {484, 406}, Screen, "CRecordBookShell", kRecordBookDone},
        {"Options", {441, 454}, Screen, "OptionShell", {740, 585}},
        {"Inside", {516, 502}, Screen, "CInsideNvShell"},
        {"the M key", {0, 0}, Screen, "CLoginShell"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMainMenuShell* menu = OpenMainMenu();
        ASSERT_NE(menu, nullptr);
        Steps(3);
        m_boxes.clear();
        if (c.click.x == 0)
            PressKey(CMainMenuShell::NetworkKey);
        else
            Click(c.click);
        Steps(8);

        if (c.road == NotAvailable)
        {
            // The message over the menu, and the menu itself still there afterwards.
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].text, kNotAvailable);
            EXPECT_EQ(m_boxes[0].under, menu);
            EXPECT_GT(m_boxes[0].lit, kHalfTheScreen);
            // Its OK button reads: white words on a dark button.
            EXPECT_GT(m_boxes[0].buttonDark, m_boxes[0].buttonArea / 2);
            EXPECT_GT(m_boxes[0].buttonWhite, 10);
            EXPECT_EQ(TopScreen(), menu);
            EXPECT_GT(LitPixels(), kHalfTheScreen);
            // It still takes input: the same choice again gives the same answer.
            m_boxes.clear();
            if (c.click.x == 0)
                PressKey(CMainMenuShell::NetworkKey);
            else
                Click(c.click);
            Steps(8);
            EXPECT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(TopScreen(), menu);
            continue;
        }

        // A screen of its own that shows, left with its back (or cancel) button for the menu again.
        Steps(10);
        EXPECT_TRUE(m_boxes.empty());
        CShell* screen = TopScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(std::string(typeid(*screen).name()).find(c.screen), std::string::npos)
            << typeid(*screen).name();
        EXPECT_GT(LitPixels(), kHalfTheScreen);
        Click(c.leave);
        EXPECT_NE(StepUntilOpen<CMainMenuShell>(), nullptr);
        EXPECT_GT(LitPixels(), kHalfTheScreen);
    }
}

// Who's playing's record-book button: the record book opens on the career page, and its button
// leads back to who's playing, whose back button still leads to the game setup.
TEST_F(MainMenuRoadsTest, TheRecordBookButtonOfWhosPlayingOpensTheBookWhichLeadsBack)
{
    // New game, then forward from the game setup.
    ASSERT_NE(OpenMainMenu(), nullptr);
    Steps(3);
    Click(POINT{485, 310});
    ASSERT_NE(StepUntilOpen<GameSetupShell>(), nullptr);
    Steps(3);
    Click(POINT{755, 582});
    CWhosPlayingShell* whosPlaying = StepUntilOpen<CWhosPlayingShell>();
    ASSERT_NE(whosPlaying, nullptr);
    Steps(5);
    m_boxes.clear();
    Click(POINT{676, 484});
    CRecordBookShell* book = StepUntilOpen<CRecordBookShell>();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(book->GetOpenIndex(), CRecordBookShell::PageOverall);
    EXPECT_EQ(TopScreen(), book);
    EXPECT_GT(LitPixels(), kHalfTheScreen);
    Click(kRecordBookDone);
    ASSERT_NE(StepUntilOpen<CWhosPlayingShell>(), nullptr);
    EXPECT_EQ(Open<CRecordBookShell>(), nullptr);
    EXPECT_GT(LitPixels(), kHalfTheScreen);
    // Back still leads to the game setup.
    Steps(5);
    Click(kBackButton);
    EXPECT_NE(StepUntilOpen<GameSetupShell>(), nullptr);
}

// Closing the window from the main menu or the game setup leaves the closing screen alone: the
// picture is the closing screen's as it shows when nothing else was open.
TEST_F(MainMenuRoadsTest, ClosingTheWindowLeavesOnlyTheClosingScreen)
{
    m_top->PostCommand(APP_ZIDE_EXIT);
    ASSERT_NE(StepUntilOpen<CZideExitShell>(), nullptr);
    Steps(3);
    std::unique_ptr<Canvas> alone = Picture();
    m_top->RemoveShell(Open<CZideExitShell>());

    struct Case
    {
        const char* name;
        bool gameSetup;
    };
    const Case cases[] = {{"main menu", false}, {"game setup", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(OpenMainMenu(), nullptr);
        if (c.gameSetup)
        {
            Steps(3);
            Click(POINT{485, 310});
            ASSERT_NE(StepUntilOpen<GameSetupShell>(), nullptr);
        }
        Steps(3);
        HostInput::Close();
        CZideExitShell* closing = StepUntilOpen<CZideExitShell>();
        ASSERT_NE(closing, nullptr);
        Steps(3);
        EXPECT_EQ(Screens(), std::vector<CShell*>{closing});
        std::unique_ptr<Canvas> picture = Picture();
        int differ = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (picture->PixelAt(x, y) != alone->PixelAt(x, y))
                    ++differ;
        EXPECT_EQ(differ, 0);
        m_top->RemoveShell(closing);
    }
}
} // namespace
