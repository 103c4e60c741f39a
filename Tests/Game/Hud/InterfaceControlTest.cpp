#include "Game/Hud/HudFixture.h"
#include "Game/App/MainFrame.h"
#include "Engine/Golf/GolfPhysics.h"
#include "Engine/ShotSounds.h"
#include "Game/OnCourse/NameDisplayShell.h"
#include "Platform/Animator/Widgets.h"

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
        SCOPED_TRACE(std::to_string(c.key) + (c.shift ? " shift" : "") + " type " +
                     std::to_string(c.golferType));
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

    // While the rotate button is disabled the keys go on to the children, which leave them.
    ASSERT_NE(panel->GetRotateButton(), nullptr);
    panel->SetActivePlayer(0);
    panel->GetRotateButton()->Disable();
    m_session->m_packets.clear();
    for (int key : {37, 39})
    {
        ShellEvent event = ShellEvent::Key(WM_KEYDOWN, 0, key);
        EXPECT_FALSE(panel->OnKey(&event)) << key;
    }
    EXPECT_TRUE(m_session->m_packets.empty());
}

TEST_F(HudTest, TheLevelShowsAndHidesTheAimingArrowAndTheRefreshPlacesIt)
{
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetRotateButton(), nullptr);
    AimingArrow* arrow = panel->GetRotateButton()->GetArrow();
    ASSERT_NE(arrow, nullptr);
    panel->SendCommand(HUD_SHOW_SLOPE_GRID);
    EXPECT_TRUE(arrow->IsVisible());
    panel->SendCommand(HUD_HIDE_SLOPE_GRID);
    EXPECT_FALSE(arrow->IsVisible());

    CPlayer* golfer = Golfer(0, 0);
    golfer->AimAngle(0.25f);
    Position ball;
    ball.UpdatePosition(APosition(100.0f, 200.0f, 3.0f), POSATTR_FAIRWAY, ball.GetLie());
    golfer->UpdateBallPosition(ball, 0);
    panel->SendCommand(HUD_REFRESH_PLAYER);
    EXPECT_FLOAT_EQ(arrow->GetAimAngle(), 0.25f);
    EXPECT_FLOAT_EQ(arrow->GetBall().x, 100.0f);
    EXPECT_FLOAT_EQ(arrow->GetBall().y, 200.0f);
    // A swing hides it with the panels.
    panel->SendCommand(HUD_SHOW_SLOPE_GRID);
    ShellEvent swing = ShellEvent::AppMessage(MSG_HUD_HIDE_FOR_SWING, 0);
    panel->OnMessage(&swing);
    EXPECT_FALSE(arrow->IsVisible());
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

