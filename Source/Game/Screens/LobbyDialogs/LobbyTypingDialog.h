#pragma once
// A modal dialog over the lobby with one line to type in (a name, a password): every click and key
// is the dialog's, so the lobby under it gets none, and a key the dialog itself does not take is
// typing in its field.

#include "Game/Framework/DialogScreen.h"

class CEditTextShell;

class LobbyTypingDialog : public CDialogScreen
{
public:
    using CDialogScreen::CDialogScreen;

    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    UINT GetLayer() override;

protected:
    // The field a key goes to, null while there is none.
    virtual CEditTextShell* TypingField() const = 0;
};
