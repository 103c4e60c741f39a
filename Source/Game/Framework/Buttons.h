#pragma once
// Buttons: picture buttons with an optional text label, drawn in one of four states, that report
// their id to their owner when clicked. Buttons of a group share a cell that names the one that
// is on. The variants differ in how the mouse changes the state.

#include "Game/Framework/ControlShell.h"
#include "Platform/Animator/Widgets.h"

// Button states.
enum ButtonState : int
{
    BUTTON_ON = 0,
    BUTTON_OFF = 1,
    BUTTON_OFF_DISABLED = 2,
    BUTTON_ON_DISABLED = 3,
};

class CButtonShell : public CAnimatedControlShell, public AnimatedButton
{
public:
    enum : int
    {
        DefaultClickSound = 5,
    };

    // The layout is copied; the label (may be null) is owned by the button. The group cell (may
    // be null) is shared with the other buttons of the group; when the layout's first state is
    // on, the button becomes the cell's. flag: the widget lights the label while the button is on.
    // A cell must outlive the buttons of its group: a button that goes clears the cell when the
    // cell names it, so that the group never reaches a deleted button.
    CButtonShell(CAnimatedDisplayShell* screen, const ButtonInfo* info, ControlCell* groupCell,
                 TextInfo* label, bool flag, float scale);
    ~CButtonShell() override;

    // Both bases know these names; the control's answers count.
    using CAnimatedControlShell::IsShown;

    bool OnMouse(ShellEvent* event) override;
    void Disable() override;
    void Enable() override;
    void Click() override;
    void AddToDisplay() override { Show(); }
    void ShowWidget(int how) override { Show(); }
    void HideWidget(int how) override { Hide(); }
    Animate* GetWidget() override { return this; }

    // Widget side.
    void Show() override;
    void Hide() override;

    // Operation of its own: 0 turns the button on (it becomes its group's, the group's former one
    // goes off, and the button takes the focus), 1 off; a disabled button keeps its greyed look.
    virtual void SetButtonState(int state);

    // Grey (disable) or restore (enable) the button and its label, then set the state.
    void DisableButton(int state);
    void EnableButton(int state);
    void SetGroupCell(ControlCell* cell);
    ControlCell* GetGroupCell() const { return m_groupCell; }
    // A toggling button goes off again when clicked while on (a check box).
    void SetToggle(bool toggle) { m_toggle = toggle; }
    bool IsToggle() const { return m_toggle; }
    // A click on a button that is already on does nothing.
    void SetIgnoreClicks(bool ignore) { m_ignoreClicks = ignore; }
    bool IsIgnoringClicks() const { return m_ignoreClicks; }
    // A double click reports this id instead of clicking (0: none).
    void SetDoubleClickId(int id) { m_doubleClickId = id; }
    int GetDoubleClickId() const { return m_doubleClickId; }
    void SetLabelText(const char* text);
    TextInfo* GetLabel() const { return AnimatedButton::GetLabel(); }
    bool IsOn() const
    {
        int state = GetButtonState();
        return state == BUTTON_ON || state == BUTTON_ON_DISABLED;
    }

protected:
    // Sets the disabled mark and the greyed look (while shown) or only the saved mark (hidden).
    void SetDisabledLook(bool disabled);
    void ApplyGroupCell();

    ControlCell* m_groupCell = nullptr;
    bool m_toggle = false;
    bool m_ignoreClicks = false;
    int m_doubleClickId = 0;
};

// A button of a group: turns on and reports once; clicking it again does nothing.
class CRadioButtonShell : public CButtonShell
{
public:
    CRadioButtonShell(CAnimatedDisplayShell* screen, const ButtonInfo* info, ControlCell* groupCell,
                      TextInfo* label, float scale);
};

// A check box: a small picture at the left, centred vertically, and the label beside it; the
// whole rectangle takes the click. Without a group it flips on and off (0 ticked, 1 unticked).
class CheckBoxShell : public CRadioButtonShell
{
public:
    enum : int
    {
        IconSize = 17,
    };

    CheckBoxShell(CAnimatedDisplayShell* screen, int id, const RECT& rect, int state, ControlCell* groupCell,
                  TextInfo* label, int firstPicture, int secondPicture, float scale);

    void Move(POINT* position, SIZE* size = nullptr) override;

    int GetIconWidth() const { return m_iconWidth; }
    int GetIconTop() const { return m_iconTop; }

private:
    TextInfo* m_labelInfo;
    int m_iconWidth;
    int m_iconTop;
};

// A radio button with an icon at its left, centred vertically, and the label after the inset.
class LeftIconBtnShell : public CRadioButtonShell
{
public:
    LeftIconBtnShell(CAnimatedDisplayShell* screen, int id, const RECT& rect, int picture, int iconWidth,
                     int iconHeight, int state, TextInfo* label, ControlCell* groupCell, float scale);

    void Move(POINT* position, SIZE* size = nullptr) override;

    int GetIconWidth() const { return m_iconWidth; }
    int GetIconTop() const { return m_iconTop; }

private:
    TextInfo* m_labelInfo;
    int m_iconWidth;
    int m_iconTop;
};

// A picture button that lights while the mouse is over it or it holds the focus (the bottom-bar
// buttons); it reports on a press.
class CHighlightBtnShell : public CButtonShell
{
public:
    enum : int
    {
        HighlightSound = 4,
    };

    // With lightLabel the label takes its lit colour while the button is lit (on).
    CHighlightBtnShell(CAnimatedDisplayShell* screen, const ButtonInfo* info, ControlCell* groupCell,
                       TextInfo* label, float scale, bool lightLabel = false);

    bool OnMouse(ShellEvent* event) override;
    void OnFocus(bool gained) override;
};

// A highlight button that first slides from its place to a target over a time.
class CSlideHighlightBtnShell : public CHighlightBtnShell
{
public:
    CSlideHighlightBtnShell(CAnimatedDisplayShell* screen, const POINT& target, const ButtonInfo* info,
                            int slideTime, ControlCell* groupCell, float scale);

    bool NextFrame(float progress) override;
    bool Done() const override { return false; }
    bool IsSliding() const { return m_sliding; }

private:
    POINT m_home;
    POINT m_target;
    bool m_sliding = true;
    int m_restartValue;
};

// The most used button: pressed by the left button, it reports when the button is released over
// it; moving off while pressed cancels.
class CPushButtonShell : public CButtonShell
{
public:
    CPushButtonShell(CAnimatedDisplayShell* screen, const ButtonInfo* info, ControlCell* groupCell,
                     TextInfo* label, bool flag, float scale);

    bool OnMouse(ShellEvent* event) override;
};
