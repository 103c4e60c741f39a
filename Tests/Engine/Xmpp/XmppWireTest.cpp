// What the Internet lobby reads from the wire, without a server: names, packet bytes, stanzas.

#include "Engine/Network/XmppWire.h"

#include <gtest/gtest.h>

#include <strophe.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The decoders are given both addresses, and the cases tell the server's own users and rooms from
// foreign ones by them. Senders at "elsewhere" stand for another server.
const std::string kDomain = "parvella.test";
const std::string kMuc = "conference.parvella.test";

// The context is made on the first call and shared by all the tests here; nothing frees it. The
// two null arguments choose strophe's default allocator and no logging.
xmpp_ctx_t* WireTestContext()
{
    static xmpp_ctx_t* ctx = [] {
        xmpp_initialize();
        return xmpp_ctx_new(nullptr, nullptr);
    }();
    return ctx;
}

// Decodes a stanza written as XML.
XmppWire::Incoming DecodeXml(const std::string& xml)
{
    // strophe returns null for text it cannot parse, and DecodeStanza is called before the null
    // test, so it must cope with a null stanza.
    xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(WireTestContext(), xml.c_str());
    XmppWire::Incoming in = XmppWire::DecodeStanza(stanza, kDomain, kMuc);
    // The result is read after the stanza is released, so whatever it holds must be its own copy
    // and not point into the stanza.
    if (stanza)
        xmpp_stanza_release(stanza);
    return in;
}

// Reads a directory's answer written as XML, as if from the domain's own directory.
bool SearchReplyXml(const std::string& xml, std::vector<std::string>& names)
{
    // The caller's list is overwritten with a stale entry first. A reader that forgets to clear
    // its output, or that appends to it, then fails the comparisons in the tests.
    names = {"left over"};
    xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(WireTestContext(), xml.c_str());
    // The domain is passed twice for two roles: first as the address the reply must come from,
    // then as the domain whose accounts count. The test with a "search." address tells the two
    // apart.
    const bool read = XmppWire::ReadSearchReply(stanza, kDomain, kDomain, names);
    if (stanza)
        xmpp_stanza_release(stanza);
    return read;
}

// Returns whether the stanza held a vCard. Nothing is put into `nickname` beforehand, so a caller
// that wants to see it cleared must fill it first.
bool VCardXml(const std::string& xml, std::string& nickname)
{
    xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(WireTestContext(), xml.c_str());
    const bool read = XmppWire::ReadVCardNickname(stanza, nickname);
    if (stanza)
        xmpp_stanza_release(stanza);
    return read;
}

// A directory item as mod_vjud writes it.
std::string VjudItem(const std::string& jid, const std::string& nick)
{
    // Both values are pasted in unescaped, so they must not contain quotes, "<" or "&". An empty
    // nick still writes an empty nick element.
    return "<item xmlns='jabber:iq:search' jid='" + jid + "'><first/><last/><nick>" + nick +
           "</nick><email/></item>";
}

// Wraps the items in an otherwise valid result. Passing another `from` changes the sender alone,
// which is how the tests get a reply from a stranger or from a separate directory.
std::string SearchResult(const std::string& items, const std::string& from = kDomain)
{
    return "<iq type='result' id='search1' from='" + from + "' to='ann@" + kDomain +
           "/x'><query xmlns='jabber:iq:search'>" + items + "</query></iq>";
}
} // namespace

