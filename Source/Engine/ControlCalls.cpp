// What the player controls ask of the engine beyond the game and player commands: the computer
// golfer's swing for a golfer at the controls, and fairway relief on the hole in play.

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"

#include <cmath>
#include <cstring>

namespace Round
{
bool RoundGame::FindSwing(int player)
{
    if (!ValidPlayer(player) || IsDone(player) || m_holeFinished || m_hole < m_holes.first)
        return false;
    CPlayer* p = m_players[player];
    // A computer golfer gives the hole up rather than play on: picked up, or a putt conceded. Not
    // in a game with other machines: its control gives nothing up there (the others would never
    // hear of it), so it plays on until it holes out or the hole's own limit picks it up.
    if (!m_settings.IsRemoteGame() &&
        (p->ShouldPickup() ||
         IsGimme(DistanceFromHole(player), p->GetBallPosition().OnGreen(), m_settings.GimmieDistance())))
        return false;
    if (!p->IsViewed())
        return PlayChosenSwing(player);
    SWINGINFO_MSG swing;
    // Until the swing is played, a saved game keeps the random source from before it was found.
    if (!m_swingPending)
        m_random.GetState(m_randomBeforeSwing);
    m_swingPending = true;
    if (!ChooseComputerSwing(player, swing))
        return false;
    p->SetSwing(swing);
    // The club of the swing found is the one in the golfer's hands (a computer golfer's swing
    // names a place of the standard bag).
    const int club = ClubOfBagSlot(static_cast<int>(swing.m_club));
    if ((p->IsAIGolfer() || p->IsRemoteAIGolfer()) && club >= 0)
        p->CPlayer::SetLastClub(club);
    return true;
}

bool RoundGame::FindSwingOf(CPlayer& golfer)
{
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    RoundGame* game =
        kernel ? kernel->GameManager()->GetGame(static_cast<int>(golfer.GetBase()->m_gameId)) : nullptr;
    const int player = game ? game->PlayerIndex(&golfer) : -1;
    return player >= 0 && game->FindSwing(player);
}
} // namespace Round

Position CHole::MovePositionToFairway(const Position& position) const
{
    if (LieAt(position.m_point) == CourseData::Lie::Fairway)
        return PositionAt(position.m_point);
    const APosition pin = GetPinPosition();
    const float toPin = position.m_point.FlatDistance(pin);
    // Rings a yard apart, sixteen points each: the first fairway point found is the nearest.
    for (int ring = 1; ring <= 100; ++ring)
    {
        const float radius = static_cast<float>(ring) * kInchesPerYard;
        for (int step = 0; step < 16; ++step)
        {
            const double angle = step * 3.14159265358979 / 8.0;
            const APosition at(position.m_point.x + radius * static_cast<float>(std::sin(angle)),
                               position.m_point.y,
                               position.m_point.z + radius * static_cast<float>(std::cos(angle)));
            if (at.FlatDistance(pin) + 0.5f < toPin)
                continue;
            if (LieAt(at) == CourseData::Lie::Fairway)
                return PositionAt(at);
        }
    }
    return position;
}
