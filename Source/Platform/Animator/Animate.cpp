/*
 * Turns elapsed time on the process clock into frames, positions and fade values for drawn
 * objects. Advance measures the time since the last tick, moves the fade on, then hands the time
 * to Step, which converts it into a progress from 0 to 1 and calls the subclass's NextFrame. The
 * subclasses answer by choosing a frame through SetCurrentFrame or by placing the frames through
 * MoveAnim. The fade lives in the object and is copied to its frames, so AddFrame and
 * SetFirstFrame pass the present value to a newcomer.
 */
#include "Platform/Animator/Animate.h"

#include "Platform/Animator/Animator.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Win/Clock.h"

#include <algorithm>

Animate::Animate()
{
    // Both ticks start at the present, otherwise the first step would count all the time since the
    // system started.
    DWORD now = GetTickCount();
    m_lastTick = now;
    m_fadeTick = now;
}

Animate::Animate(AnimFrame* frame, int sortOrder) : Animate()
{
    m_sortOrder = sortOrder;
    if (frame)
        m_frames.push_back(frame);
}

Animate::~Animate()
{
    // The scene must let go of the object before its memory is gone. Once RemoveAnimation has run,
    // m_animator is null.
    if (m_animator)
        m_animator->RemoveAnimation(this);
    if (m_ownsFrames)
        for (AnimFrame* frame : m_frames)
            delete frame;
}

void Animate::FadeIn(int milliseconds)
{
    m_fadeTarget = 1.0f;
    if (milliseconds <= 0 || m_fade >= 1.0f)
    {
        Fade(1.0f);
        return;
    }
    // The step is the rate for the whole range from 0 to 1, so a partial fade takes less time:
    // FadeIn(500) gives 0.002 per millisecond, and from 0.25 it is over after 375 ms.
    m_fadeStep = 1.0f / static_cast<float>(milliseconds);
    m_fadeTick = GetTickCount();
}

void Animate::FadeOut(int milliseconds)
{
    m_fadeTarget = 0.0f;
    if (milliseconds <= 0 || m_fade <= 0.0f)
    {
        Fade(0.0f);
        return;
    }
    m_fadeStep = 1.0f / static_cast<float>(milliseconds);
    m_fadeTick = GetTickCount();
}

void Animate::Fade(float value)
{
    m_fade = std::clamp(value, 0.0f, 1.0f);
    if (!m_steppingFade)
    {
        // A fade set outright ends any fade under way.
        m_fadeStep = 0.0f;
        m_fadeTarget = m_fade;
    }
    for (AnimFrame* frame : m_frames)
        frame->Fade(m_fade);
    m_touched = true;
}

void Animate::Hide()
{
    // Changes the flag alone: the touched flag stays as it was, and runs and fades go on while the
    // object is hidden.
    m_shown = false;
}

void Animate::Show()
{
    m_shown = true;
}

void Animate::AddTo(Animator* animator)
{
    if (animator)
        animator->AddAnimation(this);
}

void Animate::RemoveFrom(Animator* animator)
{
    if (animator && m_animator == animator)
        animator->RemoveAnimation(this);
}

bool Animate::InUse() const
{
    return m_animator != nullptr;
}

void Animate::Restart(int count)
{
    // Any negative count becomes -1, which Step never counts down; 0 becomes a single run.
    m_loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    m_runTime = 0;
    m_done = false;
    m_lastTick = GetTickCount();
    m_timer.ReStart();
}

bool Animate::Done() const
{
    return m_done;
}

void Animate::ForceDone(bool done)
{
    m_done = done;
}

void Animate::AutoDelete(bool on)
{
    m_autoDelete = on;
}

void Animate::ForceAutoDelete()
{
    m_autoDelete = true;
}

void Animate::StartAnim()
{
    // Unlike Restart, this keeps the remaining loop count and leaves the timer alone.
    m_done = false;
    m_runTime = 0;
    m_lastTick = GetTickCount();
}

void Animate::Pause(bool paused)
{
    m_paused = paused;
}

void Animate::Draw(Canvas& canvas) const
{
    if (AnimFrame* frame = CurrentFrame())
        frame->Draw(canvas, 1.0f);
}

