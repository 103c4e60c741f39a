#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <dlfcn.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
pid_t s_server = -1;
// The process that started the server: a child forked from it starts a server of its own.
pid_t s_owner = -1;
bool s_tried = false;
bool s_ready = false;
std::string s_reason;
std::string s_previousDisplay;
bool s_hadDisplay = false;

// Starts an X server of its own: its process and display number.
bool Launch(pid_t& server, std::string& number, std::string& reason);

bool Start(std::string& reason)
{
    std::string number;
    pid_t child = -1;
    if (!Launch(child, number, reason))
        return false;
    s_server = child;
    s_owner = ::getpid();
    const char* previous = std::getenv("DISPLAY");
    s_hadDisplay = previous != nullptr;
    s_previousDisplay = previous ? previous : "";
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    // The tests draw on the virtual server alone: Wayland is not theirs to use.
    ::unsetenv("WAYLAND_DISPLAY");
    return true;
}

bool Launch(pid_t& server, std::string& number, std::string& reason)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
    {
        reason = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t parent = ::getpid();
    pid_t child = ::fork();
    if (child < 0)
    {
        reason = std::string("cannot fork: ") + std::strerror(errno);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (child == 0)
    {
        ::close(pipeFds[0]);
        // The server ends with the test binary, however the binary ends: a sanitizer's abort, a
        // timeout's kill or a crash never leaves a virtual X server behind.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(1);
        int quiet = ::open("/dev/null", O_RDWR);
        if (quiet >= 0)
        {
            ::dup2(quiet, 0);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
        }
        std::string fd = std::to_string(pipeFds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                              "1280x1024x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        ::execvp("Xvfb", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // Xvfb writes the display number it chose once it takes connections.
    number.clear();
    for (int waited = 0; waited < 200; ++waited)
    {
        pollfd p{pipeFds[0], POLLIN, 0};
        int ready = ::poll(&p, 1, 100);
        if (ready > 0)
        {
            char c;
            ssize_t n = ::read(pipeFds[0], &c, 1);
            if (n <= 0)
                break;
            if (c == '\n')
                break;
            number.push_back(c);
            continue;
        }
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
        {
            child = -1;
            break;
        }
    }
    ::close(pipeFds[0]);
    if (number.empty())
    {
        if (child > 0)
        {
            ::kill(child, SIGTERM);
            ::waitpid(child, nullptr, 0);
            reason = "Xvfb started but named no display within 20 s";
        }
        else
            reason = "Xvfb could not be started (is the xvfb package installed?)";
        return false;
    }
    server = child;
    return true;
}

class VirtualDisplayEnvironment : public ::testing::Environment
{
public:
    VirtualDisplayEnvironment()
    {
        // The drivers stay loaded for the life of the tests: unloaded, what they keep until the
        // process ends would be reported by the leak checker against no library at all, where the
        // library suppressions cannot name it.
        for (const char* library : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "libGLdispatch.so.0",
                                    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                    "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
            ::dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
    void TearDown() override { VirtualDisplay::Stop(); }
};

::testing::Environment* const s_environment =
    ::testing::AddGlobalTestEnvironment(new VirtualDisplayEnvironment);
} // namespace

namespace VirtualDisplay
{
bool Ensure(std::string& reason)
{
    if (s_tried && s_owner != ::getpid())
    {
        // What was inherited across a fork is the parent's server, not this process's.
        s_tried = false;
        s_ready = false;
        s_server = -1;
    }
    if (!s_tried)
    {
        s_tried = true;
        s_ready = Start(s_reason);
    }
    reason = s_reason;
    return s_ready;
}

int ServerProcess()
{
    return s_server;
}

bool StartPrivate(pid_t& server, std::string& display, std::string& reason)
{
    std::string number;
    if (!Launch(server, number, reason))
        return false;
    display = ":" + number;
    return true;
}

void Stop()
{
    if (s_server > 0 && s_owner == ::getpid())
    {
        ::kill(s_server, SIGTERM);
        ::waitpid(s_server, nullptr, 0);
        s_server = -1;
        if (s_hadDisplay)
            ::setenv("DISPLAY", s_previousDisplay.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    s_tried = false;
    s_ready = false;
}
} // namespace VirtualDisplay
