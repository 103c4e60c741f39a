// A group's command loop with control doubles and the real engine: starting the game, one hole
// after the other, the per-type ticking of the controls, resuming, attendance, the match question.

#include "GroupsFixture.h"

#include "Platform/Utils/Debug.h"
#include "Platform/Win/Files.h"

#include <fstream>

using Queue = std::vector<int>;

TEST_F(GroupTest, StartGameMakesOneControlPerGolferByKindAndWaitsForTheFirstHole)
{
    AddGolfer("Ann", Human);
    AddGolfer("Cy", Computer);
    AddGolfer("Rae", RemoteHuman);
    AddGolfer("Rob", RemoteComputer);
    AddGolfer("Other", Human, 1);
    auto* group = StartGroup();

    EXPECT_EQ(group->GetGameId(), 0);
    std::vector<int> types;
    for (PlayerControlShell* control : group->GetControls())
        types.push_back(control->GetControlType());
    EXPECT_EQ(types, (std::vector<int>{0, 1, 3, 3}));
    EXPECT_EQ(group->Humans(), 1);
    EXPECT_EQ(group->Computers(), 1);
    EXPECT_EQ(group->Remotes(), 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(group->FindPlayerControl(i), group->GetControls()[i]);
    EXPECT_EQ(group->FindPlayerControl(4), nullptr);
    // The controls and the synchronisation child.
    EXPECT_EQ(group->GetShellCount(), 5);
    EXPECT_EQ(group->Queue(), Queue{GAME_START_HOLE});

    auto* resumed = StartGroup(true, 1);
    EXPECT_EQ(resumed->Queue(), Queue{GAME_RESUME_HOLE});
}

TEST_F(GroupTest, AGolferWithoutAControlRefusesTheWholeGroupAndKeepsTheSavedGame)
{
    // Network play is not there: a remote golfer's control cannot be made.
    m_doubles.m_remotes = false;
    AddGolfer("Ann", Human);
    AddGolfer("Rae", RemoteHuman);
    ASSERT_TRUE(m_settings->SaveBackUp());
    ASSERT_EQ(_access("Save\\GameBackup.bak", 0), 0);

    int result = 0;
    auto* group = StartGroup(true, 0, &result);
    EXPECT_EQ(result, 102);
    EXPECT_EQ(group->GetShellCount(), 0);
    EXPECT_TRUE(group->GetControls().empty());
    EXPECT_TRUE(group->Queue().empty());
    // The level removes the group; the saved game it could not resume is still there.
    m_root->RemoveShell(group);
    EXPECT_EQ(_access("Save\\GameBackup.bak", 0), 0);

    // A group without golfers cannot start either.
    int empty = 0;
    StartGroup(false, 5, &empty);
    EXPECT_EQ(empty, 102);
}

TEST_F(GroupTest, SeveralQueuedCopiesOfAStepActOnce)
{
    struct Case
    {
        int command;
        Queue after;
        int holesStarted;
    };
    const Case cases[] = {
        {GAME_START_HOLE, {GAME_PLAY_HOLE}, 2},
        {GAME_PLAY_HOLE, {GAME_PLAY_HOLE}, 1},
        {GAME_FINISH_HOLE, {GAME_START_HOLE}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        AddGolfer("Ann", Human, c.command);
        m_doubles.m_plays = false;
        auto* group = StartGroup(false, c.command);
        Step(group);
        group->ClearCommands();
        for (int i = 0; i < 3; ++i)
            group->PostCommand(c.command);
        m_log.Clear();
        Step(group);
        EXPECT_EQ(group->GetCommand(), c.command);
        EXPECT_EQ(group->Queue(), c.after);
        EXPECT_EQ(group->GetHolesStarted(), c.holesStarted);
        EXPECT_LE(RootMessages(MSG_HOLE_FINISHED), 1);
    }
}

TEST_F(GroupTest, ARoundPlaysHoleAfterHoleAndTellsTheRootOfTheFirstHoleOnly)
{
    AddGolfer("Ann", Human);
    AddGolfer("Bob", Human);
    auto* group = StartGroup();
    ASSERT_TRUE(StepUntil(group, GAME_END_OF_ROUND));

    EXPECT_EQ(group->GetGame().GetHoleNumber(), 3);
    EXPECT_EQ(RootMessages(MSG_HOLE_STARTED), 1);
    EXPECT_EQ(RootMessages(MSG_HOLE_FINISHED), 3);
    EXPECT_EQ(RootMessages(MSG_ROUND_FINISHED), 1);
    EXPECT_EQ(m_root->m_lastEvent.param, static_cast<UINT>(MSG_ROUND_FINISHED));
    EXPECT_EQ(m_root->m_lastEvent.data, 0);
    EXPECT_EQ(group->GetHolesStarted(), 3);
}

TEST_F(GroupTest, AResumedGameResumesItsHoleOrStartsTheNextOne)
{
    struct Case
    {
        int savedHole;
        Queue after;
        int holeStarted;
        int nextHole;
        int round; // of a four-round event (0: a round of its own)
    };
    // Holes 1 to 3 are played: a hole within them is resumed; a game saved before its first hole
    // stood between holes. The third round of an event (its holes 37 to 39) plays the course's
    // holes 1 to 3 as well, and resumes its hole as the first round does.
    const Case cases[] = {
        {2, {GAME_PLAY_HOLE}, 1, 2, 0},
        {1, {GAME_PLAY_HOLE}, 1, 1, 0},
        {0, {GAME_START_HOLE}, 0, 1, 0},
        {2, {GAME_PLAY_HOLE}, 1, 2, 3},
    };
    int group = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.savedHole + 100 * c.round);
        m_settings->FourRounds(c.round > 0);
        m_settings->Holes72(c.round);
        const int before = c.round > 0 ? (c.round - 1) * 18 : 0;
        m_settings->FirstHoleNumber(before + 1);
        m_settings->LastHoleNumber(before + 3);
        AddGolfer("Ann", Human, group);
        m_doubles.m_plays = false;
        auto* shell = StartGroup(true, group);
        shell->GetGame().SetHoleNumber(c.savedHole);
        shell->GetControls()[0]->PostCommand(PLAYERCMD_SWING);
        m_log.Clear();
        Step(shell);
        EXPECT_EQ(shell->Queue(), c.after);
        EXPECT_EQ(RootMessages(MSG_HOLE_STARTED), c.holeStarted);
        EXPECT_EQ(shell->GetControls()[0]->FindCommand(PLAYERCMD_SWING, false), -1);
        EXPECT_EQ(shell->GetControls()[0]->FindCommand(PLAYERCMD_SET_SHOT_ZONE, false), 0);
        Step(shell);
        EXPECT_EQ(shell->GetGame().GetHoleNumber(), c.nextHole);
        // A game that stood between holes tells of its hole when it starts it.
        EXPECT_EQ(RootMessages(MSG_HOLE_STARTED), 1);
        ++group;
    }
    m_settings->FourRounds(false);
    m_settings->Holes72(0);
    m_settings->FirstHoleNumber(1);
    m_settings->LastHoleNumber(3);
}

