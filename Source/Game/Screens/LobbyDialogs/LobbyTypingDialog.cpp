#include "Game/Screens/LobbyDialogs/LobbyTypingDialog.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/LobbyDialogs/LobbyDialogParts.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"

#include <string>

bool LobbyTypingDialog::OnKey(ShellEvent* event)
{
    if (CDialogScreen::OnKey(event))
        return true;
    // Every other key is typing in the field, the full stop as much as any letter.
    CEditTextShell* field = TypingField();
    if (field && HasShell(field))
    {
        field->SetEditing(true);
        field->OnKey(event);
    }
    return true;
}

bool LobbyTypingDialog::OnMouse(ShellEvent* event)
{
    CDialogScreen::OnMouse(event);
    return true;
}

UINT LobbyTypingDialog::GetLayer()
{
    return LobbyDialogParts::DialogLayer;
}

// ----- LobbyLineDialog -----

LobbyLineDialog::~LobbyLineDialog()
{
    delete m_picture;
    delete m_label;
}

void LobbyLineDialog::MakeCard(int labelText, int fieldId, bool password)
{
    InitScreen(Background, true);
    m_picture = LobbyDialogParts::MakePicture(this, Picture, POINT{350, 400});
    CString label;
    GetString(labelText, label);
    // A colon after the label's word, once (the password's text has its own).
    std::string text = label.GetString();
    if (text.empty() || text.back() != ':')
        text += ":";
    // The label reaches to the card's left edge, so that the whole word fits beside the field.
    m_label = LobbyDialogParts::MakeLabel(this, 0, text.c_str(), RECT{352, 411, 428, 433}, 14, 37);
    m_field =
        LobbyDialogParts::MakeField(this, RECT{431, 416, 585, 433}, 14, 32, LineLength, fieldId, password);
    m_ok = LobbyDialogParts::MakeButton(this, CMD_OK, CMD_OK, RECT{424, 442, 502, 464}, 12, 37, ButtonArt,
                                        ButtonLitArt);
    m_cancel = LobbyDialogParts::MakeButton(this, CMD_CANCEL, CMD_CANCEL, RECT{513, 442, 592, 464}, 12, 37,
                                            ButtonArt, ButtonLitArt);
    AddFocusControl(m_ok);
    AddFocusControl(m_cancel);
    PlayAnimations();
    m_field->SetEditing(true);
}

CPushButtonShell* LobbyLineDialog::GetButton(int command) const
{
    return command == CMD_OK ? m_ok : command == CMD_CANCEL ? m_cancel : nullptr;
}

CEditTextShell* LobbyLineDialog::TypingField() const
{
    return m_field;
}
