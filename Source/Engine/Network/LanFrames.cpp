/*
 * Turns the messages of a LAN game into bytes and back, for two carriers: frames on a TCP stream
 * and single UDP datagrams. Integers are written low byte first by shifting, so the bytes do not
 * depend on the machine's own order. The encoders cut long names and lines to their bound, while
 * the decoders refuse a message that breaks one. Stream bytes go in through FrameReader::Append
 * and come out of Next one frame at a time, after FrameIsWellFormed has passed them. Datagrams are
 * sorted by DatagramKindOf first, then read field by field, and the caller's struct is filled only
 * when the whole datagram held.
 */
#include "Engine/Network/LanFrames.h"

#include <algorithm>
#include <cstring>

namespace LanWire
{
namespace
{
constexpr uint8_t kDatagramMagic[4] = {'P', 'Z', 'L', '1'};

// Low byte first: 0x01020304 is appended as 04 03 02 01. GetU32 reads the same order back.
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutU64(std::vector<uint8_t>& out, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Needs four readable bytes; the callers check that first. Each byte is widened before its shift,
// so a top byte of 0x80 or more does not land in the sign bit of an int.
uint32_t GetU32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// A short text: its length byte and its bytes; cut to maxBytes.
void PutShortText(std::vector<uint8_t>& out, const std::string& text, size_t maxBytes)
{
    // Counted up to the first zero byte, since the other side refuses a text that holds one.
    const size_t length = std::min(std::strlen(text.c_str()), maxBytes);
    // One byte is enough for the length because the callers' bound is kMaxNameBytes, 27.
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

// Reads fields from a datagram or payload; every read checks what is left.
class LanByteReader
{
public:
    // Only borrows the bytes: the buffer must outlive the reader.
    LanByteReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}
    bool U8(uint8_t& value)
    {
        // Written as a subtraction of what is left, which cannot wrap because m_at never passes
        // m_size. The other reads use the same form.
        if (m_size - m_at < 1)
            return false;
        value = m_bytes[m_at++];
        return true;
    }
    bool U16(uint16_t& value)
    {
        if (m_size - m_at < 2)
            return false;
        value = static_cast<uint16_t>(m_bytes[m_at] | m_bytes[m_at + 1] << 8);
        m_at += 2;
        return true;
    }
    bool I32(int32_t& value)
    {
        if (m_size - m_at < 4)
            return false;
        // Negative values travel as their two's complement bits: FF FF FF FF reads as -1.
        value = static_cast<int32_t>(GetU32(m_bytes + m_at));
        m_at += 4;
        return true;
    }
    bool U64(uint64_t& value)
    {
        if (m_size - m_at < 8)
            return false;
        value = uint64_t(GetU32(m_bytes + m_at)) | uint64_t(GetU32(m_bytes + m_at + 4)) << 32;
        m_at += 8;
        return true;
    }
    bool Text(std::string& text, size_t length, size_t maxBytes, bool allowEmpty)
    {
        // What is left is compared first, so the check of the characters never looks past the end
        // of the buffer.
        if (m_size - m_at < length || !TextIsWellFormed(m_bytes + m_at, length, maxBytes, allowEmpty))
            return false;
        text.assign(reinterpret_cast<const char*>(m_bytes + m_at), length);
        m_at += length;
        return true;
    }
    // A failure may come after the length byte was taken, so a reader is of no use once a read has
    // failed. The decoders stop at the first false.
    bool ShortText(std::string& text, size_t maxBytes, bool allowEmpty)
    {
        uint8_t length = 0;
        return U8(length) && Text(text, length, maxBytes, allowEmpty);
    }
    // The decoders ask this last: a message with bytes left over is refused, not read in part.
    bool AtEnd() const { return m_at == m_size; }

private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_at = 0;
};

// Writes 4 + 1 + 8 = 13 bytes, the smallest size DatagramKindOf accepts.
void PutDatagramHead(std::vector<uint8_t>& out, uint8_t kind, uint64_t machine)
{
    out.insert(out.end(), kDatagramMagic, kDatagramMagic + 4);
    out.push_back(kind);
    PutU64(out, machine);
}
} // namespace

bool TextIsWellFormed(const uint8_t* bytes, size_t size, size_t maxBytes, bool allowEmpty)
{
    if (size > maxBytes || (size == 0 && !allowEmpty))
        return false;
    // Bytes of 0x80 and above pass, so texts beyond ASCII are allowed; their encoding is not
    // checked.
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] < 0x20 || bytes[i] == 0x7f)
            return false;
    return true;
}

