// The tournament leaderboard: every golfer of every group, best total first (the lowest score to
// par, the most points or money, the best match), ties in the order they came with no rank of
// their own; the hole reached and the round's score to par, or "-" before a golfer has begun the
// round; quitters left out; the round in play named; the automatic close, the refresh timer, the
// keys and the layer.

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
        int total; // the score to par in stroke play, else the type of play's result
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
         {"1\tCal\t1\t-2\t-5", "2\tBob\t1\t-2\t-3", "3\tDot\t1\t-2\t-1", "4\tAnn\t1\t-2\t+2"}},
        {"a tie: the golfer of the first game stays first and the second has no rank",
         TYPEOFPLAY_STROKE,
         {{"Ann", 1, -3, false}, {"Bob", 0, -3, false}, {"Cal", 0, -5, false}, {"Dot", 1, -1, false}},
         {"1\tCal\t1\t-2\t-5", "2\tBob\t1\t-2\t-3", "\tAnn\t1\t-2\t-3", "3\tDot\t1\t-2\t-1"}},
        // The games not scored in strokes show their own results, the best first.
        {"match play by the match's standing",
         TYPEOFPLAY_MATCH,
         {{"Ann", 0, -100, false}, {"Bob", 0, 100, false}},
         {"1\tBob\t1\t-2\t1 up", "2\tAnn\t1\t-2\t1 down"}},
        {"Stableford by points over two groups, a tie unranked",
         TYPEOFPLAY_3,
         {{"Ann", 0, 30, false}, {"Bob", 1, 36, false}, {"Cal", 1, 30, false}, {"Dot", 0, 1, false}},
         {"1\tBob\t1\t-2\t36 pts", "2\tAnn\t1\t-2\t30 pts", "\tCal\t1\t-2\t30 pts", "3\tDot\t1\t-2\t1 pt"}},
        {"skins by the money won",
         TYPEOFPLAY_SKINS,
         {{"Ann", 0, 0, false}, {"Bob", 0, 300, false}},
         {"1\tBob\t1\t-2\t$300", "2\tAnn\t1\t-2\t$0"}},
        {"a quitter is left out, and a group without a golfer adds no row",
         TYPEOFPLAY_STROKE,
         {{"Ann", 0, 0, true}, {"Bob", 2, 4, false}},
         {"1\tBob\t1\t-2\t+4"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_settings->TypeOfPlay(c.play);
        // Each golfer has a two on the first hole (a par 4 without a course): the round's -2.
        for (const Golfer& g : c.field)
        {
            CPlayer* p = AddGolfer(g.name, g.group, {2}, false, 0);
            p->AddToTotalScore(g.total);
            p->GetBase()->m_toPar = static_cast<uint32_t>(g.total);
        }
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
// out the higher, whatever their totals (those out early have played fewer holes); the totals are
// those of the round they were tied on.
TEST_F(LeaderBoardTest, GolfersPutOutOfAPlayoffRankBehindThoseStillIn)
{
    for (const char* name : {"Ann", "Bob", "Cal", "Dan"})
        AddGolfer(name, 0, {})->GetBase()->m_toPar = 2;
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
    EXPECT_EQ(board->GetRowKeys(), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(LeaderBoardTest, ALongNameIsCutToSeventeenCharacters)
{
    AddGolfer("Maximiliana Featherstonehaugh", 0, {4, 5}, false, 9)->GetBase()->m_toPar = 1;
    MakeGames(1);
    CLeaderBoardShell* board = MakeBoard(0);
    m_top->AddShell(board);
    ASSERT_EQ(board->GetRecords().size(), 1u);
    EXPECT_EQ(std::string(board->GetRecords()[0]->m_name), "Maximiliana Feath");
    EXPECT_EQ(Rows(board), std::vector<std::string>{"1\tMaximiliana Feath\t2\t+1\t+1"});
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

    for (CPlayer* golfer : golfers)
        golfer->GetBase()->m_toPar = static_cast<uint32_t>(golfer->TotalScore() - 4);
    // The last golfer holes out in one: the timer's rebuild puts it on top.
    golfers.back()->GetBase()->m_toPar = static_cast<uint32_t>(-3);
    ProcessClock::Advance(CLeaderBoardShell::RefreshInterval + 100);
    CShell::ProcessTimers(GetTickCount());
    EXPECT_EQ(std::string(board->GetRecords().front()->m_name), "G23");
    EXPECT_EQ(board->GetList()->GetTopLine(), 3);

    golfers.front()->GetBase()->m_toPar = static_cast<uint32_t>(-4);
    board->PostCommand(CLeaderBoardShell::CMD_REBUILD);
    Steps(1);
    EXPECT_EQ(std::string(board->GetRecords().front()->m_name), "G10");
    EXPECT_EQ(board->GetList()->GetTopLine(), 3);
    EXPECT_TRUE(m_top->HasShell(board));
}

// The round named is the one in play: an event's, or a season tournament's (whose rounds are
// each a game of their own).
TEST_F(LeaderBoardTest, TheCaptionsNameTheCourseAndTheRound)
{
    ASSERT_TRUE(LoadCourse());
    const struct
    {
        int gameType;
        int rounds;
        int tournamentRound;
        const char* round;
    } cases[] = {{PLAYGOLF_STANDARD, 0, 0, "Round 1"}, {PLAYGOLF_STANDARD, 1, 0, "Round 1"},
                 {PLAYGOLF_STANDARD, 3, 0, "Round 3"}, {PLAYGOLF_SEASON, 0, 2, "Round 2"},
                 {PLAYGOLF_SEASON, 0, 4, "Round 4"},   {PLAYGOLF_SEASON, 0, 0, "Round 1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.round);
        m_settings->GameType(static_cast<PLAYGOLFTYPE>(c.gameType));
        m_settings->TournamentRound(c.tournamentRound);
        m_settings->Holes72(c.rounds);
        CLeaderBoardShell* board = MakeBoard(0);
        m_top->AddShell(board);
        EXPECT_EQ(std::string(board->GetCaption(2)->GetText().GetString()), c.round);
        EXPECT_EQ(std::string(board->GetCaption(1)->GetText().GetString()),
                  CCourseManager::Instance().GetCourse()->GetName());
        EXPECT_EQ(std::string(board->GetCaption(7)->GetText().GetString()), "Total");
        m_top->RemoveShell(board);
    }
    m_settings->GameType(PLAYGOLF_STANDARD);
    m_settings->TournamentRound(0);
    m_settings->Holes72(0);
}

// Mid-round the golfers stand on different holes: the board ranks them by the score to par over
// the event's holes played, not by strokes (three holes at one over par beat nine at two over),
// shows each golfer's hole and round to par, and a golfer who has not begun the round in play
// (round 2 of an event, its group still to tee off) stands with "-" for its hole and round, on its
// total of round 1.
TEST_F(LeaderBoardTest, MidRoundTheBoardRanksByScoreToParAndShowsARoundNotBegun)
{
    ASSERT_TRUE(LoadCourse());
    m_settings->FourRounds(true);
    m_settings->Holes72(2);
    m_settings->FirstHoleNumber(19);
    m_settings->LastHoleNumber(36);
    CCourse* course = CCourseManager::Instance().GetCourse();
    auto par = [&](int hole) { return course->GetHole((hole - 1) % 18 + 1)->GetPar(); };
    // Round 1 played by everyone at par, then each golfer's round 2 so far, relative to par.
    const struct
    {
        const char* name;
        int group;
        std::vector<int> overPar; // round 2's holes played, each against its par
    } field[] = {
        {"Ann", 0, {1, 0, 0}},                   // three holes, one over
        {"Bob", 1, {0, 1, 0, 0, 0, 0, 0, 1, 0}}, // nine holes, two over
        {"Cal", 2, {}},                          // not begun
        {"Dot", 0, {-1, 0, 0}},                  // three holes, one under
    };
    for (const auto& g : field)
    {
        std::vector<int> strokes;
        int toPar = 0;
        for (int h = 1; h <= 18; ++h)
            strokes.push_back(par(h) + (h == 5 ? 1 : 0)); // round 1: one over
        toPar += 1;
        for (size_t k = 0; k < g.overPar.size(); ++k)
        {
            strokes.push_back(par(19 + static_cast<int>(k)) + g.overPar[k]);
            toPar += g.overPar[k];
        }
        CPlayer* p = AddGolfer(g.name, g.group, strokes);
        p->GetBase()->m_toPar = static_cast<uint32_t>(toPar);
        if (g.overPar.empty())
        {
            // As the round's start leaves a group that has not teed off: before hole 19.
            p->SetRunningHoleNumber(18);
            p->SetCurrentHoleNumber(18);
        }
    }
    MakeGames(3);
    CLeaderBoardShell* board = MakeBoard(0);
    m_top->AddShell(board);
    EXPECT_EQ(Rows(board), (std::vector<std::string>{"1\tDot\t3\t-1\tE", "2\tCal\t-\t-\t+1",
                                                     "3\tAnn\t3\t+1\t+2", "4\tBob\t9\t+2\t+3"}));
    EXPECT_EQ(std::string(board->GetCaption(2)->GetText().GetString()), "Round 2");
    m_top->RemoveShell(board);
    m_settings->FourRounds(false);
    m_settings->Holes72(0);
    m_settings->FirstHoleNumber(1);
    m_settings->LastHoleNumber(18);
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
