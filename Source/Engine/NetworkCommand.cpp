/*
 * Passes the program's network requests on to the current NetworkService, which each request looks
 * up anew. Without a service the queries answer with a neutral value such as 0, false, an empty
 * text or NoSession, and the actions do nothing or report failure, so callers need no check of
 * their own. Outgoing game data is built into a NetworkPacket and leaves through Send. Incoming
 * data is fetched by polling, in HasMsg or Serve, and then taken one record at a time with GetMsg.
 */
#include "Engine/NetworkCommand.h"

#include "Engine/EngineCalls.h"
#include "Engine/Network/NetworkService.h"
#include "Engine/Network/PlayerListRecord.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"

#include <cstring>
#include <string>

namespace
{
// Copies a text into a caller's buffer of a size, cut and ended; false (and an empty text) when the
// text is empty or there is no room.
unsigned long FillNameBuffer(char* buffer, size_t size, const std::string& text)
{
    if (!buffer || size == 0)
        return 0;
    // One byte is kept for the ending zero, so "Annie" in a buffer of 4 becomes "Ann". An empty
    // text still ends the buffer before 0 is returned.
    const size_t length = std::min(std::strlen(text.c_str()), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    return length ? 1 : 0;
}

// A std::string must not be made from a null pointer, so null becomes an empty text. Callers use
// this for optional arguments; required ones are tested for null instead.
std::string TextOf(const char* text)
{
    return text ? std::string(text) : std::string();
}
} // namespace

// May return null, when no connection has been created or it has been destroyed. The result is
// used within one call and not kept, since the current service can change between calls.
NetworkService* NetworkCommand::Service()
{
    return NetworkService::Current();
}

// ----- The connection -----

bool NetworkCommand::CreateConnection(int type)
{
    return NetworkService::CreateCurrent(type);
}

void NetworkCommand::DestroyConnection()
{
    NetworkService::DestroyCurrent();
}

unsigned long NetworkCommand::Connect()
{
    NetworkService* service = Service();
    // The && is evaluated before the ?:, so a missing service and a failed attempt both give 0.
    // The other methods that return 1 or 0 are built the same way.
    return service && service->Connect() ? 1 : 0;
}

void NetworkCommand::Disconnect()
{
    if (NetworkService* service = Service())
        service->Disconnect();
}

unsigned long NetworkCommand::Login(const char* user, const char* password)
{
    NetworkService* service = Service();
    // A null user or password reaches the service as an empty text; whether that is acceptable is
    // left to the service.
    return service && service->Login(TextOf(user), TextOf(password)) ? 1 : 0;
}

unsigned long NetworkCommand::LoginCreatingAccount(const char* user, const char* password)
{
    NetworkService* service = Service();
    return service && service->LoginCreatingAccount(TextOf(user), TextOf(password)) ? 1 : 0;
}

bool NetworkCommand::IsAuthenticated()
{
    NetworkService* service = Service();
    return service && service->IsAuthenticated();
}

bool NetworkCommand::IsFailedValidation()
{
    NetworkService* service = Service();
    return service && service->IsFailedValidation();
}

int NetworkCommand::GetLoginFailure()
{
    NetworkService* service = Service();
    // Without a service this also reports no failure, so the answer alone does not show that a
    // login worked; IsAuthenticated tells that.
    return service ? service->GetLoginFailure() : NetworkService::LOGIN_FAILURE_NONE;
}

std::string NetworkCommand::GetServerAddress()
{
    NetworkService* service = Service();
    return service ? service->GetServerAddress() : std::string();
}

bool NetworkCommand::IsConnected()
{
    NetworkService* service = Service();
    return service && service->IsConnected();
}

int NetworkCommand::GetConnectionType()
{
    NetworkService* service = Service();
    return service ? service->GetKind() : 0;
}

// ----- Identity -----

int NetworkCommand::GetClientId(int)
{
    // The argument is ignored and only selects this overload, which gives this machine's own id.
    // The overload taking a name looks up somebody else's.
    NetworkService* service = Service();
    return service ? service->OwnClientId() : NoSession;
}

int NetworkCommand::GetClientId(const char* name)
{
    NetworkService* service = Service();
    // The null test comes first because the name is passed on as it is, without TextOf.
    return service && name ? service->ClientIdOf(name) : NoSession;
}

int NetworkCommand::GetRoomClientId(const char* name)
{
    NetworkService* service = Service();
    // Asks the service a different question from GetClientId, through RoomClientIdOf, so the two
    // are not interchangeable.
    return service && name ? service->RoomClientIdOf(name) : NoSession;
}

int NetworkCommand::GetHostId()
{
    NetworkService* service = Service();
    return service ? service->HostId() : NoSession;
}

int NetworkCommand::GetHostId(const char* game)
{
    NetworkService* service = Service();
    // Unlike the overload without arguments, this one asks about a named game; a null name gives
    // NoSession.
    return service && game ? service->HostIdOf(game) : NoSession;
}

int NetworkCommand::GetLocalGameId()
{
    NetworkService* service = Service();
    // The fallback here is 0 and not NoSession, unlike the client and host ids above.
    return service ? service->LocalGameId() : 0;
}

bool NetworkCommand::IsGameMember(int clientId)
{
    NetworkService* service = Service();
    // Negative ids are turned away before the service is asked, so the result of a failed id
    // lookup can be passed in if it is negative.
    return service && clientId >= 0 && service->IsGameMember(clientId);
}

bool NetworkCommand::GetPlayerAlias(char* buffer, size_t size, int clientId)
{
    NetworkService* service = Service();
    // The buffer is written even when there is no service: it then holds an empty text and the
    // result is false.
    return FillNameBuffer(buffer, size, service ? service->AliasOf(clientId) : std::string()) != 0;
}

// ----- Channels -----

int NetworkCommand::GetChannel()
{
    NetworkService* service = Service();
    return service ? service->GetChannel() : 0;
}

void NetworkCommand::SetChannel(int channel)
{
    if (NetworkService* service = Service())
        service->SetChannel(channel);
}

// ----- Rooms -----

int NetworkCommand::GetNumberOfRooms()
{
    NetworkService* service = Service();
    return service ? service->GetNumberOfRooms() : 0;
}

unsigned long NetworkCommand::GetRoomName(char* buffer, int index)
{
    NetworkService* service = Service();
    // The buffer's size is not passed in, so the caller must provide at least kRoomNameSize bytes.
    // A negative index gives an empty text and 0.
    return FillNameBuffer(buffer, NetworkService::kRoomNameSize,
                          service && index >= 0 ? service->GetRoomName(index) : std::string());
}

int NetworkCommand::GetNumberOfPlayersInRoom(const char* room)
{
    NetworkService* service = Service();
    // A null room is passed on as an empty name, not answered with 0 here.
    return service ? service->GetNumberOfPlayersInRoom(TextOf(room)) : 0;
}

void NetworkCommand::GetCurrentRoomName(std::string& name)
{
    NetworkService* service = Service();
    // The name is overwritten in every case, so no earlier room name stays behind when the service
    // is gone.
    name = service ? service->GetCurrentRoomName() : std::string();
}

bool NetworkCommand::IsPasswordRequired(const char* room)
{
    NetworkService* service = Service();
    // False can also mean that there is no service or no room name, not just that the room is
    // open.
    return service && room && service->IsPasswordRequired(room);
}

unsigned long NetworkCommand::CreateRoom(const char* name, const char* password, int choices)
{
    NetworkService* service = Service();
    // A room needs a non-empty name, while the password may be null and is then empty. The choices
    // go to the service unread.
    return service && name && *name && service->CreateRoomWithChoices(name, TextOf(password), choices) ? 1 : 0;
}

unsigned long NetworkCommand::JoinRoom(const char* name, const char* password, bool)
{
    NetworkService* service = Service();
    // The last parameter has no effect; joining depends on the name and the password alone.
    return service && name && *name && service->JoinRoom(name, TextOf(password)) ? 1 : 0;
}

void NetworkCommand::LeaveRoom()
{
    if (NetworkService* service = Service())
        service->LeaveRoom();
}

// ----- Games -----

int NetworkCommand::GetNumberOfGames()
{
    NetworkService* service = Service();
    return service ? service->GetNumberOfGames() : 0;
}

unsigned long NetworkCommand::GetGameName(char* buffer, int index)
{
    NetworkService* service = Service();
    // As with rooms, the caller's buffer must hold a fixed size, here kGameNameSize bytes.
    return FillNameBuffer(buffer, NetworkService::kGameNameSize,
                          service && index >= 0 ? service->GetGameName(index) : std::string());
}

void NetworkCommand::UpdateGameList()
{
    if (NetworkService* service = Service())
        service->UpdateGameList();
}

void NetworkCommand::GetCurrentGameName(std::string& name)
{
    NetworkService* service = Service();
    name = service ? service->GetCurrentGameName() : std::string();
}

bool NetworkCommand::IsGameInProgress(const char* game)
{
    NetworkService* service = Service();
    return service && game && service->IsGameInProgress(game);
}

bool NetworkCommand::IsGameInProgress()
{
    NetworkService* service = Service();
    if (!service)
        return false;
    const std::string game = service->GetCurrentGameName();
    // Outside a game the current name is empty, and the service is then not asked at all.
    return !game.empty() && service->IsGameInProgress(game);
}

int NetworkCommand::GetGameHoleNumber(const char* game)
{
    NetworkService* service = Service();
    return service && game ? service->GetGameHoleNumber(game) : 0;
}

bool NetworkCommand::GetGamePlace(const char* game, NetworkService::GamePlace& place)
{
    NetworkService* service = Service();
    // When there is no service or no name, place is left as the caller had it, so it should be
    // read only after true.
    return service && game && service->GetGamePlace(game, place);
}

int NetworkCommand::GetNumberOfPlayersInGame(const char* game)
{
    NetworkService* service = Service();
    return service && game ? service->GetNumberOfPlayersInGame(game) : 0;
}

unsigned long NetworkCommand::GetPlayerNameInGame(char* buffer, const char* game, int index)
{
    NetworkService* service = Service();
    // The buffer must hold kPlayerNameSize bytes. The index counts within the named game, whereas
    // GetRoomPlayerName counts within the room.
    return FillNameBuffer(buffer, NetworkService::kPlayerNameSize,
                          service && game && index >= 0 ? service->GetPlayerNameInGame(game, index)
                                                        : std::string());
}

bool NetworkCommand::IsJoinAllowed()
{
    NetworkService* service = Service();
    return service && service->IsJoinAllowed();
}

unsigned long NetworkCommand::CreateGame(const char* name, const char* password, int)
{
    NetworkService* service = Service();
    // The last parameter is ignored, and a null password becomes an empty one.
    return service && name && *name && service->CreateGame(name, TextOf(password)) ? 1 : 0;
}

unsigned long NetworkCommand::JoinGame(const char* name, const char* password)
{
    NetworkService* service = Service();
    return service && name && *name && service->JoinGame(name, TextOf(password)) ? 1 : 0;
}

void NetworkCommand::LeaveGame()
{
    if (NetworkService* service = Service())
        service->LeaveGame();
}

unsigned long NetworkCommand::InvitePlayer(const char* name)
{
    NetworkService* service = Service();
    return service && name && *name && service->InvitePlayer(name) ? 1 : 0;
}

void NetworkCommand::InviteDecline(const char* game)
{
    // The service is declared in the if itself so that it can be tested together with the game
    // name; with either missing, nothing is declined.
    if (NetworkService* service = Service(); service && game)
        service->InviteDecline(game);
}

unsigned long NetworkCommand::RemovePlayerFromGame(int clientId, bool)
{
    NetworkService* service = Service();
    // The id is not tested here as it is in IsGameMember, and the second parameter has no effect.
    return service && service->RemovePlayerFromGame(clientId) ? 1 : 0;
}

// ----- The game's progress -----

unsigned long NetworkCommand::SendGameJoin()
{
    NetworkService* service = Service();
    // Despite the name, this marks the current game as in progress; SendGameFinal clears the mark
    // again.
    return service && service->SetGameInProgress(true) ? 1 : 0;
}

unsigned long NetworkCommand::SendGameValidate()
{
    NetworkService* service = Service();
    // Play starts at hole 1, from which SendGameUpdate counts on.
    return service && service->SetGameHoleNumber(1) ? 1 : 0;
}

unsigned long NetworkCommand::SendGameUpdate()
{
    NetworkService* service = Service();
    if (!service)
        return 0;
    const std::string game = service->GetCurrentGameName();
    // The next hole comes from the service's own number for the current game, so each call moves
    // on by one: 7 becomes 8. Calling it twice for one hole would skip a hole.
    return service->SetGameHoleNumber(service->GetGameHoleNumber(game) + 1) ? 1 : 0;
}

unsigned long NetworkCommand::SendGameFinal()
{
    NetworkService* service = Service();
    // Only the progress mark is cleared; the hole number is not touched by this call.
    return service && service->SetGameInProgress(false) ? 1 : 0;
}

void NetworkCommand::SetGameSettings()
{
    // The settings were copied into this machine's game settings by the session; nothing of the
    // connection depends on them.
}

bool NetworkCommand::SendPlayerList(int machine)
{
    // Recorded before any check, so that a call which sends nothing is noted as well.
    EngineCalls::Record("NetworkCommand::SendPlayerList " + std::to_string(machine));
    NetworkService* service = Service();
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!service || !settings)
        return false;
    const int own = service->OwnClientId();
    std::vector<PlayerListRecord::Entry> entries;
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        PlayerReference* reference = selected.GetAt(i);
        CPlayer* player = reference ? reference->GetPlayer() : nullptr;
        // Empty places are skipped, so an entry's position in the list can be lower than its index
        // in the selection.
        if (!player)
            continue;
        PlayerListRecord::Entry entry;
        entry.kind = player->GetPlayerType();
        // The base is copied, and the owner's id is written into that copy below; the player's own
        // data stays as it is.
        entry.base = *player->GetBase();
        player->GetCurrentInformation(entry.info);
        // A golfer of this machine is this machine's; one of another machine keeps its owner.
        entry.clientId = player->IsRemote() ? player->GetRemoteID() : own;
        // The same id goes into the record and into the base data, so that a reader of either
        // finds the same owner.
        entry.base.m_remoteId = entry.clientId;
        entry.quitter = player->IsQuitter();
        entry.alias = player->GetAlias();
        // The cast to AIGolfer is unchecked, so this test has to guard it. For other players the
        // group keeps the value a new entry starts with.
        if (player->IsAIGolfer() || player->IsRemoteAIGolfer())
            entry.group = static_cast<AIGolfer*>(player)->GetGroup();
        entries.push_back(std::move(entry));
    }
    const std::vector<uint8_t> payload = PlayerListRecord::Write(entries);
    // Write gives an empty payload when there is nothing it can send; that is reported as a
    // failure and no packet goes out.
    if (payload.empty())
        return false;
    NetworkPacket packet(PACKET_PLAYER_LIST, 0, static_cast<uint32_t>(payload.size()), payload.data());
    packet.SetSender(own);
    return Send(machine, packet) != 0;
}

