/*
 * Draws the interface into the bound framebuffer, fitted and centred on black, as one picture or
 * as separate layers. Draw and DrawLayers both go through Begin, which clears the target, runs the
 * underlay and sets the state, and then show each texture with SetFilter and DrawQuad. Init comes
 * first, and its context must be current for the later calls too, the destructor's included. Layer
 * textures live from frame to frame and are found by key; m_uploads counts how often pixels are
 * sent.
 */
#include "Platform/Gl/Presenter.h"

#include <algorithm>

namespace Gl
{
namespace
{
// A picture covers its rectangle (left, bottom, right, top, in the viewport's -1..1) with one strip
// of two triangles made from the vertex number, so no vertex buffer is needed. The texture's first
// row is the picture's top row.
const char kVertexShader[] = R"(
uniform vec4 u_rect;
out vec2 v_uv;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    v_uv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(mix(u_rect.xy, u_rect.zw, corner), 0.0, 1.0);
}
)";

// Passes the texel on with its alpha untouched, so the blend function alone decides whether
// colours count as premultiplied.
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

// Fits by comparing cross products, with no fractions: 640 x 480 in 1920 x 1080 gives 921600
// against 691200, so the height is filled, the width becomes 1440 and x is 240. A size of zero or
// less returns the rectangle as constructed.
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
        // Adding half the divisor rounds to the nearest pixel, and 64 bits keep the product from
        // overflowing.
        r.width = static_cast<int>((static_cast<long long>(pictureWidth) * areaHeight + pictureHeight / 2) /
                                   pictureHeight);
    }
    else
    {
        r.width = areaWidth;
        r.height = static_cast<int>((static_cast<long long>(pictureHeight) * areaWidth + pictureWidth / 2) /
                                    pictureWidth);
    }
    // A very thin picture can round to nothing: 1 x 10000 in 100 x 100 gives width 0, raised here
    // to 1.
    r.width = std::max(1, std::min(r.width, areaWidth));
    r.height = std::max(1, std::min(r.height, areaHeight));
    r.x = (areaWidth - r.width) / 2;
    r.y = (areaHeight - r.height) / 2;
    return r;
}

Presenter::Presenter(const Api& api) : m_gl(api) {}

Presenter::~Presenter()
{
    for (const LayerTexture& kept : m_layerTextures)
        m_gl.DeleteTextures(1, &kept.texture);
    if (m_texture)
        m_gl.DeleteTextures(1, &m_texture);
    if (m_vertexArray)
        m_gl.DeleteVertexArrays(1, &m_vertexArray);
    if (m_program)
        m_gl.DeleteProgram(m_program);
}

// Leaves the new texture bound and without storage; the zero sizes make the next Draw allocate it.
void Presenter::MakePictureTexture()
{
    m_gl.GenTextures(1, &m_texture);
    m_gl.BindTexture(GL_TEXTURE_2D, m_texture);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_textureWidth = 0;
    m_textureHeight = 0;
}

bool Presenter::Init(std::string& error)
{
    m_program = LinkShaders(m_gl, kVertexShader, kFragmentShader, "the picture's", error);
    if (!m_program)
        return false;
    m_gl.GenVertexArrays(1, &m_vertexArray);
    MakePictureTexture();
    m_gl.UseProgram(m_program);
    // The sampler takes the number of a texture unit, not a texture, and is set on the program in
    // use, so UseProgram comes before it.
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_program, "u_picture"), 0);
    m_rectLocation = m_gl.GetUniformLocation(m_program, "u_rect");
    // GL holds an error until it is read, so one raised before Init would also be reported here.
    GLenum status = m_gl.GetError();
    if (status != GL_NO_ERROR)
    {
        error = "OpenGL error " + std::to_string(status) + " while making the picture's texture";
        return false;
    }
    return true;
}

// False means the target has been cleared and there is nothing more to draw. After true, blending
// is on and the caller has to turn it off.
bool Presenter::Begin(int width, int height, int targetWidth, int targetHeight, Rect& place)
{
    // A core context draws only with a vertex array bound, even though this one has no attributes.
    m_gl.BindVertexArray(m_vertexArray);
    // A scissor left on would limit the clear to its box; the viewport does not affect clearing.
    m_gl.Disable(GL_SCISSOR_TEST);
    m_gl.Viewport(0, 0, targetWidth, targetHeight);
    m_gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_gl.Clear(GL_COLOR_BUFFER_BIT);
    if (width <= 0 || height <= 0 || !m_program)
        return false;
    place = FitPicture(width, height, targetWidth, targetHeight);
    // GL counts rows from the bottom; the place is centred, so only its y needs turning round.
    place.y = targetHeight - place.y - place.height;

    // The 3D view of the hole goes here, under the interface.
    if (m_underlay)
    {
        m_gl.Viewport(place.x, place.y, place.width, place.height);
        m_underlay(place);
        m_gl.BindVertexArray(m_vertexArray);
    }
    // Set after the underlay rather than before, since its drawing may have changed this state.
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    m_gl.Viewport(place.x, place.y, place.width, place.height);
    m_gl.Enable(GL_BLEND);
    // For colours not multiplied by their opacity; DrawLayers replaces it.
    m_gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_gl.UseProgram(m_program);
    return true;
}