std::vector<uint8_t> EncodeFrame(uint8_t kind, int32_t id, const void* payload, size_t size)
{
    std::vector<uint8_t> out;
    out.reserve(kFrameHeaderSize + size);
    // The length counts the kind, the id and the payload but not itself. A game state with its
    // 1-byte payload announces 6 and takes 10 bytes in all.
    PutU32(out, static_cast<uint32_t>(1 + 4 + size));
    out.push_back(kind);
    PutU32(out, static_cast<uint32_t>(id));
    if (size)
        out.insert(out.end(), static_cast<const uint8_t*>(payload),
                   static_cast<const uint8_t*>(payload) + size);
    return out;
}

std::vector<uint8_t> EncodeJoinRequest(int32_t id, const std::string& alias, const std::string& game)
{
    std::vector<uint8_t> payload;
    PutShortText(payload, alias, kMaxNameBytes);
    PutShortText(payload, game, kMaxNameBytes);
    return EncodeFrame(FRAME_JOIN_REQUEST, id, payload.data(), payload.size());
}

std::vector<uint8_t> EncodeJoinAnswer(int32_t id, int32_t hostId, uint8_t answer, const std::string& game)
{
    std::vector<uint8_t> payload;
    PutU32(payload, static_cast<uint32_t>(hostId));
    payload.push_back(answer);
    PutShortText(payload, game, kMaxNameBytes);
    return EncodeFrame(FRAME_JOIN_ANSWER, id, payload.data(), payload.size());
}

std::vector<uint8_t> EncodeText(uint8_t kind, int32_t id, const std::string& text)
{
    // Every kind but chat carries a name here, so it gets the name's bound.
    const size_t limit = kind == FRAME_CHAT ? kMaxChatBytes : kMaxNameBytes;
    const size_t length = std::min(std::strlen(text.c_str()), limit);
    return EncodeFrame(kind, id, text.data(), length);
}

std::vector<uint8_t> EncodeGameState(int32_t hole, bool inProgress)
{
    // The hole has no place in the payload: it travels as the frame's id.
    const uint8_t flag = inProgress ? 1 : 0;
    return EncodeFrame(FRAME_GAME_STATE, hole, &flag, 1);
}

bool DecodeJoinRequest(const Frame& frame, std::string& alias, std::string& game)
{
    if (frame.kind != FRAME_JOIN_REQUEST)
        return false;
    LanByteReader reader(frame.payload.data(), frame.payload.size());
    // On false, alias may already be overwritten, so the outputs count only after true.
    return reader.ShortText(alias, kMaxNameBytes, false) && reader.ShortText(game, kMaxNameBytes, false) &&
           reader.AtEnd();
}

bool DecodeJoinAnswer(const Frame& frame, int32_t& hostId, uint8_t& answer, std::string& game)
{
    if (frame.kind != FRAME_JOIN_ANSWER)
        return false;
    LanByteReader reader(frame.payload.data(), frame.payload.size());
    // The game's name may be empty here, unlike in a request. The last test refuses answer codes
    // beyond the known ones.
    return reader.I32(hostId) && reader.U8(answer) && reader.ShortText(game, kMaxNameBytes, true) &&
           reader.AtEnd() && answer <= JOIN_BAD_REQUEST;
}

