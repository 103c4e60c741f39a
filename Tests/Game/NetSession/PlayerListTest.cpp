// The player list between machines: the host's list written from its golfers and read on a
// client, which keeps its own golfers' objects and takes every other golfer from the host; and the
// reader's checks of what arrives.

#include "Game/NetSession/NetSessionFixture.h"

#include "Engine/Commands.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Network/PlayerListRecord.h"
#include "EngineTypes/Refusal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace
{
PlayerReference* MakeGolfer(int kind, const char* name, int remoteId = 0)
{
    auto* reference = new PlayerReference();
    reference->CreatePlayer(kind);
    CPlayer* player = reference->GetPlayer();
    player->SetName(name);
    player->SetRemoteID(remoteId);
    return reference;
}

void ReplaceSelection(CGameSettings* settings, std::initializer_list<PlayerReference*> golfers)
{
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
        delete selected.GetAt(i);
    selected.RemoveAll();
    for (PlayerReference* golfer : golfers)
        selected.Add(golfer);
}

std::vector<uint8_t> OneRecordList(int kind, int32_t clientId)
{
    PlayerListRecord::Entry entry;
    entry.kind = kind;
    entry.clientId = clientId;
    entry.alias = "Ann";
    return PlayerListRecord::Write({entry});
}
} // namespace

TEST_F(NetSessionTest, TheHostsListReachesAClientWhichKeepsItsOwnGolfers)
{
    // The host (machine 1) with its own golfer, a computer golfer and the client's golfer.
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 1;
    m_net->hostId = 1;
    m_net->players = {{"host-alias", 1, "", false}, {"bea-alias", 2, "", false}};
    PlayerReference* tolvo = MakeGolfer(PLAYERKIND_AI, "Tolvo Dunmo");
    static_cast<AIGolfer*>(tolvo->GetPlayer())->SetGroup("Tour");
    tolvo->GetPlayer()->SetRunningHoleNumber(4);
    ReplaceSelection(m_settings, {MakeGolfer(PLAYERKIND_HUMAN, "Ann"), tolvo,
                                  MakeGolfer(PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET, "Bea", 2)});
    ASSERT_TRUE(NetworkCommand().SendPlayerList(NetworkCommand::TargetEverybody));
    ASSERT_EQ(m_net->sent.size(), 1u);
    const std::vector<uint8_t> wire = m_net->sent[0].bytes;

    // Now the same process plays the client (machine 2) with its own golfer Bea.
    m_net->ownId = 2;
    m_net->hostId = 1;
    m_net->members = {1};
    PlayerReference* bea = MakeGolfer(PLAYERKIND_HUMAN, "Bea");
    CPlayer* beaGolfer = bea->GetPlayer();
    ReplaceSelection(m_settings, {bea});
    ASSERT_TRUE(m_net->ReceivePacket(1, wire.data(), wire.size()));
    Step();

    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    ASSERT_EQ(selected.GetSize(), 3);
    CPlayer* ann = selected.GetAt(0)->GetPlayer();
    CPlayer* ai = selected.GetAt(1)->GetPlayer();
    EXPECT_TRUE(ann->IsRemote());
    EXPECT_STREQ(ann->GetName(), "Ann");
    EXPECT_EQ(ann->GetRemoteID(), 1);
    EXPECT_TRUE(ai->IsRemoteAIGolfer());
    EXPECT_STREQ(static_cast<AIGolfer*>(ai)->GetGroup(), "Tour");
    EXPECT_EQ(ai->RunningHoleNumber(), 4);
    // The client's own golfer is the same object, still of this machine, in the host's place.
    EXPECT_EQ(selected.GetAt(2)->GetPlayer(), beaGolfer);
    EXPECT_FALSE(beaGolfer->IsRemote());
    EXPECT_EQ(beaGolfer->GetRemoteID(), 2);
    EXPECT_STREQ(beaGolfer->GetAlias(), "bea-alias");
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 27510"), 0);
}