TEST(XmppWireTest, PacketBytesDecodeOnlyFromStrictBase64WithinTheirBound)
{
    // Lengths 0 to 7 go through each remainder of a division by three, so no, one and two padding
    // characters all occur. The whole list encodes to "AAEC+vv8/Q==", which also uses both "+" and
    // "/".
    const std::vector<uint8_t> bytes = {0, 1, 2, 250, 251, 252, 253};
    for (size_t n = 0; n <= bytes.size(); ++n)
    {
        // A fresh vector for each length; at length 0 the decoder must accept the encoder's output
        // for no bytes and give no bytes back.
        std::vector<uint8_t> back;
        const std::string text = XmppWire::Base64Encode(bytes.data(), n);
        ASSERT_TRUE(XmppWire::Base64Decode(text.c_str(), 64, back)) << n;
        EXPECT_EQ(back, std::vector<uint8_t>(bytes.begin(), bytes.begin() + n));
    }
    struct Case
    {
        const char* text;
        // The largest number of decoded bytes allowed, not of characters. "QUJDRA==" gives four
        // bytes and is tried with 3; "QUJDREVG" gives six and is tried with 5.
        size_t bound;
    };
    // The last two cases have proper length and padding but leave bits set that belong to no byte.
    // "QR==" gives the byte of "QQ==", as R is 17 (010001) and its low four bits are dropped;
    // likewise "QUJ=" gives the bytes of "QUI=".
    const Case refused[] = {
        {"QUJD\n", 64}, {"QUJ", 64},  {"QU=D", 64},     {"Q===", 64}, {"QUJD RA==", 64},
        {"QUJ*", 64},   {"QUJDRA==", 3}, {"QUJDREVG", 5}, {"=AAA", 64}, {"QR==", 64}, {"QUJ=", 64},
    };
    for (const Case& c : refused)
    {
        // Starts with a byte in it, so the emptiness check below shows that a refusal clears the
        // output.
        std::vector<uint8_t> out = {1};
        EXPECT_FALSE(XmppWire::Base64Decode(c.text, c.bound, out)) << c.text;
        EXPECT_TRUE(out.empty()) << c.text;
    }
}

// Strict means canonical: a text decodes only when it is exactly what the bytes it gives encode
// to, so no two texts stand for one packet. Tried over every 4-character text of characters that
// reach each value's edge bits, padding and garbage, alone and before or after a whole group.
TEST(XmppWireTest, OnlyTheCanonicalTextOfItsBytesDecodes)
{
    // A, Q, g and w have the values 0, 16, 32 and 48, whose low four bits are zero, so they may
    // stand before padding. B, "+" and "/" (1, 62, 63) have low bits set and may not. "=" is the
    // padding and "*" is outside the alphabet. The nines below are this string's length and must
    // change with it.
    const std::string letters = "AQgw/+B=*";
    int accepted = 0;
    for (size_t n = 0; n < 9 * 9 * 9 * 9; ++n)
    {
        std::string group;
        // Reads n as a four-digit number in base nine, lowest digit first: n = 9 has the digits 0,
        // 1, 0, 0 and gives "AQAA". Counting to 9^4 = 6561 therefore makes each group once.
        for (size_t k = 0, rest = n; k < 4; ++k, rest /= 9)
            group += letters[rest % 9];
        // With a whole group after it, padding lands in the middle, as in "AA==QUJD". Encoding
        // never writes that, so decoding such a text would fail the comparison below.
        for (const std::string& text : {group, "QUJD" + group, group + "QUJD"})
        {
            std::vector<uint8_t> bytes;
            // A refusal is not an error here, since most of these texts are malformed; the other
            // tests cover texts that must decode.
            if (!XmppWire::Base64Decode(text.c_str(), 64, bytes))
                continue;
            ++accepted;
            EXPECT_EQ(XmppWire::Base64Encode(bytes.data(), bytes.size()), text);
        }
    }
    // Without this a decoder that refused everything would pass, because the comparison would
    // never run.
    EXPECT_GT(accepted, 0);
}

