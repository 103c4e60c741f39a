// A LAN game between two copies of the built program on this machine, as two players play it: one
// hosts (Tools/Scripts/LanHost.txt), the other finds the game in its lobby and joins it
// (Tools/Scripts/LanJoin.txt). Both run headless at once, each with a user folder of its own, and
// their LAN hellos stay on the loopback on a free port of the test's. The scripts wait for each
// other through their trace files, so the run takes the time the two programs need and no more.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
const int kMostSeconds = ProgramRun::kSafetyNetSeconds;

// A UDP port nobody on this machine listens on now.
int FreeUdpPortForLan()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

class LanPlayRunTest : public ProgramRun::FolderTest
{
protected:
    LanPlayRunTest() : FolderTest("parvella-lanplay") {}
    ~LanPlayRunTest() override
    {
        for (const char* name : {"PARVELLA_LAN_BROADCAST", "PARVELLA_LAN_PORT", "PARVELLA_LAN_DROP_SECONDS"})
            ::unsetenv(name);
    }
    std::string Trace(const char* home)
    {
        return ProgramRun::ReadFile(m_folder + "/" + home + "/parvella-trace.txt");
    }
};

TEST_F(LanPlayRunTest, TheJoiningProgramFindsTheHostsGameAndBothPlayTheRoundWithEachOthersGolfers)
{
    ASSERT_FALSE(m_folder.empty());
    const int port = FreeUdpPortForLan();
    ASSERT_GT(port, 0);
    // Both programs take these from the environment they are started with.
    ::setenv("PARVELLA_LAN_BROADCAST", "127.255.255.255", 1);
    ::setenv("PARVELLA_LAN_PORT", std::to_string(port).c_str(), 1);
    const std::string scripts = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/";

    ProgramRun::Options hostOptions;
    hostOptions.home = "host";
    ProgramRun::Options joinOptions;
    joinOptions.home = "join";
    ProgramRun::Result host;
    std::thread hostRun(
        [&]
        {
            host = ProgramRun::Run(
                PARVELLA_PROGRAM, m_folder,
                {"--headless", "--fast", "--steady", "--script", scripts + "LanHost.txt", "/NOINTRO"},
                kMostSeconds, hostOptions);
        });
    ProgramRun::Result join =
        ProgramRun::Run(PARVELLA_PROGRAM, m_folder,
                        {"--headless", "--fast", "--steady", "--script", scripts + "LanJoin.txt", "/NOINTRO"},
                        kMostSeconds, joinOptions);
    hostRun.join();

    ASSERT_TRUE(host.ended) << host.output;
    ASSERT_TRUE(join.ended) << join.output;
    // A wait of either script that ran out ends its program with code 3 and says which.
    EXPECT_EQ(host.exitCode, 0) << host.output;
    EXPECT_EQ(join.exitCode, 0) << join.output;

    const std::string hostTrace = Trace("host");
    const std::string joinTrace = Trace("join");
    // The joining program saw the game in its lobby and was let in; the host saw it join.
    EXPECT_NE(joinTrace.find("Lobby: game Fairway with 1 players"), std::string::npos) << joinTrace;
    EXPECT_NE(joinTrace.find("Lobby: in the game Fairway"), std::string::npos) << joinTrace;
    EXPECT_NE(hostTrace.find("Lobby: game Fairway with 2 players"), std::string::npos) << hostTrace;
    // The host's start reached both, and each machine's golfers reached the other.
    EXPECT_NE(hostTrace.find("Network session: the game starts"), std::string::npos) << hostTrace;
    EXPECT_NE(joinTrace.find("Network session: the game starts"), std::string::npos) << joinTrace;
    EXPECT_NE(hostTrace.find("Network session: a player list of 1 golfers from a client"), std::string::npos)
        << hostTrace;
    EXPECT_NE(joinTrace.find("Network session: a player list of 3 golfers from the host"), std::string::npos)
        << joinTrace;
    // The host's round has its own golfer, its computer golfer and the other machine's golfer.
    EXPECT_NE(
        hostTrace.find("Group 0 (game 0): Walt Crimmins (computer), Player Two (remote), Player One (human)"),
        std::string::npos)
        << hostTrace;
    EXPECT_NE(hostTrace.find("Session: level loaded with result 0"), std::string::npos) << hostTrace;
    // The joining program's round is the same group, its own golfer played here.
    EXPECT_NE(joinTrace.find("Group 0 (game 0): Walt Crimmins (remote), Player Two (human), Player One (remote)"),
              std::string::npos)
        << joinTrace;
    EXPECT_NE(joinTrace.find("Session: level loaded with result 0"), std::string::npos) << joinTrace;
}
} // namespace
