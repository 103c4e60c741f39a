/*
 * Runs a LAN session in polled steps: it finds machines by UDP hellos, hosts or joins one game
 * over TCP, and carries chat and game packets. Connect opens the UDP socket and Login gives this
 * machine its id; both must come before CreateGame or JoinGame. Poll then does all the receiving,
 * and results reach the program as queued events and rebuilt lists. Clients talk only to the host,
 * which relays between them. A closed connection keeps its object with fd -1 until
 * DropClosedConnections erases it, so code still holding a reference to it stays valid.
 */
#include "Engine/Network/LanService.h"

#include "EngineTypes/NetworkPacket.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Clock.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Texts of the LAN's answers.
constexpr int kTextGameFull = 41100;
constexpr int kTextGameRunning = 41101;
constexpr int kTextGameNotFound = 41102;
constexpr int kTextHostLost = 41103;
constexpr int kTextJoinRefused = 41104;

// A connection whose peer does not read is not let hold more than this waiting to be sent.
constexpr size_t kMaxBacklog = 8u * 1024u * 1024u;
// Work bounds of one poll, so that a flood cannot hold the program's step.
constexpr int kReadsPerPoll = 32;
// What is beyond this waits in the socket for the next poll.
constexpr int kDatagramsPerPoll = 64;
// Counts places, not machines: a machine hosting at two addresses takes two entries.
constexpr size_t kMaxMachines = 256;
// Connections that have not joined, those whose join was refused included.
constexpr size_t kMaxPendingConnections = 16;

// Takes the fallback for an empty text, for characters after the number ("80x") and for values
// outside 0..65535. A plain "0" is accepted, so callers decide what port 0 means.
uint16_t LanPortFromText(const char* text, uint16_t fallback)
{
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end && *end == 0 && value >= 0 && value <= 65535 ? static_cast<uint16_t>(value) : fallback;
}

// A name or line as it goes on the wire: control characters become blanks, blanks at either end
// go, and it is cut to its bound.
std::string LanCleanText(const std::string& text, size_t maxBytes)
{
    std::string clean(text.c_str());
    // The cast matters where char is signed: without it bytes of 0x80 and above would count as
    // negative and turn into blanks.
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    const size_t first = clean.find_first_not_of(' ');
    // Nothing but blanks gives an empty text, which the callers treat as no name or no line.
    if (first == std::string::npos)
        return std::string();
    clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
    if (clean.size() > maxBytes)
        clean.resize(maxBytes);
    return clean;
}

std::string LanTextOf(int id, const char* fallback)
{
    CString text;
    return GetString(id, text) ? std::string(text.GetString()) : std::string(fallback);
}

uint64_t LanRandom64()
{
    std::random_device device;
    // Two 32-bit draws make the high and the low half.
    return (uint64_t(device()) << 32) ^ device();
}

bool LanSetNonBlocking(int fd)
{
    // The flags are read first so that adding O_NONBLOCK keeps the others.
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Takes the address in network order, as sockaddr_in holds it.
std::string LanAddressText(uint32_t address)
{
    char text[INET_ADDRSTRLEN] = {};
    in_addr in{};
    in.s_addr = address;
    return inet_ntop(AF_INET, &in, text, sizeof(text)) ? std::string(text) : std::string("?");
}

// Low byte first, as on the wire, for the length field at the start of a game packet.
uint32_t LanU32At(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}
} // namespace

// One TCP connection: on a host, a client (a member once it has joined); on a client, its host.
struct LanService::Connection
{
    // -1 means closed. The struct has no destructor to close it, so the socket must be closed
    // before the object is erased.
    int fd = -1;
    bool connecting = false; // a client's connect in progress
    bool toHost = false;     // this machine is the client of this connection
    bool joined = false;     // the join was accepted
    bool refused = false;    // a host answered no and waits for the peer to go
    int memberId = 0;        // on a host: the member behind it
    // Start of the join bound; it is not renewed by traffic, unlike lastHeard, which serves the
    // drop bound once the join is done.
    uint32_t opened = 0;
    uint32_t lastHeard = 0;
    // Why the last frame of this connection was refused (for the trace of its closing).
    std::string refusal;
    LanWire::FrameReader reader;
    // Bytes from outStart on are still to be sent. Flush moves outStart along and empties the
    // buffer when it reaches the end.
    std::vector<uint8_t> out;
    size_t outStart = 0;
};

LanService::Settings LanService::SettingsFromEnvironment()
{
    Settings settings;
    settings.discoveryPort = LanPortFromText(std::getenv("PARVELLA_LAN_PORT"), settings.discoveryPort);
    // All machines must share the discovery port, so 0 falls back to the default. For the game
    // port 0 is kept: the system then picks one and CreateGame reads it back.
    if (settings.discoveryPort == 0)
        settings.discoveryPort = Settings().discoveryPort;
    settings.gamePort = LanPortFromText(std::getenv("PARVELLA_LAN_GAME_PORT"), settings.gamePort);
    // Taken as it is; Connect refuses it if it is not an IPv4 address.
    if (const char* address = std::getenv("PARVELLA_LAN_BROADCAST"); address && *address)
        settings.broadcastAddress = address;
    if (const char* seconds = std::getenv("PARVELLA_LAN_DROP_SECONDS"); seconds && *seconds)
    {
        char* end = nullptr;
        const long value = std::strtol(seconds, &end, 10);
        // Whole seconds from 2 to 600 only, so "5" gives 5000 ms while "1" or "5s" leave the
        // default.
        if (end && *end == 0 && value >= 2 && value <= 600)
            settings.dropAfterMs = static_cast<uint32_t>(value) * 1000u;
    }
    return settings;
}

LanService::LanService(Settings settings) : m_settings(std::move(settings))
{
    // Tells this machine's own broadcasts, which come back to it, from those of others.
    m_machine = LanRandom64();
}

LanService::~LanService()
{
    // Closes the sockets, which nothing else would do when the object goes.
    Disconnect();
}

