// Every game type of the game setup, started through the front end as a player starts it: the
// main menu's New Game, the type's row in the setup's list, forward through who's playing (the four
// computer golfers chosen with --golfers) and the course selection, then Play. Each type is played
// twice: unwatched (--unwatched: nobody watches, so the round must play to its end and ask for the
// final scores by itself, without a box or a banner waiting on a player who is not there), and
// watched on one hole (the setup's holes list on "one hole"; the shoot-out keeps its own holes),
// every shot played out on screen. Each run's final card must show the format's result that the
// trace's hole scores give, best first. One program run per game type and way, on the steady clock.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// How a format's result reads on the final card.
enum class Result
{
    Strokes,         // the total strokes, the fewest first
    Stableford,      // points against par, the most first
    ParChallenge,    // holes beaten against par less those over it, the most first
    LowBall,         // a point for the one lowest score of a hole, the most first
    BingoBangoBongo, // up to three points a hole, the most first
    Match,           // the match's standing of the golfer's pair
    Nassau,          // the three matches of the golfer's group
    Skins,           // the money won, the most first
    Shootout,        // the hole each golfer went out on, the last one left first
    Other,           // the skills challenge: only that the card comes
};

struct GameType
{
    const char* name;
    int row; // in the setup's list of game types (row 0 is the season, row 1 practice, which takes one golfer alone)
    Result result;
    bool watched;
};

// The list's rows are 17 pixels apart, the first at y 235.
int RowY(int row)
{
    return 235 + 17 * row;
}

const GameType kGameTypes[] = {
    {"StrokePlay", 2, Result::Strokes},
    {"MatchPlay", 3, Result::Match},
    {"Skins", 4, Result::Skins},
    {"SkillsChallenge", 5, Result::Other},
    {"FeaturedGolfer", 6, Result::Strokes},
    {"ShootOut", 7, Result::Shootout},
    {"Stableford", 8, Result::Stableford},
    {"LowBall", 9, Result::LowBall},
    {"BingoBangoBongo", 10, Result::BingoBangoBongo},
    {"TeamShotSelect", 11, Result::Strokes},
    {"ParChallenge", 12, Result::ParChallenge},
    {"Nassau", 13, Result::Nassau},
    {"TeamBestBall", 14, Result::Strokes},
    {"TeamAlternateShot", 15, Result::Strokes},
    {"TeamScramble", 16, Result::Strokes},
};

std::vector<GameType> EveryWay()
{
    std::vector<GameType> ways;
    for (bool watched : {false, true})
        for (GameType type : kGameTypes)
        {
            type.watched = watched;
            ways.push_back(type);
        }
    return ways;
}

// A click where a player clicks: a move, a press and a release.
std::string Click(int at, int x, int y)
{
    const std::string point = std::to_string(x) + " " + std::to_string(y);
    return std::to_string(at) + " mouse move " + point + "\n" + std::to_string(at + 50) + " mouse down left " +
           point + "\n" + std::to_string(at + 100) + " mouse up left " + point + "\n";
}

// One golfer's score on one hole, as the trace's hole line gives it.
struct HoleScore
{
    int hole;
    int par;
    int strokes;
};

// What the trace tells of the last level played: each golfer's group and hole scores, and the
// final card's rows (name and the money or score cell) in the order shown.
struct Round
{
    std::map<std::string, int> group;
    std::map<std::string, std::vector<HoleScore>> holes;
    std::vector<std::pair<std::string, std::string>> card;
};

