#include "Game/Framework/EditTextShell.h"

#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/Animator.h"
#include "Platform/Animator/BlinkingTextCursor.h"
#include "Platform/Win/Window.h"

#include <string>

namespace
{
// The pointer's display count moves by one per call; these bounds only keep a count that someone
// else drove far away from holding the window thread.
const int kMaxCursorSteps = 10000;

// The clipboard keys as character messages (Ctrl held).
enum : int
{
    kCtrlC = 3,
    kCtrlV = 22,
    kCtrlX = 24,
};

bool IsEraseKey(int key)
{
    return key == VK_BACK || key == VK_DELETE;
}

bool IsEndKey(int key)
{
    return key == VK_RETURN || key == VK_ESCAPE;
}

bool HasRoom(const TextInfo* info, int length)
{
    int max = info->GetMaxLength();
    return max < 0 || length < max;
}
} // namespace

// The text field

CEditTextShell::CEditTextShell(CAnimatedDisplayShell* screen, TextInfo* info, int commandId)
    : CTextShell(screen, info), m_commandId(commandId), m_textCursor(new BlinkingTextCursor(GetTextInfo()))
{
}

CEditTextShell::~CEditTextShell()
{
    StopCaret();
    delete m_textCursor;
}

void CEditTextShell::ShowMousePointer()
{
    // One step up, then on until it shows; a count that already showed is given its step back,
    // so that moving the mouse over and over does not pile the count up.
    int count = ::ShowCursor(TRUE);
    for (int i = 0; count < 0 && i < kMaxCursorSteps; ++i)
        count = ::ShowCursor(TRUE);
    if (count > 0)
        ::ShowCursor(FALSE);
}

void CEditTextShell::HideMousePointer()
{
    int count = ::ShowCursor(FALSE);
    for (int i = 0; count >= 0 && i < kMaxCursorSteps; ++i)
        count = ::ShowCursor(FALSE);
    if (count < -1)
        ::ShowCursor(TRUE);
}

void CEditTextShell::StartCaret()
{
    if (!m_textCursor->InUse())
        m_textCursor->RestartBlink();
    Animator::GetMain()->AddAnimation(m_textCursor);
}

void CEditTextShell::StopCaret()
{
    if (Animator* animator = m_textCursor->GetAnimator())
        animator->RemoveAnimation(m_textCursor);
}

bool CEditTextShell::SetEditing(bool on)
{
    if (on == m_editing)
        return false;
    if (on)
    {
        // A disabled field does not start; it has no edit to end either, so its owner hears
        // nothing.
        if (m_disabled)
            return false;
        m_editing = true;
        if (m_screen && m_screen->HasShell(this))
            m_screen->SetFocusShell(this);
        return true;
    }
    EndEditing(true);
    return true;
}

void CEditTextShell::EndEditing(bool notify)
{
    m_editing = false;
    ShowMousePointer();
    StopCaret();
    // A finished field shows no typing mark either: it would look as if it still took keys.
    SetEditMarker(false);
    SetAllSelected(false);
    // Last: the owner may act on the finished edit at once, the field included.
    if (notify)
        Notify(m_commandId);
}

bool CEditTextShell::IsOwnerReachable() const
{
    // The owner is the screen or a page of it. While a screen closes its children go one by one,
    // so a page may already be gone when the field's turn comes; only an owner that is still in
    // the tree around the field is told. Pointers are compared, never followed.
    if (!m_owner)
        return false;
    for (CGolfShell* shell = GetParent(); shell; shell = shell->GetParent())
    {
        if (shell == m_owner || shell->HasShell(m_owner))
            return true;
    }
    return false;
}

void CEditTextShell::SetAllSelected(bool select)
{
    if (select == m_allSelected)
        return;
    m_allSelected = select && !GetTextInfo()->GetText().IsEmpty();
    GetTextInfo()->TurnOn(m_allSelected);
    // The caret stands at the end of the text while typing goes there, not over a selection
    // that the next key replaces.
    if (m_allSelected)
        StopCaret();
    else if (m_editing)
        StartCaret();
    TouchAnim();
}

int CEditTextShell::Deactivate()
{
    if (m_editing)
        EndEditing(IsOwnerReachable());
    return CTextShell::Deactivate();
}

void CEditTextShell::OnFocus(bool gained)
{
    CTextShell::OnFocus(gained);
    if (!gained || m_disabled)
        SetEditing(false);
}