TEST_F(NetSessionTest, AnEmptyListFromTheHostEmptiesAClientsSelection)
{
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 2;
    m_net->hostId = 1;
    m_net->members = {1, 3};
    ReplaceSelection(m_settings, {MakeGolfer(PLAYERKIND_HUMAN, "Bea")});
    const int16_t none = 0;
    // Another client's list is not the game's: refused as it arrives, and not read if it came.
    EXPECT_FALSE(m_net->ReceiveFrom(3, NetworkPacket(PACKET_PLAYER_LIST, 0, sizeof(none), &none)));
    NetworkPacket fromClient(PACKET_PLAYER_LIST, 0, sizeof(none), &none);
    fromClient.SetSender(3);
    m_session->OnPlayerList(fromClient);
    EXPECT_EQ(m_settings->GetSelectedPlayers().GetSize(), 1);
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_PLAYER_LIST, 0, sizeof(none), &none)));
    Step();
    EXPECT_EQ(m_settings->GetSelectedPlayers().GetSize(), 0);
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 27510"), 1);
}

TEST_F(NetSessionTest, AClientsListReachesTheHostWithOnlyItsOwnGolfers)
{
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 1;
    m_net->hostId = 1;
    m_net->members = {2, 3};
    ReplaceSelection(m_settings, {MakeGolfer(PLAYERKIND_HUMAN, "Ann")});
    // Machine 2 sends its golfer: the host takes it as a remote golfer of machine 2.
    const std::vector<uint8_t> own = OneRecordList(PLAYERKIND_HUMAN, 2);
    ASSERT_TRUE(
        m_net->ReceiveFrom(2, NetworkPacket(PACKET_PLAYER_LIST, 0, uint32_t(own.size()), own.data())));
    // Machine 3 sends a golfer it says is machine 2's: refused as it arrives.
    const std::vector<uint8_t> forged = OneRecordList(PLAYERKIND_HUMAN, 2);
    EXPECT_FALSE(
        m_net->ReceiveFrom(3, NetworkPacket(PACKET_PLAYER_LIST, 0, uint32_t(forged.size()), forged.data())));
    Step();
    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    ASSERT_EQ(selected.GetSize(), 2);
    EXPECT_TRUE(selected.GetAt(1)->GetPlayer()->IsRemote());
    EXPECT_EQ(selected.GetAt(1)->GetPlayer()->GetRemoteID(), 2);
    // Sent again, the client's list takes the place of its first one.
    ASSERT_TRUE(
        m_net->ReceiveFrom(2, NetworkPacket(PACKET_PLAYER_LIST, 0, uint32_t(own.size()), own.data())));
    Step();
    EXPECT_EQ(selected.GetSize(), 2);
}

// A round runs on this machine (its group's game is made from the selected golfers): no list, no
// settings and no start from another machine rebuilds what it plays, on the host or on a client;
// once the round's games are gone, a list is taken again.
TEST_F(NetSessionTest, WhileARoundIsPlayedNoListSettingsOrStartFromAnotherMachineRebuildsIt)
{
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 1;
    m_net->hostId = 1;
    m_net->members = {2, 3};
    PlayerReference* ann = MakeGolfer(PLAYERKIND_HUMAN, "Ann");
    PlayerReference* bea = MakeGolfer(PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET, "Bea", 2);
    ann->GetPlayer()->Pairing(0);
    bea->GetPlayer()->Pairing(0);
    ReplaceSelection(m_settings, {ann, bea});
    ASSERT_EQ(CGameCommand().Create(0), 0);
    ASSERT_TRUE(m_session->RoundInPlay());
    const PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    // The same golfer objects: the round's game plays them through pointers of its own.
    auto unchanged = [&]
    { return selected.GetSize() == 2 && selected.GetAt(0) == ann && selected.GetAt(1) == bea; };

    // On the host: a member with a golfer in the round sends a list of one golfer of its own, then
    // an empty list; a member with none in it sends a golfer of its own.
    const int16_t none = 0;
    const std::vector<uint8_t> beasNew = OneRecordList(PLAYERKIND_HUMAN, 2);
    const std::vector<uint8_t> strangers = OneRecordList(PLAYERKIND_HUMAN, 3);
    ASSERT_TRUE(m_net->ReceiveFrom(
        2, NetworkPacket(PACKET_PLAYER_LIST, 0, uint32_t(beasNew.size()), beasNew.data())));
    ASSERT_TRUE(m_net->ReceiveFrom(2, NetworkPacket(PACKET_PLAYER_LIST, 0, sizeof(none), &none)));
    ASSERT_TRUE(m_net->ReceiveFrom(
        3, NetworkPacket(PACKET_PLAYER_LIST, 0, uint32_t(strangers.size()), strangers.data())));
    Step();
    ASSERT_TRUE(unchanged()) << "lists on the host";
    EXPECT_EQ(EngineCalls::Count("NetworkCommand::SendPlayerList -1"), 0) << "nothing is sent on";

    // On a client: the host's list, its settings and its start.
    m_net->ownId = 2;
    m_net->hostId = 1;
    m_net->members = {1, 3};
    const std::vector<uint8_t> hosts = OneRecordList(PLAYERKIND_HUMAN, 1);
    ASSERT_TRUE(
        m_net->ReceiveFrom(1, NetworkPacket(PACKET_PLAYER_LIST, 0, uint32_t(hosts.size()), hosts.data())));
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_PLAYER_LIST, 0, sizeof(none), &none)));
    CBaseGameSettings before = *m_settings->GetBase();
    CBaseGameSettings other = before;
    other.m_pinPlacements ^= 0x5a;
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(other), &other)));
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(MSG_NETWORK_GAME_START, 0, 0, nullptr)));
    Step();
    ASSERT_TRUE(unchanged()) << "the host's records on a client";
    EXPECT_EQ(std::memcmp(m_settings->GetBase(), &before, sizeof(before)), 0);
    EXPECT_FALSE(TopHasQueued(APP_WHOS_PLAYING)) << "no golfer selection opens over the round";
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 27510"), 0);

    // The round's games are gone: the host's list is the game's again.
    CGolfKernel::GetKernel()->GameManager()->RemoveAllGames();
    ASSERT_FALSE(m_session->RoundInPlay());
    ASSERT_TRUE(
        m_net->ReceiveFrom(1, NetworkPacket(PACKET_PLAYER_LIST, 0, uint32_t(hosts.size()), hosts.data())));
    Step();
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 27510"), 1) << "the list was read";
}

