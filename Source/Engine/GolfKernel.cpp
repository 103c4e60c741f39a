/*
 * Keeps the engine's central kernel object and the animation, script and game managers around it.
 * Constructing a kernel makes it the one GetKernel returns; BootStrap then gives it a display and
 * a message manager, brings back the machine settings and registers the golfer models. Course,
 * model and settings requests are passed on to objects held elsewhere. Several calls also leave a
 * line with EngineCalls::Record. The kernel pointer and the boot failure switch are shared by the
 * whole file, not kept per kernel.
 */
#include "Engine/GolfKernel.h"

#include "Platform/Animator/Animator.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/CourseManager.h"
#include "Engine/EngineCalls.h"
#include "Engine/Round/PhysicsShots.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/Round/Season.h"
#include "Engine/SituationCommand.h"
#include "Engine/SystemCommand.h"
#include "Engine/GolferStore.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/PlayNowSettings.h"

#include <algorithm>
#include <strings.h>

namespace
{
// Set by the constructor and not owned: the kernel built last is the current one.
CGolfKernel* s_kernel = nullptr;
bool s_failNextBoot = false;
} // namespace

// Null and repeated pointers are ignored, so an animation is listed once. RemoveAnimation and
// CleanUp drop entries without deleting the animations themselves.
void CAnimationManager::AddAnimation(Animate* animation)
{
    if (animation && !HasAnimation(animation))
        m_animations.push_back(animation);
}

void CAnimationManager::RemoveAnimation(Animate* animation)
{
    // std::remove moves the kept entries forward and erase cuts off the rest; a pointer that is
    // not listed changes nothing.
    m_animations.erase(std::remove(m_animations.begin(), m_animations.end(), animation), m_animations.end());
}

bool CAnimationManager::HasAnimation(Animate* animation) const
{
    return std::find(m_animations.begin(), m_animations.end(), animation) != m_animations.end();
}

void CAnimationManager::CleanUp()
{
    m_animations.clear();
    EngineCalls::Record("CAnimationManager::CleanUp");
}

// The step is made by Animator for its own animations; m_animations is not walked here.
void CAnimationManager::UpdateAnimations()
{
    Animator::UpdateAnimations();
    // The render governor reads the frame rate of these steps.
    FrameRateStatistics::AddFrame(timeGetTime());
}

void CAnimationManager::Pause()
{
    EngineCalls::Record("CAnimationCommand::Pause");
    Animator::Pause();
}

void CAnimationManager::Play()
{
    EngineCalls::Record("CAnimationCommand::Play");
    Animator::Play();
}

void CAnimationManager::ShowBrellStack(int depth)
{
    EngineCalls::Record("CAnimationManager::ShowBrellStack " + std::to_string(depth));
}

// Only the name is noted; no file is opened here. A null name counts as empty and is refused,
// though the call is recorded first. Loading a name again, in whatever letter case, succeeds
// without a second entry.
bool CScriptManager::LoadFromFile(const char* name, const char* second)
{
    std::string n = name ? name : "";
    EngineCalls::Record("ScriptCommand::LoadFromFile " + n);
    if (n.empty())
        return false;
    if (!IsLoaded(n.c_str()))
        m_loaded.push_back(n);
    return true;
}

void CScriptManager::Unload(const char* name)
{
    // Null becomes an empty name, which LoadFromFile does not store. Letter case is ignored, as in
    // IsLoaded, so a script can be unloaded under any spelling that finds it.
    std::string n = name ? name : "";
    m_loaded.erase(std::remove_if(m_loaded.begin(), m_loaded.end(),
                                  [&](const std::string& s)
                                  { return strcasecmp(s.c_str(), n.c_str()) == 0; }),
                   m_loaded.end());
}

int CScriptManager::GetLastResponse(int script) const
{
    auto it = m_responses.find(script);
    // A script without a response gives 0, the same as one whose stored response is 0.
    return it == m_responses.end() ? 0 : it->second;
}

void CScriptManager::SetLastResponse(int script, int response)
{
    m_responses[script] = response;
    // A response of -1 tells the script to stop what it is saying.
    if (response == -1)
        StopSpeaking(script);
}

