/*
 * Runs the animators, the scene they draw into and the process clock together, and checks what is
 * drawn, stepped and deleted. Objects are added to an animator, Step moves time on and updates,
 * and the tests then look in AnimatorScene or at the steps a Probe has recorded. The scene, the
 * clock and the pause state belong to the whole process, so several animators share them and a
 * test that pauses has to play again. An object is in one animator at a time, and an animator
 * deletes only objects marked to delete themselves.
 */
#include "AnimatorFixture.h"

#include <functional>
#include <memory>
#include <utility>

namespace
{
// Records each step it is given and how often it was deleted.
class Probe : public Animate
{
public:
    // The counter belongs to the test and must outlive the probe, because the destructor writes
    // through the pointer. Null means that nobody counts.
    explicit Probe(int* deletions = nullptr) : Animate(new AnimFrame(), 10), m_deletions(deletions) {}
    ~Probe() override
    {
        if (m_deletions)
            ++*m_deletions;
    }
    bool NextFrame(float progress) override
    {
        // Progress is the part of the current run that has passed, with 1 at its end.
        steps.push_back(progress);
        return true;
    }
    std::vector<float> steps;

private:
    int* m_deletions;
};
} // namespace

TEST_F(AnimatorTest, DrawingOrderFollowsSortOrderThenTheOrderOfAdding)
{
    // Lower sort orders are drawn first. 501 has order 9 and leads; 500 and 502 share order 10 and
    // keep the order of adding.
    ShowAnimate* a = Picture(500, 0, 0, 10);
    ShowAnimate* b = Picture(501, 0, 0, 9);
    ShowAnimate* c = Picture(502, 0, 0, 10);
    animator.AddAnimation(a);
    animator.AddAnimation(b);
    animator.AddAnimation(c);
    EXPECT_EQ((std::vector<int>{501, 500, 502}), VisibleBitmaps());

    // Re-sorting puts an object above the others of its sort order.
    animator.SortAnimation(a);
    EXPECT_EQ((std::vector<int>{501, 502, 500}), VisibleBitmaps());
    // Takes effect at once: 502 moves to the front with no call to SortAnimation.
    c->SetSortOrder(3);
    EXPECT_EQ((std::vector<int>{502, 501, 500}), VisibleBitmaps());
    // Adding again what the list holds changes nothing.
    animator.AddAnimation(c);
    EXPECT_EQ((std::vector<int>{502, 501, 500}), VisibleBitmaps());
    EXPECT_EQ(3, animator.GetCount());
}

TEST_F(AnimatorTest, HiddenObjectsStayInTheSceneButAreNotVisible)
{
    ShowAnimate* a = Picture(500, 10, 20, 10);
    a->AddTo(&animator);
    a->Hide();
    EXPECT_TRUE(VisibleBitmaps().empty());
    SceneObject o;
    // Find looks the object up whether or not it is shown, while VisibleBitmaps leaves hidden ones
    // out.
    ASSERT_TRUE(AnimatorScene::Instance().Find(a, &o));
    EXPECT_FALSE(o.shown);
    EXPECT_FALSE(o.visible);
    a->Show();
    ASSERT_TRUE(AnimatorScene::Instance().FindBitmap(500, &o));
    EXPECT_EQ(10, o.x);
    EXPECT_EQ(20, o.y);
    EXPECT_EQ("ShowAnimate", o.kind);
    EXPECT_EQ("SurfaceFrame", o.frameKind);
    // The picture is 40 by 20, so its right edge is 10 + 40 and its bottom edge 20 + 20.
    EXPECT_EQ(50, o.bounds.right);
    EXPECT_EQ(40, o.bounds.bottom);
}

TEST_F(AnimatorTest, ObjectsLeaveTheSceneWhenRemovedMovedOrDeleted)
{
    Animator other;
    ShowAnimate* a = Picture(500, 0, 0, 10);
    a->AddTo(&animator);
    EXPECT_TRUE(a->InUse());
    a->RemoveFrom(&other); // not its animator: nothing happens
    EXPECT_TRUE(animator.Contains(a));

    other.AddAnimation(a); // moves it
    EXPECT_FALSE(animator.Contains(a));
    EXPECT_TRUE(other.Contains(a));
    // Still one object in the scene: adding it to the second animator took it out of the first
    // rather than listing it twice.
    EXPECT_EQ(1, AnimatorScene::Instance().Count());

    a->SetAnimator(nullptr);
    EXPECT_FALSE(a->InUse());
    EXPECT_EQ(0, AnimatorScene::Instance().Count());

    // Deleting an object that an animator holds takes it out of the scene.
    auto* b = new ShowAnimate(new SurfaceFrame(501, POINT{0, 0}, 1.0f, nullptr), 10);
    animator.AddAnimation(b);
    delete b;
    EXPECT_EQ(0, animator.GetCount());
    EXPECT_TRUE(AnimatorScene::Instance().VisibleObjects().empty());
}

