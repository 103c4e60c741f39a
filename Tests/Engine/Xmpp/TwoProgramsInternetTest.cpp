// Two copies of the built program meet on the private lobby server, each with a user folder of its
// own, as two players do: one makes its account from the login screen on the way in, the other
// logs in to the account it has; one makes a room, the other finds it in the rooms tree and joins
// it, and a chat line typed by one shows on the other's screen; the first creates a game, invites
// the other, who accepts, starts it, and both reach the first tee. Their scripts wait for each other
// through their trace files (bounded waits), so the run takes the time the lobby takes and no more.

#include "Engine/Network/XmppService.h"
#include "Support/PrivateProsody.h"
#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace
{
// The binary's private server is started by its environment (registered once, beside the
// service's own tests).

// The program of this build.
std::string TwoProgramsProgramPath()
{
    return PARVELLA_PROGRAM;
}

// The main menu's network button, then the login: name, Tab, password.
std::string TwoProgramsLogin(const std::string& name, const std::string& password)
{
    std::string script = "1000 mouse move 489 358\n1050 mouse down left 489 358\n1100 mouse up left 489 358\n";
    int at = 2000;
    for (char c : name)
        script += std::to_string(at++) + " char " + c + "\n";
    script += "2100 key press TAB\n";
    at = 2200;
    for (char c : password)
        script += std::to_string(at++) + " char " + c + "\n";
    return script;
}

// Ann is new: the new-account button logs her in, creating her account. She makes the room
// "fairway", waits there for Bob's line, creates the game "duel" (its name, the game setup, the
// course), invites Bob from the players list, starts the game once he is in it, and plays with
// the golfer she has once Bob's golfer has come.
std::string AnnScript()
{
    return TwoProgramsLogin("ann", "first.pw") +
           "2300 mouse move 350 445\n2350 mouse down left 350 445\n2400 mouse up left 350 445\n"
           "2500 wait 20 Network session: logged in\n"
           // Create Room, its name, OK.
           "3000 mouse move 407 333\n3050 mouse down left 407 333\n3100 mouse up left 407 333\n"
           "3600 mouse move 460 156\n3650 mouse down left 460 156\n3700 mouse up left 460 156\n"
           "3800 char f\n3801 char a\n3802 char i\n3803 char r\n3804 char w\n3805 char a\n3806 char y\n"
           "3900 mouse move 574 521\n3950 mouse down left 574 521\n4000 mouse up left 574 521\n"
           "4100 wait 30 Lobby chat: bob: hello\n"
           "4500 screenshot ann-chat.png\n"
           // Create Game: the name, then forward through the game setup and the course.
           "4600 mouse move 407 305\n4650 mouse down left 407 305\n4700 mouse up left 407 305\n"
           "5600 mouse move 435 238\n5650 mouse down left 435 238\n5700 mouse up left 435 238\n"
           "5800 char d\n5801 char u\n5802 char e\n5803 char l\n"
           "6000 mouse move 755 582\n6050 mouse down left 755 582\n6100 mouse up left 755 582\n"
           "7000 mouse move 755 582\n7050 mouse down left 755 582\n7100 mouse up left 755 582\n"
           "8000 mouse move 755 582\n8050 mouse down left 755 582\n8100 mouse up left 755 582\n"
           "8200 wait 20 (duel: ann)\n"
           // Bob in the players list (second row), Invite; Start Game once he is in the game.
           "8700 mouse move 96 146\n8750 mouse down left 96 146\n8800 mouse up left 96 146\n"
           "8900 mouse move 407 135\n8950 mouse down left 407 135\n9000 mouse up left 407 135\n"
           "9100 wait 30 (duel: ann bob)\n"
           "9500 mouse move 711 513\n9550 mouse down left 711 513\n9600 mouse up left 711 513\n"
           "9700 wait 20 Network session: the golfers are chosen\n"
           // Play once Bob's golfer is in her list.
           "9800 wait 30 golfers came from a player\n"
           "10200 mouse move 730 582\n10250 mouse down left 730 582\n10300 mouse up left 730 582\n"
           "10400 wait 30 Session: level loaded\n"
           "11500 screenshot ann-tee.png\n"
           "11600 quit\n";
}

// Bob has an account: forward logs him in. He waits for the room in the tree, selects it, joins
// it and says hello; he accepts Ann's invitation, and once the game starts plays with the golfer
// he has.
std::string BobScript()
{
    return TwoProgramsLogin("bob", "second.pw") +
           "2300 mouse move 755 582\n2350 mouse down left 755 582\n2400 mouse up left 755 582\n"
           "2500 wait 20 Network session: logged in\n"
           "2600 wait 30 Lobby: rooms: fairway\n"
           "2700 mouse move 500 130\n2750 mouse down left 500 130\n2800 mouse up left 500 130\n"
           "3000 mouse move 407 275\n3050 mouse down left 407 275\n3100 mouse up left 407 275\n"
           "3200 wait 10 Lobby: joined room fairway\n"
           "3300 mouse move 480 559\n3350 mouse down left 480 559\n3400 mouse up left 480 559\n"
           "3500 char h\n3501 char e\n3502 char l\n3503 char l\n3504 char o\n"
           "3600 key press RETURN\n"
           "3700 answer yes\n"
           "3800 wait 40 Lobby: joined game duel\n"
           "3900 wait 30 Network session: the golfers are chosen\n"
           "4400 mouse move 755 582\n4450 mouse down left 755 582\n4500 mouse up left 755 582\n"
           "4600 wait 30 Session: level loaded\n"
           "5700 screenshot bob-tee.png\n"
           "5800 quit\n";
}

bool TwoProgramsWriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}
} // namespace

