#pragma once
// Program tests on their own 800 x 600 display with a clean scene, and the screen most control
// tests stand on: an animated display shell under a recording root shell (the application shell
// for the test), with a recording owner attached to the root for the controls' command ids.

#include "Game/Framework/ControlShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/Scene.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Support/ProgramFixture.h"

class DisplayedProgramTest : public ProgramTest
{
protected:
    DisplayedProgramTest();
    ~DisplayedProgramTest() override;

    // What the scene shows of a drawn object (found = false when no animator holds it).
    static SceneObject Seen(const Animate* object, bool* found = nullptr);

    CDisplay m_display;
    CDisplay* m_previousDisplay = nullptr;
};

// Root is RecordingShell or a recording shell of the test's own with the same constructor. The
// engine's kernel is there, as in the program, so the controls' sounds reach its sound manager.
template <class Root>
class RootedScreenTest : public DisplayedProgramTest
{
protected:
    RootedScreenTest()
    {
        m_root = new Root("root", &m_log, RECT{0, 0, 800, 600});
        CShell::SetAppShell(m_root);
        m_screen = new CAnimatedDisplayShell(RECT{0, 0, 800, 600});
        m_root->AddShell(m_screen);
        m_owner = new RecordingShell("owner", &m_log);
        m_root->AttachShell(m_owner);
        m_log.Clear();
        EngineCalls::Clear();
    }

    ~RootedScreenTest() override
    {
        delete m_root;
        CShell::SetAppShell(nullptr);
    }

    CGolfKernel m_kernel;

    // Group cells must outlive the controls of their group (a control that goes clears its
    // cell), and the controls live until the root goes in this destructor: so the cells live here,
    // never in a test body.
    ControlCell m_cell = nullptr;
    ControlCell m_otherCell = nullptr;

    Root* m_root = nullptr;
    CAnimatedDisplayShell* m_screen = nullptr;
    RecordingShell* m_owner = nullptr;
};
