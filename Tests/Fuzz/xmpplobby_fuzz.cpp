// The Internet lobby's handling of what the server delivers: a logged-in session with no server
// behind it is fed stanzas as the connection would hand them over, between the player's requests
// (joining and creating rooms and games, searches, chat, moderator commands), so that the answers
// the requests wait for and the ones that come later (room lists, searches, the vCard) are all
// reached. Whatever arrives, what the lobby shows stays within its bounds.
//
// The input is a list of steps separated by zero bytes; a step's first byte chooses what happens
// and the rest is its text (a stanza's XML, or a name).

#include "FuzzSupport.h"
#include "FuzzXmpp.h"

#include "Engine/Network/XmppService.h"
#include "Engine/Network/XmppWire.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
void CheckLobby(XmppService& lobby)
{
    for (int i = 0; i < lobby.GetNumberOfRooms(); ++i)
        Fuzz::Check(lobby.GetRoomName(i).size() < NetworkService::kRoomNameSize, "a room name within its bound");
    const int games = lobby.GetNumberOfGames();
    for (int i = 0; i < games; ++i)
    {
        const std::string game = lobby.GetGameName(i);
        Fuzz::Check(game.size() < NetworkService::kGameNameSize, "a game name within its bound");
        const int players = lobby.GetNumberOfPlayersInGame(game);
        for (int p = 0; p < players; ++p)
            Fuzz::Check(lobby.GetPlayerNameInGame(game, p).size() <= XmppWire::kMaxNameBytes,
                        "a player of a game named within the bound");
        lobby.GetGameHoleNumber(game);
        lobby.IsGameInProgress(game);
        lobby.HostIdOf(game);
    }
    for (int i = 0; i < lobby.GetNumberOfPlayers(); ++i)
    {
        const std::string name = lobby.GetRoomPlayerName(i);
        Fuzz::Check(name.size() <= XmppWire::kMaxNameBytes, "a player's name within its bound");
        lobby.IsPlayerModerator(name);
        Fuzz::Check(lobby.AliasOf(lobby.RoomClientIdOf(name)).size() <= XmppWire::kMaxNameBytes,
                    "an alias within its bound");
    }
    Fuzz::Check(lobby.PendingSearches() <= 16, "searches waiting for the directory are bounded");
    Fuzz::Check(lobby.GetContacts().size() <= 500, "contacts are bounded");
    NetworkRecord record;
    while (lobby.TakeRecord(record))
        Fuzz::Check(record.id != 0, "a record has an id");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::XmppContext(); // the library started once
    XmppSettings settings;
    settings.domain = "parvella.test";
    settings.server = "parvella.test";
    settings.mucDomain = "conference.parvella.test";
    XmppService lobby(settings);
    Fuzz::Check(lobby.StartOfflineSession("alice"), "an offline session starts");

    const char* text = reinterpret_cast<const char*>(data);
    size_t at = 0;
    int steps = 0;
    while (at < size && steps++ < 64)
    {
        const size_t end = std::find(text + at, text + size, '\0') - text;
        const uint8_t op = static_cast<uint8_t>(text[at]);
        const std::string arg(text + at + 1, end > at ? end - at - 1 : 0);
        at = end + 1;
        switch (op % 16)
        {
        case 0:
        case 1:
        case 2:
        case 3:
            lobby.Deliver(arg);
            break;
        case 4:
            lobby.Poll();
            break;
        case 5:
            lobby.JoinRoom(arg, std::string());
            break;
        case 6:
            lobby.CreateRoom(arg, op & 16 ? "secret" : "");
            break;
        case 7:
            lobby.CreateGame(arg, std::string());
            break;
        case 8:
            lobby.JoinGame(arg, op & 16 ? "secret" : "");
            break;
        case 9:
            lobby.SearchUser(arg);
            break;
        case 10:
            lobby.SendChat(op & 16 ? lobby.RoomClientIdOf(arg) : -1, arg);
            break;
        case 11:
            lobby.SendBytes(op & 16 ? lobby.RoomClientIdOf(arg) : -1, reinterpret_cast<const uint8_t*>(arg.data()),
                            arg.size());
            break;
        case 12:
            if (op & 16)
                lobby.SetGameHoleNumber(static_cast<int>(arg.size()));
            else
                lobby.SetGameInProgress(op & 32);
            break;
        case 13:
            if (op & 16)
                lobby.LeaveGame();
            else
                lobby.LeaveRoom();
            break;
        case 14:
            lobby.ModeratorCommand(op & 16 ? "kick" : "ban", arg);
            break;
        case 15:
            if (op & 16)
                lobby.AddContact(arg);
            else if (op & 32)
                lobby.RemoveContact(arg);
            else
                lobby.RemovePlayerFromGame(lobby.RoomClientIdOf(arg));
            break;
        }
        CheckLobby(lobby);
    }
    // What is still on its way arrives before the session ends.
    while (lobby.Undelivered())
        lobby.Poll();
    CheckLobby(lobby);
    lobby.Disconnect();
    return 0;
}
