// What a finished round leaves behind: the course's statistics file gains each counted golfer's
// round, a damaged file is set aside rather than overwritten, and a golfer of this machine with a
// stored profile has its career written back to the profile.

#include "EngineDataFixture.h"

#include "Engine/RoundRecords.h"
#include "EngineTypes/CourseStats.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/Win/Files.h"

#include <fstream>
#include <memory>

#include <unistd.h>

namespace
{
class RoundRecordsTest : public EngineDataTest
{
protected:
    // A golfer who has just finished a round of eighteen holes of par 4: a five on the last, fours
    // before it (73 strokes).
    static void PlayRound(CPlayer& golfer)
    {
        golfer.ClearRoundStats();
        for (int number = 1; number <= 18; ++number)
        {
            HoleResult hole;
            hole.par = 4;
            hole.strokes = number == 18 ? 5 : 4;
            hole.lastHoleOfRound = number == 18;
            golfer.InHoleStats(hole);
        }
    }
    std::string Native(const CString& path) const
    {
        std::string name = path.GetString();
        return m_userFolder.File("Courses/" + name.substr(name.find('\\') + 1));
    }
};

TEST_F(RoundRecordsTest, TheCourseFileGainsTheCountedGolfersRoundsAndADamagedOneIsSetAside)
{
    CGameSettings settings;
    settings.CourseGuid(&CCourseManager::DefaultCourseGuid());
    CCourse* course = CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), settings);
    ASSERT_NE(course, nullptr);
    CString path;
    CCourseManager::Instance().GetCourseInfo(CCourseManager::DefaultCourseGuid())->GetGUIDFile(path, "sta");

    HumanPlayer ann;
    ann.SetName("Ann");
    HumanPlayer quitter;
    quitter.SetName("Quin");
    quitter.MarkQuitter(true);
    RemoteHumanPlayer remote;
    remote.SetName("Remy");
    HumanPlayer idle; // no hole played
    idle.SetName("Ida");
    for (CPlayer* p :
         {static_cast<CPlayer*>(&ann), static_cast<CPlayer*>(&quitter), static_cast<CPlayer*>(&remote)})
        PlayRound(*p);
    const std::vector<CPlayer*> players = {&ann, &quitter, &remote, &idle};

    EXPECT_TRUE(RoundRecords::RecordFinishedRound(course, players));
    CourseStatsData data{};
    CourseStats stats(&data);
    ASSERT_TRUE(stats.Load(path)) << stats.LastError();
    EXPECT_EQ(data.rounds, 1) << "only Ann's round counts";
    EXPECT_EQ(data.holes, 18);
    EXPECT_EQ(data.strokes, 73);
    EXPECT_EQ(data.bestRound, 73);
    EXPECT_EQ(data.totalPar, 72);

    EXPECT_TRUE(RoundRecords::RecordFinishedRound(course, players));
    ASSERT_TRUE(stats.Load(path));
    EXPECT_EQ(data.rounds, 2);

    // A damaged file is kept beside, whole, and the course starts afresh.
    const std::string native = Native(path);
    {
        std::ofstream damage(native, std::ios::binary | std::ios::trunc);
        damage << "not statistics";
    }
    EXPECT_TRUE(RoundRecords::RecordFinishedRound(course, players));
    ASSERT_TRUE(stats.Load(path));
    EXPECT_EQ(data.rounds, 1);
    auto readAll = [](const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(readAll(native + ".damaged"), "not statistics");

    // A second damaged file goes beside the first, never over it; of many, the last few are kept.
    for (int i = 2; i <= Files::kMostSetAside + 1; ++i)
    {
        std::ofstream(native, std::ios::binary | std::ios::trunc) << "damage " << i;
        EXPECT_TRUE(RoundRecords::RecordFinishedRound(course, players));
    }
    EXPECT_EQ(readAll(native + ".damaged-2"), "damage 2");
    EXPECT_EQ(readAll(native + ".damaged-3"), "damage 3");
    // The oldest made room for the newest.
    EXPECT_EQ(readAll(native + ".damaged"), "damage 4");
    EXPECT_NE(::access((native + ".damaged-4").c_str(), F_OK), 0);
}

TEST_F(RoundRecordsTest, AStoredGolfersCareerIsWrittenBackAndNoProfileIsMadeForOthers)
{
    auto* stored = new HumanPlayer();
    stored->SetName("Sal");
    PlayerReference reference(stored);
    ASSERT_TRUE(reference.SaveFile());
    HumanPlayer unsaved;
    unsaved.SetName("Una");
    PlayRound(*stored);
    PlayRound(unsaved);
    ASSERT_EQ(stored->GetStats().NumHoles(), 18);

    EXPECT_TRUE(RoundRecords::RecordFinishedRound(nullptr, {stored, &unsaved}));
    PlayerReference loaded;
    ASSERT_TRUE(loaded.LoadFile("Players\\Sal.plr"));
    EXPECT_EQ(loaded->GetStats().NumHoles(), 18);
    EXPECT_EQ(loaded->GetStats().NumStrokes(), 73);
    EXPECT_EQ(loaded->GetStats().NumRounds(), 1);
    EXPECT_NE(_access("Players\\Una.plr", 0), 0) << "a golfer without a profile gets none";
}
} // namespace
