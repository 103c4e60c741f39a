// A human golfer's swing on the three-click meter: the swing starts the meter and answers at once;
// the golfer's body counts as moving while the meter waits for its clicks, and the swing record
// is played with the meter's power and accuracy once they are done, and with the shot set-up the
// golfer's body took (its kind, and the ball's place in the stance: shot type, spin and loft).

#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Interfaces.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/TriClickMeter.h"
#include "Platform/Win/Clock.h"

namespace
{
Round::RoundGame* GameOf(CGolfKernel* kernel, int gameId)
{
    return kernel ? kernel->GameManager()->GetGame(gameId) : nullptr;
}
} // namespace

TriClickMeter* PlayerCommand::SwingMeter() const
{
    CPlayer* golfer = GetPlayer();
    if (!golfer || !golfer->IsLocalHuman())
        return nullptr;
    TriClickMeter* meter = golfer->ClickMeter();
    return TriClickMeter::IsLive(meter) ? meter : nullptr;
}

bool PlayerCommand::StartMeterSwing(SwingMessageCallBackC* callback)
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    CPlayer* golfer = GetPlayer();
    TriClickMeter* meter = SwingMeter();
    // A swing the engine would refuse is refused now, not after the player has clicked it.
    if (!game || !golfer || !meter || !game->CanSwing(m_playerId) || golfer->IsMeterSwingPending())
        return false;
    // The marker leaves the zero mark at the click that asked for the swing, not at this step.
    const DWORD clicked = meter->TakeFirstClick(GetTickCount());
    meter->ResetMeter();
    meter->Start(clicked);
    golfer->SetSwingMessageCallBack(callback);
    golfer->SetMeterSwingPending(true);
    return true;
}

bool PlayerCommand::StepMeterSwing()
{
    CPlayer* golfer = GetPlayer();
    if (!golfer || !golfer->IsMeterSwingPending())
        return false;
    TriClickMeter* meter = golfer->ClickMeter();
    if (!TriClickMeter::IsLive(meter))
    {
        // The view that showed the meter went away before the clicks were done: no shot.
        golfer->SetMeterSwingPending(false);
        golfer->SetSwingMessageCallBack(nullptr);
        return false;
    }
    meter->Update(GetTickCount());
    if (!meter->IsComplete())
        return true;
    golfer->SetMeterSwingPending(false);
    SwingMessageCallBackC* callback = golfer->GetSwingMessageCallBack();
    golfer->SetSwingMessageCallBack(nullptr);
    meter->FillSwing(golfer->GetSwing());
    golfer->GetBody()->GetSkeleton()->GetShot().FillSwing(golfer->GetSwing());
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    EngineCalls::Record("PlayerCommand::MeterSwing");
    if (game && game->Swing(m_playerId))
    {
        CommentOnSwing(m_gameId, m_playerId);
        if (callback)
            callback->OnSwingMessage(0, 0);
    }
    return false;
}

bool PlayerCommand::IsBodyMoving()
{
    return StepMeterSwing();
}
