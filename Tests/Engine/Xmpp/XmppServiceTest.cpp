// The Internet lobby against a real XMPP server: the private Prosody this binary starts once.
// Each test uses accounts and rooms of its own names; every wait is bounded and ends as soon as
// what it waits for has arrived.

#include "Engine/Network/XmppService.h"
#include "Engine/Network/PlayerListRecord.h"
#include "EngineTypes/Refusal.h"
#include "Engine/Network/XmppWire.h"
#include "EngineTypes/NetworkPacket.h"
#include "NameHashIds.h"
#include "Support/PrivateProsody.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
::testing::Environment* const g_lobbyServer = PrivateProsody::Environment();

constexpr int kWaitMs = 10000;
} // namespace

class XmppServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = PrivateProsody::Shared();
        ASSERT_NE(server, nullptr) << PrivateProsody::SharedError();
    }

    // A client that has asked to log in (creating its account when asked to).
    std::unique_ptr<XmppService> Start(const std::string& user, const std::string& password, bool create,
                                       XmppSettings settings)
    {
        auto client = std::make_unique<XmppService>(settings);
        EXPECT_TRUE(client->Connect());
        EXPECT_TRUE(create ? client->LoginCreatingAccount(user, password) : client->Login(user, password));
        clients.push_back(client.get());
        return client;
    }

    std::unique_ptr<XmppService> LoggedIn(const std::string& user)
    {
        auto client = Start(user, "pw-" + user, true, server->Settings());
        EXPECT_TRUE(PumpUntil([&] { return client->IsAuthenticated() || client->IsFailedValidation(); }));
        EXPECT_TRUE(client->IsAuthenticated()) << user << "\n" << server->LogTail();
        return client;
    }

    // Runs every client until done answers true (false after the bound).
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            for (XmppService* client : clients)
                client->RunFor(2);
        }
        return true;
    }

    // Takes every waiting record of a client into its list.
    std::vector<NetworkRecord>& Records(XmppService* client)
    {
        auto& list = received[client];
        NetworkRecord record;
        while (client->TakeRecord(record))
            list.push_back(std::move(record));
        return list;
    }

    // The first record of an id that a test accepts (waiting for it, bounded); null when none came.
    const NetworkRecord* WaitRecord(XmppService* client, int id,
                                    const std::function<bool(const NetworkRecord&)>& match = nullptr)
    {
        const NetworkRecord* found = nullptr;
        PumpUntil([&] {
            for (const NetworkRecord& record : Records(client))
                if (record.id == id && (!match || match(record)))
                {
                    found = &record;
                    return true;
                }
            return false;
        });
        return found;
    }

    static std::string TextOf(const NetworkRecord& record)
    {
        const auto* data = reinterpret_cast<const char*>(record.data->GetData());
        return record.data->GetDataSize() > 4 ? std::string(data + 4, strnlen(data + 4, record.data->GetDataSize() - 4))
                                              : std::string();
    }
    static int32_t ValueOf(const NetworkRecord& record)
    {
        int32_t value = 0;
        std::memcpy(&value, record.data->GetData(), 4);
        return value;
    }
    static bool HasChatLine(const NetworkRecord& record, const std::string& text, int mark)
    {
        return ValueOf(record) == mark && TextOf(record) == text;
    }

    // Two players in one room: the first created it.
    void MeetInRoom(XmppService& first, XmppService& second, const std::string& room)
    {
        ASSERT_TRUE(first.CreateRoom(room, ""));
        ASSERT_TRUE(second.JoinRoom(room, ""));
        ASSERT_TRUE(PumpUntil([&] { return first.GetNumberOfPlayers() == 2 && second.GetNumberOfPlayers() == 2; }));
    }

    PrivateProsody* server = nullptr;
    std::vector<XmppService*> clients;
    std::map<XmppService*, std::vector<NetworkRecord>> received;
};

namespace
{
NetworkPacket SwingPacket(uint8_t fill)
{
    std::vector<uint8_t> payload(40, fill);
    return NetworkPacket(PACKET_SWING, 0, 40, payload.data());
}
} // namespace

TEST_F(XmppServiceTest, AnAccountIsCreatedOnTheWayAndOnlyItsPasswordLogsIn)
{
    auto owner = LoggedIn("login-ann");
    EXPECT_GT(owner->OwnClientId(), 0);
    EXPECT_EQ(owner->AliasOf(owner->OwnClientId()), "login-ann");

    XmppSettings untrusted = server->Settings();
    untrusted.caFile.clear();
    // A port of the loopback address that is bound but takes no connections: no server there.
    const int closed = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(closed, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(closed, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(closed, reinterpret_cast<sockaddr*>(&address), &length), 0);
    XmppSettings noServer = server->Settings();
    noServer.port = ntohs(address.sin_port);
    struct Case
    {
        const char* what;
        std::string user;
        std::string password;
        XmppSettings settings;
        NetworkService::LoginFailure failure;
    };
    const Case cases[] = {
        {"a wrong password", "login-ann", "not-her-password", server->Settings(), NetworkService::LOGIN_FAILURE_REFUSED},
        {"an account that does not exist", "login-nobody", "whatever", server->Settings(),
         NetworkService::LOGIN_FAILURE_REFUSED},
        // The server's certificate is not one this client trusts: nothing is sent to it.
        {"an unverified server", "login-ann", "pw-login-ann", untrusted, NetworkService::LOGIN_FAILURE_UNTRUSTED},
        {"no server on the port", "login-ann", "pw-login-ann", noServer, NetworkService::LOGIN_FAILURE_NO_SERVER},
    };
    for (const Case& c : cases)
    {
        auto client = Start(c.user, c.password, false, c.settings);
        EXPECT_TRUE(PumpUntil([&] { return client->IsFailedValidation() || client->IsAuthenticated(); })) << c.what;
        EXPECT_TRUE(client->IsFailedValidation()) << c.what;
        EXPECT_FALSE(client->IsAuthenticated()) << c.what;
        EXPECT_EQ(client->OwnClientId(), -1) << c.what;
        EXPECT_EQ(client->GetLoginFailure(), c.failure) << c.what;
        EXPECT_EQ(client->GetServerAddress(), c.settings.server + ":" + std::to_string(c.settings.port)) << c.what;
        clients.pop_back();
    }
    close(closed);
    // Names the server would change (or that would change the address) are refused at once, and
    // so is a login without a password: nothing is sent, and the service says why.
    for (const std::string& name : std::vector<std::string>{"ann smith", "ann@elsewhere", "ann/phone", "J\xC3\xB6rg", "", std::string(28, 'a')})
    {
        XmppService client(server->Settings());
        EXPECT_FALSE(client.LoginCreatingAccount(name, "pw")) << name;
        EXPECT_FALSE(client.IsAuthenticated());
        EXPECT_TRUE(client.IsFailedValidation()) << name;
        EXPECT_EQ(client.GetLoginFailure(), NetworkService::LOGIN_FAILURE_BAD_NAME) << name;
    }
    {
        XmppService client(server->Settings());
        EXPECT_FALSE(client.Login("login-ann", ""));
        EXPECT_TRUE(client.IsFailedValidation());
        EXPECT_EQ(client.GetLoginFailure(), NetworkService::LOGIN_FAILURE_REFUSED);
    }
    // Logging in again with the account's own password (creating it again is no harm).
    auto again = Start("login-ann", "pw-login-ann", true, server->Settings());
    EXPECT_TRUE(PumpUntil([&] { return again->IsAuthenticated() || again->IsFailedValidation(); }));
    EXPECT_TRUE(again->IsAuthenticated());
}

TEST_F(XmppServiceTest, APasswordRoomAdmitsOnlyWithItsPassword)
{
    auto ann = LoggedIn("room-ann");
    auto bob = LoggedIn("room-bob");
    ASSERT_TRUE(ann->CreateRoom("Tee Box/1", "sesame"));
    EXPECT_EQ(ann->GetCurrentRoomName(), "Tee Box/1");
    EXPECT_FALSE(bob->CreateRoom("Tee Box/1", "other")) << "the room exists already";

    bob->UpdateGameList();
    ASSERT_TRUE(PumpUntil([&] {
        for (int i = 0; i < bob->GetNumberOfRooms(); ++i)
            if (bob->GetRoomName(i) == "Tee Box/1")
                return bob->IsPasswordRequired("Tee Box/1");
        bob->UpdateGameList();
        return false;
    })) << "the room is listed, needing a password";

    EXPECT_FALSE(bob->JoinRoom("Tee Box/1", ""));
    EXPECT_FALSE(bob->JoinRoom("Tee Box/1", "wrong"));
    EXPECT_EQ(bob->GetCurrentRoomName(), "");
    ASSERT_TRUE(bob->JoinRoom("Tee Box/1", "sesame"));
    EXPECT_TRUE(PumpUntil([&] { return ann->GetNumberOfPlayers() == 2 && bob->GetNumberOfPlayers() == 2; }));
    // Each program knows the other by an id of its own for the other's account.
    EXPECT_GT(bob->RoomClientIdOf("room-ann"), 0);
    EXPECT_NE(bob->RoomClientIdOf("room-ann"), bob->OwnClientId());
    EXPECT_EQ(bob->AliasOf(bob->RoomClientIdOf("room-ann")), "room-ann");
    EXPECT_EQ(bob->ClientIdOf("ROOM-ANN"), bob->RoomClientIdOf("room-ann")) << "names without case";
}

TEST_F(XmppServiceTest, ChatAndPrivateLinesArriveAsChatRecordsToTheirReadersOnly)
{
    auto ann = LoggedIn("chat-ann");
    auto bob = LoggedIn("chat-bob");
    auto cid = LoggedIn("chat-cid");
    MeetInRoom(*ann, *bob, "Chat Corner");
    ASSERT_TRUE(cid->JoinRoom("Chat Corner", ""));
    ASSERT_TRUE(PumpUntil([&] { return ann->GetNumberOfPlayers() == 3; }));

    // Tabs and new lines are part of the line; the lobby shows them.
    const std::string group = "hello\tall\nsecond line";
    ASSERT_TRUE(ann->SendChat(0, group));
    for (XmppService* reader : {bob.get(), cid.get()})
        EXPECT_NE(WaitRecord(reader, NETEVENT_CHAT_LINE,
                             [&](const NetworkRecord& r) { return HasChatLine(r, "chat-ann:  " + group, 0); }),
                  nullptr);

    ASSERT_TRUE(ann->SendChat(ann->RoomClientIdOf("chat-bob"), "just you"));
    EXPECT_NE(WaitRecord(bob.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r) { return HasChatLine(r, "chat-ann:  just you", 1); }),
              nullptr);
    // The sender sees its own private line, marked.
    EXPECT_NE(WaitRecord(ann.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r) { return HasChatLine(r, "chat-ann:  just you", 1); }),
              nullptr);
    // The third player gets the next group line but never the private one.
    ASSERT_TRUE(ann->SendChat(0, "after"));
    ASSERT_NE(WaitRecord(cid.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r) { return HasChatLine(r, "chat-ann:  after", 0); }),
              nullptr);
    for (const NetworkRecord& record : Records(cid.get()))
        EXPECT_EQ(TextOf(record).find("just you"), std::string::npos);
}

