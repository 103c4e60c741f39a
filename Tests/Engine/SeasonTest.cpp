// A season of tournaments through the season command: loading, rounds, carried scores, saving,
// and damaged season files refused without losing the season in memory.

#include "EngineDataFixture.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/Season.h"
#include "Engine/SeasonCommand.h"

namespace
{
// Two tournaments in the season's text form. The numbers after "tournament" start with the id, the
// number of rounds and the current round counted from 1, so the first is tournament 7 with two
// rounds, standing at round 1. "current" is an index counted from 0: 0 selects tournament 7.
const char* const kSeason = "PARVELLA SEASON 1\n"
                            "name Spring\n"
                            "tournament 7 2 1 0 0 The Open Meadow\n"
                            "tournament 9 1 1 0 0 Lakeside Classic\n"
                            "current 0\n";

class SeasonTest : public EngineDataTest
{
protected:
    void SetUp() override
    {
        EngineDataTest::SetUp();
        m_kernel = std::make_unique<CGolfKernel>();
    }
    // Undoes SetUp in reverse: the golfers are flushed while the kernel still exists, and the
    // kernel goes before the base fixture is torn down.
    void TearDown() override
    {
        Settings().FlushSelectedPlayers();
        m_kernel.reset();
        EngineDataTest::TearDown();
    }
    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    // The returned pointer is for use within the test only, since TearDown flushes the selected
    // players. The name matters: a golfer's scores are stored under it.
    CPlayer* AddGolfer(const char* name)
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_HUMAN);
        ref->GetPlayer()->SetName(name);
        Settings().GetSelectedPlayers().Add(ref);
        return ref->GetPlayer();
    }
    void WriteSeason(const char* name, const std::string& text)
    {
        Files::CreateFolders(Files::MapPath("Seasons"));
        const std::string path = Files::MapPath((std::string("Seasons\\") + name + ".sea").c_str());
        // A failed assertion here returns from this helper only; the calling test carries on and
        // then fails at its load.
        ASSERT_TRUE(Files::WriteFileAtomic(path, text.data(), text.size()));
    }
    // A round played: each golfer's game total becomes what SetPlayerScores gave it plus strokes.
    static void Play(CPlayer* p, int strokes)
    {
        // Adds to the total instead of setting it, so that strokes carried from earlier rounds
        // stay in.
        p->AddToTotalScore(strokes);
        p->GetBase()->m_holesPlayed = 18;
    }

    std::unique_ptr<CGolfKernel> m_kernel;
};
} // namespace