TEST(XmppWireTest, RoomAndGameNamesSurviveTheTripThroughNodes)
{
    // The names contain a space, a slash, angle brackets and multi-byte characters, which could
    // not stand as they are in a room's address or would be changed there.
    for (const std::string name : {"Tee Box/1", "<[R_O_O_M]>", "Ünïcode ☃", "a"})
    {
        // Starts at -1 so that the 0 expected below has to come from the parser.
        int channel = -1;
        std::string room, game;
        ASSERT_TRUE(XmppWire::ParseRoomNode(XmppWire::RoomNode(0, name), channel, room)) << name;
        EXPECT_EQ(channel, 0);
        EXPECT_EQ(room, name);
        ASSERT_TRUE(XmppWire::ParseGameNode(XmppWire::GameNode(name, "Match " + name), room, game));
        EXPECT_EQ(room, name);
        EXPECT_EQ(game, "Match " + name);
    }
    int channel = 0;
    std::string room, game;
    // Refused in turn: another channel number, half a byte, a digit that is not hexadecimal, a
    // zero byte, an empty name, another prefix, and a name of 200 digits.
    for (const std::string& node : std::vector<std::string>{"r2-61", "r1-6", "r1-6G", "r1-00", "r1-", "x1-61", "r1-" + std::string(200, 'a')})
        EXPECT_FALSE(XmppWire::ParseRoomNode(node, channel, room)) << node;
    // A game's node needs two non-empty hexadecimal names. These lack the second name, have an
    // empty first, have an empty second, and have a bad digit.
    for (const std::string node : {"g-61", "g--61", "g-61-", "g-6x-61"})
        EXPECT_FALSE(XmppWire::ParseGameNode(node, room, game)) << node;
}

TEST(XmppWireTest, APacketsOwnersAreAccountNamesInTheirOrder)
{
    std::vector<std::string> names;
    // "ann" stands twice on purpose: repeats are kept, as is the case of the letters. The last
    // name is exactly as long as a name may be.
    const std::vector<std::string> written = {"ann", "Bob.b-2_x", "ann",
                                              std::string(XmppWire::kMaxNameBytes, 'z')};
    ASSERT_TRUE(XmppWire::ParseOwners(XmppWire::FormatOwners(written), names));
    EXPECT_EQ(names, written);
    // Empty text is a valid list of nobody, not a failure.
    ASSERT_TRUE(XmppWire::ParseOwners("", names));
    EXPECT_TRUE(names.empty());
    // Builds the longest list allowed, one-letter names with single spaces between them; one more
    // " a" below makes it too long.
    std::string most = "a";
    for (size_t i = 1; i < XmppWire::kMaxPacketOwners; ++i)
        most += " a";
    EXPECT_TRUE(XmppWire::ParseOwners(most, names));
    EXPECT_EQ(names.size(), XmppWire::kMaxPacketOwners);
    // Names are separated by exactly one space, so a space at either end, a double space or a tab
    // refuses the whole text. So do "@", a letter outside ASCII and a name one byte over the
    // limit.
    for (const std::string& text :
         {most + " a", std::string(" ann"), std::string("ann "), std::string("ann  bob"),
          std::string("ann\tbob"), std::string("ann@x"), std::string("j\xC3\xB6rg"),
          std::string(XmppWire::kMaxNameBytes + 1, 'z')})
    {
        // Filled beforehand to show that a refused text empties the list and does not leave the
        // earlier owners or a partial list.
        names = {"kept"};
        EXPECT_FALSE(XmppWire::ParseOwners(text, names)) << text;
        EXPECT_TRUE(names.empty()) << text;
    }
}

TEST(XmppWireTest, TextsAreCutWithoutSplittingACharacter)
{
    // The accented letter takes two bytes, so the text is five bytes long. A limit of 4 would keep
    // half the letter, so the whole letter goes; a limit of 5 keeps it.
    EXPECT_EQ(XmppWire::CutText("abc\xC3\xA9", 4), "abc");
    EXPECT_EQ(XmppWire::CutText("abc\xC3\xA9", 5), "abc\xC3\xA9");
    // The length 5 is given because the literal alone would end at its zero byte. The cut then
    // comes at that zero byte, although the limit of 10 is not reached.
    EXPECT_EQ(XmppWire::CutText(std::string("ab\0cd", 5), 10), "ab");
    EXPECT_EQ(XmppWire::CutText("line\tone\nline two", 100), "line\tone\nline two");
}