TEST_F(AnimatorTest, AnimatorsDeleteOnlyTheObjectsThatDeleteThemselves)
{
    int deletions = 0;
    // The unique_ptr stays the owner of this probe, so a deletion by the animator would free it
    // twice.
    auto kept = std::make_unique<Probe>(&deletions);
    auto* dropped = new Probe(&deletions);
    dropped->ForceAutoDelete();
    {
        Animator temporary;
        temporary.AddAnimation(kept.get());
        temporary.AddAnimation(dropped);
    }
    // The one deletion is the dropped probe. The kept one has also been detached, so it does not
    // point to an animator that is gone.
    EXPECT_EQ(1, deletions);
    EXPECT_FALSE(kept->InUse());
}

TEST_F(AnimatorTest, FadesRunOnTheProcessClock)
{
    ShowAnimate* a = Picture(500, 0, 0, 10);
    a->AddTo(&animator);
    // After 100 of 200 ms the fade is 0.5. The next step brings the time to 250 ms, past the end,
    // and the value stops at exactly 0.
    a->FadeOut(200);
    EXPECT_TRUE(a->IsFading());
    Step(100);
    EXPECT_NEAR(0.5f, a->GetFade(), 0.01f);
    EXPECT_NEAR(0.5f, a->CurrentFrame()->GetFade(), 0.01f); // the frame follows
    Step(150);
    EXPECT_EQ(0.0f, a->GetFade());
    EXPECT_FALSE(a->IsFading());
    EXPECT_TRUE(VisibleBitmaps().empty()); // faded out entirely

    a->FadeIn(400);
    // 100 of 400 ms, counted up from 0, gives 0.25.
    Step(100);
    EXPECT_NEAR(0.25f, a->GetFade(), 0.01f);
    // A fade set outright ends the running one.
    a->Fade(0.8f);
    Step(100);
    EXPECT_FLOAT_EQ(0.8f, a->GetFade());
    // A fade of no length is complete at once, without a Step.
    a->FadeIn(0);
    EXPECT_FLOAT_EQ(1.0f, a->GetFade());
}

TEST_F(AnimatorTest, NothingMovesWhilePausedAndPausedTimeDoesNotCount)
{
    ShowAnimate* a = Picture(500, 0, 0, 10);
    a->AddTo(&animator);
    a->FadeOut(200);
    Animator::Pause();
    EXPECT_TRUE(Animator::IsPaused());
    int updates = Animator::GetUpdateCount();
    // Passes five times the length of the fade. Had this time counted, the picture would be gone
    // after Play; instead only the 50 ms that follow count, and 1 - 50/200 = 0.75.
    Step(1000);
    EXPECT_EQ(updates, Animator::GetUpdateCount());
    EXPECT_FLOAT_EQ(1.0f, a->GetFade());
    Animator::Play();
    Step(50);
    EXPECT_NEAR(0.75f, a->GetFade(), 0.01f);
}

TEST_F(AnimatorTest, RunsAdvanceByIntervalAndEndAfterTheirCount)
{
    Probe probe;
    probe.ChangeInterval(100);
    probe.Restart(2);
    probe.AddTo(&animator);
    // 50 of 100 ms gives progress 0.5. The next 60 ms cross the end of the run, so that one update
    // makes two steps: 1.0 to finish the first run, then 10/100 = 0.1 in the second.
    Step(50);
    ASSERT_EQ(1u, probe.steps.size());
    EXPECT_FLOAT_EQ(0.5f, probe.steps[0]);
    Step(60); // the first run ends
    EXPECT_FLOAT_EQ(1.0f, probe.steps[1]);
    EXPECT_NEAR(0.1f, probe.steps[2], 1e-5f);
    EXPECT_FALSE(probe.Done());
    EXPECT_EQ(1, probe.GetLoops());
    Step(100);
    EXPECT_TRUE(probe.Done());
    size_t steps = probe.steps.size();
    Step(100);
    EXPECT_EQ(steps, probe.steps.size());                             // done objects are not stepped
    EXPECT_EQ(1u, AnimatorScene::Instance().VisibleObjects().size()); // but still shown

    // Without end: never done, however long it runs.
    probe.Restart(-1);
    // A thousand intervals in one step, and the run still does not end.
    Step(100000);
    EXPECT_FALSE(probe.Done());
    // Forced done, then started again.
    probe.ForceDone(true);
    EXPECT_TRUE(probe.Done());
    probe.StartAnim();
    EXPECT_FALSE(probe.Done());
}

