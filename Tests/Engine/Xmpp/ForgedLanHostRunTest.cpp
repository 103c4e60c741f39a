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
    }
    std::string Trace(const char* home)
    {
        return ProgramRun::ReadFile(m_folder + "/" + home + "/parvella-trace.txt");
    }
};
} // namespace

TEST_F(ForgedLanHostRunTest, AJoinerThatHeardTheForgerFirstChoosesTheHostsPlaceAndPlays)
{
    ASSERT_FALSE(m_folder.empty());
    const ReservedLanPort reserved;
    const uint16_t port = reserved.Port();
    ASSERT_GT(port, 0);
    ::setenv("PARVELLA_LAN_BROADCAST", "127.255.255.255", 1);
    ::setenv("PARVELLA_LAN_PORT", std::to_string(port).c_str(), 1);

    // The forger's place: 127.0.0.2, a listener there and a mouth there; an ear on the LAN's port.
    LanForger forger(port, "127.0.0.2");
    ASSERT_TRUE(forger.Ready());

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
        heard = forger.HearHostsHello("Fairway", forged);
        if (!heard)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(heard);
    forged.port = forger.ListenerPort();
    const std::vector<uint8_t> bytes = LanWire::EncodeHello(forged);
    auto forge = [&] { forger.Say(bytes); };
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
        const int peer = forger.Accept();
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
