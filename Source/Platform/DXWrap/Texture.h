#pragma once
// Textures: pictures loaded for drawing, by bitmap number or from a picture file, and the
// process's texture cache that keeps one texture per bitmap number.

#include "Platform/Image/Image.h"
#include "Platform/Win/WinTypes.h"

#include <memory>
#include <string>

class CachableTextureC
{
public:
    CachableTextureC() = default;
    virtual ~CachableTextureC() = default;
    CachableTextureC(const CachableTextureC&) = delete;
    CachableTextureC& operator=(const CachableTextureC&) = delete;

    // Loads the picture of a bitmap number from an instance (the bitmap library's when null).
    // False, and the texture left empty, for a number that names no picture.
    bool Load(int bitmapId, HINSTANCE instance = nullptr, int flags = 0);
    // Loads a picture file (a program path, mapped like every other). The build reads no
    // picture formats: an existing file gets a placeholder picture of the default size that
    // carries no number. False, and the texture left as it was, when the file does not exist.
    bool LoadFromFile(const char* path, int flags);
    void Release();

    bool IsLoaded() const { return m_picture != nullptr; }
    int GetWidth() const { return m_picture ? m_picture->width : 0; }
    int GetHeight() const { return m_picture ? m_picture->height : 0; }
    // The bitmap number, 0 for a picture file or an empty texture.
    int GetBitmapId() const { return m_bitmapId; }
    const std::string& GetFileName() const { return m_fileName; }
    const Picture* GetPicture() const { return m_picture.get(); }
    std::shared_ptr<const Picture> SharePicture() const { return m_picture; }

private:
    std::shared_ptr<const Picture> m_picture;
    int m_bitmapId = 0;
    std::string m_fileName;
};

// The process's cache: one texture per bitmap number, made on first request and kept until
// DeleteTextureCache.
class TextureCacheC
{
public:
    // The cached texture of a number (loaded now when missing); null for a number that names
    // no picture. The cache owns the texture.
    CachableTextureC* GetTexture(int bitmapId, HINSTANCE instance, int flags);
    int GetCount() const;
};

TextureCacheC* GetTextureCache();
// Deletes every cached texture; pointers handed out before are no longer valid.
void DeleteTextureCache();
