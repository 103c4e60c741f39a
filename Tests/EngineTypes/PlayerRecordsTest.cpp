/*
 * Holds golfers, their statistics, bag, stored form and shot set-up to fixed rules. Most tests
 * build a golfer in memory, drive it through setters or through stroke and hole results, and read
 * the answer back through accessors; the layout test looks at raw record bytes instead. The file
 * tests save a PlayerReference into a TBFile buffer and load the bytes into another reference,
 * altering them in between where a refusal is wanted. Strokes are reported before the hole result
 * that closes them, and that result may add only what the strokes left out.
 */
#include "EngineTypes/Player.h"
#include "EngineTypes/TBFile.h"
#include "FlagTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

TEST(PlayerRecords, BaseRecordOffsetsHoldTheNamedFields)
{
    HumanPlayer player;
    player.SetName("Ada");
    player.SetStrokesThisHole(4);
    player.SetPuttsThisHole(2);
    player.SetWinnings(-7);
    player.SetRemoteID(3);
    // Both bytes of entry 72 are filled so that a wrong entry size or start shows: the entry lies
    // at 638 + 2 * 72 = 782, and entry 73 must still read 0.
    player.SetStrokesEntry(72, 0xFFFF);
    player.SetViolations(5);
    player.SetBallType(9);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(player.GetBase());
    EXPECT_STREQ("Ada", reinterpret_cast<const char*>(raw));
    EXPECT_EQ(4, raw[608]);
    EXPECT_EQ(2, raw[610]);
    // The winnings start at the odd offset 623, where reading through a cast int32_t pointer would
    // break alignment, so the bytes are copied out.
    int32_t winnings;
    std::memcpy(&winnings, raw + 623, 4);
    EXPECT_EQ(-7, winnings);
    EXPECT_EQ(3, raw[628]);
    EXPECT_EQ(0xFF, raw[638 + 2 * 72]);
    EXPECT_EQ(5, raw[5901]);
    EXPECT_EQ(9, raw[473]);
    EXPECT_EQ(65535, player.GetStrokesEntry(72));
    EXPECT_EQ(0, player.GetStrokesEntry(73));
    EXPECT_STREQ("Ada", player.GetName());
    // Both sides are pointers to char, so EXPECT_EQ compares addresses and not text: the name has
    // to be the first field of the traits.
    EXPECT_EQ(player.GetName(), reinterpret_cast<const char*>(player.GetPlayerTraits()));
}

TEST(PlayerRecords, HoleStatsZeroIsTheRoundRecord)
{
    HumanPlayer player;
    // Index 0 stands for the round and 1 to 18 for the holes. Anything outside gives null, so a
    // caller with an unchecked hole number has to test the pointer.
    EXPECT_EQ(&player.GetRoundStats(), player.GetHoleStats(0));
    EXPECT_NE(nullptr, player.GetHoleStats(18));
    EXPECT_NE(player.GetHoleStats(1), player.GetHoleStats(2));
    EXPECT_EQ(nullptr, player.GetHoleStats(19));
    EXPECT_EQ(nullptr, player.GetHoleStats(-1));
}

TEST(PlayerRecords, NewMulliganAllowanceClearsTheCountUsed)
{
    HumanPlayer player;
    player.SetMulligansLeft(3);
    EXPECT_TRUE(player.UseMulligan());
    EXPECT_TRUE(player.UseMulligan());
    EXPECT_TRUE(player.UseMulligan());
    // The fourth call is refused and must not raise the count, which still reads 3 afterwards.
    EXPECT_FALSE(player.UseMulligan());
    EXPECT_EQ(3, player.GetMulligansUsed());
    player.SetMulligansLeft(2);
    EXPECT_EQ(0, player.GetMulligansUsed());
    EXPECT_EQ(2, player.GetMulligansLeft());
    // An allowance of 255 is not counted down. The 300 uses go past 255, so treating it as an
    // ordinary number would run out before the loop ends.
    player.SetMulligansLeft(255); // unlimited
    for (int i = 0; i < 300; ++i)
        EXPECT_TRUE(player.UseMulligan());
    EXPECT_EQ(255, player.GetMulligansLeft());
}

TEST(PlayerRecords, PostshotIsTheNegationOfPreshot)
{
    AIGolfer player;
    player.SetPreshot();
    EXPECT_TRUE(player.Preshot());
    EXPECT_FALSE(player.Postshot());
    // Both answers come from bit 0x200, set for preshot and clear for postshot. A golfer whose
    // flag word is 0 therefore already counts as postshot.
    player.SetPostshot();
    EXPECT_FALSE(player.Preshot());
    EXPECT_TRUE(player.Postshot());
    EXPECT_EQ(0u, player.GetBaseFlags() & ~0u & 0x200u);
}

TEST(PlayerRecords, FlagBitsAndBaseOfNoPlayer)
{
    HumanPlayer player;
    player.MarkQuitter(true);
    player.SetCutPlayer(true);
    player.SetNotEligible(true);
    EXPECT_EQ(0x4u | 0x8000u | 0x10000u, player.GetBaseFlags());
    // SetBaseFlags replaces the whole word and does not add to it: the quitter bit set above is
    // gone once 0x20 is written.
    player.SetBaseFlags(0x20);
    EXPECT_TRUE(player.FinishedTurn());
    EXPECT_FALSE(player.IsQuitter());
    // GetBase accepts a null golfer and returns null. For a real one it gives the BasePlayer part,
    // which need not lie at the golfer's own address, so a plain pointer cast is no substitute.
    EXPECT_EQ(nullptr, CPlayer::GetBase(nullptr));
    EXPECT_EQ(static_cast<BasePlayer*>(&player), CPlayer::GetBase(&player));
}

TEST(PlayerRecords, KindsAnswerTheirTypeTests)
{
    struct Case
    {
        int kind;
        bool localHuman, remote, ai, group;
        // Remote computer golfers answer yes here and no to IsAIGolfer, so code that wants both
        // sorts of computer golfer has to ask both questions.
        bool remoteAI;
    } cases[] = {{10, true, false, false, false, false},
                 {11, false, false, true, false, false},
                 {12, false, false, true, false, false},
                 {13, false, false, false, true, false},
                 {20, false, true, false, false, false},
                 // A computer golfer of another machine is remote first: it is played there.
                 {21, false, true, false, false, true},
                 {22, false, true, false, false, true}};
    for (const auto& c : cases)
    {
        std::unique_ptr<CPlayer> player(CreatePlayerOfKind(c.kind));
        ASSERT_NE(nullptr, player) << c.kind;
        EXPECT_EQ(c.kind, player->GetPlayerType());
        EXPECT_EQ(c.localHuman, player->IsLocalHuman()) << c.kind;
        EXPECT_EQ(c.remote, player->IsRemote()) << c.kind;
        EXPECT_EQ(c.ai, player->IsAIGolfer()) << c.kind;
        EXPECT_EQ(c.group, player->IsAIGroup()) << c.kind;
        EXPECT_EQ(c.remoteAI, player->IsRemoteAIGolfer()) << c.kind;
    }
    // An unknown kind gives null and not some default golfer, so the result has to be checked
    // before use.
    EXPECT_EQ(nullptr, CreatePlayerOfKind(99));
}

