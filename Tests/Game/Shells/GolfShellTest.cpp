/*
 * Checks how CGolfShell orders, steps, focuses and ends its child shells and routes input to them.
 * RecordingShell children write the calls they receive into one shared ShellCallLog, and the tests
 * compare those entries with the expected sequence. Input walks the child list from head to tail,
 * lowest layer first, while stepping, moving and ending the children walk it from tail to head.
 * AddShell activates the child and so writes to the log, which is why tests empty the log between
 * building the parent and acting on it. Children are made with new because the parent deletes the
 * ones it still holds.
 */
#include "Game/Shells/GolfShell.h"
#include "Support/RecordingShell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Children given this rectangle cover a whole 640x480 parent, so position plays no part in tests
// that are about order.
const RECT kWide{0, 0, 640, 480};

// Joins the child names from head to tail with single spaces, for example "control screen top". A
// child that is not a RecordingShell shows as "?", so it breaks the comparison instead of being
// skipped.
std::string Order(CGolfShell& parent)
{
    std::string names;
    for (int i = 0; i < parent.GetShellCount(); ++i)
    {
        auto* shell = dynamic_cast<RecordingShell*>(parent.GetShellAt(i));
        if (!names.empty())
            names += " ";
        names += shell ? shell->Name() : "?";
    }
    return names;
}

class GolfShellTest : public ::testing::Test
{
protected:
    // The layer is set before the shell is handed out because a parent picks the child's place
    // from its layer when it is added. The caller owns the shell until a parent takes it.
    RecordingShell* Make(const std::string& name, UINT layer, const RECT& rect = kWide)
    {
        auto* shell = new RecordingShell(name, &m_log, rect);
        shell->SetLayer(layer);
        return shell;
    }

    // Lives in the fixture so that it outlasts the parents declared inside the tests: their
    // children still write "deleted" entries here while the test body unwinds.
    ShellCallLog m_log;
};

TEST_F(GolfShellTest, LowerLayersTakeInputFirstAndAreSteppedLast)
{
    CGolfShell parent(kWide);
    // This child keeps the default layer, which is the largest value, so it ends up last although
    // it is added first.
    auto* top = new RecordingShell("top", &m_log, kWide);
    parent.AddShell(top);
    parent.AddShell(Make("screen", 100));
    parent.AddShell(Make("control", 5));
    EXPECT_EQ(Order(parent), "control screen top");
    m_log.Clear();

    // Each child declines the key, so it travels the whole list and the parent answers false. In
    // the log, 256 is WM_KEYDOWN and 32 is VK_SPACE.
    ShellEvent key = ShellEvent::Key(WM_KEYDOWN, 0, VK_SPACE);
    EXPECT_FALSE(parent.OnKey(&key));
    EXPECT_EQ(m_log.Take(),
              (std::vector<std::string>{"control.key 256 32", "screen.key 256 32", "top.key 256 32"}));

    ShellEvent message = ShellEvent::AppMessage(1090, intptr_t(0));
    // Index 1 is "screen". Once it accepts the message the walk stops, so "top" has no entry and
    // the parent answers true.
    dynamic_cast<RecordingShell*>(parent.GetShellAt(1))->AnswerMessage(true);
    EXPECT_TRUE(parent.OnMessage(&message));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"control.message 1090", "screen.message 1090"}));

    EXPECT_TRUE(parent.Tick());
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"top.tick 0", "screen.tick 0", "control.tick 0"}));
}

// With the flag off a new child goes before its equals, with it on it goes after them. Adding c at
// layer 5 between low (1) and high (10) therefore gives "c a b" or "a b c".
TEST_F(GolfShellTest, EqualLayersJoinTheFrontOfTheirBandUnlessTheParentKeepsCreationOrder)
{
    struct Case
    {
        bool afterEquals;
        const char* order;
    };
    for (const Case& c : {Case{false, "low c a b high"}, Case{true, "low a b c high"}})
    {
        RecordingShell parent("P", nullptr, kWide);
        parent.SetInsertsAfterEqualLayers(c.afterEquals);
        // AddTail writes straight to the list in the given order, so only the later AttachShell of
        // c goes through the insertion rule under test.
        for (auto* child : {Make("low", 1), Make("a", 5), Make("b", 5), Make("high", 10)})
            parent.GetShellList().AddTail(child);
        parent.AttachShell(Make("c", 5));
        EXPECT_EQ(Order(parent), c.order) << "after equals " << c.afterEquals;
    }
}

