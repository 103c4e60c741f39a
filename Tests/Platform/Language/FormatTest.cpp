/*
 * Checks how distances, speeds, money, handicaps, scores and side bets turn into text, mostly with
 * tables that pair an input with the exact string expected. Each test starts from a reset text
 * library with the shipped table loaded, so words such as "yds" and "Greenies" come from that
 * table. The unit system is shared state that the printers read by themselves, except in the
 * conversion calls that take it as an argument, so a test needing metric sets it before it prints.
 * The last tests swap in a small table of their own and try format strings that must be refused.
 */
#include "Platform/Language/Language.h"

#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Files.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

namespace
{
// Every case runs on the shipped text table in a user folder of its own, so the words are the
// ones players read and the unit system starts as nothing stored (yards).
class FormatTest : public TempUserFolderTest
{
protected:
    // A failed load is fatal here, so the test body is skipped and does not run on the wrong
    // words. The reset comes first so that texts and a unit choice read by an earlier test do not
    // carry over.
    void SetUp() override
    {
        Language::Reset();
        ASSERT_TRUE(Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt"));
    }
    void TearDown() override { Language::Reset(); }

    // Runs one printer on a string that already holds text. A printer that appends, or that
    // returns without writing, leaves "left over" in the result and fails the comparison, so this
    // also covers results that must be empty.
    static std::string Text(const std::function<void(CString&)>& print)
    {
        CString text = "left over";
        print(text);
        return text.Str();
    }
};

// One length in inches with the text expected from each of the three distance printers. They
// choose units and round separately: 18 inches is "1 ft 6 in", half a yard rounded up to "1 yd",
// and "1.5 ft".
struct DistanceCase
{
    double inches;
    bool metric;
    // Asks for a leading plus or minus; without it the size alone is printed. The sign is decided
    // after rounding, so -0.2 inches gives "0 in", and 15 inches in metric gives "+38 cm" but "0
    // m", because 0.381 m rounds to nothing.
    bool signedValue;
    const char* distance;      // PrintDistance
    const char* longDistance;  // PrintLongDistance
    const char* shortDistance; // PrintShortDistance
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Printed as zero, unlike a huge finite value: 1e300 is held at 1000000000000000 and keeps its
// unit and sign.
const double kInfinity = std::numeric_limits<double>::infinity();
} // namespace

TEST_F(FormatTest, DistancesInEachUnitSystem)
{
    // The unit is picked from the rounded value. 1073 inches is 89.4 ft and stays "89 ft", while
    // 1074 is 89.5 ft, which rounds to 90 ft and so becomes "30 yds". In metric, 39.35 inches is
    // 99.95 cm, which rounds to 100 and becomes "1.0 m", and 393 inches is 9.98 m, which would
    // round to 10.0 and so loses its tenth.
    const DistanceCase cases[] = {
        // The gimme lengths: inches, then feet and inches.
        {6, false, false, "6 in", "0 yds", "0.5 ft"},
        {12, false, false, "1 ft", "0 yds", "1.0 ft"},
        {18, false, false, "1 ft 6 in", "1 yd", "1.5 ft"},
        {30, false, false, "2 ft 6 in", "1 yd", "2.5 ft"},
        {36, false, false, "3 ft", "1 yd", "3.0 ft"},
        {0, false, false, "0 in", "0 yds", "0.0 ft"},
        // Just short of a boundary rounds into the larger unit, never "12 in" or "10 ft 0 in".
        {11.6, false, false, "1 ft", "0 yds", "1.0 ft"},
        {119.6, false, false, "10 ft", "3 yds", "10.0 ft"},
        // Putting length in whole feet, then yards from 30.
        {500, false, false, "42 ft", "14 yds", "41.7 ft"},
        {1073, false, false, "89 ft", "30 yds", "89.4 ft"},
        {1074, false, false, "30 yds", "30 yds", "89.5 ft"},
        {6480, false, false, "180 yds", "180 yds", "540 ft"},
        {9000, false, false, "250 yds", "250 yds", "750 ft"},
        // A height below the ball: its size alone, or signed when asked for.
        {-30, false, false, "2 ft 6 in", "1 yd", "2.5 ft"},
        {-30, false, true, "-2 ft 6 in", "-1 yd", "-2.5 ft"},
        {30, false, true, "+2 ft 6 in", "+1 yd", "+2.5 ft"},
        {-0.2, false, true, "0 in", "0 yds", "0.0 ft"},
        // Metric: centimetres, metres with a tenth below ten, whole metres.
        {6, true, false, "15 cm", "0 m", "0.2 m"},
        {36, true, false, "91 cm", "1 m", "0.9 m"},
        {39.35, true, false, "1.0 m", "1 m", "1.0 m"},
        {393, true, false, "10 m", "10 m", "10.0 m"},
        {6480, true, false, "165 m", "165 m", "165 m"},
        {9000, true, false, "229 m", "229 m", "229 m"},
        {3900, true, false, "99 m", "99 m", "99.1 m"},
        {-6480, true, true, "-165 m", "-165 m", "-165 m"},
        {15, true, true, "+38 cm", "0 m", "+0.4 m"},
        // Nothing a damaged record holds stops the text or reaches undefined arithmetic.
        {kNaN, false, false, "0 in", "0 yds", "0.0 ft"},
        {kInfinity, false, true, "0 in", "0 yds", "0.0 ft"},
        {-kInfinity, true, true, "0 cm", "0 m", "0.0 m"},
        {1e300, false, true, "+1000000000000000 yds", "+1000000000000000 yds", "+1000000000000000 ft"},
        {-1e300, true, true, "-1000000000000000 m", "-1000000000000000 m", "-1000000000000000 m"},
    };
    for (const DistanceCase& c : cases)
    {
        // The choice is written only when a row needs the other system. The first rows therefore
        // run on the default, with nothing stored yet.
        if (InMetric() != c.metric)
            SetMetric(c.metric);
        SCOPED_TRACE(std::to_string(c.inches) + (c.metric ? " metric" : " yards") +
                     (c.signedValue ? " signed" : ""));
        EXPECT_EQ(Text([&](CString& t) { PrintDistance(t, c.inches, c.signedValue); }), c.distance);
        EXPECT_EQ(Text([&](CString& t) { PrintLongDistance(t, c.inches, c.signedValue); }), c.longDistance);
        EXPECT_EQ(Text([&](CString& t) { PrintShortDistance(t, c.inches, c.signedValue); }), c.shortDistance);
    }
}

// The number and its unit name come from two separate calls, which have to round alike to agree.
// 53 inches is 1.47 yards, giving "1" and "yard"; 54 inches is 1.5 yards, giving "2" and "yards".
TEST_F(FormatTest, ConvertedDistancesAndTheirUnitNames)
{
    struct Case
    {
        double inches;
        bool metric;
        bool signedValue;
        const char* number;
        // Singular when the rounded size is one, whatever the sign, so -36 inches takes "yard"
        // while 0 takes the plural.
        const char* units;
    } cases[] = {
        {5472, false, false, "152", "yards"}, {36, false, false, "1", "yard"},
        {53, false, false, "1", "yard"},      {54, false, false, "2", "yards"},
        {17, false, false, "0", "yards"},     {-36, false, false, "1", "yard"},
        {-36, false, true, "-1", "yard"},     {5472, false, true, "+152", "yards"},
        {5472, true, false, "139", "metres"}, {39.37, true, false, "1", "metre"},
        {0, true, true, "0", "metres"},
    };
    // Both calls take the unit system from the caller, whatever the text library works in.
    SetMetric(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.inches) + (c.metric ? " metric" : " yards"));
        EXPECT_EQ(Text([&](CString& t) { ConvertDistance(t, c.inches, c.metric, c.signedValue); }), c.number);
        EXPECT_EQ(Text([&](CString& t) { GetLongUnits(t, c.inches, c.metric); }), c.units);
    }
    EXPECT_DOUBLE_EQ(StandardizeDistance(9000, false), 250.0);
    // The input is 230 metres written in inches, at 25.4 mm to the inch, so converting it must
    // give 230 again apart from floating-point error. The result is neither rounded nor stripped
    // of its sign, as the -36 inches below show.
    EXPECT_NEAR(StandardizeDistance(230 * 1000 / 25.4, true), 230.0, 1e-9);
    EXPECT_DOUBLE_EQ(StandardizeDistance(-36, false), -1.0);
}

