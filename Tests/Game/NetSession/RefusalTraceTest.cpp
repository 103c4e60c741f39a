// What another machine sends and this one refuses, at every phase of a network game (the lobby, a
// round in play, its card, the wait for the next round of an event): each refused record is traced
// once, by the part that refuses it, with its kind, its sender and why; a record that is taken is
// not traced as refused.

#include "Game/NetSession/NetSessionFixture.h"

#include "EngineTypes/Refusal.h"
#include "Game/Screens/Network/WaitForGameSetupShell.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
enum class Phase
{
    Lobby,
    Round,
    Card,
    NextRoundAwaited,
};

// This machine is 2; machine 1 hosts the game, machine 3 is another client, machine 9 is in no game.
const int kRefusingHost = 1;
const int kRefusingOther = 3;
const int kRefusingStranger = 9;

NetworkPacket GamePacket(uint32_t kind, uint32_t subCode, uint32_t size)
{
    const std::vector<uint8_t> payload(size, 0);
    NetworkPacket packet(kind, PACKETFLAG_GAME, size, payload.data());
    packet.SetSubType(subCode);
    packet.SetGameID(0);
    packet.SetPlayerID(1);
    return packet;
}

const CBaseGameSettings& SomeSettings()
{
    static const CBaseGameSettings settings = []
    {
        CGameSettings made;
        return *made.GetBase();
    }();
    return settings;
}

// A record another machine sends, and the part that refuses it at each phase ("" where it is taken).
struct RefusalCase
{
    const char* what;
    int sender;
    NetworkPacket packet;
    const char* lobby;
    const char* round;
    const char* card;
    const char* awaited;
};

std::vector<RefusalCase> RefusalCases()
{
    const NetworkPacket settings(PACKET_GAME_SETTINGS, 0, sizeof(CBaseGameSettings), &SomeSettings());
    return {
        {"a swing from a machine in no game", kRefusingStranger,
         GamePacket(PACKET_SWING, 0, sizeof(SWINGINFO_MSG)), "Network", "Network", "Network", "Network"},
        {"a kind no machine sends another", kRefusingHost, GamePacket(PACKET_SITUATION, 0, 143), "Network",
         "Network", "Network", "Network"},
        {"a kind that stays where it is made", kRefusingOther, GamePacket(PACKET_INFO_SENT, 0, 4), "Network",
         "Network", "Network", "Network"},
        {"the game's settings from a client", kRefusingOther, settings, "Network", "Network", "Network",
         "Network"},
        {"the game's settings cut short", kRefusingHost,
         NetworkPacket(PACKET_GAME_SETTINGS, 0, 8, &SomeSettings()), "Network", "Network", "Network",
         "Network"},
        {"the game's start from a client", kRefusingOther, NetworkPacket(NETEVENT_GAME_START, 0, 0, nullptr),
         "Network", "Network", "Network", "Network"},
        {"a player list from a client to a client", kRefusingOther,
         NetworkPacket(PACKET_PLAYER_LIST, 0, 2, "\0\0"), "Network", "Network", "Network", "Network"},
        {"a tool-bar press", kRefusingOther, GamePacket(PACKET_TOOLBAR, 0, 4), "Network session", "Level",
         "Level", "Network session"},
        {"a player action", kRefusingOther,
         GamePacket(PACKET_PLAYER_ACTION, PACKETCODE_MOVE_BALL, sizeof(Position)), "Network session", "Level",
         "Level", "Network session"},
        {"a golfer's state", kRefusingOther, GamePacket(PACKET_PLAYER_INFO, PACKETCODE_PLAYER_INFO, 102),
         "Network session", "Level", "Level", "Network session"},
        {"a golfer's report", kRefusingOther, GamePacket(PACKET_STATE_CHANGE, PACKETCODE_INFO, 102),
         "Network session", "Level", "Level", "Network session"},
        {"a swing", kRefusingOther, GamePacket(PACKET_SWING, 0, sizeof(SWINGINFO_MSG)), "Network session",
         "Level", "Level", "Network session"},
        {"a drop", kRefusingOther, GamePacket(PACKET_DROP, PACKETCODE_DROP, sizeof(Position)),
         "Network session", "Level", "Level", "Network session"},
        {"a move to another hole from a client", kRefusingOther,
         GamePacket(PACKET_STATE_CHANGE, PACKETCODE_SET_HOLE, 4), "Network session", "Level", "Level",
         "Network session"},
        // The host's settings of the round in play rebuild nothing of it; in the lobby and while the
        // next round is awaited they are taken.
        {"the host's settings", kRefusingHost, settings, "", "Network session", "", ""},
    };
}

