/*
 * Checks how a tool bar stacks buttons in columns, shows and hides them, and passes clicks to its
 * owner. The fixture sets the display mode, clears the pinned flag, which is static and so
 * outlives a bar, and builds bars through MakeBar. The tests drive a bar by direct calls and
 * simulated mouse input, then compare its getters with the picture the scene holds and the
 * commands the owner received. The last test covers the shot setup bar, whose buttons reach the
 * display by a separate call.
 */
#include "Game/Framework/ToolBar.h"
#include "EditFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A button's id finds it on the bar, picks its label (kContinue reads Continue) and is the command
// its owner gets on a click.
const int kContinue = 28205;
const int kReplay = 28209;
const int kCaddie = 28248;
const int kScorecard = 28255;
const int kQuit = 28254;
const int kView = 28250;
const int kOptions = 28252;

class ToolBarTest : public EditTest
{
protected:
    ToolBarTest()
    {
        // The old value is kept for the destructor. A flag left set by another test would keep
        // HideButtons from hiding anything here.
        m_wasPinned = GolfToolBar::IsPinned();
        GolfToolBar::SetPinned(false);
        // The game's 1024 x 768 mode: the bar's design size.
        m_display.SetMode(2, 0, 0);
    }
    ~ToolBarTest() override
    {
        // The destructor body runs before m_bar is destroyed, so the current bar can still be
        // compared with it; a current bar that is not this one is left alone.
        GolfToolBar::SetPinned(m_wasPinned);
        if (GolfToolBar::GetCurrent() == m_bar.get())
            GolfToolBar::SetCurrent(nullptr);
    }

    GolfToolBar* MakeBar()
    {
        // The new bar is built before reset deletes the old one, so both exist for a moment, and
        // pointers from an earlier MakeBar are dead afterwards. Deleting a bar leaves its buttons
        // on the display, so a test that makes a second bar clears them first.
        m_bar.reset(new GolfToolBar(m_screen, m_owner));
        return m_bar.get();
    }

    static int Top(ToolBarButton* button) { return button->GetRect()->top; }
    static int Left(ToolBarButton* button) { return button->GetRect()->left; }

    std::vector<int> Tops(GolfToolBar* bar, int column)
    {
        std::vector<int> tops;
        for (int i = 0; i < bar->GetButtonCount(column); ++i)
            tops.push_back(Top(bar->GetButton(column, i)));
        return tops;
    }

    std::vector<int> Ids(GolfToolBar* bar, int column)
    {
        std::vector<int> ids;
        for (int i = 0; i < bar->GetButtonCount(column); ++i)
            ids.push_back(bar->GetButton(column, i)->GetId());
        return ids;
    }

    bool Visible(ToolBarButton* button)
    {
        // Being held by the scene is checked as well as the visible flag, so a button the scene
        // does not know counts as not visible.
        bool held = false;
        SceneObject seen = Seen(button, &held);
        return held && seen.visible;
    }

    // Steps the tree as the main loop does.
    void Step(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            m_root->Tick();
    }

    std::unique_ptr<GolfToolBar> m_bar;
    bool m_wasPinned = false;
};

TEST_F(ToolBarTest, ButtonSizesFollowTheScreenWidth)
{
    struct Case
    {
        int mode;
        int width, height, textSize;
    };
    // The label is never smaller than the front end's smallest text (10).
    for (const Case& c : {Case{2, 130, 33, 13}, Case{1, 101, 25, 10}})
    {
        SCOPED_TRACE(c.mode);
        // The mode must be set before the bar is built: its button sizes are checked straight
        // after construction, with no button added yet.
        ASSERT_TRUE(m_display.SetMode(c.mode, 0, 0));
        GolfToolBar* bar = MakeBar();
        EXPECT_EQ(c.width, bar->GetButtonWidth());
        EXPECT_EQ(c.height, bar->GetButtonHeight());
        ASSERT_TRUE(bar->AddButton(kContinue, 0));
        bar->ShowButtons();
        ToolBarButton* button = bar->FindButton(kContinue);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(c.width, button->GetRect()->right - button->GetRect()->left);
        EXPECT_EQ(c.height, button->GetRect()->bottom - button->GetRect()->top);
        SceneObject seen = Seen(button);
        EXPECT_EQ("Continue", seen.label) << "a button shows the text of its id";
        EXPECT_EQ(c.textSize, seen.textSize);
        EXPECT_EQ(37, seen.format);
        EXPECT_EQ(GolfToolBar::NormalPicture, seen.bitmapId);
        bar->RemoveButton(0, -1);
    }
}

