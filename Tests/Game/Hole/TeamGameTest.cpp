// A team game played in the program itself: a quick-started one-hole game of Team Shot Select
// between the player's golfer with a computer partner and a side of two computer golfers, on the
// manual clock with the swing camera and the on-course panel. The player swings with the click
// meter and chooses the side's ball on the team shot panel with its select button; the computer
// side chooses its ball itself on the waiting panel. Nothing is drawn in 3D. And a Team Scramble of
// two computer sides that nobody watches, where each side chooses its ball at once.

#include "Support/StartedProgramFixture.h"
#include "NearestPower.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/OnCourse/CameraShell.h"
#include "Game/OnCourse/RoundViewMaker.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/PlayerControlShell.h"
#include "Game/Round/ShotShell.h"
#include "Platform/CourseData/HoleTerrain.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferStore.h"
#include "Engine/Round/PhysicsShots.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "Engine/TriClickMeter.h"
#include "Platform/DXWrap/Render3D.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// A namespace of its own: the hole tests are compiled together, and their helpers share names.
namespace teamgame
{
constexpr float kYard = 36.0f;
constexpr DWORD kRise = TriClickMeter::kRiseTime;
// More shots of the side than this are a hole that does not end.
constexpr int kMostSideShots = 12;

template <class T> T* FindShell(CShell* shell)
{
    if (!shell)
        return nullptr;
    if (T* found = dynamic_cast<T*>(shell))
        return found;
    auto* golf = dynamic_cast<CGolfShell*>(shell);
    for (int i = 0; golf && i < golf->GetShellCount(); ++i)
        if (T* found = FindShell<T>(golf->GetShellAt(i)))
            return found;
    return nullptr;
}

void Press(POINT at)
{
    HostInput::MouseButton(WM_LBUTTONDOWN, at.x, at.y);
    HostInput::MouseButton(WM_LBUTTONUP, at.x, at.y);
}

// What the test saw of one choice of a side's ball.
struct Choice
{
    int chosen = -1;       // the game's index of the golfer whose ball was chosen
    APosition ball;        // where that ball lay
    std::vector<int> rows; // the golfers the panel listed
};

class TeamGameTest : public StartedProgramTest
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_top->SetScreenFactory(GetProgramScreenFactory());
        InstallRoundViewMaker();
        SeedRandom(20261215);
        PlayerReference* own = GolferStore::DefaultHumanGolfer();
        ASSERT_NE(own, nullptr);
        const std::string name = own->GetPlayer()->GetName();
        delete own;
        std::string error;
        ASSERT_TRUE(GolferStore::ChooseGolfers({name, "Mara Kettle", "Oskar Brandt", "Ines Corval"}, error))
            << error;
        CGameSettings defaults;
        defaults.LoadDefaultSettings();
        defaults.TypeOfPlay(TYPEOFPLAY_TEAM_SHOT_SELECT);
        defaults.FirstHoleNumber(1);
        defaults.LastHoleNumber(1);
        ASSERT_TRUE(defaults.SaveDefaultSettings());
    }
    void TearDown() override { SetRoundViewMaker(nullptr); }

    // Every panel that opened, and the choices the sides made.
    std::set<ShotShell*> m_panels;
    std::set<ShotShell*> m_waitPanels;
    std::vector<Choice> m_choices;

    void BeforeTick() override
    {
        ShotShell* open = ShotShell::GetOpenPanel();
        if (open)
        {
            (dynamic_cast<ShotWaitShell*>(open) ? m_waitPanels : m_panels).insert(open);
            m_lastRows = open->GetRowPlayers();
        }
        // A side's choice, once each: the side keeps it until one of its golfers plays again.
        Round::RoundGame* game = Game();
        if (!game)
            return;
        for (int i = 0; i < game->NumPlayers(); ++i)
        {
            CTeam* side = game->Player(i)->GetTeam();
            if (!side || !side->IsChoiceMade() ||
                side->GetPlayerArray().GetAt(side->PeekShotSelection()) != game->Player(i))
                continue;
            const APosition ball = game->Player(i)->GetBallPosition().m_point;
            auto last = m_lastChoice.find(side);
            if (last != m_lastChoice.end() && last->second.chosen == i &&
                last->second.ball.FlatDistance(ball) < 1.0f)
                continue;
            Choice choice;
            choice.chosen = i;
            choice.ball = ball;
            // The rows of the panel the choice was made on.
            choice.rows = m_lastRows;
            m_lastRows.clear();
            m_choices.push_back(choice);
            m_lastChoice[side] = choice;
        }
    }
    std::vector<int> m_lastRows;
    std::map<CTeam*, Choice> m_lastChoice;

    GameLevelShell* Level() { return FindShell<GameLevelShell>(m_top); }
    Round::RoundGame* Game()
    {
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        return kernel ? kernel->GameManager()->GetGame(0) : nullptr;
    }
    int HumanIndex()
    {
        Round::RoundGame* game = Game();
        for (int i = 0; game && i < game->NumPlayers(); ++i)
            if (game->Player(i)->IsLocalHuman())
                return i;
        return -1;
    }
    PlayerControlShell* Control(int player)
    {
        GameLevelShell* level = Level();
        return level && !level->GetGroups().empty() ? level->GetGroups().front()->FindPlayerControl(player)
                                                    : nullptr;
    }
    bool ReadyToSwing(int player)
    {
        PlayerControlShell* control = Control(player);
        CameraShell* camera = Level() ? Level()->GetCamera() : nullptr;
        return control && camera && control->GetCommand() == PLAYERCMD_PRESHOT &&
               PlayerCommand(0, player).AtBallPosition() && !camera->GetCameraCommand().IsTransition() &&
               camera->FindCommand(CAMERA_VIEW_SWING, false) < 0 && camera->GetCommand() != CAMERA_VIEW_SWING;
    }
    // The team shot panel of this machine's side (not a waiting panel).
    ShotShell* ChoicePanel()
    {
        ShotShell* open = ShotShell::GetOpenPanel();
        return open && !dynamic_cast<ShotWaitShell*>(open) ? open : nullptr;
    }

    bool GolferOnScreen(CPlayer* golfer, POINT& at)
    {
        Render3D* renderer = GetGlobalRenderer();
        if (!renderer)
            return false;
        const APosition ball = golfer->GetBallPosition().m_point;
        const APosition pin = golfer->GetHolePin();
        const float dx = pin.x - ball.x, dz = pin.z - ball.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        if (length <= 0.0f)
            return false;
        const APosition body(ball.x - dz / length * 26.0f, ball.y + 36.0f, ball.z + dx / length * 26.0f);
        float x = 0.0f, y = 0.0f;
        if (!renderer->GlobalToScreen(body.x, body.y, body.z, &x, &y, true))
            return false;
        at = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
        return x >= 0.0f && y >= 0.0f && x < renderer->Width() && y < renderer->Height();
    }

    // The meter's power that brings the ball nearest the pin with the club the caddie gave.
    float ChoosePower(CPlayer* golfer) { return HoleTests::PowerNearestThePin(*Game(), *golfer, m_physics); }

    // The three clicks of the meter on the golfer, then the stroke is played.
    bool Swing(int player)
    {
        CPlayer* golfer = Game()->Player(player);
        POINT at{};
        if (!GolferOnScreen(golfer, at))
        {
            ADD_FAILURE() << "the golfer is nowhere on the screen";
            return false;
        }
        const float power = ChoosePower(golfer);
        const int strokes = golfer->GetStrokesThisHole();
        TriClickMeter* meter = golfer->ClickMeter();
        if (!meter)
        {
            ADD_FAILURE() << "no click meter";
            return false;
        }
        HostInput::MouseMove(at.x, at.y);
        Run(100);
        // The marker leaves the zero mark at the press, whichever frame takes it.
        const DWORD first = GetTickCount();
        Press(at);
        if (!RunUntil([&] { return meter->IsRunning(); }, 2000, 10))
        {
            ADD_FAILURE() << "the meter did not start";
            return false;
        }
        const DWORD rise = static_cast<DWORD>(std::lround(power * kRise));
        Run(first + rise - GetTickCount());
        Press(at);
        Run(rise);
        Press(at);
        if (!RunUntil([&] { return golfer->GetStrokesThisHole() > strokes || Game()->IsDone(player); }, 1000,
                      10))
        {
            ADD_FAILURE() << "the swing was not played";
            return false;
        }
        return true;
    }

    // The select button of the team shot panel, pressed as a player presses it.
    void PressSelect(ShotShell* panel)
    {
        // The button's place in the panel's layout, scaled with the screen.
        const float scale = panel->GetScale();
        const POINT at{static_cast<LONG>((ShotShell::OriginX + (327 + 448) / 2) * scale),
                       static_cast<LONG>((ShotShell::OriginY + (155 + 176) / 2) * scale)};
        HostInput::MouseMove(at.x, at.y);
        Run(100);
        Press(at);
    }

    Round::PhysicsShots m_physics;
};

