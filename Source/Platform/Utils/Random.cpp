#include "Platform/Utils/Random.h"

#include <chrono>
#include <mutex>

#include <unistd.h>

namespace
{
// A small permuted congruential generator: fast, with good statistics, and a state that is
// easy to seed.
struct Generator
{
    uint64_t state = 0x853C49E6748FEA9Bull;
    static constexpr uint64_t kIncrement = 0xDA3E39CB94B95BDBull;

    void Seed(uint64_t seed)
    {
        state = 0;
        Next();
        state += seed;
        Next();
    }

    uint32_t Next()
    {
        uint64_t old = state;
        state = old * 6364136223846793005ull + kIncrement;
        uint32_t shifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
        uint32_t rotation = static_cast<uint32_t>(old >> 59);
        return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
    }
};

std::mutex s_randomLock;
Generator s_generator;
bool s_fixed = false;
uint32_t s_fixedSeed = 0;
bool s_sequenced = false;
uint64_t s_nextSeed = 0;
} // namespace

void randomize()
{
    {
        std::lock_guard<std::mutex> lock(s_randomLock);
        if (s_fixed)
        {
            s_generator.Seed(s_fixedSeed);
            return;
        }
        if (s_sequenced)
        {
            // Each seed of the sequence spread over the whole state (a splitmix step).
            uint64_t seed = (s_nextSeed += 0x9E3779B97F4A7C15ull);
            seed = (seed ^ (seed >> 30)) * 0xBF58476D1CE4E5B9ull;
            seed = (seed ^ (seed >> 27)) * 0x94D049BB133111EBull;
            s_generator.Seed(seed ^ (seed >> 31));
            return;
        }
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    uint64_t seed = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    seed ^= static_cast<uint64_t>(::getpid()) << 32;
    std::lock_guard<std::mutex> lock(s_randomLock);
    s_generator.Seed(seed);
}

int random(int n)
{
    if (n <= 0)
    {
        return 0;
    }
    std::lock_guard<std::mutex> lock(s_randomLock);
    // Rejecting the short top range keeps every answer equally likely.
    uint32_t range = static_cast<uint32_t>(n);
    uint32_t limit = static_cast<uint32_t>(-range) % range;
    for (;;)
    {
        uint32_t value = s_generator.Next();
        if (value >= limit)
        {
            return static_cast<int>(value % range);
        }
    }
}

float rn()
{
    std::lock_guard<std::mutex> lock(s_randomLock);
    // The top 24 bits: every answer is a float that is exactly representable and below 1.
    return static_cast<float>(s_generator.Next() >> 8) / 16777216.0f;
}

void SeedRandom(uint32_t seed)
{
    std::lock_guard<std::mutex> lock(s_randomLock);
    s_generator.Seed(seed);
}

void FixRandom(uint32_t seed)
{
    std::lock_guard<std::mutex> lock(s_randomLock);
    s_fixed = true;
    s_fixedSeed = seed;
    s_generator.Seed(seed);
}

void SequenceRandom(uint32_t seed)
{
    std::lock_guard<std::mutex> lock(s_randomLock);
    s_fixed = false;
    s_sequenced = true;
    s_nextSeed = seed;
    s_generator.Seed(seed);
}