TEST_F(ToolBarTest, ColumnsStandOnTheBottomEdgeLastButtonLowest)
{
    GolfToolBar* bar = MakeBar();
    EXPECT_EQ(600, bar->GetBottom()) << "the owner display's height";
    for (int id : {kCaddie, kScorecard, kQuit})
        ASSERT_TRUE(bar->AddButton(id, 0));
    // Counted up from the bottom: 600 less a margin of 2 less one height of 33 gives 565 for the
    // last button, then 532 and 499 above it.
    EXPECT_EQ((std::vector<int>{499, 532, 565}), Tops(bar, 0));
    EXPECT_EQ(0, Left(bar->GetButton(0, 0)));

    // Inserted at the top: the others keep their places.
    ASSERT_TRUE(bar->AddButton(kContinue, 0, 0));
    EXPECT_EQ((std::vector<int>{kContinue, kCaddie, kScorecard, kQuit}), Ids(bar, 0));
    EXPECT_EQ((std::vector<int>{466, 499, 532, 565}), Tops(bar, 0));
    // Inserted in the middle: the ones above move up.
    ASSERT_TRUE(bar->AddButton(kReplay, 0, 2));
    EXPECT_EQ((std::vector<int>{kContinue, kCaddie, kReplay, kScorecard, kQuit}), Ids(bar, 0));
    EXPECT_EQ((std::vector<int>{433, 466, 499, 532, 565}), Tops(bar, 0));

    // The next columns stand 5 pixels apart.
    ASSERT_TRUE(bar->AddButton(kView, 1));
    ASSERT_TRUE(bar->AddButton(kOptions, 2));
    // A column step is the button width plus the gap: 130 + 5 = 135, and 270 for two.
    EXPECT_EQ(135, Left(bar->GetButton(1, 0)));
    EXPECT_EQ(270, Left(bar->GetButton(2, 0)));
    EXPECT_EQ(565, Top(bar->GetButton(1, 0)));

    bar->SetOrigin(6, 729);
    EXPECT_EQ(6, Left(bar->GetButton(0, 0)));
    EXPECT_EQ(141, Left(bar->GetButton(1, 0)));
    EXPECT_EQ(729 - 2 - 33, Top(bar->GetButton(0, 4)));
    EXPECT_EQ(729 - 2 - 5 * 33, Top(bar->GetButton(0, 0)));
    // The picture goes where the button goes.
    SceneObject seen = Seen(bar->GetButton(0, 0));
    EXPECT_EQ(6, seen.bounds.left);
    EXPECT_EQ(729 - 2 - 5 * 33, seen.bounds.top);
}

TEST_F(ToolBarTest, AnIdOnTheBarAlreadyIsRefused)
{
    GolfToolBar* bar = MakeBar();
    ASSERT_TRUE(bar->AddButton(kContinue, 0));
    bar->ShowButtons();
    // Ids are unique over the whole bar, not per column. FindButton takes an id alone, so a second
    // button with the same id would make its answer ambiguous.
    EXPECT_FALSE(bar->AddButton(kContinue, 1));
    EXPECT_FALSE(bar->AddButton(kContinue, 0));
    EXPECT_EQ(1, bar->GetButtonCount(0));
    EXPECT_EQ(0, bar->GetButtonCount(1));
    EXPECT_TRUE(bar->IsShowing()) << "a refused add does not hide the bar";
    EXPECT_FALSE(bar->AddButton(kReplay, 3));
    EXPECT_FALSE(bar->AddButton(kReplay, -1));
}

