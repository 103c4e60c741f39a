/*
 * Runs the Internet lobby over one XMPP connection: login and account creation, chat rooms, games
 * as rooms of their own, contacts, player search and game packets. RunFor drives the library,
 * whose callbacks hand stanzas to HandleStanza and HandleIqAnswer; these update m_room, m_gameRoom
 * and the lists and queue events for the program. Requests that need an answer pump RunFor through
 * WaitUntil, so this state can change during such a call. Connections that have ended are parked
 * in m_ended and released later. Occupants and packets are tied to accounts through client ids
 * that are valid for one login.
 */
#include "Engine/Network/XmppService.h"

#include "Engine/Network/PlayerListRecord.h"
#include "EngineTypes/Refusal.h"

#include "Platform/Language/Language.h"
#include "Platform/Utils/Debug.h"

#include <strophe.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

// Last: the library's calls by their names go through the table loaded on first use.
#include "Engine/Network/StropheCalls.h"

using XmppWire::Incoming;

namespace
{
// Ids into the program's language table. XmppProgramText uses the English text given beside them
// when the table has no such entry.
constexpr int kTextConnectionLost = 41150;
constexpr int kTextServerRefused = 41151;
constexpr int kTextGameStarted = 41101;
constexpr int kTextNameTaken = 41152;
constexpr int kTextHiddenAccounts = 41153;
// The period of the timer that asks the server for its rooms again, so a new room shows up in the
// list after about four seconds at the latest if the server answers at once.
constexpr unsigned long kRoomRefreshMs = 4000;

// A variable that is set but empty counts as not set, so an empty port variable still gives 5222.
std::string XmppEnvironmentValue(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string XmppProgramText(int id, const char* fallback)
{
    const std::string* text = Language::FindText(id);
    return text ? *text : std::string(fallback);
}

// A few letters no other login can guess, for a nick of this login's own.
std::string SpareNickTag()
{
    static const char digits[] = "0123456789abcdef";
    std::random_device random;
    // Eight hexadecimal digits make 32 random bits, so two logins that need a spare nick at the
    // same moment are unlikely to get the same one.
    std::string tag;
    for (int i = 0; i < 8; ++i)
        tag += digits[random() % 16];
    return tag;
}

// The cast to unsigned char is needed because tolower is undefined for negative values. The result
// is the key of the account id table and of the contacts' online list, so a lookup in either has
// to fold the name here as well.
std::string LowerName(const std::string& name)
{
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Names and nicks are compared without regard to case, because the server does not keep the case
// of an account name: "Birdie" and "birdie" are one player.
bool XmppSameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A new element with a name and a namespace (null for none).
xmpp_stanza_t* XmppElement(xmpp_ctx_t* ctx, const char* name, const char* ns = nullptr)
{
    // The caller owns the reference returned and has to release it or hand it on with XmppAdopt.
    xmpp_stanza_t* element = xmpp_stanza_new(ctx);
    xmpp_stanza_set_name(element, name);
    if (ns)
        xmpp_stanza_set_ns(element, ns);
    return element;
}

// Adds a child to a parent and gives up this side's reference.
void XmppAdopt(xmpp_stanza_t* parent, xmpp_stanza_t* child)
{
    // The library takes a reference of its own when a child is added, so after the release the
    // parent keeps the child alive. The caller may go on using the child pointer while the parent
    // lives, as the code that fills a query after adopting it would need.
    xmpp_stanza_add_child(parent, child);
    xmpp_stanza_release(child);
}

void XmppAddText(xmpp_ctx_t* ctx, xmpp_stanza_t* parent, const std::string& text)
{
    // The program's text goes out as UTF-8: a byte of another character set would end the stream.
    const std::string wire = XmppWire::WireText(text);
    xmpp_stanza_t* node = xmpp_stanza_new(ctx);
    // The text goes in unescaped: the library escapes characters such as the ampersand when it
    // renders a text node. The size is passed, so no ending zero is relied on.
    xmpp_stanza_set_text_with_size(node, wire.data(), wire.size());
    XmppAdopt(parent, node);
}

void XmppAddTextChild(xmpp_ctx_t* ctx, xmpp_stanza_t* parent, const char* name, const std::string& text)
{
    xmpp_stanza_t* child = XmppElement(ctx, name);
    XmppAddText(ctx, child, text);
    XmppAdopt(parent, child);
}

// A data form holds the value in a child element of the field, not as the field's own text, hence
// the nested element.
void XmppAddFormField(xmpp_ctx_t* ctx, xmpp_stanza_t* form, const char* var, const std::string& value)
{
    xmpp_stanza_t* field = XmppElement(ctx, "field");
    xmpp_stanza_set_attribute(field, "var", var);
    XmppAddTextChild(ctx, field, "value", value);
    XmppAdopt(form, field);
}

// The condition of an error is the name of an element, not its text, for instance item-not-found.
// Callers compare the result literally, as JoinMucRoom does with "conflict". A stanza without an
// error element gives undefined-condition.
std::string XmppErrorCondition(xmpp_stanza_t* stanza)
{
    xmpp_stanza_t* error = xmpp_stanza_get_child_by_name(stanza, "error");
    for (xmpp_stanza_t* c = error ? xmpp_stanza_get_children(error) : nullptr; c; c = xmpp_stanza_get_next(c))
    {
        const char* ns = xmpp_stanza_is_tag(c) ? xmpp_stanza_get_ns(c) : nullptr;
        const char* name = xmpp_stanza_get_name(c);
        // The optional human-readable text element has the same namespace as the condition, so it
        // is passed over by name. The result is cut because the server chose its length.
        if (ns && name && std::strcmp(ns, XmppWire::kStanzaErrorNs) == 0 && std::strcmp(name, "text") != 0)
            return XmppWire::CutText(name, XmppWire::kMaxNameBytes);
    }
    return "undefined-condition";
}

// The service whose connections the library is running now (the certificate check reports to it).
thread_local XmppService* t_runningService = nullptr;

// Loads the library (the first time) and starts it; false, with the reason traced, when it cannot
// be loaded.
bool XmppLibraryStart()
{
    // The library is initialised once per process, however many services there are. After a failed
    // load the flag stays false, so the next Connect comes through here again and gets the stored
    // result of Load.
    static bool started = false;
    if (!started)
    {
        std::string error;
        if (!Strophe::Load(error))
        {
            ReportProblemOnce("Internet lobby: " + error);
            return false;
        }
        xmpp_initialize();
        started = true;
    }
    return true;
}
} // namespace

// The library's callbacks, with its signatures, handing over to the service.
struct XmppCallbacks
{
    static void Client(xmpp_conn_t* conn, xmpp_conn_event_t event, int error, xmpp_stream_error_t* streamError,
                       void* data)
    {
        auto* self = static_cast<XmppService*>(data);
        // A connection the service has given up is no longer m_conn, so its late events fall
        // through here and cannot disturb a newer login.
        if (conn != self->m_conn)
            return;
        if (event == XMPP_CONN_CONNECT)
            self->OnAuthenticated();
        else if (event == XMPP_CONN_DISCONNECT || event == XMPP_CONN_FAIL)
        {
            // This has to come before OnConnectionEnded, which resets m_online, one of the flags
            // NoteLoginEnd judges by. The value -1 stands for an end without a stream error.
            if (!self->m_authenticated)
                self->NoteLoginEnd(error, streamError ? static_cast<int>(streamError->type) : -1);
            self->OnConnectionEnded();
        }
    }

    // A server certificate the TLS library could not verify: never accepted, only noted, so that
    // the player can be told which certificate to trust. The check runs inside the library's run
    // of the service's own context.
    static int CertificateRefused(const xmpp_tlscert_t* cert, const char* const why)
    {
        // The library passes no user pointer to this handler, so the service is taken from the
        // thread's t_runningService, which RunFor sets around the library's run. Comparing the
        // contexts makes sure the certificate belongs to that service. Returning 0 refuses the
        // certificate.
        XmppService* self = t_runningService;
        if (self && cert && xmpp_tlscert_get_ctx(cert) == self->m_ctx)
        {
            self->m_certificateRefused = true;
            DbgDebugMsg(1, "Lobby: the server's certificate is not trusted (%s)\n", why ? why : "");
        }
        return 0;
    }

    // One function per kind of stanza: the library keeps a handler function only once.
    static int Message(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void* data)
    {
        auto* self = static_cast<XmppService*>(data);
        if (conn == self->m_conn)
            self->HandleStanza(stanza);
        // Returning 1 keeps the handler registered for the next stanza. Answer returns 0 instead,
        // because its handler is bound to one id and has done its work after one answer.
        return 1;
    }

    static int Presence(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void* data)
    {
        auto* self = static_cast<XmppService*>(data);
        if (conn == self->m_conn)
            self->HandleStanza(stanza);
        return 1;
    }

    static int Answer(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void* data)
    {
        // Answers that come in while a connection is being closed are no longer this service's.
        auto* self = static_cast<XmppService*>(data);
        if (conn == self->m_conn)
            self->HandleIqAnswer(stanza);
        return 0;
    }

    static int RefreshTimer(xmpp_conn_t* conn, void* data)
    {
        auto* self = static_cast<XmppService*>(data);
        // Returning 1 below keeps the timer running for as long as the connection exists. A round
        // is skipped inside AskRooms while the previous question is still open.
        if (conn == self->m_conn && self->m_online)
            self->AskRooms();
        return 1;
    }

    // In-band registration: a raw stream, TLS first, then the register request, then the stream
    // is closed and the login starts on a connection of its own.
    static void Register(xmpp_conn_t* conn, xmpp_conn_event_t event, int, xmpp_stream_error_t*, void* data)
    {
        auto* self = static_cast<XmppService*>(data);
        if (conn != self->m_conn)
            return;
        // Goes through two streams on one connection. The raw connection opens the first, whose
        // features lead to TLS; RegisterTls then opens a second one, the connect event comes again
        // and the features handler is added anew, this time on an encrypted stream.
        if (event == XMPP_CONN_RAW_CONNECT)
            xmpp_conn_open_stream_default(conn);
        else if (event == XMPP_CONN_CONNECT)
            xmpp_handler_add(conn, RegisterFeatures, XMPP_NS_STREAMS, "features", nullptr, data);
        else
        {
            // Whatever became of the registration (done, or the account exists, or refused),
            // the login itself decides.
            self->m_registering = false;
            // RunFor picks this flag up after the library has returned, so the login's connection
            // is not made from inside a callback of the one that is ending.
            self->m_startClientAfterRegistering = true;
        }
    }

    // Runs once for the features of the plain stream and once for those of the encrypted one. The
    // first time it asks for TLS, the second time it sends the account name and the password in a
    // register request. It returns 0 each time, since Register adds it again for a new stream.
    static int RegisterFeatures(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void* data)
    {
        auto* self = static_cast<XmppService*>(data);
        xmpp_ctx_t* ctx = self->m_ctx;
        if (!xmpp_conn_is_secured(conn))
        {
            // The password goes only over an encrypted stream: TLS or nothing.
            xmpp_stanza_t* starttls = xmpp_stanza_get_child_by_name_and_ns(stanza, "starttls", XMPP_NS_TLS);
            if (!starttls)
            {
                // Closing the connection ends in the last branch of Register, so the normal login
                // is still tried on a connection of its own, and its outcome is what the player
                // gets to see.
                xmpp_disconnect(conn);
                return 0;
            }
            xmpp_handler_add(conn, RegisterTls, XMPP_NS_TLS, nullptr, nullptr, data);
            xmpp_stanza_t* ask = XmppElement(ctx, "starttls", XMPP_NS_TLS);
            xmpp_send(conn, ask);
            xmpp_stanza_release(ask);
            return 0;
        }
        xmpp_stanza_t* iq = xmpp_iq_new(ctx, "set", "register1");
        xmpp_stanza_set_to(iq, self->m_settings.domain.c_str());
        xmpp_stanza_t* query = XmppElement(ctx, "query", XMPP_NS_REGISTER);
        XmppAddTextChild(ctx, query, "username", self->m_user);
        XmppAddTextChild(ctx, query, "password", self->m_password);
        XmppAdopt(iq, query);
        xmpp_id_handler_add(conn, RegisterAnswer, "register1", data);
        xmpp_send(conn, iq);
        xmpp_stanza_release(iq);
        return 0;
    }

    static int RegisterTls(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void*)
    {
        // After "proceed" the TLS handshake runs and the stream has to be opened again, because
        // what was negotiated in the clear no longer counts. Any other answer, or a failed
        // handshake, closes the connection before a password is sent.
        const char* name = xmpp_stanza_get_name(stanza);
        if (name && std::strcmp(name, "proceed") == 0 && xmpp_conn_tls_start(conn) == 0)
            xmpp_conn_open_stream_default(conn);
        else
            xmpp_disconnect(conn);
        return 0;
    }

    // Small stanzas go out at once (a turn's packets, a chat line), not held back to be joined
    // with the next write; a dead link is noticed by the system's keep-alive.
    static int Socket(xmpp_conn_t* conn, void* sock)
    {
        // The library hands over a pointer to the descriptor. The result of the first option is
        // not looked at, since without it small writes are merely delayed; the library gets the
        // result of the keep-alive setup.
        const int fd = *static_cast<int*>(sock);
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        return xmpp_sockopt_cb_keepalive(conn, sock);
    }

    static int RegisterAnswer(xmpp_conn_t* conn, xmpp_stanza_t*, void*)
    {
        // The answer is not read, because success and refusal lead to the same next step: the
        // stream closes and the login is tried.
        xmpp_disconnect(conn);
        return 0;
    }
};

XmppSettings XmppSettings::FromEnvironment()
{
    XmppSettings settings;
    // The server and the conference domain are derived from the domain unless they are set
    // themselves: a domain D gives the server D and rooms at "conference.D". The domain therefore
    // has to be read first.
    settings.domain = XmppEnvironmentValue("PARVELLA_LOBBY_DOMAIN", "localhost");
    settings.server = XmppEnvironmentValue("PARVELLA_LOBBY_SERVER", settings.domain);
    const std::string port = XmppEnvironmentValue("PARVELLA_LOBBY_PORT", "5222");
    // A text that is no number becomes 0 here, and Connect refuses a port of 0.
    settings.port = std::atoi(port.c_str());
    settings.mucDomain = XmppEnvironmentValue("PARVELLA_LOBBY_MUC", "conference." + settings.domain);
    settings.caFile = XmppEnvironmentValue("PARVELLA_LOBBY_CAFILE", "");
    settings.searchService = XmppEnvironmentValue("PARVELLA_LOBBY_SEARCH", "");
    return settings;
}

XmppService::XmppService() : XmppService(XmppSettings::FromEnvironment()) {}

XmppService::XmppService(const XmppSettings& settings) : m_settings(settings)
{
    m_channel = 1;
}

XmppService::~XmppService()
{
    // The order matters: Disconnect parks the open connection in m_ended, the parked connections
    // are released, and the context goes last because the connections were made from it.
    Disconnect();
    ReleaseEndedConnections();
    if (m_ctx)
        xmpp_ctx_free(m_ctx);
}

// ----- The connection -----

bool XmppService::Connect()
{
    // Nothing goes over the network here. The settings are checked, the library and its context
    // are prepared, and the wish to connect is noted; the connection itself is made by StartLogin.
    // IsConnected can therefore say true before a server has been reached.
    if (m_settings.domain.empty() || m_settings.server.empty() || m_settings.mucDomain.empty() ||
        m_settings.port <= 0 || m_settings.port > 65535)
        return false;
    // The context outlives Disconnect and serves later logins; the destructor frees it. It stays
    // null when the library could not be loaded, and the call then returns false.
    if (!m_ctx)
    {
        // No logger: the library's trace would show the registration's password.
        if (XmppLibraryStart())
            m_ctx = xmpp_ctx_new(nullptr, nullptr);
    }
    m_connectAsked = m_ctx != nullptr;
    return m_connectAsked;
}

void XmppService::Disconnect()
{
    // Leaving sends stanzas, so it has to happen while the connection still works. A game hosted
    // here is closed by it, which lets its members know before the stream ends.
    if (m_conn && m_online)
    {
        LeaveGame();
        LeaveRoom();
    }
    if (m_conn)
    {
        xmpp_conn_t* conn = m_conn;
        // Its callbacks no longer see it as this service's connection: the ending is this call's.
        m_conn = nullptr;
        if (!xmpp_conn_is_disconnected(conn))
        {
            xmpp_disconnect(conn);
            // Let the closing of the stream reach the server, briefly.
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            // Runs the library in steps of up to 10 ms and gives up after about 300 ms, so a
            // server that does not answer holds up the program only that long.
            while (!xmpp_conn_is_disconnected(conn) && std::chrono::steady_clock::now() < end)
                xmpp_run_once(m_ctx, 10);
        }
        m_ended.push_back(conn);
    }
    ReleaseEndedConnections();
    m_online = false;
    m_contactsOnline.clear();
    m_authenticated = false;
    m_registering = false;
    m_startClientAfterRegistering = false;
    m_connectAsked = false;
    m_offlineSession = false;
    m_offlineFeed.clear();
    ForgetPassword();
    // An entry with a stanza is an answer that arrived but was not collected by AskAndWait yet. It
    // is a copy this service owns, so it is released; an empty entry is a question still open.
    for (auto& answer : m_answers)
        if (answer.second)
            xmpp_stanza_release(answer.second);
    m_answers.clear();
    m_rooms.clear();
    m_room = JoinedRoom();
    m_gameRoom = JoinedRoom();
    m_gameName.clear();
    m_gameHost = false;
}

bool XmppService::IsConnected()
{
    return m_connectAsked;
}

bool XmppService::IsValidUserName(const std::string& name)
{
    // The characters allowed below are all single bytes, so the limit in bytes is also one in
    // characters. Addresses are built by joining a name with "@" and the domain; since neither "@"
    // nor "/" passes, such an address cannot be split at another place.
    if (name.empty() || name.size() > NetworkService::kPlayerNameSize - 1)
        return false;
    for (unsigned char c : name)
    {
        // Letters, digits, '.', '-' and '_' only: a name the server keeps as it is (but for its
        // case), so that the nick in a room and the account behind it are seen to be the same.
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '.' && c != '-' && c != '_')
            return false;
    }
    return true;
}

bool XmppService::Login(const std::string& user, const std::string& password)
{
    return StartLogin(user, password, false);
}

bool XmppService::LoginCreatingAccount(const std::string& user, const std::string& password)
{
    return StartLogin(user, password, true);
}

// The result says whether an attempt is under way, not whether it succeeded: that shows later in
// IsAuthenticated or IsFailedValidation while RunFor is pumped. When the name, the password or the
// start of the connection is at fault, m_failed and m_loginFailure hold the reason at once.
bool XmppService::StartLogin(const std::string& user, const std::string& password, bool createAccount)
{
    if (!m_connectAsked && !Connect())
        return false;
    // One connection at a time: a second login has to wait until the first has ended or Disconnect
    // was called. The failure of an earlier attempt is left as it is in this case.
    if (m_conn)
        return false;
    m_loginFailure = LOGIN_FAILURE_NONE;
    m_certificateRefused = false;
    if (!IsValidUserName(user) || password.empty() || password.size() > 256)
    {
        // Nothing is sent: no server could take this name, or the password is none the server
        // could have.
        m_failed = true;
        m_loginFailure = IsValidUserName(user) ? LOGIN_FAILURE_REFUSED : LOGIN_FAILURE_BAD_NAME;
        return false;
    }
    m_user = user;
    // Client ids given in an earlier login mean nothing in this one. The call reads m_user, so it
    // has to follow the assignment; it gives the player's own account the first id.
    RestartClientIds();
    m_password = password;
    m_failed = false;
    m_authenticated = false;
    const bool started = createAccount ? StartRegistration() : StartClientConnection();
    if (!started)
    {
        ForgetPassword();
        m_failed = true;
        m_loginFailure = LOGIN_FAILURE_NO_SERVER;
    }
    return started;
}

// Serves a plain login and, called from RunFor, the login after a registration. The two progress
// flags start at false, so that NoteLoginEnd judges this connection and not one before it.
bool XmppService::StartClientConnection()
{
    m_loginReached = false;
    m_loginSecured = false;
    m_conn = xmpp_conn_new(m_ctx);
    if (!m_conn)
        return false;
    // TLS is required: the SASL login (SCRAM where offered) then runs inside it; a server that
    // does not offer TLS is refused, so no password goes out in the clear.
    xmpp_conn_set_flags(m_conn, XMPP_CONN_FLAG_MANDATORY_TLS);
    xmpp_conn_set_sockopt_callback(m_conn, XmppCallbacks::Socket);
    xmpp_conn_set_certfail_handler(m_conn, XmppCallbacks::CertificateRefused);
    if (!m_settings.caFile.empty())
        xmpp_conn_set_cafile(m_conn, m_settings.caFile.c_str());
    // No resource is named, so the server assigns one. The full address is known from the library
    // once it is bound, and HandleStanza compares the login's first presence with that.
    const std::string jid = m_user + "@" + m_settings.domain;
    xmpp_conn_set_jid(m_conn, jid.c_str());
    // Converted in the same way as in the registration request, whose text goes through
    // XmppAddText. Otherwise a password with letters outside ASCII could differ in bytes from the
    // one the account was made with.
    xmpp_conn_set_pass(m_conn, XmppWire::WireText(m_password).c_str());
    // Success here means that connecting has begun; how it ends is told to the Client callback. On
    // failure the connection is parked and m_conn is null again, so that another login can start.
    if (xmpp_connect_client(m_conn, m_settings.server.c_str(), static_cast<unsigned short>(m_settings.port),
                            XmppCallbacks::Client, this) != XMPP_EOK)
    {
        m_ended.push_back(m_conn);
        m_conn = nullptr;
        return false;
    }
    return true;
}

bool XmppService::StartRegistration()
{
    m_conn = xmpp_conn_new(m_ctx);
    if (!m_conn)
        return false;
    if (!m_settings.caFile.empty())
        xmpp_conn_set_cafile(m_conn, m_settings.caFile.c_str());
    // The domain alone is given, without an account, because nobody logs in on this stream.
    xmpp_conn_set_jid(m_conn, m_settings.domain.c_str());
    xmpp_conn_set_sockopt_callback(m_conn, XmppCallbacks::Socket);
    // While this is set, RunFor does not count the progress of the connection as progress of a
    // login. It is set before connecting, and Register clears it when the stream ends.
    m_registering = true;
    if (xmpp_connect_raw(m_conn, m_settings.server.c_str(), static_cast<unsigned short>(m_settings.port),
                         XmppCallbacks::Register, this) != XMPP_EOK)
    {
        m_registering = false;
        m_ended.push_back(m_conn);
        m_conn = nullptr;
        return false;
    }
    return true;
}

void XmppService::ForgetPassword()
{
    // Overwritten before it is let go, so the text does not stay in freed memory.
    std::fill(m_password.begin(), m_password.end(), '\0');
    m_password.clear();
    // The library holds its own copy of the password for the connection; it is replaced by an
    // empty one.
    if (m_conn)
        xmpp_conn_set_pass(m_conn, "");
}

void XmppService::OnAuthenticated()
{
    // Logged in; the login counts as done once the server shows this connection present (its
    // own presence comes back), so that others can reach it from then on.
    m_online = true;
    ForgetPassword();
    // The handlers are in place before the first presence goes out, because the echo of that
    // presence is what completes the login in HandleStanza.
    xmpp_handler_add(m_conn, XmppCallbacks::Message, nullptr, "message", nullptr, this);
    xmpp_handler_add(m_conn, XmppCallbacks::Presence, nullptr, "presence", nullptr, this);
    // Present, so that invitations and private lines reach this connection.
    xmpp_stanza_t* presence = xmpp_presence_new(m_ctx);
    xmpp_send(m_conn, presence);
    xmpp_stanza_release(presence);
    // The contacts.
    const std::string id = "roster" + std::to_string(m_nextId++);
    xmpp_stanza_t* iq = xmpp_iq_new(m_ctx, "get", id.c_str());
    XmppAdopt(iq, XmppElement(m_ctx, "query", XmppWire::kRosterNs));
    m_answers[id] = nullptr;
    xmpp_id_handler_add(m_conn, XmppCallbacks::Answer, id.c_str(), this);
    xmpp_send(m_conn, iq);
    xmpp_stanza_release(iq);
    // The account's vCard, so that the user directory finds the player by name (see HandleOwnVCard).
    const std::string cardId = "mycard" + std::to_string(m_nextId++);
    iq = xmpp_iq_new(m_ctx, "get", cardId.c_str());
    XmppAdopt(iq, XmppElement(m_ctx, "vCard", XmppWire::kVCardNs));
    xmpp_id_handler_add(m_conn, XmppCallbacks::Answer, cardId.c_str(), this);
    xmpp_send(m_conn, iq);
    xmpp_stanza_release(iq);
    m_vcardState = VCARD_ASKED;
    AskRooms();
    xmpp_timed_handler_add(m_conn, XmppCallbacks::RefreshTimer, kRoomRefreshMs, this);
}

// Called from the library's callback, so the connection is parked in m_ended for RunFor to
// release. An end before the login was complete counts as a failed login; a later one is reported
// as a lost connection. The wish to connect stays set, so a new login needs no Connect.
void XmppService::OnConnectionEnded()
{
    if (!m_authenticated)
        m_failed = true;
    else if (m_online)
        QueueTextEvent(NETEVENT_SERVER_ERROR, 0,
                       XmppProgramText(kTextConnectionLost, "The connection to the lobby server was lost."));
    m_online = false;
    m_contactsOnline.clear();
    m_authenticated = false;
    ForgetPassword();
    if (m_conn)
    {
        m_ended.push_back(m_conn);
        m_conn = nullptr;
    }
    // Read before the rooms are reset. The event is queued after the reset, so that whoever asks
    // for the players in answer to it finds the empty rooms.
    const bool wasInRoom = m_room.state != JoinedRoom::NONE || m_gameRoom.state != JoinedRoom::NONE;
    m_room = JoinedRoom();
    m_gameRoom = JoinedRoom();
    m_gameName.clear();
    m_gameHost = false;
    m_searches.clear();
    m_vcardState = VCARD_NONE;
    if (wasInRoom)
        QueueEvent(NETEVENT_PLAYERS_CHANGED);
}

// Derives one reason for a failed login from how far it got, and keeps the first reason found. The
// certificate is asked about first, because its refusal would otherwise look like an end before
// encryption. For example, a connection that was reached but never encrypted gives
// LOGIN_FAILURE_ENDED, one never reached LOGIN_FAILURE_NO_SERVER. Being online here means the
// account was accepted but its own presence had not come back.
void XmppService::NoteLoginEnd(int error, int streamError)
{
    if (m_loginFailure != LOGIN_FAILURE_NONE)
        return;
    if (m_certificateRefused)
        m_loginFailure = LOGIN_FAILURE_UNTRUSTED;
    else if (m_online)
        m_loginFailure = LOGIN_FAILURE_ENDED;
    else if (m_loginSecured)
        // Inside TLS only the login itself is left to fail: the server closes the stream when it
        // refuses the name or the password (with not-authorized, or with no stream error at all).
        m_loginFailure = streamError < 0 || streamError == XMPP_SE_NOT_AUTHORIZED ? LOGIN_FAILURE_REFUSED
                                                                                 : LOGIN_FAILURE_ENDED;
    else if (!m_loginReached)
        m_loginFailure = LOGIN_FAILURE_NO_SERVER;
    else
        m_loginFailure = LOGIN_FAILURE_ENDED;
    DbgDebugMsg(1, "Lobby: the login ended (socket error %d, stream error %d, %s, %s): failure %d\n", error,
                streamError, m_loginReached ? "connected" : "never connected",
                m_loginSecured ? "encrypted" : "not encrypted", static_cast<int>(m_loginFailure));
}

std::string XmppService::GetServerAddress()
{
    return m_settings.server + ":" + std::to_string(m_settings.port);
}

void XmppService::ReleaseEndedConnections()
{
    for (xmpp_conn_t* conn : m_ended)
        xmpp_conn_release(conn);
    m_ended.clear();
}

// Starts a session without a network. A connection object is made but not connected, so the
// handlers and stanzas have something to belong to, and incoming stanzas are taken from
// m_offlineFeed. The own presence does not come back from a server here, so m_authenticated is set
// directly after OnAuthenticated.
bool XmppService::StartOfflineSession(const std::string& user)
{
    Disconnect();
    if (!IsValidUserName(user) || !Connect())
        return false;
    m_conn = xmpp_conn_new(m_ctx);
    if (!m_conn)
        return false;
    m_offlineSession = true;
    m_offlineFeed.clear();
    m_user = user;
    RestartClientIds();
    const std::string jid = user + "@" + m_settings.domain + "/offline";
    xmpp_conn_set_jid(m_conn, jid.c_str());
    OnAuthenticated();
    m_authenticated = true;
    return true;
}

// What the library does with a stanza that arrives: an iq to the handler of its id, a message or
// a presence to the lobby's handler.
void XmppService::DeliverNextOffline()
{
    if (m_offlineFeed.empty())
        return;
    // One stanza is handled per call, and it leaves the queue first: TakeLeftMemberships at the
    // end may wait for an answer and come back into this method, which must then find the next
    // stanza. Text that cannot be parsed is dropped.
    const std::string xml = std::move(m_offlineFeed.front());
    m_offlineFeed.pop_front();
    xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(m_ctx, xml.c_str());
    if (!stanza)
        return;
    const char* name = xmpp_stanza_get_name(stanza);
    if (m_conn && name && std::strcmp(name, "iq") == 0)
        HandleIqAnswer(stanza);
    else if (m_conn && name && (std::strcmp(name, "message") == 0 || std::strcmp(name, "presence") == 0))
        HandleStanza(stanza);
    xmpp_stanza_release(stanza);
    if (!m_membershipsToTake.empty())
        TakeLeftMemberships();
}

bool XmppService::IsAuthenticated()
{
    return m_authenticated;
}

bool XmppService::IsFailedValidation()
{
    return m_failed;
}

void XmppService::Poll()
{
    RunFor(0);
}

// Drives the connection and then does what must not happen inside the library's callbacks: noting
// the login's progress, taking memberships away, starting the login after a registration and
// releasing ended connections. It can be entered again from within, because TakeLeftMemberships
// waits for answers through WaitUntil. An offline session takes one stanza from its feed instead.
void XmppService::RunFor(int ms)
{
    if (!m_ctx)
        return;
    if (m_offlineSession)
    {
        DeliverNextOffline();
        return;
    }
    // Saved and put back, so that a nested run leaves the outer run's service in place for the
    // certificate check.
    XmppService* const outer = t_runningService;
    t_runningService = this;
    xmpp_run_once(m_ctx, static_cast<unsigned long>(ms));
    t_runningService = outer;
    // How far the login's connection got, for the reason it may fail later.
    if (m_conn && !m_registering && !m_authenticated)
    {
        // Both flags stay true once they were, because at the time a login fails its connection is
        // already down and could no longer be asked.
        m_loginReached = m_loginReached || xmpp_conn_is_connected(m_conn) != 0;
        m_loginSecured = m_loginSecured || xmpp_conn_is_secured(m_conn) != 0;
    }
    if (!m_membershipsToTake.empty())
        TakeLeftMemberships();
    if (m_startClientAfterRegistering)
    {
        // The registration's stream has ended (outside its callbacks now): log in.
        m_startClientAfterRegistering = false;
        // This is the registration's connection. It has to leave m_conn first, since
        // StartClientConnection puts the new one there.
        if (m_conn)
        {
            m_ended.push_back(m_conn);
            m_conn = nullptr;
        }
        if (!StartClientConnection())
        {
            ForgetPassword();
            m_failed = true;
            m_loginFailure = LOGIN_FAILURE_NO_SERVER;
        }
    }
    // A connection is let go only here, never inside its own callbacks.
    if (!m_ended.empty())
        ReleaseEndedConnections();
}

// Pumps the library until the condition holds, the time is up, the connection is lost or an
// offline feed has run dry. Handlers run in the meantime, so pointers to occupants or rooms taken
// before a call may no longer be valid after it. Without a login it does not wait at all.
bool XmppService::WaitUntil(const std::function<bool()>& done, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done())
    {
        if (!m_online || std::chrono::steady_clock::now() >= end || (m_offlineSession && m_offlineFeed.empty()))
            return done();
        RunFor(10);
    }
    return true;
}

