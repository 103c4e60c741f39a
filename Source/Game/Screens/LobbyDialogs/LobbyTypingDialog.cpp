#include "Game/Screens/LobbyDialogs/LobbyTypingDialog.h"

#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/LobbyDialogs/LobbyDialogParts.h"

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
