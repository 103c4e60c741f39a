#include "Game/App/GolfApp.h"

#include "Game/App/MainFrame.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Game/App/AppShell.h"
#include "Game/Framework/MessageBox.h"
#include "Game/Framework/MessageShell.h"
#include "Game/Screens/Network/RememberedPasswords.h"
#include "Game/Shells/ShellHost.h"
#include "Engine/Golf/GolfPhysics.h"
#include "Platform/Language/Language.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Utils/InstallDir.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Registry.h"
#include "Platform/Win/Window.h"

#include <cstdio>
#include <string>

#include <unistd.h>

const char* CGolfApp::kTraceFile = "parvella-trace.txt";

namespace
{
const int kTitleText = 129;
const int kLowMemoryText = 24955;
const int kNoInstallText = 24137;
const int kCaptionText = 24000;
const int kAssertionFilter = 3023;
} // namespace

CGolfApp::CGolfApp() = default;

CGolfApp::~CGolfApp()
{
    if (m_instanceMarker)
        CloseHandle(m_instanceMarker);
}

CMainFrame* CGolfApp::GetMainFrame() const
{
    return static_cast<CMainFrame*>(m_pMainWnd);
}

bool CGolfApp::HasEnoughMemory()
{
    void* memory = GlobalAlloc(GMEM_FIXED, kMemoryProbeSize);
    if (!memory)
        return false;
    GlobalFree(memory);
    return true;
}

bool CGolfApp::InitInstance()
{
    CMessageBox::SetProgramEnding(false);
    if (!HasEnoughMemory() && MB(kLowMemoryText, kCaptionText, MB_YESNO) == IDNO)
        return false;

    DbgDebugOutput(1);
    DbgDebugMask(1);
    DbgDebugSetFile(kTraceFile);
    DbgDebugDeleteFile();
    // What the last run could not show the player, the menus show in this one. A run a script
    // drives leaves it for the next run without one: its box would take the answer or the key the
    // script wrote for a later box or screen, and the script would go astray.
    IHostBackend* host = GetHostBackend();
    if (host && host->IsScripted())
    {
        if (::access((Files::UserFolder() + "/" + kKeptProblemsFile).c_str(), F_OK) == 0)
            DbgDebugMsg(1, "What an earlier run kept for the player is left for a run without a script\n");
    }
    else
        LoadKeptProblems();
    // A key half made by a program killed while it made it is secret material: it goes.
    RememberedPasswords::RemoveLeftKeyFile();
    // A settings file found damaged is set aside at its first write; the player hears of it once,
    // with the name of the copy kept.
    Registry::SetDamageReporter(&ReportProblemToPlayer);

    m_kernel = new CGolfKernel();
    HINSTANCE texts = GetTxtInstance();

    CString title;
    if (!GetString(kTitleText, title))
    {
        std::fprintf(stderr, "parvella: the game's texts have no title (text %d)\n", kTitleText);
        return false;
    }
    int newline = title.Find('\n');
    CString markerName = newline >= 0 ? title.Left(newline) : title;
    m_instanceMarker = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 32, markerName);

    randomize();

    if (!SetInstallDir())
    {
        // Said on standard error as well: without the texts the message box itself can only
        // show the few texts the program carries.
        const std::string missing = MissingInstallDescription();
        std::fprintf(stderr, "parvella: %s\n", missing.c_str());
        DbgDebugMsg(1, "%s\n", missing.c_str());
        CString text;
        GetString(kNoInstallText, text);
        CatString(kCaptionText, text);
        MB(text, kCaptionText, MB_OK);
        return false;
    }

    std::string textError;
    if (!Language::TextsReadable(textError))
    {
        std::fprintf(stderr, "parvella: the game's texts cannot be read: %s\n", textError.c_str());
        DbgDebugMsg(1, "The game's texts cannot be read: %s\n", textError.c_str());
        return false;
    }

    // Every shot is played with the club table: a game that cannot swing a club must not start
    // and then stand at the first tee. The player is told once what is wrong with it.
    std::string clubError;
    if (!Golf::InstalledClubs(&clubError))
    {
        DbgDebugMsg(1, "The club table cannot be used: %s\n", clubError.c_str());
        std::fprintf(stderr, "parvella: the club table cannot be used: %s\n", clubError.c_str());
        const std::string text = "The game cannot start: its table of golf clubs is damaged or missing.\n\n" +
                                 clubError + "\n\nPlease install the game again.";
        MB(text.c_str(), kCaptionText, MB_OK);
        return false;
    }

    if (_access("Save", 0) != 0)
        _mkdir("Save");

    m_command = new CGolfCommand(m_kernel);

    CMainFrame* frame = new CMainFrame();
    m_pMainWnd = frame;

    m_topShell = new CAppShell(frame);
    m_topShell->SetContext(reinterpret_cast<ShellContext>(m_command));
    frame->SetTopShell(m_topShell);

    m_messageShell = new CMessageShell();

    if (!m_kernel->BootStrap(frame->GetDisplayObject(), m_messageShell))
        return false;
    if (!frame->CreateMainWindow(texts, kTitleText))
        return false;

    DbgDebugMsg(1, "Starting the top shell...\n");
    m_topShell->Activate();
    DbgDebugMsg(1, "top shell started...\n");

    frame->ShowWindow(SW_SHOWNORMAL);
    gHWND = frame->m_hWnd;

    m_topShell->HandleCommandLine(m_lpCmdLine);
    return true;
}

