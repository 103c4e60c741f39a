/*
 * Turns layouts into things on screen: editable texts, row lists, picture buttons and a caret.
 * Text, selection and scroll position live in the layout, not in the widget; typing, selecting and
 * scrolling change the layout and then call TouchAnim, while Draw and Describe read it back, so a
 * picture and its description come from the same state. A list reuses the text widget's layout
 * pointer and casts it to its own kind. Texts, lists and buttons delete their layouts, but the
 * caret only borrows one, which must outlive it.
 */
#include "Platform/Animator/Widgets.h"

#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Language/Language.h"

#include <algorithm>

namespace
{
// A null layout becomes an empty one, so the text methods can use m_info without testing it. The
// widget deletes the result in either case.
TextInfo* OrEmpty(TextInfo* info)
{
    return info ? info : new TextInfo("", RECT{0, 0, 0, 0}, 12, 0, 0);
}

ListBoxInfo* OrEmptyList(ListBoxInfo* info)
{
    return info ? info : new ListBoxInfo("", RECT{0, 0, 0, 0}, 12, 0, 0);
}
} // namespace

// Texts

AnimatedText::AnimatedText(TextInfo* info) : m_info(OrEmpty(info))
{
    AddFrame(new TextFrame(m_info));
}

AnimatedText::~AnimatedText()
{
    delete m_info;
}

void AnimatedText::AddString(const char* text)
{
    CString joined = m_info->GetText();
    joined += text;
    m_info->SetText(joined.GetString());
    TouchAnim();
}

void AnimatedText::AddString(int textId)
{
    CString s;
    GetString(textId, s);
    // Goes through the virtual overload, so a class that overrides only the const char* form still
    // receives texts given by number.
    AddString(s.GetString());
}

void AnimatedText::SetText(const char* text)
{
    m_info->SetText(text);
    TouchAnim();
}

void AnimatedText::SetText(int textId)
{
    m_info->SetText(textId);
    TouchAnim();
}

const CString& AnimatedText::GetText() const
{
    return m_info->GetText();
}

bool AnimatedText::AddChar(int c)
{
    if (!m_info->AcceptsChar(c))
        return false;
    // A negative maximum, the layout's default, means no limit. With a maximum of 8, a text of 8
    // characters refuses the ninth; a maximum of 0 refuses every character.
    int max = m_info->GetMaxLength();
    if (max >= 0 && m_info->GetText().GetLength() >= max)
        return false;
    CString text = m_info->GetText();
    text += static_cast<char>(c);
    m_info->SetText(text.GetString());
    TouchAnim();
    return true;
}

bool AnimatedText::RemoveChar()
{
    CString text = m_info->GetText();
    if (text.IsEmpty())
        return false;
    m_info->SetText(text.Left(text.GetLength() - 1).GetString());
    TouchAnim();
    return true;
}

void AnimatedText::SetEditMarker(bool on)
{
    m_editMarker = on;
    // Shows the caret at once instead of waiting for the next blink. Switching off can leave
    // m_markerDrawn alone, since Draw needs both flags.
    if (on)
        m_markerDrawn = true;
    TouchAnim();
}

void AnimatedText::Disable(bool disabled)
{
    m_info->Disable(disabled);
    TouchAnim();
}

bool AnimatedText::IsDisabled() const
{
    return m_info->IsDisabled();
}

void AnimatedText::Fade(float value)
{
    // The layout needs the value too: Draw takes the edit marker's alpha from it, as the list does
    // for its rows.
    m_info->SetFade(value);
    Animate::Fade(value);
}

void AnimatedText::MoveAnim(int x, int y, int z)
{
    Animate::MoveAnim(x, y, z);
}

void AnimatedText::Draw(Canvas& canvas) const
{
    canvas.DrawText(*m_info, 1.0f);
    if (m_editMarker && m_markerDrawn)
        canvas.FillRect(m_info->GetCursorRect(), m_info->CurrentTextColour(), m_info->GetFade());
}

void AnimatedText::Describe(SceneObject& out) const
{
    Animate::Describe(out);
    out.text = m_info->GetText().Str();
    TextLayout layout;
    m_info->Layout(layout);
    // textBounds covers the laid-out lines, while bounds below is the whole rectangle of the
    // layout.
    out.textBounds = layout.bounds;
    out.textSize = m_info->GetSize();
    out.format = m_info->GetFormat();
    out.textColour = m_info->CurrentTextColour();
    out.textOn = m_info->IsOn();
    out.disabled = m_info->IsDisabled();
    out.bounds = m_info->GetRect();
}

