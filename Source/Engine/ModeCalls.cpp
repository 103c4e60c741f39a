// The engine's operations the level modes and the commentary ask for: holes by number, match and
// shoot-out winners, the commentators' comments with their speaking time, the floating message
// lines and the comment callback.

#include "EngineTypes/Course.h"
#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Interfaces.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/ShotSounds.h"
#include "Engine/SpokenLines.h"
#include "Platform/Win/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace
{
// Borrowed, not deleted here; null while nobody listens, so both functions that use it test it
// first.
CommentCallBackC* g_commentCallBack = nullptr;
// The quiet after a spoken line before the next comment.
constexpr unsigned int kPauseAfterLineMs = 300;

// The case of a comment's lines: what the commentators see of the selected game and golfer.
std::string CommentCase(const char* comment, int gameId, int playerIndex)
{
    // An empty result makes Speak stay silent, while "any" is a case that is looked up like the
    // others. A comment name not compared below also ends as "any".
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(gameId) : nullptr;
    CPlayer* player = game ? game->Player(playerIndex) : nullptr;
    const std::string name = comment;
    if (name == "WindComment")
    {
        // Without a game the wind stays zero and the case is "calm".
        float x = 0.0f, z = 0.0f;
        if (game)
            game->GetWind(x, z);
        // A wind of x 3 and z 4 is 5 metres per second, about 11.2 miles per hour, hence "breeze".
        const float mph = std::sqrt(x * x + z * z) * 2.23694f;
        return mph < 5.0f ? "calm" : mph < 15.0f ? "breeze" : "strong";
    }
    if (name == "BeginHole")
    {
        const int par = game ? game->Hole().par : 4;
        return par <= 3 ? "par3" : par >= 5 ? "par5" : "par4";
    }
    if (name == "BeginShot" || name == "DoQueuedBeginShotComment")
    {
        if (!player)
            return "any";
        const Position& ball = player->GetBallPosition();
        // Tested before the lies below, so a ball that OnTheTee reports is "tee" whatever its lie
        // says.
        if (ball.OnTheTee() || ball.GetLie() == LIE_TEE)
            return "tee";
        switch (ball.GetLie())
        {
        case LIE_GREEN:
            return "green";
        case LIE_FAIRWAY:
        case LIE_FRINGE:
            return "fairway";
        case LIE_ROUGH:
            return "rough";
        case LIE_BUNKER:
            return "sand";
        default:
            return "any";
        }
    }
    if (name == "EndShot")
        return player ? ShotSounds::LastResult(*player) : std::string();
    if (name == "EndHole")
    {
        // No strokes must end here: 0 strokes on a par 4 would count as -4 and be called an
        // albatross.
        if (!player || !game || player->GetStrokesThisHole() <= 0)
            return std::string();
        const int toPar = player->GetStrokesThisHole() - game->Hole().par;
        static const char* const kResults[] = {"albatross", "eagle", "birdie", "par", "bogey", "double"};
        // The two tests keep the index inside the table: -2 to 2 become 1 to 5. Three strokes on a
        // par 4 give -1, index 2, "birdie"; one stroke on a par 5 gives -4 and is caught by the
        // first test.
        return toPar <= -3 ? "albatross" : toPar >= 3 ? "worse" : kResults[toPar + 3];
    }
    return "any";
}

// The event whose lines a comment says (a queued begin-shot comment says the begin-shot lines).
const char* CommentEvent(const char* comment)
{
    return std::strcmp(comment, "DoQueuedBeginShotComment") == 0 ? "BeginShot" : comment;
}
} // namespace

// ----- Games -----

CHole* CGameCommand::GetHole(int number)
{
    CCourse* course = CCourseManager::Instance().GetCourse();
    // Holes count from 1; a number outside 1 to 18 gives null, as does having no course.
    return course && number >= 1 && number <= 18 ? course->GetHole(number) : nullptr;
}

