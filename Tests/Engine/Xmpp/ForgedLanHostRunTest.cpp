// The two programs of Tools/Scripts/LanHost.txt and LanJoin.txt on a LAN where a forger announces
// the host's game in the host's name (its machine number, its host id, its players) from another
// address, with a port of its own, twenty times a second, and began before the joining program
// opened its LAN lobby, so that the joiner hears it early. The joining program lists both
// places with their addresses, chooses the host's, reaches it and plays the round to the end; the
// forger's listener is never reached.

#include "Engine/Network/LanFrames.h"
#include "Support/LanLoopback.h"
#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
class ForgedLanHostRunTest : public ProgramRun::FolderTest
{
protected:
    ForgedLanHostRunTest() : FolderTest("parvella-forgedlan") {}
    ~ForgedLanHostRunTest() override
    {
        for (const char* name : {"PARVELLA_LAN_BROADCAST", "PARVELLA_LAN_PORT"})
            ::unsetenv(name);
        for (int fd : {m_listener, m_ear, m_mouth})
            if (fd >= 0)
                close(fd);
    }
    std::string Trace(const char* home)
    {
        return ProgramRun::ReadFile(m_folder + "/" + home + "/parvella-trace.txt");
    }

    int m_listener = -1;
    int m_ear = -1;
    int m_mouth = -1;
};
} // namespace

TEST_F(ForgedLanHostRunTest, AJoinerThatHeardTheForgerFirstChoosesTheHostsPlaceAndPlays)
{
    ASSERT_FALSE(m_folder.empty());
    const uint16_t port = FreeUdpPort();
    ::setenv("PARVELLA_LAN_BROADCAST", "127.255.255.255", 1);
    ::setenv("PARVELLA_LAN_PORT", std::to_string(port).c_str(), 1);

    // The forger's place: 127.0.0.2, a listener there and a mouth there; an ear on the LAN's port.
    sockaddr_in there{};
    there.sin_family = AF_INET;
    there.sin_addr.s_addr = inet_addr("127.0.0.2");
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&there), sizeof(there)), 0);
    ASSERT_EQ(listen(m_listener, 4), 0);
    socklen_t size = sizeof(there);
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&there), &size);
    const uint16_t forgedPort = ntohs(there.sin_port);
    m_mouth = socket(AF_INET, SOCK_DGRAM, 0);
    const int on = 1;
    setsockopt(m_mouth, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
    there.sin_port = 0;
    ASSERT_EQ(bind(m_mouth, reinterpret_cast<sockaddr*>(&there), sizeof(there)), 0);
    m_ear = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    setsockopt(m_ear, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in udp{};
    udp.sin_family = AF_INET;
    udp.sin_addr.s_addr = htonl(INADDR_ANY);
    udp.sin_port = htons(port);
    ASSERT_EQ(bind(m_ear, reinterpret_cast<sockaddr*>(&udp), sizeof(udp)), 0);
    sockaddr_in everybody{};
    everybody.sin_family = AF_INET;
    everybody.sin_addr.s_addr = inet_addr("127.255.255.255");
    everybody.sin_port = htons(port);

    // The joining program chooses the game once the host's place is listed (the first row: the
    // places are listed by address).
    const std::string joinScript =
        ProgramRun::ReadFile(std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/LanJoin.txt");
    const std::string wait = "wait 300 Lobby: game Fairway\n";
    const size_t at = joinScript.find(wait);
    ASSERT_NE(at, std::string::npos);
    std::ofstream(m_folder + "/join-script.txt")
        << std::string(joinScript).replace(at, wait.size(), "wait 300 Lobby: game Fairway @127.0.0.1 with\n");

    ProgramRun::Options hostOptions;
    hostOptions.home = "host";
    ProgramRun::Options joinOptions;
    joinOptions.home = "join";
    const ProgramRun::Started hostStarted =
        ProgramRun::Start(PARVELLA_PROGRAM, m_folder,
                          {"--headless", "--fast", "--steady", "--script",
                           std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/LanHost.txt", "/NOINTRO"},
                          hostOptions);
    // The host's hello, as every machine hears it.
    LanWire::Hello forged;
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(ProgramRun::kSafetyNetSeconds);
    bool heard = false;
    while (!heard && std::chrono::steady_clock::now() < bound)
    {
        uint8_t buffer[2048];
        const ssize_t got = recv(m_ear, buffer, sizeof(buffer), 0);
        heard = got > 0 && LanWire::DecodeHello(buffer, static_cast<size_t>(got), forged) && forged.hosting &&
                forged.game == "Fairway";
        if (got <= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(heard);
    forged.port = forgedPort;
    const std::vector<uint8_t> bytes = LanWire::EncodeHello(forged);
    auto forge = [&]
    {
        sendto(m_mouth, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&everybody),
               sizeof(everybody));
    };
    // The forger has begun before the joining program starts.
    forge();
    const ProgramRun::Started joinStarted = ProgramRun::Start(
        PARVELLA_PROGRAM, m_folder,
        {"--headless", "--fast", "--steady", "--script", "join-script.txt", "/NOINTRO"}, joinOptions);
    ProgramRun::Result host;
    ProgramRun::Result join;
    std::atomic<int> running{2};
    std::thread hostWait(
        [&]
        {
            host = ProgramRun::Wait(hostStarted, ProgramRun::kSafetyNetSeconds);
            --running;
        });
    std::thread joinWait(
        [&]
        {
            join = ProgramRun::Wait(joinStarted, ProgramRun::kSafetyNetSeconds);
            --running;
        });
    int reached = 0;
    while (running > 0)
    {
        forge();
        const int peer = accept(m_listener, nullptr, nullptr);
        if (peer >= 0)
        {
            ++reached;
            close(peer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    hostWait.join();
    joinWait.join();

    ASSERT_TRUE(host.ended && join.ended);
    const std::string hostTrace = Trace("host");
    const std::string joinTrace = Trace("join");
    EXPECT_EQ(host.exitCode, 0) << host.output << hostTrace;
    EXPECT_EQ(join.exitCode, 0) << join.output << joinTrace;
    EXPECT_EQ(reached, 0) << "the forger's listener was reached";
    // The joiner listed both places (which it heard first is the loopback's to decide; the service's
    // own test has the forger heard first) and went to the host's.
    EXPECT_NE(joinTrace.find("LAN: the game Fairway is announced from two places"), std::string::npos)
        << joinTrace;
    EXPECT_NE(joinTrace.find("Lobby: game Fairway @127.0.0.2 with"), std::string::npos) << joinTrace;
    EXPECT_NE(joinTrace.find("LAN: joining Fairway at 127.0.0.1:"), std::string::npos) << joinTrace;
    EXPECT_NE(joinTrace.find("Lobby: in the game Fairway"), std::string::npos) << joinTrace;
    // And both played the round to the same card.
    const std::vector<std::string> hostHoles = ProgramRun::HoleLines(hostTrace);
    ASSERT_EQ(hostHoles.size(), 1u) << hostTrace;
    EXPECT_EQ(ProgramRun::HoleLines(joinTrace), hostHoles) << joinTrace;
    EXPECT_NE(joinTrace.find("Session: the level is over; final scores"), std::string::npos) << joinTrace;
}