TEST_F(ToolBarTest, ShowingHidingAndPinning)
{
    GolfToolBar* bar = MakeBar();
    bar->AddButton(kCaddie, 0);
    bar->AddButton(kView, 1);
    ToolBarButton* caddie = bar->FindButton(kCaddie);
    ToolBarButton* view = bar->FindButton(kView);

    // Every change ends hidden.
    EXPECT_FALSE(bar->IsShowing());
    EXPECT_FALSE(Visible(caddie));
    EXPECT_TRUE(caddie->IsDisabled());
    POINT onCaddie{10, 580};
    EXPECT_FALSE(bar->ContainsPoint(&onCaddie));

    bar->ShowButtons();
    EXPECT_TRUE(bar->IsShowing());
    EXPECT_TRUE(bar->IsColumnShown(0));
    EXPECT_TRUE(bar->IsColumnShown(1));
    EXPECT_FALSE(bar->IsColumnShown(2)) << "an empty column is not shown";
    EXPECT_TRUE(Visible(caddie));
    EXPECT_TRUE(Visible(view));
    EXPECT_FALSE(caddie->IsDisabled());
    EXPECT_TRUE(bar->ContainsPoint(&onCaddie));
    // Column 1 ends at 135 + 130 = 265, so this point is at button height but past both filled
    // columns.
    POINT beside{300, 580};
    EXPECT_FALSE(bar->ContainsPoint(&beside));

    bar->HideButtons();
    EXPECT_FALSE(bar->IsShowing());
    EXPECT_FALSE(Visible(caddie));
    EXPECT_FALSE(Visible(view));

    // Pinned, the bar never hides: new buttons stay in sight.
    GolfToolBar::SetPinned(true);
    bar->ShowButtons();
    bar->HideButtons();
    EXPECT_TRUE(Visible(caddie));
    // On an unpinned bar an add ends with the buttons hidden. Pinned, the new button must come out
    // visible and enabled, and the old one must still be in sight.
    bar->AddButton(kQuit, 0);
    EXPECT_TRUE(Visible(bar->FindButton(kQuit)));
    EXPECT_TRUE(Visible(caddie));
    EXPECT_FALSE(bar->FindButton(kQuit)->IsDisabled());
}

TEST_F(ToolBarTest, ButtonsReportTheirIdToTheTargetAndLiveOnThroughSteps)
{
    GolfToolBar* bar = MakeBar();
    bar->AddButton(kCaddie, 0);
    bar->AddButton(kScorecard, 0);
    // Column 1 is empty, so no button is lost; what matters is that the bar's buttons are detached
    // and attached again before the steps below.
    bar->RemoveButton(1, -1);
    bar->ShowButtons();
    // The buttons went off the display and back on: they are live children, not closing ones.
    Step(3);
    ToolBarButton* scorecard = bar->FindButton(kScorecard);
    ASSERT_NE(nullptr, scorecard);
    EXPECT_TRUE(m_screen->HasShell(scorecard));

    m_log.Clear();
    Mouse(WM_MOUSEMOVE, 20, 580);
    EXPECT_EQ(BUTTON_ON, scorecard->GetButtonState()) << "lit under the mouse";
    Click(20, 580);
    // The lower button covers y 565 to 598 and the upper one 532 to 565, so 580 hits kScorecard
    // and 550 hits kCaddie. The log is not cleared between the clicks, so the second check expects
    // both ids in order.
    EXPECT_EQ(std::vector<int>{kScorecard}, OwnerCommands());
    Click(20, 550);
    EXPECT_EQ((std::vector<int>{kScorecard, kCaddie}), OwnerCommands());

    // A hidden bar takes no clicks.
    bar->HideButtons();
    m_log.Clear();
    Click(20, 580);
    EXPECT_TRUE(OwnerCommands().empty());
}

