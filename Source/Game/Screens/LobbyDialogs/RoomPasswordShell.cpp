#include "Game/Screens/LobbyDialogs/RoomPasswordShell.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/LobbyDialogs/LobbyDialogParts.h"
#include "Game/Shells/GolfShell.h"
#include "Game/Shells/ModalLoop.h"
#include "Game/Shells/ShellHost.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Clock.h"

RoomPasswordShell::RoomPasswordShell(CShell* owner) : LobbyTypingDialog(owner, RECT{0, 0, 800, 600}) {}

RoomPasswordShell::~RoomPasswordShell()
{
    *m_alive = false;
    delete m_picture;
    delete m_label;
}

void RoomPasswordShell::Activate()
{
    InitScreen(Background, true);
    m_picture = LobbyDialogParts::MakePicture(this, Picture, POINT{350, 400});
    CString label;
    GetString(PasswordLabel, label);
    const std::string text = std::string(label.GetString()) + ":";
    // The label reaches to the card's left edge, so that the whole word fits beside the field.
    m_label = LobbyDialogParts::MakeLabel(this, 0, text.c_str(), RECT{352, 411, 428, 433}, 14, 37);
    m_passwordField = static_cast<CEditPasswordShell*>(LobbyDialogParts::MakeField(
        this, RECT{431, 416, 585, 433}, 14, 32, PasswordLength, PasswordField, true));
    m_ok = LobbyDialogParts::MakeButton(this, CMD_OK, CMD_OK, RECT{424, 442, 502, 464}, 12, 37, ButtonArt,
                                        ButtonLitArt);
    m_cancel = LobbyDialogParts::MakeButton(this, CMD_CANCEL, CMD_CANCEL, RECT{513, 442, 592, 464}, 12, 37,
                                            ButtonArt, ButtonLitArt);
    AddFocusControl(m_ok);
    AddFocusControl(m_cancel);
    PlayAnimations();
    m_passwordField->SetEditing(true);
}

CPushButtonShell* RoomPasswordShell::GetButton(int command) const
{
    return command == CMD_OK ? m_ok : command == CMD_CANCEL ? m_cancel : nullptr;
}

std::string RoomPasswordShell::GetPassword() const
{
    return m_passwordField ? std::string(m_passwordField->GetPassword().GetString()) : std::string();
}

bool RoomPasswordShell::Tick()
{
    switch (GetCommand())
    {
    case CMD_OK:
        OnForward();
        break;
    case CMD_CANCEL:
        OnDone();
        break;
    default:
        break;
    }
    return CDialogScreen::Tick();
}

bool RoomPasswordShell::OnForward()
{
    if (!m_finished)
    {
        m_result = ResultOk;
        m_finished = true;
    }
    return CDialogScreen::OnForward();
}

bool RoomPasswordShell::OnDone()
{
    if (!m_finished)
    {
        m_result = ResultCancelled;
        m_finished = true;
    }
    return CDialogScreen::OnDone();
}

int RoomPasswordShell::RunModal(std::string* password)
{
    std::shared_ptr<bool> alive = m_alive;
    // The dialog's loop is on the stack from here on: the tree's steps leave it to the loop.
    CRunningShell running(this);
    DWORD last = 0;
    while (*alive && !m_finished)
    {
        if (ModalLoop::IsCloseWaiting())
            break;
        if (ShellHost::IsMessagePending())
        {
            if (!ModalLoop::DispatchOne())
                break;
        }
        else
        {
            const DWORD now = GetTickCount();
            if (static_cast<DWORD>(now - last) > ModalLoop::kStepInterval)
            {
                ModalLoop::StepTopShellChildren(this);
                last = now;
            }
            else
            {
                ShellHost::PresentFrame();
                Sleep(1);
            }
        }
        if (!*alive)
            break;
        // The dialog's own step: its buttons' commands become its answer. It stands below the
        // lobby, whose step is waiting in this call, so the tree's step does not reach it.
        PopCommand();
        Tick();
    }
    if (!*alive)
    {
        if (password)
            password->clear();
        return ResultCancelled;
    }
    if (password)
        *password = m_result == ResultOk ? GetPassword() : std::string();
    return m_result;
}

int RoomPasswordShell::Ask(CGolfShell* lobby, std::string* password)
{
    if (password)
        password->clear();
    if (!lobby)
        return ResultCancelled;
    auto* dialog = new RoomPasswordShell(lobby);
    std::shared_ptr<bool> alive = dialog->m_alive;
    lobby->AddShell(dialog);
    const int result = dialog->RunModal(password);
    if (*alive && lobby->HasShell(dialog))
        lobby->RemoveShell(dialog);
    return result;
}

CEditTextShell* RoomPasswordShell::TypingField() const
{
    return m_passwordField;
}
