/*
 * Asks for a room's password and holds the caller until there is an answer. Ask adds the dialog to
 * the lobby and calls RunModal, whose loop dispatches messages, steps the other shells and runs
 * the dialog's own Tick. Tick turns OK or Cancel into m_result and m_finished, which end the loop.
 * Since the dialog can be deleted while the loop runs, both functions hold a copy of the shared
 * m_alive flag and check it before touching the dialog again.
 */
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

RoomPasswordShell::RoomPasswordShell(CShell* owner) : LobbyLineDialog(owner, RECT{0, 0, 800, 600}) {}

RoomPasswordShell::~RoomPasswordShell()
{
    *m_alive = false;
}

void RoomPasswordShell::Activate()
{
    MakeCard(PasswordLabel, PasswordField, true);
}

CEditPasswordShell* RoomPasswordShell::GetPasswordField() const
{
    // The card's field of a password is a password field.
    return static_cast<CEditPasswordShell*>(m_field);
}

std::string RoomPasswordShell::GetPassword() const
{
    CEditPasswordShell* field = GetPasswordField();
    return field ? std::string(field->GetPassword().GetString()) : std::string();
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
    // The first answer stands: a later OK or Cancel cannot change a result already set.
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
        // Leaving here keeps m_result at its initial ResultCancelled, so closing the program
        // counts as a cancel.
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
            // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFFB to 5
            // is 10.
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
        // Dispatching a message or stepping the tree may have deleted the dialog, so this comes
        // before its members are used.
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
    // Taken before the dialog runs, because afterwards the pointer may no longer be valid to read
    // it from.
    std::shared_ptr<bool> alive = dialog->m_alive;
    lobby->AddShell(dialog);
    const int result = dialog->RunModal(password);
    if (*alive && lobby->HasShell(dialog))
        lobby->RemoveShell(dialog);
    return result;
}
