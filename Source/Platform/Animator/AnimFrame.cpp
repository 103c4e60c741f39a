/*
 * Holds the state of the animation's frames and turns it into canvas drawing calls and screen
 * bounds. The setters only store values; position, scale, fade and clip take effect when Draw or
 * GetBounds reads them. Picture frames funnel what they load through SetImageData, which also sets
 * the size that the bounds are worked out from. Text frames forward moves and fades to their
 * layout, and a scaled background takes its area from the display or canvas instead.
 */
#include "Platform/Animator/AnimFrame.h"

#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Render3D.h"
#include "Platform/DXWrap/Texture.h"

#include <algorithm>
#include <cmath>

namespace
{
// Truncates toward zero: a length of 25 at scale 0.5 gives 12.
int ScaledLength(int length, float scale)
{
    return static_cast<int>(length * scale);
}

// The number the layouts give a button or frame that shows no picture (such as the rotate
// button, which is only the owner of its aiming arrow).
constexpr int kNoPicture = 0xFFFF;

// Null here is a normal result: SetImageData then makes the size 0 by 0 and Draw paints nothing.
std::shared_ptr<const Picture> LoadBitmap(int bitmapId, HINSTANCE instance)
{
    if (bitmapId == kNoPicture)
        return nullptr;
    // Frames showing the same picture share its pixels.
    return Bitmaps::LoadShared(instance ? instance : GetBmpInstance(), bitmapId);
}

void DisplaySize(int* width, int* height)
{
    CDisplay* display = GetDisplay();
    *width = display ? display->GetWidth() : 800;
    *height = display ? display->GetHeight() : 600;
}
} // namespace

void AnimFrame::Move(int x, int y)
{
    m_x = x;
    m_y = y;
}

void AnimFrame::Size(int width, int height)
{
    m_width = width;
    m_height = height;
}

void AnimFrame::Scale(float scale)
{
    m_scale = scale;
}

void AnimFrame::Rotate(float angle)
{
    m_rotation = angle;
}

void AnimFrame::Fade(float alpha)
{
    // Out-of-range values are pulled in, so 1.5 is stored as 1.
    m_fade = std::clamp(alpha, 0.0f, 1.0f);
}

RECT AnimFrame::GetBounds() const
{
    // The scale applies to the size, not the position: x 10 and width 25 at scale 0.5 span 10 to
    // 22.
    return RECT{m_x, m_y, m_x + ScaledLength(m_width, m_scale), m_y + ScaledLength(m_height, m_scale)};
}

// Image frames

void ImageFrame::SetImageData(std::shared_ptr<const Picture> picture)
{
    m_picture = std::move(picture);
    // Replaces whatever Size set before, so the bounds follow the new picture.
    m_width = m_picture ? m_picture->width : 0;
    m_height = m_picture ? m_picture->height : 0;
}

void ImageFrame::SetBaseData(int bitmapId, HINSTANCE instance)
{
    m_bitmapId = bitmapId;
    m_instance = instance;
}

void ImageFrame::ClipRects(const RECT* clip)
{
    // The rectangle is copied, so the caller's need not outlive the call.
    m_hasClip = clip != nullptr;
    m_clip = clip ? *clip : RECT{0, 0, 0, 0};
}

RECT ImageFrame::GetBounds() const
{
    RECT r = AnimFrame::GetBounds();
    if (m_hasClip)
    {
        r.left = std::max(r.left, m_clip.left);
        r.top = std::max(r.top, m_clip.top);
        r.right = std::min(r.right, m_clip.right);
        r.bottom = std::min(r.bottom, m_clip.bottom);
        // A clip that misses the frame would leave the edges reversed: a frame across 0 to 10 with
        // a clip of 20 to 30 gives left 20 and right 10. Right is raised to 20, making the
        // rectangle empty.
        if (r.right < r.left)
            r.right = r.left;
        if (r.bottom < r.top)
            r.bottom = r.top;
    }
    return r;
}

void ImageFrame::Draw(Canvas& canvas, float alpha) const
{
    // Set even when there is no picture, so WasDrawn tells that Draw ran, not that pixels were
    // painted.
    m_drawn = true;
    if (!m_picture)
        return;
    // The two fades multiply: alpha 0.5 on a frame faded to 0.5 draws at 0.25.
    canvas.DrawPicture(*m_picture, m_x, m_y, m_scale, m_hasClip ? &m_clip : nullptr, alpha * m_fade, m_grey);
}

SurfaceFrame::SurfaceFrame(int bitmapId, const POINT& point, float scale, HINSTANCE instance,
                           const RECT* clip)
{
    // Must come before the load, which reads m_instance.
    SetBaseData(bitmapId, instance ? instance : GetBmpInstance());
    SetImageData(LoadBitmap(bitmapId, m_instance));
    Move(point.x, point.y);
    Scale(scale);
    ClipRects(clip);
}

