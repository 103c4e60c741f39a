/*
 * Checks the order in which a shell loads pictures into the texture cache, one per tick. The
 * recording subclass notes each number and then lets the base class load it, so the requests and
 * the cache count can be compared. The record belongs to the fixture because removing the shell
 * can cause more loading.
 */
#include "Game/Framework/ImagePreCacheShell.h"
#include "Platform/DXWrap/Texture.h"
#include "ScreenFixture.h"

#include <algorithm>

namespace
{
// Notes every picture asked for, in order, in a record that outlives it, and still fills the
// cache.
class RecordingPreCache : public ImagePreCacheShell
{
public:
    explicit RecordingPreCache(std::vector<int>* requested) : m_requested(*requested) {}

protected:
    void CacheImage(int bitmapId) override
    {
        m_requested.push_back(bitmapId);
        ImagePreCacheShell::CacheImage(bitmapId);
    }

private:
    std::vector<int>& m_requested;
};

class ImagePreCacheTest : public ScreenTest
{
protected:
    ImagePreCacheTest()
    {
        // The cache is emptied before and after each case, since pictures left by another would
        // spoil the counts.
        DeleteTextureCache();
        m_preCache = new RecordingPreCache(&m_requested);
        m_preCache->PostCommand(100);
        m_top->AddShell(m_preCache);
    }
    ~ImagePreCacheTest() override { DeleteTextureCache(); }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(m_top->TickShell(m_preCache));
    }

    std::vector<int> m_requested;
    RecordingPreCache* m_preCache;
};

TEST_F(ImagePreCacheTest, OnePicturePerStepFirstTheCommonThenTheSemiCommonOnes)
{
    const std::vector<int>& common = m_preCache->GetCommonIds();
    const std::vector<int>& semi = m_preCache->GetSemiCommonIds();
    ASSERT_EQ(common.size(), 51u);
    ASSERT_EQ(semi.size(), 107u);
    EXPECT_EQ(common.front(), 1100);
    EXPECT_EQ(common.back(), 2551);
    EXPECT_EQ(semi.front(), 1038);
    EXPECT_EQ(semi.back(), 2753);

    Ticks(1);
    EXPECT_EQ(m_requested, std::vector<int>{1100});
    EXPECT_EQ(GetTextureCache()->GetCount(), 1);
    Ticks(50);
    EXPECT_EQ(m_requested, common);
    EXPECT_FALSE(m_preCache->IsCommonDone());
    Ticks(1);
    EXPECT_TRUE(m_preCache->IsCommonDone());
    EXPECT_EQ(m_requested.back(), 1038);

    // With the 52 ticks above this makes 158, one for each of the 51 + 107 entries.
    Ticks(106);
    std::vector<int> all = common;
    all.insert(all.end(), semi.begin(), semi.end());
    EXPECT_EQ(m_requested, all);
    // 2111 and 2109 stand twice in the list and are asked for twice; the cache keeps one each.
    EXPECT_EQ(std::count(all.begin(), all.end(), 2111), 2);
    EXPECT_EQ(std::count(all.begin(), all.end(), 2109), 2);
    // 158 requests less the two repeats leave 156 pictures.
    EXPECT_EQ(GetTextureCache()->GetCount(), 156);

    // Then it idles until its parent removes it.
    Ticks(20);
    EXPECT_EQ(m_requested.size(), 158u);
}

TEST_F(ImagePreCacheTest, LeavingEarlyLoadsTheRestOfTheCommonPicturesAtOnce)
{
    Ticks(10);
    // Copied, because it is compared after the shell has been removed.
    std::vector<int> common = m_preCache->GetCommonIds();
    m_top->RemoveShell(m_preCache);
    EXPECT_EQ(m_requested, common);
}

TEST_F(ImagePreCacheTest, LeavingAfterTheCommonPicturesLoadsNothingMore)
{
    // 60 ticks cover the 51 common pictures and 9 semi-common ones.
    Ticks(60);
    m_top->RemoveShell(m_preCache);
    EXPECT_EQ(m_requested.size(), 60u);
}
} // namespace
