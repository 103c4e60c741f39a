#include "Game/Round/LevelModes.h"

#include "EngineTypes/NetworkPacket.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/PlayNowSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/Position.h"
#include "EngineTypes/Stats.h"
#include "Game/App/SessionShell.h"
#include "Game/OnCourse/ScoreShell.h"
#include "Game/Round/CommentaryShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/PlayerControlShell.h"
#include "Game/Round/RoundView.h"
#include "Game/Framework/ToolBar.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/Rules.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/WinTypes.h"

#include <algorithm>
#include <vector>

namespace
{
CGameSettings* Settings()
{
    return CSystemCommand().GetGameSettings();
}

// Session commands the tournament comments on.
constexpr int kSessionStartLevel = 201;
constexpr int kSessionLevelDone = 204;

// Control-packet sub-codes the commentators remark on.
constexpr int kCodeShotSetup = 331;
constexpr int kCodeAim = 28;
constexpr int kCodeAimAlt = 129;
constexpr int kCodeClub = 28347;

// Message boxes of the season.
constexpr int kSeasonCaption = 24400;
constexpr int kSeasonNotSaved = 24401;
constexpr int kTournamentCompleted = 24402;
constexpr int kSeasonNotLoaded = 24419;
// What leaving a round under way does: the player's golfers withdraw, or the round is played out.
constexpr int kQuitWithdraws = 24436;
constexpr int kQuitPlaysOut = 24437;
// The golfer is not admitted by the season's tournament (the who's-playing screen's refusal).
constexpr int kSeasonIneligible = 29259;
constexpr int kTournamentCaption = 29983;
// A box with the exclamation icon.
constexpr UINT kExclamationBox = 0x30;

constexpr int kMouseLeftDown = 513;
constexpr int kMouseLeftDouble = 515;
} // namespace

// ----- Recreational -----

RecreationalLevelShell::RecreationalLevelShell(SessionShell* session) : GameLevelShell(session) {}

int RecreationalLevelShell::LoadLevel(LoadStatus* load, bool resume)
{
    const int result = GameLevelShell::LoadLevel(load, resume);
    if (result != 0)
        return result;
    LoadGolferScripts(GetWatchedGroup());
    RememberSideBets(GetWatchedGroup());
    return 0;
}

void RecreationalLevelShell::RememberSideBets(int gameId)
{
    m_toldBets.clear();
    CGameCommand game(gameId);
    for (int i = 0; i < game.GetNumPlayers(); ++i)
    {
        std::array<int, kBetTypes>& told = m_toldBets[game.GetPlayer(i)];
        for (int bet = 0; bet < kBetTypes; ++bet)
            told[bet] = game.PlayerWinBetAmount(i, bet);
    }
}

void RecreationalLevelShell::LoadGolferScripts(int gameId)
{
    CGameCommand game(gameId);
    const int male = game.GetNumMalePlayers();
    const int female = game.GetNumPlayers() - male;
    ScriptCommand scripts;
    scripts.Select(0);
    if (male > 0)
        scripts.LoadFromFile("cm1", nullptr);
    if (female > 0)
        scripts.LoadFromFile("cf1", nullptr);
    // A second voice of a sex only when there is someone to talk to.
    if (male + female > 1)
    {
        if (male > 0)
            scripts.LoadFromFile("cm2", nullptr);
        if (female > 0)
            scripts.LoadFromFile("cf2", nullptr);
    }
}

bool RecreationalLevelShell::Tick()
{
    // The watched group holds 103 for exactly one level tick per hole.
    if (GameShell* watched = GetGroupShell(GetWatchedGroup()))
        if (watched->GetCommand() == GAME_FINISH_HOLE)
            ShowSideBets();
    return GameLevelShell::Tick();
}

void RecreationalLevelShell::ShowSideBets()
{
    ShowSideBetsFor(GetWatchedGroup());
}

