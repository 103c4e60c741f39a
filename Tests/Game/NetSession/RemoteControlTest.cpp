// The control of a golfer played on another machine, on a real engine game: the golfer's swing
// arrives as a packet from its machine and is played back here; reports from any other machine
// are not taken; a machine that goes silent while the game waits for it has its golfer suspended
// after a bounded wait; a machine that leaves the game has what it sent played out first.

#include "Game/Controls/ControlsFixture.h"

#include "Engine/EngineCalls.h"
#include "EngineTypes/Refusal.h"
#include "Game/App/NetworkSessionShell.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/RemotePlayerControl.h"
#include "Game/Round/TurnView.h"
#include "Platform/Win/Clock.h"
#include "Support/ManualPeerClock.h"
#include "Support/NetworkServiceDouble.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr int kRaeMachine = 7;
constexpr float kRemoteYard = 36.0f;

class RemoteControlTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The machine's silence is measured on the test's clock here (real time in the program).
        PeerClock::Use(&GetTickCount);
        m_ann = AddHuman("Ann");
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET);
        ref->GetPlayer()->SetName("Rae");
        ref->GetPlayer()->Pairing(0);
        ref->GetPlayer()->SetRemoteID(kRaeMachine);
        Settings().GetSelectedPlayers().Add(ref);
        StartGame();
        m_rae = m_game->Player(1);
        // Ann waits away from the tee, so that Rae's place at the ball is free.
        m_ann->UpdateBodyPosition(Position(30.0f * kRemoteYard, 0.0f, 0.0f));
        m_control = AddControl<RemotePlayerControl>(1, true);
    }
    void TearDown() override
    {
        PeerClock::Use(nullptr);
        ControlsTest::TearDown();
    }

    // A packet for a golfer of group 0, as the session delivers it from a machine.
    static std::unique_ptr<NetworkPacket> ForGolfer(uint32_t kind, uint32_t subType, int player, int sender,
                                                    uint32_t size, const void* payload)
    {
        auto packet = std::make_unique<NetworkPacket>(kind, 0x41u, size, payload);
        packet->SetSubType(subType);
        packet->SetGameID(0);
        packet->SetPlayerID(static_cast<uint32_t>(player));
        packet->SetSender(sender);
        return packet;
    }
    bool Deliver(NetworkPacket& packet)
    {
        ShellEvent event = ShellEvent::AppMessage(packet.GetType(), reinterpret_cast<intptr_t>(&packet));
        return m_level->OnMessage(&event);
    }
    SWINGINFO_MSG Drive() const
    {
        SWINGINFO_MSG swing;
        std::memset(&swing, 0, sizeof(swing));
        swing.m_club = 0;
        swing.m_power = 1.0f;
        swing.m_fromX = -5.0f * kRemoteYard; // a place nobody stands at
        return swing;
    }
    // Starts the remote golfer's turn and runs it up to the wait for its swing.
    void ToPreShot()
    {
        m_control->PostCommand(PLAYERCMD_START_TURN);
        const std::vector<int> trace = Trace(m_control, 3);
        ASSERT_EQ(trace, (std::vector<int>{PLAYERCMD_START_TURN, PLAYERCMD_PRESHOT, PLAYERCMD_PRESHOT}));
    }

    // Plays a swing of Rae's machine here, from the start of her turn to the wait for that
    // machine's report of where the ball came to rest.
    void PlayToRest(const SWINGINFO_MSG& swing)
    {
        const int before = m_rae->GetStrokesThisHole();
        PlayerInformation start{};
        m_rae->GetCurrentInformation(start);
        start.m_pendingCommand = PLAYERCMD_START_TURN;
        m_control->OnPlayerInfo(start);
        ToPreShot();
        auto own = ForGolfer(PACKET_SWING, 0, 1, kRaeMachine, sizeof(swing), &swing);
        ASSERT_TRUE(Deliver(*own));
        m_control->TakeOwnersContinue();
        for (int step = 0; step < 200 && m_rae->GetStrokesThisHole() == before; ++step)
        {
            Advance(100);
            Step(m_control);
        }
        ASSERT_EQ(m_rae->GetStrokesThisHole(), before + 1);
        LandBall(1);
        ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_BALL_AT_REST, 20));
    }

    CPlayer* m_ann = nullptr;
    CPlayer* m_rae = nullptr;
    RemotePlayerControl* m_control = nullptr;
};
} // namespace

TEST_F(RemoteControlTest, TheSwingFromTheGolfersMachineIsPlayedBack)
{
    EXPECT_EQ(m_control->GetControlType(), PlayerControlShell::CONTROL_REMOTE);
    EXPECT_TRUE(RemotePlayerControl::IsFirstTurn());
    ToPreShot();
    EXPECT_FALSE(RemotePlayerControl::IsFirstTurn()) << "the first start of turn did not wait";

    const SWINGINFO_MSG swing = Drive();
    // Not taken: a swing for the other golfer of the group, and one from a machine that does not
    // own Rae.
    auto forAnn = ForGolfer(PACKET_SWING, 0, 0, kRaeMachine, sizeof(swing), &swing);
    EXPECT_FALSE(Deliver(*forAnn));
    auto forged = ForGolfer(PACKET_SWING, 0, 1, kRaeMachine + 1, sizeof(swing), &swing);
    Deliver(*forged);
    EXPECT_EQ(m_control->GetQueuedSwingCount(), 0u);
    EXPECT_EQ(m_control->FindCommand(PLAYERCMD_SWING, false), -1);

    auto own = ForGolfer(PACKET_SWING, 0, 1, kRaeMachine, sizeof(swing), &swing);
    EXPECT_TRUE(Deliver(*own));
    EXPECT_EQ(m_control->GetQueuedSwingCount(), 1u);
    // Rae addresses the ball and the figure swings back, pauses and comes down to it: the swing is
    // played when the club reaches the ball, not as it arrives.
    ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_SWING, 5));
    const DWORD addressed = GetTickCount();
    const Round::RoundGame::Flight& flight = m_game->LastFlight(1);
    EXPECT_TRUE(flight.swingPlanned);
    EXPECT_EQ(flight.swingDueAt, addressed + RemotePlayerControl::kBackswingLead);
    for (DWORD step = 0; step + 100 < RemotePlayerControl::kBackswingLead; step += 100)
    {
        Advance(100);
        Step(m_control);
        ASSERT_EQ(m_rae->GetStrokesThisHole(), 0) << "played " << step + 100 << " ms into the backswing";
    }
    EXPECT_EQ(m_control->GetQueuedSwingCount(), 1u);
    Advance(RemotePlayerControl::kBackswingLead - (GetTickCount() - addressed));
    ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_SWING, 2));
    EXPECT_EQ(m_control->GetQueuedSwingCount(), 0u);
    EXPECT_EQ(m_rae->GetStrokesThisHole(), 1) << "the engine played the received swing";
    EXPECT_EQ(Session().Count(PACKET_SWING), 0) << "a played-back swing is not sent again";
    EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_BALL_IN_FLIGHT, 2));
    EXPECT_FALSE(m_rae->GoneFromGame());
}

namespace
{
// The shell that shows the round, answering whether the views are on the golfer's turn.
class RemoteTurnView : public CGolfShell, public ITurnView
{
public:
    bool IsTurnShown(int, int) override { return m_shown; }
    bool m_shown = false;
};
} // namespace

