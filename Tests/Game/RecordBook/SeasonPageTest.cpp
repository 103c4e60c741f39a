// The season page over a season of the test's own: the season box, the four rankings, a golfer's
// summary and results, and a season that does not load.

#include "RecordBookFixture.h"

#include "Game/Framework/ComboBoxShell.h"
#include "Engine/SeasonCommand.h"
#include "Platform/Win/Files.h"

#include <fstream>

namespace
{
using Lines = std::vector<std::string>;

FakeGolfer Golfer(const std::string& name, int money, float birdies, float greens, float average, int events)
{
    FakeGolfer g;
    g.name = name;
    g.money = money;
    g.events = events;
    g.stats = {{6, birdies},
               {5, greens},
               {1, average},
               {2, 1.8f},
               {3, 271.5f},
               {4, 62.5f},
               {7, static_cast<float>(money)},
               {9, 1.0f},
               {10, 75.0f}};
    return g;
}

// Two tournaments; Ann won the first outright and tied third in the second after three rounds.
FakeSeasonData Spring()
{
    FakeSeasonData s;
    s.tournaments = {"Spring Open", "Lakeside Classic"};
    FakeGolfer ann = Golfer("Ann", 90000, 12.9f, 66.7f, 70.25f, 2);
    ann.rankings = {{7, 1}, {6, 2}, {5, 1}, {1, 1}, {8, 3}, {11, 2}};
    ann.stats[8] = 2.0f; // rounds played (third of the season's golfers by that count)
    FakeResult won;
    won.position = 1;
    won.strokes[0] = 68;
    won.strokes[1] = 70;
    won.score = -6;
    won.money = 72000;
    FakeResult tied;
    tied.position = 3;
    tied.tie = 1;
    tied.strokes[0] = 71;
    tied.strokes[2] = 69;
    tied.score = -4;
    tied.money = 18000;
    ann.results = {won, tied};
    FakeGolfer bob = Golfer("Bob", 0, 0.0f, 40.0f, 74.0f, 1);
    bob.rankings = {{7, 3}, {6, 3}, {5, 2}, {1, 2}, {8, 1}, {11, 100}};
    bob.stats[10] = -1.0f; // no event he played had a cut
    bob.results = {FakeResult{}, FakeResult{}};
    FakeGolfer cy = Golfer("Cy", 45000, 12.2f, 40.0f, 71.0f, 2);
    cy.rankings = {{7, 2}, {6, 2}, {5, 2}, {1, 3}, {8, 2}, {11, 1}};
    cy.results = {FakeResult{}, FakeResult{}};
    s.golfers = {bob, ann, cy};
    return s;
}

class SeasonPageTest : public RecordBookTest
{
protected:
    void SetUp() override
    {
        RecordBookTest::SetUp();
        if (HasFatalFailure())
            return;
        Files::CreateFolders(m_userFolder.File("Seasons"));
        for (const char* name : {"Spring", "Broken"})
            std::ofstream(m_userFolder.File(std::string("Seasons/") + name + ".gsf")) << "x";
        std::ofstream(m_userFolder.File("Seasons/notes.txt")) << "x";
        m_season = new FakeSeasonRecords();
        m_season->m_files["Spring"] = Spring();
        m_season->m_calls = &m_calls;
    }
    SeasonTab* OpenSeasonPage()
    {
        m_book = OpenBook(0, m_season);
        ClickTab(CRecordBookShell::PageSeason);
        return dynamic_cast<SeasonTab*>(m_book->GetPage(CRecordBookShell::PageSeason));
    }
    // Chooses a season in the box and opens the page again, which loads it.
    void ChooseSeason(SeasonTab* page, int row)
    {
        page->GetSeasonBox()->SetSelection(row);
        page->PostCommand(SeasonTab::CMD_SEASON_BOX);
        ClickTab(CRecordBookShell::PageCourse);
        ClickTab(CRecordBookShell::PageSeason);
    }
    void ShowView(SeasonTab* page, int view)
    {
        page->PostCommand(SeasonTab::FirstViewText + view);
        Steps(2);
    }

