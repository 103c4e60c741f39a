// The career, course and game-records pages: every row of each as a table of what the golfer's or
// the course's figures show, the golfer and course choices, and the pages with nothing to show.

#include "RecordBookFixture.h"

#include "Engine/CourseManager.h"
#include "EngineTypes/CourseStats.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Screens/Records/StatsTabs.h"
#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/CourseInfo.h"

#include <cstring>

namespace
{
using Lines = std::vector<std::string>;

StatsCounters CareerCounters()
{
    StatsCounters c{};
    c.holes = 36;
    c.strokes = 150;
    c.parTotal = 144;
    c.rounds = 2;
    c.drives = 28;
    c.fairwayDrives = 21;
    c.driveDistance = 28 * 250;
    c.putts = 60;
    c.regulationGreens = 18;
    c.holesInOne = 1;
    c.birdies = 4;
    c.pars = 20;
    c.eagles = 1;
    c.bogeys = 8;
    c.doubleBogeys = 2;
    c.sandSaves = 1;
    c.sandChances = 4;
    c.scrambles = 6;
    c.scrambleChances = 18;
    c.chipIns = 2;
    c.par3Holes = 8;
    c.par3Strokes = 26;
    c.par4Holes = 20;
    c.par4Strokes = 84;
    c.par5Holes = 8;
    c.par5Strokes = 40;
    c.winnings = 125;
    c.numSkinsGamesPlayed = 3;
    c.numSkinsEventsWon = 1;
    c.numTotalSkinsWon = 7;
    c.skinsWinnings = 1500;
    c.matchWins = 4;
    c.matchLosses = 2;
    c.matchHalves = 1;
    c.skillsGamesPlayed = 5;
    c.skillsEventsWon = 2;
    c.skillsWinnings = 2750;
    c.tolvoWins = 6;
    c.tolvoLosses = 9;
    return c;
}

class StatsPagesTest : public RecordBookTest
{
protected:
    void SetUp() override
    {
        RecordBookTest::SetUp();
        if (HasFatalFailure())
            return;
        // During a round the pages list the game's golfers only.
        m_top->LeaveFrontEnd();
        Settings()->FlushSelectedPlayers();
    }
    void TearDown() override
    {
        Settings()->FlushSelectedPlayers();
        RecordBookTest::TearDown();
    }
    template <class Page> Page* PageOf(CRecordBookShell* book, int index)
    {
        ClickTab(index);
        return dynamic_cast<Page*>(book->GetPage(index));
    }
};

TEST_F(StatsPagesTest, TheCareerPageShowsEveryFigureOfTheChosenGolfer)
{
    ASSERT_TRUE(m_ok);
    AddGolfer("Zed Fairway", StatsCounters{});
    CPlayer* ann = AddGolfer("Ann Birdie", CareerCounters());
    ann->GetStats().Career().longestDrive = 301;
    ann->GetStats().Career().tournamentsWon = 2;
    CRecordBookShell* book = OpenBook(2);
    auto* page = dynamic_cast<OverallTab*>(book->GetPage(CRecordBookShell::PageOverall));
    ASSERT_NE(page, nullptr);
    // The golfers sorted by name; the first is shown.
    EXPECT_EQ(Rows(page->GetGolferBox()), (Lines{"Ann Birdie", "Zed Fairway"}));
    EXPECT_EQ(Rows(page->GetList(0)).size(), 12u);
    EXPECT_EQ(Rows(page->GetList(2)).size(), 12u);
    EXPECT_EQ(Rows(page->GetList(1)), (Lines{"2.9", "75.0", "250 yds", "75.0%", "50.0%", "1.67", "25.0%", "2",
                                             "33.3%", "+$125", "2", "36"}));
    EXPECT_EQ(Rows(page->GetList(3)),
              (Lines{"6.00", "1", "0", "1", "2", "20", "8", "301 yds", "5", "3.25", "4.20", "5.00"}));

    // The other golfer, chosen in the box: every value is replaced; nothing played shows noughts,
    // no winnings "0", and the holes played stay empty.
    page->GetGolferBox()->SetSelection(1);
    page->PostCommand(OverallTab::CMD_GOLFER_BOX);
    Steps(2);
    EXPECT_EQ(Rows(page->GetList(1)),
              (Lines{"0.0", "0.0", "0 in", "0.0%", "0.0%", "0.00", "0.0%", "0", "0.0%", "0", "0", ""}));
    EXPECT_EQ(Rows(page->GetList(3)),
              (Lines{"0.00", "0", "0", "0", "0", "0", "0", "0 in", "0", "0.00", "0.00", "0.00"}));
    m_top->RemoveShell(book);
}

// With no golfer in the box the value columns stay empty, on opening and on a choice.
TEST_F(StatsPagesTest, WithNoGolferThePagesShowNoValues)
{
    ASSERT_TRUE(m_ok);
    CRecordBookShell* book = OpenBook(2);
    auto* career = dynamic_cast<OverallTab*>(book->GetPage(CRecordBookShell::PageOverall));
    ASSERT_NE(career, nullptr);
    EXPECT_TRUE(Rows(career->GetGolferBox()).empty());
    EXPECT_TRUE(Rows(career->GetList(1)).empty());
    EXPECT_TRUE(Rows(career->GetList(3)).empty());
    career->PostCommand(OverallTab::CMD_GOLFER_BOX);
    Steps(2);
    career->ShowStats(0);
    EXPECT_TRUE(Rows(career->GetList(1)).empty());

    auto* records = PageOf<GameTab>(book, CRecordBookShell::PageGame);
    ASSERT_NE(records, nullptr);
    records->ShowStats(0);
    for (int list = 4; list < 8; ++list)
        EXPECT_TRUE(Rows(records->GetList(list)).empty()) << list;
    m_top->RemoveShell(book);
}

// A golfer of another machine shows as alias / name when the alias is not its name; a local
// golfer shows its name; a golfer who quit the game is not listed.
TEST_F(StatsPagesTest, TheGolferBoxNamesRemoteGolfersByAliasAndLeavesOutQuitters)
{
    ASSERT_TRUE(m_ok);
    AddGolfer("Bea Local", StatsCounters{}, false, "Beezy");
    AddGolfer("Cal Remote", StatsCounters{}, true, "Ace");
    AddGolfer("Dee Same", StatsCounters{}, true, "Dee Same");
    AddGolfer("Eve Quit", StatsCounters{})->MarkQuitter(true);
    CRecordBookShell* book = OpenBook(2);
    auto* page = dynamic_cast<OverallTab*>(book->GetPage(CRecordBookShell::PageOverall));
    ASSERT_NE(page, nullptr);
    // Sorted by alias: "Ace", "Beezy", "Dee Same".
    EXPECT_EQ(Rows(page->GetGolferBox()), (Lines{"Ace / Cal Remote", "Bea Local", "Dee Same"}));
    m_top->RemoveShell(book);
}

TEST_F(StatsPagesTest, TheGameRecordsPageShowsTheTwelveCountsAsWholeNumbers)
{
    ASSERT_TRUE(m_ok);
    CPlayer* ann = AddGolfer("Ann Birdie", CareerCounters());
    ann->GetStats().Career().longestDrive = 301;
    ann->GetStats().Career().tournamentsWon = 2;
    AddGolfer("Bob Bogey", StatsCounters{});
    CRecordBookShell* book = OpenBook(0);
    auto* page = PageOf<GameTab>(book, CRecordBookShell::PageGame);
    ASSERT_NE(page, nullptr);
    const Lines labels[4] = {{"Games played:", "Games won:", "Skins won:", "Winnings:"},
                             {"Won:", "Lost:", "Halved:"},
                             {"Rounds played:", "Events won:", "Winnings:"},
                             {"Won:", "Lost:"}};
    const Lines values[4] = {{"3", "1", "7", "1500"}, {"4", "2", "1"}, {"5", "2", "2750"}, {"6", "9"}};
    for (int b = 0; b < 4; ++b)
    {
        EXPECT_EQ(Rows(page->GetList(b)), labels[b]) << "block " << b;
        EXPECT_EQ(Rows(page->GetList(4 + b)), values[b]) << "block " << b;
    }
    page->GetGolferBox()->SetSelection(1);
    page->PostCommand(GameTab::CMD_GOLFER_BOX);
    Steps(2);
    const Lines zeros[4] = {{"0", "0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0"}};
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(Rows(page->GetList(4 + b)), zeros[b]) << "block " << b;
    m_top->RemoveShell(book);
}

// The course page: the course of the game settings is chosen first, and each course shows its own
// statistics file; a course without one, or with a damaged one, shows a cleared record.
TEST_F(StatsPagesTest, TheCoursePageShowsEachCoursesStatisticsFile)
{
    ASSERT_TRUE(m_ok);
    CCourseManager& courses = CCourseManager::Instance();
    ASSERT_GE(courses.GetCount(), 2);
    CourseInfoC* second = courses.GetCourseInfo(1);
    Settings()->CourseGuid(&second->GetGuid());

    CourseStatsData data{};
    data.rounds = 2;
    data.holes = 6;
    data.strokes = 25;
    data.parTotal = 24;
    data.drives = 4;
    data.fairwayDrives = 3;
    data.putts = 10;
    data.regulationGreens = 3;
    data.birdies = 1;
    data.pars = 3;
    data.bogeys = 2;
    data.bestRound = 12;
    data.totalYards = 1234;
    data.totalPar = 12;
    CString path;
    second->GetGUIDFile(path, "sta");
    ASSERT_TRUE(CourseStats(&data).Save(path));

    CRecordBookShell* book = OpenBook(0);
    auto* page = PageOf<CourseTab>(book, CRecordBookShell::PageCourse);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Rows(page->GetCourseList()).size(), static_cast<size_t>(courses.GetCount()));
    EXPECT_EQ(page->GetCourseList()->GetSelection(), 1);
    EXPECT_EQ(Rows(page->GetLabels()),
              (Lines{"Length (yds):", "Par:", "Holes in one:", "Drive accuracy:", "Putts per hole:",
                     "Greens in regulation:", "Average score:", "Birdies per round:", "Pars per round:",
                     "Bogeys per round:", "Rounds played:", "Best round:", "Others per round:"}));
    // The average score and the counts per round are those of eighteen holes (six holes played).
    const Lines shown = {"1234", "12",  "0",   "75.0%", "1.7", "50.0%", "75.0",
                         "3.0",  "9.0", "6.0", "2",     "12",  "0.0"};
    // Without a record, the course's own length (from the back tee) and par, and nothing played.
    auto unplayed = [&](int row)
    {
        CourseData::CourseFile course;
        std::string error;
        EXPECT_TRUE(CourseData::CourseFile::Load(courses.GetCourseInfo(row)->GetFileName().GetString(),
                                                 course, error))
            << error;
        EXPECT_GT(course.Yards(0), 999);
        EXPECT_LT(course.Yards(0), 10000);
        Lines values = {"", "", "0", "0.0%", "0.0", "0.0%", "0.0", "0.0", "0.0", "0.0", "0", "0", "0.0"};
        values[0] = std::to_string(course.Yards(0));
        values[1] = std::to_string(course.Par());
        return values;
    };
    EXPECT_EQ(Rows(page->GetValues()), shown);

    // The first course was never played: it has no file.
    page->GetCourseList()->SetSelection(0);
    page->PostCommand(CourseTab::CMD_COURSE_LIST);
    Steps(2);
    EXPECT_EQ(Rows(page->GetValues()), unplayed(0));

    // Back to the second, whose file is read again each time: damaged now, it shows nothing.
    {
        const std::string name = std::string(path.GetString());
        std::FILE* file =
            std::fopen(m_userFolder.File("Courses/" + name.substr(name.find('\\') + 1)).c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        std::fseek(file, 12, SEEK_SET);
        std::fputc(0x55, file);
        std::fclose(file);
    }
    page->GetCourseList()->SetSelection(1);
    page->PostCommand(CourseTab::CMD_COURSE_LIST);
    Steps(2);
    EXPECT_EQ(Rows(page->GetValues()), unplayed(1));
    m_top->RemoveShell(book);

    // A course the settings name that is not installed: the first row is chosen.
    GUID unknown{};
    unknown.Data1 = 0x12345678;
    Settings()->CourseGuid(&unknown);
    book = OpenBook(0);
    page = PageOf<CourseTab>(book, CRecordBookShell::PageCourse);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCourseList()->GetSelection(), 0);
    m_top->RemoveShell(book);
}
} // namespace
