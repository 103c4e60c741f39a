#pragma once
// The three-click swing meter: a round dial in a corner of the view with a marker that runs
// around it. The first click (the click on the golfer) starts the marker from the zero mark; it
// rises to full power over a fixed time. The second click sets the power and turns the marker
// back; the third click, near the zero mark, sets the accuracy. Both results come only from the
// times of the clicks on the process clock, so the same click times always give the same swing.
//
// The meter reads the left mouse button the way the engine reads its pointing device: every press
// the host delivers while the meter runs counts, wherever on the screen it lands.

#include "EngineTypes/Player.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Win/WinTypes.h"

class TriClickMeter : public Animate
{
public:
    // Timings of the marker (milliseconds of the process clock).
    // From the zero mark to full power. The marker comes back at the same speed.
    static constexpr DWORD kRiseTime = 1200;
    // How far past the zero mark the marker travels before it stops: a third click this far from
    // the zero mark (or none at all) is the worst miss.
    static constexpr DWORD kMissTime = 200;
    // A third click this close to the zero mark is straight.
    static constexpr DWORD kStraightTime = 8;

    // The face of the dial.
    static constexpr int kFacePicture = 12240;
    // The face picture's own size (the meter is drawn at the size it is given).
    static constexpr int kFaceSize = 185;

    enum State : int
    {
        STATE_IDLE = 0,     // waiting for the first click
        STATE_POWER = 1,    // rising: the next click sets the power
        STATE_ACCURACY = 2, // returning: the next click sets the accuracy
        STATE_COMPLETE = 3, // both set; the swing can be played
    };

    // The meter stays inside an area (the view's rectangle); it is size pixels square with its
    // top-left corner at a point of that area.
    TriClickMeter(const RECT& area, float size, POINT point);
    ~TriClickMeter() override;

    // Back to the zero mark, waiting for the first click; the results are cleared.
    void ResetMeter();
    // Moves the meter's top-left corner to a point of the area (it is kept wholly inside).
    void MoveInRect(POINT point);
    // Whether a point of the area lies on the meter.
    bool PtInRect(POINT point) const;
    RECT GetMeterRect() const;

    // The first click: the marker leaves the zero mark at that time (which may be earlier than
    // the step that starts the swing). Presses of the left button made until then are not clicks
    // of this swing; presses made after it are. False (and nothing changes) unless the meter is
    // idle.
    bool Start(DWORD now);
    // The time the click that asks for the swing was made, noted by the view that took it, for
    // the swing that starts next (the swing starts a step or more later, and the marker leaves
    // the zero mark at the click all the same).
    void NoteFirstClick(DWORD time);
    // The noted first click's time, or now when none was noted or the noted one is not of this
    // swing (later than now, or older than kMostInputAge); the note is used up.
    DWORD TakeFirstClick(DWORD now);
    // The time of an input to the meter: the time its message was made, when that lies within
    // kMostInputAge before now; now otherwise.
    static DWORD InputTime(DWORD made, DWORD now);
    static constexpr DWORD kMostInputAge = 2000;
    // The second or third click at a time; false when the meter takes no click now (idle,
    // complete, or a time before the last click).
    bool Click(DWORD now);
    // Brings the meter to a time: the left-button presses the host delivered since the last look
    // become clicks at their own times, and the marker's ends apply (no second click by the top
    // is full power; no third click by the end of travel is the worst miss).
    void Update(DWORD now);

    bool IsRunning() const { return m_state == STATE_POWER || m_state == STATE_ACCURACY; }
    bool IsComplete() const { return m_state == STATE_COMPLETE; }
    State GetState() const { return m_state; }
    // Power 0 to 1 (set from the second click on).
    float GetPower() const { return m_power; }
    // Accuracy -1 to 1: below 0 early (a hook), above 0 late (a slice), 0 straight.
    float GetAccuracy() const { return m_accuracy; }
    // The result as the engine's swing record: power and accuracy go into it; false (and the
    // record unchanged) while the meter is not complete.
    bool FillSwing(SWINGINFO_MSG& swing) const;
    // Where the marker stands at a time: 0 the zero mark, 1 full power, below 0 past the zero
    // mark (down to -kMissTime / kRiseTime at the end of travel).
    float MarkerAt(DWORD now) const;
    // The marker as last brought up to date.
    float GetMarker() const { return m_marker; }

    // The results of click times alone (start, second click, third click), as the meter works
    // them out; a second click at or after the top is full power, and a third click at or after
    // the end of travel the worst miss.
    static float PowerOf(DWORD start, DWORD second);
    static float AccuracyOf(DWORD start, DWORD second, DWORD third);

    // Whether a meter still exists: a golfer may hold the meter of a view that has gone.
    static bool IsLive(const TriClickMeter* meter);

    bool NextFrame(float progress) override;
    void Draw(Canvas& canvas) const override;
    const char* KindName() const override { return "TriClickMeter"; }

private:
    // The press number of the left button that has already been taken (or passed over).
    void TakeHostPresses(DWORD now);
    void ApplyEnds(DWORD now);

    RECT m_area;
    float m_size;
    POINT m_point{0, 0};
    State m_state = STATE_IDLE;
    DWORD m_start = 0;
    DWORD m_turn = 0;
    DWORD m_last = 0;
    float m_power = 0.0f;
    float m_accuracy = 0.0f;
    float m_marker = 0.0f;
    unsigned m_pressesTaken = 0;
    bool m_firstClickNoted = false;
    DWORD m_firstClick = 0;
};
