// What LAN machines send each other: TCP frames as a stream, cut anywhere, and the UDP hellos
// and chat lines. Every frame that comes out must be of its kind's form and survive a round
// trip; nothing may be read past the bytes given.

#include "FuzzSupport.h"

#include "Engine/Network/LanFrames.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace LanWire;
    // The stream arrives cut at a place the first byte chooses.
    const size_t cut = size ? data[0] % (size + 1) : 0;
    FrameReader reader;
    Frame frame;
    size_t framed = 0;
    const size_t chunks[2][2] = {{0, cut}, {cut, size - cut}};
    for (const auto& chunk : chunks)
    {
        reader.Append(data + chunk[0], chunk[1]);
        FrameReader::Result result;
        while ((result = reader.Next(frame)) == FrameReader::FRAME_READY)
        {
            Fuzz::Check(FrameIsWellFormed(frame), "a frame that comes out is of its kind's form");
            framed += kFrameHeaderSize + frame.payload.size();
            Fuzz::Check(framed <= size, "frames hold no more bytes than were given");
            const std::vector<uint8_t> again =
                EncodeFrame(frame.kind, frame.id, frame.payload.data(), frame.payload.size());
            FrameReader second;
            Frame copy;
            second.Append(again.data(), again.size());
            Fuzz::Check(second.Next(copy) == FrameReader::FRAME_READY && copy.kind == frame.kind &&
                            copy.id == frame.id && copy.payload == frame.payload,
                        "a frame written again reads the same");
        }
        if (result == FrameReader::DAMAGED)
        {
            Fuzz::Check(reader.Next(frame) == FrameReader::DAMAGED, "damage is final");
            break;
        }
    }

    Hello hello;
    if (DecodeHello(data, size, hello))
    {
        Fuzz::Check(hello.alias.size() <= kMaxNameBytes && hello.game.size() <= kMaxNameBytes &&
                        hello.players.size() <= kMaxGamePlayers,
                    "a hello's names and players are within their bounds");
        const std::vector<uint8_t> again = EncodeHello(hello);
        Hello copy;
        Fuzz::Check(DecodeHello(again.data(), again.size(), copy) && copy.players == hello.players &&
                        copy.alias == hello.alias && copy.game == hello.game && copy.port == hello.port,
                    "a hello written again reads the same");
    }
    ChatDatagram chat;
    if (DecodeChatDatagram(data, size, chat))
        Fuzz::Check(chat.text.size() <= 400 && chat.text.find('\n') == std::string::npos,
                    "a chat line is bounded and on one line");
    return 0;
}