// Follows the choice through its whole life: the default, a change, a fresh read, a switch to
// another user folder and back, and a second change.
TEST_F(FormatTest, TheUnitSystemIsThePlayersStoredChoice)
{
    EXPECT_FALSE(InMetric()) << "yards when nothing is stored";
    SetMetric(true);
    EXPECT_TRUE(InMetric());

    // The choice is kept in the registry, so the next start (a fresh read) finds it.
    Language::Reset();
    ASSERT_TRUE(Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt"));
    EXPECT_TRUE(InMetric());
    int stored = 0;
    // Reads the stored value directly instead of through InMetric, so a choice held only in memory
    // would fail here.
    RegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath("Language").c_str());
    ASSERT_TRUE(entry.GetInt("Metric", stored));
    EXPECT_EQ(stored, 1);

    // Another user folder is another player: its own choice, not the last one read.
    {
        // The block limits how long the second folder is in force; at its end the first one
        // applies again. No reset is made at either switch, so InMetric has to notice the change
        // of folder itself.
        TempUserFolder other;
        EXPECT_FALSE(InMetric());
    }
    EXPECT_TRUE(InMetric());
    SetMetric(false);
    EXPECT_FALSE(InMetric());
}

TEST_F(FormatTest, SpeedsInMilesOrKilometresPerHour)
{
    struct Case
    {
        double mph;
        bool metric;
        const char* text;
    } cases[] = {
        {12, false, "12 mph"}, {12.5, false, "13 mph"}, {0, false, "0 mph"},   {0.4, false, "0 mph"},
        {12, true, "19 km/h"}, {0.2, true, "0 km/h"},   {-3, false, "-3 mph"}, {kNaN, true, "0 km/h"},
    };
    for (const Case& c : cases)
    {
        // PrintSpeed takes no unit argument, so the stored choice is set for each row.
        SetMetric(c.metric);
        EXPECT_EQ(Text([&](CString& t) { PrintSpeed(t, c.mph); }), c.text) << c.mph;
    }
}