void RecreationalLevelShell::ShowSideBetsFor(int gameId)
{
    CGameSettings* settings = Settings();
    CGameCommand game(gameId);
    const int players = game.GetNumPlayers();
    if (!settings || !settings->SideBets() || players <= 1)
        return;
    // The bets stand as running totals; a hole tells only the amounts that changed on it, so the
    // lines of a hole stay few and none repeats what an earlier hole told.
    for (int i = 0; i < players; ++i)
    {
        CPlayer* player = game.GetPlayer(i);
        auto known = m_toldBets.find(player);
        if (known == m_toldBets.end())
            known = m_toldBets.emplace(player, std::array<int, kBetTypes>{}).first;
        std::array<int, kBetTypes>& told = known->second;
        for (int bet = 0; bet < kBetTypes; ++bet)
        {
            const int amount = game.PlayerWinBetAmount(i, bet);
            const int change = amount - told[bet];
            told[bet] = amount;
            if (change == 0)
                continue;
            CString text;
            PrintSideBet(text, player ? player->GetName() : "", kBetText + bet, change);
            RemoteMessage message(text);
        }
    }
}

// ----- Practice -----

PracticeLevelShell::PracticeLevelShell(SessionShell* session) : GameLevelShell(session) {}

int PracticeLevelShell::LoadLevel(LoadStatus* load, bool resume)
{
    return GameLevelShell::LoadLevel(load, resume);
}

bool PracticeLevelShell::OnSwingPacket(PacketCore*)
{
    return false;
}

GolfToolBar* PracticeLevelShell::ToolBar()
{
    return m_interface && GetCamera() ? m_interface->GetToolBar() : nullptr;
}

bool PracticeLevelShell::OnMouse(ShellEvent* event)
{
    CameraShell* camera = GetCamera();
    if (event && (event->message == kMouseLeftDown || event->message == kMouseLeftDouble) && camera &&
        m_interface && camera->CanInteract())
    {
        POINT point = event->GetPoint();
        if (camera->HitTestGolfer(&point) || camera->HitTestBall(&point))
        {
            PlayerCommand golfer(m_interface->GetGameID(), m_interface->GetActivePlayer());
            if (!golfer.AtBallPosition())
            {
                golfer.TakeAnotherShot();
                CGameSettings* settings = Settings();
                const int hole = settings ? settings->PracticeHole() : 0;
                if (CPlayer* player = golfer.GetPlayer())
                {
                    Position ball = player->GetBallPosition();
                    // Practice holes 20 and 21 are played from where the ball lies, never teed.
                    if (ball.OnTeeBox() && hole != kNoTeeHoleA && hole != kNoTeeHoleB)
                    {
                        ball.SetAttribute(POSATTR_ONTHETEE, true);
                        player->UpdateBallPosition(ball, 0);
                    }
                }
            }
        }
    }
    return GameLevelShell::OnMouse(event);
}

void PracticeLevelShell::UpdateInterface()
{
    if (!GetCamera() || !m_interface)
        return;
    PlayerControlShell* control = GetActiveControl();
    if (control)
    {
        switch (control->GetCommand())
        {
        case PLAYERCMD_START_TURN:
            m_interface->SendCommand(HUD_TURN_START);
            ShowPreShotToolBar();
            break;
        case PLAYERCMD_MISSED_BALL:
            m_interface->SendCommand(HUD_TURN_START);
            break;
        case PLAYERCMD_BALL_AT_REST:
        {
            m_interface->SendCommand(HUD_BALL_AT_REST);
            PlayerCommand golfer(control->GetGameId(), control->GetPlayerIndex());
            if (CPlayer* player = golfer.GetPlayer())
                player->CalculateIdealPosition(player->GetBallPosition());
            ShowPostShotToolBar();
            // In practice the golfer is back at the ball for the next try almost at once.
            m_autoContinueDelay = 1;
            m_clock.Stamp(4);
            break;
        }
        case PLAYERCMD_REPLAY_FINISH:
            ShowPostShotToolBar();
            break;
        default:
            break;
        }
    }
    if (m_autoContinueDelay > 0 && m_clock.Since(4) > m_autoContinueDelay)
    {
        m_autoContinueDelay = 0;
        if (control && control->FindCommand(PLAYERCMD_PRESHOT, false) < 0)
            control->PostCommand(PLAYERCMD_PRESHOT);
        m_interface->SendCommand(HUD_TURN_START);
    }
}