std::string RefusalCaseName(const ::testing::TestParamInfo<std::tuple<Phase, int>>& info)
{
    static const char* const kPhases[] = {"Lobby", "Round", "Card", "NextRoundAwaited"};
    return std::string(kPhases[static_cast<int>(std::get<0>(info.param))]) + "_" +
           std::to_string(std::get<1>(info.param));
}

class RefusalTraceTest : public NetSessionTest, public ::testing::WithParamInterface<std::tuple<Phase, int>>
{
protected:
    void SetUp() override
    {
        _mkdir("Save");
        StartSession();
        m_before = *m_settings->GetBase();
        m_session->ClearCommands();
        m_net->ownId = 2;
        m_net->hostId = kRefusingHost;
        m_net->members = {kRefusingHost, kRefusingOther};
    }
    void TearDown() override { m_settings->CopyBase(m_before); }

    void EnterPhase(Phase phase)
    {
        if (phase == Phase::Lobby)
            return;
        PlayClientsFirstRound();
        m_net->members = {kRefusingHost, kRefusingOther};
        ASSERT_NE(m_session->GetLevel(), nullptr);
        if (phase == Phase::Round)
            return;
        m_session->ClearCommands();
        m_session->PostCommand(SESSION_LEVEL_DONE);
        Step();
        if (phase == Phase::Card)
            return;
        // The card's Done of round 1: this client lets the round go and waits for the host's next.
        m_top->ClearCommands();
        m_settings->Holes72(2);
        m_top->PostCommand(APP_NEW_PIN_PLACEMENTS);
        m_top->RunTick();
        ASSERT_EQ(m_session->GetLevel(), nullptr);
    }

    CBaseGameSettings m_before{};
};
} // namespace

TEST_P(RefusalTraceTest, ARefusedRecordIsTracedOnceWithItsKindSenderAndReason)
{
    const Phase phase = std::get<0>(GetParam());
    const RefusalCase c = RefusalCases()[static_cast<size_t>(std::get<1>(GetParam()))];
    SCOPED_TRACE(c.what);
    EnterPhase(phase);
    m_net->QueueEvent(NETEVENT_GAMES_CHANGED); // what the queue held before it is delivered
    Step();
    ForgetRefusals();
    m_net->ReceiveFrom(c.sender, c.packet);
    Step();
    const char* part = phase == Phase::Lobby   ? c.lobby
                       : phase == Phase::Round ? c.round
                       : phase == Phase::Card  ? c.card
                                               : c.awaited;
    const std::vector<RefusalNote> refused = RecentRefusals();
    std::string traced;
    for (const RefusalNote& note : refused)
        traced += note.part + ": " + note.reason + "\n";
    if (*part == '\0')
    {
        EXPECT_TRUE(refused.empty()) << traced;
        return;
    }
    ASSERT_EQ(refused.size(), 1u) << traced;
    EXPECT_EQ(refused[0].part, part) << traced;
    EXPECT_EQ(refused[0].kind, static_cast<int>(c.packet.GetType()));
    EXPECT_EQ(refused[0].sender, c.sender);
    EXPECT_FALSE(refused[0].reason.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryKindAtEveryPhase, RefusalTraceTest,
                         ::testing::Combine(::testing::Values(Phase::Lobby, Phase::Round, Phase::Card,
                                                              Phase::NextRoundAwaited),
                                            ::testing::Range(0, static_cast<int>(RefusalCases().size()))),
                         RefusalCaseName);

// The line each refusal leaves in the trace file names the part, the kind, the sender and why.
TEST_F(NetSessionTest, ARefusalIsOneLineOfTheTraceFile)
{
    DbgDebugSetFile("refusal-trace.txt");
    DbgDebugDeleteFile();
    DbgDebugOutput(1);
    DbgDebugMask(1);
    TraceRefusal("Level", 6, 5, "golfer %d is machine %d's\nand then some", 1, 4);
    DbgDebugOutput(0);
    DbgDebugSetFile("");
    std::ifstream file(Files::MapPath("refusal-trace.txt"));
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "Level: refused a record of kind 6 from machine 5: golfer 1 is machine 4's and then some\n");
}
