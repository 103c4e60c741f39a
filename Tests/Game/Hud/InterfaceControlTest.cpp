#include "Game/Hud/HudFixture.h"

#include <cmath>

namespace
{
constexpr float kDegree = 3.141593f / 180.0f;

TEST_F(HudTest, TheLevelMakesTheRealPanelOverItsWholeRectangleWatchingItsFirstHuman)
{
    InterfaceControlShell* panel = LoadHud({{1, 0}});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(m_level->GetInterfaceControl(), panel);
    EXPECT_EQ(panel->GetGameID(), 0);
    EXPECT_EQ(panel->GetActivePlayer(), 1);
    EXPECT_EQ(panel->GetFocusPlayer(), -1);
    EXPECT_FALSE(panel->GetInputFlag());
    EXPECT_EQ(panel->GetLayer(), 10u);
    const RECT* level = m_level->GetRect();
    const RECT* rect = panel->GetRect();
    EXPECT_EQ(rect->right - rect->left, level->right - level->left);
    EXPECT_EQ(rect->bottom - rect->top, level->bottom - level->top);
}

TEST_F(HudTest, SetActivePlayerPostsOneRefreshOnlyForANewIndex)
{
    InterfaceControlShell* panel = LoadHud({{0, 1}});
    ASSERT_NE(panel, nullptr);
    panel->ClearCommands();
    panel->SetActivePlayer(panel->GetActivePlayer());
    EXPECT_TRUE(Queue(panel).empty());
    panel->SetActivePlayer(1);
    EXPECT_EQ(Queue(panel), std::vector<int>{HUD_REFRESH_PLAYER});
    EXPECT_EQ(panel->GetActivePlayer(), 1);

    panel->ClearCommands();
    panel->SetFocusPlayer(1);
    panel->SetFocusPlayer(1);
    EXPECT_EQ(Queue(panel), std::vector<int>{HUD_FOCUS_CHANGED});
}

// What a command of the panel's queue sends to the session for the active golfer.
struct CommandCase
{
    int command;
    int golferType; // 0 local human, 1 computer golfer
    bool sends;
    uint32_t kind;
    uint32_t flags;
    uint32_t subType;
    int32_t payload;
};

TEST_F(HudTest, CommandsThatSendPackets)
{
    const CommandCase cases[] = {
        {kHudToolBarFirst, 1, true, PACKET_TOOLBAR, PACKETFLAG_GAME, 0, kHudToolBarFirst},
        {kHudToolBarLast, 0, true, PACKET_TOOLBAR, PACKETFLAG_GAME, 0, kHudToolBarLast},
        {kHudToolBarFirst - 1, 0, false, 0, 0, 0, 0},
        {kHudToolBarLast + 1, 0, false, 0, 0, 0, 0},
        {HUD_SHOT_SETUP_NOTICE, 0, true, PACKET_PLAYER_ACTION, 0, PACKETCODE_SHOT_SETUP, 0},
        {HUD_SHOT_SETUP_NOTICE, 1, false, 0, 0, 0, 0},
        {HUD_PLAYER_PANELS, 0, false, 0, 0, 0, 0},
        {HUD_COMMAND_122, 0, false, 0, 0, 0, 0},
    };
    InterfaceControlShell* panel = LoadHud({{0, 1}});
    ASSERT_NE(panel, nullptr);
    for (const CommandCase& c : cases)
    {
        SCOPED_TRACE(c.command);
        panel->SetActivePlayer(c.golferType);
        m_session->m_packets.clear();
        panel->SendCommand(c.command);
        ASSERT_EQ(m_session->m_packets.size(), c.sends ? 1u : 0u);
        if (!c.sends)
            continue;
        const SeenPacket& seen = m_session->m_packets[0];
        EXPECT_EQ(seen.kind, c.kind);
        EXPECT_EQ(seen.flags & 0xFF, c.flags);
        EXPECT_EQ(seen.subType, c.subType);
        EXPECT_EQ(seen.game, 0);
        EXPECT_EQ(seen.player, c.golferType);
        if (c.kind == PACKET_TOOLBAR)
            EXPECT_EQ(seen.Int(), c.payload);
        else
            EXPECT_TRUE(seen.payload.empty());
    }
}

TEST_F(HudTest, NoCommandActsWhileNoGolferIsActive)
{
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    panel->SetActivePlayer(-1);
    m_session->m_packets.clear();
    panel->SendCommand(kHudToolBarFirst);
    panel->SendCommand(HUD_SHOT_SETUP_NOTICE);
    panel->SendCommand(HUD_SHOT_SETUP_0 + 2);
    EXPECT_TRUE(m_session->m_packets.empty());
}

// The arrow keys for the active golfer.
struct ArrowCase
{
    int key;
    bool shift;
    int golferType;
    float startAim;
    bool sends;
    uint32_t subType;
    float degrees;
};

TEST_F(HudTest, ArrowKeysSendTheNewAimOfALocalHuman)
{
    const ArrowCase cases[] = {
        {39, true, 0, 0.3f, true, PACKETCODE_AIM_RIGHT, 10.0f},
        {39, false, 0, 0.3f, true, PACKETCODE_AIM_RIGHT, 0.5f},
        {37, false, 0, 0.0f, true, PACKETCODE_AIM_LEFT, -0.5f}, // left of zero: still sub-code 129
        {37, true, 0, 0.5f, true, PACKETCODE_AIM_LEFT, -10.0f},
        {39, true, 1, 0.3f, false, 0, 0.0f}, // a computer golfer: consumed, nothing sent
        {37, false, 1, 0.3f, false, 0, 0.0f},
    };
    InterfaceControlShell* panel = LoadHud({{0, 1}});
    ASSERT_NE(panel, nullptr);
    for (const ArrowCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.key) + (c.shift ? " shift" : "") + " type " + std::to_string(c.golferType));
        panel->SetActivePlayer(c.golferType);
        CPlayer* golfer = Golfer(0, c.golferType);
        ASSERT_NE(golfer, nullptr);
        golfer->AimAngle(c.startAim);
        HostInput::Key(c.shift ? WM_KEYDOWN : WM_KEYUP, VK_SHIFT);
        m_session->m_packets.clear();
        ShellEvent key = ShellEvent::Key(WM_KEYDOWN, 0, c.key);
        EXPECT_TRUE(panel->OnKey(&key));
        ASSERT_EQ(m_session->m_packets.size(), c.sends ? 1u : 0u);
        if (!c.sends)
            continue;
        const SeenPacket& seen = m_session->m_packets[0];
        EXPECT_EQ(seen.kind, PACKET_PLAYER_ACTION);
        EXPECT_EQ(seen.subType, c.subType);
        EXPECT_EQ(seen.player, c.golferType);
        EXPECT_NEAR(Float(seen), c.startAim + c.degrees * kDegree, 1e-5f);
        // The packet carries the choice; the aim changes when the session applies it.
        EXPECT_FLOAT_EQ(golfer->AimAngle(), c.startAim);
    }
}

