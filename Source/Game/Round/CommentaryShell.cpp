/*
 * Runs a two-voice commentary as a queue of events, each spoken in small steps. A tick runs at
 * most one step, and only while both commentators are silent; an event with steps left goes back
 * to the front of the queue, and m_step remembers how far it has come. Several step methods first
 * search the queue for events that make their own out of date. The engine's callbacks bypass the
 * queue and share with it only the two scripts and the in-flight flags, which a turn start clears.
 * The hole end asks the game given to SelectPlayer, which is game 0 until that is called.
 */
#include "Game/Round/CommentaryShell.h"

#include "EngineTypes/GameSettings.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Window.h"

namespace
{
constexpr int kKeyB = 66;
// The virtual-key code of Shift; GetAsyncKeyState gives a negative value while the key is held
// down.
constexpr int kShiftKey = 0x10;
} // namespace

CommentaryShell::CommentaryShell() = default;
CommentaryShell::~CommentaryShell() = default;

void CommentaryShell::LoadScripts()
{
    // Each commentator is its own script; the command keeps its number to speak through it.
    m_announcer.LoadFromFile("announcer", nullptr);
    m_announcer.Select(ScriptCommand::FindScript("announcer"));
    Script::ResetSituationIds(false);
    m_analyst.LoadFromFile("analyst", nullptr);
    m_analyst.Select(ScriptCommand::FindScript("analyst"));
    Script::ResetSituationIds(true);
}

void CommentaryShell::Activate()
{
    CGolfShell::Activate();
    LoadScripts();
    // Registered last, so that a callback finds both scripts loaded and selected.
    SetCommentCallBack(this);
}

int CommentaryShell::Deactivate()
{
    // Another shell may have registered itself since; its callback must stay.
    if (GetCommentCallBack() == this)
        SetCommentCallBack(nullptr);
    return CGolfShell::Deactivate();
}

bool CommentaryShell::OnKey(ShellEvent* event)
{
    // Shift+B reloads both commentators (their scripts can be edited while the round runs).
    if (event && event->message == WM_KEYDOWN && event->x == kKeyB && GetAsyncKeyState(kShiftKey) < 0)
    {
        m_announcer.Unload("announcer");
        m_analyst.Unload("analyst");
        LoadScripts();
    }
    return CGolfShell::OnKey(event);
}

void CommentaryShell::SelectPlayer(int gameId, int player)
{
    m_gameId = gameId;
    m_player = player;
    m_announcer.SelectPlayer(player);
    m_announcer.SelectGame(gameId);
    m_analyst.SelectPlayer(player);
    m_analyst.SelectGame(gameId);
}

bool CommentaryShell::IsSpeaking()
{
    return m_announcer.InProgress() || m_analyst.InProgress();
}

bool CommentaryShell::IsBusy()
{
    if (!IsSpeaking())
    {
        s_busyCount = 0;
        return false;
    }
    // The count is raised before the test, so the 1001st busy call in a row cuts both off. That
    // call still answers busy and keeps its event. The count is static, so every instance shares
    // it.
    if (++s_busyCount > kMostBusyTicks)
    {
        m_announcer.SetLastResponse(-1);
        m_analyst.SetLastResponse(-1);
        s_busyCount = 0;
    }
    PostCommandFirst(GetCommand());
    return true;
}

bool CommentaryShell::Tick()
{
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    // Without the tournament atmosphere the events are taken and dropped unspoken.
    if (!settings || !settings->TournamentAmbience() || settings->IsPracticeGame())
        return true;
    // This check before each step keeps the voices apart: step 1 of an event cannot start while
    // the line of step 0 is still being spoken.
    if (IsBusy())
        return true;
    RunStep(GetCommand());
    return CGolfShell::Tick();
}

void CommentaryShell::Advance(int command, int steps)
{
    // With steps = 2, the first call raises m_step from 0 to 1 and queues the event again; the
    // second reaches 2 and ends it. With steps = 1 the event ends at once.
    if (++m_step < steps)
    {
        PostCommandFirst(command);
        return;
    }
    // Copies posted while the event was being spoken go too, so it is not spoken again for them.
    while (FindCommand(command, true) >= 0)
    {
    }
    // All events share m_step, so it must be 0 again for the next one to begin with its first
    // line.
    m_step = 0;
}

ScriptCommand& CommentaryShell::RandomSpeaker()
{
    return random(2) != 0 ? m_announcer : m_analyst;
}

void CommentaryShell::RunStep(int command)
{
    switch (command)
    {
    case COMMENT_ROUND_START:
        StepRoundStart();
        break;
    case COMMENT_HOLE_START:
        StepHoleStart();
        break;
    case COMMENT_TURN_START:
        StepTurnStart();
        break;
    case COMMENT_HOLE_END:
        StepHoleEnd();
        break;
    case COMMENT_BALL_AT_REST:
        StepBallAtRest();
        break;
    case COMMENT_CLUB_CHANGE:
        if (m_step == 0)
            m_announcer.OnClubSelectionComment();
        Advance(command, 1);
        break;
    case COMMENT_SHOT_SETUP:
        if (m_step == 0)
            m_analyst.OnShotSetupComment();
        Advance(command, 1);
        break;
    case COMMENT_AIM:
        Advance(command, 1);
        break;
    default:
        // 104 and 108 say nothing; a queued 108 only holds back the first step of a turn start.
        break;
    }
}

