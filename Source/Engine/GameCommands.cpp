// The game and player commands: thin facades over the round's games (Round/RoundGame.h).

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/EngineCalls.h"
#include "Engine/ShotSounds.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferMotions.h"
#include "Engine/Interfaces.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/Round/Season.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// ----- The game manager's games -----

Round::RoundGame* CGameManager::CreateGame(int group)
{
    // The group number doubles as the game's key. Golfers are picked from the selected players by
    // their pairing and keep the order of the selection: with pairings 0, 0, 1, 1 the call for
    // group 1 seats the last two.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!settings)
        return nullptr;
    std::vector<CPlayer*> players;
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        PlayerReference* ref = selected.GetAt(i);
        // An empty slot in the selection, or a reference with no player behind it, is passed over
        // rather than failing the whole group.
        CPlayer* player = ref ? ref->GetPlayer() : nullptr;
        if (player && player->Pairing() == group)
            players.push_back(player);
    }
    // The group's former game goes before the empty check, so a group left without players ends
    // with no game instead of its old one. A pointer fetched earlier for this group must not be
    // used after this line.
    m_gameList.erase(group);
    if (players.empty())
        return nullptr;
    // The game takes the course that is current at this moment, so the course has to be set up in
    // the course manager before the games are created.
    auto game = std::make_unique<Round::RoundGame>(group, *settings, std::move(players),
                                                   CCourseManager::Instance().GetCourse());
    game->SetShotSource(m_shots);
    // The plain pointer is taken before the move, because the owning pointer is null once the list
    // has taken the game over.
    Round::RoundGame* result = game.get();
    m_gameList[group] = std::move(game);
    return result;
}

// The caller only borrows the game; the manager goes on owning it. The lookup uses find and not
// the index operator, which would add an empty entry for each unknown id asked about.
Round::RoundGame* CGameManager::GetGame(int gameId) const
{
    auto it = m_gameList.find(gameId);
    return it == m_gameList.end() ? nullptr : it->second.get();
}

// The ids are copied out, so a caller can walk them and remove games on the way without disturbing
// its own loop.
std::vector<int> CGameManager::GameIds() const
{
    std::vector<int> ids;
    for (const auto& entry : m_gameList)
        ids.push_back(entry.first);
    return ids;
}

// Removing an id that is not listed does nothing. For a listed one, pointers handed out by GetGame
// are dead afterwards.
void CGameManager::RemoveGame(int gameId)
{
    m_gameList.erase(gameId);
}

void CGameManager::RemoveAllGames()
{
    m_gameList.clear();
}

// ----- CGameCommand -----

Round::RoundGame* CGameCommand::Game() const
{
    // The game is looked up by id at each call and not kept, so a command that outlives its game
    // finds null here instead of a dead pointer. The methods below turn that null into a neutral
    // answer such as false, 0, -1 or an empty name.
    return m_kernel ? m_kernel->GameManager()->GetGame(m_gameId) : nullptr;
}

int CGameCommand::Create(int group)
{
    EngineCalls::Record("CGameCommand::Create " + std::to_string(group));
    Round::RoundGame* game = m_kernel ? m_kernel->GameManager()->CreateGame(group) : nullptr;
    // Later lookups go by this id, so GameId() has to be the group number CreateGame filed the
    // game under. On failure the command holds -1, and a game it was bound to before is forgotten.
    m_gameId = game ? game->GameId() : -1;
    return m_gameId;
}

bool CGameCommand::StartGame(LoadStatus* load, bool resume)
{
    Round::RoundGame* game = Game();
    if (!game)
        return false;
    // A resumed group plays on from the state its saved game kept; once its game runs, that state
    // is the live game's, and a game started afresh leaves no stale one behind.
    std::map<int, std::string>& states = game->Settings().RoundStates();
    // The saved states are keyed by game id, so each group finds only its own.
    auto saved = states.find(game->GameId());
    // Resuming needs both the wish and a saved state: with resume true but no entry for this
    // group, the game simply starts afresh.
    const bool started = resume && saved != states.end() ? game->Resume(saved->second) : game->Start();
    // The erase has to come after Resume, which reads the string inside this entry. It also comes
    // before the check of the result, so the state is used up even when the start fails, and a
    // second attempt would start afresh.
    if (saved != states.end())
        states.erase(saved);
    if (!started)
        return false;
    // The golfers are put on the course with the motions the player's options choose.
    const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    for (int i = 0; i < game->NumPlayers(); ++i)
        if (CPlayer* golfer = game->Player(i))
            GolferMotions::Adjust(*golfer, machine);
    // Progress is reported once, as complete, and only for a start that succeeded; on a failed
    // start the load status is left untouched.
    if (load)
        load->Update(1.0f);
    return true;
}

// The game is ended but not taken off the manager's list here; that is left to RemoveGame, so the
// command can still find the game and ask about it.
void CGameCommand::EndGame(bool keepBackup)
{
    if (Round::RoundGame* game = Game())
        game->End(keepBackup);
}

