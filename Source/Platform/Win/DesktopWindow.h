#pragma once
// What the display server itself says of a window, apart from SDL's own bookkeeping.

#include <cstdint>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace DesktopWindow
{
// The window's size as the X server has it. False when the window is not on X (Wayland, for
// one, where SDL's figure is the compositor's) or the server cannot be asked.
bool X11Size(SDL_Window* window, int& width, int& height);

// Where a window of a size goes so that it stays on the desktop's usable area (x, y, width,
// height), its frame (the borders the window manager draws: top, left, bottom, right) included:
// a window grown past the area's right or bottom edge moves back left or up as far as it must,
// and one larger than the area keeps its top-left corner (the caption) on it. x and y are the
// window's client position, moved in place; true when they changed.
bool KeepOnDesktop(int areaX, int areaY, int areaWidth, int areaHeight, int width, int height, int borderTop,
                   int borderLeft, int borderBottom, int borderRight, int& x, int& y);

// The server's own time of an input event of X (a button or key press or release, a motion): the
// moment it was made, in the server's milliseconds. False for anything else. SDL stamps its
// events when the program reads them, which after a long frame is long after they were made.
bool X11InputTime(const SDL_SysWMmsg* message, uint32_t& serverTime);

// Turns the display server's event times into the program's clock. The server's clock runs at
// the same rate as ours but from another start; the smallest gap yet seen between an event's
// server time and the moment it was read is taken for the difference of the two starts (the
// event read soonest after it was made), so an event read late counts the time it waited.
class EventClock
{
public:
    // The program's time the event was made: processNow less how long ago it was made
    // (realNow, in real milliseconds, against serverTime), at most kMostAge.
    uint32_t ProcessTime(uint32_t serverTime, uint32_t realNow, uint32_t processNow);
    static constexpr uint32_t kMostAge = 1000;

private:
    bool m_known = false;
    int32_t m_offset = 0;
};
} // namespace DesktopWindow
