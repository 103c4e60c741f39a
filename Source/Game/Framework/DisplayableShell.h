#pragma once
// Shells that own pixels. CDisplayableShell holds a background picture; CAnimatedDisplayShell adds
// the display's list of drawn objects (every picture, text and control widget of a screen is
// shown through it), an animated background, and resizing with the left mouse button when its
// background frame is marked resizable. Every screen, box, tool tip and panel derives from them;
// the top shell derives from CDisplayableShell.

#include "Game/Shells/GolfShell.h"
#include "Platform/Animator/Animator.h"

class Animate;
class AnimatedBackground;
class BackgroundFrame;
class CAnimatedControlShell;
class Render3D;

// The list of drawn objects of one display. All lists share the one live scene; each display
// plays, pauses and stops its own objects.
class DisplayAnimationList
{
public:
    DisplayAnimationList() = default;
    DisplayAnimationList(const DisplayAnimationList&) = delete;
    DisplayAnimationList& operator=(const DisplayAnimationList&) = delete;

    Animator* GetAnimator() { return &m_animator; }
    // Takes an object into the list (adding one it already holds changes nothing). Objects added
    // while the list is paused are paused with it.
    void AddAnimation(Animate* object);
    void RemoveAnimation(Animate* object);
    void SortAnimation(Animate* object);
    bool Contains(const Animate* object) const { return m_animator.Contains(object); }
    int GetCount() const { return m_animator.GetCount(); }

    // Lets every object of the list run again; answers whether the list was paused or stopped.
    bool Play();
    // Holds every object of the list where it is; answers true.
    bool Pause();
    // Ends every object's run (they stay on screen, still); answers whether the list held any.
    bool Stop();
    bool IsPaused() const { return m_paused; }

private:
    Animator m_animator;
    bool m_paused = false;
};

class CDisplayableShell : public CGolfShell
{
public:
    // flags: the background frame's flag word (BackgroundFrame::FlagScaled, FlagResizable).
    explicit CDisplayableShell(const RECT& rect, int flags = 0);
    ~CDisplayableShell() override;

    void Activate() override;
    int Deactivate() override;
    UINT GetLayer() override { return 100; }
    void OnFocus(bool gained) override {}

    // Operations of its own, in slot order.
    virtual void Redraw();
    // Shows a picture of an instance (null: the bitmap library's) with flags as the background.
    virtual void SetBackground(int bitmapId, int flags, HINSTANCE instance = nullptr);
    virtual void OnSize(int width, int height);

    // Null once the background has been released.
    BackgroundFrame* GetBackgroundFrame() const { return m_backgroundFrame; }
    int GetBackgroundFlags() const;

protected:
    // Frees the background frame (once; later calls do nothing).
    void DeleteBackgroundFrame();

    BackgroundFrame* m_backgroundFrame = nullptr;
};

class CAnimatedDisplayShell : public CDisplayableShell
{
public:
    // The drag state bits.
    enum : unsigned
    {
        DragLeft = 1,
        DragTop = 2,
        DragRight = 4,
        DragBottom = 8,
        DragActive = 16,
    };
    enum : int
    {
        MinimumWidth = 150,
        MinimumHeight = 100,
        // At least this much of a display stays on screen at the left and inside its parent.
        KeepVisible = 50,
    };

    explicit CAnimatedDisplayShell(const RECT& rect, int flags = 0);
    ~CAnimatedDisplayShell() override;

    void Activate() override;
    UINT GetLayer() override { return 100; }
    void Move(POINT* position, SIZE* size = nullptr) override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;

    void Redraw() override;
    void SetBackground(int bitmapId, int flags, HINSTANCE instance = nullptr) override;
    void OnSize(int width, int height) override;

    // Operations of its own, in slot order.
    // Builds the animated background over the background frame, once.
    virtual void CreateBackground();
    // Deletes the animated background only (all false, when there is one), else the animated
    // background and the background frame.
    virtual void ReleaseBackground(bool all);
    virtual bool IsDragging();
    virtual void BeginDrag();
    virtual void EndDrag();

    // Drawn objects. A null object is ignored everywhere.
    // Restarts the object (loops runs; 0 = without end) and takes it into the list.
    void StartAnimation(Animate* animation, int loops);
    void ShowAnimation(Animate* animation) { StartAnimation(animation, 0); }
    // Ends the object's run and lets go of it.
    void StopAnimation(Animate* animation);
    // Takes an object into the list without a restart; on a display without hardware drawing it
    // stands still, below the rest (sort order 1).
    void AddBackgroundAnimation(Animate* animation);
    void RemoveAnimation(Animate* animation);
    void SortAnimation(Animate* animation);
    bool PlayAnimations();
    bool ResumeAnimations();
    bool PauseAnimations();
    bool StopAnimations();
    DisplayAnimationList& GetAnimations() { return m_animations; }
    // The animator of the display's list (what the engine's animation command gives).
    Animator* GetAnimator() { return m_animations.GetAnimator(); }

    // Controls: attached as children and shown, hidden and removed through the display.
    void ShowControl(CAnimatedControlShell* control, bool show);
    void ActivateControl(CAnimatedControlShell* control) { ShowControl(control, true); }
    void UnhideControl(CAnimatedControlShell* control);
    void HideControl(CAnimatedControlShell* control);
    // Hides an attached control, then deletes it (destroy true) or only detaches it.
    void RemoveControl(CAnimatedControlShell* control, bool destroy);
    void AddControlToDisplay(CAnimatedControlShell* control);

    Render3D* GetRenderer();
    // Brings a rectangle (parent coordinates) between the minimum and maximum size and keeps it
    // reachable on screen and in the parent.
    void ClampRect(RECT* rect);

    AnimatedBackground* GetAnimatedBackground() const { return m_animatedBackground; }
    unsigned GetDragState() const { return m_dragState; }
    POINT GetDragAnchor() const { return m_dragAnchor; }
    void SetMinimumSize(int width, int height)
    {
        m_minimumWidth = width;
        m_minimumHeight = height;
    }
    // The largest size is the top shell's size plus these.
    void SetExtraSize(int width, int height)
    {
        m_extraWidth = width;
        m_extraHeight = height;
    }

protected:
    // Which edges a point (parent coordinates) is near, as drag state bits.
    unsigned EdgesAt(const POINT& point) const;

    int m_unused1 = 0;
    int m_unused2 = 0;
    AnimatedBackground* m_animatedBackground = nullptr;
    int m_unused3 = 0;
    int m_minimumWidth = MinimumWidth;
    int m_minimumHeight = MinimumHeight;
    int m_extraWidth = 0;
    int m_extraHeight = 0;
    DisplayAnimationList m_animations;
    unsigned m_dragState = 0;
    POINT m_dragAnchor{0, 0};
};
