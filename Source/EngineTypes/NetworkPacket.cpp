/*
 * Builds packets, checks received bytes and holds the rules by which kinds are sent on. A new
 * packet gets its buffer from Allocate first and its header fields and payload after that, while
 * received bytes must pass the size checks in FromTransmitData before a packet is made of them.
 * The remaining functions look up an answer by kind, and some by sub-code too; of these only
 * PrepareForwarding alters a packet.
 */
#include "EngineTypes/NetworkPacket.h"

#include <cmath>

PacketCore::PacketCore()
{
    // Even an empty packet owns a buffer with a header, since the accessors dereference m_buffer
    // without a test.
    Allocate(0);
}

void PacketCore::Allocate(uint32_t payloadSize)
{
    // This replaces the buffer rather than resizing it, so copies that shared the old one keep it,
    // and header fields set earlier are lost to this packet. The new bytes start at zero.
    m_buffer = std::make_shared<std::vector<uint8_t>>(sizeof(ComBuf) + payloadSize, 0);
    ComBuf* header = GetHeader();
    header->m_packetSize = static_cast<uint32_t>(sizeof(ComBuf) + payloadSize);
    header->m_dataSize = payloadSize;
}

NetworkPacket::NetworkPacket(uint32_t kind, uint32_t flags, uint32_t payloadSize, const void* payload)
{
    // A payload over the limit is dropped whole, not cut short; the packet then carries its header
    // alone.
    if (payloadSize > kMaxPayload)
        payloadSize = 0;
    Allocate(payloadSize);
    SetType(kind);
    SetFlags(flags);
    if (payloadSize)
    {
        // A null payload with a size still reserves the space, which stays zero.
        if (payload)
            std::memcpy(GetBuffer() + sizeof(ComBuf), payload, payloadSize);
    }
}

NetworkPacket* NetworkPacket::FromTransmitData(const void* data, size_t size)
{
    if (!data || size < sizeof(ComBuf))
        return nullptr;
    ComBuf header;
    std::memcpy(&header, data, sizeof(ComBuf));
    // Both sizes in the header must agree with the bytes received: with 49 bytes, m_packetSize
    // must be 49 and m_dataSize 4, as 45 + 4 = 49.
    if (header.m_dataSize > kMaxPayload || header.m_packetSize != size ||
        sizeof(ComBuf) + static_cast<size_t>(header.m_dataSize) != size)
        return nullptr;
    // The caller owns the returned packet and must delete it.
    NetworkPacket* packet = new NetworkPacket();
    packet->Allocate(header.m_dataSize);
    std::memcpy(packet->GetBuffer(), data, size);
    return packet;
}

int NetworkPacket::KindOfTransmitData(const void* data, size_t size)
{
    uint32_t kind = 0;
    // The type field ends at byte 16 (offset 12 plus 4), so that many bytes are enough, well short
    // of a whole header.
    if (!data || size < offsetof(ComBuf, m_type) + sizeof(kind))
        return -1;
    std::memcpy(&kind, static_cast<const uint8_t*>(data) + offsetof(ComBuf, m_type), sizeof(kind));
    return static_cast<int>(kind);
}

PacketForwarding GetPacketForwarding(uint32_t kind)
{
    switch (kind)
    {
    case PACKET_TOOLBAR:
    case PACKET_STATE_CHANGE:
    case PACKET_PLAYER_ACTION:
    case PACKET_SWING:
    case PACKET_26:
    case PACKET_27:
    case PACKET_PLAYER_INFO:
    case PACKET_DROP:
    case PACKET_53:
        return FORWARD_WITH_GAME_FLAGS;
    case PACKET_WIND:
        return FORWARD_HOST_ONLY;
    case PACKET_FINISH_TURN:
        return FORWARD_UNCHANGED;
    case PACKET_SITUATION:
    case PACKET_WATCH_PLAYER:
    case PACKET_19:
    case PACKET_20:
    case PACKET_ADJUSTED:
    case PACKET_INFO_SENT:
    case PACKET_40:
        return FORWARD_NEVER;
    default:
        return FORWARD_NOT_GAME_PACKET;
    }
}

