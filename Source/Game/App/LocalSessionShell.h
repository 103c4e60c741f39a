#pragma once
// The session of a game played on this machine alone: every packet is applied here and nowhere
// else, so it is exactly the behaviour every session shares.

#include "Game/App/SessionShell.h"

class LocalSessionShell : public SessionShell
{
public:
    LocalSessionShell() = default;
    Kind GetSessionKind() override { return KIND_LOCAL; }
};
