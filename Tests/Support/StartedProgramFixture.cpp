#include "Support/StartedProgramFixture.h"

#include "Platform/Animator/Scene.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Window.h"

#include <gtest/gtest.h>

StartedProgramTest::StartedProgramTest(void (*beforeStart)())
{
    AnimatorScene::Instance().Clear();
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
