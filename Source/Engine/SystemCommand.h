#pragma once
// The engine's system command: reaches the one game, machine and render settings record of the
// process. Callers build it on their stack and keep the records only for one operation or screen.

#if __has_include("Engine/Commands.h")
#include "Engine/Commands.h"
#define PARVELLA_SYSTEMCOMMAND_BASE : public CGolfCommand
#else
#define PARVELLA_SYSTEMCOMMAND_BASE
#endif

class CGameSettings;
class CMachineSettings;
class CRenderSettings;

class CSystemCommand PARVELLA_SYSTEMCOMMAND_BASE
{
public:
    CSystemCommand() = default;

    CGameSettings* GetGameSettings() const;
    CMachineSettings* GetMachineSettings() const;
    CRenderSettings* GetRenderSettings() const;

    // The window options the renderer follows: the trancer effect and views drawn on top.
    void SetTrancerOn(bool on);
    void ViewsOnTop(bool on);

    // A golfer of another machine stops taking part: every selected golfer owned by that machine
    // (its remote id) is marked gone from the game, and the round goes on without it. Answers how
    // many golfers were suspended.
    int SuspendRemotePlayer(int remoteId);

    // Puts fresh records with their defaults in place of the live ones (tests, and a new machine).
    static void ResetLiveSettings();
};

#undef PARVELLA_SYSTEMCOMMAND_BASE
