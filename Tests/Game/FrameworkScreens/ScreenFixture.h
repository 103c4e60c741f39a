#pragma once
// Screens under a real top shell (without a main window) on an 800 x 600 display with a clean
// scene, the manual clock and the recording screen factory.

#include "Game/App/MainFrame.h"
#include "Game/App/AppShell.h"
#include "Platform/Animator/Scene.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/SituationCommand.h"
#include "Support/DisplayedProgramFixture.h"

#include <string>

class ScreenTest : public DisplayedProgramTest
{
protected:
    ScreenTest()
    {
        SituationCommand::ResetEvents();
        m_top = new CAppShell(nullptr);
        m_top->SetScreenFactory(&m_factory);
        SetTopSize(800, 600);
        EngineCalls::Clear();
        m_log.Clear();
    }

    ~ScreenTest() override
    {
        delete m_top;
        delete m_kernel;
    }

    void SetTopSize(int width, int height)
    {
        POINT origin{0, 0};
        SIZE size{width, height};
        m_top->Move(&origin, &size);
    }

    // Input routed as the main frame routes it (mouse points in screen coordinates).
    bool Mouse(UINT message, int x, int y, UINT flags = 0)
    {
        ShellEvent event = ShellEvent::Mouse(message, flags, POINT{x, y});
        return CMainFrame::DeliverMouse(m_top, &event);
    }
    bool Key(UINT message, int key)
    {
        ShellEvent event = ShellEvent::Key(message, 0, key);
        return CMainFrame::DeliverKey(m_top, &event);
    }
    bool Message(int id, intptr_t data = 0)
    {
        ShellEvent event = ShellEvent::AppMessage(static_cast<UINT>(id), data);
        return m_top->OnMessage(&event);
    }

    CGolfKernel* m_kernel = new CGolfKernel();
    CAppShell* m_top = nullptr;
};
