#include "Game/Hud/HudFixture.h"

#include "Game/App/MainFrame.h"
#include "EngineTypes/MachineSettings.h"
#include "Platform/Language/Accelerators.h"
#include "Platform/Language/Language.h"
#include "Support/NetworkServiceDouble.h"

#include <set>

namespace
{
// The frame's command entry, without a window: the round is the fixture's level.
class FrameProbe : public CMainFrame
{
public:
    bool Command(int id) { return OnCommand(static_cast<WPARAM>(id), 0); }
};

// Names the session's level as the session does when it starts one.
struct SessionLevel : SessionShell
{
    static void Set(SessionShell* session, GameLevelShell* level)
    {
        GameLevelShell* SessionShell::*member = &SessionLevel::m_level;
        session->*member = level;
    }
};

class FrameCommandTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        m_frame.SetTopShell(m_top);
        SessionLevel::Set(m_session, m_level);
    }
    ~FrameCommandTest() override { GolfToolBar::SetCurrent(nullptr); }

    // A current tool bar with the given buttons.
    void Bar(std::initializer_list<int> ids)
    {
        m_bar = std::make_unique<GolfToolBar>(m_screen, m_screen);
        for (int id : ids)
            m_bar->AddButton(id, 0);
        GolfToolBar::SetCurrent(m_bar.get());
    }

    FrameProbe m_frame;
    std::unique_ptr<GolfToolBar> m_bar;
};

