// The record the season screens share: where it starts, and what starting a season's edit wipes.

#include "Game/Screens/Season/SeasonEditState.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the record behind SeasonEditState, which its objects share, so what one object writes can
// be read through another and outlives the writer. That is why each test calls ResetForTests at
// its start and its end: values left behind would reach the next test. One test fills the record,
// clears its origin and selects a season; the other passes names of different lengths through
// SetPendingName.
TEST(SeasonEditStateTest, StartsEmptyAndSelectingASeasonWipesAnEarlierEdit)
{
    SeasonEditState::ResetForTests();
    auto expectFresh = [](const SeasonEditState& state, int season)
    {
        EXPECT_EQ(state.GetSeason(), season);
        EXPECT_EQ(state.GetOrigin(), 0);
        EXPECT_EQ(state.GetTournamentEdit(), 0);
        EXPECT_EQ(state.GetTournament(), -1);
        EXPECT_EQ(state.GetReplacedTournament(), -1);
        EXPECT_EQ(state.GetRound(), -1);
        EXPECT_FALSE(state.IsModified());
        EXPECT_FALSE(state.HasPendingName());
        EXPECT_EQ(state.GetPendingName(), "");
        EXPECT_EQ(state.GetReserved1(), 0);
        EXPECT_EQ(state.GetReserved2(), 0);
    };
    // The season starts at -1 because 0 is a usable season index.
    expectFresh(SeasonEditState(), -1);

    {
        SeasonEditState writer;
        writer.SetOrigin(3);
        writer.SetTournamentEdit(4);
        writer.SetTournament(2);
        writer.SetReplacedTournament(1);
        writer.SetRound(5);
        writer.SetModified(true);
        writer.SetPendingName("Winter Tour");
        writer.SetReserved1(7);
        writer.SetReserved2(8);
    }
    // Every object sees the one record.
    SeasonEditState reader;
    EXPECT_EQ(reader.GetTournament(), 2);
    EXPECT_EQ(reader.GetPendingName(), "Winter Tour");
    // ClearOrigin also sets the tournament edit back, here from 4 to 0, while the tournament stays
    // 2.
    reader.ClearOrigin();
    EXPECT_EQ(reader.GetOrigin(), 0);
    EXPECT_EQ(reader.GetTournamentEdit(), 0);
    EXPECT_EQ(reader.GetTournament(), 2) << "clearing the origin keeps the rest";
    // Selecting wipes the origin too, so a caller that needs one has to set it after SelectSeason.
    reader.SelectSeason(4);
    expectFresh(reader, 4);
    SeasonEditState::ResetForTests();
}

TEST(SeasonEditStateTest, APendingNameKeepsItsFirstThirtyFiveCharacters)
{
    SeasonEditState::ResetForTests();
    SeasonEditState state;
    const struct
    {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"", ""},
        {"Short", "Short"},
        {std::string(35, 'a'), std::string(35, 'a')},
        {std::string(35, 'b') + "tail", std::string(35, 'b')},
    };
    for (const auto& c : cases)
    {
        // The last case types 39 characters and gets 35 back. The record is not reset between
        // cases, so each name must fully replace the one before.
        state.SetPendingName(c.typed.c_str());
        // An empty name still counts as pending; only this flag tells it from a fresh record,
        // whose name is also "".
        EXPECT_TRUE(state.HasPendingName());
        EXPECT_EQ(state.GetPendingName(), c.kept);
    }
    SeasonEditState::ResetForTests();
}
} // namespace
