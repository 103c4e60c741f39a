/*
 * Checks CShell on its own: its command queue, the ways it closes, its rectangle and coordinate
 * conversions, and the static registries for capture, timers and the app shell. Those registries
 * are shared by the whole process, so a shell left behind by one test would reach the next; the
 * fixture resets the hooks and the app shell around each test and checks that captures and timers
 * are gone. Two hook functions stand in for the top shell and record its modal calls. Closing,
 * deactivating and deleting a shell each have to clear its registrations, and separate tests cover
 * each way.
 */
#include "Game/Shells/GolfShell.h"
#include "Game/Shells/Shell.h"
#include "Support/RecordingShell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// What the capture stack told the top shell, in order: "modal 1" / "modal 0".
std::vector<std::string> g_topShellCalls;
// The answer ReportFrontEnd gives. While it is true, releasing the last capture does not send
// "modal 0".
bool g_inFrontEnd = false;
// The capture shell at the time of the latest modal call, which shows whether the hook ran before
// or after the stack changed.
CShell* g_captureSeenByHook = nullptr;

void RecordModalState(bool modal)
{
    g_topShellCalls.push_back(modal ? "modal 1" : "modal 0");
    g_captureSeenByHook = CShell::GetCaptureShell();
}

bool ReportFrontEnd()
{
    return g_inFrontEnd;
}

class ShellTest : public ::testing::Test
{
protected:
    // The hooks are process-wide function pointers, so they and the variables behind them start
    // afresh for each test.
    void SetUp() override
    {
        g_topShellCalls.clear();
        g_inFrontEnd = false;
        g_captureSeenByHook = nullptr;
        CShell::SetTopShellHooks(&RecordModalState, &ReportFrontEnd);
        CShell::SetAppShell(nullptr);
    }

    // Runs after the locals of the test body are destroyed, so shells on the stack have already
    // unregistered themselves when the registries are checked.
    void TearDown() override
    {
        CShell::SetTopShellHooks(nullptr, nullptr);
        CShell::SetAppShell(nullptr);
        // Every test leaves the process-wide registries as it found them.
        EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
        EXPECT_EQ(CShell::GetTimerCount(), 0);
    }

    // Pops until the queue reports 0, the value it also gives when empty. A queued 0 would
    // therefore end the loop early, so tests use other ids. A close, -1, is returned like any
    // other id.
    std::vector<int> Drain(CShell& shell)
    {
        std::vector<int> ids;
        while (shell.PeekCommand() != 0)
            ids.push_back(shell.PopCommand());
        return ids;
    }
};

TEST_F(ShellTest, NewShellIsDetachedIdleAndAlive)
{
    CShell shell(RECT{1, 2, 30, 40});
    EXPECT_EQ(shell.GetCommand(), 0);
    EXPECT_EQ(shell.GetResult(), 0);
    EXPECT_EQ(shell.GetParent(), nullptr);
    EXPECT_EQ(shell.GetQueueLength(), 0);
    EXPECT_EQ(shell.GetRect()->right, 30);

    shell.PostCommand(9);
    // Popping also makes the id the current command, which is why GetCommand reports 9 afterwards.
    EXPECT_EQ(shell.PopCommand(), 9);
    EXPECT_EQ(shell.GetCommand(), 9);
    // An empty queue makes "no command" current, and the shell is still alive.
    EXPECT_EQ(shell.PopCommand(), 0);
    EXPECT_EQ(shell.GetCommand(), 0);
    EXPECT_EQ(shell.PeekCommand(), 0);
    EXPECT_TRUE(shell.Tick());
}

TEST_F(ShellTest, QueueKeepsOrderAndPostFirstJumpsAhead)
{
    CShell shell;
    shell.PostCommand(101);
    shell.PostCommand(102);
    // Goes in ahead of 101 although it is posted last.
    shell.PostCommandFirst(100);
    EXPECT_EQ(shell.PeekCommand(), 100);
    EXPECT_EQ(Drain(shell), (std::vector<int>{100, 101, 102}));

    shell.PostCommand(5);
    shell.PostCommand(6);
    shell.ClearCommands();
    EXPECT_EQ(shell.PopCommand(), 0);
}

