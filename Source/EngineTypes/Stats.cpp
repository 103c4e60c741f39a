#include "EngineTypes/Stats.h"

#include <cstring>

void CommonStats::Clear()
{
    std::memset(&m_counters, 0, sizeof(m_counters));
}

void PlayerStats::Clear()
{
    CommonStats::Clear();
    m_career = CareerTotals{};
}

float PlayerStats::AverageScore() const
{
    // The average of the finished rounds; before the first one, the holes so far scaled to 18.
    if (m_counters.rounds > 0 && m_counters.holes >= int64_t{18} * m_counters.rounds)
        return Ratio(int64_t{18} * m_counters.strokes, m_counters.holes);
    return CommonStats::AverageScore();
}

void PlayerStats::AfterStrokeStats(const StrokeInfo& stroke)
{
    // A drive is the tee shot of a par 4 or par 5.
    if (stroke.strokeNumber == 1 && stroke.par >= 4)
    {
        m_counters.drives = SaturatingAdd(m_counters.drives, 1);
        m_counters.driveDistance = SaturatingAdd(m_counters.driveDistance, stroke.yards);
        if (stroke.onFairway)
        {
            m_counters.fairwayDrives = SaturatingAdd(m_counters.fairwayDrives, 1);
            if (stroke.yards > m_career.longestDrive)
                m_career.longestDrive = stroke.yards;
        }
    }
    if (stroke.isPutt)
        m_counters.putts = SaturatingAdd(m_counters.putts, 1);
    if (stroke.fromBunker && !stroke.isPutt)
    {
        // A sand save is possible when the ball can still go down in par from here.
        m_counters.sandForReg = (stroke.strokeNumber < stroke.par) ? 1 : 0;
        m_counters.inBunker = 1;
    }
    else
    {
        m_counters.inBunker = 0;
    }
}

void PlayerStats::InHoleStats(const HoleResult& hole)
{
    // Worked out wide: the strokes and the par come from the round engine as they are.
    const int64_t toPar = static_cast<int64_t>(hole.strokes) - hole.par;
    StatsCounters& c = m_counters;
    c.holes = SaturatingAdd(c.holes, 1);
    c.strokes = SaturatingAdd(c.strokes, hole.strokes);
    c.parTotal = SaturatingAdd(c.parTotal, hole.par);
    c.roundStrokes = SaturatingAdd(c.roundStrokes, hole.strokes);
    if (hole.strokes == 1)
        c.holesInOne = SaturatingAdd(c.holesInOne, 1);
    else if (toPar <= -3)
        c.doubleEagles = SaturatingAdd(c.doubleEagles, 1);
    else if (toPar == -2)
        c.eagles = SaturatingAdd(c.eagles, 1);
    else if (toPar == -1)
        c.birdies = SaturatingAdd(c.birdies, 1);
    else if (toPar == 0)
        c.pars = SaturatingAdd(c.pars, 1);
    else if (toPar == 1)
        c.bogeys = SaturatingAdd(c.bogeys, 1);
    else if (toPar == 2)
        c.doubleBogeys = SaturatingAdd(c.doubleBogeys, 1);
    else
        c.others = SaturatingAdd(c.others, 1);
    if (hole.greenInRegulation)
        c.regulationGreens = SaturatingAdd(c.regulationGreens, 1);
    else
    {
        c.scrambleChances = SaturatingAdd(c.scrambleChances, 1);
        if (toPar <= 0)
            c.scrambles = SaturatingAdd(c.scrambles, 1);
    }
    if (c.sandForReg)
    {
        c.sandChances = SaturatingAdd(c.sandChances, 1);
        if (toPar <= 0)
            c.sandSaves = SaturatingAdd(c.sandSaves, 1);
        c.sandForReg = 0;
    }
    if (hole.chipIn)
        c.chipIns = SaturatingAdd(c.chipIns, 1);
    switch (hole.par)
    {
    case 3:
        c.par3Holes = SaturatingAdd(c.par3Holes, 1);
        c.par3Strokes = SaturatingAdd(c.par3Strokes, hole.strokes);
        break;
    case 4:
        c.par4Holes = SaturatingAdd(c.par4Holes, 1);
        c.par4Strokes = SaturatingAdd(c.par4Strokes, hole.strokes);
        break;
    case 5:
        c.par5Holes = SaturatingAdd(c.par5Holes, 1);
        c.par5Strokes = SaturatingAdd(c.par5Strokes, hole.strokes);
        break;
    default:
        break;
    }
    if (hole.lastHoleOfRound)
    {
        if (IsWholeRound(hole.roundHoles))
        {
            c.rounds = SaturatingAdd(c.rounds, 1);
            if (IsBetterRound(c.roundStrokes, c.bestRound))
                c.bestRound = c.roundStrokes;
        }
        c.roundStrokes = 0;
    }
}

int PlayerStats::CalHandicap() const
{
    if (m_counters.holes == 0)
        return 0;
    // In floating point, so that no difference or product of stored counters can overflow; the
    // result is kept within the int it is answered in.
    const double over = static_cast<double>(m_counters.strokes) - static_cast<double>(m_counters.parTotal);
    const double tenths = 18.0 * over / m_counters.holes * 0.96 * 10.0;
    const double rounded = tenths + (tenths >= 0 ? 0.5 : -0.5);
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int>(rounded);
}

bool PlayerStats::IsMasterPlayer() const
{
    return m_counters.rounds >= 20 && m_counters.strokes <= m_counters.parTotal;
}

void HoleStats::AfterStrokeStats(const StrokeInfo& stroke)
{
    // A hole record counts its strokes as they are played, so that a mulligan can take one back.
    PlayerStats::AfterStrokeStats(stroke);
    m_counters.strokes = SaturatingAdd(m_counters.strokes, 1);
    m_counters.roundStrokes = SaturatingAdd(m_counters.roundStrokes, 1);
}

void HoleStats::InHoleStats(const HoleResult& hole)
{
    // The strokes played were counted one by one; at the hole-out the score stands for them, so
    // that penalty strokes count here as they count in the career record. A hole record counts its
    // own hole only: rounds are the career record's business.
    const int64_t beforeThisHole = static_cast<int64_t>(m_counters.strokes) - m_counters.roundStrokes;
    HoleResult single = hole;
    single.lastHoleOfRound = false;
    PlayerStats::InHoleStats(single);
    m_counters.strokes = SaturateToInt32(beforeThisHole + hole.strokes);
    m_counters.roundStrokes = 0;
}

void HoleStats::Mulligan()
{
    if (m_counters.strokes > 0)
        --m_counters.strokes;
    if (m_counters.roundStrokes > 0)
        --m_counters.roundStrokes;
}