// ----- Questions to the server -----

bool XmppService::AskAndWait(xmpp_stanza_t* iq, std::string* condition)
{
    // Takes over the caller's reference to the stanza in every case, so the caller must not use or
    // release it afterwards. False stands for an error, no answer in time or no connection; the
    // condition text is filled for the first two and left alone for the third.
    if (!m_online)
    {
        xmpp_stanza_release(iq);
        return false;
    }
    const std::string id = "q" + std::to_string(m_nextId++);
    xmpp_stanza_set_id(iq, id.c_str());
    // An empty entry means asked and not yet answered. HandleIqAnswer puts a copy of the answer
    // here, which this method releases after reading it.
    m_answers[id] = nullptr;
    xmpp_id_handler_add(m_conn, XmppCallbacks::Answer, id.c_str(), this);
    xmpp_send(m_conn, iq);
    xmpp_stanza_release(iq);
    // The entry is looked up anew each time instead of through an iterator, because handlers may
    // add and remove entries of the map during the wait.
    WaitUntil([&] { return m_answers[id] != nullptr; }, kAnswerWaitMs);
    xmpp_stanza_t* answer = m_answers[id];
    m_answers.erase(id);
    if (!answer)
    {
        // With its handler and its entry gone, an answer that comes too late reaches nothing. The
        // connection is tested because it may have been lost during the wait.
        if (m_conn)
            xmpp_id_handler_delete(m_conn, XmppCallbacks::Answer, id.c_str());
        if (condition)
            *condition = "remote-server-timeout";
        return false;
    }
    const char* type = xmpp_stanza_get_type(answer);
    const bool ok = type && std::strcmp(type, "result") == 0;
    if (!ok && condition)
        *condition = XmppErrorCondition(answer);
    xmpp_stanza_release(answer);
    return ok;
}

