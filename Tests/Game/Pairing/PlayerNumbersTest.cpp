// The check of the number of golfers: what each type of play takes, which golfers count as
// players and which as computer golfers that may be left out, what is dropped, and the boxes a
// refused number shows.

#include "Game/Screens/FrontEnd/PlayerNumbers.h"
#include "Game/Pairing/PairingFixture.h"

#include <gtest/gtest.h>

namespace
{
struct NumbersCase
{
    const char* what;
    int typeOfPlay;
    int players;
    int computers;
    int expected;
};

class TeamNumbers : public PairingTest, public ::testing::WithParamInterface<NumbersCase>
{
};

TEST_P(TeamNumbers, AnswersHowManyPlayOrHowManyToAddOrRemove)
{
    const NumbersCase& c = GetParam();
    m_settings->TypeOfPlay(c.typeOfPlay);
    EXPECT_EQ(CTeam::PlayerNumbersValid(c.players, c.computers), c.expected);
}

const NumbersCase kNumbers[] = {
    {"stroke_alone", TYPEOFPLAY_STROKE, 1, 0, 1},
    {"stroke_nobody", TYPEOFPLAY_STROKE, 0, 0, 0},
    {"stroke_a_full_field", TYPEOFPLAY_STROKE, 2, 70, 64},
    {"stroke_too_many_players", TYPEOFPLAY_STROKE, 66, 0, -12},
    // A match needs an opponent, and an odd field leaves a golfer without one.
    {"match_alone", TYPEOFPLAY_MATCH, 1, 0, -1},
    {"match_three_players", TYPEOFPLAY_MATCH, 3, 0, -1},
    {"match_one_computer_too_many", TYPEOFPLAY_MATCH, 2, 3, 4},
    // Teams of two in groups of four.
    {"team_three_players", TYPEOFPLAY_TEAM, 3, 0, -1},
    {"team_two_and_a_computer", TYPEOFPLAY_TEAM, 2, 1, -1},
    {"team_four_and_three_computers", TYPEOFPLAY_TEAM, 4, 3, 4},
    // Groups of exactly four: five players need three more.
    {"team_five_players_need_eight", TYPEOFPLAY_TEAM, 5, 0, -3},
    // A shoot-out takes ten.
    {"shootout_eleven_players", TYPEOFPLAY_SHOOTOUT, 11, 0, -11},
    {"shootout_field_of_computers", TYPEOFPLAY_SHOOTOUT, 3, 20, 10},
    {"skins_alone", TYPEOFPLAY_SKINS, 1, 0, -1},
};

INSTANTIATE_TEST_SUITE_P(TypesOfPlay, TeamNumbers, ::testing::ValuesIn(kNumbers),
                         [](const ::testing::TestParamInfo<NumbersCase>& info) { return info.param.what; });

using CheckNumbers = PairingTest;

TEST_F(CheckNumbers, PracticeAndPlayNowTakeOneLocalGolferAlone)
{
    for (int type : {PLAYGOLF_PRACTICE, PLAYGOLF_PLAYNOW})
    {
        SCOPED_TRACE(type);
        m_settings->FlushSelectedPlayers();
        m_settings->GameType(type);
        EXPECT_EQ(CheckPlayerNumbers(Selected(), true), 0); // nobody
        AddHuman("Ann");
        EXPECT_EQ(CheckPlayerNumbers(Selected(), true), 1);
        AddComputer("Bot", "Tour");
        EXPECT_EQ(CheckPlayerNumbers(Selected(), true), 0);
        EXPECT_EQ(Selected().GetSize(), 2); // nothing is dropped for the answer

        m_settings->FlushSelectedPlayers();
        AddComputer("Solo"); // a computer golfer of no group plays as a player, but is not local
        EXPECT_EQ(CheckPlayerNumbers(Selected(), true), 0);
        AddHuman("Ann");
        EXPECT_EQ(CheckPlayerNumbers(Selected(), true), 0); // two players

        // Two golfers of this machine: one too many, however local the first.
        m_settings->FlushSelectedPlayers();
        AddHuman("Ann");
        AddHuman("Bob");
        EXPECT_EQ(CheckPlayerNumbers(Selected(), false), 0);
        EXPECT_EQ(Selected().GetSize(), 2);
    }
}

TEST_F(CheckNumbers, ComputerGolfersMarkedNotEligibleAreLeftOutAndDroppedOnlyWhenAsked)
{
    m_settings->TypeOfPlay(TYPEOFPLAY_SHOOTOUT);
    AddHuman("Ann");
    AIGroup* tour = AddGroup("Tour", 3);
    tour->GetMembers().GetAt(1)->SetNotEligible(true);
    AddComputer("Late", "Tour")->SetNotEligible(true);
    AddComputer("Early", "Tour");

    // Ann and three computer golfers: four play.
    EXPECT_EQ(CheckPlayerNumbers(Selected(), false), 4);
    EXPECT_EQ(tour->GetMembers().GetSize(), 3);
    EXPECT_EQ(Selected().GetSize(), 4);

    EXPECT_EQ(CheckPlayerNumbers(Selected(), true), 4);
    ASSERT_EQ(tour->GetMembers().GetSize(), 2);
    EXPECT_STREQ(tour->GetMembers().GetAt(0)->GetName(), "Tour1");
    EXPECT_STREQ(tour->GetMembers().GetAt(1)->GetName(), "Tour3");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Tour", "Early"}));
}

TEST_F(CheckNumbers, TheSurplusLeavesFromTheEndAndPlayersStay)
{
    m_settings->TypeOfPlay(TYPEOFPLAY_SHOOTOUT); // ten at most

    // Grouped computer golfers at the end go first, one each.
    AddHuman("Ann");
    AddGroup("Big", 8);
    AddComputer("C1", "Tour");
    AddComputer("C2", "Tour");
    AddComputer("C3", "Tour");
    EXPECT_EQ(CheckPlayerNumbers(Selected(), true), 10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Big", "C1"}));

    // A group no larger than the surplus goes whole; a larger one loses its last members.
    m_settings->FlushSelectedPlayers();
    AddHuman("Ann");
    AIGroup* big = AddGroup("Big", 8);
    AddGroup("Pair", 2);
    AddHuman("Bob"); // a player between: passed over
    EXPECT_EQ(CheckPlayerNumbers(Selected(), true), 10);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Big", "Bob"}));
    EXPECT_EQ(big->GetMembers().GetSize(), 8);

    m_settings->FlushSelectedPlayers();
    AddHuman("Ann");
    big = AddGroup("Big", 12);
    EXPECT_EQ(CheckPlayerNumbers(Selected(), true), 10);
    ASSERT_EQ(big->GetMembers().GetSize(), 9);
    EXPECT_STREQ(big->GetMembers().GetAt(8)->GetName(), "Big9");

    // Players alone too many: nothing can be dropped for them.
    m_settings->FlushSelectedPlayers();
    for (int i = 0; i < 11; ++i)
        AddHuman(("P" + std::to_string(i)).c_str());
    AddComputer("C1", "Tour");
    EXPECT_EQ(CheckPlayerNumbers(Selected(), true), -11);
    EXPECT_EQ(Selected().GetSize(), 12);
}

TEST_F(CheckNumbers, ARefusedNumberIsExplainedInABoxTitledWithTheTypeOfPlay)
{
    m_settings->TypeOfPlay(TYPEOFPLAY_MATCH);
    const std::string title = RecordingMessages::Text(m_settings->GetTypeOfPlayString());
    ASSERT_EQ(title, "Match Play");

    EXPECT_FALSE(ShowPlayerNumbersProblem(2));
    EXPECT_TRUE(m_messages.m_boxes.empty());

    struct BoxCase
    {
        int answer;
        std::string text;
    };
    const std::string wrong = RecordingMessages::Text(29256);
    const BoxCase cases[] = {
        {0, RecordingMessages::Text(29257)},  {-3, wrong + "\nAdd golfers 3"},
        {-10, wrong + "\nAdd golfers 10"},    {-11, wrong + "\nRemove golfers: 1"},
        {-12, wrong + "\nRemove golfers: 2"},
    };
    for (const BoxCase& c : cases)
    {
        SCOPED_TRACE(c.answer);
        m_messages.m_boxes.clear();
        EXPECT_TRUE(ShowPlayerNumbersProblem(c.answer));
        ASSERT_EQ(m_messages.m_boxes.size(), 1u);
        EXPECT_EQ(m_messages.m_boxes[0].text, c.text);
        EXPECT_EQ(m_messages.m_boxes[0].caption, title);
        EXPECT_EQ(m_messages.m_boxes[0].type, static_cast<UINT>(MB_OK));
    }

    // The whole road: a lone golfer for a match is asked for an opponent.
    m_messages.m_boxes.clear();
    AddHuman("Ann");
    EXPECT_TRUE(ShowPlayerNumbersProblem(CheckPlayerNumbers(Selected(), false)));
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, wrong + "\nAdd golfers 1");
}
} // namespace
