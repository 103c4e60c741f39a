#pragma once
// The application framework's application object and its start-up function.

#include "Platform/Mfc/Types.h"
#include "Platform/Mfc/Wnd.h"

class CWinApp
{
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual bool InitInstance() { return true; }
    virtual int Run();
    virtual int ExitInstance();
    virtual bool OnIdle(LONG count);
    virtual bool PumpMessage();
    virtual bool PreTranslateMessage(MSG* msg);
    virtual bool ProcessMessageFilter(int code, MSG* msg);
    // The message PumpMessage took last.
    const MSG& CurrentMessage() const { return m_msgCur; }

    CWnd* m_pMainWnd = nullptr;
    CString m_lpCmdLine;
    HINSTANCE m_hInstance = nullptr;

protected:
    MSG m_msgCur{};
};

CWinApp* AfxGetApp();

// Runs the application: InitInstance, then Run; when InitInstance fails, ExitInstance runs and
// startedOk is false.
int AfxWinMain(CWinApp* app, const char* commandLine, bool* startedOk = nullptr);
