#pragma once
// The bottom-row panel on which the golfer picks a kind of shot set-up (from a button bar) and
// fine-tunes it with a slider. The set-up lives in the engine's shot record; after each change the
// owner (the interface panel) applies it to the golfer at once.

#include "Game/OnCourse/IndicatorShell.h"
#include "Platform/Engine/GolfShot.h"

class Animate;
class AnimatedText;
class ShotSetupButtonBar;

class ShotSetupIndicatorShell : public IndicatorShell
{
public:
    enum : int
    {
        kTrack = 12020,
        kKnob = 12021,
        kBackground = 12023,
        kTypeButtonLit = 12024,
        kTypeButton = 12025,
        kFirstTypeButton = 25000, // the bar's buttons and the type names, 25000 + type
        kFirstLabel = 25100,      // the slider's end labels, 25100 + 4 x type (low) and + 1 (high)
        kApplyCommand = 108,      // tells the owner to apply the shot
        kTypeCount = 6,
        kFixedType = 4,  // a set-up without a slider
        kNoBarType = 5,  // a set-up whose type cannot be changed from the panel
    };

    // The slider table: per type, (offset, scale) for the parameters below.
    static const float kSliderTable[kTypeCount][8];
    static const int kSliderParameters[4];

    ShotSetupIndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint);
    ~ShotSetupIndicatorShell() override;

    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    bool Open() override;
    bool Close() override;

    void SetType(int type);
    int GetType() const { return m_type; }
    // Sets the slider (kept within 0 to 1), applies the type's table to the shot and tells the
    // owner.
    void ApplySlider(float value);
    float GetSlider() const { return m_slider; }
    bool IsPointOnBar(POINT point);
    void HideBar();

    void FadeIn(int milliseconds);
    void FadeOut(int milliseconds);
    void Fade(float value);

    GolfShotC& GetShot() { return m_shot; }
    const GolfShotC& GetShot() const { return m_shot; }
    ShotSetupButtonBar* GetButtonBar() const { return m_bar; }
    bool IsSliding() const { return m_sliding; }
    bool IsSliderEnabled() const { return m_sliderEnabled; }
    const RECT& GetKnobBox() const { return m_knobBox; }
    const RECT& GetTrackBox() const { return m_trackBox; }
    const RECT& GetTypeButtonBox() const { return m_typeButtonBox; }
    Animate* GetTypeButton() const { return m_typeButton; }
    AnimatedText* GetTypeText() const { return m_typeText; }
    AnimatedText* GetLeftLabel() const { return m_leftLabel; }
    AnimatedText* GetRightLabel() const { return m_rightLabel; }

private:
    void SetHover(bool lit);
    void SlideTo(int localX, int grabOffset);

    RECT m_knobBox{0, 0, 0, 0};
    RECT m_trackBox{0, 0, 0, 0};
    RECT m_leftLabelBox{0, 0, 0, 0};
    RECT m_rightLabelBox{0, 0, 0, 0};
    RECT m_typeButtonBox{0, 0, 0, 0};
    float m_slider = 0.5f;
    Animate* m_knob = nullptr;
    Animate* m_track = nullptr;
    Animate* m_typeButton = nullptr;
    Animate* m_background = nullptr;
    ShotSetupButtonBar* m_bar = nullptr;
    AnimatedText* m_leftLabel = nullptr;
    AnimatedText* m_rightLabel = nullptr;
    AnimatedText* m_typeText = nullptr;
    bool m_sliding = false;
    bool m_sliderEnabled = true;
    int m_grabOffset = 0;
    int m_type = 0;
    GolfShotC m_shot;
};
