// Team play in a group's game: the sides made when the game starts, the order in which a side plays
// its shot, the ball it plays on from and the side's score.
//
// In Team Shot Select and Team Scramble every golfer of a side plays the side's shot from the same
// spot; once all of them have played it, the side chooses one of their balls and all play on from
// there, with its strokes. A side with a human golfer of this machine chooses on the team shot
// panel; a side of computer golfers chooses the ball nearest the hole itself (on the waiting panel
// while its group is watched, here at once when nobody watches). When one of them holes out, the
// side has holed out. In Team Alternate Shot a side's golfers take turns at one ball. In Team Best
// Ball every golfer plays a ball of its own and the side's best score on a hole counts for each of
// its golfers.

#include "Engine/Round/RoundGame.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"

#include <algorithm>

namespace Round
{
bool RoundGame::IsTeamFormat() const
{
    return m_settings.TypeOfPlayTeamSize() > 1;
}

bool RoundGame::PlaysFromChosenBall() const
{
    const int typeOfPlay = m_settings.TypeOfPlay();
    return typeOfPlay == TYPEOFPLAY_TEAM_SHOT_SELECT || typeOfPlay == TYPEOFPLAY_6;
}

namespace
{
bool AlternateShots(const CGameSettings& settings)
{
    return settings.TypeOfPlay() == TYPEOFPLAY_5;
}
} // namespace

void RoundGame::FormSides()
{
    // Every golfer of the game leaves whatever side it had in an earlier game first.
    for (CPlayer* p : m_players)
    {
        p->SetTeam(nullptr);
        p->GetBase()->m_teamNumber = 0;
    }
    m_sides.clear();
    if (!IsTeamFormat())
        return;
    const size_t size = static_cast<size_t>(m_settings.TypeOfPlayTeamSize());
    for (size_t first = 0; first < m_players.size(); first += size)
    {
        auto side = std::make_unique<CTeam>();
        side->SetTeamNumber(CTeam::NextTeamNumber());
        for (size_t i = first; i < std::min(first + size, m_players.size()); ++i)
        {
            side->GetPlayerArray().Add(m_players[i]);
            m_players[i]->SetTeam(side.get());
            m_players[i]->GetBase()->m_teamNumber = side->GetTeamNumber();
        }
        m_sides.push_back(std::move(side));
    }
}

namespace
{
// The game's indexes of a side's golfers (a side may hold golfers of no game: they are left out).
template <class Game> std::vector<int> MembersInGame(const Game& game, CTeam* side)
{
    std::vector<int> members;
    if (!side)
        return members;
    CTypedPtrArray<CPtrArray, CPlayer*>& golfers = side->GetPlayerArray();
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        const int index = game.PlayerIndex(golfers.GetAt(i));
        if (index >= 0)
            members.push_back(index);
    }
    return members;
}
} // namespace

CTeam* RoundGame::SideAwaitingChoice() const
{
    if (!PlaysFromChosenBall() || m_holeFinished || m_chipOff)
        return nullptr;
    for (int g : m_teeOrder)
    {
        CTeam* side = ValidPlayer(g) ? m_players[g]->GetTeam() : nullptr;
        if (!side || IsDone(g) || !m_golfers[g].sideShotPlayed)
            continue;
        bool all = true;
        for (int m : MembersInGame(*this, side))
            if (!IsDone(m) && !m_golfers[m].sideShotPlayed)
                all = false;
        if (all)
            return side;
    }
    return nullptr;
}

bool RoundGame::SideNextToPlay(int& player) const
{
    if (AlternateShots(m_settings) && !m_chipOff)
    {
        // The order of play of the sides' balls, where the golfer who played its side's ball last
        // waits for a partner still on the hole to play it next.
        std::vector<PlayState> states(m_players.size());
        for (int i = 0; i < NumPlayers(); ++i)
        {
            bool partnerNext = false;
            for (int m : MembersInGame(*this, m_players[i]->GetTeam()))
                partnerNext = partnerNext || (m != i && !IsDone(m));
            states[i].done = IsDone(i) || (m_golfers[i].sideShotPlayed && partnerNext);
            states[i].teedOff = m_players[i]->GetStrokesThisHole() > 0;
            states[i].distance = DistanceFromHole(i);
        }
        player = Round::NextToPlay(m_teeOrder, states);
        return true;
    }
    if (!PlaysFromChosenBall() || m_chipOff)
        return false;
    // Nobody plays while a side chooses its ball.
    if (SideAwaitingChoice())
    {
        player = -1;
        return true;
    }
    // A side in the middle of its shot: its golfers who have not played it follow, in the tee order.
    for (int g : m_teeOrder)
    {
        CTeam* side = ValidPlayer(g) ? m_players[g]->GetTeam() : nullptr;
        if (!side || IsDone(g) || m_golfers[g].sideShotPlayed)
            continue;
        for (int m : MembersInGame(*this, side))
            if (!IsDone(m) && m_golfers[m].sideShotPlayed)
            {
                player = g;
                return true;
            }
    }
    return false;
}

