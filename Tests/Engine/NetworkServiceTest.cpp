/*
 * Checks what a network service lets into its queue and what the command object then takes out of
 * it. Apart from the last test, each one installs a service double, gives it packets, names or
 * events directly, and reads the outcome through a `NetworkCommand`, which shares no visible link
 * with the double because both go through the current service. Messages come out by `GetMsg`, and
 * the caller deletes the packet it receives. The last test instead clears the current service and
 * covers the answers given without one.
 */
#include "Engine/NetworkCommand.h"
#include "Support/NetworkServiceDouble.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
NetworkPacket PacketOfSize(uint32_t kind, uint32_t size)
{
    std::vector<uint8_t> payload(size, 0);
    return NetworkPacket(kind, 0, size, payload.data());
}

// A list of human golfers, each owned by a machine.
NetworkPacket PlayerList(int16_t count, uint32_t extra = 0, int32_t owner = 2, uint8_t kind = PLAYERKIND_HUMAN)
{
    // A list is a 2-byte count followed by 6047 bytes per golfer, so two golfers make 2 + 12094 =
    // 12096 bytes. A negative count is sized as zero, since converting it to unsigned would ask
    // for a huge buffer; `extra` makes the length disagree with the count.
    std::vector<uint8_t> payload(2 + 6047u * static_cast<uint32_t>(count < 0 ? 0 : count) + extra, 0);
    std::memcpy(payload.data(), &count, 2);
    for (int i = 0; i < count; ++i)
    {
        uint8_t* record = payload.data() + 2 + 6047u * static_cast<uint32_t>(i);
        record[0] = kind;
        // Copied by bytes because the field may be unaligned: for the second golfer it starts at 2
        // + 6047 + 6006 = 12055.
        std::memcpy(record + 6006, &owner, 4);
    }
    return NetworkPacket(PACKET_PLAYER_LIST, 0, static_cast<uint32_t>(payload.size()), payload.data());
}
} // namespace

