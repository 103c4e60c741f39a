// Every game type of the game setup, started through the front end as a player starts it: the
// main menu's New Game, the type's row in the setup's list, forward through who's playing (the four
// computer golfers chosen with --golfers) and the course selection, then Play. Nobody watches
// (--unwatched): each round must play to its end and ask for the final scores by itself, without a
// box or a banner waiting on a player who is not there. One program run per game type, on the
// steady clock.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
struct GameType
{
    const char* name;
    int row; // in the setup's list of game types (row 0 is the season, row 1 practice, which takes one golfer alone)
};

// The list's rows are 17 pixels apart, the first at y 235.
int RowY(int row)
{
    return 235 + 17 * row;
}

const GameType kGameTypes[] = {
    {"StrokePlay", 2},       {"MatchPlay", 3},       {"Skins", 4},        {"SkillsChallenge", 5},
    {"FeaturedGolfer", 6},   {"ShootOut", 7},        {"Stableford", 8},   {"LowBall", 9},
    {"BingoBangoBongo", 10},  {"TeamShotSelect", 11}, {"ParChallenge", 12}, {"Nassau", 13},
    {"TeamBestBall", 14},    {"TeamAlternateShot", 15}, {"TeamScramble", 16},
};

// A click where a player clicks: a move, a press and a release.
std::string Click(int at, int x, int y)
{
    const std::string point = std::to_string(x) + " " + std::to_string(y);
    return std::to_string(at) + " mouse move " + point + "\n" + std::to_string(at + 50) + " mouse down left " +
           point + "\n" + std::to_string(at + 100) + " mouse up left " + point + "\n";
}

class GameTypesRun : public ProgramRun::FolderTest, public ::testing::WithParamInterface<GameType>
{
protected:
    GameTypesRun() : FolderTest("parvella-types") {}
};

TEST_P(GameTypesRun, FourComputerGolfersPlayTheRoundToItsEndUnwatched)
{
    ASSERT_FALSE(m_folder.empty());
    // These four golfers tie for the worst score on a shoot-out hole (as the courses and the golf
    // play today): a chip-off is played unwatched.
    // A skills round shows each hole's banners for eight seconds of the program's clock: three
    // minutes leave every type time to finish.
    std::ofstream(m_folder + "/types.script") << "# " << GetParam().name << "\n"
                                              << Click(1600, 485, 310)             // New Game
                                              << Click(2400, 260, RowY(GetParam().row)) // the type
                                              << Click(3600, 755, 582)             // forward: who's playing
                                              << Click(4400, 755, 582)             // forward: the course
                                              << Click(5200, 730, 582)             // Play
                                              << "180000 quit\n";

    ProgramRun::Result run = ProgramRun::Run(
        PARVELLA_PROGRAM, m_folder,
        {"--steady", "--fast", "--headless", "--unwatched", "--golfers",
         "Tolvo Dunmo, Mara Kettle, Benny Szabo, Pieter Voss", "--script", "types.script", "/NOINTRO"},
        ProgramRun::kSafetyNetSeconds);

    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string trace = ProgramRun::ReadFile(m_folder + "/home/parvella-trace.txt");
    EXPECT_NE(trace.find("Session: level loaded with result 0"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Hole "), std::string::npos) << trace;
    EXPECT_NE(trace.find("Session: the level is over; final scores"), std::string::npos) << trace;
}

INSTANTIATE_TEST_SUITE_P(TheSetupsList, GameTypesRun, ::testing::ValuesIn(kGameTypes),
                         [](const ::testing::TestParamInfo<GameType>& info) { return info.param.name; });
} // namespace
