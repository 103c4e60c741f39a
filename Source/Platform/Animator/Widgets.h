#pragma once
// The widgets: a text, a list of rows and a button, each a drawn object built from a layout.
// The interface controls of the program derive from them (a control is a shell and a widget at
// once). A widget owns the layout it is given.

#include "Platform/Animator/Animate.h"
#include "Platform/Animator/ButtonInfo.h"
#include "Platform/Animator/TextInfo.h"

// A text on screen, editable one character at a time.
class AnimatedText : public Animate
{
public:
    explicit AnimatedText(TextInfo* info);
    ~AnimatedText() override;

    // Appends to the text (a list appends a row).
    virtual void AddString(const char* text);
    virtual void AddString(int textId);

    void SetText(const char* text);
    void SetText(int textId);
    const CString& GetText() const;
    TextInfo* GetTextInfo() const { return m_info; }

    // Typing: a character the layout accepts (its maximum length, file-name or digit rules) is
    // appended; others are refused (false). RemoveChar takes the last character away.
    bool AddChar(int c);
    bool RemoveChar();
    // The edit marker (the caret at the end of the text): whether it belongs to the text now,
    // and whether it is drawn in the current blink.
    void SetEditMarker(bool on);
    bool GetEditMarker() const { return m_editMarker; }
    void DrawEditMarker(bool on) { m_markerDrawn = on; }
    bool IsEditMarkerDrawn() const { return m_markerDrawn; }
    // Greys or restores the text.
    void Disable(bool disabled);
    bool IsDisabled() const;

    void Fade(float value) override;
    bool NextFrame(float progress) override { return false; }
    void MoveAnim(int x, int y, int z = 0) override;
    void Draw(Canvas& canvas) const override;
    void Describe(SceneObject& out) const override;
    const char* KindName() const override { return "AnimatedText"; }

protected:
    TextInfo* m_info;
    bool m_editMarker = false;
    bool m_markerDrawn = false;
};

// A list of rows: selection, highlighting and scrolling. Its layout is a ListBoxInfo (or a
// ComboBoxInfo, which closes to the chosen row).
class AnimatedList : public AnimatedText
{
public:
    explicit AnimatedList(ListBoxInfo* info);

    void AddString(const char* row) override;
    void AddString(int textId) override;
    ListBoxInfo* GetListInfo() const { return static_cast<ListBoxInfo*>(m_info); }

    // Selects the row at a height on screen. With the Ctrl flag (8) a multi-select list adds or
    // removes the row instead. Answers whether the selection changed.
    bool Select(int y, UINT keyFlags);
    // Selects one row (-1: none); the row is brought into view when touch is set.
    void SetSelection(int row, bool touch = true);
    // The which-th selected row (0: the first), -1 when there is none.
    int GetSelection(int which = 0) const;
    // The which-th selected row's text; answers false (and empties text) without one.
    bool GetSelectedText(CString& text, int which = 0) const;
    int GetRowCount() const;

    void TopLine(int line);
    int GetTopLine() const;
    // One past the last row shown.
    int GetLastLine() const;
    void Scroll(int lines);
    // Where the list is scrolled, 0..1; -1 when every row fits.
    float ScrollPos() const;
    void SetScrollPos(float position);
    int GetLineOffSet() const;

    bool NextFrame(float progress) override;
    void Draw(Canvas& canvas) const override;
    void Describe(SceneObject& out) const override;
    const char* KindName() const override { return "AnimatedList"; }

private:
    bool IsClosedCombo() const;
};

// A button: one picture per state and an optional label. States: 0 on, 1 off, 2 off and
// disabled, 3 on and disabled. Off states draw the first picture, on states the second;
// disabled ones are greyed.
class AnimatedButton : public Animate
{
public:
    // The layout is copied; the label (may be null) is owned. The flag lights the label while
    // the button is on.
    AnimatedButton(const ButtonInfo* info, TextInfo* label, bool flag, float scale);
    ~AnimatedButton() override;

    virtual int GetFrameIndex() const;
    void SetButtonState(int state);
    int GetButtonState() const { return m_state; }
    int GetId() const { return m_info.GetId(); }
    HINSTANCE GetInstance() const { return m_info.GetInstance(); }
    const ButtonInfo& GetInfo() const { return m_info; }
    TextInfo* GetLabel() const { return m_label; }
    bool GetFlag() const { return m_flag; }

    void Fade(float value) override;
    bool NextFrame(float progress) override { return false; }
    void MoveAnim(int x, int y, int z = 0) override;
    void Draw(Canvas& canvas) const override;
    void Describe(SceneObject& out) const override;
    const char* KindName() const override { return "AnimatedButton"; }

private:
    ButtonInfo m_info;
    TextInfo* m_label;
    bool m_flag;
    int m_state;
};

// The caret of an edit field: a thin bar at the end of the field's text, in its colour.
class TextCursor : public Animate
{
public:
    explicit TextCursor(TextInfo* info);
    void SetRect(const RECT& rect);
    // Where the caret stands: the rectangle set last, else just after the text.
    RECT GetRect() const;
    bool NextFrame(float progress) override;
    void Draw(Canvas& canvas) const override;
    void Describe(SceneObject& out) const override;
    const char* KindName() const override { return "TextCursor"; }

private:
    TextInfo* m_info;
    RECT m_rect;
    bool m_fixed = false;
};
