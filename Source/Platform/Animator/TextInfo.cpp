/*
 * Lays out styled text within a rectangle and keeps the state of text fields, lists and combo
 * boxes built on it. Layout splits the text into lines, wraps them if asked, expands tabs into
 * positioned parts, then aligns each line and gathers the bounds; measuring, fitting and the
 * cursor all go through the same tab expansion, so their widths agree. A list keeps its rows apart
 * and rebuilds the joined text from them after each change. A combo box swaps the active rectangle
 * between a closed and an expanded one, which changes how many rows fit.
 */
#include "Platform/Animator/TextInfo.h"

#include "Platform/Animator/FontManager.h"
#include "Platform/Language/Language.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text)
    {
        if (c == '\r')
            continue;
        if (c == '\n')
        {
            lines.push_back(line);
            line.clear();
        }
        else
            line += c;
    }
    // The last line is pushed even when empty, so the result has at least one line, and a text
    // ending in a line break gives an empty one after it.
    lines.push_back(line);
    return lines;
}

CString TextOf(int textId)
{
    CString s;
    GetString(textId, s);
    return s;
}
} // namespace

TextInfo::TextInfo(const char* text, const RECT& rect, int size, int format, COLORREF colour,
                   COLORREF secondColour)
    : m_text(text)
{
    Init(rect, size, format, colour, secondColour);
}

TextInfo::TextInfo(int textId, const RECT& rect, int size, int format, COLORREF colour, COLORREF secondColour)
    : m_text(TextOf(textId))
{
    Init(rect, size, format, colour, secondColour);
}

void TextInfo::Init(const RECT& rect, int size, int format, COLORREF colour, COLORREF secondColour)
{
    m_rect = rect;
    // A size of at least 1 keeps the line height above zero, which GetVisibleRows divides by.
    m_size = size > 0 ? size : 1;
    m_format = format;
    m_colourOff = colour;
    m_backOff = secondColour;
}

void TextInfo::SetText(const char* text)
{
    m_text = text ? text : "";
}

void TextInfo::SetText(int textId)
{
    SetText(TextOf(textId).GetString());
}

void TextInfo::SetRect(const RECT& rect)
{
    m_rect = rect;
}

void TextInfo::MoveTo(int x, int y)
{
    Offset(x - m_rect.left, y - m_rect.top);
}

void TextInfo::Offset(int dx, int dy)
{
    m_rect.left += dx;
    m_rect.right += dx;
    m_rect.top += dy;
    m_rect.bottom += dy;
}

void TextInfo::SetFont(int size, const char* face, bool bold, bool italic, int extra)
{
    // A size of zero or less keeps the present size, but face, bold and italic are replaced on
    // every call.
    if (size > 0)
        m_size = size;
    m_face = face && *face ? face : "Arial";
    m_bold = bold;
    m_italic = italic;
}

void TextInfo::SetTextColorOn(COLORREF colour, COLORREF secondColour)
{
    m_colourOn = colour;
    m_backOn = secondColour;
}

void TextInfo::SetTextColorOff(COLORREF colour, COLORREF secondColour)
{
    // COLOUR_NONE leaves the text colour as it was, yet is stored for the second colour, so
    // passing it there removes that colour.
    if (colour != COLOUR_NONE)
        m_colourOff = colour;
    m_backOff = secondColour;
}

COLORREF TextInfo::CurrentTextColour() const
{
    // Disabled: a dark grey that still reads on the light grey a disabled picture is drawn in.
    if (m_disabled)
        return MakeColour(56, 56, 56);
    // An on colour of COLOUR_NONE falls through to the off colour, so a text without one looks the
    // same in both states.
    if (m_on && m_colourOn != COLOUR_NONE)
        return m_colourOn;
    return m_colourOff;
}

COLORREF TextInfo::CurrentBackColour() const
{
    if (m_on && m_backOn != COLOUR_NONE)
        return m_backOn;
    return m_backOff;
}

void TextInfo::SetFade(float alpha)
{
    m_fade = std::clamp(alpha, 0.0f, 1.0f);
}

bool TextInfo::AcceptsChar(int c) const
{
    // This range check must come first: isdigit is defined here only for values an unsigned char
    // can hold, and strchr would match a zero against the string's terminator.
    if (c < 32 || c == 127 || c > 255)
        return false;
    if (m_numbersOnly && !std::isdigit(c))
        return false;
    if (m_fileNamesOnly && std::strchr("\\/:*?\"<>|", c))
        return false;
    return true;
}

