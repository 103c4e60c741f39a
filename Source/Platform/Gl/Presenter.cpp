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

std::string Header(Flavour flavour)
{
    // GLES needs the precision said; highp keeps the sampling exact on the widest screens.
    return flavour == Flavour::Core33 ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

GLuint Compile(const Api& gl, GLenum kind, const std::string& source, std::string& error)
{
    GLuint shader = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    char log[1024] = {};
    gl.GetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
    error = std::string("a shader did not compile: ") + log;
    gl.DeleteShader(shader);
    return 0;
}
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
    const std::string header = Header(m_gl.flavour);
    GLuint vertex = Compile(m_gl, GL_VERTEX_SHADER, header + kVertexShader, error);
    if (!vertex)
        return false;
    GLuint fragment = Compile(m_gl, GL_FRAGMENT_SHADER, header + kFragmentShader, error);
    if (!fragment)
    {
        m_gl.DeleteShader(vertex);
        return false;
    }
    m_program = m_gl.CreateProgram();
    m_gl.AttachShader(m_program, vertex);
    m_gl.AttachShader(m_program, fragment);
    m_gl.LinkProgram(m_program);
    m_gl.DeleteShader(vertex);
    m_gl.DeleteShader(fragment);
    GLint linked = 0;
    m_gl.GetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        char log[1024] = {};
        m_gl.GetProgramInfoLog(m_program, sizeof(log) - 1, nullptr, log);
        error = std::string("the picture's shaders did not link: ") + log;
        m_gl.DeleteProgram(m_program);
        m_program = 0;
        return false;
    }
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
