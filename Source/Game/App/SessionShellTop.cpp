// What a session does for the top shell alone.

#include "Game/App/AppShell.h"
#include "Game/App/SessionShell.h"

void SessionShell::PostStartEvent(CAppShell* top, bool startNow)
{
    if (top)
        top->PostCommand(startNow ? APP_PAIRING : APP_105);
}

void SessionShell::OnAppEvent129(CAppShell*) {}

int SessionShell::NotifyQuit()
{
    return APP_MAIN_MENU;
}
