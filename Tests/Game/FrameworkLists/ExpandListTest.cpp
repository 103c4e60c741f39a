/*
 * Checks a tree shown as a list: nodes are added and removed by path, and the open ones are
 * flattened into rows of tabs and text. Three things must stay in step: the node tree, the rows,
 * and the expander and mark pictures made for the rows on show. Adding and removing items updates
 * the rows, while ExpandPath, OpenPath and direct state changes need a Refill before the rows
 * follow. The tests call RebuildRows before they look at newly made pictures. An optional second
 * list beside the tree shows child counts and shares the tree's life on the screen.
 */
#include "Game/Framework/ExpandListBoxShell.h"
#include "Game/Framework/ScrollBarShell.h"
#include "Game/FrameworkLists/ListsFixture.h"

#include <string>

namespace
{
// Rows of 16 pixels in (100, 100)-(300, 260): ten on show. Pictures start at (100, 102); a level
// is 26 pixels, an expander 10 x 14.
const RECT kRect{100, 100, 300, 260};
const int kCommand = 2856;

// Gives the middle of a place on the screen, not of a row in the list: once the list is scrolled,
// slot 0 holds the top line.
int RowY(int slot)
{
    return 108 + 16 * slot;
}

// The x of a node's expander at a depth.
int ExpanderX(int depth)
{
    // Aims at the middle of the 10 pixel wide expander: 105 at depth 1, where it covers 100 to
    // 110, and 131 at depth 2.
    return 100 + 26 * (depth - 1) + 5;
}
} // namespace

class ExpandListTest : public ListsTest
{
protected:
    void SetUp() override
    {
        m_tree = new CExpandListBoxShell(m_screen, new ListBoxInfo("", kRect, 12, 0, 0), kCommand, 2753,
                                         nullptr, 1.0f);
        m_tree->SetOwner(m_owner);
    }

    // Runs for tests that delete the tree themselves too, so they must leave m_tree null or
    // pointing at a live tree.
    void TearDown() override
    {
        // A tree never put on the screen is not the screen's to delete.
        if (m_tree && !m_tree->GetParent())
            delete m_tree;
    }

    void ShowTree() { m_screen->ShowControl(m_tree, true); }

    // The rows as the list shows them, tabs written as '>'.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < m_tree->GetRowCount(); ++i)
        {
            std::string row = m_tree->GetListInfo()->GetRow(i).Str();
            for (char& c : row)
                if (c == '\t')
                    c = '>';
            rows.push_back(row);
        }
        return rows;
    }

    using Rows_t = std::vector<std::string>;
    CExpandListBoxShell* m_tree = nullptr;
};

TEST_F(ExpandListTest, ChildrenGoUnderACollapsedNodeInCaseInsensitiveOrder)
{
    ShowTree();
    EXPECT_TRUE(m_tree->AddItem("Room"));
    EXPECT_TRUE(m_tree->AddItem("Room/zeta"));
    EXPECT_TRUE(m_tree->AddItem("Room/Alpha"));
    EXPECT_TRUE(m_tree->AddItem("Room/beta"));
    // A new parent starts collapsed, so its three children exist in the tree but have no rows.
    EXPECT_EQ(Rows(), (Rows_t{">Room"}));
    const CExpandListBoxShell::Node* room = m_tree->GetRoot();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->state, CExpandListBoxShell::NodeCollapsed);
    EXPECT_EQ(CExpandListBoxShell::CountChildren(room), 3);

    m_tree->RebuildRows();
    ASSERT_TRUE(m_tree->GetExpanderPicture(0));
    EXPECT_EQ(Seen(m_tree->GetExpanderPicture(0)).bitmapId, CExpandListBoxShell::CollapsedPicture);
    EXPECT_EQ(Seen(m_tree->GetExpanderPicture(0)).x, 100);
    EXPECT_EQ(Seen(m_tree->GetExpanderPicture(0)).y, 102);

    // A click on the expander opens the node without selecting it.
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, ExpanderX(1), RowY(0)));
    // The tabs carry the indent: one at depth 1 and three more for each further level, so a child
    // has four. The order ignores case, which puts beta between Alpha and zeta.
    EXPECT_EQ(Rows(), (Rows_t{">Room", ">>>>Alpha", ">>>>beta", ">>>>zeta"}));
    EXPECT_EQ(m_tree->GetSelection(), -1);
    EXPECT_TRUE(m_ownerCommands.empty());
    EXPECT_EQ(Seen(m_tree->GetExpanderPicture(0)).bitmapId, CExpandListBoxShell::ExpandedPicture);
    EXPECT_EQ(m_tree->GetExpanderPicture(1), nullptr) << "leaves have no expander";

    // A click on a row's text selects it.
    Mouse(WM_LBUTTONDOWN, 200, RowY(2));
    EXPECT_EQ(m_tree->GetSelection(), 2);
    EXPECT_EQ(m_ownerCommands, (std::vector<int>{kCommand}));

    // Closing again hides the children.
    Mouse(WM_LBUTTONDOWN, ExpanderX(1), RowY(0));
    EXPECT_EQ(Rows(), (Rows_t{">Room"}));
}

