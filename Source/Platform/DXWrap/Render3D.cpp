#include "Platform/DXWrap/Render3D.h"

#include "Platform/DXWrap/DXObjects.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Texture.h"

#include <cmath>

namespace
{
const float kPi = 3.14159265f;

DXVector3 Normalised(const DXVector3& v)
{
    float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (len <= 0.0f)
        return DXVector3{0.0f, 0.0f, 1.0f};
    return DXVector3{v.x / len, v.y / len, v.z / len};
}

DXVector3 Cross(const DXVector3& a, const DXVector3& b)
{
    return DXVector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const DXVector3& a, const DXVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

Render3D::Render3D()
{
    m_direction = DXVector3{0.0f, 0.0f, 1.0f};
    // The afternoon sun: high, to the right of the line of play and a little behind the player, so
    // shadows fall to the left and away, where the player sees them.
    m_sun = DXVector3{450.0f, 1000.0f, -350.0f};
    m_world = DXMatrix::Identity();
    m_identity = DXMatrix::Identity();
    UpdateMatrices();
}

void Render3D::SetWidth(int width)
{
    m_width = width > 0 ? width : 1;
    UpdateMatrices();
}

void Render3D::SetHeight(int height)
{
    m_height = height > 0 ? height : 1;
    UpdateMatrices();
}

void Render3D::SetBackgroundColor(uint8_t red, uint8_t green, uint8_t blue)
{
    m_background[0] = red;
    m_background[1] = green;
    m_background[2] = blue;
}

void Render3D::GetBackgroundColor(uint8_t* red, uint8_t* green, uint8_t* blue) const
{
    if (red)
        *red = m_background[0];
    if (green)
        *green = m_background[1];
    if (blue)
        *blue = m_background[2];
}

void Render3D::SetView(const DXVector3& direction, const DXVector3& position)
{
    m_direction = direction;
    m_position = position;
    UpdateMatrices();
}

void Render3D::SetPlanes(float nearPlane, float farPlane, float fieldOfView)
{
    if (nearPlane > 0.0f && farPlane > nearPlane)
    {
        m_nearPlane = nearPlane;
        m_farPlane = farPlane;
    }
    if (fieldOfView > 0.0f && fieldOfView < kPi)
        m_fieldOfView = fieldOfView;
    UpdateMatrices();
}

const DeviceCaps& Render3D::GetCaps() const
{
    static DeviceCaps none{};
    CDisplay* display = GetDisplay();
    return display ? display->GetCaps() : none;
}

void Render3D::UpdateMatrices()
{
    // A left-handed look-at view (y up) and a perspective projection, both for row vectors.
    DXVector3 zaxis = Normalised(m_direction);
    DXVector3 up{0.0f, 1.0f, 0.0f};
    if (std::fabs(Dot(zaxis, up)) > 0.999f)
        up = DXVector3{0.0f, 0.0f, 1.0f};
    DXVector3 xaxis = Normalised(Cross(up, zaxis));
    DXVector3 yaxis = Cross(zaxis, xaxis);
    m_view = DXMatrix();
    m_view.m[0][0] = xaxis.x;
    m_view.m[1][0] = xaxis.y;
    m_view.m[2][0] = xaxis.z;
    m_view.m[0][1] = yaxis.x;
    m_view.m[1][1] = yaxis.y;
    m_view.m[2][1] = yaxis.z;
    m_view.m[0][2] = zaxis.x;
    m_view.m[1][2] = zaxis.y;
    m_view.m[2][2] = zaxis.z;
    m_view.m[3][0] = -Dot(xaxis, m_position);
    m_view.m[3][1] = -Dot(yaxis, m_position);
    m_view.m[3][2] = -Dot(zaxis, m_position);
    m_view.m[3][3] = 1.0f;

    float aspect = static_cast<float>(m_width) / static_cast<float>(m_height > 0 ? m_height : 1);
    float yScale = 1.0f / std::tan(m_fieldOfView / 2.0f);
    float xScale = yScale / aspect;
    m_projection = DXMatrix();
    m_projection.m[0][0] = xScale;
    m_projection.m[1][1] = yScale;
    m_projection.m[2][2] = m_farPlane / (m_farPlane - m_nearPlane);
    m_projection.m[2][3] = 1.0f;
    m_projection.m[3][2] = -m_nearPlane * m_farPlane / (m_farPlane - m_nearPlane);

    DXMatrix screen;
    screen.m[0][0] = m_width / 2.0f;
    screen.m[1][1] = -m_height / 2.0f;
    screen.m[2][2] = 1.0f;
    screen.m[3][0] = m_width / 2.0f;
    screen.m[3][1] = m_height / 2.0f;
    screen.m[3][3] = 1.0f;
    m_viewProjScreen = m_view * m_projection * screen;
}

bool Render3D::GlobalToScreen(float x, float y, float z, float* sx, float* sy, bool clampDepth) const
{
    const DXMatrix& m = m_viewProjScreen;
    float v[4] = {x, y, z, 1.0f};
    float out[4] = {0, 0, 0, 0};
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k)
            out[j] += v[k] * m.m[k][j];
    if (out[3] <= 0.0f)
        return false;
    if (sx)
        *sx = out[0] / out[3];
    if (sy)
        *sy = out[1] / out[3];
    return true;
}

float Render3D::LocalizeDirection(float x, float z) const
{
    // The screen's right is the view's x axis, which always lies in the ground plane; the ground
    // direction that appears straight up the screen is a quarter turn from it. Taking both from the
    // view (rather than from the heading of the look direction) keeps a view from straight above
    // right, where the look direction has no heading.
    const float rightX = m_view.m[0][0], rightZ = m_view.m[2][0];
    const float across = x * rightX + z * rightZ;
    const float ahead = z * rightX - x * rightZ;
    return std::atan2(ahead, across);
}

void Render3D::BeginScene()
{
    m_inScene = true;
    m_blits.clear();
    m_drawings.clear();
}

void Render3D::Clear(const RECT* rect, int flags)
{
    if (!m_inScene)
        return;
    COLORREF colour = MakeColour(m_background[0], m_background[1], m_background[2]);
    if (!rect)
    {
        // The whole target: what was drawn before is gone.
        m_blits.clear();
        m_drawings.clear();
        m_drawings.push_back(Drawing{0, RECT{0, 0, m_width, m_height}, nullptr, nullptr, colour});
        return;
    }
    m_drawings.push_back(Drawing{0, *rect, nullptr, nullptr, colour});
}

void Render3D::Blt(const CachableTextureC* texture, const RECT& rect)
{
    if (!m_inScene || !texture || !texture->IsLoaded())
        return;
    m_blits.push_back(Blit{texture->GetBitmapId(), rect});
    m_drawings.push_back(Drawing{texture->GetBitmapId(), rect, texture->SharePicture(), nullptr, 0});
}

void Render3D::DrawText(std::shared_ptr<const TextInfo> text)
{
    if (!m_inScene || !text)
        return;
    m_drawings.push_back(Drawing{0, RECT{0, 0, 0, 0}, nullptr, std::move(text), 0});
}

void Render3D::EndScene()
{
    if (!m_inScene)
        return;
    m_inScene = false;
    ++m_sceneCount;
    m_lastBlits = m_blits;
    // The scene's drawings move to the last scene: a copy would keep its pictures until the next
    // scene begins.
    m_lastDrawings.swap(m_drawings);
    m_drawings.clear();
    m_sceneOnScreen = true;
}

void Render3D::ReleaseScreen()
{
    m_sceneOnScreen = false;
    // A scene drawn while loading holds a full-screen background: it must not stay for the round.
    m_lastDrawings.clear();
    m_drawings.clear();
}

Render3D* GetGlobalRenderer()
{
    static Render3D renderer;
    CDisplay* display = GetDisplay();
    if (display && (renderer.Width() != display->GetWidth() || renderer.Height() != display->GetHeight()))
    {
        renderer.SetWidth(display->GetWidth());
        renderer.SetHeight(display->GetHeight());
    }
    return &renderer;
}

CDirectDrawSurface8* AnimatorSurfaces::GetSurface()
{
    CDisplay* display = GetDisplay();
    CDirect3DDevice8* device = display ? display->GetDXDevice8() : nullptr;
    return device ? device->GetSurface() : nullptr;
}
