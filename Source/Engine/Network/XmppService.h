#pragma once
// The Internet lobby: a NetworkService (kind 2) that speaks XMPP to a standard server (Prosody,
// ejabberd, ...) through libstrophe, polled from the program's loop (no thread of its own).
//
// How the lobby maps onto the protocol (XmppWire.h gives the names on the wire):
// - login: the account user@domain, over TLS (mandatory, the server's certificate checked) with
//   the server's SASL login (SCRAM when the server offers it); with LoginCreatingAccount the
//   account is first registered in-band (XEP-0077), over TLS as well, and an existing account is
//   then simply logged in to;
// - rooms: multi-user chat rooms of the server's MUC service (password rooms are the service's);
//   the players of a room are its occupants; chat is the room's group messages, a line to one
//   player a private message of the room, a moderator command the room's roles (the server
//   decides whether the sender may);
// - a game: a hidden room of its own on the same service whose owner is the host; the host keeps
//   the game's state (in progress, hole, open to joins) in its subject and on its presence in the
//   lobby room, where every player of the room sees it; game packets: messages of the game room,
//   the sender being the occupant the server names;
// - a player is the account the room shows behind a nick (the server vouches for it), whatever the
//   nick: a room that hides the accounts is left, and a player whose name another account holds as
//   its nick joins under another nick of its own and is told who holds it. The client id
//   is this connection's own handle for that account, handed out when it is first seen (this
//   login's own account first) and kept while the login lasts; an occupant whose account the room
//   does not show gets one of its own, never an account's. No two are the same, whatever the names,
//   so no name can stand for another account or hide it. The ids of a player list travel as the
//   accounts they stand for (XmppWire.h), and each receiver puts its own ids in their place;
// - invitations: direct invitations (XEP-0249) -> event 1074; contacts: the roster;
// - search: the occupants this connection sees and the roster answer at once, then the server's
//   user directory (XEP-0055 jabber:iq:search, Prosody's mod_vjud) adds the accounts whose vCard
//   nickname holds the text (at least 2 characters) when its answer comes; a server without the
//   directory leaves the local answer -> events 1082 (the status NetworkService::SearchStatus:
//   offline or not seen, online, in a room, in a game; text 1 the room, text 2 the game). So that
//   others find it, a login publishes the account's vCard (vcard-temp, NICKNAME = the account
//   name) when the server holds none or another nickname;
// - a contact's online status: presence subscriptions, asked for and granted to contacts only, so
//   that two players see each other online once each has the other among the contacts (a player
//   who keeps somebody as a contact learns nothing about them that they did not agree to).
//
// Settings (environment; each has a default):
//   PARVELLA_LOBBY_DOMAIN  the XMPP domain of the accounts (default "localhost")
//   PARVELLA_LOBBY_SERVER  the address to connect to (default: the domain)
//   PARVELLA_LOBBY_PORT    the client port (default 5222)
//   PARVELLA_LOBBY_MUC     the MUC service (default "conference." + the domain)
//   PARVELLA_LOBBY_CAFILE  a certificate file to trust besides the system's (a private server)
//   PARVELLA_LOBBY_SEARCH  the user directory's JID (default: the domain, where mod_vjud serves it
//                          when it is loaded on the host; "search.<domain>" for a component)
//
// Requests that need the server's answer before the lobby goes on (joining or creating a room or
// a game, a moderator command) wait for it inside the call, running the connection, at most
// kAnswerWaitMs; everything else is answered from what the connection has already heard.

#include "Engine/Network/NetworkService.h"
#include "Engine/Network/XmppWire.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _xmpp_ctx_t xmpp_ctx_t;
typedef struct _xmpp_conn_t xmpp_conn_t;

struct XmppSettings
{
    std::string server;
    int port = 5222;
    std::string domain;
    std::string mucDomain;
    std::string caFile;
    std::string searchService; // empty: the domain
    static XmppSettings FromEnvironment();
};

class XmppService : public NetworkService
{
public:
    static constexpr int kAnswerWaitMs = 8000;

    XmppService();
    explicit XmppService(const XmppSettings& settings);
    ~XmppService() override;
    XmppService(const XmppService&) = delete;
    XmppService& operator=(const XmppService&) = delete;