void TextInfo::AddTabStop(int width)
{
    if (width > 0)
        m_tabStops.push_back(width);
}

int TextInfo::GetLineHeight() const
{
    // Kept independent of the font files, so that lists show the same rows either way.
    return m_size + (m_size + 3) / 4;
}

// Cuts a line at its tabs into parts, each with the x at which it starts, by moving a pen along by
// the font's advances. A tab yields no part, only a jump of the pen, and the run's width includes
// such jumps even at the end of the line.
void TextInfo::ExpandTabs(const std::string& line, int startX, TextRun& run) const
{
    const Font& font = FontManager::Instance().GetFont(m_face, m_size, m_bold, m_italic);
    run.parts.clear();
    int pen = startX;
    std::string part;
    int partStart = pen;
    int defaultTab = 8 * font.Advance('x');
    if (defaultTab <= 0)
        defaultTab = 8;
    for (char c : line)
    {
        if (c != '\t')
        {
            part += c;
            pen += font.Advance(static_cast<unsigned char>(c));
            continue;
        }
        if (!part.empty())
            run.parts.emplace_back(partStart, part);
        part.clear();
        // The next stop to the right of the pen, counted from the rectangle's left edge.
        int stop = m_rect.left;
        bool found = false;
        // Tab stops are stored as widths between stops, so they are summed: widths 50 and 30 put
        // stops at 50 and 80 from the left edge. A pen exactly on a stop goes on to the next one.
        for (int w : m_tabStops)
        {
            stop += w;
            if (stop > pen)
            {
                found = true;
                break;
            }
        }
        if (!found)
        {
            // Past the last custom stop, default stops continue from it. With no custom stops, a
            // left edge of 10, a default tab of 64 and the pen at 30, steps is 20 / 64 + 1 = 1 and
            // the stop is 74.
            int base = stop;
            int steps = (pen - base) / defaultTab + 1;
            stop = base + steps * defaultTab;
        }
        pen = stop;
        partStart = pen;
    }
    if (!part.empty())
        run.parts.emplace_back(partStart, part);
    run.text = line;
    run.x = startX;
    run.width = pen - startX;
}

int TextInfo::MeasureText(const std::string& text) const
{
    // Measuring starts at the rectangle's left edge, as Layout does, because a tab's width depends
    // on where the pen stands.
    TextRun run;
    ExpandTabs(text, m_rect.left, run);
    return run.width;
}

std::string TextInfo::FitText(const std::string& text, int width) const
{
    // The text must be narrower than the width; one exactly as wide is shortened.
    if (MeasureText(text) < width)
        return text;
    std::string cut = text;
    while (!cut.empty())
    {
        cut.pop_back();
        // Spaces at the cut are dropped, so "Long name" can become "Long..." but not "Long ...".
        while (!cut.empty() && cut.back() == ' ')
            cut.pop_back();
        if (MeasureText(cut + "...") < width)
            return cut + "...";
    }
    return MeasureText("...") < width ? "..." : "";
}

void TextInfo::LayoutLine(const std::string& text, const RECT& rect, int format, TextLayout& out) const
{
    // Works on a copy, so this object's text, rectangle and format stay as they are while font,
    // tab stops and scrolling carry over.
    TextInfo copy(*this);
    copy.m_rect = rect;
    copy.m_format = format | TextFormat::SingleLine;
    copy.m_text = text.c_str();
    copy.Layout(out);
}