void Animate::DescribeFrame(SceneObject& out) const
{
    // With no current frame, the frame fields of the record keep what the caller put there.
    AnimFrame* frame = CurrentFrame();
    if (!frame)
        return;
    out.frameKind = frame->KindName();
    out.x = frame->GetX();
    out.y = frame->GetY();
    out.scale = frame->GetScale();
    out.bounds = frame->GetBounds();
    out.bitmapId = frame->GetBitmapId();
}

void Animate::Describe(SceneObject& out) const
{
    out.object = this;
    out.kind = KindName();
    out.sortOrder = m_sortOrder;
    out.shown = m_shown;
    out.done = m_done;
    out.fade = m_fade;
    DescribeFrame(out);
}

void Animate::MoveAnim(int x, int y, int z)
{
    // All frames move, not just the current one, so a later change of frame does not make the
    // picture jump.
    for (AnimFrame* frame : m_frames)
        frame->Move(x, y);
    m_touched = true;
}

void Animate::ScaleAnim(float scale)
{
    for (AnimFrame* frame : m_frames)
        frame->Scale(scale);
    m_touched = true;
}

bool Animate::SwapAnim(int bitmapId)
{
    AnimFrame* frame = CurrentFrame();
    bool changed = frame && frame->Swap(bitmapId);
    if (changed)
        m_touched = true;
    return changed;
}

bool Animate::PreloadAnim(int id)
{
    AnimFrame* frame = CurrentFrame();
    return frame && frame->LoadFrame(id);
}

void Animate::SetSortOrder(int order)
{
    if (order == m_sortOrder)
        return;
    m_sortOrder = order;
    if (m_animator)
        AnimatorScene::Instance().Resort(this);
}

void Animate::SetAnimator(Animator* animator)
{
    if (animator)
        animator->AddAnimation(this);
    else if (m_animator)
        m_animator->RemoveAnimation(this);
}

void Animate::AddFrame(AnimFrame* frame)
{
    if (!frame)
        return;
    frame->Fade(m_fade);
    m_frames.push_back(frame);
}

void Animate::SetFirstFrame(AnimFrame* frame, int flags)
{
    if (!frame)
        return;
    frame->Fade(m_fade);
    if (m_frames.empty())
        m_frames.push_back(frame);
    else
    {
        // Handing in the frame that is already first must not delete it, hence the comparison. A
        // replaced frame is deleted only if this object owns its frames.
        if (m_ownsFrames && m_frames[0] != frame)
            delete m_frames[0];
        m_frames[0] = frame;
    }
    m_frameIndex = 0;
    m_touched = true;
}

AnimFrame* Animate::GetFrame(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_frames.size()))
        return nullptr;
    return m_frames[static_cast<size_t>(index)];
}

bool Animate::SetCurrentFrame(int index)
{
    // Choosing the current index again counts as no change, so the touched flag is set only when
    // another frame comes up.
    if (index < 0 || index >= GetFrameCount() || index == m_frameIndex)
        return false;
    m_frameIndex = index;
    m_touched = true;
    return true;
}

DXVector3 Animate::CPos() const
{
    AnimFrame* frame = CurrentFrame();
    return frame ? frame->CPos() : DXVector3();
}

void Animate::GetNext(int milliseconds)
{
    // Runs the frames by hand: neither the fade nor m_lastTick moves, so the next Advance still
    // counts its own clock time in full.
    if (milliseconds <= 0 || m_done || m_paused)
        return;
    Step(static_cast<DWORD>(milliseconds));
}

void Animate::SyncClock(DWORD now)
{
    m_lastTick = now;
    m_fadeTick = now;
}

void Animate::StepFade(DWORD now)
{
    if (m_fadeStep == 0.0f)
    {
        m_fadeTick = now;
        return;
    }
    // Unsigned subtraction stays right when the tick count wraps round to 0.
    DWORD elapsed = now - m_fadeTick;
    m_fadeTick = now;
    float change = m_fadeStep * static_cast<float>(elapsed);
    float value = m_fade;
    // After FadeOut(200) the step is 0.005, so 50 ms take the fade from 1 to 0.75. Min and max
    // stop it exactly on the target, which the equality test below relies on.
    if (m_fadeTarget > m_fade)
        value = std::min(m_fadeTarget, m_fade + change);
    else
        value = std::max(m_fadeTarget, m_fade - change);
    // Fade would otherwise take this value as one set outright and clear the step and target of
    // the fade still running.
    m_steppingFade = true;
    Fade(value);
    m_steppingFade = false;
    if (value == m_fadeTarget)
        m_fadeStep = 0.0f;
}

