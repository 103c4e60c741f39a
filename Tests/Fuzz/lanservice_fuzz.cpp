// The LAN service's handling of what other machines send, through its own sockets on loopback:
// TCP frames from the machines of its game and UDP hellos and chat lines from the LAN. The first
// byte chooses whether the service hosts the game (two peers connect to it as clients) or joins
// the game of a peer that announces one (the peer answers its join). The service runs on a clock
// of the target's own; the loopback delivers each write before the next poll.
//
// The input is a list of steps: a kind byte, a length byte and that many bytes. Whatever arrives,
// the lists the service shows stay within their bounds and it never faults.

#include "FuzzSupport.h"

#include "Engine/Network/LanFrames.h"
#include "Engine/Network/LanService.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace
{
sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

uint16_t PortOf(int fd)
{
    sockaddr_in address{};
    socklen_t size = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

// The hellos' port: a free one, found once for the whole run.
uint16_t DiscoveryPort()
{
    static const uint16_t port = [] {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address = Loopback(0);
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        const uint16_t found = PortOf(fd);
        close(fd);
        return found;
    }();
    return port;
}

void SetNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// What a peer's socket holds is read and let go, so that the service's writes never back up.
std::vector<uint8_t> Drain(int fd)
{
    std::vector<uint8_t> got;
    uint8_t buffer[4096];
    ssize_t n;
    while (fd >= 0 && (n = recv(fd, buffer, sizeof(buffer), 0)) > 0)
        got.insert(got.end(), buffer, buffer + n);
    return got;
}

void Close(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

void CheckService(LanService& service)
{
    service.UpdateGameList();
    for (int i = 0; i < service.GetNumberOfGames(); ++i)
    {
        const std::string game = service.GetGameName(i);
        Fuzz::Check(!game.empty() && game.size() <= LanWire::kMaxNameBytes, "a listed game's name within its bound");
        const int players = service.GetNumberOfPlayersInGame(game);
        Fuzz::Check(players >= 0 && players <= static_cast<int>(LanWire::kMaxGamePlayers), "a game's players bounded");
        for (int p = 0; p < players; ++p)
            Fuzz::Check(service.GetPlayerNameInGame(game, p).size() <= LanWire::kMaxNameBytes,
                        "a player's name within its bound");
        service.IsGameInProgress(game);
        service.GetGameHoleNumber(game);
    }
    for (int i = 0; i < service.GetNumberOfPlayers(); ++i)
        Fuzz::Check(service.GetRoomPlayerName(i).size() <= LanWire::kMaxNameBytes, "a machine's alias within its bound");
    const std::vector<int> members = service.Members();
    Fuzz::Check(members.size() <= 4, "no more members than the game takes");
    for (int id : members)
        Fuzz::Check(service.AliasOf(id).size() <= LanWire::kMaxNameBytes, "a member's alias within its bound");
    NetworkRecord record;
    while (service.TakeRecord(record))
        Fuzz::Check(record.id != 0, "a record has an id");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    uint32_t now = 5000000;
    LanService::Settings settings;
    settings.discoveryPort = DiscoveryPort();
    settings.broadcastAddress = "127.255.255.255";
    settings.clock = [&now] { return now; };
    LanService service(settings);
    Fuzz::Check(service.Connect() && service.Login("fuzz", ""), "the service logs in");

    const bool hosting = (data[0] & 1) == 0;
    int peers[2] = {-1, -1};
    int listener = -1;
    const int udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in discovery = Loopback(settings.discoveryPort);
    if (hosting)
    {
        Fuzz::Check(service.CreateGame("game", ""), "a game is created");
        for (int& peer : peers)
        {
            peer = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in game = Loopback(service.GamePort());
            if (connect(peer, reinterpret_cast<const sockaddr*>(&game), sizeof(game)) != 0)
                Close(peer);
            else
                SetNonBlocking(peer);
        }
    }
    else
    {
        // A peer that hosts "game": it listens and announces it.
        listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in any = Loopback(0);
        bind(listener, reinterpret_cast<sockaddr*>(&any), sizeof(any));
        listen(listener, 4);
        SetNonBlocking(listener);
        LanWire::Hello hello;
        hello.machine = 42;
        hello.clientId = 4242;
        hello.alias = "host";
        hello.game = "game";
        hello.hosting = true;
        hello.port = PortOf(listener);
        hello.maxMembers = 4;
        hello.players = {"host"};
        const std::vector<uint8_t> bytes = LanWire::EncodeHello(hello);
        sendto(udp, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&discovery), sizeof(discovery));
        service.Poll();
        if (service.JoinGame("game", ""))
        {
            service.Poll();
            peers[0] = accept(listener, nullptr, nullptr);
            if (peers[0] >= 0)
                SetNonBlocking(peers[0]);
        }
    }
    // What the service sends its peers: the joining one's first bytes are kept for its answer.
    std::vector<uint8_t> heard;
    auto hear = [&] {
        for (int peer : peers)
        {
            const std::vector<uint8_t> got = Drain(peer);
            if (!hosting && peer == peers[0] && heard.size() < 4096)
                heard.insert(heard.end(), got.begin(), got.end());
        }
    };
    service.Poll();
    hear();
    CheckService(service);

    size_t at = 1;
    int steps = 0;
    while (at + 2 <= size && steps++ < 64)
    {
        const uint8_t kind = data[at];
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        const uint8_t* bytes = data + at + 2;
        at += 2 + length;
        switch (kind % 8)
        {
        case 0:
        case 1:
            if (peers[kind % 2] >= 0)
                send(peers[kind % 2], bytes, length, MSG_NOSIGNAL);
            break;
        case 2:
            sendto(udp, bytes, length, 0, reinterpret_cast<const sockaddr*>(&discovery), sizeof(discovery));
            break;
        case 3:
        {
            // A frame put together from its parts, so that well-formed frames of every kind come often.
            const int32_t id = length >= 4 ? static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                                                  static_cast<uint32_t>(bytes[3]) << 24)
                                           : 0;
            const std::vector<uint8_t> frame =
                LanWire::EncodeFrame(static_cast<uint8_t>(kind >> 3 & 7) + 1, id, bytes + std::min<size_t>(length, 4),
                                     length - std::min<size_t>(length, 4));
            if (peers[kind >> 6 & 1] >= 0)
                send(peers[kind >> 6 & 1], frame.data(), frame.size(), MSG_NOSIGNAL);
            break;
        }
        case 4:
            now += 100u * (1u + length);
            break;
        case 5:
        {
            const std::string text(reinterpret_cast<const char*>(bytes), length);
            const std::vector<int> members = service.Members();
            const int target = members.empty() ? -1 : members[kind % members.size()];
            switch (kind >> 3 & 7)
            {
            case 0:
                service.SendChat(kind & 64 ? target : -1, text);
                break;
            case 1:
                service.SendBytes(kind & 64 ? target : -1, bytes, length);
                break;
            case 2:
                service.SetGameInProgress(kind & 64);
                break;
            case 3:
                service.SetGameHoleNumber(static_cast<int>(length));
                break;
            case 4:
                service.RemovePlayerFromGame(target);
                break;
            default:
                service.UpdateGameList();
                break;
            }
            break;
        }
        case 6:
            Close(peers[kind >> 3 & 1]);
            break;
        case 7:
            if (!hosting && peers[0] >= 0)
            {
                // The peer answers the service's join request with the id it asked for.
                LanWire::FrameReader reader;
                LanWire::Frame frame;
                reader.Append(heard.data(), heard.size());
                heard.clear();
                while (reader.Next(frame) == LanWire::FrameReader::FRAME_READY)
                    if (frame.kind == LanWire::FRAME_JOIN_REQUEST)
                    {
                        const std::vector<uint8_t> answer = LanWire::EncodeJoinAnswer(
                            frame.id, 4242, static_cast<uint8_t>(kind >> 3 & 7) % 5, "game");
                        send(peers[0], answer.data(), answer.size(), MSG_NOSIGNAL);
                    }
            }
            break;
        }
        service.Poll();
        hear();
        CheckService(service);
    }
    service.Disconnect();
    for (int& peer : peers)
        Close(peer);
    Close(listener);
    close(udp);
    return 0;
}
