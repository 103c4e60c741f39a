#pragma once
// An OpenGL context without a window, made through EGL: Mesa's surfaceless platform first, then
// the first EGL device (Mesa's software device where there is no graphics card). It draws into a
// framebuffer of its own, so tests, CI and screenshots get the same drawing as the window with no
// display at all. Desktop OpenGL 3.3 core is asked for first, GLES 3 after it.

#include "Platform/Gl/GlApi.h"

#include <string>

namespace Gl
{
class OffscreenContext
{
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context and a colour framebuffer of the size, current and bound. False, with the
    // reason, when no EGL display, context or framebuffer can be made; nothing is left behind.
    bool Create(int width, int height, std::string& error);
    bool IsMade() const { return m_context != nullptr; }

    const Api& GetApi() const { return m_api; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Which EGL platform and driver it runs on, for messages.
    const std::string& Description() const { return m_description; }

    // Makes it current on this thread and binds its framebuffer.
    bool MakeCurrent();

private:
    void Destroy();

    Api m_api;
    void* m_display = nullptr;
    void* m_context = nullptr;
    unsigned m_framebuffer = 0;
    unsigned m_colour = 0;
    int m_width = 0;
    int m_height = 0;
    std::string m_description;
};
} // namespace Gl