TEST_F(ShellTest, FindCommandScansFromEitherEnd)
{
    struct Case
    {
        bool fromBack;
        bool remove;
        int id;
        int index;
        std::vector<int> left;
    };
    // The index is counted from the front whichever end the search starts at: in 3 7 4 7 the
    // search from the back finds 7 at 3, not at 0. An absent id gives -1 and leaves the queue as
    // it was, even when removal is asked for.
    const Case cases[] = {
        {false, false, 7, 1, {3, 7, 4, 7}}, {false, true, 7, 1, {3, 4, 7}},
        {true, false, 7, 3, {3, 7, 4, 7}},  {true, true, 7, 3, {3, 7, 4}},
        {false, true, 9, -1, {3, 7, 4, 7}}, {true, true, 9, -1, {3, 7, 4, 7}},
    };
    for (const Case& c : cases)
    {
        // Each case needs its own shell because both removal and Drain change the queue.
        CShell shell;
        for (int id : {3, 7, 4, 7})
            shell.PostCommand(id);
        int index = c.fromBack ? shell.FindLastCommand(c.id, c.remove) : shell.FindCommand(c.id, c.remove);
        EXPECT_EQ(index, c.index) << "fromBack " << c.fromBack << " remove " << c.remove;
        EXPECT_EQ(Drain(shell), c.left) << "fromBack " << c.fromBack << " remove " << c.remove;
    }

    // Removing every copy of an id the way callers do it.
    CShell shell;
    for (int id : {7, 1, 7, 7, 2})
        shell.PostCommand(id);
    int removed = 0;
    // Index 0 is a valid find, so the test must be >= 0. For 7 1 7 7 2 the finds are at 0, 1 and
    // 1, and then -1 ends the loop.
    while (shell.FindCommand(7, true) >= 0)
        ++removed;
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(Drain(shell), (std::vector<int>{1, 2}));
}

TEST_F(ShellTest, PostingCloseEndsTheShellAtOnceAndKeepsTheRestOfTheQueue)
{
    CShell shell;
    shell.PostCommand(11);
    shell.PostCommand(12);
    // Unlike other commands, -1 goes to the front of the queue and becomes current at once. The
    // earlier 11 and 12 stay behind it, which makes the length 3.
    shell.PostCommand(-1);
    EXPECT_EQ(shell.GetCommand(), -1);
    EXPECT_EQ(shell.PeekCommand(), -1);
    EXPECT_FALSE(shell.Tick());
    EXPECT_EQ(shell.GetQueueLength(), 3);

    // Sending a command overwrites the current one, but the queued close still holds.
    EXPECT_FALSE(shell.SendCommand(20));
    EXPECT_EQ(shell.GetCommand(), 20);
    EXPECT_EQ(Drain(shell), (std::vector<int>{-1, 11, 12}));
}

TEST_F(ShellTest, SendCommandTicksAtOnceWithTheCommand)
{
    ShellCallLog log;
    RecordingShell shell("S", &log);
    shell.PostCommand(3);
    // The shell steps inside this call with 42 as its current command, and the answer is whether
    // it is still alive.
    EXPECT_TRUE(shell.SendCommand(42));
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"S.tick 42"}));
    // The queue is left alone.
    EXPECT_EQ(shell.PeekCommand(), 3);

    // Makes the next step answer false, so SendCommand passes that answer on even though the
    // result is 0.
    shell.CloseInTick(0);
    EXPECT_FALSE(shell.SendCommand(43));
}

TEST_F(ShellTest, DeactivateUnregistersAndAnswersTheResult)
{
    ShellCallLog log;
    CGolfShell parent;
    auto* child = new RecordingShell("C", &log);
    parent.AttachShell(child);
    child->SetResult(77);
    // The child is put in both registries so that a single Deactivate has to clear both.
    CShell::PushCapture(child);
    CShell::AddTimer(child, 1, 100);
    log.Clear();

    EXPECT_EQ(child->Deactivate(), 77);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"C.deactivate", "C.ondeactivate"}));
    EXPECT_EQ(child->GetCommand(), -1);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_EQ(CShell::GetTimerCount(), 0);
    // Deactivate does not delete the child. RemoveShell does so whether or not the shell still
    // counts as a child, so this is safe after the parent link is gone.
    parent.RemoveShell(child);
}

