// The engine's side of the club bag and of the swing feedback: the golfer script events held back
// while the bag is out, the analysis of analogue swings, and the kind of club a golfer holds.

#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/EngineCalls.h"
#include "Engine/Golf/GolfPhysics.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"

#include <map>
#include <string>
#include <utility>

void ScriptCommand::DisableEvents(int kind)
{
    if (m_kernel)
        m_kernel->ScriptManager()->EnableEvents(m_script, kind, false);
}

void ScriptCommand::ClubSelection()
{
    Raise("ClubSelection");
}

void ScriptCommand::ClubChosen()
{
    Raise("ClubChosen");
}

namespace
{
struct KeelSwing
{
    KolaSwingInfo info;
    bool inFlight = false;
};

// By game and golfer: a golfer's analysis follows it for the game.
std::map<std::pair<int, int>, KeelSwing>& KeelSwings()
{
    static std::map<std::pair<int, int>, KeelSwing> swings;
    return swings;
}
} // namespace

bool PlayerCommand::IsKeelSwingPlayer()
{
    return KeelSwings().count({m_gameId, m_playerId}) != 0;
}

const KolaSwingInfo* PlayerCommand::GetKeelSwingInfo()
{
    auto found = KeelSwings().find({m_gameId, m_playerId});
    return found == KeelSwings().end() ? nullptr : &found->second.info;
}

void PlayerCommand::SetKeelSwingInfo(const KolaSwingInfo& info)
{
    KeelSwing& swing = KeelSwings()[{m_gameId, m_playerId}];
    swing.info = info;
    swing.inFlight = true;
    EngineCalls::Record("PlayerCommand::SetKeelSwingInfo");
}

void PlayerCommand::SetBallInFlight(bool flying)
{
    auto found = KeelSwings().find({m_gameId, m_playerId});
    if (found != KeelSwings().end())
        found->second.inFlight = flying;
}

bool PlayerCommand::IsBallInFlight()
{
    // A stroke is settled as soon as it is played, but its ball travels its path on the clock as
    // the view of the hole shows it; until it lands there, it is in flight.
    Round::RoundGame* game = m_kernel ? m_kernel->GameManager()->GetGame(m_gameId) : nullptr;
    if (game && game->IsBallInFlight(m_playerId))
    {
        CommentOnFlight(m_gameId, m_playerId);
        return true;
    }
    auto found = KeelSwings().find({m_gameId, m_playerId});
    return found != KeelSwings().end() && found->second.inFlight;
}

void PlayerCommand::ResetKeelSwings()
{
    KeelSwings().clear();
}

namespace
{
int ClubInHand(PlayerCommand& command)
{
    CPlayer* golfer = command.GetPlayer();
    return golfer ? static_cast<int>(golfer->GetSwing().m_club) : -1;
}
} // namespace

bool PlayerCommand::IsUsingPutter()
{
    return ClubInHand(*this) == Golf::CLUB_PUTTER;
}

bool PlayerCommand::IsUsingWood()
{
    const int club = ClubInHand(*this);
    return club >= Golf::CLUB_DRIVER && club <= Golf::CLUB_5WOOD;
}

bool PlayerCommand::IsUsingIronTypeClub()
{
    const int club = ClubInHand(*this);
    return club >= Golf::CLUB_3IRON && club <= Golf::CLUB_LOB_WEDGE;
}
