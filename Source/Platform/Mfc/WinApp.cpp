#include "Platform/Mfc/WinApp.h"

namespace
{
CWinApp* s_app = nullptr;
}

CWinApp::CWinApp()
{
    s_app = this;
}

CWinApp::~CWinApp()
{
    if (s_app == this)
        s_app = nullptr;
}

CWinApp* AfxGetApp()
{
    return s_app;
}

int CWinApp::Run()
{
    // The framework's own loop: idle processing while nothing waits, then one message at a time.
    for (;;)
    {
        LONG idleCount = 0;
        while (!PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount++))
        {
        }
        if (!PumpMessage())
            return ExitInstance();
    }
}

int CWinApp::ExitInstance()
{
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

bool CWinApp::OnIdle(LONG count)
{
    // The framework updates its user-interface state on the first idle pass and asks for no more
    // after the second.
    return count < 1;
}

bool CWinApp::PumpMessage()
{
    if (!GetMessage(&m_msgCur, nullptr, 0, 0))
        return false;
    if (!PreTranslateMessage(&m_msgCur))
    {
        TranslateMessage(&m_msgCur);
        DispatchMessage(&m_msgCur);
    }
    return true;
}

bool CWinApp::PreTranslateMessage(MSG* msg)
{
    CWnd* target = CWnd::FromHandle(msg->hwnd);
    if (target && target->PreTranslateMessage(msg))
        return true;
    if (m_pMainWnd && m_pMainWnd != target && m_pMainWnd->PreTranslateMessage(msg))
        return true;
    return false;
}

bool CWinApp::ProcessMessageFilter(int code, MSG* msg)
{
    return false;
}

int AfxWinMain(CWinApp* app, const char* commandLine, bool* startedOk)
{
    app->m_lpCmdLine = commandLine ? commandLine : "";
    if (!app->InitInstance())
    {
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        if (startedOk)
            *startedOk = false;
        return app->ExitInstance();
    }
    if (startedOk)
        *startedOk = true;
    return app->Run();
}