TEST(FrameClubKeys, TheNextClubOfEachKey)
{
    struct Case
    {
        int command;
        int club;
        int next;
    };
    const Case cases[] = {
        {ID_ACTION_CLUB_533, 22, 9},  {ID_ACTION_CLUB_533, 33, 20}, {ID_ACTION_CLUB_533, 34, 22},
        {ID_ACTION_CLUB_533, 45, 33}, {ID_ACTION_CLUB_533, 8, 21},  {ID_ACTION_CLUB_533, 21, 34},
        {ID_ACTION_CLUB_533, 20, 20}, {ID_ACTION_CLUB_533, 7, 7},   {ID_ACTION_CLUB_533, 46, 46},
        {ID_ACTION_CLUB_653, 22, 34}, {ID_ACTION_CLUB_653, 33, 45}, {ID_ACTION_CLUB_653, 34, 9},
        {ID_ACTION_CLUB_653, 45, 20}, {ID_ACTION_CLUB_653, 8, 33},  {ID_ACTION_CLUB_653, 20, 20},
        {ID_ACTION_CLUB_653, 5, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::NextClub(c.command, c.club), c.next) << c.command << " from " << c.club;
}

TEST_F(FrameCommandTest, AcceleratorsMapToToolBarIds)
{
    const std::pair<int, int> cases[] = {
        {78, 28217},   {141, 28216},  {210, 28205}, {311, 28207},  {412, 28208},  {614, 28203},
        {715, 28220},  {725, 28202},  {826, 28201}, {7160, 28235}, {7164, 28239}, {7165, 7165},
        {7166, 28240}, {7167, 28241}, {585, 28219}, {18, 18},      {7108, 7108},
    };
    for (const auto& [command, id] : cases)
        EXPECT_EQ(m_frame.MapAcceleratorToToolBarId(command), id) << command;
    Bar({TOOLBAR_DONE});
    EXPECT_EQ(m_frame.MapAcceleratorToToolBarId(585), TOOLBAR_DONE);
}

// A key of the round for the watched golfer: whether it is enabled and the packet it sends.
struct KeyCase
{
    const char* name;
    int command;
    int golferType; // 0 local human, 1 computer golfer
    int club;
    bool bunker;
    int hole;
    std::vector<int> bar;
    bool enabled;
    uint32_t kind;
    uint32_t subType;
    int32_t payload; // tool-bar id or club; -1 for none
};

TEST_F(FrameCommandTest, RoundKeysAreEnabledByTheirRulesAndSendTheirPackets)
{
    const KeyCase cases[] = {
        {"pickup with the button",
         141,
         0,
         12,
         false,
         3,
         {TOOLBAR_PICKUP},
         true,
         PACKET_TOOLBAR,
         0,
         TOOLBAR_PICKUP},
        {"pickup without the button", 141, 0, 12, false, 3, {TOOLBAR_GIMME}, false, 0, 0, 0},
        {"pickup of a computer golfer", 141, 1, 12, false, 3, {TOOLBAR_PICKUP}, false, 0, 0, 0},
        {"slope grid",
         614,
         0,
         12,
         false,
         3,
         {TOOLBAR_SLOPE_GRID},
         true,
         PACKET_TOOLBAR,
         0,
         TOOLBAR_SLOPE_GRID},
        {"replay by the replay button", 917, 0, 12, false, 3, {TOOLBAR_REPLAY}, true, PACKET_TOOLBAR, 0, 917},
        {"replay without a button", 917, 0, 12, false, 3, {TOOLBAR_PICKUP}, false, 0, 0, 0},
        {"action 230", 230, 0, 12, false, 3, {}, true, PACKET_PLAYER_ACTION, 230, -1},
        {"action 230 of a computer golfer", 230, 1, 12, false, 3, {}, false, 0, 0, 0},
        {"rotate to flag", 432, 0, 12, false, 3, {}, true, PACKET_PLAYER_ACTION, 432, -1},
        {"rotate to flag on hole 19", 432, 0, 12, false, 19, {}, false, 0, 0, 0},
        {"shot set-up: the panel takes no input", 331, 0, 12, false, 3, {}, false, 0, 0, 0},
        {"tool-bar command key: no input", 7160, 0, 12, false, 3, {}, false, 0, 0, 0},
        {"club 533", 533, 0, 25, false, 3, {}, true, PACKET_PLAYER_ACTION, PACKETCODE_CHANGE_CLUB, 12},
        {"club 533 with the putter", 533, 0, 20, false, 3, {}, false, 0, 0, 0},
        {"club 653 in a bunker",
         653,
         0,
         25,
         true,
         3,
         {},
         true,
         PACKET_PLAYER_ACTION,
         PACKETCODE_CHANGE_CLUB,
         37},
        {"club 653 out of a bunker", 653, 0, 25, false, 3, {}, false, 0, 0, 0},
    };
    InterfaceControlShell* panel = LoadHud({{0, 1}});
    ASSERT_NE(panel, nullptr);
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        panel->SetActivePlayer(c.golferType);
        CPlayer* golfer = Golfer(0, c.golferType);
        ASSERT_NE(golfer, nullptr);
        golfer->SetPreshot();
        golfer->SetLastClub(c.club);
        golfer->SetCurrentHoleNumber(c.hole);
        Position ball;
        ball.SetAttributes(c.bunker ? POSATTR_BUNKER : POSATTR_FAIRWAY);
        golfer->UpdateBallPosition(ball, 0);
        m_bar.reset();
        if (!c.bar.empty())
        {
            m_bar = std::make_unique<GolfToolBar>(m_screen, m_screen);
            for (int id : c.bar)
                m_bar->AddButton(id, 0);
        }
        GolfToolBar::SetCurrent(m_bar.get());
        panel->ClearCommands();
        m_session->m_packets.clear();

        EXPECT_EQ(m_frame.IsCommandEnabled(c.command), c.enabled);
        EXPECT_TRUE(m_frame.Command(c.command));
        ASSERT_EQ(m_session->m_packets.size(), c.enabled ? 1u : 0u);
        if (!c.enabled)
            continue;
        const SeenPacket& seen = m_session->m_packets[0];
        EXPECT_EQ(seen.kind, c.kind);
        EXPECT_EQ(seen.subType, c.subType);
        EXPECT_EQ(seen.game, 0);
        EXPECT_EQ(seen.player, c.golferType);
        if (c.payload < 0)
            EXPECT_TRUE(seen.payload.empty());
        else
            EXPECT_EQ(seen.Int(), c.payload);
        if (c.subType == PACKETCODE_CHANGE_CLUB)
            EXPECT_EQ(Queue(panel), std::vector<int>{HUD_UPDATE_CLUB});
    }
}

