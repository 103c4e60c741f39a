// The shot clock: its countdown on the manual clock and the faces it shows, who it runs for, the
// violations counted in the golfer's record, their warnings and penalty strokes, and the blink of
// an expired clock.

#include "Game/OnCourse/NameDisplayShell.h"
#include "Game/OnCourse/ShotClockShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Win/Clock.h"
#include "ClubFixture.h"

#include <array>

namespace
{
// Runs a shot clock against a hand-moved process clock and checks what it shows and what it writes
// to the golfer. A test starts the clock for a golfer, advances the time and calls Tick, which is
// where the countdown, the run-out and the blink are seen to take effect. Violations and strokes
// are read back from the golfer, who carries them from one start to the next, while the pictures
// and markers are read from the shell. The derived clock only counts requests to show the score,
// so that penalties can be tested without a score display.
class ShotClock : public CShotClockShell
{
public:
    using CShotClockShell::CShotClockShell;
    int m_scoresShown = 0;

protected:
    void ShowPlayerScore(CPlayer*) override { ++m_scoresShown; }
};

class ShotClockTest : public PanelTest
{
protected:
    // The last argument is the name display, left null here; the test of the penalty stroke passes
    // a real one. The limit is in seconds.
    ShotClock* MakeClock(int limit = 60)
    {
        auto* clock = new ShotClock(m_screen, nullptr, limit, nullptr);
        m_screen->AddShell(clock);
        return clock;
    }
    // Gives the picture ids in the order overlay, tens, units, with 0 for a missing picture, so
    // that a face not yet built fails the comparison instead of crashing the test.
    static std::array<int, 3> Face(CShotClockShell* clock)
    {
        std::array<int, 3> ids{};
        for (int i = 0; i < 3; ++i)
            ids[i] = clock->GetFacePicture(i) ? clock->GetFacePicture(i)->CurrentFrame()->GetBitmapId() : 0;
        return ids;
    }
    static int LitMarkers(CShotClockShell* clock)
    {
        int lit = 0;
        for (int i = 0; i < CShotClockShell::MarkerCount; ++i)
            lit += Seen(clock->GetMarker(i)).visible ? 1 : 0;
        return lit;
    }
    // Lets the time run out once (the clock must be counting).
    void RunOut(CShotClockShell* clock)
    {
        // One second more than the limit is needed, because at exactly the limit the clock shows
        // 00 and still counts: a limit of 10 advances 11,000 ms.
        ProcessClock::Advance(static_cast<DWORD>(clock->GetLimit() + 1) * 1000);
        clock->Tick();
    }
};

TEST_F(ShotClockTest, TheFaceCountsDownInTheNormalStyleThenTheWarningStyle)
{
    struct FaceCase
    {
        DWORD elapsed;
        int seconds;
        std::array<int, 3> face; // overlay, tens, units
    };
    // Only whole elapsed seconds are taken off, so 999 ms still shows 12 and 1000 ms shows 11. The
    // digit is added to a base picture, 12501 in the normal style and 12514 in the warning style:
    // 12 gives 12502 and 12503, and 9 gives 12514 and 12523. The style changes between 10 and 9.
    const FaceCase cases[] = {
        {0, 12, {12513, 12502, 12503}},    {999, 12, {12513, 12502, 12503}},
        {1000, 11, {12513, 12502, 12502}}, {2000, 10, {12513, 12502, 12501}},
        {3000, 9, {12524, 12514, 12523}},  {11000, 1, {12524, 12514, 12515}},
        {12000, 0, {12524, 12514, 12514}},
    };
    ShotClock* clock = MakeClock();
    clock->SetTimeLimit(12);
    clock->StartClock(MakeGolfer({}, 0));
    ASSERT_TRUE(clock->IsCounting());
    DWORD now = 0;
    for (const FaceCase& c : cases)
    {
        // The table holds times since the start, while Advance takes a step, so the time already
        // passed is taken off: from 999 to 1000 the step is 1 ms.
        ProcessClock::Advance(c.elapsed - now);
        now = c.elapsed;
        clock->Tick();
        EXPECT_EQ(clock->GetSeconds(), c.seconds) << c.elapsed;
        EXPECT_EQ(Face(clock), c.face) << c.elapsed;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Seen(clock->GetFacePicture(i)).visible) << c.elapsed;
    }
    EXPECT_TRUE(clock->IsCounting()) << "00 is still on time";
}

