// A computer golfer's turn on a real engine game: the swing found by the engine's computer golfer
// and played 3,500 ms later, the continue 300 ms after the shot (at once when play is hurried),
// giving up the hole, and the turn of a golfer nobody watches passed through send-info.

#include "ControlsFixture.h"

#include "Engine/SituationCommand.h"
#include "Game/Round/TurnView.h"

namespace
{
constexpr float kYard = 36.0f;

class ComputerControlTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (HasFatalFailure())
            return;
        m_bot = AddComputer("Bot");
        m_ann = AddHuman("Ann");
        StartGame();
        m_ann->UpdateBodyPosition(Position(30.0f * kYard, 0.0f, 0.0f));
        // The level turns the continue into the end of the turn.
        Session().m_onPacket = [this](const NetworkPacket& packet)
        {
            int32_t id = 0;
            if (packet.GetType() == PACKET_TOOLBAR && packet.ReadInt32Payload(id) && id == 28205 && m_control)
                m_control->PostCommandFirst(PLAYERCMD_FINISH_TURN);
        };
    }
    // Puts the computer golfer's ball on the green at a distance (inches) from the pin.
    void PutOnGreen(float inches)
    {
        Position at;
        at.UpdatePosition(APosition(0.0f, 0.0f, m_game->Hole().pin.z - inches), POSATTR_GREEN, LIE_GREEN);
        m_bot->UpdateBallPosition(at, 0);
        m_bot->UpdateBodyPosition(at);
    }

    AIGolfer* m_bot = nullptr;
    CPlayer* m_ann = nullptr;
    ComputerPlayerControl* m_control = nullptr;
};

TEST_F(ComputerControlTest, AWatchedComputerGolferSwingsThreeAndAHalfSecondsAfterFindingItsSwing)
{
    m_control = AddControl<ComputerPlayerControl>(0, true);
    m_control->PostCommand(PLAYERCMD_WAIT_TURN);
    const DWORD found = GetTickCount();
    EXPECT_EQ(Trace(m_control, 3), (std::vector<int>{117, 109, 103}));
    EXPECT_EQ(m_bot->GetStrokesThisHole(), 0);
    EXPECT_GT(m_bot->GetSwing().m_power, 0.0f) << "the engine's computer golfer found a swing";
    // Its figure is told when the swing comes, to take the club back in time; the stroke clears it.
    EXPECT_TRUE(m_game->LastFlight(0).swingPlanned);
    EXPECT_EQ(m_game->LastFlight(0).swingDueAt, found + 3500);
    Advance(3499);
    Step(m_control);
    EXPECT_EQ(m_control->GetCommand(), 103);
    EXPECT_EQ(m_bot->GetStrokesThisHole(), 0);
    Advance(1);
    EXPECT_EQ(Trace(m_control, 3), (std::vector<int>{103, 118, 118}));
    EXPECT_EQ(m_bot->GetStrokesThisHole(), 1);
    EXPECT_FALSE(m_game->LastFlight(0).swingPlanned);
    // The flight holds until the ball lands where it is shown.
    LandBall(0);
    EXPECT_EQ(Trace(m_control, 3), (std::vector<int>{118, 126, 108}));
    EXPECT_GT(m_bot->GetDistanceHit(), 180.0f) << "a strong computer golfer's drive";
    EXPECT_EQ(Session().Count(PACKET_SWING), 1);

    // The continue 300 ms after the first post-shot step.
    Advance(300);
    Step(m_control);
    EXPECT_EQ(Session().Count(PACKET_TOOLBAR), 0);
    Advance(1);
    Step(m_control);
    EXPECT_EQ(Session().Count(PACKET_TOOLBAR), 1);
    EXPECT_EQ(Trace(m_control, 1), (std::vector<int>{110}));
    EXPECT_TRUE(m_game->IsTurnFinished(0));
}

// A watched computer golfer holds its shot's club from its turn's start, as the club panel shows
// it: the club of the swing it has found (on the tee, here a six iron), not the putter it holed out
// with on the hole before, before the ball is struck.
TEST_F(ComputerControlTest, AWatchedComputerGolferHoldsTheClubOfItsSwingFromItsTurnsStart)
{
    const int kSixIronSlot = 6; // the standard bag's place of club 13
    m_game->SetSwingChooser(
        [](CPlayer&, const Round::HoleSetup&, SWINGINFO_MSG& swing)
        {
            swing.m_club = kSixIronSlot;
            swing.m_power = 0.8f;
            return true;
        });
    m_bot->CPlayer::SetLastClub(kPutterClub);
    m_control = AddControl<ComputerPlayerControl>(0, true);
    m_control->PostCommand(PLAYERCMD_WAIT_TURN);
    ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_START_TURN));
    EXPECT_EQ(m_bot->GetStrokesThisHole(), 0);
    EXPECT_EQ(m_bot->GetLastClub(), ClubOfBagSlot(kSixIronSlot));
    ASSERT_TRUE(StepUntil(m_control, PLAYERCMD_SWING));
    EXPECT_EQ(m_bot->GetStrokesThisHole(), 0);
    EXPECT_EQ(m_bot->GetLastClub(), ClubOfBagSlot(kSixIronSlot));
}

