// The engine's operations the level modes and the commentary ask for: holes by number, match and
// shoot-out winners, the commentators' comments with their speaking time, the floating message
// lines and the comment callback.

#include "EngineTypes/Course.h"
#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Platform/Win/Clock.h"

#include <strings.h>

namespace
{
CommentCallBackC* g_commentCallBack = nullptr;

std::vector<std::string>& FloatingMessages()
{
    static std::vector<std::string> s_messages;
    return s_messages;
}
} // namespace

// ----- Games -----

CHole* CGameCommand::GetHole(int number)
{
    CCourse* course = CCourseManager::Instance().GetCourse();
    return course && number >= 1 && number <= 18 ? course->GetHole(number) : nullptr;
}

CPlayer* CGameCommand::GetMatchWinner()
{
    Round::RoundGame* game = Game();
    if (!game)
        return nullptr;
    const Round::MatchStanding standing = game->Match();
    return standing.leader >= 0 ? game->Player(standing.leader) : nullptr;
}

CPlayer* CGameCommand::GetShootoutWinnerPlayer()
{
    Round::RoundGame* game = Game();
    return game && game->ShootoutWinner() >= 0 ? game->Player(game->ShootoutWinner()) : nullptr;
}

// ----- The scripts' speaking -----

const char* CScriptManager::Name(int script) const
{
    return script >= 0 && script < Count() ? m_loaded[static_cast<size_t>(script)].c_str() : "";
}

int CScriptManager::Find(const char* name) const
{
    for (size_t i = 0; i < m_loaded.size(); ++i)
        if (strcasecmp(m_loaded[i].c_str(), name ? name : "") == 0)
            return static_cast<int>(i);
    return -1;
}

void CScriptManager::Speak(int script)
{
    m_speaking[script] = {GetTickCount(), m_speakingTime};
}

void CScriptManager::StopSpeaking(int script)
{
    m_speaking.erase(script);
}

bool CScriptManager::IsSpeaking(int script) const
{
    auto it = m_speaking.find(script);
    // Unsigned difference, so a clock that wraps around still measures the time spoken.
    return it != m_speaking.end() && GetTickCount() - it->second.first < it->second.second;
}

bool ScriptCommand::InProgress()
{
    return m_kernel && m_kernel->ScriptManager()->IsSpeaking(m_script);
}

int ScriptCommand::FindScript(const char* name)
{
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    return kernel ? kernel->ScriptManager()->Find(name) : -1;
}

void ScriptCommand::Speak(const char* comment)
{
    if (!m_kernel)
        return;
    CScriptManager* scripts = m_kernel->ScriptManager();
    EngineCalls::Record(std::string("ScriptCommand::") + comment + " " + scripts->Name(m_script));
    scripts->SetLastResponse(m_script, scripts->NextResponse());
    scripts->Speak(m_script);
}

void ScriptCommand::BeginTournament()
{
    Speak("BeginTournament");
}
void ScriptCommand::WindComment()
{
    Speak("WindComment");
}
void ScriptCommand::GreensComment()
{
    Speak("GreensComment");
}
void ScriptCommand::RoughComment()
{
    Speak("RoughComment");
}
void ScriptCommand::BeginHole()
{
    Speak("BeginHole");
}
void ScriptCommand::EndHole()
{
    Speak("EndHole");
}

bool ScriptCommand::QueueBeginShotComment()
{
    // The stand-in's analyst always has a remark on the shot to come.
    if (m_kernel)
        EngineCalls::Record(std::string("ScriptCommand::QueueBeginShotComment ") +
                            m_kernel->ScriptManager()->Name(m_script));
    return m_kernel != nullptr;
}

void ScriptCommand::BeginShot(bool)
{
    Speak("BeginShot");
}
void ScriptCommand::DoQueuedBeginShotComment()
{
    Speak("DoQueuedBeginShotComment");
}
void ScriptCommand::EndShot()
{
    Speak("EndShot");
}
void ScriptCommand::OnClubSelectionComment()
{
    Speak("OnClubSelectionComment");
}
void ScriptCommand::OnShotSetupComment()
{
    Speak("OnShotSetupComment");
}
void ScriptCommand::CommentatorInFlight(const Position&)
{
    Speak("CommentatorInFlight");
}

void Script::ResetSituationIds(bool second)
{
    EngineCalls::Record(second ? "Script::ResetSituationIds 1" : "Script::ResetSituationIds 0");
}

void SetCommentCallBack(CommentCallBackC* callback)
{
    g_commentCallBack = callback;
}

CommentCallBackC* GetCommentCallBack()
{
    return g_commentCallBack;
}

// ----- Floating messages -----

RemoteMessage::RemoteMessage(const char* text)
{
    FloatingMessages().push_back(text ? text : "");
    EngineCalls::Record("RemoteMessage " + FloatingMessages().back());
}

const std::vector<std::string>& RemoteMessage::Messages()
{
    return FloatingMessages();
}

void RemoteMessage::ClearMessages()
{
    FloatingMessages().clear();
}
