// A LAN game of the two programs of Tools/Scripts/LanHost.txt and LanJoin.txt, with a third machine
// in it that is not a program but this test: it joins the host's game before the start like any
// player, chooses no golfer, and once both rounds run it sends the host a player list of one golfer
// of its own and then an empty list, to everybody. The honest programs play on to the end of the
// round with the same cards, and nobody takes the stranger's golfer into the round.

#include "Engine/Network/LanService.h"
#include "Engine/Network/PlayerListRecord.h"
#include "EngineTypes/NetworkPacket.h"
#include "Support/LanLoopback.h"
#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A script of Tools/Scripts with one line's text replaced.
std::string HostileScriptWith(const std::string& name, const std::string& from, const std::string& to)
{
    std::string text = ProgramRun::ReadFile(std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/" + name);
    const size_t at = text.find(from);
    if (at == std::string::npos)
        return std::string();
    return text.replace(at, from.size(), to);
}

bool HostileSendList(LanService& member, const std::vector<PlayerListRecord::Entry>& golfers)
{
    const std::vector<uint8_t> payload = PlayerListRecord::Write(golfers);
    NetworkPacket list(PACKET_PLAYER_LIST, 0, static_cast<uint32_t>(payload.size()), payload.data());
    return member.SendBytes(-1, list.GetTransmitData(), list.GetTransmitSize());
}

class HostileLanMemberRunTest : public ProgramRun::FolderTest
{
protected:
    HostileLanMemberRunTest() : FolderTest("parvella-hostilelan") {}
    ~HostileLanMemberRunTest() override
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

TEST_F(HostileLanMemberRunTest, ListsAMemberSendsMidRoundChangeNothingAndBothProgramsPlayToTheSameCards)
{
    ASSERT_FALSE(m_folder.empty());
    ::setenv("PARVELLA_LAN_BROADCAST", "127.255.255.255", 1);
    ::setenv("PARVELLA_LAN_PORT", std::to_string(FreeUdpPort()).c_str(), 1);
    // The host starts the game once the joining program and the stranger are both in it.
    const std::string hostScript = HostileScriptWith("LanHost.txt", "Lobby: game Fairway with 2 players",
                                                     "Lobby: game Fairway with 3 players");
    ASSERT_FALSE(hostScript.empty());
    std::ofstream(m_folder + "/host-script.txt") << hostScript;
    const std::string joinScript = std::string(PARVELLA_SOURCE_DIR) + "/Tools/Scripts/LanJoin.txt";

    ProgramRun::Options hostOptions;
    hostOptions.home = "host";
    ProgramRun::Options joinOptions;
    joinOptions.home = "join";
    const ProgramRun::Started hostStarted = ProgramRun::Start(
        PARVELLA_PROGRAM, m_folder,
        {"--headless", "--fast", "--steady", "--script", "host-script.txt", "/NOINTRO"}, hostOptions);
    const ProgramRun::Started joinStarted = ProgramRun::Start(
        PARVELLA_PROGRAM, m_folder, {"--headless", "--fast", "--steady", "--script", joinScript, "/NOINTRO"},
        joinOptions);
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

    // The stranger: logged in on the LAN, in the game before it starts, heard from all along.
    LanService stranger(LanService::SettingsFromEnvironment());
    bool joined = false;
    bool sent = false;
    if (stranger.Connect() && stranger.Login("Mallory", ""))
    {
        while (running > 0)
        {
            stranger.Poll();
            NetworkRecord record;
            while (stranger.TakeRecord(record))
            {
            }
            if (!joined && !stranger.IsJoinPending())
            {
                stranger.UpdateGameList();
                for (int i = 0; i < stranger.GetNumberOfGames(); ++i)
                    if (stranger.GetGameName(i) == "Fairway" && !stranger.IsGameInProgress("Fairway"))
                        stranger.JoinGame("Fairway", "");
                joined =
                    stranger.IsGameMember(stranger.HostId()) && stranger.HostId() != stranger.OwnClientId();
            }
            if (joined && !sent &&
                Trace("host").find("Session: level loaded with result 0") != std::string::npos &&
                Trace("join").find("Turn: Player Two (human)") != std::string::npos)
            {
                PlayerListRecord::Entry golfer;
                golfer.kind = PLAYERKIND_HUMAN;
                golfer.clientId = stranger.OwnClientId();
                golfer.alias = "Mallory";
                std::snprintf(golfer.base.m_profile.m_name, sizeof(golfer.base.m_profile.m_name),
                              "Mallory Crook");
                sent = HostileSendList(stranger, {golfer}) && HostileSendList(stranger, {});
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        stranger.Disconnect();
    }
    hostWait.join();
    joinWait.join();
    EXPECT_TRUE(joined);
    EXPECT_TRUE(sent);

    ASSERT_TRUE(host.ended) << host.output;
    ASSERT_TRUE(join.ended) << join.output;
    EXPECT_EQ(host.exitCode, 0) << host.output;
    EXPECT_EQ(join.exitCode, 0) << join.output;
    const std::string hostTrace = Trace("host");
    const std::string joinTrace = Trace("join");
    // The host had both lists, and took neither into the round: it sent nothing on.
    const size_t loaded = hostTrace.find("Session: level loaded with result 0");
    ASSERT_NE(loaded, std::string::npos) << hostTrace;
    const size_t first = hostTrace.find("a record of kind 3 from machine", loaded);
    ASSERT_NE(first, std::string::npos) << hostTrace;
    EXPECT_NE(hostTrace.find("a record of kind 3 from machine", first + 1), std::string::npos) << hostTrace;
    EXPECT_EQ(hostTrace.find("golfers came from", loaded), std::string::npos) << hostTrace;
    EXPECT_EQ(joinTrace.find("golfers came from the host", joinTrace.find("Session: level loaded")),
              std::string::npos)
        << joinTrace;
    // Both played the hole to the end with the same three golfers and the same card.
    const std::vector<std::string> hostHoles = ProgramRun::HoleLines(hostTrace);
    ASSERT_EQ(hostHoles.size(), 1u) << hostTrace;
    EXPECT_EQ(ProgramRun::HoleLines(joinTrace), hostHoles) << joinTrace;
    EXPECT_NE(hostHoles[0].find("Player Two"), std::string::npos) << hostHoles[0];
    EXPECT_EQ(hostHoles[0].find("Mallory"), std::string::npos) << hostHoles[0];
    EXPECT_EQ(ProgramRun::RestingBalls(joinTrace), ProgramRun::RestingBalls(hostTrace));
    EXPECT_NE(hostTrace.find("Session: the level is over; final scores"), std::string::npos) << hostTrace;
    EXPECT_NE(joinTrace.find("Session: the level is over; final scores"), std::string::npos) << joinTrace;
}
