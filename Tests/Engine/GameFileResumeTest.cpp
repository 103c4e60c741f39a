// A game saved at a turn's start, or the backup written there, restores to the same hole, strokes,
// balls, wind, order of play and side bets, and plays on to the same scores as the game that was
// never broken off. Damaged round records are refused; every file saves back to the same bytes.

#include "EngineDataFixture.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/TBFile.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Platform/Win/Files.h"

#include <string>
#include <vector>

namespace
{
struct Outcome
{
    std::vector<int> strokes; // holes 16 to 18 of each golfer, in order
    std::vector<int> bets;    // each golfer's winnings of every side bet
    float windX = 0.0f, windZ = 0.0f;
    bool operator==(const Outcome& o) const
    {
        return strokes == o.strokes && bets == o.bets && windX == o.windX && windZ == o.windZ;
    }
};

std::string ReadBytes(const char* path)
{
    std::string bytes;
    Files::ReadWholeFile(Files::MapPath(path), bytes);
    return bytes;
}

class GameFileResumeTest : public EngineDataTest
{
protected:
    void SetUp() override
    {
        EngineDataTest::SetUp();
        m_kernel = std::make_unique<CGolfKernel>();
        ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()), nullptr);
    }
    void TearDown() override
    {
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        m_kernel.reset();
        EngineDataTest::TearDown();
    }
    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    Round::RoundGame* Game() { return m_kernel->GameManager()->GetGame(0); }

    void NewRound()
    {
        for (const char* name : {"Ann", "Bea", "Cid"})
        {
            auto* ref = new PlayerReference();
            ref->CreatePlayer(PLAYERKIND_HUMAN);
            ref->GetPlayer()->SetName(name);
            ref->GetPlayer()->Pairing(0);
            Settings().GetSelectedPlayers().Add(ref);
        }
        Settings().FirstHoleNumber(16);
        Settings().LastHoleNumber(18);
        Settings().WindSpeed(3);
        Settings().SideBets(true);
        Settings().UseLowBall(true);
        Settings().UseBirdies(true);
        Settings().AllowPickup(true);
        const GUID seed{0x12345678, 0x1234, 0x4321, {1, 2, 3, 4, 5, 6, 7, 8}};
        Settings().GameGUID(&seed);
    }
    // Plays the turn of whoever is next (a computer player chooses the swing).
    void PlayOneTurn()
    {
        const int next = Game()->NextToPlay();
        ASSERT_GE(next, 0);
        PlayerCommand player(0, next);
        ASSERT_TRUE(player.StartTurn());
        ASSERT_TRUE(Game()->PlayChosenSwing(next));
        player.FinishTurn();
    }
    // From hole 17's third turn on, to the end of the round.
    Outcome PlayOn(CGameCommand& game)
    {
        PlayOneTurn();
        game.FinishHole();
        game.StartHole();
        EXPECT_EQ(18, game.GetHoleNumber());
        game.FinishHole();
        EXPECT_TRUE(game.IsEndOfRound());
        return Result();
    }
    Outcome Result()
    {
        Outcome o;
        for (int i = 0; i < Game()->NumPlayers(); ++i)
        {
            for (int hole = 16; hole <= 18; ++hole)
                o.strokes.push_back(Game()->GetCard(i).holes[hole - 1].strokes);
            for (int bet = 0; bet < BET_TYPES_COUNT; ++bet)
                o.bets.push_back(Game()->BetWinnings(i, bet));
        }
        Game()->GetWind(o.windX, o.windZ);
        return o;
    }
    // A new game of the loaded golfers, started as a restored game starts.
    CGameCommand Restore(const char* path)
    {
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        EXPECT_TRUE(Settings().LoadFromFile(path, true));
        CGameCommand game;
        EXPECT_EQ(0, game.Create(0));
        EXPECT_TRUE(game.StartGame(nullptr, true));
        EXPECT_FALSE(game.IsHoleFinished());
        game.ResumeHole();
        return game;
    }

    std::unique_ptr<CGolfKernel> m_kernel;
};