TEST_F(ExpandListTest, ANameItsSiblingsAlreadyHaveIsNotAddedAgain)
{
    EXPECT_TRUE(m_tree->AddItem("Room"));
    // Siblings are compared without regard to case, and a refusal leaves the first spelling in
    // place.
    EXPECT_FALSE(m_tree->AddItem("room"));
    EXPECT_FALSE(m_tree->AddItem("ROOM"));
    EXPECT_TRUE(m_tree->AddItem("Room/Game"));
    EXPECT_FALSE(m_tree->AddItem("Room/Game"));
    EXPECT_FALSE(m_tree->AddItem("Room/game"));
    // A differently written parent that is not there would be a second node of the same name.
    EXPECT_FALSE(m_tree->AddItem("room/Other"));
    EXPECT_FALSE(m_tree->AddItem(nullptr));
    EXPECT_EQ(Rows(), (Rows_t{">Room"}));
    EXPECT_EQ(CExpandListBoxShell::CountChildren(m_tree->GetRoot()), 1);
}

TEST_F(ExpandListTest, MissingNodesOnTheWayAreAdded)
{
    EXPECT_TRUE(m_tree->AddItem("A/B/C"));
    // Both slashes separate the parts of a path, even mixed in one string, so D becomes a second
    // child of B.
    EXPECT_TRUE(m_tree->AddItem("A/B\\D"));
    EXPECT_TRUE(m_tree->AddItem("A/E"));
    EXPECT_TRUE(m_tree->ExpandPath("A"));
    EXPECT_TRUE(m_tree->ExpandPath("A/B"));
    // ExpandPath changes the nodes and leaves the rows alone, so the list is filled again before
    // it is read.
    m_tree->Refill();
    EXPECT_EQ(Rows(), (Rows_t{">A", ">>>>B", ">>>>>>>C", ">>>>>>>D", ">>>>E"}));
    // Row 2 is C, at depth 3 under B in row 1. Its seven tabs follow the same count: 1 + 3 * 2.
    EXPECT_EQ(m_tree->GetRowNode(2)->depth, 3);
    EXPECT_EQ(m_tree->GetRowNode(2)->parent, m_tree->GetRowNode(1));

    // A node that exists without children gets the missing level below it, not the last part.
    EXPECT_TRUE(m_tree->AddItem("A/E/F/G"));
    // Each path found ends with a newline, the last one too. The result also shows that F was made
    // between E and G.
    EXPECT_EQ(std::string(m_tree->FindPaths("G").GetString()), "A/E/F/G\n");
    EXPECT_FALSE(m_tree->AddItem("A/E/F/G"));
}

