/*
 * Turns score cards into results for match play, skins, side bets, point formats and Nassau,
 * without changing the cards. Net scores start from the strokes a handicap gives on a hole, and
 * the formats that may use a handicap read them through one helper that chooses net or gross.
 * Contests between cards first check that the hole was finished, because an unplayed hole holds 0
 * and would otherwise look like the lowest score. Several results are finally packed into single
 * integers, where the weight given to each part decides how they rank.
 */
#include "Engine/Round/Scoring.h"

#include "EngineTypes/GameSettings.h"

#include <algorithm>
#include <cstdio>

namespace Round
{
int HandicapStrokes(int playingHandicap, int strokeIndex)
{
    if (playingHandicap <= 0 || strokeIndex < 1 || strokeIndex > 18)
        return 0;
    // Handicap 20 gives 20 / 18 = 1 stroke everywhere and one more where the index is at most 20 %
    // 18 = 2, so indexes 1 and 2 receive two strokes.
    return playingHandicap / 18 + (strokeIndex <= playingHandicap % 18 ? 1 : 0);
}

int PlayingHandicap(int handicapTenths)
{
    if (handicapTenths <= 0)
        return 0;
    // Adding 5 before the division rounds halves up: 124 becomes 12 and 125 becomes 13.
    return (handicapTenths + 5) / 10;
}

int StablefordPoints(int strokes, int par, int strokesReceived)
{
    // Without this return an unplayed par 4 would earn 2 + 4 - 0 = 6 points.
    if (strokes <= 0)
        return 0;
    // A 5 on a par 4 with one stroke received gives 2 + 4 + 1 - 5 = 2, the net par.
    const int points = 2 + par + strokesReceived - strokes;
    return points > 0 ? points : 0;
}

int Card::Gross() const
{
    int total = 0;
    for (const CardHole& h : holes)
        total += h.strokes;
    return total;
}

int Card::GrossToPar() const
{
    int total = 0;
    // Unplayed holes are left out, since subtracting their par would show the golfer under par for
    // holes not yet started.
    for (const CardHole& h : holes)
        if (h.strokes > 0)
            total += h.strokes - h.par;
    return total;
}

int Card::Net(int hole) const
{
    if (hole < 1 || hole > static_cast<int>(holes.size()))
        return 0;
    const CardHole& h = holes[hole - 1];
    if (h.strokes <= 0)
        return 0;
    return h.strokes - HandicapStrokes(playingHandicap, h.strokeIndex);
}

int Card::StablefordTotal() const
{
    int total = 0;
    for (const CardHole& h : holes)
        total += StablefordPoints(h.strokes, h.par, HandicapStrokes(playingHandicap, h.strokeIndex));
    return total;
}

namespace
{
// The common way to read a hole's score, net or gross. A hole number the card does not hold
// answers 0, the same as an unplayed one, so callers may pass holes such as 19 without a check of
// their own.
int Score(const Card& card, int hole, bool useHandicap)
{
    if (hole < 1 || hole > static_cast<int>(card.holes.size()))
        return 0;
    return useHandicap ? card.Net(hole) : card.holes[hole - 1].strokes;
}

int Total(const Card& card, bool useHandicap)
{
    int total = 0;
    for (int hole = 1; hole <= static_cast<int>(card.holes.size()); ++hole)
        total += Score(card, hole, useHandicap);
    return total;
}

// The card with the hole's lowest score alone, or -1 when the lowest is shared or there are no cards.
int OutrightLowest(const std::vector<Card>& cards, int hole, bool useHandicap)
{
    // Expects a hole that every card has finished: an unplayed 0 would win as the lowest.
    // ScoreSkins and LowBallPoints check this before calling.
    int best = -1;
    bool tie = false;
    for (size_t i = 0; i < cards.size(); ++i)
    {
        const int s = Score(cards[i], hole, useHandicap);
        if (best < 0 || s < Score(cards[best], hole, useHandicap))
        {
            // A new lowest score clears an earlier tie: 4, 4, 3 first marks a tie, then answers
            // index 2.
            best = static_cast<int>(i);
            tie = false;
        }
        else if (s == Score(cards[best], hole, useHandicap))
            tie = true;
    }
    return tie ? -1 : best;
}
} // namespace

std::string MatchStanding::Result() const
{
    if (!finished)
        return "";
    if (leader < 0)
        return "halved";
    char text[32];
    // With holes left the match ended early and both numbers are shown, as in "3&2"; a match that
    // went to the last hole shows only the margin.
    if (holesLeft > 0)
        std::snprintf(text, sizeof(text), "%d&%d", holesUp, holesLeft);
    else
        std::snprintf(text, sizeof(text), "%d up", holesUp);
    return text;
}

// Walks the holes in order, keeping a signed margin, and stops at the first hole either side has
// not finished or once the match is decided. The remaining fields are derived from the margin and
// the holes played, so they must be set after the loop.
MatchStanding ScoreMatch(const Card& a, const Card& b, int firstHole, int lastHole, bool useHandicap)
{
    MatchStanding standing;
    int margin = 0; // positive: side 0 ahead
    const int holes = lastHole >= firstHole ? lastHole - firstHole + 1 : 0;
    for (int hole = firstHole; hole <= lastHole; ++hole)
    {
        const int sa = Score(a, hole, useHandicap);
        const int sb = Score(b, hole, useHandicap);
        // Stops instead of skipping, so a gap in either card hides all later holes from the
        // standing.
        if (sa <= 0 || sb <= 0)
            break;
        ++standing.holesPlayed;
        if (sa < sb)
            ++margin;
        else if (sb < sa)
            --margin;
        // The match is decided as soon as the leader cannot be caught.
        if ((margin > 0 ? margin : -margin) > holes - standing.holesPlayed)
            break;
    }
    // Stopping early is what leaves holes here: over 18 holes, 3 up after 16 is more than the 2 to
    // play, so holesLeft stays 2 and the result is "3&2".
    standing.holesLeft = holes - standing.holesPlayed;
    standing.holesUp = margin > 0 ? margin : -margin;
    standing.leader = margin > 0 ? 0 : (margin < 0 ? 1 : -1);
    standing.finished = standing.holesUp > standing.holesLeft || standing.holesLeft == 0;
    // Being exactly as many up as holes are left does not finish the match: 2 up with 2 to play
    // can still be halved.
    standing.dormie = !standing.finished && standing.holesUp > 0 && standing.holesUp == standing.holesLeft;
    standing.winner = standing.finished ? standing.leader : -1;
    return standing;
}

// Plays the holes in order with a pot that grows by each hole's value and is emptied by an
// outright winner. With values of 100 each, a tied first hole and a won second one pay 200 to the
// winner of the second.
SkinsResult ScoreSkins(const std::vector<Card>& cards, const std::vector<int>& holeValues, int firstHole,
                       int lastHole, bool useHandicap)
{
    SkinsResult result;
    result.winnings.assign(cards.size(), 0);
    result.skinsWon.assign(cards.size(), 0);
    // Holes start as unplayed, and those outside the round or after the first unfinished hole keep
    // this mark.
    result.holeWinner.assign(18, -2);
    int carry = 0;
    for (int hole = firstHole; hole <= lastHole && hole <= 18; ++hole)
    {
        if (hole < 1 || cards.empty())
            continue;
        bool played = true;
        for (const Card& c : cards)
            if (Score(c, hole, useHandicap) <= 0)
                played = false;
        // The pot depends on the order of holes, so nothing after an unfinished hole can be
        // settled yet.
        if (!played)
            break;
        // A hole beyond the end of holeValues adds nothing to the pot but can still be won, along
        // with what was carried into it.
        const int value = (hole - 1 < static_cast<int>(holeValues.size()) ? holeValues[hole - 1] : 0);
        carry += value;
        const int best = OutrightLowest(cards, hole, useHandicap);
        // A single card has nobody to beat, so its holes carry as ties do.
        if (best < 0 || cards.size() < 2)
        {
            result.holeWinner[hole - 1] = -1;
            result.lastHoleCarried = hole == lastHole;
            continue;
        }
        result.holeWinner[hole - 1] = best;
        result.winnings[best] += carry;
        ++result.skinsWon[best];
        carry = 0;
    }
    // What nobody has won so far, whether the round is over or still going on.
    result.carry = carry;
    return result;
}

namespace
{
constexpr float kSameDistance = 0.5f; // inches: nearer than this two balls count as level

// Also checks that each card is long enough, so callers can index holes[hole - 1] directly after a
// true answer. An empty list of cards answers true.
bool HolePlayedByAll(const std::vector<Card>& cards, int hole)
{
    if (hole < 1 || hole > 18)
        return false;
    for (const Card& c : cards)
        if (static_cast<int>(c.holes.size()) < hole || c.holes[hole - 1].strokes <= 0)
            return false;
    return true;
}

bool ParOrBetter(const CardHole& h)
{
    return h.strokes > 0 && h.strokes <= h.par;
}

// Whether a hole counts once for its golfer on a bet that pays each occurrence.
bool CountsFor(int betType, const CardHole& h)
{
    if (h.strokes <= 0)
        return false;
    switch (betType)
    {
    case BET_ACE:
        return h.strokes == 1;
    case BET_BIRDIES:
        // Exactly one under par: a 3 on a par 5 is no birdie here.
        return h.par - h.strokes == 1;
    case BET_SANDIES:
        return h.fromBunker && ParOrBetter(h);
    case BET_SPLASHIES:
        return h.inWater && ParOrBetter(h);
    // On a par 4, 4 strokes with 1 putt leave 3 before the putt, more than 2, and count; 3 strokes
    // with 1 putt leave 2, a green hit in regulation, and do not.
    case BET_UPANDDOWNS:
        // The green missed in regulation (more strokes than par - 2 before the putts), then one
        // putt for par or better.
        return ParOrBetter(h) && h.putts == 1 && h.strokes - h.putts > h.par - 2;
    case BET_CHIPINS:
        return h.chipIn;
    default:
        return false;
    }
}

// The one winner of a hole's contest, -1 when nobody wins it (a tie, or nobody qualifies).
int HoleWinner(const std::vector<Card>& cards, int hole, int betType)
{
    // Cards are indexed without a length check, so the hole must have passed HolePlayedByAll
    // first. A golfer who does not qualify is skipped and can neither win nor tie.
    int best = -1;
    bool tie = false;
    // 1: a better than b, 0 level, -1 worse.
    auto compare = [&](const CardHole& a, const CardHole& b) -> int
    {
        if (betType == BET_LOWBALL)
            return a.strokes < b.strokes ? 1 : (a.strokes > b.strokes ? -1 : 0);
        if (betType == BET_GREENIES)
            return a.teeToPin < b.teeToPin - kSameDistance
                       ? 1
                       : (a.teeToPin > b.teeToPin + kSameDistance ? -1 : 0);
        // Long drive: yards, compared in inches.
        const float da = a.driveYards * 36.0f;
        // One yard is 36 inches, which lets drives share the half-inch tolerance: 250.00 and
        // 250.01 yards differ by 0.36 inches and are level.
        const float db = b.driveYards * 36.0f;
        return da > db + kSameDistance ? 1 : (da < db - kSameDistance ? -1 : 0);
    };
    for (size_t i = 0; i < cards.size(); ++i)
    {
        const CardHole& h = cards[i].holes[hole - 1];
        if (betType == BET_GREENIES && (h.par != 3 || !h.teeOnGreen))
            continue;
        if (betType == BET_LONGDRIVE && (h.par < 4 || !h.driveInFairway))
            continue;
        if (best < 0)
        {
            best = static_cast<int>(i);
            continue;
        }
        const int cmp = compare(h, cards[best].holes[hole - 1]);
        if (cmp > 0)
        {
            best = static_cast<int>(i);
            // The tie was with the card just beaten, so it no longer matters.
            tie = false;
        }
        else if (cmp == 0)
            tie = true;
    }
    // The par test below comes after the nearest ball is chosen, so when that golfer misses par
    // the greenie goes to nobody, not to the next nearest.
    if (tie || best < 0)
        return -1;
    // The greenie is only won by making par or better from the green.
    if (betType == BET_GREENIES && !ParOrBetter(cards[best].holes[hole - 1]))
        return -1;
    return best;
}
} // namespace

// Settles one bet as seen by one golfer. In each contest the winner gains the amount from every
// other golfer and each of those loses it once, so the results of all cards add up to 0: at 5 a
// win among four golfers, 15 for the winner and -5 for each of the others.
int BetWinnings(const std::vector<Card>& cards, int card, int betType, int amount, int firstHole,
                int lastHole)
{
    const int players = static_cast<int>(cards.size());
    if (card < 0 || card >= players || players < 2 || amount <= 0)
        return 0;
    const int others = players - 1;
    // The round's holes that keep a card (a practice hole, 19 to 21, keeps none).
    const int from = std::max(firstHole, 1);
    // In a round of practice hole 19 the clamps give from 19 and to 18, an empty range that
    // settles to 0.
    const int to = std::min(lastHole, 18);
    // A contest over a stretch of holes: the one lowest total, once every golfer has played every
    // hole of it, collects the amount from each of the others; a tie wins nothing.
    auto lowestTotal = [&](int first, int last, bool putts) -> int
    {
        if (first > last)
            return 0;
        std::vector<int> totals(cards.size(), 0);
        for (int h = first; h <= last; ++h)
        {
            // One unfinished hole leaves the whole stretch unsettled, so no partial total is ever
            // paid.
            if (!HolePlayedByAll(cards, h))
                return 0;
            for (int g = 0; g < players; ++g)
                totals[g] += putts ? cards[g].holes[h - 1].putts : cards[g].holes[h - 1].strokes;
        }
        const int best = *std::min_element(totals.begin(), totals.end());
        if (std::count(totals.begin(), totals.end(), best) > 1)
            return 0;
        return totals[card] == best ? amount * others : -amount;
    };
    switch (betType)
    {
    case BET_FRONT9:
    case BET_BACK9:
    case BET_FULLROUND:
    {
        // Only when the nine (or all 18) are part of the round.
        const int first = betType == BET_BACK9 ? 10 : 1;
        const int last = betType == BET_FRONT9 ? 9 : 18;
        // The round must cover the whole stretch: holes 1 to 9 settle the front nine, while the
        // back nine and the full round pay 0.
        if (firstHole > first || lastHole < last)
            return 0;
        return lowestTotal(first, last, false);
    }
    case BET_LOWPUTT:
        // The fewest putts over the round's holes.
        return lowestTotal(from, to, true);
    case BET_ACE:
    case BET_BIRDIES:
    case BET_SANDIES:
    case BET_SPLASHIES:
    case BET_UPANDDOWNS:
    case BET_CHIPINS:
    {
        // Every one collects the amount from each of the others (two on one hole pay each other).
        int total = 0;
        // There is no wait for the other golfers here; an occurrence pays as soon as its own card
        // shows it. With three golfers at 5, two birdies on a hole bring each of their makers 10 -
        // 5 = 5 and cost the third 10.
        for (int h = from; h <= to; ++h)
            for (int g = 0; g < players; ++g)
            {
                if (static_cast<int>(cards[g].holes.size()) < h || !CountsFor(betType, cards[g].holes[h - 1]))
                    continue;
                total += g == card ? amount * others : -amount;
            }
        return total;
    }
    case BET_LOWBALL:
    case BET_GREENIES:
    case BET_LONGDRIVE:
    {
        // Per hole every golfer has finished: its one winner collects the amount from each other
        // golfer; a tie (or nobody qualifying) wins nothing and nothing carries over.
        int total = 0;
        for (int h = from; h <= to; ++h)
        {
            // Each hole stands alone, so an unfinished one is skipped and later finished holes
            // still pay.
            if (!HolePlayedByAll(cards, h))
                continue;
            const int winner = HoleWinner(cards, h, betType);
            if (winner >= 0)
                total += winner == card ? amount * others : -amount;
        }
        return total;
    }
    default:
        return 0;
    }
}

int StablefordTotal(const Card& card, bool useHandicap)
{
    int total = 0;
    // With useHandicap off no strokes are received, unlike the card's own StablefordTotal, which
    // always applies the handicap.
    for (const CardHole& h : card.holes)
        total += StablefordPoints(h.strokes, h.par,
                                  useHandicap ? HandicapStrokes(card.playingHandicap, h.strokeIndex) : 0);
    return total;
}

int ParChallengeTotal(const Card& card, bool useHandicap)
{
    int total = 0;
    for (int hole = 1; hole <= static_cast<int>(card.holes.size()); ++hole)
    {
        const int score = Score(card, hole, useHandicap);
        // An unplayed 0 would be below par and gain a point.
        if (score <= 0)
            continue;
        const int par = card.holes[hole - 1].par;
        total += score < par ? 1 : (score > par ? -1 : 0);
    }
    return total;
}

std::vector<int> LowBallPoints(const std::vector<Card>& cards, int firstHole, int lastHole, bool useHandicap)
{
    std::vector<int> points(cards.size(), 0);
    for (int hole = std::max(firstHole, 1); hole <= std::min(lastHole, 18); ++hole)
    {
        // Nothing carries over in this format, so an unfinished hole is skipped, where ScoreSkins
        // has to stop.
        if (!HolePlayedByAll(cards, hole))
            continue;
        const int best = OutrightLowest(cards, hole, useHandicap);
        if (best >= 0 && cards.size() > 1)
            ++points[best];
    }
    return points;
}

// Packs the matches won in thousands, those halved in hundreds and the three marks below as base 4
// digits, with the front nine lowest. Three such digits reach at most 63, so they never spill into
// the hundreds. Won, lost, halved gives 1 + 2 * 4 + 3 * 16 = 57 and a code of 1157.
int NassauResult::Code(int card) const
{
    if (card < 0 || card >= static_cast<int>(marks.size()))
        return 0;
    int won = 0, halved = 0, code = 0;
    // Runs from the whole round down to the front nine, so that the front nine ends up as the
    // lowest digit.
    for (int m = 2; m >= 0; --m)
    {
        const int mark = marks[card][m];
        won += mark == NASSAU_WON;
        halved += mark == NASSAU_HALVED;
        code = code * 4 + mark;
    }
    return won * 1000 + halved * 100 + code;
}

NassauResult ScoreNassau(const std::vector<Card>& cards, int firstHole, int lastHole, bool useHandicap)
{
    NassauResult result;
    result.marks.assign(cards.size(), {NASSAU_OPEN, NASSAU_OPEN, NASSAU_OPEN});
    const int from = std::max(firstHole, 1);
    const int to = std::min(lastHole, 18);
    // The whole round is a match of its own only when it has holes on both nines.
    const bool bothNines = from <= 9 && to >= 10;
    // A match that is not played becomes a range whose first hole is past its last. Holes 5 to 14
    // give 5 to 9, 10 to 14 and 5 to 14; holes 1 to 9 give 1 to 9, 10 to 9 and 1 to 0, so only the
    // front nine is played.
    const int spans[3][2] = {{from, std::min(to, 9)}, {std::max(from, 10), to}, {from, bothNines ? to : 0}};
    for (int m = 0; m < 3; ++m)
    {
        const int first = spans[m][0];
        const int last = spans[m][1];
        // Skipped matches keep the NASSAU_OPEN mark set at the start, as do unfinished ones below.
        if (first > last || cards.size() < 2)
            continue;
        bool finished = true;
        for (int hole = first; hole <= last; ++hole)
            finished = finished && HolePlayedByAll(cards, hole);
        if (!finished)
            continue;
        std::vector<int> totals(cards.size(), 0);
        for (size_t i = 0; i < cards.size(); ++i)
            for (int hole = first; hole <= last; ++hole)
                totals[i] += Score(cards[i], hole, useHandicap);
        const int best = *std::min_element(totals.begin(), totals.end());
        const bool shared = std::count(totals.begin(), totals.end(), best) > 1;
        // Only the cards that share the lowest total are halved: 40, 40 and 42 give halved, halved
        // and lost.
        for (size_t i = 0; i < cards.size(); ++i)
            result.marks[i][m] = totals[i] != best ? NASSAU_LOST : (shared ? NASSAU_HALVED : NASSAU_WON);
    }
    return result;
}

int NassauTally(const NassauResult& result, int card)
{
    if (card < 0 || card >= static_cast<int>(result.marks.size()))
        return 0;
    int tally = 0;
    // Open marks add nothing, so only decided matches count. Two won and one halved give 20100,
    // and sums over rounds keep their parts apart while the halved and lost counts stay under 100.
    for (int mark : result.marks[static_cast<size_t>(card)])
        tally += mark == NASSAU_WON ? 10000 : (mark == NASSAU_HALVED ? 100 : (mark == NASSAU_LOST ? 1 : 0));
    return tally;
}

int PlaceKey(const Place& place, bool lowWins)
{
    // Results of every format lie well within a place's span (a golfer's record bounds them to
    // ten million either way): a place behind outweighs any result.
    const int kPlace = 1 << 24;
    // Not finishing adds 32, and the play-off part is held to 0 to 31, so no play-off result can
    // push a finisher behind a golfer who did not finish.
    const int behind = (place.finished ? 0 : 32) + std::min(std::max(place.playoffBehind, 0), 31);
    // The penalty works against the winning direction. With the low score winning, 70 at one hole
    // behind becomes 16777216 + 70 and sorts after a plain 75; with the high score winning it is
    // subtracted instead.
    return lowWins ? place.result + behind * kPlace : place.result - behind * kPlace;
}

bool PlacesAbove(const Place& a, const Place& b, bool lowWins)
{
    const int ka = PlaceKey(a, lowWins);
    const int kb = PlaceKey(b, lowWins);
    // Strict comparison: with equal keys neither place stands above the other.
    return lowWins ? ka < kb : ka > kb;
}

// A match won 3&2 is 302 for the leader and -302 for the other side. While it is still on, the
// holes left are not included, so 2 up gives 200 at any stage; all square and halved both give 0.
int MatchCode(const MatchStanding& standing, int side)
{
    if (standing.leader < 0)
        return 0;
    const int code = standing.holesUp * 100 + (standing.finished ? standing.holesLeft : 0);
    return standing.leader == side ? code : -code;
}

std::vector<int> StrokePlayOrder(const std::vector<Card>& cards, bool useHandicap)
{
    std::vector<int> order(cards.size());
    // The indexes are sorted and the cards stay where they are, so each entry of the answer still
    // points into the caller's list.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y)
                     { return Total(cards[x], useHandicap) < Total(cards[y], useHandicap); });
    return order;
}
} // namespace Round