TEST_F(GolfShellTest, MouseMovesReachEveryChildPressesOnlyHitOnes)
{
    // The parent's corner is not at the origin, so a point that was not converted shows up at
    // once: 500,500 becomes 400,450 for the children. The three layers differ, so taking the focus
    // cannot change the child order during this test.
    CGolfShell parent(RECT{100, 50, 740, 530});
    parent.AddShell(Make("a", 5, RECT{0, 0, 50, 50}));
    parent.AddShell(Make("b", 6, RECT{100, 100, 200, 200}));
    // c is the only child that accepts the mouse. Its 10x10 rectangle does not contain 400,450, so
    // the move arriving there shows that moves skip the hit test.
    auto* c = Make("c", 7, RECT{300, 300, 310, 310});
    c->AnswerMouse(true);
    parent.AddShell(c);
    m_log.Clear();

    // A move far from every child still travels until a child takes it, in local coordinates.
    ShellEvent move = ShellEvent::Mouse(WM_MOUSEMOVE, 0, POINT{500, 500});
    EXPECT_TRUE(parent.OnMouse(&move));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"a.mouse 512 400,450", "b.mouse 512 400,450",
                                                      "c.mouse 512 400,450"}));
    // The children saw converted coordinates, yet the caller's event must still hold its own
    // afterwards, or a second use of it would be shifted twice.
    EXPECT_EQ(move.x, 500);

    // A press reaches only the child under it, which takes the focus even though it declines.
    ShellEvent press = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, POINT{110, 60});
    // The press at 110,60 is 10,10 for the children, inside a only. The focus change is logged
    // before the press, so a child already has the focus when it handles the click.
    EXPECT_FALSE(parent.OnMouse(&press));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"a.focus 1", "a.mouse 513 10,10"}));
    EXPECT_EQ(parent.GetFocusShell(), parent.GetShellAt(0));

    // Other buttons do not move the focus; a double click does.
    ShellEvent right = ShellEvent::Mouse(WM_RBUTTONDOWN, MK_RBUTTON, POINT{250, 200});
    EXPECT_FALSE(parent.OnMouse(&right));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"b.mouse 516 150,150"}));
    ShellEvent twice = ShellEvent::Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, POINT{250, 200});
    EXPECT_FALSE(parent.OnMouse(&twice));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"a.focus 0", "b.focus 1", "b.mouse 515 150,150"}));

    // A child that cannot take the focus gets the press but leaves the focus where it was.
    c->SetCanFocus(false);
    // 405,355 becomes 305,305, inside c. No focus entry is logged, not even "b.focus 0", so the
    // refusal is found before the old holder is told anything.
    ShellEvent onC = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, POINT{405, 355});
    EXPECT_TRUE(parent.OnMouse(&onC));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"c.mouse 513 305,305"}));
}

// Unlike a mouse move, a cursor query is hit tested. The point 110,110 becomes 100,100, outside a
// (0 to 50) but inside b, so a is passed over although it stands first in the list.
TEST_F(GolfShellTest, CursorIsOfferedToHitChildrenOnly)
{
    CGolfShell parent(RECT{10, 10, 650, 490});
    parent.AddShell(Make("a", 5, RECT{0, 0, 50, 50}));
    auto* b = Make("b", 6, RECT{0, 0, 200, 200});
    b->AnswerSetCursor(true);
    parent.AddShell(b);
    m_log.Clear();

    ShellEvent over = ShellEvent::Mouse(WM_MOUSEMOVE, 0, POINT{110, 110});
    EXPECT_TRUE(parent.OnSetCursor(&over));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"b.setcursor 100,100"}));
    // This becomes 390,390, which lies in neither child, so nobody is asked and the parent answers
    // false.
    ShellEvent away = ShellEvent::Mouse(WM_MOUSEMOVE, 0, POINT{400, 400});
    EXPECT_FALSE(parent.OnSetCursor(&away));
    EXPECT_TRUE(m_log.Entries().empty());
}