TEST_F(ToolBarTest, RemovingAButtonClearsTheColumnsToItsRight)
{
    GolfToolBar* bar = MakeBar();
    for (int id : {kCaddie, kScorecard, kQuit})
        bar->AddButton(id, 0);
    bar->AddButton(kView, 1);
    bar->AddButton(kOptions, 2);
    bar->SetBarState(GolfToolBar::STATE_AT_BALL);
    ToolBarButton* view = bar->FindButton(kView);

    bar->RemoveButton(0, kScorecard);
    // The tops were 499, 532 and 565. With the middle button gone, kCaddie moves down from 499 to
    // 532 and kQuit stays at 565.
    EXPECT_EQ((std::vector<int>{kCaddie, kQuit}), Ids(bar, 0));
    EXPECT_EQ((std::vector<int>{532, 565}), Tops(bar, 0)) << "the buttons above close the gap";
    EXPECT_EQ(0, bar->GetButtonCount(1));
    EXPECT_EQ(0, bar->GetButtonCount(2));
    EXPECT_FALSE(AnimatorScene::Instance().Contains(view)) << "cleared buttons are gone";
    EXPECT_EQ(GolfToolBar::STATE_AT_BALL, bar->SetBarState(GolfToolBar::STATE_QUERY));
    EXPECT_EQ(2, m_screen->GetShellCount()) << "only the bar's two buttons are left on the display";

    // An id that is not there clears the column and those after it.
    bar->AddButton(kView, 1);
    bar->AddButton(kOptions, 1);
    // The id matches nothing in column 1, so the call acts as it does with -1. Column 0 lies to
    // the left and keeps its two buttons.
    bar->RemoveButton(1, kReplay);
    EXPECT_EQ(0, bar->GetButtonCount(1));
    EXPECT_EQ(2, bar->GetButtonCount(0));

    // The last button of a column goes with the column.
    bar->AddButton(kView, 1);
    bar->RemoveButton(1, kView);
    EXPECT_EQ(0, bar->GetButtonCount(1));

    // Clearing from column 0 empties the bar and resets its state.
    bar->AddButton(kView, 1);
    bar->RemoveButton(0, -1);
    for (int c = 0; c < GolfToolBar::ColumnCount; ++c)
        EXPECT_EQ(0, bar->GetButtonCount(c));
    EXPECT_EQ(GolfToolBar::STATE_NONE, bar->SetBarState(GolfToolBar::STATE_QUERY));
    EXPECT_EQ(0, m_screen->GetShellCount());
    Step(2);
}

TEST_F(ToolBarTest, LitButtonRemovedFromItsColumnLeavesTheGroupSound)
{
    GolfToolBar* bar = MakeBar();
    bar->AddButton(kCaddie, 0);
    bar->AddButton(kScorecard, 0);
    bar->ShowButtons();
    Mouse(WM_MOUSEMOVE, 20, 580);
    ASSERT_EQ(BUTTON_ON, bar->FindButton(kScorecard)->GetButtonState());
    bar->RemoveButton(0, kScorecard);
    // The removal left the bar hidden, so it is shown again. kCaddie has moved down from 532 to
    // 565, which puts it under the same mouse position as the removed button.
    bar->ShowButtons();
    // Lighting the other button of the column must not reach back to the removed one.
    Mouse(WM_MOUSEMOVE, 20, 580);
    EXPECT_EQ(BUTTON_ON, bar->FindButton(kCaddie)->GetButtonState());
}

TEST_F(ToolBarTest, BarStateQueryChangesNothing)
{
    GolfToolBar* bar = MakeBar();
    // The result is the state after the call, not the one before: setting 5 returns 5. STATE_QUERY
    // is not stored, and a new bar answers 0.
    EXPECT_EQ(0, bar->SetBarState(GolfToolBar::STATE_QUERY));
    EXPECT_EQ(5, bar->SetBarState(5));
    EXPECT_EQ(5, bar->SetBarState(GolfToolBar::STATE_QUERY));
    EXPECT_EQ(3, bar->SetBarState(3));
}

