// Rounds begun one after another in the program itself: each new round plays under its own game id
// (the seed of its random play and its wind), the way the quick start begins them, with four
// computer golfers whom nobody watches, so each round is played out at once.

#include "Support/StartedProgramFixture.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/OnCourse/RoundViewMaker.h"
#include "Engine/Commands.h"
#include "Engine/SystemCommand.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferStore.h"
#include "Engine/Round/RoundGame.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The holes compared: four golfers' scores on them tell rounds apart.
constexpr int kHoles = 4;

class NewRoundTest : public StartedProgramTest
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_top->SetScreenFactory(GetProgramScreenFactory());
        InstallRoundViewMaker();
        // The game ids are drawn from the program's generator: the same every run of the test.
        SeedRandom(20261215);
        std::string error;
        ASSERT_TRUE(
            GolferStore::ChooseGolfers({"Mara Kettle", "Oskar Brandt", "Ines Corval", "Dex Halloran"}, error))
            << error;
    }
    void TearDown() override { SetRoundViewMaker(nullptr); }

    CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

    void Run(DWORD milliseconds)
    {
        while (milliseconds > 0)
        {
            const DWORD step = std::min<DWORD>(milliseconds, 10);
            ProcessClock::Advance(step);
            PumpAll();
            if (!m_top->RunTick())
                ADD_FAILURE() << "the program stopped";
            milliseconds -= step;
        }
    }
    template <class Condition> bool RunUntil(Condition condition, DWORD most, DWORD step = 100)
    {
        for (DWORD t = 0; t <= most; t += step)
        {
            if (condition())
                return true;
            Run(step);
        }
        return condition();
    }

    Round::RoundGame* Game()
    {
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        return kernel ? kernel->GameManager()->GetGame(0) : nullptr;
    }

    // Whether every chosen golfer has finished the first holes of the round.
    bool HolesPlayed()
    {
        PlayerReferenceArray& golfers = Settings()->GetSelectedPlayers();
        if (!Game() || golfers.GetSize() == 0)
            return false;
        for (int i = 0; i < golfers.GetSize(); ++i)
            for (int hole = 1; hole <= kHoles; ++hole)
                if (golfers.GetAt(i)->GetPlayer()->GetStrokesEntry(hole) <= 0)
                    return false;
        return true;
    }

    // The strokes of every golfer on those holes, golfer by golfer.
    std::vector<int> Strokes()
    {
        std::vector<int> strokes;
        PlayerReferenceArray& golfers = Settings()->GetSelectedPlayers();
        for (int i = 0; i < golfers.GetSize(); ++i)
            for (int hole = 1; hole <= kHoles; ++hole)
                strokes.push_back(golfers.GetAt(i)->GetPlayer()->GetStrokesEntry(hole));
        return strokes;
    }
};

TEST_F(NewRoundTest, SixQuickStartedRoundsOfTheSameFourGolfersAreSixDifferentRounds)
{
    std::vector<std::vector<int>> rounds;
    std::vector<GUID> ids;
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE(round);
        m_top->HandleCommandLine("/QUICKSTART");
        ASSERT_TRUE(RunUntil([&] { return HolesPlayed(); }, 30 * 60 * 1000))
            << "the first holes were not played";
        ASSERT_EQ(Settings()->GetSelectedPlayers().GetSize(), 4);
        rounds.push_back(Strokes());
        ids.push_back(*Settings()->GameGUID());
        // The player leaves the round for the main menu, and quick-starts again.
        m_top->PostCommand(APP_MAIN_MENU);
        ASSERT_TRUE(RunUntil([&] { return Game() == nullptr; }, 5000)) << "the round did not end";
    }
    for (size_t a = 0; a < rounds.size(); ++a)
        for (size_t b = a + 1; b < rounds.size(); ++b)
        {
            EXPECT_NE(rounds[a], rounds[b]) << "rounds " << a << " and " << b << " were played alike";
            EXPECT_NE(0, std::memcmp(&ids[a], &ids[b], sizeof(GUID))) << "rounds " << a << " and " << b;
        }
}
} // namespace
