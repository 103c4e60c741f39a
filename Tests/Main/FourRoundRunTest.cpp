// A four-round event of stroke play, started through the front end as a player starts it: New
// Game, stroke play, the holes list on "72 holes (4 rounds)", forward through who's playing (four
// computer golfers chosen with --golfers) and the course, then Play. Each round ends on its final
// card; its Done leads on to the next round, with new pin placements, until the fourth, whose Done
// asks whether to play again (answered No). The trace must show four rounds of 18 hole lines each
// and no fifth, a card per round whose totals are the event's so far (the sum of every hole line
// up to it), and each round on pins other than the round before's. At the second round's card the
// event is saved. Played twice, on the steady clock: unwatched, every round at once, and watched,
// every shot of the 72 holes on screen. The unwatched event saved at its second round's card is
// then restored in a run that plays the third round as the event never broken off played it and
// is ended by SIGTERM at that round's card; the backup left then plays the fourth round and ends
// the event with the first run's final card.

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
    std::vector<std::string> holes;     // the round's hole lines
    std::string pins;
    bool seen = false;
};

// The rounds of a trace by the number their card gives them: the hole lines and pins before each
// card, and the card's totals. The rounds come in order, none twice.
std::map<int, Round> Rounds(const std::string& trace)
{
    std::map<int, Round> rounds;
    Round playing;
    int last = 0;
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
            ++playing.holeLines;
            playing.holes.push_back(line);
            const std::string rest = m[2];
            for (std::sregex_iterator g(rest.begin(), rest.end(), golfer), end; g != end; ++g)
            {
                std::string name = (*g)[1];
                name.erase(0, name.find_first_not_of(' '));
                playing.strokes[name] += std::stoi((*g)[2]);
            }
        }
        else if (line.rfind("Session: pins ", 0) == 0)
            playing.pins = line.substr(14);
        else if (std::regex_match(line, m, cardHeader))
        {
            last = std::stoi(m[1]);
            EXPECT_EQ(rounds.count(last), 0u) << "round " << last << " carded twice\n" << trace;
            playing.seen = true;
            rounds[last] = playing;
            playing = Round();
        }
        else if (line.rfind("Final card: ", 0) == 0 && last > 0)
        {
            const std::string row = line.substr(12);
            const size_t bar = row.find(" | ");
            EXPECT_NE(bar, std::string::npos) << line;
            if (bar != std::string::npos)
                rounds[last].card[row.substr(0, bar)] = std::stoi(row.substr(bar + 3));
        }
        else if (line.rfind("Session: level loaded", 0) == 0)
            last = 0;
    }
    return rounds;
}

