#pragma once
// Textures: pictures loaded for drawing, by bitmap number or from a picture file, and the
// process's texture cache that keeps one texture per bitmap number.

#include "Platform/Image/Image.h"
#include "Platform/Win/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// ----- Pixel formats of textures the engine paints (the display library's format codes) -----
enum TextureFormat : int
{
    TEXFMT_NONE = 0,
    TEXFMT_A8R8G8B8 = 21, // 32 bits: alpha, red, green, blue of 8 bits each
    TEXFMT_R5G6B5 = 23,   // 16 bits: red 5, green 6, blue 5; always opaque
    TEXFMT_A1R5G5B5 = 25, // 16 bits: alpha 1 (the top bit), red, green and blue of 5 bits each
};
// Bytes per pixel of a format, 0 for one this build does not know.
int TextureFormatBytes(int format);
// A pixel value of a format as 0xAARRGGBB, and back (the low bits of each channel are dropped).
uint32_t TexturePixelToArgb(int format, uint32_t value);
uint32_t TextureArgbToPixel(int format, uint32_t argb);

// What a lock of a texture's pixels gives: rows of pitch bytes from the top.
struct TextureLock
{
    int pitch = 0;
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
};
// ----- end of the pixel formats block -----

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
    // Loads a picture file (a program path, mapped like every other). A PNG file is read as it
    // is; any other existing file (a format this build does not read, or a damaged picture) gets
    // a placeholder picture of the default size that carries no number. False, and the texture
    // left as it was, when the file does not exist. A picture larger than the game shows
    // (kMaxFilePictureSide) gets the placeholder too. Why a file got the placeholder is said on
    // standard error and kept in LoadError.
    bool LoadFromFile(const char* path, int flags);
    const std::string& LoadError() const { return m_loadError; }
    void Release();

    bool IsLoaded() const { return m_picture != nullptr; }
    int GetWidth() const { return m_picture ? m_picture->width : 0; }
    int GetHeight() const { return m_picture ? m_picture->height : 0; }
    // The bitmap number, 0 for a picture file or an empty texture.
    int GetBitmapId() const { return m_bitmapId; }
    const std::string& GetFileName() const { return m_fileName; }
    const Picture* GetPicture() const { return m_picture.get(); }
    std::shared_ptr<const Picture> SharePicture() const { return m_picture; }

    // ----- Pixels the engine paints (the overhead picture of a hole) -----
    // Makes an empty texture of a size and format, all pixels 0 (transparent where the format
    // has alpha). False, and the texture left as it was, for a size outside 1..4096 or a format
    // this build does not know.
    bool Create(int width, int height, int format);
    int GetFormat() const { return m_format; }
    // Gives the pixels for reading and writing; false for a texture without pixels of its own
    // (a loaded picture) or one locked already. Unlock shows what was written: the picture
    // handed out before keeps the old pixels, SharePicture gives the new ones.
    bool Lock(TextureLock& out);
    void Unlock();
    bool IsLocked() const { return m_locked; }
    // One pixel as 0xAARRGGBB, read through the texture's format; false outside the texture or
    // without pixels.
    bool ReadPixel(int x, int y, uint32_t* argb) const;
    // ----- end of the painted pixels block -----

private:
    std::shared_ptr<const Picture> m_picture;
    std::vector<uint8_t> m_pixels;
    int m_format = TEXFMT_NONE;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    bool m_locked = false;
    int m_bitmapId = 0;
    std::string m_fileName;
    std::string m_loadError;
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
