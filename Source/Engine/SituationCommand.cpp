#include "Engine/SituationCommand.h"

#include "Engine/EngineCalls.h"

#include <set>
#include <string>

namespace
{
std::set<int>& DisabledGroups()
{
    static std::set<int> s_disabled;
    return s_disabled;
}
} // namespace

void SituationCommand::BackgroundNoise(int step)
{
    EngineCalls::Record("SituationCommand::BackgroundNoise " + std::to_string(m_gameId) + " " +
                        std::to_string(step));
}

void SituationCommand::DisableEvents(int group)
{
    DisabledGroups().insert(group);
    EngineCalls::Record("SituationCommand::DisableEvents " + std::to_string(group));
}

void SituationCommand::EnableEvents(int group)
{
    DisabledGroups().erase(group);
    EngineCalls::Record("SituationCommand::EnableEvents " + std::to_string(group));
}

bool SituationCommand::EventsEnabled(int group)
{
    return DisabledGroups().count(group) == 0;
}

void SituationCommand::ResetEvents()
{
    DisabledGroups().clear();
}

void CModelManager::FlushGolferAnimations()
{
    ++m_flushes;
    EngineCalls::Record("CModelManager::FlushGolferAnimations");
}

CModelManager* CModelManager::Get()
{
    static CModelManager s_models;
    return &s_models;
}