// Finds the question an answer belongs to by its id: a directory search, one of the fixed
// prefixes, the room list, a room's details, and last a question AskAndWait is waiting on. An
// answer that matches none of these, such as one whose wait has run out, is dropped.
void XmppService::HandleIqAnswer(xmpp_stanza_t* stanza)
{
    const char* idText = xmpp_stanza_get_id(stanza);
    if (!idText)
        return;
    const std::string id = idText;
    const char* type = xmpp_stanza_get_type(stanza);
    const bool ok = type && std::strcmp(type, "result") == 0;
    if (auto search = m_searches.find(id); search != m_searches.end())
    {
        // Taken out of the map before it is handled, so the search is settled whatever the answer
        // contains, and it no longer counts towards the limit of pending searches.
        PendingSearch pending = std::move(search->second);
        m_searches.erase(search);
        HandleSearchAnswer(stanza, pending);
        return;
    }
    if (id.compare(0, 6, "mycard") == 0)
    {
        HandleOwnVCard(stanza, ok);
        return;
    }
    if (id.compare(0, 7, "cardset") == 0)
    {
        // A refusal leaves the player out of the directory, nothing more.
        m_vcardState = ok ? VCARD_PUBLISHED : VCARD_REFUSED;
        return;
    }
    if (id.compare(0, 6, "roster") == 0)
    {
        m_answers.erase(id);
        xmpp_stanza_t* query = ok ? xmpp_stanza_get_child_by_name(stanza, "query") : nullptr;
        // The contacts are rebuilt from the answer. Entries of another domain or with a name the
        // program does not accept are left out, and the list stops at 500, the same limit
        // SetContact keeps.
        m_contacts.clear();
        for (xmpp_stanza_t* item = query ? xmpp_stanza_get_children(query) : nullptr; item;
             item = xmpp_stanza_get_next(item))
        {
            XmppWire::Jid jid;
            const char* name = xmpp_stanza_is_tag(item) ? xmpp_stanza_get_name(item) : nullptr;
            if (name && std::strcmp(name, "item") == 0 &&
                XmppWire::SplitJid(xmpp_stanza_get_attribute(item, "jid"), jid) &&
                XmppSameName(jid.domain, m_settings.domain) && IsValidUserName(jid.node) &&
                m_contacts.size() < 500)
            {
                m_contacts.push_back(jid.node);
                // A contact kept before its online status was asked for is asked now.
                const char* subscription = xmpp_stanza_get_attribute(item, "subscription");
                const char* ask = xmpp_stanza_get_attribute(item, "ask");
                // A subscription of "to" or "both" means the server already sends this player the
                // contact's presence. An "ask" of "subscribe" means a request is still waiting for
                // the contact's consent, so it is not repeated at each login.
                const bool seen = subscription && (std::strcmp(subscription, "to") == 0 ||
                                                   std::strcmp(subscription, "both") == 0);
                if (!seen && !(ask && std::strcmp(ask, "subscribe") == 0))
                    SendSubscription(jid.node, "subscribe");
            }
        }
        return;
    }
    if (id == m_roomsQueryId)
    {
        // Cleared even when the answer is an error, because AskRooms sends nothing while an id
        // stands here; otherwise the list would never be asked for again on this connection.
        m_roomsQueryId.clear();
        if (!ok)
            return;
        std::vector<RoomInfo> rooms;
        xmpp_stanza_t* query = xmpp_stanza_get_child_by_name(stanza, "query");
        for (xmpp_stanza_t* item = query ? xmpp_stanza_get_children(query) : nullptr; item;
             item = xmpp_stanza_get_next(item))
        {
            XmppWire::Jid jid;
            RoomInfo info;
            // Rooms of another domain and nodes that ParseRoomNode does not take are skipped, so
            // rooms made by other programs on the same server stay out of the list. No more than
            // 1000 are kept.
            if (!xmpp_stanza_is_tag(item) || !XmppWire::SplitJid(xmpp_stanza_get_attribute(item, "jid"), jid) ||
                !XmppSameName(jid.domain, m_settings.mucDomain) ||
                !XmppWire::ParseRoomNode(jid.node, info.channel, info.name) || rooms.size() >= 1000)
                continue;
            info.node = jid.node;
            info.name = XmppWire::CutText(info.name, kRoomNameSize - 1);
            // Keep what is known of a room until its own answer comes.
            for (const RoomInfo& old : m_rooms)
                if (old.node == info.node)
                {
                    info.occupants = old.occupants;
                    info.password = old.password;
                }
            rooms.push_back(info);
        }
        std::sort(rooms.begin(), rooms.end(),
                  [](const RoomInfo& a, const RoomInfo& b) { return a.name < b.name; });
        // Both lists are sorted by name, so comparing the nodes place by place finds a room that
        // was added, removed or exchanged. An event is queued just for such a change, not for each
        // refresh.
        bool changed = rooms.size() != m_rooms.size();
        for (size_t i = 0; !changed && i < rooms.size(); ++i)
            changed = rooms[i].node != m_rooms[i].node;
        m_rooms = std::move(rooms);
        // The room list tells neither occupants nor password, so each room is asked for its
        // details. Those answers come later and one by one; m_infoQueries remembers which node an
        // id was sent for.
        for (const RoomInfo& room : m_rooms)
        {
            const std::string infoId = "info" + std::to_string(m_nextId++);
            xmpp_stanza_t* iq = xmpp_iq_new(m_ctx, "get", infoId.c_str());
            xmpp_stanza_set_to(iq, RoomJid(room.node).c_str());
            XmppAdopt(iq, XmppElement(m_ctx, "query", XmppWire::kDiscoInfoNs));
            m_infoQueries[infoId] = room.node;
            xmpp_id_handler_add(m_conn, XmppCallbacks::Answer, infoId.c_str(), this);
            xmpp_send(m_conn, iq);
            xmpp_stanza_release(iq);
        }
        if (changed)
            QueueEvent(NETEVENT_ROOMS_CHANGED);
        return;
    }
    if (auto info = m_infoQueries.find(id); info != m_infoQueries.end())
    {
        // Copied before the entry is erased, because the text goes away with it.
        const std::string node = info->second;
        m_infoQueries.erase(info);
        if (!ok)
            return;
        xmpp_stanza_t* query = xmpp_stanza_get_child_by_name(stanza, "query");
        bool password = false;
        // Stays at -1 when the server gives no number of occupants; max turns that into 0 before
        // it is stored.
        int occupants = -1;
        for (xmpp_stanza_t* c = query ? xmpp_stanza_get_children(query) : nullptr; c; c = xmpp_stanza_get_next(c))
        {
            const char* name = xmpp_stanza_is_tag(c) ? xmpp_stanza_get_name(c) : nullptr;
            if (!name)
                continue;
            const char* var = xmpp_stanza_get_attribute(c, "var");
            if (std::strcmp(name, "feature") == 0 && var && std::strcmp(var, "muc_passwordprotected") == 0)
                password = true;
            if (std::strcmp(name, "x") != 0)
                continue;
            for (xmpp_stanza_t* field = xmpp_stanza_get_children(c); field; field = xmpp_stanza_get_next(field))
            {
                const char* fieldVar = xmpp_stanza_is_tag(field) ? xmpp_stanza_get_attribute(field, "var") : nullptr;
                if (!fieldVar || std::strcmp(fieldVar, "muc#roominfo_occupants") != 0)
                    continue;
                xmpp_stanza_t* value = xmpp_stanza_get_child_by_name(field, "value");
                char* text = value ? xmpp_stanza_get_text(value) : nullptr;
                // At most 6 characters are accepted, so the largest number is 999999 and atoi
                // stays within the range of an int. The text is the library's memory and goes back
                // to it below.
                if (text && std::strlen(text) <= 6)
                    occupants = std::atoi(text);
                if (text)
                    xmpp_free(m_ctx, text);
            }
        }
        for (RoomInfo& room : m_rooms)
        {
            if (room.node != node)
                continue;
            const int count = std::max(0, occupants);
            // Each refresh brings the details of each room again, so an event is queued for a real
            // difference only.
            if (room.password != password || room.occupants != count)
            {
                room.password = password;
                room.occupants = count;
                QueueEvent(NETEVENT_ROOMS_CHANGED);
            }
        }
        return;
    }
    // The stanza belongs to the library and ends with the callback, so a copy is kept for
    // AskAndWait. An entry that already holds an answer is not overwritten, which would lose the
    // first copy.
    auto waiting = m_answers.find(id);
    if (waiting != m_answers.end() && !waiting->second)
        waiting->second = xmpp_stanza_copy(stanza);
}

