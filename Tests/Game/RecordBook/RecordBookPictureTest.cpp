// The record book as a player sees it: each page rasterised and written as a picture to the
// build's TestOutput folder, every picture on it drawn from art of its own and every text with
// words.

#include "RecordBookFixture.h"

#include "Engine/CourseManager.h"
#include "EngineTypes/CourseStats.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/Image/Image.h"
#include "Support/PixelCount.h"

#include <filesystem>

namespace
{
// Fills the record book with one golfer who has a full career, one with none, and a course
// statistics file, then opens the book and visits its pages by their tabs. Each page is written as
// a PNG, its visible scene objects are checked for missing art and unset text, and its middle is
// checked for the page colour. The golfers and the file are set up before the book opens.
TEST_F(RecordBookTest, EachPageOfTheRecordBookIsDrawnWithItsOwnArtAndWords)
{
    ASSERT_TRUE(m_ok);
    // Checked by id up front, so a missing picture is reported even if no page happens to show it.
    for (int id :
         {12150, 12151, 12152, 12153, 12154, 12155, 12156, 12157, 12158, 12159, 12160, 12161, 12162, 12163,
          12164, 12165, 12166, 12167, 12171, 12172, 12173, 12174, 12175, 12176, 12177, 12178, 12179, 12180})
        EXPECT_TRUE(Bitmaps::HasArt(id)) << id;

    m_top->LeaveFrontEnd();
    Settings()->FlushSelectedPlayers();
    StatsCounters c{};
    // The counters agree with each other: 16 + 40 + 16 holes by par make 72, their strokes 50 +
    // 163 + 78 make 291, and their pars 48 + 160 + 80 make 288.
    c.holes = 72;
    c.strokes = 291;
    c.parTotal = 288;
    c.rounds = 4;
    c.drives = 56;
    c.fairwayDrives = 39;
    // A total, not an average: 56 drives of 262 each, 14672 in all.
    c.driveDistance = 56 * 262;
    c.putts = 121;
    c.regulationGreens = 44;
    c.birdies = 11;
    c.pars = 45;
    c.eagles = 1;
    c.bogeys = 13;
    c.doubleBogeys = 2;
    c.par3Holes = 16;
    c.par3Strokes = 50;
    c.par4Holes = 40;
    c.par4Strokes = 163;
    c.par5Holes = 16;
    c.par5Strokes = 78;
    c.winnings = 340;
    c.matchWins = 3;
    c.numSkinsGamesPlayed = 2;
    c.skinsWinnings = 800;
    AddGolfer("Ann Birdie", c);
    // All zeros, so the pages are also drawn for a golfer with no holes to average over.
    AddGolfer("Bob Bogey", StatsCounters{});

    CourseInfoC* course = CCourseManager::Instance().GetCourseInfo(0);
    ASSERT_NE(course, nullptr);
    Settings()->CourseGuid(&course->GetGuid());
    CourseStatsData data{};
    data.rounds = 4;
    data.holes = 72;
    data.strokes = 300;
    data.parTotal = 288;
    data.drives = 56;
    data.fairwayDrives = 36;
    data.putts = 126;
    data.regulationGreens = 40;
    data.birdies = 9;
    data.pars = 44;
    data.bogeys = 15;
    data.others = 4;
    data.bestRound = 71;
    data.totalYards = 6650;
    data.totalPar = 72;
    CString path;
    course->GetGUIDFile(path, "sta");
    ASSERT_TRUE(CourseStats(&data).Save(path));

    CRecordBookShell* book = OpenBook(0);
    int width = 0;
    int height = 0;
    ScreenshotSize(&width, &height);
    // The pixel rectangle checked in the loop is in coordinates of an 800 wide screen.
    ASSERT_EQ(width, 800);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    // Indexed by page number, so the names must keep the order of the page constants.
    const char* files[CRecordBookShell::PageCount] = {"record-book-saved.png",  "record-book-replays.png",
                                                      "record-book-career.png", "record-book-course.png",
                                                      "record-book-season.png", "record-book-games.png"};
    for (int page = 0; page < CRecordBookShell::PageCount; ++page)
    {
        SCOPED_TRACE(files[page]);
        ClickTab(page);
        Steps(2);
        // This canvas serves only the colour count at the end of the loop; the PNG is written by a
        // separate call.
        Canvas canvas(width, height);
        RasteriseScene(canvas);
        const std::string out = std::string(PARVELLA_TEST_OUTPUT) + "/" + files[page];
        std::string error;
        EXPECT_TRUE(WriteScreenshotPng(out.c_str(), &error)) << error;
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
        {
            // Objects without a positive bitmap id have no art to look up.
            if (object.bitmapId > 0)
            {
                EXPECT_TRUE(Bitmaps::HasArt(object.bitmapId)) << object.bitmapId;
            }
            if (object.kind == "AnimatedText")
            {
                EXPECT_EQ(object.text.find("Text is uninitialized"), std::string::npos);
            }
        }
        // The book's cream page fills the middle of the screen.
        EXPECT_GT(TestPixels::CountNear(canvas, RECT{110, 250, 730, 560}, 0xF4ECD8, 24), 40000);
    }
    m_top->RemoveShell(book);
}
} // namespace
