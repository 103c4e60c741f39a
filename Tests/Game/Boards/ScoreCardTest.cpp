// The scorecard: the watched group's rows for the nine shown, the hole rows with their sums, the
// sorting by column, season ranks, the keys, the automatic continue and the one card at a time;
// and at the end of a round the decision what comes next, with the playoff it may start.

#include "EngineTypes/MachineSettings.h"
#include "Game/App/AppShell.h"
#include "Game/OnCourse/ScoreShell.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ListBoxShell.h"
#include "Engine/EngineCalls.h"
#include "Engine/SeasonCommand.h"
#include "Platform/Language/Language.h"

#include "BoardsFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class ScoreCardTest : public BoardsTest
{
protected:
    CScoreShell* MakeCard(CPlayer* shown)
    {
        auto* card = dynamic_cast<CScoreShell*>(GetProgramScreenFactory()->CreateScoreShell(nullptr, shown));
        EXPECT_NE(card, nullptr);
        return card;
    }

    static std::vector<std::string> Rows(CListBoxShell* list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list->GetListInfo()->GetRowCount(); ++i)
            rows.push_back(list->GetListInfo()->GetRow(i).GetString());
        return rows;
    }

    static std::vector<std::string> Names(CScoreShell* card)
    {
        std::vector<std::string> names;
        for (const std::string& row : Rows(card->GetPlayerList()))
            names.push_back(row.substr(0, row.find('\t')));
        return names;
    }

    static std::string Field(const std::string& row, int cell)
    {
        size_t start = 0;
        for (int i = 0; i < cell; ++i)
            start = row.find('\t', start) + 1;
        return row.substr(start, row.find('\t', start) - start);
    }

    static std::vector<int> Holes(int count, int strokes) { return std::vector<int>(count, strokes); }
};

TEST(ScoreCardRanks, SharedTotalsShareANegativeRankAndTheNextSkipsTheirPlaces)
{
    const struct
    {
        std::vector<int> totals;
        std::vector<int> ranks;
    } cases[] = {
        {{70, 71, 71, 72}, {1, -2, -2, 4}},         {{70, 70}, {-1, -1}},        {{68, 70, 72}, {1, 2, 3}},
        {{70, 71, 71, 71, 75}, {1, -2, -2, -2, 5}}, {{69, 69, 70}, {-1, -1, 3}}, {{}, {}},
    };
    for (const auto& c : cases)
    {
        std::vector<int> ranks;
        CScoreShell::RankTotals(c.totals, ranks);
        EXPECT_EQ(ranks, c.ranks) << testing::PrintToString(c.totals);
    }
}

TEST_F(ScoreCardTest, TheWatchedGroupsRowsShowTheNineWithItsTotalsAndTheCourseRowsAddUp)
{
    ASSERT_TRUE(LoadCourse());
    CCourse* course = CCourseManager::Instance().GetCourse();
    std::vector<int> annStrokes = Holes(18, 4);
    annStrokes[0] = 3;  // hole 1
    annStrokes[12] = 6; // hole 13
    CPlayer* ann = AddGolfer("Ann", 0, annStrokes, true);
    AddGolfer("100% Bob", 0, Holes(18, 5));
    AddGolfer("Cal", 1, Holes(18, 3)); // another pairing
    CScoreShell* card = MakeCard(ann);
    m_top->AddShell(card);

    // Ann is on the 18th: the back nine is shown, lowest total first.
    EXPECT_TRUE(card->IsBackNine());
    const std::vector<std::string> rows = Rows(card->GetPlayerList());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "Ann\t73\t4\t4\t4\t6\t4\t4\t4\t4\t4\t38\t73\t0\t73");
    EXPECT_EQ(rows[1], "100% Bob\t90\t5\t5\t5\t5\t5\t5\t5\t5\t5\t45\t90\t0\t90");
    EXPECT_EQ(Field(card->GetHeaderText().GetString(), 1), "10");
    EXPECT_TRUE(card->GetNineButton(1)->IsShown());  // to the front nine
    EXPECT_FALSE(card->GetNineButton(0)->IsShown()); // to the back nine, shown now

    card->PostCommand(CScoreShell::SCORE_TOGGLE_NINE);
    Steps(1);
    EXPECT_FALSE(card->IsBackNine());
    EXPECT_EQ(Rows(card->GetPlayerList())[0], "Ann\t73\t3\t4\t4\t4\t4\t4\t4\t4\t4\t35\t73\t0\t73");
    EXPECT_EQ(Field(card->GetHeaderText().GetString(), 1), "1");
    EXPECT_TRUE(card->GetNineButton(0)->IsShown());
    EXPECT_FALSE(card->GetNineButton(1)->IsShown());

    // Five tees' yardages, then par and handicap; the yardage and par rows end with the nine's
    // sum and the round's.
    const std::vector<std::string> yards = Rows(card->GetYardageList());
    ASSERT_EQ(yards.size(), 5u);
    const std::vector<std::string> par = Rows(card->GetParList());
    ASSERT_EQ(par.size(), 2u);
    int frontPar = 0;
    int frontYards = 0;
    int allYards = 0;
    for (int h = 1; h <= 18; ++h)
    {
        if (h <= 9)
        {
            frontPar += course->GetHole(h)->GetPar();
            frontYards += course->GetHole(h)->GetYards(4);
        }
        allYards += course->GetHole(h)->GetYards(4);
    }
    EXPECT_EQ(Field(par[0], 2), std::to_string(course->GetHole(1)->GetPar()));
    EXPECT_EQ(Field(par[0], 11), std::to_string(frontPar));
    EXPECT_EQ(Field(par[0], 14), std::to_string(course->GetPar()));
    EXPECT_EQ(Field(yards[0], 11), std::to_string(frontYards));
    EXPECT_EQ(Field(yards[0], 14), std::to_string(allYards));
    EXPECT_EQ(Field(par[1], 2), std::to_string(course->GetHole(1)->GetHandicap()));
    EXPECT_EQ(par[1].find("\t\t\t"), std::string::npos); // no sums for the handicaps

    // The rows name their tees: the back tee (tee 0, the longest) is the black one, the front
    // tee's row the red one.
    ASSERT_GT(course->GetHole(1)->GetYards(0), course->GetHole(1)->GetYards(4));
    EXPECT_EQ(Field(yards[4], 0), "Black");
    EXPECT_EQ(Field(yards[0], 0), "Red");
    EXPECT_EQ(Field(yards[4], 2), std::to_string(course->GetHole(1)->GetYards(0)));
}

