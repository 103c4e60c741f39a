#include "Engine/SystemCommand.h"

#include "EngineTypes/GameSettings.h"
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
