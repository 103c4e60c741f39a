/*
 * Turns XMPP stanzas into plain values for the lobby, and lobby names, packets and game states
 * into text that fits a stanza. DecodeStanza is the main way in: it sorts a stanza by its sender's
 * domain, then by element and type, and fills one Incoming through the small Wire helpers and the
 * Parse functions. ReadSearchReply and ReadVCardNickname do the same for two kinds of iq answer.
 * The Format and Node functions write the forms that their Parse partners read, so each pair has
 * to change together. Nothing is kept between calls, and stanzas are only read: what is needed
 * from them is copied into strings and never released here.
 */
#include "Engine/Network/XmppWire.h"

#include "Platform/Win/KeyMap.h"

#include <strophe.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

// Last: the library's calls by their names go through the table loaded on first use.
#include "Engine/Network/StropheCalls.h"

namespace XmppWire
{
namespace
{
// A character's position is its 6-bit value. Base64Value computes the inverse from the same order,
// so the two must agree.
const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives 0 to 63 for a character of the alphabet and -1 for anything else, '=' included;
// Base64Decode therefore has to deal with padding before it asks here.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Upper-case digits give -1 on purpose of the format: HexOf writes lower case, so a name has just
// one spelling as a node.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The text children of an element joined, read up to limit + 1 bytes (so that a caller sees that
// it was longer than its bound without the whole text being copied).
std::string WireTextOf(xmpp_stanza_t* element, size_t limit)
{
    std::string text;
    if (!element)
        return text;
    for (xmpp_stanza_t* child = xmpp_stanza_get_children(element); child;
         child = xmpp_stanza_get_next(child))
    {
        if (!xmpp_stanza_is_text(child))
            continue;
        const char* part = xmpp_stanza_get_text_ptr(child);
        if (!part)
            continue;
        // The loop goes on only while text holds at most limit bytes, so room is at least 1 and
        // the unsigned subtraction cannot wrap.
        const size_t room = limit + 1 - text.size();
        text.append(part, strnlen(part, room));
        if (text.size() > limit)
            break;
    }
    return text;
}

// A missing element and a missing attribute both read as "", so callers can pass the result of
// WireChild straight in without testing it.
std::string WireAttribute(xmpp_stanza_t* element, const char* name, size_t limit)
{
    const char* value = element ? xmpp_stanza_get_attribute(element, name) : nullptr;
    return value ? CutText(value, limit) : std::string();
}

// The comparison is exact, case included, as XML names are; a null element matches no name.
bool WireNameIs(xmpp_stanza_t* element, const char* name)
{
    const char* own = element ? xmpp_stanza_get_name(element) : nullptr;
    return own && std::strcmp(own, name) == 0;
}

bool WireNsIs(xmpp_stanza_t* element, const char* ns)
{
    const char* own = element ? xmpp_stanza_get_ns(element) : nullptr;
    return own && std::strcmp(own, ns) == 0;
}

// Looks at direct children only and returns the first match. A null ns accepts any namespace, and
// a null element gives null, so lookups can be chained.
xmpp_stanza_t* WireChild(xmpp_stanza_t* element, const char* name, const char* ns)
{
    for (xmpp_stanza_t* child = element ? xmpp_stanza_get_children(element) : nullptr; child;
         child = xmpp_stanza_get_next(child))
    {
        if (xmpp_stanza_is_tag(child) && WireNameIs(child, name) && (!ns || WireNsIs(child, ns)))
            return child;
    }
    return nullptr;
}

// Only "1" and "true" count as set. A missing attribute, "TRUE" or "yes" all read as false.
bool WireFlag(xmpp_stanza_t* element, const char* name)
{
    const std::string value = WireAttribute(element, name, 8);
    return value == "1" || value == "true";
}

// Anything that is not plain digits becomes low, while a number out of range moves to the nearest
// bound: with 0 and 99, "7" gives 7, "120" gives 99, and "-5" or "" gives 0.
int WireNumber(const std::string& text, int low, int high)
{
    // Six digits at most keep the value within an int, so atoi below cannot overflow.
    if (text.empty() || text.size() > 6)
        return low;
    for (char c : text)
        if (c < '0' || c > '9')
            return low;
    const int value = std::atoi(text.c_str());
    return value < low ? low : (value > high ? high : value);
}

// Compares without regard to case, byte by byte. It serves for account names and nicknames as well
// as for domains.
bool SameDomain(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
    // be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

// Takes three bytes at a time as one 24-bit word and writes it as four characters. The single byte
// 0x4D gives the values 19 and 16, then two '=' for the missing bytes: "TQ==".
std::string Base64Encode(const uint8_t* bytes, size_t size)
{
    std::string out;
    // Every started group of three bytes takes four characters, so 4 bytes need (4 + 2) / 3 * 4 =
    // 8.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3)
    {
        const uint32_t b0 = bytes[i];
        // Missing bytes count as zero, which leaves the unused low bits of the last real character
        // zero, as Base64Decode demands.
        const uint32_t b1 = i + 1 < size ? bytes[i + 1] : 0;
        const uint32_t b2 = i + 2 < size ? bytes[i + 2] : 0;
        const uint32_t word = (b0 << 16) | (b1 << 8) | b2;
        out += kBase64Alphabet[(word >> 18) & 63];
        out += kBase64Alphabet[(word >> 12) & 63];
        out += i + 1 < size ? kBase64Alphabet[(word >> 6) & 63] : '=';
        out += i + 2 < size ? kBase64Alphabet[word & 63] : '=';
    }
    return out;
}

bool Base64Decode(const char* text, size_t maxBytes, std::vector<uint8_t>& out)
{
    out.clear();
    if (!text)
        return false;
    // The scan stops a little past the longest acceptable text, so an endless one is not walked to
    // its end. With maxBytes 4 it stops at 13, beyond the 8 characters allowed below, and the text
    // is refused.
    const size_t length = strnlen(text, (maxBytes / 3 + 2) * 4 + 1);
    if (length % 4 != 0 || length > (maxBytes + 2) / 3 * 4)
        return false;
    out.reserve(length / 4 * 3);
    for (size_t i = 0; i < length; i += 4)
    {
        // Padding is accepted only in the last group, and there only in the third and fourth
        // places; elsewhere '=' reaches Base64Value and fails.
        const bool last = i + 4 == length;
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k)
        {
            const char c = text[i + k];
            if (c == '=' && last && k >= 2)
            {
                values[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0)
                break; // a character after the padding
            values[k] = Base64Value(c);
            if (values[k] < 0)
            {
                out.clear();
                return false;
            }
        }
        // This check must come before the values are used: after the break above, the rest of
        // values was never set. It catches a group such as "TQ=A", where a character follows the
        // padding.
        if (padding > 0 && (text[i + 3] != '=' || (padding == 2 && text[i + 2] != '=')))
        {
            out.clear();
            return false;
        }
        // The bits the padding leaves over must be zero: one text for one packet.
        if ((padding == 2 && (values[1] & 15) != 0) || (padding == 1 && (values[2] & 3) != 0))
        {
            out.clear();
            return false;
        }
        // Four 6-bit values make 24 bits again, the first one highest. For "TQ==", 19 and 16 give
        // 0x4D0000, and only the top byte is kept.
        const uint32_t word = (uint32_t(values[0]) << 18) | (uint32_t(values[1]) << 12) |
                              (uint32_t(values[2]) << 6) | uint32_t(values[3]);
        out.push_back(static_cast<uint8_t>(word >> 16));
        if (padding < 2)
            out.push_back(static_cast<uint8_t>(word >> 8));
        if (padding < 1)
            out.push_back(static_cast<uint8_t>(word));
    }
    // The length test above works in whole groups and can let up to two bytes too many through:
    // maxBytes 4 allows 8 characters, which may hold 6 bytes.
    if (out.size() > maxBytes)
    {
        out.clear();
        return false;
    }
    return true;
}

std::string CutText(const std::string& text, size_t maxBytes)
{
    // strlen ends the text at its first zero byte, even when the string itself goes on behind it.
    size_t length = std::min(std::strlen(text.c_str()), maxBytes);
    // True only when the bound did the cutting; a text ended by a zero byte needs no stepping
    // back. For the bytes 61 C3 A9 and a bound of 2, the byte at 2 is a continuation, so the cut
    // moves to 1 and leaves "a".
    if (length < text.size() && length == maxBytes)
    {
        // Step back over continuation bytes so that no character is split.
        size_t start = length;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        length = start;
    }
    return text.substr(0, length);
}

// Encoding can lengthen a text, since a Latin-1 character above 127 takes two bytes in UTF-8; byte
// bounds on the wire therefore hold fewer such characters.
std::string WireText(const std::string& programText)
{
    return Utf8FromLatin1(programText);
}

std::string ProgramText(const std::string& wireText)
{
    return Latin1FromUtf8(wireText);
}

// Each byte gives two digits, high half first: "Ann" becomes "416e6e". The result never holds a
// '-', which the node formats rely on.
std::string HexOf(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps c >> 4 between 0 and 15; a negative char would index outside digits.
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool FromHex(const std::string& hex, size_t maxBytes, std::string& out)
{
    out.clear();
    // An empty text is refused too, so a node can never stand for a room or game without a name.
    if (hex.empty() || hex.size() % 2 != 0 || hex.size() / 2 > maxBytes)
        return false;
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        const int high = HexDigitValue(hex[i]);
        const int low = HexDigitValue(hex[i + 1]);
        // A zero byte is refused because it would end the name early wherever it is handled as a C
        // string.
        if (high < 0 || low < 0 || (high == 0 && low == 0))
        {
            out.clear();
            return false;
        }
        out += static_cast<char>(high * 16 + low);
    }
    return true;
}

// Channel 1 and room "Ann" give "r1-416e6e". The channel is not checked here, but ParseRoomNode
// reads back only 0 and 1.
std::string RoomNode(int channel, const std::string& room)
{
    return "r" + std::to_string(channel) + "-" + HexOf(room);
}

bool ParseRoomNode(const std::string& node, int& channel, std::string& room)
{
    if (node.size() < 4 || node[0] != 'r' || (node[1] != '0' && node[1] != '1') || node[2] != '-')
        return false;
    // The channel is set before the name is decoded, so after a false result it may have changed
    // while room is empty. Callers should use neither unless the result is true.
    channel = node[1] - '0';
    return FromHex(node.substr(3), kMaxNameBytes, room);
}

std::string GameNode(const std::string& room, const std::string& game)
{
    return "g-" + HexOf(room) + "-" + HexOf(game);
}

bool ParseGameNode(const std::string& node, std::string& room, std::string& game)
{
    if (node.size() < 6 || node.compare(0, 2, "g-") != 0)
        return false;
    // Hex digits contain no '-', so the first one after the prefix must be the border between the
    // names: "g-41-42" is room "A" and game "B". A further dash ends up in the game's part, where
    // FromHex refuses it.
    const size_t dash = node.find('-', 2);
    if (dash == std::string::npos)
        return false;
    // The game is decoded only if the room was good. On false, room may already be filled, so the
    // result decides whether either name counts.
    return FromHex(node.substr(2, dash - 2), kMaxNameBytes, room) &&
           FromHex(node.substr(dash + 1), kMaxNameBytes, game);
}

// Order and repeats are kept, since an owner is matched to its machine id by position.
std::string FormatOwners(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

bool ParseOwners(const std::string& text, std::vector<std::string>& names)
{
    names.clear();
    if (text.empty())
        return true;
    // The last element of read is the name being built, starting with an empty one. A blank closes
    // it and opens the next.
    std::vector<std::string> read(1);
    for (unsigned char c : text)
    {
        if (c == ' ')
        {
            // An empty last name here means a leading or doubled blank. The count test stops a
            // seventeenth name before it is begun.
            if (read.back().empty() || read.size() >= kMaxPacketOwners)
                return false;
            read.emplace_back();
            continue;
        }
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if ((!letterOrDigit && c != '.' && c != '-' && c != '_') || read.back().size() >= kMaxNameBytes)
            return false;
        read.back() += static_cast<char>(c);
    }
    // Catches a blank at the end, which would otherwise add an empty owner.
    if (read.back().empty())
        return false;
    // names is filled only once the whole text is good, so a failure halfway leaves it empty and
    // not half read.
    names = std::move(read);
    return true;
}

std::string FormatGameState(const GameState& state)
{
    return "parvella-game inprogress=" + std::string(state.inProgress ? "1" : "0") +
           " hole=" + std::to_string(state.hole) + " open=" + std::string(state.open ? "1" : "0");
}

bool ParseGameState(const std::string& text, GameState& state)
{
    static const std::string prefix = "parvella-game";
    if (text.size() > 200 || text.compare(0, prefix.size(), prefix) != 0)
        return false;
    // Fields are gathered in a fresh state: those the text leaves out keep their defaults, and the
    // caller's state is untouched when the text is refused.
    GameState parsed;
    size_t at = prefix.size();
    // At the start of each round, at stands on the blank before a field. In "parvella-game hole=7
    // open=0" it is 13, then end is 20 and the field is "hole=7". Two blanks in a row give an
    // empty field, which has no '=' and is refused.
    while (at < text.size())
    {
        if (text[at] != ' ')
            return false;
        const size_t end = std::min(text.find(' ', at + 1), text.size());
        const std::string field = text.substr(at + 1, end - at - 1);
        const size_t equals = field.find('=');
        if (equals == std::string::npos)
            return false;
        const std::string key = field.substr(0, equals);
        const std::string value = field.substr(equals + 1);
        // Unknown keys are passed over, so a state with more fields can still be read. If a key
        // comes twice, the later one wins.
        if (key == "inprogress")
            parsed.inProgress = value == "1";
        else if (key == "hole")
            parsed.hole = WireNumber(value, 0, 99);
        else if (key == "open")
            parsed.open = value == "1";
        at = end;
    }
    state = parsed;
    return true;
}

bool SplitJid(const char* text, Jid& jid)
{
    jid = Jid();
    if (!text)
        return false;
    // Reading is bounded, and a text that reaches 3072 bytes is refused whole, never cut to a
    // shorter JID.
    const size_t length = strnlen(text, 3072);
    if (length == 0 || length >= 3072)
        return false;
    const std::string whole(text, length);
    // The slash is looked for before the '@', because a resource may itself contain either
    // character; only the part before the first slash is split into node and domain.
    const size_t slash = whole.find('/');
    const std::string bare = whole.substr(0, slash);
    const size_t at = bare.find('@');
    if (at != std::string::npos)
    {
        jid.node = bare.substr(0, at);
        jid.domain = bare.substr(at + 1);
        // A leading '@' is an error, whereas no '@' at all is a plain domain such as a service. On
        // any false result jid may be partly filled.
        if (jid.node.empty())
            return false;
    }
    else
        jid.domain = bare;
    if (slash != std::string::npos)
        jid.resource = whole.substr(slash + 1);
    if (jid.domain.empty() || jid.node.size() > 1023 || jid.resource.size() > 1023)
        return false;
    return true;
}

namespace
{
// The account name behind a JID of a directory item, or "" when it is not a bare account of domain
// with a node within the bound. The server keeps account names in lower case: the item's nickname
// gives the name's own case when it is the same name.
std::string SearchItemName(const char* jidText, const std::string& nick, const std::string& domain)
{
    Jid jid;
    // The item must be an account and not a resource of one. A node that is too long is dropped
    // here, since a cut one could be another account's name.
    if (!SplitJid(jidText, jid) || !SameDomain(jid.domain, domain) || !jid.resource.empty() ||
        jid.node.empty() || jid.node.size() > kMaxNameBytes || jid.node.find('\0') != std::string::npos)
        return std::string();
    // For node "ann" the nickname "Ann" is returned as the better spelling; "Annie" is a different
    // name, so "ann" itself is returned.
    return SameDomain(nick, jid.node) ? nick : jid.node;
}

void AddSearchName(std::vector<std::string>& names, const std::string& name)
{
    // An empty name is how SearchItemName reports an unusable item, so callers can pass its result
    // on unchecked.
    if (name.empty() || names.size() >= kMaxSearchNames)
        return;
    // The first spelling met is kept, also when the plain items and the data form both list an
    // account.
    for (const std::string& known : names)
        if (SameDomain(known, name))
            return;
    names.push_back(name);
}
} // namespace

bool ReadSearchReply(xmpp_stanza_t* stanza, const std::string& service, const std::string& domain,
                     std::vector<std::string>& names)
{
    names.clear();
    if (!stanza || !xmpp_stanza_is_tag(stanza) || !WireNameIs(stanza, "iq"))
        return false;
    const char* type = xmpp_stanza_get_type(stanza);
    const char* from = xmpp_stanza_get_from(stanza);
    // An error answer, or one from another sender than the search service, leaves names empty and
    // returns false; an empty result from the service returns true.
    if (!type || std::strcmp(type, "result") != 0 || !from || !SameDomain(CutText(from, 1024), service))
        return false;
    xmpp_stanza_t* query = WireChild(stanza, "query", kSearchNs);
    if (!query)
        return false;
    for (xmpp_stanza_t* item = xmpp_stanza_get_children(query); item; item = xmpp_stanza_get_next(item))
    {
        if (xmpp_stanza_is_tag(item) && WireNameIs(item, "item"))
            AddSearchName(names, SearchItemName(xmpp_stanza_get_attribute(item, "jid"),
                                                WireTextOf(WireChild(item, "nick", nullptr), kMaxNameBytes),
                                                domain));
    }
    // The extended form: a data form whose items carry a "jid" field.
    xmpp_stanza_t* form = WireChild(query, "x", kDataNs);
    for (xmpp_stanza_t* item = form ? xmpp_stanza_get_children(form) : nullptr; item;
         item = xmpp_stanza_get_next(item))
    {
        if (!xmpp_stanza_is_tag(item) || !WireNameIs(item, "item"))
            continue;
        // The fields may come in any order, so both are gathered before the name is made. The
        // first non-empty value of each counts.
        std::string jid, nick;
        for (xmpp_stanza_t* field = xmpp_stanza_get_children(item); field;
             field = xmpp_stanza_get_next(field))
        {
            if (!xmpp_stanza_is_tag(field) || !WireNameIs(field, "field"))
                continue;
            const std::string var = WireAttribute(field, "var", 8);
            if (var == "jid" && jid.empty())
                jid = WireTextOf(WireChild(field, "value", nullptr), 3071);
            else if (var == "nick" && nick.empty())
                nick = WireTextOf(WireChild(field, "value", nullptr), kMaxNameBytes);
        }
        AddSearchName(names, SearchItemName(jid.c_str(), nick, domain));
    }
    return true;
}

bool ReadVCardNickname(xmpp_stanza_t* stanza, std::string& nickname)
{
    nickname.clear();
    if (!stanza || !xmpp_stanza_is_tag(stanza) || !WireNameIs(stanza, "iq"))
        return false;
    const char* type = xmpp_stanza_get_type(stanza);
    // A missing card is tested together with the type below. A card without a NICKNAME still
    // counts as read and leaves the nickname empty.
    xmpp_stanza_t* card = WireChild(stanza, "vCard", kVCardNs);
    if (!type || std::strcmp(type, "result") != 0 || !card)
        return false;
    nickname =
        CutText(WireTextOf(WireChild(card, "NICKNAME", nullptr), kMaxNameBytes + 1), kMaxNameBytes + 1);
    return true;
}

// Many returns below leave kind at IGNORED although some fields are already filled, so a caller
// has to look at kind before anything else.
Incoming DecodeStanza(xmpp_stanza_t* stanza, const std::string& domain, const std::string& mucDomain)
{
    Incoming in;
    if (!stanza || !xmpp_stanza_is_tag(stanza))
        return in;
    Jid from;
    if (!SplitJid(xmpp_stanza_get_from(stanza), from))
        return in;
    // The sender must have a node: a stanza from a bare domain, the server or the service itself,
    // is ignored. If it is both, the room reading wins.
    const bool fromRoom = SameDomain(from.domain, mucDomain) && !from.node.empty();
    const bool fromUser = SameDomain(from.domain, domain) && !from.node.empty();
    if (fromRoom)
    {
        in.roomNode = from.node;
        in.nick = CutText(from.resource, kMaxNameBytes);
    }
    else if (fromUser)
        in.fromUser = CutText(from.node, kMaxNameBytes);
    else
        return in;
    const char* typeText = xmpp_stanza_get_type(stanza);
    // The cut cannot turn an unknown type into a known one, as the longest type compared below,
    // "unsubscribed", has 12 characters.
    const std::string type = typeText ? CutText(typeText, 16) : std::string();

    if (WireNameIs(stanza, "presence"))
    {
        if (!fromRoom)
        {
            // A contact's presence reaches us only through a subscription both sides agreed to.
            if (type.empty() || type == "unavailable")
            {
                in.kind = Incoming::USER_PRESENCE;
                in.resource = CutText(from.resource, kMaxNameBytes);
                in.unavailable = type == "unavailable";
            }
            else if (type == "subscribe" || type == "subscribed" || type == "unsubscribe" ||
                     type == "unsubscribed")
            {
                in.kind = Incoming::SUBSCRIPTION;
                in.text = type;
            }
            return in;
        }
        if (type == "error")
        {
            in.kind = Incoming::ROOM_ERROR;
            xmpp_stanza_t* error = WireChild(stanza, "error", nullptr);
            for (xmpp_stanza_t* c = error ? xmpp_stanza_get_children(error) : nullptr; c;
                 c = xmpp_stanza_get_next(c))
            {
                // The condition is the name of an element in the error namespace. The "text"
                // element shares that namespace but holds only a description, so it is skipped.
                if (xmpp_stanza_is_tag(c) && WireNsIs(c, kStanzaErrorNs) && !WireNameIs(c, "text"))
                    in.condition = CutText(xmpp_stanza_get_name(c), kMaxNameBytes);
            }
            return in;
        }
        // Presence without a nick comes from the room itself and not from an occupant, so there is
        // nobody to report.
        if (in.nick.empty())
            return in;
        in.kind = Incoming::PRESENCE;
        in.unavailable = type == "unavailable";
        if (xmpp_stanza_t* x = WireChild(stanza, "x", kMucUserNs))
        {
            if (xmpp_stanza_t* item = WireChild(x, "item", nullptr))
            {
                in.role = WireAttribute(item, "role", 16);
                in.affiliation = WireAttribute(item, "affiliation", 16);
                Jid real;
                // The account is filled only when the room shows a JID of the users' domain;
                // otherwise realUser stays empty.
                if (SplitJid(xmpp_stanza_get_attribute(item, "jid"), real) && SameDomain(real.domain, domain))
                    in.realUser = CutText(real.node, kMaxNameBytes);
            }
            // One presence can carry several status elements, so all are looked at and each known
            // code sets its own flag.
            for (xmpp_stanza_t* c = xmpp_stanza_get_children(x); c; c = xmpp_stanza_get_next(c))
            {
                if (!xmpp_stanza_is_tag(c) || !WireNameIs(c, "status"))
                    continue;
                const std::string code = WireAttribute(c, "code", 8);
                if (code == "110")
                    in.self = true;
                else if (code == "201")
                    in.created = true;
                else if (code == "100")
                    in.showsAccounts = true;
            }
        }
        if (xmpp_stanza_t* game = WireChild(stanza, "game", kLobbyNs))
        {
            in.game = ProgramText(WireAttribute(game, "name", kMaxNameBytes));
            // A game element without a usable name does not count as a game, whatever its other
            // attributes say.
            in.hasGame = !in.game.empty();
            in.gameHost = WireFlag(game, "host");
            in.gameState.inProgress = WireFlag(game, "inprogress");
            in.gameState.hole = WireNumber(WireAttribute(game, "hole", 8), 0, 99);
            in.gameState.open = WireFlag(game, "open");
        }
        return in;
    }

    if (!WireNameIs(stanza, "message"))
        return in;
    if (type == "error")
    {
        if (!fromRoom)
            return in;
        in.kind = Incoming::ROOM_ERROR;
        xmpp_stanza_t* error = WireChild(stanza, "error", nullptr);
        for (xmpp_stanza_t* c = error ? xmpp_stanza_get_children(error) : nullptr; c;
             c = xmpp_stanza_get_next(c))
        {
            if (xmpp_stanza_is_tag(c) && WireNsIs(c, kStanzaErrorNs) && !WireNameIs(c, "text"))
                in.condition = CutText(xmpp_stanza_get_name(c), kMaxNameBytes);
        }
        return in;
    }
    // A direct invitation from a user of our domain, to a game room of the MUC service.
    if (xmpp_stanza_t* x = WireChild(stanza, "x", kConferenceNs))
    {
        // Such an element from a room ends the decoding too, even if the message has a body, so it
        // does not appear as chat.
        if (!fromUser)
            return in;
        Jid room;
        if (!SplitJid(xmpp_stanza_get_attribute(x, "jid"), room) || !SameDomain(room.domain, mucDomain) ||
            !room.resource.empty())
            return in;
        std::string roomName, gameName;
        // Only a game room's node is accepted; an invitation to a lobby room is ignored. The room
        // name is read just for that check, and the caller gets the game's name and its node.
        if (!ParseGameNode(room.node, roomName, gameName))
            return in;
        in.kind = Incoming::INVITATION;
        in.gameNode = room.node;
        in.text = gameName;
        in.password = ProgramText(WireAttribute(x, "password", kMaxNameBytes));
        return in;
    }
    if (fromRoom)
    {
        // The subject (a game's state) counts also when the room hands it over on a join.
        if (xmpp_stanza_t* subject = WireChild(stanza, "subject", nullptr); subject && type == "groupchat")
        {
            in.kind = Incoming::SUBJECT;
            in.text = ProgramText(CutText(WireTextOf(subject, kMaxChatBytes), kMaxChatBytes));
            return in;
        }
        // History replayed on a join is not news: a delayed line is not shown again.
        if (WireChild(stanza, "delay", "urn:xmpp:delay"))
            return in;
        // Lines without a nick are the room's own notices. Subjects were handled above because
        // they may come without one.
        if (in.nick.empty())
            return in;
        if (xmpp_stanza_t* packet = WireChild(stanza, "packet", kPacketNs))
        {
            if (type != "groupchat" && type != "chat")
                return in;
            // The limit is the encoded length of the largest packet. WireTextOf may return one
            // character more, and Base64Decode then refuses the text instead of decoding a cut
            // packet.
            const std::string text = WireTextOf(packet, (kMaxPacketBytes + 2) / 3 * 4);
            if (!Base64Decode(text.c_str(), kMaxPacketBytes, in.bytes))
                return in;
            // A list longer than any that can be read is none (never cut into another).
            const char* owners = xmpp_stanza_get_attribute(packet, "owners");
            // Sixteen names of 64 bytes with 15 blanks make 1039 bytes, within the 1040 allowed. A
            // packet without the attribute is accepted and has no owners.
            if (owners && (std::strlen(owners) > kMaxPacketOwners * (kMaxNameBytes + 1) ||
                           !ParseOwners(owners, in.owners)))
            {
                // The bytes were already decoded, so they are dropped along with the owners that
                // could not be read.
                in.bytes.clear();
                return in;
            }
            in.kind = Incoming::PACKET;
            in.toOne = type == "chat";
            return in;
        }
    }
    xmpp_stanza_t* body = WireChild(stanza, "body", nullptr);
    if (!body)
        return in;
    // Up to one byte over the bound is read, then CutText shortens it at a character border before
    // the conversion.
    in.text = ProgramText(CutText(WireTextOf(body, kMaxChatBytes), kMaxChatBytes));
    // Everything else with a body is private chat, also when it has no type. A group message from
    // a user outside a room makes no sense and is ignored.
    if (fromRoom && type == "groupchat")
        in.kind = Incoming::GROUP_CHAT;
    else if ((fromRoom && !in.nick.empty()) || fromUser)
        in.kind = type == "groupchat" ? Incoming::IGNORED : Incoming::PRIVATE_CHAT;
    return in;
}
} // namespace XmppWire
