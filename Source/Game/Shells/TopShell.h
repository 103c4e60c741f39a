#pragma once
// What a screen may ask of the shell tree's root (the top shell) without knowing it: the root is
// reached as CShell::GetAppShell() and answers these when it is the program's top shell. A root of
// another kind (a test's recording shell) does not implement it, and the screen does without.

#include <cstdint>

class CShell;

class ITopShell
{
public:
    // Whether the front end's screens are showing (no game session is being played).
    virtual bool IsInFrontEnd() const = 0;
    // Hands an application message to the running session; false when there is none or it did not
    // take the message.
    virtual bool SendSessionMessage(int id, intptr_t data) = 0;
    // Tells the running session (if any) of an application message without waiting for its answer.
    virtual void NotifySession(int id, intptr_t data = 0, bool flag = false) = 0;
    // Tells the running session (if any) that the player leaves it.
    virtual void NotifySessionQuit() = 0;

    // The tree's root as a top shell, or null when there is no root or it is of another kind.
    static ITopShell* Of(CShell* root);

protected:
    ~ITopShell() = default;
};
