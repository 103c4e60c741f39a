// Shells closed while their own code still runs (a modal box's loop, or a delivery, closes them):
// they leave the tree at once but are deleted only when that code has returned, exactly once, and
// the code learns that it was closed.

#include "Game/Shells/GolfShell.h"
#include "Game/Shells/ModalLoop.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A shell that counts its deletions and lets a test act inside its step and its message slot.
class ClosableShell : public CGolfShell
{
public:
    explicit ClosableShell(int* deletions) : m_deletions(deletions) {}
    ~ClosableShell() override { ++*m_deletions; }
    bool Tick() override
    {
        if (duringTick)
            duringTick(*this);
        // Code after the "modal call" still reads and writes the shell.
        ++m_steps;
        return answer;
    }
    bool OnMessage(ShellEvent* event) override
    {
        if (duringMessage)
            duringMessage(*this);
        ++m_steps;
        return CGolfShell::OnMessage(event);
    }

    std::function<void(ClosableShell&)> duringTick;
    std::function<void(ClosableShell&)> duringMessage;
    bool answer = true;
    int m_steps = 0;

private:
    int* m_deletions;
};
} // namespace

TEST(ShellKeepAliveTest, AShellClosedDuringItsStepGoesOnceTheStepHasReturned)
{
    for (bool endsItself : {false, true})
    {
        SCOPED_TRACE(endsItself ? "the step also answers that it ended" : "the step goes on");
        CGolfShell parent;
        int deletions = 0;
        auto* child = new ClosableShell(&deletions);
        parent.AddShell(child);
        bool closedSeen = false;
        int deletionsInside = -1;
        child->answer = !endsItself;
        child->duringTick = [&](ClosableShell& self) {
            // As the lobby's start does to a lobby waiting in a box: it is removed under it.
            CShellKeepAlive own(&self);
            parent.RemoveShell(&self);
            deletionsInside = deletions;
            closedSeen = own.WasClosed();
        };
        parent.TickShell(child);
        EXPECT_EQ(deletionsInside, 0) << "deleted while its code still ran";
        EXPECT_TRUE(closedSeen);
        EXPECT_FALSE(parent.HasShell(child));
        EXPECT_EQ(deletions, 1) << "deleted once, after its step";
        EXPECT_EQ(parent.GetShellCount(), 0);
    }
}

TEST(ShellKeepAliveTest, AShellClosedWhileItHandlesAMessageGoesAfterTheHandler)
{
    CGolfShell parent;
    int deletions = 0;
    auto* child = new ClosableShell(&deletions);
    parent.AddShell(child);
    int deletionsInside = -1;
    child->duringMessage = [&](ClosableShell&) {
        // The whole tree is emptied while the child waits in its handler.
        parent.RemoveAllShells();
        deletionsInside = deletions;
    };
    ShellEvent event = ShellEvent::AppMessage(1074, 0);
    parent.OnMessage(&event);
    EXPECT_EQ(deletionsInside, 0);
    EXPECT_EQ(deletions, 1);
}

TEST(ShellKeepAliveTest, AShellNobodyGuardsIsDeletedAtOnce)
{
    CGolfShell parent;
    int deletions = 0;
    auto* child = new ClosableShell(&deletions);
    parent.AddShell(child);
    parent.RemoveShell(child);
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(CShellKeepAlive::IsKept(child));
}
