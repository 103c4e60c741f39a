// The sanitizer build's leak checker runs with the project's suppressions: a leak of ours made
// through the desktop's libraries must still be reported (a suppression naming the library would
// hide it).

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARVELLA_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PARVELLA_LEAK_CHECKED 1
#endif

namespace
{
// Surfaces made and dropped: nothing of the program points at them any more.
__attribute__((noinline)) void LeakSurfaces()
{
    for (int i = 0; i < 8; ++i)
    {
        volatile SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        (void)surface;
    }
}

// Overwrites the stack the surfaces' pointers were on.
__attribute__((noinline)) void ClearStack()
{
    volatile char clear[16384];
    std::memset(const_cast<char*>(clear), 0, sizeof clear);
}
} // namespace

TEST(LeakCheckTest, ALeakOfOursMadeThroughTheDesktopsLibrariesIsReported)
{
#ifndef PARVELLA_LEAK_CHECKED
    GTEST_SKIP() << "leaks are checked in the sanitizer build only";
#else
    const char* options = std::getenv("LSAN_OPTIONS");
    if (!options || !std::strstr(options, "suppressions="))
        GTEST_SKIP() << "run without the project's suppressions (LSAN_OPTIONS names none)";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        LeakSurfaces();
        ClearStack();
        // The leak checker runs as the process exits and changes its exit code when it finds one.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0) << "a leak of SDL surfaces made by our code was not reported";
#endif
}