void CommentaryShell::StepRoundStart()
{
    // The hole end is only looked for, not removed, so it still gets its own turn.
    if (FindCommand(COMMENT_HOLE_END, false) >= 0 || m_openingDone)
        return;
    // Must come before Advance, which queues the event again: emptied afterwards, the queue would
    // lose the opening's next step.
    while (FindCommand(COMMENT_ROUND_START, true) >= 0)
    {
    }
    // Steps 0 to 2 are silent ticks before the first greeting; step 7 is the last, as Advance then
    // reaches 8.
    switch (m_step)
    {
    case 3:
        m_announcer.BeginTournament();
        break;
    case 4:
        m_analyst.BeginTournament();
        break;
    case 5:
        RandomSpeaker().WindComment();
        break;
    case 6:
        RandomSpeaker().GreensComment();
        break;
    case 7:
        RandomSpeaker().RoughComment();
        m_openingDone = true;
        break;
    default:
        break;
    }
    Advance(COMMENT_ROUND_START, 8);
}

void CommentaryShell::StepHoleStart()
{
    // A hole end still waiting belongs to an earlier hole and would be spoken after this one's
    // opening.
    while (FindCommand(COMMENT_HOLE_END, true) >= 0)
    {
    }
    if (m_step == 0)
        m_announcer.BeginHole();
    else if (m_step == 1)
        m_analyst.BeginHole();
    Advance(COMMENT_HOLE_START, 2);
}

void CommentaryShell::StepTurnStart()
{
    // A ball already at rest, a swing already made before the first comment, or a newer turn
    // start: this turn's comments are out of date.
    if (FindCommand(COMMENT_BALL_AT_REST, true) >= 0)
        return;
    // The search runs first, so a queued swing is removed at either step, but it ends the comments
    // only at step 0.
    if (FindCommand(COMMENT_SWING, true) >= 0 && m_step == 0)
        return;
    if (FindCommand(COMMENT_TURN_START, true) >= 0)
        return;
    m_inFlightDone = false;
    m_inFlightOnceDone = false;
    if (m_step == 0)
    {
        // When the analyst has a comment queued, the announcer leads and the analyst follows in
        // step 1. Otherwise the announcer's response is set to 0, which tells step 1 to let the
        // analyst open the shot.
        if (m_analyst.QueueBeginShotComment())
            m_announcer.BeginShot(false);
        else
            m_announcer.SetLastResponse(0);
    }
    else if (m_step == 1)
    {
        if (m_announcer.GetLastResponse() == 0)
            m_analyst.BeginShot(false);
        else if (IsBusy())
            m_step = 0;
        else
            m_analyst.DoQueuedBeginShotComment();
    }
    Advance(COMMENT_TURN_START, 2);
}

void CommentaryShell::StepHoleEnd()
{
    CGameCommand game(m_gameId);
    // After the last hole of the round nothing is said here.
    if (game.IsEndOfRound())
        return;
    if (FindCommand(COMMENT_HOLE_START, true) >= 0)
        return;
    if (FindCommand(COMMENT_TURN_START, true) >= 0)
        return;
    if (m_step == 0)
        m_announcer.EndHole();
    Advance(COMMENT_HOLE_END, 1);
}

void CommentaryShell::StepBallAtRest()
{
    if (FindCommand(COMMENT_TURN_START, true) >= 0 || FindCommand(COMMENT_SWING, true) >= 0 ||
        FindCommand(COMMENT_BALL_AT_REST, true) >= 0)
        return;
    if (m_step == 0)
        m_analyst.EndShot();
    Advance(COMMENT_BALL_AT_REST, 1);
}

// The engine calls these from inside a shot, outside the shell's own tick: they only ask whether a
// commentator speaks, so they neither count busy ticks nor put events back into the queue.

void CommentaryShell::BallInFlight(const Position& position)
{
    if (IsSpeaking() || m_inFlightDone)
        return;
    const int before = m_announcer.GetLastResponse();
    m_announcer.CommentatorInFlight(position);
    // Only a changed response counts as spoken; otherwise the flag stays clear and the next call
    // tries again.
    if (m_announcer.GetLastResponse() != before)
        m_inFlightDone = true;
}

void CommentaryShell::BallInFlightOnce(const Position& position)
{
    // A comment made here does not silence BallInFlight, but one made there silences both until
    // the next turn start.
    if (IsSpeaking() || m_inFlightDone || m_inFlightOnceDone)
        return;
    const int before = m_announcer.GetLastResponse();
    m_announcer.CommentatorInFlight(position);
    if (m_announcer.GetLastResponse() != before)
        m_inFlightOnceDone = true;
}

void CommentaryShell::Swing()
{
    // A swing during speech is dropped, not kept for later.
    if (IsSpeaking())
        return;
    m_analyst.Swing();
}