// A shot set-up hands the golfer the caddie's club for that kind of shot, and the packet carries
// it as the interface names it (the caddie picks a place of the bag).
TEST_F(HudTest, TheShotSetupChoiceSendsTheCaddiesClubForTheShot)
{
    struct SetupCase
    {
        const char* where;
        uint32_t lie;
        int setup;
        int club;
    };
    const SetupCase cases[] = {
        {"a putt from the fairway", POSATTR_FAIRWAY, 4, 20},
        {"a full shot on the green", POSATTR_GREEN, 0, 20},
        {"a long way from the tee", POSATTR_TEEBOX | POSATTR_ONTHETEE, 0, 0}, // only the driver goes that far
    };
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    CPlayer* golfer = Golfer(0, 0);
    ASSERT_NE(golfer, nullptr);
    for (const SetupCase& c : cases)
    {
        Position ball;
        const APosition pin = golfer->GetHolePin();
        ball.UpdatePosition(APosition(pin.x, pin.y, pin.z - 600.0f * 36.0f), c.lie, ball.GetLie());
        golfer->UpdateBallPosition(ball, 0);
        golfer->CPlayer::SetLastClub(12);
        m_session->m_packets.clear();
        panel->SendCommand(HUD_SHOT_SETUP_0 + c.setup);
        ASSERT_EQ(m_session->m_packets.size(), 1u) << c.where;
        EXPECT_EQ(m_session->m_packets[0].Int(), c.club) << c.where;
        EXPECT_EQ(golfer->GetLastClub(), c.club) << c.where;
    }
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

// The Game page's aiming grid: at the start of each turn the slope grid shows or hides by itself
// for where the ball lies (never; on the green; on the green, its fringe or near enough the hole to
// chip; always). Within the turn the player still switches it, and a swing's hiding of it is not
// brought back over the next turn's choice; a new setting chosen in the options is seen at once.
TEST_F(HudTest, TheAimingGridShowsAtEachTurnWhereTheSettingSays)
{
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    CGameCommand game(0);
    CPlayer* golfer = Golfer(0, 0);
    ASSERT_NE(golfer, nullptr);
    const APosition pin = game.GetHole() ? game.GetHole()->GetPinPosition() : golfer->GetHolePin();
    auto place = [&](LieType lie, float yardsShort)
    {
        Position ball;
        ball.UpdatePosition(APosition(pin.x, pin.y, pin.z - yardsShort * 36.0f), 0, lie);
        golfer->UpdateBallPosition(ball, 0);
    };
    struct Ball
    {
        const char* where;
        LieType lie;
        float yards;
    };
    const Ball balls[] = {
        {"tee", LIE_TEE, 380.0f},   {"fairway", LIE_FAIRWAY, 150.0f}, {"rough near", LIE_ROUGH, 25.0f},
        {"fringe", LIE_FRINGE, 12.0f}, {"green", LIE_GREEN, 8.0f},
    };
    // Shown for each ball, by setting (never, on the green, around the green, always).
    const bool shown[4][5] = {
        {false, false, false, false, false},
        {false, false, false, false, true},
        {false, false, true, true, true},
        {true, true, true, true, true},
    };
    CAnimationCommand animation;
    for (int setting = 0; setting < 4; ++setting)
        for (int b = 0; b < 5; ++b)
        {
            SCOPED_TRACE(std::to_string(setting) + " " + balls[b].where);
            machine->ShowGrid(setting);
            place(balls[b].lie, balls[b].yards);
            // Whatever the grid was before: the player's own switch is not carried into a turn.
            animation.SetGridVisible(!shown[setting][b]);
            panel->SendCommand(HUD_TURN_START);
            EXPECT_EQ(animation.GetGridVisible(), shown[setting][b]);
        }

    // On the green with the grid on: the player switches it off; the swing, and the panels coming
    // back after it, leave it off; the next turn on the green shows it again.
    machine->ShowGrid(GRID_GREEN);
    place(LIE_GREEN, 8.0f);
    panel->SendCommand(HUD_TURN_START);
    ColoredGrid::Toggle();
    EXPECT_FALSE(animation.GetGridVisible());
    for (UINT message : {MSG_HUD_HIDE_FOR_SWING, MSG_HUD_SHOW})
    {
        ShellEvent event = ShellEvent::AppMessage(message, 300);
        panel->OnMessage(&event);
    }
    EXPECT_FALSE(animation.GetGridVisible());
    panel->SendCommand(HUD_TURN_START);
    EXPECT_TRUE(animation.GetGridVisible());
    // Shown on the green, hidden for the swing, holed: the next hole's tee shot has no grid, also
    // when the panels come back after the turn began.
    ShellEvent swing = ShellEvent::AppMessage(MSG_HUD_HIDE_FOR_SWING, 300);
    panel->OnMessage(&swing);
    place(LIE_TEE, 380.0f);
    panel->SendCommand(HUD_TURN_START);
    ShellEvent show = ShellEvent::AppMessage(MSG_HUD_SHOW, 300);
    panel->OnMessage(&show);
    EXPECT_FALSE(animation.GetGridVisible());
    // Always, chosen in the options during the turn: the grid shows at once.
    machine->ShowGrid(GRID_ALWAYS);
    ShellEvent changed = ShellEvent::AppMessage(MSG_OPTIONS_CHANGED, 0);
    panel->OnMessage(&changed);
    EXPECT_TRUE(animation.GetGridVisible());
    animation.SetGridVisible(false);
    machine->ShowGrid(GRID_GREEN);
}

} // namespace

