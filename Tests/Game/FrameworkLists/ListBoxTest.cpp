#include "Game/Framework/ListBoxShell.h"
#include "Game/Framework/ScrollBarShell.h"
#include "Game/FrameworkLists/ListsFixture.h"
#include "Platform/Animator/Animator.h"
#include "Platform/Win/Clipboard.h"

#include <string>

namespace
{
// Rows of 20 pixels in (100, 100)-(300, 300): ten rows on show. Row r of the first page is at
// y = 100 + 20 r .. 120 + 20 r.
const RECT kRect{100, 100, 300, 300};
const int kCommand = 29237;

int RowY(int row)
{
    return 110 + 20 * row;
}

ListBoxInfo* MakeInfo(const RECT& rect = kRect)
{
    ListBoxInfo* info = new ListBoxInfo("", rect, 12, 0, 0);
    info->SetLineOffset(20);
    return info;
}

std::string ClipboardText()
{
    CString text;
    CAnimatedControlShell::GetClipboardText(text);
    return text.Str();
}
} // namespace

class ListBoxTest : public ListsTest
{
protected:
    CListBoxShell* MakeList(int rows, ControlCell* cell = nullptr, const RECT& rect = kRect)
    {
        CListBoxShell* list = new CListBoxShell(m_screen, MakeInfo(rect), kCommand, 1575, cell, 1.0f);
        list->SetOwner(m_owner);
        for (int i = 0; i < rows; ++i)
            list->AddString(("row " + std::to_string(i)).c_str());
        m_screen->ShowControl(list, true);
        return list;
    }
};

TEST_F(ListBoxTest, AClickSelectsTheRowAndNotifiesOnlyAChange)
{
    CListBoxShell* list = MakeList(5);
    EXPECT_EQ(list->GetLayer(), 4u);
    EXPECT_TRUE(Visible(list));
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 150, RowY(2)));
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 150, RowY(2)));
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 150, RowY(4)));
    EXPECT_EQ(m_ownerCommands, (std::vector<int>{kCommand, kCommand}));
    // Every notification plays the list's click sound.
    EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 1"), 2);
    // Below the last row nothing changes.
    Mouse(WM_LBUTTONDOWN, 150, RowY(7));
    EXPECT_EQ(list->GetSelection(), 4);
    EXPECT_EQ(m_ownerCommands.size(), 2u);
}

TEST_F(ListBoxTest, ADoubleClickNotifiesTheDoubleClickIdInsteadOfSelecting)
{
    CListBoxShell* list = MakeList(5);
    Mouse(WM_LBUTTONDBLCLK, 150, RowY(1));
    EXPECT_EQ(list->GetSelection(), 1) << "without a double-click id it selects";

    list->SetDoubleClickId(101);
    Mouse(WM_LBUTTONDBLCLK, 150, RowY(3));
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(m_ownerCommands, (std::vector<int>{kCommand, 101}));
}

TEST_F(ListBoxTest, ArrowKeysScrollOnlyWhileTheMouseIsOverTheList)
{
    CListBoxShell* list = MakeList(30);
    CListBoxShell* other = MakeList(30, nullptr, RECT{400, 100, 600, 300});

    EXPECT_FALSE(Key(WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(list->GetTopLine(), 0);

    Mouse(WM_MOUSEMOVE, 150, 150);
    EXPECT_TRUE(list->IsMouseOver());
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_DOWN));
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_DOWN));
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_UP));
    EXPECT_EQ(list->GetTopLine(), 1);
    EXPECT_EQ(other->GetTopLine(), 0);

    // Over the other list the keys scroll that one.
    Mouse(WM_MOUSEMOVE, 450, 150);
    EXPECT_TRUE(other->IsMouseOver());
    Key(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(list->GetTopLine(), 1);
    EXPECT_EQ(other->GetTopLine(), 1);
    // Key ups and other keys are not the list's.
    EXPECT_FALSE(Key(WM_KEYUP, VK_DOWN));
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_LEFT));
}

