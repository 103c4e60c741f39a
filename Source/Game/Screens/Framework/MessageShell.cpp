/*
 * Puts up Windows message boxes owned by the host's main window, with text and caption given as
 * ready strings or as language ids that are looked up first, and returns MessageBox's answer.
 */
#include "Game/Screens/Framework/MessageShell.h"

#include "Platform/Language/Language.h"
#include "Platform/Win/Window.h"

namespace
{
CString Text(int id)
{
    CString text;
    GetString(id, text);
    return text;
}

HWND Owner()
{
    return GetHostMainWindow();
}
} // namespace

int CMessageShell::Show(const char* text, const char* caption, UINT type)
{
    return MessageBox(Owner(), text, caption, type);
}

int CMessageShell::Show(const char* text, int captionId, UINT type)
{
    // The temporary string lives until MessageBox returns, so its pointer stays valid while the
    // box is open.
    return MessageBox(Owner(), text, Text(captionId), type);
}

int CMessageShell::Show(int textId, const char* caption, UINT type)
{
    return MessageBox(Owner(), Text(textId), caption, type);
}

int CMessageShell::Show(int textId, int captionId, UINT type)
{
    return MessageBox(Owner(), Text(textId), Text(captionId), type);
}

int CMessageShell::ShowRemote(const char* text, int captionId, UINT type)
{
    return MessageBox(Owner(), text, Text(captionId), type);
}
