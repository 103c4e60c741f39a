#pragma once
// What the Internet lobby puts on the XMPP wire and reads back, kept apart from the connection so
// that every reader of outside data can be checked on its own.
//
// Names on the wire:
// - a room of the lobby is a multi-user chat room on the server's MUC service, its node
//   "r<channel>-<hex of the name>" (the name's bytes in lower-case hex, so that any name the
//   lobby accepts is a valid node and keeps its case);
// - a game is a room of its own on the same service, "g-<hex of the room>-<hex of the game>";
// - a player's nick in a room is the account name, or "<account>#<letters>" when another account
//   already sits under that nick there; either way the player is the account the room shows behind
//   the nick (rooms that do not show it are left). A client id is no name's: each connection hands
//   out its own (see XmppService), so ids do not cross the wire as such;
// - texts (chat lines, room and game names, passwords) travel as UTF-8 and are held by the program
//   in its own one-byte character set (WireText, ProgramText);
// - game packets travel in a message of the game room as <packet xmlns=kPacketNs>base64</packet>
//   (a group message to everybody, a private message of the room to one member); a packet that
//   carries machine ids (the player list's owner of each golfer) names the account each id stands
//   for, in order, in its owners attribute: <packet owners="ann bob bob">, and the receiver puts
//   its own id of each account in their place;
// - a player's game, as the other players of the lobby room see it, rides on the player's
//   presence in the lobby room as <game xmlns=kLobbyNs name=... host=0|1 inprogress=0|1
//   hole=N open=0|1/>; the host also keeps the state in the game room's subject.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _xmpp_stanza_t xmpp_stanza_t;

