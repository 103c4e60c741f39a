#pragma once
// Text controls: a static text, and a text that steps through a short list of texts on each click.

#include "Game/Framework/ControlShell.h"
#include "Platform/Animator/Widgets.h"

class CTextShell : public CAnimatedControlShell, public AnimatedText
{
public:
    // The widget takes the layout (it deletes it); the control covers the layout's rectangle.
    CTextShell(CAnimatedDisplayShell* screen, TextInfo* info);

    // Both bases know these names; the control's answers count.
    using CAnimatedControlShell::IsDisabled;
    using CAnimatedControlShell::IsShown;

    // Widget side: the control learns of every change of visibility.
    void Show() override;
    void Hide() override;

    void AddToDisplay() override { Show(); }
    void ShowWidget(int how) override { Show(); }
    void HideWidget(int how) override { Hide(); }
    void Disable() override;
    void Enable() override;
    Animate* GetWidget() override { return this; }
};

class CycleTextShell : public CTextShell
{
public:
    enum : int
    {
        MaxTexts = 10,
    };

    // The layout's own text is the first of the texts.
    CycleTextShell(CAnimatedDisplayShell* screen, TextInfo* info, int commandId);

    bool OnMouse(ShellEvent* event) override;

    // Append a text (by number, or as it stands); false when all ten places are taken.
    bool AddText(int textId);
    bool AddTextString(const char* text);
    // Shows the text at an index of the list; an index outside it changes nothing.
    void SetCurrent(int index);
    // Shows the next text (after the last the first) without telling anyone; nothing while
    // disabled.
    void Next();

    int GetCurrent() const { return m_current; }
    int GetCount() const { return m_count; }
    int GetCommandId() const { return m_commandId; }
    // The text at an index (empty outside the list).
    CString GetTextAt(int index) const;

private:
    void Advance();

    CString m_texts[MaxTexts];
    int m_count = 1;
    int m_current = 0;
    int m_commandId;
};
