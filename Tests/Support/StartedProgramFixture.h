#pragma once
// The program started as a person starts it, on the headless host: window, main frame, top shell
// and kernel booted with the message shell, with the recording screen factory in place of the
// screens. The command line's first screen is dropped, so that a test opens only what it wants.
// ProbedProgramTest adds a probe shell under the top shell that every modal loop steps: it counts
// the steps (a loop that runs past the cap fails the test and is ended with the quit message) and
// hands each step to the test.
// The program starts in the constructor; a fixture's own setting up belongs in SetUp, after the
// base SetUp, which fails the test when the program did not start (the test body then never runs).

#include "Game/App/GolfApp.h"
#include "Game/App/AppShell.h"
#include "Support/ProgramFixture.h"

#include <cstdint>

class StartedProgramTest : public ProgramTest
{
protected:
    StartedProgramTest() : StartedProgramTest(nullptr) {}
    // beforeStart runs just before the program starts (a test of the fixture makes it fail there).
    explicit StartedProgramTest(void (*beforeStart)());
    ~StartedProgramTest() override;

    void SetUp() override;

    // Handles every window message that waits now (bounded, so a handler that keeps posting
    // cannot keep the test here).
    void PumpAll();
    // Moves the clock in steps of the frame's 100 ms timer, handling what arrives after each.
    void Pass(DWORD milliseconds);
    // Runs the program as its main loop does, on the manual clock: steps of 10 ms at the most,
    // each handling the waiting messages and stepping the top shell once (BeforeTick first).
    void Run(DWORD milliseconds);
    // Runs until a condition holds, at most a time; answers whether it came.
    template <class Condition> bool RunUntil(Condition condition, DWORD most, DWORD step = 100)
    {
        for (DWORD t = 0; t <= most; t += step)
        {
            if (condition())
                return true;
            Run(step);
        }
        return condition();
    }
    // What a test watches for in every step of Run, before the top shell steps.
    virtual void BeforeTick() {}

    CGolfApp m_app;
    // The seed the program's random numbers (and so each game's seed) came from.
    uint32_t m_seed = 0;
    // Whether the program started.
    bool m_ok = false;
    CAppShell* m_top = nullptr;
};

class ProbedProgramTest : public StartedProgramTest
{
protected:
    explicit ProbedProgramTest(int stepCap) : m_stepCap(stepCap) {}
    ~ProbedProgramTest() override;

    void SetUp() override;

    // Runs in every step of the probe while the step cap is not reached.
    virtual void OnProbeStep() = 0;

    RecordingShell* m_probe = nullptr;
    int m_steps = 0;
    int m_stepCap;
    bool m_capReached = false;

private:
    void ProbeStep();
};