TEST_F(XmppServiceTest, GamePacketsReachTheOtherMemberWithTheSenderTheServerNames)
{
    auto ann = LoggedIn("game-ann");
    auto bob = LoggedIn("game-bob");
    auto eve = LoggedIn("game-eve");
    MeetInRoom(*ann, *bob, "Fairway");
    ASSERT_TRUE(eve->JoinRoom("Fairway", ""));
    ASSERT_TRUE(ann->CreateGame("Match", ""));
    ASSERT_TRUE(PumpUntil([&] { return bob->GetNumberOfGames() == 1; }));
    EXPECT_EQ(bob->GetGameName(0), "Match");
    ASSERT_TRUE(PumpUntil([&] { return ann->ClientIdOf("game-eve") > 0; }));
    const int annAtBob = bob->ClientIdOf("game-ann");
    const int bobAtAnn = ann->ClientIdOf("game-bob");
    EXPECT_EQ(bob->HostIdOf("Match"), annAtBob);
    ASSERT_TRUE(bob->JoinGame("Match", ""));
    EXPECT_EQ(bob->HostId(), annAtBob);
    EXPECT_EQ(ann->HostId(), ann->OwnClientId());
    ASSERT_TRUE(PumpUntil([&] { return ann->IsGameMember(bobAtAnn); }));
    EXPECT_FALSE(ann->IsGameMember(ann->ClientIdOf("game-eve")));
    EXPECT_FALSE(eve->JoinGame("No Such Game", ""));

    // To everybody, and back to the host alone.
    NetworkPacket toAll = SwingPacket(7);
    ASSERT_TRUE(ann->SendBytes(-1, toAll.GetTransmitData(), toAll.GetTransmitSize()));
    const NetworkRecord* atBob = WaitRecord(bob.get(), PACKET_SWING);
    ASSERT_NE(atBob, nullptr);
    EXPECT_EQ(atBob->data->GetSender(), annAtBob);
    EXPECT_EQ(std::memcmp(atBob->data->GetData(), toAll.GetData(), 40), 0);

    NetworkPacket toHost = SwingPacket(9);
    toHost.SetSender(12345); // a claimed sender is replaced by the one the server names
    ASSERT_TRUE(bob->SendBytes(annAtBob, toHost.GetTransmitData(), toHost.GetTransmitSize()));
    const NetworkRecord* atAnn = WaitRecord(ann.get(), PACKET_SWING);
    ASSERT_NE(atAnn, nullptr);
    EXPECT_EQ(atAnn->data->GetSender(), bobAtAnn);
    EXPECT_EQ(atAnn->data->GetData()[0], 9);

    // A player outside the game puts packets into the lobby room and straight to the host,
    // then says a line: the line arrives, the packets are not applied.
    const std::string bytes = XmppWire::Base64Encode(toAll.GetTransmitData(), toAll.GetTransmitSize());
    const std::string packet = "<packet xmlns='" + std::string(XmppWire::kPacketNs) + "'>" + bytes + "</packet>";
    eve->SendRawStanza("<message type='groupchat' to='" + eve->RoomAddress(1, "Fairway") + "'>" + packet +
                       "</message>");
    eve->SendRawStanza("<message type='chat' to='game-ann@" + std::string(PrivateProsody::kDomain) + "'>" +
                       packet + "</message>");
    ASSERT_TRUE(eve->SendChat(0, "done"));
    ASSERT_NE(WaitRecord(ann.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r) { return HasChatLine(r, "game-eve:  done", 0); }),
              nullptr);
    int swings = 0;
    for (const NetworkRecord& record : Records(ann.get()))
        swings += record.id == PACKET_SWING ? 1 : 0;
    EXPECT_EQ(swings, 1) << "only the member's packet";
}

TEST_F(XmppServiceTest, AnInvitationLetsAPlayerFromOutsideTheRoomIntoAPasswordGame)
{
    auto ann = LoggedIn("invite-ann");
    auto bob = LoggedIn("invite-bob");
    ASSERT_TRUE(ann->CreateRoom("Clubhouse", ""));
    ASSERT_TRUE(ann->CreateGame("Closed Match", "secret"));
    ASSERT_TRUE(ann->SetGameHoleNumber(2));
    EXPECT_FALSE(bob->JoinGame("Closed Match", "")) << "not in the room, not invited";

    ASSERT_TRUE(ann->InvitePlayer("invite-bob"));
    const NetworkRecord* invitation = WaitRecord(bob.get(), NETEVENT_INVITATION);
    ASSERT_NE(invitation, nullptr);
    EXPECT_EQ(TextOf(*invitation), "Closed Match");
    // The invitation carries the way in: the game's room and its password.
    ASSERT_TRUE(bob->JoinGame("Closed Match", ""));
    EXPECT_EQ(bob->GetCurrentGameName(), "Closed Match");
    EXPECT_EQ(bob->AliasOf(bob->HostId()), "invite-ann");
    EXPECT_TRUE(PumpUntil([&] { return ann->GetNumberOfPlayersInGame("Closed Match") == 2; }));
    // The state the host set before this player came, from the game room's subject.
    EXPECT_TRUE(PumpUntil([&] { return bob->GetGameHoleNumber("Closed Match") == 2; }));
    ASSERT_TRUE(ann->SetGameInProgress(true));
    EXPECT_TRUE(PumpUntil([&] { return bob->IsGameInProgress("Closed Match"); }));
}

