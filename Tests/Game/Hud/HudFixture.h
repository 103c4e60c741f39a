#pragma once
// A level in play with the real interface control panel (the camera is the level tests' double):
// the session records the packets the panel sends without applying them.

#include "Game/Level/LevelFixture.h"
#include "EngineTypes/Course.h"
#include "Game/OnCourse/ClickMeterShell.h"
#include "Game/OnCourse/ClubIndicatorShell.h"
#include "Game/OnCourse/OverheadViewShell.h"
#include "Engine/TerrainSlope.h"
#include "Game/OnCourse/DistanceIndicators.h"
#include "Game/OnCourse/MQRFeedbackShell.h"
#include "Game/OnCourse/ShotClockShell.h"
#include "Game/OnCourse/IndicatorShell.h"
#include "Game/OnCourse/NameDisplayShell.h"
#include "Game/OnCourse/ShotSetupIndicatorShell.h"
#include "Game/OnCourse/InterfaceControlShell.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"

class HudViewMaker : public IRoundViewMaker
{
public:
    CameraShell* CreateSwingCamera(bool, const RECT& rect) override { return new CameraDouble(rect); }
    InterfaceControlShell* CreateInterfaceControl(CameraShell*, GameLevelShell* level) override
    {
        m_panel = new InterfaceControlShell(level);
        return m_panel;
    }
    InterfaceControlShell* m_panel = nullptr;
};

class HudTest : public LevelTest
{
protected:
    ~HudTest() override { HostInput::Key(WM_KEYUP, VK_SHIFT); }

    // Loads groups of golfers (0 a local human, 1 a computer golfer) with the real panel.
    InterfaceControlShell* LoadHud(const std::vector<std::vector<int>>& groups)
    {
        for (size_t g = 0; g < groups.size(); ++g)
            AddGolfers(static_cast<int>(g), groups[g]);
        m_level->m_types = groups;
        SetRoundViewMaker(&m_hudMaker);
        m_level->LoadLevel(nullptr, false);
        m_session->m_apply = false;
        m_session->m_packets.clear();
        return m_hudMaker.m_panel;
    }

    CPlayer* Golfer(int game, int index)
    {
        CGameCommand command(game);
        return command.GetPlayer(index);
    }

    // The queued commands of a shell, front first, leaving the queue as it was.
    static std::vector<int> Queue(CShell* shell)
    {
        std::vector<int> ids;
        for (int i = 0;; ++i)
        {
            int id = shell->PopCommand();
            if (id == 0)
                break;
            ids.push_back(id);
        }
        for (int id : ids)
            shell->PostCommand(id);
        return ids;
    }

    static float Float(const SeenPacket& packet)
    {
        float value = 0.0f;
        if (packet.payload.size() == sizeof(value))
            std::memcpy(&value, packet.payload.data(), sizeof(value));
        return value;
    }

    HudViewMaker m_hudMaker;
};
