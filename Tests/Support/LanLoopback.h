#pragma once
// LAN services on the loopback for tests: a free port to give them, and polling them until what a
// test waits for has been delivered.

#include "Engine/Network/LanService.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// A UDP port nothing listens on now.
inline uint16_t FreeUdpPort()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t size = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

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