bool IsForwardedKind(uint32_t kind)
{
    switch (GetPacketForwarding(kind))
    {
    case FORWARD_WITH_GAME_FLAGS:
    case FORWARD_UNCHANGED:
    case FORWARD_HOST_ONLY:
        return true;
    default:
        return false;
    }
}

bool PrepareForwarding(PacketCore& packet, bool isGameHost)
{
    switch (GetPacketForwarding(packet.GetType()))
    {
    case FORWARD_WITH_GAME_FLAGS:
        // The flag goes into the shared buffer, so every copy of this packet shows it too.
        packet.AddFlag(PACKETFLAG_GAME);
        return true;
    case FORWARD_UNCHANGED:
        return true;
    case FORWARD_HOST_ONLY:
        return isGameHost;
    default:
        return false;
    }
}

uint32_t DefaultPacketFlags(uint32_t kind)
{
    switch (kind)
    {
    case PACKET_SITUATION:
    case PACKET_PLAYER_ACTION:
    case PACKET_WIND:
        return 0;
    // This kind is forwarded unchanged, so 0x20 is still its whole flag word when sent. A player
    // action starts at 0 and gains 0x41 in PrepareForwarding.
    case PACKET_FINISH_TURN:
        return PACKETFLAG_FINISH_TURN;
    case PACKET_TOOLBAR:
    case PACKET_STATE_CHANGE:
    case PACKET_SWING:
    case PACKET_ADJUSTED:
    case PACKET_INFO_SENT:
    case PACKET_PLAYER_INFO:
    case PACKET_DROP:
        return PACKETFLAG_GAME;
    default:
        return 0;
    }
}

bool IsGolferPacket(uint32_t kind, uint32_t subType)
{
    switch (kind)
    {
    case PACKET_SITUATION:
    case PACKET_TOOLBAR:
    case PACKET_PLAYER_ACTION:
    case PACKET_SWING:
    case PACKET_ADJUSTED:
    case PACKET_INFO_SENT:
    case PACKET_FINISH_TURN:
    case PACKET_PLAYER_INFO:
    case PACKET_DROP:
        return true;
    case PACKET_STATE_CHANGE:
        return subType == PACKETCODE_INFO;
    default:
        return false;
    }
}

// Judges the sub-code, not the forwarding: PACKET_SITUATION answers true here although
// GetPacketForwarding keeps it on this machine.
bool IsSentToOtherMachines(uint32_t kind, uint32_t subType)
{
    switch (kind)
    {
    case PACKET_PLAYER_ACTION:
        // The interface's aim, club and view commands and the side's choice of ball; the program
        // moves no ball or golfer and plays no motion by a player action, and drops under kind 44.
        switch (subType)
        {
        case PACKETCODE_AIM_RIGHT:
        case PACKETCODE_AIM_LEFT:
        case PACKETCODE_230:
        case PACKETCODE_SHOT_SETUP:
        case PACKETCODE_ROTATE_TO_FLAG:
        case PACKETCODE_SHOT_CHOICE:
        case PACKETCODE_CHANGE_CLUB:
            return true;
        default:
            return false;
        }
    case PACKET_PLAYER_INFO:
        return subType == PACKETCODE_PLAYER_INFO;
    case PACKET_STATE_CHANGE:
        return subType == PACKETCODE_SET_HOLE || subType == PACKETCODE_INFO;
    case PACKET_DROP:
        return subType == PACKETCODE_DROP || subType == PACKETCODE_CANCEL_DROP;
    default:
        return true;
    }
}

float WindSpeedFromPacket(float x, float z)
{
    // For x 3 and z 4 the length is 5, and 5 * 1125 / 330 is about 17.05.
    return std::sqrt(x * x + z * z) * 1125.0f / 330.0f;
}
