/*
 * Tests pages that lie on a dialog screen, open and close, and place their controls and animations
 * on that screen instead of in themselves. The fixture puts one recording page on a screen under
 * the top shell. The page writes its commands, deactivation and deletion to a log. The cases send
 * clicks through the top shell or call the page directly, then compare the log, the scene and the
 * screen's list of shells.
 */
#include "Game/Framework/Buttons.h"
#include "Game/Framework/DialogScreen.h"
#include "Game/Framework/TabShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Image/Image.h"
#include "ScreenFixture.h"

namespace
{
// A page that notes the commands its controls give it, and its going.
class RecordingPage : public TabShell
{
public:
    RecordingPage(CAnimatedDisplayShell* screen, ShellCallLog* log, std::string name = "page")
        : TabShell(screen, RECT{100, 100, 500, 400}), m_log(log), m_name(std::move(name))
    {
    }
    ~RecordingPage() override { m_log->Add(m_name + ".deleted"); }
    bool Tick() override
    {
        // The command is read before the base Tick runs, so the log has it as it arrived. Ticks
        // without a command leave no entry.
        if (GetCommand() != 0)
            m_log->Add(m_name + ".tick " + std::to_string(GetCommand()));
        return TabShell::Tick();
    }
    int Deactivate() override
    {
        m_log->Add(m_name + ".deactivate");
        return TabShell::Deactivate();
    }

private:
    ShellCallLog* m_log;
    std::string m_name;
};

class TabShellTest : public ScreenTest
{
protected:
    TabShellTest()
    {
        m_screen = new CDialogScreen(m_top, RECT{0, 0, 800, 600});
        m_screen->InitScreen(1002, false);
        m_top->AddShell(m_screen);
        m_page = new RecordingPage(m_screen, &m_log);
        m_screen->AddShell(m_page);
        m_log.Clear();
    }

    // The button is made with the screen, and AddControl later makes the page its owner.
    CHighlightBtnShell* MakeButton(int id, int x, int y)
    {
        ButtonInfo info(GetBmpInstance(), id, POINT{x, y}, RECT{0, 0, 50, 20}, 1045, 1044, 0, 1);
        return new CHighlightBtnShell(m_screen, &info, nullptr, nullptr, 1.0f);
    }

    CDialogScreen* m_screen = nullptr;
    RecordingPage* m_page = nullptr;
};

TEST_F(TabShellTest, OpenAndCloseAnswerWhetherTheyChangedAnything)
{
    EXPECT_FALSE(m_page->IsOpen());
    EXPECT_FALSE(m_page->Close());

    EXPECT_TRUE(m_page->Open());
    EXPECT_TRUE(m_page->IsOpen());
    EXPECT_EQ(m_screen->GetFocusShell(), m_page);

    // Opening an open page does not take the focus back.
    auto* other = new RecordingShell("other", &m_log);
    m_screen->AddShell(other);
    m_screen->SetFocusShell(other);
    EXPECT_FALSE(m_page->Open());
    EXPECT_EQ(m_screen->GetFocusShell(), other);

    EXPECT_TRUE(m_page->Close());
    EXPECT_FALSE(m_page->IsOpen());
    EXPECT_FALSE(m_page->Close());
}

TEST_F(TabShellTest, AClickInAClosedPageReachesNeitherThePageNorItsChildren)
{
    // The part fills the page, whose corner is at 100, 100 on the screen.
    auto* part = new RecordingShell("part", &m_log, RECT{0, 0, 400, 300});
    part->AnswerMouse(true);
    m_page->AddShell(part);
    POINT inside{200, 200};
    EXPECT_FALSE(m_page->HitTest(&inside));
    Mouse(WM_LBUTTONDOWN, 200, 200);
    EXPECT_TRUE(m_log.Calls("mouse").empty());

    m_page->Open();
    EXPECT_TRUE(m_page->HitTest(&inside));
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 200, 200));
    // The click at 200, 200 less the page's corner gives 100, 100 in the part; 513 is
    // WM_LBUTTONDOWN.
    EXPECT_TRUE(m_log.Contains("part.mouse 513 100,100"));
}

TEST_F(TabShellTest, APagesControlsLiveOnTheScreenAndReportToThePage)
{
    m_page->Open();
    CHighlightBtnShell* button = MakeButton(700, 120, 120);
    m_page->AddControl(button);
    EXPECT_TRUE(m_screen->HasShell(button));
    EXPECT_FALSE(m_page->HasShell(button));
    EXPECT_EQ(button->GetOwner(), m_page);
    EXPECT_TRUE(button->IsShown());

    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 130, 130));
    // The point 130, 130 lies in the 50 x 20 button placed at 120, 120. The case never ticks the
    // page itself, so the button's number has reached it within the click.
    EXPECT_EQ(m_log.Calls("tick"), std::vector<std::string>{"page.tick 700"});

    m_page->HideControl(button);
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(AnimatorScene::Instance().FindButton(700));
    m_page->UnhideControl(button);
    EXPECT_TRUE(button->IsShown());
    EXPECT_TRUE(AnimatorScene::Instance().FindButton(700));

    // Removed, the control leaves the screen but lives on for its page.
    m_page->RemoveControl(button);
    EXPECT_FALSE(m_screen->HasShell(button));
    EXPECT_FALSE(button->IsShown());
    m_page->AddControl(button);
    EXPECT_TRUE(m_screen->HasShell(button));
    EXPECT_TRUE(button->IsShown());
}

// A screen's pages go with it: a page on the screen is taken off it (deactivated, then deleted), a
// page never put on it is deleted all the same, an empty slot is passed over; every slot empties.
TEST_F(TabShellTest, DestroyingPagesTakesThemOffTheScreenAndDeletesThemAll)
{
    // The four slots cover a page on the screen, an empty slot, a page never added and a second
    // page on the screen.
    RecordingPage* pages[4] = {m_page, nullptr, new RecordingPage(m_screen, &m_log, "loose"), nullptr};
    pages[3] = new RecordingPage(m_screen, &m_log, "shown");
    m_screen->AddShell(pages[3]);
    // The page is deleted below, so the fixture must not keep a pointer to it.
    m_page = nullptr;
    m_log.Clear();
    const int shells = m_screen->GetShellCount();
    TabShell::DestroyPages(m_screen, pages);
    EXPECT_EQ(m_log.Entries(), (std::vector<std::string>{"page.deactivate", "page.deleted", "loose.deleted",
                                                         "shown.deactivate", "shown.deleted"}));
    for (RecordingPage* page : pages)
        EXPECT_EQ(page, nullptr);
    // Only two of the three pages were on the screen, so the count falls by two.
    EXPECT_EQ(m_screen->GetShellCount(), shells - 2);
}

TEST_F(TabShellTest, APagesAnimationsRunOnTheScreen)
{
    auto* picture = new ShowAnimate(new SurfaceFrame(1022, POINT{150, 150}, 1.0f, GetBmpInstance()), 10);
    picture->Hide();
    m_page->ShowAnimation(picture);
    EXPECT_TRUE(m_screen->GetAnimations().Contains(picture));
    EXPECT_TRUE(Seen(picture).visible);
    m_page->HideAnimation(picture);
    // Hiding leaves the picture in the screen's list and only makes it invisible. The case deletes
    // it itself at the end.
    EXPECT_TRUE(m_screen->GetAnimations().Contains(picture));
    EXPECT_FALSE(Seen(picture).visible);
    delete picture;
}
} // namespace
