/*
 * Works out, for one moment of the process clock, what a golfer's body shows apart from its
 * stroke: the place of its feet on a walk, a waiting motion, or a celebration. Adjust stores the
 * chosen motions in the body's GolferMotionState; Show, called with successive times, reads and
 * advances that same state, and a walk goes before a waiting motion. Celebration stores nothing
 * and works from the game's last flight, so asking twice for one time gives one answer.
 */
#include "Engine/GolferMotions.h"

#include "Engine/Round/RoundGame.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/Player.h"

#include <algorithm>
#include <cmath>

namespace GolferMotions
{
namespace
{
// A group's golfers wait with their own turns of these, each a while standing still between two
// motions.
const WaitingMotion kWaitingMotions[] = {
    WaitingMotion::Stand, WaitingMotion::ShiftWeight, WaitingMotion::Stand,
    WaitingMotion::LookAbout, WaitingMotion::Stand, WaitingMotion::PracticeSwing,
};
constexpr int kWaitingMotionCount = sizeof(kWaitingMotions) / sizeof(kWaitingMotions[0]);

// A practice swing: back to half way, down, through to a short finish and back to the address.
constexpr DWORD kPracticeBack = 900;
constexpr DWORD kPracticeDown = 350;
constexpr DWORD kPracticeThrough = 500;
constexpr DWORD kPracticeReturn = 850;
constexpr float kPracticeTop = 0.55f;
constexpr float kPracticeFinish = 0.6f;

// For Stand, index 0 with count 2 gives 2000 + 800 * 2 = 3600 ms. Show passes the count before
// raising it, so the motion and its length come from the same number.
DWORD WaitingLength(WaitingMotion motion, int index, uint32_t count)
{
    switch (motion)
    {
    case WaitingMotion::Stand:
        // Two to four and a half seconds, another for each golfer and each time.
        return 2000 + 800 * ((static_cast<uint32_t>(index) + count) % 4);
    case WaitingMotion::ShiftWeight:
        return 3000;
    case WaitingMotion::LookAbout:
        return 3500;
    case WaitingMotion::PracticeSwing:
        return kPracticeBack + kPracticeDown + kPracticeThrough + kPracticeReturn;
    case WaitingMotion::None:
        break;
    }
    return 0;
}

// Milliseconds from one time to a later one on the process clock (0 when it is earlier).
DWORD Since(DWORD from, DWORD now)
{
    // The unsigned difference read as signed survives the clock's wrap: from 0xFFFFFFFB to 5 is 10
    // ms. A gap of 2^31 ms or more reads as negative and so gives 0.
    const int32_t elapsed = static_cast<int32_t>(now - from);
    return elapsed > 0 ? static_cast<DWORD>(elapsed) : 0;
}

bool Walking(const GolferMotionState& m, DWORD now)
{
    // A walkLength of 0 means no walk, which also keeps Along from dividing by zero.
    return m.walkLength > 0 && Since(m.walkStart, now) < m.walkLength;
}

// Where the walk has got to at a time (its end once it is over).
APosition Along(const GolferMotionState& m, DWORD now)
{
    if (!Walking(m, now))
        return m.to;
    const float f = static_cast<float>(Since(m.walkStart, now)) / static_cast<float>(m.walkLength);
    return APosition(m.from.x + (m.to.x - m.from.x) * f, m.from.y + (m.to.y - m.from.y) * f,
                     m.from.z + (m.to.z - m.from.z) * f);
}

void PutAt(GolferMotionState& m, const APosition& feet)
{
    // Both ends are set, so a later walk starts from here and Along answers this place at once.
    m.from = m.to = feet;
    m.walkLength = 0;
}

// A practice swing's stroke at a time since it began.
void Practice(DWORD t, Shown& shown)
{
    // The parts end at 900, 1250, 1750 and 2600 ms. At t = 1000 the downswing is 100 ms old, so
    // the amount is 0.55 * (1 - 100 / 350), about 0.39.
    shown.practising = true;
    shown.top = kPracticeTop;
    if (t < kPracticeBack)
    {
        shown.stage = SwingStage::Backswing;
        shown.amount = kPracticeTop * static_cast<float>(t) / kPracticeBack;
        return;
    }
    t -= kPracticeBack;
    if (t < kPracticeDown)
    {
        shown.stage = SwingStage::Downswing;
        shown.amount = kPracticeTop * (1.0f - static_cast<float>(t) / kPracticeDown);
        return;
    }
    t -= kPracticeDown;
    shown.stage = SwingStage::FollowThrough;
    if (t < kPracticeThrough)
    {
        shown.amount = kPracticeFinish * static_cast<float>(t) / kPracticeThrough;
        return;
    }
    // The way back to the address stays in the FollowThrough stage with its amount falling from
    // 0.6 to 0; the min holds it at 0 if t runs past the end.
    t -= kPracticeThrough;
    shown.amount = kPracticeFinish * (1.0f - std::min(1.0f, static_cast<float>(t) / kPracticeReturn));
}
} // namespace

void Adjust(CPlayer& golfer, const CMachineSettings* machine)
{
    // The set goes back to its defaults first, so a motion switched off since the last call does
    // not linger. The body must exist.
    GolferMotionState& m = golfer.GetBody()->Motions();
    m.set = GolferMotionSet();
    if (machine)
    {
        m.set.idle = machine->MotionFrequency(kIdleMotions) != 0;
        m.set.walk = machine->MotionFrequency(kWalking) != 0;
        m.set.celebrate = (golfer.IsLocalHuman() ? machine->MotionFrequency(kCelebrations)
                                                 : machine->OtherMotionFrequency(kCelebrations)) != 0;
    }
    // A walk under way ends at its goal, not at the spot where the golfer is drawn now.
    PutAt(m, m.to);
    m.waiting = WaitingMotion::None;
}

Shown Show(BodyC& body, const APosition& feet, int hole, bool still, bool waiting, int index, DWORD now)
{
    GolferMotionState& m = body.Motions();
    // The first call, a new hole or a stroke under way places the golfer without a walk. Otherwise
    // a shift of an inch or less is ignored, so small changes of the feet start nothing.
    if (!m.placed || m.hole != hole || still)
    {
        PutAt(m, feet);
        m.placed = true;
        m.hole = hole;
        if (still)
            m.waiting = WaitingMotion::None;
    }
    else if (feet.FlatDistance(m.to) > 1.0f)
    {
        // A new place: walked to from where the golfer is drawn, or taken at once.
        const APosition at = Along(m, now);
        // Measured from the drawn place, not from the old goal, so a walk given a new goal half
        // way bends towards it without a jump.
        const float distance = at.FlatDistance(feet);
        if (m.set.walk && distance >= kLeastWalk)
        {
            m.from = at;
            m.to = feet;
            m.walkStart = now;
            // At 54 inches a second, 108 inches take 2000 ms; 540 inches would take 10000 and are
            // cut to 5000, so long walks go faster, and 18 inches are stretched from 333 to 600.
            m.walkLength = std::clamp(static_cast<DWORD>(distance / kWalkInchesPerSecond * 1000.0f), kShortestWalk,
                                      kLongestWalk);
        }
        else
            PutAt(m, feet);
        m.waiting = WaitingMotion::None;
    }
    Shown shown;
    shown.feet = Along(m, now);
    if (Walking(m, now))
    {
        shown.walking = true;
        // The x difference comes first in atan2, which makes 0 point along +z and positive angles
        // turn towards +x.
        shown.heading = std::atan2(m.to.x - m.from.x, m.to.z - m.from.z);
        shown.motion = BodyMotion::Walk;
        const float covered = m.from.FlatDistance(shown.feet);
        // The stride follows the ground covered, not the time, so the feet keep step at any speed:
        // 70 inches are 1.25 cycles, phase 0.25.
        shown.phase = covered / kStrideCycle - std::floor(covered / kStrideCycle);
        m.waiting = WaitingMotion::None;
        return shown;
    }
    // waitingCount is kept when the waiting stops, so the next wait goes on with the following
    // motion instead of the first.
    if (!waiting || !m.set.idle)
    {
        m.waiting = WaitingMotion::None;
        return shown;
    }
    if (m.waiting == WaitingMotion::None || Since(m.waitingStart, now) >= m.waitingLength)
    {
        // The index shifts the turn: at count 0 golfer 0 stands, golfer 1 shifts its weight and
        // golfer 3 looks about.
        m.waiting = kWaitingMotions[(m.waitingCount + static_cast<uint32_t>(index)) % kWaitingMotionCount];
        m.waitingStart = now;
        m.waitingLength = WaitingLength(m.waiting, index, m.waitingCount);
        ++m.waitingCount;
    }
    const DWORD t = Since(m.waitingStart, now);
    const float phase = m.waitingLength > 0 ? static_cast<float>(t) / static_cast<float>(m.waitingLength) : 0.0f;
    switch (m.waiting)
    {
    case WaitingMotion::ShiftWeight:
        shown.motion = BodyMotion::ShiftWeight;
        shown.phase = phase;
        break;
    case WaitingMotion::LookAbout:
        shown.motion = BodyMotion::LookAbout;
        shown.phase = phase;
        break;
    case WaitingMotion::PracticeSwing:
        Practice(t, shown);
        break;
    case WaitingMotion::Stand:
    case WaitingMotion::None:
        break;
    }
    return shown;
}

// The order of the tests matters: a hole in one is also under par on a par 3, and must leap. A
// ball holed from off the green earns raised arms even over par.
BodyMotion FineShot(int strokes, int par, bool fromGreen, float holedFrom)
{
    if (strokes == 1)
        return BodyMotion::Leap;
    if (strokes <= par - 1 || !fromGreen)
        return BodyMotion::ArmsUp;
    if (holedFrom >= kLongPutt)
        return BodyMotion::FistPump;
    return BodyMotion::None;
}

DWORD CelebrationLength(BodyMotion celebration)
{
    switch (celebration)
    {
    case BodyMotion::FistPump:
        return 1600;
    case BodyMotion::ArmsUp:
        return 2200;
    case BodyMotion::Leap:
        return 2400;
    default:
        return 0;
    }
}

BodyMotion Celebration(const Round::RoundGame& game, int player, DWORD now, float& phase)
{
    // Set before the first return, so the caller has a defined phase when there is no celebration.
    phase = 0.0f;
    CPlayer* golfer = game.Player(player);
    if (!golfer || !golfer->GetBody()->Motions().set.celebrate || !game.IsHoled(player))
        return BodyMotion::None;
    // The stroke went in: its ball's path ends in the cup (a putt given up ends short of it).
    const Round::RoundGame::Flight& flight = game.LastFlight(player);
    const APosition& pin = game.Hole().pin;
    if (flight.path.empty() || flight.path.back().at.FlatDistance(pin) > 6.0f)
        return BodyMotion::None;
    // The path's times are seconds from the stroke: struck at 10000 with a last point at 2.5 gives
    // 12500.
    const DWORD droppedAt = flight.struckAt + static_cast<DWORD>(flight.path.back().time * 1000.0f);
    // Tested as signed before the unsigned difference below, which would turn a time before the
    // drop into a huge one.
    if (static_cast<int32_t>(now - droppedAt) < 0)
        return BodyMotion::None;
    const Position& from = game.StrokeFrom(player);
    const BodyMotion kind =
        FineShot(golfer->GetStrokesThisHole(), game.Hole().par, from.OnGreen(), from.m_point.FlatDistance(pin));
    const DWORD length = CelebrationLength(kind);
    const DWORD since = now - droppedAt;
    // A length of 0 (FineShot answered None) leaves here, ahead of the division.
    if (length == 0 || since >= length)
        return BodyMotion::None;
    phase = static_cast<float>(since) / static_cast<float>(length);
    return kind;
}
} // namespace GolferMotions
