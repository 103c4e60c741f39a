// The number of golfers per group: a table of fields, local golfers, team sizes and the group
// sizes a type of play allows, including sizes of zero and below.

#include "Game/App/PairingShell.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace
{
struct GroupCase
{
    const char* what;
    int golfers;
    int localHumans;
    int teamSize;
    int minGroup;
    int maxGroup;
    bool tournamentStroke;
    int expected;
    std::vector<unsigned> allowed;
};

class GroupSize : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(GroupSize, ChoosesTheSizeThatSplitsTheFieldWithoutAGolferLeftAlone)
{
    const GroupCase& c = GetParam();
    CUIntArray allowed;
    EXPECT_EQ(CPairingShell::ChooseGroupSize(c.golfers, c.localHumans, c.teamSize, c.minGroup, c.maxGroup,
                                             c.tournamentStroke, &allowed),
              c.expected);
    std::vector<unsigned> got;
    for (int i = 0; i < allowed.GetSize(); ++i)
        got.push_back(allowed.GetAt(i));
    EXPECT_EQ(got, c.allowed);
}

const GroupCase kCases[] = {
    // Groups of 2 or 4 would leave one golfer of five alone.
    {"five golfers, groups of 2 to 4", 5, 1, 1, 2, 4, false, 3, {3}},
    {"four golfers, groups of 1 to 4", 4, 1, 1, 1, 4, false, 4, {1, 2, 3, 4}},
    // Teams of two: only even sizes; six golfers in groups of four leave a pair, which may play.
    {"six golfers in pairs, groups of 2 to 4", 6, 1, 2, 2, 4, false, 4, {2, 4}},
    {"seven golfers, groups of 2 to 4", 7, 1, 1, 2, 4, false, 4, {4}},
    {"twelve golfers, groups of 1 to 4", 12, 1, 1, 1, 4, false, 4, {1, 2, 3, 4}},
    // The largest size of at most four is the usual choice, even where larger ones fit.
    {"ten in a shoot-out", 10, 1, 1, 2, 10, false, 4, {2, 4, 5, 6, 7, 8}},
    // Five local golfers stay together: every allowed size is above four, the smallest is taken.
    {"five local golfers", 5, 5, 1, 1, 10, false, 5, {5}},
    // Nothing splits the field: the upper bound of the search.
    {"three golfers of a match", 3, 1, 1, 2, 2, false, 2, {}},
    {"a lone golfer of a match", 1, 1, 1, 2, 2, false, 1, {}},
    {"nobody at all", 0, 0, 1, 1, 4, false, 1, {}},
    // A tournament's stroke play keeps this machine's golfers in one group.
    {"tournament, three local golfers", 8, 3, 1, 1, 4, true, 3, {3, 4}},
    {"tournament, computer golfers only", 8, 0, 1, 1, 4, true, 1, {1, 2, 3, 4}},
    // Sizes of zero and below count as one.
    {"team size zero", 4, 1, 0, 1, 4, false, 4, {1, 2, 3, 4}},
    {"team size below zero", 4, 1, -2, 1, 4, false, 4, {1, 2, 3, 4}},
    {"smallest group zero", 6, 0, 1, 0, 4, false, 4, {1, 2, 3, 4}},
    {"smallest group zero, pairs", 4, 1, 2, 0, 4, false, 4, {2, 4}},
    {"largest group zero", 5, 1, 1, 1, 0, false, 1, {1}},
    {"every size zero", 3, 0, 0, 0, 0, false, 1, {1}},
    {"every size below zero", 3, 2, -1, -3, -5, false, 1, {}},
    {"every size zero, tournament", 3, 0, 0, 0, 0, true, 1, {1}},
};

INSTANTIATE_TEST_SUITE_P(Fields, GroupSize, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GroupCase>& info)
                         {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
} // namespace