// Sees to it that the account's vCard names the player as its nickname. A card that already does
// is left alone; otherwise a new one is sent, built from the old fields and the nickname. The
// answer to that comes back under the "cardset" prefix and settles m_vcardState as published or
// refused.
void XmppService::HandleOwnVCard(xmpp_stanza_t* stanza, bool ok)
{
    std::string nickname;
    const bool hasCard = XmppWire::ReadVCardNickname(stanza, nickname);
    if (hasCard && nickname == m_user)
    {
        m_vcardState = VCARD_CURRENT;
        return;
    }
    // Published where the server holds no vCard (an empty answer or item-not-found) or one with
    // another nickname; any other refusal is a server without vCards, where publishing is no use.
    if (!hasCard && !ok && XmppErrorCondition(stanza) != "item-not-found")
    {
        m_vcardState = VCARD_REFUSED;
        return;
    }
    xmpp_stanza_t* card = XmppElement(m_ctx, "vCard", XmppWire::kVCardNs);
    // The rest of a vCard the player has is kept as it is.
    xmpp_stanza_t* old =
        hasCard ? xmpp_stanza_get_child_by_name_and_ns(stanza, "vCard", XmppWire::kVCardNs) : nullptr;
    int kept = 0;
    for (xmpp_stanza_t* c = old ? xmpp_stanza_get_children(old) : nullptr; c && kept < 200;
         c = xmpp_stanza_get_next(c))
    {
        const char* name = xmpp_stanza_is_tag(c) ? xmpp_stanza_get_name(c) : nullptr;
        if (!name || std::strcmp(name, "NICKNAME") == 0)
            continue;
        // The new card takes a copy, because the original is part of the stanza being handled and
        // goes away with it. The old nickname was passed over above, so the card ends up with one.
        // At most 200 fields are carried over.
        XmppAdopt(card, xmpp_stanza_copy(c));
        ++kept;
    }
    XmppAddTextChild(m_ctx, card, "NICKNAME", m_user);
    const std::string id = "cardset" + std::to_string(m_nextId++);
    xmpp_stanza_t* iq = xmpp_iq_new(m_ctx, "set", id.c_str());
    XmppAdopt(iq, card);
    xmpp_id_handler_add(m_conn, XmppCallbacks::Answer, id.c_str(), this);
    xmpp_send(m_conn, iq);
    xmpp_stanza_release(iq);
    m_vcardState = VCARD_PUBLISHING;
}

// One question at a time: the id stays set until its answer comes, so the timer and the methods
// that change rooms can call this without piling up requests.
void XmppService::AskRooms()
{
    if (!m_online || !m_roomsQueryId.empty())
        return;
    m_roomsQueryId = "rooms" + std::to_string(m_nextId++);
    xmpp_stanza_t* iq = xmpp_iq_new(m_ctx, "get", m_roomsQueryId.c_str());
    xmpp_stanza_set_to(iq, m_settings.mucDomain.c_str());
    XmppAdopt(iq, XmppElement(m_ctx, "query", XmppWire::kDiscoItemsNs));
    xmpp_id_handler_add(m_conn, XmppCallbacks::Answer, m_roomsQueryId.c_str(), this);
    xmpp_send(m_conn, iq);
    xmpp_stanza_release(iq);
}

std::string XmppService::RoomJid(const std::string& node) const
{
    return node + "@" + m_settings.mucDomain;
}

std::string XmppService::RoomAddress(int channel, const std::string& room) const
{
    return RoomJid(XmppWire::RoomNode(channel, room));
}

std::string XmppService::GameAddress(const std::string& room, const std::string& game) const
{
    return RoomJid(XmppWire::GameNode(room, game));
}

// The text goes onto the stream as it is. XMPP ends a stream on XML that is not well formed, so
// the caller has to hand over a complete stanza.
void XmppService::SendRawStanza(const std::string& xml)
{
    if (m_online && m_conn)
        xmpp_send_raw(m_conn, xml.data(), xml.size());
}

// The condition is put in place of the first "%s" by replacement, so a translated text without
// that mark is shown unchanged.
void XmppService::ReportServerError(const std::string& condition)
{
    std::string text = XmppProgramText(kTextServerRefused, "The server refused the request (%s).");
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, condition);
    QueueTextEvent(NETEVENT_SERVER_ERROR, 0, text);
}

// ----- Received stanzas -----

const XmppService::Occupant* XmppService::JoinedRoom::Find(const std::string& name) const
{
    // An account the room vouches for first: an occupant without one can sit under any nick.
    for (const Occupant& occupant : occupants)
        if (occupant.vouched && XmppSameName(occupant.name, name))
            return &occupant;
    // The second pass accepts an occupant whose account the room does not show. A caller that
    // needs the account to be certain has to look at the vouched flag as well, as TakeOwners does.
    for (const Occupant& occupant : occupants)
        if (XmppSameName(occupant.name, name))
            return &occupant;
    return nullptr;
}

// Matches the sender of a stanza, which a room names by its nick. The nick and the player's name
// differ when the player joined under a spare nick.
const XmppService::Occupant* XmppService::JoinedRoom::FindNick(const std::string& nick) const
{
    for (const Occupant& occupant : occupants)
        if (XmppSameName(occupant.nick, nick))
            return &occupant;
    return nullptr;
}

// Like the other two lookups, this returns a pointer into the occupant list. It holds until the
// list changes, which can happen in any call that waits.
const XmppService::Occupant* XmppService::JoinedRoom::FindId(int id) const
{
    for (const Occupant& occupant : occupants)
        if (occupant.id == id)
            return &occupant;
    return nullptr;
}

// Completes the login when the connection's own presence comes back, then decodes the stanza and
// acts on its kind. Stanzas of a room count when the room's node is that of the lobby room or of
// the game's room and that room is in use, so echoes of a room left earlier have no effect.
void XmppService::HandleStanza(xmpp_stanza_t* stanza)
{
    if (!m_authenticated)
    {
        const char* name = xmpp_stanza_get_name(stanza);
        const char* from = xmpp_stanza_get_from(stanza);
        const char* self = m_conn ? xmpp_conn_get_bound_jid(m_conn) : nullptr;
        // The address has to equal the full bound one, resource included, so another connection of
        // the same account does not complete this login. A presence without a type is one that
        // says available.
        if (name && from && self && std::strcmp(name, "presence") == 0 && std::strcmp(from, self) == 0 &&
            !xmpp_stanza_get_type(stanza))
            m_authenticated = true;
    }
    const Incoming in = XmppWire::DecodeStanza(stanza, m_settings.domain, m_settings.mucDomain);
    const bool fromLobby = !in.roomNode.empty() && in.roomNode == m_room.node && m_room.state != JoinedRoom::NONE;
    const bool fromGame =
        !in.roomNode.empty() && in.roomNode == m_gameRoom.node && m_gameRoom.state != JoinedRoom::NONE;
    switch (in.kind)
    {
    case Incoming::PRESENCE:
        if (fromLobby || fromGame)
            HandlePresence(in);
        break;
    case Incoming::ROOM_ERROR:
    {
        JoinedRoom* room = fromGame ? &m_gameRoom : (fromLobby ? &m_room : nullptr);
        // During a join the error is the room's refusal. JoinMucRoomAs waits for the state to
        // change and passes the condition on, so nothing is shown to the player from here. In a
        // room already joined, the error answers something sent later and is reported.
        if (room && room->state == JoinedRoom::JOINING)
        {
            room->state = JoinedRoom::FAILED;
            room->condition = in.condition;
        }
        else if (room)
            ReportServerError(in.condition);
        break;
    }
    case Incoming::GROUP_CHAT:
    case Incoming::PRIVATE_CHAT:
        if (fromLobby || fromGame)
        {
            // A line is shown under the account the room vouches for, never under a bare nick.
            const Occupant* sender = (fromGame ? m_gameRoom : m_room).FindNick(in.nick);
            if (sender && sender->vouched)
                QueueTextEvent(NETEVENT_CHAT_LINE, in.kind == Incoming::PRIVATE_CHAT ? 1 : 0,
                               ChatLineText(sender->name, in.text));
            else
                DbgDebugMsg(1,
                            "Lobby: a chat line from %s was not shown: the room does not show its account\n",
                            in.nick.c_str());
        }
        else if (in.kind == Incoming::PRIVATE_CHAT && !in.fromUser.empty())
            QueueTextEvent(NETEVENT_CHAT_LINE, 1, ChatLineText(in.fromUser, in.text));
        break;
    case Incoming::PACKET:
    {
        // Only from a member of this game whom the room vouches for; the checks of the bytes
        // themselves are ReceivePacket's.
        const Occupant* sender = fromGame ? m_gameRoom.FindNick(in.nick) : nullptr;
        const int kind = NetworkPacket::KindOfTransmitData(in.bytes.data(), in.bytes.size());
        if (!sender || !sender->vouched)
        {
            TraceRefusal("Lobby", kind, sender ? sender->id : -1,
                         "%s, whose account the game's room does not show, sent it",
                         in.nick.empty() ? "an occupant of no name" : in.nick.c_str());
            break;
        }
        // The room gives this machine's own packets back to it: nothing another machine sent.
        if (sender->id == OwnClientId())
            break;
        // A copy, because TakeOwners exchanges the machine ids inside it for the ones valid here.
        std::vector<uint8_t> bytes = in.bytes;
        std::string why;
        if (TakeOwners(bytes, in.owners, why))
            ReceivePacket(sender->id, bytes.data(), bytes.size());
        else
            TraceRefusal("Lobby", kind, sender->id, "%s sent it, and %s", sender->name.c_str(), why.c_str());
        break;
    }
    case Incoming::SUBJECT:
        // The host writes the subject from its own m_gameState, so it does not read it back: an
        // older echo could otherwise undo a newer state.
        if (fromGame && !m_gameHost)
        {
            XmppWire::GameState state;
            if (!XmppWire::ParseGameState(in.text, state))
                break; // a subject that is not a game's state changes nothing
            // Set even when the state is the same as before, because JoinGame needs to know that a
            // subject has come and then leaves the state alone.
            m_gameSubjectSeen = true;
            if (!(state == m_gameState))
            {
                m_gameState = state;
                QueueEvent(NETEVENT_GAMES_CHANGED);
            }
        }
        break;
    case Incoming::INVITATION:
    {
        // With 32 invitations held, one for another game pushes out the first in the map's order,
        // which need not be the oldest. A second invitation to the same game replaces the first.
        if (m_invitations.size() >= 32 && !m_invitations.count(in.text))
            m_invitations.erase(m_invitations.begin());
        m_invitations[in.text] = Invitation{in.gameNode, in.password};
        QueueTextEvent(NETEVENT_INVITATION, 0, in.text);
        break;
    }
    case Incoming::USER_PRESENCE:
    case Incoming::SUBSCRIPTION:
        HandleContactPresence(in);
        break;
    case Incoming::IGNORED:
        break;
    }
}

// Keeps a room's list of occupants in step with the presences it sends. An unavailable one removes
// its nick, any other adds the occupant or replaces the record whole. The player's own presence
// also moves the state of the room, which JoinMucRoomAs is waiting for.
void XmppService::HandlePresence(const Incoming& in)
{
    const bool game = in.roomNode == m_gameRoom.node;
    JoinedRoom& room = game ? m_gameRoom : m_room;
    auto it = std::find_if(room.occupants.begin(), room.occupants.end(),
                           [&](const Occupant& o) { return XmppSameName(o.nick, in.nick); });
    // Remembered before the record is erased or replaced, since a player who stops announcing a
    // game changes the list of games too.
    const bool hadGame = it != room.occupants.end() && it->hasGame;
    if (in.unavailable)
    {
        if (it != room.occupants.end())
        {
            // A machine that leaves the running game cannot come back into it: the host takes
            // its membership away.
            if (game && m_gameHost && !m_gameState.open && !in.self && it->vouched &&
                it->affiliation == "member" &&
                std::none_of(room.leftMembers.begin(), room.leftMembers.end(),
                             [&](const std::string& account) { return XmppSameName(account, it->name); }))
            {
                // Noted twice. The entry in leftMembers makes IsGameMember refuse the player from
                // now on; the one in m_membershipsToTake makes RunFor tell the server later,
                // because this code runs inside a callback and cannot wait for an answer.
                room.leftMembers.push_back(it->name);
                m_membershipsToTake.emplace_back(room.node, it->name);
            }
            room.occupants.erase(it);
        }
        if (in.self)
        {
            // Removed from the room (kicked, or the game's room was closed by its host).
            const bool wasJoined = room.state == JoinedRoom::JOINED;
            // While a join is waiting, the room has to become FAILED rather than be reset: the
            // condition "gone" then reaches the caller.
            if (room.state == JoinedRoom::JOINING)
            {
                room.state = JoinedRoom::FAILED;
                room.condition = "gone";
            }
            else
                room = JoinedRoom();
            // The game's room is gone, so the lobby presence is sent again without a game. The
            // name is cleared first, because SendLobbyPresence reads it.
            if (game && wasJoined)
            {
                m_gameName.clear();
                m_gameHost = false;
                SendLobbyPresence();
            }
        }
        QueueEvent(game || hadGame ? NETEVENT_GAMES_CHANGED : NETEVENT_PLAYERS_CHANGED);
        if (!game)
            QueueEvent(NETEVENT_PLAYERS_CHANGED);
        return;
    }
    // Stays true once an own presence has said that the room shows its accounts. JoinMucRoom
    // leaves a room, other than a newly created one, where this is still false.
    if (in.self)
        room.showsAccounts = room.showsAccounts || in.showsAccounts;
    Occupant occupant;
    occupant.nick = in.nick;
    // A player is the account the room shows, whatever nick it sits under (another account may
    // hold the account's own name as its nick). A second connection of an account already here
    // is not a second player.
    occupant.vouched = !in.realUser.empty();
    // The name shown is that of the account and not of the nick: an account birdie that sits under
    // the nick "birdie#1a2b3c4d" is listed as birdie. An occupant without a known account has just
    // its nick.
    occupant.name = in.self ? m_user : (occupant.vouched ? in.realUser : in.nick);
    if (occupant.vouched && !in.self)
        for (const Occupant& other : room.occupants)
            if (other.vouched && XmppSameName(other.name, occupant.name) &&
                !XmppSameName(other.nick, in.nick))
                return;
    // The id of the account the room shows (this connection's own when the room says it is this
    // one); an occupant without one keeps the id it came with, which is nobody else's.
    if (in.self)
        occupant.id = OwnClientId();
    else if (occupant.vouched)
        occupant.id = AccountId(in.realUser);
    else
        occupant.id = it != room.occupants.end() && !it->vouched ? it->id : NewClientId();
    // The id is -1 when the numbers of this login are used up or, for the player's own presence,
    // when the login is not complete. Such an occupant is not listed, since nothing could be
    // addressed to it.
    if (occupant.id < 0)
        return;
    occupant.role = in.role;
    occupant.affiliation = in.affiliation;
    occupant.hasGame = in.hasGame;
    occupant.game = in.game;
    occupant.gameHost = in.gameHost;
    occupant.gameState = in.gameState;
    const bool isNew = it == room.occupants.end();
    if (isNew)
    {
        if (room.occupants.size() >= 1000)
            return;
        room.occupants.push_back(occupant);
    }
    else
        *it = occupant;
    if (in.self)
    {
        // A room sends the presences of those already inside before the newcomer's own. When the
        // state turns to JOINED here, the list of occupants is therefore filled and JoinMucRoom
        // can look through it.
        if (room.state == JoinedRoom::JOINING)
            room.state = JoinedRoom::JOINED;
        room.created = room.created || in.created;
    }
    if (game || hadGame || occupant.hasGame)
        QueueEvent(NETEVENT_GAMES_CHANGED);
    if (!game && isNew)
        QueueEvent(NETEVENT_PLAYERS_CHANGED);
}

