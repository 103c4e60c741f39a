#pragma once
// A private XMPP server for the tests of the Internet lobby: Prosody on the loopback address, in a
// temporary folder of its own with a generated configuration (free ports, a test domain and its
// MUC service, a second domain for accounts of elsewhere, in-band registration on, accounts in memory, TLS required with a certificate
// made for the run, SCRAM the only login, vCards and the user directory of every account). Nothing outside the folder is read or written but the
// Prosody program itself; it runs as root or as any user.
//
// Starting takes a moment, so a test binary starts one server for all its tests:
//     static auto* const server = PrivateProsody::Environment();  // at namespace scope
// and each test asks PrivateProsody::Shared() for the settings (null when it could not start:
// the tests then fail saying why).

#include "Engine/Network/XmppService.h"

#include <memory>
#include <string>
#include <sys/types.h>

namespace testing
{
class Environment;
}

class PrivateProsody
{
public:
    static constexpr const char* kDomain = "parvella.test";
    static constexpr const char* kMucDomain = "conference.parvella.test";
    // A second domain of the same server: its accounts are not the test domain's.
    static constexpr const char* kOtherDomain = "elsewhere.test";

    PrivateProsody() = default;
    ~PrivateProsody();
    PrivateProsody(const PrivateProsody&) = delete;
    PrivateProsody& operator=(const PrivateProsody&) = delete;

    // Starts the server and waits (bounded) until it accepts connections; false with the reason.
    bool Start(std::string& error);
    // Stops the server (bounded) and removes its folder.
    void Stop();
    bool Running() const { return m_pid > 0; }

    // The settings that point an XmppService at this server.
    XmppSettings Settings() const;
    // The same, for an account of the other domain (the rooms are still the test domain's).
    XmppSettings OtherDomainSettings() const;
    const std::string& Folder() const { return m_folder; }
    int Port() const { return m_port; }
    // The end of the server's log, for a failing test's message.
    std::string LogTail() const;

    // The server of this test binary (started by the environment), or null.
    static PrivateProsody* Shared();
    // Registers the environment that starts the shared server before the first test and stops
    // it after the last (PrivateProsodyEnvironment.cpp).
    static ::testing::Environment* Environment();
    // Why the shared server is not running ("" when it is).
    static const std::string& SharedError();
    // The environment's hold on the shared server.
    static void SetShared(std::unique_ptr<PrivateProsody> server, const std::string& error);

private:
    std::string m_folder;
    int m_port = 0;
    pid_t m_pid = -1;
};
