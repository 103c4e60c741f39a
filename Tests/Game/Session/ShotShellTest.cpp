// The team shot panel: its rows, the choice it sends, the preview, the waiting panel and its
// 1.5 s on the clock, and that only one panel is ever up.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Game/App/AppShell.h"
#include "Game/App/LocalSessionShell.h"
#include "Game/Round/ShotShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/SystemCommand.h"
#include "Platform/Win/Clock.h"
#include "Support/DisplayedProgramFixture.h"

#include <gtest/gtest.h>

namespace
{
constexpr float kYard = 36.0f;

struct SentPacket
{
    uint32_t kind;
    uint32_t subType;
    uint32_t gameId;
    uint32_t playerId;
    int32_t payload;
};

// The session of the test: it notes every packet and, like the level, applies a shot choice.
class ChoiceSession : public LocalSessionShell
{
public:
    bool OnMessage(ShellEvent* event) override
    {
        if (event->message == 0 && event->param == MSG_NETWORK_PACKET && event->data)
        {
            auto* packet = event->GetData<PacketCore>();
            SentPacket sent{packet->GetType(), packet->GetSubType(), packet->GetGameID(),
                            packet->GetPlayerID(), -1};
            packet->ReadInt32Payload(sent.payload);
            m_sent.push_back(sent);
            if (m_apply && sent.subType == PACKETCODE_SHOT_CHOICE)
                PlayerCommand(static_cast<int>(sent.gameId), sent.payload).SelectShot(sent.payload);
            return true;
        }
        return LocalSessionShell::OnMessage(event);
    }
    std::vector<SentPacket> m_sent;
    bool m_apply = true;
};

class ChoiceFactory : public RecordingScreenFactory
{
public:
    using RecordingScreenFactory::RecordingScreenFactory;
    SessionShell* CreateSession(SessionShell::Kind) override
    {
        m_session = new ChoiceSession();
        return m_session;
    }
    ChoiceSession* m_session = nullptr;
};

class ShotShellTest : public DisplayedProgramTest
{
protected:
    ShotShellTest()
    {
        m_kernel.BootStrap(&m_display, nullptr);
        m_top = new CAppShell(nullptr);
        m_top->SetScreenFactory(&m_factory);
        POINT origin{0, 0};
        SIZE size{800, 600};
        m_top->Move(&origin, &size);
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->FlushSelectedPlayers();
        m_settings->GameType(PLAYGOLF_STANDARD);
        m_settings->TypeOfPlay(TYPEOFPLAY_TEAM_SHOT_SELECT);
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(18);
        m_top->CreateSession();
        m_session = m_factory.m_session;
        m_top->ClearCommands();
    }

    ~ShotShellTest() override
    {
        delete m_top;
        for (CPlayer* p : m_golfers)
            p->SetTeam(nullptr);
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->FlushSelectedPlayers();
    }

    CPlayer* AddGolfer(const char* name, int kind)
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(kind);
        ref->GetPlayer()->SetName(name);
        ref->GetPlayer()->Pairing(0);
        m_settings->GetSelectedPlayers().Add(ref);
        m_golfers.push_back(ref->GetPlayer());
        return ref->GetPlayer();
    }

    static void Join(CTeam& team, std::initializer_list<CPlayer*> members)
    {
        team.SetTeamNumber(CTeam::NextTeamNumber());
        for (CPlayer* p : members)
        {
            team.GetPlayerArray().Add(p);
            p->GetBase()->m_teamNumber = team.GetTeamNumber();
            p->SetTeam(&team);
        }
    }

    static void PlaceBall(CPlayer* p, float yardsFromTee)
    {
        Position at(0.0f, 0.0f, yardsFromTee * kYard);
        at.SetLie(LIE_FAIRWAY);
        p->UpdateBallPosition(at, 0);
    }