TEST_F(FrameCommandTest, GoToHoleSendsTheHoleAndLeaderboardIsPostedOnce)
{
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(m_frame.IsCommandEnabled(ID_GOTO_HOLE_19));
    EXPECT_TRUE(m_frame.IsCommandEnabled(ID_GOTO_HOLE_1 + 4));
    m_session->m_packets.clear();
    m_frame.Command(ID_GOTO_HOLE_1 + 4);
    m_frame.Command(ID_GOTO_HOLE_21);
    ASSERT_EQ(m_session->m_packets.size(), 2u);
    EXPECT_EQ(m_session->m_packets[0].kind, PACKET_STATE_CHANGE);
    EXPECT_EQ(m_session->m_packets[0].subType, PACKETCODE_SET_HOLE);
    EXPECT_EQ(m_session->m_packets[0].Int(), 5);
    EXPECT_EQ(m_session->m_packets[1].Int(), 21);

    TopQueue();
    m_frame.Command(ID_LEADERBOARD);
    m_frame.Command(ID_LEADERBOARD);
    EXPECT_EQ(TopQueue(), std::vector<int>{APP_LEADERBOARD});
}

// The other machines take a change of hole from the host only: a client of a network game does not
// move its own group alone.
TEST_F(FrameCommandTest, InANetworkGameOnlyTheHostGoesToAnotherHole)
{
    auto net = NetworkServiceDouble::Install(NetworkService::KIND_LAN);
    net->ownId = 2;
    net->hostId = 5;
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    m_settings->GameType(PLAYGOLF_LAN);
    m_session->m_packets.clear();
    m_frame.OnGotoHole(4);
    EXPECT_TRUE(m_session->m_packets.empty());

    net->ownId = 5;
    m_frame.OnGotoHole(4);
    ASSERT_EQ(m_session->m_packets.size(), 1u);
    EXPECT_EQ(m_session->m_packets[0].Int(), 4);
}

TEST_F(FrameCommandTest, WithoutAPanelRoundCommandsSendNothing)
{
    SessionLevel::Set(m_session, nullptr);
    Bar({TOOLBAR_PICKUP});
    m_frame.OnToolBarCommand(TOOLBAR_PICKUP);
    m_frame.OnGotoHole(3);
    m_frame.OnPlayerActionKey(ID_ACTION_230);
    EXPECT_TRUE(m_session->m_packets.empty());
    EXPECT_FALSE(m_frame.IsCommandEnabled(ID_KEY_PICKUP));
    EXPECT_FALSE(m_frame.IsCommandEnabled(ID_MENU_7103));
    EXPECT_TRUE(m_frame.IsCommandEnabled(ID_HIGH_LATENCY));
}
// The round's tool-bar ids are commands of the frame too: a key sends the views and the boards
// for the watched golfer of this machine at any time, and any other id only while the bar offers it.
TEST_F(FrameCommandTest, ToolBarIdsByKeySendTheirPacketOnlyWhileTheRoundOffersThem)
{
    struct Case
    {
        const char* name;
        int id;
        int golferType; // 0 local human, 1 computer golfer
        std::vector<int> bar;
        bool enabled;
    };
    const Case cases[] = {
        {"scorecard", TOOLBAR_SCORECARD, 0, {}, true},
        {"camera editor", TOOLBAR_CAMERA_EDIT, 0, {}, true},
        {"flag view", TOOLBAR_FLAG_VIEW, 0, {}, true},
        {"slope grid", TOOLBAR_SLOPE_GRID, 0, {}, true},
        {"slope grid of a computer golfer", TOOLBAR_SLOPE_GRID, 1, {}, false},
        {"leaderboard", TOOLBAR_LEADERBOARD, 0, {}, true},
        {"scorecard of a computer golfer", TOOLBAR_SCORECARD, 1, {}, false},
        {"mulligan not offered", TOOLBAR_MULLIGAN, 0, {TOOLBAR_GIMME}, false},
        {"mulligan offered", TOOLBAR_MULLIGAN, 0, {TOOLBAR_MULLIGAN}, true},
        {"gimme not offered", TOOLBAR_GIMME, 0, {}, false},
        {"gimme offered", TOOLBAR_GIMME, 0, {TOOLBAR_GIMME}, true},
    };
    InterfaceControlShell* panel = LoadHud({{0, 1}});
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        panel->SetActivePlayer(c.golferType);
        Bar({});
        for (int id : c.bar)
            m_bar->AddButton(id, 0);
        m_session->m_packets.clear();
        EXPECT_EQ(m_frame.IsCommandEnabled(c.id), c.enabled);
        EXPECT_TRUE(m_frame.Command(c.id)) << "the frame has no handler for it";
        ASSERT_EQ(m_session->m_packets.size(), c.enabled ? 1u : 0u);
        if (!c.enabled)
            continue;
        EXPECT_EQ(m_session->m_packets[0].kind, PACKET_TOOLBAR);
        EXPECT_EQ(m_session->m_packets[0].Int(), c.id);
        EXPECT_EQ(m_session->m_packets[0].player, c.golferType);
    }
}