TEST_F(GroupTest, AComputerGroupNobodyWatchesIsPlayedBySendingEveryGolferItsShotAtOnce)
{
    AddGolfer("Cy", Computer);
    AddGolfer("Di", Computer);
    AddGolfer("Ed", Computer);
    auto* group = StartGroup();
    Step(group);
    m_log.Clear();
    Step(group);
    EXPECT_EQ(m_log.Entries(), (std::vector<std::string>{"info 0", "info 1", "info 2"}));

    ASSERT_TRUE(StepUntil(group, GAME_END_OF_ROUND));
    for (ControlDouble* control : m_doubles.m_made)
        EXPECT_EQ(control->m_ticks, 0);
}

TEST_F(GroupTest, AMixedGroupTicksEveryHumanAndTheComputerThatWaitedLongest)
{
    AddGolfer("Ann", Human);
    AddGolfer("Cy", Computer);
    AddGolfer("Di", Computer);
    m_doubles.m_plays = false;
    auto* group = StartGroup();
    // Watched or not, a group with a human in it is played shot by shot.
    Step(group);
    m_log.Clear();
    for (int i = 0; i < 4; ++i)
    {
        Sleep(100);
        Step(group);
    }
    // Both computers waited as long at first: the earlier in the group goes first.
    EXPECT_EQ(m_log.Entries(), (std::vector<std::string>{"tick 0", "tick 1", "tick 0", "tick 2", "tick 0",
                                                         "tick 1", "tick 0", "tick 2"}));

    // Once both have just been ticked, neither is ticked again until time has gone by.
    Step(group);
    Step(group);
    EXPECT_EQ(m_log.Count("tick 1") + m_log.Count("tick 2"), 5);
}

TEST_F(GroupTest, AGroupIsAttendedByAHumanOrARemoteGolferThatIsNoComputer)
{
    struct Case
    {
        std::vector<Kind> golfers;
        bool attended;
    };
    const Case cases[] = {
        {{Computer, Human}, true},     {{RemoteHuman, RemoteComputer}, true}, {{RemoteComputer}, true},
        {{Computer, Computer}, false}, {{Computer, RemoteComputer}, false},   {{Computer, RemoteHuman}, true},
    };
    int group = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(group);
        for (Kind kind : c.golfers)
            AddGolfer("G", kind, group);
        auto* shell = StartGroup(false, group);
        EXPECT_EQ(shell->IsAttended(), c.attended);
        ++group;
    }
}