// A round that does not begin on hole 1 fills the card under the holes it played: the
// demonstration round's holes 16 to 18 and the first three of a back-nine round stand under their
// numbers on the back nine, as the holes' statistics count them, and the nine adds them up ("In"
// and the round's total); the front nine is empty, its "Out" 0.
TEST_F(ScoreCardTest, ARoundFromAnyHoleShowsItsStrokesUnderTheHolesItPlayed)
{
    const struct
    {
        int first, last;
    } cases[] = {{16, 18}, {10, 18}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        ASSERT_TRUE(LoadCourse());
        m_settings->FirstHoleNumber(c.first);
        m_settings->LastHoleNumber(c.last);
        CPlayer* ann = AddGolfer("Ann", 0, {}, true);
        AddGolfer("Bob", 0, {});
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_TRUE(game.StartGame(nullptr));
        for (int h = c.first; h < c.first + 3; ++h)
        {
            game.StartHole();
            ASSERT_EQ(game.GetHoleNumber(), h);
            game.FinishHole(); // every golfer plays the hole out
        }
        CScoreShell* card = MakeCard(ann);
        m_top->AddShell(card);
        EXPECT_TRUE(card->IsBackNine());
        ASSERT_EQ(Field(card->GetHeaderText().GetString(), 1), "10");
        const std::vector<std::string> rows = Rows(card->GetPlayerList());
        ASSERT_EQ(rows.size(), 2u);
        for (int i = 0; i < 2; ++i)
        {
            CPlayer* golfer = game.GetPlayer(i);
            ASSERT_NE(golfer, nullptr);
            const std::string name = golfer->GetName();
            const std::string& row = rows[0].rfind(name + "\t", 0) == 0 ? rows[0] : rows[1];
            ASSERT_EQ(row.rfind(name + "\t", 0), 0u) << name;
            int total = 0;
            for (int h = 10; h <= 18; ++h)
            {
                // The hole's own statistics count its strokes; the card shows them under it.
                const int strokes = golfer->GetHoleStats(h)->NumStrokes();
                EXPECT_EQ(h >= c.first && h < c.first + 3, strokes > 0) << name << ", hole " << h;
                EXPECT_EQ(Field(row, h - 8), strokes > 0 ? std::to_string(strokes) : "") << name << ", hole " << h;
                total += strokes;
            }
            EXPECT_EQ(total, golfer->TotalScore()) << name;
            EXPECT_EQ(Field(row, 11), std::to_string(total)) << name << ": In";
            EXPECT_EQ(Field(row, 12), std::to_string(total)) << name << ": the round";
        }
        card->PostCommand(CScoreShell::SCORE_TOGGLE_NINE);
        Steps(1);
        ASSERT_FALSE(card->IsBackNine());
        const std::string front = Rows(card->GetPlayerList())[0];
        for (int h = 1; h <= 9; ++h)
            EXPECT_EQ(Field(front, h + 1), "") << "hole " << h;
        EXPECT_EQ(Field(front, 11), "0") << "Out";
        EXPECT_NE(Field(front, 12), "0") << "the round";
        m_top->RemoveShell(card);
        TearDown();
    }
}

// The course files carry no rating: the rating line gives the course's par as the rating a
// scratch golfer plays to, with two decimals, over the par with its sign.
TEST_F(ScoreCardTest, TheRatingLineReadsTheParAsTheCourseRating)
{
    ASSERT_TRUE(LoadCourse());
    CCourse* course = CCourseManager::Instance().GetCourse();
    ASSERT_NE(course, nullptr);
    const int par = course->GetPar();
    ASSERT_GT(par, 54) << "a course of 18 holes";
    CPlayer* ann = AddGolfer("Ann", 0, Holes(3, 4), true);
    CScoreShell* card = MakeCard(ann);
    m_top->AddShell(card);
    ASSERT_NE(card->GetRatingLine(), nullptr);
    EXPECT_EQ(std::string(card->GetRatingLine()->GetText().GetString()),
              "Course rating " + std::to_string(par) + ".00/+" + std::to_string(par));
}

TEST_F(ScoreCardTest, ASortColumnSortsAscendingAndTheSameColumnAgainReverses)
{
    CPlayer* ann = AddGolfer("Ann", 0, {5, 3, 4});
    AddGolfer("Bob", 0, {3, 6, 4});
    AddGolfer("Cal", 0, {4, 4, 2});
    CScoreShell* card = MakeCard(ann);
    m_top->AddShell(card);
    const struct
    {
        int command;
        std::vector<std::string> names;
        bool ascending;
    } steps[] = {
        {0, {"Cal", "Ann", "Bob"}, true}, // the card opens sorted by total, lowest first
        {CScoreShell::SORT_TOTAL, {"Bob", "Ann", "Cal"}, false},
        {CScoreShell::SORT_NAME, {"Ann", "Bob", "Cal"}, true},
        {CScoreShell::SORT_NAME, {"Cal", "Bob", "Ann"}, false},
        {CScoreShell::SORT_FIRST_HOLE, {"Bob", "Cal", "Ann"}, true},
        {CScoreShell::SORT_FIRST_HOLE + 1, {"Ann", "Cal", "Bob"}, true},
        {CScoreShell::SORT_TOTAL, {"Cal", "Ann", "Bob"}, true},
    };
    for (const auto& s : steps)
    {
        if (s.command)
            card->PostCommand(s.command);
        Steps(1);
        EXPECT_EQ(Names(card), s.names) << s.command;
        EXPECT_EQ(card->IsAscending(), s.ascending) << s.command;
    }
}