TEST(XmppWireTest, StanzasDecodeIntoWhatTheLobbyNeeds)
{
    const std::string room = "r1-61@" + kMuc;
    // In the multi-user chat protocol status 110 marks a presence as one's own and 201 says that
    // the room was just created. The same stanza also carries the game's details, so one decode
    // fills both groups of fields.
    XmppWire::Incoming in = DecodeXml(
        "<presence from='" + room + "/ann' to='ann@" + kDomain +
        "/x'><x xmlns='http://jabber.org/protocol/muc#user'><status code='201'/><item jid='ann@" + kDomain +
        "/x' role='moderator' affiliation='owner'/><status code='110'/></x>"
        "<game xmlns='urn:parvella:lobby:0' name='Match' host='1' inprogress='1' hole='7' open='0'/></presence>");
    EXPECT_EQ(in.kind, XmppWire::Incoming::PRESENCE);
    EXPECT_EQ(in.roomNode, "r1-61");
    EXPECT_EQ(in.nick, "ann");
    EXPECT_TRUE(in.self);
    EXPECT_TRUE(in.created);
    // The account is the part of the item's address before "@", with domain and resource dropped.
    // It is a field apart from the nick, which comes from the sender's resource.
    EXPECT_EQ(in.realUser, "ann");
    EXPECT_EQ(in.role, "moderator");
    EXPECT_TRUE(in.hasGame && in.gameHost && in.gameState.inProgress && !in.gameState.open);
    EXPECT_EQ(in.gameState.hole, 7);

    in = DecodeXml("<message type='groupchat' from='" + room + "/bob'><body>hi\tthere\nyou</body></message>");
    EXPECT_EQ(in.kind, XmppWire::Incoming::GROUP_CHAT);
    EXPECT_EQ(in.text, "hi\tthere\nyou");

    in = DecodeXml("<message type='groupchat' from='" + room + "/bob'><body>" + std::string(3000, 'x') +
                   "</body></message>");
    // Too long a chat text is shortened and still delivered, unlike an oversized packet or owner
    // list, which is refused whole.
    EXPECT_EQ(in.text.size(), XmppWire::kMaxChatBytes);

    in = DecodeXml("<message type='groupchat' from='" + room +
                   "/bob'><packet xmlns='urn:parvella:packet:0'>AAEC</packet></message>");
    EXPECT_EQ(in.kind, XmppWire::Incoming::PACKET);
    // "AAEC" is the base64 of the bytes 0, 1, 2; the packet cases below use it as their valid
    // content.
    EXPECT_EQ(in.bytes, (std::vector<uint8_t>{0, 1, 2}));
    // A packet without the owners attribute is still a packet, with an empty list. A list that is
    // present but malformed makes the whole stanza ignored, as the cases below show.
    EXPECT_TRUE(in.owners.empty());
    in = DecodeXml("<message type='groupchat' from='" + room +
                   "/bob'><packet xmlns='urn:parvella:packet:0' owners='bob ann'>AAEC</packet></message>");
    EXPECT_EQ(in.kind, XmppWire::Incoming::PACKET);
    EXPECT_EQ(in.owners, (std::vector<std::string>{"bob", "ann"}));

    struct Case
    {
        const char* what;
        std::string xml;
    };
    // Most of these are near copies of stanzas accepted elsewhere in this test, changed in the
    // sender, type or content the label names. A new rule for ignoring stanzas needs its case
    // here.
    const Case ignored[] = {
        {"a packet that is not base64", "<message type='groupchat' from='" + room +
                                            "/bob'><packet xmlns='urn:parvella:packet:0'>AA$C</packet></message>"},
        {"a packet straight from a user", "<message type='chat' from='bob@" + kDomain +
                                              "/x'><packet xmlns='urn:parvella:packet:0'>AAEC</packet></message>"},
        {"a packet whose owners are not account names",
         "<message type='groupchat' from='" + room +
             "/bob'><packet xmlns='urn:parvella:packet:0' owners='bob ann@x'>AAEC</packet></message>"},
        {"a packet with more owners than a list can have",
         "<message type='groupchat' from='" + room + "/bob'><packet xmlns='urn:parvella:packet:0' owners='" +
             std::string(2000, 'a') + "'>AAEC</packet></message>"},
        {"a packet from another server's room",
         "<message type='groupchat' from='r1-61@elsewhere/bob'><packet xmlns='urn:parvella:packet:0'>AAEC</packet>"
         "</message>"},
        {"history replayed on a join", "<message type='groupchat' from='" + room +
                                           "/bob'><body>old</body><delay xmlns='urn:xmpp:delay'/></message>"},
        {"an invitation to a room that is not a game",
         "<message from='bob@" + kDomain + "/x'><x xmlns='jabber:x:conference' jid='" + room + "'/></message>"},
        {"an invitation from another server",
         "<message from='bob@elsewhere/x'><x xmlns='jabber:x:conference' jid='g-61-62@" + kMuc + "'/></message>"},
        {"no sender", "<message type='groupchat'><body>who</body></message>"},
        {"a presence from another server's user", "<presence from='bob@elsewhere/x'/>"},
        {"a user's presence error", "<presence type='error' from='bob@" + kDomain + "/x'/>"},
        {"a presence probe", "<presence type='probe' from='bob@" + kDomain + "/x'/>"},
    };
    for (const Case& c : ignored)
        EXPECT_EQ(DecodeXml(c.xml).kind, XmppWire::Incoming::IGNORED) << c.what;

    // A contact's own presence and subscriptions (not a room's).
    in = DecodeXml("<presence from='bob@" + kDomain + "/desk'/>");
    // The sender's domain decides the kind: a presence from the room service is an occupant's,
    // while one from the server's own domain is a contact's, with its device in `resource`.
    EXPECT_EQ(in.kind, XmppWire::Incoming::USER_PRESENCE);
    EXPECT_EQ(in.fromUser, "bob");
    EXPECT_EQ(in.resource, "desk");
    EXPECT_FALSE(in.unavailable);
    EXPECT_TRUE(DecodeXml("<presence type='unavailable' from='bob@" + kDomain + "/desk'/>").unavailable);
    in = DecodeXml("<presence type='subscribe' from='bob@" + kDomain + "'/>");
    EXPECT_EQ(in.kind, XmppWire::Incoming::SUBSCRIPTION);
    // For a subscription `text` carries the stanza's type, so the kinds of request can be told
    // apart.
    EXPECT_EQ(in.text, "subscribe");

    in = DecodeXml("<message from='bob@" + kDomain + "/x'><x xmlns='jabber:x:conference' jid='g-61-62@" + kMuc +
                   "' password='pw'/></message>");
    EXPECT_EQ(in.kind, XmppWire::Incoming::INVITATION);
    // The invitation's text is the game's name, decoded from the second part of the node: in
    // "g-61-62" the 62 is the hexadecimal code of "b".
    EXPECT_EQ(in.text, "b");
    EXPECT_EQ(in.password, "pw");

    XmppWire::GameState state;
    ASSERT_TRUE(XmppWire::ParseGameState("parvella-game inprogress=1 hole=4 open=0", state));
    EXPECT_TRUE(state.inProgress && !state.open);
    EXPECT_EQ(state.hole, 4);
    EXPECT_FALSE(XmppWire::ParseGameState("hello", state));
    // A bad number does not refuse the state, and the other two values may be missing. `state`
    // held hole 4 from the first call, so the 0 shows it was overwritten.
    ASSERT_TRUE(XmppWire::ParseGameState("parvella-game hole=99999999", state));
    EXPECT_EQ(state.hole, 0) << "an unreadable hole counts as none";
}

