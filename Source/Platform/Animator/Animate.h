#pragma once
// Drawn objects. An Animate holds one or more frames and shows them while an animator holds it:
// it has a place in the drawing order (sort order), can be hidden, faded in and out over time,
// moved and scaled, and runs through its frames a number of times (or without end), one run per
// interval of the process clock.

#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Timer.h"

#include <cstdint>
#include <vector>

class Animator;
class Canvas;
struct SceneObject;

class Animate
{
public:
    enum : int
    {
        DefaultSortOrder = 10,
    };

    Animate();
    // Takes the frame (it may be null) and owns it.
    explicit Animate(AnimFrame* frame, int sortOrder = DefaultSortOrder);
    virtual ~Animate();
    Animate(const Animate&) = delete;
    Animate& operator=(const Animate&) = delete;

    // The operations in their slot order.
    // Fades in (to fully opaque) or out (to invisible) over a time in milliseconds; 0 at once.
    virtual void FadeIn(int milliseconds);
    virtual void FadeOut(int milliseconds);
    // Sets the fade at once (0 invisible .. 1 opaque) and passes it to the frames.
    virtual void Fade(float value);
    virtual void Hide();
    virtual void Show();
    virtual void AddTo(Animator* animator);
    virtual void RemoveFrom(Animator* animator);
    // Whether an animator holds the object.
    virtual bool InUse() const;
    // Starts the runs again: count runs, or without end for a negative count (0 counts as one).
    virtual void Restart(int count);
    virtual bool Done() const;
    virtual void ForceDone(bool done);
    virtual bool ForceNextFrame() { return false; }
    // Whether the animator deletes the object once it is done (false: its owner deletes it).
    virtual void AutoDelete(bool on);
    virtual void ForceAutoDelete();
    // One step of a run; progress goes from 0 to 1 over the interval. Answers whether the
    // picture changed.
    virtual bool NextFrame(float progress) = 0;
    virtual void StartAnim();
    virtual void Pause(bool paused);

    // Drawing and the scene's view of the object.
    virtual void Draw(Canvas& canvas) const;
    virtual void Describe(SceneObject& out) const;
    virtual const char* KindName() const { return "Animate"; }
    virtual void MoveAnim(int x, int y, int z = 0);
    virtual void ScaleAnim(float scale);

    // Changes the picture of the current frame; answers whether it changed.
    bool SwapAnim(int bitmapId);
    bool PreloadAnim(int id);
    void TouchAnim() { m_touched = true; }
    void Touch(bool on) { m_touched = on; }
    bool IsTouched() const { return m_touched; }

    bool IsAutoDelete() const { return m_autoDelete; }
    bool IsShown() const { return m_shown; }
    bool IsPaused() const { return m_paused; }
    int GetSortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order);
    // Moves the object into an animator (null: out of every animator).
    void SetAnimator(Animator* animator);
    Animator* GetAnimator() const { return m_animator; }
    // A static object is drawn but never stepped (a background on a software display).
    void SetStatic(bool on) { m_static = on; }
    bool IsStatic() const { return m_static; }
    void ChangeInterval(DWORD milliseconds) { m_timer.SetInterval(milliseconds); }
    DWORD GetInterval() const { return m_timer.GetInterval(); }
    int GetLoops() const { return m_loops; }

    // Frames (owned).
    void AddFrame(AnimFrame* frame);
    // Replaces the first frame (the old one is deleted) and shows it.
    void SetFirstFrame(AnimFrame* frame, int flags = 0);
    AnimFrame* GetFrame(int index) const;
    int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
    AnimFrame* CurrentFrame() const { return GetFrame(m_frameIndex); }
    int GetCurrentFrameIndex() const { return m_frameIndex; }
    bool SetCurrentFrame(int index);

    // The position of the current frame on the course (a zero position for screen frames).
    DXVector3 CPos() const;
    float GetFade() const { return m_fade; }
    bool IsFading() const { return m_fadeStep != 0.0f; }
    // Runs the object forward by a time in milliseconds, as the animator's update does.
    void GetNext(int milliseconds);

    // Used by the animator: the clock reached now.
    void Advance(DWORD now);
    void SyncClock(DWORD now);
    uint64_t GetSequence() const { return m_sequence; }
    void SetSequence(uint64_t sequence) { m_sequence = sequence; }