void Animate::Advance(DWORD now)
{
    DWORD elapsed = now - m_lastTick;
    // The tick moves on even if the object is paused, done or static, so that idle time is not
    // made up in one leap later. The fade also goes on in those states.
    m_lastTick = now;
    StepFade(now);
    if (m_done || m_paused || m_static)
        return;
    Step(elapsed);
}

void Animate::Step(DWORD elapsed)
{
    DWORD interval = m_timer.GetInterval();
    if (interval == 0)
    {
        // Without an interval every step is a whole run.
        NextFrame(1.0f);
        if (m_loops > 0 && --m_loops == 0)
            m_done = true;
        return;
    }
    m_runTime += elapsed;
    if (m_runTime >= interval)
    {
        // A late step can cover several runs. With an interval of 100, a run time of 80 and 150
        // elapsed, the sum is 230: two runs are complete, NextFrame(1) is called once for both,
        // and the next run begins at 30, or progress 0.3.
        DWORD completed = m_runTime / interval;
        NextFrame(1.0f);
        if (m_loops > 0)
        {
            if (completed >= static_cast<DWORD>(m_loops))
            {
                m_loops = 0;
                m_done = true;
                // The finished object rests at the end of its last run instead of wrapping back to
                // the start.
                m_runTime = interval;
                return;
            }
            m_loops -= static_cast<int>(completed);
        }
        m_runTime %= interval;
    }
    NextFrame(static_cast<float>(m_runTime) / static_cast<float>(interval));
}

// Show animations

ShowAnimate::ShowAnimate(AnimFrame* frame, int sortOrder, int flags, uint16_t value)
    : Animate(frame, sortOrder), m_flags(flags), m_value(value)
{
}

bool ShowAnimate::NextFrame(float progress)
{
    int count = GetFrameCount();
    if (count <= 1)
        return false;
    // Progress 1 would give an index equal to count, hence the limit. With four frames, progress
    // 0.3 gives 1.2 and so frame 1.
    int index = std::min(count - 1, static_cast<int>(progress * static_cast<float>(count)));
    return SetCurrentFrame(index);
}

StillPlay::StillPlay(AnimFrame* frame, int sortOrder, int flags, uint16_t value)
    : ShowAnimate(frame, sortOrder, flags, value)
{
}

MovePlay::MovePlay(AnimFrame* frame, const POINT& from, const POINT& to, int sortOrder, int flags,
                   uint16_t value)
    : ShowAnimate(frame, sortOrder, flags, value), m_from(from), m_to(to)
{
    MoveAnim(from.x, from.y);
}

bool MovePlay::NextFrame(float progress)
{
    float t = std::clamp(progress, 0.0f, 1.0f);
    // The offset is cut to whole pixels: from 10 to 20 at progress 0.25 it is 2.5, so x becomes
    // 12.
    int x = m_from.x + static_cast<int>(t * static_cast<float>(m_to.x - m_from.x));
    int y = m_from.y + static_cast<int>(t * static_cast<float>(m_to.y - m_from.y));
    ShowAnimate::NextFrame(progress);
    MoveAnim(x, y);
    return true;
}

AnimatedBackground::AnimatedBackground(BackgroundFrame* frame) : Animate(frame, 0), m_background(frame)
{
    // The display owns this frame, so the base destructor must not delete it.
    m_ownsFrames = false;
    m_loops = -1;
}

bool AnimatedBackground::SwapAnim(int bitmapId, HINSTANCE instance, int flags)
{
    if (!m_background)
        return false;
    bool changed = m_background->SetInstance(instance ? instance : GetBmpInstance(), flags);
    // Swap stands first in the expression so that it runs even when SetInstance has already
    // reported a change.
    changed = m_background->Swap(bitmapId) || changed;
    if (changed)
        TouchAnim();
    return changed;
}

bool Animation::NextFrame(float progress)
{
    int count = GetFrameCount();
    if (count <= 1)
        return false;
    // The limit keeps progress 1 on the last frame instead of one past it.
    return SetCurrentFrame(std::min(count - 1, static_cast<int>(progress * static_cast<float>(count))));
}
