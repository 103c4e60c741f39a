#pragma once
// The LAN connection: network play between machines of one local network, with no server.
//
// A machine that creates a game hosts it: it listens on TCP and its clients connect to it. Every
// game packet goes to the host, which hands it to its own session and relays it to the other
// members (all of them, or the one it is meant for), stamped with the member it came from. Games
// are found by UDP: every logged-in machine sends a hello to the LAN's broadcast address about
// once a second (its alias, and for a host its game: name, in progress, hole, players, TCP port);
// a machine or game not heard from for a few seconds is forgotten. Nothing in a hello proves who
// sent it: a game announced from two places is listed once for each, named with the place's
// address ("Links @192.168.1.7"), the place heard first first and each later one marked as another
// machine announcing the same game, and the player chooses which to join.
//
// Client ids: each machine draws a random id when it logs in and keeps it; the host checks it
// against its game's members when the machine joins and answers the id the machine has in the
// game (another random one when it clashes). The login needs no password and sends none; the
// login name is the alias.
//
// Everything runs in Poll: the sockets never block, a connection in progress completes across
// polls, and there is no thread. A member that sends nothing (the machines send a keep-alive
// each second) for the drop bound, or whose bytes fail a check, is dropped: the others hear that
// it left (players changed, 1066) and it is no longer a member of the game.
//
// Settings (environment): PARVELLA_LAN_PORT the UDP port of the hellos (default 28350),
// PARVELLA_LAN_BROADCAST the address they go to (default 255.255.255.255; 127.255.255.255 keeps
// them on this machine), PARVELLA_LAN_GAME_PORT the TCP port a host listens on (default 0: any
// free port, which its hellos announce), PARVELLA_LAN_DROP_SECONDS how long a silent member is
// waited for (default 10, from 2 to 600).