TEST_F(GolfShellTest, ChildEndingInItsOwnStepIsRemovedAndItsResultPosted)
{
    CGolfShell parent(kWide);
    parent.AddShell(Make("a", 5));
    auto* b = Make("b", 100);
    parent.AddShell(b);
    parent.AddShell(new RecordingShell("c", &m_log));
    // Two commands are queued so that one is still waiting when b ends: the step takes 7, and 8
    // must not reach anyone.
    b->PostCommand(7);
    b->PostCommand(8);
    // Makes the next step answer false with 42 as the result. The parent then deletes b inside
    // Tick, so this pointer must not be used afterwards.
    b->CloseInTick(42);
    m_log.Clear();

    EXPECT_TRUE(parent.Tick());
    // The walk goes on with the child before the one that ended; its queued 8 went with it.
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"c.tick 0", "b.tick 7", "b.deactivate",
                                                      "b.ondeactivate", "b.deleted", "a.tick 0"}));
    EXPECT_EQ(Order(parent), "a c");
    // The result of the ended child arrives as a command in the parent's own queue. The 0 that
    // follows means the queue is empty, so nothing else was posted.
    EXPECT_EQ(parent.PopCommand(), 42);
    EXPECT_EQ(parent.PopCommand(), 0);
}

// Commands are handed out in posting order, one for each step of the parent. Two commands and
// three steps give 1, 2 and then 0, the value for "no command".
TEST_F(GolfShellTest, EachChildTakesOneCommandPerStep)
{
    CGolfShell parent(kWide);
    auto* a = Make("a", 5);
    parent.AddShell(a);
    a->PostCommand(1);
    a->PostCommand(2);
    m_log.Clear();
    parent.Tick();
    parent.Tick();
    parent.Tick();
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"a.tick 1", "a.tick 2", "a.tick 0"}));
}

TEST_F(GolfShellTest, SiblingsRemovedOrAddedDuringTheWalkAreHandledSafely)
{
    CGolfShell parent(kWide);
    parent.AddShell(Make("a", 5));
    auto* b = Make("b", 100);
    parent.AddShell(b);
    auto* c = new RecordingShell("c", &m_log);
    parent.AddShell(c);
    // c removes b, the child the walk would go to next, and adds a new sibling.
    // (A flag, not the old pointer: the new sibling may take the deleted one's address.)
    bool removed = false;
    // The action runs inside the parent's own Tick and changes the list that Tick is walking. With
    // the order a, b, c, the walk has just reached c, so b is the stored next stop unless the walk
    // notices the removal.
    c->SetTickAction(
        [&](RecordingShell& self)
        {
            if (!removed)
            {
                removed = true;
                parent.RemoveShell(b);
                parent.AddShell(Make("d", 50));
            }
        });
    m_log.Clear();

    EXPECT_TRUE(parent.Tick());
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"c.tick 0", "b.deactivate", "b.ondeactivate",
                                                      "b.deleted", "d.activate", "a.tick 0"}));
    // The first pass activated d but did not step it, since it joined after the walk had begun. In
    // this pass the list is "a d c" and the action does nothing, so d gets its step.
    EXPECT_TRUE(parent.Tick());
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"c.tick 0", "d.tick 0", "a.tick 0"}));
}

TEST_F(GolfShellTest, BringToFrontLeadsTheBandAndRotatesItInDialogs)
{
    struct Case
    {
        bool afterEquals;
        const char* order;
    };
    // C starts third in the band A B C D. With the flag off it is lifted to the front and A B D
    // close up behind it; with it on the band turns until C leads, so D follows and A B wrap
    // round. The neighbours x and H1 H2 must not move.
    for (const Case& c : {Case{false, "x C A B D H1 H2"}, Case{true, "x C D A B H1 H2"}})
    {
        RecordingShell parent("P", nullptr, kWide);
        parent.SetInsertsAfterEqualLayers(c.afterEquals);
        CLockingShellList& list = parent.GetShellList();
        RecordingShell* chosen = nullptr;
        // AddTail builds the starting order exactly as listed, whatever the insertion flag says.
        for (auto [name, layer] : std::vector<std::pair<const char*, UINT>>{
                 {"x", 1}, {"A", 5}, {"B", 5}, {"C", 5}, {"D", 5}, {"H1", 9}, {"H2", 9}})
        {
            auto* shell = Make(name, layer);
            list.AddTail(shell);
            if (std::string(name) == "C")
                chosen = shell;
        }

        POSITION placed = parent.BringToFront(chosen, &list);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(list.GetAt(placed), chosen);
        EXPECT_EQ(Order(parent), c.order) << "after equals " << c.afterEquals;

        // The leader of its band stays where it is.
        POSITION again = parent.BringToFront(chosen, &list);
        // Index 1 is the head of the layer 5 band because x, on layer 1, holds index 0.
        EXPECT_EQ(again, list.FindIndex(1));
        EXPECT_EQ(Order(parent), c.order);

        RecordingShell stranger("S", nullptr);
        // The layer matches an existing band, so the null answer can only come from the shell not
        // being in the list.
        stranger.SetLayer(5);
        EXPECT_EQ(parent.BringToFront(&stranger, &list), nullptr);
        EXPECT_EQ(Order(parent), c.order);
    }
}