// Lists

AnimatedList::AnimatedList(ListBoxInfo* info) : AnimatedText(OrEmptyList(info)) {}

void AnimatedList::AddString(const char* row)
{
    GetListInfo()->AddString(row);
    TouchAnim();
}

void AnimatedList::AddString(int textId)
{
    GetListInfo()->AddString(textId);
    TouchAnim();
}

bool AnimatedList::IsClosedCombo() const
{
    // The cast gives null for a plain list, which therefore never counts as closed.
    const ComboBoxInfo* combo = dynamic_cast<const ComboBoxInfo*>(m_info);
    return combo && !combo->Expanded();
}

bool AnimatedList::Select(int y, UINT keyFlags)
{
    ListBoxInfo* list = GetListInfo();
    const RECT& r = list->GetRect();
    if (y < r.top || y >= r.bottom)
        return false;
    int row = list->GetTopLine() + (y - r.top) / GetLineOffSet();
    if (row < 0 || row >= list->GetRowCount())
        return false;
    bool changed = false;
    // Ctrl toggles only in a multi-select list. Otherwise the row is selected alone, and choosing
    // the row that is already the sole selection reports no change.
    if (list->IsMultiSelect() && (keyFlags & MK_CONTROL))
        changed = list->ToggleRow(row);
    else if (!(list->GetSelectedRows().size() == 1 && list->GetSelectedRows()[0] == row))
        changed = list->SelectRow(row);
    if (changed)
        TouchAnim();
    return changed;
}

void AnimatedList::SetSelection(int row, bool touch)
{
    ListBoxInfo* list = GetListInfo();
    if (!list->SelectRow(row))
        return;
    if (touch && row >= 0)
    {
        int top = list->GetTopLine();
        int visible = list->GetVisibleRows();
        if (row < top)
            list->SetTopLine(row);
        else if (row >= top + visible)
            list->SetTopLine(row - visible + 1);
    }
    TouchAnim();
}

int AnimatedList::GetSelection(int which) const
{
    const std::vector<int>& selected = GetListInfo()->GetSelectedRows();
    if (which < 0 || which >= static_cast<int>(selected.size()))
        return -1;
    return selected[static_cast<size_t>(which)];
}

bool AnimatedList::GetSelectedText(CString& text, int which) const
{
    int row = GetSelection(which);
    text = row >= 0 ? GetListInfo()->GetRow(row) : CString();
    return row >= 0;
}

int AnimatedList::GetRowCount() const
{
    return GetListInfo()->GetRowCount();
}

void AnimatedList::TopLine(int line)
{
    GetListInfo()->SetTopLine(line);
    TouchAnim();
}

int AnimatedList::GetTopLine() const
{
    return GetListInfo()->GetTopLine();
}

int AnimatedList::GetLastLine() const
{
    const ListBoxInfo* list = GetListInfo();
    // The row count caps the result for short lists: 3 rows in a space for 10 give 3.
    return std::min(list->GetRowCount(), list->GetTopLine() + list->GetVisibleRows());
}

void AnimatedList::Scroll(int lines)
{
    // No range check is needed here, because SetTopLine holds the line within its limits.
    TopLine(GetTopLine() + lines);
}

float AnimatedList::ScrollPos() const
{
    int max = GetListInfo()->GetMaxTopLine();
    // Stops a division by zero when there is nothing to scroll.
    if (max <= 0)
        return -1.0f;
    return static_cast<float>(GetTopLine()) / static_cast<float>(max);
}

void AnimatedList::SetScrollPos(float position)
{
    int max = GetListInfo()->GetMaxTopLine();
    if (max <= 0)
        return;
    float p = std::clamp(position, 0.0f, 1.0f);
    TopLine(static_cast<int>(p * static_cast<float>(max) + 0.5f));
}

int AnimatedList::GetLineOffSet() const
{
    const ListBoxInfo* list = GetListInfo();
    // A positive offset set on the layout replaces the font's line height. Select and Draw must
    // both take the step from here, or clicks would land on the wrong row.
    return list->GetLineOffset() > 0 ? list->GetLineOffset() : list->GetLineHeight();
}

bool AnimatedList::NextFrame(float progress)
{
    GetListInfo()->SetFlag(ListBoxInfo::FlagDrawn, true);
    return false;
}