TEST_F(ScoreCardTest, TotalsStartDescendingWhenHighScoresWin)
{
    m_settings->TypeOfPlay(TYPEOFPLAY_SKINS);
    CPlayer* ann = AddGolfer("Ann", 0, {4}, false, 2);
    AddGolfer("Bob", 0, {4}, false, 5);
    CScoreShell* card = MakeCard(ann);
    m_top->AddShell(card);
    EXPECT_FALSE(card->IsAscending());
    EXPECT_EQ(Names(card), (std::vector<std::string>{"Bob", "Ann"}));
    card->PostCommand(CScoreShell::SORT_MONEY);
    Steps(1);
    EXPECT_TRUE(card->IsAscending());
}

TEST_F(ScoreCardTest, ASeasonCardRanksTheGolfersAndShowsWhereEachStands)
{
    m_settings->GameType(PLAYGOLF_SEASON);
    CPlayer* ann = AddGolfer("Ann", 0, {4}, true, 70);
    AddGolfer("Bob", 0, {4}, false, 71);
    AddGolfer("Cal", 0, {4}, false, 71);
    AddGolfer("Dot", 0, {4}, false, 72);
    CScoreShell* card = MakeCard(ann);
    m_top->AddShell(card);
    std::vector<int> positions;
    for (const PlayerScoreData* record : card->GetRecords())
        positions.push_back(record->m_position);
    EXPECT_EQ(positions, (std::vector<int>{1, -2, -2, 4}));
    // Each golfer has played the first hole; the round's strokes stand in the money column.
    for (const PlayerScoreData* record : card->GetRecords())
    {
        EXPECT_EQ(+record->m_extra, 1);
        EXPECT_EQ(+record->m_money, 4);
    }
    card->PostCommand(CScoreShell::SORT_POSITION);
    Steps(1);
    EXPECT_EQ(Names(card), (std::vector<std::string>{"Ann", "Bob", "Cal", "Dot"}));
}

// Once a season tournament is completed the money column shows what each golfer won in it, the
// season's money, not the round's strokes.
TEST_F(ScoreCardTest, ACompletedSeasonTournamentShowsTheMoneyWon)
{
    m_settings->GameType(PLAYGOLF_SEASON);
    m_settings->FirstHoleNumber(1);
    m_settings->LastHoleNumber(3);
    CPlayer* ann = AddGolfer("Ann", 0, {4, 4, 4}, true);
    CPlayer* bob = AddGolfer("Bob", 0, {5, 5, 5});
    CPlayer* cal = AddGolfer("Cal", 0, {3, 4, 4});
    for (CPlayer* p : {ann, bob, cal})
        p->GetBase()->m_holesPlayed = 3;
    SeasonCommand season;
    season.RemoveAll();
    season.Create();
    season.Name("Card Tour");
    season.TournamentAdd();
    season.TournamentPrizesPurse(1000000);
    season.TournamentAddRoundReference(season.RoundAdd());
    ASSERT_TRUE(season.TournamentBegin());
    season.RoundFinish();
    ASSERT_TRUE(season.IsTournamentCompleted());
    season.TournamentFinish();
    m_settings->TournamentEvent(0);

    std::vector<int> won;
    for (const char* name : {"Cal", "Ann", "Bob"})
    {
        season.SelectTournament(0);
        season.SelectPlayer(name);
        won.push_back(season.PlayerResultsMoney());
    }
    ASSERT_GT(won[2], 0);
    EXPECT_GT(won[0], won[1]);
    EXPECT_GT(won[1], won[2]);

    CScoreShell* card = MakeCard(ann);
    m_top->AddShell(card);
    const std::vector<std::string> rows = Rows(card->GetPlayerList());
    ASSERT_EQ(rows.size(), 3u);
    const char* names[] = {"Cal", "Ann", "Bob"};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        CString money;
        PrintMoney(money, won[i]);
        EXPECT_EQ(Field(rows[i], 0), names[i]);
        EXPECT_EQ(Field(rows[i], 1), money.GetString());
    }
    season.RemoveAll();
}

TEST_F(ScoreCardTest, TheArrowKeysMoveThePlayerListSelectionAndBackIsIgnored)
{
    CPlayer* ann = AddGolfer("Ann", 0, {4});
    AddGolfer("Bob", 0, {5});
    CScoreShell* card = MakeCard(ann);
    m_top->AddShell(card);
    CListBoxShell* list = card->GetPlayerList();
    list->SetSelection(-1, true);
    const struct
    {
        int key;
        int selection;
    } steps[] = {{VK_LEFT, 0}, {VK_DOWN, 1}, {VK_UP, 0}, {VK_UP, 0}, {VK_RIGHT, 1}};
    for (const auto& s : steps)
    {
        ShellEvent key = KeyDown(s.key);
        EXPECT_TRUE(card->OnKey(&key));
        EXPECT_EQ(list->GetSelection(), s.selection) << s.key;
    }
    list->SetSelection(-1, true);
    ShellEvent down = KeyDown(VK_DOWN);
    card->OnKey(&down);
    EXPECT_EQ(list->GetSelection(), 0);

    // Back does nothing; the card stands over the views when they are kept on top.
    EXPECT_TRUE(card->OnBack());
    EXPECT_TRUE(m_top->HasShell(card));
    CGolfKernel::GetKernel()->RenderManager()->SetViewsOnTop(true);
    EXPECT_EQ(card->GetLayer(), static_cast<UINT>(CScoreShell::ViewsOnTopLayer));
    CGolfKernel::GetKernel()->RenderManager()->SetViewsOnTop(false);
    EXPECT_EQ(card->GetLayer(), static_cast<UINT>(CDialogScreen::ModalLayer));
}

