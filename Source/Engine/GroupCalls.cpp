// What the game shells of a round ask of a group's game besides the hole loop: the hole's par and
// the golfers' cards, for the trace of each finished hole.

#include "Engine/Commands.h"
#include "Engine/Round/RoundGame.h"

int CGameCommand::GetHolePar()
{
    Round::RoundGame* game = Game();
    return game ? game->Hole().par : 0;
}

int CGameCommand::GetPlayerHoleStrokes(int player, int hole)
{
    Round::RoundGame* game = Game();
    if (!game || player < 0 || player >= game->NumPlayers())
        return 0;
    const Round::Card& card = game->GetCard(player);
    if (hole < 1 || hole > static_cast<int>(card.holes.size()))
        return 0;
    return card.holes[static_cast<size_t>(hole - 1)].strokes;
}

int CGameCommand::GetPlayerScoreToPar(int player)
{
    Round::RoundGame* game = Game();
    if (!game || player < 0 || player >= game->NumPlayers())
        return 0;
    return game->GetCard(player).GrossToPar();
}