TEST_F(SeasonTest, TournamentsArePlayedRoundByRoundWithTheirScoresCarried)
{
    WriteSeason("Spring", kSeason);
    CPlayer* ann = AddGolfer("Ann");
    CPlayer* bea = AddGolfer("Bea");
    SeasonCommand season;
    ASSERT_TRUE(season.LoadFromFile("Spring"));
    EXPECT_TRUE(season.IsValidSeason());
    EXPECT_FALSE(season.IsTournamentCompleted());
    EXPECT_EQ(season.GetTournamentId(), 7);
    EXPECT_EQ(season.TournamentCurrentRound(), 1);
    EXPECT_EQ(season.TournamentSetPlayerScores(), 0); // nothing to carry in round 1
    ASSERT_TRUE(season.TournamentBegin());
    EXPECT_TRUE(season.IsRoundInProgress());
    Play(ann, 70);
    Play(bea, 75);
    season.RoundFinish();
    EXPECT_FALSE(season.IsRoundInProgress());
    EXPECT_EQ(season.TournamentCurrentRound(), 2);
    EXPECT_FALSE(season.IsTournamentCompleted());

    // Round 2 starts from the totals so far.
    ann->GetBase()->m_totalScore = 0;
    bea->GetBase()->m_totalScore = 0;
    // With both totals zeroed, 70 and 75 can only come from the scores kept at the first
    // RoundFinish.
    EXPECT_EQ(season.TournamentSetPlayerScores(), 1);
    EXPECT_EQ(ann->TotalScore(), 70);
    EXPECT_EQ(bea->TotalScore(), 75);
    ASSERT_TRUE(season.TournamentBegin());
    Play(ann, 72);
    Play(bea, 68);
    season.RoundFinish();
    EXPECT_TRUE(season.IsTournamentCompleted());
    const Round::SeasonTournament* t = m_kernel->SeasonManager()->Current();
    ASSERT_NE(t, nullptr);
    // Scores are kept per round, not as running totals: Ann's total went from 70 to 142, and the
    // second entry is 142 - 70 = 72.
    EXPECT_EQ(t->scores.at("Ann"), (std::vector<int>{70, 72}));
    EXPECT_EQ(t->scores.at("Bea"), (std::vector<int>{75, 68}));

    // Saved and loaded again, the season stands where it was.
    ASSERT_TRUE(season.SaveToFile());
    // Empties the memory first, so that what is checked next must have come from the file.
    season.RemoveAll();
    EXPECT_FALSE(season.IsValidSeason());
    ASSERT_TRUE(season.LoadFromFile("Spring"));
    EXPECT_TRUE(season.IsTournamentCompleted());
    EXPECT_EQ(m_kernel->SeasonManager()->Current()->scores.at("Bea"), (std::vector<int>{75, 68}));
    // Completing the last round leaves tournament 7 current; only this call moves the season on to
    // tournament 9.
    season.TournamentFinish();
    EXPECT_EQ(season.GetTournamentId(), 9);
    EXPECT_FALSE(season.IsTournamentCompleted());
}

TEST_F(SeasonTest, DamagedSeasonFilesAreRefusedAndTheSeasonKept)
{
    WriteSeason("Spring", kSeason);
    SeasonCommand season;
    ASSERT_TRUE(season.LoadFromFile("Spring"));
    // From the fourth text on, the header is good and one thing is wrong: a value out of range, an
    // index past the only tournament (4 or 5), a score without a golfer's name, an unknown line,
    // or an id too large for a 32-bit int.
    const std::string damaged[] = {
        "",
        "SOMETHING ELSE\ntournament 1 1 1 0 0 x\n",
        "PARVELLA SEASON 1\nname Empty\n",
        "PARVELLA SEASON 1\ntournament 1 5 1 0 0 too many rounds\n",
        "PARVELLA SEASON 1\ntournament 1 2 3 0 0 round past the last\n",
        "PARVELLA SEASON 1\ntournament 1 2 1 0 0 x\nscore 4 1 70 Ann\n",
        "PARVELLA SEASON 1\ntournament 1 2 1 0 0 x\nscore 0 1 -3 Ann\n",
        "PARVELLA SEASON 1\ntournament 1 2 1 0 0 x\nscore 0 1 70\n",
        "PARVELLA SEASON 1\ntournament 1 2 1 0 0 x\ncurrent 5\n",
        "PARVELLA SEASON 1\ntournament 1 2 1 0 0 x\nbogus line\n",
        "PARVELLA SEASON 1\ntournament 99999999999 2 1 0 0 x\n",
    };
    for (const std::string& text : damaged)
    {
        WriteSeason("Broken", text);
        EXPECT_FALSE(season.LoadFromFile("Broken")) << text;
        EXPECT_STRNE(season.GetLastError(), "");
        // Tournament 7 exists only in the season loaded first, so its id shows that a failed load
        // replaced nothing.
        EXPECT_EQ(season.GetTournamentId(), 7) << text; // the loaded season is untouched
    }
    EXPECT_FALSE(season.LoadFromFile("Missing"));
    // Spring itself loads, so it is the path in the name that is refused here.
    EXPECT_FALSE(season.LoadFromFile("../Spring"));
    EXPECT_EQ(season.GetTournamentId(), 7);
}
