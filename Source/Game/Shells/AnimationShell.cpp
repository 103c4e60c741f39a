/*
 * Advances the engine's animations from the shell's own command queue, one update for each Tick in
 * run mode.
 */
#include "Game/Shells/AnimationShell.h"

#include "Engine/Commands.h"

void AnimationShell::Activate()
{
    CGolfShell::Activate();
    // Starts the cycle: Tick only repeats a mode it has received.
    PostCommandFirst(MODE_IDLE);
}

int AnimationShell::Deactivate()
{
    // Drops the re-posted mode, which would otherwise stay queued after the shell stops.
    ClearCommands();
    return CGolfShell::Deactivate();
}

bool AnimationShell::Tick()
{
    switch (GetCommand())
    {
    case MODE_IDLE:
        PostCommandFirst(MODE_IDLE);
        break;
    case MODE_RUN:
    {
        PostCommandFirst(MODE_RUN);
        CAnimationCommand animations;
        animations.UpdateAnimations();
        break;
    }
    default:
        break;
    }
    return CGolfShell::Tick();
}

void AnimationShell::Run()
{
    ClearCommands();
    PostCommandFirst(MODE_RUN);
}

void AnimationShell::Idle()
{
    ClearCommands();
    PostCommandFirst(MODE_IDLE);
}