void PracticeLevelShell::UpdateTurnToolBar(PlayerControlShell* control)
{
    if (!control)
        return;
    PlayerCommand golfer(control->GetGameId(), control->GetPlayerIndex());
    if (control->FindCommand(PLAYERCMD_POSTSHOT, false) >= 0 || !golfer.AtBallPosition())
        ShowPostShotToolBar();
    else if (control->FindCommand(PLAYERCMD_PRESHOT, false) >= 0)
        ShowPreShotToolBar();
}

void PracticeLevelShell::ShowPracticeToolBar(int state, bool replay)
{
    GolfToolBar* bar = ToolBar();
    if (!bar)
        return;
    if (bar->SetBarState(GolfToolBar::STATE_QUERY) != state)
    {
        bar->RemoveButton(0, -1);
        bar->SetBarState(state);
        if (replay)
            bar->AddButton(TOOLBAR_REPLAY, 0);
        // The putting hole has no flag to look at nor slope to read from afar.
        if (CGameCommand(0).GetHoleNumber() != kPuttingHole)
        {
            bar->AddButton(TOOLBAR_FLAG_VIEW, 0);
            bar->AddButton(TOOLBAR_SLOPE_GRID, 0);
            bar->AddButton(TOOLBAR_SUGGEST_SWING, 0);
        }
    }
    PlayerCommand golfer(m_interface->GetGameID(), m_interface->GetActivePlayer());
    CPlayer* player = golfer.GetPlayer();
    if (GolfToolBar::IsPinned() && player && player->IsLocalHuman())
        bar->ShowButtons();
}

void PracticeLevelShell::ShowPreShotToolBar()
{
    ShowPracticeToolBar(GolfToolBar::STATE_AT_BALL, false);
}

void PracticeLevelShell::ShowPostShotToolBar()
{
    ShowPracticeToolBar(GolfToolBar::STATE_PRACTICE_AFTER_SHOT, true);
}

void PracticeLevelShell::ResetToolBar()
{
    ShowPreShotToolBar();
}

// ----- Tournament -----

TournamentLevelShell::TournamentLevelShell(SessionShell* session) : GameLevelShell(session) {}

int TournamentLevelShell::LoadLevel(LoadStatus* load, bool resume)
{
    const int result = GameLevelShell::LoadLevel(load, resume);
    if (result != 0)
        return result;
    m_commentary = new CommentaryShell();
    AddShell(m_commentary);
    return 0;
}

bool TournamentLevelShell::LoadScripts()
{
    CGameSettings* settings = Settings();
    if (settings && settings->TournamentAmbience() && !settings->IsPracticeGame())
    {
        ScriptCommand scripts;
        scripts.Select(0);
        scripts.LoadFromFile("gallery", nullptr);
    }
    return GameLevelShell::LoadScripts();
}

bool TournamentLevelShell::Tick()
{
    UpdateCommentary();
    return GameLevelShell::Tick();
}

int TournamentLevelShell::FinishUnwatchedGroups()
{
    return GameLevelShell::FinishUnwatchedGroups();
}

bool TournamentLevelShell::OnSwingPacket(PacketCore*)
{
    UpdateCommentary();
    return true;
}

bool TournamentLevelShell::GetActive(int& game, int& player)
{
    game = m_interface ? m_interface->GetGameID() : -1;
    player = m_interface ? m_interface->GetActivePlayer() : -1;
    return m_interface != nullptr;
}

bool TournamentLevelShell::UpdateCameras()
{
    if (PlayerControlShell* control = GetActiveControl())
    {
        const int command = control->GetCommand();
        if (command == PLAYERCMD_START_TURN || command == PLAYERCMD_SET_SHOT_ZONE)
            CGameCommand(control->GetGameId()).ClearOutGallery(control->GetPlayerIndex());
    }
    return GameLevelShell::UpdateCameras();
}

bool TournamentLevelShell::OnControlPacket(PacketCore* packet)
{
    const bool answer = GameLevelShell::OnControlPacket(packet);
    if (packet)
        CommentOnControl(static_cast<int>(packet->GetGameID()), static_cast<int>(packet->GetPlayerID()),
                         static_cast<int>(packet->GetSubType()));
    return answer;
}

