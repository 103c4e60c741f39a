#pragma once
// Game packets: every action that the other machines must repeat is built as a NetworkPacket,
// handed to the session and applied through the level by its kind. A packet is its header
// (ComBuf, 45 bytes) followed by its payload in one transmit buffer; copies of a packet share
// that buffer.

#include "EngineTypes/Player.h"
#include "EngineTypes/Position.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Packet kinds; a packet from another machine arrives as a message whose id is its kind.
enum PacketKind : uint32_t
{
    PACKET_GAME_SETTINGS = 2,
    PACKET_PLAYER_LIST = 3,
    PACKET_SITUATION = 4,
    PACKET_TOOLBAR = 6,
    PACKET_STATE_CHANGE = 7,
    PACKET_PLAYER_ACTION = 8,
    PACKET_WATCH_PLAYER = 9,
    PACKET_SWING = 10,
    PACKET_WIND = 11,
    PACKET_19 = 19,
    PACKET_20 = 20,
    PACKET_ADJUSTED = 22,
    PACKET_INFO_SENT = 23,
    PACKET_FINISH_TURN = 24,
    PACKET_26 = 26,
    PACKET_27 = 27,
    PACKET_PLAYER_INFO = 37,
    PACKET_40 = 40,
    PACKET_DROP = 44,
    PACKET_53 = 53,
};

// Sub-codes (the header's sub-type).
enum PacketCode : uint32_t
{
    PACKETCODE_AIM_RIGHT = 28,
    PACKETCODE_AIM_LEFT = 129,
    PACKETCODE_230 = 230,
    PACKETCODE_SHOT_SETUP = 331,
    PACKETCODE_ROTATE_TO_FLAG = 432,
    PACKETCODE_SET_HOLE = 7200,
    PACKETCODE_AMBIENT_MOTION = 7221,
    PACKETCODE_MOVE_BODY = 7222,
    PACKETCODE_MOVE_BALL = 7223,
    PACKETCODE_PLAYER_INFO = 7224,
    PACKETCODE_DROP = 7225,
    PACKETCODE_WATCH_PLAYER = 7226,
    PACKETCODE_INFO = 7227,
    PACKETCODE_SHOT_CHOICE = 7228,
    PACKETCODE_USER_SITUATION = 7229,
    PACKETCODE_SITUATION_QUERY = 7230,
    PACKETCODE_SITUATION_RESULT = 7231,
    PACKETCODE_CANCEL_DROP = 7232,
    PACKETCODE_CHANGE_CLUB = 28347,
};

// Delivery flags.
enum PacketFlags : uint32_t
{
    PACKETFLAG_GAME = 0x41,        // most game packets, and what forwarding ors in
    PACKETFLAG_FINISH_TURN = 0x20, // the turn end
};

#pragma pack(push, 1)
// The packet header.
struct ComBuf
{
    uint32_t m_packetSize; // 0: header and payload
    int32_t m_sender;      // 4
    uint32_t m_flags;      // 8
    uint32_t m_type;       // 12
    uint32_t m_subType;    // 16
    uint32_t m_dataSize;   // 20
    uint32_t m_id;         // 24
    uint32_t m_playerID;   // 28
    uint32_t m_gameID;     // 32
    uint32_t m_masterID;   // 36
    uint8_t m_sequence;    // 40
    uint32_t m_sortID;     // 41
};

// The situation record of kind 4 (143 bytes): the engine's part, then two situation numbers
// (counted from 1, 0 for none) and the two answers.
struct SituationRecord
{
    uint8_t m_engine[135];
    int16_t m_secondSituation; // 135
    int16_t m_firstSituation;  // 137
    int16_t m_secondAnswer;    // 139
    int16_t m_firstAnswer;     // 141
};
#pragma pack(pop)

static_assert(sizeof(ComBuf) == 45, "the packet header is 45 bytes");
static_assert(offsetof(ComBuf, m_type) == 12, "layout");
static_assert(offsetof(ComBuf, m_subType) == 16, "layout");
static_assert(offsetof(ComBuf, m_playerID) == 28, "layout");
static_assert(offsetof(ComBuf, m_gameID) == 32, "layout");
static_assert(offsetof(ComBuf, m_sequence) == 40, "layout");
static_assert(offsetof(ComBuf, m_sortID) == 41, "layout");
static_assert(sizeof(SituationRecord) == 143, "the situation record is 143 bytes");
static_assert(offsetof(SituationRecord, m_secondSituation) == 135, "layout");
static_assert(offsetof(SituationRecord, m_firstSituation) == 137, "layout");
static_assert(offsetof(SituationRecord, m_secondAnswer) == 139, "layout");
static_assert(offsetof(SituationRecord, m_firstAnswer) == 141, "layout");

class DCore
{
public:
    virtual ~DCore() = default;
};

class PacketCore : public DCore
{
public:
    PacketCore();
    ~PacketCore() override = default;

    // The transmit buffer: header, then payload.
    uint8_t* GetBuffer() { return m_buffer->data(); }
    const uint8_t* GetBuffer() const { return m_buffer->data(); }
    const uint8_t* GetTransmitData() const { return GetBuffer(); }
    size_t GetTransmitSize() const { return m_buffer->size(); }
    ComBuf* GetHeader() { return reinterpret_cast<ComBuf*>(GetBuffer()); }
    const ComBuf* GetHeader() const { return reinterpret_cast<const ComBuf*>(GetBuffer()); }
    // The payload, or null when there is none.
    uint8_t* GetData() { return GetDataSize() ? GetBuffer() + sizeof(ComBuf) : nullptr; }
    const uint8_t* GetData() const { return GetDataSize() ? GetBuffer() + sizeof(ComBuf) : nullptr; }

