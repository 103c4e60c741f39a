#pragma once
// A port for a test's own LAN on the loopback.

#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A UDP port for a LAN of the test's own, held for as long as the object lives. The system gives
// it out only while no socket holds it, and the holder keeps it: a LAN run beside this one (another
// test's, which asks the system for a free port the same way) is never given it, so neither hears
// the other's games. The LAN's own machines share the port as they always do (each binds it
// reusable), the holder with them.
class ReservedLanPort
{
public:
    ReservedLanPort()
    {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t size = sizeof(address);
        // Bound before it is made reusable: a port that any socket holds is not given.
        const int on = 1;
        if (m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
            setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~ReservedLanPort()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    ReservedLanPort(const ReservedLanPort&) = delete;
    ReservedLanPort& operator=(const ReservedLanPort&) = delete;

    // The port; 0 when none could be had.
    uint16_t Port() const { return m_port; }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};