#include "Engine/Network/LanFrames.h"
#include "Engine/Network/NetworkService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class LanService : public NetworkService
{
public:
    struct Settings
    {
        uint16_t discoveryPort = 28350;
        std::string broadcastAddress = "255.255.255.255";
        uint16_t gamePort = 0;
        // The machines a game takes, the host among them.
        int maxMembers = 4;
        uint32_t helloEveryMs = 1000;
        uint32_t keepAliveEveryMs = 1000;
        // A member (or the host) silent this long is dropped.
        uint32_t dropAfterMs = 10000;
        // A machine or game without a hello for this long is forgotten.
        uint32_t forgetAfterMs = 5000;
        // A connection that has not asked to join (or been answered) within this is closed.
        uint32_t joinWithinMs = 5000;
        // The clock, in milliseconds; the process clock when empty.
        std::function<uint32_t()> clock;
    };
    // The settings with the environment's values over the defaults.
    static Settings SettingsFromEnvironment();

    explicit LanService(Settings settings = SettingsFromEnvironment());
    ~LanService() override;

    Kind GetKind() const override { return KIND_LAN; }

    bool Connect() override;
    void Disconnect() override;
    bool IsConnected() override;
    bool Login(const std::string& user, const std::string& password) override;
    bool IsAuthenticated() override { return m_ownId > 0; }
    bool IsFailedValidation() override { return false; }
    void Poll() override;

    int OwnClientId() override { return m_ownId > 0 ? m_ownId : -1; }
    int ClientIdOf(const std::string& name) override;
    int HostId() override;
    int HostIdOf(const std::string& game) override;
    std::string AliasOf(int clientId) override;

    int GetNumberOfGames() override { return static_cast<int>(m_gameList.size()); }
    std::string GetGameName(int index) override;
    void UpdateGameList() override;
    std::string GetCurrentGameName() override { return m_game; }
    bool IsGameInProgress(const std::string& game) override;
    int GetGameHoleNumber(const std::string& game) override;
    int GetNumberOfPlayersInGame(const std::string& game) override;
    bool GetGamePlace(const std::string& game, GamePlace& place) override;
    std::string GetPlayerNameInGame(const std::string& game, int index) override;
    bool IsJoinAllowed() override;
    bool CreateGame(const std::string& name, const std::string& password) override;
    // Starts joining: false at once for a game that is unknown, full or running, or when the
    // connection cannot begin. The host's answer comes later: joined (1070), or refused (1076
    // with the reason, and the machine is in no game again).
    bool JoinGame(const std::string& name, const std::string& password) override;
    void LeaveGame() override;
    bool SetGameInProgress(bool inProgress) override;
    bool SetGameHoleNumber(int hole) override;
    bool RemovePlayerFromGame(int clientId) override;

    int GetNumberOfPlayers() override { return static_cast<int>(m_playerList.size()); }
    std::string GetRoomPlayerName(int index) override;
    bool IsPlayerInGame(const std::string& name, const std::string& game) override;

    // 0: everybody on the LAN; -1: everybody of the game (the LAN when in none); a client id:
    // that machine only (this machine's own id: the line comes back here).
    bool SendChat(int target, const std::string& text) override;
    bool SendBytes(int target, const uint8_t* bytes, size_t size) override;
    bool IsGameMember(int clientId) override;

    // ----- For tests and the finder -----
    // The clock the service's waits and bounds run on, in milliseconds: the settings' clock, else
    // real time (never the program's clock, which a steady run moves a refresh a frame).
    uint32_t ClockNow() const { return Now(); }
    // The TCP port this machine's game listens on (0 when it hosts none).
    uint16_t GamePort() const { return m_listenPort; }
    // Whether a join waits for the host's answer.
    bool IsJoinPending() override;
    // The members of the current game, this machine among them.
    std::vector<int> Members() const;

private:
    struct Connection;
    struct Machine
    {
        LanWire::Hello hello;
        uint32_t address = 0; // where its hellos came from (network order)
        uint32_t lastHeard = 0;
        // The order in which the games heard were first announced (the game of its hello).
        uint64_t announcedSince = 0;
    };
    // Where a machine is heard from: its number, the address of its hellos and the port of the
    // game it hosts (0 for none). Hellos cost nothing to forge, so one number announcing a game
    // from two places is two places, both shown, never one hidden behind the other.
    struct Place
    {
        uint64_t machine = 0;
        uint32_t address = 0;
        uint16_t port = 0;
        bool operator<(const Place& other) const
        {
            return machine != other.machine   ? machine < other.machine
                   : address != other.address ? address < other.address
                                              : port < other.port;
        }
    };
    struct Member
    {
        int id = 0;
        std::string alias;
    };

    uint32_t Now() const;
    const LanWire::Hello* HostedGame(const std::string& game) const;
    // The place that hosts a game as the list names it: a game announced from one place by its
    // name, a game announced from several places by the name of each place (GameEntryName); null
    // when nobody announces it, or for the bare name of a game several places announce (the
    // player chooses among them).
    const Machine* HostOf(const std::string& entry) const;
    // The places announcing a game, first announced first.
    std::vector<const Machine*> PlacesOf(const std::string& game) const;
    // A game's name in the list: its own name, or when several places announce it, its name cut
    // to make room for the place's address (and port, when another place shares the address).
    std::string GameEntryName(const Machine& place) const;
    void ReadDatagrams();
    void HandleHello(const LanWire::Hello& hello, uint32_t address);
    void HandleChatDatagram(const LanWire::ChatDatagram& chat);
    void ForgetSilentMachines();
    void RebuildLists();
    void SendHello();
    void SendDatagram(const std::vector<uint8_t>& bytes);

    void AcceptConnections();
    void ServiceConnection(Connection& connection);
    bool HandleFrame(Connection& connection, const LanWire::Frame& frame);
    bool HandleHostFrame(Connection& connection, const LanWire::Frame& frame);
    bool HandleClientFrame(Connection& connection, const LanWire::Frame& frame);
    void AnswerJoin(Connection& connection, const LanWire::Frame& frame);
    // Sends a frame's bytes; false when the connection is closed or its backlog too long.
    bool SendFrame(Connection& connection, const std::vector<uint8_t>& bytes);
    void Flush(Connection& connection);
    // Closes a connection, saying in the trace why (a break names its cause).
    void CloseConnection(Connection& connection, const char* why);
    void DropClosedConnections();
    void SendToMembers(const std::vector<uint8_t>& bytes, int except);
    Connection* ConnectionOf(int memberId);
    void MemberLeft(int id);
    void QueueChatLine(const std::string& alias, const std::string& text, bool privateLine);
    void JoinRefused(uint8_t answer);
    void EndGame();
    int NewClientId() const;
    bool Hosting() const { return m_listenFd >= 0; }

    Settings m_settings;
    uint64_t m_machine = 0;
    int m_udpFd = -1;
    uint32_t m_broadcast = 0;
    int m_ownId = 0;
    std::string m_alias;
    uint32_t m_lastHello = 0;
    bool m_helloDue = false;

    std::map<Place, Machine> m_machines;
    // The count of games announced so far, for each machine's announcedSince.
    uint64_t m_announcements = 0;
    std::vector<std::string> m_gameList;
    std::vector<std::string> m_playerList;
    std::string m_gamesState;

    // The current game, hosted here or joined.
    std::string m_game;
    bool m_inProgress = false;
    int m_hole = 0;
    int m_hostId = -1;
    std::vector<Member> m_members; // the host and every joined member, this machine among them
    int m_listenFd = -1;
    uint16_t m_listenPort = 0;
    std::vector<std::unique_ptr<Connection>> m_connections; // a host's clients, a client's host
    uint32_t m_lastKeepAlive = 0;
    // When the connections were last served (a long pause of this machine's own is traced: the
    // others hear nothing from it meanwhile, and may drop it).
    uint32_t m_lastPoll = 0;
    // The longest time between two runs of the connections while this machine was in a game.
    uint32_t m_longestPause = 0;
};