void TextInfo::Layout(TextLayout& out) const
{
    const Font& font = FontManager::Instance().GetFont(m_face, m_size, m_bold, m_italic);
    out = TextLayout();
    out.lineHeight = GetLineHeight();
    // Centres the font's height in the line box and then goes down to the baseline, as an offset
    // from the line's top.
    out.ascent = (out.lineHeight - font.Height()) / 2 + font.Ascent();
    out.clip = m_rect;
    out.clipped = (m_format & TextFormat::NoClip) == 0;
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    const bool single = (m_format & TextFormat::SingleLine) != 0;

    std::vector<std::string> lines;
    std::string text = m_text.Str();
    if (single)
    {
        // Line breaks become spaces so that words on both sides stay apart, while carriage returns
        // simply vanish.
        std::replace(text.begin(), text.end(), '\n', ' ');
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        lines.push_back(text);
    }
    else
    {
        for (const std::string& paragraph : SplitLines(text))
        {
            if (!(m_format & TextFormat::WordBreak) || MeasureText(paragraph) <= width)
            {
                lines.push_back(paragraph);
                continue;
            }
            // Break at spaces; a word wider than the rectangle stands on a line of its own.
            std::string current;
            size_t i = 0;
            while (i < paragraph.size())
            {
                size_t space = paragraph.find(' ', i);
                std::string word =
                    paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
                std::string candidate = current.empty() ? word : current + " " + word;
                // A word is accepted without measuring when the line is still empty; otherwise a
                // word that is too wide would push out an empty line before itself.
                if (!current.empty() && MeasureText(candidate) > width)
                {
                    lines.push_back(current);
                    current = word;
                }
                else
                    current = candidate;
                if (space == std::string::npos)
                    break;
                i = space + 1;
            }
            lines.push_back(current);
        }
    }

    int top = m_rect.top;
    if (single)
    {
        // A box lower than the line gives a negative offset: height 16 with a line of 20 starts 2
        // above the rectangle, which is why the clip's top is widened below.
        if (m_format & TextFormat::VCenter)
            top = m_rect.top + (height - out.lineHeight) / 2;
        else if (m_format & TextFormat::Bottom)
            top = m_rect.bottom - out.lineHeight;
    }
    // A rectangle shows at least its first line whole: a label whose box is only its font's size
    // high keeps its descenders (the line box is a quarter taller than the font). Lines after the
    // first that do not fit are still cut off at the bottom.
    out.clip.top = std::min<LONG>(out.clip.top, top);
    out.clip.bottom = std::max<LONG>(out.clip.bottom, top + out.lineHeight);
    bool any = false;
    for (size_t n = 0; n < lines.size(); ++n)
    {
        TextRun run;
        // Tabs are expanded as if the line were left-aligned, since its width must be known before
        // it can be placed. The shift below then moves all parts together and keeps their spacing.
        ExpandTabs(lines[n], m_rect.left, run);
        int x = m_rect.left;
        // A scrolling text that is too wide is set against the right edge whatever its alignment,
        // so its end stays in view.
        if (m_scroll && run.width > width)
            x = m_rect.right - run.width;
        else if (m_format & TextFormat::Center)
            x = m_rect.left + (width - run.width) / 2;
        else if (m_format & TextFormat::Right)
            x = m_rect.right - run.width;
        int shift = x - m_rect.left;
        for (auto& part : run.parts)
            part.first += shift;
        run.x = x;
        run.y = top + static_cast<int>(n) * out.lineHeight;
        // Empty lines take up height but do not widen the bounds; with no text at all the bounds
        // keep their initial value.
        if (!run.text.empty())
        {
            RECT r{run.x, run.y, run.x + run.width, run.y + out.lineHeight};
            if (!any)
                out.bounds = r;
            else
            {
                out.bounds.left = std::min(out.bounds.left, r.left);
                out.bounds.top = std::min(out.bounds.top, r.top);
                out.bounds.right = std::max(out.bounds.right, r.right);
                out.bounds.bottom = std::max(out.bounds.bottom, r.bottom);
            }
            any = true;
        }
        out.lines.push_back(run);
    }
}

RECT TextInfo::GetCursorRect() const
{
    TextLayout layout;
    Layout(layout);
    // Layout produces at least one line even for an empty text, so there is a last line to take.
    const TextRun& last = layout.lines.back();
    int x = last.x + last.width;
    return RECT{x, last.y, x + 2, last.y + layout.lineHeight};
}

// Lists

ListBoxInfo::ListBoxInfo(const char* text, const RECT& rect, int size, int format, COLORREF colour,
                         COLORREF secondColour)
    : TextInfo("", rect, size, format, colour, secondColour)
{
    ListBoxInfo::SetText(text);
}

ListBoxInfo::ListBoxInfo(int textId, const RECT& rect, int size, int format, COLORREF colour,
                         COLORREF secondColour)
    : TextInfo("", rect, size, format, colour, secondColour)
{
    ListBoxInfo::SetText(TextOf(textId).GetString());
}

void ListBoxInfo::SetText(const char* text)
{
    m_rows.clear();
    m_rowData.clear();
    m_selected.clear();
    m_topLine = 0;
    // An empty text means no rows, whereas SplitLines would return one empty row for it.
    if (text && *text)
        for (const std::string& line : SplitLines(text))
        {
            m_rows.emplace_back(line);
            m_rowData.push_back(0);
        }
    m_text = JoinedRows();
}

void ListBoxInfo::AddString(const char* row)
{
    m_rows.emplace_back(row ? row : "");
    // Row data runs parallel to the rows, so both must grow together. Selection and top line stay
    // valid because the new row goes at the end.
    m_rowData.push_back(0);
    m_text = JoinedRows();
}