CTeam* RoundGame::SideInPlay() const
{
    if (CTeam* side = SideAwaitingChoice())
        return side;
    if (PlaysFromChosenBall())
        for (int g : m_teeOrder)
            if (ValidPlayer(g) && !IsDone(g) && m_golfers[g].sideShotPlayed && m_players[g]->GetTeam())
                return m_players[g]->GetTeam();
    CPlayer* honour = Player(HonourPlayer());
    return honour ? honour->GetTeam() : nullptr;
}

void RoundGame::AfterSideStroke(int player)
{
    if (AlternateShots(m_settings) && ValidPlayer(player))
    {
        // The side's one ball: its partners play on from where the stroke left it, with its strokes.
        CPlayer* striker = m_players[player];
        for (int m : MembersInGame(*this, striker->GetTeam()))
        {
            m_golfers[m].sideShotPlayed = m == player;
            if (m == player || IsDone(m))
                continue;
            CPlayer* p = m_players[m];
            p->SetStrokesThisHole(striker->GetStrokesThisHole());
            if (m_golfers[player].pickedUp)
            {
                m_golfers[m].pickedUp = true;
                p->SetBallInPlay(false);
                continue;
            }
            p->UpdateBallPosition(striker->GetBallPosition(), 0);
            p->SetMoveToBall(true);
        }
        return;
    }
    // A stroke that holed out holed out the side: there is nothing to choose.
    if (!PlaysFromChosenBall() || !ValidPlayer(player) || IsDone(player))
        return;
    m_golfers[player].sideShotPlayed = true;
    CTeam* side = m_players[player]->GetTeam();
    if (!side || SideAwaitingChoice() != side)
        return;
    // The side has played its shot. With one ball left to choose from, or when the side chooses by
    // itself and nobody watches it, it plays on from its ball at once; otherwise the choice comes
    // from the team shot panel (or the waiting panel of a computer side that is watched).
    int balls = 0;
    bool watched = false;
    for (int m : MembersInGame(*this, side))
    {
        CPlayer* p = m_players[m];
        if (!IsDone(m) && p->GetGolfBall() && !p->IsQuitter())
            ++balls;
        watched = watched || p->IsViewed();
    }
    if (balls == 1 || (side->ChoosesItself() && !watched))
    {
        const int member = side->ChooseShot();
        CPlayer* chosen = member >= 0 ? side->GetPlayerArray().GetAt(member) : nullptr;
        const int index = PlayerIndex(chosen);
        if (index >= 0)
            SelectShot(index);
    }
}

void RoundGame::HoleOutSide(int player)
{
    if ((!PlaysFromChosenBall() && !AlternateShots(m_settings)) || !ValidPlayer(player))
        return;
    CTeam* side = m_players[player]->GetTeam();
    const CPlayer* holer = m_players[player];
    for (int m : MembersInGame(*this, side))
    {
        if (m == player || IsDone(m))
            continue;
        // The side's ball is in the cup: each of its golfers has holed out with the strokes of the
        // golfer who holed it.
        CPlayer* p = m_players[m];
        p->SetStrokesThisHole(holer->GetStrokesThisHole());
        p->UpdateBallPosition(holer->GetBallPosition(), 0);
        p->SetBallInPlay(false);
        m_golfers[m].holed = true;
        m_golfers[m].sideShotPlayed = false;
    }
    m_golfers[player].sideShotPlayed = false;
}

int RoundGame::SideHoleScore(int player, int own) const
{
    const int typeOfPlay = m_settings.TypeOfPlay();
    if (!ValidPlayer(player) ||
        (typeOfPlay != TYPEOFPLAY_TEAM && !PlaysFromChosenBall() && !AlternateShots(m_settings)))
        return own;
    CTeam* side = m_players[player]->GetTeam();
    int best = own;
    for (int m : MembersInGame(*this, side))
    {
        const CPlayer* p = m_players[m];
        if (p->GoneFromGame() || p->IsQuitter() || m_golfers[m].eliminated)
            continue;
        best = std::min(best, HoleScore(m));
    }
    return best;
}
} // namespace Round
