#include "Platform/Utils/Allocator.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Utils/FlagHandler.h"
#include "Platform/Utils/InstallDir.h"
#include "Platform/Utils/Random.h"
#include "Platform/Utils/StampClock.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"
#include "Support/ManualPeerClock.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>

#include <sys/stat.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
std::string ReadFile(const std::string& path)
{
    std::string content;
    Files::ReadWholeFile(path, content);
    return content;
}

class EnvVar
{
public:
    EnvVar(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        m_old = old ? old : "";
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvVar() { m_had ? ::setenv(m_name.c_str(), m_old.c_str(), 1) : ::unsetenv(m_name.c_str()); }

private:
    std::string m_name;
    std::string m_old;
    bool m_had;
};

std::string Canonical(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? buffer : path;
}
} // namespace

class DebugTraceTest : public TempUserFolderTest
{
protected:
    void TearDown() override
    {
        DbgDebugOutput(0);
        DbgDebugSetFile(nullptr);
    }
};

TEST_F(DebugTraceTest, WritesOnlyWhenOnAndTheMaskMatches)
{
    ASSERT_EQ(0, ::mkdir("Logs", 0755));
    DbgDebugSetFile("logs\\trace.txt");
    DbgDebugMask(1 | 4);
    DbgDebugMsg(1, "off %d\n", 1);
    DbgDebugOutput(1);
    DbgDebugMsg(1, "Starting the top shell...\n");
    DbgDebugMsg(2, "masked out\n");
    DbgDebugMsg(4, "%s %d%%\n", "loaded", 50);
    DbgDebugMsg(0, "no mask\n");
    EXPECT_EQ("Starting the top shell...\nloaded 50%\n", ReadFile("Logs/trace.txt"));

    DbgDebugDeleteFile();
    EXPECT_EQ(-1, _access("Logs\\trace.txt", 0));
    DbgDebugMsg(1, "fresh\n");
    EXPECT_EQ("fresh\n", ReadFile("Logs/trace.txt"));

    DbgDebugOutput(0);
    DbgDebugMsg(1, "after\n");
    EXPECT_EQ("fresh\n", ReadFile("Logs/trace.txt"));
}

TEST_F(DebugTraceTest, LongMessagesAreWrittenWhole)
{
    DbgDebugSetFile("trace.txt");
    DbgDebugMask(1);
    DbgDebugOutput(1);
    std::string longText(10000, 'x');
    DbgDebugMsg(1, "%s", longText.c_str());
    EXPECT_EQ(longText, ReadFile("trace.txt"));
}

TEST(Random, IsDeterministicUnderASeedAndStaysInRange)
{
    SeedRandom(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
    {
        first.push_back(random(1000));
    }
    SeedRandom(42);
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(first[static_cast<size_t>(i)], random(1000));
    }
    SeedRandom(43);
    std::vector<int> other;
    for (int i = 0; i < 50; ++i)
    {
        other.push_back(random(1000));
    }
    EXPECT_NE(first, other);

    for (int n : {1, 2, 6, 17, 1000000, INT_MAX})
    {
        for (int i = 0; i < 200; ++i)
        {
            int value = random(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
    }
    EXPECT_EQ(0, random(0));
    EXPECT_EQ(0, random(-5));

    // Every face of a die turns up.
    std::set<int> faces;
    for (int i = 0; i < 600; ++i)
    {
        faces.insert(random(6));
    }
    EXPECT_EQ(6u, faces.size());
}

// A run started from a sequence's seed is the same run each time: every randomize on the way takes
// the sequence's next seed, not the time, and each begins other numbers than the last.
TEST(Random, ASequencesSeedReplaysEveryRandomizeOfARun)
{
    auto run = [](uint32_t seed) {
        SequenceRandom(seed);
        std::vector<int> drawn;
        for (int start = 0; start < 3; ++start)
        {
            randomize();
            for (int i = 0; i < 4; ++i)
                drawn.push_back(random(1 << 30));
        }
        return drawn;
    };
    const std::vector<int> first = run(7);
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8));
    EXPECT_FALSE(std::equal(first.begin(), first.begin() + 4, first.begin() + 4));
    EXPECT_FALSE(std::equal(first.begin() + 4, first.begin() + 8, first.begin() + 8));
}

