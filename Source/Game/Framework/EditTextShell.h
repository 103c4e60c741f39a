#pragma once
// One-line text entry fields: names of golfers and saved games, log-in names, chat lines, and the
// password field, which shows one "*" per character and keeps the typed text apart.
//
// The text itself lives in the text widget, which draws it and takes characters one at a time
// under the layout's rules (its maximum length and the characters it allows). The field adds the
// editing mode, the whole-text selection, the keys, the clipboard and the report to its owner:
// every time editing ends the owner receives the field's command id, once.

#include "Game/Framework/TextShells.h"

class BlinkingTextCursor;

class CEditTextShell : public CTextShell
{
public:
    // The widget takes the layout; the caret is made from the same layout.
    CEditTextShell(CAnimatedDisplayShell* screen, TextInfo* info, int commandId);
    ~CEditTextShell() override;

    // Starts (true) or ends (false) editing; answers false when nothing changed. Starting makes
    // the field its screen's focused child; a disabled field cannot start. Ending shows the
    // mouse pointer again, stops the caret, drops the selection and tells the owner.
    bool SetEditing(bool on);
    bool IsEditing() const { return m_editing; }
    // Selects or deselects the whole text; an empty text cannot be selected. While the whole
    // text is selected the next character, Backspace or Delete replaces or clears it.
    void SetAllSelected(bool select);
    bool IsAllSelected() const { return m_allSelected; }

    int GetCommandId() const { return m_commandId; }
    BlinkingTextCursor* GetTextCursor() const { return m_textCursor; }

    // Overrides of the shell slots.
    int Deactivate() override;
    void OnFocus(bool gained) override;
    bool OnMouse(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    // A screen that adds a shell timer for the field makes its edit marker blink: each firing
    // switches the marker while editing (off while the whole text is selected); the timer ends
    // once the field is no longer editing.
    bool OnTimer(int id) override;

    // Widget side: the caret goes and comes with the field.
    void Show() override;
    void Hide() override;

    // The mouse pointer is hidden while typing and comes back when the mouse moves or editing
    // ends.
    static void ShowMousePointer();
    static void HideMousePointer();

protected:
    // One typed character: the clipboard keys (Ctrl+C copies, Ctrl+X cuts and Ctrl+V pastes,
    // each on the selected whole text) and every other character, which the widget takes when
    // its layout allows it.
    virtual void OnChar(int c);
    // Empties the text (Backspace or Delete on the selected whole text) and takes the last
    // character away (on an unselected one).
    virtual void ClearText();
    virtual void EraseLastChar();
    // Appends the clipboard's text, as far as the layout allows.
    void Paste();
    // Leaves editing: pointer back, caret stopped, selection dropped, and (notify) the owner told.
    void EndEditing(bool notify);
    // Whether the owner is still in the shell tree around the field.
    bool IsOwnerReachable() const;
    // Adds the caret to the animation list (adding it again does no harm) or takes it out.
    void StartCaret();
    void StopCaret();

    int m_commandId;
    bool m_editing = false;
    bool m_allSelected = false;
    BlinkingTextCursor* m_textCursor;
};

class CEditPasswordShell : public CEditTextShell
{
public:
    CEditPasswordShell(CAnimatedDisplayShell* screen, TextInfo* info, int commandId);

    // Sets the real text; the widget shows as many "*" as it has characters.
    void SetPassword(const char* password);
    const CString& GetPassword() const { return m_password; }

    bool OnKey(ShellEvent* event) override;

protected:
    // A printable character that the layout allows, while there is room for it, is added to the
    // real text and shows as one more "*". Control characters (the clipboard keys among them) are
    // refused: a password field never copies or pastes.
    void OnChar(int c) override;
    // The real text goes or shortens with what shows.
    void ClearText() override;
    void EraseLastChar() override;

private:
    CString m_password;
};
