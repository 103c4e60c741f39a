#pragma once
// Ground for the scroll bar, list, tree list and combo box tests: a screen under a recording root
// on an 800 x 600 display, a recording owner for the commands, a clean scene, and a host that lets
// a held mouse button go at a set time on the manual clock (and after a step cap at the latest,
// so that a hold loop that never ends fails instead of hanging).

#include "Game/App/MainFrame.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/Scene.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/EngineCalls.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"
#include "Support/DisplayedProgramFixture.h"

#include <string>
#include <vector>

// Holds the left button down from Press until the clock reaches the release time.
class HoldingHost : public IHostBackend
{
public:
    enum : int
    {
        PumpCap = 10000,
    };

    void Press(DWORD holdFor)
    {
        m_releaseAt = GetTickCount() + holdFor;
        m_holding = true;
        m_pumps = 0;
        WinTest::SetKeyDown(VK_LBUTTON, true);
    }

    void Pump() override
    {
        if (!m_holding)
            return;
        if (++m_pumps > PumpCap)
            m_capped = true;
        if (m_capped || static_cast<int32_t>(GetTickCount() - m_releaseAt) >= 0)
        {
            m_holding = false;
            WinTest::SetKeyDown(VK_LBUTTON, false);
        }
    }
    void WaitForInput() override { Sleep(10); }
    int AnswerMessageBox(const char*, const char*, UINT type) override
    {
        return DefaultMessageBoxAnswer(type);
    }

    bool m_capped = false;
    bool m_holding = false;
    int m_pumps = 0;
    DWORD m_releaseAt = 0;
};

class ListsTest : public RootedScreenTest<RecordingShell>
{
protected:
    ListsTest()
    {
        SetHostBackend(&m_holdingHost);
        // Every command the owner is given, with the time it came.
        m_owner->SetTickAction(
            [this](RecordingShell& shell)
            {
                if (shell.GetCommand() != 0)
                {
                    m_ownerCommands.push_back(shell.GetCommand());
                    m_ownerTimes.push_back(GetTickCount());
                }
            });
    }

    ~ListsTest() override { SetHostBackend(&m_host); }

    // A mouse event in screen coordinates, routed as the main frame routes it.
    bool Mouse(UINT message, int x, int y, UINT flags = 0)
    {
        ShellEvent event = ShellEvent::Mouse(message, flags, POINT{x, y});
        return CMainFrame::DeliverMouse(m_root, &event);
    }

    bool Key(UINT message, int code)
    {
        ShellEvent event = ShellEvent::Key(message, 0, code);
        return CMainFrame::DeliverKey(m_root, &event);
    }

    // One step of the tree: the screen's controls run their steps.
    void Step() { m_root->Tick(); }

    bool Visible(const Animate* object)
    {
        bool found = false;
        SceneObject seen = Seen(object, &found);
        return found && seen.visible;
    }

    HoldingHost m_holdingHost;
    std::vector<int> m_ownerCommands;
    std::vector<DWORD> m_ownerTimes;
};
