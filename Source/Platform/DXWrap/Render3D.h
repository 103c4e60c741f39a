#pragma once
// The renderer's view state: the size of the target, the viewer, the planes and the matrices
// that project the course onto the screen, and the scenes drawn directly (outside the animation
// list) such as the load box.

#include "Platform/DXWrap/DXTypes.h"

#include <memory>
#include <vector>

class CachableTextureC;
class CDirectDrawSurface8;
class TextInfo;
struct Picture;

class Render3D
{
public:
    Render3D();
    virtual ~Render3D() = default;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetWidth(int width);
    void SetHeight(int height);

    DXVector3 GetSunPosition() const { return m_sun; }
    void SetSunPosition(const DXVector3& sun) { m_sun = sun; }
    void SetBackgroundColor(uint8_t red, uint8_t green, uint8_t blue);
    void GetBackgroundColor(uint8_t* red, uint8_t* green, uint8_t* blue) const;

    // The viewer: where it stands and where it looks (the direction need not be unit length).
    void SetView(const DXVector3& direction, const DXVector3& position);
    const DXVector3& GetPosition() const { return m_position; }
    const DXVector3& GetDirection() const { return m_direction; }
    float GetNearPlane() const { return m_nearPlane; }
    float GetFarPlane() const { return m_farPlane; }
    float GetFieldOfView() const { return m_fieldOfView; }
    void SetPlanes(float nearPlane, float farPlane, float fieldOfView);

    const DXMatrix& GetViewMatrix() const { return m_view; }
    const DXMatrix& GetProjectionMatrix() const { return m_projection; }
    const DXMatrix& GetViewProjScreenMatrix() const { return m_viewProjScreen; }
    const DXMatrix& GetWorldMatrix() const { return m_world; }
    const DXMatrix& GetIdentityMatrix() const { return m_identity; }
    const DeviceCaps& GetCaps() const;

    // Projects a point of the course to screen pixels. False when it lies behind the viewer.
    bool GlobalToScreen(float x, float y, float z, float* sx, float* sy, bool clampDepth) const;
    // The angle (radians) of a ground direction as the viewer sees it: straight ahead (up the
    // screen) is pi / 2, to the right 0, to the left pi, behind -pi / 2; always within -pi .. pi.
    float LocalizeDirection(float x, float z) const;

    // Scenes drawn directly, while the animation library's frame loop stands still: a scene is
    // cleared to the background colour and drawn whole; ending it presents it, and it stays on
    // screen (screenshots show it) until the animation library steps its frame again or the
    // scene's owner gives the screen back. The renderer keeps what the last scene drew.
    struct Blit
    {
        int bitmapId;
        RECT rect;
    };
    // One drawing of a scene, in order: a picture stretched over a rectangle, a text layout (a
    // copy, taken when it was drawn), or else a colour (the background colour of the time) over
    // a rectangle.
    struct Drawing
    {
        int bitmapId = 0;
        RECT rect{0, 0, 0, 0};
        std::shared_ptr<const Picture> picture;
        std::shared_ptr<const TextInfo> text;
        COLORREF colour = 0;
    };
    void BeginScene();
    // Clears the target (a rectangle of it when given) to the background colour.
    void Clear(const RECT* rect, int flags);
    void Blt(const CachableTextureC* texture, const RECT& rect);
    // Draws a text layout as it is now; the caller keeps its own.
    void DrawText(std::shared_ptr<const TextInfo> text);
    void EndScene();
    bool InScene() const { return m_inScene; }
    int GetSceneCount() const { return m_sceneCount; }
    const std::vector<Blit>& GetLastSceneBlits() const { return m_lastBlits; }
    const std::vector<Drawing>& GetLastScene() const { return m_lastDrawings; }
    // Whether the last scene is what the screen shows.
    bool IsSceneOnScreen() const { return m_sceneOnScreen; }
    // The screen goes back to the animation library's frame; the last scene's pictures and
    // texts, no longer shown, are let go (its blits stay on record).
    void ReleaseScreen();

private:
    void UpdateMatrices();

    int m_width = 800;
    int m_height = 600;
    DXVector3 m_sun;
    uint8_t m_background[3] = {0, 0, 0};
    DXVector3 m_position;
    DXVector3 m_direction;
    float m_nearPlane = 1.0f;
    float m_farPlane = 10000.0f;
    float m_fieldOfView = 0.785398f;
    DXMatrix m_view;
    DXMatrix m_projection;
    DXMatrix m_viewProjScreen;
    DXMatrix m_world;
    DXMatrix m_identity;
    bool m_inScene = false;
    int m_sceneCount = 0;
    bool m_sceneOnScreen = false;
    std::vector<Blit> m_blits;
    std::vector<Blit> m_lastBlits;
    std::vector<Drawing> m_drawings;
    std::vector<Drawing> m_lastDrawings;
};

// The process's renderer. Its size follows the display's mode when there is a display.
Render3D* GetGlobalRenderer();

// The animation library's view of the renderer and of the surface it draws into.
class AnimatorSurfaces
{
public:
    static Render3D* GetRenderer() { return GetGlobalRenderer(); }
    static CDirectDrawSurface8* GetSurface();
};