    Kind GetKind() const override { return KIND_INTERNET; }

    bool Connect() override;
    void Disconnect() override;
    bool IsConnected() override;
    bool Login(const std::string& user, const std::string& password) override;
    bool LoginCreatingAccount(const std::string& user, const std::string& password) override;
    bool IsAuthenticated() override;
    bool IsFailedValidation() override;
    LoginFailure GetLoginFailure() override { return m_loginFailure; }
    std::string GetServerAddress() override;
    void Poll() override;

    int OwnClientId() override;
    int ClientIdOf(const std::string& name) override;
    int RoomClientIdOf(const std::string& name) override;
    int HostId() override;
    int HostIdOf(const std::string& game) override;
    std::string AliasOf(int clientId) override;

    void SetChannel(int channel) override;
    int GetNumberOfRooms() override;
    std::string GetRoomName(int index) override;
    int GetNumberOfPlayersInRoom(const std::string& room) override;
    std::string GetCurrentRoomName() override;
    bool IsPasswordRequired(const std::string& room) override;
    bool CreateRoom(const std::string& name, const std::string& password) override;
    bool JoinRoom(const std::string& name, const std::string& password) override;
    void LeaveRoom() override;

    int GetNumberOfGames() override;
    std::string GetGameName(int index) override;
    void UpdateGameList() override;
    std::string GetCurrentGameName() override;
    bool IsGameInProgress(const std::string& game) override;
    int GetGameHoleNumber(const std::string& game) override;
    int GetNumberOfPlayersInGame(const std::string& game) override;
    std::string GetPlayerNameInGame(const std::string& game, int index) override;
    bool IsJoinAllowed() override;
    bool CreateGame(const std::string& name, const std::string& password) override;
    bool JoinGame(const std::string& name, const std::string& password) override;
    void LeaveGame() override;
    bool SetGameInProgress(bool inProgress) override;
    bool SetGameHoleNumber(int hole) override;
    bool InvitePlayer(const std::string& name) override;
    void InviteDecline(const std::string& game) override;
    bool RemovePlayerFromGame(int clientId) override;

    int GetNumberOfPlayers() override;
    std::string GetRoomPlayerName(int index) override;
    bool IsPlayerInGame(const std::string& name, const std::string& game) override;
    bool IsPlayerModerator(const std::string& name) override;

    bool SendChat(int target, const std::string& text) override;
    bool ModeratorCommand(const std::string& command, const std::string& argument) override;
    bool SearchUser(const std::string& name) override;
    bool AddContact(const std::string& name) override;
    bool RemoveContact(const std::string& name) override;
    std::vector<std::string> GetContacts() override { return m_contacts; }

    bool SendBytes(int target, const uint8_t* bytes, size_t size) override;
    bool IsGameMember(int clientId) override;

