/*
 * Builds the shell tree a panel test needs and keeps a readable record of what the panel sends.
 * The constructor starts the kernel, then installs the packet factory before asking the top shell
 * for its session, so the recording session is in place by the time a test calls Sent(). Tests
 * then make golfers with chosen clubs, drive a panel and compare the recorded fields.
 */
#pragma once
// The panels of this folder stand on an animated display under the real top shell, whose session
// notes every packet handed to it; the golfers are local humans made here.

#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Game/App/AppShell.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Support/DisplayedProgramFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct SentPacket
{
    uint32_t kind;
    uint32_t subType;
    uint32_t gameId;
    uint32_t playerId;
    int32_t payload;
};

class PacketSession : public FakeSession
{
public:
    explicit PacketSession(ShellCallLog* log) : FakeSession(SessionShell::KIND_LOCAL, log) {}
    // Only events with message 0, the packet parameter and non-null data are recorded and
    // consumed; everything else goes on to FakeSession.
    bool OnMessage(ShellEvent* event) override
    {
        if (event->message == 0 && event->param == MSG_NETWORK_PACKET && event->data)
        {
            auto* packet = event->GetData<PacketCore>();
            // Fields are copied out, so the record doesn't depend on the packet's lifetime;
            // payload starts at -1 until the read below.
            SentPacket sent{packet->GetType(), packet->GetSubType(), packet->GetGameID(),
                            packet->GetPlayerID(), -1};
            packet->ReadInt32Payload(sent.payload);
            m_sent.push_back(sent);
            return true;
        }
        return FakeSession::OnMessage(event);
    }
    std::vector<SentPacket> m_sent;
};

class PacketFactory : public RecordingScreenFactory
{
public:
    explicit PacketFactory(ShellCallLog* log) : RecordingScreenFactory(log), m_sessionLog(log) {}
    // The requested kind is ignored, and m_session points at the latest session made.
    SessionShell* CreateSession(SessionShell::Kind) override
    {
        m_session = new PacketSession(m_sessionLog);
        return m_session;
    }
    PacketSession* m_session = nullptr;
    ShellCallLog* m_sessionLog;
};

class PanelTest : public DisplayedProgramTest
{
protected:
    PanelTest()
    {
        m_kernel.BootStrap(&m_display, nullptr);
        m_top = new CAppShell(nullptr);
        m_top->SetScreenFactory(&m_packets);
        POINT origin{0, 0};
        SIZE size{800, 600};
        m_top->Move(&origin, &size);
        m_top->CreateSession();
        m_screen = new CAnimatedDisplayShell(RECT{0, 0, 800, 600});
        m_top->AddShell(m_screen);
        m_top->ClearCommands();
        EngineCalls::Clear();
    }
    // Runs before the members are destroyed, so the shells go while the kernel, factory and
    // golfers still exist.
    ~PanelTest() override { delete m_top; }

    // Returned by reference so a test can clear it between cases; needs a session to have been
    // created.
    std::vector<SentPacket>& Sent() { return m_packets.m_session->m_sent; }

    // A local human golfer carrying the clubs given (by club id) and holding a club.
    HumanPlayer* MakeGolfer(std::initializer_list<int> clubs, int lastClub)
    {
        auto golfer = std::make_unique<HumanPlayer>();
        // Clears every club first, so {0, 3} leaves exactly clubs 0 and 3.
        for (int club = 0; club < kClubCount; ++club)
            golfer->MarkClubExists(club, false);
        for (int club : clubs)
            golfer->MarkClubExists(club, true);
        // The qualified call runs CPlayer's own version, bypassing any override.
        golfer->CPlayer::SetLastClub(lastClub);
        m_golfers.push_back(std::move(golfer));
        // The fixture keeps ownership; the pointer stays valid when the vector grows.
        return m_golfers.back().get();
    }

    CGolfKernel m_kernel;
    PacketFactory m_packets{&m_log};
    CAppShell* m_top = nullptr;
    CAnimatedDisplayShell* m_screen = nullptr;
    std::vector<std::unique_ptr<HumanPlayer>> m_golfers;
};