void TournamentLevelShell::CommentOnControl(int game, int player, int subCode)
{
    int activeGame, activePlayer;
    if (!GetActive(activeGame, activePlayer) || game != activeGame || player != activePlayer)
        return;
    PlayerControlShell* control = GetActiveControl();
    if (!control || control->GetControlType() != PlayerControlShell::CONTROL_HUMAN)
        return;
    switch (subCode)
    {
    case kCodeShotSetup:
        PostComment(COMMENT_SHOT_SETUP);
        break;
    case kCodeAim:
    case kCodeAimAlt:
        CGameCommand(game).ClearOutGallery(player);
        PostComment(COMMENT_AIM);
        break;
    case kCodeClub:
        PostComment(COMMENT_CLUB_CHANGE);
        break;
    default:
        break;
    }
}

void TournamentLevelShell::PostComment(int command)
{
    if (m_commentary)
        m_commentary->PostCommand(command);
}

void TournamentLevelShell::UpdateCommentary()
{
    if (!m_commentary)
        return;
    if (m_session)
    {
        if (m_session->GetCommand() == kSessionStartLevel)
            PostComment(COMMENT_ROUND_START);
        else if (m_session->GetCommand() == kSessionLevelDone)
            PostComment(COMMENT_LEVEL_DONE);
    }
    int game, player;
    if (!GetCamera() || !GetActive(game, player) || player < 0)
        return;
    if (GameShell* group = GetGroupShell(game))
    {
        if (group->GetCommand() == GAME_START_HOLE)
            PostComment(COMMENT_HOLE_START);
        else if (group->GetCommand() == GAME_FINISH_HOLE)
            PostComment(COMMENT_HOLE_END);
    }
    if (PlayerControlShell* control = GetActiveControl())
    {
        switch (control->GetCommand())
        {
        case PLAYERCMD_SWING:
            PostComment(COMMENT_SWING);
            break;
        case PLAYERCMD_START_TURN:
        {
            // A golfer who must drop first is not yet about to play.
            CPlayer* golfer = PlayerCommand(game, player).GetPlayer();
            if (!golfer || !golfer->MustDrop())
                PostComment(COMMENT_TURN_START);
            break;
        }
        case PLAYERCMD_BALL_AT_REST:
            PostComment(COMMENT_BALL_AT_REST);
            break;
        default:
            break;
        }
    }
    m_commentary->SelectPlayer(game, player);
    TickShell(m_commentary);
}

// ----- Season -----

SeasonLevelShell::SeasonLevelShell(SessionShell* session) : TournamentLevelShell(session) {}

int SeasonLevelShell::LoadTournamentLevel(LoadStatus* load, bool resume)
{
    return TournamentLevelShell::LoadLevel(load, resume);
}