int CGolfApp::Run()
{
    return RunGameLoop();
}

namespace
{
// Settings that could not be written are lost when the program ends: the player hears of it.
void TraceSettingsFailure(const std::string& message)
{
    ReportProblemToPlayer(message);
}
} // namespace

int CGolfApp::RunGameLoop()
{
    // While the program runs, settings changed on the window thread (a panel moved, an option
    // set) are written once they settle rather than with every change; ExitInstance writes what
    // is still waiting.
    Registry::SetWriteFailureReporter(&TraceSettingsFailure);
    Registry::DeferWrites(true);
    for (;;)
    {
        if (!IsMessagePending())
        {
            LONG idleCount = 0;
            while (OnIdle(idleCount++))
            {
            }
            do
            {
                if (!m_topShell || !m_topShell->RunTick())
                    return ExitInstance();
                PresentFrame();
                Registry::WriteSettledChanges();
            } while (!IsMessagePending());
        }
        if (!PumpMessage())
            return ExitInstance();
    }
}

int CGolfApp::ExitInstance()
{
    // The main loop is over: a failure from here on cannot be answered in a box. It is said on
    // standard error and in the trace, and the next run shows it.
    CMessageBox::SetProgramEnding(true);
    // The settings changed so far are written first, before anything on the way out can fail.
    Registry::WriteChanges();
    // A round still running (the program was told to quit rather than closed) ends while the engine
    // is there: its shells end their engine games as they go.
    if (m_topShell)
        m_topShell->EndSession();
    ShowWhatCannotBeKept();
    // Everything goes in the order the objects depend on each other: the shells (which reach the
    // engine's services as they go) while the engine is still there, then the engine and its
    // command object, then the window whose display the engine drew on.
    CMainFrame* frame = GetMainFrame();
    if (frame)
    {
        delete m_topShell;
        m_topShell = nullptr;
        frame->ShutDown();
    }
    delete m_kernel;
    m_kernel = nullptr;
    delete m_command;
    m_command = nullptr;
    if (frame)
    {
        if (frame->m_hWnd)
            frame->DestroyWindow();
        delete frame;
        m_pMainWnd = nullptr;
    }
    delete m_messageShell;
    m_messageShell = nullptr;
    // The settings the program's last moments changed.
    Registry::DeferWrites(false);
    Registry::SetWriteFailureReporter(nullptr);
    Registry::SetDamageReporter(nullptr);
    SaveUnshownProblems();
    AIL_shutdown();
    return CWinApp::ExitInstance();
}

void CGolfApp::ShowWhatCannotBeKept()
{
    // What the player has not seen (the losses of a round that ends with the program) is kept for
    // the next run. When it cannot be kept (the disk is full), nobody would ever see it but on
    // standard error: it is shown now, while the window is still there, one box a problem. A run a
    // script drives has nobody to read it and leaves it at that.
    if (!m_topShell)
        return;
    // The settings the round's end changed are written first, so that their loss is told too.
    Registry::WriteChanges();
    std::vector<std::string> unkept;
    if (SaveUnshownProblems(&unkept) || unkept.empty())
        return;
    IHostBackend* host = GetHostBackend();
    if (host && host->IsScripted())
        return;
    // Without a window nobody can answer a box: it would hold the program until a second signal.
    // Standard error is all the player has then.
    if (!host || !host->HasWindow())
    {
        for (const std::string& problem : unkept)
            std::fprintf(stderr, "parvella: not kept for the next start (no window to show it in): %s\n",
                         problem.c_str());
        return;
    }
    CMessageBox::SetProgramEnding(false);
    for (const std::string& problem : unkept)
    {
        DbgDebugMsg(1, "Shown: %s\n", problem.c_str());
        CErrorCommand().Show(problem.c_str(), kCaptionText, MB_OK);
    }
    CMessageBox::SetProgramEnding(true);
}

bool CGolfApp::ProcessMessageFilter(int code, MSG* msg)
{
    // Assertion reports carry a file name and a line where a window and a message would be;
    // they are not messages to filter.
    if (code == kAssertionFilter)
        return false;
    return CWinApp::ProcessMessageFilter(code, msg);
}

void CGolfApp::PostShellMessage(int id, intptr_t data)
{
    ShellHost::PostShellMessage(id, data);
}

void CGolfApp::SendShellMessage(int id, intptr_t data)
{
    ShellHost::SendShellMessage(id, data);
}

void CGolfApp::PresentFrame()
{
    ShellHost::PresentFrame();
}

bool CGolfApp::IsMessagePending()
{
    return ShellHost::IsMessagePending();
}

bool CGolfApp::FlushInputMessages()
{
    return ShellHost::FlushInputMessages();
}
