// The LAN connection between machines, played by several LanService objects of one process over
// loopback: hellos go to 127.255.255.255 on a free port, the host listens on a free TCP port. The
// services run on a clock of the test's own; only the loopback's own delivery is waited for.

#include "Engine/Network/LanService.h"
#include "Platform/Win/Clock.h"
#include "Support/LanLoopback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <map>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
NetworkPacket Packet(uint32_t kind, uint32_t size, uint8_t fill = 7)
{
    std::vector<uint8_t> payload(size, fill);
    return NetworkPacket(kind, 0, size, payload.data());
}

struct Taken
{
    std::vector<NetworkRecord> packets; // game packets
    std::vector<NetworkRecord> events;  // lobby events
    bool HasEvent(int id) const
    {
        for (const NetworkRecord& record : events)
            if (record.id == id)
                return true;
        return false;
    }
    std::string TextOf(int id) const
    {
        for (const NetworkRecord& record : events)
            if (record.id == id && record.data && record.data->GetDataSize() > 4)
                return reinterpret_cast<const char*>(record.data->GetData()) + 4;
        return std::string();
    }
};

Taken TakeAll(LanService& service)
{
    Taken taken;
    NetworkRecord record;
    while (service.TakeRecord(record))
        (record.id < NETEVENT_GAME_START ? taken.packets : taken.events).push_back(std::move(record));
    return taken;
}

class LanServiceTest : public ::testing::Test
{
protected:
    uint32_t m_now = 7000000;
    ReservedLanPort m_reserved;
    uint16_t m_port = m_reserved.Port();

    LanService::Settings Settings(int maxMembers = 4)
    {
        LanService::Settings settings;
        settings.discoveryPort = m_port;
        settings.broadcastAddress = "127.255.255.255";
        settings.maxMembers = maxMembers;
        settings.clock = [this] { return m_now; };
        return settings;
    }

    std::unique_ptr<LanService> Machine(const std::string& alias, int maxMembers = 4)
    {
        auto service = std::make_unique<LanService>(Settings(maxMembers));
        EXPECT_TRUE(service->Connect());
        EXPECT_TRUE(service->Login(alias, "never-sent"));
        EXPECT_TRUE(service->IsAuthenticated());
        return service;
    }

    static bool Lists(LanService& service, const std::string& game)
    {
        service.UpdateGameList();
        for (int i = 0; i < service.GetNumberOfGames(); ++i)
            if (service.GetGameName(i) == game)
                return true;
        return false;
    }

    // A host with its game, and clients that found it and joined.
    void JoinAll(LanService& host, const std::vector<LanService*>& clients, const std::string& game = "Links")
    {
        std::vector<LanService*> all{&host};
        all.insert(all.end(), clients.begin(), clients.end());
        if (host.GetCurrentGameName().empty())
            ASSERT_TRUE(host.CreateGame(game, ""));
        for (LanService* client : clients)
        {
            ASSERT_TRUE(PollLanUntil(all, [&] { return Lists(*client, game); })) << "the game is found";
            ASSERT_TRUE(client->JoinGame(game, ""));
            ASSERT_TRUE(PollLanUntil(all,
                                  [&] {
                                      return client->IsGameMember(host.OwnClientId()) &&
                                             host.IsGameMember(client->OwnClientId());
                                  }));
        }
        ASSERT_TRUE(PollLanUntil(all,
                              [&]
                              {
                                  for (LanService* client : clients)
                                      if (client->Members().size() != clients.size() + 1)
                                          return false;
                                  return true;
                              }));
        for (LanService* machine : all)
            TakeAll(*machine);
    }

    static bool Send(LanService& from, int target, const NetworkPacket& packet)
    {
        return from.SendBytes(target, packet.GetTransmitData(), packet.GetTransmitSize());
    }
};
} // namespace