TEST(XmppWireTest, SearchRepliesGiveTheAccountNamesOfTheirItems)
{
    struct Case
    {
        const char* what;
        std::string xml;
        std::vector<std::string> names;
    };
    // One 65-byte name, for the item that must be left out as too long.
    const std::string longNode(65, 'n');
    // The name comes from the item's address, and the nick replaces it only when the two are equal
    // but for case: "BoBby" replaces "bobby", while "Someone Else" leaves "rob" alone. An unusable
    // item is skipped without spoiling the reply. The data form follows the same rules, also when
    // its nick field comes before the address.
    const Case read[] = {
        {"mod_vjud's items, in their order",
         SearchResult(VjudItem("bobby@" + kDomain, "bobby") + VjudItem("rob@" + kDomain, "rob")),
         {"bobby", "rob"}},
        {"no item: nobody found", SearchResult(""), {}},
        {"the nickname gives the name's case when it is the same name",
         SearchResult(VjudItem("bobby@" + kDomain, "BoBby") + VjudItem("rob@" + kDomain, "Someone Else")),
         {"BoBby", "rob"}},
        {"a name once, whatever its case",
         SearchResult(VjudItem("bobby@" + kDomain, "") + VjudItem("BOBBY@" + kDomain, "")),
         {"bobby"}},
        {"items of other domains, with a resource, without a node or too long are left out",
         SearchResult(VjudItem("bob@elsewhere", "bob") + VjudItem("bob@" + kDomain + "/home", "bob") +
                      VjudItem(kDomain, "x") + VjudItem("@" + kDomain, "x") + "<item/>" +
                      VjudItem(longNode + "@" + kDomain, longNode) + VjudItem("ok@" + kDomain, "")),
         {"ok"}},
        {"the data-form answer",
         SearchResult("<x xmlns='jabber:x:data' type='result'><reported><field var='jid'/></reported>"
                      "<item><field var='nick'><value>Cat</value></field><field var='jid'><value>cat@" +
                      kDomain +
                      "</value></field></item><item><field var='jid'><value>dog@elsewhere</value>"
                      "</field></item><item><field var='email'><value>x</value></field></item></x>"),
         {"Cat"}},
    };
    for (const Case& c : read)
    {
        std::vector<std::string> names;
        // An empty reply must return true as well: finding nobody is an answer, and the return
        // value alone separates it from a reply that could not be used.
        EXPECT_TRUE(SearchReplyXml(c.xml, names)) << c.what;
        EXPECT_EQ(names, c.names) << c.what;
    }

    const std::string one = VjudItem("bob@" + kDomain, "bob");
    // Apart from the one without a query, these contain a perfectly good item for bob, so a name
    // in the output would mean that the type, sender or namespace was not checked.
    const Case refused[] = {
        {"an error",
         "<iq type='error' id='search1' from='" + kDomain + "'><query xmlns='jabber:iq:search'>" + one +
             "</query><error type='cancel'><service-unavailable "
             "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>",
         {}},
        {"a result from somebody else", SearchResult(one, "mallory@" + kDomain + "/x"), {}},
        {"a result without a sender",
         "<iq type='result' id='s'><query xmlns='jabber:iq:search'>" + one + "</query></iq>",
         {}},
        {"a query of another namespace",
         "<iq type='result' from='" + kDomain + "'><query xmlns='jabber:iq:roster'>" + one + "</query></iq>",
         {}},
        {"no query", "<iq type='result' from='" + kDomain + "'/>", {}},
        {"not an iq",
         "<message type='result' from='" + kDomain + "'><query xmlns='jabber:iq:search'>" + one +
             "</query></message>",
         {}},
        {"a request, not an answer",
         "<iq type='set' from='" + kDomain + "'><query xmlns='jabber:iq:search'>" + one + "</query></iq>",
         {}},
    };
    for (const Case& c : refused)
    {
        std::vector<std::string> names;
        EXPECT_FALSE(SearchReplyXml(c.xml, names)) << c.what;
        EXPECT_TRUE(names.empty()) << c.what;
    }
    // No stanza at all is refused like a bad one, and the list is emptied here too.
    std::vector<std::string> names = {"left over"};
    EXPECT_FALSE(XmppWire::ReadSearchReply(nullptr, kDomain, kDomain, names));
    EXPECT_TRUE(names.empty());
}