void AnimatedList::Draw(Canvas& canvas) const
{
    const ListBoxInfo* list = GetListInfo();
    const RECT& r = list->GetRect();
    float alpha = list->GetFade();
    if (list->GetBackColorOff() != COLOUR_NONE)
        canvas.FillRect(r, list->GetBackColorOff(), alpha);
    // Only the horizontal alignment survives from the list's format; each row is then a centred
    // single line in height. Zero means left, the one case that gets an inset: size 12 gives 4
    // pixels, size 5 the minimum of 2.
    int align = list->GetFormat() & (TextFormat::Center | TextFormat::Right);
    int format = align | TextFormat::VCenter | TextFormat::SingleLine;
    // Rows (and a closed box's chosen row) stand inside the list's frame, not on it.
    const int inset = align ? 0 : std::max(2, list->GetSize() / 3);
    // Greyed rows still read on a light list (4.5 : 1 on white).
    const COLORREF greyed = MakeColour(110, 110, 110);
    COLORREF normal = list->IsDisabled() ? greyed : list->GetTextColor();
    // A disabled list, or one without an on colour, draws selected rows in the normal colour.
    COLORREF lit =
        list->GetTextColorOn() != COLOUR_NONE && !list->IsDisabled() ? list->GetTextColorOn() : normal;
    TextLayout layout;
    // A closed box ends here, before the row loop; with nothing chosen only its background is
    // drawn.
    if (IsClosedCombo())
    {
        int row = GetSelection(0);
        if (row >= 0)
        {
            RECT inside = r;
            inside.left += inset;
            list->LayoutLine(list->GetRow(row).Str(), inside, format, layout);
            canvas.DrawLayout(*list, layout, normal, alpha);
        }
        return;
    }
    int line = GetLineOffSet();
    // row starts at the top line while i starts at 0, so the first shown row stands at the top of
    // the rectangle whatever the scroll position.
    for (int row = list->GetTopLine(), i = 0; row < GetLastLine(); ++row, ++i)
    {
        RECT rowRect{r.left, r.top + i * line, r.right, r.top + (i + 1) * line};
        RECT textRect{r.left + inset, rowRect.top, r.right, rowRect.bottom};
        bool selected = list->IsSelected(row);
        if (selected)
        {
            // Without a highlight colour, the selection is a quarter-strength tint of the normal
            // text colour, which leaves the text readable over it.
            if (list->GetBackColorOn() != COLOUR_NONE)
                canvas.FillRect(rowRect, list->GetBackColorOn(), alpha, &r);
            else
                canvas.FillRect(rowRect, normal, alpha * 0.25f, &r);
        }
        list->LayoutLine(list->GetRow(row).Str(), textRect, format, layout);
        // Set after LayoutLine has filled the layout, so that the text is limited by the list's
        // frame rather than by its own row.
        layout.clip = r;
        // A row that is off stays grey even when selected; only its background shows the
        // selection.
        const COLORREF colour = list->IsRowOff(row) ? greyed : selected ? lit : normal;
        canvas.DrawLayout(*list, layout, colour, alpha);
    }
}

void AnimatedList::Describe(SceneObject& out) const
{
    AnimatedText::Describe(out);
    const ListBoxInfo* list = GetListInfo();
    out.rows.clear();
    for (int i = 0; i < list->GetRowCount(); ++i)
        out.rows.push_back(list->GetRow(i).Str());
    out.selectedRows = list->GetSelectedRows();
    out.selection = GetSelection(0);
    out.topLine = list->GetTopLine();
    out.visibleRows = list->GetVisibleRows();
    const ComboBoxInfo* combo = dynamic_cast<const ComboBoxInfo*>(list);
    out.expanded = combo && combo->Expanded();
    // Top line and visible count describe one row: with row 4 chosen they are 4 and 1, with none
    // chosen 0 and 0.
    if (IsClosedCombo())
    {
        // A closed box shows only the chosen row.
        out.topLine = out.selection >= 0 ? out.selection : 0;
        out.visibleRows = out.selection >= 0 ? 1 : 0;
    }
    // Replaces the text bounds set by the base call with the whole list rectangle.
    out.textBounds = list->GetRect();
}

// Buttons

