#pragma once
// The network layer under NetworkCommand: one connection of a kind (LAN or Internet) that every
// NetworkCommand of the program shares, made by NetworkCommand::CreateConnection and ended by
// NetworkCommand::DestroyConnection.
//
// A service answers the lobby's questions (rooms, games, players), carries game packets between
// the machines of a game and queues what it receives as records: a game packet under its kind, a
// lobby event under its message id (1029, 1065-1082) with its event record as the payload. The
// session takes the records out one at a time in its step (NetworkCommand::HasMsg / GetMsg).
//
// Nothing here blocks: Poll runs the transport once (sockets ready now, timers due now) and
// returns. Every byte from outside is checked before it is queued (CheckIncoming).

#include "EngineTypes/NetworkPacket.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One received record: a game packet (its kind as the id) or a lobby event.
struct NetworkRecord
{
    int id = 0;
    std::unique_ptr<NetworkPacket> data;
};

// Lobby event ids as the shells receive them.
enum NetworkEventId : int
{
    NETEVENT_GAME_START = 1029,
    NETEVENT_CHAT_LINE = 1065,       // int32 mark (1 = marked), text from byte 4
    NETEVENT_PLAYERS_CHANGED = 1066, // no record
    NETEVENT_GAMES_CHANGED = 1067,   // no record
    NETEVENT_ROOMS_CHANGED = 1068,   // no record
    NETEVENT_JOINED_GAME = 1070,     // no record
    NETEVENT_INVITATION = 1074,      // int32, game name from byte 4
    NETEVENT_SERVER_ERROR = 1076,    // int32, text from byte 4
    NETEVENT_NOTICE = 1080,          // no record
    NETEVENT_SEARCH_RESULT = 1082,   // int32 status, name from 4, text from 20, text from 60
};

class NetworkService
{
public:
    enum Kind : int
    {
        KIND_NONE = 0,
        KIND_LAN = 1,
        KIND_INTERNET = 2,
    };

    // Sizes of the name buffers the lobby fills (with their terminating zero).
    static constexpr size_t kRoomNameSize = 44;
    static constexpr size_t kGameNameSize = 28;
    static constexpr size_t kPlayerNameSize = 28;
    // Bound on the records waiting to be taken: a peer that floods is not let grow the queue
    // without end (the oldest lobby events are dropped first, game packets never silently).
    static constexpr size_t kMaxQueuedRecords = 4096;

    virtual ~NetworkService();
    virtual Kind GetKind() const = 0;

    // ----- The connection -----
    // Starts connecting; false when it cannot even begin (no network, bad settings).
    virtual bool Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() = 0;
    // Sends the login; false when it could not be sent. The outcome comes later.
    virtual bool Login(const std::string& user, const std::string& password) = 0;
    // The same, creating the account first when it does not exist (a service without accounts
    // of its own just logs in). The outcome comes later, as for Login.
    virtual bool LoginCreatingAccount(const std::string& user, const std::string& password)
    {
        return Login(user, password);
    }
    virtual bool IsAuthenticated() = 0;
    virtual bool IsFailedValidation() = 0;
    // Why the last login did not get through, as far as the service can tell.
    enum LoginFailure : int
    {
        LOGIN_FAILURE_NONE = 0,      // none (yet), or the service cannot tell
        LOGIN_FAILURE_REFUSED = 1,   // the server refused the name or the password
        LOGIN_FAILURE_NO_SERVER = 2, // nothing to connect to at the server's address
        LOGIN_FAILURE_UNTRUSTED = 3, // the server's certificate is not one this machine trusts
        LOGIN_FAILURE_ENDED = 4,     // the server ended the connection before the login was done
        LOGIN_FAILURE_BAD_NAME = 5,  // a name the service cannot log in with (never sent)
    };
    virtual LoginFailure GetLoginFailure() { return LOGIN_FAILURE_NONE; }
    // Where the service logs in ("host:port"), "" for a service without a server.
    virtual std::string GetServerAddress() { return std::string(); }
    // Runs the transport once without blocking.
    virtual void Poll() = 0;

