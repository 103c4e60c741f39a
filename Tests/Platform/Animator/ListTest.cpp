#include "AnimatorFixture.h"

#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Widgets.h"
#include "Support/ReadableScreen.h"

#include <algorithm>

namespace
{
// A list 100 pixels high with 20-pixel rows: five rows show.
ListBoxInfo* MakeInfo(const char* rows = "")
{
    auto* info = new ListBoxInfo(rows, RECT{50, 100, 250, 200}, 12, 0, 0xFFFFFF);
    info->SetLineOffset(20);
    return info;
}

void Fill(AnimatedList& list, int count)
{
    for (int i = 0; i < count; ++i)
        list.AddString(("Row " + std::to_string(i)).c_str());
}
} // namespace

TEST(AnimatedListRows, RowsComeFromTextAndAddString)
{
    AnimatedList list(MakeInfo("Alpha\nBravo"));
    EXPECT_EQ(2, list.GetRowCount());
    list.AddString("Charlie");
    EXPECT_EQ(3, list.GetRowCount());
    EXPECT_EQ(CString("Alpha\nBravo\nCharlie"), list.GetText());
    list.GetListInfo()->SetRowData(2, 77);
    EXPECT_EQ(77, list.GetListInfo()->GetRowData(2));
    EXPECT_EQ(0, list.GetListInfo()->GetRowData(9));
    EXPECT_EQ(CString(), list.GetListInfo()->GetRow(-1));
    list.SetSelection(1);
    // An empty text empties the list and its selection.
    list.SetText("");
    EXPECT_EQ(0, list.GetRowCount());
    EXPECT_EQ(-1, list.GetSelection());
}

TEST(AnimatedListRows, ClickingARowSelectsItAndReportsOnlyChanges)
{
    AnimatedList list(MakeInfo());
    Fill(list, 8);
    EXPECT_TRUE(list.Select(145, 0)); // third row shown
    EXPECT_EQ(2, list.GetSelection());
    EXPECT_FALSE(list.Select(159, 0)); // same row again
    EXPECT_FALSE(list.Select(99, 0));  // above the list
    EXPECT_FALSE(list.Select(200, 0)); // below it
    CString text;
    ASSERT_TRUE(list.GetSelectedText(text));
    EXPECT_EQ(CString("Row 2"), text);
    EXPECT_FALSE(list.GetSelectedText(text, 1));
    EXPECT_TRUE(text.IsEmpty());

    list.Scroll(3);
    EXPECT_TRUE(list.Select(100, 0)); // the first shown row is now row 3
    EXPECT_EQ(3, list.GetSelection());

    AnimatedList shortList(MakeInfo("only"));
    EXPECT_FALSE(shortList.Select(150, 0)); // under the last row
    EXPECT_EQ(-1, shortList.GetSelection());
}

TEST(AnimatedListRows, MultiSelectListsAddRowsWithControl)
{
    ListBoxInfo* info = MakeInfo("a\nb\nc\nd");
    info->SetMultiSelect(true);
    AnimatedList list(info);
    EXPECT_TRUE(list.Select(105, 0));
    EXPECT_TRUE(list.Select(145, MK_CONTROL));
    EXPECT_EQ(0, list.GetSelection(0));
    EXPECT_EQ(2, list.GetSelection(1));
    EXPECT_TRUE(list.Select(105, MK_CONTROL)); // off again
    EXPECT_EQ(2, list.GetSelection(0));
    EXPECT_EQ(-1, list.GetSelection(1));
    EXPECT_TRUE(list.Select(125, 0)); // a plain click selects one row alone
    EXPECT_EQ((std::vector<int>{1}), info->GetSelectedRows());
}

TEST(AnimatedListRows, ScrollingStaysWithinTheRows)
{
    AnimatedList list(MakeInfo());
    Fill(list, 4);
    EXPECT_FLOAT_EQ(-1.0f, list.ScrollPos()); // everything fits
    list.Scroll(1);
    EXPECT_EQ(0, list.GetTopLine());
    Fill(list, 5); // nine rows, five shown
    EXPECT_FLOAT_EQ(0.0f, list.ScrollPos());
    list.Scroll(2);
    EXPECT_EQ(2, list.GetTopLine());
    EXPECT_FLOAT_EQ(0.5f, list.ScrollPos());
    EXPECT_EQ(7, list.GetLastLine());
    list.Scroll(10);
    EXPECT_EQ(4, list.GetTopLine());
    EXPECT_EQ(9, list.GetLastLine());
    list.Scroll(-10);
    EXPECT_EQ(0, list.GetTopLine());
    list.SetScrollPos(0.74f);
    EXPECT_EQ(3, list.GetTopLine());
    list.SetScrollPos(5.0f);
    EXPECT_EQ(4, list.GetTopLine());
    list.TopLine(-3);
    EXPECT_EQ(0, list.GetTopLine());
    EXPECT_EQ(20, list.GetLineOffSet());

    // Selecting a row out of view brings it into view.
    list.SetSelection(8);
    EXPECT_EQ(4, list.GetTopLine());
    list.SetSelection(1);
    EXPECT_EQ(1, list.GetTopLine());
    list.SetSelection(20); // no such row: nothing changes
    EXPECT_EQ(1, list.GetSelection());
    list.SetSelection(-1);
    EXPECT_EQ(-1, list.GetSelection());
}