TEST(XmppWireTest, ASearchReplyIsReadOnlyFromItsServiceAndWithinItsBound)
{
    // A directory on a component of its own answers from its own address.
    xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(
        WireTestContext(), SearchResult(VjudItem("bob@" + kDomain, "bob"), "search." + kDomain).c_str());
    ASSERT_NE(stanza, nullptr);
    std::vector<std::string> names;
    // The same stanza is read twice with only the expected service changed. The account's domain
    // stays the main one, so the item for bob counts although the sender is the "search." address.
    EXPECT_TRUE(XmppWire::ReadSearchReply(stanza, "search." + kDomain, kDomain, names));
    EXPECT_EQ(names, std::vector<std::string>{"bob"});
    EXPECT_FALSE(XmppWire::ReadSearchReply(stanza, kDomain, kDomain, names));
    // Released after the second reading, since both use the same stanza.
    xmpp_stanza_release(stanza);

    std::string items;
    // Makes 50 items more than the limit, all with different names so that none is dropped as a
    // repeat.
    for (size_t i = 0; i < XmppWire::kMaxSearchNames + 50; ++i)
        items += VjudItem("p" + std::to_string(i) + "@" + kDomain, "");
    ASSERT_TRUE(SearchReplyXml(SearchResult(items), names));
    ASSERT_EQ(names.size(), XmppWire::kMaxSearchNames);
    EXPECT_EQ(names.front(), "p0");
    // The surplus is cut from the end and the reply still counts as read: the first names stay, in
    // order, numbered from p0 up to the limit less one.
    EXPECT_EQ(names.back(), "p" + std::to_string(XmppWire::kMaxSearchNames - 1));
}

