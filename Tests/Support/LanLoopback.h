#pragma once
// LAN services on the loopback for tests: a port of their own (ReservedLanPort.h), and polling them
// until what a test waits for has been delivered.

#include "Engine/Network/LanService.h"
#include "Support/ReservedLanPort.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>
#include <string>
#include <vector>

// Polls the machines until the condition holds; only the loopback's delivery is waited for, never
// the machines' clock.
inline bool PollLanUntil(const std::vector<LanService*>& machines, const std::function<bool()>& done)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < giveUp)
    {
        for (LanService* machine : machines)
            machine->Poll();
        if (done())
            return true;
        sched_yield();
    }
    return false;
}

// A machine of the test's own on the LAN that plays a forger: it hears the hellos on the LAN's
// port as any machine does, says hellos of its own from its place, and keeps a listener there
// that no honest program should ever reach. `place` is a loopback address of its own
// ("127.0.0.2") or the machines' own ("127.0.0.1").
class LanForger
{
public:
    LanForger(uint16_t lanPort, const char* place = "127.0.0.1") : m_lanPort(lanPort)
    {
        sockaddr_in there{};
        there.sin_family = AF_INET;
        there.sin_addr.s_addr = inet_addr(place);
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        m_ok = bind(m_listener, reinterpret_cast<sockaddr*>(&there), sizeof(there)) == 0 &&
               listen(m_listener, 4) == 0;
        socklen_t size = sizeof(there);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&there), &size);
        m_listenerPort = ntohs(there.sin_port);

        const int on = 1;
        m_mouth = socket(AF_INET, SOCK_DGRAM, 0);
        setsockopt(m_mouth, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
        there.sin_port = 0;
        m_ok = m_ok && bind(m_mouth, reinterpret_cast<sockaddr*>(&there), sizeof(there)) == 0;

        m_ear = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        setsockopt(m_ear, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in lan{};
        lan.sin_family = AF_INET;
        lan.sin_addr.s_addr = htonl(INADDR_ANY);
        lan.sin_port = htons(m_lanPort);
        m_ok = m_ok && bind(m_ear, reinterpret_cast<sockaddr*>(&lan), sizeof(lan)) == 0;
    }
    ~LanForger()
    {
        for (int fd : {m_listener, m_mouth, m_ear})
            if (fd >= 0)
                close(fd);
    }
    LanForger(const LanForger&) = delete;
    LanForger& operator=(const LanForger&) = delete;

    bool Ready() const { return m_ok; }
    uint16_t ListenerPort() const { return m_listenerPort; }

    // One look at the LAN's port: true when a hello of the hosted game `game` was heard.
    bool HearHostsHello(const std::string& game, LanWire::Hello& hello)
    {
        uint8_t buffer[2048];
        const ssize_t got = recv(m_ear, buffer, sizeof(buffer), 0);
        return got > 0 && LanWire::DecodeHello(buffer, static_cast<size_t>(got), hello) && hello.hosting &&
               hello.game == game;
    }
    // One look at the LAN's port: true when these very bytes were heard (once the forger's own ear
    // has them, every listener on the port has them).
    bool Heard(const std::vector<uint8_t>& bytes)
    {
        uint8_t buffer[2048];
        const ssize_t got = recv(m_ear, buffer, sizeof(buffer), 0);
        return got == static_cast<ssize_t>(bytes.size()) && std::equal(bytes.begin(), bytes.end(), buffer);
    }
    // Says the bytes to the whole LAN from the forger's place.
    bool Say(const std::vector<uint8_t>& bytes)
    {
        sockaddr_in everybody{};
        everybody.sin_family = AF_INET;
        everybody.sin_addr.s_addr = inet_addr("127.255.255.255");
        everybody.sin_port = htons(m_lanPort);
        return sendto(m_mouth, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&everybody),
                      sizeof(everybody)) == static_cast<ssize_t>(bytes.size());
    }
    // The next connection to the forger's listener, or -1 when nobody came.
    int Accept() { return accept(m_listener, nullptr, nullptr); }

private:
    uint16_t m_lanPort;
    uint16_t m_listenerPort = 0;
    int m_listener = -1;
    int m_mouth = -1;
    int m_ear = -1;
    bool m_ok = false;
};
