/*
 * Stores the chat history as list box rows with a parallel vector of marks, and breaks received
 * texts into such rows. A row and its mark are tied by index alone, so both must be added and
 * removed together. AppendWrappedText adds the rows of one text and then trims the oldest ones
 * through RemoveOldestLines, which shifts rows, row data, marks, selection and top line by the
 * same number.
 */
#include "Game/Screens/Lobby/LobbyChat.h"

#include "Game/Screens/Lobby/LobbyRecords.h"
#include "Platform/Win/WinTypes.h"

#include <string>

namespace
{
std::string WithoutLeadingBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}
} // namespace

ChatTextInfo::ChatTextInfo(const RECT& rect, int size, int format, COLORREF colour)
    : ListBoxInfo("", rect, size, format, colour)
{
}

bool ChatTextInfo::GetSelectedText(CString& text) const
{
    text = "";
    if (m_selected.empty())
        return false;
    const std::string line = GetRow(m_selected.front()).Str();
    const size_t sender = line.find(":  ");
    // "Anna:  hello" is cut after the colon, at index 5, and the two blanks left in front of
    // "hello" are then removed.
    text = WithoutLeadingBlanks(sender == std::string::npos ? line : line.substr(sender + 1)).c_str();
    return true;
}

void ChatTextInfo::InsertMark(int index, bool mark)
{
    if (index < 0)
        index = 0;
    if (index > static_cast<int>(m_marks.size()))
        index = static_cast<int>(m_marks.size());
    m_marks.insert(m_marks.begin() + index, mark);
}

void ChatTextInfo::RemoveFirstMark()
{
    if (!m_marks.empty())
        m_marks.erase(m_marks.begin());
}

bool ChatTextInfo::GetMark(int line) const
{
    return line >= 0 && line < static_cast<int>(m_marks.size()) && m_marks[static_cast<size_t>(line)];
}

void ChatTextInfo::RemoveFirstLines(int count)
{
    if (count < 1)
        return;
    // Capped at the row count, because erasing past the end of the vectors would be undefined.
    const int lines = std::min(count, GetRowCount());
    m_rows.erase(m_rows.begin(), m_rows.begin() + lines);
    m_rowData.erase(m_rowData.begin(), m_rowData.begin() + lines);
    for (int i = 0; i < lines; ++i)
        RemoveFirstMark();
    std::vector<int> selected;
    // After three lines are removed, selected row 7 becomes row 4; a selected row among the
    // removed ones is dropped.
    for (int row : m_selected)
        if (row >= lines)
            selected.push_back(row - lines);
    m_selected = selected;
    if (!m_rows.empty())
        m_rows.front() = WithoutLeadingBlanks(m_rows.front().Str()).c_str();
    m_topLine = std::max(0, m_topLine - lines);
    m_text = JoinedRows();
}

ChatEditTextInfo::ChatEditTextInfo(const RECT& rect, int size, int format, COLORREF colour)
    : TextInfo("", rect, size, format, colour), m_rightAligned((format & 2) != 0)
{
}

CChatListShell::CChatListShell(CAnimatedDisplayShell* screen, ChatTextInfo* info, int commandId)
    : CListBoxShell(screen, info, commandId, ScrollArt, nullptr, 1.0f), m_chatInfo(info)
{
}

void CChatListShell::AppendWrappedText(const char* text, bool mark)
{
    const int before = GetRowCount();
    const bool follow = before <= GetTopLine() + ShownLines;
    const std::string prefix(Indent, ' ');
    std::string rest = LobbyRecords::OneLine(text ? text : "");
    int lines = 0;
    while (!rest.empty())
    {
        const std::string lead = lines == 0 ? std::string() : prefix;
        std::string line = lead + rest;
        // Only the fourth row can be cut, and only if the rest does not fit: 47 characters, indent
        // included, plus "..." make 50.
        if (line.size() > FirstLineWidth && lines + 1 >= MaxTextLines)
        {
            // One text takes no more of the history than its rows: the rest is left out, and the
            // last row says so.
            line.resize(FirstLineWidth - 3);
            line += "...";
            rest.clear();
        }
        else
        {
            if (line.size() > FirstLineWidth)
            {
                line.resize(FirstLineWidth);
                // A word that would be cut goes to the next line whole, unless that leaves the
                // line short.
                const size_t blank = line.rfind(' ');
                // If the 50th character and the one after it are both not blanks, a word is being
                // split. A last blank at index 44 shortens a first row to 45 characters; one at
                // index 20 is too early, and the word is split.
                if (line[FirstLineWidth - 1] != ' ' && rest[line.size() - lead.size()] != ' ' &&
                    blank != std::string::npos && blank >= lead.size() + MinimumBrokenLine)
                    line.resize(blank + 1);
            }
            // The indent is not part of the text, so it is not counted. A row takes at least 31
            // characters or all that is left, so the loop ends.
            rest.erase(0, line.size() - lead.size());
        }
        // Before the row is added, the row count is the new row's index, which is where its mark
        // belongs.
        m_chatInfo->InsertMark(GetRowCount(), mark);
        AnimatedList::AddString(line.c_str());
        ++lines;
    }
    // 305 rows lose 5; below the limit the count is negative and nothing is removed.
    RemoveOldestLines(GetRowCount() - HistoryLines);
    if (follow)
    {
        TopLine(std::max(0, GetRowCount() - ShownLines));
        SyncScrollBar();
    }
}

void CChatListShell::RemoveOldestLines(int count)
{
    if (count < 1)
        return;
    m_chatInfo->RemoveFirstLines(count);
    TouchAnim();
    SyncScrollBar();
}

void CChatListShell::ClearChat()
{
    SetText("");
    m_chatInfo->ClearMarks();
    SyncScrollBar();
}

bool CChatListShell::OnKey(ShellEvent* event)
{
    // Ctrl+C arrives as WM_CHAR with code 3. It is taken only while the mouse is over the history,
    // and then bypasses the list box's own key handling.
    if (!m_disabled && m_mouseOver && event->message == WM_CHAR && event->x == 3)
    {
        CString text;
        m_chatInfo->GetSelectedText(text);
        SetClipboardText(text);
        return CShell::OnKey(event);
    }
    return CListBoxShell::OnKey(event);
}
