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

#include <cstddef>
#include <string>
#include <vector>

namespace
{
struct Outcome
{
    std::vector<int> strokes; // holes 16 to 18 of each golfer, in order
    std::vector<int> bets;    // each golfer's winnings of every side bet
    std::vector<int> stats;   // each golfer's statistics of the round and of holes 16 to 18
    float windX = 0.0f, windZ = 0.0f;
    bool operator==(const Outcome& o) const
    {
        return strokes == o.strokes && bets == o.bets && stats == o.stats && windX == o.windX &&
               windZ == o.windZ;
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
        ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()),
                  nullptr);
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
            for (int record : {0, 16, 17, 18})
            {
                const StatsCounters& c = Game()->Player(i)->GetHoleStats(record)->Counters();
                o.stats.insert(o.stats.end(), {c.holes, c.strokes, c.putts, c.drives, c.parTotal});
            }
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
    std::vector<int> roundStatsAtSave;
    int hole16AtSave[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        hole16AtSave[i] = Game()->GetCard(i).holes[15].strokes;
        ASSERT_GE(hole16AtSave[i], 1);
        const StatsCounters& c = Game()->Player(i)->GetRoundStats().Counters();
        roundStatsAtSave.insert(roundStatsAtSave.end(), {c.holes, c.strokes, c.putts});
    }
    ASSERT_EQ(1, roundStatsAtSave[0]); // hole 16 is counted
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
            EXPECT_EQ(hole16AtSave[i], Game()->GetCard(i).holes[15].strokes);
            strokes += Game()->Player(i)->GetStrokesThisHole();
        }
        EXPECT_EQ(2, strokes);
        // So are the golfers' statistics of the round so far.
        std::vector<int> roundStats;
        for (int i = 0; i < 3; ++i)
        {
            const StatsCounters& c = Game()->Player(i)->GetRoundStats().Counters();
            roundStats.insert(roundStats.end(), {c.holes, c.strokes, c.putts});
        }
        EXPECT_EQ(roundStatsAtSave, roundStats);
        // The turn broken off starts again.
        EXPECT_EQ(next, Game()->NextToPlay());
        PlayerCommand player(0, next);
        ASSERT_TRUE(player.StartTurn());
        ASSERT_TRUE(Game()->PlayChosenSwing(next));
        player.FinishTurn();
        EXPECT_TRUE(whole == PlayOn(restored));
    }
}