namespace
{
// The number of game packets of a kind a client took from one sender.
int PacketsFrom(const std::vector<NetworkRecord>& records, int kind, int sender)
{
    int n = 0;
    for (const NetworkRecord& record : records)
        n += record.id == kind && record.data->GetSender() == sender ? 1 : 0;
    return n;
}

std::string RawPacketTo(const std::string& room, const NetworkPacket& packet)
{
    return "<message type='groupchat' to='" + room + "'><packet xmlns='" + std::string(XmppWire::kPacketNs) +
           "'>" + XmppWire::Base64Encode(packet.GetTransmitData(), packet.GetTransmitSize()) +
           "</packet></message>";
}
} // namespace

TEST_F(XmppServiceTest, OnceTheRoundHasStartedTheGamesRoomAdmitsItsMembersOnly)
{
    auto ann = LoggedIn("closed-ann");
    auto bob = LoggedIn("closed-bob");
    auto eve = LoggedIn("closed-eve");
    MeetInRoom(*ann, *bob, "Starter");
    ASSERT_TRUE(eve->JoinRoom("Starter", ""));
    ASSERT_TRUE(ann->CreateGame("Shut Round", ""));
    ASSERT_TRUE(PumpUntil([&] { return bob->GetNumberOfGames() == 1; }));
    ASSERT_TRUE(bob->JoinGame("Shut Round", ""));
    ASSERT_TRUE(PumpUntil([&] { return ann->ClientIdOf("closed-eve") > 0; }));
    const int bobAtAnn = ann->ClientIdOf("closed-bob");
    const int eveAtAnn = ann->ClientIdOf("closed-eve");
    ASSERT_TRUE(PumpUntil([&] { return ann->IsGameMember(bobAtAnn); }));
    EXPECT_TRUE(ann->IsJoinAllowed());

    ASSERT_TRUE(ann->SetGameInProgress(true));
    EXPECT_FALSE(ann->IsJoinAllowed());
    EXPECT_FALSE(ann->InvitePlayer("closed-eve")) << "no invitation into a running game";
    EXPECT_TRUE(ann->IsGameMember(bobAtAnn)) << "a machine in the game when it closed stays in it";
    ASSERT_TRUE(PumpUntil([&] { return eve->IsGameInProgress("Shut Round"); }));
    EXPECT_FALSE(eve->JoinGame("Shut Round", ""));
    EXPECT_NE(WaitRecord(eve.get(), NETEVENT_SERVER_ERROR,
                         [](const NetworkRecord& r) { return TextOf(r) == "The game has already started."; }),
              nullptr);

    // Past the lobby, straight to the game's room: the server keeps the account out, and what
    // it puts into the room is not taken; then it says a line in the lobby.
    const std::string room = eve->GameAddress("Starter", "Shut Round");
    eve->SendRawStanza("<presence to='" + room +
                       "/closed-eve'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    eve->SendRawStanza(RawPacketTo(room, SwingPacket(3)));
    ASSERT_TRUE(eve->SendChat(0, "done"));
    ASSERT_NE(WaitRecord(ann.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r) { return HasChatLine(r, "closed-eve:  done", 0); }),
              nullptr);
    EXPECT_EQ(PacketsFrom(Records(ann.get()), PACKET_SWING, eveAtAnn), 0);
    EXPECT_FALSE(ann->IsGameMember(eveAtAnn));
    EXPECT_EQ(ann->GetNumberOfPlayersInGame("Shut Round"), 2);

    // The member's packets still come.
    NetworkPacket swing = SwingPacket(4);
    ASSERT_TRUE(bob->SendBytes(-1, swing.GetTransmitData(), swing.GetTransmitSize()));
    EXPECT_TRUE(PumpUntil([&] { return PacketsFrom(Records(ann.get()), PACKET_SWING, bobAtAnn) == 1; }));
}

// A machine that has left the running game cannot come back into it: the host takes its
// membership away, so that the server keeps it out, and until then its packets are not taken.
TEST_F(XmppServiceTest, AMemberThatLeftTheRunningGameIsNotLetBackIntoIt)
{
    auto ann = LoggedIn("gone-ann");
    auto bob = LoggedIn("gone-bob");
    MeetInRoom(*ann, *bob, "Exit");
    ASSERT_TRUE(ann->CreateGame("Gone Round", ""));
    ASSERT_TRUE(PumpUntil([&] { return bob->GetNumberOfGames() == 1; }));
    ASSERT_TRUE(bob->JoinGame("Gone Round", ""));
    const int id = ann->ClientIdOf("gone-bob");
    ASSERT_TRUE(PumpUntil([&] { return ann->IsGameMember(id); }));
    ASSERT_TRUE(ann->SetGameInProgress(true));
    ASSERT_TRUE(ann->IsGameMember(id));

    // The member leaves and comes straight back by the room's address with a swing; only it runs
    // until its line in the lobby comes back, so the server has taken all of it before the host
    // has heard of the leaving.
    const std::string room = bob->GameAddress("Exit", "Gone Round");
    const std::string join = "<presence to='" + room + "/gone-bob'><x xmlns='http://jabber.org/protocol/muc'/></presence>";
    bob->LeaveGame();
    bob->SendRawStanza(join);
    bob->SendRawStanza(RawPacketTo(room, SwingPacket(1)));
    ASSERT_TRUE(bob->SendChat(0, "back"));
    auto said = [&](XmppService* client, const std::string& line) {
        for (const NetworkRecord& record : Records(client))
            if (record.id == NETEVENT_CHAT_LINE && HasChatLine(record, line, 0))
                return true;
        return false;
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!said(bob.get(), "gone-bob:  back") && std::chrono::steady_clock::now() < end)
        bob->RunFor(2);
    ASSERT_TRUE(said(bob.get(), "gone-bob:  back"));

    // The host does not take the swing, and the server puts the machine out once its membership
    // is gone.
    ASSERT_TRUE(PumpUntil([&] { return said(ann.get(), "gone-bob:  back"); }));
    EXPECT_TRUE(PumpUntil([&] { return ann->GetNumberOfPlayersInGame("Gone Round") == 1; }));
    EXPECT_FALSE(ann->IsGameMember(id));

    // Coming back again, the server keeps it out.
    bob->SendRawStanza(join);
    bob->SendRawStanza(RawPacketTo(room, SwingPacket(2)));
    ASSERT_TRUE(bob->SendChat(0, "again"));
    ASSERT_TRUE(PumpUntil([&] { return said(ann.get(), "gone-bob:  again"); }));
    EXPECT_EQ(ann->GetNumberOfPlayersInGame("Gone Round"), 1);
    EXPECT_FALSE(ann->IsGameMember(id));
    EXPECT_EQ(PacketsFrom(Records(ann.get()), PACKET_SWING, id), 0);
}

// The server itself keeps a running game's room shut: an invitation from before the start does
// not let its player in, and the player is told why.
TEST_F(XmppServiceTest, AnInvitationFromBeforeTheStartDoesNotOpenTheRunningRound)
{
    auto ann = LoggedIn("late-ann");
    auto bob = LoggedIn("late-bob");
    ASSERT_TRUE(ann->CreateRoom("Late Room", ""));
    ASSERT_TRUE(ann->CreateGame("Late Round", ""));
    ASSERT_TRUE(ann->InvitePlayer("late-bob"));
    ASSERT_NE(WaitRecord(bob.get(), NETEVENT_INVITATION), nullptr);

    ASSERT_TRUE(ann->SetGameInProgress(true));
    EXPECT_FALSE(bob->JoinGame("Late Round", ""));
    EXPECT_NE(WaitRecord(bob.get(), NETEVENT_SERVER_ERROR,
                         [](const NetworkRecord& r) { return TextOf(r) == "The game has already started."; }),
              nullptr);
    EXPECT_EQ(bob->GetCurrentGameName(), "");
    EXPECT_EQ(ann->GetNumberOfPlayersInGame("Late Round"), 1);
}

