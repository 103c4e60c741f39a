// What the program uses in place of damaged data is said to the player once: a golfer file left
// out of the list, the game's golfers that cannot be read, a course that cannot be played, a
// backup that cannot be written.

#include "EngineDataFixture.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/CourseManager.h"
#include "Engine/GolferStore.h"
#include "Platform/Utils/Debug.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// The reported problems outlive a single test, so they are forgotten both before and after each
// one; the exact counts below depend on that.
class FallBackReportTest : public EngineDataTest
{
protected:
    void SetUp() override
    {
        EngineDataTest::SetUp();
        // Comes after the base set-up, whose course scan could itself report something.
        ForgetReportedProblems();
    }
    void TearDown() override
    {
        // Must come before the base tear-down, which scans the courses again and would otherwise
        // read the test's own folder with its damaged file.
        CCourseManager::Instance().SetCourseFolder("");
        EngineDataTest::TearDown();
        ForgetReportedProblems();
    }

    // The problems said that hold every one of the words.
    static int Said(const std::vector<std::string>& words)
    {
        // One problem has to contain all the words to count, and it counts once however often they
        // occur. With "a b" and "a" reported, asking for both "a" and "b" gives 1. The match is
        // case-sensitive.
        int count = 0;
        for (const std::string& problem : ReportedProblems())
        {
            bool all = true;
            for (const std::string& word : words)
                all = all && problem.find(word) != std::string::npos;
            count += all ? 1 : 0;
        }
        return count;
    }
    // All problems, one to a line, shown when an expectation fails.
    static std::string Problems()
    {
        std::string all;
        for (const std::string& problem : ReportedProblems())
            all += problem + "\n";
        return all;
    }
};

TEST_F(FallBackReportTest, ADamagedGolferFileLeftOutOfTheListIsNamedOnce)
{
    PlayerReference ref(new HumanPlayer());
    ref->SetName("Broken");
    ASSERT_TRUE(ref.SaveFile());
    const std::string path = Files::MapPath("Players\\Broken.plr");
    std::string data;
    ASSERT_TRUE(Files::ReadWholeFile(path, data));
    // Cutting off the last ten bytes leaves a file that is still found in the folder but is
    // incomplete.
    data.resize(data.size() - 10);
    ASSERT_TRUE(Files::WriteFileAtomic(path, data.data(), data.size()));

    for (int pass = 0; pass < 3; ++pass)
    {
        // A new record each pass, so nothing remembered in the settings can be what keeps the
        // report to one.
        CGameSettings settings;
        settings.LoadAvailablePlayers();
    }
    EXPECT_EQ(Said({path, "Broken", "left out"}), 1) << Problems();
    // Three passes leave one problem in total, so no differently worded report slipped in either.
    EXPECT_EQ(ReportedProblems().size(), 1u) << Problems();
}

TEST_F(FallBackReportTest, ChosenComputerGolfersThatCannotBeReadAreNamedNotSwappedSilently)
{
    CGameSettings first;
    first.LoadDefaultSettings();
    const std::string own = first.GetSelectedPlayers().GetAt(0)->GetPlayer()->GetName();
    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Mara Kettle"}, error)) << error;
    // With intact data the choice reports nothing, so what is counted later comes from the damage.
    ASSERT_TRUE(ReportedProblems().empty()) << Problems();

    // The game's golfers are damaged.
    ASSERT_TRUE(Files::CreateFolders(m_userFolder.File("Install/Golfers")));
    std::ofstream(m_userFolder.File("Install/Golfers/Golfers.txt")) << "golfer\n  nonsense\n";
    // This folder holds nothing but the damaged golfers file. The base tear-down puts the earlier
    // install folder back.
    Files::SetInstallFolder(m_userFolder.File("Install"));
    CGameSettings chosen;
    chosen.LoadDefaultSettings();
    ASSERT_EQ(chosen.GetSelectedPlayers().GetSize(), 1);
    EXPECT_STREQ(chosen.GetSelectedPlayers().GetAt(0)->GetPlayer()->GetName(), own.c_str());
    // The one failure gives three separate problems: the unreadable file, the chosen golfer who is
    // missing, and who plays instead.
    EXPECT_EQ(Said({"golfers cannot be read", "Golfers.txt"}), 1) << Problems();
    EXPECT_EQ(Said({"Mara Kettle", "cannot be found"}), 1) << Problems();
    EXPECT_EQ(Said({own, "plays instead"}), 1) << Problems();

    CGameSettings again;
    again.LoadDefaultSettings();
    again.LoadAvailablePlayers();
    // Loading again, and listing the available players as well, meets the same damage but must add
    // nothing to the three.
    EXPECT_EQ(ReportedProblems().size(), 3u) << Problems();
}

