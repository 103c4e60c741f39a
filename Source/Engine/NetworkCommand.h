#pragma once
// The engine's network layer as the program uses it: a small object, built where needed; every
// copy works on the one connection of the program (NetworkService::Current), made by the network
// session with CreateConnection. Without a connection this machine is alone: it is its own host,
// nothing is sent and every lobby question answers "none".
//
// Results of type unsigned long mean success when non-zero. Name buffers are filled with a
// terminating zero and cut to their size (rooms 44 bytes, games and players 28).

#include "Engine/Commands.h"
#include "Engine/Network/NetworkService.h"

#include <cstddef>
#include <string>

class NetworkPacket;
class NetworkService;

// What the creator of a room chose, each a row of its choice list counted from 1 (0: not
// chosen), packed into one int of four bits each for NetworkCommand::CreateRoom.
struct RoomChoices
{
    int skill = 0;          // 1-4 a level, 5 any
    int swing = 0;          // 1-4 a swing, 5 any
    int tee = 0;            // 1-5 a tee, 6 any
    int playersAllowed = 0; // 1 no limit, 2-7 that many players
    int rounds = 0;         // 1-6 rounds
    int scoring = 0;        // 1 stroke play, 2 match play, 3 skins
    int entry = 0;          // 1 open to all, 2 by invitation

    int Pack() const
    {
        const int fields[7] = {skill, swing, tee, playersAllowed, rounds, scoring, entry};
        int packed = 0;
        for (int i = 0; i < 7; ++i)
            packed |= (fields[i] & 0xF) << (4 * i);
        return packed;
    }
    static RoomChoices Unpack(int packed)
    {
        RoomChoices c;
        int* fields[7] = {&c.skill, &c.swing, &c.tee, &c.playersAllowed, &c.rounds, &c.scoring, &c.entry};
        for (int i = 0; i < 7; ++i)
            *fields[i] = (packed >> (4 * i)) & 0xF;
        return c;
    }
    // The most players the room takes, 0 for no limit (or not chosen).
    int MaxPlayers() const { return playersAllowed >= 2 && playersAllowed <= 7 ? playersAllowed : 0; }
};

class NetworkCommand : public DCommand
{
public:
    enum : int
    {
        // The client id of a machine outside any network session.
        NoSession = -1,
        // Targets of Send and SendChat.
        TargetEverybody = -1,
        TargetRoom = 0,
    };

    // ----- The connection (1 LAN, 2 Internet) -----
    bool CreateConnection(int type);
    void DestroyConnection();
    unsigned long Connect();
    void Disconnect();
    unsigned long Login(const char* user, const char* password);
    // Login, creating the account on the way when it does not exist yet (the login screen's
    // "new account").
    unsigned long LoginCreatingAccount(const char* user, const char* password);
    bool IsAuthenticated();
    bool IsFailedValidation();
    // Why the login did not get through (NetworkService::LoginFailure), 0 when it did not fail or
    // nobody can tell; and the server it went to ("" when none).
    int GetLoginFailure();
    std::string GetServerAddress();
    bool IsConnected();
    // The connection's kind, 0 without one.
    int GetConnectionType();

    // ----- Identity -----
    // The client id of a machine (-1: this one), or of a player by name.
    int GetClientId(int machine = -1);
    int GetClientId(const char* name);
    int GetRoomClientId(const char* name);
    // The host of the current game, or of a named game.
    int GetHostId();
    int GetHostId(const char* game);
    bool IsGameHost() { return GetClientId(-1) == GetHostId(); }
    int GetLocalGameId();
    // Whether a client takes part in the current game (false without a connection).
    bool IsGameMember(int clientId);
    // The alias of a client into a buffer of a size; false (and an empty text) when unknown.
    bool GetPlayerAlias(char* buffer, size_t size, int clientId);

    // ----- Channels -----
    int GetChannel();
    void SetChannel(int channel);

    // ----- Rooms -----
    int GetNumberOfRooms();
    unsigned long GetRoomName(char* buffer, int index); // 44 bytes
    int GetNumberOfPlayersInRoom(const char* room);     // null: the current room
    void GetCurrentRoomName(std::string& name);
    bool IsPasswordRequired(const char* room);
    // choices: what the creator chose for the room (RoomChoices::Pack), 0 for nothing.
    unsigned long CreateRoom(const char* name, const char* password, int choices);
    unsigned long JoinRoom(const char* name, const char* password, bool announce);
    void LeaveRoom();

    // ----- Games -----
    int GetNumberOfGames();
    unsigned long GetGameName(char* buffer, int index); // 28 bytes
    void UpdateGameList();
    void GetCurrentGameName(std::string& name);
    bool IsGameInProgress(const char* game);
    bool IsGameInProgress();
    int GetGameHoleNumber(const char* game);
    int GetNumberOfPlayersInGame(const char* game);
    // Where a listed game is announced from (NetworkService::GetGamePlace); false where the
    // service lists no places.
    bool GetGamePlace(const char* game, NetworkService::GamePlace& place);
    unsigned long GetPlayerNameInGame(char* buffer, const char* game, int index); // 28 bytes
    bool IsJoinAllowed();
    unsigned long CreateGame(const char* name, const char* password, int flags);
    unsigned long JoinGame(const char* name, const char* password);
    void LeaveGame();
    unsigned long InvitePlayer(const char* name);
    void InviteDecline(const char* game);
    unsigned long RemovePlayerFromGame(int clientId, bool notify);

    // ----- The game's progress, reported to the service -----
    unsigned long SendGameJoin();
    unsigned long SendGameValidate();
    unsigned long SendGameUpdate();
    unsigned long SendGameFinal();
    // A client takes the host's game settings (already copied into its settings) as the game's.
    void SetGameSettings();
    // Sends the selected golfers, and the game settings, to a machine (-1: every machine).
    // False when nothing could be sent.
    bool SendPlayerList(int machine);
    bool SendGameSettings(int machine);

    // ----- Players of the lobby -----
    int GetNumberOfPlayers();
    unsigned long GetRoomPlayerName(char* buffer, int index); // 28 bytes; 0 = skip the row
    bool IsPlayerInGame(const char* name, const char* game);  // game null: any game
    bool IsPlayerModerator(const char* name);

    // ----- Chat and search -----
    unsigned long SendChat(int target, const char* text);
    unsigned long ModeratorCommand(const char* command, const char* argument);
    unsigned long SearchUser(const char* name);
    // The contacts the service keeps for the player (the Internet lobby's roster).
    unsigned long AddContact(const char* name);
    unsigned long RemoveContact(const char* name);

    // ----- Game packets and received records -----
    // Sends a packet to one machine or every other (-1).
    unsigned long Send(int target, const NetworkPacket& packet);
    // Sends a bare message id (with an optional payload) as a packet of that kind.
    unsigned long Send(int target, int id, size_t size, const void* data);
    // Runs the connection once and answers whether a received record waits.
    bool HasMsg();
    // Runs the connection once in the middle of a long step (a level's load, the drawing of its
    // hole prepared): what came is read and queued for the step after, keep-alives and the
    // server's pings are answered, and nothing is delivered. The other machines then never hear
    // this one fall silent while it is busy.
    static void Serve();
    // Takes the oldest received record out: its id into *id and the record (a NetworkPacket the
    // caller deletes) into *data; false when none waits.
    bool GetMsg(int* id, NetworkPacket** data);

private:
    static NetworkService* Service();
};