    // Whether a name can be an account name here (what Login accepts).
    static bool IsValidUserName(const std::string& name);
    const XmppSettings& Settings() const { return m_settings; }
    // Runs the connection, waiting at most ms for something to arrive (tests and the waits of
    // the requests above; the program's loop uses Poll).
    void RunFor(int ms);
    // Sends a stanza as written (tests that play a misbehaving peer); nothing when offline.
    void SendRawStanza(const std::string& xml);
    // Tests and the fuzz targets: a session logged in as user with no server behind it. What the
    // lobby sends goes nowhere; each stanza given to Deliver reaches the handlers at a later run
    // of the connection (Poll, or a request waiting for its answer), one per run, as the server
    // would hand it over. A wait with nothing left to deliver ends as unanswered.
    bool StartOfflineSession(const std::string& user);
    void Deliver(const std::string& xml) { m_offlineFeed.push_back(xml); }
    size_t Undelivered() const { return m_offlineFeed.size(); }
    // Where the login's check of the account's vCard is: asked for, being published, published by
    // this login, already right on the server, or left alone (a server without vCards, a refusal).
    enum VCardState
    {
        VCARD_NONE,
        VCARD_ASKED,
        VCARD_PUBLISHING,
        VCARD_PUBLISHED,
        VCARD_CURRENT,
        VCARD_REFUSED,
    };
    VCardState OwnVCardState() const { return m_vcardState; }
    // Searches sent to the user directory whose answer has not come yet.
    size_t PendingSearches() const { return m_searches.size(); }
    // The MUC address of a lobby room or a game of a room.
    std::string RoomAddress(int channel, const std::string& room) const;
    std::string GameAddress(const std::string& room, const std::string& game) const;

private:
    struct Occupant
    {
        std::string nick;
        // The player's name: the account the room shows behind the nick (whatever the nick is),
        // or the bare nick of an occupant whose account the room does not show.
        std::string name;
        int id = -1;
        std::string role;
        std::string affiliation;
        bool vouched = false; // the room showed the account behind the nick
        bool hasGame = false;
        std::string game;
        bool gameHost = false;
        XmppWire::GameState gameState;
    };
    struct JoinedRoom
    {
        enum State
        {
            NONE,
            JOINING,
            JOINED,
            FAILED,
        };
        State state = NONE;
        std::string node;
        std::string name;
        std::string password;
        // The nick this connection asked for: the account name, or another one when somebody
        // else already sits under that name in the room.
        std::string ownNick;
        bool created = false;
        bool showsAccounts = false; // the room told this occupant that everyone sees the accounts
        std::string condition;
        std::vector<Occupant> occupants; // in the order they came
        // Members (their accounts) that left the running game: they are no longer its members,
        // whatever the room says of them until the server has taken their membership away.
        std::vector<std::string> leftMembers;
        // A player by name (an account's first, then an occupant without one).
        const Occupant* Find(const std::string& name) const;
        const Occupant* FindNick(const std::string& nick) const;
        const Occupant* FindId(int id) const;
    };
    struct RoomInfo
    {
        std::string node;
        std::string name;
        int channel = 1;
        int occupants = 0;
        bool password = false;
    };
    struct Invitation
    {
        std::string node;
        std::string password;
    };
    // A search sent to the user directory: the names already answered, when it was sent.
    struct PendingSearch
    {
        std::vector<std::string> answered;
        std::chrono::steady_clock::time_point sent;
    };
    static constexpr size_t kMaxPendingSearches = 16;
    static constexpr size_t kMaxAccountIds = 65536;

    friend struct XmppCallbacks;

    bool StartLogin(const std::string& user, const std::string& password, bool createAccount);
    bool StartClientConnection();
    bool StartRegistration();
    void OnAuthenticated();
    void OnConnectionEnded();
    // Why a connection that ended before the login was done ended: from how far it got, the
    // socket's error and the server's stream error (-1 when none).
    void NoteLoginEnd(int error, int streamError);
    void ForgetPassword();
    void HandleStanza(struct _xmpp_stanza_t* stanza);
    void HandlePresence(const XmppWire::Incoming& in);
    void HandleIqAnswer(struct _xmpp_stanza_t* stanza);
    void ReleaseEndedConnections();
    void DeliverNextOffline();

