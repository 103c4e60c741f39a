// A whole seeded round of computer golfers plays to its pinned number (see SeededRound.h): the same
// strokes to the last bit as when the number was pinned, on this machine and with this build.

#include "SeededRound.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof(text), "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

TEST(SameRoundTest, ASeededRoundPlaysToItsPinnedNumber)
{
    SameRound::Round round;
    std::string error;
    ASSERT_TRUE(SameRound::PlaySeededRound(PARVELLA_SOURCE_DATA, round, error)) << error;
    // A real round: every golfer holed out on each of the eighteen holes.
    EXPECT_GT(round.shots, 4 * 18 * 3);
    for (int strokes : round.strokes)
    {
        EXPECT_GT(strokes, 60);
        EXPECT_LT(strokes, 130);
    }
    EXPECT_EQ(Hex(SameRound::kPinnedHash), Hex(round.hash))
        << "the seeded round played differently; after a deliberate change of the physics or the "
           "computer golfers, pin the new number in Tests/Engine/SeededRound.h";

    // Played again in the same process it is the same round.
    SameRound::Round again;
    ASSERT_TRUE(SameRound::PlaySeededRound(PARVELLA_SOURCE_DATA, again, error)) << error;
    EXPECT_EQ(round.hash, again.hash);
}
} // namespace
