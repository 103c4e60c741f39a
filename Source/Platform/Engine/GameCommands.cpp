// The game and player commands: thin facades over the round's games (Round/RoundGame.h).

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Platform/Engine/Commands.h"
#include "Platform/Engine/CourseManager.h"
#include "Platform/Engine/EngineCalls.h"
#include "Platform/Engine/GolfKernel.h"
#include "Platform/Engine/Interfaces.h"
#include "Platform/Engine/Round/RoundGame.h"
#include "Platform/Engine/SystemCommand.h"

#include <cstring>

// ----- The game manager's games -----

Round::RoundGame* CGameManager::CreateGame(int group)
{
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!settings)
        return nullptr;
    // Keeps the golfers of this group only, in the order they were selected; empty references and
    // references without a golfer are passed over.
    std::vector<CPlayer*> players;
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        PlayerReference* ref = selected.GetAt(i);
        CPlayer* player = ref ? ref->GetPlayer() : nullptr;
        if (player && player->Pairing() == group)
            players.push_back(player);
    }
    // The group's earlier game goes before the check for golfers, so a group that has none left
    // ends with no game at all instead of a stale one. Pointers handed out for the old game must
    // not be used after this.
    m_gameList.erase(group);
    if (players.empty())
        return nullptr;
    auto game = std::make_unique<Round::RoundGame>(group, *settings, std::move(players),
                                                   CCourseManager::Instance().GetCourse());
    game->SetShotSource(m_shots);
    // The plain pointer is taken first because the move into the list leaves the local one empty.
    // The list owns the game from then on.
    Round::RoundGame* result = game.get();
    m_gameList[group] = std::move(game);
    return result;
}

Round::RoundGame* CGameManager::GetGame(int gameId) const
{
    // Searching instead of indexing means an unknown id, such as the -1 of a command with nothing
    // selected, gives null and adds no entry. The list keeps ownership: the pointer holds until
    // RemoveGame, RemoveAllGames or a new CreateGame for the same id.
    auto it = m_gameList.find(gameId);
    return it == m_gameList.end() ? nullptr : it->second.get();
}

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
    // Looked up anew on each call and not remembered, so a command that outlives its game finds
    // null here. The methods below turn that null into a neutral answer: false, 0, -1, an empty
    // name or no action.
    return m_kernel ? m_kernel->GameManager()->GetGame(m_gameId) : nullptr;
}

int CGameCommand::Create(int group)
{
    EngineCalls::Record("CGameCommand::Create " + std::to_string(group));
    Round::RoundGame* game = m_kernel ? m_kernel->GameManager()->CreateGame(group) : nullptr;
    // A failed creation also clears the earlier selection: the command then holds -1 and its other
    // methods find no game.
    m_gameId = game ? game->GameId() : -1;
    return m_gameId;
}

bool CGameCommand::StartGame(LoadStatus* load)
{
    Round::RoundGame* game = Game();
    if (!game || !game->Start())
        return false;
    // The progress goes to full only once the game has really started; after a failure the load
    // status is left as it was.
    if (load)
        load->Update(1.0f);
    return true;
}

void CGameCommand::EndGame()
{
    if (Round::RoundGame* game = Game())
        game->End();
}

CGameSettings* CGameCommand::GetSettings()
{
    Round::RoundGame* game = Game();
    // Before a game exists the program's own settings answer, and these can be null too, as
    // CreateGame's check shows.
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
    // One watched golfer is enough. The index stays below NumPlayers, and Player is relied on to
    // give a golfer for each such index.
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
    // Goes by the leader, not the winner, so a name can come back while the match is still open;
    // IsMatchFinished tells the two apart. A level match has a leader below 0 and gives an empty
    // name.
    const Round::MatchStanding standing = game->Match();
    CPlayer* winner = standing.leader >= 0 ? game->Player(standing.leader) : nullptr;
    return winner ? winner->GetAlias() : "";
}

int CGameCommand::GetMatchWinnerScore()
{
    Round::RoundGame* game = Game();
    // The size of the lead without its side: 0 means level as well as no game.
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
    // The same lookup as CGameCommand::Game, for commands that hold a game id and a player id.
    return kernel ? kernel->GameManager()->GetGame(gameId) : nullptr;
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
    return game && game->StartTurn(m_playerId);
}

bool PlayerCommand::Swing(SwingMessageCallBackC* callback)
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    // Recorded before the checks, so a refused swing shows up among the calls as well.
    EngineCalls::Record("PlayerCommand::Swing");
    if (!game || !game->Swing(m_playerId))
        return false;
    // The callback runs before Swing returns, and only for a swing the game accepted; a caller
    // waiting for it must look at the result first.
    if (callback)
        callback->OnSwingMessage(0, 0);
    return true;
}

bool PlayerCommand::SuggestSwing(SwingMessageCallBackC* callback)
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    CPlayer* player = GetPlayer();
    if (!game || !player)
        return false;
    SWINGINFO_MSG swing;
    // Works out a swing from the golfer and the hole. If there is none, the golfer keeps the swing
    // set before.
    if (!Round::PlainSwing(*player, game->Hole(), swing))
        return false;
    // Swing hands the game only the player's id, so the suggested swing has to be on the golfer
    // before that call.
    player->SetSwing(swing);
    return Swing(callback);
}

void PlayerCommand::EndTurn()
{
    // Only marks the golfer as past the shot, just as SetPostshot does; the game itself hears of
    // the turn's end through FinishTurn.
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

void PlayerCommand::PickupBall()
{
    if (Round::RoundGame* game = GameOf(m_kernel, m_gameId))
        game->PickUp(m_playerId);
}

bool PlayerCommand::IsBallInCup()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    return game && game->IsHoled(m_playerId);
}

bool PlayerCommand::IsNextToPlay()
{
    Round::RoundGame* game = GameOf(m_kernel, m_gameId);
    // The order matters: PlayHole is called first, and NextToPlay is asked only if it answers
    // true.
    return game && game->PlayHole() && game->NextToPlay() == m_playerId;
}

bool PlayerCommand::IsGone()
{
    CPlayer* player = GetPlayer();
    // Either mark is enough. An id without a golfer answers false, so false does not prove that
    // the golfer exists.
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
    // A holed ball is ruled out first, so it is not reported as unplayable whatever Playable says
    // of it.
    return player && !player->GetBallPosition().InTheHole() && !player->GetBallPosition().Playable();
}

bool PlayerCommand::GetBallPosition(Position& position)
{
    CPlayer* player = GetPlayer();
    // On false the caller's position is left untouched.
    if (!player)
        return false;
    position = player->GetBallPosition();
    return true;
}

void PlayerCommand::GetCurrentInformation(PlayerInformation& info)
{
    // Without a golfer the whole structure is zeroed, so the caller reads no leftovers. The
    // zeroing is bytewise, which PlayerInformation has to allow.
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
    if (CPlayer* player = GetPlayer())
        if (on != player->IsViewed())
            player->AddViewer(on ? 1 : -1);
}