bool NetworkCommand::SendGameSettings(int machine)
{
    EngineCalls::Record("NetworkCommand::SendGameSettings " + std::to_string(machine));
    NetworkService* service = Service();
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!service || !settings)
        return false;
    const CBaseGameSettings* base = settings->GetBase();
    // The payload is the structure's bytes exactly as they lie in memory, so sender and receiver
    // must share the same layout of CBaseGameSettings. A change to its members changes what is
    // sent.
    NetworkPacket packet(PACKET_GAME_SETTINGS, 0, sizeof(CBaseGameSettings), base);
    return Send(machine, packet) != 0;
}

// ----- Players of the lobby -----

int NetworkCommand::GetNumberOfPlayers()
{
    NetworkService* service = Service();
    return service ? service->GetNumberOfPlayers() : 0;
}

unsigned long NetworkCommand::GetRoomPlayerName(char* buffer, int index)
{
    NetworkService* service = Service();
    // Needs a buffer of kPlayerNameSize bytes; an index below zero gives an empty text.
    return FillNameBuffer(buffer, NetworkService::kPlayerNameSize,
                          service && index >= 0 ? service->GetRoomPlayerName(index) : std::string());
}

bool NetworkCommand::IsPlayerInGame(const char* name, const char* game)
{
    NetworkService* service = Service();
    // The player's name is required, but a null game is passed on as an empty name for the service
    // to interpret.
    return service && name && service->IsPlayerInGame(name, TextOf(game));
}

