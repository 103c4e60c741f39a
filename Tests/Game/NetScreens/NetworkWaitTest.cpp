// A client's waiting screens (for the host's game setup and for the course): they go on when the
// host's settings are there, also when these came before the screen opened, and do not wait for
// ever; and the network game setup screen, on which only the host changes anything.

#include "NetScreenFixture.h"

#include "EngineTypes/NetworkPacket.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Screens/FrontEnd/CourseSettingsShell.h"
#include "Game/Screens/Network/NetworkGameSetupShell.h"
#include "Game/Screens/Network/WaitForGameSetupShell.h"
#include "Game/Shells/ShellMessages.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Window.h"
#include "Support/ManualPeerClock.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
const int kHost = 7;

class NetworkWaitTest : public NetScreenTest
{
protected:
    NetworkWaitTest() : m_net(NetworkServiceDouble::Install(NetworkService::KIND_LAN))
    {
        m_net->hostId = kHost;
        m_net->members = {kHost};
        m_net->currentGame = "Dunes";
        NetworkServiceDouble::Game game;
        game.name = "Dunes";
        game.host = kHost;
        m_net->games.push_back(game);
        // The host keeps real time; here the test's clock stands for it unless a test holds it.
        PeerClock::Use(&GetTickCount);
    }
    ~NetworkWaitTest() override { PeerClock::Use(nullptr); }

    // The host's settings arrive from the wire and the session hands them to the tree, as the
    // network session's step does.
    bool SettingsArrive(bool deliver)
    {
        CBaseGameSettings base{};
        NetworkPacket packet(PACKET_GAME_SETTINGS, 0, sizeof base, &base);
        if (!m_net->ReceiveFrom(kHost, packet))
            return false;
        NetworkRecord record;
        while (m_net->TakeRecord(record))
            if (deliver)
                Message(record.id);
        return true;
    }

    struct Kind
    {
        const char* name;
        std::function<NetworkWaitScreen*(int*, DWORD)> make;
        int result;
        int gaveUpText;
    };
    static std::vector<Kind> Kinds()
    {
        return {
            {"game setup",
             [](int* result, DWORD bound) { return new ResultWatched<WaitForGameSetupShell>(result, bound); },
             APP_PAIRING, 41250},
            {"course",
             [](int* result, DWORD bound)
             { return new ResultWatched<WaitForCourseSetupShell>(result, bound); },
             155, 41251},
            {"next round of an event",
             [](int* result, DWORD bound) { return new ResultWatched<WaitForNextRoundShell>(result, bound); },
             131, 41250},
        };
    }
    NetworkWaitScreen* Open(const Kind& kind, DWORD bound = HostSettingsWait::kDefaultBound)
    {
        m_result = -999;
        m_screen = kind.make(&m_result, bound);
        m_top->AddShell(m_screen);
        return m_screen;
    }
    bool IsOpen() const { return m_top->HasShell(m_screen); }

    NetworkServiceDouble::Guard m_net;
    NetworkWaitScreen* m_screen = nullptr;
};

// Settings that came before the screen opened are not lost: it goes on at once; settings that come
// while it is open close it once; other messages pass; settings of an earlier game do not count.
TEST_F(NetworkWaitTest, GoesOnWhenTheSettingsAreThereWhenEverTheyCame)
{
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        // Before the screen: the session delivered them to a tree without it.
        ASSERT_TRUE(SettingsArrive(true));
        Open(kind);
        Step(2);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(m_result, kind.result);

        // The next screen waits for the next settings: those were taken.
        Open(kind);
        Message(1066);
        Message(3);
        Step(2);
        EXPECT_TRUE(IsOpen());
        ASSERT_TRUE(SettingsArrive(true));
        ASSERT_TRUE(SettingsArrive(true));
        Step(2);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(m_result, kind.result);

        // Settings noted in another game are not this game's.
        ASSERT_TRUE(SettingsArrive(false));
        m_net->currentGame = "Pines";
        Open(kind);
        Step(2);
        EXPECT_TRUE(IsOpen());
        m_screen->OnBack();
        Step(2);
        m_net->currentGame = "Dunes";
        m_net->hostId = kHost;
    }
}

// No settings within the bound: the client is told, leaves the game and goes back to the lobby;
// back (the button or Escape) does the same at once.
// The record of the settings goes to the first shell of the tree that takes it; the screen goes on
// all the same, from the connection's note of their arrival.
TEST_F(NetworkWaitTest, GoesOnWhenTheSettingsCameWhileItWasOpenButTheirRecordReachedAnotherShell)
{
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        Open(kind);
        Step(2);
        EXPECT_TRUE(IsOpen());
        ASSERT_TRUE(SettingsArrive(false));
        Step(2);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(m_result, kind.result);
    }
}

