#pragma once
// The two camera views: the dynamic one flies its camera by the "DynamicCamera" script and lets
// the player look about and move; the static one cuts between the swing and landing views of the
// "StaticCamera" script.

#include "Game/OnCourse/CameraShell.h"

class DynamicCameraShell : public CameraShell
{
public:
    // Mouse-look factors: overall speed, horizontal and vertical.
    static constexpr float kLookSpeed = 3.0f;
    static constexpr float kLookHorizontal = 0.035f;
    static constexpr float kLookVertical = 0.18f;
    static constexpr DWORD kHudFade = 600;

    explicit DynamicCameraShell(const RECT& rect);

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void OnFlagView() override;
    void OnSwingView() override;
    void OnLandingView() override;

    float GetLookPitch() const { return m_lookPitch; }
    float GetLookPan() const { return m_lookPan; }
    float GetOrbitX() const { return m_orbitX; }
    float GetOrbitY() const { return m_orbitY; }
    void SetLookPitch(float pitch) { m_lookPitch = pitch; }

protected:
    // The view's centre in its own coordinates.
    POINT Centre() const;
    // Puts the cursor on a point of the view (its own coordinates).
    void PutCursorAt(POINT local);

    POINT m_savedCursor{0, 0};
    float m_lookPitch = 0.0f;
    float m_lookPan = 0.0f;
    float m_orbitX = 0.0f;
    float m_orbitY = 0.0f;
};

class StaticCameraShell : public CameraShell
{
public:
    explicit StaticCameraShell(const RECT& rect);

    void Activate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void OnFlagView() override;
    void OnSwingView() override;
    void OnLandingView() override;
};