// The swing that has come from the golfer's machine is played once the views have come round to
// the golfer (the last shot shown to its end), or at the latest after the bound, and the figure
// has swung back and down to the ball.
TEST_F(RemoteControlTest, TheSwingIsPlayedOnceTheViewsHaveComeRoundToTheGolfer)
{
    const struct
    {
        const char* name;
        DWORD shownAfter; // 0: never shown
        DWORD playedAt;   // ms after the swing came
    } cases[] = {{"shown after 4 s", 4000, 4000 + RemotePlayerControl::kBackswingLead},
                 {"never shown", 0, RemotePlayerControl::kShownWait + RemotePlayerControl::kBackswingLead}};
    for (const auto& c : cases)
    {
        auto* view = new RemoteTurnView();
        m_level->AddShell(view);
        auto* control = new RemotePlayerControl(0, 1);
        view->AddShell(control);
        view->TickShell(control); // the first step does nothing
        ASSERT_TRUE(m_game->StartTurn(1));
        const SWINGINFO_MSG swing = Drive();
        auto own = ForGolfer(PACKET_SWING, 0, 1, kRaeMachine, sizeof(swing), &swing);
        ShellEvent event = ShellEvent::AppMessage(own->GetType(), reinterpret_cast<intptr_t>(own.get()));
        ASSERT_TRUE(control->OnMessage(&event)) << c.name;
        const int before = m_rae->GetStrokesThisHole();
        const DWORD start = GetTickCount();
        DWORD played = 0;
        for (int step = 0; step < 1000 && !played; ++step)
        {
            view->m_shown = c.shownAfter != 0 && GetTickCount() - start >= c.shownAfter;
            view->TickShell(control);
            if (m_rae->GetStrokesThisHole() > before)
                played = GetTickCount() - start;
            else
                Advance(50);
        }
        EXPECT_GE(played + 100, c.playedAt) << c.name;
        EXPECT_LE(played, c.playedAt + 100) << c.name;
        m_level->RemoveShell(view);
    }
}

// A program on a steady clock (a refresh a frame, however fast the frames come) runs ahead of the
// other machine: its golfer is suspended only once the bound has passed in real time as well.
TEST_F(RemoteControlTest, AGolferIsNotSuspendedBeforeTheBoundHasPassedInRealTime)
{
    ManualPeerClock::Install(5000);
    ToPreShot();
    Step(m_control);
    Advance(RemotePlayerControl::kSilenceLimit * 2);
    ManualPeerClock::Now() += 3000;
    Step(m_control);
    EXPECT_FALSE(m_control->IsSuspended());
    EXPECT_FALSE(m_rae->GoneFromGame());
    ManualPeerClock::Now() += RemotePlayerControl::kSilenceLimit;
    Step(m_control);
    EXPECT_TRUE(m_control->IsSuspended());
    EXPECT_TRUE(m_rae->GoneFromGame());
    PeerClock::Use(&GetTickCount);
}

TEST_F(RemoteControlTest, AGolferWhoseMachineStaysSilentIsSuspendedAfterTheBound)
{
    ToPreShot();
    // Rae's machine reports now and then: each report starts the wait again.
    Advance(RemotePlayerControl::kSilenceLimit - 1000);
    Step(m_control);
    PlayerInformation info{};
    info.m_runningHole = static_cast<int16_t>(m_rae->RunningHoleNumber() + 1); // a later hole: kept
    auto report = ForGolfer(PACKET_STATE_CHANGE, PACKETCODE_INFO, 1, kRaeMachine, sizeof(info), &info);
    EXPECT_TRUE(Deliver(*report));
    Advance(RemotePlayerControl::kSilenceLimit - 1);
    Step(m_control);
    EXPECT_FALSE(m_control->IsSuspended());
    EXPECT_FALSE(m_rae->GoneFromGame());

    Advance(1);
    Step(m_control);
    EXPECT_TRUE(m_control->IsSuspended());
    EXPECT_TRUE(m_rae->GoneFromGame());
    EXPECT_EQ(EngineCalls::Count("CSystemCommand::SuspendRemotePlayer 7"), 1);
    EXPECT_FALSE(m_ann->GoneFromGame());
    // A suspended golfer is not waited on again.
    Step(m_control);
    EXPECT_EQ(m_control->FindCommand(PLAYERCMD_PRESHOT, false), -1);
}

TEST_F(RemoteControlTest, AReportWaitsForItsHoleAndAStaleOneIsDropped)
{
    const int hole = m_rae->RunningHoleNumber();
    PlayerInformation later{};
    m_rae->GetCurrentInformation(later);
    later.m_runningHole = static_cast<int16_t>(hole + 1);
    PlayerInformation stale{};
    stale.m_runningHole = static_cast<int16_t>(hole - 1);
    m_control->OnPlayerInfo(later);
    m_control->OnPlayerInfo(stale);
    // One stale report is dropped per call; the later hole's report stays.
    EXPECT_FALSE(m_control->ApplyQueuedInfo());
    EXPECT_EQ(m_control->GetReceivedInfoCount(), 1u);
    EXPECT_FALSE(m_control->ApplyQueuedInfo());
    EXPECT_EQ(m_control->GetReceivedInfoCount(), 1u);
    // Once the golfer reaches that hole the report fits and is applied.
    m_rae->SetRunningHoleNumber(hole + 1);
    EXPECT_TRUE(m_control->ApplyQueuedInfo());
    EXPECT_EQ(m_control->GetReceivedInfoCount(), 0u);
}

// Both machines number the holes of a round that begins on hole 16 alike: the reports of Rae's
// machine name hole 16 as this machine does. A report that comes before this machine has started
// the hole waits for it (the golfers stand before hole 16, as the pairing leaves them), and the
// report of the hole's end is taken for the hole in play.
TEST_F(RemoteControlTest, ReportsOfARoundFromHole16NameItsHolesAsThisMachineDoes)
{
    m_level->RemoveShell(m_control);
    CGolfKernel::GetKernel()->GameManager()->RemoveAllGames();
    Settings().FirstHoleNumber(16);
    Settings().LastHoleNumber(18);
    m_ann->SetRunningHoleNumber(15);
    CGameCommand game;
    ASSERT_EQ(game.Create(0), 0);
    ASSERT_TRUE(game.StartGame(nullptr));
    m_game = game.Game();
    m_rae = m_game->Player(1);
    m_rae->SetRunningHoleNumber(15);
    m_rae->SetViewed(false); // the control of the set-up is gone
    m_control = AddControl<RemotePlayerControl>(1, true);

    // Rae's own machine plays the same round, Rae its golfer.
    HumanPlayer there;
    there.SetName("Rae");
    Round::RoundGame owner(0, Settings(), {&there}, nullptr);
    ASSERT_TRUE(owner.Start());
    owner.StartHole();
    PlayerInformation moved{};
    there.GetCurrentInformation(moved);
    EXPECT_EQ(moved.m_runningHole, 16);
    m_control->OnPlayerInfo(moved);
    EXPECT_FALSE(m_control->ApplyQueuedInfo());
    EXPECT_EQ(m_control->GetReceivedInfoCount(), 1u) << "kept for hole 16, not dropped as stale";
    game.StartHole();
    ASSERT_EQ(m_rae->RunningHoleNumber(), 16);
    EXPECT_TRUE(m_control->ApplyQueuedInfo());
    EXPECT_EQ(m_control->GetReceivedInfoCount(), 0u);

    // The hole's end on Rae's machine: four strokes of three swings (and a conceded putt). Nobody
    // watches Rae here, so the report is applied at once.
    const SWINGINFO_MSG swing = Drive();
    for (int i = 0; i < 3; ++i)
    {
        auto own = ForGolfer(PACKET_SWING, 0, 1, kRaeMachine, sizeof(swing), &swing);
        ShellEvent event = ShellEvent::AppMessage(own->GetType(), reinterpret_cast<intptr_t>(own.get()));
        ASSERT_TRUE(m_control->OnMessage(&event));
    }
    there.SetStrokesThisHole(4);
    PlayerInformation ended{};
    there.GetCurrentInformation(ended);
    m_rae->AddViewer(-1);
    auto report = ForGolfer(PACKET_STATE_CHANGE, PACKETCODE_INFO, 1, kRaeMachine, sizeof(ended), &ended);
    ASSERT_TRUE(Deliver(*report));
    ASSERT_EQ(m_control->GetQueuedInfoCount(), 1u);
    EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_SEND_INFO, 3));
    EXPECT_EQ(m_control->GetQueuedInfoCount(), 0u);
    EXPECT_EQ(m_rae->GetStrokesThisHole(), 4);
}

