#include "Engine/FloatingMessages.h"

#include "Engine/Commands.h"
#include "Engine/CourseView.h"
#include "Engine/EngineCalls.h"
#include "Platform/Animator/Animator.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Win/Clock.h"

#include <algorithm>

namespace
{
// A line of the queue. The first few lines are shown, the rest wait their turn; a line's life is
// counted from the moment it is shown, not from when it came.
struct QueuedLine
{
    std::string text;
    bool shown = false;
    DWORD shownAt = 0;
};

std::vector<QueuedLine>& Queue()
{
    static std::vector<QueuedLine> s_lines;
    return s_lines;
}

// The texts of the queue, for the callers that read them.
std::vector<std::string>& Texts()
{
    static std::vector<std::string> s_texts;
    return s_texts;
}

void SyncTexts()
{
    std::vector<std::string>& texts = Texts();
    texts.clear();
    for (const QueuedLine& line : Queue())
        texts.push_back(line.text);
}

int g_layoutWidth = 0;

// Never deleted: it may still be in the main animator when the process goes, and the animators
// must not be reached from a static destructor.
FloatingMessagesAnimate* g_drawing = nullptr;

bool Expired(const QueuedLine& line, DWORD now)
{
    return line.shown && static_cast<DWORD>(now - line.shownAt) >= FloatingMessages::kLineLife;
}

// Shows waiting lines in the free places, their life starting now.
void ShowWaiting(DWORD now)
{
    std::vector<QueuedLine>& lines = Queue();
    for (size_t i = 0; i < lines.size() && i < FloatingMessages::kMostLines; ++i)
        if (!lines[i].shown)
        {
            lines[i].shown = true;
            lines[i].shownAt = now;
        }
}

// Lets the lines whose time is up go, the one shown longest first, and gives each freed place to
// the next waiting line from the moment it was freed, so that a line that waited gets its whole
// time whenever the lines are next looked at.
void LetOldLinesGo(DWORD now)
{
    std::vector<QueuedLine>& lines = Queue();
    for (;;)
    {
        const size_t shown = std::min(lines.size(), FloatingMessages::kMostLines);
        size_t oldest = shown;
        for (size_t i = 0; i < shown; ++i)
            if (Expired(lines[i], now) &&
                (oldest == shown || static_cast<DWORD>(now - lines[i].shownAt) >
                                        static_cast<DWORD>(now - lines[oldest].shownAt)))
                oldest = i;
        if (oldest == shown)
            break;
        const DWORD freed = lines[oldest].shownAt + FloatingMessages::kLineLife;
        lines.erase(lines.begin() + static_cast<long>(oldest));
        ShowWaiting(freed);
    }
    ShowWaiting(now);
    SyncTexts();
}

// A byte that continues a character of several bytes: a text is never cut inside one.
bool ContinuesCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string CutAt(const std::string& text, size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    size_t end = bytes;
    while (end > 0 && ContinuesCharacter(text[end]))
        --end;
    return text.substr(0, end);
}

// The 1024-wide design scaled to the layout width, truncated.
int Scaled(int value, int width)
{
    return static_cast<int>(static_cast<long long>(value) * width / 1024);
}

TextInfo LineLayout(const std::string& text, const RECT& band, int width)
{
    TextInfo info(text.c_str(), band, FloatingMessages::TextSize(width),
                  TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine,
                  FloatingMessages::TextColour());
    info.SetFont(FloatingMessages::TextSize(width), "Arial", true, false);
    return info;
}
} // namespace

namespace FloatingMessages
{
int TextSize(int width)
{
    return std::max(11, Scaled(18, width));
}

COLORREF BandColour()
{
    return MakeColour(0, 36, 78);
}

COLORREF TextColour()
{
    return MakeColour(255, 255, 255);
}

std::vector<ShownLine> ShownLines(int width)
{
    std::vector<ShownLine> shown;
    if (width <= 0 || !CourseViewAnimate::IsCourseViewOn())
        return shown;
    const DWORD now = GetTickCount();
    // The lines stand right of the name panel's place at the top left, over the sky, and leave
    // the middle of the view (the flag, the golfer) free.
    const int left = Scaled(380, width);
    const int right = width - Scaled(12, width);
    const int padding = std::max(4, Scaled(10, width));
    const int height = std::max(16, Scaled(30, width));
    const int gap = std::max(2, Scaled(4, width));
    int top = Scaled(12, width);
    if (right - left <= 2 * padding)
        return shown;
    // The picture follows the clock even when no level laid the lines out since.
    LetOldLinesGo(now);
    for (const QueuedLine& line : Queue())
    {
        if (!line.shown)
            break;
        const DWORD left_ms = FloatingMessages::kLineLife - static_cast<DWORD>(now - line.shownAt);
        ShownLine out;
        out.alpha = left_ms >= kFadeTime ? 1.0f : static_cast<float>(left_ms) / static_cast<float>(kFadeTime);
        // A line too wide for the space is cut, and says so.
        const int room = right - left - 2 * padding;
        TextInfo measure = LineLayout(line.text, RECT{0, 0, room, height}, width);
        out.text = line.text;
        if (measure.MeasureText(out.text) > room)
        {
            std::string cut = line.text;
            while (!cut.empty() && measure.MeasureText(cut + "...") > room)
                cut = CutAt(cut, cut.size() - 1);
            out.text = cut + "...";
        }
        const int textWidth = measure.MeasureText(out.text);
        const int centre = (left + right) / 2;
        const int half = textWidth / 2 + padding;
        out.band = RECT{centre - half, top, centre - half + textWidth + 2 * padding, top + height};
        shown.push_back(out);
        top += height + gap;
    }
    return shown;
}
} // namespace FloatingMessages