TEST_F(ShellTest, CaptureStackIsNewestFirstAndTellsTheTopShell)
{
    CShell first;
    CShell second;
    CShell::PushCapture(&first);
    // The top shell enters modal state before the shell is on the stack.
    EXPECT_EQ(g_captureSeenByHook, nullptr);
    CShell::PushCapture(&second);
    // Pushing a shell again adds another entry, so the stack now reads first, second, first. The
    // next removal has to find entries on both sides of second.
    CShell::PushCapture(&first);
    EXPECT_EQ(CShell::GetCaptureShell(), &first);
    EXPECT_EQ(g_topShellCalls, (std::vector<std::string>{"modal 1", "modal 1", "modal 1"}));
    g_topShellCalls.clear();

    // One removal takes every entry of the shell; modal state stays while others hold capture.
    EXPECT_TRUE(CShell::RemoveCapture(&first));
    EXPECT_EQ(CShell::GetCaptureShell(), &second);
    EXPECT_TRUE(g_topShellCalls.empty());
    // No entries of this shell are left, so the second removal reports false.
    EXPECT_FALSE(CShell::RemoveCapture(&first));

    // This takes the last entry off the stack, and only then is the top shell told to leave its
    // modal state.
    EXPECT_TRUE(CShell::RemoveCapture(&second));
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_EQ(g_topShellCalls.back(), "modal 0");
}

TEST_F(ShellTest, TheFrontEndKeepsItsModalStateWhenTheLastCaptureLeaves)
{
    CShell shell;
    // Set before the capture is removed, because the removal asks the hook whether the front end
    // is active before it ends the modal state.
    g_inFrontEnd = true;
    CShell::PushCapture(&shell);
    g_topShellCalls.clear();
    EXPECT_TRUE(CShell::RemoveCapture(&shell));
    EXPECT_TRUE(g_topShellCalls.empty());
}

TEST_F(ShellTest, ClosingTheCaptureShellReleasesCaptureBeforeItsNextStep)
{
    ShellCallLog log;
    RecordingShell shell("M", &log);
    CShell::PushCapture(&shell);
    CShell::AddTimer(&shell, 4, 1000);
    g_topShellCalls.clear();

    // Posting the close clears capture and timers inside this call. The log stays empty, so
    // neither a step nor a deactivation was needed for it.
    shell.PostCommand(-1);
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_EQ(CShell::GetTimerCount(), 0);
    EXPECT_EQ(g_topShellCalls, (std::vector<std::string>{"modal 0"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ShellTest, CloseQueuedFirstKeepsCaptureUntilDeactivation)
{
    CShell shell;
    CShell::PushCapture(&shell);
    // The front insert queues -1 as a plain entry without the immediate release that PostCommand
    // does. The next step still answers false, but capture stays until Deactivate is called.
    shell.PostCommandFirst(-1);
    EXPECT_FALSE(shell.Tick());
    EXPECT_EQ(CShell::GetCaptureShell(), &shell);
    shell.Deactivate();
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
}

TEST_F(ShellTest, DeletingARegisteredShellLeavesNoDanglingEntries)
{
    auto* shell = new CShell();
    CShell::PushCapture(shell);
    CShell::AddTimer(shell, 1, 100);
    CShell::SetAppShell(shell);
    // The destructor has to clear all three registrations, since no Deactivate was called first.
    delete shell;
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_EQ(CShell::GetTimerCount(), 0);
    EXPECT_EQ(CShell::GetAppShell(), nullptr);
    // Would call through a pointer to the deleted shell if a timer entry had survived.
    CShell::ProcessTimers(5000);
}

TEST_F(ShellTest, TimerFiresOnFirstPassThenAfterMoreThanItsInterval)
{
    ShellCallLog log;
    RecordingShell shell("T", &log);
    CShell::AddTimer(&shell, 7, 5000);

    std::vector<UINT> fired;
    // The passes come 100 ms apart. At 105000 exactly 5000 ms have gone by, so the timer waits for
    // 105100. The next wait counts from that pass and not from the ideal time, which gives 110200
    // rather than 110100.
    for (UINT now = 100000; now <= 111000; now += 100)
    {
        log.Clear();
        CShell::ProcessTimers(now);
        if (log.Contains("T.timer 7"))
            fired.push_back(now);
    }
    // Exactly the interval is not enough; the next 100 ms pass is.
    EXPECT_EQ(fired, (std::vector<UINT>{100000, 105100, 110200}));
    CShell::RemoveTimers(&shell);
}

TEST_F(ShellTest, TimersRunInOrderAndEndWhenTheyAnswerFalse)
{
    ShellCallLog log;
    RecordingShell a("A", &log);
    RecordingShell b("B", &log);
    CShell::AddTimer(&b, 1, 100);
    CShell::AddTimer(&a, 2, 100);
    CShell::AddTimer(&b, 3, 100);
    // Both timers of b end after firing once, because a false answer drops the timer that was
    // called. The one of a, added between them, must survive.
    b.AnswerTimer(false);

    CShell::ProcessTimers(1000);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"B.timer 1", "A.timer 2", "B.timer 3"}));
    EXPECT_EQ(CShell::GetTimerCount(), 1);
    CShell::ProcessTimers(2000);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"A.timer 2"}));

    // The tick count wraps after 49 days; elapsed time is still counted across the wrap.
    CShell::ProcessTimers(0xFFFFFFF0u);
    log.Clear();
    // The elapsed time is an unsigned difference: 0x80 - 0xFFFFFFF0 wraps to 0x90, or 144 ms,
    // which is more than the interval of 100. Comparing the two times directly would make the
    // clock seem to run backwards.
    CShell::ProcessTimers(0x00000080u);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"A.timer 2"}));

    CShell::RemoveTimers(&a);
    // Removing timers from a shell that has none left does nothing.
    CShell::RemoveTimers(&a);
    EXPECT_EQ(CShell::GetTimerCount(), 0);
}

