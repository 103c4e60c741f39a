// The seeded round of Tests/Engine/SeededRound.h played by the engine built for x86-64-v3 (AVX2,
// FMA and the rest): it must play the very round the ordinary build plays, to the pinned number.
// Exit codes: 0 the same round, 1 another round, 2 the data could not be read, 77 skipped (this
// processor cannot run x86-64-v3 code).
//
// This file is compiled for the ordinary instruction set: the processor is asked before any of
// the engine's code for the newer one can run.

#include "../Engine/SeededRound.h"

#include <cpuid.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace SameRound
{
bool PlaySeededRoundForNewerProcessors(const std::string& dataFolder, Round& round, std::string& error);
}

namespace
{
constexpr int kSkipped = 77;

// Whether the processor runs x86-64-v3 code, asked of the processor itself (CPUID): the x86-64-v2
// features (cx16, lahf, popcnt, sse3, ssse3, sse4.1, sse4.2) and avx, avx2, bmi1, bmi2, f16c,
// fma, lzcnt, movbe and xsave, with the system saving the vector registers (xgetbv). The system's
// own listing (/proc/cpuinfo) leaves some out under some hypervisors, and the compilers' checks do
// not all know every one of these names.
bool RunsNewerCode(std::string& missing)
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    unsigned c1 = 0, b7 = 0, cx = 0;
    if (__get_cpuid(1, &a, &b, &c, &d))
        c1 = c;
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d))
        b7 = b;
    if (__get_cpuid(0x80000001u, &a, &b, &c, &d))
        cx = c;
    struct Feature
    {
        const char* name;
        unsigned word;
        int bit;
    };
    const Feature features[] = {
        {"sse3", c1, 0},    {"ssse3", c1, 9},  {"fma", c1, 12},    {"cx16", c1, 13},  {"sse4.1", c1, 19},
        {"sse4.2", c1, 20}, {"movbe", c1, 22}, {"popcnt", c1, 23}, {"xsave", c1, 26}, {"osxsave", c1, 27},
        {"avx", c1, 28},    {"f16c", c1, 29},  {"bmi1", b7, 3},    {"avx2", b7, 5},   {"bmi2", b7, 8},
        {"lahf", cx, 0},    {"lzcnt", cx, 5},
    };
    for (const Feature& feature : features)
        if (((feature.word >> feature.bit) & 1u) == 0)
            missing += std::string(missing.empty() ? "" : ", ") + feature.name;
    if (missing.empty())
    {
        // The system must save the SSE and AVX registers (XCR0 bits 1 and 2).
        unsigned low = 0, high = 0;
        __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        if ((low & 6u) != 6u)
            missing = "the system's saving of the AVX registers";
    }
    return missing.empty();
}

// Before the static objects of every other file of the program are made.
__attribute__((constructor(101))) void RefuseOlderProcessors()
{
    std::string missing;
    if (!RunsNewerCode(missing))
    {
        std::printf("skipped: this processor cannot run x86-64-v3 code (it lacks %s), so the round "
                    "built for it is not played\n",
                    missing.c_str());
        std::fflush(stdout);
        _exit(kSkipped);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    SameRound::Round round;
    std::string error;
    if (!SameRound::PlaySeededRoundForNewerProcessors(argv[1], round, error))
    {
        std::fprintf(stderr, "the round could not be played: %s\n", error.c_str());
        return 2;
    }
    std::printf("x86-64-v3 round: 0x%016llx (%d strokes played: %d %d %d %d)\n",
                static_cast<unsigned long long>(round.hash), round.shots, round.strokes[0], round.strokes[1],
                round.strokes[2], round.strokes[3]);
    std::printf("pinned round:    0x%016llx\n", static_cast<unsigned long long>(SameRound::kPinnedHash));
    if (round.hash != SameRound::kPinnedHash)
    {
        std::puts("the build for x86-64-v3 played another round");
        return 1;
    }
    std::puts("the same round");
    return 0;
}
