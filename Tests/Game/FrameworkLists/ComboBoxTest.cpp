/*
 * Checks a drop-down box through its whole cycle: opened by a click or command, closed by a pick,
 * an outside click, Escape, loss of focus, disabling or hiding. While open, the box holds the
 * mouse capture, and most tests check that closing gives it back. MakeCombo builds a box at fixed
 * coordinates, so the tests can aim clicks at known rows. Results are read from the widget, from
 * the scene's drawing order and pixels, and from the commands its owner received, which come from
 * a changed pick and not from a choice made in code.
 */
#include "Game/App/MainFrame.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/ScrollBarShell.h"
#include "Game/FrameworkLists/ListsFixture.h"
#include "Platform/Animator/Rasteriser.h"

#include <string>

namespace
{
// Closed (189, 244)-(351, 268); open (195, 248)-(333, 568), of which the list keeps 10 pixels
// less at the right. Rows of 20 pixels: row r of the open list at y 248 + 20 r.
const RECT kClosed{189, 244, 351, 268};
// The open height of 320 holds 16 rows of 20, so the boxes of 3 and 5 rows fit without scrolling
// and the one of 40 needs its scroll bar.
const RECT kOpen{195, 248, 333, 568};
const int kCommand = 26508;
const int kButtonFirst = 12166;
const int kButtonSecond = 12165;
const int kBackdrop = 12167;

// Gives the middle of a row, counted from the top of the open list: row 3 covers y 308 to 328, so
// the click goes to 318.
int OpenRowY(int row)
{
    return 258 + 20 * row;
}
} // namespace

class ComboBoxTest : public ListsTest
{
protected:
    // The line offset of 20 must match OpenRowY, or clicks would land on other rows. The owner is
    // set so that a pick is recorded in m_ownerCommands, and the rows are in place before the box
    // is shown.
    ComboBoxShell* MakeCombo(int rows)
    {
        ComboBoxInfo* info = new ComboBoxInfo("", kClosed, kOpen, 12, 0, 0);
        info->SetLineOffset(20);
        ComboBoxShell* combo = new ComboBoxShell(m_screen, info, kCommand, kButtonFirst, kButtonSecond,
                                                 kBackdrop, nullptr, 1.0f);
        combo->SetOwner(m_owner);
        for (int i = 0; i < rows; ++i)
            combo->AddString(("choice " + std::to_string(i)).c_str());
        m_screen->ShowControl(combo, true);
        return combo;
    }
};

TEST_F(ComboBoxTest, AClosedBoxShowsItsButtonAndOpensOnAClick)
{
    ComboBoxShell* combo = MakeCombo(5);
    EXPECT_EQ(combo->GetComboInfo()->GetExpandedRect().right, 323);
    EXPECT_TRUE(Visible(combo->GetDropButton()));
    EXPECT_FALSE(Visible(combo->GetBackdrop()));
    EXPECT_EQ(Seen(combo->GetDropButton()).bounds.right, 351);
    EXPECT_EQ(combo->GetDropButton()->GetId(), COMBO_DROP_BUTTON);

    // This point lies in the closed rectangle and also in the first row of the open one, yet the
    // opening click picks nothing: no command reaches the owner.
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 200, 250));
    EXPECT_TRUE(combo->IsExpanded());
    EXPECT_EQ(CShell::GetCaptureShell(), combo);
    EXPECT_TRUE(Visible(combo->GetBackdrop()));
    // The box's own rectangle grows with the list, from a bottom of 268 to 568, and shrinks back
    // when it closes.
    EXPECT_EQ(combo->GetRect()->bottom, 568);
    EXPECT_TRUE(Seen(combo).expanded);
    EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 1"), 1) << "opening clicks";
    // The backdrop and the list are drawn above what they cover.
    std::vector<SceneObject> drawn = AnimatorScene::Instance().VisibleObjects();
    // Visible objects are listed in drawing order, so the last one is on top.
    EXPECT_EQ(drawn.back().object, static_cast<const Animate*>(combo));
    EXPECT_TRUE(m_ownerCommands.empty());
}

