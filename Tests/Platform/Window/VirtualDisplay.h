#pragma once
// A virtual X server for the window tests: the test binary starts Xvfb itself on a free display
// (Xvfb picks it and says which), so the tests run the same under ctest, by hand and in CI, where
// there is no display. It is stopped when the tests end.

#include <string>

#include <sys/types.h>

namespace VirtualDisplay
{
// Starts the server once (later calls answer the same result) and points DISPLAY at it. False,
// with the reason, only when Xvfb cannot be started here.
bool Ensure(std::string& reason);
void Stop();
// The server's process while it runs, else -1.
int ServerProcess();
// Starts a server of the caller's own (for a test that ends it under a program): its process and
// its display name (":<n>"). DISPLAY is left as it is.
bool StartPrivate(pid_t& server, std::string& display, std::string& reason);
} // namespace VirtualDisplay

// Skips the test, saying why, when there can be no virtual display.
#define REQUIRE_VIRTUAL_DISPLAY()                                                                            \
    do                                                                                                       \
    {                                                                                                        \
        std::string whyNot;                                                                                  \
        if (!VirtualDisplay::Ensure(whyNot))                                                                 \
            GTEST_SKIP() << "no virtual X server: " << whyNot;                                               \
    } while (0)