uint32_t LanService::Now() const
{
    if (m_settings.clock)
        return m_settings.clock();
    // The other machines keep real time: their keep-alives, hellos and answers are waited for by
    // the wall's monotonic clock, not by the program's own, which may step a refresh a frame
    // however long the frame took (a steady run) and would drop a member that is only slower.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cut to 32 bits wraps after about 49.7 days. Ages are therefore always taken as an
    // unsigned difference: from 0xFFFFFFFB to 5 is still 10 ms. Comparing two times directly would
    // break at the wrap.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// ----- The connection -----

bool LanService::Connect()
{
    if (m_udpFd >= 0)
        return true;
    // Checked before the socket is opened, so this failure has nothing to close.
    in_addr broadcast{};
    if (inet_pton(AF_INET, m_settings.broadcastAddress.c_str(), &broadcast) != 1 ||
        m_settings.discoveryPort == 0)
        return false;
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Several programs of one machine hear the same hellos.
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    // Without this option the system refuses to send to a broadcast address.
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(m_settings.discoveryPort);
    if (!LanSetNonBlocking(fd) || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        close(fd);
        return false;
    }
    // Set only after everything succeeded: a value of 0 or more is what the other methods take as
    // connected.
    m_udpFd = fd;
    m_broadcast = broadcast.s_addr;
    return true;
}

void LanService::Disconnect()
{
    // Comes first because it closes the game's connections and rebuilds the lists while the alias
    // and id still hold. The lists are emptied afterwards without an event.
    LeaveGame();
    if (m_udpFd >= 0)
        close(m_udpFd);
    m_udpFd = -1;
    // An id of 0 means not logged in; Poll sends no hello and no game can be made or joined.
    m_ownId = 0;
    m_alias.clear();
    m_machines.clear();
    m_gameList.clear();
    m_playerList.clear();
}

bool LanService::IsConnected()
{
    return m_udpFd >= 0;
}

bool LanService::Login(const std::string& user, const std::string&)
{
    // The LAN has no accounts: the password is neither kept nor sent.
    if (m_udpFd < 0)
        return false;
    m_alias = LanCleanText(user, LanWire::kMaxNameBytes);
    // An empty name would make every hello be refused by its receivers, so the host name and then
    // a fixed name stand in.
    if (m_alias.empty())
    {
        char host[256] = {};
        // One byte less than the buffer keeps its last zero, since a long host name may come back
        // without one.
        if (gethostname(host, sizeof(host) - 1) == 0)
            m_alias = LanCleanText(host, LanWire::kMaxNameBytes);
    }
    if (m_alias.empty())
        m_alias = "Golfer";
    m_ownId = NewClientId();
    // Nothing is sent here; the next Poll sends the hello.
    m_helloDue = true;
    RebuildLists();
    return true;
}

int LanService::NewClientId() const
{
    // Random, positive, and none that this machine knows of on the LAN or in its game.
    for (;;)
    {
        // Gives 2 up to 0x3FFFFFFF. That keeps clear of 0 and -1, which as targets mean everybody,
        // and of 1, which marks a private line in a chat frame.
        const int id = static_cast<int>(LanRandom64() % 0x3FFFFFFEu) + 2;
        // Its own present id counts as taken too, so a fresh one always differs.
        bool taken = id == m_ownId;
        for (const Member& member : m_members)
            taken = taken || member.id == id;
        for (const auto& entry : m_machines)
            taken = taken || entry.second.hello.clientId == id;
        if (!taken)
            return id;
    }
}

// One step of the whole session. Incoming datagrams come first, then the connections, then what is
// due to be sent, and the lists last so that they show all of it.
void LanService::Poll()
{
    if (m_udpFd < 0)
        return;
    const uint32_t now = Now();
    // Measured only while there are connections, because only they can be dropped for silence.
    // EndGame reports the longest pause.
    if (!m_connections.empty() && m_lastPoll != 0)
    {
        if (now - m_lastPoll > m_settings.keepAliveEveryMs * 3)
            DbgDebugMsg(
                1,
                "LAN: this machine served its connections after a pause of %u ms (the drop bound is %u ms)\n",
                now - m_lastPoll, m_settings.dropAfterMs);
        m_longestPause = std::max(m_longestPause, now - m_lastPoll);
    }
    m_lastPoll = now;
    ReadDatagrams();
    // After the reading on purpose: when the program paused, hellos that waited in the socket
    // renew their machines before any are judged silent.
    ForgetSilentMachines();
    if (Hosting())
        AcceptConnections();
    // Servicing one connection may close others, but only by setting fd to -1. Erasing waits until
    // the loop is over.
    for (size_t i = 0; i < m_connections.size(); ++i)
        ServiceConnection(*m_connections[i]);
    DropClosedConnections();
    if (now - m_lastKeepAlive >= m_settings.keepAliveEveryMs)
    {
        m_lastKeepAlive = now;
        const std::vector<uint8_t> keepAlive = LanWire::EncodeFrame(LanWire::FRAME_KEEP_ALIVE, 0, nullptr, 0);
        // A connection still being made is left out. One that waits for its answer is served too,
        // its join request being ahead in the backlog.
        for (auto& connection : m_connections)
            if (connection->fd >= 0 && !connection->connecting)
                SendFrame(*connection, keepAlive);
        // Sending can fail and close a connection, so the list is swept a second time.
        DropClosedConnections();
    }
    // Changes that set m_helloDue during one step go out together in one hello.
    if (m_ownId > 0 && (m_helloDue || now - m_lastHello >= m_settings.helloEveryMs))
        SendHello();
    RebuildLists();
}

// ----- Finding games: the hellos -----

void LanService::SendDatagram(const std::vector<uint8_t>& bytes)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = m_broadcast;
    to.sin_port = htons(m_settings.discoveryPort);
    // A LAN without a route for the broadcast simply hears nothing; the next hello tries again.
    sendto(m_udpFd, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to), sizeof(to));
}

void LanService::SendHello()
{
    // The time and flag are reset before the hello is built, whether or not the sending works.
    m_lastHello = Now();
    m_helloDue = false;
    LanWire::Hello hello;
    hello.machine = m_machine;
    hello.clientId = m_ownId;
    hello.alias = m_alias;
    // Sent by clients as well, and already while their join is unanswered, since JoinGame sets
    // m_game at once.
    hello.game = m_game;
    if (Hosting())
    {
        hello.hosting = true;
        hello.inProgress = m_inProgress;
        hello.hole = m_hole;
        hello.port = m_listenPort;
        hello.maxMembers = static_cast<uint8_t>(m_settings.maxMembers);
        // CreateGame puts the host at the front of m_members and later members are appended, which
        // keeps the host first in the hello.
        for (const Member& member : m_members)
            hello.players.push_back(member.alias);
    }
    SendDatagram(LanWire::EncodeHello(hello));
}

