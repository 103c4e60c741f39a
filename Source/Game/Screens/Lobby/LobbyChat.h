#pragma once
// The lobby's chat widgets: the history of received lines, each line with its mark, wrapped to
// the history's width and kept to the newest lines; the layout of the input line; and the list
// control that shows the history.

#include "Game/Framework/ListBoxShell.h"
#include "Platform/Animator/TextInfo.h"

#include <vector>

class ChatTextInfo : public ListBoxInfo
{
public:
    ChatTextInfo(const RECT& rect, int size, int format, COLORREF colour);

    // The selected line without its sender: what follows the first ":  " (colon and two blanks),
    // leading blanks removed; a line without one is given whole, leading blanks removed. False
    // (and an empty text) without a selection.
    bool GetSelectedText(CString& text) const;

    // One mark per line, in line order.
    void InsertMark(int index, bool mark);
    void RemoveFirstMark();
    void ClearMarks() { m_marks.clear(); }
    bool GetMark(int line) const;
    int GetMarkCount() const { return static_cast<int>(m_marks.size()); }
    int GetLineCount() const { return GetRowCount(); }

    // Takes the oldest lines away with their marks; a continuation line that becomes the first
    // line loses its indent.
    void RemoveFirstLines(int count);

private:
    std::vector<bool> m_marks;
};

class ChatEditTextInfo : public TextInfo
{
public:
    ChatEditTextInfo(const RECT& rect, int size, int format, COLORREF colour);

    bool IsRightAligned() const { return m_rightAligned; }

private:
    bool m_rightAligned;
};

class CChatListShell : public CListBoxShell
{
public:
    enum : int
    {
        HistoryLines = 300,
        ShownLines = 10,
        FirstLineWidth = 50,
        Indent = 10,
        // A line broken before a word keeps at least this many characters of its own.
        MinimumBrokenLine = 30,
        // The most rows one text takes (a typed line with its sender's name fits in three): a
        // longer text from the wire is cut, its last row ending in "...".
        MaxTextLines = 4,
        ScrollArt = 2754,
    };

    // The control takes the layout.
    CChatListShell(CAnimatedDisplayShell* screen, ChatTextInfo* info, int commandId);

    // Adds a received text, wrapped: the first line holds 50 characters, each further one 10
    // blanks and 40 characters, broken before a word where that leaves the line long enough; a
    // text takes at most MaxTextLines rows; every line carries the text's mark. Line feeds, tabs and other
    // control characters are blanks here, so that one line of the list is always one line of the
    // history with its own mark. The view follows new lines while it shows the last ones.
    void AppendWrappedText(const char* text, bool mark);
    void RemoveOldestLines(int count);
    void ClearChat();

    // Ctrl+C copies the selected line without its sender.
    bool OnKey(ShellEvent* event) override;

    ChatTextInfo* GetChatInfo() const { return m_chatInfo; }

private:
    ChatTextInfo* m_chatInfo;
};