// Whether the trace shows the card of a round whole (its header and a row for each of four golfers).
bool CardShown(const std::string& trace, int round)
{
    const size_t header = trace.find("Final card of round " + std::to_string(round) + " of 4\n");
    if (header == std::string::npos)
        return false;
    int rows = 0;
    for (size_t at = trace.find("\nFinal card: ", header); at != std::string::npos && rows < 4;
         at = trace.find("\nFinal card: ", at + 1))
        rows += trace.find('\n', at + 1) != std::string::npos ? 1 : 0;
    return rows == 4;
}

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
    // question whether to play again, answered No, leaves for the closing screen. At the second
    // round's card the event is saved (Ctrl+S, a name typed, Save), to restore into the third.
    for (int round = 1; round <= 4; ++round)
    {
        const int at = 5400 + round * 1000;
        script << at << " wait 3600 Final card of round " << round << " of 4\n";
        if (round == 2)
            script << at + 100 << " key down CONTROL\n"
                   << at + 150 << " key press S\n"
                   << at + 200 << " key up CONTROL\n"
                   << Click(at + 400, 480, 276) // the name field
                   << at + 600 << " char E\n"
                   << at + 650 << " char v\n"
                   << Click(at + 700, 837, 532); // Save
        if (round == 4)
            script << at + 100 << " answer no\n";
        script << Click(at + 900, 913, 622);
    }
    // A fifth level would load within these seconds, were the event not over.
    script << "16000 quit\n";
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

    // Four levels and no fifth: the fourth round's Done ends the event.
    const std::map<int, Round> rounds = Rounds(trace);
    ASSERT_EQ(rounds.size(), 4u) << trace;
    EXPECT_EQ(ProgramRun::TraceLines(trace, "Session: level loaded").size(), 4u) << trace;
    std::map<std::string, int> sofar;
    for (const auto& [number, round] : rounds)
    {
        SCOPED_TRACE("round " + std::to_string(number));
        EXPECT_TRUE(round.seen) << trace;
        EXPECT_EQ(round.holeLines, 18) << trace;
        ASSERT_EQ(round.card.size(), 4u) << trace;
        for (const auto& [name, strokes] : round.strokes)
        {
            sofar[name] += strokes;
            ASSERT_EQ(round.card.count(name), 1u) << name << "\n" << trace;
            EXPECT_EQ(round.card.at(name), sofar.at(name)) << name << ": the event's total so far\n" << trace;
        }
        // Every round's pins are drawn anew: none plays the pins of the round before it.
        EXPECT_EQ(round.pins.size(), 18u) << trace;
        if (number > 1)
            EXPECT_NE(round.pins, rounds.at(number - 1).pins) << trace;
    }
    const std::string saved = m_folder + "/home/Save/Ev.glf";
    ASSERT_FALSE(ProgramRun::ReadFile(saved).empty()) << "saved at the second round's card\n" << trace;
    if (watched)
        return;

    // The event saved at the second round's card goes on, restored, into the third round, which it
    // plays as the run above; at its card the program is ended by SIGTERM, and the backup it leaves
    // goes on into the fourth round and ends the event as the run above ended it.
    ::unlink((m_folder + "/home/parvella-trace.txt").c_str());
    std::ofstream(m_folder + "/wait.script") << "3600000 quit\n";
    const ProgramRun::Started third = ProgramRun::Start(
        PARVELLA_PROGRAM, m_folder,
        {"--steady", "--fast", "--headless", "--unwatched", "--script", "wait.script", "home/Save/Ev.glf"});
    const std::string tracePath = m_folder + "/home/parvella-trace.txt";
    const bool atCard = ProgramRun::WaitForLine(third, tracePath, "Final card of round 3 of 4",
                                                ProgramRun::kSafetyNetSeconds);
    // The card's rows follow its heading, written by the same step.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (atCard && !CardShown(ProgramRun::ReadFile(tracePath), 3) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(third.process, SIGTERM);
    const ProgramRun::Result ended = ProgramRun::Wait(third, ProgramRun::kSafetyNetSeconds);
    ASSERT_TRUE(ended.ended) << ended.output;
    EXPECT_EQ(ended.exitCode, 0) << ended.output;
    const std::string thirdTrace = ProgramRun::ReadFile(tracePath);
    ASSERT_TRUE(atCard) << thirdTrace;
    const std::map<int, Round> restored = Rounds(thirdTrace);
    ASSERT_EQ(restored.size(), 1u) << thirdTrace;
    ASSERT_EQ(restored.count(3), 1u) << thirdTrace;
    EXPECT_EQ(restored.at(3).pins, rounds.at(3).pins) << thirdTrace;
    EXPECT_EQ(restored.at(3).holes, rounds.at(3).holes) << thirdTrace;
    EXPECT_EQ(restored.at(3).card, rounds.at(3).card) << thirdTrace;

    const std::string backup = ProgramRun::ReadFile(m_folder + "/home/Save/GameBackup.bak");
    ASSERT_FALSE(backup.empty()) << "the backup a SIGTERM at the card leaves\n" << thirdTrace;
    std::ofstream(m_folder + "/home/Save/Rescued.glf", std::ios::binary) << backup;
    std::ofstream(m_folder + "/last.script") << "100 wait 3600 Final card of round 4 of 4\n"
                                              << "200 answer no\n"
                                              << Click(300, 913, 622) << "9000 quit\n";
    const ProgramRun::Result last = ProgramRun::Run(
        PARVELLA_PROGRAM, m_folder,
        {"--steady", "--fast", "--headless", "--unwatched", "--script", "last.script", "home/Save/Rescued.glf"},
        ProgramRun::kSafetyNetSeconds);
    ASSERT_TRUE(last.ended) << last.output;
    EXPECT_EQ(last.exitCode, 0) << last.output;
    const std::string lastTrace = ProgramRun::ReadFile(m_folder + "/home/parvella-trace.txt");
    const std::map<int, Round> fourth = Rounds(lastTrace);
    ASSERT_EQ(fourth.size(), 1u) << lastTrace;
    ASSERT_EQ(fourth.count(4), 1u) << lastTrace;
    EXPECT_EQ(fourth.at(4).pins, rounds.at(4).pins) << lastTrace;
    EXPECT_EQ(fourth.at(4).holes, rounds.at(4).holes) << lastTrace;
    EXPECT_EQ(fourth.at(4).card, rounds.at(4).card) << "the final card\n" << lastTrace;
}

INSTANTIATE_TEST_SUITE_P(StrokePlay, FourRoundRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? std::string("Watched") : std::string("Unwatched"); });
} // namespace
