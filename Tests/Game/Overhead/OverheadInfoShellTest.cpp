// The overhead info panel: its layout on the design grid, and the values it shows for a point of
// a hole: distance and height from the golfer and to the pin, with "---" past the limits, and the lie.

#include "EngineTypes/Course.h"
#include "Game/OnCourse/OverheadInfoShell.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Language/Language.h"
#include "Support/DisplayedProgramFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Each test puts one panel on the fixture's screen, and the value tests feed it points of a
// synthetic hole through ShowInfo and read the texts back. The hole is laid out in yards, while
// positions passed to the panel are in inches, hence the factor 36, with z running from tee to pin
// and y up. Expected texts come from the same formatter and lie lookup the game code offers, so no
// wording is fixed here except "---".
class OverheadInfoTest : public RootedScreenTest<RecordingShell>
{
protected:
    OverheadInfoShell* MakePanel()
    {
        auto* panel = new OverheadInfoShell(m_screen, POINT{100, 200});
        m_screen->AddShell(panel);
        return panel;
    }
    // Flat ground with the pin 400 yards out, a fairway down the middle and a plateau 100 yards
    // high far to the right.
    static CourseData::HoleData Hole()
    {
        CourseData::HoleData hole;
        hole.number = 1;
        hole.par = 4;
        hole.tees = {{"back", {0, 0}}};
        hole.pins = {{0, 400}};
        CourseData::Area fairway;
        fairway.lie = CourseData::Lie::Fairway;
        fairway.shape.kind = CourseData::Shape::Rect;
        fairway.shape.points = {{-20, 50}, {20, 360}};
        CourseData::Area green;
        green.lie = CourseData::Lie::Green;
        green.shape.kind = CourseData::Shape::Circle;
        green.shape.points = {{0, 400}};
        green.shape.radius = 15;
        hole.areas = {fairway, green};
        // The point tested at x = 2000 is the plateau's centre, so the ground there is the full
        // 100 yards up. With a radius of 300 the mound ends at x = 1700, which leaves tee, fairway
        // and pin flat.
        CourseData::Mound plateau;
        plateau.at = {2000, 400};
        plateau.radius = 300;
        plateau.top = 200;
        plateau.height = 100;
        hole.mounds = {plateau};
        return hole;
    }
    static std::string Short(double inches, bool height)
    {
        CString text;
        PrintShortDistance(text, inches, height);
        return static_cast<const char*>(text);
    }
};

TEST_F(OverheadInfoTest, TextsSitOnTheDesignGridScaledToTheScreen)
{
    OverheadInfoShell* panel = MakePanel();
    const float s = panel->GetXScale();
    const int w = static_cast<int>(164 * s), h = static_cast<int>(72 * panel->GetYScale());
    EXPECT_EQ(panel->GetWidth(), w);
    EXPECT_EQ(panel->GetHeight(), h);
    const POINT pin = panel->GetTextOffset(OverheadInfoShell::TEXT_DISTANCE_PIN);
    // The offset is a fraction of the panel width already cut to whole pixels, not 113 times the
    // scale; the two can differ by a pixel.
    EXPECT_EQ(pin.x, static_cast<int>(w * (113.0f / 164.0f)));
    EXPECT_EQ(pin.y, static_cast<int>(h * (20.0f / 72.0f)));
    const RECT lie = panel->GetTextInfo(OverheadInfoShell::TEXT_LIE)->GetRect();
    EXPECT_EQ(lie.right - lie.left, static_cast<int>(106 * s));
    EXPECT_FALSE(panel->IsOpen()) << "closed until the view opens it";
}