namespace
{
// A player list of one golfer of one machine (the machine's id as this program knows it).
NetworkPacket OneGolferList(int owner, const char* name)
{
    PlayerListRecord::Entry entry;
    entry.kind = PLAYERKIND_HUMAN;
    entry.clientId = owner;
    entry.alias = name;
    std::snprintf(entry.base.m_profile.m_name, sizeof(entry.base.m_profile.m_name), "%s", name);
    const std::vector<uint8_t> payload = PlayerListRecord::Write({entry});
    return NetworkPacket(PACKET_PLAYER_LIST, 0, static_cast<uint32_t>(payload.size()), payload.data());
}

// The owner of each golfer of a received list, as the receiver reads it.
std::vector<int32_t> ListOwners(const NetworkRecord& record)
{
    std::vector<int32_t> owners;
    std::vector<PlayerListRecord::Entry> entries;
    if (PlayerListRecord::Read(record.data->GetData(), record.data->GetDataSize(), record.data->GetSender(),
                               record.data->GetSender(), entries) == PlayerListRecord::ReadError::None)
        for (const PlayerListRecord::Entry& entry : entries)
        {
            owners.push_back(entry.clientId);
            EXPECT_EQ(entry.base.m_remoteId, entry.clientId) << "the game record's copy of the owner";
        }
    return owners;
}

std::string RawPacketWithOwnersTo(const std::string& room, const NetworkPacket& packet,
                                  const std::string& owners)
{
    return "<message type='groupchat' to='" + room + "'><packet xmlns='" + std::string(XmppWire::kPacketNs) +
           "' owners='" + owners + "'>" +
           XmppWire::Base64Encode(packet.GetTransmitData(), packet.GetTransmitSize()) + "</packet></message>";
}
} // namespace

// An account whose name would give the id of a player's (were ids made from names) sits in the
// room first: the player comes after it and is seen, invited and played with as himself, and the
// golfers of a player list go to the accounts their owners name, whatever ids each program has.
TEST_F(XmppServiceTest, AnAccountWhoseNameWouldGiveAPlayersIdNeitherHidesNorStandsForHim)
{
    // Plain names (a lambda below takes one, which a structured binding cannot be for every compiler).
    const std::pair<std::string, std::string> names = NameHashIds::CollidingNames("twin");
    const std::string& bobName = names.first;
    const std::string& twinName = names.second;
    ASSERT_NE(bobName, twinName);
    ASSERT_EQ(NameHashIds::IdOfName(bobName), NameHashIds::IdOfName(twinName));
    ASSERT_TRUE(XmppService::IsValidUserName(twinName)) << twinName;
    auto ann = LoggedIn("twin-host");
    auto twin = LoggedIn(twinName);
    auto bob = LoggedIn(bobName);
    MeetInRoom(*ann, *twin, "Twins");
    ASSERT_TRUE(bob->JoinRoom("Twins", ""));
    ASSERT_TRUE(PumpUntil([&] { return ann->GetNumberOfPlayers() == 3 && bob->GetNumberOfPlayers() == 3; }))
        << "the player who came second is kept out";
    const int bobAtAnn = ann->ClientIdOf(bobName);
    const int twinAtAnn = ann->ClientIdOf(twinName);
    EXPECT_GT(bobAtAnn, 0);
    EXPECT_GT(twinAtAnn, 0);
    EXPECT_NE(bobAtAnn, twinAtAnn);
    EXPECT_EQ(ann->AliasOf(bobAtAnn), bobName);
    EXPECT_EQ(ann->AliasOf(twinAtAnn), twinName);
    EXPECT_NE(bob->ClientIdOf(twinName), bob->OwnClientId());

    // A private line to the player reaches him.
    ASSERT_TRUE(ann->SendChat(bobAtAnn, "just you"));
    EXPECT_NE(WaitRecord(bob.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r) { return HasChatLine(r, "twin-host:  just you", 1); }),
              nullptr);

    // The host invites him, and he comes into the game.
    ASSERT_TRUE(ann->CreateGame("Twin Round", ""));
    ASSERT_TRUE(ann->InvitePlayer(bobName));
    ASSERT_NE(WaitRecord(bob.get(), NETEVENT_INVITATION), nullptr);
    ASSERT_TRUE(bob->JoinGame("Twin Round", ""));
    ASSERT_TRUE(PumpUntil([&] { return ann->IsGameMember(bobAtAnn); }));
    EXPECT_FALSE(ann->IsGameMember(twinAtAnn));
    const int annAtBob = bob->ClientIdOf("twin-host");
    EXPECT_EQ(bob->HostId(), annAtBob);

    // His golfers go to the host: a list that names no owner, or names the other account, is
    // not taken; his own list is, with the host's id of him.
    const std::string room = bob->GameAddress("Twins", "Twin Round");
    const NetworkPacket mine = OneGolferList(bob->OwnClientId(), "Bob's golfer");
    bob->SendRawStanza(RawPacketTo(room, mine));
    bob->SendRawStanza(RawPacketWithOwnersTo(room, mine, twinName));
    ASSERT_TRUE(bob->SendBytes(annAtBob, mine.GetTransmitData(), mine.GetTransmitSize()));
    const NetworkRecord* atAnn = WaitRecord(ann.get(), PACKET_PLAYER_LIST);
    ASSERT_NE(atAnn, nullptr);
    EXPECT_EQ(atAnn->data->GetSender(), bobAtAnn);
    EXPECT_EQ(ListOwners(*atAnn), std::vector<int32_t>{bobAtAnn});
    EXPECT_EQ(PacketsFrom(Records(ann.get()), PACKET_PLAYER_LIST, bobAtAnn), 1);

    // The host's list of the game: each golfer reaches him with his own id for its machine.
    PlayerListRecord::Entry annsGolfer;
    annsGolfer.kind = PLAYERKIND_HUMAN;
    annsGolfer.clientId = ann->OwnClientId();
    PlayerListRecord::Entry bobsGolfer = annsGolfer;
    bobsGolfer.kind = PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET;
    bobsGolfer.clientId = bobAtAnn;
    const std::vector<uint8_t> payload = PlayerListRecord::Write({annsGolfer, bobsGolfer});
    const NetworkPacket game(PACKET_PLAYER_LIST, 0, static_cast<uint32_t>(payload.size()), payload.data());
    ASSERT_TRUE(ann->SendBytes(-1, game.GetTransmitData(), game.GetTransmitSize()));
    const NetworkRecord* atBob = WaitRecord(bob.get(), PACKET_PLAYER_LIST);
    ASSERT_NE(atBob, nullptr);
    EXPECT_EQ(atBob->data->GetSender(), annAtBob);
    EXPECT_EQ(ListOwners(*atBob), (std::vector<int32_t>{annAtBob, bob->OwnClientId()}));

    // An id that stands for no account is not sent as anybody's.
    const NetworkPacket nobodys = OneGolferList(987654, "Nobody");
    EXPECT_FALSE(ann->SendBytes(-1, nobodys.GetTransmitData(), nobodys.GetTransmitSize()));
}

