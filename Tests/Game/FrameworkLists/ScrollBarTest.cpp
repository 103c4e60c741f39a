#include "Game/Framework/ScrollBarShell.h"
#include "Game/FrameworkLists/ListsFixture.h"
#include "Platform/Animator/Widgets.h"

#include <algorithm>

namespace
{
// A list's bar beside (100, 100)-(300, 300): 12 wide at x 320..332, from y 100 to 300. The up
// arrow covers y 105..117, the down arrow 284..296; the thumb is 12 high and its top runs from
// 117 (position 0) to 272 (position 1) over a track of 155 pixels.
const RECT kListRect{100, 100, 300, 300};
const int kBarX = 325;

// A slider along the top of (100, 100)-(300, 130): 200 x 20 from (100, 100).
const RECT kSliderRect{100, 100, 300, 130};
} // namespace

class ScrollBarTest : public ListsTest
{
protected:
    CScrollBarShell* MakeListBar(CShell* owner)
    {
        return new CScrollBarShell(m_screen, owner, kListRect, CScrollBarShell::StyleVerticalRight, 1575,
                                   nullptr, 0, 1.0f);
    }
};

TEST_F(ScrollBarTest, ListBarIsLaidOutBesideTheListAndShownOnlyWithAPosition)
{
    CScrollBarShell* bar = MakeListBar(m_owner);
    EXPECT_EQ(bar->GetRect()->left, 320);
    EXPECT_EQ(bar->GetRect()->right, 332);
    EXPECT_EQ(bar->GetRect()->top, 100);
    EXPECT_EQ(bar->GetRect()->bottom, 300);
    EXPECT_EQ(bar->GetTrackLength(), 155);
    EXPECT_EQ(bar->GetLayer(), 2u);
    EXPECT_FALSE(bar->GetParent()) << "the bar waits for a position";

    bar->SetPosition(0.0f);
    ASSERT_EQ(bar->GetParent(), m_screen);
    EXPECT_TRUE(Visible(bar->GetThumb()));
    EXPECT_TRUE(Visible(bar->GetUpArrow()));
    EXPECT_TRUE(Visible(bar->GetDownArrow()));
    EXPECT_TRUE(Visible(bar->GetTrack()));
    EXPECT_EQ(Seen(bar->GetUpArrow()).y, 105);
    EXPECT_EQ(Seen(bar->GetDownArrow()).y, 284);
    EXPECT_EQ(Seen(bar->GetThumb()).y, 117);

    bar->SetPosition(1.0f);
    EXPECT_EQ(Seen(bar->GetThumb()).y, 272);
    bar->SetPosition(0.5f);
    EXPECT_EQ(bar->GetThumbRect().top, 117 + 78); // 77.5 rounds up

    bar->SetPosition(-1.0f);
    EXPECT_FALSE(Visible(bar->GetThumb()));
    EXPECT_FALSE(Visible(bar->GetTrack()));
    EXPECT_EQ(bar->GetThumbRect().bottom, 0);
}

TEST_F(ScrollBarTest, HidingAndShowingAgainKeepsTheDisabledState)
{
    CScrollBarShell* bar = MakeListBar(m_owner);
    bar->SetPosition(0.0f);
    bar->Disable();
    bar->SetPosition(-1.0f);
    bar->SetPosition(0.0f);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_TRUE(bar->IsDisabled());

    bar->Enable();
    bar->SetPosition(-1.0f);
    bar->SetPosition(0.2f);
    EXPECT_FALSE(bar->IsDisabled());
}

