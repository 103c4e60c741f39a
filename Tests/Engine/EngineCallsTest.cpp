#include "Engine/EngineCalls.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A watched round of four golfers records about 3,000 engine calls; a program that plays round
// after round keeps the last round or two's records (a lasting budget of 8,000), never all of them.
TEST(EngineCallsTest, RoundAfterRoundTheRecordKeepsItsNewestCallsWithinItsBudget)
{
    EngineCalls::Clear();
    const int perRound = 3000;
    for (int rounds : {1, 6, 7, 20, 60})
    {
        EngineCalls::Clear();
        for (int i = 0; i < rounds * perRound; ++i)
            EngineCalls::Record("call " + std::to_string(i));
        const size_t recorded = static_cast<size_t>(rounds) * perRound;
        const size_t kept = EngineCalls::All().size();
        SCOPED_TRACE(rounds);
        EXPECT_LE(kept, 8000u);
        EXPECT_GE(kept, std::min<size_t>(recorded, static_cast<size_t>(perRound)));
        EXPECT_EQ(EngineCalls::All().back(), "call " + std::to_string(recorded - 1));
        EXPECT_EQ(EngineCalls::IndexOf("call " + std::to_string(recorded - 1)), static_cast<int>(kept) - 1);
        EXPECT_EQ(EngineCalls::Count("call " + std::to_string(recorded - kept)), 1);
    }
    EngineCalls::Clear();
}
} // namespace
