// A group's game as a saved game keeps it: the hole in play, every golfer's card, strokes before
// the last stroke, side-bet records and flags, the order of the tee, the wind and the game's random
// source, so that a game stored at any turn plays on as it would have. Records of the second kind
// ("RGS2") also keep every golfer's statistics of the round and of each hole, and those of the
// third ("RGS3") the set-up of the turn under way (club in hand, aim, spin and loft), and those
// of the fourth ("RGS4") who holds the bingo, bango and bongo of the hole in play, and those of the
// fifth ("RGS5") each golfer's total of the rounds before this one in a four-round event, and those
// of the sixth ("RGS6") who struck the hole's last stroke (ready play's order goes on from it);
// records of the earlier kinds still load, their golfers' statistics starting from nothing (first
// kind), the turn broken off starting with the caddie's club (first to second), the hole's points
// from none (first to third), an event's earlier rounds counting nothing (first to fourth) and ready
// play going on as though nobody had struck yet (first to fifth).

#include "Engine/Round/RoundGame.h"

#include "EngineTypes/Player.h"
#include "EngineTypes/RecordChecks.h"
#include "EngineTypes/TBFile.h"
#include "Platform/Win/Clock.h"

#include <cmath>
#include <cstring>

namespace Round
{
namespace
{
const char kStateTag[4] = {'R', 'G', 'S', '6'};
const char kFifthStateTag[4] = {'R', 'G', 'S', '5'};
const char kFourthStateTag[4] = {'R', 'G', 'S', '4'};
const char kThirdStateTag[4] = {'R', 'G', 'S', '3'};
const char kSecondStateTag[4] = {'R', 'G', 'S', '2'};
const char kFirstStateTag[4] = {'R', 'G', 'S', '1'};
// The round's record and one per hole.
const int kStatsRecords = 1 + kHoleCount;
// A counter of one round is small; anything far beyond is not a round of ours.
const int32_t kMaxRoundCounter = 1000000;
const uint16_t kMaxGolfers = 64;
const uint16_t kMaxOrder = 64;
// A card's handicap strokes are those of a golfer's handicap, whose range every reader keeps.
const int kMostPlayingHandicap = PlayingHandicap(RecordChecks::kHighestHandicap);
// A flight's points are a few hundred; anything far beyond is not a flight of ours.
const uint32_t kMaxFlightPoints = 20000;

bool WriteHole(TBFile& f, const CardHole& h)
{
    return f.WriteInt32(h.strokes) && f.WriteInt32(h.par) && f.WriteInt32(h.strokeIndex) &&
           f.WriteInt32(h.putts) && f.WriteUint8(h.fromBunker) && f.WriteUint8(h.inWater) &&
           f.WriteUint8(h.chipIn) && f.WriteUint8(h.teeOnGreen) && f.WriteFloat(h.teeToPin) &&
           f.WriteUint8(h.driveInFairway) && f.WriteFloat(h.driveYards);
}

bool ReadFlag(TBFile& f, bool& v)
{
    uint8_t b = 0;
    if (!f.ReadUint8(b) || b > 1)
        return false;
    v = b != 0;
    return true;
}

bool ReadHole(TBFile& f, CardHole& h)
{
    int32_t strokes, par, index, putts;
    if (!f.ReadInt32(strokes) || !f.ReadInt32(par) || !f.ReadInt32(index) || !f.ReadInt32(putts) ||
        !ReadFlag(f, h.fromBunker) || !ReadFlag(f, h.inWater) || !ReadFlag(f, h.chipIn) ||
        !ReadFlag(f, h.teeOnGreen) || !f.ReadFloat(h.teeToPin) || !ReadFlag(f, h.driveInFairway) ||
        !f.ReadFloat(h.driveYards))
        return false;
    // A card's figures are small: anything else is not a card of ours.
    if (strokes < 0 || strokes > 255 || par < 0 || par > 9 || index < 0 || index > 18 || putts < 0 ||
        putts > 255)
        return false;
    h.strokes = strokes;
    h.par = par;
    h.strokeIndex = index;
    h.putts = putts;
    return true;
}

bool WriteInts(TBFile& f, const std::vector<int>& values)
{
    if (values.size() > kMaxOrder || !f.WriteUint16(static_cast<uint16_t>(values.size())))
        return false;
    for (int v : values)
        if (!f.WriteInt32(v))
            return false;
    return true;
}

bool ReadInts(TBFile& f, std::vector<int>& values, int players)
{
    uint16_t count = 0;
    if (!f.ReadUint16(count) || count > kMaxOrder)
        return false;
    values.clear();
    for (uint16_t i = 0; i < count; ++i)
    {
        int32_t v = 0;
        // Every entry names a golfer of the game.
        if (!f.ReadInt32(v) || v < 0 || v >= players)
            return false;
        values.push_back(v);
    }
    return true;
}

bool InRange(int32_t v, int low, int high)
{
    return v >= low && v <= high;
}

bool ReadRoundCounters(TBFile& f, StatsCounters& c)
{
    if (!f.ReadRecord(c) || c.sandForReg > 1 || c.inBunker > 1 || c.reserved[0] != 0 || c.reserved[1] != 0)
        return false;
    int32_t counters[45];
    static_assert(sizeof(counters) + 4 == sizeof(StatsCounters), "the counters come first");
    std::memcpy(counters, &c, sizeof(counters));
    for (int32_t counter : counters)
        if (!InRange(counter, 0, kMaxRoundCounter))
            return false;
    return true;
}
} // namespace

// The part of the game that a saved game keeps, read whole before any of it is taken.
struct RoundGame::SavedState
{
    int32_t hole = 0, holesStarted = 0, turnPlayer = -1, eliminated = -1, oneSkill = -1, skillWinner = -1;
    bool holeFinished = false, shotSelected = false, chipOff = false, shootoutJudged = false,
         windChanged = false;
    uint64_t random[4] = {};
    float windX = 0, windZ = 0, courseWindX = 0, courseWindZ = 0;
    std::vector<int> teeOrder, chipOffSet;
    std::vector<Golfer> golfers;
    int32_t flightPlayer = -1;
    std::vector<FlightPoint> flight;
    // Per golfer, the round's statistics and each hole's; empty for a record of the first kind.
    std::vector<std::vector<StatsCounters>> stats;
    // Per golfer, the set-up of the turn under way; empty for a record of the earlier kinds.
    std::vector<Golfer::TurnSetup> turns;
    // Bingo, bango and bongo of the hole in play (-1 for a record of the earlier kinds).
    int32_t points[3] = {-1, -1, -1};
    // Who struck the hole's last stroke (-1 for a record of the earlier kinds).
    int32_t lastToPlay = -1;
};

bool RoundGame::SaveState(std::string& out, bool withFlight) const
{
    TBFile f;
    f.OpenBuffer();
    uint64_t random[4];
    if (m_swingPending)
        std::memcpy(random, m_randomBeforeSwing, sizeof(random));
    else
        m_random.GetState(random);
    // A turn whose stroke has been played is over for the order of play: the game takes up the
    // turn the order gives next (which the golfer's finishing it would have given), not that
    // golfer's again.
    const bool turnStruck = ValidPlayer(m_turnPlayer) && m_golfers[size_t(m_turnPlayer)].struck;
    const int turnPlayer = turnStruck ? OrderOfPlay() : m_turnPlayer;
    bool ok = f.WriteBytes(kStateTag, 4) && f.WriteUint16(static_cast<uint16_t>(m_golfers.size())) &&
              f.WriteInt32(m_hole) && f.WriteInt32(m_holesStarted) && f.WriteInt32(turnPlayer) &&
              f.WriteInt32(m_eliminated) && f.WriteInt32(m_oneSkill) && f.WriteInt32(m_skillWinner) &&
              f.WriteUint8(m_holeFinished) && f.WriteUint8(m_shotSelected) && f.WriteUint8(m_chipOff) &&
              f.WriteUint8(m_shootoutJudged) && f.WriteUint8(m_windChanged) &&
              f.WriteBytes(random, sizeof(random)) && f.WriteFloat(m_windX) && f.WriteFloat(m_windZ) &&
              f.WriteFloat(m_courseWindX) && f.WriteFloat(m_courseWindZ) && WriteInts(f, m_teeOrder) &&
              WriteInts(f, m_chipOffSet);
    for (const Golfer& g : m_golfers)
    {
        ok = ok && f.WriteUint8(g.holed) && f.WriteUint8(g.pickedUp) && f.WriteUint8(g.turnStarted) &&
             f.WriteUint8(g.turnFinished || g.struck) && f.WriteUint8(g.lifted) && f.WriteUint8(g.eliminated) &&
             f.WriteUint8(g.chipPending) && f.WriteUint8(g.sideShotPlayed) && f.WriteInt32(g.penalties) &&
             f.WriteFloat(g.lastYards) && f.WriteInt32(g.card.playingHandicap) &&
             f.WriteUint16(static_cast<uint16_t>(g.card.holes.size()));
        for (const CardHole& h : g.card.holes)
            ok = ok && WriteHole(f, h);
        ok = ok && f.WriteRecord(g.liftedFrom) && f.WriteRecord(g.strokeFrom) &&
             f.WriteInt32(g.strokesBefore) && f.WriteInt32(g.puttsBefore) &&
             f.WriteInt32(g.penaltiesBefore) && f.WriteFloat(g.chipDistance) && f.WriteFloat(g.firstToPin) &&
             f.WriteFloat(g.firstYards) && WriteHole(f, g.bets) && WriteHole(f, g.betsBefore);
    }
    for (CPlayer* p : m_players)
        for (int record = 0; record < kStatsRecords; ++record)
        {
            HoleStats* stats = p ? p->GetHoleStats(record) : nullptr;
            ok = ok && stats && f.WriteRecord(stats->Counters());
        }
    // The set-up of a human golfer's turn under way (or taken up from a restore and not yet
    // started again).
    for (size_t i = 0; i < m_golfers.size(); ++i)
    {
        Golfer::TurnSetup turn = m_golfers[i].resumedTurn;
        const Golfer& g = m_golfers[i];
        if (!turn.kept && g.turnStarted && !g.turnFinished && !g.struck && static_cast<int>(i) == m_turnPlayer &&
            m_players[i]->IsLocalHuman())
        {
            const SWINGINFO_MSG& swing = m_players[i]->GetSwing();
            turn.kept = true;
            turn.club = swing.m_club;
            turn.aim = swing.m_aimAngle;
            turn.spin = swing.m_spin;
            turn.loft = swing.m_loft;
        }
        ok = ok && f.WriteUint8(turn.kept ? 1 : 0);
        if (turn.kept)
            ok = ok && f.WriteUint32(turn.club) && f.WriteFloat(turn.aim) && f.WriteFloat(turn.spin) &&
                 f.WriteFloat(turn.loft);
    }
    // Bingo Bango Bongo's points of the hole in play, and as they stood before each golfer's
    // last stroke.
    ok = ok && f.WriteInt32(m_bingo) && f.WriteInt32(m_bango) && f.WriteInt32(m_bongo);
    for (const Golfer& g : m_golfers)
        for (int point : g.pointsBefore)
            ok = ok && f.WriteInt32(point);
    // Each golfer's total of an event's rounds before this one.
    for (const Golfer& g : m_golfers)
        ok = ok && f.WriteInt32(g.carried);
    ok = ok && f.WriteInt32(m_lastToPlay);
    // The stroke a replay shows: the last one struck.
    int shooter = -1;
    if (withFlight)
        for (size_t i = 0; i < m_golfers.size(); ++i)
            if (!m_golfers[i].flight.path.empty() &&
                (shooter < 0 ||
                 m_golfers[i].flight.struckAt - m_golfers[size_t(shooter)].flight.struckAt < 0x80000000u))
                shooter = static_cast<int>(i);
    if (shooter >= 0 && m_golfers[size_t(shooter)].flight.path.size() > kMaxFlightPoints)
        shooter = -1;
    ok = ok && f.WriteUint8(shooter >= 0 ? 1 : 0);
    if (shooter >= 0)
    {
        const std::vector<FlightPoint>& path = m_golfers[size_t(shooter)].flight.path;
        ok = ok && f.WriteInt32(shooter) && f.WriteUint32(static_cast<uint32_t>(path.size()));
        for (const FlightPoint& point : path)
            ok = ok && f.WriteFloat(point.at.x) && f.WriteFloat(point.at.y) && f.WriteFloat(point.at.z) &&
                 f.WriteFloat(point.time);
    }
    if (!ok)
        return false;
    out = f.Data();
    return true;
}

bool RoundGame::ReadState(const std::string& data, SavedState& state)
{
    TBFile f;
    if (!f.OpenMemory(data.data(), data.size()))
        return false;
    char tag[4];
    uint16_t count = 0;
    if (!f.ReadBytes(tag, 4) ||
        (std::memcmp(tag, kStateTag, 4) != 0 && std::memcmp(tag, kFifthStateTag, 4) != 0 &&
         std::memcmp(tag, kFourthStateTag, 4) != 0 &&
         std::memcmp(tag, kThirdStateTag, 4) != 0 && std::memcmp(tag, kSecondStateTag, 4) != 0 &&
         std::memcmp(tag, kFirstStateTag, 4) != 0) ||
        !f.ReadUint16(count) || count == 0 || count > kMaxGolfers)
        return false;
    const bool withLast = std::memcmp(tag, kStateTag, 4) == 0;
    const bool withCarried = withLast || std::memcmp(tag, kFifthStateTag, 4) == 0;
    const bool withPoints = withCarried || std::memcmp(tag, kFourthStateTag, 4) == 0;
    const bool withTurns = withPoints || std::memcmp(tag, kThirdStateTag, 4) == 0;
    const bool withStats = withTurns || std::memcmp(tag, kSecondStateTag, 4) == 0;
    const int players = count;
    if (!f.ReadInt32(state.hole) || !f.ReadInt32(state.holesStarted) || !f.ReadInt32(state.turnPlayer) ||
        !f.ReadInt32(state.eliminated) || !f.ReadInt32(state.oneSkill) || !f.ReadInt32(state.skillWinner) ||
        !ReadFlag(f, state.holeFinished) || !ReadFlag(f, state.shotSelected) || !ReadFlag(f, state.chipOff) ||
        !ReadFlag(f, state.shootoutJudged) || !ReadFlag(f, state.windChanged) ||
        !f.ReadBytes(state.random, sizeof(state.random)) || !f.ReadFloat(state.windX) ||
        !f.ReadFloat(state.windZ) || !f.ReadFloat(state.courseWindX) || !f.ReadFloat(state.courseWindZ) ||
        !ReadInts(f, state.teeOrder, players) || !ReadInts(f, state.chipOffSet, players))
        return false;
    if (!InRange(state.hole, 0, 21) || !InRange(state.holesStarted, 0, 255) ||
        !InRange(state.turnPlayer, -1, players - 1) || !InRange(state.eliminated, -1, players - 1) ||
        !InRange(state.oneSkill, -1, kSkillTypes - 1) || !InRange(state.skillWinner, -1, players - 1))
        return false;
    state.golfers.assign(count, Golfer());
    for (Golfer& g : state.golfers)
    {
        int32_t penalties = 0, handicap = 0;
        uint16_t holes = 0;
        if (!ReadFlag(f, g.holed) || !ReadFlag(f, g.pickedUp) || !ReadFlag(f, g.turnStarted) ||
            !ReadFlag(f, g.turnFinished) || !ReadFlag(f, g.lifted) || !ReadFlag(f, g.eliminated) ||
            !ReadFlag(f, g.chipPending) || !ReadFlag(f, g.sideShotPlayed) || !f.ReadInt32(penalties) ||
            !f.ReadFloat(g.lastYards) || !f.ReadInt32(handicap) || !f.ReadUint16(holes) || holes != 18 ||
            !InRange(penalties, 0, 255) || !InRange(handicap, 0, kMostPlayingHandicap))
            return false;
        g.penalties = penalties;
        g.card.playingHandicap = handicap;
        for (CardHole& h : g.card.holes)
            if (!ReadHole(f, h))
                return false;
        int32_t strokes = 0, putts = 0, penaltiesBefore = 0;
        if (!f.ReadRecord(g.liftedFrom) || !f.ReadRecord(g.strokeFrom) || !f.ReadInt32(strokes) ||
            !f.ReadInt32(putts) || !f.ReadInt32(penaltiesBefore) || !f.ReadFloat(g.chipDistance) ||
            !f.ReadFloat(g.firstToPin) || !f.ReadFloat(g.firstYards) || !ReadHole(f, g.bets) ||
            !ReadHole(f, g.betsBefore) || !InRange(strokes, 0, 255) || !InRange(putts, 0, 255) ||
            !InRange(penaltiesBefore, 0, 255))
            return false;
        g.strokesBefore = strokes;
        g.puttsBefore = putts;
        g.penaltiesBefore = penaltiesBefore;
    }
    if (withStats)
    {
        state.stats.assign(count, std::vector<StatsCounters>(kStatsRecords));
        for (std::vector<StatsCounters>& golfer : state.stats)
            for (StatsCounters& c : golfer)
                if (!ReadRoundCounters(f, c))
                    return false;
    }
    if (withTurns)
    {
        state.turns.assign(count, Golfer::TurnSetup());
        for (Golfer::TurnSetup& turn : state.turns)
        {
            if (!ReadFlag(f, turn.kept))
                return false;
            // A club is a place in the bag; an aim, a spin and a loft are finite.
            if (turn.kept &&
                (!f.ReadUint32(turn.club) || turn.club >= static_cast<uint32_t>(kClubCount) ||
                 !f.ReadFloat(turn.aim) || !f.ReadFloat(turn.spin) || !f.ReadFloat(turn.loft) ||
                 !std::isfinite(turn.aim) || !std::isfinite(turn.spin) || !std::isfinite(turn.loft)))
                return false;
        }
    }
    if (withPoints)
    {
        // A point is held by a golfer of the game, by nobody yet (-1) or by nobody at all (-2).
        auto readPoint = [&](int32_t& point) { return f.ReadInt32(point) && InRange(point, -2, players - 1); };
        for (int32_t& point : state.points)
            if (!readPoint(point))
                return false;
        for (Golfer& g : state.golfers)
            for (int& before : g.pointsBefore)
            {
                int32_t point = 0;
                if (!readPoint(point))
                    return false;
                before = point;
            }
    }
    if (withCarried)
        for (Golfer& g : state.golfers)
        {
            // Strokes, points, a match's holes or skins' money of three rounds: far below this.
            int32_t carried = 0;
            if (!f.ReadInt32(carried) || !InRange(carried, -kMaxRoundCounter, kMaxRoundCounter))
                return false;
            g.carried = carried;
        }
    if (withLast && (!f.ReadInt32(state.lastToPlay) || !InRange(state.lastToPlay, -1, players - 1)))
        return false;
    bool hasFlight = false;
    if (!ReadFlag(f, hasFlight))
        return false;
    if (hasFlight)
    {
        uint32_t points = 0;
        if (!f.ReadInt32(state.flightPlayer) || !InRange(state.flightPlayer, 0, players - 1) ||
            !f.ReadUint32(points) || points == 0 || points > kMaxFlightPoints || points > f.Remaining() / 16)
            return false;
        state.flight.resize(points);
        for (FlightPoint& point : state.flight)
            if (!f.ReadFloat(point.at.x) || !f.ReadFloat(point.at.y) || !f.ReadFloat(point.at.z) ||
                !f.ReadFloat(point.time))
                return false;
    }
    return f.AtEnd();
}

bool RoundGame::CheckState(const std::string& data)
{
    SavedState state;
    return ReadState(data, state);
}

bool RoundGame::StateFitsRound(const std::string& data, const RoundHoles& holes, int firstHoleNumber,
                               bool playoff, const std::vector<const CPlayer*>& golfers)
{
    SavedState state;
    if (!ReadState(data, state))
        return false;
    // Before the first hole the game has no hole yet.
    if (state.hole == 0)
        return true;
    if (!holes.Contains(state.hole))
        return false;
    // A practice hole is played over and over under one number: its card has no order to check.
    // A group whose golfers are not the state's is started afresh by the game itself.
    if (holes.IsPractice() || playoff || golfers.size() != state.golfers.size())
        return true;
    // The round's block of the card: a later round of a four-round event is numbered on from the
    // rounds before it, whose holes stay on the card below the block.
    const bool onTheCard = firstHoleNumber >= 1 && firstHoleNumber < kStrokeEntries;
    const int before = onTheCard ? (firstHoleNumber - 1) / kHoleCount * kHoleCount : 0;
    const int played = state.hole - holes.first + 1;
    for (const CPlayer* golfer : golfers)
    {
        if (!golfer)
            return false;
        bool byNumber = true;
        bool byCount = before == 0;
        for (int entry = before + 1; entry < kStrokeEntries; ++entry)
        {
            if (golfer->GetStrokesEntry(entry) == 0)
                continue;
            const int hole = entry - before;
            byNumber = byNumber && hole >= holes.first && hole <= state.hole;
            byCount = byCount && hole <= played;
        }
        if (!byNumber && !byCount)
            return false;
    }
    return true;
}

bool RoundGame::Resume(const std::string& data)
{
    SavedState state;
    if (!ReadState(data, state) || state.golfers.size() != m_players.size())
        return Start();
    // Start clears the golfers' round; what the saved game gave them is put back after it.
    std::vector<BasePlayer> kept;
    for (CPlayer* p : m_players)
        kept.push_back(*p->GetBase());
    if (!Start())
        return false;
    for (size_t i = 0; i < m_players.size(); ++i)
    {
        BasePlayer base = kept[i];
        base.m_gameId = m_players[i]->GetBase()->m_gameId;
        base.m_playerIndex = m_players[i]->GetBase()->m_playerIndex;
        m_players[i]->CopyGameBase(base);
    }
    if (!RestoreState(data))
        return false;
    RenumberRestoredCards();
    // A game saved before the golfers' records kept their score to par has none to trust.
    ScoreToParFromCards();
    return true;
}

void RoundGame::RenumberRestoredCards()
{
    // Only a game on one of its holes has a card to keep on.
    if (m_hole < m_holes.first || m_hole > m_holes.last)
        return;
    // Games saved while the running hole counted the holes played kept the strokes of the round's
    // n-th hole under n (and the hole in play's count as the running hole), whatever hole the round
    // began on, and nothing beyond that count: such a card moves to the holes' own numbers. A card
    // of the holes' numbers never has that count as its running hole unless the two numberings are
    // one (a round from hole 1).
    const int shift = RunningHoleNumber(m_holes.first) - 1;
    const int counted = m_hole - m_holes.first + 1;
    bool counts = false;
    bool beyond = false;
    for (CPlayer* p : m_players)
    {
        counts = counts || p->RunningHoleNumber() == counted;
        for (int entry = counted + 1; entry < kStrokeEntries; ++entry)
            beyond = beyond || p->GetStrokesEntry(entry) != 0;
    }
    counts = counts && !beyond;
    for (CPlayer* p : m_players)
    {
        if (counts && shift > 0)
        {
            for (int entry = kStrokeEntries - 1; entry >= 1; --entry)
                p->SetStrokesEntry(entry, entry - shift >= 1 ? p->GetStrokesEntry(entry - shift) : 0);
        }
        p->SetRunningHoleNumber(RunningHoleNumber(m_hole));
    }
}

bool RoundGame::RestoreState(const std::string& data)
{
    SavedState state;
    if (!ReadState(data, state) || state.golfers.size() != m_golfers.size())
        return false;
    m_hole = state.hole;
    m_holesStarted = state.holesStarted;
    m_turnPlayer = state.turnPlayer;
    m_lastToPlay = state.lastToPlay;
    m_eliminated = state.eliminated;
    m_oneSkill = state.oneSkill;
    m_skillWinner = state.skillWinner;
    m_holeFinished = state.holeFinished;
    m_shotSelected = state.shotSelected;
    m_chipOff = state.chipOff;
    m_shootoutJudged = state.shootoutJudged;
    m_windChanged = state.windChanged;
    m_random.SetState(state.random);
    m_swingPending = false;
    m_windX = state.windX;
    m_windZ = state.windZ;
    m_courseWindX = state.courseWindX;
    m_courseWindZ = state.courseWindZ;
    m_teeOrder = state.teeOrder;
    m_chipOffSet = state.chipOffSet;
    m_bingo = state.points[0];
    m_bango = state.points[1];
    m_bongo = state.points[2];
    for (size_t i = 0; i < m_golfers.size(); ++i)
    {
        Golfer& g = state.golfers[i];
        g.flight = Flight();
        if (!state.turns.empty())
            g.resumedTurn = state.turns[i];
        m_golfers[i] = std::move(g);
        // The statistics of the holes played before the save count in the round as it goes on.
        if (!state.stats.empty())
            for (int record = 0; record < kStatsRecords; ++record)
                if (HoleStats* stats = m_players[i]->GetHoleStats(record))
                    stats->Counters() = state.stats[i][size_t(record)];
    }
    // A replay's stroke waits to be flown again (struck long ago on the process clock).
    m_replayPlayer = state.flightPlayer;
    if (m_replayPlayer >= 0)
    {
        m_golfers[size_t(m_replayPlayer)].flight.path = std::move(state.flight);
        m_golfers[size_t(m_replayPlayer)].flight.struckAt = GetTickCount() - 0x40000000u;
    }
    if (m_hole > 0)
        m_setup = LoadHole(m_hole);
    return true;
}

bool RoundGame::ReplayShot(int player)
{
    if (!ValidPlayer(player))
        return false;
    if (m_golfers[size_t(player)].flight.path.empty())
        player = m_replayPlayer;
    if (!ValidPlayer(player) || m_golfers[size_t(player)].flight.path.empty())
        return false;
    m_golfers[size_t(player)].flight.struckAt = GetTickCount();
    m_golfers[size_t(player)].flight.trailEnded = false;
    return true;
}
} // namespace Round
