#pragma once
// The services of the host that the shell tree's own loops need: application messages through the
// main window's queue, ending a step by presenting the frame, and looking at or clearing the queued
// input. The application's main loop uses the same ones; none of them needs the application object.

#include "Platform/Win/WinTypes.h"

#include <cstdint>

// The exported handle of the main window, read by the engine libraries and the clipboard; the
// application sets it once its frame exists (null before, and in tests without a frame).
extern HWND gHWND;

class ShellHost
{
public:
    // Queues (Post) or delivers at once (Send) an application message to the main window; nothing
    // happens while there is no application or main window.
    static void PostShellMessage(int id, intptr_t data);
    static void SendShellMessage(int id, intptr_t data);
    // Ends a step of a loop: the host shows the frame and waits for the display's next refresh
    // (not at all with --fast or on the tests' clock), so a loop never spins a core.
    static void PresentFrame();
    static bool IsMessagePending();
    // Removes every queued key message, then every queued mouse message; answers whether a key
    // or a mouse message other than a move was among them.
    static bool FlushInputMessages();
};