namespace
{
// The shot-setup panel after a refresh of the golfer, by last club and where the ball lies.
struct SetupCase
{
    const char* name;
    int club;
    bool bunker;
    float yardsFromPin;
    int type;
    float slider;
};

TEST_F(HudTest, TheRefreshChoosesTheShotSetupFromTheClubAndTheLie)
{
    const SetupCase cases[] = {
        {"a wood on the fairway", 8, false, 200.0f, 0, 0.5f},
        {"the putter", 20, false, 10.0f, 4, 0.5f},
        {"the putter in a bunker: the bunker wins", 20, true, 10.0f, 5, 0.0f},
        {"a far bunker shot", 12, true, 35.0f, 5, 1.0f},
        {"a near bunker shot", 12, true, 34.9f, 5, 0.0f},
        {"a club of 22-33 in a bunker: type 1 wins", 22, true, 10.0f, 1, 0.5f},
        {"club 33", 33, false, 100.0f, 1, 0.5f},
        {"club 34", 34, false, 100.0f, 0, 0.5f},
    };
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetShotSetupPanel(), nullptr);
    CPlayer* golfer = Golfer(0, 0);
    ASSERT_NE(golfer, nullptr);
    CGameCommand game(0);
    const APosition pin = game.GetHole() ? game.GetHole()->GetPinPosition() : golfer->GetHolePin();
    for (const SetupCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        golfer->SetLastClub(c.club);
        Position ball;
        ball.UpdatePosition(APosition(pin.x + c.yardsFromPin * 36.0f, pin.y, pin.z),
                            c.bunker ? POSATTR_BUNKER : POSATTR_FAIRWAY, ball.GetLie());
        golfer->UpdateBallPosition(ball, 0);
        panel->SendCommand(HUD_REFRESH_PLAYER);
        EXPECT_EQ(panel->GetShotSetupPanel()->GetType(), c.type);
        EXPECT_FLOAT_EQ(panel->GetShotSetupPanel()->GetSlider(), c.slider);
    }
}

// A knock-down, punch or flop chosen on the bar shows on the panel and stays chosen through the
// refreshes of the turn, as the putt does; the golfer's body takes it for the swing. The putter
// and a bunker still have their own set-ups, and choosing normal again ends it.
TEST_F(HudTest, AShotSetUpChosenOnTheBarIsKeptThroughTheRefreshes)
{
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    CPlayer* golfer = Golfer(0, 0);
    ASSERT_NE(golfer, nullptr);
    ShotSetupIndicatorShell* setup = panel->GetShotSetupPanel();
    ASSERT_NE(setup, nullptr);
    Position ball;
    const APosition pin = golfer->GetHolePin();
    ball.UpdatePosition(APosition(pin.x, pin.y, pin.z - 150.0f * 36.0f), POSATTR_FAIRWAY, ball.GetLie());
    golfer->UpdateBallPosition(ball, 0);
    for (int chosen : {SHOTTYPE_KNOCKDOWN, SHOTTYPE_PUNCH, SHOTTYPE_FLOP})
    {
        SCOPED_TRACE(chosen);
        panel->SendCommand(HUD_SHOT_SETUP_0 + chosen);
        EXPECT_EQ(setup->GetType(), chosen);
        panel->SendCommand(HUD_REFRESH_PLAYER);
        EXPECT_EQ(setup->GetType(), chosen);
        panel->SendCommand(HUD_UPDATE_CLUB);
        EXPECT_EQ(setup->GetType(), chosen);
        EXPECT_EQ(golfer->GetBody()->GetSkeleton()->GetShot().GetType(), chosen);
    }
    // The putter's set-up while the putter is in hand; the punch again once it is put away.
    panel->SendCommand(HUD_SHOT_SETUP_0 + SHOTTYPE_PUNCH);
    golfer->CPlayer::SetLastClub(20);
    panel->SendCommand(HUD_REFRESH_PLAYER);
    EXPECT_EQ(setup->GetType(), SHOTTYPE_PUTT);
    golfer->CPlayer::SetLastClub(17);
    panel->SendCommand(HUD_REFRESH_PLAYER);
    EXPECT_EQ(setup->GetType(), SHOTTYPE_PUNCH);
    panel->SendCommand(HUD_SHOT_SETUP_0);
    panel->SendCommand(HUD_REFRESH_PLAYER);
    EXPECT_EQ(setup->GetType(), SHOTTYPE_NORMAL);
    EXPECT_EQ(golfer->GetBody()->GetSkeleton()->GetShot().GetType(), SHOTTYPE_NORMAL);
}

