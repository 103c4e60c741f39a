// "Set the hole number to h - 1, then start a hole" starts hole h: the one contract between the
// round's level and the engine, kept by the frame's go-to-hole commands, the set-hole packet and
// Play Now's skip to the wanted par. Played in the program itself (the real level, group shells and
// engine) on the manual clock, whether or not the hole in play was finished.

#include "Support/StartedProgramFixture.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/PlayNowSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/MainFrame.h"
#include "Game/App/ScreenFactory.h"
#include "Game/OnCourse/RoundViewMaker.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/PlayerControlShell.h"
#include "Game/Round/RoundView.h"
#include "Game/Shells/ShellMessages.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferStore.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

namespace
{
class HoleNumberTest : public StartedProgramTest
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_top->SetScreenFactory(GetProgramScreenFactory());
    }
    void TearDown() override { SetRoundViewMaker(nullptr); }

    template <class T> static T* FindShell(CShell* shell)
    {
        if (T* found = dynamic_cast<T*>(shell))
            return found;
        auto* golf = dynamic_cast<CGolfShell*>(shell);
        for (int i = 0; golf && i < golf->GetShellCount(); ++i)
            if (T* found = FindShell<T>(golf->GetShellAt(i)))
                return found;
        return nullptr;
    }
    GameLevelShell* Level() { return FindShell<GameLevelShell>(m_top); }
    // What each control of the first group will do next.
    std::vector<int> NextControlSteps()
    {
        std::vector<int> next;
        GameLevelShell* level = Level();
        if (!level || level->GetGroups().empty())
            return next;
        for (PlayerControlShell* control : level->GetGroups().front()->GetControls())
            next.push_back(control->PeekCommand());
        return next;
    }
    Round::RoundGame* Game()
    {
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        return kernel ? kernel->GameManager()->GetGame(0) : nullptr;
    }
    // Every golfer of the game is on the hole's tee, the hole in play.
    bool AllOnHole(int hole)
    {
        Round::RoundGame* game = Game();
        if (!game || game->HoleNumber() != hole || game->NumPlayers() == 0)
            return false;
        for (int i = 0; i < game->NumPlayers(); ++i)
            if (game->Player(i)->CurrentHoleNumber() != hole)
                return false;
        return true;
    }
    std::string Trace() const
    {
        std::ifstream file(m_userFolder.File(CGolfApp::kTraceFile));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void GoToHole(int hole)
    {
        SendMessage(m_app.GetMainFrame()->m_hWnd, WM_COMMAND, ID_GOTO_HOLE_21 + hole, 0);
        PumpAll();
    }
    void SendSetHole(int hole)
    {
        int32_t payload = hole;
        auto* packet = new NetworkPacket(PACKET_STATE_CHANGE, PACKETFLAG_GAME, sizeof(payload), &payload);
        packet->SetSubType(PACKETCODE_SET_HOLE);
        packet->SetGameID(0);
        m_top->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
        PumpAll();
    }
};

TEST_F(HoleNumberTest, GoingToAHoleStartsThatHoleWhetherOrNotTheHoleInPlayWasFinished)
{
    InstallRoundViewMaker();
    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Mara Kettle", "Oskar Brandt"}, error)) << error;
    m_top->HandleCommandLine("/QUICKSTART");
    // The round is watched: the first hole is in play, its first shot not yet struck.
    ASSERT_TRUE(RunUntil([&] { return AllOnHole(1); }, 60000));

    // From the frame's menu, in the middle of hole 1, forward and back. At the new hole's start
    // every golfer's control first adjusts its golfer to the tee, whatever it was doing.
    Run(5000);
    ASSERT_TRUE(AllOnHole(1));
    GoToHole(7);
    EXPECT_TRUE(AllOnHole(7)) << "on hole " << Game()->HoleNumber();
    EXPECT_EQ(NextControlSteps(), std::vector<int>(2, PLAYERCMD_ADJUST_POSITION));
    Run(3000);
    EXPECT_TRUE(AllOnHole(7)) << "on hole " << Game()->HoleNumber();
    GoToHole(3);
    EXPECT_TRUE(AllOnHole(3)) << "on hole " << Game()->HoleNumber();
    // The set-hole packet as another machine sends it.
    SendSetHole(12);
    EXPECT_TRUE(AllOnHole(12)) << "on hole " << Game()->HoleNumber();
    // Once the hole in play is finished, a start still goes to the hole set, not the one after.
    ASSERT_TRUE(RunUntil([&] { return Game()->HoleFinished() || Game()->HoleNumber() != 12; }, 10 * 60000, 10));
    EXPECT_EQ(Game()->HoleNumber(), 12);
    SendSetHole(18);
    EXPECT_TRUE(AllOnHole(18)) << "on hole " << Game()->HoleNumber();
    EXPECT_EQ(NextControlSteps(), std::vector<int>(2, PLAYERCMD_ADJUST_POSITION));
    const std::string trace = Trace();
    EXPECT_NE(trace.find("Hole 12 (par"), std::string::npos) << trace;
    for (int skipped : {1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 17})
        EXPECT_EQ(trace.find("Hole " + std::to_string(skipped) + " (par"), std::string::npos)
            << "hole " << skipped << " was played\n"
            << trace;
}