// Sends each integer through six printers that read it differently. 124 is $124 as money, 12.4 as
// a handicap in tenths, 124 as a handicap in strokes and +124 as a score.
TEST_F(FormatTest, MoneyHandicapsAndScores)
{
    struct Case
    {
        // INT_MIN is among the values because its size does not fit an int: negating it would
        // overflow, yet 2,147,483,648 has to come out in full.
        int value;
        const char* money;
        // Winnings carry a plus here, which plain money does not; zero has no sign in either.
        const char* sideBetAmount;
        // The sign is turned round for handicaps: a stored -24 prints as "+2.4", and a positive
        // value prints bare.
        const char* handicapTenths;
        const char* handicapStrokes;
        // Empty for zero and below, which means the printer has to clear the old text.
        const char* positive;
        const char* strokeScore;
    } cases[] = {
        {0, "$0", "$0", "0.0", "0", "", "E"},
        {5, "$5", "+$5", "0.5", "5", "5", "+5"},
        {-5, "-$5", "-$5", "+0.5", "+5", "", "-5"},
        {124, "$124", "+$124", "12.4", "124", "124", "+124"},
        {-24, "-$24", "-$24", "+2.4", "+24", "", "-24"},
        {1250, "$1,250", "+$1,250", "125.0", "1250", "1250", "+1250"},
        {-1000000, "-$1,000,000", "-$1,000,000", "+100000.0", "+1000000", "", "-1000000"},
        {999, "$999", "+$999", "99.9", "999", "999", "+999"},
        {INT_MAX, "$2,147,483,647", "+$2,147,483,647", "214748364.7", "2147483647", "2147483647",
         "+2147483647"},
        {INT_MIN, "-$2,147,483,648", "-$2,147,483,648", "+214748364.8", "+2147483648", "", "-2147483648"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Text([&](CString& t) { PrintMoney(t, c.value); }), c.money);
        EXPECT_EQ(Text([&](CString& t) { PrintSideBetAmount(t, c.value); }), c.sideBetAmount);
        EXPECT_EQ(Text([&](CString& t) { PrintHandicap(t, c.value, false); }), c.handicapTenths);
        EXPECT_EQ(Text([&](CString& t) { PrintHandicap(t, c.value, true); }), c.handicapStrokes);
        EXPECT_EQ(Text([&](CString& t) { PrintPositiveNumber(t, c.value); }), c.positive);
        EXPECT_EQ(Text([&](CString& t) { PrintStrokeScore(t, c.value); }), c.strokeScore);
    }
}

