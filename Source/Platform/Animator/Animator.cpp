/*
 * Keeps drawn objects attached to animators and steps them all together. An animator has no list
 * of its own: membership is the object's m_animator pointer, and the objects themselves stand in
 * the shared scene, so counting or listing means walking that scene. AddAnimation and
 * RemoveAnimation keep pointer and scene in step, and UpdateAnimations drives every object with a
 * single clock reading.
 */
#include "Platform/Animator/Animator.h"

#include "Platform/Animator/Scene.h"
#include "Platform/DXWrap/Render3D.h"
#include "Platform/Win/Clock.h"

namespace
{
bool g_paused = false;
int g_updates = 0;
} // namespace

Animator::~Animator()
{
    RemoveAll();
}

void Animator::AddAnimation(Animate* object)
{
    if (!object || object->m_animator == this)
        return;
    // The old animator has to let go first, as RemoveAnimation ignores objects whose pointer names
    // another animator.
    if (object->m_animator)
        object->m_animator->RemoveAnimation(object);
    object->m_animator = this;
    // Time spent outside an animator must not count towards the first step.
    object->SyncClock(GetTickCount());
    AnimatorScene::Instance().Add(object);
}

void Animator::RemoveAnimation(Animate* object)
{
    if (!object || object->m_animator != this)
        return;
    AnimatorScene::Instance().Remove(object);
    object->m_animator = nullptr;
}

void Animator::SortAnimation(Animate* object)
{
    if (object && object->m_animator == this)
        AnimatorScene::Instance().Resort(object);
}

bool Animator::Contains(const Animate* object) const
{
    return object && object->m_animator == this;
}

int Animator::GetCount() const
{
    int count = 0;
    for (Animate* object : AnimatorScene::Instance().Objects())
        if (object->m_animator == this)
            ++count;
    return count;
}

std::vector<Animate*> Animator::GetAnimations() const
{
    std::vector<Animate*> mine;
    for (Animate* object : AnimatorScene::Instance().Objects())
        if (object->m_animator == this)
            mine.push_back(object);
    return mine;
}

void Animator::RemoveAll()
{
    // GetAnimations returns a copy, which is needed because each removal changes the scene's list.
    for (Animate* object : GetAnimations())
    {
        RemoveAnimation(object);
        if (object->IsAutoDelete())
            delete object;
    }
}

Animator* Animator::GetMain()
{
    static Animator main;
    return &main;
}

void Animator::UpdateAnimations()
{
    // The frame loop draws again: a scene the renderer drew directly meanwhile is gone.
    GetGlobalRenderer()->ReleaseScreen();
    // The screen is released above even while paused; only stepping and the update count stop.
    if (g_paused)
        return;
    ++g_updates;
    DWORD now = GetTickCount();
    AnimatorScene& scene = AnimatorScene::Instance();
    // A step may add, remove or delete objects: work on a copy and skip what has left (only
    // looked up once the scene has changed: most frames change nothing).
    std::vector<Animate*> objects = scene.Objects();
    const uint64_t copied = scene.Changes();
    // An object deleted by another's step is only compared by address here, never dereferenced.
    const auto stillThere = [&](const Animate* object)
    { return scene.Changes() == copied || scene.Contains(object); };
    for (Animate* object : objects)
        if (stillThere(object))
            object->Advance(now);
    // Deleting waits until every object has advanced, so objects that finish in this update go in
    // the same update.
    for (Animate* object : objects)
        if (stillThere(object) && object->Done() && object->IsAutoDelete())
        {
            object->m_animator->RemoveAnimation(object);
            delete object;
        }
}

void Animator::Pause()
{
    g_paused = true;
}

void Animator::Play()
{
    // Without this return, calling Play while running would throw away the time since the last
    // update.
    if (!g_paused)
        return;
    g_paused = false;
    // Time spent paused does not count for any object.
    DWORD now = GetTickCount();
    for (Animate* object : AnimatorScene::Instance().Objects())
        object->SyncClock(now);
}

bool Animator::IsPaused()
{
    return g_paused;
}

int Animator::GetUpdateCount()
{
    return g_updates;
}