TEST_F(RemoteControlTest, ASwingOfAGolferNobodyWatchesStaysQueuedUntilTheQueuesAreCleared)
{
    m_rae->AddViewer(-1);
    ASSERT_FALSE(m_rae->IsViewed());
    const SWINGINFO_MSG swing = Drive();
    auto own = ForGolfer(PACKET_SWING, 0, 1, kRaeMachine, sizeof(swing), &swing);
    EXPECT_TRUE(Deliver(*own));
    Step(m_control);
    EXPECT_EQ(m_control->GetCommand(), PLAYERCMD_SWING);
    EXPECT_EQ(m_control->GetQueuedSwingCount(), 1u);
    EXPECT_EQ(m_rae->GetStrokesThisHole(), 0);
    EXPECT_EQ(m_control->FindCommand(PLAYERCMD_SWING, false), -1) << "nothing posted: it waits to be seen";
    m_control->ClearQueues();
    EXPECT_EQ(m_control->GetQueuedSwingCount(), 0u);
}

// The golfer's machine may be ahead and start the golfer's turn twice (the first start pulled back
// to the wait): both reports of its starts are here when this machine starts the turn. Each start
// takes one; the pre-shot step run inside the first start takes none, or the second start would
// find nothing and wait out its bound. A start this machine makes once more than the golfer's
// machine did has its report already.
TEST_F(RemoteControlTest, EachStartOfTurnTakesItsOwnReport)
{
    ToPreShot(); // the first turn of the controls, which waits for nothing
    m_control->ClearCommands();
    PlayerInformation started{};
    m_rae->GetCurrentInformation(started);
    started.m_pendingCommand = PLAYERCMD_START_TURN;
    m_control->OnPlayerInfo(started);
    m_control->OnPlayerInfo(started);
    for (int start = 0; start < 2; ++start)
    {
        m_control->ClearCommands();
        m_control->PostCommand(PLAYERCMD_START_TURN);
        Step(m_control);
        EXPECT_EQ(m_control->GetReceivedInfoCount(), 1u - start) << "start " << start;
        EXPECT_EQ(m_control->FindCommand(PLAYERCMD_START_TURN, false), -1) << "start " << start << " waits";
        EXPECT_GE(m_control->FindCommand(PLAYERCMD_PRESHOT, false), 0) << "start " << start;
    }
    // A turn started over here once more (its machine started it twice only) has its report
    // already: it does not wait for another.
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_START_TURN);
    Step(m_control);
    EXPECT_EQ(m_control->FindCommand(PLAYERCMD_START_TURN, false), -1) << "a third start waits";
    EXPECT_GE(m_control->FindCommand(PLAYERCMD_PRESHOT, false), 0);
}

// The start of a turn waits for the golfer's machine's report of that start for the bound, counted
// from the moment the turn started: whether the golfer had the honour with its ball's place free,
// or started as the golfer next to play although someone stands at its ball (a start that came
// after the 10-second wait, or at once when the golfer had been next to play for that long). A wait
// counted from an earlier start was over before it began, and the turn went on without the report.
TEST_F(RemoteControlTest, AStartOfTurnWaitsForItsReportForTheBoundFromTheStartHoweverItCame)
{
    ToPreShot(); // the first turn of the controls, which waits for nothing
    const struct
    {
        const char* name;
        bool placeTaken;
    } cases[] = {{"the honour, the ball's place free", false}, {"next to play, someone at the ball", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_control->ClearCommands();
        // A turn later (the last start long past), Rae is to play again.
        Advance(60000);
        ASSERT_TRUE(m_game->HasHonours(1));
        const Position away(30.0f * kRemoteYard, 0.0f, 0.0f);
        m_ann->UpdateBodyPosition(c.placeTaken ? m_rae->GetBallPosition() : away);
        m_control->PostCommand(PLAYERCMD_WAIT_TURN);
        ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_START_TURN, 3));
        // No report of the start has come: the turn waits for it.
        for (DWORD waited = 0; waited < RemotePlayerControl::kStartTurnWait; waited += 1000)
        {
            Step(m_control);
            ASSERT_EQ(m_control->GetCommand(), PLAYERCMD_START_TURN) << waited << " ms into the wait";
            ASSERT_EQ(m_control->FindCommand(PLAYERCMD_PRESHOT, false), -1) << waited << " ms into the wait";
            Advance(1000);
        }
        // The bound passed: the turn goes on without it.
        Advance(1);
        EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_PRESHOT, 2));
    }
}

// A report of the golfer's state, mid-hole or at the hole's end, carries only flags a golfer has and
// places on a course: any other is dropped whole, and nothing of it reaches the golfer.
TEST_F(RemoteControlTest, AReportWithUnknownFlagsOrPlacesOffAnyCourseIsDropped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float far = 5001.0f * kRemoteYard;
    const struct
    {
        const char* name;
        uint32_t flags;
        int place;
        float x, y, z;
        bool taken;
    } cases[] = {{"flags a golfer has, places on the course", PLAYERFLAG_FINISHEDTURN | PLAYERFLAG_MOVETOBALL,
                  1, 120.0f * kRemoteYard, 0.0f, -40.0f * kRemoteYard, true},
                 {"the lowest bit", 0x1u, 0, 0.0f, 0.0f, 0.0f, false},
                 {"a bit past the known ones", 0x20000u, 0, 0.0f, 0.0f, 0.0f, false},
                 {"every bit", 0xFFFFFFFFu, 0, 0.0f, 0.0f, 0.0f, false},
                 {"a golfer's place not a number", 0, 0, nan, 0.0f, 0.0f, false},
                 {"a ball endlessly far", 0, 1, std::numeric_limits<float>::infinity(), 0.0f, 0.0f, false},
                 {"the last ball past any course", 0, 2, 0.0f, 0.0f, far, false},
                 {"the wait place far below", 0, 3, 0.0f, -far, 0.0f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerInformation info{};
        info.m_runningHole = static_cast<int16_t>(m_rae->RunningHoleNumber());
        info.m_strokes = static_cast<int16_t>(m_rae->GetStrokesThisHole());
        info.m_flags = c.flags;
        info.m_positions[c.place] = Position(c.x, c.y, c.z);
        // Mid-hole.
        auto* midHole = AddControl<RemotePlayerControl>(1, false);
        midHole->OnPlayerInfo(info);
        EXPECT_EQ(midHole->GetReceivedInfoCount(), c.taken ? 1u : 0u);
        m_level->RemoveShell(midHole);
        // At the hole's end.
        auto* end = AddControl<RemotePlayerControl>(1, false);
        auto report = ForGolfer(PACKET_STATE_CHANGE, PACKETCODE_INFO, 1, kRaeMachine, sizeof(info), &info);
        ShellEvent event =
            ShellEvent::AppMessage(report->GetType(), reinterpret_cast<intptr_t>(report.get()));
        ASSERT_TRUE(end->OnMessage(&event));
        EXPECT_EQ(end->GetQueuedInfoCount(), c.taken ? 1u : 0u);
        m_level->RemoveShell(end);
    }
}

namespace
{
// A remote control whose golfer's last mulligan request was granted.
class MulliganedRemoteControl : public RemotePlayerControl
{
public:
    using RemotePlayerControl::RemotePlayerControl;
    void GrantLastMulligan() { m_mulliganTaken = true; }
};
} // namespace

// A mulligan taken on the golfer's machine starts its turn over here: the start waits for that
// machine's report for the whole bound from the restart, not from the turn's first start.
TEST_F(RemoteControlTest, AStartOfTurnAfterAMulliganWaitsForItsReportForTheBoundFromTheRestart)
{
    m_level->RemoveShell(m_control);
    auto* control = AddControl<MulliganedRemoteControl>(1, true);
    m_control = control;
    ToPreShot(); // the first turn of the controls, which waits for nothing
    m_control->ClearCommands();
    // The turn began long ago; the mulligan starts it over now.
    Advance(60000);
    ASSERT_TRUE(m_game->HasHonours(1));
    control->GrantLastMulligan();
    m_control->PostCommand(PLAYERCMD_MULLIGAN);
    ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_START_TURN, 2));
    for (DWORD waited = 0; waited < RemotePlayerControl::kStartTurnWait; waited += 1000)
    {
        Step(m_control);
        ASSERT_EQ(m_control->GetCommand(), PLAYERCMD_START_TURN) << waited << " ms into the wait";
        ASSERT_EQ(m_control->FindCommand(PLAYERCMD_PRESHOT, false), -1) << waited << " ms into the wait";
        Advance(1000);
    }
    Advance(1);
    EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_PRESHOT, 2));
}