AnimatedButton::AnimatedButton(const ButtonInfo* info, TextInfo* label, bool flag, float scale)
    : m_info(info ? *info : ButtonInfo()), m_label(label), m_flag(flag), m_state(m_info.GetInitialState())
{
    HINSTANCE instance = m_info.GetInstance() ? m_info.GetInstance() : GetBmpInstance();
    // Both frames must exist before SetButtonState, which picks one by index and greys them all.
    for (int i = 0; i < 2; ++i)
        AddFrame(new SurfaceFrame(m_info.GetPicture(i), m_info.GetPoint(), scale, instance));
    // Inside the constructor the virtual GetFrameIndex resolves to this class's version; a derived
    // override takes effect from the next SetButtonState.
    SetButtonState(m_state);
    // SetButtonState has just called TouchAnim; setting up a new button should not count as a
    // change.
    m_touched = false;
}

AnimatedButton::~AnimatedButton()
{
    delete m_label;
}

int AnimatedButton::GetFrameIndex() const
{
    // Off states draw the first picture and on states the second: the tool bar's buttons pass
    // their normal picture first and their lit one second.
    return (m_state == 0 || m_state == 3) ? 1 : 0;
}

void AnimatedButton::SetButtonState(int state)
{
    // Out-of-range states are pulled to the nearest end, so 5 becomes 3, on and disabled.
    m_state = std::clamp(state, 0, 3);
    SetCurrentFrame(GetFrameIndex());
    // Every frame is greyed, not just the current one. The cast is unchecked, so a button's frames
    // must all be ImageFrames.
    for (AnimFrame* frame : m_frames)
        static_cast<ImageFrame*>(frame)->SetGrey(m_state >= 2);
    // Without the flag, the label keeps whatever look its owner gave it.
    if (m_label && m_flag)
        m_label->TurnOn(m_state == 0 || m_state == 3);
    TouchAnim();
}

void AnimatedButton::Fade(float value)
{
    if (m_label)
        m_label->SetFade(value);
    Animate::Fade(value);
}

void AnimatedButton::MoveAnim(int x, int y, int z)
{
    const POINT& old = m_info.GetPoint();
    // The label moves by the difference from the old point, so this must come before SetPoint.
    // Going from (10, 20) to (15, 18) shifts it by (5, -2).
    if (m_label)
        m_label->Offset(x - old.x, y - old.y);
    m_info.SetPoint(POINT{x, y});
    Animate::MoveAnim(x, y, z);
}

void AnimatedButton::Draw(Canvas& canvas) const
{
    Animate::Draw(canvas);
    // Drawn after the picture so that the label lies on top.
    if (m_label)
        canvas.DrawText(*m_label, 1.0f);
}

void AnimatedButton::Describe(SceneObject& out) const
{
    Animate::Describe(out);
    const POINT& p = m_info.GetPoint();
    out.bounds = RECT{p.x, p.y, p.x + m_info.GetWidth(), p.y + m_info.GetHeight()};
    out.buttonId = m_info.GetId();
    out.buttonState = m_state;
    out.disabled = m_state >= 2;
    if (m_label)
    {
        out.label = m_label->GetText().Str();
        out.textSize = m_label->GetSize();
        out.format = m_label->GetFormat();
        out.textColour = m_label->CurrentTextColour();
        out.textOn = m_label->IsOn();
        TextLayout layout;
        m_label->Layout(layout);
        out.textBounds = layout.bounds;
    }
}

// The caret

TextCursor::TextCursor(TextInfo* info) : m_info(info), m_rect{0, 0, 0, 0}
{
    m_loops = -1;
}

void TextCursor::SetRect(const RECT& rect)
{
    m_rect = rect;
    // Nothing in this class clears the flag, so from here on the caret no longer follows the text.
    m_fixed = true;
    TouchAnim();
}

RECT TextCursor::GetRect() const
{
    // Without a layout and before any SetRect, this is the empty rectangle from the constructor.
    if (m_fixed || !m_info)
        return m_rect;
    return m_info->GetCursorRect();
}

bool TextCursor::NextFrame(float progress)
{
    // A caret that follows the text answers true, since the text's end can move without a call to
    // this object; a fixed one stays put.
    return !m_fixed;
}

void TextCursor::Draw(Canvas& canvas) const
{
    // Even a fixed caret needs the layout, which supplies its colour.
    if (!m_info)
        return;
    // The two fades multiply: half on each gives a quarter.
    canvas.FillRect(GetRect(), m_info->CurrentTextColour(), m_info->GetFade() * m_fade);
}

void TextCursor::Describe(SceneObject& out) const
{
    Animate::Describe(out);
    out.bounds = GetRect();
}
