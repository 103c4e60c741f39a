// The golfers' motions as the engine plays them on a body over the process clock: walks and their
// pace, the waiting motions one after another, and which holed strokes are celebrated.

#include "Engine/GolferMotions.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/Player.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
GolferMotionSet Set(bool idle, bool walk, bool celebrate)
{
    GolferMotionSet set;
    set.idle = idle;
    set.walk = walk;
    set.celebrate = celebrate;
    return set;
}

// A walk to a new place goes from where the golfer is drawn at a brisk pace, in no more than the
// longest walk's time; without walking, on a new hole and while the golfer's stroke is under way the
// golfer is at its place at once.
TEST(GolferMotionsTest, AWalkGoesFromWhereTheGolferIsDrawnToItsNewPlace)
{
    const APosition start(0.0f, 0.0f, 0.0f);
    const struct
    {
        const char* what;
        bool walk;
        float yards;
        int hole; // of the new place (the first place's is 1)
        bool still;
        DWORD length; // of the walk, 0 none
    } cases[] = {
        {"ten yards", true, 10.0f, 1, false, 6666},   // 360 in at 54 in/s, more than the longest
        {"four yards", true, 4.0f, 1, false, 2666},   // 144 in
        {"a step", true, 0.4f, 1, false, 0},          // under the least walk: taken at once
        {"walking off", false, 10.0f, 1, false, 0},
        {"a new hole", true, 10.0f, 2, false, 0},
        {"a stroke under way", true, 10.0f, 1, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        BodyC body;
        body.Motions().set = Set(false, c.walk, false);
        GolferMotions::Show(body, start, 1, false, false, 0, 1000);
        const APosition place(0.0f, 0.0f, c.yards * 36.0f);
        const DWORD expected = c.length == 0 ? 0 : std::min<DWORD>(c.length, GolferMotions::kLongestWalk);
        const GolferMotions::Shown first = GolferMotions::Show(body, place, c.hole, c.still, false, 0, 2000);
        EXPECT_EQ(first.walking, expected > 0);
        if (expected == 0)
        {
            EXPECT_FLOAT_EQ(first.feet.z, place.z);
            continue;
        }
        EXPECT_FLOAT_EQ(first.feet.z, start.z);
        EXPECT_EQ(first.motion, BodyMotion::Walk);
        EXPECT_NEAR(first.heading, 0.0f, 1e-5f) << "towards the new place";
        const GolferMotions::Shown half = GolferMotions::Show(body, place, c.hole, false, false, 0, 2000 + expected / 2);
        EXPECT_TRUE(half.walking);
        EXPECT_NEAR(half.feet.z, place.z / 2.0f, 1.0f);
        EXPECT_NE(half.phase, first.phase) << "the legs stride";
        const GolferMotions::Shown end = GolferMotions::Show(body, place, c.hole, false, false, 0, 2000 + expected);
        EXPECT_FALSE(end.walking);
        EXPECT_FLOAT_EQ(end.feet.z, place.z);
    }
}

// A new place given while a walk is under way turns the golfer there from where it has got to.
TEST(GolferMotionsTest, ANewPlaceMidWalkIsWalkedToFromWhereTheGolferHasGot)
{
    BodyC body;
    body.Motions().set = Set(false, true, false);
    GolferMotions::Show(body, APosition(0, 0, 0), 1, false, false, 0, 0);
    GolferMotions::Show(body, APosition(0, 0, 144.0f), 1, false, false, 0, 0);
    const GolferMotions::Shown turned = GolferMotions::Show(body, APosition(144.0f, 0, 72.0f), 1, false, false, 0, 1333);
    EXPECT_TRUE(turned.walking);
    EXPECT_NEAR(turned.feet.z, 72.0f, 1.0f);
    EXPECT_NEAR(turned.heading, 1.5707963f, 1e-3f) << "now towards +x";
}

// A golfer waiting with idle motions plays them one after another, each golfer of a group at times
// of its own; without them, or while it does not wait, it stands.
TEST(GolferMotionsTest, AWaitingGolferPlaysItsWaitingMotionsOneAfterAnother)
{
    for (bool idle : {true, false})
    {
        SCOPED_TRACE(idle ? "idle motions on" : "idle motions off");
        BodyC a, b;
        a.Motions().set = b.Motions().set = Set(idle, true, false);
        std::set<int> motions;
        bool practised = false, together = true;
        for (DWORD t = 0; t < 40000; t += 100)
        {
            const GolferMotions::Shown shown = GolferMotions::Show(a, APosition(), 1, false, true, 0, t);
            const GolferMotions::Shown other = GolferMotions::Show(b, APosition(), 1, false, true, 1, t);
            motions.insert(static_cast<int>(shown.motion));
            practised = practised || (shown.practising && shown.stage == SwingStage::Backswing && shown.amount > 0.4f);
            together = together && shown.motion == other.motion && shown.practising == other.practising;
            EXPECT_FALSE(shown.walking);
        }
        // Addressing its ball, the golfer stands over it.
        const GolferMotions::Shown addressing = GolferMotions::Show(a, APosition(), 1, false, false, 0, 40000);
        EXPECT_EQ(addressing.motion, BodyMotion::None);
        EXPECT_FALSE(addressing.practising);
        if (idle)
        {
            EXPECT_EQ(motions, (std::set<int>{int(BodyMotion::None), int(BodyMotion::ShiftWeight),
                                              int(BodyMotion::LookAbout)}));
            EXPECT_TRUE(practised) << "a practice swing goes half way back";
            EXPECT_FALSE(together) << "two golfers of a group move alike";
        }
        else
        {
            EXPECT_EQ(motions, std::set<int>{int(BodyMotion::None)});
            EXPECT_FALSE(practised);
        }
    }
}

TEST(GolferMotionsTest, FineShotsAreCelebratedByHowFineTheyAre)
{
    const struct
    {
        int strokes, par;
        bool fromGreen;
        float holedFrom; // inches
        BodyMotion expected;
    } cases[] = {
        {1, 3, false, 5000.0f, BodyMotion::Leap},       // a hole in one
        {3, 5, false, 3000.0f, BodyMotion::ArmsUp},     // an albatross
        {3, 4, true, 30.0f, BodyMotion::ArmsUp},        // a birdie, tapped in
        {4, 4, false, 600.0f, BodyMotion::ArmsUp},      // a chip in for par
        {4, 4, true, 120.0f, BodyMotion::FistPump},     // a ten-foot putt for par
        {6, 4, true, 400.0f, BodyMotion::FistPump},     // a long putt, even for a double bogey
        {4, 4, true, 119.0f, BodyMotion::None},         // a short putt for par
        {5, 4, true, 20.0f, BodyMotion::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GolferMotions::FineShot(c.strokes, c.par, c.fromGreen, c.holedFrom), c.expected)
            << c.strokes << " on a par " << c.par << " from " << c.holedFrom;
}

// The options choose each golfer's motions when it is put on the course; celebrations of golfers
// played at this machine go by its own frequency, of the others by the other golfers' one.
TEST(GolferMotionsTest, TheOptionsGiveEachGolferItsMotions)
{
    CMachineSettings machine;
    machine.MotionFrequency(GolferMotions::kIdleMotions, 2);
    machine.MotionFrequency(GolferMotions::kWalking, 0);
    machine.MotionFrequency(GolferMotions::kCelebrations, 3);
    machine.OtherMotionFrequency(GolferMotions::kCelebrations, 0);
    HumanPlayer own;
    AIGolfer computer;
    for (CPlayer* golfer : {static_cast<CPlayer*>(&own), static_cast<CPlayer*>(&computer)})
    {
        GolferMotions::Adjust(*golfer, &machine);
        const GolferMotionSet& set = golfer->GetBody()->Motions().set;
        EXPECT_TRUE(set.idle);
        EXPECT_FALSE(set.walk);
        EXPECT_EQ(set.celebrate, golfer == &own);
    }
    GolferMotions::Adjust(own, nullptr);
    EXPECT_FALSE(own.GetBody()->Motions().set.idle);
}
} // namespace