TEST_F(ShotClockTest, OnlyALocalHumanWithATimeLimitStartsTheClock)
{
    ShotClock* clock = MakeClock();
    RemoteHumanPlayer remote;
    clock->StartClock(&remote);
    EXPECT_FALSE(clock->IsClockShown());
    clock->StartClock(nullptr);
    EXPECT_FALSE(clock->IsClockShown());

    clock->SetTimeLimit(0);
    clock->StartClock(MakeGolfer({}, 0));
    EXPECT_FALSE(clock->IsClockShown());
    EXPECT_FALSE(Seen(clock->GetBackground()).visible);

    clock->SetTimeLimit(30);
    clock->StartClock(MakeGolfer({}, 0));
    EXPECT_TRUE(clock->IsClockShown());
    EXPECT_TRUE(Seen(clock->GetBackground()).visible);
    EXPECT_TRUE(Seen(clock->GetTitle()).visible);
    clock->SetTimeLimit(10);
    EXPECT_EQ(clock->GetLimit(), 30) << "the limit stays while counting";
}

TEST_F(ShotClockTest, StartingWhileCountingKeepsTheCountAndHidingWaitsForTheStop)
{
    ShotClock* clock = MakeClock(20);
    HumanPlayer* first = MakeGolfer({}, 0);
    HumanPlayer* second = MakeGolfer({}, 0);
    clock->StartClock(first);
    ProcessClock::Advance(5000);
    clock->Tick();
    // The second start is ignored as a whole: the first golfer stays and the count goes on at 20 -
    // 5 = 15.
    clock->StartClock(second);
    EXPECT_EQ(clock->GetCurrentPlayer(), first);
    EXPECT_EQ(clock->GetSeconds(), 15);

    clock->Hide();
    EXPECT_TRUE(clock->IsClockShown()) << "refused while counting";
    clock->StopClock();
    EXPECT_FALSE(clock->IsCounting());
    EXPECT_FALSE(clock->IsClockShown());
    EXPECT_FALSE(Seen(clock->GetFacePicture(0)).visible);
    EXPECT_FALSE(Seen(clock->GetBackground()).visible);
}

TEST_F(ShotClockTest, EachRunOutIsAViolationAndFromTheThirdOnAStroke)
{
    struct ViolationCase
    {
        int violations;
        int text;
        int strokes;
    };
    // The count of violations stops at five but the strokes do not: the third to the sixth run-out
    // add one each, so the last row has five violations and four strokes.
    const ViolationCase cases[] = {{1, 24492, 0}, {2, 24493, 0}, {3, 24494, 1},
                                   {4, 24494, 2}, {5, 24494, 3}, {5, 24494, 4}};
    ShotClock* clock = MakeClock(10);
    HumanPlayer* golfer = MakeGolfer({}, 0);
    HumanPlayer* other = MakeGolfer({}, 0);
    for (const ViolationCase& c : cases)
    {
        // The clock is still up and expired from the previous round; a start is accepted in that
        // state, unlike while counting.
        clock->StartClock(golfer);
        ASSERT_TRUE(clock->IsCounting());
        // Clears the recorded calls so that the count below covers this run-out alone; the text
        // 24494 comes up in several rounds.
        EngineCalls::Clear();
        RunOut(clock);
        EXPECT_FALSE(clock->IsCounting());
        EXPECT_TRUE(clock->IsClockShown()) << "an expired clock stays up";
        EXPECT_EQ(golfer->GetViolations(), c.violations);
        EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show " + std::to_string(c.text)), 1) << c.violations;
        EXPECT_EQ(golfer->GetStrokesThisHole(), c.strokes);
        // The score is requested once for each penalty stroke and not for a mere warning, so both
        // totals stay equal.
        EXPECT_EQ(clock->m_scoresShown, c.strokes);
        EXPECT_EQ(LitMarkers(clock), c.violations);
    }
    // Violations belong to the golfer: another golfer's clock starts with none.
    clock->StartClock(other);
    EXPECT_EQ(clock->GetCurrentPlayer(), other);
    EXPECT_TRUE(clock->IsCounting());
    EXPECT_EQ(LitMarkers(clock), 0);
}

