// What the Internet lobby carries: game packets per second from one player to another through a
// real XMPP server (a private Prosody on the loopback address, TLS), and the time one turn's
// packets take from the host to a member (the swing, the ball's situation and the wind, sent
// together as the session sends them).
//
//   cmake --build BUILD --target parvella_bench && BUILD/Tests/parvella_bench --benchmark_filter=Lobby

#include "BenchPrograms.h"
#include "Engine/Network/XmppService.h"
#include "EngineTypes/NetworkPacket.h"
#include "Support/PrivateProsody.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Two players of one game on a private server, started once for the lobby's benchmarks.
class LobbyBenchGame
{
public:
    LobbyBenchGame()
    {
        std::string error;
        if (!server.Start(error))
        {
            std::fprintf(stderr, "lobby benchmark: %s\n", error.c_str());
            return;
        }
        host = LoggedIn("bench-host");
        member = LoggedIn("bench-member");
        ready = host && member && host->CreateRoom("Bench", "") && member->JoinRoom("Bench", "") &&
                host->CreateGame("Bench Game", "") && member->JoinGame("Bench Game", "") &&
                PumpUntil([&] { return host->IsGameMember(host->ClientIdOf("bench-member")); });
        if (!ready)
            std::fprintf(stderr, "lobby benchmark: the two players did not meet\n");
    }

    std::unique_ptr<XmppService> LoggedIn(const std::string& user)
    {
        auto client = std::make_unique<XmppService>(server.Settings());
        if (!client->Connect() || !client->LoginCreatingAccount(user, "pw-" + user))
            return nullptr;
        XmppService* raw = client.get();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!raw->IsAuthenticated() && !raw->IsFailedValidation() && std::chrono::steady_clock::now() < end)
            raw->RunFor(5);
        return raw->IsAuthenticated() ? std::move(client) : nullptr;
    }

    template <class Done> bool PumpUntil(Done done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            host->RunFor(0);
            member->RunFor(1);
        }
        return true;
    }

    // Takes the member's received records; the number of game packets among them.
    int TakeMemberPackets()
    {
        int packets = 0;
        NetworkRecord record;
        while (member->TakeRecord(record))
            packets += record.id < NETEVENT_GAME_START ? 1 : 0;
        return packets;
    }

    PrivateProsody server;
    std::unique_ptr<XmppService> host;
    std::unique_ptr<XmppService> member;
    bool ready = false;
};

NetworkPacket LobbyBenchPacket(uint32_t kind, uint32_t size)
{
    std::vector<uint8_t> payload(size, 0x5A);
    return NetworkPacket(kind, 0, size, payload.data());
}

void BM_LobbyPacketsThroughServer(benchmark::State& state)
{
    LobbyBenchGame& game = BenchPrograms::Started<LobbyBenchGame>();
    if (!game.ready)
    {
        state.SkipWithError("no private server");
        return;
    }
    const int batch = static_cast<int>(state.range(0));
    const NetworkPacket swing = LobbyBenchPacket(PACKET_SWING, 40);
    for (auto _ : state)
    {
        int received = 0;
        for (int i = 0; i < batch; ++i)
            game.host->SendBytes(-1, swing.GetTransmitData(), swing.GetTransmitSize());
        if (!game.PumpUntil([&] { return (received += game.TakeMemberPackets()) >= batch; }))
        {
            state.SkipWithError("packets lost");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_LobbyPacketsThroughServer)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LobbyTurnLatency(benchmark::State& state)
{
    LobbyBenchGame& game = BenchPrograms::Started<LobbyBenchGame>();
    if (!game.ready)
    {
        state.SkipWithError("no private server");
        return;
    }
    const std::vector<NetworkPacket> turn = {LobbyBenchPacket(PACKET_SWING, 40),
                                             LobbyBenchPacket(PACKET_SITUATION, 143),
                                             LobbyBenchPacket(PACKET_WIND, 8)};
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (const NetworkPacket& packet : turn)
            game.host->SendBytes(-1, packet.GetTransmitData(), packet.GetTransmitSize());
        int received = 0;
        if (!game.PumpUntil([&] { return (received += game.TakeMemberPackets()) >= static_cast<int>(turn.size()); }))
        {
            state.SkipWithError("packets lost");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_LobbyTurnLatency)->Unit(benchmark::kMicrosecond)->UseManualTime();
} // namespace