TEST_F(ComboBoxTest, PickingARowClosesTheBoxAndNotifiesOnlyAChange)
{
    ComboBoxShell* combo = MakeCombo(5);
    Mouse(WM_LBUTTONDOWN, 200, 250);
    Mouse(WM_LBUTTONDOWN, 250, OpenRowY(3));
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_FALSE(Visible(combo->GetBackdrop()));
    EXPECT_EQ(combo->GetSelection(), 3);
    EXPECT_EQ(combo->GetRect()->bottom, 268);
    EXPECT_EQ(Seen(combo).rows[static_cast<size_t>(Seen(combo).selection)], "choice 3");
    EXPECT_EQ(m_ownerCommands, (std::vector<int>{kCommand}));

    // The same row again: closed, nothing to tell.
    Mouse(WM_LBUTTONDOWN, 200, 250);
    // Row 3 is already chosen, so the pick closes the box but adds no command; the count stays at
    // the one from the first pick.
    Mouse(WM_LBUTTONDOWN, 250, OpenRowY(3));
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(m_ownerCommands.size(), 1u);

    // Choosing through the widget tells nobody either.
    combo->SetSelection(1);
    EXPECT_EQ(m_ownerCommands.size(), 1u);
}

TEST_F(ComboBoxTest, AClickOutsideAnOpenBoxOnlyClosesIt)
{
    ComboBoxShell* combo = MakeCombo(5);
    combo->SetSelection(2);
    RecordingShell* beside = new RecordingShell("beside", &m_log, RECT{500, 300, 600, 400});
    m_screen->AddShell(beside);
    Mouse(WM_LBUTTONDOWN, 200, 250);
    m_log.Clear();
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 550, 350));
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(combo->GetSelection(), 2);
    EXPECT_TRUE(m_ownerCommands.empty());
    // 513 is WM_LBUTTONDOWN as the log writes it. The open box holds the capture, so the shell
    // under the mouse must not see the press that closes the list.
    EXPECT_EQ(m_log.Count("beside.mouse 513 550,350"), 0) << "the click went to the box only";
}

// Escape closes an open list as a click beside it does, keeping the choice, and goes no further;
// a closed box leaves Escape to its screen.
TEST_F(ComboBoxTest, EscapeClosesAnOpenBoxOnly)
{
    ComboBoxShell* combo = MakeCombo(5);
    combo->SetSelection(2);
    ShellEvent escape = ShellEvent::Key(WM_KEYDOWN, 0, VK_ESCAPE);
    EXPECT_FALSE(combo->OnKey(&escape));
    Mouse(WM_LBUTTONDOWN, 200, 250);
    ASSERT_TRUE(combo->IsExpanded());
    // Releasing Escape is not the signal to close: the box declines the key-up even while open and
    // stays as it is.
    ShellEvent up = ShellEvent::Key(WM_KEYUP, 0, VK_ESCAPE);
    EXPECT_FALSE(combo->OnKey(&up));
    EXPECT_TRUE(combo->IsExpanded());
    // Sent from the root and not straight to the box, so this also checks that the key finds its
    // way to the open list.
    EXPECT_TRUE(CMainFrame::DeliverKey(m_root, &escape));
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_EQ(combo->GetSelection(), 2);
    EXPECT_TRUE(m_ownerCommands.empty());
}

// However the box closes (Escape, a row picked, a click beside it), its chosen row is drawn over
// the box's picture again, not hidden under it.
TEST_F(ComboBoxTest, AClosedBoxShowsItsChoiceOverItsPictureHoweverItClosed)
{
    ComboBoxShell* combo = MakeCombo(5);
    combo->SetSelection(2);
    // Compares places in the drawing order, where a later place is drawn on top. The box >= 0 test
    // matters: with the button missing, box stays -1 and text at place 0 would pass as being above
    // it. A missing text stays -1 and fails by itself.
    auto textOverBox = [combo]()
    {
        const std::vector<SceneObject> drawn = AnimatorScene::Instance().VisibleObjects();
        int box = -1, text = -1;
        for (size_t i = 0; i < drawn.size(); ++i)
        {
            if (drawn[i].object == static_cast<const Animate*>(combo->GetDropButton()))
                box = static_cast<int>(i);
            if (drawn[i].object == static_cast<const Animate*>(combo))
                text = static_cast<int>(i);
        }
        return box >= 0 && text > box;
    };
    EXPECT_TRUE(textOverBox()) << "as made";
    ShellEvent escape = ShellEvent::Key(WM_KEYDOWN, 0, VK_ESCAPE);
    Mouse(WM_LBUTTONDOWN, 200, 250);
    ASSERT_TRUE(combo->IsExpanded());
    EXPECT_TRUE(CMainFrame::DeliverKey(m_root, &escape));
    ASSERT_FALSE(combo->IsExpanded());
    EXPECT_TRUE(textOverBox()) << "closed with Escape";
    // Closed, the box shows one row, the chosen one, whatever number the open list had.
    EXPECT_EQ(Seen(combo).visibleRows, 1);
    Mouse(WM_LBUTTONDOWN, 200, 250);
    Mouse(WM_LBUTTONDOWN, 250, OpenRowY(4));
    ASSERT_FALSE(combo->IsExpanded());
    EXPECT_TRUE(textOverBox()) << "closed by a pick";
    Mouse(WM_LBUTTONDOWN, 200, 250);
    Mouse(WM_LBUTTONDOWN, 550, 350);
    ASSERT_FALSE(combo->IsExpanded());
    EXPECT_TRUE(textOverBox()) << "closed by a click beside it";
}