// The shell that shows the round, answering whether the views are on the golfer's turn.
class TurnViewDouble : public CGolfShell, public ITurnView
{
public:
    bool IsTurnShown(int, int) override { return m_shown; }
    bool m_shown = false;
};

// The golfer stands at address while the views come round to it (the last shot still shown, the
// camera on its way): its swing is timed from the moment it is shown, or goes at the latest when
// the views never come.
TEST_F(ComputerControlTest, AWatchedComputerGolferSwingsThreeAndAHalfSecondsAfterItIsShown)
{
    const struct
    {
        const char* name;
        DWORD shownAfter; // 0: never shown
        DWORD swingAt;    // ms after the turn's start
    } cases[] = {{"shown after 6 s", 6000, 9500}, {"never shown", 0, 15000 + 3500}};
    for (const auto& c : cases)
    {
        auto* view = new TurnViewDouble();
        m_level->AddShell(view);
        m_game->Player(0)->AddViewer(1);
        m_control = new ComputerPlayerControl(0, 0);
        view->AddShell(m_control);
        view->TickShell(m_control); // the first step does nothing
        ASSERT_TRUE(m_game->StartTurn(0));
        m_control->PostCommand(PLAYERCMD_START_TURN);
        const DWORD start = GetTickCount();
        DWORD struck = 0;
        for (int step = 0; step < 1000 && !struck; ++step)
        {
            view->m_shown = c.shownAfter != 0 && GetTickCount() - start >= c.shownAfter;
            view->TickShell(m_control);
            if (m_bot->GetStrokesThisHole() > 0)
                struck = GetTickCount() - start;
            else
            {
                EXPECT_TRUE(m_game->LastFlight(0).swingPlanned) << c.name;
                EXPECT_GT(m_game->LastFlight(0).swingDueAt, GetTickCount()) << c.name;
                Advance(50);
            }
        }
        EXPECT_GE(struck + 100, c.swingAt) << c.name;
        EXPECT_LE(struck, c.swingAt + 100) << c.name;
        m_level->RemoveShell(view);
        m_bot->SetStrokesThisHole(0);
    }
}

TEST_F(ComputerControlTest, HurriedPlayContinuesAtTheFirstPostShotStep)
{
    AIValues::SetAcceleratePlay(true);
    m_control = AddControl<ComputerPlayerControl>(0, true);
    m_control->PostCommand(PLAYERCMD_START_TURN);
    Step(m_control);
    Advance(3500);
    EXPECT_EQ(Trace(m_control, 2), (std::vector<int>{103, 118}));
    LandBall(0);
    EXPECT_EQ(Trace(m_control, 3), (std::vector<int>{118, 126, 110}));
    EXPECT_EQ(Session().Count(PACKET_TOOLBAR), 1);

    // Hurried addressing flushes the animations instead of scripting, and unaddresses at once.
    const int flushes = CModelManager::Get()->GetFlushCount();
    m_control->ClearCommands();
    m_control->PostCommand(PLAYERCMD_ADDRESS_BALL);
    Step(m_control);
    EXPECT_TRUE(m_control->IsBallAddressed());
    m_control->PostCommand(PLAYERCMD_UNADDRESS_BALL);
    Step(m_control);
    EXPECT_FALSE(m_control->IsBallAddressed());
    EXPECT_EQ(CModelManager::Get()->GetFlushCount(), flushes + 2);
    EXPECT_EQ(m_control->GetQueueLength(), 0);
}

TEST_F(ComputerControlTest, AGolferNobodyWatchesPassesItsTurnThroughSendInfo)
{
    m_control = AddControl<ComputerPlayerControl>(0, false);
    m_control->PostCommand(PLAYERCMD_START_TURN);
    m_control->PostCommand(PLAYERCMD_PRESHOT);
    Step(m_control);
    EXPECT_EQ(m_bot->GetStrokesThisHole(), 1) << "the engine settled the shot";
    EXPECT_TRUE(m_bot->FinishedTurn());
    EXPECT_TRUE(m_bot->Postshot());
    EXPECT_EQ(m_control->GetQueueLength(), 1);
    EXPECT_EQ(m_control->PeekCommand(), PLAYERCMD_ADJUST_POSITION_LATER);
    EXPECT_EQ(Session().Count(PACKET_INFO_SENT), 1);
    EXPECT_EQ(Session().Count(PACKET_STATE_CHANGE, PACKETCODE_INFO), 1);
    EXPECT_EQ(Session().Count(PACKET_SWING), 0);
}

