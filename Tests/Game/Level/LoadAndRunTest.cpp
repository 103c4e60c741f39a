// Loading a level and moving its groups: the number of groups, the load results, the spread of the
// field before the watched group starts, the spacing of the groups behind, the wind, and finishing
// the groups nobody watches.

#include "LevelFixture.h"

#include <array>

#include "EngineTypes/Course.h"
#include "Engine/CourseManager.h"
#include "EngineTypes/RenderSettings.h"

#include <gtest/gtest.h>

namespace
{
// The groups play on the settings' course, loaded with the level (the default course when the
// settings name none that is installed).
TEST_F(LevelTest, TheLevelPlaysOnTheSettingsCourse)
{
    CCourseManager& courses = CCourseManager::Instance();
    courses.CleanUp();
    ASSERT_EQ(Load({{1}}), 0);
    ASSERT_NE(courses.GetCourse(), nullptr);
    EXPECT_TRUE(IsEqualGUID(courses.GetCourse()->GetGuid(), CCourseManager::DefaultCourseGuid()));
    EXPECT_EQ(&courses.GetCourse()->GetSettings(), m_settings);
    EXPECT_EQ(CGameCommand(0).GetHolePar(), courses.GetCourse()->GetHole(1)->GetPar());
}

// A pairing number nobody has makes no group: pairings 0 and 2 are groups 0 and 2.
TEST_F(LevelTest, PairingsZeroAndTwoMakeGroupsZeroAndTwo)
{
    AddGolfers(0, {0});
    AddGolfers(2, {1});
    m_level->m_types = {{0}, {1}, {1}};
    SetRoundViewMaker(&m_maker);

    ASSERT_EQ(m_level->LoadLevel(nullptr, false), 0);

    ASSERT_EQ(m_level->GetGroups().size(), 2u);
    EXPECT_EQ(m_level->GetGroups()[0]->GetGroupNumber(), 0);
    EXPECT_EQ(m_level->GetGroups()[1]->GetGroupNumber(), 2);
    EXPECT_EQ(m_level->GetWatchedGroup(), 0);
    EXPECT_NE(m_level->GetAmbientSound(), nullptr);
}

// Without a human golfer here (a round of the player's computer golfers) the group the pairing
// chose is watched, not the first: the views, the panel and the final card follow it.
TEST_F(LevelTest, WithoutAHumanGolferHereTheSettingsWatchedGroupIsWatched)
{
    m_settings->WatchGroup(2);
    ASSERT_EQ(Load({{1}, {1, 1}, {1}, {1}}), 0);
    EXPECT_EQ(m_level->GetWatchedGroup(), 2);
    EXPECT_EQ(Camera()->m_game, 2);
    EXPECT_EQ(Camera()->m_player, 0);
    EXPECT_EQ(Panel()->m_game, 2);
    EXPECT_EQ(m_session->GetWatchedGroup(), 2);
    m_log.Clear();
    m_top->PostCommand(APP_FINAL_SCORES);
    m_top->RunTick();
    EXPECT_TRUE(m_log.Contains("factory.CScoreShell G0_1 G2_1")) << testing::PrintToString(m_log.Entries());
}

// Gaps in the pairings with the real groups and the engine's games, the first group or a middle
// one empty, watched or not: the groups that have golfers start with them, and those nobody
// watches play their round to the end.
struct PairingGap
{
    std::array<int, 2> numbers;
    bool watched;
};

class PairingGapTest : public LevelTest, public ::testing::WithParamInterface<PairingGap>
{
};

TEST_P(PairingGapTest, AGapInThePairingsLoadsAndPlaysTheGroupsThatHaveGolfers)
{
    const std::array<int, 2> numbers = GetParam().numbers;
    const bool watched = GetParam().watched;
    m_settings->FirstHoleNumber(1);
    m_settings->LastHoleNumber(3);
    m_settings->WatchGroup(watched ? numbers[1] : -1);
    if (watched)
        SetRoundViewMaker(&m_maker);
    AddGolfers(numbers[0], {1, 1});
    AddGolfers(numbers[1], {1});

    ASSERT_EQ(m_level->LoadLevel(nullptr, false), watched ? 0 : LEVEL_WATCH_NONE);

    ASSERT_EQ(m_level->GetGroups().size(), 2u);
    const int golfers[] = {2, 1};
    for (int i = 0; i < 2; ++i)
    {
        GameShell* group = m_level->GetGroups()[i];
        EXPECT_EQ(group->GetGroupNumber(), numbers[i]);
        EXPECT_EQ(group->GetGame().GetNumPlayers(), golfers[i]) << numbers[i];
        EXPECT_EQ(static_cast<int>(group->GetControls().size()), golfers[i]) << numbers[i];
    }
    if (watched)
        return;
    EXPECT_EQ(m_level->FinishUnwatchedGroups(), 0);
    for (GameShell* group : m_level->GetGroups())
    {
        EXPECT_TRUE(group->GetGame().IsEndOfRound()) << group->GetGroupNumber();
        EXPECT_EQ(group->GetGame().GetHoleNumber(), 3) << group->GetGroupNumber();
    }
}

INSTANTIATE_TEST_SUITE_P(Pairings, PairingGapTest,
                         ::testing::Values(PairingGap{{0, 2}, false}, PairingGap{{1, 2}, false},
                                           PairingGap{{0, 2}, true}, PairingGap{{1, 2}, true}),
                         [](const ::testing::TestParamInfo<PairingGap>& info)
                         {
                             return "Groups" + std::to_string(info.param.numbers[0]) + "And" +
                                    std::to_string(info.param.numbers[1]) +
                                    (info.param.watched ? "Watched" : "Unwatched");
                         });

TEST_F(LevelTest, NoWatchedGroupStartsTheGroupsWithoutCameraOrPanel)
{
    m_settings->WatchGroup(-1);
    EXPECT_EQ(Load({{1}, {1}}), LEVEL_WATCH_NONE);
    EXPECT_EQ(m_level->GetGroups().size(), 2u);
    EXPECT_EQ(m_level->GetCamera(), nullptr);
    EXPECT_EQ(m_level->GetInterfaceControl(), nullptr);
    EXPECT_EQ(Camera(), nullptr);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(LevelTest, AGroupThatCannotStartRemovesEverythingLoaded)
{
    AddGolfers(0, {0});
    AddGolfers(1, {1});
    SetRoundViewMaker(&m_maker);
    // The second group's game does not start.
    class RefusingLevel : public TestLevel
    {
    public:
        using TestLevel::TestLevel;
        GameShell* CreateGroupShell(int group) override
        {
            auto* shell = static_cast<GroupDouble*>(TestLevel::CreateGroupShell(group));
            if (group == 1)
                shell->m_startResult = 102;
            return shell;
        }
    };
    auto* level = new RefusingLevel(m_session);
    level->m_types = {{0}, {1}};
    m_session->AddShell(level);

    EXPECT_EQ(level->LoadLevel(nullptr, false), 102);
    EXPECT_TRUE(level->GetGroups().empty());
    EXPECT_EQ(level->GetShellCount(), 0);
    EXPECT_EQ(Camera(), nullptr);
}

// The level asks for the dynamic swing camera only where the player chose dynamic cameras and the
// display draws in hardware; a software display always gets the fixed one.
struct CameraChoice
{
    const char* what;
    bool hardware;
    bool dynamicChosen;
    bool dynamic;
};

class LevelCameraChoice : public LevelTest, public ::testing::WithParamInterface<CameraChoice>
{
protected:
    ~LevelCameraChoice() override { CSystemCommand().GetRenderSettings()->DynamicCameras(m_chosen); }
    bool m_chosen = CSystemCommand().GetRenderSettings()->Flags().GetFlag(RENDER_DYNAMICCAMERAS);
};

TEST_P(LevelCameraChoice, TheDynamicCameraNeedsTheChoiceAndAHardwareDisplay)
{
    const CameraChoice& c = GetParam();
    m_display.SetHardwareAvailable(c.hardware);
    ASSERT_EQ(m_display.IsHardware(), c.hardware);
    CSystemCommand().GetRenderSettings()->DynamicCameras(c.dynamicChosen);
    ASSERT_EQ(Load({{0}}), 0);
    ASSERT_NE(Camera(), nullptr);
    EXPECT_EQ(m_maker.m_dynamic, c.dynamic);
}

const CameraChoice kCameraChoices[] = {
    {"hardware_dynamic", true, true, true},
    {"hardware_fixed", true, false, false},
    {"software_dynamic_chosen", false, true, false},
    {"software_fixed", false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Displays, LevelCameraChoice, ::testing::ValuesIn(kCameraChoices),
                         [](const ::testing::TestParamInfo<CameraChoice>& info) { return info.param.what; });

TEST_F(LevelTest, WithoutAViewTheLevelPlaysOnWithoutCameraOrPanel)
{
    ASSERT_EQ(Load({{0}}, false), 0);
    EXPECT_EQ(m_level->GetCamera(), nullptr);
    EXPECT_EQ(m_level->GetInterfaceControl(), nullptr);
    EXPECT_NE(m_level->GetAmbientSound(), nullptr);
    Group(0)->PostCommand(GAME_START_HOLE);

    EXPECT_TRUE(m_level->Tick());
    EXPECT_EQ(Group(0)->m_ticks, 1);
    EXPECT_EQ(Group(0)->Hole(), 1);
    EXPECT_FALSE(m_level->UpdateCameras());
}

TEST_F(LevelTest, TheFieldAheadIsSpreadOnceAndNeverPastTheLastHole)
{
    // Holes 16 to 18; the watched group (a human) is the fifth of five. The group right ahead of
    // it is played one hole on, the next two, the next would be three but holds a remote golfer,
    // and the first would be four but the round has only three.
    m_settings->FirstHoleNumber(16);
    m_settings->LastHoleNumber(18);
    ASSERT_EQ(Load({{1}, {1, 3}, {1, 1}, {1}, {0}}), 0);
    ASSERT_EQ(m_level->GetWatchedGroup(), 4);

    EXPECT_TRUE(m_level->Tick());
    EXPECT_TRUE(m_level->IsFieldSpread());

    struct Expected
    {
        int finished;
        int hole;
        bool roundOver;
    };
    const Expected expected[] = {{3, 18, true}, {0, 16, false}, {2, 18, false}, {1, 17, false}};
    for (int g = 0; g < 4; ++g)
    {
        SCOPED_TRACE("group " + std::to_string(g));
        EXPECT_EQ(Group(g)->m_holesFinished, expected[g].finished);
        EXPECT_EQ(Group(g)->Hole(), expected[g].hole);
        EXPECT_EQ(Group(g)->FindCommand(GAME_END_OF_ROUND, false) >= 0, expected[g].roundOver);
        EXPECT_LT(Group(g)->FindCommand(GAME_PLAY_HOLE, false), 1);
    }
    // The computer golfers were told to send their state once for every hole played.
    EXPECT_EQ(Group(2)->Control(0)->m_sent, std::vector<int>({PLAYERCMD_SEND_INFO, PLAYERCMD_SEND_INFO}));

    // The watched group has still not started: the field is not spread again.
    EXPECT_TRUE(m_level->Tick());
    EXPECT_TRUE(m_level->Tick());
    EXPECT_EQ(Group(0)->m_holesFinished, 3);
    EXPECT_EQ(Group(2)->m_holesFinished, 2);
    EXPECT_EQ(Group(3)->m_holesFinished, 1);
}

TEST_F(LevelTest, AComputerGroupBehindStartsOnlyWhenTheWatchedOneIsTwoHolesAhead)
{
    ASSERT_EQ(Load({{0}, {1}}), 0);
    GroupDouble* watched = Group(0);
    GroupDouble* behind = Group(1);
    behind->PostCommand(GAME_START_HOLE);

    watched->SetHole(1);
    EXPECT_TRUE(m_level->Tick());
    EXPECT_EQ(behind->m_ticks, 0);
    EXPECT_EQ(behind->Hole(), 0);

    watched->SetHole(2);
    EXPECT_TRUE(m_level->Tick());
    EXPECT_EQ(behind->m_ticks, 1);
    EXPECT_EQ(behind->Hole(), 1);

    // One hole behind again: it waits.
    EXPECT_TRUE(m_level->Tick());
    EXPECT_EQ(behind->m_ticks, 1);
}

TEST_F(LevelTest, AComputerGroupAheadWaitsAtTheStartOfAHoleForTheGroupBehind)
{
    ASSERT_EQ(Load({{1}, {0}}), 0);
    Group(1)->SetHole(3);
    Group(0)->SetHole(4);
    Group(0)->PostCommand(GAME_START_HOLE);
    EXPECT_TRUE(m_level->Tick());
    EXPECT_EQ(Group(0)->m_ticks, 0);

    Group(1)->SetHole(4);
    EXPECT_TRUE(m_level->Tick());
    EXPECT_EQ(Group(0)->m_ticks, 1);
}

TEST_F(LevelTest, TheLevelClosesWithoutAWatchedGroupOrWithTheFirstGroupCancelled)
{
    ASSERT_EQ(Load({{1}, {0}}), 0);
    EXPECT_TRUE(m_level->AdvanceGroups());
    Group(0)->PostCommand(GAME_CANCELLED);
    EXPECT_FALSE(m_level->AdvanceGroups());
    EXPECT_FALSE(m_level->Tick());
}

TEST_F(LevelTest, WindPacketsSetTheSpeedFromTheVector)
{
    ASSERT_EQ(Load({{0}}), 0);
    struct Case
    {
        float x, z;
        const char* speed;
    };
    const Case cases[] = {{0.0f, 0.0f, "0.000000"}, {3.0f, 4.0f, "17.045454"}, {-3.0f, -4.0f, "17.045454"}};
    for (const Case& c : cases)
    {
        EngineCalls::Clear();
        float wind[2] = {c.x, c.z};
        Send(PACKET_WIND, 0, 0, 0, wind, sizeof(wind));
        EXPECT_EQ(EngineCalls::Count(std::string("CGameCommand::SetWind ") + c.speed), 1)
            << c.x << "," << c.z;
    }
    // A short payload sets nothing.
    EngineCalls::Clear();
    float half = 1.0f;
    Send(PACKET_WIND, 0, 0, 0, &half, sizeof(half));
    EXPECT_TRUE(EngineCalls::All().empty());
}

// The host sends its wind as it starts a hole; a machine still playing the hole before must not
// fly that hole's last strokes in it. A wind packet is taken before a hole starts; a hole in play
// keeps the wind it started with.
TEST_F(LevelTest, AWindPacketLeavesTheHoleInPlayToItsOwnWind)
{
    ASSERT_EQ(Load({{0}}), 0);
    CGameCommand game(0);
    float x = 0.0f, z = 0.0f;
    float before[2] = {3.0f, 4.0f};
    Send(PACKET_WIND, 0, 0, 0, before, sizeof(before));
    game.GetWind(x, z);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(z, 4.0f);
    Group(0)->PostCommand(GAME_START_HOLE);
    EXPECT_TRUE(m_level->Tick());
    ASSERT_EQ(Group(0)->Hole(), 1);
    float next[2] = {-5.0f, 1.0f};
    Send(PACKET_WIND, 0, 0, 0, next, sizeof(next));
    game.GetWind(x, z);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(z, 4.0f);
}

TEST_F(LevelTest, FinishingTheUnwatchedGroupsPlaysComputerGroupsToTheirLastHole)
{
    m_settings->FirstHoleNumber(1);
    m_settings->LastHoleNumber(9);
    ASSERT_EQ(Load({{0}, {1}, {1, 0}}), 0);

    EXPECT_EQ(m_level->FinishUnwatchedGroups(), 0);

    EXPECT_EQ(Group(1)->m_holesFinished, 9);
    EXPECT_EQ(Group(1)->Hole(), 9);
    EXPECT_EQ(Group(1)->PeekCommand(), GAME_END_OF_ROUND);
    // Groups with a human are left as they are.
    EXPECT_EQ(Group(0)->m_holesFinished, 0);
    EXPECT_EQ(Group(2)->m_holesFinished, 0);
}

TEST_F(LevelTest, FinishingAGroupWhoseHoleNumberStopsEndsAfterTheHolesOfTheRound)
{
    m_settings->FirstHoleNumber(1);
    m_settings->LastHoleNumber(9);
    ASSERT_EQ(Load({{0}, {1}}), 0);
    Group(1)->m_stuck = true;

    EXPECT_EQ(m_level->FinishUnwatchedGroups(), 0);

    EXPECT_GE(Group(1)->m_holesFinished, 9);
    EXPECT_LE(Group(1)->m_holesFinished, 9 + 2);
}

TEST_F(LevelTest, FinishingLeavesCancelledAndSuspendedGamesAlone)
{
    ASSERT_EQ(Load({{0}, {1}, {1}}), 0);
    Group(1)->PostCommand(GAME_CANCELLED);
    Group(2)->GetGame().Game()->Suspend(true);

    EXPECT_EQ(m_level->FinishUnwatchedGroups(), 0);

    EXPECT_EQ(Group(1)->m_holesFinished, 0);
    EXPECT_EQ(Group(2)->m_holesFinished, 0);
}
} // namespace
