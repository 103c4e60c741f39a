#pragma once
// Small value types of the display wrapper: results, colours, vectors, matrices and the device's
// capability record.

#include "Platform/Win/WinTypes.h"

#include <cstdint>
#include <cstring>

typedef int32_t HRESULT;
enum : HRESULT
{
    S_OK = 0,
    S_FALSE = 1,
};
inline bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
inline bool FAILED(HRESULT hr)
{
    return hr < 0;
}
// The wrapper's own failure codes (negative, as every failure code is).
constexpr HRESULT DXERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DXERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT DXERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);

// A colour as the window system writes it: 0x00BBGGRR. The all-ones value means "no colour".
typedef DWORD COLORREF;
// A colour from its red, green and blue parts (red in the low byte).
constexpr COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr COLORREF COLOUR_NONE = 0xFFFFFFFFu;
inline int ColourRed(COLORREF c)
{
    return static_cast<int>(c & 0xFF);
}
inline int ColourGreen(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
inline int ColourBlue(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}
inline COLORREF MakeColour(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

#pragma pack(push, 1)

struct DXVector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
static_assert(sizeof(DXVector3) == 12, "three floats");

// A 4 x 4 matrix of float32, row by row.
struct DXMatrix
{
    float m[4][4] = {};

    static DXMatrix Identity()
    {
        DXMatrix r;
        for (int i = 0; i < 4; ++i)
            r.m[i][i] = 1.0f;
        return r;
    }
    bool IsIdentity() const
    {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (m[i][j] != (i == j ? 1.0f : 0.0f))
                    return false;
        return true;
    }
    DXMatrix operator*(const DXMatrix& o) const
    {
        DXMatrix r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
            {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k)
                    s += m[i][k] * o.m[k][j];
                r.m[i][j] = s;
            }
        return r;
    }
    bool operator==(const DXMatrix& o) const { return std::memcmp(m, o.m, sizeof(m)) == 0; }
};
static_assert(sizeof(DXMatrix) == 64, "sixteen floats");

// The device's capability record (212 bytes), read directly by the hardware test. Only the words
// named here mean anything in this build; the rest stay zero.
struct DeviceCaps
{
    uint32_t DeviceType; // 1 hardware, 2 reference, 3 software
    uint32_t AdapterOrdinal;
    uint32_t Caps;
    uint32_t Caps2;
    uint32_t Caps3;
    uint32_t PresentationIntervals;
    uint32_t CursorCaps;
    uint32_t DevCaps;
    uint32_t PrimitiveMiscCaps;
    uint32_t RasterCaps;
    uint32_t ZCmpCaps;
    uint32_t SrcBlendCaps;
    uint32_t DestBlendCaps;
    uint32_t AlphaCmpCaps;
    uint32_t ShadeCaps;
    uint32_t TextureCaps;
    uint32_t TextureFilterCaps;
    uint32_t CubeTextureFilterCaps;
    uint32_t VolumeTextureFilterCaps;
    uint32_t TextureAddressCaps;
    uint32_t VolumeTextureAddressCaps;
    uint32_t LineCaps;
    uint32_t MaxTextureWidth;
    uint32_t MaxTextureHeight;
    uint32_t MaxVolumeExtent;
    uint32_t MaxTextureRepeat;
    uint32_t MaxTextureAspectRatio;
    uint32_t MaxAnisotropy;
    float MaxVertexW;
    uint32_t Reserved[24];
};
static_assert(sizeof(DeviceCaps) == 212, "the capability record is 212 bytes");
static_assert(offsetof(DeviceCaps, DevCaps) == 28, "DevCaps is the eighth word");

#pragma pack(pop)

// DevCaps bits this build sets for a hardware display.
enum : uint32_t
{
    DEVCAPS_HWTRANSFORMANDLIGHT = 0x00010000u,
    DEVCAPS_HWRASTERIZATION = 0x00080000u,
    DEVCAPS_PUREDEVICE = 0x00100000u,
};
