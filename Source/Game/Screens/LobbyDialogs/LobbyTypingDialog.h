#pragma once
// A modal dialog over the lobby with one line to type in (a name, a password): every click and key
// is the dialog's, so the lobby under it gets none, and a key the dialog itself does not take is
// typing in its field.

#include "Game/Framework/DialogScreen.h"

class AnimatedText;
class CEditTextShell;
class CPushButtonShell;
class ShowAnimate;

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

// A typing dialog on a small card: the label (its text and a colon) beside the one field, OK and
// Cancel under them. The search and the room password dialogs are made so.
class LobbyLineDialog : public LobbyTypingDialog
{
public:
    enum : int
    {
        Background = 1018,
        Picture = 2742,
        LineLength = 32,
        CMD_OK = 2873,
        CMD_CANCEL = 2874,
        ButtonArt = 2761,
        ButtonLitArt = 2760,
    };

    using LobbyTypingDialog::LobbyTypingDialog;
    ~LobbyLineDialog() override;

    CPushButtonShell* GetButton(int command) const;

protected:
    // Shows the dialog, modal, with its card; the buttons join the focus list and the field is
    // ready for typing. A password field shows stars for what is typed.
    void MakeCard(int labelText, int fieldId, bool password);
    CEditTextShell* TypingField() const override;

    ShowAnimate* m_picture = nullptr;
    AnimatedText* m_label = nullptr;
    CEditTextShell* m_field = nullptr;
    CPushButtonShell* m_ok = nullptr;
    CPushButtonShell* m_cancel = nullptr;
};
