// What a player sees of the boards: each is drawn once over the round's background and written to
// the build's TestOutput folder (leaderboard.png, scorecard.png). The drawings of the cards and
// buttons are ours (not the placeholder of a missing picture), and the rows stand on the card.

#include "Game/OnCourse/LeaderBoardShell.h"
#include "Game/OnCourse/ScoreShell.h"
#include "Game/Framework/GameScreen.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Image/Image.h"

#include "BoardsFixture.h"

#include <filesystem>
#include <set>
#include <string>

namespace
{
using BoardPictureTest = BoardsTest;

std::string Write(const char* name)
{
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + name;
    std::string error;
    EXPECT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
    return path;
}

// Distinct colours in a rectangle of the canvas: a card of ours has several, a placeholder panel
// with its number has few.
size_t Colours(const Canvas& canvas, int left, int top, int right, int bottom)
{
    std::set<uint32_t> colours;
    for (int y = top; y < bottom; y += 2)
        for (int x = left; x < right; x += 2)
            colours.insert(canvas.PixelAt(x, y));
    return colours.size();
}

TEST_F(BoardPictureTest, TheLeaderboardIsDrawn)
{
    const char* names[] = {"Ann", "Bob", "Cal", "Dot", "Eve", "Fay"};
    const int totals[] = {3, -2, 0, -2, 5, -4};
    for (int i = 0; i < 6; ++i)
        AddGolfer(names[i], i / 3, {4, 3, 5}, i == 0, 0)->AddToTotalScore(totals[i]);
    MakeGames(2);
    auto* under = new CGameScreen(m_top, RECT{0, 0, 800, 600});
    under->Init(false, CGameScreen::GameBackground);
    m_top->AddShell(under);
    CShell* board = GetProgramScreenFactory()->CreateLeaderBoardShell(0);
    m_top->AddShell(board);

    Canvas canvas(800, 600);
    RasteriseScene(canvas);
    Write("leaderboard.png");
    // The card stands at (200, 100) and is one of ours.
    for (int id : {CLeaderBoardShell::BoardPicture, CLeaderBoardShell::TrackPicture,
                   CLeaderBoardShell::ButtonPicture, CLeaderBoardShell::ButtonLitPicture})
        EXPECT_TRUE(Bitmaps::HasArt(id)) << id;
    EXPECT_GT(Colours(canvas, 210, 110, 630, 500), 8u);
    // The card's cream is there, and black ink of the rows is written on it.
    int ink = 0;
    for (int y = 255; y < 380; ++y)
        for (int x = 230; x < 600; ++x)
            if (canvas.PixelAt(x, y) == 0)
                ++ink;
    EXPECT_GT(ink, 100);
}

TEST_F(BoardPictureTest, TheScorecardIsDrawn)
{
    ASSERT_TRUE(LoadCourse());
    std::vector<int> strokes(14, 4);
    strokes[2] = 3;
    strokes[7] = 6;
    CPlayer* ann = AddGolfer("Ann", 0, strokes, true);
    AddGolfer("Bob", 0, std::vector<int>(14, 5));
    AddGolfer("Cal", 0, std::vector<int>(14, 4));
    auto* under = new CGameScreen(m_top, RECT{0, 0, 800, 600});
    under->Init(false, CGameScreen::GameBackground);
    m_top->AddShell(under);
    CShell* card = GetProgramScreenFactory()->CreateScoreShell(ann, ann);
    m_top->AddShell(card);

    Canvas canvas(800, 600);
    RasteriseScene(canvas);
    Write("scorecard.png");
    EXPECT_TRUE(Bitmaps::HasArt(CScoreShell::CardPicture));
    EXPECT_TRUE(Bitmaps::HasArt(CScoreShell::TrackPicture));
    EXPECT_GT(Colours(canvas, 60, 80, 760, 500), 8u);
    // The course's own picture fills the frame at the card's top left.
    EXPECT_NE(static_cast<CScoreShell*>(card)->GetCoursePicture(), nullptr);
    int ink = 0;
    for (int y = 225; y < 430; ++y)
        for (int x = 75; x < 750; ++x)
            if (canvas.PixelAt(x, y) == 0)
                ++ink;
    EXPECT_GT(ink, 300);
}
} // namespace