bool NetworkCommand::IsPlayerModerator(const char* name)
{
    NetworkService* service = Service();
    return service && name && service->IsPlayerModerator(name);
}

// ----- Chat and search -----

unsigned long NetworkCommand::SendChat(int target, const char* text)
{
    NetworkService* service = Service();
    // Empty lines are not sent and give 0. The target is handed on unchanged.
    return service && text && *text && service->SendChat(target, text) ? 1 : 0;
}

unsigned long NetworkCommand::ModeratorCommand(const char* command, const char* argument)
{
    NetworkService* service = Service();
    // A command may come without an argument, which is then an empty text; only a null command is
    // refused.
    return service && command && service->ModeratorCommand(command, TextOf(argument)) ? 1 : 0;
}

unsigned long NetworkCommand::SearchUser(const char* name)
{
    NetworkService* service = Service();
    return service && name && *name && service->SearchUser(name) ? 1 : 0;
}

unsigned long NetworkCommand::AddContact(const char* name)
{
    NetworkService* service = Service();
    return service && name && *name && service->AddContact(name) ? 1 : 0;
}

unsigned long NetworkCommand::RemoveContact(const char* name)
{
    NetworkService* service = Service();
    return service && name && *name && service->RemoveContact(name) ? 1 : 0;
}

// ----- Game packets -----