CGameSettings* CGameCommand::GetSettings()
{
    Round::RoundGame* game = Game();
    // Before a game exists the system's settings answer instead, and those can be null, as
    // CreateGame allows for.
    return game ? &game->Settings() : CSystemCommand().GetGameSettings();
}

int CGameCommand::GetNumPlayers()
{
    Round::RoundGame* game = Game();
    return game ? game->NumPlayers() : 0;
}

CPlayer* CGameCommand::GetPlayer(int index)
{
    Round::RoundGame* game = Game();
    return game ? game->Player(index) : nullptr;
}

int CGameCommand::GetPlayerId(const CPlayer* player)
{
    Round::RoundGame* game = Game();
    return game ? game->PlayerIndex(player) : -1;
}

void CGameCommand::StartHole()
{
    if (Round::RoundGame* game = Game())
        game->StartHole();
}

bool CGameCommand::PlayHole()
{
    Round::RoundGame* game = Game();
    return game && game->PlayHole();
}

void CGameCommand::FinishHole()
{
    if (Round::RoundGame* game = Game())
        game->FinishHole();
}

void CGameCommand::ResumeHole()
{
    if (Round::RoundGame* game = Game())
        game->ResumeHole();
}

bool CGameCommand::IsLastHole()
{
    Round::RoundGame* game = Game();
    return game && game->IsLastHole();
}

bool CGameCommand::IsHoleFinished()
{
    Round::RoundGame* game = Game();
    return game && game->HoleFinished();
}

bool CGameCommand::IsEndOfRound()
{
    Round::RoundGame* game = Game();
    return game && game->IsEndOfRound();
}

bool CGameCommand::IsCanceled()
{
    Round::RoundGame* game = Game();
    return game && game->IsCanceled();
}

bool CGameCommand::IsSuspended()
{
    Round::RoundGame* game = Game();
    return game && game->IsSuspended();
}

int CGameCommand::GetHoleNumber()
{
    Round::RoundGame* game = Game();
    return game ? game->HoleNumber() : 0;
}

void CGameCommand::SetHoleNumber(int hole)
{
    if (Round::RoundGame* game = Game())
        game->SetHoleNumber(hole);
}

bool CGameCommand::IsViewed()
{
    Round::RoundGame* game = Game();
    if (!game)
        return false;
    // One viewed golfer is enough for the whole game to count as viewed.
    for (int i = 0; i < game->NumPlayers(); ++i)
        if (game->Player(i)->IsViewed())
            return true;
    return false;
}

void CGameCommand::ClearNextToPlay()
{
    if (Round::RoundGame* game = Game())
        game->ClearNextToPlay();
}

bool CGameCommand::PlayerHasHonors(int player)
{
    Round::RoundGame* game = Game();
    return game && game->HasHonours(player);
}

int CGameCommand::GetNextToPlay()
{
    Round::RoundGame* game = Game();
    return game ? game->NextToPlay() : -1;
}

bool CGameCommand::IsMatchFinished()
{
    Round::RoundGame* game = Game();
    return game && game->Match().finished;
}

const char* CGameCommand::GetMatchWinnerName()
{
    Round::RoundGame* game = Game();
    if (!game)
        return "";
    // The standing is copied once, so the test of the leader and the lookup of the golfer use the
    // same answer. A negative leader means nobody is ahead, which gives an empty name.
    const Round::MatchStanding standing = game->Match();
    CPlayer* winner = standing.leader >= 0 ? game->Player(standing.leader) : nullptr;
    return winner ? winner->GetAlias() : "";
}

int CGameCommand::GetMatchWinnerScore()
{
    Round::RoundGame* game = Game();
    return game ? game->Match().holesUp : 0;
}

bool CGameCommand::IsLastHoleSkinsCarry()
{
    Round::RoundGame* game = Game();
    return game && game->Skins().lastHoleCarried;
}

// ----- PlayerCommand -----

namespace
{
Round::RoundGame* GameOf(CGolfKernel* kernel, int gameId)
{
    return kernel ? kernel->GameManager()->GetGame(gameId) : nullptr;
}

// Whether the golfer stands within a yard of a ball another golfer has still to play, at rest.
bool StandsAtAnotherBall(const Round::RoundGame& game, int player)
{
    // Positions are in inches, so 36 is one yard: a ball 20 away counts as underfoot, one exactly
    // 36 away does not.
    const APosition& body = game.Player(player)->GetBodyPosition().m_point;
    // The golfer's own ball, the balls of golfers done with the hole and balls still in flight are
    // left out, since none of them is a resting ball that someone else must step up to.
    for (int other = 0; other < game.NumPlayers(); ++other)
        if (other != player && !game.IsDone(other) && !game.IsBallInFlight(other) &&
            game.Player(other)->GetBallPosition().m_point.FlatDistance(body) < 36.0f)
            return true;
    return false;
}
} // namespace

CPlayer* PlayerCommand::GetPlayer() const
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    return game ? game->Player(m_playerId) : nullptr;
}

bool PlayerCommand::StartTurn()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    // A meter swing left waiting from an earlier turn (its view went) is not this turn's.
    if (CPlayer* golfer = GetPlayer())
        golfer->SetMeterSwingPending(false);
    // The waiting meter swing has been dropped by now whether or not the game grants the turn.
    return game && game->StartTurn(m_playerId);
}

