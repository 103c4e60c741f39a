#pragma once
// Doubles of the level and of a group for the session's tests. The round's headers and the top
// shell's name some of the same messages, so the doubles are built in a file of their own and
// reached through these functions.

#include <string>
#include <vector>

class GameLevelShell;
class GameShell;
class SessionShell;

// What the level double answers and what it was asked.
struct LevelLog
{
    int loadResult = 0;
    std::vector<std::string> calls;
    int finishCalls = 0;
    int ticks = 0;
};

// A level that answers its load with the log's result and records loads, ticks and finishes.
GameLevelShell* MakeLevelDouble(SessionShell* session, LevelLog* log);
// A group's game shell whose current command can be set (104: the round is over).
GameShell* MakeGroupDouble(int gameId);
void SetGroupCommand(GameShell* group, int command);
int GroupEndOfRound();
// The class of a level the program's session makes ("SeasonLevelShell", ...).
std::string LevelClassName(GameLevelShell* level);
void DeleteLevel(GameLevelShell* level);