bool SurfaceFrame::Swap(int bitmapId)
{
    // With no picture held, the same number is loaded again and the answer is true.
    if (bitmapId == m_bitmapId && m_picture)
        return false;
    m_bitmapId = bitmapId;
    SetImageData(LoadBitmap(bitmapId, m_instance));
    return true;
}

PassedSurfaceFrame::PassedSurfaceFrame(const CachableTextureC* texture, const POINT& point, float scale,
                                       const RECT* clip)
{
    SetSurface(texture);
    Move(point.x, point.y);
    Scale(scale);
    ClipRects(clip);
}

void PassedSurfaceFrame::SetSurface(const CachableTextureC* texture)
{
    // The frame takes its own share of the picture, so after the texture gets another one
    // SetSurface must be called again.
    SetImageData(texture ? texture->SharePicture() : nullptr);
    SetBaseData(texture ? texture->GetBitmapId() : 0, nullptr);
}

TextureFrame::TextureFrame(const CachableTextureC* texture, const POINT& point, float scale)
{
    SetImageData(texture ? texture->SharePicture() : nullptr);
    SetBaseData(texture ? texture->GetBitmapId() : 0, nullptr);
    Move(point.x, point.y);
    Scale(scale);
}

// Text frames

TextFrame::TextFrame(TextInfo* info) : m_info(info)
{
    if (m_info)
    {
        const RECT& r = m_info->GetRect();
        // The base versions are named because TextFrame::Move would also move the layout, which
        // already stands here.
        AnimFrame::Move(r.left, r.top);
        AnimFrame::Size(r.right - r.left, r.bottom - r.top);
    }
}

void TextFrame::Move(int x, int y)
{
    AnimFrame::Move(x, y);
    if (m_info)
        m_info->MoveTo(x, y);
}

void TextFrame::Fade(float alpha)
{
    AnimFrame::Fade(alpha);
    if (m_info)
        m_info->SetFade(alpha);
}

void TextFrame::Draw(Canvas& canvas, float alpha) const
{
    m_drawn = true;
    // m_fade is left out because Fade has already handed the fade to the layout.
    if (m_info)
        canvas.DrawText(*m_info, alpha);
}

RECT TextFrame::GetBounds() const
{
    // Asks the layout itself, so changes made to it directly are seen.
    return m_info ? m_info->GetRect() : AnimFrame::GetBounds();
}

// Backgrounds

bool BackgroundFrame::SetInstance(HINSTANCE instance, int flags)
{
    bool changed = instance != m_instance || flags != m_flags;
    m_instance = instance;
    m_flags = flags;
    // A new instance may hold a different picture under the same number, so it is loaded again;
    // with number 0 there is nothing to load.
    if (changed && m_bitmapId)
        SetImageData(LoadBitmap(m_bitmapId, m_instance));
    return changed;
}

bool BackgroundFrame::Swap(int bitmapId)
{
    // Unlike SurfaceFrame::Swap, the same number is not retried even when no picture is held.
    if (bitmapId == m_bitmapId)
        return false;
    m_bitmapId = bitmapId;
    SetImageData(bitmapId ? LoadBitmap(bitmapId, m_instance) : nullptr);
    return true;
}

RECT BackgroundFrame::GetBounds() const
{
    if (m_flags & FlagScaled)
    {
        int w = 0;
        int h = 0;
        DisplaySize(&w, &h);
        return RECT{0, 0, w, h};
    }
    // Skips ImageFrame's clipping, matching Draw, which passes no clip.
    return AnimFrame::GetBounds();
}

void BackgroundFrame::Draw(Canvas& canvas, float alpha) const
{
    m_drawn = true;
    if (!m_picture)
        return;
    if (m_flags & FlagScaled)
        canvas.DrawPictureStretched(*m_picture, RECT{0, 0, canvas.Width(), canvas.Height()}, nullptr,
                                    alpha * m_fade);
    else
        canvas.DrawPicture(*m_picture, m_x, m_y, m_scale, nullptr, alpha * m_fade);
}

void BackgroundFrame::DrawBackground(Render3D* renderer, float scale) const
{
    if (!renderer || !m_bitmapId)
        return;
    CachableTextureC texture;
    // Loads by number into a local texture on each call, leaving m_picture, position and fade
    // unused; a scale of 0.5 covers 512 x 384.
    if (texture.Load(m_bitmapId, m_instance))
        renderer->Blt(&texture, RECT{0, 0, static_cast<LONG>(1024 * scale), static_cast<LONG>(768 * scale)});
}
