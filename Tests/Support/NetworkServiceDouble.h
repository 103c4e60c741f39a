/*
 * Answers the connection interface from plain fields instead of sockets. The test fills the lobby
 * lists and result switches, and the program's queries read them back. Commands such as CreateGame
 * first append a text line to calls, then consult their result switch, and only then move
 * currentRoom, currentGame or hostId, so later queries see the step. Packet bytes go to sent
 * instead, and polls are merely counted. Nothing advances by itself: a login completes or a player
 * appears only when the test writes the field.
 */
#pragma once
// A network connection in memory for the tests of the screens and the session: the test sets
// the lobby it wants (rooms, games, players, who hosts), every call the program makes is logged
// as a line, and received records are queued with Receive*/QueueEvent as a transport would.
//
// Install one for a test with NetworkServiceDouble::Install(); it stays the program's connection
// until the returned guard goes (and NetworkCommand::CreateConnection keeps it while its kind
// matches).

#include "Engine/Network/NetworkService.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class NetworkServiceDouble : public NetworkService
{
public:
    // CreateGame fills this by position, so the field order matters. The players list here is
    // separate from Player::game; a test that needs both views to agree sets both.
    struct Game
    {
        std::string name;
        int host = 0;
        bool inProgress = false;
        int hole = 0;
        std::vector<std::string> players;
        std::string password;
    };
    struct Room
    {
        std::string name;
        int players = 0;
        std::string password;
    };
    struct Player
    {
        std::string name;
        int clientId = 0;
        std::string game;
        bool moderator = false;
    };

    explicit NetworkServiceDouble(Kind kind = KIND_LAN) : m_kind(kind) {}

    // Makes a double the program's connection, and takes it away again when the guard goes.
    struct Guard
    {
        NetworkServiceDouble* service;
        ~Guard()
        {
            // Both are cleared whatever was installed before; nothing earlier is put back. The
            // service pointer must not be used after this.
            NetworkService::SetFactory(nullptr);
            NetworkService::SetCurrent(nullptr);
        }
        NetworkServiceDouble* operator->() const { return service; }
    };
    // Keep the result in a variable: an ignored guard is destroyed at the end of the statement and
    // takes the double away at once. Do not copy it either, since each copy clears the connection
    // when it goes.
    static Guard Install(Kind kind = KIND_LAN)
    {
        auto owned = std::make_unique<NetworkServiceDouble>(kind);
        // Taken before the move below, which leaves owned empty; the guard only borrows the
        // object.
        NetworkServiceDouble* raw = owned.get();
        NetworkService::SetCurrent(std::move(owned));
        // A session that asks for a connection of the double's kind keeps the double.
        NetworkService::SetFactory([](int) { return std::unique_ptr<NetworkService>(); });
        return Guard{raw};
    }

    // ----- What the test sets -----
    Kind m_kind;
    bool connectResult = true;
    // The login calls only report that the request went out. authenticated, failedValidation and
    // loginFailure keep their values until the test changes them.
    bool loginSent = true;
    bool authenticated = false;
    bool failedValidation = false;
    LoginFailure loginFailure = LOGIN_FAILURE_NONE;
    std::string serverAddress;
    bool connected = false;
    int ownId = 1;
    int hostId = -1;
    int localGameId = 0;
    // Only IsJoinAllowed reads this; JoinGame goes by joinResult alone.
    bool joinAllowed = true;
    // Shared by CreateRoom and CreateGame; a refused call still leaves its line in calls.
    bool createResult = true;
    bool joinResult = true;
    // The answer of chat, moderator commands, searches and raw sends alike; a send that reports
    // failure is recorded all the same.
    bool sendResult = true;
    std::string currentRoom;
    std::string currentGame;
    std::vector<Room> rooms;
    std::vector<Game> games;
    std::vector<Player> players;
    std::vector<int> members; // clients of the current game besides this one

    // ----- What the program did -----
    std::vector<std::string> calls;
    struct Sent
    {
        int target;
        std::vector<uint8_t> bytes;
    };
    std::vector<Sent> sent;
    int polls = 0;

    // Compares whole lines, so arguments and spaces count: CreateRoom with the name Lobby and an
    // empty password is logged as "CreateRoom Lobby " with a space at the end, and the line
    // without that space does not match.
    bool Called(const std::string& line) const
    {
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    }

    // A record arrives as a transport would give it.
    bool ReceiveFrom(int sender, const NetworkPacket& packet)
    {
        return ReceivePacket(sender, packet.GetTransmitData(), packet.GetTransmitSize());
    }

    // ----- NetworkService -----
    Kind GetKind() const override { return m_kind; }
    bool Connect() override
    {
        calls.push_back("Connect");
        connected = connectResult;
        return connectResult;
    }
    void Disconnect() override
    {
        calls.push_back("Disconnect");
        connected = false;
    }
    bool IsConnected() override { return connected; }
    bool Login(const std::string& user, const std::string& password) override
    {
        calls.push_back("Login " + user + " " + password);
        return loginSent;
    }
    bool LoginCreatingAccount(const std::string& user, const std::string& password) override
    {
        calls.push_back("LoginCreatingAccount " + user + " " + password);
        return loginSent;
    }
    bool IsAuthenticated() override { return authenticated; }
    bool IsFailedValidation() override { return failedValidation; }
    LoginFailure GetLoginFailure() override { return loginFailure; }
    std::string GetServerAddress() override { return serverAddress; }
    void Poll() override { ++polls; }

    int OwnClientId() override { return ownId; }
    int ClientIdOf(const std::string& name) override
    {
        for (const Player& player : players)
            if (player.name == name)
                return player.clientId;
        return -1;
    }
    int HostId() override { return hostId; }
    int HostIdOf(const std::string& game) override
    {
        const Game* found = FindGame(game);
        return found ? found->host : -1;
    }
    int LocalGameId() override { return localGameId; }
    std::string AliasOf(int clientId) override
    {
        for (const Player& player : players)
            if (player.clientId == clientId)
                return player.name;
        return std::string();
    }

    int GetNumberOfRooms() override { return static_cast<int>(rooms.size()); }
    std::string GetRoomName(int index) override
    {
        return index >= 0 && index < GetNumberOfRooms() ? rooms[index].name : std::string();
    }
    // An empty name asks about the current room: with currentRoom "Lobby" and a Lobby entry of 3
    // players, it gives 3. A room that is not listed counts 0.
    int GetNumberOfPlayersInRoom(const std::string& room) override
    {
        for (const Room& r : rooms)
            if (r.name == (room.empty() ? currentRoom : room))
                return r.players;
        return 0;
    }
    std::string GetCurrentRoomName() override { return currentRoom; }
    bool IsPasswordRequired(const std::string& room) override
    {
        for (const Room& r : rooms)
            if (r.name == room)
                return !r.password.empty();
        return false;
    }
    bool CreateRoom(const std::string& name, const std::string& password) override
    {
        calls.push_back("CreateRoom " + name + " " + password);
        if (!createResult)
            return false;
        // The creator is counted as the room's one player. Duplicate names are not refused, and
        // the lookups then find the earlier entry.
        rooms.push_back(Room{name, 1, password});
        currentRoom = name;
        return true;
    }
    // Neither the room list nor the password is consulted; joinResult alone decides, so a test of
    // a wrong password sets it to false.
    bool JoinRoom(const std::string& name, const std::string& password) override
    {
        calls.push_back("JoinRoom " + name + " " + password);
        if (!joinResult)
            return false;
        currentRoom = name;
        return true;
    }
    void LeaveRoom() override
    {
        calls.push_back("LeaveRoom");
        currentRoom.clear();
    }

    // Where each listed game is announced from (a LAN's); a game not named here has no place.
    std::vector<std::pair<std::string, GamePlace>> places;
    bool GetGamePlace(const std::string& game, GamePlace& place) override
    {
        for (const auto& entry : places)
            if (entry.first == game)
            {
                place = entry.second;
                return true;
            }
        return false;
    }
    int GetNumberOfGames() override { return static_cast<int>(games.size()); }
    std::string GetGameName(int index) override
    {
        return index >= 0 && index < GetNumberOfGames() ? games[index].name : std::string();
    }
    void UpdateGameList() override { calls.push_back("UpdateGameList"); }
    std::string GetCurrentGameName() override { return currentGame; }
    bool IsGameInProgress(const std::string& game) override
    {
        const Game* found = FindGame(game);
        return found && found->inProgress;
    }
    int GetGameHoleNumber(const std::string& game) override
    {
        const Game* found = FindGame(game);
        return found ? found->hole : 0;
    }
    // Counts Game::players, which CreateGame leaves empty: a game just created has 0 players until
    // the test adds some.
    int GetNumberOfPlayersInGame(const std::string& game) override
    {
        const Game* found = FindGame(game);
        return found ? static_cast<int>(found->players.size()) : 0;
    }
    std::string GetPlayerNameInGame(const std::string& game, int index) override
    {
        const Game* found = FindGame(game);
        return found && index >= 0 && index < static_cast<int>(found->players.size()) ? found->players[index]
                                                                                       : std::string();
    }
    bool IsJoinAllowed() override { return joinAllowed; }
    bool CreateGame(const std::string& name, const std::string& password) override
    {
        calls.push_back("CreateGame " + name + " " + password);
        if (!createResult)
            return false;
        games.push_back(Game{name, ownId, false, 0, {}, password});
        currentGame = name;
        hostId = ownId;
        return true;
    }
    bool JoinGame(const std::string& name, const std::string& password) override
    {
        calls.push_back("JoinGame " + name + " " + password);
        if (!joinResult)
            return false;
        currentGame = name;
        // Looked up in games, so joining a game the test did not list succeeds with a host id of
        // -1.
        hostId = HostIdOf(name);
        return true;
    }
    // The entry stays in games; only this client's own view of being in a game ends.
    void LeaveGame() override
    {
        calls.push_back("LeaveGame");
        currentGame.clear();
        hostId = -1;
    }
    bool SetGameInProgress(bool inProgress) override
    {
        calls.push_back(std::string("SetGameInProgress ") + (inProgress ? "1" : "0"));
        // When the current game is not in the list there is nothing to mark, yet the call is
        // logged and succeeds.
        if (Game* found = FindGame(currentGame))
            found->inProgress = inProgress;
        return true;
    }
    bool SetGameHoleNumber(int hole) override
    {
        calls.push_back("SetGameHoleNumber " + std::to_string(hole));
        if (Game* found = FindGame(currentGame))
            found->hole = hole;
        return true;
    }
    bool InvitePlayer(const std::string& name) override
    {
        calls.push_back("InvitePlayer " + name);
        return true;
    }
    void InviteDecline(const std::string& game) override { calls.push_back("InviteDecline " + game); }
    // Only logs the request; members and the player lists keep the client until the test takes it
    // out.
    bool RemovePlayerFromGame(int clientId) override
    {
        calls.push_back("RemovePlayerFromGame " + std::to_string(clientId));
        return true;
    }

    int GetNumberOfPlayers() override { return static_cast<int>(players.size()); }
    std::string GetRoomPlayerName(int index) override
    {
        return index >= 0 && index < GetNumberOfPlayers() ? players[index].name : std::string();
    }
    // Goes by Player::game, and an empty game name asks whether the player is in any game at all.
    // For a player whose game is "Open", both an empty name and "Open" give true, while "Other"
    // gives false.
    bool IsPlayerInGame(const std::string& name, const std::string& game) override
    {
        for (const Player& player : players)
            if (player.name == name)
                return game.empty() ? !player.game.empty() : player.game == game;
        return false;
    }
    bool IsPlayerModerator(const std::string& name) override
    {
        for (const Player& player : players)
            if (player.name == name)
                return player.moderator;
        return false;
    }

    bool SendChat(int target, const std::string& text) override
    {
        calls.push_back("SendChat " + std::to_string(target) + " " + text);
        return sendResult;
    }
    bool ModeratorCommand(const std::string& command, const std::string& argument) override
    {
        calls.push_back("ModeratorCommand " + command + " " + argument);
        return sendResult;
    }
    bool SearchUser(const std::string& name) override
    {
        calls.push_back("SearchUser " + name);
        return sendResult;
    }
    bool SendBytes(int target, const uint8_t* bytes, size_t size) override
    {
        // The bytes are copied, so the caller's buffer need not outlive the call.
        sent.push_back(Sent{target, std::vector<uint8_t>(bytes, bytes + size)});
        return sendResult;
    }
    // The host counts as a member even when members does not name it; the own id counts only if it
    // is the host or listed.
    bool IsGameMember(int clientId) override
    {
        return clientId == hostId || std::find(members.begin(), members.end(), clientId) != members.end();
    }

    // The kinds of the packets sent so far, in order.
    std::vector<uint32_t> SentKinds() const
    {
        std::vector<uint32_t> kinds;
        for (const Sent& s : sent)
        {
            // Each record is decoded afresh from its bytes. One that does not decode gives kind 0,
            // which keeps the positions in line with sent.
            std::unique_ptr<NetworkPacket> packet(NetworkPacket::FromTransmitData(s.bytes.data(), s.bytes.size()));
            kinds.push_back(packet ? packet->GetType() : 0);
        }
        return kinds;
    }

private:
    // The pointer leads into the games vector, so it holds only until that list changes, as by the
    // push_back in CreateGame. The first game of a name wins, and null means none is listed.
    Game* FindGame(const std::string& name)
    {
        for (Game& game : games)
            if (game.name == name)
                return &game;
        return nullptr;
    }
};