TEST_F(ExpandListTest, RemovingANodeKeepsTheSiblingsAfterIt)
{
    for (const char* path :
         {"Lobby", "Lobby/One", "Lobby/Two", "Lobby/Three", "Lobby/Two/P1", "Other", "Zed"})
        ASSERT_TRUE(m_tree->AddItem(path)) << path;
    m_tree->ExpandPath("Lobby");
    m_tree->Refill();
    EXPECT_EQ(Rows(), (Rows_t{">Lobby", ">>>>One", ">>>>Three", ">>>>Two", ">Other", ">Zed"}));

    // The first child, with two siblings after it.
    EXPECT_TRUE(m_tree->RemoveItem("Lobby/One"));
    EXPECT_EQ(Rows(), (Rows_t{">Lobby", ">>>>Three", ">>>>Two", ">Other", ">Zed"}));
    // A middle one goes with its own children only.
    EXPECT_TRUE(m_tree->AddItem("Lobby/Four"));
    EXPECT_TRUE(m_tree->RemoveItem("Lobby/Three"));
    EXPECT_EQ(Rows(), (Rows_t{">Lobby", ">>>>Four", ">>>>Two", ">Other", ">Zed"}));
    EXPECT_TRUE(m_tree->RemoveItem("Lobby/Two"));
    // P1 was a child of Two and has to go with it; a search that still found it would mean the
    // subtree was left behind.
    EXPECT_EQ(std::string(m_tree->FindPaths("P1").GetString()), "");
    // The first top-level node, with siblings after it.
    EXPECT_TRUE(m_tree->RemoveItem("Lobby"));
    EXPECT_EQ(Rows(), (Rows_t{">Other", ">Zed"}));
    // The root is the first top-level node and not a fixed holder, so removing that node hands the
    // place to its next sibling. A root pointer kept from before is dead.
    EXPECT_EQ(m_tree->GetRoot()->name.Str(), "Other");

    EXPECT_FALSE(m_tree->RemoveItem("Nowhere"));
    // Other does exist, but at the top level. A path is followed from its first part and is not
    // matched by its last name alone.
    EXPECT_FALSE(m_tree->RemoveItem("Nowhere/Other"));
    EXPECT_FALSE(m_tree->RemoveItem("other")) << "paths are exact";
    EXPECT_FALSE(m_tree->RemoveItem(nullptr));
}

TEST_F(ExpandListTest, RemovingTheOnlyChildMakesThePlainRowAgain)
{
    ShowTree();
    m_tree->AddItem("Room");
    m_tree->AddItem("Room/Game");
    m_tree->RebuildRows();
    ASSERT_TRUE(m_tree->GetExpanderPicture(0));
    EXPECT_TRUE(m_tree->RemoveItem("Room/Game"));
    // The state has to fall back to leaf when the last child goes, since the expander picture and
    // its click area depend on it.
    EXPECT_EQ(m_tree->GetRoot()->state, CExpandListBoxShell::NodeLeaf);
    EXPECT_EQ(m_tree->GetExpanderPicture(0), nullptr);
    // Where the expander was, a click now selects the row.
    Mouse(WM_LBUTTONDOWN, ExpanderX(1), RowY(0));
    EXPECT_EQ(m_tree->GetSelection(), 0);
}

TEST_F(ExpandListTest, ASelectedRowStaysWithItsNodeAndGoesWithIt)
{
    ShowTree();
    for (const char* path : {"A", "A/x", "B", "C"})
        m_tree->AddItem(path);
    m_tree->RebuildRows();
    m_tree->SetSelection(2); // C
    Mouse(WM_LBUTTONDOWN, ExpanderX(1), RowY(0));
    EXPECT_EQ(Rows(), (Rows_t{">A", ">>>>x", ">B", ">C"}));
    // Opening A puts x in as row 1 and pushes C from row 2 to row 3. The selection follows the
    // node, not the row number.
    EXPECT_EQ(m_tree->GetSelection(), 3);
    m_tree->RemoveItem("C");
    // The selection is cleared and does not pass to the row that took the removed one's place.
    EXPECT_EQ(m_tree->GetSelection(), -1);
}

TEST_F(ExpandListTest, RefillKeepsTheTopLineUnlessTheListGotShorter)
{
    ShowTree();
    for (int i = 0; i < 20; ++i)
        m_tree->AddItem(("N" + std::to_string(10 + i)).c_str());
    m_tree->TopLine(8);
    m_tree->AddItem("N99");
    EXPECT_EQ(m_tree->GetTopLine(), 8);
    for (int i = 0; i < 15; ++i)
        m_tree->RemoveItem(("N" + std::to_string(10 + i)).c_str());
    // N10 to N24 are gone, which leaves N25 to N29 and N99. Six rows fit in the ten slots, so a
    // top line of 8 is no longer possible and falls to 0.
    EXPECT_EQ(m_tree->GetRowCount(), 6);
    EXPECT_EQ(m_tree->GetTopLine(), 0);
}

