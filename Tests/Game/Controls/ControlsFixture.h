#pragma once
// The player controls on a real engine game: the program started headless (top shell, kernel,
// manual clock), a session double that keeps every packet the controls hand it, a level double
// (a plain shell) whose children are the controls, and group 0's game with the golfers the test
// adds. A test steps one control at a time and reads the engine's state and the packets.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Game/Round/PlayerControls.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "Platform/Win/Clock.h"
#include "Support/StartedProgramFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Keeps a copy of every packet handed to the session (copies share the packet's buffer, so they
// outlive the top shell's delete).
class PacketSession : public FakeSession
{
public:
    explicit PacketSession(ShellCallLog* log) : FakeSession(KIND_LOCAL, log) {}
    bool OnMessage(ShellEvent* event) override
    {
        if (event->message == 0)
            m_messages.push_back(static_cast<int>(event->param));
        if (event->message == 0 && event->param == MSG_NETWORK_PACKET && event->data)
        {
            m_packets.push_back(*event->GetData<NetworkPacket>());
            if (m_onPacket)
                m_onPacket(m_packets.back());
        }
        return true;
    }
    // Packets of a kind (and sub-code, unless -1).
    int Count(uint32_t kind, int subType = -1) const
    {
        int n = 0;
        for (const NetworkPacket& p : m_packets)
            if (p.GetType() == kind && (subType < 0 || p.GetSubType() == static_cast<uint32_t>(subType)))
                ++n;
        return n;
    }
    int CountMessages(int id) const
    {
        int n = 0;
        for (int m : m_messages)
            n += m == id;
        return n;
    }
    std::vector<NetworkPacket> m_packets;
    std::vector<int> m_messages;
    std::function<void(const NetworkPacket&)> m_onPacket;
};

class PacketSessionFactory : public RecordingScreenFactory
{
public:
    explicit PacketSessionFactory(ShellCallLog* log) : RecordingScreenFactory(log), m_log(log) {}
    SessionShell* CreateSession(SessionShell::Kind) override
    {
        m_session = new PacketSession(m_log);
        return m_session;
    }
    PacketSession* m_session = nullptr;

private:
    ShellCallLog* m_log;
};

class ControlsTest : public StartedProgramTest
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_top->SetScreenFactory(&m_packetFactory);
        m_top->CreateSession();
        ASSERT_NE(m_packetFactory.m_session, nullptr);
        m_level = new CGolfShell();
        m_top->AddShell(m_level);
        CGameSettings& settings = Settings();
        settings.FlushSelectedPlayers();
        settings.TypeOfPlay(TYPEOFPLAY_STROKE);
        settings.FirstHoleNumber(1);
        settings.LastHoleNumber(18);
        AIValues::SetAcceleratePlay(false);
    }
    void TearDown() override
    {
        AIValues::SetAcceleratePlay(false);
        if (m_top && m_level)
            m_top->RemoveShell(m_level);
        if (CGolfKernel* kernel = CGolfKernel::GetKernel())
            kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
    }

    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    PacketSession& Session() { return *m_packetFactory.m_session; }

    CPlayer* AddHuman(const char* name)
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_HUMAN);
        ref->GetPlayer()->SetName(name);
        ref->GetPlayer()->Pairing(0);
        Settings().GetSelectedPlayers().Add(ref);
        return ref->GetPlayer();
    }
    AIGolfer* AddComputer(const char* name, int level = 4)
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_AI);
        auto* ai = dynamic_cast<AIGolfer*>(ref->GetPlayer());
        ai->SetName(name);
        ai->Pairing(0);
        ai->GetAIAbility() = AICalcAbility::ForLevel(level);
        Settings().GetSelectedPlayers().Add(ref);
        return ai;
    }
    // Makes and starts group 0's game on its first hole.
    Round::RoundGame* StartGame()
    {
        CGameCommand game;
        EXPECT_EQ(game.Create(0), 0);
        EXPECT_TRUE(game.StartGame(nullptr));
        game.StartHole();
        m_game = game.Game();
        return m_game;
    }
    // Adds a control to the level; viewed makes its golfer the one the cameras show.
    template <class Control> Control* AddControl(int player, bool viewed)
    {
        if (viewed)
            m_game->Player(player)->AddViewer(1);
        auto* control = new Control(0, player);
        m_level->AddShell(control);
        Step(control); // the first step does nothing
        return control;
    }
    // One step of the control (its next command taken from the queue and handled).
    void Step(PlayerControlShell* control) { m_level->TickShell(control); }
    // Steps until the control's current command is the one wanted (at most a number of steps).
    bool StepUntil(PlayerControlShell* control, int command, int steps = 50)
    {
        for (int i = 0; i < steps; ++i)
        {
            Step(control);
            if (control->GetCommand() == command)
                return true;
        }
        return false;
    }
    // The commands the control handles over some steps.
    std::vector<int> Trace(PlayerControlShell* control, int steps)
    {
        std::vector<int> commands;
        for (int i = 0; i < steps; ++i)
        {
            Step(control);
            commands.push_back(control->GetCommand());
        }
        return commands;
    }
    void Advance(DWORD ms) { ProcessClock::Advance(ms); }
    // Milliseconds from the golfer's last stroke until its ball lands where it is shown (0 without
    // a stroke).
    DWORD FlightTime(int player) const
    {
        const Round::RoundGame::Flight& flight = m_game->LastFlight(player);
        return flight.path.empty() ? 0 : static_cast<DWORD>(flight.path.back().time * 1000.0f) + 1;
    }
    // Moves the clock on until the ball of the golfer's last stroke has landed.
    void LandBall(int player)
    {
        const DWORD since = GetTickCount() - m_game->LastFlight(player).struckAt;
        const DWORD flight = FlightTime(player);
        if (since < flight)
            Advance(flight - since);
    }

    PacketSessionFactory m_packetFactory{&m_log};
    CGolfShell* m_level = nullptr;
    Round::RoundGame* m_game = nullptr;
};