TEST_F(ShellTest, TimerCallbacksMayRemoveAndAddTimersDuringThePass)
{
    ShellCallLog log;
    RecordingShell a("A", &log);
    RecordingShell b("B", &log);
    auto* c = new RecordingShell("C", &log);
    // A's callback closes A (dropping its own timers), ends B's timers and deletes C, which
    // still has a timer later in the pass, then adds a new timer for B.
    struct Killer : RecordingShell
    {
        using RecordingShell::RecordingShell;
        CShell* victim = nullptr;
        // Points at the test's own variable, so the callback can clear it after deleting the
        // shell.
        RecordingShell** doomed = nullptr;
        bool OnTimer(int id) override
        {
            // Called for its log entry only; its answer is dropped.
            RecordingShell::OnTimer(id);
            PostCommand(-1);
            CShell::RemoveTimers(victim);
            delete *doomed;
            *doomed = nullptr;
            CShell::AddTimer(victim, 9, 100);
            // Answering true does not keep the timer, because the close posted above has already
            // removed it: K has no entry in the second pass.
            return true;
        }
    } killer("K", &log);
    killer.victim = &b;
    killer.doomed = &c;

    CShell::AddTimer(&a, 1, 100);
    CShell::AddTimer(&killer, 2, 100);
    CShell::AddTimer(&killer, 3, 100);
    CShell::AddTimer(&b, 4, 100);
    CShell::AddTimer(c, 5, 100);

    // Five timers are registered but only 1 and 2 fire. Timer 3 goes with the close of K, 4 with
    // RemoveTimers and 5 with the deletion of C, all while the pass is still running.
    CShell::ProcessTimers(1000);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"A.timer 1", "K.timer 2", "C.deleted"}));
    // A timer added during the pass waits for the next one.
    CShell::ProcessTimers(2000);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"A.timer 1", "B.timer 9"}));
    CShell::RemoveTimers(&a);
    CShell::RemoveTimers(&b);
}

// The rectangle is half open: x runs from 10 to 29 and y from 20 to 39. Two shells that share an
// edge therefore do not both claim a point on it.
TEST_F(ShellTest, HitTestIncludesLeftAndTopOnly)
{
    CShell shell(RECT{10, 20, 30, 40});
    struct Case
    {
        POINT point;
        bool hit;
    };
    const Case cases[] = {
        {{10, 20}, true}, {{29, 39}, true},  {{30, 25}, false}, {{15, 40}, false},
        {{9, 25}, false}, {{15, 19}, false}, {{30, 40}, false},
    };
    for (const Case& c : cases)
    {
        POINT p = c.point;
        EXPECT_EQ(shell.HitTest(&p), c.hit) << p.x << "," << p.y;
    }
}

TEST_F(ShellTest, PlainShellHasTheLargestLayer)
{
    CShell shell;
    // The largest unsigned value sorts a shell without a layer of its own behind the others in a
    // parent's list.
    EXPECT_EQ(shell.GetLayer(), 0xFFFFFFFFu);
    EXPECT_GT(shell.GetLayer(), 100u);
    EXPECT_TRUE(shell.CanFocus());
    POINT p{0, 0};
    CString text;
    // A shell without a help id hands back the default it was given, here 53.
    EXPECT_EQ(shell.GetHelpIdAtPoint(&p, 53), 53);
    EXPECT_FALSE(shell.GetToolTipText(&p, text));
    // False ends a timer, so one set on a shell that does not override OnTimer fires once and is
    // gone.
    EXPECT_FALSE(shell.OnTimer(1));
}