TEST(XmppWireTest, TheOwnVCardAnswerGivesItsNickname)
{
    struct Case
    {
        const char* what;
        std::string xml;
        // Whether a vCard was found at all. A card without a nickname gives true with an empty
        // string, and no card gives false with an empty string.
        bool card;
        std::string nickname;
    };
    // Far longer than a name may be. What is kept is one byte more than the longest name, so a
    // shortened nickname can never equal an account name that it merely begins with.
    const std::string longNick(300, 'k');
    const Case cases[] = {
        {"a vCard with a nickname",
         "<iq type='result' id='c'><vCard xmlns='vcard-temp'><FN>Ann A.</FN>"
         "<NICKNAME>ann</NICKNAME></vCard></iq>",
         true, "ann"},
        {"a vCard without one",
         "<iq type='result' id='c'><vCard xmlns='vcard-temp'><FN>Ann</FN></vCard></iq>", true, ""},
        {"a long nickname is cut just past any name",
         "<iq type='result' id='c'><vCard xmlns='vcard-temp'><NICKNAME>" + longNick +
             "</NICKNAME></vCard></iq>",
         true, longNick.substr(0, XmppWire::kMaxNameBytes + 1)},
        {"an empty answer: no vCard", "<iq type='result' id='c'/>", false, ""},
        {"item-not-found",
         "<iq type='error' id='c'><vCard xmlns='vcard-temp'/><error type='cancel'><item-not-found "
         "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>",
         false, ""},
        {"a vCard of another namespace",
         "<iq type='result' id='c'><vCard xmlns='urn:other'><NICKNAME>ann</NICKNAME></vCard></iq>", false,
         ""},
    };
    for (const Case& c : cases)
    {
        // Must be gone afterwards in all cases, including those where no card is found.
        std::string nickname = "left over";
        EXPECT_EQ(VCardXml(c.xml, nickname), c.card) << c.what;
        EXPECT_EQ(nickname, c.nickname) << c.what;
    }
}