TEST_F(FallBackReportTest, ACourseThatCannotBePlayedIsNamedAndSoIsTheOneChosenInItsPlace)
{
    namespace fs = std::filesystem;
    const std::string courses = m_userFolder.File("Courses");
    fs::create_directories(courses);
    for (const char* name : {"CedarRidge.crs", "LakesideLinks.crs"})
        fs::copy_file(std::string(PARVELLA_SOURCE_DATA) + "/Courses/" + name, courses + "/" + name);
    CCourseManager& manager = CCourseManager::Instance();
    manager.SetCourseFolder(courses);
    ASSERT_EQ(manager.FindAllCourses(), 2);

    // The course that is not the game's first one is chosen and kept.
    CourseInfoC* other = nullptr;
    // Only two courses are listed, so this finds the single one that is not the default.
    for (int row = 0; row < manager.GetCount(); ++row)
        if (!IsEqualGUID(manager.GetCourseInfo(row)->GetGuid(), CCourseManager::DefaultCourseGuid()))
            other = manager.GetCourseInfo(row);
    ASSERT_NE(other, nullptr);
    // A copy of the name, usable whatever the later scans do to the entry.
    const std::string otherFile = other->GetFileName().GetString();
    CGameSettings settings;
    settings.LoadDefaultSettings();
    settings.CourseGuid(&other->GetGuid());
    // Saved as the defaults, so that the next settings record loads this course as the one chosen
    // last time.
    ASSERT_TRUE(settings.SaveDefaultSettings());

    // Its file is damaged.
    std::ofstream(otherFile, std::ios::binary | std::ios::trunc) << "not a course";
    // The temporary stream has closed by now, so the damage is on disk. The second scan meets it
    // again and must not report it twice.
    manager.FindAllCourses();
    manager.FindAllCourses();
    EXPECT_EQ(Said({otherFile, "cannot be played"}), 1) << Problems();
    CGameSettings next;
    next.LoadDefaultSettings();
    EXPECT_TRUE(IsEqualGUID(*next.CourseGuid(), CCourseManager::DefaultCourseGuid()));
    // Separate from the scan's report: that one names the file, this one tells that the player's
    // choice was replaced.
    EXPECT_EQ(Said({"course chosen last time cannot be played"}), 1) << Problems();
}

TEST_F(FallBackReportTest, ABackupThatCannotBeWrittenIsSaidOnce)
{
    CGameSettings settings;
    settings.LoadDefaultSettings();
    // A file where the save folder should be: nothing can be written into it.
    std::ofstream(m_userFolder.File("Save")) << "in the way";
    // Each call returns false, though only the first adds a report.
    EXPECT_FALSE(settings.SaveBackUp());
    EXPECT_FALSE(settings.SaveBackUp());
    // The last words are the system's own error text for a path that leads through a plain file,
    // so the report must pass the cause on.
    EXPECT_EQ(Said({"backup", "GameBackup.bak", "cannot be written", "Not a directory"}), 1) << Problems();
    EXPECT_EQ(ReportedProblems().size(), 1u) << Problems();
}
} // namespace
