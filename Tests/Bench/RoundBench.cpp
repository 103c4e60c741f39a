// What a round of golf costs when the program plays it: four computer golfers over the eighteen
// holes of the default course, through the program's own session, level, group and control shells
// on the headless host, started as the program starts a game (a local session, then the level).
//
//   BUILD/Tests/parvella_bench --benchmark_filter=Round
//
// RoundOfFourComputerGolfers: the round as the program plays it without an on-course view: nobody
//   watches the group, so each golfer's turn is settled at once (the shot is still simulated).
// GameBackupOfFourGolfers: one backup of such a game, as each turn writes it.
// MemoryOfTwentyWatchedRounds: twenty watched rounds, one after the other in the one process, and
//   the process's resident memory after each (/proc/self/status): "rss_first_mb" after the first,
//   "rss_last_mb" after the last, "growth_mb" between them (a round that keeps something for good
//   shows here; "held_growth_mb" is the part the program still holds from the allocator). Run it under LeakSanitizer to see that the rounds leave nothing behind:
//     LD_PRELOAD=$(gcc -print-file-name=liblsan.so) BUILD/Tests/parvella_bench \
//         --benchmark_filter=MemoryOfTwentyWatchedRounds
// WatchedRoundOfFourComputerGolfers: the same round with every golfer watched, so each turn runs
//   its whole command chain (waiting for the turn, the 3.5 s before a computer golfer swings, the
//   ball in flight, the continue); the clock is the manual one, moved 16 ms a step as a 60 Hz
//   display would, so the figures are the program's own work and no waiting. "per_step" is the
//   cost of one main-loop step of a round in play; "game_s_per_shot" is the program's own clock a
//   stroke of the watched group takes (the steps of 16 ms over the strokes played): the walk,
//   the wait for the turn, the swing, the flight and the continue.

#include "Platform/Utils/Allocator.h"
#include "BenchPrograms.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/GolfApp.h"
#include "Game/App/AppShell.h"
#include "Game/App/SessionShell.h"
#include "Game/Round/RoundView.h"
#include "Engine/Commands.h"
#include "Engine/GolferStore.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/InstallDir.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Registry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const char* const kGolfers[] = {"Tolvo Dunmo", "Mara Kettle", "Oskar Brandt", "Ines Corval"};
// A round that has not ended after this many steps is broken, not slow.
const long kMostSteps = 2000000;

class RoundProgram
{
public:
    RoundProgram()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/parvella-round-bench-XXXXXX";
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
    }

    ~RoundProgram()
    {
        if (m_top)
            m_app.ExitInstance();
        SetHostBackend(nullptr);
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }

    CAppShell* Top() { return m_top; }

    // Sets up a new stroke-play round of the four golfers in one group and starts its level.
    bool StartRound()
    {
        m_top->EndSession();
        m_top->ClearCommands();
        CGameSettings* settings = CSystemCommand().GetGameSettings();
        settings->FlushSelectedPlayers();
        for (const char* name : kGolfers)
        {
            PlayerReference* golfer = GolferStore::LoadComputerGolfer(name);
            if (!golfer)
                return false;
            golfer->GetPlayer()->Pairing(0);
            settings->GetSelectedPlayers().Add(golfer);
        }
        settings->GameType(PLAYGOLF_STANDARD);
        settings->TypeOfPlay(TYPEOFPLAY_STROKE);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(18);
        settings->WatchGroup(0);
        settings->NewGame(true);
        m_top->CreateSession();
        if (!m_top->GetSession())
            return false;
        m_top->StartLevel(false);
        return true;
    }

    // Whether the session has asked the top shell for the final scores.
    bool RoundOver() { return m_top->FindCommand(APP_FINAL_SCORES, false) >= 0; }

    int Shots()
    {
        int shots = 0;
        CGameCommand game(0);
        for (int i = 0; i < game.GetNumPlayers(); ++i)
            for (int hole = 1; hole <= 18; ++hole)
                shots += game.GetPlayerHoleStrokes(i, hole);
        return shots;
    }

private:
    std::string m_folder;
    HeadlessHost m_host;
    CGolfApp m_app;
    CAppShell* m_top = nullptr;
};

// The least of an on-course view: a camera that shows the whole of the group it follows (as the
// swing cameras do) and a panel without a tool bar, so that every golfer plays each turn in full.
class WatchingCamera : public CameraShell
{
public:
    explicit WatchingCamera(const RECT& rect) : CameraShell(rect) {}
    void SelectGamePlayer(int game, int) override
    {
        CGameCommand group(game);
        for (int i = 0; i < group.GetNumPlayers(); ++i)
            PlayerCommand(game, i).ViewPlayer(true);
    }
    bool CanInteract() override { return false; }
    bool HitTestGolfer(POINT*) override { return false; }
    bool HitTestBall(POINT*) override { return false; }
};

