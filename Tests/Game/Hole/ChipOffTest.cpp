// A shoot-out of three computer golfers quick-started in the program itself on the manual clock,
// watched and unwatched: every tee shot holes, so every hole ends in a tie for the worst score and
// a chip-off (the chips themselves are played by the golf physics). Each chip-off must be played
// and the shoot-out must end with one golfer left, the round's final scores asked for.

#include "Support/StartedProgramFixture.h"

#include "EngineTypes/GameSettings.h"
#include "Game/App/ScreenFactory.h"
#include "Game/OnCourse/RoundViewMaker.h"
#include "Game/Round/RoundView.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferStore.h"
#include "Engine/Round/RoundGame.h"
#include "Platform/Utils/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// The tests of this folder are compiled as one unit: this file's names keep to a namespace of their own.
namespace ChipOff
{
// Holes every stroke from the tee; any other stroke (the chips) is the physics'.
class HoledFromTheTee : public Round::IShotSource
{
public:
    explicit HoledFromTheTee(Round::IShotSource* physics) : m_physics(physics) {}
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        if (request.lie != CourseData::Lie::TeeBox)
        {
            ++m_chips;
            return m_physics->Play(request, outcome);
        }
        outcome.holed = true;
        outcome.rest = request.cup;
        outcome.lie = CourseData::Lie::Green;
        outcome.yards = request.from.FlatDistance(request.cup) / 36.0f;
        return true;
    }
    Round::IShotSource* m_physics;
    int m_chips = 0;
};

class ChipOffTest : public StartedProgramTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_top->SetScreenFactory(GetProgramScreenFactory());
        if (GetParam())
            InstallRoundViewMaker();
        else
            SetRoundViewMaker(nullptr);
        SeedRandom(20261216);
        std::string error;
        ASSERT_TRUE(GolferStore::ChooseGolfers({"Mara Kettle", "Oskar Brandt", "Ines Corval"}, error))
            << error;
        CGameSettings defaults;
        defaults.LoadDefaultSettings();
        defaults.TypeOfPlay(TYPEOFPLAY_SHOOTOUT);
        defaults.FirstHoleNumber(1);
        defaults.LastHoleNumber(2);
        ASSERT_TRUE(defaults.SaveDefaultSettings());
        CGameManager* games = CGolfKernel::GetKernel()->GameManager();
        m_shots = std::make_unique<HoledFromTheTee>(games->GetShotSource());
        games->SetShotSource(m_shots.get());
    }
    void TearDown() override
    {
        if (CGolfKernel* kernel = CGolfKernel::GetKernel())
            kernel->GameManager()->SetShotSource(nullptr);
        SetRoundViewMaker(nullptr);
    }

    void BeforeTick() override
    {
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(0) : nullptr;
        if (game && game->IsChipOffActive())
            m_chipOffSeen = true;
    }

    std::string Trace() const
    {
        std::ifstream file(m_userFolder.File(CGolfApp::kTraceFile));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::unique_ptr<HoledFromTheTee> m_shots;
    bool m_chipOffSeen = false;
};

TEST_P(ChipOffTest, EveryChipOffIsPlayedAndTheShootOutEndsWithOneGolferLeft)
{
    m_top->HandleCommandLine("/QUICKSTART");
    const std::string over = "Session: the level is over; final scores";
    EXPECT_TRUE(RunUntil([&] { return Trace().find(over) != std::string::npos; }, 10 * 60 * 1000, 1000))
        << "the shoot-out did not end\n"
        << Trace();
    Round::RoundGame* game = CGolfKernel::GetKernel()->GameManager()->GetGame(0);
    ASSERT_NE(game, nullptr);
    // Two holes, each with a chip-off of every golfer still in: three chips, then two at least.
    EXPECT_GE(m_shots->m_chips, 5);
    EXPECT_GE(game->ShootoutWinner(), 0);
    if (GetParam())
        EXPECT_TRUE(m_chipOffSeen) << "the watched group's chip-offs were not played turn by turn";
}

INSTANTIATE_TEST_SUITE_P(Shootout, ChipOffTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "Watched" : "Unwatched"); });
} // namespace ChipOff
