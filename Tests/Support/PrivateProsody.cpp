/*
 * Runs a throwaway XMPP server for the tests as a child process. Start makes a temporary folder,
 * has openssl write a certificate there, picks a loopback port, writes the configuration and then
 * tries connections until the server accepts one. Once the folder exists, each failure it reports
 * goes through Stop, which ends the child and deletes the folder. The settings handed to clients
 * are built from the port and folder, so they are of use only between a successful Start and Stop.
 * One server can be shared by the whole test binary through a static slot.
 */
#include "Support/PrivateProsody.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Starts a program with its output into a file; the pid, or -1.
pid_t ProsodySpawn(const std::vector<std::string>& args, const std::string& output)
{
    const pid_t pid = fork();
    // Both the parent and a failed fork (-1) leave here; only the child, with pid 0, goes on.
    if (pid != 0)
        return pid;
    // The server goes with the test binary, also when the binary ends without its tear-down.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0)
    {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    const int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0)
    {
        dup2(devnull, 0);
        close(devnull);
    }
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and buffered output copied
    // from the test binary; the waiting side sees status 127, which Start treats like any other
    // failure of openssl.
    _exit(127);
}

// Waits for a child at most ms; its exit status, or -1 when it has not ended (it is then killed).
int ProsodyWaitChild(pid_t pid, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;)
    {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // An ending by a signal counts as 128, so it never passes for success.
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() >= end)
        {
            // SIGKILL cannot be ignored, so the blocking wait after it collects the child and
            // leaves no zombie.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Binding to port 0 lets the system choose, getsockname reads the choice back, and the socket is
// closed so that the server can bind the port itself. A result of 0 means failure.
int ProsodyFreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

bool ProsodyAccepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return ok;
}

// A file that cannot be opened gives an empty text, so error messages can be put together whether
// or not a log was written.
std::string ProsodyReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A static inside a function is made on first use, whatever the order of static objects elsewhere.
// A server still held at normal program exit is stopped by its destructor.
std::unique_ptr<PrivateProsody>& ProsodySharedSlot()
{
    static std::unique_ptr<PrivateProsody> server;
    return server;
}

std::string& ProsodySharedError()
{
    static std::string error = "the private server was not started (no environment registered)";
    return error;
}

} // namespace

PrivateProsody::~PrivateProsody()
{
    Stop();
}

