// The shot-setup panel: the slider table that turns a type and a slider position into the shot's
// parameters, the clamping, the type without a slider and the type without a bar, the knob that
// follows the slider, and the owner told after every change.

#include "Game/OnCourse/ShotSetupIndicatorShell.h"
#include "Game/Framework/ToolBar.h"
#include "IndicatorsFixture.h"
#include "Platform/Animator/Widgets.h"

#include <gtest/gtest.h>

namespace
{
// Adds the mouse helpers for the setup panel. Its owner is the fixture's recording display, so the
// commands the panel sends can be read back from m_sent.
class ShotSetupTest : public IndicatorsTest
{
protected:
    ShotSetupIndicatorShell* MakePanel() { return Make<ShotSetupIndicatorShell>(POINT{135, 729}); }
    static POINT Centre(const RECT& box)
    {
        return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    // Sends the button-down alone, so a drag begun by it lasts until the test sends a release. The
    // result is the panel's own answer whether it took the event.
    static bool Press(ShotSetupIndicatorShell* panel, POINT point)
    {
        ShellEvent press = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, point);
        return panel->OnMouse(&press);
    }
};

TEST_F(ShotSetupTest, TheSliderSetsTheShotThroughTheTypesTable)
{
    struct Case
    {
        int type;
        float slider;
        float parameters[5]; // 0, 1, 2, 3 (never set) and 4
    };
    // A type maps the slider linearly onto a range. Type 5 runs parameter 4 from -0.05 to 1.05, so
    // the middle gives -0.05 + 0.5 * 1.1 = 0.5. Type 2 runs parameter 0 over a width of 0.5, from
    // -0.618628 to -0.118628. Type 4 is left out because it has no slider; the putt test covers
    // it.
    const Case cases[] = {
        {0, 0.5f, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {0, 1.0f, {0.25f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {1, 0.0f, {-0.25f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {2, 0.0f, {-0.618628f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {2, 1.0f, {-0.118628f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {3, 0.0f, {-0.15f, 0.0823529f, -0.05f, 0.0f, 0.0f}},
        {3, 1.0f, {0.35f, 0.0823529f, -0.05f, 0.0f, 0.0f}}, // 1 and 2 fixed whatever the slider
        {5, 1.0f, {0.0f, 0.0f, 0.0f, 0.0f, 1.05f}},
        {5, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f, -0.05f}},
        {5, 0.5f, {0.0f, 0.0f, 0.0f, 0.0f, 0.5f}},
    };
    ShotSetupIndicatorShell* panel = MakePanel();
    for (const Case& c : cases)
    {
        // Clears what the previous row set; otherwise the fixed parameters 1 and 2 of type 3 could
        // linger into the rows of type 5.
        panel->GetShot().Reset();
        // The type has to come first, because SetType puts the slider back to 0.5 and would undo
        // an earlier ApplySlider.
        panel->SetType(c.type);
        panel->ApplySlider(c.slider);
        for (int p = 0; p < 5; ++p)
            EXPECT_NEAR(panel->GetShot().GetParameter(p), c.parameters[p], 1e-5f)
                << "type " << c.type << " slider " << c.slider << " parameter " << p;
    }
}

TEST_F(ShotSetupTest, SettingATypeResetsTheSliderAndTheTextsAndTellsTheOwner)
{
    ShotSetupIndicatorShell* panel = MakePanel();
    // Moves the slider off the middle, so that the return to 0.5 below is a visible change.
    panel->ApplySlider(0.9f);
    // Drops the commands sent so far; the comparison below then demands exactly one 108 from
    // SetType itself.
    m_panelOwner->m_sent.clear();
    panel->SetType(2);
    EXPECT_EQ(panel->GetType(), 2);
    EXPECT_FLOAT_EQ(panel->GetSlider(), 0.5f);
    EXPECT_STREQ(panel->GetTypeText()->GetText().GetString(), "Punch");
    EXPECT_STREQ(panel->GetLeftLabel()->GetText().GetString(), "Low");
    EXPECT_STREQ(panel->GetRightLabel()->GetText().GetString(), "Higher");
    EXPECT_EQ(m_panelOwner->m_sent, std::vector<int>{108});

    // Out of range values are kept to the ends; a type outside the table is refused.
    const float sliders[][2] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}};
    // Each pair holds the value given and the value the panel keeps.
    for (const auto& s : sliders)
    {
        panel->ApplySlider(s[0]);
        EXPECT_FLOAT_EQ(panel->GetSlider(), s[1]);
    }
    // The valid types end at 5, so 6 and -1 are the nearest values outside. A refused type leaves
    // the current one, 2, in place.
    panel->SetType(6);
    panel->SetType(-1);
    EXPECT_EQ(panel->GetType(), 2);
}

TEST_F(ShotSetupTest, TheKnobFollowsTheSliderAndDraggingMovesIt)
{
    ShotSetupIndicatorShell* panel = MakePanel();
    const RECT track = panel->GetTrackBox();
    const int knobWidth = panel->GetKnobBox().right - panel->GetKnobBox().left;
    panel->ApplySlider(0.0f);
    // The knob is centred on the slider's point, so at either end half of it hangs over the track.
    // With a track from 100 to 200 and a knob 10 wide, its left edge would run from 95 to 195.
    EXPECT_EQ(panel->GetKnobBox().left, track.left - knobWidth / 2);
    panel->ApplySlider(1.0f);
    EXPECT_EQ(panel->GetKnobBox().left, track.right - knobWidth / 2);

    // A press on the track jumps there and starts a drag; moving follows; the release ends it.
    const int quarter = track.left + (track.right - track.left) / 4;
    // The knob still stands at the right end here, so this press hits the bare track and not the
    // knob.
    EXPECT_TRUE(Press(panel, POINT{quarter, track.top + 2}));
    EXPECT_TRUE(panel->IsSliding());
    // The slider is worked out from whole pixels, hence the tolerance.
    EXPECT_NEAR(panel->GetSlider(), 0.25f, 0.02f);
    // The right edge of a RECT is exclusive, so right - 1 is the last pixel on the track and gives
    // a value just short of 1.
    ShellEvent move = ShellEvent::Mouse(WM_MOUSEMOVE, MK_LBUTTON, POINT{track.right - 1, track.top + 2});
    EXPECT_TRUE(panel->OnMouse(&move));
    EXPECT_NEAR(panel->GetSlider(), 1.0f, 0.02f);
    ShellEvent release = ShellEvent::Mouse(WM_LBUTTONUP, 0, POINT{track.right - 1, track.top + 2});
    panel->OnMouse(&release);
    EXPECT_FALSE(panel->IsSliding());
}

TEST_F(ShotSetupTest, APuttHasNoSliderAndItsParametersAreZero)
{
    ShotSetupIndicatorShell* panel = MakePanel();
    // Type 3 first fills parameters 0 to 2 with values other than zero (0.1, 0.0823529 and -0.05
    // at the middle), so the zeros below must come from the change to type 4.
    panel->SetType(3);
    panel->SetType(4);
    EXPECT_FALSE(panel->IsSliderEnabled());
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(panel->GetShot().GetParameter(p), 0.0f) << p;

    // Both presses are still reported as taken, although neither may start a drag.
    EXPECT_TRUE(Press(panel, Centre(panel->GetKnobBox())));
    EXPECT_TRUE(Press(panel, POINT{panel->GetTrackBox().left + 2, panel->GetTrackBox().top + 2}));
    EXPECT_FALSE(panel->IsSliding());
    // Had the press near the left end counted, the slider would now be close to 0.
    EXPECT_FLOAT_EQ(panel->GetSlider(), 0.5f);
}

TEST_F(ShotSetupTest, TheTypeButtonTogglesTheBarExceptForTheChip)
{
    ShotSetupIndicatorShell* panel = MakePanel();
    ASSERT_NE(panel->GetButtonBar(), nullptr);
    EXPECT_EQ(panel->GetButtonBar()->GetButtonCount(0), 5);
    EXPECT_FALSE(panel->GetButtonBar()->IsShowing());
    const POINT button = Centre(panel->GetTypeButtonBox());
    Press(panel, button);
    EXPECT_TRUE(panel->GetButtonBar()->IsShowing());
    Press(panel, button);
    EXPECT_FALSE(panel->GetButtonBar()->IsShowing());

    // Opens the bar again, so that the change of type has something to close.
    Press(panel, button);
    panel->SetType(5); // choosing a type closes the bar
    EXPECT_FALSE(panel->GetButtonBar()->IsShowing());
    // The same press that opened the bar before must now leave it closed, since type 5 has no bar.
    Press(panel, button);
    EXPECT_FALSE(panel->GetButtonBar()->IsShowing());

    // Hovering over the button lights it.
    ShellEvent hover = ShellEvent::Mouse(WM_MOUSEMOVE, 0, button);
    // The type is still 5 here, so the button lights up even when pressing it opens nothing.
    panel->OnMouse(&hover);
    EXPECT_EQ(panel->GetTypeButton()->CurrentFrame()->GetBitmapId(), 12024);
    EXPECT_TRUE(panel->GetTypeText()->GetTextInfo()->IsOn());
    EXPECT_EQ(panel->GetTypeText()->GetTextInfo()->CurrentTextColour(), 0x4E2400u);
    // A move to a point off the button must bring back the unlit picture, 12025.
    ShellEvent away = ShellEvent::Mouse(WM_MOUSEMOVE, 0, POINT{0, 0});
    panel->OnMouse(&away);
    EXPECT_EQ(panel->GetTypeButton()->CurrentFrame()->GetBitmapId(), 12025);
}
} // namespace

namespace
{
TEST(GolfShotTest, AdjustSetsOrAddsAndIgnoresParametersItDoesNotHave)
{
    struct Step
    {
        int parameter;
        float value;
        bool relative;
        bool accepted;
        float after; // the parameter's value afterwards (0 for one it does not have)
    };
    // The steps run in order on one shot and build on each other: 0.5 is set, adding 0.25 gives
    // 0.75, then an absolute -1.0 replaces the sum. Parameters run from 0 to 4, so 5 and -1 are
    // the first indexes outside; they are refused and read as 0.
    const Step steps[] = {
        {0, 0.5f, false, true, 0.5f}, {0, 0.25f, true, true, 0.75f}, {0, -1.0f, false, true, -1.0f},
        {4, 0.3f, true, true, 0.3f},  {5, 1.0f, false, false, 0.0f}, {-1, 1.0f, true, false, 0.0f},
    };
    GolfShotC shot;
    for (const Step& s : steps)
    {
        EXPECT_EQ(shot.Adjust(s.parameter, s.value, s.relative), s.accepted) << s.parameter;
        EXPECT_FLOAT_EQ(shot.GetParameter(s.parameter), s.after) << s.parameter;
    }
    // The golfer's skeleton keeps the set-up it is given with its club.
    BodyC body;
    // The shot still carries the 0.3 that the fourth step added to parameter 4, as the refused
    // steps after it changed nothing. That value shows that the skeleton took over this shot.
    body.GetSkeleton()->SetShot(shot, 3);
    EXPECT_FLOAT_EQ(body.GetSkeleton()->GetShot().GetParameter(4), 0.3f);
    EXPECT_EQ(body.GetSkeleton()->GetShotClub(), 3);
}
} // namespace
