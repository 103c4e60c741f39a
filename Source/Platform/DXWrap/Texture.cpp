/*
 * Turns bitmap numbers, PNG files and engine-painted pixels into one shared, immutable RGBA
 * Picture per texture. Loading fills a new Picture and then swaps the pointer, so holders of the
 * old one are undisturbed. A painted texture also keeps raw pixels in its own format: Create
 * allocates them, Lock exposes them, and Unlock converts them into the next Picture. The cache
 * functions share one global map under a mutex and load a number on its first request.
 */
#include "Platform/DXWrap/Texture.h"

#include "Platform/Win/Files.h"

#include <png.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace
{
// Guards the map only. Work on a texture after GetTexture has returned it is not covered by this
// lock.
std::mutex g_cacheMutex;
std::map<int, std::unique_ptr<CachableTextureC>> g_cache;
TextureCacheC g_textureCache;

// A PNG file as RGBA rows from the top. A file that is not a PNG, is damaged, or holds a picture
// larger than the program shows (kMaxFilePictureSide) reads as nothing, with the reason in error,
// and the caller shows its placeholder instead.
bool ReadPngPicture(const std::string& nativePath, Picture& out, std::string& error)
{
    std::string bytes;
    if (!Files::ReadSmallFile(nativePath, 64u * 1024u * 1024u, bytes, error))
        return false;
    // libpng reads in two stages: begin parses the header, finish decodes the rows. Both read from
    // the memory of bytes, so that string must live until finish returns. The out picture is
    // assigned only after full success.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    {
        error = nativePath + " is not a readable PNG picture";
        return false;
    }
    // Checked on the header's size, before memory for the decoded rows is allocated.
    if (image.width > static_cast<png_uint_32>(kMaxFilePictureSide) ||
        image.height > static_cast<png_uint_32>(kMaxFilePictureSide))
    {
        error = nativePath + " is a picture of " + std::to_string(image.width) + " x " +
                std::to_string(image.height) + "; the largest the game shows is " +
                std::to_string(kMaxFilePictureSide) + " x " + std::to_string(kMaxFilePictureSide);
        png_image_free(&image);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which depends on it: four bytes per pixel here, so 640 x
    // 480 needs 1,228,800 bytes.
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    if (!picture.Create(static_cast<int>(image.width), static_cast<int>(image.height)) ||
        picture.rgba.size() != PNG_IMAGE_SIZE(image))
    {
        error = nativePath + " is not a picture the game can show";
        png_image_free(&image);
        return false;
    }
    // The row stride of 0 means tightly packed rows, top row first. This matches the buffer
    // because its size was compared with PNG_IMAGE_SIZE above.
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
    {
        error = nativePath + " is damaged";
        png_image_free(&image);
        return false;
    }
    out = std::move(picture);
    return true;
}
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
    // Cleared only once the file is known to exist, so a missing file leaves the earlier reason in
    // place.
    m_loadError.clear();
    if (!ReadPngPicture(Files::MapPath(path), *picture, m_loadError))
    {
        std::fprintf(stderr, "parvella: picture: %s\n", m_loadError.c_str());
        picture->Create(Bitmaps::DefaultWidth, Bitmaps::DefaultHeight);
        picture->Fill(0, 0, picture->width, picture->height, 0x808890);
        picture->Fill(2, 2, picture->width - 2, picture->height - 2, 0xC8CCD4);
    }
    m_picture = picture;
    m_bitmapId = 0;
    m_fileName = path;
    return true;
}

void CachableTextureC::Release()
{
    m_picture.reset();
    m_pixels.clear();
    m_format = TEXFMT_NONE;
    m_pixelWidth = 0;
    m_pixelHeight = 0;
    m_locked = false;
    m_bitmapId = 0;
    m_fileName.clear();
}

CachableTextureC* TextureCacheC::GetTexture(int bitmapId, HINSTANCE instance, int flags)
{
    // Held through the load as well, so two threads asking for the same missing number cannot both
    // load it.
    std::lock_guard<std::mutex> hold(g_cacheMutex);
    // The number alone is the key: on a hit, instance and flags play no part.
    auto it = g_cache.find(bitmapId);
    if (it != g_cache.end())
        return it->second.get();
    auto texture = std::make_unique<CachableTextureC>();
    // A failed load is not stored, so the next request for that number tries again.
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
    // Pictures taken earlier through SharePicture survive this, since their holders share
    // ownership.
    g_cache.clear();
}

// Painted pixels

