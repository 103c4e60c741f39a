/*
 * Pins the byte layout of a packet and the rules for its flags, forwarding and payload. Packets
 * are built from a kind, flags and payload, changed through setters, and judged by their raw
 * transmit bytes or by what a packet rebuilt from those bytes answers. Tables cover the choices
 * made by kind, and damaged byte strings must give no packet at all. The tests share no state.
 */
#include "EngineTypes/NetworkPacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

TEST(NetworkPacket, HeaderFieldsSitAtTheirOffsets)
{
    const int32_t hole = 16;
    NetworkPacket packet(PACKET_STATE_CHANGE, DefaultPacketFlags(PACKET_STATE_CHANGE), sizeof(hole), &hole);
    packet.SetSubType(PACKETCODE_SET_HOLE);
    packet.SetPlayerID(2);
    packet.SetGameID(5);
    packet.SetSequence(9);
    packet.SetSortID(0x11223344);
    const uint8_t* raw = packet.GetTransmitData();
    // The header takes 45 bytes and the four-byte payload follows it. Numbers are checked by their
    // lowest byte, so the expected values rely on little-endian storage: 7200 is 0x1C20, which
    // leaves 0x20 at byte 16, and the sort ID 0x11223344 starts with 0x44 at byte 41.
    EXPECT_EQ(45u + 4u, packet.GetPacketSize());
    EXPECT_EQ(0x41, raw[8]);
    EXPECT_EQ(PACKET_STATE_CHANGE, raw[12]);
    EXPECT_EQ(7200 & 0xFF, raw[16]);
    EXPECT_EQ(4, raw[20]);
    EXPECT_EQ(2, raw[28]);
    EXPECT_EQ(5, raw[32]);
    EXPECT_EQ(9, raw[40]);
    EXPECT_EQ(0x44, raw[41]);
    int32_t payload = 0;
    ASSERT_TRUE(packet.ReadInt32Payload(payload));
    EXPECT_EQ(16, payload);
}

TEST(NetworkPacket, FlagsAreAddedAndRemovedBitwise)
{
    NetworkPacket packet(PACKET_FINISH_TURN, DefaultPacketFlags(PACKET_FINISH_TURN), 0, nullptr);
    EXPECT_EQ(0x20u, packet.GetFlags());
    // Adding 0x41 to 0x20 gives 0x61, and taking 0x20 away again must leave both added bits.
    packet.AddFlag(0x41);
    EXPECT_EQ(0x61u, packet.GetFlags());
    packet.RemoveFlag(0x20);
    EXPECT_EQ(0x41u, packet.GetFlags());
    EXPECT_EQ(nullptr, packet.GetData());
}

TEST(NetworkPacket, CopiesShareTheBuffer)
{
    NetworkPacket packet(PACKET_TOOLBAR, 0x41, 4, nullptr);
    NetworkPacket copy(packet);
    // The write goes through the copy and is read through the original, so a copy cannot be
    // changed as a packet of its own.
    copy.SetGameID(77);
    EXPECT_EQ(77u, packet.GetGameID());
}

TEST(NetworkPacket, ConstructionFlagsByKind)
{
    struct Case
    {
        uint32_t kind;
        uint32_t flags;
    } cases[] = {{PACKET_TOOLBAR, 0x41},     {PACKET_STATE_CHANGE, 0x41},
                 {PACKET_PLAYER_ACTION, 0},  {PACKET_SITUATION, 0},
                 {PACKET_WIND, 0},           {PACKET_SWING, 0x41},
                 {PACKET_FINISH_TURN, 0x20}, {PACKET_PLAYER_INFO, 0x41},
                 {PACKET_DROP, 0x41},        {PACKET_ADJUSTED, 0x41},
                 {PACKET_INFO_SENT, 0x41}};
    for (const auto& c : cases)
        EXPECT_EQ(c.flags, DefaultPacketFlags(c.kind)) << c.kind;
}