// A ball come to rest is told on the name panel at once: the stroke and score lines as the shot
// left them (a penalty counted), and a shot that ended in the cup, the water or out of bounds says
// so in the notice line until the next turn starts.
TEST_F(HudTest, TheEndOfAShotIsToldOnTheNamePanelUntilTheNextTurn)
{
    struct Case
    {
        const char* what;
        int strokes; // after the shot, with its penalty
        bool holed, water, out;
        const char* strokeLine;
        const char* notice;
    } cases[] = {
        {"to the fairway", 1, false, false, false, "Stroke 2", ""},
        {"into the water", 2, false, true, false, "Stroke 3", "In the water: one penalty stroke"},
        {"out of bounds", 2, false, false, true, "Stroke 3", "Out of bounds: one penalty stroke"},
        {"into the cup", 3, true, false, false, "Stroke 3", "In the hole: birdie!"}, // on a par 4
    };
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(CGameCommand(0).GetHolePar(), 4);
    panel->Activate();
    NameDisplayShell* name = panel->GetNamePanel();
    ASSERT_NE(name, nullptr);
    CPlayer* golfer = Golfer(0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        golfer->SetStrokesThisHole(0);
        golfer->UpdateBallPosition(Position(0.0f, 0.0f, 0.0f), 0);
        panel->SendCommand(HUD_TURN_START);
        Round::ShotOutcome outcome;
        outcome.holed = c.holed;
        outcome.inWater = c.water;
        outcome.outOfBounds = c.out;
        ShotSounds::Struck(*golfer, 8, Round::ShotRequest(), outcome, {});
        golfer->SetStrokesThisHole(c.strokes);
        Position rest(0.0f, 0.0f, 36.0f * 100);
        rest.SetAttribute(POSATTR_INTHEHOLE, c.holed);
        golfer->UpdateBallPosition(rest, 0);
        panel->SendCommand(HUD_BALL_AT_REST);
        EXPECT_EQ(std::string(name->GetStrokeText()->GetText().GetString()), c.strokeLine);
        EXPECT_EQ(std::string(name->GetNoticeText()->GetText().GetString()), c.notice);
        EXPECT_EQ(name->IsNoticeShown(), *c.notice != '\0');
        // What comes before the next turn (the turn's end, the walk to a drop, the view turning)
        // leaves it there.
        for (int refresh : {HUD_REFRESH_NAME, HUD_REFRESH_PLAYER, HUD_FOCUS_CHANGED})
        {
            panel->SendCommand(refresh);
            EXPECT_EQ(std::string(name->GetNoticeText()->GetText().GetString()), c.notice) << refresh;
            EXPECT_EQ(name->IsNoticeShown(), *c.notice != '\0') << refresh;
        }
        // The next turn: the notice is gone (it does not come back after the distance line).
        panel->SendCommand(HUD_TURN_START);
        EXPECT_FALSE(name->IsNoticeShown()) << "the next turn";
        EXPECT_EQ(std::string(name->GetNoticeText()->GetText().GetString()), "") << "the next turn";
    }

    // A mulligan: the turn played again says so, until that shot's ball is at rest.
    golfer->SetStrokesThisHole(0);
    golfer->UpdateBallPosition(Position(0.0f, 0.0f, 0.0f), 0);
    ShotSounds::TakenBack(*golfer);
    panel->SendCommand(HUD_TURN_START);
    EXPECT_EQ(std::string(name->GetNoticeText()->GetText().GetString()), "Mulligan: the shot is played again");
    EXPECT_TRUE(name->IsNoticeShown());
    ShotSounds::Struck(*golfer, 8, Round::ShotRequest(), Round::ShotOutcome(), {});
    golfer->SetStrokesThisHole(1);
    panel->SendCommand(HUD_BALL_AT_REST);
    EXPECT_EQ(std::string(name->GetNoticeText()->GetText().GetString()), "");
}

// The end of the hole is told with the ball in the cup: the hole's score against its par.
TEST_F(HudTest, TheHoledBallTellsTheHolesScoreAgainstItsPar)
{
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    panel->Activate();
    NameDisplayShell* name = panel->GetNamePanel();
    ASSERT_NE(name, nullptr);
    const int par = CGameCommand(0).GetHolePar();
    ASSERT_GE(par, 3);
    CPlayer* golfer = Golfer(0, 0);
    const struct
    {
        int strokes;
        std::string notice;
    } cases[] = {
        {1, "A hole in one!"},
        {par - 3, par - 3 == 1 ? "A hole in one!" : "In the hole: albatross!"},
        {par - 2, par - 2 == 1 ? "A hole in one!" : "In the hole: eagle!"},
        {par - 1, "In the hole: birdie!"},
        {par, "In the hole: par"},
        {par + 1, "In the hole: bogey"},
        {par + 2, "In the hole: double bogey"},
        {par + 3, "In the hole: 3 over par"},
        {par + 5, "In the hole: 5 over par"},
    };
    for (const auto& c : cases)
    {
        if (c.strokes < 1)
            continue;
        SCOPED_TRACE(c.strokes);
        golfer->SetStrokesThisHole(c.strokes);
        Position rest(0.0f, 0.0f, 36.0f * 100);
        rest.SetAttribute(POSATTR_INTHEHOLE, true);
        golfer->UpdateBallPosition(rest, 0);
        panel->SendCommand(HUD_BALL_AT_REST);
        EXPECT_EQ(std::string(name->GetNoticeText()->GetText().GetString()), c.notice);
        EXPECT_TRUE(name->IsNoticeShown());
    }
}