// The sign of the amount chooses "won" or "lost", and the amount itself is then printed without a
// sign. A null name prints as nothing, which leaves the space that follows it at the start of the
// line.
TEST_F(FormatTest, SideBetLinesNameTheGolferTheBetAndTheMoney)
{
    struct Case
    {
        const char* name;
        // The number of the text that names the bet in the language table, such as 24455 for
        // "Greenies".
        int bet;
        int amount;
        const char* text;
    } cases[] = {
        {"Ann", 24455, 5, "Ann won $5 on Greenies."},
        {"Bo", 24461, -1500, "Bo lost $1,500 on Long Drive."},
        {"Cy", 24450, INT_MIN, "Cy lost $2,147,483,648 on Front Nine."},
        // A name is a player's own typing: a "%" in it is only a character.
        {"100%s %d", 24462, 2, "100%s %d won $2 on Chip-ins."},
        {nullptr, 24453, 1, " won $1 on Ace."},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Text([&](CString& t) { PrintSideBet(t, c.name, c.bet, c.amount); }), c.text);
    }
}

TEST_F(FormatTest, TranslatedWordsAndAMissingTable)
{
    const std::string path = m_userFolder.File("Strings.txt");
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("23009\tyardas\n23013\tPar\n23014\tEUR \n23015\t%s: %s %% (%s) %d %n\n24455\tGreenies\n",
               file);
    // Closing writes out the buffered text, so it must come before the table is loaded.
    std::fclose(file);
    ASSERT_TRUE(Language::LoadTexts(path));
    EXPECT_EQ(Text([](CString& t) { PrintLongDistance(t, 5472); }), "152 yardas");
    EXPECT_EQ(Text([](CString& t) { PrintStrokeScore(t, 0); }), "Par");
    EXPECT_EQ(Text([](CString& t) { PrintMoney(t, -20); }), "-EUR 20");
    // A damaged line text takes the words for its "%s" and nothing else.
    EXPECT_EQ(Text([](CString& t) { PrintSideBet(t, "Ann", 24455, 5); }), "Ann: EUR 5 % (Greenies) %d %n");
    // Words the table lacks are the English ones, never an empty unit.
    EXPECT_EQ(Text([](CString& t) { PrintDistance(t, 18); }), "1 ft 6 in");
}

// PrintFloat accepts a format with exactly one floating-point conversion, with flags, a width and
// a precision of up to two digits, and any "%%" beside it. The others would make the formatting
// read an argument that was not passed or has another type: "%d" expects an int, and "%*f" takes
// its width from an extra argument.
TEST_F(FormatTest, FloatFormatsHoldExactlyOneFloat)
{
    struct Case
    {
        const char* format;
        double value;
        bool accepted;
        const char* text;
    } cases[] = {
        {"%.2f", 2.3456, true, "2.35"},
        {"%.1f%%", 0.625 * 100, true, "62.5%"},
        {"Rating %.1f/+72", 71.26, true, "Rating 71.3/+72"},
        {"%+08.3e", -1.5, true, "-1.500e+00"},
        {"%g", 0.0001, true, "0.0001"},
        {"%.2f", kNaN, true, "nan"},
        {"no number", 1.0, false, ""},
        {"%d", 1.0, false, ""},
        {"%s", 1.0, false, ""},
        {"%n%f", 1.0, false, ""},
        {"%f %f", 1.0, false, ""},
        {"%*f", 1.0, false, ""},
        {"%.999f", 1.0, false, ""},
        {"%123f", 1.0, false, ""},
        {"%", 1.0, false, ""},
        {"%.", 1.0, false, ""},
        {nullptr, 1.0, false, ""},
    };
    for (const Case& c : cases)
    {
        // The text is filled beforehand because a refused format must leave it empty, not merely
        // return false.
        CString text = "left over";
        EXPECT_EQ(PrintFloat(text, c.format, c.value), c.accepted) << (c.format ? c.format : "null");
        EXPECT_EQ(text.Str(), c.text) << (c.format ? c.format : "null");
    }
    // The largest double at full precision, and a long text around the number, come out whole.
    CString text;
    ASSERT_TRUE(PrintFloat(text, "%99.99f", 1e308));
    // 1e308 has 309 digits before the point; with the point and 99 decimals that makes 409
    // characters, already beyond the width of 99, so no padding is added.
    EXPECT_EQ(text.GetLength(), 309 + 1 + 99);
    const std::string words(600, 'x');
    ASSERT_TRUE(PrintFloat(text, (words + "%.1f").c_str(), 2.0));
    EXPECT_EQ(text.Str(), words + "2.0");
}
