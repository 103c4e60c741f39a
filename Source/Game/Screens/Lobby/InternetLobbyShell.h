#pragma once
// The lobby of the Internet service: three channels (tournament, casual, news and help), every room
// of the channel in the tree with the games of the player's room under it, and all thirteen
// command buttons.

#include "Game/Screens/Lobby/LobbyShell.h"

class InternetLobbyShell : public CLobbyShell
{
public:
    enum : int
    {
        TitleText = 2850,
        ChannelTournament = 2886,
        ChannelCasual = 2887,
        ChannelNews = 2888,
        FirstChannelPicture = 2747,
    };

    InternetLobbyShell();

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    void CreateTabs() override;
    void SelectChannel(int channel) override;
    void CreateCommandButtons() override;
    void ShowControls() override;
    void HideControls() override;
    void ResetChatTargets() override;
    void SetChatTarget(const CString& name) override;
    void RefreshTree() override;
    void ShowGameState() override;

private:
    // The rooms last said in the trace (said again only when they change).
    std::string m_tracedRooms;
};
