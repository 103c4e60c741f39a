#pragma once
// A network session under the program's top shell with the network service doubled: the session
// runs its real commands, the double records what it was asked and queues what "arrives".

#include "Engine/NetworkCommand.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "Game/App/AppShell.h"
#include "Game/App/NetworkSessionShell.h"
#include "Game/NetSession/NetLevelDouble.h"
#include "Game/Screens/Network/LoginReturn.h"
#include "Platform/Win/Clock.h"
#include "Support/DisplayedProgramFixture.h"
#include "Support/NetworkServiceDouble.h"

#include <functional>
#include <string>
#include <vector>

// A session whose packets are applied into a list instead of a level.
template <class Base> class RecordedNetSession : public Base
{
public:
    void ApplyToLevel(SessionShell::LevelHandler handler, PacketCore* packet) override
    {
        if (handler != SessionShell::HANDLER_NONE)
            applied.push_back(packet->GetType());
    }
    std::vector<uint32_t> applied;
    // The pins each level was loaded on (the levels are doubled: no course is loaded).
    std::vector<std::string> levelLoads;

protected:
    GameLevelShell* CreateLevel(SessionShell::LevelKind) override
    {
        return MakeNetLevelDouble(this, &levelLoads);
    }
};

// A shell of the tree that sees the records the session delivers.
class NetRecordWatcher : public CGolfShell
{
public:
    bool OnMessage(ShellEvent* event) override
    {
        if (event->message == 0 && (event->param < 100 || event->param > 1000))
        {
            seen.push_back(static_cast<int>(event->param));
            if (onMessage)
                onMessage(*event);
        }
        return CGolfShell::OnMessage(event);
    }
    std::vector<int> seen;
    std::function<void(ShellEvent&)> onMessage;
};

class NetSessionFactory : public RecordingScreenFactory
{
public:
    explicit NetSessionFactory(ShellCallLog* log) : RecordingScreenFactory(log), m_netLog(log) {}
    SessionShell* CreateSession(SessionShell::Kind kind) override
    {
        if (kind == SessionShell::KIND_INTERNET)
            return m_session = m_internet = new RecordedNetSession<InternetSessionShell>();
        if (kind == SessionShell::KIND_LAN)
            return m_session = m_lan = new RecordedNetSession<LANSessionShell>();
        return RecordingScreenFactory::CreateSession(kind);
    }
    CShell* CreateLobbyShell(SessionShell::Kind kind) override
    {
        m_netLog->Add(std::string("factory.Lobby ") + std::to_string(kind));
        if (!m_lobbyAvailable)
            return nullptr;
        m_lobby = new RecordingShell("Lobby", m_netLog);
        return m_lobby;
    }

    ShellCallLog* m_netLog;
    bool m_lobbyAvailable = true;
    NetworkSessionShell* m_session = nullptr;
    RecordedNetSession<InternetSessionShell>* m_internet = nullptr;
    RecordedNetSession<LANSessionShell>* m_lan = nullptr;
    RecordingShell* m_lobby = nullptr;
};

class NetSessionTest : public DisplayedProgramTest
{
protected:
    NetSessionTest()
    {
        // Waits on other machines count real time as well; here the test's clock stands for it.
        PeerClock::Use(&GetTickCount);
        m_kernel.BootStrap(&m_display, nullptr);
        m_top = new CAppShell(nullptr);
        m_top->SetScreenFactory(&m_netFactory);
        POINT origin{0, 0};
        SIZE size{800, 600};
        m_top->Move(&origin, &size);
        m_settings = CSystemCommand().GetGameSettings();
        m_watcher = new NetRecordWatcher();
        m_top->AddShell(m_watcher);
    }
    ~NetSessionTest() override
    {
        delete m_top;
        PeerClock::Use(nullptr);
        // A login a test handed back to the login screen is not offered to the next test.
        LoginReturnSlot::Forget();
    }

    // Starts the Internet session as the top shell does after the login screen.
    NetworkSessionShell* StartSession(int gameType = PLAYGOLF_INTERNET)
    {
        m_settings->GameType(gameType);
        m_top->CreateSession();
        m_top->ClearCommands();
        m_session = m_netFactory.m_session;
        return m_session;
    }
    // The session's step as the top shell runs it.
    void Step() { m_top->TickShell(m_session); }
    bool TopHasQueued(int id) { return m_top->FindCommand(id, false) >= 0; }
    bool SessionHasQueued(int id) { return m_session->FindCommand(id, false) >= 0; }

    // This machine (2) has joined machine 1's game, and its level of the event's first round runs.
    // The settings of an event's next round, as the last round's card draws them from these.
    static CBaseGameSettings NextRoundOf(CGameSettings& settings)
    {
        CGameSettings next;
        next.CopyBase(*settings.GetBase());
        next.NextEventRound();
        return *next.GetBase();
    }

    void PlayClientsFirstRound()
    {
        m_net->ownId = 2;
        m_net->hostId = 1;
        m_net->members = {1};
        m_settings->Holes72(1);
        m_session->ClearCommands();
        m_session->PostCommand(SESSION_START_LEVEL);
        Step();
    }

    // Runs the session's commands from its activation up to the login wait.
    void RunToLoginWait()
    {
        Step(); // 401: connect
        Step(); // 403: login
        ASSERT_TRUE(SessionHasQueued(NET_WAIT_LOGIN));
    }

    NetworkServiceDouble::Guard m_net = NetworkServiceDouble::Install(NetworkService::KIND_INTERNET);
    CGolfKernel m_kernel;
    NetSessionFactory m_netFactory{&m_log};
    CAppShell* m_top = nullptr;
    NetworkSessionShell* m_session = nullptr;
    NetRecordWatcher* m_watcher = nullptr;
    CGameSettings* m_settings = nullptr;
};