TEST_F(NetworkWaitTest, GivesUpAfterItsBoundOrOnBack)
{
    const DWORD bound = 5000;
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        for (int way = 0; way < 4; ++way)
        {
            SCOPED_TRACE(way);
            EngineCalls::Clear();
            m_net->calls.clear();
            if (way == 3)
            {
                ManualPeerClock::Install(1000);
            }
            Open(kind, bound);
            Step();
            if (way == 3)
            {
                // The program's clock races ahead of the wall (a steady run): the host still has
                // the whole bound in real time.
                ProcessClock::Advance(bound * 10);
                ManualPeerClock::Now() += bound;
                Step();
                EXPECT_TRUE(IsOpen());
                ManualPeerClock::Now() += 1;
                Step();
                EXPECT_EQ(Boxes("CErrorCommand::Show " + std::to_string(kind.gaveUpText)), 1);
                PeerClock::Use(&GetTickCount);
            }
            else if (way == 0)
            {
                ProcessClock::Advance(bound);
                Step();
                EXPECT_TRUE(IsOpen());
                EXPECT_FALSE(m_net->Called("LeaveGame"));
                ProcessClock::Advance(1);
                Step();
                EXPECT_EQ(Boxes("CErrorCommand::Show " + std::to_string(kind.gaveUpText)), 1);
            }
            else if (way == 1)
                m_screen->SendCommand(BAR_BACK);
            else
                Key(WM_KEYDOWN, VK_ESCAPE);
            Step(2);
            EXPECT_FALSE(IsOpen());
            EXPECT_EQ(m_result, APP_SESSION_405);
            EXPECT_EQ(std::count(m_net->calls.begin(), m_net->calls.end(), "LeaveGame"), 1);
            m_net->currentGame = "Dunes";
            m_net->hostId = kHost;
        }
    }
}

// The host's connection closes while the client waits for it (before the first round, or between
// the rounds of an event): the client is told at once, leaves the game and goes back to the lobby,
// with no bound waited out. A member other than the host leaving changes nothing.
TEST_F(NetworkWaitTest, LeavesAtOnceWithAMessageWhenTheHostHasGone)
{
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        EngineCalls::Clear();
        m_net->calls.clear();
        m_net->members = {kHost, 9};
        Open(kind);
        Step(2);
        m_net->members = {kHost};
        Step(2);
        EXPECT_TRUE(IsOpen()) << "another member left";
        // The host's connection closes: it is in the game no more.
        m_net->hostId = -1;
        m_net->members.clear();
        Step(2);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(m_result, APP_SESSION_405);
        EXPECT_EQ(Boxes("CErrorCommand::Show " + std::to_string(NetworkWaitScreen::TextHostGone)), 1);
        EXPECT_EQ(Boxes("CErrorCommand::Show " + std::to_string(kind.gaveUpText)), 0);
        EXPECT_EQ(std::count(m_net->calls.begin(), m_net->calls.end(), "LeaveGame"), 1);
        m_net->currentGame = "Dunes";
        m_net->hostId = kHost;
        m_net->members = {kHost};
    }
}

// The program makes the waiting screen for the golfers' game setup, in front of other screens.
TEST_F(NetworkWaitTest, TheProgramMakesTheWaitingScreen)
{
    std::unique_ptr<CShell> screen(GetProgramScreenFactory()->CreateWaitForGameSetupShell());
    auto* wait = dynamic_cast<WaitForGameSetupShell*>(screen.get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->GetLayer(), 1u);
    EXPECT_EQ(wait->GetWait().GetBound(), HostSettingsWait::kDefaultBound);
    EXPECT_TRUE(GetProgramScreenFactory()->HasScreenFor(APP_WAIT_GAME_SETUP));
}

// On a client the network setup screen takes no key and no click but in the bar's strip; the
// host's forward sends the settings to every machine.
TEST_F(NetworkWaitTest, OnlyTheHostSetsTheNetworkGameUp)
{
    Settings()->GameType(PLAYGOLF_LAN);
    for (bool host : {false, true})
    {
        SCOPED_TRACE(host ? "host" : "client");
        m_net->ownId = host ? kHost : 2;
        m_net->sent.clear();
        auto* screen = new NetworkGameSetupShell(m_top);
        m_top->AddShell(screen);
        Step();
        EXPECT_EQ(screen->IsHost(), host);
        ShellEvent key = ShellEvent::Key(WM_KEYDOWN, 0, VK_DOWN);
        if (!host)
        {
            EXPECT_FALSE(screen->OnKey(&key));
        }
        ShellEvent inside = ShellEvent::Mouse(WM_LBUTTONDOWN, 0, POINT{400, 569});
        if (!host)
        {
            EXPECT_FALSE(screen->OnMouse(&inside));
        }
        // The back button stands in the bar's strip: on a client too it closes the screen.
        Mouse(WM_LBUTTONDOWN, 58, 585);
        Mouse(WM_LBUTTONUP, 58, 585);
        Step(2);
        EXPECT_FALSE(m_top->HasShell(screen)) << "the bar's back button";
        if (!host)
        {
            // A client's forward sends nothing.
            auto* again = new NetworkGameSetupShell(m_top);
            m_top->AddShell(again);
            Step();
            again->OnForward();
            Step(2);
            EXPECT_TRUE(m_net->sent.empty());
            if (m_top->HasShell(again))
            {
                again->OnBack();
                Step(2);
            }
        }
        if (host)
        {
            auto* again = new NetworkGameSetupShell(m_top);
            m_top->AddShell(again);
            Step();
            m_net->sent.clear();
            ASSERT_TRUE(again->OnForward());
            Step(2);
            ASSERT_EQ(m_net->sent.size(), 1u);
            EXPECT_EQ(m_net->sent[0].target, -1);
            CBaseGameSettings base{};
            const NetworkPacket settings(PACKET_GAME_SETTINGS, 0, sizeof base, &base);
            EXPECT_EQ(m_net->sent[0].bytes.size(), settings.GetTransmitSize());
        }
    }
}
} // namespace