void ListBoxInfo::AddString(int textId)
{
    AddString(TextOf(textId).GetString());
}

CString ListBoxInfo::GetRow(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return CString();
    return m_rows[static_cast<size_t>(row)];
}

void ListBoxInfo::SetRowData(int row, int value)
{
    if (row >= 0 && row < GetRowCount())
        m_rowData[static_cast<size_t>(row)] = value;
}

int ListBoxInfo::GetRowData(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return 0;
    return m_rowData[static_cast<size_t>(row)];
}

void ListBoxInfo::SetLineOffset(int offset)
{
    m_lineOffset = offset > 0 ? offset : 0;
    // A different row height changes how many rows fit, so the top line is limited afresh.
    SetTopLine(m_topLine);
}

int ListBoxInfo::GetVisibleRows() const
{
    int line = m_lineOffset > 0 ? m_lineOffset : GetLineHeight();
    // Rows cut off at the bottom do not count: a height of 110 with lines of 20 gives 5. The
    // result is at least 1, even for an empty rectangle.
    int rows = (m_rect.bottom - m_rect.top) / line;
    return rows > 0 ? rows : 1;
}

void ListBoxInfo::SetFlag(int mask, bool on)
{
    if (on)
        m_flags |= mask;
    else
        m_flags &= ~mask;
}

bool ListBoxInfo::SelectRow(int row)
{
    // Row -1 is accepted and clears the selection; a row out of range leaves it unchanged.
    if (row < -1 || row >= GetRowCount())
        return false;
    m_selected.clear();
    if (row >= 0)
        m_selected.push_back(row);
    return true;
}

bool ListBoxInfo::ToggleRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return false;
    // The selection is kept in ascending order without duplicates, which the binary search in
    // IsSelected relies on: toggling 3 in {1, 4} gives {1, 3, 4}, and toggling it again takes it
    // out.
    auto it = std::lower_bound(m_selected.begin(), m_selected.end(), row);
    if (it != m_selected.end() && *it == row)
        m_selected.erase(it);
    else
        m_selected.insert(it, row);
    return true;
}

bool ListBoxInfo::IsSelected(int row) const
{
    return std::binary_search(m_selected.begin(), m_selected.end(), row);
}

int ListBoxInfo::GetMaxTopLine() const
{
    // With 12 rows and 5 visible the last top line is 7, which puts the final row at the bottom.
    int top = GetRowCount() - GetVisibleRows();
    return top > 0 ? top : 0;
}

void ListBoxInfo::SetTopLine(int line)
{
    m_topLine = std::clamp(line, 0, GetMaxTopLine());
}

CString ListBoxInfo::JoinedRows() const
{
    CString joined;
    for (size_t i = 0; i < m_rows.size(); ++i)
    {
        // The separator depends on the index, not on the text so far, so empty leading rows keep
        // their line breaks.
        if (i)
            joined += "\n";
        joined += m_rows[i];
    }
    return joined;
}

// Combo boxes

ComboBoxInfo::ComboBoxInfo(const char* text, const RECT& rect, const RECT& expandedRect, int size, int format,
                           COLORREF colour, COLORREF secondColour)
    : ListBoxInfo(text, rect, size, format, colour, secondColour), m_closedRect(rect),
      m_expandedRect(expandedRect)
{
}

void ComboBoxInfo::Expand(bool expanded)
{
    m_expanded = expanded;
    m_rect = expanded ? m_expandedRect : m_closedRect;
    // The new rectangle fits a different number of rows. With 12 rows, a top line of 9 is fine
    // while 1 row fits, but becomes 7 once 5 do; closing does not bring the 9 back.
    SetTopLine(m_topLine);
}

void ComboBoxInfo::SetExpandedRect(const RECT& rect)
{
    m_expandedRect = rect;
    if (m_expanded)
        m_rect = rect;
}

void ComboBoxInfo::SetRect(const RECT& rect)
{
    // The rectangle is also stored for the current state, or the next Expand would bring back the
    // old one.
    if (m_expanded)
        m_expandedRect = rect;
    else
        m_closedRect = rect;
    m_rect = rect;
}

void ComboBoxInfo::Offset(int dx, int dy)
{
    // Both rectangles move, so the expanded list keeps its place relative to the closed box
    // whichever is in use.
    for (RECT* r : {&m_closedRect, &m_expandedRect})
    {
        r->left += dx;
        r->right += dx;
        r->top += dy;
        r->bottom += dy;
    }
    m_rect = m_expanded ? m_expandedRect : m_closedRect;
}