TEST_F(ShellTest, MovePlacesTheRectangleAndMayKeepTheSize)
{
    CShell shell(RECT{1, 1, 11, 21});
    POINT position{100, 200};
    SIZE size{30, 40};
    shell.Move(&position, &size);
    EXPECT_EQ(CRect(*shell.GetRect()), CRect(100, 200, 130, 240));

    POINT elsewhere{5, 6};
    // Leaving the size out keeps 30x40, so the far corner is 5 + 30 = 35 and 6 + 40 = 46.
    shell.Move(&elsewhere);
    EXPECT_EQ(CRect(*shell.GetRect()), CRect(5, 6, 35, 46));
}

TEST_F(ShellTest, ConversionsFollowTheParentChain)
{
    ShellCallLog log;
    CGolfShell root(RECT{10, 20, 800, 600});
    auto* middle = new CGolfShell(RECT{5, 5, 400, 400});
    auto* leaf = new RecordingShell("L", &log, RECT{1, 2, 50, 50});
    root.AttachShell(middle);
    middle->AttachShell(leaf);

    POINT p{0, 0};
    // Adds the corner of each shell up the chain, the root included: 1 + 5 + 10 = 16 and 2 + 5 +
    // 20 = 27. The way back subtracts the same sums.
    leaf->LocalToGlobalPoint(&p);
    EXPECT_EQ(CPoint(p), CPoint(16, 27));
    leaf->GlobalToLocalPoint(&p);
    EXPECT_EQ(CPoint(p), CPoint(0, 0));

    RECT r{0, 0, 10, 10};
    // Both corners shift by the same amount, so the 10x10 size is kept.
    leaf->LocalToGlobalRect(&r);
    EXPECT_EQ(CRect(r), CRect(16, 27, 26, 37));
    leaf->GlobalToLocalRect(&r);
    EXPECT_EQ(CRect(r), CRect(0, 0, 10, 10));

    POINT q{7, 8};
    // One level only: the leaf's own corner 1,2 is added and the parents are left out. The point
    // is changed in place, which is why the next line can turn q back to 7,8.
    EXPECT_EQ(CPoint(*leaf->ToParentPoint(&q)), CPoint(8, 10));
    EXPECT_EQ(CPoint(*leaf->ToLocalPoint(&q)), CPoint(7, 8));
}

TEST_F(ShellTest, ShellUnderPointAsksTheRoot)
{
    ShellCallLog log;
    CGolfShell root(RECT{0, 0, 640, 480});
    auto* panel = new RecordingShell("P", &log, RECT{100, 100, 200, 200});
    root.AttachShell(panel);

    POINT inside{150, 150};
    POINT outside{250, 150};
    // Without an app shell there is no root to ask, so the answer is false even for a point inside
    // the panel.
    EXPECT_FALSE(CShell::IsShellUnderPoint(&inside, panel));
    CShell::SetAppShell(&root);
    EXPECT_TRUE(CShell::IsShellUnderPoint(&inside, panel));
    EXPECT_FALSE(CShell::IsShellUnderPoint(&outside, panel));
    // No child lies under this point, so the root counts as the shell under it.
    EXPECT_TRUE(CShell::IsShellUnderPoint(&outside, &root));
}

TEST_F(ShellTest, EventCarriesAPointerAsMessageData)
{
    int payload = 5;
    // An application message keeps its id in param and leaves message at 0, which sets it apart
    // from window messages. The data is the pointer itself, so the payload must outlive the event.
    ShellEvent message = ShellEvent::AppMessage(1084, &payload);
    EXPECT_EQ(message.message, 0u);
    EXPECT_EQ(message.param, 1084u);
    EXPECT_EQ(message.x, 0);
    EXPECT_EQ(message.GetData<int>(), &payload);

    // A negative coordinate has to keep its sign, as a point left of the origin would otherwise
    // turn into a large positive one.
    ShellEvent mouse = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, POINT{-3, 700});
    EXPECT_EQ(CPoint(mouse.GetPoint()), CPoint(-3, 700));
    // For keys, x carries the virtual key code and param the key data unchanged.
    ShellEvent key = ShellEvent::Key(WM_KEYDOWN, 0x1C0001, VK_RETURN);
    EXPECT_EQ(key.x, VK_RETURN);
    EXPECT_EQ(key.param, 0x1C0001u);
}
} // namespace