TEST(PlayerRecords, InformationRoundTripsBetweenMachines)
{
    HumanPlayer sender;
    sender.SetRunningHoleNumber(17);
    sender.SetStrokesThisHole(3);
    sender.SetPuttsThisHole(1);
    sender.AddToTotalScore(40);
    Position ball(100.0f, 0.0f, 200.0f);
    sender.UpdateBallPosition(ball, POSATTR_FAIRWAY);
    sender.SetFinishedTurn(true);
    PlayerInformation info;
    sender.GetCurrentInformation(info);
    EXPECT_EQ(17, info.m_runningHole);

    RemoteHumanPlayer receiver;
    // 95 is 0x5F, the low eight bits without 0x20 and 0x80. The hole number and the flags keep the
    // receiver's own values until 0xFF adds those two bits.
    receiver.SetCurrentInformation(info, 95); // positions, strokes, total; not the hole or flags
    EXPECT_EQ(3, receiver.GetStrokesThisHole());
    EXPECT_EQ(40, receiver.TotalScore());
    EXPECT_EQ(100.0f, receiver.GetBallPosition().GetX());
    // The lie was given to UpdateBallPosition as a separate argument on the sending side, yet it
    // has to arrive as part of the ball's position.
    EXPECT_TRUE(receiver.GetBallPosition().InFairway());
    EXPECT_EQ(0, receiver.RunningHoleNumber());
    EXPECT_FALSE(receiver.FinishedTurn());
    receiver.SetCurrentInformation(info, 0xFF);
    EXPECT_EQ(17, receiver.RunningHoleNumber());
    EXPECT_TRUE(receiver.FinishedTurn());
}

TEST(PlayerRecords, StatisticsFollowStrokesAndHoles)
{
    HumanPlayer player;
    player.SetCurrentHoleNumber(1);
    StrokeInfo drive;
    drive.strokeNumber = 1;
    drive.par = 4;
    drive.onFairway = true;
    drive.yards = 250;
    player.AfterStrokeStats(drive);
    StrokeInfo putt;
    putt.strokeNumber = 2;
    putt.isPutt = true;
    player.AfterStrokeStats(putt);
    player.AfterStrokeStats(putt);
    // A mulligan takes its stroke back from the hole and the round.
    player.SetMulligansLeft(1);
    // This is the fourth stroke of the hole and the one UseMulligan removes, which brings the
    // count back to 3.
    player.AfterStrokeStats(putt);
    ASSERT_TRUE(player.UseMulligan());
    EXPECT_EQ(3, player.GetHoleStats(1)->NumStrokes());
    HoleResult result;
    result.par = 4;
    result.strokes = 3;
    result.putts = 2;
    result.greenInRegulation = true;
    // The result repeats the three strokes already reported, so the totals must stay at 3 and not
    // reach 6. Three strokes on a par 4 make the birdie checked below.
    player.InHoleStats(result);

    const PlayerStats& career = player.GetStats();
    EXPECT_EQ(1, career.NumHoles());
    EXPECT_EQ(3, career.NumStrokes());
    EXPECT_EQ(1, career.NumBirdies());
    // One drive, on the fairway, of 250 yards: 1 of 1 is 100 percent, and 250 / 1 is the average.
    // The putts carry a later stroke number and must not be taken for drives, or both figures
    // would drop.
    EXPECT_EQ(100.0f, career.DriveAccuracy());
    EXPECT_EQ(250.0f, career.AverageDistance());
    EXPECT_EQ(1, player.GetHoleStats(1)->NumHoles());
    EXPECT_EQ(3, player.GetHoleStats(1)->NumStrokes());
    EXPECT_EQ(0, player.GetHoleStats(2)->NumHoles());
    EXPECT_EQ(3, player.GetRoundStats().NumStrokes());
}

namespace
{
// Reports strokes 1 to count, the last one a putt, to the golfer's current hole. It gives no hole
// result, so HoleOut has to follow; count may be lower than the score when penalty strokes are
// wanted.
void PlayStrokes(CPlayer& player, int count, int par)
{
    for (int i = 1; i <= count; ++i)
    {
        StrokeInfo stroke;
        stroke.strokeNumber = i;
        stroke.par = par;
        stroke.isPutt = i == count;
        player.AfterStrokeStats(stroke);
    }
}

// Closes the current hole with its score. Whatever the score has beyond the strokes PlayStrokes
// reported is the penalty: 5 after three strokes means two penalty strokes.
void HoleOut(CPlayer& player, int score, int par)
{
    HoleResult result;
    result.par = par;
    result.strokes = score;
    player.InHoleStats(result);
}
} // namespace

TEST(PlayerRecords, PenaltyStrokesCountInTheRoundAndHoleStatistics)
{
    // Hole 1: three strokes played and two penalty strokes, a score of 5. Hole 2: four strokes, no
    // penalty. The round and the holes count what the career counts.
    HumanPlayer player;
    player.SetCurrentHoleNumber(1);
    PlayStrokes(player, 3, 4);
    HoleOut(player, 5, 4);
    // The current hole number picks the record that later strokes and results go to, so it has to
    // change before the first stroke of hole 2.
    player.SetCurrentHoleNumber(2);
    PlayStrokes(player, 4, 4);
    HoleOut(player, 4, 4);

    // The strokes played alone would give 3 + 4 = 7. The two penalty strokes bring the totals to 5
    // + 4 = 9.
    EXPECT_EQ(9, player.GetStats().NumStrokes());
    EXPECT_EQ(9, player.GetRoundStats().NumStrokes());
    EXPECT_EQ(5, player.GetHoleStats(1)->NumStrokes());
    EXPECT_EQ(4, player.GetHoleStats(2)->NumStrokes());
    EXPECT_EQ(1, player.GetHoleStats(1)->NumberBogeys());
    EXPECT_EQ(2, player.GetRoundStats().NumHoles());
}