bool PlayerCommand::Swing(SwingMessageCallBackC* callback)
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    // The call is recorded before anything is checked, so a swing that is refused shows up in the
    // record too.
    EngineCalls::Record("PlayerCommand::Swing");
    // With the swing meter on, StartMeterSwing takes over the swing together with its callback,
    // and none of the steps below run in this call.
    if (SwingMeter())
        return StartMeterSwing(callback);
    if (!game || !game->Swing(m_playerId))
        return false;
    // Commentary and callback follow only once the game has accepted the stroke. The callback is
    // run from inside this call, so the caller must be ready for it before Swing returns.
    CommentOnSwing(m_gameId, m_playerId);
    if (callback)
        callback->OnSwingMessage(0, 0);
    return true;
}

bool PlayerCommand::SuggestSwing(SwingMessageCallBackC* callback)
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    EngineCalls::Record("PlayerCommand::SuggestSwing");
    // This takes the same path as Swing but plays the game's chosen swing and never asks for the
    // swing meter.
    if (!game || !game->PlayChosenSwing(m_playerId))
        return false;
    CommentOnSwing(m_gameId, m_playerId);
    if (callback)
        callback->OnSwingMessage(0, 0);
    return true;
}

// Only the golfer's own state moves to after the shot here. The game hears that the turn is over
// through FinishTurn, which is a separate call.
void PlayerCommand::EndTurn()
{
    if (CPlayer* player = GetPlayer())
        player->SetPostshot();
}

void PlayerCommand::FinishTurn()
{
    if (Round::RoundGame* game = GameOf(m_kernel, m_gameId))
        game->FinishTurn(m_playerId);
}

bool PlayerCommand::TakeGimmie()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    return game && game->TakeGimme(m_playerId);
}

bool PlayerCommand::TakeMulligan()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    if (!game || !game->TakeMulligan(m_playerId))
        return false;
    // The shot's sounds are told only after the mulligan has been granted; a refused one leaves
    // them as they are.
    if (CPlayer* golfer = game->Player(m_playerId))
        ShotSounds::TakenBack(*golfer);
    return true;
}

bool PlayerCommand::CanTakeMulligan()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    return game && game->CanTakeMulligan(m_playerId);
}

void PlayerCommand::PlanSwing(DWORD dueAt)
{
    if (Round::RoundGame* game = GameOf(m_kernel, m_gameId))
        game->PlanSwing(m_playerId, dueAt);
}

void PlayerCommand::BeginDrop()
{
    PickupBall();
}

// Lifting the ball is what opens a drop: MoveBodyForward and AllowsBackDrop refuse until the game
// reports the ball as lifted.
void PlayerCommand::PickupBall()
{
    if (Round::RoundGame* game = GameOf(m_kernel, m_gameId))
        game->LiftBall(m_playerId);
}

bool PlayerCommand::MoveBodyBackward(float inches, bool, bool)
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    return game && game->MoveBack(m_playerId, inches);
}

bool PlayerCommand::MoveBodyForward(float inches, bool, bool)
{
    // Never nearer the hole than where the ball was lifted: forward only gives back steps taken.
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    CPlayer* player = GetPlayer();
    if (!game || !player || !game->IsBallLifted(m_playerId))
        return false;
    // How far the golfer has stepped back is the difference of two distances to the pin. With the
    // ball 3600 inches out and the golfer 3672 inches out, it is 72.
    const float back = player->GetBodyPosition().m_point.FlatDistance(game->Hole().pin) -
                       player->GetBallPosition().m_point.FlatDistance(game->Hole().pin);
    // What remains of the step back goes to MoveBack as the new distance. From 72 back, 36 forward
    // asks for 36, while 108 forward is refused before MoveBack is called, so the golfer stays
    // put.
    return back >= inches && game->MoveBack(m_playerId, back - inches);
}

bool PlayerCommand::AllowsBackDrop(float inches)
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    CPlayer* player = GetPlayer();
    if (!game || !player || !game->IsBallLifted(m_playerId))
        return false;
    // The question is answered by really making the move and then undoing it. The place must be
    // kept as a copy, since a reference would follow the golfer and the line that puts it back
    // would do nothing.
    const Position body = player->GetBodyPosition();
    const bool allowed = game->MoveBack(m_playerId, inches);
    // The golfer is put back whether the move was allowed or not, so asking never leaves it
    // standing somewhere else.
    player->UpdateBodyPosition(body);
    return allowed;
}

bool PlayerCommand::AllowsDropAt(const Position& place)
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    return game && game->AllowsDropAt(m_playerId, place.m_point);
}

void PlayerCommand::DropBall()
{
    if (Round::RoundGame* game = GameOf(m_kernel, m_gameId))
        game->DropBall(m_playerId);
}

void PlayerCommand::FinishDrop()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    CPlayer* player = GetPlayer();
    // The side is told only after the game has accepted the drop, so it is given the ball's
    // position as it stands after that. A golfer without a team just finishes the drop.
    if (game && player && game->FinishDrop(m_playerId))
        if (CTeam* side = player->GetTeam())
            side->OnBallDropped(player->GetBallPosition());
}

