#pragma once
// The rules of play that do not depend on the ball: which holes make the round, who plays next,
// when a golfer may pick up and when a putt is conceded.

#include <vector>

class CGameSettings;

namespace Round
{
// The holes of a round from the game settings: the course's 18, a nine, the demonstration round's
// 16 to 18, or one practice hole (19 to 21) in a practice game. Unset or crossed numbers fall back to
// the whole course, so a round always has at least one hole and ends.
struct RoundHoles
{
    int first = 1;
    int last = 18;

    static RoundHoles FromSettings(const CGameSettings& settings);
    int Count() const { return last - first + 1; }
    bool Contains(int hole) const { return hole >= first && hole <= last; }
    bool IsLast(int hole) const { return hole >= last; }
    // The hole after one; past the last answers last + 1 (the round is over).
    int Next(int hole) const { return hole < first ? first : hole + 1; }
    bool IsPractice() const { return first > 18; }
};

// A golfer on a hole as the order of play sees it.
struct PlayState
{
    bool done = false;     // holed, picked up or gone from the game
    bool teedOff = false;  // has played from the tee on this hole
    float distance = 0.0f; // from the hole, in any one unit
    // What ready play needs besides: the ball lies on the green, and where the golfer's last
    // stroke on the hole was played from (the teeing ground, the green).
    bool onGreen = false;
    bool lastFromTee = false;
    bool lastFromGreen = false;
};

// The order on the next tee: the lowest score of the hole just played first; golfers with the same
// score keep the order they had. previousOrder lists golfer indexes; scores is by golfer index.
std::vector<int> TeeOrder(const std::vector<int>& previousOrder, const std::vector<int>& scores);

// Who plays next: golfers still to tee off play first, in the tee order; then the farthest from
// the hole (equal distances: the earlier in the tee order). -1 when every golfer is done.
int NextToPlay(const std::vector<int>& teeOrder, const std::vector<PlayState>& states);

// Ready play: golfers play when they are ready instead of the one farthest from the hole. The tee
// shots are played in the tee order, as ever. Then the golfer who struck the last stroke
// (lastToPlay, -1 when none) is at its ball and plays on: through the green until its ball is on the
// green, and on the green, once every ball is on it, until it has holed out. When that golfer does
// not play on, every ball short of the green is played before any putt, the farthest of them first;
// once all are on the green the farthest putts first (and then putts out). Equal distances: the
// earlier in the tee order. -1 when every golfer is done.
int ReadyNextToPlay(const std::vector<int>& teeOrder, const std::vector<PlayState>& states, int lastToPlay);

// A golfer stops on a hole when the strokes reach the most that counts: double par when the settings
// allow picking up, and never more than kMaxStrokesPerHole, so that no hole can go on for ever.
constexpr int kMaxStrokesPerHole = 15;
int PickupScore(int par, bool allowPickup);
bool MustPickUp(int strokes, int par, bool allowPickup);

// A putt is conceded when the ball lies on the green no farther than the gimme distance (inches,
// the engine's unit; 0 concedes nothing).
bool IsGimme(float distanceInches, bool onGreen, int gimmeDistance);
} // namespace Round
