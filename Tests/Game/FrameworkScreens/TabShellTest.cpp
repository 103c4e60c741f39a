#include "Game/Framework/Buttons.h"
#include "Game/Framework/DialogScreen.h"
#include "Game/Framework/TabShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Image/Image.h"
#include "ScreenFixture.h"

namespace
{
// A page that notes the commands its controls give it.
class RecordingPage : public TabShell
{
public:
    RecordingPage(CAnimatedDisplayShell* screen, ShellCallLog* log)
        : TabShell(screen, RECT{100, 100, 500, 400}), m_log(log)
    {
    }
    bool Tick() override
    {
        if (GetCommand() != 0)
            m_log->Add("page.tick " + std::to_string(GetCommand()));
        return TabShell::Tick();
    }

private:
    ShellCallLog* m_log;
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

TEST_F(TabShellTest, APagesAnimationsRunOnTheScreen)
{
    auto* picture = new ShowAnimate(new SurfaceFrame(1022, POINT{150, 150}, 1.0f, GetBmpInstance()), 10);
    picture->Hide();
    m_page->ShowAnimation(picture);
    EXPECT_TRUE(m_screen->GetAnimations().Contains(picture));
    EXPECT_TRUE(Seen(picture).visible);
    m_page->HideAnimation(picture);
    EXPECT_TRUE(m_screen->GetAnimations().Contains(picture));
    EXPECT_FALSE(Seen(picture).visible);
    delete picture;
}
} // namespace