// A set bit means disabled, so a script with no entry has its events on. Turning kind 3 off sets
// the bit of value 8; turning it on clears that bit and leaves the others. Kinds outside 0 to 31
// are ignored, as the shift would not fit 32 bits.
void CScriptManager::EnableEvents(int script, int kind, bool on)
{
    if (kind < 0 || kind > 31)
        return;
    if (on)
        m_disabledKinds[script] &= ~(1u << kind);
    else
        m_disabledKinds[script] |= 1u << kind;
}

bool CScriptManager::EventsEnabled(int script, int kind) const
{
    auto it = m_disabledKinds.find(script);
    // Kinds out of range count as enabled. The test for a missing entry must stay ahead of
    // it->second, and find, unlike [], adds no entry for a mere question.
    return kind < 0 || kind > 31 || it == m_disabledKinds.end() || (it->second & (1u << kind)) == 0;
}

bool CScriptManager::IsLoaded(const char* name) const
{
    for (const std::string& s : m_loaded)
        if (strcasecmp(s.c_str(), name ? name : "") == 0)
            return true;
    return false;
}

// m_shots starts out pointing at the object m_physics owns. Members are initialised in the order
// the class declares them, so m_physics must be declared before m_shots.
CGameManager::CGameManager()
    : m_playNow(std::make_unique<CPlayNowGameSettings>()), m_physics(std::make_unique<Round::PhysicsShots>()),
      m_shots(m_physics.get())
{
}

CGameManager::~CGameManager() = default;

CCourseManager* CGolfKernel::CourseManager()
{
    return &CCourseManager::Instance();
}

CModelManager* CGolfKernel::ModelManager()
{
    return CModelManager::Get();
}

CMachineSettings* CGolfKernel::MachineSettings()
{
    // The command object lasts only for this call, so the settings returned must not live inside
    // it.
    return CSystemCommand().GetMachineSettings();
}

CRenderSettings* CGolfKernel::RenderSettings()
{
    return CSystemCommand().GetRenderSettings();
}

CGolfKernel::CGolfKernel() : m_season(std::make_unique<Round::SeasonManager>())
{
    s_kernel = this;
    // The computer golfer of the round finds the swings of golfers played by the player controls.
    CPlayer::SetSwingFinder(&Round::RoundGame::FindSwingOf);
}

// The shared pointers are cleared only while they are still this kernel's. If kernel B is built
// after A and A is destroyed later, GetKernel goes on returning B.
CGolfKernel::~CGolfKernel()
{
    if (m_display && GetDisplay() == m_display)
        SetDisplay(nullptr);
    if (s_kernel == this)
        s_kernel = nullptr;
}

CGolfKernel* CGolfKernel::GetKernel()
{
    return s_kernel;
}

// Returns 1 on success and 0 on refusal. Both refusals come before any member is set, so a refused
// boot can simply be tried again.
int CGolfKernel::BootStrap(CDisplay* display, CMessageManager* messages)
{
    EngineCalls::Record("CGolfKernel::BootStrap");
    if (s_failNextBoot)
    {
        // The switch is used up by one boot, so the next attempt goes through the normal checks.
        s_failNextBoot = false;
        return 0;
    }
    if (!display || !messages)
        return 0;
    m_display = display;
    SetDisplay(display);
    m_messages = messages;
    // The machine's own settings (options, sounds, detail and the machine's id) are the engine's
    // to bring back: they were saved last time and hold from the start.
    MachineSettings()->LoadAtStart();
    // The golfer models the golfer editor offers are the game's own; the engine lists them for it
    // in the machine's registry, as an installation would.
    GolferStore::RegisterModels();
    m_booted = true;
    return 1;
}

// Only the games go; the display, the messages and m_booted stay as BootStrap left them.
void CGolfKernel::CleanUpSession()
{
    EngineCalls::Record("CGolfKernel::CleanUpSession");
    m_games.RemoveAllGames();
}

void CGolfKernel::FailNextBoot(bool fail)
{
    s_failNextBoot = fail;
}