void PlayerCommand::PlaceDrop()
{
    FinishDrop();
}

void PlayerCommand::Redrop(const Position& origin)
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    CPlayer* player = GetPlayer();
    if (!game || !player)
        return;
    // The golfer is moved to the origin first, so that both the lift and the new drop happen with
    // it standing there.
    player->UpdateBodyPosition(origin);
    game->LiftBall(m_playerId);
    game->DropBall(m_playerId);
}

void PlayerCommand::CancelDrop()
{
    if (Round::RoundGame* game = GameOf(m_kernel, m_gameId))
        game->CancelDrop(m_playerId);
}

void PlayerCommand::MoveToFairwayRelief()
{
    EngineCalls::Record("PlayerCommand::MoveToFairwayRelief");
}

bool PlayerCommand::IsPlayerLocation()
{
    CPlayer* player = GetPlayer();
    if (!player)
        return false;
    // Without coordinates the golfer's own ball is the point, so the answer is whether somebody
    // else stands at it.
    const APosition& at = player->GetBallPosition().m_point;
    return IsPlayerLocation(at.x, at.y, at.z);
}

bool PlayerCommand::IsPlayerLocation(float x, float y, float z)
{
    // Another golfer standing within a yard of the point.
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    if (!game)
        return false;
    const APosition at(x, y, z);
    // The golfer asking is skipped; otherwise its own body beside its ball would always block the
    // place.
    for (int i = 0; i < game->NumPlayers(); ++i)
        if (i != m_playerId && game->Player(i)->GetBodyPosition().m_point.FlatDistance(at) < 36.0f)
            return true;
    return false;
}

// Being at the ball means closer than one yard, 36 inches, and not standing exactly on it.
bool PlayerCommand::AtBallPosition()
{
    CPlayer* player = GetPlayer();
    return player &&
           player->GetBodyPosition().m_point.FlatDistance(player->GetBallPosition().m_point) < 36.0f;
}

bool PlayerCommand::AdjustPosition()
{
    // The golfer walks to its ball and waits beside it, leaving the ball's place free; it steps up
    // to the ball when its turn starts. A waiting golfer at whose feet another golfer's ball has
    // come to rest steps clear of it as well.
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    CPlayer* player = GetPlayer();
    if (!game || !player)
        return false;
    // The walk needs the permission set by AllowMoveToBall and is pointless for a golfer already
    // within a yard of its ball.
    const bool walk = player->MoveToBall() && !AtBallPosition();
    if (!walk && !StandsAtAnotherBall(*game, m_playerId))
        return false;
    const Position wait = game->WaitingPlace(m_playerId);
    // The permission is spent here, before the distance is checked, so it is gone even when no
    // step turns out to be needed. The next walk needs a new AllowMoveToBall.
    player->SetMoveToBall(false);
    // Less than an inch from the waiting place counts as being there. Returning false tells the
    // caller that nothing moved, so true stands for a real change of place.
    if (player->GetBodyPosition().m_point.FlatDistance(wait.m_point) < 1.0f)
        return false;
    player->UpdateBodyPosition(wait);
    return true;
}

// This goes to the same waiting place as AdjustPosition, but without asking whether a walk is due
// or a ball lies underfoot, and it leaves the permission to walk to the ball as it was.
bool PlayerCommand::StepClear()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    CPlayer* player = GetPlayer();
    if (!game || !player)
        return false;
    const Position wait = game->WaitingPlace(m_playerId);
    if (player->GetBodyPosition().m_point.FlatDistance(wait.m_point) < 1.0f)
        return false;
    player->UpdateBodyPosition(wait);
    return true;
}

void PlayerCommand::AllowMoveToBall()
{
    if (CPlayer* player = GetPlayer())
        player->SetMoveToBall(true);
}

// Unlike AllowMoveToBall, this also sets the general permission to move, and passing false
// withdraws a walk to the ball that was still pending.
void PlayerCommand::AllowMoveToPosition(bool toBall)
{
    if (CPlayer* player = GetPlayer())
    {
        player->SetMovePlayer(true);
        player->SetMoveToBall(toBall);
    }
}

void PlayerCommand::CalculateIdealPosition(const Position& target)
{
    if (CPlayer* player = GetPlayer())
        player->CalculateIdealPosition(target);
}

void PlayerCommand::MoveToPosition(const Position& target)
{
    if (CPlayer* player = GetPlayer())
        player->UpdateBodyPosition(target);
}

bool PlayerCommand::MoveInTeeZone(float x, float z)
{
    // The tee box: the lie under the point, when a course is loaded.
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    CPlayer* player = GetPlayer();
    // The tee can be chosen only before the first stroke of the hole; after that each point is
    // refused.
    if (!game || !player || player->GetStrokesThisHole() > 0)
        return false;
    const CourseData::ITerrain* terrain = game->Hole().terrain.get();
    // Without terrain there is no lie to check and the point is accepted. The terrain is asked in
    // yards while the point comes in inches, hence the division: x = 360 is looked up at 10.
    return !terrain || terrain->LieAt(x / 36.0f, z / 36.0f) == CourseData::Lie::TeeBox;
}

