#pragma once
// The round's small panels on a test screen: a display that records the commands its panels send
// it, and a game of one golfer for the panels that read the game (wind, settings).

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/GolfKernel.h"
#include "Engine/Interfaces.h"
#include "Engine/SystemCommand.h"
#include "Platform/Win/Clock.h"
#include "Support/DisplayedProgramFixture.h"

#include <vector>

// The panels' owner: it keeps the commands sent to it.
class RecordingOwnerDisplay : public CAnimatedDisplayShell
{
public:
    RecordingOwnerDisplay() : CAnimatedDisplayShell(RECT{0, 0, 800, 600}) {}
    bool SendCommand(int id) override
    {
        m_sent.push_back(id);
        return CAnimatedDisplayShell::SendCommand(id);
    }
    std::vector<int> m_sent;
};

class IndicatorsTest : public RootedScreenTest<RecordingShell>
{
protected:
    IndicatorsTest()
    {
        m_panelOwner = new RecordingOwnerDisplay();
        m_root->AddShell(m_panelOwner);
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->FlushSelectedPlayers();
        m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
        m_settings->SideBets(false);
    }
    ~IndicatorsTest() override
    {
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->FlushSelectedPlayers();
    }

    // Makes and starts the game of group 0 with one golfer; it is game 0.
    CGameCommand StartGame()
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_HUMAN);
        ref->GetPlayer()->SetName("Ann");
        ref->GetPlayer()->Pairing(0);
        m_settings->GetSelectedPlayers().Add(ref);
        CGameCommand game;
        EXPECT_EQ(game.Create(0), 0);
        EXPECT_TRUE(game.StartGame(nullptr));
        game.StartHole();
        return game;
    }

    template <class Panel> Panel* Make(POINT point)
    {
        auto* panel = new Panel(m_panelOwner, point);
        m_panelOwner->AddShell(panel);
        return panel;
    }

    RecordingOwnerDisplay* m_panelOwner = nullptr;
    CGameSettings* m_settings = nullptr;
};
