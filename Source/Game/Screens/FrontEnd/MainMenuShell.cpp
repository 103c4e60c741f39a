#include "Game/Screens/FrontEnd/MainMenuShell.h"

#include "EngineTypes/GameSettings.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Framework/Buttons.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/ButtonInfo.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Window.h"

#include <cstdint>

namespace
{
const RECT kScreen = {0, 0, 800, 600};
const POINT kCursorPoint = {420, 300};

bool s_defaultsRandomized = true;

bool IsHardwareDisplay()
{
    // Without a display there is nothing to fall back from; draw as on the usual hardware.
    CDisplay* display = GetDisplay();
    return !display || display->IsHardware();
}

// The buttons in the order they are made, which is also the order the keyboard focus takes.
struct MenuButton
{
    int command;
    POINT place;
    int width;
    int height;
    int picture;
    int state;
    int helpText;
};
const MenuButton kButtons[] = {
    {CMainMenuShell::PlayNowButton, {430, 243}, 176, 38, 1415, BUTTON_OFF, 20000},
    {CMainMenuShell::GameSetupButton, {406, 291}, 158, 38, 1417, BUTTON_ON, 20001},
    {CMainMenuShell::OptionsButton, {376, 435}, 130, 38, 1423, BUTTON_OFF, 20004},
    {CMainMenuShell::RecordBookButton, {379, 387}, 211, 38, 1421, BUTTON_OFF, 20003},
    {CMainMenuShell::NetworkButton, {389, 339}, 201, 38, 1427, BUTTON_OFF, 20002},
    {CMainMenuShell::PromoButton, {380, 483}, 272, 38, 1425, BUTTON_OFF, 20005},
    {BAR_DONE, {8, 557}, 66, 39, CMainMenuShell::QuitPicture, BUTTON_OFF, 20006},
};

// The background pictures in the order they are made. The last two stand on every display; the
// others only where the display draws in hardware.
struct Sprite
{
    int picture;
    POINT place;
    bool hardwareOnly;
    bool started;
};
const Sprite kSprites[CMainMenuShell::SpriteCount] = {
    {1010, {0, 0}, true, false},      // D: pulses
    {1011, {0, 0}, true, false},      // E: pulses
    {1012, {500, 0}, true, false},    // A: slides
    {1014, {0, 0}, true, false},      // C: slides
    {1013, {30, 0}, true, false},     // B: slides
    {1019, {450, 250}, true, false},  // F: drifts
    {1021, {0, 30}, true, false},     // still
    {1020, {0, 0}, true, true},       // started at once
    {1015, {5, 8}, true, false},      // still
    {1432, {485, 128}, false, false}, // the game's name, on every display
    {1431, {0, 0}, false, false},     // the picture beside the buttons, on every display
};
enum SpriteIndex
{
    SpriteD = 0,
    SpriteE = 1,
    SpriteA = 2,
    SpriteC = 3,
    SpriteB = 4,
    SpriteF = 5,
};

// Moves a value on by its step and turns the step round once the value has left its range; the
// value keeps what it reached, and only the next step goes back.
template <class T> void Bounce(T& value, T& step, T low, T high)
{
    value += step;
    if (value < low || value > high)
        step = -step;
}
} // namespace

bool DefaultsRandomizedFlag(bool set, bool value)
{
    if (set)
        s_defaultsRandomized = value;
    return s_defaultsRandomized;
}

CMainMenuShell::CMainMenuShell(CShell* parent) : CDialogScreen(parent, kScreen)
{
    while (ShowCursor(FALSE) >= 0)
    {
    }
}

CMainMenuShell::~CMainMenuShell()
{
    // Each sprite leaves the display's list as it is deleted.
    for (Animate*& sprite : m_sprites)
    {
        delete sprite;
        sprite = nullptr;
    }
}

void CMainMenuShell::Activate()
{
    InitScreen(IsHardwareDisplay() ? HardwareBackground : SoftwareBackground, true);
    CreateGraphics();
    CreateButtons();
    POINT point = kCursorPoint;
    LocalToGlobalPoint(&point);
    SetCursorPos(point.x, point.y);
    while (ShowCursor(TRUE) < 0)
    {
    }
    randomize();
    m_clock.Stamp(0);
}

void CMainMenuShell::CreateGraphics()
{
    const bool hardware = IsHardwareDisplay();
    for (int i = 0; i < SpriteCount; ++i)
    {
        const Sprite& sprite = kSprites[i];
        if (sprite.hardwareOnly && !hardware)
            continue;
        auto* frame =
            new SurfaceFrame(static_cast<uint16_t>(sprite.picture), sprite.place, 1.0f, GetBmpInstance());
        auto* animation = new ShowAnimate(frame, SpriteSortOrder, 1, 0);
        animation->AutoDelete(false);
        m_sprites[i] = animation;
        if (sprite.started)
            ShowAnimation(animation);
        else
            AddBackgroundAnimation(animation);
    }
    m_scaleD = 1.0f;
    m_scaleStepD = 0.01f;
    m_scaleE = 1.0f;
    m_scaleStepE = -0.005f;
    m_offsetA = 500;
    m_stepA = -1;
    m_offsetC = 0;
    m_stepC = -2;
    m_offsetB = 30;
    m_stepB = 1;
    m_offsetFX = 450;
    m_offsetFY = 250;
    m_stepFX = 1;
    m_stepFY = 1;
}

