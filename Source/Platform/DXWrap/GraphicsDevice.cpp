// The display's side of the graphics device: the capability record made from the device's
// answers, and the video-memory textures of the memory probe.

#include "Platform/DXWrap/Display.h"

#include <algorithm>

namespace
{
// A hardware device whose textures reach this size is a full modern device: it takes the
// highest display modes (the pure-device bit of the record).
constexpr uint32_t kPureDeviceTextureSize = 4096;

uint64_t NameHash(const std::string& name)
{
    // FNV-1a: a stable fingerprint of the device's name for the stored record.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : name)
    {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
} // namespace

void CDisplay::SetGraphicsDevice(IGraphicsDevice* device)
{
    m_graphicsDevice = device;
    if (!RefreshDeviceInfo())
    {
        // Back to the built-in answers.
        m_deviceInfo = GraphicsDeviceInfo();
        m_hasDeviceInfo = false;
        m_hardwareAvailable = true;
        m_showableModes = ModesThatFit(0, 0);
        FillCaps();
    }
}

bool CDisplay::RefreshDeviceInfo()
{
    GraphicsDeviceInfo info;
    if (!m_graphicsDevice || !m_graphicsDevice->Describe(&info))
        return false;
    m_deviceInfo = info;
    m_hasDeviceInfo = true;
    m_hardwareAvailable = info.hardware;
    m_showableModes = ModesThatFit(info.showableWidth, info.showableHeight);
    FillCaps();
    return true;
}

void CDisplay::FillCapsFromDevice()
{
    std::memset(&m_caps, 0, sizeof(m_caps));
    const uint32_t maxTexture = m_deviceInfo.maxTextureSize ? m_deviceInfo.maxTextureSize : 2048;
    m_caps.DeviceType = m_hardwareAvailable ? 1 : 3;
    if (m_hardwareAvailable)
    {
        // Every hardware device we draw on (OpenGL 3.3 or GLES 3) transforms and lights vertices
        // on the card.
        m_caps.DevCaps = DEVCAPS_HWRASTERIZATION | DEVCAPS_HWTRANSFORMANDLIGHT;
        if (maxTexture >= kPureDeviceTextureSize)
            m_caps.DevCaps |= DEVCAPS_PUREDEVICE;
    }
    m_caps.MaxTextureWidth = maxTexture;
    m_caps.MaxTextureHeight = maxTexture;
    m_caps.MaxTextureAspectRatio = maxTexture;
    m_caps.MaxAnisotropy = 1;
    m_caps.MaxVertexW = 1.0e10f;
    // The record stands for the device: its name and memory are part of it, so another card (or
    // the same card with other memory) no longer matches the record stored at the last test.
    const uint64_t hash = NameHash(m_deviceInfo.rendererName);
    const uint64_t memoryMiB = m_deviceInfo.videoMemoryBytes >> 20;
    m_caps.Reserved[0] = static_cast<uint32_t>(hash);
    m_caps.Reserved[1] = static_cast<uint32_t>(hash >> 32);
    m_caps.Reserved[2] = static_cast<uint32_t>(memoryMiB);
    m_caps.Reserved[3] = static_cast<uint32_t>(memoryMiB >> 32);
}

HRESULT CDisplay::CreateVideoTexture(int width, int height, uint32_t format, uint32_t pool, intptr_t* texture)
{
    if (texture)
        *texture = 0;
    if (!texture || width <= 0 || height <= 0 || format != DXFMT_A8R8G8B8 || pool != DXPOOL_DEFAULT ||
        static_cast<uint32_t>(width) > m_caps.MaxTextureWidth ||
        static_cast<uint32_t>(height) > m_caps.MaxTextureHeight)
        return DXERR_INVALIDCALL;
    if (m_released || m_deviceInfo.videoMemoryBytes == 0)
        return DXERR_NOTAVAILABLE;
    const uint64_t bytes = 4ull * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (m_videoMemoryInUse + bytes > m_deviceInfo.videoMemoryBytes)
        return DXERR_OUTOFVIDEOMEMORY;
    m_videoMemoryInUse += bytes;
    *texture = m_nextVideoTexture++;
    m_videoTextures.emplace_back(*texture, bytes);
    return S_OK;
}

void CDisplay::ReleaseVideoTexture(intptr_t texture)
{
    auto it = std::find_if(m_videoTextures.begin(), m_videoTextures.end(),
                           [texture](const std::pair<intptr_t, uint64_t>& t) { return t.first == texture; });
    if (it == m_videoTextures.end())
        return;
    m_videoMemoryInUse -= it->second;
    m_videoTextures.erase(it);
}
