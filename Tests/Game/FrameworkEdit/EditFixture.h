#pragma once
// A screen under a recording root on an 800 x 600 display, with a recording owner for the
// controls' command ids and a clean scene; input is routed as the main frame routes it.

#include "Game/App/MainFrame.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/Animator.h"
#include "Platform/Animator/Scene.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/EngineCalls.h"
#include "Platform/Win/Clipboard.h"
#include "Platform/Win/Window.h"
#include "Support/DisplayedProgramFixture.h"

#include <string>
#include <vector>

class EditTest : public RootedScreenTest<RecordingShell>
{
protected:
    EditTest()
    {
        if (Animator::IsPaused())
            Animator::Play();
    }

public:
    // Input, routed as the main frame routes it (mouse points in screen coordinates).
    bool Mouse(UINT message, int x, int y)
    {
        ShellEvent event = ShellEvent::Mouse(message, 0, POINT{x, y});
        return CMainFrame::DeliverMouse(m_root, &event);
    }

    bool Click(int x, int y) { return Mouse(WM_LBUTTONDOWN, x, y); }

    bool KeyDown(int key)
    {
        ShellEvent event = ShellEvent::Key(WM_KEYDOWN, 0, key);
        return CMainFrame::DeliverKey(m_root, &event);
    }

    bool KeyUp(int key)
    {
        ShellEvent event = ShellEvent::Key(WM_KEYUP, 0, key);
        return CMainFrame::DeliverKey(m_root, &event);
    }

    bool Char(int c)
    {
        ShellEvent event = ShellEvent::Key(WM_CHAR, 0, c);
        return CMainFrame::DeliverKey(m_root, &event);
    }

    // Types a text as character messages.
    void Type(const std::string& text)
    {
        for (unsigned char c : text)
            Char(c);
    }

    // What the window system would do for Backspace: the key goes down, then its character.
    void Backspace()
    {
        KeyDown(VK_BACK);
        Char(8);
    }

protected:
    // The command ids the owner was given, in order.
    std::vector<int> OwnerCommands() const
    {
        std::vector<int> ids;
        for (const std::string& entry : m_log.Calls("tick"))
            if (entry.rfind("owner.", 0) == 0)
                ids.push_back(std::stoi(entry.substr(entry.rfind(' ') + 1)));
        return ids;
    }

    static void PutOnClipboard(const char* text)
    {
        ASSERT_TRUE(CAnimatedControlShell::SetClipboardText(text));
    }

    static std::string ClipboardText()
    {
        CString text = "<none>";
        CAnimatedControlShell::GetClipboardText(text);
        return text.Str();
    }

    // The mouse pointer's display count (shown from 0 up).
    static int CursorCount()
    {
        int count = ShowCursor(TRUE);
        ShowCursor(FALSE);
        return count - 1;
    }
};