TEST_F(HoleNumberTest, PlayNowPlaysOnlyTheHolesOfTheWantedPar)
{
    // Nobody watches: the round of computer golfers is over in a few seconds of the program's clock.
    SetRoundViewMaker(nullptr);
    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Tolvo Dunmo", "Ines Corval"}, error)) << error;
    m_top->HandleCommandLine("/QUICKSTART");
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    settings->GameType(PLAYGOLF_PLAYNOW);
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(18);
    // The par 3s only (the first hole is a par 4 on the course of the default settings).
    CPlayNowGameSettings* scenario = CGolfKernel::GetKernel()->GameManager()->PlayNowSettings();
    scenario->SkipAllExceptType(3 - 2);

    const std::string over = "Session: the level is over";
    ASSERT_TRUE(RunUntil([&] { return Trace().find(over) != std::string::npos; }, 120000, 1000)) << Trace();
    const std::string trace = Trace();
    const std::regex holeLine("Hole ([0-9]+) \\(par ([0-9]+)\\)");
    int played = 0;
    for (std::sregex_iterator it(trace.begin(), trace.end(), holeLine), end; it != end; ++it)
    {
        ++played;
        EXPECT_EQ((*it)[2].str(), "3") << "hole " << (*it)[1].str() << " was played\n" << trace;
    }
    EXPECT_GE(played, 2) << trace;
}

// Counts, by golfer (game id, player index), the information each golfer's control hands to the
// session, as the shells beside the level see it.
class InformationProbe : public CGolfShell
{
public:
    bool OnMessage(ShellEvent* event) override
    {
        if (event->message == 0 && event->param == MSG_NETWORK_PACKET && event->data != 0)
        {
            auto* packet = event->GetData<PacketCore>();
            if (packet->GetType() == PACKET_INFO_SENT)
                ++m_sent[{packet->GetGameID(), packet->GetPlayerID()}];
        }
        return false;
    }
    std::map<std::pair<uint32_t, uint32_t>, int> m_sent;
};

// The session plays the groups nobody watches to the end at once (here the round's only group,
// from its first hole): each hole finished so has every golfer's control send its golfer's
// information first, as the other machines of a network game follow it.
TEST_F(HoleNumberTest, GroupsFinishedAtOnceSendEveryGolfersInformationAtEachHole)
{
    SetRoundViewMaker(nullptr);
    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Tolvo Dunmo", "Ines Corval", "Dex Halloran"}, error)) << error;
    m_top->HandleCommandLine("/QUICKSTART");
    ASSERT_TRUE(RunUntil([&] { return Level() && !Level()->GetGroups().empty() && Game(); }, 10000, 10));
    auto* probe = new InformationProbe();
    m_top->GetSession()->AddShell(probe);
    const int from = std::max(Game()->HoleNumber(), 1);
    Level()->FinishUnwatchedGroups();
    PumpAll();
    EXPECT_TRUE(Game()->IsEndOfRound());
    const int holes = 18 - from + 1;
    for (uint32_t player = 0; player < 3; ++player)
        EXPECT_GE((probe->m_sent[{0u, player}]), holes) << "golfer " << player;
}

// A group that stands between two holes when the groups nobody watches are played out at once (the
// hole it was on finished, the next not begun) goes on from the next hole: each hole ends once,
// in the trace as on the card.
TEST_F(HoleNumberTest, GroupsFinishedAtOnceEndEachHoleOnce)
{
    SetRoundViewMaker(nullptr);
    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Tolvo Dunmo", "Ines Corval"}, error)) << error;
    m_top->HandleCommandLine("/QUICKSTART");
    ASSERT_TRUE(RunUntil(
        [&]
        {
            return Level() && !Level()->GetGroups().empty() && Game() && Game()->HoleNumber() >= 1 &&
                   !Game()->HoleFinished() && !Game()->IsEndOfRound();
        },
        10000, 10));
    const int from = Game()->HoleNumber();
    Level()->GetGroups().front()->SendCommand(GAME_FINISH_HOLE);
    ASSERT_TRUE(Game()->HoleFinished());
    Level()->FinishUnwatchedGroups();
    PumpAll();
    ASSERT_TRUE(Game()->IsEndOfRound());
    const std::string trace = Trace();
    const std::regex holeLine("Hole ([0-9]+) \\(par [0-9]+\\) group 0:");
    std::map<int, int> ended;
    for (std::sregex_iterator it(trace.begin(), trace.end(), holeLine), end; it != end; ++it)
        ++ended[std::stoi((*it)[1].str())];
    for (int hole = from; hole <= 18; ++hole)
        EXPECT_EQ(ended[hole], 1) << "hole " << hole << "\n" << trace;
}
} // namespace