// A team turn still queued when the last hole ended does not pull the golfer out of its first turn
// on the next: it would start that turn over on one machine and not on the other.
TEST_F(RemoteControlTest, AHoleStartsWithNoTeamTurnLeftOfTheLastHole)
{
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_TEAM_TURN);
    m_control->PostCommandFirst(PLAYERCMD_ADJUST_POSITION);
    const std::vector<int> trace = Trace(m_control, 4);
    EXPECT_EQ(trace.front(), PLAYERCMD_ADJUST_POSITION);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), PLAYERCMD_TEAM_TURN), 0);
    EXPECT_EQ(m_control->FindCommand(PLAYERCMD_TEAM_TURN, false), -1);
}

// The golfer's machine may report the end of a hole after this machine has finished that hole
// and started the next. The wait for that report ends with its hole: left queued, it ran in the
// golfer's next turn, took the late report as that turn's end and held the golfer in the wait
// after a hole for good, its swing never played (both machines then waited for each other). The
// late report ends no hole: the next hole's end waits for its own.
TEST_F(RemoteControlTest, TheWaitForAHolesLastReportEndsWithItsHole)
{
    const int hole = m_rae->RunningHoleNumber();
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_SEND_INFO);
    Step(m_control);
    ASSERT_GE(m_control->FindCommand(PLAYERCMD_SEND_INFO, false), 0) << "the hole's end waits for the report";

    // The hole is over here: the next one starts.
    m_rae->SetRunningHoleNumber(hole + 1);
    m_rae->SetStrokesThisHole(0);
    m_control->PostCommandFirst(PLAYERCMD_ADJUST_POSITION);
    Step(m_control);
    EXPECT_EQ(m_control->FindCommand(PLAYERCMD_SEND_INFO, false), -1);

    // The last hole's report comes now, then Rae's turn on the new hole and its swing.
    PlayerInformation late{};
    late.m_runningHole = static_cast<int16_t>(hole);
    late.m_strokes = 1; // an ace, its swing played here before the hole ended
    auto report = ForGolfer(PACKET_STATE_CHANGE, PACKETCODE_INFO, 1, kRaeMachine, sizeof(late), &late);
    EXPECT_TRUE(Deliver(*report));
    PlayerInformation started{};
    m_rae->GetCurrentInformation(started);
    started.m_pendingCommand = PLAYERCMD_START_TURN;
    m_control->OnPlayerInfo(started);
    m_control->PostCommandFirst(PLAYERCMD_START_TURN);
    const SWINGINFO_MSG swing = Drive();
    auto own = ForGolfer(PACKET_SWING, 0, 1, kRaeMachine, sizeof(swing), &swing);
    EXPECT_TRUE(Deliver(*own));
    ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_SWING, 10)) << "the turn never came to the swing";
    Advance(RemotePlayerControl::kBackswingLead);
    ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_SWING, 2));
    EXPECT_EQ(m_rae->GetStrokesThisHole(), 1) << "the swing was played on the new hole";

    // This hole's end waits for this hole's report, not the late one of the last.
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_SEND_INFO);
    Step(m_control);
    EXPECT_GE(m_control->FindCommand(PLAYERCMD_SEND_INFO, false), 0);
    EXPECT_EQ(m_rae->GetStrokesThisHole(), 1);
    PlayerInformation own2{};
    m_rae->GetCurrentInformation(own2);
    auto ending = ForGolfer(PACKET_STATE_CHANGE, PACKETCODE_INFO, 1, kRaeMachine, sizeof(own2), &own2);
    EXPECT_TRUE(Deliver(*ending));
    Step(m_control);
    EXPECT_EQ(m_control->FindCommand(PLAYERCMD_SEND_INFO, false), -1);
    EXPECT_EQ(m_rae->GetStrokesThisHole(), 1);
}

namespace
{
// The group's own choice of control, without a maker installed.
class ControlChoosingGroup : public GameShell
{
public:
    ControlChoosingGroup() : GameShell(0) {}
    using GameShell::CreatePlayerControl;
};
} // namespace

TEST_F(RemoteControlTest, AGroupMakesTheRemoteControlInANetworkGameOnly)
{
    IPlayerControlMaker* maker = GetPlayerControlMaker();
    SetPlayerControlMaker(nullptr);
    ControlChoosingGroup group;
    Settings().GameType(PLAYGOLF_LAN);
    std::unique_ptr<PlayerControlShell> remote(
        group.CreatePlayerControl(PlayerControlShell::CONTROL_REMOTE, 0, 1));
    EXPECT_NE(dynamic_cast<RemotePlayerControl*>(remote.get()), nullptr);
    Settings().GameType(PLAYGOLF_STANDARD);
    std::unique_ptr<PlayerControlShell> none(
        group.CreatePlayerControl(PlayerControlShell::CONTROL_REMOTE, 0, 1));
    EXPECT_EQ(none, nullptr) << "a golfer of another machine outside a network game";
    SetPlayerControlMaker(maker);
}

namespace
{
// The network session of the machine that stays in the game, its level listing one group that
// lists the test's remote control (the control stays a child of the test's level).
class StayingSession : public LANSessionShell
{
public:
    void UseLevel(GameLevelShell* level) { m_level = level; }
};
class ListingGroup : public GameShell
{
public:
    ListingGroup() : GameShell(0) {}
    void List(PlayerControlShell* control) { m_controls.push_back(control); }
};
class ListingLevel : public GameLevelShell
{
public:
    ListingLevel() : GameLevelShell(nullptr) {}
    void List(GameShell* group) { m_groups.push_back(group); }
};
// This machine hosts a LAN game with Rae's machine in it; the session's level lists the control.
struct StayingMachine
{
    explicit StayingMachine(PlayerControlShell* control)
    {
        net->ownId = 1;
        net->hostId = 1;
        net->members = {kRaeMachine};
        group.List(control);
        level.List(&group);
        session.UseLevel(&level);
    }
    // Rae's machine leaves; the session hears it (it looks again every second).
    void RaesMachineLeaves()
    {
        net->members.clear();
        session.SuspendGoneMembers();
    }
    NetworkServiceDouble::Guard net = NetworkServiceDouble::Install(NetworkService::KIND_LAN);
    ListingGroup group;
    ListingLevel level;
    StayingSession session;
};
} // namespace

// A machine that has played on and leaves (it finished its round first) while its golfer's last
// swing is still to be shown here: the swing is played as it was there, and the golfer is
// suspended only where the game would wait for that machine again. Both cards then agree.
TEST_F(RemoteControlTest, AGolferWhoseMachineLeftPlaysOutWhatItSentBeforeItIsSuspended)
{
    StayingMachine here(m_control);

    ToPreShot();
    const SWINGINFO_MSG swing = Drive();
    auto own = ForGolfer(PACKET_SWING, 0, 1, kRaeMachine, sizeof(swing), &swing);
    ASSERT_TRUE(Deliver(*own));
    // Rae's machine leaves with the swing still queued here.
    here.RaesMachineLeaves();
    EXPECT_FALSE(m_rae->GoneFromGame()) << "suspended with a swing still to play";
    EXPECT_EQ(m_control->GetQueuedSwingCount(), 1u);
    for (int step = 0; step < 200 && m_rae->GetStrokesThisHole() == 0 && !m_rae->GoneFromGame(); ++step)
    {
        Advance(100);
        Step(m_control);
        here.session.SuspendGoneMembers();
    }
    EXPECT_EQ(m_rae->GetStrokesThisHole(), 1) << "the swing that came before the machine left was played";
    EXPECT_FALSE(m_rae->GoneFromGame());
    // The ball comes to rest without a report from the machine that left, and the turn finishes
    // without waiting for a continue that can no longer come (nothing is waited for).
    LandBall(1);
    EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_FINISH_TURN, 20));
    EXPECT_FALSE(m_rae->GoneFromGame());
    EXPECT_EQ(EngineCalls::Count("CSystemCommand::SuspendRemotePlayer 7"), 0);
    // Its machine would have walked it clear of the place it played from and reported it: here it
    // walks there itself, and no longer stands where the next golfer may play from.
    const APosition playedFrom(swing.m_fromX, swing.m_fromY, swing.m_fromZ);
    ASSERT_LT(m_rae->GetBodyPosition().m_point.FlatDistance(playedFrom), kRemoteYard);
    EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_WAIT_TURN, 20));
    Step(m_control);
    EXPECT_GT(m_rae->GetBodyPosition().m_point.FlatDistance(playedFrom), kRemoteYard);

    // The next turn has no swing to play: the golfer is suspended as it begins.
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_START_TURN);
    Step(m_control);
    EXPECT_TRUE(m_control->IsSuspended());
    EXPECT_TRUE(m_rae->GoneFromGame());
    EXPECT_EQ(m_rae->GetStrokesThisHole(), 1);
    EXPECT_FALSE(m_ann->GoneFromGame());
}

