// The three-click meter: power and accuracy from the click times alone, the marker's two ends
// (no second click, no third click), the presses the host delivers, and its place on the view.

#include "Engine/TriClickMeter.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"

#include <gtest/gtest.h>

namespace
{
constexpr DWORD kStart = 500000;
constexpr DWORD kNone = 0xFFFFFFFF;
constexpr DWORD kRise = TriClickMeter::kRiseTime;
constexpr DWORD kMiss = TriClickMeter::kMissTime;

// Click times after the first click (kNone: the player does not click).
struct ClickCase
{
    const char* what;
    DWORD second;
    DWORD third;
    float power;
    float accuracy;
};

const ClickCase kCases[] = {
    {"half power, third click on the zero mark", kRise / 2, kRise, 0.5f, 0.0f},
    {"half power, early by half the miss zone: a hook", kRise / 2, kRise - kMiss / 2, 0.5f, -0.5f},
    {"half power, late by half the miss zone: a slice", kRise / 2, kRise + kMiss / 2, 0.5f, 0.5f},
    {"far too early is the worst hook", kRise / 2, kRise / 2 + 10, 0.5f, -1.0f},
    {"inside the straight window", kRise / 4, kRise / 2 + TriClickMeter::kStraightTime, 0.25f, 0.0f},
    {"just outside it", kRise / 4, kRise / 2 + TriClickMeter::kStraightTime + 2, 0.25f,
     (TriClickMeter::kStraightTime + 2) / static_cast<float>(kMiss)},
    {"second click at the top is full power", kRise, 2 * kRise, 1.0f, 0.0f},
    {"second click at once is no power", 0, 0, 0.0f, 0.0f},
    {"no second click: full power, the turn at the top", kNone, 2 * kRise + kMiss / 4, 1.0f, 0.25f},
    {"no third click: the worst slice at the end of travel", kRise / 2, kNone, 0.5f, 1.0f},
    {"no clicks at all", kNone, kNone, 1.0f, 1.0f},
};

// Plays a case on a meter with Click calls, from a start time, then brings it well past the end
// of travel.
void PlayWithClicks(TriClickMeter& meter, const ClickCase& c, DWORD start = kStart)
{
    ASSERT_TRUE(meter.Start(start));
    if (c.second != kNone)
    {
        EXPECT_TRUE(meter.Click(start + c.second));
    }
    if (c.third != kNone)
    {
        EXPECT_TRUE(meter.Click(start + c.third));
    }
    meter.Update(start + 3 * kRise);
}

TEST(TriClickMeterTest, ClickTimesGiveThePowerAndAccuracy)
{
    for (const ClickCase& c : kCases)
    {
        TriClickMeter meter(RECT{0, 0, 800, 600}, 185.0f, POINT{10, 10});
        PlayWithClicks(meter, c);
        ASSERT_TRUE(meter.IsComplete()) << c.what;
        EXPECT_NEAR(meter.GetPower(), c.power, 1e-4f) << c.what;
        EXPECT_NEAR(meter.GetAccuracy(), c.accuracy, 1e-4f) << c.what;
        SWINGINFO_MSG swing{};
        swing.m_club = 3;
        ASSERT_TRUE(meter.FillSwing(swing));
        EXPECT_EQ(swing.m_power, meter.GetPower()) << c.what;
        EXPECT_EQ(swing.m_accuracy, meter.GetAccuracy()) << c.what;
        EXPECT_EQ(swing.m_club, 3u) << "only power and accuracy come from the meter";
    }
}

TEST(TriClickMeterTest, TheMeterWaitsForEachClickAndRefusesOthers)
{
    TriClickMeter meter(RECT{0, 0, 800, 600}, 185.0f, POINT{10, 10});
    SWINGINFO_MSG swing{};
    swing.m_power = 0.7f;
    EXPECT_FALSE(meter.Click(kStart)) << "an idle meter takes no click";
    ASSERT_TRUE(meter.Start(kStart));
    EXPECT_FALSE(meter.Start(kStart + 5)) << "a running meter is not started again";
    EXPECT_TRUE(meter.IsRunning());
    EXPECT_FALSE(meter.FillSwing(swing));
    EXPECT_EQ(swing.m_power, 0.7f) << "an unfinished meter leaves the record alone";

    meter.Update(kStart + kRise); // the top itself: still rising
    EXPECT_EQ(meter.GetState(), TriClickMeter::STATE_POWER);
    EXPECT_NEAR(meter.GetMarker(), 1.0f, 1e-6f);
    ASSERT_TRUE(meter.Click(kStart + 300));
    EXPECT_FALSE(meter.Click(kStart + 200)) << "a click before the last one";
    meter.Update(kStart + 400);
    EXPECT_NEAR(meter.GetMarker(), 0.25f - 100.0f / kRise, 1e-5f) << "the marker comes back";
    meter.Update(kStart + 600 + kMiss); // the end of travel: not yet past it
    EXPECT_TRUE(meter.IsRunning());
    meter.Update(kStart + 600 + kMiss + 1);
    EXPECT_TRUE(meter.IsComplete());
    EXPECT_FALSE(meter.Click(kStart + 2000)) << "a complete meter takes no click";

    meter.ResetMeter();
    EXPECT_EQ(meter.GetState(), TriClickMeter::STATE_IDLE);
    EXPECT_EQ(meter.GetPower(), 0.0f);
    EXPECT_TRUE(meter.Start(kStart + 5000));
}

class TriClickMeterHostTest : public ::testing::Test
{
protected:
    void SetUp() override { ProcessClock::UseManual(true, kStart - 1000); }
    void TearDown() override
    {
        WinTest::Reset();
        ProcessClock::UseManual(false);
    }
    static void Press(DWORD at)
    {
        ProcessClock::Set(at);
        HostInput::MouseButton(WM_LBUTTONDOWN, 400, 300);
        HostInput::MouseButton(WM_LBUTTONUP, 400, 300);
    }
};

TEST_F(TriClickMeterHostTest, PressesTheHostDeliversGiveTheSameRecordAsClicksAtTheirTimes)
{
    // Each case is played later than the one before, as the clock runs: a press the host has
    // delivered that was made after a meter's start is a click of that meter.
    DWORD start = kStart;
    for (const ClickCase& c : kCases)
    {
        start += 10 * kRise;
        ProcessClock::Set(start);
        TriClickMeter byClicks(RECT{0, 0, 800, 600}, 185.0f, POINT{10, 10});
        PlayWithClicks(byClicks, c, start);

        TriClickMeter byHost(RECT{0, 0, 800, 600}, 185.0f, POINT{10, 10});
        start += 10 * kRise;
        Press(start); // the first click: it belongs to the start, not to the meter's clicks
        ASSERT_TRUE(byHost.Start(GetTickCount()));
        if (c.second != kNone)
            Press(start + c.second);
        if (c.third != kNone)
            Press(start + c.third);
        // The meter looks only now, long after the presses: their own times count.
        ProcessClock::Set(start + 3 * kRise);
        byHost.Update(GetTickCount());
        ASSERT_TRUE(byHost.IsComplete()) << c.what;
        EXPECT_EQ(byHost.GetPower(), byClicks.GetPower()) << c.what;
        EXPECT_EQ(byHost.GetAccuracy(), byClicks.GetAccuracy()) << c.what;
    }
}

TEST_F(TriClickMeterHostTest, APressNotYetDueWaitsForItsTime)
{
    TriClickMeter meter(RECT{0, 0, 800, 600}, 185.0f, POINT{10, 10});
    ProcessClock::Set(kStart);
    ASSERT_TRUE(meter.Start(GetTickCount()));
    Press(kStart + 600);
    meter.Update(kStart + 500); // a look at an earlier time does not take it
    EXPECT_EQ(meter.GetState(), TriClickMeter::STATE_POWER);
    meter.Update(kStart + 600);
    EXPECT_EQ(meter.GetState(), TriClickMeter::STATE_ACCURACY);
    EXPECT_NEAR(meter.GetPower(), 0.5f, 1e-6f);
}

// In a long frame the first and the second click of a short putt can both be read before the
// swing starts: the meter starts at the first, and the second is its next click.
TEST_F(TriClickMeterHostTest, AClickMadeAfterTheStartButReadBeforeItCounts)
{
    TriClickMeter meter(RECT{0, 0, 800, 600}, 185.0f, POINT{10, 10});
    Press(kStart);
    Press(kStart + kRise / 10);
    ProcessClock::Set(kStart + 200);
    meter.NoteFirstClick(kStart);
    ASSERT_TRUE(meter.Start(meter.TakeFirstClick(GetTickCount())));
    meter.Update(GetTickCount());
    EXPECT_EQ(meter.GetState(), TriClickMeter::STATE_ACCURACY);
    EXPECT_NEAR(meter.GetPower(), 0.1f, 1e-6f);
}

TEST(TriClickMeterTest, ANotedFirstClickIsTakenOnceAndOnlyWhenItIsOfThisSwing)
{
    TriClickMeter meter(RECT{0, 0, 800, 600}, 185.0f, POINT{10, 10});
    EXPECT_EQ(meter.TakeFirstClick(kStart), kStart) << "nothing noted: now";
    meter.NoteFirstClick(kStart - 300);
    EXPECT_EQ(meter.TakeFirstClick(kStart), kStart - 300);
    EXPECT_EQ(meter.TakeFirstClick(kStart), kStart) << "a note is used once";
    meter.NoteFirstClick(kStart - TriClickMeter::kMostInputAge - 1);
    EXPECT_EQ(meter.TakeFirstClick(kStart), kStart) << "too old to be this swing's";
    meter.NoteFirstClick(kStart + 5);
    EXPECT_EQ(meter.TakeFirstClick(kStart), kStart) << "not made yet";
    meter.NoteFirstClick(kStart - 10);
    meter.ResetMeter();
    EXPECT_EQ(meter.TakeFirstClick(kStart), kStart) << "a reset forgets it";
}

TEST(TriClickMeterPlaceTest, TheMeterStaysInsideItsAreaAndAnswersForItsSquare)
{
    TriClickMeter meter(RECT{100, 50, 900, 650}, 185.5f, POINT{600, 400});
    // 800 x 600 area: the 185-pixel square fits with its corner at 615 x 415 at most.
    EXPECT_EQ(meter.GetMeterRect().left, 600);
    meter.MoveInRect(POINT{700, 500});
    EXPECT_EQ(meter.GetMeterRect().left, 615);
    EXPECT_EQ(meter.GetMeterRect().top, 415);
    meter.MoveInRect(POINT{-20, -5});
    EXPECT_EQ(meter.GetMeterRect().left, 0);
    EXPECT_EQ(meter.GetMeterRect().top, 0);
    EXPECT_TRUE(meter.PtInRect(POINT{0, 0}));
    EXPECT_TRUE(meter.PtInRect(POINT{184, 184}));
    EXPECT_FALSE(meter.PtInRect(POINT{185, 10}));
    EXPECT_FALSE(meter.PtInRect(POINT{10, -1}));
    // Drawn in the area's frame: the picture's corner is offset by the area's.
    EXPECT_EQ(meter.CurrentFrame()->GetX(), 100);
    EXPECT_EQ(meter.CurrentFrame()->GetY(), 50);
}

TEST(TriClickMeterPlaceTest, OnlyMetersThatExistAreLive)
{
    auto* meter = new TriClickMeter(RECT{0, 0, 800, 600}, 185.0f, POINT{0, 0});
    EXPECT_TRUE(TriClickMeter::IsLive(meter));
    delete meter;
    EXPECT_FALSE(TriClickMeter::IsLive(meter));
    EXPECT_FALSE(TriClickMeter::IsLive(nullptr));
}
} // namespace