// A hole's strokes come into the golfer's total as the hole ends, after its last ball came to rest:
// the watched group's hole end brings the total on the name panel up to the card's (after the
// last hole, the final card's), and the hole's end stays told in the notice line.
TEST_F(HudTest, TheEndOfTheWatchedGroupsHoleBringsThePanelsTotalUpToTheCard)
{
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    panel->Activate();
    NameDisplayShell* name = panel->GetNamePanel();
    ASSERT_NE(name, nullptr);
    auto score = [&] { return std::string(name->GetScoreText()->GetText().GetString()); };
    CPlayer* golfer = Golfer(0, 0);
    const int before = golfer->TotalScore();
    golfer->SetStrokesThisHole(5);
    Position rest(0.0f, 0.0f, 36.0f * 100);
    rest.SetAttribute(POSATTR_INTHEHOLE, true);
    golfer->UpdateBallPosition(rest, 0);
    panel->SendCommand(HUD_BALL_AT_REST);
    // The level's steps while the hole is in play leave nothing of the panel's own waiting.
    Group(0)->SetCurrent(GAME_PLAY_HOLE);
    for (int step = 0; step < 3; ++step)
        m_level->UpdateInterface();
    ASSERT_EQ(score(), std::to_string(before));
    const std::string notice = name->GetNoticeText()->GetText().GetString();
    ASSERT_FALSE(notice.empty());

    golfer->AddToTotalScore(5); // as the engine counts the hole at its end
    Group(0)->SetCurrent(GAME_FINISH_HOLE);
    m_level->UpdateInterface();
    EXPECT_EQ(score(), std::to_string(before + 5));
    EXPECT_EQ(std::string(name->GetNoticeText()->GetText().GetString()), notice);
}

TEST_F(HudTest, TheNineteenthHoleClosesTheDistancePanel)
{
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    panel->Activate();
    DistanceIndicatorShell* distance = panel->GetDistancePanel();
    ASSERT_NE(distance, nullptr);
    CPlayer* golfer = Golfer(0, 0);
    golfer->SetCurrentHoleNumber(3);
    panel->SendCommand(HUD_BALL_AT_REST);
    EXPECT_TRUE(distance->IsOpen());
    golfer->SetCurrentHoleNumber(19);
    panel->SendCommand(HUD_BALL_AT_REST);
    EXPECT_FALSE(distance->IsOpen());
}

// The stored screen size and a stored panel position before the level loads.
struct ScreenCase
{
    const char* name;
    bool sizeStored;
    int widthDelta; // stored width minus the screen's
    bool positionKept;
};

TEST_F(HudTest, StoredPanelPositionsAreResetOnFirstStartAndWhenTheScreenSizeChanges)
{
    const ScreenCase cases[] = {
        {"first start", false, 0, false},
        {"same screen", true, 0, true},
        {"other screen", true, 160, false},
    };
    RECT full{0, 0, 0, 0};
    ASSERT_NE(GetDisplay(), nullptr);
    GetDisplay()->FullScreenRect(&full);
    const int32_t width = full.right - full.left;
    const int32_t height = full.bottom - full.top;
    for (const ScreenCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
            entry.DeleteValue(kScreenWidthValue);
            entry.DeleteValue(kScreenHeightValue);
            if (c.sizeStored)
            {
                int32_t storedWidth = width + c.widthDelta;
                entry.SetValue(kScreenWidthValue, &storedWidth, sizeof(storedWidth));
                entry.SetValue(kScreenHeightValue, &height, sizeof(height));
            }
            const int32_t dragged[2] = {100, 200};
            for (int id : {INDICATOR_NAME, INDICATOR_DISTANCE, INDICATOR_SHOT_SETUP})
                entry.SetValue(kIndicatorPosValue, id, dragged, sizeof(dragged));
        }
        InterfaceControlShell panel(m_level);

        RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
        int32_t value = 0;
        ASSERT_EQ(entry.GetValue(kScreenWidthValue, &value, sizeof(value)), 4);
        EXPECT_EQ(value, width);
        ASSERT_EQ(entry.GetValue(kScreenHeightValue, &value, sizeof(value)), 4);
        EXPECT_EQ(value, height);
        const std::pair<int, HudPanel> panels[] = {{INDICATOR_NAME, HUD_PANEL_NAME},
                                                   {INDICATOR_DISTANCE, HUD_PANEL_DISTANCE},
                                                   {INDICATOR_SHOT_SETUP, HUD_PANEL_SHOT_SETUP}};
        for (const auto& [id, which] : panels)
        {
            int32_t stored[2] = {0, 0};
            ASSERT_EQ(entry.GetValue(kIndicatorPosValue, id, stored, sizeof(stored)), 8);
            const POINT expected = c.positionKept ? POINT{100, 200} : HudDefaultPoint(which, width, height);
            EXPECT_EQ(stored[0], expected.x) << id;
            EXPECT_EQ(stored[1], expected.y) << id;
        }
    }
}