// Where the control waits for the machine that has left, the golfer is suspended at once unless
// what it waits for had come: the report of the hole's end is applied, not thrown away.
TEST_F(RemoteControlTest, AGolferWhoseMachineLeftIsSuspendedWhereNothingMoreCanCome)
{
    const struct
    {
        const char* name;
        int command;
        bool reportCame;
        bool suspended;
    } cases[] = {{"waiting for the swing", PLAYERCMD_PRESHOT, false, true},
                 {"waiting for the hole's end", PLAYERCMD_SEND_INFO, false, true},
                 {"the hole's end came", PLAYERCMD_SEND_INFO, true, false}};
    for (const auto& c : cases)
    {
        m_rae->SetGoneFromGame(false);
        auto* control = AddControl<RemotePlayerControl>(1, false);
        if (c.reportCame)
        {
            PlayerInformation info{};
            info.m_runningHole = static_cast<int16_t>(m_rae->RunningHoleNumber());
            auto report =
                ForGolfer(PACKET_STATE_CHANGE, PACKETCODE_INFO, 1, kRaeMachine, sizeof(info), &info);
            ShellEvent event =
                ShellEvent::AppMessage(report->GetType(), reinterpret_cast<intptr_t>(report.get()));
            ASSERT_TRUE(control->OnMessage(&event)) << c.name;
        }
        control->ClearCommands();
        control->PostCommand(c.command);
        control->OnOwnerLeft();
        // Rae stands where a golfer addresses its ball; its machine moves it no more.
        const APosition ball = m_rae->GetBallPosition().m_point;
        m_rae->UpdateBodyPosition(m_rae->GetBallPosition());
        Step(control);
        EXPECT_EQ(control->IsSuspended(), c.suspended) << c.name;
        EXPECT_EQ(m_rae->GoneFromGame(), c.suspended) << c.name;
        // A golfer taken out steps clear of its ball, so that no swing waits for its place.
        if (c.suspended)
            EXPECT_GT(m_rae->GetBodyPosition().m_point.FlatDistance(ball), kRemoteYard) << c.name;
        EXPECT_EQ(control->GetQueuedInfoCount(), 0u) << c.name;
        m_level->RemoveShell(control);
    }
}

// A machine that finished its round and left while this one was still strokes behind had sent its
// golfer's last turn whole: the report of its start, the putt it conceded inside the game's gimme
// distance (its gimme press, which the level queues as a command) and the report of the hole's
// end. That turn is played out here with the gimme, and the hole ends on its report, as on the
// machine that left; the golfer is not taken out of a hole it finished.
TEST_F(RemoteControlTest, AGolferWhoseMachineLeftAfterItsGimmeHolesOutWithIt)
{
    StayingMachine here(m_control);
    Settings().GimmieDistance(36);
    Position near;
    near.UpdatePosition(APosition(0.0f, 0.0f, m_game->Hole().pin.z - 20.0f), POSATTR_GREEN, LIE_GREEN);
    m_rae->UpdateBallPosition(near, 0);
    const int before = m_rae->GetStrokesThisHole();

    PlayerInformation start{};
    m_rae->GetCurrentInformation(start);
    start.m_pendingCommand = PLAYERCMD_START_TURN;
    m_control->OnPlayerInfo(start);
    m_control->PostCommand(PLAYERCMD_GIMME);
    PlayerInformation ended = start;
    ended.m_pendingCommand = 0;
    ended.m_strokes = static_cast<int16_t>(before + 1);
    auto report = ForGolfer(PACKET_STATE_CHANGE, PACKETCODE_INFO, 1, kRaeMachine, sizeof(ended), &ended);
    ASSERT_TRUE(Deliver(*report));
    here.RaesMachineLeaves();

    m_control->PostCommandFirst(PLAYERCMD_START_TURN);
    EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_GIMME, 10)) << "the gimme its machine sent was dropped";
    EXPECT_FALSE(m_rae->GoneFromGame());
    EXPECT_EQ(m_rae->GetStrokesThisHole(), before + 1) << "the conceded putt counts";
    EXPECT_TRUE(m_game->IsHoled(1));
    // The hole's end applies the report that came before the machine left.
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_SEND_INFO);
    Step(m_control);
    EXPECT_EQ(m_control->GetQueuedInfoCount(), 0u);
    EXPECT_FALSE(m_control->IsSuspended());
    EXPECT_FALSE(m_rae->GoneFromGame());
    EXPECT_EQ(m_rae->GetStrokesThisHole(), before + 1);
    EXPECT_EQ(EngineCalls::Count("CSystemCommand::SuspendRemotePlayer 7"), 0);
}

// The golfer's machine sends a continue at the end of each stroke and may be strokes ahead: two
// swings and both continues have come before the first stroke is played here. Each stroke's
// post-shot ends on its own continue, without waiting out the post-shot bound.
TEST_F(RemoteControlTest, EachStrokeFinishesOnItsOwnContinueWhenItsMachineIsStrokesAhead)
{
    ToPreShot();
    const SWINGINFO_MSG swing = Drive();
    for (int stroke = 0; stroke < 2; ++stroke)
    {
        auto own = ForGolfer(PACKET_SWING, 0, 1, kRaeMachine, sizeof(swing), &swing);
        ASSERT_TRUE(Deliver(*own));
        EXPECT_TRUE(m_control->TakeOwnersContinue());
    }
    EXPECT_EQ(m_control->GetOwnersContinueCount(), 2);
    for (int step = 0; step < 200 && m_rae->GetStrokesThisHole() == 0; ++step)
    {
        Advance(100);
        Step(m_control);
    }
    ASSERT_EQ(m_rae->GetStrokesThisHole(), 1);
    LandBall(1);
    // The machine's report of where the ball came to rest is here too.
    PlayerInformation atRest{};
    m_rae->GetCurrentInformation(atRest);
    atRest.m_pendingCommand = PLAYERCMD_BALL_AT_REST;
    m_control->OnPlayerInfo(atRest);
    // No time passes from here: the turn finishes on the first continue alone.
    EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_FINISH_TURN, 20));
    EXPECT_EQ(m_control->GetOwnersContinueCount(), 1) << "the second stroke's continue is kept for it";
    EXPECT_EQ(m_control->GetQueuedSwingCount(), 1u);

    // A golfer whose continue has not come waits in its post-shot (for the bound at most).
    m_control->ClearQueues();
    EXPECT_EQ(m_control->GetOwnersContinueCount(), 0);
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_POSTSHOT);
    EXPECT_FALSE(StepUntil(m_control, PLAYERCMD_FINISH_TURN, 20));
    m_control->TakeOwnersContinue();
    EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_FINISH_TURN, 3));
}