    FakeSeasonRecords* m_season = nullptr;
    std::vector<std::string> m_calls;
    CRecordBookShell* m_book = nullptr;
};

// The box lists all seasons first, then each season file by name; all seasons are merged when
// the page opens.
TEST_F(SeasonPageTest, TheSeasonBoxListsTheFilesAndOpensOnAllSeasonsMerged)
{
    ASSERT_TRUE(m_ok);
    SeasonTab* page = OpenSeasonPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Rows(page->GetSeasonBox()), (Lines{"*All seasons", "Broken", "Spring"}));
    EXPECT_EQ(page->GetSeasonBox()->GetSelection(), 0);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"Remove", "Create", "ViewAsStats", "MergeFromFile Broken",
                                                 "MergeFromFile Spring"}));
    EXPECT_EQ(Rows(page->GetGolferBox()), (Lines{"Bob", "Ann", "Cy"}));
    m_top->RemoveShell(m_book);
}

// Each ranking orders the golfers by their place, leaves out those with nothing, and keeps their
// place numbers; equal places keep the golfers' order.
TEST_F(SeasonPageTest, TheRankingsOrderByPlaceAndLeaveOutGolfersWithNothing)
{
    ASSERT_TRUE(m_ok);
    SeasonTab* page = OpenSeasonPage();
    ASSERT_NE(page, nullptr);
    ChooseSeason(page, 2);
    struct Case
    {
        int view;
        const char* heading;
        Lines rows;
    };
    const Case cases[] = {
        {SeasonTab::ViewMoney, "Winnings:", {"1\tAnn\t2\t$90,000", "2\tCy\t2\t$45,000"}},
        // Ann and Cy share second place and keep the season's order; Bob's nought is left out.
        {SeasonTab::ViewStat6, "Birdies", {"1\tAnn\t2\t12", "2\tCy\t2\t12"}},
        {SeasonTab::ViewStat5, "Greens (%)", {"1\tAnn\t2\t66.7", "2\tBob\t1\t40.0", "3\tCy\t2\t40.0"}},
        {SeasonTab::ViewStat1, "Average", {"1\tAnn\t2\t70.2", "2\tBob\t1\t74.0", "3\tCy\t2\t71.0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.heading);
        ShowView(page, c.view);
        EXPECT_EQ(page->GetCurrentView(), c.view);
        EXPECT_EQ(page->GetViewPicture()->CurrentFrame()->GetBitmapId(),
                  SeasonTab::FirstViewPicture + c.view);
        EXPECT_EQ(std::string(page->GetText(9)->GetText().GetString()), c.heading);
        EXPECT_EQ(Rows(page->GetRankingList()), c.rows);
    }
    m_top->RemoveShell(m_book);
}

// A golfer's results: a tied place has the tie mark before it, unplayed rounds leave empty cells,
// and tournaments without a result give no row; the summary prints places as whole numbers.
TEST_F(SeasonPageTest, AGolfersResultsAndSummaryShowTiesGapsAndWholePlaces)
{
    ASSERT_TRUE(m_ok);
    SeasonTab* page = OpenSeasonPage();
    ASSERT_NE(page, nullptr);
    ChooseSeason(page, 2);
    page->GetGolferBox()->SetSelection(1);
    page->PostCommand(SeasonTab::CMD_GOLFER_BOX);
    Steps(2);
    EXPECT_EQ(Rows(page->GetSummaryList()),
              (Lines{"Greens in reg. (%)\t66.7\tTop-ten finishes\t2", "Putts per hole\t1.8\tMoney won\t90000",
                     "Scoring average\t70.2\tWins\t1", "Driving distance\t271.5\tCuts made\t75.0%",
                     "Driving accuracy (%)\t62.5\tBirdies rank\t2", "Rounds played\t2\tMoney rank\t1",
                     "Top-ten rank\t2\t\t"}));
    ShowView(page, SeasonTab::ViewResults);
    page->GetGolferBox()->SetSelection(1);
    page->PostCommand(SeasonTab::CMD_GOLFER_BOX);
    Steps(2);
    EXPECT_EQ(Rows(page->GetResultsList()), (Lines{"Spring Open\t1\t68\t70\t\t\t\t\t-6\t$72,000",
                                                   "Lakeside Classic\tT3\t71\t\t69\t\t\t\t-4\t$18,000"}));
    // Bob has no result at all; his summary's last row shows the no-rank word.
    page->GetGolferBox()->SetSelection(0);
    page->PostCommand(SeasonTab::CMD_GOLFER_BOX);
    Steps(2);
    EXPECT_TRUE(Rows(page->GetResultsList()).empty());
    ShowView(page, SeasonTab::ViewSummary);
    page->PostCommand(SeasonTab::CMD_GOLFER_BOX);
    Steps(2);
    ASSERT_EQ(Rows(page->GetSummaryList()).size(), 7u);
    EXPECT_EQ(Rows(page->GetSummaryList())[3], "Driving distance\t271.5\tCuts made\t-");
    EXPECT_EQ(Rows(page->GetSummaryList())[6], "Top-ten rank\t-\t\t");
    m_top->RemoveShell(m_book);
}

// A season's money, seven figures of it, is read whole in the summary: every row fits the list.
TEST_F(SeasonPageTest, TheSummaryShowsASeasonsMoneyWhole)
{
    ASSERT_TRUE(m_ok);
    FakeSeasonData tour;
    tour.tournaments = {"Invitational"};
    FakeGolfer winner = Golfer("Winner", 4000000, 20.0f, 70.0f, 69.5f, 1);
    winner.rankings = {{7, 1}, {6, 1}, {5, 1}, {1, 1}, {8, 1}, {11, 1}};
    winner.stats[8] = 4.0f;
    tour.golfers = {winner};
    m_season->m_files["Tour"] = tour;
    std::ofstream(m_userFolder.File("Seasons/Tour.gsf")) << "x";
    SeasonTab* page = OpenSeasonPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Rows(page->GetSeasonBox()).back(), "Tour");
    ChooseSeason(page, static_cast<int>(Rows(page->GetSeasonBox()).size()) - 1);
    page->GetGolferBox()->SetSelection(0);
    page->PostCommand(SeasonTab::CMD_GOLFER_BOX);
    Steps(2);
    const Lines rows = Rows(page->GetSummaryList());
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[1], "Putts per hole\t1.8\tMoney won\t4000000");
    EXPECT_EQ(rows[5], "Rounds played\t4\tMoney rank\t1");
    const TextInfo* list = page->GetSummaryList()->GetTextInfo();
    const int width = list->GetRect().right - list->GetRect().left;
    for (const std::string& row : rows)
        EXPECT_LE(list->MeasureText(row), width) << row;
    m_top->RemoveShell(m_book);
}

