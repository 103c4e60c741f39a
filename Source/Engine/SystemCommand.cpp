/*
 * Owns the single set of game, machine and render settings of the process and hands out plain
 * pointers to them. The set is built at the first request, and each command object reaches the
 * same one. Callers must not delete a record, nor keep its pointer across ResetLiveSettings, which
 * destroys the old records.
 */
#include "Engine/SystemCommand.h"

#include "Engine/EngineCalls.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"

#include <memory>

namespace
{
// The one live record of each kind in the process.
struct LiveSettings
{
    std::unique_ptr<CGameSettings> game = std::make_unique<CGameSettings>();
    std::unique_ptr<CMachineSettings> machine = std::make_unique<CMachineSettings>();
    std::unique_ptr<CRenderSettings> render = std::make_unique<CRenderSettings>();
};

LiveSettings& Live()
{
    static LiveSettings live;
    return live;
}
} // namespace

CGameSettings* CSystemCommand::GetGameSettings() const
{
    return Live().game.get();
}

CMachineSettings* CSystemCommand::GetMachineSettings() const
{
    return Live().machine.get();
}

CRenderSettings* CSystemCommand::GetRenderSettings() const
{
    return Live().render.get();
}

void CSystemCommand::ResetLiveSettings()
{
    LiveSettings& live = Live();
    live.game = std::make_unique<CGameSettings>();
    live.machine = std::make_unique<CMachineSettings>();
    live.render = std::make_unique<CRenderSettings>();
}

int CSystemCommand::SuspendRemotePlayer(int remoteId)
{
    EngineCalls::Record("CSystemCommand::SuspendRemotePlayer " + std::to_string(remoteId));
    CGameSettings* settings = GetGameSettings();
    // A negative id matches nobody, so it answers 0 before the list is searched.
    if (!settings || remoteId < 0)
        return 0;
    int suspended = 0;
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        PlayerReference* reference = selected.GetAt(i);
        CPlayer* player = reference ? reference->GetPlayer() : nullptr;
        // A golfer already gone is left out, so a second call for the same machine answers 0.
        // Empty places in the list are passed over.
        if (player && player->IsRemote() && player->GetRemoteID() == remoteId && !player->GoneFromGame())
        {
            player->SetGoneFromGame(true);
            ++suspended;
        }
    }
    return suspended;
}