    // ----- Identity -----
    // This machine's client id (-1 before the login).
    virtual int OwnClientId() = 0;
    // The client id of a player in the lobby by name, -1 when unknown.
    virtual int ClientIdOf(const std::string& name) = 0;
    // The same among the players of the current room.
    virtual int RoomClientIdOf(const std::string& name) { return ClientIdOf(name); }
    // The host of the current game, or of a named game; -1 when there is none.
    virtual int HostId() = 0;
    virtual int HostIdOf(const std::string& game) = 0;
    // The id this machine's group has in the game (0 outside a game).
    virtual int LocalGameId() { return 0; }
    // The name a client goes by ("" when unknown).
    virtual std::string AliasOf(int clientId) = 0;

    // ----- Channels (Internet 0, 1, 2; LAN 1, 2) -----
    virtual int GetChannel() { return m_channel; }
    virtual void SetChannel(int channel) { m_channel = channel; }

    // ----- Rooms (the LAN has none) -----
    virtual int GetNumberOfRooms() { return 0; }
    virtual std::string GetRoomName(int) { return std::string(); }
    // Players in a room ("" = the current room).
    virtual int GetNumberOfPlayersInRoom(const std::string&) { return 0; }
    virtual std::string GetCurrentRoomName() { return std::string(); }
    virtual bool IsPasswordRequired(const std::string&) { return false; }
    virtual bool CreateRoom(const std::string&, const std::string&) { return false; }
    // A room with what its creator chose (RoomChoices, packed); a transport that keeps no choices
    // creates the room as CreateRoom does.
    virtual bool CreateRoomWithChoices(const std::string& name, const std::string& password, int)
    {
        return CreateRoom(name, password);
    }
    virtual bool JoinRoom(const std::string&, const std::string&) { return false; }
    virtual void LeaveRoom() {}

    // ----- Games (of the current room, or on the LAN) -----
    virtual int GetNumberOfGames() = 0;
    virtual std::string GetGameName(int index) = 0;
    virtual void UpdateGameList() = 0;
    virtual std::string GetCurrentGameName() = 0;
    virtual bool IsGameInProgress(const std::string& game) = 0;
    // The hole being played in a game, 0 before its first hole.
    virtual int GetGameHoleNumber(const std::string& game) = 0;
    virtual int GetNumberOfPlayersInGame(const std::string& game) = 0;
    // Where a game of the list is announced from, as a player tells its places apart: the name of
    // its host and the address it answers at ("" for this machine's own game), and whether another
    // place announced the same game before this one (a later place is another machine announcing
    // it, or the host's name from elsewhere). False where the service lists no places (its games
    // are the server's, one each).
    struct GamePlace
    {
        // The game's own name (a list entry of a game announced from several places names the
        // place as well).
        std::string game;
        std::string host;
        std::string address;
        bool later = false;
    };
    virtual bool GetGamePlace(const std::string&, GamePlace&) { return false; }
    virtual std::string GetPlayerNameInGame(const std::string& game, int index) = 0;
    virtual bool IsJoinAllowed() = 0;
    virtual bool CreateGame(const std::string& name, const std::string& password) = 0;
    virtual bool JoinGame(const std::string& name, const std::string& password) = 0;
    virtual void LeaveGame() = 0;
    // Whether a join that JoinGame began still waits for the host's answer (a transport whose
    // JoinGame answers at once never waits). The answer comes as NETEVENT_JOINED_GAME, or as
    // NETEVENT_SERVER_ERROR with the current game name emptied.
    virtual bool IsJoinPending() { return false; }
    // The host's reports of its game's progress to the service (joined, validated, hole played,
    // finished): what other lobbies show of the game.
    virtual bool SetGameInProgress(bool inProgress) = 0;
    virtual bool SetGameHoleNumber(int hole) = 0;
    virtual bool InvitePlayer(const std::string&) { return false; }
    virtual void InviteDecline(const std::string&) {}
    virtual bool RemovePlayerFromGame(int clientId) = 0;

    // ----- Players of the lobby (the room, or the LAN) -----
    virtual int GetNumberOfPlayers() = 0;
    virtual std::string GetRoomPlayerName(int index) = 0;
    // "" for any game.
    virtual bool IsPlayerInGame(const std::string& name, const std::string& game) = 0;
    virtual bool IsPlayerModerator(const std::string&) { return false; }