bool CEditTextShell::OnMouse(ShellEvent* event)
{
    if (m_disabled)
        return false;
    switch (event->message)
    {
    case WM_MOUSEMOVE:
        ShowMousePointer();
        return CTextShell::OnMouse(event);
    case WM_LBUTTONDOWN:
        // Each click on a field flips the selection of its whole text.
        SetEditing(true);
        SetAllSelected(!m_allSelected);
        return true;
    case WM_LBUTTONDBLCLK:
        SetEditing(true);
        SetAllSelected(true);
        return true;
    default:
        return CTextShell::OnMouse(event);
    }
}

bool CEditTextShell::OnKey(ShellEvent* event)
{
    if (m_disabled)
        return false;
    if (!m_editing)
        return CTextShell::OnKey(event);
    if (event->message == WM_KEYDOWN)
    {
        int key = event->x;
        if (IsEraseKey(key))
        {
            HideMousePointer();
            if (m_allSelected)
            {
                ClearText();
                SetAllSelected(false);
            }
            else
            {
                SetEditMarker(true);
                EraseLastChar();
            }
        }
        else if (IsEndKey(key))
        {
            // Enter ends the typing in the field and nothing more: passed on, it would press the
            // screen's lit button (accept a whole editor) while the player only finished a name.
            // The screen sees Escape too. Escape keeps what was typed.
            SetEditing(false);
            return key == VK_RETURN;
        }
    }
    else if (event->message == WM_CHAR)
    {
        HideMousePointer();
        SetEditMarker(true);
        OnChar(event->x);
    }
    // Every other key, and every key release, is the field's while it is editing.
    return true;
}

void CEditTextShell::ClearText()
{
    AnimatedText::SetText("");
}

void CEditTextShell::EraseLastChar()
{
    RemoveChar();
}

void CEditTextShell::OnChar(int c)
{
    switch (c)
    {
    case kCtrlC:
        if (m_allSelected)
            SetClipboardText(GetText());
        break;
    case kCtrlX:
        if (m_allSelected)
        {
            SetClipboardText(GetText());
            // The selection mark stays until the next key, which then starts afresh.
            AnimatedText::SetText("");
        }
        break;
    case kCtrlV:
        if (m_allSelected)
        {
            AnimatedText::SetText("");
            SetAllSelected(false);
        }
        Paste();
        break;
    default:
        if (m_allSelected)
        {
            AnimatedText::SetText("");
            SetAllSelected(false);
        }
        AddChar(c);
        break;
    }
}

void CEditTextShell::Paste()
{
    CString text;
    if (!GetClipboardText(text))
        return;
    // Byte by byte under the layout's rules: characters it does not allow (line ends among them)
    // are left out, and the paste stops once the field is full.
    const std::string& bytes = text.Str();
    for (unsigned char byte : bytes)
    {
        if (!HasRoom(GetTextInfo(), GetText().GetLength()))
            break;
        AddChar(byte);
    }
}

bool CEditTextShell::OnTimer(int id)
{
    if (!m_editing)
        return false;
    DrawEditMarker(m_allSelected ? false : !IsEditMarkerDrawn());
    TouchAnim();
    return true;
}

void CEditTextShell::Show()
{
    CTextShell::Show();
    if (m_editing && !m_allSelected)
        StartCaret();
}

void CEditTextShell::Hide()
{
    CTextShell::Hide();
    StopCaret();
}

// The password field

CEditPasswordShell::CEditPasswordShell(CAnimatedDisplayShell* screen, TextInfo* info, int commandId)
    : CEditTextShell(screen, info, commandId)
{
}

void CEditPasswordShell::SetPassword(const char* password)
{
    m_password = password ? password : "";
    AnimatedText::SetText(std::string(static_cast<size_t>(m_password.GetLength()), '*').c_str());
}

bool CEditPasswordShell::OnKey(ShellEvent* event)
{
    // Any character typed over the selected password starts it afresh, before the caret is placed
    // at the end of what shows.
    if (!m_disabled && m_editing && event->message == WM_CHAR && m_allSelected)
    {
        ClearText();
        SetAllSelected(false);
    }
    return CEditTextShell::OnKey(event);
}

void CEditPasswordShell::ClearText()
{
    SetPassword("");
}

void CEditPasswordShell::EraseLastChar()
{
    RemoveChar();
    if (!m_password.IsEmpty())
        m_password = m_password.Left(m_password.GetLength() - 1);
}

void CEditPasswordShell::OnChar(int c)
{
    // The real text takes what the field could show as text, under the layout's rules; the full
    // stop is as good a character as any other.
    const TextInfo* info = GetTextInfo();
    if (!info->AcceptsChar(c) || !HasRoom(info, m_password.GetLength()))
        return;
    m_password += static_cast<char>(c);
    AnimatedText::SetText(std::string(static_cast<size_t>(m_password.GetLength()), '*').c_str());
}
