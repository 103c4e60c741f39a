/*
 * Passes the shell loops' requests on to the main window, the host backend and the message queue.
 * The application and the backend are looked up anew on each call and nothing is cached, so a
 * post, send or present made before they exist simply does nothing.
 */
#include "Game/Shells/ShellHost.h"

#include "Game/Shells/ShellMessages.h"
#include "Platform/Mfc/WinApp.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"

HWND gHWND = nullptr;

void ShellHost::PostShellMessage(int id, intptr_t data)
{
    if (CWinApp* app = AfxGetApp())
        if (app->m_pMainWnd)
            app->m_pMainWnd->PostMessage(WM_SHELL_MESSAGE, static_cast<WPARAM>(id), data);
}

void ShellHost::SendShellMessage(int id, intptr_t data)
{
    if (CWinApp* app = AfxGetApp())
        if (app->m_pMainWnd)
            app->m_pMainWnd->SendMessage(WM_SHELL_MESSAGE, static_cast<WPARAM>(id), data);
}

void ShellHost::PresentFrame()
{
    if (IHostBackend* host = GetHostBackend())
        host->PresentFrame();
}

bool ShellHost::IsMessagePending()
{
    MSG msg;
    return PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

bool ShellHost::FlushInputMessages()
{
    bool any = false;
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        any = true;
    // A queue holding only moves is emptied yet answers false.
    while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
        if (msg.message != WM_MOUSEMOVE)
            any = true;
    return any;
}