// A host's settings whose round does not fit (a round past an event's four, or one its holes do
// not fit) are refused as a saved game's are, before anything of them is kept: by the connection
// as they arrive, and by the session should such a record reach it another way.
TEST_F(NetSessionTest, AHostsSettingsThatDoNotFitTheirRoundAreRefused)
{
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 2;
    m_net->hostId = 1;
    m_net->members = {1};
    const CBaseGameSettings before = *m_settings->GetBase();
    ForgetRefusals();
    for (const int round : {200, 2})
    {
        SCOPED_TRACE(round);
        CBaseGameSettings damaged = before;
        damaged.m_round = static_cast<uint8_t>(round);
        const NetworkPacket packet(PACKET_GAME_SETTINGS, 0, sizeof(damaged), &damaged);
        EXPECT_FALSE(m_net->ReceiveFrom(1, packet));
        auto* record = new NetworkPacket(packet);
        record->SetSender(1);
        ShellEvent event = ShellEvent::AppMessage(PACKET_GAME_SETTINGS, reinterpret_cast<intptr_t>(record));
        m_session->OnMessage(&event);
        delete record;
        EXPECT_EQ(std::memcmp(m_settings->GetBase(), &before, sizeof(before)), 0);
    }
    // Each refusal is traced, where it was made.
    std::vector<std::string> parts;
    for (const RefusalNote& note : RecentRefusals())
        if (note.kind == PACKET_GAME_SETTINGS)
            parts.push_back(note.part);
    EXPECT_EQ(parts, (std::vector<std::string>{"Network", "Network session", "Network", "Network session"}));
}