TEST_F(ScoreCardTest, AnAutomaticContinueShowsNoButtonsAndClosesAfterItsTime)
{
    CPlayer* ann = AddGolfer("Ann", 0, {4});
    CScoreShell* card = MakeCard(ann);
    GetProgramScreenFactory()->SetScoreCardAutoContinue(card, 5);
    m_top->AddShell(card);
    EXPECT_FALSE(card->GetDoneButton()->IsShown());
    EXPECT_FALSE(card->GetNineButton(0)->IsShown());
    EXPECT_FALSE(card->GetNineButton(1)->IsShown());
    ProcessClock::Advance(5000);
    Steps();
    EXPECT_TRUE(m_top->HasShell(card));
    ProcessClock::Advance(1);
    Steps();
    EXPECT_FALSE(m_top->HasShell(card));
}

TEST_F(ScoreCardTest, OneCardAtATime)
{
    CPlayer* ann = AddGolfer("Ann", 0, {4});
    EXPECT_EQ(GetProgramScreenFactory()->GetScoreCardInstance(), nullptr);
    CScoreShell* card = MakeCard(ann);
    EXPECT_EQ(GetProgramScreenFactory()->GetScoreCardInstance(), card);
    m_top->AddShell(card);
    card->PostCommand(CScoreShell::SCORE_DONE);
    Steps();
    EXPECT_FALSE(m_top->HasShell(card));
    EXPECT_EQ(GetProgramScreenFactory()->GetScoreCardInstance(), nullptr);
}

TEST_F(ScoreCardTest, TheEndOfARoundDecidesWhatComesNext)
{
    enum Lead
    {
        HumanAlone,
        ComputerAlone,
        Tied,
    };
    const struct
    {
        const char* what;
        int rounds;
        bool tournament;
        PLAYGOLFTYPE game;
        TYPEOFPLAY play;
        bool suddenDeath;
        Lead lead;
        int answer; // to the question whether to play again, or to the playoff notice
        int result;
    } cases[] = {
        {"after the second of four rounds", 2, true, PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, true, Tied, 0,
         APP_NEW_PIN_PLACEMENTS},
        {"a human wins the tournament", 4, true, PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false, HumanAlone, 0,
         APP_MOVIE_1254},
        {"a one-round tournament won", 0, true, PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false, HumanAlone, 0,
         APP_MOVIE_1254},
        {"a computer golfer wins", 4, true, PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false, ComputerAlone, IDYES,
         APP_ZIDE_ROUND},
        {"no tournament: play again", 0, false, PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false, HumanAlone,
         IDYES, APP_ZIDE_ROUND},
        {"no tournament: leave", 0, false, PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false, HumanAlone, IDNO,
         APP_ZIDE_EXIT},
        {"play now", 0, false, PLAYGOLF_PLAYNOW, TYPEOFPLAY_STROKE, false, HumanAlone, 0,
         APP_PLAY_NOW_FINISH},
        {"a tie with sudden death", 0, true, PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, true, Tied, IDOK,
         APP_REPLAY_LEVEL},
        {"a tie without sudden death", 0, false, PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false, Tied, IDNO,
         APP_ZIDE_EXIT},
        {"skins never go to a playoff", 0, false, PLAYGOLF_STANDARD, TYPEOFPLAY_SKINS, true, Tied, IDNO,
         APP_ZIDE_EXIT},
        {"practice never goes to a playoff", 0, false, PLAYGOLF_PRACTICE, TYPEOFPLAY_STROKE, true, Tied, IDNO,
         APP_ZIDE_EXIT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_settings->Holes72(c.rounds);
        m_settings->GameType(c.game);
        m_settings->TypeOfPlay(c.play);
        m_settings->RulesFlags().SetFlag(RULES_TOURNAMENT, c.tournament);
        m_settings->SuddenDeath(c.suddenDeath);
        m_settings->InSuddenDeath(false);
        CPlayer* ann = AddGolfer("Ann", 0, {4}, true, c.lead == ComputerAlone ? 75 : 70);
        AddGolfer("Bob", 0, {4}, false, c.lead == Tied ? 70 : 72);
        AddGolfer("Cal", 0, {4}, false, c.lead == ComputerAlone ? 71 : 74);
        // In skins the most wins: the tie must be at the top there too.
        if (c.play == TYPEOFPLAY_SKINS)
            m_settings->GetSelectedPlayers()[2]->GetPlayer()->AddToTotalScore(-10);
        if (c.answer)
            m_host.QueueAnswer(c.answer);
        CScoreShell* card = MakeCard(ann);
        card->SetEndOfRound();
        m_top->AddShell(card);
        EXPECT_EQ(card->DecideEndOfRound(), c.result);
        m_top->RemoveShell(card);
        TearDown();
    }
}

// The end of each of the first three rounds of an event leads on to the next: its holes, numbered
// on from this round's, and its round, with new pins asked for; a lead tied then is no play-off
// (only the last round's is), and nobody has won the tournament yet.
TEST_F(ScoreCardTest, AnEventsRoundEndSetsTheNextRoundsHolesAndNoPlayoff)
{
    const struct
    {
        int round;
        int first, last, next;
        int result;
    } cases[] = {
        {1, 19, 36, 2, APP_NEW_PIN_PLACEMENTS},
        {2, 37, 54, 3, APP_NEW_PIN_PLACEMENTS},
        {3, 55, 72, 4, APP_NEW_PIN_PLACEMENTS},
        {4, 55, 72, 4, APP_REPLAY_LEVEL}, // the event's end: the tie is played off
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.round);
        m_settings->FourRounds(true);
        m_settings->Holes72(c.round);
        m_settings->FirstHoleNumber((c.round - 1) * 18 + 1);
        m_settings->LastHoleNumber(c.round * 18);
        m_settings->RulesFlags().SetFlag(RULES_TOURNAMENT, true);
        m_settings->SuddenDeath(true);
        m_settings->InSuddenDeath(false);
        CPlayer* ann = AddGolfer("Ann", 0, {4}, true, 70);
        AddGolfer("Bob", 0, {4}, false, 70);
        if (c.result == APP_REPLAY_LEVEL)
            m_host.QueueAnswer(IDOK);
        CScoreShell* card = MakeCard(ann);
        card->SetEndOfRound();
        m_top->AddShell(card);
        EXPECT_EQ(card->DecideEndOfRound(), c.result);
        EXPECT_EQ(m_settings->FirstHoleNumber(), c.first);
        EXPECT_EQ(m_settings->LastHoleNumber(), c.last);
        EXPECT_EQ(m_settings->Holes72(), c.next);
        EXPECT_EQ(m_settings->InSuddenDeath(), c.result == APP_REPLAY_LEVEL);
        m_top->RemoveShell(card);
        TearDown();
    }
    m_settings->FourRounds(false);
    m_settings->Holes72(0);
    m_settings->FirstHoleNumber(1);
    m_settings->LastHoleNumber(18);
    m_settings->InSuddenDeath(false);
    m_settings->RulesFlags().SetFlag(RULES_TOURNAMENT, false);
}

