#include "EngineTypes/Stats.h"

#include <cstring>

void CommonStats::Clear()
{
    std::memset(&m_counters, 0, sizeof(m_counters));
}

float PlayerStats::AverageScore() const
{
    // The average of the finished rounds; before the first one, the holes so far scaled to 18.
    if (m_counters.rounds > 0 && m_counters.holes >= 18 * m_counters.rounds)
        return Ratio(m_counters.strokes * 18, m_counters.holes);
    return CommonStats::AverageScore();
}

void PlayerStats::AfterStrokeStats(const StrokeInfo& stroke)
{
    // A drive is the tee shot of a par 4 or par 5.
    if (stroke.strokeNumber == 1 && stroke.par >= 4)
    {
        ++m_counters.drives;
        m_counters.driveDistance += stroke.yards;
        if (stroke.onFairway)
            ++m_counters.fairwayDrives;
    }
    if (stroke.isPutt)
        ++m_counters.putts;
    if (stroke.fromBunker && !stroke.isPutt)
    {
        // A sand save is possible when the ball can still go down in par from here.
        m_counters.sandForReg = (stroke.strokeNumber <= stroke.par - 1) ? 1 : 0;
        m_counters.inBunker = 1;
    }
    else
    {
        m_counters.inBunker = 0;
    }
}

void PlayerStats::InHoleStats(const HoleResult& hole)
{
    const int toPar = hole.strokes - hole.par;
    ++m_counters.holes;
    m_counters.strokes += hole.strokes;
    m_counters.parTotal += hole.par;
    m_counters.roundStrokes += hole.strokes;
    if (hole.strokes == 1)
        ++m_counters.holesInOne;
    else if (toPar <= -3)
        ++m_counters.doubleEagles;
    else if (toPar == -2)
        ++m_counters.eagles;
    else if (toPar == -1)
        ++m_counters.birdies;
    else if (toPar == 0)
        ++m_counters.pars;
    else if (toPar == 1)
        ++m_counters.bogeys;
    else if (toPar == 2)
        ++m_counters.doubleBogeys;
    else
        ++m_counters.others;
    if (hole.greenInRegulation)
        ++m_counters.regulationGreens;
    else
    {
        ++m_counters.scrambleChances;
        if (toPar <= 0)
            ++m_counters.scrambles;
    }
    if (m_counters.sandForReg)
    {
        ++m_counters.sandChances;
        if (toPar <= 0)
            ++m_counters.sandSaves;
        m_counters.sandForReg = 0;
    }
    if (hole.chipIn)
        ++m_counters.chipIns;
    switch (hole.par)
    {
    case 3:
        ++m_counters.par3Holes;
        m_counters.par3Strokes += hole.strokes;
        break;
    case 4:
        ++m_counters.par4Holes;
        m_counters.par4Strokes += hole.strokes;
        break;
    case 5:
        ++m_counters.par5Holes;
        m_counters.par5Strokes += hole.strokes;
        break;
    default:
        break;
    }
    if (hole.lastHoleOfRound)
    {
        ++m_counters.rounds;
        if (m_counters.bestRound == 0 || m_counters.roundStrokes < m_counters.bestRound)
            m_counters.bestRound = m_counters.roundStrokes;
        m_counters.roundStrokes = 0;
    }
}

int PlayerStats::CalHandicap() const
{
    if (m_counters.holes == 0)
        return 0;
    const double overPer18 = 18.0 * (m_counters.strokes - m_counters.parTotal) / m_counters.holes;
    const double handicap = overPer18 * 0.96;
    return static_cast<int>(handicap * 10.0 + (handicap >= 0 ? 0.5 : -0.5));
}

bool PlayerStats::IsMasterPlayer() const
{
    return m_counters.rounds >= 20 && m_counters.strokes <= m_counters.parTotal;
}

void HoleStats::AfterStrokeStats(const StrokeInfo& stroke)
{
    // A hole record counts its strokes as they are played, so that a mulligan can take one back.
    PlayerStats::AfterStrokeStats(stroke);
    ++m_counters.strokes;
    ++m_counters.roundStrokes;
}

void HoleStats::InHoleStats(const HoleResult& hole)
{
    // The strokes were counted stroke by stroke; the hole-out adds the rest. A hole record counts
    // its own hole only: rounds are the career and round records' business.
    const int strokes = m_counters.strokes;
    const int roundStrokes = m_counters.roundStrokes;
    HoleResult single = hole;
    single.lastHoleOfRound = false;
    PlayerStats::InHoleStats(single);
    m_counters.strokes = strokes;
    m_counters.roundStrokes = roundStrokes;
}

void HoleStats::Mulligan()
{
    if (m_counters.strokes > 0)
        --m_counters.strokes;
    if (m_counters.roundStrokes > 0)
        --m_counters.roundStrokes;
}
