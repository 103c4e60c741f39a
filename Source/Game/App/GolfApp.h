#pragma once
// The program's application object: boots the engine, creates the main window and the top shell,
// runs the idle-driven main loop over the shell tree (paced by the host's presentation of frames),
// and tears everything down in order.

#include "Game/Shells/ShellHost.h"
#include "Platform/Mfc/WinApp.h"

class CAppShell;
class CGolfCommand;
class CGolfKernel;
class CMainFrame;
class CMessageShell;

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

    // The host's services as the shell tree has them (ShellHost, which says what each does).
    static void PostShellMessage(int id, intptr_t data);
    static void SendShellMessage(int id, intptr_t data);
    static void PresentFrame();
    static bool IsMessagePending();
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
    // On the way out: what the player has not seen and cannot be kept for the next run is shown.
    void ShowWhatCannotBeKept();

    CGolfKernel* m_kernel = nullptr;
    CGolfCommand* m_command = nullptr;
    CAppShell* m_topShell = nullptr;
    CMessageShell* m_messageShell = nullptr;
    HANDLE m_instanceMarker = nullptr;
};
