// The two programs of Tools/Scripts/LanHost.txt and LanJoin.txt on a LAN where a forger announces
// the host's game in the host's name (its host id, its players) from the host's own address, with
// a machine number below the host's and a port of its own: the number, address and port a list
// ordered by them would have put first. It begins once the joining program has listed the host's
// game. The joining program lists the place it heard first (the host's) first, and the forger's
// after it, marked as another machine announcing the same game, each with its host's name and
// address; the player takes the first row, reaches the host and plays the round to the end; the
// forger's listener is never reached.

#include "Engine/Network/LanFrames.h"
#include "Support/LanLoopback.h"
#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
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

TEST_F(ForgedLanHostRunTest,
       AForgerThatBeganLaterIsListedAfterTheHostsPlaceMarkedAndTheJoinerPlaysWithTheHost)
{
    ASSERT_FALSE(m_folder.empty());
    const ReservedLanPort reserved;
    const uint16_t port = reserved.Port();
    ASSERT_GT(port, 0);
    ::setenv("PARVELLA_LAN_BROADCAST", "127.255.255.255", 1);
    ::setenv("PARVELLA_LAN_PORT", std::to_string(port).c_str(), 1);

    // The forger's place: the host's address, a listener and a mouth there; an ear on the LAN's port.
    LanForger forger(port, "127.0.0.1");
    ASSERT_TRUE(forger.Ready());

    // The joining program chooses the game (its first row) once the forger's place is listed too.
    const std::string joinScript =
        ProgramRun::ReadFile(std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/LanJoin.txt");
    const std::string wait = "wait 300 Lobby: game Fairway\n";
    const size_t at = joinScript.find(wait);
    ASSERT_NE(at, std::string::npos);
    std::ofstream(m_folder + "/join-script.txt")
        << std::string(joinScript)
               .replace(at, wait.size(), "wait 300 (another machine announcing the same game)\n");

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
    const uint16_t hostPort = forged.port;
    forged.machine = 1;
    forged.port = forger.ListenerPort();
    const std::vector<uint8_t> bytes = LanWire::EncodeHello(forged);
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
    // The forger begins once the joining program has listed the host's game: it heard the host
    // first, whatever the timing.
    bool forging = false;
    int reached = 0;
    while (running > 0)
    {
        if (!forging)
            forging = Trace("join").find("Lobby: game Fairway with 1 players") != std::string::npos;
        if (forging)
            forger.Say(bytes);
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
    // The joiner listed both places, the host's first, each with its host's name and address, and
    // the forger's marked as another machine announcing the same game; it went to the host's.
    const std::string hostRow = "Fairway: Anna 127.0.0.1:" + std::to_string(hostPort);
    const std::string forgedRow = "Fairway again: Anna 127.0.0.1:" + std::to_string(forger.ListenerPort());
    const std::vector<std::string> listed = ProgramRun::TraceLines(joinTrace, "Lobby: game Fairway");
    const auto forgedLine =
        std::find_if(listed.begin(), listed.end(),
                     [&](const std::string& line) { return line.find(forgedRow) != std::string::npos; });
    ASSERT_NE(forgedLine, listed.end()) << joinTrace;
    ASSERT_NE(forgedLine, listed.begin()) << joinTrace;
    EXPECT_NE(forgedLine->find("(another machine announcing the same game)"), std::string::npos)
        << *forgedLine;
    EXPECT_NE((forgedLine - 1)->find(hostRow), std::string::npos) << "the host's place is the row before\n"
                                                                  << joinTrace;
    EXPECT_NE(joinTrace.find("LAN: joining Fairway at 127.0.0.1:" + std::to_string(hostPort)),
              std::string::npos)
        << joinTrace;
    EXPECT_NE(joinTrace.find("Lobby: in the game Fairway"), std::string::npos) << joinTrace;
    // And both played the round to the same card.
    const std::vector<std::string> hostHoles = ProgramRun::HoleLines(hostTrace);
    ASSERT_EQ(hostHoles.size(), 1u) << hostTrace;
    EXPECT_EQ(ProgramRun::HoleLines(joinTrace), hostHoles) << joinTrace;
    EXPECT_NE(joinTrace.find("Session: the level is over; final scores"), std::string::npos) << joinTrace;
}