    // Six golfers in the game's order Ann, Bea, Cid, Dan, Eve, Fay. The honoured side is Ann,
    // Bea, Cid and Fay: Bea has quit and Cid has no ball, so the panel shows Ann and Fay only.
    // Fay's ball lies nearer the hole.
    void StartTeamGame(int honouredKind)
    {
        CTeam::ResetTeamNumbers();
        CPlayer* ann = AddGolfer("Ann", honouredKind);
        CPlayer* bea = AddGolfer("Bea", honouredKind);
        CPlayer* cid = AddGolfer("Cid", honouredKind);
        CPlayer* dan = AddGolfer("Dan", PLAYERKIND_AI);
        CPlayer* eve = AddGolfer("Eve", PLAYERKIND_AI);
        CPlayer* fay = AddGolfer("Fay", honouredKind);
        ASSERT_EQ(m_game.Create(0), 0);
        ASSERT_TRUE(m_game.StartGame(nullptr));
        // The game makes its sides when it starts; these are given in their place.
        Join(m_honoured, {ann, bea, cid, fay});
        Join(m_others, {dan, eve});
        m_game.StartHole();
        ASSERT_EQ(m_game.GetTeamWithHonors(), &m_honoured);
        PlaceBall(ann, 200.0f);
        PlaceBall(bea, 300.0f);
        PlaceBall(cid, 310.0f);
        PlaceBall(fay, 250.0f);
        bea->MarkQuitter(true);
        cid->SetBallInPlay(false);
    }

    template <class Panel> Panel* Open()
    {
        auto* panel = new Panel(m_top, 0);
        m_top->AddShell(panel);
        return panel;
    }

    // One step of the panel as the top shell runs it; false when the panel has gone.
    bool Step(CShell* panel) { return m_top->TickShell(panel); }

    CGolfKernel m_kernel;
    ChoiceFactory m_factory{&m_log};
    CAppShell* m_top = nullptr;
    ChoiceSession* m_session = nullptr;
    CGameSettings* m_settings = nullptr;
    CGameCommand m_game{0};
    CTeam m_honoured;
    CTeam m_others;
    std::vector<CPlayer*> m_golfers;
};

TEST_F(ShotShellTest, RowsShowTheSidesBallsAndAChoiceSendsTheGolferOfThatRow)
{
    StartTeamGame(PLAYERKIND_HUMAN);
    ShotShell* panel = Open<ShotShell>();

    // Golfers without a ball and those who quit have no row; each row knows its golfer.
    ASSERT_NE(panel->GetList(), nullptr);
    ASSERT_EQ(panel->GetList()->GetRowCount(), 2);
    EXPECT_EQ(panel->GetRowPlayers(), (std::vector<int>{0, 5}));
    const std::string first = panel->GetList()->GetListInfo()->GetRow(0).GetString();
    EXPECT_EQ(first.rfind("Ann\t", 0), 0u) << first;
    EXPECT_NE(first.find("\tFairway"), std::string::npos) << first;
    // The side's nearest ball is offered first.
    EXPECT_EQ(panel->GetList()->GetSelection(), 1);

    // Row 1 is Fay, the sixth golfer of the game, not Bea (the team's second).
    panel->SelectShot(1);
    ASSERT_EQ(m_session->m_sent.size(), 1u);
    const SentPacket& sent = m_session->m_sent[0];
    EXPECT_EQ(sent.kind, uint32_t(PACKET_PLAYER_ACTION));
    EXPECT_EQ(sent.subType, uint32_t(PACKETCODE_SHOT_CHOICE));
    EXPECT_EQ(sent.gameId, 0u);
    EXPECT_EQ(sent.playerId, 5u);
    EXPECT_EQ(sent.payload, 5);
    EXPECT_EQ(m_honoured.PeekShotSelection(), 3); // Fay's place in the side
    EXPECT_EQ(panel->PeekCommand(), -1);

    // The choice goes out once, however often it is asked for again.
    panel->SelectShot(0);
    panel->SendCommand(ShotShell::CMD_SELECT);
    EXPECT_EQ(m_session->m_sent.size(), 1u);
}

TEST_F(ShotShellTest, ARowThatShowsNobodySendsNothingAndThePanelStays)
{
    StartTeamGame(PLAYERKIND_HUMAN);
    ShotShell* panel = Open<ShotShell>();
    for (int row : {-1, 2, 5})
    {
        panel->SelectShot(row);
        EXPECT_TRUE(m_session->m_sent.empty()) << row;
        EXPECT_EQ(panel->FindCommand(-1, false), -1) << row;
    }
    // Nothing highlighted: the select button and Forward wait for a row.
    panel->GetList()->SetSelection(-1, false);
    panel->SendCommand(ShotShell::CMD_SELECT);
    panel->OnForward();
    EXPECT_TRUE(m_session->m_sent.empty());
    EXPECT_TRUE(Step(panel));

    // The highlighted row is what the select button (or a double click) chooses.
    panel->GetList()->SetSelection(0, false);
    panel->SendCommand(ShotShell::CMD_SELECT);
    ASSERT_EQ(m_session->m_sent.size(), 1u);
    EXPECT_EQ(m_session->m_sent[0].payload, 0);
    EXPECT_EQ(panel->GetList()->GetDoubleClickId(), ShotShell::CMD_SELECT);
    EXPECT_FALSE(Step(panel));
}