// An event's card opens on the round in play and pages back through the rounds before it with
// Page Up, and forward again with Page Down, never past the round in play nor before the first:
// each round's holes, its nine and its total, under the event's total.
TEST_F(ScoreCardTest, AnEventsCardPagesThroughItsRoundsSoFar)
{
    ASSERT_TRUE(LoadCourse());
    m_settings->FourRounds(true);
    m_settings->Holes72(3);
    std::vector<int> strokes = Holes(18, 3);
    for (int h = 19; h <= 36; ++h)
        strokes.push_back(4);
    for (int h = 37; h <= 41; ++h)
        strokes.push_back(5); // the third round's first five holes
    CPlayer* ann = AddGolfer("Ann", 0, strokes, true);
    CScoreShell* card = MakeCard(ann);
    m_top->AddShell(card);
    ASSERT_FALSE(card->IsBackNine());
    const struct
    {
        int key;
        int round;
        std::string hole1, nine, round_total;
    } steps[] = {
        {0, 3, "5", "25", "25"},        {VK_PRIOR, 2, "4", "36", "72"},
        {VK_PRIOR, 1, "3", "27", "54"}, {VK_PRIOR, 1, "3", "27", "54"}, // no round before the first
        {VK_NEXT, 2, "4", "36", "72"},  {VK_NEXT, 3, "5", "25", "25"},
        {VK_NEXT, 3, "5", "25", "25"}, // none after the round in play
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.key);
        if (step.key)
        {
            ShellEvent key = KeyDown(step.key);
            card->OnKey(&key);
        }
        EXPECT_EQ(card->GetRounds(), step.round);
        ASSERT_NE(card->GetTitle(), nullptr);
        EXPECT_EQ(std::string(card->GetTitle()->GetText().GetString()),
                  "Scorecard - Round " + std::to_string(step.round));
        const std::vector<std::string> rows = Rows(card->GetPlayerList());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(Field(rows[0], 2), step.hole1);
        EXPECT_EQ(Field(rows[0], 11), step.nine);
        EXPECT_EQ(Field(rows[0], 12), step.round_total);
        EXPECT_EQ(Field(rows[0], 14), std::to_string(54 + 72 + 25)) << "the event's total";
    }
    m_top->RemoveShell(card);
    m_settings->FourRounds(false);
    m_settings->Holes72(0);
}

