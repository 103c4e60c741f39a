#pragma once
// Presents the program's 2D picture of the screen through OpenGL, once a frame: the target is
// cleared to black, the 3D view of the hole is drawn first into the picture's place (by whoever
// set the underlay: the course renderer), and the 2D picture is drawn over it, kept to its
// proportions and centred (black bars where the target's shape differs): as one texture, or, over
// the hole, as its panels, each a texture of its own laid over its part of the picture. A panel's
// texture is kept while its key stays, so a frame uploads only the panels that changed. The same
// presenter serves the window and an off-screen target.

#include "Platform/Gl/GlApi.h"
#include "Platform/Gl/Layer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Gl
{
struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle of the picture's proportions that fits in the area, centred, in whole
// pixels. Empty when either size is not positive.
Rect FitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

class Presenter
{
public:
    // The context the api was loaded from must be current whenever the presenter is used,
    // including when it is destroyed.
    explicit Presenter(const Api& api);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Compiles the shaders and makes the texture. False, with the driver's reason, when it cannot.
    bool Init(std::string& error);

    // Who draws the 3D view under the picture. It is called with the picture's place in the
    // target (GL's coordinates, origin at the bottom left) as the viewport, after the clear and
    // before the picture; the picture's transparent pixels show what it drew.
    using Underlay = std::function<void(const Rect& place)>;
    void SetUnderlay(Underlay underlay) { m_underlay = std::move(underlay); }

    // Draws a frame into the framebuffer bound now, of the given size: the picture is RGBA, its
    // top row first. A picture of no size (or none) leaves the target black.
    void Draw(const uint8_t* rgba, int width, int height, int targetWidth, int targetHeight);

    // Draws a frame as Draw does, the picture (of the given size) being the layers laid over the
    // hole one after the other. A layer whose key was drawn the frame before keeps its texture;
    // textures no layer of the frame uses are let go.
    void DrawLayers(const std::vector<Layer>& layers, int width, int height, int targetWidth, int targetHeight);

    // Reads a rectangle of the bound framebuffer back, top row first, RGBA.
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;

    // How many times a picture's pixels were handed to the driver (the whole picture or a layer).
    unsigned long long Uploads() const { return m_uploads; }
    // How many layer textures are kept.
    size_t KeptLayers() const { return m_layerTextures.size(); }
    // Whether the texture of the one picture holds pixels (not while the layers are drawn).
    bool KeepsWholePicture() const { return m_textureWidth > 0 && m_textureHeight > 0; }

private:
    // The one picture's texture, empty, with its wrapping and filters.
    void MakePictureTexture();
    struct LayerTexture
    {
        uint64_t key = 0;
        GLuint texture = 0;
        bool used = false;
    };
    // Clears the target and draws the hole into the picture's place; false (the target left
    // black) when there is no picture. The place is in GL's coordinates.
    bool Begin(int width, int height, int targetWidth, int targetHeight, Rect& place);
    // Draws the bound texture over a part of the picture (of width x height pixels; the part from
    // its top left), in the viewport that holds the picture.
    void DrawQuad(int width, int height, int x, int y, int w, int h);
    void SetFilter(bool smooth);

    const Api& m_gl;
    GLuint m_program = 0;
    GLuint m_texture = 0;
    GLuint m_vertexArray = 0;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    GLint m_rectLocation = -1;
    Underlay m_underlay;
    std::vector<LayerTexture> m_layerTextures;
    unsigned long long m_uploads = 0;
};
} // namespace Gl