TEST_F(ShotClockTest, APenaltyStrokeIsPutOnTheNameDisplay)
{
    auto* names = new NameDisplayShell(m_screen, POINT{10, 10});
    m_screen->AddShell(names);
    // The plain clock is used because the derived one swallows the score request that has to reach
    // the name display.
    auto* clock = new CShotClockShell(m_screen, nullptr, 10, names);
    m_screen->AddShell(clock);
    HumanPlayer* golfer = MakeGolfer({}, 0);
    // Two stored violations make the next run-out the third, the first that costs a stroke.
    golfer->SetViolations(2);
    names->ShowPlayer(golfer);
    const std::string before(names->GetStrokeText()->GetText());
    clock->StartClock(golfer);
    RunOut(clock);
    ASSERT_EQ(golfer->GetStrokesThisHole(), 1);
    EXPECT_NE(std::string(names->GetStrokeText()->GetText()), before);
}

TEST_F(ShotClockTest, ARecordWithMoreViolationsThanMarkersShowsFive)
{
    HumanPlayer* golfer = MakeGolfer({}, 0);
    struct RecordCase
    {
        int stored;
        int shown;
    };
    for (RecordCase c :
         {RecordCase{0, 0}, RecordCase{4, 4}, RecordCase{5, 5}, RecordCase{9, 5}, RecordCase{65535, 5}})
    {
        golfer->SetViolations(c.stored);
        EXPECT_EQ(CShotClockShell::ViolationsOf(golfer), c.shown) << c.stored;
    }
    golfer->SetViolations(9);
    ShotClock* clock = MakeClock(10);
    clock->StartClock(golfer);
    EXPECT_EQ(LitMarkers(clock), 5);
    RunOut(clock);
    // The capped count is what gets written back: a stored 9 becomes 5 after the run-out, not 10.
    EXPECT_EQ(golfer->GetViolations(), 5);
    EXPECT_EQ(LitMarkers(clock), 5);
}

TEST_F(ShotClockTest, AnExpiredClockBlinksUntilTheNextStart)
{
    ShotClock* clock = MakeClock(10);
    HumanPlayer* golfer = MakeGolfer({}, 0);
    clock->StartClock(golfer);
    RunOut(clock);
    ASSERT_EQ(golfer->GetViolations(), 1);
    EXPECT_EQ(Face(clock), (std::array<int, 3>{12524, 12514, 12514}));

    ProcessClock::Advance(800);
    clock->Tick();
    EXPECT_TRUE(Seen(clock->GetFacePicture(2)).visible) << "not yet: more than 800 ms";
    // Each step of 801 ms passes the limit once and flips the phase, starting from a lit face:
    // off, on, off. The background is no part of the blink.
    const bool phases[] = {false, true, false};
    for (bool on : phases)
    {
        ProcessClock::Advance(801);
        clock->Tick();
        EXPECT_EQ(clock->GetBlinkPhase(), on);
        EXPECT_EQ(Seen(clock->GetFacePicture(1)).visible, on);
        EXPECT_EQ(Seen(clock->GetMarker(0)).visible, on) << "the newest marker blinks with the face";
        EXPECT_TRUE(Seen(clock->GetBackground()).visible);
    }

    // A start on the expired face starts over for the golfer given.
    clock->StartClock(golfer);
    // The loop ended in the dark phase, so this also shows that a start lights the face again. The
    // marker stays lit because the golfer's one violation is kept.
    EXPECT_TRUE(clock->IsCounting());
    EXPECT_EQ(clock->GetSeconds(), 10);
    EXPECT_EQ(Face(clock), (std::array<int, 3>{12513, 12502, 12501}));
    EXPECT_TRUE(Seen(clock->GetMarker(0)).visible);
}
} // namespace
