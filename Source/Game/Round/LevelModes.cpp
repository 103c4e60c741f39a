#include "Game/Round/LevelModes.h"

RecreationalLevelShell::RecreationalLevelShell(SessionShell* session) : GameLevelShell(session) {}
PracticeLevelShell::PracticeLevelShell(SessionShell* session) : GameLevelShell(session) {}
TournamentLevelShell::TournamentLevelShell(SessionShell* session) : GameLevelShell(session) {}
SeasonLevelShell::SeasonLevelShell(SessionShell* session) : TournamentLevelShell(session) {}
PlayNowLevelShell::PlayNowLevelShell(SessionShell* session) : TournamentLevelShell(session) {}
