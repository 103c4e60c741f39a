#pragma once
// The level of each game mode: recreational, practice, tournament (with the television
// commentary), season and Play Now.

#include "Game/Round/GameLevelShell.h"
#include "Platform/Engine/SeasonCommand.h"

class CommentaryShell;

class RecreationalLevelShell : public GameLevelShell
{
public:
    explicit RecreationalLevelShell(SessionShell* session);
};

class PracticeLevelShell : public GameLevelShell
{
public:
    explicit PracticeLevelShell(SessionShell* session);
};

class TournamentLevelShell : public GameLevelShell
{
public:
    explicit TournamentLevelShell(SessionShell* session);
    CommentaryShell* GetCommentary() const { return m_commentary; }

protected:
    CommentaryShell* m_commentary = nullptr;
};

class SeasonLevelShell : public TournamentLevelShell
{
public:
    explicit SeasonLevelShell(SessionShell* session);

protected:
    SeasonCommand m_season;
};

class PlayNowLevelShell : public TournamentLevelShell
{
public:
    explicit PlayNowLevelShell(SessionShell* session);
};
