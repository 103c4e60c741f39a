// The shot set-up reaches the golfer's body: every slider change of the shot-setup panel has the
// interface panel give the set-up to the active golfer's skeleton, with the club in hand.

#include "HudFixture.h"

#include <gtest/gtest.h>

namespace
{
TEST_F(HudTest, EverySliderChangePutsTheSetUpOnTheGolfersBodyForTheClubInHand)
{
    struct Case
    {
        int type;
        float slider;
        int parameter;
        float value;
    };
    // Rows of the panel's table: the chip's share of a full swing (parameter 4: 0.5 + 0.55 s) and
    // the ball's place in the stance (parameter 0: -0.368628 + 0.25 s), s running -1 to 1.
    const Case cases[] = {
        {5, 1.0f, SHOTSETUP_POWER, 1.05f},
        {5, 0.0f, SHOTSETUP_POWER, -0.05f},
        {2, 0.5f, SHOTSETUP_BALLPOSITION, -0.368628f},
        {2, 1.0f, SHOTSETUP_BALLPOSITION, -0.118628f},
    };
    InterfaceControlShell* panel = LoadHud({{0}});
    ASSERT_NE(panel, nullptr);
    ShotSetupIndicatorShell* setup = panel->GetShotSetupPanel();
    ASSERT_NE(setup, nullptr);
    CPlayer* golfer = Golfer(0, 0);
    ASSERT_NE(golfer, nullptr);
    SkeletonC* skeleton = golfer->GetBody()->GetSkeleton();
    int club = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        golfer->SetLastClub(++club);
        setup->SetType(c.type);
        setup->ApplySlider(c.slider);
        EXPECT_NEAR(skeleton->GetShot().GetParameter(c.parameter), c.value, 1e-5f) << c.slider;
        EXPECT_EQ(skeleton->GetShotClub(), club);
    }
}
} // namespace