// In a round of the player's computer golfers (no human golfer here) the keys of the round's
// screens send their command for the watched golfer, saving the game (Ctrl+S) among them; the
// keys of a turn, the views and the round's menu stay a human golfer's. The quit question of
// Ctrl+Q and of leaving the program says what leaving does to the round, as its mode tells (a
// season round's golfers withdraw, or it is played out).
TEST_F(FrameCommandTest, WithoutAHumanGolferHereTheScreenKeysWorkAndQuittingSaysWhatItDoes)
{
    Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
    InterfaceControlShell* panel = LoadHud({{1, 1}});
    ASSERT_NE(panel, nullptr);
    Bar({TOOLBAR_MULLIGAN});
    const std::pair<int, bool> cases[] = {
        {TOOLBAR_SAVE_GAME, true},   {TOOLBAR_SCORECARD, true},   {TOOLBAR_OPTIONS, true},
        {TOOLBAR_CADDIE_BOOK, true}, {TOOLBAR_LEADERBOARD, true}, {TOOLBAR_CAMERA_EDIT, true},
        {TOOLBAR_SLOPE_GRID, false}, {TOOLBAR_FLAG_VIEW, false},  {TOOLBAR_MULLIGAN, false},
        {TOOLBAR_QUIT, false},       {ID_ROUND_MENU, false},      {ID_KEY_MULLIGAN, false},
    };
    for (const auto& [id, enabled] : cases)
    {
        SCOPED_TRACE(id);
        m_session->m_packets.clear();
        EXPECT_EQ(m_frame.IsCommandEnabled(id), enabled);
        m_frame.Command(id);
        if (id == ID_ROUND_MENU)
            continue;
        ASSERT_EQ(m_session->m_packets.size(), enabled ? 1u : 0u);
        if (enabled)
            EXPECT_EQ(m_session->m_packets[0].Int(), id);
    }

    m_level->m_quitNote = 24437;
    const std::string question = "Do you really want to quit?\nThe round is played out at once without you "
                                 "watching, and counts in the tournament.";
    for (int id : {ID_QUIT_GAME, ID_APP_EXIT})
    {
        SCOPED_TRACE(id);
        m_messages.m_texts.clear();
        m_messages.m_answers = {IDNO};
        m_frame.Command(id);
        EXPECT_EQ(m_messages.m_texts, std::vector<std::string>{question});
        EXPECT_EQ(m_top->FindCommand(APP_ZIDE_EXIT, false), -1);
    }
}