// An event's card shows on the round in play what the event has come to so far, in the format's
// own terms, and on each round before it what that round came to alone: a match's standing over
// the event, a Nassau's tally of the rounds' matches, the side bets' money. The golfers stand in
// the event's order on every page.
TEST_F(ScoreCardTest, AnEventsCardShowsTheEventSoFarAndEachRoundsPageItsRound)
{
    struct Golfer
    {
        const char* name;
        int total;                      // the event's result so far
        std::vector<int> rounds, money; // each round's own result and side-bet money
    };
    const struct
    {
        const char* what;
        TYPEOFPLAY play;
        bool sideBets;
        std::vector<Golfer> golfers;
        // The cells on the round in play (round 2), then on round 1's page, in the card's order.
        std::vector<std::string> inPlay, first;
    } cases[] = {
        {"match play: lost 4&2, then won 4&3, one up over the event",
         TYPEOFPLAY_MATCH,
         false,
         {{"Ann", 100, {-402, 403}, {}}, {"Bob", -100, {402, -403}, {}}},
         {"1 up", "1 down"},
         {"lost 4&2", "4&2"}},
        {"Nassau: the rounds' matches tallied",
         TYPEOFPLAY_9,
         false,
         {{"Ann", 10202, {1 + 2 * 4 + 2 * 16, 3 + 1 * 4 + 2 * 16}, {}},
          {"Bob", 20101, {2 + 1 * 4 + 1 * 16, 3 + 2 * 4 + 1 * 16}, {}}},
         {"W2 L1 H1", "W1 L2 H2"},
         {"L W W", "W L L"}},
        {"stroke play with side bets: the event's money, then round 1's",
         TYPEOFPLAY_STROKE,
         true,
         {{"Ann", 140, {70, 70}, {55, -10}}, {"Bob", 150, {72, 78}, {-55, 10}}},
         {"+$45", "-$45"},
         {"+$55", "-$55"}},
        {"skins: each round's money",
         TYPEOFPLAY_SKINS,
         false,
         {{"Ann", 700, {300, 400}, {}}, {"Bob", 200, {200, 0}, {}}},
         {"$700", "$200"},
         {"$300", "$200"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LoadCourse());
        m_settings->TypeOfPlay(c.play);
        m_settings->SideBets(c.sideBets);
        m_settings->FourRounds(true);
        m_settings->Holes72(2);
        CPlayer* shown = nullptr;
        for (const Golfer& g : c.golfers)
        {
            CPlayer* p = AddGolfer(g.name, 0, Holes(24, 4), shown == nullptr, 0);
            p->AddToTotalScore(g.total);
            int money = 0;
            for (size_t r = 0; r < g.rounds.size(); ++r)
            {
                p->SetRoundResult(static_cast<int>(r) + 1, g.rounds[r]);
                if (!g.money.empty())
                {
                    p->SetRoundMoney(static_cast<int>(r) + 1, g.money[r]);
                    money += g.money[r];
                }
            }
            p->SetWinnings(c.sideBets ? money : (c.play == TYPEOFPLAY_SKINS ? g.total : -1));
            if (!shown)
                shown = p;
        }
        CScoreShell* card = MakeCard(shown);
        m_top->AddShell(card);
        std::vector<std::string> cells;
        for (const std::string& row : Rows(card->GetPlayerList()))
            cells.push_back(Field(row, 1));
        EXPECT_EQ(cells, c.inPlay);
        ShellEvent up = KeyDown(VK_PRIOR);
        card->OnKey(&up);
        ASSERT_EQ(card->GetRounds(), 1);
        cells.clear();
        for (const std::string& row : Rows(card->GetPlayerList()))
            cells.push_back(Field(row, 1));
        EXPECT_EQ(cells, c.first);
        m_top->RemoveShell(card);
        TearDown();
    }
    m_settings->FourRounds(false);
    m_settings->Holes72(0);
    m_settings->SideBets(false);
}

// A tie after an event's fourth round is played off, and the card keeps the event: it opens on
// the play-off's page (its strokes under the holes it played, how it went for each golfer, the
// event's total), and Page Up shows round 4, 3, 2 and 1 with every stroke of the 72 holes. Four
// golfers tied: two put out on the first play-off hole, one on the second.
TEST_F(ScoreCardTest, ATieAfterTheFourthRoundIsPlayedOffAndTheCardKeepsTheEventsHoles)
{
    ASSERT_TRUE(LoadCourse());
    m_settings->SuddenDeath(true);
    m_settings->FourRounds(true);
    m_settings->Holes72(4);
    const char* names[] = {"Ann", "Bob", "Cal", "Dan"};
    CPlayer* shown = nullptr;
    for (int g = 0; g < 4; ++g)
    {
        // Every golfer 283: fours, and five threes on holes of its own.
        std::vector<int> strokes = Holes(72, 4);
        for (int k = 0; k < 5; ++k)
            strokes[static_cast<size_t>((g * 5 + k * 14) % 72)] = 3;
        CPlayer* p = AddGolfer(names[g], 0, strokes, g == 0);
        ASSERT_EQ(p->TotalScore(), 283);
        if (!shown)
            shown = p;
    }
    // Hole 1: Bob and Cal take five; hole 2: Dan's three puts Ann out.
    PlayPlayoff(55, 72, {{4, 5, 5, 4}, {4, 0, 0, 3}});
    m_host.QueueAnswer(IDNO);
    CScoreShell* card = MakeCard(shown);
    card->SetEndOfRound();
    m_top->AddShell(card);
    EXPECT_FALSE(card->IsLeadTied());
    EXPECT_EQ(card->GetLeadScore(), 283);
    ASSERT_TRUE(card->IsPlayoffShown());
    EXPECT_EQ(card->GetPageCount(), 5);
    EXPECT_EQ(std::string(card->GetTitle()->GetText().GetString()), "Scorecard - Play-off");
    EXPECT_EQ(Rows(card->GetPlayerList()),
              (std::vector<std::string>{"Dan\tWon play-off\t4\t3\t\t\t\t\t\t\t\t7\t7\t0\t283",
                                        "Ann\tLost play-off\t4\t4\t\t\t\t\t\t\t\t8\t8\t0\t283",
                                        "Bob\tLost play-off\t5\t\t\t\t\t\t\t\t\t5\t5\t0\t283",
                                        "Cal\tLost play-off\t5\t\t\t\t\t\t\t\t\t5\t5\t0\t283"}));
    for (int round = 4; round >= 1; --round)
    {
        SCOPED_TRACE(round);
        ShellEvent up = KeyDown(VK_PRIOR);
        EXPECT_TRUE(card->OnKey(&up));
        EXPECT_FALSE(card->IsPlayoffShown());
        EXPECT_EQ(card->GetRounds(), round);
        EXPECT_EQ(std::string(card->GetTitle()->GetText().GetString()),
                  "Scorecard - Round " + std::to_string(round));
        for (const std::string& row : Rows(card->GetPlayerList()))
        {
            const std::string name = row.substr(0, row.find('\t'));
            const int g =
                static_cast<int>(std::find(std::begin(names), std::end(names), name) - std::begin(names));
            ASSERT_LT(g, 4) << row;
            CPlayer* p = m_settings->GetSelectedPlayers()[g]->GetPlayer();
            EXPECT_EQ(Field(row, 1), round == 4 ? "283" : std::to_string(p->GetRoundResult(round)));
            int nine = 0;
            for (int k = 0; k < 9; ++k)
            {
                const int strokes = p->GetStrokesEntry((round - 1) * 18 + 1 + k);
                EXPECT_EQ(Field(row, 2 + k), std::to_string(strokes)) << name << " hole " << k + 1;
                nine += strokes;
            }
            EXPECT_EQ(Field(row, 11), std::to_string(nine));
            EXPECT_EQ(Field(row, 14), "283");
        }
    }
    ShellEvent up = KeyDown(VK_PRIOR);
    card->OnKey(&up);
    EXPECT_EQ(card->GetRounds(), 1);
    for (int page = 2; page <= 5; ++page)
    {
        ShellEvent down = KeyDown(VK_NEXT);
        card->OnKey(&down);
    }
    EXPECT_TRUE(card->IsPlayoffShown());
    EXPECT_EQ(card->DecideEndOfRound(), APP_ZIDE_EXIT);
    m_top->RemoveShell(card);
    m_settings->FourRounds(false);
    m_settings->Holes72(0);
    m_settings->InSuddenDeath(false);
}

TEST_F(ScoreCardTest, ATiedFinalRoundShowsTheNoticeOnceThenRestartsOnlyTheTiedGolfers)
{
    m_settings->SuddenDeath(true);
    m_settings->RulesFlags().SetFlag(RULES_GAMEOVER, true);
    m_settings->FirstHoleNumber(1);
    m_settings->WatchGroup(1);
    CPlayer* ann = AddGolfer("Ann", 1, {4, 4}, true, 70);
    CPlayer* bob = AddGolfer("Bob", 2, {4, 5}, false, 70);
    AddGolfer("Cal", 1, {3, 3}, false, 72);
    ann->SetStrokesThisHole(3);
    bob->SetStrokesThisHole(2);
    m_host.QueueAnswer(IDOK);
    EngineCalls::Clear();

    CScoreShell* card = MakeCard(ann);
    card->SetEndOfRound();
    m_top->AddShell(card);
    // Done decides and asks the top shell to close the card in its next step.
    EXPECT_TRUE(card->OnDone());
    EXPECT_EQ(card->GetResult(), APP_REPLAY_LEVEL);
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 24125"), 1);
    ASSERT_EQ(m_settings->GetSelectedPlayers().GetSize(), 2);
    for (CPlayer* tied : {ann, bob})
    {
        EXPECT_EQ(tied->Pairing(), 0);
        EXPECT_EQ(tied->GetStrokesThisHole(), 0);
        EXPECT_EQ(tied->RunningHoleNumber(), 1);
    }
    EXPECT_TRUE(m_settings->InSuddenDeath());
    EXPECT_FALSE(m_settings->GameOver());
    EXPECT_EQ(m_settings->WatchGroup(), 0);
    Steps();
    ASSERT_FALSE(m_top->HasShell(card));

    // The playoff hole leaves them tied: the next card goes on at once, without the notice.
    CScoreShell* next = MakeCard(ann);
    next->SetEndOfRound();
    m_top->AddShell(next);
    EXPECT_EQ(next->GetResult(), APP_REPLAY_LEVEL);
    EXPECT_EQ(next->GetPlayerList(), nullptr); // nothing laid out
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 24125"), 1);
    Steps();
    EXPECT_FALSE(m_top->HasShell(next));
}

// A play-off of three or more is decided hole by hole, each hole putting out whoever scored worse
// than its best: at its end the card gives the lead to the golfer (or side) still in, not to the
// lowest play-off strokes, which a golfer put out early may well have; it lists the golfers still
// in first, then those out, the later out the higher; and golfers still tied after the level's
// last hole play on without those put out. The lead stays the round's total they were tied on.
// The play-off plays the demonstration round's holes 16 to 18.
TEST_F(ScoreCardTest, APlayoffOfThreeOrMoreGoesToTheGolferLeftInIt)
{
    const struct
    {
        const char* what;
        TYPEOFPLAY play;
        std::vector<const char*> golfers; // the first is this machine's human golfer
        std::vector<std::vector<int>> holes;
        bool tied;
        // The card's rows, or the golfers who play on (a tie goes on at once, with no card laid out).
        std::vector<std::string> names;
        int result; // to the play-again question, answered yes, when the lead is not tied
    } cases[] = {
        {"three: the human, put out on 17 with the lowest total, has not won",
         TYPEOFPLAY_STROKE,
         {"Ann", "Bob", "Cal"},
         {{4, 4, 4}, {5, 4, 4}, {0, 4, 3}},
         false,
         {"Cal", "Bob", "Ann"},
         APP_ZIDE_ROUND},
        {"four: two tied after 18 play on, the two put out do not (one with the same total)",
         TYPEOFPLAY_STROKE,
         {"Ann", "Bob", "Cal", "Dan"},
         {{4, 5, 4, 4}, {4, 0, 8, 4}, {4, 0, 0, 4}},
         true,
         {"Ann", "Dan"},
         APP_REPLAY_LEVEL},
        {"four: the human wins on 18 after two were put out on 16",
         TYPEOFPLAY_STROKE,
         {"Ann", "Bob", "Cal", "Dan"},
         {{3, 4, 4, 3}, {4, 0, 0, 4}, {3, 0, 0, 4}},
         false,
         {"Ann", "Dan", "Bob", "Cal"},
         APP_MOVIE_1254},
        {"three sides of best ball: the side put out on 16 has not won",
         TYPEOFPLAY_TEAM,
         {"Eve", "Fay", "Ann", "Bob", "Cal", "Dan"},
         {{5, 5, 4, 5, 4, 4}, {0, 0, 4, 4, 3, 4}},
         false,
         {"Cal", "Dan", "Ann", "Bob", "Eve", "Fay"},
         APP_ZIDE_ROUND},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_settings->TypeOfPlay(c.play);
        m_settings->RulesFlags().SetFlag(RULES_TOURNAMENT, true);
        m_settings->SuddenDeath(true);
        CPlayer* shown = nullptr;
        for (const char* name : c.golfers)
        {
            CPlayer* golfer = AddGolfer(name, 0, {}, shown == nullptr, 70);
            if (!shown)
                shown = golfer;
        }
        PlayPlayoff(16, 18, c.holes);
        if (!c.tied)
            m_host.QueueAnswer(IDYES);
        CScoreShell* card = MakeCard(shown);
        card->SetEndOfRound();
        m_top->AddShell(card);
        EXPECT_EQ(card->IsLeadTied(), c.tied);
        EXPECT_EQ(card->GetLeadScore(), 70);
        std::vector<std::string> names;
        if (c.tied)
        {
            EXPECT_EQ(card->GetResult(), APP_REPLAY_LEVEL);
            PlayerReferenceArray& left = m_settings->GetSelectedPlayers();
            for (int i = 0; i < left.GetSize(); ++i)
                names.push_back(left.GetAt(i)->GetPlayer()->GetName());
        }
        else
        {
            names = Names(card);
            EXPECT_EQ(card->DecideEndOfRound(), c.result);
        }
        EXPECT_EQ(names, c.names);
        m_top->RemoveShell(card);
        TearDown();
    }
}
} // namespace