void PlayerCommand::MoveBallPosition(const Position& target)
{
    CPlayer* player = GetPlayer();
    // The target must itself be marked as on the tee and no stroke may have been played; otherwise
    // the ball stays where it is. MoveBall is the unconditional form.
    if (player && target.IsThis(POSATTR_ONTHETEE) && player->GetStrokesThisHole() == 0)
        player->UpdateBallPosition(target, 0);
}

void PlayerCommand::MoveBall(const Position& position)
{
    if (CPlayer* player = GetPlayer())
        player->UpdateBallPosition(position, 0);
}

void PlayerCommand::MoveBody(const Position& position, bool)
{
    if (CPlayer* player = GetPlayer())
        player->UpdateBodyPosition(position);
}

// The club comes as the interface names it; the swing takes its place in the golfer's bag. A club
// the golfer does not carry changes nothing.
void PlayerCommand::ChangeClub(int club)
{
    CPlayer* player = GetPlayer();
    // The interface's club number and the place in the bag are different numbers. If club 7 sits
    // in place 3, the swing below gets 3 while the last club is kept as 7. A negative place means
    // the club is not carried.
    const int slot = player ? player->PlaceOfClub(club) : -1;
    if (!player || slot < 0)
        return;
    player->GetSwing().m_club = static_cast<uint32_t>(slot);
    // Naming the class in the call runs CPlayer's own SetLastClub, even for a golfer whose derived
    // class overrides it.
    player->CPlayer::SetLastClub(club);
}

void PlayerCommand::SetShotType(int type)
{
    if (CPlayer* player = GetPlayer())
        player->SetShotType(static_cast<ShotTypeE>(type));
}

void PlayerCommand::SetShotZone()
{
    if (CPlayer* player = GetPlayer())
    {
        // The tee is tested first and the green second; whatever is neither counts as the fairway
        // zone, including a ball in the rough or in sand.
        const Position& ball = player->GetBallPosition();
        player->SetShotZone(ball.OnTheTee() ? SHOTZONE_TEE
                                            : (ball.OnGreen() ? SHOTZONE_GREEN : SHOTZONE_FAIRWAY));
    }
}

void PlayerCommand::SetInformation(const PlayerInformation& info, int what)
{
    if (CPlayer* player = GetPlayer())
        player->SetCurrentInformation(info, what);
}

void PlayerCommand::MissedBall()
{
    EngineCalls::Record("PlayerCommand::MissedBall");
}

void PlayerCommand::ReplayShot()
{
    EngineCalls::Record("PlayerCommand::ReplayShot");
    if (Round::RoundGame* game = GameOf(m_kernel, m_gameId))
        game->ReplayShot(m_playerId);
}

bool PlayerCommand::IsReplayInFlight()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    // The flight asked about is that of the golfer being replayed, who need not be this command's
    // own. The check for a negative index comes first, because that means no replay is on.
    return game && game->ReplayPlayer() >= 0 && game->IsBallInFlight(game->ReplayPlayer());
}

void PlayerCommand::ReplayFinish()
{
    EngineCalls::Record("PlayerCommand::ReplayFinish");
}

void PlayerCommand::RotateToFlag()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    CPlayer* player = GetPlayer();
    if (!game || !player)
        return;
    const APosition& ball = player->GetBallPosition().m_point;
    // With x given first, the angle is measured from the z axis towards x: a pin straight along z
    // gives 0, and one straight along x gives a quarter turn, about 1.57.
    player->AimAngle(std::atan2(game->Hole().pin.x - ball.x, game->Hole().pin.z - ball.z));
}

void PlayerCommand::DoMotion(unsigned int motion)
{
    EngineCalls::Record("PlayerCommand::DoMotion " + std::to_string(motion));
}

// The argument names the golfer whose shot is chosen; the command's own player plays no part in
// it.
void PlayerCommand::SelectShot(int player)
{
    if (Round::RoundGame* game = GameOf(m_kernel, m_gameId))
        game->SelectShot(player);
}

bool PlayerCommand::IsShotSelected()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    return game && game->IsShotSelected();
}

bool PlayerCommand::ShotTraceSwing(SwingMessageCallBackC* callback)
{
    // A recorded tour swing is played like any other swing record.
    return Swing(callback);
}

void PlayerCommand::TakeAnotherShot()
{
    // Practice: the ball goes back to where the last stroke was played from, without a stroke.
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    CPlayer* player = GetPlayer();
    // Outside a practice game the call changes nothing.
    if (game && player && game->Settings().IsPracticeGame())
    {
        // A copy: updating the ball overwrites the last position it is taken from.
        const Position from = player->GetBase()->m_lastBallPosition;
        player->UpdateBallPosition(from, 0);
        // The ball's place is read again after its update, so the golfer ends up exactly where the
        // ball now lies.
        player->UpdateBodyPosition(player->GetBallPosition());
    }
}

bool PlayerCommand::IsBallInCup()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    return game && game->IsHoled(m_playerId);
}