TEST_F(TeamGameTest, APlayerAndAPartnerPlayTheHoleFromTheBallsTheSidesChoose)
{
    m_top->HandleCommandLine("/QUICKSTART");
    ASSERT_TRUE(RunUntil([&] { return HumanIndex() >= 0 && Control(HumanIndex()) != nullptr; }, 20000))
        << "the round did not start";
    Round::RoundGame* game = Game();
    ASSERT_EQ(game->NumPlayers(), 4);
    const int human = HumanIndex();
    CTeam* side = game->Player(human)->GetTeam();
    ASSERT_NE(side, nullptr) << "the game made no sides";
    ASSERT_EQ(side->GetSize(), 2);
    int partner = -1;
    std::vector<int> others;
    for (int i = 0; i < 4; ++i)
    {
        CTeam* team = game->Player(i)->GetTeam();
        ASSERT_NE(team, nullptr) << i;
        ASSERT_EQ(team->GetSize(), 2) << i;
        if (i != human && team == side)
            partner = i;
        else if (team != side)
            others.push_back(i);
    }
    ASSERT_GE(partner, 0);
    ASSERT_EQ(others.size(), 2u);
    ASSERT_NE(game->Player(others[0])->GetTeam(), side);

    int sideShots = 0;
    int choicesHere = 0;
    while (!game->IsDone(human) && sideShots < kMostSideShots)
    {
        ASSERT_TRUE(RunUntil([&] { return ReadyToSwing(human) || ChoicePanel() || game->IsDone(human); },
                             10 * 60 * 1000))
            << "neither the player's turn nor the side's choice came after " << sideShots << " shots";
        if (game->IsDone(human))
            break;
        if (ShotShell* panel = ChoicePanel())
        {
            // Both golfers of the side have played its shot: the panel lists their balls, and the
            // player takes the one it offers, the side's nearest.
            EXPECT_EQ(panel->GetRowPlayers().size(), 2u);
            const int row = panel->GetList() ? panel->GetList()->GetSelection() : -1;
            ASSERT_GE(row, 0);
            const int chosen = panel->GetRowPlayers()[static_cast<size_t>(row)];
            const APosition ball = game->Player(chosen)->GetBallPosition().m_point;
            EXPECT_EQ(game->NextToPlay(), -1) << "a golfer plays while the side chooses";
            PressSelect(panel);
            ASSERT_TRUE(RunUntil([&] { return ShotShell::GetOpenPanel() != panel; }, 2000))
                << "the select button chose nothing";
            ++choicesHere;
            // The side plays on from the chosen ball, with its strokes.
            for (int member : {human, partner})
            {
                if (game->IsDone(member))
                    continue;
                EXPECT_LT(game->Player(member)->GetBallPosition().m_point.FlatDistance(ball), 1.0f) << member;
                EXPECT_EQ(game->Player(member)->GetStrokesThisHole(),
                          game->Player(chosen)->GetStrokesThisHole());
            }
            continue;
        }
        ++sideShots;
        ASSERT_TRUE(Swing(human)) << "side shot " << sideShots;
    }
    ASSERT_TRUE(game->IsDone(human)) << "the side's ball is not in the cup after " << sideShots << " shots";
    EXPECT_GE(choicesHere, 1) << "the team shot panel never opened";
    EXPECT_FALSE(m_waitPanels.empty()) << "the computer side's choice was never shown";

    // The hole's end: each side's golfers count the same strokes, those of the side's ball.
    ASSERT_TRUE(RunUntil([&] { return game->HoleFinished() || game->IsEndOfRound(); }, 10 * 60 * 1000))
        << "the hole did not end";
    const int sideScore = game->Player(human)->GetStrokesEntry(1);
    EXPECT_GT(sideScore, 0);
    EXPECT_EQ(game->Player(partner)->GetStrokesEntry(1), sideScore);
    const int otherScore = game->Player(others[0])->GetStrokesEntry(1);
    EXPECT_GT(otherScore, 0);
    EXPECT_EQ(game->Player(others[1])->GetStrokesEntry(1), otherScore);

    // Every choice was a ball of the side that made it, and the computer side made choices of its own.
    int computerChoices = 0;
    for (const Choice& choice : m_choices)
    {
        if (game->Player(choice.chosen)->GetTeam() != side)
            ++computerChoices;
        for (int row : choice.rows)
            EXPECT_EQ(game->Player(row)->GetTeam(), game->Player(choice.chosen)->GetTeam());
    }
    EXPECT_GE(computerChoices, 1);
}

