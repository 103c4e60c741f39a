#pragma once
// A level double for the network session's tests, built in a file of its own (the round's headers
// and the top shell's name some of the same messages).

#include <string>
#include <vector>

class GameLevelShell;
class SessionShell;

// A level that loads at once (no course) and appends the pins of holes 1 to 18 it loaded on.
GameLevelShell* MakeNetLevelDouble(SessionShell* session, std::vector<std::string>* loads);