// The career counts a round played, and its best round, only for a round over eighteen holes:
// the demonstration round's three holes and a nine add their holes alone.
TEST(PlayerRecords, OnlyAWholeRoundIsACareerRoundOrItsBestRound)
{
    HumanPlayer player;
    // Plays a round by hole results alone. With no strokes reported, each score has to reach the
    // counters wholly through InHoleStats. The round's record is cleared first, while the career
    // record keeps adding up across calls.
    auto playRound = [&](int holes, int strokesEach)
    {
        player.ClearRoundStats();
        for (int h = 1; h <= holes; ++h)
        {
            HoleResult result;
            result.par = 4;
            result.strokes = strokesEach;
            // This mark alone does not make a career round: the rounds of three and nine holes
            // carry it on their last hole too.
            result.lastHoleOfRound = h == holes;
            player.InHoleStats(result);
        }
    };
    // Three holes of 4 and nine holes of 3 add 12 holes and 12 + 27 = 39 strokes, but no round. A
    // best round of 0 means there is none yet.
    playRound(3, 4);
    playRound(9, 3);
    const PlayerStats& career = player.GetStats();
    EXPECT_EQ(0, career.NumRounds());
    EXPECT_EQ(0, career.BestRound());
    EXPECT_EQ(12, career.NumHoles());
    playRound(18, 4);
    EXPECT_EQ(1, career.NumRounds());
    EXPECT_EQ(72, career.BestRound());
    EXPECT_EQ(30, career.NumHoles());
    // The average is scaled to eighteen holes over all 30 holes played: 18 * 111 / 30 = 66.6. It
    // can lie below the best round of 72 because the short rounds count here.
    EXPECT_FLOAT_EQ(18.0f * (12 + 27 + 72) / 30, career.AverageScore());
    // A round's strokes start afresh after a short round, so the next whole round is its own.
    playRound(3, 2);
    // Eighteen holes of 5 make 90, so the best round stays 72. The 6 strokes of the short round
    // before it must not pass for a best round either.
    playRound(18, 5);
    EXPECT_EQ(2, career.NumRounds());
    EXPECT_EQ(72, career.BestRound());
}

TEST(PlayerRecords, StatisticsFromAProfileAtTheLimitsSaturate)
{
    const int kMax = std::numeric_limits<int32_t>::max();
    const int kMin = std::numeric_limits<int32_t>::min();
    HumanPlayer player;
    // A reference into the golfer's own statistics, so the assignments below take effect at once.
    // They put the counters at their limits, where one more count would wrap a plain int to a
    // negative number; the counters have to stop at the limit.
    StatsCounters& c = player.GetStats().Counters();
    c.holes = kMax;
    c.strokes = kMax;
    c.parTotal = kMax;
    c.drives = kMax;
    c.driveDistance = kMax;
    c.putts = kMax;
    c.birdies = kMax;
    c.eagles = kMax;
    c.doubleEagles = kMax;
    c.holesInOne = kMax;
    c.doubleBogeys = kMax;
    c.others = kMax;
    c.rounds = kMax;
    c.winnings = kMax;
    c.skinsWinnings = kMin;
    c.bogeys = kMax;

    StrokeInfo drive;
    drive.strokeNumber = 1;
    drive.par = 4;
    // A first stroke on a par 4 that is also a putt moves the drive counter and the putt counter
    // in one call.
    drive.isPutt = true;
    drive.yards = kMax;
    player.AfterStrokeStats(drive);
    HoleResult result;
    // Strokes less par is 2147483647 + 2147483648 here, so the difference has to be formed in a
    // wider type or held in range before it decides how the hole is counted. It belongs with the
    // others, not with the birdies.
    result.par = kMin;
    result.strokes = kMax; // over par by more than an int holds
    result.lastHoleOfRound = true;
    player.InHoleStats(result);

    const PlayerStats& career = player.GetStats();
    EXPECT_EQ(kMax, career.NumHoles());
    EXPECT_EQ(kMax, career.NumStrokes());
    EXPECT_EQ(kMax, career.NumDrives());
    EXPECT_EQ(kMax, career.Counters().driveDistance);
    EXPECT_EQ(kMax, career.NumPutts());
    EXPECT_EQ(kMax, career.NumRounds());
    EXPECT_EQ(kMax, career.Counters().others);
    // This answer adds up several counters that are already full, so the sum itself has to be held
    // at the limit as well.
    EXPECT_EQ(kMax, career.ParBreakers());
    EXPECT_GT(career.Eagles(), 100.0f); // two full counters over one
    EXPECT_GT(career.Other(), 100.0f);
    // Strokes and holes are equal, so the average is one stroke a hole times eighteen. The same
    // ratio gives 18 birdies.
    EXPECT_FLOAT_EQ(18.0f, career.AverageScore());
    EXPECT_FLOAT_EQ(18.0f, career.Birdies());

    player.GetStats().SaveWinnings(kMax);
    player.GetStats().SaveSkinsWinnings(kMin);
    EXPECT_EQ(kMax, career.Winnings());
    EXPECT_EQ(kMin, career.SkinsWinnings());
    player.GetStats().SaveMatchWins(kMax);
    // The second save starts from a full count, so a plain addition would wrap.
    player.GetStats().SaveMatchWins(kMax);
    EXPECT_EQ(kMax, career.MatchWins());
}