TEST(StampClock, MeasuresEachChannelOnTheProcessClock)
{
    ProcessClock::UseManual(true, 5000);
    StampClock clock;
    EXPECT_EQ(0u, clock.Since(0));
    ProcessClock::Advance(250);
    clock.Stamp(1);
    ProcessClock::Advance(100);
    EXPECT_EQ(350u, clock.Since(0));
    EXPECT_EQ(100u, clock.Since(1));
    clock.Stamp(StampClock::kChannels);
    clock.Stamp(-1);
    EXPECT_EQ(0u, clock.Since(-1));
    EXPECT_EQ(0u, clock.Since(StampClock::kChannels));

    // Across the wrap of the tick count.
    ProcessClock::Set(0xFFFFFF00u);
    clock.Stamp(2);
    ProcessClock::Set(0x100u);
    EXPECT_EQ(0x200u, clock.Since(2));
    ProcessClock::UseManual(false);
}

// A wait on another machine is over only once its bound has passed on the program's clock and on
// real time: a program stepping faster than the wall must not give up on a peer early, nor a slow
// one on a peer whose clock raced.
TEST(StampClock, AWaitOnAnotherMachineEndsOnlyWhenBothClocksHavePassedTheBound)
{
    ProcessClock::UseManual(true, 5000);
    ManualPeerClock::Install(0xFFFFFF00u); // across the wrap too
    StampClock clock;
    clock.Stamp(3);
    const struct
    {
        DWORD program, peer;
        bool over;
    } cases[] = {{20000, 0, false},
                 {0, 20000, false},
                 {19999, 20000, false},
                 {20000, 19999, false},
                 {20000, 20000, true}};
    for (const auto& c : cases)
    {
        ProcessClock::Set(5000 + c.program);
        ManualPeerClock::Now() = 0xFFFFFF00u + c.peer;
        EXPECT_EQ(clock.PeerWaitOver(3, 20000), c.over) << c.program << " " << c.peer;
    }
    EXPECT_FALSE(clock.PeerWaitOver(StampClock::kChannels, 0));
    // A new stamp starts both again.
    clock.Stamp(3);
    EXPECT_FALSE(clock.PeerWaitOver(3, 1));
    PeerClock::Use(nullptr);
    ProcessClock::UseManual(false);
}

TEST(FlagHandler, SetsAndClearsMasks)
{
    FlagHandler flags;
    flags.SetFlag(0x40, true);
    flags.SetFlag(0x800 | 0x10, true);
    flags.SetFlag(0x10, false);
    EXPECT_TRUE(flags.GetFlag(0x40));
    EXPECT_TRUE(flags.GetFlag(0x800));
    EXPECT_FALSE(flags.GetFlag(0x10));
    EXPECT_FALSE(flags.GetFlag(0x20000));
    EXPECT_EQ(0x840u, flags.GetFlags());
}

class InstallDirTest : public TempUserFolderTest
{
protected:
    void SetUp() override { m_savedInstall = Files::InstallFolder(); }
    void TearDown() override
    {
        Files::SetInstallFolder(m_savedInstall);
        SetInstallDirCandidates({});
    }
    std::string MakeDataFolder(const std::string& name)
    {
        std::string folder = m_userFolder.File(name);
        Files::CreateFolders(folder + "/Text");
        std::ofstream(folder + "/Text/Strings.txt") << "24000\tParvella Zide\n";
        return folder;
    }
    std::string m_savedInstall;
};

TEST_F(InstallDirTest, TakesTheFolderNamedInTheEnvironment)
{
    std::string data = MakeDataFolder("data");
    EnvVar env("PARVELLA_DATA", data.c_str());
    Files::SetInstallFolder("");
    ASSERT_TRUE(SetInstallDir());
    EXPECT_EQ(Canonical(data), Files::InstallFolder());
}

