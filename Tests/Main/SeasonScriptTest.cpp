// The season script of Tools/Scripts, played by the built program as a person plays it: from the
// main menu into the game setup's season page, a new season named on the schedule, a tournament
// made in the tournament editor, and back through the schedule to the game setup. Each screen on
// the way must show in its screenshot, and the season must be written to its file.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

namespace
{
using ProgramRun::Box;
using ProgramRun::ChangedShare;
using ProgramRun::Picture;

// The strokes of blue text (typed names, list rows) on the cream page.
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

enum ShotIndex
{
    SetupSeasonPage,
    ScheduleNew,
    EventSettings,
    EventAdvanced,
    ScheduleWithEvent,
    SetupWithSeason,
    ShotCount
};
struct Shot
{
    const char* file;
    Box changed; // where the step from the shot before must show
};
const Box kPanel = {200, 140, 780, 540};
const Shot kShots[ShotCount] = {
    {"season-01-setup-season-page.png", {}},       {"season-02-schedule-new.png", kPanel},
    {"season-03-event-settings.png", kPanel},      {"season-04-event-advanced.png", {430, 225, 770, 530}},
    {"season-05-schedule-with-event.png", kPanel}, {"season-06-setup-with-season.png", kPanel},
};
const Box kScheduleName = {307, 206, 600, 231};
const Box kScheduleFirstRow = {201, 267, 700, 285};

class SeasonScriptTest : public ProgramRun::FolderTest
{
protected:
    SeasonScriptTest() : FolderTest("parvella-season") {}
};

TEST_F(SeasonScriptTest, TheScriptMakesASeasonThroughTheSeasonScreens)
{
    ASSERT_FALSE(m_folder.empty());
    const std::string script = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/Season.txt";
    ProgramRun::Result run = ProgramRun::Run(
        PARVELLA_PROGRAM, m_folder, {"--headless", "--fast", "--steady", "--script", script, "/NOINTRO"},
        ProgramRun::kSafetyNetSeconds);
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;

    Picture shots[ShotCount];
    for (int i = 0; i < ShotCount; ++i)
    {
        ASSERT_TRUE(ProgramRun::ReadPng(m_folder + "/" + kShots[i].file, shots[i])) << kShots[i].file;
        ASSERT_EQ(shots[i].width, 800) << kShots[i].file;
    }
    for (int i = 1; i < ShotCount; ++i)
        EXPECT_GE(ChangedShare(shots[i], shots[i - 1], kShots[i].changed), 0.05)
            << kShots[i].file << " shows no step from " << kShots[i - 1].file;

    // The typed season name stands in the schedule's name field; its list is empty until the
    // tournament is made, and shows it afterwards.
    EXPECT_GE(InkPixels(shots[ScheduleNew], kScheduleName), 100);
    EXPECT_LT(InkPixels(shots[ScheduleNew], kScheduleFirstRow), 10);
    EXPECT_GE(InkPixels(shots[ScheduleWithEvent], kScheduleFirstRow), 150);
    // The typed tournament name stands in the editor's name field.
    EXPECT_GE(InkPixels(shots[EventSettings], Box{499, 234, 752, 259}), 100);

    // The season was written.
    struct stat file
    {
    };
    EXPECT_EQ(::stat((m_folder + "/home/Seasons/Harbour Tour.gsf").c_str(), &file), 0);
    EXPECT_GT(file.st_size, 0);
}
} // namespace
