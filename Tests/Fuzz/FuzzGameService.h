/*
 * Answers the network service interface with fixed replies and four values given at construction,
 * without touching a network. Packet handling can ask who it is, who hosts and who belongs to the
 * game, and gets the same replies on each run. Calls that would change the connection or the game
 * store nothing, so they never alter a later answer.
 */
#pragma once
// A connection in a game for the fuzz targets that feed game packets: this machine, its host and
// the other members are client ids 1 to `members`; the lobby around the game is empty.

#include "Engine/Network/NetworkService.h"

#include <string>

namespace Fuzz
{
class GameService : public NetworkService
{
public:
    // The ids are not checked against the member count, so the caller picks a consistent set. With
    // own 1, host 2 and members 4, ids 1 to 4 are members, while 0 and 5 are not.
    GameService(int own, int host, int members, bool sends) : m_own(own), m_host(host), m_members(members), m_sends(sends)
    {
    }

    Kind GetKind() const override { return KIND_LAN; }
    bool Connect() override { return true; }
    void Disconnect() override {}
    bool IsConnected() override { return true; }
    bool Login(const std::string&, const std::string&) override { return true; }
    bool IsAuthenticated() override { return true; }
    bool IsFailedValidation() override { return false; }
    void Poll() override {}
    int OwnClientId() override { return m_own; }
    int ClientIdOf(const std::string&) override { return -1; }
    int HostId() override { return m_host; }
    int HostIdOf(const std::string&) override { return m_host; }
    std::string AliasOf(int) override { return std::string(); }
    int GetNumberOfGames() override { return 1; }
    std::string GetGameName(int) override { return "Links"; }
    void UpdateGameList() override {}
    std::string GetCurrentGameName() override { return "Links"; }
    bool IsGameInProgress(const std::string&) override { return true; }
    int GetGameHoleNumber(const std::string&) override { return 1; }
    int GetNumberOfPlayersInGame(const std::string&) override { return m_members; }
    std::string GetPlayerNameInGame(const std::string&, int) override { return std::string(); }
    bool IsJoinAllowed() override { return false; }
    bool CreateGame(const std::string&, const std::string&) override { return false; }
    bool JoinGame(const std::string&, const std::string&) override { return false; }
    void LeaveGame() override {}
    // Reports success but keeps nothing: IsGameInProgress still answers true after a call with
    // false, and the hole number likewise stays 1.
    bool SetGameInProgress(bool) override { return true; }
    bool SetGameHoleNumber(int) override { return true; }
    bool RemovePlayerFromGame(int) override { return false; }
    int GetNumberOfPlayers() override { return 0; }
    std::string GetRoomPlayerName(int) override { return std::string(); }
    bool IsPlayerInGame(const std::string&, const std::string&) override { return false; }
    bool SendChat(int, const std::string&) override { return false; }
    // The bytes are dropped whatever the target id; m_sends only decides whether the caller sees
    // success or failure, so both paths can be run.
    bool SendBytes(int, const uint8_t*, size_t) override { return m_sends; }
    // Both ends count, so zero and negative ids are refused, and with no members every id is.
    bool IsGameMember(int clientId) override { return clientId >= 1 && clientId <= m_members; }

    int m_own;
    int m_host;
    int m_members;
    bool m_sends;
};
} // namespace Fuzz
