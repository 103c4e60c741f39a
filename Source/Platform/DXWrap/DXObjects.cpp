/*
 * Checks texture requests against the display's capability record, splits a rectangle around an
 * inner one, and sets up in-memory 32-bit bitmaps.
 */
#include "Platform/DXWrap/DXObjects.h"

#include "Platform/DXWrap/Display.h"

#include <algorithm>

HRESULT CDirect3DDevice8::CreateTexture(int width, int height, CDirect3DTexture** texture)
{
    if (texture)
        *texture = nullptr;
    // Without a display the record is all zero, and a zero limit counts as 2048 below.
    const DeviceCaps& caps = m_display ? m_display->GetCaps() : DeviceCaps{};
    uint32_t maxWidth = caps.MaxTextureWidth ? caps.MaxTextureWidth : 2048;
    uint32_t maxHeight = caps.MaxTextureHeight ? caps.MaxTextureHeight : 2048;
    if (width <= 0 || height <= 0 || static_cast<uint32_t>(width) > maxWidth ||
        static_cast<uint32_t>(height) > maxHeight)
        return DXERR_INVALIDCALL;
    // The device keeps no pointer to the texture, so deleting it falls to the caller.
    if (texture)
        *texture = new CDirect3DTexture();
    return S_OK;
}

void CRectInverse::Build(const RECT& outer, const RECT& inner)
{
    m_rects.clear();
    RECT in;
    in.left = std::max(outer.left, inner.left);
    in.top = std::max(outer.top, inner.top);
    in.right = std::min(outer.right, inner.right);
    in.bottom = std::min(outer.bottom, inner.bottom);
    if (in.left >= in.right || in.top >= in.bottom)
    {
        if (outer.left < outer.right && outer.top < outer.bottom)
            m_rects.push_back(outer);
        return;
    }
    // Top and bottom strips take the full width, side strips only the height between them, so no
    // pieces overlap. Outer (0,0,100,100) with inner (20,30,60,70) gives (0,0,100,30),
    // (0,70,100,100), (0,30,20,70) and (60,30,100,70).
    if (in.top > outer.top)
        m_rects.push_back(RECT{outer.left, outer.top, outer.right, in.top});
    if (in.bottom < outer.bottom)
        m_rects.push_back(RECT{outer.left, in.bottom, outer.right, outer.bottom});
    if (in.left > outer.left)
        m_rects.push_back(RECT{outer.left, in.top, in.left, in.bottom});
    if (in.right < outer.right)
        m_rects.push_back(RECT{in.right, in.top, outer.right, in.bottom});
}

bool CDib::Create(int width, int height, bool hasAlpha)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return false;
    m_header = DibInfoHeader();
    m_header.width = width;
    m_header.height = -height; // rows from the top
    // The 16384 limit keeps this within 32 bits: the largest bitmap takes 2^30 bytes.
    m_header.sizeImage = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4u;
    m_bits.assign(m_header.sizeImage, 0);
    m_hasAlpha = hasAlpha;
    return true;
}
