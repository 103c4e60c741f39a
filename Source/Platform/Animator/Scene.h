#pragma once
// The live scene: every drawn object that an animator holds, in drawing order, as the screen
// shows it. Tests and the screenshot ask it what is on screen.

#include "Platform/DXWrap/DXTypes.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class Animate;
class Animator;

// What one drawn object shows, copied out of it.
struct SceneObject
{
    const Animate* object = nullptr;
    std::string kind;      // the drawn object's class ("ShowAnimate", "AnimatedText", ...)
    std::string frameKind; // its current frame's class ("SurfaceFrame", "TextFrame", ...)
    int sortOrder = 0;
    bool shown = false;   // not hidden
    bool visible = false; // shown, held by an animator and not faded out entirely
    bool done = false;
    float fade = 1.0f;
    int x = 0;
    int y = 0;
    float scale = 1.0f;
    RECT bounds{0, 0, 0, 0};
    int bitmapId = 0;
    // Texts: the text shown (a list's rows joined by new lines), where it was laid out, and
    // its look.
    std::string text;
    RECT textBounds{0, 0, 0, 0};
    int textSize = 0;
    int format = 0;
    COLORREF textColour = 0;
    bool textOn = false;
    bool disabled = false;
    // Lists: the rows, the selected ones, the first row shown and how many fit.
    std::vector<std::string> rows;
    std::vector<int> selectedRows;
    int selection = -1;
    int topLine = 0;
    int visibleRows = 0;
    bool expanded = false;
    // Buttons.
    int buttonId = 0;
    int buttonState = -1;
    std::string label;
};

class AnimatorScene
{
public:
    static AnimatorScene& Instance();

    // Every object held by an animator, in drawing order: by sort order, then by the order in
    // which they were added (or last re-sorted).
    std::vector<SceneObject> AllObjects() const;
    // Only the visible ones.
    std::vector<SceneObject> VisibleObjects() const;
    // The visible texts in drawing order; a list contributes its shown rows one by one.
    std::vector<std::string> Texts() const;

    // The first visible object (from the top of the drawing order) showing exactly this text,
    // or having it as a shown list row.
    bool FindText(const char* text, SceneObject* out = nullptr) const;
    // The same, for a text that contains the given part.
    bool FindTextContaining(const char* part, SceneObject* out = nullptr) const;
    // The topmost visible object showing a picture number (a button's current picture too).
    bool FindBitmap(int bitmapId, SceneObject* out = nullptr) const;
    // The topmost visible button of an id.
    bool FindButton(int buttonId, SceneObject* out = nullptr) const;
    // One object, visible or not, while an animator holds it.
    bool Find(const Animate* object, SceneObject* out = nullptr) const;
    bool Contains(const Animate* object) const;
    int Count() const;

    // Takes every object out of every animator (deleting those that delete themselves): a
    // clean screen for the next test.
    void Clear();

    // Used by the animators.
    void Add(Animate* object);
    void Remove(Animate* object);
    void Resort(Animate* object);
    const std::vector<Animate*>& Objects() const;
    // Counts every object added to or removed from the scene: while it stands, every object of an
    // earlier look at Objects() is still in the scene.
    uint64_t Changes() const { return m_changes; }

private:
    AnimatorScene() = default;
    void SortIfNeeded() const;

    mutable std::vector<Animate*> m_objects;
    // The same objects, for asking whether one is in the scene without a walk through it (a frame
    // asks for every object it steps).
    std::unordered_set<const Animate*> m_members;
    mutable bool m_sorted = true;
    uint64_t m_nextSequence = 1;
    uint64_t m_changes = 0;
};