TEST_F(ExpandListTest, ScrollingRebuildsThePicturesForTheRowsOnShow)
{
    ShowTree();
    for (int i = 0; i < 12; ++i)
        m_tree->AddItem(("N" + std::to_string(10 + i)).c_str());
    m_tree->AddItem("N11/child", true);
    m_tree->RebuildRows();
    ASSERT_TRUE(m_tree->GetExpanderPicture(1));
    EXPECT_EQ(m_tree->GetExpanderPicture(0), nullptr);

    Mouse(WM_MOUSEMOVE, 200, 150);
    Key(WM_KEYDOWN, VK_DOWN);
    // Scrolling by one brings N11 from slot 1 to slot 0. Picture slots count from the top line, so
    // its expander has to move with it to y 102.
    EXPECT_EQ(m_tree->GetTopLine(), 1);
    ASSERT_TRUE(m_tree->GetExpanderPicture(0));
    EXPECT_EQ(Seen(m_tree->GetExpanderPicture(0)).y, 102);
    EXPECT_EQ(m_tree->GetExpanderPicture(1), nullptr);

    // A click on the expander in slot 0 opens N11, the node now on show there.
    Mouse(WM_LBUTTONDOWN, ExpanderX(1), RowY(0));
    EXPECT_TRUE(m_tree->IsExpanded("N11"));
    EXPECT_EQ(m_tree->GetListInfo()->GetRow(2).Str(), "\t\t\t\t\tchild");
    // The marked child shows the second mark picture, one level in.
    ASSERT_TRUE(m_tree->GetMarkPicture(1));
    EXPECT_EQ(Seen(m_tree->GetMarkPicture(1)).bitmapId, CExpandListBoxShell::Mark2Picture);
    EXPECT_EQ(Seen(m_tree->GetMarkPicture(1)).x, 126);
}

TEST_F(ExpandListTest, TheCountListShowsChildCountsForTheRowsOnShow)
{
    m_tree->CreateCountList(150);
    CListBoxShell* counts = m_tree->GetCountList();
    ASSERT_TRUE(counts);
    m_tree->AddCountColumn(10);
    EXPECT_EQ(m_tree->GetCountList(), counts) << "made once";
    // The argument is an offset from the tree's left edge: 100 + 150 = 250. The later
    // AddCountColumn(10) must not move it.
    EXPECT_EQ(counts->GetListInfo()->GetRect().left, 250);
    EXPECT_EQ(counts->GetListInfo()->GetFormat(), TextFormat::Center);
    EXPECT_EQ(counts->GetListInfo()->GetTextColor(), 0u);

    ShowTree();
    EXPECT_EQ(counts->GetParent(), m_screen);
    EXPECT_TRUE(Visible(counts));
    for (int i = 0; i < 12; ++i)
        m_tree->AddItem(("N" + std::to_string(10 + i)).c_str());
    m_tree->AddItem("N10/a");
    m_tree->AddItem("N10/b");
    m_tree->AddItem("N12/a");
    m_tree->RebuildRows();
    // The tree has 12 rows but the count list holds the ten on show, one line for each slot. A
    // node without children gets a space, so the lines stay level with the tree.
    ASSERT_EQ(counts->GetRowCount(), 10);
    EXPECT_EQ(counts->GetListInfo()->GetRow(0).Str(), "2");
    EXPECT_EQ(counts->GetListInfo()->GetRow(1).Str(), " ");
    EXPECT_EQ(counts->GetListInfo()->GetRow(2).Str(), "1");

    // A click on the count column reaches the tree.
    Mouse(WM_LBUTTONDOWN, 270, RowY(3));
    // The count list lies over the tree from x 250 on, so it has to let the click through and take
    // no selection of its own.
    EXPECT_EQ(m_tree->GetSelection(), 3);
    EXPECT_EQ(counts->GetSelection(), -1);

    // Hiding the tree takes the count list off the screen and the pictures away.
    m_screen->HideControl(m_tree);
    EXPECT_EQ(counts->GetParent(), nullptr);
    EXPECT_FALSE(Visible(counts));
    EXPECT_EQ(m_tree->GetExpanderPicture(0), nullptr);
    m_screen->UnhideControl(m_tree);
    EXPECT_EQ(counts->GetParent(), m_screen);
    EXPECT_TRUE(Visible(counts));
    EXPECT_TRUE(m_tree->GetExpanderPicture(0));
}