// A second account whose name would give a player's id comes into the game the player is in: it
// plays as itself, and what it sends is never taken as the player's.
TEST_F(XmppServiceTest, AnAccountWhoseNameWouldGiveAnothersIdIsNotTakenForIt)
{
    const std::pair<std::string, std::string> names = NameHashIds::CollidingNames("pair");
    const std::string& firstName = names.first;
    const std::string& twinName = names.second;
    ASSERT_NE(firstName, twinName);
    auto ann = LoggedIn("pair-host");
    auto first = LoggedIn(firstName);
    auto twin = LoggedIn(twinName);
    MeetInRoom(*ann, *first, "Pairs");
    ASSERT_TRUE(ann->CreateGame("Pair Round", ""));
    ASSERT_TRUE(PumpUntil([&] { return first->GetNumberOfGames() == 1; }));
    ASSERT_TRUE(first->JoinGame("Pair Round", ""));
    const int id = ann->ClientIdOf(firstName);
    ASSERT_TRUE(PumpUntil([&] { return ann->IsGameMember(id); }));

    // The second account comes into the room and the game, and sends swings.
    ASSERT_TRUE(twin->JoinRoom("Pairs", ""));
    ASSERT_TRUE(PumpUntil([&] { return twin->GetNumberOfGames() == 1; }));
    ASSERT_TRUE(twin->JoinGame("Pair Round", ""));
    NetworkPacket sent = SwingPacket(5);
    EXPECT_TRUE(twin->SendBytes(-1, sent.GetTransmitData(), sent.GetTransmitSize()));
    twin->SendRawStanza(RawPacketTo(twin->GameAddress("Pairs", "Pair Round"), SwingPacket(6)));
    ASSERT_TRUE(twin->SendChat(0, "done"));
    ASSERT_NE(WaitRecord(ann.get(), NETEVENT_CHAT_LINE,
                         [&](const NetworkRecord& r) { return HasChatLine(r, twinName + ":  done", 0); }),
              nullptr);
    const int twinId = ann->ClientIdOf(twinName);
    EXPECT_NE(twinId, id);
    EXPECT_EQ(PacketsFrom(Records(ann.get()), PACKET_SWING, id), 0)
        << "the twin's swing was taken as the first's";
    EXPECT_EQ(PacketsFrom(Records(ann.get()), PACKET_SWING, twinId), 2);
    EXPECT_EQ(ann->AliasOf(id), firstName);
    EXPECT_EQ(ann->AliasOf(twinId), twinName);
    EXPECT_EQ(ann->GetNumberOfPlayersInGame("Pair Round"), 3);

    // The first account is still known by its id.
    NetworkPacket swing = SwingPacket(7);
    ASSERT_TRUE(first->SendBytes(-1, swing.GetTransmitData(), swing.GetTransmitSize()));
    EXPECT_TRUE(PumpUntil([&] { return PacketsFrom(Records(ann.get()), PACKET_SWING, id) == 1; }));
}

// An occupant of another domain (whose account the room does not vouch for) whose name would give
// an account's id, in the room first, neither keeps the account out nor is taken for it.
TEST_F(XmppServiceTest, AnOccupantOfAnotherDomainDoesNotTakeAnAccountsPlace)
{
    const std::pair<std::string, std::string> names = NameHashIds::CollidingNames("far");
    const std::string& ownName = names.first;
    const std::string& strangerName = names.second;
    auto ann = LoggedIn("far-host");
    auto stranger = Start(strangerName, "pw-" + strangerName, true, server->OtherDomainSettings());
    ASSERT_TRUE(PumpUntil([&] { return stranger->IsAuthenticated() || stranger->IsFailedValidation(); }));
    ASSERT_TRUE(stranger->IsAuthenticated()) << server->LogTail();
    auto own = LoggedIn(ownName);

    ASSERT_TRUE(ann->CreateRoom("Far Links", ""));
    ASSERT_TRUE(stranger->JoinRoom("Far Links", ""));
    ASSERT_TRUE(PumpUntil([&] { return ann->GetNumberOfPlayers() == 2; }));
    ASSERT_TRUE(own->JoinRoom("Far Links", ""));
    ASSERT_TRUE(PumpUntil([&] { return own->GetNumberOfPlayers() == 3 && ann->GetNumberOfPlayers() == 3; }))
        << "the account was kept out";
    const int id = ann->ClientIdOf(ownName);
    const int strangerId = ann->ClientIdOf(strangerName);
    EXPECT_GT(id, 0);
    EXPECT_GT(strangerId, 0);
    EXPECT_NE(id, strangerId);
    EXPECT_EQ(ann->AliasOf(id), ownName);
    EXPECT_NE(own->ClientIdOf(strangerName), own->OwnClientId());

    // What the stranger says later does not take the id.
    ASSERT_TRUE(stranger->SendChat(0, "mine"));
    ASSERT_TRUE(own->SendChat(0, "done"));
    ASSERT_NE(WaitRecord(ann.get(), NETEVENT_CHAT_LINE,
                         [&](const NetworkRecord& r) { return HasChatLine(r, ownName + ":  done", 0); }),
              nullptr);
    EXPECT_EQ(ann->AliasOf(id), ownName);
    EXPECT_EQ(ann->ClientIdOf(strangerName), strangerId);
    // Nor is a line shown under a name the room vouches for no account of.
    for (const NetworkRecord& record : Records(ann.get()))
        if (record.id == NETEVENT_CHAT_LINE)
            EXPECT_EQ(TextOf(record).find("mine"), std::string::npos) << TextOf(record);
}

TEST_F(XmppServiceTest, TheHostsGameStateIsSeenByMembersAndByTheRoom)
{
    auto ann = LoggedIn("state-ann");
    auto bob = LoggedIn("state-bob");
    auto cid = LoggedIn("state-cid");
    MeetInRoom(*ann, *bob, "Green");
    ASSERT_TRUE(cid->JoinRoom("Green", ""));
    ASSERT_TRUE(ann->CreateGame("Round", ""));
    ASSERT_TRUE(PumpUntil([&] { return bob->GetNumberOfGames() == 1; }));
    ASSERT_TRUE(bob->JoinGame("Round", ""));
    EXPECT_FALSE(bob->SetGameHoleNumber(5)) << "only the host reports the game";
    // The host starts the round with the players it has seen join: those become the game's
    // members, and the room closes to anyone else.
    ASSERT_TRUE(PumpUntil([&] { return ann->GetNumberOfPlayersInGame("Round") == 2; }));

    ASSERT_TRUE(ann->SetGameInProgress(true));
    ASSERT_TRUE(ann->SetGameHoleNumber(3));
    EXPECT_TRUE(PumpUntil([&] { return bob->IsGameInProgress("Round") && bob->GetGameHoleNumber("Round") == 3; }))
        << "the member reads the game room";
    EXPECT_TRUE(PumpUntil([&] { return cid->IsGameInProgress("Round") && cid->GetGameHoleNumber("Round") == 3; }))
        << "the room reads the host's presence";
    EXPECT_TRUE(PumpUntil([&] { return cid->GetNumberOfPlayersInGame("Round") == 2; }));
    EXPECT_TRUE(cid->IsPlayerInGame("state-bob", "Round"));

    // The host leaving closes the game for its members.
    ann->LeaveGame();
    EXPECT_TRUE(PumpUntil([&] { return bob->GetCurrentGameName().empty(); }));
}

TEST_F(XmppServiceTest, ModeratorCommandsAreTheServersToAllow)
{
    auto ann = LoggedIn("mod-ann");
    auto bob = LoggedIn("mod-bob");
    MeetInRoom(*ann, *bob, "Pro Shop");
    EXPECT_TRUE(bob->IsPlayerModerator("mod-ann")) << "the room's maker moderates it";
    EXPECT_FALSE(ann->IsPlayerModerator("mod-bob"));

    EXPECT_FALSE(bob->ModeratorCommand("kick", "mod-ann"));
    EXPECT_NE(WaitRecord(bob.get(), NETEVENT_SERVER_ERROR), nullptr) << "the refusal is shown";
    EXPECT_EQ(ann->GetNumberOfPlayers(), 2);

    EXPECT_TRUE(ann->ModeratorCommand("kick", "mod-bob"));
    EXPECT_TRUE(PumpUntil([&] { return bob->GetCurrentRoomName().empty() && ann->GetNumberOfPlayers() == 1; }));
}

TEST_F(XmppServiceTest, ContactsAreKeptByTheServerAndAnsweredBySearch)
{
    auto ann = LoggedIn("contact-ann");
    ASSERT_TRUE(ann->AddContact("contact-bob"));
    EXPECT_FALSE(ann->AddContact("not a name"));

    // A later login of the same account finds the contact on the server.
    auto again = LoggedIn("contact-ann");
    ASSERT_TRUE(PumpUntil([&] { return again->GetContacts().size() == 1; }));
    EXPECT_EQ(again->GetContacts()[0], "contact-bob");
    ASSERT_TRUE(again->SearchUser("bob"));
    const NetworkRecord* answer = WaitRecord(again.get(), NETEVENT_SEARCH_RESULT);
    ASSERT_NE(answer, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(answer->data->GetData()) + 4, "contact-bob");
    EXPECT_EQ(ValueOf(*answer), 0) << "not seen in any room";

    ASSERT_TRUE(again->RemoveContact("contact-bob"));
    EXPECT_TRUE(again->GetContacts().empty());
}

