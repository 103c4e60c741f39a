// The round's random source: xoshiro256** seeded through splitmix64.

#include "Engine/Golf/GolfPhysics.h"

namespace Golf
{
namespace
{
uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}
} // namespace

void GolfRandom::Seed(uint64_t seed)
{
    uint64_t x = seed;
    for (uint64_t& word : m_s)
        word = SplitMix(x);
}

uint64_t GolfRandom::Next()
{
    const uint64_t result = RotateLeft(m_s[1] * 5, 7) * 9;
    const uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = RotateLeft(m_s[3], 45);
    return result;
}

double GolfRandom::Uniform()
{
    // The top 53 bits make every double in [0, 1) on the 2^-53 grid equally likely.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

int GolfRandom::Below(int n)
{
    if (n <= 0)
        return 0;
    // Multiply-shift keeps the draw free of the modulo's bias worth caring about for small n.
    return static_cast<int>(((Next() >> 32) * static_cast<uint64_t>(n)) >> 32);
}

double GolfRandom::Normal()
{
    // Twelve uniforms summed have mean 6 and variance 1; only additions, so no library function
    // can make two machines disagree.
    double sum = 0.0;
    for (int i = 0; i < 12; ++i)
        sum += Uniform();
    return sum - 6.0;
}

void GolfRandom::GetState(uint64_t state[4]) const
{
    for (int i = 0; i < 4; ++i)
        state[i] = m_s[i];
}

void GolfRandom::SetState(const uint64_t state[4])
{
    bool allZero = true;
    for (int i = 0; i < 4; ++i)
    {
        m_s[i] = state[i];
        allZero = allZero && state[i] == 0;
    }
    // An all-zero state would give zeros for ever.
    if (allZero)
        Seed(0);
}
} // namespace Golf