namespace
{
class ScoreCardTopShellTest : public BoardsTest
{
protected:
    static int CountChildren(CGolfShell* shell, bool (*is)(CShell*))
    {
        int count = 0;
        for (int i = 0; i < shell->GetShellCount(); ++i)
            if (is(shell->GetShellAt(i)))
                ++count;
        return count;
    }
    static bool IsCard(CShell* shell) { return dynamic_cast<CScoreShell*>(shell) != nullptr; }
    static bool IsList(CShell* shell) { return dynamic_cast<CListBoxShell*>(shell) != nullptr; }
    static bool IsButton(CShell* shell) { return dynamic_cast<CPushButtonShell*>(shell) != nullptr; }
};

TEST_F(ScoreCardTopShellTest, TheTopShellShowsTheOneCardAgainAndItIsLaidOutOnce)
{
    m_top->SetScreenFactory(GetProgramScreenFactory());
    AddGolfer("Ann", 0, {4, 5}, true);
    AddGolfer("Bob", 0, {5, 5});
    m_top->PostCommand(APP_SCORECARD);
    Steps(2);
    CScoreShell* card = CScoreShell::GetCurrent();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(m_top->HasShell(card));
    m_top->PostCommand(APP_SCORECARD);
    Steps(2);
    EXPECT_EQ(CScoreShell::GetCurrent(), card);
    EXPECT_EQ(CountChildren(m_top, IsCard), 1);
    EXPECT_EQ(CountChildren(card, IsList), 3);
    EXPECT_EQ(CountChildren(card, IsButton), 3);
    EXPECT_EQ(card->GetRecords().size(), 2u);
    EXPECT_EQ(card->GetPlayerList()->GetRowCount(), 2);

    // The final scores at the end of the round come on the same card.
    m_top->PostCommand(APP_FINAL_SCORES);
    Steps(2);
    EXPECT_EQ(CScoreShell::GetCurrent(), card);
    EXPECT_TRUE(card->IsEndOfRound());
    m_top->SetScreenFactory(&m_factory);
}

TEST_F(ScoreCardTopShellTest, WhileOnlineScoringIsOnTheGolferListStaysEmpty)
{
    CSystemCommand().GetMachineSettings()->SetOnlineScoring(true);
    CPlayer* ann = AddGolfer("Ann", 0, {4}, true);
    CShell* card = GetProgramScreenFactory()->CreateScoreShell(ann, ann);
    m_top->AddShell(card);
    EXPECT_TRUE(static_cast<CScoreShell*>(card)->GetRecords().empty());
    EXPECT_EQ(static_cast<CScoreShell*>(card)->GetPlayerList()->GetRowCount(), 0);
    CSystemCommand().GetMachineSettings()->SetOnlineScoring(false);
}
} // namespace

