// The name panel: its lines for golfers in the situations of a round, the size and lines of
// money games, the last shot's distance line that fades back to the notice, and the mug-shot
// path that golfer data can never turn towards another folder.

#include "Game/OnCourse/NameDisplayShell.h"
#include "IndicatorsFixture.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/GolferStore.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{
class NameDisplayTest : public IndicatorsTest
{
protected:
    NameDisplayShell* MakePanel() { return Make<NameDisplayShell>(POINT{10, 10}); }
    static std::string Text(AnimatedText* text) { return text->GetText().GetString(); }
    HumanPlayer m_golfer;
};

TEST(MugShotPathTest, OnlyAPlainFileNameReachesThePlayersFolder)
{
    struct Case
    {
        const char* name;
        std::string path;
    };
    // The pictures that come with the game, in the install folder.
    const std::string fallback = NameDisplayShell::DefaultMugShot().GetString();
    EXPECT_EQ(fallback, GolferStore::MugShotFolder() + "/" + GolferStore::kDefaultMugShot);
    const Case cases[] = {
        {"ann.dds", GolferStore::MugShotFolder() + "/ann.dds"},
        {"a..b.dds", fallback}, // ".." anywhere is refused, not only as a folder step
        {"..", fallback},
        {"..\\..\\Save\\game.glf", fallback},
        {"../../etc/passwd", fallback},
        {"sub\\ann.dds", fallback},
        {"sub/ann.dds", fallback},
        {"C:ann.dds", fallback},
        {"", fallback},
        {nullptr, fallback},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(NameDisplayShell::MugShotPath(c.name).GetString()), c.path)
            << (c.name ? c.name : "null");
}

TEST_F(NameDisplayTest, AMugShotNameFromGolferDataThatLeavesTheFolderFallsBackToTheDefault)
{
    NameDisplayShell* panel = MakePanel();
    m_golfer.SetMugShot("..\\..\\Players\\bob.plr");
    panel->ShowPlayer(&m_golfer);
    EXPECT_STREQ(panel->GetMugShotPath().GetString(), NameDisplayShell::DefaultMugShot().GetString());

    // A profile field filled to its end without a terminator is read within the field.
    std::memset(m_golfer.GetPlayerTraits()->m_mugShot, 'a', sizeof(m_golfer.GetPlayerTraits()->m_mugShot));
    panel->ShowPlayer(&m_golfer);
    EXPECT_EQ(panel->GetMugShotPath().GetLength(),
              static_cast<int>(GolferStore::MugShotFolder().size() + 1 +
                               sizeof(m_golfer.GetPlayerTraits()->m_mugShot)));
}

TEST_F(NameDisplayTest, LinesForTheGolferAtTheBall)
{
    struct Case
    {
        const char* what;
        int hole;
        int strokes;
        bool holed;
        const char* holeLine;
        const char* strokeLine;
    };
    const Case cases[] = {
        {"first stroke on the first hole", 1, 0, false, "Hole 1", "Stroke 1"},
        {"third stroke on the last hole", 18, 2, false, "Hole 18", "Stroke 3"},
        {"holed out: the count stands", 7, 4, true, "Hole 7", "Stroke 4"},
        {"a play-off hole", 19, 0, false, "Hole -", "Stroke 1"},
    };
    NameDisplayShell* panel = MakePanel();
    m_golfer.SetName("Ann Lee");
    for (const Case& c : cases)
    {
        m_golfer.SetCurrentHoleNumber(c.hole);
        m_golfer.SetStrokesThisHole(c.strokes);
        Position ball;
        ball.SetAttribute(POSATTR_INTHEHOLE, c.holed);
        m_golfer.UpdateBallPosition(ball, ball.GetAttributes());
        panel->ShowPlayer(&m_golfer);
        EXPECT_EQ(Text(panel->GetNameText()), "Ann Lee") << c.what;
        EXPECT_EQ(Text(panel->GetHoleText()), c.holeLine) << c.what;
        EXPECT_EQ(Text(panel->GetStrokeText()), c.strokeLine) << c.what;
        EXPECT_EQ(Text(panel->GetParText()), "-") << "no course is loaded: no par of 3 or more";
    }
}

TEST(NameScoreTest, AScoreWithABlankAfterItsFirstCharacterGoesOnTwoLines)
{
    struct Case
    {
        const char* score;
        const char* shown;
        int format;
    };
    const Case cases[] = {
        {"$72", "$72", 37},    {" 72", " 72", 37},          {"", "", 37},
        {"3 up", "3\nup", 17}, {"E  (72)", "E\n (72)", 17},
    };
    for (const Case& c : cases)
    {
        CString text(c.score);
        EXPECT_EQ(NameDisplayShell::SplitScore(text), c.format) << c.score;
        EXPECT_STREQ(text.GetString(), c.shown);
    }
}

TEST_F(NameDisplayTest, AStrokeGameWithoutBetsHasTheShortPanelAndNoMoneyLine)
{
    NameDisplayShell* panel = MakePanel();
    EXPECT_EQ(panel->GetBaseHeight(), 113);
    EXPECT_EQ(panel->GetHeight(), static_cast<int>(113 * panel->GetYScale()));
    EXPECT_EQ(panel->GetBackground()->CurrentFrame()->GetBitmapId(), 12001);
    m_golfer.SetWinnings(40);
    panel->ShowPlayer(&m_golfer);
    EXPECT_FALSE(panel->ShowsMoney());
    bool found = true;
    Seen(panel->GetMoneyText(), &found);
    EXPECT_FALSE(found);
}

