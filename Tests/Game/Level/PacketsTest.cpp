// The level's packets, keys and tool-bar commands: what each tool-bar id does to the golfer, the
// bar and the top shell, the repeat rule of continue, set-hole, the quit question (and the tree
// standing still while it is open), player actions applied once, situation records and the team's
// ball choice.

#include "LevelFixture.h"

#include "Game/Round/ShotShell.h"
#include "Game/Shells/ModalLoop.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Files.h"
#include "Support/NetworkServiceDouble.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>

namespace
{
ShellEvent KeyDown(int key)
{
    return ShellEvent::Key(WM_KEYDOWN, 0, key);
}

TEST_F(LevelTest, EnterDropsTheBallOnlyWhileTheDropButtonIsShown)
{
    ASSERT_EQ(Load({{0}}), 0);
    ShellEvent enter = KeyDown(VK_RETURN);
    EXPECT_FALSE(m_level->OnKey(&enter));
    EXPECT_EQ(m_session->Count(PACKET_TOOLBAR, TOOLBAR_DROP_BALL), 0);

    Panel()->m_bar.AddButton(TOOLBAR_DROP_BALL, 0);
    EXPECT_TRUE(m_level->OnKey(&enter));
    ASSERT_EQ(m_session->Count(PACKET_TOOLBAR, TOOLBAR_DROP_BALL), 1);
    const SeenPacket& packet = m_session->m_packets.back();
    EXPECT_EQ(packet.flags, 0x41u);
    EXPECT_EQ(packet.game, 0);
    EXPECT_EQ(packet.player, 0);
    EXPECT_EQ(Group(0)->Control(0)->Queue(), std::vector<int>({PLAYERCMD_DROP_BALL}));

    ShellEvent escape = KeyDown(VK_ESCAPE);
    EXPECT_FALSE(m_level->OnKey(&escape));
    Panel()->m_bar.AddButton(TOOLBAR_CANCEL, 0);
    EXPECT_TRUE(m_level->OnKey(&escape));
    EXPECT_EQ(m_session->Count(PACKET_TOOLBAR, TOOLBAR_CANCEL), 1);
}

// Without a cancel button, Escape closes the round's menu while it is open, its sub-menu with it,
// then the slope grid; with neither shown Escape is left alone.
TEST_F(LevelTest, EscapeClosesTheOpenMenuThenTheSlopeGrid)
{
    ASSERT_EQ(Load({{0}}), 0);
    CAnimationCommand animation;
    animation.SetGridVisible(false);
    GolfToolBar& bar = Panel()->m_bar;
    bar.AddButton(TOOLBAR_VIEW_MENU, 0);
    ShellEvent escape = KeyDown(VK_ESCAPE);
    EXPECT_FALSE(m_level->OnKey(&escape));
    SendToolbar(TOOLBAR_SLOPE_GRID);
    ASSERT_TRUE(animation.GetGridVisible());
    SendToolbar(TOOLBAR_VIEW_MENU);
    ASSERT_TRUE(bar.IsShowing());
    ASSERT_FALSE(Panel()->Column(1).empty());
    EXPECT_TRUE(m_level->OnKey(&escape));
    EXPECT_FALSE(bar.IsShowing());
    EXPECT_TRUE(Panel()->Column(1).empty());
    EXPECT_EQ(bar.GetButtonCount(0), 1);
    EXPECT_TRUE(animation.GetGridVisible()) << "the menu above the grid goes first";
    EXPECT_TRUE(m_level->OnKey(&escape));
    EXPECT_FALSE(animation.GetGridVisible());
    EXPECT_EQ(m_session->Count(PACKET_TOOLBAR, TOOLBAR_CANCEL), 0);
    EXPECT_FALSE(m_level->OnKey(&escape));
}

// The slope grid's command shows the grid the course renderer draws round the ball, and hides it.
TEST_F(LevelTest, TheSlopeGridCommandShowsAndHidesTheDrawnGrid)
{
    ASSERT_EQ(Load({{0}}), 0);
    CAnimationCommand animation;
    animation.SetGridVisible(false);
    SendToolbar(TOOLBAR_SLOPE_GRID);
    EXPECT_TRUE(animation.GetGridVisible());
    SendToolbar(TOOLBAR_SLOPE_GRID);
    EXPECT_FALSE(animation.GetGridVisible());
}

TEST_F(LevelTest, ContinueTwiceBeforeTheTurnEndsFinishesItOnceUnlessASwingCameBetween)
{
    ASSERT_EQ(Load({{0}}), 0);
    ControlDouble* golfer = Group(0)->Control(0);
    SendToolbar(TOOLBAR_CONTINUE);
    SendToolbar(TOOLBAR_CONTINUE);
    EXPECT_EQ(golfer->Queue(), std::vector<int>({PLAYERCMD_FINISH_TURN}));

    golfer->PostCommand(PLAYERCMD_SWING);
    SendToolbar(TOOLBAR_DONE);
    SendToolbar(TOOLBAR_DONE);
    EXPECT_EQ(golfer->Queue(),
              std::vector<int>({PLAYERCMD_FINISH_TURN, PLAYERCMD_SWING, PLAYERCMD_FINISH_TURN}));
}

// Another machine sends a continue at the end of each of its golfer's strokes, and may be strokes
// ahead: every continue reaches the golfer's control, which keeps it for its stroke, and none is
// queued as a finish of the turn now.
TEST_F(LevelTest, EveryContinueForAnotherMachinesGolferIsKeptForItsStroke)
{
    ASSERT_EQ(Load({{0, 3}}), 0);
    ControlDouble* remote = Group(0)->Control(1);
    for (int i = 0; i < 3; ++i)
        SendToolbar(TOOLBAR_CONTINUE, 0, 1);
    EXPECT_EQ(remote->m_ownersContinues, 3);
    EXPECT_TRUE(remote->Queue().empty());
    // The golfer's machine's other finishes are taken as before.
    SendToolbar(TOOLBAR_DONE, 0, 1);
    EXPECT_EQ(remote->Queue(), std::vector<int>({PLAYERCMD_FINISH_TURN}));
    EXPECT_EQ(Group(0)->Control(0)->m_ownersContinues, 0);
}

TEST_F(LevelTest, ARemoteGolfersToolbarPacketQueuesItsEventButTouchesNoBarNorTopShell)
{
    ASSERT_EQ(Load({{0, 3}}), 0);
    PanelDouble* panel = Panel();
    panel->m_bar.AddButton(TOOLBAR_QUIT, 0);
    panel->m_bar.AddButton(TOOLBAR_GIMME, 1);
    panel->m_bar.SetBarState(GolfToolBar::STATE_AT_BALL);
    panel->m_bar.ShowButtons();

    for (int id : {TOOLBAR_MULLIGAN, TOOLBAR_SCORECARD, TOOLBAR_VIEW_MENU, TOOLBAR_SAVE_GAME})
        SendToolbar(id, 0, 1);

    EXPECT_EQ(Group(0)->Control(1)->Queue(), std::vector<int>({PLAYERCMD_MULLIGAN}));
    EXPECT_TRUE(Group(0)->Control(0)->Queue().empty());
    EXPECT_EQ(panel->Column(0), std::vector<int>({TOOLBAR_QUIT}));
    EXPECT_EQ(panel->Column(1), std::vector<int>({TOOLBAR_GIMME}));
    EXPECT_EQ(panel->m_bar.GetBarState(), GolfToolBar::STATE_AT_BALL);
    EXPECT_TRUE(panel->m_bar.IsShowing());
    EXPECT_TRUE(TopQueue().empty());
}

TEST_F(LevelTest, EveryToolbarIdHidesTheBarExceptTheOnesThatKeepIt)
{
    // The active golfer plays from another machine: the bar rule alone acts (no sub-bar clearing,
    // no layouts), so what the bar shows afterwards is the rule's doing.
    ASSERT_EQ(Load({{3}}), 0);
    const std::set<int> keep = {28209, 28210, 28227, 28228, 28229, 28230, 28247, 28249, 28250, 28259};
    std::vector<int> ids;
    for (int id = 28199; id <= 28261; ++id)
        ids.push_back(id);
    ids.push_back(5);
    for (int id : ids)
    {
        Panel()->m_bar.AddButton(TOOLBAR_SCORECARD, 0);
        Panel()->m_bar.ShowButtons();
        ASSERT_TRUE(Panel()->m_bar.IsShowing());
        SendToolbar(id);
        EXPECT_EQ(Panel()->m_bar.IsShowing(), keep.count(id) == 1) << id;
    }
    // A golfer other than the active one leaves the bar as it is.
    Panel()->m_bar.ShowButtons();
    SendToolbar(TOOLBAR_SCORECARD, 0, 1);
    EXPECT_TRUE(Panel()->m_bar.IsShowing());
}

TEST_F(LevelTest, ToolbarIdsBecomeControllerEvents)
{
    struct Case
    {
        int id;
        int event;
    };
    const Case cases[] = {{28201, 119}, {28205, 110}, {28206, 110}, {28207, 112}, {28208, 111},
                          {28211, 124}, {28212, 114}, {28213, 115}, {28216, 111}, {28218, 110},
                          {28219, 136}, {28223, 122}, {28226, 122}, {28235, 149}, {28238, 152},
                          {28239, 153}, {28240, 154}, {28241, 155}, {28246, 156}, {28247, 158},
                          {28231, 0},   {28245, 0},   {28202, 0},   {28254, 0},   {28299, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GameLevelShell::CommandToEvent(c.id), c.event) << c.id;
}

TEST_F(LevelTest, OptionAndChoiceIdsReachTheControllerAsAnEmptyStep)
{
    ASSERT_EQ(Load({{0}}), 0);
    SendToolbar(TOOLBAR_OPTION_31);
    SendToolbar(TOOLBAR_CHOICE_29);
    EXPECT_EQ(Group(0)->Control(0)->Queue(), std::vector<int>({0, 0}));
    // Ids without an event queue nothing.
    SendToolbar(TOOLBAR_CMD_17);
    EXPECT_EQ(Group(0)->Control(0)->Queue().size(), 2u);
}

TEST_F(LevelTest, TheLocalActiveGolfersMenuCommandsPostAppEventsOnce)
{
    ASSERT_EQ(Load({{0}}), 0);
    for (int id : {TOOLBAR_SCORECARD, TOOLBAR_SCORECARD, TOOLBAR_OPTIONS, TOOLBAR_CADDIE_BOOK,
                   TOOLBAR_SAVE_GAME, TOOLBAR_CAMERA_EDIT, TOOLBAR_SAVE_SHOT, TOOLBAR_LEADERBOARD})
        SendToolbar(id);
    EXPECT_EQ(TopQueue(), std::vector<int>({APP_SCORECARD, APP_OPTIONS, APP_CADDIE_BOOK, APP_SAVE_GAME,
                                            APP_CAMERA_EDIT, APP_SAVE_SHOT, APP_LEADERBOARD}));
}

// A round without a human golfer here (the player's computer golfers) is still the player's: the
// round's screens open for the watched golfer, saving the game among them. The turn's own commands
// (the menus, the bars) stay a human's. With a human golfer in the round, a computer golfer's turn
// opens nothing.
TEST_F(LevelTest, WithoutAHumanGolferHereTheRoundsScreensOpenForTheWatchedGolfer)
{
    ASSERT_EQ(Load({{1, 1}}), 0);
    for (int id : {TOOLBAR_SAVE_GAME, TOOLBAR_SCORECARD, TOOLBAR_OPTIONS, TOOLBAR_CADDIE_BOOK,
                   TOOLBAR_LEADERBOARD, TOOLBAR_CAMERA_EDIT})
        SendToolbar(id);
    EXPECT_EQ(TopQueue(), std::vector<int>({APP_SAVE_GAME, APP_SCORECARD, APP_OPTIONS, APP_CADDIE_BOOK,
                                            APP_LEADERBOARD, APP_CAMERA_EDIT}));
    SendToolbar(TOOLBAR_SAVE_GAME, 0, 1); // not the watched golfer
    SendToolbar(TOOLBAR_GAME_MENU);
    EXPECT_TRUE(TopQueue().empty());
    EXPECT_TRUE(Panel()->Column(1).empty());

    m_settings->FlushSelectedPlayers();
    AddGolfers(0, {0});
    Panel()->SetActivePlayer(1);
    SendToolbar(TOOLBAR_SAVE_GAME, 0, 1);
    EXPECT_TRUE(TopQueue().empty());
}

TEST_F(LevelTest, SubBarsOpenAndCloseForTheLocalActiveGolfer)
{
    ASSERT_EQ(Load({{0}}), 0);
    SendToolbar(TOOLBAR_GAME_MENU);
    EXPECT_EQ(Panel()->Column(1), std::vector<int>({TOOLBAR_SAVE_GAME, TOOLBAR_QUIT}));
    SendToolbar(TOOLBAR_VIEW_MENU);
    EXPECT_EQ(Panel()->Column(1), std::vector<int>({TOOLBAR_FLAG_VIEW, TOOLBAR_CADDIE_BOOK,
                                                    TOOLBAR_CAMERA_EDIT, TOOLBAR_OPTIONS}));
    EXPECT_TRUE(Panel()->m_bar.IsShowing());
    SendToolbar(TOOLBAR_FLAG_VIEW);
    EXPECT_TRUE(Panel()->Column(1).empty());
    SendToolbar(TOOLBAR_FLAG_VIEW2);
    EXPECT_EQ(Camera()->Count(CAMERA_FLAG_VIEW), 1);
    SendToolbar(TOOLBAR_REPLAY);
    SendToolbar(TOOLBAR_REPLAY);
    EXPECT_EQ(Panel()->Column(1), std::vector<int>({28223, 28224, 28225, 28226}));
}

TEST_F(LevelTest, SetHoleStartsTheHoleAndInPracticeRemembersIt)
{
    m_settings->GameType(PLAYGOLF_PRACTICE);
    ASSERT_EQ(Load({{0}}), 0);
    Group(0)->PostCommand(GAME_PLAY_HOLE);
    int32_t hole = 19;
    Send(PACKET_STATE_CHANGE, PACKETCODE_SET_HOLE, 0, 0, &hole, sizeof(hole));

    EXPECT_EQ(m_settings->PracticeHole(), 19);
    EXPECT_EQ(Group(0)->Hole(), 19);
    EXPECT_EQ(Group(0)->GetCommand(), GAME_START_HOLE);
    EXPECT_EQ(Group(0)->PeekCommand(), GAME_PLAY_HOLE);
    EXPECT_EQ(Group(0)->GetQueueLength(), 1);

    // Another sub-code, or a game nobody plays, changes nothing.
    hole = 3;
    Send(PACKET_STATE_CHANGE, PACKETCODE_INFO, 0, 0, &hole, sizeof(hole));
    Send(PACKET_STATE_CHANGE, PACKETCODE_SET_HOLE, 5, 0, &hole, sizeof(hole));
    EXPECT_EQ(m_settings->PracticeHole(), 19);
}

// The host's move to another hole names a hole of the game: the round's own holes, or in a practice
// game a hole of the course or a practice area. Any other number is dropped and changes nothing.
TEST_F(LevelTest, AMoveToAHoleOutsideTheGameIsDropped)
{
    const struct
    {
        const char* name;
        bool practice;
        int32_t hole;
        bool taken;
    } cases[] = {{"the round's last hole", false, 9, true},
                 {"the round's first hole", false, 3, true},
                 {"before the round's first", false, 2, false},
                 {"after the round's last", false, 10, false},
                 {"a practice area in a round", false, 21, false},
                 {"hole zero", false, 0, false},
                 {"below zero", false, -4, false},
                 {"the largest number", false, INT32_MAX, false},
                 {"the smallest number", false, INT32_MIN, false},
                 {"a course hole in practice", true, 12, true},
                 {"the putting green in practice", true, 21, true},
                 {"hole zero in practice", true, 0, false},
                 {"past the practice areas", true, 22, false},
                 {"a byte's worth past them", true, 256 + 19, false}};
    m_settings->FirstHoleNumber(3);
    m_settings->LastHoleNumber(9);
    ASSERT_EQ(Load({{0}}), 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings->GameType(c.practice ? PLAYGOLF_PRACTICE : PLAYGOLF_STANDARD);
        m_settings->PracticeHole(PRACTICEHOLE_RANGE);
        Group(0)->ClearCommands();
        Group(0)->PostCommand(GAME_PLAY_HOLE);
        const int before = Group(0)->Hole();
        const int command = Group(0)->GetCommand();
        int32_t hole = c.hole;
        Send(PACKET_STATE_CHANGE, PACKETCODE_SET_HOLE, 0, 0, &hole, sizeof(hole));
        if (c.taken)
        {
            EXPECT_EQ(Group(0)->Hole(), c.hole);
            EXPECT_EQ(Group(0)->GetCommand(), GAME_START_HOLE);
        }
        else
        {
            EXPECT_EQ(Group(0)->Hole(), before);
            EXPECT_EQ(Group(0)->GetCommand(), command);
            EXPECT_EQ(Group(0)->GetQueueLength(), 1);
            EXPECT_EQ(Group(0)->PeekCommand(), GAME_PLAY_HOLE);
            EXPECT_EQ(m_settings->PracticeHole(), PRACTICEHOLE_RANGE);
        }
    }
}

TEST_F(LevelTest, QuittingAsksOnlyWhileTheRoundIsNotOver)
{
    ASSERT_EQ(Load({{0}}), 0);
    m_messages.m_answers = {IDNO};
    SendToolbar(TOOLBAR_QUIT);
    EXPECT_EQ(m_messages.m_boxes, 1);
    EXPECT_TRUE(TopQueue().empty());

    m_messages.m_answers = {IDYES, IDYES};
    SendToolbar(TOOLBAR_QUIT);
    SendToolbar(TOOLBAR_QUIT);
    EXPECT_EQ(TopQueue(), std::vector<int>({APP_ZIDE_EXIT}));

    m_messages.m_boxes = 0;
    m_settings->GameOver(true);
    SendToolbar(TOOLBAR_QUIT);
    EXPECT_EQ(m_messages.m_boxes, 0);
    EXPECT_EQ(TopQueue(), std::vector<int>({APP_ZIDE_EXIT}));

    // Leaving a remote game already under way: no exit on top of it.
    m_top->PostCommand(APP_LEAVE_REMOTE_GAME);
    SendToolbar(TOOLBAR_QUIT);
    EXPECT_EQ(TopQueue(), std::vector<int>({APP_LEAVE_REMOTE_GAME}));
}

// The quit question asks in words, with the line about the handicap while the round counts
// toward it and the mode's line on what leaving does to the round; Yes leaves for the closing
// screen (the end of the program).
TEST_F(LevelTest, TheQuitQuestionAsksInWords)
{
    Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
    ASSERT_EQ(Load({{0}}), 0);
    const std::string question = "Do you really want to quit?";
    const std::string handicap = "Your handicap is being worked out from this round.";
    // A mode adds what leaving does to the round (a season round's golfers withdraw).
    const std::string note =
        "The golfers you play yourself withdraw from the tournament: this round counts for nothing for them.";
    struct Case
    {
        bool useHandicap;
        int note;
        std::string text;
    };
    const Case cases[] = {{false, 0, question},
                          {true, 0, question + "\n" + handicap},
                          {false, 24436, question + "\n" + note},
                          {true, 24436, question + "\n" + handicap + "\n" + note}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.useHandicap << " " << c.note);
        m_settings->UseHandicap(c.useHandicap);
        m_level->m_quitNote = c.note;
        m_messages.m_texts.clear();
        m_messages.m_answers = {IDNO};
        SendToolbar(TOOLBAR_QUIT);
        EXPECT_EQ(m_messages.m_texts, std::vector<std::string>{c.text});
        EXPECT_TRUE(TopQueue().empty());
    }
    m_messages.m_answers = {IDYES};
    SendToolbar(TOOLBAR_QUIT);
    EXPECT_EQ(TopQueue(), std::vector<int>({APP_ZIDE_EXIT}));
}

TEST_F(LevelTest, TheQuitQuestionKeepsTheLevelStillWhileItIsOpen)
{
    ASSERT_EQ(Load({{0}}), 0);
    GroupDouble* watched = Group(0);
    for (int i = 0; i < 5; ++i)
        watched->PostCommand(GAME_START_HOLE);
    int ticksWhileOpen = -1;
    m_messages.m_whileOpen = [&]
    {
        int before = watched->m_ticks;
        for (int i = 0; i < 3; ++i)
            ModalLoop::StepTopShellChildren(nullptr);
        ticksWhileOpen = watched->m_ticks - before;
    };
    m_messages.m_answers = {IDNO};

    // As a click on the bar's quit button sends it.
    SendToolbar(TOOLBAR_QUIT);

    EXPECT_EQ(m_messages.m_boxes, 1);
    EXPECT_EQ(ticksWhileOpen, 0);
}

TEST_F(LevelTest, ABoxOpenedInsideTheLevelsStepDoesNotStepTheLevelAgain)
{
    ASSERT_EQ(Load({{0}}), 0);
    GroupDouble* watched = Group(0);
    for (int i = 0; i < 5; ++i)
        watched->PostCommand(GAME_START_HOLE);
    int levelTicksWhileOpen = -1;
    m_messages.m_whileOpen = [&]
    {
        int before = watched->m_ticks;
        for (int i = 0; i < 3; ++i)
            ModalLoop::StepTopShellChildren(nullptr);
        levelTicksWhileOpen = watched->m_ticks - before;
    };
    m_messages.m_answers = {IDNO};
    // The panel's step (inside the level's) asks to quit.
    bool asked = false;
    Panel()->m_onTick = [&]
    {
        if (asked)
            return;
        asked = true;
        int32_t id = TOOLBAR_QUIT;
        auto* packet = new NetworkPacket(PACKET_TOOLBAR, PACKETFLAG_GAME, sizeof(id), &id);
        m_top->NotifySession(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
    };

    EXPECT_TRUE(m_level->Tick());

    EXPECT_TRUE(asked);
    EXPECT_EQ(m_messages.m_boxes, 1);
    EXPECT_EQ(levelTicksWhileOpen, 0);
    EXPECT_EQ(watched->m_ticks, 1);
}

TEST_F(LevelTest, ABoxOpenedByAGroupsStepDoesNotStepTheLevelAgain)
{
    // A session that steps its level itself, rather than through the tree's child step: the
    // level still counts as running while a box opened inside its step waits.
    ASSERT_EQ(Load({{0}}), 0);
    GroupDouble* watched = Group(0);
    for (int i = 0; i < 5; ++i)
        watched->PostCommand(GAME_START_HOLE);
    bool asked = false;
    watched->m_onStep = [&]
    {
        if (asked)
            return;
        asked = true;
        // As the match result question does.
        CErrorCommand().Show(24253, 24254, MB_YESNO);
    };
    m_messages.m_whileOpen = []
    {
        for (int i = 0; i < 3; ++i)
            ModalLoop::StepTopShellChildren(nullptr);
    };
    const int cameraTicks = Camera()->m_ticks;
    const int panelTicks = Panel()->m_ticks;

    EXPECT_TRUE(m_level->Tick());

    EXPECT_EQ(m_messages.m_boxes, 1);
    EXPECT_EQ(watched->m_ticks, 1);
    // The rest of the level's step ran once: one camera step, one panel step.
    EXPECT_EQ(Camera()->m_ticks, cameraTicks + 1);
    EXPECT_EQ(Panel()->m_ticks, panelTicks + 1);
}

TEST_F(LevelTest, AReceivedPlayerActionReachesItsControlOnce)
{
    // Golfer 1 is played on machine 2, which sends the packet.
    ASSERT_EQ(Load({{0, 3}}), 0);
    CGameCommand(0).GetPlayer(1)->SetRemoteID(2);
    int32_t club = 3;
    auto* packet = new NetworkPacket(PACKET_PLAYER_ACTION, PACKETFLAG_GAME, sizeof(club), &club);
    packet->SetSubType(PACKETCODE_CHANGE_CLUB);
    packet->SetGameID(0);
    packet->SetPlayerID(1);
    packet->SetSender(2);
    ShellEvent received = ShellEvent::AppMessage(PACKET_PLAYER_ACTION, packet);

    // From another machine: through the root's message slot, the whole tree front to back.
    m_top->OnMessage(&received);
    EXPECT_EQ(Group(0)->Control(1)->m_packets, 1);
    EXPECT_EQ(Group(0)->Control(0)->m_packets, 0);

    // Made here: through the session.
    m_top->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
    EXPECT_EQ(Group(0)->Control(1)->m_packets, 2);
}

// What a received packet changed: the golfer's queue, packets and reports, its ball and body,
// and the group's hole.
struct ReceivedEffect
{
    std::vector<int> queue;
    int packets = 0;
    int infos = 0;
    float ball[3] = {};
    float body[3] = {};
    int hole = 0;
    bool operator==(const ReceivedEffect& o) const
    {
        return queue == o.queue && packets == o.packets && infos == o.infos && hole == o.hole &&
               std::equal(ball, ball + 3, o.ball) && std::equal(body, body + 3, o.body);
    }
};

TEST_F(LevelTest, AReceivedPacketActsOnlyFromTheMachineThatPlaysTheGolferOrForAHoleFromTheHost)
{
    constexpr int kSelf = 1, kOwner = 2, kHost = 5, kStranger = 7;
    auto net = NetworkServiceDouble::Install(NetworkService::KIND_INTERNET);
    net->ownId = kSelf;
    net->hostId = kHost;
    net->members = {kOwner, kHost, kStranger};
    // Golfer 0 is this machine's, golfer 1 machine 2's, golfer 2 the host's.
    ASSERT_EQ(Load({{0, 3, 3}}), 0);
    CGameCommand game(0);
    game.GetPlayer(0)->SetRemoteID(kSelf);
    game.GetPlayer(1)->SetRemoteID(kOwner);
    game.GetPlayer(2)->SetRemoteID(kHost);

    const std::string trace = Files::MapPath("level-senders-trace.txt");
    DbgDebugSetFile("level-senders-trace.txt");
    DbgDebugDeleteFile();
    DbgDebugOutput(1);
    DbgDebugMask(1);

    struct Case
    {
        const char* what;
        uint32_t kind;
        uint32_t subType;
        int player;
        int sender;
        bool applied;
    } cases[] = {
        {"tool bar from the golfer's machine", PACKET_TOOLBAR, 0, 1, kOwner, true},
        {"tool bar from a stranger", PACKET_TOOLBAR, 0, 1, kStranger, false},
        {"tool bar from the host for a client's golfer", PACKET_TOOLBAR, 0, 1, kHost, false},
        {"tool bar for this machine's golfer", PACKET_TOOLBAR, 0, 0, kOwner, false},
        {"tool bar from the host for its golfer", PACKET_TOOLBAR, 0, 2, kHost, true},
        {"aim from the golfer's machine", PACKET_PLAYER_ACTION, PACKETCODE_AIM_RIGHT, 1, kOwner, true},
        {"aim from a stranger", PACKET_PLAYER_ACTION, PACKETCODE_AIM_LEFT, 1, kStranger, false},
        {"aim for this machine's golfer", PACKET_PLAYER_ACTION, PACKETCODE_AIM_RIGHT, 0, kOwner, false},
        // Nothing in the program moves a golfer's body or ball by a player action, or drops under
        // one (its drops come as kind 44): whoever sends one, it is refused.
        {"body moved by the golfer's machine", PACKET_PLAYER_ACTION, PACKETCODE_MOVE_BODY, 1, kOwner, false},
        {"body moved by a stranger", PACKET_PLAYER_ACTION, PACKETCODE_MOVE_BODY, 1, kStranger, false},
        {"ball moved by the golfer's machine", PACKET_PLAYER_ACTION, PACKETCODE_MOVE_BALL, 1, kOwner, false},
        {"ball moved by a stranger", PACKET_PLAYER_ACTION, PACKETCODE_MOVE_BALL, 1, kStranger, false},
        {"ball moved by the host", PACKET_PLAYER_ACTION, PACKETCODE_MOVE_BALL, 1, kHost, false},
        {"drop by the golfer's machine", PACKET_PLAYER_ACTION, PACKETCODE_DROP, 1, kOwner, false},
        {"drop by a stranger", PACKET_PLAYER_ACTION, PACKETCODE_DROP, 1, kStranger, false},
        {"motion from the golfer's machine", PACKET_PLAYER_ACTION, PACKETCODE_AMBIENT_MOTION, 1, kOwner,
         false},
        {"report under a player action", PACKET_PLAYER_ACTION, PACKETCODE_PLAYER_INFO, 1, kOwner, false},
        {"ball moved under a report's kind", PACKET_PLAYER_INFO, PACKETCODE_MOVE_BALL, 1, kOwner, false},
        {"club from the golfer's machine", PACKET_PLAYER_ACTION, PACKETCODE_CHANGE_CLUB, 1, kOwner, true},
        {"club from a stranger", PACKET_PLAYER_ACTION, PACKETCODE_CHANGE_CLUB, 1, kStranger, false},
        {"report from the golfer's machine", PACKET_PLAYER_INFO, PACKETCODE_PLAYER_INFO, 1, kOwner, true},
        {"report from a stranger", PACKET_PLAYER_INFO, PACKETCODE_PLAYER_INFO, 1, kStranger, false},
        {"hole from the host", PACKET_STATE_CHANGE, PACKETCODE_SET_HOLE, 0, kHost, true},
        {"hole from a golfer's machine", PACKET_STATE_CHANGE, PACKETCODE_SET_HOLE, 1, kOwner, false},
        {"hole from a stranger", PACKET_STATE_CHANGE, PACKETCODE_SET_HOLE, 0, kStranger, false},
    };
    auto effect = [&](int player)
    {
        ReceivedEffect now;
        ControlDouble* control = Group(0)->Control(player);
        now.queue = control->Queue();
        now.packets = control->m_packets;
        now.infos = control->m_infos;
        CPlayer* golfer = game.GetPlayer(player);
        const Position& ball = golfer->GetBallPosition();
        const Position& body = golfer->GetBodyPosition();
        now.ball[0] = ball.GetX(), now.ball[1] = ball.GetY(), now.ball[2] = ball.GetZ();
        now.body[0] = body.GetX(), now.body[1] = body.GetY(), now.body[2] = body.GetZ();
        now.hole = Group(0)->Hole();
        return now;
    };
    int step = 0;
    for (const Case& c : cases)
    {
        ++step;
        // Each packet asks for something new, so that one applied always shows.
        std::vector<uint8_t> payload;
        if (c.kind == PACKET_TOOLBAR || c.subType == PACKETCODE_CHANGE_CLUB ||
            c.subType == PACKETCODE_SET_HOLE || c.subType == PACKETCODE_AMBIENT_MOTION)
        {
            const int32_t value = c.kind == PACKET_TOOLBAR ? TOOLBAR_MULLIGAN : 1 + step % 15;
            payload.resize(sizeof(value));
            std::memcpy(payload.data(), &value, sizeof(value));
        }
        else if (c.subType == PACKETCODE_AIM_RIGHT || c.subType == PACKETCODE_AIM_LEFT)
        {
            const float aim = 0.01f * step;
            payload.resize(sizeof(aim));
            std::memcpy(payload.data(), &aim, sizeof(aim));
        }
        else if (c.subType == PACKETCODE_PLAYER_INFO)
            payload.resize(sizeof(PlayerInformation));
        else
        {
            const Position position(100.0f + step, 0.0f, 40.0f + step);
            payload.resize(sizeof(position));
            std::memcpy(payload.data(), &position, sizeof(position));
        }
        NetworkPacket packet(c.kind, PACKETFLAG_GAME, static_cast<uint32_t>(payload.size()), payload.data());
        packet.SetSubType(c.subType);
        packet.SetGameID(0);
        packet.SetPlayerID(static_cast<uint32_t>(c.player));
        packet.SetSender(c.sender);

        const ReceivedEffect before = effect(c.player);
        ShellEvent received = ShellEvent::AppMessage(c.kind, &packet);
        m_top->OnMessage(&received);
        EXPECT_EQ(!(effect(c.player) == before), c.applied) << c.what;
    }
    DbgDebugOutput(0);
    DbgDebugSetFile("");

    // Each packet dropped says so, once, with its kind and its sender.
    std::ifstream file(trace);
    std::vector<std::string> dropped;
    for (std::string line; std::getline(file, line);)
        if (line.find("Level: refused a record") != std::string::npos)
            dropped.push_back(line);
    size_t refused = 0;
    for (const Case& c : cases)
        refused += c.applied ? 0 : 1;
    ASSERT_EQ(dropped.size(), refused);
    EXPECT_NE(dropped[1].find("kind 6"), std::string::npos) << dropped[1];
    EXPECT_NE(dropped[1].find("machine 5"), std::string::npos) << dropped[1];
    EXPECT_NE(dropped.back().find("kind 7"), std::string::npos) << dropped.back();
    EXPECT_NE(dropped.back().find("machine 7"), std::string::npos) << dropped.back();
}

TEST_F(LevelTest, PlayerActionsForNobodyChangeNothing)
{
    ASSERT_EQ(Load({{0}}), 0);
    int32_t motion = 7;
    Send(PACKET_PLAYER_ACTION, PACKETCODE_CHANGE_CLUB, 0, 4, &motion, sizeof(motion));
    Send(PACKET_PLAYER_ACTION, PACKETCODE_CHANGE_CLUB, 9, 0, &motion, sizeof(motion));
    EXPECT_EQ(Group(0)->Control(0)->m_packets, 0);
    // Sub-code 230 goes to the panel.
    Send(PACKET_PLAYER_ACTION, PACKETCODE_230, 0, 0, nullptr, 0);
    EXPECT_EQ(Panel()->PeekCommand(), HUD_COMMAND_122);
}

NetworkPacket MakeSituation(uint32_t subType, const void* payload, uint32_t size)
{
    NetworkPacket packet(PACKET_SITUATION, 0, size, payload);
    packet.SetSubType(subType);
    packet.SetGameID(0);
    packet.SetPlayerID(0);
    return packet;
}

TEST_F(LevelTest, AUserSituationIsAnsweredInANewPacketAndTheReceivedOneStaysAsItCame)
{
    ASSERT_EQ(Load({{0}}), 0);
    SituationRecord record{};
    record.m_engine[0] = 42;
    record.m_firstSituation = 2;
    record.m_secondSituation = 1;
    NetworkPacket packet = MakeSituation(PACKETCODE_USER_SITUATION, &record, sizeof(record));
    std::vector<uint8_t> before(packet.GetData(), packet.GetData() + sizeof(record));

    EXPECT_TRUE(m_level->OnSituationPacket(&packet));

    EXPECT_EQ(std::vector<uint8_t>(packet.GetData(), packet.GetData() + sizeof(record)), before);
    // The answer comes back through the session, where it only takes the golfer off the ball again.
    EXPECT_EQ(Group(0)->Control(0)->m_sent,
              std::vector<int>({PLAYERCMD_UNADDRESS_BALL, PLAYERCMD_UNADDRESS_BALL}));
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::UserSituationOccurs 1"), 1);
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::UserSituationOccurs 12"), 1);
    ASSERT_EQ(m_session->m_packets.size(), 1u);
    const SeenPacket& answer = m_session->m_packets[0];
    EXPECT_EQ(answer.kind, PACKET_SITUATION);
    EXPECT_EQ(answer.subType, PACKETCODE_SITUATION_RESULT);
    EXPECT_EQ(answer.flags, 0u);
    ASSERT_EQ(answer.payload.size(), sizeof(SituationRecord));
    SituationRecord sent;
    std::memcpy(&sent, answer.payload.data(), sizeof(sent));
    EXPECT_EQ(static_cast<int>(sent.m_engine[0]), 42);
    EXPECT_EQ(static_cast<int>(sent.m_firstSituation), 2);
    EXPECT_EQ(static_cast<int>(sent.m_secondSituation), 13);
}

TEST_F(LevelTest, ADamagedSituationRecordIsRefused)
{
    ASSERT_EQ(Load({{0}}), 0);
    struct Case
    {
        const char* what;
        uint32_t size;
        int16_t first;
        int16_t second;
    };
    const Case cases[] = {
        {"short", 100, 1, 0},
        {"long", sizeof(SituationRecord) + 4, 1, 0},
        {"first below zero", sizeof(SituationRecord), -3, 0},
        {"second below zero", sizeof(SituationRecord), 0, -1},
        {"second out of range once raised", sizeof(SituationRecord), 0, 32760},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes(c.size, 0);
        SituationRecord record{};
        record.m_firstSituation = c.first;
        record.m_secondSituation = c.second;
        std::memcpy(bytes.data(), &record, std::min<size_t>(c.size, sizeof(record)));
        NetworkPacket packet = MakeSituation(PACKETCODE_USER_SITUATION, bytes.data(), c.size);
        EXPECT_FALSE(m_level->OnSituationPacket(&packet)) << c.what;
    }
    EXPECT_TRUE(m_session->m_packets.empty());
    EXPECT_TRUE(Group(0)->Control(0)->m_sent.empty());
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::UserSituationOccurs -4"), 0);
}

TEST_F(LevelTest, OtherSituationSubCodesOnlyTakeTheGolferOffTheBall)
{
    ASSERT_EQ(Load({{0}}), 0);
    SituationRecord record{};
    record.m_firstSituation = 1;
    NetworkPacket packet = MakeSituation(PACKETCODE_SITUATION_RESULT, &record, sizeof(record));
    EXPECT_TRUE(m_level->OnSituationPacket(&packet));
    EXPECT_EQ(Group(0)->Control(0)->m_sent, std::vector<int>({PLAYERCMD_UNADDRESS_BALL}));
    EXPECT_TRUE(m_session->m_packets.empty());
}

int ShotPanels(CAppShell* top)
{
    int n = 0;
    for (int i = 0; i < top->GetShellCount(); ++i)
        if (dynamic_cast<ShotShell*>(top->GetShellAt(i)))
            ++n;
    return n;
}

TEST_F(LevelTest, TheTeamsBallChoiceOpensOnePanelAtATime)
{
    m_settings->TypeOfPlay(TYPEOFPLAY_TEAM_SHOT_SELECT);
    ASSERT_EQ(Load({{0, 0}}), 0);
    CGameCommand game(0);
    game.StartHole();
    int honour = game.Game()->HonourPlayer();
    ASSERT_GE(honour, 0);
    // The two golfers are one side: each plays the side's shot, then the side chooses its ball.
    ASSERT_EQ(game.GetPlayer(0)->GetTeam(), game.GetPlayer(1)->GetTeam());
    for (int player : {honour, 1 - honour})
    {
        PlayerCommand golfer(0, player);
        ASSERT_TRUE(golfer.StartTurn());
        SWINGINFO_MSG swing = game.GetPlayer(player)->GetSwing();
        swing.m_power = 0.5f;
        ASSERT_TRUE(game.Game()->Swing(player, swing));
        golfer.FinishTurn();
    }
    Panel()->m_player = honour;
    ASSERT_TRUE(game.IsShotSelection(honour));

    Send(PACKET_FINISH_TURN, 0, 0, 0, nullptr, 0);
    EXPECT_EQ(ShotPanels(m_top), 1);
    Send(PACKET_FINISH_TURN, 0, 0, 0, nullptr, 0);
    EXPECT_EQ(ShotPanels(m_top), 1);
}
// A side's ball is chosen on a machine that plays one of the side's golfers: the partner's machine
// may choose this machine's golfer's ball, a machine of nobody on the side may not.
TEST_F(LevelTest, ASidesBallIsChosenOnlyFromAMachineThatPlaysOneOfItsGolfers)
{
    m_settings->TypeOfPlay(TYPEOFPLAY_TEAM_SHOT_SELECT);
    ASSERT_EQ(Load({{0, 3}}), 0);
    CGameCommand game(0);
    game.GetPlayer(1)->SetRemoteID(2);
    game.StartHole();
    const int honour = game.Game()->HonourPlayer();
    ASSERT_GE(honour, 0);
    ASSERT_EQ(game.GetPlayer(0)->GetTeam(), game.GetPlayer(1)->GetTeam());
    for (int player : {honour, 1 - honour})
    {
        PlayerCommand golfer(0, player);
        ASSERT_TRUE(golfer.StartTurn());
        SWINGINFO_MSG swing = game.GetPlayer(player)->GetSwing();
        swing.m_power = 0.5f;
        ASSERT_TRUE(game.Game()->Swing(player, swing));
        golfer.FinishTurn();
    }
    ASSERT_FALSE(PlayerCommand(0, 0).IsShotSelected());
    auto choose = [&](int sender)
    {
        int32_t chosen = 0;
        NetworkPacket packet(PACKET_PLAYER_ACTION, 0, sizeof(chosen), &chosen);
        packet.SetSubType(PACKETCODE_SHOT_CHOICE);
        packet.SetGameID(0);
        packet.SetPlayerID(0);
        packet.SetSender(sender);
        ShellEvent received = ShellEvent::AppMessage(PACKET_PLAYER_ACTION, &packet);
        m_top->OnMessage(&received);
    };
    choose(7);
    EXPECT_FALSE(PlayerCommand(0, 0).IsShotSelected()) << "a machine that plays nobody of the side";
    choose(2);
    EXPECT_TRUE(PlayerCommand(0, 0).IsShotSelected()) << "the machine of the chosen golfer's partner";
}
} // namespace
