/*
 * Answers window questions that need the X server, and does the arithmetic for placing windows and
 * dating input. X11Size and X11InputTime return false on other video systems and leave their
 * outputs alone. The server time from X11InputTime is the kind of value EventClock turns into a
 * tick of the process clock.
 */
#include "Platform/Win/DesktopWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <dlfcn.h>

namespace
{
#if defined(SDL_VIDEO_DRIVER_X11)
using GetGeometryFunction = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*,
                                       unsigned int*, unsigned int*);

// SDL loads the X library itself; the program asks the same library (it is not linked to it).
GetGeometryFunction GetGeometry()
{
    // The lookup runs once and its result is kept, a failure included: without the library or the
    // function, later calls get null again.
    static const GetGeometryFunction function = []() -> GetGeometryFunction
    {
        void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return nullptr;
        return reinterpret_cast<GetGeometryFunction>(dlsym(library, "XGetGeometry"));
    }();
    return function;
}
#endif
} // namespace

namespace DesktopWindow
{
bool X11Size(SDL_Window* window, int& width, int& height)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!window)
        return false;
    SDL_SysWMinfo info;
    // SDL requires the caller's version in the structure before the query and fails without it.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    GetGeometryFunction getGeometry = GetGeometry();
    if (!getGeometry)
        return false;
    Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (!getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth) ||
        w == 0 || h == 0)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

// Moves the window, borders included, back inside the area and tells whether it moved. With an
// area 1920 wide from 0, a window at x 1500, 800 wide with a right border of 4, reaches 384 too
// far and goes to 1116. The left and top edges are corrected last, so a window larger than the
// area keeps its top left corner visible.
bool KeepOnDesktop(int areaX, int areaY, int areaWidth, int areaHeight, int width, int height, int borderTop,
                   int borderLeft, int borderBottom, int borderRight, int& x, int& y)
{
    const int oldX = x, oldY = y;
    const int overRight = (x + width + borderRight) - (areaX + areaWidth);
    if (overRight > 0)
        x -= overRight;
    const int overBottom = (y + height + borderBottom) - (areaY + areaHeight);
    if (overBottom > 0)
        y -= overBottom;
    if (x - borderLeft < areaX)
        x = areaX + borderLeft;
    if (y - borderTop < areaY)
        y = areaY + borderTop;
    return x != oldX || y != oldY;
}

bool X11InputTime(const SDL_SysWMmsg* message, uint32_t& serverTime)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!message || message->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& event = message->msg.x11.event;
    switch (event.type)
    {
    case ButtonPress:
    case ButtonRelease:
        serverTime = static_cast<uint32_t>(event.xbutton.time);
        return true;
    case KeyPress:
    case KeyRelease:
        serverTime = static_cast<uint32_t>(event.xkey.time);
        return true;
    case MotionNotify:
        serverTime = static_cast<uint32_t>(event.xmotion.time);
        return true;
    default:
        return false;
    }
#else
    (void)message;
    (void)serverTime;
    return false;
#endif
}

// The smallest gap seen between the two clocks stands for an event that arrived without delay, and
// anything above it is the event's age. If gaps of 500 and then 530 arrive, the first event is
// dated processNow and the second processNow - 30. A smaller gap later becomes the new base.
uint32_t EventClock::ProcessTime(uint32_t serverTime, uint32_t realNow, uint32_t processNow)
{
    // Both clocks wrap at 32 bits: their difference is read as a signed gap.
    const int32_t gap = static_cast<int32_t>(realNow - serverTime);
    if (!m_known || gap < m_offset)
    {
        m_offset = gap;
        m_known = true;
    }
    // The subtraction is done in 64 bits, since two signed 32-bit gaps can lie further apart than
    // 32 bits hold.
    const int64_t age = static_cast<int64_t>(gap) - m_offset;
    // The cap at kMostAge limits how far back an event can be dated when the clocks drift or jump
    // apart.
    const uint32_t waited = static_cast<uint32_t>(age < 0 ? 0 : (age > kMostAge ? kMostAge : age));
    return processNow - waited;
}
} // namespace DesktopWindow