// A golfer taken out of the round (its machine left the game) has played fewer holes than the
// others and so the lowest stroke total, or the fewest points: it is listed after every golfer who
// finished, marked as out, and it neither leads nor ties for the lead (no win, no play-off for it).
TEST_F(ScoreCardTest, AGolferTakenOutOfTheRoundIsListedAfterThoseWhoFinishedAndMarkedOut)
{
    const struct
    {
        const char* what;
        TYPEOFPLAY play;
        std::vector<std::string> names;
        std::vector<int> totals;
        std::vector<bool> out;
        std::vector<std::string> order;
    } cases[] = {
        {"stroke play: the leaver's 4 after one hole under 11 and 12",
         TYPEOFPLAY_STROKE,
         {"Oskar Brandt", "Tolvo Dunmo", "Mara Kettle"},
         {4, 11, 12},
         {true, false, false},
         {"Tolvo Dunmo", "Mara Kettle", "Oskar Brandt"}},
        {"stroke play: two leavers of four, each behind the two who finished",
         TYPEOFPLAY_STROKE,
         {"Ann", "Bob", "Cal", "Dee"},
         {76, 282, 3, 291},
         {true, false, true, false},
         {"Bob", "Dee", "Cal", "Ann"}},
        {"Stableford: the leaver's most points",
         TYPEOFPLAY_3,
         {"Ann", "Bob", "Cal"},
         {40, 12, 18},
         {true, false, false},
         {"Cal", "Bob", "Ann"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_settings->TypeOfPlay(c.play);
        m_settings->SuddenDeath(true);
        m_settings->RulesFlags().SetFlag(RULES_TOURNAMENT, true);
        m_settings->InSuddenDeath(false);
        CPlayer* shown = nullptr;
        for (size_t i = 0; i < c.names.size(); ++i)
        {
            CPlayer* golfer = AddGolfer(c.names[i], 0, {4}, i == 0, c.totals[i]);
            golfer->SetGoneFromGame(c.out[i]);
            if (!c.out[i] && !shown)
                shown = golfer;
        }
        CScoreShell* card = MakeCard(shown);
        card->SetEndOfRound();
        m_top->AddShell(card);
        EXPECT_EQ(Names(card), c.order);
        for (const std::string& row : Rows(card->GetPlayerList()))
        {
            const std::string name = row.substr(0, row.find('\t'));
            const size_t at = std::find(c.names.begin(), c.names.end(), name) - c.names.begin();
            ASSERT_LT(at, c.names.size()) << name;
            const std::string cell = Field(row, 1);
            EXPECT_EQ(cell.size() > 6 && cell.compare(cell.size() - 6, 6, " (out)") == 0, c.out[at]) << row;
        }
        // The lead is the best of those who finished; the leaver's total ties nobody.
        EXPECT_FALSE(card->IsLeadTied());
        const std::string leader = c.order.front();
        const size_t at = std::find(c.names.begin(), c.names.end(), leader) - c.names.begin();
        EXPECT_EQ(card->GetLeadScore(), c.totals[at]);
        // The human golfer who left wins nothing; the card asks whether to play again.
        m_host.QueueAnswer(IDNO);
        EXPECT_EQ(card->DecideEndOfRound(), APP_ZIDE_EXIT);
        m_top->RemoveShell(card);
        TearDown();
    }
}
