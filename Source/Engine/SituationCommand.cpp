#include "Engine/SituationCommand.h"

#include "Engine/CourseView.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "EngineTypes/GameSettings.h"
#include "Platform/Sound/Sound.h"

#include <set>
#include <string>

namespace
{
// The ambience track of the course (wind and distant birds, looping on the ambient volume, not
// the music's), the one of a wet day (the rain, and no birds), and how often a bird calls nearby on
// a dry day: every kBirdSteps noise steps, one a second.
constexpr int kCourseAmbience = 1;
constexpr int kRainAmbience = 2;
constexpr int kBirdSteps = 9;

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
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (!kernel)
        return;
    // The course is heard under the round: its ambience loops, and now and then a bird calls; where
    // the round's sky rains, the rain is heard instead and the birds keep quiet.
    Round::RoundGame* game = kernel->GameManager()->GetGame(m_gameId);
    const bool rain = game && Gl::Rains(SkyOfSettings(game->Settings().SkyType()));
    const int track = rain ? kRainAmbience : kCourseAmbience;
    CSoundManager* sound = kernel->SoundManager();
    if (sound->CurrentAmbience() != track)
        sound->StartAmbience(track);
    if (!rain && step % kBirdSteps == kBirdSteps / 2)
        sound->Play(SoundLibrary::SoundBirds);
}

void SituationCommand::EndBackgroundNoise()
{
    EngineCalls::Record("SituationCommand::EndBackgroundNoise");
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        kernel->SoundManager()->StopAmbience();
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
