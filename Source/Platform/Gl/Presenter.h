#pragma once
// Presents the program's 2D picture of the screen through OpenGL, once a frame: the target is
// cleared to black, the 3D view of the hole is drawn first into the picture's place (by whoever
// set the underlay: the course renderer), and the 2D picture is drawn over it as one texture,
// kept to its proportions and centred (black bars where the target's shape differs). The same
// presenter serves the window and an off-screen target.

#include "Platform/Gl/GlApi.h"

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

    // Reads a rectangle of the bound framebuffer back, top row first, RGBA.
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;

private:
    const Api& m_gl;
    GLuint m_program = 0;
    GLuint m_texture = 0;
    GLuint m_vertexArray = 0;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    Underlay m_underlay;
};
} // namespace Gl