protected:
    friend class Animator;
    friend class AnimatorScene;
    void Step(DWORD elapsed);
    void StepFade(DWORD now);
    void DescribeFrame(SceneObject& out) const;

    std::vector<AnimFrame*> m_frames;
    int m_frameIndex = 0;
    bool m_ownsFrames = true;
    Animator* m_animator = nullptr;
    int m_sortOrder = DefaultSortOrder;
    uint64_t m_sequence = 0;
    bool m_shown = true;
    bool m_done = false;
    bool m_autoDelete = false;
    bool m_static = false;
    bool m_paused = false;
    bool m_touched = false;
    int m_loops = 1;
    Timer m_timer;
    DWORD m_runTime = 0;
    DWORD m_lastTick = 0;
    float m_fade = 1.0f;
    float m_fadeTarget = 1.0f;
    float m_fadeStep = 0.0f; // change per millisecond while fading
    DWORD m_fadeTick = 0;
    bool m_steppingFade = false;
};

// Shows its frames, one after the other over each run (one frame stands still). The flags and
// the 16-bit value are kept for their callers.
class ShowAnimate : public Animate
{
public:
    ShowAnimate(AnimFrame* frame, int sortOrder, int flags = 1, uint16_t value = 0);
    virtual void SetFlags(int flags) { m_flags = flags; }
    int GetFlags() const { return m_flags; }
    uint16_t GetValue() const { return m_value; }
    bool NextFrame(float progress) override;
    const char* KindName() const override { return "ShowAnimate"; }

protected:
    int m_flags;
    uint16_t m_value;
};

// Plays its frames in place; busy until its runs are over.
class StillPlay : public ShowAnimate
{
public:
    StillPlay(AnimFrame* frame, int sortOrder, int flags = 1, uint16_t value = 0);
    bool PlayDone() const { return !IsBusy(); }
    bool IsBusy() const { return InUse() && !Done(); }
    const char* KindName() const override { return "StillPlay"; }
};

// Moves its frame from one point to another over each run; busy until its runs are over.
class MovePlay : public ShowAnimate
{
public:
    MovePlay(AnimFrame* frame, const POINT& from, const POINT& to, int sortOrder, int flags = 1,
             uint16_t value = 0);
    bool MoveDone() const { return !(InUse() && !Done()); }
    bool NextFrame(float progress) override;
    const char* KindName() const override { return "MovePlay"; }

private:
    POINT m_from;
    POINT m_to;
};

// A display's background: drawn below everything (sort order 0) from a background frame that
// the display owns.
class AnimatedBackground : public Animate
{
public:
    explicit AnimatedBackground(BackgroundFrame* frame);
    // Shows another picture from an instance (null: the bitmap library's) with flags; answers
    // whether it changed.
    bool SwapAnim(int bitmapId, HINSTANCE instance, int flags);
    void ForceRedraw() { TouchAnim(); }
    BackgroundFrame* GetBackgroundFrame() const { return m_background; }
    bool NextFrame(float progress) override { return false; }
    const char* KindName() const override { return "AnimatedBackground"; }

private:
    BackgroundFrame* m_background;
};

// A frame sequence of the engine's effects and course objects.
class Animation : public Animate
{
public:
    Animation() = default;
    explicit Animation(AnimFrame* frame, int sortOrder = DefaultSortOrder) : Animate(frame, sortOrder) {}
    bool NextFrame(float progress) override;
    const char* KindName() const override { return "Animation"; }
};
