#pragma once
// A child of the top shell that keeps the engine's animations moving. Its queue front is its mode:
// 101 idle, 102 run (each step advances every animation). It re-posts its mode at the front on each
// step, so the mode stays until someone puts another command in front of it.

#include "Game/Shells/GolfShell.h"

class AnimationShell : public CGolfShell
{
public:
    enum
    {
        MODE_IDLE = 101,
        MODE_RUN = 102,
    };

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;

    // Clears the queue and runs (102) or stands still (101) from now on.
    void Run();
    void Idle();
};