TEST_F(AnimatorTest, ListsShowTheirRowsInTheScene)
{
    AnimatedList list(MakeInfo());
    Fill(list, 8);
    list.AddTo(&animator);
    list.Restart(-1);
    EXPECT_FALSE(list.GetListInfo()->HasDrawn());
    Step(10);
    EXPECT_TRUE(list.GetListInfo()->HasDrawn());

    list.Scroll(2);
    list.SetSelection(3);
    SceneObject o;
    ASSERT_TRUE(AnimatorScene::Instance().Find(&list, &o));
    EXPECT_EQ("AnimatedList", o.kind);
    EXPECT_EQ(8u, o.rows.size());
    EXPECT_EQ(3, o.selection);
    EXPECT_EQ(2, o.topLine);
    EXPECT_EQ(5, o.visibleRows);
    EXPECT_EQ((std::vector<std::string>{"Row 2", "Row 3", "Row 4", "Row 5", "Row 6"}),
              AnimatorScene::Instance().Texts());
    EXPECT_TRUE(AnimatorScene::Instance().FindText("Row 6"));
    EXPECT_FALSE(AnimatorScene::Instance().FindText("Row 7")); // scrolled out of view
}

TEST_F(AnimatorTest, ClosedComboBoxesShowOnlyTheChosenRow)
{
    auto* info = new ComboBoxInfo("Easy\nMedium\nHard", RECT{10, 10, 110, 30}, RECT{10, 10, 120, 90}, 12, 36,
                                  0xFFFFFF);
    info->SetLineOffset(20);
    AnimatedList combo(info);
    combo.AddTo(&animator);
    EXPECT_TRUE(AnimatorScene::Instance().Texts().empty()); // nothing chosen yet
    combo.SetSelection(1);
    EXPECT_EQ(std::vector<std::string>{"Medium"}, AnimatorScene::Instance().Texts());
    EXPECT_EQ(30, info->GetRect().bottom);

    info->Expand(true);
    EXPECT_TRUE(info->Expanded());
    EXPECT_EQ(90, info->GetRect().bottom);
    EXPECT_EQ((std::vector<std::string>{"Easy", "Medium", "Hard"}), AnimatorScene::Instance().Texts());
    EXPECT_TRUE(combo.Select(55, 0)); // third row of the open box
    EXPECT_EQ(2, combo.GetSelection());

    // Moving the box moves both rectangles; the expanded one can be trimmed.
    combo.MoveAnim(20, 10);
    EXPECT_EQ(130, info->GetExpandedRect().right);
    info->SetExpandedRect(RECT{20, 10, 120, 90});
    EXPECT_EQ(120, info->GetRect().right);
    info->Expand(false);
    EXPECT_EQ(120, info->GetClosedRect().right);
    EXPECT_EQ(std::vector<std::string>{"Hard"}, AnimatorScene::Instance().Texts());
}

namespace
{
// A list's rows stand inside its frame (the first letter a few pixels in from the left edge), and
// the rows of a greyed list still read on its white ground at 4.5 : 1.
TEST_F(AnimatorTest, AListsRowsStandClearOfItsLeftEdgeAndReadWhenGreyed)
{
    const RECT box{10, 10, 190, 90};
    auto* info = new ListBoxInfo("Bea Lindqvist\nCal Ortega", box, 14, 0, RGB(0, 51, 151), RGB(255, 255, 255));
    info->SetLineOffset(20);
    AnimatedList list(info);
    for (bool greyed : {false, true})
    {
        SCOPED_TRACE(greyed);
        info->Disable(greyed);
        Canvas canvas(200, 100);
        canvas.Clear(0);
        list.Draw(canvas);
        int first = box.right;
        double best = 1.0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
            {
                const uint32_t p = canvas.PixelAt(x, y);
                if (p != 0xFFFFFF)
                {
                    first = std::min(first, x);
                    best = std::max(best, ReadableScreen::Contrast(p, 0xFFFFFF));
                }
            }
        EXPECT_GE(first - box.left, 3);
        EXPECT_GE(best, 4.5);
    }
}

// A closed box's chosen row stands inside the box's frame: its first letter a few pixels in from
// the left edge, at every size of the setup's and the options' boxes.
TEST_F(AnimatorTest, AClosedComboBoxsRowStandsClearOfItsLeftEdge)
{
    for (int size : {10, 12, 15})
    {
        SCOPED_TRACE(size);
        const RECT box{10, 10, 140, 36};
        auto* info = new ComboBoxInfo("Medium", box, RECT{10, 10, 140, 90}, size, 0, 0xFFFFFF);
        info->SetLineOffset(size + 4);
        AnimatedList combo(info);
        combo.SetSelection(0);
        Canvas canvas(200, 100);
        canvas.Clear(0);
        combo.Draw(canvas);
        int first = -1;
        for (int x = box.left; x < box.right && first < 0; ++x)
            for (int y = box.top; y < box.bottom; ++y)
                if ((canvas.PixelAt(x, y) & 0xFF) > 100)
                {
                    first = x;
                    break;
                }
        ASSERT_GE(first, 0) << "the row is drawn";
        EXPECT_GE(first - box.left, 3);
    }
}
} // namespace