TEST(HudDefaultPoints, ScaleWithTheScreenAndCutTowardZero)
{
    EXPECT_EQ(HudDefaultPoint(HUD_PANEL_LIE, 1024, 768).x, 907);
    EXPECT_EQ(HudDefaultPoint(HUD_PANEL_LIE, 1024, 768).y, 729);
    // 907 x 800 / 1024 = 708.6 and 729 x 600 / 768 = 569.5
    EXPECT_EQ(HudDefaultPoint(HUD_PANEL_LIE, 800, 600).x, 708);
    EXPECT_EQ(HudDefaultPoint(HUD_PANEL_LIE, 800, 600).y, 569);
    EXPECT_EQ(HudDefaultPoint(HUD_PANEL_FEEDBACK, 1280, 1024).x, 853);
    EXPECT_EQ(HudDefaultPoint(HUD_PANEL_FEEDBACK, 1280, 1024).y, 681);
}
} // namespace

namespace
{
TEST_F(HudTest, TheShotClockLimitIsHeldToZeroToSixtySeconds)
{
    const std::pair<int, int> cases[] = {{75, 60}, {60, 60}, {30, 30}, {0, 0}, {-5, 0}};
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    panel->Activate();
    CShotClockShell* clock = panel->GetShotClock();
    ASSERT_NE(clock, nullptr);
    for (const auto& [seconds, limit] : cases)
    {
        SCOPED_TRACE(seconds);
        panel->SetShotClock(seconds, 0);
        EXPECT_EQ(clock->GetLimit(), limit);
        panel->StopShotClock();
        EXPECT_FALSE(clock->IsCounting());
    }
}

TEST_F(HudTest, ShiftXTogglesTheSwingFeedbackPanel)
{
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    panel->Activate();
    MQRFeedbackShell* feedback = panel->GetFeedbackPanel();
    ASSERT_NE(feedback, nullptr);
    const bool wasOpen = feedback->IsOpen();
    ShellEvent x = ShellEvent::Key(WM_KEYDOWN, 0, 'X');
    panel->OnKey(&x);
    EXPECT_EQ(feedback->IsOpen(), wasOpen); // without Shift nothing changes
    HostInput::Key(WM_KEYDOWN, VK_SHIFT);
    panel->OnKey(&x);
    EXPECT_NE(feedback->IsOpen(), wasOpen);
    panel->OnKey(&x);
    EXPECT_EQ(feedback->IsOpen(), wasOpen);
}
// The club panel in play: the level's refresh for the golfer puts the small panel on the screen;
// a click on it (routed as the program routes input) brings the bag out, and a key or a click on
// a club sends the choice, which puts the club in the golfer's hands once applied.
TEST_F(HudTest, TheClubPanelShowsForTheGolferAndItsBagChangesTheHumansClub)
{
    InterfaceControlShell* panel = LoadHud({{0, 1}});
    ASSERT_NE(panel, nullptr);
    panel->Activate();
    ClubIndicatorShell* clubs = panel->GetClubPanel();
    ASSERT_NE(clubs, nullptr);
    EXPECT_FALSE(Seen(clubs->GetSmallBackground()).visible) << "nothing to show before a golfer";

    panel->SetActivePlayer(0);
    m_top->Tick();
    CPlayer* human = Golfer(0, 0);
    ASSERT_NE(human, nullptr);
    ASSERT_EQ(clubs->GetPlayer(), human);
    for (const Animate* piece :
         {static_cast<const Animate*>(clubs->GetSmallBackground()),
          static_cast<const Animate*>(clubs->GetIcon()), static_cast<const Animate*>(clubs->GetNameText())})
        EXPECT_TRUE(Seen(piece).visible);
    const RECT box = clubs->GetSmallBox();
    EXPECT_EQ(box.left, panel->GetDefaultPoint(HUD_PANEL_CLUB).x);
    EXPECT_EQ(box.top, panel->GetDefaultPoint(HUD_PANEL_CLUB).y);
    EXPECT_EQ(Seen(clubs->GetSmallBackground()).x, box.left) << "the background stands in the small box";

    const POINT onPanel{box.left + 5, box.top + 5};
    auto click = [&](POINT at)
    {
        ShellEvent press = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, at);
        CMainFrame::DeliverMouse(m_top, &press);
        ShellEvent release = ShellEvent::Mouse(WM_LBUTTONUP, 0, at);
        CMainFrame::DeliverMouse(m_top, &release);
    };
    // The one club packet sent, applied as the golfer's control applies it.
    auto applyChoice = [&](int expected)
    {
        ASSERT_EQ(m_session->m_packets.size(), 1u);
        const SeenPacket& sent = m_session->m_packets[0];
        EXPECT_EQ(sent.kind, PACKET_PLAYER_ACTION);
        EXPECT_EQ(sent.subType, PACKETCODE_CHANGE_CLUB);
        EXPECT_EQ(sent.player, 0);
        ASSERT_EQ(sent.Int(), expected);
        PlayerCommand(panel->GetGameID(), sent.player).ChangeClub(sent.Int());
        m_session->m_packets.clear();
        m_top->Tick();
    };