// ----- Rooms of the service -----

bool XmppService::JoinMucRoom(JoinedRoom& room, const std::string& node, const std::string& name,
                              const std::string& password, std::string* condition)
{
    // Tries up to three times, first with the account's name and then with two different spare
    // nicks, and repeats only after the refusal "conflict". Afterwards the room is either joined
    // or reset to its empty state, so callers need not clean up after a false.
    if (!m_online)
        return false;
    // The account's name first; when another account holds it as its nick, a nick of this login's
    // own that no account name can be (players are known by the account the room shows, not by
    // the nick), so that nobody keeps a player out by sitting under the player's name.
    std::string refusal;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        const std::string nick = attempt == 0 ? m_user : m_user + "#" + SpareNickTag();
        if (JoinMucRoomAs(room, node, name, password, nick, &refusal))
            break;
        if (refusal != "conflict")
            break;
        DbgDebugMsg(1, "Lobby: the nick %s is taken in %s; joining under another one\n", nick.c_str(),
                    node.c_str());
    }
    if (room.state != JoinedRoom::JOINED)
    {
        if (condition)
            *condition = refusal;
        room = JoinedRoom();
        return false;
    }
    // A room that this join created is let through, because its accounts are shown only after the
    // configuration that CreateRoom, JoinRoom or CreateGame sends next; JoinGame closes such a
    // room again.
    if (!room.created && !room.showsAccounts)
    {
        // Nobody here could be told apart from whoever takes a player's name.
        DbgDebugMsg(1, "Lobby: left %s: the room does not show its occupants' accounts\n", node.c_str());
        LeaveMucRoom(room);
        if (condition)
            *condition = "hidden-accounts";
        QueueTextEvent(
            NETEVENT_SERVER_ERROR, kTextHiddenAccounts,
            XmppProgramText(kTextHiddenAccounts,
                            "This room does not show who its players are; it cannot be played in."));
        return false;
    }
    // The player got in under a spare nick, so somebody else sits under the player's name. A
    // private line tells who; a holder whose account the room does not show is given as a question
    // mark.
    if (!XmppSameName(room.ownNick, m_user))
        if (const Occupant* holder = room.FindNick(m_user))
        {
            std::string text = XmppProgramText(kTextNameTaken, "The name %1 is taken in this room by %2.");
            const std::string holderName = holder->vouched ? holder->name : std::string("?");
            // Each mark is looked up in the text by itself, so a translation may name the two in
            // either order or leave one out.
            for (const auto& [mark, value] : {std::pair<const char*, const std::string*>{"%1", &m_user},
                                              std::pair<const char*, const std::string*>{"%2", &holderName}})
                if (const size_t at = text.find(mark); at != std::string::npos)
                    text.replace(at, 2, *value);
            DbgDebugMsg(1, "Lobby: the name %s is taken in %s by %s\n", m_user.c_str(), node.c_str(),
                        holderName.c_str());
            QueueTextEvent(NETEVENT_CHAT_LINE, 1, text);
        }
    return true;
}

bool XmppService::JoinMucRoomAs(JoinedRoom& room, const std::string& node, const std::string& name,
                                const std::string& password, const std::string& nick, std::string* condition)
{
    room = JoinedRoom();
    // State and node are set before the presence is sent, because HandleStanza passes on the
    // stanzas of a room by these two; without them the answer to the join would be ignored.
    room.state = JoinedRoom::JOINING;
    room.node = node;
    room.name = name;
    room.password = password;
    room.ownNick = nick;
    xmpp_stanza_t* presence = xmpp_presence_new(m_ctx);
    xmpp_stanza_set_to(presence, (RoomJid(node) + "/" + room.ownNick).c_str());
    xmpp_stanza_t* x = XmppElement(m_ctx, "x", XmppWire::kMucNs);
    if (!password.empty())
        XmppAddTextChild(m_ctx, x, "password", password);
    // No history: lines said before this player came are not replayed.
    xmpp_stanza_t* history = XmppElement(m_ctx, "history");
    xmpp_stanza_set_attribute(history, "maxstanzas", "0");
    XmppAdopt(x, history);
    XmppAdopt(presence, x);
    xmpp_send(m_conn, presence);
    xmpp_stanza_release(presence);
    // Ends with the own presence, an error from the room or the time limit. The room is filled by
    // the handlers during this wait, so the object passed in has to be m_room or m_gameRoom, the
    // two that HandleStanza knows.
    WaitUntil([&] { return room.state != JoinedRoom::JOINING; }, kAnswerWaitMs);
    if (room.state == JoinedRoom::JOINED)
        return true;
    if (room.state == JoinedRoom::JOINING)
        LeaveMucRoom(room); // no answer in time: do not stay half in
    // After a timeout LeaveMucRoom has already reset the room, so the condition is empty here, and
    // JoinMucRoom does not take it for a conflict and try again.
    if (condition)
        *condition = room.condition;
    room = JoinedRoom();
    return false;
}

// Does not wait for the server's confirmation. The room is reset at once, and the echo of the
// leaving no longer matches a room in HandleStanza, so callers queue the events for the change
// themselves.
void XmppService::LeaveMucRoom(JoinedRoom& room)
{
    if (room.state == JoinedRoom::NONE)
        return;
    if (m_online)
    {
        xmpp_stanza_t* presence = xmpp_presence_new(m_ctx);
        xmpp_stanza_set_type(presence, "unavailable");
        xmpp_stanza_set_to(presence, (RoomJid(room.node) + "/" + room.ownNick).c_str());
        xmpp_send(m_conn, presence);
        xmpp_stanza_release(presence);
    }
    room = JoinedRoom();
}

// Sends the owner's settings form and waits for the answer, which works for the owner of the room:
// after a join that created it, or later for the host of a game. The form names the room and its
// password each time, so a later call has to repeat those that should stay. A refusal is shown to
// the player.
bool XmppService::ConfigureRoom(const std::string& node, const std::string& name, const std::string& password,
                                bool listed, bool membersOnly)
{
    xmpp_stanza_t* iq = xmpp_iq_new(m_ctx, "set", nullptr);
    xmpp_stanza_set_to(iq, RoomJid(node).c_str());
    xmpp_stanza_t* query = XmppElement(m_ctx, "query", XmppWire::kMucOwnerNs);
    xmpp_stanza_t* form = XmppElement(m_ctx, "x", XmppWire::kDataNs);
    xmpp_stanza_set_type(form, "submit");
    XmppAddFormField(m_ctx, form, "FORM_TYPE", "http://jabber.org/protocol/muc#roomconfig");
    XmppAddFormField(m_ctx, form, "muc#roomconfig_roomname", name);
    // Game rooms are not listed; other players learn of a game through the presences in the lobby
    // room. Since no room is persistent, the server drops one when its last occupant has gone.
    XmppAddFormField(m_ctx, form, "muc#roomconfig_publicroom", listed ? "1" : "0");
    XmppAddFormField(m_ctx, form, "muc#roomconfig_persistentroom", "0");
    XmppAddFormField(m_ctx, form, "muc#roomconfig_membersonly", membersOnly ? "1" : "0");
    // Every occupant sees the account behind each nick: that is how a player is told apart.
    XmppAddFormField(m_ctx, form, "muc#roomconfig_whois", "anyone");
    // Participants may not set the subject, because in a game's room it carries the state of the
    // game that HandleStanza takes over.
    XmppAddFormField(m_ctx, form, "muc#roomconfig_changesubject", "0");
    XmppAddFormField(m_ctx, form, "muc#roomconfig_passwordprotectedroom", password.empty() ? "0" : "1");
    XmppAddFormField(m_ctx, form, "muc#roomconfig_roomsecret", password);
    XmppAdopt(query, form);
    XmppAdopt(iq, query);
    std::string condition;
    if (AskAndWait(iq, &condition))
        return true;
    ReportServerError(condition);
    return false;
}

// Chooses which rooms the list shows and where a new room is made; the player stays in the current
// room. Channel 2 can be looked at, but CreateRoom refuses to make a room there.
void XmppService::SetChannel(int channel)
{
    if (channel < 0 || channel > 2)
        return;
    m_channel = channel;
}

// The order is that of m_rooms, sorted by name, and the index that GetRoomName takes is a place in
// this result. The pointers lead into m_rooms, which the next room list replaces, so they are for
// use before the library runs again.
std::vector<const XmppService::RoomInfo*> XmppService::RoomsOfChannel() const
{
    std::vector<const RoomInfo*> rooms;
    for (const RoomInfo& room : m_rooms)
        if (room.channel == m_channel)
            rooms.push_back(&room);
    return rooms;
}

int XmppService::GetNumberOfRooms()
{
    return static_cast<int>(RoomsOfChannel().size());
}

std::string XmppService::GetRoomName(int index)
{
    const auto rooms = RoomsOfChannel();
    return index >= 0 && index < static_cast<int>(rooms.size()) ? rooms[index]->name : std::string();
}

int XmppService::GetNumberOfPlayersInRoom(const std::string& room)
{
    // An empty name means the room the player is in. Its number comes from the occupants
    // themselves; that of another room is from the last answer about its details and can be a
    // refresh behind.
    if (room.empty() || room == m_room.name)
        return m_room.state == JoinedRoom::JOINED ? static_cast<int>(m_room.occupants.size()) : 0;
    for (const RoomInfo* info : RoomsOfChannel())
        if (info->name == room)
            return info->occupants;
    return 0;
}

std::string XmppService::GetCurrentRoomName()
{
    return m_room.state == JoinedRoom::JOINED ? m_room.name : std::string();
}

bool XmppService::IsPasswordRequired(const std::string& room)
{
    // A room that is not in the list, or whose details have not come yet, is reported as open. A
    // join without the password is then refused by the server.
    for (const RoomInfo* info : RoomsOfChannel())
        if (info->name == room)
            return info->password;
    return false;
}

// The server makes a room when somebody enters one that does not exist, so creating is a join
// followed by a look at whether the room is new. The current room is left beforehand, so after a
// failure at that point the player is in no room.
bool XmppService::CreateRoom(const std::string& name, const std::string& password)
{
    const std::string room = XmppWire::CutText(name, kRoomNameSize - 1);
    if (!m_online || room.empty() || password.size() > 64 || m_channel > 1)
        return false;
    const std::string node = XmppWire::RoomNode(m_channel, room);
    if (m_room.state == JoinedRoom::JOINED && m_room.node == node)
        return false; // it exists: this player is in it
    LeaveRoom();
    if (!JoinMucRoom(m_room, node, room, password))
        return false;
    if (!m_room.created)
    {
        // The room exists already: creating it is refused.
        LeaveRoom();
        return false;
    }
    if (!ConfigureRoom(node, room, password, true))
    {
        LeaveRoom();
        return false;
    }
    AskRooms();
    QueueEvent(NETEVENT_PLAYERS_CHANGED);
    return true;
}

bool XmppService::JoinRoom(const std::string& name, const std::string& password)
{
    const std::string room = XmppWire::CutText(name, kRoomNameSize - 1);
    if (!m_online || room.empty())
        return false;
    // With channel 2 chosen and no listed room of that name in it, the room is looked for in
    // channel 1; a listed match keeps the chosen channel.
    int channel = m_channel > 1 ? 1 : m_channel;
    for (const RoomInfo& info : m_rooms)
        if (info.name == room && info.channel == m_channel)
            channel = info.channel;
    const std::string node = XmppWire::RoomNode(channel, room);
    if (m_room.state == JoinedRoom::JOINED && m_room.node == node)
        return true;
    LeaveRoom();
    if (!JoinMucRoom(m_room, node, room, password))
        return false;
    // A room that vanished from the server since it was listed is made anew by the join. It then
    // needs the settings a created room gets, and the join counts as successful.
    if (m_room.created && !ConfigureRoom(node, room, password, true))
    {
        LeaveRoom();
        return false;
    }
    AskRooms();
    QueueEvent(NETEVENT_PLAYERS_CHANGED);
    QueueEvent(NETEVENT_GAMES_CHANGED);
    return true;
}

