#pragma once
// Team shot selection: after the honoured side has played, a local golfer of that side picks the
// ball the team plays on from (ShotShell); everyone else sees the choice made elsewhere
// (ShotWaitShell). The choice goes out as a player-action packet.

#include "Game/Screens/Framework/GameScreen.h"
#include "Platform/Engine/Commands.h"

class ShotShell : public CGameScreen
{
public:
    ShotShell(CShell* owner, int gameId);
    ~ShotShell() override;

    int GetGameId() const { return m_gameId; }

protected:
    int m_gameId;
    CGameCommand m_game;
};

class ShotWaitShell : public ShotShell
{
public:
    ShotWaitShell(CShell* owner, int gameId);
};
