#include "Support/StartedProgramFixture.h"

#include "Platform/Animator/Scene.h"
#include "Platform/Win/Clock.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// The seed of the program's random numbers: PARVELLA_TEST_SEED when it is set (to replay a run),
// otherwise one from the time, so that the runs go on meeting other rounds.
uint32_t RunSeed()
{
    if (const char* text = std::getenv("PARVELLA_TEST_SEED"); text && *text)
        return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}
} // namespace

StartedProgramTest::StartedProgramTest(void (*beforeStart)())
{
    AnimatorScene::Instance().Clear();
    // Each game's seed is drawn from these numbers: a failing test names the seed that replays it.
    m_seed = RunSeed();
    SequenceRandom(m_seed);
    if (beforeStart)
        beforeStart();
    m_app.m_lpCmdLine = "/NOINTRO";
    m_ok = m_app.InitInstance();
    // A program that did not start may have no top shell, or one that is half set up.
    if (!m_ok)
        return;
    m_top = m_app.GetTopShell();
    m_top->SetScreenFactory(&m_factory);
    m_top->ClearCommands();
}

void StartedProgramTest::SetUp()
{
    ASSERT_TRUE(m_ok && m_top) << "the program did not start";
}

StartedProgramTest::~StartedProgramTest()
{
    if (HasFailure())
        std::printf("The program's random numbers came from seed %u: PARVELLA_TEST_SEED=%u replays this test.\n",
                    m_seed, m_seed);
    m_app.ExitInstance();
    AnimatorScene::Instance().Clear();
}

void StartedProgramTest::PumpAll()
{
    int guard = 0;
    while (CGolfApp::IsMessagePending() && ++guard < 1000)
        m_app.PumpMessage();
}

void StartedProgramTest::Pass(DWORD milliseconds)
{
    for (DWORD t = 0; t < milliseconds; t += 100)
    {
        ProcessClock::Advance(100);
        PumpAll();
    }
}

void StartedProgramTest::Run(DWORD milliseconds)
{
    while (milliseconds > 0)
    {
        const DWORD step = milliseconds < 10 ? milliseconds : 10;
        ProcessClock::Advance(step);
        PumpAll();
        BeforeTick();
        if (!m_top->RunTick())
            ADD_FAILURE() << "the program stopped";
        milliseconds -= step;
    }
}

void ProbedProgramTest::SetUp()
{
    StartedProgramTest::SetUp();
    if (HasFatalFailure())
        return;
    m_probe = new RecordingShell("probe", &m_log);
    m_probe->SetLayer(100);
    m_probe->SetTickAction([this](RecordingShell&) { ProbeStep(); });
    m_top->AddShell(m_probe);
}

ProbedProgramTest::~ProbedProgramTest()
{
    // The program stops after the test is gone: a probe still under the top shell must no longer
    // reach it.
    if (!m_top || !m_probe)
        return;
    for (int i = 0; i < m_top->GetShellCount(); ++i)
        if (m_top->GetShellAt(i) == m_probe)
            m_probe->SetTickAction(nullptr);
}

void ProbedProgramTest::ProbeStep()
{
    ++m_steps;
    if (m_steps > m_stepCap)
    {
        if (!m_capReached)
            ADD_FAILURE() << "a loop ran past " << m_stepCap << " steps";
        m_capReached = true;
        PostQuitMessage(9);
        return;
    }
    OnProbeStep();
}
