#pragma once
// The in-game tool bar. The window options decide whether it stays pinned open or hides itself.

class GolfToolBar
{
public:
    // Pinned: the tool bar stays shown instead of hiding itself (the opposite of auto-hide).
    static void SetPinned(bool pinned) { s_pinned = pinned; }
    static bool IsPinned() { return s_pinned; }

private:
    static inline bool s_pinned = false;
};