TEST_F(GolfShellTest, FocusMovesBetweenChildrenThatAcceptIt)
{
    CGolfShell parent(kWide);
    auto* a = Make("a", 5);
    auto* b = Make("b", 5);
    auto* fixed = Make("fixed", 5);
    fixed->SetCanFocus(false);
    for (auto* child : {a, b, fixed})
        parent.AddShell(child);
    // Equal layers go in at the front of the band by default, so the order is the reverse of
    // adding.
    EXPECT_EQ(Order(parent), "fixed b a");
    m_log.Clear();

    // Taking the focus also brings the child to the front of its band, which turns "fixed b a"
    // into "a fixed b".
    EXPECT_NE(parent.SetFocusShell(a), nullptr);
    EXPECT_EQ(Order(parent), "a fixed b");
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"a.focus 1"}));

    RecordingShell stranger("S", &m_log);
    // Three reasons for refusal: a already has the focus, fixed cannot take it, and the stranger
    // is not a child. Each must leave focus, order and log untouched.
    for (CShell* refused : std::vector<CShell*>{a, fixed, &stranger})
    {
        EXPECT_EQ(parent.SetFocusShell(refused), nullptr);
        EXPECT_EQ(parent.GetFocusShell(), a);
    }
    EXPECT_TRUE(m_log.Entries().empty());
    EXPECT_EQ(Order(parent), "a fixed b");

    // The old holder is told it lost the focus before the new one is told it gained it.
    EXPECT_NE(parent.SetFocusShell(b), nullptr);
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"a.focus 0", "b.focus 1"}));
    // Null clears the focus and is also answered with null, so a null answer alone does not mean
    // that the focus stayed put.
    EXPECT_EQ(parent.SetFocusShell(nullptr), nullptr);
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"b.focus 0"}));
    EXPECT_EQ(parent.GetFocusShell(), nullptr);
}

TEST_F(GolfShellTest, FocusNextAndPreviousNeedTwoChildren)
{
    RecordingShell parent("P", nullptr, kWide);
    parent.SetInsertsAfterEqualLayers(true);
    parent.AttachShell(Make("a", 5));
    // A lone child has nowhere to pass the focus, so both calls answer false and it is not focused
    // even though it could be. The empty log also shows that AttachShell, unlike AddShell, does
    // not activate.
    EXPECT_FALSE(parent.FocusNext());
    EXPECT_FALSE(parent.FocusPrevious());
    EXPECT_EQ(parent.GetFocusShell(), nullptr);
    EXPECT_TRUE(m_log.Entries().empty());

    parent.AttachShell(Make("b", 5));
    parent.AttachShell(Make("c", 5));
    EXPECT_EQ(Order(parent), "a b c");
    // Stepping forward and back turns the band like a wheel.
    EXPECT_TRUE(parent.FocusNext());
    EXPECT_EQ(Order(parent), "b c a");
    EXPECT_TRUE(parent.FocusPrevious());
    // From "a b c", the forward step focused b and turned the band to "b c a". The backward step
    // focuses a, the last of the band, and brings it round to the front again.
    EXPECT_EQ(Order(parent), "a b c");
    EXPECT_EQ(parent.GetFocusShell(), parent.GetShellAt(0));
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"b.focus 1", "b.focus 0", "a.focus 1"}));
}

TEST_F(GolfShellTest, ActivationWakesAttachedChildrenAndLeadsTheBand)
{
    RecordingShell root("root", nullptr, kWide);
    root.SetInsertsAfterEqualLayers(true);
    root.AddShell(new RecordingShell("s", &m_log));
    auto* p = new RecordingShell("p", &m_log);
    auto* x = Make("x", 5);
    p->AttachShell(x);
    p->AttachShell(Make("y", 10));
    p->SetFocusShell(x);
    // AttachShell links p without activating it, and with the after-equals flag it lands behind s,
    // which has the same default layer. That leaves the later move to the front visible.
    root.AttachShell(p);
    EXPECT_EQ(Order(root), "s p");
    m_log.Clear();

    p->Activate();
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"p.activate", "y.activate", "x.activate"}));
    // Activation drops the focus that x held without sending it a "focus 0" entry.
    EXPECT_EQ(p->GetFocusShell(), nullptr);
    EXPECT_EQ(Order(root), "p s");
}