TEST_F(AnimatorTest, DoneObjectsThatDeleteThemselvesAreDeletedByTheUpdate)
{
    int deletions = 0;
    auto* probe = new Probe(&deletions);
    probe->ForceAutoDelete();
    probe->Restart(1);
    probe->AddTo(&animator);
    auto* endless = new Probe(&deletions);
    endless->ForceAutoDelete();
    endless->Restart(-1);
    endless->AddTo(&animator);
    // Without ChangeInterval, 10 ms is enough to end a single run. The first probe is then deleted
    // inside the update, so from here on the test may use only the counter and not the pointer.
    Step(10);
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(1, animator.GetCount());
    // Never done, so no update deletes it. It has to go before the test ends, since its destructor
    // writes to the local counter, which the fixture's animator outlives.
    delete endless;
    EXPECT_EQ(2, deletions);
    EXPECT_EQ(0, animator.GetCount());
}

// An object whose step takes another out of the scene, or deletes it: the other is not stepped
// in that update (and a deleted one is never touched again), while the rest are.
TEST_F(AnimatorTest, AnObjectThatAnotherStepTakesOutOrDeletesIsNotSteppedAfterwards)
{
    class Remover : public Probe
    {
    public:
        std::function<void()> onStep;
        bool NextFrame(float progress) override
        {
            // Empties onStep before running it, so the action happens only once. A second run
            // would delete the target again.
            if (onStep)
                std::exchange(onStep, nullptr)();
            return Probe::NextFrame(progress);
        }
    };
    for (const bool deleted : {false, true})
    {
        SCOPED_TRACE(deleted ? "deleted" : "taken out");
        int deletions = 0;
        Remover remover;
        remover.Restart(-1);
        // All three have the same sort order, so the order of adding puts the remover before the
        // target and the target before the last one. The removal therefore happens while both
        // others still wait for their step.
        remover.AddTo(&animator);
        auto* target = new Probe(&deletions);
        target->Restart(-1);
        target->AddTo(&animator);
        Probe after;
        after.Restart(-1);
        after.AddTo(&animator);
        remover.onStep = [&]
        {
            if (deleted)
                delete target;
            else
                target->RemoveFrom(&animator);
        };
        Step(10);
        // A deleted target cannot be asked for its steps, so in that case the counter stands in
        // for them; the one taken out is still alive and is examined and freed below.
        EXPECT_EQ(deleted ? 1 : 0, deletions);
        if (!deleted)
        {
            EXPECT_TRUE(target->steps.empty());
            delete target;
        }
        EXPECT_EQ(1u, remover.steps.size());
        EXPECT_EQ(1u, after.steps.size()) << "the others are stepped";
        remover.RemoveFrom(&animator);
        after.RemoveFrom(&animator);
    }
}

TEST_F(AnimatorTest, StaticAndPausedObjectsAreNotStepped)
{
    Probe still;
    still.Restart(-1);
    // Static and paused objects stay in the animator; only their steps are left out.
    still.SetStatic(true);
    still.AddTo(&animator);
    Probe held;
    held.Restart(-1);
    held.Pause(true);
    held.AddTo(&animator);
    Step(10);
    EXPECT_TRUE(still.steps.empty());
    EXPECT_TRUE(held.steps.empty());
    held.Pause(false);
    Step(10);
    // One step after the pause, with none made up for the update that was missed.
    EXPECT_EQ(1u, held.steps.size());
}