TEST(TwoProgramsInternetTest, TwoPlayersMeetChatAndStartAGameTogether)
{
    PrivateProsody* server = PrivateProsody::Shared();
    ASSERT_NE(server, nullptr) << PrivateProsody::SharedError();
    const std::string program = TwoProgramsProgramPath();
    ASSERT_TRUE(std::filesystem::exists(program)) << "the program is not built: " << program;

    // Bob's account is there before the programs start (Ann's is not).
    {
        XmppService bob(server->Settings());
        ASSERT_TRUE(bob.Connect());
        ASSERT_TRUE(bob.LoginCreatingAccount("bob", "second.pw"));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!bob.IsAuthenticated() && !bob.IsFailedValidation() && std::chrono::steady_clock::now() < end)
            bob.RunFor(5);
        ASSERT_TRUE(bob.IsAuthenticated()) << server->LogTail();
        bob.Disconnect();
    }

    const XmppSettings settings = server->Settings();
    ::setenv("PARVELLA_LOBBY_DOMAIN", settings.domain.c_str(), 1);
    ::setenv("PARVELLA_LOBBY_SERVER", settings.server.c_str(), 1);
    ::setenv("PARVELLA_LOBBY_PORT", std::to_string(settings.port).c_str(), 1);
    ::setenv("PARVELLA_LOBBY_MUC", settings.mucDomain.c_str(), 1);
    ::setenv("PARVELLA_LOBBY_CAFILE", settings.caFile.c_str(), 1);

    const std::string annFolder = ProgramRun::MakeFolder("parvella-ann");
    const std::string bobFolder = ProgramRun::MakeFolder("parvella-bob");
    ASSERT_FALSE(annFolder.empty());
    ASSERT_FALSE(bobFolder.empty());
    ASSERT_TRUE(TwoProgramsWriteFile(annFolder + "/ann.txt", AnnScript()));
    ASSERT_TRUE(TwoProgramsWriteFile(bobFolder + "/bob.txt", BobScript()));

    // Real time, not the steady clock: the two programs and the server meet in the real world.
    ProgramRun::Result ann;
    ProgramRun::Result bob;
    std::thread annRun([&] {
        ann = ProgramRun::Run(program, annFolder, {"--headless", "--script", "ann.txt", "/NOINTRO"}, 90);
    });
    std::thread bobRun([&] {
        bob = ProgramRun::Run(program, bobFolder, {"--headless", "--script", "bob.txt", "/NOINTRO"}, 90);
    });
    annRun.join();
    bobRun.join();

    const std::string annTrace = ProgramRun::ReadFile(annFolder + "/home/parvella-trace.txt");
    const std::string bobTrace = ProgramRun::ReadFile(bobFolder + "/home/parvella-trace.txt");
    ASSERT_TRUE(ann.ended && bob.ended);
    EXPECT_EQ(ann.exitCode, 0) << ann.output << annTrace << server->LogTail();
    EXPECT_EQ(bob.exitCode, 0) << bob.output << bobTrace << server->LogTail();
    // Both logged in: Ann through the account she made on the way.
    EXPECT_NE(annTrace.find("Network session: logged in"), std::string::npos) << annTrace;
    EXPECT_NE(bobTrace.find("Network session: logged in"), std::string::npos) << bobTrace;
    EXPECT_NE(annTrace.find("Network session: logging in, creating the account"), std::string::npos) << annTrace;
    EXPECT_EQ(bobTrace.find("creating the account"), std::string::npos) << bobTrace;
    // Bob found Ann's room in the tree and joined it; the line he typed reached Ann.
    EXPECT_NE(bobTrace.find("Lobby: joined room fairway"), std::string::npos) << bobTrace;
    EXPECT_NE(annTrace.find("Lobby chat: bob: hello"), std::string::npos) << annTrace;
    // Ann's game, with Bob in it through her invitation; she started it, both chose golfers and
    // both are on the course.
    EXPECT_NE(bobTrace.find("Lobby: joined game duel"), std::string::npos) << bobTrace;
    EXPECT_NE(annTrace.find("Network session: the game starts (this machine hosts it)"), std::string::npos)
        << annTrace;
    EXPECT_NE(bobTrace.find("Network session: the game starts"), std::string::npos) << bobTrace;
    EXPECT_NE(annTrace.find("Session: level loaded with result 0"), std::string::npos) << annTrace;
    EXPECT_NE(bobTrace.find("Session: level loaded with result 0"), std::string::npos) << bobTrace;
    // Both rounds have both golfers: on each machine the other's golfer is played from afar.
    EXPECT_NE(annTrace.find("(remote)"), std::string::npos) << annTrace;
    EXPECT_NE(bobTrace.find("(remote)"), std::string::npos) << bobTrace;
    ProgramRun::Picture shot;
    EXPECT_TRUE(ProgramRun::ReadPng(annFolder + "/ann-tee.png", shot));
    EXPECT_TRUE(ProgramRun::ReadPng(bobFolder + "/bob-tee.png", shot));

    if (!HasFailure())
    {
        std::filesystem::remove_all(annFolder);
        std::filesystem::remove_all(bobFolder);
    }
}
