#pragma once
// The shot clock: a local human golfer has a number of seconds for each shot. The clock counts
// them down at the top of the screen, and when the time runs out it counts a violation in the
// golfer's record, warns for the first two and adds a penalty stroke from the third on; the
// golfer's violations show as up to five markers. The interface panel starts and stops it.

#include "Game/Framework/ControlShell.h"
#include "Platform/Utils/StampClock.h"

class AnimatedText;
class CAnimatedDisplayShell;
class CPlayer;
class HumanPlayer;
class InterfaceControlShell;
class NameDisplayShell;
class ShowAnimate;

class CShotClockShell : public CAnimatedControlShell
{
public:
    enum : int
    {
        DefaultLimit = 60,
        MarkerCount = 5,
        BackgroundPicture = 12500,
        DigitPictures = 12501,  // 0..9; the tens use 0..6 of them
        MarkerPictures = 12511, // 12511 for the first two, 12512 for the rest
        NormalOverlayPicture = 12513,
        WarningDigitPictures = 12514, // 0..9; the warning tens digit is its 0
        WarningOverlayPicture = 12524,
        TitleText = 24490,
        ViolationCaption = 24491, // the texts of the violations follow it
        // The clock's face blinks this often once the time is up (ms).
        BlinkInterval = 800,
    };

    CShotClockShell(CAnimatedDisplayShell* owner, InterfaceControlShell* panel, int limitSeconds,
                    NameDisplayShell* nameDisplay);
    ~CShotClockShell() override;

    bool Tick() override;
    virtual void Hide();
    virtual void Show();

    void SetTimeLimit(int seconds);
    void StartClock(CPlayer* player);
    void StopClock();
    void OnTimeExpired();

    bool IsCounting() const { return m_counting; }
    bool IsClockShown() const { return m_clockShown; }
    bool GetBlinkPhase() const { return m_blinkPhase; }
    int GetSeconds() const { return m_seconds; }
    int GetLimit() const { return m_limit; }
    CPlayer* GetCurrentPlayer() const;
    // The pictures making up the face now: the overlay, the tens digit and the units digit.
    ShowAnimate* GetFacePicture(int index) const { return index >= 0 && index < 3 ? m_face[index] : nullptr; }
    ShowAnimate* GetMarker(int index) const
    {
        return index >= 0 && index < MarkerCount ? m_markers[index] : nullptr;
    }
    ShowAnimate* GetBackground() const { return m_background; }
    AnimatedText* GetTitle() const { return m_title; }
    // The golfer's violations as the clock shows them: the record's count, kept to 0..5.
    static int ViolationsOf(CPlayer* player);

protected:
    struct Entry
    {
        HumanPlayer* player;
        Entry* next;
    };

    void PickFace(int number);
    void StartFace();
    void StopFace();
    void StartPicture(Animate* picture);
    void StopPicture(Animate* picture);
    ShowAnimate* MakePicture(int bitmapId, int x, int y);
    // Puts the golfer's new score on the name display after a penalty stroke.
    virtual void ShowPlayerScore(CPlayer* player);

    CAnimatedDisplayShell* m_ownerDisplay;
    InterfaceControlShell* m_panel;
    float m_scale;
    AnimatedText* m_title = nullptr;
    int m_originX = 350;
    int m_originY = 0;
    ShowAnimate* m_background = nullptr;
    ShowAnimate* m_normalOverlay = nullptr;
    ShowAnimate* m_tens[7] = {};
    ShowAnimate* m_units[10] = {};
    ShowAnimate* m_warningOverlay = nullptr;
    ShowAnimate* m_warningTens = nullptr;
    ShowAnimate* m_warningUnits[10] = {};
    ShowAnimate* m_markers[MarkerCount] = {};
    ShowAnimate* m_face[3] = {nullptr, nullptr, nullptr};
    int m_limit = DefaultLimit;
    int m_seconds = DefaultLimit;
    NameDisplayShell* m_nameDisplay;
    StampClock m_stopwatch;
    bool m_counting = false;
    bool m_clockShown = false;
    bool m_blinkPhase = false;
    Entry* m_current = nullptr;
    Entry* m_entries = nullptr;
};
