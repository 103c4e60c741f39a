// What the LAN connection costs on this machine's loopback: the round trip of one turn's packets
// (the host's four to a client, and the client's four back through the host), and how many game
// packets a second the host gets to a client. Both machines are LanService objects of this
// process, polled in turn as two programs' steps would poll them.
//
//   cmake --build BUILD --target parvella_bench && BUILD/Tests/parvella_bench --benchmark_filter=Lan

#include "Engine/Network/LanService.h"
#include "Support/LanLoopback.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// A host and one joined client.
struct LanBenchGame
{
    ReservedLanPort port;
    std::unique_ptr<LanService> host;
    std::unique_ptr<LanService> client;
    bool ready = false;

    LanBenchGame()
    {
        LanService::Settings settings;
        settings.discoveryPort = port.Port();
        settings.broadcastAddress = "127.255.255.255";
        host = std::make_unique<LanService>(settings);
        client = std::make_unique<LanService>(settings);
        if (!host->Connect() || !client->Connect() || !host->Login("Host", "") ||
            !client->Login("Client", "") || !host->CreateGame("Bench", ""))
            return;
        if (!PollUntil(
                [&]
                {
                    client->UpdateGameList();
                    return client->GetNumberOfGames() > 0;
                }) ||
            !client->JoinGame("Bench", "") ||
            !PollUntil(
                [&] {
                    return host->IsGameMember(client->OwnClientId()) &&
                           client->IsGameMember(host->OwnClientId());
                }))
            return;
        Drain(*host);
        Drain(*client);
        ready = true;
    }

    template <typename Done> bool PollUntil(Done done)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < giveUp)
        {
            host->Poll();
            client->Poll();
            if (done())
                return true;
        }
        return false;
    }

    // Takes the waiting records; answers how many were game packets.
    static int Drain(LanService& service)
    {
        int packets = 0;
        NetworkRecord record;
        while (service.TakeRecord(record))
            packets += record.id < NETEVENT_GAME_START ? 1 : 0;
        return packets;
    }
};

// One turn: a state change, the player's action, the swing and the end of the turn.
std::vector<NetworkPacket> LanBenchTurn()
{
    std::vector<uint8_t> payload(64, 1);
    return {NetworkPacket(PACKET_STATE_CHANGE, PACKETFLAG_GAME, 8, payload.data()),
            NetworkPacket(PACKET_PLAYER_ACTION, PACKETFLAG_GAME, 16, payload.data()),
            NetworkPacket(PACKET_SWING, PACKETFLAG_GAME, 64, payload.data()),
            NetworkPacket(PACKET_FINISH_TURN, PACKETFLAG_FINISH_TURN, 0, nullptr)};
}

void BM_LanTurnRoundTrip(benchmark::State& state)
{
    LanBenchGame game;
    if (!game.ready)
    {
        state.SkipWithError("the loopback game could not be set up");
        return;
    }
    const std::vector<NetworkPacket> turn = LanBenchTurn();
    const int hostId = game.host->OwnClientId();
    for (auto _ : state)
    {
        for (const NetworkPacket& packet : turn)
            game.host->SendBytes(-1, packet.GetTransmitData(), packet.GetTransmitSize());
        int got = 0;
        if (!game.PollUntil([&] { return (got += LanBenchGame::Drain(*game.client)) >= 4; }))
            state.SkipWithError("the turn did not arrive");
        for (const NetworkPacket& packet : turn)
            game.client->SendBytes(hostId, packet.GetTransmitData(), packet.GetTransmitSize());
        got = 0;
        if (!game.PollUntil([&] { return (got += LanBenchGame::Drain(*game.host)) >= 4; }))
            state.SkipWithError("the answer did not arrive");
    }
}
BENCHMARK(BM_LanTurnRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_LanPacketsHostToClient(benchmark::State& state)
{
    LanBenchGame game;
    if (!game.ready)
    {
        state.SkipWithError("the loopback game could not be set up");
        return;
    }
    std::vector<uint8_t> payload(64, 3);
    const NetworkPacket swing(PACKET_SWING, PACKETFLAG_GAME, 64, payload.data());
    const int batch = 256;
    for (auto _ : state)
    {
        for (int i = 0; i < batch; ++i)
            game.host->SendBytes(-1, swing.GetTransmitData(), swing.GetTransmitSize());
        int got = 0;
        if (!game.PollUntil([&] { return (got += LanBenchGame::Drain(*game.client)) >= batch; }))
            state.SkipWithError("the packets did not arrive");
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_LanPacketsHostToClient)->Unit(benchmark::kMicrosecond);
} // namespace
