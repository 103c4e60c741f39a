// The scripts of Tools/Scripts that walk the record book, the options screen and the caddie book,
// played by the built program as a person plays them: each page visited must show in its
// screenshot, the tab chosen must stand lit, leaving must bring back the main menu as it was, and
// the caddie book's note must be written to the user folder. A stored replay is watched from the
// record book and leads back to it.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
using ProgramRun::Box;
using ProgramRun::ChangedShare;
using ProgramRun::Picture;

// A lit tab or button is gold: much more red than blue.
bool IsGold(uint32_t pixel)
{
    return ProgramRun::Red(pixel) > ProgramRun::Blue(pixel) + 80;
}

class MenusScriptTest : public ProgramRun::FolderTest
{
protected:
    MenusScriptTest() : FolderTest("parvella-menus") {}

    bool Play(const char* script, const char* start)
    {
        const std::string path = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/" + script;
        ProgramRun::Result run = ProgramRun::Run(PARVELLA_PROGRAM, m_folder,
                                                 {"--headless", "--fast", "--steady", "--script", path, start},
                                                 ProgramRun::kSafetyNetSeconds);
        EXPECT_TRUE(run.ended) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.ended && run.exitCode == 0;
    }
    // The menus are 800 x 600; a round is played at 1024 x 768.
    bool Shot(const char* file, Picture& picture, int width = 800)
    {
        const bool read = ProgramRun::ReadPng(m_folder + "/" + file, picture);
        EXPECT_TRUE(read) << file;
        EXPECT_EQ(picture.width, width) << file;
        return read && picture.width == width;
    }
};

TEST_F(MenusScriptTest, TheRecordBookAndTheOptionsOpenTheirPagesAndLeadBackToTheMenu)
{
    ASSERT_FALSE(m_folder.empty());
    ASSERT_TRUE(Play("RecordsAndOptions.txt", "/NOINTRO"));
    const char* files[] = {"menus-01-main-menu.png",        "menus-02-record-book-saved.png",
                           "menus-03-record-book-career.png", "menus-04-record-book-courses.png",
                           "menus-05-main-menu-again.png",  "menus-06-options-course.png",
                           "menus-07-options-sound.png",    "menus-08-main-menu-after-options.png"};
    Picture shots[8];
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(Shot(files[i], shots[i]));
    const Box whole = {0, 0, 800, 600};
    const Box bookPage = {110, 240, 740, 560};
    const Box optionsPage = {210, 225, 745, 515};
    // Each step shows: the book over the menu, each page over the one before, the options over the
    // menu, the sound page over the course page.
    EXPECT_GE(ChangedShare(shots[1], shots[0], whole), 0.2);
    EXPECT_GE(ChangedShare(shots[2], shots[1], bookPage), 0.03);
    EXPECT_GE(ChangedShare(shots[3], shots[2], bookPage), 0.03);
    EXPECT_GE(ChangedShare(shots[5], shots[4], whole), 0.2);
    EXPECT_GE(ChangedShare(shots[6], shots[5], optionsPage), 0.03);
    // The chosen tab stands lit, the other not.
    EXPECT_TRUE(IsGold(shots[2].At(350, 214)));
    EXPECT_FALSE(IsGold(shots[2].At(450, 214)));
    EXPECT_TRUE(IsGold(shots[3].At(450, 214)));
    EXPECT_FALSE(IsGold(shots[3].At(350, 214)));
    // Done and Cancel bring back the main menu as it was (but for the button under the mouse,
    // which stands lit).
    EXPECT_LT(ChangedShare(shots[4], shots[0], whole), 0.03);
    EXPECT_LT(ChangedShare(shots[7], shots[0], whole), 0.03);
}