// A long event name is cut to its column: the place stands in the place's column and every cell
// after it in its own, the money whole inside the list; a short name stays whole.
TEST_F(SeasonPageTest, ALongEventNameKeepsTheResultsInTheirColumns)
{
    ASSERT_TRUE(m_ok);
    FakeSeasonData tour;
    tour.tournaments = {"Lakeside Links Championship", "Open"};
    FakeGolfer winner = Golfer("Winner", 2160000, 20.0f, 70.0f, 69.5f, 2);
    winner.rankings = {{7, 1}, {6, 1}, {5, 1}, {1, 1}, {8, 1}, {11, 1}};
    FakeResult tied;
    tied.position = 1;
    tied.tie = 1;
    for (int round = 0; round < 4; ++round)
        tied.strokes[round] = 68 + round;
    tied.score = -12;
    tied.money = 2160000;
    winner.results = {tied, tied};
    tour.golfers = {winner};
    m_season->m_files["Tour"] = tour;
    std::ofstream(m_userFolder.File("Seasons/Tour.gsf")) << "x";
    SeasonTab* page = OpenSeasonPage();
    ASSERT_NE(page, nullptr);
    ChooseSeason(page, static_cast<int>(Rows(page->GetSeasonBox()).size()) - 1);
    ShowView(page, SeasonTab::ViewResults);
    page->GetGolferBox()->SetSelection(0);
    page->PostCommand(SeasonTab::CMD_GOLFER_BOX);
    Steps(2);
    const Lines rows = Rows(page->GetResultsList());
    ASSERT_EQ(rows.size(), 2u);
    const TextInfo* list = page->GetResultsList()->GetTextInfo();
    const RECT box = list->GetRect();
    // Where each cell starts: the list's left edge, then each tab stop.
    std::vector<int> columns{box.left};
    for (int width : list->GetTabStops())
        columns.push_back(columns.back() + width);
    for (const std::string& row : rows)
    {
        SCOPED_TRACE(row);
        TextLayout layout;
        list->LayoutLine(row, box, 0, layout);
        ASSERT_EQ(layout.lines.size(), 1u);
        const auto& parts = layout.lines[0].parts;
        // Name, place, four rounds, score and money: each where its column starts.
        ASSERT_EQ(parts.size(), 8u);
        const int cells[] = {0, 1, 2, 3, 4, 5, 8, 9};
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i].first, columns[static_cast<size_t>(cells[i])]) << parts[i].second;
        EXPECT_EQ(parts[1].second, "T1");
        EXPECT_EQ(parts.back().second, "$2,160,000");
        EXPECT_LE(list->MeasureText(row), box.right - box.left);
    }
    EXPECT_EQ(rows[0].substr(rows[0].find('\t') - 3, 4), "...\t");
    EXPECT_EQ(rows[1].substr(0, 5), "Open\t");
    m_top->RemoveShell(m_book);
}

