/*
 * Keeps the list of live Animate objects and answers questions about what is on screen. Additions
 * and order changes only mark the list unsorted; the next read through Objects() sorts it. The
 * queries copy each object's state into SceneObject snapshots in that order, and those that search
 * by content walk them from the back, so the object latest in the order wins. The list holds plain
 * pointers that sorting and describing dereference, so an object must be removed before it is
 * destroyed.
 */
#include "Platform/Animator/Scene.h"

#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Animator.h"

#include <algorithm>
#include <cstring>

namespace
{
// A fade of exactly 0.001 or less already counts as invisible, which spares callers a comparison
// with zero.
bool IsVisible(const Animate* object)
{
    return object->IsShown() && object->InUse() && object->GetFade() > 0.001f;
}

SceneObject Describe(const Animate* object)
{
    SceneObject out;
    object->Describe(out);
    out.visible = IsVisible(object);
    return out;
}

// An object with rows is judged only by the rows scrolled into view; its text and label are
// ignored. With topLine 3, visibleRows 5 and 6 rows, last is min(6, 8) = 6, so rows 3 to 5 are
// tested. In part mode an empty string matches any text.
bool MatchesText(const SceneObject& o, const char* text, bool part)
{
    auto matches = [&](const std::string& s) { return part ? s.find(text) != std::string::npos : s == text; };
    if (o.rows.empty())
        return matches(o.text) || (!o.label.empty() && matches(o.label));
    int last = std::min(static_cast<int>(o.rows.size()), o.topLine + o.visibleRows);
    for (int i = o.topLine; i < last; ++i)
        if (matches(o.rows[static_cast<size_t>(i)]))
            return true;
    return false;
}
} // namespace

AnimatorScene& AnimatorScene::Instance()
{
    static AnimatorScene scene;
    return scene;
}

void AnimatorScene::SortIfNeeded() const
{
    if (m_sorted)
        return;
    std::stable_sort(m_objects.begin(), m_objects.end(),
                     [](const Animate* a, const Animate* b)
                     {
                         // Equal sort orders fall back to the sequence number, so the object added
                         // or resorted later comes after its peers.
                         if (a->GetSortOrder() != b->GetSortOrder())
                             return a->GetSortOrder() < b->GetSortOrder();
                         return a->GetSequence() < b->GetSequence();
                     });
    m_sorted = true;
}

void AnimatorScene::Add(Animate* object)
{
    // The set rejects duplicates: adding an object twice keeps its first sequence number and
    // place.
    if (!m_members.insert(object).second)
        return;
    ++m_changes;
    object->SetSequence(m_nextSequence++);
    m_objects.push_back(object);
    m_sorted = false;
}

void AnimatorScene::Remove(Animate* object)
{
    // Erasing keeps the remaining objects in order, so m_sorted can stay as it is.
    if (m_members.erase(object) == 0)
        return;
    ++m_changes;
    auto it = std::find(m_objects.begin(), m_objects.end(), object);
    if (it != m_objects.end())
        m_objects.erase(it);
}

void AnimatorScene::Resort(Animate* object)
{
    // A fresh sequence number puts the object behind all others of the same sort order.
    object->SetSequence(m_nextSequence++);
    m_sorted = false;
}

// The reference is to the live list, so adding or removing objects while iterating over it
// invalidates the iteration.
const std::vector<Animate*>& AnimatorScene::Objects() const
{
    SortIfNeeded();
    return m_objects;
}

bool AnimatorScene::Contains(const Animate* object) const
{
    // Only the pointer's value is compared, so this may be asked about an object that is already
    // gone.
    return object && m_members.count(object) != 0;
}

int AnimatorScene::Count() const
{
    return static_cast<int>(m_objects.size());
}

std::vector<SceneObject> AnimatorScene::AllObjects() const
{
    std::vector<SceneObject> all;
    for (const Animate* object : Objects())
        all.push_back(Describe(object));
    return all;
}

std::vector<SceneObject> AnimatorScene::VisibleObjects() const
{
    std::vector<SceneObject> visible;
    for (const Animate* object : Objects())
        if (IsVisible(object))
            visible.push_back(Describe(object));
    return visible;
}

std::vector<std::string> AnimatorScene::Texts() const
{
    std::vector<std::string> texts;
    for (const SceneObject& o : VisibleObjects())
    {
        // An AnimatedList without rows contributes no rows and its text is skipped too, though its
        // label is still added below.
        if (!o.rows.empty() || o.kind == "AnimatedList")
        {
            int last = std::min(static_cast<int>(o.rows.size()), o.topLine + o.visibleRows);
            for (int i = o.topLine; i < last; ++i)
                texts.push_back(o.rows[static_cast<size_t>(i)]);
        }
        else if (!o.text.empty())
            texts.push_back(o.text);
        if (!o.label.empty())
            texts.push_back(o.label);
    }
    return texts;
}

bool AnimatorScene::FindText(const char* text, SceneObject* out) const
{
    if (!text)
        return false;
    std::vector<SceneObject> visible = VisibleObjects();
    for (auto it = visible.rbegin(); it != visible.rend(); ++it)
        if (MatchesText(*it, text, false))
        {
            if (out)
                *out = *it;
            return true;
        }
    return false;
}

bool AnimatorScene::FindTextContaining(const char* part, SceneObject* out) const
{
    if (!part)
        return false;
    std::vector<SceneObject> visible = VisibleObjects();
    for (auto it = visible.rbegin(); it != visible.rend(); ++it)
        if (MatchesText(*it, part, true))
        {
            if (out)
                *out = *it;
            return true;
        }
    return false;
}

bool AnimatorScene::FindBitmap(int bitmapId, SceneObject* out) const
{
    std::vector<SceneObject> visible = VisibleObjects();
    for (auto it = visible.rbegin(); it != visible.rend(); ++it)
        if (it->bitmapId == bitmapId)
        {
            if (out)
                *out = *it;
            return true;
        }
    return false;
}

bool AnimatorScene::FindButton(int buttonId, SceneObject* out) const
{
    std::vector<SceneObject> visible = VisibleObjects();
    // A negative buttonState rules an object out even when its buttonId matches.
    for (auto it = visible.rbegin(); it != visible.rend(); ++it)
        if (it->buttonState >= 0 && it->buttonId == buttonId)
        {
            if (out)
                *out = *it;
            return true;
        }
    return false;
}

// Hidden objects are found as well; the snapshot's visible flag tells them apart.
bool AnimatorScene::Find(const Animate* object, SceneObject* out) const
{
    if (!Contains(object))
        return false;
    if (out)
        *out = Describe(object);
    return true;
}

void AnimatorScene::Clear()
{
    // Works on a copy, because removing or deleting an object can change m_objects during the
    // loop.
    std::vector<Animate*> objects = m_objects;
    for (Animate* object : objects)
    {
        // Handling an earlier object may have taken this one out, so membership is checked before
        // the pointer is used.
        if (!Contains(object))
            continue;
        object->GetAnimator()->RemoveAnimation(object);
        if (object->IsAutoDelete())
            delete object;
    }
}