    uint32_t GetPacketSize() const { return GetHeader()->m_packetSize; }
    void SetPacketSize(uint32_t v) { GetHeader()->m_packetSize = v; }
    int32_t GetSender() const { return GetHeader()->m_sender; }
    void SetSender(int32_t v) { GetHeader()->m_sender = v; }
    uint32_t GetFlags() const { return GetHeader()->m_flags; }
    void SetFlags(uint32_t v) { GetHeader()->m_flags = v; }
    void AddFlag(uint32_t v) { GetHeader()->m_flags |= v; }
    void RemoveFlag(uint32_t v) { GetHeader()->m_flags &= ~v; }
    uint32_t GetType() const { return GetHeader()->m_type; }
    void SetType(uint32_t v) { GetHeader()->m_type = v; }
    uint32_t GetSubType() const { return GetHeader()->m_subType; }
    void SetSubType(uint32_t v) { GetHeader()->m_subType = v; }
    // The payload size; never more than the buffer holds.
    uint32_t GetDataSize() const
    {
        const uint32_t size = GetHeader()->m_dataSize;
        return size <= m_buffer->size() - sizeof(ComBuf) ? size : 0;
    }
    uint32_t GetID() const { return GetHeader()->m_id; }
    void SetID(uint32_t v) { GetHeader()->m_id = v; }
    uint32_t GetPlayerID() const { return GetHeader()->m_playerID; }
    void SetPlayerID(uint32_t v) { GetHeader()->m_playerID = v; }
    uint32_t GetGameID() const { return GetHeader()->m_gameID; }
    void SetGameID(uint32_t v) { GetHeader()->m_gameID = v; }
    uint32_t GetMasterID() const { return GetHeader()->m_masterID; }
    void SetMasterID(uint32_t v) { GetHeader()->m_masterID = v; }
    uint8_t GetSequence() const { return GetHeader()->m_sequence; }
    void SetSequence(uint8_t v) { GetHeader()->m_sequence = v; }
    uint32_t GetSortID() const { return GetHeader()->m_sortID; }
    void SetSortID(uint32_t v) { GetHeader()->m_sortID = v; }

    // Copies the payload into a record of exactly its size; false (and the record untouched)
    // when the sizes differ, so a short or padded payload is never read as a record.
    template <class T> bool ReadPayload(T& out) const
    {
        if (GetDataSize() != sizeof(T))
            return false;
        std::memcpy(&out, GetData(), sizeof(T));
        return true;
    }
    bool ReadInt32Payload(int32_t& out) const { return ReadPayload(out); }
    bool ReadFloatPayload(float& out) const { return ReadPayload(out); }

protected:
    void Allocate(uint32_t payloadSize);

    std::shared_ptr<std::vector<uint8_t>> m_buffer;
};

class NetworkPacket : public PacketCore
{
public:
    // A packet of a kind with its delivery flags and a copy of the payload (which may be null
    // for a packet without one).
    NetworkPacket(uint32_t kind, uint32_t flags, uint32_t payloadSize, const void* payload);
    ~NetworkPacket() override = default;
    // Copies share the buffer.
    NetworkPacket(const NetworkPacket& other) = default;
    NetworkPacket& operator=(const NetworkPacket& other) = default;

    // Rebuilds a packet received from another machine; null when the bytes are not a whole,
    // consistent packet (short header, sizes that disagree, an oversized payload).
    static NetworkPacket* FromTransmitData(const void* data, size_t size);
    // The kind its header gives to bytes received from another machine, whole packet or not (-1
    // when even that much is missing): what a refusal of them names.
    static int KindOfTransmitData(const void* data, size_t size);

    static constexpr uint32_t kMaxPayload = 64 * 1024;

private:
    NetworkPacket() = default;
    intptr_t m_word = 0;
};

// What the network session does with a packet of a kind before it applies it here.
enum PacketForwarding
{
    FORWARD_NOT_GAME_PACKET, // not a game packet: the normal message handling takes it
    FORWARD_WITH_GAME_FLAGS, // sent to every machine after oring 0x41 into its flags
    FORWARD_UNCHANGED,       // sent to every machine with its flags as they are
    FORWARD_HOST_ONLY,       // sent only when this machine hosts the game
    FORWARD_NEVER,           // a game packet that stays on this machine
};

PacketForwarding GetPacketForwarding(uint32_t kind);
// Whether a session sends packets of a kind to the other machines (from every machine, or from
// the host alone): the game packets the machines play a round by.
bool IsForwardedKind(uint32_t kind);
// Prepares a packet for sending and answers whether it goes to the other machines.
bool PrepareForwarding(PacketCore& packet, bool isGameHost);
// The flags a kind is built with.
uint32_t DefaultPacketFlags(uint32_t kind);
// True for the packets of one golfer, which carry the player index as well as the game id.
bool IsGolferPacket(uint32_t kind, uint32_t subType);
// Whether the program sends a golfer's action or report of this kind with this sub-code to the
// other machines. What it never sends (a move of the ball or of the golfer, a motion, a drop or a
// report under another kind than its own) has no place in a game, and another machine's is
// refused: the kinds whose sub-code chooses what is done are checked (player actions, reports,
// changes of state and drops); the others answer true.
bool IsSentToOtherMachines(uint32_t kind, uint32_t subType);
// Wind speed from the wind packet's x and z: the length of (x, z) times 1125 / 330.
float WindSpeedFromPacket(float x, float z);