TEST(NetworkServiceTest, ReceivedPacketsAreCheckedBeforeTheyAreQueued)
{
    auto service = NetworkServiceDouble::Install();
    // The senders in the table refer to these roles: 1 is this machine, 2 the host, 3 a fellow
    // client, and 9 belongs to nobody.
    service->ownId = 1;
    service->hostId = 2;
    service->members = {3};
    struct Case
    {
        const char* what;
        int sender;
        NetworkPacket packet;
        bool queued;
    };
    const Case cases[] = {
        {"the host's game settings", 2, PacketOfSize(PACKET_GAME_SETTINGS, 236), true},
        {"game settings one byte short", 2, PacketOfSize(PACKET_GAME_SETTINGS, 235), false},
        {"game settings from a client", 3, PacketOfSize(PACKET_GAME_SETTINGS, 236), false},
        {"the host's list of two", 2, PlayerList(2), true},
        {"a list longer than its count", 2, PlayerList(1, 1), false},
        {"a list of a negative count", 2, PlayerList(-1), false},
        {"a client's list of another machine's golfer", 3, PlayerList(1), false},
        // This machine is a client: only the host's list counts here.
        {"another client's list of its own golfer", 3, PlayerList(1, 0, 3), false},
        {"a list of a golfer of no kind", 2, PlayerList(1, 0, 2, 0), false},
        {"wind from a client", 3, PacketOfSize(PACKET_WIND, 8), false},
        {"the start from a client", 3, PacketOfSize(NETEVENT_GAME_START, 0), false},
        {"the start from the host", 2, PacketOfSize(NETEVENT_GAME_START, 0), true},
        {"a swing from a member", 3, PacketOfSize(PACKET_SWING, 40), true},
        {"a swing from a stranger", 9, PacketOfSize(PACKET_SWING, 40), false},
        {"a packet claiming to be our own", 1, PacketOfSize(PACKET_SWING, 40), false},
        {"a situation of the wrong size", 3, PacketOfSize(PACKET_SITUATION, 142), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(service->ReceiveFrom(c.sender, c.packet), c.queued) << c.what;
        NetworkCommand network;
        int id = 0;
        NetworkPacket* data = nullptr;
        // Stops the test on a mismatch, as a packet left in the queue would be read as the next
        // row's.
        ASSERT_EQ(network.HasMsg(), c.queued) << c.what;
        if (!c.queued)
            continue;
        ASSERT_TRUE(network.GetMsg(&id, &data));
        EXPECT_EQ(id, static_cast<int>(c.packet.GetType())) << c.what;
        EXPECT_EQ(data->GetSender(), c.sender) << c.what;
        delete data;
        EXPECT_FALSE(network.HasMsg()) << "taken out before it is delivered: " << c.what;
    }

    // Bytes that are not a whole packet are refused.
    const uint8_t torn[10] = {};
    EXPECT_FALSE(service->ReceivePacket(3, torn, sizeof(torn)));
}

TEST(NetworkServiceTest, NamesFillTheirBuffersCutAndEndedAndEventTextsStayInTheirSlots)
{
    auto service = NetworkServiceDouble::Install();
    service->games.push_back({std::string(40, 'g'), 1});
    service->rooms.push_back({std::string(60, 'r'), 3});
    NetworkCommand network;
    // The four spare bytes keep their 'x' unless the name is written beyond its allowed size.
    char game[NetworkService::kGameNameSize + 4];
    std::memset(game, 'x', sizeof(game));
    EXPECT_NE(network.GetGameName(game, 0), 0u);
    EXPECT_EQ(std::strlen(game), NetworkService::kGameNameSize - 1);
    EXPECT_EQ(game[NetworkService::kGameNameSize + 1], 'x') << "nothing written past the buffer";
    char room[NetworkService::kRoomNameSize];
    EXPECT_NE(network.GetRoomName(room, 0), 0u);
    EXPECT_EQ(std::strlen(room), NetworkService::kRoomNameSize - 1);
    EXPECT_EQ(network.GetGameName(game, 5), 0u);
    EXPECT_EQ(network.GetGameName(game, -1), 0u);
    // The buffer held the cut name before the two bad indexes, so an empty text shows that the old
    // name does not linger.
    EXPECT_STREQ(game, "");

    service->QueueSearchResult(2, std::string(30, 'n'), "a", std::string(100, 't'));
    int id = 0;
    NetworkPacket* data = nullptr;
    ASSERT_TRUE(network.GetMsg(&id, &data));
    EXPECT_EQ(id, NETEVENT_SEARCH_RESULT);
    const char* record = reinterpret_cast<const char*>(data->GetData());
    // The texts start at 4, 20 and 60 in a 124-byte record, leaving 16, 40 and 64 bytes. With the
    // ending zero, 30 letters are cut to 15 and 100 to 63.
    EXPECT_EQ(std::strlen(record + 4), 15u);
    EXPECT_STREQ(record + 20, "a");
    EXPECT_EQ(std::strlen(record + 60), 63u);
    EXPECT_EQ(data->GetDataSize(), 124u);
    delete data;
}

TEST(NetworkServiceTest, AFloodOfLobbyEventsIsBoundedWithoutLosingGamePackets)
{
    auto service = NetworkServiceDouble::Install();
    service->hostId = 2;
    EXPECT_TRUE(service->ReceiveFrom(2, PacketOfSize(PACKET_SWING, 4)));
    for (size_t i = 0; i < NetworkService::kMaxQueuedRecords + 50; ++i)
        service->QueueTextEvent(NETEVENT_CHAT_LINE, 0, "spam");
    // The queue is already full here, so a chat line has to give way to this swing.
    EXPECT_TRUE(service->ReceiveFrom(2, PacketOfSize(PACKET_SWING, 4)));
    NetworkCommand network;
    size_t count = 0, swings = 0;
    int id = 0;
    NetworkPacket* data = nullptr;
    while (network.GetMsg(&id, &data))
    {
        ++count;
        swings += id == PACKET_SWING;
        delete data;
    }
    // Both swings are among the records kept, which leaves room for two fewer chat lines than the
    // limit.
    EXPECT_EQ(count, NetworkService::kMaxQueuedRecords);
    EXPECT_EQ(swings, 2u);
}

TEST(NetworkServiceTest, WithoutAConnectionThisMachineIsAloneAndItsOwnHost)
{
    NetworkService::SetCurrent(nullptr);
    // A factory that yields no service makes `CreateConnection` fail.
    NetworkService::SetFactory([](int) { return std::unique_ptr<NetworkService>(); });
    NetworkCommand network;
    EXPECT_FALSE(network.CreateConnection(1));
    EXPECT_TRUE(network.IsGameHost());
    EXPECT_EQ(network.Connect(), 0u);
    EXPECT_FALSE(network.HasMsg());
    EXPECT_EQ(network.Send(-1, 1029, 0, nullptr), 0u);
    // The factory is static and would outlast this test, so it is taken away again.
    NetworkService::SetFactory(nullptr);
}