Round ReadRound(const std::string& trace)
{
    Round round;
    const size_t loaded = trace.rfind("Session: level loaded");
    std::istringstream lines(trace.substr(loaded == std::string::npos ? 0 : loaded));
    const std::regex holeLine(R"(^Hole (\d+) \(par (\d+)\) group (\d+): (.*)$)");
    const std::regex golfer(R"(^(.*) (\d+) \([^)]*\)$)");
    std::string line;
    while (std::getline(lines, line))
    {
        std::smatch m;
        if (std::regex_match(line, m, holeLine))
        {
            const int hole = std::stoi(m[1]);
            const int par = std::stoi(m[2]);
            const int group = std::stoi(m[3]);
            std::string rest = m[4];
            size_t start = 0;
            while (start <= rest.size())
            {
                size_t end = rest.find(", ", start);
                if (end == std::string::npos)
                    end = rest.size();
                const std::string entry = rest.substr(start, end - start);
                std::smatch g;
                if (std::regex_match(entry, g, golfer))
                {
                    round.group[g[1]] = group;
                    round.holes[g[1]].push_back(HoleScore{hole, par, std::stoi(g[2])});
                }
                start = end + 2;
            }
        }
        else if (line.rfind("Session: the level is over", 0) == 0)
            round.card.clear();
        else if (line.rfind("Final card: ", 0) == 0)
        {
            const std::string row = line.substr(12);
            const size_t bar = row.find(" | ");
            round.card.emplace_back(row.substr(0, bar), bar == std::string::npos ? "" : row.substr(bar + 3));
        }
    }
    return round;
}

std::vector<std::string> GroupOf(const Round& round, const std::string& name)
{
    std::vector<std::string> golfers;
    for (const auto& [other, group] : round.group)
        if (group == round.group.at(name))
            golfers.push_back(other);
    return golfers;
}

int StrokesOn(const Round& round, const std::string& name, int hole)
{
    for (const HoleScore& h : round.holes.at(name))
        if (h.hole == hole)
            return h.strokes;
    return 0;
}

std::vector<int> HolesOf(const Round& round, const std::string& name)
{
    std::vector<int> holes;
    for (const HoleScore& h : round.holes.at(name))
        holes.push_back(h.hole);
    return holes;
}

std::string Points(int points)
{
    return std::to_string(points) + (points == 1 ? " pt" : " pts");
}

// The card's cell the hole scores give a golfer, or "" where they cannot tell it.
std::string Expected(Result result, const Round& round, const std::string& name)
{
    const std::vector<HoleScore>& mine = round.holes.at(name);
    switch (result)
    {
    case Result::Strokes:
    {
        int total = 0;
        for (const HoleScore& h : mine)
            total += h.strokes;
        return std::to_string(total);
    }
    case Result::Stableford:
    {
        int total = 0;
        for (const HoleScore& h : mine)
            total += std::max(0, 2 + h.par - h.strokes);
        return Points(total);
    }
    case Result::ParChallenge:
    {
        int total = 0;
        for (const HoleScore& h : mine)
            total += h.strokes < h.par ? 1 : (h.strokes > h.par ? -1 : 0);
        return total == 0 ? "E" : (total > 0 ? "+" : "") + std::to_string(total);
    }
    case Result::LowBall:
    {
        int points = 0;
        for (const HoleScore& h : mine)
        {
            int lower = 0, same = 0;
            for (const std::string& other : GroupOf(round, name))
                if (other != name)
                {
                    const int s = StrokesOn(round, other, h.hole);
                    lower += s < h.strokes;
                    same += s == h.strokes;
                }
            points += lower == 0 && same == 0;
        }
        return Points(points);
    }
    case Result::Match:
    {
        const std::vector<std::string> pair = GroupOf(round, name);
        if (pair.size() != 2)
            return "";
        const std::string& other = pair[0] == name ? pair[1] : pair[0];
        const std::vector<int> holes = HolesOf(round, name);
        int margin = 0, played = 0;
        for (int hole : holes)
        {
            const int mine = StrokesOn(round, name, hole);
            const int theirs = StrokesOn(round, other, hole);
            margin += mine < theirs ? 1 : (mine > theirs ? -1 : 0);
            ++played;
            if (std::abs(margin) > static_cast<int>(holes.size()) - played)
                break;
        }
        const int left = static_cast<int>(holes.size()) - played;
        const int up = std::abs(margin);
        if (margin == 0)
            return "All square";
        if (left > 0)
            return (margin > 0 ? "" : "lost ") + std::to_string(up) + "&" + std::to_string(left);
        return std::to_string(up) + (margin > 0 ? " up" : " down");
    }
    case Result::Nassau:
    {
        const std::vector<int> holes = HolesOf(round, name);
        const bool front = std::any_of(holes.begin(), holes.end(), [](int h) { return h <= 9; });
        const bool back = std::any_of(holes.begin(), holes.end(), [](int h) { return h >= 10; });
        std::string text;
        for (int m = 0; m < 3; ++m)
        {
            if (m > 0)
                text += ' ';
            const bool played = m == 0 ? front : (m == 1 ? back : front && back);
            if (!played)
            {
                text += '-';
                continue;
            }
            auto total = [&](const std::string& golfer)
            {
                int sum = 0;
                for (int hole : holes)
                    if (m == 2 || (m == 0) == (hole <= 9))
                        sum += StrokesOn(round, golfer, hole);
                return sum;
            };
            int best = 1 << 30, atBest = 0;
            for (const std::string& other : GroupOf(round, name))
            {
                const int t = total(other);
                if (t < best)
                {
                    best = t;
                    atBest = 0;
                }
                atBest += t == best;
            }
            text += total(name) != best ? 'L' : (atBest > 1 ? 'H' : 'W');
        }
        return text;
    }
    case Result::Shootout:
    {
        // A golfer out of the shoot-out plays no more holes: its last hole is the one it went out
        // on; of those who played the last hole, one is left (checked apart).
        int last = 0, lastOfAll = 0;
        for (const auto& [other, holes] : round.holes)
            for (const HoleScore& h : holes)
                if (h.strokes > 0)
                {
                    lastOfAll = std::max(lastOfAll, h.hole);
                    if (other == name)
                        last = std::max(last, h.hole);
                }
        return last < lastOfAll ? "Out (hole " + std::to_string(last) + ")" : "";
    }
    default:
        return "";
    }
}