bool PlayerCommand::IsNextToPlay()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    // Whose turn it is gets asked only while the game says the hole is to be played, so no golfer
    // is next between holes.
    return game && game->PlayHole() && game->NextToPlay() == m_playerId;
}

bool PlayerCommand::IsGone()
{
    CPlayer* player = GetPlayer();
    // A golfer can be out in two separate ways, gone from the game or having quit, and either one
    // is enough here. GetPlacesBehind tells the two apart.
    return player && (player->GoneFromGame() || player->IsQuitter());
}

bool PlayerCommand::IsTurnFinished()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    return game && game->IsTurnFinished(m_playerId);
}

bool PlayerCommand::IsPostshot()
{
    CPlayer* player = GetPlayer();
    return player && player->Postshot();
}

void PlayerCommand::SetPreshot()
{
    if (CPlayer* player = GetPlayer())
        player->SetPreshot();
}

void PlayerCommand::SetPostshot()
{
    if (CPlayer* player = GetPlayer())
        player->SetPostshot();
}

bool PlayerCommand::IsDropRequired()
{
    CPlayer* player = GetPlayer();
    return player && player->MustDrop();
}

bool PlayerCommand::IsBallUnplayable()
{
    CPlayer* player = GetPlayer();
    // A holed ball is ruled out first, so that lying in the cup is never taken for an unplayable
    // lie.
    return player && !player->GetBallPosition().InTheHole() && !player->GetBallPosition().Playable();
}

bool PlayerCommand::GetBallPosition(Position& position)
{
    CPlayer* player = GetPlayer();
    // Without a golfer the caller's position is left as it was, so the result has to be checked
    // before it is used.
    if (!player)
        return false;
    position = player->GetBallPosition();
    return true;
}

void PlayerCommand::GetCurrentInformation(PlayerInformation& info)
{
    if (CPlayer* player = GetPlayer())
        player->GetCurrentInformation(info);
    else
        std::memset(static_cast<void*>(&info), 0, sizeof(info));
}

bool PlayerCommand::IsViewed()
{
    CPlayer* player = GetPlayer();
    return player && player->IsViewed();
}

void PlayerCommand::ViewPlayer(bool on)
{
    // Viewers are counted per golfer, so each call with true needs a later one with false.
    // SelectGame works on the same count.
    if (CPlayer* player = GetPlayer())
        player->SetViewed(on);
}

// ----- The game command's other questions -----

CTeam* CGameCommand::GetTeamWithHonors()
{
    // The side whose shot is being played or chosen; between shots, the honoured golfer's side.
    Round::RoundGame* game = Game();
    return game ? game->SideInPlay() : nullptr;
}

int CGameCommand::GetNumMalePlayers()
{
    Round::RoundGame* game = Game();
    int count = 0;
    // The game is tested in the loop's condition, so without one the loop never runs and the count
    // stays 0.
    for (int i = 0; game && i < game->NumPlayers(); ++i)
        if (game->Player(i)->IsMale())
            ++count;
    return count;
}

CHole* CGameCommand::GetHole()
{
    Round::RoundGame* game = Game();
    CCourse* course = CCourseManager::Instance().GetCourse();
    return game && course ? course->GetHole(game->HoleNumber()) : nullptr;
}

bool CGameCommand::UpdateWind()
{
    Round::RoundGame* game = Game();
    return game && game->UpdateWind();
}

void CGameCommand::GetWind(float& x, float& z)
{
    // Both parts are cleared first, so the caller gets still air and not stray values when there
    // is no game.
    x = z = 0.0f;
    if (Round::RoundGame* game = Game())
        game->GetWind(x, z);
}

void CGameCommand::SetWind(float x, float z, float speed)
{
    EngineCalls::Record("CGameCommand::SetWind " + std::to_string(speed));
    Round::RoundGame* game = Game();
    if (!game)
        return;
    // Every machine of a game draws each hole's wind from the game's seed as the hole starts, and
    // the hole is played in it to the end. The host sends its wind when it starts its next hole,
    // which may be while this machine still plays the last strokes of the hole before (another
    // machine's golfers' swings come in after that machine has moved on): blown over those strokes,
    // it would put their balls elsewhere than the machine that played them did.
    if (game->HoleInPlay())
    {
        float hereX = 0.0f, hereZ = 0.0f;
        game->GetWind(hereX, hereZ);
        // The exact comparison of floats is meant: machines drawing from the same seed reach the
        // same numbers, so only a wind that truly differs is logged.
        if (hereX != x || hereZ != z)
            DbgDebugMsg(
                1,
                "Wind: a wind of %.2f %.2f m/s, not hole %d's own, is not blown over it while it is played\n",
                x, z, game->HoleNumber());
        // The wind sent is dropped in both cases, equal or not, while the hole is in play.
        return;
    }
    // Only the two components set the wind; the separate speed goes no further than the record of
    // calls.
    game->SetWind(x, z);
}