// Team Scramble between two sides of computer golfers that nobody watches: each side plays each
// shot with both its golfers and plays on from the ball it chooses itself, so that between the
// program's steps a side's golfers still on the hole always lie at one ball, and the round ends.
class UnwatchedTeamGameTest : public StartedProgramTest
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_top->SetScreenFactory(GetProgramScreenFactory());
        SetRoundViewMaker(nullptr);
        SeedRandom(20261216);
        std::string error;
        ASSERT_TRUE(
            GolferStore::ChooseGolfers({"Mara Kettle", "Oskar Brandt", "Ines Corval", "Dex Halloran"}, error))
            << error;
        CGameSettings defaults;
        defaults.LoadDefaultSettings();
        defaults.TypeOfPlay(TYPEOFPLAY_6);
        defaults.FirstHoleNumber(1);
        defaults.LastHoleNumber(3);
        ASSERT_TRUE(defaults.SaveDefaultSettings());
    }

    Round::RoundGame* Game()
    {
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        return kernel ? kernel->GameManager()->GetGame(0) : nullptr;
    }

    void BeforeTick() override
    {
        Round::RoundGame* game = Game();
        if (!game || game->HoleFinished())
            return;
        for (int i = 0; i < game->NumPlayers(); ++i)
            for (int j = i + 1; j < game->NumPlayers(); ++j)
            {
                CPlayer* a = game->Player(i);
                CPlayer* b = game->Player(j);
                if (!a->GetTeam() || a->GetTeam() != b->GetTeam() || game->IsDone(i) || game->IsDone(j))
                    continue;
                ++m_checks;
                if (a->GetBallPosition().m_point.FlatDistance(b->GetBallPosition().m_point) > 1.0f ||
                    a->GetStrokesThisHole() != b->GetStrokesThisHole())
                    ++m_apart;
            }
    }

    int m_checks = 0;
    int m_apart = 0;
};

TEST_F(UnwatchedTeamGameTest, ComputerSidesPlayEachShotFromTheBallTheyChose)
{
    m_top->HandleCommandLine("/QUICKSTART");
    ASSERT_TRUE(RunUntil([&] { return Game() && Game()->IsEndOfRound(); }, 10 * 60 * 1000))
        << "the round did not end";
    Round::RoundGame* game = Game();
    ASSERT_EQ(game->NumPlayers(), 4);
    EXPECT_GT(m_checks, 0);
    EXPECT_EQ(m_apart, 0) << "a side's golfers played on from balls of their own";
    for (int i = 0; i < 4; ++i)
    {
        CTeam* side = game->Player(i)->GetTeam();
        ASSERT_NE(side, nullptr);
        ASSERT_EQ(side->GetSize(), 2);
        for (int hole = 1; hole <= 3; ++hole)
            EXPECT_EQ(game->Player(i)->GetStrokesEntry(hole),
                      side->GetPlayerArray().GetAt(0)->GetStrokesEntry(hole))
                << "hole " << hole;
    }
}
} // namespace teamgame
} // namespace
