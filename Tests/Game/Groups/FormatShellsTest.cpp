// The shoot-out's chip-off, the skills banners on the manual clock, and the boxes a group's step
// opens while the program's loop goes on.

#include "GroupsFixture.h"

#include "Platform/Animator/Widgets.h"

using Queue = std::vector<int>;

namespace
{
class ShootoutTest : public GroupTest
{
protected:
    void SetUp() override
    {
        m_settings->TypeOfPlay(TYPEOFPLAY_SHOOTOUT);
        m_settings->MulligansAllowed(1);
        AddGolfer("Ann", Human);
        AddGolfer("Bob", Human);
        AddGolfer("Cid", Human);
    }
};
} // namespace

TEST_F(ShootoutTest, ATieForTheWorstScoreStopsTheHoleForAChipOff)
{
    auto* group = StartGroup<Open<ShootoutShell>>();
    View(0, 0); // the player at this machine watches the group
    Step(group);
    // Everybody holes the tee shot: all three tie for the worst score of the hole.
    Step(group);
    EXPECT_EQ(group->Queue(), Queue{GAME_CHIP_OFF});

    for (ControlDouble* control : m_doubles.m_made)
    {
        control->ClearCommands();
        control->PostCommand(PLAYERCMD_ADJUST_POSITION_LATER);
        control->PostCommand(PLAYERCMD_ADJUST_POSITION);
        control->PostCommand(PLAYERCMD_ADJUST_POSITION_LATER);
    }
    Step(group);
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, "A chipoff will be played to eliminate a player.");
    EXPECT_EQ(m_messages.m_boxes[0].caption, "Chip Off");
    EXPECT_EQ(m_messages.m_boxes[0].type, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(group->GetGame().Game()->IsChipOffActive());
    for (ControlDouble* control : m_doubles.m_made)
    {
        EXPECT_EQ(control->FindCommand(PLAYERCMD_WAIT_TURN, false), 0);
        EXPECT_EQ(control->FindCommand(PLAYERCMD_ADJUST_POSITION_LATER, false), -1);
        EXPECT_EQ(control->FindCommand(PLAYERCMD_ADJUST_POSITION, false), 1);
    }
    EXPECT_EQ(group->Queue(), Queue{GAME_PLAY_HOLE});

    // The chip-off is played (Cid's chip stops farthest from the hole) and the hole finishes with
    // Cid out.
    m_shots.Short(1.0f);
    m_shots.Short(2.0f);
    m_shots.Short(3.0f);
    ASSERT_TRUE(StepUntil(group, GAME_FINISH_HOLE));
    EXPECT_EQ(group->GetGame().Game()->EliminatedPlayer(), 2);
    EXPECT_EQ(RootMessages(MSG_HOLE_FINISHED), 1);
}

// The chip-off notice is for the player at this machine who watches the group, as the match
// question is: a group nobody here plays, or one played out of view, sets its chip-off up and goes
// on without a box nobody would answer.
namespace
{
struct NoticeCase
{
    const char* what;
    bool human;
    bool watched;
    size_t boxes;
};
class ShootoutNotice : public GroupTest, public ::testing::WithParamInterface<NoticeCase>
{
};
const NoticeCase kNoticeCases[] = {
    {"watched_with_a_golfer_of_this_machine", true, true, 1},
    {"out_of_view_with_a_golfer_of_this_machine", true, false, 0},
    {"watched_computer_golfers_alone", false, true, 0},
    {"out_of_view_computer_golfers_alone", false, false, 0},
};
} // namespace

TEST_P(ShootoutNotice, OnlyAWatchedGroupWithAGolferOfThisMachineIsToldOfTheChipOff)
{
    const NoticeCase& c = GetParam();
    m_settings->TypeOfPlay(TYPEOFPLAY_SHOOTOUT);
    for (const char* name : {"Ann", "Bob", "Cid"})
        AddGolfer(name, c.human ? Human : Computer);
    auto* group = StartGroup<Open<ShootoutShell>>();
    for (int i = 0; i < 3; ++i)
        View(0, i, c.watched);
    // Everybody holes the tee shot: all three tie for the worst score of the hole.
    for (int i = 0; i < 400 && group->PeekCommand() != GAME_CHIP_OFF; ++i)
    {
        Sleep(16);
        Step(group);
    }
    ASSERT_EQ(group->PeekCommand(), GAME_CHIP_OFF);
    Step(group);
    EXPECT_EQ(m_messages.m_boxes.size(), c.boxes);
    EXPECT_TRUE(group->GetGame().Game()->IsChipOffActive());
    EXPECT_EQ(group->FindCommand(GAME_PLAY_HOLE, false), 0);
}

