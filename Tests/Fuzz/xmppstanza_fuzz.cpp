// Stanzas of the Internet lobby as they arrive from the server (or from any peer through it): the
// XML is parsed by the XMPP library and decoded into what the lobby keeps. Every text must stay
// within its bound, packet bytes within theirs, and names read from room addresses must come
// back the same when written again.

#include "FuzzSupport.h"
#include "FuzzXmpp.h"

#include "Engine/Network/XmppWire.h"

#include <strophe.h>

#include <string>

namespace
{
// Checks one input in two ways. First it is parsed as XML and decoded, and CheckDecoded holds the
// result to its bounds and to the rules between its fields. Then the same bytes go directly to the
// separate text parsers, which may refuse them; where a parser has a matching writer, accepted
// text must come out of it unchanged.
void CheckDecoded(const XmppWire::Incoming& in)
{
    Fuzz::Check(in.text.size() <= XmppWire::kMaxChatBytes, "a text within its bound");
    Fuzz::Check(in.nick.size() <= XmppWire::kMaxNameBytes && in.fromUser.size() <= XmppWire::kMaxNameBytes &&
                    in.realUser.size() <= XmppWire::kMaxNameBytes && in.game.size() <= XmppWire::kMaxNameBytes,
                "names within their bound");
    Fuzz::Check(in.bytes.size() <= XmppWire::kMaxPacketBytes, "packet bytes within their bound");
    Fuzz::Check(in.kind != XmppWire::Incoming::PACKET || !in.roomNode.empty(), "packets only from a room");
    Fuzz::Check(in.gameState.hole >= 0 && in.gameState.hole <= 99, "a hole number in range");
    Fuzz::Check(in.owners.size() <= XmppWire::kMaxPacketOwners, "a packet's owners within their bound");
    for (const std::string& owner : in.owners)
        Fuzz::Check(!owner.empty() && owner.size() <= XmppWire::kMaxNameBytes,
                    "an owner's name within its bound");
    // With the packet check above, this means that a stanza with owners also has a room node.
    Fuzz::Check(in.owners.empty() || in.kind == XmppWire::Incoming::PACKET, "owners only of a packet");
    if (in.kind == XmppWire::Incoming::INVITATION)
    {
        // The game is named twice in an invitation, within the node and as the text, and both must
        // agree.
        std::string room, game;
        Fuzz::Check(XmppWire::ParseGameNode(in.gameNode, room, game) && game == in.text,
                    "an invitation names a game room");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The XML ends at the first zero byte, as c_str() is read that far, while the parsers below
    // that take the string itself get all of it.
    if (xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(Fuzz::XmppContext(), text.c_str()))
    {
        CheckDecoded(XmppWire::DecodeStanza(stanza, "parvella.test", "conference.parvella.test"));
        // The decoded value is a temporary that is gone by now, so nothing made from the stanza is
        // still in use when it is released.
        xmpp_stanza_release(stanza);
    }

    std::vector<uint8_t> bytes;
    // The decoder also stops at the first zero byte, so only the text before it is compared;
    // without one, find gives npos and substr takes the whole.
    if (XmppWire::Base64Decode(text.c_str(), XmppWire::kMaxPacketBytes, bytes))
        Fuzz::Check(XmppWire::Base64Encode(bytes.data(), bytes.size()) == text.substr(0, text.find('\0')),
                    "accepted base64 is the encoding of what it decodes to");

    int channel = 0;
    std::string room, game;
    // This compares all the bytes, so a spelling that RoomNode would not write has to be refused
    // by the parser.
    if (XmppWire::ParseRoomNode(text, channel, room))
        Fuzz::Check(XmppWire::RoomNode(channel, room) == text, "a room node is written back the same");
    if (XmppWire::ParseGameNode(text, room, game))
        Fuzz::Check(XmppWire::GameNode(room, game) == text, "a game node is written back the same");
    std::vector<std::string> owners;
    if (XmppWire::ParseOwners(text, owners))
        Fuzz::Check(XmppWire::FormatOwners(owners) == text, "owners are written back the same");
    XmppWire::GameState state;
    // Without a writer to compare with, only the range of the hole is checked.
    if (XmppWire::ParseGameState(text, state))
        Fuzz::Check(state.hole >= 0 && state.hole <= 99, "a hole number in range");
    XmppWire::Jid jid;
    XmppWire::SplitJid(text.c_str(), jid);
    Fuzz::Check(XmppWire::CutText(text, 10).size() <= 10, "a cut text within its bound");
    return 0;
}