TEST_F(ToolBarTest, ButtonsFollowTheBottomOfAResizedDisplay)
{
    GolfToolBar* bar = MakeBar();
    bar->AddButton(kCaddie, 0);
    bar->AddButton(kScorecard, 0);
    SIZE smaller{800, 500};
    // The size alone changes. The bottom is now 500, so the tops become 500 - 2 - 33 = 465 and
    // 432.
    m_screen->Move(nullptr, &smaller);
    EXPECT_EQ((std::vector<int>{432, 465}), Tops(bar, 0));
    EXPECT_EQ(0, Left(bar->GetButton(0, 0)));
    // Taken off and put back on, they measure against the display as it is now.
    bar->AddButton(kQuit, 1);
    EXPECT_EQ((std::vector<int>{432, 465}), Tops(bar, 0));
}

TEST_F(ToolBarTest, CurrentBarAndEitherEndOfTheBarAndItsDisplay)
{
    GolfToolBar* bar = MakeBar();
    GolfToolBar::SetCurrent(bar);
    bar->AddButton(kCaddie, 0);
    bar->AddButton(kScorecard, 0);
    bar->ShowButtons();
    ToolBarButton* caddie = bar->FindButton(kCaddie);
    EXPECT_EQ(bar, GolfToolBar::GetCurrent());

    // The bar goes first: the buttons stay with the display and no longer share its cells.
    m_bar.reset();
    EXPECT_EQ(nullptr, GolfToolBar::GetCurrent());
    EXPECT_TRUE(m_screen->HasShell(caddie));
    // The mouse crosses kCaddie, then kScorecard, then empty screen. Buttons still tied to the
    // deleted bar's group would follow a dead pointer here.
    Mouse(WM_MOUSEMOVE, 20, 550);
    Mouse(WM_MOUSEMOVE, 20, 580);
    Mouse(WM_MOUSEMOVE, 400, 300);
    Step(2);
    m_screen->RemoveAllShells();

    // The display's buttons go first: the bar forgets them.
    bar = MakeBar();
    bar->AddButton(kCaddie, 0);
    bar->AddButton(kView, 1);
    m_screen->RemoveAllShells();
    EXPECT_EQ(0, bar->GetButtonCount(0));
    EXPECT_EQ(nullptr, bar->FindButton(kView));
    // An id still on the bar's list would be refused, so this add shows that the bar dropped its
    // record of the lost button.
    EXPECT_TRUE(bar->AddButton(kCaddie, 0));
    m_bar.reset();
}

TEST_F(ToolBarTest, ShotSetupBarAddsWithoutTouchingTheDisplay)
{
    ShotSetupButtonBar bar(m_screen, m_owner);
    for (int id = 25000; id <= 25004; ++id)
        ASSERT_TRUE(bar.AddButton(id, 0));
    EXPECT_FALSE(bar.AddButton(25002, 0));
    EXPECT_EQ(0, m_screen->GetShellCount()) << "the panel attaches them itself";
    // Places are worked out before the buttons are attached: five heights of 33 above the margin
    // of 2 put the first at 433.
    EXPECT_EQ(600 - 2 - 5 * 33, Top(bar.GetButton(0, 0)));

    // Attaching and showing are separate steps: the five buttons are now on the display but stay
    // hidden until ShowButtons.
    bar.AttachButtons();
    EXPECT_EQ(5, m_screen->GetShellCount());
    EXPECT_FALSE(bar.IsShowing());
    bar.ShowButtons();
    SceneObject seen = Seen(bar.FindButton(25000));
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(ShotSetupButtonBar::NormalPicture, seen.bitmapId);
    // A later add leaves the shown buttons as they are.
    ASSERT_TRUE(bar.AddButton(25005, 0));
    EXPECT_TRUE(Seen(bar.FindButton(25000)).visible);
    EXPECT_TRUE(bar.IsShowing());
}
} // namespace