// The number a cell ranks by, and whether the higher ranks first.
bool RankKey(Result result, const std::string& cell, long& key)
{
    std::string digits;
    for (char c : cell)
        if ((c >= '0' && c <= '9') || (c == '-' && digits.empty()))
            digits += c;
    if (result == Result::ParChallenge && cell == "E")
        digits = "0";
    if (digits.empty() || digits == "-")
        return false;
    key = std::stol(digits);
    return true;
}

void PrintTo(const GameType& type, std::ostream* out)
{
    *out << type.name << (type.watched ? " watched" : " unwatched");
}

class GameTypesRun : public ProgramRun::FolderTest, public ::testing::WithParamInterface<GameType>
{
protected:
    GameTypesRun() : FolderTest("parvella-types") {}
};

TEST_P(GameTypesRun, FourComputerGolfersPlayToTheEndAndTheFinalCardShowsTheFormatsResult)
{
    ASSERT_FALSE(m_folder.empty());
    const GameType& type = GetParam();
    // These four golfers tie for the worst score on a shoot-out hole (as the courses and the golf
    // play today): a chip-off is played, watched and unwatched.
    std::ostringstream script;
    script << "# " << type.name << (type.watched ? " watched" : " unwatched") << "\n"
           << Click(1600, 485, 310)             // New Game
           << Click(2400, 260, RowY(type.row)); // the type
    // The shoot-out's holes list is greyed: it plays until one golfer is left.
    if (type.watched && std::string(type.name) != "ShootOut")
        script << Click(2800, 600, 324)  // the holes list
               << Click(3200, 600, 367); // one hole
    // The run ends once the final card is up; an hour of the program's clock is the most a round
    // may take (a few seconds of real time on the steady clock).
    script << Click(3600, 755, 582) // forward: who's playing
           << Click(4400, 755, 582) // forward: the course
           << Click(5200, 730, 582) // Play
           << "5400 endon Final card\n"
           << "3600000 quit\n";
    std::ofstream(m_folder + "/types.script") << script.str();

    std::vector<std::string> arguments = {"--steady", "--fast", "--headless"};
    if (!type.watched)
        arguments.push_back("--unwatched");
    for (const char* more : {"--golfers", "Tolvo Dunmo, Mara Kettle, Benny Szabo, Pieter Voss", "--script",
                             "types.script", "/NOINTRO"})
        arguments.push_back(more);
    ProgramRun::Result run =
        ProgramRun::Run(PARVELLA_PROGRAM, m_folder, arguments, ProgramRun::kSafetyNetSeconds);

    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string trace = ProgramRun::ReadFile(m_folder + "/home/parvella-trace.txt");
    EXPECT_NE(trace.find("Session: level loaded with result 0"), std::string::npos) << trace;
    ASSERT_NE(trace.find("Session: the level is over; final scores"), std::string::npos) << trace;

    const Round round = ReadRound(trace);
    ASSERT_FALSE(round.card.empty()) << "no final card\n" << trace;
    if (type.watched && type.result != Result::Other && type.result != Result::Shootout)
        for (const auto& [name, holes] : round.holes)
            EXPECT_EQ(holes.size(), 1u) << name << " did not play one hole\n" << trace;
    std::vector<long> keys;
    for (const auto& [name, cell] : round.card)
    {
        SCOPED_TRACE(name + ": " + cell);
        ASSERT_EQ(round.holes.count(name), 1u) << "a golfer on the card without hole scores\n" << trace;
        const std::string expected = Expected(type.result, round, name);
        if (!expected.empty())
            EXPECT_EQ(cell, expected) << trace;
        long key = 0;
        if (type.result == Result::Skins)
        {
            // A hole won outright is worth its share of the purse and what carried over to it.
            EXPECT_EQ(cell.rfind("$", 0), 0u) << "skins are won in money";
            EXPECT_EQ(cell != "$0", Expected(Result::LowBall, round, name) != Points(0)) << trace;
        }
        if (type.result == Result::BingoBangoBongo)
        {
            // Each hole gives a point for the first in the hole, and at most two more.
            int points = 0;
            for (const auto& [other, otherCell] : round.card)
                if (round.group.count(other) && round.group.at(other) == round.group.at(name))
                    points += std::atoi(otherCell.c_str());
            const int holes = static_cast<int>(round.holes.at(name).size());
            EXPECT_GE(points, holes) << trace;
            EXPECT_LE(points, 3 * holes) << trace;
            EXPECT_EQ(cell, Points(std::atoi(cell.c_str())));
        }
        if (RankKey(type.result, cell, key))
            keys.push_back(key);
    }
    // One golfer is left at the end of a shoot-out, at the top of the card; everyone else is out.
    if (type.result == Result::Shootout)
    {
        EXPECT_EQ(round.card.front().second, "Winner") << trace;
        EXPECT_EQ(std::count_if(round.card.begin(), round.card.end(),
                                [](const auto& row) { return row.second == "Winner"; }),
                  1)
            << trace;
        for (const auto& row : round.card)
            EXPECT_TRUE(row.second == "Winner" || row.second.rfind("Out (hole ", 0) == 0) << row.second;
    }
    // The featured golfer is the challenge's opponent: he plays in the watched group.
    if (std::string(type.name) == "FeaturedGolfer")
        EXPECT_TRUE(std::any_of(round.card.begin(), round.card.end(),
                                [](const auto& row) { return row.first == "Tolvo Dunmo"; }))
            << "no featured golfer on the card\n"
            << trace;
    // The best first: the fewest strokes, the most points or money, the latest out of a shoot-out.
    if (type.result == Result::Strokes)
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << trace;
    else if (type.result != Result::Other && type.result != Result::Match && type.result != Result::Nassau)
        EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend())) << trace;
}

INSTANTIATE_TEST_SUITE_P(TheSetupsList, GameTypesRun, ::testing::ValuesIn(EveryWay()),
                         [](const ::testing::TestParamInfo<GameType>& info) {
                             return std::string(info.param.name) +
                                    (info.param.watched ? "Watched" : "Unwatched");
                         });
} // namespace
