/*
 * Answers questions about a round from plain values and changes nothing it is given. The hole
 * range comes from the settings, and a range that makes no sense leaves the default 1 to 18. Both
 * turn-choosing functions clear the tee in tee order before they compare distances; the ready-play
 * one then also looks at who struck last. The pick-up limit feeds the test that stops a golfer.
 */
#include "Engine/Round/Rules.h"

#include "EngineTypes/GameSettings.h"

#include <algorithm>
#include <cmath>

namespace Round
{
RoundHoles RoundHoles::FromSettings(const CGameSettings& settings)
{
    RoundHoles holes;
    const int practice = settings.PracticeHole();
    if (settings.IsPracticeGame() && practice >= PRACTICEHOLE_RANGE && practice <= PRACTICEHOLE_PUTTING)
    {
        holes.first = holes.last = practice;
        return holes;
    }
    int first = settings.FirstHoleNumber();
    int last = settings.LastHoleNumber();
    // A later round of a four-round event is numbered on from the rounds before it (19 to 36, 37
    // to 54, 55 to 72) and plays the course's holes 1 to 18 again.
    if (settings.FourRounds() && first > 18 && first <= 72)
    {
        // Integer division finds the holes in earlier rounds: first 37 gives 36 / 18 * 18 = 36, so
        // 37 to 54 becomes 1 to 18. The last hole moves by the same amount, so a range that runs
        // into the next round fails the check below.
        const int before = (first - 1) / 18 * 18;
        first -= before;
        last -= before;
    }
    if (first >= 1 && first <= 18 && last >= first && last <= 18)
    {
        holes.first = first;
        holes.last = last;
    }
    return holes;
}

std::vector<int> TeeOrder(const std::vector<int>& previousOrder, const std::vector<int>& scores)
{
    std::vector<int> order = previousOrder;
    auto score = [&](int golfer)
    { return golfer >= 0 && golfer < static_cast<int>(scores.size()) ? scores[golfer] : 0; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return score(a) < score(b); });
    return order;
}

int NextToPlay(const std::vector<int>& teeOrder, const std::vector<PlayState>& states)
{
    auto valid = [&](int g) { return g >= 0 && g < static_cast<int>(states.size()) && !states[g].done; };
    for (int g : teeOrder)
        if (valid(g) && !states[g].teedOff)
            return g;
    int best = -1;
    for (int g : teeOrder)
        if (valid(g) && (best < 0 || states[g].distance > states[best].distance))
            best = g;
    return best;
}

int ReadyNextToPlay(const std::vector<int>& teeOrder, const std::vector<PlayState>& states, int lastToPlay)
{
    auto valid = [&](int g) { return g >= 0 && g < static_cast<int>(states.size()) && !states[g].done; };
    for (int g : teeOrder)
        if (valid(g) && !states[g].teedOff)
            return g;
    bool allOnGreen = true;
    for (int g : teeOrder)
        if (valid(g) && !states[g].onGreen)
            allOnGreen = false;
    if (valid(lastToPlay))
    {
        const PlayState& last = states[lastToPlay];
        // A tee shot gives no right to play on; without lastFromTee a golfer would follow the
        // drive at once with a second shot.
        if (!last.onGreen && !last.lastFromTee)
            return lastToPlay;
        // lastFromGreen stops a golfer whose approach has just reached the green from putting
        // ahead of a farther ball.
        if (last.onGreen && last.lastFromGreen && allOnGreen)
            return lastToPlay;
    }
    int best = -1;
    for (int g : teeOrder)
        if (valid(g) && (allOnGreen || !states[g].onGreen) &&
            (best < 0 || states[g].distance > states[best].distance))
            best = g;
    return best;
}

int PickupScore(int par, bool allowPickup)
{
    // A par below 1 counts as 1, so the limit never drops under 2. Par 5 gives 10; par 8 would
    // give 16 and is capped at 15.
    const int doublePar = 2 * std::max(par, 1);
    return allowPickup ? std::min(doublePar, kMaxStrokesPerHole) : kMaxStrokesPerHole;
}

bool MustPickUp(int strokes, int par, bool allowPickup)
{
    return strokes >= PickupScore(par, allowPickup);
}

bool IsGimme(float distanceInches, bool onGreen, int gimmeDistance)
{
    // Rounds to whole inches before comparing: with a gimme of 24, 24.4 is conceded and 24.5,
    // which rounds to 25, is not.
    return onGreen && gimmeDistance > 0 && std::lround(distanceInches) <= gimmeDistance;
}
} // namespace Round