TEST_F(OverheadInfoTest, ValuesAtPointsWithTheirLimits)
{
    OverheadInfoShell* panel = MakePanel();
    CHole hole(Hole(), 1);
    const APosition pin(0, 0, 400 * 36.0f);
    struct Case
    {
        const char* what;
        APosition golfer;
        APosition point;
        // Each flag covers a distance together with its height: past the limit both texts turn to
        // "---".
        bool playerShown;
        bool pinShown;
    };
    // The limit is exclusive: 35999 inches is still shown, 36000 is not. In the last case the
    // golfer is 3600 inches away, but the pin is 2000 * 36 = 72000, so only the pin values are
    // blanked.
    const Case cases[] = {
        {"on the fairway", {0, 0, 0}, {0, 0, 200 * 36.0f}, true, true},
        {"just under 36000 from the golfer", {0, 0, 400 * 36.0f - 35999.0f}, {0, 0, 400 * 36.0f}, true, true},
        {"exactly 36000 from the golfer", {0, 0, 400 * 36.0f - 36000.0f}, {0, 0, 400 * 36.0f}, false, true},
        {"100 yards above the pin",
         {2000 * 36.0f, 3600, 300 * 36.0f},
         {2000 * 36.0f, 0, 400 * 36.0f},
         true,
         false},
    };
    for (const Case& c : cases)
    {
        // One panel serves all cases, so the last one also shows that golfer values return after
        // "---".
        panel->ShowInfo(&hole, &c.golfer, c.point);
        // The height comes from the hole's ground, not from the point: the plateau point has y =
        // 0, yet 3600 is expected. With the golfer at y = 3600 the difference is 0.
        const float height = c.point.x > 1000 * 36.0f ? 3600.0f : 0.0f;
        const std::string far = "---";
        EXPECT_EQ(panel->GetText(OverheadInfoShell::TEXT_DISTANCE_PLAYER),
                  c.playerShown ? Short(c.golfer.FlatDistance(c.point), false) : far)
            << c.what;
        EXPECT_EQ(panel->GetText(OverheadInfoShell::TEXT_HEIGHT_PLAYER),
                  c.playerShown ? Short(height - c.golfer.y, true) : far)
            << c.what;
        EXPECT_EQ(panel->GetText(OverheadInfoShell::TEXT_DISTANCE_PIN),
                  c.pinShown ? Short(pin.FlatDistance(c.point), false) : far)
            << c.what;
        EXPECT_EQ(panel->GetText(OverheadInfoShell::TEXT_HEIGHT_PIN), c.pinShown ? Short(-height, true) : far)
            << c.what;
    }
}

TEST_F(OverheadInfoTest, TheLieIsTheGroundsAndAPointThatIsNoneChangesNothing)
{
    OverheadInfoShell* panel = MakePanel();
    CHole hole(Hole(), 1);
    const APosition golfer(0, 0, 0);
    panel->ShowInfo(&hole, &golfer, APosition(0, 0, 400 * 36.0f));
    EXPECT_STREQ(panel->GetText(OverheadInfoShell::TEXT_LIE),
                 hole.PositionAt(APosition(0, 0, 400 * 36.0f)).GetLieText());
    // Copied into strings, so later ShowInfo calls cannot alter the values compared against.
    const std::string green = panel->GetText(OverheadInfoShell::TEXT_LIE);
    const std::string toPin = panel->GetText(OverheadInfoShell::TEXT_DISTANCE_PIN);

    panel->ShowInfo(&hole, &golfer, APosition(NAN, 0, 100));
    // This point is valid and lies on the fairway, so without the null check on the hole the
    // green's texts would have to change.
    panel->ShowInfo(nullptr, &golfer, APosition(0, 0, 100 * 36.0f));
    EXPECT_EQ(panel->GetText(OverheadInfoShell::TEXT_LIE), green);
    EXPECT_EQ(panel->GetText(OverheadInfoShell::TEXT_DISTANCE_PIN), toPin);

    // A good point after the two ignored calls still updates the panel; 200 yards is fairway, so
    // the lie must differ from the green's.
    panel->ShowInfo(&hole, &golfer, APosition(0, 0, 200 * 36.0f));
    EXPECT_STRNE(panel->GetText(OverheadInfoShell::TEXT_LIE), green.c_str());
}
} // namespace