CPlayer* CGameCommand::GetMatchWinner()
{
    Round::RoundGame* game = Game();
    if (!game)
        return nullptr;
    const Round::MatchStanding standing = game->Match();
    // A negative leader names no golfer and must not reach Player.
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
    // An unknown script gives an empty text rather than null, so callers can append the result
    // unchecked. The pointer belongs to the list entry and lasts only while that string stays
    // unchanged.
    return script >= 0 && script < Count() ? m_loaded[static_cast<size_t>(script)].c_str() : "";
}

int CScriptManager::Find(const char* name) const
{
    // Case is ignored and the first match wins; a null name is compared as an empty one.
    for (size_t i = 0; i < m_loaded.size(); ++i)
        if (strcasecmp(m_loaded[i].c_str(), name ? name : "") == 0)
            return static_cast<int>(i);
    return -1;
}

void CScriptManager::Speak(int script, unsigned int heardMs)
{
    // Keeps the start and the length, the longer of heardMs and m_speakingTime, so even a comment
    // without a line takes that time. Speaking again replaces the entry and restarts the clock.
    m_speaking[script] = {GetTickCount(), std::max(heardMs, m_speakingTime)};
}

void CScriptManager::StopSpeaking(int script)
{
    m_speaking.erase(script);
}

bool CScriptManager::IsSpeaking(int script) const
{
    // A start at 0xFFFFFF00 read at 0x00000100 gives 0x200, or 512 ms. The entry stays after its
    // time has run out; only the comparison ends the speaking.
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
    // The comment's name drives everything that follows: it is recorded, picks the case and names
    // the event. It must not be null, and its spelling must match the names CommentCase compares.
    if (!m_kernel)
        return;
    CScriptManager* scripts = m_kernel->ScriptManager();
    EngineCalls::Record(std::string("ScriptCommand::") + comment + " " + scripts->Name(m_script));
    scripts->SetLastResponse(m_script, scripts->NextResponse());
    // The comment is heard when the speaker has a line for it; it speaks as long as its line.
    const std::string kase = CommentCase(comment, m_gameId, m_player);
    const int heard = kase.empty() ? 0 : SpokenLines::Say(scripts->Name(m_script), CommentEvent(comment), kase);
    // A line of 2000 ms holds the script for 2300 ms. A silent comment passes 0 without the pause,
    // leaving just the manager's m_speakingTime.
    scripts->Speak(m_script, heard > 0 ? unsigned(heard) + kPauseAfterLineMs : 0);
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
    // Nothing is spoken or stored here; DoQueuedBeginShotComment picks the line when it runs, from
    // the ball's lie at that moment.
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
    // The position is not used, so the case is "any" wherever the ball is.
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

namespace
{
// Hands back the game only while the golfer is viewed and null otherwise, so one test tells
// callers whether to comment and on which game.
Round::RoundGame* ViewedGolfersGame(int gameId, int player)
{
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(gameId) : nullptr;
    CPlayer* golfer = game ? game->Player(player) : nullptr;
    return golfer && golfer->IsViewed() ? game : nullptr;
}
} // namespace

void CommentOnSwing(int gameId, int player)
{
    // StepMeterSwing calls this after the game has accepted the swing, so a refused swing brings
    // no comment.
    if (g_commentCallBack && ViewedGolfersGame(gameId, player))
        g_commentCallBack->Swing();
}

void CommentOnFlight(int gameId, int player)
{
    Round::RoundGame* game = g_commentCallBack ? ViewedGolfersGame(gameId, player) : nullptr;
    APosition at;
    bool pastTop = false;
    // BallInAirAt fills in the position and pastTop, so neither may be read before it has returned
    // true. A missing callback also ends here, as it leaves game null.
    if (!game || !game->BallInAirAt(player, at, pastTop))
        return;
    const Position where(at.x, at.y, at.z);
    g_commentCallBack->BallInFlight(where);
    // The callback may have been taken away while a commentator spoke.
    if (g_commentCallBack && pastTop && game->TakeFlightTop(player))
        g_commentCallBack->BallInFlightOnce(where);
}