int SeasonLevelShell::LoadLevel(LoadStatus* load, bool resume)
{
    CGameSettings* settings = Settings();
    m_season.RemoveAll();
    if (!settings || !m_season.LoadFromFile(settings->TourName()))
    {
        // A season file that is there but damaged is named, with what is wrong with it.
        if (settings && m_season.LastLoadFoundDamagedFile())
            CErrorCommand().SeasonFileDamaged(m_season.GetLastError(), kSeasonCaption);
        else
            CErrorCommand().Show(kSeasonNotLoaded, kSeasonCaption, 0);
        return 103;
    }
    // The tournament just completed tied for first goes on to its play-off: the scorecard kept the
    // golfers tied and asked for the level again. Its round is over and not begun again.
    if (settings->InSuddenDeath())
    {
        SeasonCommand event(m_season.GetSeasonId());
        if (event.SelectTournament(settings->TournamentEvent()) && event.IsPlayoffPending())
        {
            m_season.SelectTournament(settings->TournamentEvent());
            const int result = LoadTournamentLevel(load, resume);
            if (result != 0 && result != LEVEL_WATCH_NONE)
            {
                m_season.RemoveAll();
                return result;
            }
            m_playoff = true;
            return result;
        }
    }
    // A play-off is played only from the card that starts it. One the program never came back to
    // (it ended at that card, or during the play-off) is decided before the season goes on, and
    // kept at once: a tournament is never left with two winners sharing its first place.
    if (m_season.DecideLeftPlayoffs() > 0 && !m_season.SaveToFile())
        CErrorCommand().Show(kSeasonNotSaved, kSeasonCaption, kExclamationBox);
    if (m_season.IsTournamentCompleted())
    {
        CErrorCommand().Show(kTournamentCompleted, kTournamentCaption, 0);
        return 103;
    }
    // A golfer the tournament no longer admits (out by the cut, or joining after its first round)
    // may still be among the chosen golfers: chosen before the cut fell, or kept in a saved game.
    // The round is not played with it; the members of a computer group are left out by the
    // pairing instead (marked when the round was set up).
    PlayerReferenceArray& golfers = settings->GetSelectedPlayers();
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        PlayerReference* entry = golfers.GetAt(i);
        CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
        if (golfer && !golfer->IsAIGroup() && m_season.TournamentEligibility(golfer->GetName()) == 0)
        {
            CErrorCommand().Show(kSeasonIneligible, kSeasonCaption, 0);
            m_season.RemoveAll();
            return 103;
        }
    }
    const int result = LoadTournamentLevel(load, resume);
    if (result != 0 && result != LEVEL_WATCH_NONE)
    {
        m_season.RemoveAll();
        return result;
    }
    settings->TournamentEvent(m_season.GetTournamentId());
    settings->TournamentRound(m_season.TournamentCurrentRound());
    m_season.TournamentSetPlayerScores();
    if (!m_season.TournamentBegin())
        return 103;
    m_roundBegun = true;
    return result;
}

int SeasonLevelShell::FinishUnwatchedGroups()
{
    const int result = TournamentLevelShell::FinishUnwatchedGroups();
    if (m_playoff)
    {
        m_season.TournamentPlayoffFinish();
        return result;
    }
    if (m_season.IsValidSeason())
    {
        if (m_season.IsRoundCompleted())
            m_season.RoundFinish();
        if (m_season.IsTournamentCompleted())
            m_season.TournamentFinish();
    }
    return result;
}

void SeasonLevelShell::GiveUp()
{
    CGameSettings* settings = Settings();
    if (!settings)
        return;
    // Every golfer of this machine gives the round up; the other golfers of their groups play it
    // out, every hole to the last, so that their rounds count in the tournament (a group sent
    // straight to its last hole left them short of holes, and the round could never be finished).
    // A group whose round is over starts no hole beyond its last.
    std::vector<int> groups;
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        CPlayer* player = selected.GetAt(i) ? selected.GetAt(i)->GetPlayer() : nullptr;
        if (!player || !player->IsLocalHuman())
            continue;
        player->MarkQuitter(true);
        if (std::find(groups.begin(), groups.end(), player->Pairing()) == groups.end())
            groups.push_back(player->Pairing());
    }
    const int holes = std::max(1, settings->LastHoleNumber() - settings->FirstHoleNumber() + 1);
    for (int group : groups)
    {
        CGameCommand game(group);
        for (int played = 0; played <= holes && !game.IsEndOfRound(); ++played)
        {
            if (!game.IsHoleFinished())
                game.FinishHole();
            if (game.IsEndOfRound())
                break;
            game.StartHole();
        }
    }
}

int SeasonLevelShell::GetQuitNote()
{
    // As the level's deactivation does: a round under way and not finished is given up by every
    // human golfer of this machine, and the other groups are played to their end.
    if (!m_season.IsRoundInProgress() || m_season.IsRoundCompleted())
        return 0;
    return HasLocalHuman() ? kQuitWithdraws : kQuitPlaysOut;
}