namespace
{
bool VCardSettled(const XmppService& client)
{
    const XmppService::VCardState state = client.OwnVCardState();
    return state != XmppService::VCARD_NONE && state != XmppService::VCARD_ASKED &&
           state != XmppService::VCARD_PUBLISHING;
}

// A token of its own for each run of a test: the server keeps its accounts and their vCards for
// the whole binary, so a test that runs again (or after another) names accounts of its own.
std::string RunTag()
{
    static int runs = 0;
    return std::to_string(++runs);
}

std::string SearchNameOf(const NetworkRecord& record)
{
    const auto* data = reinterpret_cast<const char*>(record.data->GetData());
    return record.data->GetDataSize() >= 20 ? std::string(data + 4, strnlen(data + 4, 16)) : std::string();
}
} // namespace

TEST_F(XmppServiceTest, ALoginPublishesTheAccountsVCardOnlyWhenTheServerHasNoneOrAnother)
{
    const std::string t = RunTag();
    const std::string carol = "card" + t + "-carol";
    auto first = LoggedIn(carol);
    ASSERT_TRUE(PumpUntil([&] { return VCardSettled(*first); }));
    EXPECT_EQ(first->OwnVCardState(), XmppService::VCARD_PUBLISHED) << "a new account has no vCard";

    auto again = LoggedIn(carol);
    ASSERT_TRUE(PumpUntil([&] { return VCardSettled(*again); }));
    EXPECT_EQ(again->OwnVCardState(), XmppService::VCARD_CURRENT) << "the server keeps the published one";

    // The player's vCard changed elsewhere: the directory no longer finds the account by its name...
    again->SendRawStanza("<iq type='set' id='elsewhere1'><vCard xmlns='vcard-temp'><FN>Carol C.</FN>"
                         "<NICKNAME>somebody</NICKNAME></vCard></iq>");
    auto searcher = LoggedIn("card" + t + "-dave");
    ASSERT_TRUE(PumpUntil([&] { return VCardSettled(*searcher); }));
    ASSERT_TRUE(searcher->SearchUser("rd" + t + "-car"));
    ASSERT_TRUE(PumpUntil([&] { return searcher->PendingSearches() == 0; })) << server->LogTail();
    for (const NetworkRecord& record : Records(searcher.get()))
        EXPECT_NE(SearchNameOf(record), carol);

    // ...until the next login puts the nickname right.
    auto third = LoggedIn(carol);
    ASSERT_TRUE(PumpUntil([&] { return VCardSettled(*third); }));
    EXPECT_EQ(third->OwnVCardState(), XmppService::VCARD_PUBLISHED);
    ASSERT_TRUE(searcher->SearchUser("rd" + t + "-car"));
    EXPECT_NE(WaitRecord(searcher.get(), NETEVENT_SEARCH_RESULT,
                         [&](const NetworkRecord& record) { return SearchNameOf(record) == carol; }),
              nullptr);
}

TEST_F(XmppServiceTest, SearchFindsAnAccountNeverSeenThroughTheServersDirectory)
{
    const std::string t = RunTag();
    const std::string bobbin = "dir" + t + "-bobbin";
    auto bob = LoggedIn(bobbin);
    ASSERT_TRUE(PumpUntil([&] { return VCardSettled(*bob); }));
    EXPECT_EQ(bob->OwnVCardState(), XmppService::VCARD_PUBLISHED);
    auto ann = LoggedIn("dir" + t + "-ann");
    EXPECT_TRUE(ann->GetContacts().empty());
    EXPECT_EQ(ann->GetNumberOfPlayers(), 0);

    // A part of the name, in another case: nobody here has seen the player, the directory has.
    ASSERT_TRUE(ann->SearchUser("R" + t + "-BOBB"));
    EXPECT_EQ(ann->PendingSearches(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return ann->PendingSearches() == 0; })) << server->LogTail();
    std::vector<std::string> names;
    for (const NetworkRecord& record : Records(ann.get()))
    {
        ASSERT_EQ(record.id, NETEVENT_SEARCH_RESULT);
        EXPECT_EQ(ValueOf(record), NetworkService::SEARCH_OFFLINE) << "not seen in any room";
        names.push_back(SearchNameOf(record));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"R" + t + "-BOBB", bobbin}))
        << "the name asked for exactly, then the directory's";

    // A name nobody has: only the local answer for a name asked for exactly.
    received[ann.get()].clear();
    ASSERT_TRUE(ann->SearchUser("dir-nobody-qq"));
    ASSERT_TRUE(PumpUntil([&] { return ann->PendingSearches() == 0; }));
    names.clear();
    for (const NetworkRecord& record : Records(ann.get()))
        if (record.id == NETEVENT_SEARCH_RESULT)
            names.push_back(SearchNameOf(record));
    EXPECT_EQ(names, std::vector<std::string>{"dir-nobody-qq"});

    // One character is too short for the directory: nothing is asked.
    EXPECT_TRUE(ann->SearchUser("b"));
    EXPECT_EQ(ann->PendingSearches(), 0u);
    Records(ann.get());

    // A contact the directory finds as well, asked for by its whole name, is answered once.
    ASSERT_TRUE(ann->AddContact(bobbin));
    received[ann.get()].clear();
    ASSERT_TRUE(ann->SearchUser("Dir" + t + "-Bobbin"));
    ASSERT_TRUE(PumpUntil([&] { return ann->PendingSearches() == 0; }));
    names.clear();
    for (const NetworkRecord& record : Records(ann.get()))
        if (record.id == NETEVENT_SEARCH_RESULT)
            names.push_back(SearchNameOf(record));
    EXPECT_EQ(names, std::vector<std::string>{bobbin});

    // Once the players meet, the player is answered once, in the room.
    MeetInRoom(*bob, *ann, "Directory Room");
    received[ann.get()].clear();
    ASSERT_TRUE(ann->SearchUser(t + "-bobbi"));
    ASSERT_TRUE(PumpUntil([&] { return ann->PendingSearches() == 0; }));
    std::vector<int32_t> statuses;
    names.clear();
    for (const NetworkRecord& record : Records(ann.get()))
        if (record.id == NETEVENT_SEARCH_RESULT)
        {
            names.push_back(SearchNameOf(record));
            statuses.push_back(ValueOf(record));
        }
    EXPECT_EQ(names, (std::vector<std::string>{bobbin, t + "-bobbi"}));
    EXPECT_EQ(statuses,
              (std::vector<int32_t>{NetworkService::SEARCH_IN_ROOM, NetworkService::SEARCH_OFFLINE}));
}

TEST_F(XmppServiceTest, WithoutADirectoryTheSearchKeepsTheLocalAnswerAndShowsNoError)
{
    auto bob = LoggedIn("nodir-bobbin");
    ASSERT_TRUE(PumpUntil([&] { return VCardSettled(*bob); }));
    struct Case
    {
        const char* what;
        std::string service;
    };
    const Case cases[] = {
        {"an address that serves no directory (the MUC service)", PrivateProsody::kMucDomain},
        {"an address the server does not have", std::string("search.") + PrivateProsody::kDomain},
    };
    for (const Case& c : cases)
    {
        XmppSettings settings = server->Settings();
        settings.searchService = c.service;
        auto ann = Start("nodir-ann", "pw-nodir-ann", true, settings);
        ASSERT_TRUE(PumpUntil([&] { return ann->IsAuthenticated() || ann->IsFailedValidation(); })) << c.what;
        ASSERT_TRUE(ann->IsAuthenticated()) << c.what;
        ASSERT_TRUE(ann->SearchUser("nodir-bob"));
        EXPECT_EQ(ann->PendingSearches(), 1u) << c.what;
        ASSERT_TRUE(PumpUntil([&] { return ann->PendingSearches() == 0; })) << c.what;
        std::vector<std::string> names;
        for (const NetworkRecord& record : Records(ann.get()))
        {
            EXPECT_NE(record.id, NETEVENT_SERVER_ERROR) << c.what;
            if (record.id == NETEVENT_SEARCH_RESULT)
                names.push_back(SearchNameOf(record));
        }
        EXPECT_EQ(names, std::vector<std::string>{"nodir-bob"}) << c.what << ": the name asked for, not seen";
        ann->Disconnect();
        received.erase(ann.get());
        clients.pop_back();
    }
}

