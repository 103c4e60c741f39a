#pragma once
// Frames: one picture of an animation. A frame knows where it stands, how large it is drawn and
// how faded, and draws itself into the rasteriser's canvas.

#include "Platform/DXWrap/DXTypes.h"
#include "Platform/Image/Image.h"

#include <cstdint>
#include <memory>

class Canvas;
class CachableTextureC;
class Render3D;
class TextInfo;

class AnimFrame
{
public:
    AnimFrame() = default;
    virtual ~AnimFrame() = default;
    AnimFrame(const AnimFrame&) = delete;
    AnimFrame& operator=(const AnimFrame&) = delete;

    // The operations in their slot order.
    virtual void Move(int x, int y);
    virtual void Move(const POINT& point) { Move(point.x, point.y); }
    virtual void Size(int width, int height);
    virtual void Size(const SIZE& size) { Size(size.cx, size.cy); }
    virtual void Scale(float scale);
    virtual void Rotate(float angle);
    virtual void Erase() {}
    virtual bool Preload() { return true; }
    virtual void Draw(Canvas& canvas, float alpha) const {}
    virtual DXVector3 CPos() const { return DXVector3(); }
    virtual float CScale() const { return 1.0f; }
    virtual float CRotate() const { return 0.0f; }
    virtual float CWidth() const { return 0.0f; }
    virtual float CHeight() const { return 0.0f; }
    virtual void Fade(float alpha);
    virtual bool SelectFrame(int index) { return false; }
    virtual bool LoadFrame(int id) { return false; }

    // Changes the picture to another bitmap number; answers whether anything changed.
    virtual bool Swap(int bitmapId) { return false; }
    // The picture number shown, 0 for frames without one.
    virtual int GetBitmapId() const { return 0; }
    // The rectangle the frame covers on screen.
    virtual RECT GetBounds() const;
    virtual const char* KindName() const { return "AnimFrame"; }

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    float GetScale() const { return m_scale; }
    float GetRotation() const { return m_rotation; }
    float GetFade() const { return m_fade; }
    bool WasDrawn() const { return m_drawn; }
    void SetDrawn(bool drawn) const { m_drawn = drawn; }
    uint16_t SFrame() const { return m_startFrame; }
    uint16_t CFrame() const { return m_currentFrame; }
    void SetFrameNumbers(uint16_t start, uint16_t current)
    {
        m_startFrame = start;
        m_currentFrame = current;
    }

protected:
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    float m_scale = 1.0f;
    float m_rotation = 0.0f;
    float m_fade = 1.0f;
    mutable bool m_drawn = false;
    uint16_t m_startFrame = 0;
    uint16_t m_currentFrame = 0;
};

// A frame that draws a picture, optionally clipped to a rectangle.
class ImageFrame : public AnimFrame
{
public:
    ImageFrame() = default;

    virtual void SetImageData(std::shared_ptr<const Picture> picture);
    // The picture's number and instance, kept for Swap and the scene.
    virtual void SetBaseData(int bitmapId, HINSTANCE instance);
    // Limits drawing to a rectangle (null: no limit).
    virtual void ClipRects(const RECT* clip);
    virtual const Picture* GetImageData() const { return m_picture.get(); }

    void Draw(Canvas& canvas, float alpha) const override;
    float CWidth() const override { return static_cast<float>(m_width); }
    float CHeight() const override { return static_cast<float>(m_height); }
    int GetBitmapId() const override { return m_bitmapId; }
    RECT GetBounds() const override;
    const char* KindName() const override { return "ImageFrame"; }
    bool HasClip() const { return m_hasClip; }
    const RECT& GetClip() const { return m_clip; }
    // Draws the picture greyed (a disabled button's look).
    void SetGrey(bool grey) { m_grey = grey; }

protected:
    std::shared_ptr<const Picture> m_picture;
    int m_bitmapId = 0;
    HINSTANCE m_instance = nullptr;
    bool m_hasClip = false;
    RECT m_clip{0, 0, 0, 0};
    bool m_grey = false;
};

// A picture of the bitmap library at a point and scale.
class SurfaceFrame : public ImageFrame
{
public:
    SurfaceFrame(int bitmapId, const POINT& point, float scale, HINSTANCE instance,
                 const RECT* clip = nullptr);
    bool Swap(int bitmapId) override;
    bool LoadFrame(int id) override { return Swap(id); }
    const char* KindName() const override { return "SurfaceFrame"; }
};

// A picture held by a texture that the caller owns (a mug shot, the overhead map).
class PassedSurfaceFrame : public ImageFrame
{
public:
    PassedSurfaceFrame(const CachableTextureC* texture, const POINT& point, float scale,
                       const RECT* clip = nullptr);
    // Points the frame at another texture (or the same one, reloaded).
    void SetSurface(const CachableTextureC* texture);
    const char* KindName() const override { return "PassedSurfaceFrame"; }
};

// A texture drawn on screen at a point and scale.
class TextureFrame : public ImageFrame
{
public:
    TextureFrame(const CachableTextureC* texture, const POINT& point, float scale);
    RECT GetScreenRect() const { return GetBounds(); }
    const char* KindName() const override { return "TextureFrame"; }
};

// A frame that draws a text layout (which it does not own).
class TextFrame : public AnimFrame
{
public:
    explicit TextFrame(TextInfo* info);
    void Move(int x, int y) override;
    void Fade(float alpha) override;
    void Draw(Canvas& canvas, float alpha) const override;
    bool LoadFrame(int id) override { return false; }
    bool SelectFrame(int index) override { return false; }
    RECT GetBounds() const override;
    const char* KindName() const override { return "TextFrame"; }
    TextInfo* GetTextInfo() const { return m_info; }

private:
    TextInfo* m_info;
};

// The background picture of a display. Flag 4 stretches it over the whole display; flag 16
// marks a display that can be resized with the mouse.
class BackgroundFrame : public ImageFrame
{
public:
    enum : int
    {
        FlagScaled = 4,
        FlagResizable = 16,
    };

    BackgroundFrame() = default;
    void SetFlags(int flags) { m_flags = flags; }
    int GetFlags() const { return m_flags; }
    // The instance the pictures come from and the flags; answers whether either changed.
    bool SetInstance(HINSTANCE instance, int flags);
    // Shows another picture; answers whether it changed. 0 shows none.
    bool Swap(int bitmapId) override;
    void SetScale(float scale) { m_scale = scale; }
    void UpdateCamera(bool on) { m_updateCamera = on; }
    void UpdateGrid(bool on) { m_updateGrid = on; }
    bool IsUpdatingCamera() const { return m_updateCamera; }
    bool IsUpdatingGrid() const { return m_updateGrid; }
    bool LoadFrame(int id) override { return false; }
    bool SelectFrame(int index) override { return false; }
    // Draws the picture directly into the renderer's scene over the 1024 x 768 layout at a
    // scale (the load box draws this way while the animation list stands still).
    void DrawBackground(Render3D* renderer, float scale) const;
    void Draw(Canvas& canvas, float alpha) const override;
    RECT GetBounds() const override;
    const char* KindName() const override { return "BackgroundFrame"; }

private:
    int m_flags = 0;
    bool m_updateCamera = false;
    bool m_updateGrid = false;
};
