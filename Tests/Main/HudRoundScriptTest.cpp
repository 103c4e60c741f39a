// The on-course script of Tools/Scripts, played by the built program as a person plays it: a
// quick round's first hole with the mouse (the club panel's bag opened and closed, four strokes
// with the click meter), then the menu and the scorecard. On the program's steady clock the clicks
// fall on the same frames on any machine, so the hole is played in the same four strokes every time.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
using ProgramRun::Box;
using ProgramRun::ChangedShare;
using ProgramRun::Picture;

// The script's hundred seconds take a second or two; the real-time limit is only a safety net for
// a run that hangs.
const int kMostSeconds = ProgramRun::kSafetyNetSeconds;

class HudRoundScriptTest : public ProgramRun::FolderTest
{
protected:
    HudRoundScriptTest() : FolderTest("parvella-hudround") {}
};

TEST_F(HudRoundScriptTest, TheScriptPlaysTheFirstHoleToTheCupAndShowsTheScorecard)
{
    ASSERT_FALSE(m_folder.empty());
    const std::string script = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/HudRound.txt";

    ProgramRun::Result run = ProgramRun::Run(
        PARVELLA_PROGRAM, m_folder, {"--headless", "--fast", "--steady", "--script", script, "/QUICKSTART"},
        kMostSeconds);

    ASSERT_TRUE(run.ended) << "the program did not end within " << kMostSeconds << " s\n" << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string trace = ProgramRun::ReadFile(m_folder + "/home/parvella-trace.txt");
    EXPECT_NE(trace.find("Hole 1 (par 4) group 0: Player One 4 (E)"), std::string::npos) << trace;

    const char* const files[] = {"hud-tee.png",      "hud-club-bag.png",       "hud-swing-view.png",
                                 "hud-meter.png",    "hud-ball-in-flight.png", "hud-on-the-green.png",
                                 "hud-next-tee.png", "hud-scorecard.png"};
    Picture shots[8];
    for (int i = 0; i < 8; ++i)
    {
        ASSERT_TRUE(ProgramRun::ReadPng(m_folder + "/" + files[i], shots[i])) << files[i];
        ASSERT_EQ(shots[i].width, 1024) << files[i];
        ASSERT_EQ(shots[i].height, 768) << files[i];
    }
    // The club panel's bag stands up at the bottom left over the tee view.
    EXPECT_GE(ChangedShare(shots[1], shots[0], Box{60, 580, 200, 740}), 0.3);
    // The card covers the middle of the next tee's view.
    EXPECT_GE(ChangedShare(shots[7], shots[6], Box{300, 250, 900, 650}), 0.5);
}
} // namespace