void LanService::ReadDatagrams()
{
    // One byte longer than the largest datagram: a longer one is cut to 1201 bytes and refused by
    // its size, where an exact buffer would make it look like a whole one.
    uint8_t buffer[LanWire::kMaxDatagram + 1];
    for (int i = 0; i < kDatagramsPerPoll; ++i)
    {
        sockaddr_in from{};
        socklen_t fromSize = sizeof(from);
        const ssize_t got =
            recvfrom(m_udpFd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        // Usually the socket is simply empty. Any other error also ends the reading until the next
        // poll.
        if (got < 0)
            break;
        const size_t size = static_cast<size_t>(got);
        switch (LanWire::DatagramKindOf(buffer, size))
        {
        case LanWire::DATAGRAM_HELLO:
        {
            LanWire::Hello hello;
            // The address is the one the datagram came from, not one the hello states; JoinGame
            // connects to it.
            if (LanWire::DecodeHello(buffer, size, hello))
                HandleHello(hello, from.sin_addr.s_addr);
            break;
        }
        case LanWire::DATAGRAM_CHAT:
        {
            LanWire::ChatDatagram chat;
            if (LanWire::DecodeChatDatagram(buffer, size, chat))
                HandleChatDatagram(chat);
            break;
        }
        default:
            break;
        }
    }
}

void LanService::HandleHello(const LanWire::Hello& hello, uint32_t address)
{
    // Its own hello, back from the broadcast.
    if (hello.machine == m_machine)
        return;
    // The port is part of the key only for a host, so one machine at one address can stand for
    // several games. Without a game it is 0.
    const Place place{hello.machine, address, hello.hosting ? hello.port : uint16_t(0)};
    auto found = m_machines.find(place);
    if (found == m_machines.end())
    {
        // The same machine from the same address with its state changed (a game begun or ended,
        // another game) is still the one place; another place announcing the game it announces
        // there is a rival, kept beside it.
        for (auto it = m_machines.begin(); it != m_machines.end(); ++it)
        {
            const Machine& known = it->second;
            if (it->first.machine != hello.machine || known.address != address)
                continue;
            const bool rival = known.hello.hosting && hello.hosting && known.hello.game == hello.game;
            if (rival)
                continue;
            // A copy, because known refers to the entry that is erased next. The iterator is dead
            // after that too, hence the break.
            Machine moved = known;
            // A game new at this place goes behind all those already announced; a machine that
            // only stopped hosting keeps its number.
            if (hello.hosting && !(known.hello.hosting && known.hello.game == hello.game))
                moved.announcedSince = ++m_announcements;
            m_machines.erase(it);
            found = m_machines.emplace(place, moved).first;
            break;
        }
    }
    if (found == m_machines.end())
    {
        // A machine's presence from another address while its own is heard gives nothing new.
        if (!hello.hosting)
            for (const auto& entry : m_machines)
                if (entry.first.machine == hello.machine &&
                    Now() - entry.second.lastHeard <= m_settings.forgetAfterMs)
                    return;
        // With the table full, new places are ignored until silent ones are forgotten.
        if (m_machines.size() >= kMaxMachines)
            return;
        found = m_machines.emplace(place, Machine{}).first;
        if (hello.hosting)
        {
            // Counts up for each announcement, which gives the order PlacesOf and RebuildLists
            // sort by.
            found->second.announcedSince = ++m_announcements;
            // Only for the trace. The pair of comparisons means "not the same place", built from
            // the order alone.
            for (const auto& entry : m_machines)
                if (entry.first < place || place < entry.first)
                    if (entry.second.hello.hosting && entry.second.hello.game == hello.game)
                        DbgDebugMsg(1, "LAN: the game %s is announced from two places, %s:%u and %s:%u\n",
                                    hello.game.c_str(), LanAddressText(entry.second.address).c_str(),
                                    static_cast<unsigned>(entry.second.hello.port),
                                    LanAddressText(address).c_str(), static_cast<unsigned>(hello.port));
        }
    }
    Machine& machine = found->second;
    // At one place, a game's host id does not change while it is heard: whoever announces another
    // one there does not move the game away from the host that answers at that place.
    const bool sameGame = machine.hello.hosting && hello.hosting && machine.hello.game == hello.game;
    // lastHeard is 0 only in an entry made just above. Returning here leaves the time unrenewed,
    // so if the old host stays silent its entry runs out and the new id is then accepted.
    if (machine.lastHeard != 0 && sameGame && machine.hello.clientId != hello.clientId &&
        Now() - machine.lastHeard <= m_settings.forgetAfterMs)
        return;
    machine.hello = hello;
    machine.address = address;
    machine.lastHeard = Now();
}

// The hosts announcing this name, earliest first. The pointers lead into m_machines and must not
// be kept across a Poll, which may erase entries.
std::vector<const LanService::Machine*> LanService::PlacesOf(const std::string& game) const
{
    std::vector<const Machine*> places;
    if (game.empty())
        return places;
    for (const auto& entry : m_machines)
        if (entry.second.hello.hosting && entry.second.hello.game == game)
            places.push_back(&entry.second);
    std::sort(places.begin(), places.end(),
              [](const Machine* a, const Machine* b) { return a->announcedSince < b->announcedSince; });
    return places;
}

std::string LanService::GameEntryName(const Machine& place) const
{
    const std::vector<const Machine*> places = PlacesOf(place.hello.game);
    if (places.size() <= 1)
        return place.hello.game;
    // The port is added only if two places share an address; otherwise the address alone tells
    // them apart.
    bool sharedAddress = false;
    for (const Machine* other : places)
        sharedAddress = sharedAddress || (other != &place && other->address == place.address);
    std::string where = " @" + LanAddressText(place.address);
    if (sharedAddress)
        where += ":" + std::to_string(place.hello.port);
    // The place is kept whole and the game's name is cut, as the place is what makes the entries
    // differ. A place text of 13 bytes leaves kGameNameSize - 14 for the name. The test keeps the
    // unsigned subtraction from wrapping.
    const size_t room = kGameNameSize - 1 > where.size() ? kGameNameSize - 1 - where.size() : 0;
    return place.hello.game.substr(0, room) + where;
}

// Takes a plain game name or an entry as the list shows it. A plain name announced from several
// places gives null, because it does not say which is meant; the entry with its place does.
const LanService::Machine* LanService::HostOf(const std::string& entry) const
{
    if (entry.empty())
        return nullptr;
    const std::vector<const Machine*> places = PlacesOf(entry);
    if (places.size() == 1)
        return places.front();
    if (!places.empty())
        return nullptr;
    for (const auto& known : m_machines)
        if (known.second.hello.hosting && GameEntryName(known.second) == entry)
            return &known.second;
    return nullptr;
}

void LanService::HandleChatDatagram(const LanWire::ChatDatagram& chat)
{
    // SendChat has already shown this machine its own line.
    if (chat.machine == m_machine || m_ownId <= 0)
        return;
    // Private lines reach every machine of the LAN by broadcast; those meant for another are
    // dropped here.
    if (chat.target == 0)
        QueueChatLine(chat.alias, chat.text, false);
    else if (chat.target == m_ownId)
        QueueChatLine(chat.alias, chat.text, true);
}

void LanService::ForgetSilentMachines()
{
    const uint32_t now = Now();
    // The iterator moves on only when nothing was erased, since erase already returns the next
    // entry.
    for (auto it = m_machines.begin(); it != m_machines.end();)
    {
        if (now - it->second.lastHeard > m_settings.forgetAfterMs)
            it = m_machines.erase(it);
        else
            ++it;
    }
}

void LanService::RebuildLists()
{
    std::vector<std::string> games;
    // A text of everything shown about the games, compared with the last one to notice changes the
    // names do not reveal. A hosted game "Open" at hole 0 with two members, not started, adds
    // "Open-0/2;".
    std::string gamesState;
    if (Hosting())
    {
        games.push_back(m_game);
        gamesState += m_game + (m_inProgress ? "+" : "-") + std::to_string(m_hole) + "/" +
                      std::to_string(m_members.size()) + ";";
    }
    // The games in the order they were first heard of: whoever announces a game at another place
    // comes after the place heard first, whatever number, address or port it chose.
    std::vector<const Machine*> heard;
    for (const auto& entry : m_machines)
        if (entry.second.hello.hosting)
            heard.push_back(&entry.second);
    std::stable_sort(heard.begin(), heard.end(),
                     [](const Machine* a, const Machine* b)
                     { return a->announcedSince < b->announcedSince; });
    for (const Machine* place : heard)
    {
        // A game announced from several places is listed once for each, by the place.
        const LanWire::Hello& hello = place->hello;
        const std::string name = GameEntryName(*place);
        // Skips a name already listed, such as this machine's own game heard from elsewhere.
        if (name.empty() || std::find(games.begin(), games.end(), name) != games.end())
            continue;
        games.push_back(name);
        gamesState += name + (hello.inProgress ? "+" : "-") + std::to_string(hello.hole) + "/";
        for (const std::string& player : hello.players)
            gamesState += player + ",";
        gamesState += ";";
    }
    std::vector<std::string> players;
    if (m_ownId > 0)
        players.push_back(m_alias);
    // Remembers the previous entry's key, so that only the first of a machine's places adds its
    // alias.
    const Place* last = nullptr;
    for (const auto& entry : m_machines)
    {
        // One machine heard from several places is one machine (its places are next to each other).
        if (!last || last->machine != entry.first.machine)
            players.push_back(entry.second.hello.alias);
        last = &entry.first;
    }

    // Compared before the new lists are moved in. No event is queued when nothing changed, so this
    // can run at every poll.
    const bool gamesChanged = games != m_gameList;
    const bool playersChanged = players != m_playerList;
    m_gameList = std::move(games);
    m_playerList = std::move(players);
    // What the games show changed too (a game started, a hole, a player): the lobby redraws.
    if (gamesChanged || gamesState != m_gamesState)
        QueueEvent(NETEVENT_GAMES_CHANGED);
    if (playersChanged)
        QueueEvent(NETEVENT_PLAYERS_CHANGED);
    // Stored last, because the comparison above still needed the old text.
    m_gamesState = std::move(gamesState);
}

void LanService::UpdateGameList()
{
    // The finder asks while the session may not be stepping: the whole connection runs here, so
    // that a join in progress or a hosted game's members are served as well.
    Poll();
}

// ----- Games -----

std::string LanService::GetGameName(int index)
{
    // An index fits the list as last rebuilt; a Poll in between may shift the entries. Outside the
    // list the name is empty.
    return index >= 0 && index < GetNumberOfGames() ? m_gameList[static_cast<size_t>(index)] : std::string();
}

// Null for a name that is unknown or stands for several places. The pointer leads into m_machines
// and lasts only until that table changes.
const LanWire::Hello* LanService::HostedGame(const std::string& game) const
{
    const Machine* host = HostOf(game);
    return host ? &host->hello : nullptr;
}

bool LanService::IsGameInProgress(const std::string& game)
{
    // Its own game is answered from the session's state, which is newer than the host's last
    // hello. Other games are known only by their hellos.
    if (!game.empty() && game == m_game)
        return m_inProgress;
    const LanWire::Hello* hello = HostedGame(game);
    return hello && hello->inProgress;
}

int LanService::GetGameHoleNumber(const std::string& game)
{
    if (!game.empty() && game == m_game)
        return m_hole;
    const LanWire::Hello* hello = HostedGame(game);
    return hello ? hello->hole : 0;
}

int LanService::GetNumberOfPlayersInGame(const std::string& game)
{
    // A client whose join is unanswered has m_game set but no members yet; it falls through to the
    // players the host announced.
    if (!game.empty() && game == m_game && (Hosting() || !m_members.empty()))
        return static_cast<int>(m_members.size());
    const LanWire::Hello* hello = HostedGame(game);
    return hello ? static_cast<int>(hello->players.size()) : 0;
}

bool LanService::GetGamePlace(const std::string& game, GamePlace& place)
{
    // Emptied first, so a false result leaves nothing from an earlier call.
    place = GamePlace();
    if (game.empty())
        return false;
    // For its own hosted game the address stays empty.
    if (Hosting() && game == m_game)
    {
        place.game = m_game;
        place.host = m_alias;
        return true;
    }
    const Machine* host = HostOf(game);
    if (!host)
        return false;
    place.game = host->hello.game;
    place.host = host->hello.alias;
    place.address = LanAddressText(host->address) + ":" + std::to_string(host->hello.port);
    const std::vector<const Machine*> places = PlacesOf(host->hello.game);
    // True when the same game was announced from another place before this one.
    place.later = !places.empty() && places.front() != host;
    return true;
}

std::string LanService::GetPlayerNameInGame(const std::string& game, int index)
{
    if (index < 0)
        return std::string();
    // The same rule as for the number of players, so that counts and names come from the same
    // source.
    if (!game.empty() && game == m_game && (Hosting() || !m_members.empty()))
        return static_cast<size_t>(index) < m_members.size() ? m_members[static_cast<size_t>(index)].alias
                                                             : std::string();
    const LanWire::Hello* hello = HostedGame(game);
    return hello && static_cast<size_t>(index) < hello->players.size()
               ? hello->players[static_cast<size_t>(index)]
               : std::string();
}

bool LanService::IsJoinAllowed()
{
    return Hosting() && !m_inProgress && m_members.size() < static_cast<size_t>(m_settings.maxMembers);
}

int LanService::HostId()
{
    // The host is known from JoinGame on, before it has answered.
    return m_game.empty() ? -1 : m_hostId;
}

int LanService::HostIdOf(const std::string& game)
{
    if (!game.empty() && game == m_game)
        return HostId();
    const LanWire::Hello* hello = HostedGame(game);
    return hello ? hello->clientId : -1;
}

// Looks at this machine, then the game's members, then the LAN. Aliases need not be unique: the
// first match in that order wins.
int LanService::ClientIdOf(const std::string& name)
{
    if (name.empty())
        return -1;
    if (m_ownId > 0 && name == m_alias)
        return m_ownId;
    for (const Member& member : m_members)
        if (member.alias == name)
            return member.id;
    for (const auto& entry : m_machines)
        if (entry.second.hello.alias == name)
            return entry.second.hello.clientId;
    return -1;
}

// The reverse of ClientIdOf, in the same order. The host uses it to put the writer's name before a
// relayed chat line.
std::string LanService::AliasOf(int clientId)
{
    if (clientId <= 0)
        return std::string();
    if (clientId == m_ownId)
        return m_alias;
    for (const Member& member : m_members)
        if (member.id == clientId)
            return member.alias;
    for (const auto& entry : m_machines)
        if (entry.second.hello.clientId == clientId)
            return entry.second.hello.alias;
    return std::string();
}

std::string LanService::GetRoomPlayerName(int index)
{
    return index >= 0 && index < GetNumberOfPlayers() ? m_playerList[static_cast<size_t>(index)]
                                                      : std::string();
}

bool LanService::IsPlayerInGame(const std::string& name, const std::string& game)
{
    // An empty game asks for "any game", while a machine that is in none never matches.
    const auto matches = [&game](const std::string& itsGame)
    { return !itsGame.empty() && (game.empty() || itsGame == game); };
    if (m_ownId > 0 && name == m_alias)
        return matches(m_game);
    for (const Member& member : m_members)
        if (member.alias == name && matches(m_game))
            return true;
    for (const auto& entry : m_machines)
    {
        const LanWire::Hello& hello = entry.second.hello;
        if (hello.alias == name && matches(hello.game))
            return true;
        // A host's hello lists its players, so a player is found even if its own hello was not
        // heard.
        if (hello.hosting && matches(hello.game) &&
            std::find(hello.players.begin(), hello.players.end(), name) != hello.players.end())
            return true;
    }
    return false;
}

bool LanService::IsGameMember(int clientId)
{
    // This machine is in the list as well, once it hosts or has joined.
    for (const Member& member : m_members)
        if (member.id == clientId)
            return true;
    return false;
}

std::vector<int> LanService::Members() const
{
    std::vector<int> ids;
    for (const Member& member : m_members)
        ids.push_back(member.id);
    return ids;
}

bool LanService::IsJoinPending()
{
    // True from JoinGame until the host accepts or the connection closes. The test of fd keeps out
    // a lost host, whose connection is marked not joined again.
    for (const auto& connection : m_connections)
        if (connection->toHost && !connection->joined && connection->fd >= 0)
            return true;
    return false;
}

bool LanService::CreateGame(const std::string& name, const std::string&)
{
    const std::string game = LanCleanText(name, LanWire::kMaxNameBytes);
    if (m_udpFd < 0 || m_ownId <= 0 || game.empty() || !m_game.empty())
        return false;
    // Runs a whole poll first, so that hellos still waiting in the socket count in the check for
    // the name.
    UpdateGameList();
    // Two games of one name could not be told apart by those who join.
    if (!PlacesOf(game).empty())
        return false;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int on = 1;
    // Lets a host open the same port again soon after a game whose old connections still linger in
    // the system.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(m_settings.gamePort);
    socklen_t size = sizeof(address);
    // The last call writes the port really bound into address, which matters when gamePort is 0.
    // The tests run in this order and stop at the first failure.
    if (!LanSetNonBlocking(fd) || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(fd, 8) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    {
        close(fd);
        return false;
    }
    m_listenFd = fd;
    m_listenPort = ntohs(address.sin_port);
    m_game = game;
    m_inProgress = false;
    m_hole = 0;
    m_hostId = m_ownId;
    // The host is its own first member, which is also why it counts toward maxMembers.
    m_members = {Member{m_ownId, m_alias}};
    m_helloDue = true;
    // Announced at once instead of at the next poll.
    SendHello();
    RebuildLists();
    return true;
}

bool LanService::JoinGame(const std::string& name, const std::string&)
{
    if (m_udpFd < 0 || m_ownId <= 0 || !m_game.empty() || name.empty())
        return false;
    // Must come before HostOf: the poll may erase entries, and the pointer below is used to the
    // end.
    UpdateGameList();
    // The game is joined at the address its host's announcements came from.
    const Machine* host = HostOf(name);
    // Judged by the last hello, to spare a hopeless attempt. The host decides again in AnswerJoin,
    // since this may be out of date.
    if (!host || host->hello.inProgress || host->hello.players.size() >= host->hello.maxMembers)
        return false;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int on = 1;
    // Small packets leave at once instead of waiting to be gathered into larger ones.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = host->address;
    address.sin_port = htons(host->hello.port);
    // Set before connect, so that connect returns at once and ServiceConnection can watch for the
    // result.
    if (!LanSetNonBlocking(fd))
    {
        close(fd);
        return false;
    }
    const int result = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // EINPROGRESS is the normal case: the connection is being made in the background.
    if (result != 0 && errno != EINPROGRESS)
    {
        close(fd);
        return false;
    }
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    connection->connecting = result != 0;
    connection->toHost = true;
    connection->opened = connection->lastHeard = Now();
    // The request waits in the backlog until the connection is made.
    connection->out = LanWire::EncodeJoinRequest(m_ownId, m_alias, host->hello.game);
    m_connections.push_back(std::move(connection));
    DbgDebugMsg(1, "LAN: joining %s at %s:%u\n", host->hello.game.c_str(),
                LanAddressText(host->address).c_str(), static_cast<unsigned>(host->hello.port));
    // The game and its host are noted now because HandleClientFrame compares the answer with them.
    // The empty member list marks the join as unanswered.
    m_game = host->hello.game;
    m_hostId = host->hello.clientId;
    m_inProgress = false;
    m_hole = 0;
    m_members.clear();
    // Only says the attempt has begun. The outcome comes later as NETEVENT_JOINED_GAME or
    // NETEVENT_SERVER_ERROR.
    return true;
}

void LanService::EndGame()
{
    if (!m_game.empty())
        DbgDebugMsg(
            1, "LAN: this machine leaves %s (its longest pause in serving the game's connections: %u ms)\n",
            m_game.c_str(), m_longestPause);
    m_longestPause = 0;
    // The connections are closed here and dropped after the poll that may be servicing one.
    for (auto& connection : m_connections)
    {
        // Closed directly, not through CloseConnection, which would report lost members and a lost
        // host although this machine is the one that leaves.
        if (connection->fd >= 0)
            close(connection->fd);
        connection->fd = -1;
    }
    if (m_listenFd >= 0)
        close(m_listenFd);
    m_listenFd = -1;
    m_listenPort = 0;
    m_game.clear();
    m_hostId = -1;
    m_inProgress = false;
    m_hole = 0;
    m_members.clear();
    // The LAN learns from the next hello that this machine is in no game. It keeps its id.
    m_helloDue = true;
}

void LanService::LeaveGame()
{
    if (m_game.empty() && m_connections.empty() && m_listenFd < 0)
        return;
    // Erases the connections right away, so this must not be called while one of them is being
    // serviced; JoinRefused uses EndGame alone for that reason.
    EndGame();
    DropClosedConnections();
    RebuildLists();
}

void LanService::JoinRefused(uint8_t answer)
{
    int text = kTextJoinRefused;
    const char* fallback = "The game could not be joined.";
    switch (answer)
    {
    case LanWire::JOIN_GAME_FULL:
        text = kTextGameFull;
        fallback = "The game is full.";
        break;
    case LanWire::JOIN_GAME_RUNNING:
        text = kTextGameRunning;
        fallback = "The game has already started.";
        break;
    case LanWire::JOIN_NO_SUCH_GAME:
        text = kTextGameNotFound;
        fallback = "The game is no longer there.";
        break;
    default:
        break;
    }
    // Sets the fd of the connection being serviced to -1; ServiceConnection tests for that after
    // each frame.
    EndGame();
    QueueTextEvent(NETEVENT_SERVER_ERROR, text, LanTextOf(text, fallback));
}

bool LanService::SetGameInProgress(bool inProgress)
{
    if (m_game.empty())
        return false;
    // On a client this changes only its own copy, which the host's next game state overwrites.
    m_inProgress = inProgress;
    if (Hosting())
    {
        // The hole and the flag share one frame, so either change sends both. The 0 excludes
        // nobody, as members have ids other than 0.
        SendToMembers(LanWire::EncodeGameState(m_hole, m_inProgress), 0);
        m_helloDue = true;
    }
    return true;
}

bool LanService::SetGameHoleNumber(int hole)
{
    // The range a game state frame may carry; a hole outside it would make the members close the
    // connection as damaged.
    if (m_game.empty() || hole < 0 || hole > 255)
        return false;
    m_hole = hole;
    if (Hosting())
    {
        SendToMembers(LanWire::EncodeGameState(m_hole, m_inProgress), 0);
        m_helloDue = true;
    }
    return true;
}

bool LanService::RemovePlayerFromGame(int clientId)
{
    if (!Hosting() || clientId == m_ownId)
        return false;
    Connection* connection = ConnectionOf(clientId);
    if (!connection)
        return false;
    // Goes through MemberLeft, which tells the other members and queues the event.
    CloseConnection(*connection, "the host removed the machine from the game");
    DropClosedConnections();
    return true;
}

// ----- Chat -----

void LanService::QueueChatLine(const std::string& alias, const std::string& text, bool privateLine)
{
    // The event's number is 1 for a private line and 0 for one to all.
    QueueTextEvent(NETEVENT_CHAT_LINE, privateLine ? 1 : 0, alias + ":  " + text);
}

bool LanService::SendChat(int target, const std::string& text)
{
    // Cut to the bound of a datagram whichever way the line goes.
    const std::string line = LanCleanText(text, 400);
    if (m_udpFd < 0 || m_ownId <= 0 || line.empty())
        return false;
    const bool inGame = !m_members.empty();
    // A line to itself is shown and not sent.
    if (target == m_ownId)
    {
        QueueChatLine(m_alias, line, true);
        return true;
    }
    // 0 is the whole LAN. -1 is the game, or the LAN while this machine is in none.
    if (target == 0 || (target == -1 && !inGame))
    {
        LanWire::ChatDatagram chat;
        chat.machine = m_machine;
        chat.sender = m_ownId;
        chat.target = 0;
        chat.alias = m_alias;
        chat.text = line;
        SendDatagram(LanWire::EncodeChatDatagram(chat));
        // Shown here because HandleChatDatagram drops this machine's own datagrams.
        QueueChatLine(m_alias, line, false);
        return true;
    }
    if (inGame && (target == -1 || IsGameMember(target)))
    {
        if (Hosting())
        {
            // Clients show the text as it comes, so the host puts the writer in front. At most 27
            // + 3 + 400 = 430 bytes, within the chat bound.
            const std::string whole = m_alias + ":  " + line;
            if (target == -1)
            {
                SendToMembers(LanWire::EncodeText(LanWire::FRAME_CHAT, 0, whole), 0);
                QueueChatLine(m_alias, line, false);
                return true;
            }
            Connection* connection = ConnectionOf(target);
            return connection && SendFrame(*connection, LanWire::EncodeText(LanWire::FRAME_CHAT, 1, whole));
        }
        // Sent without the alias, which the host adds. Nothing is shown here: a line to all comes
        // back from the host, which sends it to its writer too.
        for (auto& connection : m_connections)
            if (connection->toHost && connection->joined)
                return SendFrame(*connection, LanWire::EncodeText(LanWire::FRAME_CHAT, target, line));
        return false;
    }
    // A machine of the LAN outside the game: the line goes to the LAN and only it takes it.
    for (const auto& entry : m_machines)
    {
        if (entry.second.hello.clientId == target)
        {
            LanWire::ChatDatagram chat;
            chat.machine = m_machine;
            chat.sender = m_ownId;
            chat.target = target;
            chat.alias = m_alias;
            chat.text = line;
            SendDatagram(LanWire::EncodeChatDatagram(chat));
            // Says that a machine with this id is known, not that the line arrived.
            return true;
        }
    }
    return false;
}

// ----- Game packets -----

bool LanService::SendBytes(int target, const uint8_t* bytes, size_t size)
{
    // The same form FrameIsWellFormed demands. A packet that broke it would make the receiver
    // treat the stream as damaged and close the connection.
    if (!bytes || size < LanWire::kMinPacketBytes || size > LanWire::kMaxPacketBytes ||
        LanU32At(bytes) != size || m_members.empty() || target == m_ownId ||
        (target != -1 && !IsGameMember(target)))
        return false;
    if (Hosting())
    {
        // The id of a packet changes meaning with its direction: from the host it names the
        // sender, from a client, below, the target.
        const std::vector<uint8_t> frame =
            LanWire::EncodeFrame(LanWire::FRAME_GAME_PACKET, m_ownId, bytes, size);
        if (target == -1)
        {
            SendToMembers(frame, 0);
            return true;
        }
        Connection* connection = ConnectionOf(target);
        return connection && SendFrame(*connection, frame);
    }
    for (auto& connection : m_connections)
        if (connection->toHost && connection->joined)
            return SendFrame(*connection,
                             LanWire::EncodeFrame(LanWire::FRAME_GAME_PACKET, target, bytes, size));
    return false;
}

// ----- Connections -----

void LanService::AcceptConnections()
{
    for (int i = 0; i < 8; ++i)
    {
        // Both flags are set as the socket is accepted, so it never blocks a read in
        // ServiceConnection.
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // Members have their id here; everything else with 0 is still waiting or was refused.
        size_t pending = 0;
        for (const auto& connection : m_connections)
            pending += connection->memberId == 0 ? 1 : 0;
        if (pending >= kMaxPendingConnections)
        {
            // Closed instead of left in the queue, where it would wait with no answer.
            close(fd);
            continue;
        }
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->opened = connection->lastHeard = Now();
        m_connections.push_back(std::move(connection));
        DbgDebugMsg(1, "LAN: a machine connected to the game\n");
    }
}

void LanService::ServiceConnection(Connection& connection)
{
    if (connection.fd < 0)
        return;
    const uint32_t now = Now();
    if (connection.connecting)
    {
        // A socket whose connect has finished, well or badly, becomes writable. The wait of 0 only
        // asks and does not block.
        pollfd ready{connection.fd, POLLOUT, 0};
        if (poll(&ready, 1, 0) > 0)
        {
            int error = 0;
            socklen_t size = sizeof(error);
            // Being writable does not mean success; the socket's own error tells how the connect
            // ended.
            if (getsockopt(connection.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            {
                CloseConnection(connection,
                                ("the host could not be reached: " + std::string(strerror(error))).c_str());
                return;
            }
            connection.connecting = false;
            connection.lastHeard = now;
            DbgDebugMsg(1, "LAN: connected to the host of %s\n", m_game.c_str());
        }
        else if (now - connection.opened > m_settings.joinWithinMs)
        {
            CloseConnection(connection, "the host did not take the connection within the join bound");
            return;
        }
        else
            return;
    }
    // Why the connection must end, empty while it goes on. Closing waits until the frames that
    // came before the end have been handled, so a host's last words are not lost.
    std::string ended;
    uint8_t buffer[16 * 1024];
    // At most 32 reads of 16 KB, 512 KB a poll, so one busy peer cannot hold up the others.
    for (int i = 0; i < kReadsPerPoll; ++i)
    {
        const ssize_t got = recv(connection.fd, buffer, sizeof(buffer), 0);
        if (got > 0)
        {
            connection.reader.Append(buffer, static_cast<size_t>(got));
            // Any bytes count as a sign of life, not only keep-alives.
            connection.lastHeard = now;
            continue;
        }
        if (got == 0)
            ended = "the other machine closed it";
        else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            ended = "it broke: " + std::string(strerror(errno));
        // An empty socket and an interrupted read end the reading without a reason to close.
        break;
    }
    LanWire::Frame frame;
    for (;;)
    {
        const LanWire::FrameReader::Result result = connection.reader.Next(frame);
        if (result == LanWire::FrameReader::NEED_MORE)
            break;
        if (result == LanWire::FrameReader::DAMAGED)
        {
            ended =
                "a damaged frame came (" + std::to_string(connection.reader.Buffered()) + " bytes after it)";
            break;
        }
        // Cleared for each frame, so that the text below belongs to the frame refused and not to
        // an earlier one.
        connection.refusal.clear();
        if (!HandleFrame(connection, frame))
        {
            ended = "a frame of kind " + std::to_string(frame.kind) + " (id " + std::to_string(frame.id) +
                    ") was refused: " +
                    (connection.refusal.empty() ? "not one this side takes" : connection.refusal);
            break;
        }
        // Handling a frame may have closed this very connection, by a refused join or a failed
        // send. Its object still exists, but nothing more may be done with it.
        if (connection.fd < 0)
            return;
    }
    // Two bounds apply: members are dropped after silence, the others when their join takes too
    // long since they connected. A refused machine that does not leave is closed by the second.
    const bool member = connection.toHost ? connection.joined : connection.memberId != 0;
    if (ended.empty() && member && now - connection.lastHeard > m_settings.dropAfterMs)
        ended = "nothing was heard for " + std::to_string(now - connection.lastHeard) +
                " ms (the drop bound is " + std::to_string(m_settings.dropAfterMs) + " ms)";
    else if (ended.empty() && !member && now - connection.opened > m_settings.joinWithinMs)
        ended = "no join within the bound";
    if (!ended.empty())
    {
        CloseConnection(connection, ended.c_str());
        return;
    }
    // Sends what an earlier call could not, the join request of a fresh connection included.
    Flush(connection);
}

bool LanService::HandleFrame(Connection& connection, const LanWire::Frame& frame)
{
    // Its arrival already renewed lastHeard; there is nothing else to do.
    if (frame.kind == LanWire::FRAME_KEEP_ALIVE)
        return true;
    return connection.toHost ? HandleClientFrame(connection, frame) : HandleHostFrame(connection, frame);
}

void LanService::AnswerJoin(Connection& connection, const LanWire::Frame& frame)
{
    std::string alias, game;
    uint8_t answer = LanWire::JOIN_ACCEPTED;
    // Tested from the form of the request to the room left, and the first failure gives the
    // answer. The host checks everything again, as the client chose by a hello that may be old.
    if (!LanWire::DecodeJoinRequest(frame, alias, game) || frame.id <= 0)
        answer = LanWire::JOIN_BAD_REQUEST;
    else if (game != m_game)
        answer = LanWire::JOIN_NO_SUCH_GAME;
    else if (m_inProgress)
        answer = LanWire::JOIN_GAME_RUNNING;
    else if (m_members.size() >= static_cast<size_t>(m_settings.maxMembers))
        answer = LanWire::JOIN_GAME_FULL;
    if (answer != LanWire::JOIN_ACCEPTED)
    {
        DbgDebugMsg(1, "LAN: a join was refused (answer %d)\n", answer);
        // The machine hears why and stays where it was; it closes the connection itself.
        connection.refused = true;
        // Names the game this host really has, with -1 as there is no id to give.
        SendFrame(connection, LanWire::EncodeJoinAnswer(-1, m_ownId, answer, m_game));
        return;
    }
    // The client keeps the id it goes by unless a member has it. If 57 asks and 57 is already in
    // the game, a fresh id is drawn and the answer tells the client.
    const int id = IsGameMember(frame.id) ? NewClientId() : frame.id;
    connection.memberId = id;
    DbgDebugMsg(1, "LAN: machine %d joined the game\n", id);
    SendFrame(connection, LanWire::EncodeJoinAnswer(id, m_ownId, LanWire::JOIN_ACCEPTED, m_game));
    // After the answer, because a client takes nothing else as its first frame. The newcomer is
    // not in the list yet, so it is not told of itself.
    for (const Member& member : m_members)
        SendFrame(connection, LanWire::EncodeText(LanWire::FRAME_MEMBER_JOINED, member.id, member.alias));
    SendFrame(connection, LanWire::EncodeGameState(m_hole, m_inProgress));
    // Everybody but the newcomer, whose memberId is already set, hears of it.
    SendToMembers(LanWire::EncodeText(LanWire::FRAME_MEMBER_JOINED, id, alias), id);
    m_members.push_back(Member{id, alias});
    m_helloDue = true;
    QueueEvent(NETEVENT_PLAYERS_CHANGED);
}

// False makes ServiceConnection close the connection, with refusal as the reason in the trace.
// Frames that merely come too late return true.
bool LanService::HandleHostFrame(Connection& connection, const LanWire::Frame& frame)
{
    if (connection.refused)
    {
        connection.refusal = "the join was refused already";
        return false;
    }
    if (connection.memberId == 0)
    {
        if (frame.kind != LanWire::FRAME_JOIN_REQUEST)
        {
            connection.refusal = "a machine that has not joined";
            return false;
        }
        AnswerJoin(connection, frame);
        return true;
    }
    // Taken from the connection, not from the frame, so a member speaks only under its own id.
    const int sender = connection.memberId;
    switch (frame.kind)
    {
    case LanWire::FRAME_GAME_PACKET:
    {
        const int target = frame.id;
        if (target == sender || (target != -1 && !IsGameMember(target)))
            return true; // meant for a member who has just gone
        // -1 goes on to the relay below as well; a packet for the host alone stops after this.
        if (target == -1 || target == m_ownId)
            ReceivePacket(sender, frame.payload.data(), frame.payload.size());
        if (target == m_ownId)
            return true;
        // The id turns from the target into the sender, which is what the receiving client
        // expects.
        const std::vector<uint8_t> relay = LanWire::EncodeFrame(LanWire::FRAME_GAME_PACKET, sender,
                                                                frame.payload.data(), frame.payload.size());
        if (target == -1)
            SendToMembers(relay, sender);
        else if (Connection* to = ConnectionOf(target))
            SendFrame(*to, relay);
        return true;
    }
    case LanWire::FRAME_CHAT:
    {
        // The host says who wrote the line: the alias the member joined with.
        const std::string line(frame.payload.begin(), frame.payload.end());
        // EncodeText cuts the whole to 1000 bytes, the writer's name included.
        const std::string whole = AliasOf(sender) + ":  " + line;
        const int target = frame.id;
        // The 0 below excludes nobody, so the writer gets its line back and shows it then.
        if (target == 0 || target == -1)
        {
            QueueTextEvent(NETEVENT_CHAT_LINE, 0, whole);
            SendToMembers(LanWire::EncodeText(LanWire::FRAME_CHAT, 0, whole), 0);
        }
        else if (target == m_ownId)
            QueueTextEvent(NETEVENT_CHAT_LINE, 1, whole);
        else if (Connection* to = ConnectionOf(target))
            SendFrame(*to, LanWire::EncodeText(LanWire::FRAME_CHAT, 1, whole));
        return true;
    }
    default:
        // Only the host sends the other kinds.
        connection.refusal = "a kind only the host sends";
        return false;
    }
}

bool LanService::HandleClientFrame(Connection& connection, const LanWire::Frame& frame)
{
    if (!connection.joined)
    {
        // The first frame must come from the game this machine chose: its host and its name.
        int32_t hostId = 0;
        uint8_t answer = 0;
        std::string game;
        // With JOIN_NO_SUCH_GAME the names may differ, since the host answers with the game it has
        // instead.
        if (!LanWire::DecodeJoinAnswer(frame, hostId, answer, game) || hostId != m_hostId ||
            (answer != LanWire::JOIN_NO_SUCH_GAME && game != m_game))
        {
            connection.refusal = "not the answer of the host and game chosen";
            return false;
        }
        if (answer != LanWire::JOIN_ACCEPTED)
        {
            // Ends the game and closes this connection. True is right all the same: the frame was
            // in order, and the closed fd stops the servicing.
            JoinRefused(answer);
            return true;
        }
        if (frame.id <= 0)
        {
            connection.refusal = "an answer without an id";
            return false;
        }
        connection.joined = true;
        // May differ from the id that was sent, if that one was taken in the game.
        m_ownId = frame.id;
        // Starts with this machine alone; the host's frames for the other members, itself
        // included, follow the answer.
        m_members = {Member{m_ownId, m_alias}};
        m_helloDue = true;
        QueueEvent(NETEVENT_JOINED_GAME);
        DbgDebugMsg(1, "LAN: joined %s as machine %d\n", m_game.c_str(), m_ownId);
        return true;
    }
    switch (frame.kind)
    {
    case LanWire::FRAME_MEMBER_JOINED:
        if (frame.id <= 0)
        {
            connection.refusal = "a member without an id";
            return false;
        }
        // A member already known is not added twice.
        if (!IsGameMember(frame.id))
            m_members.push_back(Member{frame.id, std::string(frame.payload.begin(), frame.payload.end())});
        QueueEvent(NETEVENT_PLAYERS_CHANGED);
        return true;
    case LanWire::FRAME_MEMBER_LEFT:
        if (frame.id == m_ownId || frame.id == m_hostId)
        {
            // The host leaving shows as the loss of the connection, and this machine is removed by
            // closing it, not by such a frame.
            connection.refusal = "this machine or the host said to have left";
            return false;
        }
        MemberLeft(frame.id);
        return true;
    case LanWire::FRAME_GAME_PACKET:
        // The host vouches for who sent it; the packet is checked again here.
        ReceivePacket(frame.id, frame.payload.data(), frame.payload.size());
        return true;
    case LanWire::FRAME_CHAT:
        if (frame.id != 0 && frame.id != 1)
        {
            connection.refusal = "a chat line of no kind";
            return false;
        }
        QueueTextEvent(NETEVENT_CHAT_LINE, frame.id, std::string(frame.payload.begin(), frame.payload.end()));
        return true;
    case LanWire::FRAME_GAME_STATE:
        // No event is queued; the program sees the new state when it asks. The payload's one byte
        // is certain to be there, as FrameReader has checked the form.
        m_hole = frame.id;
        m_inProgress = frame.payload[0] != 0;
        return true;
    default:
        connection.refusal = "a kind the host does not send";
        return false;
    }
}

bool LanService::SendFrame(Connection& connection, const std::vector<uint8_t>& bytes)
{
    if (connection.fd < 0)
        return false;
    // Counts only the bytes not yet sent plus the new ones. A peer past 8 MB is closed, so that
    // one that stopped reading cannot fill the memory.
    if (connection.out.size() - connection.outStart + bytes.size() > kMaxBacklog)
    {
        CloseConnection(connection, "the other machine read nothing while its backlog passed the bound");
        return false;
    }
    connection.out.insert(connection.out.end(), bytes.begin(), bytes.end());
    Flush(connection);
    // Flush may have closed the connection, so this is asked again. True means queued or handed to
    // the system, not received.
    return connection.fd >= 0;
}

void LanService::Flush(Connection& connection)
{
    // While the connection is being made the bytes stay in the backlog.
    if (connection.fd < 0 || connection.connecting)
        return;
    while (connection.outStart < connection.out.size())
    {
        // MSG_NOSIGNAL turns writing to a closed peer into an error code; otherwise the signal
        // would end the program.
        const ssize_t sent = send(connection.fd, connection.out.data() + connection.outStart,
                                  connection.out.size() - connection.outStart, MSG_NOSIGNAL);
        if (sent > 0)
        {
            connection.outStart += static_cast<size_t>(sent);
            continue;
        }
        // The system's buffer is full or the call was interrupted: the rest stays and goes out
        // with a later flush.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            break;
        CloseConnection(connection, ("it could not be written to: " + std::string(strerror(errno))).c_str());
        return;
    }
    // Only outStart moves after a partial send, which saves shifting the bytes each time. The
    // buffer is emptied once all of it is gone.
    if (connection.outStart == connection.out.size())
    {
        connection.out.clear();
        connection.outStart = 0;
    }
}

// Closes one connection and draws the consequences for its role: a lost member on the host, a
// failed join or a lost host on a client. The object remains for DropClosedConnections.
void LanService::CloseConnection(Connection& connection, const char* why)
{
    // Makes a second call harmless, which can happen when telling the others closes further
    // connections.
    if (connection.fd < 0)
        return;
    if (connection.toHost)
        DbgDebugMsg(1, "LAN: the connection to the host of %s is closed: %s\n", m_game.c_str(), why);
    else
        DbgDebugMsg(1, "LAN: the connection of machine %d is closed: %s\n", connection.memberId, why);
    close(connection.fd);
    // Must be set before MemberLeft, whose frames to the others skip connections with fd -1.
    connection.fd = -1;
    if (!connection.toHost)
    {
        // A machine that never joined leaves without anybody being told.
        if (connection.memberId != 0)
            MemberLeft(connection.memberId);
        return;
    }
    // Still empty members mean the join was unanswered, and the program hears of it as a game that
    // is not there.
    if (!connection.joined)
    {
        // No answer came: the host is gone or never was there.
        if (!m_game.empty() && m_members.empty())
            JoinRefused(LanWire::JOIN_NO_SUCH_GAME);
        return;
    }
    // The host is gone: so is everybody this machine played with through it.
    connection.joined = false;
    // Only this machine remains in the list. m_game stays set until the program leaves the game.
    m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                                   [this](const Member& member) { return member.id != m_ownId; }),
                    m_members.end());
    QueueEvent(NETEVENT_PLAYERS_CHANGED);
    QueueTextEvent(NETEVENT_SERVER_ERROR, kTextHostLost,
                   LanTextOf(kTextHostLost, "The connection to the game's host was lost."));
}

void LanService::DropClosedConnections()
{
    // Destroys the objects, so no reference to a closed connection may be in use here.
    m_connections.erase(std::remove_if(m_connections.begin(), m_connections.end(),
                                       [](const std::unique_ptr<Connection>& c) { return c->fd < 0; }),
                        m_connections.end());
}

void LanService::MemberLeft(int id)
{
    const auto it =
        std::find_if(m_members.begin(), m_members.end(), [id](const Member& m) { return m.id == id; });
    // An id that is not a member's is ignored, so no second event or frame follows for one already
    // gone.
    if (it == m_members.end())
        return;
    DbgDebugMsg(1, "LAN: machine %d left the game\n", id);
    // Removed before the others are told: a send that fails closes its connection and comes back
    // into this method, which then finds the list up to date.
    m_members.erase(it);
    if (Hosting())
    {
        SendToMembers(LanWire::EncodeFrame(LanWire::FRAME_MEMBER_LEFT, id, nullptr, 0), id);
        m_helloDue = true;
    }
    QueueEvent(NETEVENT_PLAYERS_CHANGED);
}

// Reaches only connections with a memberId, so those still waiting to join get nothing; neither
// does a client's connection to its host, which has none.
void LanService::SendToMembers(const std::vector<uint8_t>& bytes, int except)
{
    // Sending may close connections on the way, even ones further on, but neither adds nor erases
    // any. The closed ones are skipped by their fd.
    for (size_t i = 0; i < m_connections.size(); ++i)
    {
        Connection& connection = *m_connections[i];
        if (connection.fd >= 0 && connection.memberId != 0 && connection.memberId != except)
            SendFrame(connection, bytes);
    }
}

LanService::Connection* LanService::ConnectionOf(int memberId)
{
    // 0 is refused because it would match any connection that has not joined yet.
    for (auto& connection : m_connections)
        if (connection->fd >= 0 && connection->memberId == memberId && memberId != 0)
            return connection.get();
    return nullptr;
}
