#pragma once
// What a finished round leaves behind: the course's statistics file gains each golfer's round,
// and the career statistics of each golfer of this machine with a stored profile are written back
// to the profile. Called once per group when its last hole is finished.

#include <vector>

class CCourse;
class CPlayer;

namespace RoundRecords
{
// Golfers who quit, left the game or play on another machine are not counted. Answers false when
// a file could not be written (the trace says which); the round goes on either way.
bool RecordFinishedRound(CCourse* course, const std::vector<CPlayer*>& players);
// Writes one golfer's career statistics back to the stored profile (a golfer of this machine with
// a profile file; others keep theirs in memory). False when the file could not be written.
bool RecordCareer(CPlayer* player);
} // namespace RoundRecords