TEST_F(AnimatorTest, ShowAnimateMovesScalesSwapsAndCyclesItsFrames)
{
    ShowAnimate* a = Picture(600, 0, 0, 10);
    a->AddFrame(new SurfaceFrame(601, POINT{0, 0}, 1.0f, nullptr));
    a->AddTo(&animator);
    a->MoveAnim(30, 40);
    a->ScaleAnim(0.5f);
    SceneObject o;
    ASSERT_TRUE(AnimatorScene::Instance().Find(a, &o));
    EXPECT_EQ(30, o.x);
    EXPECT_EQ(40, o.y);
    EXPECT_FLOAT_EQ(0.5f, o.scale);
    // Half of the picture's 60 by 30 is 30 by 15, added to the position (30, 40). Scaling leaves
    // the top left corner where it is.
    EXPECT_EQ(60, o.bounds.right); // 60 wide at half scale
    EXPECT_EQ(55, o.bounds.bottom);

    // Two frames share a run of 200 ms. At 50 ms progress is 0.25, in the first frame's half; at
    // 150 ms it is 0.75, in the second's.
    a->ChangeInterval(200);
    a->Restart(-1);
    Step(50);
    EXPECT_EQ(0, a->GetCurrentFrameIndex());
    Step(100);
    EXPECT_EQ(1, a->GetCurrentFrameIndex());
    EXPECT_TRUE(AnimatorScene::Instance().FindBitmap(601));

    // Changes the picture of the current frame, here the second, so 601 disappears. The result
    // tells whether the picture changed.
    EXPECT_TRUE(a->SwapAnim(502));
    EXPECT_FALSE(a->SwapAnim(502));
    EXPECT_TRUE(AnimatorScene::Instance().FindBitmap(502));
    EXPECT_FALSE(AnimatorScene::Instance().FindBitmap(601));

    // A new first frame replaces the old one and takes the fade.
    a->Fade(0.5f);
    a->SetFirstFrame(new SurfaceFrame(500, POINT{1, 2}, 1.0f, nullptr));
    EXPECT_EQ(0, a->GetCurrentFrameIndex());
    EXPECT_FLOAT_EQ(0.5f, a->CurrentFrame()->GetFade());
    EXPECT_TRUE(AnimatorScene::Instance().FindBitmap(500));
}

TEST_F(AnimatorTest, MovePlayTravelsAndIsBusyUntilDone)
{
    // The move takes the frame over; the pointer is kept only to read the position while the move
    // is alive.
    auto* frame = new SurfaceFrame(502, POINT{0, 0}, 1.0f, nullptr);
    MovePlay move(frame, POINT{0, 0}, POINT{100, 50}, 10);
    move.ChangeInterval(100);
    move.Restart(1);
    // Outside an animator nothing would step the move, so code that waits for it must not see it
    // as busy.
    EXPECT_TRUE(move.MoveDone()); // not in an animator yet
    move.AddTo(&animator);
    EXPECT_FALSE(move.MoveDone());
    Step(50);
    EXPECT_EQ(50, frame->GetX());
    EXPECT_EQ(25, frame->GetY());
    // 110 of 100 ms: the move stops at its end point and does not run past it.
    Step(60);
    EXPECT_EQ(100, frame->GetX());
    EXPECT_TRUE(move.MoveDone());

    StillPlay still(new SurfaceFrame(502, POINT{0, 0}, 1.0f, nullptr), 10);
    still.Restart(1);
    still.AddTo(&animator);
    EXPECT_FALSE(still.PlayDone());
    Step(1);
    EXPECT_TRUE(still.PlayDone());
}

TEST_F(AnimatorTest, BackgroundsDrawBelowEverythingFromTheirDisplaysFrame)
{
    // Owned by the test and declared before the background that points to it, so it is destroyed
    // after it.
    BackgroundFrame frame;
    AnimatedBackground background(&frame);
    EXPECT_TRUE(background.SwapAnim(600, nullptr, 0));
    EXPECT_FALSE(background.SwapAnim(600, nullptr, 0));
    // The same picture with other flags counts as a change.
    EXPECT_TRUE(background.SwapAnim(600, nullptr, BackgroundFrame::FlagScaled));
    // Added before the background and with the low sort order 1, yet it is drawn above it.
    Picture(500, 0, 0, 1)->AddTo(&animator);
    background.SetAnimator(&animator);
    EXPECT_EQ((std::vector<int>{600, 500}), VisibleBitmaps());
    SceneObject o;
    ASSERT_TRUE(AnimatorScene::Instance().FindBitmap(600, &o));
    EXPECT_EQ(800, o.bounds.right); // stretched over the display
    EXPECT_EQ("AnimatedBackground", o.kind);
}

