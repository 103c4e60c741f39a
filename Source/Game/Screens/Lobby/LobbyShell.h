#pragma once
// The lobby of network play: a tree of rooms, games and their players, the players of the current
// room or game, a chat with its recipients, and a column of command buttons. The player joins and
// leaves rooms and games, creates them, invites other players and, as the host, starts the game.
// The Internet and LAN lobbies derive from it and add their channel tabs and buttons.
//
// Every action goes through the lobby's own NetworkCommand; the service's events arrive as
// application messages that the network session takes out of the service's queue and offers to the
// shell tree. The lobby itself never takes records out of the service.
//
// The lobby ends with result 402 (leave: the session disconnects), 406 (create a game: the session
// opens the create-game screen) or, when the game starts, with the result it had.

#include "Engine/NetworkCommand.h"
#include "Game/Framework/ControlShell.h"
#include "Game/Framework/GameScreen.h"

#include <memory>
#include <string>
#include <vector>

class AnimatedText;
class CChatListShell;
class CEditTextShell;
class CExpandListBoxShell;
class CGraphicListBoxShell;
class CPushButtonShell;
class CRadioButtonShell;
class ComboBoxShell;
class LobbyPlayerListTextInfo;
class ShowAnimate;
class TabShell;

class CLobbyShell : public CGameScreen
{
public:
    enum : int
    {
        LOBBY_STATE_NONE = 0,
        LOBBY_STATE_ROOMS = 1,
        LOBBY_STATE_ROOM = 2,
        LOBBY_STATE_GAME = 3,

        // Commands of the lobby's own queue.
        LOBBY_CMD_REFRESH_PLAYERS = 101,
        LOBBY_CMD_REFRESH_GAMES = 102,
        LOBBY_CMD_REFRESH_ROOMS = 103,
        LOBBY_CMD_WAIT = 104,
        LOBBY_CMD_ENTER_GAME = 105,
        LOBBY_CMD_END_WAIT = 106,

        // Controls.
        CMD_CHAT_INPUT = 2745,
        CMD_CHAT_HISTORY = 2746,
        CMD_PLAYER_LIST = 2852,
        CMD_TREE = 2856,
        CMD_CHAT_TARGET = 2857,

        // The command buttons; each id is also its label's text.
        LOBBY_BTN_INVITE = 2859,
        LOBBY_BTN_2860 = 2860,
        LOBBY_BTN_ADD_CONTACT = 2861,
        LOBBY_BTN_2862 = 2862,
        LOBBY_BTN_2863 = 2863,
        LOBBY_BTN_JOIN_GAME = 2864,
        LOBBY_BTN_CREATE_GAME = 2865,
        LOBBY_BTN_CREATE_ROOM = 2866,
        LOBBY_BTN_2867 = 2867,
        LOBBY_BTN_SEARCH = 2868,
        LOBBY_BTN_BUDDIES = 2869,
        LOBBY_BTN_LEAVE = 2870,
        LOBBY_BTN_START_GAME = 2871,
        ButtonCount = 13,
        // Buttons 0-8 are the ones a channel change disables.
        ChannelButtons = 9,

        // Results.
        NET_DISCONNECT = 402,
        NET_CREATE_GAME = 406,

        // Texts.
        TextLeaveGame = 2880,
        TextEveryone = 2872,
        TextInvitation = 2896,
        CaptionInvitation = 2895,
        CaptionServerError = 2890,
        TextNotice = 2917,
        TextJoinFailed = 27446,
        CaptionNetworkGame = 27402,
        TextMyGame = 41300,
        TextTargetGone = 41301,
        TextRoomJoinFailed = 41302,
        TextInvitationJoinFailed = 41303,

        // Pictures.
        Background = 1018,
        ScreenPicture = 2741,
        ListFramePicture = 2744,
        InputFramePicture = 2745,
        ChatFramePicture = 2746,
        ListScrollArt = 2753,
        ButtonPicture = 2759,
        ButtonLitPicture = 2758,
        StartButtonPicture = 2763,
        StartButtonLitPicture = 2762,
        ComboLitPicture = 2764,
        ComboPicture = 2765,
        ComboBackdrop = 2766,
        PlayerInGamePicture = 2769,
        PlayerFreePicture = 2770,