TEST_F(GroupTest, TheRemoteGolfersOfAGroupAreTickedEveryStep)
{
    AddGolfer("Rae", RemoteHuman);
    AddGolfer("Cy", Computer);
    AddGolfer("Rob", RemoteComputer);
    m_doubles.m_plays = false;
    auto* group = StartGroup();
    Step(group);
    m_log.Clear();
    Sleep(100);
    Step(group);
    Step(group);
    EXPECT_EQ(m_log.Entries(), (std::vector<std::string>{"tick 0", "tick 2", "tick 1", "tick 0", "tick 2"}));
}

TEST_F(GroupTest, AControlThatEndsInItsStepLeavesTheGroup)
{
    AddGolfer("Ann", Human);
    AddGolfer("Bob", Human);
    m_doubles.m_plays = false;
    auto* group = StartGroup();
    m_doubles.m_made[0]->m_closes = true;
    Step(group);
    Step(group);
    ASSERT_EQ(group->GetControls().size(), 1u);
    EXPECT_EQ(group->GetControls()[0]->GetPlayerIndex(), 1);
    EXPECT_EQ(group->FindPlayerControl(0), nullptr);
    Step(group);
    Step(group);
    EXPECT_EQ(m_log.Count("tick 1"), 2);
}

TEST_F(GroupTest, ResetTurnsClearsEveryControlAndWaitForViewWaitsUntilTheGroupIsWatched)
{
    AddGolfer("Ann", Human);
    AddGolfer("Cy", Computer);
    m_doubles.m_plays = false;
    auto* group = StartGroup();
    Step(group);
    ControlDouble* ann = m_doubles.m_made[0];
    ann->PostCommand(PLAYERCMD_SWING);
    group->ClearCommands();
    group->PostCommand(GAME_RESET_TURNS);
    Step(group);
    EXPECT_EQ(ann->FindCommand(PLAYERCMD_SWING, false), -1);
    EXPECT_EQ(ann->FindCommand(PLAYERCMD_SET_SHOT_ZONE, false), 0);

    group->PostCommand(GAME_WAIT_VIEW);
    m_log.Clear();
    Sleep(100);
    Step(group);
    // Only the computer moves while the group waits to be watched.
    EXPECT_EQ(m_log.Entries(), (std::vector<std::string>{"tick 1"}));
    EXPECT_EQ(group->Queue(), Queue{GAME_WAIT_VIEW});
    View(0, 0);
    m_log.Clear();
    Step(group);
    EXPECT_EQ(m_log.Entries(), (std::vector<std::string>{"tick 0"}));
    EXPECT_EQ(group->Queue(), Queue{GAME_PLAY_HOLE});
}

namespace
{
// Match play between Ann and Bob; Ann holes every tee shot, Bob needs two.
class MatchTest : public GroupTest
{
protected:
    void SetUp() override
    {
        m_settings->TypeOfPlay(TYPEOFPLAY_MATCH);
        AddGolfer("Ann", Human);
        AddGolfer("Bob", Human);
        for (int hole = 0; hole < 3; ++hole)
        {
            m_shots.Holed();
            m_shots.Short();
            m_shots.Holed();
        }
    }
};
} // namespace

TEST_F(MatchTest, AnsweringNoToTheMatchQuestionJumpsToTheLastHoleAndEndsTheRound)
{
    auto* group = StartGroup();
    View(0, 0);
    m_messages.m_answers = {IDYES};
    ASSERT_TRUE(StepUntil(group, GAME_FINISH_HOLE));
    EXPECT_TRUE(m_messages.m_boxes.empty()) << "one up with two to play: the match goes on";
    // Two holes of three: Ann is two up with one to play, and the hole that decided it asks.
    ASSERT_TRUE(StepUntil(group, GAME_FINISH_HOLE));
    ASSERT_TRUE(group->GetGame().IsMatchFinished());
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text,
              "Ann wins the match by 2 holes, with this many holes left to play: 1.\nContinue?");
    EXPECT_EQ(m_messages.m_boxes[0].caption, "Match Over");
    EXPECT_EQ(m_messages.m_boxes[0].type, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(group->GetGame().GetHoleNumber(), 2);
    EXPECT_FALSE(group->GetGame().IsEndOfRound());

    m_messages.m_answers = {IDNO};
    group->ShowMatchResult();
    EXPECT_EQ(group->GetGame().GetHoleNumber(), 3);
    EXPECT_TRUE(group->GetGame().IsEndOfRound());
}