namespace
{
// The side that must now choose the ball it plays on: each of its golfers still on the hole has
// played the side's shot and finished its turn, and no ball has been chosen since.
CTeam* SideToChoose(Round::RoundGame& game)
{
    CTeam* side = game.SideAwaitingChoice();
    if (!side)
        return nullptr;
    // Golfers done with the hole do not hold up the choice. In a side of three with one holed, one
    // finished and one still to end its turn, the answer is null until that last one finishes.
    for (int i = 0; i < game.NumPlayers(); ++i)
        if (game.Player(i)->GetTeam() == side && !game.IsDone(i) && !game.IsTurnFinished(i))
            return nullptr;
    return side;
}

// A golfer of this machine plays for the side: the choice is made here, on the team shot panel.
bool ChosenHere(CTeam* side)
{
    CTypedPtrArray<CPtrArray, CPlayer*>& members = side->GetPlayerArray();
    // Only a human at this machine who is still taking part counts. If each of them has quit or
    // gone, the choice is waited for instead of being offered here.
    for (int i = 0; i < members.GetSize(); ++i)
        if (members.GetAt(i) && members.GetAt(i)->IsLocalHuman() && !members.GetAt(i)->IsQuitter() &&
            !members.GetAt(i)->GoneFromGame())
            return true;
    return false;
}
} // namespace

bool CGameCommand::IsShotSelection(int)
{
    // Whichever golfer the view shows when a turn ends, the side's own player at this machine
    // chooses.
    Round::RoundGame* game = Game();
    CTeam* side = game ? SideToChoose(*game) : nullptr;
    return side && ChosenHere(side);
}

bool CGameCommand::IsWaitShotSelection(int)
{
    Round::RoundGame* game = Game();
    CTeam* side = game ? SideToChoose(*game) : nullptr;
    // This is the other half of IsShotSelection: once a side has to choose, exactly one of the two
    // is true, and with no side to choose both are false.
    return side && !ChosenHere(side);
}

void CGameCommand::ClearOutGallery(int player)
{
    EngineCalls::Record("CGameCommand::ClearOutGallery " + std::to_string(player));
}

int CGameCommand::PlayerWinBetAmount(int player, int betType)
{
    Round::RoundGame* game = Game();
    return game ? game->BetWinnings(player, betType) : 0;
}

// ----- Animations, scripts, cameras and the flag -----

void CAnimationCommand::AddAnimation(Animate* animation)
{
    if (m_kernel)
        m_kernel->AnimationManager()->AddAnimation(animation);
}

void CAnimationCommand::RemoveAnimation(Animate* animation)
{
    if (m_kernel)
        m_kernel->AnimationManager()->RemoveAnimation(animation);
}

void CAnimationCommand::SortAnimation(Animate* animation)
{
    // The scene keeps its own sort order; a listed animation keeps its place here.
    (void)animation;
}

bool CAnimationCommand::HasAnimation(Animate* animation) const
{
    return m_kernel && m_kernel->AnimationManager()->HasAnimation(animation);
}

namespace
{
// One flag serves all animation commands, so whichever command sets the grid, the others see the
// change. It needs no kernel.
bool g_gridVisible = false;
}

void CAnimationCommand::SetGridVisible(bool visible)
{
    g_gridVisible = visible;
}

bool CAnimationCommand::GetGridVisible() const
{
    return g_gridVisible;
}

// The display shows the golfers of the selected game: they count a viewer each, and the golfers of
// the game shown before lose theirs. Golfers nobody views settle their shots without display.
void CAnimationCommand::SelectGame(int gameId)
{
    if (!m_kernel)
        return;
    CAnimationManager* manager = m_kernel->AnimationManager();
    const int shown = manager->SelectedGame();
    // Selecting the game already shown stops here. Going on would take its golfers' viewer away
    // and give it back, leaving them unviewed for a moment.
    if (shown == gameId)
        return;
    // A game already removed from the manager is passed over, since its golfers went with it and
    // there is no count left to change.
    auto view = [this](int id, bool on) {
        Round::RoundGame* game = m_kernel->GameManager()->GetGame(id);
        for (int i = 0; game && i < game->NumPlayers(); ++i)
            if (CPlayer* player = game->Player(i))
                player->SetViewed(on);
    };
    // A negative id stands for no game, on either side of the change: from none to game 2 only
    // adds viewers, from game 2 to none only takes them away.
    if (shown >= 0)
        view(shown, false);
    manager->SelectGame(gameId);
    if (gameId >= 0)
        view(gameId, true);
}

void ScriptCommand::Raise(const char* event)
{
    EngineCalls::Record(std::string("ScriptCommand::") + event);
}

void ScriptCommand::UserSituationOccurs()
{
    // The text is a temporary that lives until the end of this statement, which is long enough
    // because Raise copies it into its record. Raise must not keep the pointer.
    Raise(("UserSituationOccurs " + std::to_string(m_situation)).c_str());
    // The stand-in's scripts answer a situation with the response selected for it.
    if (m_kernel)
        m_kernel->ScriptManager()->SetLastResponse(m_script, m_response);
}

int ScriptCommand::GetLastResponse()
{
    return m_kernel ? m_kernel->ScriptManager()->GetLastResponse(m_script) : 0;
}