TEST_F(ListBoxTest, ListsSharingAGroupCellHoldOneSelection)
{
    CListBoxShell* first = MakeList(5, &m_cell);
    CListBoxShell* second = MakeList(5, &m_cell, RECT{400, 100, 600, 300});

    Mouse(WM_LBUTTONDOWN, 150, RowY(1));
    EXPECT_EQ(m_cell, first);
    EXPECT_EQ(first->GetSelection(), 1);

    Mouse(WM_LBUTTONDOWN, 450, RowY(3));
    EXPECT_EQ(m_cell, second);
    EXPECT_EQ(first->GetSelection(), -1);
    EXPECT_EQ(second->GetSelection(), 3);

    // A list that goes away leaves the cell empty rather than naming a deleted list.
    m_screen->RemoveControl(second, true);
    EXPECT_EQ(m_cell, nullptr);
    Mouse(WM_LBUTTONDOWN, 150, RowY(2));
    EXPECT_EQ(m_cell, first);
}

TEST_F(ListBoxTest, CtrlCCopiesTheSelectedRowWithItsTabs)
{
    CListBoxShell* list = MakeList(0);
    list->AddString("Name\t12\tOpen");
    list->AddString("Other\t3");
    list->SetSelection(0);
    CString text;
    EXPECT_EQ(std::string(list->GetSelectedText(text).GetString()), "Name12Open");

    // Only while the mouse is over the list.
    Key(WM_CHAR, 3);
    EXPECT_EQ(ClipboardText(), "");
    Mouse(WM_MOUSEMOVE, 150, 150);
    EXPECT_FALSE(Key(WM_CHAR, 3)) << "the key goes on after the copy";
    EXPECT_EQ(ClipboardText(), "Name\t12\tOpen");
}

TEST_F(ListBoxTest, TheBarFollowsTheListOnceItHasBeenDrawn)
{
    CListBoxShell* list = MakeList(30);
    CScrollBarShell* bar = list->GetScrollBar();
    EXPECT_EQ(bar->GetRect()->left, 320);
    Step();
    EXPECT_FALSE(bar->IsShown()) << "not drawn yet";

    Animator::UpdateAnimations();
    Step();
    EXPECT_TRUE(bar->IsShown());
    EXPECT_TRUE(Visible(bar->GetThumb()));
    EXPECT_EQ(bar->GetPosition(), 0.0f);

    // A click on the down arrow scrolls one line and moves the thumb.
    Mouse(WM_LBUTTONDOWN, 325, 290);
    EXPECT_EQ(list->GetTopLine(), 1);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 1.0f / 20.0f);

    // Dragging the thumb to the middle scrolls the list there.
    int thumbY = bar->GetThumbRect().top + 2;
    Mouse(WM_LBUTTONDOWN, 325, thumbY, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 325, 117 + 2 + 78, MK_LBUTTON);
    EXPECT_EQ(list->GetTopLine(), 10);
    Mouse(WM_MOUSEMOVE, 325, 117 + 2 + 80, 0);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.5f) << "the bar snaps to the list";

    // A list whose rows all fit hides its bar.
    list->SetText("");
    list->AddString("one");
    Step();
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(ListBoxTest, HidingTheListHidesItsBarAndDisablingKeepsTheRowsUngreyed)
{
    CListBoxShell* list = MakeList(30);
    list->SyncScrollBar();
    CScrollBarShell* bar = list->GetScrollBar();
    ASSERT_TRUE(bar->IsShown());

    list->Disable();
    EXPECT_TRUE(list->IsDisabled());
    EXPECT_TRUE(bar->IsDisabled());
    EXPECT_FALSE(Seen(list).disabled);
    EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 150, RowY(1)));
    EXPECT_EQ(list->GetSelection(), -1);
    list->Enable();
    EXPECT_FALSE(bar->IsDisabled());

    m_screen->HideControl(list);
    EXPECT_FALSE(Visible(list));
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FALSE(Visible(bar->GetThumb()));
    m_screen->UnhideControl(list);
    EXPECT_FALSE(list->IsDisabled());

    // Disabled while hidden: only the saved state changes, and it comes back disabled.
    m_screen->HideControl(list);
    list->Disable();
    EXPECT_TRUE(list->GetSavedDisabled());
    m_screen->UnhideControl(list);
    EXPECT_TRUE(list->IsDisabled());
    EXPECT_TRUE(bar->IsDisabled());
}

