// The tournament leaderboard: every golfer of every group, best total first (the lowest strokes,
// the most points or money, the best match), ties in the order they came with no rank of their
// own; quitters left out; the automatic close, the refresh timer, the keys and the layer.

#include "Game/OnCourse/LeaderBoardShell.h"
#include "EngineTypes/Course.h"
#include "Game/Framework/ListBoxShell.h"
#include "Platform/Animator/Widgets.h"
#include "BoardsFixture.h"

#include <string>
#include <vector>

namespace
{
using LeaderBoardTest = BoardsTest;

std::vector<std::string> Rows(CLeaderBoardShell* board)
{
    std::vector<std::string> rows;
    ListBoxInfo* info = board->GetList()->GetListInfo();
    for (int i = 0; i < info->GetRowCount(); ++i)
        rows.push_back(info->GetRow(i).GetString());
    return rows;
}

CLeaderBoardShell* MakeBoard(int autoContinue)
{
    auto* board =
        dynamic_cast<CLeaderBoardShell*>(GetProgramScreenFactory()->CreateLeaderBoardShell(autoContinue));
    EXPECT_NE(board, nullptr);
    return board;
}

TEST(LeaderBoardRanks, RowsTakeARankOnlyWhenTheirTotalDiffersFromTheRowBefore)
{
    const struct
    {
        std::vector<const char*> totals;
        std::vector<const char*> ranks;
    } cases[] = {
        {{"-5", "-3", "-3", "-1"}, {"1", "2", "", "3"}},
        {{"E", "E", "E"}, {"1", "", ""}},
        {{"+2"}, {"1"}},
        // Equal totals that are not next to each other are ranked apart.
        {{"-1", "E", "-1"}, {"1", "2", "3"}},
        {{}, {}},
    };
    for (const auto& c : cases)
    {
        std::vector<CString> rows;
        for (const char* total : c.totals)
            rows.push_back(CString("\tAnn\t3\tE\t") + total);
        std::vector<CString> ranked;
        CLeaderBoardShell::RankRows(rows, ranked);
        ASSERT_EQ(ranked.size(), c.ranks.size());
        for (size_t i = 0; i < ranked.size(); ++i)
            EXPECT_EQ(std::string(ranked[i].GetString()), std::string(c.ranks[i]) + rows[i].GetString());
    }
}

TEST_F(LeaderBoardTest, EveryGroupsGolfersAreRankedByTotalTiesKeepingTheirOrder)
{
    struct Golfer
    {
        const char* name;
        int group;
        int total;
        bool quitter;
    };
    const struct
    {
        const char* what;
        TYPEOFPLAY play;
        std::vector<Golfer> field;
        std::vector<std::string> rows;
    } cases[] = {
        {"stroke play over two groups",
         TYPEOFPLAY_STROKE,
         {{"Ann", 0, 2, false}, {"Bob", 0, -3, false}, {"Cal", 1, -5, false}, {"Dot", 1, -1, false}},
         {"1\tCal\t1\t+2\t-5", "2\tBob\t1\t+2\t-3", "3\tDot\t1\t+2\t-1", "4\tAnn\t1\t+2\t+2"}},
        {"a tie: the golfer of the first game stays first and the second has no rank",
         TYPEOFPLAY_STROKE,
         {{"Ann", 1, -3, false}, {"Bob", 0, -3, false}, {"Cal", 0, -5, false}, {"Dot", 1, -1, false}},
         {"1\tCal\t1\t+2\t-5", "2\tBob\t1\t+2\t-3", "\tAnn\t1\t+2\t-3", "3\tDot\t1\t+2\t-1"}},
        // The games not scored in strokes show their own results, the best first.
        {"match play by the match's standing",
         TYPEOFPLAY_MATCH,
         {{"Ann", 0, -100, false}, {"Bob", 0, 100, false}},
         {"1\tBob\t1\t+2\t1 up", "2\tAnn\t1\t+2\t1 down"}},
        {"Stableford by points over two groups, a tie unranked",
         TYPEOFPLAY_3,
         {{"Ann", 0, 30, false}, {"Bob", 1, 36, false}, {"Cal", 1, 30, false}, {"Dot", 0, 1, false}},
         {"1\tBob\t1\t+2\t36 pts", "2\tAnn\t1\t+2\t30 pts", "\tCal\t1\t+2\t30 pts",
          "3\tDot\t1\t+2\t1 pt"}},
        {"skins by the money won",
         TYPEOFPLAY_SKINS,
         {{"Ann", 0, 0, false}, {"Bob", 0, 300, false}},
         {"1\tBob\t1\t+2\t$300", "2\tAnn\t1\t+2\t$0"}},
        {"a quitter is left out, and a group without a golfer adds no row",
         TYPEOFPLAY_STROKE,
         {{"Ann", 0, 0, true}, {"Bob", 2, 4, false}},
         {"1\tBob\t1\t+2\t+4"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_settings->TypeOfPlay(c.play);
        for (const Golfer& g : c.field)
            AddGolfer(g.name, g.group, {2}, false, 0)->AddToTotalScore(g.total);
        for (const Golfer& g : c.field)
            for (int i = 0; i < m_settings->GetSelectedPlayers().GetSize(); ++i)
            {
                CPlayer* p = m_settings->GetSelectedPlayers()[i]->GetPlayer();
                if (std::string(p->GetName()) == g.name)
                    p->MarkQuitter(g.quitter);
            }
        MakeGames(3);
        CLeaderBoardShell* board = MakeBoard(0);
        m_top->AddShell(board);
        EXPECT_EQ(Rows(board), c.rows);
        EXPECT_EQ(board->GetRecords().size(), c.rows.size());
        m_top->RemoveShell(board);
        TearDown();
    }
}

// In a play-off of three or more, the golfers put out of it rank behind those still in, the later
// out the higher, whatever their totals (those out early have played fewer holes).
TEST_F(LeaderBoardTest, GolfersPutOutOfAPlayoffRankBehindThoseStillIn)
{
    for (const char* name : {"Ann", "Bob", "Cal", "Dan"})
        AddGolfer(name, 0, {});
    // Bob and Cal are out on 16, Dan on 18.
    PlayPlayoff(16, 18, {{3, 4, 4, 3}, {4, 0, 0, 4}, {3, 0, 0, 4}});
    CLeaderBoardShell* board = MakeBoard(0);
    m_top->AddShell(board);
    std::vector<std::string> names;
    for (const std::string& row : Rows(board))
    {
        const size_t name = row.find('\t') + 1;
        names.push_back(row.substr(name, row.find('\t', name) - name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Dan", "Bob", "Cal"}));
    EXPECT_EQ(board->GetRowKeys(), (std::vector<int>{10, 11, 4, 4}));
}

TEST_F(LeaderBoardTest, ALongNameIsCutToSeventeenCharacters)
{
    AddGolfer("Maximiliana Featherstonehaugh", 0, {4, 5}, false, 1);
    MakeGames(1);
    CLeaderBoardShell* board = MakeBoard(0);
    m_top->AddShell(board);
    ASSERT_EQ(board->GetRecords().size(), 1u);
    EXPECT_EQ(std::string(board->GetRecords()[0]->m_name), "Maximiliana Feath");
    EXPECT_EQ(Rows(board), std::vector<std::string>{"1\tMaximiliana Feath\t2\t+9\t+1"});
}

TEST_F(LeaderBoardTest, TheAutomaticCloseComesInTheFirstStepAfterItsTime)
{
    const struct
    {
        int seconds;
        DWORD wait;
        bool closed;
    } cases[] = {
        {5, 5000, false}, {5, 5001, true},   {2, 1900, false},
        {2, 2100, true},  {0, 60000, false}, {-1, 60000, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, " << c.wait << " ms");
        CLeaderBoardShell* board = MakeBoard(c.seconds);
        m_top->AddShell(board);
        ProcessClock::Advance(c.wait);
        Steps();
        EXPECT_EQ(!m_top->HasShell(board), c.closed);
        if (m_top->HasShell(board))
            m_top->RemoveShell(board);
    }
}

TEST_F(LeaderBoardTest, TabClosesAndTheArrowsMoveTheSelection)
{
    for (const char* name : {"Ann", "Bob", "Cal"})
        AddGolfer(name, 0, {4});
    MakeGames(1);
    CLeaderBoardShell* board = MakeBoard(0);
    m_top->AddShell(board);
    const struct
    {
        int key;
        int selection;
    } steps[] = {
        {VK_UP, 0}, {VK_DOWN, 1}, {VK_RIGHT, 2}, {VK_LEFT, 1}, {VK_UP, 0}, {VK_UP, 0},
    };
    board->GetList()->SetSelection(-1, true);
    for (const auto& s : steps)
    {
        ShellEvent key = KeyDown(s.key);
        EXPECT_TRUE(board->OnKey(&key));
        EXPECT_EQ(board->GetList()->GetSelection(), s.selection) << s.key;
    }
    board->GetList()->SetSelection(-1, true);
    ShellEvent down = KeyDown(VK_DOWN);
    board->OnKey(&down);
    EXPECT_EQ(board->GetList()->GetSelection(), 0);

    ShellEvent tab = KeyDown(VK_TAB);
    EXPECT_TRUE(board->OnKey(&tab));
    Steps();
    EXPECT_FALSE(m_top->HasShell(board));
}

TEST_F(LeaderBoardTest, TheTimerAndCommandOneRebuildAndTheListStaysScrolled)
{
    std::vector<CPlayer*> golfers;
    for (int i = 0; i < 14; ++i)
        golfers.push_back(AddGolfer("G" + std::to_string(10 + i), 0, {3 + i % 4}));
    MakeGames(1);
    CLeaderBoardShell* board = MakeBoard(0);
    m_top->AddShell(board);
    ASSERT_EQ(board->GetList()->GetRowCount(), 14);
    board->GetList()->TopLine(3);
    ASSERT_EQ(board->GetList()->GetTopLine(), 3);

    // The last golfer holes out in one: the timer's rebuild puts it on top.
    golfers.back()->AddToTotalScore(-golfers.back()->TotalScore() + 1);
    ProcessClock::Advance(CLeaderBoardShell::RefreshInterval + 100);
    CShell::ProcessTimers(GetTickCount());
    EXPECT_EQ(std::string(board->GetRecords().front()->m_name), "G23");
    EXPECT_EQ(board->GetList()->GetTopLine(), 3);

    golfers.front()->AddToTotalScore(-golfers.front()->TotalScore());
    board->PostCommand(CLeaderBoardShell::CMD_REBUILD);
    Steps(1);
    EXPECT_EQ(std::string(board->GetRecords().front()->m_name), "G10");
    EXPECT_EQ(board->GetList()->GetTopLine(), 3);
    EXPECT_TRUE(m_top->HasShell(board));
}

TEST_F(LeaderBoardTest, TheCaptionsNameTheCourseAndTheRound)
{
    ASSERT_TRUE(LoadCourse());
    const struct
    {
        int rounds;
        const char* round;
    } cases[] = {{0, "Round 1"}, {1, "Round 1"}, {3, "Round 3"}};
    for (const auto& c : cases)
    {
        m_settings->Holes72(c.rounds);
        CLeaderBoardShell* board = MakeBoard(0);
        m_top->AddShell(board);
        EXPECT_EQ(std::string(board->GetCaption(2)->GetText().GetString()), c.round);
        EXPECT_EQ(std::string(board->GetCaption(1)->GetText().GetString()),
                  CCourseManager::Instance().GetCourse()->GetName());
        EXPECT_EQ(std::string(board->GetCaption(7)->GetText().GetString()), "Total");
        m_top->RemoveShell(board);
    }
}

TEST_F(LeaderBoardTest, TheBoardStandsOverTheViewsWhenTheyAreKeptOnTop)
{
    CLeaderBoardShell* board = MakeBoard(0);
    m_top->AddShell(board);
    CGolfKernel::GetKernel()->RenderManager()->SetViewsOnTop(true);
    EXPECT_EQ(board->GetLayer(), static_cast<UINT>(CLeaderBoardShell::ViewsOnTopLayer));
    CGolfKernel::GetKernel()->RenderManager()->SetViewsOnTop(false);
    EXPECT_EQ(board->GetLayer(), static_cast<UINT>(CDialogScreen::ModalLayer));
}
} // namespace
