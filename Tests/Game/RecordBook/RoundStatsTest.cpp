// A short round played in the program itself: when it ends, the course's statistics file and the
// golfers' careers have its holes (but no round played and no best round: it is not the course's
// eighteen), and the record book's pages show them.

#include "RecordBookFixture.h"

#include "Engine/CourseManager.h"
#include "Engine/GolferStore.h"
#include "EngineTypes/CourseStats.h"
#include "Game/App/GolfApp.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Round/RoundView.h"
#include "Game/Screens/Records/StatsTabs.h"
#include "Platform/CourseData/CourseInfo.h"

#include <fstream>
#include <sstream>

namespace
{
using Lines = std::vector<std::string>;

class RoundStatsTest : public RecordBookTest
{
protected:
    void SetUp() override
    {
        RecordBookTest::SetUp();
        if (HasFatalFailure())
            return;
        m_top->SetScreenFactory(GetProgramScreenFactory());
        // Without the on-course view nobody watches the group: the round plays out at once.
        SetRoundViewMaker(nullptr);
    }
    std::string Trace() const
    {
        std::ifstream file(m_userFolder.File(CGolfApp::kTraceFile));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The course page's values and the career page's values of each golfer, by name.
    void ReadPages(Lines& course, std::map<std::string, Lines>& careers)
    {
        CRecordBookShell* book = OpenBook(2);
        auto* career = dynamic_cast<OverallTab*>(book->GetPage(CRecordBookShell::PageOverall));
        careers.clear();
        for (size_t row = 0; row < career->GetGolfers().size(); ++row)
        {
            career->ShowStats(static_cast<int>(row));
            careers[career->GetGolfers()[row]->GetName()] = Rows(career->GetList(1));
        }
        ClickTab(CRecordBookShell::PageCourse);
        course = Rows(dynamic_cast<CourseTab*>(book->GetPage(CRecordBookShell::PageCourse))->GetValues());
        m_top->RemoveShell(book);
    }
};

TEST_F(RoundStatsTest, AFinishedRoundIsAddedToTheCourseAndTheCareersTheRecordBookShows)
{
    ASSERT_TRUE(m_ok);
    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Mara Kettle", "Oskar Brandt"}, error)) << error;
    {
        CGameSettings defaults;
        defaults.LoadDefaultSettings();
        defaults.FirstHoleNumber(1);
        defaults.LastHoleNumber(2);
        ASSERT_TRUE(defaults.SaveDefaultSettings());
    }
    Settings()->LoadDefaultSettings();
    Lines courseBefore;
    std::map<std::string, Lines> careersBefore;
    ReadPages(courseBefore, careersBefore);
    ASSERT_EQ(careersBefore.count("Mara Kettle"), 1u);
    ASSERT_EQ(careersBefore.count("Oskar Brandt"), 1u);
    EXPECT_EQ(courseBefore[10], "0") << "no round yet";

    m_top->HandleCommandLine("/QUICKSTART");
    CourseInfoC* info = CCourseManager::Instance().GetCourseInfo(*Settings()->CourseGuid());
    ASSERT_NE(info, nullptr);
    CString path;
    info->GetGUIDFile(path, "sta");

    const std::string over = "Session: the level is over; final scores";
    ASSERT_TRUE(RunUntil([&] { return Trace().find(over) != std::string::npos; }, 120 * 1000, 500))
        << Trace();

    // The file holds both golfers' holes of their rounds of two holes, which are no rounds played.
    CourseStatsData data{};
    CourseStats stats(&data);
    ASSERT_TRUE(stats.Load(path)) << stats.LastError();
    EXPECT_EQ(data.rounds, 0);
    EXPECT_EQ(data.holes, 4);
    EXPECT_GT(data.strokes, 4);
    EXPECT_EQ(data.bestRound, 0);
    EXPECT_GT(data.totalPar, 60) << "the course's par over its eighteen holes";

    Lines courseAfter;
    std::map<std::string, Lines> careersAfter;
    ReadPages(courseAfter, careersAfter);
    // During the round the pages list the round's golfers only.
    EXPECT_EQ(careersAfter.size(), 2u);
    EXPECT_EQ(courseAfter[10], "0");
    EXPECT_EQ(courseAfter[11], "0");
    EXPECT_NE(courseAfter[6], courseBefore[6]) << "the scoring average";
    for (const auto& [name, rows] : careersAfter)
    {
        SCOPED_TRACE(name);
        ASSERT_EQ(rows.size(), 12u);
        const Lines& before = careersBefore[name];
        ASSERT_EQ(before.size(), 12u);
        // Two more holes played, and the scoring average moved.
        const int holesBefore = before[11].empty() ? 0 : std::stoi(before[11]);
        EXPECT_EQ(rows[11], std::to_string(holesBefore + 2));
    }
}
} // namespace