TEST(NetworkPacket, ForwardingFollowsTheKind)
{
    struct Case
    {
        uint32_t kind;
        bool sentByHost;
        bool sentByClient;
        uint32_t flagsAfter; // starting from 0x20
    } cases[] = {
        {6, true, true, 0x61},    {7, true, true, 0x61},      {8, true, true, 0x61},
        {10, true, true, 0x61},   {26, true, true, 0x61},     {27, true, true, 0x61},
        {37, true, true, 0x61},   {44, true, true, 0x61},     {53, true, true, 0x61},
        {11, true, false, 0x20},  {24, true, true, 0x20},     {19, false, false, 0x20},
        {20, false, false, 0x20}, {22, false, false, 0x20},   {23, false, false, 0x20},
        {40, false, false, 0x20}, {4, false, false, 0x20},    {9, false, false, 0x20},
        {2, false, false, 0x20},  {1000, false, false, 0x20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Each side gets its own packet because PrepareForwarding may change the flags: 0x20
        // becomes 0x61 for kind 6 but stays 0x20 for kind 24, which is sent on all the same. Kind
        // 11 is passed on by the host alone.
        NetworkPacket host(c.kind, 0x20, 0, nullptr);
        EXPECT_EQ(c.sentByHost, PrepareForwarding(host, true));
        EXPECT_EQ(c.flagsAfter, host.GetFlags());
        NetworkPacket client(c.kind, 0x20, 0, nullptr);
        EXPECT_EQ(c.sentByClient, PrepareForwarding(client, false));
    }
    EXPECT_EQ(FORWARD_NOT_GAME_PACKET, GetPacketForwarding(PACKET_GAME_SETTINGS));
    EXPECT_EQ(FORWARD_NEVER, GetPacketForwarding(PACKET_INFO_SENT));
}

TEST(NetworkPacket, GolferPacketsCarryThePlayerIndex)
{
    EXPECT_TRUE(IsGolferPacket(PACKET_STATE_CHANGE, PACKETCODE_INFO));
    EXPECT_FALSE(IsGolferPacket(PACKET_STATE_CHANGE, PACKETCODE_SET_HOLE));
    EXPECT_TRUE(IsGolferPacket(PACKET_FINISH_TURN, 0));
    EXPECT_FALSE(IsGolferPacket(PACKET_WIND, 0));
}

TEST(NetworkPacket, WindSpeedFromXAndZ)
{
    // The speed is the length of the x and z parts times 1125/330: 3 and 4 give 5, so about 17.05.
    // A negative part still gives a positive speed.
    EXPECT_FLOAT_EQ(5.0f * 1125.0f / 330.0f, WindSpeedFromPacket(3.0f, 4.0f));
    EXPECT_FLOAT_EQ(0.0f, WindSpeedFromPacket(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(2.0f * 1125.0f / 330.0f, WindSpeedFromPacket(-2.0f, 0.0f));
}

TEST(NetworkPacket, ReceivedBytesRebuildAWholePacket)
{
    SWINGINFO_MSG swing{};
    swing.m_aimAngle = 1.25f;
    NetworkPacket sent(PACKET_SWING, 0x41, sizeof(swing), &swing);
    sent.SetPlayerID(1);
    const std::string bytes(reinterpret_cast<const char*>(sent.GetTransmitData()), sent.GetTransmitSize());
    std::unique_ptr<NetworkPacket> received(NetworkPacket::FromTransmitData(bytes.data(), bytes.size()));
    ASSERT_NE(nullptr, received);
    SWINGINFO_MSG copy{};
    ASSERT_TRUE(received->ReadPayload(copy));
    EXPECT_EQ(1.25f, copy.m_aimAngle);
    EXPECT_EQ(1u, received->GetPlayerID());
}

TEST(NetworkPacket, DamagedOrShortBytesAreRefused)
{
    const int32_t club = 3;
    NetworkPacket sent(PACKET_PLAYER_ACTION, 0, sizeof(club), &club);
    const std::string good(reinterpret_cast<const char*>(sent.GetTransmitData()), sent.GetTransmitSize());
    std::string wrongDataSize = good;
    wrongDataSize[20] = 100; // says 100 payload bytes, has 4
    // The payload size fills bytes 20 to 23, so 0x7f in the highest one claims about 2.1 billion
    // bytes.
    std::string hugeDataSize = good;
    hugeDataSize[23] = '\x7f';
    std::string wrongPacketSize = good;
    wrongPacketSize[0] = 10;
    // The whole packet is 49 bytes. 44 bytes cannot hold the header, while 48 and 50 disagree with
    // the sizes written in it: one byte too many is refused like one too few.
    const std::string cases[] = {std::string(),  good.substr(0, 44), good.substr(0, good.size() - 1),
                                 good + "x",     wrongDataSize,      hugeDataSize,
                                 wrongPacketSize};
    for (const std::string& bytes : cases)
        EXPECT_EQ(nullptr, NetworkPacket::FromTransmitData(bytes.data(), bytes.size())) << bytes.size();
    EXPECT_EQ(nullptr, NetworkPacket::FromTransmitData(nullptr, 50));
}

TEST(NetworkPacket, PayloadOfTheWrongSizeIsNotReadAsARecord)
{
    const int32_t small = 5;
    NetworkPacket packet(PACKET_PLAYER_INFO, 0x41, sizeof(small), &small);
    PlayerInformation info;
    // The 9 shows that a refused read leaves the caller's record alone: four payload bytes are not
    // a PlayerInformation, so nothing may be copied.
    info.m_runningHole = 9;
    EXPECT_FALSE(packet.ReadPayload(info));
    EXPECT_EQ(9, info.m_runningHole);
}

TEST(NetworkPacket, SituationRecordAnswersSitAtTheirBytes)
{
    SituationRecord record{};
    record.m_firstSituation = 3;
    record.m_firstAnswer = 7;
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&record);
    // These positions hold only while nothing ahead of the two fields changes size and no padding
    // is added.
    EXPECT_EQ(3, raw[137]);
    EXPECT_EQ(7, raw[141]);
}
