/*
 * Joins a screen control with an animated text widget, so that one object takes the mouse and
 * carries the text. Show and Hide tell the control side first and then the widget, and Disable and
 * Enable keep the two in step while shown. CycleTextShell adds a list of texts: a left press
 * advances the index, changes the widget's text and reports the command id.
 */
#include "Game/Framework/TextShells.h"

#include "Game/Framework/DisplayableShell.h"
#include "Platform/Language/Language.h"

// CTextShell

CTextShell::CTextShell(CAnimatedDisplayShell* screen, TextInfo* info)
    : CAnimatedControlShell(screen), AnimatedText(info)
{
    const RECT& rect = GetTextInfo()->GetRect();
    POINT position{rect.left, rect.top};
    SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    CShell::Move(&position, &size);
}

void CTextShell::Show()
{
    OnWidgetShown();
    if (m_screen)
        m_screen->StartAnimation(this, 0);
    Animate::Show();
}

void CTextShell::Hide()
{
    OnWidgetHidden();
    Animate::Hide();
}

void CTextShell::Disable()
{
    // While hidden, the request goes into m_savedDisabled alone; the widget and m_disabled keep
    // their present values. Enable does the same.
    if (!IsShown())
    {
        m_savedDisabled = true;
        return;
    }
    AnimatedText::Disable(true);
    m_disabled = true;
}

void CTextShell::Enable()
{
    if (!IsShown())
    {
        m_savedDisabled = false;
        return;
    }
    AnimatedText::Disable(false);
    m_disabled = false;
}

// CycleTextShell

CycleTextShell::CycleTextShell(CAnimatedDisplayShell* screen, TextInfo* info, int commandId)
    : CTextShell(screen, info), m_commandId(commandId)
{
    m_texts[0] = GetTextInfo()->GetText();
}

bool CycleTextShell::OnMouse(ShellEvent* event)
{
    if (m_disabled)
        return false;
    if (event->message == WM_LBUTTONDOWN || event->message == WM_LBUTTONDBLCLK)
    {
        // The text changes before the notice goes out, so a receiver that asks GetCurrent gets the
        // new index.
        Advance();
        Notify(m_commandId);
        return true;
    }
    return CAnimatedControlShell::OnMouse(event);
}

bool CycleTextShell::AddText(int textId)
{
    CString text;
    GetString(textId, text);
    return AddTextString(text.GetString());
}

bool CycleTextShell::AddTextString(const char* text)
{
    // The list has ten places; texts beyond them are refused rather than written past its end.
    if (m_count >= MaxTexts)
        return false;
    // The count starts at 1 because the constructor fills place 0, so nine more texts fit.
    m_texts[m_count++] = text ? text : "";
    return true;
}

void CycleTextShell::SetCurrent(int index)
{
    if (index < 0 || index >= m_count)
        return;
    m_current = index;
    SetText(m_texts[m_current].GetString());
}

void CycleTextShell::Next()
{
    if (m_disabled)
        return;
    Advance();
}

void CycleTextShell::Advance()
{
    ++m_current;
    // With three texts the index runs 0, 1, 2, 0.
    if (m_current >= m_count)
        m_current = 0;
    SetText(m_texts[m_current].GetString());
}

CString CycleTextShell::GetTextAt(int index) const
{
    if (index < 0 || index >= m_count)
        return CString();
    return m_texts[index];
}
