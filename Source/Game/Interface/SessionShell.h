#pragma once
// What the top shell relies on of a running session (the local, LAN and Internet session shells).
// The top shell creates sessions through its screen factory and keeps at most one.

#include "Game/Interface/GolfShell.h"

class CAppShell;

class SessionShell : public CGolfShell
{
public:
    enum Kind
    {
        KIND_LOCAL,
        KIND_LAN,
        KIND_INTERNET,
    };

    // The kind of session, which decides whether it fits a game type.
    virtual Kind GetSessionKind() = 0;
    // Starts the game the front end set up (start from the login screen when fromLogin is false).
    virtual void PostStartEvent(CAppShell* top, bool startGame) = 0;
    // Command 129 of the top shell.
    virtual void OnAppEvent129(CAppShell* top) = 0;
    virtual void OnEndLevel() = 0;
    // The group the player watches in the running level, or -1 when no level runs.
    virtual int GetWatchedGroup() = 0;
    // Tells the other machines and the session that the player quits.
    virtual void NotifyQuit() = 0;
    // Whether the session has marked its game finished.
    virtual bool IsGameFinished() = 0;
    // Whether a level runs in the session (its interface panel exists).
    virtual bool HasLevel() = 0;
};