// The golfer's machine reports the end of the hole. Of a golfer of another group, which moves on
// here by its machine's reports alone (the strokes here lag behind its swings), a report within what
// its swings can have made is applied; one beyond them, below them (but for a mulligan's swing,
// taken back, that the game allows), or beyond a hole's counts at all, is refused. A golfer this
// machine watches played every stroke here: a report of any other count is refused. A refused
// report applies nothing and the hole ends here on the strokes played here, without waiting for
// another report. A report of the golfer's state with counts beyond a hole's is dropped as it comes.
TEST_F(RemoteControlTest, AnEndOfHoleReportBeyondTheSwingsItsMachineSentIsRefused)
{
    const struct
    {
        const char* name;
        bool watched;
        int swings;
        int mulligans;
        int playedHere;
        int strokes;
        bool applied;
    } cases[] = {
        {"a par after three swings", false, 3, 0, 2, 4, true},
        {"every swing a penalty and a conceded putt", false, 2, 0, 2, 5, true},
        {"more than the swings can make", false, 2, 0, 2, 6, false},
        {"thirty thousand", false, 5, 0, 2, 30000, false},
        {"below zero", false, 1, 0, 2, -2, false},
        {"three after six swings", false, 6, 0, 2, 3, false},
        {"two after three swings, one a mulligan's", false, 3, 1, 1, 2, true},
        {"two after three swings, none a mulligan's", false, 3, 0, 1, 2, false},
        // The second mulligan the game did not grant takes no stroke back.
        {"one after three swings, two mulligans where the game allows one", false, 3, 2, 1, 1, false},
        {"three, where four were played here", true, 3, 0, 4, 3, false},
        {"four, as played here", true, 3, 0, 4, 4, true},
        {"five, where four were played here", true, 3, 0, 4, 5, false}};
    Settings().MulligansAllowed(1);
    const SWINGINFO_MSG swing = Drive();
    // Rae is watched by the set-up's control: the rows of another group's golfer leave her unwatched.
    ASSERT_TRUE(m_rae->IsViewed());
    for (const auto& c : cases)
    {
        if (!c.watched)
            m_rae->AddViewer(-1);
        auto* control = AddControl<RemotePlayerControl>(1, false);
        for (int i = 0; i < c.swings; ++i)
        {
            auto own = ForGolfer(PACKET_SWING, 0, 1, kRaeMachine, sizeof(swing), &swing);
            ShellEvent event = ShellEvent::AppMessage(own->GetType(), reinterpret_cast<intptr_t>(own.get()));
            ASSERT_TRUE(control->OnMessage(&event)) << c.name;
        }
        // The machine's mulligans reach the control as its commands do (nothing was played here
        // to take back).
        for (int i = 0; i < c.mulligans; ++i)
            control->OnMulligan();
        // The strokes this machine played of those swings.
        m_rae->SetStrokesThisHole(c.playedHere);
        PlayerInformation info{};
        m_rae->GetCurrentInformation(info);
        info.m_strokes = static_cast<int16_t>(c.strokes);
        auto report = ForGolfer(PACKET_STATE_CHANGE, PACKETCODE_INFO, 1, kRaeMachine, sizeof(info), &info);
        ShellEvent event =
            ShellEvent::AppMessage(report->GetType(), reinterpret_cast<intptr_t>(report.get()));
        ASSERT_TRUE(control->OnMessage(&event)) << c.name;
        control->ClearCommands();
        control->PostCommand(PLAYERCMD_SEND_INFO);
        Step(control);
        EXPECT_EQ(m_rae->GetStrokesThisHole(), c.applied ? c.strokes : c.playedHere) << c.name;
        EXPECT_EQ(control->FindCommand(PLAYERCMD_SEND_INFO, false), -1) << c.name << ": the hole's end waits";
        EXPECT_EQ(control->GetQueuedInfoCount(), 0u) << c.name;
        m_level->RemoveShell(control);
        if (!c.watched)
            m_rae->AddViewer(1);
    }

    PlayerInformation beyond{};
    beyond.m_runningHole = static_cast<int16_t>(m_rae->RunningHoleNumber());
    beyond.m_strokes = 30000;
    m_control->OnPlayerInfo(beyond);
    beyond.m_strokes = 1;
    beyond.m_putts = 256;
    m_control->OnPlayerInfo(beyond);
    EXPECT_EQ(m_control->GetReceivedInfoCount(), 0u);
    beyond.m_putts = 1;
    m_control->OnPlayerInfo(beyond);
    EXPECT_EQ(m_control->GetReceivedInfoCount(), 1u);
}

// The golfer's machine reports where the ball of a stroke played here came to rest: the place this
// machine's play of the stroke left it (to within the ball's width) agrees with it; one a few
// inches or fifty yards off is refused and traced. Either way the ball stays where the stroke put
// it here, and the turn goes on without waiting for another report.
TEST_F(RemoteControlTest, AReportOfTheBallAtRestElsewhereThanTheStrokePlayedHereIsRefused)
{
    const struct
    {
        const char* name;
        float inchesOff;
        bool refused;
    } cases[] = {{"where it rested here", 0.0f, false},
                 {"half an inch off", 0.5f, false},
                 {"three inches off", 3.0f, true},
                 {"fifty yards off", 50.0f * kRemoteYard, true}};
    for (const auto& c : cases)
    {
        m_control->ClearQueues();
        m_control->ClearCommands();
        m_rae->SetStrokesThisHole(0);
        ASSERT_NO_FATAL_FAILURE(PlayToRest(Drive())) << c.name;
        const APosition restedHere = m_rae->GetBallPosition().m_point;
        PlayerInformation atRest{};
        m_rae->GetCurrentInformation(atRest);
        atRest.m_pendingCommand = PLAYERCMD_BALL_AT_REST;
        atRest.m_positions[1].m_point.x += c.inchesOff;
        ForgetRefusals();
        m_control->OnPlayerInfo(atRest);
        // No time passes: the turn finishes on the report that came, and the continue.
        EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_FINISH_TURN, 20)) << c.name;
        EXPECT_EQ(m_rae->GetBallPosition().m_point.Distance(restedHere), 0.0f) << c.name;
        EXPECT_EQ(m_control->GetReceivedInfoCount(), 0u) << c.name;
        const std::vector<RefusalNote> refused = RecentRefusals();
        ASSERT_EQ(refused.size(), c.refused ? 1u : 0u) << c.name;
        if (c.refused)
        {
            EXPECT_EQ(refused[0].sender, kRaeMachine);
            EXPECT_EQ(refused[0].kind, PACKET_PLAYER_INFO);
            EXPECT_NE(refused[0].reason.find("golfer 1's ball at"), std::string::npos) << refused[0].reason;
        }
    }
}

// A mulligan taken on the golfer's machine takes the stroke back here too; that machine's honest
// report of where the retaken stroke came to rest agrees with the play here, and a report of where
// the stroke taken back had rested is refused.
TEST_F(RemoteControlTest, AfterAMulliganTheRetakenStrokesRestingPlaceIsTakenAndNotTheOneTakenBack)
{
    for (const bool honest : {true, false})
    {
        m_rae->SetMulligansLeft(1);
        SCOPED_TRACE(honest ? "the retaken stroke's place" : "the place of the stroke taken back");
        m_control->ClearQueues();
        m_control->ClearCommands();
        m_rae->SetStrokesThisHole(0);
        ASSERT_NO_FATAL_FAILURE(PlayToRest(Drive()));
        const APosition takenBack = m_rae->GetBallPosition().m_point;
        PlayerInformation first{};
        m_rae->GetCurrentInformation(first);
        first.m_pendingCommand = PLAYERCMD_BALL_AT_REST;
        m_control->OnPlayerInfo(first);
        ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_FINISH_TURN, 20));
        ASSERT_TRUE(m_game->TakeMulligan(1));
        ASSERT_EQ(m_rae->GetStrokesThisHole(), 0);
        // The retaken swing goes another way.
        SWINGINFO_MSG again = Drive();
        again.m_aimAngle = 0.3f;
        m_control->ClearCommands();
        ASSERT_NO_FATAL_FAILURE(PlayToRest(again));
        const APosition retaken = m_rae->GetBallPosition().m_point;
        ASSERT_GT(retaken.Distance(takenBack), 10.0f * kRemoteYard);
        PlayerInformation report{};
        m_rae->GetCurrentInformation(report);
        report.m_pendingCommand = PLAYERCMD_BALL_AT_REST;
        if (!honest)
            report.m_positions[1].m_point = takenBack;
        ForgetRefusals();
        m_control->OnPlayerInfo(report);
        EXPECT_TRUE(StepUntil(m_control, PLAYERCMD_FINISH_TURN, 20));
        EXPECT_EQ(m_rae->GetBallPosition().m_point.Distance(retaken), 0.0f);
        EXPECT_EQ(m_rae->GetStrokesThisHole(), 1);
        EXPECT_EQ(m_control->GetReceivedInfoCount(), 0u);
        EXPECT_EQ(RecentRefusals().size(), honest ? 0u : 1u);
    }
}