int SeasonLevelShell::Deactivate()
{
    const bool inProgress = m_season.IsRoundInProgress();
    if (inProgress && !m_season.IsRoundCompleted())
    {
        GiveUp();
        FinishUnwatchedGroups();
    }
    // A round played out has already had its results taken (when its last group finished) and is
    // no longer in progress: it is saved all the same, or the results would be lost.
    // A play-off left before its end keeps the places of the golfers it has put out so far: they
    // stay behind those still in when it is decided.
    if (m_playoff)
        m_season.TournamentPlayoffFinish();
    if (inProgress || m_roundBegun || m_playoff)
    {
        if (!m_season.SaveToFile())
            CErrorCommand().Show(kSeasonNotSaved, kSeasonCaption, kExclamationBox);
    }
    m_roundBegun = false;
    m_playoff = false;
    return GameLevelShell::Deactivate();
}

// ----- Play Now -----

PlayNowLevelShell::PlayNowLevelShell(SessionShell* session) : TournamentLevelShell(session)
{
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    m_scenario = kernel ? kernel->GameManager()->PlayNowSettings() : nullptr;
    const int skip = m_scenario ? m_scenario->SkipAllExceptType() : 0;
    m_wantedPar = skip >= 1 && skip <= 3 ? skip + 2 : 0;
}

int PlayNowLevelShell::LoadTournamentLevel(LoadStatus* load, bool resume)
{
    return TournamentLevelShell::LoadLevel(load, resume);
}

int PlayNowLevelShell::LoadLevel(LoadStatus* load, bool resume)
{
    const int result = LoadTournamentLevel(load, resume);
    if (result != 0)
        return result;
    CGameSettings* settings = Settings();
    if (!settings || !m_scenario)
        return 0;
    if (settings->TypeOfPlay() == TYPEOFPLAY_SKILLS)
    {
        int game = GetWatchedGroup();
        if (m_interface)
            game = m_interface->GetGameID();
        CGameCommand(game).SetOneSkillType(m_scenario->SkillsChallengeType());
    }
    else if (settings->TypeOfPlay() == TYPEOFPLAY_MATCH)
    {
        // The player starts the match behind by the scenario's deficit.
        const int deficit = m_scenario->StartDeficit();
        PlayerReferenceArray& selected = settings->GetSelectedPlayers();
        for (int i = 0; i < selected.GetSize(); ++i)
        {
            CPlayer* player = selected.GetAt(i) ? selected.GetAt(i)->GetPlayer() : nullptr;
            if (player)
                player->AddToTotalScore(player->IsLocalHuman() ? -deficit : deficit);
        }
    }
    return 0;
}

GameShell* PlayNowLevelShell::ActiveGroup()
{
    return GetGroupShell(m_interface ? m_interface->GetGameID() : GetWatchedGroup());
}

bool PlayNowLevelShell::Tick()
{
    if (GameShell* group = ActiveGroup())
    {
        const int next = group->PeekCommand();
        if (next == GAME_START_HOLE)
            SkipToWantedPar(group);
        else if (next == GAME_END_OF_ROUND)
            JudgeGoal();
    }
    return TournamentLevelShell::Tick();
}

void PlayNowLevelShell::SkipToWantedPar(GameShell* group)
{
    if (!group || m_wantedPar == 0)
        return;
    CGameCommand& game = group->GetGame();
    const int h = game.GetHoleNumber() + 1;
    CHole* hole = game.GetHole(h);
    if (hole && hole->GetPar() == m_wantedPar)
        return;
    // The search ends at the round's own last hole, not at the course's eighteenth.
    CGameSettings* settings = game.GetSettings();
    const int last = settings ? Round::RoundHoles::FromSettings(*settings).last : 18;
    int found = 0;
    for (int k = h; k <= last && found == 0; ++k)
    {
        CHole* candidate = game.GetHole(k);
        if (candidate && candidate->GetPar() == m_wantedPar)
            found = k;
    }
    group->ClearCommands();
    if (found == 0)
    {
        group->PostCommand(GAME_END_OF_ROUND);
        JudgeGoal();
        return;
    }
    game.SetHoleNumber(found - 1);
    group->PostCommand(GAME_START_HOLE);
}

CPlayer* PlayNowLevelShell::LocalGolfer()
{
    CGameSettings* settings = Settings();
    if (!settings)
        return nullptr;
    CPlayer* local = nullptr;
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        CPlayer* player = selected.GetAt(i) ? selected.GetAt(i)->GetPlayer() : nullptr;
        if (player && player->IsLocalHuman())
            local = player;
    }
    return local;
}

