// A round of computer golfers that nobody watches, quick-started in the program itself on the
// manual clock: every hole of the round must end, including holes where a golfer gives the hole
// up (a putt inside the gimme distance), and the trace holds a line for each of them.

#include "Support/StartedProgramFixture.h"

#include "EngineTypes/GameSettings.h"
#include "Game/App/GolfApp.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Round/RoundView.h"
#include "EngineTypes/Player.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferStore.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "Platform/Win/Clock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class UnwatchedRoundTest : public StartedProgramTest
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_top->SetScreenFactory(GetProgramScreenFactory());
        // Without the on-course view nobody watches a group.
        SetRoundViewMaker(nullptr);
    }

    std::string Trace() const
    {
        std::ifstream file(m_userFolder.File(CGolfApp::kTraceFile));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(UnwatchedRoundTest, EveryHoleEndsWhenGolfersGiveUpTheirPuttsInsideTheGimme)
{
    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Tolvo Dunmo", "Mara Kettle"}, error)) << error;
    m_top->HandleCommandLine("/QUICKSTART");
    // A gimme of three feet: putts that short are given up rather than played.
    CSystemCommand().GetGameSettings()->GimmieDistance(36);

    const std::string over = "Session: the level is over; final scores";
    int gimmies = 0;
    for (int second = 0; second < 60 && Trace().find(over) == std::string::npos; ++second)
    {
        Run(1000);
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(0) : nullptr;
        if (game)
        {
            gimmies = 0;
            for (int i = 0; i < game->NumPlayers(); ++i)
                gimmies += game->Player(i)->GetGimmiesUsed();
        }
    }
    // The round went through holes given up inside the gimme.
    EXPECT_GT(gimmies, 0);
    const std::string trace = Trace();
    for (int hole = 1; hole <= 18; ++hole)
    {
        const std::string line = "Hole " + std::to_string(hole) + " (par ";
        EXPECT_NE(trace.find(line), std::string::npos) << "no line for hole " << hole << "\n" << trace;
    }
    EXPECT_NE(trace.find(over), std::string::npos) << trace;
}
// A game that keeps the pairings it has (one not paired afresh) with no golfer in the first of its
// three groups loads the two groups that have golfers and plays their round to the end.
TEST_F(UnwatchedRoundTest, AGameWithAnEmptyFirstGroupLoadsAndPlaysTheOthers)
{
    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Tolvo Dunmo", "Mara Kettle", "Oskar Brandt"}, error)) << error;
    m_top->HandleCommandLine("/QUICKSTART");
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(2);
    settings->NewGame(false);
    PlayerReferenceArray& golfers = settings->GetSelectedPlayers();
    ASSERT_EQ(golfers.GetSize(), 3);
    const int pairings[] = {1, 1, 2};
    for (int i = 0; i < 3; ++i)
        golfers.GetAt(i)->GetPlayer()->Pairing(pairings[i]);

    const std::string over = "Session: the level is over; final scores";
    for (int second = 0; second < 60 && Trace().find(over) == std::string::npos; ++second)
        Run(1000);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("Session: level loaded with result 0"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Hole 2 (par "), std::string::npos) << trace;
    EXPECT_NE(trace.find(over), std::string::npos) << trace;
}
} // namespace