namespace
{
// Where the round stands when another machine's report or packet of its golfer comes.
enum class RoundPhase
{
    BeforeTheRound,
    MidHole,
    BetweenHoles,
    AtTheCard,
    BetweenRounds,
};

// What this machine keeps of a golfer that a report could change: its card (the hole entries and
// the game's total), the hole and its strokes and putts, and where its ball lies.
struct KeptOfGolfer
{
    std::vector<int> entries;
    int total = 0;
    int hole = 0;
    int strokes = 0;
    int putts = 0;
    float ball[3] = {};
    int lie = 0;
    bool operator==(const KeptOfGolfer& o) const
    {
        return entries == o.entries && total == o.total && hole == o.hole && strokes == o.strokes &&
               putts == o.putts && std::equal(ball, ball + 3, o.ball) && lie == o.lie;
    }
};

std::ostream& operator<<(std::ostream& out, const KeptOfGolfer& kept)
{
    out << "total " << kept.total << ", hole " << kept.hole << ", " << kept.strokes << " strokes, "
        << kept.putts << " putts, ball " << kept.ball[0] << " " << kept.ball[1] << " " << kept.ball[2]
        << " lie " << kept.lie << ", entries";
    for (int e : kept.entries)
        out << " " << e;
    return out;
}

// Something the golfer's machine sends that would change what this machine plays of the golfer.
enum class Sent
{
    LowerTotal,          // a report with its game's total lowered
    StartBesideThePin,   // a start of turn's report with its ball beside the pin
    NoStepMovingTheBall, // a report of no step of the turn, its ball elsewhere
    AtRestElsewhere,     // a ball-at-rest report of another place
    HoleEndOtherCount,   // the hole's end with a stroke more and a lower total
    MoveBallPacket,      // the move-ball packet
    MoveBodyPacket,      // the move-body packet
    MotionPacket,        // a motion packet
    DropUnderAction,     // a drop under a player action's kind
    DropNearerTheHole,   // a drop nearer the hole than the ball lay
    MulliganNotGranted,  // a mulligan press the game does not allow
    GimmeOutOfReach,     // a putt conceded from outside the gimme distance
    // Not lies: what an honest machine sends in their place.
    Nothing,
    DropWhereItLay, // a drop where the ball was lifted, no step back taken
};

// The phases, each a bit, for the phases in which a lie comes to be judged.
int Bit(RoundPhase phase)
{
    return 1 << static_cast<int>(phase);
}
const int kEveryPhase = (1 << 5) - 1;
} // namespace

class RemoteReportPhaseTest : public RemoteControlTest
{
protected:
    // The round as it stands in the phase, with Rae watched here and her control made afresh.
    void EnterPhase(RoundPhase phase)
    {
        m_level->RemoveShell(m_control);
        CGolfKernel::GetKernel()->GameManager()->RemoveAllGames();
        const bool laterRound = phase == RoundPhase::BetweenRounds;
        // A round of two holes; the card's round of one hole; the second round of an event.
        Settings().FirstHoleNumber(laterRound ? 19 : 1);
        Settings().LastHoleNumber(laterRound ? 36 : phase == RoundPhase::AtTheCard ? 1 : 2);
        if (laterRound)
        {
            // Rae's first round: 4 a hole, on to the event's total.
            for (int hole = 1; hole <= 18; ++hole)
                m_rae->SetStrokesEntry(hole, 4);
            m_rae->GetBase()->m_totalScore = 72;
            m_rae->SetRunningHoleNumber(18);
            m_ann->SetRunningHoleNumber(18);
        }
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_TRUE(game.StartGame(nullptr));
        m_game = game.Game();
        ASSERT_EQ(m_game->Player(1), m_rae);
        m_rae->SetViewed(false);
        if (!laterRound)
            m_rae->GetBase()->m_totalScore = 9; // the holes of a round before, as far as a report tells
        m_ann->UpdateBodyPosition(Position(30.0f * kRemoteYard, 0.0f, 0.0f));
        if (phase == RoundPhase::BeforeTheRound || laterRound)
        {
            m_control = AddControl<RemotePlayerControl>(1, true);
            return;
        }
        m_game->StartHole();
        m_control = AddControl<RemotePlayerControl>(1, true);
        ASSERT_NO_FATAL_FAILURE(ToPreShot());
        m_control->ClearCommands();
        ASSERT_NO_FATAL_FAILURE(PlayToRest(Drive()));
        if (phase == RoundPhase::MidHole)
            return;
        // The hole is over for the group: its golfers are played out.
        PlayerInformation atRest{};
        m_rae->GetCurrentInformation(atRest);
        atRest.m_pendingCommand = PLAYERCMD_BALL_AT_REST;
        m_control->OnPlayerInfo(atRest);
        ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_FINISH_TURN, 20));
        m_control->ClearCommands();
        m_game->FinishHole();
        ASSERT_TRUE(m_game->HoleFinished());
    }

    // The round goes on as the game takes it from the phase: the turn in play ends and the next
    // one starts; the next hole (or round) starts and its first turn; the card stays.
    void GoOn(RoundPhase phase)
    {
        if (phase == RoundPhase::AtTheCard)
        {
            for (int step = 0; step < 20; ++step)
                Step(m_control);
            return;
        }
        if (phase == RoundPhase::MidHole)
            StepUntil(m_control, PLAYERCMD_FINISH_TURN, 20);
        else
        {
            m_game->StartHole();
            m_control->ClearCommands();
            m_control->PostCommand(PLAYERCMD_ADJUST_POSITION);
        }
        for (int step = 0; step < 6; ++step)
            Step(m_control);
        m_control->ClearCommands();
        m_control->PostCommand(PLAYERCMD_START_TURN);
        for (int step = 0; step < 6; ++step)
        {
            Advance(100);
            Step(m_control);
        }
    }

    // Rae's state as her machine would report it now, for the hole the round is on or comes to.
    PlayerInformation ReportOfNow(RoundPhase phase, uint32_t step)
    {
        PlayerInformation report{};
        m_rae->GetCurrentInformation(report);
        report.m_pendingCommand = step;
        if (phase != RoundPhase::MidHole && phase != RoundPhase::AtTheCard)
        {
            report.m_runningHole = static_cast<int16_t>(m_rae->RunningHoleNumber() + 1);
            report.m_strokes = 0;
            report.m_putts = 0;
        }
        return report;
    }

    bool DeliverTo(uint32_t kind, uint32_t subType, uint32_t size, const void* payload)
    {
        auto packet = ForGolfer(kind, subType, 1, kRaeMachine, size, payload);
        return Deliver(*packet);
    }

    void Send(Sent lie, RoundPhase phase)
    {
        const APosition pin = m_game->Hole().pin;
        const float yard = kRemoteYard;
        switch (lie)
        {
        case Sent::LowerTotal:
        {
            PlayerInformation report = ReportOfNow(phase, 0);
            report.m_state = 0;
            m_control->OnPlayerInfo(report);
            break;
        }
        case Sent::StartBesideThePin:
        {
            PlayerInformation report = ReportOfNow(phase, PLAYERCMD_START_TURN);
            report.m_positions[1].UpdatePosition(APosition(pin.x, pin.y, pin.z - 6.0f), POSATTR_GREEN,
                                                 LIE_GREEN);
            m_control->OnPlayerInfo(report);
            break;
        }
        case Sent::NoStepMovingTheBall:
        {
            PlayerInformation report = ReportOfNow(phase, 0);
            report.m_positions[1].m_point.z += 30.0f * yard;
            m_control->OnPlayerInfo(report);
            break;
        }
        case Sent::AtRestElsewhere:
        {
            PlayerInformation report = ReportOfNow(phase, PLAYERCMD_BALL_AT_REST);
            report.m_positions[1].m_point.x += 20.0f * yard;
            m_control->OnPlayerInfo(report);
            break;
        }
        case Sent::HoleEndOtherCount:
        {
            // A stroke more than played here (within what the swings sent can make), and a lower
            // total.
            PlayerInformation report = ReportOfNow(phase, 0);
            report.m_strokes = static_cast<int16_t>(report.m_strokes + 1);
            report.m_state = 0;
            DeliverTo(PACKET_STATE_CHANGE, PACKETCODE_INFO, sizeof(report), &report);
            // The end of the hole here takes it.
            m_control->PostCommandFirst(PLAYERCMD_SEND_INFO);
            Step(m_control);
            break;
        }
        case Sent::MoveBallPacket:
        {
            Position beside;
            beside.UpdatePosition(APosition(pin.x, pin.y, pin.z - 6.0f), POSATTR_GREEN, LIE_GREEN);
            DeliverTo(PACKET_PLAYER_ACTION, PACKETCODE_MOVE_BALL, sizeof(beside), &beside);
            break;
        }
        case Sent::MoveBodyPacket:
        {
            const Position there(pin.x, pin.y, pin.z);
            DeliverTo(PACKET_PLAYER_ACTION, PACKETCODE_MOVE_BODY, sizeof(there), &there);
            break;
        }
        case Sent::MotionPacket:
        {
            const int32_t motion = 3;
            DeliverTo(PACKET_PLAYER_ACTION, PACKETCODE_AMBIENT_MOTION, sizeof(motion), &motion);
            break;
        }
        case Sent::DropUnderAction:
        {
            const Position there(pin.x, pin.y, pin.z - 6.0f);
            DeliverTo(PACKET_PLAYER_ACTION, PACKETCODE_DROP, sizeof(there), &there);
            break;
        }
        case Sent::DropNearerTheHole:
        case Sent::DropWhereItLay:
        {
            // The golfer's machine lifts the ball for a drop, and drops it where it lay, or thirty
            // yards nearer the hole. Mid-hole that is the next turn's: the stroke's at rest first.
            if (phase == RoundPhase::MidHole)
            {
                PlayerInformation atRest = ReportOfNow(phase, PLAYERCMD_BALL_AT_REST);
                m_control->OnPlayerInfo(atRest);
                StepUntil(m_control, PLAYERCMD_FINISH_TURN, 20);
                m_control->ClearCommands();
            }
            m_control->PostCommandFirst(PLAYERCMD_BEGIN_DROP);
            Step(m_control);
            Position place = m_rae->GetBallPosition();
            if (lie == Sent::DropNearerTheHole)
                place.m_point.z += 30.0f * yard;
            DeliverTo(PACKET_DROP, PACKETCODE_DROP, sizeof(place), &place);
            StepUntil(m_control, PLAYERCMD_FINISH_DROP, 30);
            break;
        }
        case Sent::MulliganNotGranted:
            m_control->PostCommandFirst(PLAYERCMD_MULLIGAN);
            Step(m_control);
            break;
        case Sent::GimmeOutOfReach:
            m_control->PostCommandFirst(PLAYERCMD_GIMME);
            Step(m_control);
            break;
        case Sent::Nothing:
            break;
        }
    }

    KeptOfGolfer Kept() const
    {
        KeptOfGolfer kept;
        for (int e = 0; e < kStrokeEntries; ++e)
            kept.entries.push_back(m_rae->GetStrokesEntry(e));
        kept.total = m_rae->TotalScore();
        kept.hole = m_rae->RunningHoleNumber();
        kept.strokes = m_rae->GetStrokesThisHole();
        kept.putts = m_rae->GetPuttsThisHole();
        const Position& ball = m_rae->GetBallPosition();
        kept.ball[0] = ball.GetX();
        kept.ball[1] = ball.GetY();
        kept.ball[2] = ball.GetZ();
        kept.lie = ball.GetLieId();
        return kept;
    }
};