TEST_F(NameDisplayTest, MoneyGamesShowTheWinningsLine)
{
    struct Case
    {
        int typeOfPlay;
        bool sideBets;
        int winnings;
        const char* line;
    };
    const Case cases[] = {
        {TYPEOFPLAY_SKINS, false, 1250, "$1,250"},
        {TYPEOFPLAY_STROKE, true, -15, "-$15"},
        {TYPEOFPLAY_STROKE, true, 20, "+$20"},
    };
    for (const Case& c : cases)
    {
        m_settings->TypeOfPlay(c.typeOfPlay);
        m_settings->SideBets(c.sideBets);
        NameDisplayShell* panel = MakePanel();
        EXPECT_EQ(panel->GetBaseHeight(), 134);
        EXPECT_EQ(panel->GetBackground()->CurrentFrame()->GetBitmapId(), 12018);
        m_golfer.SetWinnings(c.winnings);
        panel->ShowPlayer(&m_golfer);
        EXPECT_TRUE(panel->ShowsMoney());
        EXPECT_EQ(Text(panel->GetMoneyText()), c.line);
        EXPECT_TRUE(Seen(panel->GetMoneyText()).visible);
    }
}

TEST_F(NameDisplayTest, TheLastShotShowsForFiveSecondsThenFadesBackToTheNotice)
{
    NameDisplayShell* panel = MakePanel();
    panel->SetNotice("Drop required");
    EXPECT_TRUE(panel->IsNoticeShown());

    panel->SetLastDistance(36.0f * 200);
    EXPECT_EQ(Text(panel->GetDistanceText()), "200 yds");
    EXPECT_FALSE(panel->IsNoticeShown()) << "one line at a time";
    EXPECT_TRUE(Seen(panel->GetDistanceText()).visible);

    ProcessClock::Advance(5000);
    panel->Tick();
    EXPECT_FALSE(panel->GetDistanceText()->IsFading()) << "still within the five seconds";
    ProcessClock::Advance(1);
    panel->Tick();
    EXPECT_TRUE(panel->GetDistanceText()->IsFading());

    ProcessClock::Advance(700);
    panel->Tick();
    EXPECT_EQ(Text(panel->GetDistanceText()), "200 yds") << "the fade gets its 700 ms";
    ProcessClock::Advance(1);
    panel->Tick();
    EXPECT_EQ(Text(panel->GetDistanceText()), "");
    EXPECT_TRUE(panel->IsNoticeShown());
    EXPECT_EQ(Text(panel->GetNoticeText()), "Drop required");

    // Zero changes nothing; a notice set while the distance shows waits for it.
    panel->SetLastDistance(0.0f);
    EXPECT_EQ(Text(panel->GetDistanceText()), "");
    panel->SetLastDistance(36.0f * 5);
    panel->SetNotice("Next");
    EXPECT_FALSE(panel->IsNoticeShown());
}

TEST_F(NameDisplayTest, AGolferWhoseDistanceIsHiddenLeavesTheDistanceLineAsItIs)
{
    NameDisplayShell* panel = MakePanel();
    m_golfer.UpdateBodyPosition(Position(0.0f, 0.0f, 0.0f));
    m_golfer.UpdateBallPosition(Position(0.0f, 0.0f, 36.0f * 150), 0);
    m_golfer.AddStroke(); // the shot of 150 yards
    panel->ShowPlayer(&m_golfer);
    EXPECT_EQ(Text(panel->GetDistanceText()), "150 yds");

    panel->SetLastDistance(36.0f * 90);
    m_golfer.Flags().SetFlag(32, true);
    panel->ShowPlayer(&m_golfer);
    EXPECT_EQ(Text(panel->GetDistanceText()), "90 yds");
}

// At the next tee the golfer has played no shot of the hole: the line does not show the last
// hole's shot (nor a "shot" measured from the last green to the new tee), and a line still
// showing from the last hole goes.
TEST_F(NameDisplayTest, TheNextTeeShowsNoDistanceOfTheLastHole)
{
    NameDisplayShell* panel = MakePanel();
    panel->SetNotice("Drop required");
    m_golfer.UpdateBodyPosition(Position(0.0f, 0.0f, 0.0f));
    m_golfer.UpdateBallPosition(Position(0.0f, 0.0f, 36.0f * 3), 0);
    m_golfer.SetStrokesThisHole(4);
    panel->ShowPlayer(&m_golfer);
    EXPECT_EQ(Text(panel->GetDistanceText()), "3 yds") << "the last putt";

    // The next tee, 400 yards from where the putt was played, a second later.
    ProcessClock::Advance(1000);
    m_golfer.SetStrokesThisHole(0);
    m_golfer.UpdateBallPosition(Position(0.0f, 0.0f, 36.0f * 400), 0);
    panel->ShowPlayer(&m_golfer);
    EXPECT_EQ(Text(panel->GetDistanceText()), "");
    EXPECT_TRUE(panel->IsNoticeShown());
    ProcessClock::Advance(6000);
    panel->Tick();
    EXPECT_EQ(Text(panel->GetDistanceText()), "");
}

// While the panels are hidden (the view follows the ball), the last shot's line waits hidden with
// them instead of standing alone over the course, and shows when they come back.
TEST_F(NameDisplayTest, WhileThePanelIsHiddenTheDistanceLineIsHiddenWithIt)
{
    NameDisplayShell* panel = MakePanel();
    for (bool fadeToZero : {false, true})
    {
        if (fadeToZero)
            panel->Fade(0.0f);
        else
            panel->FadeOut(0);
        panel->SetLastDistance(36.0f * 200);
        EXPECT_EQ(Text(panel->GetDistanceText()), "200 yds");
        EXPECT_FALSE(Seen(panel->GetDistanceText()).visible) << fadeToZero;
        panel->FadeIn(0);
        EXPECT_TRUE(Seen(panel->GetDistanceText()).visible) << fadeToZero;
    }
}
} // namespace