TEST_F(GolfShellTest, AttachingGivesParentAndContextBeforeActivation)
{
    // Copies what can be seen at the moment Activate runs. If the parent linked the child
    // afterwards, the copies would keep their initial 0 and null.
    struct Child : CShell
    {
        ShellContext seenContext = 0;
        CGolfShell* seenParent = nullptr;
        void Activate() override
        {
            seenContext = GetContext();
            seenParent = GetParent();
        }
    };
    int command = 0;
    // The address of a local serves as a context value that is not zero and cannot match by
    // accident. It is only compared, not used as a real context.
    CGolfShell parent(reinterpret_cast<ShellContext>(&command), kWide);
    auto* child = new Child();
    parent.AddShell(child);
    EXPECT_EQ(child->seenContext, reinterpret_cast<ShellContext>(&command));
    EXPECT_EQ(child->seenParent, &parent);
}

TEST_F(GolfShellTest, DeactivationEndsChildrenLastFirst)
{
    auto* p = new RecordingShell("p", &m_log);
    auto* x = Make("x", 5);
    p->AddShell(x);
    p->AddShell(Make("y", 10));
    p->SetFocusShell(x);
    p->SetResult(17);
    m_log.Clear();

    // p is told first, then its children end from tail to head, and p.ondeactivate comes only when
    // they are gone. The children are deleted, but p itself remains and can take new ones.
    EXPECT_EQ(p->Deactivate(), 17);
    EXPECT_EQ(m_log.Take(),
              (std::vector<std::string>{"p.deactivate", "y.deactivate", "y.ondeactivate", "y.deleted",
                                        "x.deactivate", "x.ondeactivate", "x.deleted", "p.ondeactivate"}));
    EXPECT_EQ(p->GetShellCount(), 0);
    EXPECT_EQ(p->GetFocusShell(), nullptr);

    // Deleting a parent ends its children the same way.
    p->AddShell(Make("z", 5));
    m_log.Clear();
    // "p.deleted" comes first because a derived destructor runs before those of its bases, and z
    // is ended after it.
    delete p;
    EXPECT_EQ(m_log.Take(),
              (std::vector<std::string>{"p.deleted", "z.deactivate", "z.ondeactivate", "z.deleted"}));
}

TEST_F(GolfShellTest, DetachKeepsTheChildRemoveDeletesIt)
{
    CGolfShell parent(kWide);
    auto* a = Make("a", 5);
    parent.AddShell(a);
    parent.SetFocusShell(a);
    a->SetResult(3);
    m_log.Clear();

    // Detaching deactivates the child and returns its result, 3, but there is no "a.deleted":
    // ownership passes back to the test. The focus is cleared too, since the parent would
    // otherwise keep pointing at a shell it no longer holds.
    EXPECT_EQ(parent.DetachShell(a), 3);
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"a.deactivate", "a.ondeactivate"}));
    EXPECT_EQ(parent.GetShellCount(), 0);
    EXPECT_EQ(parent.GetFocusShell(), nullptr);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(parent.DetachShell(a), 0);

    // Removing a shell that is not a child answers 0 and still deletes it.
    EXPECT_EQ(parent.RemoveShell(a), 0);
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"a.deleted"}));

    auto* b = Make("b", 5);
    parent.AddShell(b);
    b->SetResult(9);
    EXPECT_EQ(parent.RemoveShell(b), 9);
    EXPECT_EQ(parent.GetShellCount(), 0);
}

TEST_F(GolfShellTest, MovingTellsChildrenLastFirst)
{
    CGolfShell parent(RECT{0, 0, 100, 100});
    parent.AddShell(Make("a", 5));
    parent.AddShell(Make("b", 10));
    m_log.Clear();

    POINT position{20, 30};
    SIZE size{300, 200};
    parent.Move(&position, &size);
    // The far corner is position plus size: 20 + 300 = 320 and 30 + 200 = 230.
    EXPECT_EQ(CRect(*parent.GetRect()), CRect(20, 30, 320, 230));
    EXPECT_EQ(m_log.Take(),
              (std::vector<std::string>{"b.parentmoved 20,30 300x200", "a.parentmoved 20,30 300x200"}));

    POINT corner{0, 0};
    // Without a size the rectangle keeps its 300x200, and the children are still told the full new
    // placement.
    parent.Move(&corner);
    EXPECT_EQ(m_log.Take(),
              (std::vector<std::string>{"b.parentmoved 0,0 300x200", "a.parentmoved 0,0 300x200"}));
}

