// A four-round event of stroke play, started through the front end as a player starts it: New
// Game, stroke play, the holes list on "72 holes (4 rounds)", forward through who's playing (four
// computer golfers chosen with --golfers) and the course, then Play. Each round ends on its final
// card; its Done leads on to the next round, with new pin placements, until the fourth, whose Done
// asks whether to play again (answered No). The trace must show four rounds of 18 hole lines each
// and no fifth, a card per round whose totals are the event's so far (the sum of every hole line
// up to it), and pins drawn anew for the rounds. Played twice, on the steady clock: unwatched,
// every round at once, and watched, every shot of the 72 holes on screen.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A click where a player clicks: a move, a press and a release.
std::string Click(int at, int x, int y)
{
    const std::string point = std::to_string(x) + " " + std::to_string(y);
    return std::to_string(at) + " mouse move " + point + "\n" + std::to_string(at + 50) +
           " mouse down left " + point + "\n" + std::to_string(at + 100) + " mouse up left " + point + "\n";
}

struct Round
{
    int holeLines = 0;
    std::map<std::string, int> strokes; // each golfer's strokes of the round's hole lines
    std::map<std::string, int> card;    // each golfer's total on the round's final card
    bool seen = false;
};

class FourRoundRun : public ProgramRun::FolderTest, public ::testing::WithParamInterface<bool>
{
protected:
    FourRoundRun() : FolderTest("parvella-fourround") {}
};

TEST_P(FourRoundRun, FourComputerGolfersPlayFourRoundsAndTheLastCardAddsUpEveryHole)
{
    ASSERT_FALSE(m_folder.empty());
    const bool watched = GetParam();
    std::ostringstream script;
    script << "# four rounds of stroke play\n"
           << Click(1600, 485, 310)  // New Game
           << Click(2400, 260, 269)  // stroke play
           << Click(2800, 600, 324)  // the holes list
           << Click(3200, 597, 397)  // 72 holes (4 rounds)
           << Click(3600, 755, 582)  // forward: who's playing
           << Click(4400, 755, 582)  // forward: the course
           << Click(5200, 730, 582); // Play
    // The card's Done on the round's display (1024 x 768): the next round; after the fourth, the
    // question whether to play again, answered No, leaves for the closing screen.
    for (int round = 1; round <= 4; ++round)
    {
        const int at = 5400 + round * 1000;
        script << at << " wait 3600 Final card of round " << round << " of 4\n";
        if (round == 4)
            script << at + 100 << " answer no\n";
        script << Click(at + 200, 913, 622);
    }
    // A fifth level would load within these seconds, were the event not over.
    script << "14000 quit\n";
    std::ofstream(m_folder + "/rounds.script") << script.str();

    std::vector<std::string> arguments = {"--steady", "--fast", "--headless"};
    if (!watched)
        arguments.push_back("--unwatched");
    for (const char* more : {"--golfers", "Tolvo Dunmo, Mara Kettle, Benny Szabo, Pieter Voss", "--script",
                             "rounds.script", "/NOINTRO"})
        arguments.push_back(more);
    ProgramRun::Result run =
        ProgramRun::Run(PARVELLA_PROGRAM, m_folder, arguments, ProgramRun::kSafetyNetSeconds);
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string trace = ProgramRun::ReadFile(m_folder + "/home/parvella-trace.txt");

    // The trace, round by round: hole lines, then the round's card.
    std::vector<Round> rounds(1);
    const std::regex holeLine(R"(^Hole (\d+) \(par \d+\) group \d+: (.*)$)");
    const std::regex golfer(R"(([^,]+?) (\d+) \((E|[+-]\d+)\))");
    const std::regex cardHeader(R"(^Final card of round (\d) of 4$)");
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line))
    {
        std::smatch m;
        if (std::regex_match(line, m, holeLine))
        {
            ++rounds.back().holeLines;
            const std::string rest = m[2];
            for (std::sregex_iterator g(rest.begin(), rest.end(), golfer), end; g != end; ++g)
            {
                std::string name = (*g)[1];
                name.erase(0, name.find_first_not_of(' '));
                rounds.back().strokes[name] += std::stoi((*g)[2]);
            }
        }
        else if (std::regex_match(line, m, cardHeader))
        {
            EXPECT_EQ(std::stoi(m[1]), static_cast<int>(rounds.size())) << trace;
            rounds.back().seen = true;
        }
        else if (line.rfind("Final card: ", 0) == 0 && rounds.back().seen)
        {
            const std::string row = line.substr(12);
            const size_t bar = row.find(" | ");
            ASSERT_NE(bar, std::string::npos) << line;
            rounds.back().card[row.substr(0, bar)] = std::stoi(row.substr(bar + 3));
        }
        else if (line.rfind("Session: level loaded", 0) == 0 && rounds.back().seen)
            rounds.emplace_back();
    }
    // Four levels and no fifth: the fourth round's Done ends the event.
    ASSERT_EQ(rounds.size(), 4u) << trace;
    std::map<std::string, int> sofar;
    for (size_t r = 0; r < rounds.size(); ++r)
    {
        SCOPED_TRACE("round " + std::to_string(r + 1));
        const Round& round = rounds[r];
        EXPECT_TRUE(round.seen) << trace;
        EXPECT_EQ(round.holeLines, 18) << trace;
        ASSERT_EQ(round.card.size(), 4u) << trace;
        for (const auto& [name, strokes] : round.strokes)
        {
            sofar[name] += strokes;
            ASSERT_EQ(round.card.count(name), 1u) << name << "\n" << trace;
            EXPECT_EQ(round.card.at(name), sofar.at(name)) << name << ": the event's total so far\n" << trace;
        }
    }
    // Every round's pins are drawn anew: the rounds do not all play the same course.
    const std::vector<std::string> pins = ProgramRun::TraceLines(trace, "Session: pins ");
    ASSERT_EQ(pins.size(), 4u) << trace;
    EXPECT_FALSE(pins[0] == pins[1] && pins[1] == pins[2] && pins[2] == pins[3]) << trace;
}

INSTANTIATE_TEST_SUITE_P(StrokePlay, FourRoundRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? std::string("Watched") : std::string("Unwatched"); });
} // namespace