INSTANTIATE_TEST_SUITE_P(Groups, ShootoutNotice, ::testing::ValuesIn(kNoticeCases),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) { return info.param.what; });

TEST_F(ShootoutTest, AChipOffCalledWhileTheHoleGoesOnKeepsTheQueuedPlayStep)
{
    m_doubles.m_plays = false;
    auto* group = StartGroup<Open<ShootoutShell>>();
    Step(group);
    for (int i = 0; i < 3; ++i)
    {
        PlayerCommand player(0, i);
        ASSERT_TRUE(player.StartTurn());
        ASSERT_TRUE(player.Swing(nullptr));
        player.FinishTurn();
    }
    // The engine judges the hole (a three-way tie), then Ann takes her stroke back: the hole goes
    // on while the chip-off is already required.
    EXPECT_FALSE(group->GetGame().PlayHole());
    ASSERT_TRUE(PlayerCommand(0, 0).TakeMulligan());
    ASSERT_TRUE(group->GetGame().IsChipOffRequired());

    Step(group);
    EXPECT_EQ(group->Queue(), (Queue{GAME_PLAY_HOLE, GAME_CHIP_OFF}));
}

namespace
{
class SkillsTest : public GroupTest
{
protected:
    void SetUp() override
    {
        m_settings->TypeOfPlay(TYPEOFPLAY_SKILLS);
        AddGolfer("Ann", Human);
        AddGolfer("Bob", Human);
        m_shots.Holed();
        m_shots.Short();
    }

    // Steps the group every quarter of a second until the banner title is gone; answers the time
    // it stayed from now.
    DWORD StepWhileBannerShows(Open<SkillsCompetitionShell>* group)
    {
        const DWORD start = GetTickCount();
        for (int i = 0; i < 200 && group->GetTitle(); ++i)
        {
            Sleep(250);
            Step(group);
        }
        return GetTickCount() - start;
    }
};
} // namespace

TEST_F(SkillsTest, TheHoleBannerStaysFiveSecondsAndTheWinnerBannerThreeWithoutAFinishedHoleMessage)
{
    m_doubles.m_plays = false;
    auto* group = StartGroup<Open<SkillsCompetitionShell>>();
    Step(group);
    AnimatedText* title = group->GetTitle();
    AnimatedText* subtitle = group->GetSubtitle();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(std::string(title->GetText().GetString()), "Closest to the Pin");
    EXPECT_EQ(std::string(subtitle->GetText().GetString()),
              "The first stroke that comes to rest nearest the hole wins.");
    // In the middle of the 800 x 600 screen.
    const RECT t = title->GetTextInfo()->GetRect();
    const RECT s = subtitle->GetTextInfo()->GetRect();
    EXPECT_EQ((std::vector<LONG>{t.left, t.top, t.right, t.bottom}), (std::vector<LONG>{200, 270, 600, 330}));
    EXPECT_EQ((std::vector<LONG>{s.left, s.top, s.right, s.bottom}), (std::vector<LONG>{100, 330, 700, 390}));
    EXPECT_EQ(title->GetTextInfo()->GetFormat(), 37);
    EXPECT_EQ(subtitle->GetTextInfo()->GetFormat(), 16);
    EXPECT_TRUE(CAnimationCommand().HasAnimation(title));
    EXPECT_EQ(group->Queue(), (Queue{GAME_PLAY_HOLE, GAME_HOLE_BANNER}));

    // The banner is checked every other step (the hole's steps come between): it goes at the first
    // check after five seconds.
    const DWORD shown = StepWhileBannerShows(group);
    EXPECT_GT(shown, SkillsCompetitionShell::kHoleBannerTime);
    EXPECT_LE(shown, SkillsCompetitionShell::kHoleBannerTime + 500);
    EXPECT_EQ(group->GetSubtitle(), nullptr);

    // Now the golfers play: Ann's tee shot holes, Bob's stops short.
    for (ControlDouble* control : m_doubles.m_made)
        control->m_plays = true;
    for (int i = 0; i < 10 && !group->GetTitle(); ++i)
        Step(group);
    ASSERT_NE(group->GetTitle(), nullptr);
    EXPECT_EQ(std::string(group->GetTitle()->GetText().GetString()), "Ann Wins!");
    EXPECT_EQ(group->GetSubtitle(), nullptr);
    EXPECT_EQ(group->Queue(), Queue{GAME_WINNER_BANNER});

    const DWORD winner = StepWhileBannerShows(group);
    EXPECT_GT(winner, SkillsCompetitionShell::kWinnerBannerTime);
    EXPECT_LE(winner, SkillsCompetitionShell::kWinnerBannerTime + 250);
    EXPECT_EQ(group->Queue(), Queue{GAME_START_HOLE});
    EXPECT_EQ(RootMessages(MSG_HOLE_FINISHED), 0);
}