bool PrivateProsody::Start(std::string& error)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "parvella-prosody-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer.
    if (!mkdtemp(pattern.data()))
    {
        error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
        return false;
    }
    // Set only once the folder exists, since Stop deletes whatever m_folder names.
    m_folder = pattern;
    fs::create_directories(m_folder + "/data");
    fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::replace);

    // The certificate of the test domain and its MUC service, made for this run.
    const std::string log = m_folder + "/setup.log";
    // The -nodes option leaves the key without a passphrase, as nobody is there to type one when
    // the server starts.
    const pid_t openssl = ProsodySpawn(
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-days", "2", "-subj", std::string("/CN=") + kDomain, "-addext",
         std::string("subjectAltName=DNS:") + kDomain + ",DNS:" + kMucDomain + ",DNS:" + kOtherDomain,
         "-keyout", m_folder + "/key.pem", "-out", m_folder + "/cert.pem"},
        log);
    if (openssl < 0 || ProsodyWaitChild(openssl, 20000) != 0)
    {
        // The log is read before Stop, which deletes the folder it lies in.
        error = "openssl could not make the test certificate: " + ProsodyReadFile(log);
        Stop();
        return false;
    }

    m_port = ProsodyFreePort();
    if (m_port <= 0)
    {
        error = "no free port on the loopback address";
        Stop();
        return false;
    }
    // The server must stay in the foreground (daemonize = false): m_pid is then the server itself,
    // and the waits and signals reach it. Prosody refuses to run as root unless told otherwise,
    // hence the line added for user id 0.
    std::ofstream config(m_folder + "/prosody.cfg.lua");
    config << "-- The tests' private server; made by the test binary, removed after it.\n"
           << "pidfile = \"" << m_folder << "/prosody.pid\"\n"
           << "data_path = \"" << m_folder << "/data\"\n"
           << "certificates = \"" << m_folder << "\"\n"
           << (geteuid() == 0 ? "run_as_root = true\n" : "")
           << "daemonize = false\n"
           << "network_settings = { nagle = false }\n"
           << "log = { { levels = { min = \"warn\" }, to = \"file\", filename = \"" << m_folder
           << "/prosody.log\" } }\n"
           << "c2s_ports = { " << m_port << " }\n"
           << "c2s_interfaces = { \"127.0.0.1\" }\n"
           << "c2s_direct_tls_ports = { }\n"
           << "legacy_ssl_ports = { }\n"
           << "modules_enabled = { \"roster\"; \"saslauth\"; \"tls\"; \"disco\"; \"register\"; \"ping\"; "
              "\"vcard\"; \"vjud\" }\n"
           // The user directory (prosody-modules' mod_vjud, on the host) searches every account's
           // vCard; it reads the vCards from the files of the data folder, so they are kept there.
           << "vjud_mode = \"all\"\n"
           << "modules_disabled = { \"s2s\"; \"offline\"; \"posix\" }\n"
           << "c2s_require_encryption = true\n"
           << "allow_unencrypted_plain_auth = false\n"
           << "disable_sasl_mechanisms = { \"PLAIN\"; \"DIGEST-MD5\" }\n"
           << "allow_registration = true\n"
           << "min_seconds_between_registrations = 0\n"
           << "authentication = \"internal_hashed\"\n"
           << "default_storage = \"memory\"\n"
           << "storage = { vcard = \"internal\" }\n"
           << "ssl = { certificate = \"" << m_folder << "/cert.pem\"; key = \"" << m_folder << "/key.pem\" }\n"
           << "VirtualHost \"" << kDomain << "\"\n"
           << "VirtualHost \"" << kOtherDomain << "\"\n"
           << "Component \"" << kMucDomain << "\" \"muc\"\n"
           << "    restrict_room_creation = false\n"
           << "    muc_room_locking = false\n"
           << "    muc_tombstones = false\n";
    config.close();

    m_pid = ProsodySpawn({"prosody", "--config", m_folder + "/prosody.cfg.lua"}, m_folder + "/prosody.out");
    // Only a failed fork shows here; a missing program ends the child with 127 and is noticed in
    // the loop below.
    if (m_pid < 0)
    {
        error = "prosody could not be started";
        Stop();
        return false;
    }
    // Wait until it listens (bounded): it starts in well under a second on a quiet machine.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ProsodyAccepts(m_port))
    {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            // waitpid has collected the child, so its number may go to another process; with -1
            // Stop sends no signal.
            m_pid = -1;
            error = "prosody ended at once (is it installed? apt-get install prosody): " +
                    ProsodyReadFile(m_folder + "/prosody.out") + LogTail();
            Stop();
            return false;
        }
        if (std::chrono::steady_clock::now() >= end)
        {
            error = "prosody did not listen within 20 s: " + LogTail();
            Stop();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void PrivateProsody::Stop()
{
    // A pid of -1 must not reach kill, which would signal every process this user may signal.
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        ProsodyWaitChild(m_pid, 5000); // killed by the wait when it does not end in time
        m_pid = -1;
    }
    if (!m_folder.empty())
    {
        // The overload with an error code reports failures there instead of throwing, which
        // matters because the destructor runs Stop too.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        m_folder.clear();
    }
}

XmppSettings PrivateProsody::Settings() const
{
    XmppSettings settings;
    settings.server = "127.0.0.1";
    settings.port = m_port;
    settings.domain = kDomain;
    settings.mucDomain = kMucDomain;
    // The certificate is self-signed, so it serves as its own authority for the client's check.
    settings.caFile = m_folder + "/cert.pem";
    return settings;
}

XmppSettings PrivateProsody::OtherDomainSettings() const
{
    XmppSettings settings = Settings();
    settings.domain = kOtherDomain;
    return settings;
}

std::string PrivateProsody::LogTail() const
{
    const std::string log = ProsodyReadFile(m_folder + "/prosody.log");
    // Keeps the last 2000 bytes: a log of 5000 is cut to start at byte 3000.
    return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}

PrivateProsody* PrivateProsody::Shared()
{
    return ProsodySharedSlot().get();
}

// Takes over the server; one held before is destroyed and so stopped. A null server leaves
// Shared() null, with the error telling why.
void PrivateProsody::SetShared(std::unique_ptr<PrivateProsody> server, const std::string& error)
{
    ProsodySharedSlot() = std::move(server);
    ProsodySharedError() = error;
}

const std::string& PrivateProsody::SharedError()
{
    return ProsodySharedError();
}
