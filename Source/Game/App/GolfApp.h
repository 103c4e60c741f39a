#pragma once
// The program's application object: boots the engine, creates the main window and the top shell,
// runs the idle-driven main loop over the shell tree (paced by the host's presentation of frames),
// and tears everything down in order.

#include "Platform/Mfc/WinApp.h"

class CAppShell;
class CGolfCommand;
class CGolfKernel;
class CMainFrame;
class CMessageShell;

// The exported handle of the main window, read by the engine libraries.
extern HWND gHWND;

class CGolfApp : public CWinApp
{
public:
    CGolfApp();
    ~CGolfApp() override;

    bool InitInstance() override;
    int Run() override;
    int ExitInstance() override;
    bool ProcessMessageFilter(int code, MSG* msg) override;

    int RunGameLoop();

    static void PostShellMessage(int id, intptr_t data);
    static void SendShellMessage(int id, intptr_t data);
    // Ends a step of the main loop: the host shows the frame and waits for the display's next
    // refresh (not at all with --fast or on the tests' clock), so the loop never spins a core.
    static void PresentFrame();
    static bool IsMessagePending();
    // Removes every queued key message, then every queued mouse message; answers whether a key
    // or a mouse message other than a move was among them.
    static bool FlushInputMessages();
    static bool HasEnoughMemory();
    static void DebugTrace(const char* format, ...) {}

    CGolfKernel* GetKernelObject() const { return m_kernel; }
    CGolfCommand* GetCommand() const { return m_command; }
    CAppShell* GetTopShell() const { return m_topShell; }
    CMainFrame* GetMainFrame() const;
    CMessageShell* GetMessageShell() const { return m_messageShell; }
    HANDLE GetInstanceMarker() const { return m_instanceMarker; }

    // The trace file of each run, in the user folder.
    static const char* kTraceFile;
    static constexpr size_t kMemoryProbeSize = 50000000;

private:
    CGolfKernel* m_kernel = nullptr;
    CGolfCommand* m_command = nullptr;
    CAppShell* m_topShell = nullptr;
    CMessageShell* m_messageShell = nullptr;
    HANDLE m_instanceMarker = nullptr;
};
