/*
 * Shows a picture and a line of text while a HostSettingsWait watches for the host's settings.
 * Activate starts the wait, then Tick polls it and OnMessage looks for the settings in incoming
 * events. Each way out ends in GoOn or GoBack, which set the result and post the closing command;
 * m_closing lets only the first of them act.
 */
#include "Game/Screens/Network/NetworkWaitScreen.h"

#include "Engine/Commands.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/FwdBkScreen.h"
#include "Game/Shells/Shell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Window.h"

namespace
{
const RECT kNetWaitScreenRect = {0, 0, 800, 600};
const COLORREF kNetWaitTextBlack = RGB(0, 0, 0);
const int kNetWaitBackKind = 2;
} // namespace

NetworkWaitScreen::NetworkWaitScreen(int textId, int result, int gaveUpText, DWORD bound)
    : CDialogScreen(CShell::GetAppShell(), kNetWaitScreenRect), m_textId(textId), m_goOnResult(result),
      m_gaveUpText(gaveUpText), m_wait(bound)
{
}

NetworkWaitScreen::~NetworkWaitScreen()
{
    // Both are still null if Activate never ran, and deleting null does nothing.
    delete m_picture;
    delete m_text;
}

void NetworkWaitScreen::Activate()
{
    InitScreen(1, true);
    m_picture = new ShowAnimate(new SurfaceFrame(Picture, POINT{195, 174}, 1.0f, GetTxtInstance()), 9, 1);
    // The destructor deletes the picture and the text, so neither may also delete itself when its
    // animation ends.
    m_picture->AutoDelete(false);
    AddBackgroundAnimation(m_picture);
    auto* info = new TextInfo(m_textId, RECT{220, 236, 420, 286}, 14, 22, kNetWaitTextBlack);
    info->SetFont(14, "Arial", false, false);
    m_text = new AnimatedText(info);
    m_text->AutoDelete(false);
    ShowAnimation(m_text);
    // The way back to the lobby.
    CreateBarButton(kNetWaitBackKind, CFwdBkScreen::BackArt, CFwdBkScreen::BackSound);
    DbgDebugMsg(1, "Network wait: waiting for the host (text %d)\n", m_textId);
    if (m_wait.Start())
        GoOn();
}

bool NetworkWaitScreen::Tick()
{
    // Tested first, so settings that are there win over a lost host or a passed bound seen in the
    // same tick.
    if (m_wait.Arrived())
        GoOn();
    else if (m_wait.HostGone())
    {
        // Nothing the host sets up can come any more: the player hears so at once, not when the
        // bound has passed.
        m_wait.End();
        DbgDebugMsg(1, "Network wait: the host has gone; back to the lobby\n");
        CErrorCommand().Show(TextHostGone, Caption, 0);
        GoBack();
    }
    else if (m_wait.Expired())
    {
        m_wait.End();
        CErrorCommand().Show(m_gaveUpText, Caption, 0);
        GoBack();
    }
    return CDialogScreen::Tick();
}

bool NetworkWaitScreen::OnMessage(ShellEvent* event)
{
    // The event still goes to the base afterwards, even when it closes the screen.
    if (m_wait.IsSettings(event))
        GoOn();
    return CDialogScreen::OnMessage(event);
}

bool NetworkWaitScreen::OnBack()
{
    m_wait.End();
    GoBack();
    return true;
}

void NetworkWaitScreen::GoOn()
{
    // Without this guard a second ending would replace the result and post another command:
    // settings that arrive after back must not turn ResultBack into m_goOnResult.
    if (m_closing)
        return;
    m_closing = true;
    DbgDebugMsg(1, "Network wait: the host's settings are here\n");
    SetResult(m_goOnResult);
    PostCommand(-1);
}

void NetworkWaitScreen::GoBack()
{
    if (m_closing)
        return;
    m_closing = true;
    // Behind the guard, so the game is left at most once, and not at all after GoOn.
    HostSettingsWait::LeaveGame();
    SetResult(ResultBack);
    PostCommand(-1);
}