// The round's menu opens and closes by its key as by a click on the menu button, for the watched
// golfer of this machine.
TEST_F(FrameCommandTest, TheRoundMenuKeyOpensAndClosesTheBar)
{
    InterfaceControlShell* panel = LoadHud({{0, 1}});
    ASSERT_NE(panel, nullptr);
    Bar({TOOLBAR_VIEW_MENU, TOOLBAR_SCORECARD});
    ASSERT_FALSE(m_bar->IsShowing());
    EXPECT_TRUE(m_frame.IsCommandEnabled(ID_ROUND_MENU));
    EXPECT_TRUE(m_frame.Command(ID_ROUND_MENU));
    EXPECT_TRUE(m_bar->IsShowing());
    m_frame.Command(ID_ROUND_MENU);
    EXPECT_FALSE(m_bar->IsShowing());
    panel->SetActivePlayer(1);
    EXPECT_FALSE(m_frame.IsCommandEnabled(ID_ROUND_MENU));
}

// The hole map's command turns the map on and off in the round at once, and the choice is the
// player's for later sessions.
TEST_F(FrameCommandTest, TheHoleMapCommandTurnsTheMapOnAndOffAndKeepsTheChoice)
{
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    machine->ShowOverhead(true);
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    OverheadViewShell* map = panel->GetOverheadView();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->IsOpen());
    for (bool shown : {false, true, false})
    {
        SCOPED_TRACE(shown ? "turned on" : "turned off");
        EXPECT_TRUE(m_frame.IsCommandEnabled(ID_HOLE_MAP));
        EXPECT_TRUE(m_frame.Command(ID_HOLE_MAP));
        EXPECT_EQ(machine->ShowOverhead(), shown);
        EXPECT_EQ(m_frame.IsCommandChecked(ID_HOLE_MAP), shown);
        EXPECT_EQ(map->IsOpen(), shown);
        CMachineSettings stored;
        ASSERT_TRUE(stored.LoadFromRegistry());
        EXPECT_EQ(stored.ShowOverhead(), shown);
    }
}

// Every command of the round has a key of the main window's table, each key its own; a key
// without Ctrl or Alt is a function key, so no letter or digit the round's panels and cameras read
// (clubs, camera moves and views, presets) is taken from them.
TEST_F(FrameCommandTest, EveryCommandOfTheRoundHasAKeyOfItsOwn)
{
    const std::vector<ACCEL> table = LoadAcceleratorTable(129);
    std::set<int> commands;
    std::set<std::pair<int, int>> keys;
    for (const ACCEL& a : table)
    {
        commands.insert(a.cmd);
        EXPECT_TRUE(keys.insert({a.fVirt, a.key}).second) << "key " << a.key << " twice";
        if (!(a.fVirt & (ACCEL::FCONTROL | ACCEL::FALT)))
        {
            EXPECT_TRUE(a.key >= VK_F1 && a.key < VK_F1 + 24) << "key " << a.key << " of command " << a.cmd;
        }
    }
    const int round[] = {ID_ROUND_MENU, ID_HOLE_MAP,        ID_LEADERBOARD,      TOOLBAR_SCORECARD,
                         TOOLBAR_CAMERA_EDIT, TOOLBAR_FLAG_VIEW, TOOLBAR_SLOPE_GRID, ID_KEY_MULLIGAN,
                         ID_KEY_GIMME,  ID_KEY_PICKUP,      ID_KEY_BEGIN_DROP,   ID_KEY_DONE,
                         ID_KEY_CONTINUE, ID_ACTION_ROTATE_TO_FLAG, ID_ACTION_CLUB_533, ID_ACTION_CLUB_653,
                         ID_ACTION_SHOT_SETUP, TOOLBAR_CADDIE_BOOK, TOOLBAR_OPTIONS, TOOLBAR_SAVE_GAME,
                         ID_QUIT_GAME,  ID_APP_EXIT};
    for (int command : round)
        EXPECT_EQ(commands.count(command), 1u) << "no key for command " << command;
}
} // namespace
