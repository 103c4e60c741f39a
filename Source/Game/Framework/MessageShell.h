#pragma once
// The program's answer to the engine's message manager: every box the engine (or the program,
// through the engine's error command) asks for is shown as one of the program's own modal boxes
// and answered with the id of the button pressed.

#include "Engine/Interfaces.h"

class CMessageShell : public CMessageManager
{
public:
    int Show(const char* text, const char* caption, UINT type) override;
    int Show(const char* text, int captionId, UINT type) override;
    int Show(int textId, const char* caption, UINT type) override;
    int Show(int textId, int captionId, UINT type) override;
    // The same box for a message of a remote player (Ctrl+L answers that player).
    int ShowRemote(const char* text, int captionId, UINT type) override;
};
