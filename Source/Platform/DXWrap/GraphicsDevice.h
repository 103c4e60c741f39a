#pragma once
// What the display needs to know of the graphics device it draws with: the device's name, its
// video memory, the largest texture it takes and whether it draws in hardware. The window's
// OpenGL device answers these from the driver (GL_RENDERER, the driver's memory query,
// GL_MAX_TEXTURE_SIZE, and whether the renderer is a software rasteriser such as llvmpipe); tests
// answer them with a double. The display turns the answers into its capability record, which the
// hardware test compares with the record stored at the last test, and its video-memory textures
// count against the memory the device reports.

#include <cstdint>
#include <string>

struct GraphicsDeviceInfo
{
    // The driver's name for the device; a different name is a different device.
    std::string rendererName;
    // Video memory in bytes; 0 when the driver does not tell.
    uint64_t videoMemoryBytes = 0;
    // The largest width and height of a texture.
    uint32_t maxTextureSize = 0;
    // Drawn by the graphics card (false for a software rasteriser).
    bool hardware = false;
    // The largest picture the desktop shows whole: the desktop's size for a full-screen mode, or
    // the room a window has on the desktop's usable area, its frame included, when the modes stay
    // in a window. 0 when it is not known.
    int showableWidth = 0;
    int showableHeight = 0;
};

class IGraphicsDevice
{
public:
    virtual ~IGraphicsDevice() = default;
    // Fills in the device's answers; false when there is no device to ask (no context yet, or it
    // was lost).
    virtual bool Describe(GraphicsDeviceInfo* info) = 0;
};

// Texture formats and pools of the display's video-memory textures.
enum : uint32_t
{
    DXFMT_A8R8G8B8 = 21,
    DXPOOL_DEFAULT = 0,
};

#include "Platform/DXWrap/DXTypes.h"

// The answer of a video-memory texture that no longer fits in the device's memory.
constexpr HRESULT DXERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
