#pragma once
// The floating message lines over the course: the lines of RemoteMessage (a chat line from another
// machine, a side bet's result) drawn by the engine over the 3D view of the hole, at the top of the
// level's width, the newest last. Only a few are shown at once and the others wait their turn;
// each shown line goes after a while on the process clock (fading out at the end), and the next
// waiting line takes its place. They are drawn only while the course view is on, so a line never
// floats over the menus. The level lays them out once a step (RemoteMessage::UpdateMessages), which
// also puts the drawing into the main animator; RemoteMessage::Flush lets every line go.

#include "Platform/Animator/Animate.h"
#include "Platform/Win/WinTypes.h"

#include <string>
#include <vector>

namespace FloatingMessages
{
// At most this many lines are shown at once; a line that comes while they are shown waits.
constexpr size_t kMostLines = 4;
// At most this many lines are kept, shown and waiting: past it the oldest waiting line goes.
constexpr size_t kMostQueued = 32;
// How long a line stays (ms of the process clock), the last part of it fading out.
constexpr DWORD kLineLife = 10000;
constexpr DWORD kFadeTime = 1000;
// A line is cut to this many bytes when it is queued.
constexpr size_t kLongestLine = 200;
// Drawn over the course view and under the interface's panels and boxes.
constexpr int kSortOrder = 8;

// One line as it is drawn: its text (cut to fit), its band and how opaque it is now.
struct ShownLine
{
    std::string text;
    RECT band{0, 0, 0, 0};
    float alpha = 1.0f;
};
// The lines drawn now over a layout width (none while the course view is off).
std::vector<ShownLine> ShownLines(int width);
// The text size of the lines over a width.
int TextSize(int width);
// The band's colour and opacity and the text's colour.
COLORREF BandColour();
constexpr float kBandAlpha = 0.72f;
COLORREF TextColour();
} // namespace FloatingMessages

// The drawing of the lines; the engine keeps one in the main animator while a level lays them out.
class FloatingMessagesAnimate : public Animate
{
public:
    FloatingMessagesAnimate();

    bool NextFrame(float progress) override { return false; }
    void Draw(Canvas& canvas) const override;
    void Describe(SceneObject& out) const override;
    const char* KindName() const override { return "FloatingMessagesAnimate"; }

    // The engine's drawing (null until a level first laid the lines out).
    static FloatingMessagesAnimate* Current();
};
