// What one step of the program costs: the top shell's step with six screens open (each with the
// four buttons of its bottom bar), and the main loop's whole step around it (the step, the
// presentation of the frame, which does not wait here, and the look at the queue). The program
// runs on the real clock with a user folder of its own and the source tree's data, as a person
// would start it, with no intro.
//
//   cmake --build BUILD --target parvella_bench && BUILD/Tests/parvella_bench

#include "BenchPrograms.h"
#include "Game/App/GolfApp.h"
#include "Game/App/AppShell.h"
#include "Game/Framework/DialogScreen.h"
#include "Platform/Utils/InstallDir.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Registry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int kScreens = 6;
const int kScreenPicture = 1002;
const int kBarButtons = 4;
const int kButtonPicture = 1044;

// The program started once for every benchmark of this process.
class StartedProgram
{
public:
    StartedProgram()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/parvella-bench-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data()))
            return;
        m_folder = buffer.data();
        Files::SetUserFolder(m_folder);
        if (!Files::EnsureUserFolder())
            return;
        Registry::Reload();
        SetInstallDirCandidates({PARVELLA_SOURCE_DATA});

        m_host.SetPaced(false);
        SetHostBackend(&m_host);
        m_app.m_lpCmdLine = "/NOINTRO";
        if (!m_app.InitInstance())
            return;
        m_top = m_app.GetTopShell();
        m_top->ClearCommands();
        for (int i = 0; i < kScreens; ++i)
        {
            auto* screen = new CDialogScreen(m_top, RECT{0, 0, 800, 600});
            screen->InitScreen(kScreenPicture, false);
            // Each screen with the buttons of its bottom bar.
            for (int kind = 1; kind <= kBarButtons; ++kind)
                screen->CreateBarButton(kind, kButtonPicture, 0);
            m_top->AddShell(screen);
        }
    }

    ~StartedProgram()
    {
        if (m_top)
            m_app.ExitInstance();
        SetHostBackend(nullptr);
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }

    CGolfApp& App() { return m_app; }
    CAppShell* Top() { return m_top; }

private:
    std::string m_folder;
    HeadlessHost m_host;
    CGolfApp m_app;
    CAppShell* m_top = nullptr;
};

StartedProgram& Program()
{
    return BenchPrograms::Started<StartedProgram>();
}

void TopShellStepWithSixScreens(benchmark::State& state)
{
    CAppShell* top = Program().Top();
    if (!top)
    {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(top->RunTick());
}
BENCHMARK(TopShellStepWithSixScreens);

void MainLoopStepWithSixScreens(benchmark::State& state)
{
    CAppShell* top = Program().Top();
    if (!top)
    {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(top->RunTick());
        CGolfApp::PresentFrame();
        benchmark::DoNotOptimize(CGolfApp::IsMessagePending());
    }
}
BENCHMARK(MainLoopStepWithSixScreens);
} // namespace

