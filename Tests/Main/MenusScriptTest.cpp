// The scripts of Tools/Scripts that walk the record book, the options screen and the caddie book,
// played by the built program as a person plays them: each page visited must show in its
// screenshot, the tab chosen must stand lit, leaving must bring back the main menu as it was, and
// the caddie book's note must be written to the user folder.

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
} // namespace