// The open list covers the top of its closed box. It reads over its backdrop alone: the box's
// picture (its frame, its drop arrow) is drawn under the backdrop, never across the open rows,
// also when the box is given another order while open; closed, every part has the order given.
TEST_F(ComboBoxTest, AnOpenListReadsOverItsBackdropNotOverItsBoxPicture)
{
    ComboBoxShell* combo = MakeCombo(5);
    combo->SetSelection(1);
    auto checkOpenList = [this, combo](const char* when)
    {
        const std::vector<SceneObject> drawn = AnimatorScene::Instance().VisibleObjects();
        // A box picture that is not drawn at all keeps -1 and passes the check below, as it cannot
        // cover the rows. The backdrop and the rows must both be found.
        int box = -1, backdrop = -1, rows = -1;
        for (size_t i = 0; i < drawn.size(); ++i)
        {
            if (drawn[i].object == static_cast<const Animate*>(combo->GetDropButton()))
                box = static_cast<int>(i);
            if (drawn[i].object == static_cast<const Animate*>(combo->GetBackdrop()))
                backdrop = static_cast<int>(i);
            if (drawn[i].object == static_cast<const Animate*>(combo))
                rows = static_cast<int>(i);
        }
        // A failed ASSERT leaves this lambda, not the test, so the code after the call still runs.
        ASSERT_GE(backdrop, 0) << when;
        EXPECT_LT(box, backdrop) << when << ": the box's picture is drawn under the backdrop";
        EXPECT_GT(rows, backdrop) << when << ": the rows are drawn over the backdrop";

        // The pixels of the open list are those it has with the box's picture left out.
        int width = 0, height = 0;
        ScreenshotSize(&width, &height);
        Canvas withBox(width, height);
        RasteriseScene(withBox);
        // The scene is drawn twice, with and without the button, and compared over the open
        // rectangle. Any difference is a pixel of the button showing through. Show must follow, or
        // the later checks would run on a box without its picture.
        combo->GetDropButton()->Hide();
        Canvas withoutBox(width, height);
        RasteriseScene(withoutBox);
        combo->GetDropButton()->Show();
        const RECT open = *combo->GetRect();
        int differing = 0;
        for (int y = open.top; y < open.bottom; ++y)
            for (int x = open.left; x < open.right; ++x)
                differing += withBox.PixelAt(x, y) != withoutBox.PixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << when << ": pixels of the open list changed by the box's picture";
    };
    Mouse(WM_LBUTTONDOWN, 200, 250);
    ASSERT_TRUE(combo->IsExpanded());
    checkOpenList("opened");
    // The new order has to be remembered without disturbing the layering of the open list; the
    // three checks after closing find it on the box, its button and its backdrop.
    combo->SetSortOrder(7);
    checkOpenList("given an order while open");
    Mouse(WM_LBUTTONDOWN, 550, 350);
    ASSERT_FALSE(combo->IsExpanded());
    EXPECT_EQ(combo->GetSortOrder(), 7);
    EXPECT_EQ(combo->GetDropButton()->GetSortOrder(), 7);
    EXPECT_EQ(combo->GetBackdrop()->GetSortOrder(), 7);
}

TEST_F(ComboBoxTest, TheMouseOverTheClosedBoxLightsItsButton)
{
    ComboBoxShell* combo = MakeCombo(3);
    // For this button state 1 is unlit and 0 is lit. A disabled box must stay at 1 with the mouse
    // over it.
    EXPECT_EQ(combo->GetDropButton()->GetButtonState(), 1);
    Mouse(WM_MOUSEMOVE, 200, 250);
    EXPECT_EQ(combo->GetDropButton()->GetButtonState(), 0);
    Mouse(WM_MOUSEMOVE, 500, 500);
    EXPECT_EQ(combo->GetDropButton()->GetButtonState(), 1);
    combo->Disable();
    Mouse(WM_MOUSEMOVE, 200, 250);
    EXPECT_EQ(combo->GetDropButton()->GetButtonState(), 1);
}