// Acts on the texture bound at the time, so it has to follow BindTexture.
void Presenter::SetFilter(bool smooth)
{
    // Shown at its own size, a pixel is a pixel; scaled, it is smoothed.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// x, y, w and h are in the picture's pixels from its top left, and the viewport does the scaling
// to the screen. In a picture 640 wide, x = 160 and w = 320 run from -0.5 to 0.5.
void Presenter::DrawQuad(int width, int height, int x, int y, int w, int h)
{
    const float left = 2.0f * static_cast<float>(x) / static_cast<float>(width) - 1.0f;
    const float right = 2.0f * static_cast<float>(x + w) / static_cast<float>(width) - 1.0f;
    const float top = 1.0f - 2.0f * static_cast<float>(y) / static_cast<float>(height);
    const float bottom = 1.0f - 2.0f * static_cast<float>(y + h) / static_cast<float>(height);
    m_gl.Uniform4f(m_rectLocation, left, bottom, right, top);
    m_gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void Presenter::Draw(const uint8_t* rgba, int width, int height, int targetWidth, int targetHeight)
{
    Rect place;
    // A null picture is passed as size zero, so the target is still cleared.
    if (!Begin(rgba ? width : 0, rgba ? height : 0, targetWidth, targetHeight, place))
        return;
    m_gl.BindTexture(GL_TEXTURE_2D, m_texture);
    // Storage is made anew only when the size changes; otherwise the pixels are replaced in place.
    if (width != m_textureWidth || height != m_textureHeight)
    {
        m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        m_textureWidth = width;
        m_textureHeight = height;
    }
    else
        m_gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    ++m_uploads;
    SetFilter(place.width != width || place.height != height);
    DrawQuad(width, height, 0, 0, width, height);
    m_gl.Disable(GL_BLEND);
}

// Layers are drawn in the order given, later ones over earlier ones, and one without pixels or
// size is skipped.
void Presenter::DrawLayers(const std::vector<Layer>& layers, int width, int height, int targetWidth,
                           int targetHeight)
{
    Rect place;
    if (!Begin(width, height, targetWidth, targetHeight, place))
        return;
    // Over the hole the one picture's texture is not used: its pixels (a screen's worth) go until
    // a screen without the hole needs it again. The texture itself goes and a fresh one takes its
    // place: an empty image given to the old one leaves the driver (Mesa's) holding the storage
    // it had.
    if (m_textureWidth > 0 || m_textureHeight > 0)
    {
        m_gl.DeleteTextures(1, &m_texture);
        MakePictureTexture();
    }
    // The textures this frame's layers already have; the others are free to take new pixels.
    for (LayerTexture& kept : m_layerTextures)
        kept.used = false;
    auto drawable = [](const Layer& layer) { return layer.rgba && layer.width > 0 && layer.height > 0; };
    // All matches are marked before anything is drawn, so a new layer cannot take a texture that a
    // later one still needs. With A and B kept and layers C, A coming, C gets B's texture and A
    // stays.
    for (const Layer& layer : layers)
        for (LayerTexture& kept : m_layerTextures)
            if (drawable(layer) && kept.key == layer.key)
                kept.used = true;
    const bool smooth = place.width != width || place.height != height;
    // Layer colours are already multiplied by their opacity; using the source alpha again would
    // darken their edges.
    m_gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Layer& layer : layers)
    {
        if (!drawable(layer))
            continue;
        // Two layers with the same key share one texture, as the second finds what the first has
        // just filled.
        auto found = std::find_if(m_layerTextures.begin(), m_layerTextures.end(),
                                  [&layer](const LayerTexture& kept) { return kept.used && kept.key == layer.key; });
        if (found == m_layerTextures.end())
        {
            found = std::find_if(m_layerTextures.begin(), m_layerTextures.end(),
                                 [](const LayerTexture& kept) { return !kept.used; });
            if (found == m_layerTextures.end())
            {
                LayerTexture made;
                m_gl.GenTextures(1, &made.texture);
                m_gl.BindTexture(GL_TEXTURE_2D, made.texture);
                m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                m_layerTextures.push_back(made);
                // push_back may move the elements, so the iterator is taken afresh.
                found = m_layerTextures.end() - 1;
            }
            found->key = layer.key;
            found->used = true;
            m_gl.BindTexture(GL_TEXTURE_2D, found->texture);
            // Allocates anew because a reused texture may have held a layer of another size.
            m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, layer.width, layer.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            layer.rgba);
            ++m_uploads;
        }
        else
            m_gl.BindTexture(GL_TEXTURE_2D, found->texture);
        // Also needed for a new texture: GL's default minifying filter wants mipmaps, which are
        // not made here.
        SetFilter(smooth);
        DrawQuad(width, height, layer.x, layer.y, layer.width, layer.height);
    }
    m_gl.Disable(GL_BLEND);
    // Textures no layer claimed this frame are freed, so a layer that is absent for one frame is
    // uploaded again when it returns.
    for (auto it = m_layerTextures.begin(); it != m_layerTextures.end();)
    {
        if (it->used)
        {
            ++it;
            continue;
        }
        m_gl.DeleteTextures(1, &it->texture);
        it = m_layerTextures.erase(it);
    }
}

// Reads from the bound framebuffer's lower left corner and turns the rows over, since GL gives the
// bottom one first. On failure rgba is left as it was.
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
    // With height 3, output row 0 comes from row 2 as read.
    for (int y = 0; y < height; ++y)
        std::copy_n(upsideDown.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    return true;
}
} // namespace Gl