namespace XmppWire
{
constexpr const char* kPacketNs = "urn:parvella:packet:0";
constexpr const char* kLobbyNs = "urn:parvella:lobby:0";
constexpr const char* kMucNs = "http://jabber.org/protocol/muc";
constexpr const char* kMucUserNs = "http://jabber.org/protocol/muc#user";
constexpr const char* kMucOwnerNs = "http://jabber.org/protocol/muc#owner";
constexpr const char* kMucAdminNs = "http://jabber.org/protocol/muc#admin";
constexpr const char* kConferenceNs = "jabber:x:conference";
constexpr const char* kRegisterNs = "jabber:iq:register";
constexpr const char* kRosterNs = "jabber:iq:roster";
constexpr const char* kDiscoItemsNs = "http://jabber.org/protocol/disco#items";
constexpr const char* kDiscoInfoNs = "http://jabber.org/protocol/disco#info";
constexpr const char* kDataNs = "jabber:x:data";
constexpr const char* kStanzaErrorNs = "urn:ietf:params:xml:ns:xmpp-stanzas";
constexpr const char* kSearchNs = "jabber:iq:search";
constexpr const char* kVCardNs = "vcard-temp";

// Bounds on what is read: a received packet's bytes (a transmitted packet's header and its
// largest payload), a chat line's text, a name.
constexpr size_t kMaxPacketBytes = 64 * 1024 + 64;
constexpr size_t kMaxChatBytes = 1000;
constexpr size_t kMaxNameBytes = 64;
// At most this many names are read from one answer of the user directory.
constexpr size_t kMaxSearchNames = 200;

std::string Base64Encode(const uint8_t* bytes, size_t size);
// Strict: only the standard alphabet, length a multiple of 4, padding only at the end, at most
// maxBytes decoded; false (out emptied) for anything else.
bool Base64Decode(const char* text, size_t maxBytes, std::vector<uint8_t>& out);

// A text cut to at most maxBytes without splitting a UTF-8 character; a zero byte ends it.
std::string CutText(const std::string& text, size_t maxBytes);

// Text between the program (one byte a character, Latin-1) and the wire (UTF-8, as XML must be):
// every text the lobby puts into a stanza goes out through WireText, every text it reads comes back
// through ProgramText, where a character the program cannot hold becomes '?' (a malformed byte is
// left out).
std::string WireText(const std::string& programText);
std::string ProgramText(const std::string& wireText);

std::string HexOf(const std::string& bytes);
// False for anything but an even number of lower-case hex digits decoding to at most maxBytes
// bytes without a zero.
bool FromHex(const std::string& hex, size_t maxBytes, std::string& out);

std::string RoomNode(int channel, const std::string& room);
bool ParseRoomNode(const std::string& node, int& channel, std::string& room);
std::string GameNode(const std::string& room, const std::string& game);
bool ParseGameNode(const std::string& node, std::string& room, std::string& game);

// A packet's owners attribute: the accounts its machine ids stand for, in order, separated by
// single blanks. ParseOwners takes at most kMaxPacketOwners names of letters, digits, '.', '-' and
// '_' (each at most kMaxNameBytes; "" is none); false, with names emptied, for anything else.
constexpr size_t kMaxPacketOwners = 16;
std::string FormatOwners(const std::vector<std::string>& names);
bool ParseOwners(const std::string& text, std::vector<std::string>& names);

struct GameState
{
    bool inProgress = false;
    int hole = 0;
    bool open = true;
    bool operator==(const GameState& other) const
    {
        return inProgress == other.inProgress && hole == other.hole && open == other.open;
    }
};
// The game room's subject: "parvella-game inprogress=0 hole=0 open=1".
std::string FormatGameState(const GameState& state);
bool ParseGameState(const std::string& text, GameState& state);

// A JID split into its parts (each bounded); false when it is not one.
struct Jid
{
    std::string node;
    std::string domain;
    std::string resource;
};
bool SplitJid(const char* text, Jid& jid);

// One received stanza, decoded into what the lobby needs of it. Every text is cut to its bound.
struct Incoming
{
    enum Kind
    {
        IGNORED,
        GROUP_CHAT,   // a line to the room: from (roomNode, nick), text
        PRIVATE_CHAT, // a line from one occupant of a room, or from a user: text
        PACKET,       // game packet bytes from (roomNode, nick); toOne for a private one
        SUBJECT,      // the room's subject: text
        INVITATION,   // an invitation to the room gameNode (from a user), password
        PRESENCE,     // an occupant's presence in a room
        ROOM_ERROR,   // an error from a room: condition, text
        USER_PRESENCE, // a user's own presence (fromUser, resource): unavailable or not
        SUBSCRIPTION,  // a user's subscription request or answer (fromUser): text is the type
    };
    Kind kind = IGNORED;
    std::string roomNode; // for stanzas from the MUC service
    std::string nick;
    std::string fromUser; // the account name of a user stanza (not from a room)
    std::string resource; // the connection of that user the stanza came from
    std::string text;
    std::vector<uint8_t> bytes;
    std::vector<std::string> owners; // a packet's: the accounts its machine ids stand for
    bool toOne = false;
    // Presence
    bool unavailable = false;
    bool self = false;    // status 110: the occupant is this connection
    bool created = false; // status 201: the room was created by this join
    bool showsAccounts = false; // status 100: every occupant sees the account behind each nick
    std::string role;
    std::string affiliation;
    std::string realUser; // the account behind the occupant, when the room shows it
    bool hasGame = false;
    std::string game;
    bool gameHost = false;
    GameState gameState;
    // Invitation
    std::string gameNode;
    std::string password;
    // Error
    std::string condition;
};

// The user directory's answer to a search (XEP-0055 jabber:iq:search, the fields' form as Prosody's
// mod_vjud sends it, or the data-form one): the account names of its items, in their order, each
// once (compared without case), at most kMaxSearchNames. Only an iq "result" from the search
// service (the JID service) counts; an item's JID must be a bare account of domain with a node of at
// most kMaxNameBytes (a longer one is left out, never cut into another name). False, with names
// emptied, for anything else: an error, another stanza, a reply without the search query.
bool ReadSearchReply(xmpp_stanza_t* stanza, const std::string& service, const std::string& domain,
                     std::vector<std::string>& names);

// The answer to a request for this account's own vCard (vcard-temp): true when it is an iq
// "result" holding a vCard, nickname then its NICKNAME (empty when it has none; cut to
// kMaxNameBytes + 1 so that a longer one is seen to differ from any name).
bool ReadVCardNickname(xmpp_stanza_t* stanza, std::string& nickname);

// Decodes a stanza from the server. mucDomain is the MUC service (stanzas from it are room
// stanzas), domain the users' domain (invitations only from a user of it).
Incoming DecodeStanza(xmpp_stanza_t* stanza, const std::string& domain, const std::string& mucDomain);
} // namespace XmppWire