TEST_F(ExpandListTest, TheTreeTakesItsCountListWithItWhicheverGoesFirst)
{
    // Counted before the tree is shown; after the tree is deleted, the scene must be back at this
    // number, with no count list or picture left in it.
    int before = AnimatorScene::Instance().Count();
    m_tree->CreateCountList(150);
    ShowTree();
    m_tree->AddItem("Room");
    m_tree->AddItem("Room/Game");
    m_tree->RebuildRows();
    m_screen->RemoveControl(m_tree, true);
    EXPECT_EQ(m_screen->GetShellCount(), 0);
    EXPECT_EQ(AnimatorScene::Instance().Count(), before);

    // The screen may delete the count list before the tree.
    m_tree = new CExpandListBoxShell(m_screen, new ListBoxInfo("", kRect, 12, 0, 0), kCommand, 2753, nullptr,
                                     1.0f);
    m_tree->CreateCountList(150);
    ShowTree();
    m_screen->RemoveControl(m_tree->GetCountList(), true);
    // The tree has to drop its pointer when the count list dies first. The add and rebuild that
    // follow would otherwise write into a deleted list.
    EXPECT_EQ(m_tree->GetCountList(), nullptr);
    m_tree->AddItem("Room");
    m_tree->RebuildRows();
    m_screen->RemoveControl(m_tree, true);
    // The screen has deleted the tree. Without this, TearDown would call GetParent on freed
    // memory.
    m_tree = nullptr;
    EXPECT_EQ(m_screen->GetShellCount(), 0);
}

TEST_F(ExpandListTest, PathAndNameOperationsFindWithoutCreating)
{
    for (const char* path : {"Room", "Room/Game", "Room/Game/Ann", "Hall", "Hall/Game", "Hall/Game/Bob"})
        m_tree->AddItem(path);
    // The first part of the path exists, but a path that fails part of the way opens nothing, so
    // Room stays closed.
    EXPECT_FALSE(m_tree->ExpandPath("Room/Nothing"));
    EXPECT_FALSE(m_tree->IsExpanded("Room"));
    EXPECT_TRUE(m_tree->OpenPath("Room"));
    EXPECT_TRUE(m_tree->IsExpanded("Room"));
    EXPECT_TRUE(m_tree->ClosePath("Room"));
    EXPECT_FALSE(m_tree->IsExpanded("Room"));
    EXPECT_EQ(Rows(), (Rows_t{">Hall", ">Room"})) << "path operations leave the rows alone";

    EXPECT_TRUE(m_tree->ExpandPath("Room"));
    EXPECT_EQ(m_tree->GetCurrent()->name.Str(), "Room");
    EXPECT_TRUE(m_tree->SelectPath("Hall"));
    EXPECT_TRUE(m_tree->ExpandName("Hall"));
    // Expanding by name fills the rows again, unlike expanding by path. That is why Room's child
    // appears here as well: ExpandPath had opened Room earlier without a refill.
    EXPECT_EQ(Rows(), (Rows_t{">Hall", ">>>>Game", ">Room", ">>>>Game"}));
    EXPECT_TRUE(m_tree->CollapseName("Hall"));
    EXPECT_EQ(Rows(), (Rows_t{">Hall", ">Room", ">>>>Game"}));
    EXPECT_FALSE(m_tree->ExpandName("Nobody"));
    EXPECT_FALSE(m_tree->SelectPath("Cellar"));
    // A failed SelectPath clears the current node and does not keep the last one. With none set,
    // OpenName fails even for Hall, which is in the tree.
    EXPECT_EQ(m_tree->GetCurrent(), nullptr);
    EXPECT_FALSE(m_tree->OpenName("Hall"));

    EXPECT_EQ(std::string(m_tree->FindPaths("Game").GetString()), "Hall/Game\nRoom/Game\n");
    EXPECT_EQ(std::string(m_tree->FindPaths("Bob").GetString()), "Hall/Game/Bob\n");
    // A leaf has nothing to open.
    EXPECT_TRUE(m_tree->ExpandPath("Hall/Game/Bob"));
    // The call succeeds because the path was found, but a node without children does not take the
    // expanded state.
    EXPECT_FALSE(m_tree->IsExpanded("Hall/Game/Bob"));
}