// The game goes first, while the player is still in the lobby room, because LeaveGame sends a last
// presence there that takes the game off the others' lists.
void XmppService::LeaveRoom()
{
    LeaveGame();
    if (m_room.state == JoinedRoom::NONE)
        return;
    LeaveMucRoom(m_room);
    AskRooms();
    QueueEvent(NETEVENT_PLAYERS_CHANGED);
}

// ----- Games -----

const XmppService::Occupant* XmppService::GameHostOccupant(const std::string& game) const
{
    // The host's presence in the lobby room carries the state of its game, which is how a game is
    // known to players who are not in it. Null means that nobody in the room announces itself as
    // its host.
    for (const Occupant& occupant : m_room.occupants)
        if (occupant.hasGame && occupant.gameHost && occupant.game == game)
            return &occupant;
    return nullptr;
}

// For the player's own game the list comes from the game's room and holds occupants with a known
// account. For another game it rests on what players announce in the lobby room. In both cases a
// known host comes first, so it has index 0 in GetPlayerNameInGame.
std::vector<const XmppService::Occupant*> XmppService::GamePlayers(const std::string& game) const
{
    std::vector<const Occupant*> players;
    if (!game.empty() && game == m_gameName && m_gameRoom.state == JoinedRoom::JOINED)
    {
        // The game's own room knows its players for certain: the host first.
        for (const Occupant& occupant : m_gameRoom.occupants)
            if (occupant.vouched && occupant.affiliation == "owner")
                players.push_back(&occupant);
        for (const Occupant& occupant : m_gameRoom.occupants)
            if (occupant.vouched && occupant.affiliation != "owner")
                players.push_back(&occupant);
        return players;
    }
    if (const Occupant* host = GameHostOccupant(game))
        players.push_back(host);
    for (const Occupant& occupant : m_room.occupants)
        if (occupant.hasGame && !occupant.gameHost && occupant.game == game)
            players.push_back(&occupant);
    return players;
}

int XmppService::GetNumberOfGames()
{
    int count = 0;
    for (const Occupant& occupant : m_room.occupants)
        if (occupant.hasGame && occupant.gameHost)
            ++count;
    return count;
}

std::string XmppService::GetGameName(int index)
{
    int at = 0;
    for (const Occupant& occupant : m_room.occupants)
    {
        if (!occupant.hasGame || !occupant.gameHost)
            continue;
        // Counts the hosts in the same order as GetNumberOfGames, so valid indexes run from 0 to
        // one less than that number. Any other index gives an empty name.
        if (at++ == index)
            return XmppWire::CutText(occupant.game, kGameNameSize - 1);
    }
    return std::string();
}

void XmppService::UpdateGameList()
{
    // The games ride on the room's presences, which arrive by themselves; the rooms are asked.
    AskRooms();
}

std::string XmppService::GetCurrentGameName()
{
    return m_gameRoom.state == JoinedRoom::JOINED ? m_gameName : std::string();
}

bool XmppService::IsGameInProgress(const std::string& game)
{
    // For the game the player is in, the state kept here is newer than the host's lobby presence
    // and is used instead. A game without a visible host is reported as not in progress, and
    // GetGameHoleNumber gives 0 for it in the same way.
    if (!game.empty() && game == GetCurrentGameName())
        return m_gameState.inProgress;
    const Occupant* host = GameHostOccupant(game);
    return host && host->gameState.inProgress;
}

int XmppService::GetGameHoleNumber(const std::string& game)
{
    if (!game.empty() && game == GetCurrentGameName())
        return m_gameState.hole;
    const Occupant* host = GameHostOccupant(game);
    return host ? host->gameState.hole : 0;
}

int XmppService::GetNumberOfPlayersInGame(const std::string& game)
{
    return static_cast<int>(GamePlayers(game).size());
}

std::string XmppService::GetPlayerNameInGame(const std::string& game, int index)
{
    const auto players = GamePlayers(game);
    return index >= 0 && index < static_cast<int>(players.size()) ? players[index]->name : std::string();
}

bool XmppService::IsJoinAllowed()
{
    // Outside a game this is true, because nothing known here speaks against joining one.
    return m_gameRoom.state != JoinedRoom::JOINED || (m_gameState.open && !m_gameState.inProgress);
}

// A game is a room of its own whose node is made from the names of the lobby room and the game. As
// with CreateRoom, joining must have created it; otherwise the game exists already. A game the
// player was in is left before the attempt.
bool XmppService::CreateGame(const std::string& name, const std::string& password)
{
    const std::string game = XmppWire::CutText(name, kGameNameSize - 1);
    if (!m_online || game.empty() || password.size() > 64 || m_room.state != JoinedRoom::JOINED)
        return false;
    LeaveGame();
    const std::string node = XmppWire::GameNode(m_room.name, game);
    if (!JoinMucRoom(m_gameRoom, node, game, password))
        return false;
    if (!m_gameRoom.created || !ConfigureRoom(node, game, password, false))
    {
        // A game of that name is already being played in this room.
        LeaveMucRoom(m_gameRoom);
        return false;
    }
    // Name and host flag are set before the two sends below, which read them: SendGameSubject does
    // nothing without the host flag, and SendLobbyPresence announces no game without a name.
    m_gameName = game;
    m_gameHost = true;
    m_gameState = XmppWire::GameState();
    SendGameSubject();
    SendLobbyPresence();
    QueueEvent(NETEVENT_GAMES_CHANGED);
    return true;
}

bool XmppService::JoinGame(const std::string& name, const std::string& password)
{
    const std::string game = XmppWire::CutText(name, kGameNameSize - 1);
    if (!m_online || game.empty())
        return false;
    if (game == GetCurrentGameName())
        return true;
    std::string node;
    std::string secret = password;
    // An invitation carries the node and the password of the game's room, so it works without
    // being in the lobby room the game belongs to. A password given by the caller goes before the
    // one in the invitation.
    if (auto invitation = m_invitations.find(game); invitation != m_invitations.end())
    {
        node = invitation->second.node;
        if (secret.empty())
            secret = invitation->second.password;
    }
    else if (m_room.state == JoinedRoom::JOINED)
        node = XmppWire::GameNode(m_room.name, game);
    else
        return false;
    // Asks the host's presence first, to save a join the server would refuse. A host that cannot
    // be seen proves nothing, so the join is then tried and the server decides.
    if (const Occupant* host = GameHostOccupant(game);
        host && (host->gameState.inProgress || !host->gameState.open))
    {
        // Joining closes once the round has started (the game's room admits its members only).
        QueueTextEvent(NETEVENT_SERVER_ERROR, kTextGameStarted,
                       XmppProgramText(kTextGameStarted, "The game has already started."));
        return false;
    }
    LeaveGame();
    // The room hands over its subject (the host's last report) during the join.
    m_gameState = XmppWire::GameState();
    m_gameSubjectSeen = false;
    std::string condition;
    if (!JoinMucRoom(m_gameRoom, node, game, secret, &condition))
    {
        // A game's room admits none but its members once the round has started.
        if (condition == "registration-required")
            QueueTextEvent(NETEVENT_SERVER_ERROR, kTextGameStarted,
                           XmppProgramText(kTextGameStarted, "The game has already started."));
        return false;
    }
    if (m_gameRoom.created)
    {
        // No such game: the join made an empty room, which is closed again.
        xmpp_stanza_t* iq = xmpp_iq_new(m_ctx, "set", nullptr);
        xmpp_stanza_set_to(iq, RoomJid(node).c_str());
        xmpp_stanza_t* query = XmppElement(m_ctx, "query", XmppWire::kMucOwnerNs);
        XmppAdopt(query, XmppElement(m_ctx, "destroy"));
        XmppAdopt(iq, query);
        AskAndWait(iq);
        m_gameRoom = JoinedRoom();
        return false;
    }
    m_gameName = game;
    m_gameHost = false;
    m_invitations.erase(game);
    // Without a subject yet, the host's state as the lobby room last showed it.
    if (const Occupant* host = GameHostOccupant(game); host && !m_gameSubjectSeen)
        m_gameState = host->gameState;
    // The host is recognised once its presence as owner of the room is here. A second at most is
    // spent on that, and the join stands even if it has not come.
    WaitUntil([&] { return HostId() >= 0; }, 1000);
    SendLobbyPresence();
    QueueEvent(NETEVENT_GAMES_CHANGED);
    return true;
}

// A host closes the game's room and so ends the game for everybody; any other player just leaves
// it. A host whose join is not complete takes the second way as well, since there is no room to
// close yet.
void XmppService::LeaveGame()
{
    if (m_gameRoom.state == JoinedRoom::NONE)
        return;
    if (m_gameHost && m_online && m_gameRoom.state == JoinedRoom::JOINED)
    {
        // The host's leaving ends the game: its room is closed, which tells every member.
        xmpp_stanza_t* iq = xmpp_iq_new(m_ctx, "set", ("close" + std::to_string(m_nextId++)).c_str());
        xmpp_stanza_set_to(iq, RoomJid(m_gameRoom.node).c_str());
        xmpp_stanza_t* query = XmppElement(m_ctx, "query", XmppWire::kMucOwnerNs);
        XmppAdopt(query, XmppElement(m_ctx, "destroy"));
        XmppAdopt(iq, query);
        // Sent without waiting: no handler is registered for this id, so the answer is passed
        // over, and the room is reset at once.
        xmpp_send(m_conn, iq);
        xmpp_stanza_release(iq);
        m_gameRoom = JoinedRoom();
    }
    else
        LeaveMucRoom(m_gameRoom);
    m_gameName.clear();
    m_gameHost = false;
    m_gameState = XmppWire::GameState();
    // The game's name is cleared by now, so this presence goes out without a game and the player
    // disappears from the game in the others' lists.
    SendLobbyPresence();
    QueueEvent(NETEVENT_GAMES_CHANGED);
}

// The game is repeated in full each time, because the receivers replace a player's record with
// what the latest presence says. A presence without it means the player is in no game. The state
// is added by the host alone; other players name just the game.
void XmppService::SendLobbyPresence()
{
    if (!m_online || m_room.state != JoinedRoom::JOINED)
        return;
    xmpp_stanza_t* presence = xmpp_presence_new(m_ctx);
    xmpp_stanza_set_to(presence, (RoomJid(m_room.node) + "/" + m_room.ownNick).c_str());
    if (!m_gameName.empty())
    {
        xmpp_stanza_t* game = XmppElement(m_ctx, "game", XmppWire::kLobbyNs);
        xmpp_stanza_set_attribute(game, "name", XmppWire::WireText(m_gameName).c_str());
        xmpp_stanza_set_attribute(game, "host", m_gameHost ? "1" : "0");
        if (m_gameHost)
        {
            xmpp_stanza_set_attribute(game, "inprogress", m_gameState.inProgress ? "1" : "0");
            xmpp_stanza_set_attribute(game, "hole", std::to_string(m_gameState.hole).c_str());
            xmpp_stanza_set_attribute(game, "open", m_gameState.open ? "1" : "0");
        }
        XmppAdopt(presence, game);
    }
    xmpp_send(m_conn, presence);
    xmpp_stanza_release(presence);
}

// The subject tells those in the game's room, and the room hands it to players who join later.
// Those outside learn the state from SendLobbyPresence, so SetGameInProgress and SetGameHoleNumber
// send both.
void XmppService::SendGameSubject()
{
    if (!m_online || !m_gameHost || m_gameRoom.state != JoinedRoom::JOINED)
        return;
    xmpp_stanza_t* subject = XmppElement(m_ctx, "subject");
    XmppAddText(m_ctx, subject, XmppWire::FormatGameState(m_gameState));
    SendMessageTo(RoomJid(m_gameRoom.node), "groupchat", subject, nullptr);
}

// Takes over the caller's reference to the child element. The body is converted first and cut
// afterwards, so that the limit counts the bytes that are really sent.
void XmppService::SendMessageTo(const std::string& to, const char* type, xmpp_stanza_t* child, const std::string* body)
{
    xmpp_stanza_t* message = xmpp_message_new(m_ctx, type, to.c_str(), nullptr);
    if (body)
        xmpp_message_set_body(message,
                              XmppWire::CutText(XmppWire::WireText(*body), XmppWire::kMaxChatBytes).c_str());
    if (child)
        XmppAdopt(message, child);
    xmpp_send(m_conn, message);
    xmpp_stanza_release(message);
}

bool XmppService::CloseGameRoom()
{
    // Every machine in the game now becomes a member of its room; then the room admits members
    // only, so that the server itself refuses anybody else.
    // A membership is the account's, whatever nick it sits under.
    std::vector<std::string> admitted;
    // The names are collected before the first request, because each request waits and the
    // presences handled meanwhile can change the list of occupants.
    for (const Occupant& occupant : m_gameRoom.occupants)
        if (occupant.vouched && occupant.affiliation != "owner" && occupant.affiliation != "member")
            admitted.push_back(occupant.name);
    // Copied for the same reason: the room may be reset during the waits, and the last check needs
    // to know which one was being closed.
    const std::string node = m_gameRoom.node;
    for (const std::string& account : admitted)
    {
        std::string condition;
        if (!SetRoleOrAffiliation(node, account, "affiliation", "member", &condition))
        {
            DbgDebugMsg(1, "Lobby: %s could not be made a member of the game (%s)\n", account.c_str(),
                        condition.c_str());
            // One account that cannot be admitted does not hold up the start. The room then closes
            // without it, and IsGameMember no longer counts it.
            continue;
        }
        // The answer has come: the member counts at once here, before the room's own word.
        for (Occupant& occupant : m_gameRoom.occupants)
            if (XmppSameName(occupant.name, account) && occupant.vouched)
                occupant.affiliation = "member";
    }
    // The player may have lost the room while waiting, so state and node are compared before it is
    // closed. The name and the password go along again because the form states them anew.
    return m_gameRoom.state == JoinedRoom::JOINED && m_gameRoom.node == node &&
           ConfigureRoom(node, m_gameName, m_gameRoom.password, false, true);
}

