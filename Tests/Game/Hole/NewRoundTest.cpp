// Rounds begun in the program itself, the way the quick start begins them: each new round plays
// under its own game id (the seed of its random play and its wind), and a tied sudden-death game
// between computer golfers is played off with new shots until someone wins. Nobody is at the
// controls; the program runs on the manual clock.

#include "Support/StartedProgramFixture.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/ScreenFactory.h"
#include "Game/OnCourse/ScoreShell.h"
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
// More replays of a tied play-off than this are a play-off that does not end.
constexpr int kMostReplays = 30;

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

    // The level's replays, and how many shells the top shell had at each.
    int m_replays = 0;
    std::vector<int> m_shellsAtReplay;

    CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

    void BeforeTick() override
    {
        if (m_top->PeekCommand() == APP_REPLAY_LEVEL)
        {
            ++m_replays;
            m_shellsAtReplay.push_back(m_top->GetShellCount());
        }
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

// The scorecard somewhere under a shell.
CScoreShell* ScoreCardUnder(CShell* shell)
{
    if (auto* card = dynamic_cast<CScoreShell*>(shell))
        return card;
    auto* golf = dynamic_cast<CGolfShell*>(shell);
    for (int i = 0; golf && i < golf->GetShellCount(); ++i)
        if (CScoreShell* card = ScoreCardUnder(golf->GetShellAt(i)))
            return card;
    return nullptr;
}

// A one-hole game in sudden death between two computer golfers that ends tied goes straight into
// a play-off, and each play-off hole left tied into the next, without anyone's input. Each is
// played with new shots, so the play-off ends, and the top shell is left with the shells it had.
TEST_F(NewRoundTest, ATiedPlayOffBetweenComputerGolfersEndsAndLeavesTheShellTreeFlat)
{
    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Mara Kettle", "Oskar Brandt"}, error)) << error;
    {
        CGameSettings defaults;
        defaults.LoadDefaultSettings();
        defaults.FirstHoleNumber(1);
        defaults.LastHoleNumber(1);
        defaults.SuddenDeath(true);
        defaults.InSuddenDeath(true);
        ASSERT_TRUE(defaults.SaveDefaultSettings());
    }
    SeedRandom(7);
    m_top->HandleCommandLine("/QUICKSTART");
    auto golfer = [&](int i) { return Settings()->GetSelectedPlayers().GetAt(i)->GetPlayer(); };
    // The play-off's strokes stand apart from the card: a hole on which they differ decided it.
    auto decided = [&]
    {
        if (Settings()->GetSelectedPlayers().GetSize() != 2 || !ScoreCardUnder(m_top) ||
            m_top->PeekCommand() == APP_REPLAY_LEVEL)
            return false;
        for (int hole = 1; hole <= 18; ++hole)
            if (golfer(0)->GetPlayoffStrokes(hole) != golfer(1)->GetPlayoffStrokes(hole))
                return true;
        return false;
    };
    // The game's first hole ends tied (under this seed), and so do the play-off's first holes.
    ASSERT_TRUE(RunUntil([&] { return decided() || m_replays > kMostReplays; }, 60 * 60 * 1000, 10));
    EXPECT_TRUE(decided()) << "the play-off did not end in " << m_replays << " replays";
    EXPECT_GE(m_replays, 2) << "no tie to play off";
    for (size_t i = 1; i < m_shellsAtReplay.size(); ++i)
        EXPECT_EQ(m_shellsAtReplay[i], m_shellsAtReplay[0]) << "replay " << i + 1;
}
// A play-off is sudden death: the tied golfers play from the first hole only until one of them
// wins a hole outright, and the holes after that one are not played.
TEST_F(NewRoundTest, APlayOffEndsAtTheFirstHoleThatDecidesIt)
{
    constexpr int kRoundHoles = 3;
    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Mara Kettle", "Oskar Brandt"}, error)) << error;
    {
        CGameSettings defaults;
        defaults.LoadDefaultSettings();
        defaults.FirstHoleNumber(1);
        defaults.LastHoleNumber(kRoundHoles);
        defaults.SuddenDeath(true);
        defaults.InSuddenDeath(true);
        ASSERT_TRUE(defaults.SaveDefaultSettings());
    }
    SeedRandom(16);
    m_top->HandleCommandLine("/QUICKSTART");
    auto golfer = [&](int i) { return Settings()->GetSelectedPlayers().GetAt(i)->GetPlayer(); };
    // The play-off's strokes stand apart from the card: a hole on which they differ decided it.
    auto decided = [&]
    {
        if (Settings()->GetSelectedPlayers().GetSize() != 2 || !ScoreCardUnder(m_top) ||
            m_top->PeekCommand() == APP_REPLAY_LEVEL)
            return false;
        for (int hole = 1; hole <= 18; ++hole)
            if (golfer(0)->GetPlayoffStrokes(hole) != golfer(1)->GetPlayoffStrokes(hole))
                return true;
        return false;
    };
    ASSERT_TRUE(RunUntil([&] { return decided() || m_replays > kMostReplays; }, 60 * 60 * 1000, 10));
    ASSERT_TRUE(decided()) << "the play-off did not end in " << m_replays << " replays";
    int deciding = 0;
    for (int hole = 1; hole <= kRoundHoles && deciding == 0; ++hole)
        if (golfer(0)->GetPlayoffStrokes(hole) != golfer(1)->GetPlayoffStrokes(hole))
            deciding = hole;
    ASSERT_GT(deciding, 0);
    EXPECT_LT(deciding, kRoundHoles) << "the seed leaves no hole after the deciding one";
    for (int hole = deciding + 1; hole <= kRoundHoles; ++hole)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(golfer(i)->GetPlayoffStrokes(hole), 0)
                << "hole " << hole << " was played after hole " << deciding << " decided the play-off";
}
} // namespace