// The round has been played to its end here and its card shows the final scores (the games still
// hold its golfers, the card reads its settings): the host's settings, list and start for the next
// round wait until the round is let go, then are taken in order; another machine's records are
// refused as during the round, and so is what the host sent before the round was over.
TEST_F(NetSessionTest, OnceTheRoundIsOverTheHostsRecordsForTheNextRoundAreTaken)
{
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 2;
    m_net->hostId = 1;
    m_net->members = {1, 3};
    PlayerReference* bea = MakeGolfer(PLAYERKIND_HUMAN, "Bea");
    bea->GetPlayer()->Pairing(0);
    ReplaceSelection(m_settings, {bea});
    ASSERT_EQ(CGameCommand().Create(0), 0);
    const PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    auto settingsWithRound = [&](int round)
    {
        CBaseGameSettings base = *m_settings->GetBase();
        base.m_round = static_cast<uint8_t>(round);
        base.m_firstHole = static_cast<uint8_t>((round - 1) * 18 + 1);
        base.m_lastHole = static_cast<uint8_t>(round * 18);
        return base;
    };
    const int16_t none = 0;

    // Still in play: the host's settings change nothing.
    const CBaseGameSettings early = settingsWithRound(2);
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(early), &early)));
    Step();
    EXPECT_EQ(m_settings->Holes72(), 0);
    ASSERT_FALSE(m_session->IsLevelOver());

    // The level ends: the final scores are asked for.
    m_session->PostCommand(SESSION_LEVEL_DONE);
    Step();
    ASSERT_TRUE(m_session->IsLevelOver());
    ASSERT_TRUE(m_session->RoundInPlay()) << "the card still shows the round's golfers";

    // Another client's settings stay refused (as they arrive); the host's, its list and its start
    // come.
    const CBaseGameSettings forged = settingsWithRound(4);
    EXPECT_FALSE(m_net->ReceiveFrom(3, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(forged), &forged)));
    const CBaseGameSettings next = settingsWithRound(3);
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(next), &next)));
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_PLAYER_LIST, 0, sizeof(none), &none)));
    ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(MSG_NETWORK_GAME_START, 0, 0, nullptr)));
    Step();
    // All three wait: the card's settings and golfers are still the round's.
    EXPECT_EQ(m_settings->Holes72(), 0);
    EXPECT_EQ(selected.GetSize(), 1);
    EXPECT_EQ(selected.GetAt(0), bea);
    EXPECT_FALSE(TopHasQueued(APP_WHOS_PLAYING));
    EXPECT_EQ(m_session->HeldRecordCount(), 3u);
    Step();
    EXPECT_EQ(selected.GetAt(0), bea) << "held while the games hold the golfers";

    // The games are let go: the host's settings, list and start are delivered in order.
    m_watcher->seen.clear();
    CGolfKernel::GetKernel()->GameManager()->RemoveAllGames();
    Step();
    EXPECT_EQ(m_session->HeldRecordCount(), 0u);
    EXPECT_EQ(m_watcher->seen,
              (std::vector<int>{PACKET_GAME_SETTINGS, PACKET_PLAYER_LIST, MSG_NETWORK_GAME_START}));
    EXPECT_EQ(m_settings->Holes72(), 3) << "the host's settings for the next round";
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 27510"), 1) << "the host's list was read";
    EXPECT_TRUE(TopHasQueued(APP_WHOS_PLAYING));
}

// A host that keeps sending lists while the card shows cannot make the session keep them all.
TEST_F(NetSessionTest, TheRecordsKeptForTheNextRoundAreBounded)
{
    StartSession();
    m_session->ClearCommands();
    m_net->ownId = 2;
    m_net->hostId = 1;
    m_net->members = {1};
    PlayerReference* bea = MakeGolfer(PLAYERKIND_HUMAN, "Bea");
    bea->GetPlayer()->Pairing(0);
    ReplaceSelection(m_settings, {bea});
    ASSERT_EQ(CGameCommand().Create(0), 0);
    m_session->PostCommand(SESSION_LEVEL_DONE);
    Step();
    const int16_t none = 0;
    for (size_t i = 0; i < NetworkSessionShell::kMaxHeldRecords + 3; ++i)
        ASSERT_TRUE(m_net->ReceiveFrom(1, NetworkPacket(PACKET_PLAYER_LIST, 0, sizeof(none), &none)));
    Step();
    EXPECT_EQ(m_session->HeldRecordCount(), NetworkSessionShell::kMaxHeldRecords);
}

