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
#include "Game/Round/RoundView.h"
#include "Game/Shells/ShellMessages.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferStore.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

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

    // From the frame's menu, in the middle of hole 1, forward and back.
    GoToHole(7);
    EXPECT_TRUE(AllOnHole(7)) << "on hole " << Game()->HoleNumber();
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
} // namespace
