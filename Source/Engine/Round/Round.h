#pragma once
// The rules and scoring of a round of golf, as the engine's game and player commands use them.
//
// What it offers:
//  - Rules.h: the holes of a round from the settings (18, a nine, the demonstration round's 16 to 18,
//    a practice hole), the order of play (honours on the tee, then the farthest from the hole),
//    pick-up at the most that counts, and gimmes.
//  - Scoring.h: score cards and their results: handicap strokes by stroke index, Stableford points,
//    the match play standing (holes up, dormie, "3&2"), skins with carry-overs, stroke play order.
//  - Shot.h: the seam to the ball (IShotSource): a swing from a position in, the ball at rest out.
//  - RoundGame.h: one group's game: its golfers, the hole in play, turns, penalties and drops, the
//    hole's scores and statistics, the next tee's order and the end of the round. CGameManager keeps
//    one per group; CGameCommand and PlayerCommand answer from it. Shoot-out, skills, side bets and
//    the wind live there too.
//  - Season.h: a season of tournaments round by round (SeasonCommand answers from it).
//  - PhysicsShots.h: the shots of a round played by the golf physics on the hole's ground.

#include "Engine/Round/RoundGame.h"
#include "Engine/Round/Rules.h"
#include "Engine/Round/PhysicsShots.h"
#include "Engine/Round/Scoring.h"
#include "Engine/Round/Season.h"
#include "Engine/Round/Shot.h"