bool FrameIsWellFormed(const Frame& frame)
{
    const size_t size = frame.payload.size();
    const uint8_t* bytes = frame.payload.data();
    switch (frame.kind)
    {
    case FRAME_JOIN_REQUEST:
    {
        // Decoded into throwaway variables, so that the check of the form and the later real
        // decoding follow the same rules.
        std::string alias, game;
        return DecodeJoinRequest(frame, alias, game);
    }
    case FRAME_JOIN_ANSWER:
    {
        int32_t host = 0;
        uint8_t answer = 0;
        std::string game;
        return DecodeJoinAnswer(frame, host, answer, game);
    }
    case FRAME_MEMBER_JOINED:
        return TextIsWellFormed(bytes, size, kMaxNameBytes, false);
    case FRAME_MEMBER_LEFT:
    case FRAME_KEEP_ALIVE:
        return size == 0;
    case FRAME_GAME_PACKET:
        // The packet's own length field must agree with the frame (the session rechecks the rest).
        return size >= kMinPacketBytes && size <= kMaxPacketBytes && GetU32(bytes) == size;
    case FRAME_CHAT:
        return TextIsWellFormed(bytes, size, kMaxChatBytes, false);
    case FRAME_GAME_STATE:
        // The id is the hole, kept to 0..255, which is also what the one byte of a hello can hold.
        return size == 1 && bytes[0] <= 1 && frame.id >= 0 && frame.id <= 255;
    default:
        return false;
    }
}