// Games saved while the golfers' cards counted the holes played (the round's first hole under 1,
// whichever hole it was) load with each hole's strokes under the hole's own number, and play on
// to a card that has holes 16 to 18 and nothing else. A card of the holes' own numbers whose
// running hole happens to be that count (as a machine of the earlier numbering may have reported
// it) is not moved.
TEST_F(GameFileResumeTest, AGameSavedWhenTheCardCountedTheHolesPlayedPlaysOnUnderTheHolesNumbers)
{
    for (const bool counted : {true, false})
    {
        SCOPED_TRACE(counted ? "counted" : "the holes' numbers");
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        NewRound();
        CGameCommand game;
        ASSERT_EQ(0, game.Create(0));
        ASSERT_TRUE(game.StartGame(nullptr));
        game.StartHole();
        game.FinishHole(); // hole 16 played out
        game.StartHole();
        PlayOneTurn();
        int hole16[3] = {};
        for (int i = 0; i < 3; ++i)
        {
            CPlayer* p = Game()->Player(i);
            ASSERT_EQ(17, p->RunningHoleNumber());
            hole16[i] = p->GetStrokesEntry(16);
            ASSERT_GE(hole16[i], 1);
            // Hole 17 is the second hole played.
            p->SetRunningHoleNumber(2);
            if (counted)
            {
                p->SetStrokesEntry(1, hole16[i]);
                p->SetStrokesEntry(16, 0);
            }
        }
        ASSERT_TRUE(Settings().SaveToFile("Save\\Counted.glf", true));

        CGameCommand restored = Restore("Save\\Counted.glf");
        ASSERT_EQ(17, restored.GetHoleNumber());
        for (int i = 0; i < 3; ++i)
        {
            CPlayer* p = Game()->Player(i);
            EXPECT_EQ(17, p->RunningHoleNumber());
            EXPECT_EQ(hole16[i], p->GetStrokesEntry(16));
            EXPECT_EQ(0, p->GetStrokesEntry(1));
        }
        PlayOneTurn();
        PlayOn(restored);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            CPlayer* p = Game()->Player(i);
            int total = 0;
            for (int hole = 1; hole < kStrokeEntries; ++hole)
            {
                const int strokes = hole >= 16 && hole <= 18 ? Game()->GetCard(i).holes[hole - 1].strokes : 0;
                EXPECT_EQ(strokes, p->GetStrokesEntry(hole)) << "hole " << hole;
                total += p->GetStrokesEntry(hole);
            }
            EXPECT_GE(p->GetStrokesEntry(18), 1);
            EXPECT_EQ(total, p->TotalScore());
            EXPECT_EQ(0, p->OutScore());
            EXPECT_EQ(total, p->InScore());
        }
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
        with(0, "XXXX"),                        // not a round record
        with(4, std::string("\0\0", 2)),        // no golfers
        with(6, std::string("\x40\0\0\0", 4)),  // hole 64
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

namespace
{
// A saved game whose group's game does not fit the round its settings describe is refused whole,
// and the settings loaded into are left as they were: a hole outside the round's holes, or a card
// numbered both by the holes' own numbers and by the holes played. A later round of a four-round
// event, numbered on from the rounds before it, fits.
TEST_F(GameFileResumeTest, AGameThatDoesNotFitItsRoundIsRefused)
{
    NewRound(); // holes 16 to 18
    CGameCommand game;
    ASSERT_EQ(0, game.Create(0));
    ASSERT_TRUE(game.StartGame(nullptr));
    game.StartHole();
    game.FinishHole(); // hole 16 played out
    game.StartHole();
    std::string state;
    ASSERT_TRUE(Game()->SaveState(state));
    m_kernel->GameManager()->RemoveAllGames();
    CPlayer* first = Settings().GetSelectedPlayers().GetAt(0)->GetPlayer();
    ASSERT_GE(first->GetStrokesEntry(16), 1);
    // The hole in play is the int32 at offset 6.
    auto onHole = [&state](int32_t hole)
    {
        std::string s = state;
        for (int i = 0; i < 4; ++i)
            s[6 + i] = static_cast<char>((static_cast<uint32_t>(hole) >> (8 * i)) & 0xFF);
        return s;
    };
    const struct
    {
        const char* what;
        int hole;
        int countedEntry; // an entry of the count of holes played, beside the holes' own numbers
        int firstHoleNumber;
        bool loads;
    } cases[] = {
        {"as played", 17, 0, 16, true},
        {"before the first hole", 0, 0, 16, true},
        {"a hole before the round's", 5, 0, 16, false},
        {"a practice hole", 19, 0, 16, false},
        {"a card of both numberings", 17, 1, 16, false},
        {"a later round of a four-round event", 17, 0, 19, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Settings().RoundStates()[0] = onHole(c.hole);
        Settings().FirstHoleNumber(c.firstHoleNumber);
        if (c.countedEntry)
            first->SetStrokesEntry(c.countedEntry, 4);
        ASSERT_TRUE(Settings().SaveToFile("Save\\Fit.glf", true));
        if (c.countedEntry)
            first->SetStrokesEntry(c.countedEntry, 0);
        Settings().FirstHoleNumber(16);
        CGameSettings target;
        target.FirstHoleNumber(3);
        EXPECT_EQ(c.loads, target.LoadFromFile("Save\\Fit.glf", true));
        if (!c.loads)
        {
            EXPECT_EQ(3, target.FirstHoleNumber());
            EXPECT_TRUE(target.RoundStates().empty());
        }
        target.FlushSelectedPlayers();
    }
}
} // namespace

namespace
{
// Round records written before the statistics were kept still restore (their golfers' statistics
// start from nothing); a record whose statistics are out of range is refused.
TEST_F(GameFileResumeTest, RoundRecordsWithoutStatisticsStillLoadAndBadStatisticsAreRefused)
{
    NewRound();
    CGameCommand game;
    ASSERT_EQ(0, game.Create(0));
    ASSERT_TRUE(game.StartGame(nullptr));
    game.StartHole();
    game.FinishHole();
    game.StartHole();
    std::string state;
    ASSERT_TRUE(Game()->SaveState(state));
    ASSERT_EQ("RGS6", state.substr(0, 4));
    // The statistics: 19 records of each of the three golfers, then a byte a golfer for the turn
    // under way (none here), then the hole's three points (nobody's yet at the hole's start: -1
    // each) and each golfer's three before its last stroke, then each golfer's total of an
    // event's earlier rounds (none: 0), then who struck the hole's last stroke (nobody: -1), just
    // before the closing flight byte.
    const size_t statsBytes = 3 * 19 * sizeof(StatsCounters);
    const size_t pointsBytes = (3 + 3 * 3) * 4;
    const size_t carriedBytes = 3 * 4;
    ASSERT_GT(state.size(), statsBytes + 4 + pointsBytes + carriedBytes + 4);
    const size_t lastAt = state.size() - 1 - 4;
    ASSERT_EQ(std::string(4, '\xff'), state.substr(lastAt, 4));
    const size_t carriedAt = lastAt - carriedBytes;
    ASSERT_EQ(std::string(carriedBytes, '\0'), state.substr(carriedAt, carriedBytes));
    ASSERT_EQ(std::string(3 * 4, '\xff'), state.substr(carriedAt - pointsBytes, 3 * 4));
    const size_t turnsAt = carriedAt - pointsBytes - 3;
    ASSERT_EQ(std::string(3, '\0'), state.substr(turnsAt, 3));
    const size_t statsAt = turnsAt - statsBytes;
    const std::string flight = state.substr(state.size() - 1);
    const std::string fifth = "RGS5" + state.substr(4, lastAt - 4) + flight;
    const std::string fourth = "RGS4" + state.substr(4, carriedAt - 4) + flight;
    const std::string third = "RGS3" + state.substr(4, turnsAt + 3 - 4) + flight;
    const std::string second = "RGS2" + state.substr(4, statsAt + statsBytes - 4) + flight;
    std::string old = "RGS1" + state.substr(4, statsAt - 4) + flight;
    EXPECT_TRUE(Round::RoundGame::CheckState(old));
    ASSERT_TRUE(Game()->Resume(old));
    EXPECT_EQ(17, Game()->HoleNumber());
    EXPECT_EQ(0, Game()->Player(0)->GetRoundStats().NumHoles());
    ASSERT_TRUE(Game()->Resume(second));
    EXPECT_EQ(1, Game()->Player(0)->GetRoundStats().NumHoles());
    ASSERT_TRUE(Game()->Resume(third));
    EXPECT_EQ(1, Game()->Player(0)->GetRoundStats().NumHoles());
    ASSERT_TRUE(Game()->Resume(fourth));
    EXPECT_EQ(1, Game()->Player(0)->GetRoundStats().NumHoles());
    ASSERT_TRUE(Game()->Resume(fifth));
    EXPECT_EQ(1, Game()->Player(0)->GetRoundStats().NumHoles());
    ASSERT_TRUE(Game()->Resume(state));
    EXPECT_EQ(1, Game()->Player(0)->GetRoundStats().NumHoles());

    // The first golfer's round record: its hole counter, then its first flag byte.
    const size_t flagAt = statsAt + offsetof(StatsCounters, sandForReg);
    for (const std::string& bad :
         {state.substr(0, statsAt) + std::string("\xff\xff\xff\xff", 4) + state.substr(statsAt + 4),
          state.substr(0, flagAt) + "\x02" + state.substr(flagAt + 1),
          // The bingo held by a fourth golfer of a game of three.
          state.substr(0, turnsAt + 3) + std::string("\x03\0\0\0", 4) + state.substr(turnsAt + 7),
          // Earlier rounds worth more than any event's.
          state.substr(0, carriedAt) + std::string("\0\0\0\x40", 4) + state.substr(carriedAt + 4),
          // The last stroke struck by a fourth golfer of a game of three.
          state.substr(0, lastAt) + std::string("\x03\0\0\0", 4) + state.substr(lastAt + 4)})
    {
        ASSERT_EQ(state.size(), bad.size());
        EXPECT_FALSE(Round::RoundGame::CheckState(bad));
    }
}

// A game saved at a human golfer's turn, after the player changed what the caddie handed over,
// restores that turn exactly: the club in hand, the shot set-up and the aim, from the saved file
// and from the backup alike. A turn record whose club is no place in the bag is refused.
TEST_F(GameFileResumeTest, AGameSavedAtATurnRestoresTheClubInHandTheSetUpAndTheAim)
{
    NewRound();
    CGameCommand game;
    ASSERT_EQ(0, game.Create(0));
    ASSERT_TRUE(game.StartGame(nullptr));
    game.StartHole();
    const int next = Game()->NextToPlay();
    ASSERT_GE(next, 0);
    PlayerCommand player(0, next);
    ASSERT_TRUE(player.StartTurn());
    CPlayer* golfer = Game()->Player(next);
    // Another club than the caddie's, another kind of shot, spin and loft, and the aim turned.
    const int handed = golfer->GetLastClub();
    int club = golfer->ClubInPlace(5);
    if (club == handed)
        club = golfer->ClubInPlace(6);
    player.ChangeClub(club);
    player.SetShotType(SHOTTYPE_PUNCH);
    golfer->GetSwing().m_spin = 0.25f;
    golfer->GetSwing().m_loft = -0.5f;
    golfer->AimAngle(0.3f, 1);
    struct Turn
    {
        int club, place, shotType;
        float aim, spin, loft;
        bool operator==(const Turn& o) const
        {
            return club == o.club && place == o.place && shotType == o.shotType && aim == o.aim &&
                   spin == o.spin && loft == o.loft;
        }
    };
    auto turnOf = [](CPlayer* p)
    {
        return Turn{p->GetLastClub(),     static_cast<int>(p->GetSwing().m_club),
                    p->GetShotType(),     p->GetSwing().m_aimAngle,
                    p->GetSwing().m_spin, p->GetSwing().m_loft};
    };
    const Turn atSave = turnOf(golfer);
    ASSERT_NE(atSave.club, handed);
    ASSERT_TRUE(Settings().SaveToFile("Save\\Turn.glf", true));
    ASSERT_TRUE(Settings().SaveBackUp());
    const std::string backup = ReadBytes("Save\\GameBackup.bak");
    ASSERT_TRUE(Files::WriteFileAtomic(Files::MapPath("Save\\Killed.glf"), backup.data(), backup.size()));

    for (const char* path : {"Save\\Turn.glf", "Save\\Killed.glf"})
    {
        SCOPED_TRACE(path);
        Restore(path);
        ASSERT_EQ(next, Game()->NextToPlay());
        ASSERT_TRUE(PlayerCommand(0, next).StartTurn());
        const Turn restored = turnOf(Game()->Player(next));
        EXPECT_TRUE(restored == atSave)
            << restored.club << " for " << atSave.club << ", aim " << restored.aim << " for " << atSave.aim;
        // The next turn is the caddie's again, who hands over the club he did before the save
        // (he measures it to the hole's pin).
        Game()->Player(next)->AimAngle(0.0f);
        ASSERT_TRUE(PlayerCommand(0, next).StartTurn());
        EXPECT_NE(Game()->Player(next)->GetSwing().m_aimAngle, atSave.aim);
        EXPECT_EQ(Game()->Player(next)->GetLastClub(), handed);
    }

    // Saved again before the turn starts again, the turn is kept as it was.
    Restore("Save\\Turn.glf");
    std::string state;
    ASSERT_TRUE(Game()->SaveState(state));
    EXPECT_TRUE(Round::RoundGame::CheckState(state));
    const size_t kept = state.rfind(std::string("\x01") + char(atSave.place) + std::string(3, '\0'));
    ASSERT_NE(kept, std::string::npos);
    std::string bad = state;
    bad[kept + 1] = 14;
    EXPECT_FALSE(Round::RoundGame::CheckState(bad));
}

// A watched golfer's swing is found some moments before it is played; a game saved in between
// starts the turn again, and the swing found again is the same one.
TEST_F(GameFileResumeTest, AGameSavedWhileAWatchedSwingWaitsFindsTheSameSwingAgain)
{
    NewRound();
    CGameCommand game;
    ASSERT_EQ(0, game.Create(0));
    ASSERT_TRUE(game.StartGame(nullptr));
    game.StartHole();
    PlayOneTurn();
    const int next = Game()->NextToPlay();
    ASSERT_GE(next, 0);
    Game()->Player(next)->SetViewed(true);
    ASSERT_TRUE(PlayerCommand(0, next).StartTurn());
    ASSERT_TRUE(Game()->FindSwing(next));
    ASSERT_TRUE(Settings().SaveToFile("Save\\Waiting.glf", true));
    ASSERT_TRUE(Game()->Swing(next));
    const APosition whole = Game()->Player(next)->GetBallPosition().m_point;

    CGameCommand restored = Restore("Save\\Waiting.glf");
    ASSERT_EQ(next, Game()->NextToPlay());
    Game()->Player(next)->SetViewed(true);
    ASSERT_TRUE(PlayerCommand(0, next).StartTurn());
    ASSERT_TRUE(Game()->FindSwing(next));
    ASSERT_TRUE(Game()->Swing(next));
    const APosition again = Game()->Player(next)->GetBallPosition().m_point;
    EXPECT_EQ(whole.x, again.x);
    EXPECT_EQ(whole.z, again.z);
}

TEST_F(GameFileResumeTest, AReplayKeepsTheLastStrokesFlightAndFliesItAgain)
{
    NewRound();
    CGameCommand game;
    ASSERT_EQ(0, game.Create(0));
    ASSERT_TRUE(game.StartGame(nullptr));
    game.StartHole();
    const int shooter = Game()->NextToPlay();
    PlayOneTurn();
    const std::vector<Round::FlightPoint> path = Game()->LastFlight(shooter).path;
    ASSERT_GT(path.size(), 2u);
    // A replay is the game marked as one, with the stroke's flight; a saved game has no flight.
    Settings().SetIsReplay(true);
    ASSERT_TRUE(Settings().SaveToFile("Save\\Shot.rpl", true));
    Settings().SetIsReplay(false);
    ASSERT_TRUE(Settings().SaveToFile("Save\\Game.glf", true));

    CGameCommand replay = Restore("Save\\Shot.rpl");
    EXPECT_TRUE(Settings().IsReplay());
    ASSERT_EQ(shooter, Game()->ReplayPlayer());
    const std::vector<Round::FlightPoint>& kept = Game()->LastFlight(shooter).path;
    ASSERT_EQ(path.size(), kept.size());
    for (size_t i = 0; i < path.size(); ++i)
    {
        EXPECT_EQ(path[i].at.x, kept[i].at.x);
        EXPECT_EQ(path[i].at.z, kept[i].at.z);
        EXPECT_EQ(path[i].time, kept[i].time);
    }
    // The ball lies at rest until the stroke is replayed, by any golfer's control of the group.
    EXPECT_FALSE(Game()->IsBallInFlight(shooter));
    PlayerCommand((0), (shooter + 1) % 3).ReplayShot();
    EXPECT_TRUE(Game()->IsBallInFlight(shooter));

    CGameCommand saved = Restore("Save\\Game.glf");
    EXPECT_FALSE(Settings().IsReplay());
    EXPECT_EQ(-1, Game()->ReplayPlayer());
    EXPECT_TRUE(Game()->LastFlight(shooter).path.empty());
    EXPECT_FALSE(Game()->ReplayShot(shooter));
}
} // namespace

namespace
{
// A four-round event saved in its third round (a file, as a player saves it) restores in that
// round with the first two rounds on the card, and plays on to the end of the fourth to the same
// cards and totals as the event never saved: strokes, and skins, whose money of the earlier rounds
// the saved game keeps apart from the round's own.
TEST_F(GameFileResumeTest, AnEventSavedInItsThirdRoundRestoresThereAndEndsAsIfNeverSaved)
{
    for (TYPEOFPLAY type : {TYPEOFPLAY_STROKE, TYPEOFPLAY_SKINS})
    {
        SCOPED_TRACE(static_cast<int>(type));
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        NewRound();
        Settings().SideBets(false);
        Settings().TypeOfPlay(type);
        Settings().FourRounds(true);
        for (int h = 1; h <= 18; ++h)
            Settings().SkinValue(h, 100);
        auto startRound = [&](int round)
        {
            m_kernel->GameManager()->RemoveAllGames();
            Settings().Holes72(round);
            Settings().FirstHoleNumber((round - 1) * 18 + 1);
            Settings().LastHoleNumber(round * 18);
            CGameCommand game;
            EXPECT_EQ(0, game.Create(0));
            EXPECT_TRUE(game.StartGame(nullptr));
            return game;
        };
        auto playOut = [](CGameCommand& game)
        {
            for (int guard = 0; guard < 40 && !game.IsEndOfRound(); ++guard)
            {
                if (game.GetHoleNumber() == 0 || game.IsHoleFinished())
                    game.StartHole();
                game.FinishHole();
            }
            EXPECT_TRUE(game.IsEndOfRound());
        };
        // Each golfer's card (holes 1 to 72) and total.
        auto outcome = [this]
        {
            std::vector<int> o;
            for (int i = 0; i < Game()->NumPlayers(); ++i)
            {
                for (int h = 1; h <= 72; ++h)
                    o.push_back(Game()->Player(i)->GetStrokesEntry(h));
                o.push_back(Game()->Player(i)->TotalScore());
            }
            return o;
        };
        for (int round = 1; round <= 2; ++round)
        {
            CGameCommand game = startRound(round);
            playOut(game);
        }
        CGameCommand third = startRound(3);
        for (int k = 0; k < 5; ++k)
        {
            third.StartHole();
            third.FinishHole();
        }
        third.StartHole();
        std::vector<int> twoRounds;
        for (int i = 0; i < 3; ++i)
            for (int h = 1; h <= 36; ++h)
                twoRounds.push_back(Game()->Player(i)->GetStrokesEntry(h));
        ASSERT_TRUE(Settings().SaveToFile("Save\\Event.glf", true));
        playOut(third);
        CGameCommand fourth = startRound(4);
        playOut(fourth);
        const std::vector<int> whole = outcome();

        CGameCommand restored = Restore("Save\\Event.glf");
        EXPECT_EQ(3, Settings().Holes72());
        EXPECT_EQ(37, Settings().FirstHoleNumber());
        EXPECT_EQ(6, restored.GetHoleNumber());
        std::vector<int> cardAtRestore;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(42, Game()->Player(i)->RunningHoleNumber()); // hole 6 of the third round
            for (int h = 1; h <= 36; ++h)
                cardAtRestore.push_back(Game()->Player(i)->GetStrokesEntry(h));
        }
        EXPECT_EQ(twoRounds, cardAtRestore);
        playOut(restored);
        CGameCommand last = startRound(4);
        playOut(last);
        EXPECT_EQ(whole, outcome());
    }
    Settings().FourRounds(false);
    Settings().Holes72(0);
    Settings().TypeOfPlay(TYPEOFPLAY_STROKE);
}
} // namespace