TEST_F(ScrollBarTest, HoldingTheDownArrowStepsOnceThenRepeatsEvery100MsUntilReleased)
{
    CScrollBarShell* bar = MakeListBar(m_owner);
    bar->SetPosition(1.0f); // nothing further to scroll: the bar still repeats
    DWORD start = GetTickCount();
    m_holdingHost.Press(1000);
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, kBarX, 290, MK_LBUTTON));
    ASSERT_FALSE(m_holdingHost.m_capped);

    ASSERT_EQ(m_ownerCommands, (std::vector<int>{SCROLL_LINE_DOWN, SCROLL_LINE_DOWN, SCROLL_LINE_DOWN,
                                                 SCROLL_LINE_DOWN, SCROLL_LINE_DOWN, SCROLL_LINE_DOWN}));
    std::vector<DWORD> offsets;
    for (DWORD t : m_ownerTimes)
        offsets.push_back(t - start);
    EXPECT_EQ(offsets, (std::vector<DWORD>{0, 500, 600, 700, 800, 900}));
    EXPECT_EQ(GetTickCount() - start, 1000u);
    // The first step plays the click sound; the repeats are silent.
    EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 1"), 1);
}

TEST_F(ScrollBarTest, AShortPressStepsOnceAndWaitsNoLongerThanTheButtonIsHeld)
{
    CScrollBarShell* bar = MakeListBar(m_owner);
    bar->SetPosition(0.5f);
    DWORD start = GetTickCount();
    m_holdingHost.Press(120);
    Mouse(WM_LBUTTONDOWN, kBarX, 110, MK_LBUTTON);
    EXPECT_EQ(m_ownerCommands, (std::vector<int>{SCROLL_LINE_UP}));
    EXPECT_EQ(GetTickCount() - start, 150u);

    // Without the button held there is no wait at all.
    m_ownerCommands.clear();
    start = GetTickCount();
    Mouse(WM_LBUTTONDOWN, kBarX, 290);
    EXPECT_EQ(m_ownerCommands, (std::vector<int>{SCROLL_LINE_DOWN}));
    EXPECT_EQ(GetTickCount(), start);
}

TEST_F(ScrollBarTest, HoldingOnTheTrackSettlesTheThumbAroundThePressedPoint)
{
    CScrollBarShell* bar = MakeListBar(m_owner);
    bar->SetPosition(0.0f);
    // The owner moves the thumb a tenth per step, as a list of eleven positions would.
    m_owner->SetTickAction(
        [this, bar](RecordingShell& shell)
        {
            int id = shell.GetCommand();
            if (id == SCROLL_LINE_DOWN)
                bar->SetPosition(std::min(1.0f, bar->GetPosition() + 0.1f));
            else if (id == SCROLL_LINE_UP)
                bar->SetPosition(std::max(0.0f, bar->GetPosition() - 0.1f));
            if (id != 0)
                m_ownerCommands.push_back(id);
        });
    // y 180 stands for (180 - 117) / 155 = 0.41.
    m_holdingHost.Press(1400);
    Mouse(WM_LBUTTONDOWN, kBarX, 180, MK_LBUTTON);
    ASSERT_FALSE(m_holdingHost.m_capped);
    // One step at once and nine repeats (at 500 to 1300 ms): down to 0.5, then back and forth.
    std::vector<int> expected{SCROLL_LINE_DOWN, SCROLL_LINE_DOWN, SCROLL_LINE_DOWN, SCROLL_LINE_DOWN,
                              SCROLL_LINE_DOWN, SCROLL_LINE_UP,   SCROLL_LINE_DOWN, SCROLL_LINE_UP,
                              SCROLL_LINE_DOWN, SCROLL_LINE_UP};
    EXPECT_EQ(m_ownerCommands, expected);
    EXPECT_NEAR(bar->GetPosition(), 0.4f, 0.01f);
}

