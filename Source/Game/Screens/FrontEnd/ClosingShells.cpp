/*
 * Runs two full-screen dialogs that report where to go next through a result code. Both draw a
 * background and bring the cursor back when activated, then look at the pending command on each
 * Tick, turn it into a result and hand on to the base class. One offers picture buttons; the other
 * closes on a key, a left click or a timeout, its input handlers only posting a command so that
 * Tick alone decides when it counts.
 */
#include "Game/Screens/FrontEnd/ClosingShells.h"

#include "Game/Screens/FrontEnd/TitleShell.h"
#include "Game/Framework/Buttons.h"
#include "Platform/Animator/ButtonInfo.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/Commands.h"
#include "Platform/Image/Image.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"

namespace
{
const RECT kScreen = {0, 0, 800, 600};

void ShowStartScreenCursor(CShell* screen)
{
    PlaceStartScreenCursor(screen);
    // ShowCursor changes a counter and returns the new value, and the cursor shows only from zero
    // up. A counter at -3 therefore takes three calls.
    while (ShowCursor(TRUE) < 0)
    {
    }
}

struct Choice
{
    int command;
    POINT place;
    int width;
    int helpText;
};
// Commands go up by two because each entry uses two picture numbers: 1203 with 1204, 1205 with
// 1206, 1207 with 1208.
const Choice kChoices[] = {
    {CInsideNvShell::MovieChoice, {445, 239}, 308, 20071},
    {CInsideNvShell::CreditsChoice, {603, 306}, 151, 20072},
    {CInsideNvShell::UnavailableChoice, {174, 373}, 580, 20073},
};
} // namespace

CInsideNvShell::CInsideNvShell(CShell* parent) : CDialogScreen(parent, kScreen)
{
    HideStartScreenCursor();
    m_title = new AnimatedText(new TextInfo(TitleText, RECT{400, 96, 800, 120}, 14, 38, RGB(0, 0, 0)));
    // The destructor deletes the text, so it must not delete itself.
    m_title->AutoDelete(false);
    CreateBarButton(2, BackPicture, 3);
}

CInsideNvShell::~CInsideNvShell()
{
    delete m_title;
}

void CInsideNvShell::Activate()
{
    InitScreen(Background, true);
    ShowAnimation(m_title);
    for (const Choice& choice : kChoices)
    {
        // The button's command is its normal picture; the lit picture is the next number.
        ButtonInfo info(GetBmpInstance(), choice.command, choice.place, RECT{0, 0, choice.width, 40},
                        choice.command, choice.command + 1, 0, 1);
        auto* button = new CHighlightBtnShell(this, &info, nullptr, nullptr, 1.0f);
        button->SetHelpTextId(choice.helpText);
        AddFocusControl(button);
    }
    ShowStartScreenCursor(this);
    randomize();
}

bool CInsideNvShell::Tick()
{
    switch (GetCommand())
    {
    case MovieChoice:
        SetResult(MovieResult);
        PostCommand(-1);
        break;
    case CreditsChoice:
        SetResult(CreditsResult);
        PostCommand(-1);
        break;
    case UnavailableChoice:
        CErrorCommand().Show(kUnavailableText, "", 0);
        break;
    case BackCommand:
        SetResult(MainMenuResult);
        CDialogScreen::OnDone();
        break;
    default:
        break;
    }
    return CDialogScreen::Tick();
}

bool CInsideNvShell::OnBack()
{
    // The same result as BackCommand gives in Tick, so both ways back lead to one place.
    SetResult(MainMenuResult);
    return true;
}

void CInsideNvShell::CreateDoneButton()
{
    CreateBarButton(5, 2111, 7);
}

CZideExitShell::CZideExitShell(CShell* parent) : CDialogScreen(parent, kScreen)
{
    HideStartScreenCursor();
}

void CZideExitShell::Activate()
{
    InitScreen(Background, true);
    ShowStartScreenCursor(this);
    // Read after the background is set up, so that time counts towards neither limit.
    m_opened = GetTickCount();
    m_autoCloseStart = m_opened;
    randomize();
}

bool CZideExitShell::Tick()
{
    // Unsigned differences stay right even when the tick count wraps round to zero.
    const DWORD now = GetTickCount();
    if (GetCommand() == CloseCommand)
    {
        // A key or click in the first seconds is remembered until they have passed.
        if (now - m_opened > DWORD(InputDelay))
        {
            SetResult(-1);
            CDialogScreen::OnForward();
        }
        else
            PostCommand(CloseCommand);
    }
    else if (now - m_autoCloseStart > DWORD(AutoClose))
    {
        SetResult(-1);
        CDialogScreen::OnForward();
    }
    return CDialogScreen::Tick();
}

bool CZideExitShell::OnKey(ShellEvent* event)
{
    if (event->message == WM_KEYDOWN)
    {
        PostCommand(CloseCommand);
        return true;
    }
    return CDialogScreen::OnKey(event);
}

bool CZideExitShell::OnMouse(ShellEvent* event)
{
    // In a window class that takes double clicks, a quick second press arrives as WM_LBUTTONDBLCLK
    // in place of WM_LBUTTONDOWN, so both are accepted.
    if (event->message == WM_LBUTTONDOWN || event->message == WM_LBUTTONDBLCLK)
    {
        PostCommand(CloseCommand);
        return true;
    }
    return CDialogScreen::OnMouse(event);
}

bool CZideExitShell::OnBack()
{
    SetResult(-1);
    return true;
}
