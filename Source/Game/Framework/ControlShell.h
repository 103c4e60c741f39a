#pragma once
// The base of every interface control. A control is a shell (it sits in its screen's child list,
// takes the focus and the mouse and keys, and reports to its owner by command ids) and, in the
// derived classes, a widget of the animation library at the same time (a text, a list or a
// button drawn through the screen's list of drawn objects). Controls have no children.

#include "Game/Shells/Shell.h"

class Animate;
class CAnimatedDisplayShell;

// Plays an interface sound by number through the engine's sound service (0 is silence), for the
// framework's parts that are not controls.
void PlayInterfaceSound(int id);

// A group cell names the one control of a group that is on (a selected button, the list that
// holds the selection). Controls of a group share one cell; the cell may also belong to a screen.
typedef CShell* ControlCell;

class CAnimatedControlShell : public CShell
{
public:
    enum : int
    {
        DefaultLayer = 5,
        NoHelpText = -1,
    };

    explicit CAnimatedControlShell(CAnimatedDisplayShell* screen);
    ~CAnimatedControlShell() override;

    // Overrides of the shell slots.
    void Activate() override;
    int Deactivate() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    bool CanFocus() override;
    UINT GetLayer() override { return m_layer; }
    bool GetToolTipText(POINT* point, CString& text) override { return false; }

    // Operations of its own, in slot order.
    virtual void AddToDisplay() {}
    virtual void ShowWidget(int how) {}
    virtual void HideWidget(int how) {}
    virtual void SetOwner(CShell* owner) { m_owner = owner; }
    virtual void Disable() { m_disabled = true; }
    virtual void Enable() { m_disabled = false; }
    virtual void OnWidgetHidden() { m_shown = false; }
    virtual void OnWidgetShown() { m_shown = true; }
    // Reports the control's own command (buttons); nothing here.
    virtual void Click() {}
    // Plays the click sound and gives the id to the owner (0: the sound only).
    virtual void Notify(int id);
    virtual void PlayClickSound();
    virtual void PlaySound(int id);

    // The drawn object of the control (null for a control without a widget of its own).
    virtual Animate* GetWidget() { return nullptr; }
    // The widget's place in the drawing order.
    void SetDrawOrder(int order);

    CAnimatedDisplayShell* GetScreen() const { return m_screen; }
    CShell* GetOwner() const { return m_owner; }
    void SetClickSound(int id) { m_clickSound = id; }
    int GetClickSound() const { return m_clickSound; }
    void SetLayer(UINT layer) { m_layer = layer; }
    void SetTextId(int id) { m_textId = id; }
    int GetTextId() const { return m_textId; }
    // While the mouse is over the control the root is told to show this text on the help line
    // (-1: none).
    void SetHelpTextId(int id) { m_helpTextId = id; }
    int GetHelpTextId() const { return m_helpTextId; }
    bool IsHelpShown() const { return m_helpShown; }

    bool IsDisabled() const { return m_disabled; }
    bool IsShown() const { return m_shown; }
    bool IsActive() const { return m_active; }
    // The disabled state the screen gives the control back when it shows it again.
    bool GetSavedDisabled() const { return m_savedDisabled; }
    void SetSavedDisabled(bool disabled) { m_savedDisabled = disabled; }

    // Moves the control to a point, keeping its size.
    void MoveTo(int x, int y);

    // The clipboard as plain text: false (and nothing changed) when it cannot be used.
    static bool GetClipboardText(CString& text);
    static bool SetClipboardText(const CString& text);

protected:
    CAnimatedDisplayShell* m_screen;
    CShell* m_owner;
    int m_clickSound = 0;
    UINT m_layer = DefaultLayer;
    int m_textId = 0;
    bool m_disabled = false;
    bool m_savedDisabled = false;
    bool m_helpShown = false;
    int m_helpTextId = NoHelpText;
    bool m_shown = false;
    bool m_active = false;
};