TEST_F(ScrollBarTest, DraggingTheThumbFollowsThePointerClampedAndEndsOnAMoveWithoutTheButton)
{
    CScrollBarShell* bar = MakeListBar(m_owner);
    bar->SetPosition(0.0f);
    // Grab the thumb 3 pixels below its top.
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, kBarX, 120, MK_LBUTTON));
    EXPECT_TRUE(bar->IsDragging());
    EXPECT_EQ(bar->GetThumb()->GetButtonState(), 0);
    EXPECT_TRUE(m_ownerCommands.empty());

    // Thumb top at 194.5 - 117 = 77.5 of 155.
    Mouse(WM_MOUSEMOVE, kBarX, 197, MK_LBUTTON);
    EXPECT_NEAR(bar->GetPosition(), 0.5f, 0.01f);
    Mouse(WM_MOUSEMOVE, kBarX, 299, MK_LBUTTON);
    EXPECT_EQ(bar->GetPosition(), 1.0f);
    Mouse(WM_MOUSEMOVE, kBarX, 101, MK_LBUTTON);
    EXPECT_EQ(bar->GetPosition(), 0.0f);
    // Off the bar the held thumb still follows along it: top at 197 - 117 = 80 of 155.
    Mouse(WM_MOUSEMOVE, 400, 200, MK_LBUTTON);
    EXPECT_NEAR(bar->GetPosition(), 80.0f / 155.0f, 0.001f);
    EXPECT_TRUE(bar->IsDragging());
    EXPECT_EQ(m_ownerCommands, (std::vector<int>{SCROLL_THUMB_MOVED, SCROLL_THUMB_MOVED, SCROLL_THUMB_MOVED,
                                                 SCROLL_THUMB_MOVED}));

    Mouse(WM_MOUSEMOVE, kBarX, 200, 0);
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(bar->GetThumb()->GetButtonState(), 1);
    EXPECT_EQ(m_ownerCommands.back(), SCROLL_THUMB_RELEASED);
    // Dragging makes no click sound.
    EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 1"), 0);
}

TEST_F(ScrollBarTest, HoverLightsTheThumbOrTheArrowOnThePointersSide)
{
    CScrollBarShell* bar = MakeListBar(m_owner);
    bar->SetPosition(0.5f); // thumb 195..207
    Mouse(WM_MOUSEMOVE, kBarX, 250);
    EXPECT_EQ(bar->GetThumb()->GetButtonState(), 1);
    EXPECT_EQ(bar->GetDownArrow()->GetButtonState(), 0);
    EXPECT_EQ(bar->GetUpArrow()->GetButtonState(), 1);
    Mouse(WM_MOUSEMOVE, kBarX, 150);
    EXPECT_EQ(bar->GetDownArrow()->GetButtonState(), 1);
    EXPECT_EQ(bar->GetUpArrow()->GetButtonState(), 0);
    Mouse(WM_MOUSEMOVE, kBarX, 200);
    EXPECT_EQ(bar->GetThumb()->GetButtonState(), 0);
}

TEST_F(ScrollBarTest, AHiddenOrDisabledBarTakesNoPress)
{
    CScrollBarShell* bar = MakeListBar(m_owner);
    bar->SetPosition(0.5f);
    bar->SetPosition(-1.0f);
    ShellEvent press = ShellEvent::Mouse(WM_LBUTTONDOWN, 0, POINT{kBarX, 290});
    EXPECT_FALSE(bar->OnMouse(&press));
    bar->SetPosition(0.5f);
    bar->Disable();
    EXPECT_FALSE(bar->OnMouse(&press));
    EXPECT_TRUE(m_ownerCommands.empty());
}