int TextureFormatBytes(int format)
{
    switch (format)
    {
    case TEXFMT_A8R8G8B8:
        return 4;
    case TEXFMT_R5G6B5:
    case TEXFMT_A1R5G5B5:
        return 2;
    default:
        return 0;
    }
}

namespace
{
// Widens a channel of some bits to 8 bits, so that full stays full.
uint32_t Widen(uint32_t value, int bits)
{
    return (value << (8 - bits)) | (value >> (2 * bits - 8));
}
} // namespace

// For example, R5G6B5 0xF800 becomes 0xFFFF0000. An unknown format gives 0.
uint32_t TexturePixelToArgb(int format, uint32_t value)
{
    switch (format)
    {
    case TEXFMT_A8R8G8B8:
        return value;
    case TEXFMT_R5G6B5:
        return 0xFF000000u | (Widen((value >> 11) & 0x1F, 5) << 16) | (Widen((value >> 5) & 0x3F, 6) << 8) |
               Widen(value & 0x1F, 5);
    case TEXFMT_A1R5G5B5:
        return ((value & 0x8000) ? 0xFF000000u : 0u) | (Widen((value >> 10) & 0x1F, 5) << 16) |
               (Widen((value >> 5) & 0x1F, 5) << 8) | Widen(value & 0x1F, 5);
    default:
        return 0;
    }
}

// 0xFF808080 packs to 0x8410 in R5G6B5 and reads back as 0xFF848284. With one alpha bit, 0x80 and
// above counts as opaque.
uint32_t TextureArgbToPixel(int format, uint32_t argb)
{
    const uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    switch (format)
    {
    case TEXFMT_A8R8G8B8:
        return argb;
    case TEXFMT_R5G6B5:
        return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case TEXFMT_A1R5G5B5:
        return (a >= 0x80 ? 0x8000u : 0u) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    default:
        return 0;
    }
}

namespace
{
// Assembles the value low byte first whatever the host's byte order: bytes 00 F8 give 0xF800.
uint32_t ReadRaw(const uint8_t* at, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint32_t>(at[i]) << (8 * i);
    return value;
}
} // namespace

bool CachableTextureC::Create(int width, int height, int format)
{
    const int bytes = TextureFormatBytes(format);
    if (bytes == 0 || width < 1 || height < 1 || width > 4096 || height > 4096)
        return false;
    // Comes after the checks, so a refused size or format leaves the old contents alone.
    Release();
    m_format = format;
    m_pixelWidth = width;
    m_pixelHeight = height;
    m_pixels.assign(static_cast<size_t>(width) * height * bytes, 0);
    // No lock is held here; the call builds the first picture, without which IsLoaded would stay
    // false.
    Unlock();
    return true;
}

bool CachableTextureC::Lock(TextureLock& out)
{
    if (m_pixels.empty() || m_locked)
        return false;
    m_locked = true;
    out.pitch = m_pixelWidth * TextureFormatBytes(m_format);
    // Points straight into m_pixels, so it is valid only until Release or another Create.
    out.bits = m_pixels.data();
    out.width = m_pixelWidth;
    out.height = m_pixelHeight;
    return true;
}

void CachableTextureC::Unlock()
{
    m_locked = false;
    if (m_pixels.empty())
        return;
    // The drawn picture is made again from the pixels: frames that share the old one keep
    // drawing it until they are pointed at the texture again.
    auto picture = std::make_shared<Picture>();
    if (!picture->Create(m_pixelWidth, m_pixelHeight))
        return;
    for (int y = 0; y < m_pixelHeight; ++y)
        for (int x = 0; x < m_pixelWidth; ++x)
        {
            uint32_t argb = 0;
            ReadPixel(x, y, &argb);
            uint8_t* p = picture->Pixel(x, y);
            // Reorders ARGB into the picture's R, G, B, A bytes: 0x80FF4020 is stored as FF 40 20
            // 80.
            p[0] = static_cast<uint8_t>(argb >> 16);
            p[1] = static_cast<uint8_t>(argb >> 8);
            p[2] = static_cast<uint8_t>(argb);
            p[3] = static_cast<uint8_t>(argb >> 24);
        }
    m_picture = picture;
}

// Reads the raw pixels, so during a lock it already sees writes that the picture lacks until
// Unlock.
bool CachableTextureC::ReadPixel(int x, int y, uint32_t* argb) const
{
    if (m_pixels.empty() || x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight)
        return false;
    const int bytes = TextureFormatBytes(m_format);
    const uint8_t* at = m_pixels.data() + (static_cast<size_t>(y) * m_pixelWidth + x) * bytes;
    if (argb)
        *argb = TexturePixelToArgb(m_format, ReadRaw(at, bytes));
    return true;
}
