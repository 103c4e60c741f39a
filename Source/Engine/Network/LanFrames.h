#pragma once
// What LAN machines say to each other, byte by byte.
//
// A game's machines talk over TCP in frames: a 4-byte little-endian length (of what follows), a
// kind byte, a 32-bit id whose meaning depends on the kind, and a payload bounded by the kind.
// Games and machines are found by UDP datagrams sent to the LAN's broadcast address: a hello
// (who this machine is, and the game it hosts or plays in) about once a second, and chat lines
// for the whole LAN.
//
// Every reader here checks each length and field before it uses it; whatever fails a check is
// refused as a whole (a frame reader that refused once stays refused: its connection is closed).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace LanWire
{
// ----- TCP frames -----
enum FrameKind : uint8_t
{
    FRAME_JOIN_REQUEST = 1,  // id: the id the client goes by; payload: alias, game name
    FRAME_JOIN_ANSWER = 2,   // id: the client's id in the game; payload: int32 host id, uint8 answer
    FRAME_MEMBER_JOINED = 3, // id: the member; payload: its alias
    FRAME_MEMBER_LEFT = 4,   // id: the member; no payload
    FRAME_GAME_PACKET = 5,   // id: to the host the target (-1 = every other member), from the host
                             // the member who sent it; payload: the packet's transmit bytes
    FRAME_CHAT = 6,          // id: to the host the target, from the host the mark (1 = a line to
                             // one player); payload: the line (from the host with its writer)
    FRAME_GAME_STATE = 7,    // id: the hole; payload: uint8 in progress
    FRAME_KEEP_ALIVE = 8,    // id 0, no payload
};

// The answers to a join request.
enum JoinAnswer : uint8_t
{
    JOIN_ACCEPTED = 0,
    JOIN_GAME_FULL = 1,
    JOIN_GAME_RUNNING = 2,
    JOIN_NO_SUCH_GAME = 3,
    JOIN_BAD_REQUEST = 4,
};

constexpr size_t kFrameHeaderSize = 4 + 1 + 4; // length, kind, id
// A game packet: its 45-byte header and at most 64 KB of payload.
constexpr size_t kMinPacketBytes = 45;
constexpr size_t kMaxPacketBytes = 45 + 64 * 1024;
// Names (aliases, games) have at most 27 bytes, the 28-byte buffers of the lobby less their end.
constexpr size_t kMaxNameBytes = 27;
// A chat line, as the lobby service's text events carry it at most.
constexpr size_t kMaxChatBytes = 1000;
constexpr size_t kMaxFramePayload = kMaxPacketBytes;

struct Frame
{
    uint8_t kind = 0;
    int32_t id = 0;
    std::vector<uint8_t> payload;
};

// The bytes of one frame.
std::vector<uint8_t> EncodeFrame(uint8_t kind, int32_t id, const void* payload, size_t size);
std::vector<uint8_t> EncodeJoinRequest(int32_t id, const std::string& alias, const std::string& game);
// The host's answer names the host and the game it hosts, so that a machine that joins can see
// that it reached the game it chose.
std::vector<uint8_t> EncodeJoinAnswer(int32_t id, int32_t hostId, uint8_t answer, const std::string& game);
std::vector<uint8_t> EncodeText(uint8_t kind, int32_t id, const std::string& text);
std::vector<uint8_t> EncodeGameState(int32_t hole, bool inProgress);

// Whether a frame's payload is of the form its kind allows (sizes, texts, ids). The reader
// below refuses every frame that is not.
bool FrameIsWellFormed(const Frame& frame);

// A text of a frame or datagram: at least 1 and at most maxBytes bytes, no zero byte and no
// control character (a name never carries a line break or tab into a list).
bool TextIsWellFormed(const uint8_t* bytes, size_t size, size_t maxBytes, bool allowEmpty);

// The join request's alias and game name; false when the payload is not one.
bool DecodeJoinRequest(const Frame& frame, std::string& alias, std::string& game);
bool DecodeJoinAnswer(const Frame& frame, int32_t& hostId, uint8_t& answer, std::string& game);

// Gathers the bytes of a TCP stream and cuts them into frames.
class FrameReader
{
public:
    enum Result
    {
        FRAME_READY,
        NEED_MORE,
        DAMAGED,
    };
    // Bytes as they arrived; false once the stream is damaged.
    bool Append(const uint8_t* bytes, size_t size);
    // The next whole frame. DAMAGED stays DAMAGED: nothing after a damaged frame is trusted.
    Result Next(Frame& frame);
    bool IsDamaged() const { return m_damaged; }
    size_t Buffered() const { return m_bytes.size() - m_start; }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_start = 0;
    bool m_damaged = false;
};

// ----- UDP datagrams -----
constexpr size_t kMaxDatagram = 1200;
constexpr size_t kMaxGamePlayers = 8;

enum DatagramKind : uint8_t
{
    DATAGRAM_HELLO = 1,
    DATAGRAM_CHAT = 2,
};

struct Hello
{
    uint64_t machine = 0; // random, the same for a machine's whole connection
    int32_t clientId = 0;
    std::string alias;
    std::string game; // the game it hosts or plays in, "" for none
    // What a host says of its game.
    bool hosting = false;
    bool inProgress = false;
    int32_t hole = 0;
    uint16_t port = 0; // TCP port of the game
    uint8_t maxMembers = 0;
    std::vector<std::string> players; // the aliases of its machines, the host first
};

struct ChatDatagram
{
    uint64_t machine = 0;
    int32_t sender = 0;
    int32_t target = 0; // 0 = everybody on the LAN
    std::string alias;
    std::string text;
};

std::vector<uint8_t> EncodeHello(const Hello& hello);
std::vector<uint8_t> EncodeChatDatagram(const ChatDatagram& chat);
// The kind of a datagram of ours (0 when it is not one).
uint8_t DatagramKindOf(const uint8_t* bytes, size_t size);
bool DecodeHello(const uint8_t* bytes, size_t size, Hello& hello);
bool DecodeChatDatagram(const uint8_t* bytes, size_t size, ChatDatagram& chat);
} // namespace LanWire