TEST(PlayerRecords, HandicapOutOfRangeIsKeptWithinAnInt)
{
    const int kMax = std::numeric_limits<int32_t>::max();
    const int kMin = std::numeric_limits<int32_t>::min();
    // Rows within range agree with 9.6 times the strokes over par per eighteen holes, rounded to
    // the nearest: 90 on 72 gives 18 * 9.6 = 172.8, so 173, and 60 on 72 gives -115.2, so -115.
    // With kMax holes the row at both limits is about 2 over a hole: 36 * 9.6 = 345.6, so 346.
    // Results past an int are held at its limits, and no holes give 0, not a division by zero.
    struct Case
    {
        int strokes, parTotal, holes;
        int handicap;
    } cases[] = {
        {kMax, kMin, 1, kMax}, {kMin, kMax, 1, kMin}, {kMax, 0, 1, kMax},      {90, 72, 18, 173},
        {72, 72, 18, 0},       {60, 72, 18, -115},    {kMax, kMin, kMax, 346}, {0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        PlayerStats stats;
        stats.Counters().strokes = c.strokes;
        stats.Counters().parTotal = c.parTotal;
        stats.Counters().holes = c.holes;
        EXPECT_EQ(c.handicap, stats.CalHandicap()) << c.strokes << " " << c.parTotal << " " << c.holes;
    }
}

TEST(PlayerRecords, TeamsSortByTheirWholeTotals)
{
    // Team 1's two golfers add up to more than an int holds; team 2 must still come first.
    CPtrArray refs;
    // Team 1's scores added are 0xFFFFFFE0, which a signed 32-bit sum would read as -32 and rank
    // ahead of team 2.
    const struct
    {
        const char* name;
        int team;
        uint32_t score;
    } golfers[] = {{"A", 1, 0x7FFFFFF0u}, {"B", 2, 10}, {"C", 1, 0x7FFFFFF0u}, {"D", 2, 30}};
    for (const auto& g : golfers)
    {
        auto* ref = new PlayerReference(new HumanPlayer());
        ref->GetPlayer()->SetName(g.name);
        ref->GetPlayer()->m_teamNumber = g.team;
        ref->GetPlayer()->AddToTotalScore(static_cast<int>(g.score));
        refs.Add(ref);
    }
    PlayerReference::SortByTeamScores(refs);
    std::string order;
    for (int i = 0; i < refs.GetSize(); ++i)
        order += static_cast<PlayerReference*>(refs.GetAt(i))->GetPlayer()->GetName();
    // Lower comes first between the teams and within one, so B with 10 stands before D with 30. A
    // and C are level and keep the order they were added in.
    EXPECT_EQ("BDAC", order);
    // The array was given plain pointers to references made with new, so the test deletes them
    // itself. The entries dangle afterwards and must not be read again.
    for (int i = 0; i < refs.GetSize(); ++i)
        delete static_cast<PlayerReference*>(refs.GetAt(i));
}

// Makes one table row from a getter and its setter; #Getter turns the getter's name into the label
// shown on failure. The lambdas capture nothing and take the golfer as a parameter, so one row
// serves every golfer the check creates.
#define PLAYER_ROW(Getter, Setter, bit)                                                                      \
    FlagRow<CPlayer>                                                                                         \
    {                                                                                                        \
#Getter, bit, [](const CPlayer& p) { return p.Getter(); },                                           \
                                                                [](CPlayer & p, bool on) { p.Setter(on); }   \
    }

TEST(PlayerRecords, EveryNamedFlagOwnsItsBit)
{
    // Preshot is written out by hand because its bit is set and cleared by two different methods,
    // and its getter checks that the two opposite answers agree. Bits 0x1 and 0x10 have no row;
    // the check still notices if a listed setter disturbs them, since it compares the whole word.
    const std::vector<FlagRow<CPlayer>> rows = {
        PLAYER_ROW(IsEndOfRound, SetEndOfRound, 0x2),
        PLAYER_ROW(IsQuitter, MarkQuitter, 0x4),
        PLAYER_ROW(MustDrop, SetMustDrop, 0x8),
        PLAYER_ROW(FinishedTurn, SetFinishedTurn, 0x20),
        PLAYER_ROW(ForceMotion, SetForceMotionFlag, 0x40),
        PLAYER_ROW(MoveToBall, SetMoveToBall, 0x80),
        PLAYER_ROW(MoveToWait, SetMoveToWait, 0x100),
        {"Preshot", 0x200, [](const CPlayer& p) { return p.Preshot() && !p.Postshot(); },
         [](CPlayer& p, bool on) { on ? p.SetPreshot() : p.SetPostshot(); }},
        PLAYER_ROW(MovePlayer, SetMovePlayer, 0x400),
        PLAYER_ROW(MoveManual, SetMoveManual, 0x800),
        PLAYER_ROW(ShotSelection, SetShotSelection, 0x1000),
        PLAYER_ROW(TeamNextTurn, SetTeamNextTurn, 0x2000),
        PLAYER_ROW(GoneFromGame, SetGoneFromGame, 0x4000),
        PLAYER_ROW(CutPlayer, SetCutPlayer, 0x8000),
        PLAYER_ROW(NotEligible, SetNotEligible, 0x10000),
    };
    // CheckFlagTable makes a new golfer for each row and deletes it. It needs the whole word in
    // both directions, because starting from 0 and from all ones is what exposes a setter that
    // touches a neighbouring bit.
    CheckFlagTable<CPlayer>(
        rows, [] { return new HumanPlayer(); }, [](const CPlayer& p) { return p.GetBaseFlags(); },
        [](CPlayer& p, uint32_t word) { p.SetBaseFlags(word); });
}
#undef PLAYER_ROW

TEST(PlayerRecords, WholeGolferRoundTripsThroughAFile)
{
    PlayerReference original;
    // The kind asked for here is what makes the cast to AIGolfer on the next line valid.
    ASSERT_TRUE(original.CreatePlayer(PLAYERKIND_AI));
    AIGolfer* golfer = static_cast<AIGolfer*>(original.GetPlayer());
    golfer->SetName("Tester");
    golfer->SetGroup("Club");
    golfer->GetAIAbility().m_birdies = 3.5f;
    golfer->GetStats().SetCurrentPlayNowLevel(4);
    TBFile out;
    out.OpenBuffer();
    ASSERT_TRUE(original.Save(out));

    TBFile in;
    in.OpenMemory(out.Data().data(), out.Size());
    // This reference is empty before Load, so the class of the golfer comes from the file.
    // IsAIGolfer has to hold before the casts further down may be made.
    PlayerReference loaded;
    ASSERT_TRUE(loaded.Load(in));
    ASSERT_TRUE(loaded->IsAIGolfer());
    EXPECT_STREQ("Tester", loaded->GetName());
    EXPECT_STREQ("Club", static_cast<AIGolfer*>(loaded.GetPlayer())->GetGroup());
    const float birdies = static_cast<AIGolfer*>(loaded.GetPlayer())->GetAIAbility().m_birdies;
    // 3.5 has an exact float form and the value is only stored and read back, so plain equality is
    // right.
    EXPECT_EQ(3.5f, birdies);
    EXPECT_EQ(4, loaded->GetStats().CurrentPlayNowLevel());
}

// The career counters travel with the golfer; a file of the first version, which has none after
// the statistics, loads with its counters and the career counters at nothing; a version not yet
// known is refused.
TEST(PlayerRecords, CareerCountersTravelAndGolfersOfTheFirstVersionStillLoad)
{
    PlayerReference original;
    ASSERT_TRUE(original.CreatePlayer(PLAYERKIND_HUMAN));
    original->SetName("Career");
    // The chip-ins lie in the counters that the first version already had, while the longest drive
    // and the tournaments won lie in the career totals. The older file must therefore still give 3
    // for the first and 0 for the other two.
    original->GetStats().Counters().chipIns = 3;
    original->GetStats().Career().longestDrive = 287;
    original->GetStats().SaveTournamentWon();
    TBFile out;
    out.OpenBuffer();
    ASSERT_TRUE(original.Save(out));
    const std::string now = out.Data();

    // The same golfer as the first version wrote it: no career counters, its own CRC.
    const size_t header = 4 + 2 + 1;
    // A file opens with a four-byte tag, a two-byte version and one byte for the kind. Traits,
    // counters and career totals follow in that order, so this is the offset where the career
    // totals begin.
    const size_t career = header + sizeof(PlayerTraits) + sizeof(StatsCounters);
    std::string first = now.substr(0, career) + now.substr(career + sizeof(CareerTotals));
    first[4] = 1;
    first[5] = 0;
    // The old CRC is dropped and a new one made only after the version is rewritten and the totals
    // are cut out, because it covers all bytes from the tag onward. In another order the file
    // would be refused for its CRC.
    first.resize(first.size() - 4);
    const uint32_t crc = TBFile::Crc32(first.data(), first.size());
    first.append(reinterpret_cast<const char*>(&crc), 4);
    std::string unknown = now;
    unknown[4] = 3;

    struct Case
    {
        const std::string* bytes;
        bool loads;
        int longestDrive, tournamentsWon;
    };
    const Case cases[] = {{&now, true, 287, 1}, {&first, true, 0, 0}, {&unknown, false, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes->size());
        TBFile in;
        in.OpenMemory(c.bytes->data(), c.bytes->size());
        PlayerReference loaded;
        ASSERT_EQ(loaded.Load(in), c.loads);
        // A refused load into an empty reference leaves no golfer to ask, so the checks below
        // would have nothing to read.
        if (!c.loads)
            continue;
        // Load has to use up exactly the bytes of its version, CRC included. Reading career totals
        // that a first-version file does not have would run past its end.
        EXPECT_TRUE(in.AtEnd());
        EXPECT_STREQ("Career", loaded->GetName());
        EXPECT_EQ(loaded->GetStats().NumChipIns(), 3);
        EXPECT_EQ(loaded->GetStats().LongestDrive(), c.longestDrive);
        EXPECT_EQ(loaded->GetStats().TournamentsWon(), c.tournamentsWon);
    }
}

TEST(PlayerRecords, DamagedOrShortGolferIsRefusedAndKeepsTheGolferHeld)
{
    PlayerReference original;
    ASSERT_TRUE(original.CreatePlayer(PLAYERKIND_HUMAN));
    original->SetName("Whole");
    TBFile out;
    out.OpenBuffer();
    ASSERT_TRUE(original.Save(out));
    const std::string good = out.Data();

    std::string flipped = good;
    flipped[100] ^= 0x40;
    // In turn: one byte short, cut off after 20 bytes, a single bit flipped, nothing at all, and a
    // kind byte of 0x63, which is 99, a kind CreatePlayerOfKind does not know.
    const std::string cases[] = {good.substr(0, good.size() - 1), good.substr(0, 20), flipped, std::string(),
                                 "PZGF" + good.substr(4, 2) + std::string(1, '\x63') + good.substr(7)};
    for (const std::string& bytes : cases)
    {
        PlayerReference held;
        held.CreatePlayer(PLAYERKIND_HUMAN);
        held->SetName("Kept");
        TBFile in;
        in.OpenMemory(bytes.data(), bytes.size());
        EXPECT_FALSE(held.Load(in)) << bytes.size();
        // Load may replace the golfer held only once the whole file has been accepted, so the name
        // given before the failed load has to survive it.
        ASSERT_NE(nullptr, held.GetPlayer());
        EXPECT_STREQ("Kept", held->GetName());
    }
}

TEST(PlayerRecords, GroupKeepsItsMembersThroughAFile)
{
    PlayerReference group(new AIGroup());
    group->SetName("ZEL TOUR");
    for (const char* name : {"One", "Two"})
    {
        auto* member = new AIGolfer();
        member->SetName(name);
        static_cast<AIGroup*>(group.GetPlayer())->AddMember(member);
    }
    TBFile out;
    out.OpenBuffer();
    ASSERT_TRUE(group.Save(out));
    TBFile in;
    in.OpenMemory(out.Data().data(), out.Size());
    PlayerReference loaded;
    ASSERT_TRUE(loaded.Load(in));
    ASSERT_TRUE(loaded->IsAIGroup());
    auto& members = static_cast<AIGroup*>(loaded.GetPlayer())->GetMembers();
    ASSERT_EQ(2, members.GetSize());
    // Members keep the order they were added in, so index 1 is the second. The test sets no group
    // on the members themselves, so the group name found on one of them has to come from the group
    // it belongs to.
    EXPECT_STREQ("Two", members.GetAt(1)->GetName());
    EXPECT_STREQ("ZEL TOUR", members.GetAt(1)->GetGroup());
}

TEST(PlayerRecords, ReferencesSortByAliasWithoutRegardToCase)
{
    CPtrArray refs;
    for (const char* name : {"charlie", "Alpha", "bravo"})
    {
        auto* ref = new PlayerReference(new HumanPlayer());
        ref->GetPlayer()->SetName(name);
        refs.Add(ref);
    }
    PlayerReference::SortByAlias(refs);
    // Only SetName was called, so GetAlias has to answer with the name when no alias of its own
    // was given.
    EXPECT_STREQ("Alpha", static_cast<PlayerReference*>(refs.GetAt(0))->GetPlayer()->GetAlias());
    EXPECT_STREQ("charlie", static_cast<PlayerReference*>(refs.GetAt(2))->GetPlayer()->GetAlias());
    for (int i = 0; i < refs.GetSize(); ++i)
        delete static_cast<PlayerReference*>(refs.GetAt(i));
}

TEST(PlayerRecords, AbilityBoundsKeepBirdiesAndScoreTogether)
{
    for (int level = 0; level <= 4; ++level)
        EXPECT_TRUE(AICalcAbility::CheckBounds(AICalcAbility::ForLevel(level))) << level;
    // Level 4 has just passed as it stands, so the refusal has to come from the two fields changed
    // here: an average score of 66.5 does not go with 5 birdies.
    AIAbilityVal values = AICalcAbility::ForLevel(4);
    values.m_averageScore = 66.5f;
    values.m_birdies = 5.0f;
    EXPECT_FALSE(AICalcAbility::CheckBounds(values));
    float score = 150.0f;
    // Despite its name this call changes its first argument, holding it between the other two: 150
    // against 68 to 120 becomes 120.
    AICalcAbility::BoundIsOff(score, 68.0f, 120.0f);
    EXPECT_EQ(120.0f, score);
}

// A new golfer swings with the three-click meter, the one swing every golfer of this build has;
// the method survives the profile's one byte and a method it cannot hold leaves it alone.
TEST(PlayerRecords, ANewGolferSwingsWithTheClickMeter)
{
    AIGolfer player;
    EXPECT_EQ(player.GetControlMethod(), 1024);
    player.SetControlMethod(2048);
    EXPECT_EQ(player.GetControlMethod(), 2048);
    // 300 is not rounded to a nearby method. The setter ignores it and 2048 stays.
    player.SetControlMethod(300);
    EXPECT_EQ(player.GetControlMethod(), 2048);
}

// The caddie's club for a shot, by where the ball lies and how far the pin is (default carries:
// driver 250, 3-wood 225, ... 8-iron 155, 9-iron 145, ... putter last).
TEST(PlayerRecords, TheCaddieHandsOverTheClubThatReachesThePin)
{
    struct Case
    {
        const char* name;
        float yards;
        uint32_t lie;
        int shotType;
        // The expected place in the bag, not a club number: ChooseShotClub answers with a place,
        // and ClubInPlace turns that into the club.
        int club;
    };
    // At exactly 145 yards the club that carries 145 is enough, so an equal carry counts as
    // reaching. At 150 yards it would fall short, and the next longer one, 155, is taken. No club
    // reaches 300 or 400 yards, so the longest one allowed from that lie is the answer.
    const Case cases[] = {
        {"long hole from the tee: the driver", 400.0f, POSATTR_ONTHETEE, 0, 0},
        {"long way off the tee: the longest club but the driver", 300.0f, POSATTR_FAIRWAY, 0, 1},
        {"150 yards: the 155-yard club", 150.0f, POSATTR_FAIRWAY, 0, 7},
        {"just the carry of a club: that club", 145.0f, POSATTR_ROUGH, 0, 8},
        {"on the green: the putter", 30.0f, POSATTR_GREEN, 0, kClubCount - 1},
        {"a putt from the fringe: the putter", 10.0f, POSATTR_FRINGE, 4, kClubCount - 1},
    };
    for (const Case& c : cases)
    {
        AIGolfer golfer;
        Position ball(0.0f, 0.0f, 0.0f);
        // The lie is set on the position itself, and the attribute argument of UpdateBallPosition
        // is left at 0.
        ball.SetAttribute(c.lie, true);
        golfer.UpdateBallPosition(ball, 0);
        // Positions are in inches, so yards are multiplied by 36: 150 yards puts the pin at 5400
        // along z, with the ball at the origin.
        golfer.SetHolePin(APosition(0.0f, 0.0f, c.yards * 36.0f));
        Caddy caddie;
        caddie.SetPlayer(&golfer);
        EXPECT_EQ(caddie.ChooseShotClub(c.shotType), c.club) << c.name;
    }
    Caddy nobody;
    // A caddie without a golfer answers -1, which has to be ruled out before the result is used as
    // a place in the bag.
    EXPECT_EQ(nobody.ChooseShotClub(0), -1);
}

TEST(PlayerRecords, ClubsAndBagPlacesTranslateBothWays)
{
    struct ClubCase
    {
        int club;
        int slot; // -1: the bag has no place for the club
    };
    // Alternate numbers run 13 and 25 above the club they stand for: 23 and 35 both mean club 10,
    // in place 3. 22 and 34 mean club 9, which this bag lacks, so they have no place either.
    const ClubCase cases[] = {
        {0, 0},   {3, 1},   {5, 2},   {10, 3},   {16, 9},  {17, 10}, {19, 12}, {20, 13}, // the bag's clubs
        {1, -1},  {2, -1},  {4, -1},  {7, -1},   {8, -1},  {9, -1},  // woods and long irons it lacks
        {23, 3},  {33, 13}, {22, -1}, {35, 3},   {45, 13}, {34, -1}, // the alternate ranges
        {-1, -1}, {21, -1}, {46, -1}, {255, -1},                     // no club at all
    };
    for (const ClubCase& c : cases)
    {
        EXPECT_EQ(BagSlotOfClub(c.club), c.slot) << c.club;
        // The way back gives the plain club number: place 3 answers 10, not 23 or 35. Alternates
        // are therefore left out of the return check.
        if (c.slot >= 0 && c.club <= 20)
            EXPECT_EQ(ClubOfBagSlot(c.slot), c.club) << c.slot;
    }
    for (int slot : {-1, 14, 99})
        EXPECT_EQ(ClubOfBagSlot(slot), -1) << slot;
}

namespace
{
// The clubs of a golfer's bag, place by place (-1 for an empty place).
std::vector<int> BagOf(const CPlayer& golfer)
{
    std::vector<int> clubs;
    // Empty places are kept in the list, so comparing two bags also shows a club that sits in the
    // wrong place.
    for (int place = 0; place < kClubCount; ++place)
        clubs.push_back(golfer.ClubInPlace(place));
    return clubs;
}
} // namespace

// The bag holds any fourteen of the page's clubs, the longest first and the putter last; each
// club is found in its place, alternates too, and the chip club stays the same club as the bag
// is laid out again.
TEST(PlayerRecords, TheBagHoldsAnyFourteenClubsInPlacesOfTheirOwn)
{
    HumanPlayer golfer;
    // The chip club is stored as a place, so it has to be moved whenever the bag is laid out
    // again. The wedge starts in place 11, slips to 7 as four longer clubs leave, and is back at
    // 11 once four others have come in.
    golfer.SetChipClub(golfer.PlaceOfClub(18)); // the sand wedge
    for (int club : {3, 5, 10, 11})
        ASSERT_TRUE(golfer.SetClubCarried(club, false)) << club;
    // The four clubs above had to go first: the bag was full with fourteen, and one more would
    // have been refused.
    for (int club : {1, 2, 8, 9})
        ASSERT_TRUE(golfer.SetClubCarried(club, true)) << club;
    const std::vector<int> bag = {0, 1, 2, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    EXPECT_EQ(BagOf(golfer), bag);
    EXPECT_EQ(golfer.NumClubs(), 14);
    EXPECT_EQ(golfer.ClubInPlace(golfer.GetChipClub()), 18);
    for (int place = 0; place < kClubCount; ++place)
        EXPECT_EQ(golfer.PlaceOfClub(bag[static_cast<size_t>(place)]), place) << place;
    EXPECT_EQ(golfer.PlaceOfClub(22), golfer.PlaceOfClub(9)); // an alternate of the 2 iron
    // A club taken out has no place any longer, though it held place 3 before.
    EXPECT_EQ(golfer.PlaceOfClub(10), -1);
    // Each place carries its own club's length: the 1 iron reaches further than the 5 iron.
    EXPECT_EQ(golfer.ClubYards(golfer.PlaceOfClub(8)), PlayerTraitsInterp::DefaultClubYards(8));
    EXPECT_GT(golfer.ClubYards(golfer.PlaceOfClub(8)), golfer.ClubYards(golfer.PlaceOfClub(12)));

    // A fifteenth club, the putter, and numbers that are no club leave the bag as it was.
    for (int club : {10, 20, -1, 21, 30})
        EXPECT_FALSE(golfer.SetClubCarried(club, true)) << club;
    EXPECT_EQ(BagOf(golfer), bag);

    // A smaller bag keeps its clubs together, the places before the putter's empty.
    for (int club : {1, 2, 8, 9, 12})
        ASSERT_TRUE(golfer.SetClubCarried(club, false));
    // Taking five out of fourteen leaves nine: eight from the front without gaps, and the putter
    // fixed in place 13. The extra parentheses keep the commas of the braced list from splitting
    // the macro's arguments.
    EXPECT_EQ(BagOf(golfer), (std::vector<int>{0, 13, 14, 15, 16, 17, 18, 19, -1, -1, -1, -1, -1, 20}));
    EXPECT_EQ(golfer.NumClubs(), 9);
    // Place 9 is the first empty one, and an empty place has no length.
    EXPECT_EQ(golfer.ClubYards(9), 0);
}

// A profile written before the bag took any fourteen clubs marks its places with a flag of 1 (the
// standard bag's club there): it still loads with those clubs, and a bag of the new kind goes
// through a file whole. Damaged places hold nothing, and the putter only the last place.
TEST(PlayerRecords, StoredBagsOfBothKindsLoad)
{
    struct Case
    {
        const char* name;
        // A stored byte comes in two kinds: 1 means the standard bag's club for that place, while
        // a byte with 0x80 set carries the club number in its low bits. The top bit keeps club 1,
        // stored as 0x81, apart from the old flag of 1.
        std::vector<uint8_t> places;
        std::vector<int> clubs;
    };
    // The damaged row holds 21, one past the last club, then 0xFF, which is 127 without its top
    // bit, then the putter in place 2, and in the last place a club that is not the putter. Club 1
    // alone survives, and it stays in place 3: loading does not close the gaps.
    const Case cases[] = {
        {"an old profile's full bag",
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 3, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"an old profile without its 3 wood and 4 iron",
         {1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, -1, 5, 10, -1, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"damaged places",
         {0x80 | 21, 0xFF, 0x80 | 20, 0x80 | 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80 | 4},
         {-1, -1, -1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases)
    {
        PlayerReference stored;
        ASSERT_TRUE(stored.CreatePlayer(PLAYERKIND_HUMAN));
        // The bytes go straight into the record, past SetClubCarried, which takes clubs and not
        // stored bytes. The copy reads kClubCount bytes, so each row of the table has to list that
        // many places.
        std::memcpy(stored->GetPlayerTraits()->m_clubs, c.places.data(), kClubCount);
        std::memset(stored->GetPlayerTraits()->m_clubYards, 0,
                    sizeof(stored->GetPlayerTraits()->m_clubYards));
        TBFile out;
        out.OpenBuffer();
        ASSERT_TRUE(stored.Save(out)) << c.name;
        TBFile in;
        in.OpenMemory(out.Data().data(), out.Size());
        PlayerReference loaded;
        ASSERT_TRUE(loaded.Load(in)) << c.name;
        EXPECT_EQ(BagOf(*loaded.GetPlayer()), c.clubs) << c.name;
        // Places without figures of their own carry their club's.
        EXPECT_EQ(loaded->ClubYards(0), c.clubs[0] < 0 ? 0 : 250) << c.name;
    }

    PlayerReference golfer;
    ASSERT_TRUE(golfer.CreatePlayer(PLAYERKIND_HUMAN));
    ASSERT_TRUE(golfer->SetClubCarried(10, false));
    // Club 7 is not one of the standard bag's clubs, so a flag of 1 could not record it. The file
    // has to carry its number.
    ASSERT_TRUE(golfer->SetClubCarried(7, true));
    TBFile out;
    out.OpenBuffer();
    ASSERT_TRUE(golfer.Save(out));
    TBFile in;
    in.OpenMemory(out.Data().data(), out.Size());
    PlayerReference loaded;
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(BagOf(*loaded.GetPlayer()), BagOf(*golfer.GetPlayer()));
    EXPECT_TRUE(loaded->CarriesClub(7));
    EXPECT_FALSE(loaded->CarriesClub(10));
}

// The caddie hands over the golfer's own clubs: a bag without a driver tees off with its longest
// wood, which may also be played from the fairway.
TEST(PlayerRecords, TheCaddieHandsOverTheClubsOfTheGolfersBag)
{
    AIGolfer golfer;
    ASSERT_TRUE(golfer.SetClubCarried(0, false));
    ASSERT_TRUE(golfer.SetClubCarried(1, true));
    Position ball(0.0f, 0.0f, 0.0f);
    ball.SetAttribute(POSATTR_FAIRWAY, true);
    golfer.UpdateBallPosition(ball, 0);
    golfer.SetHolePin(APosition(0.0f, 0.0f, 300.0f * 36.0f));
    Caddy caddie;
    caddie.SetPlayer(&golfer);
    // With the driver gone, club 1 stands first in the bag. It may still be played from the
    // fairway, so what the caddie holds back off the tee is club 0 itself and not whatever lies in
    // the first place.
    EXPECT_EQ(golfer.ClubInPlace(caddie.ChooseShotClub(0)), 1);
}

TEST(PlayerRecords, ASideWithAHumanGolferAnywhereDoesNotChooseItsBallItself)
{
    // 0 a human golfer of this machine, 1 a computer golfer, 2 a human at another machine, 3 a
    // computer golfer of another machine, 4 a human golfer of this machine who has quit.
    const struct
    {
        std::vector<int> kinds;
        // One human golfer still playing, at this machine or another, is enough for false. One who
        // has quit no longer counts, a remote computer golfer counts like a local one, and a side
        // with no golfers does not choose.
        bool choosesItself;
    } sides[] = {
        {{1, 1}, true},  {{1, 3}, true}, {{0, 1}, false}, {{2, 1}, false},
        {{3, 2}, false}, {{}, false},    {{4, 1}, true},
    };
    for (const auto& s : sides)
    {
        // This list owns the golfers, while the team gets only plain pointers to them. It is
        // declared before the team and so is destroyed after it.
        std::vector<std::unique_ptr<CPlayer>> golfers;
        CTeam side;
        for (int kind : s.kinds)
        {
            if (kind == 0 || kind == 4)
                golfers.push_back(std::make_unique<HumanPlayer>());
            else if (kind == 1)
                golfers.push_back(std::make_unique<AIGolfer>());
            else if (kind == 2)
                golfers.push_back(std::make_unique<RemoteHumanPlayer>());
            else
                golfers.push_back(std::make_unique<RemoteAIGolfer>());
            // Kinds 0 and 4 build the same class, and this mark is all that tells them apart.
            golfers.back()->MarkQuitter(kind == 4);
            side.GetPlayerArray().Add(golfers.back().get());
        }
        EXPECT_EQ(side.ChoosesItself(), s.choosesItself) << testing::PrintToString(s.kinds);
    }
}

TEST(PlayerRecords, ATeamShortOfAGolferIsRankedOnItsScoreNotOnItsSize)
{
    // Each golfer of a side carries the side's score: team 1's two golfers 5 each, team 2's one
    // golfer 7. Team 1 has the better score, though its golfers' totals add up to more.
    CPtrArray refs;
    const struct
    {
        const char* name;
        int team;
        int score;
    } golfers[] = {{"C", 2, 7}, {"A", 1, 5}, {"B", 1, 5}};
    for (const auto& g : golfers)
    {
        auto* ref = new PlayerReference(new HumanPlayer());
        ref->GetPlayer()->SetName(g.name);
        ref->GetPlayer()->m_teamNumber = g.team;
        ref->GetPlayer()->AddToTotalScore(g.score);
        refs.Add(ref);
    }
    PlayerReference::SortByTeamScores(refs);
    std::string order;
    for (int i = 0; i < refs.GetSize(); ++i)
        order += static_cast<PlayerReference*>(refs.GetAt(i))->GetPlayer()->GetName();
    // Adding up the golfers' totals would set 10 against 7 and put C first. A and B are level and
    // keep the order they were added in.
    EXPECT_EQ("ABC", order);
    for (int i = 0; i < refs.GetSize(); ++i)
        delete static_cast<PlayerReference*>(refs.GetAt(i));
}

// The shot set-up fills the swing record: its kind is the shot type; the ball forward of the
// kind's usual place launches higher with less spin, back of it lower with more; a chip played
// softer goes higher with more spin. Nothing else of the record changes.
TEST(PlayerRecords, TheShotSetUpFillsTheSwingRecordsShotTypeSpinAndLoft)
{
    struct SetupCase
    {
        const char* name;
        int type;
        float ballPosition, power;
        uint32_t shotType;
        float loft, spin;
    };
    // Away from the limits, and apart from putts and chips, loft is twice the distance from the
    // kind's usual ball position and spin is -0.65 times that loft: 0.25 forward gives 0.5 and
    // -0.325. The flop row fits a usual place of 0.1. For a chip both are 0.5 less the power, so
    // 1.05 gives -0.55. At a position of 3 each is cut to its limit separately; spin worked out
    // from the cut loft would be -0.65, not -1.
    const SetupCase cases[] = {
        {"normal, ball in the middle", 0, 0.0f, 0.0f, SHOTTYPE_NORMAL, 0.0f, 0.0f},
        {"normal, ball forward", 0, 0.25f, 0.0f, SHOTTYPE_NORMAL, 0.5f, -0.325f},
        {"knock-down, ball back", 1, -0.25f, 0.0f, SHOTTYPE_KNOCKDOWN, -0.5f, 0.325f},
        {"punch, ball where a punch has it", 2, -0.368628f, 0.0f, SHOTTYPE_PUNCH, 0.0f, 0.0f},
        {"punch, ball farther back", 2, -0.618628f, 0.0f, SHOTTYPE_PUNCH, -0.5f, 0.325f},
        {"flop, slider at its end", 3, 0.35f, 0.0f, SHOTTYPE_FLOP, 0.5f, -0.325f},
        {"putt", 4, 0.3f, 0.0f, SHOTTYPE_PUTT, 0.0f, 0.0f},
        {"chip, softest", 5, 0.0f, -0.05f, SHOTTYPE_CHIP, 0.55f, 0.55f},
        {"chip, firmest", 5, 0.0f, 1.05f, SHOTTYPE_CHIP, -0.55f, -0.55f},
        {"a ball position beyond the slider is held to the record's range", 0, 3.0f, 0.0f, SHOTTYPE_NORMAL,
         1.0f, -1.0f},
        {"a kind the record does not know is normal", 9, 0.0f, 0.0f, SHOTTYPE_NORMAL, 0.0f, 0.0f},
        {"a damaged ball position counts as none", 0, std::numeric_limits<float>::quiet_NaN(), 0.0f,
         SHOTTYPE_NORMAL, 0.0f, 0.0f},
    };
    for (const SetupCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GolfShotC shot;
        shot.SetType(c.type);
        shot.Adjust(SHOTSETUP_BALLPOSITION, c.ballPosition, false);
        shot.Adjust(SHOTSETUP_POWER, c.power, false);
        SWINGINFO_MSG swing;
        std::memset(&swing, 0, sizeof(swing));
        // Club and power hold values that have to come through unchanged, even though the set-up
        // has a power of its own. The 77 matches no expected shot type, so it shows that FillSwing
        // really writes that field.
        swing.m_club = 7;
        swing.m_power = 0.8f;
        swing.m_shotType = 77;
        shot.FillSwing(swing);
        EXPECT_EQ(c.shotType, swing.m_shotType);
        // A small tolerance is needed because differences such as -0.618628 less -0.368628 are not
        // exact in float.
        EXPECT_NEAR(c.loft, swing.m_loft, 1e-5f);
        EXPECT_NEAR(c.spin, swing.m_spin, 1e-5f);
        EXPECT_EQ(7u, swing.m_club);
        EXPECT_EQ(0.8f, swing.m_power);
    }
    // A reset set-up is a plain full swing again.
    GolfShotC shot;
    // A kind other than normal is set first, so that the check after Reset can tell a real reset
    // from a call that does nothing.
    shot.SetType(SHOTTYPE_PUNCH);
    shot.Reset();
    EXPECT_EQ(SHOTTYPE_NORMAL, shot.GetType());
}
