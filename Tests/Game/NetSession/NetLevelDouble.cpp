#include "Game/NetSession/NetLevelDouble.h"

#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "Game/Round/GameLevelShell.h"

namespace
{
// A level that loads at once without a course and notes the pins of the settings it loaded on.
class NetLevelDouble : public GameLevelShell
{
public:
    NetLevelDouble(SessionShell* session, std::vector<std::string>* loads)
        : GameLevelShell(session), m_loads(loads)
    {
    }
    int LoadLevel(LoadStatus*, bool) override
    {
        const CGameSettings* settings = CSystemCommand().GetGameSettings();
        std::string pins;
        for (int hole = 1; hole <= 18; ++hole)
            pins += static_cast<char>('0' + settings->PinPlacement(hole));
        m_loads->push_back(pins);
        return 0;
    }
    bool Tick() override { return true; }

private:
    std::vector<std::string>* m_loads;
};
} // namespace

GameLevelShell* MakeNetLevelDouble(SessionShell* session, std::vector<std::string>* loads)
{
    return new NetLevelDouble(session, loads);
}
