#pragma once
// Text layouts: what a text says, where it stands, its font, colours and drawing format, and the
// list and combo-box layouts built on them. The drawing format takes the window system's text
// drawing flags (TextFormat below): 32 a single line, 36 a vertically centred single line, 37
// the same centred horizontally.

#include "Platform/DXWrap/DXTypes.h"
#include "Platform/Mfc/Types.h"

#include <string>
#include <vector>

namespace TextFormat
{
enum : int
{
    Left = 0x0,
    Center = 0x1,
    Right = 0x2,
    VCenter = 0x4, // with SingleLine only, as the window system draws it
    Bottom = 0x8,  // with SingleLine only
    WordBreak = 0x10,
    SingleLine = 0x20,
    ExpandTabs = 0x40,
    NoClip = 0x100,
};
}

// One laid-out line: its text (tabs expanded into the pen position of each part) and where it
// stands. y is the top of the line.
struct TextRun
{
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    // Parts of the line between tabs, each with its own start.
    std::vector<std::pair<int, std::string>> parts;
};

struct TextLayout
{
    std::vector<TextRun> lines;
    RECT bounds{0, 0, 0, 0}; // the union of the laid-out lines (empty without text)
    RECT clip{0, 0, 0, 0};   // what drawing may touch
    bool clipped = true;
    int lineHeight = 0;
    int ascent = 0;
};

class TextInfo
{
public:
    TextInfo(const char* text, const RECT& rect, int size, int format, COLORREF colour,
             COLORREF secondColour = COLOUR_NONE);
    // The text of a text number (the text library's); empty when there is none.
    TextInfo(int textId, const RECT& rect, int size, int format, COLORREF colour,
             COLORREF secondColour = COLOUR_NONE);
    TextInfo(const TextInfo& other) = default;
    TextInfo& operator=(const TextInfo& other) = default;
    virtual ~TextInfo() = default;

    virtual void SetText(const char* text);
    void SetText(int textId);
    const CString& GetText() const { return m_text; }

    const RECT& GetRect() const { return m_rect; }
    virtual void SetRect(const RECT& rect);
    // Moves the rectangle so that its top-left corner is at (x, y).
    void MoveTo(int x, int y);
    virtual void Offset(int dx, int dy);

    // Font: size (em height in pixels), face name ("Arial"), bold, italic; the last value is
    // kept for the callers that pass it and means nothing here.
    void SetFont(int size, const char* face, bool bold, bool italic, int extra = -1);
    int GetSize() const { return m_size; }
    const CString& GetFace() const { return m_face; }
    bool IsBold() const { return m_bold; }
    bool IsItalic() const { return m_italic; }

    int GetFormat() const { return m_format; }
    void SetFormat(int format) { m_format = format; }
    // Format = a | b | SingleLine: callers pass the centring flags they want.
    void CenterText(int a, int b) { m_format = a | b | TextFormat::SingleLine; }

    // Colours. The normal ("off") look draws the text colour over the second colour (none:
    // nothing behind the text); the highlighted ("on") look has a pair of its own. A missing on
    // colour keeps the off one.
    COLORREF GetTextColor() const { return m_colourOff; }
    void SetTextColor(COLORREF colour) { m_colourOff = colour; }
    void SetTextColorOn(COLORREF colour, COLORREF secondColour);
    void SetTextColorOff(COLORREF colour, COLORREF secondColour);
    COLORREF GetTextColorOn() const { return m_colourOn; }
    COLORREF GetBackColorOn() const { return m_backOn; }
    COLORREF GetBackColorOff() const { return m_backOff; }
    // The colours of the look in force (on or off, greyed when disabled).
    COLORREF CurrentTextColour() const;
    COLORREF CurrentBackColour() const;

    void TurnOn(bool on) { m_on = on; }
    bool IsOn() const { return m_on; }
    void Disable(bool disabled) { m_disabled = disabled; }
    bool IsDisabled() const { return m_disabled; }
    void SetFade(float alpha);
    float GetFade() const { return m_fade; }

    // Typing rules, used by the text widget's AddChar.
    void SetMaxLength(int length) { m_maxLength = length; }
    int GetMaxLength() const { return m_maxLength; }
    void FileNamesOnly(bool on = true) { m_fileNamesOnly = on; }
    void NumbersOnly(bool on = true) { m_numbersOnly = on; }
    bool AcceptsChar(int c) const;
    // A text wider than its rectangle shows its end (the part being typed).
    void ScrollText(bool on = true) { m_scroll = on; }
    bool IsScrolling() const { return m_scroll; }

    // Tab stops: each appended value is the distance from the previous stop.
    void AddTabStop(int width);
    void ClearTabStops() { m_tabStops.clear(); }
    const std::vector<int>& GetTabStops() const { return m_tabStops; }