TEST_F(ListBoxTest, RemovingAListTakesItsBarWithIt)
{
    int before = AnimatorScene::Instance().Count();
    CListBoxShell* list = MakeList(30);
    list->SyncScrollBar();
    ASSERT_EQ(list->GetScrollBar()->GetParent(), m_screen);
    ASSERT_EQ(m_screen->GetShellCount(), 2);
    m_screen->RemoveControl(list, true);
    EXPECT_EQ(m_screen->GetShellCount(), 0);
    EXPECT_EQ(AnimatorScene::Instance().Count(), before);
}

// Graphic list

namespace
{
const int kFlagOn = 1582;
const int kFlagOff = 1581;
} // namespace

class GraphicListTest : public ListsTest
{
protected:
    // Pictures on the right: column from x 280 (20 wide), rows of 20.
    CGraphicListBoxShell* MakeGraphicList(int rows, int side = CGraphicListBoxShell::PicturesRight)
    {
        ListBoxInfo* info = new ListBoxInfo("", kRect, 12, 0, 0);
        CGraphicListBoxShell* list = new CGraphicListBoxShell(m_screen, info, 29238, kFlagOn, kFlagOff, 20,
                                                              20, side, 1575, nullptr, 1.0f);
        list->SetOwner(m_owner);
        for (int i = 0; i < rows; ++i)
            list->AddRow(("golfer " + std::to_string(i)).c_str());
        m_screen->ShowControl(list, true);
        return list;
    }

    // The picture a slot shows now: 1 on, 0 off, -1 none.
    int Shown(CGraphicListBoxShell* list, int slot)
    {
        bool on = Visible(list->GetOnPicture(slot));
        bool off = Visible(list->GetOffPicture(slot));
        EXPECT_FALSE(on && off) << "slot " << slot;
        return on ? 1 : off ? 0 : -1;
    }
};

TEST_F(GraphicListTest, RowsGetPicturesForTheVisibleSlotsOnly)
{
    CGraphicListBoxShell* list = MakeGraphicList(15);
    EXPECT_EQ(list->GetVisibleRows(), 10);
    EXPECT_EQ(list->GetRowsAdded(), 15);
    for (int slot = 0; slot < 10; ++slot)
    {
        EXPECT_EQ(Shown(list, slot), 1);
        EXPECT_EQ(Seen(list->GetOnPicture(slot)).x, 280);
        EXPECT_EQ(Seen(list->GetOnPicture(slot)).y, 102 + 20 * slot);
    }
    EXPECT_EQ(list->GetRowFlag(14), 1);
    EXPECT_EQ(list->GetRowFlag(15), -1);
}

TEST_F(GraphicListTest, ScrollingSwapsEachSlotsPictureToTheFlagOfItsRow)
{
    CGraphicListBoxShell* list = MakeGraphicList(15);
    EXPECT_TRUE(list->ClearRowFlag(1));
    EXPECT_TRUE(list->ClearRowFlag(3));
    list->UpdatePictures();
    EXPECT_EQ(Shown(list, 1), 0);
    EXPECT_EQ(Shown(list, 3), 0);

    Mouse(WM_MOUSEMOVE, 150, 150);
    Key(WM_KEYDOWN, VK_DOWN);
    Key(WM_KEYDOWN, VK_DOWN);
    // Row 3 is now in slot 1; rows 1 and 2 have left the view.
    EXPECT_EQ(Shown(list, 0), 1);
    EXPECT_EQ(Shown(list, 1), 0);
    EXPECT_EQ(Shown(list, 2), 1);
    EXPECT_EQ(Shown(list, 3), 1);
}