void XmppService::TakeLeftMemberships()
{
    std::vector<std::pair<std::string, std::string>> left;
    // Swapped out before the first request: each request waits through RunFor, which calls this
    // method again when further players leave. The inner call then finds the new entries alone,
    // and none is handled twice.
    left.swap(m_membershipsToTake);
    for (const auto& [node, account] : left)
    {
        // An entry is dropped when its game has ended or another one has been opened since; the
        // node tells the games apart.
        if (!m_online || !m_gameHost || m_gameRoom.state != JoinedRoom::JOINED || m_gameRoom.node != node)
            continue;
        std::string condition;
        if (!SetRoleOrAffiliation(node, account, "affiliation", "none", &condition))
            DbgDebugMsg(1, "Lobby: %s's membership of the game could not be taken away (%s)\n",
                        account.c_str(), condition.c_str());
    }
}

bool XmppService::SetGameInProgress(bool inProgress)
{
    if (!m_gameHost || m_gameRoom.state != JoinedRoom::JOINED)
        return false;
    // Closing happens at the first start. The flag stays false after that, so a round that ends
    // does not open the game again, and IsJoinAllowed remains false until the game is left. When
    // the room cannot be closed, the round does not start and the state is unchanged.
    if (inProgress && m_gameState.open)
    {
        if (!CloseGameRoom())
            return false;
        m_gameState.open = false;
    }
    m_gameState.inProgress = inProgress;
    if (!inProgress)
        m_gameState.hole = 0;
    SendGameSubject();
    SendLobbyPresence();
    return true;
}

bool XmppService::SetGameHoleNumber(int hole)
{
    // A hole from 0 to 99 is taken; SetGameInProgress puts it back to 0 when the round ends.
    if (!m_gameHost || m_gameRoom.state != JoinedRoom::JOINED || hole < 0 || hole > 99)
        return false;
    m_gameState.hole = hole;
    SendGameSubject();
    SendLobbyPresence();
    return true;
}

// The invitation goes straight to the account and not through the room, so the invited player can
// be in another room or in none. True says that it was sent; whether the player exists or comes is
// not known here. A closed game cannot be invited to.
bool XmppService::InvitePlayer(const std::string& name)
{
    if (!m_online || m_gameRoom.state != JoinedRoom::JOINED || !IsValidUserName(name) ||
        XmppSameName(name, m_user) || !IsJoinAllowed())
        return false;
    xmpp_stanza_t* x = XmppElement(m_ctx, "x", XmppWire::kConferenceNs);
    xmpp_stanza_set_attribute(x, "jid", RoomJid(m_gameRoom.node).c_str());
    if (!m_gameRoom.password.empty())
        xmpp_stanza_set_attribute(x, "password", XmppWire::WireText(m_gameRoom.password).c_str());
    SendMessageTo(name + "@" + m_settings.domain, "normal", x, nullptr);
    return true;
}

// The inviting player is not told. Dropping the entry means that JoinGame no longer finds the
// game's node and password by its name.
void XmppService::InviteDecline(const std::string& game)
{
    m_invitations.erase(game);
}

// What `who` has to be depends on the attribute: a nick for a role, an account name for an
// affiliation. The two can belong to different players when somebody sits under another's name, so
// a mix-up could strike the wrong one.
bool XmppService::SetRoleOrAffiliation(const std::string& node, const std::string& who, const char* attribute,
                                       const char* value, std::string* condition)
{
    xmpp_stanza_t* iq = xmpp_iq_new(m_ctx, "set", nullptr);
    xmpp_stanza_set_to(iq, RoomJid(node).c_str());
    xmpp_stanza_t* query = XmppElement(m_ctx, "query", XmppWire::kMucAdminNs);
    xmpp_stanza_t* item = XmppElement(m_ctx, "item");
    // A role is an occupant's (by its nick), an affiliation an account's.
    if (std::strcmp(attribute, "affiliation") == 0)
        xmpp_stanza_set_attribute(item, "jid", (who + "@" + m_settings.domain).c_str());
    else
        xmpp_stanza_set_attribute(item, "nick", who.c_str());
    xmpp_stanza_set_attribute(item, attribute, value);
    XmppAdopt(query, item);
    XmppAdopt(iq, query);
    return AskAndWait(iq, condition);
}

bool XmppService::RemovePlayerFromGame(int clientId)
{
    if (!m_gameHost || m_gameRoom.state != JoinedRoom::JOINED || clientId == OwnClientId())
        return false;
    const Occupant* occupant = m_gameRoom.FindId(clientId);
    if (!occupant)
        return false;
    // Copied because the occupant may vanish from the list while the request waits. A role of
    // "none" puts the occupant out of the room, and the room's presence about it then removes the
    // record in HandlePresence.
    const std::string nick = occupant->nick;
    std::string condition;
    return SetRoleOrAffiliation(m_gameRoom.node, nick, "role", "none", &condition);
}

// ----- Identity -----

int XmppService::OwnClientId()
{
    // Is -1 until the login is complete. After that it is 1, because RestartClientIds enters the
    // player's own account before any other.
    return m_authenticated ? AccountId(m_user) : -1;
}

// The numbers are valid on this machine and for this login alone: another machine may give the
// same account a different one. That is why a player list travels with the names of its owners,
// which OwnersOf adds and TakeOwners turns back into numbers.
void XmppService::RestartClientIds()
{
    m_accountIds.clear();
    m_idAccounts.clear();
    m_nextClientId = 1;
    AccountId(m_user);
}

// Gives an account the same id throughout a login, whatever the case of the name and whether or
// not it left in between. A first request takes the next number, so the account seen after the
// player's own and before any unknown occupant gets 2. An empty name or a full table gives -1.
int XmppService::AccountId(const std::string& name)
{
    const std::string key = LowerName(name);
    if (auto known = m_accountIds.find(key); known != m_accountIds.end())
        return known->second;
    if (key.empty() || m_accountIds.size() >= kMaxAccountIds)
        return -1;
    const int id = NewClientId();
    if (id < 0)
        return -1;
    // The two tables mirror each other and have to be filled together. The lower-case key is
    // stored, so AccountOfId returns the name in that form.
    m_accountIds[key] = id;
    m_idAccounts[id] = key;
    return id;
}

// Occupants whose account is not shown get a number here as well, but it is not entered in the
// account tables. AccountOfId therefore gives an empty name for them, and OwnersOf refuses a list
// that names one.
int XmppService::NewClientId()
{
    // Never 0 or -1 (the lobby's targets), never one given before.
    if (m_nextClientId >= 0x7FFFFFFE)
        return -1;
    return m_nextClientId++;
}

std::string XmppService::AccountOfId(int id) const
{
    auto known = m_idAccounts.find(id);
    return known != m_idAccounts.end() ? known->second : std::string();
}

// The player's own name comes first, then the game's room, then the lobby room. An account has the
// same id in both rooms; an occupant without a known account has one per room, and the game's is
// then preferred.
int XmppService::ClientIdOf(const std::string& name)
{
    if (m_authenticated && XmppSameName(name, m_user))
        return OwnClientId();
    if (const Occupant* o = m_gameRoom.Find(name))
        return o->id;
    return RoomClientIdOf(name);
}

int XmppService::RoomClientIdOf(const std::string& name)
{
    const Occupant* o = m_room.Find(name);
    return o ? o->id : -1;
}

// Takes the owner of the game's room for the host, since the server makes the creator of a room
// its owner. Until that presence has been seen the answer is -1, which JoinGame waits out for a
// short while.
int XmppService::HostId()
{
    if (m_gameRoom.state != JoinedRoom::JOINED)
        return -1;
    if (m_gameHost)
        return OwnClientId();
    for (const Occupant& occupant : m_gameRoom.occupants)
        if (occupant.vouched && occupant.affiliation == "owner")
            return occupant.id;
    return -1;
}

int XmppService::HostIdOf(const std::string& game)
{
    if (!game.empty() && game == GetCurrentGameName())
        return HostId();
    const Occupant* host = GameHostOccupant(game);
    return host ? host->id : -1;
}

std::string XmppService::AliasOf(int clientId)
{
    // An id that is in neither room gives an empty name, even though AccountOfId may still know
    // the account behind it.
    if (m_authenticated && clientId == OwnClientId())
        return m_user;
    if (const Occupant* o = m_gameRoom.FindId(clientId))
        return o->name;
    if (const Occupant* o = m_room.FindId(clientId))
        return o->name;
    return std::string();
}

bool XmppService::IsGameMember(int clientId)
{
    if (m_gameRoom.state != JoinedRoom::JOINED)
        return false;
    if (clientId == OwnClientId())
        return true;
    // Once the round has started only the room's members count: the machines in the game when it
    // closed that have not left it since.
    const Occupant* o = m_gameRoom.FindId(clientId);
    if (!o || !o->vouched)
        return false;
    // A player who left and is back before the server has taken the membership away would still be
    // shown as a member. The list of those who left keeps such a player out in the meantime.
    const auto& left = m_gameRoom.leftMembers;
    return m_gameState.open || o->affiliation == "owner" ||
           (o->affiliation == "member" &&
            std::none_of(left.begin(), left.end(),
                         [&](const std::string& account) { return XmppSameName(account, o->name); }));
}

// ----- Players of the room -----

int XmppService::GetNumberOfPlayers()
{
    return m_room.state == JoinedRoom::JOINED ? static_cast<int>(m_room.occupants.size()) : 0;
}

std::string XmppService::GetRoomPlayerName(int index)
{
    if (m_room.state != JoinedRoom::JOINED || index < 0 || index >= static_cast<int>(m_room.occupants.size()))
        return std::string();
    return m_room.occupants[index].name;
}

bool XmppService::IsPlayerInGame(const std::string& name, const std::string& game)
{
    // The game's own room is asked first, because a player there may have come by invitation and
    // not be in the lobby room. An empty game name asks whether the player is in any game
    // announced in the lobby room.
    if (!game.empty() && game == GetCurrentGameName() && m_gameRoom.Find(name))
        return true;
    const Occupant* o = m_room.Find(name);
    return o && o->hasGame && (game.empty() || o->game == game);
}

bool XmppService::IsPlayerModerator(const std::string& name)
{
    const Occupant* o = m_room.Find(name);
    return o && o->role == "moderator";
}

// ----- Chat, moderators, search -----

bool XmppService::SendChat(int target, const std::string& text)
{
    const std::string line = XmppWire::CutText(text, XmppWire::kMaxChatBytes);
    if (!m_online || line.empty())
        return false;
    if (target == 0 || target == -1)
    {
        // To the room, or (-1) to everybody of the game when this player is in one.
        const JoinedRoom& room = target == -1 && m_gameRoom.state == JoinedRoom::JOINED ? m_gameRoom : m_room;
        if (room.state != JoinedRoom::JOINED)
            return false;
        // Nothing is added on this side: a room sends a group line back to its sender too, and
        // HandleStanza queues it then.
        SendMessageTo(RoomJid(room.node), "groupchat", nullptr, &line);
        return true;
    }
    // One player: a private line through the room both are in. The server does not echo it, so
    // this side's copy is added here.
    const JoinedRoom* room = nullptr;
    const Occupant* to = nullptr;
    // The game's room is tried first, then the lobby room. The line has to go through the room in
    // which the nick was found, because a nick means something in its own room only.
    if ((to = m_gameRoom.FindId(target)) != nullptr && m_gameRoom.state == JoinedRoom::JOINED)
        room = &m_gameRoom;
    else if ((to = m_room.FindId(target)) != nullptr && m_room.state == JoinedRoom::JOINED)
        room = &m_room;
    if (!room || target == OwnClientId())
        return false;
    SendMessageTo(RoomJid(room->node) + "/" + to->nick, "chat", nullptr, &line);
    QueueTextEvent(NETEVENT_CHAT_LINE, 1, ChatLineText(m_user, line));
    return true;
}

// Turns a command into a role or affiliation: kick takes the role away, mute makes a visitor,
// voice or unmute a participant, ban an outcast. The target is given by the player's name and has
// to be in the lobby room. An unknown verb returns false and sends nothing.
bool XmppService::ModeratorCommand(const std::string& command, const std::string& argument)
{
    if (!m_online || m_room.state != JoinedRoom::JOINED)
        return false;
    // Case and one leading slash do not matter, so "/Kick" and "kick" are the same. The cut to 16
    // characters limits the work; the verbs known here are shorter.
    std::string verb = LowerName(command.substr(0, 16));
    if (!verb.empty() && verb[0] == '/')
        verb.erase(0, 1);
    const std::string nick = XmppWire::CutText(argument, kPlayerNameSize - 1);
    if (nick.empty() || !m_room.Find(nick))
        return false;
    const char* attribute = "role";
    const char* value = nullptr;
    if (verb == "kick")
        value = "none";
    else if (verb == "mute")
        value = "visitor";
    else if (verb == "voice" || verb == "unmute")
        value = "participant";
    else if (verb == "ban" && IsValidUserName(nick))
    {
        // A ban is put on the account, so a different nick does not get round it. The other
        // commands act on the occupant present now.
        attribute = "affiliation";
        value = "outcast";
    }
    if (!value)
        return false;
    // The server decides whether this player may: a refusal comes back as the server's error.
    std::string condition;
    const Occupant* target = m_room.Find(nick);
    if (SetRoleOrAffiliation(m_room.node,
                             std::strcmp(attribute, "affiliation") == 0 ? target->name : target->nick,
                             attribute, value, &condition))
        return true;
    ReportServerError(condition);
    return false;
}

