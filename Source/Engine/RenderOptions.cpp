/*
 * Passes two on/off display settings to the kernel's render manager; each call is recorded first,
 * so it is noted even when there is no kernel and the setting is dropped.
 */
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/SystemCommand.h"

void CSystemCommand::SetTrancerOn(bool on)
{
    EngineCalls::Record(on ? "CSystemCommand::SetTrancerOn 1" : "CSystemCommand::SetTrancerOn 0");
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        kernel->RenderManager()->SetTrancer(on);
}

void CSystemCommand::ViewsOnTop(bool on)
{
    EngineCalls::Record(on ? "CSystemCommand::ViewsOnTop 1" : "CSystemCommand::ViewsOnTop 0");
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        kernel->RenderManager()->SetViewsOnTop(on);
}
