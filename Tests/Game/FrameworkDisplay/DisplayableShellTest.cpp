/*
 * Tests the displays that carry a background, a list of animations and the controls attached to
 * them. Most tests hang a display under m_root, call it or send it mouse events, and compare its
 * rectangle, its lists and the animator scene. Resizing takes two steps that share the display's
 * drag state: setting the cursor picks the edges under the mouse, and a press then starts a drag
 * on those edges. Pictures stay with the test that made them, while controls attached to a display
 * go when it goes.
 */
#include "DisplayFixture.h"

#include "Game/Framework/TextShells.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"

namespace
{
std::string ToString(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A plain displayable shell that counts its redraws and remembers the sizes it is told.
class CountingDisplay : public CDisplayableShell
{
public:
    using CDisplayableShell::CDisplayableShell;
    // Only counts and does not call the base, so the tests see when a redraw is asked for without
    // anything being drawn.
    void Redraw() override { ++m_redraws; }
    void OnSize(int width, int height) override
    {
        m_sizes.push_back(std::to_string(width) + "x" + std::to_string(height));
    }

    int m_redraws = 0;
    std::vector<std::string> m_sizes;
};

// The caller owns the picture; the displays only list it. The 9 is the sort order it is drawn in,
// and the last 0 is the loop count, which ShowAnimation turns into -1, without end.
ShowAnimate* NewPicture(int bitmapId)
{
    return new ShowAnimate(new SurfaceFrame(bitmapId, POINT{0, 0}, 1.0f, GetBmpInstance()), 9, 1, 0);
}
} // namespace

// Frame and animated background are separate objects with separate lifetimes.
// ReleaseBackground(true) gives up both, ReleaseBackground(false) only the animated one, and the
// display's end has to cope with either having happened before.
TEST_F(DisplayTest, BackgroundFrameIsFreedExactlyOnce)
{
    // Released in full by the display before it goes: the base must not free the frame again,
    // and a later background request has nothing to draw on.
    auto* released = new CAnimatedDisplayShell(RECT{0, 0, 300, 200});
    m_root->AddShell(released);
    ASSERT_NE(released->GetAnimatedBackground(), nullptr);
    // Kept from before the release, just to ask the scene whether this object is still in it.
    const Animate* animated = released->GetAnimatedBackground();
    released->ReleaseBackground(true);
    EXPECT_EQ(released->GetBackgroundFrame(), nullptr);
    EXPECT_EQ(released->GetAnimatedBackground(), nullptr);
    EXPECT_FALSE(AnimatorScene::Instance().Contains(animated));
    released->SetBackground(1002, 0);
    released->Redraw();
    released->ReleaseBackground(false);
    m_root->RemoveShell(released);

    // Never drawn: the destructor's release takes the frame and the base finds it gone.
    delete new CAnimatedDisplayShell(RECT{0, 0, 300, 200});

    // Only the animated background released: the frame stays with the display until it goes.
    auto* partly = new CAnimatedDisplayShell(RECT{0, 0, 300, 200});
    m_root->AddShell(partly);
    partly->ReleaseBackground(false);
    EXPECT_EQ(partly->GetAnimatedBackground(), nullptr);
    ASSERT_NE(partly->GetBackgroundFrame(), nullptr);
    // The frame was kept, so a new animated background can be built on it.
    partly->CreateBackground();
    EXPECT_NE(partly->GetAnimatedBackground(), nullptr);
    m_root->RemoveShell(partly);
}

TEST_F(DisplayTest, DisplayableShellSwapsItsBackgroundAndRedrawsOnlyOnChange)
{
    CountingDisplay display(RECT{10, 20, 110, 220}, BackgroundFrame::FlagResizable);
    EXPECT_EQ(display.GetBackgroundFlags(), BackgroundFrame::FlagResizable);
    EXPECT_EQ(display.GetLayer(), 100u);

    // The bitmap number is taken as 16 bits.
    display.SetBackground(0x10000 + 12031, 2, nullptr);
    // 0x10000 + 12031 is 77567, and its low 16 bits are 12031 again.
    EXPECT_EQ(display.GetBackgroundFrame()->GetBitmapId(), 12031);
    EXPECT_EQ(display.GetBackgroundFlags(), 2);
    EXPECT_EQ(display.m_redraws, 1);

    // Same bitmap and flags, with the instance now named instead of null: that is no change, so no
    // redraw. Changing the flags or the bitmap alone, as below, is enough for one.
    display.SetBackground(12031, 2, GetBmpInstance());
    EXPECT_EQ(display.m_redraws, 1);
    display.SetBackground(12031, 0, nullptr);
    EXPECT_EQ(display.m_redraws, 2);
    display.SetBackground(12032, 0, nullptr);
    EXPECT_EQ(display.m_redraws, 3);

    display.Activate();
    // Activate reports the size and not the edges: 110 - 10 = 100 and 220 - 20 = 200.
    EXPECT_EQ(display.m_sizes, std::vector<std::string>{"100x200"});
}

TEST_F(DisplayTest, AnimatedDisplayDrawsItsBackgroundBelowEverything)
{
    // This asks for 60 x 30. The minimum is 150 x 100, so the far corner ends at 40 + 150 = 190
    // and 30 + 100 = 130.
    auto* display = new CAnimatedDisplayShell(RECT{40, 30, 100, 60});
    m_root->AddShell(display);
    // Too small: the top-left corner stays, the size becomes the minimum.
    EXPECT_EQ(ToString(*display->GetRect()), "40,30,190,130");

    display->SetBackground(1002, 0);
    bool found = false;
    SceneObject background = Seen(display->GetAnimatedBackground(), &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(background.kind, "AnimatedBackground");
    EXPECT_EQ(background.bitmapId, 1002);
    EXPECT_EQ(background.sortOrder, 0);
    EXPECT_TRUE(display->GetAnimations().Contains(display->GetAnimatedBackground()));

    // Creating it again changes nothing.
    const AnimatedBackground* first = display->GetAnimatedBackground();
    display->CreateBackground();
    EXPECT_EQ(display->GetAnimatedBackground(), first);
}

// When a size is raised to the minimum, the edge that did not move stays put. Asking for 300 with
// width 100 ends at the old right edge 400, so the left becomes 400 - 150 = 250. Widths are cut to
// the top shell's 800. At least 50 pixels stay reachable: -280 becomes -250 so that the right edge
// is at 50, and 790,580 becomes 750,550. The top never goes above 0.
TEST_F(DisplayTest, MovesAreClampedToSizeLimitsAndKeptReachable)
{
    struct Case
    {
        const char* what;
        POINT position;
        SIZE size;
        const char* expected;
    };
    // Each display starts at (100, 100)-(400, 300) in an 800 x 600 parent under an 800 x 600 top.
    const Case cases[] = {
        {"narrower, left edge kept", {100, 100}, {100, 200}, "100,100,250,300"},
        {"narrower, right edge kept", {300, 100}, {100, 200}, "250,100,400,300"},
        {"lower, top edge kept", {100, 100}, {300, 50}, "100,100,400,200"},
        {"lower, bottom edge kept", {100, 260}, {300, 40}, "100,200,400,300"},
        {"wider than the top shell", {100, 100}, {1000, 200}, "100,100,900,300"},
        {"less than 50 pixels left on screen", {-280, 100}, {300, 200}, "-250,100,50,300"},
        {"top above the screen", {100, -40}, {300, 200}, "100,0,400,200"},
        {"corner too far right and down", {790, 580}, {300, 200}, "750,550,1050,750"},
        {"inside", {120, 130}, {200, 150}, "120,130,320,280"},
    };
    for (const Case& c : cases)
    {
        // A new display for each case, because the result depends on the rectangle it has before
        // the move.
        auto* display = new CAnimatedDisplayShell(RECT{100, 100, 400, 300});
        m_root->AddShell(display);
        ASSERT_EQ(ToString(*display->GetRect()), "100,100,400,300");
        POINT position = c.position;
        SIZE size = c.size;
        display->Move(&position, &size);
        EXPECT_EQ(ToString(*display->GetRect()), c.expected) << c.what;
        m_root->RemoveShell(display);
    }
}

// Setting the cursor also records which edges a press would drag. A point 2 pixels inside one edge
// takes that edge alone halfway along it, but both edges near a corner: 102,110 is 10 below the
// top and still counts as left and top. Opposite corners share a cursor, so the drag state is
// checked as well. In the middle the event is not taken and the state is 0.
TEST_F(DisplayTest, ResizableDisplayShowsSizingCursorsAtItsEdges)
{
    auto* display = new CAnimatedDisplayShell(RECT{100, 100, 400, 300}, BackgroundFrame::FlagResizable);
    m_root->AddShell(display);
    struct Case
    {
        POINT point;
        int cursor;
        unsigned state;
    };
    using D = CAnimatedDisplayShell;
    const Case cases[] = {
        {{398, 200}, IDC_SIZEWE, D::DragRight},
        {{102, 200}, IDC_SIZEWE, D::DragLeft},
        {{250, 102}, IDC_SIZENS, D::DragTop},
        {{250, 298}, IDC_SIZENS, D::DragBottom},
        {{102, 110}, IDC_SIZENWSE, D::DragLeft | D::DragTop},
        {{398, 295}, IDC_SIZENWSE, D::DragRight | D::DragBottom},
        {{102, 290}, IDC_SIZENESW, D::DragLeft | D::DragBottom},
        {{390, 102}, IDC_SIZENESW, D::DragTop | D::DragRight},
        {{250, 200}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SetCursor(nullptr);
        ShellEvent event = ShellEvent::Mouse(WM_MOUSEMOVE, 0, c.point);
        bool taken = m_root->OnSetCursor(&event);
        EXPECT_EQ(taken, c.cursor != 0) << c.point.x << "," << c.point.y;
        EXPECT_EQ(GetCursorId(), c.cursor) << c.point.x << "," << c.point.y;
        EXPECT_EQ(display->GetDragState(), c.state) << c.point.x << "," << c.point.y;
    }
}

// The press and the move go straight to the display, so it is the missing flag that prevents the
// drag and not the routing.
TEST_F(DisplayTest, DisplayWithoutResizeFlagNeverDrags)
{
    auto* display = new CAnimatedDisplayShell(RECT{100, 100, 400, 300});
    m_root->AddShell(display);
    SetCursor(nullptr);
    ShellEvent cursor = ShellEvent::Mouse(WM_MOUSEMOVE, 0, POINT{398, 200});
    EXPECT_FALSE(m_root->OnSetCursor(&cursor));
    EXPECT_EQ(GetCursorId(), 0);

    ShellEvent press = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, POINT{398, 200});
    display->OnMouse(&press);
    ShellEvent move = ShellEvent::Mouse(WM_MOUSEMOVE, MK_LBUTTON, POINT{450, 200});
    display->OnMouse(&move);
    EXPECT_FALSE(display->IsDragging());
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_EQ(ToString(*display->GetRect()), "100,100,400,300");
}

// Each press must be preceded by OnSetCursor at the same point, since that call chooses the edge.
// Rectangles follow the distance moved from the drag anchor, not the pointer itself, so a press 2
// pixels inside an edge keeps that gap during the whole drag.
TEST_F(DisplayTest, DraggingAnEdgeResizesWithinLimitsAndKeepsTheCursorOnTheEdge)
{
    auto* display = new CAnimatedDisplayShell(RECT{100, 100, 400, 300}, BackgroundFrame::FlagResizable);
    m_root->AddShell(display);
    auto send = [&](UINT message, int x, int y, UINT flags)
    {
        ShellEvent event = ShellEvent::Mouse(message, flags, POINT{x, y});
        return display->OnMouse(&event);
    };

    ShellEvent cursor = ShellEvent::Mouse(WM_MOUSEMOVE, 0, POINT{398, 200});
    m_root->OnSetCursor(&cursor);
    EXPECT_TRUE(send(WM_LBUTTONDOWN, 398, 200, MK_LBUTTON));
    EXPECT_TRUE(display->IsDragging());
    EXPECT_EQ(CShell::GetCaptureShell(), display);

    // The real pointer is moved along with the event, because the display may put it back and the
    // test reads it afterwards.
    SetCursorPos(428, 200);
    EXPECT_TRUE(send(WM_MOUSEMOVE, 428, 200, MK_LBUTTON));
    // The pointer went 30 to the right, from 398 to 428, and so did the edge, from 400 to 430.
    EXPECT_EQ(ToString(*display->GetRect()), "100,100,430,300");
    POINT pointer{};
    GetCursorPos(&pointer);
    EXPECT_EQ(pointer.x, 428); // followed freely: the pointer is left alone

    // Narrower than 150: the left edge holds, the right edge stops at 250 and the pointer is
    // put back on it.
    SetCursorPos(200, 200);
    EXPECT_TRUE(send(WM_MOUSEMOVE, 200, 200, MK_LBUTTON));
    // Following freely would put the edge at 430 - 228 = 202, only 102 from the left. It stops at
    // 100 + 150 = 250, and pointer and anchor go to 248, keeping the gap of 2. Without that, the
    // next move would be measured from a point off the edge.
    EXPECT_EQ(ToString(*display->GetRect()), "100,100,250,300");
    GetCursorPos(&pointer);
    EXPECT_EQ(pointer.x, 248);
    EXPECT_EQ(pointer.y, 200);
    EXPECT_EQ(display->GetDragAnchor().x, 248);

    // The button let go (the move carries no button flag): the drag ends.
    EXPECT_TRUE(send(WM_MOUSEMOVE, 260, 200, 0));
    // The move that ends the drag does not resize any more: its 260 leaves the right edge at 250.
    EXPECT_FALSE(display->IsDragging());
    EXPECT_EQ(display->GetDragState(), 0u);
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_EQ(ToString(*display->GetRect()), "100,100,250,300");

    // The left edge, pushed past the minimum, stops with the right edge fixed.
    cursor = ShellEvent::Mouse(WM_MOUSEMOVE, 0, POINT{102, 200});
    m_root->OnSetCursor(&cursor);
    EXPECT_TRUE(send(WM_LBUTTONDOWN, 102, 200, MK_LBUTTON));
    EXPECT_TRUE(send(WM_MOUSEMOVE, 60, 200, MK_LBUTTON));
    // The pointer moved 42 to the left, so the edge goes from 100 to 58.
    EXPECT_EQ(ToString(*display->GetRect()), "58,100,250,300");
    EXPECT_TRUE(send(WM_MOUSEMOVE, 200, 200, MK_LBUTTON));
    // Moving on by 140 would put the left edge at 198. With the right edge fixed at 250 it stops
    // at 250 - 150 = 100.
    EXPECT_EQ(ToString(*display->GetRect()), "100,100,250,300");
    EXPECT_TRUE(send(WM_LBUTTONUP, 200, 200, 0));
    EXPECT_FALSE(display->IsDragging());
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);

    // Away from the edges a press goes to the children, not into a drag.
    cursor = ShellEvent::Mouse(WM_MOUSEMOVE, 0, POINT{170, 200});
    m_root->OnSetCursor(&cursor);
    EXPECT_FALSE(send(WM_LBUTTONDOWN, 170, 200, MK_LBUTTON));
    EXPECT_FALSE(display->IsDragging());
}

TEST_F(DisplayTest, StartShowStopAndBackgroundAnimations)
{
    std::unique_ptr<ShowAnimate> picture(NewPicture(1010));
    // Null is accepted by all four calls and does nothing.
    m_screen->StartAnimation(nullptr, 3);
    m_screen->ShowAnimation(nullptr);
    m_screen->StopAnimation(nullptr);
    m_screen->AddBackgroundAnimation(nullptr);

    // Marked as done beforehand, so the checks below show that ShowAnimation starts it afresh.
    picture->ForceDone(true);
    m_screen->ShowAnimation(picture.get());
    EXPECT_EQ(picture->GetLoops(), -1); // 0 loops: without end
    EXPECT_FALSE(picture->Done());
    EXPECT_TRUE(m_screen->GetAnimations().Contains(picture.get()));
    bool found = false;
    SceneObject seen = Seen(picture.get(), &found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.bitmapId, 1010);

    m_screen->StartAnimation(picture.get(), 3);
    EXPECT_EQ(picture->GetLoops(), 3);

    m_screen->StopAnimation(picture.get());
    EXPECT_TRUE(picture->Done());
    EXPECT_FALSE(AnimatorScene::Instance().Contains(picture.get()));

    // A background animation is taken as it is (no restart) and, on a hardware display, keeps
    // running in its own sort order.
    m_screen->AddBackgroundAnimation(picture.get());
    EXPECT_FALSE(picture->Done());
    // ShowAnimation would have set this to -1. The 3 from the earlier start proves that the
    // picture was added without a restart, although it had been stopped.
    EXPECT_EQ(picture->GetLoops(), 3);
    EXPECT_FALSE(picture->IsStatic());
    EXPECT_EQ(Seen(picture.get()).sortOrder, 9);
    // Adding it a second time does no harm.
    m_screen->AddBackgroundAnimation(picture.get());
    // One for the picture, despite two calls, and one for the background.
    EXPECT_EQ(m_screen->GetAnimations().GetCount(), 2); // with the screen's background

    // Drawn in software, it stands still below everything else.
    m_display.SetHardwareAvailable(false);
    std::unique_ptr<ShowAnimate> still(NewPicture(1011));
    m_screen->AddBackgroundAnimation(still.get());
    EXPECT_TRUE(still->IsStatic());
    // The picture's own order 9 is replaced by 1 when it stands still.
    EXPECT_EQ(Seen(still.get()).sortOrder, 1);
    m_screen->RemoveAnimation(still.get());
    EXPECT_FALSE(AnimatorScene::Instance().Contains(still.get()));
}

// Two displays under one root each keep their own list, so pausing or stopping one must leave the
// other's picture running.
TEST_F(DisplayTest, PauseResumeAndStopActOnTheDisplaysOwnList)
{
    std::unique_ptr<ShowAnimate> mine(NewPicture(1010));
    std::unique_ptr<ShowAnimate> other(NewPicture(1011));
    auto* second = new CAnimatedDisplayShell(RECT{0, 0, 800, 600});
    m_root->AddShell(second);
    m_screen->ShowAnimation(mine.get());
    second->ShowAnimation(other.get());

    EXPECT_TRUE(m_screen->PauseAnimations());
    EXPECT_TRUE(mine->IsPaused());
    EXPECT_FALSE(other->IsPaused());
    // Objects that join a paused list wait with it.
    std::unique_ptr<ShowAnimate> late(NewPicture(1012));
    m_screen->ShowAnimation(late.get());
    EXPECT_TRUE(late->IsPaused());

    EXPECT_TRUE(m_screen->ResumeAnimations());
    EXPECT_FALSE(mine->IsPaused());
    EXPECT_FALSE(late->IsPaused());
    // The return value tells whether there was anything to set going again; a running list answers
    // false.
    EXPECT_FALSE(m_screen->PlayAnimations()); // it was not paused

    EXPECT_TRUE(m_screen->StopAnimations());
    EXPECT_TRUE(mine->Done());
    EXPECT_TRUE(late->Done());
    EXPECT_FALSE(other->Done());
    // After StopAnimations it answers true, so a stopped list is not treated as one that is
    // already playing.
    EXPECT_TRUE(m_screen->PlayAnimations());
    // Removed while the picture in its list is still alive; the unique_ptr frees that picture only
    // after this.
    m_root->RemoveShell(second);
}

TEST_F(DisplayTest, ControlsAreShownHiddenAndRemovedThroughTheDisplay)
{
    // Passing m_screen does not attach the control. That happens in ActivateControl or
    // ShowControl, so kept stays outside the display until later in the test.
    auto* text = new CTextShell(m_screen, new TextInfo("Hello", RECT{100, 100, 200, 120}, 12, 0, 0xFFFFFF));
    auto* kept = new CTextShell(m_screen, new TextInfo("Kept", RECT{100, 200, 200, 220}, 12, 0, 0xFFFFFF));

    m_screen->ActivateControl(text);
    EXPECT_TRUE(m_screen->HasShell(text));
    EXPECT_TRUE(text->IsActive());
    EXPECT_TRUE(text->IsShown());
    EXPECT_TRUE(AnimatorScene::Instance().FindText("Hello"));

    // Hidden while enabled: comes back enabled; disabled while hidden: comes back disabled.
    m_screen->HideControl(text);
    EXPECT_FALSE(text->IsShown());
    EXPECT_FALSE(AnimatorScene::Instance().FindText("Hello"));
    EXPECT_FALSE(text->CanFocus());
    m_screen->UnhideControl(text);
    EXPECT_TRUE(text->IsShown());
    EXPECT_FALSE(text->IsDisabled());
    EXPECT_TRUE(text->CanFocus());

    m_screen->HideControl(text);
    // The scene has no object for a hidden control, so the change can only be remembered. It has
    // to win over the enabled state the control was hidden with.
    text->Disable();
    m_screen->UnhideControl(text);
    EXPECT_TRUE(text->IsDisabled());
    EXPECT_TRUE(Seen(text).disabled);
    EXPECT_FALSE(text->CanFocus());

    // Hidden while disabled: still disabled when shown again.
    m_screen->HideControl(text);
    m_screen->UnhideControl(text);
    EXPECT_TRUE(text->IsDisabled());
    text->Enable();
    EXPECT_FALSE(text->IsDisabled());
    EXPECT_FALSE(Seen(text).disabled);

    // ShowControl with false attaches a control hidden.
    m_screen->ShowControl(kept, false);
    EXPECT_TRUE(m_screen->HasShell(kept));
    EXPECT_FALSE(kept->IsShown());

    // Removing without deleting detaches and hides; the control lives on.
    m_screen->ActivateControl(kept);
    // With false the caller gets the control back and must delete it, as happens below. The second
    // call finds it detached and changes nothing.
    m_screen->RemoveControl(kept, false);
    EXPECT_FALSE(m_screen->HasShell(kept));
    EXPECT_FALSE(kept->IsActive());
    EXPECT_FALSE(AnimatorScene::Instance().FindText("Kept"));
    m_screen->RemoveControl(kept, false); // not attached: nothing
    delete kept;

    int before = m_screen->GetShellCount();
    // With true the control is deleted as well, so text must not be used after this.
    m_screen->RemoveControl(text, true);
    EXPECT_EQ(m_screen->GetShellCount(), before - 1);
    EXPECT_FALSE(AnimatorScene::Instance().FindText("Hello"));
}

TEST_F(DisplayTest, AddControlToDisplayAttachesAndShows)
{
    auto* text = new CTextShell(m_screen, new TextInfo("Shown", RECT{10, 10, 100, 30}, 12, 0, 0xFFFFFF));
    m_screen->AddControlToDisplay(text);
    EXPECT_TRUE(m_screen->HasShell(text));
    EXPECT_TRUE(text->IsShown());
    EXPECT_TRUE(AnimatorScene::Instance().FindText("Shown"));
}

TEST_F(DisplayTest, ScreenGoingAwayTakesItsControlsAndDrawnObjectsOffTheScene)
{
    auto* screen = new CAnimatedDisplayShell(RECT{0, 0, 800, 600});
    m_root->AddShell(screen);
    screen->SetBackground(1002, 0);
    screen->ActivateControl(new CTextShell(screen, new TextInfo("Bye", RECT{10, 10, 100, 30}, 12, 0, 0)));
    // Both objects must be in the scene first, or their absence after the removal would prove
    // nothing. The control is never deleted here, as the screen takes it along.
    ASSERT_TRUE(AnimatorScene::Instance().FindText("Bye"));
    ASSERT_TRUE(AnimatorScene::Instance().FindBitmap(1002));
    m_root->RemoveShell(screen);
    EXPECT_FALSE(AnimatorScene::Instance().FindText("Bye"));
    EXPECT_FALSE(AnimatorScene::Instance().FindBitmap(1002));
}
