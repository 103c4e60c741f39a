#pragma once
// The lobby of a game on the local network: no rooms, the games of the network with their players
// in the tree, two channels (games, news and help) and four command buttons on screen (join,
// create or leave the game, leave, start).

#include "Game/Screens/Lobby/LobbyShell.h"

class LANLobbyShell : public CLobbyShell
{
public:
    enum : int
    {
        TitleText = 27359,
        ChannelGames = 3001,
        ChannelNews = 3002,
        FirstChannelPicture = 2750,
    };

    LANLobbyShell();

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    void CreateTabs() override;
    void SelectChannel(int channel) override;
    void CreateCommandButtons() override;
    void ShowControls() override;
    void HideControls() override;
    void RefreshTree() override;
};