TEST_F(GraphicListTest, AClickOnThePictureColumnSelectsTheRowAndFlipsItsFlag)
{
    CGraphicListBoxShell* list = MakeGraphicList(5);
    list->SetFlagToggling(true);
    Mouse(WM_LBUTTONDOWN, 285, RowY(2));
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_EQ(list->GetRowFlag(2), 0);
    EXPECT_EQ(Shown(list, 2), 0);
    EXPECT_EQ(m_ownerCommands, (std::vector<int>{29238, 29238})) << "the selection, then the flip";
    EXPECT_TRUE(list->TakeFlagToggled());
    EXPECT_FALSE(list->TakeFlagToggled());

    // A click on the text selects without flipping.
    Mouse(WM_LBUTTONDOWN, 150, RowY(3));
    EXPECT_EQ(list->GetRowFlag(3), 1);
    EXPECT_FALSE(list->TakeFlagToggled());

    // Without toggling the column is only part of the row.
    list->SetFlagToggling(false);
    Mouse(WM_LBUTTONDOWN, 285, RowY(2));
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_EQ(list->GetRowFlag(2), 0);
}

TEST_F(GraphicListTest, FlagsGrowPastTheFirstHundredAndOutsideRowsAreIgnored)
{
    CGraphicListBoxShell* list = MakeGraphicList(0);
    EXPECT_EQ(list->GetFlagCapacity(), 100);
    EXPECT_FALSE(list->SetRowFlag(0));
    EXPECT_FALSE(list->ClearRowFlag(-1));
    list->ToggleRowFlag(0);
    for (int i = 0; i < 150; ++i)
        list->AddRow("x");
    EXPECT_EQ(list->GetFlagCapacity(), 200);
    EXPECT_EQ(list->GetRowFlag(149), 1);
    EXPECT_TRUE(list->ClearRowFlag(149));
    EXPECT_EQ(list->GetRowFlag(149), 0);
    EXPECT_FALSE(list->ClearRowFlag(150));
}

TEST_F(GraphicListTest, ClearRowsRemovesRowsAndPicturesButKeepsTheFlags)
{
    int before = AnimatorScene::Instance().Count();
    CGraphicListBoxShell* list = MakeGraphicList(5);
    list->ClearRowFlag(0);
    list->ClearRows("not empty");
    EXPECT_EQ(list->GetRowCount(), 5);

    list->ClearRows("");
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_EQ(list->GetRowsAdded(), 0);
    EXPECT_EQ(list->GetOnPicture(0), nullptr);
    EXPECT_EQ(AnimatorScene::Instance().Count(), before + 1) << "only the list itself is left";

    list->AddRow("again");
    EXPECT_EQ(list->GetRowFlag(0), 0) << "flags outlive the rows";
    list->UpdatePictures();
    EXPECT_EQ(Shown(list, 0), 0);
    EXPECT_EQ(Seen(list->GetOffPicture(0)).y, 102);
}

TEST_F(GraphicListTest, AHiddenListKeepsItsPicturesHiddenWhileItIsStepped)
{
    CGraphicListBoxShell* list = MakeGraphicList(5);
    Animator::UpdateAnimations();
    m_screen->HideControl(list);
    EXPECT_EQ(Shown(list, 0), -1);
    Step();
    Step();
    EXPECT_EQ(Shown(list, 0), -1);
    m_screen->UnhideControl(list);
    EXPECT_EQ(Shown(list, 0), 1);
}

TEST_F(GraphicListTest, PicturesOnTheLeftPushTheTextRight)
{
    CGraphicListBoxShell* list = MakeGraphicList(3, CGraphicListBoxShell::PicturesLeft);
    EXPECT_EQ(list->GetListInfo()->GetRect().left, 120);
    EXPECT_EQ(list->GetRect()->left, 120);
    EXPECT_EQ(Seen(list->GetOnPicture(0)).x, 100);
    // The whole row, pictures included, takes clicks.
    Mouse(WM_LBUTTONDOWN, 105, RowY(1));
    EXPECT_EQ(list->GetSelection(), 1);
}
