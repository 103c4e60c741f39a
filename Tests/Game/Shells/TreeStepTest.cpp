// The tree is stepped on every pass of the main loop: a step of a tree of the usual size must not
// touch the heap, and the walk must stay safe when a child changes its siblings, whatever their
// number. This binary counts the heap allocations it makes, so that a test can ask how many a
// step made.

#include "Game/Shells/GolfShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

// The replacements below pair malloc with free, which the compiler cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace
{
// Only the allocations of the thread that steps the tree count: other tests of the same process
// may have left threads running (the sound device mixes on a thread of its own), whose work is not
// the step's.
thread_local bool t_counting = false;
long s_allocations = 0;
} // namespace

void* operator new(std::size_t size)
{
    if (t_counting)
        ++s_allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace
{
// Counts its own steps; its step may run an action against the tree.
class CountingShell : public CGolfShell
{
public:
    bool Tick() override
    {
        ++m_steps;
        if (m_action)
        {
            auto action = m_action;
            m_action = nullptr;
            action(*this);
        }
        return CGolfShell::Tick();
    }
    int m_steps = 0;
    void (*m_action)(CountingShell&) = nullptr;
};

long AllocationsOf(CGolfShell& shell)
{
    s_allocations = 0;
    t_counting = true;
    shell.Tick();
    t_counting = false;
    return s_allocations;
}

TEST(TreeStepTest, AStepOfSixScreensWithControlsAllocatesNothing)
{
    CGolfShell top;
    for (int i = 0; i < 6; ++i)
    {
        auto* screen = new CountingShell();
        top.AddShell(screen);
        for (int j = 0; j < 10; ++j)
            screen->AddShell(new CountingShell());
    }
    // The first step may set up what every later step reuses.
    top.Tick();
    EXPECT_EQ(AllocationsOf(top), 0);
    EXPECT_EQ(static_cast<CountingShell*>(top.GetShellAt(0))->m_steps, 2);
}

// A child in the middle of the walk removes the sibling that would be stepped next; the removed
// one is never stepped (nor touched), every other child exactly once. Lists of every size take
// this path, those held inside the walk's snapshot and the longer ones alike.
class RemovalDuringTheWalk : public ::testing::TestWithParam<int>
{
};

CGolfShell* s_parent = nullptr;
CShell* s_victim = nullptr;

TEST_P(RemovalDuringTheWalk, SkipsTheRemovedChildAndStepsTheOthersOnce)
{
    const int count = GetParam();
    CGolfShell parent;
    std::vector<CountingShell*> children;
    for (int i = 0; i < count; ++i)
    {
        auto* child = new CountingShell();
        parent.AddShell(child);
        children.push_back(child);
    }
    // The walk runs from the last child of the list to the first: the child before the actor in
    // the list is the one stepped right after it.
    const int middle = count / 2;
    auto* actor = static_cast<CountingShell*>(parent.GetShellAt(middle));
    s_parent = &parent;
    s_victim = parent.GetShellAt(middle - 1);
    actor->m_action = [](CountingShell&) { s_parent->RemoveShell(s_victim); };

    EXPECT_TRUE(parent.Tick());
    EXPECT_EQ(parent.GetShellCount(), count - 1);
    for (int i = 0; i < count; ++i)
    {
        if (children[i] == s_victim)
            continue;
        EXPECT_EQ(children[i]->m_steps, 1) << "child " << i;
    }
    s_parent = nullptr;
    s_victim = nullptr;
}

INSTANTIATE_TEST_SUITE_P(ListSizes, RemovalDuringTheWalk, ::testing::Values(2, 16, 17, 40));
} // namespace