TEST_F(ScrollBarTest, SliderPressAtTheThumbPositionCountsAsPageUp)
{
    CScrollBarShell* slider = new CScrollBarShell(
        m_screen, m_owner, kSliderRect, CScrollBarShell::StyleHorizontalTop, 2130, nullptr, 0, 1.0f);
    EXPECT_FALSE(slider->GetUpArrow());
    // The thumb (8 wide) runs over the 200 pixels of the bar: 192 of travel.
    EXPECT_EQ(slider->GetTrackLength(), 192);
    slider->SetPosition(0.5f);
    // Thumb at 100 + 96 = 196, from 96 to 114; the track below it is still the bar.
    EXPECT_EQ(slider->GetThumbRect().left, 196);
    EXPECT_EQ(slider->GetThumbRect().top, 96);
    Mouse(WM_LBUTTONDOWN, 196, 116);
    Mouse(WM_LBUTTONDOWN, 197, 116);
    Mouse(WM_LBUTTONDOWN, 150, 116);
    // (Each press also moves the thumb, as the next test shows.)
    std::vector<int> pages;
    for (int id : m_ownerCommands)
        if (id == SCROLL_PAGE_UP || id == SCROLL_PAGE_DOWN)
            pages.push_back(id);
    EXPECT_EQ(pages, (std::vector<int>{SCROLL_PAGE_UP, SCROLL_PAGE_DOWN, SCROLL_PAGE_UP}));

    // Dragging a slider works along x.
    slider->SetPosition(0.5f);
    m_ownerCommands.clear();
    Mouse(WM_LBUTTONDOWN, 198, 105, MK_LBUTTON);
    ASSERT_TRUE(slider->IsDragging());
    Mouse(WM_MOUSEMOVE, 246, 105, MK_LBUTTON);
    EXPECT_NEAR(slider->GetPosition(), 0.75f, 0.001f);
    Mouse(WM_MOUSEMOVE, 246, 105, 0);
    EXPECT_EQ(m_ownerCommands, (std::vector<int>{SCROLL_THUMB_MOVED, SCROLL_THUMB_RELEASED}));
}

// A slider's value is its own: a press on its track moves the thumb a tenth of the way towards
// the press (the owner hears it as a drag, moved and released), holding the button moves it on
// until it stands centred on the pressed point, and a press where it stands moves nothing.
TEST_F(ScrollBarTest, APressOnASlidersTrackMovesItsThumbTowardsThePress)
{
    CScrollBarShell* slider = new CScrollBarShell(
        m_screen, m_owner, kSliderRect, CScrollBarShell::StyleHorizontalTop, 2130, nullptr, 0, 1.0f);
    slider->SetPosition(0.5f);
    // x 292 stands for the thumb's middle at (292 - 4 - 100) / 192 = 0.979.
    Mouse(WM_LBUTTONDOWN, 292, 116);
    EXPECT_NEAR(slider->GetPosition(), 0.6f, 1e-5f);
    EXPECT_EQ(m_ownerCommands,
              (std::vector<int>{SCROLL_PAGE_DOWN, SCROLL_THUMB_MOVED, SCROLL_THUMB_RELEASED}));

    // Held: one step at once and one a repeat until it stands at the press.
    m_ownerCommands.clear();
    m_holdingHost.Press(1400);
    Mouse(WM_LBUTTONDOWN, 292, 116, MK_LBUTTON);
    ASSERT_FALSE(m_holdingHost.m_capped);
    EXPECT_NEAR(slider->GetPosition(), 188.0f / 192.0f, 1e-5f);
    EXPECT_EQ(std::count(m_ownerCommands.begin(), m_ownerCommands.end(), SCROLL_THUMB_MOVED), 4);
    EXPECT_EQ(m_ownerCommands.back(), SCROLL_THUMB_RELEASED);

    // Towards the start, and only to the end of the track.
    slider->SetPosition(0.05f);
    Mouse(WM_LBUTTONDOWN, 101, 116);
    EXPECT_EQ(slider->GetPosition(), 0.0f);

    // Where it stands already: nothing moves, nothing is released.
    m_ownerCommands.clear();
    Mouse(WM_LBUTTONDOWN, 103, 116);
    EXPECT_EQ(slider->GetPosition(), 0.0f);
    EXPECT_EQ(m_ownerCommands, (std::vector<int>{SCROLL_PAGE_DOWN}));
}

