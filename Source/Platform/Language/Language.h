#pragma once
// The text library: every text the player sees, by number, and the message boxes built from them.
// The texts come from the table "Text/Strings.txt" in the install folder, read the first time a
// text is asked for. A handful of texts that start-up needs before (or without) an install folder
// are built in, so that even "the install folder cannot be found" can be said.

#include "Platform/Mfc/Types.h"
#include "Platform/Win/WinTypes.h"

#include <map>
#include <string>
#include <vector>

// Puts text id into out; false (and out empty) when there is no such text.
bool GetString(int id, CString& out);
// Appends text id to out; appends nothing when there is no such text.
void CatString(int id, CString& out);
// The token that stands for the text library wherever a resource instance is asked for.
HINSTANCE GetTxtInstance();
// Copies text id (at most bufferMax - 1 characters, always terminated) into buffer and answers the
// number of characters copied; 0 when there is no such text or the instance is not the text
// library's.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int bufferMax);

// Shows a message box with the texts of the given ids (or a given text) and answers the button
// pressed. The box belongs to the window set with SetMBWindow.
int MB(int textId, int captionId, UINT type);
int MB(const char* text, int captionId, UINT type);
void SetMBWindow(HWND owner);
HWND GetMBWindow();

// Numbers as the player reads them. Distances are in the engine's unit, the inch (a yard is 36),
// and are shown in yards and feet, or in metres and centimetres when the text library works in
// metric units. The words of units, signs and bets are texts of the table, so a translation can
// change them. Every call fills text whatever the value: a value that is not finite counts as 0.

// Whether distances and speeds are shown in metric units: the player's choice, kept in the user's
// registry under the product key ("Language", value "Metric"); yards when nothing is stored.
bool InMetric();
// Changes the unit system and keeps the choice for the next start.
void SetMetric(bool metric);
// A distance in inches in the units shown: yards, or metres when metric.
double StandardizeDistance(double inches, bool metric);
// The number of a distance in yards or metres, rounded to a whole one; signedValue puts "+" in
// front of a positive number (a difference), otherwise a negative distance shows its size alone.
void ConvertDistance(CString& text, double inches, bool metric, bool signedValue);
// The name of the unit ConvertDistance writes for that distance: "yard" or "yards", "metre" or
// "metres".
void GetLongUnits(CString& text, double inches, bool metric);
// A distance in the unit that suits its size: inches, feet and inches below ten feet, feet below
// thirty yards, yards beyond (centimetres, metres with a tenth below ten, whole metres).
// signedValue: a height difference with its sign; otherwise the size alone (a caller shows which
// way with a picture).
void PrintDistance(CString& text, double inches, bool signedValue = false);
// A long distance in whole yards or metres ("180 yds", "165 m").
void PrintLongDistance(CString& text, double inches, bool signedValue = false);
// A distance in feet or metres with a tenth below 100 ("12.5 ft", "3.8 m"); height writes a
// height difference with its sign ("+0.4 ft"), otherwise the size alone.
void PrintShortDistance(CString& text, double inches, bool height = false);
// A speed given in miles per hour: "12 mph", or "19 km/h" when metric.
void PrintSpeed(CString& text, double milesPerHour);
// Formats one number with a printf format that holds exactly one floating-point conversion
// (%f, %e, %g and their capitals, with flags, width and precision; "%%" is a percent sign). Any
// other conversion is refused: text is left empty and the answer is false, since the format may
// hold words of the text table.
bool PrintFloat(CString& text, const char* format, double value);
// Whole dollars with thousands separators: "$1,250", "-$50".
void PrintMoney(CString& text, int amount);
// Money won or lost in side bets, with its sign: "+$20", "-$15", "$0".
void PrintSideBetAmount(CString& text, int amount);
// The line that tells a side bet's result: "Ann won $5 on Greenies." or "Ann lost $5 on
// Greenies."; betTextId names the bet.
void PrintSideBet(CString& text, const char* name, int betTextId, int amount);
// A handicap; a plus handicap (better than scratch, stored below 0) shows a "+": tenths of a
// stroke "12.4", "+2.4", or whole strokes "12", "+2" when wholeStrokes.
void PrintHandicap(CString& text, int handicap, bool wholeStrokes);
// A number above 0 as digits; 0 and below leave the cell empty (a hole not played yet).
void PrintPositiveNumber(CString& text, int number);
// A score against par: "E" for even, "+3", "-2".
void PrintStrokeScore(CString& text, int score);

namespace Language
{
// Replaces the table with the texts of a file; false (table unchanged) when it cannot be read.
bool LoadTexts(const std::string& path);
// Parses a table: one text per line, "<id><TAB><text>", with the escapes \n, \t and \\; lines
// starting with "#" and empty lines are comments. A malformed line is skipped. Answers the number
// of skipped lines.
int ParseTexts(const std::string& content, std::map<int, std::string>& table);
// Forgets the table; the next text asked for reads it again from the install folder.
void Reset();
// True when the install's table was read (or a table was loaded by hand); otherwise error says
// which file could not be read and why.
bool TextsReadable(std::string& error);
// The text of an id, or null.
const std::string* FindText(int id);
// Text ids of the units, signs and formats the number formatting uses.
enum UnitText
{
    TEXT_INCHES = 23000,
    TEXT_FEET_SHORT = 23001,
    TEXT_YARD_SHORT = 23002,
    TEXT_CENTIMETRES = 23003,
    TEXT_YARDS = 23004,
    TEXT_FEET = 23005,
    TEXT_YARD = 23006,
    TEXT_METRES_SHORT = 23007,
    TEXT_METRE = 23008,
    TEXT_YARDS_SHORT = 23009,
    TEXT_METRES = 23010,
    TEXT_MPH = 23011,
    TEXT_KMH = 23012,
    TEXT_EVEN_PAR = 23013,
    TEXT_CURRENCY = 23014,
    TEXT_SIDE_BET_WON = 23015,
    TEXT_SIDE_BET_LOST = 23016,
};
// Fills a text of the table with words in place of each "%s", in order; "%%" is a percent sign
// and anything else stands as written, so a damaged text can never read past its words.
std::string FillText(const std::string& format, const std::vector<std::string>& words);
} // namespace Language