void ScriptCommand::SetLastResponse(int response)
{
    if (m_kernel)
        m_kernel->ScriptManager()->SetLastResponse(m_script, response);
}

void ScriptCommand::DisableAll(int kind)
{
    if (m_kernel)
        m_kernel->ScriptManager()->EnableEvents(m_script, kind, false);
}

void ScriptCommand::EnableEvents(int kind)
{
    if (m_kernel)
        m_kernel->ScriptManager()->EnableEvents(m_script, kind, true);
}

bool ScriptCommand::EventsEnabled(int kind) const
{
    // With no kernel, events count as enabled; this is the one question here whose answer without
    // a kernel is yes.
    return !m_kernel || m_kernel->ScriptManager()->EventsEnabled(m_script, kind);
}

void ScriptCommand::LoadMotionScript(int gameId, int player)
{
    m_gameId = gameId;
    m_player = player;
    Raise("LoadMotionScript");
}

void ScriptCommand::GolferStanceChange()
{
    Raise("GolferStanceChange");
}

void ScriptCommand::GolferAddressBall()
{
    Raise("GolferAddressBall");
}

void ScriptCommand::GolferUnaddressBall()
{
    Raise("GolferUnaddressBall");
}

void ScriptCommand::GolferAmbientMotion(bool addressed)
{
    Raise(addressed ? "GolferAmbientMotion 1" : "GolferAmbientMotion 0");
}

void ScriptCommand::BallInFlight(const Position&)
{
    Raise("BallInFlight");
}

void ScriptCommand::BallAtRest()
{
    Raise("BallAtRest");
}

void ScriptCommand::CommentatorInFlight()
{
    Raise("CommentatorInFlight");
}

void ScriptCommand::Swing()
{
    // The swing goes through Speak, where the events above go through Raise.
    Speak("Swing");
}

// ----- Shoot-out and skills -----

namespace
{
const char* NameOf(Round::RoundGame* game, int player)
{
    // A missing game or golfer gives an empty name and never null, so callers can pass on the
    // game's answer unchecked and use the text directly.
    CPlayer* p = game ? game->Player(player) : nullptr;
    return p ? p->GetAlias() : "";
}
} // namespace

bool CGameCommand::IsChipOffRequired()
{
    Round::RoundGame* game = Game();
    return game && game->IsChipOffRequired();
}

void CGameCommand::SetupChipOff()
{
    if (Round::RoundGame* game = Game())
        game->SetupChipOff();
}

const char* CGameCommand::GetEliminatedPlayerName()
{
    Round::RoundGame* game = Game();
    return game ? NameOf(game, game->EliminatedPlayer()) : "";
}

bool CGameCommand::IsOutOfPlayoff(const CPlayer* player)
{
    Round::RoundGame* game = Game();
    const int index = game ? game->PlayerIndex(player) : -1;
    // The index is tested first, which also covers a missing game: only a known golfer, in a
    // play-off, who has been put out gives true.
    return index >= 0 && game->IsPlayoff() && game->IsEliminated(index);
}

int CGameCommand::GetPlayoffHolesBehind(const CPlayer* player)
{
    // This guard also makes the later use of Game() valid without a null check, because a true
    // answer requires a game.
    if (!IsOutOfPlayoff(player))
        return 0;
    // A golfer put out has played the holes of the play-off up to the one it lost. (Only the
    // golfer asked about is read: the game may hold golfers the caller has let go.)
    const int played = static_cast<const BasePlayer*>(player)->m_holesPlayed;
    // With 4 holes finished and 2 played by the golfer, the result is 1 + 4 - 2 = 3. With 4 played
    // it is 1, and the lower limit keeps it at 1 even if the golfer's count runs ahead, so a
    // golfer put out is never level with those still in.
    return std::max(1, 1 + Game()->HolesFinished() - played);
}

int CGameCommand::GetPlacesBehind(const CPlayer* player)
{
    // A golfer who is gone without having quit gets the special value at once. A quitter falls
    // through and is placed by the play-off like anybody else.
    if (player && player->GoneFromGame() && !player->IsQuitter())
        return kOutOfRound;
    return GetPlayoffHolesBehind(player);
}

const char* CGameCommand::GetShootoutWinner()
{
    Round::RoundGame* game = Game();
    return game ? NameOf(game, game->ShootoutWinner()) : "";
}

int CGameCommand::GetSkillType()
{
    Round::RoundGame* game = Game();
    return game ? game->SkillType() : 0;
}

void CGameCommand::SetOneSkillType(int type)
{
    if (Round::RoundGame* game = Game())
        game->SetOneSkillType(type);
}

const char* CGameCommand::GetSkillWinnerName()
{
    Round::RoundGame* game = Game();
    return game ? NameOf(game, game->SkillWinner()) : "";
}

bool CGameCommand::IsSkillWinnerHuman()
{
    Round::RoundGame* game = Game();
    // With no winner found there is no golfer to ask, and the answer is false, the same as for a
    // winner who is not a human at this machine.
    CPlayer* p = game ? game->Player(game->SkillWinner()) : nullptr;
    return p && p->IsLocalHuman();
}
