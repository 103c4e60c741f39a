#pragma once
// Screens under a real top shell (without a main window) on an 800 x 600 display with a clean
// scene, the manual clock and the recording screen factory.

#include "Game/Interface/AppShell.h"
#include "Platform/Animator/Scene.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/Engine/EngineCalls.h"
#include "Platform/Engine/GolfKernel.h"
#include "Platform/Engine/SituationCommand.h"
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

    // Offers input to the tree as the main frame does (screen coordinates).
    bool Mouse(UINT message, int x, int y, UINT flags = 0)
    {
        ShellEvent event = ShellEvent::Mouse(message, flags, POINT{x, y});
        if (CShell* capture = CShell::GetCaptureShell())
        {
            // The frame hands the capture shell points in its parent's coordinates.
            POINT point{x, y};
            capture->GlobalToLocalPoint(&point);
            capture->ToParentPoint(&point);
            event.SetPoint(point);
            return capture->OnMouse(&event);
        }
        return m_top->OnMouse(&event);
    }
    bool Key(UINT message, int key)
    {
        ShellEvent event = ShellEvent::Key(message, 0, key);
        if (CShell* capture = CShell::GetCaptureShell())
            return capture->OnKey(&event);
        return m_top->OnKey(&event);
    }
    bool Message(int id, intptr_t data = 0)
    {
        ShellEvent event = ShellEvent::AppMessage(static_cast<UINT>(id), data);
        return m_top->OnMessage(&event);
    }

    CGolfKernel* m_kernel = new CGolfKernel();
    CAppShell* m_top = nullptr;
};
