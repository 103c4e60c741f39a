// The distance and lie panels: the distance and height texts and the slope arrow for balls above,
// below and in the hole, and the lie's picture and name, loaded only when the lie changes.

#include "EngineTypes/Position.h"
#include "Game/OnCourse/DistanceIndicators.h"
#include "IndicatorsFixture.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/LieSurfaceFrame.h"

#include <gtest/gtest.h>

namespace
{
using DistanceIndicatorTest = IndicatorsTest;

// The slope arrow is read as a bitmap id: 12009 when the ball is level with the pin or above it,
// 12010 when it is below.
TEST_F(DistanceIndicatorTest, ShowsGroundDistanceAndHeightWithTheSlopeArrow)
{
    struct Case
    {
        APosition ball;
        bool holed;
        const char* distance;
        const char* height;
        int arrow;
    };
    const APosition pin(0.0f, 100.0f, 0.0f);
    // Coordinates are in inches and the distance is measured over the ground only, so the ball 36
    // inches straight above the pin still reads "0 in". In the third row 3000 and 4000 give 5000
    // inches, and 5000 / 36 = 138.9 is shown as 139 yards. The fourth row's 900 inches are 25
    // yards, near enough to be shown in feet: 900 / 12 = 75.
    const Case cases[] = {
        {{0.0f, 100.0f, 5400.0f}, false, "150 yds", "0 in", 12009},   // level: the "up" arrow
        {{0.0f, 136.0f, 0.0f}, false, "0 in", "3 ft", 12009},         // above the pin
        {{3000.0f, 98.0f, 4000.0f}, false, "139 yds", "2 in", 12010}, // 2 inches below
        {{0.0f, 40.0f, 900.0f}, false, "75 ft", "5 ft", 12010},       // below, within 30 yards
        {{1.0f, 50.0f, 0.0f}, true, "0 in", "0 in", 12009},           // holed: nothing left
    };
    DistanceIndicatorShell* panel = Make<DistanceIndicatorShell>(POINT{574, 729});
    // One panel takes all the rows, so the last one also proves that the arrow turns back from
    // 12010 to 12009.
    for (const Case& c : cases)
    {
        Position ball(c.ball.x, c.ball.y, c.ball.z);
        // The attribute must be set before ShowDistance reads the ball. It overrides the
        // coordinates: the last ball lies 50 inches below the pin, yet both texts read zero.
        ball.SetAttribute(POSATTR_INTHEHOLE, c.holed);
        panel->ShowDistance(ball, pin);
        EXPECT_STREQ(panel->GetDistanceText()->GetText().GetString(), c.distance) << c.ball.z;
        EXPECT_STREQ(panel->GetHeightText()->GetText().GetString(), c.height) << c.ball.y;
        EXPECT_EQ(panel->GetArrow()->CurrentFrame()->GetBitmapId(), c.arrow) << c.ball.y;
    }
}

TEST_F(DistanceIndicatorTest, BottomRowPanelsStartOpenAndClearTheirClosedRecord)
{
    DistanceIndicatorShell* distance = Make<DistanceIndicatorShell>(POINT{574, 729});
    // This stores a closed record, from which a plain IndicatorShell would start closed. The panel
    // made next has to ignore it.
    distance->SetClosed(true);
    DistanceIndicatorShell* next = Make<DistanceIndicatorShell>(POINT{574, 729});
    EXPECT_FALSE(next->IsClosed());
    EXPECT_TRUE(next->IsOpen());
    EXPECT_TRUE(Seen(next->GetDistanceText()).shown);
    // Closing takes every widget off the display; opening brings them back.
    EXPECT_TRUE(next->Close());
    // Preset to the opposite of the expected answer, so the check passes only if Seen really
    // writes false.
    bool found = true;
    Seen(next->GetDistanceText(), &found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(next->Open());
    Seen(next->GetArrow(), &found);
    EXPECT_TRUE(found);
}

using LieIndicatorTest = IndicatorsTest;

TEST_F(LieIndicatorTest, EachLieShowsItsPictureAndName)
{
    struct Case
    {
        LieType lie;
        int picture;
        const char* text;
    };
    const Case cases[] = {
        {LIE_TEE, 12961, "Tee"},          {LIE_FAIRWAY, 12962, "Fairway"},
        {LIE_ROUGH, 12963, "Rough"},      {LIE_GREEN, 12964, "Green"},
        {LIE_FRINGE, 12965, "Fringe"},    {LIE_BUNKER, 12966, "Bunker"},
        {LIE_WATER, 12967, "Water"},      {LIE_OUTOFBOUNDS, 12968, "Out of bounds"},
        {LIE_HOLE, 12969, "In the hole"}, {LIE_NONE, 0, "No lie"},
    };
    // The panel is kept for all rows, so each lie has to replace the picture and text of the one
    // before.
    LieIndicatorShell* panel = Make<LieIndicatorShell>(POINT{907, 729});
    for (const Case& c : cases)
    {
        Position ball;
        ball.SetLie(c.lie);
        panel->ShowLie(nullptr, ball);
        EXPECT_EQ(panel->GetLieId(), c.lie);
        EXPECT_EQ(panel->GetLieFrame()->GetBitmapId(), c.picture) << c.text;
        // Checked in both directions: a lie with a picture must have image data, and LIE_NONE with
        // picture 0 must have none left over from LIE_HOLE.
        EXPECT_EQ(panel->GetLieFrame()->GetImageData() != nullptr, c.picture != 0) << c.text;
        EXPECT_STREQ(panel->GetLieText()->GetText().GetString(), c.text);
    }
}

TEST_F(LieIndicatorTest, TheSameLieIsNotLoadedAgain)
{
    LieIndicatorShell* panel = Make<LieIndicatorShell>(POINT{907, 729});
    // The starting id of -1 differs from LIE_NONE, so even "No lie" counts as a change on the
    // first refresh.
    EXPECT_EQ(panel->GetLieId(), -1);
    Position ball;
    ball.SetLie(LIE_NONE);
    panel->ShowLie(nullptr, ball);
    EXPECT_STREQ(panel->GetLieText()->GetText().GetString(), "No lie") << "the first refresh always loads";

    // A second refresh on the same lie leaves text and picture as they are.
    panel->GetLieText()->SetText("kept");
    // A reload would write "No lie" over the marker text, so the surviving marker shows that
    // ShowLie returned without touching the widgets.
    panel->ShowLie(nullptr, ball);
    EXPECT_STREQ(panel->GetLieText()->GetText().GetString(), "kept");

    // A different lie must still get through and overwrite the marker.
    ball.SetLie(LIE_BUNKER);
    panel->ShowLie(nullptr, ball);
    EXPECT_STREQ(panel->GetLieText()->GetText().GetString(), "Bunker");
    EXPECT_EQ(panel->GetLieFrame()->GetBitmapId(), 12966);
}
} // namespace