TEST(PlayerListRecordTest, TheReaderRefusesWhatIsNotAList)
{
    using PlayerListRecord::ReadError;
    std::vector<uint8_t> good = OneRecordList(PLAYERKIND_HUMAN, 2);
    auto withKind = [&](uint8_t kind)
    {
        std::vector<uint8_t> list = good;
        list[PlayerListRecord::kCountSize + PlayerListRecord::kKindOffset] = kind;
        return list;
    };
    auto withCount = [&](int16_t count)
    {
        std::vector<uint8_t> list = good;
        std::memcpy(list.data(), &count, sizeof(count));
        return list;
    };
    std::vector<uint8_t> negativeOwner = good;
    const int32_t minusOne = -1;
    std::memcpy(negativeOwner.data() + PlayerListRecord::kCountSize + PlayerListRecord::kClientOffset,
                &minusOne, 4);
    std::vector<uint8_t> shortByOne(good.begin(), good.end() - 1);
    // A golfer's counts beyond what a saved game may hold, each in one of its places.
    auto withCounts = [&](const std::function<void(PlayerListRecord::Entry&)>& change)
    {
        PlayerListRecord::Entry entry;
        entry.kind = PLAYERKIND_HUMAN;
        entry.clientId = 2;
        change(entry);
        return PlayerListRecord::Write({entry});
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        int sender;
        ReadError expected;
    };
    const Case cases[] = {
        {"the client's own golfer", good, 2, ReadError::None},
        {"the host speaks for anybody", good, 1, ReadError::None},
        {"another machine's golfer", good, 3, ReadError::NotOwner},
        {"no kind of golfer", withKind(99), 1, ReadError::BadKind},
        {"kind 0", withKind(0), 1, ReadError::BadKind},
        {"a count beyond the records", withCount(2), 1, ReadError::BadCount},
        {"a negative count", withCount(-1), 1, ReadError::BadCount},
        {"a record cut short", shortByOne, 1, ReadError::BadCount},
        {"no count", std::vector<uint8_t>{1}, 1, ReadError::TooShort},
        {"an owner below zero", negativeOwner, 1, ReadError::BadClientId},
        {"strokes of a hole at the bound", withCounts([](auto& e) { e.base.m_strokesThisHole = 255; }), 2,
         ReadError::None},
        {"strokes of a hole beyond it", withCounts([](auto& e) { e.base.m_strokesThisHole = 256; }), 2,
         ReadError::BadCounts},
        {"putts beyond it", withCounts([](auto& e) { e.base.m_puttsThisHole = 300; }), 1,
         ReadError::BadCounts},
        {"penalties beyond it", withCounts([](auto& e) { e.base.m_penaltiesThisHole = 256; }), 1,
         ReadError::BadCounts},
        {"a card's hole beyond it", withCounts([](auto& e) { e.base.m_strokes[3] = 30000; }), 1,
         ReadError::BadCounts},
        {"the state's strokes beyond it", withCounts([](auto& e) { e.info.m_strokes = 30000; }), 2,
         ReadError::BadCounts},
        {"the state's strokes below zero", withCounts([](auto& e) { e.info.m_strokes = -1; }), 2,
         ReadError::BadCounts},
        {"the state's hole beyond the card",
         withCounts([](auto& e) { e.info.m_runningHole = kStrokeEntries; }), 2, ReadError::BadCounts},
    };
    for (const Case& c : cases)
    {
        std::vector<PlayerListRecord::Entry> out;
        EXPECT_EQ(PlayerListRecord::Read(c.bytes.data(), c.bytes.size(), c.sender, 1, out), c.expected)
            << c.what;
        if (c.expected != ReadError::None)
            EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(PlayerListRecordTest, TextsAreEndedInsideTheirSlots)
{
    PlayerListRecord::Entry entry;
    entry.kind = PLAYERKIND_AI;
    entry.clientId = 1;
    entry.alias = std::string(40, 'a');
    entry.group = "Tour";
    std::memset(entry.base.m_profile.m_name, 'n', sizeof(entry.base.m_profile.m_name));
    std::vector<uint8_t> list = PlayerListRecord::Write({entry});
    ASSERT_EQ(list.size(), 2 + PlayerListRecord::kRecordSize);
    // Fill the group slot to its end with no terminator, as a hostile sender would.
    std::memset(list.data() + 2 + PlayerListRecord::kGroupOffset, 'g', PlayerListRecord::kTextSize);
    std::vector<PlayerListRecord::Entry> out;
    ASSERT_EQ(PlayerListRecord::Read(list.data(), list.size(), 1, 1, out), PlayerListRecord::ReadError::None);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].alias, std::string(17, 'a'));
    EXPECT_EQ(out[0].group, std::string(17, 'g'));
    EXPECT_EQ(std::strlen(out[0].base.m_profile.m_name), sizeof(entry.base.m_profile.m_name) - 1);
    EXPECT_EQ(out[0].base.m_remoteId, 1);
}