TEST_F(ExpandListTest, ResetEmptiesTheTreeAndRowsCannotBeAddedDirectly)
{
    ShowTree();
    m_tree->AddItem("Room");
    m_tree->AddItem("Room/Game");
    m_tree->RebuildRows();
    // Rows are made from nodes, so one added directly would have no node behind it; the tree
    // ignores it.
    m_tree->AddString("stray");
    EXPECT_EQ(Rows(), (Rows_t{">Room"}));

    m_tree->Reset("keep");
    EXPECT_TRUE(m_tree->GetRoot());
    m_tree->Reset("");
    EXPECT_EQ(m_tree->GetRoot(), nullptr);
    EXPECT_EQ(m_tree->GetRowCount(), 0);
    EXPECT_EQ(m_tree->GetExpanderPicture(0), nullptr);
    EXPECT_TRUE(m_tree->AddItem("Room"));
    EXPECT_EQ(Rows(), (Rows_t{">Room"}));
}

TEST_F(ExpandListTest, ScaledTreeIndentsByScaledLevels)
{
    CExpandListBoxShell* tree = new CExpandListBoxShell(
        m_screen, new ListBoxInfo("", RECT{0, 0, 390, 320}, 12, 0, 0), kCommand, 2753, nullptr, 1.5f);
    // Rows are 16 * 1.5 = 24 pixels high, and the division rounds down: 320 / 24 gives 13 whole
    // rows.
    EXPECT_EQ(tree->GetVisibleRows(), 320 / 24);
    EXPECT_EQ(tree->GetLineOffSet(), 24);
    // Ten levels of 39 pixels fit: three stops each.
    EXPECT_EQ(tree->GetListInfo()->GetTabStops().size(), 30u);
    // The third stop is smaller than the first, so the values cannot be positions measured from
    // the left edge.
    EXPECT_EQ(tree->GetListInfo()->GetTabStops()[0], 18);
    EXPECT_EQ(tree->GetListInfo()->GetTabStops()[2], 3);
    m_screen->ShowControl(tree, true);
    tree->AddItem("A");
    tree->AddItem("A/B");
    tree->ExpandPath("A");
    tree->Refill();
    tree->RebuildRows();
    ASSERT_TRUE(tree->GetExpanderPicture(0));
    // The fixed offsets scale too: the picture starts 2 * 1.5 = 3 pixels down, and the expander is
    // 10 * 1.5 = 15 wide.
    EXPECT_EQ(Seen(tree->GetExpanderPicture(0)).y, 3);
    EXPECT_EQ(tree->GetExpanderRect(0).right, 15);
}

TEST_F(ExpandListTest, AChildAddedByNameKeepsSeparatorsAndCarriesItsTagWithItsRow)
{
    ShowTree();
    // With no parent the node goes in at the top level. AddChild takes the name whole, where
    // AddItem would split it into three levels.
    CExpandListBoxShell::Node* room = m_tree->AddChild(nullptr, "Room/with/slashes");
    ASSERT_TRUE(room);
    room->tag = 7;
    room->key = "Room/with/slashes";
    CExpandListBoxShell::Node* zed = m_tree->AddChild(room, "zed");
    CExpandListBoxShell::Node* alpha = m_tree->AddChild(room, "Alpha\\game");
    ASSERT_TRUE(zed && alpha);
    zed->tag = 2;
    alpha->tag = 3;
    EXPECT_EQ(m_tree->AddChild(room, "ZED"), nullptr) << "a name its siblings have is not added twice";
    // Set directly on the node, which does not touch the rows; without the Refill below, the
    // children would stay out of the list.
    room->state = CExpandListBoxShell::NodeExpanded;
    m_tree->Refill();
    // One node each, sorted, and each row's node still has its own tag.
    EXPECT_EQ(Rows(), (Rows_t{">Room/with/slashes", ">>>>Alpha\\game", ">>>>zed"}));
    ASSERT_EQ(m_tree->GetRowNodeCount(), 3);
    // The tags follow their nodes through the sort: alpha was added after zed but stands before
    // it, so the tags read 7, 3, 2 from the top.
    EXPECT_EQ(m_tree->GetRowNode(0)->tag, 7);
    EXPECT_EQ(m_tree->GetRowNode(1)->tag, 3);
    EXPECT_EQ(m_tree->GetRowNode(2)->tag, 2);
    EXPECT_EQ(m_tree->GetRowNode(3), nullptr);
}