    // ----- Chat and search -----
    // To 0 (the room), -1 (everybody of the game) or one client.
    virtual bool SendChat(int target, const std::string& text) = 0;
    virtual bool ModeratorCommand(const std::string&, const std::string&) { return false; }
    virtual bool SearchUser(const std::string&) { return false; }
    // The player's contacts kept by the service (the Internet lobby's roster); false where the
    // service keeps none or refused.
    virtual bool AddContact(const std::string&) { return false; }
    virtual bool RemoveContact(const std::string&) { return false; }
    virtual std::vector<std::string> GetContacts() { return {}; }

    // ----- Game packets -----
    // Sends a packet's transmit bytes to one client of the game or to every other (-1).
    virtual bool SendBytes(int target, const uint8_t* bytes, size_t size) = 0;

    // ----- Received records -----
    bool HasRecord() const { return !m_records.empty(); }
    // Takes the oldest record out of the queue (the caller owns it from then on); false when
    // none waits. Records are taken out before they are delivered, so a modal box shown while
    // one is handled never sees the same record again.
    bool TakeRecord(NetworkRecord& out);

    // Every game packet received from another machine goes through here: the bytes are checked
    // (whole packet, the exact size of its kind, the sender a member of the game, kinds only the
    // host may send come from the host, golfer records only from the host or the golfer's owner),
    // the header's sender is set to the sender the transport vouches for, and the packet is
    // queued. False (and nothing queued) for anything refused.
    bool ReceivePacket(int sender, const uint8_t* bytes, size_t size);
    // Queues a lobby event with its record (may be empty).
    void QueueEvent(int id, const void* record, size_t size);
    void QueueEvent(int id) { QueueEvent(id, nullptr, 0); }
    // Events with an int32 and texts at fixed offsets, each text cut to fit and ended.
    void QueueTextEvent(int id, int32_t value, const std::string& text);
    // The text of a chat line: the sender, a colon and two blanks, then what was said (the lobby
    // copies a line from after its first ":  ", without the sender).
    static std::string ChatLineText(const std::string& sender, const std::string& said)
    {
        return sender + ":  " + said;
    }
    // A search result's status (the search dialogs name each): not seen online, online, in a room
    // (text 1 the room), in a game (text 1 the room, text 2 the game).
    enum SearchStatus : int32_t
    {
        SEARCH_OFFLINE = 0,
        SEARCH_ONLINE = 1,
        SEARCH_IN_ROOM = 2,
        SEARCH_IN_GAME = 3,
    };
    void QueueSearchResult(int32_t status, const std::string& name, const std::string& text1,
                           const std::string& text2);

    // Whether a client takes part in the current game (the host and its joined clients).
    virtual bool IsGameMember(int clientId) = 0;

    // The host's game settings (kind 2) are noted when they arrive, with the game they came in,
    // until a client's waiting screen takes the note: a screen that opens after they came still
    // knows that they are there. Taking answers true (and forgets the note) only for settings
    // that came in the named game.
    bool TakeGameSettingsArrival(const std::string& game);
    void ForgetGameSettingsArrival() { m_settingsArrived = false; }

    // ----- The one connection of the program -----
    static NetworkService* Current();
    // Makes the connection of a kind through the factory (or keeps the one that exists when it is
    // of that kind); false when none can be made.
    static bool CreateCurrent(int kind);
    static void DestroyCurrent();
    // Installs a connection made elsewhere (tests); the service is owned from then on.
    static void SetCurrent(std::unique_ptr<NetworkService> service);
    // What makes a connection of a kind; tests put their own in, null puts the program's back.
    using Factory = std::function<std::unique_ptr<NetworkService>(int kind)>;
    static void SetFactory(Factory factory);

protected:
    void PushRecord(NetworkRecord record);

    int m_channel = 1;

private:
    std::deque<NetworkRecord> m_records;
    bool m_settingsArrived = false;
    std::string m_settingsGame;
};

// The transports the program ships, one per kind (null when the kind is not one of them).
std::unique_ptr<NetworkService> MakeShippedNetworkService(int kind);