void CMainMenuShell::CreateButtons()
{
    for (const MenuButton& button : kButtons)
    {
        // The button's picture is drawn while it is unlit, and the next number while it is lit.
        ButtonInfo info(GetBmpInstance(), button.command, button.place,
                        RECT{0, 0, button.width, button.height}, button.picture, button.picture + 1, 0,
                        button.state);
        auto* control = new CHighlightBtnShell(this, &info, nullptr, nullptr, 1.0f);
        control->SetHelpTextId(button.helpText);
        AddFocusControl(control);
    }
}

Animate* CMainMenuShell::GetSprite(int index) const
{
    return (index >= 0 && index < SpriteCount) ? m_sprites[index] : nullptr;
}

int CMainMenuShell::ResultOfButton(int buttonId)
{
    switch (buttonId)
    {
    case PlayNowButton:
        return APP_PLAY_NOW_PLAYERS;
    case GameSetupButton:
        return APP_GAME_SETUP;
    case OptionsButton:
        return APP_OPTIONS;
    case RecordBookButton:
        return APP_RECORD_BOOK;
    case NetworkButton:
        return APP_LOGIN;
    case PromoButton:
        return APP_PROMO_SCREEN;
    default:
        return 0;
    }
}

void CMainMenuShell::AnimateBackground()
{
    // The moving sprites exist only on a hardware display.
    if (!IsHardwareDisplay())
        return;
    if (m_clock.LastStamp(0) < static_cast<DWORD>(StepInterval))
        return;
    m_clock.Stamp(0);

    // The screen's rectangle is in its parent's coordinates, as the sprites' places are.
    const RECT* rect = GetRect();
    const int x0 = rect->left;
    const int y0 = rect->top;

    Bounce(m_offsetA, m_stepA, 0, 600);
    if (m_sprites[SpriteA])
        m_sprites[SpriteA]->MoveAnim(x0 + m_offsetA, y0, 0);
    Bounce(m_offsetB, m_stepB, 0, 450);
    if (m_sprites[SpriteB])
        m_sprites[SpriteB]->MoveAnim(x0 + m_offsetB, y0, 0);
    Bounce(m_offsetC, m_stepC, 0, 500);
    if (m_sprites[SpriteC])
        m_sprites[SpriteC]->MoveAnim(x0 + m_offsetC, y0, 0);

    Bounce(m_scaleD, m_scaleStepD, 0.2f, 3.0f);
    if (m_sprites[SpriteD])
        m_sprites[SpriteD]->ScaleAnim(m_scaleD);
    Bounce(m_scaleE, m_scaleStepE, 0.1f, 3.8f);
    if (m_sprites[SpriteE])
        m_sprites[SpriteE]->ScaleAnim(m_scaleE);

    // Both offsets move before either step turns.
    m_offsetFX += m_stepFX;
    m_offsetFY += m_stepFY;
    if (m_offsetFX < 0 || m_offsetFX > 450)
        m_stepFX = -m_stepFX;
    if (m_offsetFY < 0 || m_offsetFY > 250)
        m_stepFY = -m_stepFY;
    if (m_sprites[SpriteF])
        m_sprites[SpriteF]->MoveAnim(x0 + m_offsetFX, y0 + m_offsetFY, 0);
}

void CMainMenuShell::EnterGameSetup()
{
    SetResult(APP_GAME_SETUP);
    if (DefaultsRandomizedFlag(false, false))
    {
        CSystemCommand().GetGameSettings()->RandomizeTheDefaults();
        DefaultsRandomizedFlag(true, true);
    }
    PostCommand(-1);
}

bool CMainMenuShell::Tick()
{
    AnimateBackground();
    const int command = GetCommand();
    if (command == GameSetupButton)
        EnterGameSetup();
    else if (const int result = ResultOfButton(command))
    {
        SetResult(result);
        PostCommand(-1);
    }
    return CDialogScreen::Tick();
}

bool CMainMenuShell::OnKey(ShellEvent* event)
{
    if (CDialogScreen::OnKey(event))
        return true;
    // One press opens network play once: its release and its character are not a second request
    // (the menu can stay open after one, when this build has no network play).
    if (event->message == WM_KEYDOWN && event->x == NetworkKey)
        PostCommand(NetworkButton);
    return false;
}

bool CMainMenuShell::OnMouse(ShellEvent* event)
{
    return CDialogScreen::OnMouse(event);
}

bool CMainMenuShell::OnForward()
{
    EnterGameSetup();
    return true;
}

bool CMainMenuShell::OnDone()
{
    SetResult(-1);
    PostCommand(-1);
    return true;
}
