#pragma once
// The base of every screen of the program: an 800 x 600 display that covers its owner, with a
// one-line help text at the bottom, bottom-bar buttons whose ids mean forward, back, help and
// done, and keyboard focus that Tab and the arrow keys move among the screen's focus controls.
// A modal screen holds the keyboard capture and mutes the engine's situation events while it is
// up. The screens also keep small binary records of their own in the registry.

#include "Game/Framework/ControlShell.h"
#include "Game/Framework/DisplayableShell.h"

#include <utility>
#include <vector>

class AnimatedText;
class CHighlightBtnShell;

// The bottom-bar buttons' command ids.
enum BarCommand : int
{
    BAR_BACK = 29000,
    BAR_DONE = 29001,
    BAR_HELP = 29002,
    BAR_FORWARD = 29005,
};

class CDialogScreen : public CAnimatedDisplayShell
{
public:
    enum : int
    {
        ModalLayer = 49,
        DisplayLayer = 100,
        // The engine's situation events that a screen mutes.
        SituationGroup = 12,
        // The placements of the bar-button kinds run from 1 to this.
        BarButtonKinds = 6,
        HelpLineSortOrder = 10,
    };

    // The owner is the shell whose rectangle the screen covers; it becomes the screen's parent
    // at once, so the screen can place itself before it is attached.
    CDialogScreen(CShell* owner, const RECT& rect);
    ~CDialogScreen() override;

    // Overrides of the shell and display slots (activation is the display's).
    int Deactivate() override;
    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMessage(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    // The display's mouse handling.
    bool OnMouse(ShellEvent* event) override;
    void OnParentMoved(POINT* position, SIZE* size) override;
    UINT GetLayer() override;
    // Controls of one layer keep the order in which they were made.
    bool InsertsAfterEqualLayers() override { return true; }
    bool FocusNext() override;
    bool FocusPrevious() override;

    // Operations of its own, in slot order.
    // Places the screen over its owner, takes the capture when modal, builds the help line,
    // activates the display and shows the background picture.
    virtual void InitScreen(int backgroundId, bool modal);
    // A binary value under the current user's "Interface" key: true when something was read.
    virtual bool GetInterfaceValue(const char* name, void* buffer, int size);
    // Writes a binary value under that key (made when missing): true when written.
    virtual bool SetInterfaceValue(const char* name, const void* buffer, int size);
    virtual bool OnForward();
    virtual bool OnBack();
    virtual bool OnHelp();
    virtual bool OnDone();

    // A bottom-bar button of a kind (1-6) at the kind's fixed place, with a picture number (its
    // lit picture is the next number) and a click sound; it joins the focus list. Null for
    // another kind.
    // A button of the bottom bar: its art (bitmapId lit, bitmapId + 1 normal) at the bar's place
    // for the kind; with a text id, the word on it in white (the wide done and cancel buttons).
    CHighlightBtnShell* CreateBarButton(int kind, int bitmapId, int clickSound, int labelText = 0);
    // Appends a control to the focus list, joins a button to the screen's selection cell, and
    // shows the control.
    void AddFocusControl(CAnimatedControlShell* control);

    // Escape and the key that opened the screen act as its cancel: the command set here (the
    // screen's own Cancel or Done button), else its bar's Back button, else its bar's Done
    // button, while that button is shown and enabled. False when the screen has none of them.
    virtual bool Cancel();
    void SetCancelCommand(int command) { m_cancelCommand = command; }
    int GetCancelCommand() const { return m_cancelCommand; }
    // The top shell's command that opened the screen (0: opened otherwise); the main frame
    // closes the screen when the key of that command is pressed again.
    void SetOpeningCommand(int command) { m_openingCommand = command; }
    int GetOpeningCommand() const { return m_openingCommand; }

    bool IsModal() const { return m_modal; }
    CShell* GetOwner() const { return m_owner; }
    // The focus control that is selected now (null for none).
    CShell* GetSelectedControl() const { return m_selectedControl; }
    ControlCell* GetSelectionCell() { return &m_selectedControl; }
    const std::vector<CAnimatedControlShell*>& GetFocusList() const { return m_focusList; }
    // Null until InitScreen.
    AnimatedText* GetHelpLine() const { return m_helpLine; }

    // Where each bar-button kind stands (screen pixels) and what it reports; false for a kind
    // that does not exist.
    static bool GetBarButtonPlace(int kind, RECT* rect, int* command);

protected:
    // Moves the focus to a control of the focus list; false when it is no longer on the screen
    // or does not take the focus.
    bool FocusControl(CAnimatedControlShell* control);
    // Where the selected control stands in the focus list (-1: nowhere).
    int SelectedIndex() const;
    // Forgets a selected control that is no longer on the screen, before the selection is used
    // or a button of the cell looks at it.
    void DropRemovedSelection();

    ControlCell m_selectedControl = nullptr;
    CShell* m_owner;
    std::vector<CAnimatedControlShell*> m_focusList;
    bool m_modal = false;
    AnimatedText* m_helpLine = nullptr;
    int m_cancelCommand = 0;
    int m_openingCommand = 0;
    // The bar buttons made, with the command each reports.
    std::vector<std::pair<int, CAnimatedControlShell*>> m_barButtons;
};
