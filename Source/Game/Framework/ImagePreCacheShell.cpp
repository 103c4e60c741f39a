#include "Game/Framework/ImagePreCacheShell.h"

#include "Platform/DXWrap/Texture.h"

#include <cstdint>

namespace
{
// The pictures nearly every front-end screen shows, in loading order.
const int kCommonIds[] = {
    1100,  1101,  1016,  1017,  1022,  1023,  1028,  1029,  1030,  1031,  1032,  1033,  1044,
    1045,  1046,  1047,  1480,  1481,  1484,  1485,  1486,  1490,  1491,  1519,  1520,  1521,
    1522,  1523,  1551,  1553,  1558,  1559,  1562,  1563,  1601,  1623,  1627,  1628,  1629,
    12151, 12150, 12152, 12153, 12155, 12156, 2099,  2100,  2710,  2716,  2550,  2551,
};

// Pictures of the screens opened often but not always. 2111 and 2109 are in the list twice;
// asking the cache twice costs nothing, so the list is kept as it is.
const int kSemiCommonIds[] = {
    1038,  1039,  1482,  1483,  1492,  1493,  1494,  1496,  1497,  1498,  1499,  1501,  1502,
    1571,  1572,  1573,  1574,  1575,  1512,  1513,  1514,  1515,  1516,  1517,  1518,  1680,
    1681,  1701,  1702,  1685,  1684,  1683,  1682,  1622,  1617,  1618,  1620,  1621,  1626,
    1624,  1625,  2111,  2109,  12154, 12157, 12179, 12178, 12177, 12176, 12175, 12174, 12173,
    12171, 12172, 12162, 12161, 12167, 12165, 12166, 12163, 12164, 12160, 2104,  2105,  2101,
    2103,  2130,  2122,  2120,  2121,  2142,  2140,  2141,  2111,  2109,  2107,  2106,  2717,
    2714,  2715,  2711,  2554,  2552,  2553,  2556,  2733,  2731,  2732,  2730,  2725,  2724,
    2723,  2721,  2722,  2720,  2754,  2760,  2761,  2742,  2762,  2763,  2758,  2759,  2766,
    2764,  2765,  2753,
};

static_assert(sizeof(kCommonIds) / sizeof(kCommonIds[0]) == 51, "51 common pictures");
static_assert(sizeof(kSemiCommonIds) / sizeof(kSemiCommonIds[0]) == 107, "107 semi-common pictures");
} // namespace

ImagePreCacheShell::ImagePreCacheShell() {}

void ImagePreCacheShell::AddCommonImages()
{
    m_commonIds.assign(std::begin(kCommonIds), std::end(kCommonIds));
}

void ImagePreCacheShell::AddSemiCommonImages()
{
    m_semiCommonIds.assign(std::begin(kSemiCommonIds), std::end(kSemiCommonIds));
}

void ImagePreCacheShell::Activate()
{
    // The shell has no children, so the tree's own activation has nothing to do.
    AddCommonImages();
    AddSemiCommonImages();
    AddOtherImages();
    m_commonDone = false;
    m_cursor = 0;
}

void ImagePreCacheShell::CacheImage(int bitmapId)
{
    if (TextureCacheC* cache = GetTextureCache())
        cache->GetTexture(static_cast<uint16_t>(bitmapId), nullptr, 0);
}

void ImagePreCacheShell::PreCacheNext()
{
    if (!m_commonDone && m_cursor >= m_commonIds.size())
    {
        // The semi-common list starts in the same step.
        m_commonDone = true;
        m_cursor = 0;
    }
    const std::vector<int>& ids = m_commonDone ? m_semiCommonIds : m_commonIds;
    if (m_cursor >= ids.size())
        return;
    CacheImage(ids[m_cursor]);
    ++m_cursor;
}

bool ImagePreCacheShell::Tick()
{
    PreCacheNext();
    switch (GetCommand())
    {
    case 100:
        OnCommand100();
        break;
    case 101:
        OnCommand101();
        break;
    case 102:
        OnCommand102();
        break;
    default:
        break;
    }
    return CGolfShell::Tick();
}

int ImagePreCacheShell::Deactivate()
{
    // Leaving early must not leave the menus without their common pictures.
    if (!m_commonDone)
    {
        for (; m_cursor < m_commonIds.size(); ++m_cursor)
            CacheImage(m_commonIds[m_cursor]);
        m_commonDone = true;
    }
    return CGolfShell::Deactivate();
}
