/*
 * Holds the shared behaviour of interface controls: mouse movement over a control turns into help
 * text messages to the root shell, and clicks turn into a sound and a command for the owner. The
 * disabled and shown flags decide whether a control takes the mouse and the focus. Text is
 * exchanged with the system clipboard through two static helpers that need no control.
 */
#include "Game/Framework/ControlShell.h"

#include "Game/Shells/ShellHost.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/Animate.h"
#include "Engine/Commands.h"
#include "Platform/Win/Clipboard.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"

#include <cstring>
#include <string>

void PlayInterfaceSound(int id)
{
    if (id != 0)
        CSoundCommand().Play(id);
}

CAnimatedControlShell::CAnimatedControlShell(CAnimatedDisplayShell* screen)
    : m_screen(screen), m_owner(screen)
{
}

CAnimatedControlShell::~CAnimatedControlShell() {}

void CAnimatedControlShell::Activate()
{
    m_active = true;
    CShell::Activate();
}

int CAnimatedControlShell::Deactivate()
{
    m_active = false;
    return CShell::Deactivate();
}

bool CAnimatedControlShell::OnSetCursor(ShellEvent* event)
{
    SetCursor(LoadCursor(nullptr, IDC_HAND_RESOURCE));
    return true;
}

bool CAnimatedControlShell::OnMouse(ShellEvent* event)
{
    if (m_disabled)
        return false;
    // Messages go out only when the pointer crosses the edge, which m_helpShown remembers. With
    // help id 7, the first move inside sends 7, further moves inside send nothing, and the first
    // move outside sends the clear.
    if (m_helpTextId != NoHelpText && event->message == WM_MOUSEMOVE)
    {
        POINT point = event->GetPoint();
        bool over = HitTest(&point);
        if (over && !m_helpShown)
        {
            m_helpShown = true;
            if (CShell* root = GetAppShell())
            {
                ShellEvent message =
                    ShellEvent::AppMessage(MSG_HELP_TEXT_SHOW, static_cast<intptr_t>(m_helpTextId));
                root->OnMessage(&message);
            }
        }
        else if (!over && m_helpShown)
        {
            m_helpShown = false;
            if (CShell* root = GetAppShell())
            {
                ShellEvent message = ShellEvent::AppMessage(MSG_HELP_TEXT_CLEAR, static_cast<intptr_t>(0));
                root->OnMessage(&message);
            }
        }
    }
    return CShell::OnMouse(event);
}

bool CAnimatedControlShell::CanFocus()
{
    return !m_disabled && m_shown;
}

void CAnimatedControlShell::Notify(int id)
{
    PlayClickSound();
    if (id == 0 || !m_owner)
        return;
    // The owner is kept in a local, so no member is read once SendCommand has run the owner's
    // handling. A command it does not take is followed by a posted -1.
    CShell* owner = m_owner;
    if (!owner->SendCommand(id))
        owner->PostCommand(-1);
}

void CAnimatedControlShell::PlayClickSound()
{
    PlaySound(m_clickSound);
}

void CAnimatedControlShell::PlaySound(int id)
{
    if (id != 0)
        CSoundCommand().Play(id);
}

void CAnimatedControlShell::SetDrawOrder(int order)
{
    // Without a widget the order is dropped, not kept for later.
    if (Animate* widget = GetWidget())
        widget->SetSortOrder(order);
}

void CAnimatedControlShell::MoveTo(int x, int y)
{
    POINT position{x, y};
    Move(&position, nullptr);
}

bool CAnimatedControlShell::SetClipboardText(const CString& text)
{
    size_t length = static_cast<size_t>(text.GetLength());
    char* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, length + 1));
    if (!block)
        return false;
    // The extra byte carries the terminating null that CF_TEXT needs: three characters take four
    // bytes.
    std::memcpy(block, text.GetString(), length + 1);
    if (!OpenClipboard(gHWND))
    {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    bool taken = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    // After a successful hand-over the system owns the block, so it is freed here only on failure.
    if (!taken)
        GlobalFree(block);
    return taken;
}

bool CAnimatedControlShell::GetClipboardText(CString& text)
{
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(gHWND))
        return false;
    const char* data = static_cast<const char*>(GetClipboardData(CF_TEXT));
    // The data belongs to the clipboard, so it is copied before closing.
    if (data)
        text = data;
    CloseClipboard();
    return data != nullptr;
}
