// The keys of a round as the README's table gives them, pressed by a person in a quick round
// (Tools/Scripts/RoundKeys.txt): each key's effect is seen on the screen. Every panel a key opens
// closes by the same key and by Escape, and the keys act again after it. The keys that act only
// where the round offers them (a mulligan, a gimme, picking up, a drop, done, continue, the club's
// other set, the shot set-up, the swing feedback panel after a shot) are covered where their rules
// are: Tests/Game/Hud/MainFrameCommandsTest.cpp and InterfaceControlTest.cpp.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using ProgramRun::Box;
using ProgramRun::ChangedShare;
using ProgramRun::Picture;

const int kMostSeconds = ProgramRun::kSafetyNetSeconds;

class RoundKeysScriptTest : public ProgramRun::FolderTest
{
protected:
    RoundKeysScriptTest() : FolderTest("parvella-roundkeys") {}

    const Picture& Shot(const std::string& name)
    {
        Picture& picture = m_shots[name];
        if (picture.width == 0)
        {
            EXPECT_TRUE(ProgramRun::ReadPng(m_folder + "/keys-" + name + ".png", picture)) << name;
            EXPECT_EQ(picture.width, 1024) << name;
            EXPECT_EQ(picture.height, 768) << name;
        }
        return picture;
    }

    std::map<std::string, Picture> m_shots;
};

TEST_F(RoundKeysScriptTest, EveryKeyOfTheTableActsInTheRound)
{
    ASSERT_FALSE(m_folder.empty());
    const std::string script = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/RoundKeys.txt";
    ProgramRun::Result run = ProgramRun::Run(
        PARVELLA_PROGRAM, m_folder, {"--headless", "--fast", "--steady", "--script", script, "/QUICKSTART"},
        kMostSeconds);
    ASSERT_TRUE(run.ended) << "the program did not end within " << kMostSeconds << " s\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Each panel: where it stands, opened by its key, then closed by the key and by Escape (the
    // view under it as it was before).
    struct PanelCase
    {
        const char* name;
        Box where;
    };
    const PanelCase panels[] = {
        {"menu", Box{0, 450, 260, 730}},      {"card", Box{300, 250, 900, 650}},
        {"camera", Box{420, 500, 1000, 690}}, {"book", Box{250, 200, 750, 550}},
        {"options", Box{250, 200, 750, 550}}, {"save", Box{300, 250, 700, 500}},
    };
    const Picture& before = Shot("tee");
    for (const PanelCase& panel : panels)
    {
        SCOPED_TRACE(panel.name);
        const std::string name = panel.name;
        EXPECT_GE(ChangedShare(Shot(name + "-open"), before, panel.where), 0.25);
        EXPECT_LE(ChangedShare(Shot(name + "-closed-by-key"), before, panel.where), 0.05);
        EXPECT_LE(ChangedShare(Shot(name + "-closed-by-escape"), before, panel.where), 0.05);
    }

    const Box view{0, 0, 1024, 440}; // the course above the panels
    const Box ground{300, 300, 724, 560}; // round the golfer and the ball
    // F6 draws the slope grid round the ball and takes it away again.
    EXPECT_GE(ChangedShare(Shot("grid-on"), Shot("save-closed-by-escape"), ground), 0.02);
    EXPECT_LE(ChangedShare(Shot("grid-off"), Shot("save-closed-by-escape"), ground), 0.01);
    // F7 hides the hole map (at the left) and shows it again.
    const Box map{0, 180, 150, 530};
    EXPECT_GE(ChangedShare(Shot("map-off"), Shot("grid-off"), map), 0.1);
    EXPECT_LE(ChangedShare(Shot("map-on"), Shot("grid-off"), map), 0.02);
    // Shift+Right turns the aim (the view turns with it); Ctrl+R aims at the pin again.
    EXPECT_GE(ChangedShare(Shot("aim-turned"), Shot("aim-before"), view), 0.03);
    EXPECT_LE(ChangedShare(Shot("aim-at-pin"), Shot("aim-before"), view), 0.015);
    // A digit takes a camera preset, 1 the view behind the golfer again; W moves the camera.
    EXPECT_GE(ChangedShare(Shot("preset-3"), Shot("aim-at-pin"), view), 0.1);
    EXPECT_LE(ChangedShare(Shot("preset-1"), Shot("aim-at-pin"), view), 0.02);
    EXPECT_GE(ChangedShare(Shot("camera-moved"), Shot("preset-1"), view), 0.05);
    // F5 shows the flag from near it.
    EXPECT_GE(ChangedShare(Shot("flag-view"), Shot("before-flag"), view), 0.1);
    // A click on the golfer and Space, Space: the drive is away.
    EXPECT_GE(ChangedShare(Shot("ball-in-flight"), Shot("before-flag"), view), 0.1);
}
} // namespace