// Answers in two steps: what is known here at once, then what the server's directory adds when it
// replies. Within the first step the earliest mention of a name wins, so a player in the room is
// not shown again as a mere contact. The names already given travel with the directory request, so
// its answer does not repeat them.
bool XmppService::SearchUser(const std::string& name)
{
    if (!m_online)
        return false;
    const std::string wanted = XmppWire::CutText(name, kPlayerNameSize - 1);
    const std::string lower = LowerName(wanted);
    // Finds the text anywhere in a name and without regard to case. An empty text matches
    // everybody known here, but it is too short for the directory.
    auto matches = [&](const std::string& candidate) {
        return LowerName(candidate).find(lower) != std::string::npos;
    };
    std::vector<std::string> answered;
    auto answer = [&](const std::string& who, int status, const std::string& room, const std::string& game) {
        AnswerSearch(answered, who, status, room, game);
    };
    for (const Occupant& o : m_room.occupants)
        if (matches(o.name))
            answer(o.name, o.hasGame ? SEARCH_IN_GAME : SEARCH_IN_ROOM, m_room.name,
                   o.hasGame ? o.game : std::string());
    // A player who joined the game by invitation need not be in the lobby room, so the game's room
    // is searched as well. Names found above are skipped by AnswerSearch.
    for (const Occupant& o : m_gameRoom.occupants)
        if (matches(o.name))
            answer(o.name, SEARCH_IN_GAME, m_room.name, m_gameName);
    for (const std::string& contact : m_contacts)
        if (matches(contact))
            answer(contact, IsContactOnline(contact) ? SEARCH_ONLINE : SEARCH_OFFLINE, std::string(),
                   std::string());
    // A name asked for exactly that nobody here has seen: answered as not seen, so that a
    // contact has its row.
    if (IsValidUserName(wanted))
        answer(wanted, SEARCH_OFFLINE, std::string(), std::string());
    // The server's user directory adds the accounts nobody here has seen when it answers; it
    // takes texts of 2 characters and more.
    if (wanted.size() >= 2)
        AskDirectory(wanted, std::move(answered));
    return true;
}

void XmppService::AnswerSearch(std::vector<std::string>& answered, const std::string& who, int status,
                               const std::string& room, const std::string& game)
{
    for (const std::string& done : answered)
        if (XmppSameName(done, who))
            return;
    answered.push_back(who);
    QueueSearchResult(status, who, room, game);
}

// Used both as the address asked and as the one the reply is checked against, so the two cannot
// differ.
std::string XmppService::SearchService() const
{
    return m_settings.searchService.empty() ? m_settings.domain : m_settings.searchService;
}

void XmppService::AskDirectory(const std::string& text, std::vector<std::string> answered)
{
    // A search the directory has not answered within the answer wait is given up (its answer,
    // should it still come, is then let go).
    const auto now = std::chrono::steady_clock::now();
    for (auto it = m_searches.begin(); it != m_searches.end();)
    {
        if (now - it->second.sent < std::chrono::milliseconds(kAnswerWaitMs))
        {
            ++it;
            continue;
        }
        xmpp_id_handler_delete(m_conn, XmppCallbacks::Answer, it->first.c_str());
        it = m_searches.erase(it);
    }
    // Searches that have run out were cleared above, so they do not use up the limit. If it is
    // still reached, the directory is not asked and the answers given from here stand alone.
    if (m_searches.size() >= kMaxPendingSearches)
        return;
    const std::string id = "search" + std::to_string(m_nextId++);
    xmpp_stanza_t* iq = xmpp_iq_new(m_ctx, "set", id.c_str());
    xmpp_stanza_set_to(iq, SearchService().c_str());
    xmpp_stanza_t* query = XmppElement(m_ctx, "query", XmppWire::kSearchNs);
    XmppAddTextChild(m_ctx, query, "nick", text);
    // mod_vjud as Debian 12 ships it fails (and never answers) on a search without an e-mail
    // field: it reads the missing field as a JID. An e-mail text that no address holds keeps the
    // search to the nickname.
    XmppAddTextChild(m_ctx, query, "email", "<>");
    XmppAdopt(iq, query);
    // Entered before the request is sent, so that HandleIqAnswer finds the search by its id. The
    // time is what a later call uses to give it up.
    m_searches[id] = PendingSearch{std::move(answered), now};
    xmpp_id_handler_add(m_conn, XmppCallbacks::Answer, id.c_str(), this);
    xmpp_send(m_conn, iq);
    xmpp_stanza_release(iq);
}

void XmppService::HandleSearchAnswer(xmpp_stanza_t* stanza, PendingSearch& search)
{
    // An error (a server without the directory, a text it refuses) or an answer that cannot be
    // read leaves the local answer as it is: no box, no row.
    std::vector<std::string> names;
    if (!XmppWire::ReadSearchReply(stanza, SearchService(), m_settings.domain, names))
        return;
    for (const std::string& name : names)
    {
        // The directory may hold accounts whose names this program could not log in with or
        // invite, so those get no row.
        if (!IsValidUserName(name))
            continue;
        // What the lobby knows of the player here: in a game, in this room, a contact online, or
        // not seen.
        if (m_gameRoom.Find(name))
            AnswerSearch(search.answered, name, SEARCH_IN_GAME, m_room.name, m_gameName);
        else if (const Occupant* o = m_room.Find(name))
            AnswerSearch(search.answered, o->name, o->hasGame ? SEARCH_IN_GAME : SEARCH_IN_ROOM, m_room.name,
                         o->hasGame ? o->game : std::string());
        else
            AnswerSearch(search.answered, name, IsContactOnline(name) ? SEARCH_ONLINE : SEARCH_OFFLINE,
                         std::string(), std::string());
    }
}

// The server's contact list is changed first and the local one follows after it has agreed, so the
// two do not drift apart. False means that the server refused or did not answer, or that the name
// is not valid or the player's own.
bool XmppService::SetContact(const std::string& name, bool keep)
{
    if (!m_online || !IsValidUserName(name) || XmppSameName(name, m_user))
        return false;
    xmpp_stanza_t* iq = xmpp_iq_new(m_ctx, "set", nullptr);
    xmpp_stanza_t* query = XmppElement(m_ctx, "query", XmppWire::kRosterNs);
    xmpp_stanza_t* item = XmppElement(m_ctx, "item");
    xmpp_stanza_set_attribute(item, "jid", (name + "@" + m_settings.domain).c_str());
    // A contact is removed by setting it with the subscription "remove". The server then also ends
    // the presence subscriptions in both directions, so no separate stanzas are sent for that.
    if (!keep)
        xmpp_stanza_set_attribute(item, "subscription", "remove");
    XmppAdopt(query, item);
    XmppAdopt(iq, query);
    std::string condition;
    if (!AskAndWait(iq, &condition))
    {
        // Removing somebody the server does not have as a contact is not shown as an error, though
        // the call still returns false.
        if (keep || condition != "item-not-found")
            ReportServerError(condition);
        return false;
    }
    auto known = std::find_if(m_contacts.begin(), m_contacts.end(),
                              [&](const std::string& contact) { return XmppSameName(contact, name); });
    if (keep && known == m_contacts.end() && m_contacts.size() < 500)
        m_contacts.push_back(name);
    if (!keep && known != m_contacts.end())
        m_contacts.erase(known);
    if (keep)
    {
        // Ask to see the contact online, and let the contact see this player: a request the
        // contact made earlier is granted by this, a later one when it comes.
        SendSubscription(name, "subscribe");
        SendSubscription(name, "subscribed");
    }
    else
        m_contactsOnline.erase(LowerName(name));
    return true;
}

bool XmppService::IsContact(const std::string& name) const
{
    return std::any_of(m_contacts.begin(), m_contacts.end(),
                       [&](const std::string& contact) { return XmppSameName(contact, name); });
}

// A contact is online while at least one of its connections is recorded. The contact list is asked
// too, so an entry of somebody who is no longer kept does not count.
bool XmppService::IsContactOnline(const std::string& name) const
{
    auto it = m_contactsOnline.find(LowerName(name));
    return it != m_contactsOnline.end() && !it->second.empty() && IsContact(name);
}

void XmppService::SendSubscription(const std::string& name, const char* type)
{
    if (!m_conn || !IsValidUserName(name))
        return;
    xmpp_stanza_t* presence = xmpp_presence_new(m_ctx);
    xmpp_stanza_set_type(presence, type);
    xmpp_stanza_set_to(presence, (name + "@" + m_settings.domain).c_str());
    xmpp_send(m_conn, presence);
    xmpp_stanza_release(presence);
}

// Keeps a list of connections per contact, because an account can be logged in more than once: it
// goes offline when the last one has left. Presences of the player's own account and of people who
// are not contacts are ignored. A contact that withdraws its consent is dropped from the list at
// once.
void XmppService::HandleContactPresence(const Incoming& in)
{
    if (in.fromUser.empty() || XmppSameName(in.fromUser, m_user))
        return;
    if (in.kind == Incoming::SUBSCRIPTION)
    {
        // Only a contact may see this player online; anybody else's request waits on the server
        // until the player keeps them as a contact.
        if (in.text == "subscribe" && IsContact(in.fromUser) && IsValidUserName(in.fromUser))
            SendSubscription(in.fromUser, "subscribed");
        else if (in.text == "unsubscribed")
            m_contactsOnline.erase(LowerName(in.fromUser));
        return;
    }
    if (!IsContact(in.fromUser))
        return;
    std::vector<std::string>& connections = m_contactsOnline[LowerName(in.fromUser)];
    auto it = std::find(connections.begin(), connections.end(), in.resource);
    // With connections "a" and "b" recorded, the end of "a" leaves the contact online through "b".
    // A resource already listed is not added again, and no more than 16 are kept.
    if (in.unavailable)
    {
        if (it != connections.end())
            connections.erase(it);
    }
    else if (it == connections.end() && connections.size() < 16)
        connections.push_back(in.resource);
}

bool XmppService::AddContact(const std::string& name)
{
    return SetContact(name, true);
}

bool XmppService::RemoveContact(const std::string& name)
{
    return SetContact(name, false);
}

// ----- Game packets -----

bool XmppService::SendBytes(int target, const uint8_t* bytes, size_t size)
{
    // Sends a packet through the game's room as Base64 text, since a stanza cannot carry raw
    // bytes. True means it was handed to the connection; nothing confirms that it arrived. A size
    // of 0 or above the limit is refused before anything is built.
    if (!m_online || m_gameRoom.state != JoinedRoom::JOINED || !bytes || size == 0 ||
        size > XmppWire::kMaxPacketBytes)
        return false;
    std::string owners;
    if (!OwnersOf(bytes, size, owners))
        return false;
    std::string to = RoomJid(m_gameRoom.node);
    const char* type = "groupchat";
    // A target of -1 goes to the whole room, which returns the packet to this machine as well;
    // HandleStanza drops that echo. Any other target is reached by a private message through the
    // room, under the occupant's nick.
    if (target != -1)
    {
        const Occupant* o = m_gameRoom.FindId(target);
        if (!o || target == OwnClientId())
            return false;
        to += "/" + o->nick;
        type = "chat";
    }
    xmpp_stanza_t* packet = XmppElement(m_ctx, "packet", XmppWire::kPacketNs);
    if (!owners.empty())
        xmpp_stanza_set_attribute(packet, "owners", owners.c_str());
    XmppAddText(m_ctx, packet, XmppWire::Base64Encode(bytes, size));
    SendMessageTo(to, type, packet, nullptr);
    return true;
}

// The ids inside a player list are this machine's own numbers, so the accounts behind them are
// written out beside the packet, one per golfer and in the order of the records. Ids 1, 3 and 1
// give three names, the first and the last alike. Other packets give an empty text and true.
bool XmppService::OwnersOf(const uint8_t* bytes, size_t size, std::string& owners) const
{
    owners.clear();
    std::unique_ptr<NetworkPacket> packet(NetworkPacket::FromTransmitData(bytes, size));
    if (!packet || packet->GetType() != PACKET_PLAYER_LIST)
        return true;
    std::vector<int32_t> ids;
    if (!PlayerListRecord::ReadOwners(packet->GetData(), packet->GetDataSize(), ids) ||
        ids.size() > XmppWire::kMaxPacketOwners)
        return false;
    std::vector<std::string> names;
    // One golfer without a known account stops the whole list, because the receiver matches names
    // to golfers by their place and needs one for each.
    for (int32_t id : ids)
    {
        names.push_back(AccountOfId(id));
        if (names.back().empty())
        {
            DbgDebugMsg(1, "Lobby: a player list was not sent: machine %d is no account's\n",
                        static_cast<int>(id));
            return false;
        }
    }
    owners = XmppWire::FormatOwners(names);
    return true;
}

// The counterpart of OwnersOf on the receiving side: puts this machine's ids into a player list in
// place of the sender's. A golfer the sender numbered 1 may belong to the account that is 3 here,
// so 3 is written. This comes before ReceivePacket, so that the ids it sees are the ones valid
// here. Packets of other kinds pass unchanged.
bool XmppService::TakeOwners(std::vector<uint8_t>& bytes, const std::vector<std::string>& owners,
                             std::string& why)
{
    std::unique_ptr<NetworkPacket> packet(NetworkPacket::FromTransmitData(bytes.data(), bytes.size()));
    if (!packet || packet->GetType() != PACKET_PLAYER_LIST)
        return true; // no machine ids in it (the rest is ReceivePacket's to check)
    std::vector<int32_t> ids;
    if (!PlayerListRecord::ReadOwners(packet->GetData(), packet->GetDataSize(), ids))
    {
        why = "its player list cannot be read";
        return false;
    }
    // Names and golfers are matched by position, so their numbers have to agree. A packet that
    // came without names can therefore only be a list of no golfers.
    if (ids.size() != owners.size())
    {
        why = "its player list names " + std::to_string(owners.size()) + " owners for " +
              std::to_string(ids.size()) + " golfers";
        return false;
    }
    // Only accounts the game's room shows get an id here: a list naming anybody else is refused
    // before anything of it is kept (made-up names would otherwise take up the ids of the login).
    for (size_t i = 0; i < owners.size(); ++i)
    {
        // Find prefers an occupant with a known account, so somebody who merely sits under the
        // name does not hide the real owner. The player's own name is handled apart, since other
        // machines may list golfers of this one.
        const Occupant* owner = m_gameRoom.Find(owners[i]);
        if (m_authenticated && XmppSameName(owners[i], m_user))
            ids[i] = OwnClientId();
        else if (owner && owner->vouched)
            ids[i] = owner->id;
        else
        {
            why = "its player list names " + owners[i] + ", whom the game's room does not show";
            return false;
        }
    }
    if (!PlayerListRecord::WriteOwners(packet->GetData(), packet->GetDataSize(), ids))
    {
        why = "its player list takes no owners";
        return false;
    }
    // The ids were written through the packet object, so its complete transmit data replaces the
    // bytes that were received.
    bytes.assign(packet->GetTransmitData(), packet->GetTransmitData() + packet->GetTransmitSize());
    return true;
}