// A season that does not load leaves nothing of the season shown before: no golfers, no rows.
TEST_F(SeasonPageTest, ASeasonThatDoesNotLoadShowsNothingOfThePreviousSeason)
{
    ASSERT_TRUE(m_ok);
    SeasonTab* page = OpenSeasonPage();
    ASSERT_NE(page, nullptr);
    ChooseSeason(page, 2);
    ASSERT_EQ(Rows(page->GetGolferBox()).size(), 3u);
    ASSERT_FALSE(Rows(page->GetSummaryList()).empty());
    ChooseSeason(page, 1); // "Broken"
    EXPECT_TRUE(Rows(page->GetGolferBox()).empty());
    EXPECT_TRUE(Rows(page->GetSummaryList()).empty());
    ShowView(page, SeasonTab::ViewMoney);
    EXPECT_TRUE(Rows(page->GetRankingList()).empty());
    ShowView(page, SeasonTab::ViewResults);
    EXPECT_TRUE(Rows(page->GetResultsList()).empty());
    m_top->RemoveShell(m_book);
}
} // namespace

namespace
{
// The page reads seasons through the engine's season service in a view of its own: the season
// the engine holds for play is neither replaced nor forgotten by opening and closing the page.
TEST_F(RecordBookTest, TheSeasonPageLeavesTheSeasonInPlayAsItWas)
{
    ASSERT_TRUE(m_ok);
    SeasonCommand play;
    play.RemoveAll();
    ASSERT_EQ(play.Create(), 0);
    ASSERT_TRUE(play.Name("Played"));
    ASSERT_GE(play.TournamentAdd(), 0);

    CRecordBookShell* book = OpenBook(0);
    ClickTab(CRecordBookShell::PageSeason);
    auto* page = dynamic_cast<SeasonTab*>(book->GetPage(CRecordBookShell::PageSeason));
    ASSERT_NE(page, nullptr);
    page->LoadSeason("no such season");
    EXPECT_TRUE(Lines(Rows(page->GetGolferBox())).empty());
    ClickTab(CRecordBookShell::PageCourse);
    m_top->RemoveShell(book);
    Steps(2);

    SeasonCommand after;
    ASSERT_TRUE(after.Select(0));
    EXPECT_STREQ(after.Name(), "Played");
    EXPECT_EQ(after.NumTournaments(), 1);
    EXPECT_FALSE(after.Select(1)) << "the page's own season is gone";
    after.RemoveAll();
}
} // namespace
