#include "Platform/Win/EndSignals.h"

#include <SDL2/SDL.h>

#include <csignal>

#include <signal.h>
#include <unistd.h>

namespace
{
volatile sig_atomic_t s_signal = 0;
volatile sig_atomic_t s_taken = 0;

// Runs inside the signal handler: only a flag, or the signal's own action for the second one.
void Handler(int signal)
{
    if (s_signal != 0)
    {
        struct sigaction usual
        {
        };
        usual.sa_handler = SIG_DFL;
        sigemptyset(&usual.sa_mask);
        sigaction(signal, &usual, nullptr);
        sigset_t unblock;
        sigemptyset(&unblock);
        sigaddset(&unblock, signal);
        sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
        raise(signal);
        _exit(128 + signal);
    }
    s_signal = signal;
}
} // namespace

namespace EndSignals
{
bool Install()
{
    // SDL's own handlers would turn the signals into a close of the window, which may ask first
    // (and headless nobody reads SDL's events at all): SDL, video or sound, keeps out of them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action
    {
    };
    action.sa_handler = Handler;
    // One handler at a time: a second signal that comes while the first is being noted is the
    // second, and ends the program.
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, signal);
    // A read or a wait the signal meets goes on; the loop sees the flag on its next look.
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        if (sigaction(signal, &action, nullptr) != 0)
            ok = false;
    return ok;
}

int Requested()
{
    return s_signal;
}

bool TakeRequest()
{
    if (s_signal == 0 || s_taken != 0)
        return false;
    s_taken = 1;
    return true;
}
} // namespace EndSignals
