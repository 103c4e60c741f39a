#pragma once
// The swing views: the camera views a level creates. Each carries the click meter of a human
// golfer's swing; while the cursor rests on the golfer the golfer addresses the ball, a click
// hides the heads-up panels and sends the swing to the golfer's control, and the view waits until
// the ball has come to rest or the golfer is back before the shot. While the meter runs, a press
// of the left button (which the meter reads from the host) does nothing else, and the space bar
// clicks the meter.

#include "Game/OnCourse/CameraShells.h"

class ClickMeterShell;
class TriClickMeter;

// The swing behaviour both views share, driven by the view that owns it.
class SwingViewParts
{
public:
    // The cursor resources of the swing views.
    static constexpr int kAddressCursor = 11008;
    static constexpr int kBallCursor = 11013;
    // Player flag bits under which a click on the ball is the ball's (no swing).
    static constexpr uint32_t kBallFlags = 0x800 | 0x100;
    // Control methods of the golfers who swing with the click meter.
    static constexpr int kMeterMethodA = 1024;
    static constexpr int kMeterMethodB = 2048;

    SwingViewParts(CameraShell* view, DWORD fade, int reach, bool dynamic);
    // Builds the meter as a child of the view, placed for the screen.
    void CreateMeter();
    ClickMeterShell* GetMeter() const { return m_meter; }
    // The meter's engine part, or null.
    TriClickMeter* GetTriClickMeter() const;
    // The meter is gone with the view's children.
    void ForgetMeter() { m_meter = nullptr; }

    // What the views' Tick, OnSetCursor, OnMouse and OnKey do before their bases.
    void BeforeTick();
    bool SetCursor(ShellEvent* event);
    // True when the event was the swing view's own (consumed).
    bool Mouse(ShellEvent* event);
    bool Key(ShellEvent* event);
    // Whether a point (parent coordinates) lies in the swing area.
    bool InSwingArea(POINT point);
    // Whether the view has come round to the golfer whose turn it is (no swing view waiting, no
    // camera move under way): until then the turn has not begun for the player, and a click
    // (perhaps meant for the last stroke) starts nothing.
    bool ViewSettled();

private:
    PlayerControlShell* Control() const;
    void ShowMeter(bool show);
    // Whether a screen that is not the round's own (a modal screen or dialog over it) holds the
    // keys.
    bool IsCoveredByScreen() const;
    void StartSwing();
    void WaitSwing();
    bool HardwareDisplay() const;

    CameraShell* m_view;
    ClickMeterShell* m_meter = nullptr;
    DWORD m_fade;
    int m_reach;
    bool m_dynamic;
    // When the click that asked for the swing was made.
    DWORD m_swingClick = 0;
};

class DynamicSwingCameraShell : public DynamicCameraShell
{
public:
    explicit DynamicSwingCameraShell(const RECT& rect);

    int Deactivate() override;
    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;

    ClickMeterShell* GetClickMeter() const { return m_parts.GetMeter(); }
    SwingViewParts& Parts() { return m_parts; }

private:
    SwingViewParts m_parts;
};

class StaticSwingCameraShell : public StaticCameraShell
{
public:
    explicit StaticSwingCameraShell(const RECT& rect);

    int Deactivate() override;
    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;

    ClickMeterShell* GetClickMeter() const { return m_parts.GetMeter(); }
    SwingViewParts& Parts() { return m_parts; }

private:
    SwingViewParts m_parts;
};
