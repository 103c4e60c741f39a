#pragma once
// The sounds of a stroke a player watches: the swing and the strike by club, the ball landing by
// what it lands on (or striking a tree), the splash where a ball goes into the water, the ball
// dropping into the cup, and the crowd by the result. The stroke is settled when it is played, so
// every moment is known then: each sound is started ahead of its moment along the ball's path.

#include "Engine/Round/Shot.h"

#include <string>
#include <vector>

class CPlayer;

namespace ShotSounds
{
struct Cue
{
    int sound = 0; // a game sound (SoundLibrary::GameSound)
    int atMs = 0;  // milliseconds after the strike
};

// The cues of a stroke played with a club (as the interface names it, -1 unknown) along its path.
std::vector<Cue> CuesOf(int club, const Round::ShotRequest& request, const Round::ShotOutcome& outcome,
                        const std::vector<Round::FlightPoint>& path);

// How the crowd greets a stroke: a cheer (a ball holed from off the green), applause (a putt holed,
// a ball near the pin from off the green), a groan (water, out of bounds), each a game sound; 0 for
// a stroke it lets pass.
int CrowdReaction(const Round::ShotRequest& request, const Round::ShotOutcome& outcome);

// Where a golfer's last stroke ended, as the commentary names it: "holed", "water", "out" (of
// bounds), or the lie it came to rest in ("green", "fairway", "rough", "sand"); "mulligan" once
// the stroke was taken back; "" before the golfer's first stroke.
std::string LastResult(const CPlayer& golfer);

// A golfer took its last stroke back (a mulligan): heard when the golfer is watched.
void TakenBack(const CPlayer& golfer);

// The golfer's round began or ended: its last stroke is forgotten (a golfer made later in the
// same place in memory starts with none, and the record does not grow game after game).
void Forget(const CPlayer* golfer);

// Plays the cues of a golfer's stroke through the engine's sound service when the golfer is
// watched; a golfer nobody watches makes no sound.
void Struck(const CPlayer& golfer, int club, const Round::ShotRequest& request, const Round::ShotOutcome& outcome,
            const std::vector<Round::FlightPoint>& path);
} // namespace ShotSounds