TEST_F(HudTest, TheShotSetupChoiceSetsTheShotTypeAndSendsTheClub)
{
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    CPlayer* golfer = Golfer(0, 0);
    ASSERT_NE(golfer, nullptr);
    golfer->SetLastClub(12);
    m_session->m_packets.clear();
    panel->SendCommand(HUD_SHOT_SETUP_0 + 2);
    EXPECT_EQ(golfer->GetShotType(), static_cast<ShotTypeE>(2));
    ASSERT_EQ(m_session->m_packets.size(), 1u);
    EXPECT_EQ(m_session->m_packets[0].kind, PACKET_PLAYER_ACTION);
    EXPECT_EQ(m_session->m_packets[0].subType, PACKETCODE_CHANGE_CLUB);
    EXPECT_EQ(m_session->m_packets[0].Int(), golfer->GetLastClub());
}

// The slope grid across the messages that hide and show the panels.
struct GridCase
{
    const char* name;
    bool gridBefore;
    std::vector<int> messages;
    bool gridAfter;
};

TEST_F(HudTest, TheGridComesBackAfterASwingOnlyWhenItWasShownBefore)
{
    const GridCase cases[] = {
        {"shown, swing", true, {MSG_HUD_HIDE_FOR_SWING}, false},
        {"shown, swing, show", true, {MSG_HUD_HIDE_FOR_SWING, MSG_HUD_SHOW}, true},
        {"hidden, swing, show", false, {MSG_HUD_HIDE_FOR_SWING, MSG_HUD_SHOW}, false},
        {"shown, swing, hide, show", true, {MSG_HUD_HIDE_FOR_SWING, MSG_HUD_HIDE, MSG_HUD_SHOW}, false},
        {"shown, show alone", true, {MSG_HUD_SHOW}, true},
    };
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    CAnimationCommand animation;
    for (const GridCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShellEvent reset = ShellEvent::AppMessage(MSG_HUD_HIDE, 0);
        panel->OnMessage(&reset);
        animation.SetGridVisible(c.gridBefore);
        for (int message : c.messages)
        {
            ShellEvent event = ShellEvent::AppMessage(static_cast<UINT>(message), 300);
            panel->OnMessage(&event);
        }
        EXPECT_EQ(animation.GetGridVisible(), c.gridAfter);
    }
    animation.SetGridVisible(false);
}

} // namespace
