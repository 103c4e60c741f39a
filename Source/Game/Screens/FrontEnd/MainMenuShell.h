#pragma once
// The main menu: the hub of the front end. Six picture buttons in one column and a quit button,
// over a background of drifting and pulsing pictures. Each button closes the menu with the top
// shell's command for the next screen; quitting ends the program at once.

#include "Game/Framework/DialogScreen.h"
#include "Platform/Utils/StampClock.h"

class Animate;

// Whether entering game setup from the menu randomizes the default settings. Set at start; the
// top shell clears it for good once the player has left a LAN game. With set true the flag takes
// value; the answer is the flag after the call.
bool DefaultsRandomizedFlag(bool set, bool value);

class CMainMenuShell : public CDialogScreen
{
public:
    enum : int
    {
        PlayNowButton = 1415,
        GameSetupButton = 1417,
        RecordBookButton = 1421,
        OptionsButton = 1423,
        PromoButton = 1425,
        NetworkButton = 1427,
        QuitPicture = 1429,
        HardwareBackground = 1018,
        SoftwareBackground = 1009,
        SpriteCount = 11,
        SpriteSortOrder = 9,
        // The background moves at most once per this many milliseconds.
        StepInterval = 10,
        // The key that opens network play (M).
        NetworkKey = 77,
    };

    explicit CMainMenuShell(CShell* parent);
    ~CMainMenuShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    bool OnForward() override;
    bool OnDone() override;

    // The top shell's command a menu button leads to (0 for any other id).
    static int ResultOfButton(int buttonId);

    // The background sprites in the order they are made (null where one was not made).
    Animate* GetSprite(int index) const;

private:
    void CreateGraphics();
    void CreateButtons();
    void AnimateBackground();
    void EnterGameSetup();

    Animate* m_sprites[SpriteCount] = {};
    StampClock m_clock;

    // Sprites A, B and C slide sideways.
    int m_offsetA = 0;
    int m_stepA = 0;
    int m_offsetB = 0;
    int m_stepB = 0;
    int m_offsetC = 0;
    int m_stepC = 0;
    // Sprites D and E pulse.
    float m_scaleD = 1.0f;
    float m_scaleStepD = 0.0f;
    float m_scaleE = 1.0f;
    float m_scaleStepE = 0.0f;
    // Sprite F drifts both ways.
    int m_offsetFX = 0;
    int m_offsetFY = 0;
    int m_stepFX = 0;
    int m_stepFY = 0;
};
