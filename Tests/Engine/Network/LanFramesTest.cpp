// The LAN's frames and datagrams as bytes: cut from a stream however it arrives, and refused
// whole when a field fails.

#include "Engine/Network/LanFrames.h"
#include "EngineTypes/NetworkPacket.h"

#include <gtest/gtest.h>

using namespace LanWire;

// Checks the LAN wire format without any socket: frames are encoded, fed to a reader and decoded
// again, and hello and chat datagrams make the same round trip. The first test drives one
// FrameReader through a good stream and then into damage, so its steps depend on their order. The
// second hands hand-built frames straight to FrameIsWellFormed, past the encoders and the reader.
// The third starts from datagrams that decode and spoils them one way at a time, so a refusal can
// be traced to that one change.
TEST(LanFramesTest, FramesComeOutWholeHoweverTheStreamIsCutAndDamageIsFinal)
{
    NetworkPacket swing(PACKET_SWING, 0, 3, "abc");
    std::vector<uint8_t> stream = EncodeJoinRequest(42, "Guest", "Links");
    const std::vector<std::vector<uint8_t>> more = {
        EncodeFrame(FRAME_GAME_PACKET, -1, swing.GetTransmitData(), swing.GetTransmitSize()),
        EncodeText(FRAME_CHAT, 0, "Guest:  hello"), EncodeGameState(3, true),
        EncodeFrame(FRAME_KEEP_ALIVE, 0, nullptr, 0)};
    for (const auto& frame : more)
        stream.insert(stream.end(), frame.begin(), frame.end());

    FrameReader reader;
    std::vector<Frame> frames;
    Frame frame;
    // One byte per Append puts a cut at every possible place, inside the length, the header and
    // the payload alike. Next must hold each frame back until its last byte is in.
    for (uint8_t byte : stream)
    {
        reader.Append(&byte, 1);
        while (reader.Next(frame) == FrameReader::FRAME_READY)
            frames.push_back(frame);
    }
    ASSERT_EQ(frames.size(), 5u);
    std::string alias, game;
    ASSERT_TRUE(DecodeJoinRequest(frames[0], alias, game));
    EXPECT_EQ(frames[0].id, 42);
    EXPECT_EQ(alias, "Guest");
    EXPECT_EQ(game, "Links");
    EXPECT_EQ(frames[1].payload.size(), swing.GetTransmitSize());
    // "Guest:  hello" is 6 + 2 + 5 = 13 bytes, so the text travels without a closing zero.
    EXPECT_EQ(frames[2].payload.size(), 13u);
    EXPECT_EQ(frames[3].id, 3);
    EXPECT_EQ(frames[4].kind, FRAME_KEEP_ALIVE);
    // Nothing may be left over here, because the same reader goes on to take the damaged frame.
    EXPECT_EQ(reader.Buffered(), 0u);

    // A damaged frame: nothing after it comes out, even a good frame.
    const std::vector<uint8_t> bad = EncodeFrame(FRAME_MEMBER_LEFT, 3, "x", 1);
    // A member-left frame carrying a payload byte is the damage. The keep-alive behind it,
    // more[3], already passed in the loop above, so only the reader's lasting refusal can hold it
    // back.
    reader.Append(bad.data(), bad.size());
    reader.Append(more[3].data(), more[3].size());
    EXPECT_EQ(reader.Next(frame), FrameReader::DAMAGED);
    EXPECT_EQ(reader.Next(frame), FrameReader::DAMAGED);
    EXPECT_FALSE(reader.Append(more[3].data(), more[3].size()));
}

