// The virtual X server lives no longer than the test binary that started it: a binary that aborts
// (a sanitizer's finding) or is killed (a timeout) takes its server with it.

#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Alive means running: a process that has ended but was not yet reaped counts as gone.
bool Running(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return false;
    const auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z' &&
           text[close + 2] != 'X';
}
} // namespace

TEST(VirtualDisplayTest, TheServerEndsWhenTheTestBinaryIsKilled)
{
    for (int signal : {SIGABRT, SIGKILL})
    {
        SCOPED_TRACE(signal);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t binary = ::fork();
        ASSERT_GE(binary, 0);
        if (binary == 0)
        {
            // A stand-in for a test binary: it starts its server, says which, and dies without
            // stopping it.
            ::close(fds[0]);
            std::string reason;
            int server = VirtualDisplay::Ensure(reason) ? VirtualDisplay::ServerProcess() : -1;
            if (::write(fds[1], &server, sizeof server) != sizeof server)
                ::_exit(2);
            ::raise(signal);
            ::_exit(3);
        }
        ::close(fds[1]);
        int server = -1;
        const bool told = ::read(fds[0], &server, sizeof server) == sizeof server;
        ::close(fds[0]);
        int status = 0;
        ::waitpid(binary, &status, 0);
        ASSERT_TRUE(told);
        if (server <= 0)
            GTEST_SKIP() << "no virtual X server could be started here";
        EXPECT_TRUE(WIFSIGNALED(status));
        // The kernel ends the server as its parent dies; it has ended by the time the signal is
        // delivered and handled, which takes well under the second allowed here.
        bool gone = false;
        for (int tries = 0; tries < 1000 && !gone; ++tries)
        {
            gone = !Running(server);
            if (!gone)
                ::usleep(1000);
        }
        EXPECT_TRUE(gone) << "the virtual X server " << server << " outlived its test binary";
        if (!gone)
            ::kill(server, SIGKILL);
    }
}
