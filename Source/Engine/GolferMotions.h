#pragma once
// The golfers' motions besides their strokes, as the engine plays them on each golfer's body: a
// golfer waiting its turn shifts its weight, looks about and practises its swing; a golfer walks to
// its ball (and up to it) instead of being put there; a golfer celebrates a fine shot. The player's
// golfer options choose them (the options' golfer page: idle motions, walking golfers,
// celebrations), taken by each golfer when it is put on the course and again when the options'
// OK re-places the golfers of a running game (AdjustGolfers).
//
// They are drawn only: every answer here comes from the golfer's body and the process clock and
// changes nothing the round plays, so a stroke rests where it would without them, and a network
// game plays the same whatever each machine chose.

#include "EngineTypes/Position.h"
#include "Platform/Animator/GolferSkeleton.h"
#include "Platform/Win/WinTypes.h"

class BodyC;
class CMachineSettings;
class CPlayer;

namespace Round
{
class RoundGame;
}

namespace GolferMotions
{
// The machine settings' motion frequencies of the golfer page's three boxes.
constexpr int kIdleMotions = 8;
constexpr int kWalking = 2;
constexpr int kCelebrations = 10;

// A walk goes at a brisk pace, in no less and no more time than these (milliseconds); a step of less
// than kLeastWalk inches is taken at once.
constexpr float kWalkInchesPerSecond = 54.0f;
constexpr DWORD kShortestWalk = 600;
constexpr DWORD kLongestWalk = 5000;
constexpr float kLeastWalk = 18.0f;
// A walk's two steps cover this many inches.
constexpr float kStrideCycle = 56.0f;

// Gives the golfer the motions the machine's options choose (celebrations: a golfer played at this
// machine by its frequency, any other by the other golfers' one), and puts it at its place: a walk
// or a waiting motion under way ends there. Without settings the golfer plays none.
void Adjust(CPlayer& golfer, const CMachineSettings* machine);

// Where a golfer's body is drawn and what it plays besides its stroke.
struct Shown
{
    APosition feet;      // where the feet stand (the walk's place, or the place asked for)
    bool walking = false;
    float heading = 0.0f; // the way the walk goes (radians, 0 along +z, positive towards +x)
    // A motion of the body (a walk's stride, a waiting motion, a celebration) and its phase.
    BodyMotion motion = BodyMotion::None;
    float phase = 0.0f;
    // A practice swing, as a stroke's stage, amount and top.
    bool practising = false;
    SwingStage stage = SwingStage::Address;
    float amount = 0.0f;
    float top = 1.0f;
};

// What the body shows at a time (process clock). feet: where the game has the golfer stand (its
// feet); hole: the hole in play (a new one puts the golfer there at once); still: the golfer stands
// at its place now, whatever walk it was on (its stroke is under way); waiting: it waits its turn,
// away from its ball; index: its place in its game, so that a group's golfers move at times of their
// own. A golfer with walking on that is given a new place walks there from where it is drawn; one
// waiting with idle motions on plays its waiting motions one after another, each from where the
// last ended.
Shown Show(BodyC& body, const APosition& feet, int hole, bool still, bool waiting, int index, DWORD now);

// The celebration a holed stroke earns: a leap for a hole in one; arms thrown up for a birdie or
// better, or a ball holed from off the green; a fist pump for a putt holed from kLongPutt inches or
// more; none for anything else. strokes: the hole's strokes with it.
constexpr float kLongPutt = 120.0f;
BodyMotion FineShot(int strokes, int par, bool fromGreen, float holedFrom);
// How long a celebration lasts (milliseconds).
DWORD CelebrationLength(BodyMotion celebration);

// The celebration a golfer of a game plays at a time: its last stroke holed out (the ball dropped,
// not a putt given up) and was a fine shot, the golfer celebrates fine shots, and the ball dropped
// less than the celebration's length ago. None otherwise; phase: how far it has got (0..1).
BodyMotion Celebration(const Round::RoundGame& game, int player, DWORD now, float& phase);
} // namespace GolferMotions