TEST_F(AnimatorTest, ClearEmptiesTheWholeScene)
{
    Animator other;
    Picture(500, 0, 0, 10)->AddTo(&animator);
    Picture(501, 0, 0, 10)->AddTo(&other);
    int deletions = 0;
    auto* probe = new Probe(&deletions);
    probe->ForceAutoDelete();
    probe->AddTo(&other);
    EXPECT_EQ(3, AnimatorScene::Instance().Count());
    // Reaches into both animators, and deletes the probe that is marked to delete itself.
    AnimatorScene::Instance().Clear();
    EXPECT_EQ(0, AnimatorScene::Instance().Count());
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(0, other.GetCount());
}

TEST_F(AnimatorTest, MainAnimatorIsOneForTheProcess)
{
    EXPECT_EQ(Animator::GetMain(), Animator::GetMain());
    Picture(500, 0, 0, 10)->AddTo(Animator::GetMain());
    EXPECT_TRUE(AnimatorScene::Instance().FindBitmap(500));
}

TEST_F(AnimatorTest, TimersCountRunningTimeOnly)
{
    Timer timer(300);
    EXPECT_EQ(300u, timer.GetInterval());
    EXPECT_FALSE(timer.Expired());
    // Moves the clock directly: a timer reads it by itself and needs no animator update.
    ProcessClock::Advance(100);
    timer.Pause(true);
    EXPECT_TRUE(timer.IsPaused());
    ProcessClock::Advance(1000);
    EXPECT_EQ(100u, timer.Elapsed());
    timer.Pause(false);
    // 100 ms before the pause and 200 after it make 300. Reaching the interval exactly is enough
    // to expire, which is also why an interval of 0 has expired from the start.
    ProcessClock::Advance(200);
    EXPECT_EQ(300u, timer.Elapsed());
    EXPECT_TRUE(timer.Expired());
    timer.ReStart();
    EXPECT_EQ(0u, timer.Elapsed());
    EXPECT_TRUE(ConstantTimer().Expired()); // the default interval is 0
}

TEST_F(AnimatorTest, GetNextRunsAnObjectForwardByItself)
{
    Probe probe;
    probe.ChangeInterval(200);
    probe.Restart(1);
    // The probe is in no animator; GetNext gives it the time to run. 50 of 200 ms is progress
    // 0.25, and the later 500 ms carry it past the end of its only run.
    probe.GetNext(50);
    ASSERT_EQ(1u, probe.steps.size());
    EXPECT_FLOAT_EQ(0.25f, probe.steps[0]);
    probe.GetNext(0); // no time, no step
    EXPECT_EQ(1u, probe.steps.size());
    probe.GetNext(500);
    EXPECT_TRUE(probe.Done());
}

TEST_F(AnimatorTest, FramesShowingTheSamePictureShareItsPixelsUntilTheTableChanges)
{
    SurfaceFrame first(500, POINT{0, 0}, 1.0f, GetBmpInstance());
    SurfaceFrame second(500, POINT{10, 10}, 1.0f, GetBmpInstance());
    SurfaceFrame other(501, POINT{0, 0}, 1.0f, GetBmpInstance());
    ASSERT_NE(first.GetImageData(), nullptr);
    EXPECT_EQ(first.GetImageData(), second.GetImageData()) << "the same picture was decoded twice";
    EXPECT_NE(first.GetImageData(), other.GetImageData());
    EXPECT_EQ(first.GetImageData()->width, 40);

    // Another table gives the number another picture: a frame made now shows it, not the one shared.
    Bitmaps::LoadTableText("500 24 12 FF0000\n");
    SurfaceFrame after(500, POINT{0, 0}, 1.0f, GetBmpInstance());
    ASSERT_NE(after.GetImageData(), nullptr);
    EXPECT_NE(after.GetImageData(), first.GetImageData());
    EXPECT_EQ(after.GetImageData()->width, 24);
    {
        // Number and table stay the same here, so only the placeholder scope can make the pictures
        // differ. Sharing by number alone would hand the drawing to the placeholder frame.
        Bitmaps::PlaceholderScope placeholders;
        SurfaceFrame placeholder(500, POINT{0, 0}, 1.0f, GetBmpInstance());
        EXPECT_NE(placeholder.GetImageData(), after.GetImageData()) << "drawings and placeholders are apart";
    }
}
