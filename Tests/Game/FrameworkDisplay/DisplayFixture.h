#pragma once
// The screen the display, control and button tests stand on, under a root that also remembers the
// shell messages it is given.

#include "Game/App/MainFrame.h"
#include "Game/Framework/ControlShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/Scene.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/EngineCalls.h"
#include "Support/DisplayedProgramFixture.h"

#include <string>
#include <utility>
#include <vector>

// The root of the test tree: remembers every shell message it is given, with its data.
class MessageRoot : public RecordingShell
{
public:
    MessageRoot(std::string name, ShellCallLog* log, const RECT& rect) : RecordingShell(std::move(name), log, rect)
    {
    }

    bool OnMessage(ShellEvent* event) override
    {
        m_messages.emplace_back(static_cast<int>(event->param), event->data);
        return RecordingShell::OnMessage(event);
    }

    std::vector<std::pair<int, intptr_t>> m_messages;
};

class DisplayTest : public RootedScreenTest<MessageRoot>
{
protected:
    // A mouse event in screen coordinates, routed as the main frame routes it.
    bool Mouse(UINT message, int x, int y, UINT flags = 0)
    {
        ShellEvent event = ShellEvent::Mouse(message, flags, POINT{x, y});
        return CMainFrame::DeliverMouse(m_root, &event);
    }

    // The command ids the owner was given, in order.
    std::vector<std::string> OwnerTicks() const
    {
        std::vector<std::string> ticks;
        for (const std::string& entry : m_log.Calls("tick"))
            if (entry.rfind("owner.", 0) == 0)
                ticks.push_back(entry.substr(6));
        return ticks;
    }
};