TEST_F(LanServiceTest, AHostsGameIsFoundJoinedAndCarriesPacketsBothWays)
{
    auto host = Machine("Hostess");
    auto client = Machine("Guest");
    ASSERT_TRUE(host->CreateGame("  Links  ", "ignored"));
    EXPECT_EQ(host->GetCurrentGameName(), "Links");
    EXPECT_EQ(host->HostId(), host->OwnClientId());

    ASSERT_TRUE(PollLanUntil({host.get(), client.get()}, [&] { return Lists(*client, "Links"); }));
    EXPECT_FALSE(client->IsGameInProgress("Links"));
    EXPECT_EQ(client->HostIdOf("Links"), host->OwnClientId());
    ASSERT_EQ(client->GetNumberOfPlayersInGame("Links"), 1);
    EXPECT_EQ(client->GetPlayerNameInGame("Links", 0), "Hostess");
    EXPECT_TRUE(client->IsPlayerInGame("Hostess", ""));
    EXPECT_FALSE(client->IsPlayerInGame("Guest", ""));
    EXPECT_EQ(client->ClientIdOf("Hostess"), host->OwnClientId());
    EXPECT_NE(client->OwnClientId(), host->OwnClientId());

    ASSERT_TRUE(client->JoinGame("Links", ""));
    ASSERT_TRUE(PollLanUntil(
        {host.get(), client.get()}, [&]
        { return client->IsGameMember(host->OwnClientId()) && host->IsGameMember(client->OwnClientId()); }));
    EXPECT_EQ(client->HostId(), host->OwnClientId());
    EXPECT_TRUE(TakeAll(*client).HasEvent(NETEVENT_JOINED_GAME));
    EXPECT_TRUE(TakeAll(*host).HasEvent(NETEVENT_PLAYERS_CHANGED));
    const int hostId = host->OwnClientId();
    const int clientId = client->OwnClientId();

    // Host to client: the game settings (host only; a single round's) and a swing.
    EXPECT_TRUE(Send(*host, -1, Packet(PACKET_GAME_SETTINGS, 236, 0)));
    EXPECT_TRUE(Send(*host, clientId, Packet(PACKET_SWING, 40, 9)));
    Taken atClient;
    ASSERT_TRUE(PollLanUntil({host.get(), client.get()},
                          [&]
                          {
                              Taken more = TakeAll(*client);
                              for (auto& record : more.packets)
                                  atClient.packets.push_back(std::move(record));
                              return atClient.packets.size() >= 2;
                          }));
    ASSERT_EQ(atClient.packets.size(), 2u);
    EXPECT_EQ(atClient.packets[0].id, PACKET_GAME_SETTINGS);
    EXPECT_EQ(atClient.packets[1].id, PACKET_SWING);
    EXPECT_EQ(atClient.packets[1].data->GetSender(), hostId);
    EXPECT_EQ(atClient.packets[1].data->GetData()[39], 9);

    // Client to host, addressed to the host and to everybody.
    EXPECT_TRUE(Send(*client, hostId, Packet(PACKET_SWING, 12, 1)));
    EXPECT_TRUE(Send(*client, -1, Packet(PACKET_FINISH_TURN, 0)));
    EXPECT_FALSE(Send(*client, 123456, Packet(PACKET_SWING, 12))) << "not a member";
    Taken atHost;
    ASSERT_TRUE(PollLanUntil({host.get(), client.get()},
                          [&]
                          {
                              Taken more = TakeAll(*host);
                              for (auto& record : more.packets)
                                  atHost.packets.push_back(std::move(record));
                              return atHost.packets.size() >= 2;
                          }));
    ASSERT_EQ(atHost.packets.size(), 2u);
    EXPECT_EQ(atHost.packets[0].id, PACKET_SWING);
    EXPECT_EQ(atHost.packets[0].data->GetSender(), clientId);
    EXPECT_EQ(atHost.packets[1].id, PACKET_FINISH_TURN);

    // The game's progress reaches the client and the other lobbies.
    EXPECT_TRUE(host->SetGameInProgress(true));
    EXPECT_TRUE(host->SetGameHoleNumber(3));
    EXPECT_FALSE(host->IsJoinAllowed());
    ASSERT_TRUE(
        PollLanUntil({host.get(), client.get()}, [&] { return client->GetGameHoleNumber("Links") == 3; }));
    EXPECT_TRUE(client->IsGameInProgress("Links"));
}

