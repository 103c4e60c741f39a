#pragma once
// Three small heads-up controls of a round: the panel of the three-click swing meter (the swing
// views create it and drive the meter), the aiming control (press on the aiming arrow on the
// course and drag sideways to turn the golfer's aim) and the menu button at the bottom-left that
// opens and closes the in-game tool bar.

#include "Game/OnCourse/IndicatorShell.h"
#include "Game/Framework/Buttons.h"

class AimingArrow;
class GolfToolBar;
class ShowAnimate;
class TriClickMeter;
struct Position;

// The cursor the swing meter sets when a drag of it ends.
constexpr int kMeterDropCursor = 11008;

class ClickMeterShell : public IndicatorShell
{
public:
    ClickMeterShell(CAnimatedDisplayShell* owner, float meterSize, POINT point);
    ~ClickMeterShell() override;

    // The engine's meter, for the swing views (they show it and hand it to the golfer).
    TriClickMeter* GetMeter() const { return m_meter; }
    void ResetMeter();
    float GetMeterSize() const { return m_meterSize; }

    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    bool HitTest(POINT* point) override;
    void BeginMove(POINT point) override;
    void MoveBy(int x, int y) override;
    void EndMove() override;

private:
    TriClickMeter* m_meter = nullptr;
    float m_meterSize;
};

class RotateBtnShell : public CButtonShell
{
public:
    enum : int
    {
        CommandId = 124,
        ArrowPicture = 12019,
    };

    RotateBtnShell(CAnimatedDisplayShell* screen, ButtonInfo* info);
    ~RotateBtnShell() override;

    // The turn the drag asks for, relative to the golfer's aim: a drag of steps x pixels per step
    // (600 pixels) to the right is half a turn to the right (the way the Right key turns).
    float GetRotation() const;
    // Puts the arrow at the ball and turns it to the aim.
    void UpdateArrow(const Position& ball, float aimAngle);

    bool OnSetCursor(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    bool CanFocus() override { return false; }
    void OnParentMoved(POINT* position, SIZE* size) override {}
    UINT GetLayer() override { return 5; }
    bool HitTest(POINT* point) override;

    AimingArrow* GetArrow() const { return m_arrow; }
    // The interface panel's aiming command reads it: true while the player drags.
    bool IsDragging() const { return m_dragging != 0; }
    int GetOffset() const { return m_offset; }
    POINT GetAnchor() const { return m_anchor; }

private:
    AimingArrow* m_arrow = nullptr;
    unsigned char m_dragging = 0;
    int m_steps = 30;
    float m_pixelsPerStep = 20.0f;
    int m_offset = 0;
    POINT m_anchor{0, 0};
};

class MenuIndicatorShell : public IndicatorShell
{
public:
    enum : int
    {
        BackgroundPicture = 12002,
        DesignWidth = 48,
        DesignHeight = 36,
    };
    static constexpr POINT kDefaultPoint{6, 729};

    MenuIndicatorShell(CAnimatedDisplayShell* owner, POINT point);
    ~MenuIndicatorShell() override;

    // Whether the bar is showing and one of its shown buttons holds the point (owner coordinates).
    bool IsPointOnBar(POINT point) const;
    void HideBar();
    GolfToolBar* GetToolBar() const { return m_toolBar; }
    ShowAnimate* GetBackground() const { return m_background; }

    // Fading touches the background picture only: the bar has its own showing and hiding.
    void FadeIn(int milliseconds);
    void FadeOut(int milliseconds);
    void Fade(float value);

    bool OnMouse(ShellEvent* event) override;
    void Move(POINT* position, SIZE* size = nullptr) override;

private:
    ShowAnimate* m_background = nullptr;
    GolfToolBar* m_toolBar = nullptr;
};
