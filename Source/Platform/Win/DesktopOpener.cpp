#include "Platform/Win/DesktopOpener.h"

#include <cerrno>
#include <cstring>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
DesktopOpener::Opener& DesktopOpenerOverride()
{
    static DesktopOpener::Opener opener;
    return opener;
}

// Starts xdg-open on the address in a process of its own, detached (the intermediate process ends
// at once, so no child is left to reap); the address is an argument, never a shell's text.
bool DesktopOpenerSpawn(const std::string& address)
{
    const char* argv[] = {"xdg-open", address.c_str(), nullptr};
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        setsid();
        pid_t opener = fork();
        if (opener == 0)
        {
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
        // Children reaped elsewhere (SIGCHLD ignored): the start itself went through.
        if (errno != EINTR)
            return true;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

namespace DesktopOpener
{
bool IsWebAddress(const std::string& address)
{
    if (address.size() > kMaxAddress)
        return false;
    size_t start = 0;
    if (address.compare(0, 7, "http://") == 0)
        start = 7;
    else if (address.compare(0, 8, "https://") == 0)
        start = 8;
    else
        return false;
    if (address.size() == start)
        return false;
    for (char c : address)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127 || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>')
            return false;
    }
    return true;
}

bool Open(const std::string& address)
{
    if (!IsWebAddress(address))
        return false;
    if (DesktopOpenerOverride())
        return DesktopOpenerOverride()(address);
    return DesktopOpenerSpawn(address);
}

void SetOpener(Opener opener)
{
    DesktopOpenerOverride() = std::move(opener);
}
} // namespace DesktopOpener
