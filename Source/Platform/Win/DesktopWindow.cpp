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
} // namespace DesktopWindow
