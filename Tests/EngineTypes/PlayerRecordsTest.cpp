#include "EngineTypes/Player.h"
#include "EngineTypes/TBFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(PlayerRecords, BaseRecordOffsetsHoldTheNamedFields)
{
    HumanPlayer player;
    player.SetName("Ada");
    player.SetStrokesThisHole(4);
    player.SetPuttsThisHole(2);
    player.SetWinnings(-7);
    player.SetRemoteID(3);
    player.SetStrokesEntry(72, 0xFFFF);
    player.SetViolations(5);
    player.SetBallType(9);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(player.GetBase());
    EXPECT_STREQ("Ada", reinterpret_cast<const char*>(raw));
    EXPECT_EQ(4, raw[608]);
    EXPECT_EQ(2, raw[610]);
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
    EXPECT_EQ(player.GetName(), reinterpret_cast<const char*>(player.GetPlayerTraits()));
}

TEST(PlayerRecords, HoleStatsZeroIsTheRoundRecord)
{
    HumanPlayer player;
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
    EXPECT_FALSE(player.UseMulligan());
    EXPECT_EQ(3, player.GetMulligansUsed());
    player.SetMulligansLeft(2);
    EXPECT_EQ(0, player.GetMulligansUsed());
    EXPECT_EQ(2, player.GetMulligansLeft());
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
    player.SetBaseFlags(0x20);
    EXPECT_TRUE(player.FinishedTurn());
    EXPECT_FALSE(player.IsQuitter());
    EXPECT_EQ(nullptr, CPlayer::GetBase(nullptr));
    EXPECT_EQ(static_cast<BasePlayer*>(&player), CPlayer::GetBase(&player));
}

TEST(PlayerRecords, KindsAnswerTheirTypeTests)
{
    struct Case
    {
        int kind;
        bool localHuman, remote, ai, group;
    } cases[] = {{10, true, false, false, false}, {11, false, false, true, false},
                 {12, false, false, true, false}, {13, false, false, false, true},
                 {20, false, true, false, false}, {21, false, true, true, false}};
    for (const auto& c : cases)
    {
        std::unique_ptr<CPlayer> player(CreatePlayerOfKind(c.kind));
        ASSERT_NE(nullptr, player) << c.kind;
        EXPECT_EQ(c.kind, player->GetPlayerType());
        EXPECT_EQ(c.localHuman, player->IsLocalHuman()) << c.kind;
        EXPECT_EQ(c.remote, player->IsRemote()) << c.kind;
        EXPECT_EQ(c.ai, player->IsAIGolfer()) << c.kind;
        EXPECT_EQ(c.group, player->IsAIGroup()) << c.kind;
    }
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
    receiver.SetCurrentInformation(info, 95); // positions, strokes, total; not the hole or flags
    EXPECT_EQ(3, receiver.GetStrokesThisHole());
    EXPECT_EQ(40, receiver.TotalScore());
    EXPECT_EQ(100.0f, receiver.GetBallPosition().GetX());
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
    player.AfterStrokeStats(putt);
    ASSERT_TRUE(player.UseMulligan());
    EXPECT_EQ(3, player.GetHoleStats(1)->NumStrokes());
    HoleResult result;
    result.par = 4;
    result.strokes = 3;
    result.putts = 2;
    result.greenInRegulation = true;
    player.InHoleStats(result);

    const PlayerStats& career = player.GetStats();
    EXPECT_EQ(1, career.NumHoles());
    EXPECT_EQ(3, career.NumStrokes());
    EXPECT_EQ(1, career.NumBirdies());
    EXPECT_EQ(100.0f, career.DriveAccuracy());
    EXPECT_EQ(250.0f, career.AverageDistance());
    EXPECT_EQ(1, player.GetHoleStats(1)->NumHoles());
    EXPECT_EQ(3, player.GetHoleStats(1)->NumStrokes());
    EXPECT_EQ(0, player.GetHoleStats(2)->NumHoles());
    EXPECT_EQ(3, player.GetRoundStats().NumStrokes());
}

TEST(PlayerRecords, WholeGolferRoundTripsThroughAFile)
{
    PlayerReference original;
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
    PlayerReference loaded;
    ASSERT_TRUE(loaded.Load(in));
    ASSERT_TRUE(loaded->IsAIGolfer());
    EXPECT_STREQ("Tester", loaded->GetName());
    EXPECT_STREQ("Club", static_cast<AIGolfer*>(loaded.GetPlayer())->GetGroup());
    const float birdies = static_cast<AIGolfer*>(loaded.GetPlayer())->GetAIAbility().m_birdies;
    EXPECT_EQ(3.5f, birdies);
    EXPECT_EQ(4, loaded->GetStats().CurrentPlayNowLevel());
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
    EXPECT_STREQ("Alpha", static_cast<PlayerReference*>(refs.GetAt(0))->GetPlayer()->GetAlias());
    EXPECT_STREQ("charlie", static_cast<PlayerReference*>(refs.GetAt(2))->GetPlayer()->GetAlias());
    for (int i = 0; i < refs.GetSize(); ++i)
        delete static_cast<PlayerReference*>(refs.GetAt(i));
}

TEST(PlayerRecords, AbilityBoundsKeepBirdiesAndScoreTogether)
{
    for (int level = 0; level <= 4; ++level)
        EXPECT_TRUE(AICalcAbility::CheckBounds(AICalcAbility::ForLevel(level))) << level;
    AIAbilityVal values = AICalcAbility::ForLevel(4);
    values.m_averageScore = 66.5f;
    values.m_birdies = 5.0f;
    EXPECT_FALSE(AICalcAbility::CheckBounds(values));
    float score = 150.0f;
    AICalcAbility::BoundIsOff(score, 68.0f, 120.0f);
    EXPECT_EQ(120.0f, score);
}
