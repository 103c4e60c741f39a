/*
 * Works out a season's standings, cuts, prize money and play-offs from the golfers' strokes, and
 * turns a season into bytes and back. Nothing derived is stored: Standings rebuilds the order from
 * Totals at each call, and the money and play-off code build on that order. MakeCut,
 * CompleteIfNobodyLeft and DecidePlayoff are the steps that change a tournament, through its
 * golfers' marks and its completed state. Write and Parse mirror each other field by field, so a
 * change to one record needs the same change on both sides and in the size constants.
 */
#include "Engine/Round/Season.h"

#include "Platform/Utils/Fnv.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace Round
{
namespace
{
// Names match regardless of ASCII case. The sizes are compared first because strncasecmp looks at
// a.size() characters only: without that test "Al" would match "Alan".
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// Shares of the purse by place, in thousandths, for the first ten places; later places take a
// share that falls by a fifteenth a place down to a floor.
const int kTopShares[10] = {180, 108, 68, 48, 40, 36, 33, 31, 29, 27};

// Places count from 1, so place 1 reads kTopShares[0]; a place below 1 must not be passed. Place
// 11 weighs 27 * 14/15 = 25.2, and the floor of 2 takes over from place 48.
double PlaceWeight(int place)
{
    if (place <= 10)
        return kTopShares[place - 1];
    return std::max(2.0, 27.0 * std::pow(14.0 / 15.0, place - 10));
}
} // namespace

int SeasonData::PlayIndex() const
{
    for (size_t i = 0; i < tournaments.size(); ++i)
        if (!tournaments[i].completed)
            return static_cast<int>(i);
    return static_cast<int>(tournaments.size());
}

int SeasonData::FindGolfer(const SeasonTournament& t, const std::string& name)
{
    for (size_t i = 0; i < t.golfers.size(); ++i)
        if (SameName(t.golfers[i].name, name))
            return static_cast<int>(i);
    return -1;
}

// Compares each entry with the names gathered so far, so a golfer who appears with different
// capitals in two tournaments is listed once, in the spelling met first.
std::vector<std::string> SeasonData::Golfers() const
{
    std::vector<std::string> names;
    for (const SeasonTournament& t : tournaments)
        for (const GolferEntry& g : t.golfers)
        {
            bool known = false;
            for (const std::string& n : names)
                known = known || SameName(n, g.name);
            if (!known)
                names.push_back(g.name);
        }
    return names;
}

// A round with 0 strokes counts as not played and its par is left out too, so that strokes and par
// cover the same rounds. Rounds of 70, 0 and 72 at par 72 give strokes 142, par 144, played 2.
void SeasonData::Totals(const GolferEntry& g, int& strokes, int& par, int& played)
{
    strokes = par = played = 0;
    for (const GolferRound& r : g.rounds)
        if (r.strokes > 0)
        {
            strokes += r.strokes;
            par += r.par;
            ++played;
        }
}

bool SeasonData::CompleteIfNobodyLeft(SeasonTournament& t)
{
    // Without the IsStarted test, a new tournament that nobody has joined yet would pass the loop
    // below and be completed at once. One past its first round with an empty golfer list does
    // complete here.
    if (t.completed || !IsStarted(t))
        return false;
    for (const GolferEntry& g : t.golfers)
        if (!g.missedCut)
            return false;
    t.completed = true;
    t.inProgress = false;
    return true;
}

// Divides the purse by the weights of the places actually filled, so a small field still shares
// nearly all of it. A purse of 1000 for two finishers has weights 180 and 108, total 288, and pays
// 625 and 375.
std::vector<int64_t> SeasonData::PlaceMoney(int64_t purse, int finishers)
{
    std::vector<int64_t> money;
    // Answers one zero for each finisher, because Standings indexes the result by place even when
    // the purse is 0. A negative count gives an empty list.
    if (finishers <= 0 || purse <= 0)
        return std::vector<int64_t>(std::max(finishers, 0), 0);
    double total = 0.0;
    for (int p = 1; p <= finishers; ++p)
        total += PlaceWeight(p);
    // Each amount is rounded down to a whole unit, so the few units lost to rounding are paid to
    // nobody.
    for (int p = 1; p <= finishers; ++p)
        money.push_back(
            static_cast<int64_t>(std::floor(static_cast<double>(purse) * PlaceWeight(p) / total)));
    return money;
}

// Builds the list in three steps that depend on each other: sort, number the positions, then share
// the money by position. Golfers without a played round are left out, so a Standing's index in the
// list is not its golfer index; use its golfer field for that.
std::vector<Standing> SeasonData::Standings(const SeasonTournament& t) const
{
    std::vector<Standing> list;
    for (size_t i = 0; i < t.golfers.size(); ++i)
    {
        Standing s;
        s.golfer = static_cast<int>(i);
        Totals(t.golfers[i], s.strokes, s.par, s.roundsPlayed);
        if (s.roundsPlayed > 0)
            list.push_back(s);
    }
    // Those still in first; among them more rounds played first, then fewer strokes; equal
    // golfers keep the order they joined in.
    auto before = [&](const Standing& a, const Standing& b)
    {
        const bool outA = t.golfers[a.golfer].missedCut, outB = t.golfers[b.golfer].missedCut;
        if (outA != outB)
            return !outA;
        if (a.roundsPlayed != b.roundsPlayed)
            return a.roundsPlayed > b.roundsPlayed;
        if (a.strokes != b.strokes)
            return a.strokes < b.strokes;
        // Golfers tied on strokes are parted by the play-off they played, if any.
        return t.golfers[a.golfer].playoffPlace < t.golfers[b.golfer].playoffPlace;
    };
    std::stable_sort(list.begin(), list.end(), before);
    // Golfers whom the comparison puts in neither order form one group and share the position of
    // its first member. Totals of 280, 282, 282 and 285 over equal rounds give positions 1, 2, 2
    // and 4, with tie set on the middle two.
    for (size_t i = 0; i < list.size();)
    {
        size_t j = i;
        while (j < list.size() && !before(list[i], list[j]) && !before(list[j], list[i]))
            ++j;
        for (size_t k = i; k < j; ++k)
        {
            list[k].position = static_cast<int>(i) + 1;
            list[k].tie = j - i > 1;
        }
        i = j;
    }
    if (t.completed)
    {
        // The sort put golfers still in ahead of those who missed the cut, so the first finishers
        // entries of the list are exactly the paid ones and list index i matches place i + 1. The
        // others keep money 0.
        int finishers = 0;
        for (const Standing& s : list)
            if (!t.golfers[s.golfer].missedCut)
                ++finishers;
        const std::vector<int64_t> place = PlaceMoney(t.purse, finishers);
        for (int i = 0; i < finishers;)
        {
            int j = i;
            int64_t pool = 0;
            // Tied golfers pool the money of the places they cover and split it evenly, dropping
            // the remainder. With a purse of 1000 and three finishers the places pay 505, 303 and
            // 191; a tie for second pays (303 + 191) / 2 = 247 each.
            while (j < finishers && list[j].position == list[i].position)
                pool += place[j++];
            for (int k = i; k < j; ++k)
                list[k].money = static_cast<int>(pool / (j - i));
            i = j;
        }
    }
    return list;
}

// Asks Standings whether first place is still shared, so it turns false by itself once play-off
// places separate the leaders. During a play-off those put out have a place above 0 and sort
// behind the ones still at 0, who alone remain tied for first.
bool SeasonData::IsPlayoffPending(const SeasonTournament& t) const
{
    if (!t.completed)
        return false;
    const std::vector<Standing> list = Standings(t);
    // When every golfer has missed the cut, the top of the list can be a tie between golfers who
    // are out; the missedCut tests keep that from starting a play-off.
    return list.size() > 1 && list[0].tie && list[1].position == 1 && !t.golfers[list[0].golfer].missedCut &&
           !t.golfers[list[1].golfer].missedCut;
}

bool SeasonData::DecidePlayoff(SeasonTournament& t, int (*draw)(int)) const
{
    if (!IsPlayoffPending(t))
        return false;
    // Golfers already put out of the play-off no longer stand at position 1, so they are not
    // gathered here and their places are not overwritten below.
    std::vector<int> tied;
    for (const Standing& s : Standings(t))
        if (s.position == 1)
            tied.push_back(s.golfer);
    // Below 0: a is ahead of b on the last round where their strokes differ.
    auto countBack = [&](int a, int b)
    {
        const std::vector<GolferRound>& ra = t.golfers[a].rounds;
        const std::vector<GolferRound>& rb = t.golfers[b].rounds;
        for (size_t r = std::max(ra.size(), rb.size()); r-- > 0;)
        {
            const int sa = r < ra.size() ? ra[r].strokes : 0;
            const int sb = r < rb.size() ? rb[r].strokes : 0;
            if (sa != sb)
                return sa < sb ? -1 : 1;
        }
        return 0;
    };
    // Keeps the golfers level with the best count-back so far: a better one replaces the whole
    // list, an equal one joins it. More than one left at the end means they are level on every
    // round.
    std::vector<int> best{tied.front()};
    for (size_t i = 1; i < tied.size(); ++i)
    {
        const int order = countBack(tied[i], best.front());
        if (order < 0)
            best.assign(1, tied[i]);
        else if (order == 0)
            best.push_back(tied[i]);
    }
    const int last = static_cast<int>(best.size()) - 1;
    // The draw is asked only when several golfers are level, and its answer is clamped so that it
    // cannot index outside best. Without a draw function the first of them in standings order
    // wins.
    const int pick = last > 0 && draw ? std::clamp(draw(last + 1), 0, last) : 0;
    const int winner = best[static_cast<size_t>(pick)];
    // Writing place 1 to one golfer and 2 to the rest leaves a single golfer in first, so
    // IsPlayoffPending is false afterwards and a second call changes nothing.
    for (int g : tied)
        t.golfers[g].playoffPlace = g == winner ? 1 : 2;
    return true;
}

// The index counts from 0 and so equals the number of rounds that come before the cut. Totals sums
// every round a golfer has played, so call this before the cut round's own strokes are entered, or
// they would count towards the cut.
void SeasonData::MakeCut(SeasonTournament& t, int roundIndex)
{
    if (roundIndex < 0 || roundIndex >= static_cast<int>(t.rounds.size()))
        return;
    // The tournament holds an index into the season's rounds, so the cut rules come from the
    // shared round record. A reference outside that list is treated as no cut.
    const int ref = t.rounds[roundIndex];
    if (ref < 0 || ref >= static_cast<int>(rounds.size()) || !rounds[ref].HasCut())
        return;
    const SeasonRound& cut = rounds[ref];
    // The field: golfers still in who have played every round before this one.
    std::vector<std::pair<int, int>> field; // strokes, golfer
    for (size_t i = 0; i < t.golfers.size(); ++i)
    {
        GolferEntry& g = t.golfers[i];
        if (g.missedCut)
            continue;
        int strokes = 0, par = 0, played = 0;
        Totals(g, strokes, par, played);
        // For a cut at index 2, a golfer with one played round is out whatever the strokes. A
        // total over fewer rounds would otherwise look low and pull the line down for the others.
        if (played < roundIndex)
        {
            g.missedCut = true; // a golfer who missed a round before the cut cannot make it
            continue;
        }
        field.emplace_back(strokes, static_cast<int>(i));
    }
    // The marks set in the loop above stay even when nobody is left to draw a line for.
    if (field.empty())
        return;
    std::stable_sort(field.begin(), field.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const int n = static_cast<int>(field.size());
    // Gives the total held by the golfer at that place in the sorted field. The clamp lets a rule
    // ask for more places than there are golfers, which keeps the whole field in.
    auto lineStrokes = [&](int places)
    {
        places = std::clamp(places, 1, n);
        return field[places - 1].first;
    };
    // Where several rules are set the most generous one decides, since each can only raise the
    // line. HasCut was true, so at least one rule replaces the -1.
    int line = -1; // the worst total that stays in
    if (cut.cutNumPlayers > 0)
        line = std::max(line, lineStrokes(cut.cutNumPlayers));
    // Rounds the share up to a whole golfer: 50 percent of 5 is (250 + 99) / 100 = 3 places.
    if (cut.cutPercentage > 0)
        line = std::max(
            line, lineStrokes(static_cast<int>((static_cast<int64_t>(n) * cut.cutPercentage + 99) / 100)));
    if (cut.cutNumStrokes > 0)
        line = std::max(line, field.front().first + cut.cutNumStrokes);
    // Comparing totals instead of places keeps everyone tied on the line. For totals 140, 141,
    // 143, 143 and 146 and a cut to 3 players the line is 143, so four golfers stay in.
    for (const auto& entry : field)
        if (entry.first > line)
            t.golfers[entry.second].missedCut = true;
}

// ----- The file -----

namespace
{
// A play-off is played only by the golfers tied for first (those still in with the most rounds and
// the fewest strokes): only they have places (a place elsewhere would part golfers the strokes
// leave tied, and their money), and once it has a winner (place 1) every golfer of it has one.
bool PlayoffPlacesFitStrokes(const SeasonTournament& t)
{
    int bestPlayed = 0;
    int bestStrokes = 0;
    bool any = false;
    for (const GolferEntry& g : t.golfers)
    {
        int strokes = 0, par = 0, played = 0;
        SeasonData::Totals(g, strokes, par, played);
        if (g.missedCut || played == 0)
            continue;
        // More rounds played outranks fewer strokes, as in the Standings order, so 290 over four
        // rounds beats 210 over three. The two must agree, or Parse would refuse places that
        // Standings made use of.
        if (!any || played > bestPlayed || (played == bestPlayed && strokes < bestStrokes))
        {
            bestPlayed = played;
            bestStrokes = strokes;
        }
        any = true;
    }
    int tied = 0, placed = 0, winners = 0;
    // The second pass needs the final best figures, which is why it cannot be merged with the
    // first. Any place held outside the leading group fails at once.
    for (const GolferEntry& g : t.golfers)
    {
        int strokes = 0, par = 0, played = 0;
        SeasonData::Totals(g, strokes, par, played);
        const bool first = any && !g.missedCut && played == bestPlayed && strokes == bestStrokes;
        if (!first)
        {
            if (g.playoffPlace != 0)
                return false;
            continue;
        }
        ++tied;
        placed += g.playoffPlace != 0 ? 1 : 0;
        winners += g.playoffPlace == 1 ? 1 : 0;
    }
    if (placed == 0)
        return true;
    // A lone leader plays no play-off; once it has a winner nobody of it is still in (0), who
    // would otherwise stand before the winner.
    return tied >= 2 && (winners == 0 || placed == tied);
}
} // namespace

namespace SeasonFile
{
namespace
{
const char kMagic[8] = {'P', 'Z', 'S', 'E', 'A', 'S', 'O', 'N'};
// The magic, version, flags and body length, 16 bytes in all; the body starts right after them.
constexpr size_t kHeaderBytes = 8 + 2 + 2 + 4;
constexpr uint16_t kFlagStatsView = 1;
constexpr uint8_t kTournamentInProgress = 1, kTournamentCompleted = 2;
constexpr uint8_t kGolferMissedCut = 1;
// The golfer's flags byte keeps its play-off place above the missed-cut bit (0 in a file written
// before play-offs were recorded, so such a file reads and writes back the same).
constexpr int kGolferPlayoffShift = 1;
// The least a round takes: the length byte of an empty course name, the GUID and the eighteen
// 4-byte values of WriteRound. Parse uses it to bound the round count, so it has to follow any
// change to that record.
constexpr size_t kRoundBytes = 1 + 16 + 4 * 18;
constexpr size_t kGolferRoundBytes = 4 * 9;
// The least a tournament takes: its name and opponents (a length each), event type, purse and
// date, its state, current round and count of round references, its count of eligibility entries
// and its count of golfers.
constexpr size_t kTournamentBytes = 1 + 1 + 4 * 5 + 3 + 1 + 2;

// Appends values to a string, lowest byte first. The wider writers are built from U8, so the byte
// order does not depend on the machine.
class Writer
{
public:
    void U8(uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // Copies the bit pattern instead of converting the value, so the float reads back exactly.
    void F32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    // The length takes one byte, so the text must be no longer than 255 bytes for the reader to
    // find its end; Parse itself accepts no more than kMaxName or kMaxText.
    void Text(const std::string& s)
    {
        U8(static_cast<uint8_t>(s.size()));
        m_out += s;
    }
    void Bytes(const void* data, size_t size) { m_out.append(static_cast<const char*>(data), size); }
    std::string& Out() { return m_out; }

private:
    std::string m_out;
};

// Reads between two offsets of a string it only refers to, so the string must outlive it. Each
// read checks what is left before it moves, which keeps m_pos at or below m_end and Left from
// wrapping round. A read answers false on failure, so calls can be chained with &&.
class Reader
{
public:
    Reader(const std::string& bytes, size_t begin, size_t end) : m_bytes(bytes), m_pos(begin), m_end(end) {}
    size_t Left() const { return m_end - m_pos; }
    bool U8(uint8_t& v)
    {
        if (Left() < 1)
            return Fail("the file ends early");
        v = static_cast<uint8_t>(m_bytes[m_pos++]);
        return true;
    }
    bool U16(uint16_t& v)
    {
        uint8_t a = 0, b = 0;
        if (!U8(a) || !U8(b))
            return false;
        v = static_cast<uint16_t>(a | (b << 8));
        return true;
    }
    bool U32(uint32_t& v)
    {
        uint16_t a = 0, b = 0;
        if (!U16(a) || !U16(b))
            return false;
        v = static_cast<uint32_t>(a) | (static_cast<uint32_t>(b) << 16);
        return true;
    }
    // The value is stored before its range is tested, so after a failure v may hold the refused
    // number; Parse drops the whole season in that case.
    bool I32(int32_t& v, int32_t low, int32_t high, const char* what)
    {
        uint32_t raw = 0;
        if (!U32(raw))
            return false;
        v = static_cast<int32_t>(raw);
        if (v < low || v > high)
            return Fail(std::string(what) + " is out of range");
        return true;
    }
    bool F32(float& v, float low, float high, const char* what)
    {
        uint32_t bits = 0;
        if (!U32(bits))
            return false;
        std::memcpy(&v, &bits, 4);
        // A NaN would pass both range comparisons, since each is false for it, so isfinite has to
        // be tested as well.
        if (!std::isfinite(v) || v < low || v > high)
            return Fail(std::string(what) + " is out of range");
        return true;
    }
    bool Text(std::string& s, size_t low, size_t high, const char* what)
    {
        uint8_t length = 0;
        if (!U8(length))
            return false;
        if (length < low || length > high)
            return Fail(std::string(what) + " has a length out of range");
        if (Left() < length)
            return Fail(std::string(what) + " runs past the end of the file");
        s.assign(m_bytes, m_pos, length);
        m_pos += length;
        // strncasecmp stops at a NUL, so two names of equal length that differ only after one
        // would be taken for the same golfer.
        if (s.find('\0') != std::string::npos)
            return Fail(std::string(what) + " holds a NUL");
        return true;
    }
    bool Bytes(void* data, size_t size)
    {
        if (Left() < size)
            return Fail("the file ends early");
        std::memcpy(data, m_bytes.data() + m_pos, size);
        m_pos += size;
        return true;
    }
    // A count of records of at least minBytes each must fit in what is left.
    bool Count(size_t count, size_t max, size_t minBytes, const char* what)
    {
        if (count > max)
            return Fail(std::string("too many ") + what);
        // Tested before the caller resizes its list, so a short file cannot ask for a large
        // allocation: 1000 rounds need at least 89000 bytes. The max test comes first and keeps
        // this product small.
        if (count * minBytes > Left())
            return Fail(std::string("more ") + what + " than the file holds");
        return true;
    }
    // Keeps only the first reason, which is the one nearest the cause, and always answers false so
    // that a reader can return it directly.
    bool Fail(const std::string& why)
    {
        if (m_error.empty())
            m_error = why + " (at byte " + std::to_string(m_pos) + ")";
        return false;
    }
    const std::string& Error() const { return m_error; }

private:
    const std::string& m_bytes;
    size_t m_pos;
    size_t m_end;
    std::string m_error;
};

constexpr int32_t kBig = 1000000;

// The order here is the file's order and must stay the same as in ReadRound. The removed mark has
// no field, as Write skips such rounds.
void WriteRound(Writer& w, const SeasonRound& r)
{
    w.Text(r.courseName);
    w.U32(r.courseGuid.Data1);
    w.U16(r.courseGuid.Data2);
    w.U16(r.courseGuid.Data3);
    w.Bytes(r.courseGuid.Data4, sizeof(r.courseGuid.Data4));
    w.I32(r.typeOfPlay);
    w.I32(r.numHoles);
    w.U32(r.rulesOfPlay);
    w.I32(r.mulligans);
    w.I32(r.gimmieDistance);
    w.I32(r.greenSpeed);
    w.I32(r.roughLength);
    w.I32(r.windFactor);
    w.I32(r.skyType);
    w.I32(r.fairwayCondition);
    w.F32(r.greenSpeedFactor);
    w.I32(r.uiConditions);
    w.I32(r.uiWeather);
    w.I32(r.uiCut);
    w.I32(r.uiEligibility);
    w.I32(r.cutPercentage);
    w.I32(r.cutNumPlayers);
    w.I32(r.cutNumStrokes);
}

// Reads the GUID part by part, as WriteRound writes it, so its layout in memory does not matter.
// The locals give the reader variables of the exact width it takes.
bool ReadGuid(Reader& in, GUID& guid)
{
    uint32_t data1 = 0;
    uint16_t data2 = 0, data3 = 0;
    if (!in.U32(data1) || !in.U16(data2) || !in.U16(data3) || !in.Bytes(guid.Data4, sizeof(guid.Data4)))
        return false;
    guid.Data1 = data1;
    guid.Data2 = data2;
    guid.Data3 = data3;
    return true;
}

// The && chain runs from left to right and stops at the first failure, so the order of the terms
// is the order of the bytes. The rules value is taken as it is, without a range.
bool ReadRound(Reader& in, SeasonRound& r)
{
    return in.Text(r.courseName, 0, SeasonData::kMaxText, "a course name") && ReadGuid(in, r.courseGuid) &&
           in.I32(r.typeOfPlay, 0, 255, "a type of play") && in.I32(r.numHoles, 1, 4, "a round's holes") &&
           in.U32(r.rulesOfPlay) && in.I32(r.mulligans, 0, 255, "the mulligans") &&
           in.I32(r.gimmieDistance, 0, 255, "the gimme distance") &&
           in.I32(r.greenSpeed, 0, 16, "the green speed") &&
           in.I32(r.roughLength, 0, 16, "the rough length") && in.I32(r.windFactor, 0, 16, "the wind") &&
           in.I32(r.skyType, 0, 16, "the sky") &&
           in.I32(r.fairwayCondition, 0, 16, "the fairway condition") &&
           in.F32(r.greenSpeedFactor, -1.0f, 1.0f, "the green speed factor") &&
           in.I32(r.uiConditions, 0, 255, "a list row") && in.I32(r.uiWeather, 0, 255, "a list row") &&
           in.I32(r.uiCut, 0, 255, "a list row") && in.I32(r.uiEligibility, 0, 255, "a list row") &&
           in.I32(r.cutPercentage, 0, 100, "the cut percentage") &&
           in.I32(r.cutNumPlayers, 0, SeasonData::kMaxGolfers, "the cut's golfers") &&
           in.I32(r.cutNumStrokes, 0, 1000, "the cut's strokes");
}

void WriteGolferRound(Writer& w, const GolferRound& r)
{
    for (int32_t v :
         {r.strokes, r.par, r.holes, r.putts, r.drives, r.fairways, r.greens, r.birdies, r.driveYards})
        w.I32(v);
}

// The drives must be read before the fairways, because they are the upper limit for them: 14
// drives with 15 fairways are refused.
bool ReadGolferRound(Reader& in, GolferRound& r)
{
    return in.I32(r.strokes, 0, 1000, "a round's strokes") && in.I32(r.par, 0, 200, "a round's par") &&
           in.I32(r.holes, 0, 18, "a round's holes") && in.I32(r.putts, 0, 1000, "a round's putts") &&
           in.I32(r.drives, 0, 18, "a round's drives") &&
           in.I32(r.fairways, 0, r.drives, "a round's fairways") &&
           in.I32(r.greens, 0, 18, "a round's greens") && in.I32(r.birdies, 0, 18, "a round's birdies") &&
           in.I32(r.driveYards, 0, 18 * 1000, "a round's drive yards");
}
} // namespace

// Folds the hash value to 32 bits by combining its upper and lower halves, so both affect the
// result. A length beyond the string is cut to its size.
uint32_t Checksum(const std::string& bytes, size_t length)
{
    Fnv1a fnv;
    fnv.AddBytes(bytes.data(), std::min(length, bytes.size()));
    const uint64_t v = fnv.Value();
    return static_cast<uint32_t>(v ^ (v >> 32));
}

std::string Write(const SeasonData& season)
{
    // Removed rounds are left out and the references to the others follow them up.
    std::vector<int32_t> written(season.rounds.size(), -1);
    int32_t count = 0;
    // Maps each index in memory to its index in the file. With three rounds of which the middle
    // one is removed, written becomes 0, -1, 1, and a tournament's reference to round 2 is stored
    // as 1.
    for (size_t i = 0; i < season.rounds.size(); ++i)
        if (!season.rounds[i].removed)
            written[i] = count++;
    // The body is built apart because the header in front of it holds its length.
    Writer body;
    body.Text(season.name);
    body.U16(static_cast<uint16_t>(count));
    for (const SeasonRound& r : season.rounds)
        if (!r.removed)
            WriteRound(body, r);
    body.U16(static_cast<uint16_t>(season.tournaments.size()));
    for (const SeasonTournament& t : season.tournaments)
    {
        body.Text(t.name);
        body.Text(t.opponents);
        body.I32(t.eventType);
        body.I32(t.purse);
        body.I32(t.month);
        body.I32(t.day);
        body.I32(t.year);
        body.U8(static_cast<uint8_t>((t.inProgress ? kTournamentInProgress : 0) |
                                     (t.completed ? kTournamentCompleted : 0)));
        body.U8(static_cast<uint8_t>(t.currentRound));
        body.U8(static_cast<uint8_t>(t.rounds.size()));
        for (int32_t r : t.rounds)
            body.U16(
                static_cast<uint16_t>(r >= 0 && r < static_cast<int32_t>(written.size()) ? written[r] : 0));
        body.U8(static_cast<uint8_t>(t.eligibility.size()));
        for (const SeasonEligibility& e : t.eligibility)
        {
            body.I32(e.kind);
            body.I32(e.count);
            body.I32(e.flag);
            body.I32(e.eventType);
        }
        body.U16(static_cast<uint16_t>(t.golfers.size()));
        for (const GolferEntry& g : t.golfers)
        {
            body.Text(g.name);
            // The place shares a byte with the missed-cut bit and has seven bits there; the
            // largest, 127, becomes 254 after the shift.
            const int32_t place = std::clamp<int32_t>(g.playoffPlace, 0, SeasonData::kMaxPlayoffPlace);
            body.U8(static_cast<uint8_t>((g.missedCut ? kGolferMissedCut : 0) | (place << kGolferPlayoffShift)));
            // No count is written for these: the reader takes one record for each of the
            // tournament's round references, so g.rounds must have exactly as many entries as
            // t.rounds.
            for (const GolferRound& r : g.rounds)
                WriteGolferRound(body, r);
        }
    }
    Writer file;
    file.Bytes(kMagic, sizeof(kMagic));
    file.U16(kVersion);
    file.U16(season.statsView ? kFlagStatsView : 0);
    file.U32(static_cast<uint32_t>(body.Out().size()));
    file.Out() += body.Out();
    // The checksum is worked out before its own four bytes are appended, so it covers the magic,
    // header and body and nothing else.
    file.U32(Checksum(file.Out(), file.Out().size()));
    return file.Out();
}

// Checks the frame from the outside in (magic, size, version, flags, length, checksum) before it
// reads any record, so that each kind of bad file gets its own reason. The version comes before
// the flags because flags have a meaning only within a known version.
bool Parse(const std::string& bytes, SeasonData& out, std::string& error)
{
    // The size test has to come first: it gives memcmp its eight bytes and keeps the subtractions
    // of the header and checksum sizes below from wrapping round.
    if (bytes.size() < kHeaderBytes + 4 || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
    {
        error = "not a season file";
        return false;
    }
    if (bytes.size() > kMaxFileBytes)
    {
        error = "the season file is too large";
        return false;
    }
    // The results of these reads are not tested, because the size check above already ensures that
    // the header's bytes are there.
    Reader header(bytes, sizeof(kMagic), kHeaderBytes);
    uint16_t version = 0, flags = 0;
    uint32_t bodyLength = 0;
    header.U16(version);
    header.U16(flags);
    header.U32(bodyLength);
    if (version != kVersion)
    {
        error = "a season file of version " + std::to_string(version) + ", which this program does not read";
        return false;
    }
    if ((flags & ~kFlagStatsView) != 0)
    {
        error = "the season file has unknown flags";
        return false;
    }
    if (bodyLength != bytes.size() - kHeaderBytes - 4)
    {
        error = "the season file's length does not match its contents (cut short or run on)";
        return false;
    }
    uint32_t stored = 0;
    Reader trailer(bytes, bytes.size() - 4, bytes.size());
    trailer.U32(stored);
    if (stored != Checksum(bytes, bytes.size() - 4))
    {
        error = "the season file is damaged (its checksum does not match)";
        return false;
    }

    // Everything is read into a local season and moved to out only at the very end, so a failure
    // halfway leaves the caller's season as it was.
    SeasonData s;
    s.statsView = (flags & kFlagStatsView) != 0;
    Reader in(bytes, kHeaderBytes, bytes.size() - 4);
    // Prefers the reader's own message, which names the field and the byte, and falls back on the
    // caller's words when the values were readable but do not fit together.
    auto fail = [&](const std::string& why)
    {
        error = in.Error().empty() ? why : in.Error();
        return false;
    };
    uint16_t count = 0;
    if (!in.Text(s.name, 0, SeasonData::kMaxName, "the season name") || !in.U16(count) ||
        !in.Count(count, SeasonData::kMaxRounds, kRoundBytes, "rounds"))
        return fail("the season header");
    s.rounds.resize(count);
    for (SeasonRound& r : s.rounds)
        if (!ReadRound(in, r))
            return fail("a round");
    if (!in.U16(count) || !in.Count(count, SeasonData::kMaxTournaments, kTournamentBytes, "tournaments"))
        return fail("the tournaments");
    s.tournaments.resize(count);
    for (SeasonTournament& t : s.tournaments)
    {
        uint8_t state = 0, current = 0, refs = 0, entries = 0;
        uint16_t golfers = 0;
        if (!in.Text(t.name, 0, SeasonData::kMaxText, "a tournament name") ||
            !in.Text(t.opponents, 0, SeasonData::kMaxText, "a tournament's opponents") ||
            !in.I32(t.eventType, 0, 7, "an event type") ||
            !in.I32(t.purse, 0, SeasonData::kMaxPurse, "a purse") || !in.I32(t.month, 1, 12, "a month") ||
            !in.I32(t.day, 1, 31, "a day") || !in.I32(t.year, 0, 99, "a year") || !in.U8(state) ||
            !in.U8(current) || !in.U8(refs))
            return fail("a tournament");
        // In progress and completed exclude each other, and unknown bits are refused, as they
        // would be lost when the season is written again. Neither bit set is a valid state.
        if ((state & ~(kTournamentInProgress | kTournamentCompleted)) != 0 ||
            state == (kTournamentInProgress | kTournamentCompleted))
            return fail("a tournament's state is not one of its states");
        t.inProgress = (state & kTournamentInProgress) != 0;
        t.completed = (state & kTournamentCompleted) != 0;
        if (!in.Count(refs, SeasonData::kMaxRoundsPerTournament, 2, "round references"))
            return fail("a tournament's rounds");
        // Rounds count from 1 here. A tournament with 4 references accepts 1 to 4, and one with
        // none accepts only 1, the value a new tournament starts with.
        if (current < 1 || current > std::max<int>(refs, 1))
            return fail("a tournament's current round is outside its rounds");
        t.currentRound = current;
        t.rounds.resize(refs);
        for (int32_t& r : t.rounds)
        {
            uint16_t index = 0;
            if (!in.U16(index))
                return fail("a round reference");
            if (index >= s.rounds.size())
                return fail("a round reference names no round of the season");
            r = index;
        }
        // An eligibility entry is four 4-byte integers, hence the 16 bytes.
        if (!in.U8(entries) || !in.Count(entries, SeasonData::kMaxEligibility, 16, "eligibility entries"))
            return fail("a tournament's eligibility");
        t.eligibility.resize(entries);
        for (SeasonEligibility& e : t.eligibility)
            if (!in.I32(e.kind, 0, 255, "an eligibility kind") ||
                !in.I32(e.count, 1, SeasonData::kMaxGolfers, "an eligibility count") ||
                !in.I32(e.flag, -1, 255, "an eligibility flag") ||
                !in.I32(e.eventType, 0, 7, "an eligibility event type"))
                return fail("an eligibility entry");
        // A golfer takes at least a length byte, a flags byte and one record per round reference:
        // with 4 references that is 2 + 36 * 4 = 146 bytes.
        if (!in.U16(golfers) ||
            !in.Count(golfers, SeasonData::kMaxGolfers, 2 + kGolferRoundBytes * refs, "golfers"))
            return fail("a tournament's golfers");
        t.golfers.resize(golfers);
        for (GolferEntry& g : t.golfers)
        {
            uint8_t golferFlags = 0;
            if (!in.Text(g.name, 1, SeasonData::kMaxText, "a golfer's name") || !in.U8(golferFlags))
                return fail("a golfer");
            g.missedCut = (golferFlags & kGolferMissedCut) != 0;
            // A flags byte of 4 means place 2 and still in; a byte of 1 means no place and out by
            // the cut.
            g.playoffPlace = golferFlags >> kGolferPlayoffShift;
            // Only a completed tournament has had a play-off, and only among golfers still in it.
            if (g.playoffPlace != 0 && (!t.completed || g.missedCut))
                return fail("a golfer has unknown flags (a play-off place where no play-off was played)");
            g.rounds.resize(refs);
            for (GolferRound& r : g.rounds)
                if (!ReadGolferRound(in, r))
                    return fail("a golfer's round");
        }
        // FindGolfer answers the first match, so a second entry under the same name could never be
        // reached by name. Every pair is compared, which the limit of 512 golfers keeps
        // affordable.
        for (size_t i = 0; i < t.golfers.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (SameName(t.golfers[i].name, t.golfers[j].name))
                    return fail("a golfer appears twice in a tournament");
        // Needs all golfers of the tournament with their rounds, so it runs after the loop that
        // reads them.
        if (!PlayoffPlacesFitStrokes(t))
            return fail("a tournament's play-off places contradict its golfers' strokes");
    }
    // The body length was checked against the file, but only this shows that the records fill the
    // body exactly; bytes left over would vanish on the next write.
    if (in.Left() != 0)
        return fail("the season file has bytes after its last tournament");
    out = std::move(s);
    return true;
}
} // namespace SeasonFile
} // namespace Round