    m_session->m_packets.clear();
    click(onPanel);
    ASSERT_TRUE(clubs->IsBagOut());
    // 0 is the putter; the swing takes its place in the bag.
    ShellEvent putter = ShellEvent::Key(WM_KEYDOWN, 0, '0');
    CMainFrame::DeliverKey(m_top, &putter);
    EXPECT_FALSE(clubs->IsBagOut());
    applyChoice(ClubIndicatorShell::PutterClub);
    EXPECT_EQ(human->GetLastClub(), ClubIndicatorShell::PutterClub);
    EXPECT_EQ(static_cast<int>(human->GetSwing().m_club), Golf::CLUB_PUTTER);
    EXPECT_EQ(clubs->GetCurrentClub(), ClubIndicatorShell::PutterClub) << "the panel shows the club in hand";

    // A click on the bag's front row, on its second place: the putter heads the bag, the lob
    // wedge stands next to it.
    click(onPanel);
    ASSERT_TRUE(clubs->IsBagOut());
    const POINT bag = clubs->GetPosition();
    ASSERT_EQ(clubs->GetBagClub(1), 19);
    click(POINT{bag.x + 175, bag.y + 200});
    EXPECT_FALSE(clubs->IsBagOut());
    applyChoice(19);
    EXPECT_EQ(human->GetLastClub(), 19);
    EXPECT_EQ(static_cast<int>(human->GetSwing().m_club), Golf::CLUB_PUTTER - 1);

    // A computer golfer's club is shown, but a click opens no bag for it. (The panel is stepped
    // on its own: the level's step would hand the turn back to the human it watches.)
    panel->ClearCommands();
    panel->SetActivePlayer(1);
    panel->PopCommand();
    panel->Tick();
    ASSERT_EQ(clubs->GetPlayer(), Golfer(0, 1));
    click(onPanel);
    EXPECT_FALSE(clubs->IsBagOut());
    EXPECT_TRUE(m_session->m_packets.empty());
    EXPECT_TRUE(Seen(clubs->GetSmallBackground()).visible);
}
} // namespace

namespace
{
// Watching computer golfers, the club panel follows the club each one swings: once a golfer has
// found its swing (its control waits to swing), the panel shows that club and the shot set-up
// leaves the putt the golfer holed out with on the hole before.
TEST_F(HudTest, TheClubPanelShowsTheClubAComputerGolferSwings)
{
    InterfaceControlShell* panel = LoadHud({{1, 1}});
    ASSERT_NE(panel, nullptr);
    panel->Activate();
    ClubIndicatorShell* clubs = panel->GetClubPanel();
    ShotSetupIndicatorShell* setup = panel->GetShotSetupPanel();
    ASSERT_NE(clubs, nullptr);
    ASSERT_NE(setup, nullptr);
    CPlayer* golfer = Golfer(0, 0);
    golfer->CPlayer::SetLastClub(ClubIndicatorShell::PutterClub);
    panel->SetActivePlayer(0);
    panel->SendCommand(HUD_REFRESH_PLAYER);
    ASSERT_EQ(clubs->GetShownClub(), ClubIndicatorShell::PutterClub);

    // The next tee: the swing found is a driver's (nothing else is left for the panel to do).
    panel->ClearCommands();
    golfer->CPlayer::SetLastClub(0);
    ControlDouble* control = Group(0)->Control(0);
    control->SetCurrent(PLAYERCMD_SWING);
    m_level->UpdateInterface();
    EXPECT_EQ(clubs->GetShownClub(), 0);
    EXPECT_EQ(std::string(clubs->GetNameText()->GetText().GetString()), "Driver");
    EXPECT_NE(setup->GetType(), 4) << "the putt's set-up is left";
}
} // namespace