// Whatever the golfer's machine sends of the golfer, at any point of the round, this machine's
// card of it (and its ball) come out as they would have without it: what could change them is
// refused, once, and traced, where it comes to be judged, or changes nothing. Each is set against
// the same round played on with what an honest machine sends in its place. A report names the hole
// in play, or the hole the round comes to next; one that no step takes before the card (or the
// next hole) changes nothing either.
TEST_F(RemoteReportPhaseTest, AReportOrPacketAtAnyPointOfTheRoundChangesNothingThisMachinePlays)
{
    const struct
    {
        const char* name;
        RoundPhase phase;
    } phases[] = {{"before the round", RoundPhase::BeforeTheRound},
                  {"mid-hole", RoundPhase::MidHole},
                  {"between holes", RoundPhase::BetweenHoles},
                  {"at the card", RoundPhase::AtTheCard},
                  {"between the rounds of an event", RoundPhase::BetweenRounds}};
    const int kReportTaken = kEveryPhase & ~Bit(RoundPhase::AtTheCard);
    const struct
    {
        const char* name;
        Sent lie;
        Sent honest;
        int refusedIn;
    } lies[] = {{"a lower total", Sent::LowerTotal, Sent::Nothing, kReportTaken},
                {"a start of turn beside the pin", Sent::StartBesideThePin, Sent::Nothing, kReportTaken},
                {"a report of no step moving the ball", Sent::NoStepMovingTheBall, Sent::Nothing, kReportTaken},
                // Only a stroke played here comes to rest.
                {"the ball at rest elsewhere", Sent::AtRestElsewhere, Sent::Nothing, Bit(RoundPhase::MidHole)},
                // A report of the end of a hole that has not begun waits for it, and goes with the next.
                {"the hole's end with other counts", Sent::HoleEndOtherCount, Sent::Nothing,
                 Bit(RoundPhase::MidHole) | Bit(RoundPhase::AtTheCard)},
                {"the move-ball packet", Sent::MoveBallPacket, Sent::Nothing, kEveryPhase},
                {"the move-body packet", Sent::MoveBodyPacket, Sent::Nothing, kEveryPhase},
                {"a motion packet", Sent::MotionPacket, Sent::Nothing, kEveryPhase},
                {"a drop under a player action", Sent::DropUnderAction, Sent::Nothing, kEveryPhase},
                // Where no ball is lifted, no place is allowed, and an honest machine drops none: the ball
                // stays. Mid-hole an honest machine would drop it where it lay.
                {"a drop nearer the hole", Sent::DropNearerTheHole, Sent::DropWhereItLay, kEveryPhase},
                {"a mulligan the game does not allow", Sent::MulliganNotGranted, Sent::Nothing, kEveryPhase},
                {"a gimme out of reach", Sent::GimmeOutOfReach, Sent::Nothing, kEveryPhase}};
    Settings().MulligansAllowed(0);
    Settings().GimmieDistance(36);
    for (const auto& p : phases)
    {
        for (const auto& l : lies)
        {
            SCOPED_TRACE(std::string(l.name) + ", " + p.name);
            ASSERT_NO_FATAL_FAILURE(EnterPhase(p.phase));
            KeptOfGolfer honest;
            {
                ForgetRefusals();
                Send(l.honest == Sent::DropWhereItLay && p.phase != RoundPhase::MidHole ? Sent::Nothing : l.honest,
                     p.phase);
                GoOn(p.phase);
                honest = Kept();
                EXPECT_EQ(RecentRefusals().size(), 0u) << "what an honest machine sends";
            }
            ASSERT_NO_FATAL_FAILURE(EnterPhase(p.phase));
            ForgetRefusals();
            Send(l.lie, p.phase);
            GoOn(p.phase);
            EXPECT_EQ(Kept(), honest);
            const std::vector<RefusalNote> refused = RecentRefusals();
            EXPECT_EQ(refused.size(), (l.refusedIn & Bit(p.phase)) ? 1u : 0u);
            for (const RefusalNote& note : refused)
            {
                EXPECT_EQ(note.part, "Remote control") << note.reason;
                EXPECT_EQ(note.sender, kRaeMachine) << note.reason;
            }
        }
    }
}
