#pragma once
// What the display server itself says of a window, apart from SDL's own bookkeeping.

struct SDL_Window;

namespace DesktopWindow
{
// The window's size as the X server has it. False when the window is not on X (Wayland, for
// one, where SDL's figure is the compositor's) or the server cannot be asked.
bool X11Size(SDL_Window* window, int& width, int& height);
} // namespace DesktopWindow