bool PlayNowLevelShell::IsWon()
{
    CGameSettings* settings = Settings();
    CPlayer* local = LocalGolfer();
    if (!settings || !m_scenario || !local)
        return false;
    // The goal is the player's own: the golfer to play when the round ends may be anyone.
    if (m_scenario->GoalType() == 1)
        return local->TotalScore() <= m_scenario->GoalLowerThanScore();
    CGameCommand game(local->Pairing());
    // In a play-off the golfers put out of it are beaten, whatever their totals (they have played
    // fewer holes): the player put out has lost, and those put out are behind the player.
    if (game.IsOutOfPlayoff(local))
        return false;
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    auto everyOther = [&](auto rule)
    {
        for (int i = 0; i < selected.GetSize(); ++i)
        {
            CPlayer* other = selected.GetAt(i) ? selected.GetAt(i)->GetPlayer() : nullptr;
            if (other && other != local && !game.IsOutOfPlayoff(other) && !rule(other))
                return false;
        }
        return true;
    };
    switch (settings->TypeOfPlay())
    {
    case TYPEOFPLAY_SKILLS:
        return game.IsSkillWinnerHuman();
    case TYPEOFPLAY_SHOOTOUT:
    {
        CPlayer* winner = game.GetShootoutWinnerPlayer();
        return winner && winner->IsLocalHuman();
    }
    case TYPEOFPLAY_MATCH:
        // The winner by identity: two golfers may well carry the same name.
        return game.GetMatchWinner() == local;
    case TYPEOFPLAY_TEAM:
        // The side's result: every golfer of another side (golfers of no side count as sides of
        // their own) has a higher total than the player, who carries the side's score.
        return everyOther(
            [&](CPlayer* other)
            {
                const bool partner = local->GetTeam() && other->GetTeam() == local->GetTeam();
                return partner || other->TotalScore() > local->TotalScore();
            });
    case TYPEOFPLAY_SKINS:
        return everyOther([&](CPlayer* other) { return other->GetWinnings() < local->GetWinnings(); });
    case TYPEOFPLAY_STROKE:
        if (m_scenario->OpponentType() != PLAYNOW_TOURGROUP)
            return false;
        return everyOther(
            [&](CPlayer* other)
            {
                return other->TotalScore() > local->TotalScore() ||
                       (other->TotalScore() == local->TotalScore() &&
                        other->GetStrokesEntry(0) >= local->GetStrokesEntry(0));
            });
    default:
        return false;
    }
}

bool PlayNowLevelShell::IsDecidedLater()
{
    CGameSettings* settings = Settings();
    CPlayer* local = LocalGolfer();
    if (!settings || !m_scenario)
        return false;
    // A goal of a score is the round's, whatever follows it: judged at its end, not again after.
    if (m_scenario->GoalType() == 1)
        return settings->InSuddenDeath();
    // A play-off the player is not in was judged before it: the player was not among those tied,
    // or was put out of an earlier play-off of the tie.
    if (!local)
        return settings->InSuddenDeath();
    // The player tied for the lead: the play-off the tie goes on to decides.
    int lead = 0;
    return CScoreShell::FindLead(*settings, lead) && CScoreShell::PlayoffOnTie(*settings) &&
           local->TotalScore() == lead && !CGameCommand(local->Pairing()).IsOutOfPlayoff(local);
}

void PlayNowLevelShell::JudgeGoal()
{
    if (m_judged || !m_scenario)
        return;
    m_judged = true;
    // The goal is judged once for the game: at the end of its round, or of the play-off that
    // decides a tie for the lead the player is in.
    if (IsDecidedLater())
        return;
    const bool won = IsWon();
    if (won)
    {
        PlayerStats& stats = LocalGolfer()->GetStats();
        if (!stats.IsMasterPlayer())
            stats.SetCurrentPlayNowLevel(stats.CurrentPlayNowLevel() + 1);
        stats.SaveWinnings(m_scenario->SidePointsPossible());
    }
    m_scenario->BeatScenario(won);
}