    int GetLineHeight() const;
    // Lays the text out in its rectangle with its format and font.
    void Layout(TextLayout& out) const;
    // Lays out one line of text in a given rectangle with this layout's font and format.
    void LayoutLine(const std::string& text, const RECT& rect, int format, TextLayout& out) const;
    // Where the edit marker goes: just after the last character.
    RECT GetCursorRect() const;
    // Width of a text in this layout's font, tabs expanded from the rectangle's left edge.
    int MeasureText(const std::string& text) const;
    // The text (of one cell, no tabs) as it fits in less than width: whole when it does, else cut
    // short and ending in "...". A cell that reached its tab stop would push the cells after it
    // one column on.
    std::string FitText(const std::string& text, int width) const;

protected:
    void Init(const RECT& rect, int size, int format, COLORREF colour, COLORREF secondColour);
    void ExpandTabs(const std::string& line, int startX, TextRun& run) const;

    CString m_text;
    RECT m_rect{0, 0, 0, 0};
    int m_size = 12;
    CString m_face = "Arial";
    bool m_bold = false;
    bool m_italic = false;
    int m_format = 0;
    COLORREF m_colourOff = 0;
    COLORREF m_backOff = COLOUR_NONE;
    COLORREF m_colourOn = COLOUR_NONE;
    COLORREF m_backOn = COLOUR_NONE;
    bool m_on = false;
    bool m_disabled = false;
    float m_fade = 1.0f;
    int m_maxLength = -1;
    bool m_fileNamesOnly = false;
    bool m_numbersOnly = false;
    bool m_scroll = false;
    std::vector<int> m_tabStops;
};

// A list layout: the rows, a number kept with each row, the line height, the selection and the
// first row shown. Flag 0x40 of its flag word is set once the list has been drawn.
class ListBoxInfo : public TextInfo
{
public:
    enum : int
    {
        FlagMultiSelect = 0x01,
        FlagDrawn = 0x40,
    };

    ListBoxInfo(const char* text, const RECT& rect, int size, int format, COLORREF colour,
                COLORREF secondColour = COLOUR_NONE);
    ListBoxInfo(int textId, const RECT& rect, int size, int format, COLORREF colour,
                COLORREF secondColour = COLOUR_NONE);

    // Replaces every row with the lines of the text (none for an empty text); the selection is
    // cleared and the list shows its first row.
    void SetText(const char* text) override;
    virtual void AddString(const char* row);
    void AddString(int textId);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // The text of a row; empty outside the rows.
    CString GetRow(int row) const;
    void SetRowData(int row, int value);
    int GetRowData(int row) const;

    int GetLineOffset() const { return m_lineOffset; }
    void SetLineOffset(int offset);
    // How many whole rows the rectangle shows (at least 1).
    int GetVisibleRows() const;

    int GetFlags() const { return m_flags; }
    void SetFlag(int mask, bool on);
    bool HasDrawn() const { return (m_flags & FlagDrawn) != 0; }
    void SetMultiSelect(bool on) { SetFlag(FlagMultiSelect, on); }
    bool IsMultiSelect() const { return (m_flags & FlagMultiSelect) != 0; }

    // Selection: the selected rows in increasing order (at most one without multi-select).
    const std::vector<int>& GetSelectedRows() const { return m_selected; }
    // Selects one row alone (-1: none); false when the row does not exist.
    bool SelectRow(int row);
    // Adds or removes one row in a multi-select list.
    bool ToggleRow(int row);
    bool IsSelected(int row) const;

    int GetTopLine() const { return m_topLine; }
    // Sets the first row shown, kept between 0 and the last row that still fills the list.
    void SetTopLine(int line);
    int GetMaxTopLine() const;

    // The full text of the rows, one per line.
    CString JoinedRows() const;
    // Whether a row is drawn greyed (a row that stands for something that can no longer change).
    virtual bool IsRowOff(int row) const { return false; }

protected:
    std::vector<CString> m_rows;
    std::vector<int> m_rowData;
    std::vector<int> m_selected;
    int m_topLine = 0;
    int m_lineOffset = 0;
    int m_flags = 0;
};

// A combo-box layout: a list with a closed rectangle (the chosen row) and an expanded one (the
// drop list). GetRect answers the rectangle of the state it is in.
class ComboBoxInfo : public ListBoxInfo
{
public:
    ComboBoxInfo(const char* text, const RECT& rect, const RECT& expandedRect, int size, int format,
                 COLORREF colour, COLORREF secondColour = COLOUR_NONE);

    void Expand(bool expanded);
    bool Expanded() const { return m_expanded; }
    const RECT& GetExpandedRect() const { return m_expandedRect; }
    void SetExpandedRect(const RECT& rect);
    const RECT& GetClosedRect() const { return m_closedRect; }
    // Sets the rectangle of the state the box is in.
    void SetRect(const RECT& rect) override;
    void Offset(int dx, int dy) override;

private:
    RECT m_closedRect;
    RECT m_expandedRect;
    bool m_expanded = false;
};