// Another client's text arrives as UTF-8 and reaches the program in its own character set, with a
// character it cannot hold shown as '?'; the program's text goes out as UTF-8 and comes back whole.
TEST(XmppWireTest, AccentedTextCrossesTheWireInBothDirections)
{
    const std::string room = "r1-61@" + kMuc;
    struct Case
    {
        const char* what;
        std::string wire;    // as another client sends it
        std::string program; // as the program holds it
        // Cases that leave this out get true. The malformed text sets it to false, and then only
        // the direct conversion is checked.
        bool xml = true;     // whether a stanza can carry it (XML is UTF-8 only)
    };
    // The program's set has one byte a character: F6, FC and DF are the accented letters and sharp
    // s of the second case. A character outside it becomes one "?" however many bytes it took,
    // three for the euro sign and four for the golfer. A byte that begins no valid character is
    // dropped and the text after it kept. The final "e" is written apart because a hexadecimal
    // escape would swallow it.
    const Case cases[] = {
        {"plain", "hello", "hello"},
        {"letters of the program's set", "sch\xC3\xB6n gr\xC3\xBC\xC3\x9F\x65",
         "sch\xF6n gr\xFC\xDF"
         "e"},
        {"a character the program cannot hold", "5 \xE2\x82\xAC \xF0\x9F\x8F\x8C!", "5 ? ?!"},
        {"a malformed byte", "a\xC3z", "az", false},
    };
    for (const Case& c : cases)
    {
        XmppWire::Incoming in = DecodeXml("<message type='groupchat' from='" + room + "/bob'><body>" +
                                          c.wire + "</body></message>");
        if (c.xml)
        {
            EXPECT_EQ(in.kind, XmppWire::Incoming::GROUP_CHAT) << c.what;
            EXPECT_EQ(in.text, c.program) << c.what;
            in = DecodeXml("<presence from='" + room + "/bob'><game xmlns='urn:parvella:lobby:0' name='" +
                           c.wire + "' host='1'/></presence>");
            EXPECT_EQ(in.game, c.program) << c.what;
        }
        EXPECT_EQ(XmppWire::ProgramText(c.wire), c.program) << c.what;
    }
    // Every character of the program's set goes out as UTF-8 and comes back as it was.
    std::string all;
    // Starts at 1 because a zero byte would end the text. The counter is an int, as an eight-bit
    // one could never reach 256.
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    const std::string wire = XmppWire::WireText(all);
    // As UTF-8 these characters begin with C2 or C3 when they are not plain ASCII, so a lone E9
    // would mean that a byte went out unconverted.
    EXPECT_EQ(wire.find("\xE9"), std::string::npos);
    EXPECT_NE(wire.find("\xC3\xA9"), std::string::npos) << "e acute as UTF-8";
    EXPECT_EQ(XmppWire::ProgramText(wire), all);
    // An invitation's password is converted like any other text: the two bytes C3 A4 arrive as the
    // single byte E4.
    EXPECT_EQ(DecodeXml("<message from='bob@" + kDomain + "/x'><x xmlns='jabber:x:conference' jid='g-61-62@" +
                        kMuc + "' password='p\xC3\xA4ss'/></message>")
                  .password,
              "p\xE4ss");
}

TEST(XmppWireTest, ARoomTellsWhetherItShowsTheAccountsBehindTheNicks)
{
    const std::string room = "r1-61@" + kMuc;
    // Left open inside the x element, so that each check can add its own status codes and close
    // the tags.
    const std::string self =
        "<presence from='" + room + "/ann'><x xmlns='http://jabber.org/protocol/muc#user'>";
    // Status 100 is the protocol's notice that occupants can see each other's full addresses. The
    // second check differs only in lacking it, so the flag cannot come from the 110.
    EXPECT_TRUE(DecodeXml(self + "<status code='100'/><status code='110'/></x></presence>").showsAccounts);
    EXPECT_FALSE(DecodeXml(self + "<status code='110'/></x></presence>").showsAccounts);
}
