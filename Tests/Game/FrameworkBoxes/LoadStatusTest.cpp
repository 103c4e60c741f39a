#include "BoxFixture.h"

#include "Game/Screens/Framework/LoadStatusShell.h"
#include "Game/Screens/Framework/ModalLoop.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Render3D.h"
#include "Platform/Engine/EngineCalls.h"

namespace
{
class LoadStatusTest : public BoxTest
{
protected:
    const Render3D::Blit* LastBlit(int bitmapId)
    {
        for (const Render3D::Blit& blit : GetGlobalRenderer()->GetLastSceneBlits())
        {
            if (blit.bitmapId == bitmapId)
                return &blit;
        }
        return nullptr;
    }

    // The width the bar was last drawn with.
    LONG BarWidth()
    {
        const Render3D::Blit* bar = LastBlit(LoadStatusShell::BarPicture);
        return bar ? bar->rect.right - bar->rect.left : -1;
    }

    void PressAt(int x, int y)
    {
        HostInput::MouseButton(WM_LBUTTONDOWN, x, y);
        HostInput::MouseButton(WM_LBUTTONUP, x, y);
    }
};

TEST_F(LoadStatusTest, ProgressGrowsWithinTheRangeAndOnlyGrowthRedraws)
{
    ASSERT_TRUE(m_ok);
    // The front end's 800 x 600 display: the 1024 x 768 layout is drawn at 600 / 768.
    ASSERT_EQ(GetDisplay()->GetHeight(), 600);
    LoadStatusShell box("Lakeside", 0);
    EXPECT_FALSE(box.IsBoxShown());
    EXPECT_FLOAT_EQ(box.GetProgress(), -0.1f);
    EXPECT_EQ(box.GetStatusText()->GetText().Str(), "Lakeside...");
    EXPECT_EQ(box.GetStatusText()->GetFormat(), 37);

    // The first growth opens the box and draws it.
    EXPECT_TRUE(box.Update(0.3f));
    EXPECT_TRUE(box.IsBoxShown());
    EXPECT_EQ(CShell::GetCaptureShell(), &box);
    EXPECT_TRUE(m_top->HasShell(&box));
    EXPECT_FLOAT_EQ(box.GetProgress(), 0.3f);
    const Render3D::Blit* background = LastBlit(LoadStatusShell::BackgroundPicture);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->rect.right, 800);
    EXPECT_EQ(background->rect.bottom, 600);
    const Render3D::Blit* bar = LastBlit(LoadStatusShell::BarPicture);
    ASSERT_NE(bar, nullptr);
    // 364 x 0.78125 and 367 x 0.78125, truncated; the full bar is 518 - 284 = 234 wide.
    EXPECT_EQ(bar->rect.left, 284);
    EXPECT_EQ(bar->rect.top, 286);
    EXPECT_EQ(BarWidth(), 54); // 234 x 0.3 x 0.78
    RECT text = box.GetStatusText()->GetRect();
    EXPECT_EQ(text.left, 284);
    EXPECT_EQ(text.right, 284 + 236); // 303 x 0.78125
    int redraws = box.GetRedrawCount();

    // A report that does not move the bar on draws nothing but still dispatches the messages.
    PostMessage(m_app.GetMainFrame()->m_hWnd, WM_USER + 9, 0, 0);
    EXPECT_TRUE(box.Update(0.2f));
    EXPECT_EQ(box.GetRedrawCount(), redraws);
    EXPECT_EQ(WinTest::PendingMessageCount(), 0);

    // -1 continues from the progress shown.
    box.SetRange(-1.0f, 0.5f);
    EXPECT_FLOAT_EQ(box.GetRangeStart(), 0.3f);
    EXPECT_TRUE(box.Update(0.5f));
    EXPECT_FLOAT_EQ(box.GetProgress(), 0.4f);
    EXPECT_EQ(box.GetRedrawCount(), redraws + 1);

    // Reports past the range's end stop at the whole load; the bar at 0.78 of its picture.
    box.SetRange(0.0f, 1.0f);
    EXPECT_TRUE(box.Update(7.0f));
    EXPECT_FLOAT_EQ(box.GetProgress(), 1.0f);
    EXPECT_EQ(BarWidth(), 182); // 234 x 0.78
    EXPECT_FALSE(m_capReached);
}

TEST_F(LoadStatusTest, BeginOpensOnceShowsTheLoadingTextAndTheOwnerClosesIt)
{
    ASSERT_TRUE(m_ok);
    {
        LoadStatusShell box("Lakeside");
        EXPECT_TRUE(box.Begin());
        EXPECT_TRUE(box.IsBoxShown());
        EXPECT_EQ(box.GetTitle().Str(), "Loading");
        int children = m_top->GetShellCount();
        EXPECT_TRUE(box.Begin());
        EXPECT_TRUE(box.Update(0.1f));
        EXPECT_EQ(m_top->GetShellCount(), children);
        EXPECT_EQ(box.GetStatusText()->GetText().Str(), "Loading...");
        box.SetText("Performing a test");
        EXPECT_TRUE(box.Update(0.2f));
        EXPECT_EQ(box.GetStatusText()->GetText().Str(), "Performing a test...");
        EXPECT_EQ(CShell::GetCaptureShell(), &box);
    }
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_EQ(ChildNames(m_top), m_childrenBefore);
}

struct CornerCase
{
    int fromRight;
    int fromTop;
    bool asks;
};

TEST_F(LoadStatusTest, OnlyAPressInTheTopRightCornerAsksToStop)
{
    ASSERT_TRUE(m_ok);
    LoadStatusShell box("Lakeside");
    ASSERT_TRUE(box.Begin());
    const RECT rect = *box.GetRect();
    const CornerCase cases[] = {
        {1, 0, true}, {21, 21, true}, {22, 5, false}, {5, 22, false}, {30, 30, false},
    };
    for (const CornerCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.fromRight) + "," + std::to_string(c.fromTop));
        EngineCalls::Clear();
        if (c.asks)
            Then(Click(IDNO));
        PressAt(rect.right - c.fromRight, rect.top + c.fromTop);
        EXPECT_TRUE(box.Update(0.1f));
        EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show"), c.asks ? 1 : 0);
        EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 5"), c.asks ? 2 : 0); // the corner, then No
        EXPECT_FALSE(box.IsCancelled());
        EXPECT_TRUE(m_actions.empty());
    }
    EXPECT_FALSE(m_capReached);
}

TEST_F(LoadStatusTest, AConfirmedCancelStopsTheLoad)
{
    ASSERT_TRUE(m_ok);
    LoadStatusShell box("Lakeside");
    ASSERT_TRUE(box.Begin());
    const RECT rect = *box.GetRect();
    bool loadBoxLeftAlone = false;
    Then(
        [&](CMessageBox* question)
        {
            // The question's loop steps the tree, but not the load box whose press is asking.
            loadBoxLeftAlone = CRunningShell::IsRunning(&box) && CShell::GetCaptureShell() == question;
            return InjectClick(question, IDYES);
        });
    PressAt(rect.right - 5, rect.top + 5);
    EXPECT_FALSE(box.Update(0.4f));
    EXPECT_TRUE(box.IsCancelled());
    EXPECT_TRUE(loadBoxLeftAlone);
    EXPECT_FALSE(box.Update(0.5f));
    EXPECT_FALSE(box.Begin());
    // The question has gone; the load box holds the capture again.
    EXPECT_EQ(CShell::GetCaptureShell(), &box);
    EXPECT_FALSE(m_capReached);
}
} // namespace