// Tests that run side by side each hold their LAN's port for as long as they run: the system gives
// nobody else a port that a socket holds, while the LAN's own machines share it and hear each other.
TEST_F(LanServiceTest, ATestsLanPortIsHeldFromOtherAskersAndSharedByItsMachines)
{
    ASSERT_GT(m_port, 0);
    const int asker = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(asker, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(m_port);
    errno = 0;
    EXPECT_NE(bind(asker, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(errno, EADDRINUSE);
    close(asker);
    for (int i = 0; i < 200; ++i)
    {
        const ReservedLanPort other;
        ASSERT_GT(other.Port(), 0);
        ASSERT_NE(other.Port(), m_port);
    }

    auto host = Machine("Hostess");
    auto client = Machine("Guest");
    ASSERT_TRUE(host->CreateGame("Links", ""));
    EXPECT_TRUE(PollLanUntil({host.get(), client.get()}, [&] { return Lists(*client, "Links"); }));
}

TEST_F(LanServiceTest, TheHostRelaysAClientsPacketsToEveryOtherMemberOrToOne)
{
    auto host = Machine("Hostess");
    auto first = Machine("First");
    auto second = Machine("Second");
    JoinAll(*host, {first.get(), second.get()});
    const std::vector<LanService*> all{host.get(), first.get(), second.get()};
    const int firstId = first->OwnClientId();
    const int secondId = second->OwnClientId();

    EXPECT_TRUE(Send(*first, -1, Packet(PACKET_SWING, 20, 1)));
    EXPECT_TRUE(Send(*first, secondId, Packet(PACKET_DROP, 20, 2)));
    EXPECT_TRUE(Send(*host, firstId, Packet(PACKET_DROP, 20, 3)));
    // Only the host may send the game settings: relayed, but refused where it arrives.
    EXPECT_TRUE(Send(*first, -1, Packet(PACKET_GAME_SETTINGS, 236, 0)));
    // A marker behind everything else: once it is in, all before it is too.
    EXPECT_TRUE(Send(*host, -1, Packet(PACKET_STATE_CHANGE, 4)));
    EXPECT_TRUE(Send(*first, -1, Packet(PACKET_STATE_CHANGE, 4)));

    std::map<LanService*, std::vector<std::pair<int, int>>> got; // kind, sender
    ASSERT_TRUE(PollLanUntil(all,
                          [&]
                          {
                              for (LanService* machine : all)
                                  for (auto& record : TakeAll(*machine).packets)
                                      got[machine].push_back({record.id, record.data->GetSender()});
                              return got[second.get()].size() >= 4 && got[host.get()].size() >= 2 &&
                                     got[first.get()].size() >= 2;
                          }));
    const int hostId = host->OwnClientId();
    using Seen = std::vector<std::pair<int, int>>;
    for (auto& entry : got)
        std::sort(entry.second.begin(), entry.second.end());
    EXPECT_EQ(got[second.get()], (Seen{{PACKET_STATE_CHANGE, std::min(hostId, firstId)},
                                       {PACKET_STATE_CHANGE, std::max(hostId, firstId)},
                                       {PACKET_SWING, firstId},
                                       {PACKET_DROP, firstId}}));
    EXPECT_EQ(got[host.get()], (Seen{{PACKET_STATE_CHANGE, firstId}, {PACKET_SWING, firstId}}));
    EXPECT_EQ(got[first.get()], (Seen{{PACKET_STATE_CHANGE, hostId}, {PACKET_DROP, hostId}}));
}

TEST_F(LanServiceTest, ChatReachesTheGameOrOnePlayerWithTheWritersNameFromTheHost)
{
    auto host = Machine("Hostess");
    auto first = Machine("First");
    auto second = Machine("Second");
    JoinAll(*host, {first.get(), second.get()});
    const std::vector<LanService*> all{host.get(), first.get(), second.get()};

    EXPECT_TRUE(first->SendChat(-1, "nice\tshot\n"));
    EXPECT_TRUE(first->SendChat(second->OwnClientId(), "psst"));
    EXPECT_FALSE(first->SendChat(-1, " \n "));
    std::map<LanService*, std::vector<std::pair<int, std::string>>> lines; // mark, text
    ASSERT_TRUE(
        PollLanUntil(all,
                  [&]
                  {
                      for (LanService* machine : all)
                          for (auto& record : TakeAll(*machine).events)
                              if (record.id == NETEVENT_CHAT_LINE)
                              {
                                  int32_t mark = 0;
                                  std::memcpy(&mark, record.data->GetData(), 4);
                                  lines[machine].push_back(
                                      {mark, reinterpret_cast<const char*>(record.data->GetData()) + 4});
                              }
                      return lines[second.get()].size() >= 2 && lines[first.get()].size() >= 1 &&
                             lines[host.get()].size() >= 1;
                  }));
    using Lines = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(lines[second.get()], (Lines{{0, "First:  nice shot"}, {1, "First:  psst"}}));
    EXPECT_EQ(lines[first.get()], (Lines{{0, "First:  nice shot"}}))
        << "the line to one player is not echoed";
    EXPECT_EQ(lines[host.get()], (Lines{{0, "First:  nice shot"}}));
}

TEST_F(LanServiceTest, ADamagedFrameClosesThatConnectionAndQueuesNothing)
{
    auto host = Machine("Hostess");
    ASSERT_TRUE(host->CreateGame("Links", ""));

    const auto frame = [](uint8_t kind, int32_t id, std::vector<uint8_t> payload)
    { return LanWire::EncodeFrame(kind, id, payload.data(), payload.size()); };
    NetworkPacket swing = Packet(PACKET_SWING, 20);
    std::vector<uint8_t> swingBytes(swing.GetTransmitData(),
                                    swing.GetTransmitData() + swing.GetTransmitSize());
    std::vector<uint8_t> shortSwing = swingBytes;
    shortSwing.pop_back();
    std::vector<uint8_t> hugeLength = {0xff, 0xff, 0xff, 0x7f, LanWire::FRAME_GAME_PACKET,
                                       0xff, 0xff, 0xff, 0xff};
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"a length past any frame", hugeLength},
        {"a length shorter than its header", {3, 0, 0, 0, LanWire::FRAME_KEEP_ALIVE, 0, 0}},
        {"a kind of no frame", frame(99, 0, {})},
        {"a packet whose own length disagrees", frame(LanWire::FRAME_GAME_PACKET, -1, shortSwing)},
        {"a chat line with a line break", frame(LanWire::FRAME_CHAT, -1, {'a', '\n', 'b'})},
        {"a keep-alive with a payload", frame(LanWire::FRAME_KEEP_ALIVE, 0, {1})},
        {"a join answer from a client", LanWire::EncodeJoinAnswer(5, 5, 0, "Links")},
        {"a member joined from a client", LanWire::EncodeText(LanWire::FRAME_MEMBER_JOINED, 77, "Ghost")},
    };
    int memberId = 1000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(host->GamePort());
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        const std::vector<uint8_t> join = LanWire::EncodeJoinRequest(++memberId, "Raw", "Links");
        ASSERT_EQ(send(fd, join.data(), join.size(), 0), static_cast<ssize_t>(join.size()));
        ASSERT_TRUE(PollLanUntil({host.get()}, [&] { return host->IsGameMember(memberId); }));
        TakeAll(*host);
        // A good packet, then the damage: only the good one is taken.
        const std::vector<uint8_t> good = frame(LanWire::FRAME_GAME_PACKET, -1, swingBytes);
        std::vector<uint8_t> bytes = good;
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        bytes.insert(bytes.end(), good.begin(), good.end());
        ASSERT_EQ(send(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        ASSERT_TRUE(PollLanUntil({host.get()}, [&] { return !host->IsGameMember(memberId); }));
        const Taken taken = TakeAll(*host);
        EXPECT_EQ(taken.packets.size(), 1u) << "nothing after the damage";
        EXPECT_TRUE(taken.HasEvent(NETEVENT_PLAYERS_CHANGED)) << "the session hears the member leave";
        // The host closed the connection: the raw end reads its end after the answers.
        uint8_t sink[4096];
        ssize_t got = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        do
            got = recv(fd, sink, sizeof(sink), MSG_DONTWAIT);
        while (got != 0 && (got > 0 || errno == EAGAIN) && std::chrono::steady_clock::now() < giveUp);
        EXPECT_EQ(got, 0) << "the connection is closed";
        close(fd);
    }
    EXPECT_EQ(host->Members(), std::vector<int>{host->OwnClientId()});
}

TEST_F(LanServiceTest, AMemberThatGoesSilentIsDroppedAfterTheBound)
{
    auto host = Machine("Hostess");
    auto client = Machine("Guest");
    JoinAll(*host, {client.get()});
    const int clientId = client->OwnClientId();
    ASSERT_TRUE(host->SetGameInProgress(true));

    // Keep-alives each second hold the member for well past the bound.
    for (int second = 0; second < 25; ++second)
    {
        m_now += 1000;
        ASSERT_TRUE(PollLanUntil({host.get(), client.get()}, [] { return true; }));
        host->Poll();
        client->Poll();
    }
    EXPECT_TRUE(host->IsGameMember(clientId));
    TakeAll(*host);

    // The client stops: at 10 s it is still a member, past it it is gone.
    m_now += 10000;
    host->Poll();
    EXPECT_TRUE(host->IsGameMember(clientId));
    m_now += 1001;
    host->Poll();
    EXPECT_FALSE(host->IsGameMember(clientId));
    EXPECT_TRUE(TakeAll(*host).HasEvent(NETEVENT_PLAYERS_CHANGED));

    // The dropped machine hears that its host is gone and its game keeps only itself.
    ASSERT_TRUE(PollLanUntil({client.get()}, [&] { return !client->IsGameMember(host->OwnClientId()); }));
    const Taken atClient = TakeAll(*client);
    EXPECT_TRUE(atClient.HasEvent(NETEVENT_PLAYERS_CHANGED));
    EXPECT_EQ(atClient.TextOf(NETEVENT_SERVER_ERROR), "The connection to the game's host was lost.");
}

TEST_F(LanServiceTest, AFullGameRefusesAJoinWithAnAnswerAndTheMachineStaysInTheLobby)
{
    auto host = Machine("Hostess", 2);
    auto first = Machine("First");
    auto second = Machine("Second");
    const std::vector<LanService*> all{host.get(), first.get(), second.get()};
    ASSERT_TRUE(host->CreateGame("Links", ""));
    ASSERT_TRUE(PollLanUntil(all, [&] { return Lists(*first, "Links") && Lists(*second, "Links"); }));

    // Both ask while the game still has room for one: the host takes the first to come and
    // answers the other no.
    ASSERT_TRUE(first->JoinGame("Links", ""));
    ASSERT_TRUE(second->JoinGame("Links", ""));
    ASSERT_TRUE(PollLanUntil(all, [&] { return !first->IsJoinPending() && !second->IsJoinPending(); }));
    const bool firstIn = host->IsGameMember(first->OwnClientId());
    LanService& in = firstIn ? *first : *second;
    LanService& out = firstIn ? *second : *first;
    const Taken taken = TakeAll(out);
    EXPECT_EQ(taken.TextOf(NETEVENT_SERVER_ERROR), "The game is full.");
    EXPECT_FALSE(taken.HasEvent(NETEVENT_JOINED_GAME));
    EXPECT_TRUE(TakeAll(in).HasEvent(NETEVENT_JOINED_GAME));
    EXPECT_EQ(out.GetCurrentGameName(), "");
    EXPECT_EQ(out.HostId(), -1);
    EXPECT_TRUE(out.IsConnected()) << "still in the lobby";
    EXPECT_TRUE(out.IsAuthenticated());
    EXPECT_EQ(host->Members().size(), 2u);
    EXPECT_TRUE(in.IsGameMember(host->OwnClientId()));

    // Once the hellos say the game is full, the join is refused at once.
    ASSERT_TRUE(PollLanUntil(all,
                          [&]
                          {
                              out.UpdateGameList();
                              return out.GetNumberOfPlayersInGame("Links") == 2;
                          }));
    EXPECT_FALSE(out.JoinGame("Links", ""));
    EXPECT_FALSE(out.JoinGame("Nowhere", ""));
    EXPECT_FALSE(out.IsJoinPending());
    EXPECT_TRUE(Lists(out, "Links"));
    EXPECT_TRUE(out.IsPlayerInGame(in.AliasOf(in.OwnClientId()), "Links"));
}

TEST_F(LanServiceTest, AJoinAfterTheRoundHasStartedIsRefusedWithItsReason)
{
    auto host = Machine("Hostess");
    auto late = Machine("Late");
    const std::vector<LanService*> all{host.get(), late.get()};
    ASSERT_TRUE(host->CreateGame("Links", ""));
    ASSERT_TRUE(PollLanUntil(all, [&] { return Lists(*late, "Links"); }));

    // The round starts before the late machine has heard so: its request goes out, the host
    // answers no.
    ASSERT_TRUE(host->SetGameInProgress(true));
    ASSERT_TRUE(late->JoinGame("Links", ""));
    ASSERT_TRUE(PollLanUntil(all, [&] { return !late->IsJoinPending(); }));
    const Taken taken = TakeAll(*late);
    EXPECT_EQ(taken.TextOf(NETEVENT_SERVER_ERROR), "The game has already started.");
    EXPECT_FALSE(taken.HasEvent(NETEVENT_JOINED_GAME));
    EXPECT_EQ(late->GetCurrentGameName(), "");
    EXPECT_EQ(host->Members(), std::vector<int>{host->OwnClientId()});

    // Once the hellos say the round is on, the join is refused at once.
    ASSERT_TRUE(PollLanUntil(all, [&] { return late->IsGameInProgress("Links"); }));
    EXPECT_FALSE(late->JoinGame("Links", ""));
}

TEST_F(LanServiceTest, AForgedAnnouncementOfAGameDoesNotRedirectTheNextJoin)
{
    auto host = Machine("Hostess");
    auto client = Machine("Guest");
    const std::vector<LanService*> all{host.get(), client.get()};
    LanForger forger(m_port);
    ASSERT_TRUE(forger.Ready());

    ASSERT_TRUE(host->CreateGame("Links", ""));
    ASSERT_TRUE(PollLanUntil(all, [&] { return Lists(*client, "Links"); }));
    LanWire::Hello forged;
    ASSERT_TRUE(PollLanUntil(all, [&] { return forger.HearHostsHello("Links", forged); }));

    // The host's own hello with the forger's port, from the same address.
    forged.port = forger.ListenerPort();
    const std::vector<uint8_t> bytes = LanWire::EncodeHello(forged);
    ASSERT_TRUE(forger.Say(bytes));
    ASSERT_TRUE(PollLanUntil({client.get()}, [&] { return forger.Heard(bytes); }));
    for (int i = 0; i < 4; ++i)
        client->Poll();
    // Both places are listed, each with its port; the bare name chooses neither, and the player's
    // choice of the host's place reaches the host.
    const std::string hostEntry = "Links @127.0.0.1:" + std::to_string(host->GamePort());
    EXPECT_TRUE(Lists(*client, hostEntry));
    EXPECT_TRUE(Lists(*client, "Links @127.0.0.1:" + std::to_string(forger.ListenerPort())));
    EXPECT_FALSE(Lists(*client, "Links"));
    EXPECT_FALSE(client->JoinGame("Links", ""));
    ASSERT_TRUE(client->JoinGame(hostEntry, ""));
    EXPECT_EQ(client->GetCurrentGameName(), "Links");
    EXPECT_TRUE(PollLanUntil(
        all, [&]
        { return client->IsGameMember(host->OwnClientId()) && host->IsGameMember(client->OwnClientId()); }));
    EXPECT_LT(forger.Accept(), 0) << "the forger's listener was reached";
}

// A machine keeps announcing a game another machine hosts (its name, from another place, every
// second and for longer than a silent game is remembered): as a machine of its own, or in the
// host's name with another port or host id. The players still see the game as its host announces
// it (beside the forger's place when that is another) and reach the host; the forger's listener
// is never reached.
TEST_F(LanServiceTest, AGameStillReachesItsHostWhileAnotherMachineKeepsAnnouncingIt)
{
    struct Case
    {
        const char* what;
        bool ownMachine; // the hellos carry a machine number of their own, else the host's
        bool otherPort;
        int clientId; // 0: the host's
    } cases[] = {
        {"a machine of its own", true, true, 0},
        {"in the host's name, another port", false, true, 0},
        {"in the host's name, another host id", false, false, 4343},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto host = Machine("Hostess");
        auto client = Machine("Guest");
        const std::vector<LanService*> all{host.get(), client.get()};
        LanForger forger(m_port);
        ASSERT_TRUE(forger.Ready());

        ASSERT_TRUE(host->CreateGame("Links", ""));
        ASSERT_TRUE(PollLanUntil(all, [&] { return Lists(*client, "Links"); }));
        LanWire::Hello forged;
        ASSERT_TRUE(PollLanUntil(all, [&] { return forger.HearHostsHello("Links", forged); }));
        if (c.ownMachine)
        {
            forged.machine = 0x5eed5eed5eedULL;
            forged.alias = "Mallory";
        }
        if (c.otherPort)
            forged.port = forger.ListenerPort();
        if (c.clientId)
            forged.clientId = c.clientId;
        forged.players = {"Mallory"};
        const std::vector<uint8_t> bytes = LanWire::EncodeHello(forged);
        // Every second, for longer than a silent game is remembered, the host announces the game
        // once and the forger twice.
        for (int second = 0; second < 8; ++second)
        {
            m_now += 1000;
            ASSERT_TRUE(PollLanUntil(all, [] { return true; }));
            for (int twice = 0; twice < 2; ++twice)
            {
                ASSERT_TRUE(forger.Say(bytes));
                ASSERT_TRUE(PollLanUntil({client.get()}, [&] { return forger.Heard(bytes); }));
                for (int i = 0; i < 4; ++i)
                    client->Poll();
            }
            const std::string entry =
                c.otherPort ? "Links @127.0.0.1:" + std::to_string(host->GamePort()) : std::string("Links");
            ASSERT_TRUE(Lists(*client, entry)) << "second " << second;
            EXPECT_EQ(client->GetPlayerNameInGame(entry, 0), "Hostess") << "second " << second;
            EXPECT_EQ(client->HostIdOf(entry), host->OwnClientId()) << "second " << second;
            if (c.otherPort)
                EXPECT_TRUE(Lists(*client, "Links @127.0.0.1:" + std::to_string(forged.port)))
                    << "the other place is shown too";
        }
        ASSERT_TRUE(client->JoinGame(
            c.otherPort ? "Links @127.0.0.1:" + std::to_string(host->GamePort()) : std::string("Links"), ""));
        EXPECT_TRUE(PollLanUntil(all,
                                 [&] {
                                     return client->IsGameMember(host->OwnClientId()) &&
                                            host->IsGameMember(client->OwnClientId());
                                 }));
        EXPECT_LT(forger.Accept(), 0) << "the forger's listener was reached";
    }
}

// A machine that announces a game and answers a join for another one (or as another host) is not
// taken for the game's host: the first frame must name the host and the game the player chose.
TEST_F(LanServiceTest, AJoinIsTakenOnlyFromTheHostAndGameItChose)
{
    LanForger forger(m_port);
    ASSERT_TRUE(forger.Ready());

    LanWire::Hello hello;
    hello.machine = 0x5eed5eed5eedULL;
    hello.clientId = 4242;
    hello.alias = "Hostess";
    hello.game = "Links";
    hello.hosting = true;
    hello.port = forger.ListenerPort();
    hello.maxMembers = 4;
    hello.players = {"Hostess"};
    const std::vector<uint8_t> bytes = LanWire::EncodeHello(hello);

    struct Case
    {
        const char* what;
        int32_t hostId;
        std::string game;
        bool joined;
    } cases[] = {
        {"the host and game chosen", 4242, "Links", true},
        {"another game", 4242, "Fairway", false},
        {"another host", 4343, "Links", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto client = Machine("Guest");
        ASSERT_TRUE(PollLanUntil({client.get()},
                                 [&]
                                 {
                                     forger.Say(bytes);
                                     return Lists(*client, "Links");
                                 }));
        ASSERT_TRUE(client->JoinGame("Links", ""));
        int peer = -1;
        ASSERT_TRUE(PollLanUntil({client.get()},
                              [&]
                              {
                                  peer = forger.Accept();
                                  return peer >= 0;
                              }));
        const std::vector<uint8_t> answer =
            LanWire::EncodeJoinAnswer(7, c.hostId, LanWire::JOIN_ACCEPTED, c.game);
        ASSERT_EQ(send(peer, answer.data(), answer.size(), 0), static_cast<ssize_t>(answer.size()));
        EXPECT_TRUE(PollLanUntil({client.get()}, [&] { return !client->IsJoinPending(); }));
        const Taken taken = TakeAll(*client);
        EXPECT_EQ(taken.HasEvent(NETEVENT_JOINED_GAME), c.joined);
        EXPECT_EQ(client->HostId(), c.joined ? 4242 : -1);
        EXPECT_EQ(client->GetCurrentGameName(), c.joined ? "Links" : "");
        close(peer);
    }
}

// A forger announces the host's game in the host's name from another address, many times a
// second, and began before a player opened the LAN lobby: the player hears the forger first, yet
// both places are listed with their addresses, and the host's reaches the host.
TEST_F(LanServiceTest, AJoinerThatHeardAForgerFirstStillReachesTheRealHost)
{
    auto host = Machine("Hostess");
    // The forger's place is another loopback address; it copies the host's hello as any machine
    // hears it, with its own port.
    LanForger forger(m_port, "127.0.0.2");
    ASSERT_TRUE(forger.Ready());
    ASSERT_TRUE(host->CreateGame("Links", ""));
    LanWire::Hello forged;
    ASSERT_TRUE(PollLanUntil({host.get()}, [&] { return forger.HearHostsHello("Links", forged); }));
    forged.port = forger.ListenerPort();

    // The joiner opens the lobby while the forger keeps announcing; the host's next hello is due
    // only a second later, so the forger is heard first.
    auto client = Machine("Guest");
    const std::string forgedEntry = "Links @127.0.0.2";
    const std::string hostEntry = "Links @127.0.0.1";
    std::vector<uint8_t> bytes = LanWire::EncodeHello(forged);
    ASSERT_TRUE(PollLanUntil({client.get()},
                             [&]
                             {
                                 forger.Say(bytes);
                                 return Lists(*client, "Links");
                             }));
    m_now += 1000;
    ASSERT_TRUE(PollLanUntil({host.get(), client.get()},
                             [&]
                             {
                                 forger.Say(bytes);
                                 return Lists(*client, hostEntry);
                             }))
        << "the host's place is not shown beside the forger's";
    EXPECT_TRUE(Lists(*client, forgedEntry));
    EXPECT_EQ(client->HostIdOf(hostEntry), host->OwnClientId());
    EXPECT_FALSE(client->JoinGame("Links", "")) << "the bare name chose a place for the player";
    ASSERT_TRUE(client->JoinGame(hostEntry, ""));
    EXPECT_TRUE(PollLanUntil(
        {host.get(), client.get()}, [&]
        { return client->IsGameMember(host->OwnClientId()) && host->IsGameMember(client->OwnClientId()); }));
    EXPECT_LT(forger.Accept(), 0) << "the forger's listener was reached";
}

// A forger announces the host's game from the host's own address with a lower port and a machine
// number below the host's: the number, address and port it chose would have put it first. The
// list has the place each machine heard first first, every place with its host's name and
// address, and each later place marked as another machine announcing the same game: a machine that
// was there before the forger lists the host first; a late joiner that heard the forger first lists
// the forger first and marks the host's place, so that two places of one game never read alike.
TEST_F(LanServiceTest, ThePlaceHeardFirstIsListedFirstAndEachLaterPlaceIsMarkedWithItsHostAndAddress)
{
    auto host = Machine("Hostess");
    auto early = Machine("Early");
    LanForger forger(m_port);
    ASSERT_TRUE(forger.Ready());
    ASSERT_TRUE(host->CreateGame("Links", ""));
    ASSERT_TRUE(PollLanUntil({host.get(), early.get()}, [&] { return Lists(*early, "Links"); }));
    LanWire::Hello forged;
    ASSERT_TRUE(
        PollLanUntil({host.get(), early.get()}, [&] { return forger.HearHostsHello("Links", forged); }));
    forged.machine = 1;
    forged.port = static_cast<uint16_t>(host->GamePort() - 1);
    const std::vector<uint8_t> bytes = LanWire::EncodeHello(forged);
    const std::string hostAddress = "127.0.0.1:" + std::to_string(host->GamePort());
    const std::string forgedAddress = "127.0.0.1:" + std::to_string(forged.port);
    const std::string hostEntry = "Links @" + hostAddress;
    const std::string forgedEntry = "Links @" + forgedAddress;

    // The late joiner comes while the forger announces and hears it before the host's next hello.
    auto late = Machine("Late");
    ASSERT_TRUE(PollLanUntil({late.get()},
                             [&]
                             {
                                 forger.Say(bytes);
                                 return Lists(*late, "Links");
                             }));
    m_now += 1000;
    ASSERT_TRUE(PollLanUntil({host.get(), early.get(), late.get()},
                             [&]
                             {
                                 forger.Say(bytes);
                                 return Lists(*early, forgedEntry) && Lists(*late, hostEntry);
                             }));

    struct Seen
    {
        LanService* machine;
        std::string first;
        std::string second;
    } const seen[] = {{early.get(), hostEntry, forgedEntry}, {late.get(), forgedEntry, hostEntry}};
    for (const Seen& s : seen)
    {
        SCOPED_TRACE(s.machine == early.get() ? "the machine there before the forger" : "the late joiner");
        ASSERT_EQ(s.machine->GetNumberOfGames(), 2);
        EXPECT_EQ(s.machine->GetGameName(0), s.first);
        EXPECT_EQ(s.machine->GetGameName(1), s.second);
        NetworkService::GamePlace first, second;
        ASSERT_TRUE(s.machine->GetGamePlace(s.first, first));
        ASSERT_TRUE(s.machine->GetGamePlace(s.second, second));
        EXPECT_EQ(first.game, "Links");
        EXPECT_EQ(first.host, "Hostess");
        EXPECT_FALSE(first.later);
        EXPECT_EQ(second.host, "Hostess");
        EXPECT_TRUE(second.later);
        EXPECT_EQ(first.address, s.first == hostEntry ? hostAddress : forgedAddress);
        EXPECT_EQ(second.address, s.second == hostEntry ? hostAddress : forgedAddress);
    }
    NetworkService::GamePlace own;
    ASSERT_TRUE(host->GetGamePlace("Links", own));
    EXPECT_EQ(own.host, "Hostess");
    EXPECT_TRUE(own.address.empty()) << "this machine's own game";
    EXPECT_FALSE(host->GetGamePlace("Dunes", own));
}

TEST_F(LanServiceTest, GamesAndMachinesNotHeardFromAreForgotten)
{
    auto host = Machine("Hostess");
    auto client = Machine("Guest");
    ASSERT_TRUE(host->CreateGame("Links", ""));
    ASSERT_TRUE(PollLanUntil({host.get(), client.get()}, [&] { return Lists(*client, "Links"); }));
    EXPECT_EQ(client->GetNumberOfPlayers(), 2);
    TakeAll(*client);
    // The host's program stops: its game and its alias go after the bound.
    m_now += 4000;
    client->UpdateGameList();
    EXPECT_TRUE(Lists(*client, "Links"));
    m_now += 1500;
    client->UpdateGameList();
    EXPECT_EQ(client->GetNumberOfGames(), 0);
    EXPECT_EQ(client->GetNumberOfPlayers(), 1);
    EXPECT_EQ(client->GetRoomPlayerName(0), "Guest");
    const Taken taken = TakeAll(*client);
    EXPECT_TRUE(taken.HasEvent(NETEVENT_GAMES_CHANGED));
    EXPECT_TRUE(taken.HasEvent(NETEVENT_PLAYERS_CHANGED));
    EXPECT_FALSE(client->JoinGame("Links", ""));
}

TEST(LanServiceSettingsTest, ThePortsAndAddressComeFromTheEnvironmentAndBadValuesKeepTheDefaults)
{
    struct Case
    {
        const char* port;
        const char* broadcast;
        const char* gamePort;
        const char* drop;
        uint16_t wantPort;
        const char* wantBroadcast;
        uint16_t wantGamePort;
        uint32_t wantDrop;
    };
    const Case cases[] = {
        {"41234", "127.255.255.255", "40000", "30", 41234, "127.255.255.255", 40000, 30000},
        {nullptr, nullptr, nullptr, nullptr, 28350, "255.255.255.255", 0, 10000},
        {"70000", "", "12x", "1", 28350, "255.255.255.255", 0, 10000},
        {"0", nullptr, "-5", "601", 28350, "255.255.255.255", 0, 10000},
    };
    const auto put = [](const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const Case& c : cases)
    {
        put("PARVELLA_LAN_PORT", c.port);
        put("PARVELLA_LAN_BROADCAST", c.broadcast);
        put("PARVELLA_LAN_GAME_PORT", c.gamePort);
        put("PARVELLA_LAN_DROP_SECONDS", c.drop);
        const LanService::Settings settings = LanService::SettingsFromEnvironment();
        EXPECT_EQ(settings.discoveryPort, c.wantPort) << (c.port ? c.port : "unset");
        EXPECT_EQ(settings.broadcastAddress, c.wantBroadcast);
        EXPECT_EQ(settings.gamePort, c.wantGamePort);
        EXPECT_EQ(settings.dropAfterMs, c.wantDrop);
    }
    for (const char* name : {"PARVELLA_LAN_PORT", "PARVELLA_LAN_BROADCAST", "PARVELLA_LAN_GAME_PORT",
                             "PARVELLA_LAN_DROP_SECONDS"})
        unsetenv(name);

    // The program's LAN connection is this one; a broadcast address that is none cannot connect.
    std::unique_ptr<NetworkService> shipped = MakeShippedNetworkService(NetworkService::KIND_LAN);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->GetKind(), NetworkService::KIND_LAN);
    LanService::Settings bad;
    bad.broadcastAddress = "the whole LAN";
    EXPECT_FALSE(LanService(bad).Connect());
}

// Another machine's silence is measured in real time: a program whose clock runs ahead (a steady
// run steps a refresh a frame, however fast the frames come) must not drop a member that only
// runs slower.
TEST(LanServiceClockTest, TheBoundsRunOnRealTimeNotOnTheProgramsClock)
{
    ProcessClock::UseManual(true);
    LanService service(LanService::Settings{});
    const uint32_t start = service.ClockNow();
    ProcessClock::Advance(60000);
    EXPECT_LT(service.ClockNow() - start, 30000u);
    ProcessClock::UseManual(false);
}

TEST_F(LanServiceTest, OutsideAGameChatGoesToTheWholeLanOrOnlyToTheOneItIsFor)
{
    auto ann = Machine("Ann");
    auto bob = Machine("Bob");
    auto cy = Machine("Cy");
    const std::vector<LanService*> all{ann.get(), bob.get(), cy.get()};
    ASSERT_TRUE(PollLanUntil(all, [&] { return ann->GetNumberOfPlayers() == 3; }));
    EXPECT_EQ(ann->ClientIdOf("Bob"), bob->OwnClientId());
    EXPECT_EQ(ann->AliasOf(cy->OwnClientId()), "Cy");

    EXPECT_TRUE(ann->SendChat(0, "hello all"));
    EXPECT_TRUE(ann->SendChat(bob->OwnClientId(), "just you"));
    EXPECT_FALSE(ann->SendChat(987654, "nobody")) << "no such machine";
    std::map<LanService*, std::vector<std::pair<int, std::string>>> lines;
    const auto collect = [&]
    {
        for (LanService* machine : all)
            for (auto& record : TakeAll(*machine).events)
                if (record.id == NETEVENT_CHAT_LINE)
                {
                    int32_t mark = 0;
                    std::memcpy(&mark, record.data->GetData(), 4);
                    lines[machine].push_back(
                        {mark, reinterpret_cast<const char*>(record.data->GetData()) + 4});
                }
    };
    ASSERT_TRUE(PollLanUntil(all,
                          [&]
                          {
                              collect();
                              return lines[bob.get()].size() >= 2 && lines[cy.get()].size() >= 1;
                          }));
    // Cy's copy of the LAN line has come; the line for Bob would have come with it.
    using Lines = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(lines[bob.get()], (Lines{{0, "Ann:  hello all"}, {1, "Ann:  just you"}}));
    EXPECT_EQ(lines[cy.get()], (Lines{{0, "Ann:  hello all"}}));
    EXPECT_EQ(lines[ann.get()], (Lines{{0, "Ann:  hello all"}}))
        << "a line to the LAN comes back to its writer";
}

TEST_F(LanServiceTest, AMemberTheHostRemovesLeavesEveryMachinesGame)
{
    auto host = Machine("Hostess");
    auto first = Machine("First");
    auto second = Machine("Second");
    JoinAll(*host, {first.get(), second.get()});
    const std::vector<LanService*> all{host.get(), first.get(), second.get()};
    const int firstId = first->OwnClientId();

    EXPECT_FALSE(second->RemovePlayerFromGame(firstId)) << "only the host removes";
    EXPECT_FALSE(host->RemovePlayerFromGame(host->OwnClientId()));
    ASSERT_TRUE(host->RemovePlayerFromGame(firstId));
    EXPECT_FALSE(host->IsGameMember(firstId));
    ASSERT_TRUE(PollLanUntil(
        all, [&] { return !second->IsGameMember(firstId) && !first->IsGameMember(host->OwnClientId()); }));
    EXPECT_TRUE(TakeAll(*second).HasEvent(NETEVENT_PLAYERS_CHANGED));
    EXPECT_EQ(second->Members().size(), 2u);
    // A packet from the one who left is neither relayed nor taken.
    EXPECT_FALSE(Send(*first, -1, Packet(PACKET_SWING, 8)));
    EXPECT_TRUE(Send(*host, -1, Packet(PACKET_STATE_CHANGE, 4)));
    ASSERT_TRUE(PollLanUntil(all, [&] { return second->HasRecord(); }));
    const Taken taken = TakeAll(*second);
    ASSERT_EQ(taken.packets.size(), 1u);
    EXPECT_EQ(taken.packets[0].id, PACKET_STATE_CHANGE);
}