namespace
{
// The level applies what the panel sends (as a session does): a key held down repeats, and every
// repeat turns the aim by the same step; the arrow's drag turns it the way the keys do.
class AimHudTest : public HudTest
{
protected:
    float PressAndApply(InterfaceControlShell* panel, int key)
    {
        ShellEvent event = ShellEvent::Key(WM_KEYDOWN, 0, key);
        EXPECT_TRUE(panel->OnKey(&event));
        RunAimCommands();
        return Golfer(0, 0)->AimAngle();
    }
    // The golfer's control (a double that does not tick by itself) runs the aims it was given.
    void RunAimCommands()
    {
        ControlDouble* control = m_level->Group(0)->Control(0);
        ASSERT_NE(control, nullptr);
        for (int k = 0; k < 10 && control->FindCommand(PLAYERCMD_AIM, false) >= 0; ++k)
            if (control->PopCommand() == PLAYERCMD_AIM)
                control->PlayerControlShell::Tick();
    }
    static bool Mouse(CShell* shell, UINT message, UINT flags, POINT point)
    {
        ShellEvent event = ShellEvent::Mouse(message, flags, point);
        return shell->OnMouse(&event);
    }
};

TEST_F(AimHudTest, HeldAimKeysTurnByFixedStepsAndTheArrowsDragTurnsTheSameWay)
{
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    m_session->m_apply = true;
    panel->SetActivePlayer(0);
    CPlayer* golfer = Golfer(0, 0);
    ASSERT_NE(golfer, nullptr);

    struct Hold
    {
        int key;
        bool shift;
        int repeats;
        float stepDegrees;
    };
    const Hold holds[] = {
        {39, false, 40, 0.5f},  // Right held for a while: forty repeats of half a degree
        {37, false, 15, -0.5f}, // Left
        {39, true, 6, 10.0f},   // Shift: large steps
        {37, true, 3, -10.0f},
    };
    for (const float start : {0.3f, -0.6f})
        for (const Hold& hold : holds)
        {
            SCOPED_TRACE(std::to_string(hold.key) + (hold.shift ? " shift" : "") + " from " +
                         std::to_string(start));
            golfer->AimAngle(start);
            HostInput::Key(hold.shift ? WM_KEYDOWN : WM_KEYUP, VK_SHIFT);
            for (int k = 1; k <= hold.repeats; ++k)
            {
                const float aim = PressAndApply(panel, hold.key);
                ASSERT_NEAR(aim, start + k * hold.stepDegrees * kDegree, 1e-4f) << "repeat " << k;
            }
        }
    HostInput::Key(WM_KEYUP, VK_SHIFT);

    // Dragging the arrow to the right turns the aim to the right, as the Right key does, by the
    // drag's length; letting go keeps the aim the drag left.
    RotateBtnShell* button = panel->GetRotateButton();
    ASSERT_NE(button, nullptr);
    golfer->AimAngle(0.1f);
    const float right = PressAndApply(panel, 39) - 0.1f;
    ASSERT_GT(right, 0.0f);
    golfer->AimAngle(0.1f);
    const POINT anchor{400, 300};
    SetCursorPos(anchor.x, anchor.y);
    ASSERT_TRUE(Mouse(button, WM_LBUTTONDOWN, MK_LBUTTON, anchor));
    POINT held{0, 0};
    GetCursorPos(&held);
    SetCursorPos(held.x + 60, held.y);
    Mouse(button, WM_MOUSEMOVE, MK_LBUTTON, POINT{anchor.x + 60, anchor.y});
    const float dragged = golfer->AimAngle() - 0.1f;
    EXPECT_GT(dragged * right, 0.0f) << "the drag turns the way the Right key does";
    EXPECT_NEAR(dragged, 60.0f / 600.0f * 180.0f * kDegree, 1e-4f);
    // Let go: the aim stays where the drag left it (its last move is not made twice).
    Mouse(button, WM_MOUSEMOVE, 0, anchor);
    RunAimCommands();
    EXPECT_FALSE(button->IsDragging());
    EXPECT_NEAR(golfer->AimAngle() - 0.1f, dragged, 1e-4f);
}
} // namespace