unsigned long NetworkCommand::Send(int target, const NetworkPacket& packet)
{
    NetworkService* service = Service();
    if (!service)
        return 0;
    // The packet's transmit form goes out as plain bytes. The other sending methods end here, so a
    // sender has to be set before this call.
    return service->SendBytes(target, packet.GetTransmitData(), packet.GetTransmitSize()) ? 1 : 0;
}

unsigned long NetworkCommand::Send(int target, int id, size_t size, const void* data)
{
    // Both tests come before the casts below: an id of -1 would turn into 4294967295, and a large
    // size could lose its upper bits and pass as a small one.
    if (id < 0 || size > NetworkPacket::kMaxPayload)
        return 0;
    NetworkPacket packet(static_cast<uint32_t>(id), 0, static_cast<uint32_t>(size), data);
    // The -1 only picks the overload for the own id. Without a service this sets NoSession, and
    // Send then returns 0.
    packet.SetSender(GetClientId(-1));
    return Send(target, packet);
}

bool NetworkCommand::HasMsg()
{
    NetworkService* service = Service();
    if (!service)
        return false;
    // Polling first lets data that has just arrived count, so a loop of HasMsg and GetMsg keeps
    // the connection served.
    service->Poll();
    return service->HasRecord();
}

// Does the polling of HasMsg without asking for a record, for times when the connection must be
// kept going but no message is wanted yet.
void NetworkCommand::Serve()
{
    if (NetworkService* service = Service())
        service->Poll();
}

bool NetworkCommand::GetMsg(int* id, NetworkPacket** data)
{
    NetworkService* service = Service();
    NetworkRecord record;
    // Takes a record that is already waiting and does not poll, so HasMsg or Serve has to run
    // first. On false, id and data are left unchanged.
    if (!service || !service->TakeRecord(record))
        return false;
    if (id)
        *id = record.id;
    if (data)
        *data = record.data.release();
    return true;
}