TEST(LanFramesTest, FramesOfTheWrongFormAreRefused)
{
    const auto frame = [](uint8_t kind, int32_t id, std::vector<uint8_t> payload)
    {
        Frame f;
        f.kind = kind;
        f.id = id;
        f.payload = std::move(payload);
        return f;
    };
    // Each string is a length byte and then its letters. With the last letter cut off, the second
    // length still says 5 while 4 bytes remain; with a byte added, one is left after both strings.
    std::vector<uint8_t> join = {5, 'G', 'u', 'e', 's', 't', 5, 'L', 'i', 'n', 'k', 's'};
    std::vector<uint8_t> joinLong = join;
    joinLong.push_back(0);
    std::vector<uint8_t> joinCut(join.begin(), join.end() - 1);
    // 45 bytes is a packet header with no data, and its first byte holds the low part of the
    // packet's own length. Writing 46 there claims a byte that the payload does not have.
    std::vector<uint8_t> packet(45, 0);
    packet[0] = 45;
    std::vector<uint8_t> packetLying = packet;
    packetLying[0] = 46;
    struct Case
    {
        const char* what;
        Frame frame;
        bool good;
    };
    // Each refused frame is meant to break one rule and keep the rest: the unknown join answer 9
    // still has a proper game name, and hole 300 has a valid off state.
    const Case cases[] = {
        {"a join request", frame(FRAME_JOIN_REQUEST, 1, join), true},
        {"a join request with a byte more", frame(FRAME_JOIN_REQUEST, 1, joinLong), false},
        {"a join request cut short", frame(FRAME_JOIN_REQUEST, 1, joinCut), false},
        {"a join answer of no known answer", frame(FRAME_JOIN_ANSWER, 1, {1, 0, 0, 0, 9, 1, 'L'}), false},
        {"a join answer naming its game",
         frame(FRAME_JOIN_ANSWER, 1, {1, 0, 0, 0, 0, 5, 'L', 'i', 'n', 'k', 's'}), true},
        {"a join answer without its game", frame(FRAME_JOIN_ANSWER, 1, {1, 0, 0, 0, 0}), false},
        {"a bare packet header", frame(FRAME_GAME_PACKET, -1, packet), true},
        {"a packet whose length lies", frame(FRAME_GAME_PACKET, -1, packetLying), false},
        {"a packet shorter than its header", frame(FRAME_GAME_PACKET, -1, std::vector<uint8_t>(44, 0)),
         false},
        {"an empty chat line", frame(FRAME_CHAT, -1, {}), false},
        {"a chat line with a zero inside", frame(FRAME_CHAT, -1, {'a', 0, 'b'}), false},
        {"a chat line past its bound", frame(FRAME_CHAT, -1, std::vector<uint8_t>(kMaxChatBytes + 1, 'a')),
         false},
        {"a name past its bound", frame(FRAME_MEMBER_JOINED, 2, std::vector<uint8_t>(kMaxNameBytes + 1, 'a')),
         false},
        {"a name with a tab", frame(FRAME_MEMBER_JOINED, 2, {'a', '\t'}), false},
        {"a game state of hole 300", frame(FRAME_GAME_STATE, 300, {0}), false},
        {"a game state neither on nor off", frame(FRAME_GAME_STATE, 1, {2}), false},
        {"a kind of no frame", frame(0, 0, {}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameIsWellFormed(c.frame), c.good) << c.what;
}

TEST(LanFramesTest, AHelloSaysItsGameAndACutOrForeignDatagramIsRefused)
{
    Hello hello;
    // All eight bytes differ, so a byte decoded into the wrong place changes the number.
    hello.machine = 0x1122334455667788ull;
    hello.clientId = 77;
    hello.alias = "Hostess";
    hello.game = "Links";
    hello.hosting = true;
    hello.inProgress = true;
    hello.hole = 4;
    hello.port = 40123;
    hello.maxMembers = 4;
    hello.players = {"Hostess", "Guest"};
    const std::vector<uint8_t> bytes = EncodeHello(hello);
    Hello read;
    ASSERT_TRUE(DecodeHello(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.machine, hello.machine);
    EXPECT_EQ(read.clientId, 77);
    EXPECT_EQ(read.game, "Links");
    EXPECT_TRUE(read.inProgress);
    EXPECT_EQ(read.hole, 4);
    EXPECT_EQ(read.port, 40123);
    EXPECT_EQ(read.players, hello.players);

    // Every shorter length is tried, from 0 to one byte less than the whole.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(DecodeHello(bytes.data(), cut, read)) << "cut at " << cut;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(DecodeHello(longer.data(), longer.size(), read));
    std::vector<uint8_t> foreign = bytes;
    foreign[0] = 'X';
    EXPECT_FALSE(DecodeHello(foreign.data(), foreign.size(), read));
    // Each name "p" takes two bytes, its length and its letter, so the player count sits just
    // before the last 2 * kMaxGamePlayers bytes. Raising the count by one and appending one more
    // name keeps the datagram consistent, which leaves the bound on players as the reason to
    // refuse it.
    hello.players.assign(kMaxGamePlayers + 1, "p");
    std::vector<uint8_t> many = EncodeHello(hello);
    many[many.size() - 2 * kMaxGamePlayers - 1] = static_cast<uint8_t>(kMaxGamePlayers + 1);
    many.insert(many.end(), {1, 'p'});
    EXPECT_FALSE(DecodeHello(many.data(), many.size(), read)) << "more players than a game holds";

    ChatDatagram chat;
    chat.machine = 1;
    chat.sender = 5;
    chat.target = 0;
    chat.alias = "Guest";
    chat.text = "hello";
    std::vector<uint8_t> line = EncodeChatDatagram(chat);
    ChatDatagram readChat;
    ASSERT_TRUE(DecodeChatDatagram(line.data(), line.size(), readChat));
    EXPECT_EQ(readChat.text, "hello");
    // The text is the last field, so this turns the "o" of "hello" into a line break and leaves
    // every length right.
    line[line.size() - 1] = '\n';
    EXPECT_FALSE(DecodeChatDatagram(line.data(), line.size(), readChat));
}