class WatchingPanel : public InterfaceControlShell
{
public:
    explicit WatchingPanel(const RECT& rect) : InterfaceControlShell(rect) {}
    int GetGameID() override { return m_game; }
    int GetActivePlayer() override { return m_player; }
    void SelectGame(int game) override { m_game = game; }
    void SetActivePlayer(int player) override { m_player = player; }
    void SetFocusPlayer(int) override {}
    void SetShotClock(int, int) override {}
    void StopShotClock() override {}
    GolfToolBar* GetToolBar() override { return nullptr; }

private:
    int m_game = 0;
    int m_player = 0;
};

class WatchingView : public IRoundViewMaker
{
public:
    CameraShell* CreateSwingCamera(bool, const RECT& rect) override { return new WatchingCamera(rect); }
    InterfaceControlShell* CreateInterfaceControl(CameraShell* camera, GameLevelShell*) override
    {
        return new WatchingPanel(*camera->GetRect());
    }
};

RoundProgram& Program()
{
    return BenchPrograms::Started<RoundProgram>();
}

// Plays one round to its end on the manual clock; the steps it took, or -1 when it did not end.
long PlayToTheEnd(RoundProgram& program)
{
    long step = 0;
    for (; step < kMostSteps && !program.RoundOver(); ++step)
    {
        program.Top()->RunTick();
        ProcessClock::Advance(16);
    }
    return program.RoundOver() ? step : -1;
}

// The process's resident memory in MB (0 where /proc is not there).
double ResidentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

// The bytes the program holds from the allocator in MB (0 where the C library does not say).
double HeldMb()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return 0.0;
#endif
}

void PlayRounds(benchmark::State& state, bool watched)
{
    RoundProgram& program = Program();
    if (!program.Top())
    {
        state.SkipWithError("the program did not start");
        return;
    }
    ProcessClock::UseManual(true);
    int64_t shots = 0;
    int64_t steps = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!program.StartRound())
        {
            state.SkipWithError("the round could not be set up");
            break;
        }
        state.ResumeTiming();
        WatchingView view;
        SetRoundViewMaker(watched ? &view : nullptr);
        const long step = PlayToTheEnd(program);
        state.PauseTiming();
        SetRoundViewMaker(nullptr);
        if (step < 0)
        {
            state.SkipWithError("the round did not end");
            break;
        }
        shots += program.Shots();
        steps += step;
        state.ResumeTiming();
    }
    ProcessClock::UseManual(false);
    state.counters["shots"] =
        benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kAvgIterations);
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    state.counters["per_shot"] = benchmark::Counter(
        static_cast<double>(shots), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (watched && shots > 0)
        state.counters["game_s_per_shot"] = static_cast<double>(steps) * 0.016 / static_cast<double>(shots);
}

void RoundOfFourComputerGolfers(benchmark::State& state)
{
    PlayRounds(state, false);
}
void WatchedRoundOfFourComputerGolfers(benchmark::State& state)
{
    PlayRounds(state, true);
}
// One backup of the game as a round writes it at the start of each turn (and when a ball comes to
// rest): the settings and the round's four golfers, checked and written whole beside the last.
void GameBackupOfFourGolfers(benchmark::State& state)
{
    RoundProgram& program = Program();
    if (!program.Top() || !program.StartRound())
    {
        state.SkipWithError("the round could not be set up");
        return;
    }
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    float turn = 0.0f;
    for (auto _ : state)
    {
        // Each turn's backup differs from the last one.
        settings->SetBestShotVal(turn += 1.0f);
        if (!settings->SaveBackUp())
        {
            state.SkipWithError("the backup could not be written");
            break;
        }
    }
    program.Top()->EndSession();
}
void MemoryOfTwentyWatchedRounds(benchmark::State& state)
{
    RoundProgram& program = Program();
    if (!program.Top())
    {
        state.SkipWithError("the program did not start");
        return;
    }
    // The C allocator as the program sets it up.
    SetUpAllocator();
    ProcessClock::UseManual(true);
    const int rounds = 20;
    double first = 0.0;
    double last = 0.0;
    double heldFirst = 0.0;
    double heldLast = 0.0;
    for (auto _ : state)
    {
        for (int round = 0; round < rounds; ++round)
        {
            WatchingView view;
            SetRoundViewMaker(&view);
            const bool started = program.StartRound();
            const long steps = started ? PlayToTheEnd(program) : -1;
            SetRoundViewMaker(nullptr);
            if (steps < 0)
            {
                state.SkipWithError("a round could not be played to its end");
                break;
            }
            program.Top()->EndSession();
            last = ResidentMb();
            heldLast = HeldMb();
            if (round == 0)
            {
                first = last;
                heldFirst = heldLast;
            }
        }
    }
    ProcessClock::UseManual(false);
    state.counters["rounds"] = rounds;
    state.counters["rss_first_mb"] = first;
    state.counters["rss_last_mb"] = last;
    state.counters["growth_mb"] = last - first;
    // The same for what the program holds from the allocator (without what it freed but the
    // allocator kept).
    state.counters["held_first_mb"] = heldFirst;
    state.counters["held_growth_mb"] = heldLast - heldFirst;
}
BENCHMARK(GameBackupOfFourGolfers)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoundOfFourComputerGolfers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(WatchedRoundOfFourComputerGolfers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MemoryOfTwentyWatchedRounds)->Unit(benchmark::kSecond)->Iterations(1);
} // namespace