        // The service's name buffers, with their ending zero.
        RoomNameSize = 44,
        GameNameSize = 28,
        PlayerNameSize = 28,

        HelpTopic = 15,
        ChatLength = 79,
        ModeratorArgumentLength = 26,
        ChatTargetNameLength = 12,
        // The nine column headings, in the order of m_headings.
        HeadingCount = 9,
    };

    // What a tree row stands for (kept in the row's node).
    enum RowKind : int
    {
        ROW_NONE = 0,
        ROW_ROOM = 1,
        ROW_GAME = 2,
        ROW_PLAYER = 3,
    };

    // Whom a row of the chat-target list sends to.
    enum ChatTargetKind : int
    {
        CHAT_TO_ROOM = 0,
        CHAT_TO_GAME = 1,
        CHAT_TO_PLAYER = 2,
    };
    struct ChatTarget
    {
        int kind = CHAT_TO_ROOM;
        // The player's full name for CHAT_TO_PLAYER.
        std::string name;
    };

    // A lobby covering the top shell's screen; the network session adds it as its child.
    CLobbyShell();
    ~CLobbyShell() override;

    // Overrides.
    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnMessage(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;
    bool OnDone() override;

    // Operations the variants fill in, in slot order.
    virtual void CreateTabs() {}
    virtual void SelectChannel(int channel) {}
    virtual void CreateCommandButtons() {}
    virtual void ShowControls();
    virtual void HideControls();
    virtual void ResetChatTargets();
    virtual void SetChatTarget(const CString& name);
    virtual void RefreshTree() {}
    virtual void ShowRoomListState();
    virtual void ShowRoomState();
    virtual void ShowGameState();

    // The dialogs of the lobby, each opened through one operation. This build has none of them:
    // each says so (the room password is then not given, so the room is not joined).
    virtual void ShowCreateRoom(bool tournament);
    void OnRoomCreated();
    virtual void ShowSearch();
    virtual void ShowBuddies();
    virtual void AddContact(const CString& name);
    // Asks for a room's password; false when none was given (cancelled).
    virtual bool AskRoomPassword(const CString& room, CString& password);

    // Steps of the lobby.
    void SetLobbyState(int state);
    void TraceGames();
    void RefreshPlayers();
    void RefreshRooms();
    bool CanJoinSelectedGame();
    void OnTreeSelection();
    void OnPlayerSelection();
    void UpdateChatRecipients();
    void JoinSelectedRoom();
    void JoinSelectedGame();
    void CreateOrLeaveGame();
    void LeaveCurrentGame();
    void OpenCreateRoom();
    void OpenSearch();
    void OpenBuddies();
    void AddSelectedToContacts();
    void InviteSelectedPlayer();
    void RemoveSelectedPlayer();
    // Answers whether the invitation was taken up (false: it is for the game the player is in).
    bool OnInvitation(const std::string& game);
    void StartGame();
    void LeaveRoom();
    void AddChatLine(const char* text, bool mark);
    // Whether the top shell has left the front end (a round is loaded or played).
    bool IsOutsideFrontEnd();
    bool IsRememberedPlayer(const char* name);

    // What the lobby shows and holds.
    int GetLobbyState() const { return m_lobbyState; }
    int GetCurrentChannel() const { return m_currentChannel; }
    const std::string& GetCurrentGameName() const { return m_currentGameName; }
    CExpandListBoxShell* GetTree() const { return m_tree; }
    CGraphicListBoxShell* GetPlayerList() const { return m_playerList; }
    LobbyPlayerListTextInfo* GetPlayerListInfo() const { return m_playerInfo; }
    CEditTextShell* GetChatInput() const { return m_chatInput; }
    CChatListShell* GetChatHistory() const { return m_chatHistory; }
    ComboBoxShell* GetChatTargetList() const { return m_chatTargets; }
    const std::vector<ChatTarget>& GetChatTargets() const { return m_chatTargetRows; }
    const std::vector<int>& GetChatRecipients() const { return m_chatRecipients; }
    CPushButtonShell* GetButton(int id) const;
    // Whether a button would take a click: enabled, or enabled once it is shown again.
    bool IsButtonEnabled(int id) const;
    AnimatedText* GetHeading(int textId) const;
    AnimatedText* GetTitle() const { return m_title; }
    ShowAnimate* GetChannelPicture() const { return m_channelPicture; }
    TabShell* GetTab(int index) const { return index >= 0 && index < 3 ? m_tabs[index] : nullptr; }
    TabShell* GetCurrentTab() const { return m_currentTab; }
    CRadioButtonShell* GetRadioButton(int index) const
    {
        return index >= 0 && index < 3 ? m_radioButtons[index] : nullptr;
    }
    // The selected tree row's kind and name (ROW_NONE and "" without one).
    int SelectedRowKind() const;
    std::string SelectedRowKey() const;

protected:
    // The 13 command buttons, both variants alike.
    void MakeCommandButtons();
    void EnableButton(int id, bool enabled, bool highlight = false);
    void ShowButton(int id);
    void HideButton(int id);
    bool IsButtonOnScreen(int id) const;
    // Removes every button that is on screen and deletes it.
    void DeleteCommandButtons();
    void ShowHeading(int textId, bool show);
    // Ends the lobby with a result.
    void Close(int result);
    void SetWaitCursor();
    // The chat-target rows: the fixed ones, then the chosen player (empty: none).
    void SetChatTargetRows(const std::vector<ChatTarget>& rows);
    // The steps of a change of channel that both lobbies take, in this order around their own.
    // First the chat goes back to its fixed targets, the channel's buttons go off and nothing
    // stays selected.
    void ClearForChannelChange();
    // The channel becomes the current one: its radio button shows it, however it was chosen, its
    // page takes the last one's place, and the channel picture (from firstPicture on) shows it.
    void MakeChannelCurrent(int channel, int firstPicture, int pictureValue);
    // Last the tree is emptied and the channel's page opened.
    void OpenChannelPage();
    // Whether the lobby is still open after a modal call that may have let it close.
    static bool StillOpen(const std::weak_ptr<bool>& alive);
    // The radio group's cell: the buttons must not outlive it.
    ControlCell m_radioCell = nullptr;

    CExpandListBoxShell* m_tree = nullptr;
    CGraphicListBoxShell* m_playerList = nullptr;
    LobbyPlayerListTextInfo* m_playerInfo = nullptr;
    CEditTextShell* m_chatInput = nullptr;
    CChatListShell* m_chatHistory = nullptr;
    CPushButtonShell* m_buttons[ButtonCount] = {};
    ShowAnimate* m_screenPicture = nullptr;
    ShowAnimate* m_listFrame = nullptr;
    ShowAnimate* m_chatFrame = nullptr;
    ShowAnimate* m_inputFrame = nullptr;
    ShowAnimate* m_channelPicture = nullptr;
    AnimatedText* m_title = nullptr;
    AnimatedText* m_headings[HeadingCount] = {};
    int m_currentChannel = -1;
    TabShell* m_tabs[3] = {};
    TabShell* m_currentTab = nullptr;
    CRadioButtonShell* m_radioButtons[3] = {};
    ComboBoxShell* m_chatTargets = nullptr;
    NetworkCommand m_network;
    std::string m_currentGameName;
    int m_lobbyState = LOBBY_STATE_NONE;
    std::vector<int> m_selectedPlayerIds;
    std::vector<int> m_chatRecipients;
    std::vector<ChatTarget> m_chatTargetRows;
    // The player chosen as the private chat target (empty: none).
    std::string m_chatTargetName;
    // Lives as long as the lobby; false once it has been closed or taken down.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_closing = false;

private:
    template <class Control> void DropLobbyControl(Control*& control)
    {
        DropControlShell(control);
        control = nullptr;
    }
    void DropControlShell(CAnimatedControlShell* control);
    void MakeControls();
    void SendTypedLine();
    // The tree row's node of the selection, null without one.
    const void* SelectedNode() const;
    std::string OwnName();
};