TEST_F(GameFileResumeTest, AGameSavedMidHoleAndItsBackupPlayOnToTheSameScores)
{
    NewRound();
    CGameCommand game;
    ASSERT_EQ(0, game.Create(0));
    ASSERT_TRUE(game.StartGame(nullptr));
    game.StartHole();
    game.FinishHole(); // hole 16 played out
    game.StartHole();
    PlayOneTurn();
    PlayOneTurn();
    // The third turn of hole 17 starts: the backup is written; the game is saved as well.
    const int next = Game()->NextToPlay();
    ASSERT_TRUE(PlayerCommand(0, next).StartTurn());
    ASSERT_TRUE(Settings().SaveToFile("Save\\Mid.glf", true));
    const std::string backup = ReadBytes("Save\\GameBackup.bak");
    ASSERT_FALSE(backup.empty());
    ASSERT_TRUE(Files::WriteFileAtomic(Files::MapPath("Save\\Killed.glf"), backup.data(), backup.size()));
    ASSERT_TRUE(Game()->PlayChosenSwing(next));
    PlayerCommand(0, next).FinishTurn();
    const Outcome whole = PlayOn(game);

    for (const char* path : {"Save\\Mid.glf", "Save\\Killed.glf"})
    {
        SCOPED_TRACE(path);
        CGameCommand restored = Restore(path);
        EXPECT_EQ(17, restored.GetHoleNumber());
        // The strokes of the hole so far and of hole 16 are there before any further shot.
        int strokes = 0;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(Game()->GetCard(i).holes[15].strokes, 3);
            strokes += Game()->Player(i)->GetStrokesThisHole();
        }
        EXPECT_EQ(2, strokes);
        // The turn broken off starts again.
        EXPECT_EQ(next, Game()->NextToPlay());
        PlayerCommand player(0, next);
        ASSERT_TRUE(player.StartTurn());
        ASSERT_TRUE(Game()->PlayChosenSwing(next));
        player.FinishTurn();
        EXPECT_TRUE(whole == PlayOn(restored));
    }
}

TEST_F(GameFileResumeTest, EveryGameFileSavesBackToTheSameBytes)
{
    NewRound();
    CGameCommand game;
    ASSERT_EQ(0, game.Create(0));
    ASSERT_TRUE(game.StartGame(nullptr));
    game.StartHole();
    PlayOneTurn();
    ASSERT_TRUE(Settings().SaveToFile("Save\\A.glf", true));
    m_kernel->GameManager()->RemoveAllGames();
    // Loaded and saved with no game running: the round's record goes back as it came.
    CGameSettings loaded;
    ASSERT_TRUE(loaded.LoadFromFile("Save\\A.glf", true));
    ASSERT_EQ(1u, loaded.RoundStates().size());
    ASSERT_TRUE(loaded.SaveToFile("Save\\B.glf", true));
    EXPECT_EQ(ReadBytes("Save\\A.glf"), ReadBytes("Save\\B.glf"));
}

TEST_F(GameFileResumeTest, DamagedRoundRecordsAreRefusedAndChangeNothing)
{
    NewRound();
    CGameCommand game;
    ASSERT_EQ(0, game.Create(0));
    ASSERT_TRUE(game.StartGame(nullptr));
    game.StartHole();
    std::string state;
    ASSERT_TRUE(Game()->SaveState(state));
    ASSERT_TRUE(Round::RoundGame::CheckState(state));

    // Offsets: tag 4, golfers 2, then the hole (int32) at 6; the turn player at 14.
    auto with = [&state](size_t at, const std::string& bytes)
    {
        std::string s = state;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    const std::string cases[] = {
        std::string(),
        state.substr(0, state.size() - 1),
        state + "x",
        with(0, "XXXX"),                      // not a round record
        with(4, std::string("\0\0", 2)),      // no golfers
        with(6, std::string("\x40\0\0\0", 4)), // hole 64
        with(14, std::string("\x07\0\0\0", 4)), // the turn of a golfer who is not there
    };
    for (const std::string& bad : cases)
    {
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(Round::RoundGame::CheckState(bad));
        EXPECT_FALSE(Game()->RestoreState(bad));
        EXPECT_EQ(16, Game()->HoleNumber());
    }

    // In a file whose check value is right, a damaged record refuses the whole file.
    Settings().RoundStates()[0] = cases[5];
    m_kernel->GameManager()->RemoveAllGames();
    ASSERT_TRUE(Settings().SaveToFile("Save\\Bad.glf", true));
    CGameSettings target;
    target.FirstHoleNumber(3);
    EXPECT_FALSE(target.LoadFromFile("Save\\Bad.glf", true));
    EXPECT_EQ(3, target.FirstHoleNumber());
    EXPECT_TRUE(target.RoundStates().empty());
}
} // namespace