TEST_F(ComputerControlTest, GivingUpTheHoleFollowsTheGimmeDistanceAndThePickUp)
{
    struct Case
    {
        const char* what;
        int gimme;
        float inches;
        int strokes;
        bool swings;
        bool holed;
        bool pickedUp;
        int gameType = 0; // 0: the game as the test set it up
    } cases[] = {
        {"gimme 0, a short putt", 0, 10.0f, 2, true, false, false},
        {"gimme 0, picks up", 0, 10.0f, 10, false, false, true},
        {"inside the gimme", 24, 20.0f, 2, false, true, false},
        {"outside the gimme", 24, 30.0f, 2, true, false, false},
        // With other machines in the game nothing is given up (they would never hear of it and
        // would wait for the golfer's next swing for ever): the golfer putts on.
        {"LAN game, inside the gimme", 36, 20.0f, 3, true, false, false, PLAYGOLF_LAN},
        {"Internet game, at the pick-up", 0, 10.0f, 10, true, false, false, PLAYGOLF_INTERNET},
    };
    // The game type is put back however the test ends.
    struct TypeKept
    {
        CGameSettings& settings;
        const int type;
        ~TypeKept() { settings.GameType(type); }
    } kept{Settings(), Settings().GameType()};
    const int gameType = kept.type;
    m_control = AddControl<ComputerPlayerControl>(0, true);
    for (const Case& c : cases)
    {
        m_game->StartHole();
        Settings().GameType(c.gameType ? c.gameType : gameType);
        Settings().GimmieDistance(c.gimme);
        PutOnGreen(c.inches);
        m_bot->SetStrokesThisHole(c.strokes);
        const int gimmies = m_bot->GetGimmiesUsed();
        m_control->ClearCommands();
        ASSERT_TRUE(PlayerCommand(0, 0).StartTurn());
        m_control->PostCommand(PLAYERCMD_PRESHOT);
        Step(m_control);
        Step(m_control);
        EXPECT_EQ(m_control->FindCommand(PLAYERCMD_SWING, false) >= 0, c.swings) << c.what;
        // A hole given up ends the turn; a golfer who swings is still in it.
        EXPECT_EQ(m_game->InUnfinishedTurn(0), c.swings) << c.what;
        EXPECT_EQ(m_control->FindCommand(PLAYERCMD_PRESHOT, false) >= 0, false) << c.what;
        m_game->PlayHole(); // the engine takes up the hole given up
        EXPECT_EQ(m_game->IsHoled(0), c.holed) << c.what;
        EXPECT_EQ(m_game->IsPickedUp(0), c.pickedUp) << c.what;
        EXPECT_EQ(m_bot->GetGimmiesUsed() - gimmies, c.swings ? 0 : 1) << c.what;
    }
}

TEST_F(ComputerControlTest, AGolferNobodyWatchesGivesUpTheHoleOnceAsAWatchedOneDoes)
{
    struct Case
    {
        const char* what;
        int gimme;
        float inches;
        int strokes;
        bool holed;
        bool pickedUp;
    } cases[] = {
        {"inside the gimme", 36, 30.0f, 2, true, false},
        {"picks up", 0, 300.0f, 10, false, true},
        {"outside the gimme: plays on", 36, 60.0f, 2, false, false},
    };
    m_control = AddControl<ComputerPlayerControl>(0, false);
    for (const Case& c : cases)
    {
        m_game->StartHole();
        Settings().GimmieDistance(c.gimme);
        PutOnGreen(c.inches);
        m_bot->SetStrokesThisHole(c.strokes);
        const int gimmies = m_bot->GetGimmiesUsed();
        // The group sends the information in every step until the hole is over.
        for (int step = 0; step < 3; ++step)
        {
            m_control->SendCommand(PLAYERCMD_SEND_INFO);
            m_game->PlayHole();
        }
        const bool givenUp = c.holed || c.pickedUp;
        if (c.holed)
            EXPECT_TRUE(m_game->IsHoled(0)) << c.what;
        EXPECT_EQ(m_game->IsPickedUp(0), c.pickedUp) << c.what;
        EXPECT_EQ(m_bot->GetGimmiesUsed() - gimmies, givenUp ? 1 : 0) << c.what;
        // A conceded putt counts one stroke; a golfer outside the gimme putts.
        if (c.holed)
            EXPECT_EQ(m_bot->GetStrokesThisHole(), c.strokes + 1) << c.what;
        if (!givenUp)
            EXPECT_GT(m_bot->GetStrokesThisHole(), c.strokes) << c.what << ": the engine played its putts";
    }
}

TEST_F(ComputerControlTest, AComputerGolferThatMustDropTakesFairwayReliefFirst)
{
    m_control = AddControl<ComputerPlayerControl>(0, true);
    m_bot->MustDropNextSwing(true);
    m_control->PostCommand(PLAYERCMD_START_TURN);
    EXPECT_EQ(Trace(m_control, 3), (std::vector<int>{109, 113, 124}));
    EXPECT_FALSE(m_bot->MustDropNextSwing());
    EXPECT_EQ(Session().Count(PACKET_DROP, PACKETCODE_DROP), 1);
}
} // namespace