TEST_F(InstallDirTest, AWrongEnvironmentFolderFailsEvenWithOtherCandidates)
{
    std::string good = MakeDataFolder("good");
    Files::CreateFolders(m_userFolder.File("empty"));
    EnvVar env("PARVELLA_DATA", m_userFolder.File("empty").c_str());
    SetInstallDirCandidates({good});
    Files::SetInstallFolder("/previous");
    EXPECT_FALSE(SetInstallDir());
    EXPECT_EQ("/previous", Files::InstallFolder());
}

TEST_F(InstallDirTest, FallsBackToTheCandidatesInOrder)
{
    std::string first = MakeDataFolder("first");
    std::string second = MakeDataFolder("second");
    EnvVar env("PARVELLA_DATA", nullptr);
    SetInstallDirCandidates({m_userFolder.File("missing"), first, second});
    ASSERT_TRUE(SetInstallDir());
    EXPECT_EQ(Canonical(first), Files::InstallFolder());

    SetInstallDirCandidates({m_userFolder.File("missing")});
    Files::SetInstallFolder("/previous");
    EXPECT_FALSE(SetInstallDir());
    EXPECT_EQ("/previous", Files::InstallFolder());
}

TEST_F(InstallDirTest, TheSourceDataFolderIsAnInstallFolder)
{
    EXPECT_TRUE(IsInstallFolder(PARVELLA_SOURCE_DATA));
    EXPECT_FALSE(IsInstallFolder(m_userFolder.Path()));
    EXPECT_FALSE(IsInstallFolder(""));
}

// The sanitizers bring allocators of their own, which the C library's settings do not reach.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define PARVELLA_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PARVELLA_OWN_ALLOCATOR 1
#endif

#if defined(__GLIBC__) && !defined(PARVELLA_OWN_ALLOCATOR)
// A large block's pages go back to the system when it is freed, even after a larger one was freed
// before it (which would otherwise have raised the threshold over it and kept it in the heap).
TEST(AllocatorTest, LargeBlocksGiveTheirPagesBackWhenFreedWhateverWasFreedBefore)
{
    SetUpAllocator();
    // Free memory kept at the heap's top (up to kTrimFrom) serves a large block as well; with none
    // there, the block gets pages of its own.
    malloc_trim(0);
    auto use = [](size_t bytes)
    {
        char* block = static_cast<char*>(std::malloc(bytes));
        if (block)
            std::memset(block, 1, bytes);
        // The compiler must assume the block is read, so it is really taken.
        asm volatile("" : : "r"(block) : "memory");
        return block;
    };
    char* larger = use(3 * kOwnPagesFrom);
    ASSERT_NE(larger, nullptr);
    std::free(larger);
    const size_t before = mallinfo2().hblkhd;
    char* block = use(2 * kOwnPagesFrom);
    ASSERT_NE(block, nullptr);
    const size_t held = mallinfo2().hblkhd;
    std::free(block);
    EXPECT_GE(held, before + 2 * kOwnPagesFrom) << "the block was carved from the heap";
    EXPECT_EQ(mallinfo2().hblkhd, before);
}

// Blocks below the threshold for pages of their own come from the heap; freed at its top, they
// stay with the program (up to kTrimFrom) instead of going back to the system after every frame
// that used them, to be faulted in again by the next.
TEST(AllocatorTest, TheHeapsTopIsKeptWhenTheBlocksAtItAreFreed)
{
    SetUpAllocator();
    const size_t each = kOwnPagesFrom / 2;
    static_assert(8 * (kOwnPagesFrom / 2) < kTrimFrom, "the blocks must fit under the threshold");
    // Whatever earlier tests left free at the top goes back first, so that only these blocks lie
    // there when they are freed.
    malloc_trim(0);
    std::vector<char*> blocks;
    for (int i = 0; i < 8; ++i)
    {
        char* block = static_cast<char*>(std::malloc(each));
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, each);
        asm volatile("" : : "r"(block) : "memory");
        blocks.push_back(block);
    }
    const size_t heap = mallinfo2().arena;
    ASSERT_GE(heap, 8 * each) << "the blocks did not come from the heap";
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    EXPECT_GE(mallinfo2().arena + each, heap) << "the heap's top went back to the system";
}
#endif
