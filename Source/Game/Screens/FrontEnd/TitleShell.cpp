/*
 * Runs the title screen shown at start-up and keeps the mouse cursor hidden on it. Activate notes
 * the start time and posts a wait command; Tick answers that command by posting it again until the
 * time is up, then sets the result and ends the screen. The two cursor functions stand outside the
 * class so that another start screen can share them.
 */
#include "Game/Screens/FrontEnd/TitleShell.h"

#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Window.h"

namespace
{
const RECT kScreen = {0, 0, 800, 600};
const RECT kCornerTextBox = {0, 0, 100, 20};
const POINT kCornerTextPlace = {700, 580};
const POINT kCursorPoint = {150, 180};
const COLORREF kWhite = 0xFFFFFF;
// Deep navy, RGB(0, 36, 78), as the window system writes colours.
const COLORREF kCornerTextOn = 0x4E2400;
const int kCornerTextFormat = 38;
} // namespace

void HideStartScreenCursor()
{
    // ShowCursor only steps a counter and answers its new value; the cursor is hidden once that
    // falls below zero, so one call may not be enough.
    while (ShowCursor(FALSE) >= 0)
    {
    }
}

void PlaceStartScreenCursor(CShell* screen)
{
    POINT point = kCursorPoint;
    screen->LocalToGlobalPoint(&point);
    SetCursorPos(point.x, point.y);
}

TitleShell::TitleShell(CShell* parent) : CDialogScreen(parent, kScreen)
{
    HideStartScreenCursor();
}

TitleShell::~TitleShell()
{
    delete m_cornerText;
}

void TitleShell::Activate()
{
    InitScreen(Background, true);
    m_startTime = GetTickCount();
    PostCommand(WaitCommand);
    PlaceStartScreenCursor(this);

    TextInfo* info = new TextInfo(CornerTextId, kCornerTextBox, 12, kCornerTextFormat, kWhite);
    info->SetTextColorOn(kCornerTextOn, COLOUR_NONE);
    info->SetFont(12, "Arial", false, false);
    // A text left from an earlier Activate goes first. With AutoDelete off, this screen owns the
    // text and deletes it itself.
    delete m_cornerText;
    m_cornerText = new AnimatedText(info);
    m_cornerText->MoveAnim(kCornerTextPlace.x, kCornerTextPlace.y);
    m_cornerText->AutoDelete(false);
    ShowAnimation(m_cornerText);
}

bool TitleShell::Tick()
{
    if (GetCommand() == WaitCommand)
    {
        // Unsigned differences: right across the wrap of the tick count.
        if (GetTickCount() - m_startTime > DWORD(ShowTime))
        {
            SetResult(Result);
            PostCommand(-1);
        }
        else
            PostCommand(WaitCommand);
    }
    return CDialogScreen::Tick();
}

bool TitleShell::OnKey(ShellEvent* event)
{
    return CDialogScreen::OnKey(event);
}

bool TitleShell::OnMouse(ShellEvent* event)
{
    return CDialogScreen::OnMouse(event);
}
