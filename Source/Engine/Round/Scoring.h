#pragma once
// The results a round's formats need, worked out from score cards: net scores with handicap
// strokes by stroke index, Stableford points, match play standing and skins. Everything here is
// a plain function of the cards, so the modes, the scorecard and the tests agree on one answer.

#include <array>
#include <string>
#include <vector>

namespace Round
{
// Strokes a golfer receives on a hole: a playing handicap (whole strokes) spread over the holes by
// stroke index (1 the hardest). A handicap above 18 gives every hole one more for each full 18.
int HandicapStrokes(int playingHandicap, int strokeIndex);
// The playing handicap of a handicap kept in tenths (rounded to the nearest stroke, never below 0).
int PlayingHandicap(int handicapTenths);

// Stableford points of one hole by net score against par: 2 for a net par, one more for each
// stroke under, one less for each over, never below 0. A hole not finished (strokes 0) scores 0.
int StablefordPoints(int strokes, int par, int strokesReceived);

// One hole of a card: the strokes (0 while not played), its par and its stroke index, and what the
// side bets need of how the hole was played, recorded stroke by stroke.
struct CardHole
{
    int strokes = 0;
    int par = 4;
    int strokeIndex = 1;
    int putts = 0;
    bool fromBunker = false;     // some stroke was played from a bunker
    bool inWater = false;        // some stroke finished in the water
    bool chipIn = false;         // holed with a stroke played from off the green (the tee aside)
    bool teeOnGreen = false;     // the tee shot finished on the green (or in the hole)
    float teeToPin = 0.0f;       // inches from the pin after the tee shot, when it is on the green
    bool driveInFairway = false; // the tee shot finished on the fairway
    float driveYards = 0.0f;     // how far the tee shot went
};

// A card covers holes 1 to 18 (index 0 is hole 1); holes outside the round stay 0.
struct Card
{
    std::vector<CardHole> holes = std::vector<CardHole>(18);
    int playingHandicap = 0;

    int Gross() const;
    int GrossToPar() const;
    int Net(int hole) const; // the net score of a hole, 0 while not played
    int StablefordTotal() const;
};

// Where a match stands after the holes played so far (first to last of the round). Side 0 and
// side 1 are the two cards given; holes are won by the lower net score.
struct MatchStanding
{
    int holesUp = 0;     // the leader's margin, 0 when all square
    int leader = -1;     // 0 or 1, -1 when all square
    int holesPlayed = 0; // holes of the round both sides have finished
    int holesLeft = 0;
    bool dormie = false;   // the leader is as many up as holes are left
    bool finished = false; // the leader is more up than holes are left, or every hole is played
    int winner = -1;       // 0 or 1 once finished with a leader; -1 while on, or halved
    // "3&2", "1 up", "halved", or "" while the match is on.
    std::string Result() const;
};

MatchStanding ScoreMatch(const Card& a, const Card& b, int firstHole, int lastHole, bool useHandicap);

// Skins: each hole is won by the one lowest net score; a tie carries the hole's value to the next.
struct SkinsResult
{
    std::vector<int> winnings;    // by card
    std::vector<int> skinsWon;    // by card
    std::vector<int> holeWinner;  // by hole 1 to 18 (index hole - 1): the card, -1 carried, -2 unplayed
    int carry = 0;                // value still carried after the last hole played
    bool lastHoleCarried = false; // the round's last hole was played and tied
};

SkinsResult ScoreSkins(const std::vector<Card>& cards, const std::vector<int>& holeValues, int firstHole,
                       int lastHole, bool useHandicap);

// Side bets: what the golfer of card `card` has won (below 0, lost) on a bet of the kind betType
// (BET_TYPES) at `amount` a win, over the round's holes firstHole to lastHole. Bets are gross. Each
// kind's rule is given where it is settled; holes outside 1 to 18 keep no card and carry no bets.
int BetWinnings(const std::vector<Card>& cards, int card, int betType, int amount, int firstHole,
                int lastHole);

// The point formats, each a plain function of the cards over the round's holes firstHole to
// lastHole (holes outside 1 to 18 keep no card). A hole counts once every card has finished it.
// Stableford: the points of each card (net against par when useHandicap, else gross).
int StablefordTotal(const Card& card, bool useHandicap);
// Par Challenge: each hole beaten against par wins one, each over par loses one.
int ParChallengeTotal(const Card& card, bool useHandicap);
// Low Ball: a point on each hole for the one lowest score (a tie wins nothing).
std::vector<int> LowBallPoints(const std::vector<Card>& cards, int firstHole, int lastHole, bool useHandicap);

// Nassau: three matches in one, the front nine, the back nine and the whole round, each won by
// the one lowest total over its holes (those of the round on that nine; the whole round's are all
// of them) once every card has finished them. A nine none of whose holes is in the round is not
// played, nor is the whole round unless it has holes on both nines.
enum NassauMark
{
    NASSAU_OPEN = 0, // not played, or not finished yet
    NASSAU_WON = 1,
    NASSAU_LOST = 2,
    NASSAU_HALVED = 3, // tied for the lowest total
};
struct NassauResult
{
    // By card: the front nine's, the back nine's and the whole round's mark.
    std::vector<std::array<int, 3>> marks;
    // A card's result as one number that ranks (the more matches won, then halved, the higher)
    // and that the score text reads back.
    int Code(int card) const;
};
NassauResult ScoreNassau(const std::vector<Card>& cards, int firstHole, int lastHole, bool useHandicap);
// A Nassau over the rounds of an event: the matches a card has won, halved and lost (three a
// round, each counted once decided) as one number that ranks (the more won, then halved, the
// higher) and that adds up over the rounds: won x 10000 + halved x 100 + lost. CGameSettings::
// GetScoreText shows it as "W5 L4 H3".
int NassauTally(const NassauResult& result, int card);

// Match play as one number for a side: holes up (positive) or down, times 100, plus the holes
// that were left when the match was decided; CGameSettings::GetScoreText shows it ("3&2", "2 up",
// "1 down", "lost 3&2", "All square").
int MatchCode(const MatchStanding& standing, int side);

// A golfer's place in the order of a card or a board: golfers who finished ahead of those who
// did not; in a play-off, those still in ahead of those it put out, the later out the better;
// then the result, the better first (the lower when lowWins). PlaceKey answers a number that
// sorts that way, rising when lowWins and falling otherwise, as the result itself does.
struct Place
{
    bool finished = true;
    int playoffBehind = 0; // play-off holes behind those still in (0 while in, or no play-off)
    int result = 0;
};
int PlaceKey(const Place& place, bool lowWins);
// Whether a stands above b.
bool PlacesAbove(const Place& a, const Place& b, bool lowWins);

// Stroke play standing: card indexes sorted by score (net with handicap), the lower first; ties keep
// the cards' order.
std::vector<int> StrokePlayOrder(const std::vector<Card>& cards, bool useHandicap);
} // namespace Round