TEST_F(ComboBoxTest, LosingTheFocusClosesAnOpenBox)
{
    ComboBoxShell* combo = MakeCombo(3);
    RecordingShell* other = new RecordingShell("other", &m_log, RECT{500, 300, 600, 400});
    m_screen->AddShell(other);
    Mouse(WM_LBUTTONDOWN, 200, 250);
    ASSERT_TRUE(combo->IsExpanded());
    // The box has to hold the focus first, or moving it to the other shell would take nothing away
    // and prove nothing.
    ASSERT_EQ(m_screen->GetFocusShell(), combo);
    m_screen->SetFocusShell(other);
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
}

TEST_F(ComboBoxTest, OpeningCommandsOpenAnEnabledBoxOnly)
{
    ComboBoxShell* combo = MakeCombo(3);
    combo->SendCommand(COMBO_TEXT_CLICK);
    EXPECT_TRUE(combo->IsExpanded());
    // A second opening command on an open box must not take the capture again, since one close has
    // to be enough to release it.
    combo->SendCommand(COMBO_DROP_BUTTON);
    EXPECT_TRUE(combo->IsExpanded());
    Mouse(WM_LBUTTONDOWN, 550, 350);
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr) << "opened twice, released once";

    // A posted command is carried out on the next step, where SendCommand acts before it returns.
    combo->PostCommand(COMBO_DROP_BUTTON);
    Step();
    EXPECT_TRUE(combo->IsExpanded());
    combo->SetExpanded(false);

    combo->Disable();
    EXPECT_TRUE(Seen(combo).disabled) << "a disabled box greys its text";
    combo->SendCommand(COMBO_TEXT_CLICK);
    EXPECT_FALSE(combo->IsExpanded());
    // A false result means nobody took the press: a disabled box lets it pass instead of
    // swallowing it.
    EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 200, 250));
    EXPECT_FALSE(combo->IsExpanded());
    combo->Enable();
    EXPECT_FALSE(Seen(combo).disabled);
}

TEST_F(ComboBoxTest, AnOpenBoxThatIsDisabledOrHiddenLetsTheCaptureGo)
{
    ComboBoxShell* combo = MakeCombo(3);
    combo->SetExpanded(true);
    combo->Disable();
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);

    combo->Enable();
    combo->SetExpanded(true);
    // Hiding has to close the list first. A hidden box that kept the capture would go on receiving
    // the mouse.
    m_screen->HideControl(combo);
    EXPECT_FALSE(combo->IsExpanded());
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_FALSE(Visible(combo->GetDropButton()));
    EXPECT_FALSE(Visible(combo->GetBackdrop()));
}

TEST_F(ComboBoxTest, ALongOpenListScrollsWithItsBarAtItsEdge)
{
    ComboBoxShell* combo = MakeCombo(40);
    CScrollBarShell* bar = combo->GetScrollBar();
    EXPECT_EQ(bar->GetGap(), 0);
    Mouse(WM_LBUTTONDOWN, 200, 250);
    ASSERT_TRUE(combo->IsExpanded());
    ASSERT_TRUE(bar->IsShown());
    // With no gap the bar starts where the rows end: the open rectangle's right edge of 333 less
    // the 10 pixels kept for the bar gives 323.
    EXPECT_EQ(bar->GetRect()->left, 323);
    EXPECT_EQ(bar->GetRect()->top, 248);

    // The bar's down arrow scrolls the open list; the box stays open.
    Mouse(WM_LBUTTONDOWN, 328, 560);
    EXPECT_TRUE(combo->IsExpanded());
    EXPECT_EQ(combo->GetTopLine(), 1);
    EXPECT_TRUE(m_ownerCommands.empty());

    // Closing hides the bar with the list.
    Mouse(WM_LBUTTONDOWN, 250, OpenRowY(0));
    // The click hits the first visible row, but the list is scrolled by one line, so the choice is
    // row 0 + 1 = 1.
    EXPECT_EQ(combo->GetSelection(), 1);
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(ComboBoxTest, RowsCanBeSetAtOnceAndTheSortOrderReachesEveryPart)
{
    ComboBoxShell* combo = MakeCombo(0);
    combo->SetText("Easy\nMedium\nHard");
    EXPECT_EQ(combo->GetRowCount(), 3);
    combo->SetSortOrder(11);
    EXPECT_EQ(combo->GetSortOrder(), 11);
    EXPECT_EQ(combo->GetDropButton()->GetSortOrder(), 11);
    EXPECT_EQ(combo->GetBackdrop()->GetSortOrder(), 11);
    // The order also has to reach the scroll bar's thumb, or the thumb could end up drawn beneath
    // the list it belongs to.
    EXPECT_EQ(combo->GetScrollBar()->GetThumb()->GetSortOrder(), 11);
}