TEST_F(ShotShellTest, PreviewAimsTheCameraAtTheBallOfTheHighlightedRow)
{
    StartTeamGame(PLAYERKIND_HUMAN);
    ShotShell* panel = Open<ShotShell>();
    EngineCalls::Clear();
    panel->GetList()->SetSelection(1, false);
    panel->SendCommand(ShotShell::CMD_PREVIEW);
    EXPECT_EQ(EngineCalls::Count("CCameraCommand::Attach 5 0 5"), 1);
    EXPECT_EQ(EngineCalls::Count("CCameraCommand::Target 5 0 5"), 1);
    EXPECT_TRUE(m_session->m_sent.empty());
    EXPECT_EQ(panel->FindCommand(-1, false), -1);
}

TEST_F(ShotShellTest, OnlyOnePanelIsUpAtATime)
{
    StartTeamGame(PLAYERKIND_HUMAN);
    EXPECT_EQ(ShotShell::GetOpenPanel(), nullptr);
    ShotShell* panel = Open<ShotShell>();
    EXPECT_EQ(ShotShell::GetOpenPanel(), panel);
    auto* second = new ShotWaitShell(m_top, 0);
    EXPECT_EQ(ShotShell::GetOpenPanel(), panel);
    delete second;
    EXPECT_EQ(ShotShell::GetOpenPanel(), panel);
    panel->SelectShot(0);
    EXPECT_FALSE(Step(panel));
    EXPECT_EQ(ShotShell::GetOpenPanel(), nullptr);
}

TEST_F(ShotShellTest, AWaitingPanelOfASideThatChoosesItselfSendsOnceAndShowsTheChoiceOnTheClock)
{
    // Nobody at this machine plays for the side: it chooses its nearest ball itself.
    StartTeamGame(PLAYERKIND_AI);
    ShotWaitShell* panel = Open<ShotWaitShell>();
    EXPECT_EQ(panel->GetShellCount(), 1); // the list alone: no buttons

    const DWORD start = GetTickCount();
    EXPECT_TRUE(Step(panel));
    ASSERT_EQ(m_session->m_sent.size(), 1u);
    EXPECT_EQ(m_session->m_sent[0].payload, 5);
    EXPECT_TRUE(panel->IsShowingChoice());
    EXPECT_EQ(panel->GetList()->GetSelection(), 1);
    // The window thread was not held: no time passed in the step.
    EXPECT_EQ(GetTickCount(), start);

    ProcessClock::Advance(ShotShell::ChoiceShownMs - 1);
    EXPECT_TRUE(Step(panel));
    EXPECT_EQ(m_session->m_sent.size(), 1u);
    ProcessClock::Advance(1);
    EXPECT_FALSE(Step(panel));
}

TEST_F(ShotShellTest, AWaitingPanelShowsAChoiceMadeElsewhere)
{
    // A golfer of this machine plays for the side, so the side does not choose by itself.
    StartTeamGame(PLAYERKIND_HUMAN);
    ShotWaitShell* panel = Open<ShotWaitShell>();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Step(panel));
        ProcessClock::Advance(1000);
    }
    EXPECT_TRUE(m_session->m_sent.empty());
    EXPECT_FALSE(panel->IsShowingChoice());

    // The other machine's choice arrives: Ann's ball.
    PlayerCommand(0, 0).SelectShot(0);
    EXPECT_TRUE(Step(panel));
    EXPECT_EQ(panel->GetList()->GetSelection(), 0);
    ProcessClock::Advance(ShotShell::ChoiceShownMs);
    EXPECT_FALSE(Step(panel));
    EXPECT_TRUE(m_session->m_sent.empty());
}
TEST_F(ShotShellTest, LeavingThePanelPlaysTheSidesNearestBallSoTheSideIsNeverLeftWithout)
{
    // The side cannot play on without a ball: leaving the panel (Escape) with no row highlighted
    // chooses the side's nearest ball, Fay's.
    StartTeamGame(PLAYERKIND_HUMAN);
    ShotShell* panel = Open<ShotShell>();
    panel->GetList()->SetSelection(-1, false);
    EXPECT_TRUE(panel->OnDone());
    ASSERT_EQ(m_session->m_sent.size(), 1u);
    EXPECT_EQ(m_session->m_sent[0].payload, 5);
    EXPECT_EQ(m_honoured.PeekShotSelection(), 3);
    EXPECT_FALSE(Step(panel));
}
} // namespace