// A hole over before its banner has gone (both golfers hole out at once) still shows its winner,
// for the winner banner's whole time, and then goes on to the next hole.
TEST_F(SkillsTest, AHoleThatEndsUnderItsHoleBannerShowsItsWinner)
{
    auto* group = StartGroup<Open<SkillsCompetitionShell>>();
    Step(group);
    ASSERT_NE(group->GetSubtitle(), nullptr); // the hole banner is up
    for (int i = 0; i < 10 && group->FindCommand(GAME_WINNER_BANNER, false) < 0; ++i)
        Step(group);
    ASSERT_GE(group->FindCommand(GAME_WINNER_BANNER, false), 0);
    ASSERT_NE(group->GetTitle(), nullptr);
    EXPECT_EQ(std::string(group->GetTitle()->GetText().GetString()), "Ann Wins!");
    EXPECT_EQ(group->GetSubtitle(), nullptr);
    EXPECT_EQ(group->Queue(), Queue{GAME_WINNER_BANNER});

    const DWORD winner = StepWhileBannerShows(group);
    EXPECT_GT(winner, SkillsCompetitionShell::kWinnerBannerTime);
    EXPECT_EQ(group->Queue(), Queue{GAME_START_HOLE});
}

namespace
{
// A level that steps its groups itself, one command each, without the tree's mark.
class PlainLevel : public CGolfShell
{
public:
    bool Tick() override
    {
        for (GameShell* group : m_groups)
        {
            group->PopCommand();
            group->Tick();
        }
        return true;
    }
    std::vector<GameShell*> m_groups;
};
} // namespace

// A box a group's step opens runs its own loop, and that loop steps the program's tree. The group
// is not stepped again (its current command kept, its controls left alone) while the box is open.
TEST_F(ShootoutTest, ABoxOpenedFromAGroupsStepDoesNotStepThatGroupAgain)
{
    struct Case
    {
        const char* name;
        int type;
        int boxCommand;
    };
    const Case cases[] = {
        {"chip-off notice", TYPEOFPLAY_SHOOTOUT, GAME_CHIP_OFF},
        {"match question", TYPEOFPLAY_MATCH, GAME_FINISH_HOLE},
    };
    int pairing = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings->TypeOfPlay(c.type);
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(1);
        AddGolfer("Ann", Human, pairing);
        AddGolfer("Bob", Human, pairing);
        // A shoot-out's golfers tie when both hole their tee shots; Ann wins the match.
        if (c.type == TYPEOFPLAY_MATCH)
        {
            m_shots.Holed();
            m_shots.Short();
        }
        auto* level = new PlainLevel();
        m_root->AddShell(level);
        GameShell* group =
            c.type == TYPEOFPLAY_SHOOTOUT ? new Open<ShootoutShell>(pairing) : new GameShell(pairing);
        level->AddShell(group);
        ASSERT_EQ(group->StartGame(nullptr, false), 0);
        level->m_groups.push_back(group);
        View(pairing, 0);
        for (int i = 0; i < 10 && group->PeekCommand() != c.boxCommand; ++i)
            level->Tick();
        ASSERT_EQ(group->PeekCommand(), c.boxCommand);
        // Something else waits on the group's queue behind the step that opens the box.
        group->PostCommand(GAME_PLAY_HOLE);

        int ticksBefore = 0;
        for (PlayerControlShell* control : group->GetControls())
            ticksBefore += static_cast<ControlDouble*>(control)->m_ticks;
        std::vector<int> commandsDuringBox;
        m_messages.m_modalSteps = 3;
        m_messages.m_onModalStep = [&] { commandsDuringBox.push_back(group->GetCommand()); };
        const size_t boxes = m_messages.m_boxes.size();
        level->Tick();
        m_messages.m_modalSteps = 0;
        m_messages.m_onModalStep = nullptr;

        ASSERT_EQ(m_messages.m_boxes.size(), boxes + 1);
        EXPECT_EQ(commandsDuringBox, (std::vector<int>(3, c.boxCommand)));
        int ticksAfter = 0;
        for (PlayerControlShell* control : group->GetControls())
            ticksAfter += static_cast<ControlDouble*>(control)->m_ticks;
        EXPECT_EQ(ticksAfter, ticksBefore);
        EXPECT_EQ(group->FindCommand(GAME_PLAY_HOLE, false), 0);
        m_root->RemoveShell(level);
        ++pairing;
    }
}
