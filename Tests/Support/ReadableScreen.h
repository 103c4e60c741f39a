#pragma once
// What a player can read on the screen: every text of the live scene (texts and button
// labels) against what is drawn under its letters, and the drawn objects of a dialog against the
// panel they stand on. Each check answers the problems it found, one line each, empty when none.

#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ReadableScreen
{
// The contrast ratio of two colours given as 0xRRGGBB (1 to 21).
inline double Contrast(uint32_t a, uint32_t b)
{
    auto luminance = [](uint32_t rgb)
    {
        auto lin = [](int v)
        {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin((rgb >> 16) & 0xFF) + 0.7152 * lin((rgb >> 8) & 0xFF) + 0.0722 * lin(rgb & 0xFF);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A COLORREF (0x00BBGGRR) as 0xRRGGBB.
inline uint32_t FromColorRef(COLORREF c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The share (0 to 1) of the pixels of a rectangle that a colour reads on at the ratio.
inline double ReadableShare(const Canvas& canvas, const RECT& r, uint32_t text, double ratio)
{
    const int left = std::max<int>(r.left, 0);
    const int top = std::max<int>(r.top, 0);
    const int right = std::min<int>(r.right, canvas.Width());
    const int bottom = std::min<int>(r.bottom, canvas.Height());
    int all = 0;
    int readable = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            ++all;
            readable += Contrast(text, canvas.PixelAt(x, y)) >= ratio ? 1 : 0;
        }
    return all ? static_cast<double>(readable) / all : 1.0;
}

// Every text of the scene (but the rows of lists) whose colour reads at less than the ratio on more than a tenth of what
// is drawn under its lines (the drawings before it, a text's own background and a button's
// picture). The scene is drawn once, object by object, at the display's size.
inline std::vector<std::string> UnreadableTexts(double ratio = 4.5)
{
    std::vector<std::string> problems;
    int width = 0;
    int height = 0;
    ScreenshotSize(&width, &height);
    Canvas canvas(width, height);
    canvas.Clear(0);
    for (Animate* object : DrawnObjects())
    {
        const TextInfo* info = nullptr;
        // A list lays its rows out one by one (a closed box only its chosen one): its text as a
        // whole is not what it draws.
        if (dynamic_cast<AnimatedList*>(object))
        {
        }
        else if (auto* text = dynamic_cast<AnimatedText*>(object))
            info = text->GetTextInfo();
        else if (auto* button = dynamic_cast<AnimatedButton*>(object))
        {
            info = button->GetLabel();
            // The button's picture is what its label stands on.
            button->Animate::Draw(canvas);
        }
        if (info && !info->GetText().IsEmpty() && info->GetFade() > 0.001f)
        {
            TextLayout layout;
            info->Layout(layout);
            const RECT& r = layout.bounds;
            if (r.right > r.left && r.bottom > r.top)
            {
                const uint32_t colour = FromColorRef(info->CurrentTextColour());
                double share = 0.0;
                if (info->CurrentBackColour() != COLOUR_NONE)
                    share = Contrast(colour, FromColorRef(info->CurrentBackColour())) >= ratio ? 1.0 : 0.0;
                else
                    share = ReadableShare(canvas, r, colour, ratio);
                if (share < 0.9)
                {
                    std::ostringstream line;
                    line << '"' << info->GetText().Str() << "\" at (" << r.left << ", " << r.top << ")-("
                         << r.right << ", " << r.bottom << ") reads on " << static_cast<int>(share * 100)
                         << "% of its ground";
                    problems.push_back(line.str());
                }
            }
        }
        object->Draw(canvas);
    }
    return problems;
}

inline bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The visible objects of the scene that are not among those given (the scene before a dialog
// opened) and reach past the panel: a picture or button past its edges, a text whose lines do.
inline std::vector<std::string> OutsidePanel(const RECT& panel, const std::set<const Animate*>& before)
{
    std::vector<std::string> problems;
    for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
    {
        // A screen's own ground (what it clears or fills behind itself) is not a part of a panel.
        if (before.count(object.object) || object.kind == "AnimatedBackground")
            continue;
        const bool text = object.kind == "AnimatedText" || object.kind == "AnimatedList";
        const RECT r = text ? object.textBounds : object.bounds;
        if (r.right <= r.left || r.bottom <= r.top || Inside(r, panel))
            continue;
        std::ostringstream line;
        line << object.kind << " " << (text ? '"' + object.text + '"' : object.label) << " picture "
             << object.bitmapId << " at (" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom
             << ") past the panel (" << panel.left << ", " << panel.top << ")-(" << panel.right << ", "
             << panel.bottom << ")";
        problems.push_back(line.str());
    }
    return problems;
}

// The visible texts whose lines run into each other's letters (each line taken without the
// spacing above and below its letters), one line a pair.
inline std::vector<std::string> OverlappingTexts()
{
    struct Line
    {
        std::string text;
        RECT r;
    };
    std::vector<Line> lines;
    for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
    {
        if (object.kind != "AnimatedText" || object.text.empty())
            continue;
        RECT r = object.textBounds;
        const int pad = (r.bottom - r.top) / 8;
        r.top += pad;
        r.bottom -= pad;
        if (r.right > r.left && r.bottom > r.top)
            lines.push_back({object.text, r});
    }
    std::vector<std::string> problems;
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j)
        {
            const RECT& a = lines[i].r;
            const RECT& b = lines[j].r;
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                problems.push_back('"' + lines[i].text + "\" runs into \"" + lines[j].text + '"');
        }
    return problems;
}

// The rows of the visible lists whose words run past the list's right edge, where the list cuts
// them (a number losing its last digit), one line a row.
inline std::vector<std::string> CutListRows()
{
    std::vector<std::string> problems;
    for (Animate* object : DrawnObjects())
    {
        auto* list = dynamic_cast<AnimatedList*>(object);
        if (!list || list->GetFade() <= 0.001f)
            continue;
        const ListBoxInfo* info = list->GetListInfo();
        const RECT& r = info->GetRect();
        const int format = (info->GetFormat() & (TextFormat::Center | TextFormat::Right)) |
                           TextFormat::VCenter | TextFormat::SingleLine;
        // The rows stand inside the list's frame, as the list draws them.
        RECT inside = r;
        if (!(format & (TextFormat::Center | TextFormat::Right)))
            inside.left += std::max(2, info->GetSize() / 3);
        for (int row = info->GetTopLine(); row < list->GetLastLine(); ++row)
        {
            TextLayout layout;
            info->LayoutLine(info->GetRow(row).Str(), inside, format, layout);
            if (layout.bounds.right > r.right)
            {
                std::ostringstream line;
                line << "the row \"" << info->GetRow(row).Str() << "\" reaches " << layout.bounds.right
                     << ", past its list's edge at " << r.right;
                problems.push_back(line.str());
            }
        }
    }
    return problems;
}

// The visible texts whose lines run past the box that cuts them (a word losing its first or last
// letters), one line a text.
inline std::vector<std::string> CutTexts()
{
    std::vector<std::string> problems;
    for (Animate* object : DrawnObjects())
    {
        auto* text = dynamic_cast<AnimatedText*>(object);
        if (!text || dynamic_cast<AnimatedList*>(object))
            continue;
        const TextInfo* info = text->GetTextInfo();
        if (!info || info->GetText().IsEmpty() || info->GetFade() <= 0.001f)
            continue;
        TextLayout layout;
        info->Layout(layout);
        const RECT& r = layout.bounds;
        const RECT& c = layout.clip;
        if (!layout.clipped || r.right <= r.left || (r.left >= c.left && r.right <= c.right))
            continue;
        std::ostringstream line;
        line << '"' << info->GetText().Str() << "\" runs from " << r.left << " to " << r.right
             << ", past its box from " << c.left << " to " << c.right;
        problems.push_back(line.str());
    }
    return problems;
}

// The objects the scene holds now.
inline std::set<const Animate*> SceneNow()
{
    std::set<const Animate*> objects;
    for (const SceneObject& object : AnimatorScene::Instance().AllObjects())
        objects.insert(object.object);
    return objects;
}

inline std::string Lines(const std::vector<std::string>& problems)
{
    std::string all;
    for (const std::string& line : problems)
        all += line + "\n";
    return all;
}
} // namespace ReadableScreen
