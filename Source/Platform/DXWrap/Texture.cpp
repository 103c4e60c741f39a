#include "Platform/DXWrap/Texture.h"

#include "Platform/Win/Files.h"

#include <map>
#include <mutex>

namespace
{
std::mutex g_cacheMutex;
std::map<int, std::unique_ptr<CachableTextureC>> g_cache;
TextureCacheC g_textureCache;
} // namespace

bool CachableTextureC::Load(int bitmapId, HINSTANCE instance, int flags)
{
    auto picture = std::make_shared<Picture>();
    if (!Bitmaps::Load(instance ? instance : GetBmpInstance(), bitmapId, *picture))
    {
        Release();
        return false;
    }
    m_picture = picture;
    m_bitmapId = bitmapId;
    m_fileName.clear();
    return true;
}

bool CachableTextureC::LoadFromFile(const char* path, int flags)
{
    if (!path || !*path || _access(path, 0) != 0)
        return false;
    auto picture = std::make_shared<Picture>();
    picture->Create(Bitmaps::DefaultWidth, Bitmaps::DefaultHeight);
    picture->Fill(0, 0, picture->width, picture->height, 0x808890);
    picture->Fill(2, 2, picture->width - 2, picture->height - 2, 0xC8CCD4);
    m_picture = picture;
    m_bitmapId = 0;
    m_fileName = path;
    return true;
}

void CachableTextureC::Release()
{
    m_picture.reset();
    m_bitmapId = 0;
    m_fileName.clear();
}

CachableTextureC* TextureCacheC::GetTexture(int bitmapId, HINSTANCE instance, int flags)
{
    std::lock_guard<std::mutex> hold(g_cacheMutex);
    auto it = g_cache.find(bitmapId);
    if (it != g_cache.end())
        return it->second.get();
    auto texture = std::make_unique<CachableTextureC>();
    if (!texture->Load(bitmapId, instance, flags))
        return nullptr;
    CachableTextureC* result = texture.get();
    g_cache[bitmapId] = std::move(texture);
    return result;
}

int TextureCacheC::GetCount() const
{
    std::lock_guard<std::mutex> hold(g_cacheMutex);
    return static_cast<int>(g_cache.size());
}

TextureCacheC* GetTextureCache()
{
    return &g_textureCache;
}

void DeleteTextureCache()
{
    std::lock_guard<std::mutex> hold(g_cacheMutex);
    g_cache.clear();
}