bool FrameReader::Append(const uint8_t* bytes, size_t size)
{
    if (m_damaged)
        return false;
    // Bytes already cut into frames are dropped before the buffer grows.
    if (m_start > 0 && m_start == m_bytes.size())
    {
        m_bytes.clear();
        m_start = 0;
    }
    else if (m_start > 64 * 1024)
    {
        // Moving the rest to the front costs a copy, so it waits until more than 64 KB have been
        // used up.
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    if (size)
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    return true;
}

FrameReader::Result FrameReader::Next(Frame& frame)
{
    if (m_damaged)
        return DAMAGED;
    const size_t available = m_bytes.size() - m_start;
    if (available < 4)
        return NEED_MORE;
    // Points into m_bytes and holds only until the next Append; the payload is therefore copied
    // into the frame. Offsets from here: length 0, kind 4, id 5, payload 9.
    const uint8_t* head = m_bytes.data() + m_start;
    const uint32_t length = GetU32(head);
    // The length covers the kind and the id at least, and never more than the largest payload:
    // a stream that announces more is refused before anything of it is kept.
    if (length < 5 || length > 5 + kMaxFramePayload)
    {
        m_damaged = true;
        return DAMAGED;
    }
    // A frame still on its way leaves m_start alone, so the next call starts again at the same
    // length field.
    if (available < 4 + static_cast<size_t>(length))
        return NEED_MORE;
    frame.kind = head[4];
    frame.id = static_cast<int32_t>(GetU32(head + 5));
    frame.payload.assign(head + kFrameHeaderSize, head + 4 + length);
    // The caller's frame is filled in by now even if it is refused; only FRAME_READY makes it
    // valid.
    if (!FrameIsWellFormed(frame))
    {
        m_damaged = true;
        return DAMAGED;
    }
    m_start += 4 + static_cast<size_t>(length);
    return FRAME_READY;
}

std::vector<uint8_t> EncodeHello(const Hello& hello)
{
    std::vector<uint8_t> out;
    PutDatagramHead(out, DATAGRAM_HELLO, hello.machine);
    PutU32(out, static_cast<uint32_t>(hello.clientId));
    PutShortText(out, hello.alias, kMaxNameBytes);
    PutShortText(out, hello.game, kMaxNameBytes);
    // This byte tells the reader whether the host's fields follow; DecodeHello branches on it.
    out.push_back(hello.hosting ? 1 : 0);
    if (hello.hosting)
    {
        out.push_back(hello.inProgress ? 1 : 0);
        // Clamped to one byte: -1 goes out as 0 and 300 as 255.
        out.push_back(static_cast<uint8_t>(hello.hole < 0 ? 0 : hello.hole > 255 ? 255 : hello.hole));
        out.push_back(static_cast<uint8_t>(hello.port));
        out.push_back(static_cast<uint8_t>(hello.port >> 8));
        out.push_back(hello.maxMembers);
        // The reader refuses more than eight players, so the list is cut here. The largest hello
        // is then 304 bytes, well under kMaxDatagram.
        const size_t count = std::min(hello.players.size(), kMaxGamePlayers);
        out.push_back(static_cast<uint8_t>(count));
        for (size_t i = 0; i < count; ++i)
            PutShortText(out, hello.players[i], kMaxNameBytes);
    }
    return out;
}

std::vector<uint8_t> EncodeChatDatagram(const ChatDatagram& chat)
{
    std::vector<uint8_t> out;
    PutDatagramHead(out, DATAGRAM_CHAT, chat.machine);
    PutU32(out, static_cast<uint32_t>(chat.sender));
    PutU32(out, static_cast<uint32_t>(chat.target));
    PutShortText(out, chat.alias, kMaxNameBytes);
    // Chat lines on the LAN are shorter than a game's: one datagram holds the whole line.
    const size_t length = std::min(std::strlen(chat.text.c_str()), size_t(400));
    // A line may have 400 bytes, more than one byte can count, so its length takes two, low byte
    // first.
    out.push_back(static_cast<uint8_t>(length));
    out.push_back(static_cast<uint8_t>(length >> 8));
    out.insert(out.end(), chat.text.begin(), chat.text.begin() + static_cast<std::ptrdiff_t>(length));
    return out;
}

uint8_t DatagramKindOf(const uint8_t* bytes, size_t size)
{
    // At least 13 bytes means the kind and the machine's number are present before anything reads
    // them.
    if (!bytes || size < 13 || size > kMaxDatagram || std::memcmp(bytes, kDatagramMagic, 4) != 0)
        return 0;
    return bytes[4] == DATAGRAM_HELLO || bytes[4] == DATAGRAM_CHAT ? bytes[4] : 0;
}

bool DecodeHello(const uint8_t* bytes, size_t size, Hello& hello)
{
    if (DatagramKindOf(bytes, size) != DATAGRAM_HELLO)
        return false;
    LanByteReader reader(bytes + 5, size - 5);
    Hello read;
    uint8_t hosting = 0;
    // Reads in the exact order EncodeHello writes; a field added to one must be added to the
    // other. Ids of 0 and below are refused.
    if (!reader.U64(read.machine) || !reader.I32(read.clientId) || read.clientId <= 0 ||
        !reader.ShortText(read.alias, kMaxNameBytes, false) ||
        !reader.ShortText(read.game, kMaxNameBytes, true) || !reader.U8(hosting) || hosting > 1)
        return false;
    read.hosting = hosting == 1;
    if (read.hosting)
    {
        uint8_t inProgress = 0, hole = 0, count = 0;
        // A host must name its game and a port other than 0, since others connect with both. The
        // count is bounded before the loop trusts it.
        if (read.game.empty() || !reader.U8(inProgress) || inProgress > 1 || !reader.U8(hole) ||
            !reader.U16(read.port) || read.port == 0 || !reader.U8(read.maxMembers) || !reader.U8(count) ||
            count > kMaxGamePlayers)
            return false;
        read.inProgress = inProgress == 1;
        read.hole = hole;
        for (uint8_t i = 0; i < count; ++i)
        {
            std::string player;
            if (!reader.ShortText(player, kMaxNameBytes, false))
                return false;
            read.players.push_back(player);
        }
    }
    if (!reader.AtEnd())
        return false;
    // The caller's hello is touched only here, so a refused datagram leaves it as it was.
    hello = std::move(read);
    return true;
}

bool DecodeChatDatagram(const uint8_t* bytes, size_t size, ChatDatagram& chat)
{
    if (DatagramKindOf(bytes, size) != DATAGRAM_CHAT)
        return false;
    LanByteReader reader(bytes + 5, size - 5);
    ChatDatagram read;
    uint16_t length = 0;
    // A target of 0 is allowed and means everybody, while a sender must be positive. The bound of
    // 400 is the one EncodeChatDatagram cuts to.
    if (!reader.U64(read.machine) || !reader.I32(read.sender) || read.sender <= 0 ||
        !reader.I32(read.target) || read.target < 0 || !reader.ShortText(read.alias, kMaxNameBytes, false) ||
        !reader.U16(length) || !reader.Text(read.text, length, 400, false) || !reader.AtEnd())
        return false;
    chat = std::move(read);
    return true;
}
} // namespace LanWire