FloatingMessagesAnimate::FloatingMessagesAnimate()
{
    SetSortOrder(FloatingMessages::kSortOrder);
}

FloatingMessagesAnimate* FloatingMessagesAnimate::Current()
{
    return g_drawing;
}

void FloatingMessagesAnimate::Draw(Canvas& canvas) const
{
    const int width = g_layoutWidth;
    for (const FloatingMessages::ShownLine& line : FloatingMessages::ShownLines(width))
    {
        const float alpha = line.alpha * GetFade();
        canvas.FillRect(line.band, FloatingMessages::BandColour(), FloatingMessages::kBandAlpha * alpha);
        canvas.DrawText(LineLayout(line.text, line.band, width), alpha);
    }
}

void FloatingMessagesAnimate::Describe(SceneObject& out) const
{
    Animate::Describe(out);
    const std::vector<FloatingMessages::ShownLine> lines = FloatingMessages::ShownLines(g_layoutWidth);
    out.rows.clear();
    RECT bounds{0, 0, 0, 0};
    for (const FloatingMessages::ShownLine& line : lines)
    {
        out.rows.push_back(line.text);
        if (bounds.right <= bounds.left)
            bounds = line.band;
        else
            bounds = RECT{std::min(bounds.left, line.band.left), std::min(bounds.top, line.band.top),
                          std::max(bounds.right, line.band.right), std::max(bounds.bottom, line.band.bottom)};
    }
    out.topLine = 0;
    out.visibleRows = static_cast<int>(out.rows.size());
    out.bounds = bounds;
    out.textBounds = bounds;
    out.textSize = FloatingMessages::TextSize(g_layoutWidth);
    out.textColour = FloatingMessages::TextColour();
    for (size_t i = 0; i < out.rows.size(); ++i)
        out.text += (i ? "\n" : "") + out.rows[i];
}

// ----- The engine's queue of message lines -----

RemoteMessage::RemoteMessage(const char* text)
{
    std::vector<QueuedLine>& lines = Queue();
    const DWORD now = GetTickCount();
    LetOldLinesGo(now);
    QueuedLine line;
    line.text = CutAt(text ? text : "", FloatingMessages::kLongestLine);
    lines.push_back(line);
    // A line beyond those shown waits its turn. The queue is bounded all the same, whatever
    // another machine sends: past the bound the oldest waiting line goes.
    if (lines.size() > FloatingMessages::kMostQueued)
        lines.erase(lines.begin() + static_cast<long>(FloatingMessages::kMostLines));
    ShowWaiting(now);
    SyncTexts();
    EngineCalls::Record("RemoteMessage " + lines.back().text);
    if (g_drawing)
        g_drawing->TouchAnim();
}

void RemoteMessage::UpdateMessages(int width, bool force)
{
    // The lines are laid out again when the width changes (or when forced), and old ones go.
    if (width != g_layoutWidth || force)
        g_layoutWidth = width < 0 ? 0 : width;
    LetOldLinesGo(GetTickCount());
    if (Queue().empty())
    {
        if (g_drawing && g_drawing->InUse())
            g_drawing->SetAnimator(nullptr);
        return;
    }
    if (!g_drawing)
        g_drawing = new FloatingMessagesAnimate();
    if (g_drawing->GetAnimator() != Animator::GetMain())
        Animator::GetMain()->AddAnimation(g_drawing);
    g_drawing->TouchAnim();
}

int RemoteMessage::GetLayoutWidth()
{
    return g_layoutWidth;
}

void RemoteMessage::Flush()
{
    EngineCalls::Record("RemoteMessage::Flush");
    Queue().clear();
    SyncTexts();
    if (g_drawing && g_drawing->InUse())
        g_drawing->SetAnimator(nullptr);
}

const std::vector<std::string>& RemoteMessage::Messages()
{
    return Texts();
}

void RemoteMessage::ClearMessages()
{
    Queue().clear();
    SyncTexts();
}