// A thumb dragged past an end of its slider, off the bar, stops at that end (not where the pointer
// left the bar) and stays on its track there; let go off the bar, it moves no more.
TEST_F(ScrollBarTest, ASliderDraggedPastItsEndsStopsAtThemWithItsThumbOnTheTrack)
{
    CScrollBarShell* slider = new CScrollBarShell(
        m_screen, m_owner, kSliderRect, CScrollBarShell::StyleHorizontalTop, 2130, nullptr, 0, 1.0f);
    struct Case
    {
        int overX;  // the last point over the bar
        int pastX;  // where the pointer goes, off the bar (and below it)
        float end;
    };
    for (const Case& c : {Case{290, 520, 1.0f}, Case{110, 20, 0.0f}})
    {
        SCOPED_TRACE(c.end);
        m_ownerCommands.clear();
        slider->SetPosition(0.5f);
        Mouse(WM_LBUTTONDOWN, 198, 105, MK_LBUTTON);
        ASSERT_TRUE(slider->IsDragging());
        Mouse(WM_MOUSEMOVE, c.overX, 105, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, c.pastX, 180, MK_LBUTTON);
        EXPECT_FLOAT_EQ(slider->GetPosition(), c.end);
        const RECT thumb = slider->GetThumbRect();
        EXPECT_GE(thumb.left, kSliderRect.left);
        EXPECT_LE(thumb.right, kSliderRect.right);
        EXPECT_EQ(c.end > 0.5f ? thumb.right : thumb.left, c.end > 0.5f ? kSliderRect.right : kSliderRect.left);
        // Let go off the bar: the pointer's next move ends the drag.
        Mouse(WM_LBUTTONUP, c.pastX, 180, 0);
        Mouse(WM_MOUSEMOVE, c.pastX, 181, 0);
        EXPECT_FALSE(slider->IsDragging());
        EXPECT_EQ(m_ownerCommands.back(), SCROLL_THUMB_RELEASED);
        // Let go, the pointer off the bar moves nothing.
        Mouse(WM_MOUSEMOVE, 200, 180, MK_LBUTTON);
        EXPECT_FLOAT_EQ(slider->GetPosition(), c.end);
    }
}

TEST_F(ScrollBarTest, HoveringASliderOfAGroupReturnsTheOthersToNormal)
{
    CScrollBarShell* group[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        RECT r{100, 100 + 50 * i, 300, 130 + 50 * i};
        group[i] = new CScrollBarShell(m_screen, m_owner, r, CScrollBarShell::StyleHorizontalTop, 2130, group,
                                       3, 1.0f);
        group[i]->SetPosition(0.5f);
        group[i]->SetPartsState(0);
    }
    // Over the first slider's thumb.
    Mouse(WM_MOUSEMOVE, 198, 105);
    EXPECT_EQ(group[0]->GetThumb()->GetButtonState(), 0);
    EXPECT_EQ(group[1]->GetThumb()->GetButtonState(), 1);
    EXPECT_EQ(group[2]->GetThumb()->GetButtonState(), 1);

    // Grabbing the third one's thumb turns the others off too.
    group[0]->SetPartsState(0);
    Mouse(WM_LBUTTONDOWN, 198, 205, MK_LBUTTON);
    EXPECT_TRUE(group[2]->IsDragging());
    EXPECT_EQ(group[0]->GetThumb()->GetButtonState(), 1);
    EXPECT_EQ(group[2]->GetThumb()->GetButtonState(), 0);
}

TEST_F(ScrollBarTest, SortOrderReachesEveryPart)
{
    CScrollBarShell* bar = MakeListBar(m_owner);
    bar->SetPosition(0.0f);
    bar->SetSortOrder(12);
    for (const Animate* part :
         {static_cast<const Animate*>(bar->GetTrack()), static_cast<const Animate*>(bar->GetUpArrow()),
          static_cast<const Animate*>(bar->GetDownArrow()), static_cast<const Animate*>(bar->GetThumb())})
        EXPECT_EQ(part->GetSortOrder(), 12);
}

TEST_F(ScrollBarTest, ScaledBarHasScaledParts)
{
    CScrollBarShell* bar = new CScrollBarShell(m_screen, m_owner, kListRect,
                                               CScrollBarShell::StyleVerticalRight, 1575, nullptr, 0, 1.5f);
    EXPECT_EQ(bar->GetRect()->left, 300 + 30);
    EXPECT_EQ(bar->GetRect()->right - bar->GetRect()->left, 18);
    EXPECT_EQ(bar->GetTrackLength(), 200 - 36 - 18 - 9);
    delete bar;
}
