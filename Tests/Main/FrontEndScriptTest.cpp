// The front-end script of Tools/Scripts, played by the built program as a person plays it: from
// the main menu through the game setup, who's playing and the golfer editor to the course
// selection and the first tee. Each screen the road opens must show in its screenshot, and the
// round must start with the golfer made on the way. The program runs on its steady clock (a
// refresh a frame), so the script's times fall on the same frames however busy the machine is.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace
{
using ProgramRun::Picture;

// The road ends on the first tee soon after 12 s of the program's clock; the real-time limit is
// only a safety net for a run that hangs.
const int kMostSeconds = ProgramRun::kSafetyNetSeconds;
// The golfer the script makes in the editor.
const char* const kGolfer = "Alvina";

using ProgramRun::Box;
using ProgramRun::ChangedShare;

// A lit button or tab is a warm gold; an unlit one is cream or navy.
bool IsLit(uint32_t pixel)
{
    return ProgramRun::Red(pixel) > 0xE0 && ProgramRun::Blue(pixel) < 0xB0;
}

// The strokes of typed text in a field: a deep blue on the cream page.
int InkPixels(const Picture& picture, const Box& box)
{
    int ink = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
        {
            const uint32_t p = picture.At(x, y);
            if (ProgramRun::Blue(p) > ProgramRun::Red(p) + 60 && ProgramRun::Red(p) < 0x80)
                ++ink;
        }
    return ink;
}

// Each screenshot, the earlier one it is compared with and the part of the screen where the
// step between them must show.
struct Shot
{
    const char* file;
    int reference; // index of the earlier shot; -1 for the first
    Box changed;
};
enum ShotIndex
{
    MainMenu,
    SetupSettings,
    SetupAdvanced,
    SetupSideGames,
    WhosPlaying,
    EditorAppearance,
    EditorEquipment,
    EditorAbilities,
    WhosPlayingNewGolfer,
    CourseSelection,
    CourseChosen,
    FirstTee,
    ShotCount
};
const Box kPanel = {200, 140, 780, 540};
const Box kSetupPage = {430, 225, 770, 530};
const Box kEditorTab = {185, 225, 765, 530};
const Box kPlayingList = {546, 209, 723, 348};
const Box kCoursePicture = {428, 194, 684, 374};
const Box kWholeScreen = {0, 0, 800, 600};
const Shot kShots[ShotCount] = {
    {"frontend-01-main-menu.png", -1, {}},
    {"frontend-02-setup-settings.png", MainMenu, kPanel},
    {"frontend-03-setup-advanced.png", SetupSettings, kSetupPage},
    {"frontend-04-setup-side-games.png", SetupAdvanced, kSetupPage},
    {"frontend-05-whos-playing.png", SetupSideGames, kPanel},
    {"frontend-06-editor-appearance.png", WhosPlaying, kPanel},
    {"frontend-07-editor-equipment.png", EditorAppearance, kEditorTab},
    {"frontend-08-editor-abilities.png", EditorEquipment, kEditorTab},
    // Back on who's playing, whose playing list is not the one it showed first.
    {"frontend-09-whos-playing-new-golfer.png", WhosPlaying, kPlayingList},
    {"frontend-10-course-selection.png", WhosPlayingNewGolfer, kPanel},
    {"frontend-11-course-chosen.png", CourseSelection, kCoursePicture},
    {"frontend-12-first-tee.png", CourseChosen, kWholeScreen},
};
// A step shows when at least this share of its box changed; a part that stays changes by less
// than the other share.
const double kShowsChange = 0.05;
const double kStaysTheSame = 0.01;

// The middle of the game setup's three page buttons (settings, advanced, side games), above
// their words.
const int kPageButtonX[3] = {452, 565, 672};
const int kPageButtonY = 198;

class FrontEndScriptTest : public ProgramRun::FolderTest
{
protected:
    FrontEndScriptTest() : FolderTest("parvella-frontend") {}
};

TEST_F(FrontEndScriptTest, TheScriptOpensEveryScreenOfTheRoadAndTheRoundStartsWithTheNewGolfer)
{
    ASSERT_FALSE(m_folder.empty());
    const std::string script = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/FrontEnd.txt";

    ProgramRun::Result run =
        ProgramRun::Run(PARVELLA_PROGRAM, m_folder,
                        {"--headless", "--fast", "--steady", "--script", script, "/NOINTRO"}, kMostSeconds);

    ASSERT_TRUE(run.ended) << "the program did not end within " << kMostSeconds << " s\n" << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;

    Picture shots[ShotCount];
    for (int i = 0; i < ShotCount; ++i)
    {
        ASSERT_TRUE(ProgramRun::ReadPng(m_folder + "/" + kShots[i].file, shots[i])) << kShots[i].file;
        // The menus are 800 x 600; the round plays in the display mode the Video page stored (a new
        // user folder's, from the graphics test, is 1024 x 768).
        ASSERT_EQ(shots[i].width, i == FirstTee ? 1024 : 800) << kShots[i].file;
        ASSERT_EQ(shots[i].height, i == FirstTee ? 768 : 600) << kShots[i].file;
    }
    for (int i = 0; i < ShotCount; ++i)
    {
        const Shot& shot = kShots[i];
        if (shot.reference < 0)
            continue;
        EXPECT_GE(ChangedShare(shots[i], shots[shot.reference], shot.changed), kShowsChange)
            << shot.file << " shows no step from " << kShots[shot.reference].file;
    }

    // The main menu stands with its New Game button lit.
    EXPECT_TRUE(IsLit(shots[MainMenu].At(485, 310))) << std::hex << shots[MainMenu].At(485, 310);
    // Each of the setup's page buttons is lit on its own page, and only there.
    for (int page = 0; page < 3; ++page)
        for (int button = 0; button < 3; ++button)
        {
            const uint32_t pixel = shots[SetupSettings + page].At(kPageButtonX[button], kPageButtonY);
            EXPECT_EQ(IsLit(pixel), page == button) << kShots[SetupSettings + page].file << ": page button "
                                                    << button << " " << std::hex << pixel;
        }
    // The name typed in the editor shows in its field (which starts empty for a new golfer).
    EXPECT_GE(InkPixels(shots[EditorAppearance], Box{303, 232, 467, 253}), 120);
    // The editor led back to who's playing: the panel's title stands where it stood.
    EXPECT_LE(ChangedShare(shots[WhosPlayingNewGolfer], shots[WhosPlaying], Box{219, 138, 400, 166}),
              kStaysTheSame);

    // The golfer was stored and the round started with it.
    struct stat profile
    {
    };
    EXPECT_EQ(::stat((m_folder + "/home/Players/" + kGolfer + ".plr").c_str(), &profile), 0);
    EXPECT_GT(profile.st_size, 0);
    const std::string trace = ProgramRun::ReadFile(m_folder + "/home/parvella-trace.txt");
    const size_t group = trace.find("Group 0 (game 0): ");
    ASSERT_NE(group, std::string::npos) << trace;
    const std::string line = trace.substr(group, trace.find('\n', group) - group);
    EXPECT_NE(line.find(std::string(kGolfer) + " (human)"), std::string::npos) << line;
    EXPECT_NE(trace.find("Session: level loaded with result 0"), std::string::npos) << trace;
}
} // namespace