// What the search answers of a player: online only between players who keep each other as
// contacts; in a room or a game from what the rooms show.
TEST_F(XmppServiceTest, SearchTellsWhereAPlayerIsAndContactsWhoKeepEachOtherSeeEachOtherOnline)
{
    // The status of the one answer about a name (-1 without one), from the answers asked now.
    auto statusOf = [&](XmppService* client, const std::string& name, std::string* room = nullptr) {
        Records(client).clear();
        EXPECT_TRUE(client->SearchUser(name));
        for (const NetworkRecord& record : Records(client))
            if (record.id == NETEVENT_SEARCH_RESULT && TextOf(record) == name)
            {
                if (room)
                    *room = reinterpret_cast<const char*>(record.data->GetData()) + 20;
                return ValueOf(record);
            }
        return -1;
    };
    auto ann = LoggedIn("seen-ann");
    auto bob = LoggedIn("seen-bob");
    auto cid = LoggedIn("seen-cid");
    ASSERT_TRUE(cid->AddContact("seen-ann")); // Ann does not keep Cid
    ASSERT_TRUE(ann->AddContact("seen-bob"));
    ASSERT_TRUE(bob->AddContact("seen-ann"));
    EXPECT_TRUE(PumpUntil([&] { return statusOf(ann.get(), "seen-bob") == NetworkService::SEARCH_ONLINE; }));
    EXPECT_TRUE(PumpUntil([&] { return statusOf(bob.get(), "seen-ann") == NetworkService::SEARCH_ONLINE; }));
    // Cid's request has had its time (a granted one takes a few milliseconds here).
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while (std::chrono::steady_clock::now() < end)
    {
        for (XmppService* client : clients)
            client->RunFor(2);
        ASSERT_EQ(statusOf(cid.get(), "seen-ann"), NetworkService::SEARCH_OFFLINE)
            << "a one-sided contact learns nothing";
    }

    // Bob goes: Ann sees him offline.
    bob->Disconnect();
    EXPECT_TRUE(PumpUntil([&] { return statusOf(ann.get(), "seen-bob") == NetworkService::SEARCH_OFFLINE; }));

    // Where the rooms show a player, the answer says the room, then the game.
    MeetInRoom(*ann, *cid, "Seen Hall");
    std::string room;
    EXPECT_EQ(statusOf(ann.get(), "seen-cid", &room), NetworkService::SEARCH_IN_ROOM);
    EXPECT_EQ(room, "Seen Hall");
    ASSERT_TRUE(cid->CreateGame("Seen Round", ""));
    EXPECT_TRUE(PumpUntil([&] { return statusOf(ann.get(), "seen-cid") == NetworkService::SEARCH_IN_GAME; }));
}

namespace
{
// A bare MUC join under any nick, as another client would send it.
std::string RawJoin(const std::string& roomAddress, const std::string& nick)
{
    return "<presence to='" + roomAddress + "/" + nick + "'><x xmlns='" + std::string(XmppWire::kMucNs) +
           "'/></presence>";
}
} // namespace

// Another account sits under the player's name in the lobby room and in the game's room first:
// the player still comes into both, is told who holds his name, plays the round as himself, and
// the other account's lines are never shown as his.
TEST_F(XmppServiceTest, AnAccountSittingUnderAPlayersNameKeepsHimOutOfNeitherRoom)
{
    auto ann = LoggedIn("nick-ann");
    auto bob = LoggedIn("nick-bob");
    auto mallory = LoggedIn("nick-mallory");
    ASSERT_TRUE(ann->CreateRoom("Taken", ""));
    mallory->SendRawStanza(RawJoin(mallory->RoomAddress(1, "Taken"), "nick-bob"));
    ASSERT_TRUE(PumpUntil([&] { return ann->GetNumberOfPlayers() == 2; }));
    EXPECT_EQ(ann->GetRoomPlayerName(1), "nick-mallory") << "the occupant is shown as her account";

    ASSERT_TRUE(bob->JoinRoom("Taken", "")) << "the nick another account holds kept the player out";
    ASSERT_TRUE(PumpUntil([&] { return ann->GetNumberOfPlayers() == 3; }));
    EXPECT_NE(WaitRecord(bob.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r)
                         {
                             return TextOf(r).find("nick-bob") != std::string::npos &&
                                    TextOf(r).find("nick-mallory") != std::string::npos;
                         }),
              nullptr)
        << "the player is not told who holds his name";
    const int bobAtAnn = ann->ClientIdOf("nick-bob");
    const int malloryAtAnn = ann->ClientIdOf("nick-mallory");
    ASSERT_GT(bobAtAnn, 0);
    EXPECT_NE(bobAtAnn, malloryAtAnn);
    EXPECT_EQ(ann->AliasOf(bobAtAnn), "nick-bob");

    // Lines go under the accounts, whatever nick they were said under.
    mallory->SendRawStanza("<message type='groupchat' to='" + mallory->RoomAddress(1, "Taken") +
                           "'><body>hello from bob</body></message>");
    ASSERT_NE(WaitRecord(ann.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r)
                         { return HasChatLine(r, "nick-mallory:  hello from bob", 0); }),
              nullptr)
        << "her line is hers";
    for (const NetworkRecord& record : Records(ann.get()))
        EXPECT_FALSE(record.id == NETEVENT_CHAT_LINE && HasChatLine(record, "nick-bob:  hello from bob", 0))
            << "her line was shown as his";
    ASSERT_TRUE(bob->SendChat(0, "really bob"));
    EXPECT_NE(WaitRecord(ann.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r) { return HasChatLine(r, "nick-bob:  really bob", 0); }),
              nullptr);

    // The game: she sits under his name in its room too; he accepts the invitation all the same.
    ASSERT_TRUE(ann->CreateGame("Taken Round", ""));
    mallory->SendRawStanza(RawJoin(mallory->GameAddress("Taken", "Taken Round"), "nick-bob"));
    ASSERT_TRUE(PumpUntil([&] { return ann->GetNumberOfPlayersInGame("Taken Round") == 2; }));
    ASSERT_TRUE(ann->InvitePlayer("nick-bob"));
    ASSERT_NE(WaitRecord(bob.get(), NETEVENT_INVITATION), nullptr);
    ASSERT_TRUE(bob->JoinGame("Taken Round", "")) << "the game's room kept the player out";
    ASSERT_TRUE(PumpUntil([&] { return ann->IsGameMember(bobAtAnn); }));
    EXPECT_EQ(bob->HostId(), bob->ClientIdOf("nick-ann"));
    // She leaves before the round starts.
    mallory->SendRawStanza("<presence type='unavailable' to='" +
                           mallory->GameAddress("Taken", "Taken Round") + "/nick-bob'/>");
    ASSERT_TRUE(PumpUntil([&] { return ann->GetNumberOfPlayersInGame("Taken Round") == 2; }));

    // The round starts: he becomes a member under his own nick and plays to the end.
    ASSERT_TRUE(ann->SetGameInProgress(true));
    ASSERT_TRUE(PumpUntil([&] { return bob->IsGameInProgress("Taken Round"); }));
    EXPECT_TRUE(ann->IsGameMember(bobAtAnn));
    NetworkPacket swing = SwingPacket(4);
    ASSERT_TRUE(bob->SendBytes(bob->HostId(), swing.GetTransmitData(), swing.GetTransmitSize()));
    const NetworkRecord* atAnn = WaitRecord(ann.get(), PACKET_SWING);
    ASSERT_NE(atAnn, nullptr);
    EXPECT_EQ(atAnn->data->GetSender(), bobAtAnn);
    NetworkPacket reply = SwingPacket(5);
    ASSERT_TRUE(ann->SendBytes(bobAtAnn, reply.GetTransmitData(), reply.GetTransmitSize()));
    const NetworkRecord* atBob = WaitRecord(bob.get(), PACKET_SWING);
    ASSERT_NE(atBob, nullptr);
    EXPECT_EQ(atBob->data->GetSender(), bob->HostId());
}

