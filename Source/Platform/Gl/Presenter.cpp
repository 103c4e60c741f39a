#include "Platform/Gl/Presenter.h"

#include <algorithm>

namespace Gl
{
namespace
{
// The picture covers its place with one strip of two triangles made from the vertex number, so no
// vertex buffer is needed. The texture's first row is the picture's top row.
const char kVertexShader[] = R"(
out vec2 v_uv;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    v_uv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char kFragmentShader[] = R"(
in vec2 v_uv;
uniform sampler2D u_picture;
out vec4 o_colour;
void main()
{
    o_colour = texture(u_picture, v_uv);
}
)";

} // namespace

Rect FitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight)
{
    Rect r;
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return r;
    // Whichever side limits the scale is filled; the other is rounded to whole pixels.
    long long wide = static_cast<long long>(areaWidth) * pictureHeight;
    long long tall = static_cast<long long>(areaHeight) * pictureWidth;
    if (wide >= tall)
    {
        r.height = areaHeight;
        r.width = static_cast<int>((static_cast<long long>(pictureWidth) * areaHeight + pictureHeight / 2) /
                                   pictureHeight);
    }
    else
    {
        r.width = areaWidth;
        r.height = static_cast<int>((static_cast<long long>(pictureHeight) * areaWidth + pictureWidth / 2) /
                                    pictureWidth);
    }
    r.width = std::max(1, std::min(r.width, areaWidth));
    r.height = std::max(1, std::min(r.height, areaHeight));
    r.x = (areaWidth - r.width) / 2;
    r.y = (areaHeight - r.height) / 2;
    return r;
}

Presenter::Presenter(const Api& api) : m_gl(api) {}

Presenter::~Presenter()
{
    if (m_texture)
        m_gl.DeleteTextures(1, &m_texture);
    if (m_vertexArray)
        m_gl.DeleteVertexArrays(1, &m_vertexArray);
    if (m_program)
        m_gl.DeleteProgram(m_program);
}

bool Presenter::Init(std::string& error)
{
    m_program = LinkShaders(m_gl, kVertexShader, kFragmentShader, "the picture's", error);
    if (!m_program)
        return false;
    m_gl.GenVertexArrays(1, &m_vertexArray);
    m_gl.GenTextures(1, &m_texture);
    m_gl.BindTexture(GL_TEXTURE_2D, m_texture);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_gl.UseProgram(m_program);
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_program, "u_picture"), 0);
    GLenum status = m_gl.GetError();
    if (status != GL_NO_ERROR)
    {
        error = "OpenGL error " + std::to_string(status) + " while making the picture's texture";
        return false;
    }
    return true;
}

void Presenter::Draw(const uint8_t* rgba, int width, int height, int targetWidth, int targetHeight)
{
    m_gl.BindVertexArray(m_vertexArray);
    m_gl.Disable(GL_SCISSOR_TEST);
    m_gl.Viewport(0, 0, targetWidth, targetHeight);
    m_gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_gl.Clear(GL_COLOR_BUFFER_BIT);
    if (!rgba || width <= 0 || height <= 0 || !m_program)
        return;
    Rect place = FitPicture(width, height, targetWidth, targetHeight);
    // GL counts rows from the bottom; the place is centred, so only its y needs turning round.
    place.y = targetHeight - place.y - place.height;

    // The 3D view of the hole goes here, under the interface.
    if (m_underlay)
    {
        m_gl.Viewport(place.x, place.y, place.width, place.height);
        m_underlay(place);
        m_gl.BindVertexArray(m_vertexArray);
    }

    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, m_texture);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (width != m_textureWidth || height != m_textureHeight)
    {
        m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        m_textureWidth = width;
        m_textureHeight = height;
    }
    else
        m_gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Shown at its own size, a pixel is a pixel; scaled, it is smoothed.
    GLint filter = place.width == width && place.height == height ? GL_NEAREST : GL_LINEAR;
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);

    m_gl.Viewport(place.x, place.y, place.width, place.height);
    m_gl.Enable(GL_BLEND);
    m_gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_gl.UseProgram(m_program);
    m_gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    m_gl.Disable(GL_BLEND);
}

bool Presenter::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const
{
    if (width <= 0 || height <= 0)
        return false;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> upsideDown(row * static_cast<size_t>(height));
    m_gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    m_gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    if (m_gl.GetError() != GL_NO_ERROR)
        return false;
    rgba.resize(upsideDown.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(upsideDown.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    return true;
}
} // namespace Gl