    // Sends an iq and waits for its answer; true for a result, false for an error or no answer
    // (the condition of an error into *condition).
    bool AskAndWait(struct _xmpp_stanza_t* iq, std::string* condition = nullptr);
    void AskRooms();
    bool WaitUntil(const std::function<bool()>& done, int ms);
    // Joins a room of the service, waiting for the answer; false when refused (the server's
    // condition into *condition) or unanswered.
    bool JoinMucRoom(JoinedRoom& room, const std::string& node, const std::string& name,
                     const std::string& password, std::string* condition = nullptr);
    bool JoinMucRoomAs(JoinedRoom& room, const std::string& node, const std::string& name,
                       const std::string& password, const std::string& nick, std::string* condition);
    void LeaveMucRoom(JoinedRoom& room);
    bool ConfigureRoom(const std::string& node, const std::string& name, const std::string& password,
                       bool listed, bool membersOnly = false);
    // The round starts: the machines in the game become its room's members and the room closes
    // to everybody else. False when the server would not close it.
    bool CloseGameRoom();
    // Takes away the membership of the game's members that have left the running round, so that
    // the server refuses their coming back (outside the library's callbacks: it waits for answers).
    void TakeLeftMemberships();
    // A login's client ids start afresh, its own account's first.
    void RestartClientIds();
    // The client id of an account (handed out on first sight); -1 once kMaxAccountIds are known.
    int AccountId(const std::string& name);
    // A client id never given before (an account's, or an occupant's whose account no room shows);
    // -1 when none is left.
    int NewClientId();
    // The account a client id stands for ("" for none, or for an occupant without an account).
    std::string AccountOfId(int id) const;
    // A packet's owners attribute as it goes out: the account of each machine id it carries ("" for
    // a packet without any); false when an id stands for no account.
    bool OwnersOf(const uint8_t* bytes, size_t size, std::string& owners) const;
    // A received packet's machine ids become this connection's ids of the accounts its owners name,
    // each an account the game's room shows; false when they cannot (a player list whose owners are
    // missing, do not fit, or name anybody else), before any id is handed out.
    // False, with why, for a packet whose owners cannot be taken.
    bool TakeOwners(std::vector<uint8_t>& bytes, const std::vector<std::string>& owners, std::string& why);
    bool SetContact(const std::string& name, bool keep);
    bool IsContact(const std::string& name) const;
    bool IsContactOnline(const std::string& name) const;
    void HandleContactPresence(const XmppWire::Incoming& in);
    void SendSubscription(const std::string& name, const char* type);
    // who: an occupant's nick for a role, an account for an affiliation.
    bool SetRoleOrAffiliation(const std::string& node, const std::string& who, const char* attribute,
                              const char* value, std::string* condition);
    void SendLobbyPresence();
    void SendGameSubject();
    void SendMessageTo(const std::string& to, const char* type, struct _xmpp_stanza_t* child,
                       const std::string* body);
    std::string RoomJid(const std::string& node) const;
    void ReportServerError(const std::string& condition);
    std::string SearchService() const;
    void AskDirectory(const std::string& text, std::vector<std::string> answered);
    void HandleSearchAnswer(struct _xmpp_stanza_t* stanza, PendingSearch& search);
    // Queues a search result once per search (answered: the names already given).
    void AnswerSearch(std::vector<std::string>& answered, const std::string& who, int status,
                      const std::string& room, const std::string& game);
    void HandleOwnVCard(struct _xmpp_stanza_t* stanza, bool ok);

    const Occupant* GameHostOccupant(const std::string& game) const;
    std::vector<const Occupant*> GamePlayers(const std::string& game) const;
    std::vector<const RoomInfo*> RoomsOfChannel() const;

    XmppSettings m_settings;
    xmpp_ctx_t* m_ctx = nullptr;
    xmpp_conn_t* m_conn = nullptr;
    std::vector<xmpp_conn_t*> m_ended;
    bool m_connectAsked = false;
    bool m_registering = false;
    bool m_startClientAfterRegistering = false;
    bool m_authenticated = false;
    bool m_failed = false;
    LoginFailure m_loginFailure = LOGIN_FAILURE_NONE;
    bool m_certificateRefused = false;
    // Whether the login's connection reached the server, and its stream was encrypted.
    bool m_loginReached = false;
    bool m_loginSecured = false;
    bool m_online = false;
    std::string m_user;
    std::string m_password;
    std::map<std::string, int> m_accountIds; // account name in lower case -> client id
    std::map<int, std::string> m_idAccounts;
    int m_nextClientId = 1;
    unsigned m_nextId = 1;
    std::map<std::string, struct _xmpp_stanza_t*> m_answers; // iq id -> copy of the answer
    std::string m_roomsQueryId;
    std::map<std::string, std::string> m_infoQueries; // iq id -> room node

    std::vector<RoomInfo> m_rooms;
    JoinedRoom m_room;
    JoinedRoom m_gameRoom;
    std::string m_gameName;
    bool m_gameHost = false;
    XmppWire::GameState m_gameState;
    bool m_gameSubjectSeen = false;
    std::vector<std::pair<std::string, std::string>> m_membershipsToTake; // (game room node, account)
    std::map<std::string, Invitation> m_invitations;
    std::vector<std::string> m_contacts;
    std::map<std::string, PendingSearch> m_searches; // iq id -> the search
    VCardState m_vcardState = VCARD_NONE;
    // The connections of each contact that are present (by the contact's name in lower case).
    std::map<std::string, std::vector<std::string>> m_contactsOnline;
    bool m_offlineSession = false;
    std::deque<std::string> m_offlineFeed;
};