// A room made by another account whose occupants' accounts only moderators see: nobody in it can
// be told apart from whoever takes a player's name, so the lobby does not stay in it.
TEST_F(XmppServiceTest, ARoomThatHidesItsOccupantsAccountsIsLeftWithAMessage)
{
    auto ann = LoggedIn("hide-ann");
    auto mallory = LoggedIn("hide-mallory");
    ASSERT_TRUE(mallory->CreateRoom("Masks", ""));
    mallory->SendRawStanza(
        "<iq type='set' id='hide-1' to='" + mallory->RoomAddress(1, "Masks") + "'><query xmlns='" +
        std::string(XmppWire::kMucOwnerNs) + "'><x xmlns='" + std::string(XmppWire::kDataNs) +
        "' type='submit'><field var='FORM_TYPE'><value>"
        "http://jabber.org/protocol/muc#roomconfig</value></field>"
        "<field var='muc#roomconfig_whois'><value>moderators</value></field></x></query></iq>");
    // The server takes one connection's stanzas in order: once her next line reaches ann, the room
    // hides the accounts.
    mallory->SendRawStanza("<message type='chat' to='hide-ann@" + std::string(PrivateProsody::kDomain) +
                           "'><body>configured</body></message>");
    ASSERT_NE(WaitRecord(ann.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r)
                         { return HasChatLine(r, "hide-mallory:  configured", 1); }),
              nullptr);
    EXPECT_FALSE(ann->JoinRoom("Masks", ""));
    EXPECT_NE(WaitRecord(ann.get(), NETEVENT_SERVER_ERROR), nullptr);
    EXPECT_EQ(ann->GetCurrentRoomName(), "");
}

// A player list's owners get ids only when the game's room shows their accounts: a list naming
// anybody else (made up, or only in the lobby room) is refused whole, before any id is handed out.
TEST_F(XmppServiceTest, APlayerListNamingAnAccountTheGameDoesNotShowIsRefusedWhole)
{
    auto ann = LoggedIn("owners-ann");
    auto bob = LoggedIn("owners-bob");
    auto cid = LoggedIn("owners-cid");
    MeetInRoom(*ann, *bob, "Owners");
    ASSERT_TRUE(cid->JoinRoom("Owners", ""));
    ASSERT_TRUE(ann->CreateGame("Owners Round", ""));
    ASSERT_TRUE(PumpUntil([&] { return bob->GetNumberOfGames() == 1; }));
    ASSERT_TRUE(bob->JoinGame("Owners Round", ""));
    ASSERT_TRUE(PumpUntil([&] { return ann->IsGameMember(ann->ClientIdOf("owners-bob")); }));
    const int annAtBob = bob->ClientIdOf("owners-ann");

    PlayerListRecord::Entry golfer;
    golfer.kind = PLAYERKIND_HUMAN;
    golfer.clientId = ann->OwnClientId();
    PlayerListRecord::Entry other = golfer;
    other.kind = PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET;
    other.clientId = 4242;
    const std::vector<uint8_t> two = PlayerListRecord::Write({golfer, other});
    const NetworkPacket list(PACKET_PLAYER_LIST, 0, static_cast<uint32_t>(two.size()), two.data());
    const std::string room = ann->GameAddress("Owners", "Owners Round");
    ForgetRefusals();
    for (const char* stranger : {"owners-ghost", "owners-cid"})
        ann->SendRawStanza(RawPacketWithOwnersTo(room, list, std::string("owners-ann ") + stranger));
    // The host's own list, sent last on the same connection, arrives after those.
    const NetworkPacket own = OneGolferList(ann->OwnClientId(), "Ann's golfer");
    ASSERT_TRUE(ann->SendBytes(-1, own.GetTransmitData(), own.GetTransmitSize()));
    const NetworkRecord* atBob = WaitRecord(bob.get(), PACKET_PLAYER_LIST);
    ASSERT_NE(atBob, nullptr);
    EXPECT_EQ(ListOwners(*atBob), std::vector<int32_t>{annAtBob}) << "a list naming an outsider was taken";
    EXPECT_EQ(PacketsFrom(Records(bob.get()), PACKET_PLAYER_LIST, annAtBob), 1);
    // Each refused list left one line, naming the account it named; the sender's own copies of
    // what it sent are nobody's refusal.
    const std::vector<RefusalNote> refused = RecentRefusals();
    ASSERT_EQ(refused.size(), 2u);
    for (size_t i = 0; i < refused.size(); ++i)
    {
        EXPECT_EQ(refused[i].part, "Lobby");
        EXPECT_EQ(refused[i].kind, PACKET_PLAYER_LIST);
        EXPECT_EQ(refused[i].sender, annAtBob);
        EXPECT_NE(refused[i].reason.find(i == 0 ? "owners-ghost" : "owners-cid"), std::string::npos)
            << refused[i].reason;
    }
}

// Accented letters in a room's name, a game's name and chat lines reach the other player as the
// program holds them, and a line another client sends in UTF-8 is shown in the program's letters;
// no connection ends on the way.
TEST_F(XmppServiceTest, AccentedLettersReachTheOtherPlayerWithNoConnectionLost)
{
    auto ann = LoggedIn("accent-ann");
    auto bob = LoggedIn("accent-bob");
    const std::string roomName = "Caf\xE9 Gr\xF6\xDF"
                                 "e"; // the program's own letters, one byte each
    const std::string gameName = "Partie \xE0 deux";
    MeetInRoom(*ann, *bob, roomName);
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            for (int i = 0; i < bob->GetNumberOfRooms(); ++i)
                if (bob->GetRoomName(i) == roomName)
                    return true;
            return false;
        }))
        << "the room's name as bob's list shows it";

    const std::string line = "sch\xF6n, na\xEFve \xA9";
    ASSERT_TRUE(ann->SendChat(0, line));
    EXPECT_NE(WaitRecord(bob.get(), NETEVENT_CHAT_LINE,
                         [&](const NetworkRecord& r) { return HasChatLine(r, "accent-ann:  " + line, 0); }),
              nullptr);
    ASSERT_TRUE(ann->CreateGame(gameName, ""));
    ASSERT_TRUE(PumpUntil([&] { return bob->GetNumberOfGames() == 1; }));
    EXPECT_EQ(bob->GetGameName(0), gameName);
    ASSERT_TRUE(bob->JoinGame(gameName, ""));

    // Another client writes UTF-8, with a character beyond the program's letters.
    bob->SendRawStanza("<message type='groupchat' to='" + bob->RoomAddress(1, roomName) +
                       "'><body>gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC</body></message>");
    EXPECT_NE(WaitRecord(ann.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r)
                         {
                             return HasChatLine(r,
                                                "accent-bob:  gr\xFC\xDF"
                                                "e ?",
                                                0);
                         }),
              nullptr);
    ASSERT_TRUE(bob->SendChat(0, "\xC0 bient\xF4t"));
    EXPECT_NE(WaitRecord(ann.get(), NETEVENT_CHAT_LINE,
                         [](const NetworkRecord& r)
                         { return HasChatLine(r, "accent-bob:  \xC0 bient\xF4t", 0); }),
              nullptr);
    EXPECT_TRUE(ann->IsConnected() && bob->IsConnected());
    EXPECT_EQ(ann->GetCurrentGameName(), gameName);
}

// Another connection of the player's own account already sits in the room under another nick: the
// room's word that this connection is in (its own presence) is still taken, whichever came first.
TEST(XmppOfflineLobbyTest, AnotherConnectionOfTheOwnAccountDoesNotKeepThePlayerOut)
{
    XmppSettings settings;
    settings.domain = "parvella.test";
    settings.server = "parvella.test";
    settings.mucDomain = "conference.parvella.test";
    XmppService lobby(settings);
    ASSERT_TRUE(lobby.StartOfflineSession("bob"));
    const std::string room = lobby.RoomAddress(1, "Links");
    const std::string x = "<x xmlns='" + std::string(XmppWire::kMucUserNs) + "'>";
    lobby.Deliver(
        "<presence from='" + room + "/bob#1a2b'>" + x +
        "<item jid='bob@parvella.test/desk' affiliation='none' role='participant'/></x></presence>");
    lobby.Deliver("<presence from='" + room + "/bob'>" + x +
                  "<item jid='bob@parvella.test/offline' affiliation='none' role='participant'/>"
                  "<status code='100'/><status code='110'/></x></presence>");
    EXPECT_TRUE(lobby.JoinRoom("Links", ""));
    EXPECT_EQ(lobby.GetCurrentRoomName(), "Links");
    EXPECT_EQ(lobby.RoomClientIdOf("bob"), lobby.OwnClientId());
}