TEST_F(GolfShellTest, PointQueriesAskTheFirstChildUnderThePoint)
{
    CGolfShell parent(RECT{100, 100, 740, 580});
    auto* small = Make("small", 5, RECT{0, 0, 50, 50});
    small->SetHelpId(11);
    small->SetToolTip("Small");
    auto* large = Make("large", 10, RECT{0, 0, 100, 100});
    large->SetHelpId(22);
    parent.AddShell(small);
    parent.AddShell(large);

    struct Case
    {
        POINT point;
        int help;
        const char* tip;
        CShell* under;
    };
    // With the parent's corner at 100,100 the points become 20,20, 70,70 and 400,400. The first
    // lies in both children and small wins by its lower layer, the second only in large, which has
    // no tip, and the third in neither, so the given default 7 and the parent itself are the
    // answers.
    const Case cases[] = {
        {{120, 120}, 11, "Small", small},
        {{170, 170}, 22, nullptr, large},
        {{500, 500}, 7, nullptr, &parent},
    };
    for (const Case& c : cases)
    {
        POINT p = c.point;
        EXPECT_EQ(parent.GetHelpIdAtPoint(&p, 7), c.help) << p.x;
        CString text;
        EXPECT_EQ(parent.GetToolTipText(&p, text), c.tip != nullptr) << p.x;
        EXPECT_EQ(text, c.tip ? c.tip : "");
        EXPECT_TRUE(parent.IsShellAtPoint(&p, c.under)) << p.x;
        // The queries take the point by pointer and convert it for the children, so the caller
        // must get it back unchanged.
        EXPECT_EQ(CPoint(p), CPoint(c.point));
    }
    POINT overSmall{120, 120};
    // large covers this point as well, but small comes first, and only the first hit counts.
    EXPECT_FALSE(parent.IsShellAtPoint(&overSmall, large));
}

TEST_F(GolfShellTest, KeepOnlyShellEndsTheOthersAndMovesTheKeptOneLast)
{
    CGolfShell parent(kWide);
    parent.AddShell(Make("a", 5));
    auto* b = Make("b", 6);
    parent.AddShell(b);
    parent.AddShell(Make("c", 7));
    // Index 0 is a, one of the children about to be ended, so the parent must not be left holding
    // a focus pointer to it.
    parent.SetFocusShell(parent.GetShellAt(0));
    m_log.Clear();

    // The kept child has no log entries of its own: it is neither deactivated nor activated again,
    // and its parent link stays.
    parent.KeepOnlyShell(b);
    EXPECT_EQ(m_log.Take(), (std::vector<std::string>{"c.deactivate", "c.ondeactivate", "c.deleted",
                                                      "a.deactivate", "a.ondeactivate", "a.deleted"}));
    EXPECT_EQ(Order(parent), "b");
    EXPECT_EQ(parent.GetFocusShell(), nullptr);
    EXPECT_EQ(b->GetParent(), &parent);
}

TEST_F(GolfShellTest, RemovedChildEndsOutsideTheListLock)
{
    // The child checks from another thread that nobody holds its former parent's list.
    struct Child : CShell
    {
        CGolfShell* owner = nullptr;
        bool lockWasFree = false;
        // A member rather than a local, so that the test can join it after DetachShell has
        // returned. Joining inside Deactivate would hang for good if the lock were held there.
        std::thread probe;
        int Deactivate() override
        {
            // A critical section can be entered again by the thread that owns it, so trying it on
            // this thread would succeed even while the parent held it. That is why another thread
            // has to try.
            CCriticalSection* section = &owner->GetShellList().GetSection();
            // Shared with the probe because a timed-out wait lets this method return while the
            // probe is still blocked. The promise must then live until the probe sets it.
            auto taken = std::make_shared<std::promise<void>>();
            std::future<void> done = taken->get_future();
            probe = std::thread(
                [section, taken]
                {
                    CSingleLock lock(section, true);
                    taken->set_value();
                });
            // Only a held lock makes this wait; the probe then finishes once it is released.
            lockWasFree = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
            return CShell::Deactivate();
        }
    };
    CGolfShell parent(kWide);
    auto* child = new Child();
    child->owner = &parent;
    parent.AddShell(child);
    parent.DetachShell(child);
    // The join must come before the delete, since destroying a std::thread that is still joinable
    // terminates the program.
    child->probe.join();
    EXPECT_TRUE(child->lockWasFree);
    delete child;
}
} // namespace
