/*
 * Works out golf scores from cards: handicap strokes, Stableford points, match standings, skins
 * and the stroke play order. Nothing is kept between calls; each result is computed afresh from
 * the cards passed in. Match, skins and stroke play read a hole through one helper that picks the
 * gross or the net score, and match and skins stop at the first hole where a score is not above 0.
 * Holes count from 1, while the vectors behind them start at 0.
 */
#include "Platform/Engine/Round/Scoring.h"

#include <algorithm>
#include <cstdio>

namespace Round
{
int HandicapStrokes(int playingHandicap, int strokeIndex)
{
    if (playingHandicap <= 0 || strokeIndex < 1 || strokeIndex > 18)
        return 0;
    // Everyone gets the whole rounds of 18, and the remainder goes to the hardest holes. A
    // handicap of 20 gives 1 stroke everywhere and 1 more where the index is 1 or 2.
    return playingHandicap / 18 + (strokeIndex <= playingHandicap % 18 ? 1 : 0);
}

int PlayingHandicap(int handicapTenths)
{
    if (handicapTenths <= 0)
        return 0;
    // Rounds tenths to the nearest whole, halves up: 124 gives 12, 125 gives 13.
    return (handicapTenths + 5) / 10;
}

int StablefordPoints(int strokes, int par, int strokesReceived)
{
    if (strokes <= 0)
        return 0;
    // A net par is worth 2: par 4 with one stroke received and 5 taken gives 2 + 4 + 1 - 5 = 2.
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
} // namespace

std::string MatchStanding::Result() const
{
    if (!finished)
        return "";
    if (leader < 0)
        return "halved";
    char text[32];
    // Won with holes to spare: 3 up with 2 left reads "3&2".
    if (holesLeft > 0)
        std::snprintf(text, sizeof(text), "%d&%d", holesUp, holesLeft);
    else
        std::snprintf(text, sizeof(text), "%d up", holesUp);
    return text;
}

MatchStanding ScoreMatch(const Card& a, const Card& b, int firstHole, int lastHole, bool useHandicap)
{
    MatchStanding standing;
    int margin = 0; // positive: side 0 ahead
    const int holes = lastHole >= firstHole ? lastHole - firstHole + 1 : 0;
    for (int hole = firstHole; hole <= lastHole; ++hole)
    {
        const int sa = Score(a, hole, useHandicap);
        const int sb = Score(b, hole, useHandicap);
        // Play has only got this far; later holes are not looked at.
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
    standing.holesLeft = holes - standing.holesPlayed;
    standing.holesUp = margin > 0 ? margin : -margin;
    standing.leader = margin > 0 ? 0 : (margin < 0 ? 1 : -1);
    // Over 18 holes, 3 up after 16 is finished, as 3 > 2; 2 up after 16 is dormie, the lead
    // equalling the holes left.
    standing.finished = standing.holesUp > standing.holesLeft || standing.holesLeft == 0;
    standing.dormie = !standing.finished && standing.holesUp > 0 && standing.holesUp == standing.holesLeft;
    standing.winner = standing.finished ? standing.leader : -1;
    return standing;
}

SkinsResult ScoreSkins(const std::vector<Card>& cards, const std::vector<int>& holeValues, int firstHole,
                       int lastHole, bool useHandicap)
{
    SkinsResult result;
    result.winnings.assign(cards.size(), 0);
    result.skinsWon.assign(cards.size(), 0);
    // -2 marks a hole not scored, -1 one whose skin carried over, and 0 or more the index of the
    // winning card.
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
        if (!played)
            break;
        const int value = (hole - 1 < static_cast<int>(holeValues.size()) ? holeValues[hole - 1] : 0);
        // Added before the winner is known, so a win takes this hole's value and all that was
        // carried.
        carry += value;
        int best = -1;
        bool tie = false;
        for (size_t i = 0; i < cards.size(); ++i)
        {
            const int s = Score(cards[i], hole, useHandicap);
            if (best < 0 || s < Score(cards[best], hole, useHandicap))
            {
                best = static_cast<int>(i);
                // A new best score clears a tie between worse ones: 5, 5, 4 is won by the third
                // card.
                tie = false;
            }
            else if (s == Score(cards[best], hole, useHandicap))
                tie = true;
        }
        // A lone card has nobody to beat, so its holes carry like ties.
        if (tie || cards.size() < 2)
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
    result.carry = carry;
    return result;
}

std::vector<int> StrokePlayOrder(const std::vector<Card>& cards, bool useHandicap)
{
    std::vector<int> order(cards.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // The stable sort leaves equal totals in the order of the cards.
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y)
                     { return Total(cards[x], useHandicap) < Total(cards[y], useHandicap); });
    return order;
}
} // namespace Round
