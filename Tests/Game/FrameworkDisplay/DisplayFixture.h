#pragma once
// A screen under a recording root shell, on an 800 x 600 display, with a clean scene: the ground
// the display, control and button tests stand on.

#include "Game/Screens/Framework/ControlShell.h"
#include "Game/Screens/Framework/DisplayableShell.h"
#include "Platform/Animator/Scene.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/Engine/EngineCalls.h"
#include "Support/ProgramFixture.h"

#include <string>
#include <utility>
#include <vector>

// The root of the test tree: remembers every shell message it is given, with its data.
class MessageRoot : public RecordingShell
{
public:
    MessageRoot(ShellCallLog* log, const RECT& rect) : RecordingShell("root", log, rect) {}

    bool OnMessage(ShellEvent* event) override
    {
        m_messages.emplace_back(static_cast<int>(event->param), event->data);
        return RecordingShell::OnMessage(event);
    }

    std::vector<std::pair<int, intptr_t>> m_messages;
};

class DisplayTest : public ProgramTest
{
protected:
    DisplayTest()
    {
        m_previousDisplay = GetDisplay();
        SetDisplay(&m_display);
        AnimatorScene::Instance().Clear();
        m_root = new MessageRoot(&m_log, RECT{0, 0, 800, 600});
        CShell::SetAppShell(m_root);
        m_screen = new CAnimatedDisplayShell(RECT{0, 0, 800, 600});
        m_root->AddShell(m_screen);
        m_owner = new RecordingShell("owner", &m_log);
        m_root->AttachShell(m_owner);
        m_log.Clear();
        EngineCalls::Clear();
    }

    ~DisplayTest() override
    {
        delete m_root;
        CShell::SetAppShell(nullptr);
        AnimatorScene::Instance().Clear();
        SetDisplay(m_previousDisplay);
    }

    // Offers a mouse event to the whole tree, as the main frame does (screen coordinates).
    bool Mouse(UINT message, int x, int y, UINT flags = 0)
    {
        ShellEvent event = ShellEvent::Mouse(message, flags, POINT{x, y});
        return m_root->OnMouse(&event);
    }

    // What the scene shows of a drawn object (found = false when no animator holds it).
    SceneObject Seen(const Animate* object, bool* found = nullptr)
    {
        SceneObject out;
        bool held = AnimatorScene::Instance().Find(object, &out);
        if (found)
            *found = held;
        return out;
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

    // Group cells outlive the buttons of their group (a button that goes clears its cell), so
    // they live here rather than in a test body.
    ControlCell m_cell = nullptr;
    ControlCell m_otherCell = nullptr;

    CDisplay m_display;
    CDisplay* m_previousDisplay = nullptr;
    MessageRoot* m_root = nullptr;
    CAnimatedDisplayShell* m_screen = nullptr;
    RecordingShell* m_owner = nullptr;
};