// The question comes at the hole that decides the match, though the engine calls only the round's
// last hole the last: no ends the round there, yes plays the holes left.
TEST_F(MatchTest, ADecidedMatchAsksBeforeTheLastHoleAndTheAnswerDecidesWhetherItGoesOn)
{
    struct Case
    {
        int answer;
        int holesStarted;
    } cases[] = {{IDNO, 2}, {IDYES, 3}};
    int number = 1; // groups of their own beside the one the fixture made
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        AddGolfer("Ann", Human, number);
        AddGolfer("Bob", Human, number);
        for (int hole = 0; hole < 3; ++hole)
        {
            m_shots.Holed();
            m_shots.Short();
            m_shots.Holed();
        }
        m_messages.m_boxes.clear();
        m_messages.m_answers = {c.answer, IDNO};
        auto* group = StartGroup(false, number);
        View(number, 0);
        int started = 0;
        for (int step = 0; step < 600 && group->GetCommand() != GAME_END_OF_ROUND; ++step)
        {
            Sleep(16);
            if (group->PeekCommand() == GAME_START_HOLE)
                ++started;
            Step(group);
        }
        ASSERT_EQ(group->GetCommand(), GAME_END_OF_ROUND);
        ASSERT_GE(m_messages.m_boxes.size(), 1u);
        EXPECT_EQ(m_messages.m_boxes[0].text.substr(0, 36), "Ann wins the match by 2 holes, with ");
        EXPECT_EQ(started, c.holesStarted);
        ++number;
    }
}

TEST_F(MatchTest, TheLastHoleAsksTheWatchingPlayerOnly)
{
    struct Case
    {
        bool watched;
        bool localHuman;
        size_t boxes;
    };
    const Case cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    // Groups of their own beside the one the fixture made.
    int group = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(group);
        AddGolfer("Ann", c.localHuman ? Human : Computer, group);
        AddGolfer("Bob", c.localHuman ? Human : Computer, group);
        m_messages.m_boxes.clear();
        auto* shell = StartGroup(false, group);
        // Watched through a computer golfer too: the view does not depend on who plays.
        if (c.watched)
            View(group, 0);
        ASSERT_TRUE(StepUntil(shell, GAME_END_OF_ROUND, 400));
        ASSERT_EQ(m_messages.m_boxes.size(), c.boxes);
        if (c.boxes)
            EXPECT_EQ(m_messages.m_boxes[0].text.substr(0, 22), "Ann wins the match by ");
        ++group;
    }
}

TEST_F(GroupTest, AFinishedHoleWritesItsScoresToTheTraceButAPracticeHoleDoesNot)
{
    const std::string trace = Files::MapPath("groups-trace.txt");
    DbgDebugSetFile("groups-trace.txt");
    DbgDebugDeleteFile();
    DbgDebugOutput(1);
    DbgDebugMask(1);

    m_settings->FirstHoleNumber(2);
    m_settings->LastHoleNumber(3);
    AddGolfer("Ann", Human);
    AddGolfer("Bob", Human);
    m_shots.Holed();
    m_shots.Short();
    auto* group = StartGroup();
    ASSERT_TRUE(StepUntil(group, GAME_END_OF_ROUND));

    m_settings->GameType(PLAYGOLF_PRACTICE);
    m_settings->PracticeHole(PRACTICEHOLE_CHIPPING);
    AddGolfer("Pat", Human, 1);
    auto* practice = StartGroup(false, 1);
    ASSERT_TRUE(StepUntil(practice, GAME_END_OF_ROUND));
    DbgDebugOutput(0);
    DbgDebugSetFile("");

    std::ifstream file(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"Group 0 (game 0): Ann (human), Bob (human)",
                                               "Hole 2 (par 4) group 0: Ann 1 (-3), Bob 2 (-2)",
                                               "Hole 3 (par 4) group 0: Ann 1 (-6), Bob 1 (-5)",
                                               "Group 1 (game 1): Pat (human)"}));
}

// Whole round of computer golfers with the program's own controls and the engine's physics and
// computer players. It needs the real computer control (its turn from the tee to the hole), which
// comes with the controls' own work: enable it once that is merged.
TEST_F(GroupTest, ARoundOfComputerGolfersWithTheRealControlsReachesTheEndOfTheRound)
{
    SetPlayerControlMaker(nullptr);
    m_kernel.GameManager()->SetShotSource(nullptr);
    AddGolfer("Cy", Computer);
    AddGolfer("Di", Computer);
    auto* group = StartGroup();
    // The cameras show the whole group; with nobody to pass the computer golfers' continue on to
    // (the level does that), each turn ends by the post-shot time-out.
    View(0, 0);
    View(0, 1);
    bool ended = false;
    for (int i = 0; i < 100000 && !ended; ++i)
    {
        Sleep(100);
        group->PopCommand();
        group->Tick();
        ended = group->GetCommand() == GAME_END_OF_ROUND;
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(RootMessages(MSG_HOLE_FINISHED), 3);
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(group->GetGame().GetPlayerHoleStrokes(i, 3), 0);
}