TEST_F(MenusScriptTest, TheCaddieBookShowsTheHoleFliesOverItAndKeepsTheNote)
{
    ASSERT_FALSE(m_folder.empty());
    ASSERT_TRUE(Play("CaddieBook.txt", "/QUICKSTART"));
    Picture notes, flyOver, saved, closed;
    ASSERT_TRUE(Shot("caddie-notes.png", notes, 1024));
    ASSERT_TRUE(Shot("caddie-fly-over.png", flyOver, 1024));
    ASSERT_TRUE(Shot("caddie-note-saved.png", saved, 1024));
    ASSERT_TRUE(Shot("caddie-closed.png", closed, 1024));
    const Box whole = {0, 0, 1024, 768};
    // The book stands over the round; the fly-over hides it; the typed note shows on the page; the
    // closed book leaves the round.
    EXPECT_GE(ChangedShare(notes, closed, whole), 0.2);
    EXPECT_GE(ChangedShare(flyOver, notes, whole), 0.2);
    EXPECT_GE(ChangedShare(saved, notes, Box{560, 380, 780, 520}), 0.002);
    EXPECT_GE(ChangedShare(saved, closed, whole), 0.2);

    // The note is in the user folder's notes file of the course.
    std::string found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder + "/home/Notes", error))
        if (entry.path().extension() == ".tcn")
        {
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << file.rdbuf();
            found = bytes.str();
        }
    EXPECT_NE(found.find("Go left"), std::string::npos) << "no notes file with the typed note";
}

// A stored replay (Tests/Main/Data/Shot.rpl: the tee shot of the first of three golfers on hole
// 16, written by the engine as the round's replay command writes it) is chosen on the record book's
// replays page and watched: the round opens, the first replay button flies the stroke again in the
// 3D view, the bar offers to leave only once the ball has landed, and leaving brings back the
// record book on its replays page.
TEST_F(MenusScriptTest, AReplayWatchedFromTheRecordBookFliesTheStrokeAndLeadsBackToTheBook)
{
    ASSERT_FALSE(m_folder.empty());
    std::filesystem::create_directories(m_folder + "/home/Save");
    std::filesystem::copy_file(std::string(PARVELLA_SOURCE_DIR) + "/Tests/Main/Data/Shot.rpl",
                               m_folder + "/home/Save/Shot.rpl");
    const std::string script = m_folder + "/watch.script";
    std::ofstream(script) << R"(# The main menu's Record Book, its Replays tab, the replay's row and Watch.
1000 mouse move 484 406
1050 mouse down left 484 406
1100 mouse up left 484 406
1800 mouse move 285 221
1850 mouse down left 285 221
1900 mouse up left 285 221
2400 mouse move 174 304
2450 mouse down left 174 304
2500 mouse up left 174 304
3100 mouse move 660 434
3150 mouse down left 660 434
3200 mouse up left 660 434
8000 screenshot watch-round.png
# The first of the replay buttons, then the ball in the air and once it has landed.
8100 mouse move 205 613
8150 mouse down left 205 613
8200 mouse up left 205 613
9000 screenshot watch-flight.png
20000 screenshot watch-landed.png
# Leave Replay.
20100 mouse move 70 709
20150 mouse down left 70 709
20200 mouse up left 70 709
22000 screenshot watch-book.png
23000 quit
)";
    const ProgramRun::Result run = ProgramRun::Run(
        PARVELLA_PROGRAM, m_folder, {"--headless", "--fast", "--steady", "--script", script, "/NOINTRO"},
        ProgramRun::kSafetyNetSeconds);
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Picture round, flight, landed, book;
    // The replay is a round: it plays in the game's display mode (a new user folder's is 1024 x 768).
    ASSERT_TRUE(Shot("watch-round.png", round, 1024));
    ASSERT_TRUE(Shot("watch-flight.png", flight, 1024));
    ASSERT_TRUE(Shot("watch-landed.png", landed, 1024));
    ASSERT_TRUE(Shot("watch-book.png", book));
    // The round shows, not the book: its grass fills the middle.
    EXPECT_GE(ChangedShare(round, book, Box{110, 240, 740, 560}), 0.5);
    // The stroke flies again from the tee: its trail rises over the fairway.
    EXPECT_GE(ChangedShare(flight, round, Box{486, 0, 614, 550}), 0.005);
    // Leave Replay (its blue body left of its word) stands on the bar once the ball has landed, not
    // while it flies.
    auto isButton = [](uint32_t pixel) { return ProgramRun::Blue(pixel) > ProgramRun::Green(pixel) + 40; };
    EXPECT_FALSE(isButton(flight.At(19, 709)));
    EXPECT_TRUE(isButton(landed.At(19, 709)));
    // Leaving brings back the record book on its replays page.
    EXPECT_GE(ChangedShare(book, landed, Box{0, 0, 800, 600}), 0.3);
    EXPECT_TRUE(IsGold(book.At(285, 214)));
    EXPECT_FALSE(IsGold(book.At(185, 214)));
}
} // namespace
